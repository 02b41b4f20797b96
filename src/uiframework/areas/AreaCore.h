// The logic of a layout area, apart from its window.
//
// A layout area groups the controls of a dialog that lie under a header. It
// sorts the dialog's controls once into lists by where they stand (inside,
// below, above, around the area), and collapsing the area hides the
// controls inside, moves the controls below up by the height saved and
// shrinks the controls around it; expanding undoes exactly that. Areas
// nest: an area inside a collapsed area is frozen and only remembers the
// state it is to take when the outer area opens again.
//
// CAreaCore works on the dialog through CAreaHost (the controls by id, their
// rectangles, visibility and texts), so the rules run without a window:
// CPArea is the widget over it and the dialog with areas the host.
#pragma once

#include <optional>
#include <vector>

#include <QRect>

#include "platform/CString.h"

class CAreaCore;

// A control of the dialog as the area sees it: id, rectangle in dialog
// client coordinates and its own visible and enabled state.
struct PCtrlGeom {
    int id;
    QRect rect;
    bool visible = true;
    bool enabled = true;
};

// What an area needs of its dialog.
class CAreaHost {
public:
    virtual ~CAreaHost() = default;
    // The rectangle of a control; none when the id names no control (such
    // ids are skipped).
    virtual std::optional<QRect> GetCtrlRect(int id) const = 0;
    virtual void SetCtrlRect(int id, const QRect& rect) = 0;
    // The control's own visible and enabled state (not its parents').
    virtual bool IsCtrlVisible(int id) const = 0;
    virtual bool IsCtrlEnabled(int id) const = 0;
    // Reached with Tab.
    virtual bool IsCtrlTabStop(int id) const = 0;
    // Showing also enables, hiding also disables; the focus moves on first.
    virtual void ShowCtrl(int id, bool show) = 0;
    virtual void EnableCtrl(int id, bool enable) = 0;
    // The control's text, in which the area turns the mnemonic prefixes
    // off while collapsed; grid windows keep theirs.
    virtual CString GetCtrlText(int id) const = 0;
    virtual void SetCtrlText(int id, const CString& text) = 0;
    virtual bool IsGridWindow(int id) const { return false; }
    // The area with the id, none for any other control.
    virtual CAreaCore* FindArea(int id) = 0;
    // The height of the area's header text measured in the rectangle.
    virtual int MeasureHeader(const CAreaCore& area, const CString& text, const QRect& rect) = 0;
    // The dialog's stored layout positions (of a resizable dialog).
    virtual void ShiftLayoutBottomDistance(int id, int d) = 0;
    virtual void ShiftLayoutPosition(int id, int d) = 0;
    virtual void ShiftLayoutBottom(int id, int d) = 0;
    // The dialog's size and scroll range after controls moved.
    virtual void UpdateSizeAndScrollRange() = 0;
    // The dialog's rules for heading areas among the ids.
    virtual void ApplyHeadingRules(const std::vector<int>& ids) = 0;
    // The header's link buttons after a change of state.
    virtual void RepositionHeaderButtons(const CAreaCore& area) = 0;
    // The area changed its state; the dialog lays itself out again.
    virtual void OnAreaStateChanged(int areaId, bool expanded) = 0;
};

class CAreaCore {
public:
    struct Lists {
        std::vector<int> contained;  // inside the area
        std::vector<int> hidden;     // contained, to stay hidden when expanded
        std::vector<int> disabled;   // contained, to stay disabled when expanded
        std::vector<int> below;      // entirely below
        std::vector<int> above;      // entirely above
        std::vector<int> enclosing;  // begin at or above the top, end below the bottom
    };

    // The area's id and its full (expanded) height; expanded, no swap pair.
    void Init(int areaId, int fullHeight);
    // Sorts the children (in tab order) into the lists, once. ownButtons are
    // the header's link buttons, which the area never hides.
    void BuildLists(const std::vector<PCtrlGeom>& children, const std::vector<int>& ownButtons);
    bool HasLists() const { return m_listsBuilt; }

    // 1 expands, 0 collapses, -1 toggles. A call made while another area
    // changes its state (anywhere in the program) returns at once.
    void SetExpanded(CAreaHost& host, int state);
    bool IsExpanded() const { return m_expanded; }
    bool GetWanted() const { return m_wanted; }
    void SetWanted(bool wanted) { m_wanted = wanted; }
    bool IsFrozen() const { return m_frozen; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }

    // Show and enable requests for a control inside: passed on while
    // expanded, remembered for the next expanding while collapsed.
    void SetCtrlVisible(CAreaHost& host, int id, bool show);
    void SetCtrlEnabled(CAreaHost& host, int id, bool enable);

    // The first control keeps the place that fits the state, the second
    // (made as tall as the first) marks its other place. False when a pair
    // is set already.
    bool SetSwapPair(CAreaHost& host, int first, int second);
    // A free-standing link button of a text goes into every list that holds
    // the text.
    void AdoptLinkButton(int buttonId, int textId);
    bool Contains(int id) const;
    // The first contained control that is a visible, enabled tab stop; -1
    // when none.
    int FirstFocusCtrl(const CAreaHost& host) const;

    int GetId() const { return m_id; }
    int GetFullHeight() const { return m_fullHeight; }
    const Lists& GetLists() const { return m_lists; }

    // Whether some area is changing its state now.
    static bool IsChangingState();

private:
    void Collapse(CAreaHost& host, int d);
    void Expand(CAreaHost& host, int d);
    void MoveOthers(CAreaHost& host, int d);
    void UpdateSwapPair(CAreaHost& host);
    bool IsInsideCollapsedContainedArea(CAreaHost& host, int id) const;
    std::vector<CAreaCore*> ContainedAreas(CAreaHost& host) const;

    int m_id = -1;
    int m_fullHeight = 0;
    bool m_expanded = true;
    bool m_wanted = true;
    bool m_frozen = false;
    int m_swapFirst = -1;
    int m_swapSecond = -1;
    bool m_swapActive = false;
    bool m_listsBuilt = false;
    Lists m_lists;
};

// Whether the area (rectangle) has controls beside it: a control that
// overlaps its vertical span and lies entirely left or right of it.
bool HasSideNeighbours(const QRect& area, int areaId, const std::vector<PCtrlGeom>& children);

// The header text with its arrow turned to the state: glyph 6 (down) when
// expanded, glyph 4 (right) when collapsed.
CString TurnAreaArrow(const CString& text, bool expanded);
