// The copy of group vouchers, worksheets and attached documents of the
// previous year or period into the open group (33207, and offered after a
// roll-over into a new year): dialog 177 lists the previous year's
// documents with an asterisk at those copied before; "&Kopiera" copies the
// selected ones into this year's store, the three boxes choosing what a
// worksheet or voucher takes over.
#pragma once

#include <memory>

#include "shell/dialogs/BaseDialog2.h"

class CBilageList;
class CMainFrame;
class CPCheckButton;
class CSamtrakData;
struct CDocCopyOptions;

enum CopyVerifDlgIds : int {
    IDD_COPY_VERIF = 177,
    IDC_COPY_VERIF_LIST = 9714,
    IDC_COPY_VERIF_LABEL = 1528,
    IDC_COPY_VERIF_GROUP = 1530,
    IDC_COPY_VERIF_UB_TILL_IB = 1525,
    IDC_COPY_VERIF_JUSTERING = 1526,
    IDC_COPY_VERIF_FOTNOTER = 1527,
    IDC_COPY_VERIF_COPY = 1524,
    IDC_COPY_VERIF_NOTE = 1529,
};

// Whether the previous year holds something to copy: a worksheet or
// voucher in its store, or an attached document.
bool PreviousYearHasDocuments(CSamtrakData& group);

// Copies the previous year's document with the id into this year: an
// attached document (attachment) as a copy of its file with a new id, a
// worksheet or voucher as its copy for a new year with the options. The
// source gets its copied mark. A document that cannot be found or copied is
// told ("Kopieringen misslyckades", "Verifikationen/blanketten Försäljning
// av dotterföretag kan ej kopieras"); true when a copy was made.
bool CopyPreviousYearDocument(CSamtrakData& group, int id, bool attachment, const CDocCopyOptions& options);

class CCopyVerifDlg : public CBaseDialog2 {
    Q_OBJECT
public:
    explicit CCopyVerifDlg(QWidget* parent = nullptr);
    ~CCopyVerifDlg() override;

    CBilageList& GetList() { return *m_list; }
    // The boxes as the user left them.
    CDocCopyOptions GetOptions();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

private:
    // "&Kopiera": nothing selected keeps the dialog open with a message;
    // else every selected document is copied and the dialog ends with OK.
    void CopySelected();

    std::unique_ptr<CBilageList> m_list;
    std::unique_ptr<CPCheckButton> m_ubTillIb;
    std::unique_ptr<CPCheckButton> m_justering;
    std::unique_ptr<CPCheckButton> m_fotnoter;
};

// Runs the dialog modally over the open group, then recalculates the
// company table's columns whatever the user chose.
void RunCopyVouchers();

// Registers 33207 in the frame's handler table.
void AddCopyVouchersHandler(CMainFrame& frame);
