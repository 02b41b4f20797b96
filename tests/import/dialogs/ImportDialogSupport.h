// Shared helpers of the import dialogs' tests: a dialog shown modeless and
// active, clicks as the user makes them, and screenshots saved in the
// tests' build folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace importtest {

// Makes the dialog's window and shows it as the active one.
inline void OpenModeless(CPDialog& dialog) {
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    QApplication::processEvents();
}

inline void ClickCtrl(CPDialog& dialog, int id) {
    QWidget* button = dialog.GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QApplication::processEvents();
}

inline CString CtrlText(CPDialog& dialog, int id) { return GetWindowText(dialog.GetDlgItem(id)); }

inline bool IsCtrlEnabled(CPDialog& dialog, int id) {
    QWidget* ctrl = dialog.GetDlgItem(id);
    return ctrl && ctrl->isEnabled();
}

inline bool IsCtrlShown(CPDialog& dialog, int id) {
    QWidget* ctrl = dialog.GetDlgItem(id);
    return ctrl && ctrl->isVisible();
}

// The window as it shows, saved as a PNG in the tests' build folder.
inline void SaveScreenshot(QWidget& window, const char* fileName) {
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromUtf8(fileName);
    ASSERT_TRUE(image.save(path, "PNG")) << fileName;
}

}  // namespace importtest
