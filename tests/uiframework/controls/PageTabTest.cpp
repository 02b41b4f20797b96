// The page tab strip offscreen with real keys and clicks: the host's veto
// holds, the arrows wrap, Tab enters the page, mnemonics in either case,
// and a picture of a strip that needs its scroll buttons
// (tests/tab_strip.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "GuiTestApp.h"
#include "uiframework/controls/PageTabControl.h"

namespace {

// A window with the strip over one page per tab, as a page dialog holds
// them: it hides and shows pages on the strip's notices, refuses while
// refuse is set and records what it heard.
class TabHostWindow : public QWidget, public CPageTabHost {
public:
    explicit TabHostWindow(int pages) {
        auto* layout = new QVBoxLayout(this);
        tabs = new CPageTabControl(this);
        layout->addWidget(tabs);
        for (int i = 0; i < pages; ++i) {
            auto* page = new QLineEdit(this);
            page->setObjectName(QStringLiteral("page%1").arg(i));
            page->setVisible(i == 0);
            layout->addWidget(page);
            this->pages.push_back(page);
        }
    }
    int OnTabChanging(int newIndex) override {
        asked.push_back(newIndex);
        if (refuse) return 1;
        pages[static_cast<size_t>(tabs->GetCurSel())]->hide();
        return 0;
    }
    void OnTabChanged(int newIndex, bool byUser) override {
        changed.push_back(newIndex);
        lastByUser = byUser;
        pages[static_cast<size_t>(newIndex)]->show();
    }
    void OnTabKey(bool backwards) override {
        ++tabKeys;
        pages[static_cast<size_t>(tabs->GetCurSel())]->setFocus(Qt::TabFocusReason);
    }

    CPageTabControl* tabs;
    std::vector<QLineEdit*> pages;
    std::vector<int> asked;
    std::vector<int> changed;
    bool refuse = false;
    bool lastByUser = false;
    int tabKeys = 0;
};

void AddSwedishTabs(CPageTabControl* tabs) {
    tabs->AddTab("&Bolag", "btn_open", true);
    tabs->AddTab("&Ägarandelar");
    tabs->AddTab("&valuta");
    tabs->AddTab("&Noter", "btn_open", false);
}

TEST(PageTabStrip, AVetoedTabStaysAndTheHostHearsNothingMore) {
    EnsureGuiApp();
    TabHostWindow window(4);
    AddSwedishTabs(window.tabs);
    ShowActiveWindow(window);
    window.refuse = true;
    QTest::mouseClick(window.tabs, Qt::LeftButton, {}, window.tabs->tabRect(2).center());
    EXPECT_EQ(window.tabs->GetCurSel(), 0);
    EXPECT_EQ(window.asked, std::vector<int>{2});
    EXPECT_TRUE(window.changed.empty());
    EXPECT_FALSE(window.tabs->SetCurSel(1, false));
    EXPECT_EQ(window.tabs->GetCurSel(), 0);

    window.refuse = false;
    QTest::mouseClick(window.tabs, Qt::LeftButton, {}, window.tabs->tabRect(2).center());
    EXPECT_EQ(window.tabs->GetCurSel(), 2);
    EXPECT_EQ(window.changed, std::vector<int>{2});
    EXPECT_TRUE(window.lastByUser);
    EXPECT_TRUE(window.pages[2]->isVisible());
    EXPECT_FALSE(window.pages[0]->isVisible());
    // Clicking the current tab asks nothing.
    QTest::mouseClick(window.tabs, Qt::LeftButton, {}, window.tabs->tabRect(2).center());
    EXPECT_EQ(window.asked.size(), 3u);
    // The wheel does not leaf through the pages.
    QWheelEvent wheel(QPointF(5, 5), window.tabs->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.tabs, &wheel);
    EXPECT_EQ(window.tabs->GetCurSel(), 2);
}

TEST(PageTabStrip, TheArrowKeysWrapAtBothEnds) {
    EnsureGuiApp();
    TabHostWindow window(4);
    AddSwedishTabs(window.tabs);
    ShowActiveWindow(window);
    window.tabs->setFocus();
    QTest::keyClick(window.tabs, Qt::Key_Left);
    EXPECT_EQ(window.tabs->GetCurSel(), 3);
    QTest::keyClick(window.tabs, Qt::Key_Right);
    EXPECT_EQ(window.tabs->GetCurSel(), 0);
    QTest::keyClick(window.tabs, Qt::Key_Right);
    EXPECT_EQ(window.tabs->GetCurSel(), 1);
    EXPECT_EQ(window.changed, (std::vector<int>{3, 0, 1}));
    EXPECT_TRUE(window.tabs->hasFocus());
    // A refusal keeps the tab also from the keyboard.
    window.refuse = true;
    QTest::keyClick(window.tabs, Qt::Key_Right);
    EXPECT_EQ(window.tabs->GetCurSel(), 1);
}

TEST(PageTabStrip, TabInTheStripEntersTheCurrentPage) {
    EnsureGuiApp();
    TabHostWindow window(4);
    AddSwedishTabs(window.tabs);
    ShowActiveWindow(window);
    window.tabs->SetCurSel(1, false);
    EXPECT_FALSE(window.lastByUser);
    window.tabs->setFocus();
    QTest::keyClick(window.tabs, Qt::Key_Tab);
    EXPECT_EQ(window.tabKeys, 1);
    EXPECT_TRUE(window.pages[1]->hasFocus());
}

TEST(PageTabStrip, MnemonicsSelectTabsInEitherCase) {
    EnsureGuiApp();
    TabHostWindow window(4);
    AddSwedishTabs(window.tabs);
    ShowActiveWindow(window);
    window.pages[0]->setFocus();
    struct MnemonicCase {
        const char* name;
        Qt::Key key;
        int tab;
    };
    const MnemonicCase cases[] = {
        {"a capital in the caption", Qt::Key_N, 3},
        {"a small letter in the caption", Qt::Key_V, 2},
        {"a Swedish letter", Qt::Key_Adiaeresis, 1},
        {"back to the first", Qt::Key_B, 0},
    };
    for (const MnemonicCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(&window, c.key, Qt::AltModifier);
        EXPECT_EQ(window.tabs->GetCurSel(), c.tab);
    }
    // The mnemonic asks the host as well.
    window.refuse = true;
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(window.tabs->GetCurSel(), 0);
}

TEST(PageTabStrip, AnOverflowingRowScrollsWithoutChangingTheCurrentTab) {
    EnsureGuiApp();
    TabHostWindow window(7);
    AddSwedishTabs(window.tabs);
    window.tabs->AddTab("Förvärvsanalys");
    window.tabs->AddTab("Eget kapital");
    window.tabs->AddTab("Koncernbidrag");
    window.resize(330, 120);
    ShowActiveWindow(window);
    EXPECT_FALSE(window.tabs->IsTabFullyVisible(6));
    QToolButton* right = nullptr;
    for (QToolButton* b : window.tabs->findChildren<QToolButton*>())
        if (b->arrowType() == Qt::RightArrow) right = b;
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(right->isVisible());
    // The current tab's font is bold, the others' light.
    EXPECT_EQ(window.tabs->GetCurrentTabFont().weight(), QFont::Bold);
    EXPECT_EQ(window.tabs->GetOtherTabFont().weight(), QFont::Light);
    const QImage image = window.grab().toImage();
    ASSERT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/tab_strip.png"), "PNG"));

    right->click();
    right->click();
    EXPECT_EQ(window.tabs->GetCurSel(), 0);
    EXPECT_TRUE(window.asked.empty());
    // Making a cut-off tab current brings it into view.
    EXPECT_TRUE(window.tabs->SetCurSel(6, true));
    EXPECT_TRUE(window.tabs->IsTabFullyVisible(6));
    window.tabs->SetCurSel(0, true);
    EXPECT_TRUE(window.tabs->IsTabFullyVisible(0));
    // A removed current tab at the end gives way to the first.
    window.tabs->SetCurSel(6, true);
    window.tabs->RemoveTab(6);
    EXPECT_EQ(window.tabs->GetCurSel(), 0);
    EXPECT_EQ(window.tabs->GetTabCount(), 6);
    EXPECT_EQ(window.tabs->GetTabBitmap(3), "btn_open");
}

}  // namespace
