// The whole annual report laid out through the print road on the
// fixed-metrics device: the golden pages of the fixture report, the table
// of contents against the pages the headings start on, the note numbers in
// the statements and the notes, the page headers by the level-1 settings,
// a selection, a single heading and English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "annualreport/print/ArFixtureReport.h"
#include "annualreport/print/ArPrintTestSupport.h"
#include "platform/ScopedValue.h"

namespace {

using namespace arprinttest;

std::string ArPrintGoldenPath(const char* name) {
    return std::string(SAMTRAK_TEST_DATA_DIR "/print-") + name;
}

std::string ArPrintReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every page's commands, pages separated by "=== page n".
std::string ArPrintAllPages(const ArDumpJob& job) {
    std::string out;
    for (size_t i = 0; i < job.pages.size(); ++i) out += "=== page " + std::to_string(i + 1) + "\n" + job.pages[i];
    return out;
}

// Compares with the golden file; on a difference the pages are written
// beside the test program for review.
void ExpectGoldenPages(const ArDumpJob& job, const char* name) {
    const std::string actual = ArPrintAllPages(job);
    const std::string golden = ArPrintReadFile(ArPrintGoldenPath(name));
    if (actual != golden) {
        std::ofstream(std::string("actual-print-") + name, std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs; the laid-out pages are in actual-print-" << name;
    }
}

// The page (from 1) on which the heading's mark stands, -1 when none.
int ArPrintPageOf(const ArDumpJob& job, const std::string& name) {
    for (size_t i = 0; i < job.pages.size(); ++i)
        if (job.pages[i].find("PlaceHolder y=") != std::string::npos &&
            job.pages[i].find("\"" + name + "\"") != std::string::npos)
            return static_cast<int>(i) + 1;
    return -1;
}

class ArReportPrintTest : public ArPrintTest {
protected:
    ArDumpJob& PrintFixture(bool swedish = true) {
        m_job.reset();
        LoadReport(FixtureReport());
        m_visitor = std::make_unique<CRepVisitorPrint>(Ctrl().GetContext());
        m_visitor->SetSwedish(swedish);
        return Layout(*m_visitor);
    }
    std::unique_ptr<CRepVisitorPrint> m_visitor;
};

TEST_F(ArReportPrintTest, TheFixtureReportOverTwoYearsLaysOutAsTheGoldenPages) {
    ArDumpJob& job = PrintFixture();
    // The balance sheet's equity and liabilities on a page of their own.
    ASSERT_EQ(8u, job.pages.size());
    ExpectGoldenPages(job, "fixture-two-years.txt");
}

TEST_F(ArReportPrintTest, TheFixtureReportOverOneYearLaysOutAsTheGoldenPages) {
    group.m_FgPeriodStart = CPDateEx();
    group.m_FgPeriodSlut = CPDateEx();
    ArDumpJob& job = PrintFixture();
    ExpectGoldenPages(job, "fixture-one-year.txt");
    // The note's previous-year column is gone and the text column took its
    // width: its heading is still bottom-aligned, the amount right-aligned at
    // the right edge less 2.
    const std::string notes = PageTexts(job.pages[static_cast<size_t>(ArPrintPageOf(job, "Noter") - 1)]);
    EXPECT_EQ(std::string::npos, notes.find("Föregående år")) << notes;
    EXPECT_NE(std::string::npos, notes.find("Aktuellt år")) << notes;
}

TEST_F(ArReportPrintTest, TheContentsShowThePagesTheHeadingsStartAndEndOnWithinTheirNumbering) {
    ArDumpJob& job = PrintFixture();
    const std::string contents = PageTexts(job.pages[1]);
    // The page numbering restarts with the directors' report (page 3 of the
    // job is its page 1).
    const int first = ArPrintPageOf(job, "Förvaltningsberättelse");
    ASSERT_EQ(3, first);
    struct Entry {
        const char* title;
        const char* heading;
        const char* next;
    };
    const Entry entries[] = {{"Förvaltningsberättelse", "Förvaltningsberättelse", "Resultaträkning - samtraken"},
                             {"Koncernens resultaträkning", "Resultaträkning - samtraken", "Balansräkning - samtraken"},
                             {"Koncernens balansräkning", "Balansräkning - samtraken", "Noter"},
                             {"Noter", "Noter", "Underskrifter"}};
    for (const Entry& entry : entries) {
        const int start = ArPrintPageOf(job, entry.heading) - first + 1;
        const int end = ArPrintPageOf(job, entry.next) - first;  // each next heading starts a page
        const std::string pages = start == end ? std::to_string(start)
                                               : std::to_string(start) + "-" + std::to_string(end);
        EXPECT_NE(std::string::npos, contents.find(std::string(entry.title) + "\n{" + pages + "}\n"))
            << entry.title << " " << pages << "\n" << contents;
    }
    // The text that makes the contents automatic is the editing user's: the
    // contents print in its place.
    EXPECT_EQ(std::string::npos, contents.find("automatisk")) << contents;
    // The signatures (S1900) and the pages without numbers are not listed.
    EXPECT_EQ(std::string::npos, contents.find("Underskrifter")) << contents;
    EXPECT_EQ(std::string::npos, contents.find("Försättsblad")) << contents;
}

TEST_F(ArReportPrintTest, NotesAreTitledWithTheirNumbersAndTheStatementShowsThemInItsNoteColumn) {
    ArDumpJob& job = PrintFixture();
    const std::string statement = PageTexts(job.pages[3]);
    EXPECT_NE(std::string::npos, statement.find("Nettoomsättning\n1\n")) << statement;
    EXPECT_NE(std::string::npos, statement.find("Koncernens resultaträkning\nBelopp i kr\nNot\n")) << statement;
    const std::string notes = PageTexts(job.pages[static_cast<size_t>(ArPrintPageOf(job, "Noter") - 1)]);
    EXPECT_NE(std::string::npos, notes.find("Not 1  Nettoomsättning\n")) << notes;
    EXPECT_NE(std::string::npos, notes.find("Not 2  Anställda\n")) << notes;
}

TEST_F(ArReportPrintTest, PageHeadersFollowTheLevelOneSettings) {
    ArDumpJob& job = PrintFixture();
    // Front page and contents: neither header nor number.
    for (int page : {0, 1}) {
        EXPECT_EQ(std::string::npos, job.pages[static_cast<size_t>(page)].find("PageNumber")) << page;
        EXPECT_EQ(std::string::npos, job.pages[static_cast<size_t>(page)].find("Text [1247,")) << "at 22 mm: " << page;
    }
    // From the directors' report on: the company, its number and the page
    // within the numbering that restarted there.
    const std::string report = PageTexts(job.pages[2]);
    EXPECT_EQ(0u, report.find("Koncernen AB\n[1(")) << report;
    EXPECT_NE(std::string::npos, report.find("556000-0001\n")) << report;
    // A statement's following pages repeat its amount heading.
    const std::string second = PageTexts(job.pages[5]);
    EXPECT_NE(std::string::npos, second.find("Koncernens balansräkning\nBelopp i kr\nNot\n2023-12-31\n2022-12-31\n"))
        << second;
}

TEST_F(ArReportPrintTest, TheDispositionsAmountColumnTakesTheUnitByTheUnitIndex) {
    struct Case {
        int unit;
        bool swedish;
        const char* heading;
    };
    const Case cases[] = {{0, true, "Belopp i kr"}, {1, true, "Belopp i kkr"},   {2, true, "Belopp i Mkr"},
                          {0, false, "Amounts in SEK"}, {1, false, "Amounts in KSEK"}, {2, false, "Amounts in MSEK"}};
    for (const Case& c : cases) {
        group.m_Enhet.Set(c.unit, "SEK");
        ArDumpJob& job = PrintFixture(c.swedish);
        const std::string report = PageTexts(job.pages[2]);
        EXPECT_NE(std::string::npos, report.find(std::string(c.heading) + "\n")) << c.heading << "\n" << report;
    }
}

TEST_F(ArReportPrintTest, ASelectionLeavesAHeadingOutWithEverythingBelowIt) {
    CReportDoc& doc = LoadReport(FixtureReport());
    CRepVisitorPrint visitor(Ctrl().GetContext());
    const CRepPrintSelEntry selection[] = {{doc.GetRub(2), 0}, {doc.GetRub(5), 1}};
    visitor.SetSelection(selection);
    ArDumpJob& job = Layout(visitor);
    const std::string all = AllTexts(job);
    for (const char* gone : {"<\"Förvaltningsberättelse\">", "Förslag till disposition", "Balanserad vinst"})
        EXPECT_EQ(std::string::npos, all.find(gone)) << gone;
    // The contents list it still, without a page.
    EXPECT_NE(std::string::npos, all.find("Förvaltningsberättelse\n{}\n")) << all;
    EXPECT_NE(std::string::npos, all.find("Not 1  Nettoomsättning")) << all;
}

TEST_F(ArReportPrintTest, ASingleHeadingPrintsItselfAndItsSubHeadingsOnly) {
    CReportDoc& doc = LoadReport(FixtureReport());
    CRepVisitorPrint visitor(Ctrl().GetContext());
    visitor.SetSingleHeading(doc.GetRub(5));  // "Noter"
    ArDumpJob& job = Layout(visitor);
    const std::string all = AllTexts(job);
    EXPECT_NE(std::string::npos, all.find("<\"Noter\">\nNoter\n")) << all;
    EXPECT_NE(std::string::npos, all.find("Not 2  Anställda")) << all;
    for (const char* gone : {"Årsredovisning för", "Koncernens resultaträkning", "Underskrifter"})
        EXPECT_EQ(std::string::npos, all.find(gone)) << gone;
}

TEST_F(ArReportPrintTest, EnglishPrintsTheSecondTextsAndTheEnglishFixedTexts) {
    ArDumpJob& job = PrintFixture(false);
    const std::string contents = PageTexts(job.pages[1]);
    EXPECT_NE(std::string::npos, contents.find("Table of contents:\nPage\nDirectors' report\n")) << contents;
    const std::string all = AllTexts(job);
    EXPECT_NE(std::string::npos, all.find("Note 1  Net sales\n")) << all;
    EXPECT_NE(std::string::npos, all.find("Market\n")) << all;
    EXPECT_EQ(std::string::npos, all.find("Not 1")) << all;
}

TEST_F(ArReportPrintTest, TheClickMapGivesEveryHeadingMarkWithItsPageAndPixels) {
    ArDumpJob& job = PrintFixture();
    std::map<std::string, int> pages;
    for (const auto& item : job.m_pageItems) {
        const auto* click = dynamic_cast<const CPrintClickItem*>(item.get());
        ASSERT_NE(nullptr, click);
        pages[click->m_strText.str()] = click->m_nPage;
        EXPECT_NE(nullptr, click->m_pRub);
        EXPECT_GT(click->m_nY, 0);
    }
    EXPECT_EQ(0, pages["Försättsblad"]);
    EXPECT_EQ(6, pages["Not Anställda"]);
    EXPECT_EQ(7, pages["Underskrifter"]);
}

}  // namespace
