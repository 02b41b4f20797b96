// What OK of the template row dialog does to the template, apart from the
// window: a new row or the changes of an edited one, its place under a
// heading, the sum row of a new heading and the asset-side flag. Every
// check comes before the first change, so that a refused OK leaves the
// template as it was.
#pragma once

#include "platform/CString.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// The kind radios of the dialog, in their order.
enum BrRrRowKind : int {
    kBrRrKindNone = -1,
    kBrRrKindRubrikRad = 0,  // "Rubr&ik/Rad"
    kBrRrKindSumma = 1,      // "Su&mma"
    kBrRrKindLinje = 2,      // "&Linje"
    kBrRrKindTomrad = 3,     // "Tomr&ad"
    kBrRrKindSidbryt = 4,    // "Sid&brytning"
};

// The kind a row's type shows; kBrRrKindNone for other types.
int BrRrKindOfType(int type);

// The dialog's input when OK is pressed.
struct BrRrRowEditInput {
    int kind = kBrRrKindNone;
    CString text;
    CString radIds;                                // tab-separated
    const CBrRrMallNodeInfo* placeWithin = nullptr;  // the chosen heading; none
    bool skapaSumma = false;                       // a new heading gets a sum
    bool tillgangssidan = false;                   // "&Tillgångssidan"
};

enum class BrRrRowEditResult {
    kNoKind,             // nothing happens
    kNoPlacement,        // "Du måste ange var posten ska placeras"
    kOwnSubtree,         // "Kan inte flytta rad så att den kopplas till sig själv."
    kDuplicatesKept,     // the duplicate question answered "&Nej"
    kStored,
};

// Applies OK. row is the edited row, or for a new row the empty row that
// lends its print properties; parentAtOpening the heading of an edited row
// when the dialog opened. A refusal shows its message (but for kNoKind)
// and changes nothing; kStored marks the group modified and gives the new
// row (or the edited one) in stored.
BrRrRowEditResult ApplyBrRrRowEdit(CBrRrTreeNodePtrList& tree, CBrRrMallNodeInfo& row, bool newRow,
                                   const CBrRrMallNodeInfo* parentAtOpening, bool group,
                                   const BrRrRowEditInput& input, CBrRrMallNodeInfo** stored = nullptr);
