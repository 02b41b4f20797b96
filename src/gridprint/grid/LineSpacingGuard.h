// Puts the line printer's line spacing back when a table has printed, also
// when the data source throws.
#pragma once

#include "printroad/print/LinePrint.h"

// The pitch-and-family byte of the tables' fonts (a proportional sans serif).
inline constexpr unsigned char kSwiss = 0x20;

// A table row of several lines grows by this much for every line after the
// first.
inline constexpr int kExtraLineSpacing = 110;

class CLineSpacingGuard {
public:
    explicit CLineSpacingGuard(CLinePrint& linePrint) : m_linePrint(linePrint), m_saved(linePrint.m_lineSpacing) {}
    ~CLineSpacingGuard() { m_linePrint.m_lineSpacing = m_saved; }
    CLineSpacingGuard(const CLineSpacingGuard&) = delete;
    CLineSpacingGuard& operator=(const CLineSpacingGuard&) = delete;

    void Set(int percent) { m_linePrint.m_lineSpacing = percent; }

private:
    CLinePrint& m_linePrint;
    int m_saved;
};
