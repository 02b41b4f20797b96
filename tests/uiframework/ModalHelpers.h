// Acting on a modal window of the dialog-library tests once it is up: the
// action runs from the event loop the window's exec runs; the program's own
// message boxes answered with real keys.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "foundation/env/Message.h"
#include "uiframework/dialog/PMessageBox.h"

template <typename T>
void WhenModalShown(std::function<void(T&)> action) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(*window);
    });
    timer->start();
}

// Acts once on the first visible modal window of type T (found with
// dynamic_cast, so T needs no meta-object of its own); the watch stops when
// the returned timer goes, so that it never reaches another test.
template <typename T>
std::unique_ptr<QTimer> WatchModal(std::function<void(T&)> action) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer* raw = timer.get();
    QObject::connect(raw, &QTimer::timeout, raw, [raw, action] {
        auto* window = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        raw->stop();
        action(*window);
    });
    timer->start();
    return timer;
}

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
