// The document's headings for the template-basis export, written by the
// export's own writer: alternatives with the default marked, texts and
// tables in order, rows linked to data, sub-headings; the document is only
// read.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/controller/MallDocHeadings.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "foundation/values/Date.h"
#include "model/data/BaseBokfData.h"
#include "setup/export/MallUnderlagXml.h"

namespace {

// A reference reads "#R<key>#"; the export drops the key's last character.
class MallHeadingsSource : public CMallUnderlagSource {
public:
    std::vector<MallMatrixRubrik> GetMatrixRubriker() const override { return {}; }
    std::vector<MallMatrixRad> GetMatrixRader() const override { return {}; }
    CString GetValutaTyp(const CString& id) const override { return id == "NOT1" ? CString("GK") : CString(); }
    bool GetDataRefKey(const CString& piece, CString& key) const override {
        if (piece.GetLength() < 4 || piece[1] != 'R') return false;
        key = piece.Mid(2, piece.GetLength() - 3);
        return true;
    }
    bool GetDocumentRubriker(std::vector<MallDocRubrik>&) const override { return false; }
};

class MallDocHeadingsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // A small parent company: "LITET" holds, "STORT" does not.
        group.m_nRegelverk = 0;
        group.m_bStorlekSatt = 1;
        group.m_nBokslutTyp = CBaseBokfData::kArsredovisning;
        group.m_bStortForetag = 0;
        group.m_bKoncernModer = 1;
    }
    // Förvaltningsberättelse (alternatives "Stort", "Litet" with a text and
    // a table; the user's own copy of "Stort" chosen) with the sub-heading
    // Noter (one alternative, nothing chosen), then a heading without
    // alternatives.
    static std::unique_ptr<CReportDoc> Document() {
        auto doc = std::make_unique<CReportDoc>("Data");
        doc->Bind(&reporttest::TestReport());
        auto rub = std::make_unique<CReportRub>(CString("Förvaltningsberättelse"));
        rub->SetLevel(1);
        rub->m_strDocId = "S0040";
        rub->AddAlt(reporttest::Alt("Stort", "STORT"));
        auto litet = reporttest::Alt("Litet", "LITET");
        auto text = std::make_unique<CRepText>();
        text->SetTexts("Se #RNOT1x# och #RNOT1x#^^In English #RB2y#");
        litet->AddText(std::move(text));
        auto tabell = reporttest::Tabell(2, 2);
        tabell->GetRow(0)->SetCellText(0, " Kassa ");
        tabell->GetRow(0)->SetCellText(1, "#RA1x#");
        tabell->GetRow(0)->m_strLinkRef = "NOT7";
        tabell->GetRow(1)->SetCellText(0, "Bank");
        litet->AddTabell(std::move(tabell));
        rub->AddAlt(std::move(litet));
        rub->SelectAlt(0);
        auto sub = std::make_unique<CReportRub>(CString("Noter"));
        sub->SetLevel(2);
        sub->m_strDocId = "E12";
        sub->AddAlt(reporttest::Alt("Egen"));
        rub->AddSubRub(std::move(sub));
        doc->InsertRub(0, std::move(rub));
        doc->InsertRub(1, reporttest::Rub("Utan alternativ"));
        doc->MarkAll();
        return doc;
    }
};

TEST_F(MallDocHeadingsTest, TheHeadingDocumentOfADataDocumentMatchesTheGoldenBytes) {
    const std::unique_ptr<CReportDoc> doc = Document();
    const std::vector<MallDocRubrik> headings = CollectMallDocRubriker(*doc);
    const CString xml = BuildMallRubrikXml(MallHeadingsSource(), headings, CPDate(2024, 2, 3), "1.0");
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"
              "<Export Program=\"Pelgo Samtrak\" Version='1.0' Skapad='2024-02-03'>"
              "<RubrikRader>"
              "<RubrikRad Namn='Förvaltningsberättelse' DocID='S0040'><AlternativRader>"
              // The default is the group's choice, not the user's copy.
              "<AlternativRad Namn='Stort' Default=''></AlternativRad>"
              "<AlternativRad Namn='Litet' Default='1'>"
              // Both language variants of the text.
              "<NotRad RadNamn='' KopplingsRef='NOT1' ValutaTyp='GK'/>"
              "<NotRad RadNamn='' KopplingsRef='B2' ValutaTyp='Tomt'/>"
              // The row with a link reference is linked to data.
              "<NotRad RadNamn='Kassa' KopplingsRef='' ValutaTyp=''/>"
              "<NotRad RadNamn='Kassa' KopplingsRef='A1' ValutaTyp='Tomt'/>"
              "</AlternativRad>"
              "</AlternativRader>"
              "<RubrikRad Namn='Noter' DocID='E12'><AlternativRader>"
              "<AlternativRad Namn='Egen' Default='1'></AlternativRad>"
              "</AlternativRader></RubrikRad>"
              "</RubrikRad>"
              "<RubrikRad Namn='Utan alternativ' DocID=''><AlternativRader></AlternativRader></RubrikRad>"
              "</RubrikRader></Export>");
    // Only read: the sub-heading still has no choice, the user's copy stays.
    EXPECT_EQ(nullptr, doc->GetRub(0)->GetSubRub(0)->PeekCurrentAlt());
    ASSERT_NE(nullptr, doc->GetRub(0)->PeekCurrentAlt());
    EXPECT_EQ("Stort", doc->GetRub(0)->PeekCurrentAlt()->GetName());
    EXPECT_EQ(0, reporttest::DataModified());
}

TEST_F(MallDocHeadingsTest, TheControllerGivesTheDataDocumentsHeadingsOnlyWhenItHasOne) {
    CArReportCtrl ctrl{GetSamtrakData()};
    std::vector<MallDocRubrik> headings{MallDocRubrik{}};
    EXPECT_FALSE(ctrl.GetDocumentRubriker(headings));
    EXPECT_EQ(1u, headings.size()) << "left as it was";
    ASSERT_TRUE(ctrl.AdoptData(Document()));
    ASSERT_TRUE(ctrl.GetDocumentRubriker(headings));
    ASSERT_EQ(2u, headings.size());
    EXPECT_EQ("Förvaltningsberättelse", headings[0].name);
    ASSERT_EQ(1u, headings[0].subheadings.size());
    EXPECT_EQ("E12", headings[0].subheadings[0].docId);
    EXPECT_EQ("Utan alternativ", headings[1].name);
}

}  // namespace
