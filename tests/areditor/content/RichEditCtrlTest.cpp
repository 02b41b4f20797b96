// The body-text control with real keys offscreen: what the user types, the
// attribute commands, pastes and the lock, each read back as report text.
#include <functional>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include "areditor/content/ContentTestSupport.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/format/ReportMarkup.h"
#include "areditor/content/RichEditCtrl.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

using contenttest::ProtocolHost;

class RichEditAdapterTest : public reporttest::ReportTest {
public:
    // The order matters: the control must exist before the adapter can be bound to it, and the
    // window is shown before the focus is set. The probe lets the host tell a change made by a
    // load, recorded as changed(loading), from one made by the user.
    void SetUp() override {
        ReportTest::SetUp();
        host.loadingProbe = &IsArRichTextLoading;
        edit = new CPRichEditCtrl(&host);
        // The control edits a report of the tests' group: its lock decides.
        edit->SetReportGroup(&group);
        edit->setGeometry(5, 5, 400, 240);
        adapter = CRichTextAdapter(edit);
        adapter.SetDefaultFont();
        host.show();
        edit->setFocus();
    }
    void TearDown() override {
        // TearDown also runs when a fatal assertion ends a test early, so a lock set by a test
        // does not stay on the group.
        group.m_bLastAR = 0;
        ReportTest::TearDown();
    }
    // The messages of the load are thrown away, so that the next Take returns just what the test
    // itself caused. A test that wants to see the load's own messages calls SetReportText
    // directly.
    void Load(const CString& text) {
        adapter.SetReportText(text);
        host.Take();
    }
    // Selects the characters [from, to) of the document.
    void Select(int from, int to) {
        // The anchor is set at from and the caret ends at to. With both equal the selection is
        // empty, which is how MoveTo places the caret.
        QTextCursor c(edit->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
    void MoveTo(int position) { Select(position, position); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(edit, key, modifiers); }
    // Each character as the keyboard sends it (beyond Latin-1 as its text).
    void Type(const QString& text) {
        for (const QChar qc : text) {
            if (qc.unicode() < 0x80) {
                QTest::keyClick(edit, qc.toLatin1());
            } else {
                // The key code is 0 and the character travels in the event's text, so the control
                // has to go by the text for these. The events are sent directly, because keyClick
                // takes a char here.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(qc));
                QApplication::sendEvent(edit, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(qc));
                QApplication::sendEvent(edit, &release);
            }
        }
    }
    // The report text holds one byte per character in cp1252 and \r\n between lines, so the
    // expected strings write the a-ring as \xe5.
    std::string Report() { return adapter.GetReportText().str(); }

    ProtocolHost host;
    CPRichEditCtrl* edit = nullptr;
    // Bound to no control until SetUp replaces it with one for the new edit.
    CRichTextAdapter adapter{nullptr};
};

TEST_F(RichEditAdapterTest, TypedKeysReadBackAsReportText) {
    struct KeyCase {
        const char* name;
        const char* loaded;
        // The lambdas stand in a table and capture nothing, so the fixture is handed to them when
        // the case runs.
        std::function<void(RichEditAdapterTest&)> keys;
        const char* report;
    };
    // The second undo in the undo case finds nothing left, as the load itself cannot be undone. In
    // the bold case the X lands between e and t and takes over their bold. The closing @n is gone
    // from the result because no character follows it.
    const KeyCase cases[] = {
        {"plain", "", [](RichEditAdapterTest& t) { t.Type(QStringLiteral("Ab c")); }, "Ab c"},
        {"at sign doubled", "", [](RichEditAdapterTest& t) { t.Type(QStringLiteral("a@b")); }, "a@@b"},
        {"a-ring", "", [](RichEditAdapterTest& t) { t.Type(QStringLiteral(u"\u00e5r")); }, "\xe5r"},
        {"enter", "", [](RichEditAdapterTest& t) {
             t.Type(QStringLiteral("ab"));
             t.Key(Qt::Key_Return);
             t.Type(QStringLiteral("c"));
         }, "ab\r\nc"},
        {"tab five blanks", "", [](RichEditAdapterTest& t) {
             t.Type(QStringLiteral("a"));
             t.Key(Qt::Key_Tab);
             t.Type(QStringLiteral("b"));
         }, "a     b"},
        {"backspace", "abc", [](RichEditAdapterTest& t) {
             t.MoveTo(3);
             t.Key(Qt::Key_Backspace);
         }, "ab"},
        {"delete", "abc", [](RichEditAdapterTest& t) {
             t.MoveTo(0);
             t.Key(Qt::Key_Delete);
         }, "bc"},
        {"undo stops at the load", "start", [](RichEditAdapterTest& t) {
             t.MoveTo(5);
             t.Type(QStringLiteral("x"));
             t.Key(Qt::Key_Z, Qt::ControlModifier);
             t.Key(Qt::Key_Z, Qt::ControlModifier);
         }, "start"},
        {"redo is off", "start", [](RichEditAdapterTest& t) {
             t.MoveTo(5);
             t.Type(QStringLiteral("x"));
             t.Key(Qt::Key_Z, Qt::ControlModifier);
             t.Key(Qt::Key_Y, Qt::ControlModifier);
             t.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         }, "start"},
        {"typing keeps the bold run", "@fFet@n", [](RichEditAdapterTest& t) {
             t.MoveTo(2);
             t.Type(QStringLiteral("X"));
         }, "@fFeXt"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.loaded);
        // characterCount includes the final paragraph mark, so the last caret position is one
        // less: for "abc" it is 4 - 1 = 3. Cases that need another place move the caret
        // themselves.
        MoveTo(edit->document()->characterCount() - 1);
        c.keys(*this);
        EXPECT_EQ(c.report, Report());
    }
}

TEST_F(RichEditAdapterTest, EveryChangeIsAskedForAndAnnouncedAndARefusalChangesNothing) {
    Load("abc");
    MoveTo(3);
    Type(QStringLiteral("d"));
    // The question comes before the text is touched and the announcement after it, one pair for
    // each key.
    EXPECT_EQ("query changed", host.Take());
    Key(Qt::Key_Backspace);
    EXPECT_EQ("query changed", host.Take());
    // Moving the caret asks nothing.
    Key(Qt::Key_Left);
    Key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ("", host.Take());

    // From here the host answers 0 to each question. The caret and the text must then stay as they
    // were.
    host.allowChange = false;
    struct RefusedCase {
        const char* name;
        std::function<void(RichEditAdapterTest&)> keys;
        const char* messages;
    };
    // The paste cases need something on the clipboard, or there would be nothing to refuse.
    QApplication::clipboard()->setText(QStringLiteral("klistrat"));
    // Keys that would insert a character also send an activate with its code before the refusal:
    // 120 for x, 13 for Enter and 9 for Tab. Deleting, cutting, pasting, undoing and dropping give
    // just the question and the refusal. The drop is preceded by an enter and a move event, as in
    // a real drag.
    const RefusedCase refused[] = {
        {"character", [](RichEditAdapterTest& t) { t.Type(QStringLiteral("x")); }, "query activate 120 refused"},
        {"backspace", [](RichEditAdapterTest& t) { t.Key(Qt::Key_Backspace); }, "query refused"},
        {"delete", [](RichEditAdapterTest& t) { t.Key(Qt::Key_Delete); }, "query refused"},
        {"enter", [](RichEditAdapterTest& t) { t.Key(Qt::Key_Return); }, "query activate 13 refused"},
        {"tab", [](RichEditAdapterTest& t) { t.Key(Qt::Key_Tab); }, "query activate 9 refused"},
        {"paste", [](RichEditAdapterTest& t) { t.Key(Qt::Key_V, Qt::ControlModifier); }, "query refused"},
        {"cut", [](RichEditAdapterTest& t) { t.Key(Qt::Key_X, Qt::ControlModifier); }, "query refused"},
        {"undo", [](RichEditAdapterTest& t) { t.Key(Qt::Key_Z, Qt::ControlModifier); }, "query refused"},
        {"menu paste", [](RichEditAdapterTest& t) { t.edit->OnMenuCommand(ID_EDIT_PASTE); }, "query refused"},
        {"drop", [](RichEditAdapterTest& t) {
             QMimeData data;
             data.setText(QStringLiteral("sl\u00e4ppt"));
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(t.edit->viewport(), &enter);
             QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(t.edit->viewport(), &move);
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(t.edit->viewport(), &drop);
         }, "query refused"},
    };
    for (const RefusedCase& c : refused) {
        SCOPED_TRACE(c.name);
        // With "bc" selected, cut, delete and backspace have something to remove and typing has
        // something to replace, so a change let through by mistake would show in the report.
        Select(1, 3);
        c.keys(*this);
        EXPECT_EQ("abc", Report());
        EXPECT_EQ(c.messages, host.Take());
        // The selection the question found is the one that stays (a drag
        // shows its caret where it would drop).
        if (std::string(c.name) == "drop") continue;
        EXPECT_EQ(1, edit->textCursor().selectionStart());
        EXPECT_EQ(3, edit->textCursor().selectionEnd());
    }
    // Copy needs no consent.
    QApplication::clipboard()->clear();
    Select(1, 3);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("bc"), QApplication::clipboard()->text());
    EXPECT_EQ("", host.Take());
}

TEST_F(RichEditAdapterTest, TheLoadIsAnnouncedWhileTheLoadingFlagHoldsAndLeavesNothingToUndo) {
    // Load is not used here, since it would discard the messages this test is about.
    adapter.SetReportText("@fFet@n text\r\nrad");
    const std::string messages = host.Take();
    EXPECT_NE(std::string::npos, messages.find("changed(loading)"));
    // The blank at the end of the search text keeps it from matching changed(loading), where a
    // parenthesis follows the word.
    EXPECT_EQ(std::string::npos, messages.find("changed "));
    EXPECT_FALSE(IsArRichTextLoading());
    EXPECT_FALSE(edit->document()->isUndoAvailable());
    // The \r\n in the report text has become a paragraph break, giving one block for each line.
    EXPECT_EQ(2, edit->document()->blockCount());
    // Arial 9 pt as the default, whatever the widget's own font.
    EXPECT_EQ(9, edit->document()->defaultFont().pointSize());
}

TEST_F(RichEditAdapterTest, ReportTextsLoadAndReadBack) {
    struct LoadCase {
        const char* text;
        const char* back;
    };
    // A tab code comes back as five blanks, so the code itself is lost. An at sign that starts no
    // known code is kept as a plain character and doubled on the way out: "@x" returns as "@@x". A
    // line break at the end is kept as an empty last paragraph.
    const LoadCase cases[] = {
        {"a@@b", "a@@b"},
        {"@fFet@n text", "@fFet@n text"},
        {"@v12x", "     x"},
        {"\\{}", "\\{}"},
        {"\xe5r", "\xe5r"},
        // No line break after the last line.
        {"rad 1\r\nrad 2", "rad 1\r\nrad 2"},
        {"rad 1\r\n", "rad 1\r\n"},
        {"@x och @", "@@x och @@"},
        {"@u2@n m", "@u2@n m"},
        // Codes after the last character have nothing to stand on.
        {"@UU@n@kI@n", "@UU@n@kI"},
        {"", ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Load(c.text);
        EXPECT_EQ(c.back, Report());
    }
}

TEST_F(RichEditAdapterTest, EndingOneOfTwoAttributesTurnsAllOffAndTheOtherOnAgain) {
    Load("@f@kAB");
    Select(1, 2);
    adapter.ToggleEffect(CRichTextAdapter::kBold, CRichTextAdapter::kBold);
    // There is no code for ending a single attribute: @n ends them all. To take bold from B alone
    // the text must write @n and then start italic again with @k.
    EXPECT_EQ("@f@kA@n@kB", Report());
}

TEST_F(RichEditAdapterTest, ToggleFlipsAUniformAttributeAndSetsAMixedOne) {
    struct ToggleCase {
        const char* loaded;
        int from, to;
        // The mask names the attributes the command may touch and the effect the value they are to
        // get. Superscript uses a mask that covers subscript as well, since the two exclude each
        // other.
        uint32_t mask, effect;
        const char* report;
    };
    // A selection that has the attribute throughout loses it. One that has it in part gets it
    // everywhere: "a@fb@nc" becomes "@fabc", and a second toggle would then turn it off.
    const ToggleCase cases[] = {
        {"abc", 0, 3, CRichTextAdapter::kBold, CRichTextAdapter::kBold, "@fabc"},
        {"@fabc", 0, 3, CRichTextAdapter::kBold, CRichTextAdapter::kBold, "abc"},
        {"a@fb@nc", 0, 3, CRichTextAdapter::kBold, CRichTextAdapter::kBold, "@fabc"},
        {"abc", 1, 2, CRichTextAdapter::kItalic, CRichTextAdapter::kItalic, "a@kb@nc"},
        {"abc", 1, 2, CRichTextAdapter::kUnderline, CRichTextAdapter::kUnderline, "a@Ub@nc"},
        {"m2", 1, 2, CRichTextAdapter::kSuperSubMask, CRichTextAdapter::kSuperscript, "m@u2"},
        {"m@u2", 1, 2, CRichTextAdapter::kSuperSubMask, CRichTextAdapter::kSuperscript, "m2"},
        // A mixed italic under a uniform bold: only italic is touched.
        {"@fa@kb", 0, 2, CRichTextAdapter::kItalic, CRichTextAdapter::kItalic, "@f@kab"},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(std::string(c.loaded) + " " + std::to_string(c.mask));
        Load(c.loaded);
        Select(c.from, c.to);
        adapter.ToggleEffect(c.mask, c.effect);
        EXPECT_EQ(c.report, Report());
        EXPECT_NE(std::string::npos, host.Take().find("changed"));
    }
    // At the caret the command sets the format of what is typed next.
    Load("ab");
    MoveTo(2);
    // With nothing selected no existing character changes. The c typed next is bold while ab stays
    // plain, hence "ab@fc".
    adapter.ToggleEffect(CRichTextAdapter::kBold, CRichTextAdapter::kBold);
    Type(QStringLiteral("c"));
    EXPECT_EQ("ab@fc", Report());
}

TEST_F(RichEditAdapterTest, APasteInsertsPlainTextAndACharacterWithoutCp1252FormIsRefusedOrReplaced) {
    Load("ab");
    MoveTo(1);
    // No delete is needed: the clipboard takes ownership of the data in setMimeData.
    auto* html = new QMimeData;
    // The clipboard offers both a formatted and a plain form. Taking the plain one keeps the bold
    // and the image out of the report.
    html->setHtml(QStringLiteral("<b>fet</b><img src='x.png'>"));
    html->setText(QStringLiteral("fet"));
    QApplication::clipboard()->setMimeData(html);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("afetb", Report());

    // The omega has no place in cp1252 and becomes a question mark, while the euro sign has one
    // and becomes \x80. This paste goes through the menu command, the one above through the
    // keyboard.
    QApplication::clipboard()->setText(QStringLiteral(u"x\u03a9y\r\nz\u20ac"));
    MoveTo(0);
    edit->OnMenuCommand(ID_EDIT_PASTE);
    // The literal is split after \x80 because the a and f that follow are hex digits and would be
    // read as part of the escape.
    EXPECT_EQ("x?y\r\nz\x80" "afetb", Report());
    host.Take();

    // Typed, the character is refused and offered to the dialog as 0.
    MoveTo(0);
    Type(QStringLiteral(u"\u03a9"));
    // No query comes first, although the host would allow a change. A character that the report
    // text cannot hold is turned down before the dialog is asked.
    EXPECT_EQ("activate 0 refused", host.Take());
    EXPECT_EQ("x?y\r\nz\x80" "afetb", Report());
}

TEST_F(RichEditAdapterTest, ALockedReportChangesNothingButCopiesAndGreysTheMenu) {
    Load("@fabc");
    // The lock is set after the load, so the control meets it with the text already in place and
    // has to look at the group again when a key arrives.
    group.m_bLastAR = 1;
    QApplication::clipboard()->setText(QStringLiteral("klistrat"));
    // The two selected characters give cut, clear and the deleting keys something to remove. The
    // attribute commands below go through the adapter instead of the keyboard and must meet the
    // same lock.
    Select(0, 2);
    Type(QStringLiteral("x"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Return);
    Key(Qt::Key_X, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    edit->OnMenuCommand(ID_EDIT_CLEAR);
    adapter.ToggleEffect(CRichTextAdapter::kBold, CRichTextAdapter::kBold);
    adapter.ToggleEffect(CRichTextAdapter::kSuperSubMask, CRichTextAdapter::kSuperscript);
    EXPECT_EQ("@fabc", Report());
    EXPECT_TRUE(edit->IsReadOnlyFlag());
    // The lock refuses before the dialog is asked.
    EXPECT_EQ(0, host.queries);
    EXPECT_EQ(std::string::npos, host.Take().find("changed"));
    Key(Qt::Key_C, Qt::ControlModifier);
    // The clipboard held "klistrat" until now, so the "ab" proves that the copy went through in
    // spite of the lock.
    EXPECT_EQ(QStringLiteral("ab"), QApplication::clipboard()->text());

    edit->OnRButtonDown(QPoint(3, 3));
    CRButtonMenu* menu = GetSharedRButtonMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_NE(nullptr, menu->GetMenu());
    // One sign for each entry in menu order, plus for enabled and minus for greyed. Separators are
    // skipped, so their number does not matter.
    std::string entries;
    for (QAction* action : menu->GetMenu()->actions()) {
        if (action->isSeparator()) continue;
        entries += action->isEnabled() ? "+" : "-";
    }
    // Cut, copy, paste, delete, undo: only copy.
    EXPECT_EQ("-+---", entries);
    menu->GetMenu()->close();

    // Unlocked, the control takes keys again at the next one.
    group.m_bLastAR = 0;
    // Position 3 is the end of the bold "abc". The d takes over the bold, so no new code appears
    // in front of it.
    MoveTo(3);
    Type(QStringLiteral("d"));
    EXPECT_FALSE(edit->IsReadOnlyFlag());
    EXPECT_EQ("@fabcd", Report());
}

// A report text as the sequence of its characters, each with its four
// attributes; a tab is five blanks of the attributes in force.
std::vector<std::pair<char, int>> RichCharactersOf(const CString& text) {
    // Two texts with different codes but the same look give the same list, which is what lets a
    // text be compared with its read-back form. The attributes are bits: bold 1, italic 2,
    // underline 4, superscript 8. "@f@kA@n@kB" gives A with 3 and B with 2.
    std::vector<std::pair<char, int>> out;
    int attrs = 0;
    int position = 0;
    CFormatToken token;
    while (position < text.GetLength() && ReadMarkupToken(text, position, token)) {
        if (token.IsText()) {
            const CString& t = token.text;
            for (int i = 0; i < t.GetLength(); ++i) {
                char c = t[i];
                // In the text of a token a backslash stands before the character that is meant, so
                // it is stepped over and just the next character is listed.
                if (c == '\\') c = t[++i];
                // A line break carries no attributes of its own.
                out.emplace_back(c, c == '\r' || c == '\n' ? 0 : attrs);
            }
            continue;
        }
        if (token.bold) attrs |= 1;
        if (token.italic) attrs |= 2;
        if (token.underline) attrs |= 4;
        if (token.superscript) attrs |= 8;
        // Off comes after the attributes and clears all four bits, so nothing set before it lasts
        // beyond this token.
        if (token.off) attrs = 0;
        if (token.tab) {
            // The control turns a tab code into five blanks. Listing it the same way here makes
            // the loaded text and the read-back text agree.
            for (int i = 0; i < 5; ++i) out.emplace_back(' ', attrs);
        }
    }
    return out;
}

TEST_F(RichEditAdapterTest, GeneratedReportTextsComeBackWithTheirCharactersAndAttributes) {
    static const char* const kPieces[] = {"a", "Z", " ", "\xe5", "\xd6", "@@", "\\", "{", "}", "\r\n", "@f", "@k",
                                          "@U", "@u", "@n", "@v50", "@x", "9", ";", "\x80"};
    // The seed is fixed and the generator's sequence is laid down by the C++ standard, so the same
    // texts come on each run and a failure can be repeated. Taking the remainder by 40 gives 0 to
    // 39 pieces, so an empty text is possible.
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        CString text;
        const int pieces = static_cast<int>(random() % 40);
        for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
        SCOPED_TRACE(text.str());
        Load(text);
        const CString back = adapter.GetReportText();
        // The strings themselves may differ after the first pass, as tab codes become blanks and
        // codes after the last character are dropped. Characters and attributes must still agree.
        EXPECT_EQ(RichCharactersOf(text), RichCharactersOf(back)) << back.str();
        // Read back once more, the text is what it was.
        Load(back);
        // The second pass starts from a text the control wrote itself, so here the strings must be
        // equal and not just their look.
        EXPECT_EQ(back, adapter.GetReportText());
    }
}

TEST_F(RichEditAdapterTest, FocusAndChangeReachTheDialogAsItsProtocolSays) {
    EXPECT_EQ(1, edit->OnReflectCommand(EN_SETFOCUS));
    EXPECT_EQ(1, edit->OnReflectCommand(EN_KILLFOCUS));
    EXPECT_EQ(1, edit->OnReflectCommand(EN_CHANGE));
    // An unknown notification code is answered with 1 like the others but sends nothing to the
    // host.
    EXPECT_EQ(1, edit->OnReflectCommand(0x999));
    // Losing the focus also reports the text as committed. No Load has emptied the list in this
    // test, so the match shows as well that SetUp left no messages behind.
    EXPECT_EQ("setfocus killfocus committed changed", host.Take());
}

TEST_F(RichEditAdapterTest, ThePictureOfTheFourAttributes) {
    Load("Vanlig @fFet@n @kKursiv@n @UUnderstruken@n m@u2@n\r\nN\xe4sta rad");
    const QImage image = contenttest::SavePicture(host, "rich_text.png");
    ASSERT_FALSE(image.isNull());
    // The first paragraph holds four runs of their own.
    int runs = 0;
    // Qt joins neighbouring characters of the same format into one fragment. The first line gives
    // eight: "Vanlig ", "Fet", a blank, "Kursiv", a blank, "Understruken", " m" and the raised 2.
    // An attribute that got lost would merge its run with its neighbours and lower the count.
    for (auto it = edit->document()->begin().begin(); !it.atEnd(); ++it) ++runs;
    EXPECT_GE(runs, 8);
}

}  // namespace
