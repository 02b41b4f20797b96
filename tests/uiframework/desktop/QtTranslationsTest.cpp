// Qt's own texts in the program's pickers are Swedish: the file dialog (to
// open and to save), the folder picker and the folder browser are shown
// offscreen with the translations the program installs, and none of the
// texts a user reads there (labels, buttons, tooltips, column headings, the
// side bar, the folder list's own entries) is one of Qt's English ones.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QAbstractItemDelegate>
#include <QLabel>
#include <QSettings>
#include <QTest>

#include <functional>
#include <optional>
#include <set>

#include <sys/time.h>

#include "TempFolder.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/desktop/QtTranslations.h"

namespace {

// Qt's English texts of the pickers, without '&' and a closing colon ("OK" is
// Swedish as well).
const std::set<QString>& EnglishTexts() {
    static const std::set<QString> texts = {
        "Look in", "Save As", "Find Directory", "File name", "Files of type", "Directory", "Open", "Save",
        "Choose", "Cancel",
        "Name", "Size", "Type", "Kind", "Date Modified", "Computer", "My Computer", "Back", "Forward",
        "Go back", "Go forward", "Parent Directory", "Go to the parent directory", "Create New Folder",
        "Create a New Folder", "List View", "Detail View", "Change to list view mode",
        "Change to detail view mode", "Sidebar", "List of places and bookmarks", "Recent Places", "Folder",
        "File Folder", "Drive", "File", "Files", "Directories", "All Files (*)", "New Folder"};
    return texts;
}

QString Plain(QString text) {
    text.remove(u'&');
    text = text.trimmed();
    if (text.endsWith(u':')) text.chop(1);
    return text;
}

// Every text of the dialog a user can read.
std::vector<QString> ReadableTexts(QFileDialog& dialog) {
    std::vector<QString> texts{dialog.windowTitle()};
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog)) continue;
        texts.push_back(w->toolTip());
        texts.push_back(w->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(w)) texts.push_back(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.push_back(button->text());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                texts.push_back(model->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                    texts.push_back(model->index(r, c, view->rootIndex()).data().toString());
        }
    }
    return texts;
}

void ExpectNoEnglish(QFileDialog& dialog, const char* which) {
    SCOPED_TRACE(which);
    // The folder model fills the list on its own thread.
    QTest::qWait(150);
    for (const QString& text : ReadableTexts(dialog))
        EXPECT_EQ(EnglishTexts().count(Plain(text)), 0u) << text.toStdString();
}

TEST(QtTranslationsTest, ThePickersShowNoEnglishText) {
    const CQtTranslations swedish;
    EXPECT_TRUE(swedish.HasQtCatalogue());
    TempFolder temp;
    temp.Write("Dokument/Arkiv/keep.txt", "x");
    temp.Write("Dokument/Samtraktablå.xlsx", "x");
    const CString folder = temp.Cp1252() + "Dokument/";
    const char* filter = "xlsx-filer (*.xlsx)|*.xlsx|Alla filer (*.*)|*.*||";

    for (const bool open : {true, false}) {
        CPFileDialog dialog(open, "*.xlsx", "Samtraktablå.xlsx", OFN_OVERWRITEPROMPT, filter, nullptr, folder.c_str());
        WhenModalShown<QFileDialog>([open](QFileDialog& window) {
            ExpectNoEnglish(window, open ? "file to open" : "file to save");
            window.reject();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    CSelectFolderDialog picker("Mappar|*.~~xx~~||||", nullptr, folder.c_str());
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        ExpectNoEnglish(window, "folder picker");
        window.reject();
    });
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    CFolderDialog browser(folder.c_str(), "Välj mapp där säkerhetskopian ska sparas:");
    WhenModalShown<QFileDialog>([](QFileDialog& window) {
        ExpectNoEnglish(window, "folder browser");
        window.reject();
    });
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// Sets a file's or folder's time of change (to the second).
void SetModified(const std::string& path, const QDateTime& when) {
    const time_t seconds = static_cast<time_t>(when.toSecsSinceEpoch());
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// The texts of the size and date columns of the detail view's row so
// named, once the folder model has read it (on its own thread).
struct ListedRow {
    QString size;
    QString date;
};
std::optional<ListedRow> ListedInDetails(QFileDialog& dialog, const QString& name) {
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    if (!view || !view->model()) return std::nullopt;
    for (int wait = 0; wait < 100; ++wait) {
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            if (model->index(r, 0, view->rootIndex()).data().toString() != name) continue;
            return ListedRow{model->index(r, 1, view->rootIndex()).data().toString(),
                             model->index(r, 3, view->rootIndex()).data().toString()};
        }
        QTest::qWait(20);
    }
    return std::nullopt;
}

// The folder list writes dates and sizes the Swedish way whatever the
// desktop's language (the tests run in the C locale, where Qt's own form is
// "5 Mar 2026 14:07:30" and "1.50 KiB"), in every picker.
TEST(QtTranslationsTest, TheFolderListShowsSwedishDatesAndSizes) {
    const CQtTranslations swedish;
    TempFolder temp;
    temp.Write("Dokument/Arkiv/keep.txt", "x");
    temp.Write("Dokument/rapport.txt", std::string(1536, 'x'));
    const QDateTime stamp(QDate(2026, 3, 5), QTime(14, 7, 30));
    SetModified(temp.File("Dokument/rapport.txt"), stamp);
    SetModified(temp.File("Dokument/Arkiv"), stamp);
    const CString folder = temp.Cp1252() + "Dokument/";
    const char* filter = "Textfiler (*.txt)|*.txt||";

    struct PickerCase {
        const char* name;
        std::function<int()> run;
        bool listsFiles;
    };
    const PickerCase cases[] = {
        {"file to open",
         [&] {
             CPFileDialog dialog(true, "*.txt", "", 0, filter, nullptr, folder.c_str());
             return dialog.DoModal();
         },
         true},
        {"file to save",
         [&] {
             CPFileDialog dialog(false, "*.txt", "ny.txt", OFN_OVERWRITEPROMPT, filter, nullptr, folder.c_str());
             return dialog.DoModal();
         },
         true},
        {"folder picker",
         [&] {
             CSelectFolderDialog picker("Mappar|*.~~xx~~||||", nullptr, folder.c_str());
             return picker.DoModal();
         },
         false},
        {"folder browser",
         [&] {
             CFolderDialog browser(folder.c_str(), "Välj mapp:");
             return browser.DoModal();
         },
         false},
    };
    for (const PickerCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        WhenModalShown<QFileDialog>([&](QFileDialog& window) {
            shown = true;
            const std::optional<ListedRow> sub = ListedInDetails(window, QStringLiteral("Arkiv"));
            EXPECT_TRUE(sub.has_value());
            if (sub) {
                EXPECT_EQ(sub->date, QStringLiteral("2026-03-05 14:07"));
                EXPECT_EQ(sub->size, QString());
            }
            if (c.listsFiles) {
                const std::optional<ListedRow> file = ListedInDetails(window, QStringLiteral("rapport.txt"));
                EXPECT_TRUE(file.has_value());
                if (file) {
                    EXPECT_EQ(file->date, QStringLiteral("2026-03-05 14:07"));
                    EXPECT_EQ(file->size, QStringLiteral("1,50 KiB"));
                }
            }
            window.reject();
        });
        EXPECT_EQ(c.run(), IDCANCEL);
        EXPECT_TRUE(shown);
    }
}

// The detail view's size and date columns hold their Swedish texts whole
// ("77,50 KiB", "2026-12-16 09:15"), not cut to "77,…KiB" and "2026-1…";
// a picture of the narrow dialog goes to tests/file_dialog_narrow.png.
TEST(QtTranslationsTest, TheDetailViewShowsDatesAndSizesWhole) {
    const CQtTranslations swedish;
    TempFolder temp;
    temp.Write("Dokument/Arkiv/keep.txt", "x");
    temp.Write("Dokument/Koncern AB 2026.pdf", std::string(79360, 'x'));
    temp.Write("Dokument/Stor export.xlsx", std::string(1023 * 1024 + 1013, 'x'));
    const QDateTime stamp(QDate(2026, 12, 16), QTime(9, 15));
    for (const char* name : {"Dokument/Koncern AB 2026.pdf", "Dokument/Stor export.xlsx", "Dokument/Arkiv"})
        SetModified(temp.File(name), stamp);
    const CString folder = temp.Cp1252() + "Dokument/";
    CPFileDialog dialog(true, "*.*", "", 0, "Alla filer (*.*)|*.*||", nullptr, folder.c_str());
    bool shown = false;
    WhenModalShown<QFileDialog>([&](QFileDialog& window) {
        shown = true;
        // Narrow, as beside the main window: the list has less room than
        // its columns.
        window.resize(460, 360);
        window.setViewMode(QFileDialog::Detail);
        const std::optional<ListedRow> pdf = ListedInDetails(window, QStringLiteral("Koncern AB 2026.pdf"));
        const std::optional<ListedRow> big = ListedInDetails(window, QStringLiteral("Stor export.xlsx"));
        auto* view = window.findChild<QTreeView*>(QStringLiteral("treeView"));
        EXPECT_TRUE(pdf.has_value());
        EXPECT_TRUE(big.has_value());
        EXPECT_TRUE(view);
        if (!pdf || !big || !view) {
            window.reject();
            return;
        }
        EXPECT_EQ(pdf->size, QStringLiteral("77,50 KiB"));
        EXPECT_EQ(big->size, QStringLiteral("1\u00a0023,99 KiB"));
        EXPECT_EQ(pdf->date, QStringLiteral("2026-12-16 09:15"));
        QTest::qWait(50);
        // What the cells' own painter asks for, over the rows listed.
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        const QAbstractItemModel* model = view->model();
        for (const int column : {1, 3}) {
            SCOPED_TRACE(column);
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                const QModelIndex index = model->index(r, column, view->rootIndex());
                SCOPED_TRACE(index.data().toString().toStdString());
                EXPECT_GE(view->columnWidth(column), view->itemDelegateForIndex(index)->sizeHint(option, index).width());
            }
            EXPECT_GE(view->columnWidth(column), view->header()->sectionSizeHint(column));
        }
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/file_dialog_narrow.png"), "PNG"));
        window.reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(shown);
}

// Every cell of the detail view's columns whose text the view does not show
// whole: elided to the room its column leaves (as the view's own style lays
// the cell out, in the view's font), or cut by the view's right edge.
// "row,column: text (shown)"; empty when everything shows whole.
class OptionOpener : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};
std::vector<std::string> CutInDetails(QTreeView& view) {
    std::vector<std::string> cut;
    const QAbstractItemModel* model = view.model();
    const QFontMetrics metrics(view.font());
    const int textMargin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    OptionOpener opener;
    for (int r = 0; r < model->rowCount(view.rootIndex()); ++r) {
        for (int c = 0; c < model->columnCount(view.rootIndex()); ++c) {
            if (view.isColumnHidden(c)) continue;
            const QModelIndex index = model->index(r, c, view.rootIndex());
            const QString text = index.data().toString();
            if (text.isEmpty()) continue;
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.widget = &view;
            option.font = view.font();
            option.textElideMode = view.textElideMode();
            option.decorationSize = view.iconSize();
            option.rect = view.visualRect(index);
            opener.initStyleOption(&option, index);
            const QRect textRect = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
            const int room = textRect.width() - 2 * textMargin;
            const QString shown = metrics.elidedText(text, view.textElideMode(), room);
            const std::string name = std::to_string(r) + "," + std::to_string(c) + ": " + text.toStdString();
            if (shown != text)
                cut.push_back(name + " (" + shown.toStdString() + ")");
            else if (option.rect.left() + 1 + textMargin + metrics.horizontalAdvance(text) > view.viewport()->width())
                cut.push_back(name + " (cut by the edge)");
        }
    }
    return cut;
}

// The file dialog as it opens (its own size, the detail view): the names,
// sizes, kinds ("PDF-dokument", not "PDF…ent") and dates ("2026-12-17
// 03:05", not "2026-12-17 03:0") of the files listed show whole, as the
// view lays its cells out in its own font, and no column lies beyond the
// view's edge; a picture of the dialog goes to tests/file_dialog.png.
TEST(QtTranslationsTest, TheFileDialogAtItsOwnSizeShowsEveryColumnsTextWhole) {
    const CQtTranslations swedish;
    TempFolder temp;
    temp.Write("Dokument/Arkiv/keep.txt", "x");
    temp.Write("Dokument/Koncern AB 2026.pdf", "%PDF-1.4\n" + std::string(79360, 'x'));
    temp.Write("Dokument/Samtraktabla 2026.xlsx", std::string(1023 * 1024 + 1013, 'x'));
    temp.Write("Dokument/Arsredovisning.rtf", "{\\rtf1 x}");
    temp.Write("Dokument/noter.txt", "x");
    const QDateTime stamp(QDate(2026, 12, 17), QTime(3, 5));
    for (const char* name : {"Dokument/Koncern AB 2026.pdf", "Dokument/Samtraktabla 2026.xlsx",
                             "Dokument/Arsredovisning.rtf", "Dokument/noter.txt", "Dokument/Arkiv"})
        SetModified(temp.File(name), stamp);
    const CString folder = temp.Cp1252() + "Dokument/";
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "file to open" : "file to save");
        // As a user who never sized a file dialog: no state Qt kept of one
        // (its column widths, its view mode).
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        CPFileDialog dialog(open, "*.pdf", open ? "" : "Koncern AB 2027.pdf", OFN_OVERWRITEPROMPT,
                            "Alla filer (*.*)|*.*||", nullptr, folder.c_str());
        bool shown = false;
        WhenModalShown<QFileDialog>([&](QFileDialog& window) {
            shown = true;
            auto* view = window.findChild<QTreeView*>(QStringLiteral("treeView"));
            EXPECT_TRUE(view && view->isVisible()) << "the detail view";
            const std::optional<ListedRow> pdf = ListedInDetails(window, QStringLiteral("Koncern AB 2026.pdf"));
            EXPECT_TRUE(pdf.has_value());
            if (!view || !pdf) {
                window.reject();
                return;
            }
            EXPECT_EQ(pdf->date, QStringLiteral("2026-12-17 03:05"));
            // Every row read, its kind too.
            QTest::qWait(100);
            EXPECT_EQ(view->model()->rowCount(view->rootIndex()), 5);
            EXPECT_EQ(CutInDetails(*view), std::vector<std::string>()) << window.width() << " pixels wide";
            if (open) {
                EXPECT_TRUE(window.grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/file_dialog.png"),
                                                         "PNG"));
            }
            window.reject();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(shown);
    }
}

// Without the object Qt speaks English again: the table is the program's,
// for as long as it keeps it.
TEST(QtTranslationsTest, TheTextsGoWithTheObject) {
    {
        const CQtTranslations swedish;
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Leta i:"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Avbryt"));
        EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Name"), QStringLiteral("Namn"));
    }
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

}  // namespace
