/*
 * Edits one account's number, name and base-account mapping in a form that works on copies, so the
 * caller's rows are untouched. The constructor turns the row into texts, OnInitDialog puts these
 * into the controls, and TakeFields reads them back only when OK succeeds; until then the getters
 * give the row's own values. The check box decides between one base account and a debit/credit
 * pair: ApplyDelat adapts the labels and credit controls to it, and UpdatePlacering derives the
 * placement lines from the combos. The chart type must be set before the dialog runs, because the
 * combo list and each lookup of a choice depend on it.
 */
#include "import/mapping/KontoSkapaDlg.h"

#include <cstdlib>
#include <iterator>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "import/mapping/KopplingRules.h"
#include "model/data/SamtrakData.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PMScroll.h"  // the fields' spin-strip getter needs the whole class
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kKontoSkapaItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Kontonr:", 7, 9, 50, 8, 0},
    {IDC_KONTO_NR, DlgItemKind::Edit, "", 62, 7, 60, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Benämning:", 7, 25, 50, 8, 0},
    {IDC_KONTO_NAMN, DlgItemKind::Edit, "", 62, 23, 222, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::GroupBox, "Kontots funktion - koppling till baskonto", 7, 42, 277, 64, 0},
    {IDC_KONTO_DELAT, DlgItemKind::CheckBox, "&Baskonto beroende på debet- eller kreditsaldo", 14, 55, 260, 10,
     DIS_TABSTOP},
    {IDC_KONTO_BASKONTO_LABEL, DlgItemKind::Static, "B&askonto:", 14, 72, 66, 8, 0},
    {IDC_KONTO_DEBET_LABEL, DlgItemKind::Static, "Vid debetsaldo:", 14, 72, 66, 8, DIS_HIDDEN},
    {IDC_KONTO_BASKONTO, DlgItemKind::ComboBox, "", 84, 70, 192, 120, DIS_TABSTOP | DIS_EDITABLE | DIS_SORT},
    {IDC_KONTO_KREDIT_LABEL, DlgItemKind::Static, "Vid kreditsaldo:", 14, 88, 66, 8, 0},
    {IDC_KONTO_KREDIT, DlgItemKind::ComboBox, "", 84, 86, 192, 120, DIS_TABSTOP | DIS_EDITABLE | DIS_SORT},
    {IDC_STATIC, DlgItemKind::GroupBox, "Placering i tablåer", 7, 112, 277, 64, 0},
    {IDC_STATIC, DlgItemKind::Static, "Baskonto", 190, 124, 84, 8, 0},
    {IDC_KONTO_PLACERING_LABEL, DlgItemKind::Static, "Placering &inom:", 14, 137, 80, 8, 0},
    {IDC_KONTO_DEBET_INOM_LABEL, DlgItemKind::Static, "Vid debetsaldo, inom:", 14, 137, 80, 8, DIS_HIDDEN},
    {IDC_KONTO_RAD, DlgItemKind::Edit, "", 96, 135, 90, 12, DIS_TABSTOP | DIS_READONLY},
    {IDC_KONTO_INTERVALL, DlgItemKind::Edit, "", 190, 135, 86, 12, DIS_TABSTOP | DIS_READONLY},
    {IDC_KONTO_KREDIT_INOM_LABEL, DlgItemKind::Static, "Vid kreditsaldo, inom:", 14, 155, 80, 8, 0},
    {IDC_KONTO_KREDIT_RAD, DlgItemKind::Edit, "", 96, 153, 90, 12, DIS_TABSTOP | DIS_READONLY},
    {IDC_KONTO_KREDIT_INTERVALL, DlgItemKind::Edit, "", 190, 153, 86, 12, DIS_TABSTOP | DIS_READONLY},
    {IDC_KONTO_OK, DlgItemKind::DefPushButton, "&OK", 124, 184, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 179, 184, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 234, 184, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kKontoSkapaTemplate{IDD_KONTO_SKAPA, "Koppla konto", 291, 205, 0, kKontoSkapaItems,
                                     static_cast<int>(std::size(kKontoSkapaItems))};

// The controls of the credit side, enabled only while the account is split.
const int kKreditIds[] = {IDC_KONTO_KREDIT_LABEL, IDC_KONTO_KREDIT, IDC_KONTO_KREDIT_INOM_LABEL,
                          IDC_KONTO_KREDIT_RAD, IDC_KONTO_KREDIT_INTERVALL};

// The first entry of the combo that begins with its text becomes its choice.
void SelectFirstBeginningWith(CPCombo& combo, const CString& text) {
    // Left(0) of an entry is empty too, so without this test an empty text would match the first
    // entry and select it.
    if (text.IsEmpty()) return;
    const std::vector<CString> items = combo.GetItemTexts();
    for (size_t i = 0; i < items.size(); ++i) {
        // Only as many characters as the text has are compared, so the text "1910" finds an entry
        // "1910 name" without knowing the name.
        if (items[i].Left(text.GetLength()) == text) {
            combo.setCurrentIndex(static_cast<int>(i));
            combo.SetText(items[i]);
            return;
        }
    }
}

}  // namespace

CKontoSkapaDlg::CKontoSkapaDlg(const std::vector<CKontoplanKontoInfo>& rows, int row, QWidget* parent)
    : CBokslutBaseDialog(kKontoSkapaTemplate, parent) {
    // A row outside the vector leaves the fields empty and the account unsplit.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const CKontoplanKontoInfo& info = rows[static_cast<size_t>(row)];
    m_kontoText = FormatString("%d", info.m_nKonto);
    m_namn = info.m_strNamn;
    m_baskontoText = FormatString("%d", info.m_nBaskonto);
    // Both -1 and 0 mean that there is no credit account. A row with base account 1510 and credit
    // account 2420 gives the texts "1510" and "2420" and a checked box; with -1 as its credit
    // account the credit text stays empty.
    m_bDelat = info.m_nKreditBaskonto > 0;
    if (m_bDelat) m_kreditText = FormatString("%d", info.m_nKreditBaskonto);
}

CKontoSkapaDlg::~CKontoSkapaDlg() = default;

bool CKontoSkapaDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    m_bChanged = false;
    m_konto = new CPEdit(this);
    m_konto->SetAutoDelete(true);
    m_konto->Attach(this, IDC_KONTO_NR, PEF_EDITABLE | PEF_INT);
    m_namnEdit = new CPEdit(this);
    m_namnEdit->SetAutoDelete(true);
    m_namnEdit->Attach(this, IDC_KONTO_NAMN, PEF_DEFAULT);
    m_delat = new CPCheckButton(this);
    m_delat->SetAutoDelete(true);
    m_delat->Attach(this, IDC_KONTO_DELAT);
    m_baskonto = new CPCombo(this);
    m_baskonto->SetAutoDelete(true);
    m_baskonto->Attach(this, IDC_KONTO_BASKONTO);
    m_kredit = new CPCombo(this);
    m_kredit->SetAutoDelete(true);
    m_kredit->Attach(this, IDC_KONTO_KREDIT);

    m_konto->SetText(m_kontoText);
    m_namnEdit->SetText(m_namn);
    m_delat->SetCheck(m_bDelat ? 1 : 0);
    CString list;
    // Without an open group the list stays empty, and both combos are filled from that empty text.
    if (CSamtrakData* group = GetSamtrakData()) list = group->m_BasKontoUppslag.GetBaskontoLista(m_nKontoplanTyp, '\t');
    for (CPCombo* combo : {m_baskonto, m_kredit}) combo->FillFromText(list);
    // The bare numbers go in first, so a number that the list lacks keeps its place as text. The
    // two calls after this replace it by the full entry where one begins with it.
    m_baskonto->SetText(m_baskontoText);
    m_kredit->SetText(m_kreditText);
    SelectFirstBeginningWith(*m_baskonto, m_baskontoText);
    SelectFirstBeginningWith(*m_kredit, m_kreditText);

    UpdatePlacering();
    // Must follow the setting of the check box, since the labels and the credit controls are
    // chosen from its state.
    ApplyDelat();
    return result;
}

// Turns the text of a combo into a base account through ChosenBaskonto, using the current chart
// type. Any id other than the credit combo's reads the debit combo, and a combo not yet created
// gives an empty string.
CString CKontoSkapaDlg::ChoiceBaskonto(int comboId) const {
    CPCombo* combo = comboId == IDC_KONTO_KREDIT ? m_kredit : m_baskonto;
    return combo ? ChosenBaskonto(combo->GetText(), m_nKontoplanTyp) : CString();
}

// An empty choice is looked up as base account 0. The credit fields are written even when the
// account is not split, then from a default KontoPlacering, so that a placement from an earlier
// split does not stay on display.
void CKontoSkapaDlg::UpdatePlacering() {
    const CString debet = ChoiceBaskonto(IDC_KONTO_BASKONTO);
    const KontoPlacering placering = PlaceringAvBaskonto(debet.IsEmpty() ? 0 : std::atoi(debet.c_str()));
    SetItemText(IDC_KONTO_RAD, placering.rad);
    SetItemText(IDC_KONTO_INTERVALL, placering.intervall);
    KontoPlacering kredit;
    if (m_delat && m_delat->IsChecked()) {
        const CString baskonto = ChoiceBaskonto(IDC_KONTO_KREDIT);
        kredit = PlaceringAvBaskonto(baskonto.IsEmpty() ? 0 : std::atoi(baskonto.c_str()));
    }
    SetItemText(IDC_KONTO_KREDIT_RAD, kredit.rad);
    SetItemText(IDC_KONTO_KREDIT_INTERVALL, kredit.intervall);
}

// The two labels of each pair occupy the same spot in the template, so exactly one of them may be
// visible. The credit combo is disabled but not emptied here: its choice returns if the box is
// checked again, and GetKreditText has to be read together with IsDelat.
void CKontoSkapaDlg::ApplyDelat() {
    const bool delat = m_delat && m_delat->IsChecked();
    ShowCtrl(IDC_KONTO_BASKONTO_LABEL, !delat);
    ShowCtrl(IDC_KONTO_PLACERING_LABEL, !delat);
    ShowCtrl(IDC_KONTO_DEBET_LABEL, delat);
    ShowCtrl(IDC_KONTO_DEBET_INOM_LABEL, delat);
    for (int id : kKreditIds) EnableCtrl(id, delat);
    UpdatePlacering();
}

// One rule answers for all the controls, whichever of them asks.
int CKontoSkapaDlg::OnCtrlQueryChange(const PCtrlNotify&) { return MappingMayBeChanged(m_bArsredovisning != 0) ? 1 : 0; }

int CKontoSkapaDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlChanged(n);
    // This flag decides whether OnOK checks the fields at all, so a control whose edits did not
    // set it would escape the check.
    if (n.id != IDC_STATIC) m_bChanged = true;
    return result;
}

int CKontoSkapaDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    if (n.id == IDC_KONTO_DELAT) {
        // No separate UpdatePlacering is needed in this branch, as ApplyDelat ends with it.
        ApplyDelat();
    } else if (n.id == IDC_KONTO_BASKONTO || n.id == IDC_KONTO_KREDIT) {
        UpdatePlacering();
    }
    return result;
}

bool CKontoSkapaDlg::OnCmdMsg(int id, int code) {
    // The OK button has an id of its own, 1000, and is therefore handled here. Cancel and Help go
    // on to the base class.
    if (id == IDC_KONTO_OK && code == BN_CLICKED) {
        OnOK();
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// Takes the combos' text as it stands, so a chosen entry comes out as "number name" and not as the
// bare number that ChoiceBaskonto gives.
void CKontoSkapaDlg::TakeFields() {
    m_kontoText = m_konto ? m_konto->GetText() : CString();
    m_namn = m_namnEdit ? m_namnEdit->GetText() : CString();
    m_baskontoText = m_baskonto ? m_baskonto->GetText() : CString();
    m_bDelat = m_delat && m_delat->IsChecked();
    m_kreditText = m_kredit ? m_kredit->GetText() : CString();
}

void CKontoSkapaDlg::OnOK() {
    // Comes first so that an edit still pending in the focused control is counted in m_bChanged,
    // in the check and in TakeFields.
    CommitFocusedCtrl();
    // An untouched dialog closes without a check, so an account that was already unmapped when it
    // was opened does not hold the user back.
    if (m_bChanged) {
        const KontoSkapaFault fault = CheckKontoSkapa(m_konto ? m_konto->GetText() : CString(),
                                                      ChoiceBaskonto(IDC_KONTO_BASKONTO),
                                                      m_delat && m_delat->IsChecked(), ChoiceBaskonto(IDC_KONTO_KREDIT));
        if (fault != KontoSkapaFault::kNone) {
            MessageWarning(KontoSkapaFaultText(fault).c_str());
            // Faults other than a missing account number or base account send the focus to the
            // credit combo. The return then keeps the dialog open with the getters' values
            // unchanged.
            const int focus = fault == KontoSkapaFault::kKontoNrSaknas   ? IDC_KONTO_NR
                              : fault == KontoSkapaFault::kBaskontoSaknas ? IDC_KONTO_BASKONTO
                                                                          : IDC_KONTO_KREDIT;
            GotoCtrlById(focus);
            return;
        }
    }
    TakeFields();
    EndDialog(IDOK);
}
