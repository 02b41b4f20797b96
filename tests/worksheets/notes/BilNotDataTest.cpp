// The notes list of the worksheets as grid data: a new list, typing into
// the appending row, inserting and deleting at every place, captions,
// borders, the Enter mode by column, copying and the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/WorksheetFakes.h"
#include "gridprint/GridTestSupport.h"
#include "model/ModelTestSupport.h"
#include "worksheets/notes/BilNotData.h"

namespace {

using namespace modeltest;

// The rows of a list as "mark|comment" texts.
std::vector<std::string> NoteRows(const CBilNotData& notes) {
    std::vector<std::string> rows;
    // GetNoteCount leaves out the appending row, which only GetRowCount adds, so an unsaved last
    // row never shows in these texts. A note with both fields empty comes out as "|".
    for (int i = 0; i < notes.GetNoteCount(); ++i)
        rows.push_back(notes.GetNote(i)->m_strFotnot.str() + "|" + notes.GetNote(i)->m_strKommentar.str());
    return rows;
}

// A list of the rows given ("mark|comment").
void Fill(CBilNotData& notes, const std::vector<std::string>& rows) {
    // A new list already holds three empty notes; without clearing, they would stand before the
    // rows given.
    notes.Clear();
    for (const std::string& row : rows) {
        CNotRad& rad = notes.AddNote();
        // Every row passed in needs a bar. Without one, find returns npos, npos + 1 wraps to 0,
        // and the whole text would land in both fields. Only the first bar splits, so a comment
        // may contain further bars.
        const size_t bar = row.find('|');
        rad.m_strFotnot = row.substr(0, bar).c_str();
        rad.m_strKommentar = row.substr(bar + 1).c_str();
    }
}

TEST(BilNotData, ANewListShowsThreeEmptyRowsAndTheAppendingRow) {
    CBilNotData notes;
    EXPECT_EQ(notes.GetNoteCount(), 3);
    EXPECT_EQ(notes.GetRowCount(), 4);
    EXPECT_EQ(notes.GetColumnCount(), 2);
    // The loops run one past the four rows and the two columns on purpose: a cell outside the list
    // must answer with the same defaults as an empty one inside it.
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            EXPECT_EQ(notes.GetCellText(row, col), "");
            EXPECT_FALSE(notes.IsCellReadOnly(row, col));
            EXPECT_EQ(notes.GetCellType(row, col), 1);
            EXPECT_FALSE(notes.IsCellBold(row, col));
            // Starting from -1 makes the check fail if the call returns true without setting the
            // alignment.
            int alignment = -1;
            EXPECT_TRUE(notes.GetCellAlign(row, col, alignment));
            EXPECT_EQ(alignment, col == 0 ? kAlignRight : kAlignLeft);
        }
    }
    // The comment column takes 94 %, the footnote column what is left.
    EXPECT_FALSE(notes.UseKitColumnWidths());
    EXPECT_EQ(notes.GetColumnWidthPercent(1), 94);
    EXPECT_EQ(notes.GetStretchColumn(), 0);
    EXPECT_EQ(notes.GetLineSpacing(), 180);
    EXPECT_DOUBLE_EQ(notes.GetPrintLineFactor(), 1.3);
}

TEST(BilNotData, OnlyTheFirstRowHasCaptions) {
    CBilNotData notes;
    struct CaptionCase {
        int row;
        int col;
        const char* caption;
    };
    const CaptionCase cases[] = {{0, 0, "Fotnot"}, {0, 1, "Kommentar"}, {0, 2, ""}, {1, 0, ""}, {1, 1, ""}, {3, 1, ""}};
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        // The text preset here must be replaced even where the cell has no caption and the call
        // returns false, so a caller never keeps an old caption.
        CString caption = "x";
        EXPECT_EQ(notes.GetCellNote(c.row, c.col, nullptr, caption), *c.caption != 0);
        EXPECT_EQ(caption, c.caption);
    }
}

TEST(BilNotData, TypingIntoTheAppendingRowAddsOneRowAndLaysTheDialogOut) {
    CBilNotData notes;
    wstest::LayoutCounter dialog;
    notes.SetOwnerDialog(&dialog);
    // Row 1 is one of the three stored notes, so the number of rows stays the same and no layout
    // is asked for.
    EXPECT_TRUE(notes.SetCellText(1, 1, "Andra raden"));
    EXPECT_EQ(dialog.layouts, 0);
    // Row 3 is the appending row of a list with three notes. Typing there turns it into the fourth
    // note and a new appending row follows, which takes GetRowCount from 4 to 5.
    EXPECT_TRUE(notes.SetCellText(3, 0, "1"));
    EXPECT_EQ(dialog.layouts, 1);
    EXPECT_EQ(notes.GetRowCount(), 5);
    EXPECT_TRUE(notes.SetCellText(4, 1, "Femte"));
    EXPECT_EQ(dialog.layouts, 2);
    // A column the list does not have takes nothing, but the row came.
    EXPECT_TRUE(notes.SetCellText(5, 2, "ingenstans"));
    EXPECT_EQ(dialog.layouts, 3);
    // Six notes: the three from the start, the two typed at rows 3 and 4, and the empty one left
    // by the text for column 2.
    EXPECT_EQ(NoteRows(notes), (std::vector<std::string>{"|", "|Andra raden", "|", "1|", "|Femte", "|"}));
    EXPECT_EQ(notes.GetCellText(1, 1), "Andra raden");
    EXPECT_EQ(notes.GetCellText(3, 0), "1");
    // Without its dialog the list asks nobody.
    notes.DetachDialog();
    EXPECT_TRUE(notes.SetCellText(notes.GetRowCount() - 1, 0, "2"));
    EXPECT_EQ(dialog.layouts, 3);
}

// Inserting (command 506 on a row) and deleting (505) at every place of a
// list of three rows, with the current cell on that row.
TEST(BilNotData, InsertAndDeleteAtEveryPlace) {
    struct RowCommandCase {
        const char* name;
        bool insert;
        int row;
        std::vector<std::string> rows;
        bool laidOut;
        int currentAfter;  // grid row; -1: not moved
    };
    // The expected current row is always the data row plus 2. Inserting at data row 1 starts with
    // the current cell on grid row 2 and ends on 3, so it stays with "b|2", which has moved down
    // one place.
    const RowCommandCase cases[] = {
        {"insert before the first", true, 0, {"|", "a|1", "b|2", "c|3"}, true, 2},
        {"insert before the second", true, 1, {"a|1", "|", "b|2", "c|3"}, true, 3},
        {"insert before the last", true, 2, {"a|1", "b|2", "|", "c|3"}, true, 4},
        {"insert on the appending row appends", true, 3, {"a|1", "b|2", "c|3", "|"}, true, 5},
        {"insert below the list appends", true, 7, {"a|1", "b|2", "c|3", "|"}, true, 9},
        {"insert above the list does nothing", true, -1, {"a|1", "b|2", "c|3"}, false, -1},
        {"delete the first", false, 0, {"b|2", "c|3"}, true, -1},
        {"delete the second", false, 1, {"a|1", "c|3"}, true, -1},
        {"delete the last", false, 2, {"a|1", "b|2"}, true, -1},
        {"delete on the appending row does nothing", false, 3, {"a|1", "b|2", "c|3"}, false, -1},
        {"delete above the list does nothing", false, -1, {"a|1", "b|2", "c|3"}, false, -1},
    };
    for (const RowCommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBilNotData notes;
        Fill(notes, {"a|1", "b|2", "c|3"});
        // The counter is attached after the list is filled, so only the command under test can add
        // to it.
        wstest::LayoutCounter dialog;
        notes.SetOwnerDialog(&dialog);
        gridtest::FakeGrid2 grid;
        grid.Bind(notes);
        // Grid rows count from 1 and data rows from 0, hence the added 1.
        grid.currentRow = c.row + 1;
        grid.currentColumn = 2;
        if (c.insert) {
            notes.InsertRow(c.row, false);
        } else {
            notes.DeleteRow(c.row);
        }
        EXPECT_EQ(NoteRows(notes), c.rows);
        EXPECT_EQ(dialog.layouts, c.laidOut ? 1 : 0);
        if (c.currentAfter < 0) {
            EXPECT_TRUE(grid.moves.empty());
        } else {
            // This has to be an ASSERT, since the next line reads the first element and must not
            // run on an empty vector.
            ASSERT_EQ(grid.moves.size(), 1u);
            EXPECT_EQ(grid.moves[0], std::make_pair(c.currentAfter, 2));
        }
        // The cell editor is refreshed whenever the rows changed.
        EXPECT_EQ(grid.refreshes, c.laidOut ? 1 : 0);
    }
}

TEST(BilNotData, BordersFrameTheListAndDotTheLinesBetweenRows) {
    CBilNotData notes;  // grid rows 0 to 3, the last the appending row
    struct BorderCase {
        int row;
        int col;
        int top;  // -1: none
        int left;
        int bottom;
    };
    // The top border appears only on row 0, the left one only in column 0, and the bottom one is
    // solid only on row 3. The right border is solid in every case and so has no field here.
    const BorderCase cases[] = {
        {0, 0, kBorderSolid, kBorderSolid, 2}, {0, 1, kBorderSolid, -1, 2}, {1, 0, -1, kBorderSolid, 2},
        {2, 1, -1, -1, 2},                     {3, 0, -1, kBorderSolid, kBorderSolid}, {3, 1, -1, -1, kBorderSolid},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        // Each case needs a fresh style: a border left over from the case before would hide that
        // this cell sets none.
        CPCellStyle style;
        notes.AdjustCellStyle(style, c.row, c.col);
        EXPECT_EQ(style.borderTop.value_or(-1), c.top);
        EXPECT_EQ(style.borderLeft.value_or(-1), c.left);
        EXPECT_EQ(style.borderBottom.value_or(-1), c.bottom);
        EXPECT_EQ(style.borderRight.value_or(-1), kBorderSolid);
    }
}

TEST(BilNotData, EnterMakesANewLineOnlyWhenEditingStartsInTheCommentColumn) {
    CBilNotData notes;
    // Asks for the style of data row 1 in the given data column. A style that leaves allowEnter
    // unset counts as allowing it.
    auto allowsEnter = [&notes](int col) {
        CPCellStyle style;
        notes.AdjustCellStyle(style, 1, col);
        return style.allowEnter.value_or(true);
    };
    // Editing starts with the grid's numbers: column 2 is the comment.
    EXPECT_TRUE(notes.CanStartEditing(2, 2));
    EXPECT_TRUE(notes.IsEnterNewLine());
    EXPECT_TRUE(allowsEnter(1));
    EXPECT_FALSE(allowsEnter(0));
    // The mode belongs to the list and follows the column where editing last started. Grid column
    // 1 is the footnote, so from here even the comment column refuses Enter.
    EXPECT_TRUE(notes.CanStartEditing(2, 1));
    EXPECT_FALSE(notes.IsEnterNewLine());
    EXPECT_FALSE(allowsEnter(1));
    EXPECT_FALSE(allowsEnter(0));
}

TEST(BilNotData, CopyingReplacesTheTargetWithACopyOfEveryRow) {
    CBilNotData source;
    Fill(source, {"1|Första", "2|Andra\r\nrad"});
    CBilNotData target;
    source.CopyTo(target);
    EXPECT_EQ(NoteRows(target), NoteRows(source));
    // Changing the source after the copy shows that the target has notes of its own and does not
    // share them.
    source.GetNote(0)->m_strKommentar = "ändrad";
    EXPECT_EQ(target.GetNote(0)->m_strKommentar, "Första");
    // Copying a list onto itself must keep its rows; clearing the target before reading the source
    // would empty it here.
    source.CopyTo(source);
    EXPECT_EQ(source.GetNoteCount(), 2);
}

class BilNotRecordTest : public ModelTest {
protected:
    Bytes Write(const CBilNotData& notes) {
        return WriteRecord(folder, [&notes](CPCacheFile& file) { notes.Save(file); });
    }
    ReadResult Read(CBilNotData& notes, const Bytes& bytes) {
        return ReadRecord(folder, bytes, kSamtrakFileVersion, [&notes](CPCacheFile& file) {
            CRecordReader in(file);
            return notes.Load(in);
        });
    }
};

TEST_F(BilNotRecordTest, GoldenBytesAndBack) {
    CBilNotData notes;
    Fill(notes, {"1|Första", "|Två\r\nrader"});
    // The leading number is the index of the last row, not the count: two rows give 1. Each row
    // then follows as two texts, footnote first, and an empty footnote is still written as an
    // empty text.
    const Bytes expected =
        RecordBuilder().I32(1).Text("1").Text("Första").Text("").Text("Två\r\nrader").bytes;
    ASSERT_EQ(Write(notes), expected);
    CBilNotData read;
    const ReadResult r = Read(read, expected);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    // The list read into began with three empty notes, so equal rows also show that loading
    // replaces what was there.
    EXPECT_EQ(NoteRows(read), NoteRows(notes));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BilNotRecordTest, AnEmptyListWritesMinusOneAndReadsBackEmpty) {
    CBilNotData notes;
    notes.Clear();
    const Bytes bytes = Write(notes);
    // With no rows the last index is -1, which makes -1 the lowest valid number in the record.
    EXPECT_EQ(bytes, RecordBuilder().I32(-1).bytes);
    CBilNotData read;  // three rows before
    EXPECT_TRUE(Read(read, bytes).result);
    EXPECT_EQ(read.GetNoteCount(), 0);
    // The grid then shows the appending row alone.
    EXPECT_EQ(read.GetRowCount(), 1);
}

TEST_F(BilNotRecordTest, ADamagedCountFailsOnceAndKeepsTheList) {
    struct DamageCase {
        const char* name;
        Bytes bytes;
    };
    // The second case announces 1001 rows and holds one. The third announces two but ends after
    // the second footnote. The last has only two of the number's four bytes.
    const DamageCase cases[] = {
        {"negative count", RecordBuilder().I32(-2).bytes},
        {"more rows than the bytes hold", RecordBuilder().I32(1000).Text("1").Text("x").bytes},
        {"cut inside a row", RecordBuilder().I32(1).Text("1").Text("x").Text("2").bytes},
        {"cut count", Bytes{1, 0}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes are collected across the loop, so they are emptied to count exactly one
        // message for each case.
        messages.boxes.clear();
        CBilNotData notes;
        Fill(notes, {"a|1"});
        const ReadResult r = Read(notes, c.bytes);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        // The old row must survive even when the first row of the record reads well, as in "cut
        // inside a row": a failed load may not leave a partly replaced list.
        EXPECT_EQ(NoteRows(notes), std::vector<std::string>{"a|1"});
    }
}

}  // namespace
