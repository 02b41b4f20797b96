// Freezing a window's picture while it is rebuilt, and the setting that
// turns it off.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "foundation/ShellFakes.h"
#include "uiframework/desktop/NoRedraw.h"

namespace {

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(NoRedrawTest, TheWindowKeepsItsPictureUntilLetGo) {
    CNoRedraw::ForgetSetting();
    QWidget window;
    {
        CNoRedraw freeze;
        EXPECT_TRUE(freeze.Create(nullptr, &window));
        EXPECT_TRUE(freeze.IsActive());
        EXPECT_FALSE(window.updatesEnabled());
        // A second freeze of a frozen window does not take it over.
        CNoRedraw other;
        EXPECT_FALSE(other.Create(nullptr, &window));
        freeze.DestroyWindow();
        EXPECT_TRUE(window.updatesEnabled());
        EXPECT_TRUE(freeze.Create(nullptr, &window));
    }
    // The destructor lets go, too.
    EXPECT_TRUE(window.updatesEnabled());

    // Without a window there is nothing to freeze.
    CNoRedraw none;
    const QRect area(0, 0, 100, 100);
    EXPECT_FALSE(none.Create(&area, nullptr));
    EXPECT_FALSE(none.IsActive());
}

TEST(NoRedrawTest, UpdateTargetRepaintsAtOnce) {
    CNoRedraw::ForgetSetting();
    PaintCounter window;
    window.resize(50, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CNoRedraw freeze;
    ASSERT_TRUE(freeze.Create(nullptr, &window));
    freeze.DestroyWindow();
    const int before = window.paints;
    freeze.UpdateTarget();
    EXPECT_GT(window.paints, before);

    // Another window to update may be named.
    PaintCounter second;
    second.resize(20, 20);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    freeze.SetUpdateWindow(&second);
    const int secondBefore = second.paints;
    freeze.UpdateTarget();
    EXPECT_GT(second.paints, secondBefore);
}

TEST(NoRedrawTest, TheSettingTurnsItOff) {
    ShellTestApp app;
    app.SetLibrarySetting("DisableNoRedraw", 1);
    CNoRedraw::ForgetSetting();
    QWidget window;
    CNoRedraw freeze;
    EXPECT_FALSE(freeze.Create(nullptr, &window));
    EXPECT_TRUE(window.updatesEnabled());

    // The setting is read once a run.
    app.SetLibrarySetting("DisableNoRedraw", 0);
    EXPECT_FALSE(freeze.Create(nullptr, &window));
    CNoRedraw::ForgetSetting();
    EXPECT_TRUE(freeze.Create(nullptr, &window));
    CNoRedraw::ForgetSetting();
}

}  // namespace
