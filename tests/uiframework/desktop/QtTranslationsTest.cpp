// Qt's own texts in the program's pickers are Swedish: the file dialog (to
// open and to save), the folder picker and the folder browser are shown
// offscreen with the translations the program installs, and none of the
// texts a user reads there (labels, buttons, tooltips, column headings, the
// side bar, the folder list's own entries) is one of Qt's English ones.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include <set>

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
