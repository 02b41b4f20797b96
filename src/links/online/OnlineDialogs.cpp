/*
 * Asks the user for the online services' password and for the company to tie to the user, each in
 * a modal dialog. COnlineDialogsUi runs the dialogs and copies their answers out after DoModal has
 * returned, while the dialog object still exists. Both dialogs keep OK disabled until there is a
 * usable answer, test it again when OK arrives, and store it before they end. The company list
 * uses each row's index as its key, so the choice comes back as a position in the caller's rows.
 */
#include "links/online/OnlineDialogs.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cstdlib>
#include <iterator>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/combo/ComboDialog.h"
#include "uiframework/combo/ComboRules.h"
#include "uiframework/combo/DialogCombo.h"
#include "uiframework/text/MarkupText.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr int kPasswordMaxLength = 50;
constexpr unsigned kIdNoCompanyChosen = 1847;  // "<Företag ej valt>"
constexpr unsigned kIdCompanyColumns = 1848;   // "Orgnr.\tNamn"
constexpr unsigned kIdYesNo = 1629;            // "&Ja;&Nej"

// The area item spans 66 to 84 in height and so encloses the check box at 70 to 80; move the two
// together.
const DlgItem kLoginItems[] = {
    {IDC_LOGIN_INFO, DlgItemKind::Static, "Inloggningsuppgifter till Min sida och Pelgos internettjänster.", 7, 7,
     226, 9, 0},
    {IDC_STATIC, DlgItemKind::Static, "E-postadress:", 7, 24, 52, 8, 0},
    {IDC_LOGIN_EMAIL, DlgItemKind::Static, "", 62, 24, 171, 8, DIS_NOPREFIX},
    {IDC_STATIC, DlgItemKind::Static, "L&ösenord:", 7, 40, 52, 8, 0},
    {IDC_LOGIN_PASSWORD, DlgItemKind::Edit, "", 62, 38, 171, 12, DIS_TABSTOP | DIS_PASSWORD},
    {IDC_LOGIN_FORGOT, DlgItemKind::Static, "{PB:Glömt lösenord?}", 62, 53, 171, 10, 0},
    {IDA_LOGIN_SAVE, DlgItemKind::Static, "#AREA", 7, 66, 226, 18, 0},
    {IDC_LOGIN_SAVE, DlgItemKind::CheckBox, "&Spara lösenordet", 14, 70, 150, 10, DIS_TABSTOP},
    {IDC_ONLINE_OK, DlgItemKind::DefPushButton, "&OK", 129, 90, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 183, 90, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kLoginTemplate{IDD_ONLINE_LOGIN, "Inloggning", 240, 111, 0, kLoginItems,
                                 static_cast<int>(std::size(kLoginItems))};

const DlgItem kSelectCompanyItems[] = {
    {IDC_SELECT_COMPANY_TEXT, DlgItemKind::Static, "", 7, 7, 246, 18, DIS_NOPREFIX},
    {IDC_SELECT_COMPANY_COMBO, DlgItemKind::Edit, "", 7, 29, 246, 12, DIS_TABSTOP},
    {IDC_ONLINE_OK, DlgItemKind::DefPushButton, "OK", 149, 50, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 203, 50, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kSelectCompanyTemplate{IDD_ONLINE_SELECT_COMPANY, "Välj företag för Min sida", 260, 71, 0,
                                         kSelectCompanyItems, static_cast<int>(std::size(kSelectCompanyItems))};

const ListColumnDesc kCompanyColumns[] = {
    {kColumnAlignLeft, 35, true, true, 0, nullptr},
    {kColumnAlignLeft, 65, true, true, 0, nullptr},
    {kEndOfColumns, 0, false, false},
};

}  // namespace

// ---------------------------------------------------------------------------
// CPelgoXeldLoginDlg

CPelgoXeldLoginDlg::CPelgoXeldLoginDlg(const CString& user, QWidget* parent)
    : CPDialog2(kLoginTemplate, parent), m_user(user) {}

bool CPelgoXeldLoginDlg::OnInitDialog() {
    CPDialog2::OnInitDialog();
    CreateAreas();
    setWindowTitle(ToQString("Inloggning till " + GetOnlineSiteName()));
    SetItemText(IDC_LOGIN_EMAIL, m_user);
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_LOGIN_PASSWORD))) {
        edit->clear();
        // The line edit itself enforces the limit: it takes no characters beyond the 50th.
        edit->setMaxLength(kPasswordMaxLength);
        edit->setFocus();
    }
    const CAppSupport* support = GetAppSupport();
    // Without application support the box starts checked. The value is kept in m_remember as well,
    // so there is an answer even if the check box does not exist.
    m_remember = support ? support->GetRememberLoginDefault() : true;
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(IDC_LOGIN_SAVE))) box->setChecked(m_remember);
    // Without a web site there is no page to recover the password on.
    ShowTextLinkButton(IDC_LOGIN_FORGOT, 0, !GetOnlineRoots().webRoot.IsEmpty());
    UpdateOk();
    // False by the usual OnInitDialog convention: the focus was set here, on the password, and
    // should not be moved to the first control.
    return false;
}

// Answers for the save area alone and leaves other areas to the base class. The null in remembered
// offers the caller no variable to keep the state in; the state comes from the application's
// settings, and without them the area is closed.
bool CPelgoXeldLoginDlg::IsAreaExpanded(int areaId, int** remembered) {
    if (remembered) *remembered = nullptr;
    if (areaId != IDA_LOGIN_SAVE) return CPDialog2::IsAreaExpanded(areaId, remembered);
    const CAppSupport* support = GetAppSupport();
    return support && support->GetLoginAreaExpanded();
}

// A missing edit control reads as an empty password, which keeps OK disabled. The text is not
// trimmed, so a password of spaces counts as typed.
CString CPelgoXeldLoginDlg::TypedPassword() const {
    const auto* edit = qobject_cast<const QLineEdit*>(GetDlgItem(IDC_LOGIN_PASSWORD));
    return edit ? FromQString(edit->text()) : CString();
}

void CPelgoXeldLoginDlg::UpdateOk() { EnableCtrl(IDC_ONLINE_OK, !TypedPassword().IsEmpty()); }

bool CPelgoXeldLoginDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_LOGIN_PASSWORD && code == EN_CHANGE) {
        UpdateOk();
        return true;
    }
    // The command may also come with code 0 and not from a click, so the disabled button is not
    // relied on: an empty password is tested again, and true is returned to leave the dialog open.
    if (id == IDC_ONLINE_OK && (code == BN_CLICKED || code == 0)) {
        m_password = TypedPassword();
        if (m_password.IsEmpty()) return true;
        if (const auto* box = qobject_cast<const QCheckBox*>(GetDlgItem(IDC_LOGIN_SAVE)))
            m_remember = box->isChecked();
        // Password and check box are read before this, as the caller takes them from the members
        // once the dialog has ended.
        EndDialog(IDC_ONLINE_OK);
        return true;
    }
    return CPDialog2::OnCmdMsg(id, code);
}

void CPelgoXeldLoginDlg::OnTextAction(int textId, int number) {
    const CString root = GetOnlineRoots().webRoot;
    // The same condition on the web root decides in OnInitDialog whether the link is shown. The
    // page's path is appended directly, so the root has to end with a slash.
    if (textId == IDC_LOGIN_FORGOT && !root.IsEmpty()) (void)OpenDocument((root + "User/RecoverPassword").c_str());
}

// ---------------------------------------------------------------------------
// NLCommSelectCompanyDlg

NLCommSelectCompanyDlg::NLCommSelectCompanyDlg(std::vector<CString> rows, const CString& user, QWidget* parent)
    : CPDialog2(kSelectCompanyTemplate, parent), m_rows(std::move(rows)), m_user(user) {}

bool NLCommSelectCompanyDlg::OnInitDialog() {
    CPDialog2::OnInitDialog();
    SetItemText(IDC_SELECT_COMPANY_TEXT,
                FormatString("Välj vilket företag som %s ska knytas till för uppgifterna på Min sida:", m_user));
    auto* combo = new CPDialogCombo;
    // Once attached, the combo looks after its own deletion; if attaching fails, it is deleted
    // below. The dialog then has no combo, GetCurrentRow answers -1 and OK stays disabled.
    combo->SetAutoDelete(true);
    if (combo->Attach(this, IDC_SELECT_COMPANY_COMBO)) {
        combo->SetDropDownOnClick(true);
        if (CPDialogComboEdit* edit = combo->GetEdit())
            edit->setPlaceholderText(ToQString(LoadResString(kIdNoCompanyChosen)));
    } else {
        delete combo;
    }
    UpdateOk();
    return true;
}

// The choice is held by the combo's key, not by its text. The result is a valid index into m_rows
// or -1, so callers need no range check of their own.
int NLCommSelectCompanyDlg::GetCurrentRow() const {
    const auto* combo = dynamic_cast<const CPDialogCombo*>(GetDlgItem(IDC_SELECT_COMPANY_COMBO));
    if (!combo) return -1;
    const CString key = combo->GetKey();
    if (key.IsEmpty()) return -1;
    char* end = nullptr;
    const long index = std::strtol(key.c_str(), &end, 10);
    // The whole key must be a number within the rows. With three rows "2" gives 2, while "3", "-1"
    // and "2x" give -1; a number too large for strtol comes back as the largest long and fails the
    // range test too.
    if (!end || *end || index < 0 || index >= static_cast<long>(m_rows.size())) return -1;
    return static_cast<int>(index);
}

// Chooses a row from code. Text and key are both set, because the text alone would be shown but
// not count as a choice in GetCurrentRow. An index out of range changes nothing.
void NLCommSelectCompanyDlg::ChooseRow(int index) {
    auto* combo = dynamic_cast<CPDialogCombo*>(GetDlgItem(IDC_SELECT_COMPANY_COMBO));
    if (!combo || index < 0 || index >= static_cast<int>(m_rows.size())) return;
    combo->SetText(GetComboDisplayText(IDC_SELECT_COMPANY_COMBO, m_rows[static_cast<size_t>(index)]));
    combo->SetKey(index);
    UpdateOk();
}

void NLCommSelectCompanyDlg::FillComboList(int id, CPComboDialogList* list, const CString& filter, bool) {
    if (id != IDC_SELECT_COMPANY_COMBO || !list) return;
    list->ResetContent();
    // The closed control shows a chosen row's display text: every row is
    // offered then, and for a text that matches none.
    bool any = false;
    for (const CString& row : m_rows) any = any || MatchesFilter(row, filter);
    // The key is the row's index in m_rows, not its place in the filtered list: if the third row
    // alone matches, its key is still "2". GetCurrentRow depends on this.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!any || MatchesFilter(m_rows[i], filter))
            list->AddStringKey(m_rows[i], FormatString("%d", static_cast<int>(i)));
    }
}

CString NLCommSelectCompanyDlg::GetComboHeaderText(int id) { return LoadResString(kIdCompanyColumns); }

// The base class handles the notification first and its result is passed on; the button is then
// brought into line with the combo's key.
int NLCommSelectCompanyDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CPDialog2::OnCtrlChanged(n);
    if (n.id == IDC_SELECT_COMPANY_COMBO) UpdateOk();
    return result;
}

void NLCommSelectCompanyDlg::UpdateOk() { EnableCtrl(IDC_ONLINE_OK, GetCurrentRow() >= 0); }

bool NLCommSelectCompanyDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_ONLINE_OK && (code == BN_CLICKED || code == 0)) {
        // Read again here for the same reason as in the login dialog: the command can arrive
        // without the button being enabled.
        const int row = GetCurrentRow();
        if (row < 0) return true;
        const CString question = "Är du riktigt säker på att du har valt rätt företag för Min sida på " +
                                 NeutralizeMarkup(GetOnlineSiteName().c_str()) +
                                 "?\nDet går inte att ändra detta val senare.";
        // Answer 1 is the first button, "Ja". With another answer nothing is stored and the dialog
        // stays open, so the user can choose a different row.
        if (PQuestionBox(question.c_str(), LoadResString(kIdYesNo).c_str(), 2, 2, 0) == 1) {
            m_chosen = row;
            EndDialog(IDC_ONLINE_OK);
        }
        return true;
    }
    return CPDialog2::OnCmdMsg(id, code);
}

// ---------------------------------------------------------------------------
// COnlineDialogsUi

int COnlineDialogsUi::AskPassword(const CString& user, CString& password, bool& remember) {
    // The outputs are filled whatever the user did, so the caller has to go by the result:
    // IDC_ONLINE_OK means that the password was accepted.
    CPelgoXeldLoginDlg dialog(user);
    const int result = dialog.DoModal();
    password = dialog.GetPassword();
    remember = dialog.GetRemember();
    return result;
}

// The dialog works on its own copy of the rows. The order is kept, so chosen can be used as an
// index into the caller's vector after IDC_ONLINE_OK.
int COnlineDialogsUi::SelectCompany(const std::vector<CString>& rows, const CString& user, int& chosen) {
    NLCommSelectCompanyDlg dialog(rows, user);
    chosen = -1;
    const int result = dialog.DoModal();
    chosen = dialog.GetChosen();
    return result;
}
