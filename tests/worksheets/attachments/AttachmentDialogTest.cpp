// Dialog 184 offscreen in both modes (captions, button texts, the two
// messages, Cancel), creating an attachment through the group's worksheet
// factory with scripted answers (the file's bytes copied, the new document
// opened, Cancel leaving nothing behind), the picker's caption, the
// document tree's commands on attachments, and the pictures
// OLESettingsNew.png and OLESettingsChange.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>

#include "foundation/ShellFakes.h"
#include "model/GroupTestSupport.h"
#include "model/services/GroupServices.h"
#include "platform/CodePage.h"
#include "shell/group/WorksheetCommands.h"
#include "uiframework/text/QtText.h"
#include "worksheets/WorksheetWindowTest.h"
#include "worksheets/attachments/AttachmentCommands.h"
#include "worksheets/attachments/BlkOLESettingDlg.h"
#include "worksheets/attachments/OLEStore.h"

namespace {

// Answers of the user, in place of dialog 184 and the picker.
class ScriptedAttachmentUi : public CAttachmentUi {
public:
    // Installs itself as the attachment UI for as long as the object lives and keeps the one it
    // replaced. Declared as a local in a test, it puts the old one back when the test's scope
    // ends, also after a failed ASSERT.
    ScriptedAttachmentUi() : m_previous(SetAttachmentUi(this)) {}
    ~ScriptedAttachmentUi() override { SetAttachmentUi(m_previous); }
    bool AskSettings(CString& name, int& place) override {
        // Counted before the decision, so a refused question counts as asked too.
        ++asked;
        // A refusal returns before either output is written, as when the user cancels the dialog.
        if (!settingsOk) return false;
        // The parameter hides the field of the same name, so this-> is needed to reach the
        // scripted answer.
        name = this->name;
        place = placement;
        return true;
    }
    bool ChooseFile(CString& chosen) override {
        ++picked;
        chosen = path;
        // An empty path plays the part of Cancel in the picker; any other path counts as a chosen
        // file.
        return !path.IsEmpty();
    }
    bool settingsOk = true;
    CString name = "Avtal";
    // A placement number as the store keeps it, not an index in the dialog's combo box.
    int placement = 3;
    CString path;
    int asked = 0;
    int picked = 0;

private:
    CAttachmentUi* m_previous;
};

// Gives each test a group whose attachments are handled by a real COLEStore on a temporary folder,
// while message boxes and shell calls are recorded instead of reaching the user or the desktop.
class AttachmentDialogTest : public wstest::WorksheetWindowTest {
protected:
    void SetUp() override {
        WorksheetWindowTest::SetUp();
        // The base class has already built a group with the earlier factory, so the factory is
        // replaced first and the group is then built anew.
        m_previousFactory = SetOLEHandlerFactory([](int kind) { return std::make_unique<COLEStore>(kind); });
        // The group again, now with the attachment store.
        group->Clear();
        // The old group is destroyed before the next is constructed; assigning the new one
        // directly would let both exist for a moment.
        group.reset();
        group = std::make_unique<CSamtrakData>();
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        group->m_bOpen = 1;
        folder.Write("bin/.keep", "");
        ShellServices().groupFolder = folder.Cp1252();
        // The store reaches the group's files only through the folder the
        // open group's lock holds.
        ASSERT_TRUE(group->Lock());
    }
    // Undoes SetUp() in reverse: the group is cleared while its own factory is still in place,
    // then the factory goes back, and the base class finishes last.
    void TearDown() override {
        group->Clear();
        (void)SetOLEHandlerFactory(m_previousFactory);
        WorksheetWindowTest::TearDown();
    }
    // The store for the current year; true would give the previous year's. The cast to a reference
    // throws std::bad_cast if the handler is of another class, so a wrong factory cannot go
    // unnoticed.
    COLEStore& Store() { return dynamic_cast<COLEStore&>(group->GetOLEHandler(false)); }
    // The ASSERT leaves only this helper, not the test that called it; the caller goes on after a
    // missing button.
    static void Click(CBlkOLESettingDlg& shown, int id) {
        auto* button = qobject_cast<QAbstractButton*>(shown.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        // Presses near the left edge at half height, inside the button whatever its width.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    }
    static QString ButtonText(CBlkOLESettingDlg& shown, int id) {
        auto* button = qobject_cast<QAbstractButton*>(shown.GetDlgItem(id));
        // A missing button gives an empty text, so the comparison in the test fails instead of a
        // null pointer being followed.
        return button ? button->text() : QString();
    }
    // Writes the file outside the group's folder, so that a file later found in the group must be
    // a copy. The returned path is in code page 1252, as the store's callers pass it.
    CString UserFile(const std::string& name, const std::string& bytes) {
        user.Write(name, bytes);
        return codepage::Utf8ToCp1252(user.Native(name));
    }

    // The documents handed to the desktop (the frame asks other things of
    // the shell too).
    std::vector<std::vector<std::string>> Opened() const {
        std::vector<std::vector<std::string>> opened;
        // Keeps the order of the calls and the whole argument list, so a test can check both how
        // many documents were opened and which.
        for (const auto& call : runner.calls)
            if (!call.argv.empty() && call.argv[0] == "xdg-open") opened.push_back(call.argv);
        return opened;
    }

    TempFolder folder;
    TempFolder user;
    CScriptedMessageOutput messages;
    RecordingShellRunner runner;

private:
    COLEHandlerFactory m_previousFactory;
};

// Walks through the checks behind the OK button in their order: the name first, then the
// placement. Each failure gives one message, keeps the dialog open and moves the focus to the
// field that needs an answer.
TEST_F(AttachmentDialogTest, CreatingAsksNameAndPlacementWithItsTwoMessages) {
    CBlkOLESettingDlg dialog(nullptr, frame.get());
    // Registered before DoModal(), which does not return until the dialog ends; the steps run
    // while it is up.
    WhenShown<CBlkOLESettingDlg>([&](CBlkOLESettingDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), u"Skapa eget dokument från t.ex Word, Excel(OLE)");
        EXPECT_EQ(ButtonText(shown, CBlkOLESettingDlg::IDC_OLE_OK), u"&Skapa");
        EXPECT_EQ(ButtonText(shown, IDCANCEL), u"Avbryt");
        EXPECT_EQ(shown.GetPlacementCombo().GetItemTexts(),
                  (std::vector<CString>{"Förvärvsanalys", "Förvärvselimineringar", "Interna mellanhavanden",
                                        "Samtrakjusteringar", "Sammanställning/avstämning"}));
        EXPECT_EQ(shown.GetPlacementCombo().currentIndex(), -1);
        EXPECT_EQ(shown.GetPlacement(), -1);
        Drain();
        EXPECT_TRUE(shown.grab().save(BasesTest::PicturePath("OLESettingsNew.png"), "PNG"));
        // No name: the first message, the dialog stays.
        Click(shown, CBlkOLESettingDlg::IDC_OLE_OK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Måste ange ett namn på dokumentet");
        EXPECT_EQ(messages.boxes[0].captions, "OK");
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.focusWidget(), &shown.GetNameEdit());
        // A name, no placement: the second.
        shown.GetNameEdit().SetText("Hyresavtal");
        Click(shown, CBlkOLESettingDlg::IDC_OLE_OK);
        ASSERT_EQ(messages.boxes.size(), 2u);
        EXPECT_EQ(messages.boxes[1].text, "Måste ange var dokumentet ska placeras.");
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.focusWidget(), &shown.GetPlacementCombo());
        shown.GetPlacementCombo().setCurrentIndex(3);
        // The placement is the combo index plus 2: index 3, "Samtrakjusteringar", gives 5. With
        // nothing chosen both are -1.
        EXPECT_EQ(shown.GetPlacement(), 5);
        Click(shown, CBlkOLESettingDlg::IDC_OLE_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetName(), "Hyresavtal");
    EXPECT_EQ(dialog.GetPlacement(), 5);
}

// With an item given, the dialog starts from its values and writes back only on OK. The same edits
// are made twice, first ended by Cancel and then by OK, so the difference lies in the button
// alone.
TEST_F(AttachmentDialogTest, ChangingShowsTheAttachmentAndOkWritesIntoIt) {
    COLEExCntrItem item;
    item.m_nID = 100;
    item.m_strName = "Avtal";
    item.m_nPlacement = 4;
    {
        CBlkOLESettingDlg dialog(&item, frame.get());
        WhenShown<CBlkOLESettingDlg>([&](CBlkOLESettingDlg& shown) {
            EXPECT_EQ(shown.windowTitle(), u"Egenskaper eget dokument från t.ex Word, Excel(OLE)");
            EXPECT_EQ(ButtonText(shown, CBlkOLESettingDlg::IDC_OLE_OK), u"&Spara");
            EXPECT_EQ(shown.GetNameEdit().GetText(), "Avtal");
            // Placement 4 selects index 2, the third text in the list.
            EXPECT_EQ(shown.GetPlacementCombo().currentText(), u"Interna mellanhavanden");
            Drain();
            EXPECT_TRUE(shown.grab().save(BasesTest::PicturePath("OLESettingsChange.png"), "PNG"));
            shown.GetNameEdit().SetText("Avtal ändrat");
            shown.GetPlacementCombo().setCurrentIndex(0);
            shown.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // Cancel changed nothing.
    EXPECT_EQ(item.m_strName, "Avtal");
    EXPECT_EQ(item.m_nPlacement, 4);
    CBlkOLESettingDlg dialog(&item, frame.get());
    WhenShown<CBlkOLESettingDlg>([&](CBlkOLESettingDlg& shown) {
        shown.GetNameEdit().SetText("Avtal ändrat");
        shown.GetPlacementCombo().setCurrentIndex(0);
        Click(shown, CBlkOLESettingDlg::IDC_OLE_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(item.m_strName, "Avtal ändrat");
    // Index 0 gives placement 2, the lowest the list offers.
    EXPECT_EQ(item.m_nPlacement, 2);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(AttachmentDialogTest, CreatingThroughTheFactoryCopiesTheChosenFileAndOpensIt) {
    ScriptedAttachmentUi ui;
    ui.path = UserFile("Hyresavtal.pdf", "%PDF-1.4 hyra");
    // Null is the expected result even though the attachment is created; success shows in the
    // store, not in the return value.
    EXPECT_EQ(CreateWorksheet(CDocTempl::kTypBilaga, false, &group->m_DocHant), nullptr);
    // Must hold before the next line, which follows the pointer to the first item.
    ASSERT_EQ(Store().GetItemCount(), 1);
    const COLEExCntrItem& item = *Store().GetItemAt(0);
    EXPECT_EQ(item.m_nID, 100);
    EXPECT_EQ(item.m_strName, "Avtal");
    EXPECT_EQ(item.m_nPlacement, 3);
    EXPECT_EQ(item.m_strOriginalName, "Hyresavtal.pdf");
    // The kept file is named after the item's id with the extension of the chosen file; the
    // original name lives on only in the item.
    EXPECT_EQ(folder.Read("bin/BlkOLE/100.pdf"), "%PDF-1.4 hyra");
    EXPECT_TRUE(group->IsModified());
    // The desktop is handed the group's copy, not the user's own file.
    EXPECT_EQ(Opened(), (std::vector<std::vector<std::string>>{{"xdg-open", folder.Native("bin/BlkOLE/100.pdf")}}));
    // The document tree lists it with its type.
    const std::vector<DocTreeAttachment> entries = GetAttachmentEntries(false);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, 100);
    EXPECT_EQ(entries[0].name, "Avtal");
    EXPECT_EQ(entries[0].place, 3);
    EXPECT_EQ(entries[0].mimeType, "application/pdf");
}

// Cancels first in the settings and then in the picker, and checks that neither leaves an item, a
// folder or an opened document.
TEST_F(AttachmentDialogTest, CancelInEitherDialogLeavesNothingBehind) {
    ScriptedAttachmentUi ui;
    ui.path = UserFile("avtal.pdf", "%PDF");
    ui.settingsOk = false;
    EXPECT_FALSE(Store().InsertFromDialog());
    // The settings are asked first, so refusing them means the picker is never reached.
    EXPECT_EQ(ui.picked, 0);
    ui.settingsOk = true;
    ui.path = CString();
    EXPECT_FALSE(Store().InsertFromDialog());
    EXPECT_EQ(ui.picked, 1);
    EXPECT_EQ(Store().GetItemCount(), 0);
    EXPECT_FALSE(folder.Exists("bin/BlkOLE"));
    // Saving with no attachments succeeds without writing a file.
    EXPECT_TRUE(Store().Save());
    EXPECT_FALSE(folder.Exists("bin/BlkOLE.bin"));
    EXPECT_TRUE(Opened().empty());
}

TEST_F(AttachmentDialogTest, ThePickerIsCaptionedSkapaOleBilaga) {
    QString title;
    // ChooseFile() blocks in the picker's own event loop, so a timer started beforehand has to
    // find the picker, read its caption and dismiss it.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &title] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Until the picker is up, the timer just tries again 5 ms later.
        if (!picker || !picker->isVisible()) return;
        timer->stop();
        // The timer is inside its own signal here, so it is deleted later rather than at once.
        timer->deleteLater();
        title = picker->windowTitle();
        picker->reject();
    });
    timer->start();
    CString path;
    EXPECT_FALSE(GetAttachmentUi().ChooseFile(path));
    EXPECT_EQ(title, u"Skapa OLE-bilaga");
}

TEST_F(AttachmentDialogTest, TheTreeCommandsMarkDeleteAndEditAttachments) {
    COLEExCntrItem* item = Store().CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF"));
    ASSERT_NE(item, nullptr);
    // Cleared after the creation, so that the modified mark checked below must come from the
    // status commands.
    group->SetModified(0);
    SetAttachmentDoneById(100, false, true);
    EXPECT_EQ(item->m_Status.m_nStatus, 1);
    EXPECT_EQ(GetAttachmentEntries(false)[0].state, 1);
    SetAttachmentDoneById(100, false, false);
    EXPECT_EQ(item->m_Status.m_nStatus, 0);
    EXPECT_TRUE(group->IsModified());

    // No scripted UI is installed in this test, so EditAttachment() brings up the real dialog, and
    // this has to be waiting for it.
    WhenShown<CBlkOLESettingDlg>([&](CBlkOLESettingDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), u"Egenskaper eget dokument från t.ex Word, Excel(OLE)");
        shown.GetNameEdit().SetText("Nytt namn");
        Click(shown, CBlkOLESettingDlg::IDC_OLE_OK);
    });
    EXPECT_TRUE(EditAttachment(100, false));
    EXPECT_EQ(item->m_strName, "Nytt namn");
    // An unknown id returns false without showing a dialog that would wait for an answer.
    EXPECT_FALSE(EditAttachment(555, false));

    OpenAttachmentById(100);
    // Exactly one: creating the item directly from a file opened nothing, so the only call is from
    // the command above.
    EXPECT_EQ(Opened().size(), 1u);
    DeleteAttachmentById(100);
    // From here on the item pointer taken at the start is no longer used, since its attachment is
    // gone from the store.
    EXPECT_EQ(Store().GetItemCount(), 0);
    EXPECT_TRUE(GetAttachmentEntries(false).empty());
    EXPECT_TRUE(GetAttachmentEntries(true).empty());
}

}  // namespace

namespace {

TEST_F(AttachmentDialogTest, AtTheProgramsEndBothAttachmentDocumentsEndClosed) {
    ASSERT_NE(Store().CreateItemFromFile("Avtal", 2, UserFile("avtal.pdf", "%PDF")), nullptr);
    COLEHandler& previous = group->GetOLEHandler(true);
    // The previous year's document is not there: it is made, then closed.
    previous.CloseDoc();
    ASSERT_TRUE(Store().IsAvailable());
    ASSERT_FALSE(previous.IsAvailable());
    // Has to cope with one document that is open and one already closed; afterwards neither is
    // available and the open one has let go of its items.
    WorksheetCommands().CloseAttachmentDocuments();
    EXPECT_FALSE(Store().IsAvailable());
    EXPECT_EQ(Store().GetItemCount(), 0);
    EXPECT_FALSE(previous.IsAvailable());
}

}  // namespace
