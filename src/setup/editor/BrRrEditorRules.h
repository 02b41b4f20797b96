// The rules of the template editor and its row dialog that need no window.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "setup/editor/BrRrTemplateCheck.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// The duplicate question of the row dialog: the header, one line per
// finding with a reference, and "rad?" for exactly one line, else
// "rader?"; tabs become blanks.
CString DuplicateRadIdQuestion(const std::vector<BrRrRadIdFinding>& findings);
// Every id of radIds taken out of the tab-separated ids of the row with
// the unique id (the side's BR template first, then its RR template), the
// others kept in order; the group is marked modified when the row changed.
// False when no such row exists.
bool RemoveDuplicateRadIds(const CString& radIds, unsigned unikId, bool group);
// The duplicate check of the row dialog: true when the row may be stored
// (nothing found, or "&Ja" and the duplicates removed).
bool CheckDuplicateRadIds(bool group, const CString& radIds, unsigned ownUnikId);

// The text of the template findings: each non-empty one numbered "%d. "
// from 1, joined by an empty line, tabs as blanks; empty when there are
// only headers.
CString TemplateCheckText(const std::vector<CString>& findings);

// The delete question of a row: with rows under it "Ska '%1' och dess
// underbilagor tas bort?", without "Ska '%1' tas bort?", and "Ska aktuell
// rad tas bort?" for an empty name.
CString DeleteRowQuestion(const CString& name, bool hasRowsBelow);

// "Endast rubriker": every row but the end row is marked expanded exactly
// when a heading of type 1 lies in its subtree.
void ApplyHeadingsOnly(CBrRrTreeNodePtrList& tree);
// Whether the row has a sum row among its direct children.
bool HasDirectSumChild(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row);
