// The dBase table reader: fields of live and deleted records, names in any
// case, OEM texts, and headers that must be refused before anything is made
// from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "import/sources/DbfTable.h"

namespace {

// One column of the table under construction. Bytes() turns it into a 32-byte descriptor: the name
// fills at most the first 11 bytes, zero padded, and length and decimals get one byte each, so
// values above 255 would lose their high bits.
struct DbfField {
    std::string name;
    char type;
    int length;
    int decimals;
};

// A table file as dBase III writes it; the header's numbers may be given
// wrong on purpose.
struct DbfBuilder {
    // Their order is also the order of the columns in a record, so the texts in records must be
    // laid out to match.
    std::vector<DbfField> fields;
    std::vector<std::string> records;  // each with its deletion flag
    int headerLength = -1;             // -1: 32 + 32 per field + 1
    int recordLength = -1;             // -1: 1 + the fields' lengths
    int64_t recordCount = -1;          // -1: the records given

    std::vector<unsigned char> Bytes() const {
        // With the three fields of AccountTable() this gives 32 + 96 + 1 = 129.
        const int hl = headerLength >= 0 ? headerLength : 32 + 32 * static_cast<int>(fields.size()) + 1;
        int rl = 1;
        for (const DbfField& f : fields) rl += f.length;
        // Only the number in the header changes; the records are still written exactly as given,
        // which is how a test makes the two disagree.
        if (recordLength >= 0) rl = recordLength;
        // Held as 64 bits until here, so that 0xFFFFFFFF can be asked for while -1 still means
        // "count them".
        const uint32_t count = static_cast<uint32_t>(recordCount >= 0 ? recordCount : static_cast<int64_t>(records.size()));
        std::vector<unsigned char> out(32, 0);
        out[0] = 0x03;
        out[1] = 114;
        out[2] = 3;
        out[3] = 5;
        // The header's numbers are little-endian: a count of 3 is written as 03 00 00 00.
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<unsigned char>(count >> (8 * i));
        out[8] = static_cast<unsigned char>(hl);
        out[9] = static_cast<unsigned char>(hl >> 8);
        out[10] = static_cast<unsigned char>(rl);
        out[11] = static_cast<unsigned char>(rl >> 8);
        for (const DbfField& f : fields) {
            std::vector<unsigned char> d(32, 0);
            for (size_t i = 0; i < f.name.size() && i < 11; ++i) d[i] = static_cast<unsigned char>(f.name[i]);
            d[11] = static_cast<unsigned char>(f.type);
            d[16] = static_cast<unsigned char>(f.length);
            d[17] = static_cast<unsigned char>(f.decimals);
            out.insert(out.end(), d.begin(), d.end());
        }
        out.push_back(0x0D);
        // Cuts as well as pads. A length of 32 drops every descriptor and the 0x0D, and a length
        // of 148 puts 19 zero bytes after the terminator of a three-field table. The records
        // follow at this offset in either case.
        out.resize(static_cast<size_t>(hl), 0);
        for (const std::string& r : records) out.insert(out.end(), r.begin(), r.end());
        return out;
    }
};

// KONTO.DBF as a bookkeeping program keeps it: number, name and balance.
DbfBuilder AccountTable() {
    DbfBuilder b;
    b.fields = {{"KONTONR", 'C', 4, 0}, {"namn", 'C', 12, 0}, {"SALDO", 'N', 10, 2}};
    return b;
}

// Lays out one record of AccountTable(): 1 + 4 + 12 + 10 = 27 bytes. The balance is right-aligned
// and must not exceed 10 characters, since the count of leading spaces is an unsigned subtraction.
std::string Record(char flag, const std::string& nr, const std::string& name, const std::string& saldo) {
    // Longer texts are cut to the column, so the columns after them keep their offsets.
    auto pad = [](std::string s, size_t n) {
        s.resize(n, ' ');
        return s;
    };
    return std::string(1, flag) + pad(nr, 4) + pad(name, 12) + std::string(10 - saldo.size(), ' ') + saldo;
}

class DbfTableTest : public ::testing::Test {
protected:
    CString Write(const DbfBuilder& b, const char* name = "KONTO.DBF") {
        TempFolder::WriteAll(folder.File(name), b.Bytes());
        return CString(folder.File(name));
    }

    // The field's text, or "<none>" when GetField refused.
    std::string Field(CDbfTable& table, int& record, const char* name) {
        // Values GetField would not leave by itself, so the checks below prove that a refusal
        // resets all three outputs.
        CString text = "kvar";
        char type = 'x';
        int decimals = 7;
        if (!table.GetField(record, name, text, type, decimals)) {
            EXPECT_EQ(text, "");
            EXPECT_EQ(type, 0);
            EXPECT_EQ(decimals, 255);
            return "<none>";
        }
        lastType = type;
        lastDecimals = decimals;
        return text.str();
    }

    TempFolder folder;
    char lastType = 0;
    int lastDecimals = 0;
};

TEST_F(DbfTableTest, FieldsOfTheRecords) {
    DbfBuilder b = AccountTable();
    b.records = {Record(' ', "1910", "Kassa", "1200.50"), Record(' ', "2440", "Lev\x94r skuld", "-30.00")};
    CDbfTable table;
    ASSERT_TRUE(table.Open(Write(b)));
    EXPECT_EQ(table.GetDescriptorCount(), 3);
    // The file holds "namn"; the table gives field names back in capitals.
    EXPECT_EQ(table.GetFieldName(1), "NAMN");
    EXPECT_EQ(table.GetRecordCount(), 2u);

    // The current record after opening is the first one.
    int current = -1;
    EXPECT_EQ(Field(table, current, "KONTONR"), "1910");
    EXPECT_EQ(current, -1);
    // Records are numbered from 0, so this is the second one.
    int record = 1;
    // Trimmed, from code page 437, the name in any case.
    EXPECT_EQ(Field(table, record, "Namn"), "Levör skuld");
    EXPECT_EQ(lastType, 'C');
    EXPECT_EQ(Field(table, record, "saldo"), "-30.00");
    EXPECT_EQ(lastType, 'N');
    EXPECT_EQ(lastDecimals, 2);
    // A name that merely begins with a known field name does not match it.
    EXPECT_EQ(Field(table, record, "SALDOX"), "<none>");
    record = 2;
    EXPECT_EQ(Field(table, record, "KONTONR"), "<none>");  // past the last record
}

TEST_F(DbfTableTest, DeletedRecordsArePassedOver) {
    DbfBuilder b = AccountTable();
    // Records 5 to 7 are deleted. The account number is 1000 plus the record's index, so the text
    // read tells which record it came from.
    for (int i = 0; i < 10; ++i)
        b.records.push_back(Record(i >= 5 && i <= 7 ? '*' : ' ', std::to_string(1000 + i), "K", "0"));
    CDbfTable table;
    ASSERT_TRUE(table.Open(Write(b)));
    // Starting at 5, the read skips 5, 6 and 7, and moves the caller's number on to 8.
    int record = 5;
    EXPECT_EQ(Field(table, record, "KONTONR"), "1008");
    EXPECT_EQ(record, 8);
    // Asked for the current record, the number stays -1.
    int current = -1;
    // Record 0 is live, so getting 1008 here shows that the read above left the table's current
    // record at 8.
    EXPECT_EQ(Field(table, current, "KONTONR"), "1008");
    EXPECT_EQ(current, -1);
}

TEST_F(DbfTableTest, ATableWithoutRecordsOpens) {
    DbfBuilder b = AccountTable();
    CDbfTable table;
    ASSERT_TRUE(table.Open(Write(b)));
    int record = 0;
    EXPECT_EQ(Field(table, record, "KONTONR"), "<none>");
}

TEST_F(DbfTableTest, TheDescriptorCountFollowsTheHeaderLength) {
    DbfBuilder b = AccountTable();
    b.records = {Record(' ', "1910", "Kassa", "1")};
    // Makes 148 bytes. After the 32-byte head there is room for three whole descriptors and 20
    // bytes more, which must not count as a fourth. Finding "Kassa" also requires the records to
    // be looked for at byte 148, not right after the terminator.
    b.headerLength = 32 + 3 * 32 + 20;  // not 32 + 32n + 1
    CDbfTable table;
    ASSERT_TRUE(table.Open(Write(b)));
    EXPECT_EQ(table.GetDescriptorCount(), 3);
    int record = 0;
    EXPECT_EQ(Field(table, record, "NAMN"), "Kassa");
}

TEST_F(DbfTableTest, HeadersThatCannotBeTrustedAreRefused) {
    struct Case {
        const char* name;
        int headerLength;
        int recordLength;
        int64_t recordCount;
        bool opens;
    } cases[] = {
        {"header of 32 bytes: no terminator", 32, -1, -1, false},
        {"header of 33 bytes: no fields", 33, -1, 0, true},
        {"record length 0", -1, 0, -1, false},
        {"record length 1: the deletion flag alone", -1, 1, 0, true},
        {"more records than the file holds", -1, -1, 3, false},
        {"a count far beyond the file", -1, -1, 0xFFFFFFFF, false},
        {"exactly the records the file holds", -1, -1, 2, true},
        {"a header longer than the file", 5000, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbfBuilder b = AccountTable();
        // Two records of 27 bytes after a header of 129 make a file of 183 bytes: a count of 2
        // fits exactly, while 3 would need 210.
        b.records = {Record(' ', "1910", "Kassa", "1"), Record(' ', "1920", "Bank", "2")};
        b.headerLength = c.headerLength;
        b.recordLength = c.recordLength;
        b.recordCount = c.recordCount;
        if (c.headerLength == 5000) b.records.clear();
        std::vector<unsigned char> bytes = b.Bytes();
        // Bytes() pads the header to the full 5000 bytes, so the file is cut to 200 to make the
        // header reach past its end.
        if (c.headerLength == 5000) bytes.resize(200);
        TempFolder::WriteAll(folder.File("t.dbf"), bytes);
        CDbfTable table;
        EXPECT_EQ(table.Open(CString(folder.File("t.dbf"))), c.opens);
        // After a refused Open the table must stay closed, and GetField must refuse too instead of
        // reading with numbers from the bad header.
        if (!c.opens) {
            EXPECT_FALSE(table.IsOpen());
            int record = 0;
            EXPECT_EQ(Field(table, record, "KONTONR"), "<none>");
        }
    }
    CDbfTable missing;
    EXPECT_FALSE(missing.Open(CString(folder.File("saknas.dbf"))));
}

TEST_F(DbfTableTest, AFieldReachingPastTheRecordIsNotRead) {
    DbfBuilder b;
    b.fields = {{"A", 'C', 4, 0}, {"B", 'C', 200, 0}};
    // The record is 11 bytes. A takes bytes 1 to 4, while B would run from 5 to 204. The table
    // still opens and A stays readable; B is refused whole, not shortened to the 6 bytes present.
    b.recordLength = 1 + 4 + 6;  // the file's records are shorter than B
    b.records = {" abcdBBBBBB", " efghCCCCCC"};
    CDbfTable table;
    ASSERT_TRUE(table.Open(Write(b, "kort.dbf")));
    int record = 1;
    EXPECT_EQ(Field(table, record, "A"), "efgh");
    EXPECT_EQ(Field(table, record, "B"), "<none>");
}

}  // namespace
