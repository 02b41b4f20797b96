/*
 * Fills the balance-sheet and income-statement template trees from files and edits the row ids
 * that their rows hold. Both jobs start by picking two trees, the group's or the parent company's,
 * out of the group data; the loaders get that data as an argument, while placing, adding and
 * renaming fetch the open group and do nothing without one. Loading reads into a temporary tree
 * and moves its rows over only on success, so a failed read costs no rows. The ids of a row form
 * one tab-separated text, which adding extends and renaming rewrites in place.
 */
#include "setup/MallLoading.h"

#include <memory>
#include <string>

#include "taggedtext/SieFile.h"
#include "model/columns/TablaRadEdit.h"
#include "model/data/GroupFiles.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "setup/BrRrMall.h"
#include "setup/Rader.h"

namespace {

// The law setting under which templates are kept.
constexpr int kMallProgramTyp = 2;

// Borrowed pointers into the group data's trees. Null stands for a tree that is absent or of
// another type, so each side is tested by itself before use.
struct MallPair {
    CBrRrTreeNodePtrList* br = nullptr;
    CBrRrTreeNodePtrList* rr = nullptr;
};

// The group data hands its trees out by the model's base type. The dynamic casts bring back the
// setup's type and turn a null or foreign tree into null.
MallPair PairOf(CSamtrakData& data, bool group) {
    MallPair pair;
    CRowTemplateTree* br = group ? data.m_pBrSamtrak.get() : data.m_pBrModer.get();
    CRowTemplateTree* rr = group ? data.m_pRrSamtrak.get() : data.m_pRrModer.get();
    pair.br = dynamic_cast<CBrRrTreeNodePtrList*>(br);
    pair.rr = dynamic_cast<CBrRrTreeNodePtrList*>(rr);
    return pair;
}

// Without an open group both sides stay null, and the callers then run through without effect.
MallPair OpenPair(bool group) {
    CSamtrakData* data = GetSamtrakData();
    return data ? PairOf(*data, group) : MallPair{};
}

// Reads the tree's file into a new tree and puts its rows in place of the
// tree's only when the file could be opened.
void ReplaceFromFile(CBrRrTreeNodePtrList* tree, bool parent, const CString& path, bool br, bool selectPart) {
    if (!tree) return;
    CBrRrSamtrakTreeNodePtrList read;
    if (read.ReadFromFile(parent, path, br, selectPart)) tree->TakeRowsFrom(read);
}

// The same from the group's own copy in its "bin", opened where the lock
// holds it; a copy that is missing leaves the tree as it is, and one that
// cannot be opened too (told).
void ReplaceFromGroupCopy(CBrRrTreeNodePtrList* tree, bool parent, const filesys::HeldFolder& bin, const char* name,
                          bool br) {
    if (!tree || !bin.IsOpen()) return;
    CSieFile file(true);
    if (OpenGroupFileForRead(bin, name, file, ShownGroupBinPath(name)) != GroupFileOpen::kOpened) return;
    CBrRrSamtrakTreeNodePtrList read;
    if (read.ReadFromFile(parent, file, br, false)) tree->TakeRowsFrom(read);
}

// An id held by either tree counts as placed, which keeps placing and adding from putting the same
// id into BR and RR both.
bool IsPlaced(const MallPair& pair, const CString& rowId) {
    return IsRadIdInMall(rowId, pair.br) || IsRadIdInMall(rowId, pair.rr);
}

// One try of an own row in a tree; false when it has no place there.
bool TryPlaceOwnRow(CBrRrTreeNodePtrList* tree, const CTablaRadPlacering& choice, const CString& rowId,
                    const CString& ownerRowId) {
    // The new row needs a text of its own and the name of a heading; without either the tree
    // counts as having no place.
    if (!tree || choice.text.IsEmpty() || choice.placeWithin.IsEmpty()) return false;
    CBrRrMallNodeInfo* within = tree->FindByName(choice.placeWithin);
    if (!within) return false;
    // By default the heading is the anchor and the new row stands one level below it: a heading at
    // level 2 gives a row at level 3.
    CBrRrMallNodeInfo* anchor = within;
    int level = within->GetNiva() + 1;
    // Under this heading the row holding ownerRowId becomes the anchor and lends its own level, so
    // an owner at level 4 gets a new neighbour at level 4. The search starts at the heading and
    // ends at the end row; without a hit the default place stands.
    if (choice.placeWithin.CompareNoCase("RESULTATRÄKNING") == 0) {
        for (CBrRrMallNodeInfo* row = within; row && row->GetTyp() != kBrRrSlut; row = tree->Next(row)) {
            if (row->HasRadId(ownerRowId)) {
                anchor = row;
                level = row->GetNiva();
                break;
            }
        }
    }
    auto row = std::make_unique<CBrRrMallNodeInfo>();
    row->text = choice.text;
    row->kind = kBrRrRubrik;
    row->level = level;
    row->expanded = 1;
    row->tag = tree->GetNextUnikId();
    row->m_strRadId = rowId;
    // The row is moved into the call; a null answer counts as not placed and lets PlaceOwnRow turn
    // to the other tree.
    return tree->InsertAfter(std::move(row), anchor) != nullptr;
}

void PlaceOwnRow(bool group, const CTablaRadPlacering& choice, const CString& rowId, const CString& ownerRowId) {
    const MallPair pair = OpenPair(group);
    if (IsPlaced(pair, rowId)) return;
    // RR is tried only when BR had no place, so a heading name found in both trees puts the row in
    // BR.
    if (!TryPlaceOwnRow(pair.br, choice, rowId, ownerRowId)) (void)TryPlaceOwnRow(pair.rr, choice, rowId, ownerRowId);
}

void AddToOwner(bool group, const CString& rowId, const CString& ownerRowId) {
    const MallPair pair = OpenPair(group);
    if (IsPlaced(pair, rowId)) return;
    // The order in the braces gives BR precedence, and the return after the first hit keeps the id
    // out of a second row.
    for (CBrRrTreeNodePtrList* tree : {pair.br, pair.rr}) {
        if (!tree) continue;
        if (CBrRrMallNodeInfo* owner = tree->FindRowByRadId(ownerRowId)) {
            // The tab must come before the new id, as it is the separator on which RenameInList
            // splits the list.
            owner->m_strRadId += "\t";
            owner->m_strRadId += rowId;
            return;
        }
    }
}

// The row id list with every field equal to oldRowId replaced.
bool RenameInList(CString& list, const CString& oldRowId, const CString& newRowId) {
    // The text is rebuilt field by field so that empty fields and tabs survive. In "A", tab, "B"
    // the first field ends at index 1, start moves to 2, and the last field, with no tab behind
    // it, ends at the text's size 3.
    std::string renamed;
    bool changed = false;
    const std::string& text = list.str();
    size_t start = 0;
    // Equality is allowed so that an empty field behind a closing tab is still visited; start is
    // then the size and substr gives an empty text.
    while (start <= text.size()) {
        size_t tab = text.find('\t', start);
        const bool last = tab == std::string::npos;
        if (last) tab = text.size();
        const CString field(text.substr(start, tab - start));
        // Whole fields are compared, so renaming "10" leaves "100" alone. An empty oldRowId is
        // ruled out because it would match every empty field.
        if (!oldRowId.IsEmpty() && field.CompareNoCase(oldRowId) == 0) {
            renamed += newRowId.str();
            changed = true;
        } else {
            renamed += field.str();
        }
        if (last) break;
        renamed += '\t';
        start = tab + 1;
    }
    if (changed) list = CString(renamed);
    return changed;
}

void Rename(bool group, const CString& oldRowId, const CString& newRowId) {
    CSamtrakData* data = GetSamtrakData();
    if (!data) return;
    const MallPair pair = PairOf(*data, group);
    bool changed = false;
    for (CBrRrTreeNodePtrList* tree : {pair.br, pair.rr}) {
        if (!tree) continue;
        // RenameInList stands before the || on purpose: the other way round, the first hit would
        // short-circuit the call and leave the later rows unrenamed.
        for (CBrRrMallNodeInfo* row = tree->First(); row; row = tree->Next(row))
            changed = RenameInList(row->m_strRadId, oldRowId, newRowId) || changed;
    }
    if (changed) data->SetModified(1);
}

}  // namespace

// Income-statement type 1 picks the K name and any other value the F name; the balance sheet
// ignores the type. For the parent company's income statement with type 1 the base is "RrMK",
// which gives "RrMK.mal", or "RrMKK3.mal" under the K3 rules.
CString GetStandardMallFileName(const CSamtrakData& data, bool group, bool br) {
    const bool byNature = data.m_nRRTyp == 1;
    const char* base = nullptr;
    if (group) {
        base = br ? "Br" : (byNature ? "RrK" : "RrF");
    } else {
        base = br ? "BrM" : (byNature ? "RrMK" : "RrMF");
    }
    return GetRuleMallFileName(&data, base);
}

bool LoadBrRrMallar(CSamtrakData& data, const CString& path, bool fromProgramTemplates, bool group) {
    if (data.m_nProgramTyp != kMallProgramTyp) return false;
    const MallPair pair = PairOf(data, group);
    CString brPath;
    CString rrPath;
    // The standard templates win over a path: one given along with the flag is ignored.
    if (fromProgramTemplates) {
        brPath = GetTemplateFilePath(GetStandardMallFileName(data, group, true));
        rrPath = GetTemplateFilePath(GetStandardMallFileName(data, group, false));
    } else if (!path.IsEmpty()) {
        // Both trees read the same file; the br flag and selectPart passed below tell the reader
        // which part belongs to which tree.
        brPath = rrPath = path;
    } else {
        filesys::HeldFolder bin;
        // A "bin" folder that cannot be opened still ends in true, with both trees keeping their
        // rows. This way out sets no modified mark.
        if (OpenGroupBinForRead(bin)) {
            ReplaceFromGroupCopy(pair.br, !group, bin, group ? "BrSamk.bin" : "BrModer.bin", true);
            ReplaceFromGroupCopy(pair.rr, !group, bin, group ? "RrSamk.bin" : "RrModer.bin", false);
        }
        return true;
    }
    // Only the given combined file holds several parts.
    const bool selectPart = !fromProgramTemplates && !path.IsEmpty();
    ReplaceFromFile(pair.br, !group, brPath, true, selectPart);
    ReplaceFromFile(pair.rr, !group, rrPath, false, selectPart);
    if (fromProgramTemplates) data.SetModified(1);
    return true;
}

// Works whatever the group's law setting, unlike LoadBrRrMallar, and has the part selected for
// both trees.
bool LoadMallFromFile(CSamtrakData& data, const CString& path, bool group) {
    const MallPair pair = PairOf(data, group);
    ReplaceFromFile(pair.br, !group, path, true, true);
    ReplaceFromFile(pair.rr, !group, path, false, true);
    data.SetModified(1);
    return true;
}

// A null tree counts as not holding the id, so either side of a pair can be passed untested.
bool IsRadIdInMall(const CString& rowId, const CBrRrTreeNodePtrList* tree) {
    return tree && !rowId.IsEmpty() && tree->FindRowByRadId(rowId) != nullptr;
}

void PlaceTablaRadInSamtrakMall(const CTablaRadPlacering& choice, const CString& rowId, const CString& ownerRowId) {
    PlaceOwnRow(true, choice, rowId, ownerRowId);
}

void PlaceTablaRadInModerMall(const CTablaRadPlacering& choice, const CString& rowId, const CString& ownerRowId) {
    PlaceOwnRow(false, choice, rowId, ownerRowId);
}

void AddTablaRadToOwnerInSamtrakMall(const CString& rowId, const CString& ownerRowId) {
    AddToOwner(true, rowId, ownerRowId);
}

void AddTablaRadToOwnerInModerMall(const CString& rowId, const CString& ownerRowId) {
    AddToOwner(false, rowId, ownerRowId);
}

void RenameTablaRadInSamtrakMall(const CString& oldRowId, const CString& newRowId) {
    Rename(true, oldRowId, newRowId);
}

void RenameTablaRadInModerMall(const CString& oldRowId, const CString& newRowId) {
    Rename(false, oldRowId, newRowId);
}
