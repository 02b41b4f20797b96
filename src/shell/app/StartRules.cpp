/*
 * Works out, from strings and numbers alone, what a start does with its command line and where its
 * window goes. The arguments are joined into one line, which is then searched for words that count
 * as own arguments or unquoted to give a folder. ChooseStartPlacement turns the start mode, the
 * saved position and the screen size into a placement; it only describes the result and moves no
 * window.
 */
#include "shell/app/StartRules.h"

#include <cstdio>

namespace {

constexpr int kMaxMRU = 16;
// A last position must leave this much of the window on the screen.
constexpr int kMinVisible = 20;
// A last position must be wider and higher than this.
constexpr int kMinExtent = 40;

// Maximised, unless the program was started minimised.
ShowCommand Maximized(ShowCommand show) {
    return show == ShowCommand::kMinimized ? ShowCommand::kMinimized : ShowCommand::kMaximized;
}

// Fits one axis: [low, high) onto [0, size + 1].
void FitAxis(int& low, int& high, int size) {
    // Shifts back without resizing: with size 1024, 900..1200 becomes 725..1025.
    if (high > size + 1) {
        low -= high - (size + 1);
        high = size + 1;
    }
    // Also a shift that keeps the length: -10..500 becomes 1..511.
    if (low < 0) {
        high += 1 - low;
        low = 1;
    }
    // Only a span too long for the axis is cut: with size 1024, 0..1500 ends as 1..1025.
    if (high > size + 1) high = size + 1;
}

}  // namespace

CString JoinCommandLine(const std::vector<CString>& arguments) {
    CString line;
    for (const CString& argument : arguments) {
        if (!line.IsEmpty()) line += ' ';
        if (argument.Find(' ') >= 0 || argument.Find('\t') >= 0)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}

bool HasOwnStartArguments(const CString& commandLine) {
    int pos = 0;
    for (;;) {
        const CString word = commandLine.Tokenize(" ", pos);
        // Tested before word[0] is read, since no word is left once pos is negative.
        if (pos < 0) return false;
        if (word.Left(2) == "-o") return true;
        // Ends the search, so "-k C:\g" gives false while "-x C:\g" gives true.
        if (word == "-k") return false;
        if (word[0] != '-' && word[0] != '@') return true;
    }
}

CString GroupFolderOfCommandLine(const CString& commandLine) {
    const int length = commandLine.GetLength();
    // Undoes the quotes JoinCommandLine puts around a single argument with a space; the length
    // test keeps a lone quote from counting as both ends.
    if (length >= 2 && commandLine[0] == '"' && commandLine[length - 1] == '"')
        return commandLine.Mid(1, length - 2);
    return commandLine;
}

int ClampMaxMRU(int value) { return value < 0 ? 0 : (value > kMaxMRU ? kMaxMRU : value); }

bool ParseLastWindowPos(const CString& text, CRect& rect) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) return false;
    rect = CRect(left, top, right, bottom);
    return true;
}

CRect FitLastWindowPos(const CRect& rect, const CSize& screen) {
    CRect fitted(rect);
    FitAxis(fitted.left, fitted.right, screen.cx);
    FitAxis(fitted.top, fitted.bottom, screen.cy);
    return fitted;
}

StartPlacement ChooseStartPlacement(int startMode, const CString& lastPos, const CSize& screen, bool hidden,
                                    ShowCommand show) {
    StartPlacement placement;
    placement.show = show;
    if (hidden) {
        placement.move = true;
        // An empty rectangle at the screen's lower right corner, whatever the start mode.
        placement.rect = CRect(screen.cx, screen.cy, screen.cx, screen.cy);
        return placement;
    }
    switch (startMode) {
        case 0:
            return placement;
        case 1: {
            placement.restoreLastPos = true;
            CString text(lastPos);
            // "Max 10,10,500,400" maximises and still yields the rectangle after the prefix.
            if (text.Left(3).CompareNoCase("Max") == 0) {
                placement.show = Maximized(placement.show);
                text = text.Mid(3);
                text.TrimLeft();
            }
            CRect rect;
            // Checked before fitting, which would otherwise pull any stray position into view; on
            // a width of 1920, left may go down to -1900.
            if (ParseLastWindowPos(text, rect) && rect.left >= kMinVisible - screen.cx &&
                rect.top >= kMinVisible - screen.cy && rect.Width() > kMinExtent && rect.Height() > kMinExtent) {
                placement.move = true;
                placement.rect = FitLastWindowPos(rect, screen);
                return placement;
            }
            break;  // a position that cannot be used: the default place
        }
        case 2:
            placement.startMaximized = true;
            placement.show = Maximized(placement.show);
            return placement;
        case 3:
            if (screen.cx > 800 && screen.cy > 600) {
                placement.move = true;
                placement.rect = CRect(0, 0, 802, 602);
            } else {
                placement.show = Maximized(placement.show);
            }
            return placement;
        default:
            break;
    }
    // Both comparisons are strict: 1280 x 1024 gets a 1026 x 770 window, 1024 x 768 a maximised
    // one.
    if (screen.cx > 1024 && screen.cy > 768) {
        placement.move = true;
        placement.rect = CRect(0, 0, 1026, 770);
    } else {
        placement.show = Maximized(placement.show);
    }
    return placement;
}
