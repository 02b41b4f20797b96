// The value dictionaries of the annual-report data matrix: the record's
// golden bytes, every version gate of the stored record, damaged records,
// generated round trips, emptying, copying and the year shift, and the
// dictionaries of the companies and the group in the group data file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CompanyRecordSupport.h"
#include "GroupFileBuilder.h"
#include "GroupTestSupport.h"
#include "RoundTripProperty.h"
#include "model/company/Bolag.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/company/MatrixIDDictionaryTmp.h"
#include "model/data/Enhet.h"
#include "model/services/GroupServices.h"

namespace {

using namespace modeltest;

// The dictionary registered as the record of its kind for the life of the
// object.
class InstalledMatrixValues {
public:
    InstalledMatrixValues() { InstallMatrixValueRecords(); }
    ~InstalledMatrixValues() { UninstallMatrixValueRecords(); }
    InstalledMatrixValues(const InstalledMatrixValues&) = delete;
    InstalledMatrixValues& operator=(const InstalledMatrixValues&) = delete;
};

// A record as the tests compare it: the ten fields in their own order.
std::string Describe(const CArRefPost& p) {
    return p.m_strBelopp.str() + "|" + p.m_strImportTexter.str() + "|" + p.m_strImportRef.str() + "|" +
           std::to_string(p.m_nImportOrdning) + "|" + p.m_strJustering.str() + "|" + p.m_strFgBelopp.str() + "|" +
           p.m_strFgJustering.str() + "|" + p.m_strValBelopp.str() + "|" + p.m_strFgValBelopp.str() + "|" +
           std::to_string(p.m_nKursTyp);
}

std::vector<std::string> Describe(const CMatrixIDDictionary& dict) {
    std::vector<std::string> out;
    for (const auto& [key, post] : dict.GetMap()) out.push_back(key.str() + "=" + Describe(*post));
    return out;
}

// A record with every field set apart from the others.
std::unique_ptr<CArRefPost> Full(const std::string& tag) {
    auto p = std::make_unique<CArRefPost>();
    p->m_strBelopp = ("1" + tag).c_str();
    p->m_strImportTexter = ("Text " + tag).c_str();
    p->m_strImportRef = ("Ref " + tag).c_str();
    p->m_nImportOrdning = 4;
    p->m_strJustering = ("5" + tag).c_str();
    p->m_strFgBelopp = ("6" + tag).c_str();
    p->m_strFgJustering = ("7" + tag).c_str();
    p->m_strValBelopp = ("8" + tag).c_str();
    p->m_strFgValBelopp = ("9" + tag).c_str();
    p->m_nKursTyp = CArRefPost::kKursUtgBK;
    return p;
}

// The stored form of one full record at the current version.
RecordBuilder& FullBytes(RecordBuilder& b, const std::string& tag) {
    return b.Text("1" + tag)
        .Text("5" + tag)
        .Text("6" + tag)
        .Text("7" + tag)
        .Text("Text " + tag)
        .Text("Ref " + tag)
        .I32(4)
        .Text("8" + tag)
        .Text("9" + tag)
        .I32(2);
}

class MatrixIDDictionaryTest : public ModelTest {
protected:
    Bytes Write(const CMatrixIDDictionary& dict) {
        return WriteRecord(folder, [&](CPCacheFile& f) { dict.Save(f); });
    }
    bool Read(const Bytes& bytes, int version, CMatrixIDDictionary& dict) {
        last = ReadRecord(folder, bytes, version, [&](CPCacheFile& f) {
            CRecordReader in(f);
            return dict.Load(in);
        });
        return last.result;
    }

    ReadResult last;
};

TEST_F(MatrixIDDictionaryTest, ANewRecordHasNoValuesAndNoRateOrOrder) {
    EXPECT_EQ(Describe(CArRefPost()), "|||-1||||||-1");
}

// The record is stored in an order of its own, not the order of its fields.
TEST_F(MatrixIDDictionaryTest, GoldenBytesOfTheCurrentLayout) {
    CMatrixIDDictionary dict;
    dict.SetAt("b-Nyckel", Full("b"));
    dict.SetAt("A", Full("a"));
    RecordBuilder b;
    b.I32(2).Text("A");
    FullBytes(b, "a").Text("b-Nyckel");
    FullBytes(b, "b");
    EXPECT_EQ(Write(dict), b.bytes);
}

// Each part of the record at the version it arrives in, and the one before.
TEST_F(MatrixIDDictionaryTest, EveryVersionGateAtItsOwnNumber) {
    struct Case {
        int version;
        std::string expected;  // the record read under "K"
    } cases[] = {
        {42, "1|||-1|5|||||-1"},
        {43, "1|||-1|5|||||-1"},
        {44, "1|||-1|5|6|7|||-1"},
        {79, "1|||-1|5|6|7|||-1"},
        {80, "1|T||-1|5|6|7|||-1"},
        {84, "1|T||-1|5|6|7|||-1"},
        {85, "1|T|R|3|5|6|7|||-1"},
        {94, "1|T|R|3|5|6|7|||-1"},
        {95, "1|T|R|3|5|6|7|8|9|-1"},
        {96, "1|T|R|3|5|6|7|8|9|-1"},
        {97, "1|T|R|3|5|6|7|8|9|0"},
        {kSamtrakFileVersion, "1|T|R|3|5|6|7|8|9|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const int v = c.version;
        RecordBuilder b;
        b.I32(1).Text("K").Text("1").Text("5");
        if (v >= 44) b.Text("6").Text("7");
        if (v >= 80) b.Text("T");
        if (v >= 85) b.Text("R").I32(3);
        if (v >= 95) b.Text("8").Text("9");
        if (v >= 97) b.I32(0);
        b.I32(0x12345678);  // what follows the dictionary stays unread
        CMatrixIDDictionary dict;
        ASSERT_TRUE(Read(b.bytes, v, dict));
        EXPECT_TRUE(last.fileOK);
        EXPECT_EQ(Describe(dict), (std::vector<std::string>{"K=" + c.expected}));
    }

    // Version 41 and older hold no dictionary: nothing is read and what the
    // dictionary holds stays.
    CMatrixIDDictionary kept;
    kept.SetAt("FÖRE", Full("x"));
    const std::vector<std::string> before = Describe(kept);
    ASSERT_TRUE(Read(RecordBuilder().I32(1).Text("K").bytes, 41, kept));
    EXPECT_EQ(Describe(kept), before);
}

TEST_F(MatrixIDDictionaryTest, ReadingAddsToTheEntriesAndAKeyReadAgainReplacesItsRecord) {
    CMatrixIDDictionary dict;
    dict.SetAt("A", Full("gammal"));
    dict.SetAt("C", Full("c"));
    RecordBuilder b;
    b.I32(2).Text("A");
    FullBytes(b, "ny").Text("B");
    FullBytes(b, "b");
    ASSERT_TRUE(Read(b.bytes, kSamtrakFileVersion, dict));
    EXPECT_EQ(Describe(dict), (std::vector<std::string>{"A=" + Describe(*Full("ny")), "B=" + Describe(*Full("b")),
                                                        "C=" + Describe(*Full("c"))}));

    for (int count : {0, -1}) {
        SCOPED_TRACE(count);
        CMatrixIDDictionary none;
        ASSERT_TRUE(Read(RecordBuilder().I32(count).bytes, kSamtrakFileVersion, none));
        EXPECT_TRUE(last.fileOK);
        EXPECT_EQ(none.GetCount(), 0);
    }
}

TEST_F(MatrixIDDictionaryTest, ADamagedDictionaryChangesNothing) {
    RecordBuilder secondCut;
    secondCut.I32(2).Text("A");
    FullBytes(secondCut, "a").Text("B").Text("1");
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"count beyond the file", RecordBuilder().I32(3000000).Text("A").bytes},
        {"cut inside the second record", secondCut.bytes},
        {"cut inside the count", Bytes{1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrixIDDictionary dict;
        dict.SetAt("X", Full("x"));
        const std::vector<std::string> before = Describe(dict);
        EXPECT_FALSE(Read(c.bytes, kSamtrakFileVersion, dict));
        EXPECT_FALSE(last.fileOK);
        EXPECT_EQ(Describe(dict), before);
    }
}

TEST_F(MatrixIDDictionaryTest, GeneratedDictionariesReadBackAsTheyWereWritten) {
    roundtrip::Generator gen(4512);
    for (int i = 0; i < roundtrip::kCases; ++i) {
        CMatrixIDDictionary dict;
        for (int n = gen.Int(0, 5); n > 0; --n) {
            auto p = std::make_unique<CArRefPost>();
            p->m_strBelopp = gen.Amount(0).c_str();
            p->m_strImportTexter = gen.Text(30);
            p->m_strImportRef = gen.Text(10);
            p->m_nImportOrdning = gen.Int(-1, 50);
            p->m_strJustering = gen.Amount(0).c_str();
            p->m_strFgBelopp = gen.Amount(0).c_str();
            p->m_strFgJustering = gen.Amount(0).c_str();
            p->m_strValBelopp = gen.Amount(2).c_str();
            p->m_strFgValBelopp = gen.Amount(2).c_str();
            p->m_nKursTyp = gen.Int(-1, 3);
            dict.SetAt(gen.Text(12), std::move(p));
        }
        const Bytes written = Write(dict);
        CMatrixIDDictionary again;
        ASSERT_TRUE(Read(written, kSamtrakFileVersion, again)) << i;
        EXPECT_EQ(Describe(again), Describe(dict)) << i;
        EXPECT_EQ(Write(again), written) << i;
    }
}

TEST_F(MatrixIDDictionaryTest, EmptyingKeepsWhatItsFlagsSay) {
    struct Case {
        bool keepEntries;
        bool keepPrevious;
        std::vector<std::string> expected;
    } cases[] = {
        {false, false, {}},
        {false, true, {}},  // keepPrevious counts only with the entries kept
        {true, false, {"K=|Text k|Ref k|4|5k||7k|||2"}},
        {true, true, {"K=|Text k|Ref k|4|5k|6k|7k||9k|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keepEntries) + std::to_string(c.keepPrevious));
        CMatrixIDDictionary dict;
        dict.SetAt("K", Full("k"));
        dict.RemoveAll(c.keepEntries, c.keepPrevious);
        EXPECT_EQ(Describe(dict), c.expected);
    }
}

TEST_F(MatrixIDDictionaryTest, TheYearShiftMovesTheGroupCurrencyAmountIntoBothPreviousYearFields) {
    CMatrixIDDictionary dict;
    dict.SetAt("K", Full("k"));
    auto noValue = std::make_unique<CArRefPost>();
    noValue->m_strFgBelopp = "12";
    dict.SetAt("TOM", std::move(noValue));
    dict.StoreOriginals();
    // The previous-year amount in the company's currency is the former
    // group-currency amount ("1k"), not the former own-currency one ("8k");
    // import fields and rate type stay.
    EXPECT_EQ(Describe(dict), (std::vector<std::string>{"K=|Text k|Ref k|4||1k|5k||1k|2", "TOM=|||-1||||||-1"}));
}

TEST_F(MatrixIDDictionaryTest, CopyingMakesRecordsOfItsOwn) {
    CMatrixIDDictionary source;
    source.SetAt("A", Full("a"));
    source.SetAt("Ä", Full("ä"));
    CMatrixIDDictionary target;
    target.SetAt("GAMMAL", Full("g"));
    target.CopyFrom(static_cast<const CBolagDelPost&>(source));
    EXPECT_EQ(Describe(target), Describe(source));
    source.Lookup("A")->m_strBelopp = "999";
    EXPECT_EQ(target.Lookup("A")->m_strBelopp, "1a");
    // Keys are exact: another case is another key.
    EXPECT_EQ(target.Lookup("a"), nullptr);

    // A record of another class empties the dictionary.
    class OtherRecord : public CBolagDelPost {
    public:
        Typ GetTyp() const override { return kMatrixValues; }
        void Save(CPCacheFile&) const override {}
        bool Load(CRecordReader&) override { return true; }
        void CopyFrom(const CBolagDelPost&) override {}
        void Clear() override {}
    } other;
    target.CopyFrom(static_cast<const CBolagDelPost&>(other));
    EXPECT_EQ(target.GetCount(), 0);
}

// The working copy of the matrix: a copy of the company's values under its
// id, the company's name, unit text and rates per single currency unit.
class MatrixIDDictionaryTmpTest : private InstalledMatrixValues, public ModelTest {};

TEST_F(MatrixIDDictionaryTmpTest, ACopyOfTheCompanysValuesUnderItsId) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = 7;
    company->m_strNamn = "Dotter AB";
    CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
    CMatrixIDDictionary& stored = *AsMatrixIDDictionary(added.GetMatrixIDDictionary());
    stored.SetAt("A", Full("a"));

    CMatrixIDDictionaryTmp copy(added);
    EXPECT_EQ(copy.m_nBolagID, 7);
    EXPECT_EQ(copy.m_bImport, 0);
    EXPECT_EQ(Describe(copy), Describe(stored));
    // The copy is the matrix's own: the company's values stay as they are.
    copy.Lookup("A")->m_strBelopp = "1";
    EXPECT_EQ(stored.Lookup("A")->m_strBelopp, "1a");

    EXPECT_EQ(copy.GetCompanyName(), "Dotter AB");
    added.m_strKortNamn = "Dottern";
    EXPECT_EQ(copy.GetCompanyName(), "Dottern");

    CMatrixIDDictionaryTmp empty;
    EXPECT_EQ(empty.m_nBolagID, 0);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(MatrixIDDictionaryTmpTest, UnitTextAndRatesPerSingleCurrencyUnit) {
    AddValuta(group, "Svenska kronor", "SEK", "1", "1", "1", "1");
    AddValuta(group, "Danska kronor", "DKK", "100", "145.556", "146.444", "145.999");
    AddValuta(group, "Noll", "NOL", "0", "2", "3", "4");
    auto company = std::make_unique<CBolag>();
    company->m_nID = 3;
    CBolag& added = *group.m_BolagHanterare.Add(std::move(company));
    const CMatrixIDDictionaryTmp tmp(added);
    struct Case {
        const char* code;  // as the company holds it
        int unit;
        const char* text;
        const char* ingBK;
        const char* gk;
        const char* utgBK;
    } cases[] = {
        // Rate / count, rounded half away from zero to four decimals.
        {"DKK", CEnhet::kKronor, "DKK", "1.4556", "1.4600", "1.4644"},
        {"DKK", CEnhet::kTusen, "KDKK", "1.4556", "1.4600", "1.4644"},
        {"DKK", CEnhet::kMiljoner, "MDKK", "1.4556", "1.4600", "1.4644"},
        // SEK in any case, and a count of 0, translate 1:1.
        {"SEK", CEnhet::kTusen, "KSEK", "1.0000", "1.0000", "1.0000"},
        {"sek", CEnhet::kKronor, "sek", "1.0000", "1.0000", "1.0000"},
        {"NOL", CEnhet::kKronor, "NOL", "1.0000", "1.0000", "1.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        group.m_Enhet.Set(c.unit, "SEK");
        added.m_strValuta = c.code;
        const int index = group.GetValutaData().FindValuta(CString(c.code).MakeUpper());
        ASSERT_GE(index, 0);
        added.m_Valuta = *group.GetValutaData().GetAt(index);
        EXPECT_EQ(tmp.GetUnitCurrencyText(), c.text);
        EXPECT_EQ(StoredText(tmp.GetRateIngBK()), c.ingBK);
        EXPECT_EQ(StoredText(tmp.GetRateGK()), c.gk);
        EXPECT_EQ(StoredText(tmp.GetRateUtgBK()), c.utgBK);
    }
    // An empty currency code is not SEK: the rates are computed.
    added.m_strValuta.Empty();
    added.m_Valuta = *group.GetValutaData().GetAt(group.GetValutaData().FindValuta("DKK"));
    EXPECT_EQ(StoredText(tmp.GetRateGK()), "1.4600");
    EXPECT_EQ(tmp.GetUnitCurrencyText(), "");

    // A company that is gone: empty texts and the rate 1.
    group.m_BolagHanterare.RemoveAll();
    EXPECT_EQ(tmp.GetCompanyName(), "");
    EXPECT_EQ(tmp.GetUnitCurrencyText(), "");
    EXPECT_EQ(StoredText(tmp.GetRateIngBK()), "1.0000");
    EXPECT_EQ(StoredText(tmp.GetRateGK()), "1.0000");
    EXPECT_EQ(StoredText(tmp.GetRateUtgBK()), "1.0000");
}

// Counts the group-matrix rebuilds the reader asks for.
class CountingMatrix : public CArMatrix {
public:
    void UpdateMatrixForGroup(CSamtrakData&) override { ++groupUpdates; }
    int groupUpdates = 0;
};

// Installed before the fixture's group is made, so that the group's own two
// dictionaries are of the registered class too.
class MatrixGroupFileTest : private InstalledMatrixValues, public GroupTest {
protected:

    static CMatrixIDDictionary& Dict(CBolagDelPost& record) {
        CMatrixIDDictionary* dict = AsMatrixIDDictionary(record);
        EXPECT_NE(dict, nullptr);
        static CMatrixIDDictionary none;
        return dict ? *dict : none;
    }
};

TEST_F(MatrixGroupFileTest, CompaniesAndTheGroupUseTheRegisteredDictionary) {
    CSamtrakData fresh;
    EXPECT_NE(AsMatrixIDDictionary(fresh.GetMatrixIDDictionary(false)), nullptr);
    EXPECT_NE(AsMatrixIDDictionary(fresh.GetMatrixIDDictionary(true)), nullptr);
    EXPECT_NE(AsMatrixIDDictionary(CBolag().GetMatrixIDDictionary()), nullptr);
}

TEST_F(MatrixGroupFileTest, AGroupWithValuesIsSavedAndOpenedByteForByte) {
    BuildThreeCompanyGroup(group);
    for (int i = 0; i < group.m_BolagHanterare.GetSize(); ++i) {
        CMatrixIDDictionary& dict = Dict(group.m_BolagHanterare.GetAt(i)->GetMatrixIDDictionary());
        for (int n = 0; n <= i; ++n) dict.SetAt(n == 0 ? "Not3_Rad1" : "ÅR_Anst", Full(std::to_string(10 * i + n)));
    }
    CArRefPost& koncern = Dict(group.GetMatrixIDDictionary(false)).GetOrAdd("Not3_Rad1");
    koncern.m_strBelopp = "3 000";
    koncern.m_nKursTyp = CArRefPost::kKursGK;
    Dict(group.GetMatrixIDDictionary(true)).GetOrAdd("Not3_Rad1").m_strFgBelopp = "-12";
    group.m_KolumnHanterare.RecalcAll(false, nullptr);
    ASSERT_TRUE(group.SaveFile());
    const Bytes saved = TempFolder::ReadAll(GroupFile(folder));

    group.Clear();
    EXPECT_EQ(Dict(group.GetMatrixIDDictionary(false)).GetCount(), 0);
    bool cancelled = false;
    ASSERT_EQ(ReadGroupFile(group, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_EQ(group.m_BolagHanterare.GetSize(), 3);
    EXPECT_EQ(Describe(Dict(group.m_BolagHanterare.GetAt(1)->GetMatrixIDDictionary())),
              (std::vector<std::string>{"Not3_Rad1=" + Describe(*Full("10")), "ÅR_Anst=" + Describe(*Full("11"))}));
    EXPECT_EQ(Describe(Dict(group.GetMatrixIDDictionary(false))),
              (std::vector<std::string>{"Not3_Rad1=3 000|||-1||||||1"}));
    EXPECT_EQ(Describe(Dict(group.GetMatrixIDDictionary(true))),
              (std::vector<std::string>{"Not3_Rad1=|||-1||-12||||-1"}));

    ASSERT_TRUE(group.SaveFile());
    EXPECT_EQ(TempFolder::ReadAll(GroupFile(folder)), saved);
}

// A dictionary of one record as a file of the version stores it.
Bytes StoredDict(int v, const std::string& key, const std::string& amount, const std::string& previous, int kurs) {
    RecordBuilder b;
    b.I32(1).Text(key).Text(amount).Text("0");
    if (v >= 44) b.Text(previous).Text("");
    if (v >= 80) b.Text("");
    if (v >= 85) b.Text("").I32(-1);
    if (v >= 95) b.Text("").Text("");
    if (v >= 97) b.I32(kurs);
    return b.bytes;
}

// The group dictionary from version 43, the subsidiaries' sum from 89; a
// file before 95 has the group's matrix rebuilt after it is read.
TEST_F(MatrixGroupFileTest, TheGroupsTwoDictionariesAtTheirVersions) {
    struct Case {
        int version;
        bool groupDict;
        bool sumDict;
        bool rebuilt;
    } cases[] = {
        {42, false, false, true}, {43, true, false, true},  {88, true, false, true},
        {89, true, true, true},   {94, true, true, true},   {95, true, true, false},
        {kSamtrakFileVersion, true, true, false},
    };
    CountingMatrix matrix;
    struct Restore {
        CArMatrix* previous;
        ~Restore() { SetArMatrix(previous); }
    } restore{SetArMatrix(&matrix)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        group.Clear();
        messages.boxes.clear();
        matrix.groupUpdates = 0;
        if (c.version < 114) messages.QueueAnswer(1);
        StoredGroup stored;
        stored.matrixGroup = StoredDict(c.version, "G", "100", "90", 1);
        stored.matrixSum = StoredDict(c.version, "S", "50", "40", -1);
        bool cancelled = false;
        ASSERT_EQ(ReadGroupBytes(group, folder, BuildGroupFile(c.version, stored), cancelled), CSamtrakData::kReadOK);
        const CMatrixIDDictionary& g = Dict(group.GetMatrixIDDictionary(false));
        const CMatrixIDDictionary& s = Dict(group.GetMatrixIDDictionary(true));
        EXPECT_EQ(g.GetCount(), c.groupDict ? 1 : 0);
        EXPECT_EQ(s.GetCount(), c.sumDict ? 1 : 0);
        if (c.groupDict) {
            EXPECT_EQ(g.Lookup("G")->m_strBelopp, "100");
            EXPECT_EQ(g.Lookup("G")->m_nKursTyp, c.version >= 97 ? 1 : -1);
        }
        if (c.sumDict) {
            EXPECT_EQ(s.Lookup("S")->m_strFgBelopp, "40");
        }
        EXPECT_EQ(matrix.groupUpdates, c.rebuilt ? 1 : 0);
    }
}

}  // namespace
