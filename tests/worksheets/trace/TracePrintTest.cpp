// The printout of a trace on the fixed-metrics device: the group's header
// with the parent company, the column line in bold and a rule on every
// page, the blocks in per-cent columns with the amounts at their columns'
// right edges, its own page numbering and no total. Set
// SAMTRAK_UPDATE_GOLDEN=1 to write the dump anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "printroad/PrintTestSupport.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/text/QtText.h"
#include "platform/CodePage.h"
#include "worksheets/WorksheetTestSupport.h"
#include "worksheets/trace/TraceBlock.h"
#include "shell/print/PrintProviders.h"
#include "worksheets/trace/TracePrint.h"

namespace {

using wstest::Amount;

std::string TraceReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One page of text before the trace, with a page header of its own.
class TraceOtherPrintout : public CPrintData {
public:
    int PrintPageHeaderInt(int, int page) override {
        PrintText(0, "Annan utskrift sida " + CString(std::to_string(page + 1).c_str()), 1);
        return 1;
    }
    int Print(int) override {
        PrintText(0, "Något annat", 1);
        NewPage();
        return 1;
    }
};

class TracePrintTest : public wstest::WorksheetTest {
protected:
    void SetUp() override {
        WorksheetTest::SetUp();
        ResetPrintEngine();
        lp.Begin(dc);
        group.m_PeriodSlut.SetText("2023-12-31");
        group.m_BolagHanterare.GetModerBolag()->m_strOrgNr = "556000-0001";
    }
    void TearDown() override {
        ResetPrintEngine();
        WorksheetTest::TearDown();
    }

    // count vouchers of internal sales, each a sale and a cost row, the
    // amounts growing; the last one long enough to be cut in its column.
    void AddVouchers(int count) {
        for (int v = 0; v < count; ++v) {
            auto* post = static_cast<CVerifPost*>(group.m_DocHant.Add(std::make_unique<CVerifPost>(false)));
            post->m_strNummer = std::to_string(v + 1).c_str();
            post->m_nElimTyp = v % 2 ? 100 : 201;
            post->m_strText = v == count - 1 ? "En mycket lång beskrivning av en omklassificering som inte ryms i sin kolumn"
                                             : "Försäljning inom koncernen";
            CVerifRad& sales = post->AddRad();
            sales.m_strRadID = "NOI";
            sales.m_nBolagID = 2;
            sales.m_Kredit = Amount(std::to_string(1000 * (v + 1)).c_str());
            CVerifRad& cost = post->AddRad();
            cost.m_strRadID = "ROFI";
            cost.m_nBolagID = 1;
            cost.m_Debet = Amount(std::to_string(1000 * (v + 1)).c_str());
        }
    }

    // Prints the trace as its print job does: the header object, then the
    // printout; before it, when asked, another printout of one page.
    void PrintTraceOut(CTracePrint& trace, bool otherFirst = false) {
        TraceOtherPrintout other;
        if (otherFirst) Print(other);
        Print(trace);
    }
    void Print(CPrintData& data) {
        CHeader header(nullptr, CString(), CString(), false, false, &data, 0, nullptr);
        header.SetLinePrint(&lp);
        PrintEngine().currentPrintData = &header;
        ASSERT_EQ(header.Print(0), 1);
        data.SetLinePrint(&lp);
        data.ResetForPrint();
        PrintEngine().currentPrintData = &data;
        ASSERT_EQ(data.Print(0), 1);
        PrintEngine().currentPrintData = nullptr;
    }

    std::string Dump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        return codepage::Cp1252ToUtf8(dump);
    }

    FixedMetricsDevice dc;
    CLinePrint lp;
};

TEST_F(TracePrintTest, TwoPagesMatchTheGoldenDump) {
    AddVouchers(24);
    CTracePrint trace(-1, kTraceAll, kTraceAll, kTraceAll, false);
    PrintTraceOut(trace);
    ASSERT_EQ(lp.GetPageCount(), 2);
    const std::string dump = Dump();
    const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/trace_print.txt";
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << dump;
        GTEST_SKIP() << "golden dump written";
    }
    EXPECT_EQ(dump, TraceReadFile(golden));
}

TEST_F(TracePrintTest, EveryPageHasTheHeaderTheColumnLineAndTheRule) {
    AddVouchers(24);
    CTracePrint trace(-1, kTraceAll, kTraceAll, kTraceAll, false);
    PrintTraceOut(trace);
    ASSERT_EQ(lp.GetPageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const std::string text = printtest::DumpPage(lp, page);
        for (const char* expected : {"'Spåra samtrakverifikation'", "'Moder AB'", "'556000-0001'", "'Nr'",
                                     "'Beskrivning'", "'Tablårad'", "'Debet'", "'Kredit'", "'Företag'"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        EXPECT_EQ(printtest::CountCommands(lp, page, "Line ["), 1) << text;
    }
    // No total anywhere.
    const std::string dump = Dump();
    EXPECT_EQ(dump.find("Summa"), std::string::npos);
    EXPECT_EQ(dump.find("Saldo"), std::string::npos);
    // The long description is cut to its column.
    EXPECT_EQ(dump.find("inte ryms i sin kolumn"), std::string::npos);
    EXPECT_NE(dump.find("'En mycket"), std::string::npos);
}

TEST_F(TracePrintTest, TheTraceNumbersItsOwnPages) {
    AddVouchers(3);
    CTracePrint trace(-1, kTraceAll, kTraceAll, kTraceAll, false);
    PrintTraceOut(trace, true);
    ASSERT_EQ(lp.GetPageCount(), 2);
    const std::string first = printtest::DumpPage(lp, 0);
    const std::string second = printtest::DumpPage(lp, 1);
    EXPECT_NE(first.find("'Annan utskrift sida 1'"), std::string::npos) << first;
    // The trace's first page is its page 1, though the job's second.
    EXPECT_NE(second.find("'Spåra samtrakverifikation'"), std::string::npos) << second;
    EXPECT_NE(second.find("'Sida: 1'"), std::string::npos) << second;
}

TEST_F(TracePrintTest, TheFiltersAndBoldLinesAsInTheDialog) {
    AddVouchers(4);
    CString cost;
    ASSERT_TRUE(group.m_KolumnHanterare.GetRadText("ROFI", cost));
    // The second column's vouchers (2 and 4), their cost rows in bold with
    // the others shown.
    CTracePrint trace(-1, "Int. mellanhav.", cost, kTraceAll, true);
    PrintTraceOut(trace);
    std::string dump;
    for (int page = 0; page < lp.GetPageCount(); ++page) dump += printtest::DumpPage(lp, page);
    EXPECT_EQ(dump.find("'1'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("'2'"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("'3'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("'4'"), std::string::npos) << dump;
    // Every cost row is bold, every sales row plain.
    CString sales;
    ASSERT_TRUE(group.m_KolumnHanterare.GetRadText("NOI", sales));
    const auto fontsOf = [&](const CString& title) {
        std::vector<bool> bold;
        // The title is cut to its column: its beginning is searched.
        const std::string quoted = "'" + title.Left(12).str();
        for (size_t at = dump.find(quoted); at != std::string::npos; at = dump.find(quoted, at + 1)) {
            const size_t font = dump.rfind("Font ", at);
            bold.push_back(dump.substr(font, dump.find('\n', font) - font).find("bold") != std::string::npos);
        }
        return bold;
    };
    EXPECT_EQ(fontsOf(cost), (std::vector<bool>{true, true}));
    EXPECT_EQ(fontsOf(sales), (std::vector<bool>{false, false}));
    // The amounts stand at their columns' right edges, as the headings
    // "Debet" (70 %) and "Kredit" (85 %): the sale's credit of voucher 2
    // first, then its cost's debit.
    const auto rightEdges = [&dump](const std::string& quoted) {
        std::vector<std::string> edges;
        for (size_t at = dump.find(quoted); at != std::string::npos; at = dump.find(quoted, at + 1)) {
            const size_t open = dump.rfind('[', at);
            const size_t space = dump.find(' ', open);
            edges.push_back(dump.substr(space + 1, dump.find(',', space) - space - 1));
        }
        return edges;
    };
    EXPECT_EQ(rightEdges("'Debet'"), (std::vector<std::string>{"7767"}));
    EXPECT_EQ(rightEdges("'Kredit'"), (std::vector<std::string>{"9128"}));
    EXPECT_EQ(rightEdges("'2 000'"), (std::vector<std::string>{"9128", "7767"}));
}

// The print centre's "Spåra samtrakverifikation": its filters are the
// trace dialog's, and its printout prints what the trace prints.
TEST_F(TracePrintTest, ThePrintCentresTraceIsTheDialogsTrace) {
    AddVouchers(24);
    InstallTracePrintouts();
    const std::shared_ptr<CTracePrintouts> provider = PrintoutProviders().trace;
    PrintoutProviders().trace = nullptr;
    ASSERT_NE(provider, nullptr);

    std::vector<CTracePrintouts::Entry> entries[3];
    provider->FillFilters(entries[0], entries[1], entries[2]);
    CPCombo combos[3];
    FillTraceFilters(combos[0], combos[1], combos[2]);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(entries[i].size(), static_cast<size_t>(combos[i].count()));
        for (size_t e = 0; e < entries[i].size(); ++e) {
            EXPECT_EQ(entries[i][e].text, FromQString(combos[i].itemText(static_cast<int>(e))));
            if (i < 2) {
                EXPECT_EQ(CString(std::to_string(entries[i][e].data).c_str()),
                          combos[i].GetItemKey(static_cast<int>(e)));
            }
        }
    }
    ASSERT_EQ(entries[0].size(), 3u);
    EXPECT_EQ(entries[0][1].text, "Moder AB");
    EXPECT_EQ(entries[1][2].data, 1);

    const std::unique_ptr<CPrintData> made = provider->MakePrintout(-1, kTraceAll, kTraceAll, kTraceAll, false);
    auto* trace = dynamic_cast<CTracePrint*>(made.get());
    ASSERT_NE(trace, nullptr);
    PrintTraceOut(*trace);
    EXPECT_EQ(Dump(), TraceReadFile(std::string(SAMTRAK_TEST_DATA_DIR) + "/trace_print.txt"));
}

}  // namespace
