// The window-free rules of the start: the command line, the arguments of
// its own, the main window's first place and the recent-file list.
#include <gtest/gtest.h>

#include "shell/app/StartRules.h"

namespace {

// Arguments are joined with one blank, and only those containing a blank or tab get quotes.
// "/data/Kund 12/" is therefore quoted while "START1" stays bare.
TEST(StartRules, ArgumentsBecomeOneCommandLine) {
    EXPECT_EQ(JoinCommandLine({}), "");
    EXPECT_EQ(JoinCommandLine({"-k", "START1", "/data/Kund 12/"}), "-k START1 \"/data/Kund 12/\"");
    EXPECT_EQ(JoinCommandLine({"/grupper/Koncern AB"}), "\"/grupper/Koncern AB\"");
    // The tab inside the first argument forces the quotes just as a blank does.
    EXPECT_EQ(JoinCommandLine({"a\tb", "c"}), "\"a\tb\" c");
}

// The rows fix a scan from the left: words beginning with - or @ are passed over, except that -o
// at the start of a word gives true and -k gives false. The first plain word gives true, and
// running out of words gives false.
TEST(StartRules, HasOwnStartArguments) {
    struct Case {
        const char* name;
        // Order matters in these lines. "/data/Koncernen -k START1 /data/" gives true because the
        // folder comes first, while "-k START1 /data/" stops at -k. The letter case matters too:
        // -K is merely passed over, and START1 after it is the plain word that decides.
        const char* line;
        bool own;
    } cases[] = {
        {"empty", "", false},
        {"blanks only", "   ", false},
        {"group folder", "/data/Koncernen", true},
        {"quoted group folder", "\"/data/Koncern AB\"", true},
        {"-o switch", "-o", true},
        {"word beginning with -o", "-open", true},
        {"client manager first", "-k START1 /data/", false},
        {"plain word before -k", "/data/Koncernen -k START1 /data/", true},
        {"parameter file before -k", "@Param.ini -k START1 /data/", false},
        {"switches skipped", "-Embedding -Automation", false},
        {"switch then folder", "-x /data/Koncernen", true},
        {"switch then -k", "-x -k START1", false},
        {"-K is a switch of its own", "-K START1", true},
        {"parameter file alone", "@Param.ini", false},
        {"double blanks", "-x  -k", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasOwnStartArguments(c.line), c.own);
    }
}

// Quotes are removed only as a pair around the whole text; text without them comes back unchanged.
TEST(StartRules, GroupFolderLosesItsQuotes) {
    EXPECT_EQ(GroupFolderOfCommandLine("\"/data/Koncern AB\""), "/data/Koncern AB");
    EXPECT_EQ(GroupFolderOfCommandLine("/data/Koncernen"), "/data/Koncernen");
    // An opening quote without its partner is kept as part of the text.
    EXPECT_EQ(GroupFolderOfCommandLine("\"/data/halv"), "\"/data/halv");
    // A single quote is both the first and the last character, yet it is not a pair, so it must
    // survive instead of being cut to a negative length.
    EXPECT_EQ(GroupFolderOfCommandLine("\""), "\"");
}

// The allowed range is 0 to 16 with both ends included; values outside it go to the nearer end, so
// 40 becomes 16 and -3 becomes 0.
TEST(StartRules, MaxMRUIsClamped) {
    EXPECT_EQ(ClampMaxMRU(40), 16);
    EXPECT_EQ(ClampMaxMRU(16), 16);
    EXPECT_EQ(ClampMaxMRU(4), 4);
    EXPECT_EQ(ClampMaxMRU(0), 0);
    EXPECT_EQ(ClampMaxMRU(-3), 0);
}

TEST(StartRules, Placement) {
    const CSize fullHd(1920, 1080);
    const CSize small(1024, 768);
    const CSize tiny(800, 600);
    // This is the default place, and also the fallback when mode 1 has a last position that cannot
    // be read, is too small or lies too far out.
    const CRect mode4(0, 0, 1026, 770);
    const CRect mode3(0, 0, 802, 602);
    using S = ShowCommand;
    struct Case {
        const char* name;
        int mode;
        // Only mode 1 has text here. An optional "Max" in any letter case asks for a maximised
        // window, and the numbers after it still give the rectangle.
        const char* lastPos;
        CSize screen;
        // A minimised start is kept even where the mode would maximise the window.
        S startShow;
        bool move;
        // Has meaning only when move is true. For "-1900,0,100,100" the width of 2000 is cut to
        // 1920 and the left edge set to 1, which gives 1,0,1921,100.
        CRect rect;
        S show;
        bool restoreLastPos;
        // True for mode 2 alone. A window maximised because its fixed size does not fit, such as
        // 802 by 602 on an 800 by 600 screen, leaves it false.
        bool startMaximized;
    } cases[] = {
        {"none", 0, "", fullHd, S::kNormal, false, CRect(), S::kNormal, false, false},
        {"last position", 1, "10,10,900,700", fullHd, S::kNormal, true, CRect(10, 10, 900, 700), S::kNormal, true,
         false},
        {"last position maximised", 1, "Max 10,10,900,700", fullHd, S::kNormal, true, CRect(10, 10, 900, 700),
         S::kMaximized, true, false},
        {"max in any case, blanks", 1, "mAX   10,10,900,700", fullHd, S::kNormal, true, CRect(10, 10, 900, 700),
         S::kMaximized, true, false},
        {"max keeps a minimised start", 1, "Max 10,10,900,700", fullHd, S::kMinimized, true,
         CRect(10, 10, 900, 700), S::kMinimized, true, false},
        {"left too far out", 1, "-5000,0,100,100", fullHd, S::kNormal, true, mode4, S::kNormal, true, false},
        {"left just inside", 1, "-1900,0,100,100", fullHd, S::kNormal, true, CRect(1, 0, 1921, 100),
         S::kNormal, true, false},
        {"too narrow", 1, "0,0,30,500", fullHd, S::kNormal, true, mode4, S::kNormal, true, false},
        {"too low", 1, "0,0,500,40", fullHd, S::kNormal, true, mode4, S::kNormal, true, false},
        {"three numbers", 1, "10,10,900", fullHd, S::kNormal, true, mode4, S::kNormal, true, false},
        {"empty position", 1, "", fullHd, S::kNormal, true, mode4, S::kNormal, true, false},
        {"bad max position maximised anyway", 1, "Max x", fullHd, S::kNormal, true, mode4, S::kMaximized, true,
         false},
        {"maximised", 2, "", fullHd, S::kNormal, false, CRect(), S::kMaximized, false, true},
        {"maximised keeps minimised", 2, "", fullHd, S::kMinimized, false, CRect(), S::kMinimized, false, true},
        {"802 by 602", 3, "", small, S::kNormal, true, mode3, S::kNormal, false, false},
        {"802 by 602 on a small screen", 3, "", tiny, S::kNormal, false, CRect(), S::kMaximized, false, false},
        {"default", -1, "", fullHd, S::kNormal, true, mode4, S::kNormal, false, false},
        {"other value", 7, "", fullHd, S::kNormal, true, mode4, S::kNormal, false, false},
        {"default on 1024 by 768", 4, "", small, S::kNormal, false, CRect(), S::kMaximized, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fourth argument says whether the window is to be hidden; the table covers visible
        // starts, and the next test the hidden one.
        const StartPlacement p = ChooseStartPlacement(c.mode, c.lastPos, c.screen, false, c.startShow);
        EXPECT_EQ(p.move, c.move);
        // Without a move the rectangle is not part of the result being tested.
        if (c.move) {
            EXPECT_EQ(p.rect.left, c.rect.left);
            EXPECT_EQ(p.rect.top, c.rect.top);
            EXPECT_EQ(p.rect.right, c.rect.right);
            EXPECT_EQ(p.rect.bottom, c.rect.bottom);
        }
        EXPECT_EQ(p.show, c.show);
        EXPECT_EQ(p.restoreLastPos, c.restoreLastPos);
        EXPECT_EQ(p.startMaximized, c.startMaximized);
    }
}

// Hiding wins over a usable last position: the window becomes an empty rectangle at the screen's
// lower right corner, and the last position is not restored.
TEST(StartRules, HiddenWindowGoesOutOfSight) {
    const StartPlacement p = ChooseStartPlacement(1, "10,10,900,700", CSize(1920, 1080), true, ShowCommand::kNormal);
    EXPECT_TRUE(p.move);
    EXPECT_TRUE(p.rect == CRect(1920, 1080, 1920, 1080));
    EXPECT_FALSE(p.restoreLastPos);
}

// A window over an edge is moved with its size kept, and is cut only when larger than the screen.
// Coordinates run to one past the screen size: 1500 to 2100 is 600 wide, so its right edge goes to
// 1921 and its left to 1321.
TEST(StartRules, LastPositionIsFittedOntoTheScreen) {
    const CSize screen(1920, 1080);
    struct Case {
        const char* name;
        // A negative left or top moves to 1, so -300 to 500 becomes 1 to 801. A coordinate of
        // exactly 0 is inside and stays, as the "on the edge" row shows.
        CRect in;
        CRect out;
    } cases[] = {
        {"inside", CRect(10, 10, 900, 700), CRect(10, 10, 900, 700)},
        {"right edge out", CRect(1500, 10, 2100, 700), CRect(1321, 10, 1921, 700)},
        {"left edge out", CRect(-300, 10, 500, 700), CRect(1, 10, 801, 700)},
        {"wider than the screen", CRect(-10, 0, 2500, 700), CRect(1, 0, 1921, 700)},
        {"bottom edge out", CRect(10, 900, 700, 1300), CRect(10, 681, 700, 1081)},
        {"top edge out", CRect(10, -50, 700, 400), CRect(10, 1, 700, 451)},
        {"on the edge", CRect(0, 0, 1921, 1081), CRect(0, 0, 1921, 1081)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect fitted = FitLastWindowPos(c.in, screen);
        EXPECT_EQ(fitted.left, c.out.left);
        EXPECT_EQ(fitted.top, c.out.top);
        EXPECT_EQ(fitted.right, c.out.right);
        EXPECT_EQ(fitted.bottom, c.out.bottom);
    }
}

// Four whole numbers separated by commas are required. Blanks after a comma, minus signs and text
// after the fourth number are accepted.
TEST(StartRules, LastPositionText) {
    CRect rect;
    EXPECT_TRUE(ParseLastWindowPos("1, 2, 3, 4", rect));
    EXPECT_TRUE(rect == CRect(1, 2, 3, 4));
    EXPECT_TRUE(ParseLastWindowPos("-5,-6,7,8 trailing", rect));
    EXPECT_TRUE(rect == CRect(-5, -6, 7, 8));
    // After a failed parse only the return value is checked; nothing here promises what the
    // rectangle then holds.
    EXPECT_FALSE(ParseLastWindowPos("1,2,3", rect));
    EXPECT_FALSE(ParseLastWindowPos("1;2;3;4", rect));
    EXPECT_FALSE(ParseLastWindowPos("", rect));
}

}  // namespace
