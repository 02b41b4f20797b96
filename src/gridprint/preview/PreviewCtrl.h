// The print preview: the recorded pages of a page store shown one under the
// other as white sheets with a shadow on a grey surface, at a zoom chosen in
// a zoom box, by clicking a page, or fitted to the window. A page box beside
// it shows which pages are in view.
//
// CPreviewCtrl is the scrolling window (scroll sizes, scrolling by code,
// the wheel); CPreviewCtrlMeta draws the pages by replaying each page's
// recording through the cairo device onto an image, as the PDF output
// replays it onto its pages. A page at 100 % is its paper (0.01 mm) at the
// screen's logical resolution.
#pragma once

#include <map>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>

#include "gridprint/preview/PreviewRules.h"

class QComboBox;
class QLineEdit;

// Scroll codes of OnScroll.
enum PreviewScrollCode : int {
    kScrollLineUp = 0,  // also line left
    kScrollLineDown = 1,
    kScrollPageUp = 2,
    kScrollPageDown = 3,
    kScrollThumbPosition = 4,
    kScrollThumbTrack = 5,
    kScrollTop = 6,
    kScrollBottom = 7,
};

class CPreviewCtrl : public QAbstractScrollArea {
public:
    explicit CPreviewCtrl(QWidget* parent = nullptr);
    ~CPreviewCtrl() override;

    virtual CSize GetPageSize(int index, bool scaled) { return CSize(); }
    virtual CSize GetLargestPageSize(bool scaled) { return CSize(); }
    virtual QRect GetViewRect() const { return QRect(); }
    virtual bool HitTestPage(const QPoint& point, int& index) { return false; }
    virtual int SetZoom(int zoom) { return 0; }
    // A scroll by code (vertical or horizontal); false when nothing moved.
    virtual bool OnScroll(bool vertical, int code, int position, bool doScroll = true);
    virtual bool OnScrollBy(CSize delta, bool doScroll = true);

    // The scrollable extent, a page's and a line's step (0: a tenth of the
    // extent for a page, a tenth of a page for a line).
    void SetScrollSizes(CSize total, CSize page, CSize line);
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint position);
    // Scrolls so that the point of the surface lies in the middle of the
    // window, within the limits.
    void CenterOnPoint(CPoint point);
    CSize GetTotalSize() const { return m_total; }
    CSize GetLineSize() const { return m_line; }
    CSize GetPageStep() const { return m_page; }
    int GetZoomMode() const { return m_zoomMode; }
    // The client area's size.
    CSize ClientSize() const;
    // The system's wheel lines (3; negative scrolls by pages), for tests.
    static void SetWheelScrollLines(int lines);

protected:
    // The scroll bars' ranges from the extent and the window.
    void UpdateLayout();
    virtual void OnScrolled() {}
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    int m_verticalUnit = 1;
    int m_zoomMode = kZoomPercent;
    CSize m_total;
    CSize m_page;
    CSize m_line;
    bool m_insideUpdate = false;
};

class CPreviewCtrlMeta : public CPreviewCtrl {
public:
    explicit CPreviewCtrlMeta(QWidget* parent = nullptr);
    ~CPreviewCtrlMeta() override;

    // The pictures of the pages drawn so far are dropped.
    void SetPageStore(CMetaHandleStorage* store);
    CMetaHandleStorage* GetPageStore() const { return m_store; }
    void SetPageBox(QLineEdit* box) { m_pageBox = box; }
    // Also fills the box (FillZoomBox).
    void SetZoomBox(QComboBox* box);
    int GetPageBoxNumber() const;
    void SetPreviewPercentage(int percent) { m_previewPercent = percent; }
    int GetPreviewPercentage() const { return m_previewPercent; }

    // "Hel sida", "Full bredd", "100%", "10%", "50%", "75%", "150%", "200%";
    // 100 % selected and applied.
    void FillZoomBox();
    // Reads the zoom box and zooms by it; the box then shows ZoomText.
    void OnZoomBoxChanged();
    CString ZoomText() const { return PreviewZoomText(m_zoomMode, m_zoom); }
    void GotoPage(int index);
    void ResetView();
    int GetZoom() const { return m_zoom; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetClickStep() const { return m_clickStep; }
    // Prints the store's pages without the print dialog; -1 without a store.
    int Print(const CPrintRange* range);
    int ZoomAt(int zoom, const QPoint& point);
    int ApplyZoom(int zoom);
    int FitZoom() const;
    void UpdatePageBox();
    // Set while UpdatePageBox writes the page box.
    bool IsUpdatingPageBox() const { return m_updatingPageBox; }
    QRect PageRect(int index) const;
    void ZoomStep(int step, const QPoint& point);
    // The geometry of the surface as it stands.
    PreviewGeometry Geometry() const;

    CSize GetPageSize(int index, bool scaled) override;
    CSize GetLargestPageSize(bool scaled) override;
    QRect GetViewRect() const override { return viewport()->rect(); }
    bool HitTestPage(const QPoint& point, int& index) override;
    int SetZoom(int zoom) override;

protected:
    void OnScrolled() override { UpdatePageBox(); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CSize PageSizeAt100(int index) const;
    // The page's content drawn at the size, kept until the zoom changes or
    // the store's pages are replaced.
    const QImage& PageImage(int index, CSize size);
    // The pictures and the largest page size are made of the recordings the
    // store held when they were drawn: once the store's pages have changed
    // (a new layout into the same store) they are dropped.
    void DropReplacedPages();

    int m_previewPercent = 100;
    CMetaHandleStorage* m_store = nullptr;
    QLineEdit* m_pageBox = nullptr;
    QComboBox* m_zoomBox = nullptr;
    int m_clickStep = 0;
    int m_currentPage = 0;
    int m_zoom = 100;
    CSize m_largest;
    // The store's change count the pictures and m_largest were made at.
    unsigned m_drawnChangeCount = 0;
    int m_sideMargin = 0;
    int m_gap = 0;
    bool m_insideZoom = false;
    bool m_updatingPageBox = false;
    QCursor m_magnifier;
    std::map<int, QImage> m_images;
};

// Draws a page recording into an image of the size: the page's paper
// stretched over the image (white first).
QImage RenderPreviewPage(const CPageRecording& recording, CSize size);
