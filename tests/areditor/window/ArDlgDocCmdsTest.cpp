// The editor window's document commands with real keys and clicks: done
// marking both ways and on a read-only or locked report, deleting a
// document of an empty title, moves at both ends, Ctrl+N's choices, "Ändra
// dokument" on a done document, "Uppgifter ÅR" without a report, and the
// commands refused without write access.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "areditor/document/ModifyDocDlg.h"
#include "areditor/document/NewDocDlg.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/standard/ArSDlg.h"
#include "areditor/window/ArDlgCmdsTestSupport.h"

namespace {

using namespace ardlgcmdstest;

class ArDlgDocCmdsTest : public ArDlgCmdsTest {
protected:
    // The statuses of Förvaltningsberättelse, Verksamheten, Allmänt and
    // Noter as digits.
    std::string Statuses() {
        // The order follows the branch downwards and ends with a heading outside it. "1110" thus
        // means the whole first branch is done and Noter is untouched. Each status must be a
        // single digit for the positions to hold.
        std::string s;
        for (CReportRub* rub : {&Story(), &Business(), &General(), &Notes()})
            s += static_cast<char>('0' + rub->GetStatus().m_nStatus);
        return s;
    }
    void SetStatuses(const char* digits) {
        int i = 0;
        for (CReportRub* rub : {&Story(), &Business(), &General(), &Notes()}) rub->GetStatus().m_nStatus = digits[i++] - '0';
    }
    // The texts of the tree's rows from row 1 on.
    static std::string TreeRows(CArDlg& dlg) {
        // Row 0, the root, is left out. The tree lists only rows whose ancestors are open, so the
        // result shows the expansion as well as the order.
        std::string rows;
        CArTreeListBox* tree = dlg.GetTree();
        for (int row = 1; row < tree->count(); ++row) {
            CNodeInfo* node = tree->GetNodeAt(row);
            rows += (row > 1 ? " " : "") + node->text.str();
        }
        return rows;
    }
    static void ClickButton(CPDialog& dialog, int id) {
        // ASSERT_NE needs a function returning void, and when it fails it leaves only this helper;
        // the calling test goes on.
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    }
};

TEST_F(ArDlgDocCmdsTest, DoneMarkingGoesDownToTheSubHeadingsAndItsRemovalUpToTheAncestors) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Story());
    Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Statuses(), "1110") << "marked done with every sub-heading";
    EXPECT_EQ(DataModified(), 1);

    // Removed on the deepest heading: every done ancestor goes with it.
    dlg->ExpandAllCmd();
    // ClickRub can only find a heading that is listed, and "Allmänt" is at level 3, so the tree
    // had to be expanded first.
    ClickRub(*dlg, &General());
    Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // From "1110", the one key on "Allmänt" also clears "Verksamheten" and
    // "Förvaltningsberättelse", since a heading can't stay done above one that is not.
    EXPECT_EQ(Statuses(), "0000");
    // Marked again on it: its ancestors stay as they are.
    Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // Only the third digit, "Allmänt", is set: marking spreads downwards and not up.
    EXPECT_EQ(Statuses(), "0010");

    // The root changes nothing.
    dlg->GoToDocument(kArCmdFirst);
    ASSERT_EQ(dlg->GetController().GetCurrentRub(), nullptr);
    // The markings above have set the change record. Without clearing it, the check for 0 below
    // could not tell what the root did.
    ClearModifiedFlags();
    Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Statuses(), "0010");
    EXPECT_EQ(DataModified(), 0);
    EXPECT_TRUE(TakeBoxes().empty()) << "no question on the way";
}

TEST_F(ArDlgDocCmdsTest, DoneMarkingNeedsWriteAccessAndAnUnlockedReportButAsksNoDoneQuestion) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    struct DoneLockCase {
        int readWrite;
        int locked;
        int answer;  // to the unlock question; 0 none asked
        const char* after;
        int modified;
        const char* why;
    };
    // The cases run in this order on the same window and build on each other. The third leaves
    // Noter marked as done, and the fourth toggles that marking off again, which is why it ends at
    // "0000" and yet counts as a change.
    const DoneLockCase cases[] = {
        {0, 0, 0, "0000", 0, "read-only: nothing changes, nothing is asked"},
        {1, 1, IDNO, "0000", 0, "locked, unlocking declined: nothing changes"},
        {1, 1, IDYES, "0001", 1, "locked, unlocked: marked"},
        {1, 0, 0, "0000", 1, "unlocked: the marking removed without the done question"},
    };
    for (const DoneLockCase& c : cases) {
        GroupKHAppData().m_bReadWrite = c.readWrite;
        Group().m_bLastAR = c.locked;
        // Each case starts with a clean change record, so its expected value covers that case
        // alone.
        ClearModifiedFlags();
        // An answer is queued only where the question is expected, so that none is left over for a
        // later box.
        if (c.answer) messages.QueueAnswer(c.answer);
        dlg->OnEditorCommand(kArDlgDone);
        EXPECT_EQ(Statuses(), c.after) << c.why;
        const std::vector<std::string> boxes = TakeBoxes();
        const std::vector<std::string> expected =
            c.answer ? std::vector<std::string>{"Årsredovisningen är låst. Vill du låsa upp och börja ändra?"}
                     : std::vector<std::string>{};
        EXPECT_EQ(boxes, expected) << c.why;
        EXPECT_EQ(DataModified(), c.modified) << c.why;
    }
    EXPECT_EQ(Group().m_bLastAR.GetInt(), 0) << "the unlocked report stays unlocked";
}

TEST_F(ArDlgDocCmdsTest, DeletingADocumentOfAnEmptyTitleAsksForTheRowAndTheNextBecomesCurrent) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Notes().m_strName.Empty();
    // The title was emptied directly in the document, so the tree is filled again before its row
    // is clicked.
    dlg->FillTree();
    ClickRub(*dlg, &Notes());
    // Ctrl+R is sent to the focused widget, which is to be the tree here and not a text or the
    // grid.
    dlg->GetTree()->setFocus();
    QApplication::processEvents();

    messages.QueueAnswer(2);
    Key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), "Ska aktuell rad tas bort?");
    EXPECT_EQ(messages.boxes[0].captions.str(), "&Ja;&Nej");
    // The text is the same as when a table row is deleted, but here the default is button 2, &Nej;
    // for the table row it is button 1, &Ja.
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    messages.boxes.clear();
    EXPECT_EQ(Data().GetRubCount(), 4) << "&Nej keeps it";

    messages.QueueAnswer(1);
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska aktuell rad tas bort?"});
    EXPECT_EQ(reporttest::RubNames(Data()), "Förvaltningsberättelse Principer Sist");
    // "Principer" moves from index 2 to index 1 when Noter goes, and the tree's selection has to
    // follow it.
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), Data().GetRub(1)) << "the next document took the place";
    EXPECT_EQ(dlg->GetTree()->GetCurSel(), RowOf(*dlg, Data().GetRub(1)));

    // A titled document is asked for by its title.
    messages.QueueAnswer(2);
    // The answer is &Nej, so only the wording of the question is tested and "Principer" remains.
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska 'Principer' tas bort?"});
}

TEST_F(ArDlgDocCmdsTest, MovesStopAtBothEndsAndKeepTheSubHeadingsAndTheirExpansion) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->ExpandAllCmd();
    // "Verksamheten" closed: "Allmänt" below it is not listed.
    CArTreeItemList& nodes = dlg->GetTree()->GetItemList();
    // Taken before any move, because Story() means whatever is at index 0 and would give Noter
    // after the first move down. The same pointers find the tree nodes later on.
    CReportRub* story = &Story();
    CReportRub* business = &Business();
    // Changing the flag alone does not alter the listed rows; FillList then builds them from it.
    nodes.FindRubNode(business)->expanded = 0;
    dlg->GetTree()->FillList();
    // Two digits, first the moved document and then its sub-heading. "10" is an open document with
    // a closed sub-heading.
    const auto expansion = [&] {
        return std::to_string(nodes.FindRubNode(story)->expanded) + std::to_string(nodes.FindRubNode(business)->expanded);
    };
    ClickRub(*dlg, story);
    ASSERT_EQ(TreeRows(*dlg), "Förvaltningsberättelse Verksamheten Noter Principer Sist");
    CArTreeListBox* tree = dlg->GetTree();
    ClickButton(*dlg, CArDlg::IDC_AR_MOVEUP);
    // At index 0 a move up must leave the order as it is, with no message; the boxes are checked
    // at the end.
    EXPECT_EQ(reporttest::RubNames(Data()), "Förvaltningsberättelse Noter Principer Sist") << "the first stays";

    ClickRub(*dlg, story);
    ClickButton(*dlg, CArDlg::IDC_AR_MOVEDOWN);
    EXPECT_EQ(reporttest::RubNames(Data()), "Noter Förvaltningsberättelse Principer Sist");
    // The closed "Verksamheten" comes along below its document, and "Allmänt" stays unlisted after
    // the tree has been rebuilt.
    EXPECT_EQ(TreeRows(*dlg), "Noter Förvaltningsberättelse Verksamheten Principer Sist");
    EXPECT_EQ(expansion(), "10") << "the moved document open, its closed sub-heading still closed";
    EXPECT_EQ(reporttest::SubRubNames(*Data().GetRub(1)), "Verksamheten");
    EXPECT_EQ(reporttest::SubRubNames(*business), "Allmänt");
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), Data().GetRub(1)) << "the moved document stays current";
    EXPECT_EQ(tree->GetCurSel(), RowOf(*dlg, Data().GetRub(1)));

    // Index 3 is "Sist", the last document, so the move down has nowhere to go.
    ClickRub(*dlg, Data().GetRub(3));
    ClickButton(*dlg, CArDlg::IDC_AR_MOVEDOWN);
    EXPECT_EQ(reporttest::RubNames(Data()), "Noter Förvaltningsberättelse Principer Sist") << "the last stays";
    // No new click on the tree is needed: "Sist" is still current after the refused move, and now
    // changes places with "Principer".
    ClickButton(*dlg, CArDlg::IDC_AR_MOVEUP);
    EXPECT_EQ(reporttest::RubNames(Data()), "Noter Förvaltningsberättelse Sist Principer");
    EXPECT_EQ(TreeRows(*dlg), "Noter Förvaltningsberättelse Verksamheten Sist Principer");
    EXPECT_EQ(expansion(), "10");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ArDlgDocCmdsTest, CtrlNOffersThreeKindsOfDocument) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    struct NewDocCase {
        int choice;
        // The text is both the expected result and the choice of dialog to wait for: "808" stands
        // for CArSDlg, and "821 new" for CModifyDocDlg opened to create.
        const char* opens;
    };
    const NewDocCase cases[] = {
        {CARNewDokumentDlg::IDC_NEWDOC_STANDARD, "808"},
        {CARNewDokumentDlg::IDC_NEWDOC_NOTE, "821 new"},
        {CARNewDokumentDlg::IDC_NEWDOC_OWN, "821 new"},
    };
    for (const NewDocCase& c : cases) {
        // Empty at the start of each case, so a dialog that never appears fails the comparison
        // below.
        std::string opened;
        const int choice = c.choice;
        const bool standard = std::string(c.opens) == "808";
        // The handlers are nested because the dialogs are. The inner one must be in place before
        // OK is clicked, since that click can open the next modal dialog and not return until it
        // is closed.
        RunOnModal<CARNewDokumentDlg>([choice, standard, &opened](CARNewDokumentDlg& dialog) {
            ClickButton(dialog, choice);
            // Only the dialog this choice opens is waited for.
            if (standard) {
                RunOnModal<CArSDlg>([&opened](CArSDlg& sdlg) {
                    opened = "808";
                    sdlg.EndDialog(IDCANCEL);
                });
            } else {
                RunOnModal<CModifyDocDlg>([&opened](CModifyDocDlg& modify) {
                    // Both the note and the own document use this dialog, so the handler also
                    // records that it was opened to create and not to change.
                    opened = modify.IsCreate() ? "821 new" : "821 change";
                    modify.EndDialog(IDCANCEL);
                });
            }
            ClickButton(dialog, CARNewDokumentDlg::IDC_NEWDOC_OK);
        });
        Key(Qt::Key_N, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(opened, c.opens) << c.choice;
        // The dialog after the choice is cancelled each time, so the four documents of ArCmdsDoc
        // remain through all three cases.
        EXPECT_EQ(Data().GetRubCount(), 4) << "cancelled: nothing made";
    }
}

TEST_F(ArDlgDocCmdsTest, ChangingADoneDocumentThroughItsDialogAsksNoDoneQuestion) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    // Set directly and not by the done command, so that any question found below comes from the
    // change command.
    Notes().GetStatus().m_nStatus = CStatus::kKlar;
    bool shown = false;
    RunOnModal<CModifyDocDlg>([&shown](CModifyDocDlg& modify) {
        // Becomes true only if the dialog appears and is in its change mode; a dialog opened to
        // create would leave it false.
        shown = !modify.IsCreate();
        modify.EndDialog(IDCANCEL);
    });
    dlg->OnEditorCommand(kArTreeModifyDocCommand);
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(TakeBoxes().empty()) << "no done question";
    EXPECT_EQ(Notes().GetStatus().m_nStatus, CStatus::kKlar) << "the marking stays";
}

TEST_F(ArDlgDocCmdsTest, UppgifterArWithoutAReportSaysWhyAndOpensNothing) {
    // Without write access and without a report there is nothing to edit:
    // no window opens, not even for a moment; "Uppgifter ÅR", which the
    // window's command opens, says why.
    GroupKHAppData().m_bReadWrite = 0;
    report->DiscardData();
    Activate();
    // The command still counts as handled although no window comes of it.
    ASSERT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    EXPECT_EQ(Editor(), nullptr);
    // Looks at every child window and not only the editor, so an empty frame left behind would be
    // noticed too.
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    QApplication::processEvents();
    // Forgets what the menu command may have shown, so the box checked below belongs to the direct
    // call alone.
    messages.boxes.clear();
    EXPECT_FALSE(RunMatrixDialog(report->GetSamtrakGroup(), nullptr, frame.get()));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad"});
}

TEST_F(ArDlgDocCmdsTest, WithoutWriteAccessEveryCommandIsRefusedSilently) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ClickRub(*dlg, &Notes());
    CRepTabell* table = dlg->GetController().GetTable(dlg->GetTableIndex());
    ASSERT_NE(table, nullptr);
    dlg->GetGrid()->setFocus();
    // Grid row 2 is a data row, so the row commands have a row to work on and are not turned down
    // just for standing on the heading row.
    ASSERT_TRUE(dlg->GetGrid()->SetCurrentDataCell(2, 0));
    // Write access is taken away only after the window is open and in edit mode, so each command
    // has to check it when it runs.
    GroupKHAppData().m_bReadWrite = 0;
    ClearModifiedFlags();
    const struct {
        int command;
        const char* name;
    } commands[] = {
        {kArCmdBold, "Ctrl+B"},           {kArCmdItalic, "Ctrl+E"},        {kArCmdUnderline, "Ctrl+U"},
        {kArCmdSuperscript, "Upphöjd"},   {kArCmdDeleteRow, "Ctrl+Delete"}, {kArCmdInsertRow, "Ctrl+Insert"},
        {45014, "Ctrl+Enter"},            {kArDlgDone, "Klarmarkera"},     {kArCmdCreate, "Ctrl+N"},
        {kArDlgDelete, "Ta bort"},        {CArDlg::IDC_AR_MOVEDOWN, "Ned"}, {CArDlg::IDC_AR_MOVEUP, "Upp"},
        {kArDlgChange, "Ändra dokument"},
    };
    for (const auto& c : commands) {
        dlg->OnEditorCommand(c.command);
        QApplication::processEvents();
        EXPECT_TRUE(TakeBoxes().empty()) << c.name;
        // A refusal must not leave a dialog open either, which matters for the commands that
        // otherwise open one, such as Ctrl+N and "Ändra dokument".
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
        EXPECT_EQ(DataModified(), 0) << c.name;
    }
    EXPECT_EQ(reporttest::RubNames(Data()), "Förvaltningsberättelse Noter Principer Sist");
    // One row deleted and one inserted would also give 3, which is why the change record is
    // checked after each command as well.
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(Statuses(), "0000");
}

}  // namespace
