/*
 * Records changes for the whole document tree and supplies the name, condition and display text of
 * its items. A change enters through SetModified, which picks one of the owner's two flags by the
 * data mark and then marks the element itself through the virtual OnModified. The flags are shared
 * by all elements bound to the same owner, while the changed mark is each element's own.
 */
#include "annualreport/document/ReportElement.h"

#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"

namespace {

constexpr unsigned kIdsDecorationChanged = 63054;  // "%s*"
constexpr unsigned kIdsDecorationMarker = 63055;   // "%s¤"

constexpr int kRegelverkK3 = 3;

}  // namespace

bool IsK3Group(const CSamtrakData* group) { return group && group->m_nRegelverk == kRegelverkK3; }

bool IsK3ReportGroup(const CReportOwner* owner) { return owner && IsK3Group(owner->group); }

CReportElement::CReportElement(const CReportElement& source)
    : m_bDataMark(source.m_bDataMark),
      m_bMarker(source.m_bMarker),
      m_bChanged(source.m_bChanged),
      m_pOwner(source.m_pOwner) {}

bool CReportElement::IsChanged() { return m_bChanged != 0; }

int CReportElement::IsDocModified() const {
    if (!m_pOwner) return 0;
    return m_bDataMark ? m_pOwner->modified.dataModified : m_pOwner->modified.templateModified;
}

// Clears only the shared flag; the changed marks on the elements stay.
void CReportElement::ClearDocModified() {
    if (m_pOwner) (m_bDataMark ? m_pOwner->modified.dataModified : m_pOwner->modified.templateModified) = 0;
}

// Without an owner no flag is set, but the changed mark still is.
void CReportElement::SetModified() {
    if (!m_bTracked) return;
    if (m_pOwner) (m_bDataMark ? m_pOwner->modified.dataModified : m_pOwner->modified.templateModified) = 1;
    OnModified();
}

// Tests tracking again because it is also called directly, without SetModified.
void CReportElement::OnModified() {
    if (!m_bTracked) return;
    m_bChanged = 1;
    m_bMarker = 0;
}

void CReportElement::CopyElementFields(const CReportElement& source, bool withTracked) {
    if (withTracked) {
        m_bTracked = source.m_bTracked;
        m_pOwner = source.m_pOwner;
    }
    m_bDataMark = source.m_bDataMark;
    m_bMarker = source.m_bMarker;
    m_bChanged = source.m_bChanged;
}

CReportItem::CReportItem(const CString& name) : m_strName(name) {}

CReportItem::CReportItem(unsigned nameId) : m_strName(LoadResString(nameId)) {}

bool CReportItem::HasName(const CString& name) const { return !m_strName.IsEmpty() && m_strName == name; }

// The separate flag makes even an empty condition count as set.
void CReportItem::SetCondition(const CString& condition) {
    m_strCondition = condition;
    m_bHasCondition = 1;
}

// With both marks, "Noter" becomes "Noter¤" and then "Noter¤*".
CString CReportItem::GetDisplayText(bool decorate) {
    if (!decorate) return m_strName;
    CString text = m_strName;
    if (m_bMarker) text = FormatResString(kIdsDecorationMarker, text);
    if (m_bChanged) text = FormatResString(kIdsDecorationChanged, text);
    m_strDisplayText = text;
    return m_strDisplayText;
}
