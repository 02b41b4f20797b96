// The resolved format of a heading, a body text, a table row or a table
// cell of the annual report, and the rules that assemble it.
//
// A format is decided at four levels: the program-wide settings
// (CArFormatSettings, model/services/ArFormatSettings.h), a table's rows
// (the row itself, or the table's default row format for the column-heading
// row), a table's columns and cells, and the heading or body text itself.
// Each level overrides the one below only where it decides: a number of -1
// or an empty text leaves the value below in place.
//
// The settings record lives in the model, which cannot see the report's
// elements, so the operations over it (ApplyToFormat and the resolutions)
// are free functions here.
#pragma once

#include "platform/CString.h"

class CArFormatSettings;
class CPrintData;
class CRepTabell;
class CRepText;
class CReportRub;

// Which group of settings applies.
enum ArFormatKind : int {
    kArKindRubrik1 = 0,
    kArKindRubrik2 = 1,
    kArKindRubrik3 = 2,
    kArKindBody = 3,
    kArKindTableRow = 4,
    kArKindTableHeadingRow = 5,  // the column-heading row of a table
    kArKindTableDelSumRow = 6,   // a row holding "#DELSUM#"
    kArKindTableSumRow = 7,      // a row holding "#SUM#"
    // Any kind above this one applies no settings.
    kArKindLast = 7,
};

// The codes AlignmentCode answers.
enum ArAlignment : int { kArAlignLeft = 0, kArAlignCentre = 1, kArAlignRight = 2 };

// The row index of a table's column-heading row, and of no row or cell.
constexpr int kArHeadingRow = -1;
constexpr int kArNoIndex = -2;

class CArCellFormat {
public:
    explicit CArCellFormat(bool trackSources = false) { Init(trackSources); }
    CArCellFormat(const CArCellFormat&) = default;
    CArCellFormat& operator=(const CArCellFormat&) = default;

    // Construction: the source labels emptied, the track flag set, then
    // Clear.
    void Init(bool trackSources);
    // Empty font and alignment, no table, text or heading, row and cell
    // index -2, kind 3, size and line spacing -1, every other number 0; the
    // track flag and the source labels stay.
    void Clear();

    // Overlays one level on the record. The row level: for row -1 the
    // table's default row format, for a data row that row's attributes;
    // true when font, size, bold, italic, alignment or line spacing was
    // decided there or a row flag of 1 was (labels "Rad"). Any other row, or
    // no table, overlays nothing and answers false.
    bool ForTableRow(const CRepTabell* table, int row);
    // The cell level: for row -1 the column's heading attributes, for a
    // data row the cell's; labels empty. Underline and the cell flags count
    // as a change only when 1. When nothing counted and the cell has a
    // value type of its own, true exactly when it differs from its
    // column's. No table, row, column or cell: nothing, false.
    bool ForTableCell(const CRepTabell* table, int row, int cell);
    // The heading or body text named in the record decides what it
    // decides (font, size, bold, italic, underline, alignment); labels
    // empty. Nothing without one.
    void ForRub();
    void ForBodyText();

    // 0 left, 1 centred, 2 right from the alignment word in any letter case
    // ("VÄNSTER", "CENTRERAD", "HÖGER"); "Enligt kolumntyp" gives the
    // default; any other word, the empty one included, 0.
    int AlignmentCode(int defaultCode) const;

    // Prints the text with this format's font: left-aligned at left (line
    // by line when allowLines and the print data is not writing RTF),
    // centred between left and right, or right-aligned at right, by the
    // alignment code with the default. A null text is one empty line.
    void PrintText(CPrintData& data, const char* text, int left, int right, int defaultCode, bool allowLines) const;

    const CRepTabell* m_pTable;
    int m_nRow;   // -2 none, -1 the column-heading row, else a data row
    int m_nCell;  // -2 none, else the column (heading row) or the cell
    const CRepText* m_pText;
    const CReportRub* m_pRub;
    int m_nKind;
    CString m_strFont;   // empty: not decided
    int m_nSize;         // points; -1 not decided
    int m_nBold;
    int m_nItalic;
    int m_nUnderline;
    int m_nReconcile;               // against the statements of the year
    int m_nReconcilePrevious;       // of the previous year
    int m_nReconcileGroup;          // against the group's statements
    int m_nReconcileGroupPrevious;
    int m_nRoundingDifference;      // the cell takes its column's rounding difference
    // "VÄNSTER", "CENTRERAD", "HÖGER" in any case, "Enligt kolumntyp" or
    // empty.
    CString m_strAlignment;
    int m_nLineSpacing;  // percent; -1 not decided
    int m_nNewSum;       // the row starts a new summation
    int m_nNotInSum;     // the row is not counted in the column sum
    int m_nSubHeading;   // the row prints even without an amount
    int m_bTrackSources;
    // Where each value came from: "Standard" the settings, "Rad" the row
    // level, empty the element itself.
    CString m_strSourceFont;
    CString m_strSourceSize;
    CString m_strSourceBold;
    CString m_strSourceItalic;
    CString m_strSourceUnderline;
    CString m_strSourceAlignment;
    CString m_strSourceLineSpacing;
    CString m_strSourceFlags;
};

// The label of a value taken from the settings ("Standard") and from the
// row level ("Rad").
CString ArSourceStandard();
CString ArSourceRow();

// The format kind of a heading of the level: 1 gives 0, 2 gives 1, deeper 2.
int GetRubFormatKind(int level);
// The format kind of a data row: 7 when a cell holds "#SUM#", else 6 when
// one holds "#DELSUM#" (letter case not counting), else 4.
int GetTableRowKind(const CRepTabell* table, int row);

// Overwrites the record's values from the settings of the kind; kinds above
// 7 (and below 0) change nothing. Headings: font, size, bold, italic and
// alignment "Enligt kolumntyp"; body text: font, size, bold, italic; table
// rows: those, alignment "Enligt kolumntyp" and the table line spacing.
// With tracking the labels of font, size, bold and italic (and of the
// table rows' line spacing) become "Standard".
void ApplyToFormat(const CArFormatSettings& settings, CArCellFormat& format, int kind);
// A table cell: cleared unless keepPrevious, the settings of a kind 0 to 7,
// the row level, then the cell level, whose answer it returns.
bool ResolveCell(const CArFormatSettings& settings, CArCellFormat& format, const CRepTabell* table, int row,
                 int cell, int kind, bool keepPrevious);
// A body text: cleared, the body settings, the text.
void ResolveText(const CArFormatSettings& settings, CArCellFormat& format, const CRepText* text);
// A heading: cleared, the settings of its level, the heading.
void ResolveRub(const CArFormatSettings& settings, CArCellFormat& format, const CReportRub* rub);

// Prints the text line by line at the position: the lines are the pieces
// between carriage returns, a leading line feed of each dropped; a null
// text is one empty line, an empty text none. The lines are kept together
// on one page and separated by a new line at 100 %.
void PrintArMultiLine(CPrintData& data, int position, const char* text);
