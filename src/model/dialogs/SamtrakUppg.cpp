/*
 * Edits a copy of the group's basic data and writes it back only when every check passes. Opening
 * loads m_fields into the controls; each commit may derive the other dates of a year from its
 * start and collects in m_changedKeywords the keywords made stale. OK reads the controls into a
 * second copy, validates it, hands over the keywords and replaces m_fields. Two flags follow the
 * editing: m_fieldChanged covers the time since the last commit, m_changesMade the whole life of
 * the dialog and decides whether cancelling asks first.
 */
#include "model/dialogs/SamtrakUppg.h"

#include "model/data/BaseBokfData.h"
#include "model/dialogs/GroupDetailsRules.h"
#include "model/services/GroupDialogs.h"
#include "model/services/ShellServices.h"

namespace {

// The template has no table of places of its own to follow: the controls
// stand as the group box of the group and the one of the parent company
// side by side, the type of closing with its month counts below them and
// the two buttons that open further dialogs on the right.
// clang-format off
const DlgItem kSamtrakUppgItems[] = {
    {IDC_STATIC, DlgItemKind::GroupBox, "Uppgifter om aktuellt bokslut", 7, 7, 370, 203, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Bokslutets namn:", 15, 22, 64, 8, 0},
    {IDC_UPPG_NAMN, DlgItemKind::Edit, "", 82, 20, 287, 14, DIS_TABSTOP},

    {IDC_UPPG_SAMTRAKEN, DlgItemKind::GroupBox, "Samtraken", 15, 40, 174, 90, 0},
    {IDC_STATIC, DlgItemKind::Static, "R&äk. år:", 22, 56, 40, 8, 0},
    {IDC_UPPG_RAKSTART, DlgItemKind::Edit, "", 66, 54, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "-", 119, 56, 10, 8, DIS_CENTER},
    {IDC_UPPG_RAKSLUT, DlgItemKind::Edit, "", 130, 54, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Fg. år:", 22, 74, 40, 8, 0},
    {IDC_UPPG_FGSTART, DlgItemKind::Edit, "", 66, 72, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "-", 119, 74, 10, 8, DIS_CENTER},
    {IDC_UPPG_FGSLUT, DlgItemKind::Edit, "", 130, 72, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Tillägg till kolumn- rubrik i RR:", 22, 92, 44, 26, 0},
    {IDC_STATIC, DlgItemKind::Static, "Räk. år:", 70, 92, 58, 8, 0},
    {IDC_UPPG_PERIODNOT, DlgItemKind::Edit, "", 130, 90, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Fg. år/period:", 70, 110, 58, 8, 0},
    {IDC_UPPG_FGPERIODNOT, DlgItemKind::Edit, "", 130, 108, 52, 14, DIS_TABSTOP},

    {IDC_STATIC, DlgItemKind::GroupBox, "Moderföretaget", 195, 40, 174, 90, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Räk. år:", 202, 56, 40, 8, 0},
    {IDC_UPPG_MODER_RAKSTART, DlgItemKind::Edit, "", 246, 54, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "-", 299, 56, 10, 8, DIS_CENTER},
    {IDC_UPPG_MODER_RAKSLUT, DlgItemKind::Edit, "", 310, 54, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "F&g. år:", 202, 74, 40, 8, 0},
    {IDC_UPPG_MODER_FGSTART, DlgItemKind::Edit, "", 246, 72, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "-", 299, 74, 10, 8, DIS_CENTER},
    {IDC_UPPG_MODER_FGSLUT, DlgItemKind::Edit, "", 310, 72, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Tillägg till kolumn- rubrik i RR:", 202, 92, 44, 26, 0},
    {IDC_STATIC, DlgItemKind::Static, "Räk. år:", 250, 92, 58, 8, 0},
    {IDC_UPPG_MODER_PERIODNOT, DlgItemKind::Edit, "", 310, 90, 52, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Fg. år/period:", 250, 110, 58, 8, 0},
    {IDC_UPPG_MODER_FGPERIODNOT, DlgItemKind::Edit, "", 310, 108, 52, 14, DIS_TABSTOP},

    {IDC_STATIC, DlgItemKind::Static, "Typ:", 15, 140, 20, 8, 0},
    {IDC_UPPG_ARSBOKSLUT, DlgItemKind::RadioButton, "År&sbokslut", 38, 139, 76, 10, DIS_GROUP | DIS_TABSTOP},
    {IDC_UPPG_DELARSRAPPORT, DlgItemKind::RadioButton, "Delårsra&pport för:", 38, 155, 80, 10, 0},
    {IDC_UPPG_MANADER, DlgItemKind::Edit, "", 122, 153, 30, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "månader", 164, 155, 36, 8, 0},
    {IDC_STATIC, DlgItemKind::Static, "Fg. år/period o&mfattar:", 38, 173, 82, 8, 0},
    {IDC_UPPG_FGMANADER, DlgItemKind::Edit, "", 122, 171, 30, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "månader", 164, 173, 36, 8, 0},
    {IDC_UPPG_AUTONUMMER, DlgItemKind::CheckBox, "&Automatisk numrering av samtrakverifikationer", 15, 192, 200, 10,
     DIS_TABSTOP},
    {IDC_UPPG_STRUKTUR, DlgItemKind::PushButton, "&Samtrakstruktur ...", 289, 138, 80, 14, DIS_TABSTOP},
    {IDC_UPPG_VALUTOR, DlgItemKind::PushButton, "&Valutor ...", 289, 156, 80, 14, DIS_TABSTOP},

    {IDC_DLG_OK, DlgItemKind::DefPushButton, "&OK", 219, 220, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 273, 220, 50, 14, DIS_TABSTOP},
    {IDC_DLG_HELP, DlgItemKind::PushButton, "&Hjälp", 327, 220, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kSamtrakUppgTemplate{118, "Grunduppgifter", 384, 240, 0, kSamtrakUppgItems,
                                       static_cast<int>(std::size(kSamtrakUppgItems))};

// The longest column-heading addition, in characters, that the four note fields accept.
constexpr int kNoteLimit = 10;
// Serves both as the radio buttons' control ids and as their values, so m_typ is set and read with
// control ids.
const int kTypIds[] = {IDC_UPPG_ARSBOKSLUT, IDC_UPPG_DELARSRAPPORT};
const int kTypIdList[] = {IDC_UPPG_ARSBOKSLUT, IDC_UPPG_DELARSRAPPORT, -1};

}  // namespace

CSamtrakUppg::CSamtrakUppg(const SamtrakUppgFields& fields, CBaseBokfData* closing, QWidget* parent)
    : CModelDialog(kSamtrakUppgTemplate, parent), m_fields(fields), m_closing(closing) {}

CSamtrakUppg::~CSamtrakUppg() = default;

// Period type 2 is the interim report; OnOKDefault writes the same 2 back, and 1 for annual
// accounts.
bool CSamtrakUppg::IsInterim() const { return m_fields.periodTyp == 2; }

// The control must be attached before its length limit and text are set. A limit of 0 means that
// none is set, as for the name of the closing.
void CSamtrakUppg::AttachText(CPEdit& edit, int id, const CString& value, int limit) {
    edit.Attach(this, id, PEF_EDITABLE | PEF_TEXT);
    if (limit > 0) edit.setMaxLength(limit);
    edit.SetText(value);
}

void CSamtrakUppg::AttachDate(CPEdit& edit, int id, const CString& value) {
    edit.Attach(this, id, PEF_EDITABLE | PEF_DATE);
    edit.SetText(value);
}

// The mode is fixed when the field is attached: for annual accounts the counts are shown but
// cannot be edited.
void CSamtrakUppg::AttachMonths(CPEdit& edit, int id, const CString& value, bool editable) {
    edit.Attach(this, id, PEF_INT | (editable ? PEF_EDITABLE : PEF_READONLY));
    edit.CreateSpinStrip();
    edit.SetText(value);
}

bool CSamtrakUppg::OnInitDialog() {
    CModelDialog::OnInitDialog();
    AttachText(m_namn, IDC_UPPG_NAMN, m_fields.namn, 0);
    AttachDate(m_rakStart, IDC_UPPG_RAKSTART, m_fields.rakStart);
    AttachDate(m_rakSlut, IDC_UPPG_RAKSLUT, m_fields.rakSlut);
    AttachDate(m_fgStart, IDC_UPPG_FGSTART, m_fields.fgStart);
    AttachDate(m_fgSlut, IDC_UPPG_FGSLUT, m_fields.fgSlut);
    AttachText(m_periodNot, IDC_UPPG_PERIODNOT, m_fields.periodNot, kNoteLimit);
    AttachText(m_fgPeriodNot, IDC_UPPG_FGPERIODNOT, m_fields.fgPeriodNot, kNoteLimit);

    // The type cannot change here: the month counts are editable exactly
    // for an interim report.
    AttachMonths(m_manader, IDC_UPPG_MANADER, m_fields.manader, IsInterim());
    AttachMonths(m_fgManader, IDC_UPPG_FGMANADER, m_fields.fgManader, IsInterim());

    m_typ.Attach(this, kTypIds, kTypIds);
    // The type is taken from m_fields, not from the user, and a type other than 2 selects annual
    // accounts. The buttons are disabled afterwards, so they only display it.
    m_typ.SetValue(IsInterim() ? IDC_UPPG_DELARSRAPPORT : IDC_UPPG_ARSBOKSLUT);
    EnableCtrls(kTypIdList, false);

    AttachDate(m_moderRakStart, IDC_UPPG_MODER_RAKSTART, m_fields.moderRakStart);
    AttachDate(m_moderRakSlut, IDC_UPPG_MODER_RAKSLUT, m_fields.moderRakSlut);
    AttachDate(m_moderFgStart, IDC_UPPG_MODER_FGSTART, m_fields.moderFgStart);
    AttachDate(m_moderFgSlut, IDC_UPPG_MODER_FGSLUT, m_fields.moderFgSlut);
    AttachText(m_moderPeriodNot, IDC_UPPG_MODER_PERIODNOT, m_fields.moderPeriodNot, kNoteLimit);
    AttachText(m_moderFgPeriodNot, IDC_UPPG_MODER_FGPERIODNOT, m_fields.moderFgPeriodNot, kNoteLimit);
    m_autoNumrering.Attach(this, IDC_UPPG_AUTONUMMER);
    m_autoNumrering.SetCheck(m_fields.autoNumrering ? 1 : 0);

    // The empty notification matches no date field and so fills in nothing; its effect is to clear
    // m_fieldChanged, so that filling the controls does not count as an edit at the first real
    // commit.
    OnCtrlCommitted(PCtrlNotify{});
    return true;
}

// Names the two type buttons, the controls OnInitDialog disables for as long as the dialog is
// open.
bool CSamtrakUppg::UseOwnDisabledLook(int id) { return id == IDC_UPPG_ARSBOKSLUT || id == IDC_UPPG_DELARSRAPPORT; }

int CSamtrakUppg::OnCtrlQueryChange(const PCtrlNotify& n) {
    // The type buttons are refused before the lock is consulted, so touching them never brings up
    // the unlock question.
    if (n.id == IDC_UPPG_ARSBOKSLUT || n.id == IDC_UPPG_DELARSRAPPORT) return 0;
    // The closing's lock, not the annual report's: a locked closing asks
    // whether to unlock.
    if (m_closing && m_closing->QueryUnlock(false) == 0) return 0;
    return 1;
}

int CSamtrakUppg::OnCtrlChanged(const PCtrlNotify& n) {
    CModelDialog::OnCtrlChanged(n);
    // A notification without a control id marks the dialog as changed but not a field, so the next
    // commit derives nothing from it.
    if (n.id != 0) m_fieldChanged = true;
    m_changesMade = true;
    return 1;
}

int CSamtrakUppg::OnCtrlCommitted(const PCtrlNotify& n) {
    // The action must be worked out before the flag is cleared below. Leaving a date field without
    // having changed it therefore adds no keywords and does not overwrite an end date the user has
    // adjusted by hand.
    const UppgCommitAction action = GetUppgCommitAction(n.id, m_fieldChanged);
    if (action.addKeywords) AddPeriodKeywords(m_changedKeywords);
    if (action.fillFromStart == IDC_UPPG_RAKSTART || action.fillFromStart == IDC_UPPG_MODER_RAKSTART) {
        // One piece of code serves both groups of dates, with the references choosing the four
        // edits. A group start of 2024-01-01 sets the end to 2024-12-31 and the previous year to
        // 2023-01-01 and 2023-12-31.
        const bool parent = action.fillFromStart == IDC_UPPG_MODER_RAKSTART;
        CPEdit& start = parent ? m_moderRakStart : m_rakStart;
        CPEdit& end = parent ? m_moderRakSlut : m_rakSlut;
        CPEdit& previousStart = parent ? m_moderFgStart : m_fgStart;
        CPEdit& previousEnd = parent ? m_moderFgSlut : m_fgSlut;
        CString endText;
        CString previousStartText;
        CString previousEndText;
        // An unreadable start leaves the other three fields as they are; the complaint waits until
        // OK, where ValidatePeriods refuses it.
        if (FillYearFromStart(start.GetText(), endText, previousStartText, previousEndText)) {
            end.SetText(endText);
            previousStart.SetText(previousStartText);
            previousEnd.SetText(previousEndText);
        }
    }
    // Cleared after the dates are filled in, so that changes reported by those SetText calls are
    // not still pending when the next field is committed.
    m_fieldChanged = false;
    if (n.id != 0) CModelDialog::OnCtrlCommitted(n);
    return 0;
}

// Shows the warning first and then moves the focus to the field at fault. The dialog is left open.
void CSamtrakUppg::Refuse(const CString& message, int focusId) {
    ReportModelWarning(message);
    GotoCtrlById(focusId);
}

void CSamtrakUppg::OnOKDefault() {
    // Starting from m_fields carries over values that have no control here, and working on a copy
    // means that a refusal leaves m_fields untouched.
    SamtrakUppgFields taken = m_fields;
    taken.namn = m_namn.GetText();
    taken.rakStart = m_rakStart.GetText();
    taken.rakSlut = m_rakSlut.GetText();
    taken.fgStart = m_fgStart.GetText();
    taken.fgSlut = m_fgSlut.GetText();
    taken.periodNot = m_periodNot.GetText();
    taken.fgPeriodNot = m_fgPeriodNot.GetText();
    taken.moderRakStart = m_moderRakStart.GetText();
    taken.moderRakSlut = m_moderRakSlut.GetText();
    taken.moderFgStart = m_moderFgStart.GetText();
    taken.moderFgSlut = m_moderFgSlut.GetText();
    taken.moderPeriodNot = m_moderPeriodNot.GetText();
    taken.moderFgPeriodNot = m_moderFgPeriodNot.GetText();
    taken.manader = m_manader.GetText();
    taken.fgManader = m_fgManader.GetText();
    // Normalises the type to 1 or 2: a stored 0, for example, was shown as annual accounts and
    // comes back as 1.
    taken.periodTyp = m_typ.GetCheckedId() == IDC_UPPG_DELARSRAPPORT ? 2 : 1;
    taken.autoNumrering = m_autoNumrering.GetCheck() != 0;

    // The group's dates are checked first, then the parent company's, then the months, each only
    // if the one before passed, so the user gets one warning at a time. The month counts of annual
    // accounts are read but not checked.
    UppgCheck check = ValidatePeriods(taken.rakStart, taken.rakSlut, taken.fgStart, taken.fgSlut, false);
    if (check.ok)
        check = ValidatePeriods(taken.moderRakStart, taken.moderRakSlut, taken.moderFgStart, taken.moderFgSlut, true);
    if (check.ok && taken.periodTyp == 2) check = ValidateInterimMonths(taken.manader, taken.fgManader);
    if (!check.ok) {
        Refuse(check.message, check.focusId);
        return;
    }

    // Reached only after every check has passed, so a refused OK keeps the collected keywords for
    // the next attempt. The hook may be unset, in which case the keywords are dropped.
    if (const auto& apply = GroupDialogServices().applyChangedKeywords) apply(m_changedKeywords);
    m_changedKeywords.clear();
    // Must come before EndDialog, so that m_fields already holds the accepted values when the
    // dialog ends with IDOK.
    m_fields = taken;
    EndDialog(IDOK);
}

void CSamtrakUppg::OnCancel() {
    // Without any reported change there is nothing to ask about, and the base class cancels
    // directly.
    if (!m_changesMade) {
        CModelDialog::OnCancel();
        return;
    }
    switch (MessageQuestion("Ska gjorda ändringar sparas?", MB_YESNOCANCEL)) {
        // Yes takes the ordinary OK path with all its checks, so the dialog stays open if a field
        // is refused. No discards the edits and the collected keywords; any other answer returns
        // to the dialog.
        case IDYES: OnOKDefault(); break;
        case IDNO: EndDialog(IDCANCEL); break;
        default: break;
    }
}

bool CSamtrakUppg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_UPPG_STRUKTUR) {
        // The hook may be unset; the click then does nothing but still counts as handled, so it
        // does not travel on to the base class. The currency button below follows the same rule.
        if (const auto& run = GroupDialogServices().runGroupStructure) run();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_UPPG_VALUTOR) {
        if (const auto& edit = GroupDialogServices().editCurrencyTable) edit();
        return true;
    }
    return CModelDialog::OnCmdMsg(id, code);
}
