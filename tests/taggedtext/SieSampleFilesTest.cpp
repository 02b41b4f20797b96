// Real SIE 4 files written by other accounting programs (data/sie, see its
// README): every record is read with the right fields, and every record
// written back with the writer reads again as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "TempFolder.h"
#include "taggedtext/SieFile.h"

namespace {

namespace fs = std::filesystem;

// Anything in the folder that is not a .md file counts as a sample, so adding one changes the
// totals the tests below expect. A directory iterator gives no fixed order; sorting makes failures
// come in the same order on each run.
std::vector<fs::path> SampleFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SAMTRAK_TEST_DATA_DIR "/sie"))
        if (entry.path().extension() != ".md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<CString> ReadLines(const std::string& path) {
    CSieFile sie;
    // This has to be an EXPECT: the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(sie.OpenRead(CString(path)));
    std::vector<CString> lines;
    CString line;
    while (sie.ReadLine(line)) lines.push_back(line);
    return lines;
}

// The first token of every line of the raw file that is not blank: what the
// reader must find, in order.
std::vector<std::string> RawLineStarts(const fs::path& path) {
    const std::string bytes = TempFolder::ReadText(path.string());
    std::vector<std::string> starts;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line feed runs to the end of the bytes; start then becomes size +
        // 1 and the loop ends.
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        // The carriage return counts as blank, so a line of only "\r" is skipped and no token ends
        // in one. For "  }\r" the token starts at 2 and the next blank is at 3, which gives "}".
        // When no blank follows, npos - first is longer than the rest and substr cuts it at the
        // line's end.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos)
            starts.push_back(line.substr(first, line.find_first_of(" \t\r", first) - first));
        start = end + 1;
    }
    return starts;
}

// Field 0 is the keyword, so counting starts at 1 and stops at the first field of kind kNone. With
// three fields n stops at 4 and the result is 3; a keyword alone gives 0. An empty quoted field
// has a kind of its own and is counted.
int FieldCount(const CString& line) {
    int n = 1;
    while (GetSieFieldKind(line, n) != SieFieldKind::kNone) ++n;
    return n - 1;
}

CString AmountText(const CNum& amount) {
    // An invalid amount gets a word of its own, so two invalid readings compare equal but neither
    // equals a number.
    return amount.IsInvalid() ? CString("ogiltigt") : amount.Format(CNum::kStylePlain, '.', CNum::kCharNone);
}

// Every reading of field n that a reader of SIE files may use.
struct FieldReadings {
    SieFieldKind kind;
    CString raw;
    CString text;
    CString amount;
    // Kept beside the value, because the number alone does not tell whether the field could be
    // read as one.
    int longState;
    int32_t longValue;
    CString date;

    // Members are initialised in the order they are declared, and date is made from text, so text
    // must stay declared before date.
    FieldReadings(const CString& line, int n)
        : kind(GetSieFieldKind(line, n)), raw(GetSieField(line, ' ', n)), text(GetSieFieldText(line, n)),
          amount(AmountText(GetSieFieldAmount(line, n))), longState(GetSieFieldLong(line, n).GetState()),
          longValue(GetSieFieldLong(line, n)), date(NormaliseSieDate(text)) {}
};

// EXPECT rather than ASSERT, so one run shows each reading in which the field differs. n may lie
// past the last field; both lines must then agree that nothing is there.
void ExpectSameField(const CString& original, const CString& again, int n) {
    const FieldReadings a(original, n);
    const FieldReadings b(again, n);
    SCOPED_TRACE(testing::Message() << "field " << n << " of " << original.c_str() << " / " << again.c_str());
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.amount, b.amount);
    EXPECT_EQ(a.longState, b.longState);
    EXPECT_EQ(a.longValue, b.longValue);
    EXPECT_EQ(a.date, b.date);
}

}  // namespace

TEST(SieSampleFiles, EveryRecordIsRead) {
    const std::vector<fs::path> files = SampleFiles();
    // Without this count an empty data folder would pass, since the loop would have nothing to
    // check.
    ASSERT_EQ(files.size(), 5u);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<CString> lines = ReadLines(path.string());
        const std::vector<std::string> starts = RawLineStarts(path);
        // The loop pairs the two lists by index, so a line lost or added by the reader must end
        // the test here.
        ASSERT_EQ(lines.size(), starts.size());
        int records = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The raw token is CP437: keywords and block lines are compared.
            if (starts[i] == "{" || starts[i] == "}") {
                EXPECT_EQ(lines[i].str(), starts[i]) << i;
            } else if (starts[i][0] == '#') {
                EXPECT_EQ(GetSieField(lines[i], ' ', 0).str(), starts[i]) << i;
                // The keyword without its "#" is the whole list to look in, so any index from 0 up
                // means it was recognised.
                EXPECT_GE(GetSieKeywordIndex(lines[i], starts[i].substr(1).c_str()), 0) << i;
                ++records;
            }
        }
        // Only lines starting with "#" are counted; the floor catches a file in which hardly any
        // were met.
        EXPECT_GT(records, 30);
    }
}

TEST(SieSampleFiles, VouchersBalanceAndBalancesAreAmounts) {
    // Every voucher of these files balances: the amounts of its #TRANS
    // records add up to zero, which only holds when each was read right.
    const char* kKeywords = "VER\tTRANS\tIB\tUB\tRES";
    int vouchers = 0;
    int transactions = 0;
    for (const fs::path& path : SampleFiles()) {
        SCOPED_TRACE(path.filename().string());
        // Declared per file, so a voucher left open in one file cannot carry its sum into the
        // next.
        CNum2 sum;
        bool inVoucher = false;
        for (const CString& line : ReadLines(path.string())) {
            // The index is the place in the tab-separated list: VER 0, TRANS 1, IB 2, UB 3, RES 4.
            // The braces have values of their own, and a record that fits no branch is passed
            // over.
            const int index = GetSieKeywordIndex(line, kKeywords);
            if (index == kSieBlockStart) {
                inVoucher = true;
                sum = CNum2();
            } else if (index == kSieBlockEnd) {
                EXPECT_TRUE(inVoucher);
                // Compared as text with two decimals: 100.00 and -100.00 give "0.00", while an
                // invalid sum gives the word from AmountText and fails.
                EXPECT_EQ(AmountText(sum), "0.00");
                inVoucher = false;
                ++vouchers;
            } else if (index == 0) {
                // The date is the third field, after series and number, and must read both as a
                // whole number and as a date, as 20110225 does.
                EXPECT_EQ(GetSieFieldLong(line, 3).GetState(), CLong::kValid) << line.c_str();
                EXPECT_FALSE(NormaliseSieDate(GetSieFieldText(line, 3)).IsEmpty()) << line.c_str();
            } else if (index == 1) {
                EXPECT_TRUE(inVoucher) << line.c_str();
                // The object list comes before the amount. Plain text here would mean the list was
                // missing or split up, and field 3 would not be the amount.
                EXPECT_NE(GetSieFieldKind(line, 2), SieFieldKind::kText) << line.c_str();
                const CNum2 amount = GetSieFieldAmount(line, 3);
                // Stops before the addition, so a bad amount is reported with its own line and not
                // as a voucher that fails to balance.
                ASSERT_FALSE(amount.IsInvalid()) << line.c_str();
                sum += amount;
                ++transactions;
            } else if (index >= 2) {
                // #IB, #UB and #RES: year, account, amount.
                EXPECT_FALSE(GetSieFieldAmount(line, 3).IsInvalid()) << line.c_str();
            }
        }
        EXPECT_FALSE(inVoucher);
    }
    // 286 vouchers, counted at their closing braces, and 1420 transactions. The totals catch
    // records that were passed over, which the balance checks alone would not notice.
    EXPECT_EQ(vouchers, 13 + 1 + 26 + 165 + 81);
    EXPECT_EQ(transactions, 91 + 25 + 148 + 869 + 287);
}

TEST(SieSampleFiles, FieldsOfKnownRecords) {
    struct Case {
        const char* name;
        const char* file;
        const char* keyword;
        int occurrence;  // from 0, among the records of the keyword
        int n;
        SieFieldKind kind;
        const char* text;
    };
    // Empty fields keep their number: in a record that starts #VER "" "" 20110225 the date is
    // still field 3. An object list is expected without its outer braces but with the quotes of
    // its items.
    const Case cases[] = {
        {"empty series stays empty", "LON_Lonekorning.SI", "VER", 0, 1, SieFieldKind::kText, ""},
        {"empty number stays empty", "LON_Lonekorning.SI", "VER", 0, 2, SieFieldKind::kText, ""},
        {"date after two empty fields", "LON_Lonekorning.SI", "VER", 0, 3, SieFieldKind::kText, "20110225"},
        {"voucher text in cp1252", "LON_Lonekorning.SI", "VER", 0, 4, SieFieldKind::kText, "Utbetalning löner"},
        {"object list of three dimensions", "LON_Lonekorning.SI", "TRANS", 10, 2, SieFieldKind::kObjectList,
         "1 \"100\" 6 \"Obj300\" 20 \"1234567890\""},
        {"transaction quantity", "LON_Lonekorning.SI", "TRANS", 7, 6, SieFieldKind::kText, "1.00"},
        {"empty object list", "Exempelbolaget_SIE_110322_B_33.si", "TRANS", 0, 2, SieFieldKind::kObjectList, ""},
        {"unquoted object items", "Exempelbolaget_SIE_110322_B_33.si", "TRANS", 13, 2, SieFieldKind::kObjectList,
         "1 1"},
        {"company name in cp1252", "typ4.se", "FNAMN", 0, 1, SieFieldKind::kText, "Övningsföretaget AB"},
        {"address fields keep their places", "LON_Lonekorning.SI", "ADRESS", 0, 4, SieFieldKind::kText,
         "0111-12300"},
    };
    // Each file is read once and kept for later cases; found points into these lines, which stay
    // unchanged while it is used.
    std::map<std::string, std::vector<CString>> files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& lines = files[c.file];
        if (lines.empty()) lines = ReadLines(std::string(SAMTRAK_TEST_DATA_DIR "/sie/") + c.file);
        // Goes up only for records of the keyword, since && skips the rest for others. Occurrence
        // 10 is thus the eleventh such record, and found is set just once.
        int seen = 0;
        const CString* found = nullptr;
        for (const CString& line : lines)
            if (GetSieKeywordIndex(line, c.keyword) == 0 && seen++ == c.occurrence) found = &line;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(GetSieFieldKind(*found, c.n), c.kind) << found->c_str();
        EXPECT_EQ(GetSieFieldText(*found, c.n), c.text) << found->c_str();
    }
    // The object list with quoted items of Sie4.si, as its import reads it.
    for (const CString& line : ReadLines(SAMTRAK_TEST_DATA_DIR "/sie/Sie4.si")) {
        if (GetSieKeywordIndex(line, "TRANS") != 0 || GetSieFieldKind(line, 2) != SieFieldKind::kObjectList ||
            GetSieFieldText(line, 2).IsEmpty())
            continue;
        EXPECT_EQ(GetSieFieldText(line, 2), "\"1\" \"1\"");
        EXPECT_EQ(AmountText(GetSieFieldAmount(line, 3)), "-18579.00");
    }
}

// Takes each record apart with the field readers, writes it from the parts and compares the
// readings. The braces are left out because they are not records, so the copy holds no blocks.
TEST(SieSampleFiles, EveryRecordWrittenBackReadsTheSame) {
    TempFolder dir;
    for (const fs::path& path : SampleFiles()) {
        SCOPED_TRACE(path.filename().string());
        std::vector<CString> records;
        for (const CString& line : ReadLines(path.string()))
            if (line != "{" && line != "}") records.push_back(line);
        ASSERT_FALSE(records.empty());

        const std::string copy = dir.File(path.filename().string());
        {
            // The scope ends the writer before the copy is opened for reading below.
            CSieFile sie;
            ASSERT_TRUE(sie.OpenWrite(CString(copy)));
            for (const CString& record : records) {
                // The kind goes with the text, since the text of an object list has lost its
                // braces and would otherwise look like plain text.
                std::vector<SieField> fields;
                for (int n = 1; n <= FieldCount(record); ++n)
                    fields.push_back({GetSieFieldText(record, n), GetSieFieldKind(record, n)});
                const CString keyword = GetSieField(record, ' ', 0).Mid(1);
                ASSERT_EQ(sie.WriteRecord(keyword, fields), 1) << record.c_str();
            }
        }

        const std::vector<CString> again = ReadLines(copy);
        ASSERT_EQ(again.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(GetSieField(again[i], ' ', 0), GetSieField(records[i], ' ', 0));
            ASSERT_EQ(FieldCount(again[i]), FieldCount(records[i])) << records[i].c_str() << " / " << again[i].c_str();
            // Goes one past the last field, so that with three fields the fourth must read as
            // absent in both.
            for (int n = 1; n <= FieldCount(records[i]) + 1; ++n) ExpectSameField(records[i], again[i], n);
        }
    }
}
