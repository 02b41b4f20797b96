/*
 * Runs a modal view of one company's accounts that only reads the company's figures. OnInitDialog
 * attaches the radios and the list and makes the first fill; after that each committed radio
 * choice goes through FillList, which throws the lines away and builds them again. The integer
 * stored with a line is what marks it as a row line, and CKontoList reads it back when painting.
 * Printing passes on only the company id and the radio choice, so the printout builds its own
 * lines and does not follow a sorting made in the list.
 */
#include "tables/accountview/VisaKontoDlg.h"

#include <cstdlib>
#include <iterator>

#include <QApplication>
#include <QPainter>

#include "printroad/job/PrintHandler.h"
#include "import/review/ImportSaldoDlg2.h"
#include "model/company/Bolag.h"
#include "shell/group/PrintEntry.h"
#include "tables/accountview/VisaKontoLines.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr int kVisaKontoHelp = 57670;

// clang-format off
const DlgItem kVisaKontoItems[] = {
    {IDC_VISA_KONTO_HEADER, DlgItemKind::Static, "Rad/Konto\tBaskontointervall\tDebet\tKredit", 7, 7, 396, 9,
     DIS_NOPREFIX},
    {IDC_VISA_KONTO_LIST, DlgItemKind::ListBox, "", 7, 17, 396, 176, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_VISA_KONTO_ALLA, DlgItemKind::RadioButton, "Visa &alla", 7, 200, 56, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_VISA_KONTO_ANVANDA, DlgItemKind::RadioButton, "&Endast använda", 66, 200, 76, 10, 0},
    {IDC_VISA_KONTO_IMPORTERADE, DlgItemKind::PushButton, "&Importerade saldon ...", 7, 215, 86, 14,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_VISA_KONTO_SKRIV_UT, DlgItemKind::PushButton, "Skriv &ut ...", 99, 215, 56, 14, DIS_TABSTOP},
    {IDC_VISA_KONTO_STANG, DlgItemKind::DefPushButton, "&Stäng", 295, 215, 50, 14, DIS_TABSTOP},
    {kVisaKontoHelp, DlgItemKind::PushButton, "&Hjälp", 353, 215, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kVisaKontoTemplate{IDD_VISA_KONTO, "Företagstablå - Visa konto", 410, 236, DS_RESIZABLE,
                                     kVisaKontoItems, static_cast<int>(std::size(kVisaKontoItems))};

const PLayoutEntry kVisaKontoLayout[] = {
    {IDC_VISA_KONTO_HEADER, 1, 0},       {IDC_VISA_KONTO_LIST, 1, 1},     {IDC_VISA_KONTO_ALLA, 0, -1},
    {IDC_VISA_KONTO_ANVANDA, 0, -1},     {IDC_VISA_KONTO_IMPORTERADE, 0, -1}, {IDC_VISA_KONTO_SKRIV_UT, 0, -1},
    {IDC_VISA_KONTO_STANG, -1, -1},      {kVisaKontoHelp, -1, -1},        {-1, 0, 0},
};

// The four fields where the printout puts them: the texts from 0 % and
// 35 %, the amounts right-aligned at 85 % and 100 %. Every column sorts.
const ListColumnDesc kVisaKontoColumns[] = {
    {kColumnAlignLeft, 35, true, true},
    {kColumnAlignLeft, 35, true, true},
    {kColumnAlignRight, 15, true, true},
    {kColumnAlignRight, 15, true, true},
};

// Passed to Attach twice, as the control ids and as their values, so SetValue takes a control id
// directly.
const int kVisaKontoRadioIds[] = {IDC_VISA_KONTO_ALLA, IDC_VISA_KONTO_ANVANDA};

}  // namespace

// ---------------------------------------------------------------------------
// CKontoList

int CKontoList::GetItemValue(int index) const { return std::atoi(GetItemText(index).c_str()); }

// The weight is set on a copy of the painter's font, and save and restore keep a bold row line
// from leaking into the cells painted after it. The base class still does the drawing.
void CKontoList::DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) {
    QFont font = painter.font();
    font.setWeight(GetItemValue(entry) != 0 ? QFont::Bold : QFont::Normal);
    painter.save();
    painter.setFont(font);
    CPList::DrawCellText(painter, entry, column, cell);
    painter.restore();
}

// ---------------------------------------------------------------------------
// CVisaKontoDlg

CVisaKontoDlg::CVisaKontoDlg(CBolag* company, const CString& rowCode, QWidget* parent)
    : CBokslutBaseDialog(kVisaKontoTemplate, parent),
      m_pBolag(company),
      m_print(company ? company->m_nID : 0),
      m_strRadId(rowCode) {
    SetLayoutTable(kVisaKontoLayout);
}

CVisaKontoDlg::~CVisaKontoDlg() {
    // The window goes while the list and the radio group attached to it still exist; C++ destroys
    // these members before the base class destructor runs.
    if (IsWindowCreated()) DestroyWindow();
}

bool CVisaKontoDlg::ShowsAll() const { return m_radio.GetCheckedId() == IDC_VISA_KONTO_ALLA; }

bool CVisaKontoDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // Without a company the dialog ends before any control is attached.
    if (!m_pBolag) {
        EndDialog(IDCANCEL);
        return result;
    }
    (void)m_radio.Attach(this, kVisaKontoRadioIds, kVisaKontoRadioIds);
    (void)m_radio.SetValue(IDC_VISA_KONTO_ANVANDA);
    (void)m_list.Attach(this, IDC_VISA_KONTO_LIST);
    (void)m_list.CreateHeader(IDC_VISA_KONTO_HEADER, kVisaKontoColumns);
    // The radio has to hold its value before this first fill, because FillList asks ShowsAll which
    // lines to build.
    FillList();
    const CString caption = "Företagstablå - Visa konto - " + m_pBolag->m_strNamn;
    // A dialog bound to its parent puts the title on that parent widget, otherwise on itself.
    QWidget* captionOwner = IsBoundToParent() && parentWidget() ? parentWidget() : this;
    captionOwner->setWindowTitle(ToQString(caption));
    return result;
}

void CVisaKontoDlg::FillList() {
    m_list.ResetContent();
    // The list is emptied before this test, so without a company it ends up empty and not with old
    // lines.
    if (!m_pBolag) return;
    int land = -1;
    for (const CVisaKontoLine& line : BuildVisaKontoLines(*m_pBolag, !ShowsAll(), m_strRadId, &land))
        (void)m_list.AddStringWithInt(line.text, line.rowLine ? 1 : 0);
    // A row that matched but listed nothing lands on the next line added.
    if (land >= 0 && land < m_list.GetCount()) m_list.SetCurSel(land);
}

int CVisaKontoDlg::OnCtrlQueryChange(const PCtrlNotify&) { return 1; }

// The refill waits for the commit because it reads the checked radio. Both radios lead to the same
// call, since FillList finds out for itself which one is selected.
int CVisaKontoDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    if (n.id == IDC_VISA_KONTO_ALLA || n.id == IDC_VISA_KONTO_ANVANDA) FillList();
    return result;
}

int CVisaKontoDlg::OnNotify(int id, const PNotifyHeader& header) {
    const ListHeaderSortNotify* sort = AsSortNotify(header);
    // The header reports first and the list repeats it: one sort.
    if (!sort || id != IDC_VISA_KONTO_HEADER) return CBokslutBaseDialog::OnNotify(id, header);
    m_list.SortByHeaderColumn(sort->column);
    return 1;
}

bool CVisaKontoDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_VISA_KONTO_IMPORTERADE:
            ShowImportedBalances();
            return true;
        case IDC_VISA_KONTO_SKRIV_UT:
            Print();
            return true;
        case IDC_VISA_KONTO_STANG:
            EndDialog(IDOK);
            return true;
        default:
            break;
        }
    }
    // Other buttons, such as the help button, and other notification codes are left to the base
    // class.
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void CVisaKontoDlg::ShowImportedBalances() {
    if (!m_pBolag) return;
    CImportSaldoDlg2 review(0, IDD_IMPORT_SALDO_VIEW, this);
    // The review dialog works on its own accounts, so nothing done there reaches the company.
    // Accounts, company and header text are all set before DoModal, which returns only when the
    // dialog is closed.
    review.GetKonton().Copy(m_pBolag->m_KontoHanterare);
    review.SetBolag(m_pBolag);
    review.m_strHeader = m_pBolag->m_strImportKalla;
    (void)review.DoModal();  // a view: nothing comes back
}

// The job gets the address of m_print, a member of this dialog, both as header object and as print
// data, so the job must not outlive the dialog. The radio choice is read once here; a later change
// needs a new job.
std::unique_ptr<CPrintHandler> CVisaKontoDlg::MakePrintJob() {
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    const int argument = ShowsAll() ? 1 : 0;
    (void)job->AddHeaderObject(&m_print, argument);
    (void)job->AddPrintDataRef(&m_print, argument);
    return job;
}

// Lays out the pages first and then gives the job away to the preview; the local pointer is empty
// afterwards.
void CVisaKontoDlg::Print() {
    std::unique_ptr<CPrintHandler> job = MakePrintJob();
    // The preview shows even when no page could be laid out.
    (void)job->CreatePages(1, kMaxPrintPages);
    ShowModalPreview(std::move(job));
}

// The active window becomes the parent, or none when the application has no active window. The
// dialog keeps the company pointer, so the company must exist until this call returns.
void ShowKontoDialog(CBolag* company, const CString& rowCode) {
    CVisaKontoDlg dialog(company, rowCode, QApplication::activeWindow());
    (void)dialog.DoModal();  // the view changes nothing; how it ended does not matter
}
