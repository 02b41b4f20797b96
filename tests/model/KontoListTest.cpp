// The account list as its callers use it: finding, adding, order,
// iteration, the texts it keeps for its accounts, the mappings, and its
// record read from files the list itself wrote and from the forms of older
// versions. The record's reader takes the records that lie whole in the
// file's read block at once and leaves the one that crosses the block's end,
// or is not formed as the writer forms it, to the general reader; each is
// checked here against the general reader of one account (CKonto::Load).
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "AccountTestSupport.h"
#include "ModelTestSupport.h"
#include "RoundTripProperty.h"
#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"

namespace {

using namespace modeltest;
using accounttest::StoredAmount;

// An account's fields as text, to compare accounts read two ways.
std::string KontoListFields(const CKonto& konto) {
    std::string out = std::to_string(konto.m_nKontoNr) + "|" + konto.GetNamn().str() + "|";
    for (int i = 0; i < CKonto::kBeloppCount; ++i) {
        const CNum2E amount = konto.GetBelopp(static_cast<CKonto::Belopp>(i));
        out += std::to_string(amount.m_State) + ":" + std::to_string(amount.m_Value) + "|";
    }
    out += std::to_string(konto.m_nFgSaldoTaget) + "|" + konto.GetRadText().str() + "|" +
           std::to_string(konto.m_nRadIndex) + "|" + std::to_string(konto.m_nOldSru) + "," +
           std::to_string(konto.m_nOldSru2) + "," + std::to_string(konto.m_nOldBaskonto) + "," +
           std::to_string(konto.m_nOldKreditBaskonto) + "," + std::to_string(konto.m_nOldKreditSru) + "," +
           std::to_string(konto.m_nOldKreditSru2);
    return out;
}

class KontoListTest : public ModelTest {
protected:
    Bytes Save(const CKontoHanterare& list) {
        return WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(list.Save(f)); });
    }
    ReadResult Load(CKontoHanterare& list, const Bytes& bytes, int version = kSamtrakFileVersion,
                    unsigned readBlockSize = CPCacheFile::kReadBlockSize) {
        return ReadRecord(
            folder, bytes, version, [&](CPCacheFile& f) { return list.Load(f); }, readBlockSize);
    }
    // The accounts of a record read one by one with the general reader of
    // one account; the rest of the record is not read.
    std::vector<std::string> ReadOneByOne(const Bytes& bytes, int version = kSamtrakFileVersion) {
        std::vector<std::string> accounts;
        (void)ReadRecord(folder, bytes, version, [&](CPCacheFile& f) {
            CRecordReader in(f);
            const int32_t count = in.ReadInt();
            for (int32_t i = 0; i < count; ++i) {
                CKonto konto;
                if (!konto.Load(in)) return false;
                accounts.push_back(KontoListFields(konto));
            }
            return true;
        });
        return accounts;
    }
    static std::vector<std::string> Fields(const CKontoHanterare& list) {
        std::vector<std::string> out;
        for (const CKonto& konto : list.GetKonton()) out.push_back(KontoListFields(konto));
        return out;
    }
    // The record as the writer of one account writes it, account by account.
    Bytes SaveOneByOne(const CKontoHanterare& list) {
        return WriteRecord(folder, [&](CPCacheFile& f) {
            f.WriteInt(list.GetSize());
            for (const CKonto& konto : list.GetKonton()) EXPECT_TRUE(konto.Save(f));
            f.WriteInt(list.m_bPeriodSaldo ? 1 : 0);
            f.WriteInt(list.m_bKopplingsOption ? 1 : 0);
            f.WriteInt(list.m_nKontoplanTyp);
            f.WriteInt(static_cast<int>(list.GetKopplingar().size()));
            for (const CKontoKoppling& k : list.GetKopplingar())
                for (int value : {k.m_nKontoNr, k.m_nBaskonto, k.m_nKreditBaskonto, k.m_nSru, k.m_nSru2, k.m_nKreditSru,
                                  k.m_nKreditSru2})
                    f.WriteInt(value);
        });
    }
    // A list of count accounts from the seed: names and row texts of every
    // length up to maxText (runs of accounts with one row text), amounts of
    // every shape, mappings for some.
    static void FillKontoList(CKontoHanterare& list, int count, unsigned seed, int maxText) {
        roundtrip::Generator gen(seed);
        static const char* const kAmounts[] = {"",       "0",        "12",      "12.5",          "-12.50",
                                               "0.01",   "-0.005",   "#",       "123456789012.34", "1234567890123.45",
                                               "-99.99", "17.345"};
        CString radText;
        for (int i = 0; i < count; ++i) {
            CKonto konto(1000 + i * 3);
            konto.SetNamn(gen.Text(maxText).view());
            for (int b = 0; b < CKonto::kBeloppCount; ++b)
                konto.SetBelopp(static_cast<CKonto::Belopp>(b),
                                StoredAmount(kAmounts[gen.Int(0, static_cast<int>(std::size(kAmounts)) - 1)]));
            konto.m_nFgSaldoTaget = gen.Int(0, 1);
            if (gen.Int(0, 4) == 0) radText = gen.Text(maxText);
            konto.SetRadText(radText.view());
            konto.m_nRadIndex = gen.Int(-1, 400);
            ASSERT_NE(list.AddKonto(konto), nullptr);
            if (gen.Int(0, 2) > 0)
                list.GetKopplingar()[konto.m_nKontoNr] =
                    CKontoKoppling{konto.m_nKontoNr, gen.Int(-1, 8999), gen.Int(-1, 8999), gen.Int(0, 9999), 0, 0, 0};
        }
        list.m_bPeriodSaldo = gen.Bool();
        list.m_nKontoplanTyp = gen.Int(0, 3);
    }
};

// Records that cross the read block's end at every field: the list read
// whole holds what the general reader reads account by account, and
// written again gives the same bytes, which are those of the writer of
// one account.
TEST_F(KontoListTest, RecordsAcrossTheReadBlocksReadAsOneByOne) {
    struct KontoListCase {
        const char* name;
        int accounts;
        int maxText;
    };
    const KontoListCase cases[] = {
        {"no account", 0, 10},
        {"one account", 1, 10},
        {"short texts, many blocks", 3000, 12},
        {"long texts", 400, 200},
        {"texts longer than the writer stages", 40, 900},
        {"texts longer than its whole stage", 8, 9000},
    };
    for (const KontoListCase& c : cases) {
        SCOPED_TRACE(c.name);
        CKontoHanterare written;
        FillKontoList(written, c.accounts, 104u + static_cast<unsigned>(c.accounts), c.maxText);
        const Bytes bytes = Save(written);
        EXPECT_EQ(bytes, SaveOneByOne(written));
        const std::vector<std::string> expected = ReadOneByOne(bytes);
        EXPECT_EQ(static_cast<int>(expected.size()), c.accounts);
        // Read blocks of every size: the records in a block of their own
        // are few or none, the others cross its end at every field.
        for (const unsigned block : {CPCacheFile::kReadBlockSize, 4096u, 97u, 5u}) {
            SCOPED_TRACE(block);
            CKontoHanterare read;
            ASSERT_TRUE(Load(read, bytes, kSamtrakFileVersion, block).result);
            EXPECT_EQ(Fields(read), expected);
            EXPECT_EQ(Fields(read), Fields(written));
            EXPECT_EQ(read.GetKopplingar(), written.GetKopplingar());
            EXPECT_EQ(Save(read), bytes);
        }
    }
}

// Mappings that cross the read block's end: read as written.
TEST_F(KontoListTest, MappingsAcrossTheReadBlocks) {
    CKontoHanterare written;
    std::mt19937 random(104);
    for (int i = 0; i < 30000; ++i) {
        const int nr = 1000 + i * 7;
        written.GetKopplingar()[nr] =
            CKontoKoppling{nr, static_cast<int>(random() % 9000), -1, static_cast<int>(random() % 10000), 1, 2, 3};
    }
    const Bytes bytes = Save(written);
    EXPECT_EQ(bytes, SaveOneByOne(written));
    CKontoHanterare read;
    ASSERT_TRUE(Load(read, bytes).result);
    EXPECT_EQ(read.GetKopplingar(), written.GetKopplingar());
    EXPECT_EQ(Save(read), bytes);
}

// An amount's stored text reads as the amount class reads it, whatever its
// shape, in every amount field of the record.
TEST_F(KontoListTest, AmountTextsOfEveryShape) {
    struct KontoListAmountCase {
        const char* name;
        std::string text;
    };
    const KontoListAmountCase cases[] = {
        {"empty", ""},
        {"zero", "0.00"},
        {"whole", "1500"},
        {"one decimal", "12.5"},
        {"two decimals", "-12.50"},
        {"three decimals, rounded", "17.345"},
        {"twelve whole digits", "123456789012.34"},
        {"thirteen whole digits", "1234567890123.45"},
        {"invalid", "#"},
        {"no number", "abc"},
        {"blank first", " 12.00"},
        {"a sign alone", "-"},
        {"negative zero", "-0.00"},
        {"a NUL inside", std::string("12\0" "34", 5).c_str()},
    };
    for (const KontoListAmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBuilder b;
        b.I32(2);
        for (int nr : {1910, 1930})
            b.I32(nr).Text("Kassa").Text(c.text).Text(c.text).I32(1).Text(c.text).Text(c.text).Text(c.text)
                .Text("Kassa och bank").I32(3);
        b.I32(0).I32(0).I32(0).I32(0);
        CKontoHanterare list;
        ASSERT_TRUE(Load(list, b.bytes).result);
        ASSERT_EQ(list.GetSize(), 2);
        // The reader's amount class reads a text up to a NUL.
        const CNum2E expected = StoredAmount(c.text.c_str());
        for (const CKonto& konto : list.GetKonton()) {
            for (int i = 0; i < CKonto::kBeloppCount; ++i) {
                const CNum2E amount = konto.GetBelopp(static_cast<CKonto::Belopp>(i));
                EXPECT_EQ(amount.m_State, expected.m_State) << i;
                EXPECT_EQ(amount.m_Value, expected.m_Value) << i;
            }
        }
        EXPECT_EQ(Fields(list), ReadOneByOne(b.bytes));
    }
}

// Texts as the general reader takes them: up to a NUL inside, and a text
// whose NUL after its length is missing (not as the writer forms it) with
// the byte there.
TEST_F(KontoListTest, TextsOfRecordsNotFormedAsTheWriterFormsThem) {
    RecordBuilder b;
    b.I32(3);
    b.I32(1910).Text("Kassa").Text("1").Text("").I32(0).Text("").Text("").Text("").Text("Kassa och bank").I32(1);
    // The name "Ba\0nk": the text ends at the NUL.
    b.I32(1930).Text(std::string("Ba\0nk", 5)).Text("2").Text("").I32(0).Text("").Text("").Text("");
    b.Text("Kassa och bank").I32(1);
    // The name's length says 3, and an 'X' stands where its NUL belongs.
    b.I32(1940);
    b.bytes.insert(b.bytes.end(), {3, 0, 'P', 'l', 'u', 'X'});
    b.Text("3").Text("").I32(1).Text("").Text("").Text("").Text("Kassa och bank").I32(1);
    b.I32(0).I32(0).I32(0).I32(0);

    CKontoHanterare list;
    ASSERT_TRUE(Load(list, b.bytes).result);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.FindKonto(1930)->GetNamn(), "Ba");
    EXPECT_EQ(list.FindKonto(1940)->GetNamn(), "PluX");
    EXPECT_EQ(list.FindKonto(1940)->GetSaldo().ToInt(), 3);
    EXPECT_EQ(list.FindKonto(1940)->m_nFgSaldoTaget, 1);
    EXPECT_EQ(Fields(list), ReadOneByOne(b.bytes));
}

// The forms of older versions, each at the version that brought a field
// and the one before it.
TEST_F(KontoListTest, FieldsByTheVersionRead) {
    struct KontoListVersionCase {
        const char* name;
        int version;
        bool oldMapping;  // the mapping in the account's own fields
        bool radIndex;
        bool periodSaldo;
        bool option;
        bool chartType;
    };
    const KontoListVersionCase cases[] = {
        {"40: the old form alone", 40, true, false, false, false, false},
        {"41: use period balances", 41, true, false, true, false, false},
        {"44: still no row index", 44, true, false, true, false, false},
        {"45: the row index", 45, true, true, true, false, false},
        {"47: the mapping option", 47, true, true, true, true, false},
        {"81: the chart type", 81, true, true, true, true, true},
        {"82: the mappings after the accounts", 82, false, true, true, true, true},
        {"the current version", kSamtrakFileVersion, false, true, true, true, true},
    };
    for (const KontoListVersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBuilder b;
        b.I32(2);
        for (int nr : {1930, 2641}) {
            b.I32(nr).Text("Konto " + std::to_string(nr));
            if (c.oldMapping) b.I32(nr + 1).I32(nr + 2);
            b.Text("100.5").Text("7").I32(1).Text("-3");
            if (c.oldMapping) b.I32(nr == 1930 ? 1930 : 2640);
            b.Text("8").Text("9");
            if (c.oldMapping) b.I32(nr == 1930 ? -1 : 2650).I32(nr + 3).I32(nr + 4);
            b.Text("Rad " + std::to_string(nr));
            if (c.radIndex) b.I32(nr == 1930 ? 5 : 6);
        }
        if (c.periodSaldo) b.I32(1);
        if (c.option) b.I32(1);
        if (c.chartType) b.I32(2);
        if (!c.oldMapping) {
            b.I32(2);
            b.I32(1930).I32(1930).I32(-1).I32(1931).I32(1932).I32(1933).I32(1934);
            b.I32(2641).I32(2640).I32(2650).I32(2642).I32(2643).I32(2644).I32(2645);
        }
        CKontoHanterare list;
        list.m_bPeriodSaldo = !c.periodSaldo;
        list.m_nKontoplanTyp = 3;
        ASSERT_TRUE(Load(list, b.bytes, c.version).result);
        ASSERT_EQ(list.GetSize(), 2);
        const CKonto& moms = *list.FindKonto(2641);
        EXPECT_EQ(moms.GetNamn(), "Konto 2641");
        EXPECT_EQ(StoredText(moms.GetSaldo()), "100.50");
        EXPECT_EQ(StoredText(moms.GetBudget()), "7.00");
        EXPECT_EQ(moms.m_nFgSaldoTaget, 1);
        EXPECT_EQ(StoredText(moms.GetFgSaldo()), "-3.00");
        EXPECT_EQ(StoredText(moms.GetPeriodSaldo()), "8.00");
        EXPECT_EQ(StoredText(moms.GetFgPeriodSaldo()), "9.00");
        EXPECT_EQ(moms.GetRadText(), "Rad 2641");
        EXPECT_EQ(moms.m_nRadIndex, c.radIndex ? 6 : -1);
        EXPECT_EQ(moms.m_nOldSru, c.oldMapping ? 2642 : 0);
        EXPECT_EQ(list.m_bPeriodSaldo, c.periodSaldo);
        EXPECT_EQ(list.m_bKopplingsOption, c.option);
        EXPECT_EQ(list.m_nKontoplanTyp, c.chartType ? 2 : 0);
        EXPECT_EQ(*list.FindKoppling(1930), (CKontoKoppling{1930, 1930, -1, 1931, 1932, 1933, 1934}));
        EXPECT_EQ(*list.FindKoppling(2641), (CKontoKoppling{2641, 2640, 2650, 2642, 2643, 2644, 2645}));
        EXPECT_EQ(Fields(list), ReadOneByOne(b.bytes, c.version));
        // Each record across the ends of small read blocks reads the same.
        CKontoHanterare across;
        ASSERT_TRUE(Load(across, b.bytes, c.version, 7).result);
        EXPECT_EQ(Fields(across), Fields(list));
        EXPECT_EQ(across.GetKopplingar(), list.GetKopplingar());
    }
}

// Mappings stored out of the order of their numbers, or a number twice, as
// no writer of this list stores them: the map takes them in the order of
// their numbers, the later entry of a number in place of the earlier.
TEST_F(KontoListTest, MappingsOfAFileInAnyOrder) {
    RecordBuilder b;
    b.I32(0).I32(0).I32(0).I32(0);
    b.I32(4);
    b.I32(3010).I32(3001).I32(0).I32(0).I32(0).I32(0).I32(0);
    b.I32(1930).I32(1930).I32(0).I32(1).I32(0).I32(0).I32(0);
    b.I32(3010).I32(3002).I32(0).I32(0).I32(0).I32(0).I32(0);
    b.I32(2641).I32(2640).I32(2650).I32(0).I32(0).I32(0).I32(0);
    CKontoHanterare list;
    ASSERT_TRUE(Load(list, b.bytes).result);
    std::vector<int> numbers;
    for (const CKontoKoppling& k : list.GetKopplingar()) numbers.push_back(k.m_nKontoNr);
    EXPECT_EQ(numbers, (std::vector<int>{1930, 2641, 3010}));
    EXPECT_EQ(list.FindKoppling(3010)->m_nBaskonto, 3002);
}

TEST_F(KontoListTest, TheMappingsKeepTheOrderOfTheirNumbers) {
    CKontoMap map;
    for (int nr : {3010, 1930, 2641, 19300, 1910}) map[nr].m_nBaskonto = nr / 10;
    std::vector<int> numbers;
    for (const CKontoKoppling& k : map) numbers.push_back(k.m_nKontoNr);
    EXPECT_EQ(numbers, (std::vector<int>{1910, 1930, 2641, 3010, 19300}));
    EXPECT_EQ(map.size(), 5u);
    // operator[] of a number there gives its entry; a new one is made with
    // the number and nothing else.
    EXPECT_EQ(map[1930].m_nBaskonto, 193);
    EXPECT_EQ(map[4000], (CKontoKoppling{4000, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(map.size(), 6u);
    ASSERT_NE(map.Find(2641), nullptr);
    EXPECT_EQ(map.Find(2641)->m_nBaskonto, 264);
    EXPECT_EQ(map.Find(2642), nullptr);
    EXPECT_EQ(map.at(19300).m_nBaskonto, 1930);
    EXPECT_THROW((void)map.at(5), std::out_of_range);
    CKontoMap copy;
    CopyKontoMap(copy, map);
    EXPECT_EQ(copy, map);
    copy[1910].m_nSru = 1;
    EXPECT_FALSE(copy == map);
    map.clear();
    EXPECT_TRUE(map.empty());
}

// Finding by number in a list in its order and in one read out of it.
TEST_F(KontoListTest, FindingByNumber) {
    struct KontoListFindCase {
        const char* name;
        int number;
        bool found;
    };
    const KontoListFindCase cases[] = {
        {"the first", 193, true},        {"the last", 8999, true},       {"before the first", 192, false},
        {"after the last", 9000, false}, {"between two", 1920, false},   {"four digits", 1930, true},
        {"five digits", 19300, true},    {"six digits", 193000, true},   {"six digits, absent", 193001, false},
        {"reduced alike", 19301, false}, {"zero", 0, false},             {"negative", -1930, false},
        {"seven digits", 1930000, false},
    };
    CKontoHanterare ordered;
    for (int nr : {8999, 19300, 193, 1930, 193000, 2640}) ASSERT_NE(ordered.AddKonto(CKonto(nr)), nullptr);
    // The same accounts in the order a file kept them.
    RecordBuilder b;
    b.I32(6);
    for (int nr : {8999, 19300, 193, 1930, 193000, 2640})
        b.I32(nr).Text("").Text("").Text("").I32(0).Text("").Text("").Text("").Text("").I32(-1);
    b.I32(0).I32(0).I32(0).I32(0);
    CKontoHanterare unordered;
    ASSERT_TRUE(Load(unordered, b.bytes).result);
    for (const CKontoHanterare* list : {&ordered, &unordered}) {
        for (const KontoListFindCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (list == &ordered ? ", in order" : ", as read"));
            const CKonto* found = list->FindKonto(c.number);
            EXPECT_EQ(found != nullptr, c.found);
            if (found) {
                EXPECT_EQ(found->m_nKontoNr, c.number);
            }
        }
    }
}

// Adding: the copy is placed at its place with every field and its texts;
// a number there already adds nothing and changes nothing.
TEST_F(KontoListTest, AddingPlacesACopy) {
    struct KontoListAddCase {
        const char* name;
        int number;
        const char* order;  // the numbers afterwards
    };
    const KontoListAddCase cases[] = {
        {"first", 1000, "1000 1910 1930 3010 "},
        {"between", 1920, "1910 1920 1930 3010 "},
        {"last", 8999, "1910 1930 3010 8999 "},
        {"after its reduced number", 19301, "1910 1930 19301 3010 "},
        {"there already", 1930, "1910 1930 3010 "},
    };
    for (const KontoListAddCase& c : cases) {
        SCOPED_TRACE(c.name);
        CKontoHanterare list;
        for (int nr : {3010, 1910, 1930}) {
            CKonto konto(nr);
            konto.SetNamn("Konto " + std::to_string(nr));
            list.AddKonto(konto);
        }
        CKonto konto(c.number);
        konto.SetNamn("Ny");
        konto.SetRadText("Ny rad");
        konto.SetSaldo(StoredAmount("5.5"));
        konto.m_nFgSaldoTaget = 1;
        konto.m_nRadIndex = 9;
        konto.m_nOldSru = 7;
        CKonto* added = list.AddKonto(konto);
        std::string order;
        for (const CKonto& k : list.GetKonton()) order += std::to_string(k.m_nKontoNr) + " ";
        EXPECT_EQ(order, c.order);
        if (c.number == 1930) {
            EXPECT_EQ(added, nullptr);
            EXPECT_EQ(list.FindKonto(1930)->GetNamn(), "Konto 1930");
            continue;
        }
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added, list.FindKonto(c.number));
        EXPECT_EQ(KontoListFields(*added), KontoListFields(konto));
        // The list's copy is its own.
        konto.SetNamn("Ändrad");
        EXPECT_EQ(list.FindKonto(c.number)->GetNamn(), "Ny");
    }
}

// Each account's texts are its own, though the list keeps them together:
// setting one changes no other, also where a read kept one text for
// accounts that stood together with the same row text; a copy of an
// account, and a copied list, outlive the list they came from.
TEST_F(KontoListTest, EachAccountsTextsAreItsOwn) {
    CKontoHanterare written;
    for (int nr : {1910, 1920, 1930, 1940}) {
        CKonto konto(nr);
        konto.SetNamn("Konto " + std::to_string(nr));
        konto.SetRadText(nr < 1940 ? "Kassa och bank" : "Annat");
        written.AddKonto(konto);
    }
    auto read = std::make_unique<CKontoHanterare>();
    ASSERT_TRUE(Load(*read, Save(written)).result);
    read->FindKonto(1920)->SetRadText("Ändrad");
    read->FindKonto(1920)->SetNamn("Nytt namn");
    EXPECT_EQ(read->FindKonto(1910)->GetRadText(), "Kassa och bank");
    EXPECT_EQ(read->FindKonto(1920)->GetRadText(), "Ändrad");
    EXPECT_EQ(read->FindKonto(1930)->GetRadText(), "Kassa och bank");
    EXPECT_EQ(read->FindKonto(1910)->GetNamn(), "Konto 1910");
    EXPECT_EQ(read->FindKonto(1930)->GetNamn(), "Konto 1930");

    const CKonto copy = *read->FindKonto(1930);
    CKontoHanterare copied;
    copied.Copy(*read);
    // Accounts added to the copy move the ones there; their texts stay.
    for (int nr = 1000; nr < 1100; ++nr) copied.AddKonto(CKonto(nr));
    read.reset();
    EXPECT_EQ(copy.GetNamn(), "Konto 1930");
    EXPECT_EQ(copy.GetRadText(), "Kassa och bank");
    EXPECT_EQ(copied.FindKonto(1920)->GetNamn(), "Nytt namn");
    EXPECT_EQ(copied.FindKonto(1920)->GetRadText(), "Ändrad");
    EXPECT_EQ(copied.FindKonto(1940)->GetRadText(), "Annat");
    // A text is a C text: it ends at a NUL.
    copied.FindKonto(1910)->SetNamn(std::string_view("Ka\0ssa", 6));
    EXPECT_EQ(copied.FindKonto(1910)->GetNamn(), "Ka");
}

// Iteration goes through the accounts in the list's order, the same as by
// index; through the list that is not const it changes them.
TEST_F(KontoListTest, IterationInTheListsOrder) {
    CKontoHanterare list;
    for (int nr : {3010, 19300, 1910, 193}) list.AddKonto(CKonto(nr));
    int index = 0;
    for (CKonto& konto : list.GetKonton()) {
        EXPECT_EQ(&konto, list.GetAt(index));
        konto.m_nRadIndex = index++;
    }
    EXPECT_EQ(index, 4);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    const CKontoHanterare& same = list;
    std::string order;
    for (const CKonto& konto : same.GetKonton()) order += std::to_string(konto.m_nKontoNr) + ":" + std::to_string(konto.m_nRadIndex) + " ";
    EXPECT_EQ(order, "193:0 1910:1 19300:2 3010:3 ");
    list.RemoveAll(true);
    EXPECT_TRUE(list.GetKonton().empty());
    EXPECT_EQ(list.GetAt(0), nullptr);
}

}  // namespace
