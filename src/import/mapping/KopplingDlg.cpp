#include "import/mapping/KopplingDlg.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <QPointer>

#include "foundation/env/Message.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "foundation/values/OrgNo.h"
#include "foundation/xml/XmlWriter.h"
#include "gridprint/gridwnd/Grid.h"
#include "gridprint/gridwnd/GridCombo.h"
#include "import/mapping/KontoSkapaDlg.h"
#include "import/mapping/MappingFolder.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/Baskontoplan.h"
#include "shell/group/DataFolders.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PMScroll.h"  // the fields' spin-strip getter needs the whole class
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kKopplingItems[] = {
    {IDA_KOPPLING_OKOPPLADE, DlgItemKind::Static, "#AREA", 7, 4, 426, 34, 0},
    {IDC_KOPPLING_NOTICE, DlgItemKind::Static, "", 12, 8, 416, 26, DIS_NOPREFIX},
    {IDA_KOPPLING_KOPPLADE, DlgItemKind::Static, "#AREA", 7, 4, 426, 34, 0},
    {IDC_KOPPLING_KOPPLADE_TEXT, DlgItemKind::Static, "#SUBINFOAlla konton är kopplade.", 12, 8, 416, 10, 0},
    {IDC_KOPPLING_GRID, DlgItemKind::Static, "KONTOKOPPLING", 7, 42, 426, 170, DIS_TABSTOP},
    {IDC_KOPPLING_ANDRA, DlgItemKind::PushButton, "b_CC_BTNCHANGE\nÄndra konto", 7, 218, 20, 16, DIS_TABSTOP},
    {IDC_KOPPLING_NYTT, DlgItemKind::PushButton, "b_CC_BTNNEWNOTEXT\nNytt konto", 30, 218, 20, 16,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_KOPPLING_TA_BORT, DlgItemKind::PushButton, "b_CC_BTNDELETE\nTa bort konto", 53, 218, 20, 16,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_KOPPLING_SKRIV_UT, DlgItemKind::PushButton, "b_CC_PRINTBTN\nSkriv ut", 76, 218, 20, 16,
     DIS_TABSTOP | DIS_HIDDEN | DIS_DISABLED},
    {IDC_KOPPLING_VISA_ALLA, DlgItemKind::RadioButton, "Visa &alla", 36, 222, 50, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_KOPPLING_ENDAST_ANVANDA, DlgItemKind::RadioButton, "&Endast använda", 88, 222, 70, 10, 0},
    {IDC_KOPPLING_NASTA, DlgItemKind::PushButton, "Gå till nästa o&kopplade", 160, 219, 88, 14, DIS_TABSTOP},
    {IDC_KOPPLING_INFO, DlgItemKind::PushButton, "&Info om kopplingstabell...", 160, 236, 88, 14, DIS_TABSTOP},
    {IDC_KOPPLING_SPARA, DlgItemKind::DefPushButton, "&Spara", 273, 236, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 328, 236, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 383, 236, 50, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static,
     "#SUBINFOOm du vid ett senare tillfälle vill arbeta med kopplingstabellen hittar du den i menyn Arbeta med - "
     "Start - Kopplingstabell", 7, 254, 426, 10, DIS_HIDDEN | DIS_DISABLED},
};
// clang-format on

const DlgTemplate kKopplingTemplate{IDD_KOPPLING, "Kopplingstabell: %s %s", 440, 254, DS_RESIZABLE, kKopplingItems,
                                   static_cast<int>(std::size(kKopplingItems))};

// The grid takes the room a larger window gives; the buttons on the right
// keep to the corner, those on the left to the bottom.
const PLayoutEntry kKopplingLayout[] = {
    {IDC_KOPPLING_GRID, 1, 1},   {IDC_KOPPLING_SPARA, -1, -1},   {IDCANCEL, -1, -1},
    {IDC_KOPPLING_NASTA, -1, -1}, {ID_HELP, -1, -1},              {IDC_KOPPLING_INFO, -1, -1},
    {IDC_KOPPLING_NYTT, 0, -1},  {IDC_KOPPLING_ANDRA, 0, -1},    {IDC_KOPPLING_TA_BORT, 0, -1},
    {IDC_KOPPLING_SKRIV_UT, 0, -1}, {IDC_KOPPLING_VISA_ALLA, 0, -1}, {IDC_KOPPLING_ENDAST_ANVANDA, 0, -1},
    {-1, 0, 0},
};

// The programs whose tables count as this program's own.
bool IsOwnProgram(const CString& program) {
    return program.CompareNoCase("XELD Samtrak") == 0 || program.CompareNoCase("Pelgo Samtrak") == 0;
}

// The date the file was last written; false when it cannot be found.
bool FileWriteDate(const CString& path, CPDate& date) {
    CPFileFind find;
    if (!find.FindFile(path.c_str()) || !find.FindNextFile()) return false;
    CPTime time;
    return find.GetLastWriteTime(date, time);
}

}  // namespace

CKopplingDlg::CKopplingDlg(QWidget* parent) : CBokslutBaseDialog(kKopplingTemplate, parent) {}

CKopplingDlg::~CKopplingDlg() {
    if (IsWindowCreated()) DestroyWindow();
    m_data.SetDialog(nullptr);
}

bool CKopplingDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    const CSamtrakData* group = GetSamtrakData();
    const CString caption =
        group ? KopplingCaption(group->m_RakStart, group->m_RakSlut, m_data.GetPlanTyp()) : CString("Kopplingstabell");
    QWidget* captionOwner = IsBoundToParent() && parentWidget() ? parentWidget() : this;
    captionOwner->setWindowTitle(ToQString(caption));

    m_data.SetDialog(this);
    m_grid = new CPGrid;
    m_grid->SetAutoDelete(true);
    (void)m_grid->SetGridData(this, IDC_KOPPLING_GRID, &m_data, &GetErrorHandler());  // the placeholder is there
    // Editable: a typed number stays what was typed (a list would take the
    // nearest entry it finds by the keys), and one the plan lacks is told.
    auto baskonton = std::make_unique<CPGridCombo>(m_grid, CKopplaKontoData::kBaskontoListControl, false);
    if (CSamtrakData* open = GetSamtrakData())
        baskonton->SetChoiceList(open->m_BasKontoUppslag.GetBaskontoLista(m_data.GetPlanTyp(), '\t'));
    baskonton->SetDropDownRows(16);
    // Up and Down go from row to row through the accounts, as in any list;
    // a base account is picked from the open list or typed.
    baskonton->SetArrowKeysPickEntries(false);
    m_grid->RegisterControl(std::move(baskonton));

    EnableCtrl(IDC_KOPPLING_NYTT, false);
    EnableCtrl(IDC_KOPPLING_TA_BORT, false);
    m_radio = new CPRadio(this);
    m_radio->SetAutoDelete(true);
    const PRadioPair pairs[] = {{IDC_KOPPLING_VISA_ALLA, 1}, {IDC_KOPPLING_ENDAST_ANVANDA, 0}};
    m_radio->AttachPairs(this, pairs);
    m_radio->SetValue(m_nVisaAlla == 1 ? IDC_KOPPLING_VISA_ALLA : IDC_KOPPLING_ENDAST_ANVANDA);
    CreateAreas();
    SetLayoutTable(kKopplingLayout);

    UpdateStatus();
    return result;
}

void CKopplingDlg::OnDestroy() {
    CBokslutBaseDialog::OnDestroy();
    // The grid goes with the window, later than the window itself, and may
    // outlive the rows it shows: it keeps its widths and lets go of them now.
    // The rows stay for the caller.
    if (m_grid) {
        m_grid->OnDestroyWindow();
        m_grid->UpdateFromData(nullptr);
    }
    m_grid = nullptr;
    m_radio = nullptr;
}

void CKopplingDlg::RedrawGrid() {
    if (CPGridLink* link = m_data.GetGrid()) link->Invalidate();
}

// Unmapped accounts -------------------------------------------------------------------------

bool CKopplingDlg::CollectOkopplade(OkoppladeKonton& konton, int max, bool move) {
    const bool found = ::CollectOkopplade(m_data.GetRows(), m_data.GetBolag(), max, konton);
    if (!move || !m_grid) return found;
    std::vector<int> candidates;
    std::vector<int> rows = konton.withBalanceRows;
    if (m_nVisaAlla == 1) rows.insert(rows.end(), konton.withoutBalanceRows.begin(), konton.withoutBalanceRows.end());
    for (int row : rows) {
        const int visible = m_data.GetVisibleIndex(row);
        if (visible >= 0) candidates.push_back(visible);
    }
    std::sort(candidates.begin(), candidates.end());
    int current = -1;
    int column = 0;
    if (!m_grid->GetCurrentCell(current, column)) current = -1;
    // Only the row the last jump put the cursor on, still standing there, is
    // passed over: the user has been shown it and jumps on. Any other row
    // the cursor stands on counts itself: Return moves the cursor to the
    // next row after storing a base account (and Escape keeps it there), a
    // click or an account found by its number puts it on a row; passing that
    // row would put the number typed next on the account after it.
    else if (!(column == 2 && m_jumpedTo >= 0 && m_data.GetRowAt(current) == m_jumpedTo)) --current;
    const int target = NextOkoppladRow(candidates, current);
    if (target >= 0) {
        (void)m_grid->SetCurrentDataCell(target, 2);  // a row of the grid: it takes it
        m_jumpedTo = m_data.GetRowAt(target);
        // The account number typed next goes into that cell, in view.
        GoToBaskontoCell();
        if (m_grid) m_grid->EnsureCellVisible();
    }
    return found;
}

void CKopplingDlg::GoToBaskontoCell() {
    if (m_grid) FocusCellEditor(*m_grid);
}

void CKopplingDlg::RefuseBaskonto(int row, const CString& typed) {
    PostNotABaseAccount(this, typed, [this, row]() -> CPGridBase* {
        return m_grid && m_grid->SetCurrentDataCell(row, 2) ? m_grid : nullptr;
    });
}

void CKopplingDlg::UpdateStatus() {
    OkoppladeKonton konton;
    const bool any = CollectOkopplade(konton, 10, false);
    if (any) SetItemText(IDC_KOPPLING_NOTICE, OkoppladeNotice(konton));
    for (int id : {IDA_KOPPLING_OKOPPLADE, IDC_KOPPLING_NOTICE}) ShowCtrl(id, any);
    for (int id : {IDA_KOPPLING_KOPPLADE, IDC_KOPPLING_KOPPLADE_TEXT}) ShowCtrl(id, !any);
    UpdateCommands();
}

void CKopplingDlg::UpdateCommands() {
    OkoppladeKonton konton;
    (void)CollectOkopplade(konton, 20, false);
    EnableCtrl(IDC_KOPPLING_NASTA, CanGoToNextOkopplad(konton, m_nVisaAlla == 1));
}

void CKopplingDlg::GoToNextOkopplad() {
    OkoppladeKonton konton;
    (void)CollectOkopplade(konton, 20, true);
}

void FocusCellEditor(CPGridBase& grid) {
    grid.setFocus(Qt::OtherFocusReason);
    if (!grid.IsActiveCurrentCell()) (void)grid.ActivateCurrentCell();
}

void PostNotABaseAccount(QWidget* dialog, const CString& typed, std::function<CPGridBase*()> backToCell) {
    QPointer<QWidget> alive(dialog);
    QMetaObject::invokeMethod(
        dialog,
        [alive, typed, backToCell = std::move(backToCell)] {
            if (!alive || !alive->isVisible()) return;
            MessageWarning(NotABaseAccountMessage(typed).c_str());
            if (!alive || !alive->isVisible()) return;
            if (CPGridBase* grid = backToCell()) FocusCellEditor(*grid);
        },
        Qt::QueuedConnection);
}

// Commands ------------------------------------------------------------------------------------

bool CKopplingDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_KOPPLING_SPARA: OnSpara(); return true;
        case IDC_KOPPLING_NASTA:
            GoToNextOkopplad();
            return true;
        case IDC_KOPPLING_ANDRA: EditKonto(); return true;
        case IDC_KOPPLING_INFO: InfoKopplingstabell(); return true;
        default: break;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

int CKopplingDlg::OnCtrlQueryChange(const PCtrlNotify&) { return MappingMayBeChanged(m_bArsredovisning != 0) ? 1 : 0; }

int CKopplingDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    if ((n.id == IDC_KOPPLING_VISA_ALLA || n.id == IDC_KOPPLING_ENDAST_ANVANDA) && m_radio) {
        m_nVisaAlla = m_radio->GetCheckedId() == IDC_KOPPLING_VISA_ALLA ? 1 : 0;
        m_data.FilterRows(m_nVisaAlla == 1);
        RedrawGrid();
        UpdateStatus();
    }
    UpdateCommands();
    // A cell left by a click on "&Spara": the click saves.
    if (n.id == IDC_KOPPLING_GRID && GetDlgItem(IDC_KOPPLING_SPARA) &&
        GetFocusWidget() == GetDlgItem(IDC_KOPPLING_SPARA))
        OnSpara();
    return result;
}

void CKopplingDlg::OnSpara() {
    if (!IsWindowCreated() || !isVisible()) return;  // saved already by the cell the click left
    if (!m_bMappingModified) {
        EndDialog(IDOK);
        return;
    }
    OkoppladeKonton konton;
    if (CollectOkopplade(konton, 20, false) &&
        MessageQuestion(OkoppladeSaveQuestion(konton).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    (void)m_data.SaveMappingTable();  // always true: a failed save has been shown and blocks nothing
    EndDialog(IDOK);
}

void CKopplingDlg::OnCancel() {
    // "Nej" is the default: an Enter pressed on the way keeps the work.
    if (m_bMappingModified &&
        MessageQuestion("Vill du avbryta och förlora gjorda ändringar", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES)
        return;
    CBokslutBaseDialog::OnCancel();
}

// "Ändra konto" --------------------------------------------------------------------------------

void CKopplingDlg::EditKonto() {
    int current = -1;
    int column = -1;
    if (!m_grid || !m_grid->GetCurrentCell(current, column) || m_data.GetRowAt(current) < 0) {
        MessageInfo("Ställ dig på raden som ska ändras och välj 'Ändra'");
        return;
    }
    std::vector<CKontoplanKontoInfo> rows = m_data.GetRows();
    int index = m_data.GetRowAt(current);
    // The K row of a split account stands for the account's D row.
    if (rows[static_cast<size_t>(index)].m_bK && index > 0) --index;
    CKontoSkapaDlg edit(rows, index, this);
    edit.SetKontoplanTyp(m_data.GetPlanTyp());
    edit.m_bArsredovisning = m_bArsredovisning;
    // An account left as it was changes nothing (a locked group lets
    // nothing be changed in the account dialog either).
    if (edit.DoModal() != IDOK || !edit.IsChanged()) return;
    m_bMappingModified = true;

    CKontoplanKontoInfo values;
    values.m_nKonto = std::atoi(edit.GetKontoText().c_str());
    values.m_strNamn = edit.GetNamn();
    values.m_nBaskonto = std::atoi(GetLeadingAccountNo(edit.GetBaskontoText()).c_str());
    values.m_nKreditBaskonto = edit.IsDelat() ? std::atoi(GetLeadingAccountNo(edit.GetKreditText()).c_str()) : -1;
    // The account's rows go: its D row and the K row after it, or its one row.
    const size_t at = static_cast<size_t>(index);
    const bool pair = rows[at].m_bD && at + 1 < rows.size() && rows[at + 1].m_bK;
    rows.erase(rows.begin() + index, rows.begin() + index + (pair ? 2 : 1));
    if (edit.IsDelat()) {
        CKontoplanKontoInfo d = values;
        d.m_bD = true;
        CKontoplanKontoInfo k = values;
        k.m_bK = true;
        rows.insert(rows.begin() + index, {d, k});
    } else {
        rows.insert(rows.begin() + index, values);
    }
    m_data.SetRows(std::move(rows));
    m_jumpedTo = -1;  // the rows moved
    RedrawGrid();
    UpdateStatus();
}

// The shared mapping table ---------------------------------------------------------------------

bool CKopplingDlg::LoadChosenTable() {
    const CBolag* company = m_data.GetBolag();
    CString table;
    if (!company || !LaddaKopplingstabell(m_chosenTable, table)) return false;  // the component has told why
    CString name;
    CPOrgNo number;
    CString chart;
    (void)ReadMappingTableHeader(table, name, number, chart);  // missing attributes leave name and number empty
    const CString question = TableCompanyQuestion(name, number, company->m_strNamn, company->m_strOrgNr);
    if (!question.IsEmpty() && MessageQuestion(question.c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return false;
    m_loadedTable = table;
    return true;
}

void CKopplingDlg::InfoKopplingstabell() {
    CBolag* company = m_data.GetBolag();
    CSamtrakData* group = GetSamtrakData();
    if (!company || !group) return;
    m_chosenTable = MappingTableFileName(GetCompanyMappingTableFolder(company), company->m_strOrgNr,
                                         MappingTablePeriod(group->m_RakStart, group->m_RakSlut));
    if (company->m_strOrgNr.IsEmpty()) {
        MessageWarning(FormatString("Företaget '%s' har inget organisationsnummer och kan därför inte byta "
                                    "kopplingstabell.",
                                    company->m_strNamn)
                           .c_str());
        return;
    }
    const CString inUse = FormatString("Kopplingstabellen som används är sparad lokalt för detta bokslut '%s'.\r\n"
                                       "Den sparades %D.",
                                       group->GetNamn(), company->m_KopplingsDatum);
    if (m_chosenTable.IsEmpty() || !FileExists(m_chosenTable)) {
        MessageInfo(inUse.c_str());
        return;
    }
    CString program;
    CPDate savedOn;
    (void)ReadMappingTableSaved(m_chosenTable, program, savedOn);  // what is missing is looked for below
    if (program.IsEmpty()) program = "Okänt program";
    if (!savedOn.IsSet()) {
        if (!FileWriteDate(m_chosenTable, savedOn)) {
            MessageWarning(FormatString("Pelgo Saldex kan inte läsa filen '%s'. Kontrollera att inte något annat "
                                        "program har filen öppen.",
                                        m_chosenTable)
                               .c_str());
            return;
        }
    }
    CString shared;
    if (!LaddaKopplingstabell(m_chosenTable, shared)) return;  // the component has told why
    CPXmlWriter writer;
    const CString own = m_data.WriteMappingTable(writer);
    // Only the mapping counts: a table saved on an earlier day is the same
    // table when it maps the accounts in the same way.
    const CPDate& companyDate = company->m_KopplingsDatum;
    if (SameMappingAccounts(shared, own) && companyDate.IsSet() && savedOn.IsSet() && !(companyDate < savedOn) &&
        IsOwnProgram(program)) {
        MessageInfo(inUse.c_str());
        return;
    }
    const CString question = FormatString("Det finns en senare sparad kopplingstabell för företaget och "
                                          "räkenskapsåret.\r\nKopplingstabellen är sparad %D från programmet "
                                          "%s.\r\n\r\nVill du använda den?",
                                          savedOn, program);
    int answer = 0;
    while ((answer = PQuestionBox(question.c_str(), "Ja;Nej;Hjälp", 2, 2, 0)) == 3) (void)OnCommandHelp();
    if (answer != 1) return;
    if (!group->QueryUnlock(m_bArsredovisning != 0) || !LoadChosenTable()) return;
    m_bMappingModified = true;
    m_data.ApplyTableText(m_loadedTable);
    m_jumpedTo = -1;  // the rows moved
    RedrawGrid();
    UpdateStatus();
}
