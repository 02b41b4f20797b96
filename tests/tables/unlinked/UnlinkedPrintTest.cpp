#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/AccountTestSupport.h"
#include "tables/TablesFixture.h"
#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "tables/unlinked/UnlinkedPrint.h"
#include "tables/unlinked/UnlinkedDlg.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTimer>

#include "foundation/env/ScriptedMessageOutput.h"
#include "printroad/job/PrintHandler.h"
#include "import/dialogs/ImportDialogSupport.h"
#include "model/services/KHAppData.h"
#include "shell/group/PrintEntry.h"
#include "uiframework/list/ListHeader.h"

namespace {

using namespace tablestest;

class UnlinkedPrintTest : public TablesTest {
protected:
    void Account(int number, const char* name, const char* saldo, const char* fgSaldo, int baskonto, int kredit) {
        CKontoHanterare& list = Company(kDotter).m_KontoHanterare;
        CKonto konto(number);
        konto.SetNamn(name);
        konto.SetSaldo(accounttest::StoredAmount(saldo));
        konto.SetFgSaldo(accounttest::StoredAmount(fgSaldo));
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

namespace {

// The two dialogs offscreen: their lines, the account list's order, search
// and check box with the group's lock, and their printouts in a job.
class UnlinkedDlgTest : public UnlinkedPrintTest {
protected:
    UnlinkedDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        UnlinkedPrintTest::SetUp();
        Account(1510, "Kundfordringar", "1000", "900", 1510, 0);
        Account(1999, "Utan baskonto", "-250.5", "", 0, 0);
        Account(9990, "Okänd baskonto", "0", "12", 9990, 9991);
        Account(1998, "Annat okopplat", "10", "", 0, 0);
        group->m_bOpen = 1;
        GroupKHAppData().m_bReadWrite = 1;
        group->SetModified(0);
    }
    static std::vector<std::string> Lines(CPList& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetEntryText(i).str());
        return lines;
    }
    static CString ColumnTitle(CPList& list, int column) {
        return list.GetHeader()->GetColumns().GetColumn(column)->GetTitle();
    }
    CKontoHanterare& Konton() { return Company(kDotter).m_KontoHanterare; }
};

TEST_F(UnlinkedDlgTest, TheRowsDialog) {
    const std::vector<CString> codes = {"XR1", "XR2"};
    const std::vector<CString> names = {"Rad som saknas", "Ännu en rad"};
    const std::vector<CString> amounts = {"1 000", "-25"};
    COkoppladeVerden dialog(codes, names, amounts);
    importtest::OpenModeless(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Rader som inte finns upplagda i företagstablån");
    EXPECT_EQ(Lines(dialog.GetList()),
              (std::vector<std::string>{"XR1\tRad som saknas\t1 000", "XR2\tÄnnu en rad\t-25"}));
    // The list's header says "Benäming", the printout's "Benämning".
    EXPECT_EQ(ColumnTitle(dialog.GetList(), 1), "Benäming");
    importtest::SaveScreenshot(dialog, "dialog_182.png");
    EXPECT_TRUE(MakeUnlinkedRowsJob(codes, names, amounts)->CreatePages(1, kMaxPrintPages));
    importtest::ClickCtrl(dialog, IDC_OKOPPLADE_OK);
    EXPECT_EQ(dialog.result(), IDOK);
}

// An import whose rows all exist shows no dialog.
TEST_F(UnlinkedDlgTest, NoRowsNoDialog) {
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            modal->reject();
        }
    });
    const std::vector<CString> none;
    ShowOkoppladeVerden(none, none, none);
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(UnlinkedDlgTest, TheAccountsDialogOrdersAndSearches) {
    COKoppladeDlg dialog(&Konton(), kDotter);
    importtest::OpenModeless(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Konton som ej placerats på tablårad");
    CPList& list = dialog.GetList();
    std::vector<std::string> expected;
    for (CKonto* account : UnplacedAccounts(Konton())) expected.push_back(account->GetListText(Konton()).str());
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(Lines(list), expected);
    EXPECT_EQ(dialog.GetOrder(), COKoppladeDlg::kOrderNumber);
    EXPECT_EQ(ColumnTitle(list, 6), "Fg år  kredit");
    importtest::SaveScreenshot(dialog, "dialog_166.png");

    // By number: typing "19" finds the first account from 19.
    QTest::keyClicks(dialog.GetDlgItem(IDC_OKOPPLADE_SOK), "1999");
    EXPECT_EQ(list.GetSelText().Left(4), "1999");
    // By name: the list sorted by name, the search by name.
    dialog.SetOrder(COKoppladeDlg::kOrderName);
    EXPECT_EQ(Lines(list)[0].substr(0, 4), "1998");
    EXPECT_EQ(Lines(list)[1].substr(0, 4), "9990");
    dialog.Search("utan");
    EXPECT_EQ(list.GetSelText().Left(4), "1999");
    // A click on the number column's header picks "Kontonr" again.
    dialog.OnHeaderClick(0);
    EXPECT_EQ(dialog.GetOrder(), COKoppladeDlg::kOrderNumber);
    EXPECT_EQ(importtest::CtrlText(dialog, IDC_OKOPPLADE_ORDNING), "Kontonr");
    EXPECT_EQ(Lines(list)[0].substr(0, 4), "1998");
    // The printout of the unplaced accounts lays out a page.
    EXPECT_TRUE(MakeUnlinkedAccountsJob(Konton(), kDotter)->CreatePages(1, kMaxPrintPages));
    // OK without a change of the box leaves the group unmodified.
    importtest::ClickCtrl(dialog, IDC_OKOPPLADE_OK);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_FALSE(group->IsModified());
}

TEST_F(UnlinkedDlgTest, TheCheckBoxAndTheLock) {
    CScriptedMessageOutput boxes;
    {
        // A locked closing and a refused unlock: box and flag as they were.
        group->m_bLastBokslut = 1;
        COKoppladeDlg dialog(&Konton(), kDotter);
        importtest::OpenModeless(dialog);
        boxes.QueueAnswer(IDNO);
        importtest::ClickCtrl(dialog, IDC_OKOPPLADE_FORDELADE);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_OKOPPLADE_FORDELADE))->isChecked());
        importtest::ClickCtrl(dialog, IDC_OKOPPLADE_OK);
        EXPECT_FALSE(Konton().m_bKopplingsOption);
        EXPECT_FALSE(group->IsModified());
    }
    {
        // Unlocked: ticked and OK stores the flag and marks the group.
        group->m_bLastBokslut = 0;
        COKoppladeDlg dialog(&Konton(), kDotter);
        importtest::OpenModeless(dialog);
        importtest::ClickCtrl(dialog, IDC_OKOPPLADE_FORDELADE);
        EXPECT_FALSE(Konton().m_bKopplingsOption);  // only OK stores it
        importtest::ClickCtrl(dialog, IDC_OKOPPLADE_OK);
        EXPECT_TRUE(Konton().m_bKopplingsOption);
        EXPECT_TRUE(group->IsModified());
    }
    {
        // The box shows the stored flag; Escape stores nothing.
        group->SetModified(0);
        COKoppladeDlg dialog(&Konton(), kDotter);
        importtest::OpenModeless(dialog);
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_OKOPPLADE_FORDELADE))->isChecked());
        dialog.EndDialog(IDCANCEL);
        EXPECT_TRUE(Konton().m_bKopplingsOption);
    }
    COKoppladeDlg none(nullptr, kDotter);
    EXPECT_EQ(none.DoModal(), IDCANCEL);
}

}  // namespace
