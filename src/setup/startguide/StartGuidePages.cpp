/*
 * Holds the start guide's dialog pages, the parent-company dialog and the frame's host that shows
 * them. The source page sets the flow's kind and, for a start based on earlier accounts, opens
 * that group, has the flow take its data over and closes it again; the basic-data page then builds
 * its proposals on that takeover. The basic-data and template pages read their controls into
 * members before the window goes, so going back and forth keeps the answers. CStartGuide owns the
 * pages, registers them once and copies their answers out after a finished run. The host keeps
 * that one guide between runs, so a second run starts from the earlier answers.
 */
#include "setup/startguide/StartGuidePages.h"

#include <cstdlib>
#include <iterator>

#include <QAbstractButton>
#include <QDockWidget>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/OrgNo.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/NewGroupFolder.h"
#include "setup/startguide/StartGuideRules.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/DataFolders.h"
#include "shell/group/GroupFrameOps.h"
#include "shell/groupio/CopyVouchers.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// A missing control, or one that is not a button, counts as off, so callers need no check of their
// own.
bool IsOn(const CPDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    return button && button->isChecked();
}

void SetOn(CPDialog& dialog, int id, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id))) button->setChecked(checked);
}

// Creates the wrapper and binds it to the dialog's control. It is set to delete itself, so callers
// keep a plain pointer and must not delete it.
template <class Ctrl>
Ctrl* AttachPageCtrl(CPDialog* dialog, int id) {
    auto* ctrl = new Ctrl(dialog);
    ctrl->SetAutoDelete(true);
    ctrl->Attach(dialog, id, PEF_DEFAULT);
    return ctrl;
}

// Field n (from 0) of a tab-separated text.
CString TabField(const CString& text, int n) {
    // With "A<tab>B<tab>C" and n = 1 the loop moves start to 2, the next tab is at 3, and "B" is
    // returned. For n = 2 no tab follows, so the rest, "C", is returned. For n = 3 the text has
    // too few fields and the result is empty, just as for an empty field.
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int tab = text.Find('\t', start);
        if (tab < 0) return CString();
        start = tab + 1;
    }
    const int end = text.Find('\t', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// The message comes first, so the focus is set after the box has closed and lands on the field to
// correct. Callers return false afterwards to stop the step forward.
void RefusePage(CPDialog& dialog, const CString& message, int focusId) {
    MessageWarning(message.c_str());
    dialog.GotoCtrlById(focusId);
}

// clang-format off
const DlgItem kSourceItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Välj hur du vill skapa det nya samtrakbokslutet:", 7, 7, 300, 8, 0},
    {IDC_SG_NEW, DlgItemKind::RadioButton, "Nytt &samtrakbokslut", 14, 22, 250, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_SG_EARLIER, DlgItemKind::RadioButton, "Nytt samtrakbokslut baserat på &tidigare bokslut", 14, 36, 250, 10, 0},
    {IDC_SG_COPY, DlgItemKind::RadioButton, "&Skapa kopia av befintligt samtrakbokslut", 14, 50, 250, 10, 0},
    {IDC_SG_SOURCES, DlgItemKind::ListBox, "", 26, 66, 230, 110, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT},
    {IDC_SG_NEXT, DlgItemKind::DefPushButton, "&Nästa >>", 152, 186, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 207, 186, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 262, 186, 50, 14, DIS_TABSTOP},
};
// Radio buttons exclude each other within a group, and a group runs from one group flag to the
// next in list order. The flags on the annual and the SEK buttons keep the closing type apart from
// the hidden currency pair.
const DlgItem kGrundItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Bokslutets namn:", 7, 9, 70, 8, 0},
    {IDC_SG_NAME, DlgItemKind::Edit, "", 80, 7, 150, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Räk. år:", 7, 29, 70, 8, 0},
    {IDC_SG_START, DlgItemKind::ComboBox, "", 80, 27, 70, 80, DIS_TABSTOP | DIS_EDITABLE},
    {IDC_STATIC, DlgItemKind::Static, "-", 154, 29, 6, 8, 0},
    {IDC_SG_END, DlgItemKind::ComboBox, "", 162, 27, 70, 80, DIS_TABSTOP | DIS_EDITABLE},
    {IDC_STATIC, DlgItemKind::Static, "F&g år:", 7, 47, 70, 8, 0},
    {IDC_SG_PREV_START, DlgItemKind::Edit, "", 80, 45, 70, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "-", 154, 47, 6, 8, 0},
    {IDC_SG_PREV_END, DlgItemKind::Edit, "", 162, 45, 70, 12, DIS_TABSTOP},
    {IDC_SG_ANNUAL, DlgItemKind::RadioButton, "&Årsbokslut", 80, 66, 80, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_SG_INTERIM, DlgItemKind::RadioButton, "&Delårsrapport för", 80, 80, 80, 10, 0},
    {IDC_SG_MONTHS, DlgItemKind::Edit, "", 162, 79, 24, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "månader", 198, 81, 40, 8, 0},
    {IDC_SG_K3, DlgItemKind::CheckBox, "K&3", 80, 98, 60, 10, DIS_TABSTOP},
    {IDC_SG_SEK, DlgItemKind::RadioButton, "&SEK", 250, 66, 40, 10, DIS_HIDDEN | DIS_GROUP},
    {IDC_SG_EURO, DlgItemKind::RadioButton, "E&uro", 250, 80, 40, 10, DIS_HIDDEN},
    {IDC_STATIC, DlgItemKind::Static, "&Enhet:", 7, 118, 70, 8, 0},
    {IDC_SG_UNIT, DlgItemKind::ComboBox, "", 80, 116, 70, 60, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "OBS! Val av enhet gäller för samtrakbokslut och års-\nredovisning. Enheten går ej att "
     "ändra efter att bokslutet är skapat.", 7, 136, 300, 18, 0},
    {IDC_SG_NEXT, DlgItemKind::DefPushButton, "&Nästa >>", 152, 186, 50, 14, DIS_TABSTOP},
    {kStartGuideBack, DlgItemKind::PushButton, "<< &Föregående", 89, 186, 58, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 207, 186, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 262, 186, 50, 14, DIS_TABSTOP},
};
// The three source buttons stand together here although the cost and function buttons are drawn
// between them (y 42 and 55, against 28, 74 and 110). Group membership follows the order of the
// list, so moving that pair up to its visual place would split the sources into two groups.
const DlgItem kSgMallItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Val av uppställning för tablåns och årsredovisningens balans- och resultaträkning:",
     7, 7, 305, 16, 0},
    {IDC_SG_STANDARD, DlgItemKind::RadioButton, "&Standardmall:", 14, 28, 200, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_SG_OWN, DlgItemKind::RadioButton, "&Egen, tidigare sparad mall", 14, 74, 200, 10, 0},
    {IDC_SG_FETCHED, DlgItemKind::RadioButton, "&Mall direkt från ett annat bokslut i Pelgo Samtrak", 14, 110, 220, 10, 0},
    {IDC_SG_COST, DlgItemKind::RadioButton, "&Kostnadsslagsindelad resultaträkning", 30, 42, 200, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_SG_FUNCTION, DlgItemKind::RadioButton, "&Funktionsindelad resultaträkning", 30, 55, 200, 10, 0},
    {IDC_SG_MALLPATH, DlgItemKind::Edit, "", 30, 88, 220, 12, DIS_TABSTOP | DIS_GROUP},
    {IDC_SG_BROWSE, DlgItemKind::PushButton, "&Bläddra", 255, 87, 50, 14, DIS_TABSTOP},
    {IDC_SG_CHOOSE, DlgItemKind::PushButton, "&Välj bokslut", 255, 123, 50, 14, DIS_TABSTOP},
    {IDC_SG_NEXT, DlgItemKind::DefPushButton, "&Nästa >>", 152, 186, 50, 14, DIS_TABSTOP},
    {kStartGuideBack, DlgItemKind::PushButton, "<< &Föregående", 89, 186, 58, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 207, 186, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 262, 186, 50, 14, DIS_TABSTOP},
};
const DlgItem kVidareItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Allt är nu förberett för att börja arbeta med samtrakens bokslut.", 7, 30, 305, 10, 0},
    {IDC_STATIC, DlgItemKind::Static, "Tryck på Slutför för att arbeta med samtrakens bokslut.", 7, 50, 305, 10, 0},
    {IDC_SG_NEXT, DlgItemKind::DefPushButton, "&Slutför", 152, 186, 50, 14, DIS_TABSTOP},
    {kStartGuideBack, DlgItemKind::PushButton, "<< &Föregående", 89, 186, 58, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 207, 186, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 262, 186, 50, 14, DIS_TABSTOP},
};
const DlgItem kKopiaItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Här ska du ge kopian av bokslutet ett nytt namn. När du sedan väljer Slutför hamnar "
     "du i samtraktablån.", 7, 7, 305, 18, 0},
    {IDC_STATIC, DlgItemKind::Static, "Bokslutets namn:", 7, 36, 70, 8, 0},
    {IDC_SG_NAME, DlgItemKind::Edit, "", 80, 34, 150, 12, DIS_TABSTOP},
    {IDC_SG_NEXT, DlgItemKind::DefPushButton, "&Slutför", 152, 186, 50, 14, DIS_TABSTOP},
    {kStartGuideBack, DlgItemKind::PushButton, "<< &Föregående", 89, 186, 58, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 207, 186, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 262, 186, 50, 14, DIS_TABSTOP},
};
// The edit fields between the two radio buttons carry no group flag, so both buttons belong to the
// group the first one opens and exclude each other. The list is sorted, which is why its rows
// carry their own index into m_orgNrs.
const DlgItem kBolagItems[] = {
    {IDC_SGB_CREATE, DlgItemKind::RadioButton, "&Skapa nytt moderföretag", 7, 7, 150, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_STATIC, DlgItemKind::Static, "&Org. nr:", 20, 23, 55, 8, 0},
    {IDC_SGB_ORGNR, DlgItemKind::Edit, "", 80, 21, 90, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Moderföretag:", 20, 39, 55, 8, 0},
    {IDC_SGB_NAME, DlgItemKind::Edit, "", 80, 37, 180, 12, DIS_TABSTOP},
    {IDC_SGB_EXISTING, DlgItemKind::RadioButton, "&Välj befintligt moderföretag", 7, 58, 150, 10, 0},
    {IDC_SGB_LIST, DlgItemKind::ListBox, "", 20, 72, 240, 100, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT},
    {IDC_SG_NEXT, DlgItemKind::DefPushButton, "&Nästa >>", 100, 180, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 155, 180, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 210, 180, 50, 14, DIS_TABSTOP},
};
// clang-format on

#define SG_TEMPLATE(name, id, caption, items, width, height) \
    const DlgTemplate name{id, caption, width, height, 0, items, static_cast<int>(std::size(items))}
// The item count is taken from the array itself, so a row added to a table above needs no change
// here. The macro must be given the array, not a pointer to it.
SG_TEMPLATE(kSourceTemplate, IDD_SG_SOURCE, "Nytt samtrakbokslut - Välj källa", kSourceItems, 319, 207);
SG_TEMPLATE(kGrundTemplate, IDD_SG_GRUND, "Nytt samtrakbokslut - Steg 1: Grunduppgifter", kGrundItems, 319, 207);
SG_TEMPLATE(kSgMallTemplate, IDD_SG_MALL, "Nytt samtrakbokslut - Steg 3: Val av mall", kSgMallItems, 319, 207);
SG_TEMPLATE(kVidareTemplate, IDD_SG_VIDARE, "Nytt samtrakbokslut - Steg 4: Slutför", kVidareItems, 319, 207);
SG_TEMPLATE(kKopiaTemplate, IDD_SG_KOPIA, "Nytt samtrakbokslut - Skapa kopia", kKopiaItems, 319, 207);
SG_TEMPLATE(kBolagTemplate, IDD_SG_BOLAG, "Nytt Bokslut - Välj moderföretag", kBolagItems, 267, 201);
#undef SG_TEMPLATE

}  // namespace

// CStartGuideSource ----------------------------------------------------------------------

CStartGuideSource::CStartGuideSource(QWidget* parent)
    : CStartGuideDlg(kSourceTemplate, parent), m_list(std::make_unique<CPList>()) {}
CStartGuideSource::~CStartGuideSource() = default;

// Fills the list anew from the data folder at each showing and restores the choice from the flow,
// where OnNext left it. Coming back with Back therefore shows the kind and the group picked
// before.
bool CStartGuideSource::OnInitDialog() {
    const bool result = CStartGuideDlg::OnInitDialog();
    m_list->Attach(this, IDC_SG_SOURCES);
    m_list->ResetContent();
    for (const CString& name : FindGroupFolders(m_strDataFolder)) m_list->AddString(name);
    const int kind = m_pFlow ? m_pFlow->m_nKind : kStartGuideNew;
    SetOn(*this, IDC_SG_NEW, kind == kStartGuideNew);
    SetOn(*this, IDC_SG_EARLIER, kind == kStartGuideEarlier);
    SetOn(*this, IDC_SG_COPY, kind == kStartGuideCopy);
    if (m_pFlow && !m_pFlow->m_strName.IsEmpty()) (void)m_list->SelectString(m_pFlow->m_strName);
    UpdateControls();
    return result;
}

// The list is needed both for a copy and for a start based on earlier accounts; a new group has no
// source.
void CStartGuideSource::UpdateControls() { EnableCtrl(IDC_SG_SOURCES, !IsOn(*this, IDC_SG_NEW)); }

bool CStartGuideSource::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && (id == IDC_SG_NEW || id == IDC_SG_EARLIER || id == IDC_SG_COPY)) UpdateControls();
    // A double click on a group acts as a click on Next, so it passes the same checks.
    if (code == LBN_DBLCLK && id == IDC_SG_SOURCES) return CStartGuideDlg::OnCmdMsg(IDC_SG_NEXT, BN_CLICKED);
    return CStartGuideDlg::OnCmdMsg(id, code);
}

// Checks the choice and hands kind and name to the flow, which reads the kind to find the next
// page. For a start based on earlier accounts it also opens the chosen group for the takeover, and
// a failed open keeps the user on this page.
bool CStartGuideSource::OnNext() {
    const bool fresh = IsOn(*this, IDC_SG_NEW);
    const CString selected = m_list->GetCurSel() >= 0 ? m_list->GetSelText() : CString();
    if (!fresh && selected.IsEmpty()) {
        RefusePage(*this, "Du måste välja en samtrak ur listan eller skapa ett helt nytt.", IDC_SG_SOURCES);
        return false;
    }
    if (!m_pFlow) return true;
    // Set before the takeover below, which records it as the earlier name. For a new group it
    // holds whatever row is still selected, so the list can show it again.
    m_pFlow->m_strName = selected;
    if (fresh) {
        m_pFlow->m_nKind = kStartGuideNew;
        return true;
    }
    if (IsOn(*this, IDC_SG_COPY)) {
        m_pFlow->m_nKind = kStartGuideCopy;
        return true;
    }
    m_pFlow->m_nKind = kStartGuideEarlier;
    // The data folder is in folder form, with its closing slash, so only the group's own name and
    // slash are added.
    const CString folder = m_strDataFolder + selected + "/";
    // A page without frame operations is refused like a group that cannot be opened, so the code
    // below can rely on m_pOps.
    if (!m_pOps || !m_pOps->OpenGroup(folder, false, GroupReadOptions{})) {
        RefusePage(*this, FormatString("Kunde inte skapa en ny samtrak baserat på %s", folder), IDC_SG_SOURCES);
        return false;
    }
    // The group is open just for the takeover: its data must be copied before CloseGroup, and the
    // modified mark is reset before the close because nothing was edited here.
    if (CSamtrakData* group = GetSamtrakData()) {
        m_pFlow->TakeOverGroup(*group);
        group->SetModified(0);
    }
    (void)m_pOps->CloseGroup(true);
    return true;
}

// CStartGuideGrund -----------------------------------------------------------------------

CStartGuideGrund::CStartGuideGrund(QWidget* parent) : CStartGuideDlg(kGrundTemplate, parent) {}
CStartGuideGrund::~CStartGuideGrund() = default;

// Runs at each showing of the page. The first time it works out proposals for the name and the
// dates; after that it puts back what Collect saved. The controls are filled from the members at
// the end, so a new proposal has to be in its member before that point.
bool CStartGuideGrund::OnInitDialog() {
    const bool result = CStartGuideDlg::OnInitDialog();
    m_startCombo = AttachPageCtrl<CPCombo>(this, IDC_SG_START);
    m_endCombo = AttachPageCtrl<CPCombo>(this, IDC_SG_END);
    m_unitCombo = AttachPageCtrl<CPCombo>(this, IDC_SG_UNIT);
    // Takes whole numbers without a minus sign. Its spin strip reports to OnCtrlSpin, which
    // applies the page's own limits.
    m_monthsEdit = new CPEdit(this);
    m_monthsEdit->SetAutoDelete(true);
    (void)m_monthsEdit->Attach(this, IDC_SG_MONTHS, PEF_EDITABLE | PEF_INT | PEF_NO_MINUS);
    (void)m_monthsEdit->CreateSpinStrip();
    for (const char* unit : {"SEK", "KSEK", "MSEK"}) m_unitCombo->AddString(unit);
    const int kind = m_pFlow ? m_pFlow->m_nKind : kStartGuideNew;
    const StartGuideTakeOver* takeOver = m_pFlow && m_pFlow->m_takeOver.valid ? &m_pFlow->m_takeOver : nullptr;
    // Starts and ends are added pairwise, so equal positions in the two lists belong to the same
    // fiscal year.
    for (const auto& [start, end] :
         BuildFiscalYearLists(m_defaults.startMonthDay, m_defaults.endMonthDay, m_defaults.year)) {
        m_startCombo->AddString(start);
        m_endCombo->AddString(end);
    }
    // Done once for each page object; a later showing must not replace what the user has typed.
    if (m_bFirstStart) {
        m_name = m_defaults.name;
        if (kind == kStartGuideNew) {
            m_start = FormatString("%d-%s", m_defaults.year, m_defaults.startMonthDay);
            // Month and day have two digits each, so comparing text compares dates. With year
            // 2024, "01-01" and "12-31" give 2024-01-01 to 2024-12-31. With "07-01" and "06-30"
            // the start sorts after the end, so the year is a broken one and begins the year
            // before: 2023-07-01 to 2024-06-30.
            if (m_defaults.startMonthDay.Compare(m_defaults.endMonthDay) > 0)
                m_start = FormatString("%d-%s", m_defaults.year - 1, m_defaults.startMonthDay);
            m_end = FormatString("%d-%s", m_defaults.year, m_defaults.endMonthDay);
        } else if (kind == kStartGuideEarlier && takeOver) {
            // The year of the earlier accounts becomes the previous year here, and the new year is
            // derived from its end. The new end date also serves as the proposed name.
            m_prevStart = takeOver->fiscalStart;
            m_prevEnd = takeOver->fiscalEnd;
            (void)NextFiscalYear(m_prevEnd, m_start, m_end);
            m_name = m_end;
        }
        // The previous year is worked out from the start unless the takeover has already given it.
        // Without a default name the end is derived from the start too; with one, the end set
        // above is kept. A start that cannot be read leaves the fields as they are.
        if (m_name.IsEmpty() && m_prevStart.IsEmpty()) {
            FiscalYearDates dates;
            if (DatesFromFiscalStart(m_start, dates)) {
                m_prevStart = dates.previousStart;
                m_prevEnd = dates.previousEnd;
                m_end = dates.end;
            }
        } else if (m_prevStart.IsEmpty()) {
            FiscalYearDates dates;
            if (DatesFromFiscalStart(m_start, dates)) {
                m_prevStart = dates.previousStart;
                m_prevEnd = dates.previousEnd;
            }
        }
    }
    if (takeOver) {
        m_annual = takeOver->annual;
        // A unit already stored from an earlier showing is kept. One that is not among the three
        // standard units is added to the list first, so that the combo box has it to show.
        if (m_unit.IsEmpty()) m_unit = takeOver->unit.GetText();
        if (m_unitCombo->findText(ToQString(m_unit)) < 0) m_unitCombo->AddString(m_unit);
        m_k3 = takeOver->ruleSet == 3;
    }
    SetItemText(IDC_SG_NAME, m_name);
    m_startCombo->SetText(m_start);
    m_endCombo->SetText(m_end);
    SetItemText(IDC_SG_PREV_START, m_prevStart);
    SetItemText(IDC_SG_PREV_END, m_prevEnd);
    SetOn(*this, IDC_SG_ANNUAL, m_annual);
    SetOn(*this, IDC_SG_INTERIM, !m_annual);
    SetItemText(IDC_SG_MONTHS, m_months);
    SetOn(*this, IDC_SG_K3, m_k3);
    SetOn(*this, IDC_SG_SEK, true);
    // With no unit stored the box is left without a choice, and OnNext then asks for one.
    if (!m_unit.IsEmpty()) m_unitCombo->SetText(m_unit);
    // The unit follows the accounts taken over, so the user may choose it just when there are
    // none.
    EnableCtrl(IDC_SG_UNIT, !takeOver);
    m_bFirstStart = false;
    // Comes last because it reads the name field and the interim button set above.
    UpdateControls();
    return result;
}

// The controls must be read before the base class takes the window down. As this happens however
// the page is left, Back keeps the answers as well as Next does.
void CStartGuideGrund::OnDestroy() {
    Collect();
    m_monthsEdit = nullptr;  // goes with the window
    CStartGuideDlg::OnDestroy();
}

void CStartGuideGrund::Collect() {
    // Without its controls the page has nothing to read; returning here keeps the stored answers
    // from being overwritten with empty texts.
    if (!GetDlgItem(IDC_SG_NAME)) return;
    m_name = GetItemText(IDC_SG_NAME);
    if (m_startCombo) m_start = m_startCombo->GetText();
    if (m_endCombo) m_end = m_endCombo->GetText();
    m_prevStart = GetItemText(IDC_SG_PREV_START);
    m_prevEnd = GetItemText(IDC_SG_PREV_END);
    // Everything but a checked interim button counts as an annual closing.
    m_annual = !IsOn(*this, IDC_SG_INTERIM);
    m_months = GetItemText(IDC_SG_MONTHS);
    m_k3 = IsOn(*this, IDC_SG_K3);
    if (m_unitCombo) m_unit = m_unitCombo->GetText();
}

void CStartGuideGrund::UpdateControls() {
    const bool interim = IsOn(*this, IDC_SG_INTERIM);
    if (m_monthsEdit) {
        // The number of months is locked, not cleared, for an annual closing, so it is still there
        // if the user switches back to an interim report.
        m_monthsEdit->SetReadOnly(!interim);
        if (CPMScroll* strip = m_monthsEdit->GetSpinStrip()) strip->setEnabled(interim);
    }
    EnableCtrl(IDC_SG_NEXT, !GetItemText(IDC_SG_NAME).IsEmpty());
}

int CStartGuideGrund::OnCtrlSpin(const PCtrlNotify& n) {
    if (!m_monthsEdit || n.wnd != m_monthsEdit->GetWidget()) return CStartGuideDlg::OnCtrlSpin(n);
    // A locked field refuses the step with 1; 0 below tells that the step has been carried out.
    if (m_monthsEdit->IsReadOnly()) return 1;
    // The page's own steps: 1 to 18 months, a step to 0 leaves the text.
    m_monthsEdit->SetText(SpinInterimMonths(m_monthsEdit->GetText(), n.code));
    return 0;
}

// Empty or non-numeric text gives 0, which OnNext refuses for an interim report.
int CStartGuideGrund::GetMonths() const { return std::atoi(m_months.c_str()); }

// Works on the stored members, not on the controls, so Collect must have run since the last
// change.
CString CStartGuideGrund::GetPeriodSlut() const { return GetPeriodEndText(m_start, m_end, m_annual, GetMonths()); }

CString CStartGuideGrund::GetFgPeriodSlut() const {
    // The earlier accounts' own length is used when it is known. If they covered 6 months and the
    // new report covers 9, the previous period still ends after 6. A length of 0, meaning unknown
    // or outside 1 to 18, falls back to the months entered here.
    const int taken = m_pFlow && m_pFlow->m_takeOver.valid ? m_pFlow->m_takeOver.interimMonths : 0;
    return GetPeriodEndText(m_prevStart, m_prevEnd, m_annual, taken != 0 ? taken : GetMonths());
}

// A valid start replaces the end and both dates of the previous year, including dates typed by
// hand. A start that cannot be read, such as a half-typed one, changes nothing.
void CStartGuideGrund::CommitStart() {
    FiscalYearDates dates;
    if (!m_startCombo || !DatesFromFiscalStart(m_startCombo->GetText(), dates)) return;
    SetItemText(IDC_SG_PREV_START, dates.previousStart);
    SetItemText(IDC_SG_PREV_END, dates.previousEnd);
    m_endCombo->SetText(dates.end);
}

// With a takeover, changing the rule set means that statements and annual report are made anew, so
// the user is asked first.
void CStartGuideGrund::OnK3Changed() {
    const bool checked = IsOn(*this, IDC_SG_K3);
    if (m_pFlow && m_pFlow->m_takeOver.valid &&
        PMessageBox("Du skapar ett bokslut enligt ett annat regelverk än det bokslut som du baserar på har. Resultat- och "
                    "balansräkning samt årsredovisningen kommer att skapas om enligt det valda regelverket",
                    "&Fortsätt;&Avbryt", MB_ICONQUESTION, 1, 2, 0) != 1) {
        // The click has already switched the box, so declining has to switch it back.
        SetOn(*this, IDC_SG_K3, !checked);
        return;
    }
    // Written to the open group at once, because the template page reads the rule set from there
    // when it checks template files.
    if (CSamtrakData* group = GetSamtrakData()) group->m_nRegelverk = checked ? 3 : 0;
}

bool CStartGuideGrund::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_SG_K3) OnK3Changed();
    // An interim report needs at least one month; half a year is proposed when the field is empty
    // or 0, while a number already entered is kept.
    if (code == BN_CLICKED && id == IDC_SG_INTERIM && std::atoi(GetItemText(IDC_SG_MONTHS).c_str()) < 1)
        SetItemText(IDC_SG_MONTHS, "6");
    // The start is a combo box whose text can be typed: a typed year counts
    // when the box is left, as one picked from its list counts at once.
    if (id == IDC_SG_START && (code == CBN_SELCHANGE || code == CBN_KILLFOCUS || code == EN_KILLFOCUS)) CommitStart();
    if (code == BN_CLICKED || code == EN_CHANGE) UpdateControls();
    return CStartGuideDlg::OnCmdMsg(id, code);
}

// Checks in the order name, unit, fiscal year, months, and stops at the first refusal. The
// controls are collected first, since the checks and the period functions work on the members.
bool CStartGuideGrund::OnNext() {
    Collect();
    m_name.Trim();
    SetItemText(IDC_SG_NAME, m_name);
    // The check gets a copy, so the member and the field keep the trimmed text whatever the check
    // does to its argument.
    CString name(m_name);
    const ClosingNameCheck check = CheckClosingName(name, m_strDataFolder);
    if (check != ClosingNameCheck::kOk) {
        RefusePage(*this, ClosingNameCheckMessage(check), IDC_SG_NAME);
        return false;
    }
    if (m_unit.IsEmpty()) {
        RefusePage(*this, "Valutaenhet måste väljas", IDC_SG_UNIT);
        return false;
    }
    CPDate start, end;
    start.SetText(m_start);
    end.SetText(m_end);
    // An unusual fiscal year is allowed but must be confirmed: any result other than 2, the second
    // button, stays on the page.
    if (!IsUsualFiscalYear(start, end) &&
        PMessageBox("Räkenskapsårets omfattning skiljer sig från normalfallet. Observera att du i fälten Räk år och Fg år "
                    "alltid ska fylla i hela räkenskapsårets omfattning, även vid delårsbokslut",
                    "&Avbryt;&Fortsätt ändå", MB_ICONQUESTION, 1, 1, 0) != 2)
        return false;
    // A month count alone is not enough: the period end must also be computable from the dates
    // entered, or the answers would carry an empty date.
    if (!m_annual && (GetMonths() < 1 || GetPeriodSlut().IsEmpty())) {
        PWarningBox("Du måste ange hur många månader delårsrapporten ska omfatta.", "OK", 1, 1, 0);
        GotoCtrlById(IDC_SG_MONTHS);
        return false;
    }
    return true;
}

// CStartGuideMall ------------------------------------------------------------------------

CStartGuideMall::CStartGuideMall(QWidget* parent) : CStartGuideDlg(kSgMallTemplate, parent) {
    // A proposal for the user's own template; Collect replaces it with the text of the field.
    m_path = GetTemplateFilePath("mall.usr");
}
// A fetched template belongs to this page and goes with it, so whoever gets the path from
// GetMallFile must be done with the file before the page is destroyed.
CStartGuideMall::~CStartGuideMall() {
    if (!m_fetched.IsEmpty()) DeleteFetchedTemplate(m_fetched);
}

bool CStartGuideMall::OnInitDialog() {
    const bool result = CStartGuideDlg::OnInitDialog();
    // m_source holds the control number of the chosen button, so it is compared directly with the
    // three buttons.
    for (int id : {static_cast<int>(IDC_SG_STANDARD), static_cast<int>(IDC_SG_OWN), static_cast<int>(IDC_SG_FETCHED)})
        SetOn(*this, id, id == m_source);
    SetOn(*this, IDC_SG_COST, m_cost);
    SetOn(*this, IDC_SG_FUNCTION, !m_cost);
    SetItemText(IDC_SG_MALLPATH, m_path);
    UpdateControls();
    return result;
}

void CStartGuideMall::OnDestroy() {
    Collect();
    CStartGuideDlg::OnDestroy();
}

void CStartGuideMall::Collect() {
    if (!GetDlgItem(IDC_SG_MALLPATH)) return;
    // If neither the own nor the fetched template is checked, the standard template applies.
    m_source = IsOn(*this, IDC_SG_OWN) ? IDC_SG_OWN : IsOn(*this, IDC_SG_FETCHED) ? IDC_SG_FETCHED : IDC_SG_STANDARD;
    m_cost = !IsOn(*this, IDC_SG_FUNCTION);
    m_path = GetItemText(IDC_SG_MALLPATH);
}

// Each input is usable just while its own source is chosen. Fetching also needs a hook that is set
// and answers yes; a missing hook counts as no.
void CStartGuideMall::UpdateControls() {
    const bool canFetch = SetupDialogs().canFetchTemplate && SetupDialogs().canFetchTemplate();
    EnableCtrl(IDC_SG_FETCHED, canFetch);
    EnableCtrl(IDC_SG_COST, IsOn(*this, IDC_SG_STANDARD));
    EnableCtrl(IDC_SG_FUNCTION, IsOn(*this, IDC_SG_STANDARD));
    EnableCtrl(IDC_SG_MALLPATH, IsOn(*this, IDC_SG_OWN));
    EnableCtrl(IDC_SG_BROWSE, IsOn(*this, IDC_SG_OWN));
    EnableCtrl(IDC_SG_CHOOSE, IsOn(*this, IDC_SG_FETCHED) && canFetch);
}

// Both kinds of template file give 2, whatever the cost and function buttons say. The standard
// template gives 1 for cost type and 0 for function type.
int CStartGuideMall::GetMallSource() const {
    if (m_source != IDC_SG_STANDARD) return 2;
    return m_cost ? 1 : 0;
}

CString CStartGuideMall::GetMallFile() const {
    if (m_source == IDC_SG_OWN) return m_path;
    if (m_source == IDC_SG_FETCHED) return m_fetched;
    return CString();
}

// Gets a template from another closing through the hook. A new file takes the place of the one
// held. If the fetch fails or is cancelled, a file fetched earlier stays in use as long as it
// still reads as a template of the right rule set; otherwise the choice goes back to the standard
// template.
void CStartGuideMall::Fetch() {
    CString file;
    const bool fetched = SetupDialogs().fetchTemplate && SetupDialogs().fetchTemplate(m_strDataFolder, file);
    if (fetched && !file.IsEmpty()) {
        // The old file is deleted only if its path differs: a second fetch may give the same path,
        // and deleting that would remove the file just fetched.
        if (!m_fetched.IsEmpty() && m_fetched != file) DeleteFetchedTemplate(m_fetched);
        m_fetched = file;
        return;
    }
    bool mismatch = false;
    const bool k3 = GetSamtrakData() && GetSamtrakData()->m_nRegelverk == 3;
    if (!m_fetched.IsEmpty() && ReadMallRegelverk(k3, mismatch, m_fetched)) return;
    m_fetched.Empty();
    SetOn(*this, IDC_SG_FETCHED, false);
    SetOn(*this, IDC_SG_STANDARD, true);
    GotoCtrlById(IDC_SG_STANDARD);
}

bool CStartGuideMall::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_SG_BROWSE: {
                CPFileDialog dialog(true, "*.usr", GetItemText(IDC_SG_MALLPATH).c_str(),
                                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                                    "USR-filer (*.usr)|*.usr|Alla filer (*.*)|*.*||", this);
                dialog.SetTitle("Import av mall för Br/Rr och tablåer");
                // A cancelled file dialog leaves the path as it was.
                if (dialog.DoModal() == IDOK) SetItemText(IDC_SG_MALLPATH, dialog.GetPathName());
                return true;
            }
            // The button fetches anew each time, while choosing the radio button below fetches
            // only when no file is held. Fetch may move the choice to the standard template, so
            // the controls are updated after it in both cases.
            case IDC_SG_CHOOSE: Fetch(); UpdateControls(); return true;
            case IDC_SG_FETCHED:
                if (m_fetched.IsEmpty()) Fetch();
                break;
            default: break;
        }
        UpdateControls();
    }
    return CStartGuideDlg::OnCmdMsg(id, code);
}

bool CStartGuideMall::OnNext() {
    Collect();
    // Without an open group the template is checked as for a group that is not K3.
    const bool k3 = GetSamtrakData() && GetSamtrakData()->m_nRegelverk == 3;
    const CString otherRules =
        "Mallfilen som är vald har ett annat regelverk än det som valt för bokslutet. Mallfilen kan därför inte läsas in.";
    // Set by the reader when the file is a template for the other rule set, which separates that
    // message from the one for a file that cannot be used at all.
    bool mismatch = false;
    // An own template that fails keeps its choice, so the user can correct the path.
    if (m_source == IDC_SG_OWN && !ReadMallRegelverk(k3, mismatch, m_path)) {
        PWarningBox(mismatch ? otherRules.c_str() : "Mallfilen som är vald är ingen godkänd mallfil.", "OK", 1, 1, 0);
        GotoCtrlById(IDC_SG_MALLPATH);
        return false;
    }
    // A fetched file has no path the user could correct, so a failure moves the choice to the
    // standard template. The page stays open to show the change, and the next click on Next then
    // uses that template.
    if (m_source == IDC_SG_FETCHED && !ReadMallRegelverk(k3, mismatch, m_fetched)) {
        PWarningBox(mismatch ? otherRules.c_str() : "Direkt hämtningen från Pelgo Samtrak har misslyckats.", "OK", 1, 1, 0);
        SetOn(*this, IDC_SG_FETCHED, false);
        SetOn(*this, IDC_SG_STANDARD, true);
        m_source = IDC_SG_STANDARD;
        UpdateControls();
        return false;
    }
    // Once another source is settled the fetched file has no use and is removed. The path is
    // emptied too, so that the destructor does not delete it again and a later choice of that
    // source fetches anew.
    if (m_source != IDC_SG_FETCHED && !m_fetched.IsEmpty()) {
        DeleteFetchedTemplate(m_fetched);
        m_fetched.Empty();
    }
    return true;
}

// CStartGuideVidare, CStartGuideKopia ------------------------------------------------------

CStartGuideVidare::CStartGuideVidare(QWidget* parent) : CStartGuideDlg(kVidareTemplate, parent) {}

CStartGuideKopia::CStartGuideKopia(QWidget* parent) : CStartGuideDlg(kKopiaTemplate, parent) {}

// The name of the accounts to copy is the starting text at each showing, so a name typed here is
// not kept when the user goes back.
bool CStartGuideKopia::OnInitDialog() {
    const bool result = CStartGuideDlg::OnInitDialog();
    SetItemText(IDC_SG_NAME, m_pFlow ? m_pFlow->m_strName : CString());
    return result;
}

bool CStartGuideKopia::OnNext() {
    m_name = GetItemText(IDC_SG_NAME);
    const ClosingNameCheck check = CheckClosingName(m_name, m_strDataFolder);
    // The check got the member itself, so the field is filled from it again and shows the name
    // that will be used, also when it is refused.
    SetItemText(IDC_SG_NAME, m_name);
    if (check != ClosingNameCheck::kOk) {
        RefusePage(*this, ClosingNameCheckMessage(check), IDC_SG_NAME);
        return false;
    }
    return true;
}

// CStartGuideBolag -----------------------------------------------------------------------

CStartGuideBolag::CStartGuideBolag(const CString& dataFolder, const CString& preselect, QWidget* parent)
    : CBaseDialog2(kBolagTemplate, parent), m_strDataFolder(dataFolder), m_strPreselect(preselect),
      m_list(std::make_unique<CPList>()) {}
CStartGuideBolag::~CStartGuideBolag() = default;

// Lists the parent companies found in the data folder and chooses the starting mode: creating a
// new company when there are none, otherwise picking an existing one.
bool CStartGuideBolag::OnInitDialog() {
    const bool result = CBaseDialog2::OnInitDialog();
    m_list->Attach(this, IDC_SGB_LIST);
    m_list->ResetContent();
    m_orgNrs.clear();
    const CompanyFolderLists lists = FindCompanyFolders(m_strDataFolder);
    for (int i = 0; i < lists.count; ++i) {
        const CString text = TabField(lists.displayTexts, i);
        m_orgNrs.push_back(TabField(lists.folderNames, i));
        // The list box sorts its rows, so a row's position does not tell its place in m_orgNrs.
        // Each row carries that index: if company 0 sorts second, its row still holds 0.
        m_list->AddStringWithInt(text, i);
    }
    const bool empty = lists.count == 0;
    SetOn(*this, IDC_SGB_CREATE, empty);
    SetOn(*this, IDC_SGB_EXISTING, !empty);
    // With no company to pick, creating one is the sole way on.
    EnableCtrl(IDC_SGB_EXISTING, !empty);
    if (!empty) {
        if (m_strPreselect.IsEmpty()) {
            // Without a name to preselect, the company of the last opened closing is looked up by
            // its folder name, ignoring case.
            for (size_t i = 0; i < m_orgNrs.size(); ++i)
                if (!m_strLastOrgNr.IsEmpty() && m_orgNrs[i].CompareNoCase(m_strLastOrgNr) == 0)
                    (void)m_list->SelectItemInt(static_cast<int>(i));
        } else {
            // The text can be read from the selected row only, so the rows are selected in turn
            // until one matches. After a miss the selection is cleared; with no match at all none
            // remains and Next stays disabled.
            for (int i = 0; i < m_list->GetCount(); ++i) {
                m_list->SetCurSel(i);
                if (m_list->GetSelText().CompareNoCase(m_strPreselect) == 0) break;
                m_list->SetCurSel(-1);
            }
        }
    }
    UpdateControls();
    return result;
}

void CStartGuideBolag::UpdateControls() {
    const bool create = IsOn(*this, IDC_SGB_CREATE);
    EnableCtrl(IDC_SGB_LIST, !create);
    EnableCtrl(IDC_SGB_ORGNR, create);
    EnableCtrl(IDC_SGB_NAME, create);
    // A new company needs its number, as the folder path is made from it; the name may be left
    // empty. An existing one needs a selected row.
    EnableCtrl(IDC_SG_NEXT, create ? !GetItemText(IDC_SGB_ORGNR).IsEmpty() : m_list->GetCurSel() >= 0);
}

// Fills the choice and closes the dialog; a refusal returns before EndDialog, so the dialog stays
// open.
bool CStartGuideBolag::Next() {
    // Starts from an empty choice, so nothing remains from an attempt that was refused.
    m_choice = ParentCompanyChoice();
    if (IsOn(*this, IDC_SGB_EXISTING)) {
        int index = -1;
        // The index comes from the row's stored number and is checked against the vector before it
        // is used there.
        if (m_list->GetSelItemInt(index) < 0 || index < 0 || index >= static_cast<int>(m_orgNrs.size())) {
            RefusePage(*this, "Du måste välja ett företag ur listan eller skapa ett nytt.", IDC_SGB_LIST);
            return false;
        }
        // For an existing company just the number is filled; createNew stays false and the name
        // empty.
        m_choice.orgNr = m_orgNrs[static_cast<size_t>(index)];
    } else {
        m_choice.createNew = true;
        m_choice.orgNr = GetItemText(IDC_SGB_ORGNR);
        m_choice.name = GetItemText(IDC_SGB_NAME);
        CPOrgNo number;
        number.SetText(m_choice.orgNr.c_str(), 0);
        // A number that is not a Swedish one is accepted after a warning; any answer but the first
        // button stays in the dialog.
        if (!number.IsSet() &&
            PWarningBox("Varning: Ej svenskt organisationsnummer.", "&Fortsätt ändå;&Avbryt", 2, 2, 0) != 1)
            return false;
    }
    m_choice.companyFolder = GetCompanyFolderPath(m_strDataFolder, m_choice.orgNr);
    EndDialog(IDOK);
    return true;
}

bool CStartGuideBolag::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_SG_NEXT) {
        (void)Next();
        // Next is dealt with completely here and does not reach the base class, whether the choice
        // was accepted or not.
        return true;
    }
    if (code == BN_CLICKED || code == EN_CHANGE || code == LBN_SELCHANGE) UpdateControls();
    return CBaseDialog2::OnCmdMsg(id, code);
}

// CStartGuide ----------------------------------------------------------------------------

CStartGuide::CStartGuide() {
    // The structure page asks for the dates when it needs them, so it sees those last stored by
    // the basic-data page. The callback holds this object's address, so the guide must stay where
    // it was built.
    m_struktur.fiscalYear = [this](CString& start, CString& end) {
        start = m_grund.GetRakarStart();
        end = m_grund.GetRakarSlut();
    };
}
CStartGuide::~CStartGuide() = default;

// Registers the pages, runs the flow and copies the answers out. Unless the run finishes with OK,
// answers and structure are left untouched.
int CStartGuide::AddPages(CStartGuideFlow& flow, StartGuideAnswers& answers, CBolagHanterare& structure) {
    // Adding the pages twice would show each of them twice in a run. As they are registered with
    // the first flow alone, later calls must pass that same flow.
    if (!m_bAdded) {
        for (CStartGuidePage* page : std::initializer_list<CStartGuidePage*>{&m_source, &m_grund, &m_struktur, &m_mall,
                                                                             &m_vidare})
            flow.AddPage(kStartGuideNew, page);
        // The source page is the first page of all three kinds. When it changes the kind, the flow
        // goes on at index 1 of the new list, which is the page that belongs after it.
        flow.AddPage(kStartGuideCopy, &m_source);
        flow.AddPage(kStartGuideCopy, &m_kopia);
        for (CStartGuidePage* page : std::initializer_list<CStartGuidePage*>{&m_source, &m_grund, &m_struktur, &m_vidare})
            flow.AddPage(kStartGuideEarlier, page);
        m_bAdded = true;
    }
    const int result = flow.Run();
    if (result != IDOK) return result;
    // A copy has just a new name; dates, unit, template and structure do not come from the guide.
    if (flow.m_nKind == kStartGuideCopy) {
        answers.name = m_kopia.GetName();
        return result;
    }
    answers.name = m_grund.GetName();
    answers.rakarStart = m_grund.GetRakarStart();
    answers.rakarSlut = m_grund.GetRakarSlut();
    answers.fgRakarStart = m_grund.GetFgRakarStart();
    answers.fgRakarSlut = m_grund.GetFgRakarSlut();
    answers.periodSlut = m_grund.GetPeriodSlut();
    answers.fgPeriodSlut = m_grund.GetFgPeriodSlut();
    answers.annual = m_grund.IsAnnual();
    answers.unit = m_grund.GetUnit();
    answers.k3 = m_grund.IsK3();
    // A start based on earlier accounts does not show the template page, so these values are then
    // whatever the page already held. A fetched file is still owned by the page.
    answers.mallSource = m_mall.GetMallSource();
    answers.mallFile = m_mall.GetMallFile();
    answers.mallFetched = m_mall.IsFetched();
    // Emptied first, so that companies from an earlier run do not remain beside the new ones.
    structure.RemoveAll();
    structure.Copy(m_struktur.GetList());
    structure.SetNamn(m_struktur.GetList().GetNamn());
    structure.SetNamn2(m_struktur.GetList().GetNamn2());
    return result;
}

namespace {

// Passes the command's requests on to the main frame, which must outlive it. It also keeps the
// guide, and with it the user's answers, from one run to the next.
class CFrameNewGroupHost : public CNewGroupHost {
public:
    explicit CFrameNewGroupHost(CMainFrame& frame) : m_frame(frame) {}
    CGroupFrameOps& Ops() override { return m_frame.GroupOps(); }
    int RunParentCompanyDialog(const CString& dataFolder, const CString&, ParentCompanyChoice& choice) override {
        CStartGuideBolag dialog(dataFolder, m_frame.App().m_strStartGuideCompany, &m_frame);
        CString company, closing;
        // The dialog turns to the company of the last opened closing only when no company chosen
        // here has been remembered.
        m_frame.GetLastOpenedClosing(company, closing);
        dialog.m_strLastOrgNr = company;
        const int result = dialog.DoModal();
        if (result == IDOK) {
            choice = dialog.GetChoice();
            // Remembered after OK alone, so a cancelled dialog does not change the next proposal.
            m_frame.App().m_strStartGuideCompany = choice.orgNr;
        }
        return result;
    }
    int RunStartGuide(CStartGuideFlow& flow, const StartGuideDefaults& defaults, StartGuideAnswers& answers,
                      CBolagHanterare& structure) override {
        // Built at the first run and then reused. Defaults passed to a later run have no effect,
        // since the pages then show the answers they hold.
        if (!m_guide) {
            m_guide = std::make_unique<CStartGuide>();
            m_guide->m_grund.m_defaults = defaults;
            m_guide->m_source.m_pOps = &m_frame.GroupOps();
        }
        return m_guide->AddPages(flow, answers, structure);
    }
    void ShowDocumentTree(bool show) override {
        if (QDockWidget* bar = m_frame.DocumentTreeBar()) bar->setVisible(show);
    }
    void OpenCompanyTable() override { m_frame.OpenCompanyTableWindow(0); }
    void OpenGroupTable() override { m_frame.OpenGroupTableWindow(); }
    void RefreshTitle() override { m_frame.OnUpdateFrameTitle(); }
    void RebuildDocumentList() override {
        // The hook may be unset, in which case nothing is refreshed.
        if (ShellServices().refreshDocumentTree) ShellServices().refreshDocumentTree();
    }
    void SelectDefaultDocument() override { m_frame.SelectMyPageInTree(); }
    void RememberLastOpened(const CString& company, const CString& closing) override {
        m_frame.SetLastOpenedClosing(company, closing);
    }
    void CopyVouchers() override { RunCopyVouchers(); }

private:
    CMainFrame& m_frame;
    // Destroying the guide deletes a template file the user fetched, so the host must live until
    // the command has read it.
    std::unique_ptr<CStartGuide> m_guide;
};

}  // namespace

// Gives null when there is no main frame, so the caller has to check before running the command.
std::unique_ptr<CNewGroupHost> MakeFrameNewGroupHost() {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame) return nullptr;
    return std::make_unique<CFrameNewGroupHost>(*frame);
}
