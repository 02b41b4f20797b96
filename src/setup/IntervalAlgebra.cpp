/*
 * Does set arithmetic on comma-separated account texts and uses it to clear a given interval out
 * of the other rows of the open group's table. Texts are split into trimmed items, each item is
 * parsed into a first and last number, and results are built up as text again.
 * RemoveIntervalOverlap drives the rest: for each other row it intersects, then subtracts what was
 * common. Only that function touches shared state, the group from GetSamtrakData; the others work
 * on their arguments alone.
 */
#include "setup/IntervalAlgebra.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

// The items of an interval text; empty items are none.
std::vector<CString> IntervalItems(const CString& text) {
    std::vector<CString> items;
    const std::string& s = text.str();
    size_t start = 0;
    // The bound is inclusive so that start can equal the size after a trailing comma; that last
    // piece is empty and dropped. After the final item start is size + 1, which ends the loop.
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        CString item(s.substr(start, comma - start));
        item.Trim();
        if (!item.IsEmpty()) items.push_back(item);
        start = comma + 1;
    }
    return items;
}

// Leading blanks, an optional sign and the digits up to the first other
// character; beyond the int range its nearest end.
int AccountNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after every digit keeps the next multiplication within long long however many
        // digits follow.
        if (value > 2147483647LL) value = 2147483647LL;
    }
    return static_cast<int>(negative ? -value : value);
}

CString RangeText(int first, int last) {
    if (first == last) return CString(std::to_string(first));
    return CString(std::to_string(first) + ".." + std::to_string(last));
}

void AppendItem(CString& text, const CString& item) {
    if (!text.IsEmpty()) text += ",";
    text += item;
}

}  // namespace

void ParseIntervalItem(const CString& item, int& first, int& last) {
    const std::string_view text = item.view();
    // The search starts at index 1, so a leading ".." is no separator: "..5" is read as a single
    // item and gives 0, as no digit comes first.
    const size_t dots = text.size() > 1 ? text.find("..", 1) : std::string_view::npos;
    if (dots == std::string_view::npos) {
        first = last = AccountNumber(text);
        return;
    }
    first = AccountNumber(text.substr(0, dots));
    last = AccountNumber(text.substr(dots + 2));
}

CString IntersectIntervals(const CString& a, const CString& b) {
    if (a.CompareNoCase(b) == 0) return a;
    CString common;
    for (const CString& itemA : IntervalItems(a)) {
        for (const CString& itemB : IntervalItems(b)) {
            // Tested before the numbers, so a reversed item such as "3010..3000" still matches
            // itself; the range test below would drop it.
            if (itemA.CompareNoCase(itemB) == 0) {
                AppendItem(common, itemA);
                continue;
            }
            int firstA = 0, lastA = 0, firstB = 0, lastB = 0;
            ParseIntervalItem(itemA, firstA, lastA);
            ParseIntervalItem(itemB, firstB, lastB);
            // The larger start and the smaller end bound the overlap: 3000..3999 and 3900..4100
            // give 3900..3999.
            const int first = std::max(firstA, firstB);
            const int last = std::min(lastA, lastB);
            if (first <= last) AppendItem(common, RangeText(first, last));
        }
    }
    return common;
}

CString SubtractInterval(const CString& remove, const CString& from) {
    const std::vector<CString> removed = IntervalItems(remove);
    CString rest;
    for (const CString& item : IntervalItems(from)) {
        bool gone = false;
        for (const CString& cut : removed) gone = gone || item.CompareNoCase(cut) == 0;
        if (gone) continue;
        int first = 0, last = 0;
        ParseIntervalItem(item, first, last);
        std::vector<std::pair<int, int>> pieces{{first, last}};
        bool cutAny = false;
        for (const CString& cut : removed) {
            int cutFirst = 0, cutLast = 0;
            ParseIntervalItem(cut, cutFirst, cutLast);
            // A reversed cut must be skipped: 3010..3000 would pass the overlap test against
            // 3000..3020 and leave two overlapping pieces, 3000..3009 and 3001..3020.
            if (cutFirst > cutLast) continue;
            std::vector<std::pair<int, int>> left;
            for (const auto& [low, high] : pieces) {
                if (cutLast < low || cutFirst > high) {
                    left.emplace_back(low, high);
                    continue;
                }
                cutAny = true;
                // Cutting 3100..3199 from 3000..3999 leaves 3000..3099 and 3200..3999; a cut
                // covering the piece leaves neither. The strict comparisons also keep the - 1 and
                // + 1 from overflowing.
                if (low < cutFirst) left.emplace_back(low, cutFirst - 1);
                if (cutLast < high) left.emplace_back(cutLast + 1, high);
            }
            pieces = std::move(left);
        }
        // An item nothing was taken from keeps its own text.
        if (!cutAny) {
            AppendItem(rest, item);
            continue;
        }
        for (const auto& [low, high] : pieces) AppendItem(rest, RangeText(low, high));
    }
    return rest;
}

void RemoveIntervalOverlap(const CString& interval, const CString& rowCode) {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    CKolumnHanterare& table = group->m_KolumnHanterare;
    const int own = table.FindRadId(rowCode);
    if (own < 0) return;
    bool changed = false;
    const int rows = table.m_Info.GetCount();
    for (int row = 0; row < rows; ++row) {
        if (row == own) continue;
        CInfoCell& info = table.m_Info.GetAt(row);
        if (info.m_strIntervall.IsEmpty()) continue;
        const CString common = IntersectIntervals(interval, info.m_strIntervall);
        if (common.IsEmpty()) continue;
        // Overlapping items can put the same account in common twice, which does no harm, as the
        // second cut finds nothing left to take.
        info.m_strIntervall = SubtractInterval(common, info.m_strIntervall);
        changed = true;
    }
    if (!changed) return;
    table.SetDefaultKursTyp(false);
    group->SetModified(1);
}
