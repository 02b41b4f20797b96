// Acting on a modal window of the dialog-library tests once it is up: the
// action runs from the event loop the window's exec runs.
#pragma once

#include <functional>
#include <memory>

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
