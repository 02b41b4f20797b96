// A window that holds the content controls in the editor's tests: it
// answers the controls' questions as the test says and records every
// protocol message, by name, in order.
#pragma once
#include <string>
#include <vector>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QImage>
#include <QWidget>
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/menus/RButtonMenu.h"

namespace contenttest {

class ProtocolHost : public QWidget, public CPNotifyTarget, public CPCommandTarget {
public:
    bool OnMenuCommand(int commandId) override {
        messages.push_back("command " + std::to_string(commandId));
        return true;
    }
    ProtocolHost() { resize(420, 260); }
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override {
        switch (message) {
            case PM_QUERYCHANGE:
                ++queries;
                messages.push_back("query");
                return allowChange ? 1 : 0;
            case PM_CHANGED: messages.push_back(loadingProbe && loadingProbe() ? "changed(loading)" : "changed"); return 1;
            case PM_CHANGEREFUSED: messages.push_back("refused"); return 1;
            case PM_ACTIVATE: messages.push_back("activate " + std::to_string(notify.code)); return 0;
            case PM_SETFOCUS: messages.push_back("setfocus"); return 1;
            case PM_KILLFOCUS: messages.push_back("killfocus"); return 1;
            case PM_COMMITTED: messages.push_back("committed"); return 1;
            case PM_CONTEXTMENU: messages.push_back("contextmenu"); return 0;
            default: return 0;
        }
    }
    // The messages since the last call, joined by blanks.
    std::string Take() {
        std::string joined;
        for (const std::string& m : messages) joined += (joined.empty() ? "" : " ") + m;
        messages.clear();
        return joined;
    }
    bool allowChange = true;
    int queries = 0;
    bool (*loadingProbe)() = nullptr;
    std::vector<std::string> messages;
};

// Saves the window's picture into the build folder (the tests' working
// folder) and returns it; open drop-down lists over the window are drawn
// into it where they stand.
inline QImage SavePicture(QWidget& widget, const char* name) {
    QImage image = widget.grab().toImage();
    QPainter painter(&image);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &widget || !top->isVisible() || !(top->windowFlags() & Qt::Popup)) continue;
        painter.drawPixmap(widget.mapFromGlobal(top->mapToGlobal(QPoint(0, 0))), top->grab());
    }
    painter.end();
    image.save(QDir::current().filePath(QString::fromLatin1(name)));
    return image;
}

}  // namespace contenttest
