// The list of open windows at the end of the "Fönster" menu, as the
// desktop's multiple-document programs keep it: after a separator one entry
// per window of the main frame in the order they were opened, "&1 " to
// "&9 " before its title, the active one checked. With more than nine the
// ninth place shows the active window when it is not among the first nine,
// and "&Fler fönster ..." follows, which offers every window in "Välj
// fönster". Choosing an entry makes its window the active one.
#pragma once

#include <vector>

#include "platform/CString.h"

class QMdiArea;
class QMenu;
class QWidget;

// The most windows the menu names by number.
inline constexpr int kWindowMenuNumbered = 9;

struct WindowMenuEntry {
    int window = -1;  // the index in the opening order; -1 "&Fler fönster ..."
    CString text;     // as the menu shows it, mnemonics included
    bool checked = false;
};

// The entries for windows with these titles (in the order they were opened)
// of which the one at active is the active one (-1: none). A title's own
// '&' is shown as it is.
std::vector<WindowMenuEntry> WindowMenuEntries(const std::vector<CString>& titles, int active);

// Puts the list of the area's windows at the end of the menu, in place of
// the list put there before.
void RefreshWindowList(QMenu* menu, QMdiArea* area);

// "Välj fönster": the area's windows, the active one chosen; OK or a
// double click makes the chosen one active.
void ChooseWindowFromList(QMdiArea* area, QWidget* parent);
