/*
 * Shows the document tree and passes clicks and menu choices on to the windows around it. The
 * constructor ties the box to its own node list and leaves a refill callback there, so a rebuild
 * of the nodes also renews the rows; the destructor unties both. Collapsing and moving start from
 * the selected node and refuse the null node. The status pictures are painted in code and stored
 * in the application's table under the numbers that CArTreeItem::IconId gives.
 */
#include "areditor/tree/ArTreeListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "model/data/Status.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/menus/RButtonMenu.h"

CArTreeListBox::CArTreeListBox(QWidget* parent) : CPTreeList(parent) {
    // The pictures are drawn with the first tree, not at start-up: a session
    // that never opens the annual report never needs them.
    if (!GetAppIcon(CArTreeItem::IconId(1, CStatus::kKlar))) LoadArTreeIcons();
    ShowNodeList(&m_list);
    // The callback captures this box, so it must not outlive it; the destructor takes it away.
    m_list.SetRefill([this] { FillList(); });
    // Without tracking, Qt reports mouse moves only while a button is held, and the title tip
    // would not follow a hovering mouse.
    setMouseTracking(true);
}

// m_list is a member and is destroyed before the base class part, so the base has to let go of it
// here.
CArTreeListBox::~CArTreeListBox() {
    m_list.SetRefill({});
    ShowNodeList(nullptr);
}

COLORREF CArTreeListBox::SelectionColour(bool hasFocus) {
    const bool plainColours =
        GetSysColor(COLOR_WINDOW) == RGB(255, 255, 255) && GetSysColor(COLOR_WINDOWTEXT) == RGB(0, 0, 0);
    return hasFocus || !plainColours ? GetSysColor(COLOR_HIGHLIGHT) : RGB(192, 192, 192);
}

void CArTreeListBox::DrawColumns(CTreeRowPainter& painter, const CRect& rect, unsigned itemState,
                                 const CString& text, const CNodeInfo* node, int colourMode, bool print) {
    const bool selected = !print && (itemState & kStateSelected) != 0;
    // The fill comes before the base class draws, or it would cover the text. Printed rows never
    // count as selected.
    if (selected) painter.FillRect(rect, SelectionColour(hasFocus()));
    CPTreeList::DrawColumns(painter, rect, itemState, text, node, selected ? 2 : colourMode, print);
}

// A level 2 node with a picture and no shift starts at rowLeft + 2 * kIndent + 30. OnMouseMove
// shows the tip only to the right of this edge.
int CArTreeListBox::TextLeft(const CNodeInfo& node, int rowLeft) const {
    int left = rowLeft + kIndent * node.level;
    if (node.IsShifted()) left += kShift;
    if (GetNodeIcon(&node, false)) left += 30;
    return left;
}

void CArTreeListBox::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint());
    CPTreeList::mouseMoveEvent(event);
}

void CArTreeListBox::OnMouseMove(const QPoint& point) {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return;
    const CNodeInfo* node = GetNodeAt(index.row());
    if (!node || node == GetNullNode()) return;
    const QRect row = visualRect(index);
    const int left = TextLeft(*node, row.left());
    if (left >= point.x()) return;
    if (!m_tip.IsCreated()) m_tip.Create(this);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1: a row from 0 with
    // width 200 has right() 199 and passes 200.
    m_tip.Show(node->text, 3, false, CRect(left, row.top() - 3, row.right() + 1, row.bottom() + 1));
}

void CArTreeListBox::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so that the selection is already on the clicked row when the
    // dialog is told.
    CPTreeList::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) NotifySelectionChange();
}

void CArTreeListBox::NotifySelectionChange() {
    // Under a parent that is not a CPDialog the notice is dropped.
    if (auto* dialog = dynamic_cast<CPDialog*>(parentWidget())) dialog->SendCommand(this, LBN_SELCHANGE);
}

int CArTreeListBox::AddContextMenuItems(int, int) { return OnPrepareMenu(); }

int CArTreeListBox::OnPrepareMenu() {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return 0;
    menu->AddSeparator();
    const CNodeInfo* selected = GetSelectedNode();
    // The root, level 0, is no document and gets no modify entry; the other entry is added
    // regardless of the selection.
    if (selected && selected != GetNullNode() && selected->level > 0) {
        // m_owner turns null by itself when the editor window is destroyed, and the parent then
        // takes its place.
        QWidget* editor = m_owner ? m_owner.data() : parentWidget();
        menu->AddCommand("Ändra dokument ...\tAlt+Enter", kArTreeModifyDocCommand, true, editor);
    }
    QWidget* window = m_frame ? m_frame->FindMDIChild("CArMDI") : nullptr;
    menu->AddCommand("Uppgifter ÅR ...", kArTreeMatrixCommand, true, window);
    return 1;
}

void CArTreeListBox::CollapseBranch() {
    CNodeInfo* node = GetSelectedNode();
    if (!node || node == GetNullNode()) return;
    // From a level 4 node this climbs over level 3 to the level 2 node. A node already on level 2
    // or above is taken as it is.
    while (node->level > 2) {
        CNodeInfo* parent = m_list.GetParentItemOf(node);
        if (!parent) break;
        node = parent;
    }
    // Collapse wants the row as well as the node, so the rows are searched; a node without a row
    // is left alone.
    for (int row = 0; row < count(); ++row) {
        if (GetNodeAt(row) == node) {
            Collapse(node, row);
            return;
        }
    }
}

// The root may not move: the visitor counts on it at position 0 and places the headings after it.
bool CArTreeListBox::MoveSelectedDown() {
    CNodeInfo* node = GetSelectedNode();
    if (!node || node == GetNullNode() || node->level <= 0) return false;
    return MoveNodeDown(node, false);
}

bool CArTreeListBox::MoveSelectedUp() {
    CNodeInfo* node = GetSelectedNode();
    if (!node || node == GetNullNode() || node->level <= 0) return false;
    return MoveNodeUp(node, false);
}

// The pictures ---------------------------------------------------------------------------------

namespace {

// A sheet of paper (a top-level document: a larger sheet with a folded
// corner) with the status mark: a green tick for done, an orange pencil
// stroke for changed.
QPixmap ArTreeIconPicture(bool top, int status) {
    // Clear of the expander box, which reaches a few pixels into the
    // picture's place.
    QPixmap picture(22, 16);
    // A new QPixmap has undefined content, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Moves the drawing 5 to the right: the large sheet, 2.5 to 13.5, lands at 7.5 to 18.5 within
    // the width of 22.
    painter.translate(5, 0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF sheet = top ? QRectF(2.5, 0.5, 11, 15) : QRectF(4.5, 2.5, 9, 12);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    // Both sheet sizes lose a corner of 3 by 3 at the top right.
    outline.lineTo(sheet.right() - 3, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + 3);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(70, 90, 130), 1));
    painter.setBrush(top ? QColor(236, 242, 252) : QColor(255, 255, 255));
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(160, 170, 190), 1));
    // The large sheet gets four text lines (4.5, 7, 9.5, 12), the small one three (6.5, 9, 11.5).
    for (qreal y = sheet.top() + 4; y < sheet.bottom() - 2; y += 2.5)
        painter.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
    // These numbers have to agree with CStatus::kKlar and kAndrad, by which IconId picks the slot;
    // otherwise a mark is stored under another status.
    if (status == 1) {
        painter.setPen(QPen(QColor(20, 140, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(8, 12.5), QPointF(14, 4)}));
    } else if (status == 2) {
        painter.setPen(QPen(QColor(230, 120, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(6, 13), QPointF(13.5, 5.5));
    }
    return picture;
}

}  // namespace

// Stores six pictures, two sizes by three statuses. Level 2 stands for the deeper levels too,
// since IconId only sets level 1 apart. The constructor looks up a single picture to tell whether
// the set is there, so they have to be stored together.
void LoadArTreeIcons() {
    for (int top = 0; top <= 1; ++top)
        for (int status = 0; status <= 2; ++status)
            SetAppIcon(CArTreeItem::IconId(top ? 1 : 2, status), ArTreeIconPicture(top != 0, status));
}
