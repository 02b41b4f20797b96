/*
 * Keeps the names and values that report texts refer to as two pairs of parallel lists, one pair
 * for the group and one for the user; a name and its value share an index, so both lists of a pair
 * must change together. A refresh rebuilds the group pair, empties the user pair, fills it from
 * the document's field table and falls back on the group's company details if that gave nothing.
 * Separately, a visitor records the headings it is shown in a selection passed to it.
 */
#include "annualreport/fields/ArFieldMan.h"

#include "annualreport/document/ReportDoc.h"
#include "model/data/BaseBokfData.h"

// The walk moves the table's own cursor and leaves it past the last entry, so a caller cannot
// count on its earlier position.
void CArFieldVisitor::VisitDoc(CReportDoc& doc) {
    CRepFieldTab& tab = doc.GetFieldTab();
    for (tab.ResetCursor(); tab.IsValidIndex(tab.GetCursor()); tab.AdvanceCursor()) {
        const CString name = tab.GetNameAt(tab.GetCursor());
        const CString value = tab.GetValueAt(tab.GetCursor());
        if (m_pOwner->HasUserField(name) || (name.IsEmpty() && value.IsEmpty())) continue;
        m_pOwner->m_userNames.push_back(name);
        m_pOwner->m_userValues.push_back(value);
    }
    m_bDone = 1;
}

int CArFieldMan::Find(const std::vector<CString>& names, const CString& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

void CArFieldMan::RefreshFields(const CBaseBokfData* group) {
    m_groupNames.clear();
    m_groupValues.clear();
    if (!group) return;
    CString name;
    CString value;
    for (int i = 0;; ++i) {
        // Kind 0 ends the list, while a kind other than 1 is passed over. Repeated names are kept:
        // Find returns the first, but each takes up a combined index.
        const int kind = group->GetNamedValue(i, name, value);
        if (kind == 0) break;
        if (kind != 1) continue;
        m_groupNames.push_back(name);
        m_groupValues.push_back(value);
    }
}

int CArFieldMan::LoadFields(const CBaseBokfData* group) {
    // One field from a document is enough to keep the group's details out altogether; the two
    // sources are not merged.
    if (!m_userNames.empty() || !group) return 1;
    CString name;
    CString value;
    for (int i = 0; group->GetFtgUppgift(i, name, value, false); ++i) {
        if (HasUserField(name) || (name.IsEmpty() && value.IsEmpty())) continue;
        m_userNames.push_back(name);
        m_userValues.push_back(value);
    }
    return 1;
}

CString CArFieldMan::GetFieldValue(const CString& name, int* found) const {
    if (found) *found = 1;
    // A user field may carry a group field's name, since AddUserField tests the user names alone;
    // the group's value then hides it.
    if (const int g = Find(m_groupNames, name); g >= 0) return m_groupValues[static_cast<size_t>(g)];
    if (const int u = Find(m_userNames, name); u >= 0) return m_userValues[static_cast<size_t>(u)];
    if (found) *found = 0;
    return CString();
}

bool CArFieldMan::HasFieldName(const CString& name) const { return Find(m_groupNames, name) >= 0; }
bool CArFieldMan::HasUserField(const CString& name) const { return Find(m_userNames, name) >= 0; }
bool CArFieldMan::HasAnyField(const CString& name) const { return HasFieldName(name) || HasUserField(name); }

int CArFieldMan::SetUserField(int index, const CString& name) {
    if (HasFieldName(name)) return 0;
    if (IsUserIndex(index)) {
        // With 5 group fields, combined index 7 is user field 2. The value at that place stays and
        // now belongs to the new name.
        m_userNames[static_cast<size_t>(index - GetGroupCount())] = name;
    } else {
        m_userNames.push_back(name);
        m_userValues.emplace_back();
    }
    return 1;
}

int CArFieldMan::RenameUserField(int index, const CString& name) {
    if (!IsUserIndex(index)) return 0;
    m_userNames[static_cast<size_t>(index - GetGroupCount())] = name;
    return 1;
}

int CArFieldMan::SetUserFieldValue(const CString& name, const CString& value) {
    const int u = Find(m_userNames, name);
    if (u < 0) return 0;
    m_userValues[static_cast<size_t>(u)] = value;
    return 1;
}

int CArFieldMan::AddUserField(const CString& name, const CString& value) {
    if (HasUserField(name) || (name.IsEmpty() && value.IsEmpty())) return 0;
    m_userNames.push_back(name);
    m_userValues.push_back(value);
    return 1;
}

bool CArFieldMan::RemoveField(const CString& name) {
    for (auto* lists : {&m_groupNames, &m_userNames}) {
        const int i = Find(*lists, name);
        if (i < 0) continue;
        // The value list follows the name list that matched, which keeps the pair in step.
        // Removing a group field moves the user fields' combined indexes down by one.
        auto& values = lists == &m_groupNames ? m_groupValues : m_userValues;
        lists->erase(lists->begin() + i);
        values.erase(values.begin() + i);
        return true;
    }
    return false;
}

void CArFieldMan::Clear() {
    m_groupNames.clear();
    m_groupValues.clear();
    m_userNames.clear();
    m_userValues.clear();
}

namespace {
CString ArFieldAt(const std::vector<CString>& texts, int index) {
    return index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(index)] : CString();
}
}  // namespace

CString CArFieldMan::GetName(int index) const {
    return index < GetGroupCount() ? GetGroupName(index) : GetUserName(index - GetGroupCount());
}
CString CArFieldMan::GetValue(int index) const {
    return index < GetGroupCount() ? GetGroupValue(index) : GetUserValue(index - GetGroupCount());
}
CString CArFieldMan::GetGroupName(int index) const { return ArFieldAt(m_groupNames, index); }
CString CArFieldMan::GetGroupValue(int index) const { return ArFieldAt(m_groupValues, index); }
CString CArFieldMan::GetUserName(int index) const { return ArFieldAt(m_userNames, index); }
CString CArFieldMan::GetUserValue(int index) const { return ArFieldAt(m_userValues, index); }

CArFieldVisitor& CArFieldMan::BeginCollect(const CBaseBokfData* group) {
    RefreshFields(group);
    // Old user fields must go before the visit: VisitDoc skips names already held, and LoadFields
    // does nothing while one remains.
    m_userNames.clear();
    m_userValues.clear();
    m_FieldVisitor.Bind(*this);
    return m_FieldVisitor;
}

void CArFieldMan::Refresh(CReportDoc* userFieldDocument, const CBaseBokfData* group) {
    CArFieldVisitor& collect = BeginCollect(group);
    if (userFieldDocument) collect.VisitDoc(*userFieldDocument);
    (void)LoadFields(group);
}

void CRepVisitorSelArDoc::VisitRub(CReportRub& rub) {
    // The count runs on past the storage: with room for 3 and 5 headings, 3 are stored and the
    // count is 5. Entries from an earlier run are not cleared, so those beyond the count are
    // stale.
    if (m_pList->count >= 0 && m_pList->count < static_cast<int>(m_pList->entries.size()))
        m_pList->entries[static_cast<size_t>(m_pList->count)].rub = &rub;
    ++m_pList->count;
}

int CRepVisitorSelArDoc::CollectDocuments(CReportCtrl& ctrl) {
    m_pList->count = 0;
    VisitCtrl(ctrl);
    return m_pList->count;
}

int CRepVisitorSelArDoc::CollectDocuments(CReportDoc* doc) {
    m_pList->count = 0;
    if (doc) VisitDoc(*doc);
    return m_pList->count;
}
