// Shared parts of the group data file's records.
//
// While a group data file is being read, the version stored in it is held
// process-wide, and every record reader compares it with the version from
// which each of its fields exists; at all other times it is -1. The writer
// always writes the current version and every field.
//
// CRecordReader reads the typed values of one record with the group data
// file's rules for damage: the end of the file inside a record, a value cut
// off, a count that is negative or larger than the rest of the file can
// hold, and a failing file all set the file's error flag. The first damage
// found in a file is reported once, as "Felaktig datafil."; readers stop at
// the first failure and leave the object they read into as it was.
#pragma once

#include <cstdint>

#include "foundation/files/CacheFile.h"
#include "foundation/values/Date.h"
#include "platform/CString.h"

// The version every group data file is written with.
inline constexpr int kSamtrakFileVersion = 115;
// The magic text at the start of every group data file.
inline constexpr const char kDataFileMagic[] = "QZX";

int GetReadFileVersion();
void SetReadFileVersion(int version);

// Holds a version as the version being read for its lifetime, then puts the
// previous one back.
class CReadFileVersionScope {
public:
    explicit CReadFileVersionScope(int version) : m_previous(GetReadFileVersion()) { SetReadFileVersion(version); }
    ~CReadFileVersionScope() { SetReadFileVersion(m_previous); }
    CReadFileVersionScope(const CReadFileVersionScope&) = delete;
    CReadFileVersionScope& operator=(const CReadFileVersionScope&) = delete;

private:
    int m_previous;
};

// The message of a group data file that cannot be read: a beep and the
// warning "Felaktig datafil."; in silent mode the text is collected.
void ReportBadDataFile();

// Reads the start of a group data file from an open file: the magic text
// (a text of the typed stream) and the version. version is the
// version read, 0 when the file ends or fails before it. True when they
// name a group data file: the magic and a version of at least 1. The
// group's reader and the check of a received file both read the start
// here.
bool ReadDataFileHeader(CPCacheFile& file, int& version);

class CAmountArena;

class CRecordReader {
public:
    // Notes where the file ends. The amount columns read through it take
    // their arrays from amountArena when one is given (the group's read,
    // model/columns/AmountArena.h); it must outlive the reader.
    explicit CRecordReader(CPCacheFile& file, CAmountArena* amountArena = nullptr);
    CRecordReader(const CRecordReader&) = delete;
    CRecordReader& operator=(const CRecordReader&) = delete;

    bool IsOK() const { return m_file.IsOK(); }
    // The version of the file being read.
    int Version() const { return GetReadFileVersion(); }
    // Where the amount columns read take their arrays; null for the heap.
    CAmountArena* AmountArena() const { return m_amountArena; }

    // The reads inside the file's read block (nearly all of them) take no
    // call: the file holds those bytes.
    [[gnu::always_inline]] int32_t ReadInt() {
        int32_t value = 0;
        if (m_file.IsOK() && m_file.ReadIntInBlock(value)) return value;
        return ReadIntThroughFile();
    }
    // An i32 that stands for a flag: 1 is set, any other value not set.
    bool ReadFlag() { return ReadInt() == 1; }
    CString ReadString();
    // The next text as ReadString reads it, without a copy where it can:
    // a NUL-terminated text valid until the next read (kept in storage when
    // it had to be copied) and its length; null when the file failed.
    const char* ReadText(CString& storage, int& length);
    // The same with length the text's length field as stored: the text ends
    // at its first NUL, at the latest after length bytes. For readers that
    // look at each byte anyway, so that the end is not searched twice.
    [[gnu::always_inline]] const char* ReadTextRecord(CString& storage, unsigned& length) {
        const char* text = nullptr;
        if (m_file.IsOK() && m_file.ReadStringRecordInBlock(text, length)) return text;
        int read = 0;
        text = ReadText(storage, read);
        length = static_cast<unsigned>(read);
        return text;
    }
    // Reads the empty texts that come next, at most max of them, as far as
    // the file's read block holds them; returns how many (0 at any other
    // text, which ReadText then reads).
    int32_t SkipEmptyTexts(int32_t max) {
        return max > 0 && m_file.IsOK() ? static_cast<int32_t>(m_file.SkipEmptyStringsInBlock(static_cast<unsigned>(max)))
                                        : 0;
    }
    // The unread bytes of the file's read block, for readers that walk
    // many records at once (CPCacheFile::BlockBytes); none once the file
    // failed. The file holds them: no count of the rest is needed.
    const unsigned char* BlockBytes(unsigned& available) const {
        if (m_file.IsOK()) return m_file.BlockBytes(available);
        available = 0;
        return nullptr;
    }
    void ConsumeBlockBytes(unsigned count) { m_file.ConsumeBlockBytes(count); }
    void ReadNum(CNum& amount);
    // The next amount as ReadNum reads it into a class of the decimals
    // (CNum::ReadStored), without the class; invalid once the file failed.
    [[gnu::always_inline]] rawamount::Amount ReadAmount(int decimals) {
        const char* text = nullptr;
        unsigned length = 0;
        if (m_file.IsOK() && m_file.ReadStringRecordInBlock(text, length)) return CNum::ReadStored(text, length, decimals);
        return ReadAmountThroughFile(decimals);
    }
    // A date stored as its text (YYYY-MM-DD, empty for none), read through
    // the date's text parser.
    CPDateEx ReadDate();
    // A count of items of at least minItemBytes bytes each. False (the file
    // marked damaged) for a negative count or one the rest of the file
    // cannot hold.
    bool ReadCount(int32_t& count, uint64_t minItemBytes);
    // The same test for a count read another way (a last index plus one).
    bool CheckCount(int64_t count, uint64_t minItemBytes);
    // Marks the file damaged.
    void Fail();

private:
    int32_t ReadIntThroughFile();
    rawamount::Amount ReadAmountThroughFile(int decimals);
    // Whether the rest of the file holds bytes more bytes; marks the file
    // damaged otherwise.
    bool Need(uint64_t bytes);
    uint64_t Remaining();
    // Reports damage that a read of the typed stream found.
    void NoteReadResult(bool wasOK);

    CPCacheFile& m_file;
    CAmountArena* m_amountArena;
    uint64_t m_end = 0;
};

// A date as the records store it: YYYY-MM-DD, or the empty text for a date
// that is not set.
CString DateFileText(const CPDate& date);
void WriteDate(CPCacheFile& file, const CPDate& date);

// Minimum sizes of the typed values in a record.
inline constexpr uint64_t kIntBytes = 4;
inline constexpr uint64_t kTextBytes = 3;  // length and NUL
