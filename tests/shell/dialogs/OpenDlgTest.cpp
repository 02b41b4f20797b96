// The open dialogs: the client-manager one (115) over the client's data
// folder, the standalone one (186) with companies, signature and browsing,
// and their pictures (build-test/tests/open_dialog_115.png, _186.png).
#include <gtest/gtest.h>

#include <QLineEdit>

#include "shell/OpenTestSupport.h"
#include "shell/dialogs/OpenDlg.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace shelltest;

// The standalone dialog with the folder picker answered by the test.
class BrowsingOpenDlg : public CFOpenDlg {
public:
    using CFOpenDlg::CFOpenDlg;
    // What the picker answers: a full folder path, or empty for a picker that the user cancels.
    CString pick;
    // Counts the calls, so that a cancelled pick can be told from a picker that was not asked at
    // all.
    int picked = 0;

protected:
    // Stands in for the real picker, which would wait for a user. With an empty pick it returns
    // false and leaves the caller's string as it was; otherwise it hands over the pick and returns
    // true.
    bool PickCompanyFolder(CString& chosen) override {
        ++picked;
        if (pick.IsEmpty()) return false;
        chosen = pick;
        return true;
    }
};

// Runs either dialog modally over the test's data folder. Each action works on the live dialog
// from inside DoModal and ends by choosing something that closes it, because the runner gets no
// further until DoModal returns. The standalone runner then copies the dialog's fields into the
// members below, so a test can check them when the dialog is gone.
class OpenDlgTest : public OpenFrameTest {
protected:
    // Sets the inputs first, then arms the watcher and then blocks in DoModal. The caller's folder
    // is filled on every result, also when nothing was opened.
    int RunClient(std::function<void(COpenDlg&)> action, CString* folder = nullptr) {
        COpenDlg dialog(*app, frame.get());
        dialog.m_strFolder = Root();
        // The ampersand is there on purpose: the heading has to show it doubled, as a single one
        // would mark a shortcut letter.
        dialog.m_strOwner = "Kund & Co AB";
        // Has to come before DoModal, which blocks, and the returned object is kept in a variable
        // so that it lives for as long as the dialog runs.
        auto watch = WatchModal<COpenDlg>(std::move(action));
        const int result = dialog.DoModal();
        if (folder) *folder = dialog.m_strFolder;
        return result;
    }
    // With no pick given, browsing in the dialog acts as cancelled. The result members are
    // overwritten on each run, so they tell only about the latest one.
    int RunStandalone(std::function<void(BrowsingOpenDlg&)> action, const CString& pick = CString()) {
        BrowsingOpenDlg dialog(*app, frame.get());
        dialog.m_strDataFolder = Root();
        dialog.m_signature = signature;
        dialog.pick = pick;
        auto watch = WatchModal<BrowsingOpenDlg>(std::move(action));
        const int result = dialog.DoModal();
        chosenFolder = dialog.m_strDataFolder;
        companyFolder = dialog.m_strCompanyFolder;
        chosenCompany = dialog.m_strChosenCompany;
        typedSignature = CString(dialog.m_signature);
        return result;
    }
    // Selects the old text before inserting, so the new text replaces it; inserting an empty text
    // this way clears the field. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    static void TypeSignature(CPDialog& dialog, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_OPEN_SIGNATURE));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        edit->insert(ToQString(text));
    }
    // ASSERT needs a function returning void, so a missing combo box is reported through a text
    // that no expected value matches.
    static std::string ComboText(CPDialog& dialog) {
        auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_OPEN_COMPANY));
        return combo ? FromQString(combo->currentText()).str() : std::string("<none>");
    }
    static void ChooseCompany(CPDialog& dialog, int index) {
        auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_OPEN_COMPANY));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // helper sends it itself to imitate that choice.
        emit combo->activated(index);
    }
    // Two companies, the second with two group accounts, a folder without
    // the data file and a plain file beside them.
    void MakeTwoCompanies() {
        MakeCompany("111111-1111", "Alfa AB");
        MakeCompany("556677-8899", "Moder AB");
        MarkGroup("111111-1111/Alfa 2024");
        MarkGroup("556677-8899/Koncern 2024");
        // Made after 2024, so that the sorted list the tests expect does not follow the order of
        // creation.
        MarkGroup("556677-8899/Koncern 2023");
        // This folder lies beside the two group accounts of the second company but must not turn
        // up in its list, which the tests expect to be exactly "Koncern 2023|Koncern 2024".
        groups.Write("556677-8899/Utkast/anteckning.txt", "x");
    }

    // Goes into the dialog before it is shown. The default passes the signature check, so tests
    // about other things get no message.
    CString signature = "AB";
    // This and the next three are filled by RunStandalone after the dialog closes, also on Cancel.
    CString chosenFolder;
    CString companyFolder;
    CString chosenCompany;
    CString typedSignature;
};

// Seven entries are put in the data folder and three of them may be listed. The test then follows
// one choice from the selected row to the folder that the dialog hands back.
TEST_F(OpenDlgTest, ClientDialogListsTheGroupAccountsSortedAndOpensTheChosenOne) {
    MarkGroup("Koncern 2024");
    MarkGroup("Bokslut 2023");
    // From C++20 a u8 literal consists of char8_t and does not convert to const char*, hence the
    // cast.
    MarkGroup(reinterpret_cast<const char*>(u8"Ärende"));
    // A group being restored and the one it replaces, left by a restore
    // that died: no groups to open.
    MarkGroup(".aterstalls-k3x9q2");
    MarkGroup(".ersatt-0abc12");
    // Two near misses: a folder that has a bin folder with some other file in it, and on the next
    // line a plain file directly in the data folder.
    groups.Write("Utan data/bin/annat.bin", "x");
    groups.Write("fil.txt", "x");
    CString folder;
    const int result = RunClient(
        [this](COpenDlg& shown) {
            EXPECT_EQ(ListEntries(shown, IDC_OPEN_LIST), "Bokslut 2023|Koncern 2024|Ärende");
            // The first ampersand belongs to the heading and marks its shortcut letter. The
            // doubled one comes from the owner's name and shows as a single character.
            EXPECT_EQ(shown.GetItemText(IDC_OPEN_HEADING), "&Samtrakbokslut tillhörande Kund && Co AB");
            EXPECT_EQ(shown.GetItemText(IDC_OPEN_DATA_FOLDER), "Datakatalog: " + Root());
            // Nothing is selected at the start, so Open waits until a row is chosen further down.
            EXPECT_FALSE(shown.GetDlgItem(IDOK)->isEnabled());
            EXPECT_FALSE(shown.GetDlgItem(IDC_PRODUCT_BOX)->isVisible());
            // The controls took the places of the hidden product box; the
            // list kept its bottom edge.
            EXPECT_EQ(shown.GetDlgItem(IDC_OPEN_HEADING)->y(), shown.GetDlgItem(IDC_OPEN_HEADING_PLACE)->y());
            EXPECT_EQ(shown.GetDlgItem(IDC_OPEN_LIST)->y(), shown.GetDlgItem(IDC_OPEN_LIST_PLACE)->y());
            EXPECT_EQ(shown.GetDlgItem(IDC_OPEN_LIST)->geometry().bottom(), shown.GetDlgItem(ID_HELP)->geometry().bottom());
            // Rows count from 0, so row 1 of the sorted list is "Koncern 2024", the folder
            // expected at the end.
            DialogList(shown, IDC_OPEN_LIST)->setCurrentRow(1);
            EXPECT_TRUE(shown.GetDlgItem(IDOK)->isEnabled());
            // Lets waiting layout and paint events run, so that the picture shows the finished
            // dialog.
            QApplication::processEvents();
            EXPECT_TRUE(shown.grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/open_dialog_115.png"), "PNG"));
            ClickButton(shown, IDOK);
        },
        &folder);
    EXPECT_EQ(result, IDOK);
    // The chosen folder comes back as a full path with a closing slash.
    EXPECT_EQ(folder, Root() + "Koncern 2024/");
}

// A data folder that does not exist must behave like an empty one: an empty list, Open disabled
// and New still working.
TEST_F(OpenDlgTest, ClientDialogOverAnEmptyFolderOffersOnlyNewGroupAccounts) {
    struct ClientCase {
        const char* name;
        bool folderExists;
    } cases[] = {{"empty folder", true}, {"missing folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built here rather than through RunClient, which sets the folder to Root() and so cannot
        // give the missing one.
        COpenDlg dialog(*app, frame.get());
        dialog.m_strFolder = c.folderExists ? Root() : Root() + "saknas/";
        auto watch = WatchModal<COpenDlg>([](COpenDlg& shown) {
            EXPECT_EQ(ListEntries(shown, IDC_OPEN_LIST), "");
            EXPECT_FALSE(shown.GetDlgItem(IDOK)->isEnabled());
            ClickButton(shown, IDOK);  // nothing to open: the dialog stays
            EXPECT_TRUE(shown.isVisible());
            ClickButton(shown, IDC_OPEN_NEW);
        });
        // The dialog closes with the button's own id as its result, which is how the caller learns
        // that New was chosen.
        EXPECT_EQ(dialog.DoModal(), IDC_OPEN_NEW);
    }
}

TEST_F(OpenDlgTest, ClientDialogOpensOnDoubleClick) {
    MarkGroup("Koncern 2024");
    CString folder;
    const int result = RunClient(
        [](COpenDlg& shown) {
            QListWidget* list = DialogList(shown, IDC_OPEN_LIST);
            // Sending the signal by hand moves no selection, as a real double click would, so the
            // row is made current first.
            list->setCurrentRow(0);
            emit list->itemDoubleClicked(list->item(0));
        },
        &folder);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(folder, Root() + "Koncern 2024/");
}

TEST_F(OpenDlgTest, StandaloneDialogSelectsTheLastOpenedCompanyAndGroupAccounts) {
    MakeTwoCompanies();
    // Has to be stored before the dialog opens, since the selection under test is made from it.
    frame->SetLastOpenedClosing("556677-8899", "Koncern 2024");
    const int result = RunStandalone([this](BrowsingOpenDlg& shown) {
        EXPECT_EQ(ComboText(shown), "Moder AB 556677-8899");
        EXPECT_EQ(ListEntries(shown, IDC_OPEN_LIST), "Koncern 2023|Koncern 2024");
        EXPECT_EQ(DialogList(shown, IDC_OPEN_LIST)->currentItem()->text(), u"Koncern 2024");
        EXPECT_TRUE(shown.GetDlgItem(IDOK)->isEnabled());
        // With company, group accounts and signature all in place, the focus starts on Open.
        EXPECT_EQ(shown.focusWidget(), shown.GetDlgItem(IDOK));
        EXPECT_EQ(shown.GetItemText(IDC_OPEN_SIGNATURE), "AB");
        EXPECT_EQ(shown.GetDlgItem(IDC_OPEN_SIGNATURE)->y(), shown.GetDlgItem(IDC_OPEN_SIGNATURE_PLACE)->y());
        EXPECT_EQ(shown.GetDlgItem(IDC_OPEN_COMPANY)->y(), shown.GetDlgItem(IDC_OPEN_COMPANY_PLACE)->y());
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/open_dialog_186.png"), "PNG"));
        ClickButton(shown, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Both folders end with a slash, while the chosen company is the bare number without a path.
    EXPECT_EQ(chosenFolder, Root() + "556677-8899/Koncern 2024/");
    EXPECT_EQ(companyFolder, Root() + "556677-8899/");
    EXPECT_EQ(chosenCompany, "556677-8899");
    // The data-files folder is remembered with a valid signature.
    EXPECT_EQ(app->GetDataFilesFolderSetting(), Root());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OpenDlgTest, AVanishedLastCompanySelectsTheFirstAndLeavesOpenDisabled) {
    MakeTwoCompanies();
    // No company has this number, but the group name does exist under the second company. The name
    // alone must not lead to a selection.
    frame->SetLastOpenedClosing("999999-9999", "Koncern 2024");
    (void)RunStandalone([](BrowsingOpenDlg& shown) {
        auto* combo = qobject_cast<QComboBox*>(shown.GetDlgItem(IDC_OPEN_COMPANY));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->count(), 2);
        EXPECT_FALSE(shown.GetDlgItem(IDOK)->isEnabled());
        // Another company: its group accounts, still nothing chosen.
        const int other = combo->currentIndex() == 0 ? 1 : 0;
        const std::string before = ListEntries(shown, IDC_OPEN_LIST);
        ChooseCompany(shown, other);
        // Only the difference is checked, so the test does not depend on which of the two
        // companies is listed first.
        EXPECT_NE(ListEntries(shown, IDC_OPEN_LIST), before);
        EXPECT_FALSE(shown.GetDlgItem(IDOK)->isEnabled());
        DialogList(shown, IDC_OPEN_LIST)->setCurrentRow(0);
        EXPECT_TRUE(shown.GetDlgItem(IDOK)->isEnabled());
        ClickButton(shown, IDCANCEL);
    });
    // Cancel leaves the data-files folder setting empty, whereas opening with a valid signature
    // stores it.
    EXPECT_EQ(app->GetDataFilesFolderSetting(), "");
}

// Open and New both refuse a missing signature, leave the dialog up and put the focus back in the
// field. One dialog goes through all the refusals before a valid signature closes it.
TEST_F(OpenDlgTest, TheSignatureIsCheckedBeforeOpeningAndBeforeNew) {
    MakeTwoCompanies();
    frame->SetLastOpenedClosing("556677-8899", "Koncern 2024");
    signature = "";
    const int result = RunStandalone([this](BrowsingOpenDlg& shown) {
        struct SignatureCase {
            const char* name;
            const char* typed;
            const char* message;
            int button;
        } cases[] = {
            {"empty", "", "Signatur måste vara ifyllt.", IDOK},
            {"blanks only", "    ", "Signatur måste vara ifyllt.", IDC_OPEN_NEW},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            TypeSignature(shown, c.typed);
            const size_t before = messages.boxes.size();
            ClickButton(shown, c.button);
            // An ASSERT, because back() on an empty vector is undefined. It leaves only the
            // lambda, not the whole test.
            ASSERT_EQ(messages.boxes.size(), before + 1);
            EXPECT_EQ(messages.boxes.back().text, c.message);
            EXPECT_EQ(messages.boxes.back().captions, "OK");
            EXPECT_TRUE(shown.isVisible());
            EXPECT_EQ(shown.focusWidget(), shown.GetDlgItem(IDC_OPEN_SIGNATURE));
        }
        // Eleven characters after trimming can only come with the signature
        // given to the dialog; the field takes ten.
        shown.m_signature = " 01234567890 ";
        // The text has 13 characters with its two blanks and 11 without them, one more than
        // allowed. The check is called directly, without a button.
        EXPECT_FALSE(shown.CheckSignature());
        EXPECT_EQ(messages.boxes.back().text, "Signatur får ha maximalt 10 tecken.");
        TypeSignature(shown, "  KL ");
        ClickButton(shown, IDC_OPEN_NEW);
    });
    EXPECT_EQ(result, IDC_OPEN_NEW);
    EXPECT_EQ(typedSignature, "KL");
    EXPECT_EQ(chosenCompany, "556677-8899");
    // Two messages from the table and one from the direct check; the final New adds none.
    EXPECT_EQ(messages.boxes.size(), 3u);
}

TEST_F(OpenDlgTest, BrowsingMovesToTheDataFolderAboveTheChosenOne) {
    MakeTwoCompanies();
    // Another data-files folder with a company of its own.
    groups.Write("Annan/XELDData/222222-2222/BOLAG.BIN", FormatBolagRecord("BOLAG", "Beta AB").str());
    MarkGroup("Annan/XELDData/222222-2222/Beta 2024");
    // Paths are relative to Root(), so an empty dataFolder means Root() itself. Picking
    // "556677-8899/Koncern 2023" keeps the root as data folder and selects both company and group,
    // which enables Open. Picking only "556677-8899" lists the same two group accounts but selects
    // neither, so Open stays disabled.
    struct BrowseCase {
        const char* name;
        const char* pick;
        const char* dataFolder;
        const char* company;
        const char* group;
        const char* list;
        bool openEnabled;
    } cases[] = {
        {"group accounts in a company", "556677-8899/Koncern 2023", "", "556677-8899", "Koncern 2023",
         "Koncern 2023|Koncern 2024", true},
        {"a company folder", "556677-8899", "", "556677-8899", "", "Koncern 2023|Koncern 2024", false},
        {"stops below XELDData", "Annan/XELDData/222222-2222/Beta 2024", "Annan/XELDData/222222-2222/",
         "Beta 2024", "", "", false},
        {"an unmarked folder", "Annan", "Annan/", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString pick = Root() + c.pick;
        const CString expectedData = Root() + c.dataFolder;
        (void)RunStandalone(
            [&](BrowsingOpenDlg& shown) {
                ClickButton(shown, IDC_OPEN_BROWSE);
                // One, not a running total, because every case gets a new dialog with its own
                // counter.
                EXPECT_EQ(shown.picked, 1);
                EXPECT_EQ(shown.m_strDataFolder, expectedData);
                EXPECT_EQ(shown.GetItemText(IDC_OPEN_DATA_FOLDER), "Datakatalog: " + expectedData);
                EXPECT_EQ(ListEntries(shown, IDC_OPEN_LIST), c.list);
                EXPECT_EQ(shown.GetDlgItem(IDOK)->isEnabled(), c.openEnabled);
                CString company, group;
                // Browsing changes the remembered company and group at once, before any closing
                // button. The frame is shared by the cases, so an expected empty value also shows
                // that the previous case's value was overwritten: the second case must clear
                // "Koncern 2023".
                frame->GetLastOpenedClosing(company, group);
                EXPECT_EQ(company, c.company);
                EXPECT_EQ(group, c.group);
                ClickButton(shown, IDCANCEL);
            },
            pick);
    }
}

TEST_F(OpenDlgTest, ACancelledBrowseChangesNothing) {
    MakeTwoCompanies();
    frame->SetLastOpenedClosing("556677-8899", "Koncern 2024");
    (void)RunStandalone([this](BrowsingOpenDlg& shown) {
        // No pick was given to the runner, so the picker returns false. The count below shows that
        // it was still asked.
        ClickButton(shown, IDC_OPEN_BROWSE);
        EXPECT_EQ(shown.picked, 1);
        EXPECT_EQ(shown.m_strDataFolder, Root());
        EXPECT_EQ(ListEntries(shown, IDC_OPEN_LIST), "Koncern 2023|Koncern 2024");
        CString company, group;
        frame->GetLastOpenedClosing(company, group);
        EXPECT_EQ(group, "Koncern 2024");
        ClickButton(shown, IDCANCEL);
    });
}

}  // namespace
