// The template editor (template 128) offscreen on a small group: opening
// and the show-all choice, the steps and their keys, the locked closing,
// deletion, moves and new rows marking the group, the template check on
// "&Stäng", the list's context menu and line texts, the frame's commands
// 33014/33015; screenshot template_editor.png of the group's BR with its
// balances and icons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QToolBar>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "setup/SetupTestSupport.h"
#include "setup/TablaFixture.h"
#include "setup/editor/BrRrMallSamtrakDlg.h"
#include "setup/editor/FakeTemplateCheck.h"
#include "shell/frame/DialogShortcuts.h"
#include "shell/frame/FrameIcons.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

using setuptest::AddEnd;
using setuptest::AddRow;
using setuptest::CFakeTemplateCheck;

// The editor with its row dialog, preview and account information
// recorded instead of shown.
class RecordingEditor : public CBrRrMallSamtrakDlg {
public:
    explicit RecordingEditor(bool group) : CBrRrMallSamtrakDlg(group) {}
    // Stands in for the modal dialog. Each call is recorded first; then rowDialogAnswer false
    // gives IDCANCEL, true for a change gives IDOK with the row untouched, and true for a new row
    // also inserts a heading, so the editor has something to show afterwards.
    int RunRowDialog(CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* selected, bool newRow) override {
        rowDialogs.push_back({&row, selected, newRow});
        if (!rowDialogAnswer || !newRow) return rowDialogAnswer ? IDOK : IDCANCEL;
        // As the row dialog's OK: a new heading under the selected one.
        CBrRrTreeNodePtrList* tree = VisibleList().GetTree();
        // The new row goes one level below the selected one and straight after it. With
        // "Omsättningstillgångar" at level 1 selected, "Ny rad" gets level 2 and lands ahead of
        // "Kassa och bank". Without a selection it gets level 1 after the tree's first row.
        // InsertAfter is given the ownership, so made must not be used after the call.
        auto made = std::make_unique<CBrRrMallNodeInfo>();
        made->kind = kBrRrRubrik;
        made->level = selected ? selected->GetNiva() + 1 : 1;
        made->text = "Ny rad";
        made->tag = tree->GetNextUnikId();
        tree->InsertAfter(std::move(made), selected ? selected : tree->First());
        return IDOK;
    }
    void ShowPreview() override { ++previews; }
    // Keeps the ids as the editor passed them, tab between them, so a test can see both which row
    // was asked about and that nothing was sent for a row without ids.
    void ShowKontoInfo(const CString& radIds) override { kontoInfo.push_back(radIds); }

    // The arguments of one call. The pointers are not owned; the tests compare them with rows of
    // the tree and don't follow them, as a row may be gone by then.
    struct RowDialog {
        CBrRrMallNodeInfo* row;
        const CBrRrMallNodeInfo* selected;
        bool newRow;
    };
    std::vector<RowDialog> rowDialogs;
    bool rowDialogAnswer = true;
    int previews = 0;
    std::vector<CString> kontoInfo;
};

class TemplateEditorTest : public setuptest::SetupTest {
protected:
    // Qt needs its application object before the first widget is made. The constructor runs ahead
    // of SetUp and the test body, so this holds for any test of the fixture.
    TemplateEditorTest() { EnsureGuiApp(); }
    // Gives the group a table with balances, then the four trees that refer to it by row id.
    // FillTable must come before SetBalance, which looks the rows up in the table. "Kassa och
    // bank" adds up two table rows, 125000 and 2500, to 127500, the same amount that EKS1 has with
    // the opposite sign.
    void SetUp() override {
        SetupTest::SetUp();
        tablatest::FillTable(group);
        // The frame's edit commands do nothing for a group that isn't open.
        group.m_bOpen = true;
        SetBalance("EKB4", "125000", "98000");
        SetBalance("EKB4_1", "2500", "0");
        SetBalance("EKS1", "-127500", "-98000");
        SetBalance("RRI", "-500000", "-450000");
        SetBalance("RRK", "372499.50", "352000");
        // Both sides get the same balance sheet, differing only in the unique ids. "Maskiner" has
        // a table row without a balance and "Aktiekapital, xx aktier" has no table row, which
        // gives the tests both kinds of row without an amount.
        for (CBrRrTreeNodePtrList* br : {&BrSamtrak(), &BrModer()}) {
            AddRow(*br, kBrRrTopRubrik, 0, "TILLGÅNGAR", Id(br, 3))->m_nTillgangSida = 1;
            AddRow(*br, kBrRrRubrik, 1, "Anläggningstillgångar", Id(br, 4));
            AddRow(*br, kBrRrRubrik, 2, "Maskiner", Id(br, 5), "EKBR3A");
            AddRow(*br, kBrRrSumma, 2, "S:a anläggningstillgångar", Id(br, 6));
            AddRow(*br, kBrRrRubrik, 1, "Omsättningstillgångar", Id(br, 7));
            AddRow(*br, kBrRrRubrik, 2, "Kassa och bank", Id(br, 8), "EKB4\tEKB4_1");
            AddRow(*br, kBrRrSumma, 2, "S:a omsättningstillgångar", Id(br, 9));
            AddRow(*br, kBrRrSumma, 1, "SUMMA TILLGÅNGAR", Id(br, 10));
            AddRow(*br, kBrRrTopRubrik, 0, "EGET KAPITAL OCH SKULDER", Id(br, 11));
            AddRow(*br, kBrRrRubrik, 1, "Aktiekapital, xx aktier", Id(br, 12));
            AddRow(*br, kBrRrRubrik, 1, "Leverantörsskulder", Id(br, 13), "EKS1");
            AddRow(*br, kBrRrSumma, 1, "SUMMA EGET KAPITAL OCH SKULDER", Id(br, 14));
            AddEnd(*br);
        }
        // The income statements are built the same way. They make it possible to tell the two
        // lists apart when the editor switches statement.
        for (CBrRrTreeNodePtrList* rr : {&RrSamtrak(), &RrModer()}) {
            AddRow(*rr, kBrRrTopRubrik, 0, "RESULTATRÄKNING", Id(rr, 30));
            AddRow(*rr, kBrRrRubrik, 1, "Nettoomsättning", Id(rr, 31), "RRI");
            AddRow(*rr, kBrRrRubrik, 1, "Rörelsens kostnader", Id(rr, 32), "RRK");
            AddRow(*rr, kBrRrSumma, 1, "Rörelseresultat", Id(rr, 33));
            AddEnd(*rr);
        }
        // As the template files give them: every row opened.
        for (CBrRrTreeNodePtrList* tree : {&BrSamtrak(), &RrSamtrak(), &BrModer(), &RrModer()})
            for (CBrRrMallNodeInfo* row = tree->First(); row; row = tree->Next(row)) row->expanded = 1;
        // Comes last in the set-up so that a test reading m_bModified sees the effect of its own
        // steps and not of building the trees.
        group.SetModified(0);
    }
    void TearDown() override {
        SetMallShowAllRows(false);
        SetupTest::TearDown();
    }
    // Unique ids over the four trees: the parent company's 100 higher.
    int Id(const CBrRrTreeNodePtrList* tree, int id) {
        // Row 8 keeps 8 in the group's trees and becomes 108 in the parent's, so an id alone tells
        // which side a row belongs to.
        return tree == &BrModer() || tree == &RrModer() ? id + 100 : id;
    }
    // Writes the year and the previous year in the group's columns only. The parent company stays
    // without balances, which is why tests of its editor ask for all rows. A row id missing from
    // the table fails here with its name.
    void SetBalance(const char* id, const char* year, const char* previous) {
        const int row = group.m_KolumnHanterare.FindRadId(id);
        ASSERT_GE(row, 0) << id;
        group.m_KolumnHanterare.m_Samtrak.GetAt(row).SetFileText(year);
        group.m_KolumnHanterare.m_FgSamtrak.GetAt(row).SetFileText(previous);
    }
    CBrRrMallNodeInfo* Row(CBrRrTreeNodePtrList& tree, const char* name) { return tree.FindByName(name); }
    // The listed rows' names, in order.
    static std::vector<CString> Listed(const CBrRrSamtrakTreeList& list) {
        // Reads what the list shows, not the tree: rows under a closed heading, or left out
        // because they are unused, are not among the names.
        std::vector<CString> names;
        for (int i = 0; i < list.count(); ++i) names.push_back(list.GetNodeAt(i)->text);
        return names;
    }
    static void Select(CBrRrSamtrakTreeList& list, const CBrRrMallNodeInfo* row) {
        // Making the row visible also selects it, which the commands rely on. The failure message
        // reads the row's name, so a null row must not be passed.
        ASSERT_TRUE(list.EnsureNodeVisible(row)) << row->GetNamn().c_str();
    }
    static bool Checked(CPDialog& dialog, int id) {
        // A control that is missing or isn't a button counts as unchecked.
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        return button && button->isChecked();
    }
    static void Click(CPDialog& dialog, int id) {
        // Clicks as a user would, so a disabled button does nothing. The event loop is run
        // afterwards to let queued work finish before the test looks at the result.
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    static QAction* ToolAction(CBrRrMallSamtrakDlg& dialog, int id) {
        // Finds the action by its command id, not by its place or text. Gives nullptr when the
        // toolbar lacks the command.
        for (QAction* action : dialog.GetToolBar()->actions())
            if (MenuCommandId(action) == id) return action;
        return nullptr;
    }
};

TEST_F(TemplateEditorTest, OpeningByTheSide) {
    // The group's side: account information is switched off, and the editor starts on the balance
    // sheet with the used rows. The lists must work on the group's own trees and not on copies.
    RecordingEditor groupEditor(true);
    ASSERT_TRUE(groupEditor.Create());
    EXPECT_EQ(GetWindowText(&groupEditor), "Balans-/Resultaträkningsmall samtrak");
    EXPECT_FALSE(groupEditor.GetDlgItem(IDC_MALL_KONTOINFO)->isEnabled());
    EXPECT_TRUE(Checked(groupEditor, IDC_MALL_BR));
    EXPECT_TRUE(Checked(groupEditor, IDC_MALL_ANVANDA));
    EXPECT_FALSE(groupEditor.GetBrList().isHidden());
    EXPECT_TRUE(groupEditor.GetRrList().isHidden());
    EXPECT_EQ(groupEditor.GetBrList().GetTree(), &BrSamtrak());
    EXPECT_EQ(groupEditor.GetRrList().GetTree(), &RrSamtrak());
    // Hidden and disabled in the template.
    EXPECT_TRUE(groupEditor.GetDlgItem(IDC_MALL_COLLAPSE)->isHidden());
    EXPECT_TRUE(groupEditor.GetDlgItem(IDC_MALL_KONTROLL)->isHidden());
    groupEditor.DestroyWindow();

    // Must be set before Create. With the used rows only, the parent's rows without balances would
    // not be listed and could not be selected below.
    SetMallShowAllRows(true);  // the parent company has no balances here
    RecordingEditor parentEditor(false);
    ASSERT_TRUE(parentEditor.Create());
    EXPECT_EQ(GetWindowText(&parentEditor), "Balans-/Resultaträkningsmall moder");
    EXPECT_TRUE(parentEditor.GetDlgItem(IDC_MALL_KONTOINFO)->isEnabled());
    EXPECT_EQ(parentEditor.GetBrList().GetTree(), &BrModer());
    // Account information for the selected row's ids; none for a row
    // without ids.
    Select(parentEditor.GetBrList(), Row(BrModer(), "Kassa och bank"));
    Click(parentEditor, IDC_MALL_KONTOINFO);
    Select(parentEditor.GetBrList(), Row(BrModer(), "Omsättningstillgångar"));
    Click(parentEditor, IDC_MALL_KONTOINFO);
    EXPECT_EQ(parentEditor.kontoInfo, std::vector<CString>{"EKB4\tEKB4_1"});
    // The statement radio shows the other list.
    Click(parentEditor, IDC_MALL_RR);
    EXPECT_TRUE(parentEditor.GetBrList().isHidden());
    EXPECT_FALSE(parentEditor.GetRrList().isHidden());
    EXPECT_FALSE(parentEditor.IsBrShown());
    // The button and the print command lead to the same preview: one call from each makes 2.
    Click(parentEditor, IDC_MALL_PREVIEW);
    EXPECT_TRUE(parentEditor.OnCmdMsg(ID_MALL_PRINT, 0));
    EXPECT_EQ(parentEditor.previews, 2);
    parentEditor.DestroyWindow();
    // The trees outlive the lists: no row stays listed.
    for (const CBrRrMallNodeInfo* row = BrModer().First(); row; row = BrModer().Next(row)) EXPECT_EQ(row->listed, 0);
}

TEST_F(TemplateEditorTest, TheShowAllChoiceIsKeptByTheGroup) {
    {
        // The first editor lives in its own block, so it is gone before the next one opens and the
        // choice can't be carried over by the window itself.
        RecordingEditor editor(true);
        ASSERT_TRUE(editor.Create());
        // The used rows only: the share capital has neither balance nor
        // company-table rows.
        const CString unused("Aktiekapital, xx aktier");
        const std::vector<CString> used = Listed(editor.GetBrList());
        EXPECT_EQ(std::count(used.begin(), used.end(), unused), 0);
        Click(editor, IDC_MALL_ALLA);
        const std::vector<CString> all = Listed(editor.GetBrList());
        EXPECT_EQ(std::count(all.begin(), all.end(), unused), 1);
        // The choice is written to the group as soon as the radio is clicked, without waiting for
        // the editor to close.
        EXPECT_EQ(group.m_nMallShowAllRows, 1);
        editor.DestroyWindow();
    }
    // The other side's editor takes up the same choice, as there is one setting for both.
    RecordingEditor next(false);
    ASSERT_TRUE(next.Create());
    EXPECT_TRUE(Checked(next, IDC_MALL_ALLA));
    next.DestroyWindow();
}

// A line is name, ids, year and previous year with tabs between. For "Kassa och bank" the year is
// 125000 + 2500 = 127500. The thousands are parted by the cp1252 no-break space, written \xa0, and
// the literal is split after it because the digits that follow would otherwise be read as part of
// the hex escape.
TEST_F(TemplateEditorTest, TheLineShowsIdsAndBalancesAndSharesInColumns) {
    group.m_strAntalAktier.Empty();
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    // Sums always show theirs; a heading at 0 an empty cell.
    EXPECT_EQ(list.GetItemText(*Row(BrSamtrak(), "Kassa och bank")).str(),
              std::string("Kassa och bank\tEKB4, EKB4_1\t127\xa0" "500\t98\xa0" "000"));
    EXPECT_EQ(list.GetItemText(*Row(BrSamtrak(), "S:a anläggningstillgångar")).str(),
              std::string("S:a anläggningstillgångar\t\t0\t0"));
    // The counterpart to the sum above: "Maskiner" has a row id but no amount, and being a heading
    // it shows two empty cells instead of 0.
    EXPECT_EQ(list.GetItemText(*Row(BrSamtrak(), "Maskiner")).str(), std::string("Maskiner\tEKBR3A\t\t"));
    // With no number of shares in the group, the placeholder "xx" must still not be shown. The
    // checks leave open what stands in its place and ask only that the word after it remains.
    const CString shares = list.GetItemText(*Row(BrSamtrak(), "Aktiekapital, xx aktier"));
    EXPECT_EQ(shares.Find("xx aktier"), -1) << shares.c_str();
    EXPECT_NE(shares.Find(" aktier"), -1) << shares.c_str();

    struct Case {
        const char* name;
        int type;
        int level;
        bool bold;
    };
    // Headings are bold down to level 1 and sums down to level 2, so the cases lie on both sides
    // of each limit.
    const Case cases[] = {
        {"top heading", kBrRrTopRubrik, 0, true}, {"heading of level 1", kBrRrRubrik, 1, true},
        {"heading of level 2", kBrRrRubrik, 2, false}, {"sum of level 2", kBrRrSumma, 2, true},
        {"sum of level 3", kBrRrSumma, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrRrMallNodeInfo row;
        row.kind = c.type;
        row.level = c.level;
        EXPECT_EQ(IsBrRrBoldRow(row), c.bold);
    }
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, TheStepsAndTheirKeys) {
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    ShowActiveWindow(editor);
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    const int last = list.count() - 1;
    // The cases start from row 2 and step both ways, so the list needs at least four rows for them
    // to mean what they say.
    ASSERT_GT(last, 2);
    struct Case {
        const char* name;
        int command;
        int from;
        int to;
    };
    // Start and expected row for each command. At either end the step stays where it is instead of
    // wrapping round or clearing the selection.
    const Case cases[] = {
        {"first", ID_MALL_FIRST, 2, 0},
        {"previous", ID_MALL_PREV, 2, 1},
        {"previous stops at the first", ID_MALL_PREV, 0, 0},
        {"next", ID_MALL_NEXT, 1, 2},
        {"next stops at the last", ID_MALL_NEXT, last, last},
        {"last", ID_MALL_LAST, 0, last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own start, so none depends on where the one before it stopped.
        list.SetCurSel(c.from);
        EXPECT_TRUE(editor.OnCmdMsg(c.command, 0));
        EXPECT_EQ(list.GetCurSel(), c.to);
    }
    // The toolbar carries every command; the steps are also the
    // framework's Ctrl keys, which the shell's key filter hands on.
    for (int id : {ID_MALL_NEW, ID_MALL_CHANGE, ID_MALL_DELETE, ID_MALL_FIRST, ID_MALL_PREV, ID_MALL_NEXT, ID_MALL_LAST,
                   ID_MALL_PRINT})
        EXPECT_NE(ToolAction(editor, id), nullptr) << id;
    list.SetCurSel(0);
    // Triggering the action instead of sending the command shows that the toolbar is connected to
    // the same handler.
    ToolAction(editor, ID_MALL_LAST)->trigger();
    EXPECT_EQ(list.GetCurSel(), last);
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, TheCtrlKeysReachTheEditorThroughTheShellsFilter) {
    // The filter is installed on the application, as it has to see the keys before the focused
    // list does and handle them itself. It is taken off again before the editor is destroyed.
    CDialogShortcutFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    SetMallShowAllRows(true);
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    ShowActiveWindow(editor);
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    // Keys go to the widget with the focus, so the test first makes sure that the list has it;
    // otherwise a failure could be one of focus and not of the keys.
    list.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &list);
    // Starts in the middle so that End is seen to move. The four keys then go to the last row, to
    // 0, to 1 and back to 0.
    list.SetCurSel(1);
    QTest::keyClick(&list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(list.GetCurSel(), list.count() - 1);
    QTest::keyClick(&list, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(list.GetCurSel(), 0);
    QTest::keyClick(&list, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(list.GetCurSel(), 1);
    QTest::keyClick(&list, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(list.GetCurSel(), 0);
    // Ctrl+N runs New, Ctrl+R deletes (here refused: a top heading with rows).
    editor.rowDialogAnswer = false;
    QTest::keyClick(&list, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(editor.rowDialogs.size(), 1u);
    EXPECT_TRUE(editor.rowDialogs[0].newRow);
    // The focus is put back after the row dialog's turn, so that the next key starts from the list
    // again.
    list.setFocus();
    QApplication::processEvents();
    // Row 0 is the top heading "TILLGÅNGAR". Its refusal is a visible answer that shows the key
    // arrived, without changing the tree.
    list.SetCurSel(0);
    QTest::keyClick(&list, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "För att radera aktuell rad så måste du först ta bort raderna som ligger under.");
    qApp->removeEventFilter(&filter);
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, ALockedClosingRefusesEditsAndAsksBeforeAMove) {
    // Set before the editor is made, so that it opens on a locked closing.
    group.m_bLastBokslut = 1;
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    Click(editor, IDC_MALL_ALLA);  // asks, and "&Nej" keeps the used rows
    EXPECT_TRUE(Checked(editor, IDC_MALL_ANVANDA));
    // Drops the question just asked, so that the counts below start from zero.
    messages.boxes.clear();
    CBrRrMallNodeInfo* kassa = Row(BrSamtrak(), "Kassa och bank");
    Select(list, kassa);
    for (int id : {ID_MALL_NEW, ID_MALL_CHANGE, ID_MALL_DELETE}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(editor.IsCommandEnabled(id));
        EXPECT_FALSE(ToolAction(editor, id)->isEnabled());
        // The command is disabled yet still reported as handled, which keeps it from being passed
        // on elsewhere. It does its work neither openly nor quietly: no row dialog and no question
        // follow.
        EXPECT_TRUE(editor.OnCmdMsg(id, 0));
    }
    EXPECT_TRUE(editor.rowDialogs.empty());
    EXPECT_TRUE(messages.boxes.empty());
    // The row after "Kassa och bank" is remembered, as it would change if the row moved.
    const CBrRrMallNodeInfo* before = BrSamtrak().Next(kassa);

    // Moves are treated differently from New, Change and Delete: their buttons stay active and
    // lead to the question. "Nej" leaves the tree, the lock and the modified mark as they were.
    messages.QueueAnswer(IDNO);
    Click(editor, IDC_MALL_UP);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(BrSamtrak().Next(kassa), before);
    EXPECT_EQ(group.m_bLastBokslut, 1);
    EXPECT_EQ(group.m_bModified, 0);

    // Yes unlocks and the commands come back; Change and Delete follow
    // the selection.
    messages.QueueAnswer(IDYES);
    Click(editor, IDC_MALL_DOWN);
    EXPECT_EQ(group.m_bLastBokslut, 0);
    EXPECT_TRUE(editor.IsCommandEnabled(ID_MALL_NEW));
    EXPECT_TRUE(ToolAction(editor, ID_MALL_DELETE)->isEnabled());
    // Without a selection Delete is switched off but New stays, as a row can be added without one.
    // Selecting a row brings Change back, so the toolbar has to follow the list.
    list.SetCurSel(-1);
    EXPECT_FALSE(ToolAction(editor, ID_MALL_DELETE)->isEnabled());
    EXPECT_TRUE(ToolAction(editor, ID_MALL_NEW)->isEnabled());
    list.SetCurSel(1);
    EXPECT_TRUE(ToolAction(editor, ID_MALL_CHANGE)->isEnabled());
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, AMoveChangesTheTreeAndMarksTheGroup) {
    // All rows are shown so that the list has the same rows as the tree and the move is one step
    // past the neighbouring heading.
    SetMallShowAllRows(true);
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    CBrRrMallNodeInfo* oms = Row(BrSamtrak(), "Omsättningstillgångar");
    CBrRrMallNodeInfo* anl = Row(BrSamtrak(), "Anläggningstillgångar");
    // The heading moves with its subtree. The rows 4, 5, 6, 7, 8, 9 become 7, 8, 9, 4, 5, 6, so
    // the sum of the current assets is now followed by the fixed assets. The selection goes along
    // with the moved heading.
    Select(list, oms);
    Click(editor, IDC_MALL_UP);
    // The current assets with their rows now come first under the assets.
    EXPECT_EQ(BrSamtrak().Next(Row(BrSamtrak(), "TILLGÅNGAR")), oms);
    EXPECT_EQ(BrSamtrak().Next(Row(BrSamtrak(), "S:a omsättningstillgångar")), anl);
    EXPECT_EQ(list.GetSelectedNode(), oms);
    EXPECT_EQ(group.m_bModified, 1);
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, DeletionByKindOfRow) {
    SetMallShowAllRows(true);
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    // Taken before the first attempt; the refused and the declined deletion must both leave this
    // count.
    const int rows = BrSamtrak().GetCount();

    // A top heading with rows under it stays, with a warning and a beep.
    Select(list, Row(BrSamtrak(), "TILLGÅNGAR"));
    EXPECT_TRUE(editor.OnCmdMsg(ID_MALL_DELETE, 0));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "För att radera aktuell rad så måste du först ta bort raderna som ligger under.");
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(BrSamtrak().GetCount(), rows);

    // "Nej" keeps a heading with its rows.
    messages.boxes.clear();
    Select(list, Row(BrSamtrak(), "Anläggningstillgångar"));
    // The question names the heading and says that the rows below go too. It is asked before
    // anything is touched, so "Nej" leaves the group unmarked.
    messages.QueueAnswer(IDNO);
    EXPECT_TRUE(editor.OnCmdMsg(ID_MALL_DELETE, 0));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ska 'Anläggningstillgångar' och dess underbilagor tas bort?");
    EXPECT_EQ(BrSamtrak().GetCount(), rows);
    EXPECT_EQ(group.m_bModified, 0);

    // "Ja" removes it with its subtree, marks the group and selects its
    // parent.
    messages.QueueAnswer(IDYES);
    EXPECT_TRUE(editor.OnCmdMsg(ID_MALL_DELETE, 0));
    // Three rows go: the heading, "Maskiner" and the sum below them. The pointer to a removed row
    // is dead, so the check looks for the name again.
    EXPECT_EQ(BrSamtrak().GetCount(), rows - 3);
    EXPECT_EQ(Row(BrSamtrak(), "Maskiner"), nullptr);
    EXPECT_EQ(group.m_bModified, 1);
    EXPECT_EQ(list.GetSelectedNode(), Row(BrSamtrak(), "TILLGÅNGAR"));

    // A row without rows under it.
    messages.boxes.clear();
    // With nothing below it, the row gets the shorter question, without the words about the rows
    // under it.
    Select(list, Row(BrSamtrak(), "Leverantörsskulder"));
    messages.QueueAnswer(IDYES);
    EXPECT_TRUE(editor.OnCmdMsg(ID_MALL_DELETE, 0));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ska 'Leverantörsskulder' tas bort?");
    EXPECT_EQ(Row(BrSamtrak(), "Leverantörsskulder"), nullptr);
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, NewAndChangeGoThroughTheRowDialog) {
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    CBrRrMallNodeInfo* oms = Row(BrSamtrak(), "Omsättningstillgångar");
    Select(list, oms);

    // Cancel in the row dialog: the dialog was given the selected row, but the tree is unchanged
    // and the group is not marked.
    editor.rowDialogAnswer = false;
    EXPECT_TRUE(editor.OnCmdMsg(ID_MALL_NEW, 0));
    ASSERT_EQ(editor.rowDialogs.size(), 1u);
    EXPECT_TRUE(editor.rowDialogs[0].newRow);
    EXPECT_EQ(editor.rowDialogs[0].selected, oms);
    EXPECT_EQ(group.m_bModified, 0);
    EXPECT_FALSE(list.isHidden());  // the statement is shown again

    // OK this time. The group is marked, and the selection stays on the row from which New was
    // started, not on the new one.
    editor.rowDialogAnswer = true;
    EXPECT_TRUE(editor.OnCmdMsg(ID_MALL_NEW, 0));
    ASSERT_NE(Row(BrSamtrak(), "Ny rad"), nullptr);
    EXPECT_EQ(group.m_bModified, 1);
    EXPECT_FALSE(list.isHidden());
    EXPECT_EQ(list.GetSelectedNode(), oms);

    // The context menu's entry sends Change to the editor.
    CRButtonMenu* menu = GetRButtonMenu(&list, 1, 1);
    ASSERT_NE(menu, nullptr);
    menu->AddCommand("Kopiera", 57634, true, &list);
    EXPECT_EQ(list.AddContextMenuItems(0, 0), 1);
    const QList<QAction*> actions = menu->GetMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(FromQString(actions[2]->text()), "Egenskaper rad ...");
    // Entries are numbered from kFirstId by command: "Kopiera" is the first, and the separator
    // takes no number, so + 1 is the editor's entry.
    EXPECT_TRUE(menu->OnCommand(CRButtonMenu::kFirstId + 1));
    // Two calls came from New, so the one from the menu is number three. It carries the row itself
    // and newRow false.
    ASSERT_EQ(editor.rowDialogs.size(), 3u);
    EXPECT_FALSE(editor.rowDialogs[2].newRow);
    EXPECT_EQ(editor.rowDialogs[2].row, oms);
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, HeadingsOnlyOpensTheRowsAboveHeadings) {
    SetMallShowAllRows(true);
    // Closes the rows that SetUp opened, so that the list starts with the two top headings and
    // what is opened later comes from the button.
    for (CBrRrMallNodeInfo* row = BrSamtrak().First(); row; row = BrSamtrak().Next(row)) row->expanded = 0;
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    CBrRrSamtrakTreeList& list = editor.GetBrList();
    EXPECT_EQ(Listed(list), (std::vector<CString>{"TILLGÅNGAR", "EGET KAPITAL OCH SKULDER"}));
    Select(list, Row(BrSamtrak(), "EGET KAPITAL OCH SKULDER"));
    // Opens the two top headings and the two asset headings that have "Maskiner" and "Kassa och
    // bank" below them, which is enough to bring the twelve rows into view.
    Click(editor, IDC_MALL_RUBRIKER);
    // Every row with a heading below it opens; the headings at the bottom
    // stay closed.
    EXPECT_EQ(Listed(list), (std::vector<CString>{"TILLGÅNGAR", "Anläggningstillgångar", "Maskiner",
                                                  "S:a anläggningstillgångar", "Omsättningstillgångar",
                                                  "Kassa och bank", "S:a omsättningstillgångar", "SUMMA TILLGÅNGAR",
                                                  "EGET KAPITAL OCH SKULDER", "Aktiekapital, xx aktier",
                                                  "Leverantörsskulder", "SUMMA EGET KAPITAL OCH SKULDER"}));
    // Being listed isn't the same as being open: "Maskiner" is seen because its parent opened. The
    // selection also survives the rebuilt list.
    EXPECT_EQ(Row(BrSamtrak(), "Maskiner")->expanded, 0);
    EXPECT_EQ(list.GetSelectedNode(), Row(BrSamtrak(), "EGET KAPITAL OCH SKULDER"));
    editor.DestroyWindow();
}

TEST_F(TemplateEditorTest, CloseRunsTheTemplateCheck) {
    // The fake answers for the template check while it lives. Left without findings it lets the
    // editor pass without a question.
    CFakeTemplateCheck check;
    {
        RecordingEditor editor(true);
        ASSERT_TRUE(editor.Create());
        EXPECT_TRUE(editor.CheckTemplate());
        EXPECT_TRUE(messages.boxes.empty());
        editor.DestroyWindow();
    }
    // Two real findings among empty ones, which have to come out numbered 1 and 2 with their tabs
    // turned into spaces.
    check.findings = {"", "Dubblett\tEKB4", "", "Överlapp\tEKS1"};
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    ShowActiveWindow(editor);
    // Button 2 is both the default and what Escape gives, so a hasty key press keeps the editor
    // open.
    messages.QueueAnswer(2);  // Avbryt
    Click(editor, IDC_MALL_STANG);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "1. Dubblett EKB4\n\n2. Överlapp EKS1");
    EXPECT_EQ(messages.boxes[0].captions, "&Fortsätt ändå;Avbryt");
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    EXPECT_TRUE(editor.isVisible());
    // Going on despite the findings closes the editor with IDOK, the result on which the frame's
    // commands mark the group.
    messages.QueueAnswer(1);  // Fortsätt ändå
    Click(editor, IDC_MALL_STANG);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), IDOK);
}

TEST_F(TemplateEditorTest, TheFramesCommandsRunTheEditorAndMarkOnOk) {
    struct Run {
        bool group;
        int answer;
    };
    std::vector<Run> runs;
    int answer = IDCANCEL;
    // Replaces the running of the dialog, so the commands can be tested without a modal window.
    // The function holds references to runs and answer, so the previous runner has to be put back
    // before these go out of scope. It reads answer at the call, which lets the test change it
    // between the commands.
    const TemplateEditorRunner previous = SetTemplateEditorRunner([&](CBrRrMallSamtrakDlg& dialog) {
        runs.push_back({dialog.IsGroup(), answer});
        return answer;
    });
    // Run with IDCANCEL: the editor was opened, but the group must not be marked.
    EditGroupTemplate();
    EXPECT_EQ(group.m_bModified, 0);
    // The same way through with IDOK marks the group, here from the parent's command.
    answer = IDOK;
    EditParentTemplate();
    EXPECT_EQ(group.m_bModified, 1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].group);
    EXPECT_FALSE(runs[1].group);
    // Without an open group nothing runs.
    group.m_bOpen = false;
    // The count stays at 2, so the command stopped before it reached the runner.
    EditGroupTemplate();
    EXPECT_EQ(runs.size(), 2u);
    (void)SetTemplateEditorRunner(previous);
}

TEST(AppIcons, TheTreePicturesAreLoadedOnceAndReleased) {
    EnsureGuiApp();
    // Empties the store first, as an earlier test in the same process may have loaded the icons.
    ReleaseAppIcons();
    EXPECT_EQ(GetAppIcon(kIconFolderClosed), nullptr);
    LoadAppIcons();
    for (int id : {kIconFolderClosed, kIconFolderClosedAlt, kIconFolderOpen, kIconFolderOpenAlt, kIconDocument,
                   kIconDocumentAlt, kIconSum, kIconSumAlt}) {
        SCOPED_TRACE(id);
        const HNodeIcon icon = GetAppIcon(id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->size(), QSize(16, 16));
    }
    // Open and closed folder must be different pictures; equal ones would pass the size check
    // above.
    EXPECT_NE(GetAppIcon(kIconFolderOpen)->toImage(), GetAppIcon(kIconFolderClosed)->toImage());
    const HNodeIcon first = GetAppIcon(kIconSum);
    // Loading again keeps the icons already there. Nodes that hold an earlier handle would
    // otherwise be left with one that is no longer the current picture.
    LoadAppIcons();
    EXPECT_EQ(GetAppIcon(kIconSum), first);
    // A node finds its picture by kind.
    CNodeInfo sum(1, "S:a", kNodeSum, 0, 2);
    EXPECT_EQ(sum.GetIcon(false), GetAppIcon(kIconSum));
    // After the release the lookup gives nullptr, so icons must not be released while a list still
    // draws with them.
    ReleaseAppIcons();
    EXPECT_EQ(GetAppIcon(kIconSum), nullptr);
}

TEST_F(TemplateEditorTest, ScreenshotOfTheGroupsBalanceSheet) {
    // The icons are loaded before the editor is built and released after it is destroyed, so the
    // tree has its pictures for as long as it can be painted.
    LoadAppIcons();
    RecordingEditor editor(true);
    ASSERT_TRUE(editor.Create());
    ShowActiveWindow(editor);
    // Opens the tree so that rows of several levels, with their icons and balances, are in the
    // picture, and a selected row as well.
    Click(editor, IDC_MALL_EXPAND);
    Select(editor.GetBrList(), Row(BrSamtrak(), "Kassa och bank"));
    QApplication::processEvents();
    // Takes the window's own rendering, so it works without a screen. The test asks for a picture
    // that isn't empty and can be saved; what it looks like is left for a person to judge.
    const QImage image = editor.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/template_editor.png"), "PNG"));
    editor.DestroyWindow();
    ReleaseAppIcons();
}

}  // namespace
