// The "Dokument" bar in the main window over groups written by the model's
// writer: filled after an open with "Min sida" selected and emptied by the
// close, the selection through the model's hooks, what a click, a double
// click and the navigation open, the done mark from the frame's command,
// the buttons, and the pictures of the filled bar (DocumentTreeBar.png) and
// of "Öppna dokument" (OpenDocumentDialog.png) in the build folder.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "MouseDoubleClick.h"
#include "DocTreeTestSupport.h"
#include "model/company/Bolag.h"
#include "model/documents/DocHant.h"
#include "shell/GroupFrameSupport.h"
#include "shell/group/DocumentTreeBar.h"
#include "shell/views/DlgView.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

using shelltest::GroupFrameTest;
using shelltest::GroupTestFrame;
using shelltest::RecordingWorksheetCommands;
using shelltest::TreeWorksheet;

// The frame with its table windows recorded; "Min sida" has a handler.
class BarTestFrame : public GroupTestFrame {
public:
    using GroupTestFrame::GroupTestFrame;
    // The company table is recorded and goes no further, so a test can name a company id without a
    // table window being built for it. The id is part of the text, as in "OpenCompanyTableWindow
    // 2".
    void OpenCompanyTableWindow(int companyId) override {
        calls.push_back("OpenCompanyTableWindow " + std::to_string(companyId));
    }
    void OpenGroupTableWindow() override {
        calls.push_back("OpenGroupTableWindow");
        // The group table is passed on to the base frame after it has been recorded, so the base's
        // handling still runs here.
        GroupTestFrame::OpenGroupTableWindow();
    }
    // Calls stand in the order they came. The handler for "Min sida" that the fixture adds writes
    // here too, so a command routed by the frame and a table window opened by it are checked in
    // one place.
    std::vector<std::string> calls;
};

class DocumentTreeBarTest : public GroupFrameTest {
protected:
    // The base fixture builds a frame first, and this one takes its place under the same `frame`
    // member, so the base's helpers work on the recording frame from here on. The old one is
    // destroyed before the new one is made, so the two do not exist side by side.
    void SetUp() override {
        GroupFrameTest::SetUp();
        // The frame again, recording.
        frame.reset();
        auto recording = std::make_unique<BarTestFrame>(*app);
        // The raw pointer is taken before the move, because `frame` knows just the base type and
        // `calls` is reached through `bar`.
        bar = recording.get();
        frame = std::move(recording);
        ASSERT_TRUE(frame->Create());
        // Without this handler "Min sida" would leave no trace in `calls`, and a test could not
        // tell a selected entry from a run one.
        frame->AddCommandHandler(ID_MY_PAGE, [this] { bar->calls.push_back("Min sida"); });
        // The window gets a fixed size and is really shown: the tests click at the rectangles of
        // entries, ask whether the bar is visible, which in Qt needs a visible parent, and grab
        // pictures.
        frame->resize(900, 620);
        frame->show();
        // Registered after the swap, so code that asks the application for its main window gets
        // the recording frame.
        CPApp::GetApp()->SetMainWnd(frame.get());
    }

    CBilageListDialog& Dialog() { return *frame->GetBilageListDialog(); }
    CBilageList& List() { return *frame->GetBilageList(); }

    // Opens a group written by the model's writer and gives it companies,
    // worksheets and attached documents (each addition refills the bar
    // through the store's notice).
    void OpenBuiltGroup() {
        // The group from the writer has no companies or worksheets; the entries below are added to
        // the open group in memory. The order of the additions matters, since vouchers are
        // numbered in store order within their section.
        ASSERT_TRUE(frame->OpenGroup(WriteGroup("Koncern 2024")));
        AddCompany(1, "Moder AB", true);
        AddCompany(2, "Dotter AB", true);
        AddCompany(3, "Utesluten AB", false);
        analys = AddWorksheet(CDocTempl::kTypBilForvarv, "Förvärvsanalys Dotter");
        // The last argument places a voucher: 0 goes under "Förvärvselimineringar" (F), 1 under
        // "Interna mellanhavanden" (I) and 2 under "Samtrakjusteringar" (K). The worksheets added
        // without it keep -1 and are placed by their type.
        elim = AddWorksheet(CDocTempl::kTypBilDB, "Elim aktier", 0);
        interna = AddWorksheet(CDocTempl::kTypBilIntMellHav, "Interna", 1);
        // The ampersand is there on purpose: the list has to show it as it stands and not take it
        // for a mnemonic mark.
        justering = AddWorksheet(CDocTempl::kTypBilGen, "Justering & rättelse", 2);
        avstamning = AddWorksheet(CDocTempl::kTypBilAvstEK, "Avstämning EK");
        // Each attachment gives id, name, section number, done state, marker flag and file type.
        // Number 50 has an empty name and is listed as "Eget dokument" in section 0, the company
        // tables; 51 goes to section 3, the F vouchers.
        commands.attachments = {{50, "", 0, 1, false, ""}, {51, "Avtal", 3, 0, false, ""}};
        // Assigning the attachments gives no notice of its own, unlike the additions above, so the
        // list is refilled by hand.
        UpdateBilageLista();
    }
    // Company 1 is the parent and has 0 as its own parent id; every other id becomes a subsidiary
    // of company 1.
    void AddCompany(int id, const char* name, bool shown) {
        auto company = std::make_unique<CBolag>();
        company->m_nID = id;
        company->m_nModerID = id == 1 ? 0 : 1;
        company->m_nRoll = id == 1 ? CBolag::kModer : CBolag::kDotter;
        company->m_strNamn = name;
        // The shown flag is set on the stored company, after the add, and so reaches the bar with
        // a later refill, at the latest the one that ends OpenBuiltGroup.
        Group().m_BolagHanterare.Add(std::move(company))->m_bVisaIFtgTabla = shown;
    }
    // The group's store owns the worksheet and the caller borrows the pointer, which is good until
    // the worksheet is removed or the group closed. The cast holds because Add hands back the
    // object it was given.
    TreeWorksheet* AddWorksheet(int typ, const char* title, int elimKolumn = -1) {
        return static_cast<TreeWorksheet*>(Group().m_DocHant.Add(std::make_unique<TreeWorksheet>(typ, title, elimKolumn)));
    }
    // The list box's texts, as the user sees them.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < List().GetCount(); ++i) texts.push_back(List().GetItemText(i).str());
        return texts;
    }
    // Runs the frame's update pass on a throwaway action, as for a menu item. A new QAction is
    // enabled and unchecked, so a false from here means that the command was greyed on the way.
    // The checked state is written when the caller asks for it.
    bool CommandEnabled(int id, int* checked = nullptr) {
        QAction probe;
        CActionCmdUI ui(id, &probe);
        frame->UpdateCommandUI(ui, true);
        if (checked) *checked = probe.isChecked() ? 1 : 0;
        return probe.isEnabled();
    }

    // Takes the calls that go to the worksheets' commands and not to the frame, such as
    // "OpenVerif", and also supplies the attachments that the bar lists.
    RecordingWorksheetCommands commands;
    // Borrowed from `frame`, which owns the object; it must not be used after `frame` is reset.
    BarTestFrame* bar = nullptr;
    // These five are set by OpenBuiltGroup and belong to the group's store; in a test that does
    // not call it they stay null.
    TreeWorksheet* analys = nullptr;
    TreeWorksheet* elim = nullptr;
    TreeWorksheet* interna = nullptr;
    TreeWorksheet* justering = nullptr;
    TreeWorksheet* avstamning = nullptr;
};

// One frame goes through an open, a second open over the first group, a close and a failed open.
// Each step starts from what the step before left, so the steps can't change places.
TEST_F(DocumentTreeBarTest, AnOpenFillsTheBarWithMinSidaSelectedAndTheCloseEmptiesIt) {
    EXPECT_EQ(List().GetCount(), 0);
    ASSERT_TRUE(frame->OpenGroup(WriteGroup("Tom koncern")));
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
    // The dialog does not sit in the dock directly: a container stands between them, so it is the
    // dialog's parent that is compared.
    EXPECT_EQ(frame->DocumentTreeBar()->widget(), Dialog().parentWidget());
    // A group without companies and worksheets: "Min sida", the table
    // sections and every heading.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Min sida", "Företagstablå", "Samtraktablå", "Samtraktablå",
                                                      "Förvärvsanalys", "Samtrakverifikationer",
                                                      "Förvärvselimineringar", "Interna mellanhavanden",
                                                      "Samtrakjusteringar", "Sammanställning/avstämning"}));
    EXPECT_EQ(List().GetCurSel(), 0);
    // Selected, not run.
    EXPECT_TRUE(bar->calls.empty());
    // "Min sida" can be opened but is no document, so of the two buttons just the open button is
    // live.
    EXPECT_TRUE(Dialog().GetDlgItem(IDC_DOCUMENT_OPEN)->isEnabled());
    EXPECT_FALSE(Dialog().GetDlgItem(IDC_DOCUMENT_DELETE)->isEnabled());

    // Opened without the tree: filled all the same, the bar hidden.
    ASSERT_TRUE(frame->OpenGroup(WriteGroup("Andra"), false));
    // Ten again and not twenty: the second group's skeleton has replaced the first group's
    // entries.
    EXPECT_EQ(List().GetCount(), 10);
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());

    ASSERT_TRUE(frame->CloseGroup(false));
    EXPECT_EQ(List().GetCount(), 0);
    // The window's rows and the tree behind them are counted separately, since leftover tree
    // entries could point at worksheets of the closed group.
    EXPECT_EQ(List().Tree().GetCount(), 0);
    EXPECT_FALSE(Dialog().GetDlgItem(IDC_DOCUMENT_OPEN)->isEnabled());

    // A failed open leaves it empty.
    std::filesystem::create_directories(groups.Native("Trasig/bin"));
    // The folder exists but has nothing except an empty bin folder, so there is no group to read.
    // Nothing was open before this, and the failed attempt must not leave the skeleton behind.
    EXPECT_FALSE(frame->OpenGroup(groups.Cp1252() + "Trasig/"));
    EXPECT_EQ(List().GetCount(), 0);
}

// Entries are found again after a refill by what they stand for, not by their row. The three steps
// are a select from outside, an insertion above the selected entry and the removal of the selected
// entry.
TEST_F(DocumentTreeBarTest, TheStoresNoticesRefillAndKeepOrLoseTheSelection) {
    OpenBuiltGroup();
    // The row numbers in the other tests come from this list, counted from 0: 4 is "Eget
    // dokument", 6 the group table, 8 the acquisition analysis, 14 "I1 Interna" and 18 "Avstämning
    // EK". "Utesluten AB" is missing because its shown flag is false.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{
                                "Min sida", "Företagstablå", "Moder AB", "Dotter AB", "Eget dokument",
                                "Samtraktablå", "Samtraktablå", "Förvärvsanalys", "Förvärvsanalys Dotter",
                                "Samtrakverifikationer", "Förvärvselimineringar", "F1 Elim aktier", "Avtal",
                                "Interna mellanhavanden", "I1 Interna", "Samtrakjusteringar",
                                "K1 Justering & rättelse", "Sammanställning/avstämning", "Avstämning EK"}));
    // The worksheet window's host selects through the model's hook.
    CWorksheetWindowHost host;
    host.SelectInDocumentTree(*interna);
    EXPECT_EQ(List().GetCurSel(), 14);
    EXPECT_TRUE(Dialog().GetDlgItem(IDC_DOCUMENT_DELETE)->isEnabled());

    // A new worksheet before it: the entry moves down and stays selected.
    TreeWorksheet* second = AddWorksheet(CDocTempl::kTypBilDB, "Elim 2", 0);
    // "F2 Elim 2" takes row 12, between "F1 Elim aktier" and "Avtal", so "Interna" goes from 14 to
    // 15. A selection kept by row would now stand on the heading "Interna mellanhavanden".
    EXPECT_EQ(List().GetCurSel(), 15);
    EXPECT_EQ(List().Tree().GetSelectedItem()->id, interna->m_nID);
    EXPECT_EQ(List().GetItemText(12), "F2 Elim 2");

    // The selected worksheet deleted (the deleting command refills the
    // list): no selection is left.
    host.SelectInDocumentTree(*second);
    EXPECT_EQ(List().GetCurSel(), 12);
    // `second` is not used after this: the store has let the worksheet go.
    ASSERT_TRUE(Group().m_DocHant.Remove(second));
    UpdateBilageLista();
    // Row 12 exists still, now with "Avtal", but the selection must not slip over to it, or the
    // delete button would act on a document the user did not choose.
    EXPECT_EQ(List().GetCurSel(), -1);
    EXPECT_FALSE(Dialog().GetDlgItem(IDC_DOCUMENT_OPEN)->isEnabled());
}

// Each case uses the mouse on the real list, so the path from the viewport through the dialog to
// the frame or the worksheets' commands is covered. An empty expected text means that no call may
// come.
TEST_F(DocumentTreeBarTest, ClicksOpenByTargetAndOnlyADoubleClickOpensAnAttachment) {
    OpenBuiltGroup();
    struct BarOpenCase {
        const char* name;
        int target;
        int id;
        bool doubleClick;
        std::string frameCall;
        std::string commandCall;
    } cases[] = {
        {"group table", kDocTargetGroupTable, -1, false, "OpenGroupTableWindow", ""},
        {"company table", kDocTargetCompanyTable, 2, false, "OpenCompanyTableWindow 2", ""},
        {"Min sida through the routing", kDocTargetCommand, kMyPageCommand, false, "Min sida", ""},
        {"worksheet", kDocTargetDocument, elim->m_nID, false, "", "OpenVerif " + std::to_string(elim->m_nID)},
        {"worksheet double-clicked", kDocTargetDocument, elim->m_nID, true, "",
         "OpenVerif " + std::to_string(elim->m_nID)},
        {"attachment selected", kDocTargetDocument, 51, false, "", ""},
        {"attachment double-clicked", kDocTargetDocument, 51, true, "", "OpenAttachment 51"},
    };
    for (const BarOpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        bar->calls.clear();
        commands.calls.clear();
        // The entry is selected in code just to find its row and rectangle. The records were
        // cleared before this, so the single call expected below also shows that selecting in code
        // opens nothing.
        ASSERT_TRUE(List().SelectItem(c.target, c.id));
        // The mouse on the entry: a press selects, a second click of a
        // double click opens once more as a double click.
        QRect rect;
        // GetItemRect answers 0 when it found the row, in the way of a list box, so 0 is the
        // success here.
        ASSERT_EQ(List().GetItemRect(List().GetCurSel(), rect), 0);
        // The selection is taken away again, so that it is the click that has to bring it back.
        List().SetCurSel(-1);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, rect.center());
        if (c.doubleClick) {
            // The first click of a double click has already opened a worksheet once. Clearing here
            // leaves the second click's call alone in the record: "OpenVerif" comes once more for
            // a worksheet, and "OpenAttachment 51" for the first time for the attachment.
            bar->calls.clear();
            commands.calls.clear();
            UserDoubleClick(List().viewport(), Qt::LeftButton, {}, rect.center());
        }
        EXPECT_EQ(List().Tree().GetSelectedItem()->id, c.id);
        // The whole record is compared, so a doubled call or one sent to the wrong receiver fails
        // the case as well.
        EXPECT_EQ(bar->calls, c.frameCall.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.frameCall});
        EXPECT_EQ(commands.calls,
                  c.commandCall.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.commandCall});
    }
    // A heading opens nothing.
    bar->calls.clear();
    commands.calls.clear();
    QRect heading;
    // Row 1 is the heading "Företagstablå".
    ASSERT_EQ(List().GetItemRect(1, heading), 0);
    UserDoubleClick(List().viewport(), Qt::LeftButton, {}, heading.center());
    EXPECT_TRUE(bar->calls.empty());
    EXPECT_TRUE(commands.calls.empty());
}

// The arrow key and the navigation commands both move the selection and open what they reach. The
// first part presses a real key; the second sends the frame's commands from chosen rows.
TEST_F(DocumentTreeBarTest, ArrowKeysOpenTheNextEntryAndTheNavigationCommandsSkipHeadings) {
    OpenBuiltGroup();
    // The argument is a company id, not a row: company 1 stands in row 2, and Down reaches company
    // 2 in row 3.
    ASSERT_TRUE(List().SelectTableItem(1));
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_EQ(bar->calls, std::vector<std::string>{"OpenCompanyTableWindow 2"});
    // keyClick sends both the press and the release, so the held state must be gone when it
    // returns.
    EXPECT_FALSE(List().IsArrowKeyHeld());

    // `from` and `selected` are rows. Next from 4 passes the heading in row 5 and stops at 6, and
    // previous from 6 goes back to 4. At either end the command is greyed and the selection stays.
    struct BarNavigationCase {
        const char* name;
        int from;
        int command;
        int selected;
        bool enabled;
    } cases[] = {
        {"next over a heading", 4, ID_NEXT_DOCUMENT, 6, true},
        {"previous over a heading", 6, ID_PREVIOUS_DOCUMENT, 4, true},
        {"first", 8, ID_FIRST_DOCUMENT, 0, true},
        {"last", 3, ID_LAST_DOCUMENT, 18, true},
        {"previous from the top", 0, ID_PREVIOUS_DOCUMENT, 0, false},
        {"next from the last", 18, ID_NEXT_DOCUMENT, 18, false},
    };
    for (const BarNavigationCase& c : cases) {
        SCOPED_TRACE(c.name);
        List().SelectIndex(c.from);
        // Asked before the command is sent, since sending it moves the selection and with it the
        // answer.
        EXPECT_EQ(CommandEnabled(c.command), c.enabled);
        commands.calls.clear();
        // The frame counts the command as handled at the ends too, where it is greyed and moves
        // nothing.
        EXPECT_TRUE(frame->SendCommand(c.command));
        EXPECT_EQ(List().GetCurSel(), c.selected);
    }
    // "Last" opened the worksheet it selected.
    List().SelectIndex(3);
    commands.calls.clear();
    EXPECT_TRUE(frame->SendCommand(ID_LAST_DOCUMENT));
    EXPECT_EQ(commands.calls, std::vector<std::string>{"OpenVerif " + std::to_string(avstamning->m_nID)});
    // Nothing selected: nothing to move from.
    List().SelectIndex(-1);
    EXPECT_FALSE(CommandEnabled(ID_NEXT_DOCUMENT));
}

// Status 0 is not done, 1 is done and 2 is changed after done. The toggle takes 1 to 0 and both
// others to 1, so a changed entry is marked done again in one step.
TEST_F(DocumentTreeBarTest, TheMarkCommandTogglesTheSelectedEntrysDoneState) {
    OpenBuiltGroup();
    struct BarToggleCase {
        const char* name;
        int initial;
        int toggled;
    } cases[] = {{"not done", 0, 1}, {"done", 1, 0}, {"changed after done", 2, 1}};
    // Selected once for all three cases; a toggle that lost the selection would make the next case
    // fail.
    ASSERT_TRUE(List().SelectDocument(*justering));
    for (const BarToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight into the worksheet with no refill after it, so the check mark below has
        // to be read from the worksheet at the time of asking.
        justering->m_Status.m_nStatus = c.initial;
        // Cleared, so that the 1 found after the command can come from the toggle alone.
        Group().SetModified(0);
        int checked = -1;
        EXPECT_TRUE(CommandEnabled(ID_MARK_DONE, &checked));
        // Status 2 shows no check mark: a changed entry counts as not done.
        EXPECT_EQ(checked, c.initial == 1 ? 1 : 0);
        EXPECT_TRUE(frame->SendCommand(ID_MARK_DONE));
        EXPECT_EQ(justering->m_Status.m_nStatus, c.toggled);
        EXPECT_EQ(Group().IsModified(), 1);
    }
    // The company table's state from the bar.
    ASSERT_TRUE(List().SelectTableItem(1));
    EXPECT_TRUE(Dialog().ToggleSelectedDone());
    EXPECT_EQ(Group().m_BolagHanterare.FindBolag(1)->m_Status.m_nStatus, 1);

    // "Min sida" has no state; with the bar hidden the command is greyed.
    ASSERT_TRUE(List().SelectMyPageItem());
    EXPECT_FALSE(CommandEnabled(ID_MARK_DONE));
    ASSERT_TRUE(List().SelectDocument(*justering));
    // Hides the bar, while the selection stays on a worksheet that could be marked. The greying
    // therefore comes from the hidden bar and not from the entry.
    frame->OnToggleDocumentTree();
    EXPECT_FALSE(CommandEnabled(ID_MARK_DONE));
    // The greyed command is sent all the same, since a shortcut could do so. What it returns is
    // left open; the status must not move.
    const int before = justering->m_Status.m_nStatus;
    (void)frame->SendCommand(ID_MARK_DONE);
    EXPECT_EQ(justering->m_Status.m_nStatus, before);
}

// For an attachment the bar asks by itself; for a worksheet it passes the command on at once, so
// that the user does not get two questions.
TEST_F(DocumentTreeBarTest, DeleteAsksForAttachmentsAndLeavesWorksheetsToTheirOwnQuestion) {
    OpenBuiltGroup();
    ASSERT_TRUE(List().SelectItem(kDocTargetDocument, 51));
    messages.boxes.clear();
    // Answers are numbered from 1 in the order of the captions, so 2 is the second button.
    messages.QueueAnswer(2);  // "&Nej"
    Dialog().SendCommand(Dialog().GetDlgItem(IDC_DOCUMENT_DELETE), BN_CLICKED);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ska dokumentet tas bort?");
    EXPECT_EQ(messages.boxes[0].captions, "&Ja;&Nej");
    EXPECT_TRUE(commands.calls.empty());

    messages.QueueAnswer(1);  // "&Ja"
    Dialog().SendCommand(Dialog().GetDlgItem(IDC_DOCUMENT_DELETE), BN_CLICKED);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"DeleteAttachment 51"});
    // After "Ja" the entry has left the list as well, so there is nothing to select for id 51.
    EXPECT_FALSE(List().SelectItem(kDocTargetDocument, 51));

    messages.boxes.clear();
    commands.calls.clear();
    ASSERT_TRUE(List().SelectDocument(*interna));
    Dialog().SendCommand(Dialog().GetDlgItem(IDC_DOCUMENT_DELETE), BN_CLICKED);
    // The worksheet's delete command has been called without a message box from the bar.
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(commands.calls, std::vector<std::string>{"DeleteBilage " + std::to_string(interna->m_nID)});

    // Escape leaves the bar as it is.
    QTest::keyClick(&List(), Qt::Key_Escape);
    // Escape closes an ordinary Qt dialog. This one lives in the dock, where closing would leave
    // an empty bar behind.
    EXPECT_TRUE(Dialog().isVisible());
}

// Each case runs twice, with the bar shown and with it hidden, on the same selected worksheet.
TEST_F(DocumentTreeBarTest, TheFramesRecordKeysReachTheListOnlyWhileTheBarIsShown) {
    OpenBuiltGroup();
    ASSERT_TRUE(List().SelectDocument(*interna));
    const std::string deleted = "DeleteBilage " + std::to_string(interna->m_nID);
    struct ListKeyCase {
        int command;
        std::string call;  // what reaches the worksheets with the bar shown
    } cases[] = {{ID_DELETE_RECORD, deleted}, {ID_LIST_KEY_T, deleted}, {ID_LIST_KEY_P, "NewVerifOrDocument"}};
    for (const ListKeyCase& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(frame->DocumentTreeBar()->isVisible());
        commands.calls.clear();
        EXPECT_TRUE(CommandEnabled(c.command));
        EXPECT_TRUE(frame->SendCommand(c.command));
        // The recorder notes "DeleteBilage" without removing the worksheet, which is why the next
        // case finds it still selected.
        EXPECT_EQ(commands.calls, std::vector<std::string>{c.call});

        frame->OnToggleDocumentTree();
        commands.calls.clear();
        // With the bar hidden, just the delete command is greyed. The two list keys stay enabled
        // but reach nothing, so they must be checked by their calls and not by their state.
        EXPECT_EQ(CommandEnabled(c.command), c.command != ID_DELETE_RECORD);
        (void)frame->SendCommand(c.command);
        EXPECT_TRUE(commands.calls.empty());
        // Shows the bar again; the next case starts by asserting that it is visible.
        frame->OnToggleDocumentTree();
    }
    // Delete is greyed for an entry that is no document.
    ASSERT_TRUE(List().SelectMyPageItem());
    EXPECT_FALSE(CommandEnabled(ID_DELETE_RECORD));

    // New and the document list go to the worksheets whatever the bar.
    frame->OnToggleDocumentTree();
    commands.calls.clear();
    EXPECT_TRUE(CommandEnabled(ID_NEW_RECORD));
    EXPECT_TRUE(CommandEnabled(ID_OPEN_DOCUMENT));
    EXPECT_TRUE(frame->SendCommand(ID_NEW_RECORD));
    EXPECT_TRUE(frame->SendCommand(ID_OPEN_DOCUMENT));
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"NewVerifOrDocument", "ShowBilageListDialog"}));
}

// Looking at a locked group must not ask to unlock it. The boxes are cleared after the open, so a
// question asked by the click would be the one to show up.
TEST_F(DocumentTreeBarTest, ALockedGroupIsBrowsedWithoutTheUnlockQuestion) {
    ASSERT_TRUE(frame->OpenGroup(WriteGroup("Låst", true)));
    messages.boxes.clear();
    QRect rect;
    ASSERT_EQ(List().GetItemRect(3, rect), 0);  // the group table
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(List().GetCurSel(), 3);
    // The record was not cleared after the open, so this also shows that opening the group ran no
    // table window by itself.
    EXPECT_EQ(bar->calls, std::vector<std::string>{"OpenGroupTableWindow"});
}

// The same double click is sent twice, first docked and then floating. A docked bar takes its own
// place in the frame and stays; a floating one could cover the window just opened, and is hidden.
TEST_F(DocumentTreeBarTest, AFloatingBarStepsAsideAfterADoubleClick) {
    OpenBuiltGroup();
    ASSERT_TRUE(List().SelectDocument(*elim));
    Dialog().SendCommand(&List(), LBN_DBLCLK);
    EXPECT_TRUE(frame->DocumentTreeBar()->isVisible());
    frame->DocumentTreeBar()->setFloating(true);
    Dialog().SendCommand(&List(), LBN_DBLCLK);
    EXPECT_FALSE(frame->DocumentTreeBar()->isVisible());
    // Two calls: the worksheet was opened both times, so hiding the bar comes in addition to
    // opening and not instead of it.
    EXPECT_EQ(commands.calls.size(), 2u);
}

TEST_F(DocumentTreeBarTest, OpenDocumentEndsWithOkWhenItOpensOrCreates) {
    OpenBuiltGroup();
    // Just the group table is recorded, since no case below selects a company table or a command
    // entry.
    struct : CDocTreeTargets {
        void OpenGroupTableWindow() override { calls.push_back("OpenGroupTableWindow"); }
        void OpenCompanyTableWindow(int) override {}
        void RunCommand(int) override {}
        std::vector<std::string> calls;
    } targets;
    struct ModalCase {
        const char* name;
        int target;
        int id;
        int ctrl;
        int code;
        int result;  // -1: still open
    } cases[] = {
        {"a selection opens nothing", kDocTargetGroupTable, -1, IDC_DOCUMENT_LIST, LBN_SELCHANGE, -1},
        {"a double click opens", kDocTargetGroupTable, -1, IDC_DOCUMENT_LIST, LBN_DBLCLK, IDOK},
        {"Öppna opens", kDocTargetDocument, 51, IDC_DOCUMENT_OPEN, BN_CLICKED, IDOK},
        {"Skapa creates", kDocTargetDocument, 51, IDC_DOCUMENT_CREATE, BN_CLICKED, IDOK},
        {"Stäng", kDocTargetDocument, 51, IDCANCEL, BN_CLICKED, IDCANCEL},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, because a closed one keeps its result. It is created and not
        // run modally, so the test can send the notifications itself.
        CBilageListDialog open(true, targets);
        ASSERT_TRUE(open.Create());
        ASSERT_TRUE(open.GetList().SelectItem(c.target, c.id));
        open.SendCommand(open.GetDlgItem(c.ctrl), c.code);
        EXPECT_EQ(open.isVisible(), c.result == -1);
        if (c.result != -1) {
            EXPECT_EQ(open.result(), c.result);
        }
        open.DestroyWindow();
    }
    // The records are not cleared between cases, so these are totals. The group table was selected
    // in two cases and opened in one, the double click. "Stäng" added nothing to either record.
    EXPECT_EQ(targets.calls, std::vector<std::string>{"OpenGroupTableWindow"});
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"OpenAttachment 51", "NewVerifOrDocument"}));
}

// The same menu command is sent for a worksheet and then for an attachment; the worksheet's turn
// has to leave the record empty.
TEST_F(DocumentTreeBarTest, TheAttachmentMenuOpensAndEditsOnlyAttachments) {
    OpenBuiltGroup();
    ASSERT_TRUE(List().SelectDocument(*elim));
    Dialog().OnContextCommand(kDocTreeOpenCommand);
    EXPECT_TRUE(commands.calls.empty());
    ASSERT_TRUE(List().SelectItem(kDocTargetDocument, 50));
    Dialog().OnContextCommand(kDocTreeOpenCommand);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"OpenAttachment 50"});
}

// The pictures are saved for people to look at and not compared with anything. The checks here
// cover the buttons, the row height and that the dialog lists as much as the bar.
TEST_F(DocumentTreeBarTest, PicturesOfTheFilledBarAndOfOpenDocument) {
    OpenBuiltGroup();
    // One voucher done, one changed after done and one company done, so that the picture has the
    // state icons beside plain ones.
    elim->m_Status.m_nStatus = 1;
    interna->m_Status.m_nStatus = 2;
    Group().m_BolagHanterare.FindBolag(2)->m_Status.m_nStatus = 1;
    // Selected through the dialog and not the list, and the delete button follows without a
    // separate update.
    Dialog().SelectDocument(*interna);
    EXPECT_TRUE(Dialog().GetDlgItem(IDC_DOCUMENT_DELETE)->isEnabled());
    // Lets waiting layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    const QImage picture = frame->grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/DocumentTreeBar.png"), "PNG"));

    // The entries stand at the places the tree gives: a level-2 worksheet's
    // text right of its icon.
    QRect rect;
    ASSERT_EQ(List().GetItemRect(List().GetCurSel(), rect), 0);
    EXPECT_GE(rect.height(), QFontMetrics(List().font()).height());

    // The dialog needs receivers, but nothing is opened here, so they do nothing. They are
    // declared before the dialog and so outlive it.
    struct : CDocTreeTargets {
        void OpenGroupTableWindow() override {}
        void OpenCompanyTableWindow(int) override {}
        void RunCommand(int) override {}
    } none;
    CBilageListDialog open(true, none);
    ASSERT_TRUE(open.Create());
    EXPECT_EQ(open.GetList().GetCount(), List().GetCount());
    // The new dialog starts with no entry selected, unlike the bar after an open.
    EXPECT_FALSE(open.GetDlgItem(IDC_DOCUMENT_OPEN)->isEnabled());
    open.GetList().SelectIndex(2);
    // The buttons are brought up to date by hand after a selection made in the list by code.
    open.UpdateButtons();
    EXPECT_TRUE(open.GetDlgItem(IDC_DOCUMENT_OPEN)->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(open.grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/OpenDocumentDialog.png"), "PNG"));
    open.DestroyWindow();
}

}  // namespace

namespace {

// Attached documents carry their file's type: the bar draws the theme's
// icon for it, or our own picture of the kind; the picture
// DocumentTreeBarAttachments.png shows three kinds and one marked done.
TEST_F(DocumentTreeBarTest, AttachmentsShowTheIconOfTheirType) {
    // Icon 22 is for PDF, 23 for images, 24 for sheets, 25 for texts and 26 for the rest, an empty
    // type included. "text/csv" is a sheet while "text/plain" is a text, so the part before the
    // slash does not decide alone.
    struct KindCase {
        const char* type;
        int icon;
    } kinds[] = {
        {"application/pdf", 22},
        {"image/png", 23},
        {"image/jpeg", 23},
        {"application/vnd.oasis.opendocument.spreadsheet", 24},
        {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", 24},
        {"application/vnd.ms-excel", 24},
        {"text/csv", 24},
        {"application/vnd.oasis.opendocument.text", 25},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", 25},
        {"application/msword", 25},
        {"text/plain", 25},
        {"application/zip", 26},
        {"", 26},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(AttachmentIconId(c.type), c.icon);
    }
    // Our own pictures differ from one another, and the done mark changes
    // the picture.
    const QImage pdf = MakeAttachmentIcon("application/pdf", false, false).pixmap(16, 16).toImage();
    // The second argument is the done mark. The third, false here, asks for our own pictures, so
    // that the comparison does not hang on which icon theme the machine has.
    const QImage picture = MakeAttachmentIcon("image/png", false, false).pixmap(16, 16).toImage();
    const QImage sheet = MakeAttachmentIcon("application/vnd.ms-excel", false, false).pixmap(16, 16).toImage();
    const QImage text = MakeAttachmentIcon("text/plain", false, false).pixmap(16, 16).toImage();
    const QImage other = MakeAttachmentIcon("application/zip", false, false).pixmap(16, 16).toImage();
    const QImage pdfDone = MakeAttachmentIcon("application/pdf", true, false).pixmap(16, 16).toImage();
    const std::vector<QImage> all = {pdf, picture, sheet, text, other, pdfDone};
    // Six pictures give fifteen pairs. QImage compares the pixels, so two kinds drawn alike fail
    // here, and so does a done mark that leaves the PDF picture as it was.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]) << i << " " << j;
    // With the third argument left out the theme may supply the icon. Its look can't be foretold,
    // so it is just required to exist.
    EXPECT_FALSE(MakeAttachmentIcon("application/pdf", false).isNull());

    OpenBuiltGroup();
    // Replaces the two attachments from OpenBuiltGroup. They are spread over sections 6, 3 and 5,
    // and the image has done state 1.
    commands.attachments = {{50, "Årsstämmoprotokoll", 6, 0, false, "application/pdf"},
                            {51, "Karta över fastigheter", 3, 1, false, "image/png"},
                            {52, "Budget 2024", 5, 0, false, "application/vnd.oasis.opendocument.spreadsheet"}};
    UpdateBilageLista();
    QCoreApplication::processEvents();
    const std::vector<std::string> texts = ShownTexts();
    // The names pass through CString, like the texts of the list, before they are compared.
    for (const char* name : {"Årsstämmoprotokoll", "Karta över fastigheter", "Budget 2024"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), CString(name).str()), texts.end()) << name;
    EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/DocumentTreeBarAttachments.png"),
                                             "PNG"));
}

}  // namespace
