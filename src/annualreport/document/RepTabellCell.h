// A cell of a report table: the text the user or the template wrote (a
// number, a text, a placeholder, an expression or a sum marker such as
// "#SUM#") and, apart from it, the value the sums computed from it. A cell
// is a plain record; changes to it are recorded on its table.
#pragma once

#include "platform/CString.h"

class CRepTabell;

class CRepTabellCell {
public:
    CRepTabellCell() = default;
    // A cell as the report file gives it; every "@NyRad" of the text is a
    // line break.
    CRepTabellCell(const CString& text, const CString& font, int size, int bold, int italic, int underline,
                   const CString& placement, int reconcile, int reconcilePrevious, int reconcileGroup,
                   int reconcileGroupPrevious, int roundingDifference, const CString& linkedRowRef, int valueType);
    // Every field but the computed value, which starts empty.
    CRepTabellCell(const CRepTabellCell& source);
    CRepTabellCell& operator=(const CRepTabellCell&) = delete;

    // Sets the format, the reconcile marks, the rounding-difference mark and
    // the type; the table records a change. 1.
    int SetFormat(CRepTabell& table, const CString& font, int size, int bold, int italic, int underline,
                  const CString& placement, int reconcile, int reconcilePrevious, int reconcileGroup,
                  int reconcileGroupPrevious, int roundingDifference, int valueType);

    CString m_strText;
    CString m_strValue;  // computed by the sums and the evaluation
    CString m_strFont;
    int m_nSize = -1;
    int m_nBold = -1;
    int m_nItalic = -1;
    int m_nUnderline = -1;
    CString m_strPlacement;
    int m_nReconcile = -1;                  // "STÄMAVNOT"
    int m_nReconcilePrevious = -1;          // "FGSTÄMAVNOT"
    int m_nReconcileGroup = -1;             // "SAMTRAKSTÄMAVNOT"
    int m_nReconcileGroupPrevious = -1;     // "SAMTRAKFGSTÄMAVNOT"
    int m_nValueType = -1;                  // RepValueType; -1 the column's
    int m_nRoundingDifference = -1;         // "CELLAVRUNDDIFF"
    CString m_strLinkedRowRef;              // "KOPPLINGSRADREF"
};
