/*
 * Holds a table's column definitions as rows for editing: LoadDefinitions copies the record's
 * parallel arrays into m_rows, the cell and row operations change them there, and WriteToRecord
 * puts them back. Only the first m_count rows are in use; rows behind them are spares, so m_rows
 * must never be shorter than m_count when a row is read. Changes to a type, a width or the number
 * of columns end in Distribute, which works out the widths of the rows in use. A width of 0 stands
 * for one not set.
 */
#include "areditor/content/ColumnDefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include "annualreport/document/RepValueType.h"
#include "annualreport/format/ColumnWidths.h"
#include "areditor/controller/ArCtrl.h"
#include "foundation/format/ResString.h"

namespace {

// The string holds the type names separated by tabs. Their order must match kColumnDefTypes, since
// name and type are paired by position alone.
constexpr unsigned kColumnDefTypeNamesId = 64117;

// The types in the order of their names.
constexpr int kColumnDefTypes[] = {kRepTypText, kRepTypTal,  kRepTypTal0,    kRepTypTal1,
                                   kRepTypTal2, kRepTypBelopp, kRepTypTalText, kRepTypNotRef};

// Reads the string from its start on each call: index 2 takes three tokens and returns the third.
CString ColumnDefTypeNameAt(int index) {
    const CString names = CArDefAltModel::TypeNames();
    int position = 0;
    CString name;
    for (int i = 0; i <= index; ++i) name = names.Tokenize("\t", position);
    return name;
}

}  // namespace

// The empty first entry lets SetValue clear a year; without it an empty text would match nothing
// and the old year would stay.
const char* const CArDefAltModel::kYears[6] = {"", "Aktuellt", "Föregående", "FFöregående", "FFFöregående",
                                              "FFFFöregående"};

CArDefAltModel::CArDefAltModel(CArDocDefinition* record) : m_record(record) {}

CString CArDefAltModel::TypeNames() { return LoadResString(kColumnDefTypeNamesId); }

int CArDefAltModel::TypeFromName(const CString& name) {
    for (int i = 0; i < static_cast<int>(std::size(kColumnDefTypes)); ++i) {
        if (ColumnDefTypeNameAt(i) == name) return kColumnDefTypes[i];
    }
    return kRepTypText;
}

CString CArDefAltModel::TypeName(int type) {
    // The sum types have no name of their own in the list and are shown under the plain type. Only
    // the local copy is changed, not the definition.
    if (type == kRepTypTalSumma) type = kRepTypTal;
    if (type == kRepTypBeloppSumma) type = kRepTypBelopp;
    for (int i = 0; i < static_cast<int>(std::size(kColumnDefTypes)); ++i) {
        if (kColumnDefTypes[i] == type) return ColumnDefTypeNameAt(i);
    }
    return CString();
}

CString CArDefAltModel::GetColumnHeading(int column) {
    static const char* const kHeadings[] = {"Kolumnrubrik", "År", "Typ", "Bredd(%)"};
    return column >= 0 && column < kColumnCount ? CString(kHeadings[column]) : CString();
}

void CArDefAltModel::LoadDefinitions() {
    // A record without headings leaves the present definitions as they are.
    if (!m_record || m_record->headings.empty()) return;
    m_rows.clear();
    // The headings decide the number of columns. Shorter arrays are filled up: with three headings
    // and two widths, the third column starts at width 0.
    const size_t columns = m_record->headings.size();
    for (size_t c = 0; c < columns; ++c) {
        CArDefAltRad row;
        row.heading = m_record->headings[c];
        row.year = c < m_record->codes.size() ? m_record->codes[c] : CString();
        row.type = c < m_record->types.size() ? static_cast<int>(m_record->types[c]) : kRepTypText;
        row.width = c < m_record->widths.size() ? static_cast<int>(m_record->widths[c]) : 0;
        m_rows.push_back(row);
    }
    m_count = static_cast<int>(columns);
    Distribute();
}

void CArDefAltModel::Distribute() {
    if (m_count <= 0) return;
    std::vector<int> types;
    std::vector<int> widths;
    for (int i = 0; i < m_count; ++i) {
        types.push_back(m_rows[static_cast<size_t>(i)].type);
        widths.push_back(m_rows[static_cast<size_t>(i)].width);
    }
    // The types and widths go in as two arrays of m_count entries; only the widths are copied
    // back, and spare rows take no part.
    DistributeColumnWidths(types.data(), widths.data(), m_count);
    for (int i = 0; i < m_count; ++i) m_rows[static_cast<size_t>(i)].width = widths[static_cast<size_t>(i)];
}

void CArDefAltModel::AddDefinitions(int n) {
    for (int i = 0; i < n; ++i) {
        CArDefAltRad row;
        // A new definition takes the type of the last row held, spares included, with no heading,
        // no year and width 0.
        row.type = m_rows.empty() ? kRepTypText : m_rows.back().type;
        m_rows.push_back(row);
    }
}

void CArDefAltModel::SyncRows() {
    if (static_cast<int>(m_rows.size()) < m_count) AddDefinitions(m_count - static_cast<int>(m_rows.size()));
    // With 3 definitions a current row of 5 becomes 2; with none it becomes 0.
    if (m_currentRow >= m_count) m_currentRow = m_count > 0 ? m_count - 1 : 0;
}

int CArDefAltModel::SetColumnCount(int n) {
    if (n < 0) n = 0;
    if (n >= m_count) {
        // Spares keep heading, year and type, so going from 4 columns to 2 and back to 4 brings
        // the old ones back. Their former widths belong to another layout and are dropped.
        for (size_t i = static_cast<size_t>(m_count); i < m_rows.size(); ++i) m_rows[i].width = 0;
    } else {
        for (int i = 0; i < m_count; ++i) {
            // On shrinking, the text columns give up their widths so that Distribute sets them
            // anew for the smaller number; the number columns go in with the widths they have.
            if (m_rows[static_cast<size_t>(i)].type == kRepTypText) m_rows[static_cast<size_t>(i)].width = 0;
        }
    }
    m_count = n;
    // Must come before Distribute, which reads m_count rows and would run past the end if the
    // missing ones were not added.
    SyncRows();
    Distribute();
    return m_count;
}

CString CArDefAltModel::GetValue(int row, int column) const {
    if (row < 0 || row >= m_count) return CString();
    const CArDefAltRad& def = m_rows[static_cast<size_t>(row)];
    switch (column) {
        case kHeading: return def.heading;
        case kYear: return def.year;
        case kType: return TypeName(def.type);
        case kWidth: {
            char text[16];
            std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(def.width));
            return CString(text);
        }
        default: return CString();
    }
}

int CArDefAltModel::SetValue(int row, int column, const CString& text) {
    if (row < 0 || row >= m_count) return 0;
    CArDefAltRad& def = m_rows[static_cast<size_t>(row)];
    switch (column) {
        case kHeading: def.heading = text; return 0;
        case kYear:
            // The spelling of the list is stored, so "aktuellt" becomes "Aktuellt". A text that
            // matches no entry leaves the year unchanged.
            for (const char* year : kYears) {
                if (text.CompareNoCase(year) == 0) {
                    def.year = year;
                    break;
                }
            }
            return 0;
        case kType: {
            const int type = TypeFromName(text);
            if ((def.type == kRepTypText) != (type == kRepTypText)) def.width = 0;
            def.type = type;
            break;
        }
        case kWidth: {
            int width = 0;
            bool digits = !text.IsEmpty();
            for (const char c : text.view()) digits = digits && c >= '0' && c <= '9';
            // Only plain digits count: "12" gives 12, while "12%", "-5" and an empty text give 0.
            // At most nine digits are accepted, so the number fits an int.
            if (digits && text.GetLength() <= 9) width = atoi(text.c_str());
            def.width = width;
            break;
        }
        default: return 0;
    }
    Distribute();
    return 0;
}

void CArDefAltModel::OnInsertRow() {
    // The position may equal m_count, which puts the new row right behind the last one in use and
    // before the spares.
    const int at = m_currentRow < 0 ? 0 : std::min(m_currentRow, m_count);
    ++m_count;
    // The spare definitions beyond the count are not the new one.
    CArDefAltRad row;
    // m_count is already raised, so the last row in use before the insert is at m_count - 2: with
    // 3 rows the count is now 4 and row 2 gives the type.
    row.type = m_count > 1 ? m_rows[static_cast<size_t>(m_count - 2)].type : kRepTypText;
    m_rows.insert(m_rows.begin() + at, row);
    Distribute();
    m_currentRow = at;
}

bool CArDefAltModel::OnDeleteRow() {
    if (m_count <= 1 || m_currentRow < 0 || m_currentRow >= m_count) return false;
    const int was = m_currentRow;
    const CArDefAltRad gone = m_rows[static_cast<size_t>(m_currentRow)];
    m_rows.erase(m_rows.begin() + m_currentRow);
    // The deleted row goes behind the rows in use and the lower count then cuts it off. Deleting B
    // from A, B, C gives A, C, B with a count of 2, so B remains as the first spare.
    m_rows.insert(m_rows.begin() + (m_count - 1), gone);
    (void)SetColumnCount(m_count - 1);
    for (int i = 0; i < m_count; ++i) {
        if (m_rows[static_cast<size_t>(i)].type == kRepTypText) m_rows[static_cast<size_t>(i)].width = 0;
    }
    Distribute();
    // One row up from where it was: the shorter list has already pulled a
    // current row past its end back to the last row, which must not count
    // as the move.
    m_currentRow = was > 0 ? was - 1 : 0;
    return true;
}

// The widths compared are those Distribute left, so a record whose widths were completed on
// loading already differs without an edit. An array shorter than the headings also counts as a
// difference.
bool CArDefAltModel::DiffersFromRecord() const {
    if (!m_record) return false;
    if (static_cast<size_t>(m_count) != m_record->headings.size()) return true;
    for (int i = 0; i < m_count; ++i) {
        const CArDefAltRad& def = m_rows[static_cast<size_t>(i)];
        const size_t c = static_cast<size_t>(i);
        if (def.heading != m_record->headings[c]) return true;
        if (c >= m_record->codes.size() || def.year != m_record->codes[c]) return true;
        if (c >= m_record->types.size() || static_cast<unsigned>(def.type) != m_record->types[c]) return true;
        if (c >= m_record->widths.size() || static_cast<unsigned>(def.width) != m_record->widths[c]) return true;
    }
    return false;
}

void CArDefAltModel::WriteToRecord(bool refill) {
    if (!m_record) return;
    m_record->headings.clear();
    m_record->codes.clear();
    m_record->types.clear();
    m_record->widths.clear();
    if (!refill) return;
    // Spares are left out, and each definition adds one entry to all four arrays, which keeps them
    // equally long.
    for (int i = 0; i < m_count; ++i) {
        const CArDefAltRad& def = m_rows[static_cast<size_t>(i)];
        m_record->headings.push_back(def.heading);
        m_record->codes.push_back(def.year);
        m_record->types.push_back(static_cast<unsigned>(def.type));
        m_record->widths.push_back(static_cast<unsigned>(def.width));
    }
}
