/*
 * Holds a paragraph as two separate texts with one shared format, and converts between them and
 * the joined string. The joined form is split as soon as it comes in, through the constructor or
 * SetTexts, and is rebuilt only when GetTexts is called. SetAttributes and SetTexts record a
 * change; direct writes to the public fields do not.
 */
#include "annualreport/document/RepText.h"

#include "annualreport/document/CaretText.h"
#include "annualreport/document/RepVisitor.h"

namespace {

// Takes its argument by value, so trimming leaves the caller's text alone.
CString Trimmed(CString text) {
    text.Trim();
    return text;
}

}  // namespace

CRepText::CRepText() : CRepAltItem(kText) {}

CRepText::CRepText(const CString& joinedText, const CString& font, int size, int bold, int italic, int underline,
                   const CString& placement, const CString& xbrlName, uint8_t xbrlInstant)
    : CRepAltItem(kText),
      m_strFont(font),
      m_nSize(size),
      m_nBold(bold),
      m_nItalic(italic),
      m_nUnderline(underline),
      m_strPlacement(placement),
      m_strXbrlName(xbrlName),
      m_bXbrlInstant(xbrlInstant) {
    SplitCaretText(joinedText, m_strText1, m_strText2);
}

// The base is built anew instead of copied, so marks on the source do not follow; only its owner
// is passed on, by Bind below.
CRepText::CRepText(const CRepText& source)
    : CRepAltItem(kText),
      m_strFont(source.m_strFont),
      m_nSize(source.m_nSize),
      m_nBold(source.m_nBold),
      m_nItalic(source.m_nItalic),
      m_nUnderline(source.m_nUnderline),
      m_strPlacement(source.m_strPlacement),
      m_strXbrlName(source.m_strXbrlName),
      m_bXbrlInstant(source.m_bXbrlInstant),
      m_strText1(source.m_strText1),
      m_strText2(source.m_strText2) {
    Bind(source.GetOwner());
}

void CRepText::Accept(CRepVisitorBase& visitor) { visitor.VisitText(*this); }

int CRepText::SetAttributes(const CString& font, int size, int bold, int italic, int underline,
                            const CString& placement) {
    m_strFont = font;
    m_nSize = size;
    m_nBold = bold;
    m_nItalic = italic;
    m_nUnderline = underline;
    m_strPlacement = placement;
    SetModified();
    return 1;
}

void CRepText::SetTexts(const CString& joinedText) {
    SplitCaretText(joinedText, m_strText1, m_strText2);
    SetModified();
}

CString CRepText::GetTexts() const { return JoinCaretText(m_strText1, m_strText2); }

// " Not " equals "Not", but letter case and inner spaces count, and font and placement are
// compared untrimmed.
bool CRepText::IsEqual(const CRepText& other) const {
    return Trimmed(m_strText1) == Trimmed(other.m_strText1) && Trimmed(m_strText2) == Trimmed(other.m_strText2) &&
           m_strFont == other.m_strFont && m_nSize == other.m_nSize && m_nBold == other.m_nBold &&
           m_nItalic == other.m_nItalic && m_nUnderline == other.m_nUnderline &&
           m_strPlacement == other.m_strPlacement;
}
