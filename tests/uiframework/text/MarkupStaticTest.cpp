// Marked-up static texts and their link buttons in a dialog with areas:
// which statics become marked-up texts, the info looks, the tab order, the
// keys and clicks of the link buttons, what a link may open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "IdlePaintCounter.h"
#include "foundation/ShellFakes.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/ToolTipCtrl.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/MarkupText.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/PTextButton.h"
#include "uiframework/text/QtRichText.h"

using namespace drawtext;

namespace {

using Argv = std::vector<std::string>;

enum : int {
    IDT_INFO = 3001,
    IDC_FIRST = 3002,
    IDT_LINKS = 3003,
    IDC_LAST = 3004,
    IDT_PLAIN = 3005,
    IDT_NCINFO = 3006,
    IDC_INSIDE = 3007,
    IDT_SUBINFO = 3008,
    IDT_LOWER = 3009,
    IDT_UNSAFE = 3010,
    IDC_BOX = 3011,
    IDT_DATA = 3012,
};

// A company name from an imported file, shown in a marked-up text.
const CString g_dataText = CString("{b:Bolag:} ") + NeutralizeMarkup("{Lfile:/x}");

// The table stores a pointer into g_dataText, so that string must stay defined above it; globals
// of one file are initialised in the order they are written. IDC_INSIDE comes before IDT_NCINFO on
// purpose, although it lies within that text's rectangle: the tab order test expects the text to
// be moved ahead of it.
const DlgItem kItems[] = {
    {IDT_INFO, DlgItemKind::Static,
     "#INFOSe {PB12:kontoplanen\nÖppnar kontoplanen} eller {L<https>www.example.se:webben}.", 7, 7, 200, 24, 0},
    {IDC_FIRST, DlgItemKind::Edit, "", 7, 36, 100, 12, DIS_TABSTOP},
    {IDT_LINKS, DlgItemKind::Static, "{PA7:Ett}  {PB8:Två}", 7, 52, 100, 10, 0},
    {IDC_LAST, DlgItemKind::Edit, "", 7, 64, 100, 12, DIS_TABSTOP},
    {IDT_PLAIN, DlgItemKind::Static, "Vanlig & text", 7, 80, 100, 8, 0},
    {IDC_INSIDE, DlgItemKind::Edit, "", 130, 45, 60, 12, DIS_TABSTOP},
    {IDT_NCINFO, DlgItemKind::Static, "#NCINFOOrd", 120, 36, 90, 30, 0},
    {IDT_SUBINFO, DlgItemKind::Static, "#SUBINFO#INFOGul", 7, 92, 100, 20, 0},
    {IDT_LOWER, DlgItemKind::Static, "#info synlig", 120, 92, 90, 20, 0},
    {IDT_UNSAFE, DlgItemKind::Static, "{L/bin/sh:Kör}", 7, 116, 100, 10, 0},
    {IDC_BOX, DlgItemKind::GroupBox, "#GRPUppgifter", 7, 130, 200, 30, 0},
    {IDT_DATA, DlgItemKind::Static, g_dataText.c_str(), 14, 142, 180, 10, 0},
    {IDOK, DlgItemKind::DefPushButton, "OK", 100, 166, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 155, 166, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kTemplate{5101, "Texter", 215, 185, 0, kItems, static_cast<int>(std::size(kItems))};

class TextDialog : public CPDialog2 {
public:
    TextDialog() : CPDialog2(kTemplate) {}
    // Keeps the reports in the order they arrive, so a test can check the number of reports as
    // well as their content.
    void OnTextAction(int textId, int number) override { actions.emplace_back(textId, number); }
    std::vector<std::pair<int, int>> actions;
};

// Goes from the text and the index of the run, counted from 0, to the button's control id, and
// from there to the button.
CPTextButton* LinkButton(TextDialog& dialog, int textId, int index) {
    return dialog.GetTextButton(dialog.GetTextLinkButtonId(textId, index));
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, Qt::Key(key), mods); }

// Each test gets a new dialog, since the framework builds the fixture anew for each one. Focus,
// changed texts and recorded actions therefore do not carry over.
class MarkupStaticTest : public ::testing::Test {
protected:
    void SetUp() override { ShowActive(dialog); }
    void TearDown() override { dialog.DestroyWindow(); }
    TextDialog dialog;
};

TEST_F(MarkupStaticTest, StaticsWithMarkupOrTagsBecomeMarkedUpTexts) {
    struct Case {
        const char* name;
        int id;
        bool markedUp;
        const char* markup;
        bool subInfo;
        bool framed;
        int buttons;
    };
    // Tags in capitals are cut from the text and set its look. The lower-case #info shows the
    // difference: it gives the frame too, but stays in the text. #SUBINFO is followed by a second
    // tag, #INFO, and both come off.
    const Case cases[] = {
        {"info text", IDT_INFO, true,
         "Se {PB12:kontoplanen\nÖppnar kontoplanen} eller {L<https>www.example.se:webben}.", false, true, 2},
        {"link runs", IDT_LINKS, true, "{PA7:Ett}  {PB8:Två}", false, false, 2},
        {"plain text stays a label", IDT_PLAIN, false, "Vanlig & text", false, false, 0},
        {"info without frame", IDT_NCINFO, true, "Ord", false, false, 0},
        {"framed sub-info", IDT_SUBINFO, true, "Gul", true, true, 0},
        {"lower-case tag stays visible", IDT_LOWER, true, "#info synlig", false, true, 0},
        {"neutralised data shows as text", IDT_DATA, true, "{b:Bolag:} (Lfile:/x)", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPText* text = GetMarkupText(&dialog, c.id);
        EXPECT_EQ(text != nullptr, c.markedUp);
        EXPECT_EQ(dialog.GetCtrlText(c.id), c.markup);
        // Both ways of reading the text must give the markup with its braces, not the words as
        // displayed.
        EXPECT_EQ(GetWindowText(dialog.GetDlgItem(c.id)), c.markup);
        if (!text) continue;
        EXPECT_EQ(text->IsSubInfo(), c.subInfo);
        EXPECT_EQ(text->IsFramedInfo(), c.framed);
        EXPECT_EQ(text->GetLinkButtonCount(), c.buttons);
        // The index just past the last button gives 0, whereas asking the dialog for a button of a
        // plain label gives -1. The two results for "none" must not be mixed up.
        EXPECT_EQ(text->GetLinkButtonId(c.buttons), 0);
    }
    EXPECT_EQ(dialog.GetTextLinkButtonId(IDT_PLAIN, 0), -1);
}

TEST_F(MarkupStaticTest, NeutralisedDataShowsItsBracesAsText) {
    // The same text without NeutralizeMarkup would hold a link run.
    std::vector<CTextAction> actions;
    CRect box(0, 0, 1024, 20);
    // With no painter and DT_CALCRECT the text is only laid out and its runs are collected. This
    // is the counter-check: the raw braces do make a link run.
    DrawMarkedText(nullptr, dialog.GetDlgItem(IDT_DATA), "{b:Bolag:} {Lfile:/x}", box, DT_CALCRECT, actions);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, 'L');

    // Collects the text of each segment and draws nothing, so the test sees the words as a reader
    // would.
    class Recorder : public CTextPainter {
    public:
        void DrawSegment(const PLogFont&, COLORREF, const CRect&, std::string_view text, unsigned) override {
            shown += std::string(text);
        }
        std::string shown;
    } recorder;
    const CQtTextMeasurer measurer;
    PTextTarget target;
    target.measurer = &measurer;
    target.painter = &recorder;
    CRect rect(0, 0, 1024, 20);
    CPDrawText engine;
    engine.Draw(target, dialog.GetCtrlText(IDT_DATA), rect, DT_WORDBREAK, actions, false);
    // The vector still holds the link run from the call above, so Draw has to empty it as well as
    // add nothing.
    EXPECT_TRUE(actions.empty());
    // Only the first colon in the bold run separates the command from the text; the second belongs
    // to the name and is shown.
    EXPECT_EQ(recorder.shown, "Bolag: (Lfile:/x)");
}

TEST_F(MarkupStaticTest, LinkButtonsLieOverTheirRunsBeforeTheirTextInTheTabOrder) {
    CPText* links = GetMarkupText(&dialog, IDT_LINKS);
    ASSERT_TRUE(links);
    CPTextButton* first = LinkButton(dialog, IDT_LINKS, 0);
    CPTextButton* second = LinkButton(dialog, IDT_LINKS, 1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(links->geometry().contains(first->geometry().topLeft()));
    EXPECT_EQ(first->y(), links->y());
    EXPECT_LT(first->x() + first->width(), second->x());
    EXPECT_EQ(first->GetOwnerTextId(), IDT_LINKS);
    // The run is written {PA7:...} but its action has the kind 'B'; the {L...} runs have the kind
    // 'L'.
    EXPECT_EQ(first->GetAction().kind, 'B');
    EXPECT_TRUE(IsWindowClass(first, "PTextButton"));
    const std::vector<QWidget*> order = dialog.GetCtrls();
    // Gives the position in the tab order. A control that is missing from it gets the position
    // after the last one.
    const auto at = [&order](const QWidget* w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    // The expected sequence is first button, second button, then the text itself, with nothing in
    // between.
    EXPECT_EQ(at(first) + 1, at(second));
    EXPECT_EQ(at(second) + 1, at(links));
    // The info text without frame went before the control inside it.
    EXPECT_EQ(at(dialog.GetDlgItem(IDT_NCINFO)) + 1, at(dialog.GetDlgItem(IDC_INSIDE)));
}

// The same dialog with a sizing border, the link text anchored to its
// bottom-right corner.
const DlgTemplate kSizedTemplate{5102, "Texter", 215, 185, DS_RESIZABLE, kItems, static_cast<int>(std::size(kItems))};
// The row with id -1 ends the table, as no count is passed with it.
const PLayoutEntry kMovingLinksLayout[] = {{IDT_LINKS, -1, -1}, {-1, 0, 0}};

class MovingLinksDialog : public CPDialog2 {
public:
    MovingLinksDialog() : CPDialog2(kSizedTemplate) { SetLayoutTable(kMovingLinksLayout); }
};

// The layout moves a marked-up text: its link buttons stay over their runs
// (a text button does not stay behind over whatever now lies there).
TEST(MarkupStaticLayout, LinkButtonsMoveWithTheirTextWhenTheLayoutMovesIt) {
    MovingLinksDialog dialog;
    ShowActive(dialog);
    CPText* links = GetMarkupText(&dialog, IDT_LINKS);
    ASSERT_TRUE(links);
    CPTextButton* first = dialog.GetTextButton(dialog.GetTextLinkButtonId(IDT_LINKS, 0));
    CPTextButton* second = dialog.GetTextButton(dialog.GetTextLinkButtonId(IDT_LINKS, 1));
    ASSERT_TRUE(first && second);
    const QPoint text = links->pos();
    // The offsets are taken before the first resize, so an error that builds up over several
    // resizes is noticed as well.
    const QPoint firstOffset = first->pos() - text;
    const QPoint secondOffset = second->pos() - text;
    // Each step is added to the size reached before it, so the dialog grows by 30 x 40, then 80 x
    // 130, then 90 x 150 in all. The text never gets back to its first place, which the check
    // inside the loop relies on.
    for (const QSize grow : {QSize(30, 40), QSize(50, 90), QSize(10, 20)}) {
        SCOPED_TRACE(grow.height());
        dialog.resize(dialog.size() + grow);
        QApplication::processEvents();
        ASSERT_NE(links->pos(), text) << "the layout moved the text";
        EXPECT_EQ(first->pos() - links->pos(), firstOffset);
        EXPECT_EQ(second->pos() - links->pos(), secondOffset);
    }
    dialog.DestroyWindow();
}

TEST_F(MarkupStaticTest, KeysOnALinkButton) {
    CPTextButton* first = LinkButton(dialog, IDT_LINKS, 0);
    CPTextButton* second = LinkButton(dialog, IDT_LINKS, 1);
    QWidget* before = dialog.GetDlgItem(IDC_FIRST);
    QWidget* after = dialog.GetDlgItem(IDC_LAST);
    struct Case {
        const char* name;
        CPTextButton* from;
        int key;
        Qt::KeyboardModifiers mods;
        QWidget* to;
    };
    // The tab order here is edit, first button, second button, text, edit. Tab from the second
    // button lands on the last edit because the text between them takes no focus.
    const Case cases[] = {
        {"Tab to the next run", first, Qt::Key_Tab, Qt::NoModifier, second},
        {"Tab past the text", second, Qt::Key_Tab, Qt::NoModifier, after},
        {"Shift+Tab back", first, Qt::Key_Backtab, Qt::ShiftModifier, before},
        {"Down like Tab", first, Qt::Key_Down, Qt::NoModifier, second},
        {"Up like Shift+Tab", second, Qt::Key_Up, Qt::NoModifier, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus is set anew for each case, so none of them depends on where the one before
        // ended.
        c.from->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(c.from->hasFocus());
        Key(c.from, c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
    }
    // Moving between link buttons must not trigger them.
    EXPECT_TRUE(dialog.actions.empty());
}

TEST_F(MarkupStaticTest, EnterAndSpaceReportTheRunNumberFromTheQueue) {
    CPTextButton* first = LinkButton(dialog, IDT_LINKS, 0);
    CPTextButton* second = LinkButton(dialog, IDT_LINKS, 1);
    first->setFocus(Qt::OtherFocusReason);
    // The dialog has a default button that answers Enter, so the link button must use up the key
    // itself or the dialog would close.
    Key(first, Qt::Key_Return);
    // Posted: the dialog hears of it when the event loop runs.
    EXPECT_TRUE(dialog.actions.empty());
    QCoreApplication::processEvents();
    // The report carries the id of the text, not of the button, and the number written in the run:
    // 7 from {PA7:Ett}.
    EXPECT_EQ(dialog.actions, (std::vector<std::pair<int, int>>{{IDT_LINKS, 7}}));
    second->setFocus(Qt::OtherFocusReason);
    Key(second, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.actions.back(), (std::pair<int, int>{IDT_LINKS, 8}));
    // The dialog stays open: Enter was the link's.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(MarkupStaticTest, AClickKeepsTheKeysTypedMeanwhile) {
    QLineEdit mainWindow;
    mainWindow.show();
    // A key typed into the main window, waiting in the queue.
    QCoreApplication::postEvent(&mainWindow, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    CPTextButton* button = LinkButton(dialog, IDT_INFO, 0);
    // The key is already waiting when the click comes. A click that cleared or swallowed pending
    // input would lose the letter, and the line edit would stay empty.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.actions, (std::vector<std::pair<int, int>>{{IDT_INFO, 12}}));
    EXPECT_EQ(mainWindow.text(), "a");
}

TEST_F(MarkupStaticTest, ButtonsOfAHiddenTextIgnoreClicks) {
    dialog.ShowCtrl(IDT_LINKS, false);
    CPTextButton* button = LinkButton(dialog, IDT_LINKS, 0);
    // QTest sends the event straight to the button and does not look for the widget under the
    // mouse. The button itself must therefore refuse while its text is hidden.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.actions.empty());
    dialog.ShowCtrl(IDT_LINKS, true);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCoreApplication::processEvents();
    // Exactly one: the ignored click is dropped for good and not delivered once the text is shown
    // again.
    EXPECT_EQ(dialog.actions.size(), 1u);
}

TEST_F(MarkupStaticTest, LinksOpenOnlyAddressesAndDocuments) {
    // Neither object is handed to the dialog. They record the starts and the messages while they
    // live, so both must exist before the first link is activated.
    RecordingShellRunner runner;
    CScriptedMessageOutput output;
    CPTextButton* web = LinkButton(dialog, IDT_INFO, 1);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->GetAction().kind, 'L');
    web->Activate();
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (Argv{"xdg-open", "https://www.example.se"}));
    EXPECT_TRUE(output.boxes.empty());

    // A program is never started, whatever the text says; the user is told.
    CPTextButton* unsafe = LinkButton(dialog, IDT_UNSAFE, 0);
    ASSERT_TRUE(unsafe);
    unsafe->setFocus(Qt::OtherFocusReason);
    Key(unsafe, Qt::Key_Return);
    // The count is still 1, so the refusal comes before anything is started. No event loop runs in
    // between: a link acts at once, unlike the numbered runs, whose reports are posted.
    EXPECT_EQ(runner.calls.size(), 1u);
    ASSERT_EQ(output.boxes.size(), 1u);
    EXPECT_EQ(output.boxes[0].text, "Kan inte gå till '/bin/sh'");

    // An address the desktop cannot open is reported the same way.
    runner.QueueExit(3);
    // The exit code 3 queued above makes this start fail. The message names the target as it is
    // written in the markup, not the address built from it.
    web->Activate();
    ASSERT_EQ(output.boxes.size(), 2u);
    EXPECT_EQ(output.boxes[1].text, "Kan inte gå till '<https>www.example.se'");
}

TEST_F(MarkupStaticTest, TheTextAfterALineFeedIsTheTooltip) {
    CPTextButton* button = LinkButton(dialog, IDT_INFO, 0);
    // The run text keeps both parts. What stands before the line feed is shown, and what follows
    // it is the tip.
    EXPECT_EQ(button->GetRunText(), "kontoplanen\nÖppnar kontoplanen");
    CString tip;
    ASSERT_TRUE(AnswerToolTipText(&dialog, button->GetCtrlId(), tip));
    EXPECT_EQ(tip, "Öppnar kontoplanen");
    EXPECT_TRUE(dialog.GetToolTipCtrl()->IsCallbackTool(button));
    CPTextButton* noTip = LinkButton(dialog, IDT_LINKS, 0);
    // Without a line feed the button has no tip and says so by returning false.
    EXPECT_FALSE(noTip->GetToolTipText(tip));
}

TEST_F(MarkupStaticTest, RunsTakeTheirHoverColourAndStayReadable) {
    CPTextButton* button = LinkButton(dialog, IDT_LINKS, 0);
    EXPECT_EQ(button->GetDrawColor(), RGB(0, 0, 192));
    // The point is in the button's own coordinates: (2, 2) is inside it and (-5, -5) outside,
    // which ends the hover.
    button->UpdateHover(2, 2);
    EXPECT_EQ(button->GetDrawColor(), RGB(128, 0, 192));
    button->UpdateHover(-5, -5);
    EXPECT_EQ(button->GetDrawColor(), RGB(0, 0, 192));
    // On a background of its own colour the run is drawn in the complement.
    dialog.SetColors(RGB(0, 0, 192), RGB(0, 0, 0));
    // Each channel of the complement is 255 minus that of the run: 255 - 0, 255 - 0 and 255 - 192
    // = 63. Without the change the run would vanish, since the background now has its normal
    // colour.
    EXPECT_EQ(button->GetDrawColor(), RGB(255, 255, 63));
    // Info texts keep their colours on their yellow.
    CPTextButton* info = LinkButton(dialog, IDT_INFO, 0);
    EXPECT_TRUE(info->HasInfoLook());
    EXPECT_EQ(info->GetDrawColor(), RGB(0, 0, 192));
}

TEST_F(MarkupStaticTest, InfoLooks) {
    struct Case {
        const char* name;
        int id;
        QColor corner;
        QColor inside;
    };
    const QColor yellow(255, 255, 224);
    // The face colour is read from the dialog's palette, so the test does not depend on the
    // desktop's style.
    const QColor face = dialog.palette().color(QPalette::Window);
    const Case cases[] = {
        {"framed info", IDT_INFO, Qt::black, yellow},
        {"sub-info with frame", IDT_SUBINFO, Qt::black, yellow},
        {"info without frame", IDT_NCINFO, face, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = dialog.GetDlgItem(c.id)->grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), c.corner);
        // Samples the lower left corner just inside a frame one pixel wide. With a height of 20
        // the last row is 19, which is the frame, and row 18 is the background.
        EXPECT_EQ(image.pixelColor(1, image.height() - 2), c.inside);
    }
}

TEST_F(MarkupStaticTest, TheMarkupIsCopiedAsATextRequestCopiesIt) {
    CPText* text = GetMarkupText(&dialog, IDT_NCINFO);  // "Ord"
    char buffer[8] = "xxxxxxx";
    // The size counts the terminator: 3 leaves room for two characters and the NUL, and the result
    // counts the characters only.
    EXPECT_EQ(text->CopyText(buffer, 3), 2);
    EXPECT_STREQ(buffer, "Or");
    EXPECT_EQ(text->CopyText(buffer, 8), 3);
    EXPECT_STREQ(buffer, "Ord");
    // With a size of 0 there is no room even for the NUL, so nothing is copied.
    EXPECT_EQ(text->CopyText(buffer, 0), 0);
}

TEST_F(MarkupStaticTest, GroupBoxCaptionsAreMarkedUpTexts) {
    QWidget* box = dialog.GetDlgItem(IDC_BOX);
    // The box's own title is empty because the caption is a separate marked-up text placed over
    // its edge.
    EXPECT_EQ(GetWindowText(box), "");
    CPText* caption = nullptr;
    // The caption's id is handed out at run time, so it is found by asking each text which group
    // box it belongs to.
    for (QWidget* w : dialog.GetCtrls()) {
        auto* text = dynamic_cast<CPText*>(w);
        if (text && text->GetGroupBoxId() == IDC_BOX) caption = text;
    }
    ASSERT_TRUE(caption);
    // A caption gets a blank in front of its text, while an empty one, tested at the end, stays
    // empty and gets none.
    EXPECT_EQ(caption->GetMarkup(), " Uppgifter");
    EXPECT_EQ(caption->x(), box->x() + 9);
    EXPECT_GE(GetCtrlIdOf(caption), 20001);
    const int width = caption->width();
    dialog.SetGroupBoxCaption(IDC_BOX, "#GRPAnnat och längre");
    EXPECT_EQ(caption->GetMarkup(), " Annat och längre");
    EXPECT_GT(caption->width(), width);
    dialog.SetGroupBoxCaption(IDC_BOX, "#GRP");
    EXPECT_EQ(caption->GetMarkup(), "");
}

TEST_F(MarkupStaticTest, NewButtonTextsKeepTheRunLook) {
    dialog.SetTextLinkButtonText(IDT_LINKS, "Ändrad", 1);
    CPTextButton* second = LinkButton(dialog, IDT_LINKS, 1);
    // The first button's text has no brace run: the text stays as it is.
    EXPECT_EQ(second->GetRunText(), "Ändrad");
    // The first button has to be set before the second, because the second takes its leading brace
    // run from the first: " Mer" becomes "{fm11:4} Mer".
    dialog.SetTextLinkButtonText(IDT_LINKS, "{fm11:4}Pil", 0);
    dialog.SetTextLinkButtonText(IDT_LINKS, " Mer", 1);
    EXPECT_EQ(second->GetRunText(), "{fm11:4} Mer");
    EXPECT_EQ(dialog.GetFirstLinkButtonText(IDT_LINKS), "{fm11:4}Pil");
}

}  // namespace

namespace {

TEST_F(MarkupStaticTest, ANewTextKeepsItsLinkButtons) {
    CPText* links = GetMarkupText(&dialog, IDT_LINKS);
    const int first = links->GetLinkButtonId(0);
    const int second = links->GetLinkButtonId(1);
    dialog.SetCtrlText(IDT_LINKS, "{PA7:Ett} och {PB8:Två} igen");
    EXPECT_EQ(links->GetMarkup(), "{PA7:Ett} och {PB8:Två} igen");
    // Painting the new text builds no new buttons.
    links->repaint();
    QCoreApplication::processEvents();
    // The new text has as many runs as the old one, so the buttons are reused and ids that a
    // caller has stored stay valid.
    EXPECT_EQ(links->GetLinkButtonCount(), 2);
    EXPECT_EQ(links->GetLinkButtonId(0), first);
    EXPECT_EQ(links->GetLinkButtonId(1), second);
    EXPECT_TRUE(dialog.GetTextButton(first));
}

}  // namespace

namespace {

// The link buttons lie over their text: neither asks the other for a paint,
// so the dialog, once painted, paints nothing while nothing changes.
TEST_F(MarkupStaticTest, TextsWithLinkButtonsPaintNothingWhileIdle) {
    // Guards the test itself: without link buttons it would pass and prove nothing.
    ASSERT_GT(GetMarkupText(&dialog, IDT_LINKS)->GetLinkButtonCount(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    // The counter is made only after the window is exposed and 300 ms have passed, so the paints
    // of the first showing are not counted.
    IdlePaintCounter counter;
    QTest::qWait(600);
    EXPECT_EQ(counter.Total(), 0) << counter.Painted();
}

// A text given link runs after it was made gets its buttons, over them.
TEST_F(MarkupStaticTest, ATextGivenLinkRunsLaterGetsItsButtons) {
    CPText* text = GetMarkupText(&dialog, IDT_NCINFO);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetLinkButtonCount(), 0);
    dialog.SetCtrlText(IDT_NCINFO, "{PA7:Ett}");
    // The buttons are made when the events are processed, not inside SetCtrlText.
    QCoreApplication::processEvents();
    ASSERT_EQ(text->GetLinkButtonCount(), 1);
    QWidget* button = dialog.GetTextButton(text->GetLinkButtonId(0));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(text->geometry().contains(button->geometry().topLeft()));
    // Qt keeps a child hidden that is added to a parent already on screen until it is shown, so
    // buttons made this late must be shown explicitly.
    EXPECT_TRUE(button->isVisible());
}

// A greyed text greys its buttons, and they come back with it.
TEST_F(MarkupStaticTest, LinkButtonsFollowTheirTextsEnabledState) {
    CPText* links = GetMarkupText(&dialog, IDT_LINKS);
    QWidget* first = dialog.GetTextButton(links->GetLinkButtonId(0));
    ASSERT_NE(first, nullptr);
    // The buttons are placed in the dialog's coordinates beside the text and are not its children,
    // so Qt does not pass the disabled state on to them.
    dialog.EnableCtrl(IDT_LINKS, false);
    EXPECT_FALSE(first->isEnabled());
    dialog.EnableCtrl(IDT_LINKS, true);
    EXPECT_TRUE(first->isEnabled());
}

}  // namespace

namespace {

// The runs of the text's mark-up as the engine lays them out in the text's
// rectangle, in dialog client coordinates.
std::vector<CTextAction> RunsOf(CPText& text) {
    std::vector<CTextAction> actions;
    CRect box(0, 0, text.width(), text.height());
    // Lays the text out without painting, with word breaks at the text's current width, so that
    // the runs wrap where the control wraps them.
    DrawMarkedText(nullptr, &text, text.GetMarkup(), box, DT_WORDBREAK | DT_CALCRECT, actions);
    // The layout starts at (0, 0) of the text, while the buttons are placed in the dialog, so each
    // rectangle is moved by the text's position.
    for (CTextAction& action : actions) action.rect.OffsetRect(text.x(), text.y());
    return actions;
}

// A text is laid out, and its link buttons placed, once per change of its
// text or its size, never by a paint: the buttons keep their ids while the
// runs are as many, stand over the runs and act as the runs now say.
TEST_F(MarkupStaticTest, LinkButtonsArePlacedOncePerChangeOfTheTextOrItsSize) {
    CPText* links = GetMarkupText(&dialog, IDT_LINKS);
    ASSERT_NE(links, nullptr);
    QApplication::processEvents();
    // Looks the button up by its id on each call, because a change in the number of runs may
    // replace the buttons and make a kept pointer stale.
    const auto button = [&](int index) { return dialog.GetTextButton(links->GetLinkButtonId(index)); };
    // The cases build on each other: each starts from the text and size that the one before left.
    // The narrower case expects 9 and 8 only because the texts before it set these numbers, so the
    // order must be kept.
    struct Case {
        const char* name;
        std::function<void()> change;
        int layouts;  // the layouts the change brings
        std::vector<const char*> actions;  // the buttons' numbers after it
        bool sameButtons;
    } cases[] = {
        {"paints", [&] { for (int i = 0; i < 3; ++i) links->repaint(); }, 0, {"7", "8"}, true},
        {"the runs move", [&] { dialog.SetCtrlText(IDT_LINKS, "Först {PA7:Ett} och {PB8:Två}"); }, 1, {"7", "8"},
         true},
        {"two new texts in one event",
         [&] {
             // This text is replaced before any event is processed, so it is never laid out; the
             // two changes together cost one layout.
             dialog.SetCtrlText(IDT_LINKS, "{PA9:Nio} och {PB8:Två}");
             dialog.SetCtrlText(IDT_LINKS, "Nu {PA9:Nio} och {PB8:Två}");
         },
         1, {"9", "8"}, true},
        {"narrower: the second run wraps", [&] { links->resize(links->width() / 3, links->height() * 4); }, 1,
         {"9", "8"}, true},
        {"the same size again", [&] { links->resize(links->size()); }, 0, {"9", "8"}, true},
        {"one run", [&] { dialog.SetCtrlText(IDT_LINKS, "{PA7:Ett}"); }, 1, {"7"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = links->GetLinkButtonIds();
        // The layout count is a running total, so only the difference across the change says
        // anything.
        const int layouts = links->GetLayoutCount();
        c.change();
        QApplication::processEvents();
        // Nor does a paint after the change lay anything out.
        links->repaint();
        QApplication::processEvents();
        EXPECT_EQ(links->GetLayoutCount() - layouts, c.layouts);
        // Compares the whole id lists, so a different number of buttons counts as a change too.
        EXPECT_EQ(links->GetLinkButtonIds() == before, c.sameButtons);
        const std::vector<CTextAction> runs = RunsOf(*links);
        ASSERT_EQ(runs.size(), c.actions.size());
        ASSERT_EQ(links->GetLinkButtonCount(), static_cast<int>(runs.size()));
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            CPTextButton* b = button(static_cast<int>(i));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->pos(), QPoint(runs[i].rect.left, runs[i].rect.top)) << "over its run";
            EXPECT_EQ(b->GetRunText(), runs[i].text);
            EXPECT_EQ(b->GetAction().name.str(), c.actions[i]);
        }
        // Only in this case must the runs stand on different lines: a third of the width forces
        // the wrap, and four times the height gives the wrapped lines room.
        if (std::string(c.name) == "narrower: the second run wraps") {
            EXPECT_GT(button(1)->y(), button(0)->y());
        }
    }
}

}  // namespace
