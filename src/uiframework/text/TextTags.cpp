/*
 * Reads the role tags at the front of a static's text and derives from them what the dialog makes
 * of it. The predicates rest on StartsWithTag, and the rewriting functions ask the predicates
 * first, so a text without a fitting tag comes back unchanged. FindFirstInsideChild stands apart:
 * it works on rectangles only and picks the neighbour for the tab order.
 */
#include "uiframework/text/TextTags.h"

#include <string_view>

#include "foundation/format/Wildcard.h"
#include "platform/CharCase.h"

namespace {

constexpr const char kArrowRun[] = "{fm11:6}";

bool EqualsNoCase(const CString& text, const char* other) { return cp1252::CompareNoCase(text.view(), other) == 0; }

}  // namespace

bool StartsWithTag(const CString& text, const char* prefix) {
    // The size is compared first, so a text shorter than the prefix is simply no match.
    const std::string_view p(prefix);
    return text.view().size() >= p.size() && cp1252::CompareNoCase(text.view().substr(0, p.size()), p) == 0;
}

PStaticTags ParseLeadingTags(const CString& text) {
    PStaticTags tags;
    tags.markup = text;
    if (StartsWithTag(tags.markup, "#SUBINFO")) {
        tags.markup.Replace("#SUBINFO", "");
        tags.subInfo = true;
    }
    bool noFrame = false;
    if (StartsWithTag(tags.markup, "#NCINFO")) {
        // Rewriting to "#INFO" lets the next test handle both tags; noFrame remembers which one it
        // was.
        tags.markup.Replace("#NCINFO", "#INFO");
        noFrame = true;
    }
    if (StartsWithTag(tags.markup, "#INFO")) {
        tags.markup.Replace("#INFO", "");
        tags.framedInfo = !noFrame;
        tags.info = true;
    }
    return tags;
}

bool IsHeadingText(const CString& text) { return StartsWithTag(text, "{qh:"); }

bool IsAreaText(const CString& text) { return IsHeadingText(text) || StartsWithTag(text, "#AREA"); }

bool IsBareAreaText(const CString& text) { return EqualsNoCase(text, "#AREA") || EqualsNoCase(text, "#AREAX"); }

bool IsFramedAreaText(const CString& text) { return StartsWithTag(text, "#AREA") && !IsBareAreaText(text); }

bool IsMarkedUpStaticText(const CString& text) {
    if (IsAreaText(text)) return false;
    return HasMarkup(text) || StartsWithTag(text, "#SUBINFO") || StartsWithTag(text, "#INFO") ||
           StartsWithTag(text, "#NCINFO");
}

CString RewriteAreaText(const CString& text) {
    if (!StartsWithTag(text, "#AREA") || IsBareAreaText(text)) return text;
    CString result = text;
    // "#AREA" fills positions 0 to 4, so 5 is the first character of the header. In "#AREA{B:x}"
    // the colon is at 7 and the arrow run goes in at 8.
    if (result.GetAt(5) == '{') {
        const int colon = result.Find(':');
        if (colon >= 0) result.Insert(colon + 1, kArrowRun);
        return result;
    }
    result.Replace("#AREA", "#AREA{B:{fm11:6} }");
    return result;
}

CString AreaDisplayText(const CString& markup) {
    if (!StartsWithTag(markup, "#AREA")) return markup;
    if (StartsWithTag(markup, "#AREAX") && markup.GetLength() == 6) return CString();
    return markup.Mid(5);
}

bool AreaHeaderText(const CString& markup, CString& text) {
    // A heading gets "#AREA" in front only so that AreaDisplayText can cut it again; the heading
    // test below then sees "{qh:" in both spellings.
    const CString full = IsHeadingText(markup) ? CString("#AREA") + markup : markup;
    text = AreaDisplayText(full);
    return !IsHeadingText(text);
}

CString GroupBoxCaption(const CString& text) {
    // Cuts four characters unseen, so the caller must have found "#GRP" already.
    CString rest = text.Mid(4);
    if (!rest.IsEmpty()) rest.Insert(0, ' ');
    return rest;
}

int FindFirstInsideChild(const QRect& text, int textId, const std::vector<PChildRect>& children) {
    // Edges as the platform counts them: right and bottom one past the last pixel.
    const int left = text.x();
    const int right = text.x() + text.width();
    const int top = text.y();
    const int bottom = text.y() + text.height();
    auto within = [left, right](int x) { return x >= left && x <= right; };
    for (size_t i = 0; i < children.size(); ++i) {
        const PChildRect& c = children[i];
        if (c.id == textId || c.id == 1 || c.id == 2) continue;
        const int cBottom = c.rect.y() + c.rect.height();
        // The bottom must lie strictly above: with top 10 and height 50, a child ending at 59
        // counts and one ending at 60 does not.
        if (c.rect.y() >= top && cBottom < bottom && (within(c.rect.x()) || within(c.rect.x() + c.rect.width())))
            return static_cast<int>(i);
    }
    return -1;
}
