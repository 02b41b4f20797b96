// The plain Qt start the program's start-up is measured against
// (scripts/bench-start.sh): a QMainWindow with the menus, toolbars,
// pictures (the icon theme's by name after the same look-ups in the theme
// the program makes, the others from PNG files), status bar, hidden dock
// and MDI area the program's main window shows at its start (written by
// FrameLayoutDump.cpp), built with Qt alone and shown offscreen. Prints "start-to-shown N ms", from main() to the
// window's first paint as the program's smoke mode measures it, and ends.
//
// usage: samtrak_plain_qt_start FOLDER WIDTH HEIGHT
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The time when the window's first paint has run, as the smoke mode takes it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("start-to-shown %lld ms\n", static_cast<long long>(m_clock.elapsed()));
                const QByteArray launched = qgetenv("SAMTRAK_LAUNCHED_NS");
                if (!launched.isEmpty())
                    std::printf("launch-to-shown %lld ms\n",
                                static_cast<long long>(QDateTime::currentMSecsSinceEpoch() -
                                                       launched.toLongLong() / 1000000));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
    bool m_seen = false;
};

// A picture of the layout: the icon theme's by name, as a Qt program takes
// its standard pictures, or the PNG file.
QIcon Picture(const QString& folder, const QString& name) {
    if (name == u"-") return QIcon();
    if (name.startsWith(u"theme:")) return QIcon::fromTheme(name.mid(6));
    return QIcon(folder + u'/' + name);
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    if (argc < 4) {
        std::fprintf(stderr, "usage: samtrak_plain_qt_start FOLDER WIDTH HEIGHT\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile file(folder + QStringLiteral("/layout.txt"));
    if (!file.open(QIODevice::ReadOnly)) return 1;

    // The icon theme first, as the program has it when it makes its pictures.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QStringList f = QString::fromUtf8(raw).split(u'\t');
        if (f[0] != u"icontheme" || f.size() < 4) continue;
        QIcon::setThemeSearchPaths(f[3].split(u':', Qt::SkipEmptyParts));
        QIcon::setFallbackThemeName(f[2]);
        QIcon::setThemeName(f[1]);
    }
    // The look-ups the program makes for the same pictures (a name the
    // theme lacks is looked for in the themes it inherits before the
    // program draws its own).
    for (const QByteArray& raw : lines) {
        const QStringList f = QString::fromUtf8(raw).split(u'\t');
        if (f[0] == u"themelookup" && f.size() >= 2) (void)QIcon::fromTheme(f[1]).isNull();
    }

    QMainWindow window;
    auto* mdi = new QMdiArea(&window);
    window.setCentralWidget(mdi);
    std::vector<QMenu*> menus;  // the open menu of each depth
    QToolBar* bar = nullptr;
    bool breakBefore = false;
    for (const QByteArray& raw : lines) {
        QStringList f = QString::fromUtf8(raw).split(u'\t');
        for (QString& field : f) field.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        const QString& kind = f[0];
        if (kind == u"title" && f.size() >= 3) {
            window.setWindowTitle(f[1]);
            window.setWindowIcon(Picture(folder, f[2]));
        } else if (kind == u"menu" && f.size() >= 3) {
            const size_t depth = f[1].toUInt();
            QMenu* menu = depth == 0 ? window.menuBar()->addMenu(f[2]) : menus.at(depth - 1)->addMenu(f[2]);
            menus.resize(depth + 1);
            menus[depth] = menu;
        } else if (kind == u"separator" && f.size() >= 2) {
            menus.at(f[1].toUInt() - 1)->addSeparator();
        } else if (kind == u"action" && f.size() >= 5) {
            QAction* action = menus.at(f[1].toUInt() - 1)->addAction(Picture(folder, f[4]), f[2]);
            if (!f[3].isEmpty()) action->setShortcut(QKeySequence(f[3]));
        } else if (kind == u"toolbreak") {
            breakBefore = true;
        } else if (kind == u"toolbar" && f.size() >= 3) {
            if (breakBefore) window.addToolBarBreak();
            breakBefore = false;
            bar = window.addToolBar(f[1]);
            bar->setMovable(false);
            bar->setIconSize(QSize(f[2].toInt(), f[2].toInt()));
        } else if (kind == u"toolsep" && bar) {
            bar->addSeparator();
        } else if (kind == u"tool" && bar && f.size() >= 3) {
            bar->addAction(Picture(folder, f[2]), f[1]);
        } else if (kind == u"toolwidget" && bar && f.size() >= 5) {
            QWidget* widget = nullptr;
            if (f[1] == u"QLineEdit") {
                auto* edit = new QLineEdit(bar);
                edit->setPlaceholderText(f[2]);
                widget = edit;
            } else if (f[1].contains(u"Button")) {
                widget = new QPushButton(f[2], bar);
            } else {
                widget = new QLabel(f[2], bar);
            }
            widget->setMinimumWidth(f[3].toInt());
            widget->setMaximumWidth(f[4].toInt());
            bar->addWidget(widget);
        } else if (kind == u"status" && f.size() >= 2) {
            for (int pane = 0; pane < f[1].toInt(); ++pane) {
                auto* label = new QLabel(window.statusBar());
                if (pane == 0)
                    window.statusBar()->addWidget(label, 1);
                else
                    window.statusBar()->addPermanentWidget(label);
            }
        } else if (kind == u"dock" && f.size() >= 2) {
            auto* dock = new QDockWidget(f[1], &window);
            dock->setWidget(new QWidget(dock));
            window.addDockWidget(Qt::LeftDockWidgetArea, dock);
            dock->hide();
        }
    }
    window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    FirstPaint first(clock);
    window.installEventFilter(&first);
    window.show();
    return app.exec();
}
