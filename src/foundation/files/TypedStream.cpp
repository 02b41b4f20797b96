// The typed primitives of the program's binary data files.
#include <climits>
#include <cstring>
#include <string>

#include "foundation/files/CacheFile.h"

namespace {

// Longest text a string's 16-bit length field can carry.
constexpr size_t kMaxString = 0xFFFF;
// Longest text a long string may carry: its length field is 32 bits, and a
// text must be able to hold it.
constexpr uint64_t kMaxLongString = INT_MAX - 1;

}  // namespace

// Writing ---------------------------------------------------------------------

void CPCacheFile::WriteString(const char* text) {
    if (!text) text = "";
    WriteString(text, std::strlen(text));
}

void CPCacheFile::WriteString(const char* text, size_t length) {
    // The usual short text goes into the block in one copy: it fits
    // whole, so none of its three parts would have flushed the block.
    if (m_mode == kModeWrite && m_buffer && m_index + length + 3 < kBufferSize) {
        unsigned char* out = m_buffer.get() + m_index;
        std::memcpy(out + 2, text, length);
        m_index += FrameStringRecord(out, length);
        return;
    }
    if (length > kMaxString) {
        // The length field cannot say more; writing the whole text would
        // make every later value of the file unreadable. The longest text the
        // field carries is written and the save reports failure.
        length = kMaxString;
        m_error = true;
    }
    const unsigned char header[2] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8)};
    WriteValue(header, 2);
    WriteValue(text, static_cast<unsigned>(length));
    WriteValue("", 1);
}

void CPCacheFile::WriteLongString(const char* text) {
    if (!text) text = "";
    size_t length = std::strlen(text);
    if (length > kMaxLongString) {
        length = kMaxLongString;
        m_error = true;
    }
    const auto l = static_cast<uint32_t>(length);
    const unsigned char header[4] = {static_cast<unsigned char>(l), static_cast<unsigned char>(l >> 8),
                                     static_cast<unsigned char>(l >> 16), static_cast<unsigned char>(l >> 24)};
    WriteValue(header, 4);
    WriteValue(text, l);
    WriteValue("", 1);
}

void CPCacheFile::WriteInt(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    WriteValue(bytes, 4);
}

void CPCacheFile::WriteShort(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    const unsigned char bytes[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    WriteValue(bytes, 2);
}

void CPCacheFile::WriteNum(const CNum& amount) {
    WriteString(amount.Format(CNum::kStylePlain, '.', CNum::kCharNone).c_str());
}

// Reading ---------------------------------------------------------------------

bool CPCacheFile::ReadValueSlow(void* buffer, unsigned count, unsigned* got) {
    const unsigned n = Read(buffer, count);
    if (got) *got = n;
    if (n == count) return true;
    if (n > 0) m_error = true;  // the file ends inside the value
    return false;
}

CString CPCacheFile::ReadText(uint64_t length) {
    const uint64_t wanted = length + 1;  // the text and its NUL
    if (m_mode == kModeRead && m_index + wanted <= m_blockLength) {
        const char* p = reinterpret_cast<const char*>(m_block + m_index);
        m_index += wanted;
        return CString(p, static_cast<int>(strnlen(p, wanted)));
    }
    if (wanted > kBufferSize) {
        // Never trust a length beyond the bytes the file still holds: a
        // broken length must not make the reader allocate or wait for them.
        const uint64_t position = GetPosition();
        const uint64_t size = GetLength();
        const uint64_t left = size > position ? size - position : 0;
        if (wanted > left || length > kMaxLongString) {
            m_error = true;
            Seek(0, end);
            return CString();
        }
    }
    std::string bytes(static_cast<size_t>(wanted), '\0');
    const unsigned n = Read(bytes.data(), static_cast<unsigned>(wanted));
    if (n < wanted) {
        m_error = true;
        return CString();
    }
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    return CString(std::move(bytes));
}

CString CPCacheFile::ReadString() {
    unsigned char header[2];
    if (!ReadValue(header, 2)) return CString();
    return ReadText(static_cast<uint64_t>(header[0]) | static_cast<uint64_t>(header[1]) << 8);
}

CString CPCacheFile::ReadLongString() {
    unsigned char header[4];
    if (!ReadValue(header, 4)) return CString();
    return ReadText(static_cast<uint64_t>(header[0]) | static_cast<uint64_t>(header[1]) << 8 |
                    static_cast<uint64_t>(header[2]) << 16 | static_cast<uint64_t>(header[3]) << 24);
}

int32_t CPCacheFile::ReadInt() {
    unsigned char b[4];
    if (!ReadValue(b, 4)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

int16_t CPCacheFile::ReadShort() {
    unsigned char b[2];
    if (!ReadValue(b, 2)) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
}

void CPCacheFile::ReadNum(CNum& target) {
    unsigned char header[2];
    unsigned got = 0;
    if (!ReadValue(header, 2, &got)) {
        // Nothing at all at the end of the file reads as an empty amount.
        if (got == 0) {
            target.ParseStored("");
        } else {
            target.SetInvalid();
        }
        return;
    }
    const bool flagged = m_error;
    const CString text = ReadText(static_cast<uint64_t>(header[0]) | static_cast<uint64_t>(header[1]) << 8);
    if (m_error && !flagged) {
        target.SetInvalid();  // cut off inside the text
        return;
    }
    target.ParseStored(text.c_str());
}

bool CPCacheFile::ReadBytes(void* buffer, unsigned count) {
    // Before the first block there is no block to copy from, not even none
    // of its bytes.
    if (count == 0) return true;
    ReadValue(buffer, count);
    return true;
}
