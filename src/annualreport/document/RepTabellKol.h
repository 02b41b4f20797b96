// A column of a report table: its value type, two heading texts, width in
// per cent of the table, year and XBRL tagging.
#pragma once

#include <cstdint>

#include "annualreport/document/ReportElement.h"

class CRepTabell;

class CRepTabellKol : public CReportElement {
public:
    // The heading text is split at "^^" into the two headings and every
    // "@NyRad" in them becomes a line break.
    CRepTabellKol(int type, const CString& heading, int width, const CString& year);
    // A column as the report file gives it.
    CRepTabellKol(int type, const CString& heading, int width, const CString& year, const CString& font, int size,
                  int bold, int italic, int underline, const CString& placement, const CString& xbrlName,
                  uint8_t xbrlInstant, uint8_t xbrlCredit, const CString& xbrlColumnElementName, uint8_t xbrlShares,
                  uint8_t xbrlPercent);
    // The element fields (tracking not) and every field; "@NyRad" in the
    // headings becomes a line break again.
    CRepTabellKol(const CRepTabellKol& source);

    // Sets the format and the editor's attribute; the table records a
    // change. 1.
    int SetAttributes(CRepTabell& table, const CString& font, int size, int bold, int italic, int underline,
                      const CString& placement, int editorAttribute);

    int GetType() const { return m_nType; }
    int GetWidth() const { return m_nWidth; }
    const CString& GetYear() const { return m_strYear; }
    // Heading text 1 when first, else heading text 2.
    const CString& GetHeading(bool first) const { return first ? m_strHeading1 : m_strHeading2; }
    // The setters record a change on the column.
    void SetType(int type);
    void SetWidth(int width);
    void SetYear(const CString& year);
    void SetHeading(const CString& text, bool first);

    CString m_strFont;
    int m_nSize = -1;
    int m_nBold = -1;
    int m_nItalic = -1;
    int m_nUnderline = -1;
    int m_nEditorAttribute = -1;
    CString m_strPlacement;
    CString m_strXbrlName;
    uint8_t m_bXbrlInstant = 0;
    uint8_t m_bXbrlShares = 0;
    uint8_t m_bXbrlPercent = 0;
    uint8_t m_bXbrlCredit = 0;
    CString m_strXbrlColumnElementName;

private:
    int m_nType;
    // "Aktuellt", "Föregående", "FFöregående", "FFFöregående" or
    // "FFFFöregående"; empty when not set.
    CString m_strYear;
    CString m_strHeading1;
    CString m_strHeading2;
    int m_nWidth;
};
