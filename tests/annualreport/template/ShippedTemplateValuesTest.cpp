// The shipped annual-report template against the program's evaluation: every
// placeholder of its texts expanded on the shipped group, and the table of
// document ids giving an older report's headings the template's ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MallFiles.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/conversion/RepConversions.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepText.h"
#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/values/Placeholders.h"
#include "model/services/KHAppData.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"

namespace {

using namespace reporttest;

// The text's sum markers: the table sums compute them, not the expansion.
bool TemplateSumMarker(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    return trimmed.CompareNoCase("#SUM#") == 0 || trimmed.CompareNoCase("#DELSUM#") == 0 ||
           trimmed.CompareNoCase("#RADSUM#") == 0;
}

// Every text of a heading and below it that the printout expands: titles,
// body texts, column headings and cells of every alternative.
void CollectTemplateTexts(CReportRub& rub, std::vector<CString>& texts) {
    texts.push_back(rub.GetTitleText1());
    texts.push_back(rub.GetTitleText2());
    for (int a = 0; a < rub.GetAltCount(); ++a) {
        CReportAlt& alt = *rub.GetAlt(a);
        for (int p = 0; p < alt.GetPartCount(); ++p) {
            if (CRepTabell* table = alt.GetTabell(p)) {
                for (int c = 0; c < table->GetColumnCount(); ++c) {
                    texts.push_back(table->GetColumn(c)->GetHeading(true));
                    texts.push_back(table->GetColumn(c)->GetHeading(false));
                }
                for (int r = 0; r < table->GetRowCount(); ++r) {
                    const CRepTabellRad& row = *table->GetRow(r);
                    for (int c = 0; c < row.GetCellCount(); ++c) texts.push_back(row.GetCell(c)->m_strText);
                }
            } else if (auto* text = dynamic_cast<CRepText*>(alt.GetPart(p))) {
                texts.push_back(text->GetText1());
                texts.push_back(text->GetText2());
            }
        }
    }
    for (int i = 0; i < rub.GetSubRubCount(); ++i) CollectTemplateTexts(*rub.GetSubRub(i), texts);
}

class ShippedTemplateValuesTest : public ShippedReportTest {
protected:
    CReportDoc& ReadTemplate() {
        messages.boxes.clear();
        EXPECT_TRUE(ctrl.LoadTemplate(malltest::ShippedFilePath("ardok.mal").c_str()));
        EXPECT_TRUE(messages.boxes.empty());
        if (!ctrl.GetTemplateDoc()) throw std::runtime_error("no template");
        return *ctrl.GetTemplateDoc();
    }

    CArReportCtrl ctrl{GetSamtrakData()};
};

TEST_F(ShippedTemplateValuesTest, EveryPlaceholderIsExpandedOnTheShippedGroup) {
    CReportDoc& doc = ReadTemplate();
    std::vector<CString> texts;
    for (int i = 0; i < doc.GetRubCount(); ++i) CollectTemplateTexts(*doc.GetRub(i), texts);
    CSaldoFromRadID radIds;
    radIds.BuildRadMaps();
    CKontoBuf kontoBuf(&group);
    // The company details as the annual report's details give them.
    GroupKHAppData().m_board.chairman = "Ordförande Olsson";
    GroupKHAppData().m_board.md = "Direktör Dahl";
    GroupKHAppData().m_board.authorisedAuditor = "Revisor Rask";
    GroupKHAppData().m_boardTown = "Sundsvall";
    CArFieldMan fields;
    fields.Refresh(nullptr, &group);
    CArReportContext report;
    report.fields = &fields;
    report.group = &group;
    int expanded = 0;
    std::string joined;
    for (const CString& original : texts) {
        if (original.Find('#') < 0 || TemplateSumMarker(original)) continue;
        SCOPED_TRACE(original.c_str());
        CString text = original;
        EXPECT_TRUE(ExpandPlaceholders(radIds, kontoBuf, &report, text, false));
        EXPECT_EQ(text.Find('#'), -1) << text.c_str();
        joined += text.str() + "\n";
        ++expanded;
    }
    EXPECT_GT(expanded, 20);
    // The group's own values stand where the placeholders stood.
    EXPECT_NE(joined.find("Styrelsen och verkställande direktören för Koncernen AB,"), std::string::npos) << joined;
    EXPECT_NE(joined.find("räkenskapsåret 2023-01-01 - 2023-12-31."), std::string::npos) << joined;
    EXPECT_NE(joined.find("2023\n"), std::string::npos) << joined;
    // The details stand where the signatures and the directors' report
    // place them.
    EXPECT_NE(joined.find("Styrelsen har sitt säte i Sundsvall."), std::string::npos) << joined;
    EXPECT_NE(joined.find("Ordförande Olsson\nDirektör Dahl\n"), std::string::npos) << joined;
    EXPECT_NE(joined.find("________________________________\r\nRevisor Rask\r\nAuktoriserad revisor"),
              std::string::npos)
        << joined;
}

TEST_F(ShippedTemplateValuesTest, TheIdTableGivesAnOlderReportsHeadingsTheTemplatesIds) {
    CReportDoc& tmpl = ReadTemplate();
    // An older report: the template's headings, every id gone, and a heading
    // of the user's own.
    auto data = std::make_unique<CReportDoc>("Data");
    std::vector<std::pair<CString, CString>> expected;
    for (int i = 0; i < tmpl.GetRubCount(); ++i) {
        auto copy = std::make_unique<CReportRub>(*tmpl.GetRub(i), true);
        std::vector<CReportRub*> stack{copy.get()};
        while (!stack.empty()) {
            CReportRub* rub = stack.back();
            stack.pop_back();
            rub->m_strDocId.Empty();
            for (int s = 0; s < rub->GetSubRubCount(); ++s) stack.push_back(rub->GetSubRub(s));
        }
        data->InsertRub(data->GetRubCount(), std::move(copy));
    }
    data->InsertRub(data->GetRubCount(), Rub("Egen rubrik"));
    data->MarkAll();
    ASSERT_TRUE(ctrl.AdoptData(std::move(data)));
    CRepVisitorConvertDocId visitor(malltest::ShippedFilePath("ARKONVID.MAL").c_str());
    visitor.VisitCtrl(ctrl);
    EXPECT_TRUE(messages.boxes.empty());
    // Every heading of the template, at every depth, has its id back.
    CReportDoc& converted = *ctrl.GetDataDoc();
    std::vector<std::pair<CReportRub*, CReportRub*>> pairs;
    for (int i = 0; i < tmpl.GetRubCount(); ++i) pairs.emplace_back(tmpl.GetRub(i), converted.GetRub(i));
    int compared = 0;
    while (!pairs.empty()) {
        auto [from, to] = pairs.back();
        pairs.pop_back();
        SCOPED_TRACE(from->GetName().c_str());
        ASSERT_EQ(from->GetName(), to->GetName());
        EXPECT_EQ(to->m_strDocId, from->m_strDocId);
        ++compared;
        ASSERT_EQ(from->GetSubRubCount(), to->GetSubRubCount());
        for (int s = 0; s < from->GetSubRubCount(); ++s) pairs.emplace_back(from->GetSubRub(s), to->GetSubRub(s));
    }
    EXPECT_EQ(compared, 33);
    // The user's own heading gets an own id.
    EXPECT_TRUE(IsOwnDocId(*converted.GetRub(converted.GetRubCount() - 1)));
}

}  // namespace
