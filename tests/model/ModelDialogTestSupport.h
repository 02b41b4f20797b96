// Shared set-up of the tests of the group model's dialogs: the GUI
// application, an open group with scripted messages, the dialogs' hooks
// back to their defaults afterwards, and helpers that type, click and
// photograph the dialogs offscreen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "ModelTestSupport.h"
#include "model/services/GroupDialogs.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace modeltest {

class ModelDialogTest : public ModelTest {
protected:
    ModelDialogTest() { EnsureGuiApp(); }
    void TearDown() override {
        ResetGroupDialogServices();
        ModelTest::TearDown();
    }

    // Shows the dialog made with Create as the active window.
    static void Activate(CPDialog& dialog) {
        ShowActiveWindow(dialog);
        QApplication::processEvents();
    }
    // The focus to the control, as a click or Tab would put it there.
    static void Focus(CPDialog& dialog, int id) {
        dialog.GotoCtrlById(id, false);
        QApplication::processEvents();
    }
    // Types the text over the whole content of the edit field and leaves
    // it for another control, so that it commits.
    static void TypeInto(CPDialog& dialog, int id, const char* text, int leaveTo) {
        Focus(dialog, id);
        QWidget* edit = dialog.GetDlgItem(id);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, ToQString(text));
        Focus(dialog, leaveTo);
    }
    static CString TextOf(CPDialog& dialog, int id) { return GetWindowText(dialog.GetDlgItem(id)); }
    // A click of a button of the dialog, as the user makes it.
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    // The window as it shows, saved as a PNG in the tests' build folder.
    static void SaveScreenshot(CPDialog& dialog, const char* fileName) {
        QApplication::processEvents();
        const QImage image = dialog.grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromUtf8(fileName);
        ASSERT_TRUE(image.save(path, "PNG")) << fileName;
    }
};

// A fixture that holds one dialog of the kind at a time, shown modeless
// and active; the dialog goes with the test.
template <class Dialog>
class OneDialogTest : public ModelDialogTest {
protected:
    template <class... Args>
    void Open(Args&&... args) {
        if (dialog) dialog->DestroyWindow();
        dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
        ASSERT_TRUE(dialog->Create());
        Activate(*dialog);
    }
    void TearDown() override {
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        ModelDialogTest::TearDown();
    }

    std::unique_ptr<Dialog> dialog;
};

// Runs act on the program's dialog that a modal loop shows next; act is
// to end it. A dialog that act leaves open fails the test and is cancelled,
// so that the modal loop returns.
inline void WhenDialogShows(std::function<void(CPDialog&)> act) {
    QTimer::singleShot(0, [act] {
        CPDialog* found = dynamic_cast<CPDialog*>(QApplication::activeModalWidget());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (found) break;
            auto* dialog = dynamic_cast<CPDialog*>(w);
            if (dialog && dialog->isVisible()) found = dialog;
        }
        if (!found) {
            ADD_FAILURE() << "no dialog showed";
            return;
        }
        QPointer<CPDialog> dialog(found);
        act(*found);
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->EndDialog(IDCANCEL);
        }
    });
}

}  // namespace modeltest
