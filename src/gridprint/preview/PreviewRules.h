// The preview's and the print selection's rules, computed without a window:
// zoom values, their texts and how a typed zoom is read, the fitted zoom,
// where each page lies on the scrolled surface, which pages are visible,
// the click cycle and the wheel steps; the page range, copies and odd/even
// choice of the print selection and the spinning of its page numbers.
//
// Sizes and positions are pixels; page indices count from 0.
#pragma once

#include <vector>

#include "printroad/job/PageStore.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

// Zoom modes: a percentage, the whole page in the window, the full width.
enum PreviewZoomMode : int { kZoomPercent = 0, kZoomWholePage = -1, kZoomFullWidth = -2 };

// The zoom SetZoom uses: -1 and -2 as they are, 1..9999 as it is, anything
// else 100.
int PreviewZoomValue(int zoom);
// The fitted zoom of whole-page or full-width mode: the integer part of
// 100 times the ratio of the client to the largest page at 100 % (the
// smaller of width and height for the whole page), less one; 100 when that
// is 0 or less (or nothing can be measured).
int PreviewFitZoom(int mode, CSize client, CSize largestAt100);
// A page index limited to the pages there are (0 without pages).
int PreviewClampPage(int index, int count);
// "100%", or "H87%" / "F120%" with the letter of the fitted mode.
CString PreviewZoomText(int mode, int zoom);
// What the zoom box's text asks for: its leading digits, -2 for a text
// beginning with F, -1 for one beginning with H (either case), else 100.
int ParsePreviewZoom(const CString& text);
// The number at the start of the page box's text, 0 without one.
int PreviewPageBoxNumber(const CString& text);
// The zoom of a click in the click cycle (0 full width, 1 100 %, 2 whole
// page) and the step that follows it.
int PreviewClickZoom(int step);
int PreviewNextClickStep(int step);

// The scrolled surface of the preview at a zoom.
struct PreviewGeometry {
    CSize client;        // the client area
    CSize largest;       // the largest page at the zoom
    int gap = 0;         // space above, between and below the pages
    int sideMargin = 0;  // left offset of a page wider than the window
    CPoint scroll;       // scroll position
    int pageCount = 0;

    // Gap and side margin of a zoom.
    static int GapOfZoom(int zoom) { return 16 * zoom / 100; }
    // The whole surface: the largest page's width plus both margins, every
    // page's row with the gaps.
    CSize TotalSize() const;
    // The page's rectangle in client coordinates (centred when narrower
    // than the window).
    CRect PageRect(int index, CSize pageSize) const;
    // The first page whose row shows, and the vertical scroll position
    // that puts page index at the top of the window.
    int FirstVisibleRow() const;
    int PagePosition(int index) const;
};

// The pages a page box shows: first and last visible, as the box's text
// ("3" or "3-4") and the current page it makes.
struct PreviewPageBox {
    CString text;
    int current = 0;
};
PreviewPageBox ComputePreviewPageBox(const PreviewGeometry& geometry);

// Where a page's content is drawn inside its white sheet: the sheet's
// top-left corner, its size scaled by the page's own scale (percent) and
// by the preview percentage.
CRect PreviewContentRect(const CRect& sheet, int scaleX, int scaleY, int percent);

// The scroll of one wheel event: delta in eighths of a degree (120 a
// notch), the system's wheel lines (negative: by pages), the line and page
// steps. Upwards (negative) for a positive delta.
int PreviewWheelStep(int delta, int wheelLines, int line, int page);

// The print selection -------------------------------------------------------------
// Radio values of the page range.
enum PrintSelectionRadio : int { kSelectAll = 7000, kSelectCurrentPage = 7001, kSelectPages = 7002 };
// The entries of the "Skriv ut" list.
enum PrintSelectionParity : int { kPrintOddAndEven = 0, kPrintOdd = 1, kPrintEven = 2 };

// The copies field after an edit: "1" for 0 or less or an empty field,
// "20" for more than 20, else the text as it stands.
CString ClampCopiesText(const CString& text);
// The range of the dialog's choices (the current page counts as 1 when it
// is not given, -1).
CPrintRange ComputePrintSelection(int radio, const CString& from, const CString& to, int currentPage,
                                  const CString& copies, int parity);
// Spins the from (which 0) or the to field (1) by delta; false when
// nothing changed (a value outside 1..9999 is refused).
bool SpinPageRangeTexts(int which, CString& from, CString& to, int delta);
