// The toolbar pictures: the icon theme's standard picture where the theme
// has one for the command, our own pictogram otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "TempFolder.h"
#include "shell/ShellTestSupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameIcons.h"

namespace {

// A small icon theme "Prov" with two pictures, made the application's theme
// for the test; the theme settings as they were come back afterwards.
class FrameIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_paths = QIcon::themeSearchPaths();
        m_theme = QIcon::themeName();
        m_fallback = QIcon::fallbackThemeName();
        m_folder.Write("Prov/index.theme",
                       "[Icon Theme]\nName=Prov\nDirectories=16x16/actions\n\n"
                       "[16x16/actions]\nSize=16\nType=Fixed\n");
        std::filesystem::create_directories(m_folder.Native("Prov/16x16/actions"));
        for (const char* name : {"document-new", "document-properties"}) {
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(QColor(200, 0, 0));
            ASSERT_TRUE(picture.save(QString::fromStdString(m_folder.Native("Prov/16x16/actions/") + name + ".png")));
        }
        QIcon::setThemeSearchPaths({QString::fromStdString(m_folder.Native())});
        QIcon::setThemeName(QStringLiteral("Prov"));
        QIcon::setFallbackThemeName(QStringLiteral("Prov"));
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setThemeName(m_theme);
        QIcon::setFallbackThemeName(m_fallback);
    }

    TempFolder m_folder;
    QStringList m_paths;
    QString m_theme;
    QString m_fallback;
};

// How many pixels of the picture are not transparent.
int InkedPixels(const QIcon& icon) {
    const QImage image = icon.pixmap(19, 19).toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return inked;
}

TEST_F(FrameIconsTest, TheThemesStandardPictureWinsAndTheSecondNameStandsIn) {
    struct IconCase {
        const char* name;
        int command;
        const char* themeName;  // "": our own picture
    };
    const IconCase cases[] = {
        {"new record", ID_NEW_RECORD, "document-new"},
        {"tool dialog's new", 64126, "document-new"},
        // "document-edit" is not in the theme; its second name is.
        {"change record", ID_CHANGE_RECORD, "document-properties"},
        {"delete, not in the theme", ID_DELETE_RECORD, ""},
        {"company table, no standard picture", ID_COMPANY_TABLE, ""},
        {"a command without a picture", ID_APP_ABOUT, ""},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = MakeCommandIcon(c.command);
        EXPECT_EQ(icon.name(), QString::fromLatin1(c.themeName));
        EXPECT_GT(InkedPixels(icon), 19 * 19 / 4);
    }
}

// The start makes a picture for every command, but looks in the icon theme
// only for those that are shown.
std::vector<QString> g_frameIconLookups;
void NoteFrameIconLookup(const QString& name) { g_frameIconLookups.push_back(name); }

TEST_F(FrameIconsTest, APictureIsLookedUpOnlyWhenItIsFirstShown) {
    g_frameIconLookups.clear();
    SetIconThemeLookupObserver(NoteFrameIconLookup);
    const QIcon icon = MakeCommandIcon(ID_CHANGE_RECORD);
    const QIcon web = MakeMarkerIcon(QStringLiteral("WWW"));
    EXPECT_TRUE(g_frameIconLookups.empty());
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(g_frameIconLookups.empty());
    EXPECT_GT(InkedPixels(icon), 19 * 19 / 4);
    // Both names, once: the first is not in the theme.
    EXPECT_EQ(g_frameIconLookups, (std::vector<QString>{QStringLiteral("document-edit"), QStringLiteral("document-properties")}));
    (void)icon.pixmap(24, 24);
    EXPECT_EQ(g_frameIconLookups.size(), 2u);
    (void)web.name();
    EXPECT_EQ(g_frameIconLookups.size(), 4u);
    SetIconThemeLookupObserver(nullptr);
}

TEST_F(FrameIconsTest, OurOwnPicturesTellTheTablesApart) {
    const QImage company = MakeCommandIcon(ID_COMPANY_TABLE).pixmap(19, 19).toImage();
    const QImage group = MakeCommandIcon(ID_GROUP_TABLE).pixmap(19, 19).toImage();
    const QImage tree = MakeCommandIcon(ID_TOGGLE_DOCUMENT_TREE).pixmap(19, 19).toImage();
    EXPECT_NE(company, group);
    EXPECT_NE(company, tree);
    EXPECT_NE(group, tree);
}

TEST_F(FrameIconsTest, TheWebMarkerTakesTheThemesBrowserWhenThereIsOne) {
    EXPECT_TRUE(MakeMarkerIcon(QStringLiteral("XYZ")).isNull());
    const QIcon own = MakeMarkerIcon(QStringLiteral("WWW"));
    EXPECT_TRUE(own.name().isEmpty());
    EXPECT_FALSE(own.isNull());
    m_folder.Write("Prov/index.theme",
                   "[Icon Theme]\nName=Prov\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
    std::filesystem::create_directories(m_folder.Native("Prov/16x16/apps"));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString(m_folder.Native("Prov/16x16/apps/web-browser.png"))));
    QIcon::setThemeSearchPaths({QString::fromStdString(m_folder.Native())});
    EXPECT_EQ(MakeMarkerIcon(QStringLiteral("WWW")).name(), u"web-browser");
}

TEST_F(FrameIconsTest, WithoutAThemeNamedByThePlatformAdwaitaIsFoundInTheDesktopsIconFolders) {
    // As without a desktop: no theme, and Qt looks in its resources only.
    m_folder.Write("share/icons/Adwaita/index.theme",
                   "[Icon Theme]\nName=Adwaita\nDirectories=16x16/legacy\n\n"
                   "[16x16/legacy]\nSize=16\nType=Fixed\n");
    std::filesystem::create_directories(m_folder.Native("share/icons/Adwaita/16x16/legacy"));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(0, 120, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(m_folder.Native("share/icons/Adwaita/16x16/legacy/go-first.png"))));
    const shelltest::ScopedEnv dataDirs("XDG_DATA_DIRS", m_folder.Native("nothing") + ":" + m_folder.Native("share"));
    const shelltest::ScopedEnv dataHome("XDG_DATA_HOME", m_folder.Native("home"));
    QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
    QIcon::setThemeName(QString());
    QIcon::setFallbackThemeName(QString());

    const QIcon first = MakeCommandIcon(ID_FIRST_DOCUMENT);
    EXPECT_EQ(first.name(), u"go-first");
    EXPECT_EQ(QIcon::themeName(), u"Adwaita");
    EXPECT_EQ(QIcon::fallbackThemeName(), u"Adwaita");
    const QStringList paths = QIcon::themeSearchPaths();
    EXPECT_TRUE(paths.contains(QString::fromStdString(m_folder.Native("share/icons"))));
    // A folder that is not there is not looked in.
    EXPECT_FALSE(paths.contains(QString::fromStdString(m_folder.Native("nothing/icons"))));
    // A command the theme has no picture for keeps our own.
    EXPECT_TRUE(MakeCommandIcon(ID_LAST_DOCUMENT).name().isEmpty());

    // A theme the platform names stays.
    QIcon::setThemeName(QStringLiteral("Prov"));
    (void)MakeCommandIcon(ID_FIRST_DOCUMENT);
    EXPECT_EQ(QIcon::themeName(), u"Prov");
}

}  // namespace
