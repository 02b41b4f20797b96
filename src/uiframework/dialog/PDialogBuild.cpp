// The dialog's window from its template table: one widget per row, placed
// in dialog units of the dialog font.
#include "uiframework/dialog/PDialog.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/dialog/PDialog_p.h"
#include "uiframework/text/QtText.h"

using namespace dialog_detail;

namespace {

// True when the text holds a '&' that marks a letter. "&Name" has one, "Cut && Paste" has none,
// and neither has a null text or one that ends in a single '&'.
bool HasMnemonic(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                // A doubled '&' is a literal one. Both characters are stepped over, so the second
                // is not taken for a mark on the letter after it: "A&&B" gives false.
                ++p;
            } else if (p[1] != '\0') {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Sets the state of a run back, makes the controls in table order, links the labels, fixes the
// size, colours everything and only then lets the dialog initialise. OnInitDialog can therefore
// count on controls, colours and the first OnSize being in place.
void CPDialog::BuildWindow() {
    const DlgTemplate& t = *d->dlgTemplate;
    d->created = true;
    d->ended = false;
    d->result = 0;
    d->dirty = false;
    d->lastChar = 0;
    d->focusCtrl = nullptr;
    d->initialRectStored = false;
    d->focusedCtrlId = -1;

    setWindowTitle(ToQString(t.caption ? t.caption : ""));
    d->resizable = (t.style & DS_RESIZABLE) != 0;
    // Without a caption, a dialog with a parent becomes a plain child widget; one without a parent
    // stays a window. CenterWindow leaves such a child where it is.
    if ((t.style & DS_NOCAPTION) && parentWidget()) setWindowFlags(Qt::Widget);
    // Runs before the loop below makes the controls, so an override can't look them up yet.
    OnCreate();

    QFont dialogFont = QApplication::font();
    dialogFont.setPointSizeF(t.fontPoints > 0 ? t.fontPoints : 8);
    // The font is set before the controls are made: they inherit it, and CreateItem measures combo
    // boxes with it. The dialog units are taken from the same font, so text and positions scale
    // together.
    setFont(dialogFont);
    const DlgUnits units(dialogFont);

    // The radio group still open, handed by reference from row to row. CreateItem opens and closes
    // it, so the order of the rows decides which buttons exclude each other.
    QButtonGroup* radioGroup = nullptr;
    const int count = t.items ? t.count : 0;
    for (int i = 0; i < count; ++i) {
        const DlgItem& item = t.items[i];
        RegisterCtrl(item.id, CreateItem(item, units, radioGroup), true, -1);
    }
    // A label's mnemonic takes the focus to the next control that Tab reaches.
    for (size_t i = 0; i < d->ctrls.size(); ++i) {
        // Entry i is read together with row i of the table, so the registry must hold the table's
        // rows in table order here. The pass comes after the creation loop because a label's
        // partner is a later row, which doesn't exist yet when the label is made.
        auto* label = qobject_cast<QLabel*>(d->ctrls[i].wnd.data());
        const DlgItem& item = t.items[i];
        // Other controls, labels whose '&' is plain text (DIS_NOPREFIX) and labels without a
        // marked letter get no buddy.
        if (!label || (item.style & DIS_NOPREFIX) || !HasMnemonic(item.text)) continue;
        for (size_t j = i + 1; j < d->ctrls.size(); ++j) {
            // Strong focus includes the tab bit; click focus and no focus don't. For a label, an
            // edit without DIS_TABSTOP and an edit with it, the label goes to the second edit.
            if (d->ctrls[j].wnd && (d->ctrls[j].wnd->focusPolicy() & Qt::TabFocus)) {
                label->setBuddy(d->ctrls[j].wnd);
                break;
            }
        }
    }
    UpdateTabOrder();

    const QSize client(units.ToPixelsX(t.cx), units.ToPixelsY(t.cy));
    if (d->resizable) {
        // Size limits set earlier would hold back the resize, so they are lifted first.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
    } else {
        setFixedSize(client);
    }
    ApplyDialogColors();
    for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) ApplyCtrlColors(e.wnd);
    connect(qApp, &QApplication::focusChanged, this, &CPDialog::OnFocusChanged);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        // The dispatcher sends aboutToBlock when the event loop is about to wait, so the controls
        // are updated after pending events have been handled and not in the middle of them.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CPDialog::UpdateControlsOnIdle);
    }

    // The first size of the client area, before the dialog initialises.
    d->lastSize = client;
    // Called by hand, since Qt holds back the resize event of a hidden window until it is shown.
    // As lastSize already equals this size, resizeEvent ignores that late event if the size hasn't
    // changed. This call also stores the initial client rectangle.
    OnSize(0, client.width(), client.height());
    // A false result leaves the focus where OnInitDialog put it. The flag ended was cleared at the
    // start, so if it is set here the dialog was ended during its own initialisation and needs no
    // focus.
    if (OnInitDialog() && !d->ended) GotoFirstCtrl();
}

// Makes the widget of one table row as a child of the dialog, then gives it place, focus policy
// and state in the shared part after the switch. The group reference is both input and output.
QWidget* CPDialog::CreateItem(const DlgItem& item, const DlgUnits& units, QButtonGroup*& radioGroup) {
    const QString text = ToQString(item.text ? item.text : "");
    const unsigned style = item.style;
    QWidget* w = nullptr;
    // The focus policy of a control without DIS_TABSTOP: a click still reaches it. Labels, group
    // boxes and lines change this to no focus at all.
    Qt::FocusPolicy untabbed = Qt::ClickFocus;
    bool placeholder = false;
    // A row with DIS_GROUP that is no radio button closes the open group; one without the flag
    // leaves it open. After radio A, radio B and a label with DIS_GROUP, radio C starts a group of
    // its own.
    if (item.kind != DlgItemKind::RadioButton && (style & DIS_GROUP)) radioGroup = nullptr;

    switch (item.kind) {
        case DlgItemKind::Static: {
            auto* label = new QLabel(this);
            // Text that looks like HTML is shown as it stands; the label would otherwise detect
            // and render it.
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
                // Tab moves on to the next control; by default the widget would insert a tab
                // character.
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
            // Qt's own exclusion works among buttons of one parent, and here the dialog is the
            // parent of them all. The button groups decide instead.
            radio->setAutoExclusive(false);
            // The first radio button needs a group even without the flag; DIS_GROUP starts a new
            // one although another is open.
            if (!radioGroup || (style & DIS_GROUP)) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
                // The group is not a widget and gets no entry among the controls, so it is
                // remembered here.
                d->windowObjects.push_back(radioGroup);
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
                // Text that the user types and confirms with Enter stays in the field and is not
                // added to the list.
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
            // Set for a control the factory made; a placeholder carries no class name.
            if (w) SetWindowClassOf(w, item.className);
            if (!w) {
                // A class without a factory, or a factory that returned null, is logged and
                // replaced by an empty widget. The row thus keeps its registry entry, which
                // BuildWindow's pairing of entries with rows relies on.
                WriteTraceLog(FormatString("Unknown control class '%s' for control %d.", item.className ? item.className : "",
                                           item.id));
                w = new QWidget(this);
                placeholder = true;
            } else if (w->parentWidget() != this) {
                // The geometry set below counts from the parent's corner, so the widget must
                // belong to the dialog first.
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
        const int entryHeight = std::max(1, combo->fontMetrics().height());
        // With a table height of 100 pixels, a field of 24 and entries of 16, the list shows (100
        // - 24) / 16 = 4 entries. A table height below that of the field would give none, hence
        // the minimum of one.
        combo->setMaxVisibleItems(std::max(1, (rect.height() - fieldHeight) / entryHeight));
        rect.setHeight(fieldHeight);
    }
    w->setGeometry(rect);
    // A placeholder takes no focus even when its row has DIS_TABSTOP.
    w->setFocusPolicy(placeholder ? Qt::NoFocus : (style & DIS_TABSTOP) ? Qt::StrongFocus : untabbed);
    if (style & DIS_DISABLED) w->setEnabled(false);
    // Hidden explicitly: Qt shows the other children along with the dialog but leaves this one
    // hidden.
    if (style & DIS_HIDDEN) w->setVisible(false);
    return w;
}

