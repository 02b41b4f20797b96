// The leading tags of a dialog's static texts and the rules that choose,
// from a static's text, what the dialog makes of it.
//
// A static's text may begin with a tag that gives it a role: "#INFO" (an
// info text: light yellow, framed, filled from the info-text catalogue),
// "#NCINFO" (an info text without frame and filling), "#SUBINFO" (light
// yellow, no frame), "#AREA" and "{qh:" (a layout area with a header or a
// heading), "#GRP" on a group box (a marked-up caption). Tags are
// recognised in any letter case at the very start of the text; removing a
// tag removes every occurrence spelled in capitals, so "#info" is
// recognised but stays in the text.
//
// Everything here works on texts and rectangles only, without widgets.
#pragma once

#include <vector>

#include <QRect>

#include "platform/CString.h"

// What a static's leading tags say.
struct PStaticTags {
    CString markup;           // the text without the removed tags
    bool subInfo = false;     // light yellow without frame
    bool framedInfo = false;  // light yellow with a black frame, text 3 pixels inside
    bool info = false;        // an info text (framed or not): moved in the tab order
};

// Reads the tags at the start of a static's text: "#SUBINFO" first, then
// "#NCINFO" (which becomes "#INFO" without frame), then "#INFO".
PStaticTags ParseLeadingTags(const CString& text);

// True when the text begins with the prefix, letter case ignored.
bool StartsWithTag(const CString& text, const char* prefix);

// Whether a static with the text becomes a marked-up text: it carries
// mark-up or an info tag, and is no area ("#AREA") or heading ("{qh:").
bool IsMarkedUpStaticText(const CString& text);
// Whether a static with the text becomes a layout area.
bool IsAreaText(const CString& text);
// A heading area's text: it begins with "{qh:".
bool IsHeadingText(const CString& text);
// An area with a header, framed: the text begins with "#AREA" and is
// neither exactly "#AREA" nor exactly "#AREAX".
bool IsFramedAreaText(const CString& text);
// A bare area without header: exactly "#AREA" (or "#AREAX").
bool IsBareAreaText(const CString& text);

// The text an area's static gets before the area is made: "#AREA{" gets
// the arrow run "{fm11:6}" after its first ':'; any other text with a
// header has every "#AREA" replaced by "#AREA{B:{fm11:6} }", a button run
// holding the arrow in front of the header. Bare areas and headings stay.
CString RewriteAreaText(const CString& text);

// The text an area or marked-up static draws: a leading "#AREA" cut (a
// whole "#AREAX" leaves nothing).
CString AreaDisplayText(const CString& markup);

// The text an area measures for its header height when it collapses;
// false when the header counts as 0 (a heading area).
bool AreaHeaderText(const CString& markup, CString& text);

// A group box caption from "#GRP" and the rest: the rest with one space in
// front when it is not empty.
CString GroupBoxCaption(const CString& text);

// A child window for the tab-order rules: its id and rectangle in dialog
// client coordinates.
struct PChildRect {
    int id;
    QRect rect;
};

// The child before which an info text (or an area) is moved in the tab
// order: the first, in order, that lies inside the text's rectangle (top
// at or below the text's top, bottom above its bottom, its left or right
// edge within the text's horizontal span) and is neither the text itself
// nor the OK or Cancel button. -1 when none qualifies.
int FindFirstInsideChild(const QRect& text, int textId, const std::vector<PChildRect>& children);
