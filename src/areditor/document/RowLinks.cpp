/*
 * Turns the link references of a note into the row names to display. The field is cut at commas,
 * each piece is looked up in the open group's four templates in a fixed order where the first hit
 * wins, and pieces that match no row are dropped from the joined text.
 */
#include "areditor/document/RowLinks.h"

#include <cstdlib>
#include "setup/BrRrMall.h"

namespace {

const CBrRrMallNodeInfo* RowLinkFind(const CBrRrTreeNodePtrList* tree, const CString& reference) {
    if (!tree || reference.IsEmpty()) return nullptr;
    const bool byName = reference[0] == '@';
    unsigned number = 0;
    if (!byName) {
        // At most nine digits keep the number within int for atoi; "12a" or ten digits find
        // nothing.
        bool digits = reference.GetLength() <= 9;
        for (const char c : reference.view()) digits = digits && c >= '0' && c <= '9';
        if (!digits) return nullptr;
        number = static_cast<unsigned>(atoi(reference.c_str()));
    }
    for (const CBrRrMallNodeInfo* row = tree->First(); row; row = tree->Next(row)) {
        if (byName ? row->GetNamn().CompareNoCase(reference) == 0 : row->GetUnikId() == number) return row;
    }
    return nullptr;
}

}  // namespace

CString ResolveRowLink(const CString& reference) {
    const BrRrMallar mallar = GetOpenGroupMallar();
    for (const CBrRrTreeNodePtrList* tree : {mallar.brModer, mallar.brSamtrak, mallar.rrModer, mallar.rrSamtrak}) {
        if (const CBrRrMallNodeInfo* row = RowLinkFind(tree, reference)) return row->GetNamn();
    }
    return CString();
}

CString LinkedRowsText(const CString& references) {
    CString joined;
    int start = 0;
    // With "12,@Kassa" the pieces run 0-2 and 3-9; start then becomes 10, past the length 9, and
    // the loop ends.
    while (start <= references.GetLength() && !references.IsEmpty()) {
        int end = references.Find(',', start);
        if (end < 0) end = references.GetLength();
        CString reference = references.Mid(start, end - start);
        reference.Trim();
        const CString text = ResolveRowLink(reference);
        if (!text.IsEmpty()) {
            if (!joined.IsEmpty()) joined += ", ";
            joined += text;
        }
        start = end + 1;
    }
    joined.Remove('\r');
    joined.Remove('\n');
    return joined;
}
