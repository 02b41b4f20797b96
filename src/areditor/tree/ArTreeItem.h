// The nodes of the editor's document tree: the root "Årsredovisning" and
// one node per heading of the data document, in document order, each with
// its level. The nodes are rebuilt from the document by CArTreeVisitor
// after every change of the document's structure; the rebuild reuses the
// nodes in order, so each position keeps its expanded state, and deletes
// only the nodes left over at the end.
//
// The list is also the document tree the heading editor (CArRubMan) walks
// through CArDocTree. No Qt here: the list box (ArTreeListBox.h) shows it.
#pragma once

#include <functional>

#include "annualreport/controller/ArRubMan.h"
#include "annualreport/document/RepVisitor.h"
#include "uiframework/tree/TreeNodeList.h"

class CArReportCtrl;
class CArTreeItemList;
class CReportRub;

// The heading editor sees the tree's nodes through this opaque class.
class CArDocTreeItem {
public:
    virtual ~CArDocTreeItem() = default;
};

class CArTreeItem : public CNodeInfo, public CArDocTreeItem {
public:
    // A heading node: the heading's display title, kind 2.
    CArTreeItem(CReportRub* rub, int level);
    // The root node: no heading, level 0, kind 0.
    explicit CArTreeItem(const CString& text);
    ~CArTreeItem() override;

    // The status picture by level and the heading's status (the argument
    // is not looked at); the root has none.
    HNodeIcon GetIcon(bool alternate) const override;
    // The picture's resource number by level and status; 0 for none.
    static int IconId(int level, int status);

    CReportRub* GetRub() const { return m_pRub; }
    bool IsRub() const { return m_bIsRub != 0 && m_pRub; }
    // The node takes another heading (the visitor's reuse).
    void SetRub(CReportRub* rub, int level);

private:
    CReportRub* m_pRub = nullptr;
    int m_bIsRub = 0;
};

// Rebuilds the nodes of its list from the report controller's data
// document.
class CArTreeVisitor : public CRepVisitorBase {
public:
    explicit CArTreeVisitor(CArTreeItemList& list) : m_list(list) {}

    // With a template and a data document the data document is visited;
    // otherwise the nodes stay as they are.
    void VisitCtrl(CReportCtrl& ctrl) override;
    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rub) override;

    bool HasDocument() const { return m_bDocument != 0; }

private:
    CArTreeItemList& m_list;
    CNodeInfo* m_pCursor = nullptr;
    int m_nLevel = 0;
    int m_bDocument = 1;
    int m_nPosition = 0;
};

class CArTreeItemList : public CTreeNodePtrList, public CArDocTree {
public:
    CArTreeItemList();
    ~CArTreeItemList() override;

    // The root node when the list is empty (text 63037).
    CArTreeItem* EnsureRoot();
    // The visitor's rebuild from the controller.
    void Rebuild(CArReportCtrl& ctrl);
    CArTreeVisitor& GetVisitor() { return m_visitor; }

    // What refills the list box that shows the list after a rebuild (set
    // by the box).
    void SetRefill(std::function<void()> refill) { m_refill = std::move(refill); }
    void Refill() const {
        if (m_refill) m_refill();
    }

    // The node's item, null for a node of another class.
    static CArTreeItem* AsItem(CNodeInfo* node) { return dynamic_cast<CArTreeItem*>(node); }
    CArTreeItem* ItemAt(int index) const { return AsItem(GetAt(index)); }
    // The first node that shows the heading; null when none.
    CArTreeItem* FindRubNode(const CReportRub* rub) const;
    // The nearest preceding node of a lower level; null for the first
    // node and nodes outside.
    CArTreeItem* GetParentItemOf(const CNodeInfo* node) const;

    // CArDocTree, for the heading editor.
    CArDocTreeItem* GetFirstItem() const override;
    CArDocTreeItem* GetNextItem(CArDocTreeItem* item) const override;
    CArDocTreeItem* GetParentItem(CArDocTreeItem* item) const override;
    int GetKind(CArDocTreeItem* item) const override;
    int GetLevel(CArDocTreeItem* item) const override;
    CReportRub* GetRub(CArDocTreeItem* item) const override;

private:
    CArTreeVisitor m_visitor;
    std::function<void()> m_refill;
};

// The tree item behind an opaque heading-editor item.
inline CArTreeItem* ArTreeItemOf(CArDocTreeItem* item) { return static_cast<CArTreeItem*>(item); }
