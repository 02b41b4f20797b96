// The lines the formatting dialogs' item tables share (the font, the size,
// bold and italic, the alignment), and the joining of such lines with a
// dialog's own into one table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "areditor/format/ArFormatDialogs.h"
#include "uiframework/dialog/DlgTemplate.h"

inline constexpr unsigned kArFmtCombo = DIS_TABSTOP | DIS_VSCROLL;
inline constexpr unsigned kArFmtEditCombo = kArFmtCombo | DIS_EDITABLE;

// clang-format off
// The font line of 810, 820 and 813 (815 shows the font read-only).
inline constexpr DlgItem kArFmtFontItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Teckensnitt:", 7, 9, 50, 8, 0},
    {IDC_AREG_FONT, DlgItemKind::ComboBox, "", 62, 7, 150, 150, kArFmtEditCombo},
};
// The size, bold and italic lines under it, in 810, 820, 813 and 815.
inline constexpr DlgItem kArFmtStyleItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Storlek:", 7, 27, 50, 8, 0},
    {IDC_AREG_SIZE, DlgItemKind::ComboBox, "", 62, 25, 150, 150, kArFmtEditCombo},
    {IDC_STATIC, DlgItemKind::Static, "&Fet:", 7, 45, 50, 8, 0},
    {IDC_AREG_BOLD, DlgItemKind::ComboBox, "", 62, 43, 150, 100, kArFmtCombo},
    {IDC_STATIC, DlgItemKind::Static, "&Kursiv:", 7, 63, 50, 8, 0},
    {IDC_AREG_ITALIC, DlgItemKind::ComboBox, "", 62, 61, 150, 100, kArFmtCombo},
};
// The alignment line of 810 and 820.
inline constexpr DlgItem kArFmtAlignmentItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "Text-\n&placering:", 7, 78, 50, 16, 0},
    {IDC_AREG_ALIGNMENT, DlgItemKind::ComboBox, "", 62, 80, 150, 100, kArFmtCombo},
};
// clang-format on

// The lines one after the other, as one table.
template <std::size_t... N>
constexpr std::array<DlgItem, (N + ...)> JoinArFmtItems(const DlgItem (&... parts)[N]) {
    std::array<DlgItem, (N + ...)> items{};
    auto* at = items.begin();
    ((at = std::copy(std::begin(parts), std::end(parts), at)), ...);
    return items;
}
