// The base chart-of-accounts dialog "Kontoinformation" offscreen: its
// controls, the list under a filter, the company box, sorting from the
// header, the dialog that has no company, and a screenshot
// (tests/dialog_170.png in the build folder). Nothing of the group changes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>

#include "BaskontoTestSupport.h"
#include "ModelDialogTestSupport.h"
#include "model/dialogs/BaskontoDlg.h"
#include "model/dialogs/BaskontoRules.h"
#include "uiframework/list/ListHeader.h"

namespace modeltest {
namespace {

class BaskontoDlgTest : public OneDialogTest<CBaskontoDlg> {
protected:
    void SetUp() override {
        OneDialogTest::SetUp();
        BuildBaskontoTestGroup(group.m_BolagHanterare);
    }
    void OpenFor(CBolag* company, const char* text, bool convert = false) { Open(company, CString(text), convert); }
    // One field of every entry of the list, in the list's order.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        CPList& list = dialog->GetList();
        for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetColumnText(i, column).str());
        return out;
    }
    QComboBox* Combo() { return static_cast<QComboBox*>(dialog->GetDlgItem(IDC_BASKONTO_BOLAG)); }
    void ClickHeader(int column) {
        CPListHeader* header = dialog->GetList().GetHeader();
        const CRect r = header->GetColumnRect(column);
        QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        QApplication::processEvents();
    }
    // What the group keeps of the company's accounts.
    std::vector<std::string> Snapshot(int id) {
        const CKontoHanterare& list = group.m_BolagHanterare.FindBolag(id)->m_KontoHanterare;
        std::vector<std::string> out;
        for (const CKonto& konto : list.GetKonton()) out.push_back(konto.GetBaskontoDlgText(list).str());
        out.push_back(std::to_string(list.GetKopplingar().size()));
        return out;
    }

    SwedishSeparators separators;
};

TEST_F(BaskontoDlgTest, OpensWithItsControlsForTheParentCompany) {
    OpenFor(nullptr, "");
    EXPECT_EQ(GetWindowText(dialog.get()), "Kontoinformation");
    EXPECT_EQ(dialog->GetBolag(), group.m_BolagHanterare.FindBolag(1));
    for (int id : {1348, 1519, 1521, 9714, 1000, 57670})
        EXPECT_NE(dialog->GetDlgItem(id), nullptr) << id;
    EXPECT_EQ(TextOf(*dialog, 1000), "&Stäng");
    // The controls stand where the template puts them, in dialog units.
    const DlgUnits units(dialog->GetDialogFont());
    struct PlaceCase {
        int id;
        int x, y, cx, cy;
    };
    for (const PlaceCase& c : {PlaceCase{1519, 45, 23, 396, 14}, PlaceCase{1000, 333, 154, 50, 14},
                               PlaceCase{57670, 391, 154, 50, 14}, PlaceCase{1001, 7, 154, 50, 14}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(dialog->GetDlgItem(c.id)->geometry(), units.ToPixels(c.x, c.y, c.cx, c.cy));
    }
    const QRect list = units.ToPixels(7, 55, 434, 95);
    EXPECT_EQ(dialog->GetList().geometry().left(), list.left());
    EXPECT_EQ(dialog->GetList().geometry().bottom(), list.bottom());
    EXPECT_EQ(dialog->size(), QSize(units.ToPixelsX(448), units.ToPixelsY(175)));
    // The print button is there, hidden and disabled.
    ASSERT_NE(dialog->GetDlgItem(IDC_BASKONTO_SKRIVUT), nullptr);
    EXPECT_FALSE(dialog->GetDlgItem(IDC_BASKONTO_SKRIVUT)->isVisible());
    EXPECT_FALSE(dialog->GetDlgItem(IDC_BASKONTO_SKRIVUT)->isEnabled());

    // The header took the placeholder's place, with its eight titles.
    CPListHeader* header = dialog->GetList().GetHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(dialog->GetDlgItem(IDC_BASKONTO_HEADER), header);
    ASSERT_EQ(header->GetColumnCount(), 8);
    EXPECT_EQ(header->GetColumn(0)->GetTitle(), "&Kontonr");
    EXPECT_EQ(header->GetColumn(6)->GetTitle(), "Fg år  kredit");
    EXPECT_EQ(header->GetColumn(7)->GetTitle(), "Överföring till");
    EXPECT_LE(header->geometry().bottom(), dialog->GetList().geometry().top() + 2);

    // Every account, mapped or not; the company box: the companies of the
    // company table, the parent selected.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1930", "2611", "2641", "3010", "4010"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1930", "2650", "2640", "3010", " "}));
    ASSERT_EQ(Combo()->count(), 2);
    EXPECT_EQ(FromQString(Combo()->itemText(0)), "Moder AB");
    EXPECT_EQ(FromQString(Combo()->itemText(1)), "Dotter AB");
    EXPECT_EQ(Combo()->currentIndex(), 0);
    EXPECT_EQ(dialog->GetSortColumn(), 0);
}

TEST_F(BaskontoDlgTest, TheFilterListsTheAccountsOfItsBaseAccounts) {
    OpenFor(nullptr, "2640..2650");
    EXPECT_EQ(TextOf(*dialog, IDC_BASKONTO_FILTER), "2640..2650");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"2611", "2641"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"2650", "2640"}));
    // A committed new filter rebuilds the list; an unreadable one lists nothing.
    TypeInto(*dialog, IDC_BASKONTO_FILTER, "1930, 3000..3999", IDC_BASKONTO_LIST);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1930", "3010"}));
    TypeInto(*dialog, IDC_BASKONTO_FILTER, "moms", IDC_BASKONTO_LIST);
    EXPECT_EQ(dialog->GetList().GetCount(), 0);
    TypeInto(*dialog, IDC_BASKONTO_FILTER, "1000..9999", IDC_BASKONTO_LIST);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1930", "2611", "2641", "3010"}));  // not the unmapped 4010
}

TEST_F(BaskontoDlgTest, RowCodesBecomeTheFilter) {
    CRad rad;
    rad.m_strRadId = "MOMS";
    rad.m_strNamn = "Moms";
    rad.m_strIntervall = "2650";
    group.m_KolumnHanterare.AddRow(&rad);
    OpenFor(nullptr, "MOMS", true);
    EXPECT_EQ(TextOf(*dialog, IDC_BASKONTO_FILTER), "2650");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"2611"}));
}

TEST_F(BaskontoDlgTest, TheCompanyBoxChoosesTheCompanyShown) {
    // A subsidiary not in the company table: its accounts, nothing selected.
    OpenFor(group.m_BolagHanterare.FindBolag(3), "");
    EXPECT_EQ(Combo()->currentIndex(), -1);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1510"}));
    // Choosing "Dotter AB" shows its accounts.
    Combo()->setCurrentIndex(1);
    dialog->SendCommand(Combo(), CBN_SELCHANGE);
    EXPECT_EQ(dialog->GetBolag(), group.m_BolagHanterare.FindBolag(2));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1910"}));
    // An entry whose company has gone leaves the list as it was copied last.
    group.m_BolagHanterare.FindBolag(1)->m_nID = 11;
    Combo()->setCurrentIndex(0);
    dialog->SendCommand(Combo(), CBN_SELCHANGE);
    EXPECT_EQ(dialog->GetBolag(), nullptr);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1910"}));
}

TEST_F(BaskontoDlgTest, HeaderClicksSortByTheFirstThreeColumns) {
    OpenFor(nullptr, "");
    const std::vector<std::string> byName = {"Företagskonto", "Försäljning", "Ingående moms", "Utgående moms",
                                             "Varuinköp"};
    const std::vector<std::string> byNameDown(byName.rbegin(), byName.rend());
    ClickHeader(2);  // "Kontonamn"
    EXPECT_EQ(dialog->GetSortColumn(), 2);
    EXPECT_EQ(Column(2), byName);
    ClickHeader(2);
    EXPECT_EQ(Column(2), byNameDown);
    ClickHeader(3);  // "Debet": by name again, the other way
    EXPECT_EQ(dialog->GetSortColumn(), 2);
    EXPECT_EQ(Column(2), byName);
    ClickHeader(1);  // "Baskontonr"
    EXPECT_EQ(dialog->GetSortColumn(), 1);
    // The unmapped account's blank first.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"4010", "1930", "2641", "2611", "3010"}));
}

TEST_F(BaskontoDlgTest, NothingInTheGroupChanges) {
    const std::vector<std::string> before = Snapshot(1);
    const std::vector<std::string> dotter = Snapshot(2);
    OpenFor(nullptr, "");
    TypeInto(*dialog, IDC_BASKONTO_FILTER, "2640..2650", IDC_BASKONTO_LIST);
    ClickHeader(2);
    Combo()->setCurrentIndex(1);
    dialog->SendCommand(Combo(), CBN_SELCHANGE);
    Click(*dialog, 1000);
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_EQ(Snapshot(1), before);
    EXPECT_EQ(Snapshot(2), dotter);
    EXPECT_EQ(group.IsModified(), 0);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BaskontoDlgTest, WithoutAnyCompanyTheDialogEndsWithCancel) {
    group.m_BolagHanterare.RemoveAll();
    CBaskontoDlg empty(nullptr, "", false);
    EXPECT_EQ(empty.GetBolag(), nullptr);
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
}

TEST_F(BaskontoDlgTest, ScreenshotWithFiveAccountsAFilterAndTheHeader) {
    CKontoHanterare& moder = group.m_BolagHanterare.FindBolag(1)->m_KontoHanterare;
    AddBaskontoTestAccount(moder, 8310, "Ränteintäkter från bank och skattekonto", "-1250.75", 8310, 0,
                           "Övriga ränteintäkter och liknande resultatposter");
    OpenFor(nullptr, "1000..3999, 8000..8999");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1930", "2611", "2641", "3010", "8310"}));
    ClickHeader(2);
    dialog->GetList().SetCurSel(1);
    Focus(*dialog, IDC_BASKONTO_LIST);
    SaveScreenshot(*dialog, "dialog_170.png");
    // Amounts of hundreds of thousands show whole in every amount column
    // (a right-aligned cell loses 5 pixels to its margins).
    const QFontMetrics metrics(dialog->GetList().GetWnd()->font());
    const int amount = metrics.horizontalAdvance(QStringLiteral("-900 000,00"));
    for (int column = 3; column <= 6; ++column) {
        EXPECT_GE(dialog->GetList().GetHeader()->GetColumnRect(column).Width() - 5, amount) << column;
    }
}

}  // namespace
}  // namespace modeltest
