/*
 * Turns the row dialog's input into changes of the template tree. ApplyBrRrRowEdit first makes its
 * checks, ending with the duplicate question, then finds or creates the row, fills it by its kind,
 * and moves it under the chosen heading. The tree is a flat sequence in which levels tell what
 * lies under what, so a move means taking out a run of rows, shifting their levels and inserting
 * them elsewhere. The type of a heading and the asset-side flag depend on the final level and are
 * therefore set after the move.
 */
#include "setup/editor/BrRrRowEdit.h"

#include <memory>
#include <vector>

#include "foundation/env/Message.h"
#include "model/data/SamtrakData.h"
#include "setup/BrRrMall.h"
#include "setup/editor/BrRrEditorRules.h"

namespace {

void ShowRowEditRefusal(const CString& text) { (void)PMessageBox(text, "OK", MB_ICONWARNING, 1, 1, 0); }

// Whether candidate is row or lies in its subtree.
bool InOwnSubtree(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* candidate) {
    // No chosen heading cannot be a row of the subtree, so null gives false.
    if (!candidate) return false;
    if (candidate == &row) return true;
    // Rows below follow their heading directly and have a higher level. With levels 1, 2, 3, 1
    // from the row on, the walk covers the 2 and the 3 and stops at the second 1, or at the end
    // row.
    for (const CBrRrMallNodeInfo* below = tree.Next(&row);
         below && below->GetTyp() != kBrRrSlut && below->GetNiva() > row.GetNiva(); below = tree.Next(below)) {
        if (below == candidate) return true;
    }
    return false;
}

// Moves the row with its subtree to right behind after; the levels shift
// by shift.
void MoveSubtreeBehind(CBrRrTreeNodePtrList& tree, CBrRrMallNodeInfo& row, const CNodeInfo* after, int shift) {
    // The detached rows are owned by this vector until they are inserted again one by one.
    std::vector<std::unique_ptr<CNodeInfo>> moved = tree.DetachSubtree(&row);
    const CNodeInfo* behind = after;
    for (auto& member : moved) {
        member->level += shift;
        // Each row goes behind the one just inserted, not behind the fixed start, which would
        // reverse their order.
        behind = tree.InsertAfter(std::move(member), behind);
    }
}

// Copies the print properties alone; text, row ids, type and level are left to the caller.
void TakePrintProperties(CBrRrMallNodeInfo& to, const CBrRrMallNodeInfo& from) {
    to.m_nFontStorlek = from.m_nFontStorlek;
    to.m_nRadHojd = from.m_nRadHojd;
    to.m_nFet = from.m_nFet;
    to.m_nKursiv = from.m_nKursiv;
    to.m_nDelrubrik = from.m_nDelrubrik;
    to.m_nFetSumma = from.m_nFetSumma;
    to.m_nGomSaldo0 = from.m_nGomSaldo0;
    to.m_nRubrikRad = from.m_nRubrikRad;
}

}  // namespace

// Both heading types share one kind, because ApplyBrRrRowEdit tells them apart by level. The end
// row has no kind and falls to the default.
int BrRrKindOfType(int type) {
    switch (type) {
    case kBrRrTopRubrik:
    case kBrRrRubrik:
        return kBrRrKindRubrikRad;
    case kBrRrSumma:
        return kBrRrKindSumma;
    case kBrRrLinje:
        return kBrRrKindLinje;
    case kBrRrTomRad:
        return kBrRrKindTomrad;
    case kBrRrSidbryt:
        return kBrRrKindSidbryt;
    default:
        return kBrRrKindNone;
    }
}

BrRrRowEditResult ApplyBrRrRowEdit(CBrRrTreeNodePtrList& tree, CBrRrMallNodeInfo& row, bool newRow,
                                   const CBrRrMallNodeInfo* parentAtOpening, bool group,
                                   const BrRrRowEditInput& input, CBrRrMallNodeInfo** stored) {
    if (stored) *stored = nullptr;
    if (input.kind < kBrRrKindRubrikRad || input.kind > kBrRrKindSidbryt) return BrRrRowEditResult::kNoKind;
    // Only an edited row at level 0 may do without a heading; a new row or one further down needs
    // a place.
    if (!input.placeWithin && (newRow || row.GetNiva() >= 1)) {
        ShowRowEditRefusal("Du måste ange var posten ska placeras");
        return BrRrRowEditResult::kNoPlacement;
    }
    CBrRrMallNodeInfo* first = tree.First();
    // A new row is first put behind the tree's first row, so a tree that is empty or begins with
    // the end row cannot take one.
    if (newRow && (!first || first->GetTyp() == kBrRrSlut)) {
        ShowRowEditRefusal("Du måste ange var posten ska placeras");
        return BrRrRowEditResult::kNoPlacement;
    }
    // An edited row whose heading is unchanged since the dialog opened keeps its position among
    // its neighbours.
    const bool move = input.placeWithin && input.placeWithin != parentAtOpening;
    // The place is checked before anything changes: a refused move must
    // not leave a renamed row or removed duplicates behind.
    if (move && !newRow && InOwnSubtree(tree, row, input.placeWithin)) {
        ShowRowEditRefusal("Kan inte flytta rad så att den kopplas till sig själv.");
        return BrRrRowEditResult::kOwnSubtree;
    }
    const CString radIds = input.kind == kBrRrKindRubrikRad ? input.radIds : CString();
    // Comes after the other checks because a yes already removes ids from other rows. A new row
    // passes 0, as it has no id of its own yet.
    if (!CheckDuplicateRadIds(group, radIds, newRow ? 0u : row.GetUnikId()))
        return BrRrRowEditResult::kDuplicatesKept;

    CBrRrMallNodeInfo* target = &row;
    if (newRow) {
        auto made = std::make_unique<CBrRrMallNodeInfo>();
        TakePrintProperties(*made, row);
        made->tag = tree.GetNextUnikId();
        // A provisional place directly under the first row; the move below corrects position and
        // level when another heading is chosen.
        made->level = first->GetNiva() + 1;
        made->expanded = 1;
        target = static_cast<CBrRrMallNodeInfo*>(tree.InsertAfter(std::move(made), first));
    }
    switch (input.kind) {
    case kBrRrKindRubrikRad:
        if (!input.placeWithin) target->level = 0;
        target->text = input.text;
        target->m_strRadId = input.radIds;
        break;
    case kBrRrKindSumma:
        target->text = input.text;
        target->kind = kBrRrSumma;
        break;
    default:
        target->text.Empty();
        target->kind = input.kind == kBrRrKindTomrad ? kBrRrTomRad
                       : input.kind == kBrRrKindLinje ? kBrRrLinje
                                                       : kBrRrSidbryt;
        break;
    }
    if (move) {
        const CBrRrMallNodeInfo* heading = input.placeWithin;
        // The row becomes the first one under the heading and its subtree shifts along: with the
        // heading at level 1 and the row at 3, the shift is -1, so a row at 4 below it ends at 3.
        MoveSubtreeBehind(tree, *target, heading, heading->GetNiva() + 1 - target->GetNiva());
        // A new sum closes its heading's rows.
        if (newRow && input.kind == kBrRrKindSumma)
            MoveSubtreeBehind(tree, *target, tree.GetSubtreeEnd(heading), 0);
    }
    if (input.kind == kBrRrKindRubrikRad) {
        // Decided after the move, since the level may have changed: level 0 makes a top heading,
        // deeper levels an ordinary one.
        target->kind = target->GetNiva() == 0 ? kBrRrTopRubrik : kBrRrRubrik;
        if (newRow && input.skapaSumma) {
            auto sum = std::make_unique<CBrRrMallNodeInfo>();
            sum->kind = kBrRrSumma;
            // The sum lies one level below its heading and directly behind it: a heading "Kassa"
            // at level 1 gets "S:a Kassa" at level 2.
            sum->level = target->GetNiva() + 1;
            sum->text = "S:a " + target->text;
            sum->tag = tree.GetNextUnikId();
            sum->expanded = 1;
            (void)tree.InsertAfter(std::move(sum), target);
        }
    }
    // Applies to level 0 alone; for deeper rows the flag is cleared whatever the input says.
    target->m_nTillgangSida = target->GetNiva() == 0 && input.tillgangssidan ? 1 : 0;
    if (CSamtrakData* data = GetSamtrakData()) data->SetModified(1);
    if (stored) *stored = target;
    return BrRrRowEditResult::kStored;
}
