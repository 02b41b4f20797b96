/*
 * Builds the parent company's share text from the group's launch data and puts it into the row
 * names of a template. ConvertVersion105 forms the text once, sends each row name before the end
 * row through ReplaceAntalAktier and stores the names that changed.
 */
#include "setup/AntalAktier.h"

#include "foundation/format/StrUtil.h"
#include "foundation/values/Num.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "setup/BrRrMall.h"

namespace {

constexpr const char* kAktierPlaceholder = "xx aktier";

CNum0 ShareCount(const CString& text) {
    CNum0 count;
    CString trimmed(text);
    trimmed.Trim();
    // The count is set again after a failed parse, so nothing half read can reach the text.
    if (trimmed.IsEmpty() || !count.Parse(trimmed, CNum::kCharProcess, CNum::kCharProcess)) count = CNum0(0);
    return count;
}

}  // namespace

CString FormatAntalAktier() {
    const CKHAppData& data = GroupKHAppData();
    const CNum0 a = ShareCount(data.m_sharesA.GetText());
    const CNum0 b = ShareCount(data.m_sharesB.GetText());
    if (b != CNum0(0)) return FormatString("%hN A-aktier, %hN B-aktier", a, b);
    return FormatString("%hN aktier", a);
}

CString ReplaceAntalAktier(const CString& name, const CString& placeholder, const CString& text) {
    CString result(name);
    // With the placeholder "400 aktier" and the text "500 aktier", both "400 aktier" and "xx
    // aktier" in a name become "500 aktier".
    if (!placeholder.IsEmpty() && placeholder != text) result.Replace(placeholder, text);
    if (text != kAktierPlaceholder) result.Replace(kAktierPlaceholder, text);
    return result;
}

int ConvertVersion105(CBrRrTreeNodePtrList& parentBalanceSheet, const CString& placeholder) {
    const CString text = FormatAntalAktier();
    int rewritten = 0;
    for (CBrRrMallNodeInfo* row = parentBalanceSheet.First(); row && row->GetTyp() != kBrRrSlut;
         row = parentBalanceSheet.Next(row)) {
        const CString name = ReplaceAntalAktier(row->text, placeholder, text);
        // A name that comes back the same is neither stored nor counted.
        if (name == row->text) continue;
        row->text = name;
        ++rewritten;
    }
    return rewritten;
}
