// The flat tree node list the template trees stand on: nodes in tree order,
// each carrying its depth, the list owning its nodes. Only what the
// templates use; the dialog library's own node list replaces this file.
#pragma once

#include <vector>

#include "platform/CString.h"

class CNodeInfo {
public:
    CNodeInfo() = default;
    CNodeInfo(int level, const CString& text, int kind, int expanded, int tag)
        : m_strText(text), m_nKind(kind), m_nLevel(level), m_nExpanded(expanded), m_nTag(tag) {}
    CNodeInfo(const CNodeInfo&) = default;
    CNodeInfo& operator=(const CNodeInfo&) = default;
    virtual ~CNodeInfo() = default;

    virtual bool HasTag(int key) const { return m_nTag == key; }

    CString m_strText;
    int m_nKind = -1;
    int m_nLevel = -1;
    int m_nListed = 0;
    int m_nExpanded = 0;
    int m_nTag = 0;
    unsigned char m_bMarked = 0;
};

class CTreeNodePtrList {
public:
    CTreeNodePtrList() = default;
    CTreeNodePtrList(const CTreeNodePtrList&) = delete;
    CTreeNodePtrList& operator=(const CTreeNodePtrList&) = delete;
    virtual ~CTreeNodePtrList() { DeleteAll(); }

    // Deletes every node; the count deleted, -1 when the list was empty.
    int DeleteAll();
    // One more than the largest tag (at least 2, tags of -1 ignored); 2 for
    // an empty list.
    virtual int NextTag() const;
    virtual CNodeInfo* GetFirst() const { return m_nodes.empty() ? nullptr : m_nodes.front(); }
    virtual CNodeInfo* GetLast() const { return m_nodes.empty() ? nullptr : m_nodes.back(); }
    virtual CNodeInfo* GetNext(const CNodeInfo* node) const;
    virtual CNodeInfo* GetPrev(const CNodeInfo* node) const;
    // The nearest preceding node of a lower level; the first node when
    // there is none; none for the first node or a node not in the list.
    virtual CNodeInfo* GetParent(const CNodeInfo* node) const;

    void AddTail(CNodeInfo* node) { m_nodes.push_back(node); }
    // Inserts behind after; false when after is not in the list.
    bool InsertAfter(CNodeInfo* node, const CNodeInfo* after);
    // Takes one node out of the list, deleting it when asked: 1, or 0 when
    // it is not in the list.
    int RemoveNode(CNodeInfo* node, bool deleteNode);
    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    bool IsEmpty() const { return m_nodes.empty(); }

private:
    int IndexOf(const CNodeInfo* node) const;

    std::vector<CNodeInfo*> m_nodes;
};
