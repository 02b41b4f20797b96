// CArTreeListBox: the editor's document tree, the tree list box over its
// own CArTreeItemList. Every heading row shows its status picture; the
// selected row is drawn in the highlight colour, or in light grey while
// the box lacks the focus and the window colours are the plain white and
// black. A cut-off title shows whole in a title tip under the mouse. Every
// click reaches the editor as a selection change, also when the selection
// stayed, so that the editor always shows the document under the click.
#pragma once

#include <QPointer>

#include "areditor/tree/ArTreeItem.h"
#include "uiframework/list/TitleTip.h"
#include "uiframework/tree/PTreeList.h"

// The command of "Ändra dokument ..." (to the editor window) and of
// "Uppgifter ÅR ..." (to the annual-report frame).
inline constexpr int kArTreeModifyDocCommand = 45000;
inline constexpr int kArTreeMatrixCommand = 45007;

class CMainFrame;

class CArTreeListBox : public CPTreeList {
    Q_OBJECT
public:
    explicit CArTreeListBox(QWidget* parent = nullptr);
    ~CArTreeListBox() override;

    CArTreeItemList& GetItemList() { return m_list; }
    // The editor window that gets "Ändra dokument ..." (the parent when
    // none is set).
    void SetOwner(QWidget* owner) { m_owner = owner; }
    // The main window whose annual-report window gets "Uppgifter ÅR ..."
    // (none: the entry sends nowhere).
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

    bool UseSmallIcons() const override { return false; }
    bool CanCollapseRoot(int) const override { return false; }
    // The selected row: the row filled with the selection colour, its text
    // drawn in the selected colours.
    void DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState, const CString& text,
                     const CNodeInfo* node, int colourMode, bool print) override;
    // The shared context menu's entries of the tree.
    int AddContextMenuItems(int, int) override;
    int OnPrepareMenu();

    // The selected node's branch: from it up to the first node of level 2
    // or less, which is collapsed.
    void CollapseBranch();
    // The moves in the list that go before the moves in the document; false
    // when nothing moved.
    bool MoveSelectedDown();
    bool MoveSelectedUp();

    // The background of a selected row by the focus and the window colours.
    static COLORREF SelectionColour(bool hasFocus);
    CPTitleTip& GetTitleTip() { return m_tip; }
    // The row's text left edge in the box's client coordinates.
    int TextLeft(const CNodeInfo& node, int rowLeft) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnMouseMove(const QPoint& point);
    // The selection-change notice to the dialog that holds the box.
    void NotifySelectionChange();

    CPTitleTip m_tip;
    CString m_strEmpty;
    CArTreeItemList m_list;
    QPointer<QWidget> m_owner;
    QPointer<CMainFrame> m_frame;
};

// Draws the tree's status pictures (58, 59, 62, 63, 224, 225) into the
// application's picture table; the first tree made does it.
void LoadArTreeIcons();
