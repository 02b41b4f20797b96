// Dialog 821 offscreen with real keys and clicks over the editor's
// controller, its document tree and the shipped group's templates.
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include "GuiTestApp.h"
#include "annualreport/controller/ArRubMan.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/content/ContentTestSupport.h"
#include "areditor/content/DefAltGrid.h"
#include "areditor/document/ModifyDocDlg.h"
#include "areditor/document/ModifyDocRules.h"
#include "setup/print/ReportStatements.h"
#include "model/services/ReportCtrl.h"
#include "platform/CodePage.h"
#include "printroad/PrintTestSupport.h"
#include "setup/print/BrRrReportLink.h"
#include "shell/print/PrintProviders.h"
#include "import/arimport/KopplaNot2BrRr.h"
#include "uiframework/controls/PCheckList.h"
#include "foundation/env/Message.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "annualreport/format/ReportReadOnly.h"
#include "uiframework/combo/ComboDialog.h"
#include "uiframework/combo/DialogCombo.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace areditortest;

// Report with the headings A (an alternative of text, a two-column table
// and text) with A1 below it, B, and the notes document "Noter" (S1000).
std::unique_ptr<CReportDoc> ModDocDlgDoc(const char* name) {
    // Called once for the template and once for the data, so both have the same headings at the
    // same positions. The tests rely on A at 0, B at 1 and Noter at 2.
    auto doc = std::make_unique<CReportDoc>(CString(name));
    doc->InsertRub(0, Rub("A", 1));
    doc->GetRub(0)->AddSubRub(LevelRub("A1", 2));
    // Unlike A, this heading comes without a table, which is why the tests that type a column
    // count from nothing open the dialog on B.
    doc->InsertRub(1, LevelRub("B", 1));
    doc->InsertRub(2, LevelRub("Noter", 1));
    doc->GetRub(2)->m_strDocId = "S1000";
    return doc;
}

// Joins a report, its document tree, a window and the editor's controller, and opens the dialog on
// one heading through Run. The parts know each other by plain pointers, so a test that works on
// another report has to redirect every one of them.
class ModifyDocDlgTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        // Qt needs its application object before the first widget is made, and Run creates the
        // dialog.
        EnsureGuiApp();
        // The window gets the same tree and report as the controller below, so that both act on
        // one set of documents.
        window.list = &list;
        window.ctrl = &report;
        ctrl.SetWindow(&window);
        ctrl.SetReportCtrl(&report);
        ctrl.SetNodeList(&list);
        ASSERT_TRUE(report.AdoptTemplate(ModDocDlgDoc("Mall")));
        auto data = ModDocDlgDoc("Data");
        // Marked while the test still owns the document; the next line hands the ownership to the
        // report.
        data->MarkAll();
        ASSERT_TRUE(report.AdoptData(std::move(data)));
        // The tree is built from the report's headings, so this waits until both documents are
        // adopted. Run later looks up its node here.
        list.EnsureRoot();
        list.Rebuild(report);
        ClearModifiedFlags();
    }
    // Fetched from the report at each call, so it follows a newly adopted document. It may be used
    // only once SetUp has adopted one.
    CReportDoc& Data() { return *report.GetDataDoc(); }
    CReportRub& A() { return *Data().GetRub(0); }
    // The dialog as the editor runs it: the heading editor bound to the
    // report, the tree and the heading (none for a new document).
    int Run(CReportRub* rub, bool isNew, bool note, std::function<void(CModifyDocDlg&)> action) {
        // Without a heading the node stays null: nothing is selected, and the heading editor gets
        // no current item.
        CArTreeItem* node = rub ? list.FindRubNode(rub) : nullptr;
        if (node) ctrl.SelectNode(node, true);
        CArRubMan& rubMan = ctrl.GetRubMan();
        // A test may call Run many times on the same controller, so the heading editor is started
        // anew each time. Load comes last because it needs the report, tree, item and new flag set
        // before it.
        rubMan.NewRub();
        rubMan.SetCtrl(rep);
        rubMan.SetTree(&list);
        rubMan.SetCurrentItem(node);
        rubMan.SetNew(isNew);
        rubMan.Load();
        // Registered before the dialog opens, since the call below returns only when the dialog
        // has ended. The action therefore has to close the dialog itself, by a button or a key.
        RunOnModal<CModifyDocDlg>(std::move(action));
        return RunModifyDocDlg(&list, &ctrl, isNew, note, 0);
    }

    // Declared before the controller and the window that point to it, so it is destroyed after
    // them.
    CArReportCtrl report{GetSamtrakData()};
    // The report controller the dialog works on.
    CArReportCtrl* rep = &report;
    CArTreeItemList list;
    RecordingWindow window;
    CArCtrl ctrl;
};

// Helpers on the open dialog.
void ModDocClick(CModifyDocDlg& dialog, int id) {
    // A failed assertion here leaves only this helper; the calling test goes on with its next
    // line.
    QWidget* control = dialog.GetDlgItem(id);
    ASSERT_NE(nullptr, control) << id;
    // Four pixels from the left edge, at half height, hits the box of a check box even when the
    // control is much wider than its label.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(4, control->height() / 2));
    QApplication::processEvents();
}

bool ModDocChecked(CModifyDocDlg& dialog, int id) {
    auto* box = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    // A missing control, or one that is not a button, reads as not checked.
    return box && box->isChecked();
}

bool ModDocEnabled(CModifyDocDlg& dialog, int id) {
    QWidget* item = dialog.GetDlgItem(id);
    return item && item->isEnabled();
}

std::string ModDocText(CModifyDocDlg& dialog, int id) {
    QWidget* item = dialog.GetDlgItem(id);
    // Any control that is neither an edit nor a combo gives "?", which cannot be mistaken for an
    // empty field.
    if (auto* edit = qobject_cast<QLineEdit*>(item)) return FromQString(edit->text()).str();
    if (auto* combo = qobject_cast<QComboBox*>(item)) return FromQString(combo->currentText()).str();
    return "?";
}

TEST_F(ModifyDocDlgTest, AnExistingDocumentShowsItsPartsCaptionAndPlaceAndOkKeepsThem) {
    const int result = Run(&A(), false, false, [](CModifyDocDlg& dialog) {
        EXPECT_EQ("Ändra dokument", FromQString(dialog.windowTitle()).str());
        EXPECT_TRUE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TEXTBEFORE));
        EXPECT_TRUE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TABLE));
        EXPECT_TRUE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TEXTAFTER));
        EXPECT_EQ("2", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_COLUMNS));
        EXPECT_EQ("A", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_CAPTION));
        EXPECT_EQ("Årsredovisning", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_PLACE));
        // Directly under the report root: every page box may be set.
        EXPECT_TRUE(ModDocEnabled(dialog, CModifyDocDlg::IDC_MODDOC_PAGEHEADER));
        ASSERT_NE(nullptr, dialog.GetGrid());
        EXPECT_EQ(2, dialog.GetGrid()->GetCount());
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, ctrl.GetDefinition().changed);
    EXPECT_EQ(0u, ctrl.GetDefinition().headings.size()) << "the arrays are refilled only on a change";
}

// Types into the focused widget and leaves it with Tab.
void ModDocTypeAndTab(QWidget* widget, const char* text) {
    ASSERT_NE(nullptr, widget);
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Ctrl+A selects the old content so that the typed text replaces it instead of being added to
    // it. The Tab then takes the focus away, and the dialog takes over the value when the field is
    // left.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    // The text is read as Latin-1, one byte per character, so callers should pass plain ASCII; a
    // letter stored as two UTF-8 bytes would be typed as two characters.
    QTest::keyClicks(widget, QString::fromLatin1(text));
    QTest::keyClick(widget, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST_F(ModifyDocDlgTest, TheTypedColumnCountIsHeldBetweenOneAndTenAndTheGridFollows) {
    // One typed count with what the field, the grid and the table box show afterwards. "0" is
    // raised to 1 and ticks the table, "-3" is also raised to 1 but leaves the box clear, and "25"
    // is cut to 10.
    struct CountCase {
        const char* typed;
        const char* shown;
        int rows;
        bool tableTicked;
    };
    const CountCase cases[] = {
        {"0", "1", 1, true},   {"-3", "1", 1, false}, {"1", "1", 1, true},   {"3", "3", 3, true},
        {"10", "10", 10, true}, {"11", "10", 10, true}, {"25", "10", 10, true},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case ends with Cancel, so B is still without a table when the next one opens; the
        // first two expectations depend on that.
        const int result = Run(Data().GetRub(1), false, false, [&c](CModifyDocDlg& dialog) {
            // B has no table: the count shows 0 and the table box is clear.
            EXPECT_EQ("0", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_COLUMNS));
            EXPECT_FALSE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TABLE));
            ModDocTypeAndTab(dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_COLUMNS), c.typed);
            EXPECT_EQ(c.shown, ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_COLUMNS));
            EXPECT_EQ(c.rows, dialog.GetGrid()->GetCount());
            EXPECT_EQ(c.rows, dialog.GetGrid()->GetRowCount());
            EXPECT_EQ(c.tableTicked, ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TABLE));
            ModDocClick(dialog, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, result);
    }
}

TEST_F(ModifyDocDlgTest, WidthsAboveOneHundredKeepTheDialogOpenWithTheirSumAndStoreNothing) {
    // Collects the message boxes for as long as it lives, so the refusal can be read afterwards.
    // It has to exist before the dialog is run.
    CScriptedMessageOutput messages;
    int ended = -1;
    const int result = Run(&A(), false, false, [&](CModifyDocDlg& dialog) {
        ModDocTypeAndTab(dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_COLUMNS), "3");
        CArDefAltGrid& grid = *dialog.GetGrid();
        // Grid cells are addressed with the header row and header column counted, so the
        // definitions start at row 1 and their fields at 1 + the field number. GetValue counts
        // without the headers: row 2 there is the third definition.
        for (int row = 1; row <= 3; ++row) {
            ASSERT_TRUE(grid.SetCurrentCell(row, 1 + CArDefAltGrid::kWidth));
            QTest::keyClicks(&grid, QStringLiteral("40"));
            // Typing opens an editor in the cell and moves the focus to it, so Return goes to
            // whatever has the focus, not to the grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
        EXPECT_EQ("40", FromQString(ToQString(grid.GetValue(2, CArDefAltGrid::kWidth))).str());
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
        // Read before the Cancel below, after which the dialog would be hidden in any case. The
        // starting value -1 would show that this line was not reached.
        ended = dialog.isVisible() ? 0 : 1;
        ModDocClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(0, ended) << "the dialog stays open";
    EXPECT_EQ(IDCANCEL, result);
    ASSERT_EQ(1u, messages.boxes.size());
    EXPECT_EQ("Summan av kolumnbredderna (120) får inte vara större än 100.", messages.boxes[0].text.str());
    EXPECT_EQ("OK", messages.boxes[0].captions.str());
    EXPECT_EQ(0, ctrl.GetDefinition().changed);
    // Two and not three: the third column existed only in the grid, and the refused OK did not
    // write it to the record.
    EXPECT_EQ(2u, ctrl.GetDefinition().headings.size()) << "the loaded columns stay as they were";
}

TEST_F(ModifyDocDlgTest, OkRefusesAPlacementOrCaptionThatCannotBeWithTheFocusOnTheField) {
    // One attempt at OK with the message and focus it should lead to. The captions are compared
    // without regard to case, so "noter" collides with the sibling "Noter", while the document's
    // own caption "A" is no collision.
    struct RefuseCase {
        const char* name;
        const char* caption;
        // The placement's heading made invalid after the list was filled:
        // moved below the document itself.
        bool moveChoiceBelow;
        const char* message;  // empty: accepted
        int focusId;
    };
    const RefuseCase cases[] = {
        {"sibling's caption", "B", false, "Du måste ange en ledtext som är unik under kopplat dokument.",
         CModifyDocDlg::IDC_MODDOC_CAPTION},
        {"sibling's caption in other case", "noter", false,
         "Du måste ange en ledtext som är unik under kopplat dokument.", CModifyDocDlg::IDC_MODDOC_CAPTION},
        {"own caption", "A", false, "", 0},
        {"free caption", "Ny A", false, "", 0},
        // Last: it changes the tree.
        {"placement became its sub-heading", "A", true,
         "Får ej koppla dokumentet till sig själv eller till dess underrubriker", CModifyDocDlg::IDC_MODDOC_PLACE},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedMessageOutput messages;
        // Stays 0 when OK is accepted, since the dialog is then closed and no focus is read.
        int focused = 0;
        const int result = Run(&A(), false, false, [&](CModifyDocDlg& dialog) {
            auto* place = qobject_cast<QComboBox*>(dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_PLACE));
            ASSERT_NE(nullptr, place);
            if (c.moveChoiceBelow) {
                // "B" is chosen, then becomes a sub-heading of the document
                // in the tree before OK.
                const int b = place->findText(QStringLiteral("B"));
                ASSERT_GE(b, 0);
                // The choice is made and left with Tab while B is still a valid placement, so only
                // the check at OK can find it invalid.
                place->setFocus();
                place->setCurrentIndex(b);
                QTest::keyClick(place, Qt::Key_Tab);
                QApplication::processEvents();
                // A already has A1 at index 0, so B lands at index 1. The top level shrinks by
                // this and Noter moves up to position 1, which later cases would trip over.
                ASSERT_EQ(1, A().AddSubRub(Data().DetachRub(1)));
                // The dialog looks at the tree, which knows of the move only after it is rebuilt.
                list.Rebuild(report);
            }
            QLineEdit* caption = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_CAPTION));
            ModDocTypeAndTab(caption, c.caption);
            ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
            // Still visible means OK was refused. The focus has to be read before the Cancel,
            // because closing the dialog moves it.
            if (dialog.isVisible()) {
                focused = GetCtrlIdOf(QApplication::focusWidget());
                // The focus may lie in an inner widget without an id of its own, such as the edit
                // inside a combo; then the parent's id is the one that counts.
                if (QWidget* focus = QApplication::focusWidget(); focus && !focused && focus->parentWidget())
                    focused = GetCtrlIdOf(focus->parentWidget());
                ModDocClick(dialog, IDCANCEL);
            }
        });
        // An empty message text marks a case that OK should accept.
        if (*c.message) {
            EXPECT_EQ(IDCANCEL, result);
            ASSERT_EQ(1u, messages.boxes.size());
            EXPECT_EQ(c.message, messages.boxes[0].text.str());
            EXPECT_EQ(c.focusId, focused);
        } else {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(messages.boxes.empty());
            // The new caption is held by the heading editor only. No CommitRubEdit follows, so the
            // heading is still called "A" when the next case opens it.
            EXPECT_EQ(c.caption, ctrl.GetRubMan().GetRubText().str());
        }
    }
}

TEST_F(ModifyDocDlgTest, ANewNoteIsCreatedUnderTheNotesDocumentByDefault) {
    // No heading is passed, so no tree node is selected beforehand, and the placement shown is the
    // dialog's own default.
    const int result = Run(nullptr, true, true, [](CModifyDocDlg& dialog) {
        EXPECT_EQ("Skapa dokument", FromQString(dialog.windowTitle()).str());
        EXPECT_EQ("Noter", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_PLACE));
        EXPECT_EQ("0", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_COLUMNS));
        EXPECT_FALSE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TABLE));
        // Not directly under the root: only "Starta på ny sida" may be set.
        EXPECT_TRUE(ModDocEnabled(dialog, CModifyDocDlg::IDC_MODDOC_NEWPAGE));
        EXPECT_FALSE(ModDocEnabled(dialog, CModifyDocDlg::IDC_MODDOC_PAGEHEADER));
        EXPECT_FALSE(ModDocEnabled(dialog, CModifyDocDlg::IDC_MODDOC_PAGENUMBER));
        EXPECT_FALSE(ModDocEnabled(dialog, CModifyDocDlg::IDC_MODDOC_NUMBERING));
        ModDocTypeAndTab(dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_CAPTION), "Not om lager");
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_TEXTBEFORE);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_NEWPAGE);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
    });
    // The values below are worth reading only after an accepted OK, so the test stops here
    // otherwise.
    ASSERT_EQ(IDOK, result);
    CArRubMan& rubMan = ctrl.GetRubMan();
    // The parent is held as a tree node, not as a heading, so the expected heading is looked up in
    // the tree first.
    EXPECT_EQ(list.FindRubNode(Data().GetRub(2)), rubMan.GetParentItem());
    EXPECT_EQ("Not om lager", rubMan.GetRubText().str());
    // The caption serves as the title too: nothing was typed for the title, yet it gets the same
    // text.
    EXPECT_EQ("Not om lager", rubMan.GetWorkingRub().GetTitleText1().str());
    EXPECT_EQ(1, rubMan.GetWorkingRub().m_nPageBreak);
    // The click switched the box on, which shows that a new document starts without text before
    // the table.
    EXPECT_EQ(1, ctrl.GetDefinition().textBefore);
    EXPECT_EQ(1, ctrl.GetDefinition().changed);
}

// The heading combo over the grid's current cell, opened when needed.
CGridDialogComboAr* ModDocHeadingCombo(CModifyDocDlg& dialog) {
    // The combo appears only over a heading cell that can be edited, so the first definition's
    // cell is made current before asking for it. Null means that it is not shown there.
    CArDefAltGrid& grid = *dialog.GetGrid();
    grid.setFocus(Qt::OtherFocusReason);
    (void)grid.SetCurrentCell(1, 1 + CArDefAltGrid::kHeading);
    QApplication::processEvents();
    CGridDialogComboAr* combo = grid.GetDialogCombo();
    return combo && combo->isVisible() ? combo : nullptr;
}

// The rows of the open drop-down.
std::vector<std::string> ModDocDropDownRows() {
    std::vector<std::string> rows;
    // With no drop-down open, or one of another kind, the cast gives null and the result is empty,
    // so the caller's count check fails instead of a null being used.
    auto* open = dynamic_cast<CPComboDialog*>(GetCurrentDropDown());
    if (!open || !open->GetList()) return rows;
    CPComboDialogList& list = *open->GetList();
    for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetEntryText(i).str());
    return rows;
}

TEST_F(ModifyDocDlgTest, EscapeClosesTheOpenHeadingDropDownFirstAndThenTheDialog) {
    // The starting values are the opposite of what is expected. An assertion inside the action
    // leaves only the action, and the checks after Run then still fail.
    bool droppedDown = false;
    bool openAfterFirstEscape = true;
    bool dialogAfterFirstEscape = false;
    std::vector<std::string> rows;
    const int result = Run(&A(), false, false, [&](CModifyDocDlg& dialog) {
        CGridDialogComboAr* combo = ModDocHeadingCombo(dialog);
        ASSERT_NE(nullptr, combo);
        EXPECT_EQ("K0", combo->GetText().str());
        QWidget* edit = combo->GetEdit();
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_Down);
        QApplication::processEvents();
        droppedDown = dialog.GetGrid()->IsHeadingDropDownOpen();
        // Read while the list is open; once it has closed there is no current drop-down to ask.
        rows = ModDocDropDownRows();
        contenttest::SavePicture(dialog, "dialog_821.png");
        // The edit keeps the focus while its list is open, as on a desktop
        // (the offscreen platform activates the shown list).
        dialog.activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Checked again after the focus was moved: if the list had closed meanwhile, the first
        // Escape would end the dialog and the test would prove nothing.
        ASSERT_TRUE(dialog.GetGrid()->IsHeadingDropDownOpen());
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
        openAfterFirstEscape = dialog.GetGrid()->IsHeadingDropDownOpen();

        // Taken between the two keys, since the second Escape ends the dialog.
        dialogAfterFirstEscape = dialog.isVisible();
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
    });
    EXPECT_TRUE(droppedDown);
    EXPECT_FALSE(openAfterFirstEscape);
    EXPECT_TRUE(dialogAfterFirstEscape) << "the first Escape closes only the drop-down";
    EXPECT_EQ(IDCANCEL, result) << "the second one ends the dialog";
    // The presets in their order with the group's values as the preview;
    // the shipped group knows every one of them.
    ASSERT_EQ(ModifyDocPresetNames().size(), rows.size());
    // Each row is the placeholder, a tab and the group's value for it. The value may be empty, as
    // here, or only a separator, as in row 10.
    EXPECT_EQ("#AktÅrBR#\t", rows[0]);
    EXPECT_EQ("#MAktÅRRR#\t - ", rows[10]);
    EXPECT_EQ("#Räkår#\t2023", rows[12]);
    EXPECT_EQ("#EnhetKr#\tkr", rows[21]);
    EXPECT_EQ("#FgRäkÅr#\t/", rows[22]);
}

TEST_F(ModifyDocDlgTest, AChosenPresetPutsItsPlaceholderIntoTheHeadingAndOkStoresIt) {
    std::string shown;
    const int result = Run(&A(), false, false, [&](CModifyDocDlg& dialog) {
        CGridDialogComboAr* combo = ModDocHeadingCombo(dialog);
        ASSERT_NE(nullptr, combo);
        combo->GetEdit()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(combo->GetEdit(), Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_TRUE(dialog.GetGrid()->IsHeadingDropDownOpen());
        // The edit keeps the focus while its list is open, as on a desktop
        // (the offscreen platform activates the shown list).
        dialog.activateWindow();
        combo->GetEdit()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Down to "Räkår", the thirteenth row, and Enter.
        for (int i = 0; i < 13; ++i) QTest::keyClick(combo->GetEdit(), Qt::Key_Down);
        // The first Down goes to index 0, because "K0" in the edit matches no preset; thirteen of
        // them therefore end on index 12.
        QTest::keyClick(combo->GetEdit(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.GetGrid()->IsHeadingDropDownOpen());
        // Only the part before the tab is taken over: the row "#Räkår#" with preview 2023 leaves
        // just the placeholder in the cell.
        shown = combo->GetText().str();
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
    });
    EXPECT_EQ("#Räkår#", shown);
    ASSERT_EQ(IDOK, result);
    const CArDocDefinition& record = ctrl.GetDefinition();
    EXPECT_EQ(1, record.changed);
    ASSERT_EQ(2u, record.headings.size());
    EXPECT_EQ("#Räkår#", record.headings[0].str());
    // The second column keeps its heading; the choice belonged to the current cell in the first
    // row only.
    EXPECT_EQ("K1", record.headings[1].str());
}

// "Koppl&a not ..." in 227: all rows shown, the row ticked, the dialog
// ended with the button.
void ModDocLinkGoodwill(int endButton, const char* rowText = "Goodwill") {
    // Has to be called before the click on the link button. That click opens the second dialog and
    // returns only when it has closed, so the steps must be waiting by then.
    RunOnModal<CKopplaNot2BrRr>([endButton, rowText](CKopplaNot2BrRr& link) {
        // Pressed first, because the wanted row may be absent from the list until all rows are
        // shown.
        QWidget* all = link.GetDlgItem(IDC_KOPPLA_NOT_ALLA);
        ASSERT_NE(nullptr, all);
        QTest::mouseClick(all, Qt::LeftButton, Qt::NoModifier, all->rect().center());
        QApplication::processEvents();
        CPCheckList& rows = link.GetSamtrakList();
        // Stays -1 when no row has the text, which the assertion below catches. With equal texts
        // the last row wins.
        int entry = -1;
        for (int i = 0; i < rows.GetCount(); ++i)
            if (rows.GetEntryText(i) == rowText) entry = i;
        ASSERT_GE(entry, 0) << rowText;
        // Scrolls the row into view, since a click can hit only what the viewport shows and the
        // rectangle below depends on the scroll position.
        rows.SetTopIndex(entry);
        QApplication::processEvents();
        QRect rect;
        ASSERT_EQ(0, rows.GetItemRect(entry, rect));
        // The rectangle is in viewport coordinates, so the click goes to the viewport, and to the
        // box itself so that it toggles the tick.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, Qt::NoModifier, rows.GetCheckBoxRect(rect).center());
        QApplication::processEvents();
        QWidget* end = link.GetDlgItem(endButton);
        ASSERT_NE(nullptr, end);
        QTest::mouseClick(end, Qt::LeftButton, Qt::NoModifier, end->rect().center());
        QApplication::processEvents();
    });
}

TEST_F(ModifyDocDlgTest, ARowLinkedThroughTheNoteLinkDialogReachesTheNoteOnlyAfterOk) {
    // The id of the balance row, kept so that the stored reference can be compared with it and not
    // just with the row's name.
    const int goodwill = Id(group.m_pBrSamtrak, "Goodwill");
    auto note = LevelRub("Not Immateriella tillgångar", 2);
    note->m_nNoteMark = 1;
    // The address is kept before the ownership moves into the document; the heading itself stays
    // where it is, so the pointer remains usable.
    CReportRub* heading = note.get();
    ASSERT_EQ(0, Data().GetRub(2)->AddSubRub(std::move(note)));
    // Run finds the heading through its tree node, and the tree gets one for the new note only
    // when it is rebuilt.
    list.Rebuild(report);
    // Starts as "?" because an empty text is a valid result after the cancelled link.
    std::string afterCancel = "?";
    std::string afterOk = "?";
    const int result = Run(heading, false, false, [&](CModifyDocDlg& dialog) {
        EXPECT_EQ("", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_LINKED));
        // The first round ticks the row and cancels. Had that tick survived, the click in the
        // second round would take it away again, and "Goodwill" would not appear.
        ModDocLinkGoodwill(IDCANCEL);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_LINK);
        afterCancel = ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_LINKED);
        ModDocLinkGoodwill(IDC_KOPPLA_NOT_OK);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_LINK);
        afterOk = ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_LINKED);
        // Nothing reaches the document before the document dialog's OK.
        EXPECT_EQ(0, heading->GetNotDef().GetReferenceCount());
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
    });
    EXPECT_EQ("", afterCancel);
    EXPECT_EQ("Goodwill", afterOk);
    ASSERT_EQ(IDOK, result);
    // The editor applies the edit state to the heading.
    EXPECT_EQ(heading, ctrl.CommitRubEdit());
    ASSERT_EQ(1, heading->GetNotDef().GetReferenceCount());
    // The reference stores the row's id; the name is found again from it, as the next check shows.
    EXPECT_EQ(goodwill, heading->GetNotDef().GetReferenceId(0));
    EXPECT_EQ("Goodwill", ModifyDocLinkedRows(*heading).str());
}

TEST_F(ModifyDocDlgTest, ALinkMadeInTheNoteLinkDialogIsDroppedWithTheDocumentDialogsAvbryt) {
    auto note = LevelRub("Not Goodwill", 2);
    note->m_nNoteMark = 1;
    CReportRub* heading = note.get();
    ASSERT_EQ(0, Data().GetRub(2)->AddSubRub(std::move(note)));
    list.Rebuild(report);
    const int result = Run(heading, false, false, [&](CModifyDocDlg& dialog) {
        ModDocLinkGoodwill(IDC_KOPPLA_NOT_OK);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_LINK);
        // Makes sure that the link was really pending in the dialog, so that the Cancel has
        // something to throw away.
        EXPECT_EQ("Goodwill", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_LINKED));
        ModDocClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0, heading->GetNotDef().GetReferenceCount());
}

// The texts of a grid column, top to bottom, joined by '|'.
std::string ModDocColumn(CArDefAltGrid& grid, int column) {
    // Rows are counted from 0 here, without the header row that SetCurrentCell includes. An empty
    // grid gives an empty string.
    std::string texts;
    for (int row = 0; row < grid.GetCount(); ++row)
        texts += (row ? "|" : "") + grid.GetValue(row, column).str();
    return texts;
}

TEST_F(ModifyDocDlgTest, ATypeChosenInTheGridSpreadsTheWidthsAgainOnlyWhenItCrossesText) {
    // Each list collects three states: as spread for two new columns, after the first Down and
    // after the second.
    std::vector<std::string> widths;
    std::vector<std::string> types;
    const int result = Run(Data().GetRub(1), false, false, [&](CModifyDocDlg& dialog) {
        ModDocTypeAndTab(dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_COLUMNS), "2");
        CArDefAltGrid& grid = *dialog.GetGrid();
        types.push_back(ModDocColumn(grid, CArDefAltGrid::kType));
        widths.push_back(ModDocColumn(grid, CArDefAltGrid::kWidth));
        grid.setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(grid.SetCurrentCell(1, 1 + CArDefAltGrid::kType));
        QApplication::processEvents();
        for (int step = 0; step < 2; ++step) {
            // Down picks the next type in the open cell.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QApplication::processEvents();
            types.push_back(ModDocColumn(grid, CArDefAltGrid::kType));
            widths.push_back(ModDocColumn(grid, CArDefAltGrid::kWidth));
        }
        ModDocClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    // Two text columns share the width as 50 and 50. When the first becomes a number it takes 17
    // and the text column gets the remaining 83; the change between two number types leaves both
    // alone.
    const std::vector<std::string> expectedTypes = {"Text|Text", "Tal|Text", "Tal ingen decimal|Text"};
    // Text to Tal: width 17 at once; Tal to another number type keeps it.
    const std::vector<std::string> expectedWidths = {"50|50", "17|83", "17|83"};
    EXPECT_EQ(expectedTypes, types);
    EXPECT_EQ(expectedWidths, widths);
}

TEST_F(ModifyDocDlgTest, TheOnlyDefinitionStaysAndDeletingTheLastOfThreeMovesTheCurrentRowUp) {
    // Row numbers include the header, so 1 is the first definition. Deleting row 3 of 3 moves the
    // current row to 2; deleting row 1 of 3 keeps it at 1, where the next definition has moved up;
    // the only definition cannot be deleted.
    struct DeleteCase {
        const char* count;
        int currentRow;  // grid row
        int countAfter;
        int rowAfter;
        const char* shownAfter;
    };
    const DeleteCase cases[] = {
        {"1", 1, 1, 1, "1"},
        {"3", 3, 2, 2, "2"},
        {"3", 1, 2, 1, "2"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " at " + std::to_string(c.currentRow));
        const int result = Run(Data().GetRub(1), false, false, [&c](CModifyDocDlg& dialog) {
            ModDocTypeAndTab(dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_COLUMNS), c.count);
            CArDefAltGrid& grid = *dialog.GetGrid();
            ASSERT_TRUE(grid.SetCurrentCell(c.currentRow, 1 + CArDefAltGrid::kWidth));
            // The command reaches the grid from anywhere in the dialog.
            dialog.GetDlgItem(CModifyDocDlg::IDC_MODDOC_CAPTION)->setFocus();
            (void)dialog.OnCommand(CArDefAltGrid::kDeleteRowCommand, BN_CLICKED, nullptr);
            QApplication::processEvents();
            EXPECT_EQ(c.countAfter, grid.GetCount());
            // The grid keeps its current cell although the focus is on the caption, which is what
            // lets the command find its row.
            int row = 0;
            int column = 0;
            ASSERT_TRUE(grid.GetCurrentCellRowCol(row, column));
            EXPECT_EQ(c.rowAfter, row);
            EXPECT_EQ(c.shownAfter, ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_COLUMNS));
            ModDocClick(dialog, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, result);
    }
}

TEST_F(ModifyDocDlgTest, ALockedReportMakesEveryColumnCellReadOnlyAndOkCancels) {
    group.m_bLastAR = 1;
    // Confirms that the flag alone locks the report, so that the checks below do not pass or fail
    // for some other reason.
    ASSERT_TRUE(IsReportReadOnly(&group));
    const int result = Run(&A(), false, false, [](CModifyDocDlg& dialog) {
        CArDefAltGrid& grid = *dialog.GetGrid();
        for (int row = 1; row <= grid.GetCount(); ++row) {
            for (int column = 1; column <= CArDefAltGrid::kColumnCount; ++column) {
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
                // The setting is optional in the cell's style; left unset it counts as not
                // read-only and fails the check.
                EXPECT_TRUE(grid.GetCellLook(row, column).style.readOnly.value_or(false));
                EXPECT_FALSE(grid.CanActivateCell(row, column));
            }
        }
        // A locked cell may still become current. It just cannot be opened for editing, so no
        // combo is placed over it.
        ASSERT_TRUE(grid.SetCurrentCell(1, 1));
        EXPECT_FALSE(grid.GetDialogCombo()->isVisible()) << "no heading drop-down over a locked cell";
        // A real change is made before OK, so that the unchanged record below comes from the lock
        // and not from having nothing to store.
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_TEXTAFTER);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
    });
    group.m_bLastAR = 0;
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0, ctrl.GetDefinition().changed);
}

TEST_F(ModifyDocDlgTest, OkMarksTheRecordChangedForAnyPartOrColumnChangeAsTable) {
    struct ChangeCase {
        const char* name;
        std::function<void(CModifyDocDlg&)> change;
        int changed;
        size_t columns;  // the arrays after OK: refilled only when changed
    };
    // Builds an action that types a width into the first definition. The text is kept as a
    // pointer, so it has to outlive the action, as the string literals used below do.
    const auto width = [](const char* text) {
        return [text](CModifyDocDlg& dialog) {
            CArDefAltGrid& grid = *dialog.GetGrid();
            grid.setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(grid.SetCurrentCell(1, 1 + CArDefAltGrid::kWidth));
            QTest::keyClicks(&grid, QString::fromLatin1(text));
            // Return goes to the cell's editor when typing has opened one, and to the grid
            // otherwise.
            QWidget* editor = grid.GetActiveEditor();
            QTest::keyClick(editor ? editor : static_cast<QWidget*>(&grid), Qt::Key_Return);
            QApplication::processEvents();
        };
    };
    // A change refills the arrays from the grid: two columns for A, three when the count is
    // raised, and still two with the table switched off. Typing 20 over a width of 20 counts as no
    // change, so it is the values that are compared, not whether a cell was edited.
    const ChangeCase cases[] = {
        {"nothing", [](CModifyDocDlg&) {}, 0, 0},
        {"text before off", [](CModifyDocDlg& d) { ModDocClick(d, CModifyDocDlg::IDC_MODDOC_TEXTBEFORE); }, 1, 2},
        {"text after off", [](CModifyDocDlg& d) { ModDocClick(d, CModifyDocDlg::IDC_MODDOC_TEXTAFTER); }, 1, 2},
        {"table off", [](CModifyDocDlg& d) { ModDocClick(d, CModifyDocDlg::IDC_MODDOC_TABLE); }, 1, 2},
        {"line toggled", [](CModifyDocDlg& d) { ModDocClick(d, CModifyDocDlg::IDC_MODDOC_LINE); }, 1, 2},
        {"three columns",
         [](CModifyDocDlg& d) { ModDocTypeAndTab(d.GetDlgItem(CModifyDocDlg::IDC_MODDOC_COLUMNS), "3"); }, 1, 3},
        {"a width", width("30"), 1, 2},
        {"the same width", width("20"), 0, 0},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // OK writes to the record but not to the heading, and nothing is committed here, so every
        // case starts from the same two columns.
        const int result = Run(&A(), false, false, [&c](CModifyDocDlg& dialog) {
            c.change(dialog);
            ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
        });
        ASSERT_EQ(IDOK, result);
        EXPECT_EQ(c.changed, ctrl.GetDefinition().changed);
        EXPECT_EQ(c.columns, ctrl.GetDefinition().headings.size());
    }
}

TEST_F(ModifyDocDlgTest, TheLinkedNoteNumberIsPrintedBesideItsRowInTheTemplatePrintout) {
    // The group's own controller, the one the template printout asks.
    const CReportCtrlFactory factory = SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
    // The temporary factory has to be in force during this reset, as the previous one is put back
    // directly after it, before the controller is fetched.
    group.ResetReportCtrl();
    (void)SetReportCtrlFactory(factory);
    CArReportCtrl* own = GetArReportCtrl();
    ASSERT_NE(nullptr, own);
    // The dialog, the window and the controller are all switched to the group's report. With one
    // of them left on the fixture's, the link would be made in one report and the printout would
    // ask another.
    rep = own;
    window.ctrl = own;
    ctrl.SetReportCtrl(own);
    ASSERT_TRUE(own->AdoptTemplate(ModDocDlgDoc("Mall")));
    auto data = ModDocDlgDoc("Data");
    data->MarkAll();
    auto note = LevelRub("Not Immateriella tillgångar", 2);
    note->m_nNoteMark = 1;
    CReportRub* heading = note.get();
    ASSERT_EQ(0, data->GetRub(2)->AddSubRub(std::move(note)));
    ASSERT_TRUE(own->AdoptData(std::move(data)));
    // From here on the tree shows the group's report, so that Run can find the note just added
    // there.
    list.Rebuild(*own);

    // A row with an amount: rows at zero are not printed.
    const char* const rowText = "Balanserade utgifter för utvecklingsarbeten och liknande arbeten";
    const int result = Run(heading, false, false, [rowText](CModifyDocDlg& dialog) {
        ModDocLinkGoodwill(IDC_KOPPLA_NOT_OK, rowText);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_LINK);
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
    });
    ASSERT_EQ(IDOK, result);
    ASSERT_EQ(heading, ctrl.CommitRubEdit());
    // It is the only note and so gets number 1, which the search in the printout below depends on.
    ASSERT_EQ(1, heading->m_nNoteNumber);

    // The group's balance sheet printed with its note column.
    CBrRrReportLink* previousLink = &GetBrRrReportLink();
    // Saved together with the link above, because both are replaced for the printing and are
    // shared by the whole test program.
    const auto previousPrintouts = PrintoutProviders().annualReport;
    InstallReportStatements(&OpenArReportContext);
    ResetPrintEngine();
    // Declared before the printer that draws on it, so it is destroyed after it.
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    CBrRrTreeNodePtrList& br = Tree(group.m_pBrSamtrak);
    // Attached for the printing only. The tree belongs to the group and outlives this test's
    // printer, so the pointer is taken back right after PrintTemplate.
    br.SetLinePrint(&lp);
    br.PrintTemplate(kMallNotes);
    br.SetLinePrint(nullptr);
    std::string dump;
    // All pages go into one text in page order, so the row is found wherever the page breaks fall.
    for (int page = 0; page < lp.GetPageCount(); ++page) dump += printtest::DumpPage(lp, page);
    RemoveReportStatements();
    (void)SetBrRrReportLink(previousLink);
    PrintoutProviders().annualReport = previousPrintouts;
    ResetPrintEngine();
    rep = &report;
    ctrl.SetReportCtrl(&report);
    group.ResetReportCtrl();

    // The row's label is wider than the label column and takes two lines;
    // the note's number stands on its last line beside the amount, and no
    // row above carries one.
    const std::string text = codepage::Cp1252ToUtf8(dump);
    // The search text goes through the same conversion as the dump, since the ö would not match
    // otherwise. The quotes are those the dump puts around each printed text.
    const size_t row = text.find(codepage::Cp1252ToUtf8("'Balanserade utgifter för utvecklingsarbeten och'"));
    ASSERT_NE(std::string::npos, row) << text.substr(0, 2000);
    const size_t firstLineEnd = text.find("LineBreak", row);
    // Looks only at the stretch from the label to its line break. The quotes in '1' keep a digit
    // inside an amount from being taken for the note number.
    EXPECT_EQ(std::string::npos, text.substr(row, firstLineEnd - row).find("'1'"));
    // The search starts at the end of the first line, so it finds the continuation of this label
    // and not an earlier text.
    const size_t last = text.find("'liknande arbeten'", firstLineEnd);
    ASSERT_NE(std::string::npos, last) << text.substr(row, 600);
    // The first text after the break and the last one up to the label's second part are the same,
    // so nothing is printed before it on that line.
    EXPECT_EQ(text.find("Text", firstLineEnd), text.rfind("Text", last)) << "the label's second part opens its line";
    const size_t lineEnd = text.find("LineBreak", last);
    const std::string near = text.substr(last, lineEnd - last);
    EXPECT_NE(std::string::npos, near.find("'1'")) << near;
    // The text before the row is searched too, so a number placed on a wrong row further up would
    // be noticed.
    EXPECT_EQ(std::string::npos, text.substr(0, row).find("'1'")) << "no note number above the row";
}

}  // namespace
