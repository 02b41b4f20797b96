// The trace of an amount without a window, on the shipped group with a few
// vouchers: the filter combos, which vouchers pass the filters, the order
// in which they are listed, and the lines of a voucher's block.
#include <gtest/gtest.h>

#include "uiframework/controls/PCombo.h"
#include "uiframework/text/QtText.h"
#include "worksheets/WorksheetTestSupport.h"
#include "worksheets/trace/TraceBlock.h"

namespace {

using wstest::Amount;

// Checks the trace without a dialog: a small set of vouchers is put into the group, and the tests
// ask the trace functions and CTraceBlock what would be shown. FillTraceFilters and
// SelectTraceFilter work on bare combos, CollectTraceVerifs gives the order, MatchVerif decides
// whether a voucher is listed, and Build turns one voucher into tab-separated lines with bold
// flags, a sum and a document id. The tests share the vouchers made in SetUp, so a changed type,
// amount or row order there shifts the expected values further down.
class TraceBlockTest : public wstest::WorksheetTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since the vouchers below are added to its group.
        WorksheetTest::SetUp();
        // The list: an internal sale (column 1), an acquisition (column 0),
        // a voucher of an unknown type, a voucher of a worksheet that is
        // gone, a reclassification (column 2), and a general voucher
        // worksheet's own voucher (column 2).
        sale = &Add("1", 100, "Försäljning inom koncernen");
        // The two rows balance, 2500 in credit for company 2 against 2500 in debit for company 1.
        // An unfiltered sum is therefore 0, while a filter that picks one of them gives -2500 or
        // 2500.
        Row(*sale, "NOI", 2, "", "2500");
        Row(*sale, "ROFI", 1, "2500", "");
        acquisition = &Add("2", 0, "Förvärv");
        Row(*acquisition, "OTVL1", 2, "800", "");
        Row(*acquisition, "ATM1", 1, "", "800");
        unknown = &Add("3", 999, "Okänd typ");
        Row(*unknown, "NOI", 2, "", "10");
        gone = &Add("4", 201, "Kvar efter blanketten");
        gone->m_nWorksheetID = 900;
        Row(*gone, "ATM1", 2, "70", "");
        reclass = &Add("5", 201, "Omklassificering");
        // The debit is a written "0" rather than an empty text, which lets the block test see that
        // a zero amount becomes an empty field.
        Row(*reclass, "ATM1", 2, "0", "300");
        Row(*reclass, "", 2, "300", "");  // a row without a code is never listed
        Row(*reclass, "OTVL1", CVerifRad::kSamtrak, "300", "");
        worksheet = &NewVoucher("Internvinst i lager");
        worksheet->m_Header.m_strNummer = "G1";
        // The title differs from the voucher's own text, so the header test can tell which of the
        // two the block took.
        worksheet->m_Header.m_strTitel = "Lagervinst";
        owned = &Add("", 200, "Internvinst i lager");
        owned->m_nWorksheetID = worksheet->m_nID;
        Row(*owned, "OTVL1", 2, "", "450");
        Row(*owned, "ROFI", 2, "450", "");
    }

    // The group's document tree takes ownership through the unique_ptr; the reference returned,
    // and the fixture pointers made from it, only borrow the voucher.
    CVerifPost& Add(const char* nummer, int elimTyp, const char* text) {
        auto* post = static_cast<CVerifPost*>(group.m_DocHant.Add(std::make_unique<CVerifPost>(true)));
        post->m_strNummer = nummer;
        post->m_nElimTyp = elimTyp;
        post->m_strText = text;
        return *post;
    }
    static CVerifRad& Row(CVerifPost& post, const char* code, int company, const char* debet, const char* kredit) {
        CVerifRad& row = post.AddRad();
        row.m_strRadID = code;
        row.m_nBolagID = company;
        row.m_Debet = Amount(debet);
        row.m_Kredit = Amount(kredit);
        return row;
    }
    CString TitleOf(const char* code) const { return CString(Title(code).c_str()); }
    // A row line as the block writes it (cp1252, as every narrow literal).
    std::string Line(const char* code, const char* debet, const char* kredit, const char* company) const {
        // Fields 0 and 1 stay empty because the header line has its number and text there. Both
        // kinds of line have six tabs: title, debit, credit and company are fields 2 to 5, and the
        // last tab leaves an empty field 6.
        return "\t\t" + Title(code) + "\t" + debet + "\t" + kredit + "\t" + company + "\t";
    }
    static std::vector<std::string> Texts(const CTraceBlock& block) {
        std::vector<std::string> texts;
        for (const CTraceLine& line : block.GetLines()) texts.push_back(line.text.str());
        return texts;
    }
    // Gives the flags in the same order as Texts(), so index 0 is the header line in both.
    static std::vector<bool> Bold(const CTraceBlock& block) {
        std::vector<bool> bold;
        for (const CTraceLine& line : block.GetLines()) bold.push_back(line.bold);
        return bold;
    }
    // Converts the texts back from QString so that they compare equal to the narrow literals of
    // this file.
    static std::vector<std::string> Items(const CPCombo& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.count(); ++i) items.push_back(FromQString(combo.itemText(i)).str());
        return items;
    }

    // Set by SetUp and owned by the group. The case tables hold the addresses of these members and
    // dereference them twice.
    CVerifPost* sale = nullptr;
    CVerifPost* acquisition = nullptr;
    CVerifPost* unknown = nullptr;
    CVerifPost* gone = nullptr;
    CVerifPost* reclass = nullptr;
    CVerifPost* owned = nullptr;
    CBilGenTempl* worksheet = nullptr;
};

TEST_F(TraceBlockTest, TheFiltersOfTheGroup) {
    // A sub-subsidiary is not among the companies.
    auto grandChild = std::make_unique<CBolag>();
    grandChild->m_nID = 3;
    // The role is that of a subsidiary, so only the parent sets this company apart: id 2 is Dotter
    // AB, not the parent company, which has id 1.
    grandChild->m_nModerID = 2;
    grandChild->m_nRoll = CBolag::kDotter;
    grandChild->m_strNamn = "Barnbarn AB";
    group.m_BolagHanterare.Add(std::move(grandChild));
    CPCombo company;
    CPCombo column;
    CPCombo row;
    FillTraceFilters(company, column, row);
    EXPECT_EQ(Items(company), (std::vector<std::string>{"<Alla>", "Moder AB", "Dotter AB"}));
    std::vector<int> keys;
    for (int i = 0; i < company.count(); ++i) keys.push_back(std::atoi(company.GetItemKey(i).c_str()));
    EXPECT_EQ(keys, (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(Items(column), (std::vector<std::string>{"<Alla>", "Förv. elim.", "Int. mellanhav.", "Samtrakjust."}));
    EXPECT_EQ(column.GetItemKey(0), "-1");
    // Keys run one behind the item index, because "<Alla>" takes index 0 with key -1; the third
    // column is item 3 with key 2.
    EXPECT_EQ(column.GetItemKey(3), "2");
    ASSERT_GT(row.count(), 100);
    EXPECT_EQ(row.itemText(0), u"<Alla>");
    // Index 0 is "<Alla>" and findText gives -1 for a missing text, so a real row title must be
    // found at 1 or later.
    EXPECT_GE(row.findText(QString::fromStdString(codepage::Cp1252ToUtf8(TitleOf("NOI").view()))), 1);

    // A choice stays chosen when the combos are filled again; the texts are
    // found without regard to case.
    EXPECT_TRUE(SelectTraceFilter(company, "dotter ab"));
    EXPECT_TRUE(SelectTraceFilter(column, "INT. MELLANHAV."));
    EXPECT_TRUE(SelectTraceFilter(row, "<alla>"));
    // An unknown text is reported by the return value, and the combo still stands on "<Alla>".
    EXPECT_FALSE(SelectTraceFilter(row, "Ingen sådan rad"));
    EXPECT_EQ(row.currentIndex(), 0);
    FillTraceFilters(company, column, row);
    EXPECT_EQ(company.currentText(), u"Dotter AB");
    EXPECT_EQ(column.currentText(), u"Int. mellanhav.");
    EXPECT_EQ(row.currentText(), u"<Alla>");
    // Still three items after the second filling: the old ones are replaced, not added to.
    EXPECT_EQ(company.count(), 3);
}

TEST_F(TraceBlockTest, VouchersAreListedByColumnAndUnknownTypesNever) {
    const std::vector<int> order = CollectTraceVerifs(group);
    const CVerifLista& list = group.m_DocHant.GetVerifLista();
    std::vector<const CVerifPost*> listed;
    // The order holds indexes into the voucher list, not document ids, so each one is looked up
    // with GetAt.
    for (int index : order) listed.push_back(list.GetAt(index));
    // Within a column the vouchers keep the order in which they were added: owned has type 200 but
    // comes after gone and reclass, both 201. The voucher of type 999 is absent although no filter
    // is set.
    EXPECT_EQ(listed, (std::vector<const CVerifPost*>{acquisition, sale, gone, reclass, owned}));
}

TEST_F(TraceBlockTest, WhichVouchersPassTheFilters) {
    const CString noi = TitleOf("NOI");
    const CString otvl = TitleOf("OTVL1");
    const CString atm = TitleOf("ATM1");
    // The table below relies on these two lookups, so the test stops here if the shipped titles
    // resolve to other codes.
    ASSERT_EQ(group.m_KolumnHanterare.FindRadIdByText(atm), "ATM1");
    // The stock's title is also the title of an income-statement row before
    // it: a title stands for the first row that has it.
    ASSERT_EQ(group.m_KolumnHanterare.FindRadIdByText(otvl), "ROFE");
    struct MatchCase {
        const char* name;
        CVerifPost* const* post;
        int company;
        CString column;
        CString row;
        bool passes;
    };
    const MatchCase cases[] = {
        {"no filter", &sale, -1, kTraceAll, kTraceAll, true},
        {"empty texts filter nothing", &sale, -1, "", "", true},
        {"<alla> in any case", &sale, -1, "<ALLA>", "<alla>", true},
        {"a company with a row", &sale, 1, kTraceAll, kTraceAll, true},
        {"a company without rows", &acquisition, 3, kTraceAll, kTraceAll, false},
        {"the group's own rows", &reclass, CVerifRad::kSamtrak, kTraceAll, kTraceAll, true},
        {"its column", &sale, -1, "Int. mellanhav.", kTraceAll, true},
        {"another column", &sale, -1, "Förv. elim.", kTraceAll, false},
        {"an unknown type has no column", &unknown, -1, "Samtrakjust.", kTraceAll, false},
        {"a row it books", &sale, -1, kTraceAll, noi, true},
        {"a row it does not book", &sale, -1, kTraceAll, otvl, false},
        {"a row title that does not exist", &sale, -1, kTraceAll, "Ingen sådan rad", false},
        {"a title that names another row first", &acquisition, -1, kTraceAll, otvl, false},
        {"all three", &acquisition, 1, "Förv. elim.", atm, true},
        {"all three but the company", &acquisition, CVerifRad::kSamtrak, "Förv. elim.", atm, false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row filter works through the title's code. OTVL1's title resolves to ROFE, which the
        // acquisition does not book, so it fails although it has an OTVL1 row.
        EXPECT_EQ(MatchVerif(**c.post, c.company, c.column, c.row), c.passes);
    }
}

TEST_F(TraceBlockTest, TheHeaderLineNamesTheVoucherOrItsWorksheet) {
    struct HeaderCase {
        const char* name;
        CVerifPost* const* post;
        std::string header;
        // Points at the id the block should report: the voucher's own, its worksheet's, or for a
        // missing worksheet the id the voucher still carries, here 900.
        const int* docId;
    };
    const HeaderCase cases[] = {
        {"a voucher of its own", &sale, "1\tFörsäljning inom koncernen\t\t\t\t\t", &sale->m_nID},
        {"a worksheet's voucher", &owned, "G1\tLagervinst\t\t\t\t\t", &worksheet->m_nID},
        {"a worksheet that is gone", &gone, "Blankett\tKvar efter blanketten\t\t\t\t\t", &gone->m_nWorksheetID},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTraceBlock block;
        block.Build(**c.post, kTraceAll, kTraceAll, false);
        ASSERT_FALSE(block.GetLines().empty());
        EXPECT_EQ(block.GetLines()[0].text.str(), c.header);
        EXPECT_FALSE(block.GetLines()[0].bold);
        EXPECT_EQ(block.GetDocId(), *c.docId);
    }
}

// Bold marks a row that meets the row and company filters together, and the sum is debit minus
// credit over the matching rows. With NOI and Moder AB each filter fits one of the sale's rows but
// neither row fits both, so nothing is bold and the sum is 0. Showing all rows adds plain lines
// and leaves the sum alone.
TEST_F(TraceBlockTest, RowsAreBoldOnlyWithAFilterAndOnlyMatchingRowsCount) {
    struct BlockCase {
        const char* name;
        CString row;
        CString company;
        bool showAll;
        std::vector<std::string> lines;  // after the header
        std::vector<bool> bold;          // after the header
        int sum;
    };
    const CString noi = TitleOf("NOI");
    CString noiUpper = noi;
    // The whole title is put in capitals, to show that Build compares the row text without regard
    // to case.
    noiUpper.MakeUpper();
    const BlockCase cases[] = {
        {"no filter", kTraceAll, kTraceAll, false,
         {Line("NOI", "", "2 500", "Dotter AB"), Line("ROFI", "2 500", "", "Moder AB")}, {false, false}, 0},
        {"a row", noi, kTraceAll, false, {Line("NOI", "", "2 500", "Dotter AB")}, {true}, -2500},
        {"a row in another case", noiUpper, "<alla>", false,
         {Line("NOI", "", "2 500", "Dotter AB")}, {true}, -2500},
        {"a row, showing all", noi, kTraceAll, true,
         {Line("NOI", "", "2 500", "Dotter AB"), Line("ROFI", "2 500", "", "Moder AB")}, {true, false}, -2500},
        {"a company", kTraceAll, "moder ab", false, {Line("ROFI", "2 500", "", "Moder AB")}, {true}, 2500},
        {"a company and another row", noi, "Moder AB", true,
         {Line("NOI", "", "2 500", "Dotter AB"), Line("ROFI", "2 500", "", "Moder AB")}, {false, false}, 0},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTraceBlock block;
        block.Build(*sale, c.row, c.company, c.showAll);
        std::vector<std::string> lines = Texts(block);
        std::vector<bool> bold = Bold(block);
        ASSERT_FALSE(lines.empty());
        // The header is checked in its own test. Taking it off both vectors keeps text and flag
        // paired, and the assertion above keeps erase() from running on an empty vector.
        lines.erase(lines.begin());
        bold.erase(bold.begin());
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(block.GetSum().ToInt(), c.sum);
    }
}

TEST_F(TraceBlockTest, ZeroAmountsAreEmptyAndOpeningAmountsAddToTheBalanceSheetRows) {
    // Index 2 is the OTVL1 row, as the row without a code still occupies index 1 in the voucher.
    reclass->GetRad(2)->m_IBDebet = Amount("1000");
    CTraceBlock block;
    block.Build(*reclass, kTraceAll, kTraceAll, false);
    const std::vector<std::string> lines = Texts(block);
    // The row without a code is left out; a zero debit shows empty; the
    // opening debit of a balance-sheet row adds to its debit.
    EXPECT_EQ(lines, (std::vector<std::string>{"5\tOmklassificering\t\t\t\t\t", Line("ATM1", "", "300", "Dotter AB"),
                                               Line("OTVL1", "1 300", "", "Samtrak")}));
    // -300 from ATM1 and 300 + 1000 from OTVL1 give 1000. The 300 on the row without a code is not
    // counted, or the sum would be 1300. Rows count here although none is bold, since no filter is
    // set.
    EXPECT_EQ(block.GetSum().ToInt(), 1000);
    // An income-statement row has no opening amount.
    sale->GetRad(1)->m_IBDebet = Amount("999");
    block.Build(*sale, kTraceAll, kTraceAll, false);
    EXPECT_EQ(block.GetLines()[2].text.str(), Line("ROFI", "2 500", "", "Moder AB"));
    block.Clear();
    EXPECT_TRUE(block.GetLines().empty());
    EXPECT_EQ(block.GetDocId(), -1);
    EXPECT_EQ(block.GetSum().ToInt(), 0);
}

TEST(TraceFieldTest, FieldsOfALine) {
    const CString line = "a\tb\t\td\t";
    EXPECT_EQ(TraceField(line, 0), "a");
    EXPECT_EQ(TraceField(line, 1), "b");
    // Two tabs in a row enclose an empty field; they are not merged, so "d" keeps index 3.
    EXPECT_EQ(TraceField(line, 2), "");
    EXPECT_EQ(TraceField(line, 3), "d");
    EXPECT_EQ(TraceField(line, 4), "");
    // An index past the last field gives an empty text, the same answer as for a field that is
    // there but empty.
    EXPECT_EQ(TraceField(line, 9), "");
    EXPECT_TRUE(IsTraceAll(""));
    EXPECT_TRUE(IsTraceAll("<aLLA>"));
    // The angle brackets belong to the text: without them "Alla" is an ordinary filter text.
    EXPECT_FALSE(IsTraceAll("Alla"));
}

}  // namespace
