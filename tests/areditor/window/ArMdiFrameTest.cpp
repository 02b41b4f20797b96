// The annual-report window offscreen in the main window over a small
// report, hosting the editor: every command of the frame reaches the
// editor and shows there (the dialog it opens, the document it selects,
// the row it adds or takes away, the mark it sets), the navigation states,
// the table-row messages and their answers, the description pane on
// activation, one window for 33106, the closing check's "Gå till" and the
// print centre's end of the editing.
#include "areditor/window/ArDlgCmdsTestSupport.h"
#include "areditor/window/ArDlgTestSupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

#include <functional>
#include <memory>

#include "annualreport/document/RepTabell.h"
#include "annualreport/format/ArCellFormat.h"
#include "shell/TreeKeySupport.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/print/PrintProviders.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/InstallClosingCheck.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog.h"

namespace {

using namespace ardlgcmdstest;

// Where the user works in the editor when a command comes.
enum class ArFramePlace {
    Tree,           // the document tree, on "Noter"
    Heading,        // the heading edit of "Noter"
    Text,           // the body text before the table of "Noter"
    DataCell,       // the table of "Noter": "rad 2", its amount
    ColumnHeading,  // the table of "Noter": the heading of its amount column
};

class ArMdiFrameTest : public ArDlgCmdsTest {
protected:
    CArMDI* Window(CArDlg& dlg) const { return dynamic_cast<CArMDI*>(dlg.GetHost()); }
    int ArWindows() const {
        int n = 0;
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (dynamic_cast<CArMDI*>(sub)) ++n;
        return n;
    }
    bool EnabledAfterUpdate(int id) {
        for (int position = 0; position < 5; ++position) frame->UpdateMenuCommandUI(frame->MenuPopup(position));
        frame->UpdateToolBarsCommandUI();
        return frame->CommandAction(id)->isEnabled();
    }
    // "Noter" current in edit mode, the focus where the place says.
    void GoTo(CArDlg& dlg, ArFramePlace place) {
        // A dialog that closed took the activation; the desktop gives it back.
        Activate();
        ClickRub(dlg, &Notes());
        switch (place) {
        case ArFramePlace::Tree: dlg.GetTree()->setFocus(); break;
        case ArFramePlace::Heading: ClickIn(dlg.GetHeadingEdit()); break;
        case ArFramePlace::Text: ClickIn(dlg.GetRichEdit1()); break;
        case ArFramePlace::DataCell: FocusCell(dlg, 2, 1); break;
        case ArFramePlace::ColumnHeading: FocusCell(dlg, 0, 1); break;
        }
        QApplication::processEvents();
    }
    // The titles of the modal dialogs shown while the action ran, in
    // order; each is ended with Cancel as the user would close it.
    static std::vector<std::string> DialogsShownBy(const std::function<void()>& action) {
        std::vector<std::string> titles;
        QPointer<QWidget> ended;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&titles, &ended] {
            auto* dialog = dynamic_cast<CPDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog == ended) return;
            ended = dialog;
            titles.push_back(GetWindowText(dialog).str());
            dialog->EndDialog(IDCANCEL);
        });
        closer.start();
        action();
        QApplication::processEvents();
        return titles;
    }
    // The texts of the table's first column, "|" between rows.
    static std::string FirstColumn(const CRepTabell* table) {
        std::string texts;
        for (int r = 0; table && r < table->GetRowCount(); ++r) texts += (r ? "|" : "") + table->GetCellText(0, r).str();
        return texts;
    }
    const CRepTabell* ShownTable(CArDlg& dlg) { return dlg.GetController().GetTable(dlg.GetTableIndex()); }
};

TEST_F(ArMdiFrameTest, TheWindowIsAnAnnualReportFrameHostingTheEditor) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CArMDI* window = Window(*dlg);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFrameClassName(), "CArMDI");
    EXPECT_EQ(window->GetKind(), 950);
    EXPECT_EQ(dlg->GetWindowKind(), 950);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Årsredovisning"));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(dlg->GetEditorTemplate().id, 819);
    EXPECT_EQ(window->widget(), dlg);
    EXPECT_EQ(window->GetEditor(), dlg);
    EXPECT_EQ(frame->ActiveChildWindow(), dlg);
    // The editor is over the open group's report.
    EXPECT_EQ(dlg->GetController().GetReportCtrl(), report);
    EXPECT_EQ(dlg->GetTree()->count(), 7) << "the root and the six headings";
}

// Ctrl+D wherever the user works in the window, which hands the frame's
// commands to its editor: the hidden tree shows, the command passing the
// window once.
TEST_F(ArMdiFrameTest, CtrlDShowsTheDocumentTreeWhereverTheUserWorks) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    struct Case {
        const char* name;
        ArFramePlace place;
    };
    const Case cases[] = {
        {"the document tree", ArFramePlace::Tree},
        {"the heading", ArFramePlace::Heading},
        {"the body text", ArFramePlace::Text},
        {"a table cell", ArFramePlace::DataCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoTo(*dlg, c.place);
        shelltest::PressCtrlDAndSeeTheTree(*frame);
    }
}

TEST_F(ArMdiFrameTest, TheFramesCommandsOpenTheEditorsDialogsForWhereTheUserWorks) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    struct ArFrameDialogCase {
        const char* what;
        int command;
        ArFramePlace place;
        std::vector<std::string> dialogs;
    };
    const ArFrameDialogCase cases[] = {
        {"Skapa", kArCmdCreate, ArFramePlace::Tree, {"Skapa nytt dokument"}},
        {"Ändra uppgifter", kArCmdChange, ArFramePlace::Tree, {"Ändra dokument"}},
        {"Hämta grunduppgifter", kArCmdBaseData, ArFramePlace::Text, {"Hämta grunduppgifter"}},
        {"Uppgifter ÅR", kArCmdMatrix, ArFramePlace::Tree, {"Uppgifter ÅR"}},
        {"Alt+Enter in a body text", kArCmdProperties, ArFramePlace::Text, {"Egenskaper text"}},
        {"Alt+Enter in a table cell", kArCmdProperties, ArFramePlace::DataCell, {"Egenskaper cell"}},
        {"Alt+Enter in the heading", kArCmdProperties, ArFramePlace::Heading, {"Egenskaper rubrik"}},
        {"Alt+Enter in the tree", kArCmdProperties, ArFramePlace::Tree, {"Ändra dokument"}},
        {"the row dialog", kArCmdRowProperties, ArFramePlace::DataCell, {"Egenskaper rad"}},
        {"the row dialog on the heading row", kArCmdRowProperties, ArFramePlace::ColumnHeading, {}},
        {"the cell dialog", kArCmdCellProperties, ArFramePlace::DataCell, {"Egenskaper cell"}},
        {"the cell dialog on a column heading", kArCmdCellProperties, ArFramePlace::ColumnHeading, {"Egenskaper cell"}},
        {"the text dialog", kArCmdTextProperties, ArFramePlace::Text, {"Egenskaper text"}},
        {"the heading dialog", kArCmdHeadingProperties, ArFramePlace::Heading, {"Egenskaper rubrik"}},
    };
    for (const ArFrameDialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(*dlg, c.place);
        bool taken = false;
        EXPECT_EQ(DialogsShownBy([&] { taken = frame->SendCommand(c.command); }), c.dialogs);
        EXPECT_TRUE(taken);
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_EQ(reporttest::RubNames(Data()), "Förvaltningsberättelse Noter Principer Sist") << "cancelled";
    }
    // The keys come through the main window's key table: Ctrl+Ä changes.
    GoTo(*dlg, ArFramePlace::Tree);
    EXPECT_EQ(DialogsShownBy([&] {
                  EXPECT_TRUE(frame->SendCommand(TranslateAccelerator(Qt::Key_Adiaeresis, Qt::ControlModifier)));
              }),
              std::vector<std::string>{"Ändra dokument"});
}

TEST_F(ArMdiFrameTest, TheDroppedAndTheUnknownCommandsChangeNothing) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    GoTo(*dlg, ArFramePlace::Tree);
    struct ArFrameDropCase {
        int command;
        bool taken;
        const char* why;
    };
    const ArFrameDropCase cases[] = {
        {kArCmdNothing, true, "45000 is taken and dropped (the tree's own menu opens the document dialog)"},
        {kArCmdDropped, true, "Ctrl+O is taken so that nothing else opens on it"},
        {45001, false, "a number the frame does not know is not taken"},
    };
    for (const ArFrameDropCase& c : cases) {
        SCOPED_TRACE(c.why);
        ClearModifiedFlags();
        bool taken = !c.taken;
        EXPECT_TRUE(DialogsShownBy([&] { taken = frame->SendCommand(c.command); }).empty());
        EXPECT_EQ(taken, c.taken);
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_EQ(DataModified(), 0);
        EXPECT_EQ(dlg->GetController().GetCurrentRub(), &Notes());
        EXPECT_FALSE(dlg->IsReviewMode());
        EXPECT_EQ(frame->ActiveChildWindow(), dlg);
    }
}

TEST_F(ArMdiFrameTest, TheDocumentCommandsDeleteMarkToggleTheModeAndDescribe) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    GoTo(*dlg, ArFramePlace::Tree);

    // "Ta bort" asks for the current document by its title.
    messages.QueueAnswer(2);
    EXPECT_TRUE(frame->SendCommand(kArCmdDelete));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska 'Noter' tas bort?"});
    EXPECT_EQ(reporttest::RubNames(Data()), "Förvaltningsberättelse Noter Principer Sist") << "&Nej keeps it";

    // "Klarmarkera" (45020, the dialog's 33031) both ways.
    EXPECT_TRUE(frame->SendCommand(kArCmdDone));
    EXPECT_EQ(Notes().GetStatus().m_nStatus, CStatus::kKlar);
    EXPECT_TRUE(frame->SendCommand(kArCmdDone));
    EXPECT_EQ(Notes().GetStatus().m_nStatus, 0);
    EXPECT_TRUE(TakeBoxes().empty());

    // "Granska" and "Redigera".
    ASSERT_FALSE(dlg->IsReviewMode());
    EXPECT_TRUE(frame->SendCommand(kArCmdReview));
    EXPECT_TRUE(dlg->IsReviewMode());
    EXPECT_TRUE(dlg->GetPreview()->isVisible());
    EXPECT_TRUE(frame->SendCommand(kArCmdReview));
    EXPECT_FALSE(dlg->IsReviewMode());

    // "Beskrivning" opens the description pane.
    ASSERT_EQ(GetHelpPane(), nullptr);
    EXPECT_TRUE(frame->SendCommand(kArCmdDescription));
    QApplication::processEvents();
    ASSERT_NE(GetHelpPane(), nullptr);
    EXPECT_TRUE(GetHelpPane()->isVisible());

    // "Ta bort" answered &Ja: the document goes.
    Activate();
    messages.QueueAnswer(1);
    EXPECT_TRUE(frame->SendCommand(kArCmdDelete));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska 'Noter' tas bort?"});
    EXPECT_EQ(reporttest::RubNames(Data()), "Förvaltningsberättelse Principer Sist");
}

TEST_F(ArMdiFrameTest, TheFormatCommandsMarkTheHeadingAndTheSelectedText) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    struct ArFrameHeadingCase {
        const char* what;
        int command;
        int CReportRub::*own;
        int CArCellFormat::*shown;
    };
    const ArFrameHeadingCase cases[] = {
        {"Fet", kArCmdBold, &CReportRub::m_nBold, &CArCellFormat::m_nBold},
        {"Kursiv", kArCmdItalic, &CReportRub::m_nItalic, &CArCellFormat::m_nItalic},
        {"Understruken", kArCmdUnderline, &CReportRub::m_nUnderline, &CArCellFormat::m_nUnderline},
    };
    for (const ArFrameHeadingCase& c : cases) {
        SCOPED_TRACE(c.what);
        GoTo(*dlg, ArFramePlace::Heading);
        CArCellFormat before;
        ASSERT_TRUE(dlg->GetHeadingFormat(before));
        ASSERT_EQ(Notes().*c.own, -1) << "inherited before";
        EXPECT_TRUE(frame->SendCommand(c.command));
        EXPECT_EQ(Notes().*c.own, before.*c.shown == 1 ? 0 : 1) << "the heading's own, toggled";
        EXPECT_EQ(Principles().*c.own, -1) << "no other heading";
    }
    const QFont font = dlg->GetHeadingEdit()->font();
    EXPECT_EQ(font.bold(), Notes().m_nBold == 1);
    EXPECT_EQ(font.italic(), Notes().m_nItalic == 1);
    EXPECT_EQ(font.underline(), Notes().m_nUnderline == 1);

    // "Upphöjd text" on the first two letters of the body text.
    GoTo(*dlg, ArFramePlace::Text);
    CPRichEditCtrl* text = dlg->GetRichEdit1();
    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 2; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(text->textCursor().selectedText(), QStringLiteral("Te"));
    EXPECT_TRUE(frame->SendCommand(kArCmdSuperscript));
    QTextCursor look(text->document());
    look.setPosition(1);
    EXPECT_EQ(look.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript) << "inside the selection";
    look.setPosition(4);
    EXPECT_EQ(look.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal) << "after it";
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ArMdiFrameTest, TheNavigationCommandsMoveTheDocumentListsSelectionAndTheirStatesFollow) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    GoTo(*dlg, ArFramePlace::Tree);
    CArTreeListBox* tree = dlg->GetTree();
    const int last = tree->count() - 1;
    ASSERT_EQ(last, 6) << "the root and six headings";
    struct ArFrameStepCase {
        const char* what;
        int command;
        int row;
        int firstAndPrevious;
        int nextAndLast;
    };
    const ArFrameStepCase steps[] = {
        {"first: the root", kArCmdFirst, 0, 0, 1},
        {"next", kArCmdNext, 1, 1, 1},
        {"last", kArCmdLast, last, 1, 0},
        {"previous", kArCmdPrevious, last - 1, 1, 1},
        {"next at the end", kArCmdNext, last, 1, 0},
        {"previous twice", kArCmdPrevious, last - 1, 1, 1},
    };
    const auto expectStates = [&](int firstAndPrevious, int nextAndLast) {
        for (const int id : {kArCmdFirst, kArCmdPrevious, kArCmdNext, kArCmdLast, kArCmdCreate, kArCmdChange, kArCmdDelete}) {
            SCOPED_TRACE(id);
            ardlgtest::ArDlgCmdUI ui(id);
            frame->UpdateCommandUI(ui);
            // "Ta bort" needs a heading (the root has none); "Skapa" and
            // "Ändra uppgifter" are always there.
            int expected = 1;
            if (id == kArCmdDelete)
                expected = dlg->GetController().GetCurrentRub() ? 1 : 0;
            else if (id == kArCmdNext || id == kArCmdLast)
                expected = nextAndLast;
            else if (id == kArCmdFirst || id == kArCmdPrevious)
                expected = firstAndPrevious;
            EXPECT_EQ(ui.enabled, expected);
            EXPECT_EQ(ui.checked, 0);
        }
    };
    for (const ArFrameStepCase& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(frame->SendCommand(s.command));
        EXPECT_EQ(tree->GetCurSel(), s.row);
        EXPECT_EQ(dlg->GetController().GetCurrentNode(), tree->GetNodeAt(s.row)) << "the editor shows it";
        expectStates(s.firstAndPrevious, s.nextAndLast);
    }
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), &Principles());
    {
        SCOPED_TRACE("none selected");
        tree->SetCurSel(-1);
        expectStates(1, 1);
        EXPECT_TRUE(frame->SendCommand(kArCmdFirst));
        EXPECT_EQ(tree->GetCurSel(), 0);
    }
}

TEST_F(ArMdiFrameTest, AReportWithoutDocumentsListsOnlyTheRootAndNavigatesNowhere) {
    auto empty = std::make_unique<CReportDoc>(CString("Data"));
    empty->MarkAll();
    ASSERT_TRUE(report->AdoptData(std::move(empty)));
    ClearModifiedFlags();
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->GetTree()->count(), 1);
    EXPECT_EQ(dlg->GetTree()->GetCurSel(), 0);
    for (const int id : {kArCmdFirst, kArCmdPrevious, kArCmdNext, kArCmdLast, kArCmdDelete}) {
        SCOPED_TRACE(id);
        ardlgtest::ArDlgCmdUI ui(id);
        frame->UpdateCommandUI(ui);
        EXPECT_EQ(ui.enabled, 0);
        EXPECT_EQ(ui.checked, 0);
    }
    for (const int id : {kArCmdFirst, kArCmdPrevious, kArCmdNext, kArCmdLast}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(frame->SendCommand(id));
        EXPECT_EQ(dlg->GetTree()->GetCurSel(), 0);
        EXPECT_EQ(dlg->GetController().GetCurrentRub(), nullptr);
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ArMdiFrameTest, TheTableRowMessagesChangeTheCurrentTableAndAnswerOnlyWhileTheEditorIsShown) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CArMDI* window = Window(*dlg);
    ASSERT_NE(window, nullptr);
    GoTo(*dlg, ArFramePlace::DataCell);
    ASSERT_EQ(FirstColumn(ShownTable(*dlg)), "ab|rad 2|rad 3");

    // 506 and the window's 2326: an empty row before the current one.
    EXPECT_TRUE(frame->SendCommand(kArCmdInsertRow));
    EXPECT_EQ(FirstColumn(ShownTable(*dlg)), "ab||rad 2|rad 3");
    EXPECT_EQ(window->InsertTableRow(), 1);
    EXPECT_EQ(FirstColumn(ShownTable(*dlg)), "ab|||rad 2|rad 3");
    EXPECT_TRUE(TakeBoxes().empty()) << "no question";

    // 2325 asks; &Nej answers 0 and keeps the row, &Ja 1 and takes it.
    messages.QueueAnswer(2);
    EXPECT_EQ(window->DeleteTableRow(), 0);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska aktuell rad tas bort?"});
    EXPECT_EQ(FirstColumn(ShownTable(*dlg)), "ab|||rad 2|rad 3");
    messages.QueueAnswer(1);
    EXPECT_EQ(window->DeleteTableRow(), 1);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska aktuell rad tas bort?"});
    EXPECT_EQ(FirstColumn(ShownTable(*dlg)), "ab||rad 2|rad 3");
    // 505 as the same message.
    messages.QueueAnswer(1);
    EXPECT_TRUE(frame->SendCommand(kArCmdDeleteRow));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Ska aktuell rad tas bort?"});
    EXPECT_EQ(FirstColumn(ShownTable(*dlg)), "ab|rad 2|rad 3");
    // The table's heading row is no row to delete: 0 without a question.
    GoTo(*dlg, ArFramePlace::ColumnHeading);
    EXPECT_EQ(window->DeleteTableRow(), 0);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(FirstColumn(ShownTable(*dlg)), "ab|rad 2|rad 3");

    // The editor hidden: both answer 0 and the table stays.
    GoTo(*dlg, ArFramePlace::DataCell);
    dlg->hide();
    ClearModifiedFlags();
    // A question would be answered &Ja.
    messages.QueueAnswer(1);
    EXPECT_EQ(window->DeleteTableRow(), 0);
    EXPECT_EQ(window->InsertTableRow(), 0);
    EXPECT_TRUE(frame->SendCommand(kArCmdDeleteRow));
    EXPECT_TRUE(frame->SendCommand(kArCmdInsertRow));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(FirstColumn(ShownTable(*dlg)), "ab|rad 2|rad 3");
    EXPECT_EQ(DataModified(), 0);
}

TEST_F(ArMdiFrameTest, TheAnnualReportCommandIsGreyedUntilTheInstallAndOpensOneWindow) {
    AnnualReportHooks() = AnnualReportHooksState();
    EXPECT_FALSE(EnabledAfterUpdate(ID_ANNUAL_REPORT));
    EXPECT_FALSE(frame->SendCommand(ID_ANNUAL_REPORT));
    EXPECT_EQ(ArWindows(), 0);
    InstallArWindow();
    EXPECT_TRUE(EnabledAfterUpdate(ID_ANNUAL_REPORT));
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    QPointer<CArDlg> first = Editor();
    ASSERT_NE(first, nullptr);
    // Another child comes forward; 33106 again activates the same window.
    auto* other = new QLineEdit;
    frame->AddMDIChild(other);
    QCoreApplication::processEvents();
    ASSERT_NE(frame->ActiveChildWindow(), first.data());
    EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
    QCoreApplication::processEvents();
    EXPECT_EQ(ArWindows(), 1);
    ASSERT_TRUE(first) << "the first window stays";
    EXPECT_EQ(Editor(), first.data());
    EXPECT_EQ(frame->ActiveChildWindow(), first.data());
}

TEST_F(ArMdiFrameTest, DeactivatingHidesTheDescriptionPaneAndKeepsTheFocus) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    QMdiSubWindow* arWindow = frame->MdiArea()->activeSubWindow();
    ASSERT_EQ(arWindow, Window(*dlg));
    ASSERT_TRUE(frame->SendCommand(kArCmdDescription));
    QCoreApplication::processEvents();
    QPointer<QWidget> pane = GetHelpPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible());
    // The offscreen platform activates every shown window; the desktop
    // keeps the main window active.
    Activate();
    auto* edit = new QLineEdit;
    QMdiSubWindow* other = frame->AddMDIChild(edit);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->MdiArea()->activeSubWindow(), other);
    EXPECT_FALSE(pane->isVisible());
    frame->MdiArea()->setActiveSubWindow(arWindow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    // Shown as a description: the main window keeps the keyboard (the
    // test gives the main window its activation back as a desktop would
    // keep it).
    EXPECT_TRUE(pane->testAttribute(Qt::WA_ShowWithoutActivating));
    frame->activateWindow();
    QCoreApplication::processEvents();
    frame->MdiArea()->setActiveSubWindow(other);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // The deactivation hid the pane; the focus stays in the other window.
    EXPECT_FALSE(pane->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Active again: the pane comes back.
    frame->MdiArea()->setActiveSubWindow(arWindow);
    QCoreApplication::processEvents();
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->isVisible());
}

TEST_F(ArMdiFrameTest, TheClosingChecksGoToOpensTheWindowOnTheNote) {
    InstallClosingCheck();
    AnnualReportHooks() = AnnualReportHooksState();
    CNotCheck check(1, "Noten stämmer inte", "", 0, 0, "principer");
    // Before the install nothing opens.
    check.GoTo();
    EXPECT_EQ(ArWindows(), 0);
    InstallArWindow();
    check.GoTo();
    QApplication::processEvents();
    CArDlg* dlg = Editor();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), &Principles()) << "found by its name in any case";
    EXPECT_EQ(dlg->GetTree()->GetCurSel(), RowOf(*dlg, &Principles()));
    // Again from another document: the same window, the note selected once
    // more.
    ClickRub(*dlg, &Notes());
    ASSERT_EQ(dlg->GetController().GetCurrentRub(), &Notes());
    check.GoTo();
    QApplication::processEvents();
    EXPECT_EQ(ArWindows(), 1);
    EXPECT_EQ(Editor(), dlg);
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), &Principles());
    EXPECT_EQ(dlg->GetTree()->GetCurSel(), RowOf(*dlg, &Principles()));
}

TEST_F(ArMdiFrameTest, ThePrintCentreEndsTheEditingOnlyOfTheActiveWindow) {
    CArDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    const auto& printouts = PrintoutProviders().annualReport;
    ASSERT_TRUE(printouts);
    const auto stored = [this] {
        const CReportAlt* alt = Notes().PeekCurrentAlt();
        const auto* text = alt ? dynamic_cast<const CRepText*>(alt->GetPart(0)) : nullptr;
        return text ? text->GetTexts().str() : std::string();
    };
    // The first letter is stored at once; the next ones wait for the text
    // to be left.
    GoTo(*dlg, ArFramePlace::Text);
    CPRichEditCtrl* text = dlg->GetRichEdit1();
    ClickIn(text->viewport(), QPoint(2, 2));
    QTest::keyClicks(text, "Y");
    QApplication::processEvents();
    ASSERT_EQ(stored().find('Y'), 0u) << stored();
    QTest::keyClicks(text, "Zebra");
    QApplication::processEvents();
    ASSERT_TRUE(dlg->IsTextDirty());
    ASSERT_EQ(stored().find("Zebra"), std::string::npos);
    printouts->CloseActiveEditor();
    EXPECT_FALSE(dlg->IsTextDirty());
    EXPECT_NE(stored().find("Zebra"), std::string::npos) << stored();

    // Another window active (the focus leaving stored the text): keys that
    // still reach the editor's text wait there, the print leaves them.
    frame->AddMDIChild(new QLineEdit);
    QCoreApplication::processEvents();
    ASSERT_NE(frame->ActiveChildWindow(), dlg);
    QTest::keyClicks(text, "Kvar");
    QApplication::processEvents();
    ASSERT_TRUE(dlg->IsTextDirty());
    printouts->CloseActiveEditor();
    EXPECT_TRUE(dlg->IsTextDirty());
    EXPECT_EQ(stored().find("Kvar"), std::string::npos) << stored();
}

}  // namespace
