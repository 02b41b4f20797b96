// The group table's data on the tables' group: the logical columns with
// their flags, titles and display names; the row lists of the three views
// with and without the unused rows; the banding; the cell texts ("?" past a
// column's cells); the cell context of a trace; the column choice; the
// printout's command dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "model/company/BolagHanterare.h"
#include "tables/TablesFixture.h"
#include "tables/group/KTabData.h"

namespace {

using namespace tablestest;

// The column choice as a plain list.
class FakeCheckList : public CColumnCheckList {
public:
    struct Item {
        std::string text;
        int column;
        bool checked;
    };
    void AddColumnItem(const CString& text, int column, bool checked) override {
        items.push_back({text.c_str(), column, checked});
    }
    int GetItemCount() const override { return static_cast<int>(items.size()); }
    int GetItemColumn(int i) const override { return items[static_cast<size_t>(i)].column; }
    bool GetItemCheck(int i) const override { return items[static_cast<size_t>(i)].checked; }
    void SetItemCheck(int i, bool checked) override { items[static_cast<size_t>(i)].checked = checked; }
    std::vector<std::string> Checked() const {
        std::vector<std::string> out;
        for (const Item& item : items)
            if (item.checked) out.push_back(item.text);
        return out;
    }
    std::vector<Item> items;
};

class KTabDataTest : public TablesTest {
protected:
    std::vector<std::string> Titles(CKTabData& data) {
        std::vector<std::string> titles;
        for (int c = 0; c < data.GetColumnCount(); ++c) titles.push_back(data.GetColumnTitle(c).c_str());
        return titles;
    }
    int RowCount() const { return group->m_KolumnHanterare.GetRowCount(); }
    CInfoCell& Def(const char* code) { return group->m_KolumnHanterare.m_Info.GetAt(Row(code)); }
    static bool Contains(const std::vector<int>& rows, int row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(KTabDataTest, NewColumnListsShowTheStandardColumnsWithDisplayNames) {
    Company(kDotter).m_strKortNamn = "Dottern";
    CKTabData data;
    EXPECT_EQ(data.GetLogicalColumnCount(), 5 + 8);
    EXPECT_EQ(data.GetShownColumns(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(Titles(data), (std::vector<std::string>{"Tablårad", "Samtrak", "Moder AB", "Dottern", "Dotter 60 AB",
                                                      "Euro GmbH", "Intresse AB", "Råbalans", "Förv. elim.",
                                                      "Int. mellanhav.", "Samtrakjust."}));
    // S:a Df and S:a elim. are neither shown nor standard.
    EXPECT_FALSE(data.GetKolumn(7)->m_bDefault);
    EXPECT_FALSE(data.GetKolumn(12)->m_bPrint);
    bool isCompany = false;
    EXPECT_EQ(data.GetKolumn(4, &isCompany), &Company(kDotter60).m_Kolumner.m_SaldoTillTabla);
    EXPECT_TRUE(isCompany);
    EXPECT_EQ(data.GetKolumn(13), nullptr);
    EXPECT_EQ(data.GetShownKolumn(99), &group->m_KolumnHanterare.m_Tablarad);
    EXPECT_EQ(data.GetTitleAlign(0), kAlignLeft);
    EXPECT_EQ(data.GetTitleAlign(3), kAlignRight);
    // The sum columns among the shown ones: Samtrak and Råbalans.
    std::vector<int> sums;
    for (int c = -1; c <= data.GetColumnCount(); ++c)
        if (data.IsSumColumn(c)) sums.push_back(c);
    EXPECT_EQ(sums, (std::vector<int>{1, 7}));
    // Widths by percent, the row titles taking the rest.
    EXPECT_EQ(data.GetColumnWidthPercent(0), 0);
    EXPECT_EQ(data.GetColumnWidthPercent(1), 1);
    EXPECT_EQ(data.GetColumnMinWidth(0), 200);
    EXPECT_EQ(data.GetColumnMaxWidth(2), 100);
}

TEST_F(KTabDataTest, RowListsOfTheViews) {
    const int t = Row("T");
    const int n = RowCount();
    ASSERT_GE(t, 20);
    // A sub-row never shows; a page break is kept even for a row filtered
    // out, and shown or not it is no shown page break then.
    const int sub = Row("KS9");
    Def("KS9").m_bUnderRad = true;
    Def("KS9").m_bSidbrytning = true;
    CKTabData data;
    data.SetViewOptions(true, CKTabData::kViewRR);
    EXPECT_EQ(data.GetShownRows().size(), static_cast<size_t>(t));
    EXPECT_EQ(data.GetShownRows().back(), t - 1);
    data.SetViewOptions(true, CKTabData::kViewBR);
    EXPECT_EQ(data.GetShownRows().front(), t);
    EXPECT_FALSE(Contains(data.GetShownRows(), sub));
    EXPECT_EQ(data.GetShownRows().size(), static_cast<size_t>(n - t - 1));
    EXPECT_TRUE(Contains(data.GetPageBreakRows(), sub));
    for (int r = 0; r < data.GetRowCount(); ++r) EXPECT_FALSE(data.PageBreakBefore(r));
    data.SetViewOptions(true, CKTabData::kViewRRBR);
    EXPECT_EQ(data.GetShownRows().size(), static_cast<size_t>(n - 1));

    // Only the used rows: a RAD row with an empty group total goes, unless
    // it asks to show with a zero balance; an invalid total shows.
    CKolumnNum0& samtrak = group->m_KolumnHanterare.m_Samtrak;
    const int empty = Row("LS1");
    ASSERT_EQ(Def("LS1").m_nTyp, kRadTypRad);
    samtrak.GetAt(empty).SetEmpty();
    const int invalid = Row("KS8");
    samtrak.GetAt(invalid).SetInvalid();
    data.SetViewOptions(false, CKTabData::kViewRRBR);
    EXPECT_FALSE(Contains(data.GetShownRows(), empty));
    EXPECT_TRUE(Contains(data.GetShownRows(), invalid));
    EXPECT_TRUE(Contains(data.GetShownRows(), t));  // a heading or sum always
    Def("LS1").m_bVisaNollSaldo = true;
    data.BuildRowList();
    EXPECT_TRUE(Contains(data.GetShownRows(), empty));
}

TEST_F(KTabDataTest, SmallTablesShowEveryRowUnderRrAndBr) {
    // Rows removed until "T" stands before row 20 and the table has fewer
    // than 20 rows.
    CKolumnHanterare& table = group->m_KolumnHanterare;
    while (table.FindRadId("T") >= 19) table.DeleteRow(0);
    while (table.GetRowCount() >= 20) table.DeleteRow(table.GetRowCount() - 1);
    CKTabData data;
    for (int mode : {CKTabData::kViewRR, CKTabData::kViewBR}) {
        data.SetViewOptions(true, mode);
        EXPECT_EQ(data.GetRowCount(), table.GetRowCount()) << mode;
    }
    // Without "T" too.
    table.m_RadId.GetAt(table.FindRadId("T")).m_strText = "X";
    data.SetViewOptions(true, CKTabData::kViewBR);
    EXPECT_EQ(data.GetRowCount(), table.GetRowCount());
}

TEST_F(KTabDataTest, CellsStylesAndBanding) {
    CKTabData data;
    data.SetViewOptions(true, CKTabData::kViewRRBR);
    const std::vector<int>& rows = data.GetShownRows();
    const auto shown = [&](const char* code) {
        return static_cast<int>(std::find(rows.begin(), rows.end(), Row(code)) - rows.begin());
    };
    const int ks9 = shown("KS9");
    const CInfoCell& def = Def("KS9");
    EXPECT_EQ(data.GetCellText(ks9, 0).str(),
              std::string(static_cast<size_t>(std::max(0, def.m_nNiva)), ' ') + "Övriga skulder");
    EXPECT_EQ(data.GetCellText(ks9, 1), group->m_KolumnHanterare.m_Samtrak.GetAt(Row("KS9")).GetText());
    EXPECT_FALSE(data.IsCellBold(ks9, 0));
    // A shown row outside the list reads row 0.
    EXPECT_EQ(data.GetCellText(100000, 0), data.GetCellText(0, 0));
    // A company added without cells: "?" on every row.
    CBolag& bare = shippedgroup::AddCompany(*group, 9, CBolag::kDotter, "Utan celler");
    bare.m_Kolumner.m_SaldoTillTabla.m_bScreen = true;
    data.UpdateVisibleColumns(false);
    EXPECT_EQ(data.GetColumnTitle(7), "Utan celler");
    EXPECT_EQ(data.GetCellText(ks9, 7), "?");
    // Banding by shown row in pairs.
    std::vector<bool> green;
    for (int r = 0; r < 6; ++r) green.push_back(data.GetReadOnlyBackColour(r, 3) == PRGB(232, 255, 232));
    EXPECT_EQ(green, (std::vector<bool>{true, true, false, false, true, true}));
    // SUMMA rows: italic in amount columns, bold titles above level 2.
    for (int r = 0; r < data.GetRowCount(); ++r) {
        const CInfoCell& d = group->m_KolumnHanterare.m_Info.GetAt(data.MapShownRow(r));
        EXPECT_EQ(data.IsCellItalic(r, 2), d.m_nTyp == kRadTypSumma);
        EXPECT_FALSE(data.IsCellBold(r, 2));
        if (d.m_nTyp == kRadTypSumma) {
            EXPECT_EQ(data.IsCellBold(r, 0), d.m_nNiva < 2);
        } else if (d.m_nTyp == kRadTypRubrik) {
            EXPECT_TRUE(data.IsCellBold(r, 0));
        }
    }
    EXPECT_TRUE(data.CanSearchColumn(3, 0));
    EXPECT_FALSE(data.CanSearchColumn(3, 1));
    EXPECT_FALSE(data.SetCellText(3, 1, "5"));
}

TEST_F(KTabDataTest, CellContextOfATrace) {
    CKTabData data;
    data.SetViewOptions(true, CKTabData::kViewRRBR);
    const int row = Row("KS9");
    struct Case {
        int shownColumn;
        int companyId;
        const char* column;
        bool rowTitle;
    };
    const Case cases[] = {
        {0, -1, "", false},              // Tablårad
        {1, -1, "", true},               // Samtrak: the row only
        {4, kDotter60, "", true},        // a company
        {7, -1, "", false},              // Råbalans
        {8, -1, "Förv. elim.", true},    // an elimination column
        {10, -1, "Samtrakjust.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownColumn);
        const CKTabData::CellContext context = data.GetCellContext(row, c.shownColumn);
        EXPECT_EQ(context.companyId, c.companyId);
        EXPECT_EQ(context.column, c.column);
        EXPECT_EQ(context.row, c.rowTitle ? CString("Övriga skulder") : CString());
    }
    // The first row has no row filter.
    EXPECT_EQ(data.GetCellContext(0, 4).row, "");
    EXPECT_EQ(data.GetCellContext(0, 4).companyId, kDotter60);
}

TEST_F(KTabDataTest, TheColumnChoice) {
    Company(kIntresse).SetVisaISamtrakTabla(false);
    CKTabData data;
    FakeCheckList list;
    data.FillColumnCheckList(list);
    std::vector<std::string> texts;
    for (const auto& item : list.items) texts.push_back(item.text);
    // Samtrak and Tablårad never; a company hidden in the group table not.
    EXPECT_EQ(texts, (std::vector<std::string>{" Moder AB", " Dotter AB", " Dotter 60 AB", " Euro GmbH", " S:a Df",
                                               " Råbalans", " Förv. elim.", " Int. mellanhav.", " Samtrakjust.",
                                               " S:a elim."}));
    EXPECT_EQ(list.Checked(), (std::vector<std::string>{" Moder AB", " Dotter AB", " Dotter 60 AB", " Euro GmbH",
                                                        " Råbalans", " Förv. elim.", " Int. mellanhav.",
                                                        " Samtrakjust."}));
    for (auto& item : list.items) item.checked = false;
    data.CheckBolagColumns(list);
    list.items[4].checked = true;  // S:a Df stays ticked
    data.CheckElimColumns(list);
    EXPECT_EQ(list.Checked(),
              (std::vector<std::string>{" Moder AB", " Dotter AB", " Dotter 60 AB", " Euro GmbH", " S:a Df",
                                        " Förv. elim.", " Int. mellanhav.", " Samtrakjust."}));
    // Nothing reaches the table before the list is read.
    EXPECT_EQ(data.GetShownColumns().size(), 10u);
    data.ReadColumnChecks(&list);
    EXPECT_EQ(Titles(data), (std::vector<std::string>{"Tablårad", "Samtrak", "Moder AB", "Dotter AB", "Dotter 60 AB",
                                                      "Euro GmbH", "S:a Df", "Förv. elim.", "Int. mellanhav.",
                                                      "Samtrakjust."}));
    data.CheckStandardColumns(list);
    EXPECT_EQ(list.Checked(), (std::vector<std::string>{" Moder AB", " Dotter AB", " Dotter 60 AB", " Euro GmbH",
                                                        " Råbalans", " Förv. elim.", " Int. mellanhav.",
                                                        " Samtrakjust."}));
    // Unticking everything still shows Tablårad and Samtrak.
    for (auto& item : list.items) item.checked = false;
    data.ReadColumnChecks(&list);
    EXPECT_EQ(Titles(data), (std::vector<std::string>{"Tablårad", "Samtrak"}));
}

TEST_F(KTabDataTest, PrintFlagsAreTheirOwnAndEveryColumnPrints) {
    CKTabData screen;
    CKTabData print;
    print.m_bPrintMode = true;
    print.ReadColumnChecks(nullptr);  // every column printed
    EXPECT_EQ(print.GetShownColumns().size(), 13u);
    EXPECT_EQ(screen.GetShownColumns().size(), 11u);
    screen.UpdateVisibleColumns(false);
    EXPECT_EQ(screen.GetShownColumns().size(), 11u);
    print.SetColumnFlags({0, 1, 7});
    EXPECT_EQ(print.GetShownColumns(), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(print.GetColumnFlags(), (std::vector<int>{0, 1, 7}));
    print.SetColumnFlags({});  // nothing for an empty list
    EXPECT_EQ(print.GetShownColumns(), (std::vector<int>{0, 1, 7}));
    CKTabData other;
    other.m_bPrintMode = true;
    other.CopyColumnFlags(print);
    EXPECT_EQ(other.GetShownColumns(), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(print.GetColumnWidthPercent(2), 9);
}

// The printout: landscape, a new page-number section, the group's page
// header with the parent company and the column titles on every page, the
// print borders.
TEST_F(KTabDataTest, ThePrintout) {
    Company(kModer).m_strOrgNr = "556000-0001";
    const FixedClock clock(printtest::kClockAtDateLine);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    CKTabData data;
    data.m_bPrintMode = true;
    data.SetColumnFlags({0, 1, 2, 3, 8});
    data.SetViewOptions(false, CKTabData::kViewBR);
    data.SetLinePrint(&lp);
    CPCHeader header;
    header.m_linePrint = &lp;
    header.m_headerObject = &data;
    lp.SetHeaderTemplate(header);
    data.Print(1);
    std::string dump;
    for (int page = 0; page < lp.GetPageCount(); ++page) dump += "== page " + std::to_string(page + 1) + "\n" +
                                                                 printtest::DumpPage(lp, page);
    TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/Samtraktabla.txt", dump);
    EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/group/Samtraktabla.txt"));
}

}  // namespace
