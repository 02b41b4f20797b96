/*
 * Puts an editable table of column definitions on the screen, on top of a model that holds the
 * definitions and a current row of its own. Grid rows count from one below the headings where the
 * model counts from zero, so the row is converted on the way in and out. A structural change runs
 * in a fixed order: take the row from the current cell, change the model, deactivate the cell,
 * sync the counts, then show the row the model now has. Redrawing and column sizing do nothing
 * until Setup has registered the cell controls.
 */
#include "areditor/content/DefAltGrid.h"

#include <QHeaderView>
#include "gridprint/gridwnd/GridCombo.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

constexpr int kDefAltYearWidth = 100;
constexpr int kDefAltTypeWidth = 120;
constexpr int kDefAltWidthWidth = 70;
// The three fixed columns and the lines between them.
constexpr int kDefAltFixedWidths = 291;

}  // namespace

CArDefAltGrid::CArDefAltGrid(CArDocDefinition* record, QWidget* parent) : CArGrid(parent), CArDefAltModel(record) {
    LoadDefinitions();
}

CArDefAltGrid::~CArDefAltGrid() = default;

void CArDefAltGrid::Setup(QWidget* dialog, int controlId) {
    (void)Init(dialog, controlId);
    RegisterControl(std::make_unique<CGridDialogComboArCell>(this));
    // Create can fail. The combo is then deleted here and none is set, which is why the drop-down
    // methods further down test GetDialogCombo for null.
    auto* combo = new CGridDialogComboAr(this);
    if (combo->Create()) {
        SetDialogCombo(combo);
    } else {
        delete combo;
    }
    verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize() + 6);
    auto type = std::make_unique<CPGridCombo>(this, kArGridTypeCombo, true);
    // The raw pointer is taken before the move, because the local unique_ptr is empty afterwards.
    m_typeCombo = type.get();
    RegisterControl(std::move(type));
    auto year = std::make_unique<CPGridCombo>(this, kArGridYearCombo, true);
    m_yearCombo = year.get();
    RegisterControl(std::move(year));
    m_typeCombo->SetChoiceList(TypeNames());
    // The first entry is the empty year.
    m_yearCombo->ResetContent();
    for (const char* year : kYears) (void)m_yearCombo->Items().AddString(CString(year));
    // Must be set before the calls that follow: RedrawAll and ResizeColumns return at once while
    // it is false.
    m_setUp = true;
    SyncCounts();
    RedrawAll();
    ResizeColumns();
}

void CArDefAltGrid::ResizeColumns() {
    if (!m_setUp) return;
    SetColWidth(1 + kYear, kDefAltYearWidth);
    SetColWidth(1 + kType, kDefAltTypeWidth);
    SetColWidth(1 + kWidth, kDefAltWidthWidth);
    // With a client width of 600 the heading gets 600 - 291 = 309 pixels; with 300 the remainder
    // of 9 is raised to 20, so the column never vanishes.
    SetColWidth(1 + kHeading, std::max(GetClientWidth() - kDefAltFixedWidths, 20));
    viewport()->update();
}

int CArDefAltGrid::SetValue(int row, int column, const CString& text) {
    const int result = CArDefAltModel::SetValue(row, column, text);
    // A type or width spreads the widths again over every row.
    RedrawAll();
    return result;
}

int CArDefAltGrid::GetCellControlId(int, int c) {
    switch (c) {
        case kHeading: return kArGridHeadingCombo;
        case kYear: return kArGridYearCombo;
        case kType: return kArGridTypeCombo;
        default: return kArGridTextEdit;
    }
}

void CArDefAltGrid::RedrawAll() {
    if (m_setUp) Redraw();
}

void CArDefAltGrid::TakeCurrentRow() {
    int row = 0;
    int column = 0;
    // Grid row 3 is model row 2. On the heading row, or without a current cell, the model keeps
    // the row it had.
    if (GetCurrentCellRowCol(row, column) && row >= 1) SetCurrentRow(row - 1);
}

void CArDefAltGrid::ShowCurrentRow(int column) {
    if (GetCount() <= 0) return;
    (void)SetCurrentCell(GetCurrentRow() + 1, column < 1 ? 1 : column);
}

void CArDefAltGrid::AfterCountChange() {
    int row = 0;
    int column = 1;
    // The cell is read before it is deactivated, and deactivated before the counts change, so that
    // none stays active on a row that is gone. If no cell was current, none is made current.
    const bool hadCell = GetCurrentCellRowCol(row, column);
    DeactivateCurrentCell();
    SyncCounts();
    if (hadCell) ShowCurrentRow(column);
    RedrawAll();
}

int CArDefAltGrid::SetColumnCount(int n) {
    TakeCurrentRow();
    const int count = CArDefAltModel::SetColumnCount(n);
    // The count edit is not written here, unlike after an inserted or deleted row.
    AfterCountChange();
    return count;
}

void CArDefAltGrid::OnInsertRow() {
    TakeCurrentRow();
    CArDefAltModel::OnInsertRow();
    AfterRowChange();
}

bool CArDefAltGrid::OnDeleteRow() {
    TakeCurrentRow();
    // When the model refuses, the grid's rows, its current cell and the count edit stay as they
    // are.
    if (!CArDefAltModel::OnDeleteRow()) return false;
    AfterRowChange();
    return true;
}

// The grid after a row was added or taken away: rows and counts anew, the
// model's current row shown in the column the user was in.
void CArDefAltGrid::AfterRowChange() {
    int row = 0;
    int column = 1;
    (void)GetCurrentCellRowCol(row, column);
    DeactivateCurrentCell();
    SyncCounts();
    // Done whether or not a cell was current before, so the model's row becomes the grid's current
    // one.
    ShowCurrentRow(column);
    RedrawAll();
    UpdateColumnCountEdit();
}

void CArDefAltGrid::UpdateColumnCountEdit() {
    auto* dialog = dynamic_cast<CPDialog*>(GetOwner());
    // In a dialog of another template the same id could belong to something else, so both the
    // template and the control's type must fit before anything is written.
    if (!dialog || dialog->GetTemplateId() != kModifyDocTemplateId) return;
    auto* edit = dynamic_cast<CPEdit*>(dialog->GetDlgItem(kColumnCountEditId));
    if (!edit) return;
    edit->SetText(FormatString("%d", GetCount()));
    // With the whole number selected, the next digit typed replaces the count instead of extending
    // it.
    if (edit->hasFocus()) edit->selectAll();
}

bool CArDefAltGrid::OnMenuCommand(int commandId) {
    if (commandId == kInsertRowCommand) {
        OnInsertRow();
        return true;
    }
    if (commandId == kDeleteRowCommand) {
        (void)OnDeleteRow();
        // The command counts as handled even when the model refused the deletion.
        return true;
    }
    return CArGrid::OnMenuCommand(commandId);
}

void CArDefAltGrid::AddMenuItems(int, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    if (menu->HasItems()) menu->AddSeparator();
    menu->AddCommand("&Skjut in rad ...\tCtrl+Ins", kInsertRowCommand, true, this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Del", kDeleteRowCommand, true, this);
}

bool CArDefAltGrid::IsHeadingDropDownOpen() const {
    const CGridDialogComboAr* combo = GetDialogCombo();
    return combo && combo->IsDroppedDown();
}

void CArDefAltGrid::CloseHeadingDropDown() {
    CGridDialogComboAr* combo = GetDialogCombo();
    if (combo && combo->IsDroppedDown()) combo->CloseDropDown();
}
