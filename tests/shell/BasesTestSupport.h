// Shared set-up of the tests of the dialog bases and the window shell: the
// application object, an empty group, and a main frame that records the
// keys offered to its key table.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>

#include <memory>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "model/data/SamtrakData.h"
#include "shell/frame/DialogShortcuts.h"
#include "shell/frame/MainFrame.h"

namespace shelltest {

// The frame of these tests: every key offered to the key table is noted.
class KeyRecordingFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool TranslateAcceleratorKey(int key, Qt::KeyboardModifiers modifiers) override {
        offered.emplace_back(key, modifiers);
        return CMainFrame::TranslateAcceleratorKey(key, modifiers);
    }
    bool WasOffered(int key, Qt::KeyboardModifiers modifiers) const {
        for (const auto& k : offered)
            if (k.first == key && k.second == modifiers) return true;
        return false;
    }
    std::vector<std::pair<int, Qt::KeyboardModifiers>> offered;
};

class BasesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp("");
        group = std::make_unique<CSamtrakData>();
        frame = std::make_unique<KeyRecordingFrame>(*app);
        ASSERT_TRUE(frame->Create());
        frame->resize(1000, 700);
        frame->show();
        filter = std::make_unique<CDialogShortcutFilter>(frame.get());
        qApp->installEventFilter(filter.get());
    }
    void TearDown() override {
        qApp->removeEventFilter(filter.get());
        filter.reset();
        frame.reset();
        group.reset();
        ShellTest::TearDown();
    }
    // Lets queued calls and posted events run, and deletes what asked to
    // be deleted later.
    static void Drain() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The folder the tests write their pictures to.
    static QString PicturePath(const char* name) {
        return QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + QLatin1Char('/') + QString::fromUtf8(name);
    }

    std::unique_ptr<CSamtrakData> group;
    std::unique_ptr<KeyRecordingFrame> frame;
    std::unique_ptr<CDialogShortcutFilter> filter;
};

}  // namespace shelltest
