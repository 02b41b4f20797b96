// The computed values of a report table's cells: every cell evaluated
// (placeholders, arithmetic, note references, the sum markers "#SUM#",
// "#DELSUM#" and "#RADSUM#"), formatted by its value type and scaled to the
// report's amount unit, with column sums made to add up to the rounded
// figures shown above them. Only the cells' computed values change.
#pragma once

#include "platform/CString.h"

class CKontoBuf;
class CRepTabell;
class CRepTabellCell;
class CSaldoFromRadID;
struct CArReportContext;

// The sources the placeholders of the cells are filled from and the report
// the table belongs to (its fields, matrix values and note numbers; null:
// none).
struct CRepSumContext {
    CKontoBuf& kontoBuf;
    const CSaldoFromRadID& radIds;
    const CArReportContext* report;
};

// Computes every cell of the table of the report; always false
// (CRepTabell::ComputeSums is the same).
bool ComputeSums(CRepTabell& table, CKontoBuf& kontoBuf, const CSaldoFromRadID& radIds,
                 const CArReportContext* report);
// The sum of column j over the rows first to end (not included), written by
// the value type, into sumText; true, with the difference against the
// cells' computed values in diffText, when the rounded sum differs from
// them.
bool ColumnSum(const CRepTabell& table, const CRepSumContext& context, int column, int firstRow, int endRow,
               CString& sumText, CString& diffText);
// The sum of row i from its second column to its last.
bool RowSum(const CRepTabell& table, const CRepSumContext& context, int row, CString& diffText, CString& sumText);
// The text as the cell at (column, row) shows it, by the cell's value type;
// amounts are scaled to the unit of the report's group unless the text held
// a placeholder. A note reference is the number of the note with that
// document id in the report's own document (none: empty).
void FormatCellValue(const CRepTabell& table, CString& text, int column, int row, bool placeholderFlag,
                     const CArReportContext* report);
// The cell above the sum row that takes a rounding difference: the nearest
// one marked for it, else the nearest one whose value is not zero; null
// when there is none.
CRepTabellCell* FindRoundingCell(const CRepTabell& table, const CRepSumContext& context, int column, int sumRow);
// A number written as the column's type shows it, with the decimal sign
// given; "0" for a text that is no number, the empty text for an empty one.
CString FormatNumberForColumn(const CRepTabell& table, const CString& text, int column, char decimalSign);

// The application's text for a zero amount ("Nollsaldorepresentation").
CString GetReportZeroBalanceText();
