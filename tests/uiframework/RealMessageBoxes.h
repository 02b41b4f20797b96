// The program's own message boxes in a test that otherwise scripts its
// answers, each answered with a real key (for programs that link Qt Test).
#pragma once

#include <string>
#include <vector>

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
