/*
 * Keeps named values as two parallel vectors, where one index addresses both halves of a pair, so
 * additions and removals must touch both. Lookups by name go through Find, a linear search whose
 * first match wins. Values pass to the report's group when SetField adds a new name, and come back
 * through RefreshFromGroup.
 */
#include "annualreport/document/RepFieldTab.h"

#include "model/data/SamtrakData.h"

// Existing pairs stay in front of the appended ones, so a name present in both tables occurs twice
// and lookups keep giving the older value.
void CRepFieldTab::CopyFrom(const CRepFieldTab& source) {
    m_names.insert(m_names.end(), source.m_names.begin(), source.m_names.end());
    m_values.insert(m_values.end(), source.m_values.begin(), source.m_values.end());
    m_nCursor = source.m_nCursor;
    CopyElementFields(source, true);
}

int CRepFieldTab::Find(const CString& name) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// A missing name makes Find return -1, which GetValueAt treats as outside the table and answers
// with empty text.
CString CRepFieldTab::GetValue(const CString& name) const { return GetValueAt(Find(name)); }

bool CRepFieldTab::HasField(const CString& name) const { return Find(name) >= 0; }

void CRepFieldTab::SetField(const CString& name, const CString& value) {
    const int index = Find(name);
    if (index >= 0) {
        m_values[static_cast<size_t>(index)] = value;
    } else {
        m_names.push_back(name);
        m_values.push_back(value);
        // A name the group does not know is kept here only.
        if (CSamtrakData* group = Group()) (void)group->SetNamedValue(name, value);
    }
    SetModified();
}

bool CRepFieldTab::RemoveField(const CString& name) {
    const int index = Find(name);
    if (index < 0) return false;
    m_names.erase(m_names.begin() + index);
    m_values.erase(m_values.begin() + index);
    SetModified();
    return true;
}

void CRepFieldTab::RemoveAll() {
    m_names.clear();
    m_values.clear();
    SetModified();
}

CSamtrakData* CRepFieldTab::Group() const { return m_pOwner ? m_pOwner->group : nullptr; }

// Overwrites values in place without calling SetModified, so the refresh itself records no change
// here.
void CRepFieldTab::RefreshFromGroup() {
    const CSamtrakData* group = Group();
    if (!group) return;
    for (int i = 0; i < GetCount(); ++i) {
        const int named = group->FindNamedIndex(m_names[static_cast<size_t>(i)]);
        if (named != -1) m_values[static_cast<size_t>(i)] = group->GetValueText(named);
    }
}

CString CRepFieldTab::GetNameAt(int index) const {
    return IsValidIndex(index) ? m_names[static_cast<size_t>(index)] : CString();
}

CString CRepFieldTab::GetValueAt(int index) const {
    return IsValidIndex(index) ? m_values[static_cast<size_t>(index)] : CString();
}
