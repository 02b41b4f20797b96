/*
 * Runs the print centre, where the user ticks printouts, sets their options and picks an output.
 * CPrintCentreRun owns one PrintSelection record and one CPrintDlg that works on it by reference.
 * The pages with options show the record when they are created and write their controls back
 * through Commit, so the record holds the choice when a pass ends. Every entry of the printout
 * list carries its page's index in m_tabs, which ties together the tick, the page shown and the
 * flag in the record. The record must be filled before the dialog creates its window, and the
 * pages must exist before the list is filled, because filling it enables their controls. RunJob
 * then builds the job from the same record.
 */
#include "shell/print/PrintDlg.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "annualreport/controller/ArReportCtrl.h"
#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/preview/PreviewDlg.h"
#include "model/data/SamtrakData.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/print/ArReportPrintouts.h"
#include "shell/print/PrintChoice.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/TableExcel.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

constexpr unsigned kIdBadNumber = 59413;  // "Felaktigt tal angivet."

// The controls the pages share.
enum PrintTabIds : int {
    // The values matter beyond being distinct: CPrintTab::OnCmdMsg commits a click on a button
    // whose id lies from 1138 to 1677 without naming it, while ids outside that range, such as
    // 1753, 1760, 1795 and 1797, have to be named there. A new radio button or check box must fit
    // one of the two, or its click is not committed at once.
    IDC_TAB_LIST = 9525,
    IDC_TAB_COUNT = 9526,
    IDC_TAB_SELECTED = 9527,
    IDC_TAB_ALL = 9528,
    IDC_TAB_NONE = 9529,
    IDC_TAB_KIND_RR = 1387,
    IDC_TAB_KIND_BR = 1386,
    IDC_TAB_KIND_BOTH = 1760,
    IDC_TAB_ROWS_ALL = 1334,
    IDC_TAB_ROWS_USED = 1335,
    IDC_TAB_ROWS_BOX = 1333,
    IDC_TAB_LANDSCAPE = 1797,
    IDC_TAB_EXCEL = 1850,
    IDC_TAB_COLUMNS = 9714,
    IDC_TAB_PER_PAGE = 1511,
    IDC_TAB_STANDARD = 1306,
    IDC_TAB_COMPANIES = 1755,
    IDC_TAB_ELIMS = 1756,
    IDC_TAB_NOTES = 1795,
    IDC_TAB_TRACE_COMPANY = 1348,
    IDC_TAB_TRACE_COLUMN = 1383,
    IDC_TAB_TRACE_ROW = 1384,
    IDC_TAB_TRACE_ALL = 1753,
    IDC_TAB_CURRENT_YEAR = 1138,
    IDC_TAB_PREVIOUS_YEAR = 1509,
    IDC_TAB_WITH_ADJUSTMENTS = 1676,
    IDC_TAB_WITHOUT_ADJUSTMENTS = 1677,
};

// The pages' size in dialog units: the settings area of the print centre.
constexpr int kTabWidth = 246;
// Used both for the page templates and for the placeholder in the print centre, so the two cannot
// drift apart. The placeholder stands at 151, 19 and so ends at 397, 187, inside the settings box,
// which ends at 403, 202. A larger page needs a larger box as well.
constexpr int kTabHeight = 168;

// clang-format off
const DlgItem kEmptyTabItems[] = {
    {-1, DlgItemKind::Static, "Inga inställningar.", 7, 7, 200, 8, 0},
};

// The radio buttons form two sets, the kind and the rows, and DIS_GROUP stands on the first button
// of both. ShowKind and ShowRows check one button in a set and do not clear the others, so the
// sets must stay separate.
const DlgItem kCompanyTablesTabItems[] = {
    {-1, DlgItemKind::Static, "V&älj företag", 7, 4, 120, 8, 0},
    {IDC_TAB_LIST, DlgItemKind::ListBox, "", 7, 14, 130, 110, DIS_TABSTOP | DIS_VSCROLL | DIS_MULTISEL},
    {-1, DlgItemKind::GroupBox, "Markera", 7, 128, 130, 30, 0},
    {IDC_TAB_ALL, DlgItemKind::PushButton, "&Alla", 13, 139, 56, 14, DIS_TABSTOP},
    {IDC_TAB_NONE, DlgItemKind::PushButton, "A&vm. alla", 75, 139, 56, 14, DIS_TABSTOP},
    {IDC_TAB_ROWS_BOX, DlgItemKind::GroupBox, "Urval rader", 144, 10, 96, 88, 0},
    {IDC_TAB_KIND_RR, DlgItemKind::RadioButton, "&RR", 150, 22, 80, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_KIND_BR, DlgItemKind::RadioButton, "&BR", 150, 34, 80, 10, 0},
    {IDC_TAB_KIND_BOTH, DlgItemKind::RadioButton, "RR/BR", 150, 46, 80, 10, 0},
    {IDC_TAB_ROWS_ALL, DlgItemKind::RadioButton, "A&lla", 150, 66, 80, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_ROWS_USED, DlgItemKind::RadioButton, "Endast använda", 150, 78, 84, 10, 0},
    {IDC_TAB_LANDSCAPE, DlgItemKind::CheckBox, "Lig&gande utskrift", 144, 106, 96, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_EXCEL, DlgItemKind::PushButton, "E&xcel-fil...", 144, 139, 60, 14, DIS_TABSTOP},
};

// The column list has no DIS_MULTISEL, unlike the company lists: the page attaches a check list to
// it and the choice lies in the ticks, not in the selection.
const DlgItem kGroupTableTabItems[] = {
    {-1, DlgItemKind::Static, "U&rval kolumner", 7, 4, 120, 8, 0},
    {IDC_TAB_COLUMNS, DlgItemKind::ListBox, "", 7, 14, 130, 104, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_TAB_STANDARD, DlgItemKind::PushButton, "&Standard", 7, 122, 42, 14, DIS_TABSTOP},
    {IDC_TAB_COMPANIES, DlgItemKind::PushButton, "Alla &företagen", 51, 122, 50, 14, DIS_TABSTOP},
    {IDC_TAB_ELIMS, DlgItemKind::PushButton, "Alla &elim. ", 103, 122, 34, 14, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "Antal &kolumner i bredd per sida:", 7, 144, 108, 8, 0},
    {IDC_TAB_PER_PAGE, DlgItemKind::Edit, "", 117, 142, 20, 12, DIS_TABSTOP},
    {IDC_TAB_ROWS_BOX, DlgItemKind::GroupBox, "Urval rader", 144, 10, 96, 88, 0},
    {IDC_TAB_KIND_RR, DlgItemKind::RadioButton, "&RR", 150, 22, 80, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_KIND_BR, DlgItemKind::RadioButton, "&BR", 150, 34, 80, 10, 0},
    {IDC_TAB_KIND_BOTH, DlgItemKind::RadioButton, "RR/BR", 150, 46, 80, 10, 0},
    {IDC_TAB_ROWS_ALL, DlgItemKind::RadioButton, "&Alla", 150, 66, 80, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_ROWS_USED, DlgItemKind::RadioButton, "E&ndast använda", 150, 78, 84, 10, 0},
    {IDC_TAB_LANDSCAPE, DlgItemKind::CheckBox, "&Liggande utskrift", 144, 106, 96, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_EXCEL, DlgItemKind::PushButton, "E&xcel-fil...", 144, 139, 60, 14, DIS_TABSTOP},
};

// The two "0" texts are placeholders: the page writes the number of entries into the first when it
// fills the list, and ListSelectionChanged keeps the second up to date.
const DlgItem kDocumentsTabItems[] = {
    {-1, DlgItemKind::Static, "&Dokument", 7, 4, 120, 8, 0},
    {IDC_TAB_LIST, DlgItemKind::ListBox, "", 7, 14, 170, 122, DIS_TABSTOP | DIS_VSCROLL | DIS_MULTISEL},
    {-1, DlgItemKind::Static, "Antal:", 7, 141, 30, 8, 0},
    {IDC_TAB_COUNT, DlgItemKind::Static, "0", 38, 141, 24, 8, 0},
    {-1, DlgItemKind::Static, "Markerade:", 70, 141, 40, 8, 0},
    {IDC_TAB_SELECTED, DlgItemKind::Static, "0", 112, 141, 24, 8, 0},
    {IDC_TAB_NOTES, DlgItemKind::CheckBox, "&Skriv ut interna anteckningar", 7, 154, 170, 10, DIS_TABSTOP},
    {IDC_TAB_ALL, DlgItemKind::PushButton, "&Alla", 184, 14, 56, 14, DIS_TABSTOP},
    {IDC_TAB_NONE, DlgItemKind::PushButton, "Avm. a&lla", 184, 32, 56, 14, DIS_TABSTOP},
};

// Having IDC_TAB_SELECTED here is enough to get the count of marked entries, since
// ListSelectionChanged looks for that control and not for a particular page.
const DlgItem kAnnualReportTabItems[] = {
    {-1, DlgItemKind::Static, "&Dokument", 7, 4, 120, 8, 0},
    {IDC_TAB_LIST, DlgItemKind::ListBox, "", 7, 14, 170, 122, DIS_TABSTOP | DIS_VSCROLL | DIS_MULTISEL},
    {-1, DlgItemKind::Static, "Antal:", 7, 141, 30, 8, 0},
    {IDC_TAB_COUNT, DlgItemKind::Static, "0", 38, 141, 24, 8, 0},
    {-1, DlgItemKind::Static, "Markerade:", 70, 141, 40, 8, 0},
    {IDC_TAB_SELECTED, DlgItemKind::Static, "0", 112, 141, 24, 8, 0},
    {IDC_TAB_ALL, DlgItemKind::PushButton, "&Alla", 184, 14, 56, 14, DIS_TABSTOP},
    {IDC_TAB_NONE, DlgItemKind::PushButton, "A&vm. alla", 184, 32, 56, 14, DIS_TABSTOP},
};

// Shared by the company details page and the linking tables page, so a change here shows on both.
const DlgItem kCompanyListTabItems[] = {
    {1678, DlgItemKind::Static, "V&älj företag", 7, 4, 120, 8, 0},
    {IDC_TAB_LIST, DlgItemKind::ListBox, "", 7, 14, 170, 144, DIS_TABSTOP | DIS_VSCROLL | DIS_MULTISEL},
    {1679, DlgItemKind::GroupBox, "Markera", 184, 4, 60, 52, 0},
    {IDC_TAB_ALL, DlgItemKind::PushButton, "&Alla", 189, 16, 50, 14, DIS_TABSTOP},
    {IDC_TAB_NONE, DlgItemKind::PushButton, "A&vm. alla", 189, 36, 50, 14, DIS_TABSTOP},
};

// The rows buttons reuse the ids of the other pages, which lets ShowRows and the click handling in
// CPrintTab serve this page too. The ids are looked up within one page, so the repetition does no
// harm.
const DlgItem kAccountSpecTabItems[] = {
    {-1, DlgItemKind::Static, "V&älj företag", 7, 4, 120, 8, 0},
    {IDC_TAB_LIST, DlgItemKind::ListBox, "", 7, 14, 150, 144, DIS_TABSTOP | DIS_VSCROLL | DIS_MULTISEL},
    {-1, DlgItemKind::GroupBox, "Markera", 164, 4, 78, 52, 0},
    {IDC_TAB_ALL, DlgItemKind::PushButton, "&Alla", 170, 16, 66, 14, DIS_TABSTOP},
    {IDC_TAB_NONE, DlgItemKind::PushButton, "A&vm. alla", 170, 36, 66, 14, DIS_TABSTOP},
    {IDC_TAB_ROWS_BOX, DlgItemKind::GroupBox, "Urval rader", 164, 62, 78, 44, 0},
    {IDC_TAB_ROWS_ALL, DlgItemKind::RadioButton, "A&lla", 170, 74, 66, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_ROWS_USED, DlgItemKind::RadioButton, "Endast använda", 170, 88, 70, 10, 0},
};

// The three combo boxes are filled by the page from the trace provider. The check box is id 1753,
// outside the id range that CPrintTab::OnCmdMsg commits by itself, and is therefore named there.
const DlgItem kTraceTabItems[] = {
    {1380, DlgItemKind::GroupBox, "Urval", 7, 4, 236, 90, 0},
    {1381, DlgItemKind::Static, "&Företag:", 13, 18, 60, 8, 0},
    {IDC_TAB_TRACE_COMPANY, DlgItemKind::ComboBox, "", 76, 16, 160, 120, DIS_TABSTOP | DIS_VSCROLL},
    {1382, DlgItemKind::Static, "&Eliminerings-\nkolumn:", 13, 38, 60, 16, 0},
    {IDC_TAB_TRACE_COLUMN, DlgItemKind::ComboBox, "", 76, 40, 160, 120, DIS_TABSTOP | DIS_VSCROLL},
    {1385, DlgItemKind::Static, "&Rad:", 13, 66, 60, 8, 0},
    {IDC_TAB_TRACE_ROW, DlgItemKind::ComboBox, "", 76, 64, 160, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_TAB_TRACE_ALL, DlgItemKind::CheckBox, "&Visa alla rader", 13, 100, 120, 10, DIS_TABSTOP},
};

// Three independent pairs of radio buttons, with DIS_GROUP on the first of each pair. The page
// reads one button of a pair and takes the other as its opposite.
const DlgItem kDetailsTabItems[] = {
    {IDC_TAB_ROWS_BOX, DlgItemKind::GroupBox, "Urval rader", 7, 4, 150, 124, 0},
    {IDC_TAB_CURRENT_YEAR, DlgItemKind::RadioButton, "Innevarande &år", 13, 18, 120, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_PREVIOUS_YEAR, DlgItemKind::RadioButton, "Föregående år", 13, 30, 120, 10, 0},
    {IDC_TAB_WITH_ADJUSTMENTS, DlgItemKind::RadioButton, "&Med justeringar", 13, 54, 120, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_WITHOUT_ADJUSTMENTS, DlgItemKind::RadioButton, "Utan justeringar", 13, 66, 120, 10, 0},
    {IDC_TAB_ROWS_ALL, DlgItemKind::RadioButton, "A&lla", 13, 90, 120, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_TAB_ROWS_USED, DlgItemKind::RadioButton, "Endast använda", 13, 102, 120, 10, 0},
};

// IDC_PRINT_PAGE_AREA is an empty text that marks where the pages go; the constructor names it as
// the placeholder. The margins button is hidden and disabled, and its command does nothing.
const DlgItem kPrintCentreItems[] = {
    {-1, DlgItemKind::Static, "&Välj utskrift", 7, 7, 130, 8, 0},
    {IDC_PRINT_LIST, DlgItemKind::ListBox, "", 7, 18, 132, 184, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_PRINT_SETTINGS_BOX, DlgItemKind::GroupBox, "Inställningar", 145, 7, 258, 195, 0},
    {IDC_PRINT_PAGE_AREA, DlgItemKind::Static, "", 151, 19, kTabWidth, kTabHeight, 0},
    {-1, DlgItemKind::GroupBox, "Skrivare", 7, 208, 196, 42, 0},
    {IDC_PRINT_PRINTER_NAME, DlgItemKind::Static, "", 13, 220, 184, 8, DIS_NOPREFIX},
    {IDC_PRINT_PRINTER_SETUP, DlgItemKind::PushButton, "Skrivar&inställning ...", 13, 231, 90, 14, DIS_TABSTOP},
    {IDC_PRINT_MARGINS, DlgItemKind::PushButton, "&Marginaler ...", 107, 231, 70, 14, DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {-1, DlgItemKind::GroupBox, "Utskriftsintervall", 209, 208, 194, 42, 0},
    {IDC_PRINT_ALL_PAGES, DlgItemKind::RadioButton, "Alla &sidor", 215, 219, 60, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_PRINT_PAGES, DlgItemKind::RadioButton, "Si&da", 215, 233, 30, 10, 0},
    // Each number field carries its spin strip on its right, about 8 units
    // wide: the next text starts beyond it.
    {IDC_PRINT_FROM, DlgItemKind::Edit, "", 247, 231, 26, 12, DIS_TABSTOP | DIS_GROUP},
    {-1, DlgItemKind::Static, "till", 286, 233, 12, 8, 0},
    {IDC_PRINT_TO, DlgItemKind::Edit, "", 300, 231, 26, 12, DIS_TABSTOP},
    {-1, DlgItemKind::Static, "An&tal kopior", 344, 219, 56, 8, 0},
    {IDC_PRINT_COPIES, DlgItemKind::Edit, "", 344, 231, 26, 12, DIS_TABSTOP},
    {IDC_PRINT_PRINT, DlgItemKind::DefPushButton, "b_LC_PRINTBTN:Skriv &ut", 7, 258, 60, 14, DIS_TABSTOP},
    {IDC_PRINT_PREVIEW, DlgItemKind::PushButton, "b_LC_PREVIEWBTN:F&örh.granska", 71, 258, 68, 14, DIS_TABSTOP},
    {IDC_PRINT_PDF, DlgItemKind::PushButton, "b_LC_PDFBTN:&PDF-fil ...", 143, 258, 62, 14, DIS_TABSTOP},
    {IDC_PRINT_EMAIL, DlgItemKind::PushButton, "b_LC_EPOSTBTN:&E-post ...", 209, 258, 62, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 299, 258, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 353, 258, 50, 14, DIS_TABSTOP},
};
// clang-format on

#define SAMTRAK_TAB_TEMPLATE(name, id, items) \
    const DlgTemplate name{id, "", kTabWidth, kTabHeight, DS_NOCAPTION, items, static_cast<int>(std::size(items))}

// The macro counts the controls with std::size, so the third argument has to be an array declared
// above, not a pointer to one. The numbers are the pages' dialog ids, and the title stays empty
// because the pages have no caption of their own.
SAMTRAK_TAB_TEMPLATE(kCompanyTablesTab, 147, kCompanyTablesTabItems);
SAMTRAK_TAB_TEMPLATE(kGroupTableTab, 148, kGroupTableTabItems);
// Four pages have nothing to set (structure, ledger, currency and closing check) and share the
// single line of kEmptyTabItems under different ids.
SAMTRAK_TAB_TEMPLATE(kStructureTab, 149, kEmptyTabItems);
SAMTRAK_TAB_TEMPLATE(kDocumentsTab, 150, kDocumentsTabItems);
SAMTRAK_TAB_TEMPLATE(kLedgerTab, 152, kEmptyTabItems);
SAMTRAK_TAB_TEMPLATE(kAnnualReportTab, 153, kAnnualReportTabItems);
SAMTRAK_TAB_TEMPLATE(kCompanyDetailsTab, 173, kCompanyListTabItems);
SAMTRAK_TAB_TEMPLATE(kTraceTab, 174, kTraceTabItems);
SAMTRAK_TAB_TEMPLATE(kCurrencyTab, 218, kEmptyTabItems);
SAMTRAK_TAB_TEMPLATE(kLinkingTab, 219, kCompanyListTabItems);
SAMTRAK_TAB_TEMPLATE(kDetailsTab, 220, kDetailsTabItems);
SAMTRAK_TAB_TEMPLATE(kAccountSpecTab, 221, kAccountSpecTabItems);
SAMTRAK_TAB_TEMPLATE(kClosingCheckTab, 229, kEmptyTabItems);

#undef SAMTRAK_TAB_TEMPLATE

// The size leaves 7 units beyond the controls: the help button ends at 353 + 50 = 403 of 410
// across and at 258 + 14 = 272 of 279 down.
const DlgTemplate kPrintCentreTemplate{IDD_PRINT_CENTRE, "Utskriftscentral", 410, 279, 0, kPrintCentreItems,
                                       static_cast<int>(std::size(kPrintCentreItems))};

// Gets back the number an entry was added with through AddStringWithInt: the item text is expected
// to begin with it, and atoi stops at the first character that is no digit. With 17 first in the
// text the result is 17; a text without a leading number gives 0. The page lists read ids this way
// and the printout list reads page indexes.
int ItemNumber(const CPList& list, int index) { return std::atoi(list.GetItemText(index).c_str()); }

// The decimal value of an edit; 0 when empty.
int EditNumber(const CPDialog& dialog, int id) { return std::atoi(dialog.GetItemText(id).c_str()); }

// ---------------------------------------------------------------------------
// The pages

// "Företagstablå"
class CPrintFTab : public CPrintTab {
public:
    // The ids passed on are the controls that follow the printout's tick. A control left out would
    // not be switched one by one in EnableControls.
    explicit CPrintFTab(CPrintDlg& owner)
        : CPrintTab(kCompanyTablesTab, owner, kPrintCompanyTables, PrintoutTitle(kPrintCompanyTables),
                    {IDC_TAB_LIST, IDC_TAB_KIND_RR, IDC_TAB_KIND_BR, IDC_TAB_KIND_BOTH, IDC_TAB_ROWS_ALL,
                     IDC_TAB_ROWS_USED, IDC_TAB_ALL, IDC_TAB_NONE, IDC_TAB_LANDSCAPE, IDC_TAB_EXCEL}) {
        // The base class attaches m_list to IDC_TAB_LIST when it exists, so a page with a list has
        // to create it here, before its window is made.
        m_list = std::make_unique<CPList>();
    }
    // The record is shown in full before Commit, because Commit reads the whole page: called
    // earlier, it would overwrite the kept choice with blank controls. The final Commit also
    // cleans the record. With ids 3 and 7 kept and company 7 no longer in the list, SelectIds
    // marks 3 alone and companyIds becomes just 3.
    bool OnInitDialog() override {
        const bool result = CPrintTab::OnInitDialog();
        FillCompanyList();
        const PrintSelection& selection = Selection();
        ShowKind(selection.companyKind);
        ShowRows(selection.companyAllRows);
        SetChecked(IDC_TAB_LANDSCAPE, selection.companyLandscape);
        SelectIds(selection.companyIds);
        Commit();
        return result;
    }
    // The base call comes first since it enables the Excel button along with the rest. The button
    // is then limited to the case of exactly one ticked printout in the whole print centre, so the
    // result depends on other pages' ticks too and the dialog calls this again after a tick
    // changes.
    void EnableControls(bool enable) override {
        CPrintTab::EnableControls(enable);
        if (enable) EnableCtrl(IDC_TAB_EXCEL, CountSelectedPrintouts(Selection()) == 1);
    }
    bool OnCmdMsg(int id, int code) override {
        if (id == IDC_TAB_EXCEL && code == BN_CLICKED) {
            // Commits first so the export works on what the page shows now. The file is made
            // straight from this page; the dialog stays open and no print job is built.
            Commit();
            const PrintSelection& selection = Selection();
            if (selection.companyIds.empty()) {
                MessageInfo("Det fanns inga uppgifter att skriva ut");
            } else {
                (void)ExportCompanyTableToExcel(selection.companyAllRows, selection.companyKind, selection.companyIds);
            }
            return true;
        }
        return CPrintTab::OnCmdMsg(id, code);
    }

protected:
    void Commit() override {
        PrintSelection& selection = Selection();
        selection.companyAllRows = IsChecked(IDC_TAB_ROWS_ALL);
        // With neither BR nor RR checked the kind is both, the same fallback that ShowKind uses in
        // the other direction.
        selection.companyKind = IsChecked(IDC_TAB_KIND_BR) ? kPrintKindBR : IsChecked(IDC_TAB_KIND_RR) ? kPrintKindRR : kPrintKindBoth;
        selection.companyLandscape = IsChecked(IDC_TAB_LANDSCAPE);
        selection.companyIds = SelectedIds();
    }
};

// "Samtraktablå"
class CPrintKTab : public CPrintTab {
public:
    explicit CPrintKTab(CPrintDlg& owner)
        : CPrintTab(kGroupTableTab, owner, kPrintGroupTable, PrintoutTitle(kPrintGroupTable),
                    {IDC_TAB_COLUMNS, IDC_TAB_KIND_RR, IDC_TAB_KIND_BR, IDC_TAB_KIND_BOTH, IDC_TAB_ROWS_ALL,
                     IDC_TAB_ROWS_USED, IDC_TAB_LANDSCAPE, IDC_TAB_STANDARD, IDC_TAB_COMPANIES, IDC_TAB_ELIMS,
                     IDC_TAB_PER_PAGE, IDC_TAB_EXCEL}),
          m_columns(std::make_unique<CPCheckList>()),
          m_perPage(std::make_unique<CPEdit>()) {}
    // The list entries are added in column order, so entry i stands for column i, and the loops in
    // Commit and ApplyColumns rest on that. The ticks come from the record when groupColumnsKept
    // is set; otherwise CheckStandard replaces them, and it commits by itself when there is a
    // column table.
    bool OnInitDialog() override {
        const bool result = CPrintTab::OnInitDialog();
        m_columns->Attach(this, IDC_TAB_COLUMNS);
        m_perPage->Attach(this, IDC_TAB_PER_PAGE, PEF_DEFAULT);
        PrintSelection& selection = Selection();
        ShowKind(selection.groupKind);
        ShowRows(selection.groupAllRows);
        SetChecked(IDC_TAB_LANDSCAPE, selection.groupLandscape);
        // 8 until the user chose another.
        if (selection.columnsPerPage < 2 || selection.columnsPerPage > 10) selection.columnsPerPage = 8;
        // Shows the value after it has been brought into range: a record with 0 or 12 gives 8,
        // while 2 and 10 are kept as they are.
        SetItemText(IDC_TAB_PER_PAGE, FormatString("%d", selection.columnsPerPage));
        m_columns->ResetContent();
        if (CGroupTableColumns* columns = selection.groupColumns.get())
            for (int i = 0; i < columns->GetColumnCount(); ++i)
                m_columns->SetCheck(m_columns->AddString(columns->GetColumnTitle(i)), columns->IsColumnTicked(i) ? 1 : 0);
        // The standard columns unless the ticks are the user's own.
        if (selection.groupColumnsKept)
            Commit();
        else
            CheckStandard();
        return result;
    }
    void EnableControls(bool enable) override {
        CPrintTab::EnableControls(enable);
        if (enable) EnableCtrl(IDC_TAB_EXCEL, CountSelectedPrintouts(Selection()) == 1);
    }
    // The column buttons: each ticks its columns, then the page commits.
    void CheckStandard() { ApplyColumns([](CGroupTableColumns& c) { c.CheckStandardColumns(); }); }
    // Like the other column buttons this changes the ticks in the column table first and then
    // copies them to the check list.
    void CheckAllCompanies() { ApplyColumns([](CGroupTableColumns& c) { c.CheckCompanyColumns(); }); }
    void CheckAllElims() { ApplyColumns([](CGroupTableColumns& c) { c.CheckEliminationColumns(); }); }

    bool OnCmdMsg(int id, int code) override {
        if (code == BN_CLICKED) {
            switch (id) {
            case IDC_TAB_STANDARD: CheckStandard(); return true;
            case IDC_TAB_COMPANIES: CheckAllCompanies(); return true;
            case IDC_TAB_ELIMS: CheckAllElims(); return true;
            case IDC_TAB_EXCEL: {
                Commit();
                const PrintSelection& selection = Selection();
                // A missing column table and one without columns are answered alike, with a
                // message; the export is handed the table by reference and needs it to exist.
                if (!selection.groupColumns || selection.groupColumns->GetColumnCount() == 0)
                    MessageInfo("Det fanns inga uppgifter att skriva ut");
                else
                    (void)ExportGroupTableToExcel(selection.groupAllRows, selection.groupKind, *selection.groupColumns);
                return true;
            }
            default: break;
            }
        }
        // A tick goes into the column table at once, so a printout or an export started next sees
        // it without the list having to lose the focus.
        if (id == IDC_TAB_COLUMNS && (code == CLBN_CHKCHANGE || code == LBN_SELCHANGE)) {
            Commit();
            return CPrintTab::OnCmdMsg(id, code);
        }
        return CPrintTab::OnCmdMsg(id, code);
    }

protected:
    // The number is stored before the base call. The base call runs Commit, which leaves
    // columnsPerPage alone, so this is where a typed value reaches the record.
    int OnCtrlCommitted(const PCtrlNotify& n) override {
        if (n.id == IDC_TAB_PER_PAGE) StoreColumnsPerPage();
        return CPrintTab::OnCtrlCommitted(n);
    }
    // Columns per page are missing here on purpose of the range rule in StoreColumnsPerPage, which
    // applies when the edit is committed and not while the user types. The column loop stops at
    // the shorter of table and list, so a list not yet filled changes no ticks.
    void Commit() override {
        PrintSelection& selection = Selection();
        selection.groupAllRows = IsChecked(IDC_TAB_ROWS_ALL);
        if (CGroupTableColumns* columns = selection.groupColumns.get())
            for (int i = 0; i < std::min(columns->GetColumnCount(), m_columns->GetCount()); ++i)
                columns->SetColumnTicked(i, m_columns->GetCheck(i) != 0);
        selection.groupKind = IsChecked(IDC_TAB_KIND_BR) ? kPrintKindBR : IsChecked(IDC_TAB_KIND_RR) ? kPrintKindRR : kPrintKindBoth;
        selection.groupLandscape = IsChecked(IDC_TAB_LANDSCAPE);
    }

private:
    // At least 2; above the table's columns, the larger of the previous
    // value and the table's columns; at most 10.
    void StoreColumnsPerPage() {
        // With 14 columns, a typed 12 becomes 10 and an empty field, read as 0, becomes 2. With 6
        // columns and 8 as the previous value, a typed 7 exceeds the table and gives max(8, 6) =
        // 8. The result is written back to the field, so the user sees the number that will be
        // used.
        PrintSelection& selection = Selection();
        const int total = selection.groupColumns ? selection.groupColumns->GetColumnCount() : 0;
        int value = std::max(EditNumber(*this, IDC_TAB_PER_PAGE), 2);
        if (value > total) value = std::max(selection.columnsPerPage, total);
        value = std::min(value, 10);
        selection.columnsPerPage = value;
        SetItemText(IDC_TAB_PER_PAGE, FormatString("%d", value));
    }
    template <class Change>
    void ApplyColumns(Change change) {
        // The check list must be updated before Commit: Commit copies the list's ticks into the
        // column table, so with the old ticks still in the list it would undo the change just
        // made. Without a column table nothing happens, and there is no commit either.
        CGroupTableColumns* columns = Selection().groupColumns.get();
        if (!columns) return;
        change(*columns);
        for (int i = 0; i < std::min(columns->GetColumnCount(), m_columns->GetCount()); ++i)
            m_columns->SetCheck(i, columns->IsColumnTicked(i) ? 1 : 0);
        m_columns->Invalidate(false);
        Commit();
    }

    std::unique_ptr<CPCheckList> m_columns;
    std::unique_ptr<CPEdit> m_perPage;
};

// A page without options.
class CPrintPlainTab : public CPrintTab {
public:
    // The empty control list means that EnableControls acts on the page as a whole and nothing
    // else.
    CPrintPlainTab(const DlgTemplate& dlgTemplate, CPrintDlg& owner, int printout, const char* title)
        : CPrintTab(dlgTemplate, owner, printout, title, {}) {}
};

// "Samtrakverifikationer och dokument"
class CPrintSamtrakVerifTab : public CPrintTab {
public:
    explicit CPrintSamtrakVerifTab(CPrintDlg& owner)
        : CPrintTab(kDocumentsTab, owner, kPrintWorksheets, PrintoutTitle(kPrintWorksheets),
                    {IDC_TAB_LIST, IDC_TAB_NOTES, IDC_TAB_ALL, IDC_TAB_NONE}) {
        m_list = std::make_unique<CPList>();
    }
    // Fills one list from two sources and then marks the entries named by the record. The marks
    // and the notes box are set before ListSelectionChanged, whose Commit rebuilds both id lists
    // from the page, so ids of documents that are gone drop out. Without an open group the list
    // stays empty, and so do the id lists after the commit.
    bool OnInitDialog() override {
        const bool result = CPrintTab::OnInitDialog();
        m_list->ResetContent();
        // Cleared together with the list, since m_kinds[i] has to describe entry i. Leftover
        // elements would shift every kind that follows.
        m_kinds.clear();
        if (CSamtrakData* group = GetSamtrakData()) {
            // The worksheets and vouchers of the year, then the attached
            // documents.
            CDocHant& store = group->GetDocHant(false);
            for (int i = 0; i < store.GetSize(); ++i) {
                const CDocTempl* document = store.GetAt(i);
                // The number goes before the name with a space between, so number "12" and name
                // "Lån" show as "12 Lån"; without a number the name stands alone.
                CString text = document->GetNummer();
                if (!text.IsEmpty()) text += " ";
                text += document->GetNamn();
                (void)m_list->AddStringWithInt(text, document->m_nID);
                m_kinds.push_back(false);
            }
            const COLEHandler& attachments = group->GetOLEHandler(false);
            for (int i = 0; i < attachments.GetItemCount(); ++i) {
                const COLEExCntrItem* item = attachments.GetItemAt(i);
                (void)m_list->AddStringWithInt(item->m_strName, item->m_nID);
                m_kinds.push_back(true);
            }
        }
        SetItemText(IDC_TAB_COUNT, FormatString("%d", m_list->GetCount()));
        const PrintSelection& selection = Selection();
        SetChecked(IDC_TAB_NOTES, selection.internalNotes);
        for (int i = 0; i < m_list->GetCount(); ++i) {
            // The id is looked up in the list of its own kind. A worksheet with id 5 and an
            // attachment with id 5 are different entries, and searching both lists would mark the
            // wrong one.
            const std::vector<uint32_t>& ids =
                m_kinds[static_cast<size_t>(i)] ? selection.attachmentIds : selection.worksheetIds;
            if (std::find(ids.begin(), ids.end(), static_cast<uint32_t>(ItemNumber(*m_list, i))) != ids.end())
                m_list->SetSel(i, true);
        }
        ListSelectionChanged();
        return result;
    }

protected:
    void Commit() override {
        PrintSelection& selection = Selection();
        selection.internalNotes = IsChecked(IDC_TAB_NOTES);
        selection.worksheetIds.clear();
        selection.attachmentIds.clear();
        // The id lists were emptied above and are built anew in list order. An entry that is not
        // marked is skipped by position, so i keeps matching m_kinds.
        for (int i = 0; i < m_list->GetCount(); ++i) {
            if (!m_list->GetListModel().GetSel(i)) continue;
            const uint32_t id = static_cast<uint32_t>(ItemNumber(*m_list, i));
            (m_kinds[static_cast<size_t>(i)] ? selection.attachmentIds : selection.worksheetIds).push_back(id);
        }
    }

private:
    // One element per list entry, in the same order: false for a worksheet or voucher, true for an
    // attached document. Whatever adds, removes or sorts entries must do the same here.
    std::vector<bool> m_kinds;
};

// "Årsredovisning"
class CPrintARTab : public CPrintTab {
public:
    explicit CPrintARTab(CPrintDlg& owner)
        : CPrintTab(kAnnualReportTab, owner, kPrintAnnualReport, PrintoutTitle(kPrintAnnualReport),
                    {IDC_TAB_LIST, IDC_TAB_ALL, IDC_TAB_NONE}) {
        m_list = std::make_unique<CPList>();
    }
    // The documents are matched by position, not by an id: entry i is document i of the choice.
    // The list must therefore keep the order in which it was filled.
    bool OnInitDialog() override {
        const bool result = CPrintTab::OnInitDialog();
        m_list->ResetContent();
        if (CAnnualReportChoice* choice = Selection().annualReport.get()) {
            for (int i = 0; i < choice->GetCount(); ++i)
                m_list->SetSel(m_list->AddString(choice->GetName(i)), choice->IsChosen(i));
        }
        SetItemText(IDC_TAB_COUNT, FormatString("%d", m_list->GetCount()));
        ListSelectionChanged();
        return result;
    }

protected:
    void Commit() override {
        // Without a choice object there is nowhere to store the marks and nothing is done. The
        // shorter of the two counts bounds the loop, so documents without an entry keep their
        // mark.
        if (CAnnualReportChoice* choice = Selection().annualReport.get())
            for (int i = 0; i < std::min(choice->GetCount(), m_list->GetCount()); ++i)
                choice->SetChosen(i, m_list->GetListModel().GetSel(i));
    }
};

// A page of a company list writing one array of ids.
class CPrintCompanyListTab : public CPrintTab {
public:
    // The pointer to member says which id list of PrintSelection the page shows and writes, so one
    // class serves company details, linking tables and the specification. It names a field, not an
    // object, and is applied to the dialog's record at the time of use.
    CPrintCompanyListTab(const DlgTemplate& dlgTemplate, CPrintDlg& owner, int printout, const char* title,
                         std::vector<uint32_t> PrintSelection::*ids, std::vector<int> controls)
        : CPrintTab(dlgTemplate, owner, printout, title, std::move(controls)), m_ids(ids) {
        m_list = std::make_unique<CPList>();
    }
    // FillList is virtual, so a derived page decides which companies appear while marking and
    // committing stay here. The list has to be filled before SelectIds, which marks existing
    // entries, and both must precede ListSelectionChanged, which commits what is marked.
    bool OnInitDialog() override {
        const bool result = CPrintTab::OnInitDialog();
        FillList();
        SelectIds(Selection().*m_ids);
        ListSelectionChanged();
        return result;
    }

protected:
    virtual void FillList() { FillCompanyList(); }
    void Commit() override { Selection().*m_ids = SelectedIds(); }

private:
    std::vector<uint32_t> PrintSelection::*m_ids;
};

// "Företagsuppgifter": the parent and the companies it owns directly.
class CForetagInfoTab : public CPrintCompanyListTab {
public:
    explicit CForetagInfoTab(CPrintDlg& owner)
        : CPrintCompanyListTab(kCompanyDetailsTab, owner, kPrintCompanyDetails, PrintoutTitle(kPrintCompanyDetails),
                               &PrintSelection::infoCompanyIds, {IDC_TAB_LIST, IDC_TAB_ALL, IDC_TAB_NONE}) {}

protected:
    // Companies further down are left out. With parent 1, a company 2 whose m_nModerID is 1 is
    // listed and indented, while a company 3 whose m_nModerID is 2 is not. The entries follow the
    // order of the company store, so the parent comes first only if it does so there. Without a
    // group or a parent company the list stays empty.
    void FillList() override {
        m_list->ResetContent();
        const CSamtrakData* group = GetSamtrakData();
        const CBolag* parent = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
        if (!parent) return;
        const CBolagHanterare& companies = group->m_BolagHanterare;
        for (int i = 0; i < companies.GetSize(); ++i) {
            const CBolag* company = companies.GetAt(i);
            if (company == parent)
                (void)m_list->AddStringWithInt(company->GetVisningsNamn(), company->m_nID);
            else if (company->m_nModerID == parent->m_nID)
                (void)m_list->AddStringWithInt(kCompanyIndent + company->GetVisningsNamn(), company->m_nID);
        }
    }
};

// "Företagstablå - Specifikation"
class CPrintVisaKontoTab : public CPrintCompanyListTab {
public:
    explicit CPrintVisaKontoTab(CPrintDlg& owner)
        : CPrintCompanyListTab(kAccountSpecTab, owner, kPrintAccountSpec, PrintoutTitle(kPrintAccountSpec),
                               &PrintSelection::specCompanyIds,
                               {IDC_TAB_LIST, IDC_TAB_ROWS_ALL, IDC_TAB_ROWS_USED, IDC_TAB_ALL, IDC_TAB_NONE}) {}
    // The rows are shown before the base call because that call ends with a commit, and Commit
    // here also reads the rows button. In the opposite order the record's specAllRows would be
    // overwritten before it was shown.
    bool OnInitDialog() override {
        ShowRows(Selection().specAllRows);
        return CPrintCompanyListTab::OnInitDialog();
    }

protected:
    // The base part stores the company ids and this part adds the rows, so a click on either goes
    // through the same path.
    void Commit() override {
        CPrintCompanyListTab::Commit();
        Selection().specAllRows = IsChecked(IDC_TAB_ROWS_ALL);
    }
};

// "Spåra samtrakverifikation"
class CPrintTraceTab : public CPrintTab {
public:
    explicit CPrintTraceTab(CPrintDlg& owner)
        : CPrintTab(kTraceTab, owner, kPrintTrace, PrintoutTitle(kPrintTrace),
                    {IDC_TAB_TRACE_COMPANY, IDC_TAB_TRACE_COLUMN, IDC_TAB_TRACE_ROW, IDC_TAB_TRACE_ALL}) {
        // The combos are made here and attached in OnInitDialog. Their index has one meaning
        // throughout the class: 0 is the company, 1 the column and 2 the row.
        for (auto& combo : m_combos) combo = std::make_unique<CPCombo>();
    }
    bool OnInitDialog() override {
        const bool result = CPrintTab::OnInitDialog();
        const int ids[] = {IDC_TAB_TRACE_COMPANY, IDC_TAB_TRACE_COLUMN, IDC_TAB_TRACE_ROW};
        std::vector<CTracePrintouts::Entry> entries[3];
        // Without a trace provider the three entry lists stay empty, and the filters all end up
        // showing "<Alla>".
        if (const auto& provider = PrintoutProviders().trace) provider->FillFilters(entries[0], entries[1], entries[2]);
        for (int i = 0; i < 3; ++i) {
            m_combos[i]->Attach(this, ids[i]);
            m_combos[i]->ResetContent(false);
            for (const CTracePrintouts::Entry& entry : entries[i]) (void)m_combos[i]->AddStringKey(entry.text, entry.data);
        }
        // The filters as the record has them, each "<Alla>" where its
        // entry is no longer there.
        const PrintSelection& selection = Selection();
        // The record keeps the company unsigned, with "no company" as -1 converted to 4294967295;
        // the cast turns it back into -1. The key is looked up before it is selected, so a company
        // that has disappeared from the list falls back to "<Alla>".
        const int company = static_cast<int>(selection.traceCompany);
        if (company != -1 && m_combos[0]->FindKey(FormatString("%d", company)) >= 0)
            m_combos[0]->SelectIntKey(company);
        else
            m_combos[0]->SetText("<Alla>");
        ShowFilter(*m_combos[1], selection.traceColumn);
        ShowFilter(*m_combos[2], selection.traceRow);
        SetChecked(IDC_TAB_TRACE_ALL, selection.traceAllRows);
        // Brings the record in line with the filters as shown: a kept column that no longer exists
        // is now "<Alla>" in traceColumn as well.
        Commit();
        return result;
    }

protected:
    void Commit() override {
        PrintSelection& selection = Selection();
        int company = -1;
        // A negative result means that no entry is selected, as with the text "<Alla>". The key is
        // then set to -1 again, so nothing the call may have put there counts as a company.
        if (m_combos[0]->GetSelKey(company) < 0) company = -1;
        selection.traceCompany = static_cast<uint32_t>(company);
        selection.traceColumn = m_combos[1]->GetText();
        selection.traceRow = m_combos[2]->GetText();
        selection.traceCompanyText = m_combos[0]->GetText();
        selection.traceAllRows = IsChecked(IDC_TAB_TRACE_ALL);
    }

private:
    // Column and row are kept as texts, not keys, so they are matched by comparing the whole text
    // with the entries. An empty text, or one that is not among them, shows "<Alla>".
    static void ShowFilter(CPCombo& combo, const CString& text) {
        const std::vector<CString> items = combo.GetItemTexts();
        combo.SetText(!text.IsEmpty() && std::find(items.begin(), items.end(), text) != items.end() ? text
                                                                                                      : CString("<Alla>"));
    }

    std::unique_ptr<CPCombo> m_combos[3];
};

// "Uppgifter ÅR"
class CPrintUppgARTab : public CPrintTab {
public:
    explicit CPrintUppgARTab(CPrintDlg& owner)
        : CPrintTab(kDetailsTab, owner, kPrintReportDetails, PrintoutTitle(kPrintReportDetails),
                    {IDC_TAB_CURRENT_YEAR, IDC_TAB_PREVIOUS_YEAR, IDC_TAB_WITH_ADJUSTMENTS, IDC_TAB_WITHOUT_ADJUSTMENTS,
                     IDC_TAB_ROWS_ALL, IDC_TAB_ROWS_USED}) {}
    // One button is checked in each pair according to the record, and the commit comes after the
    // last pair. Committing in between would store the pairs not yet shown as false.
    bool OnInitDialog() override {
        const bool result = CPrintTab::OnInitDialog();
        const PrintSelection& selection = Selection();
        SetChecked(selection.detailsPreviousYear ? IDC_TAB_PREVIOUS_YEAR : IDC_TAB_CURRENT_YEAR, true);
        SetChecked(selection.detailsWithAdjustments ? IDC_TAB_WITH_ADJUSTMENTS : IDC_TAB_WITHOUT_ADJUSTMENTS, true);
        ShowRows(selection.detailsAllRows);
        Commit();
        return result;
    }

protected:
    void Commit() override {
        PrintSelection& selection = Selection();
        // One button per pair is enough: when "Föregående år" is not checked, the current year is
        // meant.
        selection.detailsPreviousYear = IsChecked(IDC_TAB_PREVIOUS_YEAR);
        selection.detailsAllRows = IsChecked(IDC_TAB_ROWS_ALL);
        selection.detailsWithAdjustments = IsChecked(IDC_TAB_WITH_ADJUSTMENTS);
    }
};

// One run of the print centre from the main window's 33009.
class CPrintCentreRun : public CPrintCentre {
public:
    // The order is needed. The defaults come first, then the annual report's documents with their
    // marks cleared, and the kept choice is laid over both. Reading it needs the documents to be
    // in the record already, and setting defaults afterwards would wipe it. The dialog comes last;
    // it refers to the record and its pages show what the record holds when they are created.
    void Prepare() override {
        InitPrintSelection(m_selection);
        if (const auto& provider = PrintoutProviders().annualReport) m_selection.annualReport = provider->Collect();
        if (CAnnualReportChoice* choice = m_selection.annualReport.get())
            for (int i = 0; i < choice->GetCount(); ++i) choice->SetChosen(i, false);
        // As the print centre was last left in this group, in this start of
        // the program or an earlier one.
        LoadPrintCentreChoice(m_selection);
        // Over the main window, wherever the focus was when the command came.
        QWidget* owner = CMainFrame::Get();
        m_dialog = std::make_unique<CPrintDlg>(m_selection, owner ? owner : QApplication::activeWindow());
    }
    // A page number of 0 stands for an empty field, so ShowRunOptions leaves both page fields
    // blank after this. The ticks and page options are not touched.
    void ResetRunOptions() override {
        m_selection.allPages = true;
        m_selection.fromPage = 0;
        m_selection.toPage = 0;
        m_selection.copies = 1;
    }
    // The same window serves every pass, so the second shows the ticks and
    // each page's choice as the first left them, at the same place. The
    // choice is kept as each pass leaves it, whatever ends the pass, for
    // the next run.
    int RunDialog() override {
        // Without a dialog, that is before Prepare, the pass counts as cancelled.
        const int result = m_dialog ? m_dialog->RunPass() : IDCANCEL;
        SavePrintCentreChoice(m_selection);
        return result;
    }
    // Works from the record and not from the dialog's controls, so everything the job needs must
    // have been committed by the time the pass ended.
    bool RunJob(PrintOutput output) override { return BuildPrintJob(m_selection, static_cast<int>(output)); }

private:
    // Declared before m_dialog, which holds a reference to it. Members are destroyed in reverse
    // order, so the dialog goes first and the record outlives it; swapping the two lines would
    // break that.
    PrintSelection m_selection;
    std::unique_ptr<CPrintDlg> m_dialog;
};

}  // namespace

// ---------------------------------------------------------------------------
// CPrintTab

CPrintTab::CPrintTab(const DlgTemplate& dlgTemplate, CPrintDlg& owner, int printout, const char* title,
                     std::vector<int> controls)
    : CBaseDialog(dlgTemplate, &owner), m_owner(owner), m_printout(printout), m_title(title), m_controls(std::move(controls)) {}

// Gives write access although the method is const: the record belongs to the dialog's owner, and
// the pages have no copies of their own. A change on one page is therefore visible to the others
// at once, as the count of ticked printouts requires.
PrintSelection& CPrintTab::Selection() const { return m_owner.Selection(); }

// Derived pages call this before they fill or mark anything, since the list is tied to its control
// here. Pages without a list leave m_list null, and the list helpers below check for that.
bool CPrintTab::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    if (m_list) m_list->Attach(this, IDC_TAB_LIST);
    return result;
}

// Besides the listed controls the page itself is switched, and in Qt a disabled parent makes its
// children unusable. A derived page may narrow the result afterwards, but a control it enables on
// a disabled page still takes no input.
void CPrintTab::EnableControls(bool enable) {
    for (const int id : m_controls) EnableCtrl(id, enable);
    setEnabled(enable);
}

// The printout's own number is the index into the record, not the page's position in m_tabs. The
// two differ, since the list has an order of its own.
bool CPrintTab::IsSelected(const PrintSelection& selection) const {
    return selection.printouts[static_cast<size_t>(m_printout)];
}

void CPrintTab::SetSelected(PrintSelection& selection, bool selected) {
    selection.printouts[static_cast<size_t>(m_printout)] = selected;
}

// Any value other than RR and BR shows as both, so an unexpected kind still leaves one button
// checked.
void CPrintTab::ShowKind(uint32_t kind) {
    SetChecked(kind == kPrintKindRR   ? IDC_TAB_KIND_RR
               : kind == kPrintKindBR ? IDC_TAB_KIND_BR
                                      : IDC_TAB_KIND_BOTH,
               true);
}

void CPrintTab::ShowRows(bool all) { SetChecked(all ? IDC_TAB_ROWS_ALL : IDC_TAB_ROWS_USED, true); }

// Sets the state of the whole list and not just the marks to add: an entry whose id is missing
// from ids is unmarked, and an empty ids clears the list. Ids without an entry are passed over
// here and disappear from the record at the next commit.
void CPrintTab::SelectIds(const std::vector<uint32_t>& ids) {
    if (!m_list) return;
    for (int i = 0; i < m_list->GetCount(); ++i)
        m_list->SetSel(i, std::find(ids.begin(), ids.end(), static_cast<uint32_t>(ItemNumber(*m_list, i))) !=
                              ids.end());
}

// A missing control, or one that is no button, reads as not checked. That lets a page leave out a
// button without a special case, but a mistyped id also goes unnoticed and stores false.
bool CPrintTab::IsChecked(int id) const {
    const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(id));
    return button && button->isChecked();
}

void CPrintTab::SetChecked(int id, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->setChecked(checked);
}

// Commit is virtual, so a finished edit or combo stores the options of whichever page this is. The
// base class handles the control first, and the page is read after that.
int CPrintTab::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlCommitted(n);
    Commit();
    return result;
}

bool CPrintTab::OnCmdMsg(int id, int code) {
    // The marks are all changed before the single ListSelectionChanged, so the record is written
    // once for the whole list and not once per entry.
    if (m_list && (id == IDC_TAB_ALL || id == IDC_TAB_NONE) && code == BN_CLICKED) {
        SelectAll(id == IDC_TAB_ALL);
        ListSelectionChanged();
        return true;
    }
    if (m_list && id == IDC_TAB_LIST && code == LBN_SELCHANGE) {
        ListSelectionChanged();
        return true;
    }
    // The named ids lie outside 1138 to 1677 or repeat part of it; the range itself brings in the
    // year and adjustment buttons, 1138, 1509, 1676 and 1677. The cast keeps edits and combos in
    // the range out. The message then goes on to the base class, so committing does not consume
    // the click.
    if (code == BN_CLICKED) {
        // Radio buttons and check boxes commit at once.
        if (qobject_cast<QAbstractButton*>(GetDlgItem(id)) && (id == IDC_TAB_KIND_RR || id == IDC_TAB_KIND_BR ||
                                                               id == IDC_TAB_KIND_BOTH || id == IDC_TAB_ROWS_ALL ||
                                                               id == IDC_TAB_ROWS_USED || id == IDC_TAB_LANDSCAPE ||
                                                               id == IDC_TAB_NOTES || id == IDC_TAB_TRACE_ALL ||
                                                               (id >= 1138 && id <= 1677 && id != IDC_TAB_PER_PAGE))) {
            Commit();
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// The ids come in list order, whatever order they were marked in. A page without a list gives
// none.
std::vector<uint32_t> CPrintTab::SelectedIds() const {
    std::vector<uint32_t> ids;
    if (!m_list) return ids;
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetListModel().GetSel(i)) ids.push_back(static_cast<uint32_t>(ItemNumber(*m_list, i)));
    return ids;
}

// Needs m_list, so it is called from pages that have one. The commit comes before the count, which
// is taken from the list and not from the record.
void CPrintTab::ListSelectionChanged() {
    Commit();
    // The pages with a "Markerade:" line show how many entries are chosen.
    if (GetDlgItem(IDC_TAB_SELECTED)) SetItemText(IDC_TAB_SELECTED, FormatString("%d", m_list->GetListModel().GetSelCount()));
}

// Leaves the record alone; the caller follows it with ListSelectionChanged. One repaint is asked
// for after the loop.
void CPrintTab::SelectAll(bool select) {
    if (!m_list) return;
    for (int i = 0; i < m_list->GetCount(); ++i) m_list->SetSel(i, select);
    m_list->Invalidate(false);
}

void CPrintTab::FillCompanyList() {
    // The leading :: is needed: without it the name would find this member function, which takes
    // no argument, and the call would not compile.
    if (m_list) ::FillCompanyList(*m_list);
}

// ---------------------------------------------------------------------------
// CPrintDlg

CPrintDlg::CPrintDlg(PrintSelection& selection, QWidget* parent)
    : CBaseDialog(kPrintCentreTemplate, parent), m_selection(selection), m_list(std::make_unique<CPCheckList>()) {
    // Index 0 is the first page, 1 the last page and 2 the copies, the same order in which
    // OnInitDialog attaches them and OnCtrlSpin picks them.
    for (auto& edit : m_edits) edit = std::make_unique<CPEdit>();
    // The order of the list.
    m_tabs.push_back(std::make_unique<CPrintPlainTab>(kClosingCheckTab, *this, kPrintClosingCheck,
                                                      PrintoutTitle(kPrintClosingCheck)));
    m_tabs.push_back(std::make_unique<CForetagInfoTab>(*this));
    m_tabs.push_back(std::make_unique<CPrintFTab>(*this));
    m_tabs.push_back(std::make_unique<CPrintVisaKontoTab>(*this));
    m_tabs.push_back(std::make_unique<CPrintPlainTab>(kLedgerTab, *this, kPrintLedger, PrintoutTitle(kPrintLedger)));
    m_tabs.push_back(std::make_unique<CPrintPlainTab>(kStructureTab, *this, kPrintGroupStructure,
                                                      PrintoutTitle(kPrintGroupStructure)));
    m_tabs.push_back(std::make_unique<CPrintKTab>(*this));
    m_tabs.push_back(std::make_unique<CPrintSamtrakVerifTab>(*this));
    // The plain company list page is enough here, with linkCompanyIds as the field it writes; it
    // lists companies through the shared FillCompanyList.
    m_tabs.push_back(std::make_unique<CPrintCompanyListTab>(kLinkingTab, *this, kPrintLinkingTables,
                                                            PrintoutTitle(kPrintLinkingTables),
                                                            &PrintSelection::linkCompanyIds,
                                                            std::vector<int>{IDC_TAB_LIST, IDC_TAB_ALL, IDC_TAB_NONE}));
    m_tabs.push_back(std::make_unique<CPrintTraceTab>(*this));
    m_tabs.push_back(std::make_unique<CPrintUppgARTab>(*this));
    m_tabs.push_back(std::make_unique<CPrintPlainTab>(kCurrencyTab, *this, kPrintCurrencyTable,
                                                      PrintoutTitle(kPrintCurrencyTable)));
    m_tabs.push_back(std::make_unique<CPrintARTab>(*this));
    // Added in the order of m_tabs, so a position in m_tabs is also the index that ShowPage takes.
    // Inserting a page moves the later indexes, which is harmless as they are not stored: the
    // record and the settings use the printout's number.
    for (const auto& tab : m_tabs) AddPage(*tab, "");
    // Names the control whose place the pages take; it must match the empty text in
    // kPrintCentreItems.
    SetPlaceholderId(IDC_PRINT_PAGE_AREA);
}

CPrintDlg::~CPrintDlg() {
    // The window is taken down in the destructor's body, while the pages, the list and the edits
    // are still there. They are destroyed once the body has ended, and the window must not refer
    // to them then.
    if (IsWindowCreated()) DestroyWindow();
}

// Goes from the selected entry through the number in its item text to the page. Null means that
// nothing is selected or that the number is no valid page index, and callers have to check for it.
CPrintTab* CPrintDlg::CurrentTab() const {
    const int entry = m_list->GetCurSel();
    if (entry < 0 || entry >= m_list->GetCount()) return nullptr;
    const int index = std::atoi(m_list->GetItemText(entry).c_str());
    return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<size_t>(index)].get() : nullptr;
}

// Runs when the window is created, which the later passes skip. The run options are shown, the
// pages are created, and then the list is filled, since filling it shows one page and enables
// controls on all of them. StoreRunOptions comes last, to make the record agree with the fields.
bool CPrintDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    (void)ShowTabs(false);
    CString driver;
    CString device;
    CString output;
    // When no printer can be found the name is simply left empty, and the dialog still opens.
    if (GetPrinterNames(driver, device, output)) SetItemText(IDC_PRINT_PRINTER_NAME, device);
    // Without the printout list nothing can be ticked or shown, so the dialog ends as cancelled
    // before any page is made.
    if (!m_list->Attach(this, IDC_PRINT_LIST)) {
        EndDialog(IDCANCEL);
        return result;
    }
    // The same order as m_edits: SpinPageRange is later given elements 0 and 1 as the first and
    // last page.
    const int edits[] = {IDC_PRINT_FROM, IDC_PRINT_TO, IDC_PRINT_COPIES};
    for (int i = 0; i < 3; ++i) {
        m_edits[i]->Attach(this, edits[i], PEF_DEFAULT);
        m_edits[i]->CreateSpinStrip();
    }
    ShowRunOptions();
    // Every page is made and sets its defaults into the record now.
    for (const auto& tab : m_tabs) {
        (void)tab->EnsureCreated();
        // Creating a page must not leave it visible over the others; FillPrintoutList then shows
        // the one that is wanted.
        tab->hide();
    }
    FillPrintoutList();
    EnableOutputs();
    StoreRunOptions();
    return result;
}

// A page number of 0 shows as an empty field, which EditNumber reads back as 0. The copies field
// gets 1 whatever the record says, and the StoreRunOptions that follows in both callers carries
// that into the record.
void CPrintDlg::ShowRunOptions() {
    if (auto* all = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_PRINT_ALL_PAGES))) all->setChecked(m_selection.allPages);
    if (auto* pages = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_PRINT_PAGES))) pages->setChecked(!m_selection.allPages);
    SetItemText(IDC_PRINT_FROM, m_selection.fromPage ? FormatString("%d", m_selection.fromPage) : CString());
    SetItemText(IDC_PRINT_TO, m_selection.toPage ? FormatString("%d", m_selection.toPage) : CString());
    SetItemText(IDC_PRINT_COPIES, "1");
}

// On the first pass the window does not exist yet and OnInitDialog does this work. On a later pass
// it does exist, so the fields are brought back from the reset record here; otherwise they would
// still show the previous pass's pages and copies.
int CPrintDlg::RunPass() {
    if (IsWindowCreated()) {
        ShowRunOptions();
        StoreRunOptions();
    }
    return RunModal();
}

// Example: with entries 2 and 6 ticked and the record's current printout at entry 4, entry 4 is
// shown. If no page has that printout the last ticked one, 6, is shown, and with no ticks the
// first entry.
void CPrintDlg::FillPrintoutList() {
    m_list->ResetContent();
    int current = -1;
    int shown = -1;
    for (int i = 0; i < GetTabCount(); ++i) {
        CPrintTab& tab = GetTab(i);
        // The page's index is stored with the entry, and all later steps go from entry to page
        // through it rather than through the entry's position.
        const int entry = m_list->AddStringWithInt(tab.GetTitle(), i);
        if (tab.IsSelected(m_selection)) {
            m_list->SetCheck(entry, 1);
            current = entry;
        }
        if (tab.GetPrintout() == m_selection.currentPrintout) shown = entry;
    }
    // The page the user had in front of him, else the last ticked.
    if (shown >= 0) current = shown;
    if (current < 0 && m_list->GetCount() > 0) current = 0;
    if (current >= 0) {
        m_list->SetCurSel(current);
        ShowTab(std::atoi(m_list->GetItemText(current).c_str()));
    }
    // Done after the loop above, for every page and not just the visible one, so a hidden page
    // already has the right state when it is shown.
    for (int i = 0; i < m_list->GetCount(); ++i) GetTab(std::atoi(m_list->GetItemText(i).c_str())).EnableControls(m_list->GetCheck(i) != 0);
    if (CPrintTab* tab = CurrentTab()) SetItemText(IDC_PRINT_SETTINGS_BOX, "Inställningar " + tab->GetTitle());
}

void CPrintDlg::ShowTab(int index) {
    // One page at a time; the page keeps the state of its tick.
    for (int i = 0; i < GetTabCount(); ++i)
        if (i != index) GetTab(i).hide();
    (void)ShowPage(index, false);
    // The state comes from the record's tick, not from the check list. After a new tick the record
    // must be updated and EnableControls called again, as OnListChange does.
    if (index >= 0 && index < GetTabCount()) GetTab(index).EnableControls(GetTab(index).IsSelected(m_selection));
}

// No output can be chosen without at least one ticked printout, so a pass does not end with an
// empty job.
void CPrintDlg::EnableOutputs() {
    const bool any = CountSelectedPrintouts(m_selection) > 0;
    for (const int id : {IDC_PRINT_PRINT, IDC_PRINT_PREVIEW, IDC_PRINT_PDF, IDC_PRINT_EMAIL}) EnableCtrl(id, any);
}

// Copies what the fields say without judging it: an empty field gives 0, and so does a negative
// number of copies. Whether the page range makes sense is decided in ValidatePageRange, when an
// output is chosen.
void CPrintDlg::StoreRunOptions() {
    const auto* all = qobject_cast<const QAbstractButton*>(GetDlgItem(IDC_PRINT_ALL_PAGES));
    m_selection.allPages = all && all->isChecked();
    m_selection.fromPage = EditNumber(*this, IDC_PRINT_FROM);
    m_selection.toPage = EditNumber(*this, IDC_PRINT_TO);
    m_selection.copies = static_cast<uint32_t>(std::max(EditNumber(*this, IDC_PRINT_COPIES), 0));
}

// ShowTab still sees the old tick in the record, so the order below matters: SetSelected stores
// the new tick, and the loop then enables the pages from the check list. The loop has to come
// after SetSelected, because the Excel buttons count the ticks in the record. With two printouts
// ticked, removing one brings the other page's Excel button back.
void CPrintDlg::OnListChange() {
    CPrintTab* tab = CurrentTab();
    if (!tab) {
        SetItemText(IDC_PRINT_SETTINGS_BOX, "Inställningar");
        EnableOutputs();
        return;
    }
    const int entry = m_list->GetCurSel();
    ShowTab(std::atoi(m_list->GetItemText(entry).c_str()));
    // Remembered even when the printout is not ticked, so the next run opens on the page last
    // looked at.
    m_selection.currentPrintout = tab->GetPrintout();
    const bool ticked = m_list->GetCheck(entry) != 0;
    tab->SetSelected(m_selection, ticked);
    // The Excel buttons follow the number of ticked printouts.
    for (int i = 0; i < m_list->GetCount(); ++i) GetTab(std::atoi(m_list->GetItemText(i).c_str())).EnableControls(m_list->GetCheck(i) != 0);
    SetItemText(IDC_PRINT_SETTINGS_BOX, "Inställningar " + tab->GetTitle());
    EnableOutputs();
}

// Turns the tick around and passes it on as an ordinary change, so the record, the page and the
// output buttons follow. With no entry selected nothing is toggled, and OnListChange handles the
// missing page.
void CPrintDlg::OnListDoubleClick() {
    const int entry = m_list->GetCurSel();
    if (entry >= 0) m_list->SetCheck(entry, m_list->GetCheck(entry) ? 0 : 1);
    OnListChange();
}

// Called before a pass may end with an output. With "Sida" chosen, an empty first page becomes 1,
// and a 0 or a text without a number is refused. From 5 to 3 is refused with the focus on the last
// page, 5 to 5 passes, and an empty last page passes and is stored as 0. On refusal the record is
// not updated here and the dialog stays open.
bool CPrintDlg::ValidatePageRange() {
    const auto* pages = qobject_cast<const QAbstractButton*>(GetDlgItem(IDC_PRINT_PAGES));
    if (pages && pages->isChecked()) {
        if (GetItemText(IDC_PRINT_FROM).IsEmpty()) SetItemText(IDC_PRINT_FROM, "1");
        const int from = EditNumber(*this, IDC_PRINT_FROM);
        if (from <= 0) {
            MessageWarning(kIdBadNumber);
            GotoCtrlById(IDC_PRINT_FROM);
            return false;
        }
        if (!GetItemText(IDC_PRINT_TO).IsEmpty() && EditNumber(*this, IDC_PRINT_TO) < from) {
            MessageWarning(kIdBadNumber);
            GotoCtrlById(IDC_PRINT_TO);
            return false;
        }
    } else {
        // With all pages chosen, old numbers in the fields are replaced by 1 and empty, the pair
        // that OnCtrlChanged also takes to mean all pages.
        SetItemText(IDC_PRINT_FROM, "1");
        SetItemText(IDC_PRINT_TO, CString());
    }
    StoreRunOptions();
    return true;
}

bool CPrintDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_PRINT_LIST) {
        if (code == LBN_DBLCLK) {
            OnListDoubleClick();
            return true;
        }
        // Moving the selection and changing a tick share one handler, which reads both from the
        // list, so it makes no difference which of them was reported.
        if (code == LBN_SELCHANGE || code == CLBN_CHKCHANGE) {
            OnListChange();
            return true;
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PRINT_PRINTER_SETUP: (void)DoPrinterSetup(this, IDC_PRINT_PRINTER_NAME); return true;
        case IDC_PRINT_MARGINS: return true;
        case IDC_PRINT_PRINT:
        case IDC_PRINT_PREVIEW:
        case IDC_PRINT_PDF:
        case IDC_PRINT_EMAIL:
            // The id given to EndDialog tells the caller which output was chosen: printing ends
            // with IDOK, the others with their button's own id. After a refused page range the
            // command still counts as handled.
            if (ValidatePageRange()) EndDialog(id == IDC_PRINT_PRINT ? IDOK : id);
            return true;
        case IDC_PRINT_ALL_PAGES:
        case IDC_PRINT_PAGES: StoreRunOptions(); return CBaseDialog::OnCmdMsg(id, code);
        default: break;
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// A finished edit can hold a new page number or number of copies, so the run options are read
// again after the base class has dealt with the control.
int CPrintDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlCommitted(n);
    EnableOutputs();
    StoreRunOptions();
    return result;
}

// Keeps the radio buttons in step with what is typed. An empty or "1" first page with an empty
// last page means all pages; "1" with "3", or "2" with an empty last page, switches to "Sida".
// Other fields leave the choice alone. The record is not written here, that follows when the field
// is committed or the spin handler is done.
int CPrintDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlChanged(n);
    if (n.id == IDC_PRINT_FROM || n.id == IDC_PRINT_TO) {
        const CString from = GetItemText(IDC_PRINT_FROM);
        const bool all = (from.IsEmpty() || from == "1") && GetItemText(IDC_PRINT_TO).IsEmpty();
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(all ? IDC_PRINT_ALL_PAGES : IDC_PRINT_PAGES)))
            button->setChecked(true);
    }
    return result;
}

// n.code is the step added to the copies, so 1 with a step of -1 gives max(0, 1) = 1. The page
// fields go to SpinPageRange together, as the two ends depend on each other. Other controls are
// left to the base class and store nothing here.
int CPrintDlg::OnCtrlSpin(const PCtrlNotify& n) {
    if (n.id == IDC_PRINT_COPIES) {
        // At least one copy.
        SetItemText(IDC_PRINT_COPIES, FormatString("%d", std::max(EditNumber(*this, IDC_PRINT_COPIES) + n.code, 1)));
    } else if (n.id == IDC_PRINT_FROM || n.id == IDC_PRINT_TO) {
        SpinPageRange(n.id == IDC_PRINT_FROM ? 0 : 1, m_edits[0].get(), m_edits[1].get(), n.code);
    } else {
        return CBaseDialog::OnCtrlSpin(n);
    }
    // The spin has written the text itself, so the change is passed on under the same control id;
    // that is what moves the choice from all pages to "Sida" when a page number is spun. Storing
    // comes after it, since the radio button is part of what is stored.
    PCtrlNotify changed = n;
    (void)OnCtrlChanged(changed);
    StoreRunOptions();
    return 0;
}

void InstallPrintCentre() {
    // The factory makes a new run for each call, with its own record and dialog. What carries over
    // from one run to the next goes through the settings, not through an object kept here.
    FrameTools().printCentre = [] { return std::make_unique<CPrintCentreRun>(); };
    // The annual report's printout over the open group's report; the
    // editor's window puts one in its place that first ends its editing.
    PrintoutProviders().annualReport = std::make_shared<CArPrintouts>(&OpenArReportContext);
}
