// The acquisition analysis's header and worksheet without a window: a new
// header's defaults and a loaded one's emptiness, choosing the subsidiary,
// the share's range warning, the display name and the header grid's cells,
// on the prepared shipped group (fiscal year 2011, tax rate 26,30 %).
#include <gtest/gtest.h>

#include <string>

#include "gridprint/gridwnd/Grid2.h"
#include "model/columns/RadFunktioner.h"
#include "worksheets/EquityGroupSupport.h"
#include "worksheets/acquisition/BilForvarvTempl.h"

namespace {

using wstest::Stored;

// Drives the header of an acquisition analysis through its cell functions and checks the stored
// fields beside the text the cells show. A test gets its analysis from the prepared group, picks a
// company through ChooseCompany where it needs one, and then reads the fields, the cells or the
// message boxes. Cell functions count rows and columns from 0, GetCoveredCells from 1. Numbers are
// typed and shown with a decimal comma, while Stored gives them with a point.
class AcquisitionHeaderTest : public wstest::EquityWorksheetTest {
protected:
    // The worksheet is created into the group's m_DocHant, so its header starts with the group's
    // unit and tax rate. No test deletes it, and a reference to its header stays usable after this
    // call returns.
    CBilForvarvTempl& NewAnalysis() {
        auto* analysis =
            static_cast<CBilForvarvTempl*>(CreateWorksheet(CDocTempl::kTypBilForvarv, false, &group.m_DocHant));
        EXPECT_NE(analysis, nullptr);
        return *analysis;
    }
    // Chooses a company by its name in the company cell, as the dialog does.
    static void ChooseCompany(CBilForvarvHeader& header, const char* name) {
        // The name must be in the cell before the handler runs. Both calls are expected to give
        // the same results for a name that matches no company: SetCellText still returns true and
        // the handler -1.
        ASSERT_TRUE(header.SetCellText(CBilForvarvHeader::kBolagRow, CBilForvarvHeader::kBolagCol, name));
        EXPECT_EQ(header.OnBolagCellChanged(CBilForvarvHeader::kBolagRow, CBilForvarvHeader::kBolagCol), -1);
    }
};

TEST_F(AcquisitionHeaderTest, ANewHeaderTakesTheDefaultsALoadedOneNothing) {
    CBilForvarvTempl& analysis = NewAnalysis();
    const CBilForvarvHeader& header = analysis.m_Header;
    EXPECT_EQ(header.m_strTitel, "Förvärvsanalys");
    EXPECT_EQ(header.m_strEnhet, group.m_Enhet.GetText());
    EXPECT_EQ(DateFileText(header.m_Datum), wstest::kToday);
    EXPECT_EQ(header.m_strUpprattadAv, "AB");
    // The group's rate of the fiscal year 2011.
    EXPECT_EQ(Stored(header.m_Skattesats), "26.30");
    // -1 stands for no chosen company, both here and after an unknown name.
    EXPECT_EQ(header.m_nBolagID, -1);
    // Empty is a state of its own and not zero: a typed "0" is stored as "0.000000", an empty
    // share as "".
    EXPECT_TRUE(header.m_Andel.IsEmptyState());
    EXPECT_EQ(DateFileText(header.m_ForvDatum), "");
    EXPECT_EQ(analysis.GetTyp(), 101);
    EXPECT_EQ(analysis.GetElimKolumn(), -1);
    // Even with every copy option on, the analysis gives no copy.
    EXPECT_EQ(analysis.Clone(CDocCopyOptions{true, true, true}), nullptr);
    // The rows come with the dialog.
    EXPECT_EQ(analysis.m_Data.GetRadCount(), 0);

    // Built directly with true instead of through CreateWorksheet, so none of the group's defaults
    // are filled in. The record tests read stored analyses into an object made this way.
    const CBilForvarvTempl loaded(true);
    EXPECT_EQ(loaded.m_Header.m_strTitel, "");
    EXPECT_EQ(loaded.m_Header.m_strEnhet, "");
    EXPECT_EQ(loaded.m_Header.m_strUpprattadAv, "");
    EXPECT_EQ(DateFileText(loaded.m_Header.m_Datum), "");
    EXPECT_TRUE(loaded.m_Header.m_Skattesats.IsEmptyState());
    EXPECT_TRUE(loaded.m_Header.m_Andel.IsEmptyState());
    EXPECT_EQ(loaded.m_Header.m_nBolagID, -1);
}

TEST_F(AcquisitionHeaderTest, ChoosingACompanyTakesItsShareAndAcquisitionDate) {
    CBilForvarvTempl& analysis = NewAnalysis();
    CBilForvarvHeader& header = analysis.m_Header;
    // Each name ends with a line break, the last one too.
    EXPECT_EQ(header.GetChoiceList(CBilForvarvHeader::kBolagRow, CBilForvarvHeader::kBolagCol),
              "Dotter AB\nDotter 2 AB\n");
    EXPECT_EQ(header.m_strVal, "Dotter AB\nDotter 2 AB\n");
    ChooseCompany(header, "Dotter AB");
    EXPECT_EQ(header.m_nBolagID, wstest::kDotterId);
    EXPECT_EQ(Stored(header.m_Andel), "60.000000");
    EXPECT_EQ(DateFileText(header.m_ForvDatum), "2011-04-01");
    EXPECT_EQ(header.GetCellText(3, 0), "Dotter AB");
    // The share is stored with six decimals but shown with at least two: 60.000000 becomes
    // "60,00", while 33.333333 keeps all six as "33,333333".
    EXPECT_EQ(header.GetCellText(3, 2), "60,00");
    EXPECT_EQ(header.GetCellText(3, 3), "2011-04-01");
    // The display name is the company's name, a space and the title. Without a company it is the
    // title alone.
    EXPECT_EQ(analysis.GetNamn(), "Dotter AB Förvärvsanalys");
    // A company without an acquisition date leaves the date as it was.
    ChooseCompany(header, "Dotter 2 AB");
    EXPECT_EQ(header.m_nBolagID, wstest::kDotter2Id);
    EXPECT_EQ(Stored(header.m_Andel), "25.000000");
    EXPECT_EQ(DateFileText(header.m_ForvDatum), "2011-04-01");
    // A name that is no company's clears the id only; names are exact.
    ChooseCompany(header, "dotter ab");
    EXPECT_EQ(header.m_nBolagID, -1);
    EXPECT_EQ(Stored(header.m_Andel), "25.000000");
    EXPECT_EQ(DateFileText(header.m_ForvDatum), "2011-04-01");
    // The cell shows the company found by the id and not the typed text, so the rejected "dotter
    // ab" does not remain in it.
    EXPECT_EQ(header.GetCellText(3, 0), "");
    EXPECT_EQ(analysis.GetNamn(), "Förvärvsanalys");
    // Another cell changed is not the company cell.
    header.m_strBolag = "Dotter AB";
    // m_strBolag now holds a valid name, so an id still at -1 shows that the handler looked at the
    // cell's position and not that the lookup failed.
    EXPECT_EQ(header.OnBolagCellChanged(CBilForvarvHeader::kAndelRow, CBilForvarvHeader::kAndelCol), -1);
    EXPECT_EQ(header.m_nBolagID, -1);
    // No company changes nothing.
    header.SetBolag(nullptr);
    EXPECT_EQ(Stored(header.m_Andel), "25.000000");
}

// A share outside 0 to 100 is warned about, with one per cent sign, and
// kept; 0 and 100 are taken silently.
TEST_F(AcquisitionHeaderTest, AShareOutsideTheRangeWarnsAndIsKept) {
    CBilForvarvHeader& header = NewAnalysis().m_Header;
    // The expected stored form is "" for an empty share and "#" for text that cannot be read as a
    // number.
    struct ShareCase {
        const char* text;
        const char* stored;
        bool warns;
    };
    // The limits are tested closely: 100 passes, 100,000001 warns. Empty and unreadable texts are
    // no numbers to compare with the range, so they give no warning.
    const ShareCase cases[] = {
        {"100", "100.000000", false},     {"0", "0.000000", false},          {"100,000001", "100.000001", true},
        {"-0,01", "-0.010000", true},     {"33,333333", "33.333333", false}, {"", "", false},
        {"abc", "#", false},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases share one header and one message recorder, so what the previous case left must
        // go before boxes and beeps are counted.
        messages.boxes.clear();
        messages.beeps = 0;
        ASSERT_TRUE(header.SetCellText(CBilForvarvHeader::kAndelRow, CBilForvarvHeader::kAndelCol, c.text));
        EXPECT_EQ(Stored(header.m_Andel), c.stored);
        // Stops the test on a wrong count, since boxes[0] is read next.
        ASSERT_EQ(messages.boxes.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(messages.boxes[0].text, "Andel måste ligga mellan 0 och 100%");
            // The type also carries button flags; the mask leaves the icon bits alone to compare.
            EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONWARNING);
            EXPECT_EQ(messages.beeps, 1);
        }
    }
    // Typed again because the last case, "abc", left the share unreadable.
    ASSERT_TRUE(header.SetCellText(CBilForvarvHeader::kAndelRow, CBilForvarvHeader::kAndelCol, "33,333333"));
    EXPECT_EQ(header.GetCellText(3, 2), "33,333333");
}

TEST_F(AcquisitionHeaderTest, TheHeaderGrid) {
    CBilForvarvHeader& header = NewAnalysis().m_Header;
    ChooseCompany(header, "Dotter AB");
    // An empty caption means that GetCellNote must return false and leave the text empty.
    struct CellCase {
        int row;
        int col;
        const char* text;
        const char* caption;
        bool readOnly;
        bool combo;
    };
    // Cells hidden under a merged one still answer for themselves: (1,1) below the title is empty
    // but editable, and (3,1) beside the company is a combo like its neighbour.
    const CellCase cells[] = {
        {0, 0, "", "", true, false},
        {0, 1, "Förvärvsanalys", "", false, false},
        {0, 2, "kr", "Belopp anges i", false, false},
        {0, 3, "", "", true, false},
        {1, 0, "", "", true, false},
        {1, 1, "", "", false, false},
        {1, 2, "2024-03-07", "Datum", false, false},
        {1, 3, "AB", "Upprättad av", false, false},
        {2, 0, "Moder AB", "Moderföretag", true, false},
        {2, 1, "", "", true, false},
        {2, 2, "26,30", "Skattesats", false, false},
        {2, 3, "", "", true, false},
        {3, 0, "Dotter AB", "Företag", false, true},
        {3, 1, "", "", false, true},
        {3, 2, "60,00", "Förvärvad andel, %", false, false},
        {3, 3, "2011-04-01", "Förvärvsdatum", false, false},
    };
    for (const CellCase& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(header.GetCellText(c.row, c.col), c.text);
        CString caption;
        EXPECT_EQ(header.GetCellNote(c.row, c.col, nullptr, caption), *c.caption != 0);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(header.IsCellReadOnly(c.row, c.col), c.readOnly);
        EXPECT_EQ(header.GetCellControlId(c.row, c.col), c.combo ? kGrid2ComboList : kGrid2EditControl);
        // Bold covers the title and the cell its merge hides, rows 0 and 1 of column 1.
        EXPECT_EQ(header.IsCellBold(c.row, c.col), c.row <= 1 && c.col == 1);
        CPCellStyle style;
        header.AdjustCellStyle(style, c.row, c.col);
        EXPECT_EQ(style.borderRight, kBorderSolid);
        EXPECT_EQ(style.borderBottom, kBorderSolid);
        // Every cell draws its right and bottom line; top and left are added only along the outer
        // edge, so an inner line is set by one cell and not by both neighbours.
        EXPECT_EQ(style.borderTop.has_value(), c.row == 0);
        EXPECT_EQ(style.borderLeft.has_value(), c.col == 0);
    }
    // The merged cells (grid numbers): the title over two rows, the parent
    // and the company over two columns.
    struct RangeCase {
        int row;
        int col;
        bool covered;
        CGridRange range;
    };
    // The range reads first row, first column, last row, last column. Asking for a later cell
    // gives the whole range as well: (3,2) answers with row 3, columns 1 to 2.
    const RangeCase ranges[] = {
        {1, 1, true, CGridRange(1, 1, 2, 1)}, {2, 2, true, CGridRange(1, 2, 2, 2)},
        {3, 2, true, CGridRange(3, 1, 3, 2)}, {4, 1, true, CGridRange(4, 1, 4, 2)},
        {1, 3, false, CGridRange()},          {3, 3, false, CGridRange()},
    };
    for (const RangeCase& c : ranges) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        CGridRange range;
        EXPECT_EQ(header.GetCoveredCells(c.row, c.col, range), c.covered);
        // The range is compared only for a merged cell; otherwise just the false result counts.
        if (c.covered) {
            EXPECT_EQ(range, c.range);
        }
    }
    // The inputs of the cells.
    ASSERT_TRUE(header.SetCellText(0, 2, "tkr"));
    EXPECT_EQ(header.m_strEnhet, "tkr");
    ASSERT_TRUE(header.SetCellText(1, 2, "2024-02-29"));
    EXPECT_EQ(DateFileText(header.m_Datum), "2024-02-29");
    ASSERT_TRUE(header.SetCellText(1, 3, "CD"));
    EXPECT_EQ(header.m_strUpprattadAv, "CD");
    ASSERT_TRUE(header.SetCellText(2, 2, "22"));
    EXPECT_EQ(header.GetCellText(2, 2), "22,00");
    // A date typed without hyphens is taken too: 20110915 becomes 2011-09-15.
    ASSERT_TRUE(header.SetCellText(3, 3, "20110915"));
    EXPECT_EQ(DateFileText(header.m_ForvDatum), "2011-09-15");
    // The parent's cell is read-only, yet SetCellText returns true; the text is dropped and the
    // parent's name stays.
    ASSERT_TRUE(header.SetCellText(2, 0, "Annan AB"));
    EXPECT_EQ(header.GetCellText(2, 0), "Moder AB");
    ASSERT_TRUE(header.SetCellText(0, 1, "Förvärvsanalys 2011"));
    EXPECT_EQ(header.m_strTitel, "Förvärvsanalys 2011");
}

}  // namespace
