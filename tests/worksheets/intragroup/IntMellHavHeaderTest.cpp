// The header and the worksheet as a document: the defaults of a new
// worksheet, which header cells take input (the number too while vouchers
// are not numbered automatically), the texts and captions of the cells,
// the voucher text following the type until typed, the title and the type
// reaching the document tree, the elimination column by type, and the copy
// for a new year.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "worksheets/intragroup/IntMellHavTestSupport.h"

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
// NewWorksheet comes from the base, as does the static AddItem.
class IntMellHavHeaderTest : public imhtest::IntMellHavTest {};

TEST_F(IntMellHavHeaderTest, ANewWorksheetShowsItsDefaults) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataHeader& header = worksheet.m_Header;
    EXPECT_EQ(worksheet.GetTyp(), 107);
    EXPECT_EQ(worksheet.GetNamn(), "Specifikation Interna mellanhavanden");
    // Indexed by data row and column from 0. A merged pair carries its text in the first cell and
    // the other half is empty: the voucher text stands in (3,0) with (3,1) empty, the type in
    // (3,2) with (3,3) empty.
    const char* expected[4][4] = {
        {"", "Specifikation Interna mellanhavanden", "kr", ""},
        {"", "", wstest::kToday, "AB"},
        {"Koncernen AB", "", "2023-01-01 - 2023-12-31", ""},
        {"Avstämning och eliminering av interna fordringar och skulder", "", "Interna fordringar och skulder", ""},
    };
    const char* captions[4][4] = {
        {"", "", "Belopp anges i", "Samtrakver. nr."},
        {"", "", "Datum", "Upprättad av"},
        {"Samtrak", "", "Räkenskapsår", ""},
        {"Verifikationstext", "", "Elimineringstyp", ""},
    };
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            EXPECT_EQ(header.GetCellText(row, col), expected[row][col]);
            CString note;
            // The return value tells whether the cell has a caption, so an empty string in the
            // table means that false is expected. The note is declared inside the loop, so a
            // caption from an earlier cell cannot linger in it.
            EXPECT_EQ(header.GetCellNote(row, col, nullptr, note), *captions[row][col] != '\0');
            EXPECT_EQ(note, captions[row][col]);
            // The title is bold, over both rows it covers.
            EXPECT_EQ(header.IsCellBold(row, col), row <= 1 && col == 1);
        }
    }
    // The default voucher text is already filled in but does not count as typed, so FollowType may
    // still replace it.
    EXPECT_FALSE(header.m_bVerTextTyped);
    EXPECT_TRUE(worksheet.m_ElimBP.m_Rader.empty());
    // The notes exist before there is any item; the copy test below writes to note 0 without
    // creating it.
    EXPECT_EQ(worksheet.m_ElimBP.m_Notes.GetNoteCount(), 3);
    EXPECT_EQ(DateFileText(worksheet.m_AttestDatum), "");
    // Made for loading: nothing set.
    CBilIntMellHavTmpl loading(true);
    EXPECT_EQ(loading.m_Header.m_strTitel, "");
    EXPECT_EQ(loading.m_Header.m_strElimTyp, "");
    EXPECT_EQ(loading.m_Header.m_strVerText, "");
    EXPECT_EQ(DateFileText(loading.m_Header.m_Datum), "");
}

TEST_F(IntMellHavHeaderTest, TheCellsThatTakeInput) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataHeader& header = worksheet.m_Header;
    // "x" marks a cell that takes input; a covered cell answers as the
    // first cell of its range.
    struct Case {
        bool autoNumbering;
        const char* rows[4];
    };
    // The two patterns differ in one cell, the voucher number at (0,3). The covered title cell
    // (1,1) is open because it answers as (0,1), and row 2 is closed in both.
    const Case cases[] = {{true, {".x..", ".xxx", "....", "xxxx"}}, {false, {".x.x", ".xxx", "....", "xxxx"}}};
    for (const Case& c : cases) {
        // Changed after the worksheet was made: the header has to look at the group's setting when
        // asked, not keep what it was at creation.
        group.m_bAutoNumrering = c.autoNumbering;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(header.IsCellReadOnly(row, col), c.rows[row][col] == '.')
                    << c.autoNumbering << " " << row << "," << col;
    }
    // Only the elimination type is a list, of every type in catalogue
    // order.
    EXPECT_EQ(header.GetCellControlId(3, 2), 59756);
    // The covered half must offer the same list as the first cell of the type.
    EXPECT_EQ(header.GetCellControlId(3, 3), 59756);
    EXPECT_EQ(header.GetCellControlId(3, 0), 59754);
    EXPECT_EQ(header.GetChoiceList(3, 2), group.GetElimTypes().GetNames());
    EXPECT_EQ(header.GetChoiceList(3, 0), "");
    EXPECT_EQ(header.GetColumnWidthPercent(2), 17);
    EXPECT_EQ(header.GetStretchColumn(), 1);
    EXPECT_EQ(header.GetLineSpacing(), 180);
    // Merged: rows 0 and 1 in columns 0 and 1, the halves of rows 2 and 3
    // (grid numbers).
    struct Range {
        int row;
        int col;
        CGridRange range;
    };
    // Grid numbers are the data numbers plus 1, and a range reads top, left, bottom, right. Asking
    // from a covered cell gives the whole range: grid (4,4) is data (3,3) and answers with row 4,
    // columns 3 to 4.
    const Range ranges[] = {{1, 1, CGridRange(1, 1, 2, 1)}, {2, 2, CGridRange(1, 2, 2, 2)},
                            {3, 2, CGridRange(3, 1, 3, 2)}, {4, 4, CGridRange(4, 3, 4, 4)}};
    for (const Range& r : ranges) {
        CGridRange range;
        ASSERT_TRUE(header.GetCoveredCells(r.row, r.col, range)) << r.row << "," << r.col;
        EXPECT_EQ(range, r.range);
    }
    CGridRange range;
    // Data cells (0,2) and (1,3): the currency unit and the initials each stand alone, so no range
    // is reported.
    EXPECT_FALSE(header.GetCoveredCells(1, 3, range));
    EXPECT_FALSE(header.GetCoveredCells(2, 4, range));
}

TEST_F(IntMellHavHeaderTest, TypedCellsAndTheDocumentTree) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataHeader& header = worksheet.m_Header;
    int repaints = 0;
    int refills = 0;
    // The two callbacks are counted apart because the title and the type reach the tree in
    // different ways. The counters are locals captured by reference, so the callbacks may only run
    // while this test does.
    ShellServices().repaintDocumentTree = [&repaints] { ++repaints; };
    ShellServices().refreshDocumentTree = [&refills] { ++refills; };
    // A new title repaints the tree but does not refill it.
    ASSERT_TRUE(header.SetCellText(0, 1, "Mellanhavanden 2023"));
    EXPECT_EQ(worksheet.GetNamn(), "Mellanhavanden 2023");
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(refills, 0);
    // The number is one value seen from two sides: typed in the header it shows in GetNummer, and
    // set by SetNummer it shows in the cell.
    ASSERT_TRUE(header.SetCellText(0, 3, "17"));
    EXPECT_EQ(worksheet.GetNummer(), "17");
    worksheet.SetNummer("18");
    EXPECT_EQ(header.GetCellText(0, 3), "18");
    // A leap day, and outside the financial year 2023 shown in the header: the date is not held to
    // that year.
    ASSERT_TRUE(header.SetCellText(1, 2, "2024-02-29"));
    EXPECT_EQ(header.GetCellText(1, 2), "2024-02-29");
    ASSERT_TRUE(header.SetCellText(1, 3, "CD"));
    EXPECT_EQ(header.m_strUpprattadAv, "CD");
    ASSERT_TRUE(header.SetCellText(3, 0, "Avstämning"));
    EXPECT_EQ(header.m_strVerText, "Avstämning");
    // Cells without a field are taken and change nothing.
    EXPECT_TRUE(header.SetCellText(2, 0, "Annat AB"));
    // SetCellText answered true although the cell still shows the group's name, so its return
    // value does not tell that something was stored.
    EXPECT_EQ(header.GetCellText(2, 0), "Koncernen AB");
    // The type: the worksheet list is refilled unless only the letter case
    // changed.
    ASSERT_TRUE(header.SetCellText(3, 2, "interna fordringar och skulder"));
    EXPECT_EQ(refills, 0);
    ASSERT_TRUE(header.SetCellText(3, 2, "Förvärvseliminering"));
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(header.m_strElimTyp, "Förvärvseliminering");
    // Still the one repaint from the title: neither the number, date, initials and voucher text
    // nor the type added another.
    EXPECT_EQ(repaints, 1);
}

TEST_F(IntMellHavHeaderTest, TheVoucherTextFollowsTheTypeUntilTyped) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataHeader& header = worksheet.m_Header;
    // Written straight to the field, past SetCellText, so that the change of text below is the
    // work of FollowType alone.
    header.m_strElimTyp = "Internvinst i lager";
    header.FollowType();
    EXPECT_EQ(header.m_strVerText, "Internvinst i lager");
    header.m_bVerTextTyped = true;
    header.m_strElimTyp = "Förvärvseliminering";
    header.FollowType();
    // With the flag set, the text of the previous type stays although the type is now another.
    EXPECT_EQ(header.m_strVerText, "Internvinst i lager");
}

TEST_F(IntMellHavHeaderTest, TheEliminationColumnOfTheType) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    struct Case {
        const char* typ;
        int column;
    };
    // Letter case is ignored and the whole name must match: the mere beginning "Interna
    // fordringar" gives -1, which is no column. An empty type is not treated as unknown but gives
    // column 1, as the default type does.
    const Case cases[] = {{"Interna fordringar och skulder", 1},
                          {"INTERNA FORDRINGAR OCH SKULDER", 1},
                          {"Förvärvseliminering", 0},
                          {"Internvinst i lager", 2},
                          {"", 1},
                          {"Interna fordringar", -1}};
    for (const Case& c : cases) {
        worksheet.m_Header.m_strElimTyp = c.typ;
        EXPECT_EQ(worksheet.GetElimKolumn(), c.column) << c.typ;
    }
}

TEST_F(IntMellHavHeaderTest, ACopyForANewYearKeepsTitleNumberAndTypedFlag) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CIntMellHavDataHeader& header = worksheet.m_Header;
    header.m_strTitel = "Mellanhavanden";
    header.m_strNummer = "12";
    header.m_Datum.SetText("2023-12-31");
    header.m_strUpprattadAv = "CD";
    header.m_strVerText = "Egen text";
    header.m_strElimTyp = "Internvinst i lager";
    // The flag goes along to the copy while the text itself returns to the default. FollowType
    // will therefore leave that default text alone in the copy when the type changes.
    header.m_bVerTextTyped = true;
    imhtest::IntMellHavTest::AddItem(worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "100");
    // Fills the summary from the item, so that the source has a row which the copy could wrongly
    // bring along.
    worksheet.m_Sam.Rebuild();
    worksheet.m_ElimBP.m_Notes.GetNote(0)->m_strKommentar = "Not";
    worksheet.m_AttestDatum.SetText("2024-01-15");
    worksheet.m_strAttest = "EF";
    worksheet.m_strInterna = "Intern";
    // Only the internal text depends on this option. The comment on note 0 is empty in the copy
    // either way.
    for (bool notes : {false, true}) {
        SCOPED_TRACE(notes);
        CDocCopyOptions options;
        options.fotnoter = notes;
        // These two are on in both rounds, to show that they bring along neither the items nor the
        // summary rows.
        options.ubTillIb = true;
        options.justering = true;
        const std::unique_ptr<CDocTempl> clone = worksheet.Clone(options);
        // The clone comes back as the base type. The unique_ptr keeps the ownership, and copy is
        // valid only until the end of this round.
        auto* copy = dynamic_cast<CBilIntMellHavTmpl*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_Header.m_strTitel, "Mellanhavanden");
        EXPECT_EQ(copy->m_Header.m_strNummer, "12");
        EXPECT_TRUE(copy->m_Header.m_bVerTextTyped);
        // Date and initials are those of a worksheet made today, not the source's 2023-12-31 and
        // "CD".
        EXPECT_EQ(DateFileText(copy->m_Header.m_Datum), wstest::kToday);
        EXPECT_EQ(copy->m_Header.m_strUpprattadAv, "AB");
        EXPECT_EQ(copy->m_Header.m_strVerText, "Avstämning och eliminering av interna fordringar och skulder");
        EXPECT_EQ(copy->m_Header.m_strElimTyp, "Interna fordringar och skulder");
        EXPECT_EQ(copy->m_ElimBP.GetRadCount(), 0);
        EXPECT_EQ(copy->m_Sam.GetRadCount(), 0);
        EXPECT_EQ(copy->m_ElimBP.m_Notes.GetNote(0)->m_strKommentar, "");
        EXPECT_EQ(DateFileText(copy->m_AttestDatum), "");
        EXPECT_EQ(copy->m_strAttest, "");
        EXPECT_EQ(copy->m_strInterna, notes ? "Intern" : "");
        // The copy's parts belong to the copy.
        copy->m_ElimBP.AddRad().m_strRadID = "KS6";
        copy->m_Sam.Rebuild();
        EXPECT_EQ(copy->m_Sam.GetRadCount(), 1);
        EXPECT_EQ(worksheet.m_Sam.GetRadCount(), 1);
        // Both summaries have one row, so the counts alone would not reveal a mix-up; the code
        // shows that the source still has its own.
        EXPECT_EQ(worksheet.m_Sam.GetRad(0)->m_strRadID, "ATF2");
    }
}

}  // namespace
