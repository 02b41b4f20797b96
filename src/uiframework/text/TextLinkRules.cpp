#include "uiframework/text/TextLinkRules.h"

#include <climits>
#include <cstdlib>

namespace {

struct LinkColorRow {
    COLORREF normal;
    COLORREF hover;
};

// The colours link runs are written in and the colour each takes under the
// mouse; the first matching row counts.
constexpr LinkColorRow kLinkColors[] = {
    {RGB(0, 0, 192), RGB(128, 0, 192)},     {RGB(0, 164, 0), RGB(0, 225, 0)},
    {RGB(255, 255, 255), RGB(128, 128, 128)}, {RGB(255, 255, 128), RGB(255, 255, 192)},
    {RGB(255, 0, 0), RGB(255, 192, 192)},   {RGB(0, 255, 0), RGB(128, 255, 128)},
    {RGB(0, 0, 255), RGB(128, 0, 192)},     {RGB(255, 0, 255), RGB(255, 128, 255)},
    {RGB(0, 255, 255), RGB(255, 192, 192)}, {RGB(0, 0, 0), RGB(192, 192, 192)},
    {RGB(64, 64, 64), RGB(192, 192, 192)},  {RGB(0, 80, 0), RGB(128, 255, 128)},
    {RGB(96, 0, 96), RGB(255, 0, 255)},
};

int Channel(COLORREF colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

COLORREF LinkRunColor(COLORREF colour, bool hovered) {
    for (const LinkColorRow& row : kLinkColors) {
        if (row.normal == colour) return hovered ? row.hover : row.normal;
    }
    // A colour of its own is drawn as written (never as a complement of the
    // whole value, which is no colour at all).
    return colour & 0xFFFFFF;
}

COLORREF ReadableOn(COLORREF colour, COLORREF background) {
    int distance = 0;
    for (const int shift : {0, 8, 16}) distance += std::abs(Channel(colour, shift) - Channel(background, shift));
    return distance < 200 ? (~colour & 0xFFFFFF) : colour;
}

CString LinkRunDisplayName(const CString& name) {
    CString text = name;
    text.Replace('\x01', ':');
    return text;
}

CString LinkRunTarget(const CString& name) {
    CString target = LinkRunDisplayName(name);
    if (target.GetAt(0) == '<') {
        target.Delete(0);
        const int close = target.Find('>');
        if (close >= 0) {
            target.Delete(close);
            target.Insert(close, "://");
        }
    }
    return target;
}

int ButtonRunNumber(const CString& name) {
    // strtol, not atoi: a name too long for a number must not overflow.
    const long value = std::strtol(name.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
