// Records written and read again give back their fields, and fields of other
// programs' files read as those programs meant them: empty fields keep their
// places, object lists stay object lists with their items untouched, texts
// that look like a block or end in a backslash stay texts, and a decimal
// comma is a decimal mark.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "RoundTripProperty.h"
#include "TempFolder.h"
#include "taggedtext/SieFile.h"

namespace {

constexpr SieFieldKind kText = SieFieldKind::kText;
constexpr SieFieldKind kList = SieFieldKind::kObjectList;

}  // namespace

// Each case is one record written by one CSieFile and read by a second with the same ansi flag,
// then asked for kind and text field by field. Fields are numbered from 1, as the record's tag is
// field 0.
TEST(SieRoundTrip, WrittenFieldsReadBackAsWritten) {
    struct Case {
        const char* name;
        std::vector<SieField> fields;
    };
    // Many rows end in a plain "sist" because a closing quote or brace found in the wrong place
    // often shows first in the field after it. With "C:\Mina dokument\", for example, a last
    // backslash taken as escaping the quote would swallow that next field.
    const Case cases[] = {
        {"empty fields keep their places", {{""}, {""}, {"20110225"}, {"Utbetalning löner"}, {""}}},
        {"a text beginning with a brace stays a text", {{"{}"}, {"{x}"}, {"{1 \"2\"}"}, {"{"}, {"sist"}}},
        {"a quoted text ending in a backslash", {{"C:\\Mina dokument\\"}, {"sist"}}},
        {"backslashes before quotes and at the end", {{"a\\\"b c"}, {"\\\\ x"}, {"x \\\\"}, {"\" \\"}, {"sist"}}},
        {"plain backslashes stay plain", {{"C:\\temp\\"}, {"\\\\server\\share"}, {"sist"}}},
        {"object lists with quoted items", {{"2440"}, {"\"1\" \"1\"", kList}, {"-18579.00"}}},
        {"object lists, empty and with braces in quotes",
         {{"", kList}, {"1 \"Avd }1\" 6 \"P {2}\"", kList}, {"1 1", kList}, {"x"}}},
        {"an absent field adds nothing", {{"a"}, {"", SieFieldKind::kNone}, {"b"}}},
        {"a last text ending in a vertical tab", {{"x"}, {"Ab\v"}}},
        {"a last text ending in a carriage return", {{"Ab\r"}}},
        {"a last text ending in a form feed", {{"Ab\f"}}},
        {"line-space characters inside texts", {{"A\vB"}, {"\f"}, {"\r\v\f"}}},
    };
    for (const bool ansi : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (ansi ? " (ansi)" : " (PC8)"));
            TempFolder dir;
            const CString path(dir.File("f.se"));
            {
                // The writer has a block of its own so that it is destroyed before the same path
                // is opened for reading.
                CSieFile sie(ansi);
                ASSERT_TRUE(sie.OpenWrite(path));
                ASSERT_EQ(sie.WriteRecord("REC", c.fields), 1);
            }
            CSieFile sie(ansi);
            ASSERT_TRUE(sie.OpenRead(path));
            CString line;
            ASSERT_TRUE(sie.ReadLine(line));
            // n counts the fields on the line, not the entries in the case. For "a", kNone, "b"
            // the skipped entry leaves n at 1, so "b" is looked for as field 2.
            int n = 0;
            for (const SieField& field : c.fields) {
                if (field.kind == SieFieldKind::kNone) continue;
                ++n;
                EXPECT_EQ(GetSieFieldKind(line, n), field.kind) << n << ": " << line.c_str();
                EXPECT_EQ(GetSieFieldText(line, n), field.text) << n << ": " << line.c_str();
            }
            // Asking one past the last field catches a text that was split in two, which the loop
            // above could miss when it happens to the last one.
            EXPECT_EQ(GetSieFieldKind(line, n + 1), SieFieldKind::kNone) << line.c_str();
        }
    }
}

TEST(SieRoundTrip, GeneratedTextsReadBackAsWritten) {
    // Records of one to seven texts of any cp1252 bytes but the line feed
    // (which ends a line whatever stands around it); in the PC8 form only
    // the letters that code page has.
    roundtrip::Generator gen(201);
    TempFolder dir;
    // Every case writes this same path, so the test relies on OpenWrite starting the file afresh.
    // If it appended, ReadLine would give the first case's record each time.
    const CString path(dir.File("f.se"));
    for (const bool ansi : {true, false}) {
        for (int i = 0; i < roundtrip::kCases; ++i) {
            SCOPED_TRACE(testing::Message() << i << (ansi ? " (ansi)" : " (PC8)"));
            std::vector<SieField> fields;
            for (int n = gen.Int(1, 7); n > 0; --n) {
                // In the PC8 form a byte from 0x80 up that is not among the listed letters becomes
                // '?' before writing, so the expected text is the changed one: 0xE5 stays, 0xFC
                // turns into '?'. The cast to unsigned char matters where char is signed, as such
                // bytes would be negative there and never reach 0x80.
                std::string text = gen.Text(30).str();
                if (!ansi)
                    for (char& c : text)
                        if (static_cast<unsigned char>(c) >= 0x80 && std::string("\xE5\xE4\xF6\xC5\xC4\xD6\xE9").find(c) == std::string::npos)
                            c = '?';
                fields.push_back({CString(text)});
            }
            {
                CSieFile sie(ansi);
                ASSERT_TRUE(sie.OpenWrite(path));
                ASSERT_EQ(sie.WriteRecord("REC", fields), 1);
            }
            CSieFile sie(ansi);
            ASSERT_TRUE(sie.OpenRead(path));
            CString line;
            ASSERT_TRUE(sie.ReadLine(line));
            // The vector counts from 0 and the line's fields from 1, hence the added one.
            for (size_t n = 0; n < fields.size(); ++n)
                EXPECT_EQ(GetSieFieldText(line, static_cast<int>(n) + 1), fields[n].text) << n << ": " << line.c_str();
            EXPECT_EQ(GetSieFieldKind(line, static_cast<int>(fields.size()) + 1), SieFieldKind::kNone) << line.c_str();
        }
    }
}

TEST(SieRoundTrip, WrittenRecordsReadInPlaceAndSplitOnce) {
    // Files of records our writer made: texts of any bytes, object lists,
    // amounts and numbers, read as lines in place and split once, give what
    // was written, and what a copied line asked field by field gives.
    roundtrip::Generator gen(77);
    TempFolder dir;
    const std::string path = dir.File("f.se");
    for (const bool ansi : {true, false}) {
        // The number and the amount are kept beside the fields so that the typed reads, Long and
        // Amount, can be checked against what was generated and not only against text.
        struct WrittenRecord {
            std::vector<SieField> fields;
            std::string amount;
            int number = 0;
        };
        // The whole file is written before any of it is read, so every record has to be remembered
        // here in file order.
        std::vector<WrittenRecord> written;
        {
            CSieFile sie(ansi);
            ASSERT_TRUE(sie.OpenWrite(CString(path)));
            for (int i = 0; i < roundtrip::kCases; ++i) {
                WrittenRecord record;
                record.number = gen.Int(-99999, 9999999);
                record.amount = gen.Amount(2, false);
                record.fields.push_back({CString(std::to_string(record.number))});
                // The list is either empty or holds a brace inside quotes, which must not end it.
                // The first three fields are thus always number, list and amount, and the checks
                // below count on those places.
                record.fields.push_back({gen.Bool() ? CString() : CString("1 \"Avd 1\" 6 \"P {2}\""),
                                         SieFieldKind::kObjectList});
                record.fields.push_back({CString(record.amount)});
                // None to five texts follow the three fixed fields, so a record has three to eight
                // fields.
                for (int n = gen.Int(0, 5); n > 0; --n) {
                    std::string text = gen.Text(40).str();
                    if (!ansi)
                        for (char& c : text)
                            if (static_cast<unsigned char>(c) >= 0x80 &&
                                std::string("\xE5\xE4\xF6\xC5\xC4\xD6\xE9").find(c) == std::string::npos)
                                c = '?';
                    record.fields.push_back({CString(text)});
                }
                ASSERT_EQ(sie.WriteRecord(gen.Bool() ? "TRANS" : "VER", record.fields), 1);
                // The record may be moved from only now, after WriteRecord has used its fields;
                // the next pass builds a new one.
                written.push_back(std::move(record));
            }
        }
        // Two readers walk the same file in step, one line each per pass. A single reader could
        // not serve both forms of ReadLine, as each call moves on to the next line.
        CSieFile inPlace(ansi);
        CSieFile copying(ansi);
        ASSERT_TRUE(inPlace.OpenRead(CString(path)));
        ASSERT_TRUE(copying.OpenRead(CString(path)));
        // One object is split again for every record, so nothing of the previous one may remain:
        // after a record of eight fields, one of three must answer kNone for field 4.
        CSieFields fields;
        for (size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "record " << i << (ansi ? " (ansi)" : " (PC8)"));
            // A string_view does not own its characters, so everything asked of this line, and of
            // the fields split from it, is asked before the next inPlace.ReadLine.
            std::string_view view;
            CString line;
            ASSERT_TRUE(inPlace.ReadLine(view));
            ASSERT_TRUE(copying.ReadLine(line));
            ASSERT_EQ(CString(view), line);
            EXPECT_FALSE(inPlace.LastLineHasNul());
            fields.Split(view);
            const WrittenRecord& record = written[i];
            EXPECT_EQ(static_cast<int32_t>(fields.Long(1)), record.number);
            // The expected amount comes from parsing the bare amount as a line of its own, where
            // it is the first word and so field 0, the place a tag has in a record.
            EXPECT_EQ(fields.Amount(3).Format(CNum::kStylePlain, '.', CNum::kCharNone),
                      GetSieFieldAmount(CString(record.amount), 0).Format(CNum::kStylePlain, '.', CNum::kCharNone));
            for (size_t n = 0; n < record.fields.size(); ++n) {
                const int at = static_cast<int>(n) + 1;
                EXPECT_EQ(fields.Kind(at), record.fields[n].kind) << at << ": " << line.c_str();
                EXPECT_EQ(fields.Text(at), record.fields[n].text) << at << ": " << line.c_str();
            }
            // This runs from the tag at 0 to one past the last field, so both ways of reading must
            // also agree at the edges. Amounts are asked of lists and texts too, where value and
            // state must match even if the field is no number.
            for (int n = 0; n <= static_cast<int>(record.fields.size()) + 1; ++n) {
                EXPECT_EQ(fields.Text(n), GetSieFieldText(line, n)) << n;
                EXPECT_EQ(fields.Amount(n).m_Value, GetSieFieldAmount(line, n).m_Value) << n;
                EXPECT_EQ(fields.Amount(n).m_State, GetSieFieldAmount(line, n).m_State) << n;
            }
            EXPECT_EQ(fields.Kind(static_cast<int>(record.fields.size()) + 1), SieFieldKind::kNone);
        }
        // After the last record the reader must report the end, not one more line made from the
        // final line break.
        std::string_view end;
        EXPECT_FALSE(inPlace.ReadLine(end));
    }
}

// A round trip would also succeed if writer and reader shared the same mistake, so here the bytes
// themselves are fixed. The expected strings show that the writer adds the "#" before the tag and
// ends the line with CR LF.
TEST(SieRoundTrip, WrittenBytes) {
    struct Case {
        const char* name;
        std::vector<SieField> fields;
        const char* bytes;
    };
    const Case cases[] = {
        {"an empty field is two quotes", {{"B"}, {""}, {"20110225"}}, "#VER B \"\" 20110225\r\n"},
        {"a text beginning with a brace is quoted", {{"{x}"}}, "#VER \"{x}\"\r\n"},
        {"a brace later in a text needs no quotes", {{"x{y}"}}, "#VER x{y}\r\n"},
        {"backslashes before the closing quote are doubled", {{"a b\\"}}, "#VER \"a b\\\\\"\r\n"},
        {"and before a quote inside", {{"a\\\"b"}}, "#VER \"a\\\\\\\"b\"\r\n"},
        {"other backslashes are not", {{"a\\b c"}, {"C:\\"}}, "#VER \"a\\b c\" C:\\\r\n"},
        {"an object list between braces", {{"2440"}, {"\"1\" \"1\"", kList}, {"-1"}}, "#VER 2440 {\"1\" \"1\"} -1\r\n"},
        {"a text ending in a vertical tab is quoted", {{"Ab\v"}}, "#VER \"Ab\v\"\r\n"},
        {"so is one ending in a form feed; inside a text they need no quotes", {{"a\rb"}, {"c\f"}},
         "#VER a\rb \"c\f\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.File("f.se");
        {
            CSieFile sie;
            ASSERT_TRUE(sie.OpenWrite(CString(path)));
            ASSERT_EQ(sie.WriteRecord("VER", c.fields), 1);
        }
        EXPECT_EQ(TempFolder::ReadText(path), c.bytes);
    }
}

// Each of these lists would change the record's structure: a brace outside quotes ends the list
// early, an open quote runs on past the closing brace, and a line break would start a #KONTO
// record.
TEST(SieRoundTrip, ObjectListsTheFormatCannotCarryAreRefused) {
    TempFolder dir;
    const std::string path = dir.File("f.se");
    CSieFile sie;
    ASSERT_TRUE(sie.OpenWrite(CString(path)));
    for (const char* items : {"1 }", "1 \"2", "1\r\n#KONTO 1"}) {
        // The first field is a good one, so a return of 0 and an empty file show that the record
        // is refused whole, with no part of it written.
        const SieField fields[] = {{"1910"}, {items, kList}};
        EXPECT_EQ(sie.WriteRecord("TRANS", fields), 0) << items;
    }
    EXPECT_FALSE(sie.HasWriteError()) << "nothing was written, nothing failed";
    // The writer is still in scope here, so it is closed by hand before the file is read.
    sie.CloseFile();
    EXPECT_EQ(TempFolder::ReadText(path), "");
}

TEST(SieRoundTrip, FieldsOfOtherProgramsFiles) {
    struct Case {
        const char* name;
        const char* line;
        int n;
        SieFieldKind kind;
        const char* text;
    };
    // A list counts as one field whatever blanks it holds, so in the first row 2440 is field 1,
    // the list 2 and the amount 3. In the last row the final quote is escaped and none closes the
    // text; the line's end does, and the backslash stays in the text.
    const Case cases[] = {
        {"quoted object items stay quoted", "#TRANS 2440 {\"1\" \"1\"} -18579.00", 2, kList, "\"1\" \"1\""},
        {"one quoted object item", "#TRANS 7010 {\"200\"} 1", 2, kList, "\"200\""},
        {"a quoted item then a plain one", "#TRANS 7010 {\"1\" 200} 1", 2, kList, "\"1\" 200"},
        {"the field after the list", "#TRANS 2440 {\"1\" \"1\"} -18579.00", 3, kText, "-18579.00"},
        {"two quotes are an empty field", "#VER \"\" \"\" 20110225", 3, kText, "20110225"},
        {"a quoted text ending in an escaped backslash", "#X \"C:\\\\\" sist", 1, kText, "C:\\"},
        {"... and the field after it", "#X \"C:\\\\\" sist", 2, kText, "sist"},
        // An earlier writer left a text's last backslash single; as the
        // last field such a text still reads as it was.
        {"a last field whose closing quote is escaped", "#X \"C:\\dir\\\"", 1, kText, "C:\\dir\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetSieFieldKind(c.line, c.n), c.kind);
        EXPECT_EQ(GetSieFieldText(c.line, c.n), c.text);
    }
}

TEST(SieRoundTrip, AmountsWithADecimalComma) {
    struct Case {
        const char* name;
        const char* field;
        const char* amount;  // nullptr: invalid
    };
    // A single comma or a single point is the decimal mark, and the result has two decimals:
    // "0,005" rounds up to 0.01. Both marks together, or two commas, make the amount invalid
    // rather than being guessed at as grouping.
    const Case cases[] = {
        {"decimal comma", "1,50", "1.50"},
        {"negative with a decimal comma", "-1,5", "-1.50"},
        {"a third decimal rounds", "0,005", "0.01"},
        {"decimal point", "-18579.00", "-18579.00"},
        {"whole number", "100", "100.00"},
        {"a comma beside a point groups nothing", "1,234.50", nullptr},
        {"a point before a comma", "1.234,5", nullptr},
        {"two commas", "1,2,3", nullptr},
        {"grouped by a blank", "\"1 234.50\"", nullptr},
        {"a minus alone", "-", nullptr},
        {"letters", "12abc", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty list still takes up place 2, so the amount is field 3. The blank-grouped case
        // carries its own quotes, without which field 3 would be just the 1 before the blank.
        const CNum2 amount = GetSieFieldAmount(CString("#TRANS 1910 {} ") + c.field, 3);
        if (!c.amount) {
            EXPECT_TRUE(amount.IsInvalid()) << amount.Format(CNum::kStylePlain, '.', CNum::kCharNone).c_str();
            continue;
        }
        ASSERT_TRUE(amount.IsValid());
        EXPECT_EQ(amount.Format(CNum::kStylePlain, '.', CNum::kCharNone), c.amount);
    }
}
