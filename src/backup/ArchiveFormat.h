// The bytes of a backup archive: volume headers, the records of modules,
// submodules and files, continuation records, the index, and the time texts.
//
// Integers are little-endian and unsigned. A tag is two ASCII characters
// (read as a 2-byte integer "HM" is 0x4D48). A text field is a 4-byte count
// n and n bytes: the cp1252 text and one zero byte. A time text is 14 digits
// YYYYMMDDhhmmss of local time and a zero byte.
//
// Version 200 is written. Versions 100 to 199 are read in the old layout,
// where five fields are 4 bytes instead of 8: the header's index position,
// the count of a continuation record, a file record's size and packed count,
// and an index entry's position.
//
// Writing builds each unit in a CRecordBuffer and hands it to the volume in
// one piece; reading takes a unit from a CFile and raises a CFileException
// (endOfFile for a short read, invalidFile for a wrong tag or a text count
// that the rest of the volume cannot hold).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/values/Date.h"
#include "foundation/values/Time.h"
#include "platform/CString.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace archive {

inline constexpr uint16_t kDefaultArchiveType = 17027;
inline constexpr uint32_t kFormatVersion = 200;
inline constexpr uint32_t kOldestVersion = 100;

constexpr uint16_t MakeTag(char first, char second) {
    return static_cast<uint16_t>(static_cast<uint8_t>(first) | static_cast<uint8_t>(second) << 8);
}
inline constexpr uint16_t kTagModule = MakeTag('H', 'M');
inline constexpr uint16_t kTagSubmodule = MakeTag('H', 'S');
inline constexpr uint16_t kTagFile = MakeTag('H', 'F');
inline constexpr uint16_t kTagIndex = MakeTag('H', 'I');
inline constexpr uint16_t kTagContinuation = MakeTag('C', 'F');

// Sizes of the fixed units (version 200 layout).
inline constexpr unsigned kTimeTextSize = 15;
inline constexpr unsigned kHeaderSize = 29;
inline constexpr unsigned kOldHeaderSize = 25;
inline constexpr unsigned kContinuationSize = 10;
// Where the index position lies in a header.
inline constexpr unsigned kIndexPositionOffset = 6;
// A file record's head after its name: two time texts, the attribute byte
// and the size; then the packed count.
inline constexpr unsigned kFileHeadFixedSize = 2 + 4 + 2 * kTimeTextSize + 1 + 8;

enum class Layout { kCurrent, kOld };
inline Layout LayoutOfVersion(uint32_t version) { return version < kFormatVersion ? Layout::kOld : Layout::kCurrent; }
inline bool IsReadableVersion(uint32_t version) { return version >= kOldestVersion && version <= kFormatVersion; }
// Bytes of the fields that the old layout keeps in 4 bytes.
inline unsigned WideFieldSize(Layout layout) { return layout == Layout::kOld ? 4 : 8; }

// Time texts ------------------------------------------------------------------
// A file time as the 14 digits of its local time; year 0, month and day 00
// and -01 for the clock fields ("00000-01-01-01") when it has no local form.
CString FormatTimeStamp(filesys::FileTime time);
// The local moment of a time text: the date from its first 8 characters
// (today's date when the year is before 1900), the time of day from its last
// 6, daylight-saving time as the time zone's rules decide.
filesys::FileTime ParseTimeStamp(const CString& text);
// The same for a text that is 14 digits of a real date (year 1900 to 9999)
// and time of day; false, and the time left alone, for any other text (a
// time the writer had no local form for, a damaged archive).
bool ParseValidTimeStamp(const CString& text, filesys::FileTime& time);
// An archive's stamp: the date as YYYYMMDD and the time as hhmmss.
CString FormatArchiveStamp(const CPDate& date, const CPTime& time);

// Writing -----------------------------------------------------------------------
class CRecordBuffer {
public:
    void Clear() { m_bytes.clear(); }
    void U8(uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) { Le(value, 2); }
    void U32(uint32_t value) { Le(value, 4); }
    void U64(uint64_t value) { Le(value, 8); }
    // A field of 8 bytes, or 4 in the old layout.
    void Wide(uint64_t value, Layout layout) { Le(value, WideFieldSize(layout)); }
    void Tag(uint16_t tag) { U16(tag); }
    // The count (length + 1), the text and its zero byte.
    void Text(const CString& text);
    // Exactly 15 bytes: the text, cut or padded with zero bytes.
    void TimeText(const CString& text);

    const char* data() const { return m_bytes.data(); }
    unsigned size() const { return static_cast<unsigned>(m_bytes.size()); }
    void WriteTo(CFile& file) const { file.Write(m_bytes.data(), size()); }

private:
    void Le(uint64_t value, unsigned bytes) {
        for (unsigned i = 0; i < bytes; ++i) m_bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
    std::string m_bytes;
};

struct VolumeHeader {
    uint16_t archiveType = kDefaultArchiveType;
    uint32_t version = kFormatVersion;
    uint64_t indexPosition = 0;
    CString timeStamp;  // 14 digits
};
void EncodeVolumeHeader(CRecordBuffer& out, const VolumeHeader& header);

struct FileRecordHead {
    CString name;
    CString creationText;   // time texts as stored
    CString lastWriteText;
    uint8_t attributes = 0;
    uint64_t size = 0;
};
// "HF" up to the size field; the packed count follows separately.
void EncodeFileRecordHead(CRecordBuffer& out, const FileRecordHead& head, Layout layout);

struct IndexEntry {
    CString name;
    uint16_t startVolume = 0;
    uint64_t position = 0;
    uint32_t packed = 0;
};
void EncodeIndexEntry(CRecordBuffer& out, const IndexEntry& entry, Layout layout);

// Reading -------------------------------------------------------------------------
uint8_t ReadU8(CFile& file);
uint16_t ReadU16(CFile& file);
uint32_t ReadU32(CFile& file);
uint64_t ReadU64(CFile& file);
uint64_t ReadWide(CFile& file, Layout layout);
// A text field; the text ends at its first zero byte.
CString ReadText(CFile& file);
// A 15-byte time text, up to its first zero byte.
CString ReadTimeText(CFile& file);
// Raises invalidFile unless the next tag is the one expected.
void ExpectTag(CFile& file, uint16_t tag);

// The type and the version; false when the version is not readable (the
// header is then not read further). The rest of a readable header: the
// index position (4 bytes in the old layout) and the time stamp.
bool ReadVolumeHeaderStart(CFile& file, VolumeHeader& header);
void ReadVolumeHeaderRest(CFile& file, VolumeHeader& header);
// A whole header at the current position; invalidFile for an unreadable
// version.
VolumeHeader ReadVolumeHeader(CFile& file);
// "HF" and the head up to the size field.
FileRecordHead ReadFileRecordHead(CFile& file, Layout layout);
// The name of an "HS" record, after its tag.
CString ReadSubmoduleName(CFile& file);
// "HI" and the module count.
uint32_t ReadIndexStart(CFile& file);
IndexEntry ReadIndexEntry(CFile& file, Layout layout);
// "CF" and its count.
uint64_t ReadContinuation(CFile& file, Layout layout);

}  // namespace archive
