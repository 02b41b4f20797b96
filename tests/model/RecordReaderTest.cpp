// The record reader's integers and amounts, read inside the file's read
// block without a call and across its end through the file: both read what
// the typed stream's own readers read (CPCacheFile::ReadInt, ReadNum), at
// every place a block can end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"

namespace {

using namespace modeltest;

class RecordReaderTest : public ModelTest {};

struct RecordReaderField {
    bool amount;
    int32_t value;     // an integer field
    std::string text;  // an amount's stored text
};

// Integers at the ends of their range and amount texts of every shape: the
// writer's, finer than the class, beyond twelve digits, invalid, empty, no
// number, with a NUL inside.
std::vector<RecordReaderField> RecordReaderFields() {
    std::vector<RecordReaderField> fields;
    for (int32_t value : {0, 1, -1, 1930, INT32_MAX, INT32_MIN}) fields.push_back({false, value, {}});
    for (const std::string& text : {std::string("12.50"), std::string("-0.01"), std::string(""), std::string("#"),
                                    std::string("17.345"), std::string("-17.345"), std::string("123456789012.34"),
                                    std::string("1234567890123.45"), std::string("abc"), std::string("-"),
                                    std::string("12\0" "34", 5), std::string("0.00"), std::string("99999999.99")})
        fields.push_back({true, 0, text});
    return fields;
}

TEST_F(RecordReaderTest, IntegersAndAmountsReadAsTheTypedStreamReadsThemWhereverABlockEnds) {
    const std::vector<RecordReaderField> fields = RecordReaderFields();
    RecordBuilder b;
    for (const RecordReaderField& f : fields) {
        if (f.amount) {
            b.Text(f.text);
        } else {
            b.I32(f.value);
        }
    }
    // The typed stream's readers, field by field.
    std::vector<std::string> expected;
    const auto describe = [](int state, int64_t value) { return std::to_string(state) + ":" + std::to_string(value); };
    ASSERT_TRUE(ReadRecord(folder, b.bytes, kSamtrakFileVersion, [&](CPCacheFile& f) {
                    for (const RecordReaderField& field : fields) {
                        if (field.amount) {
                            CNum2E amount;
                            f.ReadNum(amount);
                            expected.push_back(describe(amount.m_State, amount.m_Value));
                        } else {
                            expected.push_back(std::to_string(f.ReadInt()));
                        }
                    }
                    return f.IsOK();
                }).result);
    // The record reader, in blocks of every size up to the longest field
    // and more.
    for (unsigned block = 1; block <= 24; ++block) {
        SCOPED_TRACE(block);
        std::vector<std::string> read;
        ASSERT_TRUE(ReadRecord(
                        folder, b.bytes, kSamtrakFileVersion,
                        [&](CPCacheFile& f) {
                            CRecordReader in(f);
                            for (const RecordReaderField& field : fields) {
                                if (field.amount) {
                                    const rawamount::Amount amount = in.ReadAmount(CNum2::kDecimals);
                                    read.push_back(describe(amount.m_State, amount.m_Value));
                                } else {
                                    read.push_back(std::to_string(in.ReadInt()));
                                }
                            }
                            return in.IsOK();
                        },
                        block)
                        .result);
        EXPECT_EQ(read, expected);
    }
}

// A file that ends inside an integer or an amount fails the reader, which
// gives 0 and an invalid amount and reports the file damaged once.
TEST_F(RecordReaderTest, AFileEndingInsideAFieldFailsTheReader) {
    RecordBuilder whole;
    whole.I32(1930).Text("12.50");
    for (size_t cut = 1; cut < whole.bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes bytes(whole.bytes.begin(), whole.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        const int warnings = GetModelWarningCount();
        int32_t number = -1;
        rawamount::Amount amount;
        ASSERT_FALSE(ReadRecord(folder, bytes, kSamtrakFileVersion, [&](CPCacheFile& f) {
                         CRecordReader in(f);
                         number = in.ReadInt();
                         amount = in.ReadAmount(CNum2::kDecimals);
                         return in.IsOK();
                     }).result);
        EXPECT_EQ(number, cut < 4 ? 0 : 1930);
        EXPECT_EQ(amount, rawamount::Amount::Invalid());
        EXPECT_EQ(GetModelWarningCount() - warnings, 1);
    }
}

}  // namespace
