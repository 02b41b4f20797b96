// The annual report's road in the real main window, offscreen, under both
// rule sets: a new group made by the start guide (the shipped template in
// the templates folder, written at start), 33106 opens the annual-report
// window, which makes the standard report and shows its pages; the print
// centre's job writes the report as a PDF file; the group closed (the
// report saved) and opened again shows the same report without a question.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "annualreport/ArNewGroupTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/frame/ArMDI.h"
#include "annualreport/frame/ArReviewDlg.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "model/services/GroupDialogs.h"
#include "platform/CodePage.h"
#include "printroad/JobTestSupport.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"

namespace {

// Dialog 163 answered OK as it opens: annual accounts, a small group.
class ArRoadSizeUi : public CStorlekDialogUi {
public:
    bool AskStorlek(void*, Choice& choice) override {
        ++asked;
        choice.arsredovisning = true;
        choice.stor = false;
        return true;
    }
    int asked = 0;
};

std::vector<std::string> ArRoadHeadings(const CArReportCtrl& report) {
    std::vector<std::string> names;
    const CReportDoc* doc = report.GetDataDoc();
    for (int i = 0; doc && i < doc->GetRubCount(); ++i) names.push_back(doc->GetRub(i)->GetName().str());
    return names;
}

class ArRoadFrameTest : public arnewgrouptest::NewGroupFrameTest {
protected:
    void SetUp() override {
        NewGroupFrameTest::SetUp();
        m_sizeUi = SetStorlekDialogUi(&sizeUi);
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList()) delete sub;
        (void)SetStorlekDialogUi(m_sizeUi);
        NewGroupFrameTest::TearDown();
    }

    CArReviewDlg* Review() const {
        return dynamic_cast<CArReviewDlg*>(frame->FindMDIChild(kAnnualReportWindowClass));
    }

    printtest::CScriptedPrinterSystem printers;
    printtest::CScriptedPrintUi printUi;
    ArRoadSizeUi sizeUi;

private:
    CStorlekDialogUi* m_sizeUi = nullptr;
};

TEST_F(ArRoadFrameTest, TheWindowMakesShowsPrintsAndKeepsTheStandardReport) {
    struct ArRoadCase {
        const char* group;
        bool k3;
        const char* screenshot;
        const char* principles;
    };
    const ArRoadCase cases[] = {
        {"Koncern Regel", false, "ArMDI.png", "allmänna råd. Koncernredovisningen"},
        {"Koncern Tre", true, "ArMDI_K3.png", "allmänna råd BFNAR 2012:1"},
    };
    for (const ArRoadCase& c : cases) {
        SCOPED_TRACE(c.group);
        RunNewGroup(c.group, c.k3);
        ASSERT_TRUE(Group().m_bOpen);
        EXPECT_EQ(Group().m_nRegelverk == 3, c.k3);
        // The group's name as the company details give it.
        const std::string company = std::string(c.group) + " AB";
        GroupKHAppData().m_name = CString(company.c_str());
        CArReportCtrl* report = GetArReportCtrl();
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(report->HasNoData());
        messages.boxes.clear();
        sizeUi.asked = 0;

        // 33106: the window makes the report the group needs and shows it.
        EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
        QCoreApplication::processEvents();
        CArReviewDlg* review = Review();
        ASSERT_NE(review, nullptr);
        EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
        // The group's size is asked first while it is unset.
        EXPECT_EQ(sizeUi.asked, 1);
        const std::vector<std::string> headings = ArRoadHeadings(*report);
        ASSERT_EQ(headings.size(), 11u);
        EXPECT_EQ(headings.front(), "Försättsblad");
        EXPECT_TRUE(report->IsDataModified());
        ASSERT_EQ(review->GetDocumentCount(), 11);
        EXPECT_GT(review->GetPageCount(), 5);
        EXPECT_EQ(review->GetDocumentPage(0), 0);
        // The documents turn to their pages in the report's order.
        int previous = 0;
        for (int i = 0; i < review->GetDocumentCount(); ++i) {
            EXPECT_EQ(review->GetDocumentName(i).str(), headings[static_cast<size_t>(i)]);
            const int page = review->GetDocumentPage(i);
            if (page < 0) continue;
            EXPECT_GE(page, previous) << i;
            previous = page;
        }
        EXPECT_TRUE(frame->SendCommand(ID_LAST_DOCUMENT));
        EXPECT_EQ(review->GetDocumentSelection(), 10);
        if (review->GetDocumentPage(10) >= 0) {
            EXPECT_EQ(review->GetPreview()->GetCurrentPage(), review->GetDocumentPage(10));
        }
        EXPECT_TRUE(frame->SendCommand(ID_FIRST_DOCUMENT));
        EXPECT_EQ(review->GetDocumentSelection(), 0);
        EXPECT_EQ(review->GetPreview()->GetCurrentPage(), 0);
        // Editing does nothing in the review.
        EXPECT_TRUE(frame->SendCommand(ID_NEW_RECORD));
        EXPECT_EQ(ArRoadHeadings(*report), headings);
        QMdiSubWindow* arWindow = frame->MdiArea()->activeSubWindow();
        ASSERT_NE(arWindow, nullptr);
        // Opened beside no other window: at the dialog's size, not as a bare
        // title bar.
        EXPECT_GT(arWindow->widget()->height(), 300);
        EXPECT_GT(arWindow->widget()->width(), 500);
        const QImage shot = frame->grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + c.screenshot));

        // The print centre's job with every document ticked, as a PDF file.
        PrintSelection selection;
        InitPrintSelection(selection);
        for (auto&& ticked : selection.printouts) ticked = false;
        selection.printouts[kPrintAnnualReport] = true;
        ASSERT_TRUE(PrintoutProviders().annualReport);
        selection.annualReport = PrintoutProviders().annualReport->Collect();
        ASSERT_EQ(selection.annualReport->GetCount(), 11);
        for (int i = 0; i < 11; ++i) EXPECT_TRUE(selection.annualReport->IsChosen(i));
        const std::string pdf = groups.Native(std::string(c.group) + ".pdf");
        printUi.savePath = codepage::Utf8ToCp1252(pdf);
        EXPECT_TRUE(BuildPrintJob(selection, kJobOutputPdf));
        const std::string words = printtest::PdfWords(pdf);
        EXPECT_NE(words.find(codepage::Cp1252ToUtf8("Årsredovisning för")), std::string::npos)
            << words;
        EXPECT_NE(words.find(company), std::string::npos) << words;
        // The contents give each document a page number.
        for (const char* entry : {"Förvaltningsberättelse", "Noter"}) {
            const std::regex line(codepage::Cp1252ToUtf8(entry) + " [0-9]+(-[0-9]+)?\n");
            EXPECT_TRUE(std::regex_search(words, line)) << entry << "\n" << words;
        }
        EXPECT_NE(words.find("Not 1 "), std::string::npos) << words;
        EXPECT_NE(words.find(codepage::Cp1252ToUtf8(c.principles)), std::string::npos) << words;

        // Closed (the report saved) and opened again: the same report, no
        // question, no new documents.
        const CString folder = groups.Cp1252() + c.group + "/";
        ASSERT_TRUE(frame->CloseGroup(false));
        EXPECT_EQ(frame->FindMDIChild(kAnnualReportWindowClass), nullptr);
        ASSERT_TRUE(std::filesystem::exists(Bin(c.group)));
        messages.boxes.clear();
        ASSERT_TRUE(frame->OpenGroup(folder));
        report = GetArReportCtrl();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(ArRoadHeadings(*report), headings);
        EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
        QCoreApplication::processEvents();
        ASSERT_NE(Review(), nullptr);
        EXPECT_EQ(Review()->GetDocumentCount(), 11);
        EXPECT_EQ(ArRoadHeadings(*report), headings);
        EXPECT_EQ(sizeUi.asked, 1);
        EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
        ASSERT_TRUE(frame->CloseGroup(false));
    }
}

}  // namespace
