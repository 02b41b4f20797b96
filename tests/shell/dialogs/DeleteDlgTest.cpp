// The delete dialog over a folder of group accounts and of company folders,
// run modally with a frame that records what the deletion asks of it, and
// the dialog shown before a company leaves the group structure. Pictures:
// build-test/tests/DeleteDlg159.png, DeleteDlg159Companies.png and
// DeleteBolagDlg168.png.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "model/company/Bolag.h"
#include "model/documents/BolagBilageInfo.h"
#include "model/documents/DocTempl.h"
#include "model/services/DocWindows.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "shell/BasesTestSupport.h"
#include "shell/FolderOpsSupport.h"
#include "shell/dialogs/DeleteBolagDlg.h"
#include "shell/dialogs/DeleteDlg.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/controls/PList.h"
#include "uiframework/list/ListHeader.h"

namespace {

using namespace shelltest;

// The entries of a list as "text=key".
std::vector<std::string> DeleteDlgEntries(CPList& list) {
    // The text part has a tab between the columns of a company row, as in "Moder
    // AB\t556677-8899=556677-8899". The key after the equals sign is what the dialog uses to name
    // the folder.
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetEntryText(i).str() + "=" + list.GetItemText(i).str());
    return entries;
}

// Clicks the entry of the list as the user does.
void ClickDeleteDlgEntry(CPList& list, int index) {
    QRect rect;
    // GetItemRect reports an index without an entry as -1. The ASSERT leaves only this helper, so
    // the calling test goes on after the failure.
    ASSERT_NE(list.GetItemRect(index, rect), -1);
    // The click goes to the viewport, the widget that receives the mouse in a Qt scroll area and
    // whose coordinates the rectangle uses.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Clicks the entry with the key.
void ClickDeleteDlgKey(CPList& list, const char* key) {
    // Searching by key keeps a test independent of the order in which the folders were listed.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemText(i) == key) {
            ClickDeleteDlgEntry(list, i);
            return;
        }
    }
    // A missing key is recorded as a failure, so a wrong listing is not mistaken for a click
    // without effect.
    ADD_FAILURE() << "no entry " << key;
}

// The cast gives null both for an unknown id and for a control that is not a button. As in Qt
// generally, click() does nothing on a disabled button.
void ClickDeleteDlgButton(CPDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr);
    button->click();
}

// A control that does not exist gives false, just like a disabled one.
bool IsDeleteDlgCtrlEnabled(CPDialog& dialog, int id) {
    const QWidget* ctrl = dialog.GetDlgItem(id);
    return ctrl != nullptr && ctrl->isEnabled();
}

// Tests put folders on disk, queue the answers to message boxes and pass Run an action that plays
// the user. Afterwards they compare the disk, the boxes shown and the calls the recording frame
// received.
class DeleteDlgTest : public BasesTest {
protected:
    // Callers append "data/" directly, so the path has to end with a separator.
    CString Root() const { return home.folder.Cp1252(); }
    // A set of group accounts: its data file and a notes file.
    void MakeClosing(const std::string& relative) const {
        // The two files lie at different depths, so a deletion has to empty and remove the bin
        // subfolder as well as the closing's own folder.
        home.folder.Write(relative + "/bin/SamkData.bin", "QZX data");
        home.folder.Write(relative + "/ArDok.bin", "a");
    }
    bool Exists(const std::string& relative) const { return home.folder.Exists(relative); }
    // Texts come in the order the boxes were shown, so comparing the whole vector also checks that
    // no extra box appeared.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }

    // Runs the dialog over the folder; the action acts on it once it is
    // shown and must end it.
    int Run(const CString& listingFolder, bool closings, std::function<void(CDeleteDlg&)> action,
            const CString& owner = "Moder AB") {
        // The dialog gets the recording frame in place of a real one, so closing an open group is
        // only noted and its outcome is chosen by the test.
        CDeleteDlg dialog(recording, *group, frame.get());
        // Folder, owner and mode are set before DoModal, since the list and heading must be ready
        // when the action sees the dialog.
        dialog.SetListingFolder(listingFolder);
        dialog.SetOwnerText(owner);
        dialog.SetClosingsMode(closings);
        // The action has to be registered first, because DoModal does not return until the dialog
        // has ended.
        WhenModalShown<CDeleteDlg>(std::move(action));
        return dialog.DoModal();
    }

    // One recorder serves the whole test, so calls from several Run calls add up unless the test
    // clears them.
    RecordingFrame recording;
};

TEST_F(DeleteDlgTest, ClosingsAreListedUnderTheOwnersHeading) {
    MakeClosing("data/Bokslut 2023");
    MakeClosing("data/Bokslut 2024");
    // Neither this ordinary folder nor the company folder after it may appear in the list of
    // closings.
    home.folder.Write("data/Annat/anteckning.txt", "x");
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG X\r\n");
    const int result = Run(Root() + "data/", true, [](CDeleteDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Pelgo Samtrak - Ta bort"));
        // An ampersand of the name is shown, not taken as the mnemonic.
        EXPECT_EQ(shown.GetItemText(IDC_DELETE_HEADING), "&Samtrakbokslut tillhörande Svensson && Co AB");
        std::vector<std::string> entries = DeleteDlgEntries(shown.GetList());
        // Sorted because the test does not depend on the order in which the dialog lists the
        // folders.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"Bokslut 2023=Bokslut 2023", "Bokslut 2024=Bokslut 2024"}));
        // One column, no header over it.
        EXPECT_FALSE(shown.GetDlgItem(IDC_DELETE_HEADER)->isVisible());
        // Nothing is selected when the dialog opens, so there is nothing for the remove button to
        // act on until an entry is clicked.
        EXPECT_FALSE(IsDeleteDlgCtrlEnabled(shown, IDC_DELETE_REMOVE));
        EXPECT_TRUE(shown.GetSelectedKey().IsEmpty());
        ClickDeleteDlgEntry(shown.GetList(), 0);
        EXPECT_TRUE(IsDeleteDlgCtrlEnabled(shown, IDC_DELETE_REMOVE));
        EXPECT_EQ(shown.GetSelectedKey(), shown.GetList().GetItemText(0));
        // Pending events are handled first so that the picture shows the new selection and button
        // state.
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().save(PicturePath("DeleteDlg159.png"), "PNG"));
        ClickDeleteDlgButton(shown, IDCANCEL);
    }, "Svensson & Co AB");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(messages.boxes.empty());
    // Opening and cancelling must not even ask the frame whether a group is open.
    EXPECT_TRUE(recording.calls.empty());
}

// In this mode the heading is fixed and leaves out the owner. Each row has two columns, so the
// header is shown, unlike in the list of closings.
TEST_F(DeleteDlgTest, CompaniesShowNameAndNumberUnderTheHeader) {
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG \"Moder AB\"\r\n");
    // The lower-case file name still marks a company folder, and the missing #BOLAG line leaves
    // the name column empty.
    home.folder.Write("data/556000-1111/bolag.bin", "#COMPANYTYPE AB\r\n");
    // A closing directly in the listing folder is no company and must stay out of the list.
    MakeClosing("data/Bokslut 2024");
    (void)Run(Root() + "data/", false, [](CDeleteDlg& shown) {
        EXPECT_EQ(shown.GetItemText(IDC_DELETE_HEADING), "&Moderföretag:");
        std::vector<std::string> entries = DeleteDlgEntries(shown.GetList());
        std::sort(entries.begin(), entries.end());
        // A company file without its name shows an empty name.
        EXPECT_EQ(entries, (std::vector<std::string>{"\t556000-1111=556000-1111", "Moder AB\t556677-8899=556677-8899"}));
        CPListHeader* header = shown.GetList().GetHeader();
        ASSERT_NE(header, nullptr);
        // The header has to exist before its visibility is read, hence the ASSERT above.
        EXPECT_TRUE(header->isVisible());
        // The header stands above the list.
        EXPECT_LE(header->geometry().bottom(), shown.GetList().geometry().top() + 2);
        EXPECT_FALSE(IsDeleteDlgCtrlEnabled(shown, IDC_DELETE_REMOVE));
        QApplication::processEvents();
        EXPECT_TRUE(shown.grab().save(PicturePath("DeleteDlg159Companies.png"), "PNG"));
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
}

// An ordinary folder and a loose file must be ignored in both modes, and an empty list must not
// lead to a question when Enter is pressed.
TEST_F(DeleteDlgTest, FolderWithoutMatchingSubfoldersGivesAnEmptyList) {
    home.folder.Write("data/Annat/anteckning.txt", "x");
    home.folder.Write("data/lös fil.txt", "x");
    struct EmptyCase {
        const char* name;
        bool closings;
    } cases[] = {{"closings", true}, {"companies", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)Run(Root() + "data/", c.closings, [](CDeleteDlg& shown) {
            EXPECT_EQ(shown.GetList().GetCount(), 0);
            EXPECT_FALSE(IsDeleteDlgCtrlEnabled(shown, IDC_DELETE_REMOVE));
            // Enter finds nothing to delete.
            QTest::keyClick(&shown.GetList(), Qt::Key_Return);
            ClickDeleteDlgButton(shown, IDCANCEL);
        });
    }
    // Both modes ran without a box, so Enter on the empty list neither asked nor complained.
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(Exists("data/Annat/anteckning.txt"));
}

TEST_F(DeleteDlgTest, TaBortDeletesAndTheDialogStaysOpenForMore) {
    MakeClosing("data/A");
    MakeClosing("data/B");
    // Answers are used in the order they are queued. They cover the first question, its
    // confirmation and the second question; the test does not depend on the answer to the last
    // confirmation.
    messages.QueueAnswer(1);     // Ja
    messages.QueueAnswer(IDOK);  // to "Bokslutet borttaget"
    messages.QueueAnswer(1);     // Ja
    const int result = Run(Root() + "data/", true, [this](CDeleteDlg& shown) {
        // The first round goes from two entries to one, the second from one to none, with the same
        // dialog open throughout.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(shown.GetList().GetCount(), 2 - round);
            ClickDeleteDlgEntry(shown.GetList(), 0);
            // The key is read before the deletion, because refilling the list clears the
            // selection.
            const CString key = shown.GetSelectedKey();
            ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
            EXPECT_FALSE(Exists("data/" + key.str()));
            // The list is filled again and nothing is selected.
            EXPECT_EQ(shown.GetList().GetCount(), 1 - round);
            EXPECT_FALSE(IsDeleteDlgCtrlEnabled(shown, IDC_DELETE_REMOVE));
            EXPECT_TRUE(shown.isVisible());
        }
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Two questions and two confirmations make four boxes. The ASSERT protects the indexing below.
    ASSERT_EQ(BoxTexts().size(), 4u) << ::testing::PrintToString(BoxTexts());
    // The captions give the answers their numbers: 1 is "Ja" and 2 is "Avbryt".
    EXPECT_EQ(messages.boxes[0].captions, "Ja;Avbryt");
    EXPECT_EQ(messages.boxes[1].text, "Bokslutet borttaget");
    EXPECT_EQ(messages.boxes[3].text, "Bokslutet borttaget");
    // Only the chosen subfolders go; the folder they were listed from stays, even when it has
    // become empty.
    EXPECT_TRUE(Exists("data"));
}

// Deleting a company takes the closings inside it along under the single question about the
// company, while a neighbouring company is left alone.
TEST_F(DeleteDlgTest, CompanyFolderGoesWithItsClosings) {
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG \"Moder AB\"\r\n");
    MakeClosing("data/556677-8899/Bokslut 2024");
    home.folder.Write("data/556000-1111/BOLAG.BIN", "#BOLAG \"Annat AB\"\r\n");
    messages.QueueAnswer(1);
    (void)Run(Root() + "data/", false, [](CDeleteDlg& shown) {
        ClickDeleteDlgKey(shown.GetList(), "556677-8899");
        ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
        EXPECT_EQ(DeleteDlgEntries(shown.GetList()), std::vector<std::string>{"Annat AB\t556000-1111=556000-1111"});
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    // Exactly one question and one confirmation: the closing inside gets no box of its own.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Ska företaget '556677-8899' tas bort?", "Företaget borttaget"}));
    EXPECT_FALSE(Exists("data/556677-8899"));
    EXPECT_TRUE(Exists("data/556000-1111/BOLAG.BIN"));
}

TEST_F(DeleteDlgTest, AvbrytDeletesNothing) {
    MakeClosing("data/A");
    // One answer is enough, since nothing follows a declined question.
    messages.QueueAnswer(2);  // Avbryt
    (void)Run(Root() + "data/", true, [](CDeleteDlg& shown) {
        ClickDeleteDlgEntry(shown.GetList(), 0);
        ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
        // The entry is still listed after the refusal, and the dialog is still open to be
        // cancelled.
        EXPECT_EQ(DeleteDlgEntries(shown.GetList()), std::vector<std::string>{"A=A"});
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Ska bokslutet 'A' tas bort?"});
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));
    // Both files are checked, so a partial removal would be noticed too.
    EXPECT_TRUE(Exists("data/A/ArDok.bin"));
}

TEST_F(DeleteDlgTest, NejToUnlockingDeletesNothing) {
    MakeClosing("data/A");
    // The lock flag belongs to the loaded group, not to folder "A" on disk, and it is tested
    // before anything else is asked.
    group->m_bLastBokslut = 1;
    // This question takes the standard IDNO, not the caption numbers 1 and 2 of the delete
    // question.
    messages.QueueAnswer(IDNO);
    (void)Run(Root() + "data/", true, [](CDeleteDlg& shown) {
        ClickDeleteDlgEntry(shown.GetList(), 0);
        ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
        EXPECT_EQ(shown.GetList().GetCount(), 1);
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    // A No to unlocking ends the attempt, so the delete question never comes.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Bokslutet är låst. Vill du låsa upp och börja ändra?"});
    EXPECT_EQ(group->m_bLastBokslut, 1);
    // The frame was not asked about an open group, which shows that the lock is handled before
    // that step.
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));
}

TEST_F(DeleteDlgTest, NoWriteAccessDeletesNothing) {
    MakeClosing("data/A");
    // Without write access the button ends the attempt silently: no question and no message.
    GroupKHAppData().m_bReadWrite = 0;
    (void)Run(Root() + "data/", true, [](CDeleteDlg& shown) {
        ClickDeleteDlgEntry(shown.GetList(), 0);
        ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    // This is application-wide state, so it is set back before the checks to keep it from reaching
    // later tests.
    GroupKHAppData().m_bReadWrite = 1;
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));
}

// Removing a folder needs the open group closed first. The order is fixed: ask whether one is
// open, close it, and only then put the question.
TEST_F(DeleteDlgTest, OpenGroupIsClosedFirstAndARefusalDeletesNothing) {
    MakeClosing("data/A");
    recording.groupOpen = true;
    // The frame now refuses to close, as when a user stops the closing.
    recording.closeSucceeds = false;
    (void)Run(Root() + "data/", true, [](CDeleteDlg& shown) {
        ClickDeleteDlgEntry(shown.GetList(), 0);
        ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    EXPECT_EQ(recording.calls, (std::vector<CString>{"IsGroupOpen", "CloseGroup"}));
    // The refusal comes before the question, so no box is shown and no answer had to be queued.
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));

    // Closed, the group's folder can go.
    recording.calls.clear();
    recording.closeSucceeds = true;
    // Only now is an answer needed, since the successful close lets the question through.
    messages.QueueAnswer(1);
    (void)Run(Root() + "data/", true, [](CDeleteDlg& shown) {
        ClickDeleteDlgEntry(shown.GetList(), 0);
        ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
        EXPECT_EQ(shown.GetList().GetCount(), 0);
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    // The same two calls as in the refused run; only the outcome of CloseGroup differs.
    EXPECT_EQ(recording.calls, (std::vector<CString>{"IsGroupOpen", "CloseGroup"}));
    EXPECT_FALSE(Exists("data/A"));
}

// All cases share one folder tree and run in table order. Each closing letter belongs to one case,
// so what one case deletes is not needed by a later one.
TEST_F(DeleteDlgTest, EachFaultIsToldThroughTheDialog) {
    home.folder.Write("data/556677-8899/BOLAG.BIN", "#BOLAG \"Moder AB\"\r\n");
    for (const char* closing : {"A", "B", "C", "E", "F"}) MakeClosing(std::string("data/556677-8899/") + closing);
    // The Dokument subfolder makes F a closing whose folder must remain after its own data has
    // been removed.
    home.folder.Write("data/556677-8899/F/Dokument/rapport.pdf", "pdf");
    home.folder.Write("data/556000-2222/BOLAG.BIN", "#BOLAG \"Dotter AB\"\r\n");
    MakeClosing("data/556000-2222/D");
    const CString company = Root() + "data/556677-8899/";
    // Declared outside the table because the lock spans two cases: the first takes it, the second
    // still needs it and releases it in its undo step. Those two rows must stay together in this
    // order.
    CFile held;
    // Optional so that the failure exists only from a row's arrange step to its undo step.
    std::optional<FailingOperation> failing;
    const auto none = [] {};
    struct FaultCase {
        const char* name;
        bool closings;
        const char* key;
        std::function<void()> arrange;   // sets the fault up before the dialog runs
        // Runs between listing and deletion, which lets the E row remove a folder that the list
        // still shows.
        std::function<void()> inDialog;  // after the listing, before "&Ta bort"
        std::function<void()> undo;
        std::string question;
        // The wording tells how far the deletion got. A read-only file or a missing folder is
        // found before anything is removed, so "Ingenting har tagits bort"; a folder removal
        // failing later gives "bara delvis borttaget".
        std::string message;
        // The list is read again after every attempt. Closing F leaves its folder on disk but no
        // longer counts as a closing, so false does not mean that the folder is gone.
        bool listedAfterwards;  // the entry is still there
    } cases[] = {
        {"lock held elsewhere", true, "B",
         [&] {
             ASSERT_TRUE(held.Open((company + "B/BsLock.dat").c_str(), CFile::modeReadWrite | CFile::modeCreate));
             // The exclusive lock held by the test's own file object plays the other user.
             ASSERT_TRUE(held.TryLockExclusive());
         },
         none, none, "Ska bokslutet 'B' tas bort?",
         "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.", true},
        {"lock of one of the company's closings held elsewhere", false, "556677-8899", none, none,
         [&] { held.Abort(); }, "Ska företaget '556677-8899' tas bort?",
         "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.", true},
        {"entry that cannot go", true, "C",
         [&] { ASSERT_EQ(chmod(home.Native("data/556677-8899/C/bin/SamkData.bin").c_str(), 0444), 0); }, none,
         [&] { ASSERT_EQ(chmod(home.Native("data/556677-8899/C/bin/SamkData.bin").c_str(), 0644), 0); },
         "Ska bokslutet 'C' tas bort?",
         ("Kan inte ta bort '" + company + "C/bin/SamkData.bin'. Ingenting har tagits bort.").str(), true},
        {"folder gone since the listing", true, "E", none,
         [&] { std::filesystem::remove_all(home.Native("data/556677-8899/E")); }, none, "Ska bokslutet 'E' tas bort?",
         ("Kan inte ta bort '" + company + "E'. Ingenting har tagits bort.").str(), false},
        {"later failure", true, "A", [&] { failing.emplace(filesys::Operation::kRemoveDir, "556677-8899/A"); },
         none, [&] { failing.reset(); }, "Ska bokslutet 'A' tas bort?",
         ("Kan inte ta bort '" + company + "A'. Bokslutet är bara delvis borttaget.").str(), false},
        {"later failure of a company", false, "556000-2222",
         [&] { failing.emplace(filesys::Operation::kRemoveDir, "556000-2222/D"); }, none, [&] { failing.reset(); },
         "Ska företaget '556000-2222' tas bort?",
         ("Kan inte ta bort '" + Root() + "data/556000-2222/D'. Företaget är bara delvis borttaget.").str(),
         false},
        {"closing kept for its other folders", true, "F", none, none, none, "Ska bokslutet 'F' tas bort?",
         ("Bokslutet borttaget\n\nMappen '" + company +
          "F' finns kvar eftersom den innehåller andra mappar.").str(),
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of the previous row are dropped, so the count of two below holds for this row
        // alone.
        messages.boxes.clear();
        c.arrange();
        // Only the question needs an answer; the message after it is merely recorded.
        messages.QueueAnswer(1);
        (void)Run(c.closings ? company : Root() + "data/", c.closings, [&c](CDeleteDlg& shown) {
            c.inDialog();
            ClickDeleteDlgKey(shown.GetList(), c.key);
            ClickDeleteDlgButton(shown, IDC_DELETE_REMOVE);
            bool listed = false;
            // Once the key has been found the flag stays true, whatever the remaining entries are.
            for (int i = 0; i < shown.GetList().GetCount(); ++i) listed |= shown.GetList().GetItemText(i) == c.key;
            EXPECT_EQ(listed, c.listedAfterwards);
            // Failure or success, the refilled list has no selection, so the button is disabled
            // again.
            EXPECT_FALSE(IsDeleteDlgCtrlEnabled(shown, IDC_DELETE_REMOVE));
            ClickDeleteDlgButton(shown, IDCANCEL);
        });
        // The undo step comes before the ASSERT, which would otherwise leave the test with the
        // fault still in place.
        c.undo();
        // Each row shows exactly two boxes, the question and one message, so front and back below
        // are different boxes.
        ASSERT_EQ(messages.boxes.size(), 2u);
        EXPECT_EQ(messages.boxes.front().text.str(), c.question);
        EXPECT_EQ(messages.boxes.back().text.str(), c.message);
    }
    // Checked after all rows: the document in the kept folder is unharmed, and the two refused
    // closings, B and C, still have their data.
    EXPECT_EQ(home.folder.Read("data/556677-8899/F/Dokument/rapport.pdf"), "pdf");
    EXPECT_TRUE(Exists("data/556677-8899/B/bin/SamkData.bin"));
    EXPECT_TRUE(Exists("data/556677-8899/C/bin/SamkData.bin"));
}

TEST_F(DeleteDlgTest, EnterDeletesLikeTaBort) {
    MakeClosing("data/A");
    // Declining keeps the folder, so the test can show that Enter reached the question without
    // deleting anything.
    messages.QueueAnswer(2);  // Avbryt
    (void)Run(Root() + "data/", true, [](CDeleteDlg& shown) {
        ClickDeleteDlgEntry(shown.GetList(), 0);
        // The key is sent to the list, where the focus is after choosing an entry, not to the
        // button.
        QTest::keyClick(&shown.GetList(), Qt::Key_Return);
        ClickDeleteDlgButton(shown, IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Ska bokslutet 'A' tas bort?"});
    EXPECT_TRUE(Exists("data/A/bin/SamkData.bin"));
}

// A worksheet of the company-removal tests: it concerns one company.
class DeleteBolagWorksheet : public CDocTempl {
public:
    // The company id decides which company the worksheet counts for; name and number only serve as
    // the texts shown in the list.
    DeleteBolagWorksheet(const char* name, const char* number, int companyId)
        : m_name(name), m_number(number), m_companyId(companyId) {}
    std::unique_ptr<CDocTempl> Clone(const CDocCopyOptions&) const override {
        return std::make_unique<DeleteBolagWorksheet>(m_name.c_str(), m_number.c_str(), m_companyId);
    }
    int GetTyp() const override { return kTypBilDB; }
    CString GetNamn() const override { return m_name; }
    CString GetNummer() const override { return m_number; }
    // This and the other empty or null overrides only satisfy the interface.
    void OnRadIDDeleted(const CString&) override {}
    CPDialog* CreateDialog(QWidget*, int) override { return nullptr; }
    void Notify(int) override {}
    int GetElimKolumn() const override { return -1; }
    // The answer that matters in these tests: the dialog lists the worksheets that return true for
    // the company being removed.
    bool AffectsBolag(int companyId) const override { return companyId == m_companyId; }

private:
    CString m_name;
    CString m_number;
    int m_companyId;
};

// A window host that counts the previews it is asked for.
class DeleteBolagPreviewHost : public CDocWindowHost {
public:
    // Installs itself and keeps the host that was there, so that the destructor can put it back.
    // Hosts must therefore end in the reverse order of their creation.
    DeleteBolagPreviewHost() : m_previous(SetDocWindowHost(this)) {}
    ~DeleteBolagPreviewHost() override { SetDocWindowHost(m_previous); }
    // Not copyable, since a copy's destructor would also set the previous host while this one is
    // still in use.
    DeleteBolagPreviewHost(const DeleteBolagPreviewHost&) = delete;
    DeleteBolagPreviewHost& operator=(const DeleteBolagPreviewHost&) = delete;
    CDocView* OpenDocumentWindow(CDocTempl&, int, const CString&) override { return nullptr; }
    void SelectInDocumentTree(CDocTempl&) override {}
    void PreviewModal(std::unique_ptr<CPrintHandler> job) override {
        // Only a real print job counts. The host owns the job and drops it on return, so no
        // preview window opens and the test does not block.
        if (job) ++previews;
    }
    int previews = 0;

private:
    CDocWindowHost* m_previous;
};

// CDeleteBolagDlg may answer with a plain question instead of showing itself, so the fixture also
// records whether the window ever appeared.
class DeleteBolagDlgTest : public BasesTest {
protected:
    // The fixture owns the company. Each one is allocated separately, so the returned reference
    // stays valid when the vector grows.
    CBolag& Company(const char* name, int id) {
        auto company = std::make_unique<CBolag>();
        company->m_strNamn = name;
        company->m_nID = id;
        companies.push_back(std::move(company));
        return *companies.back();
    }
    void AddWorksheet(const char* name, const char* number, int companyId) {
        (void)group->m_DocHant.Add(std::make_unique<DeleteBolagWorksheet>(name, number, companyId));
    }
    // Runs the dialog; the action acts on it once it shows and must end
    // it. Whether it showed at all is noted.
    int Run(const CBolag& company, std::function<void(CDeleteBolagDlg&)> action) {
        // Reset for each run, because a test may call Run several times.
        shown = false;
        CDeleteBolagDlg dialog(company, frame.get());
        // A polling timer suits both outcomes: if DoModal returns without showing the window, the
        // timer simply ends with this function.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The cast gives null while no modal window or a different one is active, and the next
            // tick looks again.
            auto* window = qobject_cast<CDeleteBolagDlg*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible() || shown) return;
            // Set before the action runs, because an action that handles events lets the timer
            // fire again, and the action must run only once.
            shown = true;
            // Without an action the dialog is cancelled, so an unexpected window gives a failed
            // check instead of a test that never ends.
            if (action) action(*window);
            else window->EndDialog(IDCANCEL);
        });
        // Started before DoModal, whose event loop delivers the ticks.
        watch.start();
        return dialog.DoModal();
    }

    std::vector<std::unique_ptr<CBolag>> companies;
    bool shown = false;
};

TEST_F(DeleteBolagDlgTest, WithoutDocumentsItOnlyAsks) {
    struct AskCase {
        const char* name;
        const char* company;
        // The answer decides the result directly: Yes gives IDOK and No gives IDCANCEL, without
        // the dialog being shown.
        int answer;
        const char* question;
        int result;
    } cases[] = {
        {"yes", "Dotter AB", IDYES, "Ska 'Dotter AB' tas bort?", IDOK},
        {"no", "Dotter AB", IDNO, "Ska 'Dotter AB' tas bort?", IDCANCEL},
        {"no name", "", IDYES, "Ska aktuell rad tas bort?", IDOK},
    };
    // A document of another company does not count.
    AddWorksheet("Förvärvsanalys", "F1", 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        messages.QueueAnswer(c.answer);
        // The company has id 7 while the only worksheet belongs to 9, so no document concerns it
        // and the plain question is used.
        EXPECT_EQ(Run(Company(c.company, 7), nullptr), c.result);
        EXPECT_FALSE(shown);
        ASSERT_EQ(messages.boxes.size(), 1u);
        // A company without a name is called "aktuell rad" in the question instead of leaving
        // empty quotes.
        EXPECT_EQ(messages.boxes[0].text, c.question);
        // The mask keeps only the button set, so icon or default-button flags do not affect the
        // comparison.
        EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO));
    }
}

// Two of the three worksheets belong to company 7, so the dialog itself is shown in place of the
// question, and F2 must be missing from its list.
TEST_F(DeleteBolagDlgTest, DocumentsOfTheCompanyAreListed) {
    AddWorksheet("Förvärvsanalys", "F1", 7);
    AddWorksheet("Annat bolag", "F2", 9);
    AddWorksheet("Internvinst", "I1", 7);
    CBolag& company = Company("Dotter AB", 7);
    // With both names set, the short one is used in the text.
    company.m_strKortNamn = "Dottern";
    const int result = Run(company, [this](CDeleteBolagDlg& dialog) {
        // The display name stands in the text.
        EXPECT_EQ(dialog.GetItemText(IDC_DELETE_BOLAG_TEXT), "Dottern fanns på följande verifikationer");
        // Rows show number and name, and have no key, hence nothing after the equals sign.
        EXPECT_EQ(DeleteDlgEntries(dialog.GetList()), (std::vector<std::string>{"F1\tFörvärvsanalys=", "I1\tInternvinst="}));
        // The information kept for printing covers the same two documents as the list.
        EXPECT_EQ(dialog.GetBilageInfo().m_Ids.size(), 2u);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Borttagning av företag"));
        EXPECT_GE(dialog.frameGeometry().width(), 450);
        EXPECT_GE(dialog.frameGeometry().height(), 550);
        ASSERT_NE(dialog.GetList().GetHeader(), nullptr);
        // The list fills the room the larger window gives it.
        EXPECT_GT(dialog.GetList().geometry().height(), dialog.height() / 2);
        // The window replaces the question: OK in it is the user's consent, and no box comes
        // first.
        EXPECT_TRUE(messages.boxes.empty());
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(PicturePath("DeleteBolagDlg168.png"), "PNG"));
        ClickDeleteDlgButton(dialog, IDC_DELETE_BOLAG_OK);
    });
    // Needed because the checks inside the action would be skipped unnoticed if the window never
    // appeared.
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, IDOK);
}

TEST_F(DeleteBolagDlgTest, AvbrytKeepsTheCompanyAndPrintingShowsThePreview) {
    AddWorksheet("Förvärvsanalys", "F1", 7);
    // Declared before Run so that it is in place for the whole life of the dialog.
    DeleteBolagPreviewHost host;
    // The empty name makes the text begin with "Företaget" instead.
    const int result = Run(Company("", 7), [&host](CDeleteBolagDlg& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_DELETE_BOLAG_TEXT), "Företaget fanns på följande verifikationer");
        ClickDeleteDlgButton(dialog, IDC_DELETE_BOLAG_PRINT);
        EXPECT_EQ(host.previews, 1);
        // Printing is a side step: the dialog stays open, and the user still has to choose between
        // OK and cancel.
        EXPECT_TRUE(dialog.isVisible());
        ClickDeleteDlgButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(messages.boxes.empty());
}

}  // namespace
