/*
 * Compares a template document with a data document by heading name and brings chosen differences
 * into the data document. The comparison builds a tree of entries shaped like the template, each
 * marked as existing or missing. Update then walks that tree: ticked missing headings are copied
 * in, and existing ones get new alternatives and help text. The entries are built on the
 * template's own headings, so the template must live as long as they are used. Update does not
 * refresh the entries' marks, so Recompare belongs before another Update, or the same headings
 * would be inserted again.
 */
#include "annualreport/controller/RepDiffDoc.h"

#include <algorithm>

#include "annualreport/document/ReportDoc.h"

namespace {

// A copy of the template heading without its sub-headings, made part of
// the data document and tracked.
std::unique_ptr<CReportRub> DataCopyOf(const CReportRub& templateRub) {
    auto copy = std::make_unique<CReportRub>(templateRub, false);
    copy->MarkAll();
    copy->Mark();
    return copy;
}

// The template's alternatives the data heading lacks are appended; a chosen
// alternative that differs from the template's of its name is marked
// changed and loses the saved one.
void MergeAlternatives(const CReportRub& source, CReportRub& dest) {
    // Alternatives are matched by name alone. One that the data heading already has is never
    // overwritten here, even when its content differs.
    for (int i = 0; i < source.GetAltCount(); ++i) {
        const CReportAlt* alt = source.GetAlt(i);
        if (alt && !dest.FindAltByName(alt->GetName())) dest.AddAlt(std::make_unique<CReportAlt>(*alt));
    }
    CReportAlt* chosen = dest.PeekCurrentAlt();
    if (!chosen) return;
    // No match means that the alternative exists only in the data document, and it is left as it
    // is.
    const CReportAlt* same = source.FindAltByName(chosen->GetName());
    if (!same || same->IsEqual(*chosen)) return;
    dest.DiscardSavedAlt();
    chosen->SetModified();
}

// Only an empty help text is filled, so a text already in the data document stays.
void TakeHelpText(const CReportRub& source, CReportRub& dest) {
    if (dest.m_strHelpText.IsEmpty() && !source.m_strHelpText.IsEmpty()) dest.m_strHelpText = source.m_strHelpText;
}

// The entries of a template heading's sub-headings, matched under the data
// heading (none: all missing).
void CompareChildren(CRepDiffRub& entry, const CReportRub& templateRub, const CReportRub* dataRub) {
    for (int i = 0; i < templateRub.GetSubRubCount(); ++i) {
        CReportRub* sub = templateRub.GetSubRub(i);
        // The search covers only the sub-headings of the matched parent: a heading moved elsewhere
        // in the data document counts as missing here.
        const CReportRub* match = dataRub ? dataRub->FindSubRub(sub->GetName()) : nullptr;
        CRepDiffRub* child = entry.AddChild(std::make_unique<CRepDiffRub>(sub));
        child->SetExists(match != nullptr);
        CompareChildren(*child, *sub, match);
    }
}
}  // namespace

// Entries ---------------------------------------------------------------------------

CRepDiffRub* CRepDiffRub::AddChild(std::unique_ptr<CRepDiffRub> child) {
    if (!child) return nullptr;
    child->m_pParent = this;
    m_children.push_back(std::move(child));
    // The pointer stays valid as the list grows, because the vector moves the owning pointers and
    // not the entries.
    return m_children.back().get();
}

CRepDiffRub* CRepDiffRub::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

// The entry itself is not counted: one child that has two children gives 3.
int CRepDiffRub::GetDescendantCount() const {
    int count = 0;
    for (const auto& child : m_children) count += 1 + child->GetDescendantCount();
    return count;
}

// Numbers the subtree with each entry before its children, 0 being this entry. With children B
// (two children of its own) and C, index 4 becomes 3, B's size of 3 is subtracted, and the
// remaining 0 gives C.
CRepDiffRub* CRepDiffRub::GetSubtreeEntry(int index) {
    if (index == 0) return this;
    if (index < 0) return nullptr;
    --index;
    for (const auto& child : m_children) {
        const int size = 1 + child->GetDescendantCount();
        if (index < size) return child->GetSubtreeEntry(index);
        index -= size;
    }
    return nullptr;
}

// The two flags are set together so that they stay opposite; the update tests both.
void CRepDiffRub::SetExists(bool exists) {
    m_bExists = exists ? 1 : 0;
    m_bMissing = exists ? 0 : 1;
}

bool CRepDiffRub::HasXbrlInSubtree() const {
    if (m_pRub && m_pRub->HasXbrlAlt()) return true;
    for (const auto& child : m_children)
        if (child->HasXbrlInSubtree()) return true;
    return false;
}

// The heading's own alternatives are enough, whatever its children hold. Failing that, all the
// children must pass.
bool CRepDiffRub::IsAllXbrl() const {
    if (m_pRub && m_pRub->AllAltsXbrl()) return true;
    // Without this test an entry with no children would pass, since the loop would find nothing
    // against it.
    if (m_children.empty()) return false;
    for (const auto& child : m_children)
        if (!child->IsAllXbrl()) return false;
    return true;
}

bool CRepDiffRub::HasK2InSubtree() const {
    if (m_pRub && m_pRub->HasK2Alt()) return true;
    for (const auto& child : m_children)
        if (child->HasK2InSubtree()) return true;
    return false;
}

bool CRepDiffRub::HasK3InSubtree() const {
    if (m_pRub && m_pRub->HasK3Alt()) return true;
    for (const auto& child : m_children)
        if (child->HasK3InSubtree()) return true;
    return false;
}

// Follows the same rule as IsAllXbrl: the heading itself passes, or it has children and all of
// them do.
bool CRepDiffRub::IsAllRegimeOnly() const {
    if (m_pRub && m_pRub->AllAltsRegimeOnly()) return true;
    if (m_children.empty()) return false;
    for (const auto& child : m_children)
        if (!child->IsAllRegimeOnly()) return false;
    return true;
}

// The comparison -----------------------------------------------------------------

void CRepDiffDoc::ClearDiff() { m_entries.clear(); }

// Entries are appended to those already there, so a fresh comparison needs ClearDiff first.
// Without a data document every entry is marked missing.
void CRepDiffDoc::CompareWith(CReportDoc* templateDoc, CReportDoc* dataDoc) {
    if (!templateDoc) return;
    for (int i = 0; i < templateDoc->GetRubCount(); ++i) {
        CReportRub* rub = templateDoc->GetRub(i);
        const CReportRub* match = dataDoc ? dataDoc->GetRubByName(rub->GetName()) : nullptr;
        CRepDiffRub* entry = AddEntry(std::make_unique<CRepDiffRub>(rub));
        entry->SetExists(match != nullptr);
        CompareChildren(*entry, *rub, match);
    }
}

// The old entries are destroyed, so pointers got from GetEntry or GetTopEntry must not be kept
// across this call.
void CRepDiffDoc::Recompare() {
    ClearDiff();
    CompareWith(m_pTemplateDoc, m_pDataDoc);
}

int CRepDiffDoc::GetCount() const {
    int count = 0;
    for (const auto& entry : m_entries) count += 1 + entry->GetDescendantCount();
    return count;
}

// The flat index runs through each top entry's whole subtree before the next. With subtrees of 3
// and 2 entries, index 3 becomes 0 in the second and gives its top entry.
CRepDiffRub* CRepDiffDoc::GetEntry(int flatIndex) const {
    if (flatIndex < 0) return nullptr;
    for (const auto& entry : m_entries) {
        const int size = 1 + entry->GetDescendantCount();
        if (flatIndex < size) return entry->GetSubtreeEntry(flatIndex);
        flatIndex -= size;
    }
    return nullptr;
}

// Counts top entries only, unlike the flat index of GetEntry.
CRepDiffRub* CRepDiffDoc::GetTopEntry(int index) const {
    if (index < 0 || index >= GetTopCount()) return nullptr;
    return m_entries[static_cast<size_t>(index)].get();
}

CRepDiffRub* CRepDiffDoc::AddEntry(std::unique_ptr<CRepDiffRub> entry) {
    if (!entry) return nullptr;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

// The update from the template --------------------------------------------------

void CRepDiffDoc::Update() {
    // The reference of an earlier update may name a heading that is gone by
    // now; the editor must never be handed that.
    m_pLastInsertedRub = nullptr;
    CReportDoc* data = m_pDataDoc;
    if (!data) return;
    const bool hadRubs = data->GetRubCount() > 0;
    // Where the next missing heading goes: just after the last one inserted or matched, -1 before
    // there is one. With B and D in the data and A and C ticked, A goes in at 0, B is then found
    // at 1, and C goes in at 2, giving A, B, C, D.
    int position = -1;
    for (const auto& entry : m_entries) {
        const CReportRub* rub = entry->GetRub();
        if (!rub) continue;
        if (entry->IsTicked() && entry->IsMissing()) {
            std::unique_ptr<CReportRub> copy = DataCopyOf(*rub);
            // Taken before the move, since the document owns the copy afterwards.
            CReportRub* inserted = copy.get();
            if (position == -1) {
                data->InsertRub(hadRubs ? 0 : data->GetRubCount(), std::move(copy));
                position = 1;
            } else if (position >= data->GetRubCount()) {
                data->InsertRub(data->GetRubCount(), std::move(copy));
                ++position;
            } else {
                data->InsertRub(position, std::move(copy));
                ++position;
            }
            // The copy came without sub-headings, so only those ticked on their own are added
            // below it.
            UpdateSub(*inserted, *entry, false);
        } else if (entry->Exists()) {
            // Looked up again by name because earlier insertions have shifted the indexes.
            const int index = data->FindRubIndex(rub->GetName());
            // The data document changed since the comparison: nothing to
            // bring up to date.
            if (index < 0) continue;
            // The position follows the data document's order, so a new heading lands after its
            // template neighbour even where the headings have been rearranged.
            position = index;
            CReportRub& match = *data->GetRub(index);
            MergeAlternatives(*rub, match);
            TakeHelpText(*rub, match);
            UpdateSub(match, *entry, false);
            ++position;
        }
    }
}

void CRepDiffDoc::UpdateSub(CReportRub& parent, const CRepDiffRub& entry, bool upperLevel) {
    // Read before anything is inserted, as the first insertion would change the answer.
    const bool hadSubRubs = parent.GetSubRubCount() > 0;
    int position = -1;
    for (int i = 0; i < entry.GetChildCount(); ++i) {
        const CRepDiffRub& child = *entry.GetChild(i);
        const CReportRub* rub = child.GetRub();
        if (!rub) continue;
        // The children of a level-1 or level-2 heading may be inserted at
        // any depth in restricted mode.
        const bool childUpper = upperLevel || rub->GetLevel() == 1 || rub->GetLevel() == 2;
        if (child.IsTicked() && child.IsMissing()) {
            // The whole subtree of a skipped heading is left out, since the recursion below is not
            // reached.
            if (m_bRestrictedUpdate && rub->GetLevel() >= 3 && !upperLevel) continue;
            std::unique_ptr<CReportRub> copy = DataCopyOf(*rub);
            CReportRub* inserted = copy.get();
            // Overwritten at each insertion, also in the recursion, so it ends at the last heading
            // inserted in the walk.
            m_pLastInsertedRub = inserted;
            if (position != -1) {
                parent.InsertSubRub(std::min(position, parent.GetSubRubCount()), std::move(copy));
                ++position;
            } else if (hadSubRubs) {
                parent.InsertSubRub(0, std::move(copy));
                position = 1;
            } else {
                // The position stays -1 here, so the following missing headings are appended too
                // and keep the template's order.
                parent.InsertSubRub(parent.GetSubRubCount(), std::move(copy));
            }
            UpdateSub(*inserted, child, childUpper);
        } else if (child.Exists()) {
            const int index = parent.FindSubRubIndex(rub->GetName());
            if (index < 0) continue;
            position = index;
            CReportRub& match = *parent.GetSubRub(index);
            TakeHelpText(*rub, match);
            MergeAlternatives(*rub, match);
            UpdateSub(match, child, childUpper);
            ++position;
        }
    }
}

// The restricted mode ----------------------------------------------------------------

CRepRestrictedUpdateScope::CRepRestrictedUpdateScope(CRepDiffDoc& diff)
    : m_diff(diff), m_bPrevious(diff.m_bRestrictedUpdate) {
    // The earlier value is put back by the destructor, also when an exception ends the scope, so
    // an inner scope does not end the restricted mode of an outer one.
    m_diff.m_bRestrictedUpdate = true;
}
CRepRestrictedUpdateScope::~CRepRestrictedUpdateScope() { m_diff.m_bRestrictedUpdate = m_bPrevious; }
