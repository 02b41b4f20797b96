// The comparison of the template document with the group's data document,
// heading by heading and by name: one entry per template heading, telling
// whether the data document has a heading of that name at the same place.
// The editor ticks missing entries; the update from the template inserts
// the ticked headings at their template places and brings the existing
// ones up to date with the template's alternatives and help texts.
#pragma once

#include <memory>
#include <vector>

class CReportDoc;
class CReportRub;
class CRepDiffRub;
using CRepDiffRubArray = std::vector<std::unique_ptr<CRepDiffRub>>;

class CRepDiffRub {
public:
    explicit CRepDiffRub(CReportRub* rub) : m_pRub(rub) {}
    CRepDiffRub(const CRepDiffRub&) = delete;
    CRepDiffRub& operator=(const CRepDiffRub&) = delete;

    // The entry, its parent set; the entry.
    CRepDiffRub* AddChild(std::unique_ptr<CRepDiffRub> child);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Null outside.
    CRepDiffRub* GetChild(int index) const;
    // The child at the stored index; null when it lies outside.
    CRepDiffRub* GetIndexedChild() const { return GetChild(m_nIndex); }
    CRepDiffRub* GetParent() const { return m_pParent; }
    // Every entry below this one, at any depth.
    int GetDescendantCount() const;
    // Within the subtree in flattened order (0: this entry); null outside.
    CRepDiffRub* GetSubtreeEntry(int index);

    CReportRub* GetRub() const { return m_pRub; }
    void SetRub(CReportRub* rub) { m_pRub = rub; }
    bool Exists() const { return m_bExists != 0; }
    bool IsMissing() const { return m_bMissing != 0; }
    // Sets missing to the opposite.
    void SetExists(bool exists);
    bool IsTicked() const { return m_bTicked != 0; }
    void SetTicked(bool ticked) { m_bTicked = ticked ? 1 : 0; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }

    // Subtree tests for the editor's marks.
    bool HasXbrlInSubtree() const;
    bool IsAllXbrl() const;
    bool HasK2InSubtree() const;
    bool HasK3InSubtree() const;
    bool IsAllRegimeOnly() const;

private:
    CRepDiffRubArray m_children;
    CRepDiffRub* m_pParent = nullptr;
    CReportRub* m_pRub;
    int m_bExists = 0;
    int m_bMissing = 1;
    int m_bTicked = 0;
    int m_nIndex = -1;
};

class CRepDiffDoc {
public:
    CRepDiffDoc() = default;
    CRepDiffDoc(const CRepDiffDoc&) = delete;
    CRepDiffDoc& operator=(const CRepDiffDoc&) = delete;

    // Not owned; set before each use.
    void SetDocuments(CReportDoc* templateDoc, CReportDoc* dataDoc) {
        m_pTemplateDoc = templateDoc;
        m_pDataDoc = dataDoc;
    }
    CReportDoc* GetTemplateDoc() const { return m_pTemplateDoc; }
    CReportDoc* GetDataDoc() const { return m_pDataDoc; }

    void ClearDiff();
    // Appends an entry for every template heading (nothing without a
    // template document).
    void CompareWith(CReportDoc* templateDoc, CReportDoc* dataDoc);
    // ClearDiff and CompareWith over the documents held.
    void Recompare();
    // Inserts the ticked missing headings into the data document at their
    // template places and merges the template's alternatives and help texts
    // into the existing ones.
    void Update();
    // Whether a restricted-update scope is raised over this comparison.
    bool IsRestrictedUpdate() const { return m_bRestrictedUpdate; }
    // The sub-heading the last update inserted, for the editor to select
    // after its command; null when the last update inserted none. Forgotten
    // at every update and when the data document goes (the controller), or
    // the heading is deleted (the editor).
    CReportRub* GetLastInsertedRub() const { return m_pLastInsertedRub; }
    void ClearLastInsertedRub() { m_pLastInsertedRub = nullptr; }

    // The total in flattened order (an entry, then its children, depth
    // first).
    int GetCount() const;
    CRepDiffRub* GetEntry(int flatIndex) const;
    int GetTopCount() const { return static_cast<int>(m_entries.size()); }
    CRepDiffRub* GetTopEntry(int index) const;
    CRepDiffRub* AddEntry(std::unique_ptr<CRepDiffRub> entry);

    // Kept for the editor's standard-document tree.
    int m_nIndex1 = -1;
    int m_nIndex2 = 0;
    std::vector<CRepDiffRub*> m_selected;
    int m_nIndex3 = -1;

private:
    friend class CRepRestrictedUpdateScope;

    void UpdateSub(CReportRub& parent, const CRepDiffRub& entry, bool upperLevel);

    CReportDoc* m_pTemplateDoc = nullptr;
    CReportDoc* m_pDataDoc = nullptr;
    CRepDiffRubArray m_entries;
    bool m_bRestrictedUpdate = false;
    CReportRub* m_pLastInsertedRub = nullptr;
};

// The restricted mode of a comparison's update: while a scope lives, a
// missing heading of level 3 or deeper hanging directly under a top-level
// heading is not inserted. The editor's command for adding standard
// documents raises it; scopes nest.
class CRepRestrictedUpdateScope {
public:
    explicit CRepRestrictedUpdateScope(CRepDiffDoc& diff);
    ~CRepRestrictedUpdateScope();
    CRepRestrictedUpdateScope(const CRepRestrictedUpdateScope&) = delete;
    CRepRestrictedUpdateScope& operator=(const CRepRestrictedUpdateScope&) = delete;

private:
    CRepDiffDoc& m_diff;
    bool m_bPrevious;
};
