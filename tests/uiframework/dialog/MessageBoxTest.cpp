// The program's message box: its buttons from the captions, the default
// button, Escape, the icon, the text as mark-up or as it stands, the focus
// afterwards, and the GUI's message output built on it. Pictures of the
// three boxes go into the build folder (tests/message_box_*.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "uiframework/DialogFixtures.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/QtText.h"

namespace {

// Acts on the next modal message box once it is up.
void WhenBoxShown(std::function<void(CPMessageBox&)> action) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto* box = qobject_cast<CPMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(*box);
    });
    timer->start();
}

QPushButton* Button(CPMessageBox& box, int number) {
    return qobject_cast<QPushButton*>(box.GetDlgItem(IDC_MSGBOX_BUTTON1 + number - 1));
}

// The captions of the buttons shown, separated by ';'.
CString ShownCaptions(CPMessageBox& box) {
    CString result;
    for (int k = 1; k <= 6; ++k) {
        QPushButton* b = Button(box, k);
        if (!b || b->isHidden()) continue;
        if (!result.IsEmpty()) result += ';';
        result += FromQString(b->text());
    }
    return result;
}

int DefaultNumber(CPMessageBox& box) {
    for (int k = 1; k <= 6; ++k)
        if (QPushButton* b = Button(box, k); b && !b->isHidden() && b->isDefault()) return k;
    return 0;
}

void BoxPressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The GUI's output, counting its beeps.
class CountingOutput : public CMessageBoxOutput {
public:
    CountingOutput() : m_previous(SetMessageOutput(this)) {}
    ~CountingOutput() override { SetMessageOutput(m_previous); }
    void Beep() override { ++beeps; }
    int beeps = 0;

private:
    CMessageOutput* m_previous;
};

}  // namespace

TEST(MessageBox, ButtonsDefaultIconAndEscapeFollowTheCallersWords) {
    struct Case {
        const char* name;
        const char* captions;
        unsigned flags;
        int defaultButton;
        int escapeResult;
        unsigned helpId;
        const char* shown;
        int expectedDefault;
        int icon;
        bool help;
    };
    const Case cases[] = {
        {"two captions", "&Fortsätt ändå;Avbryt", MB_ICONWARNING, 1, 2, 0, "&Fortsätt ändå;Avbryt", 1, 0x30, false},
        {"an empty field ends the captions", "&Ja;;&Nej", MB_ICONQUESTION, 1, 2, 0, "&Ja", 1, 0x20, false},
        {"at most six result buttons", "1;2;3;4;5;6;7", 0x40, 1, 1, 0, "1;2;3;4;5;6", 1, 0x40, false},
        {"six and a help button", "1;2;3;4;5;6;7", 0x10, 1, 1, 77, "1;2;3;4;5;6", 1, 0x10, true},
        {"no button but Escape", "", 0, 1, 4, 0, "", 0, 0, false},
        {"no button and Escape beeps: OK", "", 0, 1, -1, 0, "OK", 1, 0, false},
        {"the flags name the default", "A;B;C", MB_DEFBUTTON2 | 0x20, 1, 1, 0, "A;B;C", 2, 0x20, false},
        {"the third by the flags", "A;B;C", MB_DEFBUTTON3, 1, 1, 0, "A;B;C", 3, 0, false},
        {"a default of its own ignores the flags", "A;B;C", MB_DEFBUTTON2, 3, 1, 0, "A;B;C", 3, 0, false},
        {"an unknown icon is none", "OK", 0x50, 1, 1, 0, "OK", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPMessageBox box;
        box.SetBox("Vill du fortsätta?", c.captions, c.flags, c.defaultButton, c.escapeResult, c.helpId);
        ASSERT_TRUE(box.Create());
        EXPECT_EQ(ShownCaptions(box), c.shown);
        EXPECT_EQ(DefaultNumber(box), c.expectedDefault);
        EXPECT_EQ(box.GetIconKind(), c.icon);
        auto* icon = qobject_cast<QLabel*>(box.GetDlgItem(IDC_MSGBOX_ICON));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(!icon->pixmap().isNull(), c.icon != 0);
        QWidget* help = box.GetDlgItem(ID_HELP);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(!help->isHidden(), c.help);
        if (c.help) {  // after the last result button
            EXPECT_GT(help->geometry().left(), Button(box, 6)->geometry().right());
        }
        box.DestroyWindow();
    }
}

TEST(MessageBox, TheButtonsStandSideBySideInsideTheBoxBelowTheText) {
    CPMessageBox box;
    box.SetBox("Kort text.", "&Fortsätt ändå;Avbryt", MB_ICONWARNING, 1, 2, 0);
    ASSERT_TRUE(box.Create());
    QPushButton* first = Button(box, 1);
    QPushButton* second = Button(box, 2);
    const QRect text = box.GetDlgItem(IDC_MSGBOX_TEXT)->geometry();
    const QRect icon = box.GetDlgItem(IDC_MSGBOX_ICON)->geometry();
    EXPECT_EQ(first->geometry().top(), second->geometry().top());
    EXPECT_LT(first->geometry().right(), second->geometry().left());
    EXPECT_GE(first->geometry().left(), 0);
    EXPECT_LE(second->geometry().right(), box.width());
    EXPECT_LE(first->geometry().bottom(), box.height());
    // A caption wider than the table's button widens its button.
    EXPECT_GE(first->width(), first->fontMetrics().horizontalAdvance(QStringLiteral("Fortsätt ändå")));
    // A short text's line is centred on the icon.
    const int line = box.GetDlgItem(IDC_MSGBOX_TEXT)->fontMetrics().height();
    EXPECT_NEAR(text.top() + line / 2, icon.center().y(), 3);
    EXPECT_GT(first->geometry().top(), std::max(text.top() + line, icon.bottom()));
    box.DestroyWindow();
}

TEST(MessageBox, ALongTextWidensTheBoxAndTheButtonsMoveDown) {
    CPMessageBox shortBox;
    shortBox.SetBox("Kort.", "OK", MB_ICONINFORMATION, 1, 1, 0);
    ASSERT_TRUE(shortBox.Create());
    CString longText;
    for (int i = 0; i < 40; ++i) longText += "Bokslutet måste räknas om innan rapporten kan skrivas ut. ";
    CPMessageBox longBox;
    longBox.SetBox(longText, "OK", MB_ICONINFORMATION, 1, 1, 0);
    ASSERT_TRUE(longBox.Create());
    EXPECT_GT(longBox.width(), shortBox.width());
    EXPECT_GT(longBox.height(), shortBox.height());
    EXPECT_GT(Button(longBox, 1)->geometry().top(), Button(shortBox, 1)->geometry().top());
    EXPECT_LE(Button(longBox, 1)->geometry().bottom(), longBox.height());
    shortBox.DestroyWindow();
    longBox.DestroyWindow();
}

TEST(MessageBox, ThePlainBoxTakesMarkupTheOthersShowTheTextAsItStands) {
    CPMessageBox plain;
    plain.SetBox("Konto {b:1930} saknas.", "OK", 0, 1, 1, 0);
    ASSERT_TRUE(plain.Create());
    auto* markup = qobject_cast<CPText*>(plain.GetDlgItem(IDC_MSGBOX_TEXT));
    ASSERT_NE(markup, nullptr);
    EXPECT_EQ(markup->GetMarkup(), "Konto {b:1930} saknas.");
    plain.DestroyWindow();

    CPMessageBox asItStands(IDD_MESSAGE_BOX, nullptr, true);
    asItStands.SetBox("Konto {b:1930} saknas.", "OK", 0, 1, 1, 0);
    ASSERT_TRUE(asItStands.Create());
    auto* label = qobject_cast<QLabel*>(asItStands.GetDlgItem(IDC_MSGBOX_TEXT));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Konto {b:1930} saknas."));
    asItStands.DestroyWindow();
}

TEST(MessageBox, ButtonsAndEscapeEndTheBoxWithTheirAnswers) {
    CountingOutput output;
    struct Case {
        const char* name;
        int escapeResult;
        int press;  // button number; 0 Escape; -1 Return
        int expected;
    };
    for (const Case& c : {Case{"second button", 2, 2, 2}, Case{"first button", 2, 1, 1},
                          Case{"Escape", 5, 0, 5}, Case{"Return on the default", 2, -1, 1}}) {
        SCOPED_TRACE(c.name);
        WhenBoxShown([c](CPMessageBox& box) {
            if (c.press > 0) {
                Button(box, c.press)->click();
            } else {
                BoxPressKey(&box, c.press == 0 ? Qt::Key_Escape : Qt::Key_Return);
            }
        });
        CPMessageBox box;
        box.SetBox("Fortsätta?", "&Fortsätt ändå;Avbryt", MB_ICONWARNING, 1, c.escapeResult, 0);
        EXPECT_EQ(box.Run(), c.expected);
    }
}

TEST(MessageBox, EscapeWithoutAnEscapeResultBeepsAndTheBoxStays) {
    CountingOutput output;
    bool stayed = false;
    WhenBoxShown([&](CPMessageBox& box) {
        BoxPressKey(&box, Qt::Key_Escape);
        QCoreApplication::processEvents();
        stayed = box.isVisible();
        Button(box, 1)->click();
    });
    CPMessageBox box;
    box.SetBox("Välj.", "&Ja;&Nej", MB_ICONQUESTION, 2, -1, 0);
    EXPECT_EQ(box.Run(), 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(output.beeps, 1);
}

TEST(MessageBox, TheFocusReturnsToTheFieldAfterTheBox) {
    CountingOutput output;
    CPDialog dialog(g_sampleTemplate);
    ASSERT_TRUE(dialog.Create());
    ShowActive(dialog);
    dialog.GotoCtrlById(IDC_AMOUNT);
    QCoreApplication::processEvents();
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    WhenBoxShown([](CPMessageBox& box) {
        EXPECT_EQ(box.focusWidget(), Button(box, 2));  // the default button
        Button(box, 2)->click();
    });
    EXPECT_EQ(PMessageBox("Beloppet är ovanligt stort.", "OK;Avbryt", MB_ICONWARNING, 2, 2), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field);
    dialog.DestroyWindow();
}

TEST(MessageBoxOutput, ButtonSetsShowSwedishCaptionsAndAnswerTheirIds) {
    CountingOutput output;
    struct Case {
        const char* name;
        unsigned type;
        const char* captions;
        int press;  // button number; 0 Escape
        int expected;
        int expectedDefault;
        int beeps;
    };
    const Case cases[] = {
        {"OK", MB_OK, "OK", 1, IDOK, 1, 0},
        {"OK alone: Escape is OK", MB_OK, "OK", 0, IDOK, 1, 0},
        {"OK Cancel: Escape cancels", MB_OKCANCEL, "OK;Avbryt", 0, IDCANCEL, 1, 0},
        {"abort retry ignore", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, "&Avbryt;&Försök igen;&Ignorera", 3, IDIGNORE,
         2, 0},
        {"yes no cancel", MB_YESNOCANCEL | MB_DEFBUTTON3, "&Ja;&Nej;Avbryt", 2, IDNO, 3, 0},
        {"yes no: Yes", MB_YESNO, "&Ja;&Nej", 1, IDYES, 1, 0},
        {"retry cancel", MB_RETRYCANCEL, "&Försök igen;Avbryt", 0, IDCANCEL, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString shown;
        int shownDefault = 0;
        WhenBoxShown([&](CPMessageBox& box) {
            shown = ShownCaptions(box);
            shownDefault = DefaultNumber(box);
            if (c.press > 0) {
                Button(box, c.press)->click();
            } else {
                BoxPressKey(&box, Qt::Key_Escape);
            }
        });
        output.beeps = 0;
        EXPECT_EQ(output.ShowMessageBox("Meddelande", c.type, 2), c.expected);
        EXPECT_EQ(shown, c.captions);
        EXPECT_EQ(shownDefault, c.expectedDefault);
        EXPECT_EQ(output.beeps, c.beeps);
    }
}

TEST(MessageBoxOutput, YesNoHasNoEscapeButBeeps) {
    CountingOutput output;
    bool stayed = false;
    WhenBoxShown([&](CPMessageBox& box) {
        BoxPressKey(&box, Qt::Key_Escape);
        QCoreApplication::processEvents();
        stayed = box.isVisible();
        Button(box, 2)->click();
    });
    EXPECT_EQ(output.ShowMessageBox("Spara?", MB_YESNO, 2), IDNO);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(output.beeps, 1);
}

TEST(MessageBoxOutput, QuestionsAndWarningsGoThroughTheBox) {
    CountingOutput output;
    CString captions;
    int icon = 0;
    WhenBoxShown([&](CPMessageBox& box) {
        captions = ShownCaptions(box);
        icon = box.GetIconKind();
        Button(box, 1)->click();
    });
    EXPECT_EQ(MessageQuestion("Vill du spara ändringarna?", MB_YESNO), IDYES);
    EXPECT_EQ(captions, "&Ja;&Nej");
    EXPECT_EQ(icon, static_cast<int>(MB_ICONQUESTION));

    QString text;
    WhenBoxShown([&](CPMessageBox& box) {
        auto* label = qobject_cast<QLabel*>(box.GetDlgItem(IDC_MSGBOX_TEXT));
        if (label) text = label->text();
        icon = box.GetIconKind();
        Button(box, 1)->click();
    });
    MessageWarning("Företaget {Åkesson} saknar {b:konto}.");
    EXPECT_EQ(text, QStringLiteral("Företaget {Åkesson} saknar {b:konto}."));
    EXPECT_EQ(icon, static_cast<int>(MB_ICONWARNING));
}

TEST(MessageBoxScreenshot, TheThreeBoxes) {
    struct Case {
        const char* name;
        int templateId;
        const char* text;
        const char* captions;
        unsigned flags;
        const char* file;
    };
    const Case cases[] = {
        {"plain box with mark-up", IDD_MESSAGE_BOX,
         "Koncernen har {b:3 bolag} som saknar växelkurs för {i:EUR}.\nVill du fortsätta ändå?",
         "&Fortsätt ändå;Avbryt", MB_ICONWARNING, "message_box_900.png"},
        {"do not show again", IDD_CHECK_MESSAGE_BOX,
         "Elimineringarna har ändrats sedan koncernbalansräkningen skrevs ut senast.", "OK", 0,
         "message_box_914.png"},
        {"own check text", IDD_CHECK_TEXT_MESSAGE_BOX,
         "Det finns bolag med avvikande räkenskapsår. Vill du räkna om dem till koncernens räkenskapsår?",
         "&Ja;&Nej;Avbryt", 0, "message_box_934.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPCheckMessageBox check(c.templateId);
        CPMessageBox plain;
        CPMessageBox& box = c.templateId == IDD_MESSAGE_BOX ? plain : check;
        unsigned flags = c.flags;
        if (c.templateId != IDD_MESSAGE_BOX) flags = CString(c.captions).Find(';') >= 0 ? MB_ICONQUESTION : MB_ICONWARNING;
        box.SetBox(c.text, c.captions, flags, 1, 2, c.templateId == IDD_CHECK_TEXT_MESSAGE_BOX ? 12 : 0);
        check.SetCheckText("Räkna alltid om utan att fråga");
        check.SetChecked(true);
        ASSERT_TRUE(box.Create());
        ShowActive(box);
        QCoreApplication::processEvents();
        const QImage image = box.grab().toImage();
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromLatin1(c.file);
        ASSERT_TRUE(image.save(path, "PNG"));
        QWidget* checkBox = box.GetDlgItem(IDC_MSGBOX_CHECK);
        if (c.templateId != IDD_MESSAGE_BOX) {
            ASSERT_NE(checkBox, nullptr);
            EXPECT_LE(checkBox->geometry().bottom(), box.height());
            EXPECT_GT(checkBox->geometry().top(), box.GetDlgItem(IDC_MSGBOX_TEXT)->geometry().top());
        }
        box.DestroyWindow();
    }
}

// Every box is captioned with the program's name, not the name of the file
// the program was started from.
TEST(MessageBoxCaption, IsTheProgramsName) {
    CPMessageBox box;
    box.SetBox("Importen klar.", "OK", MB_ICONINFORMATION, 1, 1, 0);
    ASSERT_TRUE(box.Create());
    EXPECT_EQ(FromQString(box.windowTitle()), CString("Pelgo Samtrak"));
    EXPECT_NE(box.windowTitle(), QCoreApplication::applicationName());
    box.DestroyWindow();
}

// The information picture stands out from the box's background, also under
// the icon theme the program sets (whose own "dialog-information" is a
// white bulb). Counted: the share of the picture's opaque pixels whose
// lightness is far from the background's.
TEST(MessageBoxIcon, TheInformationPictureStandsOutFromTheBox) {
    const QString formerTheme = QIcon::themeName();
    const QStringList formerPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(formerPaths + QStringList{QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    CPMessageBox box;
    box.SetBox("Importen klar.", "OK", MB_ICONINFORMATION, 1, 1, 0);
    ASSERT_TRUE(box.Create());
    ShowActive(box);
    auto* label = qobject_cast<QLabel*>(box.GetDlgItem(IDC_MSGBOX_ICON));
    ASSERT_NE(label, nullptr);
    const QImage icon = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    const int background = box.palette().color(QPalette::Window).lightness();
    int opaque = 0;
    int distinct = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            ++opaque;
            if (std::abs(c.lightness() - background) >= 80) ++distinct;
        }
    }
    box.DestroyWindow();
    QIcon::setThemeName(formerTheme);
    QIcon::setThemeSearchPaths(formerPaths);
    ASSERT_GT(opaque, icon.width() * icon.height() / 4);
    EXPECT_GT(distinct, opaque / 3) << distinct << " of " << opaque;
}
