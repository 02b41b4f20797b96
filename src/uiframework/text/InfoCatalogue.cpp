/*
 * Reads the info-text catalogue as plain strings and works out which controls a changed text
 * affects. A caller finds a section with FindInfoSection, fills its placeholders, asks
 * InfoHideKind whether it hides the static, and only then strips the layout tags. The functions
 * share no state; those that take the body by reference change it in place.
 */
#include "uiframework/text/InfoCatalogue.h"

#include <string_view>

#include "platform/CharCase.h"

namespace {

bool EndsWithNoCase(const CString& text, std::string_view tail) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    const std::string_view t = text.view();
    return t.size() >= tail.size() && cp1252::CompareNoCase(t.substr(t.size() - tail.size()), tail) == 0;
}

bool TakeTag(CString& body, std::string_view tag) {
    if (!EndsWithNoCase(body, tag)) return false;
    body = body.Left(body.GetLength() - static_cast<int>(tag.size()));
    return true;
}

}  // namespace

bool IsInfoKey(const CString& text) {
    return text.GetLength() >= 2 && text[0] == '[' && text[text.GetLength() - 1] == ']';
}

bool FindInfoSection(const CString& catalogue, const CString& key, CString& body) {
    body.Empty();
    if (key.IsEmpty()) return false;
    // The first match wins when a key occurs twice. In "[A]", CR LF, "One", CR LF, CR LF, "[B]"
    // the key "[A]" yields "One": the body stops before "[B]" and both line ends are dropped.
    const int at = catalogue.Find(key.c_str());
    if (at < 0) return false;
    // The body begins on the line after the key.
    const int lineEnd = catalogue.Find('\n', at + key.GetLength());
    // A key on a last line without a line feed counts as found, with an empty body.
    if (lineEnd < 0) return true;
    const int start = lineEnd + 1;
    int end = catalogue.Find('[', start);
    if (end < 0) end = catalogue.GetLength();
    body = catalogue.Mid(start, end - start);
    while (body.GetLength() >= 2 && body.view().substr(static_cast<size_t>(body.GetLength() - 2)) == "\r\n")
        body = body.Left(body.GetLength() - 2);
    return true;
}

InfoHide InfoHideKind(const CString& body) {
    if (cp1252::CompareNoCase(body.view(), "<hide>") == 0) return InfoHide::kHide;
    if (cp1252::CompareNoCase(body.view(), "<hide+adjheight>") == 0) return InfoHide::kHideAdjustHeight;
    return InfoHide::kNone;
}

PInfoLayout TakeInfoLayoutTags(CString& body, bool full) {
    PInfoLayout layout;
    layout.growAndShift = full;
    // Each tag is matched together with the CR LF before it, so a body that is nothing but a tag
    // keeps it as text.
    if (TakeTag(body, "\r\n<adjheight>")) layout.growAndShift = true;
    if (TakeTag(body, "\r\n<adjinf>")) layout.shiftInfoTexts = true;
    if (TakeTag(body, "\r\n<adjarea>")) {
        layout.growAreas = true;
        layout.growAndShift = true;
    }
    if (TakeTag(body, "\r\n<noresize>")) {
        // The reset also drops the growAndShift that came from full.
        layout = PInfoLayout{};
        layout.noResize = true;
    }
    return layout;
}

CString ExpandInfoPlaceholders(const CString& body, const std::function<CString(const CString&)>& textForName) {
    CString text = body;
    int pos = 0;
    while (true) {
        const int open = text.Find('#', pos);
        if (open < 0) break;
        // Starting two places on skips "##", which keeps a name at least one character long.
        const int close = text.Find('#', open + 2);
        if (close < 0) break;
        const CString name = text.Mid(open + 1, close - open - 1);
        if (name.Find(' ') >= 0) {
            // The second '#' may open the real placeholder: in "# 5 #Name#" the name " 5 " is
            // refused and the search then finds "#Name#".
            pos = open + 1;
            continue;
        }
        const CString answer = textForName ? textForName(name) : name;
        if (answer == name) {
            pos = close;
            continue;
        }
        text.Delete(open, close - open + 1);
        text.Insert(open, answer.c_str());
        // Continuing behind the answer keeps any '#' inside it from being expanded again.
        pos = open + answer.GetLength();
    }
    return text;
}

std::optional<int> InfoHideGap(const QRect& text, const std::vector<PInfoChild>& children) {
    const int line = text.y() + text.height();
    std::optional<int> smallest;
    for (const PInfoChild& c : children) {
        if (c.rect.y() >= line && (!smallest || c.rect.y() < *smallest)) smallest = c.rect.y();
    }
    if (!smallest) return std::nullopt;
    // For a text at y 100 with height 40 and controls at 150 and 180 the gap is 50; moving both up
    // by it puts the first where the text began.
    return *smallest - text.y();
}

std::vector<int> CtrlsAtOrBelow(int line, const std::vector<PInfoChild>& children) {
    std::vector<int> ids;
    for (const PInfoChild& c : children) {
        if (c.rect.y() >= line) ids.push_back(c.id);
    }
    return ids;
}
