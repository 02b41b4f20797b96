// What the annual-report window asks of the dialog it hosts, and where the
// editor registers the maker of that dialog. The window holds no report data:
// it forwards the main window's commands and keys to these operations and
// reads the document list's state for the command states. Until an editor
// registers its maker the window hosts the read-only review (ArReviewDlg.h).
#pragma once

#include <functional>

#include "shell/views/BaseMDI.h"

class CArMDI;

// The dialog template number of the hosted dialog.
inline constexpr int kArEditorTemplateId = 819;
// The private messages the table-row commands send (answered with an int).
inline constexpr int kArMsgDeleteTableRow = 2325;
inline constexpr int kArMsgInsertTableRow = 2326;

class CArEditorDlg : public CMDIDialog, public CFrameCommandHandler {
public:
    CArEditorDlg(const DlgTemplate& dlgTemplate, CBaseMDI* host);
    ~CArEditorDlg() override;

    const DlgTemplate& GetEditorTemplate() const { return m_template; }

    // A command by number, as the dialog's own controls would send it.
    virtual void OnEditorCommand(int id) = 0;
    // The document navigation: 40806 first ... 40809 last.
    virtual void NavigateDocuments(int id) = 0;
    virtual void OnEditProperties() = 0;
    virtual void EditCellProperties() = 0;
    virtual void EditRowProperties() = 0;
    virtual void EditTextProperties() = 0;
    virtual void EditHeadingProperties() = 0;
    // "Uppgifter ÅR".
    virtual void OpenMatrix() = 0;
    // The private messages 2325 and 2326 and their answer.
    virtual int OnTableRowMessage(int message) = 0;
    // The document list: whether its window exists, its entries and the
    // selected one (-1 none).
    virtual bool HasDocumentList() const = 0;
    virtual int GetDocumentCount() const = 0;
    virtual int GetDocumentSelection() const = 0;
    // Whether the editor's window is shown.
    virtual bool IsEditorVisible() const { return isVisible(); }
    // The modeless description pane; null while it does not exist.
    virtual QWidget* GetHelpPane() const = 0;
    // Selects the note of that name (the closing check's "Gå till").
    virtual void SelectNote(const CString& name) = 0;
    // Ends any editing in progress, so the document stands as saved.
    virtual void CloseEditor() = 0;

    // The main window's commands reach the frame's handlers.
    bool OnFrameCommand(int id) final;
    bool OnUpdateFrameCommand(CCmdUI& ui) final;

private:
    const DlgTemplate& m_template;
};

// Makes the hosted dialog (not yet created) for the window.
using ArEditorMaker = std::function<CArEditorDlg*(CArMDI& host)>;
// Registers the editor's maker; an empty one brings the review back.
void SetArEditorMaker(ArEditorMaker maker);
const ArEditorMaker& GetArEditorMaker();
