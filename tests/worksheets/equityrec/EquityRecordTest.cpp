// The equity reconciliation's record in the group data file: golden bytes
// of a filled worksheet at the current version, read back as written; the
// version gates of older files, each at its own number; counts that cannot
// be; and damaged records of the worksheet store, which fail once with
// "Felaktig datafil." and leave the store as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/EquityGroupSupport.h"
#include "worksheets/WorksheetRecordDamage.h"
#include "worksheets/equityrec/BilAvstEKTempl.h"

namespace {

using namespace modeltest;
using wstest::Amount;
using wstest::Stored;

constexpr int kAvstEKMutations = 200;

struct AvstEKRowBytes {
    const char* forklaring;
    const char* amounts[6];
    const char* fotnot;
    int mask;
    int roll;
};

// The rows of the filled worksheet as the writer puts them.
const AvstEKRowBytes kAvstEKFilled[] = {
    {"Ingående balans 1)", {"400000", "90000", "150000", "60000", "210000", "700000"}, "1", 158, 0},
    {"Årets resultat", {"", "", "", "80000", "80000", "80000"}, "", 144, 1},
    {"Lämnad utdelning", {"", "", "", "", "", ""}, "", 156, 1},
    {"Övriga vinstdispositioner 2)", {"", "", "", "", "", ""}, "", 158, 1},
    {"Uppskrivning", {"", "", "", "", "", ""}, "", 134, 1},
    {"Fondemission", {"", "", "", "", "", ""}, "", 142, 1},
    {"Nyemission", {"", "", "", "", "", ""}, "", 142, 1},
    {"Förändrad samtrakstruktur 3)", {"", "", "", "", "", ""}, "", 156, 1},
    {"Förändring i hedging av aktier", {"", "", "", "", "", ""}, "", 140, 1},
    {"Omräkningsdifferens, årets", {"", "", "", "", "", ""}, "", 142, 1},
    {"Förskjutning mellan bundet och fritt EK 4)", {"", "", "", "", "", ""}, "", 140, 1},
    {"Koncernbidrag", {"", "", "-10000", "", "-10000", "-10000"}, "2", 159, 1},
    {"", {"", "", "", "", "", ""}, "", 159, 1},
    {"Utgående balans", {"400000", "90000", "140000", "140000", "280000", "770000"}, "", 128, 1},
    {"Redovisad utgående balans 5)", {"500000", "123000", "285000", "75000", "360000", "983000"}, "", 128, 2},
    {"Differens", {"-100000", "-33000", "-145000", "65000", "-80000", "-213000"}, "", 128, 1},
};

class EquityRecordTest : public wstest::EquityWorksheetTest {
protected:
    // A worksheet with something in every field, computed as the dialog
    // computes it.
    void Fill(CBilAvstEKTempl& worksheet) {
        worksheet.m_nID = 7;
        worksheet.m_Status.m_nStatus = CStatus::kKlar;
        worksheet.m_bDocFlag = true;
        CBilAvstEKData& data = worksheet.m_Data;
        data.ClearRows();
        data.CreateDefaultRows();
        auto set = [&data](int row, int col, const char* text) { ASSERT_TRUE(data.SetCellText(row, col, text)); };
        set(1, CAvstEKRad::kAktiekapital, "400000");
        set(1, CAvstEKRad::kBundnaRes, "90000");
        set(1, CAvstEKRad::kFriaRes, "150000");
        set(1, CAvstEKRad::kAretsRes, "60000");
        set(1, CAvstEKRad::kFotnot, "1");
        set(2, CAvstEKRad::kAretsRes, "80000");
        set(12, CAvstEKRad::kForklaring, "Koncernbidrag");
        set(12, CAvstEKRad::kFriaRes, "-10000");
        set(12, CAvstEKRad::kFotnot, "2");
        data.Recalc(2, CAvstEKRad::kAretsRes);
        data.Recalc(12, CAvstEKRad::kFriaRes);
        ASSERT_TRUE(data.FetchReportedUB());
        data.Recalc(1, CAvstEKRad::kAktiekapital);
        data.m_Notes.GetNote(0)->m_strFotnot = "1";
        data.m_Notes.GetNote(0)->m_strKommentar = "Omräknad";
        worksheet.m_strAttest = "CD";
        worksheet.m_Datum.SetText("2024-03-08");
        worksheet.m_strInterna = "Intern\r\nanteckning";
    }

    Bytes Write(const CBilAvstEKTempl& worksheet) {
        return WriteRecord(folder, [&worksheet](CPCacheFile& file) { worksheet.Save(file); });
    }
    ReadResult Read(CBilAvstEKTempl& worksheet, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&worksheet](CPCacheFile& file) {
            CRecordReader in(file);
            return worksheet.Load(in);
        });
    }

    // The rows, the notes and the header; the roles only from version 12.
    static RecordBuilder& Parts(RecordBuilder& b, bool roles) {
        b.I32(16);
        for (const AvstEKRowBytes& row : kAvstEKFilled) {
            b.Text(row.forklaring);
            for (const char* amount : row.amounts) b.Text(amount);
            b.Text(row.fotnot).I32(row.mask);
            if (roles) b.I32(row.roll);
        }
        b.I32(2).Text("1").Text("Omräknad").Text("").Text("").Text("").Text("");
        return b.Text("kr").Text("2024-03-07").Text("AB").Text("Koncernen AB").Text("");
    }
};

TEST_F(EquityRecordTest, GoldenBytesOfAFilledWorksheet) {
    CBilAvstEKTempl worksheet;
    Fill(worksheet);
    RecordBuilder expected;
    expected.I32(7).I32(CStatus::kKlar).I32(1);
    Parts(expected, true);
    expected.Text("CD").Text("2024-03-08").Text("Intern\r\nanteckning");
    const Bytes bytes = Write(worksheet);
    ASSERT_EQ(bytes, expected.bytes) << FirstDifference(bytes, expected.bytes);

    // What the writer made reads back as it was.
    CBilAvstEKTempl read(true);
    const ReadResult r = Read(read, bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Write(read), bytes);
    EXPECT_EQ(read.m_nID, 7);
    EXPECT_EQ(read.m_Status.m_nStatus, CStatus::kKlar);
    EXPECT_TRUE(read.m_bDocFlag);
    EXPECT_EQ(read.m_Data.FindReportedRow(), read.m_Data.GetRad(14));
    EXPECT_EQ(Stored(read.m_Data.GetRad(15)->GetBelopp(CAvstEKRad::kTotEK)), "-213000");
    EXPECT_EQ(read.m_Header.m_strNamn, "Koncernen AB");
    EXPECT_EQ(DateFileText(read.m_Datum), "2024-03-08");
    EXPECT_EQ(read.m_strInterna, "Intern\r\nanteckning");
}

// Records of older files, built byte by byte: a row's role from version 12,
// the attest and the date from 22, the internal notes from 24, the status
// from 52 and the document flag from 56, each gate at its own number.
TEST_F(EquityRecordTest, TheVersionGatesOfOlderFiles) {
    struct GateCase {
        int version;
        bool roles;
        bool attest;
        bool interna;
        bool status;
        bool flag;
    };
    const GateCase cases[] = {
        {11, false, false, false, false, false}, {12, true, false, false, false, false},
        {21, true, false, false, false, false},  {22, true, true, false, false, false},
        {23, true, true, false, false, false},   {24, true, true, true, false, false},
        {51, true, true, true, false, false},    {52, true, true, true, true, false},
        {55, true, true, true, true, false},     {56, true, true, true, true, true},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(7);
        if (c.status) b.I32(CStatus::kKlar);
        if (c.flag) b.I32(1);
        Parts(b, c.roles);
        if (c.attest) b.Text("CD").Text("2024-03-08");
        if (c.interna) b.Text("Intern");
        CBilAvstEKTempl read(true);
        read.m_strAttest = "kvar";
        read.m_strInterna = "kvar";
        read.m_Status.m_nStatus = CStatus::kAndrad;
        const ReadResult r = Read(read, b.bytes, c.version);
        ASSERT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
        ASSERT_EQ(read.m_Data.GetRadCount(), 16);
        EXPECT_EQ(read.m_Data.GetRad(0)->m_nRoll, c.roles ? CAvstEKRad::kIngaendeBalans : CAvstEKRad::kVanlig);
        // Without roles the fetch finds no reported row.
        EXPECT_EQ(read.m_Data.FindReportedRow() != nullptr, c.roles);
        EXPECT_EQ(read.m_strAttest, c.attest ? "CD" : "");
        EXPECT_EQ(DateFileText(read.m_Datum), c.attest ? "2024-03-08" : "");
        EXPECT_EQ(read.m_strInterna, c.interna ? "Intern" : "");
        EXPECT_EQ(read.m_Status.m_nStatus, c.status ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(read.m_bDocFlag, c.flag);
        EXPECT_EQ(read.m_Header.m_strUpprattadAv, "AB");
        EXPECT_EQ(Stored(read.m_Data.GetRad(11)->GetBelopp(CAvstEKRad::kFriaRes)), "-10000");
    }
}

// The row count is checked as every count of the data file is.
TEST_F(EquityRecordTest, ARowCountThatCannotBeFailsOnce) {
    CBilAvstEKTempl worksheet;
    Fill(worksheet);
    const Bytes valid = Write(worksheet);
    const size_t at = 12;  // after the document fields
    for (const int32_t count : {-1, 100000, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        Bytes input = valid;
        for (int i = 0; i < 4; ++i) input[at + static_cast<size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
        messages.boxes.clear();
        CBilAvstEKTempl target;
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
    b.I32(7).I32(CStatus::kKlar).I32(1).I32(-1);
    b.I32(2).Text("1").Text("Omräknad").Text("").Text("").Text("").Text("");
    b.Text("kr").Text("2024-03-07").Text("AB").Text("Koncernen AB").Text("");
    b.Text("CD").Text("2024-03-08").Text("Intern");
    messages.boxes.clear();
    CBilAvstEKTempl target;
    Fill(target);
    const ReadResult r = Read(target, b.bytes, kSamtrakFileVersion);
    EXPECT_FALSE(r.result);
    EXPECT_FALSE(r.fileOK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
    EXPECT_EQ(Write(target), valid);
}

// The worksheet store holding the worksheet: every cut of its record and a
// bounded number of changed copies either read, or fail with the file
// marked damaged, one message and the store as it was.
TEST_F(EquityRecordTest, DamagedStoresLeaveTheStoreAsItWas) {
    auto* worksheet = static_cast<CBilAvstEKTempl*>(CreateWorksheet(CDocTempl::kTypBilAvstEK, false, &group.m_DocHant));
    ASSERT_NE(worksheet, nullptr);
    Fill(*worksheet);
    worksheet->m_nID = 1;
    wstest::ExpectDamagedStoresLeaveTheStoreAsItWas(folder, messages, group.m_DocHant,
                                                    {kSamtrakFileVersion, 56, 52, 24, 22, 12, 11}, 20240307u, kAvstEKMutations);
}

}  // namespace
