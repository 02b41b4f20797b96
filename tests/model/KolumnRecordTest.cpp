// The column handlers' records in the group data file: golden bytes, round
// trips and the records of older file versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/columns/KolumnHanterare.h"

namespace {

using namespace modeltest;

// One row of a synthetic group table record.
struct FileRow {
    std::string code;
    std::string title;
    int kind = 0;
    int level = 1;
    // Written to the file only from version 61 on. Before that the record has no place for it, so
    // a value set here is dropped.
    std::string std;
    std::string kurs;
};

// Builds the bytes a group table record has in a given file version. Each column is present or
// left out by the version alone, so one set of rows serves every version a test asks for. The
// order of the calls in Build is the file's order and must match what CKolumnHanterare::Load
// reads.
class GroupRecord {
public:
    GroupRecord(int version, std::vector<FileRow> rows) : m_version(version), m_rows(std::move(rows)) {}

    Bytes Build() const {
        RecordBuilder b;
        // The table's leading row count. The row definitions and each column repeat a count of
        // their own, so a test can falsify this one alone by overwriting the first four bytes.
        b.I32(static_cast<int>(m_rows.size()));
        // Row definitions.
        b.I32(static_cast<int>(m_rows.size()));
        for (const FileRow& row : m_rows) {
            b.I32(row.kind).Text("").I32(row.level);
            // The second of these two is where m_bVisaNollSaldo is stored, as the golden bytes
            // below show.
            if (m_version >= 14) b.I32(0).I32(0);
            if (m_version >= 61) b.Text(row.std);
            if (m_version >= 62) b.I32(0);
            if (m_version >= 88) b.I32(0);
        }
        Flag(b);
        Column(b, [](const FileRow& r) { return r.code; });
        // The rate types sit between the row codes and the titles, not at the end. A reader that
        // misses the version step would take the titles for rate types.
        if (m_version >= 65) Column(b, [](const FileRow& r) { return r.kurs; });
        Column(b, [](const FileRow& r) { return r.title; });
        // Each amount column repeats a value of its own in every row, so a column read from the
        // wrong place shows up by its number.
        Amounts(b, "1");           // Samtrak
        if (m_version >= 23) Amounts(b, "2");  // S:a Df
        if (m_version >= 4) Amounts(b, "3");   // Råbalans
        Amounts(b, "4");           // Förv. elim.
        Amounts(b, "5");           // Int. mellanhav.
        Amounts(b, "6");           // Samtrakjust.
        if (m_version < 37) Amounts(b, "999");  // the obsolete column
        if (m_version >= 51) Amounts(b, "7");   // S:a elim.
        if (m_version >= 13) Amounts(b, "11");  // first previous-year column
        if (m_version >= 34) Amounts(b, "22");  // second previous-year column
        return b.bytes;
    }

private:
    // The screen flag that ends each column exists from version 23 on. It is written as 1, so a
    // column read from such a file comes out shown.
    void Flag(RecordBuilder& b) const {
        if (m_version >= 23) b.I32(1);
    }
    // Writes one column: its cell count, one text per row as chosen by the callable, then the
    // screen flag if the version has it.
    template <class F>
    void Column(RecordBuilder& b, F text) const {
        b.I32(static_cast<int>(m_rows.size()));
        for (const FileRow& row : m_rows) b.Text(text(row));
        Flag(b);
    }
    void Amounts(RecordBuilder& b, const std::string& value) const {
        Column(b, [&](const FileRow&) { return value; });
    }

    int m_version;
    std::vector<FileRow> m_rows;
};

// The positions matter. "T" at index 2 divides the rate types, the last row has its code in lower
// case to show that case does not count, and only "NO" has a standard id that differs from its
// code.
const std::vector<FileRow> kFileRows = {
    {"RR", "Resultaträkning", 1, 0, "", ""},
    {"NO", "Nettoomsättning", 0, 1, "NOSTD", ""},
    {"T", "Tillgångar", 1, 0, "", "Ing BK"},
    {"KA", "Kassa", 0, 1, "", ""},
    {"ekfår", "Årets resultat", 0, 1, "", "Utg BK"},
};

class KolumnRecordTest : public ModelTest {
protected:
    // Returns just the result of the read. Tests that also check whether the file was marked
    // damaged call ReadRecord themselves.
    bool Load(CKolumnHanterare& table, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&](CPCacheFile& f) { return table.Load(f); }).result;
    }
    // The rate type numbers in row order, each followed by a space, so expected strings end in a
    // space too.
    static std::string Kurser(const CKolumnHanterare& table) {
        std::string out;
        for (int i = 0; i < table.m_Kurs.GetCount(); ++i) out += std::to_string(table.m_Kurs.GetAt(i).m_nKursTyp) + " ";
        return out;
    }
};

TEST_F(KolumnRecordTest, GroupHandlerGoldenBytes) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    table.InsertRow(-1);
    table.m_RadId.GetAt(0).SetText("NO");
    table.m_Kurs.GetAt(0).SetText("GK");
    table.m_Tablarad.GetAt(0).SetText("Nettoomsättning");
    table.m_Samtrakjust.GetAt(0).SetFileText("-1.5");
    CInfoCell& info = table.m_Info.GetAt(0);
    info.m_strIntervall = "3000..3799";
    info.m_nNiva = 2;
    info.m_bVisaNollSaldo = true;
    info.m_strStdRadId = "NOS";

    const Bytes bytes = WriteRecord(folder, [&](CPCacheFile& f) { EXPECT_TRUE(table.Save(f)); });
    RecordBuilder expected;
    expected.I32(1);
    // The row definitions: count 1, kind 0, interval, level 2, an unset number, 1 for
    // m_bVisaNollSaldo, the standard id, two unset numbers, and last the column's screen flag, 0.
    expected.I32(1).I32(0).Text("3000..3799").I32(2).I32(0).I32(1).Text("NOS").I32(0).I32(0).I32(0);
    expected.I32(1).Text("NO").I32(0);
    expected.I32(1).Text("GK").I32(0);
    expected.I32(1).Text("Nettoomsättning").I32(1);
    // A new table hides S:a Df, S:a elim. and both previous-year columns; the other amount columns
    // are shown.
    const int screen[] = {1, 0, 1, 1, 1, 1, 0, 0, 0};  // Samtrak ... second previous-year column
    // Index 5 is Samtrakjust., which keeps two decimals, so "-1.5" is written as "-1.50".
    for (int i = 0; i < 9; ++i) expected.I32(1).Text(i == 5 ? "-1.50" : "").I32(screen[i]);
    EXPECT_EQ(bytes, expected.bytes);
}

TEST_F(KolumnRecordTest, GroupAndCompanyHandlersRoundTrip) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    ASSERT_TRUE(Load(table, GroupRecord(kSamtrakFileVersion, kFileRows).Build(), kSamtrakFileVersion));
    table.m_SaDf.m_bScreen = true;
    const Bytes first = WriteRecord(folder, [&](CPCacheFile& f) { table.Save(f); });
    CKolumnHanterare again(false);
    ASSERT_TRUE(Load(again, first, kSamtrakFileVersion));
    EXPECT_TRUE(again.m_SaDf.m_bScreen);
    // Saving the reloaded table must give the same bytes, which covers every column without naming
    // each one.
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { again.Save(f); }), first);

    CBolagKolumnHanterare company(false);
    for (int i = 0; i < 3; ++i) company.InsertRow(-1);
    company.m_SaldoBokslut.GetAt(0).SetFileText("100.25");
    company.m_OmrDiff.GetAt(2).SetFileText("-3");
    company.m_AvgMin.m_bScreen = true;
    const Bytes companyBytes = WriteRecord(folder, [&](CPCacheFile& f) { company.Save(f); });
    // Record order: Saldo bokslut, Saldo i, Saldo till tablå, Justering,
    // Avg. min., Förd OR, Saldo eft förd OR, Omr diff.
    RecordBuilder expected;
    // Unlike the group record, this one has no leading row count; it begins directly with the
    // first column's own count.
    expected.I32(3).Text("100.25").Text("").Text("").I32(0);
    expected.I32(3).Text("").Text("").Text("").I32(0);
    expected.I32(3).Text("").Text("").Text("").I32(1);
    expected.I32(3).Text("").Text("").Text("").I32(0);
    expected.I32(3).Text("").Text("").Text("").I32(1);
    expected.I32(3).Text("").Text("").Text("").I32(0);
    expected.I32(3).Text("").Text("").Text("").I32(0);
    expected.I32(3).Text("").Text("").Text("-3").I32(0);
    EXPECT_EQ(companyBytes, expected.bytes);
    CBolagKolumnHanterare read(false);
    ASSERT_TRUE(ReadRecord(folder, companyBytes, kSamtrakFileVersion, [&](CPCacheFile& f) { return read.Load(f); }).result);
    EXPECT_EQ(read.GetRowCount(), 3);
    EXPECT_TRUE(read.m_AvgMin.m_bScreen);
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { read.Save(f); }), companyBytes);
}

TEST_F(KolumnRecordTest, StandardRowIdsBeforeAndFromVersion61) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    ASSERT_TRUE(Load(table, GroupRecord(60, kFileRows).Build(), 60));
    // A version 60 file holds no standard ids, so each row's own code takes their place.
    EXPECT_EQ(table.m_Info.GetAt(1).m_strStdRadId, "NO");
    EXPECT_EQ(table.m_Info.GetAt(3).m_strStdRadId, "KA");
    ASSERT_TRUE(Load(table, GroupRecord(61, kFileRows).Build(), 61));
    EXPECT_EQ(table.m_Info.GetAt(1).m_strStdRadId, "NOSTD");
    // From version 61 an empty stored id stays empty and is not filled from the row code "KA".
    EXPECT_EQ(table.m_Info.GetAt(3).m_strStdRadId, "");
}

TEST_F(KolumnRecordTest, RateTypesBeforeAndFromVersion65) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    // No "Kurs" column: every row gets one; before "T" and "EKFÅR" average.
    ASSERT_TRUE(Load(table, GroupRecord(64, kFileRows).Build(), 64));
    // "T" is at index 2, so rows 0 and 1 get 2 (average) and rows 2 and 3 get 1. Row 4 would get 1
    // by its place, but its code makes it 2.
    EXPECT_EQ(Kurser(table), "2 2 1 1 2 ");
    // Stored rate types stay, unset ones are filled; "EKFÅR" is always average.
    ASSERT_TRUE(Load(table, GroupRecord(65, kFileRows).Build(), 65));
    // The "Ing BK" stored for "T" reads as 0 and is kept. "KA" has an empty text and gets 1 as
    // before, while the "Utg BK" stored for the last row gives way to 2.
    EXPECT_EQ(Kurser(table), "2 2 0 1 2 ");
}

TEST_F(KolumnRecordTest, Version36SkipsTheObsoleteColumn) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    ASSERT_TRUE(Load(table, GroupRecord(36, kFileRows).Build(), 36));
    ASSERT_EQ(table.GetRowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.m_Samtrakjust.GetAt(i).GetFileText(), "6.00");
        EXPECT_TRUE(table.m_SaElim.GetAt(i).IsEmptyState());
        // The obsolete column lies just before this one in a version 36 file, as S:a elim. is not
        // stored until 51. If it were not skipped, 999 would land here.
        EXPECT_EQ(table.m_FgSamtrak.GetAt(i).GetFileText(), "11");
        EXPECT_EQ(table.m_FgModer.GetAt(i).GetFileText(), "22");
    }
}

TEST_F(KolumnRecordTest, ColumnsOfOldVersionsGetEmptyCells) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    // Set before loading, because a version 3 file has no S:a Df column and the load must leave
    // this flag alone.
    table.m_SaDf.m_bScreen = false;
    ASSERT_TRUE(Load(table, GroupRecord(3, kFileRows).Build(), 3));
    EXPECT_EQ(table.GetCommonCellCount(), 5);
    // These columns come into the file at versions 23, 4, 51, 13 and 34, so a version 3 file has
    // none of them. They must still get a cell per row to stay level with the rest.
    for (const CKolumnNum0* column : {&table.m_SaDf, &table.m_Rabalans, &table.m_SaElim, &table.m_FgSamtrak, &table.m_FgModer})
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(column->GetAt(i).IsEmptyState());
    EXPECT_EQ(table.m_Samtrak.GetAt(0).GetFileText(), "1");
    // Read columns of files before the screen flag are shown; others keep theirs.
    EXPECT_TRUE(table.m_RadId.m_bScreen);
    EXPECT_FALSE(table.m_SaDf.m_bScreen);
}

TEST_F(KolumnRecordTest, EkfarGetsItsKindBeforeVersion31) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    ASSERT_TRUE(Load(table, GroupRecord(30, kFileRows).Build(), 30));
    // The file stores kind 0 for this row; up to version 30 the load replaces it because of the
    // row code. From 31 the stored kind stands.
    EXPECT_EQ(table.m_Info.GetAt(4).m_nTyp, kRadTypEkfar);
    ASSERT_TRUE(Load(table, GroupRecord(31, kFileRows).Build(), 31));
    EXPECT_EQ(table.m_Info.GetAt(4).m_nTyp, kRadTypRad);
}

TEST_F(KolumnRecordTest, Ati7LevelIsMendedUpToVersion114) {
    struct Case {
        int version;
        const char* std;
        int level;
        int expected;
    };
    // Only level 3 together with the id "ATI7", in any case, becomes level 1, and only up to
    // version 114. The lowest version here is 61, the first that stores the id.
    const Case cases[] = {
        {114, "ATI7", 3, 1}, {114, "aTi7", 3, 1}, {114, "ATI7", 2, 2}, {114, "ATI8", 3, 3},
        {115, "ATI7", 3, 3}, {61, "ati7", 3, 1},
    };
    for (const Case& c : cases) {
        std::vector<FileRow> rows = {{"X", "X", 0, c.level, c.std, ""}};
        CKolumnHanterare table(false);
        ASSERT_TRUE(Load(table, GroupRecord(c.version, rows).Build(), c.version));
        EXPECT_EQ(table.m_Info.GetAt(0).m_nNiva, c.expected) << c.version << " " << c.std;
    }
}

TEST_F(KolumnRecordTest, PreviousYearHandlerTakesTFromTheCurrentYear) {
    // The current year must be loaded first, since the previous year's load looks up the position
    // of "T" there.
    ASSERT_TRUE(Load(group.m_KolumnHanterare, GroupRecord(kSamtrakFileVersion, kFileRows).Build(), kSamtrakFileVersion));
    std::vector<FileRow> rows = {{"T", "", 0, 1, "", ""}, {"A", "", 0, 1, "", ""}, {"B", "", 0, 1, "", ""}};
    ASSERT_TRUE(Load(group.m_KolumnHanterareFg, GroupRecord(64, rows).Build(), 64));
    // "T" is at index 2 in the current year, so rows 0 and 1 get 2 and row 2 gets 1. Going by this
    // table's own "T" at index 0 would give "1 1 1 ".
    EXPECT_EQ(Kurser(group.m_KolumnHanterareFg), "2 2 1 ");
}

TEST_F(KolumnRecordTest, CompanyColumnsOfOldVersions) {
    struct Case {
        int version;
        int columns;  // records the version holds
    };
    const Case cases[] = {{37, 5}, {38, 6}, {39, 6}, {40, 7}, {65, 7}, {66, 8}};
    for (const Case& c : cases) {
        RecordBuilder b;
        // Record i holds two cells, the number i + 1 and an empty text, so the first cell tells
        // which record a column was read from.
        for (int i = 0; i < c.columns; ++i) b.I32(2).Text(std::to_string(i + 1)).Text("").I32(1);
        CBolagKolumnHanterare handler(false);
        ASSERT_TRUE(ReadRecord(folder, b.bytes, c.version, [&](CPCacheFile& f) { return handler.Load(f); }).result)
            << c.version;
        EXPECT_EQ(handler.GetRowCount(), 2);
        // Columns the version lacks must also have two cells, though the file gives them none.
        for (int i = 0; i < handler.GetColumnCount(); ++i) EXPECT_EQ(handler.GetListColumn(i)->GetCount(), 2) << c.version;
        // The record order up to the first column the version lacks.
        EXPECT_EQ(handler.m_SaldoBokslut.GetAt(0).GetFileText(), "1.00");
        EXPECT_EQ(handler.m_SaldoSEK.GetAt(0).GetFileText(), "2");
        EXPECT_EQ(handler.m_SaldoTillTabla.GetAt(0).GetFileText(), "3");
        EXPECT_EQ(handler.m_Justering.GetAt(0).GetFileText(), "4.00");
        // The number of the next record in the file, stepped only for columns the version has.
        // Förd OR thus reads "5.00" in version 37 but "6.00" in 38, where Avg. min. comes before
        // it. EXPECT_EQ evaluates its arguments once, so next++ counts one step.
        int next = 5;
        if (c.version >= 38) EXPECT_EQ(handler.m_AvgMin.GetAt(0).GetFileText(), std::to_string(next++));
        else EXPECT_TRUE(handler.m_AvgMin.GetAt(0).IsEmptyState());
        EXPECT_EQ(handler.m_FordOR.GetAt(0).GetFileText(), std::to_string(next++) + ".00");
        if (c.version >= 40) EXPECT_EQ(handler.m_SaldoEftFordOR.GetAt(0).GetFileText(), std::to_string(next++));
        else EXPECT_TRUE(handler.m_SaldoEftFordOR.GetAt(0).IsEmptyState());
        if (c.version >= 66) EXPECT_EQ(handler.m_OmrDiff.GetAt(0).GetFileText(), std::to_string(next++));
        else EXPECT_TRUE(handler.m_OmrDiff.GetAt(0).IsEmptyState());
    }
}

TEST_F(KolumnRecordTest, RowCountsTheFileCannotHoldFail) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    ASSERT_TRUE(Load(table, GroupRecord(kSamtrakFileVersion, kFileRows).Build(), kSamtrakFileVersion));
    // The saved bytes of a good table. A failed load must leave the table so that it saves to
    // exactly these again.
    const Bytes before = WriteRecord(folder, [&](CPCacheFile& f) { table.Save(f); });
    // A version 3 file lacks most columns: a huge row count would make
    // them huge; a negative one is no count.
    for (int32_t rows : {0x7FFFFFFF, 100000, -5}) {
        Bytes bytes = GroupRecord(3, kFileRows).Build();
        RecordBuilder count;
        count.I32(rows);
        // Replaces only the leading row count; the columns still hold their five cells each.
        std::copy(count.bytes.begin(), count.bytes.end(), bytes.begin());
        // Cleared for each load, so the check below proves that one failure shows one message.
        messages.boxes.clear();
        EXPECT_FALSE(Load(table, bytes, 3)) << rows;
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { table.Save(f); }), before);
    }
}

TEST_F(KolumnRecordTest, RowCountsThatDisagreeWithTheColumnsFail) {
    CKolumnHanterare& table = group.m_KolumnHanterare;
    ASSERT_TRUE(Load(table, GroupRecord(kSamtrakFileVersion, kFileRows).Build(), kSamtrakFileVersion));
    const Bytes before = WriteRecord(folder, [&](CPCacheFile& f) { table.Save(f); });
    auto withCount = [](Bytes bytes, int32_t rows) {
        RecordBuilder count;
        count.I32(rows);
        std::copy(count.bytes.begin(), count.bytes.end(), bytes.begin());
        return bytes;
    };
    RecordBuilder emptyColumns;
    // Thirteen columns of a count and a flag take 13 * 8 = 104 bytes, and the extra byte makes
    // 105, exactly 35 * 3. A check of the size alone would accept 35 rows; only comparing with the
    // columns' own counts of 0 rejects them.
    emptyColumns.I32(35);
    for (int i = 0; i < 13; ++i) emptyColumns.I32(0).I32(1);
    // One byte more, so that three bytes a row fit in what follows the
    // count.
    emptyColumns.bytes.push_back(0);
    struct Case {
        const char* name;
        Bytes bytes;
        int version;
    };
    // The true count is 5 in the last three cases, so 4 and 2 claim too few and 7 too many.
    const Case cases[] = {
        {"35 rows claimed, 13 empty columns and a trailing byte", emptyColumns.bytes, kSamtrakFileVersion},
        {"fewer rows claimed than the columns hold", withCount(GroupRecord(kSamtrakFileVersion, kFileRows).Build(), 4),
         kSamtrakFileVersion},
        {"an old file claiming more rows than its columns hold", withCount(GroupRecord(3, kFileRows).Build(), 7), 3},
        {"an old file claiming fewer", withCount(GroupRecord(36, kFileRows).Build(), 2), 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        const ReadResult read = ReadRecord(folder, c.bytes, c.version, [&](CPCacheFile& f) { return table.Load(f); });
        EXPECT_FALSE(read.result);
        EXPECT_FALSE(read.fileOK) << "the file is marked damaged";
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        // Still the five rows of the first load, not a count from the rejected record.
        EXPECT_EQ(table.GetRowCount(), 5);
        EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { table.Save(f); }), before);
    }
}

}  // namespace
