// The currency table: translation of amounts, the fields of a currency, the
// file "Valuta.mal" and the lookups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MallFiles.h"
#include "ModelTestSupport.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "gridprint/grid/TableFont.h"
#include "model/currency/ValutaData.h"
#include "platform/FileSystem.h"

namespace {

using namespace modeltest;

// Rows of the current-year group table with the rate types 0 to 3, then one
// without a rate type.
class ValutaTest : public ModelTest {
protected:
    // Adds the rows in the order of the rate types, so the row index equals the position in
    // kursTyper: row 1 takes the closing rate, row 4 has no rate type. The Convert cases name rows
    // by these indexes, so reordering the list changes their meaning.
    void SetUp() override {
        ModelTest::SetUp();
        const int kursTyper[] = {kKursIngBK, kKursUtgBK, kKursGK, kKursEK, kKursEjSatt};
        for (int kursTyp : kursTyper) {
            CRad rad;
            rad.m_strRadId = "R";
            rad.m_nKursTyp = kursTyp;
            group.m_KolumnHanterare.AddRow(&rad);
        }
        // Both folders end with a slash because file names are joined straight on; the
        // missing-file test expects the result "program/mall/Valuta.mal".
        ShellServices().groupFolder = folder.Cp1252() + "grupp/";
        ShellServices().programDataFolder = folder.Cp1252() + "program/";
        // The group's files are reached only through the folder its lock
        // holds.
        std::filesystem::create_directories(folder.Native("grupp"));
        // A fatal failure here skips the test body, so no test runs on a group without its lock;
        // TearDown still runs.
        ASSERT_TRUE(group.Lock());
    }
    // Undoes SetUp in reverse: the group lets go of its lock before the base class tears down what
    // the lock was taken on.
    void TearDown() override {
        group.Unlock();
        ModelTest::TearDown();
    }
};

// Pins the formula amount x rate / count, where the row picks the rate. Closing rate: 12345.67 x
// 7.5432 is 93125.857944, stored as 93125.86 with count 1 and as 931.26 with count 100. A count of
// 0 acts as 1 instead of dividing by zero.
TEST_F(ValutaTest, ConvertsWithTheRateOfTheRowAndDividesByTheCount) {
    struct Case {
        const char* name;
        const char* amount;
        int row;
        const char* antal;
        const char* expected;  // stored form; "#" invalid
    };
    // Half away from zero: -0.02 x 0.25 is -0.005 and becomes -0.01, not 0. In the last case the
    // quotient would be 678888000000, smaller than the amount itself, so the invalid result shows
    // that the range is not judged on the quotient alone.
    const Case cases[] = {
        {"closing rate, count 100", "12345.67", 1, "100", "931.26"},
        {"count 1 divides by nothing", "12345.67", 1, "1", "93125.86"},
        {"count 0 divides by nothing", "12345.67", 1, "0", "93125.86"},
        {"opening rate", "100", 0, "1", "700"},
        {"average rate", "100", 2, "1", "800"},
        {"own rate", "100", 3, "1", "25"},
        {"a row without rate type keeps the amount", "12345.67", 4, "100", "12345.67"},
        {"a row outside the table keeps the amount", "-12.5", 99, "100", "-12.5"},
        {"the product rounds half away from zero", "-0.02", 3, "1", "-0.01"},
        // 399.96 x 0.25 / 20000 is 0.0049995 exactly: to millionths
        // 0.005000, then to two decimals 0.01 (a binary quotient a little
        // below it would give 0).
        {"the quotient rounds to millionths first", "399.96", 3, "20000", "0.01"},
        {"a result beyond the amount range is invalid", "9000000000000", 1, "100", "#"},
    };
    // One currency serves the whole loop. Its four rates differ, so a row that picked the wrong
    // rate would give a wrong amount and not pass by chance.
    CValuta valuta;
    valuta.SetFileField(CValuta::kIngBK, "7");
    valuta.SetFileField(CValuta::kUtgBK, "7.5432");
    valuta.SetFileField(CValuta::kGK, "8");
    valuta.SetFileField(CValuta::kEK, "0.25");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each pass, since the count of the previous case would otherwise stay in the
        // shared currency.
        valuta.SetFileField(CValuta::kAntal, c.antal);
        const CNum2 result = valuta.Convert(StoredNum2(c.amount), c.row);
        if (std::string(c.expected) == "#") {
            EXPECT_TRUE(result.IsInvalid());
        } else {
            EXPECT_TRUE(result.IsValid());
            EXPECT_EQ(result, StoredNum2(c.expected)) << result.Format(0, '.', 0);
        }
    }
}

TEST_F(ValutaTest, FieldsInDisplayAndFileForm) {
    // Must live through the whole test: both the parsing of "1 000" and "11,1" and the display
    // form below depend on these separators.
    SwedishSeparators separators;
    CValuta valuta;
    valuta.SetField(CValuta::kNamn, "Euro");
    valuta.SetField(CValuta::kKod, "XYZ");
    valuta.SetField(CValuta::kAntal, "1 000");
    valuta.SetField(CValuta::kUtgBK, "11,1");
    // Text that is no number makes the rate invalid, shown as "#" further down; it does not leave
    // the earlier value in place.
    valuta.SetField(CValuta::kEK, "fel");
    // Index 7 is one past the last field, since the own rate has index 6. Setting it is ignored,
    // and reading it or index -1 gives an empty text.
    valuta.SetField(7, "7");
    EXPECT_EQ(valuta.GetField(CValuta::kNamn, false), "Euro");
    EXPECT_EQ(valuta.GetField(CValuta::kKod, false), "");  // the code is not set through the fields
    EXPECT_EQ(valuta.GetField(CValuta::kAntal, false), "1 000");
    EXPECT_EQ(valuta.GetField(CValuta::kAntal, true), "1000");
    // Rates carry four decimals in both forms: "11,1" comes back as "11,1000" on screen and
    // "11.1000" in the file. The count is a whole number, grouped on screen but not in the file.
    EXPECT_EQ(valuta.GetField(CValuta::kUtgBK, false), "11,1000");
    EXPECT_EQ(valuta.GetField(CValuta::kUtgBK, true), "11.1000");
    EXPECT_EQ(valuta.GetField(CValuta::kIngBK, true), "0.0000");  // a new currency's amounts are 0
    EXPECT_EQ(valuta.GetField(CValuta::kEK, false), "#");
    EXPECT_EQ(valuta.GetField(7, false), "");
    EXPECT_EQ(valuta.GetField(-1, true), "");
}

// Two currencies in file form: a name with a blank is quoted, cp1252 bytes
// stay as they are.
const char kValutaMal[] =
    "#VALUTA Euro EUR 1 10.8500 11.1000 10.9500 0.0000\r\n"
    "#VALUTA \"Isl\xe4ndsk krona\" ISK 100 7.8000 8.1250 7.9000 8.0000\r\n";

// An empty path stands for the group's own table, bin/Valuta.mal below its folder. The test checks
// the exact bytes first and then that a second table reads the same fields back, so an error made
// alike in writing and reading still shows.
TEST_F(ValutaTest, WritesValutaMalAndReadsItBack) {
    CValutaData& table = group.GetValutaData();
    // The own rate is left out here, and the file is expected to hold 0.0000 in its place.
    AddValuta(group, "Euro", "EUR", "1", "10.85", "11.1", "10.95");
    AddValuta(group, "Isländsk krona", "ISK", "100", "7.8", "8.125", "7.9", "8");
    std::filesystem::create_directories(folder.Native("grupp/bin"));
    ASSERT_TRUE(table.Save(CString()));
    // Byte comparison, so line ends, quoting and the four decimals count. In the expected text the
    // escape \xe4 ends before "n" because that is no hexadecimal digit; a letter a to f straight
    // after it would be taken into the escape.
    EXPECT_EQ(folder.Read("grupp/bin/Valuta.mal"), kValutaMal);

    CValutaData read;
    ASSERT_TRUE(read.Load(CString()));
    ASSERT_EQ(read.GetSize(), 2);
    for (int i = 0; i < 2; ++i)
        for (int field = 0; field < CValuta::kFieldCount; ++field)
            EXPECT_EQ(read.GetAt(i)->GetField(field, true), table.GetAt(i)->GetField(field, true)) << i << " " << field;
    EXPECT_TRUE(messages.boxes.empty());
}

// The keyword at the start of a line decides. The last line has VALUTA as a quoted value and must
// not become a currency, nor must the blank line after it. The explicit path also shows that a
// table can be read from outside the group's folder.
TEST_F(ValutaTest, ReadingIgnoresOtherKeywords) {
    folder.Write("egen.mal", "#FLAGGA 0\r\n#VALUTA Euro EUR 1 10.85 11.1 10.95 0\r\n#KOMMENTAR \"VALUTA\"\r\n\r\n");
    CValutaData table;
    ASSERT_TRUE(table.Load(folder.Cp1252() + "egen.mal"));
    ASSERT_EQ(table.GetSize(), 1);
    EXPECT_EQ(table.GetAt(0)->m_strKod, "EUR");
    EXPECT_EQ(table.GetAt(0)->GetField(CValuta::kUtgBK, true), "11.1000");
}

// The lookup loads the table itself when it is empty, so the file has to be in place before the
// first FindValuta. The result is the index in the table, or -1 for an unknown or empty code.
TEST_F(ValutaTest, FindValutaIgnoresCaseAndLoadsAnEmptyTable) {
    folder.Write("grupp/bin/Valuta.mal", kValutaMal);
    CValutaData& table = group.GetValutaData();
    EXPECT_EQ(table.FindValuta("isk"), 1);  // the empty table is loaded first
    EXPECT_EQ(table.GetSize(), 2);
    EXPECT_EQ(table.FindValuta("Eur"), 0);
    EXPECT_EQ(table.FindValuta("SEK"), -1);
    EXPECT_EQ(table.FindValuta(""), -1);
    // Added in memory and not saved. The table is no longer empty, so the lookup finds the new row
    // at index 2 without reading the file again.
    AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
    EXPECT_EQ(table.FindValuta("sek"), 2);
}

// Covers the search order: the template folder is used while the group has no file, and the
// group's own file wins once it exists.
TEST_F(ValutaTest, AGroupWithoutItsOwnFileReadsTheTemplateFolders) {
    folder.Write("program/mall/Valuta.mal", "#VALUTA Mall MAL 1 1 1 1 1\r\n");
    CValutaData table;
    ASSERT_TRUE(table.Load(CString()));
    ASSERT_EQ(table.GetSize(), 1);
    EXPECT_EQ(table.GetAt(0)->m_strKod, "MAL");

    folder.Write("grupp/bin/Valuta.mal", "#VALUTA Egen EGN 1 1 1 1 1\r\n");
    // The second load replaces the contents. A size of 1 proves that MAL is gone and that EGN was
    // not merely appended.
    ASSERT_TRUE(table.Load(CString()));
    ASSERT_EQ(table.GetSize(), 1);
    EXPECT_EQ(table.GetAt(0)->m_strKod, "EGN");
}

TEST_F(ValutaTest, TheShippedDefaultTableListsTheCommonCurrenciesWithoutRatesAsTheWriterWritesIt) {
    // The program's default "Valuta.mal": kronor at the rate 1 to itself,
    // then the currencies a Swedish group commonly consolidates, each with
    // the units its rates are quoted for and no rate: the user types them.
    struct ShippedCurrency {
        const char* name;
        const char* code;
        const char* units;
    };
    const ShippedCurrency currencies[] = {
        {"Euro", "EUR", "1"},           {"Amerikanska dollar", "USD", "1"}, {"Brittiska pund", "GBP", "1"},
        {"Norska kronor", "NOK", "100"}, {"Danska kronor", "DKK", "100"},   {"Schweiziska franc", "CHF", "1"},
        {"Polska zloty", "PLN", "1"},    {"Japanska yen", "JPY", "100"},
    };
    // The file as delivered is compared with what Save writes from the same currencies, so a
    // change to the writer's format, or to the file alone, breaks the test.
    const std::string shipped = malltest::ShippedBytes("Valuta.mal");
    AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1", "1");
    // The empty strings give empty rates, which differ from the 0.0000 of a currency whose rates
    // were not set: an empty rate is displayed as blank.
    for (const ShippedCurrency& c : currencies) AddValuta(group, c.name, c.code, c.units, "", "", "", "");
    ASSERT_TRUE(group.GetValutaData().Save(folder.Cp1252() + "skriven.mal"));
    EXPECT_EQ(shipped, folder.Read("skriven.mal"));

    // A group without its own table starts from it, without a warning.
    folder.Write("program/mall/Valuta.mal", shipped);
    CValutaData table;
    ASSERT_TRUE(table.Load(CString()));
    // The krona plus the eight currencies of the list; a currency added to the shipped file needs
    // a new entry above and a new number here.
    ASSERT_EQ(table.GetSize(), 9);
    EXPECT_EQ(table.FindValuta("sek"), 0);
    EXPECT_EQ(table.GetAt(0)->GetField(CValuta::kUtgBK, true), "1.0000");
    for (int kursTyp : {kKursIngBK, kKursUtgBK, kKursGK, kKursEK}) EXPECT_TRUE(table.GetAt(0)->HasKurs(kursTyp));
    for (const ShippedCurrency& c : currencies) {
        SCOPED_TRACE(c.code);
        const CValuta* valuta = table.GetAt(table.FindValuta(c.code));
        // Stops before the pointer is used if the code was not found.
        ASSERT_NE(valuta, nullptr);
        EXPECT_EQ(valuta->m_strNamn, c.name);
        EXPECT_EQ(valuta->GetField(CValuta::kAntal, true), c.units);
        // The grid shows the rates blank, to be filled in.
        for (int field = CValuta::kIngBK; field <= CValuta::kEK; ++field) EXPECT_EQ(valuta->GetField(field, false), "");
        for (int kursTyp : {kKursIngBK, kKursUtgBK, kKursGK, kKursEK}) EXPECT_FALSE(valuta->HasKurs(kursTyp));
    }
    EXPECT_TRUE(messages.boxes.empty());
}

// A missing rate must not turn an amount into 0, which would look like a real balance. Empty and 0
// both count as missing, but an amount of 0 stays 0 and a row without rate type needs no rate. The
// smallest rate still translates: 10000 x 0.0001 / 100 is 0.01.
TEST_F(ValutaTest, AnAmountWhoseRateIsMissingTranslatesToInvalidNotZero) {
    struct MissingRateCase {
        const char* name;
        const char* rate;    // stored form of the closing rate; "" empty
        const char* amount;  // stored form; "" empty
        int row;
        const char* expected;  // stored form; "#" invalid
    };
    const MissingRateCase cases[] = {
        {"an empty rate", "", "12345.67", 1, "#"},
        {"a rate of 0", "0", "-100", 1, "#"},
        {"the smallest amount", "", "0.01", 1, "#"},
        {"an amount of 0 is 0 at any rate", "", "0", 1, "0"},
        {"an empty amount has nothing to translate", "", "", 1, "0"},
        {"a row without rate type needs no rate", "", "12345.67", 4, "12345.67"},
        {"a given rate translates", "7.5432", "12345.67", 1, "931.26"},
        {"the smallest rate is a rate", "0.0001", "10000", 1, "0.01"},
    };
    for (const MissingRateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new currency in each pass, so that no rate is carried over from the case before.
        CValuta valuta;
        valuta.SetFileField(CValuta::kAntal, "100");
        valuta.SetFileField(CValuta::kUtgBK, c.rate);
        const std::string rate(c.rate);
        // Compares the text of the case, which works because the cases spell a zero rate as "0";
        // one written "0.0000" would make this line expect a rate.
        EXPECT_EQ(valuta.HasKurs(kKursUtgBK), !rate.empty() && rate != "0");
        CNum2 amount;
        amount.ParseStored(c.amount);
        const CNum2 result = valuta.Convert(amount, c.row);
        if (std::string(c.expected) == "#") {
            EXPECT_TRUE(result.IsInvalid()) << result.Format(0, '.', 0);
        } else {
            EXPECT_TRUE(result.IsValid());
            EXPECT_EQ(result, StoredNum2(c.expected)) << result.Format(0, '.', 0);
        }
    }
}

// Neither the group nor the template folder has a file here. The failed load also drops the
// currency that was in the table, and the warning names the template path, the last place tried.
TEST_F(ValutaTest, AFileThatCannotBeOpenedGivesAWarningAndAnEmptyTable) {
    AddValuta(group, "Euro", "EUR", "1", "1", "1", "1");
    CValutaData& table = group.GetValutaData();
    EXPECT_FALSE(table.Load(CString()));
    EXPECT_EQ(table.GetSize(), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan ej öppna '" + folder.Cp1252() + "program/mall/Valuta.mal'");

    // A lookup tries the file again; in silent mode the text is collected.
    ShellServices().silent = true;
    StartCollectMessages();
    // The failed load left the table empty, so this lookup loads again and fails again. The number
    // of boxes stays at 1 because silent mode sends the text to the collector.
    EXPECT_EQ(table.FindValuta("EUR"), -1);
    const CString collected = EndCollectMessages();
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_NE(collected.Find("Kan ej öppna '"), -1) << collected;
}

// Saving an empty table counts as success but does not touch the file, so a table that failed to
// load cannot wipe out the stored rates.
TEST_F(ValutaTest, AnEmptyTableWritesNothingAndLeavesTheOldFile) {
    folder.Write("grupp/bin/Valuta.mal", kValutaMal);
    CValutaData empty;
    EXPECT_TRUE(empty.Save(CString()));
    EXPECT_EQ(folder.Read("grupp/bin/Valuta.mal"), kValutaMal);
}

TEST_F(ValutaTest, AFailedSaveLeavesTheOldFileWhole) {
    folder.Write("grupp/bin/Valuta.mal", kValutaMal);
    AddValuta(group, "Ny", "NY", "1", "1", "1", "1");
    // Makes the rename fail with EIO and lets other operations through with 0. The new contents
    // take the file's name by a rename, so this is the last moment at which the old file can still
    // be kept.
    filesys::SetFaultHook([](filesys::Operation operation, const CString&) {
        return operation == filesys::Operation::kRename ? EIO : 0;
    });
    const bool saved = group.GetValutaData().Save(CString());
    // Cleared before the checks, since the hook is set for the whole process and would otherwise
    // still be there when the test ends. That is why the result is kept in a variable first.
    filesys::SetFaultHook({});
    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.Read("grupp/bin/Valuta.mal"), kValutaMal);
    // Nothing but the table is left in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native("grupp/bin")))
        names.push_back(entry.path().filename().string());
    // Would list a second name if the half-finished file of the failed save were left behind.
    EXPECT_EQ(names, std::vector<std::string>{"Valuta.mal"});

    // A folder that takes no file fails the same way.
    ShellServices().groupFolder = folder.Cp1252() + "saknas/";
    // The folder "saknas" is not created, so the save fails here without the hook.
    EXPECT_FALSE(group.GetValutaData().Save(CString()));
}

// Copies own their currencies: the pointers differ while the fields agree, so removing a currency
// from one table leaves the other as it was.
TEST_F(ValutaTest, TableOperations) {
    CValutaData& table = group.GetValutaData();
    AddStandardValutor(group);
    CValutaData copy = table;
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_NE(copy.GetAt(1), table.GetAt(1));
    EXPECT_EQ(copy.GetAt(1)->GetField(CValuta::kEK, true), "11.0000");

    table.Remove(table.GetAt(0));
    EXPECT_EQ(table.GetSize(), 2);
    EXPECT_EQ(table.GetAt(0)->m_strKod, "EUR");
    // Remove goes by pointer and not by contents. The copy's EUR equals the one in the table but
    // is another object, so nothing is removed.
    table.Remove(copy.GetAt(1));  // not in this table
    EXPECT_EQ(table.GetSize(), 2);
    // Assignment replaces the three currencies of the copy with the two that remain.
    copy = table;
    EXPECT_EQ(copy.GetSize(), 2);

    // Stands in for a combo box: FillCombo needs just these two methods. The old item "gammal"
    // would remain in front if the list were not reset first.
    struct Combo {
        void ResetContent() { items.clear(); }
        int AddString(const CString& text) {
            items.push_back(text.str());
            return static_cast<int>(items.size()) - 1;
        }
        std::vector<std::string> items{"gammal"};
    } combo;
    table.FillCombo(combo);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"EUR", "USD"}));
}

// The grid has six columns for seven fields, in the order of the field numbers; the own rate has
// no column. Edits go through the display form, so "11,25" in column 4 ends up as 11.2500 in the
// closing rate.
TEST_F(ValutaTest, TheGridAnswersAsOneTable) {
    SwedishSeparators separators;
    CValutaData& table = group.GetValutaData();
    AddStandardValutor(group);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColumnCount(), 6);
    const char* titles[] = {"Valuta", "Kod", "Antal", "Ing. BK", "Utg.BK", "GK"};
    for (int col = 0; col < 6; ++col) EXPECT_EQ(table.GetColumnTitle(col), titles[col]) << col;
    EXPECT_EQ(table.GetColumnTitle(6), "");
    EXPECT_EQ(table.GetCellText(1, 0), "Euro");
    EXPECT_EQ(table.GetCellText(1, 1), "EUR");
    EXPECT_EQ(table.GetCellText(1, 4), "11,1000");

    // Typing into "Kod" changes nothing; the other columns take the text.
    EXPECT_TRUE(table.IsCellReadOnly(1, 1));
    EXPECT_FALSE(table.IsCellReadOnly(1, 4));
    // The answer is true although the code is kept: the cell exists but refuses the text. False is
    // the answer for a cell outside the table.
    EXPECT_TRUE(table.SetCellText(1, 1, "XXX"));
    EXPECT_EQ(table.GetCellText(1, 1), "EUR");
    EXPECT_TRUE(table.SetCellText(1, 4, "11,25"));
    EXPECT_EQ(table.GetAt(1)->GetField(CValuta::kUtgBK, true), "11.2500");
    EXPECT_TRUE(table.SetCellText(1, 0, "Euro (EMU)"));
    EXPECT_EQ(table.GetCellText(1, 0), "Euro (EMU)");

    // Outside the table: no cell to set, and reading one is an error.
    EXPECT_FALSE(table.SetCellText(3, 0, "Ny"));
    EXPECT_FALSE(table.SetCellText(-1, 2, "1"));
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_THROW(table.GetCellText(3, 0), CInvalidArgException);

    EXPECT_TRUE(table.HasTitleRow());
    EXPECT_TRUE(table.IsTitleBold());
    EXPECT_FALSE(table.UseKitColumnWidths());
    EXPECT_EQ(table.GetStretchColumn(), 0);
    EXPECT_EQ(table.GetFrozenColumnCount(), 1);
    EXPECT_FALSE(table.ShowsHorizontalLines());
    EXPECT_TRUE(table.SkipsReadOnlyCells());
    EXPECT_FALSE(table.IsCellBold(0, 2));
    EXPECT_FALSE(table.IsCellItalic(0, 2));
    struct Column {
        int col;
        int align;
        int type;
        int percent;
        int min;
    };
    // Column 0 has no percentage of its own because it is the one that stretches. The largest
    // width is the smallest plus 20, so "Kod" may go from 30 to 50.
    const Column columns[] = {{0, 0, 1, 0, 100}, {1, 2, 10, 15, 30}, {2, 2, 10, 15, 30},
                              {3, 2, 10, 15, 40}, {4, 2, 10, 15, 40}, {5, 2, 10, 15, 40}};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(table.GetTitleAlign(c.col), c.align);
        EXPECT_EQ(table.GetCellType(0, c.col), c.type);
        EXPECT_EQ(table.GetColumnWidthPercent(c.col), c.percent);
        EXPECT_EQ(table.GetColumnMinWidth(c.col), c.min);
        EXPECT_EQ(table.GetColumnMaxWidth(c.col), c.min + 20);
    }
    // Read-only cells change colour by row: rows 0 and 2 are tinted, row 1 is white.
    EXPECT_EQ(table.GetReadOnlyBackColour(0, 1), PRGB(232, 255, 232));
    EXPECT_EQ(table.GetReadOnlyBackColour(1, 1), PRGB(255, 255, 255));
    EXPECT_EQ(table.GetReadOnlyBackColour(2, 1), PRGB(232, 255, 232));
}

// Separators, clock, font and device metrics are fixed so that the dump does not depend on the
// machine or the day. The table prints to the CLinePrint it is given, which therefore has to be
// set before Print.
TEST_F(ValutaTest, ThePrintoutsFirstPageMatchesTheGoldenDump) {
    SwedishSeparators separators;
    FixedClock clock(2024, 3, 7, 9, 5);
    ResetPrintEngine();
    SetReportTableFont("Times New Roman", 10);
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    group.m_strNamn = "Bokslut 2023";
    group.m_RakStart.SetText("2023-01-01");
    group.m_PeriodSlut.SetText("2023-12-31");
    CValutaData& table = group.GetValutaData();
    AddStandardValutor(group);
    AddValuta(group, "Isländsk krona", "ISK", "100", "7.8", "8.125", "7.9", "8");
    table.SetLinePrint(&lp);
    // Print may change the line spacing while it works but has to put it back for whatever is
    // printed next.
    const int spacing = lp.m_lineSpacing;
    EXPECT_EQ(table.Print(0), 1);
    EXPECT_EQ(lp.m_lineSpacing, spacing);

    const std::string dump = printtest::DumpPage(lp, 0);
    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/valuta_print.txt";
    // With this variable set the run rewrites the golden file and is reported as skipped, so it
    // cannot be mistaken for a comparison that passed.
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        TempFolder::WriteText(golden, dump);
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, TempFolder::ReadText(golden));
    ResetPrintEngine();
}

}  // namespace
