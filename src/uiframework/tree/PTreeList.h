// CPTreeList: a node list (TreeNodeList.h) shown as a tree in a list box,
// one row per visible node. The rows are a plain list widget over the
// listed nodes (each row carries its node); the box draws every row itself
// (tree lines, expander box, icon, the text's tab-separated columns under
// the parent's column headings), expands and collapses by mouse and keys,
// moves nodes with their subtrees and selects by first letter.
//
// Row drawing goes through a CTreeRowPainter, so the same DrawNode draws on
// screen and, with print set, on a printed page in units twelve times as
// fine, without icons and without the row background.
#pragma once

#include <functional>

#include <QListWidget>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "uiframework/tree/TreeNodeList.h"
#include "uiframework/tree/TreeRowPainter.h"

class CPDialog;
class CPTreeList;

// The window that holds a tree list box: a double click on a document row
// asks it to open the document (posted, after the click is done).
class CPTreeListOwner {
public:
    virtual ~CPTreeListOwner() = default;
    virtual void OnTreeOpenDocument(CPTreeList* list, int row) = 0;
};

// Keeps the box from repainting while many rows change; nested guards
// repaint once, when the outermost ends.
class CSetRedrawHandler {
public:
    explicit CSetRedrawHandler(CPTreeList& list);
    virtual ~CSetRedrawHandler();
    CSetRedrawHandler(const CSetRedrawHandler&) = delete;
    CSetRedrawHandler& operator=(const CSetRedrawHandler&) = delete;

private:
    CPTreeList& m_list;
};

class CPTreeList : public QListWidget {
    Q_OBJECT
public:
    // Drawing distances on screen; printing multiplies them by kPrintScale.
    static constexpr int kIndent = 19;
    static constexpr int kExpanderHalf = 4;
    static constexpr int kLinePad = 3;
    static constexpr int kShift = 10;
    static constexpr int kPrintScale = 12;
    static constexpr int kMaxColumns = 20;
    // The item state bit of a selected row.
    static constexpr unsigned kStateSelected = 1;

    explicit CPTreeList(QWidget* parent = nullptr);
    ~CPTreeList() override;

    // Takes the place of the dialog's list box with the id.
    bool Attach(CPDialog* dialog, int id);

    // Navigation ---------------------------------------------------------------------
    // The row's node; the null node for row -1 and rows not below the node
    // count or the row count.
    virtual CNodeInfo* GetNodeAt(int row) const;
    virtual CNodeInfo* GetFirstNode() const { return m_nodeList->GetFirst(); }
    virtual CNodeInfo* GetPrevNode(const CNodeInfo* node) const;
    virtual CNodeInfo* GetNextNode(const CNodeInfo* node) const;
    virtual CNodeInfo* GetNextSibling(const CNodeInfo* node) const;
    virtual CNodeInfo* GetNextListed(const CNodeInfo* node) const;
    CNodeInfo* GetPrevListed(const CNodeInfo* node) const;
    CNodeInfo* GetPrevSibling(const CNodeInfo* node) const;
    CNodeInfo* GetParentNode(const CNodeInfo* node) const;
    virtual int GetNodeCount() const { return m_nodeCount; }
    bool IsAncestor(const CNodeInfo* node, const CNodeInfo* ancestor) const;
    bool HasChildren(const CNodeInfo* node) const;
    bool HasListedChild(const CNodeInfo* node) const;
    bool HasFolderChild(const CNodeInfo* node) const;
    CNodeInfo* GetFirstSumChild(const CNodeInfo* node) const;
    bool HasSumChild(const CNodeInfo* node) const { return GetFirstSumChild(node) != nullptr; }
    int GetSubtreeSize(const CNodeInfo* node) const;
    CNodeInfo* GetSubtreeEnd(const CNodeInfo* node) const;
    virtual bool HasTreeLine(const CNodeInfo* node) const;
    virtual bool CanExpand(const CNodeInfo* node) const;
    bool HasExpander(const CNodeInfo* node) const;
    virtual CTreeNodePtrList& GetNodeList() { return *m_nodeList; }
    const CTreeNodePtrList& GetNodeList() const { return *m_nodeList; }
    virtual HNodeIcon GetNodeIcon(const CNodeInfo* node, bool alternate) const;
    virtual HNodeIcon GetNodeStateIcon(const CNodeInfo* node, int flag) const;
    // True draws icons at 17 by 17 and narrows the icon space.
    virtual bool UseSmallIcons() const = 0;
    virtual bool CanCollapseRoot(int row) const { return true; }
    // Enters the box's own commands into the shared context menu before it
    // shows; none here.
    virtual int AddContextMenuItems(int, int) { return 0; }

    // Selection -------------------------------------------------------------------------
    bool SelectNode(const CNodeInfo* node);
    bool EnsureNodeVisible(const CNodeInfo* node);
    bool SelectNodeByText(const CString& text);
    // 0 first, 1 next, 2 previous, 3 last: the new row, or -1.
    int MoveSelection(int how);
    CNodeInfo* SelectParent(CNodeInfo* node, int row);
    CNodeInfo* GetSelectedNode() const;
    int GetCurSel() const;
    void SetCurSel(int row);

    // Filling and expanding -------------------------------------------------------------
    virtual void FillList();
    void ClearList();
    void Refresh();
    int InsertRow(int row, CNodeInfo* node);
    int Expand(CNodeInfo* node, int row);
    int ExpandAt(int row);
    void Collapse(CNodeInfo* node, int row);
    void CollapseAt(int row);
    virtual int ToggleNode(CNodeInfo* node, int row);
    void ExpandAll();
    void ExpandSubtree(CNodeInfo* node);
    void ExpandSubtreeAt(int row);
    void CollapseAll();
    void CollapseSubtree(CNodeInfo* node);
    void CollapseSubtreeAt(int row);
    void CollapseToTopLevel();
    bool ClearMarks();

    // Editing -------------------------------------------------------------------------------
    // -1 either node none, -3 the same node, -2 after inside the node's
    // subtree, 1 moved. after is set expanded even when refused.
    int MoveNode(CNodeInfo* node, CNodeInfo* after, int unused, bool keepLevels);
    bool MoveNodeUp(CNodeInfo* node, bool force);
    bool MoveNodeDown(CNodeInfo* node, bool force);
    CNodeInfo* InsertNodeAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after);
    CNodeInfo* InsertNodeAfterSubtree(std::unique_ptr<CNodeInfo> node, const CNodeInfo* subtree);
    int RemoveNode(CNodeInfo* node);
    int DeleteNode(CNodeInfo* node);
    void DeleteAllNodes();
    // Shows the nodes of a list the box does not own (none: its own again);
    // the rows are emptied and the list must outlive the box or be replaced
    // before it goes.
    void ShowNodeList(CTreeNodePtrList* list);
    void AssignNewTag(CNodeInfo* node) { node->tag = m_nodeList->NextTag(); }
    bool IsModified() const { return m_modified != 0; }

    // Files -----------------------------------------------------------------------------------
    [[nodiscard]] bool Load(const CString& path, const CNodeFactory& factory = {});
    [[nodiscard]] bool Save(const CString& path, int version) const { return m_nodeList->Save(path, version); }
    bool LoadTextFile(const CString& path, const CNodeFactory& factory = {});
    static bool FileExists(const CString& path) { return CTreeNodePtrList::FileExists(path); }
    // The column headings (control ids of the parent, negative: right
    // aligned), ended by -1; once. False when a table was set already or
    // the table is longer than 20 entries (it is kept, 21 columns count).
    bool InitTabStops(const int* table);
    int GetColumnCount() const { return m_columnCount; }
    // The heading control of a column (negative: right aligned); -1 past
    // the table.
    int GetColumnId(int index) const {
        return m_columnTable && index >= 0 && index < m_columnCount ? m_columnTable[index] : -1;
    }
    void SetExpandersOn(bool on) { m_expanders = on ? 1 : 0; }

    // Drawing ------------------------------------------------------------------------------------
    // Draws one row; print: rect in printer units, no icons, no background.
    void DrawNode(int row, const CRect& rect, CTreeRowPainter& painter, unsigned itemState, bool print);
    virtual void DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState, const CString& text,
                             const CNodeInfo* node, int colourMode, bool print);
    virtual void DrawTextPart(CTreeRowPainter& painter, const CString& text, const CRect& rect, unsigned format,
                              const CNodeInfo* node, int controlId, int colourMode);
    // The height of every row.
    int MeasureItem() const;

    // Keys as the list box hands them on: -2 handled, -1 default.
    int VKeyToItem(int key);
    int CharToItem(char ch);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // The heading control's edges in the box's coordinates; false when the
    // parent has no such control.
    virtual bool GetHeadingEdges(int controlId, int& left, int& right) const;
    void OnRButtonDown(const QPoint& point);

private:
    friend class CSetRedrawHandler;
    friend class CTreeRowDelegate;

    int RowCount() const { return count(); }
    void SetModified() { m_modified = 1; }
    // The first node of the node's subtree (the node left out) that matches.
    CNodeInfo* FindDescendant(const CNodeInfo* node, const std::function<bool(const CNodeInfo&)>& matches) const;
    // The expanded flags of a subtree, sum rows left alone.
    void SetSubtreeExpanded(CNodeInfo* node, int expanded);

    CTreeNodePtrList m_nodes;
    // The nodes shown: the box's own, or a list another object owns.
    CTreeNodePtrList* m_nodeList = &m_nodes;
    int m_redrawDepth = 0;
    int m_nodeCount = 0;
    const int* m_columnTable = nullptr;
    int m_columnCount = 0;
    int m_modified = 0;
    int m_expanders = 1;
    int m_indent = kIndent;
};
