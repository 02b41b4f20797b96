// The acquisition analysis's record in the group data file: golden bytes of
// a filled analysis at the current version, read back as written (a share
// of six decimals unchanged); the version gates of older files, each at
// its own number; counts that cannot be; and damaged records of the
// worksheet store, which fail once with "Felaktig datafil." and leave the
// store as it was.
#include <gtest/gtest.h>

#include <string>

#include "worksheets/EquityGroupSupport.h"
#include "worksheets/WorksheetRecordDamage.h"
#include "worksheets/acquisition/BilForvarvTempl.h"

namespace {

using namespace modeltest;
using wstest::Stored;

constexpr int kForvarvMutations = 200;

struct ForvarvRowBytes {
    const char* code;
    const char* text;
    const char* amounts[3];
    const char* fotnot;
    int kind;
    int mask;
};

// The rows of the filled analysis as the writer puts them.
const ForvarvRowBytes kForvarvFilled[] = {
    {"", "Förvärvspris", {"", "", "2500000"}, "", 2, 24},
    {"EKB4", "", {"1000000", "333333", ""}, "", 3, 18},
    {"EKBR", "", {"", "", ""}, "", 3, 18},
    {"EKFR", "", {"", "", ""}, "", 3, 18},
    {"EKFÅR", "", {"", "", ""}, "", 3, 18},
    {"ATM1", "", {"26300", "100000", ""}, "1", 4, 28},
    {"ATM4", "", {"", "", ""}, "", 4, 28},
    {"ATM5", "", {"", "", ""}, "", 4, 28},
    {"Avs1", "", {"", "", ""}, "", 4, 28},
    {"", "", {"", "", ""}, "", 5, 1},
    {"ATF8", "", {"", "", ""}, "", 0, 20},
    {"Avs4", "", {"", "", "26300"}, "", 1, 24},
    {"", "SUMMA", {"", "433333", "2526300"}, "", 1, 16},
    {"ATI4", "", {"", "2092967", ""}, "", 1, 16},
    {"Avs5", "", {"", "", ""}, "", 1, 16},
    {"", "TOTALT", {"", "2526300", "2526300"}, "", 1, 16},
};

class AcquisitionRecordTest : public wstest::EquityWorksheetTest {
protected:
    // An analysis with something in every field: Dotter AB with a share of
    // 33,333333 %, a price, an equity row and a surplus value, computed.
    void Fill(CBilForvarvTempl& analysis) {
        analysis.m_nID = 9;
        analysis.m_Status.m_nStatus = CStatus::kKlar;
        analysis.m_bDocFlag = true;
        CBilForvarvHeader& header = analysis.m_Header;
        header.m_strTitel = "Förvärvsanalys";
        header.m_strEnhet = "kr";
        header.m_Datum.SetText("2024-03-07");
        header.m_strUpprattadAv = "AB";
        header.m_Skattesats.ParseStored("26.3");
        header.m_nBolagID = wstest::kDotterId;
        header.m_Andel.ParseStored("33.333333");
        header.m_ForvDatum.SetText("2011-04-01");
        CBilForvarvData& data = analysis.m_Data;
        data.CreateDefaultRows();
        auto type = [&data](int row, int col, const char* text) {
            ASSERT_TRUE(data.SetCellText(row, col, text));
            data.Recalc(row, col);
        };
        type(1, CForvarvsRad::kKredit, "2 500 000");
        type(2, CForvarvsRad::kBelopp1, "1 000 000");
        type(6, CForvarvsRad::kDebet, "100 000");
        type(6, CForvarvsRad::kFotnot, "1");
        data.m_Notes.GetNote(1)->m_strFotnot = "1";
        data.m_Notes.GetNote(1)->m_strKommentar = "Värderingsintyg";
        analysis.m_strAttest = "CD";
        analysis.m_Datum.SetText("2024-03-08");
        analysis.m_strInterna = "Intern";
    }

    Bytes Write(const CBilForvarvTempl& analysis) {
        return WriteRecord(folder, [&analysis](CPCacheFile& file) { analysis.Save(file); });
    }
    ReadResult Read(CBilForvarvTempl& analysis, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&analysis](CPCacheFile& file) {
            CRecordReader in(file);
            return analysis.Load(in);
        });
    }

    // The rows, the notes and the header.
    static RecordBuilder& Parts(RecordBuilder& b) {
        b.I32(16);
        for (const ForvarvRowBytes& row : kForvarvFilled) {
            b.Text(row.code).Text(row.text);
            for (const char* amount : row.amounts) b.Text(amount);
            b.Text(row.fotnot).I32(row.kind).I32(row.mask).I32(1).I32(1);
        }
        b.I32(2).Text("").Text("").Text("1").Text("Värderingsintyg").Text("").Text("");
        return b.Text("Förvärvsanalys").Text("kr").Text("2024-03-07").Text("AB").Text("26.30").I32(2)
            .Text("33.333333").Text("2011-04-01");
    }
};

TEST_F(AcquisitionRecordTest, GoldenBytesOfAFilledAnalysis) {
    CBilForvarvTempl analysis;
    Fill(analysis);
    RecordBuilder expected;
    expected.I32(9).I32(CStatus::kKlar).I32(1);
    Parts(expected);
    expected.Text("CD").Text("2024-03-08").Text("Intern");
    const Bytes bytes = Write(analysis);
    ASSERT_EQ(bytes, expected.bytes) << FirstDifference(bytes, expected.bytes);

    // What the writer made reads back as it was; the share keeps its six
    // decimals.
    CBilForvarvTempl read(true);
    const ReadResult r = Read(read, bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Write(read), bytes);
    EXPECT_EQ(Stored(read.m_Header.m_Andel), "33.333333");
    EXPECT_EQ(read.m_Header.GetCellText(3, 2), "33,333333");
    EXPECT_EQ(read.m_Header.m_nBolagID, wstest::kDotterId);
    EXPECT_EQ(read.GetNamn(), "Dotter AB Förvärvsanalys");
    EXPECT_EQ(read.m_Data.GetCellText(14, 2), "2 092 967");
    EXPECT_EQ(read.m_Data.m_Notes.GetNote(1)->m_strKommentar, "Värderingsintyg");
    EXPECT_EQ(DateFileText(read.m_Datum), "2024-03-08");
    // A read analysis computes as the written one did.
    read.m_Data.RecalcAll();
    EXPECT_EQ(Write(read), bytes);
}

// Records of older files, built byte by byte: the internal notes from
// version 24, the status from 52 and the document flag from 56.
TEST_F(AcquisitionRecordTest, TheVersionGatesOfOlderFiles) {
    struct GateCase {
        int version;
        bool interna;
        bool status;
        bool flag;
    };
    const GateCase cases[] = {{23, false, false, false}, {24, true, false, false}, {51, true, false, false},
                              {52, true, true, false},   {55, true, true, false},  {56, true, true, true}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(9);
        if (c.status) b.I32(CStatus::kKlar);
        if (c.flag) b.I32(1);
        Parts(b);
        b.Text("CD").Text("2024-03-08");
        if (c.interna) b.Text("Intern");
        CBilForvarvTempl read(true);
        read.m_strInterna = "kvar";
        read.m_Status.m_nStatus = CStatus::kAndrad;
        const ReadResult r = Read(read, b.bytes, c.version);
        ASSERT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
        EXPECT_EQ(read.m_strInterna, c.interna ? "Intern" : "");
        EXPECT_EQ(read.m_Status.m_nStatus, c.status ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(read.m_bDocFlag, c.flag);
        EXPECT_EQ(read.m_strAttest, "CD");
        ASSERT_EQ(read.m_Data.GetRadCount(), 16);
        EXPECT_EQ(Stored(read.m_Data.GetRad(13)->m_Debet), "2092967");
        EXPECT_EQ(DateFileText(read.m_Header.m_ForvDatum), "2011-04-01");
    }
}

// The row count is checked as every count of the data file is.
TEST_F(AcquisitionRecordTest, ARowCountThatCannotBeFailsOnce) {
    CBilForvarvTempl analysis;
    Fill(analysis);
    const Bytes valid = Write(analysis);
    const size_t at = 12;  // after the document fields
    for (const int32_t count : {-1, 100000, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        Bytes input = valid;
        for (int i = 0; i < 4; ++i) input[at + static_cast<size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
        messages.boxes.clear();
        CBilForvarvTempl target;
        Fill(target);
        const ReadResult r = Read(target, input, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_EQ(Write(target), valid);
    }
    // A negative count before a record that is whole without rows: read
    // as no rows it would pass unnoticed.
    RecordBuilder b;
    b.I32(9).I32(CStatus::kKlar).I32(1).I32(-1);
    b.I32(2).Text("").Text("").Text("1").Text("Värderingsintyg").Text("").Text("");
    b.Text("Förvärvsanalys").Text("kr").Text("2024-03-07").Text("AB").Text("26.30").I32(2).Text("33.333333")
        .Text("2011-04-01");
    b.Text("CD").Text("2024-03-08").Text("Intern");
    messages.boxes.clear();
    CBilForvarvTempl target;
    Fill(target);
    const ReadResult r = Read(target, b.bytes, kSamtrakFileVersion);
    EXPECT_FALSE(r.result);
    EXPECT_FALSE(r.fileOK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
    EXPECT_EQ(Write(target), valid);
}

// The worksheet store holding two analyses: every cut of its record and a
// bounded number of changed copies either read, or fail with the file
// marked damaged, one message and the store as it was.
TEST_F(AcquisitionRecordTest, DamagedStoresLeaveTheStoreAsItWas) {
    for (int i = 0; i < 2; ++i) {
        auto* analysis =
            static_cast<CBilForvarvTempl*>(CreateWorksheet(CDocTempl::kTypBilForvarv, false, &group.m_DocHant));
        ASSERT_NE(analysis, nullptr);
        Fill(*analysis);
        analysis->m_nID = i + 1;
    }
    wstest::ExpectDamagedStoresLeaveTheStoreAsItWas(folder, messages, group.m_DocHant,
                                                    {kSamtrakFileVersion, 56, 52, 24, 23}, 20240308u, kForvarvMutations);
}

}  // namespace
