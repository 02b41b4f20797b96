/*
 * Flattens the comparison tree into a preorder list of entries and puts the user's ticks back on
 * the comparison's own nodes. Build filters with Passes and recurses through AddNode, using
 * m_nDepth as a running level counter; the getters then reach a node through GetEntry. The entries
 * hold plain node pointers, so the comparison must outlive the list or its next Build.
 */
#include "areditor/controller/ArSTree.h"

#include "annualreport/controller/RepDiffDoc.h"
#include "annualreport/document/ReportDoc.h"

CArSTree::~CArSTree() = default;

bool CArSTree::Passes(const CRepDiffRub& node, bool k3) {
    // K3 asks about the whole subtree, so a heading survives for the sake of a child; the other
    // rules look at the node's own alternatives.
    if (k3) return node.HasK3InSubtree();
    const CReportRub* rub = node.GetRub();
    if (!rub) return true;
    return !rub->AllAltsXbrl() && !rub->AllAltsRegimeOnly();
}

void CArSTree::Build(const CRepDiffDoc& diff) {
    const CReportDoc* templateDoc = diff.GetTemplateDoc();
    // A comparison without a template is passed on as a null group.
    Build(diff, IsK3ReportGroup(templateDoc ? templateDoc->GetOwner() : nullptr));
}

void CArSTree::Build(const CRepDiffDoc& diff, bool k3) {
    // Destroys the old entries, so a CArSItem pointer kept from GetEntry is dead after a rebuild.
    Clear();
    m_nDepth = 0;
    for (int i = 0; i < diff.GetTopCount(); ++i) {
        CRepDiffRub* node = diff.GetTopEntry(i);
        if (!node || !Passes(*node, k3)) continue;
        AddNode(*node, k3);
        m_bHasEntries = 1;
    }
}

// Parent first, then children: a top node with one child that has a child gives depths 1, 2, 3.
// The decrement at the end gives siblings the same depth.
void CArSTree::AddNode(CRepDiffRub& node, bool k3) {
    ++m_nDepth;
    m_entries.push_back(std::make_unique<CArSItem>(&node, m_nDepth));
    for (int i = 0; i < node.GetChildCount(); ++i) {
        CRepDiffRub* child = node.GetChild(i);
        if (child && Passes(*child, k3)) AddNode(*child, k3);
    }
    --m_nDepth;
}

void CArSTree::Clear() {
    m_entries.clear();
    // Resets the list's own flag; ticks already set on the comparison's nodes stay.
    m_bMarked = 0;
    m_bHasEntries = 0;
}

void CArSTree::MarkWithAncestors(int index) {
    CArSItem* entry = GetEntry(index);
    if (!entry) return;
    for (CRepDiffRub* node = entry->GetNode(); node; node = node->GetParent()) node->SetTicked(true);
    m_bMarked = 1;
}

// Ticks children that Passes left out of the list too. Being static, it cannot set m_bMarked;
// SetMarked does that.
void CArSTree::MarkWithDescendants(CRepDiffRub& node) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
        CRepDiffRub* child = node.GetChild(i);
        if (!child) continue;
        child->SetTicked(true);
        MarkWithDescendants(*child);
    }
}

void CArSTree::MarkEntry(int index) {
    CArSItem* entry = GetEntry(index);
    if (!entry) return;
    entry->GetNode()->SetTicked(true);
    m_bMarked = 1;
}

// The range check the index getters rely on: a bad index ends as null, an empty string, 0 or
// false.
CArSItem* CArSTree::GetEntry(int index) const {
    return index >= 0 && index < GetCount() ? m_entries[static_cast<size_t>(index)].get() : nullptr;
}

CReportRub* CArSTree::GetRub(int index) const {
    const CArSItem* entry = GetEntry(index);
    return entry ? entry->GetNode()->GetRub() : nullptr;
}

CString CArSTree::GetName(int index) const {
    const CReportRub* rub = GetRub(index);
    return rub ? rub->GetName() : CString();
}

int CArSTree::GetDepth(int index) const {
    const CArSItem* entry = GetEntry(index);
    return entry ? entry->GetDepth() : 0;
}

bool CArSTree::IsMissing(int index) const {
    const CArSItem* entry = GetEntry(index);
    return entry && entry->GetNode()->IsMissing();
}

bool CArSTree::IsPresent(int index) const {
    const CArSItem* entry = GetEntry(index);
    return entry && entry->GetNode()->Exists();
}

bool CArSTree::IsMarked(int index) const {
    const CArSItem* entry = GetEntry(index);
    return entry && entry->GetNode()->IsTicked();
}

CString CArSTree::GetDocId(int index) const {
    const CReportRub* rub = GetRub(index);
    return rub ? rub->m_strDocId : CString();
}
