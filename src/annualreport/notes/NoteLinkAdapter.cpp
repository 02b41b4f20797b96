/*
 * Puts a report heading behind the document interface that the note-link dialog edits; with no
 * heading the queries answer false and the changes do nothing.
 */
#include "annualreport/notes/NoteLinkAdapter.h"

#include <climits>

#include "annualreport/document/ReportRub.h"

namespace {

// Tested before the cast to int: 4294967295 would otherwise become -1, the value a reference holds
// when its row was not found.
bool IsRowId(unsigned key) { return key <= static_cast<unsigned>(INT_MAX); }

}  // namespace

bool CRepNoteLinkAdapter::IsNumbered() const { return m_pRub && m_pRub->m_nNoteMark == 1; }

void CRepNoteLinkAdapter::SetNumbered(bool numbered) {
    if (m_pRub) m_pRub->m_nNoteMark = numbered ? 1 : 0;
}

bool CRepNoteLinkAdapter::HasReference(unsigned key) const {
    return m_pRub && IsRowId(key) && m_pRub->GetNotDef().HasReference(static_cast<int>(key));
}

void CRepNoteLinkAdapter::AddReference(unsigned key) {
    if (m_pRub && IsRowId(key)) m_pRub->GetNotDef().AddReference(static_cast<int>(key));
}

void CRepNoteLinkAdapter::RemoveReference(unsigned key) {
    if (m_pRub && IsRowId(key)) m_pRub->GetNotDef().RemoveReference(static_cast<int>(key));
}

void CRepNoteLinkAdapter::SetModified() {
    if (m_pRub) m_pRub->SetModified();
}
