/*
 * Keeps a tree as a flat vector of node pointers in which order and level alone carry the
 * structure. Neighbours, parents, insertion and removal find their node by a linear search for the
 * pointer, so a node that is not in the list is simply not found.
 */
#include "setup/TreeNodeListStandIn.h"

#include <algorithm>

int CTreeNodePtrList::DeleteAll() {
    if (m_nodes.empty()) return -1;
    const int count = GetCount();
    for (CNodeInfo* node : m_nodes) delete node;
    m_nodes.clear();
    return count;
}

// The count starts from 2, so a list with tags -1 and 1 gives 3, and one with 5 and 7 gives 8.
int CTreeNodePtrList::NextTag() const {
    if (m_nodes.empty()) return 2;
    int largest = 2;
    for (const CNodeInfo* node : m_nodes)
        if (node->m_nTag != -1 && node->m_nTag > largest) largest = node->m_nTag;
    return largest + 1;
}

int CTreeNodePtrList::IndexOf(const CNodeInfo* node) const {
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    return it == m_nodes.end() ? -1 : static_cast<int>(it - m_nodes.begin());
}

CNodeInfo* CTreeNodePtrList::GetNext(const CNodeInfo* node) const {
    const int index = IndexOf(node);
    // The test for a negative index is needed: for an unknown node, index + 1 is 0 and would give
    // the first node.
    return index < 0 || index + 1 >= GetCount() ? nullptr : m_nodes[index + 1];
}

CNodeInfo* CTreeNodePtrList::GetPrev(const CNodeInfo* node) const {
    const int index = IndexOf(node);
    return index <= 0 ? nullptr : m_nodes[index - 1];
}

CNodeInfo* CTreeNodePtrList::GetParent(const CNodeInfo* node) const {
    const int index = IndexOf(node);
    if (index <= 0) return nullptr;
    // With levels 1, 2, 3, 3 the last node passes over its neighbour at level 3 and gets the node
    // at level 2.
    for (int i = index - 1; i >= 0; --i)
        if (m_nodes[i]->m_nLevel < node->m_nLevel) return m_nodes[i];
    return m_nodes.front();
}

bool CTreeNodePtrList::InsertAfter(CNodeInfo* node, const CNodeInfo* after) {
    const int index = IndexOf(after);
    // On false the list has not taken the node, which stays with the caller.
    if (index < 0) return false;
    m_nodes.insert(m_nodes.begin() + index + 1, node);
    return true;
}

int CTreeNodePtrList::RemoveNode(CNodeInfo* node, bool deleteNode) {
    const int index = IndexOf(node);
    if (index < 0) return 0;
    m_nodes.erase(m_nodes.begin() + index);
    if (deleteNode) delete node;
    return 1;
}
