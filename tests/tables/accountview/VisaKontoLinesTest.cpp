#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tables/TablesFixture.h"
#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "gridprint/PrintTestSupport.h"
#include "tables/accountview/VisaKontoLines.h"
#include "tables/accountview/VisaKontoPrint.h"

namespace {

using namespace tablestest;

class VisaKontoLinesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        CBolag& moder = Company(kModer);
        Account(3010, "Försäljning", "-600.50", 3010);
        Account(3011, "Försäljning 2", "0", 3010);
        Account(1510, "Kundfordringar", "1000", 1510);
        Account(9999, "Okänt", "77", 0);
        revenue = group->m_KolumnHanterare.FindRadForKonto(3010);
        asset = group->m_KolumnHanterare.FindRadForKonto(1510);
        ASSERT_GE(revenue, 0);
        ASSERT_LT(revenue, Row("T"));
        ASSERT_GT(asset, Row("T"));
        moder.m_Kolumner.m_SaldoBokslut.GetAt(revenue).SetFileText("600.50");
        moder.m_Kolumner.m_SaldoBokslut.GetAt(asset).SetFileText("1000");
    }
    void Account(int number, const char* name, const char* saldo, int baskonto) {
        CKontoHanterare& list = Company(kModer).m_KontoHanterare;
        auto konto = std::make_unique<CKonto>();
        konto->m_nKontoNr = number;
        konto->m_strNamn = name;
        konto->m_Saldo.ParseStored(saldo);
        ASSERT_TRUE(list.AddKonto(konto));
        if (baskonto > 0) list.GetKopplingar()[number] = CKontoKoppling{number, baskonto, 0, 0, 0, 0, 0};
    }
    std::string RowLine(int row, const char* amounts) const {
        const CKolumnHanterare& table = group->m_KolumnHanterare;
        return table.m_Tablarad.GetAt(row).m_strText.str() + "\t" + table.m_Info.GetAt(row).m_strIntervall.str() +
               "\t" + amounts;
    }
    static std::string Dump(const std::vector<CVisaKontoLine>& lines) {
        std::string out;
        for (const CVisaKontoLine& line : lines) out += (line.rowLine ? "B " : "  ") + line.text.str() + "\n";
        return out;
    }
    int revenue = -1;
    int asset = -1;
};

// A row before "T" with a positive table amount stands under "Kredit", and
// so does an account on it with a negative balance; zero balances only
// under "Visa &alla"; an unplaced account never.
TEST_F(VisaKontoLinesTest, OnlyUsedAndAll) {
    int land = 0;
    const std::vector<CVisaKontoLine> used = BuildVisaKontoLines(Company(kModer), true, "", &land);
    EXPECT_EQ(land, -1);
    EXPECT_EQ(Dump(used), "B " + RowLine(revenue, "\t600,50\t") + "\n" +
                              "    3010 Försäljning\t\t\t600,50\t\n" +
                              "B " + RowLine(asset, "1 000,00\t\t") + "\n" +
                              "    1510 Kundfordringar\t\t1 000,00\t\t\n");
    const std::vector<CVisaKontoLine> all = BuildVisaKontoLines(Company(kModer), false, "", nullptr);
    EXPECT_EQ(Dump(all), "B " + RowLine(revenue, "\t600,50\t") + "\n" +
                             "    3010 Försäljning\t\t\t600,50\t\n" +
                             "    3011 Försäljning 2\t\t\n" +
                             "B " + RowLine(asset, "1 000,00\t\t") + "\n" +
                             "    1510 Kundfordringar\t\t1 000,00\t\t\n");
}

TEST_F(VisaKontoLinesTest, ARowOfZeroIsLeftOutWithItsAccounts) {
    Company(kModer).m_Kolumner.m_SaldoBokslut.GetAt(revenue).SetFileText("0");
    const std::vector<CVisaKontoLine> used = BuildVisaKontoLines(Company(kModer), true, "", nullptr);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0].text.str(), RowLine(asset, "1 000,00\t\t"));
    // An invalid row amount is listed, without an amount.
    Company(kModer).m_Kolumner.m_SaldoBokslut.GetAt(revenue).SetInvalidQuiet();
    const std::vector<CVisaKontoLine> invalid = BuildVisaKontoLines(Company(kModer), true, "", nullptr);
    ASSERT_EQ(invalid.size(), 4u);
    EXPECT_EQ(invalid[0].text.str(), RowLine(revenue, ""));
}

TEST_F(VisaKontoLinesTest, LandingOnARow) {
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const CString assetCode = table.m_RadId.GetAt(asset).m_strText;
    int land = -1;
    BuildVisaKontoLines(Company(kModer), true, assetCode, &land);
    EXPECT_EQ(land, 2);
    CString lower = assetCode;
    lower.MakeLower();
    ASSERT_NE(lower, assetCode);
    BuildVisaKontoLines(Company(kModer), true, lower, &land);
    EXPECT_EQ(land, -1);
    // A row that passes the filter without accounts lands on the next row
    // line; with none after it, on no line.
    const int between = revenue + 1;
    ASSERT_LT(between, asset);
    Company(kModer).m_Kolumner.m_SaldoBokslut.GetAt(between).SetFileText("5");
    BuildVisaKontoLines(Company(kModer), true, table.m_RadId.GetAt(between).m_strText, &land);
    EXPECT_EQ(land, 2);
    const int last = table.GetRowCount() - 1;
    Company(kModer).m_Kolumner.m_SaldoBokslut.GetAt(last).SetFileText("5");
    BuildVisaKontoLines(Company(kModer), true, table.m_RadId.GetAt(last).m_strText, &land);
    EXPECT_EQ(land, -1);
}

TEST(VisaKontoAmountPart, DebitCreditOrNothing) {
    CNum::SetDecimalSeparator(',');
    CNum::SetThousandsSeparator(' ');
    const auto part = [](const char* stored) {
        CNum2 n;
        n.ParseStored(stored);
        return VisaKontoAmountPart(n).str();
    };
    EXPECT_EQ(part("1234.5"), "1 234,50\t\t");
    EXPECT_EQ(part("-0.01"), "\t0,01\t");
    EXPECT_EQ(part("0"), "");
    CNum2 empty;
    empty.SetStateQuiet(CNum::kEmpty);
    EXPECT_EQ(VisaKontoAmountPart(empty), "");
    CNum2 invalid;
    invalid.SetInvalidQuiet();
    EXPECT_EQ(VisaKontoAmountPart(invalid), "");
    CNum::SetDecimalSeparator('?');
    CNum::SetThousandsSeparator('?');
}

// The printout of "&Endast använda" and of "Visa &alla" for the parent:
// the group's page header titled "Företagstablå - Specifikation", the
// column heading, the row lines in bold and an empty line after each row's
// accounts.
TEST_F(VisaKontoLinesTest, ThePrintout) {
    for (int all : {0, 1}) {
        SCOPED_TRACE(all);
        const FixedClock clock(printtest::kClockAtDateLine);
        ResetPrintEngine();
        FixedMetricsDevice dc;
        CLinePrint lp;
        lp.Begin(dc);
        CVisaKonto print(kModer);
        print.SetLinePrint(&lp);
        CPCHeader header;
        header.m_linePrint = &lp;
        header.m_headerObject = &print;
        lp.SetHeaderTemplate(header);
        print.Print(all);
        const std::string dump = printtest::DumpPage(lp, 0);
        const std::string name = all ? "VisaKontoPrintAll.txt" : "VisaKontoPrintUsed.txt";
        TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/" + name, dump);
        EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/accountview/" + name));
    }
}

}  // namespace
