// The ties an auditor checks in a printed annual report, read from the
// text of its PDF file as `pdftotext -layout` lays it out: the changes in
// equity add up per column and per row and end at the balance sheets'
// equity; every note a balance sheet refers to closes at that row's figure,
// for the group and the parent company; the cash-flow statement goes from
// the cash at the year's start to the balance sheet's cash; each balance
// sheet's assets are its equity and liabilities; the multi-year
// overview and the proposed disposition show their statements' figures; no
// label runs into an amount.
//
// A table of the layout is read by its columns: each heading's right edge
// (amounts stand right-aligned under their headings), each amount given to
// the column whose edge is nearest to its own. A label broken over lines
// gathers its lines until the line with its amounts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace artie {

// A run of text of a layout line with its first and past-last character
// columns (the text is Windows-1252, one byte a character, as the
// program's texts).
struct Piece {
    std::string text;
    int begin = 0;
    int end = 0;
};

inline int Columns(const std::string& text) { return static_cast<int>(text.size()); }

// The pieces of a line apart by at least gap blanks.
inline std::vector<Piece> Pieces(const std::string& line, int gap) {
    std::vector<Piece> pieces;
    int column = 0;
    size_t at = 0;
    while (at < line.size()) {
        size_t blanks = 0;
        while (at + blanks < line.size() && line[at + blanks] == ' ') ++blanks;
        if (at + blanks >= line.size()) break;
        if (!pieces.empty() && static_cast<int>(blanks) < gap) {
            pieces.back().text += std::string(blanks, ' ');
        } else {
            pieces.push_back({"", column + static_cast<int>(blanks), 0});
        }
        at += blanks;
        column += static_cast<int>(blanks);
        size_t word = at;
        while (word < line.size() && line[word] != ' ') ++word;
        const std::string text = line.substr(at, word - at);
        pieces.back().text += text;
        column += Columns(text);
        pieces.back().end = column;
        at = word;
    }
    return pieces;
}

inline std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An amount of the printouts: "-" (nothing), or digits in groups of three
// apart by single blanks, a minus before them.
struct Amount {
    long long value = 0;
    int end = 0;
};

inline bool IsLeadGroup(const std::string& word) { return std::regex_match(word, std::regex("-?[0-9]{1,3}(,[0-9]+)?")); }
inline bool IsGroup(const std::string& word) { return std::regex_match(word, std::regex("[0-9]{3}(,[0-9]+)?")); }

// A row of a table: its label (the lines of a broken label joined by a
// blank) and its amounts by column.
struct Row {
    std::string label;
    // The column past the label's last character on the line of the
    // amounts; 0 when that line has none of the label.
    int labelEnd = 0;
    // The column where the first amount heading of its table begins (the
    // note number's column aside, whose numbers stand right of it).
    int room = 0;
    std::map<int, long long> cells;
    bool Has(int column) const { return cells.count(column) != 0; }
    long long At(int column) const {
        const auto it = cells.find(column);
        return it == cells.end() ? 0 : it->second;
    }
};

// The label and amounts of a line: the amounts are the words at its end.
inline void SplitLine(const std::string& line, std::string& label, std::vector<Amount>& amounts, int* labelEnd = nullptr) {
    const std::vector<Piece> words = Pieces(line, 1);
    size_t first = words.size();
    while (first > 0) {
        const std::string& w = words[first - 1].text;
        if (w == "-" || IsLeadGroup(w) || IsGroup(w))
            --first;
        else
            break;
    }
    // A leading group of three digits continues the label's own number.
    while (first < words.size() && !(words[first].text == "-" || IsLeadGroup(words[first].text))) ++first;
    amounts.clear();
    for (size_t i = first; i < words.size(); ++i) {
        const Piece& w = words[i];
        const bool continues = IsGroup(w.text) && !amounts.empty() && i > first && words[i - 1].text != "-" &&
                               w.begin == words[i - 1].end + 1;
        if (continues) {
            Amount& last = amounts.back();
            last.value = last.value * 1000 + (last.value < 0 ? -1 : 1) * std::atoll(w.text.c_str());
            last.end = w.end;
        } else if (w.text == "-") {
            amounts.push_back({0, w.end});
        } else {
            amounts.push_back({std::atoll(w.text.c_str()), w.end});
        }
        // "-0" is not printed; a minus of a lead group of "-1" to "-999"
        // carries into its groups above.
    }
    label.clear();
    for (size_t i = 0; i < first; ++i) label += (label.empty() ? "" : " ") + words[i].text;
    if (labelEnd) *labelEnd = first > 0 ? words[first - 1].end : 0;
}

// A table: the right edges of its headings and its rows.
struct Table {
    // The headings right of the label column and their right edges.
    std::vector<Piece> heads;
    std::vector<int> edges;
    std::vector<Row> rows;
    // The first row whose label ends with the text.
    const Row* Find(const std::string& label) const {
        for (const Row& row : rows)
            if (row.label.size() >= label.size() && row.label.compare(row.label.size() - label.size(), label.size(), label) == 0)
                return &row;
        return nullptr;
    }
};

inline bool IsPageFoot(const std::string& line) { return std::regex_search(line, std::regex("[0-9]+\\([0-9]+\\)\\s*$")); }

// The table whose heading line is lines[heading]: the right edges of the
// heading's pieces (apart by two blanks) right of the label column, and the
// rows below it to two blank lines, a page's foot or a note's title.
inline Table ReadTable(const std::vector<std::string>& lines, size_t heading) {
    Table table;
    for (const Piece& piece : Pieces(lines[heading], 2))
        if (piece.begin > 12) {
            table.heads.push_back(piece);
            table.edges.push_back(piece.end);
        }
    int room = -1;
    for (const Piece& head : table.heads)
        if (head.text != "Not" && room < 0) room = head.begin;
    std::string pending;
    int blank = 0;
    for (size_t i = heading + 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (Trim(line).empty()) {
            if (++blank == 2) break;
            continue;
        }
        blank = 0;
        if (IsPageFoot(line) || std::regex_search(line, std::regex("^\\s*Not [0-9]+ "))) break;
        std::string label;
        std::vector<Amount> amounts;
        int labelEnd = 0;
        SplitLine(line, label, amounts, &labelEnd);
        if (amounts.empty()) {
            pending += (pending.empty() ? "" : " ") + label;
            continue;
        }
        Row row;
        row.label = pending.empty() ? label : (label.empty() ? pending : pending + " " + label);
        row.labelEnd = labelEnd;
        row.room = room;
        pending.clear();
        for (const Amount& amount : amounts) {
            int best = -1;
            for (size_t c = 0; c < table.edges.size(); ++c)
                if (best < 0 || std::abs(table.edges[c] - amount.end) < std::abs(table.edges[static_cast<size_t>(best)] - amount.end))
                    best = static_cast<int>(c);
            if (best >= 0 && std::abs(table.edges[static_cast<size_t>(best)] - amount.end) <= 6) row.cells[best] = amount.value;
        }
        table.rows.push_back(row);
    }
    return table;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        std::string line = text.substr(from, end - from);
        for (char& c : line)
            if (c == '\f') c = ' ';
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// The rows of every table under a title (a statement goes on over pages,
// each with the title again): the heading is the first line after the
// title that holds the marker.
inline Table ReadTitled(const std::vector<std::string>& lines, const std::string& title, const std::string& marker) {
    Table all;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Trim(lines[i]) != title) continue;
        for (size_t h = i + 1; h < lines.size() && h < i + 12; ++h) {
            if (lines[h].find(marker) == std::string::npos) continue;
            const Table part = ReadTable(lines, h);
            if (all.edges.empty()) {
                all.edges = part.edges;
                all.heads = part.heads;
            }
            all.rows.insert(all.rows.end(), part.rows.begin(), part.rows.end());
            break;
        }
    }
    return all;
}

// A statement's figure of the year: its row's amount in the year's column
// (the heading "2012-12-31" or "2012"), 0 for a row not printed.
inline long long Figure(const Table& statement, const std::string& label, int yearColumn) {
    const Row* row = statement.Find(label);
    return row ? row->At(yearColumn) : 0;
}

// No label of a table runs into an amount's box: every label ends left of
// its table's first amount heading.
inline void ExpectLabelsInTheirColumn(const Table& table, const std::string& name) {
    for (const Row& row : table.rows) {
        EXPECT_GE(row.room, 0) << name;
        EXPECT_LE(row.labelEnd, row.room) << name << ": " << row.label;
    }
}

// The checks on the layout's text in Windows-1252, with the year of the
// report (its column headings); each part goes on when another fails.
inline void ExpectReportTies(const std::string& layout, const std::string& year, bool foreignSubsidiary) {
    const std::vector<std::string> lines = Lines(layout);
    const std::string yearEnd = year + "-12-31";
    // The statements: "Belopp i kr", "Not", this year, last year; the
    // income statements' years on the heading's second line.
    const Table groupBs = ReadTitled(lines, "Koncernens balansräkning", yearEnd);
    const Table parentBs = ReadTitled(lines, "Moderbolagets balansräkning", yearEnd);
    const Table groupRr = ReadTitled(lines, "Koncernens resultaträkning", yearEnd);
    const Table parentRr = ReadTitled(lines, "Moderbolagets resultaträkning", yearEnd);
    ExpectLabelsInTheirColumn(groupBs, "Koncernens balansräkning");
    ExpectLabelsInTheirColumn(parentBs, "Moderbolagets balansräkning");
    for (const Table* statement : {&groupBs, &parentBs, &groupRr, &parentRr}) {
        ASSERT_EQ(statement->edges.size(), statement == &groupRr || statement == &parentRr ? 2u : 3u);
        ASSERT_GT(statement->rows.size(), 5u);
    }
    // Column 0 of a balance sheet is its note number, 1 this year's; an
    // income statement's heading line of years has the two years alone.
    const long long groupEquity = Figure(groupBs, "Summa eget kapital", 1);
    const long long parentEquity = Figure(parentBs, "Summa eget kapital", 1);
    const long long groupProfit = Figure(groupRr, "Årets resultat", 0);
    const long long parentProfit = Figure(parentRr, "Årets resultat", 0);
    EXPECT_NE(groupEquity, 0);
    EXPECT_NE(parentEquity, 0);
    EXPECT_NE(groupProfit, 0);

    // Each balance sheet balances: its assets are its equity and
    // liabilities, the group's and the parent company's, in every year it
    // shows.
    for (const auto& [name, statement] :
         {std::pair{"Koncernens balansräkning", &groupBs}, {"Moderbolagets balansräkning", &parentBs}}) {
        SCOPED_TRACE(name);
        const Row* assets = statement->Find("SUMMA TILLGÅNGAR");
        const Row* claims = statement->Find("SUMMA EGET KAPITAL OCH SKULDER");
        EXPECT_NE(assets, nullptr);
        EXPECT_NE(claims, nullptr);
        if (!assets || !claims) continue;
        EXPECT_TRUE(assets->Has(1));
        EXPECT_NE(assets->At(1), 0);
        for (int c = 1; c < static_cast<int>(statement->edges.size()); ++c) {
            EXPECT_EQ(assets->Has(c), claims->Has(c)) << "column " << c;
            EXPECT_EQ(assets->At(c), claims->At(c)) << "column " << c;
        }
    }
    // Nor does the cash flow carry a difference between the sides.
    const Table cashFlow = ReadTitled(lines, "Koncernens kassaflödesanalys", year);
    if (const Row* sides = cashFlow.Find("Differens mellan balansräkningarnas sidor")) {
        EXPECT_EQ(sides->At(0), 0);
    }

    // The changes in equity: the group's table, then the parent company's.
    [&] {
        SCOPED_TRACE("Förändringar i eget kapital");
        size_t title = 0;
        while (title < lines.size() && Trim(lines[title]) != "Förändringar i eget kapital") ++title;
        ASSERT_LT(title, lines.size());
        const struct {
            const char* owner;
            long long equity;
            long long profit;
            const Table* bs;
        } blocks[] = {{"Koncernen", groupEquity, groupProfit, &groupBs},
                      {"Moderbolaget", parentEquity, parentProfit, &parentBs}};
        for (const auto& block : blocks) {
            SCOPED_TRACE(block.owner);
            // The heading's last line begins with the owner's name.
            size_t heading = title;
            while (heading < lines.size() && heading < title + 40 &&
                   Trim(lines[heading]).rfind(std::string(block.owner) + " ", 0) != 0)
                ++heading;
            // A table without the owner's name is the group's.
            if (heading >= title + 40 && block.bs == &groupBs)
                for (heading = title + 1; heading < title + 12; ++heading)
                    if (std::regex_search(lines[heading], std::regex("kapital\\s*$"))) break;
            ASSERT_LT(heading, title + 40) << "no table of " << block.owner;
            const Table table = ReadTable(lines, heading);
            ExpectLabelsInTheirColumn(table, block.owner);
            const int columns = static_cast<int>(table.edges.size());
            ASSERT_GE(columns, 3);
            ASSERT_GE(table.rows.size(), 3u);
            const Row& opening = table.rows.front();
            const Row& closing = table.rows.back();
            EXPECT_NE(opening.label.find("ingång"), std::string::npos) << opening.label;
            EXPECT_NE(closing.label.find("utgång"), std::string::npos) << closing.label;
            const int total = columns - 1;
            // Every Totalt is the sum of its row, every row printed whole.
            for (const Row& row : table.rows) {
                long long sum = 0;
                for (int c = 0; c < total; ++c) sum += row.At(c);
                EXPECT_TRUE(row.Has(total)) << row.label;
                EXPECT_EQ(row.At(total), sum) << row.label;
            }
            // Each column: the opening and every movement make the closing.
            for (int c = 0; c < columns; ++c) {
                long long sum = 0;
                for (size_t r = 0; r + 1 < table.rows.size(); ++r) sum += table.rows[r].At(c);
                EXPECT_EQ(closing.At(c), sum) << "column " << c;
            }
            // The closing row is the balance sheet's equity; the year's
            // profit is the income statement's.
            EXPECT_EQ(closing.At(total), block.equity);
            EXPECT_EQ(closing.At(0), Figure(*block.bs, "Aktiekapital", 1));
            const Row* profit = table.Find("Årets resultat");
            ASSERT_NE(profit, nullptr);
            EXPECT_EQ(profit->At(total), block.profit);
        }
    }();

    // Every note a balance sheet refers to closes at the rows that refer to
    // it: its "Utgående redovisat värde" of this year, the group's and the
    // parent company's.
    [&] {
        std::map<long long, std::pair<long long, long long>> referred;
        for (const auto& [statement, parent] : {std::pair{&groupBs, false}, {&parentBs, true}})
            for (const Row& row : statement->rows) {
                if (!row.Has(0)) continue;
                auto& figures = referred[row.At(0)];
                (parent ? figures.second : figures.first) += row.At(1);
            }
        int checked = 0;
        for (const auto& [note, figures] : referred) {
            SCOPED_TRACE("Not " + std::to_string(note));
            size_t title = 0;
            const std::regex noteTitle("^\\s*Not " + std::to_string(note) + " ");
            while (title < lines.size() && !std::regex_search(lines[title], noteTitle)) ++title;
            ASSERT_LT(title, lines.size());
            size_t heading = title + 1;
            while (heading < lines.size() && heading < title + 4 &&
                   lines[heading].find(" " + year + " ") == std::string::npos)
                ++heading;
            ASSERT_LT(heading, title + 4) << lines[title];
            const Table table = ReadTable(lines, heading);
            ExpectLabelsInTheirColumn(table, lines[title]);
            ASSERT_EQ(table.edges.size(), 4u) << lines[heading];
            const Row* closing = table.Find("Utgående redovisat värde");
            ASSERT_NE(closing, nullptr) << lines[title];
            EXPECT_EQ(closing->At(0), figures.first) << lines[title];
            EXPECT_EQ(closing->At(2), figures.second) << lines[title];
            ++checked;
        }
        // The fixed assets the road's group owns are noted.
        EXPECT_GE(checked, 1);
    }();

    // The cash-flow statement: from the cash at the year's start through the
    // year's flow (and the exchange difference on cash) to the cash at its
    // end, which is the balance sheet's.
    [&] {
        SCOPED_TRACE("Koncernens kassaflödesanalys");
        const Table flow = ReadTitled(lines, "Koncernens kassaflödesanalys", year);
        ExpectLabelsInTheirColumn(flow, "Koncernens kassaflödesanalys");
        const Row* start = flow.Find("Likvida medel vid årets början");
        const Row* change = flow.Find("Årets kassaflöde");
        const Row* difference = flow.Find("Kursdifferens i likvida medel");
        const Row* end = flow.Find("Likvida medel vid årets slut");
        ASSERT_NE(start, nullptr);
        ASSERT_NE(change, nullptr);
        ASSERT_NE(end, nullptr);
        if (foreignSubsidiary) {
            EXPECT_NE(difference, nullptr);
        }
        EXPECT_EQ(start->At(0) + change->At(0) + (difference ? difference->At(0) : 0), end->At(0));
        EXPECT_EQ(end->At(0), Figure(groupBs, "Kassa och bank", 1));
        // The year's flow is the sum of its three parts and the difference
        // between the balance sheets' sides.
        long long parts = 0;
        for (const char* part : {"Kassaflöde från den löpande verksamheten", "Kassaflöde från förändringar av rörelsekapital",
                                 "Kassaflöde från investeringsverksamheten", "Kassaflöde från finansieringsverksamheten",
                                 "Differens mellan balansräkningarnas sidor"})
            if (const Row* row = flow.Find(part)) parts += row->At(0);
        const Row* operating = flow.Find("Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital");
        if (operating) parts += operating->At(0);
        EXPECT_EQ(parts, change->At(0));
    }();

    // The multi-year overview and the proposed disposition show their
    // statements' figures.
    [&] {
        const Table overview = ReadTitled(lines, "Flerårsöversikt", year);
        ExpectLabelsInTheirColumn(overview, "Flerårsöversikt");
        ASSERT_GE(overview.edges.size(), 2u);
        EXPECT_EQ(Figure(overview, "Nettoomsättning", 0), Figure(groupRr, "Nettoomsättning", 0));
        EXPECT_EQ(Figure(overview, "Resultat efter finansiella poster", 0),
                  Figure(groupRr, "Resultat efter finansiella poster", 0));
        EXPECT_EQ(Figure(overview, "Balansomslutning", 0), Figure(groupBs, "SUMMA TILLGÅNGAR", 1));
        const Table disposition = ReadTitled(lines, "Förslag till disposition av vinstmedel", "Belopp i kr");
        EXPECT_EQ(Figure(disposition, "Balanserade vinstmedel", 0),
                  Figure(parentBs, "Balanserad vinst eller förlust", 1));
        EXPECT_EQ(Figure(disposition, "Årets resultat", 0), parentProfit);
    }();

    // Every note's tables keep their labels in their column.
    const std::regex anyNote("^\\s*Not [0-9]+ ");
    for (size_t title = 0; title < lines.size(); ++title) {
        if (!std::regex_search(lines[title], anyNote)) continue;
        // Its tables' headings end in a line of years alone.
        for (size_t heading = title + 1; heading < lines.size() && heading < title + 80; ++heading) {
            if (std::regex_search(lines[heading], anyNote)) break;
            if (!std::regex_match(lines[heading], std::regex("\\s*([0-9]{4}\\s+)*[0-9]{4}\\s*"))) continue;
            ExpectLabelsInTheirColumn(ReadTable(lines, heading), lines[title]);
        }
    }

    // No label runs into an amount: no word of letters goes on into digits.
    const std::regex intoAmount("[a-zåäö]{2}-?[0-9]");
    for (const std::string& line : lines) EXPECT_FALSE(std::regex_search(line, intoAmount)) << line;
}

}  // namespace artie
