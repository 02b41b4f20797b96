/*
 * Shows the company table's settings for one company and hands the answers to the rules.
 * OnInitDialog gets m_state from InitFTabInstState and fills the texts and lists, and ShowState
 * then sets the choices. On OK, ReadControls copies the controls back into m_state and
 * ApplyFTabInstOK either writes the company, which closes the dialog, or refuses, which leaves it
 * open. The company itself is not changed by the dialog's own code.
 */
#include "tables/company/FTabInstDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "uiframework/text/QtText.h"

namespace {

enum : int { IDC_FTABINST_CURRENT = 1332, IDC_FTABINST_MINORITET_GROUP = 1333, IDC_FTABINST_INMATNING = 1335 };

// clang-format off
const DlgItem kFTabInstItems[] = {
    {IDC_FTABINST_GROUP, DlgItemKind::GroupBox, "Avrundningsdifferens", 7, 7, 256, 82, 0},
    {IDC_FTABINST_CURRENT, DlgItemKind::GroupBox, "Innevarande år", 13, 18, 244, 66, 0},
    {IDC_FTABINST_BRT_TEXT, DlgItemKind::Static, "BR(T):", 19, 32, 40, 8, 0},
    {IDC_FTABINST_BRT, DlgItemKind::Edit, "", 60, 30, 56, 12, DIS_READONLY | DIS_RIGHT},
    {IDC_FTABINST_BRT_EJ, DlgItemKind::Static, "BR(T) balanserar ej", 19, 32, 97, 8, DIS_HIDDEN},
    {IDC_STATIC, DlgItemKind::Static, "Rad:", 122, 32, 18, 8, 0},
    {IDC_FTABINST_BRT_RAD, DlgItemKind::ComboBox, "", 141, 30, 110, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_FTABINST_BREK_TEXT, DlgItemKind::Static, "BR(E+SK):", 19, 49, 40, 8, 0},
    {IDC_FTABINST_BREK, DlgItemKind::Edit, "", 60, 47, 56, 12, DIS_READONLY | DIS_RIGHT},
    {IDC_FTABINST_BREK_EJ, DlgItemKind::Static, "BR(E+SK) balanserar ej", 19, 49, 97, 8, DIS_HIDDEN},
    {IDC_STATIC, DlgItemKind::Static, "Rad:", 122, 49, 18, 8, 0},
    {IDC_FTABINST_BREK_RAD, DlgItemKind::ComboBox, "", 141, 47, 110, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_FTABINST_RR_TEXT, DlgItemKind::Static, "RR:", 19, 66, 40, 8, 0},
    {IDC_FTABINST_RR, DlgItemKind::Edit, "", 60, 64, 56, 12, DIS_READONLY | DIS_RIGHT},
    {IDC_STATIC, DlgItemKind::Static, "Rad:", 122, 66, 18, 8, 0},
    {IDC_FTABINST_RR_RAD, DlgItemKind::ComboBox, "", 141, 64, 110, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "&Skatt OR %:", 13, 98, 46, 8, 0},
    {IDC_FTABINST_SKATT, DlgItemKind::Edit, "", 60, 96, 40, 12, DIS_TABSTOP | DIS_RIGHT},
    {IDC_FTABINST_MINORITET_GROUP, DlgItemKind::GroupBox, "Minoritet", 7, 115, 256, 40, 0},
    {IDC_FTABINST_MINORITET, DlgItemKind::CheckBox, "Hantera minoritet i &företagstablån", 13, 127, 240, 10,
     DIS_TABSTOP},
    {IDC_FTABINST_AUTOMINORITET, DlgItemKind::CheckBox, "&Beräkna minoritet automatiskt", 13, 140, 240, 10,
     DIS_TABSTOP},
    {IDC_FTABINST_INMATNING, DlgItemKind::GroupBox, "Inmatning i", 7, 160, 256, 40, 0},
    {IDC_FTABINST_SALDOBOKSLUT, DlgItemKind::RadioButton, "S&aldo bokslut i %s", 13, 172, 240, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_FTABINST_VALDENHET, DlgItemKind::RadioButton, "&Vald enhet (%s)", 13, 185, 240, 10, 0},
    {IDC_FTABINST_OK, DlgItemKind::DefPushButton, "&OK", 271, 7, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 271, 25, 50, 14, DIS_TABSTOP},
    {IDC_FTABINST_HELP, DlgItemKind::PushButton, "&Hjälp", 271, 43, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kFTabInstTemplate{IDD_FTABINST, "## Inställningar", 328, 207, 0, kFTabInstItems,
                                    static_cast<int>(std::size(kFTabInstItems))};

// These four arrays are indexed by list number, as are the arrays in m_state, so their order must
// stay RR, BR(T), BR(E+SK).
const int kRowLists[kInstListCount] = {IDC_FTABINST_RR_RAD, IDC_FTABINST_BRT_RAD, IDC_FTABINST_BREK_RAD};
const int kAmounts[kInstListCount] = {IDC_FTABINST_RR, IDC_FTABINST_BRT, IDC_FTABINST_BREK};
const int kAmountTexts[kInstListCount] = {IDC_FTABINST_RR_TEXT, IDC_FTABINST_BRT_TEXT, IDC_FTABINST_BREK_TEXT};
// RR has no such text. The 0 is never used, because InitFTabInstState never marks the RR list as
// not balanced.
const int kNotBalanced[kInstListCount] = {0, IDC_FTABINST_BRT_EJ, IDC_FTABINST_BREK_EJ};

}  // namespace

CFTabInstDlg::CFTabInstDlg(CBolag* company, QWidget* parent)
    : CBokslutBaseDialog(kFTabInstTemplate, parent), m_pBolag(company) {}

// Closes the window while m_state, which the handler of the minority box reads, still exists.
CFTabInstDlg::~CFTabInstDlg() {
    if (IsWindowCreated()) DestroyWindow();
}

// The lists are filled before ShowState, since an index can only be selected once its entry
// exists. Without a company the dialog ends at once as cancelled.
bool CFTabInstDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    if (!m_pBolag) {
        EndDialog(IDCANCEL);
        return result;
    }
    m_state = InitFTabInstState(*m_pBolag);
    for (int list = 0; list < kInstListCount; ++list) {
        if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kRowLists[list]))) {
            // Entries go in unsorted, because the index in the list is later used as the field
            // number in m_state.keys to find the row's code.
            combo->clear();
            for (const CString& entry : m_state.entries[list]) combo->addItem(ToQString(entry));
        }
        SetItemText(kAmounts[list], m_state.difference[list]);
        // The text takes the place of the caption and the amount: it starts at 19 and is 97 wide,
        // ending at 116, just where the amount field ends (60 + 56). Hence both are hidden when it
        // is shown.
        if (m_state.notBalanced[list]) {
            ShowCtrl(kAmounts[list], false);
            ShowCtrl(kAmountTexts[list], false);
            ShowCtrl(kNotBalanced[list], true);
        }
    }
    setWindowTitle(ToQString(m_state.caption));
    // The template's texts for these two radios still hold a raw %s; the state has them filled in
    // with the currency and the unit.
    SetItemText(IDC_FTABINST_SALDOBOKSLUT, m_state.saldoBokslutText);
    SetItemText(IDC_FTABINST_VALDENHET, m_state.unitText);
    EnableCtrl(IDC_FTABINST_VALDENHET, m_state.unitEnabled);
    EnableCtrl(IDC_FTABINST_MINORITET, m_state.minorityEnabled);
    if (auto* minority = qobject_cast<QCheckBox*>(GetDlgItem(IDC_FTABINST_MINORITET))) {
        // Keeps the automatic choice available only while minority handling is ticked. The signal
        // comes only when the tick changes, so ShowState sets the same thing itself for the
        // starting state.
        QObject::connect(minority, &QCheckBox::toggled, this,
                         [this](bool on) { EnableCtrl(IDC_FTABINST_AUTOMINORITET, on && m_state.minorityEnabled); });
    }
    ShowState();
    return result;
}

// Sets the choices only; texts, amounts and list entries come from OnInitDialog. A negative index
// leaves a list without a selection.
void CFTabInstDlg::ShowState() {
    for (int list = 0; list < kInstListCount; ++list) {
        if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kRowLists[list])))
            combo->setCurrentIndex(m_state.selected[list]);
    }
    SetItemText(IDC_FTABINST_SKATT, m_state.rate);
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(IDC_FTABINST_MINORITET))) box->setChecked(m_state.minority);
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(IDC_FTABINST_AUTOMINORITET)))
        box->setChecked(m_state.autoMinority);
    EnableCtrl(IDC_FTABINST_AUTOMINORITET, m_state.minorityEnabled && m_state.minority);
    if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(IDC_FTABINST_SALDOBOKSLUT)))
        radio->setChecked(m_state.saldoBokslut);
    if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(IDC_FTABINST_VALDENHET)))
        radio->setChecked(!m_state.saldoBokslut);
}

// The rate is taken as typed text and is parsed in ApplyFTabInstOK. One radio is enough for the
// input column, as the other is its opposite. A control that isn't found leaves its part of
// m_state unchanged.
void CFTabInstDlg::ReadControls() {
    for (int list = 0; list < kInstListCount; ++list) {
        if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kRowLists[list])))
            m_state.selected[list] = combo->currentIndex();
    }
    m_state.rate = GetItemText(IDC_FTABINST_SKATT);
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(IDC_FTABINST_MINORITET))) m_state.minority = box->isChecked();
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(IDC_FTABINST_AUTOMINORITET)))
        m_state.autoMinority = box->isChecked();
    if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(IDC_FTABINST_SALDOBOKSLUT)))
        m_state.saldoBokslut = radio->isChecked();
}

// After a refusal only the rate and the radios are shown again. The lists and check boxes still
// hold the user's choices, which ApplyFTabInstOK doesn't alter, so the user can go on from there.
void CFTabInstDlg::OnOK() {
    if (!m_pBolag) return;
    ReadControls();
    if (ApplyFTabInstOK(*m_pBolag, m_state)) {
        EndDialog(IDOK);
        return;
    }
    // The rules may have reset the rate or the input radio.
    SetItemText(IDC_FTABINST_SKATT, m_state.rate);
    if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(IDC_FTABINST_SALDOBOKSLUT)))
        radio->setChecked(m_state.saldoBokslut);
    if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(IDC_FTABINST_VALDENHET)))
        radio->setChecked(!m_state.saldoBokslut);
}

// The OK button has an id of its own, so its click is led to OnOK here; other commands go to the
// base class.
bool CFTabInstDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_FTABINST_OK && code == BN_CLICKED) {
        OnOK();
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// Any other way out gives false and leaves the company as it was, since only an accepted OK writes
// to it.
bool RunFTabInstDlg(CBolag& company, QWidget* parent) {
    CFTabInstDlg dialog(&company, parent);
    return dialog.DoModal() == IDOK;
}
