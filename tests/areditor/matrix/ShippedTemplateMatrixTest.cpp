// The shipped annual-report template in the data matrix ("Uppgifter ÅR"):
// every field the template names is a row of the matrix of a report made
// from it, each translated with the rate the shipped defaults give it, and
// the documents that hold fields are the matrix's document list.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "MallFiles.h"
#include "MatrixTestSupport.h"
#include "annualreport/controller/RepDiffDoc.h"
#include "annualreport/format/MatrixFields.h"

namespace {

using namespace matrixtest;

class ShippedTemplateMatrixTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
        // The program's templates folder with the shipped files.
        std::filesystem::create_directories(folder.File("program/mall"));
        for (const char* name : {"ardok.mal", "SamtrakMall.xml"})
            std::filesystem::copy_file(malltest::ShippedFilePath(name), folder.File("program/mall/" + std::string(name)),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(Ctrl().LoadTemplate(GetTemplateFilePath("ardok.mal")));
        // The report of every document the template offers, as the
        // standard-document choice makes it.
        Ctrl().AttachDocument();
        CRepDiffDoc& diff = Ctrl().GetDiffDoc();
        diff.CompareWith(Ctrl().GetTemplateDoc(), Ctrl().GetDataDoc());
        for (int i = 0; i < diff.GetCount(); ++i)
            if (CRepDiffRub* entry = diff.GetEntry(i); entry && entry->IsMissing()) entry->SetTicked(true);
        diff.Update();
    }

    // The row ids of the matrix fields the template's file names.
    static std::set<std::string> TemplateFieldIds() {
        std::set<std::string> ids;
        const CString bytes(malltest::ShippedBytes("ardok.mal").c_str());
        int position = 0;
        for (;;) {
            const CString token = NextFieldToken(bytes, position);
            if (position < 0) break;
            CString id;
            if (GetMatrixFieldId(token, id)) ids.insert(id.str());
        }
        return ids;
    }
};

TEST_F(ShippedTemplateMatrixTest, EveryFieldTheTemplateNamesIsAMatrixRowWithItsRate) {
    const std::set<std::string> named = TemplateFieldIds();
    ASSERT_GT(named.size(), 60u);
    CMatrixData matrix(&group);
    matrix.PrepareRateTypes(false);
    std::set<std::string> rows;
    for (int r = 0; r < matrix.GetLogicalRowCount(); ++r)
        if (matrix.IsValueRow(r)) rows.insert(matrix.GetRowId(r).str());
    EXPECT_EQ(rows, named);

    // The rates an accountant translates each kind of fact with: counts of
    // people and translation differences not at all (their currency cells
    // closed), opening balances at the opening rate, balances at the year's
    // end at the closing rate, the year's flows at the average rate.
    const std::map<std::string, const char*> rates = {
        {"AnstKvinnor", ""},       {"AnstMan", ""},         {"GoodwillOmrakn", ""},
        {"MaskinerAnskIB", "Ing.BK"}, {"InventarierAvskrIB", "Ing.BK"},
        {"SakBankmedel", "Utg.BK"},  {"EventOvriga", "Utg.BK"},
        {"RevUppdrag", "GK"},        {"LonOvriga", "GK"},     {"ByggnaderAvskr", "GK"},
    };
    for (const auto& [id, rate] : rates) EXPECT_EQ(matrix.GetRateType(id.c_str(), ""), rate) << id;
    // Every field has its rate among the shipped defaults.
    std::set<std::string> defaults;
    for (const CRadIDValutaDefault& entry : GetRadIDValutaDefaults()) defaults.insert(entry.m_strRadID.str());
    EXPECT_EQ(defaults, named);

    // The notes that hold fields are the documents to choose; a document
    // without one (the directors' report) is not.
    std::set<std::string> documents;
    for (const CRubrik& entry : matrix.GetRubriker())
        if (entry.m_pRub) documents.insert(entry.m_pRub->GetName().str());
    for (const char* name : {"Medelantalet anställda", "Arvode till revisorer", "Goodwill", "Ställda säkerheter",
                             "Eventualförpliktelser", "Löner, ersättningar och sociala kostnader"})
        EXPECT_EQ(documents.count(name), 1u) << name;
    EXPECT_EQ(documents.count("Verksamheten"), 0u);
}

}  // namespace
