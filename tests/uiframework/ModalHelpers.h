// Acting on a modal window of the dialog-library tests once it is up: the
// action runs from the event loop the window's exec runs.
#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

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
