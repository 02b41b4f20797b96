// The general voucher's record in the group data file: golden bytes of a
// filled worksheet at the current version, the version gates of older
// files, counts that cannot be, and damaged records of the worksheet store
// (every cut and a bounded number of changed bytes), which fail once with
// "Felaktig datafil." and leave the store as it was.
#include <gtest/gtest.h>

#include <string>

#include "worksheets/WorksheetRecordDamage.h"
#include "worksheets/WorksheetTestSupport.h"
#include "model/documents/VerifPost.h"

namespace {

using namespace modeltest;
using wstest::Amount;
using wstest::Stored;

constexpr int kGenMutations = 300;

class GenRecordTest : public wstest::WorksheetTest {
protected:
    // A worksheet with something in every field: a stock row and its
    // income-statement row, the result, notes, attest and internal notes.
    void Fill(CBilGenTempl& worksheet) {
        worksheet.m_nID = 7;
        worksheet.m_Status.m_nStatus = CStatus::kKlar;
        worksheet.m_bDocFlag = true;
        CGenDataHeader& header = worksheet.m_Header;
        header.m_strTitel = "Internvinst i lager";
        header.m_strNummer = "5";
        header.m_strVerText = "Internvinst";
        header.m_strElimTyp = "Internvinst i lager";
        header.m_bVerTextTyped = true;
        CGenBRRad& stock = worksheet.m_BRData.AddRad();
        stock.m_strRadID = "OTVL1";
        stock.m_nBolagID = 2;
        stock.m_JustKredit = Amount("10000");
        stock.m_strText = "1";
        worksheet.m_BRData.m_Notes.Clear();
        CNotRad& note = worksheet.m_BRData.m_Notes.AddNote();
        note.m_strFotnot = "1";
        note.m_strKommentar = "Lagret hos Dotter AB";
        CGenRRRad& cost = worksheet.m_RRData.AddRad();
        cost.m_strRadID = "ROFI";
        cost.m_nBolagID = CVerifRad::kSamtrak;
        cost.m_Debet = Amount("10000");
        worksheet.m_RRData.RecalcResult(1, false);
        worksheet.m_AttestDatum.SetText("2024-03-08");
        worksheet.m_strAttest = "CD";
        worksheet.m_strInterna = "Intern\r\nanteckning";
    }

    Bytes Write(const CBilGenTempl& worksheet) {
        return WriteRecord(folder, [&worksheet](CPCacheFile& file) { worksheet.Save(file); });
    }
    ReadResult Read(CBilGenTempl& worksheet, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&worksheet](CPCacheFile& file) {
            CRecordReader in(file);
            return worksheet.Load(in);
        });
    }

    // The sections' records as the writer puts them (everything after the
    // document fields up to the header).
    static RecordBuilder& Sections(RecordBuilder& b) { return RRSection(BRSection(b)); }
    // The balance sheet: one row, the totals, the notes, the two result
    // rows, one result row in use.
    static RecordBuilder& BRSection(RecordBuilder& b) {
        b.I32(0).Text("OTVL1").I32(2).Text("").Text("").Text("").Text("10000").Text("").Text("10000").Text("1");
        b.Text("").I32(-1).Text("").Text("").Text("10000").Text("10000").Text("10000").Text("10000").Text("");
        b.I32(0).Text("1").Text("Lagret hos Dotter AB");
        b.Text("EKFÅR").I32(-1).Text("").Text("").Text("10000").Text("").Text("10000").Text("").Text("");
        b.Text("EKFÅR").I32(-1).Text("").Text("").Text("").Text("").Text("").Text("").Text("");
        return b.I32(0);
    }
    // The income statement: one row, the result, three empty notes.
    static RecordBuilder& RRSection(RecordBuilder& b) {
        b.I32(0).Text("ROFI").I32(-100).Text("10000").Text("").Text("");
        b.Text("ÅR").I32(-1).Text("10000").Text("").Text("");
        b.I32(2).Text("").Text("").Text("").Text("").Text("").Text("");
        return b;
    }
    static RecordBuilder& Header(RecordBuilder& b) {
        return b.Text("Internvinst i lager").Text("5").Text("2024-03-07").Text("AB").Text("Internvinst")
            .Text("Internvinst i lager").I32(1);
    }
};

TEST_F(GenRecordTest, GoldenBytesOfAFilledWorksheet) {
    CBilGenTempl worksheet;
    Fill(worksheet);
    RecordBuilder expected;
    expected.I32(7).I32(CStatus::kKlar).I32(1);
    Sections(expected);
    Header(expected);
    expected.Text("2024-03-08").Text("CD").Text("Intern\r\nanteckning");
    const Bytes bytes = Write(worksheet);
    ASSERT_EQ(bytes, expected.bytes) << FirstDifference(bytes, expected.bytes);

    // What the writer made reads back as it was.
    CBilGenTempl read(true);
    const ReadResult r = Read(read, bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Write(read), bytes);
    EXPECT_EQ(read.m_nID, 7);
    EXPECT_EQ(read.m_Status.m_nStatus, CStatus::kKlar);
    EXPECT_TRUE(read.m_bDocFlag);
    EXPECT_EQ(read.m_Header.m_strVerText, "Internvinst");
    EXPECT_EQ(DateFileText(read.m_AttestDatum), "2024-03-08");
    EXPECT_EQ(read.m_BRData.m_Notes.GetNote(0)->m_strKommentar, "Lagret hos Dotter AB");
}

// A row with neither a row code nor an amount nor a text is nothing the
// user wrote (the line where new rows are typed left it behind): the writer
// leaves it out, and a record written with such rows reads without them. A
// row with a code and no amount yet, or a text alone, stays.
TEST_F(GenRecordTest, RowsWithNeitherACodeNorAnAmountAreNotStored) {
    CBilGenTempl worksheet;
    Fill(worksheet);
    const Bytes clean = Write(worksheet);
    (void)worksheet.m_BRData.AddRad();
    worksheet.m_BRData.AddRad().m_JustDebet = Amount("0");
    (void)worksheet.m_RRData.AddRad();
    EXPECT_EQ(Write(worksheet), clean) << FirstDifference(Write(worksheet), clean);

    // A record as the earlier writer left it: stray rows before and after
    // the rows that book, beside a row with a code only and one with a
    // text only.
    RecordBuilder stray;
    stray.I32(7).I32(CStatus::kKlar).I32(1);
    stray.I32(2);
    stray.Text("").I32(-1).Text("").Text("").Text("").Text("").Text("").Text("").Text("");
    stray.Text("OTVL1").I32(2).Text("").Text("").Text("").Text("10000").Text("").Text("10000").Text("1");
    stray.Text("").I32(2).Text("0").Text("").Text("").Text("0").Text("").Text("").Text("");
    stray.Text("").I32(-1).Text("").Text("").Text("10000").Text("10000").Text("10000").Text("10000").Text("");
    stray.I32(0).Text("1").Text("Lagret hos Dotter AB");
    stray.Text("EKFÅR").I32(-1).Text("").Text("").Text("10000").Text("").Text("10000").Text("").Text("");
    stray.Text("EKFÅR").I32(-1).Text("").Text("").Text("").Text("").Text("").Text("").Text("");
    stray.I32(0);
    stray.I32(3);
    stray.Text("").I32(-1).Text("").Text("").Text("");
    stray.Text("ROFI").I32(-100).Text("10000").Text("").Text("");
    stray.Text("NO").I32(-1).Text("").Text("").Text("");
    stray.Text("").I32(-1).Text("").Text("").Text("Se not");
    stray.Text("ÅR").I32(-1).Text("10000").Text("").Text("");
    stray.I32(2).Text("").Text("").Text("").Text("").Text("").Text("");
    Header(stray);
    stray.Text("2024-03-08").Text("CD").Text("Intern\r\nanteckning");

    CBilGenTempl read(true);
    const ReadResult r = Read(read, stray.bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    ASSERT_EQ(read.m_BRData.GetRadCount(), 1);
    EXPECT_EQ(read.m_BRData.GetRad(0)->m_strRadID, "OTVL1");
    ASSERT_EQ(read.m_RRData.GetRadCount(), 3);
    EXPECT_EQ(read.m_RRData.GetRad(0)->m_strRadID, "ROFI");
    EXPECT_EQ(read.m_RRData.GetRad(1)->m_strRadID, "NO");
    EXPECT_EQ(read.m_RRData.GetRad(2)->m_strText, "Se not");
    // Written again it is the record of those rows alone.
    CBilGenTempl expected;
    Fill(expected);
    expected.m_RRData.AddRad().m_strRadID = "NO";
    expected.m_RRData.AddRad().m_strText = "Se not";
    read.m_Header.m_Datum = expected.m_Header.m_Datum;
    EXPECT_EQ(Write(read), Write(expected)) << FirstDifference(Write(read), Write(expected));
}

// Records of older files, built byte by byte: the status from version 52,
// the document flag from 56, the internal notes from 24, each gate at its
// own number.
TEST_F(GenRecordTest, TheVersionGatesOfOlderFiles) {
    struct GateCase {
        int version;
        bool status;
        bool flag;
        bool interna;
    };
    const GateCase cases[] = {{23, false, false, false}, {24, false, false, true}, {51, false, false, true},
                              {52, true, false, true},   {55, true, false, true},  {56, true, true, true}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(7);
        if (c.status) b.I32(CStatus::kKlar);
        if (c.flag) b.I32(1);
        Sections(b);
        Header(b);
        b.Text("2024-03-08").Text("CD");
        if (c.interna) b.Text("Intern");
        CBilGenTempl read(true);
        read.m_Status.m_nStatus = CStatus::kAndrad;
        read.m_bDocFlag = true;
        read.m_strInterna = "kvar";
        const ReadResult r = Read(read, b.bytes, c.version);
        ASSERT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
        EXPECT_EQ(read.m_nID, 7);
        EXPECT_EQ(read.m_Status.m_nStatus, c.status ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(read.m_bDocFlag, c.flag);
        EXPECT_EQ(read.m_strInterna, c.interna ? "Intern" : "");
        EXPECT_EQ(read.m_strAttest, "CD");
        // The sections have no gates.
        ASSERT_EQ(read.m_BRData.GetRadCount(), 1);
        EXPECT_EQ(Stored(read.m_BRData.GetRad(0)->m_UBKredit), "10000");
        EXPECT_EQ(read.m_RRData.GetRad(0)->m_nBolagID, CVerifRad::kSamtrak);
        EXPECT_EQ(read.m_Header.m_strElimTyp, "Internvinst i lager");
    }
}

TEST_F(GenRecordTest, CountsThatCannotBeFailOnce) {
    CBilGenTempl worksheet;
    Fill(worksheet);
    const Bytes valid = Write(worksheet);
    // The balance sheet's row count stands right after the document fields,
    // the income statement's after the balance sheet.
    const size_t brCount = 12;
    RecordBuilder br;
    const size_t rrCount = brCount + BRSection(br).bytes.size();
    struct CountCase {
        const char* name;
        size_t at;
        int32_t value;
    };
    const CountCase cases[] = {
        {"negative balance-sheet count", brCount, -2},
        {"balance-sheet rows beyond the file", brCount, 100000},
        {"the largest count", brCount, 0x7FFFFFFF},
        {"negative income-statement count", rrCount, -5},
        {"income-statement rows beyond the file", rrCount, 5000},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes input = valid;
        for (int i = 0; i < 4; ++i) input[c.at + static_cast<size_t>(i)] = static_cast<unsigned char>(c.value >> (8 * i));
        messages.boxes.clear();
        CBilGenTempl target;
        Fill(target);
        const ReadResult r = Read(target, input, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_EQ(Write(target), valid);
    }
}

// The worksheet store with a general voucher and the voucher it posted:
// every cut of its record and a bounded number of changed copies either
// read, or fail with the file marked damaged, one message and the store as
// it was.
TEST_F(GenRecordTest, DamagedStoresLeaveTheStoreAsItWas) {
    CBilGenTempl& worksheet = NewVoucher();
    Fill(worksheet);
    worksheet.m_nID = 1;
    CString note;
    ASSERT_TRUE(worksheet.Post(note));
    wstest::ExpectDamagedStoresLeaveTheStoreAsItWas(folder, messages, group.m_DocHant,
                                                    {kSamtrakFileVersion, 56, 55, 52, 51, 24, 23}, 20240307u, kGenMutations);
}

}  // namespace
