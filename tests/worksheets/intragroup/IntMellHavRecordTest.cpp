// The intra-group balances worksheet's record in the group data file:
// golden bytes of a filled worksheet at the current version read back as
// written, the version gates of older files (the summary from 98, the
// internal notes from 24, status and flag from 52 and 56), sums the file
// holds that disagree with the rows, counts that cannot be, and damaged
// records of the worksheet store (every cut and a bounded number of
// changed bytes), which fail once with "Felaktig datafil." and leave the
// store as it was.
#include <gtest/gtest.h>

#include <string>

#include "worksheets/WorksheetRecordDamage.h"
#include "worksheets/intragroup/IntMellHavTestSupport.h"

namespace {

using namespace modeltest;
using imhtest::Amount;
using imhtest::SamRows;
using imhtest::Stored;

constexpr int kImhMutations = 300;

class IntMellHavRecordTest : public imhtest::IntMellHavTest {
protected:
    // A worksheet with something in every field: three items (one in euro,
    // one reconciled), a summary with an adjustment, a note, attest and
    // internal notes.
    void Fill(CBilIntMellHavTmpl& worksheet) {
        worksheet.m_nID = 9;
        worksheet.m_Status.m_nStatus = CStatus::kKlar;
        worksheet.m_bDocFlag = true;
        CIntMellHavDataHeader& header = worksheet.m_Header;
        header.m_strTitel = "Mellanhavanden";
        header.m_strNummer = "4";
        header.m_strVerText = "Interna mellanhavanden";
        header.m_bVerTextTyped = true;
        CIntMellHavDataElimBPRad& loan = AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kEuro, "-21000", "-2000");
        loan.m_strText = "Lån";
        loan.m_bAvstamd = true;
        AddItem(worksheet, imhtest::kEuro, "LS5", imhtest::kModer, "21000", "2000");
        AddItem(worksheet, imhtest::kDotter, "ks6", CVerifRad::kSamtrak, "-300");
        worksheet.m_ElimBP.RecalcSum();
        worksheet.m_Sam.Rebuild();
        worksheet.m_Sam.GetRad(2)->m_Justering = Amount("300");
        worksheet.m_Sam.Rebuild();
        worksheet.m_ElimBP.m_Notes.Clear();
        CNotRad& note = worksheet.m_ElimBP.m_Notes.AddNote();
        note.m_strFotnot = "1";
        note.m_strKommentar = "Avstämt mot reskontran";
        worksheet.m_AttestDatum.SetText("2024-03-08");
        worksheet.m_strAttest = "CD";
        worksheet.m_strInterna = "Intern\r\nanteckning";
    }

    Bytes Write(const CBilIntMellHavTmpl& worksheet) {
        return WriteRecord(folder, [&worksheet](CPCacheFile& file) { worksheet.Save(file); });
    }
    ReadResult Read(CBilIntMellHavTmpl& worksheet, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&worksheet](CPCacheFile& file) {
            CRecordReader in(file);
            return worksheet.Load(in);
        });
    }

    static RecordBuilder& Header(RecordBuilder& b) {
        return b.Text("Mellanhavanden").Text("4").Text(wstest::kToday).Text("AB").Text("Interna mellanhavanden")
            .Text("Interna fordringar och skulder").I32(1);
    }
    // The items with the sum the file holds, and the notes.
    static RecordBuilder& Items(RecordBuilder& b, const char* sum = "-300") {
        b.I32(2);
        b.I32(1).Text("ATF2").I32(3).Text("Lån").Text("-21000").Text("-2000").I32(1);
        b.I32(3).Text("LS5").I32(1).Text("").Text("21000").Text("2000").I32(0);
        b.I32(2).Text("ks6").I32(-100).Text("").Text("-300").Text("-300").I32(0);
        b.Text(sum);
        return b.I32(0).Text("1").Text("Avstämt mot reskontran");
    }
    static RecordBuilder& Summary(RecordBuilder& b, const char* firstEliminated = "-21000") {
        b.I32(2);
        b.Text("ATF2").Text("-21000").Text("").Text(firstEliminated);
        b.Text("LS5").Text("21000").Text("").Text("21000");
        return b.Text("ks6").Text("-300").Text("300").Text("0");
    }
};

TEST_F(IntMellHavRecordTest, GoldenBytesOfAFilledWorksheet) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    Fill(worksheet);
    RecordBuilder expected;
    expected.I32(9).I32(CStatus::kKlar).I32(1);
    Summary(Items(Header(expected)));
    expected.Text("2024-03-08").Text("CD").Text("Intern\r\nanteckning");
    const Bytes bytes = Write(worksheet);
    ASSERT_EQ(bytes, expected.bytes) << FirstDifference(bytes, expected.bytes);

    // What the writer made reads back as it was.
    CBilIntMellHavTmpl read(true);
    const ReadResult r = Read(read, bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Write(read), bytes);
    EXPECT_EQ(read.m_nID, 9);
    EXPECT_EQ(read.m_Header.m_strElimTyp, "Interna fordringar och skulder");
    ASSERT_EQ(read.m_ElimBP.GetRadCount(), 3);
    EXPECT_TRUE(read.m_ElimBP.GetRad(0)->m_bAvstamd);
    EXPECT_EQ(read.m_ElimBP.GetRad(2)->m_nMotBolagID, CVerifRad::kSamtrak);
    EXPECT_EQ(SamRows(read.m_Sam), SamRows(worksheet.m_Sam));
    EXPECT_EQ(Stored(read.m_Sam.m_SumJustering), "300");
    EXPECT_EQ(read.m_ElimBP.m_Notes.GetNote(0)->m_strKommentar, "Avstämt mot reskontran");
    EXPECT_EQ(read.m_strInterna, "Intern\r\nanteckning");
}

// Records of older files, built byte by byte, each gate at its own number.
TEST_F(IntMellHavRecordTest, TheVersionGatesOfOlderFiles) {
    struct Case {
        int version;
        bool status;
        bool flag;
        bool interna;
        bool summary;
    };
    const Case cases[] = {{23, false, false, false, false}, {24, false, false, true, false},
                          {51, false, false, true, false},  {52, true, false, true, false},
                          {55, true, false, true, false},   {56, true, true, true, false},
                          {97, true, true, true, false},    {98, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(9);
        if (c.status) b.I32(CStatus::kKlar);
        if (c.flag) b.I32(1);
        Items(Header(b));
        if (c.summary) Summary(b);
        b.Text("2024-03-08").Text("CD");
        if (c.interna) b.Text("Intern");
        CBilIntMellHavTmpl read(true);
        read.m_Status.m_nStatus = CStatus::kAndrad;
        read.m_bDocFlag = true;
        read.m_strInterna = "kvar";
        const ReadResult r = Read(read, b.bytes, c.version);
        ASSERT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
        EXPECT_EQ(read.m_nID, 9);
        EXPECT_EQ(read.m_Status.m_nStatus, c.status ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(read.m_bDocFlag, c.flag);
        EXPECT_EQ(read.m_strInterna, c.interna ? "Intern" : "");
        EXPECT_EQ(read.m_strAttest, "CD");
        EXPECT_EQ(DateFileText(read.m_AttestDatum), "2024-03-08");
        ASSERT_EQ(read.m_ElimBP.GetRadCount(), 3);
        // A file without a summary gets the items' own, without
        // adjustments; the adjustment stored from 98 on stays.
        EXPECT_EQ(SamRows(read.m_Sam),
                  c.summary ? (std::vector<std::string>{"ATF2|-21000||-21000", "LS5|21000||21000", "ks6|-300|300|0"})
                            : (std::vector<std::string>{"ATF2|-21000||-21000", "LS5|21000||21000",
                                                        "ks6|-300||-300"}));
    }
}

TEST_F(IntMellHavRecordTest, SumsThatDisagreeWithTheRowsAreComputedAgain) {
    RecordBuilder b;
    b.I32(9).I32(CStatus::kKlar).I32(0);
    Items(Header(b), "123456");
    Summary(b, "-1");
    b.Text("").Text("").Text("");
    CBilIntMellHavTmpl read(true);
    const ReadResult r = Read(read, b.bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_EQ(Stored(read.m_ElimBP.GetSum()), "-300");
    EXPECT_EQ(read.m_ElimBP.GetCellText(read.m_ElimBP.GetSumRow(), CIntMellHavDataElimBP::kSEK), "-300");
    EXPECT_EQ(Stored(read.m_Sam.m_SumEnligtSpec), "-300");
    EXPECT_EQ(Stored(read.m_Sam.m_SumJustering), "300");
    // The rows themselves stand as stored.
    EXPECT_EQ(Stored(read.m_Sam.m_SumElimineras), "20999");
    EXPECT_EQ(DateFileText(read.m_AttestDatum), "");
}

TEST_F(IntMellHavRecordTest, CountsThatCannotBeFailOnce) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    Fill(worksheet);
    const Bytes valid = Write(worksheet);
    RecordBuilder head;
    head.I32(9).I32(CStatus::kKlar).I32(1);
    const size_t itemCount = Header(head).bytes.size();
    const size_t summaryCount = Items(head).bytes.size();
    RecordBuilder notes;
    notes.I32(0).Text("1").Text("Avstämt mot reskontran");
    const size_t notesCount = summaryCount - notes.bytes.size();
    struct Case {
        const char* name;
        size_t at;
        int32_t value;
    };
    const Case cases[] = {
        {"negative item count", itemCount, -2},
        {"items beyond the file", itemCount, 100000},
        {"the largest item count", itemCount, 0x7FFFFFFF},
        {"negative summary count", summaryCount, -5},
        {"summary rows beyond the file", summaryCount, 5000},
        {"notes beyond the file", notesCount, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes input = valid;
        for (int i = 0; i < 4; ++i) input[c.at + static_cast<size_t>(i)] = static_cast<unsigned char>(c.value >> (8 * i));
        messages.boxes.clear();
        CBilIntMellHavTmpl target(true);
        Fill(target);
        const Bytes before = Write(target);
        const ReadResult r = Read(target, input, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_EQ(Write(target), before);
    }
}

// The worksheet store with the worksheet and the voucher it posted: every
// cut of its record and a bounded number of changed copies either read, or
// fail with the file marked damaged, one message and the store as it was.
TEST_F(IntMellHavRecordTest, DamagedStoresLeaveTheStoreAsItWas) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    Fill(worksheet);
    worksheet.m_nID = 1;
    CString note;
    ASSERT_TRUE(worksheet.Post(note));
    wstest::ExpectDamagedStoresLeaveTheStoreAsItWas(folder, messages, group.m_DocHant,
                                                    {kSamtrakFileVersion, 98, 97, 56, 55, 52, 51, 24, 23}, 20240308u, kImhMutations);
}

}  // namespace
