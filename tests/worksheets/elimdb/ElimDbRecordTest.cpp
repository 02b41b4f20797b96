// The records of the worksheets of types 100 and 103 and of a company's
// free-equity amounts in the group data file: golden bytes at the current
// version, synthetic records of older files at each gate, the acquired
// share read back with all six decimals, counts that cannot be, and cut or
// changed stores that fail once with "Felaktig datafil." and leave the
// group as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "model/company/BolagHanterare.h"
#include "model/documents/VerifPost.h"
#include "worksheets/elimdb/ElimDbTestSupport.h"

namespace {

using namespace modeltest;
using wstest::Amount;
using wstest::Stored;

constexpr int kElimDbMutations = 300;

// The balance row record as the writer lays it out.
RecordBuilder& BRRow(RecordBuilder& b, const char* code, const std::vector<std::string>& amounts, const char* fotnot,
                     int typ, int first, int last, int transfer, bool withTransfer = true) {
    b.Text(code).Text("");
    for (const std::string& amount : amounts) b.Text(amount);
    b.Text(fotnot).I32(typ).I32(first).I32(last);
    if (withTransfer) b.I32(transfer);
    return b;
}

class ElimDbRecordTest : public elimdbtest::ElimDbTest {
protected:
    // A worksheet with something in every field: the shares row, an entry
    // row, an equity row with the subsidiary's balance, the row of the
    // year's result that took the opening result, an entry row; one
    // income-statement row; notes, attest and internal notes.
    static void Fill(CBilDBTempl& worksheet) {
        worksheet.m_nID = 7;
        worksheet.m_Status.m_nStatus = CStatus::kKlar;
        worksheet.m_bDocFlag = true;
        CElimDbBRData& br = worksheet.m_BRData;
        br.m_Rader.clear();
        auto add = [&br](const char* code, int typ) -> CElimDbBRRad& {
            CElimDbBRRad& rad = br.AddRad();
            rad.m_strRadID = code;
            rad.m_nTyp = typ;
            return rad;
        };
        add("ATF1", CElimDbBRRad::kAktier).m_IBKredit = Amount("5000");
        add("", CElimDbBRRad::kNyRadForsta);
        CElimDbBRRad& ekb4 = add("EKB4", CElimDbBRRad::kEgetKapital);
        ekb4.m_UBForetag = Amount("3000");
        ekb4.m_IBDebet = Amount("5000");
        ekb4.m_strFotnot = "1";
        add("EKFR1", CElimDbBRRad::kEgetKapital).m_bResultatOverforing = true;
        add("", CElimDbBRRad::kNyRadEK);
        br.EnsureEntryRows();
        (void)worksheet.RecalcBR(2, CElimDbBRData::kIBKredit);
        br.m_Notes.Clear();
        CNotRad& note = br.m_Notes.AddNote();
        note.m_strFotnot = "1";
        note.m_strKommentar = "Förvärv";
        CElimDbRrRad& rofi = worksheet.m_RRData.AddRad();
        rofi.m_strRadID = "ROFI";
        rofi.m_Debet = Amount("100");
        rofi.m_strFotnot = "2";
        worksheet.m_RRData.SetGroupFlags();
        CElimDbDataHeader& header = worksheet.m_Header;
        header.m_strTitel = "Förvärv av Minor AB";
        header.m_strNummer = "A1";
        header.m_Andel.ParseStored("33.333333");
        header.m_nDotterID = 3;
        header.m_strDotter = "Minor AB";
        worksheet.m_Datum.SetText("2024-03-08");
        worksheet.m_strAttest = "CD";
        worksheet.m_strInterna = "Intern\r\nanteckning";
    }

    // Everything after the document fields up to the header: the balance
    // part, then the income statement.
    static RecordBuilder& Parts(RecordBuilder& b, bool withTransfer = true) { return RRPart(BRPart(b, withTransfer)); }
    static RecordBuilder& BRPart(RecordBuilder& b, bool withTransfer = true) {
        b.I32(4);
        BRRow(b, "ATF1", {"", "", "5000", "", "", "", "5000"}, "", 0, 1, 1, 0, withTransfer);
        BRRow(b, "", {"", "", "", "", "", "", ""}, "", 3, 1, 1, 0, withTransfer);
        BRRow(b, "EKB4", {"3000", "5000", "", "", "", "5000", ""}, "1", 4, 1, 1, 0, withTransfer);
        BRRow(b, "EKFR1", {"", "", "", "", "", "", ""}, "", 4, 1, 1, 1, withTransfer);
        BRRow(b, "", {"", "", "", "", "", "", ""}, "", 5, 1, 1, 0, withTransfer);
        b.Text("").Text("TOTALT");
        for (const char* amount : {"3000", "5000", "5000", "", "", "5000", "5000"}) b.Text(amount);
        b.Text("").I32(6).I32(0).I32(0);
        if (withTransfer) b.I32(0);
        b.I32(0).Text("1").Text("Förvärv");
        return b.I32(3).I32(2);
    }
    static RecordBuilder& RRPart(RecordBuilder& b) {
        b.I32(0).Text("ROFI").Text("").Text("100").Text("").Text("2").I32(1).I32(1);
        b.Text("ÅR").Text("").Text("").Text("").Text("").I32(1).I32(1);
        return b.I32(2).Text("").Text("").Text("").Text("").Text("").Text("");
    }
    static RecordBuilder& Header(RecordBuilder& b) {
        return b.Text("Förvärv av Minor AB").Text("kr").Text("A1").Text("2024-03-07").Text("AB").Text("33.333333").I32(3)
            .Text("");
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

TEST_F(ElimDbRecordTest, GoldenBytesOfAFilledWorksheet) {
    CBilDBTempl worksheet;
    Fill(worksheet);
    RecordBuilder expected;
    expected.I32(7).I32(CStatus::kKlar).I32(1);
    Parts(expected);
    Header(expected);
    expected.Text("2024-03-08").Text("CD").Text("Intern\r\nanteckning");
    const Bytes bytes = Write(worksheet);
    ASSERT_EQ(bytes, expected.bytes) << FirstDifference(bytes, expected.bytes);

    // What the writer made reads back as it was.
    CBilDBTempl read(true);
    const ReadResult r = Read(read, bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Write(read), bytes);
    EXPECT_EQ(read.m_nID, 7);
    EXPECT_EQ(read.m_Header.m_nDotterID, 3);
    EXPECT_EQ(read.m_BRData.GetBoundaryRow(), 3);
    EXPECT_TRUE(read.m_BRData.GetRad(3)->m_bResultatOverforing);
    EXPECT_EQ(read.m_BRData.m_Notes.GetNote(0)->m_strKommentar, "Förvärv");
    EXPECT_EQ(read.m_strInterna, "Intern\r\nanteckning");
}

// A share saved with six decimals comes back with all six, so that the
// next fetch computes with the share the user typed: 33,333333 % of
// 30 000 is 10 000 (with two decimals it would be 9 999).
TEST_F(ElimDbRecordTest, TheAcquiredShareComesBackWithSixDecimals) {
    CBilDBTempl worksheet;
    Fill(worksheet);
    CBilDBTempl& read = NewDBWithRows();
    ASSERT_TRUE(Read(read, Write(worksheet), kSamtrakFileVersion).result);
    EXPECT_EQ(Stored(read.m_Header.m_Andel), "33.333333");
    EXPECT_EQ(read.m_Header.GetCellText(2, 2), "33,333333");
    CBolag& minor = *group.m_BolagHanterare.FindBolag(3);
    minor.m_Kolumner.m_SaldoTillTabla.GetAt(group.m_KolumnHanterare.FindRadId("EKB4")).SetFileText("30000");
    read.m_BRData.FetchEgetKapital(minor, read.m_Header.m_Andel);
    EXPECT_EQ(Stored(read.m_BRData.GetRad(Find(read.m_BRData, "EKB4"))->m_UBForetag), "10000");
}

// Records of older files, built byte by byte: the internal notes from
// version 24, the result-transfer marks from 31, the status from 52, the
// document flag from 56, each gate at its own number.
TEST_F(ElimDbRecordTest, TheVersionGatesOfOlderFiles) {
    struct GateCase {
        int version;
        bool interna;
        bool transfer;
        bool status;
        bool flag;
    };
    const GateCase cases[] = {{23, false, false, false, false}, {24, true, false, false, false},
                              {30, true, false, false, false},  {31, true, true, false, false},
                              {51, true, true, false, false},   {52, true, true, true, false},
                              {55, true, true, true, false},    {56, true, true, true, true}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(7);
        if (c.status) b.I32(CStatus::kKlar);
        if (c.flag) b.I32(1);
        Parts(b, c.transfer);
        Header(b);
        b.Text("2024-03-08").Text("CD");
        if (c.interna) b.Text("Intern");
        CBilDBTempl read(true);
        read.m_Status.m_nStatus = CStatus::kAndrad;
        read.m_bDocFlag = true;
        read.m_strInterna = "kvar";
        const ReadResult r = Read(read, b.bytes, c.version);
        ASSERT_TRUE(r.result);
        EXPECT_TRUE(r.fileOK);
        EXPECT_EQ(read.m_Status.m_nStatus, c.status ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(read.m_bDocFlag, c.flag);
        EXPECT_EQ(read.m_strInterna, c.interna ? "Intern" : "");
        ASSERT_EQ(read.m_BRData.GetRadCount(), 5);
        EXPECT_EQ(read.m_BRData.GetRad(3)->m_bResultatOverforing, c.transfer);
        EXPECT_EQ(read.m_strAttest, "CD");
        EXPECT_EQ(read.m_Header.m_nDotterID, 3);
        EXPECT_EQ(Stored(read.m_Header.m_Andel), "33.333333");
    }
}

TEST_F(ElimDbRecordTest, CountsThatCannotBeFailOnce) {
    CBilDBTempl worksheet;
    Fill(worksheet);
    const Bytes valid = Write(worksheet);
    // The balance part's count stands right after the document fields,
    // the income statement's after the balance part's grid rows.
    const size_t brCount = 12;
    RecordBuilder br;
    const size_t rr = brCount + BRPart(br).bytes.size();
    struct CountCase {
        const char* name;
        size_t at;
        int32_t value;
    };
    const CountCase cases[] = {
        {"negative balance count", brCount, -2},
        {"balance rows beyond the file", brCount, 100000},
        {"the largest count", brCount, 0x7FFFFFFF},
        {"negative income count", rr, -5},
        {"income rows beyond the file", rr, 5000},
        {"the largest income count", rr, 0x7FFFFFFF},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes input = valid;
        for (int i = 0; i < 4; ++i) input[c.at + static_cast<size_t>(i)] = static_cast<unsigned char>(c.value >> (8 * i));
        messages.boxes.clear();
        CBilDBTempl target;
        Fill(target);
        const ReadResult r = Read(target, input, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_EQ(Write(target), valid);
    }
}

// The free-equity worksheet: its totals column and header.
TEST_F(ElimDbRecordTest, GoldenBytesOfTheFreeEquityWorksheet) {
    CBilBerFrEKTempl worksheet;
    worksheet.m_nID = 9;
    worksheet.m_Status.m_nStatus = CStatus::kKlar;
    worksheet.m_bDocFlag = true;
    for (int row : {0, 1, 2, 19}) *worksheet.m_Data.GetSumma(row) = Amount(std::to_string(1000 + row).c_str());
    (void)worksheet.m_Data.Recalc(-1);
    worksheet.m_Header.m_strEnhet = "tkr";
    worksheet.m_strAttest = "CD";
    worksheet.m_Datum.SetText("2024-03-08");
    worksheet.m_strInterna = "Intern";
    RecordBuilder expected;
    expected.I32(9).I32(CStatus::kKlar).I32(1);
    // Rows 0, 1, 2, 3, 18, 19 and 20 of the totals column.
    for (const char* amount : {"1000", "1001", "1002", "3003", "", "1019", "4022"}) expected.Text(amount);
    expected.Text("tkr").Text("2024-03-07").Text("AB").Text("").Text("CD").Text("2024-03-08").Text("Intern");
    const Bytes bytes = Write(worksheet);
    ASSERT_EQ(bytes, expected.bytes) << FirstDifference(bytes, expected.bytes);
    CBilBerFrEKTempl read(true);
    const ReadResult r = Read(read, bytes, kSamtrakFileVersion);
    ASSERT_TRUE(r.result);
    EXPECT_EQ(Write(read), bytes);
    // The title and the group's name are not stored.
    EXPECT_EQ(read.m_Header.m_strTitel, "Beräkning av fritt eget kapital i samtraken");
    EXPECT_EQ(read.m_Header.m_strSamtrak, "Koncernen AB");

    // Older files: the internal notes from version 24, the empty text from
    // 25, the status from 52, the flag from 56.
    struct GateCase {
        int version;
        bool interna;
        bool empty;
        bool status;
        bool flag;
    };
    const GateCase cases[] = {{23, false, false, false, false}, {24, true, false, false, false},
                              {25, true, true, false, false},   {51, true, true, false, false},
                              {52, true, true, true, false},    {55, true, true, true, false},
                              {56, true, true, true, true}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(9);
        if (c.status) b.I32(CStatus::kKlar);
        if (c.flag) b.I32(1);
        for (const char* amount : {"1000", "1001", "1002", "3003", "", "1019", "4022"}) b.Text(amount);
        b.Text("tkr").Text("2024-03-07").Text("AB");
        if (c.empty) b.Text("");
        b.Text("CD").Text("2024-03-08");
        if (c.interna) b.Text("Intern");
        CBilBerFrEKTempl old(true);
        old.m_strInterna = "kvar";
        const ReadResult g = Read(old, b.bytes, c.version);
        ASSERT_TRUE(g.result);
        EXPECT_TRUE(g.fileOK);
        EXPECT_EQ(old.m_Status.m_nStatus, c.status ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(old.m_bDocFlag, c.flag);
        EXPECT_EQ(old.m_strInterna, c.interna ? "Intern" : "");
        EXPECT_EQ(old.m_strAttest, "CD");
        EXPECT_EQ(DateFileText(old.m_Datum), "2024-03-08");
        EXPECT_EQ(Stored(*old.m_Data.GetSumma(20)), "4022");
    }
}

// A company's free-equity amounts inside its record: thirteen amount texts
// after the column lists, the same bytes the model's own record of this
// kind writes and reads.
TEST_F(ElimDbRecordTest, TheCompanysFreeEquityAmountsInsideItsRecord) {
    CBolag& minor = *group.m_BolagHanterare.FindBolag(3);
    auto companyBytes = [this](const CBolag& company) {
        return WriteRecord(folder, [&company](CPCacheFile& file) { (void)company.Save(file); });
    };
    ASSERT_NE(GetBolagFrEKData(minor), nullptr);
    const Bytes empty = companyBytes(minor);
    CBolagFrEKData& data = *GetBolagFrEKData(minor);
    for (int i = 0; i < CBolagFrEKData::kBeloppCount; ++i)
        if (CBolagFrEKData::IsTyped(i)) data.m_Belopp[static_cast<size_t>(i)] = Amount(std::to_string(100 * (i + 1)).c_str());
    data.m_Belopp[1].SetEmpty();
    data.m_Belopp[5] = Amount("-600");
    data.Calc();
    const Bytes full = companyBytes(minor);
    // The thirteen texts, where the empty record had thirteen empty ones.
    RecordBuilder golden;
    for (const char* amount : {"100", "", "300", "400", "500", "-600", "700", "800", "900", "2300", "1100", "3400",
                               "400"})
        golden.Text(amount);
    // The record starts where the two company records first part.
    size_t start = 0;
    while (start < empty.size() && start < full.size() && empty[start] == full[start]) ++start;
    ASSERT_LE(start + 39, empty.size());
    EXPECT_TRUE(std::all_of(empty.begin() + static_cast<long>(start), empty.begin() + static_cast<long>(start + 39),
                            [](unsigned char byte) { return byte == 0; }));
    Bytes expected(empty.begin(), empty.begin() + static_cast<long>(start));
    expected.insert(expected.end(), golden.bytes.begin(), golden.bytes.end());
    expected.insert(expected.end(), empty.begin() + static_cast<long>(start + 39), empty.end());
    ASSERT_EQ(full, expected) << FirstDifference(full, expected);

    // Read back through the company record.
    const ReadResult r = ReadRecord(folder, full, kSamtrakFileVersion, [](CPCacheFile& file) {
        std::unique_ptr<CBolag> company = CBolag::Read(file);
        const CBolagFrEKData* read = company ? GetBolagFrEKData(*company) : nullptr;
        return read && Stored(read->m_Belopp[12]) == "400" && Stored(read->m_Belopp[5]) == "-600" &&
               read->m_Belopp[1].IsEmptyState();
    });
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);

    // The model's own record of this kind reads and writes the same bytes.
    const CBolagDelPostFactory mine = SetBolagDelPostFactory(CBolagDelPost::kFrEKData, {});
    Bytes rewritten;
    const ReadResult d = ReadRecord(folder, full, kSamtrakFileVersion, [&](CPCacheFile& file) {
        std::unique_ptr<CBolag> company = CBolag::Read(file);
        if (company) rewritten = companyBytes(*company);
        return company != nullptr && GetBolagFrEKData(*company) == nullptr;
    });
    (void)SetBolagDelPostFactory(CBolagDelPost::kFrEKData, mine);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(rewritten, full);
}

// The worksheet store with both worksheets and the voucher of type 100,
// and the company list with the free-equity amounts: every cut and a
// bounded number of changed copies either read, or fail with the file
// marked damaged, one message and the record as it was.
TEST_F(ElimDbRecordTest, DamagedStoresAndCompanyListsLeaveTheGroupAsItWas) {
    CBilDBTempl& db = NewDBWithRows("Minor AB");
    db.m_BRData.FetchEgetKapital(*group.m_BolagHanterare.FindBolag(3), db.m_Header.m_Andel);
    db.m_BRData.GetRad(0)->m_IBKredit = Amount("40000");
    (void)db.RecalcBR(2, 3);
    CString note;
    db.WriteVerif(note);
    CBilBerFrEKTempl& frek = NewFrEK();
    *frek.m_Data.GetSumma(0) = Amount("1234");
    GetBolagFrEKData(*group.m_BolagHanterare.FindBolag(3))->m_Belopp[0] = Amount("555");
    frek.m_Data.RecalcAll();

    // The company list is long: its cuts and changes fall in and around
    // Minor AB's free-equity amounts.
    RecordBuilder frekBytes;
    for (const CNum0E& amount : GetBolagFrEKData(*group.m_BolagHanterare.FindBolag(3))->m_Belopp)
        frekBytes.Text(Stored(amount));
    struct Target {
        const char* name;
        std::function<void(CPCacheFile&)> save;
        std::function<bool(CRecordReader&)> load;
    };
    const Target targets[] = {
        {"store", [this](CPCacheFile& file) { group.m_DocHant.Save(file); },
         [this](CRecordReader& in) { return group.m_DocHant.Load(in); }},
        {"companies", [this](CPCacheFile& file) { (void)group.m_BolagHanterare.Save(file); },
         [this](CRecordReader& in) { return group.m_BolagHanterare.Load(in); }},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const Bytes valid = WriteRecord(folder, target.save);
        size_t from = 0;
        size_t to = valid.size();
        if (target.name[0] == 'c') {
            const auto found = std::search(valid.begin(), valid.end(), frekBytes.bytes.begin(), frekBytes.bytes.end());
            ASSERT_NE(found, valid.end());
            from = static_cast<size_t>(found - valid.begin()) - 8;
            to = from + frekBytes.bytes.size() + 16;
        }
        auto check = [&](const Bytes& input, int version, const std::string& what) {
            messages.boxes.clear();
            const ReadResult r = ReadRecord(folder, input, version, [&](CPCacheFile& file) {
                CRecordReader in(file);
                return target.load(in);
            });
            if (!r.result) {
                EXPECT_FALSE(r.fileOK) << what;
                EXPECT_EQ(messages.boxes.size(), 1u) << what;
                if (!messages.boxes.empty()) {
                    EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.") << what;
                }
                EXPECT_EQ(WriteRecord(folder, target.save), valid) << what;
            } else {
                EXPECT_TRUE(r.fileOK) << what;
                EXPECT_TRUE(messages.boxes.empty()) << what;
            }
            return r.result;
        };
        for (size_t length = from; length < to; ++length) {
            const Bytes cut(valid.begin(), valid.begin() + static_cast<long>(length));
            EXPECT_FALSE(check(cut, kSamtrakFileVersion, "cut at " + std::to_string(length)));
        }
        ASSERT_TRUE(check(valid, kSamtrakFileVersion, "whole"));
        std::mt19937 random(20240307u);
        const int versions[] = {kSamtrakFileVersion, 56, 55, 52, 51, 31, 30, 25, 24, 23};
        for (int i = 0; i < kElimDbMutations; ++i) {
            Bytes input = valid;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int c = 0; c < changes && !input.empty(); ++c) {
                const size_t at = std::min(from + random() % (to - from), input.size() - 1);
                switch (random() % 4) {
                    case 0: input[at] = static_cast<unsigned char>(random()); break;
                    case 1: input[at] = 0xFF; break;
                    case 2: input.resize(at); break;
                    default: input.insert(input.begin() + static_cast<long>(at), static_cast<unsigned char>(random()));
                }
            }
            const int version = versions[random() % std::size(versions)];
            if (check(input, version, "mutation " + std::to_string(i))) {
                ASSERT_TRUE(check(valid, kSamtrakFileVersion, "restore"));
            }
        }
    }
}

}  // namespace
