/*
 * Shows modal message boxes with up to six numbered buttons and answers with the number pressed,
 * counted from 1. A caller stores text, captions and flags with SetBox, then Run opens the box.
 * OnInitDialog calls LayoutBox, which measures the text, moves the template's controls and ends in
 * OnBoxLayout, where the check-box variant places its own. A press reaches OnCommand, which turns
 * the control id into the number. The check-box functions carry the caller's flag in and out
 * around Run, and the message output translates standard button sets to captions and the numbers
 * back to IDOK-style answers.
 */
#include "uiframework/dialog/PMessageBox.h"

#include "foundation/env/AppSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "foundation/env/OutOfMemoryNotice.h"
#include "foundation/format/TextUtil.h"
#include "platform/Geometry.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/text/PDrawText.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/QtText.h"

namespace {

// The ids of the buttons numbered 1 to 7: six result buttons, then help.
const int kButtonIds[] = {9003, 9004, 9005, 9006, 9007, 9008, ID_HELP};

// LayoutBox takes its measures from the first two buttons here: the margin is 7, the gap 63 - (7 +
// 50) = 6 and the least button width 50, all in template units. Changing those positions changes
// the spacing of the whole row. The "#n" captions are replaced for the buttons in use.
#define MSGBOX_BUTTONS(y)                                                                       \
    {9003, DlgItemKind::PushButton, "#1", 7, y, 50, 14, DIS_TABSTOP | DIS_GROUP},               \
        {9004, DlgItemKind::PushButton, "#2", 63, y, 50, 14, DIS_TABSTOP},                      \
        {9005, DlgItemKind::PushButton, "#3", 118, y, 50, 14, DIS_TABSTOP},                     \
        {9006, DlgItemKind::PushButton, "#4", 173, y, 50, 14, DIS_TABSTOP},                     \
        {9007, DlgItemKind::PushButton, "#5", 228, y, 50, 14, DIS_TABSTOP},                     \
        {9008, DlgItemKind::PushButton, "#6", 283, y, 50, 14, DIS_TABSTOP},                     \
    {                                                                                           \
        ID_HELP, DlgItemKind::PushButton, "&Hjälp", 339, y, 50, 14, DIS_TABSTOP                 \
    }

// The message area ends at 7 + 129 = 136, five units above the buttons at 141. LayoutBox moves the
// row by the same amount as it changes the text height, so this distance is kept.
const DlgItem kItems900[] = {
    {IDC_MSGBOX_ICON, DlgItemKind::Static, "", 7, 7, 22, 22, DIS_DISABLED},
    {IDC_MSGBOX_TEXT, DlgItemKind::Static, "{b:#}", 39, 7, 296, 129, DIS_NOPREFIX},
    MSGBOX_BUTTONS(141),
};
// The plain box whose message is shown as it stands.
const DlgItem kItems900Plain[] = {
    {IDC_MSGBOX_ICON, DlgItemKind::Static, "", 7, 7, 22, 22, DIS_DISABLED},
    {IDC_MSGBOX_TEXT, DlgItemKind::Static, "#", 39, 7, 296, 129, DIS_NOPREFIX},
    MSGBOX_BUTTONS(141),
};
// The line and the check box lie below the buttons, which end at 141 + 14 = 155, so here the check
// box decides the height of the window in OnBoxLayout.
const DlgItem kItems914[] = {
    {IDC_MSGBOX_ICON, DlgItemKind::Static, "", 7, 7, 20, 20, DIS_DISABLED},
    {IDC_MSGBOX_TEXT, DlgItemKind::Static, "#", 38, 7, 296, 129, DIS_NOPREFIX},
    MSGBOX_BUTTONS(141),
    {IDC_MSGBOX_LINE, DlgItemKind::EtchedLine, "", 7, 163, 382, 1, 0},
    {IDC_MSGBOX_CHECK, DlgItemKind::CheckBox, "&Visa inte detta meddelande igen.", 7, 168, 320, 10, DIS_TABSTOP},
};
// Here the check box stands between the message and the buttons (141 to 151, buttons from 154), so
// the button row is what decides the height of the window.
const DlgItem kItems934[] = {
    {IDC_MSGBOX_ICON, DlgItemKind::Static, "", 7, 7, 22, 22, DIS_DISABLED},
    {IDC_MSGBOX_TEXT, DlgItemKind::Static, "#", 38, 7, 296, 129, DIS_NOPREFIX},
    MSGBOX_BUTTONS(154),
    {IDC_MSGBOX_CHECK, DlgItemKind::CheckBox, "Egen text", 38, 141, 346, 10, DIS_TABSTOP},
};
#undef MSGBOX_BUTTONS

const DlgTemplate kTemplate900 = {IDD_MESSAGE_BOX, "", 397, 162, 0, kItems900, std::size(kItems900)};
const DlgTemplate kTemplate900Plain = {IDD_MESSAGE_BOX, "", 397, 162, 0, kItems900Plain, std::size(kItems900Plain)};
const DlgTemplate kTemplate914 = {IDD_CHECK_MESSAGE_BOX, "", 397, 186, 0, kItems914, std::size(kItems914)};
const DlgTemplate kTemplate934 = {IDD_CHECK_TEXT_MESSAGE_BOX, "", 400, 173, 0, kItems934, std::size(kItems934)};

// An unknown id falls back to the 900 box. plainText counts only there; the two check-box tables
// have no mark-up variant.
const DlgTemplate& TemplateOf(int id, bool plainText) {
    switch (id) {
        case IDD_CHECK_MESSAGE_BOX: return kTemplate914;
        case IDD_CHECK_TEXT_MESSAGE_BOX: return kTemplate934;
        default: return plainText ? kTemplate900Plain : kTemplate900;
    }
}

// OnInitDialog draws kind 0x40 with InformationPicture and does not ask here for it, and kind 0
// gets no picture.
QStyle::StandardPixmap PixmapOf(int iconKind) {
    switch (iconKind) {
        case 0x10: return QStyle::SP_MessageBoxCritical;
        case 0x20: return QStyle::SP_MessageBoxQuestion;
        case 0x30: return QStyle::SP_MessageBoxWarning;
        default: return QStyle::SP_MessageBoxInformation;
    }
}

// Caption i of the captions split at ';' (empty past the end).
CString CaptionField(const CString& captions, int i) { return GetField(captions, i, ';'); }

// The program's name ("Pelgo Samtrak", the application title), not the name
// of the file it was started from, which is all Qt knows.
CString ApplicationName() { return GetAppTitle(); }

// The information picture: a blue disc with a white "i". The icon theme's
// own is a white bulb that all but vanishes on the box's grey.
QPixmap InformationPicture(int size, qreal ratio) {
    // The pixmap is made in device pixels and then given the ratio, so the painter works in
    // logical units. With size 32 and ratio 2 it holds 64 x 64 pixels while the coordinates below
    // still run from 0 to 32.
    QPixmap picture(QSize(size, size) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one unit so that the outline, which straddles the edge of the disc, is not cut off
    // at the border of the pixmap.
    const QRectF disc(1, 1, size - 2, size - 2);
    painter.setPen(QPen(QColor(0x1A, 0x4F, 0x9C), 1));
    painter.setBrush(QColor(0x2B, 0x6C, 0xC4));
    painter.drawEllipse(disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The "i" is laid out on a grid of 16. At size 32 a unit is 2: the dot is 4.4 across and
    // starts at 6.4, and the stem is 4 wide and runs from 13.2 to 26.
    const qreal unit = size / 16.0;
    painter.drawEllipse(QRectF(size / 2.0 - 1.1 * unit, 3.2 * unit, 2.2 * unit, 2.2 * unit));
    painter.drawRoundedRect(QRectF(size / 2.0 - unit, 6.6 * unit, 2 * unit, 6.4 * unit), 0.4 * unit, 0.4 * unit);
    return picture;
}

}  // namespace

// m_templateId takes the id of the table actually chosen, not the argument, so after a fallback it
// still agrees with the controls that exist.
CPMessageBox::CPMessageBox(int templateId, QWidget* parent, bool plainText)
    : CPDialog2(TemplateOf(templateId, plainText), parent),
      m_templateId(TemplateOf(templateId, plainText).id),
      m_caption(ApplicationName()) {}

CPMessageBox::~CPMessageBox() = default;

// Must come before Run, because OnInitDialog lays the box out from the values stored here. Icon
// bits outside the four known kinds give a box without a picture.
void CPMessageBox::SetBox(const CString& text, const CString& captions, unsigned flags, int defaultButton,
                          int escapeResult, unsigned helpId) {
    m_text = text;
    const unsigned icon = flags & 0x70;
    m_iconKind = (icon == 0x10 || icon == 0x20 || icon == 0x30 || icon == 0x40) ? static_cast<int>(icon) : 0;
    // The flag bits count only when the caller left the default at 1; an explicit 2 or higher wins
    // over them. If both bits are set, the third button is taken.
    if (defaultButton == 1) {
        if (flags & MB_DEFBUTTON3) {
            defaultButton = 3;
        } else if (flags & MB_DEFBUTTON2) {
            defaultButton = 2;
        }
    }
    m_defaultButton = defaultButton;
    m_escapeResult = escapeResult;
    m_helpId = helpId;
    // At most six result buttons: a seventh caption would land on the help
    // button, which cannot end the box.
    CString used;
    int n = 0;
    // Reading stops at the first empty caption, so "Ja;;Nej" gives one button, "Ja". The list is
    // rebuilt from what was accepted, which keeps GetButtonCount and the button numbers in step
    // with it.
    for (; n < kMaxMessageBoxButtons; ++n) {
        const CString caption = CaptionField(captions, n);
        if (caption.IsEmpty()) break;
        if (n > 0) used += ';';
        used += caption;
    }
    // A box that neither a button nor Escape could end gets an OK button.
    if (n == 0 && escapeResult == -1) used = "OK";
    m_captions = used;
}

int CPMessageBox::GetButtonCount() const {
    int n = 0;
    while (n < kMaxMessageBoxButtons && !CaptionField(m_captions, n).IsEmpty()) ++n;
    return n;
}

// The id of the help button comes first, then the topic for F1, then the template's own; 0 means
// not set at both of the first two steps.
int CPMessageBox::GetHelpId() const {
    if (m_helpId) return static_cast<int>(m_helpId);
    if (m_helpTopic) return static_cast<int>(m_helpTopic);
    return CPDialog2::GetHelpId();
}

int CPMessageBox::Run() {
    // Read before DoModal, since the box takes the focus itself. Guarded pointers are used because
    // the control or its dialog may be deleted while the modal loop runs.
    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<CPDialog> owner;
    // Finds the nearest dialog around the focused control. Without one, or if either is gone
    // afterwards, the focus is left as it is.
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<CPDialog*>(w)) {
            owner = dialog;
            break;
        }
    }
    const int result = DoModal();
    if (owner && focus) {
        owner->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
    return result;
}

bool CPMessageBox::OnInitDialog() {
    CPDialog2::OnInitDialog();
    setWindowTitle(ToQString(m_caption));
    if (auto* icon = qobject_cast<QLabel*>(GetDlgItem(IDC_MSGBOX_ICON))) {
        if (m_iconKind) {
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(m_iconKind == 0x40 ? InformationPicture(size, devicePixelRatio())
                                               : style()->standardIcon(PixmapOf(m_iconKind), nullptr, this).pixmap(size, size));
            icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            icon->clear();
        }
    }
    // The layout must precede CenterWindow, which needs the final size.
    LayoutBox();
    CenterWindow();
    const int n = GetButtonCount();
    // A default outside the buttons shown, such as 3 in a box with two, leaves the box without a
    // default button. Enter then ends in the IDOK branch of OnCommand.
    if (m_defaultButton >= 1 && m_defaultButton <= n) {
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(kButtonIds[m_defaultButton - 1]));
            button && button->isEnabled()) {
            button->setDefault(true);
            button->setFocus(Qt::OtherFocusReason);
            // Once the box is up, whatever the dialog gave the focus first.
            QPointer<QPushButton> guarded(button);
            // Queued, so it runs from the event loop after this method has returned and overrides
            // a focus set in between. The guard covers a button deleted before then.
            QMetaObject::invokeMethod(
                button, [guarded] { if (guarded) guarded->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
    }
    return false;
}

// Works from the controls' present geometry and then moves those same controls, so it expects them
// where the template put them: after a first run the left edge of button 1 is no longer the
// margin. It returns without calling OnBoxLayout if the text or either of the first two buttons is
// missing.
void CPMessageBox::LayoutBox() {
    QWidget* text = GetDlgItem(IDC_MSGBOX_TEXT);
    QWidget* b1 = GetDlgItem(kButtonIds[0]);
    QWidget* b2 = GetDlgItem(kButtonIds[1]);
    QWidget* iconCtrl = GetDlgItem(IDC_MSGBOX_ICON);
    if (!text || !b1 || !b2) return;
    QRect t = text->geometry();
    const int margin = b1->geometry().left();
    const int gap = b2->geometry().left() - (b1->geometry().left() + b1->geometry().width());
    const int w0 = b1->width();
    const int h0 = t.height();
    QRect icon = iconCtrl ? iconCtrl->geometry() : QRect();
    // Without a picture the text moves left into its place, and the empty rectangle switches off
    // the alignment with the icon further down.
    if (!m_iconKind) {
        t.moveLeft(20);
        icon = QRect();
        if (iconCtrl) iconCtrl->hide();
    }
    const QFontMetrics fm(text->font());
    const int maxChar = fm.maxWidth();

    // The buttons side by side, each wide enough for its caption.
    const int n = GetButtonCount();
    int x = 0;
    // One slot more than the result buttons; the last one, index 6, belongs to the help button.
    int offsets[kMaxMessageBoxButtons + 1] = {};
    int widths[kMaxMessageBoxButtons + 1] = {};
    for (int i = 0; i < n; ++i) {
        if (i > 0) x += gap;
        // The '&' only marks the shortcut letter and takes no width on the button. A caption 40
        // wide with maxChar 12 needs 40 + 24 = 64, so a template width of 75 would still win.
        const QString caption = ToQString(CaptionField(m_captions, i)).remove(QLatin1Char('&'));
        widths[i] = std::max(fm.horizontalAdvance(caption) + 2 * maxChar, w0);
        offsets[i] = x;
        // x keeps a margin after the last button, and the gap is added before the next. With
        // margin 10, gap 8 and two buttons of 80 the offsets are 0 and 98, and x ends at 188.
        x += widths[i] + margin;
    }
    // Only the help id of SetBox makes room for the button; a topic from SetHelpTopic serves F1
    // alone.
    if (m_helpId) {
        x += gap;
        offsets[kMaxMessageBoxButtons] = x;
        widths[kMaxMessageBoxButtons] = w0;
        x += w0 + margin;
    }

    // The text first as wide as the buttons (at least three quarters of the
    // table's width), as wide as the table when it then needs more height.
    const int wt = t.width();
    // Gives the height the message needs at the width of r. Mark-up has to be measured by the
    // routine that understands it, called with DT_CALCRECT and no painter; other text is measured
    // by font metrics with a height that sets no practical limit.
    auto measure = [&](QRect& r) {
        if (qobject_cast<CPText*>(text)) {
            CRect cr(0, 0, r.width(), 0);
            std::vector<CTextAction> actions;
            const int drawn = DrawMarkedText(nullptr, text, m_text, cr,
                                             drawtext::DT_CALCRECT | drawtext::DT_WORDBREAK | drawtext::DT_NOPREFIX,
                                             actions);
            return std::max(drawn, cr.Height());
        }
        return fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, ToQString(m_text)).height();
    };
    // With left 60, wt 400 and x + margin 200 the right edge is max(200, 360), so the width is
    // 300. If that needs more than the template height, the full 400 is tried. The condition below
    // keeps this second step from making the text narrower than a long button row.
    t.setWidth(std::max(x + margin, t.left() + 3 * wt / 4) - t.left());
    int h = measure(t);
    if (h > h0 && t.left() + wt >= x + margin) {
        t.setWidth(wt);
        h = measure(t);
    }
    const int top = t.top();
    // A text shorter than the picture is centred beside it, and h grows to the picture's height so
    // that the buttons stay below it. With top 10, h 16 and a picture ending at 42, the text moves
    // to 18 and h becomes 32. The + 1 is there because QRect::bottom() is the last row inside.
    if (!icon.isEmpty() && top + h < icon.bottom() + 1) {
        t.moveTop(top + (icon.bottom() + 1 - top - h) / 2);
        h = icon.bottom() + 1 - top;
    }
    // Logical pixels throughout: nothing is scaled again for the screen.
    const int dy = h - h0;
    t.setHeight(t.height() + dy);
    // Extra width is added only after measuring, so the message does not wrap into more lines than
    // were counted.
    t.setWidth(t.width() + 2 * maxChar);

    const int oldWidth = width();
    // The window is as wide as the wider of text and button row, plus a margin. With text ending
    // at 360, x 188 and margin 10, wd is 370 and the row starts at (370 - 188) / 2 = 91.
    const int wd = margin + std::max(t.left() + t.width(), margin + x);
    const int left = (wd - x) / 2;
    for (int k = 1; k <= kMaxMessageBoxButtons; ++k) {
        QWidget* button = GetDlgItem(kButtonIds[k - 1]);
        if (!button) continue;
        if (k <= n) {
            QRect r = button->geometry();
            button->setGeometry(left + offsets[k - 1], r.top() + dy, widths[k - 1], r.height());
            if (auto* push = qobject_cast<QPushButton*>(button)) push->setText(ToQString(CaptionField(m_captions, k - 1)));
            ShowCtrl(kButtonIds[k - 1], true);
            EnableCtrl(kButtonIds[k - 1], true);
        } else {
            ShowCtrl(kButtonIds[k - 1], false);
            EnableCtrl(kButtonIds[k - 1], false);
        }
    }
    if (QWidget* help = GetDlgItem(ID_HELP)) {
        if (m_helpId) {
            QRect r = help->geometry();
            help->setGeometry(left + offsets[kMaxMessageBoxButtons], r.top() + dy, widths[kMaxMessageBoxButtons],
                              r.height());
            ShowCtrl(ID_HELP, true);
            EnableCtrl(ID_HELP, true);
        } else {
            ShowCtrl(ID_HELP, false);
            EnableCtrl(ID_HELP, false);
        }
    }
    // Must be done before OnBoxLayout, which may align the check box with the new left edge of the
    // text.
    text->setGeometry(t);
    if (auto* markup = qobject_cast<CPText*>(text)) {
        markup->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        markup->setWordWrap(true);
        SetCtrlText(IDC_MSGBOX_TEXT, m_text);
    } else if (auto* label = qobject_cast<QLabel*>(text)) {
        // Without this QLabel would guess the format, and a message that looks like tags would be
        // shown as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(ToQString(m_text));
    }
    const int oldHeight = height();
    setFixedSize(wd, oldHeight + dy);
    // The changes are passed along with the window because the controls a derived class places are
    // still at their template positions.
    OnBoxLayout(geometry(), wd - oldWidth, dy);
}

void CPMessageBox::OnCancel() {
    if (m_escapeResult == -1) {
        MessageBeep();
        return;
    }
    EndDialog(m_escapeResult);
}

// The result ids run without a break from 9003 to 9008, so the number is plain subtraction: 9004
// gives 2. Cancel goes through OnCancel and so follows the Escape rule.
bool CPMessageBox::OnCommand(int id, int code, QWidget* ctrl) {
    if (id >= kButtonIds[0] && id <= kButtonIds[kMaxMessageBoxButtons - 1]) {
        EndDialog(id - kButtonIds[0] + 1);
        return true;
    }
    if (id == ID_HELP) return OnCommandHelp();
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    if (id == IDOK) return true;  // Enter without a default button does nothing
    return CPDialog2::OnCommand(id, code, ctrl);
}

// ---------------------------------------------------------------------------

CPCheckMessageBox::CPCheckMessageBox(int templateId, QWidget* parent)
    : CPMessageBox(templateId == IDD_CHECK_TEXT_MESSAGE_BOX ? templateId : IDD_CHECK_MESSAGE_BOX, parent) {}

CPCheckMessageBox::~CPCheckMessageBox() = default;

// The base call already runs the layout, and through it this class's OnBoxLayout, while m_check is
// still null; that is why OnBoxLayout reaches the check box by its id.
bool CPCheckMessageBox::OnInitDialog() {
    const bool result = CPMessageBox::OnInitDialog();
    auto* check = new CPCheckButton;
    check->SetAutoDelete(true);
    // If attaching fails the wrapper is deleted here, m_check stays null and the flag keeps the
    // value it was given.
    if (check->Attach(this, IDC_MSGBOX_CHECK)) {
        m_check = check;
        m_check->SetCheck(m_checked ? 1 : 0);
    } else {
        delete check;
    }
    return result;
}

bool CPCheckMessageBox::IsChecked() const { return m_checked; }

// The state is copied before the base class ends the box, so IsChecked still answers once Run has
// returned, whichever way the box was closed.
void CPCheckMessageBox::done(int result) {
    if (m_check) m_checked = m_check->IsChecked();
    CPMessageBox::done(result);
}

void CPCheckMessageBox::OnBoxLayout(const QRect& window, int dx, int dy) {
    if (QWidget* line = GetDlgItem(IDC_MSGBOX_LINE)) {
        QRect r = line->geometry();
        // The line grows with the window and so keeps its distance from the right edge.
        r.setRight(r.right() + dx);
        r.translate(0, dy);
        line->setGeometry(r);
    }
    QWidget* check = GetDlgItem(IDC_MSGBOX_CHECK);
    if (!check) return;
    QRect r = check->geometry().translated(0, dy);
    // The caller's text is used only in the 934 box; if it is empty, the caption from the table
    // stays. setLeft moves the left edge alone, so the right edge stays put and the width changes.
    if (m_templateId == IDD_CHECK_TEXT_MESSAGE_BOX && !m_checkText.IsEmpty()) {
        SetCtrlText(IDC_MSGBOX_CHECK, m_checkText);
        if (QWidget* text = GetDlgItem(IDC_MSGBOX_TEXT)) r.setLeft(text->geometry().left());
    }
    check->setGeometry(r);
    // Replaces the height LayoutBox has set: the lower of check box and buttons decides, plus 10
    // pixels. The buttons are already in their final place here.
    int bottom = r.bottom() + 1;
    if (QWidget* b1 = GetDlgItem(kButtonIds[0])) bottom = std::max(bottom, b1->geometry().bottom() + 1);
    setFixedSize(window.width(), bottom + 10);
}

namespace {

// Question icon for several captions or none, exclamation for one caption.
unsigned CheckBoxIcon(const CString& captions) {
    // A single ';' is enough to count as several captions: "OK" gives the exclamation, "Ja;Nej"
    // the question mark, and so does "OK;" although it makes one button.
    return captions.IsEmpty() || captions.Find(';') >= 0 ? MB_ICONQUESTION : MB_ICONWARNING;
}

}  // namespace

int PCheckMessageBoxEx(bool& flag, const CString& text, const CString& checkText, const CString& captions,
                       unsigned flags, int defaultButton, int escapeResult, unsigned helpId, int templateId) {
    CPCheckMessageBox box(templateId, QApplication::activeWindow());
    box.SetBox(text, captions, flags, defaultButton, escapeResult, helpId);
    box.SetCheckText(checkText);
    box.SetChecked(flag);
    // The setters above must come first, as the box is filled in while it opens. The flag is
    // written back whatever the answer, also after Escape.
    const int result = box.Run();
    flag = box.IsChecked();
    return result;
}

int PCheckMessageBox(bool& flag, const CString& text, const CString& captions, int defaultButton, int escapeResult,
                     unsigned helpId) {
    return PCheckMessageBoxEx(flag, text, CString(), captions, CheckBoxIcon(captions), defaultButton, escapeResult,
                              helpId, IDD_CHECK_MESSAGE_BOX);
}

int PCheckMessageBoxText(bool& flag, const CString& text, const CString& checkText, const CString& captions,
                         int defaultButton, int escapeResult, unsigned helpId) {
    return PCheckMessageBoxEx(flag, text, checkText, captions, CheckBoxIcon(captions), defaultButton, escapeResult,
                              helpId, IDD_CHECK_TEXT_MESSAGE_BOX);
}

// ---------------------------------------------------------------------------

const CMessageBoxOutput::ButtonSet& CMessageBoxOutput::ButtonSetOf(unsigned type) {
    // Indexed by the MB_ type value, so the order of the rows must follow MB_OK (0) to
    // MB_RETRYCANCEL (5). Answers stand in the order of the captions, and those not given are 0.
    static const ButtonSet kSets[] = {
        {"OK", {IDOK}, 1},
        {"OK;Avbryt", {IDOK, IDCANCEL}, 2},
        {"&Avbryt;&Försök igen;&Ignorera", {IDABORT, IDRETRY, IDIGNORE}, 0},
        {"&Ja;&Nej;Avbryt", {IDYES, IDNO, IDCANCEL}, 3},
        {"&Ja;&Nej", {IDYES, IDNO}, 0},
        {"&Försök igen;Avbryt", {IDRETRY, IDCANCEL}, 2},
    };
    const unsigned set = type & MB_TYPEMASK;
    return set < std::size(kSets) ? kSets[set] : kSets[0];
}

void CMessageBoxOutput::Beep() { QApplication::beep(); }

bool CMessageBoxOutput::IsLeftButtonDown() const { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

int CMessageBoxOutput::ShowMessageBox(const CString& text, unsigned type, unsigned helpId) {
    const ButtonSet& set = ButtonSetOf(type);
    CPMessageBox box(IDD_MESSAGE_BOX, QApplication::activeWindow(), true);
    // MB_DEFBUTTON1 is 0, so MB_DEFBUTTON2 (0x100) gives 1 + 1 = 2. Only the icon bits are passed
    // on to SetBox.
    const int defaultButton = static_cast<int>((type & MB_DEFMASK) >> 8) + 1;
    SetCaptionOf(box);
    box.SetBox(text, set.captions, type & MB_ICONMASK, defaultButton, set.escapeButton ? set.escapeButton : -1, 0);
    box.SetHelpTopic(helpId);
    const int number = box.Run();
    // Escape returns the number of its button, so in a Yes/No/Cancel box it gives 3 and then
    // IDCANCEL. A number outside the set, such as -1, falls through to the Escape button's answer,
    // or to the first answer where the set has none.
    if (number >= 1 && number <= 3 && set.answers[number - 1]) return set.answers[number - 1];
    return set.escapeButton ? set.answers[set.escapeButton - 1] : set.answers[0];
}

int CMessageBoxOutput::ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                                     int escapeResult, unsigned helpId) {
    CPMessageBox box(IDD_MESSAGE_BOX, QApplication::activeWindow());
    SetCaptionOf(box);
    // Default-button bits in icon are masked away, so defaultButton alone decides here.
    box.SetBox(text, captions, icon & MB_ICONMASK, defaultButton, escapeResult, helpId);
    return box.Run();
}

void CMessageBoxOutput::SetCaptionOf(CPMessageBox& box) const {
    if (m_appTitleCaption) box.SetCaption(GetAppTitle());
}

CMessageBoxOutput& InstallMessageBoxOutput() {
    // Static, because its address is handed to SetMessageOutput and must outlive this call. A
    // second call installs the same object again.
    static CMessageBoxOutput output;
    SetMessageOutput(&output);
    SetOutOfMemoryNotifier([] {
        CPMessageBox box(IDD_MESSAGE_BOX, QApplication::activeWindow(), true);
        box.SetBox("Minnesbrist!", "OK", MB_ICONWARNING, 1, 1, 0);
        box.Run();
    });
    return output;
}
