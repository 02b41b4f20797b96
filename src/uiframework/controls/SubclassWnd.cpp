#include "uiframework/controls/SubclassWnd.h"

#include <unordered_map>

#include <QCoreApplication>

namespace {

// Filters the events of every hooked widget into its newest hook.
class HookDispatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

HookDispatcher& Dispatcher() {
    static HookDispatcher* dispatcher = new HookDispatcher;  // lives as long as the process
    return *dispatcher;
}

std::unordered_map<const QObject*, CSubclassWnd*>& Heads() {
    static std::unordered_map<const QObject*, CSubclassWnd*> heads;
    return heads;
}

// The event now being handled, for Default; saved and restored around every
// dispatch so that nested events see their own.
struct CurrentEvent {
    CSubclassWnd* hook = nullptr;
    QEvent* event = nullptr;
};
thread_local CurrentEvent t_current;

// Hands the event to one hook with the record of the current event set.
bool Dispatch(CSubclassWnd* hook, QEvent* event) {
    const CurrentEvent saved = t_current;
    t_current = CurrentEvent{hook, event};
    const bool handled = hook->WindowProc(event);
    t_current = saved;
    return handled;
}

bool HookDispatcher::eventFilter(QObject* watched, QEvent* event) {
    CSubclassWnd* head = CSubclassWndMap::GetInstance().Lookup(watched);
    return head ? Dispatch(head, event) : false;
}

}  // namespace

CSubclassWnd::~CSubclassWnd() { HookWindow(nullptr); }

bool CSubclassWnd::HookWindow(QWidget* widget) {
    if (m_hooked) CSubclassWndMap::GetInstance().Remove(this);
    if (widget) CSubclassWndMap::GetInstance().Add(this, widget);
    return true;
}

bool CSubclassWnd::WindowProc(QEvent* event) {
    // The oldest hook passes the event on to the widget itself.
    return m_hooked && m_next ? Dispatch(m_next, event) : false;
}

bool CSubclassWnd::Default() {
    if (t_current.event == nullptr || t_current.hook != this) return false;
    return CSubclassWnd::WindowProc(t_current.event);
}

CSubclassWndMap& CSubclassWndMap::GetInstance() {
    static CSubclassWndMap instance;
    return instance;
}

CSubclassWnd* CSubclassWndMap::Lookup(const QObject* widget) const {
    const auto it = Heads().find(widget);
    return it == Heads().end() ? nullptr : it->second;
}

void CSubclassWndMap::Add(CSubclassWnd* hook, QWidget* widget) {
    auto& heads = Heads();
    const auto it = heads.find(widget);
    if (it == heads.end()) {
        hook->m_next = nullptr;
        heads.emplace(widget, hook);
        widget->installEventFilter(&Dispatcher());
        QObject::connect(widget, &QObject::destroyed, &Dispatcher(),
                         [](QObject* gone) { CSubclassWndMap::GetInstance().RemoveAll(gone); });
    } else {
        hook->m_next = it->second;
        it->second = hook;
    }
    hook->m_hooked = widget;
    hook->m_object = widget;
}

void CSubclassWndMap::Remove(CSubclassWnd* hook) {
    auto& heads = Heads();
    // Only the QObject part is used here: this also runs from the widget's
    // destroyed signal, when the QWidget part is gone already.
    QObject* const object = hook->m_object;
    const auto it = heads.find(object);
    if (it != heads.end()) {
        if (it->second == hook) {
            if (hook->m_next) {
                it->second = hook->m_next;
            } else {
                heads.erase(it);
                QObject::disconnect(object, &QObject::destroyed, &Dispatcher(), nullptr);
                object->removeEventFilter(&Dispatcher());
            }
        } else {
            for (CSubclassWnd* h = it->second; h; h = h->m_next) {
                if (h->m_next == hook) {
                    h->m_next = hook->m_next;
                    break;
                }
            }
        }
    }
    hook->m_hooked = nullptr;
    hook->m_object = nullptr;
    hook->m_next = nullptr;
}

void CSubclassWndMap::RemoveAll(const QObject* widget) {
    while (CSubclassWnd* head = Lookup(widget)) head->HookWindow(nullptr);
}

int CSubclassWndMap::GetCount() const { return static_cast<int>(Heads().size()); }

QEvent::Type GetExitMenuLoopEventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool CFrameHook::WindowProc(QEvent* event) {
    if (event->type() == GetExitMenuLoopEventType() && m_target) {
        QEvent copy(event->type());
        const bool result = QCoreApplication::sendEvent(m_target, &copy);
        if (!m_target) return result;
    }
    return Default();
}

CFrameHook& GetFrameHook() {
    static CFrameHook hook;
    return hook;
}

bool SetFrameHookWindow(QWidget* target) {
    CFrameHook& hook = GetFrameHook();
    hook.SetTarget(target);
    return hook.HookWindow(target ? hook.GetFrameWindow() : nullptr);
}
