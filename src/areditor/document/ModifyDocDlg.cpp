/*
 * Runs the modal dialog that edits a document's caption, place, parts, table columns and print
 * settings. OnInitDialog attaches controls to the template's items and loads them from two
 * sources: the heading edit state (m_rubMan) for caption, placement and page settings, and the
 * document definition (m_record) for parts and columns. While the user works, OnCtrlCommitted
 * keeps the grid and the heading's placement in step with the committed controls. OnOK takes in
 * pending input, checks it, writes to both sources and closes; a refused check leaves the dialog
 * open. The ModifyDoc functions hold the rules, and this class supplies their values and shows
 * their messages.
 */
#include "areditor/document/ModifyDocDlg.h"

#include <iterator>
#include <QAbstractButton>
#include <QMouseEvent>
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/controller/ArRubMan.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/format/ReportReadOnly.h"
#include "areditor/content/DefAltGrid.h"
#include "areditor/controller/ArCtrl.h"
#include "areditor/document/ModifyDocRules.h"
#include "areditor/tree/ArTreeItem.h"
#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/combo/ComboDialog.h"
#include "uiframework/combo/DialogCombo.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"

namespace {

using ModDocDlg = CModifyDocDlg;

// clang-format off
const DlgItem kModDocDlgItems[] = {
    {IDC_STATIC, DlgItemKind::GroupBox,
     "Här anger du till vilken rad i balans-/ och resultaträkning som noten är kopplad till", 6, 4, 318, 34, 0},
    {ModDocDlg::IDC_MODDOC_LINK, DlgItemKind::PushButton, "Koppl&a not ...", 12, 17, 62, 14, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_LINKED, DlgItemKind::Edit, "", 80, 18, 238, 12, DIS_TABSTOP | DIS_READONLY},
    {IDC_STATIC, DlgItemKind::GroupBox, "Här anger du dokumentets egenskaper i trädet. ", 6, 42, 318, 48, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Ledtext:", 12, 56, 56, 8, 0},
    {ModDocDlg::IDC_MODDOC_CAPTION, DlgItemKind::Edit, "", 70, 54, 248, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Placera inom:", 12, 73, 56, 8, 0},
    {ModDocDlg::IDC_MODDOC_PLACE, DlgItemKind::ComboBox, "", 70, 71, 248, 120, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::GroupBox, "Här anger du vilka delar dokumentet består av", 6, 94, 318, 138, 0},
    {ModDocDlg::IDC_MODDOC_TEXTBEFORE, DlgItemKind::CheckBox, "Text &före tabell", 12, 106, 100, 10, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_TABLE, DlgItemKind::CheckBox, "Ta&bell", 12, 121, 50, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Antal &kolumner:", 66, 122, 56, 8, 0},
    {ModDocDlg::IDC_MODDOC_COLUMNS, DlgItemKind::Edit, "", 124, 120, 30, 12, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_LINE, DlgItemKind::CheckBox, "L&inje under tabellrubrik", 170, 121, 120, 10, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_GRID, DlgItemKind::Static, "GXWND", 12, 136, 306, 78, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_TEXTAFTER, DlgItemKind::CheckBox, "Text &efter tabell", 12, 218, 100, 10, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::GroupBox, "Utskriftsegenskaper", 6, 236, 318, 40, 0},
    {ModDocDlg::IDC_MODDOC_PAGEHEADER, DlgItemKind::CheckBox, "Skriv &ut med sidhuvud", 12, 248, 120, 10, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_NEWPAGE, DlgItemKind::CheckBox, "&Starta på ny sida", 170, 248, 120, 10, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_PAGENUMBER, DlgItemKind::CheckBox, "Skriv ut med sidnu&mmer", 12, 261, 120, 10, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_NUMBERING, DlgItemKind::CheckBox, "P&åbörja ny sidnumrering", 170, 261, 120, 10,
     DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_OK, DlgItemKind::DefPushButton, "&OK", 164, 282, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 219, 282, 50, 14, DIS_TABSTOP},
    {ModDocDlg::IDC_MODDOC_HELP, DlgItemKind::PushButton, "&Hjälp", 274, 282, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kModDocDlgTemplate{821, "Ändra dokument", 330, 302, 0, kModDocDlgItems,
                                     static_cast<int>(std::size(kModDocDlgItems))};

// The drop-down's list header: two columns, each 0, 50, 1, 1 without a
// title of its own (the titles are the header text's).
const ListColumnDesc kModDocComboLayout[] = {
    {0, 50, true, true},
    {0, 50, true, true},
    {kEndOfColumns, 0, false, false},
};

// The placement list as the heading editor fills it: each entry keeps its
// tree item.
class ModDocPlacementList : public CArItemCombo {
public:
    // Keeps references only, so the combo and the vector must outlive the list; FillPlacementCombo
    // uses it as a local over two members.
    ModDocPlacementList(CPCombo& combo, std::vector<CArDocTreeItem*>& items) : m_combo(combo), m_items(items) {}
    void ResetContent() override {
        // Combo and vector are emptied together, because a row's index in one is used as the index
        // in the other.
        m_combo.ResetContent(false);
        m_items.clear();
    }
    int AddItem(const CString& text, CArDocTreeItem* item) override {
        // One item is stored for each row added, which lets ChosenPlacement turn the combo's index
        // straight into a tree item. This holds as long as rows are appended in call order; a
        // sorted combo would pair texts with the wrong items.
        m_items.push_back(item);
        return m_combo.AddString(text);
    }
    void SetCurSel(int index) override { m_combo.setCurrentIndex(index); }

private:
    CPCombo& m_combo;
    std::vector<CArDocTreeItem*>& m_items;
};

}  // namespace

// The controller must not be null, since the initialisers dereference it; RunModifyDocDlg tests
// for that before constructing. The record is loaded here, before any window exists, so
// OnInitDialog can build the grid on it.
CModifyDocDlg::CModifyDocDlg(CArTreeItemList* tree, CArCtrl* controller, bool create, bool noteDefault,
                             QWidget* parent)
    : CBokslutBaseDialog(kModDocDlgTemplate, parent),
      m_tree(tree),
      m_controller(controller),
      m_rubMan(&controller->GetRubMan()),
      m_record(&controller->LoadDocumentDefinition(&controller->GetRubMan(), create)),
      m_create(create),
      m_noteDefault(noteDefault) {}

CModifyDocDlg::~CModifyDocDlg() {
    // Closing the window here, rather than leaving it to the base destructor, means the grid and
    // the other members still exist while the window goes down.
    if (IsWindowCreated()) DestroyWindow();
}

bool CModifyDocDlg::IsChecked(int id) const {
    auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    // An id without a button reads as unticked.
    return box && box->isChecked();
}

void CModifyDocDlg::SetChecked(int id, bool checked) {
    // Works on attached CPCheckButton controls and does nothing for any other widget, which is why
    // OnInitDialog attaches the boxes before it sets them.
    if (auto* box = dynamic_cast<CPCheckButton*>(GetDlgItem(id))) box->SetCheck(checked ? 1 : 0);
}

void CModifyDocDlg::EnableItem(int id, bool enable) {
    if (QWidget* item = GetDlgItem(id)) item->setEnabled(enable);
}

// Without a tree there is no place or name to choose: OnInitDialog then disables the caption,
// placement and page controls, and OnOK skips both their checks and their storing.
bool CModifyDocDlg::NamesParent() const { return m_rubMan->GetTree() != nullptr; }

// The order matters: controls are attached before they are filled, the grid is set up before its
// count is shown, and the placement is filled before the page boxes are judged by the parent.
bool CModifyDocDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    if (m_create) setWindowTitle(ToQString(CString("Skapa dokument")));

    for (int id : {IDC_MODDOC_TEXTBEFORE, IDC_MODDOC_TABLE, IDC_MODDOC_TEXTAFTER, IDC_MODDOC_LINE}) {
        auto* box = new CPCheckButton(this);
        box->SetAutoDelete(true);
        (void)box->Attach(this, id);
    }
    m_columns = new CPEdit(this);
    m_columns->SetAutoDelete(true);
    (void)m_columns->Attach(this, IDC_MODDOC_COLUMNS, PEF_EDITABLE | PEF_INT);
    (void)m_columns->CreateSpinStrip();
    m_linked = new CPEdit(this);
    m_linked->SetAutoDelete(true);
    (void)m_linked->Attach(this, IDC_MODDOC_LINKED, PEF_TEXT);
    // The grid works on the same record that OnOK stores into, so its later comparison with the
    // loaded columns and the write-back concern one object.
    m_grid = std::make_unique<CArDefAltGrid>(m_record);
    m_grid->SetReportGroup(m_controller ? m_controller->GetGroup() : nullptr);
    m_grid->Setup(this, IDC_MODDOC_GRID);

    // The parts as loaded.
    SetChecked(IDC_MODDOC_TEXTBEFORE, m_record->hadTextBefore != 0);
    SetChecked(IDC_MODDOC_TABLE, m_record->hadTable != 0);
    SetChecked(IDC_MODDOC_TEXTAFTER, m_record->hadTextAfter != 0);
    // The line belongs to the table's heading, so its box is loaded only when the record came with
    // a table.
    if (m_record->hadTable) SetChecked(IDC_MODDOC_LINE, m_record->loadedLineUnderHeading != 0);
    // The current flags start out equal to the loaded ones, so the record shows no changed part
    // until OnOK stores the boxes.
    m_record->textBefore = m_record->hadTextBefore;
    m_record->table = m_record->hadTable;
    m_record->textAfter = m_record->hadTextAfter;
    // A document without a table shows 0 here, although a committed count is never below 1.
    m_columns->SetText(m_record->hadTable ? FormatString("%d", m_grid->GetCount()) : CString("0"));

    m_caption = new CPEdit(this);
    m_caption->SetAutoDelete(true);
    (void)m_caption->Attach(this, IDC_MODDOC_CAPTION, PEF_EDITABLE | PEF_TEXT);
    m_place = new CPCombo(this);
    m_place->SetAutoDelete(true);
    (void)m_place->Attach(this, IDC_MODDOC_PLACE, PEF_DEFAULT);
    for (int id : {IDC_MODDOC_NEWPAGE, IDC_MODDOC_PAGEHEADER, IDC_MODDOC_PAGENUMBER, IDC_MODDOC_NUMBERING}) {
        auto* box = new CPCheckButton(this);
        box->SetAutoDelete(true);
        (void)box->Attach(this, id);
    }

    if (NamesParent()) {
        const CReportRub& rub = m_rubMan->GetWorkingRub();
        m_caption->SetText(m_rubMan->GetRubText());
        // Besides filling the list, this may already move the heading, to the notes document for a
        // new note. The parent is therefore fetched after it.
        FillPlacementCombo();
        SetChecked(IDC_MODDOC_NEWPAGE, rub.m_nPageBreak != 0);
        CArDocTreeItem* parent = m_rubMan->GetParentItem();
        // The root is the tree item that has no heading of its own. Page header, page number and
        // new numbering can be set only for a document directly beneath it; the new-page box stays
        // enabled at every level.
        const bool underRoot = parent && !m_rubMan->GetTree()->GetRub(parent);
        for (int id : {IDC_MODDOC_PAGEHEADER, IDC_MODDOC_PAGENUMBER, IDC_MODDOC_NUMBERING}) EnableItem(id, underRoot);
        if (underRoot) {
            // Only values above zero tick these three boxes, so a negative setting shows as
            // unticked, unlike the page break, where any non-zero value ticks.
            SetChecked(IDC_MODDOC_PAGEHEADER, rub.m_nShowPageHeader > 0);
            SetChecked(IDC_MODDOC_PAGENUMBER, rub.m_nShowPageNumber > 0);
            SetChecked(IDC_MODDOC_NUMBERING, rub.m_nStartPageNumbering > 0);
        }
    } else {
        for (int id : {IDC_MODDOC_CAPTION, IDC_MODDOC_PLACE, IDC_MODDOC_NEWPAGE, IDC_MODDOC_PAGEHEADER,
                       IDC_MODDOC_PAGENUMBER, IDC_MODDOC_NUMBERING})
            EnableItem(id, false);
    }
    // With no column definitions there is no cell to stand on, so the current cell is left alone.
    if (m_grid->GetCount() > 0) (void)m_grid->SetCurrentCell(1, 1);
    ShowLinkedRows();
    return result;
}

void CModifyDocDlg::ShowLinkedRows() {
    // The text is read afresh from the working heading each time, so calling this again after the
    // link dialog is enough to update the field.
    if (m_linked) m_linked->SetText(ModifyDocLinkedRows(m_rubMan->GetWorkingRub()));
}

void CModifyDocDlg::OnLinkNote() {
    // The field is refreshed only when the link dialog ended with OK; after a cancel or a refused
    // unlock it keeps its text.
    if (ModifyDocLinkNote(m_rubMan->GetWorkingRub(), m_create, m_noteDefault)) ShowLinkedRows();
}

void CModifyDocDlg::FillPlacementCombo() {
    if (!m_place) return;
    // The wrapper is needed only during the fill; the tree items remain in m_placeItems for
    // ChosenPlacement.
    ModDocPlacementList list(*m_place, m_placeItems);
    (void)ModifyDocFillPlacement(*m_rubMan, list, m_noteDefault);
}

CArDocTreeItem* CModifyDocDlg::ChosenPlacement() const {
    const int index = m_place ? m_place->currentIndex() : -1;
    // No combo, no selection (-1) or an index past the stored items gives null, which
    // ModifyDocCheckPlacement turns into a refusal and ModifyDocUpdatePlacement ignores.
    return index >= 0 && index < static_cast<int>(m_placeItems.size()) ? m_placeItems[static_cast<size_t>(index)]
                                                                        : nullptr;
}

void CModifyDocDlg::UpdatePlacement() { ModifyDocUpdatePlacement(*m_rubMan, ChosenPlacement()); }

int CModifyDocDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    // The base class handles the commit first, so the text read below is the committed one, and
    // its result is returned unchanged.
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    if (n.id == IDC_MODDOC_COLUMNS && m_columns && m_grid) {
        const ModifyDocCount count = ModifyDocColumnCount(m_columns->GetText());
        // The corrected count goes back into the edit and on to the grid, so the two agree: typing
        // 15 shows 10 and gives the grid 10 columns.
        m_columns->SetText(FormatString("%d", count.shown));
        // Replacing the text would otherwise leave the user without a selection; selecting it all
        // lets the next digit typed replace the number.
        if (m_columns->hasFocus()) m_columns->selectAll();
        (void)m_grid->SetColumnCount(count.shown);
        if (count.tickTable) SetChecked(IDC_MODDOC_TABLE, true);
    } else if (n.id == IDC_MODDOC_PLACE) {
        // The heading moves as soon as a placement is committed, not first at OK; the check in
        // OnOK then repeats the move for the final choice.
        UpdatePlacement();
    }
    return result;
}

void CModifyDocDlg::FillDialogCombo(CPComboDialogList* list) {
    if (!list) return;
    // The list is emptied before the report is looked up, so without a report controller it ends
    // up empty rather than showing old rows.
    list->ResetContent();
    CArReportCtrl* report = m_controller->GetReportCtrl();
    if (!report) return;
    // Keys number the rows actually listed, not the presets: if the first preset is unknown to the
    // report, the second one gets key 0.
    int key = 0;
    for (const CString& row : ModifyDocPresetRows(report->RefreshFields()))
        (void)list->AddStringKey(row, FormatString("%d", key++));
}

CString CModifyDocDlg::GetDialogComboHeader() const { return ModifyDocPresetHeader(); }

const ListColumnDesc* CModifyDocDlg::GetDialogComboLayout() { return kModDocComboLayout; }

// The grid's control id selects the preset list here and, in the two methods below, its titles and
// columns. The three must treat the same id alike, or rows, titles and layout would come from
// different sources.
void CModifyDocDlg::FillComboList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) {
    if (id == IDC_MODDOC_GRID) {
        FillDialogCombo(list);
        return;
    }
    CBokslutBaseDialog::FillComboList(id, list, filter, lastCharIsControl);
}

CString CModifyDocDlg::GetComboHeaderText(int id) {
    return id == IDC_MODDOC_GRID ? GetDialogComboHeader() : CBokslutBaseDialog::GetComboHeaderText(id);
}

const ListColumnDesc* CModifyDocDlg::GetComboColumns(int id) {
    return id == IDC_MODDOC_GRID ? GetDialogComboLayout() : CBokslutBaseDialog::GetComboColumns(id);
}

// Returning true ends the handling of a command. Ids not taken here, such as Cancel and Help, go
// on to the base class.
bool CModifyDocDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_MODDOC_OK) {
        OnOK();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_MODDOC_LINK) {
        OnLinkNote();
        return true;
    }
    // The grid's commands also while the focus is elsewhere in the dialog.
    if (m_grid && id == CArDefAltGrid::kInsertRowCommand) {
        m_grid->OnInsertRow();
        return true;
    }
    if (m_grid && id == CArDefAltGrid::kDeleteRowCommand) {
        (void)m_grid->OnDeleteRow();
        return true;
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// Shows the message first and moves the focus afterwards, so the user lands on the control to
// correct once the box is closed. The dialog stays open because the caller returns without ending
// it.
void CModifyDocDlg::Refuse(const CString& message, int focusId) {
    (void)PWarningBox(message.str().c_str(), "OK", 1, 1, 0);
    GotoCtrlById(focusId);
}

void CModifyDocDlg::OnOK() {
    // For a read-only report OK acts as Cancel: nothing is checked or stored, and the caller gets
    // IDCANCEL.
    if (IsReportReadOnly(m_controller ? m_controller->GetGroup() : nullptr)) {
        EndDialog(IDCANCEL);
        return;
    }
    // Text still being typed in an edit or a grid cell must be taken in first, otherwise the
    // checks and the store below would work on the previous values.
    CommitFocusedCtrl();
    if (m_grid) {
        (void)m_grid->StoreDialogCombo();
        (void)m_grid->StoreCurrentCell();
    }
    if (NamesParent()) {
        // The check also acts: when it passes, the heading has been moved to the chosen place and
        // named by the caption.
        const ModifyDocRefusal refusal =
            ModifyDocCheckPlacement(*m_rubMan, ChosenPlacement(), m_caption ? m_caption->GetText() : CString());
        if (!refusal.message.IsEmpty()) {
            Refuse(refusal.message, refusal.focusId);
            return;
        }
    }
    if (m_grid) {
        // The widths are checked before any page setting or part is stored, so a refusal leaves
        // the record's parts and columns as they were.
        const CString widths = ModifyDocWidthMessage(*m_grid);
        if (!widths.IsEmpty()) {
            Refuse(widths, IDC_MODDOC_GRID);
            return;
        }
    }
    if (NamesParent()) {
        // The caption was taken as the heading's name by the check.
        if (m_create) (void)m_rubMan->SetTitle(m_caption->GetText());
        m_rubMan->SetPageBreak(IsChecked(IDC_MODDOC_NEWPAGE) ? 1 : 0);
        m_rubMan->SetShowPageHeader(IsChecked(IDC_MODDOC_PAGEHEADER));
        m_rubMan->SetShowPageNumber(IsChecked(IDC_MODDOC_PAGENUMBER));
        m_rubMan->SetStartPageNumbering(IsChecked(IDC_MODDOC_NUMBERING));
    }
    if (m_grid) {
        ModifyDocParts parts;
        // Boxes become exactly 0 or 1, because ModifyDocStoreParts compares them with the loaded
        // flags as numbers.
        parts.textBefore = IsChecked(IDC_MODDOC_TEXTBEFORE) ? 1 : 0;
        parts.table = IsChecked(IDC_MODDOC_TABLE) ? 1 : 0;
        parts.textAfter = IsChecked(IDC_MODDOC_TEXTAFTER) ? 1 : 0;
        parts.lineUnderHeading = IsChecked(IDC_MODDOC_LINE) ? 1 : 0;
        ModifyDocStoreParts(*m_record, parts, *m_grid);
    }
    EndDialog(IDOK);
}

void CModifyDocDlg::OnCancel() {
    if (m_grid && m_grid->IsHeadingDropDownOpen()) {
        // Returning here keeps the dialog open; a second Escape then reaches the base class and
        // cancels.
        m_grid->CloseHeadingDropDown();
        return;
    }
    CBokslutBaseDialog::OnCancel();
}

// A press that reaches the dialog itself landed outside the open drop-down, so both kinds of
// drop-down are closed before the base class sees the event.
void CModifyDocDlg::mousePressEvent(QMouseEvent* event) {
    if (m_grid) m_grid->CloseHeadingDropDown();
    (void)CPDialogComboEdit::CloseCurrentDropDown();
    CBokslutBaseDialog::mousePressEvent(event);
}

// The dialog lives on the stack for one run. A null controller is answered as a cancel, because
// the constructor could not handle it.
int RunModifyDocDlg(CArTreeItemList* tree, CArCtrl* controller, bool isNew, bool ownNote, int extra,
                    QWidget* parent) {
    (void)extra;
    if (!controller) return IDCANCEL;
    CModifyDocDlg dialog(tree, controller, isNew, ownNote, parent);
    return dialog.DoModal();
}
