// The read-only review the annual-report window hosts while no editor has
// registered its maker: the printout's pages in a preview, the document list
// the report's top-level headings, each turning to the page it starts on.
// Editing commands do nothing here.
#pragma once

#include <memory>
#include <vector>

#include "annualreport/frame/ArEditorSeam.h"

class CPreviewCtrlMeta;
class CPrintHandler;
class CReportRub;

class CArReviewDlg : public CArEditorDlg {
public:
    explicit CArReviewDlg(CBaseMDI* host);
    ~CArReviewDlg() override;

    bool OnInitDialog() override;
    int QueryClose() override { return kQueryCloseDiscard; }

    void OnEditorCommand(int) override {}
    void NavigateDocuments(int id) override;
    void OnEditProperties() override {}
    void EditCellProperties() override {}
    void EditRowProperties() override {}
    void EditTextProperties() override {}
    void EditHeadingProperties() override {}
    void OpenMatrix() override {}
    int OnTableRowMessage(int) override { return 0; }
    bool HasDocumentList() const override { return true; }
    int GetDocumentCount() const override { return static_cast<int>(m_documents.size()); }
    int GetDocumentSelection() const override { return m_selection; }
    QWidget* GetHelpPane() const override { return nullptr; }
    void SelectNote(const CString& name) override;
    void CloseEditor() override {}

    // The pages laid out; the first page of each listed heading (-1 when it
    // printed nothing).
    int GetPageCount() const;
    int GetDocumentPage(int index) const;
    CString GetDocumentName(int index) const;
    CPreviewCtrlMeta* GetPreview() const { return m_preview; }

private:
    struct Document {
        CReportRub* rub = nullptr;
        int page = -1;
    };
    void LayOut();
    void Select(int index);

    std::unique_ptr<CPrintHandler> m_job;
    CPreviewCtrlMeta* m_preview = nullptr;
    std::vector<Document> m_documents;
    int m_selection = -1;
};

// A report without headings gets the standard documents the group needs:
// every template heading of the first four levels (the hidden forms of the
// income statement left out) whose condition the group meets. The group's
// size is asked first while it is unset; a cancelled question creates
// nothing. True when documents were created.
bool CreateStandardArDocuments(QWidget* parent);
