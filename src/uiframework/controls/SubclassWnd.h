// Hooks in front of a widget's own event handling.
//
// A CSubclassWnd sits on one widget and sees every event sent to it before
// the widget does. Several hooks may sit on one widget: the newest sees an
// event first and passes it on to the next older one (Default), the oldest
// to the widget itself. One event filter per hooked widget dispatches to
// the newest hook; the map finds the hooks of a widget. When the widget is
// destroyed every hook on it is unhooked and the map forgets the widget.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

class CSubclassWnd {
public:
    CSubclassWnd() = default;
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;
    // Unhooks, so that no widget keeps a hook that no longer exists.
    virtual ~CSubclassWnd();

    // With a widget: becomes the newest hook of that widget (a hook already
    // on another widget is taken off that one first). With null: leaves the
    // widget it hooks. Always true.
    bool HookWindow(QWidget* widget);
    QWidget* GetHookedWindow() const { return m_hooked; }
    bool IsHooked() const { return m_hooked != nullptr; }

    // Handles one event of the hooked widget; true when the event is
    // finished and the widget is not to see it. The base passes it on.
    virtual bool WindowProc(QEvent* event);

protected:
    // Passes the event now being handled on to the next older hook, and
    // from the oldest to the widget itself (false: not finished).
    bool Default();

private:
    friend class CSubclassWndMap;
    QWidget* m_hooked = nullptr;
    QObject* m_object = nullptr;  // the same object, for use while it is destroyed
    CSubclassWnd* m_next = nullptr;
};

class CSubclassWndMap {
public:
    static CSubclassWndMap& GetInstance();
    // The newest hook of the widget, null when it has none.
    CSubclassWnd* Lookup(const QObject* widget) const;
    void Add(CSubclassWnd* hook, QWidget* widget);
    void Remove(CSubclassWnd* hook);
    // Unhooks every hook of the widget.
    void RemoveAll(const QObject* widget);
    // Number of widgets with hooks.
    int GetCount() const;
};

// The event type with which a menu loop's end is passed on to a control.
QEvent::Type GetExitMenuLoopEventType();

// The program's one frame hook: while it hooks its frame window, the end of
// a menu loop there is passed on to the control under the mouse (the
// target) before the frame handles it.
class CFrameHook : public CSubclassWnd {
public:
    void SetFrameWindow(QWidget* frame) { m_frame = frame; }
    QWidget* GetFrameWindow() const { return m_frame; }
    void SetTarget(QWidget* target) { m_target = target; }
    QWidget* GetTarget() const { return m_target; }
    bool WindowProc(QEvent* event) override;

private:
    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_target;
};

CFrameHook& GetFrameHook();

// Called by the controls with the control under the mouse, and with null
// when the mouse leaves a control or its window is destroyed. Records the
// target and hooks the frame window while there is one. Input already
// queued for the previous control is left alone: dropping it loses what
// the user typed.
bool SetFrameHookWindow(QWidget* target);
