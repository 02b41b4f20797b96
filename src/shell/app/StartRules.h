// The rules of the program's start that need no window: the command line as
// one text, whether it carries arguments of its own, the group folder it
// names, the main window's first place and the length of the recent-file
// list. The application object applies them to its window.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/Geometry.h"

// The program's arguments as the one command-line text the start rules read:
// separated by one blank, an argument that holds a blank or a tab enclosed
// in double quotes.
CString JoinCommandLine(const std::vector<CString>& arguments);

// Whether the command line asks for something of its own, so that a second
// running copy of the program is started without asking. Looks at the words
// between blanks in order: one beginning with "-o" answers true; one that
// begins neither with "-" nor with "@" (a group folder, say) answers true;
// the word "-k" (a start of the client-manager program) answers false at
// once; any other is passed over. No word left: false.
bool HasOwnStartArguments(const CString& commandLine);

// The group folder a command line names: the whole text, without the double
// quotes around it when it begins and ends with one.
CString GroupFolderOfCommandLine(const CString& commandLine);

// The setting "MaxMRU" as the recent-file list takes it: 0 to 16.
int ClampMaxMRU(int value);

// How the main window is shown.
enum class ShowCommand : int { kNormal, kMinimized, kMaximized };

// Where the main window goes at start.
struct StartPlacement {
    bool move = false;             // the window is moved to rect
    CRect rect;                    // left, top, right, bottom
    ShowCommand show = ShowCommand::kNormal;
    bool restoreLastPos = false;   // placed from the last position (mode 1)
    bool startMaximized = false;   // mode 2 chose a maximised window
};

// The window's place by the setting "StartLastPos" (startMode) and
// "LastAppWindowPos" (lastPos) on a screen of the given size; show is the
// show command the program was started with.
//   hidden (automation): moved out of sight, to the screen's size as its
//     corner, with size 0.
//   0: left where the system puts it.
//   1: the last position: "left,top,right,bottom", optionally after "Max"
//     (any letter case; the window is then maximised unless it starts
//     minimised). Taken when all four numbers are there, left and top lie at
//     least 20 pixels inside the screen's left and top edges counted from
//     its far side, and the window is wider and higher than 40 pixels; it is
//     then fitted onto the screen. Otherwise as 4.
//   2: maximised (unless minimised).
//   3: 802 by 602 at the corner on a screen larger than 800 by 600, else
//     maximised.
//   4 and any other value: 1026 by 770 at the corner on a screen larger than
//     1024 by 768, else maximised.
StartPlacement ChooseStartPlacement(int startMode, const CString& lastPos, const CSize& screen, bool hidden,
                                    ShowCommand show);

// The numbers of a last position ("%d,%d,%d,%d" after optional blanks);
// false unless all four are there.
bool ParseLastWindowPos(const CString& text, CRect& rect);
// A last position moved and cut so that it lies on the screen: a right edge
// beyond the screen moves the window left to it, a left edge before the
// screen moves it right to 1, and the right edge is then cut at the screen;
// the same from top to bottom.
CRect FitLastWindowPos(const CRect& rect, const CSize& screen);
