/*
 * Collapses and expands a stretch of a dialog, reaching its controls by id through CAreaHost. Init
 * has to come before BuildLists, which looks for the area's own id among the children and sorts
 * the others by position; the later steps walk those lists. SetExpanded is the hub: it measures
 * the header, derives the distance d, lets Collapse or Expand change the controls inside and
 * MoveOthers shift the surroundings, and then turns to the nested areas. A flag shared by all
 * areas keeps two changes from overlapping, and a frozen area just notes the state it is asked
 * for.
 */
#include "uiframework/areas/AreaCore.h"

#include <algorithm>

#include "uiframework/text/TextTags.h"

namespace {

// One area at a time changes its state; areas it sets in turn (nested ones)
// do so after it has finished.
bool s_changingState = false;

// Edges as the platform counts them: right and bottom one past the last pixel.
struct Edges {
    // Computed from position and size because QRect::bottom() names the last pixel itself: y 10
    // with height 20 gives 30 here, not 29.
    int left, top, right, bottom;
    explicit Edges(const QRect& r) : left(r.x()), top(r.y()), right(r.x() + r.width()), bottom(r.y() + r.height()) {}
};

bool ListHas(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void AddOnce(std::vector<int>& list, int id) {
    if (!ListHas(list, id)) list.push_back(id);
}

void RemoveId(std::vector<int>& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

// The control's rectangle moved down by d (up for negative d).
QRect Moved(const QRect& r, int d) { return r.translated(0, d); }
// The rectangle made d taller (shorter for negative d), at least empty.
QRect Grown(const QRect& r, int d) { return QRect(r.x(), r.y(), r.width(), std::max(0, r.height() + d)); }

}  // namespace

bool CAreaCore::IsChangingState() { return s_changingState; }

// Leaves the lists, the wanted state and the frozen flag as they are.
void CAreaCore::Init(int areaId, int fullHeight) {
    m_id = areaId;
    m_fullHeight = fullHeight;
    m_expanded = true;
    m_swapFirst = -1;
    m_swapSecond = -1;
    m_swapActive = false;
}

bool HasSideNeighbours(const QRect& area, int areaId, const std::vector<PCtrlGeom>& children) {
    const Edges a(area);
    for (const PCtrlGeom& child : children) {
        if (child.id == areaId) continue;
        const Edges c(child.rect);
        // Three ways to share the vertical span: the child's top lies in it, its bottom does, or
        // it covers the whole. For an area from 100 to 200 a child from 50 to 100 merely touches
        // and does not count.
        const bool overlapsSpan = (c.top >= a.top && c.top < a.bottom) || (c.bottom > a.top && c.bottom <= a.bottom) ||
                                  (c.top <= a.top && c.bottom >= a.bottom);
        if (overlapsSpan && (c.right <= a.left || c.left >= a.right)) return true;
    }
    return false;
}

// Positions count once: after a successful run later calls return at once, so controls that move
// afterwards keep their list. When the own id is not among the children nothing is marked as
// built, and a later call can try again.
void CAreaCore::BuildLists(const std::vector<PCtrlGeom>& children, const std::vector<int>& ownButtons) {
    if (m_listsBuilt) return;
    const PCtrlGeom* self = nullptr;
    for (const PCtrlGeom& child : children) {
        if (child.id == m_id) self = &child;
    }
    if (!self) return;
    const Edges a(self->rect);
    // Decides for the whole run whether horizontal position matters. Without a neighbour at the
    // side, controls are sorted by their vertical place alone.
    const bool sideNeighbours = HasSideNeighbours(self->rect, m_id, children);
    auto within = [](int v, int from, int to) { return v >= from && v < to; };
    for (const PCtrlGeom& child : children) {
        const Edges c(child.rect);
        if (sideNeighbours) {
            // Beside the area: neither moved nor hidden with it.
            const bool overlaps = (c.left >= a.left && c.left <= a.right) || (c.right >= a.left && c.right <= a.right) ||
                                  (c.left <= a.left && c.right >= a.right);
            if (!overlaps) continue;
        }
        // The order of the tests matters, since a control that reaches partly into the area is to
        // count as contained. For an area from 100 to 200, a control from 150 to 250 is contained,
        // 200 to 220 is below, 50 to 250 is enclosing and 50 to 90 is above.
        if ((within(c.top, a.top, a.bottom) || within(c.bottom, a.top, a.bottom))) {
            // Otherwise collapsing would hide the area itself and the button that opens it again.
            if (child.id == m_id || ListHas(ownButtons, child.id)) continue;
            m_lists.contained.push_back(child.id);
            if (!child.visible) m_lists.hidden.push_back(child.id);
            if (!child.enabled) m_lists.disabled.push_back(child.id);
        } else if (c.top >= a.bottom) {
            m_lists.below.push_back(child.id);
        } else if (c.top <= a.top && c.bottom > a.bottom) {
            m_lists.enclosing.push_back(child.id);
        } else if (c.bottom < a.top) {
            m_lists.above.push_back(child.id);
        }
    }
    m_listsBuilt = true;
}

bool CAreaCore::Contains(int id) const { return ListHas(m_lists.contained, id); }

// Asks the host anew at each call, so the result follows the areas the host knows at that moment.
std::vector<CAreaCore*> CAreaCore::ContainedAreas(CAreaHost& host) const {
    std::vector<CAreaCore*> areas;
    for (const int id : m_lists.contained) {
        if (CAreaCore* area = host.FindArea(id); area && area != this) areas.push_back(area);
    }
    return areas;
}

// True when a collapsed inner area holds the control. Such a control is left to that inner area,
// which deals with it when it opens.
bool CAreaCore::IsInsideCollapsedContainedArea(CAreaHost& host, int id) const {
    for (CAreaCore* other : ContainedAreas(host)) {
        if (other->GetId() != id && !other->IsExpanded() && other->Contains(id)) return true;
    }
    return false;
}

void CAreaCore::SetExpanded(CAreaHost& host, int state) {
    if (s_changingState) return;
    const bool wantExpanded = state == -1 ? !m_expanded : state != 0;
    // A frozen area may have been asked for a state other than its present one. If it is expanded
    // and wants to collapse, a request to expand equals m_expanded but must still get through to
    // replace that wish.
    if (wantExpanded == m_expanded && !(m_frozen && wantExpanded != m_wanted)) return;
    if (m_frozen) {
        // Inside a collapsed area: taken when that area opens again.
        m_wanted = wantExpanded;
        return;
    }
    const std::optional<QRect> current = host.GetCtrlRect(m_id);
    if (!current) return;
    // Set after the early returns. Between here and the reset there is no return; one added there
    // would leave every area in the program blocked.
    s_changingState = true;

    // The height it has while expanded is its full height, also when an
    // inner area or an info text has changed it since.
    if (m_expanded) m_fullHeight = current->height();
    const QRect rect = *current;
    // Without a header text this stays 0, and the area collapses to no height at all.
    int header = 0;
    CString headerText;
    if (AreaHeaderText(host.GetCtrlText(m_id), headerText)) header = host.MeasureHeader(*this, headerText, rect);
    if (m_swapActive) {
        // Either choice names the control in the upper place: the second while expanded, the first
        // while collapsed. The collapsed area must reach its bottom edge: with the area at y 100
        // and the marker at y 120, 22 high, the header is at least 42.
        const std::optional<QRect> marker = host.GetCtrlRect(m_expanded ? m_swapSecond : m_swapFirst);
        if (marker) header = std::max(header, marker->y() + marker->height() - rect.y());
    }
    // A full height of 200 and a header of 20 give 180. A header as tall as the area gives 0, so
    // nothing moves.
    const int d = header < m_fullHeight ? m_fullHeight - header : 0;

    if (m_expanded) {
        Collapse(host, d);
    } else {
        Expand(host, d);
    }
    // Flipped after Collapse or Expand, and before UpdateSwapPair and the header buttons, which
    // read the new state.
    m_expanded = !m_expanded;
    m_wanted = m_expanded;

    // Reset before the inner areas are set below; their SetExpanded would otherwise return at its
    // first line.
    s_changingState = false;
    UpdateSwapPair(host);
    host.RepositionHeaderButtons(*this);

    if (m_expanded) {
        host.ApplyHeadingRules(m_lists.contained);
        for (CAreaCore* inner : ContainedAreas(host)) {
            if (!IsInsideCollapsedContainedArea(host, inner->GetId())) inner->SetExpanded(host, inner->GetWanted() ? 1 : 0);
        }
    }
    // Comes last, so the inner areas have settled and reported their own changes before the dialog
    // lays itself out.
    host.OnAreaStateChanged(m_id, m_expanded);
}

void CAreaCore::Collapse(CAreaHost& host, int d) {
    // What the program hid or disabled stays so when the area opens again.
    m_lists.hidden.clear();
    m_lists.disabled.clear();
    // A pass of its own before anything is hidden. Hiding also disables, so reading and hiding in
    // one go could record states that the collapse itself has caused.
    for (const int id : m_lists.contained) {
        if (!host.GetCtrlRect(id)) continue;
        if (!host.IsCtrlVisible(id)) m_lists.hidden.push_back(id);
        if (!host.IsCtrlEnabled(id)) m_lists.disabled.push_back(id);
    }
    for (const int id : m_lists.contained) {
        if (host.GetCtrlRect(id)) host.ShowCtrl(id, false);
    }
    // From here on a request to an inner area is just noted in its wanted state.
    for (CAreaCore* inner : ContainedAreas(host)) {
        if (!IsInsideCollapsedContainedArea(host, inner->GetId())) inner->SetFrozen(true);
    }
    // The mnemonics of hidden controls must not fire: '&' becomes code 1
    // until the area opens again.
    for (const int id : m_lists.contained) {
        if (!host.GetCtrlRect(id) || host.IsGridWindow(id)) continue;
        CString text = host.GetCtrlText(id);
        if (text.IsEmpty() || text.Find('&') < 0) continue;
        // One character for one, so Expand can turn it back exactly; a doubled '&' becomes two
        // codes and returns as it was.
        text.Replace('&', '\x01');
        host.SetCtrlText(id, text);
    }
    MoveOthers(host, -d);
}

void CAreaCore::Expand(CAreaHost& host, int d) {
    for (const int id : m_lists.contained) {
        // A control inside an inner area that stays collapsed keeps its
        // mnemonic off until that area opens.
        if (!host.GetCtrlRect(id) || host.IsGridWindow(id) || IsInsideCollapsedContainedArea(host, id)) continue;
        CString text = host.GetCtrlText(id);
        if (text.IsEmpty() || text.Find('\x01') < 0) continue;
        text.Replace('\x01', '&');
        host.SetCtrlText(id, text);
    }
    // Everything is shown first and the recorded exceptions are taken back after it. Since showing
    // also enables, the disabled ones have to come after this pass.
    for (const int id : m_lists.contained) {
        if (host.GetCtrlRect(id)) host.ShowCtrl(id, true);
    }
    for (const int id : m_lists.hidden) {
        if (host.GetCtrlRect(id)) host.ShowCtrl(id, false);
    }
    for (const int id : m_lists.disabled) {
        if (host.GetCtrlRect(id)) host.EnableCtrl(id, false);
    }
    for (CAreaCore* inner : ContainedAreas(host)) inner->SetFrozen(false);
    MoveOthers(host, d);
}

// Takes d with its sign, negative for collapsing. With d = -180 a control below at y 300 goes to
// 120 and an enclosing one 400 high becomes 220; controls above keep their place.
void CAreaCore::MoveOthers(CAreaHost& host, int d) {
    if (const std::optional<QRect> self = host.GetCtrlRect(m_id)) host.SetCtrlRect(m_id, Grown(*self, d));
    for (const int id : m_lists.below) {
        if (const std::optional<QRect> r = host.GetCtrlRect(id)) host.SetCtrlRect(id, Moved(*r, d));
    }
    for (const int id : m_lists.enclosing) {
        if (const std::optional<QRect> r = host.GetCtrlRect(id)) host.SetCtrlRect(id, Grown(*r, d));
    }
    // The stored layout gets the same d, so it agrees with the rectangles just set.
    for (const int id : m_lists.above) host.ShiftLayoutBottomDistance(id, d);
    for (const int id : m_lists.below) host.ShiftLayoutPosition(id, d);
    host.ShiftLayoutBottom(m_id, d);
    host.UpdateSizeAndScrollRange();
}

void CAreaCore::SetCtrlVisible(CAreaHost& host, int id, bool show) {
    if (m_expanded) {
        host.ShowCtrl(id, show);
    } else if (show) {
        RemoveId(m_lists.hidden, id);
    } else {
        AddOnce(m_lists.hidden, id);
    }
}

// Independent of SetCtrlVisible: while collapsed, a control can stand in both the hidden and the
// disabled list.
void CAreaCore::SetCtrlEnabled(CAreaHost& host, int id, bool enable) {
    if (m_expanded) {
        host.EnableCtrl(id, enable);
    } else if (enable) {
        RemoveId(m_lists.disabled, id);
    } else {
        AddOnce(m_lists.disabled, id);
    }
}

bool CAreaCore::SetSwapPair(CAreaHost& host, int first, int second) {
    if (m_swapActive) return false;
    m_swapFirst = first;
    m_swapSecond = second;
    const std::optional<QRect> a = host.GetCtrlRect(first);
    const std::optional<QRect> b = host.GetCtrlRect(second);
    // Equal heights let the two exchange whole rectangles without changing the height of the
    // first.
    if (a && b) host.SetCtrlRect(second, QRect(b->x(), b->y(), b->width(), a->height()));
    // Has to precede UpdateSwapPair, which does nothing without it.
    m_swapActive = true;
    UpdateSwapPair(host);
    return true;
}

void CAreaCore::UpdateSwapPair(CAreaHost& host) {
    if (!m_swapActive) return;
    const std::optional<QRect> a = host.GetCtrlRect(m_swapFirst);
    const std::optional<QRect> b = host.GetCtrlRect(m_swapSecond);
    if (!a || !b) return;
    // The first control belongs in the lower place while expanded and in the upper one while
    // collapsed. Testing the present order makes repeated calls harmless: expanded at 100 and 180
    // they are exchanged, and the next call finds 180 and 100 and leaves them.
    if ((m_expanded && a->y() < b->y()) || (!m_expanded && a->y() > b->y())) {
        host.SetCtrlRect(m_swapFirst, *b);
        host.SetCtrlRect(m_swapSecond, *a);
    }
    host.ShowCtrl(m_swapFirst, true);
    host.ShowCtrl(m_swapSecond, false);
}

void CAreaCore::AdoptLinkButton(int buttonId, int textId) {
    for (std::vector<int>* list : {&m_lists.contained, &m_lists.hidden, &m_lists.disabled, &m_lists.below,
                                   &m_lists.above, &m_lists.enclosing}) {
        // Added once per list, because a second entry in the list of controls below would move the
        // button twice.
        if (ListHas(*list, textId)) AddOnce(*list, buttonId);
    }
}

// The contained list keeps the order in which BuildLists got the children, so the first hit is the
// first in tab order; adopted buttons come at the end.
int CAreaCore::FirstFocusCtrl(const CAreaHost& host) const {
    for (const int id : m_lists.contained) {
        if (host.GetCtrlRect(id) && host.IsCtrlTabStop(id) && host.IsCtrlVisible(id) && host.IsCtrlEnabled(id)) return id;
    }
    return -1;
}

// Matches the tag just up to its digit, so what follows it is kept. A text without such a tag, or
// already turned, comes back unchanged.
CString TurnAreaArrow(const CString& text, bool expanded) {
    CString result = text;
    if (expanded) {
        result.Replace("{fm11:4", "{fm11:6");
    } else {
        result.Replace("{fm11:6", "{fm11:4");
    }
    return result;
}
