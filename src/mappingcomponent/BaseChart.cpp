/*
 * Parses the embedded chart files into one list of accounts and finds an account by its number.
 * The first FindBaseChartAccount call builds an index over GetBaseChart, which on its own first
 * call runs each file through ReadBaseChartText. List and index are function statics that do not
 * change once built, so the references and pointers handed out stay valid while the program runs.
 */
#include "mappingcomponent/BaseChart.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>

#include "platform/EmbeddedFile.h"

extern const EmbeddedFile g_baseChartFiles[];
extern const unsigned g_baseChartFilesCount;

bool ReadAccountNumber(const CString& text, int& number) {
    // atoi would give any number beyond an int's range, and nothing says so.
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success; an old ERANGE would refuse a
    // good number.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // Where long is wider than int, 3000000000 passes strtol without ERANGE, and the int bounds
    // stop it. On failure number is left untouched.
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    number = static_cast<int>(value);
    return true;
}

std::vector<CBaseChartAccount> ReadBaseChartText(const char* bytes, size_t size) {
    std::vector<CBaseChartAccount> chart;
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && bytes[end] != '\n') ++end;
        size_t lineEnd = end;
        if (lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
        const CString line(bytes + start, static_cast<int>(lineEnd - start));
        start = end + 1;
        // ReadAccountNumber accepts leading blanks and a sign, so without the digit test a line
        // such as "-1510" would become an account.
        if (line.IsEmpty() || line[0] < '0' || line[0] > '9') continue;
        const int tab = line.Find('\t');
        CBaseChartAccount account;
        // For "1510", a tab and a name, tab is 4 and the first four characters are read. A line
        // without a tab is all number, with an empty name.
        if (!ReadAccountNumber(line.Left(tab < 0 ? line.GetLength() : tab), account.number)) continue;
        account.name = tab < 0 ? CString() : line.Mid(tab + 1);
        chart.push_back(std::move(account));
    }
    return chart;
}

const std::vector<CBaseChartAccount>& GetBaseChart() {
    static const std::vector<CBaseChartAccount> chart = [] {
        std::vector<CBaseChartAccount> all;
        for (unsigned i = 0; i < g_baseChartFilesCount; ++i) {
            const EmbeddedFile& file = g_baseChartFiles[i];
            std::vector<CBaseChartAccount> part =
                ReadBaseChartText(reinterpret_cast<const char*>(file.data), file.size);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }();
    return chart;
}

const CBaseChartAccount* FindBaseChartAccount(int number) {
    // The place of the first account of each number, made once: a mapping
    // asks for every account of a chart of thousands.
    static const std::unordered_map<int, size_t> places = [] {
        std::unordered_map<int, size_t> first;
        const std::vector<CBaseChartAccount>& chart = GetBaseChart();
        // try_emplace leaves an existing entry alone, so the first account in chart order answers
        // for a repeated number.
        for (size_t i = 0; i < chart.size(); ++i) first.try_emplace(chart[i].number, i);
        return first;
    }();
    const auto found = places.find(number);
    return found == places.end() ? nullptr : &GetBaseChart()[found->second];
}
