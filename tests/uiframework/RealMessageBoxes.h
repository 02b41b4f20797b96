// The program's own message boxes in a test that otherwise scripts its
// answers, each answered with a real key (for programs that link Qt Test).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "foundation/env/Message.h"
#include "uiframework/dialog/PMessageBox.h"

// The program's own message boxes while it lives, in place of the scripted
// output a test installs: each box shows as the user sees it and is answered
// with a real key pressed on its focused button (Return: the default
// button). What each box said and its default button are recorded.
class RealMessageBoxes {
public:
    struct Shown {
        std::string text;
        int defaultButton = 0;
    };

    explicit RealMessageBoxes(Qt::Key answer = Qt::Key_Return) : m_previous(SetMessageOutput(&m_output)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, answer] {
            auto* box = dynamic_cast<CPMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_answered) return;
            m_answered = box;
            shown.push_back({box->GetItemText(IDC_MSGBOX_TEXT).str(), box->GetDefaultButton()});
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, answer);
        });
        m_timer.start();
    }
    ~RealMessageBoxes() { SetMessageOutput(m_previous); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    std::vector<Shown> shown;

private:
    CMessageBoxOutput m_output;
    CMessageOutput* m_previous;
    QTimer m_timer;
    QPointer<CPMessageBox> m_answered;
};

// What a user presses after a Return that stored a cell and opened the next
// row's editor by itself: Escape (that edit ends) and Return (the grid
// moves on), neither of which may ask anything, with the check after each;
// then Escape out of the edit that Return opened and once more outside any
// edit, which is the dialog's: the one box it shows, answered as the boxes
// answer. editing tells whether a cell's editor is open.
inline void EscapeReturnThenCancel(RealMessageBoxes& boxes, const std::function<bool()>& editing,
                                   const std::function<void()>& check) {
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Return");
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
        check();
    }
    if (editing()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    ASSERT_FALSE(editing());
    ASSERT_TRUE(boxes.shown.empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(boxes.shown.size(), 1u);
}
