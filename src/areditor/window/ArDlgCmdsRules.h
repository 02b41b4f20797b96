// The rules of the editor window's content and document commands that need
// no window: the done marking of a heading and of its ancestors, the line
// break put into a table cell's text, the editor's entries of the shared
// context menu, and which table element the grid's current cell stands for.
// The window's command members (ArDlgContentCmds.cpp, ArDlgDocCmds.cpp)
// call these; the tests check them without a window.
#pragma once

#include <vector>

#include "platform/CString.h"

class CArCellFormat;
class CRButtonMenu;
class CRepTabell;
class CReportDoc;
class CReportRub;
class QWidget;

// The questions before a deletion: "Ska '%1' tas bort?" (a document by its
// title) and "Ska aktuell rad tas bort?".
inline constexpr unsigned kArDlgCmdsDeleteDocText = 59408;
inline constexpr unsigned kArDlgCmdsDeleteRowText = 59410;

// The done marking of a heading. The top call (propagate 0) turns status 0
// or 2 into 1 ("Klar") and 1 into 0; a propagating call sets 1. When the
// heading's status is then 1 every sub-heading at any depth is marked done
// as well. Each heading whose status is set records a change. Nothing for
// no heading.
void ToggleDoneMark(CReportRub* rub, int propagate);

// The headings above the heading in the document, the nearest first; empty
// for a top-level heading and for a heading the document does not hold
// (found by identity, never by name).
std::vector<CReportRub*> ArDoneAncestors(const CReportDoc& doc, const CReportRub* rub);

// "Klarmarkera" on a heading of the document: ToggleDoneMark on it and, when
// that removed its marking, on every done-marked heading above it (so no
// heading stays done over one that is not).
void ArToggleDoneWithAncestors(CReportDoc* doc, CReportRub* rub);

// The text of a table cell with a line break put in at the selection: the
// text before its start, CR LF, the text after its end. The two ends may
// come in either order and are held to the text.
CString ArSplitAtSelection(const CString& text, int selStart, int selEnd);

// Where the focus is when the editor fills the shared context menu.
enum class ArMenuFocus { Other, RichEdit, HeadingEdit };

// One entry the editor puts on the shared context menu; command 0 is a
// separator.
struct ArMenuEntry {
    const char* text;
    int command;
    bool enabled;
};

// The editor's entries, in order: the field command; for a body text its
// properties and the four format commands (these only with a non-empty
// selection), for the heading edit its properties.
std::vector<ArMenuEntry> ArEditorMenuEntries(ArMenuFocus focus, bool hasSelection);
// The entries onto the menu, sent to the target.
void ArAddEditorMenuEntries(CRButtonMenu& menu, ArMenuFocus focus, bool hasSelection, QWidget* target);

// The table element of the grid's cell (grid row 0 the column headings,
// grid row r >= 1 table row r-1): the record gets the table, the row index
// (-1 the heading row), the column and the format kind (the heading row's,
// or the data row's by its cells). False, and the record untouched, without
// a table or for a cell outside the table (the appending row among them).
bool ArLocateGridCell(const CRepTabell* table, int gridRow, int gridColumn, CArCellFormat& record);
