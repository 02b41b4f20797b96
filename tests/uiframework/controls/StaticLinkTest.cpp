// The link static: what a click opens, its colours and cursor, and a
// picture of it in a dialog (tests/link_static.png in the build folder).
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

#include "foundation/ShellFakes.h"
#include "platform/CodePage.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/StaticLink.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/DrawHelpers.h"

namespace {

using Argv = std::vector<std::string>;

// The point is close to the top left corner, so it also falls inside the small labels that are
// made without a dialog.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2)); }

TEST(StaticLinkTest, AnEmptyLinkWithAnEmptyTextIgnoresClicks) {
    // The runner is not handed to the link, yet it receives what the link opens. It has to be in
    // place before the first click.
    RecordingShellRunner runner;
    CStaticLink link;
    Click(&link);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_TRUE(link.GetLink().IsEmpty());
    EXPECT_EQ(link.GetLinkColor(), kLinkColor);
}

TEST(StaticLinkTest, TheFirstClickTakesTheTextAsTheLinkEvenWhenOpeningFails) {
    RecordingShellRunner runner;
    CStaticLink link;
    SetWindowText(&link, "https://www.exempel.se/årsredovisning");
    // The queued exit code applies to the first opening. The link is stored all the same, but the
    // colour changes only after an opening that succeeds, here the second click.
    runner.QueueExit(3);  // no browser
    Click(&link);
    EXPECT_EQ(link.GetLink(), "https://www.exempel.se/årsredovisning");
    EXPECT_EQ(link.GetLinkColor(), kLinkColor);

    // A later change of the text does not change the target.
    SetWindowText(&link, "https://annan.exempel.se");
    Click(&link);
    ASSERT_EQ(runner.calls.size(), 2u);
    // The link is held in Windows-1252 and turned into UTF-8 for the command, so the letter å goes
    // from one byte to two.
    EXPECT_EQ(runner.calls[1].argv,
              (Argv{"xdg-open", codepage::Cp1252ToUtf8("https://www.exempel.se/årsredovisning")}));
    EXPECT_EQ(link.GetLinkColor(), kVisitedLinkColor);
}

TEST(StaticLinkTest, ASetLinkIsOpenedAndOnlyWhatMayBeOpened) {
    RecordingShellRunner runner;
    CStaticLink link;
    SetWindowText(&link, "Skicka e-post");
    // A link that has been set wins over the text, which here is a caption and no address.
    link.SetLink("mailto:support@exempel.se");
    Click(&link);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (Argv{"xdg-open", "mailto:support@exempel.se"}));
    EXPECT_EQ(link.GetLinkColor(), kVisitedLinkColor);

    // A command line is never opened; the link keeps its colour.
    CStaticLink command;
    SetWindowText(&command, "xterm -e sh");
    Click(&command);
    // The same runner serves all three links in this test, so a count that stays at 1 means that
    // neither of the later ones opened anything.
    EXPECT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(command.GetLinkColor(), kLinkColor);

    // Other buttons do nothing.
    CStaticLink right;
    SetWindowText(&right, "https://www.exempel.se");
    QTest::mouseClick(&right, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(runner.calls.size(), 1u);
}

TEST(StaticLinkTest, TheLinkShowsTheHandCursorAndAPictureKeepsItsLook) {
    CStaticLink link;
    SetWindowText(&link, "https://www.exempel.se");
    EXPECT_TRUE(LoadHandCursor());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link.CtlColor());

    CStaticLink picture;
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    picture.setPixmap(pixmap);
    // With a picture CtlColor answers false, so the link colouring is left out for it.
    EXPECT_FALSE(picture.CtlColor());
}

TEST(StaticLinkTest, TheTextIsNeverReadAsMarkup) {
    CStaticLink link;
    SetWindowText(&link, "<a href=\"x\">y</a>");
    // A QLabel left to itself guesses the format and would show this text as a hyperlink reading
    // y. Plain text keeps the characters as they were written.
    EXPECT_EQ(link.textFormat(), Qt::PlainText);
}

enum : int { IDC_WEB_LABEL = 1101, IDC_WEB = 1102, IDC_MAIL_LABEL = 1103, IDC_MAIL = 1104, IDC_PICTURE = 1105 };

// The web address doubles as the link's target, since the first click would take it from the text.
// The mail text lacks the mailto: scheme, so the screenshot test sets that link itself.
const DlgItem kAboutItems[] = {
    {-1, DlgItemKind::Static, "Pelgo Samtrak - koncernredovisning", 10, 8, 180, 9, 0},
    {IDC_WEB_LABEL, DlgItemKind::Static, "Webbplats:", 10, 24, 50, 9, 0},
    {IDC_WEB, DlgItemKind::Static, "https://www.tarnfeld.se/samtrak", 62, 24, 130, 9, 0},
    {IDC_MAIL_LABEL, DlgItemKind::Static, "Support:", 10, 36, 50, 9, 0},
    {IDC_MAIL, DlgItemKind::Static, "support@tarnfeld.se", 62, 36, 130, 9, 0},
    {IDOK, DlgItemKind::DefPushButton, "OK", 142, 52, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kAboutTemplate{4790, "Om Samtrak", 200, 72, 0, kAboutItems,
                                 static_cast<int>(std::size(kAboutItems))};

// Pixels of the image area that are mostly the colour.
int CountNear(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the area, so both loops
    // include them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by up to 39, which lets in the softened edges of letters
            // close to the colour and keeps out the paler ones.
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

TEST(StaticLinkTest, Screenshot) {
    RecordingShellRunner runner;
    CPDialog dialog(kAboutTemplate);
    dialog.Create();
    auto* web = new CStaticLink;
    web->SetSelfDeleting(true);
    // The last argument repeats the flag set on the line above, so the control and the dialog
    // agree on who deletes it. The mail link gives true directly.
    ASSERT_TRUE(dialog.SubclassCtrl(IDC_WEB, web, web->IsSelfDeleting()));
    auto* mail = new CStaticLink;
    mail->SetLink("mailto:support@tarnfeld.se");
    ASSERT_TRUE(dialog.SubclassCtrl(IDC_MAIL, mail, true));
    ShowActive(dialog);
    // The new control has taken over the text from the template; without it there would be nothing
    // to draw or to open.
    EXPECT_EQ(GetWindowText(web), "https://www.tarnfeld.se/samtrak");
    // The mail link has been used: purple.
    Click(mail);
    ASSERT_EQ(runner.calls.size(), 1u);
    // Lets any repaint waiting after the click go through before the picture is taken.
    QCoreApplication::processEvents();

    const QImage image = dialog.grab().toImage();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/link_static.png"), "PNG"));
    const qreal ratio = dialog.devicePixelRatio();
    // Turns a control's place in the dialog into device pixels, the unit of the grabbed image. At
    // a ratio of 2, a control at (10, 8) is looked up from (20, 16).
    auto area = [&](QWidget* w) {
        const QRect r = w->geometry();
        return QRect(r.topLeft() * ratio, r.size() * ratio);
    };
    // The letters cover a small part of the area, so a modest count is enough to show the colour.
    // The unvisited link must hold no pixel at all of the visited colour.
    EXPECT_GT(CountNear(image, area(web), ToQColor(kLinkColor)), 20);
    EXPECT_EQ(CountNear(image, area(web), ToQColor(kVisitedLinkColor)), 0);
    EXPECT_GT(CountNear(image, area(mail), ToQColor(kVisitedLinkColor)), 20);
    // The plain label stays in the dialog's text colour.
    EXPECT_EQ(CountNear(image, area(dialog.GetDlgItem(IDC_WEB_LABEL)), ToQColor(kLinkColor)), 0);
}

}  // namespace
