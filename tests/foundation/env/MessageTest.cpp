/*
 * Checks where a message goes and what answer comes back: to a box, to the collect buffer, or to
 * the trace log when no output is installed. CScriptedMessageOutput installs itself when created,
 * records boxes and beeps, and hands out queued answers in order. While messages are being
 * collected, warnings, notices and MessageAsk show no box, whereas MessageQuestion,
 * MessageWarningType and the boxes with captions of their own are shown all the same. The collect
 * mode and EditClickState outlive a single call, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include "foundation/TraceCapture.h"
#include "foundation/env/Message.h"
#include "foundation/env/ScriptedMessageOutput.h"

namespace {

constexpr unsigned kKnownId = 843;  // "Det gick inte att hämta något felmeddelande från XML-parsern."
// An id without a text: the message is still shown, with an empty text.
constexpr unsigned kMissingId = 999999;

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cancelling ends the collect mode and empties the buffer as well, so no text is carried
        // over from an earlier test.
        CancelCollectMessages();
        EditClickState = 0;
    }
    void TearDown() override {
        CancelCollectMessages();
        EditClickState = 0;
    }
    // Installed for as long as the fixture lives. The tests that need no output therefore use
    // plain TEST under another suite name.
    CScriptedMessageOutput out;
};

}  // namespace

TEST_F(MessageTest, WarningsAndInformationBeepAndShowTheirBox) {
    struct Case {
        // A lambda without captures converts to a plain function pointer, so each row can pick
        // another overload: text or id, with or without a help id.
        void (*call)();
        const char* text;
        unsigned type;
        unsigned helpId;
    };
    // Rows that give no help id expect 2. The u suffix makes the argument unsigned, the type of a
    // help id.
    const Case cases[] = {
        {[] { MessageWarning("Varning!"); }, "Varning!", MB_OK | MB_ICONWARNING, 2},
        {[] { MessageWarning("Varning!", 77u); }, "Varning!", MB_OK | MB_ICONWARNING, 77},
        {[] { MessageWarning(kKnownId); }, "Det gick inte att h\xE4mta n\xE5got felmeddelande fr\xE5n XML-parsern.", MB_OK | MB_ICONWARNING, 2},
        {[] { MessageWarning(kKnownId, 5u); }, "Det gick inte att h\xE4mta n\xE5got felmeddelande fr\xE5n XML-parsern.", MB_OK | MB_ICONWARNING, 5},
        {[] { MessageWarning(kMissingId); }, "", MB_OK | MB_ICONWARNING, 2},
        {[] { MessageInfo("Klart."); }, "Klart.", MB_OK | MB_ICONINFORMATION, 2},
        {[] { MessageInfo("Klart.", 9u); }, "Klart.", MB_OK | MB_ICONINFORMATION, 9},
        {[] { MessageInfo(kKnownId); }, "Det gick inte att h\xE4mta n\xE5got felmeddelande fr\xE5n XML-parsern.", MB_OK | MB_ICONINFORMATION, 2},
        {[] { MessageInfo(kKnownId, 3u); }, "Det gick inte att h\xE4mta n\xE5got felmeddelande fr\xE5n XML-parsern.", MB_OK | MB_ICONINFORMATION, 3},
    };
    for (const Case& c : cases) {
        // The output lives through the whole test, so boxes and beeps are cleared before each case
        // to be counted afresh.
        out.boxes.clear();
        out.beeps = 0;
        c.call();
        ASSERT_EQ(out.boxes.size(), 1u) << c.text;
        EXPECT_EQ(out.boxes[0].text, c.text);
        EXPECT_EQ(out.boxes[0].type, c.type) << c.text;
        EXPECT_EQ(out.boxes[0].helpId, c.helpId) << c.text;
        EXPECT_EQ(out.beeps, 1) << c.text;
    }
}

TEST_F(MessageTest, CollectModeCollectsWarningsAndAsksButStillBeeps) {
    StartCollectMessages();
    EXPECT_TRUE(IsCollectingMessages());
    MessageWarning("a");
    MessageInfo("b\nmed radbrytning");
    EXPECT_EQ(MessageAsk(MB_YESNO, "Spara?"), IDNO);
    // One beep each for the warning and the notice; the question adds none.
    EXPECT_EQ(out.beeps, 2);
    EXPECT_TRUE(out.boxes.empty());
    // Every message gets one newline after it, and a line break inside a message is kept. The
    // question is collected too, although its answer is fixed.
    EXPECT_EQ(EndCollectMessages(), "a\nb\nmed radbrytning\nSpara?\n");
    EXPECT_FALSE(IsCollectingMessages());
    // The buffer keeps its content until the next start or cancel.
    EXPECT_EQ(GetCollectedMessages(false), "a\nb\nmed radbrytning\nSpara?\n");
    StartCollectMessages();
    EXPECT_EQ(GetCollectedMessages(false), "");
    // A null text is collected as an empty message, which leaves just its newline.
    CollectMessage(nullptr);
    // Passing true ends the collect mode along with the read; the reads with false above leave the
    // mode as it is.
    EXPECT_EQ(GetCollectedMessages(true), "\n");
    EXPECT_FALSE(IsCollectingMessages());
    CancelCollectMessages();
    EXPECT_EQ(GetCollectedMessages(false), "");
}

TEST_F(MessageTest, CollectModeAnswersByButtonSet) {
    struct Case { unsigned type; int answer; };
    // Sets with a retry button answer IDRETRY, sets with yes and no answer IDNO, and the rest
    // IDOK. 6 is none of the sets before it and also gives IDOK. The last row shows that icon bits
    // are masked off before the set is looked up.
    const Case cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDOK}, {MB_ABORTRETRYIGNORE, IDRETRY}, {MB_YESNOCANCEL, IDNO},
        {MB_YESNO, IDNO}, {MB_RETRYCANCEL, IDRETRY}, {6, IDOK}, {MB_YESNO | MB_ICONWARNING, IDNO},
    };
    StartCollectMessages();
    for (const Case& c : cases) EXPECT_EQ(MessageAsk(c.type, "?"), c.answer) << c.type;
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(MessageTest, QuestionsAndTypedWarningsAreShownEvenWhileCollecting) {
    StartCollectMessages();
    // Two answers for four boxes: the first two calls use them up in this order, and the last two
    // fall back to the default for their buttons.
    out.QueueAnswer(IDYES);
    out.QueueAnswer(IDCANCEL);
    EXPECT_EQ(MessageQuestion("Fr\xE5ga", MB_YESNO), IDYES);
    EXPECT_EQ(MessageWarningType("Varning", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageQuestion("Med egen ikon", MB_YESNO | MB_ICONWARNING), IDNO);  // no answer queued: default
    EXPECT_EQ(MessageWarningType("Info-ikon", MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(out.boxes.size(), 4u);
    // The icon is added only when the type has none: MB_YESNO gains the question icon, while
    // MB_YESNO with a warning icon passes unchanged.
    EXPECT_EQ(out.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(out.boxes[1].type, MB_OKCANCEL | MB_ICONWARNING);
    EXPECT_EQ(out.boxes[2].type, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(out.boxes[3].type, MB_OK | MB_ICONINFORMATION);
    for (const auto& box : out.boxes) EXPECT_EQ(box.helpId, 2u);
    EXPECT_EQ(out.beeps, 0);
    // The mode was on the whole time, yet a box that was shown must not be collected as well.
    EXPECT_EQ(GetCollectedMessages(true), "");
}

TEST_F(MessageTest, AskOrsTheQuestionIconIntoTheType) {
    out.QueueAnswer(IDYES);
    EXPECT_EQ(MessageAsk(MB_YESNOCANCEL | MB_DEFBUTTON2, "Forts\xE4tta?"), IDYES);
    ASSERT_EQ(out.boxes.size(), 1u);
    // Adding the icon must leave the other bits alone, here the one that makes the second button
    // the default.
    EXPECT_EQ(out.boxes[0].type, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
    EXPECT_EQ(out.beeps, 0);
}

TEST_F(MessageTest, AskFormatUsesPrintfConventions) {
    // Text 613 is "%s (%s):\r\n%s".
    EXPECT_EQ(MessageAskFormat(MB_OK, 613, "Fil", CString("rad 3"), "Fel"), IDOK);
    ASSERT_EQ(out.boxes.size(), 1u);
    // The second argument is a CString object and not a char pointer, and still has to fill its
    // %s.
    EXPECT_EQ(out.boxes[0].text, "Fil (rad 3):\r\nFel");
    StartCollectMessages();
    EXPECT_EQ(MessageAskFormat(MB_YESNO, 613, "a", "b", "c"), IDNO);
    // The line break from the format stays \r\n; only the newline that ends a collected message is
    // a bare \n.
    EXPECT_EQ(EndCollectMessages(), "a (b):\r\nc\n");
}

TEST_F(MessageTest, PrintfTextKeepsTheCConventions) {
    // Precision, width and base all count: 1.5 gives "1.50", 42 is padded to five places, and 255
    // becomes "ff".
    EXPECT_EQ(message_detail::PrintfText("%.2f|%5d|%x|%s", 1.5, 42, 255, "x"), "1.50|   42|ff|x");
}

TEST_F(MessageTest, ClickMarkMovesOnlyFromOneToTwoWithTheButtonDown) {
    struct Case { bool down; int before; int after; };
    // Only state 1 with the button down moves, to 2. With the button up 1 stays 1, and 0 and 2
    // stay put even with the button down.
    const Case cases[] = {{true, 1, 2}, {false, 1, 1}, {true, 0, 0}, {true, 2, 2}};
    for (const Case& c : cases) {
        out.leftButtonDown = c.down;
        EditClickState = c.before;
        MessageWarning("x");
        EXPECT_EQ(EditClickState, c.after) << c.down << " " << c.before;
    }
    out.leftButtonDown = true;
    EditClickState = 1;
    // The same step called directly, without a box; true tells that the mark was moved.
    EXPECT_TRUE(NoteMessageBoxDuringClick());
    EXPECT_EQ(EditClickState, 2);
    // A collected message shows no box and leaves the mark alone.
    EditClickState = 1;
    StartCollectMessages();
    MessageWarning("x");
    EXPECT_EQ(EditClickState, 1);
}

TEST(MessageWithoutOutput, GoesToTheTraceLogAndAnswersAsCollectModeWould) {
    // A precondition: an output left installed by an earlier test would take the messages, and the
    // trace would stay empty.
    ASSERT_EQ(GetMessageOutput(), nullptr);
    TraceCapture trace;
    // The collect mode is off here, yet the yes/no question is answered IDNO just as it would be
    // when collecting.
    EXPECT_EQ(MessageAsk(MB_YESNO, "Ta bort?"), IDNO);
    MessageWarning("Varning");
    ASSERT_EQ(trace.lines.size(), 2u);
    // Find gives -1 when the text is absent, so the message may stand anywhere in the trace line.
    EXPECT_NE(trace.lines[0].Find("Ta bort?"), -1);
    EXPECT_NE(trace.lines[1].Find("Varning"), -1);
}

TEST(MessageWithoutOutput, ScriptedOutputPutsThePreviousOneBack) {
    CScriptedMessageOutput outer;
    {
        CScriptedMessageOutput inner;
        // The newest output is the current one. Its destructor puts back the one it replaced, so
        // outputs have to be destroyed in reverse order.
        EXPECT_EQ(GetMessageOutput(), &inner);
    }
    EXPECT_EQ(GetMessageOutput(), &outer);
}

TEST_F(MessageTest, ABoxWithButtonsOfItsOwnAnswersTheButtonsNumber) {
    StartCollectMessages();  // shown all the same
    out.QueueAnswer(3);
    // Buttons are numbered from 1 in the order of the captions, which are parted by semicolons, so
    // 3 is "&Hjälp". The last two arguments are the default button and the answer for Escape.
    EXPECT_EQ(PMessageBox("Konvertera?", "&Konvertera;Avbryt;&Hjälp", MB_ICONQUESTION, 1, 2), 3);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].text, "Konvertera?");
    EXPECT_EQ(out.boxes[0].captions, "&Konvertera;Avbryt;&Hjälp");
    EXPECT_EQ(out.boxes[0].type, MB_ICONQUESTION);
    // Without a queued answer: as Escape.
    EXPECT_EQ(PMessageBox("Öppna?", "&Öppna;Avbryt", MB_ICONQUESTION, 2, 2), 2);
    EXPECT_EQ(GetCollectedMessages(true), "");
}

TEST_F(MessageTest, TheIconBoxesTakeTheirCaptionsFromTheTextWhenNoneAreGiven) {
    struct IconBoxCase {
        const char* name;
        // The three box functions share this signature: text, captions, default button, Escape
        // answer and help id. One loop can therefore test them all.
        int (*box)(const char*, const char*, int, int, unsigned);
        const char* text;
        const char* captions;  // null: absent
        unsigned icon;
        const char* shownText;
        const char* shownCaptions;
    };
    // With null captions the text is split at the bar: "Spara ändringarna?|&Ja;&Nej" shows the
    // question with two buttons. Without a bar the captions are empty. When captions are given the
    // text is not split, so "A|B" is shown whole.
    const IconBoxCase cases[] = {
        {"information", PInfoBox, "Klart.", "OK", MB_ICONINFORMATION, "Klart.", "OK"},
        {"warning", PWarningBox, "Kontrollera.", "&Fortsätt ändå;Avbryt", MB_ICONWARNING, "Kontrollera.",
         "&Fortsätt ändå;Avbryt"},
        {"question", PQuestionBox, "Skapa?", "&Skapa katalogen;Avbryt", MB_ICONQUESTION, "Skapa?",
         "&Skapa katalogen;Avbryt"},
        {"captions after the bar", PQuestionBox, "Spara ändringarna?|&Ja;&Nej", nullptr, MB_ICONQUESTION,
         "Spara ändringarna?", "&Ja;&Nej"},
        {"no bar: no captions", PWarningBox, "Bara text", nullptr, MB_ICONWARNING, "Bara text", ""},
        {"given captions: the bar stays in the text", PInfoBox, "A|B", "OK", MB_ICONINFORMATION, "A|B", "OK"},
    };
    for (const IconBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        out.boxes.clear();
        out.QueueAnswer(2);
        // Default button and Escape answer differ, so swapped arguments would show up below. The
        // result 2 must come from the queue, as Escape would give 1.
        EXPECT_EQ(c.box(c.text, c.captions, 2, 1, 77), 2);
        ASSERT_EQ(out.boxes.size(), 1u);
        EXPECT_EQ(out.boxes[0].text, c.shownText);
        EXPECT_EQ(out.boxes[0].captions, c.shownCaptions);
        EXPECT_EQ(out.boxes[0].type, c.icon);
        EXPECT_EQ(out.boxes[0].defaultButton, 2);
        EXPECT_EQ(out.boxes[0].escapeResult, 1);
        EXPECT_EQ(out.boxes[0].helpId, 77u);
    }
    // Without a queued answer a box answers as Escape.
    EXPECT_EQ(PInfoBoxId(810, 810, 5), 5);
    // Compared with the loaded text rather than a literal, so the test holds if the wording of
    // text 810 changes.
    EXPECT_EQ(out.boxes.back().text, LoadResString(810));
    EXPECT_EQ(out.boxes.back().defaultButton, 1);
    EXPECT_EQ(out.boxes.back().helpId, 0u);
}

TEST(MessageWithoutOutput, ABoxWithButtonsOfItsOwnAnswersEscape) {
    // Takes away whatever output is installed and keeps it, so that it can be put back at the end.
    CMessageOutput* previous = SetMessageOutput(nullptr);
    TraceCapture trace;
    EXPECT_EQ(PMessageBox("Fråga", "&Ja;&Nej", MB_ICONQUESTION, 1, 2), 2);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_GE(trace.lines[0].Find("Fråga"), 0);
    SetMessageOutput(previous);
}
