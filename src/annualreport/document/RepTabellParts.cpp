// The cell, column and row of a report table.
#include "annualreport/document/CaretText.h"
#include "annualreport/document/RepTabell.h"

// The cell --------------------------------------------------------------------------

CRepTabellCell::CRepTabellCell(const CString& text, const CString& font, int size, int bold, int italic,
                               int underline, const CString& placement, int reconcile, int reconcilePrevious,
                               int reconcileGroup, int reconcileGroupPrevious, int roundingDifference,
                               const CString& linkedRowRef, int valueType)
    : m_strText(NyRadToLineBreaks(text)),
      m_strFont(font),
      m_nSize(size),
      m_nBold(bold),
      m_nItalic(italic),
      m_nUnderline(underline),
      m_strPlacement(placement),
      m_nReconcile(reconcile),
      m_nReconcilePrevious(reconcilePrevious),
      m_nReconcileGroup(reconcileGroup),
      m_nReconcileGroupPrevious(reconcileGroupPrevious),
      m_nValueType(valueType),
      m_nRoundingDifference(roundingDifference),
      m_strLinkedRowRef(linkedRowRef) {}

// The list is written out by hand, so a field added to the class must be added here too; one left
// out takes its default from the header, such as -1, without any error. The text is copied as it
// stands, with no line-break conversion.
CRepTabellCell::CRepTabellCell(const CRepTabellCell& source)
    : m_strText(source.m_strText),
      m_strFont(source.m_strFont),
      m_nSize(source.m_nSize),
      m_nBold(source.m_nBold),
      m_nItalic(source.m_nItalic),
      m_nUnderline(source.m_nUnderline),
      m_strPlacement(source.m_strPlacement),
      m_nReconcile(source.m_nReconcile),
      m_nReconcilePrevious(source.m_nReconcilePrevious),
      m_nReconcileGroup(source.m_nReconcileGroup),
      m_nReconcileGroupPrevious(source.m_nReconcileGroupPrevious),
      m_nValueType(source.m_nValueType),
      m_nRoundingDifference(source.m_nRoundingDifference),
      m_strLinkedRowRef(source.m_strLinkedRowRef) {}

// Overwrites the whole format at once, so a caller that changes one property passes the present
// values of the others. Text, computed value and linked row reference stay as they are. A value
// type of -1 gives the cell back to its column's type.
int CRepTabellCell::SetFormat(CRepTabell& table, const CString& font, int size, int bold, int italic, int underline,
                              const CString& placement, int reconcile, int reconcilePrevious, int reconcileGroup,
                              int reconcileGroupPrevious, int roundingDifference, int valueType) {
    m_strFont = font;
    m_nSize = size;
    m_nBold = bold;
    m_nItalic = italic;
    m_nUnderline = underline;
    m_strPlacement = placement;
    m_nReconcile = reconcile;
    m_nReconcilePrevious = reconcilePrevious;
    m_nReconcileGroup = reconcileGroup;
    m_nReconcileGroupPrevious = reconcileGroupPrevious;
    m_nRoundingDifference = roundingDifference;
    m_nValueType = valueType;
    // A cell has no change mark of its own, which is why the table is passed in. Code that writes
    // the public fields directly has to tell the table itself.
    table.SetModified();
    return 1;
}

// The column ------------------------------------------------------------------------

CRepTabellKol::CRepTabellKol(int type, const CString& heading, int width, const CString& year)
    : m_nType(type), m_strYear(year), m_nWidth(width) {
    // Split first, then convert each half: "År@NyRad1^^Year" gives "År", a line break and "1" as
    // heading 1, and "Year" as heading 2.
    SplitCaretText(heading, m_strHeading1, m_strHeading2);
    m_strHeading1 = NyRadToLineBreaks(m_strHeading1);
    m_strHeading2 = NyRadToLineBreaks(m_strHeading2);
}

// The delegated constructor has already split and converted the headings; the body only fills in
// the rest. The editor attribute is not a parameter and stays -1. The XBRL flags share one type,
// so swapped arguments still compile: instant and credit come before the element name, shares and
// percent after it.
CRepTabellKol::CRepTabellKol(int type, const CString& heading, int width, const CString& year, const CString& font,
                             int size, int bold, int italic, int underline, const CString& placement,
                             const CString& xbrlName, uint8_t xbrlInstant, uint8_t xbrlCredit,
                             const CString& xbrlColumnElementName, uint8_t xbrlShares, uint8_t xbrlPercent)
    : CRepTabellKol(type, heading, width, year) {
    m_strFont = font;
    m_nSize = size;
    m_nBold = bold;
    m_nItalic = italic;
    m_nUnderline = underline;
    m_strPlacement = placement;
    m_strXbrlName = xbrlName;
    m_bXbrlInstant = xbrlInstant;
    m_bXbrlCredit = xbrlCredit;
    m_strXbrlColumnElementName = xbrlColumnElementName;
    m_bXbrlShares = xbrlShares;
    m_bXbrlPercent = xbrlPercent;
}

// The headings are converted again because SetHeading stores its text unconverted. A "@NyRad" set
// that way becomes a line break in the copy, while the source keeps the marker.
CRepTabellKol::CRepTabellKol(const CRepTabellKol& source)
    : CReportElement(source),
      m_strFont(source.m_strFont),
      m_nSize(source.m_nSize),
      m_nBold(source.m_nBold),
      m_nItalic(source.m_nItalic),
      m_nUnderline(source.m_nUnderline),
      m_nEditorAttribute(source.m_nEditorAttribute),
      m_strPlacement(source.m_strPlacement),
      m_strXbrlName(source.m_strXbrlName),
      m_bXbrlInstant(source.m_bXbrlInstant),
      m_bXbrlShares(source.m_bXbrlShares),
      m_bXbrlPercent(source.m_bXbrlPercent),
      m_bXbrlCredit(source.m_bXbrlCredit),
      m_strXbrlColumnElementName(source.m_strXbrlColumnElementName),
      m_nType(source.m_nType),
      m_strYear(source.m_strYear),
      m_strHeading1(NyRadToLineBreaks(source.m_strHeading1)),
      m_strHeading2(NyRadToLineBreaks(source.m_strHeading2)),
      m_nWidth(source.m_nWidth) {}

// The change is recorded on the table, whereas the single setters below record it on the column.
// Type, width, year, headings and XBRL tagging are not touched.
int CRepTabellKol::SetAttributes(CRepTabell& table, const CString& font, int size, int bold, int italic,
                                 int underline, const CString& placement, int editorAttribute) {
    m_strFont = font;
    m_nSize = size;
    m_nBold = bold;
    m_nItalic = italic;
    m_nUnderline = underline;
    m_strPlacement = placement;
    m_nEditorAttribute = editorAttribute;
    table.SetModified();
    return 1;
}

// Like the other setters below, this neither checks the value nor compares it with the old one, so
// setting the same type again also counts as a change.
void CRepTabellKol::SetType(int type) {
    m_nType = type;
    SetModified();
}

void CRepTabellKol::SetWidth(int width) {
    m_nWidth = width;
    SetModified();
}

void CRepTabellKol::SetYear(const CString& year) {
    m_strYear = year;
    SetModified();
}

// Takes one heading, not the joined form: a "^^" or "@NyRad" in the text is stored literally.
void CRepTabellKol::SetHeading(const CString& text, bool first) {
    (first ? m_strHeading1 : m_strHeading2) = text;
    SetModified();
}

// The row ---------------------------------------------------------------------------

CRepTabellRad::CRepTabellRad(int cells) { EnsureCells(cells); }

// The row owns its cells through unique pointers, so each one is cloned and the two rows share
// none. The clones carry no computed values; a copied sum row has its marker but no amount until
// the value is computed again.
CRepTabellRad::CRepTabellRad(const CRepTabellRad& source)
    : CReportElement(source),
      m_strFont(source.m_strFont),
      m_nSize(source.m_nSize),
      m_nBold(source.m_nBold),
      m_nItalic(source.m_nItalic),
      m_strPlacement(source.m_strPlacement),
      m_nLineSpacing(source.m_nLineSpacing),
      m_nNewSum(source.m_nNewSum),
      m_nNotInSum(source.m_nNotInSum),
      m_nSubHeading(source.m_nSubHeading),
      m_strLinkRef(source.m_strLinkRef),
      m_strXbrlName(source.m_strXbrlName),
      m_bXbrlInstant(source.m_bXbrlInstant),
      m_bXbrlCredit(source.m_bXbrlCredit),
      m_bXbrlText(source.m_bXbrlText),
      m_bXbrlPercent(source.m_bXbrlPercent),
      m_bXbrlShares(source.m_bXbrlShares),
      m_bXbrlSignReversed(source.m_bXbrlSignReversed),
      m_bXbrlOpeningBalance(source.m_bXbrlOpeningBalance),
      m_bK2RowsLocked(source.m_bK2RowsLocked) {
    m_cells.reserve(source.m_cells.size());
    // Dereferences without a test, which holds because no method puts a null pointer in the
    // vector: AddCell drops null and the others create the cell themselves.
    for (const auto& cell : source.m_cells) m_cells.push_back(std::make_unique<CRepTabellCell>(*cell));
}

int CRepTabellRad::SetAttributes(CRepTabell& table, const CString& font, int size, int bold, int italic,
                                 const CString& placement, int lineSpacing, int notInSum, int subHeading,
                                 int newSum) {
    m_strFont = font;
    m_nSize = size;
    m_nBold = bold;
    m_nItalic = italic;
    m_strPlacement = placement;
    m_nLineSpacing = lineSpacing;
    // Anything but 0 counts as set, so 1 and 5 both store 1, and so does a stored -1 passed back
    // in. Callers must turn the stored value into 0 or 1 first. The same goes for the sub-heading
    // flag.
    m_nNotInSum = notInSum != 0 ? 1 : -1;
    m_nSubHeading = subHeading != 0 ? 1 : -1;
    m_nNewSum = newSum;
    table.SetModified();
    return 1;
}

// The row keeps ownership of the cell. The pointer survives insertions, since only the unique
// pointers move, but not the deletion of that cell or of the row. With three cells, 0 to 2 are
// valid, and -1 and 3 give null.
CRepTabellCell* CRepTabellRad::GetCell(int index) const {
    return IsValidCellIndex(index) ? m_cells[static_cast<size_t>(index)].get() : nullptr;
}

CString CRepTabellRad::GetCellText(int index) const {
    const CRepTabellCell* cell = GetCell(index);
    return cell ? cell->m_strText : CString();
}

// For a sum cell this is the computed amount, while GetCellText gives the marker, such as "#SUM#".
CString CRepTabellRad::GetCellValue(int index) const {
    const CRepTabellCell* cell = GetCell(index);
    return cell ? cell->m_strValue : CString();
}

// Never adds a cell: in a row of two, index 2 stores nothing and returns 0, so call EnsureCells(3)
// first when the cell must exist. The computed value is left as it was, even when the new text
// makes it out of date.
int CRepTabellRad::SetCellText(int index, const CString& text) {
    if (index < 0) return 0;
    CRepTabellCell* cell = GetCell(index);
    if (cell) cell->m_strText = text;
    SetModified();
    return cell ? 1 : 0;
}

// Only grows the row; a count at or below the present one, or a negative one, does nothing. No
// change is recorded, so a caller that edits a tracked row must do that itself.
void CRepTabellRad::EnsureCells(int count) {
    while (GetCellCount() < count) m_cells.push_back(std::make_unique<CRepTabellCell>());
}

int CRepTabellRad::InsertCell(int index) {
    auto cell = std::make_unique<CRepTabellCell>();
    // In a row of three, index 1 puts the new cell between the first and second, while 3, 9 and -1
    // all append it. Cells from the index on move up one place.
    if (index >= 0 && index < GetCellCount())
        m_cells.insert(m_cells.begin() + index, std::move(cell));
    else
        m_cells.push_back(std::move(cell));
    SetModified();
    return 1;
}

// Takes ownership. Null is dropped to keep the vector free of null pointers, which the copy
// constructor and HasCellText rely on. Records no change.
void CRepTabellRad::AddCell(std::unique_ptr<CRepTabellCell> cell) {
    if (cell) m_cells.push_back(std::move(cell));
}

// Later cells move down one place, so delete several from the highest index down.
int CRepTabellRad::DeleteCell(int index) {
    if (!IsValidCellIndex(index)) return 0;
    m_cells.erase(m_cells.begin() + index);
    SetModified();
    return 1;
}

// The whole text must match, untrimmed: "#sum#" is found for "#SUM#", but " #SUM#" is not. An
// empty text matches a row that has an empty cell.
bool CRepTabellRad::HasCellText(const CString& text) const {
    for (const auto& cell : m_cells)
        if (cell->m_strText.CompareNoCase(text) == 0) return true;
    return false;
}

// One marker in any cell makes the whole row a sum row. "#DELSUM#" does not count here, since
// whole texts are compared.
bool CRepTabellRad::IsSumRow() const { return HasCellText("#SUM#"); }

bool CRepTabellRad::IsDelSumRow() const { return HasCellText("#DELSUM#"); }

// Font, placement, link reference, XBRL name, the K2 row lock and the cells are kept. Records no
// change.
void CRepTabellRad::ClearAttributes() {
    m_nSize = -1;
    m_nBold = -1;
    m_nItalic = -1;
    m_nLineSpacing = -1;
    m_nNewSum = -1;
    m_nNotInSum = -1;
    m_nSubHeading = -1;
    m_bXbrlInstant = 0;
    m_bXbrlCredit = 0;
    m_bXbrlText = 0;
    m_bXbrlPercent = 0;
    m_bXbrlShares = 0;
    m_bXbrlSignReversed = 0;
    m_bXbrlOpeningBalance = 0;
}
