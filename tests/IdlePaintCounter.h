// Counts the paint events and update requests of every widget of the
// application while it lives, by class (a button by its text too): a window
// that shows nothing new must paint nothing.
#pragma once

#include <map>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QObject>

class IdlePaintCounter : public QObject {
public:
    IdlePaintCounter() { qApp->installEventFilter(this); }
    ~IdlePaintCounter() override { qApp->removeEventFilter(this); }
    IdlePaintCounter(const IdlePaintCounter&) = delete;
    IdlePaintCounter& operator=(const IdlePaintCounter&) = delete;

    int Total() const { return paints + updateRequests; }
    // "class count; " for each class that painted.
    std::string Painted() const {
        std::string list;
        for (const auto& [name, count] : byClass) list += name + " " + std::to_string(count) + "; ";
        return list;
    }

    int paints = 0;
    int updateRequests = 0;
    std::map<std::string, int> byClass;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool paint = event->type() == QEvent::Paint;
        if (paint || event->type() == QEvent::UpdateRequest) {
            ++(paint ? paints : updateRequests);
            std::string name = watched->metaObject()->className();
            if (auto* button = qobject_cast<QAbstractButton*>(watched)) name += " \"" + button->text().toStdString() + "\"";
            ++byClass[name + (paint ? "" : " (update request)")];
        }
        return false;
    }
};
