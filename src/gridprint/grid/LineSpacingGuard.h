// Puts the line printer's line spacing back when a table has printed, also
// when the data source throws.
#pragma once

#include "gridprint/print/LinePrint.h"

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
