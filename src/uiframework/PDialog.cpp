/*
 * Builds a dialog's window from a template, runs it modally or modeless, and turns Qt's signals
 * and events into control commands. BuildWindow creates and registers the controls and then calls
 * OnInitDialog; DestroyWindow takes them down again, so one object can be opened repeatedly.
 * Signals and focus changes go through SendCommand to OnCommand, which asks the control's own
 * CPCtrl before OnCmdMsg deals with OK and Cancel. Colours are pushed into palettes and have to be
 * applied again when focus or state changes. The layout records each control's distance from the
 * right and bottom edges and replays it on resizing.
 */
#include "uiframework/PDialog.h"
#include "uiframework/WindowFunctions.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

#include "foundation/env/AppSupport.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/PApp.h"
#include "uiframework/PCtrl.h"
#include "uiframework/QtText.h"
#include "uiframework/WindowText.h"

namespace {

// Process-wide values of the dialogs.
int s_defaultMaxClientWidth = -1;
// In pixels, already scaled from 96 dpi; -1 sets no limit. The constructor copies both limits, so
// a later change reaches only dialogs constructed after it.
int s_defaultMaxClientHeight = -1;
// Looked up each time colours are applied, not copied into the dialog as the size limits are.
COLORREF s_defaultBackColor = kDefaultDialogColor;  // unset: the system's
COLORREF s_defaultTextColor = kDefaultDialogColor;
// Shared by all dialogs: while it is set, ApplyLayout queues a relayout instead of moving
// controls, and the first OnRelayout to run clears it for all of them.
bool s_layoutDeferred = false;

// Stands for "leave this colour to the widget". A COLORREF keeps its colour in the low 24 bits, so
// no real colour has this value.
constexpr COLORREF kNoColor = 0xFFFFFFFF;
// Carries the DIS_WANTRETURN style of a multi-line edit from CreateItem to eventFilter.
constexpr const char kWantReturnProperty[] = "pWantReturn";

enum class WidgetKind { Edit, PushButton, CheckBox, RadioButton, ComboBox, ListBox, Static, GroupBox, Other };

// The order of the tests matters: labels, text edits and item views all derive from QFrame, so the
// frame test has to come after theirs, or edits and lists would count as static controls.
WidgetKind KindOf(const QWidget* w) {
    if (!w) return WidgetKind::Other;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return WidgetKind::Edit;
    if (qobject_cast<const QPushButton*>(w)) return WidgetKind::PushButton;
    if (qobject_cast<const QCheckBox*>(w)) return WidgetKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(w)) return WidgetKind::RadioButton;
    if (qobject_cast<const QComboBox*>(w)) return WidgetKind::ComboBox;
    if (qobject_cast<const QAbstractItemView*>(w)) return WidgetKind::ListBox;
    if (qobject_cast<const QGroupBox*>(w)) return WidgetKind::GroupBox;
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QFrame*>(w)) return WidgetKind::Static;
    return WidgetKind::Other;
}

bool IsReadOnlyEdit(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
    return false;
}

// The control-colour type a control paints with; -1 for none.
int ColorTypeOf(const QWidget* w, WidgetKind kind) {
    switch (kind) {
        // A disabled or read-only edit takes the type of a label, and with it the dialog's colours
        // unless its CPCtrl says otherwise. That is why eventFilter applies the colours again when
        // either state changes.
        case WidgetKind::Edit: return w->isEnabled() && !IsReadOnlyEdit(w) ? CTLCOLOR_EDIT : CTLCOLOR_STATIC;
        case WidgetKind::ComboBox: return static_cast<const QComboBox*>(w)->isEditable() ? CTLCOLOR_EDIT : CTLCOLOR_LISTBOX;
        case WidgetKind::ListBox: return CTLCOLOR_LISTBOX;
        case WidgetKind::PushButton: return CTLCOLOR_BTN;
        case WidgetKind::CheckBox:
        case WidgetKind::RadioButton:
        case WidgetKind::GroupBox:
        case WidgetKind::Static: return CTLCOLOR_STATIC;
        case WidgetKind::Other: return -1;
    }
    return -1;
}

// A kind with -1 announces no focus change; OnFocusChanged then sends no command for it.
int SetFocusCode(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Edit: return EN_SETFOCUS;
        case WidgetKind::ComboBox: return CBN_SETFOCUS;
        case WidgetKind::ListBox: return LBN_SETFOCUS;
        default: return -1;
    }
}

int KillFocusCode(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Edit: return EN_KILLFOCUS;
        case WidgetKind::ComboBox: return CBN_KILLFOCUS;
        case WidgetKind::ListBox: return LBN_KILLFOCUS;
        default: return -1;
    }
}

// Starts from an empty palette: a colour passed as kNoColor stays unset there and is resolved from
// the parent and the application.
void SetCtrlPalette(QWidget* w, WidgetKind kind, COLORREF text, COLORREF back, COLORREF dialogBack) {
    QPalette p;
    if (text != kNoColor) {
        const QColor t = ToQColor(text);
        // The Disabled group is left out, so that a disabled control keeps the greyed text of the
        // style.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Text, t);
            p.setColor(g, QPalette::WindowText, t);
            p.setColor(g, QPalette::ButtonText, t);
        }
    }
    bool fill = false;
    if (back != kNoColor) {
        const QColor k = ToQColor(back);
        switch (kind) {
            case WidgetKind::Edit:
            case WidgetKind::ComboBox:
            case WidgetKind::ListBox: p.setColor(QPalette::Base, k); break;
            case WidgetKind::PushButton: p.setColor(QPalette::Button, k); break;
            default:
                p.setColor(QPalette::Window, k);
                // A control with the dialog's own background is not filled and lets its parent
                // show through; only a different colour needs painting.
                fill = back != dialogBack;
                break;
        }
    }
    w->setPalette(p);
    // Edits, combo boxes and lists paint their Base colour themselves, so their fill setting is
    // left alone.
    if (kind != WidgetKind::Edit && kind != WidgetKind::ComboBox && kind != WidgetKind::ListBox) w->setAutoFillBackground(fill);
}

// The fixed size in the absence of any screen keeps the placement arithmetic of the callers
// usable.
QRect WorkArea(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect ScreenRect(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Turns a length meant for 96 dpi into pixels of the primary screen: 400 at 120 dpi gives 500. The
// resolution is rounded to a whole number first, and -1 passes through as "no limit".
int ScaleFrom96(int value, bool horizontal) {
    if (value == -1) return -1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    return static_cast<int>(static_cast<long long>(value) * static_cast<long long>(dpi + 0.5) / 96);
}

// The library's settings: through the application, in the library's
// section; none without an application-support object.
CString GetLibrarySetting(const char* key) {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetProfileString(support->GetSettingsSection(), key, "") : CString();
}

bool WriteLibrarySetting(const char* key, const char* value) {
    CAppSupport* support = GetAppSupport();
    return support && support->WriteProfileString(support->GetSettingsSection(), key, value);
}

// Four whole numbers separated by commas (blanks allowed around them);
// false for anything else.
bool ParseRect(const CString& text, int (&values)[4]) {
    int count = 0;
    int pos = 0;
    const int length = text.GetLength();
    // The test includes pos == length, so a trailing comma yields one more, empty field:
    // "1,2,3,4," is refused, while "1,2,3,4" ends after its fourth field.
    while (pos <= length) {
        int end = text.Find(',', pos);
        if (end < 0) end = length;
        CString field = text.Mid(pos, end - pos);
        field.Trim();
        if (count == 4 || field.IsEmpty()) return false;
        long long value = 0;
        int i = field[0] == '-' ? 1 : 0;
        if (i == field.GetLength()) return false;
        for (; i < field.GetLength(); ++i) {
            if (field[i] < '0' || field[i] > '9') return false;
            // The bound is checked after each digit, so value stays near ten million at most
            // before the loop gives up and cannot overflow.
            value = value * 10 + (field[i] - '0');
            if (value > 1000000) return false;  // no screen is that large
        }
        // Fields are stored as they are read; when a later one is refused, the array already holds
        // the earlier ones, so callers must not use it after false.
        values[count++] = static_cast<int>(field[0] == '-' ? -value : value);
        pos = end + 1;
    }
    return count == 4;
}

// A doubled "&" is a literal ampersand and one at the very end marks nothing: "E&xit" has a
// mnemonic, "R&&D" has none. A null text has none either.
bool HasMnemonic(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                ++p;
            } else if (p[1] != '\0') {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and the window

CPDialog::CPDialog(QWidget* parent)
    : QDialog(parent), m_maxClientWidth(s_defaultMaxClientWidth), m_maxClientHeight(s_defaultMaxClientHeight) {}

// Only notes the template; the window and its controls come with DoModal or Create.
CPDialog::CPDialog(const DlgTemplate& dlgTemplate, QWidget* parent) : CPDialog(parent) { SetTemplate(dlgTemplate); }

// A derived part is already gone here, so DestroyWindow reaches CPDialog's own OnDestroy and
// OnNcDestroy. A derived class that needs its versions run has to destroy the window earlier.
CPDialog::~CPDialog() {
    // A dialog destroyed with its window open lets its controls go first.
    if (m_created) DestroyWindow();
}

// Keeps a pointer, not a copy: the template has to stay alive as long as the dialog may be opened,
// since BuildWindow reads it anew each time.
void CPDialog::SetTemplate(const DlgTemplate& dlgTemplate) {
    m_template = &dlgTemplate;
    m_templateId = dlgTemplate.id;
}

// Gives -1 without a template or while the window exists already; otherwise the value passed to
// EndDialog.
int CPDialog::DoModal() {
    if (!m_template || m_created) return -1;
    BuildWindow();
    // OnInitDialog may have called EndDialog already. Entering the loop then would show the dialog
    // again and wait for a second end.
    if (!m_ended) exec();
    const int result = m_ended ? m_result : QDialog::result();
    DestroyWindow();
    return result;
}

// Also true when the window stood already, and when the dialog ended during its initialisation; in
// that case the controls exist but nothing is shown.
bool CPDialog::Create() {
    if (!m_template) return false;
    if (m_created) return true;
    BuildWindow();
    if (!m_ended) show();
    return true;
}

// Ends the dialog without taking it apart: the controls stay readable until DestroyWindow, which
// DoModal calls itself. For a dialog opened with Create that is left to its user or to the
// destructor. The flag is set before done(), so that DoModal finds the result when the loop
// returns.
void CPDialog::EndDialog(int result) {
    m_ended = true;
    m_result = result;
    QDialog::done(result);
}

// Qt's own ways of closing a dialog arrive here and so take the same path as the OK and Cancel
// commands.
void CPDialog::accept() { OnOK(); }
void CPDialog::reject() { OnCancel(); }

// Starts by resetting what a former opening left behind. m_created is raised before the first
// control exists because InitLayout, OnFocusChanged, eventFilter and resizeEvent do nothing
// without it. A precondition is a template, which both callers check.
void CPDialog::BuildWindow() {
    const DlgTemplate& t = *m_template;
    m_created = true;
    m_ended = false;
    m_result = 0;
    m_dirty = false;
    m_lastChar = 0;
    m_focusCtrl = nullptr;
    m_initialRectStored = false;
    m_focusedCtrlId = -1;

    setWindowTitle(ToQString(t.caption ? t.caption : ""));
    m_resizable = (t.style & DS_RESIZABLE) != 0;
    // Inside a parent such a dialog becomes an ordinary child widget without a frame; CenterWindow
    // then leaves it where it is.
    if ((t.style & DS_NOCAPTION) && parentWidget()) setWindowFlags(Qt::Widget);
    OnCreate();

    // The font has to be settled before DlgUnits is made from it, as the units turn the template's
    // measures into pixels. A template without a font size gets 8 points.
    QFont dialogFont = QApplication::font();
    dialogFont.setPointSizeF(t.fontPoints > 0 ? t.fontPoints : 8);
    setFont(dialogFont);
    const DlgUnits units(dialogFont);

    // Lives across the loop: a radio button joins the group that an earlier item began.
    QButtonGroup* radioGroup = nullptr;
    const int count = t.items ? t.count : 0;
    for (int i = 0; i < count; ++i) {
        const DlgItem& item = t.items[i];
        RegisterCtrl(item.id, CreateItem(item, units, radioGroup), true, -1);
    }
    // A label's mnemonic takes the focus to the next control that Tab reaches.
    for (size_t i = 0; i < m_ctrls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(m_ctrls[i].wnd.data());
        // The loop above registered one entry for each item in the template's order, so index i
        // means the same control in both lists.
        const DlgItem& item = t.items[i];
        if (!label || (item.style & DIS_NOPREFIX) || !HasMnemonic(item.text)) continue;
        for (size_t j = i + 1; j < m_ctrls.size(); ++j) {
            if (m_ctrls[j].wnd && (m_ctrls[j].wnd->focusPolicy() & Qt::TabFocus)) {
                label->setBuddy(m_ctrls[j].wnd);
                break;
            }
        }
    }
    UpdateTabOrder();

    const QSize client(units.ToPixelsX(t.cx), units.ToPixelsY(t.cy));
    if (m_resizable) {
        // Lifts the fixed size that an earlier opening with a template that was not resizable may
        // have set.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
    } else {
        setFixedSize(client);
    }
    ApplyDialogColors();
    for (const CtrlEntry& e : m_ctrls) ApplyCtrlColors(e.wnd);
    // Connected only after the controls are made, so focus moves during their creation send no
    // commands. OnInitDialog already runs with it.
    connect(qApp, &QApplication::focusChanged, this, &CPDialog::OnFocusChanged);

    // The first size of the client area, before the dialog initialises.
    m_lastSize = client;
    // Qt delivers the resize event of a hidden widget when it is shown. As m_lastSize holds this
    // size already, resizeEvent does not call OnSize for it a second time.
    OnSize(0, client.width(), client.height());
    // An OnInitDialog that returns false keeps the focus where it has put it.
    if (OnInitDialog() && !m_ended) GotoFirstCtrl();
}

// Makes the widget of one template item, places it and sets its focus policy and state. The caller
// registers it. radioGroup is both input and output: the group that the next radio button joins,
// or null.
QWidget* CPDialog::CreateItem(const DlgItem& item, const DlgUnits& units, QButtonGroup*& radioGroup) {
    const QString text = ToQString(item.text ? item.text : "");
    const unsigned style = item.style;
    QWidget* w = nullptr;
    // The policy of a control without DIS_TABSTOP: it can still be clicked into, except for
    // labels, frames and lines, which take no focus at all.
    Qt::FocusPolicy untabbed = Qt::ClickFocus;
    bool placeholder = false;
    // Another kind of control with the group style closes the running group, so the next radio
    // button begins a new one even without that style.
    if (item.kind != DlgItemKind::RadioButton && (style & DIS_GROUP)) radioGroup = nullptr;

    switch (item.kind) {
        case DlgItemKind::Static: {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            label->setWordWrap(true);
            const Qt::Alignment h = (style & DIS_RIGHT) ? Qt::AlignRight : (style & DIS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
            label->setAlignment(h | Qt::AlignTop);
            w = label;
            untabbed = Qt::NoFocus;
            break;
        }
        case DlgItemKind::Edit:
            if (style & DIS_MULTILINE) {
                auto* edit = new QPlainTextEdit(this);
                edit->setPlainText(text);
                edit->setReadOnly(style & DIS_READONLY);
                // Tab leaves the field like any other control instead of being typed into the
                // text.
                edit->setTabChangesFocus(true);
                edit->setProperty(kWantReturnProperty, (style & DIS_WANTRETURN) != 0);
                if (!(style & DIS_VSCROLL)) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                w = edit;
            } else {
                auto* edit = new QLineEdit(this);
                edit->setText(text);
                edit->setReadOnly(style & DIS_READONLY);
                if (style & DIS_PASSWORD) edit->setEchoMode(QLineEdit::Password);
                edit->setAlignment(((style & DIS_RIGHT) ? Qt::AlignRight : (style & DIS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
                w = edit;
            }
            break;
        case DlgItemKind::PushButton:
        case DlgItemKind::DefPushButton: {
            auto* button = new QPushButton(text, this);
            // Enter is the dialog's: a button does not take it as its own.
            button->setAutoDefault(false);
            button->setDefault(item.kind == DlgItemKind::DefPushButton);
            w = button;
            break;
        }
        case DlgItemKind::CheckBox: {
            auto* box = new QCheckBox(text, this);
            box->setTristate(style & DIS_3STATE);
            w = box;
            break;
        }
        case DlgItemKind::RadioButton: {
            auto* radio = new QRadioButton(text, this);
            // Auto-exclusion would tie together all radio buttons under the same parent; the
            // button groups have to separate them instead.
            radio->setAutoExclusive(false);
            // Items A (group), B, C (group), D give two independent pairs, A with B and C with D.
            if (!radioGroup || (style & DIS_GROUP)) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
                // The group is a child of the dialog and not of a control, so it needs its own
                // list for DestroyWindow; otherwise one more would remain after each opening.
                m_windowObjects.push_back(radioGroup);
            }
            radioGroup->addButton(radio);
            w = radio;
            break;
        }
        case DlgItemKind::GroupBox: {
            auto* group = new QGroupBox(text, this);
            // A frame drawn behind other controls: never in their way.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = group;
            untabbed = Qt::NoFocus;
            break;
        }
        case DlgItemKind::ComboBox: {
            auto* combo = new QComboBox(this);
            combo->setEditable(style & DIS_EDITABLE);
            if (combo->isEditable()) {
                // Without this, Enter would add the typed text to the list.
                combo->setInsertPolicy(QComboBox::NoInsert);
                combo->setEditText(text);
            }
            w = combo;
            break;
        }
        case DlgItemKind::ListBox: {
            auto* list = new QListWidget(this);
            list->setSelectionMode((style & DIS_MULTISEL) ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
            list->setSortingEnabled(style & DIS_SORT);
            w = list;
            break;
        }
        case DlgItemKind::EtchedLine: {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            w = line;
            untabbed = Qt::NoFocus;
            break;
        }
        case DlgItemKind::Custom: {
            const DlgCtrlFactory factory = FindDlgCtrlClass(item.className);
            if (factory) w = factory(this, item);
            if (w) SetWindowClassOf(w, item.className);
            if (!w) {
                // Reached both for an unknown class and for a factory that returned null. The
                // empty widget keeps the id resolvable and the entries in step with the template.
                WriteTraceLog(FormatString("Unknown control class '%s' for control %d.", item.className ? item.className : "",
                                           item.id));
                w = new QWidget(this);
                placeholder = true;
            } else if (w->parentWidget() != this) {
                w->setParent(this);
            }
            break;
        }
    }

    QRect rect = units.ToPixels(item.x, item.y, item.cx, item.cy);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The table's height is that of the dropped list; the field keeps
        // its own height and the list shows as many entries as fit.
        const int fieldHeight = combo->sizeHint().height();
        // At least 1, as the next line divides by it.
        const int entryHeight = std::max(1, combo->fontMetrics().height());
        // A table height of 100 with a field of 22 and entries of 13 leaves room for (100 - 22) /
        // 13 = 6 entries.
        combo->setMaxVisibleItems(std::max(1, (rect.height() - fieldHeight) / entryHeight));
        rect.setHeight(fieldHeight);
    }
    w->setGeometry(rect);
    w->setFocusPolicy(placeholder ? Qt::NoFocus : (style & DIS_TABSTOP) ? Qt::StrongFocus : untabbed);
    if (style & DIS_DISABLED) w->setEnabled(false);
    // An explicit hide outlasts the show() of the dialog. The focus functions ask isHidden for the
    // same reason: it tells such a control from one whose dialog is not shown yet.
    if (style & DIS_HIDDEN) w->setVisible(false);
    return w;
}

// An index within the list replaces that entry and so keeps its place in the tab order; any other
// index appends. The id is stored on the widget first, because SendCommand reads it from there.
void CPDialog::RegisterCtrl(int id, QWidget* ctrl, bool owned, int index) {
    SetCtrlIdOf(ctrl, id);
    const CtrlEntry entry{id, ctrl, owned};
    if (index < 0 || index >= static_cast<int>(m_ctrls.size())) {
        m_ctrls.push_back(entry);
    } else {
        m_ctrls[static_cast<size_t>(index)] = entry;
    }
    WireCtrl(ctrl);
    if (CPCtrl* c = GetPCtrl(ctrl)) c->SetOwner(this, id);
}

// Translates the widget's signals into notification codes and lets eventFilter see its events.
// UnwireCtrl has to undo whatever is connected here.
void CPDialog::WireCtrl(QWidget* ctrl) {
    ctrl->installEventFilter(this);
    QPointer<QWidget> w(ctrl);
    // Holds a guarded pointer, so a signal that arrives when the control is already gone sends
    // nothing.
    auto send = [this, w](int code) {
        if (w) SendCommand(w, code);
    };
    if (auto* b = qobject_cast<QAbstractButton*>(ctrl)) {
        // clicked comes from the user or from click(), not from setChecked, so setting a check
        // mark in code sends no command.
        connect(b, &QAbstractButton::clicked, this, [send] { send(BN_CLICKED); });
    } else if (auto* e = qobject_cast<QLineEdit*>(ctrl)) {
        connect(e, &QLineEdit::textChanged, this, [send] { send(EN_CHANGE); });
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(ctrl)) {
        connect(e, &QPlainTextEdit::textChanged, this, [send] { send(EN_CHANGE); });
    } else if (auto* c = qobject_cast<QComboBox*>(ctrl)) {
        // These combo box signals come from the user alone, whereas textChanged of the edits above
        // also reports a text set by code.
        connect(c, &QComboBox::activated, this, [send] { send(CBN_SELCHANGE); });
        if (QLineEdit* edit = c->lineEdit()) connect(edit, &QLineEdit::textEdited, this, [send] { send(CBN_EDITCHANGE); });
    } else if (auto* l = qobject_cast<QListWidget*>(ctrl)) {
        connect(l, &QListWidget::itemSelectionChanged, this, [send] { send(LBN_SELCHANGE); });
        connect(l, &QListWidget::itemDoubleClicked, this, [send] { send(LBN_DBLCLK); });
    }
}

void CPDialog::UnwireCtrl(QWidget* ctrl) {
    ctrl->removeEventFilter(this);
    disconnect(ctrl, nullptr, this, nullptr);
    // The line edit inside a combo box is a sender of its own, so its connection does not go with
    // that of the box.
    if (auto* c = qobject_cast<QComboBox*>(ctrl)) {
        if (QLineEdit* edit = c->lineEdit()) disconnect(edit, nullptr, this, nullptr);
    }
}

// Chains the focusable controls in the order of m_ctrls. It has to run again after a control was
// added or replaced, because Qt would otherwise keep the new widget in the order of its creation.
void CPDialog::UpdateTabOrder() {
    QWidget* previous = nullptr;
    for (const CtrlEntry& e : m_ctrls) {
        if (!e.wnd || e.wnd->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, e.wnd);
        previous = e.wnd;
    }
}

// Takes the window down in a fixed order: hook, focus signal, controls, radio groups, second hook.
// A call without a window does nothing, so the destructor and DoModal can both rely on it.
void CPDialog::DestroyWindow() {
    if (!m_created) return;
    // Runs while the controls and the frame still exist, so that values and the window position
    // can still be read.
    OnDestroy();
    // Cut before the dialog is hidden, since hiding moves the focus and would send kill-focus
    // commands into a dialog being taken apart.
    disconnect(qApp, &QApplication::focusChanged, this, &CPDialog::OnFocusChanged);
    m_focusCtrl = nullptr;
    if (isVisible()) QDialog::setVisible(false);

    std::vector<CtrlEntry> ctrls;
    // With the member list emptied first, code called from the controls below finds no control
    // through GetDlgItem any more.
    ctrls.swap(m_ctrls);
    // All CPCtrls hear of the end in a pass of their own, before the first widget is hidden or
    // released.
    for (const CtrlEntry& e : ctrls) {
        if (!e.wnd) continue;
        if (CPCtrl* c = GetPCtrl(e.wnd)) c->OnCtrlWindowDestroyed();
    }
    for (const CtrlEntry& e : ctrls) {
        if (!e.wnd) continue;
        UnwireCtrl(e.wnd);
        if (e.owned) {
            // Later, not now: the command that closes the window may come
            // from this very control.
            e.wnd->hide();
            e.wnd->deleteLater();
        } else {
            // A control the dialog does not own goes back without a parent; as a child it would be
            // deleted along with the dialog.
            e.wnd->hide();
            e.wnd->setParent(nullptr);
        }
    }
    for (QObject* o : m_windowObjects) o->deleteLater();
    m_windowObjects.clear();
    m_created = false;
    OnNcDestroy();
}

void CPDialog::OnCreate() {
    // The same test stands in OnNcDestroy, so that the wait cursor saved here is put back there.
    // The mode flags must not change in between, or only one half would run.
    const bool plain = m_modeFlags == 0 || ((m_modeFlags & (PDM_PAGE | PDM_HAS_PAGES)) && !(m_modeFlags & PDM_IN_MDI_CHILD));
    if (!plain) return;
    if (CPApp* app = CPApp::GetApp()) {
        // A dialog opened during a busy operation shows the normal cursor.
        m_savedWaitCursor = app->GetWaitCursor();
        app->SetWaitCursor(0);
        app->DoWaitCursor(0);
    }
}

void CPDialog::OnDestroy() {
    if (m_rememberPos && m_resizable) SaveWindowPos();
}

void CPDialog::OnNcDestroy() {
    // The measured positions belong to controls that are gone. The table itself stays set, and the
    // next opening measures it afresh.
    m_layoutInitialised = false;
    m_layoutPos.clear();
    m_measuredTable = nullptr;
    const bool plain = m_modeFlags == 0 || ((m_modeFlags & (PDM_PAGE | PDM_HAS_PAGES)) && !(m_modeFlags & PDM_IN_MDI_CHILD));
    if (!plain) return;
    if (CPApp* app = CPApp::GetApp()) {
        app->SetWaitCursor(m_savedWaitCursor);
        app->DoWaitCursor(0);
    }
}

// Measures the layout at the template's size, which also serves a table set before the window
// existed. The state is reset last, since changes reported while the dialog is set up raise the
// modified bit.
bool CPDialog::OnInitDialog() {
    InitLayout(false);
    CenterWindow();
    SetState(0);
    return true;
}

// ---------------------------------------------------------------------------
// Controls

int CPDialog::FindCtrlIndex(int id) const {
    for (size_t i = 0; i < m_ctrls.size(); ++i) {
        // Entries whose widget was deleted elsewhere are passed over. If several controls share an
        // id, the first one still alive is found.
        if (m_ctrls[i].id == id && m_ctrls[i].wnd) return static_cast<int>(i);
    }
    return -1;
}

QWidget* CPDialog::GetDlgItem(int id) const {
    const int i = FindCtrlIndex(id);
    return i < 0 ? nullptr : m_ctrls[static_cast<size_t>(i)].wnd.data();
}

// Climbs from a nested widget, such as the line edit of a combo box, to the direct child of the
// dialog that contains it. Null for a widget outside the dialog, for the dialog itself and for a
// child that was not registered.
QWidget* CPDialog::CtrlFromWidget(const QWidget* widget) const {
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this) {
            for (const CtrlEntry& e : m_ctrls) {
                if (e.wnd == w) return e.wnd;
            }
            return nullptr;
        }
    }
    return nullptr;
}

std::vector<QWidget*> CPDialog::GetCtrls() const {
    std::vector<QWidget*> result;
    for (const CtrlEntry& e : m_ctrls) {
        if (e.wnd) result.push_back(e.wnd);
    }
    return result;
}

// Puts ctrl in the place of the control with this id and hands it the old one's geometry, state,
// text, label, radio group and focus. False without such a control or with a null ctrl.
// deleteWithWindow decides whether DestroyWindow deletes the new one or gives it back.
bool CPDialog::SubclassCtrl(int id, QWidget* ctrl, bool deleteWithWindow) {
    const int index = FindCtrlIndex(id);
    if (index < 0 || !ctrl) return false;
    CtrlEntry& entry = m_ctrls[static_cast<size_t>(index)];
    QWidget* old = entry.wnd;
    // The same widget again changes nothing but its ownership.
    if (old == ctrl) {
        entry.owned = deleteWithWindow;
        return true;
    }
    if (ctrl->parentWidget() != this) ctrl->setParent(this);
    ctrl->setGeometry(old->geometry());
    ctrl->setEnabled(old->isEnabled());
    ctrl->setFocusPolicy(old->focusPolicy());
    ctrl->setToolTip(old->toolTip());
    SetWindowText(ctrl, GetWindowText(old));
    ctrl->stackUnder(old);
    // Before the dialog is shown no child is visible, so copying isVisible would hide the new
    // control for good; isHidden tells what was asked for.
    ctrl->setVisible(!old->isHidden());
    // Labels that pointed to the old control follow, or their mnemonics would lead nowhere.
    for (const CtrlEntry& e : m_ctrls) {
        if (auto* label = qobject_cast<QLabel*>(e.wnd.data()); label && label->buddy() == old) label->setBuddy(ctrl);
    }
    auto* oldButton = qobject_cast<QAbstractButton*>(old);
    if (QButtonGroup* group = oldButton ? oldButton->group() : nullptr) {
        // A replacement that is no button leaves the group one member shorter.
        group->removeButton(oldButton);
        if (auto* button = qobject_cast<QAbstractButton*>(ctrl)) {
            if (auto* radio = qobject_cast<QRadioButton*>(button)) radio->setAutoExclusive(false);
            group->addButton(button);
        }
    }
    // Asked now, because both answers are lost once the old control goes.
    const bool hadFocus = old->hasFocus() || m_focusCtrl == old;

    UnwireCtrl(old);
    // Forgotten before the old control is deleted, so the focus change that follows sends it no
    // kill-focus command.
    if (m_focusCtrl == old) m_focusCtrl = nullptr;
    if (entry.owned) {
        // Deleted at once, not later as in DestroyWindow: this must not be called from a handler
        // of the old control's own signal, and pointers to it are dead afterwards.
        delete old;
    } else {
        if (CPCtrl* c = GetPCtrl(old)) c->OnCtrlWindowDestroyed();
        old->hide();
        old->setParent(nullptr);
    }
    // Passing the index keeps the entry's place, on which tab order and GotoFirstCtrl depend.
    RegisterCtrl(id, ctrl, deleteWithWindow, index);
    UpdateTabOrder();
    ApplyCtrlColors(ctrl);
    if (hadFocus) ctrl->setFocus(Qt::OtherFocusReason);
    return true;
}

// The dialog owns the control from here on and deletes it with the window. It comes last in the
// tab order.
void CPDialog::AddCtrl(int id, QWidget* ctrl) {
    if (!ctrl) return;
    if (ctrl->parentWidget() != this) ctrl->setParent(this);
    RegisterCtrl(id, ctrl, true, -1);
    UpdateTabOrder();
    ApplyCtrlColors(ctrl);
}

// Unlike QApplication::focusWidget, focusWidget() also answers while the window is inactive or not
// yet shown: it names the child that would get the focus.
QWidget* CPDialog::GetFocusWidget() const {
    QWidget* focus = focusWidget();
    return focus && (focus == this || isAncestorOf(focus)) ? focus : nullptr;
}

void CPDialog::EnableCtrl(int id, bool enable) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    // The focus moves on before its control is disabled.
    if (!enable && (m_focusCtrl == w || CtrlFromWidget(GetFocusWidget()) == w)) NextCtrl();
    w->setEnabled(enable);
    const WidgetKind kind = KindOf(w);
    if ((kind == WidgetKind::CheckBox || kind == WidgetKind::RadioButton) && GetPCtrl(w) && UseOwnDisabledLook(id)) w->update();
}

// The list ends with -1; a null list does nothing.
void CPDialog::EnableCtrls(const int* ids, bool enable) {
    for (const int* p = ids; p && *p != -1; ++p) EnableCtrl(*p, enable);
}

// Visibility and enabling go together: showing a control also enables it, even if it was disabled
// before it was hidden.
void CPDialog::ShowCtrl(int id, bool show) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    // As in EnableCtrl, the focus leaves first, while the control can still take part in the tab
    // order.
    if (!show && (m_focusCtrl == w || CtrlFromWidget(GetFocusWidget()) == w)) NextCtrl();
    w->setVisible(show);
    w->setEnabled(show);
}

void CPDialog::ShowCtrls(const int* ids, bool show) {
    for (const int* p = ids; p && *p != -1; ++p) ShowCtrl(*p, show);
}

// Moves the focus without asking whether the control is visible or enabled; the Goto functions do
// that. Text fields are selected whole, so that typing replaces the content.
void CPDialog::NextDlgCtl(QWidget* ctrl) {
    if (!ctrl) return;
    ctrl->setFocus(Qt::TabFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(ctrl)) e->selectAll();
    if (auto* e = qobject_cast<QPlainTextEdit*>(ctrl)) e->selectAll();
}

void CPDialog::GotoCtrl(QWidget* ctrl) {
    if (ctrl && !ctrl->isHidden() && ctrl->isEnabled()) NextDlgCtl(ctrl);
}

void CPDialog::GotoCtrlById(int id, bool onlyVisible) {
    QWidget* w = GetDlgItem(id);
    if (w && w->isEnabled() && (!onlyVisible || !w->isHidden())) NextDlgCtl(w);
}

// Takes the first control in list order that Tab could reach; the focus stays put if there is
// none.
void CPDialog::GotoFirstCtrl() {
    for (const CtrlEntry& e : m_ctrls) {
        if (e.wnd && (e.wnd->focusPolicy() & Qt::TabFocus) && !e.wnd->isHidden() && e.wnd->isEnabled()) {
            NextDlgCtl(e.wnd);
            return;
        }
    }
}

QRect CPDialog::GetCtrlRect(int id) const {
    const QWidget* w = GetDlgItem(id);
    return w ? w->geometry() : QRect();
}

CString CPDialog::GetItemText(int id) const { return GetWindowText(GetDlgItem(id)); }

void CPDialog::SetItemText(int id, const CString& text) { SetWindowText(GetDlgItem(id), text); }

void CPDialog::SetItemTextId(int id, unsigned stringId) { SetItemText(id, LoadResString(stringId)); }

// ---------------------------------------------------------------------------
// Focus, keys and commands

void CPDialog::NextCtrl() { focusNextPrevChild(true); }

// Works from m_focusCtrl and ignores old, because OnCommand and CommitFocusedCtrl also call it
// with focus moves that Qt never made.
void CPDialog::OnFocusChanged(QWidget* old, QWidget* now) {
    if (!m_created) return;
    // A control's own popup (a combo's list) takes the focus for a moment;
    // to the dialog the control keeps it.
    if (now && now->window() != window() && now->window()->windowType() == Qt::Popup) return;
    // A move within one control, say from a list to its cell editor, leads to the same control and
    // ends at the next test.
    QWidget* const newCtrl = CtrlFromWidget(now);
    if (newCtrl == m_focusCtrl) return;
    // Guarded, since the handlers called below may delete the control.
    QPointer<QWidget> oldCtrl = m_focusCtrl;
    // Set before any command goes out: ApplyCtrlColors compares with it, and a handler that moves
    // the focus again comes back in here and needs the present state.
    m_focusCtrl = newCtrl;
    if (oldCtrl) {
        ApplyCtrlColors(oldCtrl);
        const int code = KillFocusCode(KindOf(oldCtrl));
        if (code >= 0) SendCommand(oldCtrl, code);
    }
    // The kill-focus handler may have moved the focus on or deleted newCtrl; m_focusCtrl then
    // differs, and the control gets no set-focus command.
    if (newCtrl && m_focusCtrl == newCtrl) {
        ApplyCtrlColors(newCtrl);
        const int code = SetFocusCode(KindOf(newCtrl));
        if (code >= 0) SendCommand(newCtrl, code);
    }
}

void CPDialog::SendCommand(QWidget* ctrl, int code) {
    if (!ctrl) return;
    OnCommand(GetCtrlIdOf(ctrl), code, ctrl);
}

// Offers a command to the control's CPCtrl first and to the dialog second, and returns whether it
// was dealt with. Without a control it goes straight to OnCmdMsg. Handlers may destroy the dialog
// or the control, hence the guarded pointers and the test after each call.
bool CPDialog::OnCommand(int id, int code, QWidget* ctrl) {
    if (!ctrl) return OnCmdMsg(id, code);
    QPointer<CPDialog> self(this);
    QPointer<QWidget> wnd(ctrl);
    // A click while an edit holds the focus: the edit hands its value over
    // before the button acts, as if the focus went to the button and back.
    QPointer<QWidget> focus = m_focusCtrl;
    if (code == BN_CLICKED && KindOf(ctrl) == WidgetKind::PushButton && focus && focus != ctrl &&
        KindOf(focus) == WidgetKind::Edit) {
        // Enter on a default button arrives here with the edit still focused. Without this detour
        // the button's handler would run before the edit's kill-focus command.
        OnFocusChanged(focus, ctrl);
        if (self && focus) OnFocusChanged(ctrl, focus);
        if (!self) return true;
    }
    // Cleared only after the detour, whose own commands pass through here too and may have set the
    // flag.
    SetCommandConsumed(false);
    int answer = 0;
    if (CPCtrl* c = wnd ? GetPCtrl(wnd) : nullptr) answer = c->OnReflectCommand(code);
    if (!self) return true;
    // -1 from the control refuses the command: the dialog does not see it and the caller gets
    // false.
    if (answer == -1) return false;
    // Also stops when the handler took the window down, as the controls OnCmdMsg might ask for are
    // gone by then.
    if (IsCommandConsumed() || !m_created) return true;
    return OnCmdMsg(id, code);
}

// Knows only the clicks on OK and Cancel; false leaves anything else to the caller.
bool CPDialog::OnCmdMsg(int id, int code) {
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

// keyPressEvent sends IDOK even when the dialog has no such control. Enter then moves through the
// fields instead of closing the dialog.
void CPDialog::OnOK() {
    if (GetDlgItem(IDOK)) {
        OnOKDefault();
    } else {
        OnEnterKey();
    }
}

void CPDialog::OnOKDefault() { EndDialog(IDOK); }

void CPDialog::OnCancel() { EndDialog(IDCANCEL); }

QWidget* CPDialog::DefaultButton() const {
    for (const CtrlEntry& e : m_ctrls) {
        if (auto* b = qobject_cast<QPushButton*>(e.wnd.data()); b && b->isDefault()) return b;
    }
    return nullptr;
}

void CPDialog::OnEnterKey() {
    QWidget* focus = GetFocusWidget();
    QWidget* ctrl = CtrlFromWidget(focus);
    if (!ctrl) return;
    switch (KindOf(ctrl)) {
        case WidgetKind::PushButton:
            SendCommand(ctrl, BN_CLICKED);
            return;
        case WidgetKind::Edit: {
            CPCtrl* c = GetPCtrl(ctrl);
            const int next = c ? c->GetNextCtrlId() : 0;
            // 0 means no successor is set. If one is set but missing, hidden or disabled, the
            // focus stays; there is no fallback to the tab order.
            if (next != 0) {
                if (QWidget* target = GetDlgItem(next)) GotoCtrl(target);
                return;
            }
            break;
        }
        default: break;
    }
    NextCtrl();
}

void CPDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier; without it both Enter keys compare alike.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (mods != Qt::NoModifier) break;
            // Accepted even if nothing comes of it, so that the key does not travel on to a dialog
            // around this one.
            event->accept();
            QWidget* ctrl = CtrlFromWidget(GetFocusWidget());
            // The focused push button is the default one while it has the focus.
            if (ctrl && KindOf(ctrl) == WidgetKind::PushButton && ctrl->isEnabled()) {
                SendCommand(ctrl, BN_CLICKED);
                return;
            }
            QWidget* def = DefaultButton();
            // A disabled default button blocks Enter altogether; falling through to IDOK would go
            // round it.
            if (def && !def->isEnabled()) {
                QApplication::beep();
                return;
            }
            // Without a default button the command is IDOK. Its control may be null, in which case
            // OnCommand leads directly to OnCmdMsg.
            OnCommand(def ? GetCtrlIdOf(def) : IDOK, BN_CLICKED, def ? def : GetDlgItem(IDOK));
            return;
        }
        case Qt::Key_Escape: {
            if (mods != Qt::NoModifier) break;
            event->accept();
            QWidget* cancel = GetDlgItem(IDCANCEL);
            // A disabled Cancel button blocks Escape, and closeEvent applies the same rule to the
            // window's close button.
            if (cancel && !cancel->isEnabled()) {
                QApplication::beep();
                return;
            }
            OnCommand(IDCANCEL, BN_CLICKED, cancel);
            return;
        }
        case Qt::Key_F1:
            if (mods != Qt::NoModifier) break;
            event->accept();
            OnCommandHelp();
            return;
        default: break;
    }
    QDialog::keyPressEvent(event);
}

void CPDialog::closeEvent(QCloseEvent* event) {
    // Refused in each case: closing is left to the Cancel command, so an OnCancel that does not
    // end the dialog keeps the window open.
    event->ignore();
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->isEnabled()) return;
    OnCommand(IDCANCEL, BN_CLICKED, cancel);
}

bool CPDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !m_created) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const CString typed = FromQString(key->text());
            // The last key's character if it is a single one from 0x20 up. Enter, Tab and the
            // arrow keys set it to 0, so an old character does not linger.
            m_lastChar = typed.GetLength() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 ? typed[0] : 0;
            // A multi-line edit without its own use for Enter leaves it to the dialog.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QPlainTextEdit*>(w) &&
                !w->property(kWantReturnProperty).toBool() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // Called directly, and the event is kept from the edit, which would otherwise
                // insert a line break.
                keyPressEvent(key);
                return true;
            }
            break;
        }
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
            ApplyCtrlColors(w);
            break;
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The protocol

int CPDialog::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& n) {
    // Spreads the messages over one handler each; a message without a handler is answered with 0.
    switch (message) {
        case PM_QUERYCHANGE: return OnCtrlQueryChange(n);
        case PM_CHANGED: return OnCtrlChanged(n);
        case PM_SETFOCUS: return OnCtrlSetFocus(n);
        case PM_KILLFOCUS: return OnCtrlKillFocus(n);
        case PM_ACTIVATE: return OnCtrlActivate(n);
        case PM_SPIN: return OnCtrlSpin(n);
        case PM_CHANGEREFUSED: return OnCtrlChangeRefused(n);
        case PM_COMMITTED: return OnCtrlCommitted(n);
        case PM_CONTEXTMENU: return OnCtrlContextMenu(n);
        case PM_PAINTEXTRA: return OnCtrlPaintExtra(n);
    }
    return 0;
}

int CPDialog::OnCtrlChangeRefused(const PCtrlNotify&) {
    QApplication::beep();
    return 1;
}

int CPDialog::OnCtrlChanged(const PCtrlNotify& n) {
    SetModified();
    // A message with id 0 raises the modified state but not m_dirty. The two differ in life as
    // well: OnCtrlCommitted clears m_dirty, while the modified bit stays until SetState removes
    // it.
    if (n.id != 0) m_dirty = true;
    return 0;
}

int CPDialog::OnCtrlSetFocus(const PCtrlNotify& n) {
    const WidgetKind kind = KindOf(n.wnd);
    if (kind == WidgetKind::Edit || kind == WidgetKind::ComboBox) {
        // Repaint with the focus colours.
        ApplyCtrlColors(n.wnd);
        n.wnd->update();
    }
    // Not reset on kill focus, so it names the control that had the focus last.
    m_focusedCtrlId = n.id;
    return 0;
}

int CPDialog::OnCtrlKillFocus(const PCtrlNotify& n) {
    if (QWidget* w = GetDlgItem(n.id)) {
        ApplyCtrlColors(w);
        w->update();
    }
    return 0;
}

int CPDialog::OnCtrlCommitted(const PCtrlNotify&) {
    m_dirty = false;
    return 0;
}

int CPDialog::OnCtrlSpin(const PCtrlNotify& n) {
    CPCtrl* field = GetPCtrl(n.wnd);
    // The dialog only passes the step on to the CPCtrl behind the window; a control without one
    // answers 0.
    return field ? field->OnSpin(n.code) : 0;
}

int CPDialog::OnCtrlContextMenu(const PCtrlNotify&) {
    OnBeforeContextMenu();
    return 1;
}

bool CPDialog::IsCtrlValid(int id) {
    if (id == -1) return true;
    CPCtrl* c = GetPCtrl(GetDlgItem(id));
    // Only PISVALID_INVALID counts against a control. A missing control, or one without a CPCtrl,
    // is taken as valid.
    return !(c && c->QueryValid() == PISVALID_INVALID);
}

bool CPDialog::AreAllCtrlsValid() {
    // Stops at the first invalid control, so the ones after it are not queried.
    for (const CtrlEntry& e : m_ctrls) {
        if (!e.wnd || e.id == -1) continue;
        CPCtrl* c = GetPCtrl(e.wnd);
        if (c && c->QueryValid() == PISVALID_INVALID) return false;
    }
    return true;
}

void CPDialog::CommitFocusedCtrl() {
    // Falls back on Qt's answer when the dialog has not recorded a focus change yet.
    QPointer<QWidget> ctrl = m_focusCtrl ? m_focusCtrl.data() : CtrlFromWidget(GetFocusWidget());
    if (!ctrl || !GetPCtrl(ctrl) || KindOf(ctrl) != WidgetKind::Edit) return;
    // The focus to the dialog and straight back: the edit hands its text
    // over (kill focus, commit) and takes the focus again.
    m_focusCtrl = ctrl;
    // CtrlFromWidget gives null for the dialog itself, so this counts as leaving the edit and
    // sends its kill-focus command.
    OnFocusChanged(ctrl, this);
    if (ctrl) OnFocusChanged(this, ctrl);
}

// Bit 2 marks a modified dialog; the other bits of the state are kept.
void CPDialog::SetModified() { SetState(GetState() | 2); }

void CPDialog::SetState(int state) {
    // While the lock is not 0 a new state is dropped, not kept for later.
    if (m_stateLock == 0) m_state = state;
}

// Template 130 gives 131202; a dialog without a template id gives 0.
int CPDialog::GetHelpId() const { return m_templateId == 0 ? 0 : m_templateId + 0x20000; }

bool CPDialog::OnCommandHelp() {
    if (CPApp* app = CPApp::GetApp()) {
        app->WinHelp(0, HELP_FORCEFILE);
        app->WinHelp(GetHelpId(), HELP_CONTEXT);
    }
    return true;
}

// Climbs from the focused widget to the nearest dialog around it, so with nested dialogs the inner
// one commits its field. Nothing happens if the focus is in no CPDialog.
void CommitFocusedDialogCtrl() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* dialog = dynamic_cast<CPDialog*>(w)) {
            dialog->CommitFocusedCtrl();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Colours

COLORREF CPDialog::GetDefaultDialogBackColor() {
    return s_defaultBackColor == kDefaultDialogColor ? GetSysColor(COLOR_BTNFACE) : s_defaultBackColor;
}

COLORREF CPDialog::GetDefaultDialogTextColor() {
    return s_defaultTextColor == kDefaultDialogColor ? GetSysColor(COLOR_WINDOWTEXT) : s_defaultTextColor;
}

// Does not repaint: an open dialog picks the new defaults up when its colours are next applied.
void CPDialog::SetDefaultDialogColors(COLORREF back, COLORREF text) {
    s_defaultBackColor = back;
    s_defaultTextColor = text;
}

COLORREF CPDialog::GetBackColor() const {
    // Three levels: the dialog's own colour, else the process default, else the system colour.
    return m_backColor == kDefaultDialogColor ? GetDefaultDialogBackColor() : m_backColor;
}

COLORREF CPDialog::GetTextColor() const {
    return m_textColor == kDefaultDialogColor ? GetDefaultDialogTextColor() : m_textColor;
}

// Returns the former background only; the former text colour has to be read beforehand if it is to
// be restored. Before the window exists the colours are just stored, and BuildWindow applies them.
COLORREF CPDialog::SetColors(COLORREF back, COLORREF text) {
    const COLORREF former = m_backColor;
    m_backColor = back;
    m_textColor = text;
    if (m_created) {
        ApplyDialogColors();
        for (const CtrlEntry& e : m_ctrls) ApplyCtrlColors(e.wnd);
    }
    return former;
}

void CPDialog::ApplyDialogColors() {
    // With nothing set at any level an empty palette leaves the dialog to the style.
    if (m_backColor == kDefaultDialogColor && m_textColor == kDefaultDialogColor && s_defaultBackColor == kDefaultDialogColor &&
        s_defaultTextColor == kDefaultDialogColor) {
        setPalette(QPalette());
        return;
    }
    QPalette p;
    p.setColor(QPalette::Window, ToQColor(GetBackColor()));
    p.setColor(QPalette::WindowText, ToQColor(GetTextColor()));
    setPalette(p);
}

// Finds the control's type, then a colour class, then the colours, and puts them into its palette.
// It must run again whenever one of its inputs changes: focus, enabled or read-only state, the
// dialog's colours.
void CPDialog::ApplyCtrlColors(QWidget* ctrl) {
    if (!ctrl) return;
    const WidgetKind kind = KindOf(ctrl);
    const int type = ColorTypeOf(ctrl, kind);
    if (type < 0) return;
    CPCtrl* c = GetPCtrl(ctrl);
    int cls = 0;
    switch (type) {
        case CTLCOLOR_EDIT:
        case CTLCOLOR_LISTBOX:
        // The class comes from the low 16 bits of the CPCtrl's answer; a plain widget has class 0.
        case CTLCOLOR_STATIC: cls = c ? (c->GetCtlColorClass(type) & 0xFFFF) : 0; break;
        case CTLCOLOR_MSGBOX:
        case CTLCOLOR_DLG: cls = 0; break;
        // Buttons end here with class 1, without their CPCtrl being asked.
        default: cls = 1; break;
    }
    // The dialog's colours, or both process defaults while its background
    // is the default one.
    const bool ownColors = m_backColor != kDefaultDialogColor;
    const COLORREF dialogText = ownColors ? GetTextColor() : GetDefaultDialogTextColor();
    const COLORREF dialogBack = ownColors ? m_backColor : GetDefaultDialogBackColor();
    const bool dialogType = type == CTLCOLOR_MSGBOX || type == CTLCOLOR_DLG || type == CTLCOLOR_STATIC;
    COLORREF text = kNoColor;
    COLORREF back = kNoColor;
    switch (cls) {
        case 0:
            if (dialogType) {
                text = dialogText;
                back = dialogBack;
            } else {
                text = GetPColor().GetColor(COLOR_WINDOWTEXT);
                // The focused edit gets the input background, which is why m_focusCtrl has to be
                // up to date before this runs.
                back = GetPColor().GetColor(ctrl == m_focusCtrl && type == CTLCOLOR_EDIT ? int(PCOLOR_INPUTBACK) : int(COLOR_WINDOW));
            }
            break;
        case 1:
            // Buttons take the process defaults, not the dialog's colours. For other types class 1
            // sets nothing and leaves the widget its own look.
            if (type == CTLCOLOR_BTN) {
                text = GetDefaultDialogTextColor();
                back = GetDefaultDialogBackColor();
            }
            break;
        // Gives fields and lists the dialog's colours too, where class 0 would give them window
        // colours.
        case 2:
            text = dialogText;
            back = dialogBack;
            break;
        case 4:
            text = RGB(0, 0, 0);
            // A COLORREF holds blue, green, red from high to low, so this is red 255, green 192,
            // blue 192: a light red.
            back = 0xC0C0FF;
            break;
        // The control supplies its own pair, the flag telling background from text.
        case 99:
            if (c) {
                text = c->GetCtlColor(type, false);
                back = c->GetCtlColor(type, true);
            }
            break;
        default: break;
    }
    if (text == kNoColor && back == kNoColor) {
        // The widget's own colours.
        ctrl->setPalette(QPalette());
        // An earlier call may have switched the fill on for another background.
        if (kind != WidgetKind::Edit && kind != WidgetKind::ComboBox && kind != WidgetKind::ListBox) ctrl->setAutoFillBackground(false);
        return;
    }
    SetCtrlPalette(ctrl, kind, text, back, GetBackColor());
}

// ---------------------------------------------------------------------------
// Size, placement and layout

void CPDialog::CenterWindow() {
    if (!isWindow()) return;
    const QSize frame = frameGeometry().size();
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect work = WorkArea(this);
    // Centred over the owner while that is visible, otherwise in the work area.
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry() : work;
    int x = area.x() + (area.width() - frame.width()) / 2;
    int y = area.y() + (area.height() - frame.height()) / 2;
    // The outer max wins for a dialog larger than the work area: with 1200 pixels on a width of
    // 1000 the min gives -200 and the max brings it back to the left edge, so the top-left corner
    // stays in view.
    x = std::max(work.x(), std::min(x, work.x() + work.width() - frame.width()));
    y = std::max(work.y(), std::min(y, work.y() + work.height() - frame.height()));
    move(x, y);
}

void CPDialog::SetSize(int width, int height) {
    const QRect work = WorkArea(this);
    const int limitW = work.width();
    const int limitH = work.height();
    // The sizes given are those of the whole frame, while resize() takes the client area, so the
    // frame's share is subtracted. A negative width or height keeps the present one.
    const QSize frameExtra = frameGeometry().size() - size();
    QSize target = frameGeometry().size();
    if (width >= 0) target.setWidth(std::min(width, limitW));
    if (height >= 0) target.setHeight(std::min(height, limitH));
    resize(target - frameExtra);
    CenterWindow();
}

void CPDialog::EnsureMinSize(int width, int height) {
    const QRect screen = ScreenRect(this);
    const QRect work = WorkArea(this);
    int limitW = screen.width();
    int limitH = screen.height();
    // The work area is the limit only if it is plausible, at least half the screen and not larger
    // than it; otherwise the screen itself is.
    if (work.width() >= limitW / 2 && work.width() <= limitW && work.height() >= limitH / 2 && work.height() <= limitH) {
        limitW = work.width();
        limitH = work.height();
    }
    const QSize current = frameGeometry().size();
    const int wantW = width == -1 ? current.width() : std::min(width, limitW);
    const int wantH = height == -1 ? current.height() : std::min(height, limitH);
    if (current.width() >= wantW && current.height() >= wantH) return;
    const QSize frameExtra = current - size();
    // Grows only: a direction that is already large enough keeps its size.
    resize(QSize(std::max(wantW, current.width()), std::max(wantH, current.height())) - frameExtra);
    CenterWindow();
}

void CPDialog::SetMaxClientSize(int width, int height) {
    m_maxClientWidth = ScaleFrom96(width, true);
    m_maxClientHeight = ScaleFrom96(height, false);
}

void CPDialog::SetDefaultMaxClientSize(int width, int height) {
    s_defaultMaxClientWidth = ScaleFrom96(width, true);
    s_defaultMaxClientHeight = ScaleFrom96(height, false);
}

void CPDialog::ClampToMaxClientSize(QRect& rect) const {
    // The rectangle is cut, not moved: with a limit of 400, x 300 and width 200 the width becomes
    // 100.
    if (m_maxClientWidth > 0 && rect.x() + rect.width() > m_maxClientWidth) rect.setWidth(m_maxClientWidth - rect.x());
    if (m_maxClientHeight > 0 && rect.y() + rect.height() > m_maxClientHeight) rect.setHeight(m_maxClientHeight - rect.y());
}

void CPDialog::KeepInsideMainFrame(int divisor) {
    CPApp* app = CPApp::GetApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    if (!main || divisor == 0) return;
    const QRect screen = ScreenRect(this);
    QRect area(main->mapToGlobal(QPoint(0, 0)), main->size());
    area.setRight(std::min(area.right(), screen.right()));
    area.setBottom(std::min(area.bottom(), screen.bottom()));
    const QSize frame = frameGeometry().size();
    // A dialog that does not fit into the visible part of the main window is left where it is.
    if (frame.width() > area.width() || frame.height() > area.height()) return;
    const int x = area.x() + (area.width() - frame.width()) / 2;
    // The divisor splits the free height: 2 centres, and 3 leaves a third above, 200 of 600 free
    // pixels. -1 puts the dialog just below the screen, out of sight.
    const int y = divisor == -1 ? screen.y() + screen.height() : area.y() + (area.height() - frame.height()) / divisor;
    move(x, y);
}

// Cuts the dialog off 5 pixels below the top of the given control and hides that control. Whatever
// lies further down still exists but falls outside the window.
void CPDialog::CollapseAtCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    if (m_resizable) {
        resize(width(), w->y() + 5);
    } else {
        setFixedSize(width(), w->y() + 5);
    }
    w->hide();
}

void CPDialog::SaveWindowPos() {
    const QRect frame = frameGeometry();
    // Right and bottom are stored one past the last pixel, so that RestoreWindowPos gets the size
    // by subtraction. The key holds the template id, so dialogs of one template share a position.
    WriteLibrarySetting(FormatString("DialogPos%d", m_templateId),
                        FormatString("%d,%d,%d,%d", frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()));
}

void CPDialog::RestoreWindowPos() {
    int r[4] = {};
    if (!ParseRect(GetLibrarySetting(FormatString("DialogPos%d", m_templateId)), r)) return;
    int left = r[0];
    int top = r[1];
    int right = r[2];
    int bottom = r[3];
    // Shifted into the work area, then cut to it.
    const QRect work = WorkArea(this);
    const int workRight = work.x() + work.width();
    const int workBottom = work.y() + work.height();
    auto shift = [](int& a, int& b, int by) {
        a += by;
        b += by;
    };
    if (left < work.x()) shift(left, right, work.x() - left);
    // In a work area from 0 to 1920 a saved span of 1800 to 2200 moves by -280 to 1520 to 1920.
    // The size changes only in the cut below, when the span is wider than the area.
    if (right > workRight) shift(left, right, workRight - right);
    if (bottom > workBottom) shift(top, bottom, workBottom - bottom);
    if (top < work.y()) shift(top, bottom, work.y() - top);
    left = std::max(left, work.x());
    top = std::max(top, work.y());
    right = std::min(right, workRight);
    bottom = std::min(bottom, workBottom);
    // A rectangle with nothing left (a corrupt setting) would hide the dialog.
    if (right <= left || bottom <= top) return;
    // The stored rectangle is that of the frame: move() takes it as it is, resize() needs it
    // without the frame.
    const QSize frameExtra = frameGeometry().size() - size();
    move(left, top);
    resize(QSize(right - left, bottom - top) - frameExtra);
}

// Switching it off moves no control by itself; that is done by the next resize or by a relayout
// already queued.
void CPDialog::SetLayoutDeferred(bool deferred) { s_layoutDeferred = deferred; }
bool CPDialog::IsLayoutDeferred() { return s_layoutDeferred; }

// Keeps the pointer, so the table must outlive its use and end with a row of id -1. A null or
// unchanged table is ignored. Before the window exists the table is only noted, and the width and
// height passed with it are not kept.
void CPDialog::SetLayoutTable(const PLayoutEntry* table, int width, int height) {
    if (!table || table == m_layoutTable) return;
    m_layoutTable = table;
    InitLayout(false, width, height);
}

// Records for each row of the table the control's place and how far its right and bottom edges lie
// from those of the reference area, then lays out once. The reference is the present client size
// unless both width and height are given.
void CPDialog::InitLayout(bool force, int width, int height) {
    if (!m_layoutTable || !m_created) return;
    // An initialised layout keeps its positions unless forced; positions of
    // another table are never used, so a swapped table is measured at once.
    if (m_layoutInitialised && !force && m_measuredTable == m_layoutTable) return;
    int refRight = this->width();
    int refBottom = this->height();
    if (width != -1 && height != -1) {
        refRight = width;
        refBottom = height;
    }
    if (m_maxClientWidth > 0) refRight = std::min(refRight, m_maxClientWidth);
    if (m_maxClientHeight > 0) refBottom = std::min(refBottom, m_maxClientHeight);

    size_t rows = 0;
    while (m_layoutTable[rows].id != -1) ++rows;
    // One entry more than there are rows, so that even a table without rows leaves the list
    // non-empty, which ApplyLayout takes as measured.
    m_layoutPos.assign(rows + 1, LayoutPos{});
    for (size_t i = 0; i < rows; ++i) {
        const QWidget* ctrl = GetDlgItem(m_layoutTable[i].id);
        if (!ctrl) continue;  // a row for a control the dialog does not have
        const QRect g = ctrl->geometry();
        LayoutPos& pos = m_layoutPos[i];
        pos.measured = true;
        pos.initial = g;
        // A control at x 300, 80 wide, in a reference width of 400 has a distance of 20.
        pos.rightDistance = refRight - (g.x() + g.width());
        pos.bottomDistance = refBottom - (g.y() + g.height());
    }
    m_measuredTable = m_layoutTable;
    m_layoutInitialised = true;
    // A visible dialog is laid out from the event loop, after the running handler; a hidden one at
    // once, so that it appears in its final form.
    if (isVisible()) {
        PostRelayout();
    } else {
        OnRelayout();
    }
}

void CPDialog::PostRelayout() {
    // Bound to this dialog as context: if it is destroyed first, Qt drops the queued call.
    QMetaObject::invokeMethod(this, [this] { OnRelayout(); }, Qt::QueuedConnection);
}

void CPDialog::OnRelayout() {
    // Has to be cleared before ApplyLayout, which would otherwise queue this function again and
    // never move a control.
    s_layoutDeferred = false;
    update();
    ApplyLayout();
}

// Places the controls from the recorded distances. A negative mode moves a control with the edge,
// a positive one stretches it, and 0 leaves that direction alone.
void CPDialog::ApplyLayout() {
    if (s_layoutDeferred) {
        PostRelayout();
        return;
    }
    const PScrollState hs = GetLayoutScroll(false);
    const PScrollState vs = GetLayoutScroll(true);
    // Distances measured for another table would be matched with the wrong rows, so nothing moves
    // until InitLayout has measured this one.
    if (!m_layoutTable || m_layoutPos.empty() || !m_layoutInitialised || m_measuredTable != m_layoutTable) return;
    int clientRight = width();
    int clientBottom = height();
    if (m_maxClientWidth > 0) clientRight = std::min(clientRight, m_maxClientWidth);
    if (m_maxClientHeight > 0) clientBottom = std::min(clientBottom, m_maxClientHeight);

    for (size_t i = 0; i < m_layoutPos.size() && m_layoutTable[i].id != -1; ++i) {
        const PLayoutEntry& row = m_layoutTable[i];
        const LayoutPos& pos = m_layoutPos[i];
        // Looked up by id each time, so a control put in by SubclassCtrl takes over the row of the
        // one it replaced.
        QWidget* ctrl = pos.measured ? GetDlgItem(row.id) : nullptr;
        if (!ctrl) continue;
        const QRect cur = ctrl->geometry();
        // Starts from the recorded place less the scroll offset, not from the present one, so
        // repeated calls do not add up.
        int left = row.hMode < 0 ? pos.initial.x() - hs.pos : cur.x();
        int top = row.vMode < 0 ? pos.initial.y() - vs.pos : cur.y();
        int w = cur.width();
        int h = cur.height();
        // The edge is followed if the scroll range is 0, if the limit lies beyond it, or if the
        // control is already wider than measured. Otherwise a moving control just keeps pace with
        // the scroll position.
        if (hs.max == 0 || hs.limit > hs.max || w > pos.initial.width()) {
            // With a distance of 20 and a width of 80, a client width of 500 puts the control at
            // 400. It does not go left of its first place when the dialog shrinks.
            if (row.hMode < 0) left = std::max(clientRight - pos.rightDistance - w, pos.initial.x());
            // With a distance of 20 and left at 10, a client width of 500 gives a width of 470,
            // and never less than the measured one.
            if (row.hMode > 0) w = std::max(clientRight - pos.rightDistance - left, pos.initial.width());
        }
        if (vs.max == 0 || vs.limit > vs.max || h > pos.initial.height()) {
            if (row.vMode < 0) top = std::max(clientBottom - pos.bottomDistance - h, pos.initial.y());
            if (row.vMode > 0) h = std::max(clientBottom - pos.bottomDistance - top, pos.initial.height());
        }
        ctrl->setGeometry(left, top, w, h);
        ctrl->update();
    }
}

bool CPDialog::GetLayoutEntry(int id, int& rightDistance, int& bottomDistance, QRect& rect) const {
    // Both distances read -1 when the entry is not found; rect is then left as the caller had it.
    rightDistance = -1;
    bottomDistance = -1;
    if (!m_layoutTable || m_measuredTable != m_layoutTable) return false;
    for (size_t i = 0; i < m_layoutPos.size() && m_layoutTable[i].id != -1; ++i) {
        if (m_layoutTable[i].id != id || !m_layoutPos[i].measured) continue;
        rightDistance = m_layoutPos[i].rightDistance;
        bottomDistance = m_layoutPos[i].bottomDistance;
        rect = m_layoutPos[i].initial;
        return true;
    }
    return false;
}

// Changes the recorded measures only; the control itself moves at the next ApplyLayout. False for
// an id without a measured row.
bool CPDialog::SetLayoutEntry(int id, int rightDistance, int bottomDistance, const QRect* rect, bool add) {
    if (!m_layoutTable || m_measuredTable != m_layoutTable) return false;
    for (size_t i = 0; i < m_layoutPos.size() && m_layoutTable[i].id != -1; ++i) {
        LayoutPos& pos = m_layoutPos[i];
        if (m_layoutTable[i].id != id || !pos.measured) continue;
        if (add) {
            pos.rightDistance += rightDistance;
            pos.bottomDistance += bottomDistance;
            if (rect) {
                // The edges of rect are added as differences. QRect::right() is one less than x +
                // width, which the + 1 makes up for: QRect(0, 0, 0, 0) changes nothing, and
                // QRect(5, 0, 0, 0) shifts both side edges by 5.
                pos.initial.setCoords(pos.initial.left() + rect->left(), pos.initial.top() + rect->top(),
                                      pos.initial.right() + rect->right() + 1, pos.initial.bottom() + rect->bottom() + 1);
            }
        } else {
            pos.rightDistance = rightDistance;
            pos.bottomDistance = bottomDistance;
            if (rect) pos.initial = *rect;
        }
        return true;
    }
    return false;
}

void CPDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Skips events that bring no new size, such as the one at the first showing, which BuildWindow
    // has already answered.
    if (m_created && size() != m_lastSize) {
        m_lastSize = size();
        OnSize(0, width(), height());
    }
}

void CPDialog::OnSize(int, int, int) {
    // Keeps the client area of the first call after an opening; BuildWindow clears the flag.
    if (!m_initialRectStored) {
        m_initialClientRect = rect();
        m_initialRectStored = true;
    }
    if (m_layoutInitialised) {
        // Painting is held back while the controls move one by one. The former setting is
        // restored, not simply switched on, since a caller may have turned updates off itself.
        const bool updates = updatesEnabled();
        setUpdatesEnabled(false);
        ApplyLayout();
        setUpdatesEnabled(updates);
    }
    // The grip sits in the corner, so its old place and the new one both need repainting.
    if (m_sizeGrip && m_resizable) update();
}

void CPDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (m_sizeGrip && m_resizable) PaintSizeGrip();
}

void CPDialog::PaintSizeGrip() {
    QPainter painter(this);
    const int r = width();
    const int b = height();
    // One particular background gets a fixed shadow tone of its own; any other takes the system's.
    const COLORREF shadow = GetBackColor() == 0xD7C8C8 ? 0xD7AAAA : GetSysColor(COLOR_BTNSHADOW);
    for (int i = 0; i < 3; ++i) {
        const int o = 4 * i;
        painter.setPen(QPen(ToQColor(shadow), 1));
        painter.drawLine(r - o - 3, b, r, b - o - 3);
        painter.drawLine(r - o - 4, b, r, b - o - 4);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(r - o - 5, b, r, b - o - 5);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(r - 2, b, r, b - 2);
}

void FitStaticToText(CPDialog* dialog, int id, const CString& text) {
    QWidget* w = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!w) return;
    const QFontMetrics metrics(w->font());
    // Whatever the control had beyond its old text is kept as margin: 100 wide with a text of 80
    // leaves 20, so a new text of 120 makes it 140. This has to be measured before the text is
    // replaced.
    const int margin = w->width() - metrics.horizontalAdvance(ToQString(GetWindowText(w)));
    w->resize(metrics.horizontalAdvance(ToQString(text)) + margin, w->height());
    SetWindowText(w, text);
}
