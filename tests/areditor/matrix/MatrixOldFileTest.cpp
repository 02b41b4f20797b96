// A group data file of version 94 (before the foreign amounts), built by the
// model's builders with a parent in SEK and a subsidiary in euro, opened
// beside the report our controller saved: the reader's rebuild gives every
// value the report names its foreign amounts.
#include <gtest/gtest.h>

#include <filesystem>

#include "MatrixTestSupport.h"
#include "areditor/matrix/MatrixInstall.h"
#include "model/CompanyRecordSupport.h"
#include "model/GroupFileBuilder.h"
#include "model/GroupTestSupport.h"
#include "model/services/ShellServices.h"

namespace {

using namespace matrixtest;
using modeltest::Bytes;
using modeltest::RecordBuilder;

// One value of a version-94 dictionary: amount, adjustment, previous
// amount, previous adjustment, import texts, import reference and order.
Bytes OldMatrixDictionary(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& values) {
    RecordBuilder b;
    b.I32(static_cast<int32_t>(values.size()));
    for (const auto& [key, amounts] : values)
        b.Text(key).Text(amounts.first).Text("").Text(amounts.second).Text("").Text("").Text("").I32(-1);
    return b.bytes;
}

// The group file of the version with the companies in place of the empty
// company list the builder writes.
Bytes OldGroupFile(int version, const std::vector<Bytes>& companies) {
    Bytes bytes = modeltest::BuildGroupFile(version);
    RecordBuilder list;
    list.Text("Koncernen").Text("").I32(0);
    const auto at = std::search(bytes.begin(), bytes.end(), list.bytes.begin(), list.bytes.end());
    EXPECT_NE(at, bytes.end());
    if (at == bytes.end()) return bytes;
    RecordBuilder filled;
    filled.Text("Koncernen").Text("").I32(static_cast<int32_t>(companies.size()));
    for (const Bytes& company : companies) filled.Append(company);
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(list.bytes.size()));
    bytes.insert(bytes.begin() + offset, filled.bytes.begin(), filled.bytes.end());
    return bytes;
}

class MatrixOldFileTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        modeltest::SetUpGroupFolder(folder);
        InstallMatrix();
    }
    void TearDown() override {
        UninstallMatrix();
        ShellServices().baseGroup = false;
        MatrixTest::TearDown();
    }

    Bytes Company(int id, int roll, int parentId, const char* name, const char* code, const Bytes& matrix) {
        modeltest::StoredCompany c;
        c.id = id;
        c.roll = roll;
        c.moderId = parentId;
        c.namn = name;
        c.kortNamn = name;
        c.valuta = code;
        c.fgValuta = code;
        modeltest::CompanyRecordParts parts;
        parts.matrix.assign(matrix.begin(), matrix.end());
        return modeltest::BuildCompanyRecord(94, c, parts);
    }
};

TEST_F(MatrixOldFileTest, AVersion94FileOpensWithForeignAmountsFilled) {
    BuildReport();
    std::filesystem::create_directories(folder.Native("Koncern/bin"));
    ASSERT_TRUE(Ctrl().SaveDataTo(GetGroupBinFilePath("ArDok.bin")));
    // The group is opened afresh: nothing of the report is kept in memory.
    Ctrl().DropDocument();
    reporttest::ClearModifiedFlags();
    const Bytes file = OldGroupFile(
        94, {Company(1, CBolag::kModer, 0, "Moder AB", "SEK", OldMatrixDictionary({{"IB", {"1000", "900"}}})),
             Company(2, CBolag::kDotter, 1, "Dotter EU", "EUR",
                     OldMatrixDictionary({{"IB", {"1095", "100"}}, {"UTANFOR", {"5", ""}}}))});
    messages.QueueAnswer(1);
    bool cancelled = false;
    ASSERT_EQ(modeltest::ReadGroupBytes(group, folder, file, cancelled), CSamtrakData::kReadOK)
        << (messages.boxes.empty() ? std::string() : messages.boxes.back().text.str());
    ASSERT_EQ(group.m_BolagHanterare.GetSize(), 2);
    ASSERT_NE(Ctrl().GetDataDoc(), nullptr) << "the report is read before the rebuild";
    const CMatrixIDDictionary& moder = Stored(group.m_BolagHanterare.GetAt(0)->GetMatrixIDDictionary());
    const CMatrixIDDictionary& dotter = Stored(group.m_BolagHanterare.GetAt(1)->GetMatrixIDDictionary());
    EXPECT_EQ(moder.Lookup("IB")->m_strValBelopp, "1 000,00");
    EXPECT_EQ(moder.Lookup("IB")->m_strFgValBelopp, "900");
    // 1095 / 10,95 (the euro's average rate of the program's currency table).
    EXPECT_EQ(dotter.Lookup("IB")->m_strValBelopp, "100,00");
    EXPECT_EQ(dotter.Lookup("IB")->m_strFgValBelopp, "100");
    EXPECT_EQ(dotter.Lookup("UTANFOR")->m_strValBelopp, "") << "not a row of the report";
    const CArRefPost& koncern = *Stored(group.GetMatrixIDDictionary(false)).Lookup("IB");
    EXPECT_EQ(koncern.m_strBelopp, "2 095");
    EXPECT_EQ(koncern.m_nKursTyp, CArRefPost::kKursGK);

    // The same file read as the base of new accounts: the texts copied.
    Ctrl().DropDocument();
    reporttest::ClearModifiedFlags();
    ShellServices().baseGroup = true;
    messages.QueueAnswer(1);
    ASSERT_EQ(modeltest::ReadGroupBytes(group, folder, file, cancelled), CSamtrakData::kReadOK)
        << (messages.boxes.empty() ? std::string() : messages.boxes.back().text.str());
    EXPECT_EQ(Stored(group.m_BolagHanterare.GetAt(1)->GetMatrixIDDictionary()).Lookup("IB")->m_strValBelopp, "1095");
}

}  // namespace
