// The look and behaviour of one grid cell, as a data source describes it to
// its grid window and to the table printer. Every attribute is optional: a
// style carries only what was set, and whoever reads it falls back to its
// own default for the rest (a cell wraps unless its style carries a wrap
// attribute that is false; a border is drawn only where the style carries
// one).
#pragma once

#include <map>
#include <optional>

#include "printroad/device/PrintDevice.h"
#include "platform/CString.h"

// Pen styles of a cell border, as the print commands take them.
enum CellBorderPen : int {
    kBorderSolid = 0,
    kBorderDotted = 1,  // 1 to 4 are dotted kinds
    kBorderNone = 5,
};

// Horizontal alignment values (the text-drawing flags).
enum CellHorzAlign : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
// Vertical alignment values (the text-drawing flags).
enum CellVertAlign : int { kAlignTop = 0, kAlignMiddle = 4, kAlignBottom = 8 };

// Font weights.
inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;

// The user attributes a check-box cell may carry: its checked and unchecked
// values.
inline constexpr int kUserAttrChecked = 51019;
inline constexpr int kUserAttrUnchecked = 51020;

struct CPCellStyle {
    std::optional<CString> value;
    std::optional<int> horzAlign;  // CellHorzAlign
    std::optional<int> vertAlign;  // CellVertAlign
    std::optional<CString> fontFace;
    std::optional<int> fontSize;    // points
    std::optional<int> fontWeight;  // 400 normal, 700 bold
    std::optional<bool> italic;
    std::optional<int> controlId;
    std::optional<CString> choiceList;  // items separated by newlines
    std::optional<bool> readOnly;
    std::optional<bool> enabled;
    std::optional<COLORREF> interior;  // background
    std::optional<COLORREF> textColor;
    std::optional<bool> wrapText;
    std::optional<int> maxLength;
    std::optional<bool> verticalScrollbar;
    // Multi-line editing: with allowEnter Enter breaks the line; with
    // multiLine alone Enter leaves the cell as in any other cell (a line
    // break then comes from a command of the grid's owner).
    std::optional<bool> allowEnter;
    std::optional<bool> multiLine;
    std::optional<bool> triState;
    // Borders by pen style (CellBorderPen).
    std::optional<int> borderLeft;
    std::optional<int> borderTop;
    std::optional<int> borderRight;
    std::optional<int> borderBottom;
    std::map<int, CString> userAttributes;

    bool IsBold() const { return fontWeight.value_or(kWeightNormal) >= kWeightBold; }
    // Whether the cell's text wraps: unless the style says it does not.
    bool Wraps() const { return wrapText.value_or(true); }
    // Whether the cell is edited over several lines.
    bool EditsLines() const { return allowEnter.value_or(false) || multiLine.value_or(false); }
    void SetBorders(int pen) { borderLeft = borderTop = borderRight = borderBottom = pen; }
};

// A range of grid cells in the grid's own numbering (headers at row 0 and
// column 0), both corners included.
struct CGridRange {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    constexpr CGridRange() = default;
    constexpr CGridRange(int t, int l, int b, int r) : top(t), left(l), bottom(b), right(r) {}
    static constexpr CGridRange Cell(int row, int column) { return CGridRange(row, column, row, column); }
    constexpr bool Contains(int row, int column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    constexpr bool IsSingleCell() const { return top == bottom && left == right; }
    friend constexpr bool operator==(const CGridRange&, const CGridRange&) = default;
};
