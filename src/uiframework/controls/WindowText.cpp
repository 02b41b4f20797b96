/*
 * Reads and writes a control's text by testing its Qt class at run time. A widget that is also a
 * CWindowTextHolder answers for itself; the others go through a chain of casts that ends in the
 * window title. Reading and writing keep parallel chains, so a class added to one needs adding to
 * the other.
 */
#include "uiframework/controls/WindowText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "uiframework/text/QtText.h"

namespace {

// The widget must not be null, since the last line calls it unchecked; GetWindowText tests that
// first.
QString WidgetText(const QWidget* widget) {
    if (auto* e = qobject_cast<const QLineEdit*>(widget)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(widget)) return e->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(widget)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(widget)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(widget)) return g->title();
    if (auto* c = qobject_cast<const QComboBox*>(widget)) return c->currentText();
    return widget->windowTitle();
}

}  // namespace

CString GetWindowText(const QWidget* widget) {
    if (auto* holder = dynamic_cast<const CWindowTextHolder*>(widget)) return holder->GetHeldText();
    return widget ? FromQString(WidgetText(widget)) : CString();
}

void SetWindowText(QWidget* widget, const CString& text) {
    if (!widget) return;
    if (auto* holder = dynamic_cast<CWindowTextHolder*>(widget)) {
        holder->SetHeldText(text);
        return;
    }
    const QString q = ToQString(text);
    if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        e->setText(q);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(widget)) {
        e->setPlainText(q);
    } else if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        b->setText(q);
    } else if (auto* l = qobject_cast<QLabel*>(widget)) {
        l->setText(q);
    } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
        g->setTitle(q);
    } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
        if (c->isEditable()) {
            c->setEditText(q);
        } else {
            // MatchFixedString compares whole texts without regard to case, so "ABC" selects
            // "abc"; when nothing matches, the current entry stays.
            const int index = c->findText(q, Qt::MatchFixedString);
            if (index >= 0) c->setCurrentIndex(index);
        }
    } else {
        widget->setWindowTitle(q);
    }
}
