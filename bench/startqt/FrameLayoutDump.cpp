// Writes what the program's main window shows at its start: its menus (with
// their items, shortcuts and the pictures a menu shows), its toolbars (with
// their buttons' pictures: the icon theme's name of a theme picture, else a
// PNG file, and the widgets in them), the icon theme and the names the
// toolbar's pictures are looked up under in it, the status
// bar's panes, the document-tree bar and the MDI area, so that the plain Qt
// start (PlainQtStart.cpp) builds the same window with Qt alone
// (scripts/bench-start.sh).
//
// usage: samtrak_frame_layout FOLDER
//   writes FOLDER/layout.txt (UTF-8, one element a line, fields separated by
//   tabs) and FOLDER/picture<n>.png.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "model/data/SamtrakData.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameIcons.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/desktop/PApp.h"

namespace {

// The names the program looks its pictures up under in the icon theme.
std::vector<QString> g_lookups;
void NoteLookup(const QString& name) { g_lookups.push_back(name); }

class LayoutWriter {
public:
    explicit LayoutWriter(const std::string& folder) : m_folder(folder), m_out(folder + "/layout.txt") {}
    bool IsOpen() const { return m_out.good(); }

    void Line(std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& field : fields) {
            if (!first) m_out << '\t';
            m_out << field;
            first = false;
        }
        m_out << '\n';
    }
    // The picture: "theme:<name>" for the icon theme's picture, else a PNG
    // file of the given size, its file name; "-" for none.
    std::string Picture(const QIcon& icon, int size) {
        if (icon.isNull()) return "-";
        if (!icon.name().isEmpty()) return "theme:" + icon.name().toStdString();
        const std::string name = "picture" + std::to_string(m_pictures++) + ".png";
        if (!icon.pixmap(size, size).save(QString::fromStdString(m_folder + "/" + name), "PNG")) return "-";
        return name;
    }
    void Menu(QMenu* menu, int depth) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                Line({"separator", std::to_string(depth)});
            } else if (action->menu()) {
                Line({"menu", std::to_string(depth), Text(action->text())});
                Menu(action->menu(), depth + 1);
            } else {
                const bool shown = action->isIconVisibleInMenu();
                Line({"action", std::to_string(depth), Text(action->text()),
                      Text(action->shortcut().toString()), shown ? Picture(action->icon(), 16) : "-"});
            }
        }
    }
    void ToolBar(QMainWindow& window, QToolBar* bar) {
        if (window.toolBarBreak(bar)) Line({"toolbreak"});
        Line({"toolbar", Text(bar->windowTitle()), std::to_string(bar->iconSize().width())});
        for (QAction* action : bar->actions()) {
            if (!action->isVisible()) continue;
            QWidget* widget = bar->widgetForAction(action);
            if (action->isSeparator()) {
                Line({"toolsep"});
            } else if (widget && !qobject_cast<QToolButton*>(widget)) {
                QString text = widget->property("text").toString();
                if (text.isEmpty()) text = widget->property("placeholderText").toString();
                Line({"toolwidget", widget->metaObject()->className(), Text(text),
                      std::to_string(widget->minimumWidth()), std::to_string(widget->maximumWidth())});
            } else {
                Line({"tool", Text(action->text()), Picture(action->icon(), bar->iconSize().width())});
            }
        }
    }

    // A text as a field: a tab (a menu item's shortcut column) as "\t".
    static std::string Text(const QString& text) {
        QString clean = text;
        clean.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', u' ');
        return clean.toStdString();
    }

private:
    std::string m_folder;
    std::ofstream m_out;
    int m_pictures = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: samtrak_frame_layout FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CPApp app(argc, argv);
    CSamtrakApp samtrak;
    samtrak.Init("");
    CSamtrakData group;
    CMainFrame frame(samtrak);
    if (!frame.Create()) return 1;
    LayoutWriter out(argv[1]);
    if (!out.IsOpen()) return 1;
    // The toolbars' pictures are the ones the first paint draws: their
    // look-ups in the icon theme are the start's, the menus' are not.
    SetIconThemeLookupObserver(NoteLookup);
    for (QToolBar* bar : frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        for (QAction* action : bar->actions())
            if (action->isVisible()) (void)action->icon().name();
    SetIconThemeLookupObserver(nullptr);
    for (const QString& name : g_lookups) out.Line({"themelookup", name.toStdString()});

    out.Line({"title", "Pelgo Samtrak", out.Picture(frame.windowIcon(), 32)});
    for (QAction* top : frame.menuBar()->actions()) {
        if (!top->menu()) continue;
        out.Line({"menu", "0", LayoutWriter::Text(top->text())});
        out.Menu(top->menu(), 1);
    }
    for (QToolBar* bar : frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) out.ToolBar(frame, bar);
    out.Line({"status", std::to_string(frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size())});
    // The icon theme as the program set it up while its pictures were made.
    out.Line({"icontheme", QIcon::themeName().toStdString(), QIcon::fallbackThemeName().toStdString(),
              QIcon::themeSearchPaths().join(u':').toStdString()});
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        out.Line({"dock", LayoutWriter::Text(dock->windowTitle())});
    return 0;
}
