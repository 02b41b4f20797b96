// The account mapping table as grid data: its rows and cells, editing the
// base accounts, the used-accounts choice, applying and writing mapping
// tables, saving into an account list, and its printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EncodedXml.h"
#include "FakeMappingComponent.h"
#include "FaultHookGuard.h"
#include "Watchdog.h"
#include "foundation/FixedClock.h"
#include "foundation/xml/XmlWriter.h"
#include "gridprint/GridTestSupport.h"
#include "printroad/PrintTestSupport.h"
#include "import/ImportTestSupport.h"
#include "import/mapping/KopplaKontoData.h"
#include "model/services/Baskontoplan.h"
#include "shell/print/PrintProviders.h"

namespace {

using importtest::AddKonto;
using importtest::SetKoppling;

// The dialog as the table sees it.
class FakeKopplaDialog : public CKopplaKontoDialog {
public:
    // The table asks this to choose between all rows and the used ones, so a test sets showAll
    // before it hands the dialog to the table.
    bool ShowsAllAccounts() const override { return showAll; }
    void SetMappingModified() override { ++modified; }
    void RefreshStatusTexts() override { ++refreshed; }
    // Row and typed text are kept as one string, such as "0 4711", so a single comparison checks
    // both and the number of refusals.
    void RefuseBaskonto(int row, const CString& typed) override {
        refused.push_back(std::to_string(row) + " " + typed.str());
    }
    COLORREF GetBackgroundColor() const override { return back; }

    // On by default, which gives the same rows as a table that has no dialog at all.
    bool showAll = true;
    std::vector<std::string> refused;
    int modified = 0;
    int refreshed = 0;
    COLORREF back = kDefaultDialogColor;
};

// Four accounts, one for each shape a row can take: one base account, a debit and credit pair, the
// same base account on both sides, and no mapping. The row numbers in the tests follow from them:
// 1 + 2 + 2 + 1 = 6.
class KopplaKontoDataTest : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        // A plan of six base accounts stands behind the tests. An edit is taken only when its
        // number is in this list, so 4711 and 2127, used below as unknown numbers, must stay out
        // of it.
        fake.state.baskonton = {{1910, "Kassa"},       {1930, "Företagskonto"},
                                {2640, "Ingående moms"}, {2650, "Redovisningskonto för moms"},
                                {2990, "Övriga upplupna kostnader"}, {3010, "Försäljning"}};
        CKontoHanterare& list = bolag.m_KontoHanterare;
        // After the name come the balance and the previous year's balance. The used-accounts test
        // depends on these differences: a balance, only a previous-year one, none given, and two
        // zeros.
        AddKonto(list, 1930, "Bank", "100");
        AddKonto(list, 2641, "Moms", "0", "-50");
        AddKonto(list, 3010, "Försäljning");
        AddKonto(list, 4000, "Inköp", "0", "0");
        // The arguments are the account, its base account, its credit base account and, where
        // given, an SRU code. A credit base account of -1 means there is none, and the account
        // then has one row instead of a D and a K row.
        SetKoppling(list, 1930, 1930, -1);
        SetKoppling(list, 2641, 2640, 2650, 7369);
        SetKoppling(list, 3010, 3010, 3010);
        // Loading works without a company, but SetCellText refuses every change until one is set.
        data.SetBolag(&bolag);
        ASSERT_TRUE(data.LoadKonton(&list));
    }

    // Takes a row as shown, not an index into GetRows(); the two differ once accounts are hidden.
    std::vector<std::string> Row(int r) {
        return {data.GetCellText(r, 0).str(), data.GetCellText(r, 1).str(), data.GetCellText(r, 2).str()};
    }

    // Declared before the table, so it is constructed first and destroyed after it.
    mappingtest::FakeMappingRegistration fake;
    CKopplaKontoData data;
};

TEST_F(KopplaKontoDataTest, RowsCellsAndTheirLook) {
    const std::vector<std::vector<std::string>> expected = {
        {"1930 Bank", "", "1930 Företagskonto"},
        {"2641 Moms", "D", "2640 Ingående moms"},
        {"2641 Moms", "K", "2650 Redovisningskonto för moms"},
        {"3010 Försäljning", "D", "3010 Försäljning"},
        {"3010 Försäljning", "K", "3010 Försäljning"},
        {"4000 Inköp", "", ""},
    };
    ASSERT_EQ(data.GetRowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Row(r), expected[static_cast<size_t>(r)]);
        // An account with a text in the D/K column is split over two rows, and its account text is
        // then grey instead of black.
        const bool delrad = !expected[static_cast<size_t>(r)][1].empty();
        EXPECT_EQ(data.GetCellTextColor(r, 0), delrad ? PRGB(128, 128, 128) : PRGB(0, 0, 0));
    }
    // Beyond the rows the first row shows.
    EXPECT_EQ(Row(9), expected[0]);

    EXPECT_EQ(data.GetColumnCount(), 3);
    const std::vector<CString> titles = {data.GetColumnTitle(0), data.GetColumnTitle(1), data.GetColumnTitle(2)};
    EXPECT_EQ(titles, (std::vector<CString>{"Konto", "D/K", "Baskonto"}));
    const std::vector<int> percents = {data.GetColumnPercent(0), data.GetColumnPercent(1), data.GetColumnPercent(2)};
    // The shares add up to 100, so the three columns fill the width. The printed page below uses
    // the same shares.
    EXPECT_EQ(percents, (std::vector<int>{46, 7, 47}));
    EXPECT_TRUE(data.IsCellReadOnly(0, 0));
    EXPECT_TRUE(data.IsCellReadOnly(0, 1));
    EXPECT_FALSE(data.IsCellReadOnly(0, 2));
    // Only the base-account column has a control of its own; the account column reports the grid's
    // ordinary edit.
    EXPECT_EQ(data.GetCellControlId(0, 2), 59818);
    EXPECT_EQ(data.GetCellControlId(0, 0), kGridEdit);

    // Heights: one and a half rows on screen, 100 per row in print.
    EXPECT_EQ(data.GetRowHeight(0), -1);
    EXPECT_EQ(data.GetRowHeightPercent(), 150);
    // Print mode is not switched back, so the colours checked below are read with it on.
    data.SetPrintMode(true);
    EXPECT_EQ(data.GetRowHeight(0), 100);
    EXPECT_EQ(data.GetRowHeightPercent(), 100);

    // Read-only cells stand on the dialog's background; the current row is
    // marked, with the input colour while the grid has the focus.
    EXPECT_EQ(data.GetRowBackColor(0, 0), CPDialog::GetDefaultDialogBackColor());
    FakeKopplaDialog dialog;
    dialog.back = PRGB(240, 240, 200);
    data.SetDialog(&dialog);
    EXPECT_EQ(data.GetRowBackColor(0, 0), PRGB(240, 240, 200));
    gridtest::FakeGrid grid;
    // The current row and the focus are read from the bound grid. Before this call the table has
    // no current row to mark.
    grid.Bind(data);
    grid.currentRow = 1;
    grid.currentColumn = 2;
    grid.focus = true;
    // The mark covers the whole row: the current cell is in column 2, yet column 0 of row 1
    // changes colour too, while row 0 keeps the dialog's background.
    EXPECT_EQ(data.GetRowBackColor(1, 0), GetPColor().GetColor(PCOLOR_INPUTBACK));
    EXPECT_EQ(data.GetRowBackColor(0, 0), PRGB(240, 240, 200));
    grid.focus = false;
    EXPECT_EQ(data.GetRowBackColor(1, 0), PRGB(192, 192, 192));
    // Without the focus the editable cell turns grey as well, so the whole row has one colour.
    EXPECT_EQ(data.GetCellBackColor(1, 2), PRGB(192, 192, 192));
}

TEST_F(KopplaKontoDataTest, ATableWithoutRowsShowsEmptyCells) {
    CKopplaKontoData empty;
    CKontoHanterare none;
    // An empty list and a null one both give false and leave the table without rows.
    EXPECT_FALSE(empty.LoadKonton(&none));
    EXPECT_FALSE(empty.LoadKonton(nullptr));
    EXPECT_EQ(empty.GetRowCount(), 0);
    // A row number beyond the end falls back to the first row only when there is one; here the
    // text is empty instead.
    EXPECT_EQ(empty.GetCellText(0, 0), "");
    EXPECT_EQ(empty.GetCellText(0, 2), "");
    EXPECT_FALSE(empty.SetCellText(0, 2, "1910"));
}

// Only the first four characters of a typed text count: "1910 Kassa" and "19109" both become 1910.
// A text that names no base account is refused through the dialog. An empty text, an unchanged one
// and a text for another column also return false, but the dialog hears nothing of them.
TEST_F(KopplaKontoDataTest, ChangingBaseAccounts) {
    struct Case {
        const char* name;
        int row;
        int column;
        const char* text;
        bool taken;
        std::vector<std::string> cells;  // the row afterwards
        // What the dialog is told was refused (row and text as typed).
        std::vector<std::string> refused;
    } cases[] = {
        {"typed alone", 0, 2, "1910", true, {"1930 Bank", "", "1910 Kassa"}, {}},
        {"a chosen entry", 0, 2, "1910 Kassa", true, {"1930 Bank", "", "1910 Kassa"}, {}},
        {"four characters at most", 0, 2, "19109", true, {"1930 Bank", "", "1910 Kassa"}, {}},
        {"unknown to the plan", 0, 2, "4711", false, {"1930 Bank", "", "1930 Företagskonto"}, {"0 4711"}},
        {"no number", 0, 2, "Kassa", false, {"1930 Bank", "", "1930 Företagskonto"}, {"0 Kassa"}},
        {"nothing typed", 0, 2, "", false, {"1930 Bank", "", "1930 Företagskonto"}, {}},
        {"the same", 0, 2, "1930 Företagskonto", false, {"1930 Bank", "", "1930 Företagskonto"}, {}},
        {"not the base-account column", 0, 0, "1910", false, {"1930 Bank", "", "1930 Företagskonto"}, {}},
        {"a K row", 2, 2, "2990", true, {"2641 Moms", "K", "2990 Övriga upplupna kostnader"}, {}},
        {"a D row", 1, 2, "1910", true, {"2641 Moms", "D", "1910 Kassa"}, {}},
        {"a K row's unknown account", 2, 2, "2127", false, {"2641 Moms", "K", "2650 Redovisningskonto för moms"},
         {"2 2127"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A change stays in the table's own rows until SaveKonton. A new table loaded from the
        // same list therefore starts each case from the same mapping, and the order of the cases
        // does not matter.
        CKopplaKontoData table;
        table.SetBolag(&bolag);
        table.LoadKonton(&bolag.m_KontoHanterare);
        FakeKopplaDialog dialog;
        table.SetDialog(&dialog);
        EXPECT_EQ(table.SetCellText(c.row, c.column, c.text), c.taken);
        EXPECT_EQ((std::vector<std::string>{table.GetCellText(c.row, 0).str(), table.GetCellText(c.row, 1).str(),
                                            table.GetCellText(c.row, 2).str()}),
                  c.cells);
        // A change that is taken reports itself once and refreshes the status texts once; one that
        // is not taken does neither.
        EXPECT_EQ(dialog.modified, c.taken ? 1 : 0);
        EXPECT_EQ(dialog.refreshed, c.taken ? 1 : 0);
        EXPECT_EQ(dialog.refused, c.refused);
    }

    // The credit base account of a K row reaches its D row, which keeps its
    // own base account; both changes are saved.
    EXPECT_TRUE(data.SetCellText(1, 2, "1910"));
    EXPECT_TRUE(data.SetCellText(2, 2, "2990"));
    // The fields are account, name, base account, credit base account, D and K. The D row now
    // holds the full pair: 1910 from its own edit and 2990 from the K row.
    EXPECT_EQ(data.GetRows()[1], (CKontoplanKontoInfo{2641, "Moms", 1910, 2990, false, true}));
    // The pair is not mirrored the other way: the K row still carries 2640 as its base account
    // after the D row went to 1910.
    EXPECT_EQ(data.GetRows()[2], (CKontoplanKontoInfo{2641, "Moms", 2640, 2990, true, false}));
    CKontoHanterare saved;
    data.SaveKonton(&saved);
    // The saved base account is the D row's 1910, not the 2640 left in the K row. The SRU code
    // 7369 is absent because the rows do not carry it; it survives only in a list that already
    // holds the entry.
    EXPECT_EQ(*saved.FindKoppling(2641), (CKontoKoppling{2641, 1910, 2990, 0, 0, 0, 0}));

    // Without a company nothing can be checked, and nothing is taken.
    CKopplaKontoData loose;
    loose.LoadKonton(&bolag.m_KontoHanterare);
    EXPECT_FALSE(loose.SetCellText(0, 2, "1910"));
}

TEST_F(KopplaKontoDataTest, OnlyUsedAccounts) {
    FakeKopplaDialog dialog;
    // Set before SetDialog, since the table has filtered its rows by the time that call returns;
    // FilterRows is not called here.
    dialog.showAll = false;
    data.SetDialog(&dialog);
    // 1930 has a balance; 2641 only a previous-year one; 3010 none, 4000 zeros.
    ASSERT_EQ(data.GetRowCount(), 3);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"1930 Bank", "", "1930 Företagskonto"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"2641 Moms", "K", "2650 Redovisningskonto för moms"}));
    // GetVisibleIndex goes from an index in GetRows() to the row shown. The first three rows are
    // all visible and keep their numbers; the hidden ones give -1.
    EXPECT_EQ(data.GetVisibleIndex(2), 2);
    EXPECT_EQ(data.GetVisibleIndex(3), -1);
    EXPECT_EQ(data.GetVisibleIndex(5), -1);
    // Editing goes to the row shown.
    EXPECT_TRUE(data.SetCellText(2, 2, "2990"));
    EXPECT_EQ(data.GetRows()[2].m_nKreditBaskonto, 2990);

    // Showing all keeps the current cell on the account it was on.
    gridtest::FakeGrid grid;
    grid.Bind(data);
    // This is the K row of 2641.
    grid.currentRow = 2;
    grid.currentColumn = 2;
    data.FilterRows(true);
    EXPECT_EQ(data.GetRowCount(), 6);
    // The cell is found again by account number and lands on the account's first row, so it moves
    // from the K row 2 to the D row 1. The column is kept.
    EXPECT_EQ(grid.currentRow, 1);
    EXPECT_EQ(grid.currentColumn, 2);
    EXPECT_EQ(grid.calls.back(), "invalidate");
    EXPECT_EQ(data.GetVisibleIndex(5), 5);

    // An account no longer shown leaves the current cell on the first row.
    grid.currentRow = 5;
    data.FilterRows(false);
    EXPECT_EQ(grid.currentRow, 0);
    EXPECT_EQ(grid.currentColumn, 2);
}

TEST_F(KopplaKontoDataTest, ApplyingATable) {
    // The table as the program writes it, from another company's mapping.
    CBolag source;
    source.m_KontoHanterare.m_nKontoplanTyp = 2;
    AddKonto(source.m_KontoHanterare, 1930, "Bank och kassa");
    AddKonto(source.m_KontoHanterare, 2641, "Momsen");
    AddKonto(source.m_KontoHanterare, 4000, "Varor");
    // In the fixture 1930 has one row. The credit base account given here makes the table split
    // it.
    SetKoppling(source.m_KontoHanterare, 1930, 1930, 2990);
    // The reverse case: 2641 is split in the fixture but has no credit base account in this table.
    SetKoppling(source.m_KontoHanterare, 2641, 2650, -1);
    CKopplaKontoData sourceData;
    sourceData.SetBolag(&source);
    sourceData.LoadKonton(&source.m_KontoHanterare);
    CPXmlWriter writer;
    // The text is built from the rows, so the source needs its own loaded table first.
    const CString table = sourceData.WriteMappingTable(writer);

    // Accounts are matched by number. A mapped account takes the table's name as well as its base
    // accounts, so "Bank" becomes "Bank och kassa". The source has no mapping for 4000, so its
    // name "Varor" is not taken over either.
    data.ApplyTableText(table);
    const std::vector<CKontoplanKontoInfo> expected = {
        // Mapped to a credit base account: split.
        {1930, "Bank och kassa", 1930, 2990, false, true},
        {1930, "Bank och kassa", 1930, 2990, true, false},
        // A D row the table gives no credit base account keeps its own.
        {2641, "Momsen", 2650, 2650, false, true},
        {2641, "Momsen", 2650, 2650, true, false},
        // Accounts the table does not map stay as they were.
        {3010, "Försäljning", 3010, 3010, false, true},
        {3010, "Försäljning", 3010, 3010, true, false},
        {4000, "Inköp", -1, -1, false, false},
    };
    EXPECT_EQ(data.GetRows(), expected);
    // Six rows plus the new K row of 1930.
    EXPECT_EQ(data.GetRowCount(), 7);
}

TEST_F(KopplaKontoDataTest, SavingIntoAnAccountList) {
    // These two flags are not shown in any cell; they are set so that their arrival in the other
    // list below proves that saving carries them along.
    bolag.m_KontoHanterare.m_bPeriodSaldo = true;
    bolag.m_KontoHanterare.m_bKopplingsOption = true;
    data.LoadKonton(&bolag.m_KontoHanterare);
    data.SetCellText(0, 2, "1910");
    CKontoHanterare& list = bolag.m_KontoHanterare;
    // Added after the load, so the table has no row for it.
    SetKoppling(list, 4711, 1910, -1);  // an entry without an account goes
    data.SaveKonton(&list);
    // One entry per account, not per row: 1930, 2641, 3010 and 4000, where 4000 had none before
    // and 4711 is dropped.
    EXPECT_EQ(list.GetKopplingar().size(), 4u);
    EXPECT_EQ(*list.FindKoppling(1930), (CKontoKoppling{1930, 1910, -1, 0, 0, 0, 0}));
    // The SRU codes the entry held stay.
    EXPECT_EQ(*list.FindKoppling(2641), (CKontoKoppling{2641, 2640, 2650, 7369, 0, 0, 0}));
    // The same base account for both sides is one base account.
    EXPECT_EQ(*list.FindKoppling(3010), (CKontoKoppling{3010, 3010, -1, 0, 0, 0, 0}));
    EXPECT_EQ(*list.FindKoppling(4000), (CKontoKoppling{4000, -1, -1, 0, 0, 0, 0}));
    EXPECT_EQ(list.FindKoppling(4711), nullptr);

    CKontoHanterare other;
    AddKonto(other, 1930, "Gammalt namn");
    data.SaveKonton(&other);
    // An account that already exists in the target list takes the table's name.
    EXPECT_EQ(other.FindKonto(1930)->GetNamn(), "Bank");
    EXPECT_EQ(other.m_nKontoplanTyp, 2);
    EXPECT_TRUE(other.m_bPeriodSaldo);
    EXPECT_TRUE(other.m_bKopplingsOption);
    // A null list is accepted and nothing is written; the call only has to return.
    data.SaveKonton(nullptr);

    // Saved and loaded again, an account with one base account has one row.
    CKopplaKontoData again;
    again.LoadKonton(&list);
    // 1930 has one row, 2641 two, and 3010 and 4000 one each. Saving turned 3010's equal pair into
    // a single base account, so its K row is gone.
    EXPECT_EQ(again.GetRowCount(), 5);
    EXPECT_EQ(again.GetCellText(3, 0), "3010 Försäljning");
    EXPECT_EQ(again.GetCellText(3, 1), "");
}

TEST_F(KopplaKontoDataTest, TheMappingTableDocument) {
    // The document carries the day it is written, so the clock must stand still for the text to be
    // comparable.
    const FixedClock clock(2014, 3, 7);
    CBolag company;
    // The ampersand and the apostrophe both need escaping. The attributes are enclosed in
    // apostrophes, so an unescaped one would end the company's name early.
    company.m_strNamn = "Bygg & Co's";
    company.m_KontoHanterare.m_nKontoplanTyp = 2;
    AddKonto(company.m_KontoHanterare, 1930, "Bank's konto");
    AddKonto(company.m_KontoHanterare, 2641, "Moms");
    // Neither a name nor a mapping: the account is still written, with an empty Name element and
    // no BaseId.
    AddKonto(company.m_KontoHanterare, 4000, "");
    SetKoppling(company.m_KontoHanterare, 1930, 1930, -1);
    SetKoppling(company.m_KontoHanterare, 2641, 2640, 2650);
    CKopplaKontoData table;
    table.SetBolag(&company);
    table.LoadKonton(&company.m_KontoHanterare);
    CPXmlWriter writer;
    // The whole text is compared, line ends included. Plan type 2 is written as EUBAS. The two
    // rows of 2641 become one Account element with BaseId and BaseIdK, and 1930, which has no
    // credit base account, gets no BaseIdK.
    EXPECT_EQ(table.WriteMappingTable(writer),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n"
              "<Accounts chartOfAccountsType='EUBAS' savedBy='Pelgo Samtrak' savedOn='2014-03-07' "
              "companyName='Bygg &amp; Co&#x27;s' organizationalNumber=''>\r\n"
              "<Account>\r\n<Id>1930</Id>\r\n<Name>Bank&#x27;s konto</Name>\r\n<BaseId>1930</BaseId>\r\n"
              "</Account>\r\n"
              "<Account>\r\n<Id>2641</Id>\r\n<Name>Moms</Name>\r\n<BaseId>2640</BaseId>\r\n<BaseIdK>2650</BaseIdK>\r\n"
              "</Account>\r\n"
              "<Account>\r\n<Id>4000</Id>\r\n<Name></Name>\r\n</Account>\r\n"
              "</Accounts>\r\n</Accounting>\r\n");
}

// A mapping table is read in the encoding its file is in, and one whose
// start tag has thousands of attributes is refused at once whatever
// encoding hides them, on both roads a table file is read: its saving
// program and date, and the component's load.
TEST_F(KopplaKontoDataTest, ATableInAnyEncodingIsReadOrRefusedAtOnce) {
    using namespace encodedxml;
    const FixedClock clock(2014, 3, 7);
    importtest::RealComponent component;
    CPXmlWriter writer;
    // The written table is in code page 1252 and is turned into UTF-8 before it is encoded again
    // in each form.
    std::string table = codepage::Cp1252ToUtf8(data.WriteMappingTable(writer).view());
    // The 10 is the length of "iso-8859-1", so exactly the encoding's name in the XML declaration
    // is replaced.
    table.replace(table.find("iso-8859-1"), 10, "ENCODING");
    const CString path = folder.Cp1252() + "tabell.IKT";
    for (const Form form : {kUtf16Le, kUtf16Be}) {
        SCOPED_TRACE(DeclaredName(form));
        folder.Write("tabell.IKT", Encode(table, form));
        CString savedBy;
        CPDate savedOn;
        ASSERT_TRUE(ReadMappingTableSaved(path, savedBy, savedOn));
        EXPECT_EQ(savedBy, "Pelgo Samtrak");
        EXPECT_EQ(savedOn.Format(), "2014-03-07");
    }
    EXPECT_TRUE(messages.boxes.empty());
    // "<Accounts" is nine characters long, so the attributes go in right after the element's name,
    // ahead of those already there.
    table.insert(table.find("<Accounts ") + 9, ManyAttributes(5000));
    for (const Form form : {kUtf16Le, kUtf16Be, kUtf7, kEbcdic}) {
        SCOPED_TRACE(DeclaredName(form));
        folder.Write("tabell.IKT", Encode(table, form));
        CString savedBy;
        CPDate savedOn;
        CString loaded;
        // Created inside the loop, so each encoding has a second of its own for both reads
        // together. A parser that slows down steeply with the number of attributes would exceed
        // it.
        const Watchdog watchdog("reading a table of 5,000 attributes", std::chrono::seconds(1));
        EXPECT_FALSE(ReadMappingTableSaved(path, savedBy, savedOn));
        EXPECT_EQ(savedBy, "");
        EXPECT_FALSE(LaddaKopplingstabell(path, loaded));
    }
}

TEST_F(KopplaKontoDataTest, SavingTheTableThroughTheComponent) {
    const FixedClock clock(2014, 3, 7);
    importtest::RealComponent component;
    // The file name is made of the organisation number and the first and last day of the financial
    // year.
    const CString path = mappingFolder + "Kopplingstabell_556000-0002_20140101-20141231.IKT";
    EXPECT_TRUE(data.SaveMappingTable());
    CString savedBy;
    CPDate savedOn;
    ASSERT_TRUE(ReadMappingTableSaved(path, savedBy, savedOn));
    EXPECT_EQ(savedBy, "Pelgo Samtrak");
    EXPECT_EQ(savedOn.Format(), "2014-03-07");
    EXPECT_EQ(bolag.m_KopplingsDatum.Format(), "2014-03-07");
    CString table;
    ASSERT_TRUE(LaddaKopplingstabell(path, table));
    CPXmlWriter writer;
    // The clock has not moved since the save, so writing the table again gives the same savedOn
    // and the texts can be compared whole.
    EXPECT_EQ(table, data.WriteMappingTable(writer));

    // A save that fails keeps the date of the last one and blocks nothing.
    const FixedClock later(2014, 4, 1);
    {
        // Only writes fail, as on a full disk; other file operations go through. The guard lives
        // in this block, so the save after it can write again.
        const FaultHookGuard full([](filesys::Operation operation, const CString&) {
            return operation == filesys::Operation::kWrite ? ENOSPC : 0;
        });
        // True here does not mean that the table was stored; the message box and the unchanged
        // date tell that it was not.
        EXPECT_TRUE(data.SaveMappingTable());
    }
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(bolag.m_KopplingsDatum.Format(), "2014-03-07");
    // Without an organisation number the save also returns true and leaves the date alone.
    bolag.m_strOrgNr.Empty();
    EXPECT_TRUE(data.SaveMappingTable());
    EXPECT_EQ(bolag.m_KopplingsDatum.Format(), "2014-03-07");
    EXPECT_EQ(component.commands.size(), 3u);
}

TEST_F(KopplaKontoDataTest, ThePrintedTable) {
    const FixedClock clock(printtest::kClockAtDateLine);
    // The print engine keeps state between tests, so it is reset here and again at the end.
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    data.SetLinePrint(&lp);
    // Set before printing, because on screen the rows are half as high again.
    data.SetPrintMode(true);
    CPCHeader header;
    header.m_linePrint = &lp;
    // The table itself supplies the page header, so it must outlive the printing.
    header.m_headerObject = &data;
    lp.SetHeaderTemplate(header);
    data.Print(0);
    // The group's page header with the title, the company's name and number,
    // two lines of space, then the table: 7 pt, 100 % rows in print.
    EXPECT_EQ(printtest::DumpPage(lp, 0),
        "Font 'Arial' 7 pt\n"
        "Font 'Arial' 7 pt\n"
        "PrintingOffset 0,0 mm\n"
        "Font 'Arial' 12 pt bold\n"
        "Text [1417,708 10489,15421] flags=810 lines=1 'Kopplingstabell'\n"
        "Font 'Arial' 8 pt\n"
        "Text [9929,708 10489,900] flags=922 'Sida: 1'\n"
        "LineBreak y=900\n"
        "Text [8809,900 10489,1092] flags=922 'Utskrivet: 2024-03-07'\n"
        "LineBreak y=1092\n"
        "Text [1417,1092 2137,1284] flags=920 'Dotter AB'\n"
        "LineBreak y=1284\n"
        "Text [1417,1284 2297,1476] flags=920 '556000-0002'\n"
        "LineBreak y=1476\n"
        "LineBreak y=1572\n"
        "Text [1417,1572 3897,1764] flags=920 'Period: 2014-01-01 - 2014-12-31'\n"
        "LineBreak y=1764\n"
        "LineBreak y=1956\n"
        "LineBreak y=2340\n"
        "Font 'Arial' 7 pt\n"
        "Body y=2340\n"
        "Text [1442,2382 5565,2550] flags=920 '1930 Bank'\n"
        "Frame [1417,2340 5590,2550] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [5615,2382 6200,2550] flags=920 ' '\n"
        "Frame [5590,2340 6225,2550] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [6250,2382 10464,2550] flags=920 '1930 Företagskonto'\n"
        "Frame [6225,2340 10489,2550] #000000 fill=0 borders=5,5,5,5\n"
        "LineBreak y=2550\n"
        "Font 'Arial' 7 pt\n"
        "Text [1442,2592 5565,2760] flags=920 '2641 Moms'\n"
        "Frame [1417,2550 5590,2760] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [5615,2592 6200,2760] flags=920 'D'\n"
        "Frame [5590,2550 6225,2760] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [6250,2592 10464,2760] flags=920 '2640 Ingående moms'\n"
        "Frame [6225,2550 10489,2760] #000000 fill=0 borders=5,5,5,5\n"
        "LineBreak y=2760\n"
        "Font 'Arial' 7 pt\n"
        "Text [1442,2802 5565,2970] flags=920 '2641 Moms'\n"
        "Frame [1417,2760 5590,2970] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [5615,2802 6200,2970] flags=920 'K'\n"
        "Frame [5590,2760 6225,2970] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [6250,2802 10464,2970] flags=920 '2650 Redovisningskonto för moms'\n"
        "Frame [6225,2760 10489,2970] #000000 fill=0 borders=5,5,5,5\n"
        "LineBreak y=2970\n"
        "Font 'Arial' 7 pt\n"
        "Text [1442,3012 5565,3180] flags=920 '3010 Försäljning'\n"
        "Frame [1417,2970 5590,3180] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [5615,3012 6200,3180] flags=920 'D'\n"
        "Frame [5590,2970 6225,3180] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [6250,3012 10464,3180] flags=920 '3010 Försäljning'\n"
        "Frame [6225,2970 10489,3180] #000000 fill=0 borders=5,5,5,5\n"
        "LineBreak y=3180\n"
        "Font 'Arial' 7 pt\n"
        "Text [1442,3222 5565,3390] flags=920 '3010 Försäljning'\n"
        "Frame [1417,3180 5590,3390] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [5615,3222 6200,3390] flags=920 'K'\n"
        "Frame [5590,3180 6225,3390] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [6250,3222 10464,3390] flags=920 '3010 Försäljning'\n"
        "Frame [6225,3180 10489,3390] #000000 fill=0 borders=5,5,5,5\n"
        "LineBreak y=3390\n"
        "Font 'Arial' 7 pt\n"
        "Text [1442,3432 5565,3600] flags=920 '4000 Inköp'\n"
        "Frame [1417,3390 5590,3600] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [5615,3432 6200,3600] flags=920 ' '\n"
        "Frame [5590,3390 6225,3600] #000000 fill=0 borders=5,5,5,5\n"
        "Font 'Arial' 7 pt\n"
        "Text [6250,3432 10464,3600] flags=920 ' '\n"
        "Frame [6225,3390 10489,3600] #000000 fill=0 borders=5,5,5,5\n"
        "LineBreak y=3600\n");

    // The next company's table starts on a page of its own.
    CBolag next;
    AddKonto(next.m_KontoHanterare, 1910, "Kassa");
    CKopplaKontoData nextData;
    nextData.SetBolag(&next);
    nextData.LoadKonton(&next.m_KontoHanterare);
    nextData.SetPrintMode(true);
    // The same line print as before, which already holds the first table.
    nextData.SetLinePrint(&lp);
    nextData.Print(0);
    ASSERT_EQ(lp.GetPageCount(), 2);
    // Account texts start 25 units inside the left edge of 1417, while the header's lines start on
    // the edge itself. Counting 1442 therefore counts table rows, and six shows that nothing of
    // the second table went onto the first page.
    EXPECT_EQ(printtest::CountCommands(lp, 0, "Text [1442"), 6);
    EXPECT_NE(printtest::DumpPage(lp, 1).find("'1910 Kassa'"), std::string::npos);
    ResetPrintEngine();
}

// The print centre's "Kopplingstabell": the table of a company of the open
// group in print mode with every account, also those the mapping dialog's
// "used accounts" choice would hide; none for a company the group lacks.
TEST_F(KopplaKontoDataTest, ThePrintCentreMakesACompanysTableWithEveryAccount) {
    auto owned = std::make_unique<CBolag>();
    // MakePrintout finds the company by this number.
    owned->m_nID = 7;
    owned->m_strNamn = "Dotter AB";
    CKontoHanterare& list = owned->m_KontoHanterare;
    list.m_nKontoplanTyp = 2;
    AddKonto(list, 1930, "Bank", "100");
    AddKonto(list, 2641, "Moms", "0", "-50");
    AddKonto(list, 4000, "Inköp", "0", "0");
    SetKoppling(list, 1930, 1930, -1);
    SetKoppling(list, 2641, 2640, 2650);
    // Taken before the move below, which leaves the unique pointer empty; the group then owns the
    // company and keeps it alive.
    CBolag* company = owned.get();
    group.m_BolagHanterare.Add(std::move(owned));

    InstallLinkingTablePrintouts();
    const std::shared_ptr<CLinkingTablePrintouts> provider = PrintoutProviders().linkingTables;
    // The provider is taken out of the shared registry before the first assertion, so a failing
    // test does not leave it there for the others. The local shared pointer keeps it alive.
    PrintoutProviders().linkingTables = nullptr;
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->MakePrintout(99), nullptr);
    const std::unique_ptr<CPrintData> printout = provider->MakePrintout(7);
    // Only looks at the printout as a table; the unique pointer above still owns it.
    auto* table = dynamic_cast<CKopplaKontoData*>(printout.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetBolag(), company);
    EXPECT_TRUE(table->IsPrintMode());
    // One row for 1930, two for 2641 and one for 4000, whose zero balances would hide it among the
    // used accounts.
    ASSERT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetCellText(0, 0), "1930 Bank");
    EXPECT_EQ(table->GetCellText(2, 1), "K");
    EXPECT_EQ(table->GetCellText(2, 2), "2650 Redovisningskonto för moms");
    EXPECT_EQ(table->GetCellText(3, 0), "4000 Inköp");
}

}  // namespace
