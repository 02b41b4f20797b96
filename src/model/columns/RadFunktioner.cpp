/*
 * Answers questions about rows of the open group's tables from a row's position, kind and nesting
 * level. Calls that take a code first turn it into an index with FindRadIndex and carry -1 through
 * as "unknown". The walks over nested rows go forward from a row and rely on its children
 * following it in the table. The table is fetched anew on each call, so an index belongs only to
 * the table of the year it was looked up in.
 */
#include "model/columns/RadFunktioner.h"

#include <vector>

#include "foundation/format/TextUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

CKolumnHanterare* Table(bool previousYear) {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->GetKolumnHanterare(previousYear) : nullptr;
}

// The row definitions of the current-year group table; none without an
// open group.
const CKolumnHanterare* CurrentTable() { return Table(false); }

// The fields of a separated list, empty fields kept.
std::vector<CString> SplitFields(const CString& text, char separator) {
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int end = text.Find(separator, start);
        if (end < 0) {
            fields.push_back(text.Mid(start));
            return fields;
        }
        fields.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
}

CString JoinFields(const std::vector<CString>& fields, char separator) {
    CString text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += CString(separator);
        text += fields[i];
    }
    return text;
}

}  // namespace

CKolumnHanterare* GetFgArKolumnHanterare() { return Table(true); }

int FindRadIndex(const char* code, bool previousYear) {
    const CKolumnHanterare* table = Table(previousYear);
    return table ? table->FindRadId(code) : -1;
}

// Without "T" the lookup gives -1, which every valid index passes; the test for index >= 0 keeps
// an unknown code, also -1, from passing with it.
bool IsBalansRad(int index, bool previousYear) { return index >= 0 && index >= FindRadIndex("T", previousYear); }

bool IsBalansRadId(const char* code, bool previousYear) {
    return IsBalansRad(FindRadIndex(code, previousYear), previousYear);
}

bool IsResultatRadId(const char* code) {
    if (!code || !*code) return false;
    const int index = FindRadIndex(code, false);
    // With "T" missing the bound is -1, so no row counts as income statement.
    return index >= 0 && index < FindRadIndex("T", false);
}

bool IsNextRadUnderrad(int index) {
    const CKolumnHanterare* table = Table(false);
    if (!table || index < -1 || index + 1 >= table->m_Info.GetCount()) return false;
    return table->m_Info.GetAt(index + 1).m_bUnderRad;
}

CString GetTablaRadNames(const CString& codes) {
    const CKolumnHanterare* table = CurrentTable();
    if (!table) return CString();
    std::vector<CString> intervals;
    for (CString code : SplitFields(codes, '\t')) {
        code.Trim();
        if (code.IsEmpty()) continue;
        const CInfoCell* info = table->GetRadInfo(code);
        if (info && !info->m_strIntervall.IsEmpty()) intervals.push_back(info->m_strIntervall);
    }
    return JoinFields(intervals, ',');
}

void CEKRadIntervall::Init() {
    m_nT = FindRadIndex("T", false);
    m_nEKoS = FindRadIndex("EKoS", false);
}

// If "EKoS" is missing, m_nEKoS is -1 and every row index counts as outside. The bounds stay as
// Init found them, so after a change of the table's rows or of the open group Init must run again.
bool CEKRadIntervall::IsOutside(int index) const { return index != -1 && (index < m_nT || index > m_nEKoS); }

bool CEKRadIntervall::IsRadIdOutside(const char* code, bool previousYear) const {
    return IsOutside(FindRadIndex(code, previousYear));
}

bool IsMinoritetsRad(int index, bool previousYear) {
    if (index < 0) return false;
    if (!IsBalansRad(index, previousYear)) return index == FindRadIndex("MinAnd", previousYear);
    const int ek = FindRadIndex("EK", previousYear);
    const int min = FindRadIndex("MIN", previousYear);
    // With "EK" at 40 and "MIN" at 48, rows 40 to 48 count and row 49 does not. A bound that is
    // missing (-1) or at 0 gives no usable range, so every balance row counts.
    if (ek < 1 || min < 1 || index < 1) return true;
    return ek <= index && index <= min;
}

bool IsMinoritetsRadId(const char* code, bool previousYear) {
    return IsMinoritetsRad(FindRadIndex(code, previousYear), previousYear);
}

CNum0 GetRadSaldo(int index, const CKolumn& column) {
    const CKolumnHanterare* table = CurrentTable();
    if (!table) throw CInvalidArgException();
    const CKolumnInfo& info = table->m_Info;
    // A cell that holds no number makes the cast yield null and is added as an empty amount, so
    // text cells do not stop the sum.
    const auto value = [&column](int row) {
        const CKolumnConstCellPtr cell = column.GetCell(row);
        const auto* amount = dynamic_cast<const CNum*>(cell.get());
        CNum result;
        if (amount) {
            result = *amount;
        } else {
            result.SetStateQuiet(CNum::kEmpty);
        }
        return result;
    };
    const int level = info.GetLevel(index);
    CNum sum = value(index);
    for (int row = index + 1; row < info.GetCount(); ++row) {
        const CInfoCell& definition = info.GetAt(row);
        // Empty lines are skipped before the level test, so one lying between nested rows cannot
        // end the walk. A sum line is tested for its level but not added, since it would count
        // other rows twice. From a heading of level 1 holding 0, rows of level 2 with 30 and 20
        // give 50, and the next row of level 1 stops the walk.
        if (definition.m_nTyp == kRadTypTomrad) continue;
        if (definition.m_nNiva <= level) break;
        if (definition.m_nTyp == kRadTypRad || definition.m_nTyp == kRadTypRubrik || definition.m_nTyp == kRadTypEkfar)
            sum += value(row);
    }
    CNum0 result;
    result.Assign(sum);
    return result;
}

void GetChildRadTexts(char separator, int index, CString& codes, CString& titles, bool bookableOnly,
                      bool withHeadings) {
    codes.Empty();
    titles.Empty();
    const CKolumnHanterare* table = CurrentTable();
    if (index == -1 || !table) return;
    const CKolumnInfo& info = table->m_Info;
    const int level = info.GetLevel(index);
    for (int row = index + 1; row < info.GetCount(); ++row) {
        const CInfoCell& definition = info.GetAt(row);
        const int kind = definition.m_nTyp;
        bool include = false;
        if (bookableOnly) {
            // Tested before the level, so an "EKFÅR" row neither ends the walk nor needs to be
            // nested; in the other branch its level can end it.
            if (kind == kRadTypEkfar) {
                include = true;
            } else if ((kind == kRadTypRad || kind == kRadTypRubrik) && definition.m_nNiva <= level) {
                break;
            } else if (kind == kRadTypRad) {
                // With headings, sub-rows are left out and the heading directly above them stands
                // in their place, through the RUBRIK case below.
                include = !withHeadings || !definition.m_bUnderRad;
            } else if (kind == kRadTypRubrik) {
                include = withHeadings && IsNextRadUnderrad(row);
            }
        } else {
            const bool valueRow = kind == kRadTypRad || kind == kRadTypEkfar;
            if ((valueRow || kind == kRadTypRubrik) && definition.m_nNiva <= level) break;
            include = valueRow;
        }
        if (!include) continue;
        AppendWithSeparator(codes, separator, CKolumn::GetCellText(&table->m_RadId, row));
        AppendWithSeparator(titles, separator, CKolumn::GetCellText(&table->m_Tablarad, row));
    }
}

void GetChildRadTextsById(CString& codes, CString& titles, bool bookableOnly, bool withHeadings, char separator,
                          const char* code) {
    GetChildRadTexts(separator, FindRadIndex(code, false), codes, titles, bookableOnly, withHeadings);
}

CString GetNextToken(const char* text, int& position, char separator) {
    if (!text || position < 0) {
        position = -1;
        return CString();
    }
    const CString whole(text);
    if (position >= whole.GetLength()) {
        position = whole.GetLength();
        return CString();
    }
    const int end = whole.Find(separator, position);
    // The position stays on the separator here, so a caller that went on after an empty text would
    // loop without end. In "A\tB" the calls give "A" with position 2, "B" with position 3 and then
    // the empty text.
    if (end == position) return CString();
    if (end < 0) {
        const CString field = whole.Mid(position);
        position = whole.GetLength();
        return field;
    }
    const CString field = whole.Mid(position, end - position);
    position = end + 1;
    return field;
}

// Counts empty fields as well: in "a,,b" the field "b" has number 2.
int FindToken(const char* list, const char* field, char separator) {
    const std::vector<CString> fields = SplitFields(CString(list), separator);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].CompareNoCase(field) == 0) return static_cast<int>(i);
    return -1;
}

void AppendWithSeparator(CString& text, char separator, const char* addition) {
    if (!text.IsEmpty()) text += CString(separator);
    text += CString(addition);
}

namespace {

// Only RAD rows take fields out of the lists; a heading just passes the call on to the rows one
// level below it. The place is looked up in list alone and then used for both texts, so the two
// must be parallel when the call starts.
void RemoveRow(char separator, const CKolumnHanterare& table, int index, CString& list, CString& parallel) {
    const CKolumnInfo& info = table.m_Info;
    const CInfoCell& definition = info.GetAt(index);
    if (definition.m_nTyp == kRadTypRad) {
        const int n = FindToken(list, CKolumn::GetCellText(&table.m_RadId, index), separator);
        if (n != -1) {
            (void)RemoveField(list, n, separator);
            (void)RemoveField(parallel, n, separator);
        }
    } else if (definition.m_nTyp == kRadTypRubrik) {
        const int level = definition.m_nNiva;
        for (int row = index + 1; row < info.GetCount(); ++row) {
            const CInfoCell& child = info.GetAt(row);
            if (child.m_nTyp != kRadTypRad && child.m_nTyp != kRadTypRubrik) continue;
            // A row without a level is passed over, since -1 would otherwise meet the test below
            // and end the walk early.
            if (child.m_nNiva == -1) continue;
            if (child.m_nNiva <= level) break;
            // Deeper rows go through their own heading.
            if (child.m_nNiva == level + 1) RemoveRow(separator, table, row, list, parallel);
        }
    }
}

}  // namespace

void RemoveRadWithChildren(char separator, const char* code, CString& list, CString& parallel) {
    const CKolumnHanterare* table = CurrentTable();
    if (!table || !code || !*code) return;
    const int index = table->FindRadId(code);
    if (index >= 0) RemoveRow(separator, *table, index, list, parallel);
}
