// A body text of an alternative: a formatted paragraph in two language
// variants with an optional XBRL tag.
#pragma once

#include <cstdint>

#include "annualreport/document/RepAltItem.h"

class CRepText : public CRepAltItem {
public:
    // A new empty text.
    CRepText();
    // A text as the report file gives it: the joined text split at "^^".
    CRepText(const CString& joinedText, const CString& font, int size, int bold, int italic, int underline,
             const CString& placement, const CString& xbrlName, uint8_t xbrlInstant);
    // Every attribute and both texts; the element fields start at 0 (the
    // alternative that takes the copy gives it its data mark). The copy
    // belongs to the source's report.
    CRepText(const CRepText& source);

    void Accept(CRepVisitorBase& visitor) override;

    // Sets the format; records a change. 1.
    int SetAttributes(const CString& font, int size, int bold, int italic, int underline, const CString& placement);
    // Both variants from the joined text; records a change.
    void SetTexts(const CString& joinedText);
    // Both variants joined by "^^": what the data file holds.
    CString GetTexts() const;
    const CString& GetText1() const { return m_strText1; }
    const CString& GetText2() const { return m_strText2; }
    bool HasText2() const { return !m_strText2.IsEmpty(); }
    // Equal texts (trimmed at both ends) and format; the XBRL tag is not
    // compared.
    bool IsEqual(const CRepText& other) const;

    CString m_strFont;
    int m_nSize = -1;
    int m_nBold = -1;       // -1 not given, 0 or 1
    int m_nItalic = -1;     // -1 not given, 0 or 1
    int m_nUnderline = -1;  // 1 on
    CString m_strPlacement;
    CString m_strXbrlName;
    uint8_t m_bXbrlInstant = 0;
    CString m_strText1;
    CString m_strText2;
};
