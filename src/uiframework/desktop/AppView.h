// CAppView: a view that carries the library's controls directly, without a
// dialog around them. It gives them what a dialog gives its controls: the
// reflection of their commands (a control answering -1 keeps the command
// from the view's own handlers), the hand-over that makes a focused edit
// commit before a button acts, and the answers a drop-down combo asks of
// its host.
//
// DrawViewGradient and DrawViewCaption paint a view's background: a
// horizontal gradient lined up with the main window, and a caption with a
// search label.
#pragma once

#include <QHash>
#include <QPointer>
#include <QScrollArea>

#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/menus/RButtonMenu.h"

class CPDialog;
class CPImageList;
class QPainter;
struct ListColumnDesc;

class CAppView : public QScrollArea, public CPCommandTarget {
    Q_OBJECT
public:
    explicit CAppView(QWidget* parent = nullptr);
    ~CAppView() override;

    // The widget the controls stand on.
    QWidget* GetContent() const { return widget(); }
    // Puts a control on the view under its id; its commands (a button's
    // click) reach OnCommand.
    void AddCtrl(int id, QWidget* ctrl);
    QWidget* GetDlgItem(int id) const;

    // A command of a control (ctrl null: of a menu). The control's CPCtrl
    // part sees it first; -1 there ends it unhandled.
    virtual bool OnCommand(int id, int code, QWidget* ctrl);
    // The view's own command handlers; true when handled.
    virtual bool OnCmdMsg(int id, int code) { return false; }
    bool OnMenuCommand(int commandId) override { return OnCommand(commandId, 0, nullptr); }
    // Sends a control's command as its window would.
    void SendCommand(QWidget* ctrl, int code);

    // The drop-down combo host.
    virtual int GetComboValueColumn(int comboId) { return 0; }
    virtual void FillComboList(int comboId, QWidget* list, const CString& filter, bool lastWasControlKey) {}
    virtual CString GetComboHeaderText(int comboId) { return CString(); }
    virtual CString GetComboDisplayText(int comboId, const CString& rowText);
    virtual void OnComboNewButton(int comboId) {}
    // Null: the default columns; null: the combo's own images.
    virtual const ListColumnDesc* GetComboColumns(int comboId) { return nullptr; }
    virtual CPImageList* GetComboImageList(int comboId) { return nullptr; }

    // After the view is made (1: go on) and when it is first shown.
    virtual int OnCreateView() { return 1; }
    virtual void OnInitialUpdate();
    // The view draws nothing of its own.
    virtual void OnDraw(QPainter& painter) {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    QHash<int, QPointer<QWidget>> m_ctrls;
    bool m_initialUpdateDone = false;
};

// Fills the band from left to right with two gradients (start to middle
// colour, middle to end colour) that line up with the main window of the
// width given (the band's own width when 0 or less).
void DrawViewGradient(QPainter& painter, int left, int top, int right, int bottom, int mainWindowWidth);
// The library's three gradient colours (black until set).
void SetViewGradientColors(COLORREF start, COLORREF middle, COLORREF end);
// The caption right-aligned in the rectangle ("Arial", extra-light, 16
// points); with the search control of the dialog shown, "Sök:" left of it.
void DrawViewCaption(QPainter& painter, const CString& text, const QRect& rect, const CPDialog* owner,
                     int searchCtrlId);
