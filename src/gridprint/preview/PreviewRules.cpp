/*
 * Turns zoom values, scroll positions and typed field texts into numbers and back with integer
 * arithmetic and no stored state, so results depend on the arguments alone. Zoom text is read as
 * bare digits, while page and copies fields also take leading blanks and a sign. The geometry
 * rests on one row height, the largest page plus a gap; page positions, visible pages and scroll
 * targets share it and have to change together. Texts count pages from 1 but indices from 0, and
 * ComputePreviewPageBox and ComputePrintSelection convert between the two.
 */
#include "gridprint/preview/PreviewRules.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/format/StrUtil.h"

namespace {

// The number at the start of a text; false when it does not begin with a
// digit. Large numbers stop at INT_MAX.
bool PreviewLeadingNumber(const CString& text, int& value) {
    // Text after the digits is ignored, so "12abc" gives 12. When the answer is false, value keeps
    // what it held.
    const char* p = text.c_str();
    if (*p < '0' || *p > '9') return false;
    long long n = 0;
    // Limiting at each digit, not at the end, keeps n small enough that no length of text can
    // overflow it.
    for (; *p >= '0' && *p <= '9'; ++p) n = std::min<long long>(n * 10 + (*p - '0'), INT_MAX);
    value = static_cast<int>(n);
    return true;
}

// A field's number the way an edit field reads it: an optional sign and
// digits; false for an empty or other text.
bool PreviewFieldNumber(const CString& text, int& value) {
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    int n = 0;
    if (!PreviewLeadingNumber(CString(p), n)) return false;
    // n lies in 0..INT_MAX, so negating it cannot overflow.
    value = negative ? -n : n;
    return true;
}

}  // namespace

int PreviewZoomValue(int zoom) {
    if (zoom == kZoomWholePage || zoom == kZoomFullWidth) return zoom;
    return zoom >= 1 && zoom <= 9999 ? zoom : 100;
}

// A client of 800 x 600 and a page of 794 x 1123 give 100 by width and 53 by height, so the whole
// page gets 52 and the full width 99.
int PreviewFitZoom(int mode, CSize client, CSize largestAt100) {
    if (largestAt100.cx <= 0) return 100;
    // The integer part of 100 x ratio, in integers so that 88 % is 88.
    long percent = 100L * client.cx / largestAt100.cx;
    if (mode == kZoomWholePage && largestAt100.cy > 0) percent = std::min(percent, 100L * client.cy / largestAt100.cy);
    const long zoom = percent - 1;
    return zoom <= 0 ? 100 : static_cast<int>(std::min<long>(zoom, 9999));
}

// The upper limit is applied first: with a count of 0 it yields -1, which the lower limit then
// lifts to 0.
int PreviewClampPage(int index, int count) { return std::max(std::min(index, count - 1), 0); }

CString PreviewZoomText(int mode, int zoom) {
    if (mode == kZoomWholePage) return FormatString("H%d%%", zoom);
    if (mode == kZoomFullWidth) return FormatString("F%d%%", zoom);
    return FormatString("%d%%", zoom);
}

// The result is not limited here: "0" gives 0, which PreviewZoomValue turns into 100. A sign is
// not read, so typing "-2" gives 100 and not the full-width mode. "H87%" gives the mode and its
// number is dropped.
int ParsePreviewZoom(const CString& text) {
    int value = 0;
    if (PreviewLeadingNumber(text, value)) return value;
    const char first = text.IsEmpty() ? '\0' : text[0];
    if (first == 'F' || first == 'f') return kZoomFullWidth;
    if (first == 'H' || first == 'h') return kZoomWholePage;
    return 100;
}

int PreviewPageBoxNumber(const CString& text) {
    int value = 0;
    return PreviewFieldNumber(text, value) ? value : 0;
}

int PreviewClickZoom(int step) {
    switch (step) {
    case 0: return kZoomFullWidth;
    case 1: return 100;
    default: return kZoomWholePage;
    }
}

int PreviewNextClickStep(int step) { return step >= 2 || step < 0 ? 0 : step + 1; }

// ---------------------------------------------------------------------------
// Geometry

CSize PreviewGeometry::TotalSize() const {
    // Three pages 1000 high with a gap of 16 make 3000 + 4 * 16 = 3064.
    return CSize(largest.cx + 2 * sideMargin, largest.cy * pageCount + (pageCount + 1) * gap);
}

CRect PreviewGeometry::PageRect(int index, CSize pageSize) const {
    // A page narrower than the client is centred and ignores horizontal scrolling; a wider one
    // starts at the side margin and moves with it.
    const int left = pageSize.cx < client.cx ? (client.cx - pageSize.cx) / 2 : sideMargin - scroll.x;
    const int top = gap + (largest.cy + gap) * index - scroll.y;
    return CRect(left, top, left + pageSize.cx, top + pageSize.cy);
}

int PreviewGeometry::FirstVisibleRow() const {
    const int row = largest.cy + gap;
    return row > 0 ? scroll.y / row : 0;
}

// The inverse of the top in PageRect: height 1000, gap 16 and index 2 give 2048, and scrolled
// there the page's top is 0.
int PreviewGeometry::PagePosition(int index) const { return largest.cy * index + (index + 1) * gap; }

PreviewPageBox ComputePreviewPageBox(const PreviewGeometry& geometry) {
    // At least 1, so that an empty geometry does not divide by zero.
    const int row = std::max(geometry.largest.cy + geometry.gap, 1);
    const int first = geometry.scroll.y / row;
    int last = std::min((geometry.client.cy + geometry.scroll.y) / row, geometry.pageCount - 1);
    // A row begins with the gap above its page, so the last row may show only that gap. With rows
    // of 1016, a gap of 16, a client height of 500 and scroll 520, row 1 is reached but its page
    // starts at 512, so it is not counted.
    if (last > 0 && geometry.PageRect(last, geometry.largest).top >= geometry.client.cy) --last;
    PreviewPageBox box;
    if (last <= first) {
        box.text = FormatString("%d", last + 1);
        box.current = last;
    } else {
        box.text = FormatString("%d-%d", first + 1, last + 1);
        box.current = first;
    }
    return box;
}

CRect PreviewContentRect(const CRect& sheet, int scaleX, int scaleY, int percent) {
    // Each division drops its fraction before the next factor: 793 at 95 and then 87 per cent
    // gives 753, then 655.
    const long width = static_cast<long>(sheet.Width()) * scaleX / 100 * percent / 100;
    const long height = static_cast<long>(sheet.Height()) * scaleY / 100 * percent / 100;
    return CRect(sheet.left, sheet.top, sheet.left + static_cast<int>(width), sheet.top + static_cast<int>(height));
}

int PreviewWheelStep(int delta, int wheelLines, int line, int page) {
    if (delta == 0) return 0;
    if (wheelLines < 0) return delta > 0 ? -page : page;
    // One notch of 120 at 3 lines gives -3. A small delta of 30 gives -90 / 120, which truncates
    // to 0, and the remainder is not carried over to the next event.
    const int n = -delta * wheelLines / 120;
    if (n == 0) return 0;
    const int pixels = n * line;
    // One event moves at most a page. The page step must not be negative, since clamp needs its
    // lower bound to be no greater than the upper.
    return std::clamp(pixels, -page, page);
}

// ---------------------------------------------------------------------------
// The print selection

CString ClampCopiesText(const CString& text) {
    int value = 0;
    if (!PreviewFieldNumber(text, value) || value <= 0) return "1";
    if (value > 20) return "20";
    return text;
}

CPrintRange ComputePrintSelection(int radio, const CString& from, const CString& to, int currentPage,
                                  const CString& copies, int parity) {
    CPrintRange range;
    int value = 0;
    if (radio == kSelectPages) {
        // Field numbers count from 1 and the range from 0: "3" and "5" become 2 and 4. A from
        // field without a number starts at the first page, a to field without one leaves the end
        // open.
        range.first = PreviewFieldNumber(from, value) ? std::max(value - 1, 0) : 0;
        range.last = PreviewFieldNumber(to, value) ? value - 1 : INT_MAX;
    } else if (radio == kSelectCurrentPage) {
        const int page = currentPage > 0 ? currentPage : 1;
        range.first = range.last = page - 1;
    } else {
        range.first = 0;
        range.last = INT_MAX;
    }
    // Copies outside 0..20, or text without a number, become 0 here and not the nearest limit.
    range.copies = PreviewFieldNumber(copies, value) && value >= 0 && value <= 20 ? value : 0;
    range.oddPages = parity == kPrintEven ? 0 : 1;
    range.evenPages = parity == kPrintOdd ? 0 : 1;
    return range;
}

bool SpinPageRangeTexts(int which, CString& from, CString& to, int delta) {
    if (delta == 0) return false;
    int fromValue = 0;
    int toValue = 0;
    const bool hasFrom = PreviewFieldNumber(from, fromValue);
    const bool hasTo = PreviewFieldNumber(to, toValue);
    if (which == 0) {
        // An empty field starts at 1 whatever the direction of the spin.
        if (from.IsEmpty()) {
            from = "1";
            return true;
        }
        const long v = static_cast<long>(fromValue) + delta;
        if (!hasFrom || v < 1 || v > 9999) return false;
        from = FormatString("%d", static_cast<int>(v));
        // The other field is pulled along so that from does not pass to: 5 and 5 spun up by one
        // become 6 and 6.
        if (hasTo && toValue < v) to = from;
        return true;
    }
    if (to.IsEmpty()) {
        if (from.IsEmpty()) from = "1";
        to = from;
        return true;
    }
    const long v = static_cast<long>(toValue) + delta;
    if (!hasTo || v < 1 || v > 9999) return false;
    to = FormatString("%d", static_cast<int>(v));
    if (hasFrom && v < fromValue) from = to;
    return true;
}
