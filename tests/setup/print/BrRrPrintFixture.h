// A balance sheet and an income statement of the parent company with
// balances set by hand, laid out on the fixed-metrics device.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"
#include "setup/SetupTestSupport.h"

namespace brrrprinttest {

using setuptest::AddEnd;
using setuptest::AddRow;

inline CBrRrMallNodeInfo* WithBalances(CBrRrMallNodeInfo* row, const char* year, const char* previous) {
    row->m_Saldo.ParseStored(year);
    row->m_FgSaldo.ParseStored(previous);
    return row;
}

// Balance sheet: the fixed-assets heading has only zero rows and goes with
// them; a zero row of the current assets has its zero flag.
inline void FillBalanceSheet(CBrRrTreeNodePtrList& br) {
    AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3)->m_nTillgangSida = 1;
    AddRow(br, kBrRrRubrik, 1, "Anläggningstillgångar", 4);
    WithBalances(AddRow(br, kBrRrRubrik, 2, "Maskiner", 5, "EKB1"), "0", "0")->m_nNollFlagga = 1;
    WithBalances(AddRow(br, kBrRrSumma, 2, "S:a anläggningstillgångar", 6), "0", "0");
    AddRow(br, kBrRrRubrik, 1, "Omsättningstillgångar", 7);
    WithBalances(AddRow(br, kBrRrRubrik, 2, "Kassa och bank", 8, "EKB4"), "1234.50", "1000");
    WithBalances(AddRow(br, kBrRrRubrik, 2, "Kundfordringar", 9, "EKB5"), "0", "0")->m_nNollFlagga = 1;
    WithBalances(AddRow(br, kBrRrSumma, 2, "S:a omsättningstillgångar", 10), "1234.50", "1000");
    WithBalances(AddRow(br, kBrRrSumma, 1, "SUMMA TILLGÅNGAR", 11), "1234.50", "1000");
    AddRow(br, kBrRrTopRubrik, 0, "EGET KAPITAL OCH SKULDER", 12);
    AddRow(br, kBrRrRubrik, 1, "Eget kapital", 13);
    WithBalances(AddRow(br, kBrRrRubrik, 2, "Aktiekapital", 14, "EKS1"), "-1234.50", "-1000");
    AddRow(br, kBrRrLinje, 1, "", 15);
    WithBalances(AddRow(br, kBrRrSumma, 1, "SUMMA EGET KAPITAL OCH SKULDER", 16), "-1234.50", "-1000");
    AddEnd(br);
}

// Income statement: the title row at level 0 is not printed; "Årets
// resultat" gets its rules.
inline void FillIncomeStatement(CBrRrTreeNodePtrList& rr) {
    AddRow(rr, kBrRrTopRubrik, 0, "RESULTATRÄKNING", 30);
    WithBalances(AddRow(rr, kBrRrRubrik, 1, "Nettoomsättning", 31, "RRI"), "5000", "4000");
    WithBalances(AddRow(rr, kBrRrRubrik, 1, "Rörelsens kostnader", 32, "RRK"), "-3000.49", "-2500");
    WithBalances(AddRow(rr, kBrRrSumma, 1, "Rörelseresultat", 33), "1999.51", "1500");
    AddRow(rr, kBrRrTomRad, 1, "", 34);
    WithBalances(AddRow(rr, kBrRrRubrik, 1, "Årets resultat", 35, "ÅR"), "-1999.50", "1500");
    AddEnd(rr);
}

class BrRrPrintTest : public setuptest::SetupTest {
protected:
    void SetUp() override {
        setuptest::SetupTest::SetUp();
        ResetPrintEngine();
        SetClockSource([](bool) { return printtest::kClockAtDateLine; });
        lp.Begin(dc);
    }
    void TearDown() override {
        ResetPrintEngine();
        SetClockSource({});
        setuptest::SetupTest::TearDown();
    }
    void SetPreviousYear(bool parent) {
        if (parent) {
            group.m_ModerFgPeriodStart = CPDate(2022, 1, 1);
            group.m_ModerFgPeriodSlut = CPDate(2022, 12, 31);
        } else {
            group.m_FgPeriodStart = CPDate(2022, 1, 1);
            group.m_FgPeriodSlut = CPDate(2022, 12, 31);
        }
    }
    // The pages of the tree's printout, in UTF-8 (by default on the
    // fixture's printer).
    std::string PrintAndDump(CBrRrTreeNodePtrList& tree, int flags, CLinePrint* printer = nullptr) {
        CLinePrint& on = printer ? *printer : lp;
        tree.SetLinePrint(&on);
        tree.PrintTemplate(flags);
        tree.SetLinePrint(nullptr);
        std::string dump;
        for (int page = 0; page < on.GetPageCount(); ++page)
            dump += "-- page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(on, page);
        return codepage::Cp1252ToUtf8(dump);
    }
    // Compares with the golden file (SAMTRAK_UPDATE_GOLDEN writes it).
    void ExpectGolden(const std::string& dump, const char* name) {
        const std::string path = std::string(SAMTRAK_TEST_DATA_DIR) + "/" + name;
        if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << dump;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(dump, golden.str()) << name;
    }

    FixedMetricsDevice dc;
    CLinePrint lp;
};

}  // namespace brrrprinttest
