// Helpers of the tree tests: node lists built from a short description, and
// the write access held for one test.
#pragma once

#include <initializer_list>
#include <memory>

#include "uiframework/tree/TreeNodeList.h"

struct TreeNodeSpec {
    int level;
    int kind;
    const char* text;
    int expanded = 1;
    int tag = 0;  // 0: the list's next tag
};

// Appends the nodes in order; an end node (kind 6, level -1) closes the list
// unless the description ends with one.
inline void FillTreeNodes(CTreeNodePtrList& list, std::initializer_list<TreeNodeSpec> nodes, bool addEnd = true) {
    bool ended = false;
    for (const TreeNodeSpec& spec : nodes) {
        const int tag = spec.tag != 0 ? spec.tag : list.NextTag();
        list.AddTail(std::make_unique<CNodeInfo>(spec.level, spec.text, spec.kind, spec.expanded, tag));
        ended = spec.kind == kNodeEnd;
    }
    if (addEnd && !ended) list.AddTail(std::make_unique<CNodeInfo>(-1, "", kNodeEnd, 0, list.NextTag()));
}

// The node at the index, by its text, for readable expectations.
inline CString TreeNodeText(const CTreeNodePtrList& list, int index) {
    const CNodeInfo* node = list.GetAt(index);
    return node ? node->text : CString("<none>");
}

class WriteAccessScope {
public:
    explicit WriteAccessScope(int access) : m_previous(GetWriteAccess()) { SetWriteAccess(access); }
    ~WriteAccessScope() { SetWriteAccess(m_previous); }
    WriteAccessScope(const WriteAccessScope&) = delete;
    WriteAccessScope& operator=(const WriteAccessScope&) = delete;

private:
    int m_previous;
};
