/*
 * Reads and writes the binary pieces of an archive volume: header, file records, index entries and
 * continuations, plus the time stamps stored as text. The encoders append to a CRecordBuffer and
 * the readers take the same fields from a CFile in the same order, so a change to one side needs
 * the same change to the other. The header's version decides the layout, and the layout the width
 * of sizes and positions, so the version has to be known before any such field is read. Damaged or
 * short input mostly ends in a CFileException.
 */
#include "backup/ArchiveFormat.h"

#include <cstdio>
#include <ctime>

namespace archive {

namespace {

// Either the whole count arrives or an end-of-file exception is thrown, so callers never see a
// partly filled buffer.
void ReadExactly(CFile& file, void* buffer, unsigned count) {
    if (file.Read(buffer, count) != count) throw CFileException(CFileException::endOfFile, -1, file.GetFilePath());
}

uint64_t ReadLe(CFile& file, unsigned bytes) {
    uint8_t raw[8] = {};
    ReadExactly(file, raw, bytes);
    uint64_t value = 0;
    // The lowest byte comes first: 0x34 0x12 gives 0x1234. The cast comes before the shift because
    // shifts reach 56 bits for eight bytes, which is also the most that raw can hold.
    for (unsigned i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(raw[i]) << (8 * i);
    return value;
}

[[noreturn]] void ThrowInvalid(const CFile& file) {
    throw CFileException(CFileException::invalidFile, -1, file.GetFilePath());
}

// The number in count digits from the text's position; -1 when one of them
// is no digit.
int Digits(const CString& text, int first, int count) {
    int value = 0;
    for (int i = first; i < first + count; ++i) {
        const char c = text.GetAt(i);
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

CString FormatTimeStamp(filesys::FileTime time) {
    int64_t seconds = 0;
    long nanoseconds = 0;
    filesys::FileTimeToUnix(time, seconds, nanoseconds);
    const time_t t = static_cast<time_t>(seconds);
    struct tm local {};
    // These values remain when the local time cannot be had. They print as "00000-01-01-01", which
    // ParseValidTimeStamp rejects for its year.
    int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1;
    if (localtime_r(&t, &local)) {
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        hour = local.tm_hour;
        minute = local.tm_min;
        second = local.tm_sec;
    }
    char text[64];
    // Local time without separators: 5 March 2024, 07:08:09 becomes "20240305070809". Fractions of
    // a second are dropped.
    std::snprintf(text, sizeof text, "%d%.2d%.2d%.2d%.2d%.2d", year, month, day, hour, minute, second);
    return CString(text);
}

// The lenient reader: an unusable date becomes today and an unusable time midnight, each
// independently of the other. Use ParseValidTimeStamp where bad text must be noticed.
filesys::FileTime ParseTimeStamp(const CString& text) {
    CPDate date;
    const int year = Digits(text, 0, 4);
    if (year < 1900 || !date.SetDate(year, Digits(text, 4, 2), Digits(text, 6, 2))) date.SetToday();
    // The time of day stands in the text's last six characters; what is no
    // time reads as midnight.
    const int last = text.GetLength() - 6;
    // Counting from the end allows for something between date and time: in "20240305 070809" last
    // is 9, and the time is still 07:08:09.
    int hour = last >= 0 ? Digits(text, last, 2) : -1;
    int minute = last >= 0 ? Digits(text, last + 2, 2) : -1;
    int second = last >= 0 ? Digits(text, last + 4, 2) : -1;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) hour = minute = second = 0;

    struct tm local {};
    local.tm_year = date.GetYear() - 1900;
    local.tm_mon = static_cast<int>(date.GetMonth()) - 1;
    local.tm_mday = static_cast<int>(date.GetDay());
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the time zone's rules decide
    // mktime reads the fields as local time, which makes this the counterpart of localtime_r in
    // FormatTimeStamp.
    const time_t t = mktime(&local);
    return filesys::FileTimeFromUnix(static_cast<int64_t>(t), 0);
}

bool ParseValidTimeStamp(const CString& text, filesys::FileTime& time) {
    // The exact length comes first, so that all the digit positions read below exist.
    if (text.GetLength() != 14) return false;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 4, 2);
    const int day = Digits(text, 6, 2);
    const int hour = Digits(text, 8, 2);
    const int minute = Digits(text, 10, 2);
    const int second = Digits(text, 12, 2);
    CPDate date;
    if (year < 1900 || month < 0 || day < 0 || !date.SetDate(year, month, day)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    // With 14 characters the last six start at position 8, so ParseTimeStamp reads the fields just
    // checked and none of its fallbacks applies. On every false return time is left untouched.
    time = ParseTimeStamp(text);
    return true;
}

CString FormatArchiveStamp(const CPDate& date, const CPTime& time) { return date.Format(3, 0) + time.Format(2, 0); }

void CRecordBuffer::Text(const CString& text) {
    // The count includes the closing NUL: "abc" is stored with count 4, and an empty text with
    // count 1. A count of 0 is therefore never written, and ReadText treats it as damage.
    U32(static_cast<uint32_t>(text.GetLength()) + 1);
    m_bytes.append(text.str());
    m_bytes.push_back('\0');
}

void CRecordBuffer::TimeText(const CString& text) {
    // A fixed-width field without a count. Cutting to one less than the size leaves room for at
    // least one NUL after the longest text.
    std::string field = text.str().substr(0, kTimeTextSize - 1);
    field.resize(kTimeTextSize, '\0');
    m_bytes.append(field);
}

void EncodeVolumeHeader(CRecordBuffer& out, const VolumeHeader& header) {
    // The width of the index position follows the version in the header itself, not a separately
    // passed layout, so the two cannot disagree.
    const Layout layout = LayoutOfVersion(header.version);
    out.U16(header.archiveType);
    out.U32(header.version);
    out.Wide(header.indexPosition, layout);
    out.TimeText(header.timeStamp);
}

void EncodeFileRecordHead(CRecordBuffer& out, const FileRecordHead& head, Layout layout) {
    out.Tag(kTagFile);
    out.Text(head.name);
    out.TimeText(head.creationText);
    out.TimeText(head.lastWriteText);
    out.U8(head.attributes);
    out.Wide(head.size, layout);
}

void EncodeIndexEntry(CRecordBuffer& out, const IndexEntry& entry, Layout layout) {
    out.Text(entry.name);
    out.U16(entry.startVolume);
    out.Wide(entry.position, layout);
    out.U32(entry.packed);
}

uint8_t ReadU8(CFile& file) { return static_cast<uint8_t>(ReadLe(file, 1)); }
uint16_t ReadU16(CFile& file) { return static_cast<uint16_t>(ReadLe(file, 2)); }
uint32_t ReadU32(CFile& file) { return static_cast<uint32_t>(ReadLe(file, 4)); }
uint64_t ReadU64(CFile& file) { return ReadLe(file, 8); }
uint64_t ReadWide(CFile& file, Layout layout) { return ReadLe(file, WideFieldSize(layout)); }

CString ReadText(CFile& file) {
    const uint32_t count = ReadU32(file);
    // A damaged count is no text: nothing to read, or more than the volume
    // still holds (which also keeps a wild count from taking the memory).
    const uint64_t position = file.GetPosition();
    const uint64_t length = file.GetLength();
    // The position is compared first because the unsigned subtraction would wrap if it lay past
    // the end. At position 100 of 150 bytes, a count of 60 exceeds the remaining 50 and is
    // refused.
    if (count == 0 || position > length || count > length - position) ThrowInvalid(file);
    std::string bytes(count, '\0');
    ReadExactly(file, bytes.data(), count);
    // Cuts at the first NUL, which removes the stored terminator; bytes without a NUL are kept
    // whole.
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    return CString(std::move(bytes));
}

CString ReadTimeText(CFile& file) {
    // The extra zeroed byte ends the string even when the field on disk is filled to its last
    // byte.
    char field[kTimeTextSize + 1] = {};
    ReadExactly(file, field, kTimeTextSize);
    return CString(field);
}

void ExpectTag(CFile& file, uint16_t tag) {
    if (ReadU16(file) != tag) ThrowInvalid(file);
}

// Stops after the version so that a caller can handle an unreadable one itself. A file ending
// within the version gives false with version 0, whereas one ending within the archive type
// throws.
bool ReadVolumeHeaderStart(CFile& file, VolumeHeader& header) {
    header.archiveType = ReadU16(file);
    uint8_t raw[4] = {};
    if (file.Read(raw, 4) != 4) {
        header.version = 0;
        return false;
    }
    header.version = static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 |
                     static_cast<uint32_t>(raw[2]) << 16 | static_cast<uint32_t>(raw[3]) << 24;
    return IsReadableVersion(header.version);
}

// Call only after ReadVolumeHeaderStart has returned true: it continues at the file's current
// position and needs the version for the field width.
void ReadVolumeHeaderRest(CFile& file, VolumeHeader& header) {
    header.indexPosition = ReadWide(file, LayoutOfVersion(header.version));
    header.timeStamp = ReadTimeText(file);
}

VolumeHeader ReadVolumeHeader(CFile& file) {
    VolumeHeader header;
    if (!ReadVolumeHeaderStart(file, header)) ThrowInvalid(file);
    ReadVolumeHeaderRest(file, header);
    return header;
}

FileRecordHead ReadFileRecordHead(CFile& file, Layout layout) {
    // The tag check catches a wrong position before any field is interpreted. Each read then moves
    // the file on, so the order of these statements is the record's format.
    ExpectTag(file, kTagFile);
    FileRecordHead head;
    head.name = ReadText(file);
    head.creationText = ReadTimeText(file);
    head.lastWriteText = ReadTimeText(file);
    head.attributes = ReadU8(file);
    head.size = ReadWide(file, layout);
    return head;
}

CString ReadSubmoduleName(CFile& file) { return ReadText(file); }

uint32_t ReadIndexStart(CFile& file) {
    ExpectTag(file, kTagIndex);
    return ReadU32(file);
}

IndexEntry ReadIndexEntry(CFile& file, Layout layout) {
    IndexEntry entry;
    entry.name = ReadText(file);
    entry.startVolume = ReadU16(file);
    entry.position = ReadWide(file, layout);
    entry.packed = ReadU32(file);
    return entry;
}

// The layout has to come from the caller, since the record carries only its tag and the wide
// value.
uint64_t ReadContinuation(CFile& file, Layout layout) {
    ExpectTag(file, kTagContinuation);
    return ReadWide(file, layout);
}

}  // namespace archive
