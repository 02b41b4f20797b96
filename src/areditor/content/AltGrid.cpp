/*
 * Shows the table of the shown alternative as grid cells and writes typed text back to it through
 * the controller. Each read starts from the item index and turns a data row into a table row by
 * subtracting one, since data row 0 holds the column headings. A write passes through line-break,
 * note, choice and date handling before the controller stores it, and a refusal returns 0. The
 * note entries translate between stored document ids and shown titles, so they must be filled
 * before note cells can be read or written sensibly. Keys and menu entries go as commands to the
 * grid's parent window.
 */
#include "areditor/content/AltGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepValueType.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/format/ArCellFormat.h"
#include "annualreport/format/ColumnWidths.h"
#include "areditor/controller/ArCtrl.h"
#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "gridprint/gridwnd/GridCombo.h"
#include "model/services/ArFormatSettings.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// The XBRL tuples whose cells the editor checks.
constexpr const char* kAltTupleShareCapital = "UpplysningarAktiekapitalBeloppsslag";
constexpr const char* kAltTupleDebtMaturity = "ForfallotiderSkulderSkuldpost";
constexpr const char* kAltTupleSecurities = "StalldaSakerheter";
constexpr const char* kAltTupleContingent = "Ansvarsforbindelser";
constexpr const char* kAltTupleAuditDate = "RevisionensAvslutandeDatum";
constexpr const char* kAltTupleSigningDate = "UndertecknandeAvArsredovisningDatum";

// Tuple names are matched without regard to letter case, and the row rules below all rest on this.
bool AltTupleIs(const CString& tuple, const char* name) { return tuple.CompareNoCase(name) == 0; }

// Rows whose first column takes its text from a fixed list.
bool AltColumnZeroChoice(const CString& tuple) {
    return AltTupleIs(tuple, kAltTupleShareCapital) || AltTupleIs(tuple, kAltTupleDebtMaturity);
}

// Here the fixed list applies to the columns after the first; column 0 stays free text.
bool AltOtherColumnChoice(const CString& tuple) {
    return AltTupleIs(tuple, kAltTupleSecurities) || AltTupleIs(tuple, kAltTupleContingent);
}

// In these rows the columns after the first must hold a date, which SetCellTextEx enforces.
bool AltDateRow(const CString& tuple) {
    return AltTupleIs(tuple, kAltTupleAuditDate) || AltTupleIs(tuple, kAltTupleSigningDate);
}

// The heading row's grey: red, green and blue 210.
constexpr COLORREF kAltHeadingGrey = 0xD2D2D2;

}  // namespace

// ---------------------------------------------------------------------------
// CAltGridData: binding and reading

void CAltGridData::SetController(CArCtrl* controller) {
    // The controller must be stored before the rebuild, which reads through it. The item index
    // should be set by then too: with -1 the column count is 0 and the widths end up empty.
    m_controller = controller;
    RebuildColumnWidths();
}

int CAltGridData::GetRowCount() {
    if (m_itemIndex < 0 || !m_controller || !m_controller->GetTable(m_itemIndex)) return 0;
    // The two extra rows are the headings and the empty appending row, so a table of 3 rows gives
    // 5 data rows, 0 to 4.
    return m_controller->GetTableRowCount(m_itemIndex) + 2;
}

int CAltGridData::GetColumnCount() {
    if (m_itemIndex < 0 || !m_controller || !m_controller->GetTable(m_itemIndex)) return 0;
    return m_controller->GetTableColumnCount(m_itemIndex);
}

// A table without rows still counts 2 here, so in effect this asks whether there is a table with
// at least one column.
bool CAltGridData::HasData() { return GetRowCount() >= 1 && GetColumnCount() >= 1; }

// Takes row before column, while the controller wants column before row; keep the swap when
// changing either call.
int CAltGridData::CellType(int tableRow, int column) {
    return m_controller ? m_controller->GetCellType(m_itemIndex, column, tableRow) : kRepTypNone;
}

CString CAltGridData::GetCellText(int r, int c) {
    if (r < 0 || !m_controller || m_itemIndex < 0) return CString();
    if (r == 0) return m_controller->GetColumnHeading(m_itemIndex, c);
    const CRepTabell* table = m_controller->GetTable(m_itemIndex);
    if (!table) return CString();
    const int tableRow = r - 1;
    const int type = CellType(tableRow, c);
    CString text = table->GetCellText(c, tableRow);
    // The cell stores a document id and shows the title found for it. An id with no entry shows as
    // empty, which is also what happens while the note list is unfilled.
    if (type == kRepTypNotRef) {
        CString shown;
        for (const CAltNoteEntry& entry : m_notes) {
            if (entry.key.CompareNoCase(text) == 0) {
                shown = entry.text;
                break;
            }
        }
        text = shown;
    }
    // Text that does not parse as a number is shown as stored, whatever the cell's type. CNum6
    // also serves as the reference value for the comparisons below.
    CNum6 six;
    if (text.IsEmpty() || !six.Parse(text, CNum::kCharProcess, CNum::kCharProcess) || !six.IsValid()) return text;
    const auto trimmed = [&six] { return six.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess); };
    switch (type) {
        case kRepTypText:
        // Text types keep their digits exactly as stored, with no grouping, even when they look
        // like a number.
        case kRepTypTalText: return text;
        case kRepTypTal1: {
            CNum1 one;
            (void)one.Parse(text, CNum::kCharProcess, CNum::kCharProcess);
            // The CNum1 form is used only when it equals the CNum6 value. Otherwise the trimmed
            // form is shown, so the display does not hide that the stored number is more precise.
            if (one.IsValid() && one.Compare(six) == 0) {
                return one.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
            }
            return trimmed();
        }
        case kRepTypTal2: {
            CNum2 two;
            (void)two.Parse(text, CNum::kCharProcess, CNum::kCharProcess);
            if (two.IsValid() && two.Compare(six) == 0) {
                return two.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
            }
            return trimmed();
        }
        default: return trimmed();
    }
}

int CAltGridData::GetDefaultColWidth(int c) {
    if (!m_controller || !m_controller->GetTable(m_itemIndex)) return 0;
    // Gives 0 for a column outside the built widths, for example after the table gained a column
    // but before RebuildColumnWidths ran.
    return c >= 0 && c < static_cast<int>(m_columnWidths.size()) ? m_columnWidths[static_cast<size_t>(c)] : 0;
}

CString CAltGridData::GetRowTupleName(int r) {
    const CRepTabell* table = m_controller ? m_controller->GetTable(m_itemIndex) : nullptr;
    const CRepTabellRad* row = table ? table->GetRow(r - 1) : nullptr;
    return row ? row->m_strXbrlName : CString();
}

// Entries are separated by line feeds. SetCellTextEx checks typed text against this same list, so
// changing an entry here also changes what can be stored.
CString CAltGridData::GetCellChoiceList(int r, int c) {
    const CString tuple = GetRowTupleName(r);
    if (c == 0 && AltTupleIs(tuple, kAltTupleShareCapital)) {
        return "Ingående belopp\nNyemission\nFondemission\nNedsättning\nÖvrigt\nUtgående belopp";
    }
    if (c == 0 && AltTupleIs(tuple, kAltTupleDebtMaturity)) {
        // The fourth entry is the program's own text, letter for letter.
        return "Obligationslån\nSkulder till kreditinstitut\nSkulder till samtrakföretag\n"
               "ESkulder till intresseföretag\nAndra långfristiga skulder\nSumma";
    }
    // The leading line feed makes an empty first entry, which lets the user clear the cell; the
    // lists for column 0 have none, so an empty text is refused there.
    if (c != 0 && AltOtherColumnChoice(tuple)) return "\nInga";
    return CString();
}

int CAltGridData::GetCellControlId(int r, int c) {
    // A note reference takes precedence over the row's tuple. The conditions after it must stay in
    // step with the choice check in SetCellTextEx, or a cell would offer free typing and then
    // refuse the text.
    if (r >= 1 && CellType(r - 1, c) == kRepTypNotRef) return kAltGridNoteCombo;
    const CString tuple = r >= 1 ? GetRowTupleName(r) : CString();
    const bool choice = c == 0 ? AltColumnZeroChoice(tuple) : AltOtherColumnChoice(tuple);
    return choice ? static_cast<int>(kGridCombo) : static_cast<int>(kAltGridTextEdit);
}

COLORREF CAltGridData::GetCellBackColor(int r, int c) {
    if (r == 0) return kAltHeadingGrey;
    return CPGridData::GetCellBackColor(r, c);
}

// ---------------------------------------------------------------------------
// Writing

CString AltCellLineBreaks(const CString& text) {
    // Text without a break is returned untouched. Otherwise "a\nb\rc\r\nd" becomes
    // "a\r\nb\r\nc\r\nd", and a second pass changes nothing.
    if (text.Find('\n') < 0 && text.Find('\r') < 0) return text;
    std::string out;
    const std::string& in = text.str();
    out.reserve(in.size() + 8);
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' || in[i] == '\n') {
            out += "\r\n";
            // Steps over the line feed of a CR LF pair, which would otherwise count as a second
            // break.
            if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
            continue;
        }
        out += in[i];
    }
    return CString(out);
}

// Works through the checks in order: position, heading, note title to id, choice list, date. The
// document is touched only once they have passed.
int CAltGridData::SetCellTextEx(int r, int c, const CString& typed, int flag) {
    // The editor's lines end in a line feed; the report's in CR LF.
    const CString text = AltCellLineBreaks(typed);
    if (r < 0 || !m_controller || m_itemIndex < 0 || !m_controller->GetTable(m_itemIndex)) return 0;
    if (c < 0 || c >= GetColumnCount()) return 0;
    if (r == 0) {
        CString heading = text;
        const CReportRub* rub = m_controller->GetCurrentRub();
        const int length = text.GetLength();
        // The period heading of that one statement breaks after its first date.
        if (rub && rub->m_strDocId.CompareNoCase("S4003") == 0 && length > 12 && length % 2 == 1 &&
            text[length / 2] == '-') {
            // With "200101-201231" the length is 13 and the middle index 6 is the hyphen, giving
            // "200101-", a break and "201231". Storing the result again leaves it alone: its
            // length is 15 and index 7 is the carriage return.
            heading = text.Left(length / 2 + 1) + "\r\n" + text.Right(length / 2);
        }
        return m_controller->SetColumnHeadingText(m_itemIndex, c, heading, flag != 0) ? 1 : 0;
    }
    const int tableRow = r - 1;
    const int rowCount = m_controller->GetTableRowCount(m_itemIndex);
    // A table row equal to the row count is the appending row and is allowed; anything beyond it
    // is refused.
    if (tableRow > rowCount) return 0;
    const CString tuple = GetRowTupleName(r);
    CString value = text;
    // The appending row has no cell to ask for its type yet, so the column's type stands in.
    const int type = tableRow < rowCount ? CellType(tableRow, c) : m_controller->GetColumnType(m_itemIndex, c);
    if (type == kRepTypNotRef) {
        // An unknown title is not refused but stores an empty reference. Where two notes share a
        // title, the first entry wins.
        value.Empty();
        for (const CAltNoteEntry& entry : m_notes) {
            if (entry.text.CompareNoCase(text) == 0) {
                value = entry.key;
                break;
            }
        }
    }
    if ((c == 0 && AltColumnZeroChoice(tuple)) || (c != 0 && AltOtherColumnChoice(tuple))) {
        // The added line feed closes the last entry, so Find has an end for each one. For
        // "\nInga\n" the loop compares the empty text at 0, then "Inga" from 1 to 5, and stops at
        // 6.
        const CString list = GetCellChoiceList(r, c) + "\n";
        bool found = false;
        int start = 0;
        while (start < list.GetLength()) {
            const int end = list.Find('\n', start);
            if (list.Mid(start, end - start).CompareNoCase(value) == 0) {
                found = true;
                break;
            }
            start = end + 1;
        }
        // Refusing here, ahead of AppendTableRow, keeps a rejected text in the last row from
        // leaving an empty table row behind. A match ignores letter case, and the text is stored
        // as typed, not as listed.
        if (!found) return 0;
    }
    if (c != 0 && AltDateRow(tuple)) {
        const CPDate date(value.c_str());
        if (!date.IsSet()) return 0;
        // The date is written back in one layout, so the stored text does not depend on how it was
        // typed.
        value = date.Format(2, '-');
    }
    // The empty row at the end takes the value as a new table row.
    if (tableRow == rowCount && !m_controller->AppendTableRow(m_itemIndex)) return 0;
    return m_controller->SetTableCellText(m_itemIndex, c, tableRow, value) ? 1 : 0;
}

// Gives the current cell's data row and fails on the heading row, which is no table row. The
// appending row passes, so callers may hand the controller an index equal to the row count. Use r
// only when this returns true.
bool CAltGridData::CurrentDataRow(int& r) {
    int c = 0;
    CPGridLink* grid = GetGrid();
    if (!grid || !m_altGrid || !m_altGrid->GetCurrentCell(r, c)) return false;
    return r >= 1;
}

bool CAltGridData::InsertRowAtCurrent() {
    int r = 0;
    if (!m_controller || !CurrentDataRow(r)) return false;
    return m_controller->InsertTableRow(m_itemIndex, r - 1) != 0;
}

bool CAltGridData::DeleteCurrentRow() {
    int r = 0;
    if (!m_controller || !CurrentDataRow(r)) return false;
    return m_controller->DeleteTableRow(m_itemIndex, r - 1) != 0;
}

void CAltGridData::RedrawAll() {
    if (m_altGrid) m_altGrid->viewport()->update();
}

// SetItemIndex does not call this, so the widths of the previous table stay in use until it runs
// again. Clearing before the early return makes each width 0 when there is no table.
void CAltGridData::RebuildColumnWidths() {
    m_columnWidths.clear();
    const int count = GetColumnCount();
    if (count <= 0) return;
    std::vector<int> types(static_cast<size_t>(count), -1);
    std::vector<int> widths(static_cast<size_t>(count), -1);
    for (int c = 0; c < count; ++c) {
        if (!m_controller) continue;
        types[static_cast<size_t>(c)] = m_controller->GetColumnType(m_itemIndex, c);
        widths[static_cast<size_t>(c)] = m_controller->GetColumnWidth(m_itemIndex, c);
    }
    // The widths array is both input and result: it goes in with the controller's column widths
    // and comes out as the values GetColumnPercent hands to the grid.
    DistributeColumnWidths(types.data(), widths.data(), count);
    m_columnWidths = widths;
    if (m_altGrid) {
        m_altGrid->LayoutColumns();
        RedrawAll();
    }
}

// ---------------------------------------------------------------------------
// Notes

void CAltGridData::AddNoteEntry(const CString& text, const CString& key) {
    // The list is what the cells are translated with and the combo is what the user picks from, so
    // both are filled together. Without a combo only the list grows.
    m_notes.push_back({text, key});
    if (m_noteCombo) m_noteCombo->AddStringData(text, key);
}

void CAltGridData::FillNoteCombo() {
    m_notes.clear();
    if (m_noteCombo) m_noteCombo->ResetContent();
    // The empty entry has to come first. The dashed line also has an empty key, and an empty
    // reference would otherwise be shown as dashes.
    AddNoteEntry(CString(), CString());
    if (m_controller && m_controller->GetReportCtrl()) {
        CRepVisitorGetNotID visitor(*this);
        visitor.VisitCtrl(*m_controller->GetReportCtrl());
    }
}

void CRepVisitorGetNotID::VisitCtrl(CReportCtrl& ctrl) {
    auto* report = dynamic_cast<CArReportCtrl*>(&ctrl);
    if (!report) return;
    // The data document goes first, so its key is found before the template's when both have a
    // note of the same title. Picking the dashed line stores an empty reference, as its key is
    // empty.
    if (CReportDoc* data = report->GetDataDoc()) VisitDoc(*data);
    m_data.AddNoteEntry("-----------------", CString());
    if (CReportDoc* tmpl = report->GetTemplateDoc()) VisitDoc(*tmpl);
}

void CRepVisitorGetNotID::VisitDoc(CReportDoc& doc) { CRepVisitorAllData::VisitDoc(doc); }

void CRepVisitorGetNotID::VisitRub(CReportRub& rub) {
    // The document id becomes the key, so a part without one cannot be referred to and is left
    // out, as is one without a note mark.
    if (!rub.m_strDocId.IsEmpty() && rub.m_nNoteMark) m_data.AddNoteEntry(rub.GetTitle(1), rub.m_strDocId);
    CRepVisitorAllData::VisitRub(rub);
}

// ---------------------------------------------------------------------------
// Formats

bool CAltGridData::GetCellFormat(CArCellFormat& format, int tableRow, int column, bool keep) {
    const CRepTabell* table = m_controller ? m_controller->GetTable(m_itemIndex) : nullptr;
    if (!table) return false;
    // The heading row has no row in the table to take a kind from, so it gets a fixed one.
    const int kind = tableRow == kArHeadingRow ? kArKindTableHeadingRow : GetTableRowKind(table, tableRow);
    (void)ResolveCell(GetArFormatSettings(), format, table, tableRow, column, kind, keep);
    return true;
}

// Looks at the row's and the cell's own formats separately, so both marks can be set at once. The
// heading and appending rows are outside the range and get none.
bool CAltGridData::MarkOwnFormat(int tableRow, int column, bool& cellMark, bool& rowMark) {
    cellMark = rowMark = false;
    const CRepTabell* table = m_controller ? m_controller->GetTable(m_itemIndex) : nullptr;
    if (!table || tableRow < 0 || tableRow >= table->GetRowCount()) return false;
    CArCellFormat row;
    rowMark = row.ForTableRow(table, tableRow);
    CArCellFormat cell;
    cellMark = cell.ForTableCell(table, tableRow, column);
    return cellMark || rowMark;
}

bool CAltGridData::IsCellBold(int r, int c) {
    CArCellFormat format;
    // The limit leaves out the appending row: with 3 table rows the count is 5 and rows 0 to 3
    // pass. Without a table the count is 0 and each row is refused.
    if (r < 0 || r > GetRowCount() - 2 || !GetCellFormat(format, r - 1, c, false)) return false;
    return format.m_nBold == 1;
}

bool CAltGridData::IsCellItalic(int r, int c) {
    CArCellFormat format;
    if (r < 0 || r > GetRowCount() - 2 || !GetCellFormat(format, r - 1, c, false)) return false;
    return format.m_nItalic == 1;
}

bool CAltGridData::GetCellHorzAlign(int r, int c, int& alignment) {
    if (r < 0 || r > GetRowCount() - 2 || !m_controller) return false;
    CArCellFormat format;
    if (!GetCellFormat(format, r - 1, c, false)) return false;
    // Taken from the column's type rather than the cell's, so the heading row lines up with the
    // cells below it: text to the left, other types to the right.
    const int byType = m_controller->GetColumnType(m_itemIndex, c) == kRepTypText ? kArAlignLeft : kArAlignRight;
    switch (format.AlignmentCode(byType)) {
        case kArAlignCentre: alignment = kAlignCentre; break;
        case kArAlignRight: alignment = kAlignRight; break;
        default: alignment = kAlignLeft; break;
    }
    return true;
}

void CAltGridData::AdjustCellStyle(CPCellStyle& style, int r, int c) {
    CPGridData::AdjustCellStyle(style, r, c);
    // The headings and rows take several lines; the appending row is one
    // line high, but what is typed there may break its line as well.
    // Enter leaves the cell as in every grid: a line break in a cell is
    // the window's command (Ctrl+Enter), which stores it as CR LF.
    if (r >= 0 && r <= GetRowCount() - 2) {
        style.wrapText = true;
        style.multiLine = true;
    } else if (r == GetRowCount() - 1) {
        style.multiLine = true;
    }
}

// The row argument is unused: the command goes to the parent window under the same id as the
// menu's delete entry, so key and menu take one path.
void CAltGridData::OnRowCommand(int) {
    if (m_altGrid) (void)SendMenuCommand(m_altGrid->parentWidget(), 505);
}

void CAltGridData::OnRowInsertCommand(int, bool) {
    if (m_altGrid) (void)SendMenuCommand(m_altGrid->parentWidget(), 506);
}

// ---------------------------------------------------------------------------
// The context menu

void CAltGridData::AddCellMenuItems(int r, int c) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || !menu->GetMenu() || !m_altGrid) return;
    // The commands are aimed at the grid's parent, the same window the row keys send to.
    QWidget* target = m_altGrid->parentWidget();
    menu->AddSeparator();
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", 506, true, target);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", 505, true, target);
    menu->AddCommand("In&foga radbrytning ...\tCtrl+Enter", 45014, true, target);
    menu->AddSeparator();
    menu->AddCommand("Hämta grunduppgifter ...", 45015, true, target);
    int currentRow = 0;
    int currentColumn = 0;
    // The property and text style entries act on a cell, so they are offered only when there is a
    // current one.
    if (m_altGrid->GetCurrentCell(currentRow, currentColumn)) {
        menu->AddSeparator();
        menu->AddCommand("Egenskaper rad ...\tAlt+Skift+Enter", 45003, true, target);
        menu->AddCommand("Egenskaper cell ...\tAlt+Enter", 45004, true, target);
        menu->AddSeparator();
        // The program's own text: Ctrl+F beside the bold command.
        menu->AddCommand("Fet text\tCtrl+F", 45010, true, target);
        menu->AddCommand("Kursiv text\tCtrl+E", 45011, true, target);
        menu->AddCommand("Understruken\tCtrl+U", 45016, true, target);
    }
}

// ---------------------------------------------------------------------------
// The text cell

CPArGridGXEditControl2::CPArGridGXEditControl2(CPGridBase* grid, CAltGrid* altGrid)
    : CPGridEdit(grid, kAltGridTextEdit), m_altGrid(altGrid) {}

void CPArGridGXEditControl2::DrawOwnFormatMarks(QPainter& painter, const QRect& rect, bool cellMark, bool rowMark) {
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    for (int i = 0; i < 4; ++i) {
        // With a right edge at 99 the cell mark's lines run from 96, 97, 98 and 99 to 99, forming
        // a small triangle in the corner; the row mark mirrors it on the left.
        const int length = 4 - i;
        const int y = rect.top() + i;
        if (cellMark) painter.drawLine(rect.right() - length + 1, y, rect.right(), y);
        if (rowMark) painter.drawLine(rect.left(), y, rect.left() + length - 1, y);
    }
    painter.restore();
}

void CPArGridGXEditControl2::Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
                                  const CGridDrawState& state) {
    // The base draws first, since it would otherwise paint over the marks.
    CPGridEdit::Draw(painter, rect, row, column, look, state);
    if (!m_altGrid || state.header) return;
    bool cellMark = false;
    bool rowMark = false;
    // Grid numbers count the grid's own header row and column.
    if (row >= 1 && column >= 1 && m_altGrid->MarkOwnFormat(row - 1, column - 1, cellMark, rowMark)) {
        // The row mark is limited to the first data column, so it appears once per row. Grid row 3
        // becomes data row 2 here and table row 1 in CAltGrid::MarkOwnFormat.
        DrawOwnFormatMarks(painter, rect, cellMark, rowMark && column == 1);
    }
}

// ---------------------------------------------------------------------------
// CAltGrid

CAltGrid::CAltGrid(QWidget* parent) : CPGrid(parent) {}

bool CAltGrid::Attach(QWidget* dialog, int controlId, CAltGridData* data) {
    if (!data) return false;
    m_data = data;
    data->SetAltGrid(this);
    if (!SetGridData(dialog, controlId, data, nullptr)) return false;
    RegisterControl(std::make_unique<CPArGridGXEditControl2>(this, this));
    auto combo = std::make_unique<CPGridCombo>(this, kAltGridNoteCombo, true);
    // The plain pointer is taken before the move, after which the local owner is empty.
    m_noteCombo = combo.get();
    RegisterControl(std::move(combo));
    // Entries added before this point reach only the list, so FillNoteCombo has to run after
    // Attach for the combo to show them.
    data->SetNoteCombo(m_noteCombo);
    return true;
}

bool CAltGrid::MarkOwnFormat(int r, int c, bool& cellMark, bool& rowMark) {
    cellMark = rowMark = false;
    if (!m_data || r < 1) return false;
    return m_data->MarkOwnFormat(r - 1, c, cellMark, rowMark);
}

bool CAltGrid::ProcessKeys(QWidget* source, QKeyEvent* event) {
    if (event && event->type() == QEvent::KeyPress && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier)) {
        // Returning false leaves the key unhandled here, so the window's line-break command can
        // receive it. Return and the keypad's Enter both count, also with further modifiers held
        // beside Ctrl.
        return false;
    }
    return CPGrid::ProcessKeys(source, event);
}
