// CListSearchBase: what the column search box (CListHeaderDlg) drives in
// whatever it was opened over, a list or a grid.
#pragma once

#include "platform/CString.h"

class CListSearchBase {
public:
    virtual ~CListSearchBase() = default;
    // Remembers the position before a search.
    virtual void BeginSearch() = 0;
    // Goes back to the remembered position (a cancelled search).
    virtual void EndSearch() = 0;
    // Selects the first entry, from the current one on, whose field in the
    // column begins with the text.
    virtual void Search(int column, const CString& text) = 0;
};
