/*
 * Works out the format of a heading, a body text or a table cell by laying levels over one record,
 * the general before the particular. The settings for the element's kind go in first, then for a
 * table the row, and last the element's own format; an undecided value lets the level before show
 * through. The Resolve functions keep this order, and changing it would let a general value
 * overwrite a particular one. When the record tracks sources, the levels also write labels telling
 * where a value came from, with an empty label for the element's own format.
 */
#include "annualreport/format/ArCellFormat.h"

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportRub.h"
#include "foundation/format/ResString.h"
#include "model/services/ArFormatSettings.h"

namespace {

constexpr unsigned kIdsSourceStandard = 64158;
constexpr unsigned kIdsSourceRow = 64159;

// Written by ApplyToFormat and recognised again by AlignmentCode, so both have to share this one
// text.
constexpr const char* kAlignByColumnType = "Enligt kolumntyp";

// One level's overlay: each decided value replaces the record's, labels
// its source when the record tracks sources, and may count as a change.
class FormatOverlay {
public:
    FormatOverlay(CArCellFormat& format, CString label) : m_format(format), m_label(std::move(label)) {}

    // A text decides when it is not empty; it counts as a change.
    void Text(CString& field, CString& source, const CString& value) {
        if (value.IsEmpty()) return;
        field = value;
        Label(source);
        m_changed = true;
    }
    // A number decides when it is not -1; it counts as a change.
    void Value(int& field, CString& source, int value) {
        // Only -1 means undecided, so 0 is a real decision: a cell with bold 0 switches off the
        // bold 1 of its row, and that counts as a change.
        if (value == -1) return;
        field = value;
        Label(source);
        m_changed = true;
    }
    // A flag decides when it is not -1, but counts as a change only when 1.
    void Flag(int& field, CString* source, int value) {
        if (value == -1) return;
        field = value;
        if (source) Label(*source);
        // Underline 0 still clears an inherited underline, but by itself leaves Changed() false.
        if (value == 1) m_changed = true;
    }

    bool Changed() const { return m_changed; }

private:
    void Label(CString& source) const {
        // An empty label is written too, so a cell's own size wipes the row label that ForTableRow
        // left.
        if (m_format.m_bTrackSources) source = m_label;
    }

    CArCellFormat& m_format;
    CString m_label;
    bool m_changed = false;
};

// The element's own format: font, size, bold, italic, underline and
// alignment, labelled as the element's.
template <class Element>
void OverlayOwnFormat(CArCellFormat& f, const Element& element) {
    FormatOverlay o(f, CString());
    o.Text(f.m_strFont, f.m_strSourceFont, element.m_strFont);
    o.Value(f.m_nSize, f.m_strSourceSize, element.m_nSize);
    o.Value(f.m_nBold, f.m_strSourceBold, element.m_nBold);
    o.Value(f.m_nItalic, f.m_strSourceItalic, element.m_nItalic);
    o.Flag(f.m_nUnderline, &f.m_strSourceUnderline, element.m_nUnderline);
    o.Text(f.m_strAlignment, f.m_strSourceAlignment, element.m_strPlacement);
}

}  // namespace

CString ArSourceStandard() { return LoadResString(kIdsSourceStandard); }
CString ArSourceRow() { return LoadResString(kIdsSourceRow); }

void CArCellFormat::Init(bool trackSources) {
    m_bTrackSources = trackSources ? 1 : 0;
    // Clear leaves the labels and the tracking switch alone, and the Resolve functions call just
    // Clear. Use Init when a record's labels have to start empty.
    for (CString* label : {&m_strSourceFont, &m_strSourceSize, &m_strSourceBold, &m_strSourceItalic,
                           &m_strSourceUnderline, &m_strSourceAlignment, &m_strSourceLineSpacing, &m_strSourceFlags})
        label->Empty();
    Clear();
}

void CArCellFormat::Clear() {
    m_pTable = nullptr;
    m_nRow = kArNoIndex;
    m_nCell = kArNoIndex;
    m_pText = nullptr;
    m_pRub = nullptr;
    m_nKind = kArKindBody;
    m_strFont.Empty();
    m_nSize = -1;
    m_nBold = 0;
    m_nItalic = 0;
    m_nUnderline = 0;
    m_nReconcile = 0;
    m_nReconcilePrevious = 0;
    m_nReconcileGroup = 0;
    m_nReconcileGroupPrevious = 0;
    m_nRoundingDifference = 0;
    m_strAlignment.Empty();
    m_nLineSpacing = -1;
    m_nNewSum = 0;
    m_nNotInSum = 0;
    m_nSubHeading = 0;
}

bool CArCellFormat::ForTableRow(const CRepTabell* table, int row) {
    if (!table) return false;
    CRepRowFormat source;
    // The heading row has no row object to read; the table's default row format stands in for it.
    // Both cases fill the same structure, so one overlay serves them.
    if (row == kArHeadingRow) {
        source = table->GetDefaultRowFormat();
    } else if (const CRepTabellRad* rad = table->GetRow(row)) {
        source.font = rad->m_strFont;
        source.size = rad->m_nSize;
        source.bold = rad->m_nBold;
        source.italic = rad->m_nItalic;
        source.placement = rad->m_strPlacement;
        source.lineSpacing = rad->m_nLineSpacing;
        source.newSum = rad->m_nNewSum;
        source.notInSum = rad->m_nNotInSum;
        source.subHeading = rad->m_nSubHeading;
    } else {
        return false;
    }
    // A row decides no underline; in a table that comes from the cell, or from the column in the
    // heading row.
    FormatOverlay o(*this, ArSourceRow());
    o.Text(m_strFont, m_strSourceFont, source.font);
    o.Value(m_nSize, m_strSourceSize, source.size);
    o.Value(m_nBold, m_strSourceBold, source.bold);
    o.Value(m_nItalic, m_strSourceItalic, source.italic);
    o.Text(m_strAlignment, m_strSourceAlignment, source.placement);
    o.Value(m_nLineSpacing, m_strSourceLineSpacing, source.lineSpacing);
    o.Flag(m_nNewSum, nullptr, source.newSum);
    o.Flag(m_nNotInSum, nullptr, source.notInSum);
    o.Flag(m_nSubHeading, nullptr, source.subHeading);
    return o.Changed();
}

bool CArCellFormat::ForTableCell(const CRepTabell* table, int row, int cell) {
    if (!table) return false;
    // In the heading row the cell number addresses a column, whose format takes the place of a
    // cell's.
    if (row == kArHeadingRow) {
        const CRepTabellKol* column = table->GetColumn(cell);
        if (!column) return false;
        FormatOverlay o(*this, CString());
        o.Text(m_strFont, m_strSourceFont, column->m_strFont);
        o.Value(m_nSize, m_strSourceSize, column->m_nSize);
        o.Value(m_nBold, m_strSourceBold, column->m_nBold);
        o.Value(m_nItalic, m_strSourceItalic, column->m_nItalic);
        o.Flag(m_nUnderline, &m_strSourceUnderline, column->m_nUnderline);
        o.Text(m_strAlignment, m_strSourceAlignment, column->m_strPlacement);
        return o.Changed();
    }
    const CRepTabellRad* rad = table->GetRow(row);
    const CRepTabellCell* source = rad ? rad->GetCell(cell) : nullptr;
    if (!source) return false;
    FormatOverlay o(*this, CString());
    o.Text(m_strFont, m_strSourceFont, source->m_strFont);
    o.Value(m_nSize, m_strSourceSize, source->m_nSize);
    o.Value(m_nBold, m_strSourceBold, source->m_nBold);
    o.Value(m_nItalic, m_strSourceItalic, source->m_nItalic);
    o.Flag(m_nUnderline, &m_strSourceUnderline, source->m_nUnderline);
    o.Text(m_strAlignment, m_strSourceAlignment, source->m_strPlacement);
    // The five flags below share one label, so whichever is decided, 0 included, writes it.
    o.Flag(m_nReconcile, &m_strSourceFlags, source->m_nReconcile);
    o.Flag(m_nReconcilePrevious, &m_strSourceFlags, source->m_nReconcilePrevious);
    o.Flag(m_nReconcileGroup, &m_strSourceFlags, source->m_nReconcileGroup);
    o.Flag(m_nReconcileGroupPrevious, &m_strSourceFlags, source->m_nReconcileGroupPrevious);
    o.Flag(m_nRoundingDifference, &m_strSourceFlags, source->m_nRoundingDifference);
    // The value type alters no field of the record, just the result, so it is compared only when
    // no format counted as a change.
    if (o.Changed()) return true;
    // A cell that only repeats its column's type changes nothing.
    return source->m_nValueType != kRepTypNone && source->m_nValueType != table->GetColumnType(cell);
}

void CArCellFormat::ForRub() {
    if (m_pRub) OverlayOwnFormat(*this, *m_pRub);
}

void CArCellFormat::ForBodyText() {
    if (m_pText) OverlayOwnFormat(*this, *m_pText);
}

// The default code is returned for "Enligt kolumntyp" alone. An empty or unknown word gives left,
// which is where body text ends up when it decides no alignment.
int CArCellFormat::AlignmentCode(int defaultCode) const {
    CString word = m_strAlignment;
    word.MakeUpper();
    if (word == "VÄNSTER") return kArAlignLeft;
    if (word == "CENTRERAD") return kArAlignCentre;
    if (word == "HÖGER") return kArAlignRight;
    if (m_strAlignment.CompareNoCase(kAlignByColumnType) == 0) return defaultCode;
    return kArAlignLeft;
}

// Levels 3 to 5 share the third heading format, and a level below 1 is treated as 1.
int GetRubFormatKind(int level) {
    if (level <= 1) return kArKindRubrik1;
    return level == 2 ? kArKindRubrik2 : kArKindRubrik3;
}

// The sum test comes first, so a row that is both kinds of sum is formatted as a sum row. The
// heading row's kind is not given here; a caller wanting it must pass it to ResolveCell itself.
int GetTableRowKind(const CRepTabell* table, int row) {
    if (table && table->IsSumRow(row)) return kArKindTableSumRow;
    if (table && table->IsDelSumRow(row)) return kArKindTableDelSumRow;
    return kArKindTableRow;
}

void ApplyToFormat(const CArFormatSettings& s, CArCellFormat& f, int kind) {
    struct Group {
        const CString* font;
        int size;
        int bold;
        int italic;
    };
    Group g{};
    switch (kind) {
        case kArKindRubrik1: g = {&s.m_strFontRubrik, s.m_nSizeRubrik1, s.m_nBoldRubrik1, s.m_nItalicRubrik1}; break;
        case kArKindRubrik2: g = {&s.m_strFontRubrik, s.m_nSizeRubrik2, s.m_nBoldRubrik2, s.m_nItalicRubrik2}; break;
        case kArKindRubrik3: g = {&s.m_strFontRubrik, s.m_nSizeRubrik3, s.m_nBoldRubrik3, s.m_nItalicRubrik3}; break;
        case kArKindBody: g = {&s.m_strFontBody, s.m_nSizeBody, s.m_nBoldBody, s.m_nItalicBody}; break;
        case kArKindTableRow: g = {&s.m_strFontTabell, s.m_nSizeTabell, s.m_nBoldTabell, s.m_nItalicTabell}; break;
        // Heading, part-sum and sum rows keep the table's font and size and differ from plain rows
        // in bold and italic.
        case kArKindTableHeadingRow:
            g = {&s.m_strFontTabell, s.m_nSizeTabell, s.m_nBoldRubrikRadTabell, s.m_nItalicRubrikRadTabell};
            break;
        case kArKindTableDelSumRow:
            g = {&s.m_strFontTabell, s.m_nSizeTabell, s.m_nBoldDelSumTabell, s.m_nItalicDelSumTabell};
            break;
        case kArKindTableSumRow:
            g = {&s.m_strFontTabell, s.m_nSizeTabell, s.m_nBoldSumTabell, s.m_nItalicSumTabell};
            break;
        // Leaving here keeps the record untouched and avoids reading the font pointer, which is
        // still null.
        default: return;
    }
    f.m_nKind = kind;
    f.m_strFont = *g.font;
    f.m_nSize = g.size;
    f.m_nBold = g.bold;
    f.m_nItalic = g.italic;
    // This relies on the table kinds being numbered from kArKindTableRow upwards, after the
    // heading and body kinds.
    const bool tableRow = kind >= kArKindTableRow;
    // The alignment's label is left alone: an inherited "Enligt kolumntyp"
    // shows without one.
    if (kind != kArKindBody) f.m_strAlignment = kAlignByColumnType;
    if (tableRow) f.m_nLineSpacing = s.m_nRadAvstandTabell;
    if (f.m_bTrackSources) {
        const CString standard = ArSourceStandard();
        f.m_strSourceFont = standard;
        f.m_strSourceSize = standard;
        f.m_strSourceBold = standard;
        f.m_strSourceItalic = standard;
        if (tableRow) f.m_strSourceLineSpacing = standard;
    }
}

// With settings of size 10 and bold 0, a row with bold 1 and a cell with size 12, the result is
// size 12 with an empty label and bold 1 labelled as the row's. The return value speaks for the
// cell alone; what the row changed is not reported.
bool ResolveCell(const CArFormatSettings& settings, CArCellFormat& format, const CRepTabell* table, int row,
                 int cell, int kind, bool keepPrevious) {
    // Without Clear, values that no level decides carry over from the record's previous use.
    if (!keepPrevious) format.Clear();
    format.m_pTable = table;
    format.m_nRow = row;
    format.m_nCell = cell;
    format.m_nKind = kind;
    // A kind outside the range skips the settings, so row and cell are laid over what the record
    // already holds.
    if (kind >= 0 && kind <= kArKindLast) ApplyToFormat(settings, format, kind);
    format.ForTableRow(table, row);
    return format.ForTableCell(table, row, cell);
}

void ResolveText(const CArFormatSettings& settings, CArCellFormat& format, const CRepText* text) {
    format.Clear();
    // Set after Clear, which empties it, and before ForBodyText, which reads it; without a text
    // the plain body settings remain.
    format.m_pText = text;
    ApplyToFormat(settings, format, kArKindBody);
    format.ForBodyText();
}

void ResolveRub(const CArFormatSettings& settings, CArCellFormat& format, const CReportRub* rub) {
    format.Clear();
    format.m_pRub = rub;
    // Without a heading the level counts as 1 and ForRub adds nothing, so the record holds the
    // settings for a top heading.
    ApplyToFormat(settings, format, GetRubFormatKind(rub ? rub->GetLevel() : 1));
    format.ForRub();
}
