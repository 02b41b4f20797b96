// Shared set-up of the annual-report document's tests: the open group (the
// shipped group of the model's tests, with the group's and the parent
// company's shipped statement templates), clean modified flags, and small
// builders of headings, alternatives and tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ShippedGroupFixture.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportDoc.h"
#include "model/ModelTestSupport.h"
#include "setup/BrRrMall.h"

namespace reporttest {

// The report the documents of the tests belong to (Bind): it records their
// changes, and its group is the open group, the tests' group. Every test
// starts and ends with both flags clear.
inline CReportOwner& TestReport() {
    static CReportOwner report;
    report.group = GetSamtrakData();
    return report;
}
inline void ClearModifiedFlags() { TestReport().modified = ReportModifiedFlags(); }
inline int TemplateModified() { return TestReport().modified.templateModified; }
inline int DataModified() { return TestReport().modified.dataModified; }

// An alternative with a name and, when given, a default condition; of the
// tests' report.
inline std::unique_ptr<CReportAlt> Alt(const char* name, const char* condition = nullptr) {
    auto alt = std::make_unique<CReportAlt>(CString(name));
    alt->Bind(&TestReport());
    if (condition) alt->SetCondition(condition);
    return alt;
}

// A table of the given columns (headings "K0", "K1", ...; amounts, width 20)
// and rows of empty cells; of the tests' report.
inline std::unique_ptr<CRepTabell> Tabell(int columns, int rows) {
    auto tabell = std::make_unique<CRepTabell>(1);
    tabell->Bind(&TestReport());
    for (int c = 0; c < columns; ++c)
        tabell->AppendNewColumn(("K" + std::to_string(c)).c_str(), kRepTypBelopp, 20, "Aktuellt");
    for (int r = 0; r < rows; ++r) tabell->AppendNewRow();
    return tabell;
}

// An alternative whose parts are a text, a table and a text.
inline std::unique_ptr<CReportAlt> AltWithParts(const char* name) {
    auto alt = Alt(name);
    alt->AddText(std::make_unique<CRepText>());
    alt->AddTabell(Tabell(2, 2));
    alt->AddText(std::make_unique<CRepText>());
    return alt;
}

// A heading with its alternatives; of the tests' report.
inline std::unique_ptr<CReportRub> Rub(const char* name, int alternatives = 0) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->Bind(&TestReport());
    rub->SetLevel(1);
    for (int i = 0; i < alternatives; ++i) rub->AddAlt(AltWithParts(("Alt " + std::to_string(i + 1)).c_str()));
    return rub;
}

// The names of a document's top-level headings, joined by blanks.
inline std::string RubNames(const CReportDoc& doc) {
    std::string names;
    for (int i = 0; i < doc.GetRubCount(); ++i) names += (i ? " " : "") + doc.GetRub(i)->GetName().str();
    return names;
}

inline std::string SubRubNames(const CReportRub& rub) {
    std::string names;
    for (int i = 0; i < rub.GetSubRubCount(); ++i) names += (i ? " " : "") + rub.GetSubRub(i)->GetName().str();
    return names;
}

// Every test with the shell's defaults, the model's test group as the open
// group and clean modified flags.
class ReportTest : public modeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ClearModifiedFlags();
    }
    void TearDown() override {
        ClearModifiedFlags();
        ModelTest::TearDown();
    }
};

// The shipped group (kronor, fiscal year 2023, regime 0 unless a test sets
// it) with the four shipped statement templates of its income-statement
// form loaded as the open group's.
class ShippedReportTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        shippedgroup::BuildShippedGroup(group, "RrkTab.mal", "BrTab.mal", 1, 0);
        Load(group.m_pBrSamtrak, false, "Br.mal", true);
        Load(group.m_pRrSamtrak, false, "RrK.mal", false);
        Load(group.m_pBrModer, true, "BrM.mal", true);
        Load(group.m_pRrModer, true, "RrMK.mal", false);
    }
    void TearDown() override {
        for (auto* tree : {&group.m_pBrSamtrak, &group.m_pRrSamtrak, &group.m_pBrModer, &group.m_pRrModer})
            tree->reset();
        ReportTest::TearDown();
    }
    static void Load(std::unique_ptr<CRowTemplateTree>& slot, bool parent, const char* file, bool br) {
        auto tree = std::make_unique<CBrRrSamtrakTreeNodePtrList>();
        ASSERT_TRUE(tree->ReadFromFile(parent, CString(SAMTRAK_MALL_DIR "/") + file, br, false)) << file;
        slot = std::move(tree);
    }
    static CBrRrTreeNodePtrList& Tree(std::unique_ptr<CRowTemplateTree>& slot) {
        return dynamic_cast<CBrRrTreeNodePtrList&>(*slot);
    }
    // The row of a tree by its text.
    static CBrRrMallNodeInfo& Row(std::unique_ptr<CRowTemplateTree>& slot, const char* text) {
        CBrRrMallNodeInfo* row = Tree(slot).FindByName(text);
        if (!row) throw std::runtime_error(std::string("no row ") + text);
        return *row;
    }
    static int Id(std::unique_ptr<CRowTemplateTree>& slot, const char* text) {
        return static_cast<int>(Row(slot, text).GetUnikId());
    }
};

}  // namespace reporttest
