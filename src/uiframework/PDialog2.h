// CPDialog2: the dialog base of nearly every dialog of the program, on top
// of CPDialog.
//
// At initialisation it turns the template's statics into the library's
// marked-up texts: a static with mark-up or an info tag becomes a CPText,
// a group box whose caption begins with "#GRP" gets a marked-up caption.
// CreateAreas, called by a derived dialog once its controls are in place,
// makes every static beginning with "#AREA" or "{qh:" a layout area
// (CPArea) that collapses to its header and expands again. Every button
// and text link is a tool of the dialog's tooltip control.
//
// It keeps the dialog inside the screen's work area and sizes it to its
// content when areas open and close or info texts grow; when the content
// does not fit the screen, the dialog scrolls (scroll bars, the wheel, and
// the focused control scrolled into view).
//
// The work is split over PDialog2.cpp (initialisation, texts, link
// buttons), PDialog2Areas.cpp (areas and the stored layout) and
// PDialog2Scroll.cpp (margins, extent, the screen fit, scroll bars).
#pragma once

#include <memory>

#include <QRect>

#include "platform/CString.h"
#include "uiframework/PDialog.h"

class CAreaHost;
class CPArea;
class CPText;
class CPTextButton;
class CPToolTipCtrl;
class QPainter;
struct CPDialog2Private;

class CPDialog2 : public CPDialog {
    Q_OBJECT
public:
    explicit CPDialog2(QWidget* parent = nullptr);
    explicit CPDialog2(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CPDialog2() override;

    bool OnInitDialog() override;
    bool OnCommand(int id, int code, QWidget* ctrl) override;

    // Hooks --------------------------------------------------------------
    // Whether an area is to open expanded; a dialog may hand out, through
    // remembered, an integer that keeps the state (none by default).
    virtual bool IsAreaExpanded(int areaId, int** remembered = nullptr);
    virtual bool IsAreaExpandedDefault(int areaId) { return true; }
    // The area was expanded or collapsed.
    virtual void OnAreaExpanded(int areaId, bool expanded) {}
    virtual CString GetObsoleteText() const { return "Obsolete"; }
    // The inset of an area's content inside its frame: 3 for an area with
    // a header ("#AREA" and more), 0 otherwise. With a painter the etched
    // frame is drawn around the rectangle.
    virtual int GetAreaFrameInset(int areaId, QPainter* painter, const QRect& rect);
    // Whether heading areas ("{qh:") are shown; they are hidden and
    // collapsed by default.
    virtual bool ShowHeadingAreas() const { return false; }
    // Last word on the content extent before it is stored.
    virtual void AdjustLayoutRect(QRect& extent) {}
    // The work area of the screen the dialog (or its parent) is on; empty
    // before the window exists.
    virtual QRect GetMonitorRect() const;
    virtual QRect GetScrollExtent() const;
    virtual void OnAfterLayout() {}
    virtual CPToolTipCtrl* GetToolTipCtrl();
    // The text for a placeholder "#name#" of an info text; the name itself
    // when the dialog knows none.
    virtual CString GetTextForName(const CString& name) { return name; }
    // A button run of a marked-up text was clicked: the text's id and the
    // run's number. Delivered from the event queue.
    virtual void OnTextAction(int textId, int number) {}

    // Marked-up texts and link buttons ------------------------------------
    void CreateMarkupTexts();
    void AddButtonTooltips();
    // A marked-up text (or area) takes the text as its new mark-up, any
    // other control as its window text.
    void SetCtrlText(int id, const CString& text);
    // An area takes the text as its header text; anything else as SetCtrlText.
    void SetCtrlTextEx(int id, const CString& text);
    // The mark-up of a marked-up text, else the window text.
    bool GetCtrlText(int id, CString& text) const;
    CString GetCtrlText(int id) const;
    void SetGroupBoxCaption(int boxId, const CString& text);
    // The id of a text's index-th link button; 0 for an index out of range,
    // -1 when the id is no marked-up text.
    int GetTextLinkButtonId(int textId, int index) const;
    void EnableTextLinkButton(int textId, int index, bool enable);
    void ShowTextLinkButton(int textId, int index, bool show);
    void SetTextLinkButtonText(int textId, const CString& text, int index = 0);
    CString GetFirstLinkButtonText(int textId) const;
    CPTextButton* GetTextButton(int id) const;

    // Areas --------------------------------------------------------------
    void CreateAreas();
    CPArea* GetArea(int id) const;
    CPArea* FindAreaOf(const QWidget* ctrl) const;
    bool IsAreaCtrl(int id) const;
    void EnableAreaCtrl(int id, bool enable);
    void ShowAreaCtrl(int id, bool show);
    void EnableAreaCtrls(const int* ids, bool enable);
    void ShowAreaCtrls(const int* ids, bool show);
    bool GetAreaExpanded(int id);
    // 1 expands, 0 collapses, -1 toggles.
    void SetAreaExpanded(int id, int state);
    bool SetAreaSwapPair(int areaId, int first, int second, int state);
    CPArea* SetAreaLayoutPending(int id);
    bool AdoptLinkButtonInAreas(int buttonId, int textId);
    bool HasHeadingAreas() const;
    void ApplyHeadingRule(int id);
    // For the ids (ended by -1), or for every heading area with none.
    void ApplyHeadingRules(const int* ids = nullptr);
    void FitCtrlHeightToNeighbours(int id);
    // The stored layout of a control moves with an area: its bottom
    // distance, its top and bottom, or its bottom, by d.
    void ShiftLayoutBottomDistance(int id, int d);
    void ShiftLayoutPosition(int id, int d);
    void ShiftLayoutBottom(int id, int d);
    // The dialog as its areas see it.
    CAreaHost& AreaHost();

    // Size and scrolling -------------------------------------------------
    void ComputeMargins();
    // Top, left, bottom and right margins around the content (-1 before
    // they are measured).
    QMargins GetMargins() const;
    void FitToMonitor();
    void UpdateScrollRange();
    void UpdateScrollBars();
    // The size and scroll range after the content changed: the extent,
    // then the fit into the screen with its scroll bars.
    void UpdateSizeAndScrollRange();
    // Scrolls the rectangle (client coordinates) into view.
    void ScrollToRect(int left, int top, int right, int bottom);
    void SetScrollExtent(int left, int top, int right, int bottom);
    void GrowScrollExtent(int dx, int dy);
    // The scroll position and the largest position (0 without a bar).
    int GetScrollPos(bool vertical) const;
    int GetScrollLimit(bool vertical) const;
    // Scrolls to the position (kept within 0 and the limit).
    void SetScrollPos(bool vertical, int pos);
    // One wheel step (120 a notch, negative towards the user).
    void ScrollOneWheelStep(int delta);
    bool IsInitialised() const;

protected:
    PScrollState GetLayoutScroll(bool vertical) const override;
    QSize GetLayoutClientSize() const override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CDialogAreaHost;
    void InitScrollState();
    void PlaceScrollBars();
    void ShowScrollSpace(bool vertical, int range);
    bool IsPlainDialog() const;
    bool ForContent(const QWidget* w) const;

    std::unique_ptr<CPDialog2Private> d2;
};

// The dialog with areas that holds the widget, or null.
CPDialog2* GetDialog2(QWidget* widget);
