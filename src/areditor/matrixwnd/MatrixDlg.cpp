/*
 * Runs the modal window in which the report's matrix values are viewed, edited, imported, printed
 * and exported. RunMatrixDialog builds a CMatrixDlg, whose constructor creates the matrix;
 * OnInitDialog then takes in marked imports and connects the grid, the year buttons, the document
 * combo and the check boxes to it. Later commits come through OnCtrlCommitted, which changes the
 * shown rows or columns, recalculates sums where needed and redraws. Edits stay in the matrix
 * until OnOK stores them and reports the changed fields. The grid counts rows and columns from 1,
 * the matrix from 0.
 */
#include "areditor/matrixwnd/MatrixDlg.h"

#include <climits>
#include <iterator>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/format/MatrixFields.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "areditor/matrixwnd/MatrixPrintable.h"
#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/gridwnd/GridMoves.h"
#include "import/arimport/ImportBokslutDlg.h"
#include "model/data/SamtrakData.h"
#include "model/services/GroupServices.h"
#include "model/services/ReportCtrl.h"
#include "platform/FileSystem.h"
#include "printroad/job/PrintHandler.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/app/BokBaseApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/PrintEntry.h"
#include "tables/TablesHooks.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kMatrixItems[] = {
    {IDC_MATRIX_CURRENT, DlgItemKind::RadioButton, "&Innevarande år", 7, 5, 72, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_MATRIX_PREVIOUS, DlgItemKind::RadioButton, "&Föregående år", 82, 5, 72, 10, 0},
    {IDC_MATRIX_CURRENCY, DlgItemKind::CheckBox, "Visa valutakolumner", 160, 5, 90, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_MATRIX_IDCOLUMN, DlgItemKind::CheckBox, "Visa ID-kolumn", 255, 5, 75, 10, DIS_TABSTOP},
    {IDC_MATRIX_DOCLABEL, DlgItemKind::Static, "&Visa dokument", 340, 6, 56, 8, 0},
    {IDC_MATRIX_DOCUMENT, DlgItemKind::ComboBox, "", 398, 4, 123, 150, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_MATRIX_UNIT, DlgItemKind::Static, "Belopp anges i  #", 7, 19, 200, 8, DIS_NOPREFIX},
    {IDC_MATRIX_GRID, DlgItemKind::Static, "GXWND", 7, 30, 514, 117, DIS_TABSTOP},
    {IDC_MATRIX_PREVIEW, DlgItemKind::PushButton, "Förhands&granska ...", 7, 153, 70, 14, DIS_TABSTOP},
    {IDC_MATRIX_TOFILE, DlgItemKind::PushButton, "&Skriv ut till fil ...", 80, 153, 70, 14, DIS_TABSTOP},
    {IDC_MATRIX_PRINT_ADJ, DlgItemKind::PushButton, "Skriv ut &med just. ...", 153, 153, 70, 14, DIS_TABSTOP},
    {IDC_MATRIX_PRINT_NOADJ, DlgItemKind::PushButton, "Skriv ut &utan just. ...", 226, 153, 70, 14, DIS_TABSTOP},
    {IDC_MATRIX_IMPORT, DlgItemKind::PushButton, "Uppgifter f&rån import ...", 299, 153, 72, 14, DIS_TABSTOP},
    {IDC_MATRIX_OK, DlgItemKind::DefPushButton, "&OK", 377, 153, 46, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 426, 153, 46, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 475, 153, 46, 14, DIS_TABSTOP},
    {IDC_MATRIX_CLEAR, DlgItemKind::PushButton, "&Töm kolumn ...", 7, 173, 10, 10, DIS_HIDDEN | DIS_DISABLED},
};
// clang-format on

const DlgTemplate kMatrixTemplate{IDD_MATRIX, "Uppgifter ÅR", 528, 173, DS_RESIZABLE, kMatrixItems,
                                  static_cast<int>(std::size(kMatrixItems))};

const PLayoutEntry kMatrixLayout[] = {
    {IDC_MATRIX_GRID, 1, 1},         {IDC_MATRIX_PREVIEW, 0, -1},   {IDC_MATRIX_TOFILE, 0, -1},
    {IDC_MATRIX_PRINT_ADJ, 0, -1},   {IDC_MATRIX_PRINT_NOADJ, 0, -1}, {IDC_MATRIX_IMPORT, 0, -1},
    {IDC_MATRIX_OK, -1, -1},         {IDCANCEL, -1, -1},            {ID_HELP, -1, -1},
    {-1, 0, 0}};

constexpr int kMatrixWindowWidth = 1024;
constexpr int kMatrixWindowHeight = 640;
constexpr int kMatrixComboItemWidth = 200;
// Used when MeasureItemHeight gets no font.
constexpr int kMatrixComboDefaultHeight = 20;
// The entry's document: its place in the matrix's list.
constexpr int kMatrixRubrikRole = Qt::UserRole + 7;

// Draws an entry of the document combo indented by its level.
class CMatrixComboDelegate : public QStyledItemDelegate {
public:
    // The combo is the delegate's Qt parent and so deletes it, which keeps the m_combo reference
    // valid for the delegate's whole life.
    explicit CMatrixComboDelegate(CPMatrixCombo& combo) : QStyledItemDelegate(&combo), m_combo(combo) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const QFont font = m_combo.font();
        return QSize(kMatrixComboItemWidth, CPMatrixCombo::MeasureItemHeight(&font));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(m_combo.font());
        // Text and level both come from the CRubrik behind the entry, not from the model's display
        // text. An entry without one is drawn empty.
        const CRubrik* rubrik = m_combo.GetItemRubrik(index.row());
        const int indent = CPMatrixCombo::ItemIndent(rubrik ? rubrik->m_nLevel : 0);
        const QRect text = option.rect.adjusted(indent, 2, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          ToQString(m_combo.GetItemText(index.row())));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(palette.text().color(), 1, Qt::DotLine));
            // A one pixel pen draws the right and bottom edges just outside the rectangle, so it
            // is shrunk by one to stay within the item.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    CPMatrixCombo& m_combo;
};

}  // namespace

// Keys ------------------------------------------------------------------------------

MatrixGridKey MatrixGridKeyAnswer(int key, Qt::KeyboardModifiers modifiers, bool currentReadOnly) {
    // Enter on the numeric keypad arrives with KeypadModifier set; without the mask it would count
    // as a modified key and not move.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier) return {};
        // In a read-only cell Enter goes right, towards cells that can be filled in; in an
        // editable one it goes down the column.
        return {MatrixGridKey::kMove, currentReadOnly ? kMoveRight : kMoveDown};
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (mods & (Qt::ControlModifier | Qt::AltModifier)) return {};
        // Qt normally reports Shift+Tab as Key_Backtab, but Tab with the Shift modifier is
        // accepted too. In an editable cell Tab thus moves down and Shift+Tab up; in a read-only
        // cell they move right and left.
        const bool back = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        if (currentReadOnly) return {MatrixGridKey::kMove, back ? kMoveLeft : kMoveRight};
        return {MatrixGridKey::kMove, back ? kMoveUp : kMoveDown};
    }
    default: return {};
    }
}

// Grid ------------------------------------------------------------------------------

CMatrixGrid::CMatrixGrid(CMatrixDlg* dialog, QWidget* parent) : CPGrid(parent), m_dialog(dialog) {}

void CMatrixGrid::OnInitFont(QFont& font) {
    font.setFamily(QStringLiteral("Arial"));
    font.setPixelSize(kFontPixelHeight);
}

// Finds the cell a key acts on and gives it counted from 0. With no data, or no rows or columns,
// it returns false and leaves r and c alone.
bool CMatrixGrid::GetWalkCell(int& r, int& c) {
    CPGridData* data = GetGridData();
    if (!data || data->GetRowCount() <= 0 || data->GetColumnCount() <= 0) return false;
    int row = 0;
    int column = 0;
    if (GetCurrentCellRowCol(row, column) && row >= 1 && column >= 1) {
        r = row - 1;
        c = column - 1;
        return true;
    }
    // The counts are known to be above 0 here, which std::clamp needs for a lower bound of 1. A
    // top row of 5 in data of 3 rows becomes 3, giving r = 2.
    r = std::clamp(GetTopRow(), 1, data->GetRowCount()) - 1;
    c = std::clamp(GetLeftCol(), 1, data->GetColumnCount()) - 1;
    return true;
}

bool CMatrixGrid::ProcessKeys(QWidget* source, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) return CPGrid::ProcessKeys(source, event);
    QWidget* grabber = QWidget::mouseGrabber();
    // While the grid or a child of it holds the mouse, no key walks the cells: Escape lets go of
    // the mouse and the rest go to the base class.
    const bool captured = grabber && (grabber == this || isAncestorOf(grabber));
    if (captured) {
        if (event->key() == Qt::Key_Escape) {
            grabber->releaseMouse();
            return true;
        }
        return CPGrid::ProcessKeys(source, event);
    }
    int r = 0;
    int c = 0;
    const bool hasCell = GetWalkCell(r, c);
    // IsCellReadOnly is asked only when there is a cell; otherwise the answer is that of an
    // editable one.
    const MatrixGridKey answer = MatrixGridKeyAnswer(event->key(), event->modifiers(), hasCell && IsCellReadOnly(r, c));
    if (answer.kind == MatrixGridKey::kMove) {
        // In an empty grid the walking keys are swallowed, so they do not reach the base class.
        if (!hasCell) return true;
        int row = 0;
        int column = 0;
        // Without a current cell the walk starts at the top-left visible
        // cell.
        if (!GetCurrentCellRowCol(row, column) || row < 1 || column < 1) (void)SetCurrentCell(r + 1, c + 1);
        // The walk stops at the grid's edges: a move past them goes nowhere,
        // but the value typed there is stored (and summed) as a move would.
        if (!MoveCurrentCell(answer.direction)) (void)StoreCurrentCell();
        return true;
    }
    return CPGrid::ProcessKeys(source, event);
}

// Combo -----------------------------------------------------------------------------

CPMatrixCombo::CPMatrixCombo(QWidget* parent) : CPCombo(parent) {}

void CPMatrixCombo::AddRubrik(const CRubrik& rubrik) {
    const int index = AddString(rubrik.m_strTitle);
    // The entry keeps the address of the CRubrik, not a copy. The object must therefore stay where
    // it is for as long as the combo lists it; a change to the matrix's document list calls for a
    // new FillDocumentCombo.
    if (index >= 0) setItemData(index, QVariant::fromValue(static_cast<quintptr>(reinterpret_cast<quintptr>(&rubrik))),
                                kMatrixRubrikRole);
}

// Gives null for -1, the index of a combo without a selection, as well as for an entry without
// stored data, so callers can pass currentIndex() straight in.
const CRubrik* CPMatrixCombo::GetItemRubrik(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    const QVariant data = itemData(index, kMatrixRubrikRole);
    if (!data.isValid()) return nullptr;
    return reinterpret_cast<const CRubrik*>(data.value<quintptr>());
}

CString CPMatrixCombo::GetItemText(int index) const {
    const CRubrik* rubrik = GetItemRubrik(index);
    return rubrik ? rubrik->m_strTitle : CString();
}

int CPMatrixCombo::MeasureItemHeight(const QFont* font) {
    if (!font) return kMatrixComboDefaultHeight;
    const QFontMetrics metrics(*font);
    // One tenth is added to the height of an "M" in whole numbers: 10 gives 11, while 9 gives 99 /
    // 10 = 9 and so gains nothing.
    return metrics.boundingRect(QLatin1Char('M')).height() * 11 / 10;
}

// Levels 0 and 1 both start at 3; each level after that adds 5, so level 2 starts at 8 and level 3
// at 13.
int CPMatrixCombo::ItemIndent(int level) { return 3 + (level > 1 ? (level - 1) * 5 : 0); }

// Window ----------------------------------------------------------------------------

CMatrixDlg::CMatrixDlg(CSamtrakData* group, CReportRub* heading, QWidget* parent)
    : CBokslutBaseDialog(kMatrixTemplate, parent), m_pGroup(group), m_pHeading(heading) {
    // Values belong to the annual report: its lock decides.
    m_bArsredovisning = 1;
    m_matrix = std::make_unique<CMatrixPrintable>(group);
    SetLayoutTable(kMatrixLayout);
}

CMatrixDlg::~CMatrixDlg() {
    // The window is taken down first, while the matrix and the other members it works with still
    // exist. Deleting a null grid does nothing.
    if (IsWindowCreated()) DestroyWindow();
    delete m_grid.data();
}

bool CMatrixDlg::IsPreviousYearChosen() const { return m_year && m_year->GetCheckedId() == IDC_MATRIX_PREVIOUS; }

bool CMatrixDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();

    // Values of companies marked for import are taken in and stored at
    // once.
    {
        // The import object writes into the matrix and is gone at the end of the block, before the
        // values are stored. m_bValuesChanged is not set for this, so Cancel does not ask about
        // values that are already saved.
        CImportBokslutDlg import(m_matrix->GetDictList(), *m_matrix);
        if (import.ImportMarkedArUppgifter()) m_matrix->AddImportedFields();
    }
    m_matrix->StoreCompanyValues();
    UpdateReportFields();

    m_matrix->SetMenuTarget(this);
    m_grid = new CMatrixGrid(this, this);
    (void)m_grid->SetGridData(this, IDC_MATRIX_GRID, m_matrix.get(), nullptr);

    m_year = new CPRadio(this);
    m_year->SetAutoDelete(true);
    // The list of button ids ends with -1.
    const int yearIds[] = {IDC_MATRIX_CURRENT, IDC_MATRIX_PREVIOUS, -1};
    (void)m_year->Attach(this, yearIds);
    (void)m_year->SetValue(m_matrix->IsPreviousYear() ? IDC_MATRIX_PREVIOUS : IDC_MATRIX_CURRENT);
    m_combo = new CPMatrixCombo(this);
    m_combo->SetAutoDelete(true);
    m_combo->Attach(this, IDC_MATRIX_DOCUMENT, PEF_DEFAULT);
    // setItemDelegate does not take ownership in Qt; the delegate belongs to the combo through its
    // parent.
    m_combo->setItemDelegate(new CMatrixComboDelegate(*m_combo));
    m_currency = new CPCheckButton(this);
    m_currency->SetAutoDelete(true);
    (void)m_currency->Attach(this, IDC_MATRIX_CURRENCY);
    // Currency columns start out visible only when the matrix has foreign currency; the ID column
    // always does.
    m_currency->SetCheck(m_matrix->HasForeignCurrency() ? 1 : 0);
    m_idColumn = new CPCheckButton(this);
    m_idColumn->SetAutoDelete(true);
    (void)m_idColumn->Attach(this, IDC_MATRIX_IDCOLUMN);
    m_idColumn->SetCheck(1);

    // The size is set before centring, since the centred position depends on it.
    SetSize(kMatrixWindowWidth, kMatrixWindowHeight);
    CenterWindow();

    if (GetDlgItem(IDC_MATRIX_UNIT)) {
        SetItemText(IDC_MATRIX_UNIT, FormatString("Belopp i %s", m_pGroup ? m_pGroup->m_Enhet.GetText() : CString()));
    }

    FillDocumentCombo(*m_combo, m_pHeading);
    // Without a heading, or with one that is not in the list, the first document is shown.
    if (m_combo->currentIndex() < 0 && m_combo->count() > 0) m_combo->setCurrentIndex(0);
    // Needs the year buttons and the combo's selection in place, as it reads both.
    ApplyMode();
    (void)m_matrix->SetVisibleColumns(false, true, m_currency->IsChecked(), m_idColumn->IsChecked(), 0);
    // Every row is prepared, whichever document is shown first: the
    // values of rows outside it are stored by OK as well.
    m_matrix->PrepareRateTypes(false);
    m_matrix->RecalcSums();
    // Only the current year lets the user switch the currency columns, so the box is greyed for
    // the previous one.
    EnableCtrl(IDC_MATRIX_CURRENCY, !IsPreviousYearChosen());
    RefreshGrid();
    return result;
}

// Fills the combo in the order of the matrix's document list, so an entry's index matches its
// place there. The heading is matched by address; when none matches, no entry is chosen here.
void CMatrixDlg::FillDocumentCombo(CPMatrixCombo& combo, const CReportRub* heading) {
    combo.ResetContent(false);
    int chosen = -1;
    const std::vector<CRubrik>& list = m_matrix->GetRubriker();
    for (size_t i = 0; i < list.size(); ++i) {
        combo.AddRubrik(list[i]);
        if (heading && list[i].m_pRub == heading) chosen = static_cast<int>(i);
    }
    if (chosen >= 0) combo.setCurrentIndex(chosen);
}

// A document reaches to the row before the next entry of the same or a higher rank. With levels 1,
// 2, 2, 1 starting at rows 0, 1, 5 and 9, the second entry covers rows 1 to 4, the first 0 to 8,
// and the last runs from 9 to INT_MAX. Without a selection both ends are -1.
void CMatrixDlg::GetSelectedRange(int& first, int& last) const {
    first = -1;
    last = -1;
    if (!m_combo) return;
    const int index = m_combo->currentIndex();
    const CRubrik* chosen = m_combo->GetItemRubrik(index);
    if (!chosen) return;
    first = chosen->m_nFirstRow;
    last = INT_MAX;
    for (int i = index + 1; i < m_combo->count(); ++i) {
        const CRubrik* later = m_combo->GetItemRubrik(i);
        // A deeper level belongs to the chosen document, so its rows are kept in the range.
        if (later && later->m_nLevel <= chosen->m_nLevel) {
            last = later->m_nFirstRow - 1;
            break;
        }
    }
}

void CMatrixDlg::RefreshGrid() {
    if (!m_grid) return;
    // The counts follow the matrix; the grid lays its columns out again.
    m_grid->UpdateFromData(m_matrix.get());
    m_grid->Redraw();
}

// Hands the chosen year and row range to the matrix but redraws nothing; callers refresh the grid
// afterwards.
void CMatrixDlg::ApplyMode() {
    int first = -1;
    int last = -1;
    GetSelectedRange(first, last);
    m_matrix->SetMode(IsPreviousYearChosen(), first, last, false);
}

// Sets the columns from the check boxes, recalculates the sums and only then refreshes, so the
// grid is never laid out with old sums. A check box that does not exist yet counts as unchecked.
void CMatrixDlg::ApplyColumns() {
    (void)m_matrix->SetVisibleColumns(false, true, m_currency && m_currency->IsChecked(),
                                      m_idColumn && m_idColumn->IsChecked(), 0);
    m_matrix->RecalcSums();
    RefreshGrid();
}

int CMatrixDlg::OnCtrlCommitted(const PCtrlNotify& n) {
    const int result = CBokslutBaseDialog::OnCtrlCommitted(n);
    if (!m_matrix) return result;
    // Done on every commit, whichever control it came from, so the box follows the year buttons
    // without a case of its own.
    EnableCtrl(IDC_MATRIX_CURRENCY, !IsPreviousYearChosen());
    switch (n.id) {
    case IDC_MATRIX_GRID:
        // A value stored in the grid is a change; one typed and taken back
        // with Escape is not.
        m_bValuesChanged = true;
        m_matrix->RecalcSums();
        // A stored value changes no row or column counts, so a redraw is enough here.
        if (m_grid) m_grid->Redraw();
        break;
    case IDC_MATRIX_DOCUMENT:
        // Another document changes which rows are shown, so the grid has to take its counts from
        // the matrix again.
        ApplyMode();
        RefreshGrid();
        break;
    case IDC_MATRIX_CURRENT:
    case IDC_MATRIX_PREVIOUS:
        // The year has to be set before ApplyColumns, whose sums and layout are then made for the
        // new year.
        ApplyMode();
        ApplyColumns();
        break;
    case IDC_MATRIX_CURRENCY:
    case IDC_MATRIX_IDCOLUMN: ApplyColumns(); break;
    default: break;
    }
    return result;
}

void CMatrixDlg::OnSize(int type, int cx, int cy) {
    CBokslutBaseDialog::OnSize(type, cx, cy);
    // The columns are not fitted to the size of a minimized window.
    if (m_grid && !isMinimized()) m_grid->LayoutColumns();
}

void CMatrixDlg::OnOK() {
    // Text still being typed lives in the control or the grid cell. Both are committed first, or
    // StoreCompanyValues would save the old value.
    CommitFocusedCtrl();
    if (m_grid) (void)m_grid->CommitCurrentCell();
    m_matrix->StoreCompanyValues();
    UpdateReportFields();
    EndDialog(IDOK);
}

// Yes takes the same way as the OK button and closes with IDOK. No closes without storing, and any
// other answer keeps the window open with the edits intact.
void CMatrixDlg::OnCancel() {
    if (m_bValuesChanged) {
        switch (MessageQuestion("Ska gjorda ändringar sparas?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: OnOK(); return;
        case IDNO: break;
        default: return;
        }
    }
    EndDialog(IDCANCEL);
}

// Without a group there is nothing to unlock and the answer is no. Callers ask before they change
// anything, and stop quietly when refused.
bool CMatrixDlg::MayEdit() { return m_pGroup && m_pGroup->QueryUnlock(true) != 0; }

void CMatrixDlg::UpdateReportFields() {
    // The finished parts of the report that show a changed detail go back
    // to "Ändrad"; the open report window repaints through the report's
    // listener.
    std::vector<CString> changed = m_matrix->GetChangedFields();
    ::UpdateReportFields(m_pGroup ? m_pGroup->GetReportCtrl() : nullptr, changed);
    // Emptied after reporting, so that the call from OnOK does not report again what the call at
    // opening already did.
    m_matrix->ClearChangedFields();
}

void CMatrixDlg::OnClearColumn() {
    if (!MayEdit() || !m_grid) return;
    int row = 0;
    int column = 0;
    // Row or column 0 is a header and not a cell of the matrix, so there is no column to clear.
    if (!m_grid->GetCurrentCellRowCol(row, column) || row < 1 || column < 1) return;
    const int c = column - 1;
    CString title = m_matrix->GetColumnTitle(c);
    const bool previous = m_matrix->IsPreviousYear();
    CString question;
    // An adjustment column's own title does not say what it adjusts, so the question names the
    // column to its left. As the very first column it has no neighbour and the name stays empty.
    if (title == "Justering") {
        title = c > 0 ? m_matrix->GetColumnTitle(c - 1) : CString();
        question = previous ? "Ska justeringskolumnen för %s föregående år tömmas?"
                            : "Ska justeringskolumnen för %s innevarande år tömmas?";
    } else {
        question = previous ? "Ska kolumnen för %s föregående år tömmas?" : "Ska kolumnen för %s innevarande år tömmas?";
    }
    if (MessageQuestion(FormatString(question.c_str(), title).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    (void)m_matrix->ClearColumn(m_matrix->MapCol(c));
    // Sums follow the cleared values first; then the current cell is reloaded and the grid
    // redrawn, so that both show the new state.
    m_matrix->RecalcSums();
    (void)m_grid->ReloadCurrentCell();
    m_grid->Redraw();
    m_bValuesChanged = true;
}

// The import dialog works directly on the matrix. Only after IDOK are the imported fields added,
// and the caller is left to recalculate and refresh.
int CMatrixDlg::RunImportDialog() {
    CImportBokslutDlg import(m_matrix->GetDictList(), *m_matrix, this);
    const int result = import.DoModal();
    if (result == IDOK) m_matrix->AddImportedFields();
    return result;
}

void CMatrixDlg::OnImport() {
    if (!MayEdit()) return;
    if (RunImportDialog() != IDOK) return;
    // The group is marked as modified at once, not first at OK.
    if (m_pGroup) m_pGroup->SetModified(1);
    m_bValuesChanged = true;
    m_matrix->RecalcSums();
    RefreshGrid();
    MessageInfo("Uppdatering av värdena klar");
}

void CMatrixDlg::PrintMatrix(bool adjustment) {
    // Brings a value still being edited into the matrix before the pages are made from it.
    if (m_grid) (void)m_grid->CommitCurrentCell();
    std::unique_ptr<CPrintHandler> job = NewPrintHandler(true);
    // With no pages added the job is dropped without a message; the same goes for a failed
    // CreatePages.
    if (AddMatrixPrintPages(*job, MakeMatrixPrintPages(*m_matrix, adjustment)) == 0) return;
    if (!job->CreatePages(1, kMaxPrintPages)) return;
    // The preview takes over the job, so it must not be used here afterwards.
    ShowModalPreview(std::move(job));
}

CString CMatrixDlg::DefaultExportPath() {
    CString folder;
    // When the application object is of another type, or has no documents folder, the bare file
    // name is returned. A folder "/data" gives "/data/Dokument/Uppgifter ÅR.txt".
    if (auto* app = dynamic_cast<CBokBaseApp*>(GetAppSupport())) folder = app->GetDataDocumentsFolder();
    if (folder.IsEmpty()) return "Uppgifter ÅR.txt";
    if (folder.Right(1) != "/") folder += "/";
    folder += "Dokument";
    // The folder is made when missing; nothing else needs telling.
    (void)filesys::CreateDir(folder);
    return folder + "/Uppgifter ÅR.txt";
}

bool CMatrixDlg::ChooseExportPath(CString& path) {
    // Kept in a variable declared before the dialog, which receives only a pointer to its text.
    const CString start = DefaultExportPath();
    CPFileDialog dialog(false, "*.txt", start.c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                        "txt-filer (*.txt)|*.txt|Alla filer (*.*)|*.*||", this);
    dialog.SetTitle("Utskrift av uppgifter till fil");
    // path is written only on OK; after Cancel the caller's string is unchanged.
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

// Tells the user the outcome either way, so the caller has no message of its own to show.
bool CMatrixDlg::ExportTo(const CString& path) {
    if (m_matrix->ExportToTextFile(path)) {
        (void)MessageWarningType("Utskriften klar", MB_OK | MB_ICONINFORMATION);
        return true;
    }
    (void)MessageWarningType(FormatString("Kan ej skapa '%s'.", path).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CMatrixDlg::OnPrintToFile() {
    // Writing to a file asks for the same unlock as the editing commands do.
    if (!MayEdit()) return;
    if (m_grid) (void)m_grid->CommitCurrentCell();
    CString path;
    if (!ChooseExportPath(path)) return;
    (void)ExportTo(path);
}

void CMatrixDlg::OnPreview() {
    const CRubrik* chosen = m_combo ? m_combo->GetSelectedRubrik() : nullptr;
    if (!chosen) return;
    if (m_grid) (void)m_grid->CommitCurrentCell();
    // Every matrix field of the preview shows the window's values, which
    // outlive the print job.
    const CMatrixLiveValues live(&m_matrix->GetGroupDict(), &m_matrix->GetSubsidiaryDict(),
                                 m_matrix->FindParentDict());
    auto* reportCtrl = m_pGroup ? dynamic_cast<CArReportCtrl*>(m_pGroup->GetReportCtrl()) : nullptr;
    // Without a report controller of this type an empty context is used.
    CArReportContext report = reportCtrl ? reportCtrl->GetContext() : CArReportContext();
    // The context carries a plain pointer to the local object, so printing must be over when this
    // method returns.
    report.matrixValues = &live;
    auto* visitor = new CRepVisitorPrint(report);
    // Limits the print to the chosen document; an entry without a heading object sets no such
    // limit.
    if (chosen->m_pRub) visitor->SetSingleHeading(chosen->m_pRub);
    std::unique_ptr<CPrintHandler> job = NewPrintHandler(true);
    (void)job->AddPrintData(visitor, 0);
    if (!job->CreatePages(1, kMaxPrintPages)) return;
    // The job itself tells whether it goes to a preview; if not, its pages are printed straight
    // away.
    if (job->m_previewMode) {
        ShowModalPreview(std::move(job));
        return;
    }
    (void)job->PrintPages(nullptr);
}

// Returns true for the commands handled here. The rest, among them Cancel and Help, go on to the
// base class.
bool CMatrixDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED || code == 0) {
        switch (id) {
        case IDC_MATRIX_OK:
        // The OK button has an id of its own, so plain IDOK is taken as well and both end in OnOK.
        case IDOK: OnOK(); return true;
        // The template's button for this is hidden and disabled, so a user cannot click it; the
        // branch serves the command when it comes another way.
        case IDC_MATRIX_CLEAR: OnClearColumn(); return true;
        case IDC_MATRIX_IMPORT: OnImport(); return true;
        case IDC_MATRIX_TOFILE: OnPrintToFile(); return true;
        case IDC_MATRIX_PRINT_ADJ: PrintMatrix(true); return true;
        case IDC_MATRIX_PRINT_NOADJ: PrintMatrix(false); return true;
        case IDC_MATRIX_PREVIEW: OnPreview(); return true;
        default: break;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// Opening ---------------------------------------------------------------------------

bool RunMatrixDialog(CSamtrakData* group, CReportRub* heading, QWidget* parent) {
    const CReportCtrl* report = group ? group->GetReportCtrl() : nullptr;
    if (!report || !report->HasDocument()) {
        MessageWarning("'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");
        return false;
    }
    CMatrixDlg dialog(group, heading, parent);
    (void)dialog.DoModal();
    return true;
}

// The hooks are the window's edges: each opens the open group's matrix in
// front of the main window.
void InstallMatrixWindow() {
    // The group is looked up at each call and not at installation, so the hook follows whichever
    // group is open at the time.
    SetupDialogs().runAnnualReportDetails = [] { (void)RunMatrixDialog(GetSamtrakData(), nullptr, CMainFrame::Get()); };
    TablesHooks().annualReportData = [] {
        CSamtrakData* group = GetSamtrakData();
        const CReportCtrl* report = group ? group->GetReportCtrl() : nullptr;
        // Without a document the table shows its own message.
        if (!report || !report->HasDocument()) return false;
        // The document has been checked just above, so the warning in RunMatrixDialog does not
        // appear on top of the table's own message.
        return RunMatrixDialog(group, nullptr, CMainFrame::Get());
    };
    InstallMatrixPrintouts();
}

// Undoes InstallMatrixWindow in full: both hooks are emptied and the printouts are removed with
// them.
void UninstallMatrixWindow() {
    SetupDialogs().runAnnualReportDetails = nullptr;
    TablesHooks().annualReportData = nullptr;
    UninstallMatrixPrintouts();
}
