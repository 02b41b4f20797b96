// The shell's printouts on the fixed-metrics device: the general ledger,
// the group structure, the company details and the notes, as golden
// command dumps, and the rules they follow. Set SAMTRAK_UPDATE_GOLDEN=1 to
// write the dumps anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"
#include "shell/app/ReportSettings.h"
#include "shell/print/PrintCentreTestSupport.h"

namespace {

std::string ReadGolden(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShellPrintablesTest : public printcentretest::SmallGroupTest {
protected:
    void SetUp() override {
        SmallGroupTest::SetUp();
        ResetPrintEngine();
        m_settings = ReportSettings();
        ReportSettings().tableFont = "Arial";
        ReportSettings().bodySize = 10;
        lp.Begin(dc);
    }
    void TearDown() override {
        ReportSettings() = m_settings;
        ResetPrintEngine();
        SmallGroupTest::TearDown();
    }

    // As the job builder adds it: the page-header entry, then the printout.
    int Print(CPrintData& data) {
        CHeader header(nullptr, CString(), CString(), false, false, &data, 0, nullptr);
        header.SetLinePrint(&lp);
        PrintEngine().currentPrintData = &header;
        EXPECT_EQ(header.Print(0), 1);
        data.SetLinePrint(&lp);
        data.ResetForPrint();
        PrintEngine().currentPrintData = &data;
        const int result = data.Print(0);
        PrintEngine().currentPrintData = nullptr;
        return result;
    }
    // The pages' commands in the program's own text (Dump) or in UTF-8 for
    // the golden files.
    std::string RawDump() {
        std::string dump;
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        return dump;
    }
    std::string Dump() { return codepage::Cp1252ToUtf8(RawDump()); }
    void ExpectGolden(const char* name) {
        const std::string dump = Dump();
        const std::string golden = std::string(SAMTRAK_TEST_DATA_DIR) + "/" + name;
        if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
            std::ofstream(golden, std::ios::binary) << dump;
            GTEST_SKIP() << "golden dump written";
        }
        EXPECT_EQ(dump, ReadGolden(golden));
    }
    // How often the quoted text stands in the dump.
    int Count(const std::string& text) {
        const std::string dump = RawDump();
        int n = 0;
        for (size_t at = dump.find("'" + text + "'"); at != std::string::npos; at = dump.find("'" + text + "'", at + 1))
            ++n;
        return n;
    }

    FixedMetricsDevice dc;
    CLinePrint lp;

private:
    ReportPrintSettings m_settings;
};

TEST_F(ShellPrintablesTest, TheLedgerMatchesItsGoldenDump) {
    // Two vouchers on the liabilities, which no company has a balance on.
    AddVoucher("1", "Utdelning", "EKoS", 1, "", "300");
    AddVoucher("2", "Koncernbidrag", "ekos", CBolagHanterare::kSamtrak, "120", "");
    CPrintHuvudbok ledger;
    EXPECT_EQ(Print(ledger), 1);
    EXPECT_EQ(Count("Huvudbok"), 1);
    // The income row takes the opposite sign: the parent's sales of 1 000
    // as a debit.
    EXPECT_EQ(Count("Nettoomsättning"), 1);
    EXPECT_EQ(Count("Dottern"), 1);  // the subsidiary has no sales: no line
    // A row of voucher lines only repeats its text on every line.
    EXPECT_EQ(Count("Eget kapital och skulder"), 2);
    EXPECT_EQ(Count("Samtrak"), 1);
    EXPECT_EQ(Count("Summa"), 3);
    EXPECT_EQ(Count("Saldo samtraken"), 3);
    // Rows without a key or that are sum lines print nothing.
    EXPECT_EQ(Count("Summa tillgångar"), 0);
    ExpectGolden("ledger_print.txt");
}

TEST_F(ShellPrintablesTest, TheStructureMatchesItsGoldenDumpInLandscape) {
    CPrintSamkStrukt structure(&group.m_BolagHanterare);
    EXPECT_EQ(Print(structure), 1);
    // The title band reaches across a landscape page.
    EXPECT_NE(Dump().find("[1417,708 15421,10489]"), std::string::npos) << Dump();
    // The subsidiary's owner's organisation number; none for the parent.
    EXPECT_EQ(Count("556000-0001"), 3);  // the header, the parent, the subsidiary's owner
    ExpectGolden("structure_print.txt");
}

TEST_F(ShellPrintablesTest, TheCompanyDetailsMatchTheirGoldenDump) {
    CPrintForetagsInfo details({1, 99, 2});
    EXPECT_EQ(Print(details), 1);
    // Only the subsidiary has an owner: one label (the parent's role is
    // the other "Moderföretag").
    EXPECT_EQ(Count("Moderföretag"), 2);
    const std::string raw = RawDump();
    EXPECT_EQ(raw.find("flags=920 'Moderföretag'"), raw.rfind("flags=920 'Moderföretag'"));
    EXPECT_NE(raw.find("flags=920 'Moderföretag'"), std::string::npos);
    EXPECT_GE(Count("-"), 4);  // empty values (customer number, dates, comment)
    ExpectGolden("details_print.txt");
    // A list of no company of the group prints nothing and says so.
    CPrintForetagsInfo none({99});
    EXPECT_EQ(Print(none), 0);
}

TEST_F(ShellPrintablesTest, TheNotesMatchTheirGoldenDump) {
    CPrintAnt notes("Varulagret är värderat till lägsta värdets princip. Inga nedskrivningar har gjorts under året.");
    EXPECT_EQ(Print(notes), 1);
    EXPECT_EQ(Count("Anteckningar:"), 1);
    ExpectGolden("notes_print.txt");
}

TEST_F(ShellPrintablesTest, WithoutAParentThereIsNoPageHeader) {
    group.m_BolagHanterare.FindBolag(1)->m_nRoll = CBolag::kDotter;
    CPrintHuvudbok ledger;
    (void)Print(ledger);
    CPrintSamkStrukt structure(&group.m_BolagHanterare);
    (void)Print(structure);
    CPrintForetagsInfo details({1});
    (void)Print(details);
    EXPECT_EQ(Count("Huvudbok"), 0);
    EXPECT_EQ(Count("Samtrakstruktur"), 0);
    EXPECT_EQ(Count("Företagsuppgifter"), 0);
    EXPECT_EQ(Count("Ver nr/Text"), 0);
    // The printouts themselves are there.
    EXPECT_EQ(Count("Saldo samtraken"), 2);
    EXPECT_GE(Count("Bolagets namn"), 1);
}

}  // namespace
