#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tables/TablesFixture.h"
#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "gridprint/PrintTestSupport.h"
#include "tables/unlinked/UnlinkedPrint.h"

namespace {

using namespace tablestest;

class UnlinkedPrintTest : public TablesTest {
protected:
    void Account(int number, const char* name, const char* saldo, const char* fgSaldo, int baskonto, int kredit) {
        CKontoHanterare& list = Company(kDotter).m_KontoHanterare;
        auto konto = std::make_unique<CKonto>();
        konto->m_nKontoNr = number;
        konto->m_strNamn = name;
        konto->m_Saldo.ParseStored(saldo);
        konto->m_FgSaldo.ParseStored(fgSaldo);
        ASSERT_TRUE(list.AddKonto(konto));
        if (baskonto != 0 || kredit != 0)
            list.GetKopplingar()[number] = CKontoKoppling{number, baskonto, kredit, 0, 0, 0, 0};
    }
    // The page laid out by the printout's header and body, also written
    // into the build folder.
    template <class Print>
    std::string Dump(Print& print, const char* name) {
        const FixedClock clock(printtest::kClockAtDateLine);
        ResetPrintEngine();
        FixedMetricsDevice dc;
        CLinePrint lp;
        lp.Begin(dc);
        print.SetLinePrint(&lp);
        CPCHeader header;
        header.m_linePrint = &lp;
        header.m_headerObject = &print;
        lp.SetHeaderTemplate(header);
        print.Print(0);
        const std::string dump = printtest::DumpPage(lp, 0);
        TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/" + name, dump);
        return dump;
    }
    static std::string Golden(const char* name) {
        return TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/unlinked/" + name);
    }
};

// Listed: accounts without a base account and accounts whose base account
// no row takes; not listed: an account whose refreshed mapping finds a
// row, even with its row link still -1.
TEST_F(UnlinkedPrintTest, TheUnplacedAccounts) {
    Account(1510, "Kundfordringar", "1000", "900", 1510, 0);
    Account(1999, "Utan baskonto", "-250.5", "", 0, 0);
    Account(9990, "Okänd baskonto", "0", "12", 9990, 9991);
    CKontoHanterare& list = Company(kDotter).m_KontoHanterare;
    ASSERT_EQ(list.GetAt(0)->m_nRadIndex, -1);
    const std::vector<CKonto*> unplaced = UnplacedAccounts(list);
    ASSERT_EQ(unplaced.size(), 2u);
    EXPECT_EQ(unplaced[0]->m_nKontoNr, 1999);
    EXPECT_EQ(unplaced[1]->m_nKontoNr, 9990);
    EXPECT_GE(list.GetAt(0)->m_nRadIndex, 0);
    EXPECT_EQ(unplaced[0]->GetListText(list), "1999\tUtan baskonto\t-(-)\t\t250,50\t\t");
    EXPECT_EQ(unplaced[1]->GetListText(list), "9990\tOkänd baskonto\t9990(9991)\t\t\t12,00\t");
}

TEST_F(UnlinkedPrintTest, TheAccountsPrintout) {
    Account(1999, "Utan baskonto med ett mycket långt kontonamn som inte får plats", "-250.5", "", 0, 0);
    Account(9990, "Okänd baskonto", "1234567.25", "12", 9990, 9991);
    COKoppladePrint print(Company(kDotter).m_KontoHanterare, kDotter);
    EXPECT_EQ(Dump(print, "OkoppladeKonton.txt"), Golden("OkoppladeKonton.txt"));
    // A company that no longer exists: no page header.
    COKoppladePrint gone(Company(kDotter).m_KontoHanterare, 99);
    EXPECT_EQ(Dump(gone, "OkoppladeKontonUtanHuvud.txt"), Golden("OkoppladeKontonUtanHuvud.txt"));
}

TEST_F(UnlinkedPrintTest, TheRowsPrintout) {
    const std::vector<CString> codes = {"XR1", "XR2"};
    const std::vector<CString> names = {"Rad som saknas",
                                        "En rad med ett namn som är alldeles för långt för sin kolumn i utskriften"};
    const std::vector<CString> amounts = {"1 000", "-123 456 789 012 345 678"};
    OKoppladeVerdern print(codes, names, amounts);
    EXPECT_EQ(Dump(print, "OkoppladeRader.txt"), Golden("OkoppladeRader.txt"));
}

}  // namespace
