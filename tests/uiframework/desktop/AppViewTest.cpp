// The view that carries controls directly: its combo-host answer, the
// edit's commit before a button acts, a control keeping a command from the
// view, the background gradient; and the open-folder request answered by a
// dialog that is the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "GuiTestApp.h"
#include "TempFolder.h"
#include "foundation/ShellFakes.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/ShellFolder.h"
#include "uiframework/DialogFixtures.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/desktop/AppView.h"
#include "uiframework/desktop/OpenFolderQueue.h"
#include "uiframework/desktop/PApp.h"

namespace {

// An edit that counts how often it lost the focus.
class CountingEdit : public QLineEdit {
public:
    int focusLosses = 0;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        ++focusLosses;
        QLineEdit::focusOutEvent(event);
    }
};

// A button whose reflected command answers as told.
class ReflectingButton : public QPushButton, public CPCtrl {
public:
    int OnReflectCommand(int code) override {
        ++reflected;
        return answer;
    }
    int answer = 0;
    int reflected = 0;
};

// A view recording the commands that reach its own handlers, and the
// edit's focus losses at that moment.
class RecordingView : public CAppView {
public:
    bool OnCmdMsg(int id, int code) override {
        handled.push_back(id);
        lossesAtCommand.push_back(edit ? edit->focusLosses : -1);
        return true;
    }
    CountingEdit* edit = nullptr;
    std::vector<int> handled;
    std::vector<int> lossesAtCommand;
};

enum AppViewId : int { IDC_VIEW_EDIT = 4501, IDC_VIEW_BUTTON = 4502, IDC_VIEW_KEEP = 4503 };

TEST(AppViewTest, ARowTextShowsItsFieldsJoinedByDashes) {
    EnsureGuiApp();
    CAppView view;
    EXPECT_EQ(view.GetComboDisplayText(1, "123\tKassa\tSEK"), "123 - Kassa - SEK");
    EXPECT_EQ(view.GetComboDisplayText(1, "Kassa"), "Kassa");
    EXPECT_EQ(view.GetComboValueColumn(1), 0);
    EXPECT_TRUE(view.GetComboHeaderText(1).IsEmpty());
}

TEST(AppViewTest, AButtonClickMakesTheFocusedEditCommitFirst) {
    EnsureGuiApp();
    RecordingView view;
    auto* edit = new CountingEdit;
    auto* button = new ReflectingButton;
    button->setText(QStringLiteral("Beräkna"));
    button->setFocusPolicy(Qt::NoFocus);
    edit->setGeometry(10, 10, 120, 24);
    button->setGeometry(140, 10, 90, 24);
    view.AddCtrl(IDC_VIEW_EDIT, edit);
    view.AddCtrl(IDC_VIEW_BUTTON, button);
    view.edit = edit;
    view.resize(260, 80);
    ShowActiveWindow(view);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(view.handled, std::vector<int>{IDC_VIEW_BUTTON});
    // The edit lost the focus once before the command, and has it back.
    EXPECT_EQ(view.lossesAtCommand, std::vector<int>{1});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(button->reflected, 1);
}

TEST(AppViewTest, AControlAnsweringMinusOneKeepsTheCommandFromTheView) {
    EnsureGuiApp();
    RecordingView view;
    auto* keep = new ReflectingButton;
    keep->answer = -1;
    view.AddCtrl(IDC_VIEW_KEEP, keep);
    EXPECT_FALSE(view.OnCommand(IDC_VIEW_KEEP, BN_CLICKED, keep));
    EXPECT_EQ(keep->reflected, 1);
    EXPECT_TRUE(view.handled.empty());
    keep->answer = 0;
    EXPECT_TRUE(view.OnCommand(IDC_VIEW_KEEP, BN_CLICKED, keep));
    EXPECT_EQ(view.handled, std::vector<int>{IDC_VIEW_KEEP});
    // A menu command goes straight to the handlers.
    EXPECT_TRUE(view.OnMenuCommand(32771));
    EXPECT_EQ(view.handled.back(), 32771);
}

TEST(AppViewTest, TheGradientLinesUpWithTheMainWindow) {
    EnsureGuiApp();
    SetViewGradientColors(0x000000, 0x0000FF, 0xFFFFFF);  // black, red, white
    QImage band(200, 10, QImage::Format_RGB32);
    band.fill(Qt::green);
    QPainter painter(&band);
    // The band is the right half of a main window 400 wide: it starts at
    // the middle colour.
    DrawViewGradient(painter, 0, 0, 200, 10, 400);
    painter.end();
    EXPECT_EQ(band.pixelColor(0, 5).red(), 255);
    EXPECT_LT(band.pixelColor(0, 5).green(), 5);
    EXPECT_GT(band.pixelColor(199, 5).green(), 245);
    SetViewGradientColors(0x1000000, 0x1000000, 0x1000000);
}

TEST(AppViewTest, ADeferredOpenFolderRequestReachesTheDialogThatIsTheMainWindow) {
    EnsureGuiApp();
    class FolderDialog : public CPDialog {
    public:
        FolderDialog() : CPDialog(g_sampleTemplate) {}
        void OnOpenFolder(const CString& folder, bool reportFailure) override {
            asked.push_back(folder);
            CPDialog::OnOpenFolder(folder, reportFailure);
        }
        std::vector<CString> asked;
    };
    TempFolder temp;
    RecordingShellRunner runner;
    CScriptedMessageOutput messages;
    FolderDialog dialog;
    QWidget* previous = CPApp::GetApp()->GetMainWnd();
    CPApp::GetApp()->SetMainWnd(&dialog);
    InstallQueuedOpenFolder();
    EXPECT_TRUE(OpenFolder(temp.Cp1252(), true, true));
    EXPECT_TRUE(dialog.asked.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0], temp.Cp1252());
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (std::vector<std::string>{"xdg-open", temp.Native() + "/"}));
    RemoveQueuedOpenFolder();
    CPApp::GetApp()->SetMainWnd(previous);
}

}  // namespace
