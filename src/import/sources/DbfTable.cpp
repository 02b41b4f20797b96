/*
 * Reads a dBase III table one record at a time. Open checks the header, keeps the descriptors in
 * memory and loads the first record; GetField then finds a field by adding up the lengths of the
 * descriptors before it. All reading goes through one record buffer, so asking GetField for a
 * numbered record also changes the current one. Open and GetField turn a CFileException from
 * reading into false, while ReadRecord lets it through to its caller.
 */
#include "import/sources/DbfTable.h"

#include <cstring>
#include <string>

#include "platform/CharCase.h"
#include "platform/CodePage.h"

namespace {

constexpr int kDbfNameBytes = 11;
// One less than the bytes stored, so the last name byte stays free for a terminating zero.
constexpr int kDbfNameChars = 10;
constexpr int kDbfTypeOffset = 11;
constexpr int kDbfLengthOffset = 16;
constexpr int kDbfDecimalsOffset = 17;

// Put together byte by byte, so neither the machine's byte order nor alignment matters: 0x41 0x01
// gives 65 + 256 = 321.
unsigned ReadU16(const unsigned char* p) { return p[0] | (static_cast<unsigned>(p[1]) << 8); }

uint32_t ReadU32(const unsigned char* p) {
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// A descriptor's name: at most ten characters up to a zero byte.
CString DescriptorName(const unsigned char* descriptor) {
    size_t length = 0;
    while (length < kDbfNameChars && descriptor[length] != 0) ++length;
    return CString(std::string(reinterpret_cast<const char*>(descriptor), length));
}

bool IsDbfBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

CDbfTable::CDbfTable() = default;

CDbfTable::~CDbfTable() {
    if (IsOpen()) Abort();
}

uint32_t CDbfTable::GetRecordCount() const { return ReadU32(m_header + 4); }

int CDbfTable::GetHeaderLength() const { return static_cast<int>(ReadU16(m_header + 8)); }

int CDbfTable::GetRecordLength() const { return static_cast<int>(ReadU16(m_header + 10)); }

CString CDbfTable::GetFieldName(int index) const {
    if (index < 0 || index >= m_nDescriptors) return CString();
    return DescriptorName(m_descriptors.data() + static_cast<size_t>(index) * kDescriptorBytes);
}

bool CDbfTable::Open(const CString& path) {
    // An object can be opened again: the old file and every trace of its table go first, so a
    // failed opening does not show the former fields.
    if (IsOpen()) Abort();
    m_descriptors.clear();
    m_record.clear();
    m_nDescriptors = 0;
    std::memset(m_header, 0, sizeof m_header);
    if (!CFile::Open(path.c_str(), modeRead)) return false;
    try {
        if (Read(m_header, kHeaderBytes) != kHeaderBytes) throw CFileException(CFileException::endOfFile);
        m_headerEnd = kHeaderBytes;
        const unsigned headerLength = ReadU16(m_header + 8);
        const unsigned recordLength = ReadU16(m_header + 10);
        const uint64_t fileLength = GetLength();
        // The header must hold its terminator, a record at least its
        // deletion flag, and the records must lie in the file.
        if (headerLength <= kHeaderBytes || recordLength == 0 ||
            headerLength + static_cast<uint64_t>(GetRecordCount()) * recordLength > fileLength)
            throw CFileException(CFileException::invalidFile);
        // The division drops the terminator: three fields give a header length of 32 + 96 + 1 =
        // 129, and 97 / 32 is 3.
        m_nDescriptors = static_cast<int>((headerLength - kHeaderBytes) / kDescriptorBytes);
        // Sized for the whole rest of the header, terminator included, so that reading it leaves
        // the file position at the first record, where ReadRecord goes on.
        m_descriptors.assign(headerLength - kHeaderBytes, 0);
        if (Read(m_descriptors.data(), static_cast<unsigned>(m_descriptors.size())) != m_descriptors.size())
            throw CFileException(CFileException::endOfFile);
        for (int i = 0; i < m_nDescriptors; ++i) {
            unsigned char* descriptor = m_descriptors.data() + static_cast<size_t>(i) * kDescriptorBytes;
            std::string name = DescriptorName(descriptor).str();
            for (char& c : name) c = cp1252::ToUpper(c);
            // All eleven bytes are cleared before the name goes back, which removes anything
            // stored behind its zero byte.
            std::memset(descriptor, 0, kDbfNameBytes);
            std::memcpy(descriptor, name.data(), name.size());
        }
        // The extra byte holds the zero that ends the record. In a table without records the
        // buffer stays zeroed, and a known field of the current record reads as empty text.
        m_record.assign(recordLength + 1u, 0);
        if (GetRecordCount() > 0) ReadRecord();
    } catch (const CFileException&) {
        Abort();
        m_descriptors.clear();
        m_record.clear();
        m_nDescriptors = 0;
        return false;
    }
    return true;
}

void CDbfTable::ReadRecord() {
    const unsigned length = static_cast<unsigned>(GetRecordLength());
    // Keeps the header's length from overrunning the buffer, and refuses the call when no table
    // has been opened, since the buffer is then empty.
    if (m_record.size() < length + 1u) throw CFileException(CFileException::invalidFile);
    if (Read(m_record.data(), length) != length) throw CFileException(CFileException::endOfFile);
    m_record[length] = 0;
}

bool CDbfTable::GetField(int& record, const char* name, CString& text, char& type, int& decimals) {
    text.Empty();
    type = 0;
    decimals = 255;
    if (!IsOpen() || m_record.empty()) return false;
    const uint64_t recordLength = static_cast<uint64_t>(GetRecordLength());
    try {
        if (record != -1) {
            if (record < 0) return false;
            // With a header of 129 bytes and records of 20, record 2 starts at 129 + 2 * 20 = 169.
            // The product is taken in 64 bits so that large tables do not overflow it.
            Seek(static_cast<int64_t>(GetHeaderLength() + static_cast<uint64_t>(record) * recordLength), begin);
            ReadRecord();
        }
        // If only deleted records remain, the loop ends through the exception of a short read and
        // the answer is false. With -1 the number stays -1, though the current record moves on.
        while (m_record[0] == '*') {
            ReadRecord();
            if (record != -1) ++record;
        }
    } catch (const CFileException&) {
        return false;
    }
    std::string wanted(name ? name : "");
    for (char& c : wanted) c = cp1252::ToUpper(c);
    // Starts at 1 to pass the deletion flag. After fields of 4 and 10 characters, the third begins
    // at 15.
    uint64_t offset = 1;
    for (int i = 0; i < m_nDescriptors; ++i) {
        const unsigned char* descriptor = m_descriptors.data() + static_cast<size_t>(i) * kDescriptorBytes;
        const unsigned length = descriptor[kDbfLengthOffset];
        if (DescriptorName(descriptor).CompareNoCase(wanted.c_str()) != 0) {
            offset += length;
            continue;
        }
        // A descriptor reaching past the record describes nothing that can
        // be read.
        if (offset + length > recordLength) return false;
        type = static_cast<char>(descriptor[kDbfTypeOffset]);
        decimals = descriptor[kDbfDecimalsOffset];
        const char* field = m_record.data() + offset;
        size_t n = 0;
        while (n < length && field[n] != 0) ++n;
        size_t first = 0;
        while (first < n && IsDbfBlank(field[first])) ++first;
        while (n > first && IsDbfBlank(field[n - 1])) --n;
        text = codepage::Cp437ToCp1252(std::string_view(field + first, n - first));
        return true;
    }
    return false;
}
