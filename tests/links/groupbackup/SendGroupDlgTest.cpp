// The send dialog (194 with the company choice, 195 over a client's data
// folder): what it lists and selects at the start, the company choice
// refilling the groups, what it gives the send command, and its
// registration by the links' start-up. Pictures:
// build-test/tests/SendGroupDlg194.png, SendGroupDlg195.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GroupBackupSupport.h"
#include "links/LinksServices.h"
#include "links/groupbackup/SkickaBokslutDlg.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/FrameTools.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/PList.h"
#include "uiframework/text/QtText.h"

namespace groupbackuptest {
namespace {

namespace fs = std::filesystem;

// Reads the entries by index, from the top down, so a comparison with the result checks the order
// of the groups as well as their names.
std::vector<std::string> SendDlgEntries(const CPList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetEntryText(i).str());
    return entries;
}

// The selected group; empty with none.
std::string SendDlgSelected(const CPList& list) {
    // A negative index means that nothing is selected. It is turned into an empty string here,
    // before it could be used as an entry index.
    const int selected = list.GetListModel().GetCurSel();
    return selected < 0 ? std::string() : list.GetEntryText(selected).str();
}

// Keeps the order of the items in the combo, which lets a test check the sorting and not just the
// content.
std::vector<std::string> SendDlgCompanies(const CPCombo& combo) {
    std::vector<std::string> items;
    for (const CString& text : combo.GetItemTexts()) items.push_back(text.str());
    return items;
}

// The cast gives null both when the dialog has no control with this id and when the control is not
// a button. The assertion then leaves only this helper, and the calling test runs on with a
// recorded failure.
void ClickSendDlgButton(CPDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Chooses the company as the user does in the dropped list.
void ChooseSendDlgCompany(CPCombo& combo, const char* text) {
    // findText gives -1 for a text that is not in the combo, so index 0, the first company, still
    // counts as found.
    const int index = combo.findText(ToQString(text));
    ASSERT_GE(index, 0) << text;
    // Setting the index from code does not make Qt send activated, which it keeps for a choice by
    // the user. The signal is therefore emitted by hand on the next line. It goes out even when
    // the index stays the same, as when a user picks the company already shown.
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// Selects by a real mouse click in the middle of the entry's rectangle, so the list's own event
// handling runs and the dialog hears of the selection as it would from a user. The first entry
// with the text is taken.
void ClickSendDlgGroup(CPList& list, const char* text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetEntryText(i) != text) continue;
        QRect rect;
        ASSERT_NE(list.GetItemRect(i, rect), -1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        return;
    }
    // Reached only when no entry matched, since the loop returns after its click.
    ADD_FAILURE() << "no entry " << text;
}

// A control that does not exist counts as not enabled.
bool SendDlgEnabled(CPDialog& dialog, int id) {
    const QWidget* ctrl = dialog.GetDlgItem(id);
    return ctrl && ctrl->isEnabled();
}

// Gives each test a folder with company folders and a folder with a client's data, and opens the
// dialog over one of them through Run. The fixture owns the dialog, so its fields can still be
// read after it has closed.
class SendGroupDlgTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        ShellServices().standalone = true;
        WriteCompanyLayout(Companies());
        // Found last, listed first: its key is not its place in the combo.
        WriteFile(Companies() / "5560000004" / "BOLAG.BIN", FormatBolagRecord("BOLAG", "Aaa Bygg AB").str());
        // No other company has a group of this name, so a group list left over from another
        // company cannot pass for this one's.
        groupbackuptest::WriteGroup(Companies() / "5560000004" / "Bokslut 2024", 4);
        WriteClientLayout(Clients());
    }
    void TearDown() override {
        // The dialog goes before the frame, its parent.
        m_dialog.reset();
        GroupFrameTest::TearDown();
    }
    fs::path Companies() const { return groups.Path() / "data"; }
    fs::path Clients() const { return groups.Path() / "klienter"; }
    // A client's groups lie in "Samtrak" below the client's number, while the company folders lie
    // directly below Companies().
    CString ClientData() const { return Folder(Clients() / "5560000001" / "Samtrak"); }

    // Opens the dialog, lets the action work on it while it is shown and gives back the modal
    // answer. The action has to end the dialog, because DoModal does not return before that. The
    // pointer put in result is borrowed: it holds until the next Run or TearDown.
    int Run(int templateId, const CString& dataFolder, std::function<void(CSkickaBokslutDlg&)> action,
            CSkickaBokslutDlg** result = nullptr) {
        // With a dialog left from an earlier Run, as in the loops below, the new one is built
        // first and the old one is deleted by the assignment.
        m_dialog = std::make_unique<CSkickaBokslutDlg>(templateId, frame.get());
        // The folder is set after the constructor has run, so the lists can be filled from it only
        // when the dialog opens.
        m_dialog->m_strDataFolder = dataFolder;
        // Must be registered before DoModal, which blocks until the dialog has ended.
        WhenModalShown<CSkickaBokslutDlg>(std::move(action));
        const int answer = m_dialog->DoModal();
        if (result) *result = m_dialog.get();
        return answer;
    }
    std::unique_ptr<CSkickaBokslutDlg> m_dialog;
};

TEST_F(SendGroupDlgTest, TheTwoTemplatesHaveTheirControlsAndSizes) {
    struct TemplateCase {
        int id;
        int cx, cy;
        bool companyChoice;
        const char* sendText;
    };
    const TemplateCase cases[] = {{194, 310, 159, true, "S&kicka"}, {195, 309, 129, false, "Skicka"}};
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.id);
        const DlgTemplate& t = SkickaBokslutDlgTemplate(c.id);
        EXPECT_EQ(t.id, c.id);
        EXPECT_STREQ(t.caption, "Skicka samtrakbokslut");
        EXPECT_EQ(t.cx, c.cx);
        EXPECT_EQ(t.cy, c.cy);
        bool hasCombo = false;
        // Whether the combo is missing is known only after all items have been seen, so the
        // comparison with companyChoice stands after the loop.
        for (int i = 0; i < t.count; ++i) {
            const DlgItem& item = t.items[i];
            if (item.id == IDC_SEND_COMPANY) hasCombo = true;
            if (item.id == IDC_SEND_OK) {
                EXPECT_STREQ(item.text, c.sendText);
            }
            // Every control lies inside the dialog (a combo's height is its
            // dropped list's).
            EXPECT_LE(item.x + item.cx, t.cx) << item.id;
            if (item.kind != DlgItemKind::ComboBox) {
                EXPECT_LE(item.y + item.cy, t.cy) << item.id;
            }
        }
        EXPECT_EQ(hasCombo, c.companyChoice);
    }
}

TEST_F(SendGroupDlgTest, AClientFolderListsItsGroupsWithTheFirstSelected) {
    // Names the second group as the last opened, so a dialog that followed the frame here would
    // select "Bokslut 2014" and fail the check below.
    frame->SetLastOpenedClosing("5560000001", "Bokslut 2014");
    const int result = Run(IDD_SEND_GROUP, ClientData(), [](CSkickaBokslutDlg& shown) {
        EXPECT_EQ(FromQString(shown.windowTitle()), "Skicka samtrakbokslut");
        EXPECT_EQ(shown.GetDlgItem(IDC_SEND_COMPANY), nullptr);
        EXPECT_EQ(SendDlgEntries(shown.GetGroupList()), (std::vector<std::string>{"Bokslut 2013", "Bokslut 2014"}));
        // The first, not the last opened one.
        EXPECT_EQ(SendDlgSelected(shown.GetGroupList()), "Bokslut 2013");
        EXPECT_TRUE(SendDlgEnabled(shown, IDC_SEND_OK));
        EXPECT_EQ(shown.GetDelivery().GetCheckedId(), IDC_SEND_TO_FILE);
        // Lets pending layout and paint events finish before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/SendGroupDlg195.png", "PNG"));
        ClickSendDlgButton(shown, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SendGroupDlgTest, AFolderWithoutGroupsLeavesSkickaDisabled) {
    // The folder exists but is empty: the case is a folder without groups, not a missing folder.
    fs::create_directories(groups.Path() / "tom");
    // This group exists, but in another data folder than the one opened, so it must not turn up as
    // a selection.
    frame->SetLastOpenedClosing("5560000001", "Bokslut 2013");
    for (int templateId : {IDD_SEND_GROUP, IDD_SEND_GROUP_COMPANIES}) {
        SCOPED_TRACE(templateId);
        (void)Run(templateId, Folder(groups.Path() / "tom"), [templateId](CSkickaBokslutDlg& shown) {
            if (templateId == IDD_SEND_GROUP_COMPANIES) {
                // Asked for only with the company template, as the other one has no combo.
                EXPECT_EQ(shown.GetCompanyCombo().count(), 0);
            }
            EXPECT_EQ(shown.GetGroupList().GetCount(), 0);
            EXPECT_EQ(SendDlgSelected(shown.GetGroupList()), "");
            EXPECT_FALSE(SendDlgEnabled(shown, IDC_SEND_OK));
            // The accepting step refuses too.
            shown.OnOK();
            // OnOK was called directly, past the disabled button. A dialog that had accepted would
            // be hidden by now; this one is still open and is ended by Cancel.
            EXPECT_TRUE(shown.isVisible());
            ClickSendDlgButton(shown, IDCANCEL);
        });
    }
}

TEST_F(SendGroupDlgTest, TheLastOpenedCompanyAndGroupAreSelected) {
    struct StartCase {
        const char* company;
        const char* group;
        const char* shownCompany;
        std::vector<std::string> groups;
        const char* selected;
    };
    const StartCase cases[] = {
        {"5560000001", "Bokslut 2014", "Alfa AB 5560000001", {"Bokslut 2013", "Bokslut 2014"}, "Bokslut 2014"},
        // Both compared without regard to case.
        {"5560000002", "KONCERN", "Beta AB 5560000002", {"Koncern"}, "Koncern"},
        // A group of another company: the company's groups, none selected.
        {"5560000004", "Bokslut 2013", "Aaa Bygg AB 5560000004", {"Bokslut 2024"}, ""},
        // A company not among them: the first one, none selected.
        {"5569999999", "Bokslut 2013", "Aaa Bygg AB 5560000004", {"Bokslut 2024"}, ""},
        // A company without groups.
        {"5560000003", "", "Gamma AB 5560000003", {}, ""},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.company);
        // Set before Run, since the dialog takes its starting company and group from the frame
        // when it opens.
        frame->SetLastOpenedClosing(c.company, c.group);
        (void)Run(IDD_SEND_GROUP_COMPANIES, Folder(Companies()), [&](CSkickaBokslutDlg& shown) {
            EXPECT_EQ(FromQString(shown.GetCompanyCombo().currentText()), c.shownCompany);
            EXPECT_EQ(SendDlgEntries(shown.GetGroupList()), c.groups);
            EXPECT_EQ(SendDlgSelected(shown.GetGroupList()), c.selected);
            // An empty selected text stands for no selection: "Koncern" expects the button
            // enabled, "" expects it disabled.
            EXPECT_EQ(SendDlgEnabled(shown, IDC_SEND_OK), *c.selected != '\0');
            ClickSendDlgButton(shown, IDCANCEL);
        });
    }
}

TEST_F(SendGroupDlgTest, AnotherCompanyRefillsTheGroupsAndTheSameOneChangesNothing) {
    frame->SetLastOpenedClosing("5560000001", "Bokslut 2013");
    CSkickaBokslutDlg* ended = nullptr;
    const int result = Run(IDD_SEND_GROUP_COMPANIES, Folder(Companies()), [](CSkickaBokslutDlg& shown) {
        CPCombo& combo = shown.GetCompanyCombo();
        // Sorted by their texts; the keys keep the order found.
        EXPECT_EQ(SendDlgCompanies(combo), (std::vector<std::string>{"Aaa Bygg AB 5560000004", "Alfa AB 5560000001",
                                                                     "Beta AB 5560000002", "Gamma AB 5560000003"}));
        ASSERT_EQ(SendDlgSelected(shown.GetGroupList()), "Bokslut 2013");
        // The same company again keeps the list and its selection.
        ChooseSendDlgCompany(combo, "Alfa AB 5560000001");
        EXPECT_EQ(SendDlgSelected(shown.GetGroupList()), "Bokslut 2013");
        EXPECT_TRUE(SendDlgEnabled(shown, IDC_SEND_OK));
        // Another one: its groups, none selected, "S&kicka" waits.
        ChooseSendDlgCompany(combo, "Aaa Bygg AB 5560000004");
        EXPECT_EQ(SendDlgEntries(shown.GetGroupList()), std::vector<std::string>{"Bokslut 2024"});
        EXPECT_EQ(SendDlgSelected(shown.GetGroupList()), "");
        EXPECT_FALSE(SendDlgEnabled(shown, IDC_SEND_OK));
        // The click on a group is what enables the button again after the company change.
        ClickSendDlgGroup(shown.GetGroupList(), "Bokslut 2024");
        EXPECT_TRUE(SendDlgEnabled(shown, IDC_SEND_OK));
        auto* mail = qobject_cast<QRadioButton*>(shown.GetDlgItem(IDC_SEND_TO_MAIL));
        ASSERT_NE(mail, nullptr);
        mail->click();
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/SendGroupDlg194.png", "PNG"));
        ClickSendDlgButton(shown, IDC_SEND_OK);
    }, &ended);
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->m_strChosenGroup, "Bokslut 2024");
    // This company is first in the combo but was found last, so an id looked up by the row in the
    // combo would give "5560000001" instead.
    EXPECT_EQ(ended->m_strChosenCompanyId, "5560000004");
    // The name alone, without the number that follows it in the combo's text "Aaa Bygg AB
    // 5560000004".
    EXPECT_EQ(ended->m_strChosenCompanyName, "Aaa Bygg AB");
    EXPECT_TRUE(ended->IsEmailChosen());
}

// The send command reaches the dialog through the links' start-up; the
// delivery starts at "&Spara på fil" every time.
TEST_F(SendGroupDlgTest, TheLinksStartUpGivesTheSendCommandItsDialog) {
    // Clears what an earlier test may have installed, so the dialog function found below can only
    // come from this InstallLinks.
    FrameTools() = FrameToolsState();
    ASSERT_FALSE(FrameTools().sendGroupDialog);
    InstallLinks();
    ASSERT_TRUE(FrameTools().sendGroupDialog);
    // With this company and group selected at the start, the first dialog can send without a click
    // in the list.
    frame->SetLastOpenedClosing("5560000002", "Koncern");

    SendGroupChoice byMail;
    byMail.dataFolder = Folder(Companies());
    // Chooses the template with the company choice. The two later choices leave the field alone
    // and get the one without it.
    byMail.companyFolders = true;
    WhenModalShown<CSkickaBokslutDlg>([](CSkickaBokslutDlg& shown) {
        EXPECT_EQ(shown.GetTemplateId(), IDD_SEND_GROUP_COMPANIES);
        EXPECT_EQ(shown.GetDelivery().GetCheckedId(), IDC_SEND_TO_FILE);
        qobject_cast<QRadioButton*>(shown.GetDlgItem(IDC_SEND_TO_MAIL))->click();
        ClickSendDlgButton(shown, IDC_SEND_OK);
    });
    ASSERT_TRUE(FrameTools().sendGroupDialog(byMail));
    EXPECT_EQ(byMail.group, "Koncern");
    EXPECT_EQ(byMail.companyId, "5560000002");
    EXPECT_EQ(byMail.companyName, "Beta AB");
    EXPECT_TRUE(byMail.email);

    SendGroupChoice toFile;
    toFile.dataFolder = ClientData();
    WhenModalShown<CSkickaBokslutDlg>([](CSkickaBokslutDlg& shown) {
        EXPECT_EQ(shown.GetTemplateId(), IDD_SEND_GROUP);
        EXPECT_EQ(shown.GetDelivery().GetCheckedId(), IDC_SEND_TO_FILE);
        // "Bokslut 2013" is selected at the start, so getting "Bokslut 2014" back shows that the
        // click was followed.
        ClickSendDlgGroup(shown.GetGroupList(), "Bokslut 2014");
        ClickSendDlgButton(shown, IDC_SEND_OK);
    });
    ASSERT_TRUE(FrameTools().sendGroupDialog(toFile));
    EXPECT_EQ(toFile.group, "Bokslut 2014");
    // Without company folders there is no company to choose, and the id stays empty.
    EXPECT_TRUE(toFile.companyId.IsEmpty());
    EXPECT_FALSE(toFile.email);

    SendGroupChoice cancelled;
    cancelled.dataFolder = ClientData();
    WhenModalShown<CSkickaBokslutDlg>([](CSkickaBokslutDlg& shown) { ClickSendDlgButton(shown, IDCANCEL); });
    EXPECT_FALSE(FrameTools().sendGroupDialog(cancelled));
    // A group was selected when the dialog was cancelled, yet nothing of it is written to the
    // caller's choice.
    EXPECT_TRUE(cancelled.group.IsEmpty());
    EXPECT_TRUE(messages.boxes.empty());
}

}  // namespace
}  // namespace groupbackuptest
