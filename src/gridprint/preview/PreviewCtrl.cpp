/*
 * Keeps the scroll bars, the zoom, the page images and the zoom and page boxes of a print preview
 * in step. A zoom from the box, a click or a fitted resize goes through ZoomAt, which lets
 * ApplyZoom set the percentage, the gap and the scroll sizes and then scrolls back to the point it
 * was given. Painting and hit testing both take their positions from Geometry, so a click lands on
 * the sheet that was drawn. A moved scroll bar comes back through scrollContentsBy, which repaints
 * and has the current page worked out again. Images and the largest page size are cached until the
 * store's change count differs.
 */
#include "gridprint/preview/PreviewCtrl.h"

#include <algorithm>

#include <cairo.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include "foundation/format/ResString.h"
#include "printroad/device/CairoPrintDevice.h"
#include "printroad/device/PrintDevice.h"
#include "platform/ScopedValue.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

namespace {

// The system's wheel lines (negative: the wheel scrolls by pages).
int g_previewWheelLines = 3;
// Shared by every preview: a resize that resizes again does nothing.
bool g_previewInsideResize = false;

// Our own magnifier: a lens with a handle.
QCursor MagnifierCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wider white strokes go first and show as a rim around the black ones, so the cursor
    // stands out on dark and light ground.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QRectF(3, 3, 16, 16));
    painter.drawLine(QPointF(17, 17), QPointF(27, 27));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(255, 255, 255, 160));
    painter.drawEllipse(QRectF(3, 3, 16, 16));
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(QPointF(17, 17), QPointF(27, 27));
    painter.end();
    // The hot spot is the middle of the lens: the circle starts at 3 and is 16 wide, so 3 + 8 =
    // 11.
    return QCursor(pixmap, 11, 11);
}

QRect PreviewQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

// ---------------------------------------------------------------------------
// CPreviewCtrl

CPreviewCtrl::CPreviewCtrl(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CPreviewCtrl::~CPreviewCtrl() = default;

void CPreviewCtrl::SetWheelScrollLines(int lines) { g_previewWheelLines = lines; }

CSize CPreviewCtrl::ClientSize() const { return CSize(viewport()->width(), viewport()->height()); }

// A zero page step becomes a tenth of the width across and a fiftieth of the height down. The line
// steps come after it because a zero one is a tenth of the page step: a total of 800 by 5000 gives
// pages of 80 and 100, then lines of 8 and 10.
void CPreviewCtrl::SetScrollSizes(CSize total, CSize page, CSize line) {
    m_total = total;
    m_page = page;
    m_line = line;
    if (m_page.cx == 0) m_page.cx = m_total.cx / 10;
    if (m_page.cy == 0) m_page.cy = m_total.cy / 50;
    if (m_line.cx == 0) m_line.cx = m_page.cx / 10;
    if (m_line.cy == 0) m_line.cy = m_page.cy / 10;
    UpdateLayout();
}

// Setting a range can show or hide a bar, which resizes the viewport and may lead back here
// through resizeEvent. The flag ends such a nested call at once.
void CPreviewCtrl::UpdateLayout() {
    if (m_insideUpdate) return;
    const ScopedValue guard(m_insideUpdate, true);
    // Two rounds: a bar that appears narrows the other direction.
    for (int round = 0; round < 2; ++round) {
        const CSize client = ClientSize();
        // The range is what does not fit: an extent of 1000 in a window of 600 scrolls from 0 to
        // 400, and an extent that fits gives 0, which lets the bar disappear.
        horizontalScrollBar()->setRange(0, std::max(m_total.cx - client.cx, 0));
        verticalScrollBar()->setRange(0, std::max(m_total.cy - client.cy, 0) / m_verticalUnit);
        horizontalScrollBar()->setPageStep(std::max(m_page.cx, 1));
        verticalScrollBar()->setPageStep(std::max(m_page.cy / m_verticalUnit, 1));
        horizontalScrollBar()->setSingleStep(std::max(m_line.cx, 1));
        verticalScrollBar()->setSingleStep(std::max(m_line.cy / m_verticalUnit, 1));
    }
}

// Positions are in pixels, while the vertical bar counts in steps of m_verticalUnit. Each reader
// and writer of that bar has to convert.
CPoint CPreviewCtrl::GetScrollPosition() const {
    return CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value() * m_verticalUnit);
}

void CPreviewCtrl::ScrollToPosition(CPoint position) {
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y / m_verticalUnit);
}

// A direction without a scroll range keeps its position. In the other the bar itself limits the
// value, so a point near an edge ends up off the middle.
void CPreviewCtrl::CenterOnPoint(CPoint point) {
    const CSize client = ClientSize();
    CPoint position = GetScrollPosition();
    if (horizontalScrollBar()->maximum() > 0) position.x = point.x - client.cx / 2;
    if (verticalScrollBar()->maximum() > 0) position.y = point.y - client.cy / 2;
    ScrollToPosition(position);
}

// Works in the bar's own units, as a thumb position arrives in them, and turns the difference into
// pixels only for OnScrollBy, which also limits it.
bool CPreviewCtrl::OnScroll(bool vertical, int code, int position, bool doScroll) {
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int unit = vertical ? m_verticalUnit : 1;
    const int line = std::max((vertical ? m_line.cy : m_line.cx) / unit, 1);
    const int page = std::max((vertical ? m_page.cy : m_page.cx) / unit, 1);
    int value = bar->value();
    switch (code) {
    case kScrollLineUp: value -= line; break;
    case kScrollLineDown: value += line; break;
    case kScrollPageUp: value -= page; break;
    case kScrollPageDown: value += page; break;
    case kScrollTop: value = 0; break;
    case kScrollBottom: value = bar->maximum(); break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: value = position; break;
    default: return false;
    }
    const CSize delta = vertical ? CSize(0, (value - bar->value()) * unit) : CSize(value - bar->value(), 0);
    return OnScrollBy(delta, doScroll);
}

// Returns whether the limited position differs from the present one, so a scroll against the end
// gives false. With doScroll false it only answers that question and moves nothing.
bool CPreviewCtrl::OnScrollBy(CSize delta, bool doScroll) {
    const CPoint old = GetScrollPosition();
    CPoint position = old;
    if (horizontalScrollBar()->isVisible() || horizontalScrollBar()->maximum() > 0)
        position.x = std::clamp(old.x + delta.cx, 0, horizontalScrollBar()->maximum());
    if (verticalScrollBar()->isVisible() || verticalScrollBar()->maximum() > 0)
        position.y = std::clamp(old.y + delta.cy, 0, verticalScrollBar()->maximum() * m_verticalUnit);
    if (position == old) return false;
    if (doScroll) ScrollToPosition(position);
    return true;
}

// The base class would shift the viewport's pixels here. The whole surface is repainted instead,
// and OnScrolled lets the derived class follow the new position.
void CPreviewCtrl::scrollContentsBy(int, int) {
    viewport()->update();
    OnScrolled();
}

void CPreviewCtrl::wheelEvent(QWheelEvent* event) {
    // Accepted before the modifiers are looked at, so that a wheel turn with Shift or Ctrl is not
    // passed on to the parent either.
    event->accept();
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
    // Falls back to the horizontal angle for a wheel event that carries no vertical one.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    bool moved = false;
    // The wheel scrolls sideways only when there is nothing to scroll vertically.
    if (verticalScrollBar()->maximum() > 0) {
        moved = OnScrollBy(CSize(0, PreviewWheelStep(delta, g_previewWheelLines, m_line.cy, m_page.cy)));
    } else {
        moved = OnScrollBy(CSize(PreviewWheelStep(delta, g_previewWheelLines, m_line.cx, m_page.cx), 0));
    }
    // Paints at once; the update asked for by scrollContentsBy would wait for the event loop.
    if (moved) viewport()->repaint();
}

// ---------------------------------------------------------------------------
// CPreviewCtrlMeta

CPreviewCtrlMeta::CPreviewCtrlMeta(QWidget* parent) : CPreviewCtrl(parent), m_magnifier(MagnifierCursor()) {
    // Without tracking, move events come only while a button is held, and the magnifier would not
    // follow the pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CPreviewCtrlMeta::~CPreviewCtrlMeta() { viewport()->unsetCursor(); }

// The store is kept as a plain pointer and not deleted here, so it must outlive its use by the
// control. Scroll ranges stay as they are until the next layout, for example by ResetView.
void CPreviewCtrlMeta::SetPageStore(CMetaHandleStorage* store) {
    m_store = store;
    m_images.clear();
    m_largest = CSize();
    m_drawnChangeCount = store ? store->GetChangeCount() : 0;
}

// Called before a cached size or image is used, so a changed store is noticed on the next access
// without any notification. It ends the life of references PageImage has returned.
void CPreviewCtrlMeta::DropReplacedPages() {
    const unsigned change = m_store ? m_store->GetChangeCount() : 0;
    if (change == m_drawnChangeCount) return;
    m_images.clear();
    m_largest = CSize();
    m_drawnChangeCount = change;
}

void CPreviewCtrlMeta::SetZoomBox(QComboBox* box) {
    m_zoomBox = box;
    FillZoomBox();
}

int CPreviewCtrlMeta::GetPageBoxNumber() const {
    return m_pageBox ? PreviewPageBoxNumber(FromQString(m_pageBox->text())) : 0;
}

void CPreviewCtrlMeta::FillZoomBox() {
    if (!m_zoomBox) return;
    m_zoomBox->clear();
    const CString entries[] = {LoadResString(767), LoadResString(768), "100%", "10%", "50%", "75%", "150%", "200%"};
    for (const CString& entry : entries) m_zoomBox->addItem(ToQString(entry));
    // Selects the third entry, "100%". The call below then applies it by reading the box's text.
    m_zoomBox->setCurrentIndex(2);
    OnZoomBoxChanged();
}

void CPreviewCtrlMeta::OnZoomBoxChanged() {
    if (!m_zoomBox) return;
    SetZoom(ParsePreviewZoom(FromQString(m_zoomBox->currentText())));
    // Typed text is replaced by the zoom actually in force.
    if (m_zoomBox->isEditable()) m_zoomBox->setEditText(ToQString(ZoomText()));
}

CSize CPreviewCtrlMeta::PageSizeAt100(int index) const {
    const CMetaPage* page = m_store ? m_store->GetPageRecord(index) : nullptr;
    if (!page || !page->metafile) return CSize();
    const CSize frame = page->metafile->GetFrame();
    // The frame is in 0.01 mm and an inch has 2540 of these. A4, 21000 by 29700, at 96 dpi gives
    // 794 by 1123 pixels.
    return CSize(MulDiv(frame.cx, logicalDpiX(), 2540), MulDiv(frame.cy, logicalDpiY(), 2540));
}

CSize CPreviewCtrlMeta::GetPageSize(int index, bool scaled) {
    // An index outside the store gets the largest page's size instead of an empty one.
    if (!m_store || index < 0 || index >= m_store->GetPageCount()) return GetLargestPageSize(scaled);
    CSize size = PageSizeAt100(index);
    // The size carries the zoom already with scaled false, which is why PageRect asks for it that
    // way.
    size = CSize(MulDiv(size.cx, m_zoom, 100), MulDiv(size.cy, m_zoom, 100));
    if (scaled) size = CSize(MulDiv(size.cx, m_zoom, 100), MulDiv(size.cy, m_zoom, 100));
    return size;
}

// The unzoomed size is cached, with an empty size meaning not yet computed, so a zoom change need
// not drop it. Width and height are taken separately: an upright and a sideways A4 page together
// give a square of the long side.
CSize CPreviewCtrlMeta::GetLargestPageSize(bool scaled) {
    DropReplacedPages();
    if (m_largest == CSize() && m_store) {
        for (int i = 0; i < m_store->GetPageCount(); ++i) {
            const CSize size = PageSizeAt100(i);
            m_largest.cx = std::max(m_largest.cx, size.cx);
            m_largest.cy = std::max(m_largest.cy, size.cy);
        }
    }
    if (!scaled) return m_largest;
    return CSize(MulDiv(m_largest.cx, m_zoom, 100), MulDiv(m_largest.cy, m_zoom, 100));
}

PreviewGeometry CPreviewCtrlMeta::Geometry() const {
    // The cast is needed because GetLargestPageSize fills its cache on demand.
    auto* self = const_cast<CPreviewCtrlMeta*>(this);
    PreviewGeometry g;
    g.client = ClientSize();
    g.largest = self->GetLargestPageSize(true);
    g.gap = m_gap;
    g.sideMargin = m_sideMargin;
    g.scroll = GetScrollPosition();
    g.pageCount = m_store ? m_store->GetPageCount() : 0;
    return g;
}

// Measures the area inside the frame and not the viewport, so the result does not depend on which
// bars happen to be showing.
int CPreviewCtrlMeta::FitZoom() const {
    auto* self = const_cast<CPreviewCtrlMeta*>(this);
    // Fitted without the bars the fitted page does not need: the whole page
    // needs none, the full width keeps the vertical one.
    const QRect area = contentsRect();
    CSize client(area.width(), area.height());
    if (m_zoomMode == kZoomFullWidth) client.cx -= verticalScrollBar()->sizeHint().width();
    return PreviewFitZoom(m_zoomMode, client, self->GetLargestPageSize(false));
}

// Sets the mode and percentage, rebuilds the scroll sizes and returns the zoom before. It leaves
// the view at the top left; ZoomAt scrolls back to its point afterwards. A value of -3 keeps mode
// and percentage and only recomputes what follows from them.
int CPreviewCtrlMeta::ApplyZoom(int zoom) {
    const int previous = m_zoom;
    if (zoom != -3) {
        if (zoom == 0) {
            m_zoomMode = kZoomPercent;
            m_zoom = 100;
        } else if (zoom == kZoomWholePage || zoom == kZoomFullWidth) {
            m_zoomMode = zoom;
        } else {
            m_zoomMode = kZoomPercent;
            m_zoom = zoom;
        }
    }
    if (m_zoomMode != kZoomPercent) m_zoom = FitZoom();
    // The images were rendered for the old size. Clearing them all also frees those of pages no
    // longer in view.
    if (m_zoom != previous) m_images.clear();
    if (m_zoomBox && m_zoomBox->isEditable()) m_zoomBox->setEditText(ToQString(ZoomText()));
    // Gap and margin must be set before Geometry is called, since it copies them into the total
    // size.
    m_gap = PreviewGeometry::GapOfZoom(m_zoom);
    m_sideMargin = 1;
    const PreviewGeometry g = Geometry();
    m_verticalUnit = 1;
    ScrollToPosition(CPoint(0, 0));
    const CSize client = ClientSize();
    // A page step is a little less than the window, so some of the old view stays visible: a
    // height of 600 steps by 580.
    SetScrollSizes(g.TotalSize(), CSize(client.cx * 29 / 30, client.cy * 29 / 30), CSize(15, 15));
    viewport()->update();
    if (parentWidget()) parentWidget()->update();
    return previous;
}

int CPreviewCtrlMeta::ZoomAt(int zoom, const QPoint& point) {
    // New bars can resize the viewport during ApplyZoom, and resizeEvent may then ask for a zoom
    // again. The nested call just reports the current one.
    if (m_insideZoom) return m_zoom;
    const ScopedValue guard(m_insideZoom, true);
    const int oldZoom = std::max(m_zoom, 1);
    const CPoint scroll = GetScrollPosition();
    // The point is held in hundredths of a pixel at 100 %. From 100 to 200 with the mouse at 300
    // and a scroll of 100, it is 400 * 10000 / 100 = 40000, then 800 on the new surface, so the
    // scroll becomes 500. The wide type keeps the product from overflowing.
    const long long docX = (static_cast<long long>(point.x()) + scroll.x) * 10000 / oldZoom;
    const long long docY = (static_cast<long long>(point.y()) + scroll.y) * 10000 / oldZoom;
    const int previous = ApplyZoom(zoom);
    // The point stays under the mouse as far as the scroll range allows.
    const CPoint at(static_cast<int>(docX * m_zoom / 10000), static_cast<int>(docY * m_zoom / 10000));
    ScrollToPosition(CPoint(at.x - point.x(), at.y - point.y()));
    UpdatePageBox();
    return previous;
}

// Zooms around the middle of the window, as there is no mouse point to hold.
int CPreviewCtrlMeta::SetZoom(int zoom) {
    return ZoomAt(PreviewZoomValue(zoom), QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void CPreviewCtrlMeta::ZoomStep(int step, const QPoint& point) {
    // Steps above 2 start over at 0, the whole page; 1 is the full width and 2 is 100 %.
    m_clickStep = step > 2 ? 0 : step;
    const int zoom = m_clickStep == 1 ? kZoomFullWidth : m_clickStep == 2 ? 100 : kZoomWholePage;
    ZoomAt(zoom, point);
}

void CPreviewCtrlMeta::GotoPage(int index) {
    const int count = m_store ? m_store->GetPageCount() : 0;
    m_currentPage = PreviewClampPage(index, count);
    const PreviewGeometry g = Geometry();
    verticalScrollBar()->setValue(g.PagePosition(m_currentPage) / m_verticalUnit);
    // A bar set to the value it already has sends no scroll, so the page box is updated here as
    // well.
    UpdatePageBox();
    viewport()->update();
}

void CPreviewCtrlMeta::ResetView() {
    GotoPage(0);
    UpdateLayout();
    // A fitted mode is passed as the mode itself, so it is fitted anew to the pages now in the
    // store.
    SetZoom(m_zoomMode == kZoomPercent ? m_zoom : m_zoomMode);
}

int CPreviewCtrlMeta::Print(const CPrintRange* range) { return m_store ? m_store->Print(false, range) : -1; }

void CPreviewCtrlMeta::UpdatePageBox() {
    // Without a page box m_currentPage is not updated here either and keeps what GotoPage set.
    if (!m_pageBox || !m_store) return;
    const PreviewPageBox box = ComputePreviewPageBox(Geometry());
    m_currentPage = box.current;
    const QString text = ToQString(box.text);
    // Set before the text changes, so that a handler of the box can tell this write from the
    // user's typing.
    const ScopedValue writing(m_updatingPageBox, true);
    if (m_pageBox->text() != text) m_pageBox->setText(text);
    if (m_pageBox->hasFocus()) m_pageBox->selectAll();
}

QRect CPreviewCtrlMeta::PageRect(int index) const {
    auto* self = const_cast<CPreviewCtrlMeta*>(this);
    return PreviewQRect(Geometry().PageRect(index, self->GetPageSize(index, false)));
}

// Index is written only on a hit. Gaps between the sheets count as a miss.
bool CPreviewCtrlMeta::HitTestPage(const QPoint& point, int& index) {
    if (!m_store) return false;
    const PreviewGeometry g = Geometry();
    for (int i = g.FirstVisibleRow(); i < g.pageCount; ++i) {
        const QRect rect = PageRect(i);
        // Rows are laid out for the largest page, so the first row starting below the window ends
        // the search.
        if (g.PageRect(i, g.largest).top >= g.client.cy) break;
        if (rect.contains(point)) {
            index = i;
            return true;
        }
    }
    return false;
}

// Needs a store. The reference stays good while other pages are added to the map, but not after
// the images are cleared.
const QImage& CPreviewCtrlMeta::PageImage(int index, CSize size) {
    DropReplacedPages();
    QImage& image = m_images[index];
    // A new entry is a null image of size 0 by 0, so it fails this test and is rendered. The same
    // test redraws a page whose content size has changed.
    if (image.width() != size.cx || image.height() != size.cy) {
        const CMetaPage* page = m_store->GetPageRecord(index);
        image = page && page->metafile ? RenderPreviewPage(*page->metafile, size) : QImage();
    }
    return image;
}

void CPreviewCtrlMeta::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
    if (m_currentPage == -1 || !m_store) return;
    const PreviewGeometry g = Geometry();
    for (int i = g.FirstVisibleRow(); i < g.pageCount; ++i) {
        if (g.PageRect(i, g.largest).top >= g.client.cy) break;
        const QRect sheet = PageRect(i);
        const int shadow = m_gap / 5;
        painter.fillRect(sheet.translated(shadow, shadow), QColor(64, 64, 64));
        painter.fillRect(sheet, Qt::white);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen covers one pixel more than the rectangle's size each way, so it is made
        // smaller to keep the border on the sheet.
        painter.drawRect(sheet.adjusted(0, 0, -1, -1));
        const CMetaPage* page = m_store->GetPageRecord(i);
        if (!page) continue;
        // Right and bottom are computed from the size because QRect's own right() and bottom() lie
        // one pixel further in.
        const CRect content = PreviewContentRect(CRect(sheet.left(), sheet.top(), sheet.left() + sheet.width(),
                                                       sheet.top() + sheet.height()),
                                                 page->scaleX, page->scaleY, m_previewPercent);
        if (content.Width() < 1 || content.Height() < 1) continue;
        const QImage& image = PageImage(i, CSize(content.Width(), content.Height()));
        if (!image.isNull()) painter.drawImage(QPoint(content.left, content.top), image);
    }
}

void CPreviewCtrlMeta::resizeEvent(QResizeEvent* event) {
    CPreviewCtrl::resizeEvent(event);
    // The flag stops the resize that a bar appearing or disappearing sets off from starting the
    // work again.
    if (event->size().isEmpty() || g_previewInsideResize) return;
    const ScopedValue guard(g_previewInsideResize, true);
    // A fitted zoom depends on the window and is computed again; a fixed percentage only needs new
    // scroll ranges.
    if (m_zoomMode != kZoomPercent) {
        SetZoom(m_zoomMode);
    } else {
        UpdateLayout();
    }
    ApplyZoom(-3);
    UpdatePageBox();
}

void CPreviewCtrlMeta::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The parent handles the right button (its menu).
        if (!QWidget::mouseGrabber() || QWidget::mouseGrabber() == viewport()) event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    int index = 0;
    if (!HitTestPage(event->position().toPoint(), index)) return;
    // The zoom is taken from the present step before the step moves on. A click beside the sheets
    // returns earlier and does not advance it.
    const int zoom = PreviewClickZoom(m_clickStep);
    m_clickStep = PreviewNextClickStep(m_clickStep);
    ZoomAt(zoom, event->position().toPoint());
}

void CPreviewCtrlMeta::mouseMoveEvent(QMouseEvent* event) {
    int index = 0;
    if (HitTestPage(event->position().toPoint(), index)) {
        viewport()->setCursor(m_magnifier);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
    CPreviewCtrl::mouseMoveEvent(event);
}

void CPreviewCtrlMeta::leaveEvent(QEvent* event) {
    viewport()->setCursor(Qt::ArrowCursor);
    CPreviewCtrl::leaveEvent(event);
}

// ---------------------------------------------------------------------------
// Drawing a page

QImage RenderPreviewPage(const CPageRecording& recording, CSize size) {
    // This format has the same pixel layout as cairo's ARGB32, so cairo draws straight into the
    // image's memory without a copy.
    QImage image(std::max(size.cx, 1), std::max(size.cy, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const CSize frame = recording.GetFrame();
    // A recording without paper size stays a white image; the divisions below need a positive
    // frame.
    if (frame.cx <= 0 || frame.cy <= 0) return image;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                   image.height(), static_cast<int>(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    // The paper stretched over the image: pixels per inch across and down.
    const double perInchX = image.width() * 2540.0 / frame.cx;
    const double perInchY = image.height() * 2540.0 / frame.cy;
    // The device gets the horizontal resolution for both directions, and this scale makes up the
    // difference downwards. With 100 pixels per inch across and 90 down, heights are multiplied by
    // 0.9.
    cairo_scale(cr, 1.0, perInchY / perInchX);
    {
        // The block ends the device before the cairo context it draws on is destroyed.
        CairoPrintDevice device(cr, perInchX,
                                CairoPrintDevice::SheetCaps(frame.cx / 100, frame.cy / 100,
                                                            std::max(static_cast<int>(perInchX + 0.5), 1)));
        PlayRecording(recording, device);
    }
    cairo_destroy(cr);
    // Pending drawing has to reach the pixels, and the surface must be gone, before the image that
    // owns the memory is handed out.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return image;
}
