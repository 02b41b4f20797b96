// The working parts of the program's preview windows and of its print
// selection: the application's dialogs derive from these and add only their
// frames.
//
// - CPreviewDlgBase, a mix-in of the preview dialogs (templates 702 and
//   703): owns the print job being previewed, drives the preview, the page
//   box, the zoom box and five buttons, and prints, writes PDF files and
//   mails them.
// - CPreviewSelBaseDlg, the print selection (template 701): page range,
//   copies and odd or even pages.
// - CPreviewDlgButton lets a focused preview button pass scrolling keys to
//   the preview.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QPushButton>  // held by QPointer: the whole class

#include "printroad/job/PrintHandler.h"
#include "printroad/job/PrinterSystem.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/dialog/PDialog2.h"

class CPCombo;
class CPEdit;
class CPRadio;

// Control ids of the preview and selection dialogs.
enum PreviewDialogId : int {
    IDC_PREVIEW_SELECT_ALL = 7000,
    IDC_PREVIEW_SELECT_CURRENT = 7001,
    IDC_PREVIEW_SELECT_PAGES = 7002,
    IDC_PREVIEW_FROM = 7003,
    IDC_PREVIEW_TO = 7004,
    IDC_PREVIEW_COPIES = 7005,
    IDC_PREVIEW_PARITY = 7006,
    IDC_PREVIEW_SAVE_EMF = 7007,
    IDC_PREVIEW_VIEW = 7008,
    IDC_PREVIEW_PAGE_LABEL = 7009,
    IDC_PREVIEW_PAGE_COUNT = 7010,
    IDC_PREVIEW_PAGE_BOX = 7011,
    IDC_PREVIEW_ZOOM_BOX = 7012,
    IDC_PREVIEW_SELECTION = 7013,
    IDC_PREVIEW_SELECT_PRINT = 1000,
    IDC_PREVIEW_PRINT = 1001,
    IDC_PREVIEW_PDF = 9602,
    IDC_PREVIEW_EMAIL = 1576,
    IDC_PREVIEW_HELP = 57670,
};

// The dialog templates: 701 the print selection, 702 the preview as a child
// page, 703 the modal preview.
extern const DlgTemplate kPrintSelectionTemplate;
extern const DlgTemplate kPreviewPageTemplate;
extern const DlgTemplate kPreviewModalTemplate;

// A preview button that hands scrolling keys to its target (the preview)
// and Tab and Escape to its dialog.
class CPreviewDlgButton : public QObject {
public:
    CPreviewDlgButton() = default;
    ~CPreviewDlgButton() override;
    // Watches the button's keys; the target gets the scrolling keys.
    bool Subclass(QPushButton* button, int targetId, CPreviewCtrl* target, int keyCode);
    void Unsubclass();
    QPushButton* GetButton() const { return m_button; }
    int GetTargetId() const { return m_targetId; }
    int GetKeyCode() const { return m_keyCode; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QPushButton> m_button;
    QPointer<CPreviewCtrl> m_target;
    int m_targetId = -1;
    int m_keyCode = 0;
};

class CPreviewSelBaseDlg : public CPDialog2 {
public:
    explicit CPreviewSelBaseDlg(QWidget* parent = nullptr);
    ~CPreviewSelBaseDlg() override;

    bool OnInitDialog() override;
    // The range of the choices made.
    void GetSelection(CPrintRange& range);
    void SetCurrentPage(int page) { m_currentPage = page; }
    int GetCurrentPage() const { return m_currentPage; }
    // The copies field's text before the dialog opens.
    void SetCopiesText(const CString& text) { m_copiesText = text; }
    CPEdit* GetFromEdit() const { return m_from; }
    CPEdit* GetToEdit() const { return m_to; }
    CPEdit* GetCopiesEdit() const { return m_copies; }
    CPRadio* GetRadioGroup() const { return m_radio; }
    CPCombo* GetParityList() const { return m_parity; }

protected:
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlSpin(const PCtrlNotify& n) override;
    bool OnCommand(int id, int code, QWidget* ctrl) override;

private:
    void CheckCopies();

    CPRadio* m_radio = nullptr;
    CPEdit* m_from = nullptr;
    CPEdit* m_to = nullptr;
    CPEdit* m_copies = nullptr;
    CPCombo* m_parity = nullptr;
    int m_pdfResult = IDC_PREVIEW_PDF;
    int m_emailResult = IDC_PREVIEW_EMAIL;
    int m_listTextId = 7500;
    int m_currentPage = -1;
    CString m_copiesText = "1";
    bool m_checking = false;
};

class CPreviewDlgBase {
public:
    // Takes the job over: it goes with the dialog base.
    explicit CPreviewDlgBase(CPrintHandler* job);
    virtual ~CPreviewDlgBase();
    CPreviewDlgBase(const CPreviewDlgBase&) = delete;
    CPreviewDlgBase& operator=(const CPreviewDlgBase&) = delete;

    // Binds the page box, the zoom box, the preview in place of list box
    // 7008 and the five buttons; the focus goes to the close button.
    void InitPreview(CPDialog* dialog);
    // The zoom box (or 0, 0) changed: the preview zooms by it; the page box
    // changed: the preview goes to the typed page.
    void UpdateZoomBox(int controlId, int notification);
    // Prints the pages; true when the preview is to close.
    bool OnPrint(const CPrintRange* range);
    // The print selection, then printing, PDF or mail by its answer.
    bool OnPrintSelection();
    void RedrawPreview();

    // Appends "Skriv ut" (after a separator when the menu holds items) to
    // the shared menu being prepared, as command 35280 + n for the n-th
    // entry (at most 48), and remembers both targets.
    virtual void AddPrintMenuItem(QWidget* target, QWidget* secondTarget);
    // The targets of a print entry's command; nulls for another command.
    std::pair<QWidget*, QWidget*> GetPrintMenuTargets(int commandId) const;
    static constexpr int kPrintMenuCommand = 35280;
    static constexpr size_t kMaxPrintMenuItems = 48;
    virtual bool SaveZoomText(const CString& text) { return true; }
    virtual CString GetZoomText() { return "100%"; }
    // Runs the selection dialog (IDOK, 9602, 1576, or IDCANCEL).
    virtual int RunSelectionDialog(CPreviewSelBaseDlg& dialog);
    // The selection dialog OnPrintSelection runs: the engine's own here; an
    // application's preview gives its own dialog 701.
    virtual std::unique_ptr<CPreviewSelBaseDlg> CreateSelectionDialog(QWidget* parent);

    CPreviewCtrlMeta* GetPreview() const { return m_preview; }
    CPrintHandler& GetJob() const { return *m_job; }
    CPEdit* GetPageBox() const { return m_pageBox; }
    CPCombo* GetZoomBox() const { return m_zoomBox; }
    CPreviewDlgButton& GetButton(int index) { return m_buttons[index]; }

    CString* m_folder = nullptr;
    int m_copies = 1;
    int m_lastPage = 10000;
    int m_firstPage = 0;
    int m_printPercentage = 100;

private:
    std::unique_ptr<CPrintHandler> m_job;
    QPointer<CPDialog> m_dialog;
    QPointer<CPreviewCtrlMeta> m_preview;
    CPEdit* m_pageBox = nullptr;
    CPCombo* m_zoomBox = nullptr;
    CPreviewDlgButton m_buttons[5];
    bool m_pageBoxChanged = false;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_printTargets;
};

// The print dialog on the application's default printer; after OK the
// dialog's control (when given) shows the chosen printer's name.
bool DoPrinterSetup(CPDialog* dialog, int controlId);
// Spins the from (which 0) or to (1) page field by delta (see
// SpinPageRangeTexts); a field changed while it has the focus is selected
// again.
void SpinPageRange(int which, CPEdit* from, CPEdit* to, int delta);
