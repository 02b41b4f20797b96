/*
 * Runs the page that edits the group's company structure and the dialog for a single company. The
 * page works on its own copy of the company list and passes single companies to
 * CStartGuideStrukturChange, taking them back when that dialog ends with IDOK. In the dialog,
 * ShowFields and ReadFields move values between controls and StrukturChangeFields, while the
 * structure rules check and store them. m_bWizard makes the page a step of the guide or a command
 * of its own, and must be set before the page opens because OnInitDialog reads it.
 * InstallStructureDialog registers the command form.
 */
#include "setup/startguide/StrukturDlg.h"

#include <algorithm>
#include <iterator>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "foundation/env/Message.h"
#include "printroad/job/PrintHandler.h"
#include "model/services/ReportCtrl.h"
#include "model/currency/ValutaData.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/UpdateBolagDlg.h"
#include "shell/dialogs/DeleteBolagDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/PrintEntry.h"
#include "shell/print/ShellPrintables.h"
#include "foundation/files/Path.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// A control that is missing or is no button reads as unticked, and Check below ignores it, so
// callers need no test of their own.
bool Checked(const CPDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    return button && button->isChecked();
}

void Check(CPDialog& dialog, int id, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id))) button->setChecked(checked);
}

// clang-format off
const DlgItem kStrukturItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Samtrakens namn:", 7, 9, 70, 8, 0},
    {IDC_STRUKTUR_GROUPNAME, DlgItemKind::Edit, "", 80, 7, 236, 12, DIS_TABSTOP},
    {IDC_STRUKTUR_HEADER, DlgItemKind::Static, "Typ\tFöretag\tValuta\tOrg.nr\tKundnr", 7, 26, 256, 9, DIS_NOPREFIX},
    {IDC_STRUKTUR_LIST, DlgItemKind::ListBox, "", 7, 36, 256, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STRUKTUR_DOWN, DlgItemKind::PushButton, "N&er", 268, 36, 48, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_UP, DlgItemKind::PushButton, "&Upp", 268, 53, 48, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_NEW, DlgItemKind::PushButton, "N&y ...", 268, 76, 48, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_CHANGE, DlgItemKind::PushButton, "&Ändra ...", 268, 93, 48, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_DELETE, DlgItemKind::PushButton, "Ta &bort ...", 268, 110, 48, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_PRINT, DlgItemKind::PushButton, "Skriv u&t ...", 268, 142, 48, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_UPDATE, DlgItemKind::PushButton, "&Uppdatera från #Klient ...", 7, 160, 120, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Anteckningar:", 7, 180, 100, 8, 0},
    {IDC_STRUKTUR_NOTES, DlgItemKind::Edit, "", 7, 190, 309, 40, DIS_TABSTOP | DIS_MULTILINE | DIS_VSCROLL},
    {IDC_STRUKTUR_BACK, DlgItemKind::PushButton, "<< &Föregående", 89, 238, 58, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_NEXT, DlgItemKind::DefPushButton, "&Nästa >>", 152, 238, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 211, 238, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 266, 238, 50, 14, DIS_TABSTOP},
    {IDC_STRUKTUR_OK, DlgItemKind::DefPushButton, "&OK", 156, 238, 50, 14, DIS_TABSTOP | DIS_HIDDEN},
    {IDC_STRUKTUR_CANCEL, DlgItemKind::PushButton, "Avbryt", 211, 238, 50, 14, DIS_TABSTOP | DIS_HIDDEN},
    {IDC_STRUKTUR_HELP2, DlgItemKind::PushButton, "&Hjälp", 266, 238, 50, 14, DIS_TABSTOP | DIS_HIDDEN},
};
// clang-format on
const DlgTemplate kStrukturTemplate{IDD_STRUKTUR, "Nytt samtrakbokslut - Steg 2: Samtrakstruktur;Samtrakstruktur", 323,
                                    259, 0, kStrukturItems, static_cast<int>(std::size(kStrukturItems))};

// The five columns match the five tab-separated parts of the header text and of StrukturRowText; a
// change to one has to be made in all three.
const ListColumnDesc kStrukturColumns[] = {
    {kColumnAlignLeft, 10, true, false}, {kColumnAlignLeft, 40, true, false}, {kColumnAlignLeft, 12, true, false},
    {kColumnAlignLeft, 20, true, false}, {kColumnAlignLeft, 18, true, false},
};

// clang-format off
const DlgItem kChangeItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Företagsnamn: *", 7, 9, 80, 8, 0},
    {IDC_SCH_NAME, DlgItemKind::Edit, "", 90, 7, 200, 12, DIS_TABSTOP},
    {IDC_SCH_REPORT_NAME_LABEL, DlgItemKind::Static, "Företagsnamn för r&apporter:", 7, 23, 80, 16, 0},
    {IDC_SCH_REPORT_NAME, DlgItemKind::Edit, "", 90, 23, 200, 20, DIS_TABSTOP | DIS_MULTILINE},
    {IDC_STATIC, DlgItemKind::Static, "&Kortnamn:", 7, 49, 80, 8, 0},
    {IDC_SCH_SHORT_NAME, DlgItemKind::Edit, "", 90, 47, 100, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Org.&nr:", 7, 65, 80, 8, 0},
    {IDC_SCH_ORGNR, DlgItemKind::Edit, "", 90, 63, 100, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Bolagsform: *", 7, 81, 80, 8, 0},
    {IDC_SCH_FORM, DlgItemKind::ComboBox, "", 90, 79, 130, 80, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "K&undnr:", 7, 97, 80, 8, 0},
    {IDC_SCH_KUNDNR, DlgItemKind::Edit, "", 90, 95, 100, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Valuta:", 7, 113, 80, 8, 0},
    {IDC_SCH_CURRENCY, DlgItemKind::ComboBox, "", 90, 111, 60, 100, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::GroupBox, "T&yp av samtrakföretag:", 7, 128, 283, 38, 0},
    {IDC_SCH_ROLE_PARENT, DlgItemKind::RadioButton, "Moderföretag (samtrakmoder)", 14, 138, 130, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_SCH_ROLE_SUBGROUP, DlgItemKind::RadioButton, "Undersamtrak", 150, 138, 100, 10, 0},
    {IDC_SCH_ROLE_SUBSIDIARY, DlgItemKind::RadioButton, "Dotterföretag", 14, 151, 130, 10, 0},
    {IDC_SCH_ROLE_ASSOCIATED, DlgItemKind::RadioButton, "Intresseföretag", 150, 151, 100, 10, 0},
    {IDC_SCH_PARENT_LABEL, DlgItemKind::Static, "&Moderföretag:", 7, 174, 80, 8, 0},
    {IDC_SCH_PARENT, DlgItemKind::ComboBox, "", 90, 172, 200, 100, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "F&örvärvs-\ndatum:", 7, 188, 50, 16, 0},
    {IDC_SCH_ACQUIRED, DlgItemKind::Edit, "", 60, 190, 60, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "För&säljnings-\ndatum:", 150, 188, 60, 16, 0},
    {IDC_SCH_SOLD, DlgItemKind::Edit, "", 215, 190, 60, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Moderföretagets andel av", 7, 210, 120, 8, 0},
    {IDC_SCH_CAPITAL_LABEL, DlgItemKind::Static, "- ka&pital (%):", 14, 223, 60, 8, 0},
    {IDC_SCH_CAPITAL_MARK, DlgItemKind::Static, "*", 74, 223, 6, 8, 0},
    {IDC_SCH_CAPITAL, DlgItemKind::Edit, "", 90, 221, 60, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "- &röster (%):", 160, 223, 60, 8, 0},
    {IDC_SCH_VOTES, DlgItemKind::Edit, "", 222, 221, 60, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Komm&entar:", 7, 241, 80, 8, 0},
    {IDC_SCH_COMMENT, DlgItemKind::Edit, "", 90, 239, 200, 24, DIS_TABSTOP | DIS_MULTILINE},
    {IDC_SCH_SHOW_COMPANY_TABLE, DlgItemKind::CheckBox, "Visa i företagstablå", 7, 269, 100, 10, DIS_TABSTOP},
    {IDC_SCH_SHOW_GROUP_TABLE, DlgItemKind::CheckBox, "Visa i samtraktablå", 150, 269, 100, 10, DIS_TABSTOP},
    {IDC_SCH_INFO, DlgItemKind::Static, "", 7, 283, 283, 34, 0},
    {IDC_STATIC, DlgItemKind::Static, "Fält markerade med asterisk * är obligatoriska", 7, 322, 283, 8, 0},
    {IDC_SCH_OK, DlgItemKind::DefPushButton, "&OK", 130, 336, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 185, 336, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 240, 336, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kChangeTemplate{IDD_STRUKTUR_CHANGE,
                                  "Samtrakstruktur - Skapa företag;Samtrakstruktur - Ändra företag", 297, 357, 0,
                                  kChangeItems, static_cast<int>(std::size(kChangeItems))};

constexpr const char* kSubGroupInfo =
    "För att skapa undersamtrak:\n1. Arkiv-Nytt samtrakbokslut\n2. Skapa ett nytt moderföretag eller välj befintligt "
    "moderföretag\n3. Lägg till dotterföretag i samtrakstrukturen";

// A template caption holds two titles parted by a semicolon: part 0 of "A;B" is "A", any other
// part is "B". A caption without a semicolon comes back whole.
CString CaptionPart(const char* caption, int part) {
    const CString text(caption);
    const int split = text.Find(';');
    if (split < 0) return text;
    return part == 0 ? text.Left(split) : text.Mid(split + 1);
}

// Creates a library control over a template item. Auto-delete is switched on, so the callers keep
// plain pointers, or none, and must not delete the control.
template <class Ctrl>
Ctrl* AttachCtrl(CPDialog* dialog, int id) {
    auto* ctrl = new Ctrl(dialog);
    ctrl->SetAutoDelete(true);
    ctrl->Attach(dialog, id, PEF_DEFAULT);
    return ctrl;
}

}  // namespace

// CStartGuideDlg ---------------------------------------------------------------------

CStartGuideDlg::CStartGuideDlg(const DlgTemplate& dlgTemplate, QWidget* parent) : CBaseDialog2(dlgTemplate, parent) {}
CStartGuideDlg::~CStartGuideDlg() = default;

// A runner, when set, takes the place of the modal loop, and its return value counts as the
// dialog's result.
int CStartGuideDlg::RunPage() { return runner ? runner(*this) : DoModal(); }

bool CStartGuideDlg::OnInitDialog() {
    const bool result = CBaseDialog2::OnInitDialog();
    // Comes after the base's initialisation, since it works on the title the window has by then.
    SubstituteNames();
    return result;
}

void CStartGuideDlg::SubstituteNames() {
    const CString title = FromQString(windowTitle());
    // "#" stands for the product name in titles; a title without it is left alone.
    if (title.Find('#') >= 0) setWindowTitle(ToQString(SubstituteProductNameText(title)));
}

// Handles the two buttons that leave a guide page. Both return true whatever happens, so the base
// class never sees these clicks.
bool CStartGuideDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == 1000) {
        // The page closes only when OnNext agrees; otherwise it stays open with its contents.
        if (OnNext()) EndDialog(IDOK);
        return true;
    }
    if (code == BN_CLICKED && id == kStartGuideBack) {
        // Going back does not ask OnNext, so the page is left unchecked. The same constant serves
        // as control id and as dialog result.
        EndDialog(kStartGuideBack);
        return true;
    }
    return CBaseDialog2::OnCmdMsg(id, code);
}

void CStartGuideDlg::OnCancel() { EndDialog(IDCANCEL); }

// CStartGuideStrukturChange -----------------------------------------------------------

CStartGuideStrukturChange::CStartGuideStrukturChange(CBolagHanterare& list, bool isNew, bool parentPrefill,
                                                     QWidget* parent)
    : CBokslutBaseDialog(kChangeTemplate, parent), m_list(list), m_bNew(isNew), m_bParentPrefill(parentPrefill) {}

CStartGuideStrukturChange::~CStartGuideStrukturChange() = default;

// Subsidiary is the answer when none of the other three buttons is ticked, so a role always comes
// out.
int CStartGuideStrukturChange::Role() const {
    if (Checked(*this, IDC_SCH_ROLE_PARENT)) return CBolag::kModer;
    if (Checked(*this, IDC_SCH_ROLE_SUBGROUP)) return CBolag::kUndersamtrak;
    if (Checked(*this, IDC_SCH_ROLE_ASSOCIATED)) return CBolag::kIntresse;
    return CBolag::kDotter;
}

// Prepares the dialog in a fixed order: controls are attached, the combos get their entries, the
// fields are shown, and the change tracking is cleared last. ShowFields uses the combo pointers
// without a test and selects among their entries, so it cannot run earlier.
bool CStartGuideStrukturChange::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    setWindowTitle(ToQString(CaptionPart(kChangeTemplate.caption, m_bNew ? 0 : 1)));
    m_form = AttachCtrl<CPCombo>(this, IDC_SCH_FORM);
    m_currency = AttachCtrl<CPCombo>(this, IDC_SCH_CURRENCY);
    m_parent = AttachCtrl<CPCombo>(this, IDC_SCH_PARENT);
    // The library's edits: every change the user makes passes the lock
    // check of the dialog base first.
    for (int id : {IDC_SCH_NAME, IDC_SCH_SHORT_NAME, IDC_SCH_ORGNR, IDC_SCH_KUNDNR, IDC_SCH_ACQUIRED, IDC_SCH_SOLD,
                   IDC_SCH_CAPITAL, IDC_SCH_VOTES})
        (void)AttachCtrl<CPEdit>(this, id);
    for (int id : {IDC_SCH_REPORT_NAME, IDC_SCH_COMMENT}) (void)AttachCtrl<CPMultiEdit>(this, id);
    m_form->AddString("Aktiebolag");
    m_form->AddString("Handels-/Kommanditbolag");
    if (CSamtrakData* group = GetSamtrakData()) {
        CValutaData& table = group->GetValutaData();
        // The currency table may still be empty at this point; it is then loaded so that the combo
        // has codes to offer.
        if (table.GetSize() == 0) (void)table.Load(CString());
        for (int i = 0; i < table.GetSize(); ++i) m_currency->AddString(table.GetAt(i)->m_strKod);
    }
    // Key 0 is the entry for no owner; ShowFields selects it when no parent is chosen.
    m_parent->AddStringKey(CString(), 0);
    for (int i = 0; i < m_list.GetSize(); ++i) {
        const CBolag* company = m_list.GetAt(i);
        // A company being changed must not be offered as its own owner. A new one is not in the
        // list yet, so nothing is skipped for it.
        if (company->m_nID == m_Bolag.m_nID && !m_bNew) continue;
        // Parent companies and sub-groups are the only roles that can own another company here.
        if (company->m_nRoll == CBolag::kModer || company->m_nRoll == CBolag::kUndersamtrak)
            m_parent->AddStringKey(company->m_strNamn, company->m_nID);
    }
    StrukturChangeFields fields = m_bNew ? NewStrukturFields(m_list, m_bParentPrefill) : FieldsOfCompany(m_Bolag);
    // Presets come after the fields are built, so they win over the defaults. The preset name
    // fills the report name as well.
    if (!m_strPresetOrgNr.IsEmpty()) fields.orgNr = m_strPresetOrgNr;
    if (!m_strPresetName.IsEmpty()) fields.name = fields.reportName = m_strPresetName;
    ShowFields(fields);
    PlaceCapitalMark();
    // Outside stand-alone use, the customer number of an existing company marked m_bFranKlient
    // cannot be edited.
    if (!ShellServices().standalone && m_Bolag.m_bFranKlient && !m_bNew)
        if (auto* edit = GetDlgItem(IDC_SCH_KUNDNR)) edit->setEnabled(false);
    // Id 0 stands for no particular control: the general rules are applied, but not those that
    // follow a click on a role or a table box.
    UpdateControls(0);
    // Filling the fields can raise the same notifications as typing. The tracking is therefore
    // reset at the end, or an untouched dialog would ask about saving when cancelled.
    m_bChanged = false;
    m_editedIds.clear();
    m_changedFields.clear();
    return result;
}

void CStartGuideStrukturChange::PlaceCapitalMark() {
    // The mark of a required field follows its label's text, as the
    // asterisks written into the other labels do, whatever the font's width.
    const auto* label = qobject_cast<QLabel*>(GetDlgItem(IDC_SCH_CAPITAL_LABEL));
    QWidget* mark = GetDlgItem(IDC_SCH_CAPITAL_MARK);
    // Without either control the mark stays where the template put it.
    if (!label || !mark) return;
    const QFontMetrics metrics(label->font());
    // The ampersand marks the shortcut letter and is not drawn, so it must not count in the width.
    const int textWidth = metrics.horizontalAdvance(QString(label->text()).remove(QLatin1Char('&')));
    // The width is capped at the label's own, as longer text is cut there. With the label at x 14,
    // a text width of 60, a label width of 90 and a space of 3, the mark goes to 77.
    const int right = label->x() + std::min(textWidth, label->width());
    mark->move(right + metrics.horizontalAdvance(QLatin1Char(' ')), mark->y());
}

// Turns a finished edit into a field name for the annual report. It runs when one of four fields
// loses focus and again from Commit, which covers a field that still has the focus.
void CStartGuideStrukturChange::CommitField(int id) {
    // The erase tells whether the field was edited since its last commit; merely passing through a
    // field records nothing.
    if (!m_editedIds.erase(id)) return;
    const char* field = nullptr;
    // The name and the report name share one entry, so editing both reports a single change.
    switch (id) {
        case IDC_SCH_NAME:
        case IDC_SCH_REPORT_NAME: field = "Företagsnamn"; break;
        case IDC_SCH_KUNDNR: field = "Kundnr"; break;
        case IDC_SCH_ORGNR: field = "Orgnr"; break;
        default: return;
    }
    // Each name is held once, however many times the field is edited.
    for (const CString& name : m_changedFields)
        if (name.CompareNoCase(field) == 0) return;
    m_changedFields.emplace_back(field);
}

void CStartGuideStrukturChange::ShowFields(const StrukturChangeFields& fields) {
    SetItemText(IDC_SCH_NAME, fields.name);
    SetItemText(IDC_SCH_REPORT_NAME, fields.reportName);
    SetItemText(IDC_SCH_SHORT_NAME, fields.shortName);
    SetItemText(IDC_SCH_ORGNR, fields.orgNr);
    // The combos are set through their wrappers, which must be attached by now.
    m_form->SetText(fields.form);
    SetItemText(IDC_SCH_KUNDNR, fields.kundNr);
    m_currency->SetText(fields.currency);
    Check(*this, IDC_SCH_ROLE_PARENT, fields.role == CBolag::kModer);
    Check(*this, IDC_SCH_ROLE_SUBGROUP, fields.role == CBolag::kUndersamtrak);
    // A company not yet placed is shown as a subsidiary, and an accepted OK then stores it as one,
    // because Role knows no unplaced state.
    Check(*this, IDC_SCH_ROLE_SUBSIDIARY, fields.role == CBolag::kDotter || fields.role == CBolag::kEjPlacerad);
    Check(*this, IDC_SCH_ROLE_ASSOCIATED, fields.role == CBolag::kIntresse);
    m_parent->SelectIntKey(fields.parentChosen ? fields.parentId : 0);
    SetItemText(IDC_SCH_ACQUIRED, fields.acquired);
    SetItemText(IDC_SCH_SOLD, fields.sold);
    SetItemText(IDC_SCH_CAPITAL, fields.capital);
    SetItemText(IDC_SCH_VOTES, fields.votes);
    SetItemText(IDC_SCH_COMMENT, fields.comment);
    Check(*this, IDC_SCH_SHOW_COMPANY_TABLE, fields.showCompanyTable);
    Check(*this, IDC_SCH_SHOW_GROUP_TABLE, fields.showGroupTable);
}

StrukturChangeFields CStartGuideStrukturChange::ReadFields() const {
    StrukturChangeFields fields;
    fields.name = GetItemText(IDC_SCH_NAME);
    fields.reportName = GetItemText(IDC_SCH_REPORT_NAME);
    fields.shortName = GetItemText(IDC_SCH_SHORT_NAME);
    fields.orgNr = GetItemText(IDC_SCH_ORGNR);
    // A combo that was never attached gives empty text, so reading works even before the dialog is
    // initialised.
    fields.form = m_form ? m_form->GetText() : CString();
    fields.kundNr = GetItemText(IDC_SCH_KUNDNR);
    fields.currency = m_currency ? m_currency->GetText() : CString();
    fields.role = Role();
    int key = 0;
    // A negative result means that nothing is selected; otherwise key holds the company id given
    // to AddStringKey.
    fields.parentChosen = m_parent && m_parent->GetSelKey(key) >= 0;
    fields.parentId = key;
    fields.acquired = GetItemText(IDC_SCH_ACQUIRED);
    fields.sold = GetItemText(IDC_SCH_SOLD);
    fields.capital = GetItemText(IDC_SCH_CAPITAL);
    fields.votes = GetItemText(IDC_SCH_VOTES);
    fields.comment = GetItemText(IDC_SCH_COMMENT);
    fields.showCompanyTable = Checked(*this, IDC_SCH_SHOW_COMPANY_TABLE);
    fields.showGroupTable = Checked(*this, IDC_SCH_SHOW_GROUP_TABLE);
    return fields;
}

// Brings the controls in line with the role, the owner and the control that was just changed. The
// steps build on each other: role defaults first, then the coupling of the two table boxes, then
// the parent company's fixed ticks, and last the owner rule, which may undo what came before.
// Moving a step changes which rule wins.
void CStartGuideStrukturChange::UpdateControls(int changedId) {
    const CBolag* listParent = m_list.GetModerBolag();
    // A group has one parent company, so this role is open only while the list has none or when
    // this company is the one.
    EnableCtrl(IDC_SCH_ROLE_PARENT, !listParent || listParent->m_nID == m_Bolag.m_nID);
    const int role = Role();
    const bool parent = role == CBolag::kModer;
    for (int id : {IDC_SCH_PARENT, IDC_SCH_PARENT_LABEL, IDC_SCH_ACQUIRED, IDC_SCH_SOLD}) EnableCtrl(id, !parent);
    for (int id : {IDC_SCH_CAPITAL, IDC_SCH_VOTES}) {
        if (auto* edit = GetDlgItem(id)) edit->setEnabled(!parent);
    }
    // The owner's share has no meaning for a parent company, so a leftover such as "100" is
    // removed when the role changes.
    if (parent && !GetItemText(IDC_SCH_CAPITAL).IsEmpty()) SetItemText(IDC_SCH_CAPITAL, CString());
    ShowCtrl(IDC_SCH_CAPITAL_MARK, !parent);
    if (changedId == IDC_SCH_ROLE_SUBGROUP || changedId == 0)
        SetItemText(IDC_SCH_INFO, role == CBolag::kUndersamtrak ? CString(kSubGroupInfo) : CString());
    else if (changedId >= IDC_SCH_ROLE_PARENT && changedId <= IDC_SCH_ROLE_ASSOCIATED)
        SetItemText(IDC_SCH_INFO, CString());
    // These defaults are set only at the moment the role is picked, so ticks changed afterwards
    // survive later calls for other controls.
    if (changedId == IDC_SCH_ROLE_SUBSIDIARY) {
        Check(*this, IDC_SCH_SHOW_COMPANY_TABLE, true);
        Check(*this, IDC_SCH_SHOW_GROUP_TABLE, true);
    } else if (changedId == IDC_SCH_ROLE_ASSOCIATED) {
        Check(*this, IDC_SCH_SHOW_COMPANY_TABLE, false);
        Check(*this, IDC_SCH_SHOW_GROUP_TABLE, false);
    }
    // Together with the next test this keeps one rule: a company in the group table is also in the
    // company table. Unticking the company table clears both; ticking the group table sets both.
    if (changedId == IDC_SCH_SHOW_COMPANY_TABLE && !Checked(*this, IDC_SCH_SHOW_COMPANY_TABLE))
        Check(*this, IDC_SCH_SHOW_GROUP_TABLE, false);
    if (changedId == IDC_SCH_SHOW_GROUP_TABLE && Checked(*this, IDC_SCH_SHOW_GROUP_TABLE))
        Check(*this, IDC_SCH_SHOW_COMPANY_TABLE, true);
    // The parent company always shows in both tables, so its ticks are forced on here and locked
    // just below.
    if (parent) {
        Check(*this, IDC_SCH_SHOW_COMPANY_TABLE, true);
        Check(*this, IDC_SCH_SHOW_GROUP_TABLE, true);
    }
    EnableCtrl(IDC_SCH_SHOW_COMPANY_TABLE, !parent);
    EnableCtrl(IDC_SCH_SHOW_GROUP_TABLE, !parent);
    // The report name is open for editing only on the parent company; the others still carry the
    // text they have.
    EnableCtrl(IDC_SCH_REPORT_NAME, parent);
    EnableCtrl(IDC_SCH_REPORT_NAME_LABEL, parent);
    // Only companies owned directly by the parent company show in the tables.
    int key = 0;
    // With list parent 1, a company owned by sub-group 4 loses both ticks and the boxes are
    // locked. In a list without a parent company the comparison is against 0, so the empty entry
    // leaves the boxes alone.
    if (!parent && m_parent && m_parent->GetSelKey(key) >= 0 && key != (listParent ? listParent->m_nID : 0)) {
        Check(*this, IDC_SCH_SHOW_COMPANY_TABLE, false);
        Check(*this, IDC_SCH_SHOW_GROUP_TABLE, false);
        EnableCtrl(IDC_SCH_SHOW_COMPANY_TABLE, false);
        EnableCtrl(IDC_SCH_SHOW_GROUP_TABLE, false);
    }
}

bool CStartGuideStrukturChange::Commit() {
    // OK commits the field being edited, as leaving it would.
    for (int id : {IDC_SCH_NAME, IDC_SCH_REPORT_NAME, IDC_SCH_KUNDNR, IDC_SCH_ORGNR}) CommitField(id);
    StrukturChangeFields fields = ReadFields();
    int focus = 0;
    // On refusal the dialog stays open and m_Bolag is still unchanged. The names already in
    // m_changedFields are kept, so a later successful OK still reports them.
    if (!CheckStrukturChange(fields, m_list, m_Bolag.m_nID, focus)) {
        GotoCtrlById(focus);
        return false;
    }
    // This writes to the dialog's own company; the page copies it into its list after IDOK.
    StoreStrukturChange(fields, m_Bolag);
    // The annual report shows the changed details again where it uses them.
    if (!m_changedFields.empty()) {
        const CSamtrakData* group = GetSamtrakData();
        // Both the group data and its report control can be absent, in which case the changes are
        // not passed on.
        if (CReportCtrl* report = group ? group->GetReportCtrl() : nullptr) report->UpdateChangedFields(m_changedFields);
        m_changedFields.clear();
    }
    EndDialog(IDOK);
    return true;
}

bool CStartGuideStrukturChange::OnCmdMsg(int id, int code) {
    // The click counts as handled even when Commit refuses, so the base class cannot close the
    // dialog.
    if (code == BN_CLICKED && id == IDC_SCH_OK) {
        (void)Commit();
        return true;
    }
    if (code == BN_CLICKED && ((id >= IDC_SCH_ROLE_PARENT && id <= IDC_SCH_ROLE_ASSOCIATED) ||
                               id == IDC_SCH_SHOW_COMPANY_TABLE || id == IDC_SCH_SHOW_GROUP_TABLE)) {
        m_bChanged = true;
        UpdateControls(id);
    } else if (code == CBN_SELCHANGE && (id == IDC_SCH_PARENT || id == IDC_SCH_FORM || id == IDC_SCH_CURRENCY)) {
        m_bChanged = true;
        UpdateControls(id);
    } else if (code == EN_CHANGE) {
        m_bChanged = true;
        // Every edited control is noted here; CommitField sorts out the ones the annual report
        // cares about.
        m_editedIds.insert(id);
    } else if (code == EN_KILLFOCUS && (id == IDC_SCH_NAME || id == IDC_SCH_REPORT_NAME || id == IDC_SCH_KUNDNR ||
                                        id == IDC_SCH_ORGNR)) {
        CommitField(id);
        // Only a blank report name is filled, so one that the user typed is never overwritten.
        if (id == IDC_SCH_NAME && m_bNew && GetItemText(IDC_SCH_REPORT_NAME).IsEmpty())
            SetItemText(IDC_SCH_REPORT_NAME, GetItemText(IDC_SCH_NAME));
    } else if (code == EN_KILLFOCUS && (id == IDC_SCH_ACQUIRED || id == IDC_SCH_SOLD)) {
        CPDate date;
        date.SetText(GetItemText(id));
        // A date that parses is rewritten as YYYY-MM-DD. Text that does not parse is left as
        // typed, and CheckStrukturChange refuses it on OK.
        if (date.IsSet()) {
            SetItemText(id, date.FormatFull('-'));
            // A company with a sale date may no longer belong in the group table, so the user is
            // asked. The question needs a ticked box, so after a no it does not come again unless
            // the box is ticked anew.
            if (id == IDC_SCH_SOLD && Checked(*this, IDC_SCH_SHOW_GROUP_TABLE) &&
                MessageQuestion("Ska kolumn visas i samtraktablån?", MB_YESNO) == IDNO)
                Check(*this, IDC_SCH_SHOW_GROUP_TABLE, false);
        }
    }
    // Apart from the OK button, messages handled above still go on to the base class.
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void CStartGuideStrukturChange::OnCancel() {
    if (!m_bChanged) {
        EndDialog(IDCANCEL);
        return;
    }
    switch (MessageQuestion("Ska gjorda ändringar sparas?", MB_YESNOCANCEL)) {
        // Saving goes through the same checks as OK, so a refused field keeps the dialog open.
        case IDYES: (void)Commit(); break;
        case IDNO: EndDialog(IDCANCEL); break;
        // Cancel in the question returns to the dialog with everything as it was.
        default: break;
    }
}

// CStartGuideStruktur -----------------------------------------------------------------

CStartGuideStruktur::CStartGuideStruktur(QWidget* parent)
    : CStartGuideDlg(kStrukturTemplate, parent), m_listBox(std::make_unique<CPList>()) {
    m_list.m_bQuiet = true;
    // The page edits this copy; the group's own list is not touched by adding, changing or moving
    // companies here.
    if (const CSamtrakData* group = GetSamtrakData()) m_list.Copy(group->m_BolagHanterare);
}

CStartGuideStruktur::~CStartGuideStruktur() = default;

bool CStartGuideStruktur::OnInitDialog() {
    const bool result = CStartGuideDlg::OnInitDialog();
    setWindowTitle(ToQString(CaptionPart(kStrukturTemplate.caption, m_bWizard ? 0 : 1)));
    m_listBox->Attach(this, IDC_STRUKTUR_LIST);
    m_listBox->CreateHeader(IDC_STRUKTUR_HEADER, kStrukturColumns);
    // The base class replaces "#" in the window title only, so the button text needs its own call.
    SetItemText(IDC_STRUKTUR_UPDATE, SubstituteProductNameText(GetItemText(IDC_STRUKTUR_UPDATE)));
    // The guide's take-over replaces the list copied by the constructor, but only when it is
    // marked valid and has companies.
    if (m_bWizard && m_pFlow && m_pFlow->m_takeOver.valid && m_pFlow->m_takeOver.companies) {
        // Back on the page, the taken-over list is the start again.
        m_list.RemoveAll();
        m_list.Copy(*m_pFlow->m_takeOver.companies);
        for (int i = 0; i < m_list.GetSize(); ++i) m_list.GetAt(i)->ClearSkattesats();
    }
    // The mode is part of the loop condition, so the command leaves empty report names as they
    // are.
    for (int i = 0; i < m_list.GetSize() && m_bWizard; ++i) {
        CBolag* company = m_list.GetAt(i);
        if (company->m_strRapportNamn.IsEmpty()) company->m_strRapportNamn = company->m_strNamn;
    }
    // The rows are filled before NewCompany may open its dialog on top of the page; NewCompany
    // refills them itself when a company is added.
    FillList(0);
    if (m_bWizard) {
        // A guide without a parent company starts by asking for one. If that dialog is cancelled
        // the page still opens, and Accept refuses until a parent company exists.
        if (!m_list.HasModerBolag()) NewCompany(true);
        // The parent company is looked up after that dialog, so one just created gives the group
        // its proposed name.
        if (const CBolag* parentCompany = m_list.GetModerBolag()) SetItemText(IDC_STRUKTUR_GROUPNAME, parentCompany->m_strNamn);
    } else {
        SetItemText(IDC_STRUKTUR_GROUPNAME, m_list.GetNamn());
    }
    SetItemText(IDC_STRUKTUR_NOTES, m_list.GetNamn2());
    // The guide's buttons and the command's occupy the same strip of the page, so exactly one set
    // is shown. IDCANCEL and ID_HELP belong to the guide; the command has its own cancel and help
    // ids.
    for (int id : {static_cast<int>(IDC_STRUKTUR_NEXT), static_cast<int>(IDC_STRUKTUR_BACK), static_cast<int>(IDCANCEL), static_cast<int>(ID_HELP)})
        ShowCtrl(id, m_bWizard);
    for (int id : {IDC_STRUKTUR_OK, IDC_STRUKTUR_CANCEL, IDC_STRUKTUR_HELP2}) ShowCtrl(id, !m_bWizard);
    // The template holds both modes' buttons as default buttons, and a
    // dialog has one default: the last made, the hidden "&OK" of the
    // command. Return presses the one the mode shows.
    if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(m_bWizard ? IDC_STRUKTUR_NEXT : IDC_STRUKTUR_OK)))
        button->setDefault(true);
    // The update button needs the client program, so it is hidden and disabled in stand-alone use
    // and with a counsel link.
    const bool client = !ShellServices().standalone && !ShellServices().counselLink;
    ShowCtrl(IDC_STRUKTUR_UPDATE, client);
    EnableCtrl(IDC_STRUKTUR_UPDATE, client);
    // Cleared last, because setting the texts above, or a company added by NewCompany, raises the
    // flag.
    m_bChanged = false;
    return result;
}

// Rebuilds every row instead of one, since a change to the parent company can alter the star on
// the others. Row i stands for company i of m_list, and the selection is used directly as a list
// index.
void CStartGuideStruktur::FillList(int select) {
    m_listBox->ResetContent();
    for (int i = 0; i < m_list.GetSize(); ++i) m_listBox->AddString(StrukturRowText(m_list, *m_list.GetAt(i)));
    SetSelection(select);
}

int CStartGuideStruktur::GetSelection() const { return m_listBox->GetCurSel(); }

void CStartGuideStruktur::SetSelection(int index) {
    // An index outside the list clears the selection: in a list of three, index 3 becomes -1, as
    // does index 0 in an empty list.
    m_listBox->SetCurSel(index >= 0 && index < m_list.GetSize() ? index : -1);
}

void CStartGuideStruktur::PrintStructure() {
    std::unique_ptr<CPrintHandler> job = NewPrintHandler(true);
    // The printout heads its own pages; the job owns it.
    auto* printout = new CPrintSamkStrukt(&m_list);
    (void)job->AddHeaderObject(printout, 0);
    (void)job->AddPrintData(printout, 0);
    // Nothing is shown or printed when the pages cannot be made; the job and its printout go with
    // the function's end.
    if (!job->CreatePages(1, kMaxPrintPages)) return;
    if (job->m_previewMode) {
        // The preview takes over the job, so it must not be used after this call.
        ShowModalPreview(std::move(job));
        return;
    }
    (void)job->PrintPages(nullptr);  // the print engine reports its own failures
}

// Opens the dialog for a new company and adds the result to the list. With parentPrefill, in
// stand-alone use, the name is read from the data folder and the organisation number is the last
// part of its path.
void CStartGuideStruktur::NewCompany(bool parentPrefill) {
    CStartGuideStrukturChange dialog(m_list, true, parentPrefill, this);
    if (parentPrefill && ShellServices().standalone) {
        CString folder(m_strDataFolder);
        dialog.m_strPresetName = ReadCompanyName(folder);
        CString trimmed(folder);
        // The closing backslash has to go first, or the path would have no last part:
        // "D:\bolag\12345\" must become "D:\bolag\12345" to give "12345".
        RemoveBackslash(trimmed);
        dialog.m_strPresetOrgNr = GetFileNameOfPath(trimmed);
    }
    // runChange, when set, stands in for the modal dialog here and in ChangeCompany; anything but
    // IDOK leaves the list as it was.
    if ((runChange ? runChange(dialog) : dialog.DoModal()) != IDOK) return;
    auto company = std::make_unique<CBolag>(dialog.m_Bolag);
    // An id already given is kept; 0 means that none was set.
    if (company->m_nID == 0) company->m_nID = m_list.GetNextBolagID();
    CBolag* added = m_list.Add(std::move(company));
    m_list.UpdateAndelar();
    // The list owns the company now, and the returned pointer serves to find the row to select.
    FillList(m_list.IndexOf(added));
    m_bChanged = true;
    // In the guide the list is not yet the open group's, so the group is marked as modified only
    // when the page runs as a command.
    if (CSamtrakData* group = GetSamtrakData(); group && !m_bWizard) group->SetModified(1);
}

void CStartGuideStruktur::ChangeCompany() {
    const int index = GetSelection();
    if (index < 0 || index >= m_list.GetSize()) return;
    CBolag* company = m_list.GetAt(index);
    CStartGuideStrukturChange dialog(m_list, false, false, this);
    // The dialog works on a copy that keeps the id. That id lets the uniqueness checks pass over
    // the company itself and keeps it out of its own owner list.
    dialog.m_Bolag.Copy(*company);
    if ((runChange ? runChange(dialog) : dialog.DoModal()) != IDOK) return;
    // The same object in the list is overwritten, so its place and the selected row stay the same.
    company->Copy(dialog.m_Bolag);
    m_list.UpdateAndelar();
    FillList(index);
    m_bChanged = true;
    if (CSamtrakData* group = GetSamtrakData(); group && !m_bWizard) group->SetModified(1);
}

void CStartGuideStruktur::DeleteCompany() {
    CSamtrakData* group = GetSamtrakData();
    // The lock is asked about before anything else; without an open group or an unlocked one,
    // nothing is deleted.
    if (!group || !group->QueryUnlock(true)) return;
    const int index = GetSelection();
    if (index < 0 || index >= m_list.GetSize()) return;
    CBolag* company = m_list.GetAt(index);
    CDeleteBolagDlg dialog(*company, this);
    if (dialog.DoModal() != IDOK) return;
    (void)m_list.Remove(company);
    // The next company moves up into the selection. After deleting index 3 of four companies the
    // last one, index 2, is selected; after deleting the only one, -1 selects nothing.
    FillList(index < m_list.GetSize() ? index : m_list.GetSize() - 1);
    m_bChanged = true;
}

void CStartGuideStruktur::MoveCompany(bool down) {
    const int index = GetSelection();
    if (index < 0 || index >= m_list.GetSize()) {
        SetSelection(-1);
        return;
    }
    const CBolag* company = m_list.GetAt(index);
    const int moved = down ? m_list.MoveDown(company) : m_list.MoveUp(company);
    // A negative result means that the company was not moved, and the old row is selected again.
    FillList(moved >= 0 ? moved : index);
    // Pressing the button at the end of the list moves nothing, and so does not count as a change
    // to save.
    if (moved >= 0 && moved != index) m_bChanged = true;
}

void CStartGuideStruktur::UpdateFromClient() {
    // The dialog gets the page's list itself, not a copy, so the rows only need refilling after
    // OK.
    CUpdateBolagDlg dialog(m_list, this);
    dialog.m_pFlow = m_bWizard ? m_pFlow : nullptr;
    // The guide supplies the fiscal year through a callback; without one the dialog keeps its own
    // start and end.
    if (m_bWizard && fiscalYear) fiscalYear(dialog.m_strStart, dialog.m_strEnd);
    const int selection = GetSelection();
    if (dialog.DoModal() != IDOK) return;
    FillList(selection);
    m_bChanged = true;
}

// Completes the list for whoever takes it over. The group name and the notes live in the controls
// until this point, so a page left without Accept loses them.
bool CStartGuideStruktur::Accept() {
    // Deleting or changing companies can leave the group without a parent company, so the check is
    // made here and not just at the start.
    if (!m_list.HasModerBolag()) {
        MessageWarning("Samtraken måste innehålla ett moderbolag");
        return false;
    }
    m_list.SetNamn(GetItemText(IDC_STRUKTUR_GROUPNAME));
    m_list.SetNamn2(GetItemText(IDC_STRUKTUR_NOTES));
    m_list.UpdateAndelar();
    return true;
}

bool CStartGuideStruktur::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_STRUKTUR_NEW: NewCompany(false); return true;
            case IDC_STRUKTUR_CHANGE: ChangeCompany(); return true;
            case IDC_STRUKTUR_DELETE: DeleteCompany(); return true;
            case IDC_STRUKTUR_DOWN: MoveCompany(true); return true;
            case IDC_STRUKTUR_UP: MoveCompany(false); return true;
            case IDC_STRUKTUR_UPDATE: UpdateFromClient(); return true;
            case IDC_STRUKTUR_PRINT: PrintStructure(); return true;
            case IDC_STRUKTUR_OK:
                // A refused list keeps the page open, and the click still counts as handled.
                if (Accept()) EndDialog(IDOK);
                return true;
            case IDC_STRUKTUR_CANCEL: OnCancel(); return true;
            default: break;
        }
    }
    // A double-click on a row does the same as the change button.
    if (code == LBN_DBLCLK && id == IDC_STRUKTUR_LIST) {
        ChangeCompany();
        return true;
    }
    if (code == EN_CHANGE && (id == IDC_STRUKTUR_GROUPNAME || id == IDC_STRUKTUR_NOTES)) m_bChanged = true;
    // Clicks not listed above end up in CStartGuideDlg, which handles leaving the page forwards
    // and backwards.
    return CStartGuideDlg::OnCmdMsg(id, code);
}

void CStartGuideStruktur::OnCancel() {
    // The guide is left without a question, changed or not; only the command offers to save.
    if (m_bWizard || !m_bChanged) {
        EndDialog(IDCANCEL);
        return;
    }
    switch (MessageQuestion("Ska gjorda ändringar sparas?", MB_YESNOCANCEL)) {
        case IDYES:
            // Yes goes through Accept, so a group without a parent company keeps the page open.
            if (Accept()) EndDialog(IDOK);
            break;
        case IDNO: EndDialog(IDCANCEL); break;
        default: break;
    }
}

// Registers the page as the structure command. The page starts from the open group's companies, as
// its constructor does; the list passed in only receives the result.
void InstallStructureDialog() {
    SetupDialogs().runStructureDialog = [](CBolagHanterare& list) {
        CStartGuideStruktur page(CMainFrame::Get());
        // Set before DoModal, because OnInitDialog chooses the title, the buttons and the starting
        // list by it.
        page.m_bWizard = false;
        const int result = page.DoModal();
        if (result == IDOK) {
            // The caller's list is replaced only after OK, so cancelling leaves it untouched. Its
            // old companies are removed first, and both names are then set explicitly from the
            // page's list.
            list.RemoveAll();
            list.Copy(page.GetList());
            list.SetNamn(page.GetList().GetNamn());
            list.SetNamn2(page.GetList().GetNamn2());
        }
        return result;
    };
}
