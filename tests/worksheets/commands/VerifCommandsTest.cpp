// The worksheet commands in the main frame offscreen, as the shell reaches
// them through WorksheetCommands(): creating (with the choice dialog),
// opening, deleting and renaming worksheets and vouchers, the document
// list, and the frame's commands 40800 and 33202.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/frame/FrameCommands.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/views/BaseMDI.h"
#include "uiframework/text/QtText.h"
#include "worksheets/WorksheetWindowTest.h"
#include "worksheets/commands/SelectVerif2Create.h"
#include "worksheets/commands/VerifCommands.h"
#include "worksheets/general/BilGenDlg.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/verif/VerifDlg.h"
#include "worksheets/verif/VerifGrid.h"

namespace {

// Runs the worksheet commands against a real main frame and a group, and checks what they leave
// behind: the documents in the store, the windows in the MDI area, the tree's selection, the
// recorded message boxes and the counters recalcs and treeRefills. A command that opens a modal
// dialog does not return until the dialog ends, so WhenShown has to be given its action before the
// command is called. Answers to questions are queued beforehand in the same way. Drain follows
// before windows are looked at.
class VerifCommandsTest : public wstest::WorksheetWindowTest {
protected:
    // Voucher 5, "Omklassificeringar", 400 each way, booked.
    CVerifPost& BookedVerif(const char* text) {
        // The reference points at the voucher in the group's store and is good only until the
        // voucher is removed.
        CVerifPost& post = AddVerif("5", 201, text);
        AddRow(post, "OTVL1", 2, "400", "");
        AddRow(post, "ATM1", 2, "", "400");
        // Brings the 400 into the elimination columns. The counter is cleared afterwards, so a
        // test counts only the recalculations its own command causes.
        group->m_KolumnHanterare.RecalcEliminations();
        recalcs = 0;
        return post;
    }
    // Chooses the type in the create dialog and creates.
    static void CreateOfType(CSelectVerif2Create& shown, const char* type) {
        // The entry is selected directly, without a mouse click. The ASSERT on the selected text
        // catches a name the list does not have, before OK is clicked.
        CPList& list = shown.GetTypeList();
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetEntryText(i) == type) list.SetCurSel(i);
        ASSERT_EQ(list.GetSelText(), type);
        QTest::mouseClick(shown.GetDlgItem(CSelectVerif2Create::IDC_CREATE_OK), Qt::LeftButton);
    }
    // The voucher's window with a change the window asks about when left.
    CVerifDlg* OpenWithPendingNote(CVerifPost& post) {
        // Gives nullptr when no window opens or the window holds another dialog than the
        // voucher's, so the callers assert on the result.
        CDlgView* view = OpenWindow(post);
        auto* dialog = view ? dynamic_cast<CVerifDlg*>(view->GetBilDlg()) : nullptr;
        if (!dialog) return nullptr;
        // The changed cell followed by the transfer button leaves a note text in the dialog. The
        // refusal test checks that the text is there before it relies on it.
        TypeIntoCell(*dialog->GetGrid(), 1, 2, "999");
        QTest::mouseClick(dialog->GetDlgItem(CVerifDlg::IDC_VERIF_TRANSFER), Qt::LeftButton);
        return dialog;
    }
};

// Goes the whole way from the choice dialog to the open window. The name of the chosen type must
// arrive in three places: the header's type, its voucher text and the document's name.
TEST_F(VerifCommandsTest, CreatingAGeneralVoucherOpensItWithItsType) {
    bool shown = false;
    WhenShown<CSelectVerif2Create>([&](CSelectVerif2Create& dialog) {
        shown = true;
        CreateOfType(dialog, "Omklassificeringar");
    });
    EXPECT_TRUE(WorksheetCommands().NewVerifOrDocument());
    Drain();
    EXPECT_TRUE(shown);
    ASSERT_EQ(group->m_DocHant.GetSize(), 1);
    auto* created = dynamic_cast<CBilGenTempl*>(group->m_DocHant.GetAt(0));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_Header.m_strElimTyp, "Omklassificeringar");
    EXPECT_EQ(created->m_Header.m_strVerText, "Omklassificeringar");
    EXPECT_EQ(created->GetNamn(), "Omklassificeringar");
    // Its window is the active one, and the tree's entry is selected.
    CDlgView* view = CDlgView::GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWorksheet(), created);
    EXPECT_NE(dynamic_cast<CBilGenDlg*>(view->GetBilDlg()), nullptr);
    // The tree is compared by document id, since its items are not the documents themselves.
    const DocTreeItem* selected = frame->GetBilageList()->Tree().GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->id, created->m_nID);
}

// "&Skapa" over a maximised window (as the group table is, hosted as the
// program hosts its tables): the new voucher's window is the one in front,
// maximised like it, and the frame's title names it.
TEST_F(VerifCommandsTest, ANewVoucherComesToTheFrontMaximisedLikeTheOthers) {
    // The frame has to be visible and active for its MDI area to have an active window that the
    // test can follow.
    frame->show();
    QApplication::setActiveWindow(frame.get());
    auto* table = new CBaseMDI;
    ASSERT_TRUE(table->CreateMDIChild(19, 59753, QIcon(), true));
    Drain();
    ASSERT_TRUE(table->isMaximized());
    ASSERT_EQ(frame->MdiArea()->activeSubWindow(), table);
    // Kept before the new window takes over, as the frame's title must no longer contain it. An
    // empty title would make that check worthless, since every string contains the empty one.
    const QString tableTitle = table->windowTitle();
    ASSERT_FALSE(tableTitle.isEmpty());

    WhenShown<CSelectVerif2Create>([](CSelectVerif2Create& dialog) { CreateOfType(dialog, "Omklassificeringar"); });
    ASSERT_TRUE(WorksheetCommands().NewVerifOrDocument());
    Drain();
    ASSERT_EQ(group->m_DocHant.GetSize(), 1);
    auto* view = dynamic_cast<CDlgView*>(group->m_DocHant.GetAt(0)->GetWindow());
    ASSERT_NE(view, nullptr);
    QMdiSubWindow* voucherWindow = view->GetFrame();
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), voucherWindow);
    // In stacking order the last window is the topmost, so this checks what is seen in front and
    // not just which window is active.
    EXPECT_EQ(frame->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), voucherWindow);
    EXPECT_TRUE(voucherWindow->isMaximized());
    EXPECT_TRUE(frame->windowTitle().contains(voucherWindow->windowTitle())) << frame->windowTitle().toStdString();
    EXPECT_FALSE(frame->windowTitle().contains(tableTitle)) << frame->windowTitle().toStdString();
    // The table was opened by the test and belongs to no worksheet, so it is closed here before
    // the fixture takes the frame down.
    table->CloseFrame();
    Drain();
}

// Both ways of ending without a document must give false and leave the store empty: the choice
// cancelled, and a factory that returns an empty pointer.
TEST_F(VerifCommandsTest, CancellingTheChoiceCreatesNothing) {
    WhenShown<CSelectVerif2Create>([](CSelectVerif2Create& dialog) { dialog.EndDialog(IDCANCEL); });
    EXPECT_FALSE(WorksheetCommands().NewVerifOrDocument());
    EXPECT_EQ(group->m_DocHant.GetSize(), 0);
    // A kind whose class makes nothing creates nothing either.
    WhenShown<CSelectVerif2Create>([](CSelectVerif2Create& dialog) { CreateOfType(dialog, "Specifikation Interna mellanhavanden"); });
    // Setting an empty factory is how the current one is fetched. The one that makes nothing is
    // then put in its place, and the kept one goes back after the command.
    const CWorksheetFactory previous = SetWorksheetClass(CDocTempl::kTypBilIntMellHav, {});
    (void)SetWorksheetClass(CDocTempl::kTypBilIntMellHav, [](bool) { return std::unique_ptr<CDocTempl>(); });
    EXPECT_FALSE(WorksheetCommands().NewVerifOrDocument());
    (void)SetWorksheetClass(CDocTempl::kTypBilIntMellHav, previous);
    EXPECT_EQ(group->m_DocHant.GetSize(), 0);
}

// The active worksheet has to be asked before the command does anything. In the "create" case no
// action waits for the choice dialog, so the refusal must come before that dialog would open.
TEST_F(VerifCommandsTest, ARefusingActiveWorksheetKeepsEverything) {
    CVerifPost& shown = BookedVerif("Visas");
    CVerifPost& other = BookedVerif("Annan");
    ASSERT_NE(OpenWithPendingNote(shown), nullptr);
    CDlgView* active = CDlgView::GetActiveView();
    ASSERT_NE(active, nullptr);
    // Without a pending note there would be nothing to ask about, and the refusals below would
    // prove nothing.
    ASSERT_FALSE(active->GetBilDlg()->GetNoteText().IsEmpty());
    struct RefuseCase {
        const char* name;
        std::function<bool()> command;
    };
    const RefuseCase cases[] = {
        {"open", [&] { return WorksheetCommands().OpenVerif(other.m_nID); }},
        {"create", [] { return WorksheetCommands().NewVerifOrDocument(); }},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        messages.QueueAnswer(IDCANCEL);
        EXPECT_FALSE(c.command());
        Drain();
        // Exactly one question per command: a second box would mean that the window was asked
        // twice.
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(CDlgView::GetActiveView(), active);
        EXPECT_EQ(other.GetWindow(), nullptr);
        // Zero although the group holds two vouchers: GetSize counts the worksheets, and the
        // vouchers are in GetVerifLista.
        EXPECT_EQ(group->m_DocHant.GetSize(), 0);
    }
    // Let go, the other voucher opens.
    messages.QueueAnswer(IDOK);
    // The same command now gets through, so it was the answer that held it back before.
    EXPECT_TRUE(WorksheetCommands().OpenVerif(other.m_nID));
    Drain();
    ASSERT_NE(CDlgView::GetActiveView(), nullptr);
    EXPECT_EQ(CDlgView::GetActiveView()->GetWorksheet(), &other);
}

TEST_F(VerifCommandsTest, OpeningAVoucherShowsItsDialogAndAnUnknownIdNothing) {
    CVerifPost& post = BookedVerif("Omklassificering");
    // The document tree is told which entry to select.
    auto selected = std::make_shared<std::vector<CDocTempl*>>();
    // The earlier hook is captured before the assignment replaces it, and is called on, so the
    // tree still gets its selection. The list is held by shared pointer because the hook keeps
    // using it for as long as it is installed.
    ShellServices().selectTreeDocument = [selected, select = ShellServices().selectTreeDocument](CDocTempl& doc) {
        selected->push_back(&doc);
        if (select) select(doc);
    };
    // An unknown id opens no window and selects nothing, yet the command gives true. The result
    // tells that nothing stood in the way, not that a window was opened.
    EXPECT_TRUE(WorksheetCommands().OpenVerif(post.m_nID + 100));
    Drain();
    EXPECT_EQ(CDlgView::GetActiveView(), nullptr);
    EXPECT_TRUE(selected->empty());
    EXPECT_TRUE(WorksheetCommands().OpenVerif(post.m_nID));
    Drain();
    CDlgView* view = CDlgView::GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWorksheet(), &post);
    ASSERT_FALSE(selected->empty());
    EXPECT_EQ(selected->back(), &post);
    EXPECT_NE(dynamic_cast<CVerifDlg*>(view->GetBilDlg()), nullptr);
    // Opened again: the same window comes forward.
    EXPECT_TRUE(WorksheetCommands().OpenVerif(post.m_nID));
    Drain();
    // Still one window after the second call: a voucher that is already open is brought forward,
    // not opened twice.
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
}

TEST_F(VerifCommandsTest, DeletingAsksWithTheTitleAndNoKeepsTheDocument) {
    struct AskCase {
        const char* name;
        const char* text;
        const char* question;
    };
    const AskCase cases[] = {
        {"a titled voucher", "Omklassificering", "Ska dokumentet 'Omklassificering' tas bort?"},
        {"a voucher without a text", "", "Ska dokumentet tas bort?"},
    };
    // The title stands in quotes in the question, and without a text the quotes go too. "Nej" must
    // leave the same voucher object in the store and cause no recalculation.
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVerifPost& post = BookedVerif(c.text);
        messages.boxes.clear();
        messages.QueueAnswer(2);  // "Nej"
        EXPECT_FALSE(WorksheetCommands().DeleteBilage(post.m_nID));
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.question);
        EXPECT_EQ(messages.boxes[0].captions, "&Ja;&Nej");
        EXPECT_EQ(group->m_DocHant.FindTempl(post.m_nID), &post);
        EXPECT_EQ(recalcs, 0);
        // Taken out directly through the store, which asks nothing, so that the next round starts
        // without this voucher.
        ASSERT_TRUE(group->m_DocHant.Remove(&post));
    }
    // An id the store does not know: nothing asked.
    messages.boxes.clear();
    // False here as well, so false alone does not tell a refusal from an unknown id; the empty
    // list of boxes does.
    EXPECT_FALSE(WorksheetCommands().DeleteBilage(4711));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(VerifCommandsTest, ADeletedVoucherLeavesTheEliminationColumnsAndTheList) {
    CVerifPost& post = BookedVerif("Omklassificering");
    // The id is copied now because the voucher behind the reference is gone after the command.
    const int id = post.m_nID;
    ASSERT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL1"), "400.00");
    ASSERT_NE(OpenWindow(post), nullptr);
    // Opening the window may have refilled the tree already, so the count is taken afterwards and
    // only has to grow.
    const int refills = treeRefills;
    messages.QueueAnswer(1);  // "Ja"
    EXPECT_TRUE(WorksheetCommands().DeleteBilage(id));
    Drain();
    EXPECT_EQ(group->m_DocHant.FindTempl(id), nullptr);
    // The cell goes from "400.00" to empty, not to a zero amount.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL1"), "");
    EXPECT_EQ(recalcs, 1);
    EXPECT_GT(treeRefills, refills);
    // Its window went with it.
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(group->IsModified(), 1);
}

// A worksheet that has been posted owns a voucher in the store's voucher list. Deleting the
// worksheet takes both out after a single question, which names the worksheet's title,
// "Lagerflytt", and not its type.
TEST_F(VerifCommandsTest, DeletingAWorksheetTakesItsVoucherAlong) {
    auto* worksheet = static_cast<CBilGenTempl*>(CreateWorksheet(CDocTempl::kTypBilGen, false, &group->m_DocHant));
    worksheet->m_Header.m_strElimTyp = "Omklassificeringar";
    worksheet->m_Header.m_strTitel = "Lagerflytt";
    CString note;
    ASSERT_TRUE(worksheet->Post(note));
    // Makes sure there is a voucher to take along; otherwise the zero at the end would say
    // nothing.
    ASSERT_EQ(group->m_DocHant.GetVerifLista().GetSize(), 1);
    messages.QueueAnswer(1);
    EXPECT_TRUE(WorksheetCommands().DeleteBilage(worksheet->m_nID));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ska dokumentet 'Lagerflytt' tas bort?");
    EXPECT_EQ(group->m_DocHant.GetSize(), 0);
    EXPECT_EQ(group->m_DocHant.GetVerifLista().GetSize(), 0);
}

// One command serves both sorts of document: a voucher keeps the number in m_strNummer, a
// worksheet in its header. The store to search is passed in, as an id counts only within its
// store.
TEST_F(VerifCommandsTest, RenamingGivesTheDocumentItsNumber) {
    CVerifPost& post = BookedVerif("Omklassificering");
    auto* worksheet = static_cast<CBilGenTempl*>(CreateWorksheet(CDocTempl::kTypBilGen, false, &group->m_DocHant));
    // Adding the documents may have marked the group as changed, so the mark is cleared to show
    // that renaming sets it.
    group->SetModified(0);
    const int refills = treeRefills;
    WorksheetCommands().RenameBilage("K7", post.m_nID, group->m_DocHant);
    WorksheetCommands().RenameBilage("K8", worksheet->m_nID, group->m_DocHant);
    EXPECT_EQ(post.m_strNummer, "K7");
    EXPECT_EQ(worksheet->m_Header.m_strNummer, "K8");
    EXPECT_EQ(group->IsModified(), 1);
    // One refill of the tree for each of the two renamings.
    EXPECT_EQ(treeRefills, refills + 2);
    // An id the store does not know: nothing.
    group->SetModified(0);
    WorksheetCommands().RenameBilage("K9", 4711, group->m_DocHant);
    EXPECT_EQ(group->IsModified(), 0);
    EXPECT_EQ(post.m_strNummer, "K7");
    // The previous year's store is a store of its own.
    WorksheetCommands().RenameBilage("K9", post.m_nID, group->m_DocHantFg);
    // The voucher's id was looked up in the other store, so its own number remains "K7".
    EXPECT_EQ(post.m_strNummer, "K7");
}

TEST_F(VerifCommandsTest, TheDocumentListRunsModally) {
    struct ListCase {
        const char* name;
        int button;
        bool result;
    };
    // The command's result follows the button that ended the dialog: true for IDOK, false for
    // IDCANCEL.
    for (const ListCase& c : {ListCase{"closed", IDCANCEL, false}, ListCase{"opened", IDOK, true}}) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        WhenShown<CBilageListDialog>([&](CBilageListDialog& dialog) {
            shown = true;
            EXPECT_TRUE(dialog.IsModal());
            EXPECT_EQ(dialog.GetTemplateId(), IDD_OPEN_DOCUMENT);
            dialog.EndDialog(c.button);
        });
        EXPECT_EQ(WorksheetCommands().ShowBilageListDialog(), c.result);
        // The checks in the action count only if it ran, so that is verified separately.
        EXPECT_TRUE(shown);
    }
}

TEST_F(VerifCommandsTest, TheFramesCommandsReachTheWorksheetCommands) {
    int created = 0;
    int listed = 0;
    WhenShown<CSelectVerif2Create>([&](CSelectVerif2Create& dialog) {
        ++created;
        dialog.EndDialog(IDCANCEL);
    });
    // True although the dialog was cancelled: SendCommand tells that the command was handled, not
    // that a document was created.
    EXPECT_TRUE(frame->SendCommand(ID_NEW_RECORD));
    WhenShown<CBilageListDialog>([&](CBilageListDialog& dialog) {
        ++listed;
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(frame->SendCommand(ID_OPEN_DOCUMENT));
    // Each command must open its own dialog once, neither twice nor the other one.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(listed, 1);
}

}  // namespace
