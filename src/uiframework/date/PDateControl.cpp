/*
 * Joins the calendar rules of the core base class to Qt. Mouse, key and focus events are turned
 * into calls such as OnButtonDown and HandleKey; in the other direction the overrides here send
 * notifications, open menus, close the drop-down and measure text on the core's behalf. Attach
 * puts the widget in its place and links the model; without a model paintEvent fills only the
 * background. Painting takes sizes, colours and marks from the model and keeps no copy of them.
 */
#include "uiframework/date/PDateControl.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/format/StrUtil.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/date/DateControlData.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtRichText.h"
#include "uiframework/text/QtText.h"

namespace {

// The face of the calendar's texts; its smallest size is 8 points, so a
// smaller size shows as 8 points, as it always has.
constexpr char kCalendarFace[] = "MS Sans Serif";
constexpr int kSmallestPoints = 8;
// The step buttons' glyphs are drawn in the symbol font at 10 points.
constexpr int kGlyphPoints = 10;

const DlgItem kCalendarDropDownItems[] = {
    {kDateControlId, DlgItemKind::Custom, "", 0, 0, 202, 113, DIS_TABSTOP, kDateControlClass},
};

QWidget* CreateBlankCalendar(QWidget* parent, const DlgItem&) {
    auto* blank = new QWidget(parent);
    QPalette palette = blank->palette();
    palette.setColor(QPalette::Window, ToQColor(GetSysColor(COLOR_WINDOW)));
    blank->setPalette(palette);
    blank->setAutoFillBackground(true);
    return blank;
}

void Fill(QPainter& p, const QRect& rect, COLORREF colour) {
    if (!rect.isEmpty()) p.fillRect(rect, ToQColor(colour));
}

// The two-coloured frame of a raised rectangle: top and left in one colour,
// bottom and right in the other.
void Draw3dRect(QPainter& p, const QRect& r, COLORREF topLeft, COLORREF bottomRight) {
    // Top and left stop one pixel short, which leaves the top right and bottom left corners to the
    // other colour: for a 10 by 10 rectangle at 0, 0 the top edge covers x 0 to 8 and the right
    // edge all of x 9.
    Fill(p, QRect(r.x(), r.y(), r.width() - 1, 1), topLeft);
    Fill(p, QRect(r.x(), r.y(), 1, r.height() - 1), topLeft);
    Fill(p, QRect(r.x() + r.width() - 1, r.y(), 1, r.height()), bottomRight);
    Fill(p, QRect(r.x(), r.y() + r.height() - 1, r.width(), 1), bottomRight);
}

int PointsToPixels(int points) { return MulDivRounded(points, ScreenLogPixelsY(), 72); }

}  // namespace

const DlgTemplate g_calendarDropDownTemplate{
    904, "", 203, 114, DS_NOCAPTION, kCalendarDropDownItems, static_cast<int>(std::size(kCalendarDropDownItems))};

void RegisterDateControlClass() {
    if (!FindDlgCtrlClass(kDateControlClass)) RegisterDlgCtrlClass(kDateControlClass, &CreateBlankCalendar);
}

QFont CPDateControl::CalendarFont(bool bold, int points) {
    PLogFont font;
    font.faceName = kCalendarFace;
    // The height is negative by the Windows font convention, meaning the height of the characters
    // and not of the line cell. The model's default size of 6 is raised to 8 here.
    font.height = -PointsToPixels(std::max(points, kSmallestPoints));
    font.weight = bold ? 700 : 400;
    return ToQFont(font);
}

CPDateControl::CPDateControl(QWidget* parent) : QWidget(parent), m_timer(MakeQtRepeatTimer()) {
    SetWindowClassOf(this, kDateControlClass);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    // Qt does not erase the background under this attribute, so paintEvent has to cover the whole
    // widget itself, even without a model.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer->SetHandler([this] { OnRepeatTimer(); });
}

CPDateControl::~CPDateControl() { m_timer->Stop(); }

void CPDateControl::SetRepeatTimer(std::unique_ptr<CSpinTimer> timer) {
    if (!timer) return;
    m_timer->Stop();
    m_timer = std::move(timer);
    m_timer->SetHandler([this] { OnRepeatTimer(); });
}

void CPDateControl::Attach(QWidget* owner, CPDateControlData* model) {
    RegisterDateControlClass();
    m_owner = owner;
    auto* dialog = qobject_cast<CPDialog*>(owner);
    // In a dialog that has the item, the calendar takes over from the placeholder; otherwise it
    // becomes a plain child with the same id. The parent is compared first because Qt hides a
    // widget on setParent.
    if (!(dialog && dialog->GetDlgItem(kDateControlId) && dialog->SubclassCtrl(kDateControlId, this, false))) {
        if (owner && parentWidget() != owner) setParent(owner);
        SetCtrlIdOf(this, kDateControlId);
    }
    setFont(CalendarFont(false, 8));
    AttachModel(model);
    resize(GetControlSize(false));
    update();
}

// ---------------------------------------------------------------------------
// Talking to the owner

void CPDateControl::SendToOwner(PCtrlMessage message) {
    // The notification names the owner itself as the window, as the date
    // combo's own reports do.
    if (m_owner) DeliverCtrlNotify(m_owner, message, PCtrlNotify{kDateControlId, EN_CHANGE, m_owner});
}

void CPDateControl::PostNextCtrlToOwner(bool previous) {
    const QPointer<QWidget> owner = m_owner;
    // Queued, so the focus moves only after the current key has been handled. The call holds the
    // owner and not the calendar, which may be gone by then; the guarded pointer turns null if the
    // owner goes too.
    QMetaObject::invokeMethod(
        owner,
        [owner, previous] {
            if (auto* dialog = qobject_cast<CPDialog*>(owner.data())) dialog->MoveFocus(previous);
        },
        Qt::QueuedConnection);
}

void CPDateControl::SendCancelToOwner() {
    if (auto* dialog = qobject_cast<CPDialog*>(m_owner.data())) dialog->OnCommand(IDCANCEL, BN_CLICKED, this);
}

// CPCalendarDropDown is a plain interface outside Qt's class tree, so dynamic_cast crosses from
// the widget to it where qobject_cast could not. A null or ordinary owner gives false.
bool CPDateControl::IsInDropDown() const { return dynamic_cast<CPCalendarDropDown*>(m_owner.data()) != nullptr; }

void CPDateControl::CloseDropDown() {
    if (auto* dropDown = dynamic_cast<CPCalendarDropDown*>(m_owner.data())) dropDown->CloseWithAcceptance();
}

void CPDateControl::NotifyDropDownFocusLost() {
    if (auto* dropDown = dynamic_cast<CPCalendarDropDown*>(m_owner.data())) dropDown->OnCalendarKillFocus();
}

void CPDateControl::ShowMenu(const std::vector<CString>& texts, const QPoint& point, bool vCenter) {
    CRButtonMenu* menu = GetRButtonMenu(this, point.x(), point.y());
    if (!menu) return;
    // Ids run on from kFirstId in the order of the texts, so the third gets kFirstId + 2. The
    // chosen id comes back through OnMenuCommand, which passes it to OnMenuChoice with kFirstId
    // still included.
    for (size_t k = 0; k < texts.size(); ++k)
        menu->AddCommand(texts[k], CRButtonMenu::kFirstId + static_cast<int>(k), true, this);
    menu->Track(vCenter);
}

bool CPDateControl::OnMenuCommand(int commandId) {
    OnMenuChoice(commandId);
    return true;
}

std::optional<QSize> CPDateControl::MeasureTitle(const CString& text) const {
    if (!GetModel()) return std::nullopt;
    // This must be the font paintEvent draws the title in, or the measured size would not match
    // the text on screen.
    const QFontMetrics metrics(CalendarFont(true, GetModel()->GetFontSize() + 2));
    return QSize(metrics.horizontalAdvance(ToQString(text)), metrics.height());
}

// While keyPressEvent handles a key, the modifiers stored with that key win over the live keyboard
// state, which may have changed since.
Qt::KeyboardModifiers CPDateControl::KeyModifiers() const {
    return m_keyModifiers ? *m_keyModifiers : QApplication::keyboardModifiers();
}

bool CPDateControl::IsShiftDown() const { return (KeyModifiers() & Qt::ShiftModifier) != 0; }

bool CPDateControl::IsCtrlDown() const { return (KeyModifiers() & Qt::ControlModifier) != 0; }

// ---------------------------------------------------------------------------
// Events

bool CPDateControl::event(QEvent* event) {
    // Every key is the calendar's, Tab included.
    if (event->type() == QEvent::KeyPress) {
        // QWidget::event would use Tab and Backtab to move the focus before keyPressEvent saw
        // them, so they are handed over here.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CPDateControl::keyPressEvent(QKeyEvent* event) {
    event->accept();
    int key = EditKeyCodeOf(event);
    switch (event->key()) {
        case Qt::Key_Backtab: key = kKeyTab; break;
        case Qt::Key_Space: key = kKeySpace; break;
        // A modifier alone is no key: it goes with the click or key after it.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock: return;
        default:
            if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) key = event->key();  // the same codes
            // Keys the rules have no number for are "any other key".
            if (key == kKeyNone) key = 0xFF;
            break;
    }
    // Shift and Ctrl as they were with this key (Shift+Tab arrives as Backtab).
    const std::weak_ptr<const int> alive = Watch();
    m_keyModifiers = event->modifiers() | (event->key() == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    HandleKey(key);
    // Handling the key can lead to the deletion of the calendar, for instance when Escape cancels
    // the owner or a date is taken. The watch has expired then, and touching m_keyModifiers would
    // write to freed memory.
    if (alive.expired()) return;
    m_keyModifiers.reset();
    // Help is the dialog's as well.
    if (event->key() == Qt::Key_F1) event->ignore();
}

void CPDateControl::Press(QMouseEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    OnButtonDown(event->position().toPoint(), (mods & Qt::ControlModifier) != 0, (mods & Qt::ShiftModifier) != 0);
}

void CPDateControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    Press(event);
}

// Qt reports the second press of a quick pair as a double click. Treating it as a press keeps
// rapid clicks, on a step button for example, from losing every other one.
void CPDateControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    Press(event);
}

void CPDateControl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    OnMouseMove(event->position().toPoint(), (event->buttons() & Qt::LeftButton) != 0);
}

void CPDateControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) OnButtonUp();
}

void CPDateControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    OnFocusIn();
}

void CPDateControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    OnFocusOut();
}

// ---------------------------------------------------------------------------
// Painting

void CPDateControl::PaintStepButton(QPainter& p, const QRect& button, bool pressed, const char* glyph) const {
    // A raised button has two one-pixel frames and so a face inset by 2 pixels. A pressed one is
    // filled dark and covered again from 1 pixel in, which leaves a single flat frame.
    QRect r = button;
    if (!pressed) {
        Draw3dRect(p, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        r.adjust(1, 1, -1, -1);
        Draw3dRect(p, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        r.adjust(1, 1, -1, -1);
    } else {
        Fill(p, r, GetSysColor(COLOR_BTNSHADOW));
        r.adjust(1, 1, -1, -1);
    }
    Fill(p, r, GetSysColor(COLOR_BTNFACE));
    PLogFont symbol = FromQFont(font(), ScreenLogPixelsY());
    symbol.faceName = "Marlett";
    symbol.height = -PointsToPixels(kGlyphPoints);
    symbol.weight = 400;
    symbol.underline = false;
    p.setFont(ToQFont(symbol));
    p.setPen(ToQColor(RGB(0, 0, 0)));
    p.drawText(r.adjusted(0, 0, 0, -1), Qt::AlignCenter | Qt::TextSingleLine, ToQtGlyphs(symbol, glyph));
}

void CPDateControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    CPDateControlData* model = GetModel();
    Fill(p, rect(), model ? model->GetBackColor() : GetSysColor(COLOR_WINDOW));
    if (!model) return;
    const int w = model->GetCellWidth();
    const int h = model->GetCellHeight();
    const int k = model->GetWeekColumnWidth();
    const int t = model->GetHeaderHeight();
    const int points = model->GetFontSize();
    const QColor header = ToQColor(model->GetHeaderColor());

    // The header with the month's name and the year.
    Fill(p, GetHeaderRect(), model->GetHeaderColor());
    p.setFont(CalendarFont(true, points + 2));
    p.setPen(Qt::white);
    p.drawText(GetHeaderRect(), Qt::AlignCenter | Qt::TextSingleLine, ToQString(GetTitleText()));
    PaintStepButton(p, GetPrevButtonRect(), IsPrevPressed(), "3");
    PaintStepButton(p, GetNextButtonRect(), IsNextPressed(), "4");

    // The weekday names, Sunday's in red, over a line.
    p.setFont(CalendarFont(false, points));
    // The font just set serves the week and day numbers too. PaintStepButton leaves its symbol
    // font on the painter, so the buttons have to be drawn before it is set.
    for (int column = 0; column < 7; ++column) {
        const int weekday = WeekdayOfColumn(column);
        p.setPen(weekday == 6 ? ToQColor(CPDateControlData::kRed) : header);
        p.drawText(QRect(k + w * column, t, w, h - 3), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   ToQString(CPDate::GetDayName(weekday)));
    }
    p.setPen(Qt::black);
    DrawLineExcludingEnd(p, k + 4, t + h - 2, k + 7 * w, t + h - 2);

    // The week numbers and the line beside them.
    p.setPen(header);
    int y = t + h;
    for (const int week : GetWeekNumbers()) {
        p.drawText(QRect(0, y, k - 3, h), Qt::AlignCenter | Qt::TextSingleLine, QString::number(week));
        y += h;
    }
    p.setPen(Qt::black);
    // Here y lies below the last week: with the model's default sizes and five weeks it is 45 + 5
    // * 15 = 120, so the line goes from 49 towards 116 at x 18, just right of the numbers' 17
    // pixel wide field.
    DrawLineExcludingEnd(p, k - 2, t + h + 4, k - 2, y - 4);

    // The days.
    const CPDate today(CPDate::kToday);
    const CPDate first = GetFirstCellDate();
    const int count = GetCellCount();
    const bool showFocus = hasFocus() || model->GetAlwaysShowFocus();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int n = 0; n < count; ++n) {
        const CPDate date = first + n;
        QRect r = GetCellRect(n);
        const COLORREF dayBack = model->GetDayBackColor(date);
        // The layers go on from the bottom up: cell colour, focus frame, mark, today's ring,
        // number. A later fill would otherwise cover what is already drawn; the mark stays one
        // pixel inside the cell to spare the focus frame.
        Fill(p, r, dayBack);
        if (n == GetFocusCell() && showFocus) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // A one-pixel pen makes drawRect cover one pixel more than the size given, so a 25 by
            // 15 cell passes 24 by 14.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        const QRect inner = r.adjusted(1, 1, -1, -1);
        const bool marked = model->IsMarked(date);
        if (marked) Fill(p, inner, model->GetHeaderColor());
        if (GetShowToday() && today.IsSet() && date == today) {
            p.setPen(ToQColor(CPDateControlData::kRed));
            p.setBrush(ToQColor(marked ? model->GetHeaderColor() : dayBack));
            p.setRenderHint(QPainter::Antialiasing, true);
            // The half pixel puts the smoothed one-pixel line on pixel centres. Smoothing is on
            // just for the ring, so that the straight focus frame of a later cell stays sharp.
            p.drawEllipse(QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5));
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(ToQColor(model->GetDayTextColor(date)));
        model->DrawDayText(FormatString("%d", static_cast<int>(date.GetDay())), r, p);
    }
}
