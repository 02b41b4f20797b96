// The record of the worksheet "Försäljning dotterföretag/Dotterföretags
// samtrakmässiga värde" in the group data file: golden bytes at the current
// version, synthetic records of older files at each gate, empty amounts
// and unset dates, the subsidiary's text that is not stored, counts that
// cannot be, and cut or changed stores that fail once with "Felaktig
// datafil." and leave the group as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/documents/DocHant.h"
#include "worksheets/WorksheetRecordDamage.h"
#include "worksheets/salesub/SalesubTestSupport.h"

namespace {

using namespace modeltest;
using wstest::Amount;
using wstest::Stored;

constexpr int kSamkmMutations = 200;

// The 25 line texts of the balance sheet.
const char* const kSamkmLineTexts[] = {"Andelar i samtrakföretag",
                                       "Immateriella anläggn tillgångar",
                                       "Materiella anläggn tillgångar",
                                       "Uppskjuten skattefordran",
                                       "Övriga finansiella anläggn tillg",
                                       "Omsättningstillgångar",
                                       "S:a TILLGÅNGAR",
                                       "Aktiekapital",
                                       "Bundna reserver",
                                       "Omräkningsdifferens, bundet",
                                       "S:a bundet eget kapital",
                                       "Fria reserver",
                                       "Omräkningsdifferens, fritt",
                                       "Årets resultat",
                                       "S:a fritt eget kapital",
                                       "S:a eget kapital",
                                       "Obeskattade reserver",
                                       "Minoritetsintresse",
                                       "Avsättning för uppskjuten skatt (latent)",
                                       "Övriga avsättningar",
                                       "S:a avsättningar",
                                       "Långfristiga skulder",
                                       "Kortfristiga skulder",
                                       "S:a avsättningar & skulder",
                                       "S:a EGET KAPITAL & SKULDER"};

class SalesubRecordTest : public salesubtest::SalesubTest {
protected:
    // A worksheet with something in every kind of field: line 2 with three
    // amounts and its sums, a footnote on line 1, notes in both tables, an
    // income line with a footnote, the result table, the own voucher with
    // one row, attest, date and internal notes. The balance date and the
    // dates of the header's loading twin stay as they are.
    static void Fill(CBilDbSamkmTempl& worksheet) {
        worksheet.m_nID = 7;
        worksheet.m_Status.m_nStatus = CStatus::kKlar;
        worksheet.m_bDocFlag = true;
        CDbSamkmBRData& br = worksheet.m_BRData;
        br.GetLine(1)->m_strFotnot = "1";
        br.GetLine(2)->m_Dotter = Amount("15000");
        br.GetLine(2)->m_Minoritet = Amount("-3750");
        br.GetLine(2)->m_Just = Amount("0");
        (void)br.RecalcRow(3);
        br.m_Minoritet.ParseStored("25");
        br.m_Notes.Clear();
        CNotRad& note = br.m_Notes.AddNote();
        note.m_strFotnot = "1";
        note.m_strKommentar = "Goodwill";
        CDbSamkmRRData& rr = worksheet.m_RRData;
        rr.m_Rader.erase(rr.m_Rader.begin(), rr.m_Rader.end() - 2);
        rr.m_Rader.insert(rr.m_Rader.begin(), std::make_unique<CDbSamkmRrRad>());
        CDbSamkmRrRad& noe = *rr.GetRad(0);
        noe.m_strRadID = "NOE";
        noe.m_strText2 = "andra";
        noe.m_Dotter = Amount("-150000");
        noe.m_strFotnot = "2";
        noe.m_bNyRad = false;
        rr.GetRad(1)->m_bForsta = false;  // written as it stands
        rr.m_Minoritet.ParseStored("33.333333");
        rr.m_Notes.Clear();
        rr.m_Notes.AddNote().m_strKommentar = "Intäkter";
        worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kPrisSamtrak] = Amount("900000");
        worksheet.m_ReaRes.m_Belopp[CSamkmReaResData::kBokning].SetInvalidQuiet();
        CDbSakmDataHeader& header = worksheet.m_Header;
        header.m_strTitel = "Försäljning av Avyttrad AB";
        header.m_strNummer = "A1";
        header.m_nDotterID = salesubtest::kAvyttradId;
        header.m_strDotter = salesubtest::kAvyttrad;
        header.m_BokslutDatum.SetText("2023-12-31");
        CVerifPost& verif = worksheet.m_Verif;
        verif.m_strText = "Försäljning av Avyttrad AB";
        verif.m_nElimTyp = 203;
        verif.m_nWorksheetID = 7;
        CVerifRad& rad = verif.AddRad();
        rad.m_strRadID = "RFDb";
        rad.m_Kredit = Amount("1000");
        rad.m_nBolagID = salesubtest::kAvyttradId;
        worksheet.m_strAttest = "CD";
        worksheet.m_Datum.SetText("2024-03-08");
        worksheet.m_strInterna = "Intern\r\nanteckning";
    }

    // The balance sheet's record as Fill leaves it.
    static RecordBuilder& BRPart(RecordBuilder& b) {
        b.I32(24);
        for (int i = 0; i < 25; ++i) {
            b.Text(kSamkmLineTexts[i]).Text(std::to_string(i + 1));
            // Line 2 and its sum, line 7; the rest empty (line 1 with its
            // footnote).
            if (i == 1 || i == 6) b.Text("15000").Text("-3750").Text("").Text("0").Text("11250");
            else b.Text("").Text("").Text("").Text("").Text("");
            b.Text(i == 0 ? "1" : "");
        }
        return b.Text("25.000000").I32(0).Text("1").Text("Goodwill");
    }
    static RecordBuilder& RRPart(RecordBuilder& b) {
        b.I32(2);
        b.Text("NOE").Text("andra").Text("-150000").Text("").Text("").Text("").Text("").Text("2").I32(1).I32(1).I32(0);
        b.Text("").Text("").Text("").Text("").Text("").Text("").Text("").Text("").I32(0).I32(1).I32(1);
        b.Text("ÅR").Text("").Text("").Text("").Text("").Text("").Text("").Text("").I32(1).I32(1).I32(0);
        return b.Text("33.333333").I32(0).Text("").Text("Intäkter");
    }
    static RecordBuilder& Header(RecordBuilder& b) {
        return b.Text("Försäljning av Avyttrad AB").Text("kr").Text("A1").Text("2024-03-07").Text("AB").I32(6).Text("")
            .Text("2023-12-31");
    }
    static RecordBuilder& Result(RecordBuilder& b) {
        for (const char* amount : {"", "", "", "900000", "", "", "", "", "", "#"}) b.Text(amount);
        return b;
    }
    // The own voucher's record as a file of the version holds it (without
    // rows before the current version).
    static RecordBuilder& Verif(RecordBuilder& b, int version, bool withRow) {
        b.I32(-1);
        if (version >= 52) b.I32(CStatus::kIngen);
        if (version >= 56) b.I32(0);
        if (version >= 30) b.Text("");
        else b.I32(0);
        b.I32(203).Text("Försäljning av Avyttrad AB").Text("");
        if (version >= 20) b.Text("");
        if (version >= 11) b.I32(7);
        if (withRow) {
            b.I32(0).Text("RFDb").Text("").Text("1000").I32(6).Text("").Text("");
        } else {
            b.I32(-1);
        }
        if (version >= 18) b.I32(0);
        return b;
    }

    Bytes Write(const CDocTempl& worksheet) {
        return WriteRecord(folder, [&worksheet](CPCacheFile& file) { worksheet.Save(file); });
    }
    ReadResult Read(CDocTempl& worksheet, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&worksheet](CPCacheFile& file) {
            CRecordReader in(file);
            return worksheet.Load(in);
        });
    }
};

TEST_F(SalesubRecordTest, GoldenBytesOfAFilledWorksheet) {
    CBilDbSamkmTempl worksheet;
    Fill(worksheet);
    RecordBuilder expected;
    expected.I32(7).I32(CStatus::kKlar).I32(1);
    BRPart(expected);
    RRPart(expected);
    Header(expected);
    Result(expected);
    Verif(expected, kSamtrakFileVersion, true);
    expected.Text("CD").Text("2024-03-08").Text("Intern\r\nanteckning");
    const Bytes bytes = Write(worksheet);
    ASSERT_EQ(bytes, expected.bytes) << FirstDifference(bytes, expected.bytes);

    // What the writer made reads back as it was; the subsidiary's text is
    // not kept, its id is.
    CBilDbSamkmTempl read(true);
    const ReadResult r = Read(read, bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Write(read), bytes);
    EXPECT_EQ(read.m_nID, 7);
    EXPECT_EQ(read.m_Header.m_nDotterID, 6);
    EXPECT_EQ(read.m_Header.m_strDotter, "");
    EXPECT_EQ(read.m_BRData.GetRadCount(), 25);
    EXPECT_TRUE(read.m_BRData.GetLine(2)->m_ForvElim.IsEmptyState());
    EXPECT_EQ(Stored(read.m_BRData.GetLine(2)->m_Just), "0");
    EXPECT_EQ(read.m_RRData.GetRad(0)->m_strText2, "andra");
    EXPECT_FALSE(read.m_RRData.GetRad(1)->m_bForsta);
    EXPECT_TRUE(read.m_RRData.GetRad(1)->m_bNyRad);
    EXPECT_TRUE(read.m_ReaRes.m_Belopp[CSamkmReaResData::kBokning].IsInvalid());
    EXPECT_EQ(read.m_Verif.GetRowCount(), 1);
    EXPECT_TRUE(read.m_Verif.m_bSingleCompany);
    EXPECT_EQ(read.m_strInterna, "Intern\r\nanteckning");
    EXPECT_EQ(read.m_RRData.m_Notes.GetNote(0)->m_strKommentar, "Intäkter");
}

TEST_F(SalesubRecordTest, UnsetDatesAndEmptyAmountsComeBackAsTheyWere) {
    CBilDbSamkmTempl worksheet(true);
    worksheet.m_BRData.SetDefaultRows();
    worksheet.m_RRData.SetDefaultRows();
    const Bytes bytes = Write(worksheet);
    CBilDbSamkmTempl read(true);
    ASSERT_TRUE(Read(read, bytes, kSamtrakFileVersion).result);
    EXPECT_EQ(DateFileText(read.m_Datum), "");
    EXPECT_EQ(DateFileText(read.m_Header.m_Datum), "");
    EXPECT_EQ(DateFileText(read.m_Header.m_BokslutDatum), "");
    EXPECT_EQ(read.m_Header.GetCellText(3, 2), "");
    EXPECT_TRUE(read.m_BRData.m_Minoritet.IsEmptyState());
    for (int n = 1; n <= 25; ++n) EXPECT_EQ(Line(read.m_BRData, n), std::vector<std::string>(5, "")) << n;
    EXPECT_EQ(RRLines(read.m_RRData), RRLines(worksheet.m_RRData));
    for (const CNum0E& amount : read.m_ReaRes.m_Belopp) EXPECT_TRUE(amount.IsEmptyState());
    EXPECT_EQ(Write(read), bytes);
}

// Records of older files, built byte by byte: the own voucher from version
// 17 (before it the attest follows the result), the internal notes from
// 24, the status from 52, the document flag from 56, each gate at its own
// number.
TEST_F(SalesubRecordTest, TheVersionGatesOfOlderFiles) {
    for (int version : {16, 17, 23, 24, 51, 52, 55, 56}) {
        SCOPED_TRACE(version);
        RecordBuilder b;
        b.I32(7);
        if (version >= 52) b.I32(CStatus::kKlar);
        if (version >= 56) b.I32(1);
        BRPart(b);
        RRPart(b);
        Header(b);
        Result(b);
        if (version >= 17) Verif(b, version, false);
        b.Text("CD").Text("2024-03-08");
        if (version >= 24) b.Text("Intern");
        CBilDbSamkmTempl read(true);
        read.m_Status.m_nStatus = CStatus::kAndrad;
        read.m_bDocFlag = true;
        read.m_strInterna = "kvar";
        const ReadResult r = Read(read, b.bytes, version);
        ASSERT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
        EXPECT_EQ(read.m_Status.m_nStatus, version >= 52 ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(read.m_bDocFlag, version >= 56);
        EXPECT_EQ(read.m_strInterna, version >= 24 ? "Intern" : "");
        EXPECT_EQ(read.m_Verif.m_strText, version >= 17 ? "Försäljning av Avyttrad AB" : "");
        EXPECT_EQ(read.m_Verif.m_nElimTyp, version >= 17 ? 203 : -1);
        EXPECT_EQ(read.m_strAttest, "CD");
        EXPECT_EQ(DateFileText(read.m_Datum), "2024-03-08");
        EXPECT_EQ(read.m_Header.m_nDotterID, 6);
        EXPECT_EQ(Stored(read.m_ReaRes.m_Belopp[CSamkmReaResData::kPrisSamtrak]), "900000");
    }
}

// The line counts are checked as every count of the data file: a count
// below -1 or one the rest of the file cannot hold fails once.
TEST_F(SalesubRecordTest, CountsThatCannotBeFailOnce) {
    CBilDbSamkmTempl worksheet;
    Fill(worksheet);
    const Bytes valid = Write(worksheet);
    const size_t brCount = 12;
    RecordBuilder br;
    const size_t rrCount = brCount + BRPart(br).bytes.size();
    struct CountCase {
        const char* name;
        size_t at;
        int32_t value;
    };
    const CountCase cases[] = {
        {"negative balance count", brCount, -2},
        {"balance lines beyond the file", brCount, 100000},
        {"the largest count", brCount, 0x7FFFFFFF},
        {"negative income count", rrCount, -5},
        {"income lines beyond the file", rrCount, 5000},
        {"the largest income count", rrCount, 0x7FFFFFFF},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes input = valid;
        for (int i = 0; i < 4; ++i) input[c.at + static_cast<size_t>(i)] = static_cast<unsigned char>(c.value >> (8 * i));
        messages.boxes.clear();
        CBilDbSamkmTempl target;
        Fill(target);
        const ReadResult r = Read(target, input, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_EQ(Write(target), valid);
    }
    // No lines at all (-1) is a count like any other; any lower count is
    // damage even where the rest would read as a table without lines.
    CBilDbSamkmTempl empty(true);
    empty.m_BRData.m_Notes.Clear();
    empty.m_RRData.m_Notes.Clear();
    const Bytes none = Write(empty);
    CBilDbSamkmTempl read(true);
    ASSERT_TRUE(Read(read, none, kSamtrakFileVersion).result);
    EXPECT_EQ(read.m_BRData.GetRadCount(), 0);
    // The income statement's count follows the balance sheet's count, its
    // empty percentage and its notes count.
    for (size_t at : {brCount, brCount + 4 + 3 + 4}) {
        for (int32_t value : {-2, -5, INT32_MIN}) {
            SCOPED_TRACE(std::to_string(at) + ": " + std::to_string(value));
            Bytes input = none;
            for (int i = 0; i < 4; ++i) input[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
            messages.boxes.clear();
            CBilDbSamkmTempl target(true);
            const ReadResult r = Read(target, input, kSamtrakFileVersion);
            EXPECT_FALSE(r.result);
            EXPECT_FALSE(r.fileOK);
            EXPECT_EQ(messages.boxes.size(), 1u);
        }
    }
}

TEST_F(SalesubRecordTest, DamagedStoresLeaveTheGroupAsItWas) {
    CBilDbSamkmTempl& worksheet = NewSamkmFor(salesubtest::kAvyttrad);
    const int id = worksheet.m_nID;
    Fill(worksheet);
    worksheet.m_nID = id;
    // A short balance sheet keeps the cuts few; every part of the record
    // is still there.
    worksheet.m_BRData.m_Rader.resize(3);
    CString note;
    worksheet.Post(note);
    wstest::ExpectDamagedStoresLeaveTheStoreAsItWas(folder, messages, group.m_DocHant, {16, 17, 23, 24, 52, 56, 115},
                                                    5904, kSamkmMutations);
}

}  // namespace
