// The rules of the document dialog (821) that need no window: the column
// count the user commits, OK's width check and the parts and columns OK
// stores, and the rows of the column headings' drop-down of preset fields.
#pragma once
#include <vector>
#include "platform/CString.h"

class CArDefAltModel;
class CArFieldMan;
struct CArDocDefinition;

// A committed column count: the count the edit shows afterwards (1 to 10)
// and whether the table box gets ticked (not for a negative number).
struct ModifyDocCount {
    int shown = 1;
    bool tickTable = true;
};
ModifyDocCount ModifyDocColumnCount(const CString& typed);

// OK's width check: empty when the widths of the definitions in use add up
// to at most 100, else the message naming the sum.
CString ModifyDocWidthMessage(const CArDefAltModel& grid);

// The four part boxes as OK reads them.
struct ModifyDocParts {
    int textBefore = 0;
    int table = 0;
    int textAfter = 0;
    int lineUnderHeading = 0;
};
// OK's store into the record: the part flags; changed when a part or the
// column definitions differ from what was loaded; the column arrays emptied
// and, when changed, refilled from the definitions in order.
void ModifyDocStoreParts(CArDocDefinition& record, const ModifyDocParts& parts, CArDefAltModel& grid);

// The preset field names of the heading drop-down, in their order.
const std::vector<CString>& ModifyDocPresetNames();
// The drop-down's rows "#name#<tab>value" for each preset the report knows
// as a field or user field; the value is the group's (empty when the group
// has none) with each CR LF a blank.
std::vector<CString> ModifyDocPresetRows(const CArFieldMan& fields);
// The drop-down's column titles.
CString ModifyDocPresetHeader();

class CReportRub;

// What edit 1006 shows for the heading being edited: the rows its note
// refers to.
CString ModifyDocLinkedRows(CReportRub& heading);
// "Koppl&a not ...": once the annual report may be unlocked, the note-link
// dialog over the heading, opened with the create and note flags; true when
// it ended with OK (the rows are then stored in the heading's note).
bool ModifyDocLinkNote(CReportRub& heading, bool create, bool noteDefault);

class CArDocTreeItem;
class CArItemCombo;
class CArRubMan;

// The placement list: the root as "Årsredovisning" and every heading the
// document may be placed under, each with its tree item. Selected: the
// notes document ("S1000") for a new note when it is listed, else the
// document's current parent; that choice then taken (ModifyDocUpdatePlacement).
// The selected index, -1 when none.
int ModifyDocFillPlacement(CArRubMan& rubMan, CArItemCombo& combo, bool noteDefault);
// A chosen item the document may be placed under becomes its new parent.
void ModifyDocUpdatePlacement(CArRubMan& rubMan, CArDocTreeItem* chosen);

// OK's placement and caption checks in their order: an empty message when
// they pass (the heading then named by the caption), else the message and
// the control the focus goes to.
struct ModifyDocRefusal {
    CString message;
    int focusId = 0;
};
ModifyDocRefusal ModifyDocCheckPlacement(CArRubMan& rubMan, CArDocTreeItem* chosen, const CString& caption);
