/*
 * Fills two check lists with statement rows, ticks those the note already refers to, and writes
 * the ticks back to the document on OK. Each list has a parallel vector of row keys, where entry i
 * belongs to key i, so a list and its keys must be cleared and filled together. The tick box for a
 * numbered note decides whether the lists can be used, and the radio buttons decide which rows are
 * offered. Until OK is confirmed, ticks live only in the controls.
 */
#include "import/arimport/KopplaNot2BrRr.h"

#include <iterator>

#include "foundation/env/Message.h"
#include "setup/BrRrMall.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kKopplaNotItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Koppla noten till aktuell rad i balans-/resultaträkning i listan", 7, 7, 300, 8,
     0},
    {IDC_KOPPLA_NOT_NUMRERAD, DlgItemKind::CheckBox, "&Numrerad not", 7, 20, 120, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Samtrak", 7, 36, 120, 8, 0},
    {IDC_KOPPLA_NOT_SAMTRAK, DlgItemKind::ListBox, "", 7, 46, 194, 192, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "&Moder", 207, 36, 120, 8, 0},
    {IDC_KOPPLA_NOT_MODER, DlgItemKind::ListBox, "", 207, 46, 194, 192, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_KOPPLA_NOT_URVAL, DlgItemKind::Static, "Urval:", 7, 249, 26, 8, 0},
    {IDC_KOPPLA_NOT_ALLA, DlgItemKind::RadioButton, "A&lla", 36, 248, 40, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_KOPPLA_NOT_ANVANDA, DlgItemKind::RadioButton, "&Endast använda", 78, 248, 80, 10, 0},
    {IDC_KOPPLA_NOT_OK, DlgItemKind::DefPushButton, "&OK", 241, 246, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 296, 246, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 351, 246, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kKopplaNotTemplate{IDD_KOPPLA_NOT, "Koppla notreferens", 408, 268, 0, kKopplaNotItems,
                                    static_cast<int>(std::size(kKopplaNotItems))};

// A row's text in one line: line feeds go, carriage returns become blanks.
CString EntryText(const CString& text) {
    // "Kassa\r\nBank" becomes "Kassa Bank": the carriage return leaves the blank and the line feed
    // adds nothing, so a line break never gives two blanks.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\n') continue;
        out += c == '\r' ? ' ' : c;
    }
    return out;
}

// Adds the offered rows of the tree; in an income statement the top
// headings cannot be ticked.
void AddRows(CPCheckList& list, std::vector<unsigned>& keys, CBrRrTreeNodePtrList* tree, bool incomeStatement,
             bool allRows) {
    // A statement that is not there simply adds no entries.
    if (!tree) return;
    // The show-all setting lives outside this dialog, so the earlier value is kept here and put
    // back after the walk. An early return in between would leave it changed.
    const bool previousAll = GetMallShowAllRows();
    SetMallShowAllRows(allRows);
    // The walk stops at the end row or when the tree runs out, whichever comes first.
    for (const CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut; row = tree->Next(row)) {
        const int kind = row->GetTyp();
        // Both heading kinds are offered with or without a name, but a sum row needs one.
        const bool offered =
            kind == kBrRrTopRubrik || kind == kBrRrRubrik || (kind == kBrRrSumma && !row->GetNamn().IsEmpty());
        if (!offered || !row->IsUsed(*tree)) continue;
        const int entry = list.AddStringWithInt(EntryText(row->GetNamn()), static_cast<int>(row->GetUnikId()));
        // The key is added for disabled headings too, otherwise later entries would be paired with
        // the wrong key.
        keys.push_back(row->GetUnikId());
        if (incomeStatement && kind == kBrRrTopRubrik) list.Enable(entry, false);
    }
    SetMallShowAllRows(previousAll);
}

}  // namespace

CKopplaNot2BrRr::CKopplaNot2BrRr(CNoteLinkDocument& document, uint8_t kept, uint8_t startNumbered, QWidget* parent)
    : CBaseDialog(kKopplaNotTemplate, parent),
      m_samtrak(std::make_unique<CPCheckList>()),
      m_moder(std::make_unique<CPCheckList>()),
      m_document(document),
      m_nKept(kept),
      m_bStartNumbered(startNumbered) {}

// Defined here because the header only forward-declares CPCheckList, and unique_ptr needs the
// complete type to delete it.
CKopplaNot2BrRr::~CKopplaNot2BrRr() = default;

bool CKopplaNot2BrRr::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    m_samtrak->Attach(this, IDC_KOPPLA_NOT_SAMTRAK);
    m_moder->Attach(this, IDC_KOPPLA_NOT_MODER);
    m_numrerad = new CPCheckButton(this);
    // The control deletes itself, so the dialog holds a plain pointer and must not delete it.
    m_numrerad->SetAutoDelete(true);
    m_numrerad->Attach(this, IDC_KOPPLA_NOT_NUMRERAD);
    m_radio = new CPRadio(this);
    m_radio->SetAutoDelete(true);
    const PRadioPair pairs[] = {{IDC_KOPPLA_NOT_ALLA, 1}, {IDC_KOPPLA_NOT_ANVANDA, 0}};
    m_radio->AttachPairs(this, pairs);
    m_radio->SetValue(m_nUrval == 1 ? IDC_KOPPLA_NOT_ALLA : IDC_KOPPLA_NOT_ANVANDA);

    // Without a note the lists stay empty and disabled.
    if (!m_document.Exists()) {
        EnableCtrl(IDC_KOPPLA_NOT_SAMTRAK, false);
        EnableCtrl(IDC_KOPPLA_NOT_MODER, false);
        return result;
    }
    FillLists();
    // The start flag only ticks the box; the document keeps its own state until OK.
    const bool numbered = m_document.IsNumbered() || m_bStartNumbered;
    m_numrerad->SetCheck(numbered ? 1 : 0);
    if (numbered) MarkLinkedRows();
    EnableLists();
    return result;
}

void CKopplaNot2BrRr::FillLists() {
    // Balances are updated before any rows are added. In each list the balance sheet comes first
    // and the income statement after it, with the keys in the same order.
    const BrRrMallar mallar = GetOpenGroupMallar();
    if (mallar.brSamtrak) mallar.brSamtrak->UpdateBalances(kMallSamtrak);
    if (mallar.rrSamtrak) mallar.rrSamtrak->UpdateBalances(kMallSamtrak | kMallResultat);
    if (mallar.brModer) mallar.brModer->UpdateBalances(0);
    if (mallar.rrModer) mallar.rrModer->UpdateBalances(kMallResultat);
    const bool all = m_nUrval == 1;
    m_samtrak->ResetContent();
    m_samtrakKeys.clear();
    AddRows(*m_samtrak, m_samtrakKeys, mallar.brSamtrak, false, all);
    AddRows(*m_samtrak, m_samtrakKeys, mallar.rrSamtrak, true, all);
    m_moder->ResetContent();
    m_moderKeys.clear();
    AddRows(*m_moder, m_moderKeys, mallar.brModer, false, all);
    AddRows(*m_moder, m_moderKeys, mallar.rrModer, true, all);
}

// Sets every entry from the document, overwriting ticks the user has made. The list scrolls to
// show one row above the first linked one: first linked entry 5 gives top index 4, while entry 0
// or no link gives 0.
void CKopplaNot2BrRr::MarkLinkedRows() {
    for (CPCheckList* list : {m_samtrak.get(), m_moder.get()}) {
        int first = -1;
        const std::vector<unsigned>& keys = KeysOf(list);
        for (int entry = 0; entry < list->GetCount() && entry < static_cast<int>(keys.size()); ++entry) {
            const bool linked = m_document.HasReference(keys[static_cast<size_t>(entry)]);
            list->SetCheck(entry, linked ? 1 : 0);
            if (linked && first < 0) first = entry;
        }
        list->SetTopIndex(first > 0 ? first - 1 : 0);
    }
}

// Any list other than the group's is taken to be the parent company's.
std::vector<unsigned>& CKopplaNot2BrRr::KeysOf(const CPCheckList* list) {
    return list == m_samtrak.get() ? m_samtrakKeys : m_moderKeys;
}

void CKopplaNot2BrRr::EnableLists() {
    const bool on = m_numrerad && m_numrerad->IsChecked();
    EnableCtrl(IDC_KOPPLA_NOT_SAMTRAK, on);
    EnableCtrl(IDC_KOPPLA_NOT_MODER, on);
}

int CKopplaNot2BrRr::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlCommitted(n);
    if (n.id == IDC_KOPPLA_NOT_NUMRERAD) {
        EnableLists();
    } else if ((n.id == IDC_KOPPLA_NOT_ALLA || n.id == IDC_KOPPLA_NOT_ANVANDA) && m_radio) {
        const int urval = m_radio->GetCheckedId() == IDC_KOPPLA_NOT_ALLA ? 1 : 0;
        // Refilling discards ticks not yet stored, so it happens only when the choice really
        // changes.
        if (urval != m_nUrval && m_document.Exists()) {
            m_nUrval = urval;
            FillLists();
            if (m_document.IsNumbered()) MarkLinkedRows();
        }
        m_nUrval = urval;
    }
    return result;
}

bool CKopplaNot2BrRr::OnCmdMsg(int id, int code) {
    // The OK button has its own id, not IDOK, so its click is passed on to OnOK here.
    if (id == IDC_KOPPLA_NOT_OK && code == BN_CLICKED) {
        OnOK();
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

void CKopplaNot2BrRr::OnOK() {
    // Lets the focused control hand over its pending change before the ticks are read.
    CommitFocusedCtrl();
    const bool numbered = m_numrerad && m_numrerad->IsChecked();
    // Nothing of the note changes before the user has confirmed: "Avbryt"
    // in the question, and then in the dialog, leaves it as it was.
    if (numbered && m_samtrak->GetCheckedCount() == 0 && m_moder->GetCheckedCount() == 0 &&
        PQuestionBox("\"Numrerad not\" är ikryssad men ingen rad i listan är vald.\r\n\r\n Fortsätt ändå?",
                     "OK;Avbryt", 2, 2, 0) != 1)
        return;
    m_document.SetNumbered(numbered);
    m_document.SetModified();
    // Brings the references in line with the ticks, adding only those that are lacking. Rows the
    // current selection does not list keep their references, and with the box unticked no
    // reference is touched.
    if (numbered) {
        for (CPCheckList* list : {m_samtrak.get(), m_moder.get()}) {
            const std::vector<unsigned>& keys = KeysOf(list);
            for (int entry = 0; entry < list->GetCount() && entry < static_cast<int>(keys.size()); ++entry) {
                const unsigned key = keys[static_cast<size_t>(entry)];
                if (list->GetCheck(entry)) {
                    if (!m_document.HasReference(key)) m_document.AddReference(key);
                } else if (m_document.HasReference(key)) {
                    m_document.RemoveReference(key);
                }
            }
        }
    }
    EndDialog(IDOK);
}

// The dialog holds a reference to the document, which must therefore live until the modal loop
// ends.
bool RunKopplaNot2BrRrDlg(CNoteLinkDocument& document, uint8_t kept, uint8_t startNumbered) {
    CKopplaNot2BrRr dialog(document, kept, startNumbered);
    return dialog.DoModal() == IDOK;
}
