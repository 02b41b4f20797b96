// CPClipboard: plain text on the system clipboard, used as a local object.
// The program's clipboard format is CF_TEXT, which here is Qt's plain text:
// the cp1252 bytes cross to Unicode in the one conversion of QtText.h.
//
// Qt's clipboard needs no opening; the open flag only keeps the object's
// contract (Open/Close/CloseIfOpen answer as a clipboard that opened).
#pragma once

#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/CString.h"

class CPClipboard {
public:
    CPClipboard() = default;
    ~CPClipboard() { Close(); }
    CPClipboard(const CPClipboard&) = delete;
    CPClipboard& operator=(const CPClipboard&) = delete;

    // Opens the clipboard for the owner (the main window when none is set,
    // which is then remembered). True on success.
    bool Open();
    // Empties the clipboard first when empty-on-close is set; then closes it
    // when this object has it open.
    void Close();
    bool CloseIfOpen();
    bool IsOpen() const { return m_open; }

    bool Empty();
    // Puts the bytes on the clipboard as text (they end at the first NUL).
    // False for no data or a length of 0.
    [[nodiscard]] bool SetBytes(const char* data, int length);
    [[nodiscard]] bool SetText(const CString& text);
    // With replace, the clipboard holds the text alone; otherwise the text is
    // added after the clipboard's text, with the separator between when
    // neither is empty.
    bool PutText(const CString& text, const CString& separator, bool replace);
    // The clipboard's text, or the empty text when it holds none.
    CString GetText();
    // Copies size bytes of the clipboard's text (format 1, CF_TEXT) into the
    // buffer, NUL-padded. False for another format, no text or no buffer.
    bool GetData(unsigned format, void* buffer, int size);

    void SetOwner(QWidget* owner) { m_owner = owner; }
    QWidget* GetOwner() const { return m_owner; }
    void SetEmptyOnClose(bool empty) { m_emptyOnClose = empty; }

private:
    QPointer<QWidget> m_owner;
    bool m_open = false;
    bool m_emptyOnClose = false;
};

enum : unsigned { CF_TEXT = 1 };

// The first control id from 20001 up to 0xFFFE that names no child of the
// dialog; -1 when all are taken.
int FirstFreeCtrlId(const QWidget* dialog);

// Whether the window is a push button (a plain, default or owner-drawn one).
bool IsPushButton(const QWidget* window);

// Tooltips of a dialog's controls: the control is asked for its text
// (CPCtrl::GetToolTipText), of which at most kMaxToolTipText characters are
// shown, in lines no wider than kToolTipWrapWidth pixels.
inline constexpr int kMaxToolTipText = 1000;
inline constexpr int kToolTipWrapWidth = 800;

// The tooltip text of the dialog's control with the id; false when the
// dialog has no such control (the text is then empty).
bool AnswerToolTipText(QWidget* dialog, int ctrlId, CString& text);
// The same for the control that is, or holds, the widget.
bool AnswerToolTipText(QWidget* dialog, const QWidget* tool, CString& text);
// The text in lines no wider than width by the measure: words stay whole
// where they fit, a longer word is cut; line feeds are kept.
QString WrapToolTipText(const QString& text, int width, const std::function<int(const QString&)>& measure);
// Shows the control's tooltip at the point, wrapped in the tooltip font,
// above every other window. False (nothing shown) without a text.
bool ShowCtrlToolTip(QWidget* dialog, QWidget* tool, const QPoint& globalPos);
// Shows a text as the tool's tooltip, at most kMaxToolTipText characters,
// wrapped at wrapWidth pixels (none for 0 or less). False (nothing shown,
// a shown tip hidden) for an empty text.
bool ShowToolTipText(QWidget* tool, const QPoint& globalPos, const CString& text, int wrapWidth);
