// The buffered binary file of the program's data files and its typed stream.
//
// CPCacheFile is a CFile with an optional block in memory that serves either
// reading (mode 1: blocks of kReadBlockSize) or writing (mode 2: 10000
// bytes), an error flag that records any failure for the caller to test at
// the end, and a file-version member that the readers and writers of a data
// file pass down to nested record code.
//
// The typed primitives (all integers little-endian, no padding):
//   string       u16 length L, then the L bytes and a NUL
//   long string  u32 length L, then the L bytes and a NUL
//   int, long    4 bytes, signed 32-bit
//   short        2 bytes
//   amount       a string holding the amount's text: Format style 0 with '.'
//                and no grouping; "#" for invalid, the empty text for empty
//
// Failures of the underlying file set the error flag and pass the
// CFileException on. A value cut off by the end of the file, a length that
// claims more bytes than the file holds and a text too long for its length
// field set the error flag; writers decide success by IsOK() after the last
// write, readers after reading a count or a record.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <emmintrin.h>

#include "foundation/values/Num.h"
#include "platform/CString.h"
#include "platform/File.h"

class CPCacheFile : public CFile {
public:
    enum Mode : int { kModeNone = 0, kModeRead = 1, kModeWrite = 2 };
    // The block of writing: pending bytes are written when they would reach
    // it.
    static constexpr unsigned kBufferSize = 10000;
    // Reading asks the system for a block of this many bytes at a time, into
    // one buffer made when read mode is entered: a group's data file of
    // 30 MB comes in about 120 reads. The file stands at the block's end,
    // and seeks inside the block touch no file.
    static constexpr unsigned kReadBlockSize = 256 * 1024;

    CPCacheFile() = default;
    // Reading in blocks of readBlockSize bytes (at least 1): tests take small
    // blocks to meet many block ends in small files.
    explicit CPCacheFile(unsigned readBlockSize) : m_readBlockSize(readBlockSize > 0 ? readBlockSize : 1) {}
    // Closes an open file (writing pending bytes) without raising anything.
    ~CPCacheFile() override;

    // Opens through CFile; the mode stays as it was. The error flag is
    // cleared on success and set on failure.
    bool Open(const char* fileName, unsigned openFlags, CFileException* error = nullptr) override;
    // The same for the file name of a held folder (CFile::OpenIn).
    bool OpenIn(const filesys::HeldFolder& folder, const CString& name, unsigned openFlags,
                CFileException* error = nullptr) override;

    void SetMode(int mode);
    void SetReadMode() { SetMode(kModeRead); }
    void SetWriteMode() { SetMode(kModeWrite); }
    int GetMode() const { return m_mode; }

    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;
    // The logical position, or kBadPosition.
    uint64_t Seek(int64_t offset, unsigned from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    void SetLength(uint64_t newLength) override;
    void Flush() override;
    // Writes pending bytes, then closes; the mode and the buffer are kept.
    void Close() override;
    // Closes, dropping pending bytes.
    void Abort() override;

    bool IsOK() const { return !m_error; }
    // Records a failure that the caller will see through IsOK.
    void SetError() { m_error = true; }
    void SetVersion(int version) { m_version = version; }
    int GetVersion() const { return m_version; }

    // 1 a block was read, -1 end of file, 0 misuse (outside read mode).
    int FillBuffer();
    // Writes the pending bytes: 1 done, 0 failed.
    int FlushBuffer();
    // Writes straight to the file: 1 done, 0 refused (bytes are pending).
    int WriteThrough(const void* buffer, unsigned count);
    // The block of writing (kBufferSize bytes); true when it exists.
    bool AllocBuffer();
    // Drops the read block; the file is sought back to the logical position.
    void DiscardReadBuffer();

    // Typed primitives --------------------------------------------------------
    // A text longer than 65535 bytes is cut to 65535 and sets the error flag.
    void WriteString(const char* text);
    // The same for a text of length bytes (no NUL among them).
    void WriteString(const char* text, size_t length);
    // Frames a string record around a text of length bytes (at most 65535)
    // already placed at out + 2: the 16-bit length before it, the NUL after
    // it. Gives the record's size. For writers that build many records in a
    // buffer of their own before one Write.
    static size_t FrameStringRecord(unsigned char* out, size_t length) {
        out[0] = static_cast<unsigned char>(length);
        out[1] = static_cast<unsigned char>(length >> 8);
        out[2 + length] = '\0';
        return length + 3;
    }
    void WriteLongString(const char* text);
    void WriteInt(int32_t value);
    void WriteLong(int32_t value) { WriteInt(value); }
    void WriteShort(int16_t value);
    void WriteNum(const CNum& amount);
    void WriteNum0(const CNum0& amount) { WriteNum(amount); }
    void WriteNum1(const CNum1& amount) { WriteNum(amount); }
    void WriteNum2(const CNum2& amount) { WriteNum(amount); }
    void WriteNum3(const CNum3& amount) { WriteNum(amount); }
    void WriteNum4(const CNum4& amount) { WriteNum(amount); }
    void WriteNum5(const CNum5& amount) { WriteNum(amount); }
    void WriteNum6(const CNum6& amount) { WriteNum(amount); }

    // At the end of the file (no byte at all) the readers give the empty
    // text or 0 and leave the flag alone; a value cut off inside sets it.
    CString ReadString();
    CString ReadLongString();
    int32_t ReadInt();
    int32_t ReadLong() { return ReadInt(); }
    int16_t ReadShort();
    // Reads an amount into the target's class (its decimals decide the
    // rounding of finer digits); a value cut off inside is invalid.
    void ReadNum(CNum& target);
    CNum0 ReadNum0() { return ReadNumAs<CNum0>(); }
    CNum1 ReadNum1() { return ReadNumAs<CNum1>(); }
    CNum2 ReadNum2() { return ReadNumAs<CNum2>(); }
    CNum3 ReadNum3() { return ReadNumAs<CNum3>(); }
    CNum4 ReadNum4() { return ReadNumAs<CNum4>(); }
    CNum5 ReadNum5() { return ReadNumAs<CNum5>(); }
    CNum6 ReadNum6() { return ReadNumAs<CNum6>(); }
    bool ReadBytes(void* buffer, unsigned count);
    // Skips the empty strings (a zero length and the NUL) that follow
    // whole in the read block, at most max of them; returns how many.
    unsigned SkipEmptyStringsInBlock(unsigned max) {
        if (m_mode != kModeRead || m_index >= m_blockLength) return 0;
        const uint64_t left = m_blockLength - m_index;
        // An empty string is three zero bytes: a run of n of them is the
        // first 3n bytes of the run of zero bytes here.
        const uint64_t wanted = std::min<uint64_t>(left, uint64_t{max} * 3);
        const auto skipped = static_cast<unsigned>(LeadingZeroBytes(m_block + m_index, wanted) / 3);
        m_index += uint64_t{skipped} * 3;
        return skipped;
    }
    // How many of the n bytes at p are zero before the first that is not.
    // A large group's amount columns are mostly empty, in runs of
    // thousands: they are looked at sixteen bytes at a time.
    static size_t LeadingZeroBytes(const unsigned char* p, size_t n) {
        size_t i = 0;
        const __m128i zero = _mm_setzero_si128();
        for (; n - i >= 16; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
            if (zeros != 0xFFFFu) return i + static_cast<size_t>(__builtin_ctz(~zeros));
        }
        for (; n - i >= 8; i += 8) {
            uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            if (word != 0) return i + LowestNonZeroByte(word);
        }
        while (i < n && p[i] == 0) ++i;
        return i;
    }
    // The unread bytes of the read block, for readers that walk many
    // records at once: where they begin and how many (none outside read
    // mode). They stay valid until the next read, seek or change of mode;
    // ConsumeBlockBytes moves past the ones used. kBlockSlack bytes after
    // the last may be read too (their contents mean nothing), so that a
    // reader may load a whole word at a record's end.
    const unsigned char* BlockBytes(unsigned& available) const {
        available = m_mode == kModeRead && m_index < m_blockLength ? static_cast<unsigned>(m_blockLength - m_index) : 0;
        return available > 0 ? m_block + m_index : nullptr;
    }
    void ConsumeBlockBytes(unsigned count) { m_index += count; }
    static constexpr unsigned kBlockSlack = 16;
    // The next i32 without a call, when it lies whole in the read block;
    // false, nothing read, otherwise (ReadInt then reads it).
    bool ReadIntInBlock(int32_t& value) {
        if (m_mode != kModeRead || m_index + 4 > m_blockLength) return false;
        const unsigned char* p = m_block + m_index;
        value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        m_index += 4;
        return true;
    }
    // The next string without a copy, when its length field, its bytes and
    // a NUL after them lie whole in the read block: text points at it in
    // the block (NUL-terminated, valid until the next read), length is
    // what ReadString would give, and the position moves past it. False,
    // nothing read, otherwise; ReadString then reads it.
    bool ReadStringInBlock(const char*& text, int& length) {
        unsigned stored = 0;
        if (!ReadStringRecordInBlock(text, stored)) return false;
        length = stored == 0 ? 0 : static_cast<int>(strnlen(text, stored));
        return true;
    }
    // The same with the length field as stored: the text may end at a NUL
    // before it. For readers that look at every byte anyway and need no
    // second pass to find the end.
    bool ReadStringRecordInBlock(const char*& text, unsigned& stored) {
        if (m_mode != kModeRead || m_index + 3 > m_blockLength) return false;
        const unsigned char* p = m_block + m_index;
        const unsigned length = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
        if (m_index + 3 + length > m_blockLength || p[2 + length] != 0) return false;
        text = reinterpret_cast<const char*>(p + 2);
        stored = length;
        m_index += 3 + length;
        return true;
    }

private:
    // The state of a file just opened (or not): no block, the error flag as
    // the open went.
    bool Opened(bool ok);

    template <class T>
    T ReadNumAs() {
        T value;
        ReadNum(value);
        return value;
    }

    // Reads exactly count bytes of one value: true when all came; a partial
    // read sets the error flag. *got receives the count that came.
    bool ReadValue(void* buffer, unsigned count, unsigned* got = nullptr) {
        if (m_mode == kModeRead && m_index + count <= m_blockLength) {
            std::memcpy(buffer, m_block + m_index, count);
            m_index += count;
            if (got) *got = count;
            return true;
        }
        return ReadValueSlow(buffer, count, got);
    }
    bool ReadValueSlow(void* buffer, unsigned count, unsigned* got);
    void WriteValue(const void* buffer, unsigned count) {
        if (m_mode == kModeWrite && m_buffer && m_index + count < kBufferSize) {
            std::memcpy(m_buffer.get() + m_index, buffer, count);
            m_index += count;
            return;
        }
        Write(buffer, count);
    }
    // The place of the lowest byte of a nonzero word that is not zero.
    static size_t LowestNonZeroByte(uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) {
            return static_cast<size_t>(__builtin_ctzll(word)) / 8;
        } else {
            return static_cast<size_t>(__builtin_clzll(word)) / 8;
        }
    }
    // A buffer of size bytes and kBlockSlack more, the slack zeroed; null
    // when the memory is not there.
    static std::unique_ptr<unsigned char[]> NewBlockBuffer(size_t size);
    // The block of reading (m_readBlockSize bytes); true when it exists.
    bool AllocReadBlock();
    // The text of a string whose length field said length bytes.
    CString ReadText(uint64_t length);
    // Drops the read block, seeking the file back to the logical position
    // when bytes of the block were still unread.
    void DropReadBlock();

    bool m_error = true;
    int m_version = -1;
    int m_mode = kModeNone;
    unsigned m_readBlockSize = kReadBlockSize;
    // The block of writing.
    std::unique_ptr<unsigned char[]> m_buffer;
    // The block of reading, and where it lies.
    std::unique_ptr<unsigned char[]> m_readBlock;
    const unsigned char* m_block = nullptr;
    uint64_t m_blockStart = 0;
    unsigned m_blockLength = 0;
    uint64_t m_index = 0;
};

// The forms the program creates when it writes and when it reads a data
// file; they behave exactly as CPCacheFile.
class CPWriteFile : public CPCacheFile {
public:
    using CPCacheFile::CPCacheFile;
};
class CPReadFile : public CPCacheFile {
public:
    using CPCacheFile::CPCacheFile;
};
