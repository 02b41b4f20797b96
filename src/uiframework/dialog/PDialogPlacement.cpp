// Size, placement, the layout pass, the saved window position and the size
// grip of a dialog.
#include "uiframework/dialog/PDialog.h"
#include "uiframework/dialog/WindowPos.h"

#include <algorithm>
#include <optional>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "foundation/env/AppSupport.h"
#include "foundation/format/StrUtil.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/desktop/UpdatesOff.h"
#include "uiframework/dialog/PDialog_p.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/QtText.h"

using namespace dialog_detail;

namespace {

// Process-wide values of the dialogs.
int s_defaultMaxClientWidth = -1;
int s_defaultMaxClientHeight = -1;
// One flag for all dialogs: the next OnRelayout of whichever dialog clears it.
bool s_layoutDeferred = false;

// Converts a length given for 96 dpi to the primary screen's resolution: 300 becomes 450 at 144
// dpi. Fractions are cut off, and -1, the mark for "no limit", passes through unscaled.
int ScaleFrom96(int value, bool horizontal) {
    if (value == -1) return -1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the value stays as it is.
    const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    return static_cast<int>(static_cast<long long>(value) * static_cast<long long>(dpi + 0.5) / 96);
}

// The library's settings: through the application, in the library's
// section; none without an application-support object.
CString GetLibrarySetting(const char* key) {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetProfileString(support->GetSettingsSection(), key, "") : CString();
}

// False without an application-support object, as when the write itself fails.
bool WriteLibrarySetting(const char* key, const char* value) {
    CAppSupport* support = GetAppSupport();
    return support && support->WriteProfileString(support->GetSettingsSection(), key, value);
}

}  // namespace

// ---------------------------------------------------------------------------
// The saved position, as text and fitted to the work area

std::optional<QRect> ParseWindowPos(const CString& text) {
    int values[4] = {};
    int count = 0;
    int pos = 0;
    const int length = text.GetLength();
    // Runs up to and including the end of the text, so a trailing comma yields one more, empty
    // field and "1,2,3,4," is refused. An empty text, as from a missing setting, fails in the same
    // way on its first field.
    while (pos <= length) {
        int end = text.Find(',', pos);
        if (end < 0) end = length;
        CString field = text.Mid(pos, end - pos);
        field.Trim();
        // Refuses a fifth field as well as an empty one.
        if (count == 4 || field.IsEmpty()) return std::nullopt;
        long long value = 0;
        int i = field[0] == '-' ? 1 : 0;
        // A lone '-' is no number.
        if (i == field.GetLength()) return std::nullopt;
        for (; i < field.GetLength(); ++i) {
            if (field[i] < '0' || field[i] > '9') return std::nullopt;
            value = value * 10 + (field[i] - '0');
            if (value > 1000000) return std::nullopt;  // no screen is that large
        }
        values[count++] = static_cast<int>(field[0] == '-' ? -value : value);
        pos = end + 1;
    }
    if (count != 4) return std::nullopt;
    QRect rect;
    // The text holds the edges just past the rectangle, while setCoords wants the last pixel
    // inside. "100,50,500,350" becomes right 499 and bottom 349, which is 400 by 300.
    rect.setCoords(values[0], values[1], values[2] - 1, values[3] - 1);
    return rect;
}

// The counterpart of ParseWindowPos. It adds the width to x and does not use QRect::right(), which
// is one less; otherwise each save and restore would shrink the window by a pixel.
CString FormatWindowPos(const QRect& frame) {
    return FormatString("%d,%d,%d,%d", frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height());
}

// Moves the rectangle before cutting it, so a window that fits keeps its size. On a work area of
// 1920 by 1040 at the origin, 400 by 300 saved at (1800, 900) comes back at (1520, 740).
std::optional<QRect> FitSavedWindowRect(const QRect& saved, const QRect& workArea) {
    int left = saved.x();
    int top = saved.y();
    int right = saved.x() + saved.width();
    int bottom = saved.y() + saved.height();
    // Shifted into the work area, then cut to it.
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    // Moves both edges alike and so keeps the extent.
    auto shift = [](int& a, int& b, int by) {
        a += by;
        b += by;
    };
    if (left < workArea.x()) shift(left, right, workArea.x() - left);
    if (right > workRight) shift(left, right, workRight - right);
    if (bottom > workBottom) shift(top, bottom, workBottom - bottom);
    // The top is tested after the bottom, so a window taller than the work area ends up aligned at
    // the top and loses its lower part in the cut.
    if (top < workArea.y()) shift(top, bottom, workArea.y() - top);
    // ParseWindowPos accepts edges in the wrong order, such as a right edge left of the left one.
    // The shifts keep that negative extent and the cut can't mend it, so the test below drops it.
    left = std::max(left, workArea.x());
    top = std::max(top, workArea.y());
    right = std::min(right, workRight);
    bottom = std::min(bottom, workBottom);
    // A rectangle with nothing left (a corrupt setting) would hide the dialog.
    if (right <= left || bottom <= top) return std::nullopt;
    return QRect(left, top, right - left, bottom - top);
}

// Frame widths from the best source at hand: the window's own frame, else that of another framed
// window, else none. Both pointers must be set for the second source to count.
QMargins ExpectedFrameMargins(const QRect& frame, const QRect& inner, const QRect* framedFrame,
                              const QRect* framedInner) {
    // For a frame of 416 by 339 at (100, 100) around an inner area of 400 by 300 at (108, 131),
    // the margins are 8 left, 31 top, 8 right and 8 bottom.
    const auto between = [](const QRect& outer, const QRect& in) {
        return QMargins(in.left() - outer.left(), in.top() - outer.top(), outer.right() - in.right(),
                        outer.bottom() - in.bottom());
    };
    // Equal rectangles mean that no frame is known, as before a window is first shown.
    if (frame != inner) return between(frame, inner);
    if (framedFrame && framedInner && *framedFrame != *framedInner) return between(*framedFrame, *framedInner);
    return QMargins();
}

QPoint CentredFramePos(const QSize& frame, const QRect* owner, const QRect& work) {
    const QRect area = owner ? *owner : work;
    int x = area.x() + (area.width() - frame.width()) / 2;
    int y = area.y() + (area.height() - frame.height()) / 2;
    // The lower bound is applied last, so a frame larger than the work area starts at its left and
    // top edges and sticks out on the far side, where the caption stays in reach.
    x = std::max(work.x(), std::min(x, work.x() + work.width() - frame.width()));
    y = std::max(work.y(), std::min(y, work.y() + work.height() - frame.height()));
    return QPoint(x, y);
}

QMargins dialog_detail::FrameMargins(const QWidget* window) {
    // A child widget has no frame of its own.
    if (!window || !window->isWindow()) return QMargins();
    const CPApp* app = CPApp::GetApp();
    const QWidget* main = app ? app->GetMainWnd() : nullptr;
    // The main window can lend its margins only while it is shown, and not to itself.
    if (!main || main == window || !main->isVisible()) {
        return ExpectedFrameMargins(window->frameGeometry(), window->geometry(), nullptr, nullptr);
    }
    const QRect mainFrame = main->frameGeometry();
    const QRect mainInner = main->geometry();
    return ExpectedFrameMargins(window->frameGeometry(), window->geometry(), &mainFrame, &mainInner);
}

QWidget* dialog_detail::PlacementOwner(const QWidget* dialog) {
    // A dialog asked from another that is not shown yet (still being set
    // up) is placed over the first shown window up its owners, else over
    // the main window: never over the bare screen while the program's
    // window stands somewhere else on it.
    for (QWidget* owner = dialog->parentWidget(); owner; owner = owner->parentWidget()) {
        // Goes up to the top-level window, so the next step of the loop continues with that
        // window's owner and not with another widget inside it.
        owner = owner->window();
        if (owner->isVisible() && !owner->isMinimized()) return owner;
    }
    const CPApp* app = CPApp::GetApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    // Null tells CenterWindow to centre in the work area.
    return main && main != dialog && main->isVisible() && !main->isMinimized() ? main : nullptr;
}

int dialog_detail::DefaultMaxClientWidth() { return s_defaultMaxClientWidth; }
int dialog_detail::DefaultMaxClientHeight() { return s_defaultMaxClientHeight; }

int CPDialog::GetMaxClientWidth() const { return d->maxClientWidth; }
int CPDialog::GetMaxClientHeight() const { return d->maxClientHeight; }
QRect CPDialog::GetInitialClientRect() const { return d->initialClientRect; }
bool CPDialog::IsLayoutInitialised() const { return d->layoutInitialised; }

// ---------------------------------------------------------------------------
// Size, placement and layout

void CPDialog::CenterWindow() {
    // A dialog embedded as a child is placed by its parent, not on the screen.
    if (!isWindow()) return;
    const QSize frame = GetFrameRect().size();
    const QWidget* owner = PlacementOwner(this);
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect();
    const QPoint at = CentredFramePos(frame, owner ? &ownerFrame : nullptr, WorkArea(this));
    move(at);
    // Placed so; a dialog that grows before it first shows is placed again
    // at its final size (showEvent).
    d->centredPos = pos();
    d->centredSize = size();
}

// Adds the expected margins, because frameGeometry() equals geometry() until the platform has
// framed the window. Size and centring computed before the first show thus already allow for the
// frame.
QRect CPDialog::GetFrameRect() const { return geometry().marginsAdded(FrameMargins(this)); }

void CPDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred again only if the dialog is still where CenterWindow put it; a position chosen since
    // then is respected.
    if (d->centredPos && *d->centredPos == pos() && d->centredSize != size()) CenterWindow();
    // Cleared so that hiding and showing the dialog again doesn't move it.
    d->centredPos.reset();
}

// Width and height are those of the whole frame, limited to the work area; a negative value keeps
// that side. With a frame adding 16 by 39 pixels, SetSize(500, -1) gives a client width of 484 and
// the same height.
void CPDialog::SetSize(int width, int height) {
    const QRect work = WorkArea(this);
    const int limitW = work.width();
    const int limitH = work.height();
    const QSize frameExtra = GetFrameRect().size() - size();
    QSize target = size() + frameExtra;
    if (width >= 0) target.setWidth(std::min(width, limitW));
    if (height >= 0) target.setHeight(std::min(height, limitH));
    resize(target - frameExtra);
    CenterWindow();
}

// Takes frame sizes too, with -1 for a side that doesn't matter, but only ever enlarges.
void CPDialog::EnsureMinSize(int width, int height) {
    const QRect screen = ScreenRect(this);
    const QRect work = WorkArea(this);
    int limitW = screen.width();
    int limitH = screen.height();
    // The work area is believed only if it covers at least half the screen and no more than all of
    // it, both ways. On a screen of 1920 by 1080, a height of 1040 passes; a height of 400
    // doesn't, and the full screen is the limit.
    if (work.width() >= limitW / 2 && work.width() <= limitW && work.height() >= limitH / 2 && work.height() <= limitH) {
        limitW = work.width();
        limitH = work.height();
    }
    const QSize current = GetFrameRect().size();
    const int wantW = width == -1 ? current.width() : std::min(width, limitW);
    const int wantH = height == -1 ? current.height() : std::min(height, limitH);
    // Returns before the centring, so a dialog that is large enough stays where it is.
    if (current.width() >= wantW && current.height() >= wantH) return;
    const QSize frameExtra = current - size();
    // Each side keeps the larger of the two values: a dialog that is too narrow but tall enough
    // doesn't lose height.
    resize(QSize(std::max(wantW, current.width()), std::max(wantH, current.height())) - frameExtra);
    CenterWindow();
}

// Given for 96 dpi and stored in pixels, so the getters return scaled values. A limit that is not
// above 0 doesn't restrict anything.
void CPDialog::SetMaxClientSize(int width, int height) {
    d->maxClientWidth = ScaleFrom96(width, true);
    d->maxClientHeight = ScaleFrom96(height, false);
}

void CPDialog::SetDefaultMaxClientSize(int width, int height) {
    s_defaultMaxClientWidth = ScaleFrom96(width, true);
    s_defaultMaxClientHeight = ScaleFrom96(height, false);
}

void CPDialog::ClampToMaxClientSize(QRect& rect) const {
    // Limits the right edge, not the width: with a maximum of 300, a rectangle at x 20 that is 400
    // wide is cut to 280.
    if (d->maxClientWidth > 0 && rect.x() + rect.width() > d->maxClientWidth) rect.setWidth(d->maxClientWidth - rect.x());
    if (d->maxClientHeight > 0 && rect.y() + rect.height() > d->maxClientHeight) rect.setHeight(d->maxClientHeight - rect.y());
}

void CPDialog::KeepInsideMainFrame(int divisor) {
    CPApp* app = CPApp::GetApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    // A divisor of 0 is turned away here because the free height is divided by it below.
    if (!main || divisor == 0) return;
    const QRect screen = ScreenRect(this);
    // The main window's client area in screen coordinates, cut below at the screen's right and
    // bottom edges.
    QRect area(main->mapToGlobal(QPoint(0, 0)), main->size());
    area.setRight(std::min(area.right(), screen.right()));
    area.setBottom(std::min(area.bottom(), screen.bottom()));
    const QSize frame = GetFrameRect().size();
    // A dialog larger than that area is not moved at all.
    if (frame.width() > area.width() || frame.height() > area.height()) return;
    const int x = area.x() + (area.width() - frame.width()) / 2;
    // The divisor sets the share of free height above the dialog: with 300 pixels free, 2 centres
    // it and 3 leaves 100 above. With -1 the top goes to the screen's bottom edge instead.
    const int y = divisor == -1 ? screen.y() + screen.height() : area.y() + (area.height() - frame.height()) / divisor;
    move(x, y);
}

// Cuts the dialog off 5 pixels below the top of the control and hides the control: one at y 200
// leaves a client height of 205. Does nothing for an unknown id.
void CPDialog::CollapseAtCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    if (d->resizable) {
        resize(width(), w->y() + 5);
    } else {
        // A dialog of fixed size ignores a plain resize beyond its limits, so the limits
        // themselves are moved.
        setFixedSize(width(), w->y() + 5);
    }
    w->hide();
}

void CPDialog::SaveWindowPos() {
    // The key holds the template's id, so dialogs of the same template share one saved position.
    WriteLibrarySetting(FormatString("DialogPos%d", d->templateId), FormatWindowPos(frameGeometry()));
}

void CPDialog::RestoreWindowPos() {
    const std::optional<QRect> saved = ParseWindowPos(GetLibrarySetting(FormatString("DialogPos%d", d->templateId)));
    // A missing or malformed setting leaves the dialog where it is.
    if (!saved) return;
    const std::optional<QRect> fitted = FitSavedWindowRect(*saved, WorkArea(this));
    if (!fitted) return;
    // The frame was saved, but resize takes the inner size, so the frame's share is taken off.
    // move, in contrast, places the frame's corner.
    const QSize frameExtra = GetFrameRect().size() - size();
    move(fitted->topLeft());
    resize(fitted->size() - frameExtra);
}

void CPDialog::SetLayoutDeferred(bool deferred) { s_layoutDeferred = deferred; }
bool CPDialog::IsLayoutDeferred() { return s_layoutDeferred; }

void CPDialog::SetLayoutTable(const PLayoutEntry* table, int width, int height) {
    // Setting the same table again is ignored, so positions already measured are kept.
    if (!table || table == d->layout.GetTable()) return;
    d->layout.SetTable(table);
    // Not forced: InitLayout measures a new table because its positions aren't measured yet.
    InitLayout(false, width, height);
}

const PLayoutEntry* CPDialog::GetLayoutTable() const { return d->layout.GetTable(); }

// Records where the controls are now against a reference size; ApplyLayout later derives their
// places from that. The controls should therefore stand as designed for that size. Calls before
// the window is built, or without a table, do nothing.
void CPDialog::InitLayout(bool force, int width, int height) {
    if (!d->layout.GetTable() || !d->created) return;
    // An initialised layout keeps its positions unless forced; positions of
    // another table are never used, so a swapped table is measured at once.
    if (d->layoutInitialised && !force && d->layout.IsMeasured()) return;
    int refRight = GetLayoutClientSize().width();
    int refBottom = GetLayoutClientSize().height();
    // The given size counts only if both parts are given; otherwise the present client size is the
    // reference.
    if (width != -1 && height != -1) {
        refRight = width;
        refBottom = height;
    }
    // The same cap as in ApplyLayout, so that both work with the same edges when the dialog is
    // larger than its limit.
    if (d->maxClientWidth > 0) refRight = std::min(refRight, d->maxClientWidth);
    if (d->maxClientHeight > 0) refBottom = std::min(refBottom, d->maxClientHeight);
    d->layout.Measure(
        [this](int id) -> std::optional<QRect> {
            const QWidget* ctrl = GetDlgItem(id);
            if (!ctrl) return std::nullopt;
            return ctrl->geometry();
        },
        QSize(refRight, refBottom));
    d->layoutInitialised = true;
    // A visible dialog is laid out from the event queue; a hidden one at once, so that it is in
    // order when it first appears.
    if (isVisible()) {
        PostRelayout();
    } else {
        OnRelayout();
    }
}

void CPDialog::PostRelayout() {
    QMetaObject::invokeMethod(this, [this] { OnRelayout(); }, Qt::QueuedConnection);
}

void CPDialog::OnRelayout() {
    // Must be cleared before ApplyLayout, which would otherwise only post another relayout, and so
    // on without end.
    s_layoutDeferred = false;
    update();
    ApplyLayout();
}

void CPDialog::ApplyLayout() {
    if (s_layoutDeferred) {
        // Nothing is moved while layouts are deferred. The posted OnRelayout ends the deferral and
        // does the work.
        PostRelayout();
        return;
    }
    const PScrollState hs = GetLayoutScroll(false);
    const PScrollState vs = GetLayoutScroll(true);
    if (!d->layoutInitialised || !d->layout.IsMeasured()) return;
    int clientRight = GetLayoutClientSize().width();
    int clientBottom = GetLayoutClientSize().height();
    if (d->maxClientWidth > 0) clientRight = std::min(clientRight, d->maxClientWidth);
    if (d->maxClientHeight > 0) clientBottom = std::min(clientBottom, d->maxClientHeight);

    for (size_t i = 0; i < d->layout.GetRowCount(); ++i) {
        const PLayoutEntry& row = d->layout.GetRow(i);
        const PAnchorPos& pos = d->layout.GetPos(i);
        // A row that was not measured, or whose control no longer exists, is skipped.
        QWidget* ctrl = pos.measured ? GetDlgItem(row.id) : nullptr;
        if (!ctrl) continue;
        // Taken before the move, since the link buttons below are shifted by the difference.
        const QPoint before = ctrl->pos();
        ctrl->setGeometry(AnchorRect(row, pos, ctrl->geometry(), clientRight, clientBottom, hs, vs));
        // The link buttons of a marked-up text lie over its runs: they go
        // where the text goes (an area places its header buttons itself).
        if (auto* text = dynamic_cast<CPText*>(ctrl); text && !text->IsArea()) text->MoveLinkButtons(ctrl->pos() - before);
        ctrl->update();
    }
}

bool CPDialog::GetLayoutEntry(int id, int& rightDistance, int& bottomDistance, QRect& rect) const {
    return d->layout.GetEntry(id, rightDistance, bottomDistance, rect);
}

bool CPDialog::SetLayoutEntry(int id, int rightDistance, int bottomDistance, const QRect* rect, bool add) {
    return d->layout.SetEntry(id, rightDistance, bottomDistance, rect, add);
}

void CPDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Ignores events before the window is built, and the first one after it if the size is still
    // the one BuildWindow has reported.
    if (d->created && size() != d->lastSize) {
        d->lastSize = size();
        OnSize(0, width(), height());
    }
}

void CPDialog::OnSize(int, int, int) {
    // The first call after BuildWindow fixes the initial client rectangle; later sizes don't
    // change it.
    if (!d->initialRectStored) {
        d->initialClientRect = rect();
        d->initialRectStored = true;
    }
    if (d->layoutInitialised) {
        // Painting is held while the controls move, so they don't appear to jump one by one.
        const CUpdatesOff frozen(this);
        ApplyLayout();
    }
    // The grip sits in the corner and moves with it, so the old place has to be painted over.
    if (d->sizeGrip && d->resizable) update();
}

void CPDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Drawn after the base class, so that the background doesn't cover it.
    if (d->sizeGrip && d->resizable) PaintSizeGrip();
}

void CPDialog::PaintSizeGrip() {
    QPainter painter(this);
    const int r = width();
    const int b = height();
    const COLORREF shadow = GetBackColor() == 0xD7C8C8 ? 0xD7AAAA : GetSysColor(COLOR_BTNSHADOW);
    for (int i = 0; i < 3; ++i) {
        // Three ridges, 4 pixels apart, each of two shadow lines and a white one. In a window of
        // 200 by 100 the second ridge has o = 4, so its first line runs from (193, 100) to (200,
        // 93).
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
    // What the control is wider than its present text is kept as margin: at 110 pixels with a text
    // of 100, a new text of 140 makes it 150. This has to be measured before the text is replaced.
    const int margin = w->width() - metrics.horizontalAdvance(ToQString(GetWindowText(w)));
    w->resize(metrics.horizontalAdvance(ToQString(text)) + margin, w->height());
    SetWindowText(w, text);
}

