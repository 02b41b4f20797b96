// What the formatting dialogs of a table row, a cell, a column heading, a
// body text and a heading do, apart from their windows: the records the
// opener prepares (the inherited values and the element's resolved format)
// and what OK writes into the element from the chosen entries.
#pragma once

#include "annualreport/format/ArCellFormat.h"
#include "platform/CString.h"

class CArFormatSettings;
class CRepTabell;
class CRepText;
class CReportRub;

// The records a formatting dialog opens with: the values of the level
// below (the extra entries) and the element's own resolved format (the
// selections). Both track their sources.
struct ArFormatRecords {
    CArCellFormat inherited{true};
    CArCellFormat resolved{true};
};

// A data row: the settings of its kind, and those with the row's own
// attributes.
ArFormatRecords PrepareRowFormat(const CArFormatSettings& settings, const CRepTabell* table, int row);
// A cell of a data row, or with row -1 the heading cell of a column: the
// settings of the row's kind and the row level, and those with the cell's
// own.
ArFormatRecords PrepareCellFormat(const CArFormatSettings& settings, const CRepTabell* table, int row, int cell);
// A body text: the body settings, and those with the text's own.
ArFormatRecords PrepareTextFormat(const CArFormatSettings& settings, const CRepText* text);
// A heading: the settings of its level, and those with the heading's own.
ArFormatRecords PrepareRubFormat(const CArFormatSettings& settings, const CReportRub* rub);

// The size text refused by the dialogs: one that reads as 0 or below -1,
// or as a size above the largest a page's line can take (288 points,
// kMaxPageFontPoints of printroad/device/FontPoints.h).
bool IsArFontSizeRefused(const CString& sizeChoice);
// "Storlek på font saknas."
CString ArFontSizeMissingText();
// "Storlek på font får vara högst 288."
CString ArFontSizeTooLargeText();
// Why the dialogs refuse the size text: the second text for a size above
// 288, the first otherwise.
CString ArFontSizeRefusedText(const CString& sizeChoice);

enum class ArFormatOk {
    Written,         // the element took the choices; the dialog closes
    SizeRefused,     // the size check refused; the dialog stays open
    NothingWritten,  // no element to write to; the dialog stays open
};

// The entries chosen in the row dialog, as the combos show them.
struct ArRowFormatChoices {
    CString font, size, bold, italic, alignment, lineSpacing;
    bool newSum = false;       // 9599
    bool notInSum = false;     // 9570
    bool printAlways = false;  // 9571
};
// OK of the row dialog on the row the resolved record names.
ArFormatOk ApplyRowFormat(const CArCellFormat& resolved, const ArRowFormatChoices& choices);

// The entries chosen in the cell, text and heading dialog.
struct ArCellFormatChoices {
    CString font, size, bold, italic, alignment;
    bool underline = false;              // 9567
    bool reconcile = false;              // 9577
    bool reconcilePrevious = false;      // 9576
    bool reconcileGroup = false;         // 9842
    bool reconcileGroupPrevious = false; // 9843
    bool roundingDifference = false;     // 9944
    int typeIndex = 0;                   // the entry of 9945
};
// OK of the cell dialog: the column's heading cell, a data cell, the body
// text (its alignment back to not decided) or the heading the resolved
// record names, in that order of precedence.
ArFormatOk ApplyCellFormat(const CArCellFormat& resolved, const ArCellFormatChoices& choices);
