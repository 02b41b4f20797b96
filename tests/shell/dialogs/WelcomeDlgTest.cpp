// The welcome dialog: the link to the group accounts worked on last, the
// signature line and its check, the choices and a picture of the dialog
// (build-test/tests/welcome_dialog.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <functional>
#include <set>

#include "shell/BasesTestSupport.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace shelltest;

// Runs the welcome dialog with the services' signature and standalone flag as its input, so a test
// sets those before calling Run. Choices come back as the result of DoModal, and an accepted
// signature is read from the services and the application data.
class WelcomeDlgTest : public BasesTest {
protected:
    // Runs the dialog; the action acts on it once it is shown.
    int Run(std::function<void(CWelcomeDlg&)> action) {
        CWelcomeDlg dialog(*app, frame.get());
        // The callback reads the set each time it is asked, so a test can replace the set before
        // Run.
        dialog.SetCommandAvailable([this](int command) { return available.count(command) != 0; });
        // Comes before DoModal, which does not return until the dialog closes.
        WhenModalShown<CWelcomeDlg>(std::move(action));
        return dialog.DoModal();
    }
    // Blanks go in just as given, since trimming them is the dialog's part and some tests look at
    // exactly that.
    static void Type(CWelcomeDlg& dialog, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_WELCOME_SIGNATURE));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        edit->insert(ToQString(text));
    }
    static void Click(CWelcomeDlg& dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        ASSERT_NE(button, nullptr);
        // Qt ignores click() on a disabled button, so a greyed choice would leave the dialog open.
        button->click();
    }

    // There is no entry for Open: that button stays enabled whatever the set holds.
    std::set<int> available{kWelcomeNewCommand, kWelcomeRestoreCommand, kWelcomeReceiveCommand};
};

TEST_F(WelcomeDlgTest, StandaloneShowsTheLastGroupAccountsAndTheSignature) {
    ShellServices().standalone = true;
    // Braces delimit the link's mark-up, so a name like {2013} could end it too early. It has to
    // come out as (2013).
    app->SetLastOpened("556677-8899", "{2013}");
    ShellServices().signature = "AB";
    const int result = Run([](CWelcomeDlg& shown) {
        const CString link = shown.GetItemText(IDC_WELCOME_LAST);
        // The names' braces are neutralised before they enter the mark-up.
        EXPECT_EQ(link, "{fss10bPB:Öppna senaste samtrakbokslut: Företag 556677-8899, Bokslut (2013)}");
        EXPECT_TRUE(shown.GetDlgItem(IDC_WELCOME_SIGNATURE)->isVisible());
        EXPECT_TRUE(shown.GetDlgItem(IDC_WELCOME_LAST)->isVisible());
        EXPECT_FALSE(shown.GetDlgItem(IDC_WELCOME_DATA_FOLDER)->isVisible());
        // Only the beginning is compared, leaving the rest of the product name free to change.
        EXPECT_TRUE(shown.GetItemText(IDC_WELCOME_PRODUCT_NAME).Find("Pelgo Samtrak ") == 0);
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/welcome_dialog.png"), "PNG"));
        // Calls the link's handler directly instead of aiming a mouse click at the text. The
        // dialog then closes with the link's id.
        shown.OnTextAction(IDC_WELCOME_LAST, 0);
    });
    EXPECT_EQ(result, IDC_WELCOME_LAST);
    EXPECT_EQ(app->m_khData.m_signature, "AB");
    // The start's own launch data keep it too: new group accounts take
    // their launch data from there, and the exit saves the signature
    // they hold.
    EXPECT_EQ(app->m_khStart.m_signature, "AB");
}

// The texts beside the buttons show whole inside the dialog's margin, also
// in a font an eighth wider than the test's own.
TEST_F(WelcomeDlgTest, TheTextsBesideTheButtonsShowWhole) {
    ShellServices().standalone = true;
    ShellServices().signature = "AB";
    (void)Run([](CWelcomeDlg& shown) {
        // The right edge of the product box serves as the margin that no text may pass.
        const int margin = shown.GetDlgItem(IDC_WELCOME_PRODUCT_BOX)->geometry().right();
        const std::pair<int, int> rows[] = {{IDC_WELCOME_NEW, IDC_WELCOME_NEW_TEXT},
                                            {IDC_WELCOME_OPEN, IDC_WELCOME_OPEN_TEXT},
                                            {IDC_WELCOME_RESTORE, IDC_WELCOME_RESTORE_TEXT},
                                            {IDC_WELCOME_RECEIVE, IDC_WELCOME_RECEIVE_TEXT}};
        for (const auto& [buttonId, textId] : rows) {
            auto* text = qobject_cast<QLabel*>(shown.GetDlgItem(textId));
            ASSERT_NE(text, nullptr) << textId;
            EXPECT_LE(text->geometry().right(), margin) << textId;
            // Centred on its button.
            const QRect button = shown.GetDlgItem(buttonId)->geometry();
            // One pixel is allowed because the centre of a rectangle is rounded to whole pixels,
            // and text and button may differ in height.
            EXPECT_LE(std::abs(text->geometry().center().y() - button.center().y()), 1) << textId;
            QFont wider = text->font();
            // In percentage spacing 100 leaves the letters as they are, so 112.5 is the extra
            // eighth.
            wider.setLetterSpacing(QFont::PercentageSpacing, 112.5);
            text->setFont(wider);
            // Compares the height that the wrapped text needs at the label's present width with
            // the height it has. Needing more would mean that the last line is cut off.
            EXPECT_LE(text->heightForWidth(text->width()), text->height()) << text->text().toStdString();
        }
        Click(shown, IDCANCEL);
    });
}

TEST_F(WelcomeDlgTest, LongNamesAreShortenedAndMissingOnesGiveTheNote) {
    ShellServices().standalone = true;
    ShellServices().signature = "AB";
    // A name of 200 characters; the whole link, mark-up included, must come out shorter than the
    // name alone.
    app->SetLastOpened("556677-8899", CString('x', 200).c_str());
    (void)Run([](CWelcomeDlg& shown) {
        const CString link = shown.GetItemText(IDC_WELCOME_LAST);
        EXPECT_EQ(link.Left(10), "{fss10bPB:");
        EXPECT_EQ(link.Right(4), "...}");
        EXPECT_LT(link.GetLength(), 200);
        Click(shown, IDCANCEL);
    });
    // A company number without a group name counts as nothing to open, so the note replaces the
    // link.
    app->SetLastOpened("556677-8899", "");
    (void)Run([](CWelcomeDlg& shown) {
        EXPECT_EQ(shown.GetItemText(IDC_WELCOME_LAST), "{fss10:Inget senaste bokslut finns att öppna.}");
        Click(shown, IDCANCEL);
    });
}

// Goes through one dialog: an empty signature stops Open, blanks alone stop New, and "  KL  " lets
// Open through. Each refusal adds exactly one message and leaves the dialog up for the next try.
TEST_F(WelcomeDlgTest, SignatureIsCheckedBeforeEveryChoice) {
    ShellServices().standalone = true;
    ShellServices().signature = "";
    const int result = Run([this](CWelcomeDlg& shown) {
        Click(shown, IDC_WELCOME_OPEN);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Signatur måste vara ifyllt.");
        EXPECT_EQ(messages.boxes[0].captions, "OK");
        Type(shown, "   ");
        Click(shown, IDC_WELCOME_NEW);
        EXPECT_EQ(messages.boxes.back().text, "Signatur måste vara ifyllt.");
        EXPECT_EQ(messages.boxes.size(), 2u);
        Type(shown, "  KL  ");
        Click(shown, IDC_WELCOME_OPEN);
    });
    EXPECT_EQ(result, IDC_WELCOME_OPEN);
    // The trimmed text is stored, both here and in the application's data.
    EXPECT_EQ(ShellServices().signature, "KL");
    EXPECT_EQ(app->m_khData.m_signature, "KL");
}

TEST_F(WelcomeDlgTest, TooLongSignatureIsRefused) {
    // The field takes ten characters; a longer one can only come with the
    // signature the program started with.
    ShellServices().standalone = true;
    // Eleven characters, one above the limit.
    ShellServices().signature = "01234567890";
    const int result = Run([this](CWelcomeDlg& shown) {
        Click(shown, IDC_WELCOME_RECEIVE);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Signatur får ha maximalt 10 tecken.");
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // A refused signature followed by Cancel leaves the stored one unchanged.
    EXPECT_EQ(ShellServices().signature, "01234567890");
}

TEST_F(WelcomeDlgTest, CancelNeedsNoSignature) {
    ShellServices().signature = "";
    EXPECT_EQ(Run([](CWelcomeDlg& shown) { Click(shown, IDCANCEL); }), IDCANCEL);
    EXPECT_TRUE(messages.boxes.empty());
}

// Outside standalone the signature line appears only when the given signature would fail the
// check: "AB" hides it, while an empty text or eleven characters show it.
TEST_F(WelcomeDlgTest, OutsideStandaloneTheLinkIsCollapsedAndTheSignatureShowsOnlyWhenWrong) {
    ShellServices().standalone = false;
    struct SignatureLineCase {
        const char* name;
        const char* signature;
        bool shown;
    } cases[] = {{"valid", "AB", false}, {"empty", "", true}, {"too long", "01234567890", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellServices().signature = c.signature;
        (void)Run([&c](CWelcomeDlg& shown) {
            EXPECT_FALSE(shown.GetDlgItem(IDC_WELCOME_LAST)->isVisible());
            // The hidden link still holds its template with both %s places unfilled.
            EXPECT_EQ(shown.GetItemText(IDC_WELCOME_LAST), "{PB:Öppna senaste samtrakbokslut: %s %s}");
            EXPECT_EQ(shown.GetDlgItem(IDC_WELCOME_SIGNATURE)->isVisible(), c.shown);
            Click(shown, IDCANCEL);
        });
    }
}

TEST_F(WelcomeDlgTest, ChoicesWithoutAHandledCommandAreGreyed) {
    ShellServices().signature = "AB";
    // With New alone in the set, Restore and Receive must be greyed, while Open is still enabled.
    available = {kWelcomeNewCommand};
    const int result = Run([](CWelcomeDlg& shown) {
        EXPECT_TRUE(shown.GetDlgItem(IDC_WELCOME_NEW)->isEnabled());
        EXPECT_TRUE(shown.GetDlgItem(IDC_WELCOME_OPEN)->isEnabled());
        EXPECT_FALSE(shown.GetDlgItem(IDC_WELCOME_RESTORE)->isEnabled());
        EXPECT_FALSE(shown.GetDlgItem(IDC_WELCOME_RECEIVE)->isEnabled());
        Click(shown, IDC_WELCOME_NEW);
    });
    EXPECT_EQ(result, IDC_WELCOME_NEW);
}

}  // namespace
