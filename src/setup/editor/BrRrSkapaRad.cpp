/*
 * Gathers the input for one row of a balance sheet or income statement template and leaves the
 * change itself to ApplyBrRrRowEdit, whose result decides whether the dialog closes. OnInitDialog
 * fills the controls from the row, and from then on the chosen kind steers ApplyEnabling, which
 * shows and enables the rest. The row ids live in one tab-separated string, m_radIds, from which
 * the list is rebuilt after a change. The second dialog takes that string, lets the user tick rows
 * of the company table and gives back a new string, which is used only after OK.
 */
#include "setup/editor/BrRrSkapaRad.h"

#include <algorithm>
#include <iterator>

#include <QAbstractButton>

#include "foundation/env/Message.h"
#include "foundation/format/TextUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/dialogs/BaskontoDlg.h"
#include "setup/BrRrMall.h"
#include "setup/editor/BrRrEditorRules.h"
#include "setup/print/BrRrRadEgenskap.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kSkapaRadItems[] = {
    {IDC_SKAPARAD_RUBRIK, DlgItemKind::RadioButton, "Rubr&ik/Rad", 7, 7, 56, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_SKAPARAD_SUMMA, DlgItemKind::RadioButton, "Su&mma", 68, 7, 44, 10, 0},
    {IDC_SKAPARAD_LINJE, DlgItemKind::RadioButton, "&Linje", 117, 7, 40, 10, 0},
    {IDC_SKAPARAD_TOMRAD, DlgItemKind::RadioButton, "Tomr&ad", 162, 7, 44, 10, 0},
    {IDC_SKAPARAD_SIDBRYT, DlgItemKind::RadioButton, "Sid&brytning", 211, 7, 60, 10, 0},
    {IDC_SKAPARAD_TEXT_LABEL, DlgItemKind::Static, "T&ext:", 7, 27, 50, 8, 0},
    {IDC_SKAPARAD_TEXT, DlgItemKind::Edit, "", 62, 25, 250, 12, DIS_TABSTOP},
    {IDC_SKAPARAD_PLACERA_LABEL, DlgItemKind::Static, "&Placera inom:", 7, 45, 52, 8, 0},
    {IDC_SKAPARAD_PLACERA, DlgItemKind::ComboBox, "", 62, 43, 250, 150, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_SKAPARAD_RADID_LABEL, DlgItemKind::Static, "&Rad-id:", 7, 63, 50, 8, 0},
    {IDC_SKAPARAD_HEADER, DlgItemKind::Static, "Rad-id\tBenämning i tablå\tBaskontointervall", 7, 74, 305, 9,
     DIS_NOPREFIX},
    {IDC_SKAPARAD_LIST, DlgItemKind::ListBox, "", 7, 84, 305, 70, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_SKAPARAD_VALJ, DlgItemKind::PushButton, "&Välj rader..", 7, 158, 70, 14, DIS_TABSTOP},
    {IDC_SKAPARAD_KONTOINFO, DlgItemKind::PushButton, "&Kontoinfo ...", 82, 158, 70, 14, DIS_TABSTOP},
    {IDC_SKAPARAD_SKAPASUMMA, DlgItemKind::CheckBox, "&Skapa summa", 7, 180, 90, 10, DIS_TABSTOP},
    {IDC_SKAPARAD_TILLGANG, DlgItemKind::CheckBox, "&Tillgångssidan", 102, 180, 90, 10, DIS_TABSTOP},
    {IDC_SKAPARAD_UTSKRIFT, DlgItemKind::PushButton, "&Utskriftsegenskaper ...", 212, 177, 100, 14,
     DIS_TABSTOP | DIS_DISABLED},
    {IDC_SKAPARAD_OK, DlgItemKind::DefPushButton, "&OK", 152, 200, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 207, 200, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 262, 200, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kSkapaRadTemplate{
    IDD_BRRR_SKAPARAD,
    "Välj vad som ska infogas i balansräkningen;Ändra rad i balansräkningen;Välj vad som ska infogas i "
    "resultaträkningen;Ändra rad i resultaträkningen",
    319, 221, 0, kSkapaRadItems, static_cast<int>(std::size(kSkapaRadItems))};

// One entry for each tab-separated field of the header text, in the same order as the fields
// FillRadIdList puts in a line.
const ListColumnDesc kSkapaRadColumns[] = {
    {kColumnAlignLeft, 20, true, false},
    {kColumnAlignLeft, 50, true, false},
    {kColumnAlignLeft, 30, true, false},
};

// clang-format off
const DlgItem kChangeRadIdItems[] = {
    {IDC_CHANGERADID_LIST, DlgItemKind::ListBox, "", 7, 7, 260, 150, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_CHANGERADID_OK, DlgItemKind::DefPushButton, "&OK", 107, 162, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 162, 162, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 217, 162, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kChangeRadIdTemplate{IDD_BRRR_CHANGERADID, "Välj rader från tablån", 274, 183, 0,
                                       kChangeRadIdItems, static_cast<int>(std::size(kChangeRadIdItems))};

// The position in this array is the kind: GetKind returns the index it finds, and OnInitDialog
// uses a kind as the index. The order must therefore follow the values from kBrRrKindRubrikRad to
// kBrRrKindSidbryt.
const int kSkapaRadKindIds[] = {IDC_SKAPARAD_RUBRIK, IDC_SKAPARAD_SUMMA, IDC_SKAPARAD_LINJE, IDC_SKAPARAD_TOMRAD,
                                IDC_SKAPARAD_SIDBRYT};

// Gives null when the control is missing or is not a button; the two helpers below then read it as
// unticked or do nothing.
QAbstractButton* SkapaRadButton(const CPDialog& dialog, int id) {
    return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
}

bool SkapaRadChecked(const CPDialog& dialog, int id) {
    QAbstractButton* button = SkapaRadButton(dialog, id);
    return button && button->isChecked();
}

void SkapaRadCheck(CPDialog& dialog, int id, bool checked) {
    if (QAbstractButton* button = SkapaRadButton(dialog, id)) button->setChecked(checked);
}

// The row ids of the tab-separated list, empty ones kept (they show as
// empty lines).
std::vector<CString> SkapaRadIdFields(const CString& radIds) {
    // An empty string gives no ids at all, while "A\t\tB" gives three, the middle one empty.
    std::vector<CString> ids;
    if (radIds.IsEmpty()) return ids;
    const int count = CountFields(radIds, '\t', true);
    for (int i = 0; i < count; ++i) ids.push_back(GetField(radIds, i, '\t'));
    return ids;
}

}  // namespace

// The template row dialog ---------------------------------------------------------------

CBrRrSkapaRad::CBrRrSkapaRad(CBrRrTreeNodePtrList& tree, CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* selected,
                             bool newRow, bool br, bool group, QWidget* parent)
    : CBokslutBaseDialog(kSkapaRadTemplate, parent),
      m_tree(tree),
      m_row(row),
      m_selected(selected),
      m_bNewRow(newRow),
      m_bBr(br),
      m_bGroup(group) {}

CBrRrSkapaRad::~CBrRrSkapaRad() = default;

// The combo box and list are attached before they are filled, and ApplyEnabling comes last because
// it reads the radio button ticked here.
bool CBrRrSkapaRad::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // The caption holds four titles, the balance sheet's pair first and the title for a new row
    // first in each pair. A changed income statement row gives 2 + 1 = 3, the last title.
    setWindowTitle(ToQString(GetField(kSkapaRadTemplate.caption, (m_bBr ? 0 : 2) + (m_bNewRow ? 0 : 1), ';')));
    m_placera = new CPCombo(this);
    m_placera->SetAutoDelete(true);
    m_placera->Attach(this, IDC_SKAPARAD_PLACERA, PEF_DEFAULT);
    m_list = new CPList(this);
    m_list->SetDeleteWithWindow(true);
    m_list->Attach(this, IDC_SKAPARAD_LIST);
    m_list->CreateHeader(IDC_SKAPARAD_HEADER, kSkapaRadColumns);

    // Every heading up to the end row, indented by its level.
    for (const CBrRrMallNodeInfo* row = m_tree.First(); row && row->GetTyp() != kBrRrSlut; row = m_tree.Next(row)) {
        // Only the two heading types can be chosen to hold a row. Each entry is keyed by the row's
        // unique id, which ChosenHeading later turns back into the row.
        if (row->GetTyp() != kBrRrTopRubrik && row->GetTyp() != kBrRrRubrik) continue;
        // Two spaces for each level, so a heading at level 2 is indented by four; a negative level
        // counts as 0.
        m_placera->AddStringKey(CString(' ', 2 * std::max(0, row->GetNiva())) + row->GetNamn(),
                                static_cast<int>(row->GetUnikId()));
    }
    const auto selectHeading = [this](const CBrRrMallNodeInfo* heading) {
        if (heading) m_placera->SelectIntKey(static_cast<int>(heading->GetUnikId()));
    };
    // A new row is placed under the selected row only if that row is a heading; otherwise no
    // heading is preselected here.
    if (m_bNewRow) {
        if (m_selected && (m_selected->GetTyp() == kBrRrTopRubrik || m_selected->GetTyp() == kBrRrRubrik))
            selectHeading(m_selected);
    } else {
        // A type without a kind leaves the radio buttons clear; kBrRrKindNone must not reach the
        // array as an index.
        const int kind = BrRrKindOfType(m_row.GetTyp());
        if (kind != kBrRrKindNone) SkapaRadCheck(*this, kSkapaRadKindIds[kind], true);
        SetItemText(IDC_SKAPARAD_TEXT, m_row.GetNamn());
        m_radIds = m_row.m_strRadId;
        // A row at level 0 has no heading above it, so the pointer stays null. The heading at
        // opening is kept apart from the combo box's choice because ApplyBrRrRowEdit is given
        // both.
        m_parentAtOpening = m_row.GetNiva() > 0 ? m_tree.Parent(&m_row) : nullptr;
        selectHeading(m_parentAtOpening);
        // The kind of an existing row cannot be changed, only that of a new one.
        for (int id : kSkapaRadKindIds) EnableCtrl(id, false);
    }
    // For an existing row the tick only shows whether a sum lies directly under it, as
    // ApplyEnabling keeps the box disabled. A new row starts without the tick.
    SkapaRadCheck(*this, IDC_SKAPARAD_SKAPASUMMA, !m_bNewRow && HasDirectSumChild(m_tree, m_row));
    // The asset side is a choice only for an existing balance sheet row at level 0. In other cases
    // the box is hidden and cleared, so OnOK passes false.
    const bool assetChoice = !m_bNewRow && m_bBr && m_row.GetNiva() == 0;
    ShowCtrl(IDC_SKAPARAD_TILLGANG, assetChoice);
    SkapaRadCheck(*this, IDC_SKAPARAD_TILLGANG, assetChoice && m_row.m_nTillgangSida != 0);
    FillRadIdList();
    ApplyEnabling();
    return result;
}

// Returns the first ticked button in array order, or kBrRrKindNone when none is ticked, as for a
// new row before the user has chosen.
int CBrRrSkapaRad::GetKind() const {
    for (int kind = kBrRrKindRubrikRad; kind <= kBrRrKindSidbryt; ++kind)
        if (SkapaRadChecked(*this, kSkapaRadKindIds[kind])) return kind;
    return kBrRrKindNone;
}

// Before the dialog is set up this only stores the ids, since FillRadIdList returns when there is
// no list. OnInitDialog then shows them for a new row, but replaces them with the row's own ids
// for a changed one.
void CBrRrSkapaRad::SetRadIds(const CString& radIds) {
    m_radIds = radIds;
    FillRadIdList();
}

// Works out the state from the ticked kind and the row each time, so it can be called after any
// change. With Summa the text can be edited but the row id list is disabled; with Linje the text
// is visible but disabled; with no kind chosen the text, placement and sum controls are hidden.
void CBrRrSkapaRad::ApplyEnabling() {
    const int kind = GetKind();
    const bool any = kind != kBrRrKindNone;
    const bool named = kind == kBrRrKindRubrikRad || kind == kBrRrKindSumma;
    const bool rubrik = kind == kBrRrKindRubrikRad;
    for (int id : {IDC_SKAPARAD_TEXT_LABEL, IDC_SKAPARAD_TEXT, IDC_SKAPARAD_PLACERA_LABEL, IDC_SKAPARAD_PLACERA,
                   IDC_SKAPARAD_SKAPASUMMA})
        ShowCtrl(id, any);
    ShowCtrl(IDC_SKAPARAD_UTSKRIFT, named);
    EnableCtrl(IDC_SKAPARAD_TEXT, named);
    for (int id : {IDC_SKAPARAD_RADID_LABEL, IDC_SKAPARAD_LIST, IDC_SKAPARAD_VALJ}) EnableCtrl(id, rubrik);
    // A sum can be asked for only together with a new heading row.
    EnableCtrl(IDC_SKAPARAD_SKAPASUMMA, rubrik && m_bNewRow);
    // A top heading keeps its level; the print properties need the annual
    // report's editor, which installs their dialog.
    EnableCtrl(IDC_SKAPARAD_PLACERA, m_bNewRow || m_row.GetNiva() != 0);
    EnableCtrl(IDC_SKAPARAD_UTSKRIFT, static_cast<bool>(BrRrRowPropertiesDialog()));
}

// Rebuilds the whole list from m_radIds in the order of the string. Texts and account intervals
// are looked up anew each time; m_radIds itself is not changed.
void CBrRrSkapaRad::FillRadIdList() {
    if (!m_list) return;
    m_list->ResetContent();
    const CSamtrakData* group = GetSamtrakData();
    for (const CString& id : SkapaRadIdFields(m_radIds)) {
        if (id.IsEmpty()) {
            m_list->AddString(CString());
            continue;
        }
        const CKolumnHanterare* table = group ? &group->m_KolumnHanterare : nullptr;
        // Without company data the index stays -1, so the id is listed as missing instead of being
        // dropped. The index test comes first in the condition below, which keeps a null table
        // from being used.
        const int index = table ? table->FindRadId(id.c_str()) : -1;
        if (index < 0 || !table->m_Info.IsValidIndex(index)) {
            m_list->AddString(id + "\tRaden saknas i tablån");
            continue;
        }
        m_list->AddString(id + "\t" + table->m_Tablarad.GetAt(index).GetText() + "\t" +
                          table->m_Info.GetAt(index).m_strIntervall);
    }
}

// Gives null when the combo box is not yet made, nothing is selected or no heading has the key.
const CBrRrMallNodeInfo* CBrRrSkapaRad::ChosenHeading() const {
    int key = 0;
    if (!m_placera || m_placera->GetSelKey(key) < 0) return nullptr;
    for (const CBrRrMallNodeInfo* row = m_tree.First(); row && row->GetTyp() != kBrRrSlut; row = m_tree.Next(row)) {
        // The id must be cast to int just as when the combo box was filled, or the keys would not
        // match.
        if (static_cast<int>(row->GetUnikId()) == key &&
            (row->GetTyp() == kBrRrTopRubrik || row->GetTyp() == kBrRrRubrik))
            return row;
    }
    return nullptr;
}

// The enabling is brought up to date before the base class handles the notification.
int CBrRrSkapaRad::OnCtrlChanged(const PCtrlNotify& n) {
    ApplyEnabling();
    return CBokslutBaseDialog::OnCtrlChanged(n);
}

// The OK button has an id of its own, so it is handled together with IDOK. Avbryt and Hjälp are
// not handled here and go on to the base class.
bool CBrRrSkapaRad::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SKAPARAD_OK:
        case IDOK:
            OnOK();
            return true;
        case IDC_SKAPARAD_VALJ:
            OnValjRader();
            return true;
        case IDC_SKAPARAD_KONTOINFO:
            OnKontoinfo();
            return true;
        case IDC_SKAPARAD_UTSKRIFT:
            OnUtskriftsegenskaper();
            return true;
        case IDC_SKAPARAD_RUBRIK:
        case IDC_SKAPARAD_SUMMA:
        case IDC_SKAPARAD_LINJE:
        case IDC_SKAPARAD_TOMRAD:
        case IDC_SKAPARAD_SIDBRYT:
            ApplyEnabling();
            return true;
        default:
            break;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// Runs on the row the dialog holds, at once and apart from OnOK. Nothing happens if no dialog is
// installed or the properties cannot be prepared.
void CBrRrSkapaRad::OnUtskriftsegenskaper() {
    const BrRrRowPropertiesRunner& runner = BrRrRowPropertiesDialog();
    CBrRrRadEgenskap properties;
    // A new row takes its print properties from the row the dialog holds.
    if (runner && PrepareBrRrRadEgenskap(m_tree, m_row, m_bBr, properties)) (void)runner(m_row, properties, m_bBr);
}

// Sends the values as the controls hold them, disabled and hidden ones too, together with the
// kind. A missing placement moves the focus to the combo box; only a stored row closes the dialog.
void CBrRrSkapaRad::OnOK() {
    BrRrRowEditInput input;
    input.kind = GetKind();
    input.text = GetItemText(IDC_SKAPARAD_TEXT);
    input.radIds = m_radIds;
    input.placeWithin = ChosenHeading();
    input.skapaSumma = SkapaRadChecked(*this, IDC_SKAPARAD_SKAPASUMMA);
    input.tillgangssidan = SkapaRadChecked(*this, IDC_SKAPARAD_TILLGANG);
    const BrRrRowEditResult result =
        ApplyBrRrRowEdit(m_tree, m_row, m_bNewRow, m_parentAtOpening, m_bGroup, input, &m_stored);
    if (result == BrRrRowEditResult::kNoPlacement) {
        GotoCtrlById(IDC_SKAPARAD_PLACERA);
        return;
    }
    // After any other refusal the dialog stays open with the input intact.
    if (result != BrRrRowEditResult::kStored) return;
    EndDialog(IDOK);
}

// Cancelling the pick leaves m_radIds as it was, while OK with nothing ticked empties it.
void CBrRrSkapaRad::OnValjRader() {
    if (GetKind() != kBrRrKindRubrikRad) return;
    CBrRrSkapaRadChangeRadID dialog(m_bGroup, this);
    dialog.m_strRadIds = m_radIds;
    if (dialog.DoModal() == IDOK) SetRadIds(dialog.m_strResult);
}

// Passes on the ids as they stand in the dialog, including changes not yet stored by OK.
void CBrRrSkapaRad::OnKontoinfo() {
    CBaskontoDlg dialog(nullptr, m_radIds, true, this);
    (void)dialog.DoModal();
}

// The pick of company-table rows -----------------------------------------------------------

CBrRrSkapaRadChangeRadID::CBrRrSkapaRadChangeRadID(bool group, QWidget* parent)
    : CBokslutBaseDialog(kChangeRadIdTemplate, parent), m_bGroup(group) {}

CBrRrSkapaRadChangeRadID::~CBrRrSkapaRadChangeRadID() = default;

// Each line added to the list is followed by its id in m_ids, so that entry i has the id m_ids[i].
// OnCmdMsg relies on this, so the two must be filled in step.
bool CBrRrSkapaRadChangeRadID::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    m_list = new CPCheckList(this);
    m_list->SetDeleteWithWindow(true);
    // Without a list there is nothing to pick from, so the dialog ends as cancelled and
    // OnValjRader leaves its ids alone.
    if (!m_list->Attach(this, IDC_CHANGERADID_LIST)) {
        EndDialog(IDCANCEL);
        return result;
    }
    m_ids.clear();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return result;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const std::vector<CString> given = SkapaRadIdFields(m_strRadIds);
    int firstTicked = -1;
    // The rows that carry balances, in table order.
    for (int i = 0; i < table.m_Info.GetCount(); ++i) {
        const CInfoCell& info = table.m_Info.GetAt(i);
        if (info.m_nTyp != kRadTypRad && info.m_nTyp != kRadTypEkfar) continue;
        // The id column may be shorter than m_Info; a row beyond its end counts as having no id
        // and is skipped, as there would be nothing to give back.
        const CString id = i < table.m_RadId.GetCount() ? table.m_RadId.GetAt(i).GetText() : CString();
        if (id.IsEmpty()) continue;
        CString line = table.m_Tablarad.GetAt(i).GetText() + " " + id + " " + info.m_strIntervall;
        if (info.m_bUnderRad) line += " X";
        const int entry = m_list->AddString(line);
        m_ids.push_back(id);
        // Case is ignored, so a given "ekb4" ticks the row EKB4. The result then carries the
        // table's spelling, since that is what m_ids holds. Empty ids tick nothing.
        const bool ticked = std::any_of(given.begin(), given.end(),
                                        [&](const CString& g) { return !g.IsEmpty() && g.CompareNoCase(id) == 0; });
        if (ticked) {
            m_list->SetCheck(entry, 1);
            if (firstTicked < 0) firstTicked = entry;
        }
    }
    // A given id the table does not hold.
    for (const CString& g : given) {
        // An id unknown to the table is put last and ticked, so OK gives it back unless the user
        // clears it.
        if (g.IsEmpty() || table.FindRadId(g.c_str()) >= 0) continue;
        const int entry = m_list->AddString("Raden saknas i tablån " + g);
        m_ids.push_back(g);
        m_list->SetCheck(entry, 1);
    }
    // Scrolls to the first ticked table row; the missing ids appended last do not count.
    if (firstTicked >= 0) m_list->SetTopIndex(firstTicked);
    return result;
}

// Joins the ids of the ticked entries in list order, not in the order they were given. Ticks on
// entries 0 and 2 give the first and third id with one tab between them, and no ticks give an
// empty string.
bool CBrRrSkapaRadChangeRadID::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && (id == IDC_CHANGERADID_OK || id == IDOK)) {
        m_strResult.Empty();
        for (int i = 0; m_list && i < m_list->GetCount() && i < static_cast<int>(m_ids.size()); ++i) {
            if (!m_list->GetCheck(i)) continue;
            if (!m_strResult.IsEmpty()) m_strResult += "\t";
            m_strResult += m_ids[static_cast<size_t>(i)];
        }
        EndDialog(IDOK);
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}
