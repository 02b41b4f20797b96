// CDbfTable reads one table file in the dBase III format (".dbf"): the
// table header, the field descriptors and the text of a named field of a
// record.
//
// The file (little-endian):
//   offset 0   version byte
//          1   date of the last update (year, month, day)
//          4   u32 number of records
//          8   u16 header length: 32 + 32 per field + the terminator
//         10   u16 record length, the deletion flag included
//         12   20 reserved bytes
//         32   the field descriptors, 32 bytes each, up to the header length:
//              name (11 bytes, zero-padded), type letter at 11, length at
//              16, decimals at 17
// The records follow the header: a deletion flag ('*' deleted, ' ' in
// use), then the fields in descriptor order as OEM (code page 437) text.
//
// The header is checked before anything is made from it: a header length
// of 32 bytes or less, a record length of 0, or records reaching past the
// end of the file refuse the table; a field lying beyond the record's end
// is never read.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/File.h"

class CDbfTable : public CFile {
public:
    static constexpr unsigned kHeaderBytes = 32;
    static constexpr unsigned kDescriptorBytes = 32;

    // An unopened table without buffers.
    CDbfTable();
    // Closes the file without raising anything.
    ~CDbfTable() override;

    using CFile::Open;
    // Opens the table: its header and descriptors read (names in upper
    // case) and the first record made current when there is one. False,
    // with the file closed, when the file cannot be opened or read or its
    // header is refused.
    bool Open(const CString& path);

    // The field of a record: record is the record's number from 0 (-1: the
    // current record); deleted records are passed over, the number moving
    // on with them. text is the field's bytes up to a zero byte, trimmed
    // and in cp1252; type its type letter, decimals its decimals. False
    // when the record cannot be read or the table has no such field (the
    // name compared without regard to case); text is then empty, type 0
    // and decimals 255.
    bool GetField(int& record, const char* name, CString& text, char& type, int& decimals);

    // Reads the next record into the record buffer; a short read raises a
    // CFileException (endOfFile).
    void ReadRecord();

    uint32_t GetRecordCount() const;
    int GetHeaderLength() const;
    int GetRecordLength() const;
    // (header length - 32) / 32, rounded down.
    int GetDescriptorCount() const { return m_nDescriptors; }
    // A descriptor's name as stored (upper case); empty for another index.
    CString GetFieldName(int index) const;

private:
    unsigned char m_header[kHeaderBytes] = {};
    int m_nDescriptors = 0;
    uint64_t m_headerEnd = 0;
    std::vector<unsigned char> m_descriptors;
    std::vector<char> m_record;
};
