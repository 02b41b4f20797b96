// The list behind the standard-document dialog: the template's headings,
// flat and in template order, each with its depth, built from the
// heading-by-heading comparison of the template with the data document.
// The dialog ticks entries; the marks land on the comparison's entries,
// which the report controller's update then creates.
//
// Which headings are listed depends on the group's rules: under K3 a
// heading whose subtree offers no K3 alternative is left out; under other
// rules a heading whose own alternatives are all XBRL-only, or all K2- or
// K3-only, is left out. A heading left out takes its subtree with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

class CRepDiffDoc;
class CRepDiffRub;
class CReportRub;

class CArSItem {
public:
    CArSItem(CRepDiffRub* node, int depth) : m_pNode(node), m_nDepth(depth) {}
    virtual ~CArSItem() = default;

    CRepDiffRub* GetNode() const { return m_pNode; }
    // 1 for a top-level document, one more per level.
    int GetDepth() const { return m_nDepth; }

private:
    CRepDiffRub* m_pNode;
    int m_nDepth;
};

class CArSTree {
public:
    CArSTree() = default;
    virtual ~CArSTree();
    CArSTree(const CArSTree&) = delete;
    CArSTree& operator=(const CArSTree&) = delete;

    // The entries anew from the comparison, filtered by the rules of the
    // group of the report its template belongs to (K3 when its rule set is
    // 3), or by K3's or the other rules.
    void Build(const CRepDiffDoc& diff);
    void Build(const CRepDiffDoc& diff, bool k3);
    void Clear();

    // Entry i and every parent up to the top get the create mark.
    void MarkWithAncestors(int index);
    // Every entry below the node at any depth gets the create mark (the
    // node itself is the caller's).
    static void MarkWithDescendants(CRepDiffRub& node);
    // Entry i alone gets the create mark (its subtree is the caller's).
    void MarkEntry(int index);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CArSItem* GetEntry(int index) const;
    CString GetName(int index) const;
    int GetDepth(int index) const;
    bool IsMissing(int index) const;
    bool IsPresent(int index) const;
    bool IsMarked(int index) const;
    CString GetDocId(int index) const;
    CReportRub* GetRub(int index) const;

    bool IsAnyMarked() const { return m_bMarked != 0; }
    void SetMarked() { m_bMarked = 1; }
    bool HasEntries() const { return m_bHasEntries != 0; }

    // Whether the comparison entry is listed under the rules.
    static bool Passes(const CRepDiffRub& node, bool k3);

private:
    void AddNode(CRepDiffRub& node, bool k3);

    std::vector<std::unique_ptr<CArSItem>> m_entries;
    int m_bMarked = 0;
    int m_bHasEntries = 0;
    int m_nDepth = 0;
};
