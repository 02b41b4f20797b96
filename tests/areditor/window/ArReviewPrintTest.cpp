// The review shows the pages the print prints, in the real main window,
// offscreen: new group accounts whose only figures come from an intra-group
// voucher; Ctrl+H opens the annual report in review; the voucher is changed
// in its own window with the keys and "Överför"; Ctrl+H brings the report
// back. The review's pages, the editor's preview ("Förhandsgranska...") and
// the print centre's PDF file are read with `pdftotext -layout` and show the
// same front page and the same group income statement, with the voucher's
// new amount.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "areditor/window/ArDlgTestSupport.h"
#include "areditor/window/ArReportTies.h"
#include "model/documents/VerifLista.h"
#include "model/documents/VerifPost.h"
#include "model/services/DocWindows.h"
#include "platform/CodePage.h"
#include "printroad/JobTestSupport.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/preview/ModalPreviewDlg.h"
#include "shell/print/PrintDlg.h"
#include "shell/views/DlgView.h"
#include "tables/InstallTables.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/verif/VerifDlg.h"
#include "worksheets/verif/VerifGrid.h"

namespace {

// The lines of a page of a PDF file (from 1) as `pdftotext -layout` lays
// them out, in Windows-1252, without the page's number ("1(1)", "3(11)"):
// a document reviewed alone is numbered within itself.
std::vector<std::string> ReviewPrintPage(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    const std::string text = printtest::RunTool({"pdftotext", "-layout", "-f", number, "-l", number, pdf, "-"});
    std::vector<std::string> lines;
    for (std::string line : artie::Lines(codepage::Utf8ToCp1252(text).str())) {
        line = std::regex_replace(line, std::regex("\\s*[0-9]+\\([0-9]+\\)\\s*$"), "");
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The page (from 1) of the PDF file whose lines hold the title alone; 0
// when none does.
int ReviewPrintPageOf(const std::string& pdf, const std::string& title) {
    const int pages = printtest::PdfPageCount(pdf);
    for (int page = 1; page <= pages; ++page)
        for (const std::string& line : ReviewPrintPage(pdf, page))
            if (artie::Trim(line) == title) return page;
    return 0;
}

std::string ReviewPrintJoined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += codepage::Cp1252ToUtf8(line.c_str()) + "\n";
    return joined;
}

class ArReviewPrintTest : public ardlgtest::ArStartFrameTest {
protected:
    void SetUp() override {
        // As at start: the tables, the worksheets and the group commands
        // once the main window exists.
        ArStartFrameTest::SetUp();
        InstallTables();
        for (const std::function<void()>& hook : FrameTools().frameCreated) hook();
        AddGroupSetupHandlers(*frame);
        m_previousHost = SetDocWindowHost(&m_worksheetWindows);
        InstallWorksheets();
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->AcceptClose();
        QApplication::processEvents();
        ArStartFrameTest::TearDown();
        (void)SetDocWindowHost(m_previousHost);
    }

    // The review's pages written to a PDF file as they stand.
    std::string ReviewPdf(CArDlg& dlg, const char* name) {
        CString target = groups.Cp1252() + name;
        EXPECT_TRUE(dlg.GetReviewJob().SaveAsPdf(false, false, &target, nullptr, true));
        return groups.Native(name);
    }
    // 33009: the annual report's page ticked, every document chosen, the
    // PDF file written.
    std::string PrintPdf(const char* name) {
        printUi.savePath = groups.Cp1252() + name;
        RunOnModal<CPrintDlg>([](CPrintDlg& centre) {
            CPrintTab* page = ardlgtest::TickAnnualReportPage(centre);
            ASSERT_NE(page, nullptr);
            for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("&Alla")) button->click();
            QCoreApplication::processEvents();
            auto* toPdf = qobject_cast<QAbstractButton*>(centre.GetDlgItem(IDC_PRINT_PDF));
            ASSERT_NE(toPdf, nullptr);
            toPdf->click();
            RunOnModal<CPrintDlg>([](CPrintDlg& again) { again.EndDialog(IDCANCEL); });
        });
        EXPECT_TRUE(frame->SendCommand(ID_PRINT_CENTRE));
        QCoreApplication::processEvents();
        return groups.Native(name);
    }
    // "Förhandsgranska...": the editor's preview of the current document,
    // its pages written to a PDF file before it closes.
    std::string EditorPreviewPdf(CArDlg& dlg, const char* name) {
        CString target = groups.Cp1252() + name;
        bool written = false;
        RunOnModal<CModalPreviewDlg>([&](CModalPreviewDlg& preview) {
            written = preview.GetJob().SaveAsPdf(false, false, &target, nullptr, true);
            preview.EndDialog(IDCANCEL);
        });
        ClickIn(dlg.GetDlgItem(CArDlg::IDC_AR_PREVIEWBTN));
        QApplication::processEvents();
        EXPECT_TRUE(written);
        return groups.Native(name);
    }

    printtest::CScriptedPrinterSystem printers;
    printtest::CScriptedPrintUi printUi;

private:
    CWorksheetWindowHost m_worksheetWindows;
    CDocWindowHost* m_previousHost = nullptr;
};

TEST_F(ArReviewPrintTest, TheReviewShowsWhatThePrintPrintsAfterAVoucherChanges) {
    MakeGroup("Koncern Granskning");
    // An intra-group sale of 60 000 eliminated: the parent company's net
    // sales debited, its raw materials and consumables credited. The
    // companies hold no balances, so the group's net sales are the
    // voucher's alone.
    CSamtrakData& group = Group();
    ASSERT_GE(group.m_KolumnHanterare.FindRadId("NOI"), 0);
    ASSERT_GE(group.m_KolumnHanterare.FindRadId("ROFI"), 0);
    auto* voucher = static_cast<CVerifPost*>(group.m_DocHant.Add(std::make_unique<CVerifPost>(false)));
    voucher->m_strNummer = "1";
    voucher->m_nElimTyp = 100;
    voucher->m_strText = "Försäljning inom koncernen";
    for (const auto& [code, debit, credit] : {std::tuple{"NOI", "60000", ""}, {"ROFI", "", "60000"}}) {
        CVerifRad& row = voucher->AddRad();
        row.m_strRadID = code;
        row.m_nBolagID = 1;
        if (*debit) row.m_Debet.ParseStored(debit);
        if (*credit) row.m_Kredit.ParseStored(credit);
    }
    group.m_KolumnHanterare.RecalcEliminations();

    // Ctrl+H: the report in review, on its front page.
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    frame->MdiArea()->activeSubWindow()->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(dlg->IsReviewMode());
    const std::string reviewedCover = ReviewPdf(*dlg, "granskning-framsida.pdf");
    const std::string previewedCover = EditorPreviewPdf(*dlg, "forhandsgranskning-framsida.pdf");

    // The group's income statement reviewed: the voucher's 60 000.
    CReportRub* income = nullptr;
    for (int row = 0; row < dlg->GetTree()->count() && !income; ++row) {
        const CArTreeItem* item = CArTreeItemList::AsItem(dlg->GetTree()->GetNodeAt(row));
        if (item && item->IsRub() && item->GetRub()->GetName() == "Resultaträkning - samtraken") income = item->GetRub();
    }
    ASSERT_NE(income, nullptr);
    ClickRow(*dlg, RowOf(*dlg, income));
    ASSERT_TRUE(dlg->IsReviewMode());
    const std::string before = ReviewPrintJoined(ReviewPrintPage(ReviewPdf(*dlg, "granskning-fore.pdf"), 1));
    ASSERT_TRUE(std::regex_search(before, std::regex(codepage::Cp1252ToUtf8("\n\\s*Nettoomsättning\\s+-60 000\n"))))
        << before;

    // The voucher in its window: 70 000 typed on both rows, "Överför".
    ASSERT_TRUE(WorksheetCommands().OpenVerif(voucher->m_nID));
    QApplication::processEvents();
    CVerifDlg* voucherWindow = nullptr;
    for (CVerifDlg* found : frame->findChildren<CVerifDlg*>())
        if (found->isVisible()) voucherWindow = found;
    ASSERT_NE(voucherWindow, nullptr);
    CVerifGrid& grid = *voucherWindow->GetGrid();
    for (const auto& [row, column] : {std::pair{1, 2}, {2, 3}}) {
        grid.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid.SetCurrentCell(row, column));
        QApplication::processEvents();
        if (!grid.IsActiveCurrentCell()) {
            ASSERT_TRUE(grid.ActivateCurrentCell());
        }
        QWidget* editor = grid.GetActiveEditor();
        ASSERT_NE(editor, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, "70000");
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    ClickIn(voucherWindow->GetDlgItem(CVerifDlg::IDC_VERIF_TRANSFER));
    ASSERT_EQ(voucher->GetRad(0)->m_Debet.ToInt(), 70000);
    ASSERT_EQ(voucher->GetRad(1)->m_Kredit.ToInt(), 70000);

    // Ctrl+H: the annual report again, in review on the same document.
    Activate();
    Key(Qt::Key_H, Qt::ControlModifier);
    Activate();
    ASSERT_EQ(Editor(), dlg);
    ASSERT_EQ(frame->ActiveChildWindow(), dlg);
    ASSERT_TRUE(dlg->IsReviewMode());
    const std::string reviewed = ReviewPdf(*dlg, "granskning-efter.pdf");

    // The print centre's PDF file.
    const std::string printed = PrintPdf("utskrift.pdf");
    ASSERT_TRUE(std::filesystem::exists(printed));

    // The same income statement, line by line, with 0 - 70 000 as the
    // group's net sales.
    const int printedPage = ReviewPrintPageOf(printed, "Koncernens resultaträkning");
    ASSERT_GT(printedPage, 0);
    const std::string reviewedText = ReviewPrintJoined(ReviewPrintPage(reviewed, 1));
    const std::string printedText = ReviewPrintJoined(ReviewPrintPage(printed, printedPage));
    EXPECT_EQ(reviewedText, printedText);
    for (const std::string* text : {&reviewedText, &printedText})
        EXPECT_TRUE(std::regex_search(*text, std::regex(codepage::Cp1252ToUtf8("\n\\s*Nettoomsättning\\s+-70 000\n"))))
            << *text;

    // The same front page in the review, the editor's preview and the
    // print: the group's annual report and consolidated accounts.
    const std::string printedCover = ReviewPrintJoined(ReviewPrintPage(printed, 1));
    EXPECT_EQ(ReviewPrintJoined(ReviewPrintPage(reviewedCover, 1)), printedCover);
    EXPECT_EQ(ReviewPrintJoined(ReviewPrintPage(previewedCover, 1)), printedCover);
    EXPECT_TRUE(std::regex_search(printedCover,
                                  std::regex(ardlgtest::TextPattern(codepage::Cp1252ToUtf8(
                                      "Årsredovisning och koncernredovisning för Koncern Granskning AB")))))
        << printedCover;
}

}  // namespace
