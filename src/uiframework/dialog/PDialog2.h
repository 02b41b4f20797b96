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
#include <span>
#include <vector>

#include <QRect>

#include "foundation/values/Date.h"
#include "platform/CString.h"
#include "uiframework/dialog/PDialog.h"

class CAreaHost;
class CDString;
class CInt;
class CNum;
class CPArea;
class CPButton;
class CPCombo;
class CPCtrl;
class CPCtrlConnector;
class CPDateControlData;
class CPText;
class CPTextButton;
class CPToolTipCtrl;
class QPainter;
class QWidget;
struct CPDialog2Private;
struct PComboKeyString;
struct PRadioPair;

// Made by the drop-down combos: the list a drop-down fills and the images
// of its button. The columns of a drop-down's list are a ListColumnDesc
// table (list/ListColumns.h).
class CPComboDialogList;
class CPImageList;
struct ListColumnDesc;

// What BindCombo binds: the combo's id, whether typed text is completed from
// the list, and the string id of a keyed item list ("key\ttext" rows), or -1.
struct PComboBinding {
    int id = -1;
    bool autoComplete = false;
    int keyStringId = -1;
};

// What BindDateCombo binds: the value, the combo's id, the date model (none:
// the combo makes and owns one) and the date the calendar opens on when the
// value is empty.
struct PDateComboBinding {
    CPCtrlConnector* value = nullptr;
    int id = -1;
    CPDateControlData* model = nullptr;
    CPDate baseDate;
};

// The drop-down of a combo while it is open: one at a time in the process.
// The dialog with areas hands it the clicks, scroll requests and wheel turns
// that reach the dialog meanwhile.
class CPComboDropDown {
public:
    virtual ~CPComboDropDown() = default;
    // Closes the drop-down as a click outside it does.
    virtual void CloseDropDown() = 0;
    // A scroll request (a QAbstractSlider::SliderAction) and a wheel turn,
    // for the drop-down's list.
    virtual void ForwardScroll(bool vertical, int action) = 0;
    virtual void ForwardWheel(int delta) = 0;
    // The dialog that is the drop-down; it keeps its own scrolling.
    virtual const QWidget* GetDropDownWindow() const = 0;
};

// The open drop-down, or null (none until the drop-down combo registers
// one while it is open).
CPComboDropDown* GetCurrentDropDown();
void SetCurrentDropDown(CPComboDropDown* dropDown);

class CPDialog2 : public CPDialog {
    Q_OBJECT
public:
    explicit CPDialog2(QWidget* parent = nullptr);
    explicit CPDialog2(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CPDialog2() override;

    bool OnInitDialog() override;
    bool OnCommand(int id, int code, QWidget* ctrl) override;
    // The shown scroll bar (the vertical one first): the owner-drawn
    // buttons hand it their scrolling keys and the wheel.
    QScrollBar* GetScrollPartner() const override;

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

    // Questions of the dialog's drop-down combos, by the combo's id; the
    // defaults are neutral. GetComboColumns answers null for the default
    // columns; GetComboDisplayText shows a row with its tabs as " - ".
    virtual int GetComboValueColumn(int id) { return 0; }
    virtual void FillComboList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) {}
    virtual CString GetComboHeaderText(int id) { return CString(); }
    virtual const ListColumnDesc* GetComboColumns(int id) { return nullptr; }
    virtual CString GetComboDisplayText(int id, const CString& row);
    virtual void OnComboNewButton(int id) {}
    virtual CPImageList* GetComboImageList(int id) { return nullptr; }
    // The user sorted a drop-down list by a column; the sort-column
    // questions answer the remembered choice (false: none).
    virtual void OnGridComboSortChanged(int gridId, int row, int column, int sortColumn, bool descending) {}
    virtual void OnComboSortChanged(int id, int sortColumn, bool descending) {}
    virtual bool GetGridComboSortColumn(int gridId, int row, int column, int& sortColumn, bool& descending) {
        return false;
    }
    virtual bool GetComboSortColumn(int id, int& sortColumn, bool& descending) { return false; }
    // Whether the dialog is itself a combo's drop-down.
    virtual bool IsDropDownDialog() const { return false; }

    // Binding values to controls ------------------------------------------
    // Each makes the library's control for the dialog's item (deleted with
    // the window), attaches it and connects the value, which shows at once.
    // An edit gets the format flags and the text limit maxLength (-1: the
    // value's own, GetMaxLength; -1 or 0: none); a check box ignores the
    // flags. False for any other kind of item, with nothing changed.
    bool BindCtrl(CPCtrlConnector& value, int id, unsigned flags = 0, int maxLength = -1);
    // Connects the value to an item that is a library edit or check box.
    bool BindExistingCtrl(CPCtrlConnector& value, int id);
    // A radio group from (button id, value) pairs; with no button chosen
    // (the value's integer -1) the first button is the group's tab stop.
    bool BindRadio(CPCtrlConnector& value, std::span<const PRadioPair> pairs);
    // A combo box (the given one, or one made for the item) with edit flags
    // 0x401, filled from the keyed string list when there is one.
    bool BindCombo(CPCtrlConnector& value, const PComboBinding& binding, CPCombo* combo = nullptr);
    // The same, filled from a table of (key, text) ended by key -1.
    bool BindComboTable(CPCtrlConnector& value, int id, bool autoComplete, std::span<const PComboKeyString> table,
                        CPCombo* combo = nullptr);
    // A date combo with its month calendar: the model (made when none is
    // given) turns multi-select off and takes the base date. The drop-down
    // combo control makes the combo (MakeDateCombo); without it the binding
    // fails and a model made here is deleted.
    bool BindDateCombo(const PDateComboBinding& binding);
    // The value bound to a library control of the dialog, or null.
    CPCtrlConnector* GetCtrlConnector(int id) const;
    // The control part of a library control, or null.
    static CPCtrl* GetCtrlPart(QWidget* window);
    // The bound value's typed views; null when the control is no library
    // control, is unbound, or its value is of another kind.
    CDString* GetCtrlString(int id) const;
    CNum* GetCtrlNum(int id) const;
    CInt* GetCtrlInt(int id) const;
    // The dialog's owner-drawn button with the id, or null.
    CPButton* GetButton(int id) const;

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
    // A scroll request (a QAbstractSlider::SliderAction) as the dialog's
    // bar would act on it: a line is a bar's breadth, a page the visible
    // part less a line. An open drop-down takes it instead.
    void OnScroll(bool vertical, int action);
    bool IsInitialised() const;

protected:
    PScrollState GetLayoutScroll(bool vertical) const override;
    QSize GetLayoutClientSize() const override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CDialogAreaHost;
    void InitScrollState();
    void PlaceScrollBars();
    void ShowScrollSpace(bool vertical, int range);
    bool IsPlainDialog() const;
    bool ForContent(const QWidget* w) const;
    void MakeOwnerDrawnButtons();
    bool ForwardToDropDown() const;

    std::unique_ptr<CPDialog2Private> d2;
};

// The dialog with areas that holds the widget, or null.
CPDialog2* GetDialog2(QWidget* widget);

// The drop-down combo control registers the maker of date combos here: it
// makes a self-deleting combo for the dialog's item, attached with the model
// (owned by the combo when ownsModel) and connected to the value; null when
// it cannot.
using PDateComboMaker = CPCtrl* (*)(CPDialog2& dialog, int id, CPDateControlData* model, bool ownsModel,
                                     CPCtrlConnector* value);
void SetDateComboMaker(PDateComboMaker maker);

// Single dialogs of the program keep a layout table or a list of control ids
// that these operations extend; the tables grow as needed.
// Adds the group box caption (the marked-up text remembering boxId) to the
// table when the table has a row for the box: moving with the box in each
// direction in which the box's row moves (-1), else 0. False without caption
// or row.
bool PlaceCaptionInLayout(CPDialog2& dialog, int boxId, std::vector<PLayoutEntry>& table);
// Appends the ids of the dialog's text link buttons of the group to ids.
void CollectTextButtonIds(CPDialog2& dialog, int group, std::vector<int>& ids);
