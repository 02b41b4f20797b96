// The print properties of one template row as its properties dialog edits
// them: what the template printout would print the row with by default
// (from the annual report's format settings and the row's place) and what
// the row decides itself; and the runner of that dialog, which the annual
// report's editor installs.
#pragma once

#include <functional>

#include "platform/CString.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

struct CBrRrRadEgenskap {
    CString font;
    // The printout's defaults for the row.
    int defaultSize = 10;
    int defaultBold = 0;
    int defaultItalic = 0;
    int defaultHeight = 100;
    // The current values: the row's own where it has one, else the default.
    int size = 10;
    int bold = 0;
    int italic = 0;
    int height = 100;
    // Whether the current value is the default (the row decides nothing).
    bool sizeIsDefault = true;
    bool boldIsDefault = true;
    bool italicIsDefault = true;
    bool heightIsDefault = true;
    // The row's flags.
    int subHeading = 0;  // prints with (0) or (-) even without an amount
    int boldSum = 0;
    int hideZero = 0;
    int headingRow = 0;
};

// The record of the row in the tree, printed as a balance sheet (br) or
// an income statement; false when the row is not in the tree.
bool PrepareBrRrRadEgenskap(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row, bool br,
                            CBrRrRadEgenskap& properties);

// Shows the properties dialog over the row with the record; IDOK when the
// row took the choices. Empty until the annual report's editor installs it;
// the template row dialog's "&Utskriftsegenskaper ..." stays disabled then.
using BrRrRowPropertiesRunner =
    std::function<int(CBrRrMallNodeInfo& row, const CBrRrRadEgenskap& properties, bool br)>;
BrRrRowPropertiesRunner& BrRrRowPropertiesDialog();
