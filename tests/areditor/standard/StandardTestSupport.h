// The standard documents' fixture: a template with a five-level chapter
// (a K3 alternative at level 4), a balance sheet the report has, a hidden
// document, an XBRL-only chapter, a K2-only one, notes, and two headings
// with company-kind conditions; the report holds only the balance sheet.
#pragma once

#include "annualreport/controller/RepDiffDoc.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/controller/ArSTree.h"

namespace areditortest {

inline std::unique_ptr<CReportRub> StandardRub(const char* name, int level, const char* docId = "") {
    auto rub = LevelRub(name, level, 1);
    rub->m_strDocId = docId;
    return rub;
}

inline std::unique_ptr<CReportDoc> StandardTemplate() {
    auto doc = std::make_unique<CReportDoc>(CString("Mall"));
    auto chapter = StandardRub("Förvaltningsberättelse", 1, "S0010");
    auto l2 = StandardRub("Verksamheten", 2);
    auto l3 = StandardRub("Händelser", 3);
    auto l4 = StandardRub("Detalj", 4);
    l4->GetAlt(0)->SetRegime(CReportAlt::kRegimeK3);
    l4->AddSubRub(StandardRub("Djupt", 5));
    l3->AddSubRub(std::move(l4));
    l2->AddSubRub(std::move(l3));
    chapter->AddSubRub(std::move(l2));
    doc->InsertRub(0, std::move(chapter));
    doc->InsertRub(1, StandardRub("Balansräkning", 1, "S0040"));
    doc->InsertRub(2, StandardRub("Förkortad resultaträkning", 1));
    auto xbrl = StandardRub("XBRL-uppgifter", 1);
    xbrl->GetAlt(0)->m_bXbrlAlt = 1;
    xbrl->AddSubRub(StandardRub("Vanlig under XBRL", 2));
    doc->InsertRub(3, std::move(xbrl));
    auto k2 = StandardRub("Bara K2", 1);
    k2->GetAlt(0)->m_bK2Only = 1;
    doc->InsertRub(4, std::move(k2));
    auto notes = StandardRub("Noter", 1);
    notes->AddSubRub(StandardRub("Balansräkning, not", 2));
    doc->InsertRub(5, std::move(notes));
    auto large = StandardRub("Stora företag", 1);
    large->SetCondition("STORT");
    doc->InsertRub(6, std::move(large));
    auto small = StandardRub("Små företag", 1);
    small->SetCondition("LITET");
    doc->InsertRub(7, std::move(small));
    return doc;
}

class StandardTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        auto data = std::make_unique<CReportDoc>(CString("Data"));
        data->InsertRub(0, StandardRub("Balansräkning", 1, "S0040"));
        Adopt(StandardTemplate(), std::move(data));
    }
};

}  // namespace areditortest
