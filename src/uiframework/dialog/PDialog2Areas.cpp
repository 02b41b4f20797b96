// CPDialog2: layout areas, heading areas and the stored layout they shift.
#include "uiframework/dialog/PDialog2.h"

#include <algorithm>
#include <climits>

#include <QLabel>
#include <QPainter>

#include "platform/CharCase.h"
#include "uiframework/areas/PArea.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog2_p.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/TextTags.h"

namespace {

// The inset of an area's content inside its etched frame.
constexpr int kAreaFrameInset = 3;

// A rectangle whose corners, added to a stored layout rectangle, move its
// top by dTop and its bottom by dBottom (see CAnchorLayout::SetEntry).
QRect VerticalShift(int dTop, int dBottom) {
    QRect r;
    // QRect stores inclusive corners, hence the -1 in right and bottom: the edges one past the end
    // are then 0 and dBottom. VerticalShift(0, 10) has top 0 and bottom() 9, so y() + height() is
    // 10 and x() + width() is 0, which leaves the horizontal edges alone.
    r.setCoords(0, dTop, -1, dBottom - 1);
    return r;
}

// The platform's etched edge: a sunken outer and a raised inner line.
void DrawEtchedFrame(QPainter& painter, const QRect& rect) {
    const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
    const QColor light = ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    // The pen and brush belong to the caller's drawing, so they are put back at the end.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(shadow);
    painter.drawLine(l, t, r - 1, t);
    painter.drawLine(l, t, l, b - 1);
    painter.drawLine(l + 1, b - 1, r - 1, b - 1);
    painter.drawLine(r - 1, t + 1, r - 1, b - 1);
    // The light lines repeat the dark rectangle one pixel further right and down. At the top and
    // left they therefore lie inside the dark edge, at the bottom and right outside it, on the
    // last row and column of the rectangle.
    painter.setPen(light);
    painter.drawLine(l + 1, t + 1, r - 2, t + 1);
    painter.drawLine(l + 1, t + 1, l + 1, b - 2);
    painter.drawLine(l, b, r, b);
    painter.drawLine(r, t, r, b);
    painter.restore();
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialog as its areas see it

std::optional<QRect> CDialogAreaHost::GetCtrlRect(int id) const {
    const QWidget* w = m_dialog.GetDlgItem(id);
    // No value, as opposed to an empty rectangle, tells the area that the control does not exist.
    if (!w) return std::nullopt;
    return w->geometry();
}

void CDialogAreaHost::SetCtrlRect(int id, const QRect& rect) {
    if (QWidget* w = m_dialog.GetDlgItem(id)) w->setGeometry(rect);
}

bool CDialogAreaHost::IsCtrlVisible(int id) const {
    const QWidget* w = m_dialog.GetDlgItem(id);
    // isHidden() asks whether the control itself was hidden. isVisible() would also be false for
    // every control as long as the dialog is not on the screen, for instance during
    // initialisation.
    return w && !w->isHidden();
}

bool CDialogAreaHost::IsCtrlEnabled(int id) const {
    const QWidget* w = m_dialog.GetDlgItem(id);
    return w && !w->testAttribute(Qt::WA_Disabled);
}

bool CDialogAreaHost::IsCtrlTabStop(int id) const {
    const QWidget* w = m_dialog.GetDlgItem(id);
    return w && (w->focusPolicy() & Qt::TabFocus);
}

void CDialogAreaHost::ShowCtrl(int id, bool show) { m_dialog.ShowCtrl(id, show); }

void CDialogAreaHost::EnableCtrl(int id, bool enable) { m_dialog.EnableCtrl(id, enable); }

CString CDialogAreaHost::GetCtrlText(int id) const { return GetWindowText(m_dialog.GetDlgItem(id)); }

void CDialogAreaHost::SetCtrlText(int id, const CString& text) { SetWindowText(m_dialog.GetDlgItem(id), text); }

bool CDialogAreaHost::IsGridWindow(int id) const { return IsWindowClass(m_dialog.GetDlgItem(id), "GXWND"); }

CAreaCore* CDialogAreaHost::FindArea(int id) {
    CPArea* area = m_dialog.GetArea(id);
    return area ? &area->Core() : nullptr;
}

int CDialogAreaHost::MeasureHeader(const CAreaCore& area, const CString& text, const QRect& rect) {
    const CPArea* widget = m_dialog.GetArea(area.GetId());
    return widget ? widget->MeasureHeader(text, rect) : 0;
}

void CDialogAreaHost::ApplyHeadingRules(const std::vector<int>& ids) {
    // The dialog expects a list ended by -1, so the ids are copied and the end mark added. An
    // empty vector becomes a list holding just -1 and touches no area, whereas a null pointer
    // would mean every heading area.
    std::vector<int> list(ids);
    list.push_back(-1);
    m_dialog.ApplyHeadingRules(list.data());
}

void CDialogAreaHost::RepositionHeaderButtons(const CAreaCore& area) {
    if (CPArea* widget = m_dialog.GetArea(area.GetId())) {
        widget->RepositionHeaderButtons();
        widget->update();
    }
}

void CDialogAreaHost::OnAreaStateChanged(int areaId, bool expanded) {
    // The dialog's hook runs before the layout is applied, so what it changes in the controls is
    // already in place at that point.
    m_dialog.OnAreaExpanded(areaId, expanded);
    m_dialog.ApplyLayout();
}

// ---------------------------------------------------------------------------
// Areas

bool CPDialog2::IsAreaExpanded(int areaId, int** remembered) {
    // Cleared even though this default remembers nothing, so that the caller never reads an unset
    // pointer.
    if (remembered) *remembered = nullptr;
    return IsAreaExpandedDefault(areaId);
}

CPArea* CPDialog2::GetArea(int id) const { return dynamic_cast<CPArea*>(GetDlgItem(id)); }

// Works in passes: collect the area statics, give ids to controls without one, make the areas,
// then apply their states. Between the passes only ids are kept; text and position are read from
// the controls again. The controls must be in their places beforehand, since the order of making
// and the fitted heights come from their geometry.
void CPDialog2::CreateAreas() {
    std::vector<int> collected;
    for (QWidget* w : GetCtrls()) {
        if (!qobject_cast<QLabel*>(w) || dynamic_cast<CPText*>(w) || !IsWindowClass(w, "Static")) continue;
        const CString text = GetWindowText(w);
        if (!IsAreaText(text)) continue;
        int id = GetCtrlIdOf(w);
        if (id == -1) {
            id = FirstFreeCtrlId(this);
            if (id == -1) continue;
            SetCtrlId(w, id);
        }
        const CString rewritten = RewriteAreaText(text);
        // The rewritten form has to be stored in the control, because the pass that makes the
        // areas reads the window text afresh.
        if (!(rewritten == text)) SetWindowText(w, rewritten);
        collected.push_back(id);
    }
    if (collected.empty()) return;
    // Every control needs an id to be kept in an area's lists.
    for (QWidget* w : GetCtrls()) {
        if (GetCtrlIdOf(w) != -1) continue;
        const int id = FirstFreeCtrlId(this);
        if (id != -1) SetCtrlId(w, id);
    }
    // From the bottom of the dialog upwards, so that an outer area finds the
    // inner ones already made.
    std::vector<int> pending = collected;
    // Each round takes the area with the largest top edge: tops of 10, 200 and 90 are handled as
    // 200, 90, 10. With equal tops the one collected first goes first.
    while (!pending.empty()) {
        auto lowest = pending.begin();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (GetCtrlRect(*it).y() > GetCtrlRect(*lowest).y()) lowest = it;
        }
        const int id = *lowest;
        pending.erase(lowest);
        const CString text = GetWindowText(GetDlgItem(id));
        // Headings and a bare "#AREA" in any case have their height worked out from the controls
        // around them, before the area is attached. An "#AREA" with more text behind it keeps the
        // height it has.
        if (IsHeadingText(text) || cp1252::CompareNoCase(text.view(), "#AREA") == 0) FitCtrlHeightToNeighbours(id);
        auto* area = new CPArea(this);
        if (!area->Attach(this, id, true)) {
            delete area;
        }
    }
    // States are applied only once all areas exist, as an area can hold others. An id whose Attach
    // failed has no area and is passed over.
    for (const int id : collected) {
        if (CPArea* area = GetArea(id)) area->ApplyWantedState();
    }
    AddButtonTooltips();
    // Heading areas may be hidden and collapsed here, which changes the content, so the scroll
    // range and the fit to the screen come after it.
    ApplyHeadingRules(nullptr);
    UpdateScrollRange();
    FitToMonitor();
}

// An area is not counted as its own container, so asking for an area's widget gives an area around
// it. The first match in the order of GetCtrls is returned.
CPArea* CPDialog2::FindAreaOf(const QWidget* ctrl) const {
    if (!ctrl) return nullptr;
    for (QWidget* w : GetCtrls()) {
        auto* area = dynamic_cast<CPArea*>(w);
        if (area && area != ctrl && area->Contains(ctrl)) return area;
    }
    return nullptr;
}

bool CPDialog2::IsAreaCtrl(int id) const { return FindAreaOf(GetDlgItem(id)) != nullptr; }

void CPDialog2::EnableAreaCtrl(int id, bool enable) {
    // A control inside an area is switched through that area, so that the area learns of the
    // change; only a control outside all areas is switched directly.
    if (CPArea* area = FindAreaOf(GetDlgItem(id))) {
        area->SetCtrlEnabled(id, enable);
    } else {
        EnableCtrl(id, enable);
    }
}

void CPDialog2::ShowAreaCtrl(int id, bool show) {
    if (CPArea* area = FindAreaOf(GetDlgItem(id))) {
        area->SetCtrlVisible(id, show);
    } else {
        ShowCtrl(id, show);
    }
}

void CPDialog2::EnableAreaCtrls(const int* ids, bool enable) {
    // The list ends at -1, and a null list does nothing.
    for (const int* p = ids; p && *p != -1; ++p) EnableAreaCtrl(*p, enable);
}

void CPDialog2::ShowAreaCtrls(const int* ids, bool show) {
    for (const int* p = ids; p && *p != -1; ++p) ShowAreaCtrl(*p, show);
}

bool CPDialog2::GetAreaExpanded(int id) {
    if (const CPArea* area = GetArea(id)) return area->IsExpanded();
    // With no such area, for instance before CreateAreas has run, the answer is the state the area
    // would open with.
    return IsAreaExpanded(id, nullptr);
}

void CPDialog2::SetAreaExpanded(int id, int state) {
    if (CPArea* area = GetArea(id)) area->SetExpanded(state);
}

bool CPDialog2::SetAreaSwapPair(int areaId, int first, int second, int state) {
    CPArea* area = GetArea(areaId);
    // When the area refuses the pair, its expansion state is left untouched as well.
    if (!area || !area->SetSwapPair(first, second)) return false;
    area->SetExpanded(state);
    return true;
}

CPArea* CPDialog2::SetAreaLayoutPending(int id) {
    CPArea* area = GetArea(id);
    if (!area) return nullptr;
    area->SetLayoutPending();
    return area;
}

bool CPDialog2::AdoptLinkButtonInAreas(int buttonId, int textId) {
    for (QWidget* w : GetCtrls()) {
        // The first area that answers false ends the search, and later areas are not asked. A
        // dialog without areas gives true.
        if (auto* area = dynamic_cast<CPArea*>(w); area && !area->AdoptLinkButton(buttonId, textId)) return false;
    }
    return true;
}

bool CPDialog2::HasHeadingAreas() const {
    for (QWidget* w : GetCtrls()) {
        if (auto* area = dynamic_cast<CPArea*>(w); area && IsHeadingText(area->GetMarkup())) return true;
    }
    return false;
}

void CPDialog2::ApplyHeadingRule(int id) {
    CPArea* area = GetArea(id);
    if (!area || area->Core().IsFrozen() || !IsHeadingText(area->GetMarkup())) return;
    const bool show = ShowHeadingAreas();
    // The order keeps the area shown while its state changes: an expanded one is collapsed before
    // it is hidden, and a collapsed one is shown before it is expanded.
    if (area->IsExpanded()) {
        area->SetExpanded(show ? 1 : 0);
        ShowCtrl(id, show);
    } else {
        ShowCtrl(id, show);
        area->SetExpanded(show ? 1 : 0);
    }
}

void CPDialog2::ApplyHeadingRules(const int* ids) {
    if (ids) {
        for (const int* p = ids; *p != -1; ++p) ApplyHeadingRule(*p);
        return;
    }
    for (QWidget* w : GetCtrls()) {
        if (dynamic_cast<CPArea*>(w)) ApplyHeadingRule(GetCtrlIdOf(w));
    }
}

// Moves only the bottom edge; each control that overlaps horizontally may propose a new one, and
// the smallest proposal wins. For a control from 100 to 120, a neighbour from 110 to 140 proposes
// 141, a surrounding box from 90 to 300 proposes 298, and a control starting at 200 proposes 200.
// The bottom becomes 141 and the height 41.
void CPDialog2::FitCtrlHeightToNeighbours(int id) {
    QWidget* ctrl = GetDlgItem(id);
    if (!ctrl) return;
    const QRect p = ctrl->geometry();
    const int pTop = p.y();
    const int pBottom = p.y() + p.height();
    int bottom = INT_MAX;
    for (QWidget* w : GetCtrls()) {
        const int otherId = GetCtrlIdOf(w);
        if (w == ctrl || otherId == -1) continue;
        const QRect r = w->geometry();
        const int rTop = r.y();
        const int rBottom = r.y() + r.height();
        // Controls entirely to the left or right, merely touching edges included, have no say in
        // the height.
        if (r.x() >= p.x() + p.width() || r.x() + r.width() <= p.x()) continue;
        // A control that begins inside and ends below is to be covered in full, with one pixel to
        // spare.
        if (pTop < rTop && rTop < pBottom && pBottom < rBottom) {
            bottom = std::min(bottom, rBottom + 1);
        } else if (rTop < pTop && rBottom > pBottom) {
            bottom = std::min(bottom, rBottom - 2);
        } else if (rTop > pBottom) {
            bottom = std::min(bottom, rTop);
        }
    }
    // No proposal leaves the height as it was.
    if (bottom == INT_MAX) bottom = pBottom;
    ctrl->setGeometry(p.x(), pTop, p.width(), std::max(0, bottom - pTop));
}

// Serves measuring and painting alike: without a painter only the inset is returned, so both uses
// agree on which areas have a frame.
int CPDialog2::GetAreaFrameInset(int areaId, QPainter* painter, const QRect& rect) {
    const CPArea* area = GetArea(areaId);
    if (!area || !IsFramedAreaText(area->GetMarkup())) return 0;
    if (painter) DrawEtchedFrame(*painter, rect);
    return kAreaFrameInset;
}

// ---------------------------------------------------------------------------
// The stored layout

void CPDialog2::ShiftLayoutBottomDistance(int id, int d) {
    // Before the layout is initialised there is no stored entry to shift, so this and the two
    // methods below do nothing then.
    if (IsLayoutInitialised()) SetLayoutEntry(id, 0, d, nullptr, true);
}

void CPDialog2::ShiftLayoutPosition(int id, int d) {
    // Top and bottom move together, so the height stays: with d = 20 a stored 50 to 80 becomes 70
    // to 100.
    const QRect shift = VerticalShift(d, d);
    if (IsLayoutInitialised()) SetLayoutEntry(id, 0, 0, &shift, true);
}

void CPDialog2::ShiftLayoutBottom(int id, int d) {
    // The top stays and the control grows or shrinks: with d = 20 a stored 50 to 80 becomes 50 to
    // 100.
    const QRect shift = VerticalShift(0, d);
    if (IsLayoutInitialised()) SetLayoutEntry(id, 0, 0, &shift, true);
}
