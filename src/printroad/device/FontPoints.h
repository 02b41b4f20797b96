// The font sizes a page can be printed and exported with, in points: the
// largest is the largest height the platform's fonts hold. The settings,
// the formatting dialogs and the report files keep their sizes in this
// range; the line printer and the RTF writer hold any other size to it.
#pragma once

inline constexpr int kMinFontPoints = 1;
inline constexpr int kMaxFontPoints = 1638;
