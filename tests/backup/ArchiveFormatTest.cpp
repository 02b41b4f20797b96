// The archive's units written and read back in both layouts, and the time
// texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "BackupTestSupport.h"
#include "foundation/FixedClock.h"
#include "backup/ArchiveFormat.h"
#include "platform/File.h"

namespace {

using namespace archive;
using backuptest::StockholmTime;

// Writes the buffer into a file of its own and opens it for reading.
class UnitFile {
public:
    // The initialisers run in the order the members are declared, so the path is ready before the
    // bytes are written, and the file is opened only after that. A failed open is reported but
    // does not stop the test, because a constructor can only use EXPECT.
    explicit UnitFile(const CRecordBuffer& record) : m_path(m_dir.File("unit.bin")) {
        // The size is passed along because a record holds zero bytes, at which a string made from
        // the pointer alone would end.
        TempFolder::WriteText(m_path, std::string(record.data(), record.size()));
        EXPECT_TRUE(file.Open(m_path.c_str(), CFile::modeRead));
    }
    // The tests check for 0 here after the last read: the readers then took exactly the bytes the
    // encoder wrote, neither leaving a field nor missing one.
    uint64_t Left() const { return file.GetLength() - file.GetPosition(); }
    CFile file;

private:
    // Must stay declared before m_path, whose initialiser asks this folder for the file's path.
    TempFolder m_dir;
    std::string m_path;
};

// Turns a thrown CFileException into its cause, so that a test can compare it. A read that throws
// nothing gives none, and an exception of another type passes through and fails the test.
int CauseOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return CFileException::none;
}

filesys::FileTime At(time_t seconds) { return filesys::FileTimeFromUnix(seconds, 0); }

TEST(ArchiveTimeText, LocalTimeAsFourteenDigits) {
    // Lives to the end of the test, so each conversion below runs in Stockholm time. The first
    // moment is 22:59:59 UTC and is expected as 23:59:59, one hour ahead; the June one is 10:00
    // UTC and is expected as 12:00, two hours ahead.
    const StockholmTime stockholm;
    const struct {
        const char* name;
        time_t utc;
        const char* text;
    } cases[] = {
        {"new year's eve, winter time", 1420066799, "20141231235959"},
        {"midsummer, summer time", 1402826400, "20140615120000"},
        {"the last second of summer time", 1414285199, "20141026025959"},
        {"the first second of winter time", 1414285200, "20141026020000"},
        {"the new year", 1420066800, "20150101000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatTimeStamp(At(c.utc)), c.text);
    }
}

TEST(ArchiveTimeText, ReadsBackAsTheSameLocalMoment) {
    const StockholmTime stockholm;
    // Gives the "today" that replaces an unusable date, so the expected texts below hold 20141231
    // on whatever day the test runs.
    const FixedClock clock(2014, 12, 31, 8, 0, 0);
    EXPECT_EQ(ParseTimeStamp("20141231235959"), At(1420066799));
    EXPECT_EQ(ParseTimeStamp("20140615120000"), At(1402826400));
    EXPECT_EQ(FormatTimeStamp(ParseTimeStamp("20141231235959")), "20141231235959");
    // A year before 1900 takes today's date and keeps the time of day.
    EXPECT_EQ(FormatTimeStamp(ParseTimeStamp("18991231120000")), "20141231120000");
    // 1900 is the first year taken as it stands, the other side of the limit tested above.
    EXPECT_EQ(FormatTimeStamp(ParseTimeStamp("19000101120000")), "19000101120000");
    // The text written for a time without a local form: today, midnight.
    EXPECT_EQ(FormatTimeStamp(ParseTimeStamp("00000-01-01-01")), "20141231000000");
    // Month 13 and day 32 make no date: today's date steps in while the time of day, 12:00:00, is
    // kept.
    EXPECT_EQ(FormatTimeStamp(ParseTimeStamp("20141332120000")), "20141231120000");
}

TEST(ArchiveTimeText, TheArchiveStampOfADateAndATime) {
    CPTime time;
    ASSERT_TRUE(time.SetText("23.59.59"));
    EXPECT_EQ(FormatArchiveStamp(CPDate(2014, 12, 31), time), "20141231235959");
}

TEST(ArchiveHeader, BothLayoutsReadBackAndTheVersionGateHoldsAtItsEnds) {
    // The sizes are type 2, version 4, index position 4 or 8 and time text 15: 25 bytes below
    // version 200 and 29 from there. The encoder writes versions 99 and 201 too; it is the reader
    // that refuses them.
    const struct {
        const char* name;
        uint32_t version;
        unsigned size;
        bool readable;
    } cases[] = {
        {"99", 99, 25, false}, {"100", 100, 25, true},  {"150", 150, 25, true},
        {"199", 199, 25, true}, {"200", 200, 29, true}, {"201", 201, 29, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VolumeHeader header;
        header.archiveType = 16976;
        header.version = c.version;
        // Four different bytes show a wrong byte order, and the value still fits the four-byte
        // field of the old layout.
        header.indexPosition = 0x01020304;
        header.timeStamp = "20141231235959";
        CRecordBuffer record;
        EncodeVolumeHeader(record, header);
        EXPECT_EQ(record.size(), c.size);
        UnitFile unit(record);
        VolumeHeader read;
        EXPECT_EQ(ReadVolumeHeaderStart(unit.file, read), c.readable);
        // Type and version are filled in even when the version is refused, so a caller can still
        // tell what it met.
        EXPECT_EQ(read.archiveType, 16976);
        EXPECT_EQ(read.version, c.version);
        if (!c.readable) continue;
        // Goes on from where ReadVolumeHeaderStart stopped, so it may run only after that call and
        // with nothing read in between.
        ReadVolumeHeaderRest(unit.file, read);
        EXPECT_EQ(read.indexPosition, 0x01020304u);
        EXPECT_EQ(read.timeStamp, "20141231235959");
        EXPECT_EQ(unit.Left(), 0u);
    }
}

TEST(ArchiveHeader, AVersionThatCannotBeReadIsNoHeader) {
    CRecordBuffer record;
    record.U16(kDefaultArchiveType);
    record.U16(200);  // two bytes of four
    UnitFile unit(record);
    VolumeHeader read;
    EXPECT_FALSE(ReadVolumeHeaderStart(unit.file, read));
    // The two bytes that were there would make 200; the field must keep its default instead of a
    // half-read value.
    EXPECT_EQ(read.version, 0u);
}

TEST(ArchiveRecords, FileRecordHeadsInBothLayouts) {
    for (const Layout layout : {Layout::kCurrent, Layout::kOld}) {
        SCOPED_TRACE(layout == Layout::kOld ? "old" : "current");
        FileRecordHead head;
        head.name = "mapp\\Årsredovisning.txt";
        head.creationText = "20140101120000";
        head.lastWriteText = "20141231235959";
        head.attributes = 0x21;
        // Above the largest signed 32-bit number, 2147483647, yet below 2 to the power of 32: it
        // fits the old layout's four bytes and would come back wrong from a signed read.
        head.size = 4000000000u;
        CRecordBuffer record;
        EncodeFileRecordHead(record, head, layout);
        // Asked of the string and not written as a number, since the encoding of the source
        // decides how many bytes the Å takes. The 1 is the zero byte.
        const unsigned name = static_cast<unsigned>(head.name.GetLength()) + 1;
        // In order: tag, name count, name, two time texts, attributes and size. The packed count
        // is not part of the head and is written separately.
        EXPECT_EQ(record.size(), 2 + 4 + name + 15 + 15 + 1 + WideFieldSize(layout));
        UnitFile unit(record);
        const FileRecordHead read = ReadFileRecordHead(unit.file, layout);
        EXPECT_EQ(read.name, head.name);
        EXPECT_EQ(read.creationText, head.creationText);
        EXPECT_EQ(read.lastWriteText, head.lastWriteText);
        EXPECT_EQ(read.attributes, 0x21);
        EXPECT_EQ(read.size, 4000000000u);
        EXPECT_EQ(unit.Left(), 0u);
    }
}

TEST(ArchiveRecords, IndexEntriesAndContinuationsInBothLayouts) {
    for (const Layout layout : {Layout::kCurrent, Layout::kOld}) {
        SCOPED_TRACE(layout == Layout::kOld ? "old" : "current");
        // Three kinds of unit lie back to back in one file, so each reader must stop exactly where
        // the next unit begins.
        CRecordBuffer record;
        record.Tag(kTagIndex);
        record.U32(1);
        IndexEntry entry;
        entry.name = "556677-8899\tModerbolaget AB\tKoncernen";
        entry.startVolume = 3;
        entry.position = 123456;
        entry.packed = 1;
        EncodeIndexEntry(record, entry, layout);
        record.Tag(kTagContinuation);
        record.Wide(777, layout);
        UnitFile unit(record);
        EXPECT_EQ(ReadIndexStart(unit.file), 1u);
        const IndexEntry read = ReadIndexEntry(unit.file, layout);
        EXPECT_EQ(read.name, entry.name);
        EXPECT_EQ(read.startVolume, 3);
        EXPECT_EQ(read.position, 123456u);
        EXPECT_EQ(read.packed, 1u);
        // Takes the tag as well as the count, so no ExpectTag goes before it.
        EXPECT_EQ(ReadContinuation(unit.file, layout), 777u);
        EXPECT_EQ(unit.Left(), 0u);
    }
}

TEST(ArchiveRecords, ATextEndsAtItsFirstZeroByte) {
    CRecordBuffer record;
    // The count covers all six bytes, zero bytes included. The reader must take all six although
    // the text it returns has two characters.
    record.U32(6);
    record.U8('a');
    record.U8('b');
    record.U8(0);
    record.U8('c');
    record.U8(0);
    record.U8(0);
    UnitFile unit(record);
    EXPECT_EQ(ReadText(unit.file), "ab");
    EXPECT_EQ(unit.Left(), 0u);
}

TEST(ArchiveRecords, DamagedUnitsAreReadErrors) {
    {
        CRecordBuffer record;
        record.Tag(kTagSubmodule);
        UnitFile unit(record);
        // The wrong tag is found before the rest of the head is asked for: the file holds nothing
        // more, and yet the cause is not endOfFile.
        EXPECT_EQ(CauseOf([&] { ReadFileRecordHead(unit.file, Layout::kCurrent); }), CFileException::invalidFile);
    }
    {
        CRecordBuffer record;
        record.U32(0);  // a count without its zero byte
        UnitFile unit(record);
        EXPECT_EQ(CauseOf([&] { ReadText(unit.file); }), CFileException::invalidFile);
    }
    {
        CRecordBuffer record;
        record.U32(0xFFFFFFF0u);  // more than the volume holds
        record.U8('x');
        UnitFile unit(record);
        // The count is held against the bytes left in the file before the text is read, which is
        // why this is invalidFile and not endOfFile.
        EXPECT_EQ(CauseOf([&] { ReadText(unit.file); }), CFileException::invalidFile);
    }
    {
        FileRecordHead head;
        head.name = "fil.txt";
        CRecordBuffer record;
        EncodeFileRecordHead(record, head, Layout::kCurrent);
        CRecordBuffer shortRecord;
        // Leaves out the last three bytes, so the eight-byte size at the head's end has only five.
        // Adding to i avoids a subtraction that could wrap below zero.
        for (unsigned i = 0; i + 3 < record.size(); ++i) shortRecord.U8(static_cast<uint8_t>(record.data()[i]));
        UnitFile unit(shortRecord);
        EXPECT_EQ(CauseOf([&] { ReadFileRecordHead(unit.file, Layout::kCurrent); }), CFileException::endOfFile);
    }
    {
        CRecordBuffer record;
        record.U16(kDefaultArchiveType);
        record.U32(99);
        UnitFile unit(record);
        // The file ends right after the version; invalidFile shows that the version is refused
        // before the missing rest is read.
        EXPECT_EQ(CauseOf([&] { ReadVolumeHeader(unit.file); }), CFileException::invalidFile);
    }
}

// An old-layout volume made by the writer's own units: one module, one
// submodule, an empty file and the index, read back field by field.
TEST(ArchiveRecords, AnOldLayoutVolumeReadsThrough) {
    const Layout old = Layout::kOld;
    CRecordBuffer volume;
    VolumeHeader header;
    header.version = 150;
    header.timeStamp = "20141231235959";
    header.indexPosition = 0;
    EncodeVolumeHeader(volume, header);
    const unsigned modulePosition = volume.size();
    EXPECT_EQ(modulePosition, kOldHeaderSize);
    volume.Tag(kTagModule);
    volume.Tag(kTagSubmodule);
    volume.Text("Bokslut");
    FileRecordHead head;
    head.name = "tom.txt";
    head.creationText = "20140101000000";
    head.lastWriteText = "20140101000000";
    head.attributes = 0x20;
    EncodeFileRecordHead(volume, head, old);
    volume.Wide(0, old);  // the packed count
    // Taken before the tag is written, since the header must point at the tag itself.
    const unsigned indexPosition = volume.size();
    volume.Tag(kTagIndex);
    volume.U32(1);
    IndexEntry entry;
    entry.name = "Modul";
    entry.startVolume = 1;
    entry.position = modulePosition;
    entry.packed = 1;
    EncodeIndexEntry(volume, entry, old);
    // The header points at the index, as the last volume's does.
    CRecordBuffer patched;
    // The position is known only now, so the header is encoded again. Its length depends on the
    // layout and not on the value, so the offsets measured in the first buffer still hold in the
    // patched one.
    header.indexPosition = indexPosition;
    EncodeVolumeHeader(patched, header);
    for (unsigned i = patched.size(); i < volume.size(); ++i) patched.U8(static_cast<uint8_t>(volume.data()[i]));

    UnitFile unit(patched);
    const VolumeHeader read = ReadVolumeHeader(unit.file);
    ASSERT_EQ(LayoutOfVersion(read.version), old);
    EXPECT_EQ(read.indexPosition, indexPosition);
    EXPECT_EQ(unit.file.GetPosition(), kOldHeaderSize);
    // A module's record is its tag alone; its name stands in the index entry.
    ExpectTag(unit.file, kTagModule);
    ExpectTag(unit.file, kTagSubmodule);
    EXPECT_EQ(ReadSubmoduleName(unit.file), "Bokslut");
    const FileRecordHead file = ReadFileRecordHead(unit.file, old);
    EXPECT_EQ(file.name, "tom.txt");
    EXPECT_EQ(file.attributes, 0x20);
    EXPECT_EQ(file.size, 0u);
    EXPECT_EQ(ReadWide(unit.file, old), 0u);
    EXPECT_EQ(unit.file.GetPosition(), indexPosition);
    // Goes by the header's position, as a reader that starts from the index would, although the
    // file already stands there.
    unit.file.Seek(static_cast<int64_t>(read.indexPosition), CFile::begin);
    EXPECT_EQ(ReadIndexStart(unit.file), 1u);
    const IndexEntry module = ReadIndexEntry(unit.file, old);
    EXPECT_EQ(module.name, "Modul");
    EXPECT_EQ(module.position, modulePosition);
    EXPECT_EQ(unit.Left(), 0u);
}

}  // namespace
