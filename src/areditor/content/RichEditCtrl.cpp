/*
 * Runs a text control whose changes must be granted by its dialog, and converts report mark-up
 * into character formats and back. Keys, committed input-method text, menu commands and drops meet
 * in MayEdit, which asks through QueryChange; the methods that alter the text run after a yes. The
 * dialog's handlers may destroy the control during a question, so callers hold a QPointer and test
 * it before they touch a member again. The adapter works on the control's document directly,
 * without asking, and raises a global flag while it loads so that its change notices can be told
 * from the user's.
 */
#include "areditor/content/RichEditCtrl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include "annualreport/format/ReportMarkup.h"
#include "annualreport/format/ReportReadOnly.h"
#include "foundation/env/FontFaces.h"
#include "uiframework/controls/CaretKeys.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace {

bool g_richTextLoading = false;
// One flag for all controls: while a question is pending on one of them, a question from any other
// is answered 0 too.
bool g_richQueryChangeActive = false;

// A character of the control as cp1252; false when it has no cp1252 form.
bool RichCharToCp1252(QChar qc, unsigned char& ch) {
    const CString c = FromQString(QString(qc));
    if (c.GetLength() != 1) return false;
    ch = static_cast<unsigned char>(c[0]);
    // A character that was replaced by a substitute on the way to cp1252 does not come back as
    // itself and fails here, while a real '?' survives the round trip.
    return ToQString(c) == QString(qc);
}

// Line breaks of a text from outside as the control's paragraphs.
QString RichParagraphs(const CString& text) {
    QString q = ToQString(text);
    // The pair has to go first. If lone carriage returns were replaced before it, "a\r\nb" would
    // become "a\n\nb" and gain an empty paragraph.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

MarkupAttributes RichStateOf(const QTextCharFormat& format) {
    MarkupAttributes s;
    // Qt's Bold is 700, so a DemiBold run of 600 counts as not bold. Subscript is not looked for
    // either and reads as no superscript.
    s.bold = format.fontWeight() >= QFont::Bold;
    s.italic = format.fontItalic();
    s.underline = format.fontUnderline();
    s.superscript = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    return s;
}

QTextCharFormat RichFormatOf(const MarkupAttributes& s) {
    QTextCharFormat format;
    // All four properties are written even when they are off, so the format says "not bold"
    // outright and does not leave it open.
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
    format.setVerticalAlignment(s.superscript ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    return format;
}

}  // namespace

bool IsArRichTextLoading() { return g_richTextLoading; }

// ---------------------------------------------------------------------------
// CPRichEditCtrl

CPRichEditCtrl::CPRichEditCtrl(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setUndoRedoEnabled(true);
    setTabChangesFocus(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    // The dialog wires the change notices of the edits it knows; this one
    // reports its own. An edit that touched nothing (a refused drop still
    // makes one) is no change.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed != 0 || added != 0) OnReflectCommand(EN_CHANGE);
    });
}

bool CPRichEditCtrl::Attach(CPDialog* dialog, int id) {
    if (!dialog) return false;
    // A control that already stands in the dialog under this id is not subclassed again; its owner
    // and lock state are still renewed.
    if (dialog->GetDlgItem(id) != this && !dialog->SubclassCtrl(id, this, false)) return false;
    SetOwner(dialog, id);
    FollowReportReadOnly();
    return true;
}

void CPRichEditCtrl::SetReadOnlyState(bool readOnly) {
    // Exactly one of the bits 0x400 and 0x800 is set afterwards: 0x401 becomes 0x801 when locked
    // and 0x401 again when unlocked. The kind bit is left alone.
    m_flags = readOnly ? (m_flags & ~0x400u) | kFlagReadOnly : (m_flags & ~kFlagReadOnly) | 0x400u;
    if (isReadOnly() != readOnly) {
        setReadOnly(readOnly);
        // Read-only it still selects by keys and mouse, and copies.
        if (readOnly) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

void CPRichEditCtrl::FollowReportReadOnly() { SetReadOnlyState(IsReportReadOnly(m_pReportGroup)); }

// The caller must test its own pointer to the control after this returns, whatever the answer,
// because the dialog may have destroyed the control. The global flag is cleared in that case as
// well; otherwise every later question would be answered 0.
int CPRichEditCtrl::QueryChange() {
    if (g_richQueryChangeActive) return 0;
    g_richQueryChangeActive = true;
    QPointer<CPRichEditCtrl> self(this);
    const QTextCursor saved = textCursor();
    const int answer = SendCtrlNotify(this, PM_QUERYCHANGE);
    // Put back only when the dialog moved it: the cursor also holds the
    // format the next typed character takes.
    if (self && (textCursor().anchor() != saved.anchor() || textCursor().position() != saved.position())) {
        QTextCursor c(document());
        // The document counts one character more than its text, for the final paragraph end. If
        // the dialog cut the text to 5 characters, the count is 6, the last position is 5, and a
        // saved position of 12 becomes 5.
        const int last = document()->characterCount() - 1;
        c.setPosition(std::min(saved.anchor(), last));
        c.setPosition(std::min(saved.position(), last), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    g_richQueryChangeActive = false;
    return answer;
}

// A locked control answers from its flag and the dialog is not asked. The flag is as fresh as the
// last FollowReportReadOnly, so the event handlers call that first.
bool CPRichEditCtrl::MayEdit() { return !IsReadOnlyFlag() && QueryChange() != 0; }

void CPRichEditCtrl::Refuse() { SendCtrlNotify(this, PM_CHANGEREFUSED); }

void CPRichEditCtrl::RefuseCharacter(unsigned char ch) {
    QPointer<CPRichEditCtrl> self(this);
    // A non-zero answer means the dialog has dealt with the character, and no refusal notice
    // follows. A character without a cp1252 form arrives here as 0.
    if (SendCtrlNotifyEx(PM_ACTIVATE, this, ch) == 0 && self) Refuse();
}

int CPRichEditCtrl::OnReflectCommand(int code) {
    QPointer<CPRichEditCtrl> self(this);
    switch (code) {
        case EN_SETFOCUS: SendCtrlNotifyEx(PM_SETFOCUS, this, code); break;
        case EN_KILLFOCUS:
            SendCtrlNotifyEx(PM_KILLFOCUS, this, code);
            // The commit notice comes second, and is dropped if the focus notice destroyed the
            // control.
            if (self) SendCtrlNotifyEx(PM_COMMITTED, this, code);
            break;
        case EN_CHANGE: SendCtrlNotifyEx(PM_CHANGED, this, code); break;
        default: break;
    }
    return 1;
}

void CPRichEditCtrl::DoCopy() { copy(); }

void CPRichEditCtrl::DoCut() { cut(); }

void CPRichEditCtrl::DoClear() {
    // textCursor returns a copy, but removing its selection edits the document itself. Without a
    // selection nothing is removed.
    QTextCursor c = textCursor();
    c.removeSelectedText();
    setTextCursor(c);
}

void CPRichEditCtrl::DoUndo() { undo(); }

void CPRichEditCtrl::DoPaste(const QString& text) {
    // Plain text in the format being typed; a character without a cp1252
    // form becomes '?', a tab four blanks (as in every edit field).
    const CString cleaned = CleanPasteText(FromQString(text), true);
    // Text that is empty after cleaning must stop here, because the insertion would otherwise
    // delete the selection and put nothing in its place.
    if (cleaned.IsEmpty()) return;
    textCursor().insertText(RichParagraphs(cleaned));
    ensureCursorVisible();
}

void CPRichEditCtrl::TypeText(const QString& text) {
    QTextCursor c = textCursor();
    if (text == QStringLiteral("\n")) {
        c.insertBlock();
    } else {
        c.insertText(text);
    }
    setTextCursor(c);
    ensureCursorVisible();
}

bool CPRichEditCtrl::OnMenuCommand(int commandId) {
    switch (commandId) {
        case ID_EDIT_COPY: DoCopy(); return true;
        case ID_EDIT_CUT:
        case ID_EDIT_CLEAR:
        case ID_EDIT_UNDO:
        case ID_EDIT_PASTE: {
            // The lock may have changed since the menu was built, so it is read again before the
            // dialog is asked.
            FollowReportReadOnly();
            QPointer<CPRichEditCtrl> self(this);
            if (!MayEdit()) {
                if (self) Refuse();
                // The command was this control's to answer, so it counts as handled although
                // nothing changed.
                return true;
            }
            if (!self) return true;
            if (commandId == ID_EDIT_CUT) DoCut();
            if (commandId == ID_EDIT_CLEAR) DoClear();
            if (commandId == ID_EDIT_UNDO) DoUndo();
            if (commandId == ID_EDIT_PASTE) DoPaste(QApplication::clipboard()->text());
            return true;
        }
        default: return false;
    }
}

void CPRichEditCtrl::keyPressEvent(QKeyEvent* event) {
    FollowReportReadOnly();
    QPointer<CPRichEditCtrl> self(this);
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool alt = (mods & Qt::AltModifier) != 0;
    const int key = EditKeyCodeOf(event);
    // Accepted up front; the branches that leave a key to the surrounding windows call ignore
    // again.
    event->accept();

    // Redo is not offered: the dialog could not be asked about what it
    // would bring back.
    if (event->matches(QKeySequence::Redo)) return;
    // Ctrl+Shift+Insert is kept out of this test and falls through to the paste below, which looks
    // at Shift and Insert.
    if (event->matches(QKeySequence::Copy) || (ctrl && key == kKeyInsert && !shift)) {
        DoCopy();
        return;
    }
    // The keys that change the text: asked first, refused with a notice.
    const auto changeBy = [&](auto&& change) {
        if (!MayEdit()) {
            if (self) Refuse();
            return;
        }
        if (self) change();
    };
    if (key == kKeyBack || key == kKeyDelete) {
        // One question covers the whole key press, even when it removes a selection of many
        // characters.
        changeBy([&] { QTextEdit::keyPressEvent(event); });
        return;
    }
    if ((ctrl && key == 'V') || (shift && key == kKeyInsert)) {
        changeBy([&] { DoPaste(QApplication::clipboard()->text()); });
        return;
    }
    if (ctrl && key == 'X') {
        changeBy([&] { DoCut(); });
        return;
    }
    if (ctrl && key == 'Z' && !shift) {
        // With nothing to undo the key is swallowed without a question or a refusal notice.
        if (document()->isUndoAvailable()) changeBy([&] { DoUndo(); });
        return;
    }
    if (key == kKeyReturn) {
        if (ctrl || alt) {
            event->ignore();  // the editor's own commands
            return;
        }
        if (!MayEdit()) {
            // Enter and Tab are refused as characters (13 and 9), so the dialog gets PM_ACTIVATE
            // first and may use the key itself. Backspace, cut and paste go straight to the
            // refusal notice.
            if (self) RefuseCharacter(13);
            return;
        }
        if (self) TypeText(QStringLiteral("\n"));
        return;
    }
    if (key == kKeyTab) {
        if (ctrl || alt || shift) {
            event->ignore();
            return;
        }
        if (!MayEdit()) {
            if (self) RefuseCharacter(9);
            return;
        }
        if (self) TypeText(QStringLiteral("\t"));
        return;
    }
    // These keys move the caret or the selection and leave the text as it is, so Qt handles them
    // without a question, also in a locked control.
    if (IsCaretOrSelectionKey(event)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (!ctrl && !alt && !text.isEmpty() && text[0].isPrint()) {
        for (const QChar qc : text) {
            // An event may carry several characters, and the notices sent for one of them may
            // destroy the control before the next.
            if (!self) return;
            unsigned char ch = 0;
            if (!RichCharToCp1252(qc, ch)) {
                RefuseCharacter(0);
                continue;
            }
            const PEditKey typed = PEditKey::Typed(ch, ctrl, shift, alt);
            // The order matters: MayEdit may destroy the control, so the pointer is tested before
            // the document and the flags are read for the character check.
            if (!MayEdit() || !self || !IsEditCharAllowed(document()->isUndoAvailable(), m_flags, CString(), typed)) {
                if (self) RefuseCharacter(ch);
                continue;
            }
            TypeText(QString(qc));
        }
        return;
    }
    event->ignore();  // the dialog's, if anyone's
}

void CPRichEditCtrl::inputMethodEvent(QInputMethodEvent* event) {
    FollowReportReadOnly();
    QPointer<CPRichEditCtrl> self(this);
    const QString commit = event->commitString();
    // The text being composed shows as the input method has it; committed
    // text is typed character by character.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    // This copy of the event carries no commit string, so Qt updates the composition on display
    // and inserts no final text itself.
    QTextEdit::inputMethodEvent(&preedit);
    for (const QChar qc : commit) {
        if (!self) return;
        unsigned char ch = 0;
        if (!RichCharToCp1252(qc, ch)) {
            RefuseCharacter(0);
            continue;
        }
        // Each committed character is asked about separately. A refusal skips that one character
        // and the loop goes on with the next.
        if (!MayEdit()) {
            if (self) RefuseCharacter(ch);
            continue;
        }
        if (self) TypeText(QString(qc));
    }
    event->accept();
}

void CPRichEditCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        OnRButtonDown(event->position().toPoint());
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        event->accept();  // no paste of the selection without asking
        return;
    }
    // Dragging selected text away would move it without asking: a press
    // inside the selection only places the caret.
    QTextCursor c = textCursor();
    const int at = cursorForPosition(viewport()->mapFrom(this, event->position().toPoint())).position();
    // Both ends count as inside: with positions 4 to 9 selected, a press at 4 or at 9 also drops
    // the selection.
    if (c.hasSelection() && at >= c.selectionStart() && at <= c.selectionEnd()) {
        c.clearSelection();
        setTextCursor(c);
    }
    QTextEdit::mousePressEvent(event);
}

void CPRichEditCtrl::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // A right click opened the menu when it was pressed; the keyboard's menu
    // key opens it at the control's corner.
    if (event->reason() == QContextMenuEvent::Keyboard) OnRButtonDown(QPoint(1, 1));
}

void CPRichEditCtrl::OnRButtonDown(const QPoint& point) {
    CRButtonMenu* menu = GetRButtonMenu(this, point.x(), point.y());
    if (!menu) return;
    QPointer<CPRichEditCtrl> self(this);
    // Moving the focus runs other handlers, which may destroy this control, so the pointer is
    // tested after this step and again after the entries are made.
    if (!hasFocus()) setFocus(Qt::PopupFocusReason);
    if (!self) return;
    OnPrepareContextMenu();
    if (!self) return;
    // The surrounding windows are told after the edit entries are in, so their own entries come
    // below. A menu still empty by then is not shown.
    NotifyContextMenuParents(this);
    if (menu->HasItems()) menu->Track();
}

void CPRichEditCtrl::OnPrepareContextMenu() {
    FollowReportReadOnly();
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || !menu->GetMenu()) return;
    menu->AddEditCommands(this, !IsReadOnlyFlag(), textCursor().hasSelection(), document()->isUndoAvailable() ? 1 : 0);
}

// Having text is enough, even if the source offers rich formats as well, since the insertion takes
// the text alone.
bool CPRichEditCtrl::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void CPRichEditCtrl::insertFromMimeData(const QMimeData* source) {
    // A drop or Qt's own paste: offered like a paste, plain text only.
    if (!source || !source->hasText()) return;
    FollowReportReadOnly();
    QPointer<CPRichEditCtrl> self(this);
    if (!MayEdit()) {
        if (self) Refuse();
        return;
    }
    if (self) DoPaste(source->text());
}

QMimeData* CPRichEditCtrl::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    // Qt returns the selection with Unicode separators (U+2029 between paragraphs, U+2028 for a
    // line break inside one) in place of line feeds. Other programs expect CR LF, so both are
    // replaced.
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    data->setText(text);
    return data;
}

// ---------------------------------------------------------------------------
// CRichTextAdapter

CRichTextAdapter::CRichTextAdapter(CPRichEditCtrl* control) : m_control(control) {}

void CRichTextAdapter::SetReportText(const CString& text) {
    if (!m_control) return;
    // The former value is put back at the end instead of false, so a load started within another
    // load does not end the outer one's protection.
    const bool former = g_richTextLoading;
    g_richTextLoading = true;
    QTextDocument* document = m_control->document();
    // The load is no step the user can undo.
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    // One edit block: the text is laid out once, at its end.
    cursor.beginEditBlock();
    MarkupAttributes state;
    cursor.setBlockCharFormat(RichFormatOf(state));
    cursor.setCharFormat(RichFormatOf(state));
    // The run in cp1252, turned into the control's text once when it ends.
    CString run;
    const auto flush = [&] {
        if (run.IsEmpty()) return;
        cursor.insertText(ToQString(run), RichFormatOf(state));
        run.Empty();
    };
    const auto lineBreak = [&] {
        // The pending run has to be written first or it would land after the break. The new
        // paragraph starts with the same state, so an attribute stays on across line breaks.
        flush();
        cursor.insertBlock(QTextBlockFormat(), RichFormatOf(state));
    };
    int position = 0;
    CFormatToken token;
    // The reader moves the position forward as it goes. The loop ends at the end of the text or at
    // the first token the reader cannot deliver; what was read until then is kept.
    while (position < text.GetLength() && ReadMarkupToken(text, position, token)) {
        if (token.IsText()) {
            // The run is in RTF's form: a backslash escapes '\', '{' and '}'.
            const CString& t = token.text;
            CString plain;
            for (int i = 0; i < t.GetLength(); ++i) {
                const char c = t[i];
                // The two characters "\{" give a single "{", and "\\" gives one backslash. A lone
                // backslash at the end of the run has nothing to escape and is kept.
                if (c == '\\' && i + 1 < t.GetLength()) {
                    plain += t[++i];
                } else {
                    plain += c;
                }
            }
            for (int i = 0; i < plain.GetLength(); ++i) {
                const char c = plain[i];
                if (c == '\r' || c == '\n') {
                    // CR LF is one break, and a CR or LF on its own is one as well, so "a\r\n\nb"
                    // gives two breaks with an empty paragraph between.
                    if (c == '\r' && plain[i + 1] == '\n') ++i;
                    lineBreak();
                    continue;
                }
                run += c;
            }
            continue;
        }
        // The run must be written before the state changes. For "ab", a bold code and "cd", this
        // writes "ab" as plain, and "cd" goes out as bold at the next flush.
        flush();
        if (token.bold) state.bold = true;
        if (token.italic) state.italic = true;
        if (token.underline) state.underline = true;
        if (token.superscript) state.superscript = true;
        // Tested after the switches above, so a token that also turns something on still ends with
        // everything off.
        if (token.off) state = MarkupAttributes();
        if (token.tab) run += '\t';
    }
    flush();
    // Qt reports the change when the block ends, so this has to happen while the loading flag is
    // still set.
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    QTextCursor start(document);
    // The caret goes to the start of the text and takes the first paragraph's format, so typing
    // there does not continue the format of the text's end.
    start.setCharFormat(RichFormatOf(RichStateOf(document->begin().charFormat())));
    m_control->setTextCursor(start);
    // The cached format described a selection in the text that was just replaced.
    m_stale = true;
    g_richTextLoading = former;
    m_control->FollowReportReadOnly();
}

CString CRichTextAdapter::GetReportText() const {
    if (!m_control) return CString();
    CReportTextWriter writer;
    const QTextDocument* document = m_control->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The break is written before each paragraph but the first, so three paragraphs give two
        // breaks and no trailing one. An empty paragraph has no fragments but still gives its
        // break.
        if (block != document->begin()) writer.AppendLineBreak();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            writer.SetAttributes(RichStateOf(fragment.charFormat()));
            QString text = fragment.text();
            // Qt marks an embedded object such as an image with this character, which has no place
            // in the report text.
            text.remove(QChar::ObjectReplacementCharacter);
            // A line break inside a paragraph is a line break of the text too.
            const QStringList lines = text.split(QChar::LineSeparator);
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0) writer.AppendLineBreak();
                writer.AppendText(FromQString(lines[i]));
            }
        }
    }
    return writer.GetText();
}

void CRichTextAdapter::SetDefaultFont() {
    if (!m_control) return;
    QFont font = m_control->document()->defaultFont();
    const FontFace* face = FindFontFace("Arial");
    font.setFamily(QString::fromLatin1(face ? face->family : "Arial"));
    font.setPointSize(9);
    m_control->document()->setDefaultFont(font);
}

CRichTextAdapter::CachedFormat CRichTextAdapter::ReadSelectionFormat() const {
    CachedFormat format;
    // The control is used without a test here, so the caller must have made sure that it still
    // exists.
    const QTextCursor cursor = m_control->textCursor();
    const auto bitsOf = [](const MarkupAttributes& s) {
        uint32_t bits = 0;
        if (s.bold) bits |= kBold;
        if (s.italic) bits |= kItalic;
        if (s.underline) bits |= kUnderline;
        if (s.superscript) bits |= kSuperscript;
        return bits;
    };
    constexpr uint32_t kAll = kBold | kItalic | kUnderline | kSuperSubMask;
    if (!cursor.hasSelection()) {
        // A bare caret has one format, the one for the next typed character, so all attributes
        // count as uniform.
        format.mask = kAll;
        format.effects = bitsOf(RichStateOf(m_control->currentCharFormat()));
        return format;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool seen = false;
    uint32_t first = 0;
    uint32_t differ = 0;
    const QTextDocument* document = m_control->document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            // The fragment is cut to the selection. For a selection from 3 to 8 and a fragment at
            // 5 of length 10, the range is 5 to 8; a fragment wholly outside gives an empty range
            // and is skipped.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to) continue;
            const uint32_t bits = bitsOf(RichStateOf(fragment.charFormat()));
            if (!seen) {
                first = bits;
                seen = true;
            } else {
                // Bits that differ from the first run are collected. A bold run (1) followed by a
                // bold italic one (3) gives 1 ^ 3 = 2, so italic is marked as mixed.
                differ |= bits ^ first;
            }
        }
    }
    // Superscript and subscript share one mask: uniform only together.
    if (differ & kSuperSubMask) differ |= kSuperSubMask;
    // In that example the mask is 0x30007 without 2, which is 0x30005, and the effects are 1: bold
    // is uniform and on. A selection that holds nothing but paragraph ends has no runs and counts
    // as uniform with everything off.
    format.mask = kAll & ~differ;
    format.effects = first;
    return format;
}

void CRichTextAdapter::ToggleEffect(uint32_t mask, uint32_t effect) {
    // The lock is read from the report itself, so it counts even if the control's own flag has not
    // followed it yet.
    if (!m_control || IsReportReadOnly(m_control->GetReportGroup())) return;
    if (m_stale) {
        m_format = ReadSelectionFormat();
        m_stale = false;
    }
    // On uniformly bold text the bit flips from 1 to 0 and the weight becomes normal. On partly
    // bold text the bit is set, so the first use makes all of it bold and the next one takes bold
    // away.
    if ((m_format.mask & mask) == mask) {
        m_format.effects ^= effect;
    } else {
        m_format.effects |= effect;
    }
    m_format.mask = mask;
    // Holds just the properties named by the mask, so the merge leaves the other attributes of
    // each run as they are. Without a selection it changes the format of the next typed character.
    QTextCharFormat change;
    if (mask & kBold) change.setFontWeight((m_format.effects & kBold) ? QFont::Bold : QFont::Normal);
    if (mask & kItalic) change.setFontItalic((m_format.effects & kItalic) != 0);
    if (mask & kUnderline) change.setFontUnderline((m_format.effects & kUnderline) != 0);
    if (mask & kSuperSubMask) {
        change.setVerticalAlignment((m_format.effects & kSuperscript)  ? QTextCharFormat::AlignSuperScript
                                    : (m_format.effects & kSubscript) ? QTextCharFormat::AlignSubScript
                                                                      : QTextCharFormat::AlignNormal);
    }
    m_control->mergeCurrentCharFormat(change);
    // The merge has changed the formats and the user may select something else, so the next toggle
    // reads the selection anew.
    m_stale = true;
}
