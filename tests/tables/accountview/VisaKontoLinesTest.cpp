#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/AccountTestSupport.h"
#include "tables/TablesFixture.h"
#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "tables/accountview/VisaKontoLines.h"
#include "tables/accountview/VisaKontoPrint.h"
#include "tables/accountview/VisaKontoDlg.h"
#include "tables/company/FTabData.h"
#include "import/dialogs/ImportDialogSupport.h"
#include "model/ModelDialogTestSupport.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "printroad/job/PrintHandler.h"
#include "shell/group/PrintEntry.h"
#include "shell/preview/ModalPreviewDlg.h"
#include "import/review/ImportSaldoDlg2.h"
#include "uiframework/list/ListHeader.h"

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
        CKonto konto(number);
        konto.SetNamn(name);
        konto.SetSaldo(accounttest::StoredAmount(saldo));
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
    const NumSeparatorsGuard separators(',', ' ');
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

namespace {

// The account view offscreen: the list as the lines say with its bold row
// lines, the landing line, the radios, the printout the radios select, and
// the opening from the company table.
class VisaKontoDlgTest : public VisaKontoLinesTest {
protected:
    VisaKontoDlgTest() { EnsureGuiApp(); }
    static std::string ListDump(CVisaKontoDlg& dialog) {
        std::string out;
        CKontoList& list = dialog.GetList();
        for (int i = 0; i < list.GetCount(); ++i)
            out += (list.GetItemValue(i) != 0 ? "B " : "  ") + list.GetEntryText(i).str() + "\n";
        return out;
    }
};

TEST_F(VisaKontoDlgTest, TheDialogListsLandsAndSwitches) {
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const CString assetCode = table.m_RadId.GetAt(asset).m_strText;
    CVisaKontoDlg dialog(&Company(kModer), assetCode);
    importtest::OpenModeless(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Företagstablå - Visa konto - Moder AB");
    EXPECT_FALSE(dialog.ShowsAll());
    EXPECT_EQ(ListDump(dialog), Dump(BuildVisaKontoLines(Company(kModer), true, "", nullptr)));
    EXPECT_EQ(dialog.GetList().GetCurSel(), 2);
    ASSERT_NE(dialog.GetList().GetHeader(), nullptr);
    EXPECT_EQ(dialog.GetList().GetHeader()->GetColumnCount(), 4);
    importtest::SaveScreenshot(dialog, "dialog_137.png");

    // A locked closing does not stop the radios: the view changes nothing.
    group->m_bOpen = 1;
    group->m_bLastBokslut = 1;
    CScriptedMessageOutput boxes;
    importtest::ClickCtrl(dialog, IDC_VISA_KONTO_ALLA);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(dialog.ShowsAll());
    EXPECT_EQ(ListDump(dialog), Dump(BuildVisaKontoLines(Company(kModer), false, "", nullptr)));
    // The printout follows the radios when "Skriv &ut ..." is pressed.
    std::unique_ptr<CPrintHandler> job = dialog.MakePrintJob();
    // The page header entry, then the printout.
    ASSERT_EQ(job->GetPrintDataCount(), 2);
    EXPECT_EQ(job->GetParameter(1), 1);
    EXPECT_TRUE(job->CreatePages(1, kMaxPrintPages));
    importtest::ClickCtrl(dialog, IDC_VISA_KONTO_ANVANDA);
    EXPECT_EQ(dialog.MakePrintJob()->GetParameter(1), 0);
    EXPECT_EQ(dialog.GetList().GetCount(), 4);
    importtest::ClickCtrl(dialog, IDC_VISA_KONTO_STANG);
    EXPECT_EQ(dialog.result(), IDOK);
    dialog.DestroyWindow();
}

TEST_F(VisaKontoDlgTest, WithoutACompanyItEndsAtOnce) {
    CVisaKontoDlg dialog(nullptr, "");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The company table opens the view on its current row's code; a row
// outside the table opens it without a line to land on; without a company
// nothing opens.
TEST_F(VisaKontoDlgTest, TheCompanyTableOpensItOnItsRow) {
    CFTabData data(false);
    ASSERT_TRUE(data.SetBolag(&Company(kModer)));
    int shown = -1;
    for (int i = 0; i < data.GetRowCount(); ++i)
        if (data.MapRow(i) == asset) shown = i;
    ASSERT_GE(shown, 0);
    struct Case {
        const char* name;
        int row;
        int landed;
    };
    for (const Case& c : {Case{"the asset row", shown, 2}, Case{"no row", -1, -1},
                          Case{"past the end", data.GetRowCount(), -1}}) {
        SCOPED_TRACE(c.name);
        int landed = -5;
        CString caption;
        modeltest::WhenDialogShows([&](CPDialog& shownDialog) {
            auto* view = dynamic_cast<CVisaKontoDlg*>(&shownDialog);
            ASSERT_NE(view, nullptr);
            landed = view->GetList().GetCurSel();
            caption = GetWindowText(view);
            view->EndDialog(IDOK);
        });
        data.ShowKontoForRow(c.row);
        EXPECT_EQ(landed, c.landed);
        EXPECT_EQ(caption, "Företagstablå - Visa konto - Moder AB");
    }
    CFTabData none(false);
    none.ShowKontoForRow(0);  // no dialog: a shown one would stay open and block
}

// "&Importerade saldon ..." shows a copy of the company's stored accounts
// in the review dialog's view mode with the company's import text;
// "Skriv &ut ..." shows the printout in the modal preview; a header click
// sorts rows and accounts together until the radios fill the list again.
TEST_F(VisaKontoDlgTest, StoredAccountsPreviewAndSort) {
    Company(kModer).m_strImportKalla = "Inläst från typ4.se";
    CVisaKontoDlg dialog(&Company(kModer), "");
    importtest::OpenModeless(dialog);
    int accounts = -1;
    CString header;
    modeltest::WhenDialogShows([&](CPDialog& shown) {
        auto* review = dynamic_cast<CImportSaldoDlg2*>(&shown);
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->GetMode(), 0);
        accounts = review->GetKonton().GetSize();
        EXPECT_NE(&review->GetKonton(), &Company(kModer).m_KontoHanterare);
        header = review->m_strHeader;
        review->EndDialog(IDOK);
    });
    importtest::ClickCtrl(dialog, IDC_VISA_KONTO_IMPORTERADE);
    EXPECT_EQ(accounts, Company(kModer).m_KontoHanterare.GetSize());
    EXPECT_EQ(header, "Inläst från typ4.se");

    int pages = -1;
    modeltest::WhenDialogShows([&](CPDialog& shown) {
        auto* preview = dynamic_cast<CModalPreviewDlg*>(&shown);
        ASSERT_NE(preview, nullptr);
        pages = preview->GetJob().m_pageStore.GetPageCount();
        preview->EndDialog(IDCANCEL);
    });
    importtest::ClickCtrl(dialog, IDC_VISA_KONTO_SKRIV_UT);
    EXPECT_EQ(pages, 1);

    const std::string filled = ListDump(dialog);
    dialog.GetList().SortByColumn(0, false);
    EXPECT_NE(ListDump(dialog), filled);
    importtest::ClickCtrl(dialog, IDC_VISA_KONTO_ALLA);
    importtest::ClickCtrl(dialog, IDC_VISA_KONTO_ANVANDA);
    EXPECT_EQ(ListDump(dialog), filled);
}

}  // namespace
