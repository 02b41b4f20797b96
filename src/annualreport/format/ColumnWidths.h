// The widths of a report table's columns, in percent of the table's width.
// A width of 0 or less is not set; the rule below completes the widths the
// table grid, the column definitions and the printing of tables use.
#pragma once

// Whether the value type holds numbers: "Tal" and its decimal forms,
// "Belopp" and the two sum types. "Text", "TalText", "NotRef" and any other
// value do not.
bool IsNumericColumnType(int type);

// Completes the widths of count columns in place:
// - when no width is unset (or count is 0 or less) nothing changes, also
//   when the widths do not add up to 100;
// - an unset numeric column gets 17;
// - when the widths then do not add up to 100, or a text column is still
//   unset, every text column (set or not) gets an equal share of what the
//   numeric columns leave, truncated, but at least 10;
// - when the sum exceeds 100, the first column wider than the excess is
//   narrowed by it (none wide enough: nothing); a sum below 100 stays.
void DistributeColumnWidths(const int* types, int* widths, int count);
