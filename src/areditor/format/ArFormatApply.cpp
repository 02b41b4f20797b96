/*
 * Holds the logic behind the formatting dialogs without any window. The Prepare functions build
 * two records, the inherited values and the element's resolved format, and the resolved one also
 * carries the pointer and position of the element. The Apply functions take that record back with
 * the chosen texts, check the size, parse the texts into stored values and write them to the
 * element the record points at.
 */
#include "areditor/format/ArFormatApply.h"

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/format/ArFormatChoices.h"
#include "foundation/format/StrUtil.h"
#include "model/services/ArFormatSettings.h"
#include "printroad/device/FontPoints.h"

namespace {

// The records name their elements read-only (resolving never changes
// them); the dialogs that were handed them write the user's choices back.
template <class T>
T* FormatApplyWritable(const T* element) {
    // Valid only while the element itself was not created const; the dialog openers take non-const
    // pointers, which meets this.
    return const_cast<T*>(element);
}

}  // namespace

ArFormatRecords PrepareRowFormat(const CArFormatSettings& settings, const CRepTabell* table, int row) {
    ArFormatRecords records;
    const int kind = GetTableRowKind(table, row);
    ApplyToFormat(settings, records.inherited, kind);
    // Copied before the row's own attributes are laid on, so inherited keeps only the settings of
    // the row kind while resolved goes one level further.
    records.resolved = records.inherited;
    records.resolved.m_pTable = table;
    records.resolved.m_nRow = row;
    records.resolved.m_nKind = kind;
    (void)records.resolved.ForTableRow(table, row);
    return records;
}

ArFormatRecords PrepareCellFormat(const CArFormatSettings& settings, const CRepTabell* table, int row, int cell) {
    ArFormatRecords records;
    // A heading cell belongs to no data row whose kind could be asked, so its kind is fixed.
    const int kind = row == kArHeadingRow ? kArKindTableHeadingRow : GetTableRowKind(table, row);
    ApplyToFormat(settings, records.inherited, kind);
    (void)records.inherited.ForTableRow(table, row);
    records.inherited.m_pTable = table;
    records.inherited.m_nRow = row;
    records.inherited.m_nCell = cell;
    records.inherited.m_nKind = kind;
    // Here the copy comes after the row level is in, as a cell inherits from its row: inherited
    // holds settings plus row, resolved adds the cell. Position and kind are set before the copy
    // so that both records have them.
    records.resolved = records.inherited;
    (void)records.resolved.ForTableCell(table, row, cell);
    return records;
}

ArFormatRecords PrepareTextFormat(const CArFormatSettings& settings, const CRepText* text) {
    ArFormatRecords records;
    ApplyToFormat(settings, records.inherited, kArKindBody);
    ResolveText(settings, records.resolved, text);
    return records;
}

ArFormatRecords PrepareRubFormat(const CArFormatSettings& settings, const CReportRub* rub) {
    ArFormatRecords records;
    // Without a heading there is no level to derive a kind from, and inherited keeps its initial
    // values.
    if (rub) ApplyToFormat(settings, records.inherited, GetRubFormatKind(rub->GetLevel()));
    ResolveRub(settings, records.resolved, rub);
    return records;
}

bool IsArFontSizeRefused(const CString& sizeChoice) {
    const int size = ParseIntChoice(sizeChoice);
    // An inherited entry such as "Standard (10)" reads as -1 and passes; "abc" reads as 0 and "-5"
    // as -5, and both are refused, as is "300" with the limit at 288.
    return size == 0 || size < -1 || size > kMaxPageFontPoints;
}

CString ArFontSizeMissingText() { return "Storlek på font saknas."; }

CString ArFontSizeTooLargeText() { return FormatString("Storlek på font får vara högst %d.", kMaxPageFontPoints); }

CString ArFontSizeRefusedText(const CString& sizeChoice) {
    // Meant for a text already refused: "300" gives the upper-limit message, while "0" or an empty
    // text gives the missing one. An accepted size would also get the missing text.
    return ParseIntChoice(sizeChoice) > kMaxPageFontPoints ? ArFontSizeTooLargeText() : ArFontSizeMissingText();
}

ArFormatOk ApplyRowFormat(const CArCellFormat& resolved, const ArRowFormatChoices& choices) {
    // Checked before the element is looked up or touched, so a refused size leaves the row as it
    // was.
    if (IsArFontSizeRefused(choices.size)) return ArFormatOk::SizeRefused;
    CRepTabell* table = FormatApplyWritable(resolved.m_pTable);
    CRepTabellRad* row = table && resolved.m_nRow >= 0 ? table->GetRow(resolved.m_nRow) : nullptr;
    if (!row) return ArFormatOk::NothingWritten;
    (void)row->SetAttributes(*table, ParseTextChoice(choices.font), ParseIntChoice(choices.size),
                             ParseIntChoice(choices.bold), ParseIntChoice(choices.italic),
                             ParseTextChoice(choices.alignment), ParseIntChoice(choices.lineSpacing),
                             choices.notInSum ? 1 : 0, choices.printAlways ? 1 : 0, choices.newSum ? 1 : 0);
    return ArFormatOk::Written;
}

ArFormatOk ApplyCellFormat(const CArCellFormat& resolved, const ArCellFormatChoices& choices) {
    if (IsArFontSizeRefused(choices.size)) return ArFormatOk::SizeRefused;
    const CString font = ParseTextChoice(choices.font);
    const int size = ParseIntChoice(choices.size);
    const int bold = ParseIntChoice(choices.bold);
    const int italic = ParseIntChoice(choices.italic);
    const CString alignment = ParseTextChoice(choices.alignment);
    const int underline = choices.underline ? 1 : 0;
    // The table is tested first, then the text, then the heading; a record that names a table
    // never falls through to the other two, even when its row or cell is not found.
    if (CRepTabell* table = FormatApplyWritable(resolved.m_pTable)) {
        if (resolved.m_nRow == kArHeadingRow) {
            // For the heading row m_nCell is the index of a column. The reconcile flags and the
            // cell type are not written here, and an unset rounding box is stored as -1, whereas a
            // data cell stores 0.
            CRepTabellKol* column = table->GetColumn(resolved.m_nCell);
            if (!column) return ArFormatOk::NothingWritten;
            (void)column->SetAttributes(*table, font, size, bold, italic, underline, alignment,
                                        choices.roundingDifference ? 1 : -1);
            return ArFormatOk::Written;
        }
        CRepTabellRad* row = resolved.m_nRow >= 0 ? table->GetRow(resolved.m_nRow) : nullptr;
        CRepTabellCell* cell = row ? row->GetCell(resolved.m_nCell) : nullptr;
        if (!cell) return ArFormatOk::NothingWritten;
        (void)cell->SetFormat(*table, font, size, bold, italic, underline, alignment, choices.reconcile ? 1 : 0,
                              choices.reconcilePrevious ? 1 : 0, choices.reconcileGroup ? 1 : 0,
                              choices.reconcileGroupPrevious ? 1 : 0, choices.roundingDifference ? 1 : 0,
                              GetCellTypeChoice(choices.typeIndex));
        return ArFormatOk::Written;
    }
    if (CRepText* text = FormatApplyWritable(resolved.m_pText)) {
        // The text dialog has no alignment choice: its OK returns the
        // text's alignment to not decided.
        (void)text->SetAttributes(font, size, bold, italic, underline, CString());
        return ArFormatOk::Written;
    }
    if (CReportRub* rub = FormatApplyWritable(resolved.m_pRub)) {
        (void)rub->SetFormat(font, size, bold, italic, underline, alignment);
        return ArFormatOk::Written;
    }
    return ArFormatOk::NothingWritten;
}
