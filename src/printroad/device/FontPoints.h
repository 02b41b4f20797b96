// The font sizes text is printed and exported with, in points.
//
// The largest a page's text is set in is kMaxPageFontPoints: a line of it
// (the line printer gives a line 120 % of its font's height, 346 points or
// 122 mm here) fits the body of an A4 page also when the page is turned
// landscape and keeps its margins (25 mm above and below) and the report's
// page header. The settings, the formatting dialogs, the report files and
// the row templates keep their sizes from kMinFontPoints to it: a larger
// size is refused where it is typed and read as the largest where a file
// holds it, so that no line is taller than its page (a page broken before
// every line would not end the layout for thousands of pages).
//
// kMaxFontPoints is the largest height the platform's fonts hold: the line
// printer's font heights and the RTF writer's sizes are held to it
// whatever size they are given.
#pragma once

inline constexpr int kMinFontPoints = 1;
inline constexpr int kMaxPageFontPoints = 288;
inline constexpr int kMaxFontPoints = 1638;
