/*
 * Answers small questions about cells from its arguments alone, keeping no state. The check-box
 * functions share one pair of values taken from the cell's style, so what a click stores and what
 * the box shows agree.
 */
#include "gridprint/gridwnd/GridCellRules.h"

#include <string>

#include "uiframework/controls/EditKeys.h"

CString GridLayoutKey(int dialogId, int controlId) {
    if (dialogId == 0) return CString();
    // Dialog 2 with control 5 gives 2 * 65536 + 5, hence "CWidth131077". The sum is made in 64
    // bits because a dialog id from 32768 up exceeds an int; narrowed, it gives a negative number
    // in the key.
    const long long key = static_cast<long long>(controlId) + static_cast<long long>(dialogId) * 65536;
    return CString(("CWidth" + std::to_string(static_cast<int>(key))).c_str());
}

bool IsGridSearchChar(unsigned char ch) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return true;
    switch (ch) {
    case 0xE5:  // å
    case 0xE4:  // ä
    case 0xF6:  // ö
    case 0xC5:  // Å
    case 0xC4:  // Ä
    case 0xD6:  // Ö
        return true;
    default:
        return false;
    }
}

namespace {

CString UserAttribute(const CPCellStyle& style, int id, const char* fallback) {
    // The fallback serves only a missing attribute; one that is present but empty is taken as it
    // is.
    const auto it = style.userAttributes.find(id);
    return it != style.userAttributes.end() ? it->second : CString(fallback);
}

}  // namespace

CString CheckedValue(const CPCellStyle& style) { return UserAttribute(style, kUserAttrChecked, "1"); }

CString UncheckedValue(const CPCellStyle& style) { return UserAttribute(style, kUserAttrUnchecked, "0"); }

CString NextCheckValue(const CString& value, const CPCellStyle& style) {
    if (value == CheckedValue(style)) return UncheckedValue(style);
    if (value == UncheckedValue(style) && style.triState.value_or(false)) return CString();
    return CheckedValue(style);
}

int CheckStateOf(const CString& value, const CPCellStyle& style) {
    if (value == CheckedValue(style)) return 1;
    if (value == UncheckedValue(style) || !style.triState.value_or(false)) return 0;
    // Reached only in a tri-state cell; a foreign value such as "x" in a two-state cell has
    // already shown as unchecked.
    return 2;
}

CString GridPasteText(const CString& clipboardText, bool allowEnter) {
    return CleanPasteText(clipboardText, allowEnter ? PasteLineBreaks::kKeep : PasteLineBreaks::kDrop);
}

CRect GridEditTextRect(const CRect& cell, int vertAlign) {
    CRect rect = cell;
    if (vertAlign == kAlignBottom && cell.Height() > kGridCaptionHeight) rect.top += kGridCaptionHeight;
    return rect;
}
