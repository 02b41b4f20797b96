#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ModelTestSupport.h"
#include "model/columns/Kolumn.h"
#include "model/data/DataFile.h"

namespace {

using namespace modeltest;

// The texts of a text column, joined by "|".
std::string Texts(CKolumnText& column) {
    std::string out;
    for (int i = 0; i < column.GetCount(); ++i) {
        if (i) out += "|";
        out += column.GetAt(i).m_strText.str();
    }
    return out;
}

void Fill(CKolumnText& column, int count) {
    for (int i = 0; i < count; ++i) {
        column.InsertCell(-1);
        column.GetAt(i).SetText(std::to_string(i).c_str());
    }
}

TEST(CKolumn, MoveCellPutsTheCellBeforeTheTarget) {
    struct Case {
        int from;
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {2, 5, "0|1|3|4|2|5|6"},  // lands at index 4
        {5, 2, "0|1|5|2|3|4|6"},  // lands at index 2
        {3, 3, "0|1|2|3|4|5|6"},
        {0, 7, "1|2|3|4|5|6|0"},  // the cell count moves to the end
        {6, 0, "6|0|1|2|3|4|5"},
    };
    for (const Case& c : cases) {
        CKolumnText column;
        Fill(column, 7);
        column.MoveCell(c.from, c.to);
        EXPECT_EQ(Texts(column), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(CKolumn, IndicesOutsideTheColumnRaiseAndChangeNothing) {
    CKolumnText column;
    Fill(column, 3);
    EXPECT_THROW(column.GetAt(3), CInvalidArgException);
    EXPECT_THROW(column.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(column.GetCell(5), CInvalidArgException);
    EXPECT_THROW(column.InsertCell(4), CInvalidArgException);
    EXPECT_THROW(column.InsertCell(-2), CInvalidArgException);
    EXPECT_THROW(column.DeleteCell(3), CInvalidArgException);
    EXPECT_THROW(column.MoveCell(3, 0), CInvalidArgException);
    EXPECT_THROW(column.MoveCell(0, 4), CInvalidArgException);
    EXPECT_EQ(Texts(column), "0|1|2");
    const CKolumnText& constant = column;
    EXPECT_THROW(constant.GetAt(7), CInvalidArgException);
}

TEST(CKolumn, InsertAppendDeleteAndDeleteLast) {
    CKolumnText column;
    Fill(column, 3);
    column.InsertCell(1);
    EXPECT_EQ(Texts(column), "0||1|2");
    column.InsertCell(4);
    EXPECT_EQ(Texts(column), "0||1|2|");
    column.DeleteCell(1);
    EXPECT_EQ(Texts(column), "0|1|2|");
    column.DeleteLastCell();
    column.DeleteLastCell();
    EXPECT_EQ(Texts(column), "0|1");
    column.DeleteCells();
    column.DeleteLastCell();
    EXPECT_EQ(column.GetCount(), 0);

    // Amount columns have no DeleteLastCell of their own.
    CKolumnNum0 amounts;
    amounts.InsertCell(-1);
    amounts.DeleteLastCell();
    EXPECT_EQ(amounts.GetCount(), 1);
}

TEST(CKolumn, CopyCellsNeedsTheSameCellClass) {
    CKolumnText source;
    Fill(source, 2);
    CKolumnText target;
    target.CopyCellsFrom(source);
    source.GetAt(0).SetText("changed");
    EXPECT_EQ(Texts(target), "0|1");
    CKolumnNum0 amounts;
    EXPECT_THROW(amounts.CopyCellsFrom(source), CInvalidArgException);
}

class CKolumnRecord : public ModelTest {};

TEST_F(CKolumnRecord, GoldenBytesAndRoundTrip) {
    CKolumnNum2 column;
    column.InsertCell(-1);
    column.InsertCell(-1);
    column.InsertCell(-1);
    column.GetAt(0).SetFileText("1234.5");
    column.GetAt(2).SetFileText("-0.07");
    column.m_bScreen = true;
    const Bytes bytes = WriteRecord(folder, [&](CPCacheFile& f) { column.Save(f); });
    const Bytes expected = RecordBuilder().I32(3).Text("1234.50").Text("").Text("-0.07").I32(1).bytes;
    EXPECT_EQ(bytes, expected);

    CKolumnNum2 read;
    ASSERT_TRUE(ReadRecord(folder, bytes, kSamtrakFileVersion, [&](CPCacheFile& f) { return read.Load(f); }).result);
    EXPECT_TRUE(read.m_bScreen);
    EXPECT_TRUE(read.GetAt(1).IsEmptyState());
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { read.Save(f); }), bytes);

    // One cell record into one cell.
    const Bytes cell = WriteRecord(folder, [&](CPCacheFile& f) { column.SaveCell(2, f); });
    EXPECT_EQ(cell, RecordBuilder().Text("-0.07").bytes);
    ASSERT_TRUE(ReadRecord(folder, cell, kSamtrakFileVersion, [&](CPCacheFile& f) { return read.LoadCell(0, f); }).result);
    EXPECT_EQ(read.GetAt(0).GetFileText(), "-0.07");
    EXPECT_THROW(ReadRecord(folder, cell, kSamtrakFileVersion, [&](CPCacheFile& f) { return read.LoadCell(3, f); }),
                 CInvalidArgException);
}

// A column long enough to be written in many pieces, its cells every kind
// of amount text: each cell's record is the string of its file text.
TEST_F(CKolumnRecord, LongColumnsWriteEachCellsFileText) {
    constexpr int64_t kMostNegative = -9223372036854770000;  // the whole range, in hundredths
    const int64_t values[] = {0, -10000, 12345670000, kMostNegative, -kMostNegative, 50000};
    CKolumnNum2 column;
    column.ResetCells(700);
    for (int i = 0; i < 700; ++i) {
        CNum2 amount;
        switch (i % 9) {
            case 0:
            case 4:
            case 5:
                continue;  // empty
            case 7:
                amount.SetInvalidQuiet();
                break;
            default:
                amount.m_Value = values[static_cast<size_t>(i % 6)];
                amount.m_State = CNum::kValid;
        }
        column.Set(i, amount);
    }
    EXPECT_EQ(column.GetAt(7).GetFileText(), "#");
    EXPECT_EQ(column.GetAt(3).GetFileText(), "-9223372036854.77");
    EXPECT_EQ(column.GetAt(2).GetFileText(), "12345.67");
    RecordBuilder expected;
    expected.I32(700);
    for (int i = 0; i < 700; ++i) expected.Text(column.GetAt(i).GetFileText().str());
    expected.I32(0);
    const Bytes bytes = WriteRecord(folder, [&](CPCacheFile& f) { column.Save(f); });
    EXPECT_EQ(bytes, expected.bytes);

    CKolumnNum2 read;
    ASSERT_TRUE(ReadRecord(folder, bytes, kSamtrakFileVersion, [&](CPCacheFile& f) { return read.Load(f); }).result);
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { read.Save(f); }), bytes);

    // A column without an amount writes its empty texts all the same.
    CKolumnNum0 empty;
    empty.ResetCells(400);
    RecordBuilder blanks;
    blanks.I32(400);
    for (int i = 0; i < 400; ++i) blanks.Text("");
    blanks.I32(0);
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { empty.Save(f); }), blanks.bytes);
}

// Texts for an amount column's records: mostly the stored forms of either
// class, some with more digits or decimals than the quick reading takes,
// the invalid and empty texts, display forms, texts with a NUL inside, and
// now and then one long enough to cross a read block by itself.
std::string AmountRecordText(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto digits = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>('0' + pick(10));
        return out;
    };
    switch (pick(16)) {
        case 0: return "";
        case 1: return "#";
        case 2: return digits(13 + pick(3));                       // beyond twelve whole digits
        case 3: return digits(1 + pick(4)) + "." + digits(3 + pick(5));  // more decimals: rounded
        case 4: return "1 234,5";
        case 5: return std::string("12\0" "34", 5);                  // a NUL inside
        case 6: return std::string(pick(2) ? "" : "-") + "." + digits(2);
        case 7: return std::string(1, '\0');
        case 8: return digits(2) + "." + std::string(4000 + pick(9000), '0');
        default: break;
    }
    std::string text = pick(3) == 0 ? "-" : "";
    text += digits(1 + pick(12));
    if (pick(2)) text += "." + digits(pick(3) == 0 ? 0 : 2);
    return text;
}

template <class Column>
void ExpectSameCells(const Column& quick, const Column& single, const std::string& what) {
    ASSERT_EQ(quick.GetCount(), single.GetCount()) << what;
    for (int i = 0; i < quick.GetCount(); ++i) {
        const auto a = quick.GetNum(i);
        const auto b = single.GetNum(i);
        ASSERT_EQ(a.m_State, b.m_State) << what << ", cell " << i;
        ASSERT_EQ(a.m_Value, b.m_Value) << what << ", cell " << i;
    }
}

// Read blocks of this size meet many block ends in these records.
constexpr unsigned kKolumnSmallBlock = 10000;

// A column record read at once gives the cells its records give one by
// one (each through the cell's own reading of its text); afterPrefix: the
// record comes after a text, so that it starts elsewhere in the block.
template <class Column>
void ExpectColumnReadAsItsCells(const TempFolder& folder, const Bytes& bytes, int version, const std::string& what,
                                bool afterPrefix = false) {
    Column quick;
    ASSERT_TRUE(ReadRecord(
                    folder, bytes, version,
                    [&](CPCacheFile& f) {
                        CRecordReader in(f);
                        if (afterPrefix) in.ReadString();
                        return quick.Load(in);
                    },
                    kKolumnSmallBlock)
                    .result)
        << what;
    Column single;
    ASSERT_TRUE(ReadRecord(
                    folder, bytes, version,
                    [&](CPCacheFile& f) {
                        CRecordReader in(f);
                        if (afterPrefix) in.ReadString();
                        const int count = in.ReadInt();
                        single.ResetCells(count);
                        for (int i = 0; i < count; ++i)
                            if (!single.LoadCell(i, in)) return false;
                        single.m_bScreen = in.ReadFlag();
                        return in.IsOK();
                    },
                    kKolumnSmallBlock)
                    .result)
        << what;
    ExpectSameCells(quick, single, what);
}

TEST_F(CKolumnRecord, AmountsReadAtOnceAreTheCellByCellAmounts) {
    // Files of the writer: every size of amount in both classes, empty
    // cells in runs and alone, a few invalid.
    std::mt19937 rng(1958);
    for (int round = 0; round < 6; ++round) {
        CKolumnNum0 whole;
        CKolumnNum2 cents;
        whole.ResetCells(5000);
        cents.ResetCells(5000);
        for (int i = 0; i < 5000; ++i) {
            if (rng() % 3 == 0) continue;
            CNum6 amount;
            const int64_t magnitude = static_cast<int64_t>(rng() % 1000000007ULL) * (int64_t{1} << (rng() % 34));
            amount.m_Value = rng() % 2 ? -magnitude : magnitude;
            if (rng() % 50 == 0) amount.SetInvalidQuiet();
            CNum0 w;
            w.CopyRounded(amount, false, 0);
            whole.Set(i, w);
            CNum2 c;
            c.CopyRounded(amount, false, 2);
            cents.Set(i, c);
        }
        const std::string what = "round " + std::to_string(round);
        ExpectColumnReadAsItsCells<CKolumnNum0>(folder, WriteRecord(folder, [&](CPCacheFile& f) { whole.Save(f); }),
                                                kSamtrakFileVersion, what);
        ExpectColumnReadAsItsCells<CKolumnNum2>(folder, WriteRecord(folder, [&](CPCacheFile& f) { cents.Save(f); }),
                                                kSamtrakFileVersion, what);
    }
    // Texts the writer never forms, in files of this version and of the
    // versions that held display forms.
    for (int round = 0; round < 8; ++round) {
        RecordBuilder b;
        b.I32(3000);
        for (int i = 0; i < 3000; ++i) b.Text(AmountRecordText(rng));
        b.I32(1);
        for (const int version : {kSamtrakFileVersion, 91, 90}) {
            const std::string what = "texts " + std::to_string(round) + ", version " + std::to_string(version);
            ExpectColumnReadAsItsCells<CKolumnNum0>(folder, b.bytes, version, what);
            ExpectColumnReadAsItsCells<CKolumnNum2>(folder, b.bytes, version, what);
        }
    }
}

namespace {

// The record of a column after a text of prefix bytes, read at once and
// cell by cell: the same cells.
template <class Column>
void ExpectColumnAfterPrefixReadAsItsCells(const TempFolder& folder, const Bytes& bytes, int version,
                                           const std::string& what) {
    ExpectColumnReadAsItsCells<Column>(folder, bytes, version, what, true);
}

// The millionths of a class's last decimal.
constexpr int64_t kNumUnitOf[] = {1000000, 100000, 10000, 1000, 100, 10, 1};

// Amounts of every size and sign in the column's class, empty cells in
// runs of 1 to 40, and now and then an invalid one.
template <class Column>
void FillWithEveryShape(Column& column, int count) {
    column.ResetCells(count);
    int64_t magnitude = 1;
    for (int i = 0, step = 0; i < count; ++step) {
        const int empties = 1 + step % 40;
        i += empties;
        for (int k = 0; k < 25 && i < count; ++k, ++i) {
            auto amount = column.GetNum(i);  // of the column's class
            magnitude = magnitude >= 100000000000 ? 7 : magnitude * 10 + (k % 10);  // up to twelve digits
            // Every count of whole digits; now and then the class's finest
            // step instead of whole units.
            const int64_t unit = k % 4 == 0 ? kNumUnitOf[amount.GetDecimals()] : 1000000;
            amount.m_Value = (k % 3 == 0 ? -magnitude : magnitude) * unit;
            amount.m_State = CNum::kValid;
            if ((step + k) % 97 == 0) amount.SetInvalidQuiet();
            column.Set(i, amount);
        }
    }
}

}  // namespace

// Where the read block ends inside a cell's record, that record is read as
// the records before it: every place of the block's end within every kind
// of record, on files of the writer (the column after a text of 0 to 23
// bytes) over several blocks, and the same for texts the writer never
// forms.
TEST_F(CKolumnRecord, AmountRecordsCutByTheBlocksEndReadAsTheirCells) {
    CKolumnNum0 whole;
    CKolumnNum2 cents;
    FillWithEveryShape(whole, 6000);
    FillWithEveryShape(cents, 6000);
    // Hidden columns whose last cells are empty: the screen flag's zero
    // bytes after them are no cells.
    for (int i = 5950; i < 6000; ++i) {
        whole.SetEmptyAt(i);
        cents.SetEmptyAt(i);
    }
    ASSERT_FALSE(whole.m_bScreen);
    std::mt19937 rng(7714);
    RecordBuilder odd;
    odd.I32(1500);
    for (int i = 0; i < 1500; ++i) {
        switch (rng() % 40) {
            case 0: odd.Append({0, 0, '7'}); break;               // a zero length before a byte that is no NUL
            case 1: odd.Append({3, 0, '1', '2', '3', '9'}); break;  // no NUL after the stored length
            default: odd.Text(AmountRecordText(rng)); break;
        }
    }
    odd.I32(1);
    for (int shift = 0; shift < 24; ++shift) {
        const std::string prefix(static_cast<size_t>(shift), 'p');
        const std::string what = "shift " + std::to_string(shift);
        ExpectColumnAfterPrefixReadAsItsCells<CKolumnNum0>(
            folder, WriteRecord(folder, [&](CPCacheFile& f) { f.WriteString(prefix.c_str()); whole.Save(f); }),
            kSamtrakFileVersion, what);
        ExpectColumnAfterPrefixReadAsItsCells<CKolumnNum2>(
            folder, WriteRecord(folder, [&](CPCacheFile& f) { f.WriteString(prefix.c_str()); cents.Save(f); }),
            kSamtrakFileVersion, what);
        const Bytes oddBytes = RecordBuilder().Text(prefix).Append(odd.bytes).bytes;
        ExpectColumnAfterPrefixReadAsItsCells<CKolumnNum0>(folder, oddBytes, kSamtrakFileVersion, what + ", odd texts");
        ExpectColumnAfterPrefixReadAsItsCells<CKolumnNum2>(folder, oddBytes, kSamtrakFileVersion, what + ", odd texts");
    }
}

TEST_F(CKolumnRecord, OlderFilesHoldDisplayTextsAndNoScreenFlag) {
    SwedishSeparators separators;
    // Version 22: the amounts in their display form, no screen flag.
    const Bytes v22 = RecordBuilder().I32(2).Text("1 234,50").Text("-7").bytes;
    CKolumnNum2 column;
    column.m_bScreen = false;
    ASSERT_TRUE(ReadRecord(folder, v22, 22, [&](CPCacheFile& f) { return column.Load(f); }).result);
    EXPECT_EQ(column.GetAt(0).GetFileText(), "1234.50");
    EXPECT_EQ(column.GetAt(1).GetFileText(), "-7.00");
    EXPECT_TRUE(column.m_bScreen);

    // Version 90 has the screen flag; any value but 1 hides the column.
    const Bytes v90 = RecordBuilder().I32(1).Text("5,5").I32(2).bytes;
    ASSERT_TRUE(ReadRecord(folder, v90, 90, [&](CPCacheFile& f) { return column.Load(f); }).result);
    EXPECT_EQ(column.GetAt(0).GetFileText(), "5.50");
    EXPECT_FALSE(column.m_bScreen);

    // From version 91 the file text: a display form no longer reads.
    const Bytes v91 = RecordBuilder().I32(1).Text("5,5").I32(1).bytes;
    ASSERT_TRUE(ReadRecord(folder, v91, 91, [&](CPCacheFile& f) { return column.Load(f); }).result);
    EXPECT_TRUE(column.GetAt(0).IsInvalid());
}

TEST_F(CKolumnRecord, BadCountsFailWithoutChangingTheColumn) {
    CKolumnText column;
    column.InsertCell(-1);
    column.GetAt(0).SetText("kept");
    column.m_bScreen = true;
    const Bytes cases[] = {
        RecordBuilder().I32(-1).I32(1).bytes,
        RecordBuilder().I32(0x7FFFFFFF).Text("a").I32(1).bytes,
        RecordBuilder().I32(3).Text("a").Text("b").I32(1).bytes,  // a cell short
        RecordBuilder().I32(1).Text("a").bytes,                   // the screen flag missing
        Bytes{1, 0, 0},                                           // cut inside the count
    };
    for (const Bytes& bytes : cases) {
        messages.boxes.clear();
        const ReadResult r = ReadRecord(folder, bytes, kSamtrakFileVersion, [&](CPCacheFile& f) { return column.Load(f); });
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        EXPECT_EQ(Texts(column), "kept");
        EXPECT_TRUE(column.m_bScreen);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
    }
}

}  // namespace
