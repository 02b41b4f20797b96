// The info-text catalogue: the wording of the dialogs' info texts, kept in
// one text resource of the program and divided into sections by keys in
// square brackets. A static whose text is a key ("[KONTOPLAN]") gets the
// section's body. A body may hold placeholders ("#Name#", filled in by the
// dialog) and may end with layout tags, each on a line of its own, that say
// how the dialog makes room for the text:
//
//   <adjheight>  the controls below move down by what the text grew
//   <adjinf>     only the other info texts below move
//   <adjarea>    the areas around the text grow too, the controls below move
//   <noresize>   the static keeps its size (cancels the three above)
//
// A body that is exactly "<hide>" or "<hide+adjheight>" hides the static
// (the second always closing the gap it leaves).
//
// Lines end with CR LF. The first line of the catalogue is a title, not a
// section. Everything here works on texts and rectangles, without widgets.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QRect>

#include "platform/CString.h"

// The body of the key's section: from the line after the key up to the
// next '[' or the end, trailing CR LF pairs dropped. False when the key is
// not in the catalogue.
bool FindInfoSection(const CString& catalogue, const CString& key, CString& body);

// Whether the text is a key: it begins with '[' and ends with ']'.
bool IsInfoKey(const CString& text);

enum class InfoHide { kNone, kHide, kHideAdjustHeight };
// "<hide>" or "<hide+adjheight>" (letter case ignored), else kNone.
InfoHide InfoHideKind(const CString& body);

// The layout tags at the end of a body.
struct PInfoLayout {
    bool growAndShift = false;  // the controls below move down by what the text grew
    bool shiftInfoTexts = false;
    bool growAreas = false;
    bool noResize = false;
};
// Takes the tags off the end of the body, in the order "<adjheight>",
// "<adjinf>", "<adjarea>", "<noresize>" (so several are written in the
// reverse order). growAndShift starts as full.
PInfoLayout TakeInfoLayoutTags(CString& body, bool full);

// Fills the placeholders of the body: a name between two '#' (at least one
// character, no blank) is offered to textForName; an answer other than the
// name replaces "#name#".
CString ExpandInfoPlaceholders(const CString& body, const std::function<CString(const CString&)>& textForName);

// A control of the dialog: id and rectangle in dialog client coordinates.
struct PInfoChild {
    int id;
    QRect rect;
};

// The gap a hidden info text leaves: from the text's top to the smallest
// top, at or below the text's former bottom, of the other controls; none
// when no control stands there.
std::optional<int> InfoHideGap(const QRect& text, const std::vector<PInfoChild>& children);
// The controls whose top is at or below the line: they move when a text
// above them grows or disappears.
std::vector<int> CtrlsAtOrBelow(int line, const std::vector<PInfoChild>& children);
