/*
 * Drives the clipboard wrapper against the application clipboard that Qt provides, then the
 * control id and tooltip functions against small dialogs that are never shown. The clipboard tests
 * share that one global clipboard, so each puts or clears the content it depends on before it
 * reads. The tooltip tests follow a text from the control that owns it, through the lookup by id
 * or by widget, to the wrapping, which gets its measuring function as an argument and so needs no
 * font.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QCheckBox>

#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/QtText.h"

TEST(Clipboard, TextCrossesAsCp1252BothWays) {
    CPClipboard clipboard;
    // Byte \x80 is the euro sign in code page 1252 but a control character in Latin-1, so it tells
    // the two conversions apart. The blank after it also ends the hex escape, which would
    // otherwise take in any hex digits that follow.
    ASSERT_TRUE(clipboard.SetText("Årets \x80 resultat"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"Årets € resultat"));
    EXPECT_EQ(clipboard.GetText(), CString("Årets \x80 resultat"));
}

TEST(Clipboard, PutTextAddsTheSeparatorOnlyBetweenTwoTexts) {
    struct Case { const char* name; const char* before; const char* text; bool replace; const char* after; };
    const Case cases[] = {
        {"empty clipboard: no separator", "", "b", false, "b"},
        {"appended after a separator", "a", "b", false, "a\r\nb"},
        {"empty text: no separator", "a", "", false, "a"},
        {"replace drops the old text", "a", "b", true, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old text goes in through Qt, so a case depends on PutText and GetText but not on
        // SetText. Latin-1 is enough because the texts are ASCII.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.before));
        CPClipboard clipboard;
        clipboard.PutText(c.text, "\r\n", c.replace);
        EXPECT_EQ(clipboard.GetText(), CString(c.after));
    }
}

TEST(Clipboard, NoDataIsRefusedAndAnEmptyClipboardReadsEmpty) {
    CPClipboard clipboard;
    // Either fault alone is enough for a refusal: a null pointer with a length of 4, or a good
    // pointer with a length of 0.
    EXPECT_FALSE(clipboard.SetBytes(nullptr, 4));
    EXPECT_FALSE(clipboard.SetBytes("abc", 0));
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(clipboard.GetText(), CString());
    char buffer[8] = "xxxxxxx";
    EXPECT_FALSE(clipboard.GetData(CF_TEXT, buffer, sizeof buffer));
    // The failed read must not leave the wrapper holding the clipboard open.
    EXPECT_FALSE(clipboard.IsOpen());
}

TEST(Clipboard, GetDataCopiesAtMostTheBufferAndPadsWithNul) {
    CPClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("abcdef"));
    // Four of the six characters fill the buffer and leave no room for a terminator, so it is
    // compared with an explicit length and not as a C string.
    char small[4];
    ASSERT_TRUE(clipboard.GetData(CF_TEXT, small, sizeof small));
    EXPECT_EQ(std::string(small, 4), "abcd");
    char large[8];
    ASSERT_TRUE(clipboard.GetData(CF_TEXT, large, sizeof large));
    // Six characters and two NULs make eight bytes. Without the length 8 the expected string would
    // stop at its first NUL and hide the padding.
    EXPECT_EQ(std::string(large, 8), std::string("abcdef\0\0", 8));
    EXPECT_FALSE(clipboard.GetData(2, large, sizeof large));
}

TEST(Clipboard, EmptyOnCloseClearsWhenTheObjectGoes) {
    QGuiApplication::clipboard()->setText("kvar");
    {
        // The inner block is there for its closing brace: it destroys the still open wrapper
        // before the check below, and only then is the clipboard cleared.
        CPClipboard clipboard;
        ASSERT_TRUE(clipboard.Open());
        clipboard.SetEmptyOnClose(true);
    }
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(ControlIds, FirstFreeCtrlIdSkipsTakenIds) {
    QDialog dialog;
    // With no ids taken the search starts at 20001; with 20001 and 20002 taken it gives 20003, and
    // without a dialog -1.
    EXPECT_EQ(FirstFreeCtrlId(&dialog), 20001);
    auto* a = new QLabel(&dialog);
    auto* b = new QLabel(&dialog);
    SetCtrlIdOf(a, 20001);
    SetCtrlIdOf(b, 20002);
    EXPECT_EQ(FirstFreeCtrlId(&dialog), 20003);
    EXPECT_EQ(FirstFreeCtrlId(nullptr), -1);
}

TEST(ControlIds, OnlyPushButtonsArePushButtons) {
    QDialog dialog;
    EXPECT_TRUE(IsPushButton(new QPushButton(&dialog)));
    // A check box and a push button share the base class QAbstractButton, so a test for that base
    // would wrongly accept this one.
    EXPECT_FALSE(IsPushButton(new QCheckBox(&dialog)));
    EXPECT_FALSE(IsPushButton(new QLabel(&dialog)));
    EXPECT_FALSE(IsPushButton(nullptr));
}

namespace {

// A control with a tooltip of its own.
class TipLabel : public QLabel, public CPCtrl {
public:
    bool GetToolTipText(CString& text) override {
        text = tip;
        return !tip.IsEmpty();
    }
    CString tip;
};

}  // namespace

// The return value says whether a control was found, not whether it has a text: an empty tip still
// gives true, while the unknown id 1299 gives false and also empties the text left over from the
// call before.
TEST(ToolTips, TheControlIsAskedAndLongTextsAreCut) {
    QDialog dialog;
    auto* label = new TipLabel;
    // TipLabel has only the implicit default constructor, so the parent is set afterwards; from
    // then on the dialog deletes the label.
    label->setParent(&dialog);
    SetCtrlIdOf(label, 1201);
    auto* inner = new QLabel(label);  // a widget inside the control
    CString text;
    label->tip = "Summan av alla rader";
    EXPECT_TRUE(AnswerToolTipText(&dialog, 1201, text));
    EXPECT_EQ(text, CString("Summan av alla rader"));
    // The inner label has no id and no tip of its own, so the answer has to come from the control
    // around it.
    EXPECT_TRUE(AnswerToolTipText(&dialog, inner, text));
    EXPECT_EQ(text, CString("Summan av alla rader"));
    label->tip = CString('x', 1200);
    EXPECT_TRUE(AnswerToolTipText(&dialog, 1201, text));
    EXPECT_EQ(text.GetLength(), kMaxToolTipText);
    EXPECT_FALSE(AnswerToolTipText(&dialog, 1299, text));
    EXPECT_TRUE(text.IsEmpty());
    auto* plain = new QLabel(&dialog);
    SetCtrlIdOf(plain, 1202);
    EXPECT_TRUE(AnswerToolTipText(&dialog, 1202, text));  // a control without a text
    EXPECT_TRUE(text.IsEmpty());
}

TEST(ToolTips, LinesAreWrappedAtTheWidth) {
    // Each character counts as 10, so "aaaa bbbb" measures 90 and just fits a width of 90: a line
    // may be exactly as wide as the limit. At width 40 a long word is cut after every fourth
    // character.
    const auto measure = [](const QString& s) { return static_cast<int>(s.size()) * 10; };
    struct Case {
        const char* name;
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"fits on one line", "kort text", 800, "kort text"},
        {"words move to the next line", "aaaa bbbb cccc", 90, "aaaa bbbb\ncccc"},
        {"a long word is cut", "abcdefghij", 40, "abcd\nefgh\nij"},
        {"line feeds stay", "ett\ntvå", 800, "ett\ntvå"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapToolTipText(ToQString(c.text), c.width, measure), ToQString(c.expected));
    }
    // A text without a blank can only be broken inside the word, and even then no line may exceed
    // the limit.
    const QString wrapped = WrapToolTipText(QString(1000, QLatin1Char('w')), kToolTipWrapWidth, measure);
    for (const QString& line : wrapped.split(QLatin1Char('\n'))) EXPECT_LE(measure(line), kToolTipWrapWidth);
}
