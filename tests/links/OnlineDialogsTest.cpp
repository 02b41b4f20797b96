// The login dialog (1410) and the customer choice (1411): their rules, the
// confirmation of the choice, and pictures of both.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "LinksTestSupport.h"
#include "foundation/ShellFakes.h"
#include "links/online/OnlineDialogs.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/combo/ComboDialog.h"
#include "uiframework/combo/DialogCombo.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace linkstest;

// Drives the login dialog and the customer choice as live windows and reads back their titles,
// control states, results and message boxes. SetUp configures the web root before a test makes a
// dialog, because the titles, the recovery address and the confirmation name that site. State
// checks use Create and show, which return at once; the modal test queues its clicks on a timer
// first, since DoModal blocks.
class OnlineDialogsTest : public LinksTest {
protected:
    void SetUp() override {
        LinksTest::SetUp();
        StartConfigured("PelgoXeldUrl=https://www.exempel.se\r\n");
    }
    // Repaints and lets pending events run first, so the picture shows the state the test has just
    // set. A failed save is reported under the picture's name.
    static void Save(QWidget& widget, const char* name) {
        widget.repaint();
        QCoreApplication::processEvents();
        const QString path = QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + QString::fromLatin1(name);
        EXPECT_TRUE(widget.grab().save(path, "PNG")) << name;
    }
    // A missing control counts as disabled, so a false answer alone does not show that the control
    // exists; the tests also expect true for the same button later.
    static bool Enabled(CPDialog& dialog, int id) {
        QWidget* w = dialog.GetDlgItem(id);
        return w && w->isEnabled();
    }
};

}  // namespace

TEST_F(OnlineDialogsTest, TheLoginTakesAPasswordAndOpensTheRecoveryPage) {
    RecordingShellRunner runner;
    CPelgoXeldLoginDlg dialog("anna@exempel.se");
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(FromQString(dialog.windowTitle()), "Inloggning till www.exempel.se");
    EXPECT_EQ(dialog.GetItemText(IDC_LOGIN_EMAIL), "anna@exempel.se");
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_LOGIN_PASSWORD));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 50);
    EXPECT_FALSE(Enabled(dialog, IDC_ONLINE_OK));
    // The area with "Spara lösenordet" starts closed here; the box is ticked.
    EXPECT_FALSE(dialog.GetAreaExpanded(IDA_LOGIN_SAVE));
    auto* box = qobject_cast<QCheckBox*>(dialog.GetDlgItem(IDC_LOGIN_SAVE));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    Save(dialog, "OnlineLogin1410.png");

    // Opened so that the second picture shows the check box too. OK follows the password text both
    // ways: enabled by "hemligt", disabled again by the cleared field.
    dialog.SetAreaExpanded(IDA_LOGIN_SAVE, 1);
    edit->setText(QStringLiteral("hemligt"));
    EXPECT_TRUE(Enabled(dialog, IDC_ONLINE_OK));
    Save(dialog, "OnlineLogin1410Open.png");
    edit->clear();
    EXPECT_FALSE(Enabled(dialog, IDC_ONLINE_OK));

    dialog.OnTextAction(IDC_LOGIN_FORGOT, 0);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (std::vector<std::string>{"xdg-open", "https://www.exempel.se/User/RecoverPassword"}));
    dialog.DestroyWindow();
}

TEST_F(OnlineDialogsTest, TheLoginEndsWith1000AndThePasswordOnOk) {
    CPelgoXeldLoginDlg dialog("anna@exempel.se");
    // Queued before DoModal, which blocks: the timer fires once the dialog's own event loop runs,
    // then types, unticks and clicks OK. Capturing the dialog by reference holds because it
    // outlives that loop.
    QTimer::singleShot(0, [&] {
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_LOGIN_PASSWORD));
        if (edit) edit->setText(QStringLiteral("Lösen-1"));
        // The box starts ticked, so a false GetRemember afterwards shows that the dialog read the
        // box and did not return its starting state.
        if (auto* box = qobject_cast<QCheckBox*>(dialog.GetDlgItem(IDC_LOGIN_SAVE))) box->setChecked(false);
        dialog.OnCmdMsg(IDC_ONLINE_OK, BN_CLICKED);
    });
    EXPECT_EQ(dialog.DoModal(), kOnlineDialogOk);
    EXPECT_EQ(dialog.GetPassword(), "Lösen-1");
    EXPECT_FALSE(dialog.GetRemember());

    // Through the link: Cancel forgets the remembered password.
    FakePasswordStore store;
    store.passwords["anna@exempel.se"] = "gammalt";
    COnlineDialogsUi dialogs;
    // Registered by hand, unlike ScriptedLinkUi, and cleared by hand below before this local
    // object goes out of scope.
    SetOnlineLinkUi(&dialogs);
    QTimer::singleShot(0, [] {
        // AskOnlinePassword makes its dialog itself, so the click has to find it as the active
        // modal window.
        if (auto* active = qobject_cast<CPDialog*>(QApplication::activeModalWidget()))
            active->OnCmdMsg(IDCANCEL, BN_CLICKED);
    });
    CString password;
    bool remember = true;
    EXPECT_FALSE(AskOnlinePassword("anna@exempel.se", password, remember));
    SetOnlineLinkUi(nullptr);
    EXPECT_TRUE(store.passwords.empty());
}

TEST_F(OnlineDialogsTest, TheCustomerChoiceIsConfirmedBeforeItIsTaken) {
    NLCommSelectCompanyDlg dialog({"556036-0793\tEtt AB", "556677-8899\tTvå AB"}, "anna@exempel.se");
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(FromQString(dialog.windowTitle()), "Välj företag för Min sida");
    EXPECT_EQ(dialog.GetItemText(IDC_SELECT_COMPANY_TEXT),
              "Välj vilket företag som anna@exempel.se ska knytas till för uppgifterna på Min sida:");
    auto* combo = dynamic_cast<CPDialogCombo*>(dialog.GetDlgItem(IDC_SELECT_COMPANY_COMBO));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(FromQString(combo->GetEdit()->placeholderText()), "<Företag ej valt>");
    EXPECT_FALSE(Enabled(dialog, IDC_ONLINE_OK));
    Save(dialog, "OnlineSelectCompany1411.png");

    // The list: one row per customer, its index as value.
    combo->GetEdit()->DropDown();
    QCoreApplication::processEvents();
    auto* dropDown = dynamic_cast<CPComboDialog*>(GetCurrentDropDown());
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->GetList()->GetCount(), 2);
    EXPECT_EQ(dropDown->GetList()->GetItemKey(1), "1");
    {
        // The open list is a window of its own and is missing from the dialog's grab, so both are
        // painted into one taller image.
        QImage picture(dialog.width(), dialog.height() + dropDown->height() + 10, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, dialog.grab());
        // The list's corner goes through global coordinates into the dialog's; a negative offset
        // is set to 0 below to keep the corner inside the picture.
        const QPoint at = dialog.mapFromGlobal(dropDown->mapToGlobal(QPoint(0, 0)));
        painter.drawPixmap(std::max(0, at.x()), std::max(0, at.y()), dropDown->grab());
        painter.end();
        picture.save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/OnlineSelectCompany1411List.png", "PNG");
    }
    CPDialogComboEdit::CloseCurrentDropDown();
    QCoreApplication::processEvents();

    dialog.ChooseRow(1);
    EXPECT_EQ(combo->GetText(), "556677-8899 - Två AB");
    EXPECT_TRUE(Enabled(dialog, IDC_ONLINE_OK));
    // "Nej" keeps the dialog open.
    messages.QueueAnswer(2);
    dialog.OnCmdMsg(IDC_ONLINE_OK, BN_CLICKED);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Är du riktigt säker på att du har valt rätt företag för Min sida på www.exempel.se?\nDet går inte att "
              "ändra detta val senare.");
    EXPECT_EQ(messages.boxes[0].captions, "&Ja;&Nej");
    // The default button and Escape both give 2, "Nej", so a hasty key press does not confirm a
    // choice that cannot be changed later.
    EXPECT_EQ(messages.boxes[0].defaultButton, 2);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    EXPECT_TRUE(dialog.isVisible());
    // ChooseRow has filled the combo, but the chosen index stays -1 until the question is answered
    // with "Ja".
    EXPECT_EQ(dialog.GetChosen(), -1);
    // "Ja" takes the row.
    messages.QueueAnswer(1);
    dialog.OnCmdMsg(IDC_ONLINE_OK, BN_CLICKED);
    EXPECT_EQ(dialog.GetChosen(), 1);
    dialog.DestroyWindow();
}
