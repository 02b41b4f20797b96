/*
 * Turns calls such as "print this text at 50 percent" into lists of print commands, one list per
 * page, and later plays a page back on a device. The print methods work from a cursor (m_x, m_y)
 * in twips: they measure on the device given to Begin, append a command to the current page and
 * move the cursor. Page breaks are deferred: running out of room or asking for a new page only
 * sets m_breakPending, and the next CheckPageBreak opens the page, carries settings over and
 * prints header and footer. Begin must come first, since without a device hardly anything can be
 * measured. DrawPage rebuilds a page's geometry from what was stored with it before running its
 * commands.
 */
#include "printroad/print/LinePrint.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "printroad/device/PictureFile.h"
#include "printroad/print/MLDC.h"
#include "printroad/print/PrintData.h"
#include "printroad/print/PrintEngine.h"
#include "printroad/print/TextLines.h"
#include "printroad/print/WordBreaks.h"
#include "platform/FileSystem.h"
#include "platform/ScopedValue.h"

namespace {

// Text goes out as a single line that may run past its rectangle, and an ampersand prints as
// itself instead of underlining the next letter.
constexpr unsigned kTextFlags = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;  // 0x920

// Positions are kept within this many twips of the sheet (kilometres of
// paper), so that no later step of layout overflows.
constexpr std::int64_t kFarTwips = 100000000;

// Takes 64 bits so that callers can form a sum first and have it narrowed here, after the clamp,
// without overflow.
int ClampPosition(std::int64_t value) { return static_cast<int>(std::clamp(value, -kFarTwips, kFarTwips)); }

}  // namespace

// Both values stay 0 without a device, so line steps computed from them are 0 as well.
struct CLinePrint::FontMetrics {
    int height = 0;           // the font's height
    int characterHeight = 0;  // height - internal leading
};

CLinePrint::CLinePrint() = default;

CLinePrint::~CLinePrint() = default;

// The flag sits on the first page whichever page is current; GetPage creates that page if there is
// none yet.
void CLinePrint::Abort() { GetPage(0).m_abort = true; }

CLinePrint::FontMetrics CLinePrint::Metrics() const {
    FontMetrics m;
    if (m_dc) {
        const PTextMetrics tm = m_dc->GetTextMetrics();
        m.height = tm.height;
        m.characterHeight = tm.height - tm.internalLeading;
    }
    return m;
}

// The target is the page m_currentPage names, which need not be the last one: SetPosition can go
// back, and SetUpNewPage switches it for a while.
void CLinePrint::Append(CPrintCommand* command) { GetPage(m_currentPage).Add(command); }

// Stores the text with the page and hands the command the width the caller has just measured,
// together with the device's measure key, which tells what that width was measured on.
void CLinePrint::AppendMeasuredText(const CString& text, const CRect& rect, unsigned flags, int width) {
    CPrintCommandList& page = GetPage(m_currentPage);
    auto* command = page.Emplace<CPCDrawText>(CPCDrawText::InStore{page.StoreText(text.view())}, rect, flags);
    command->SetMeasuredWidth(width, m_dc ? m_dc->GetMeasureKey() : nullptr);
}

// Creates the pages up to index on demand. Pages are held by pointer, so a reference returned here
// stays valid when m_pages grows; CheckPageBreak relies on that while it sets up the next page.
CPrintCommandList& CLinePrint::GetPage(int index) {
    // A page index below 0 (a position set from inside a page header) is
    // taken as the first page.
    if (index < 0) index = 0;
    while (static_cast<int>(m_pages.size()) <= index) {
        auto page = std::make_unique<CPrintCommandList>();
        // Pages of a job are much alike: room for as many commands as the
        // page before has.
        if (!m_pages.empty()) page->Reserve(m_pages.back()->GetSize());
        m_pages.push_back(std::move(page));
    }
    return *m_pages[static_cast<size_t>(index)];
}

// Counts up to the current page, not the pages in m_pages: with m_currentPage at 4 the answer is
// 5, and going back with SetPosition lowers it.
int CLinePrint::GetPageCount() const { return m_dc ? m_currentPage + 1 : 0; }

// Resets cursor, break and pending state for a new layout. Pages and section counts are left
// alone; DeletePages clears those.
void CLinePrint::Begin(PrintDevice& dc) {
    m_dc = &dc;
    m_marginsMm.SetRectEmpty();
    // The margins were just emptied, so SetupPage takes the defaults, and -2 asks for the device's
    // own orientation. The cursor can only be set after this, when m_margins is known.
    SetupPage(dc, -2);
    m_x = m_margins.left;
    m_y = m_margins.top;
    m_currentPage = 0;
    // Lies below page 0, so the first CheckPageBreak writes the offset and header of page 0
    // although no break is pending.
    m_lastHeaderPage = -1;
    m_breakPending = false;
    m_newSheetMark = false;
    // Here -2 means "nothing pending": the next page then inherits the value of the page before
    // it.
    m_pendingDuplex = -2;
    m_pendingOrientation = -2;
    m_orientation = -1;
    m_footerMode = false;
    m_lineSpacing = 120;
    m_lowestPrintableY = INT_MAX;
}

// Works out sheet size and margins in twips from the device's capabilities and m_marginsMm, then
// moves the cursor along with the margins. It runs at Begin, for new pages, on changes of margins
// or orientation, and again in DrawPage. An orientation of -1 means the default, -2 the device's
// own.
void CLinePrint::SetupPage(PrintDevice& dc, int orientation) {
    PrintEngineState& engine = PrintEngine();
    const PDeviceCaps caps = dc.GetCaps();
    int physW = caps.physicalWidth;
    int physH = caps.physicalHeight;
    int resX = caps.logPixelsX;
    int resY = caps.logPixelsY;
    // A device that reports its sheet and resolution in full refreshes the cache; one that leaves
    // any of the four at 0 is laid out with the last complete set.
    if (physW != 0 && physH != 0 && resX != 0 && resY != 0) {
        engine.cachedPhysicalWidth = physW;
        engine.cachedPhysicalHeight = physH;
        engine.cachedResolutionX = resX;
        engine.cachedResolutionY = resY;
    } else {
        physW = engine.cachedPhysicalWidth;
        physH = engine.cachedPhysicalHeight;
        resX = engine.cachedResolutionX;
        resY = engine.cachedResolutionY;
    }

    // A printable area wider than high counts as landscape (2), anything else as portrait (1). The
    // first device seen also fixes the default orientation.
    const int own = caps.horzSizeMm > caps.vertSizeMm ? 2 : 1;
    if (m_defaultOrientation == -1) m_defaultOrientation = own;
    if (orientation == -1)
        orientation = m_defaultOrientation;
    else if (orientation == -2)
        orientation = own;
    m_orientation = orientation;

    int offX = caps.physicalOffsetX;
    int offY = caps.physicalOffsetY;
    int printW = caps.horzSizeMm;
    int printH = caps.vertSizeMm;
    // The capabilities describe the sheet as the device holds it now, so for the other orientation
    // the horizontal and vertical values change places, unless the engine is told to keep the
    // device's orientation.
    if (orientation != own && !engine.keepDeviceOrientation) {
        std::swap(physW, physH);
        std::swap(resX, resY);
        std::swap(offX, offY);
        std::swap(printW, printH);
    }

    // Without a usable size even in the cache, the sheet is A4: 2100 tenths of a millimetre times
    // 1440 / 254 gives 11906 twips, and 2970 gives 16838.
    if (physW == 0 || physH == 0 || resX == 0 || resY == 0) {
        m_pageWidth = MulDiv(2100, 1440, 254);
        m_pageHeight = MulDiv(2970, 1440, 254);
    } else {
        // Device dots to twips: 4960 dots at 600 per inch give 4960 * 1440 / 600 = 11904.
        m_pageWidth = MulDiv(physW, 1440, resX);
        m_pageHeight = MulDiv(physH, 1440, resY);
    }
    engine.publishedPageWidth = m_pageWidth;
    engine.publishedPageHeight = m_pageHeight;

    CRect mm = m_marginsMm;
    // An empty rectangle stands for "no margins set", so the defaults of the orientation apply, or
    // 25 mm all round if there are none. Margins of 0 on all four sides therefore cannot be told
    // from unset ones.
    if (mm.IsRectNull()) {
        const CRect* defaults = orientation == 2 ? engine.defaultMarginsLandscape : engine.defaultMarginsPortrait;
        mm = defaults ? *defaults : CRect(25, 25, 25, 25);
    }
    // Kept for the end of the method, which must know whether the cursor stood at the old margins.
    const CRect old = m_margins;
    // Margins beyond a few metres are no margins of any sheet.
    auto marginTwips = [](int value) { return MmToTwips(std::clamp(value, -10000, 10000)); };
    m_margins = CRect(marginTwips(mm.left), marginTwips(mm.top), marginTwips(mm.right), marginTwips(mm.bottom));

    // The strips the printer cannot print on. A device that does not know
    // its printable area (0) has no such strip: taking the whole sheet as
    // unprintable would leave no room for any line.
    const int reserve = m_noBottomReserve ? 0 : 30 * 1440 / 72;
    int bottomStrip = reserve;
    // Sheet height less top offset less printable height. For a sheet of 16838, an offset of 100
    // dots at 600 per inch (240) and 287 mm printable (16271), the strip is 327, or 927 with the
    // reserve.
    if (printH > 0 && resY != 0)
        bottomStrip += m_pageHeight - MulDiv(offY, 1440, resY) - MulDiv(printH, 14400, 254);
    m_lowestPrintableY = m_pageHeight - bottomStrip;
    // The strip only ever raises a margin; one that is already wider stays as set.
    if (m_margins.bottom < bottomStrip) m_margins.bottom = bottomStrip;
    if (printW > 0 && resX != 0) {
        const int rightStrip = m_pageWidth - MulDiv(offX, 1440, resX) - MulDiv(printW, 14400, 254);
        if (m_margins.right < rightStrip) m_margins.right = rightStrip;
    }

    // A cursor at the old margin follows the new one, and one now lying inside the margin is
    // pushed out of it. Elsewhere it stays, so a change in mid-page does not lose the place.
    if (m_x == old.left || m_x < m_margins.left) m_x = m_margins.left;
    if (m_y == old.top || m_y < m_margins.top) m_y = m_margins.top;
}

// Maps a percentage to x: 0 to 100 runs between the margins, -100 to -1 from the sheet's left edge
// up to the left margin, 101 to 200 from the right margin to the right edge. On a sheet of 11906
// with margins of 1417, 50 gives 1417 + 4536 = 5953 and 150 gives 10489 + 709 = 11198.
int CLinePrint::PosToX(int p) const {
    // Far outside any sheet either way; keeps p - 100 within 32 bits.
    p = std::clamp(p, -1000000, 1000000);
    const int left = m_margins.left;
    const int right = m_margins.right;
    const int width = m_pageWidth;
    if (p >= 0 && p <= 100) return left + MulDiv(width - left - right, p, 100);
    if (p >= -100 && p <= -1) return MulDiv(left, p + 100, 100);
    if (p > 200) return 0;
    return (width - right) + MulDiv(right, p - 100, 100);
}

// The font is selected on the measuring device at once, so that following extents match it, and
// also recorded as a command, so that playback selects it at the same point. It does not carry out
// a pending break: the font then lands on the old page and reaches the new one through m_font.
void CLinePrint::SetFont(const char* face, unsigned char pitchAndFamily, int size, bool bold, bool italic,
                         bool underline, bool strikeout) {
    auto* font = new CPCFont(face ? CString(face) : CString("Arial"), face ? pitchAndFamily : 0x20, size, bold,
                             italic, underline, strikeout);
    if (m_dc) font->Execute(*m_dc, 0);
    CPrintCommandList& page = GetPage(m_currentPage);
    page.Add(font);
    page.m_font = font;
}

// Carries out a pending break and gives the current page its offset and header if it has none yet.
// Print methods call it before they read the cursor, because it may move the cursor to another
// page.
void CLinePrint::CheckPageBreak() {
    PrintEngineState& engine = PrintEngine();
    // Header and footer are printed with the same methods that call this one. The guard makes
    // those inner calls return at once, so a header cannot start a page of its own.
    if (engine.breakGuard) return;
    // The page header calls into the data source, whose accessors may
    // throw: the guard, the break mark and the line spacing come back
    // whatever happens, so that later page breaks of the run still happen.
    const ScopedValue guard(engine.breakGuard, true);
    const ScopedValue inProgress(engine.breakInProgress, true);
    const ScopedValue spacing(m_lineSpacing, 120);
    engine.newlineAbsorbed = false;

    if (m_breakPending) {
        // A page left empty so that the next one starts on a new sheet.
        const bool extraPage = m_newSheetRequest && m_currentPage != m_runFirstPage &&
                               IsSamePrinter(m_pendingNames, m_pendingMode, m_runNames, m_runMode);
        const int previousIndex = m_currentPage;
        // With an extra page, a break on page 4 goes to page 6; page 5 gets its settings below but
        // no header.
        m_currentPage += extraPage ? 2 : 1;
        m_x = m_margins.left;
        m_y = m_margins.top;
        m_breakPending = false;
        // After SetPosition has gone back, the break may lead to a page that is already laid out.
        // Such a page keeps its settings and gets no second header.
        if (m_currentPage > m_lastHeaderPage) {
            if (m_currentPage >= 1) {
                CPrintCommandList& previous = GetPage(previousIndex);
                // Settings asked for since the break was marked win; otherwise the previous page's
                // hold. The two scales are set together, so testing the x value decides for both.
                const int duplex = m_pendingDuplex == -2 ? previous.m_duplex : m_pendingDuplex;
                const int orientation = m_pendingOrientation == -2 ? previous.m_orientation : m_pendingOrientation;
                const int scaleX = m_pendingScaleX == -1 ? previous.m_scaleX : m_pendingScaleX;
                const int scaleY = m_pendingScaleX == -1 ? previous.m_scaleY : m_pendingScaleY;
                const CPCFont* font = previous.m_font;
                if (extraPage) SetUpNewPage(m_currentPage - 1, font, duplex, orientation, scaleX, scaleY);
                SetUpNewPage(m_currentPage, font, duplex, orientation, scaleX, scaleY);
                m_pendingScaleX = m_pendingScaleY = -1;
                m_pendingDuplex = m_pendingOrientation = -2;
            }
            // Numbers count from 1 within the section: page index 7 in a section starting at index
            // 5 is page 3.
            m_headerTemplate.m_pageNumber = m_currentPage - m_sectionStart + 1;
        }
        // Set again because SetUpNewPage may have changed the margins through SetupPage.
        m_x = m_margins.left;
        m_y = m_margins.top;
    }

    if (m_lastHeaderPage < m_currentPage) {
        EmitPrintingOffset();
        // Noted before the header runs, so a header that throws is not started a second time for
        // the same page.
        m_lastHeaderPage = m_currentPage;
        EmitPageHeader();
    }

    // The request holds for one pass only, whether or not it led to an extra page.
    m_newSheetRequest = false;
}

// Fills in the settings of a page before anything is printed on it and sets the geometry to match.
// The page is made current for the duration, since SetFont writes to the current page.
void CLinePrint::SetUpNewPage(int index, const CPCFont* previousFont, int duplex, int orientation, int scaleX,
                              int scaleY) {
    const int current = m_currentPage;
    m_currentPage = index;
    if (previousFont) {
        // Copied first: the previous page's command stays where it is.
        const CPCFont f = *previousFont;
        // Face, size, bold, italic and underline carry over to the new page; strikeout is dropped.
        SetFont(f.m_face.c_str(), f.m_pitchAndFamily, f.m_size, f.m_bold, f.m_italic, f.m_underline, false);
    }
    CPrintCommandList& page = GetPage(index);
    // The mark is used up by the first page set up after it, so with an extra page it goes to that
    // one.
    page.m_newSheet = m_newSheetMark;
    m_newSheetMark = false;
    page.m_duplex = duplex;
    page.m_orientation = orientation;
    // Kept in millimetres as set, empty meaning the defaults, so that DrawPage can work out the
    // same geometry again.
    page.m_margins = m_marginsMm;
    page.m_scaleX = scaleX;
    page.m_scaleY = scaleY;
    page.m_printerNames = m_pendingNames;
    page.m_printerMode = m_pendingMode;
    if (m_dc) SetupPage(*m_dc, orientation);
    // A change of printer starts a new run. Its first page is the base from which front and back
    // sides are counted in AddBlockPage.
    if (!IsSamePrinter(m_pendingNames, m_pendingMode, m_runNames, m_runMode)) {
        m_runFirstPage = index;
        m_runNames = m_pendingNames;
        m_runMode = m_pendingMode;
    }
    m_currentPage = current;
}

// The offset is applied to the measuring device and also recorded for playback. Without print data
// it is (0, 0), which replaces any offset set earlier.
void CLinePrint::EmitPrintingOffset() {
    CPrintData* data = PrintEngine().currentPrintData;
    const CPoint offset = data ? data->GetPrintingOffset() : CPoint(0, 0);
    if (m_dc) ApplyPrintingOffset(*m_dc, offset);
    AppendNew<CSetPrintingOffSet>(offset.x, offset.y);
}

// Prints title, header and footer, then leaves the cursor at the start of the body. Called from
// CheckPageBreak under its guard, so nothing printed here can break the page.
void CLinePrint::EmitPageHeader() {
    if (m_headerTemplate.m_hasTitle) Append(new CPCHeader(m_headerTemplate));
    CPrintData* object = m_headerTemplate.m_headerObject;
    if (object) {
        const CPCFont* font = GetPage(m_currentPage).m_font;
        // Copied before the header runs, because the header may choose fonts of its own and so
        // change the page's m_font.
        const CPCFont saved = font ? *font : CPCFont(CString(), 0, 0, false, false, false, false);
        // The header starts halfway down the top margin, 240 twips lower if there is a title: a
        // margin of 1417 gives 708, or 948 with a title.
        m_y = m_margins.top / 2 + (m_headerTemplate.m_hasTitle ? 240 : 0);
        // Counts from 0, unlike m_pageNumber in the template, which counts from 1.
        const int pageInSection = m_currentPage - m_sectionStart;
        void* ptr = m_headerTemplate.m_ptrParam;
        const int param = m_headerTemplate.m_intParam;
        if (ptr)
            object->PrintPageHeader(ptr, pageInSection);
        else
            object->PrintPageHeaderInt(param, pageInSection);
        // Ends a line the header left open; otherwise its height would not count when the body's
        // top is found.
        if (m_x > m_margins.left) NewLine(100);
        // A short header leaves the body at the top margin, while a tall one pushes it down.
        if (m_y < m_margins.top) m_y = m_margins.top;
        m_bodyTop = m_y;

        // The footer begins where the body's room ends. Footer mode keeps its lines from marking a
        // break, which each of them would do by lying below the limit.
        m_y = BottomLimit();
        {
            const ScopedValue footer(m_footerMode, true);
            if (ptr)
                object->PrintPageFooter(ptr, pageInSection);
            else
                object->PrintPageFooterInt(param, pageInSection);
        }
        m_x = m_margins.left;
        m_y = m_bodyTop;
        // Puts back the font the body was using, both for measuring and for playback.
        if (font)
            SetFont(saved.m_face.c_str(), saved.m_pitchAndFamily, saved.m_size, saved.m_bold, saved.m_italic,
                    saved.m_underline, false);
    }
    m_bodyTop = m_y;
    AppendNew<CPCCtrlBody>(m_y);
}

// Prints one line of text at the cursor and leaves the cursor just right of it. Empty text prints
// nothing but can still end the line.
void CLinePrint::PrintText(const CString& text, int newLine) {
    CheckPageBreak();
    if (!text.IsEmpty() && m_dc) {
        CSize size = m_dc->GetTextExtent(text.view());
        CRect rect(m_x, m_y, m_x + size.cx, m_y + size.cy);
        // Text that would reach the bottom limit moves to the next page at the same x. It is
        // measured again there, since setting up the page selects the font anew.
        if (!m_footerMode && rect.bottom >= BottomLimit()) {
            const int x = rect.left;
            m_breakPending = true;
            CheckPageBreak();
            size = m_dc->GetTextExtent(text.view());
            rect = CRect(x, m_y, x + size.cx, m_y + size.cy);
        }
        AppendMeasuredText(text, rect, kTextFlags, size.cx);
        m_x = rect.right + 1;
    }
    if (IsNewLineFlag(newLine)) NewLine(100);
}

// Empty text leaves m_x where it is, and only the line end is carried out.
void CLinePrint::PrintTextAt(int position, const CString& text, int newLine) {
    if (!text.IsEmpty()) {
        m_x = PosToX(position);
        PrintText(text, newLine);
    } else if (IsNewLineFlag(newLine)) {
        NewLine(100);
    }
}

void CLinePrint::PrintTextAtMm(int mm, const CString& text, int newLine) {
    if (!text.IsEmpty()) {
        // Millimetres count from the sheet's left edge, not from the margin as percentages of 0
        // and up do.
        m_x = ClampPosition(MmToTwips(mm));
        PrintText(text, newLine);
    } else if (IsNewLineFlag(newLine)) {
        NewLine(100);
    }
}

// The command gets the whole span between the two positions and DT_CENTER places the text in it;
// only the height matters for the page break.
void CLinePrint::PrintTextCentered(int from, int to, const CString& text, int newLine) {
    CheckPageBreak();
    if (!text.IsEmpty() && m_dc) {
        const int left = PosToX(from);
        const int right = PosToX(to);
        CSize size = m_dc->GetTextExtent(text.view());
        // One page break at most: a text taller than a whole page stands on
        // the new page rather than asking for page after page.
        if (!m_footerMode && m_y + size.cy >= BottomLimit()) {
            m_breakPending = true;
            CheckPageBreak();
            size = m_dc->GetTextExtent(text.view());
        }
        AppendMeasuredText(text, CRect(left, m_y, right, m_y + size.cy), kTextFlags | DT_CENTER, size.cx);
        m_x = (left + right) / 2 + size.cx + 1;
    }
    if (IsNewLineFlag(newLine)) NewLine(100);
}

// The position is the text's right edge: with the edge at 9000 and a text 1200 wide, the rectangle
// runs from 7800 to 9000.
void CLinePrint::PrintTextRight(int position, const CString& text, int newLine) {
    CheckPageBreak();
    if (!text.IsEmpty() && m_dc) {
        const int right = PosToX(position);
        CSize size = m_dc->GetTextExtent(text.view());
        if (!m_footerMode && m_y + size.cy >= BottomLimit()) {
            m_breakPending = true;
            CheckPageBreak();
            size = m_dc->GetTextExtent(text.view());
        }
        AppendMeasuredText(text, CRect(right - size.cx, m_y, right, m_y + size.cy), kTextFlags | DT_RIGHT, size.cx);
        m_x = right + 1;
    }
    if (IsNewLineFlag(newLine)) NewLine(100);
}

// Drops one character at a time until the text is narrower than the room; an exact fit still
// counts as too wide. Mode 2 cuts at the front, other modes at the end: "Hamburg" becomes
// "Hambur...", then "Hambu...", or in mode 2 "...amburg", then "...mburg".
CString CLinePrint::FitTextInRoom(const CString& text, int room, int mode) {
    if (text.IsEmpty() || !m_dc) return text;
    std::string fitted = text.str();
    while (m_dc->GetTextExtent(fitted).cx >= room) {
        if (mode == 2) {
            // The dots of the round before come off first, so that each round removes a character
            // of the text and not a dot.
            if (fitted.rfind("...", 0) == 0) fitted.erase(0, 3);
            if (fitted.empty()) return text;
            fitted.erase(0, 1);
            fitted.insert(0, "...");
        } else {
            if (fitted.size() >= 3 && fitted.compare(fitted.size() - 3, 3, "...") == 0) fitted.erase(fitted.size() - 3);
            // Not even the dots fit, so the full text is returned uncut instead of an empty one.
            if (fitted.empty()) return text;
            fitted.pop_back();
            fitted += "...";
        }
    }
    return CString(std::move(fitted));
}

CString CLinePrint::FitText(const CString& text, int from, int to, int mode) {
    return FitTextInRoom(text, TextRoom(from, to), mode);
}

CString CLinePrint::FitTextMm(const CString& text, int fromMm, int toMm, int mode) {
    // The difference is taken in 64 bits and then clamped, so extreme arguments cannot overflow.
    return FitTextInRoom(text, ClampPosition(static_cast<std::int64_t>(MmToTwips(toMm)) - MmToTwips(fromMm)), mode);
}

void CLinePrint::PrintFitText(int from, int to, const CString& text, int newLine) {
    PrintTextAt(from, FitText(text, from, to, 0), newLine);
}

// Moves the cursor to the left margin and down by character height times line spacing times
// percent. A character height of 200 with a spacing of 120 steps 240 at 100 percent and 120 at 50.
void CLinePrint::NewLine(int percent) {
    PrintEngineState& engine = PrintEngine();
    engine.newlineAbsorbed = false;
    CheckPageBreak();
    m_x = m_margins.left;
    if (!engine.newlineAbsorbed) {
        // A line spacing above 1000 applies to full line steps only; for other percentages 270
        // stands in for it.
        const int spacing = (m_lineSpacing > 1000 && percent != 100) ? 270 : m_lineSpacing;
        const std::int64_t step =
            static_cast<std::int64_t>(MulDiv(MulDiv(Metrics().characterHeight, spacing, 100), percent, 100));
        m_y = ClampPosition(m_y + step);
        // A footer's lines lie below the body: they never break the page.
        if (m_y >= BottomLimit() && !m_footerMode) m_breakPending = true;
        AppendNew<CPCCtrlLineBreak>(m_y, GetPage(m_currentPage).m_font);
    }
    engine.newlineAbsorbed = false;
}

// Marks a break if the given number of lines does not fit below the cursor. At y 14000 with a line
// step of 240, five lines reach 15200, which breaks at a limit of 15000. A page with nothing in
// its body is left alone, as a new one would give no more room; callers pass 100 to ask for a
// fresh page.
void CLinePrint::KeepLines(int lines) {
    if (m_breakPending || IsUntouched() || m_y == m_bodyTop) return;
    CheckPageBreak();
    const std::int64_t oneLine = MulDiv(Metrics().characterHeight, m_lineSpacing, 100);
    if (m_y + static_cast<std::int64_t>(lines) * oneLine >= BottomLimit()) m_breakPending = true;
}

// A flag and not a count, so several calls in a row make one page break.
void CLinePrint::NewPage() { m_breakPending = true; }

void CLinePrint::NewPageUnlessEmpty() {
    if (IsUntouched()) {
        // The untouched page takes the mark itself; a break here would leave a blank page.
        GetPage(m_currentPage).m_newSheet = true;
    } else {
        m_breakPending = true;
        m_newSheetMark = true;
    }
}

void CLinePrint::NewPageKeep() {
    // The request is weighed in CheckPageBreak, which may pass over a page so that the next one
    // starts a sheet.
    m_breakPending = true;
    m_newSheetRequest = true;
}

// A pending break is carried out first, so the values returned are those where the next output
// will stand.
void CLinePrint::GetPosition(int& x, int& y, int& page) {
    CheckPageBreak();
    x = m_x;
    y = m_y;
    page = m_currentPage;
}

// Moves the cursor to a page that already has its header, or opens the page right after the last
// of these. Any other page number is ignored, though x and y still apply; -1 leaves a coordinate
// unchanged.
void CLinePrint::SetPosition(int x, int y, int page) {
    if (page >= 0 && page <= m_lastHeaderPage + 1) {
        if (page == m_lastHeaderPage + 1) {
            // The break is made from the last page with a header, so that the new page inherits
            // that page's settings.
            m_currentPage = page - 1;
            m_breakPending = true;
            CheckPageBreak();
        } else {
            m_currentPage = page;
        }
    }
    if (x != -1) m_x = ClampPosition(x);
    if (y != -1) m_y = ClampPosition(y);
}

void CLinePrint::DrawLine(int from, int to, int newLine, COLORREF colour) {
    CheckPageBreak();
    // Up to the next multiple of 20 twips.
    const int rem = ((m_y % 20) + 20) % 20;
    if (rem != 0) m_y += 20 - rem;
    const int left = PosToX(from);
    const int right = PosToX(to);
    AppendNew<CPCFillRect>(CRect(left, m_y, right, m_y), colour);
    m_x = right + 1;
    if (IsNewLineFlag(newLine)) NewLine(100);
}

// Prints a framed cell one row high at the cursor. Wrapped text grows upwards from the row, so its
// last line stands in the row itself. Without a page font or a device nothing is printed.
void CLinePrint::PrintBox(unsigned flags, int from, int to, int borderLeft, int borderTop, int borderRight,
                          int borderBottom, const CString& text, COLORREF background, int lineCount, int wrap) {
    CheckPageBreak();
    const CPCFont* pageFont = GetPage(m_currentPage).m_font;
    if (!pageFont || !m_dc) return;
    // A copy, because a page break further down makes another page and another font command
    // current.
    const CPCFont font = *pageFont;

    int lines = LineCount(text, font.m_face, font.m_size, from, to, font.m_bold, font.m_italic, font.m_underline);
    // A line count above 1 replaces the measured one, so that the cells of a row can share one
    // height.
    if (lineCount > 1) lines = lineCount;
    const FontMetrics fm = Metrics();
    const int lineHeight = MulDiv(fm.characterHeight, m_lineSpacing, 100);

    if (background != kNoBackground)
        AppendNew<CPCFillRect>(CRect(PosToX(from), m_y, PosToX(to), m_y + lineHeight), background);

    int frameTop = m_y;
    if (lines != 1 && wrap) {
        const int saved = m_y;
        // Moves up so that the lines end at the bottom of the row: at y 3000 with a row of 240, a
        // font height of 230 and three lines, the text starts at 3000 + 240 - 690 = 2550.
        m_y = ClampPosition(static_cast<std::int64_t>(m_y) + lineHeight - static_cast<std::int64_t>(fm.height) * lines);
        const int grownTop = m_y;
        // Only PrintWrappedText takes flags, so centred or right-aligned text must go that way.
        if (flags & (DT_CENTER | DT_RIGHT))
            PrintWrappedText(text, from, to, flags | DT_WORDBREAK | DT_NOPREFIX, 25);
        else
            PrintMultiLineText(text, font.m_face, font.m_size, from, to, font.m_bold, font.m_italic,
                               font.m_underline, 25);
        // Printing moved the cursor below the text; it goes back to the row so that the next cell
        // lines up. The frame reaches up to the first line only if the caller gave a line count.
        if (m_y > saved) m_y = saved;
        frameTop = lineCount > 1 ? grownTop : m_y;
    } else {
        if (!text.IsEmpty()) {
            const int left = PosToX(from);
            const int right = PosToX(to);
            int height = m_dc->GetTextExtent(text.view()).cy;
            // The text stands on the bottom edge of the row, whatever its own height.
            CRect rect(left, m_y + lineHeight - height, right, m_y + lineHeight);
            if (!m_footerMode && rect.bottom >= BottomLimit()) {
                m_breakPending = true;
                CheckPageBreak();
                height = m_dc->GetTextExtent(text.view()).cy;
                rect = CRect(left, m_y + lineHeight - height, right, m_y + lineHeight);
            }
            // Keeps the text 25 twips clear of the frame on both sides, the same indent the
            // wrapped text gets above.
            rect.DeflateRect(25, 0);
            Append(new CPCDrawText(text, rect, flags | kTextFlags));
            m_x = rect.right + 1;
        }
        frameTop = m_y;
    }
    AppendNew<CPCRect>(CRect(PosToX(from), frameTop, PosToX(to), m_y + lineHeight), PRGB(0, 0, 0), false,
                       borderLeft, borderTop, borderRight, borderBottom);
}

// Divides the height of the wrapped text by that of a single "X" in the same font and width: 690 /
// 230 gives 3 lines. Empty text counts as one line, and so does a failed measurement, which would
// otherwise divide by 0.
int CLinePrint::LineCount(const CString& text, const CString& face, int size, int from, int to, bool bold,
                          bool italic, bool underline) {
    const int one = MeasureMultiLine("X", face, size, from, to, bold, italic, underline);
    if (one == 0) return 1;
    const int all = MeasureMultiLine(text.IsEmpty() ? CString("X") : text, face, size, from, to, bold, italic,
                                     underline);
    return all / one;
}

// Adds up the heights of the text piece by piece. A piece ends where the room down to the bottom
// limit is used up, and the next is measured from there in the same rectangle.
int CLinePrint::MeasureMultiLine(const CString& text, const CString& face, int size, int from, int to, bool bold,
                                 bool italic, bool underline) {
    if (!m_dc) return 0;
    CMLDC ml(*m_dc);
    ml.SetFace(face);
    ml.m_height = FontHeightOfPoints(size);
    ml.m_bold = bold;
    ml.m_italic = italic;
    ml.m_underline = underline;
    const CRect rect(PosToX(from) + 25, m_y, PosToX(to) - 25, BottomLimit());
    const std::string_view all = text.view();
    size_t used = 0;
    int total = 0;
    while (used < all.size()) {
        total += ml.DrawMarkedText(all.substr(used), rect, false);
        const int chunk = ml.GetCharsUsed();
        // No progress would repeat the same piece without end.
        if (chunk <= 0) break;
        used += static_cast<size_t>(chunk);
    }
    return total;
}

// Prints text that may run over several pages, one command per page. Each command carries the
// whole text with its part number and the y of the first part, not just its own piece.
void CLinePrint::PrintMultiLineText(const CString& text, const CString& face, int size, int from, int to, bool bold,
                                    bool italic, bool underline, int indent) {
    if (!m_dc) return;
    CMLDC ml(*m_dc);
    ml.SetFace(face);
    const int height = FontHeightOfPoints(size);
    ml.m_height = height;
    ml.m_bold = bold;
    ml.m_italic = italic;
    ml.m_underline = underline;
    CheckPageBreak();
    // Read after the page break check, so that it belongs to the page on which the text starts.
    const int startY = m_y;
    const int left = PosToX(from) + indent;
    const int right = PosToX(to) - indent;

    const std::string_view all = text.view();
    size_t used = 0;
    CRect last(left, m_y, right, m_y);
    int lastHeight = 0;
    for (int part = 0;; ++part) {
        CheckPageBreak();
        // Parts start no higher than the body, except in a header, which lies above it.
        if (!PrintEngine().breakInProgress && m_y < m_bodyTop) m_y = m_bodyTop;
        const CRect rect(left, m_y, right, BottomLimit());
        // The clamp keeps substr within the text, as it throws for a start past the end. Empty
        // text passes through once and still leaves a command.
        const int measured = ml.DrawMarkedText(all.substr(std::min(used, all.size())), rect, false);
        const int chunk = ml.GetCharsUsed();
        Append(new CPCMLDrawText(text, part, startY, rect, face, height, bold, italic, underline));
        last = rect;
        lastHeight = measured;
        used += static_cast<size_t>(std::max(chunk, 0));
        if (used >= all.size() || chunk <= 0) break;
        // The rest goes to the next page, which CheckPageBreak opens at the top of the loop.
        m_breakPending = true;
    }
    // Continues below the last part, on the page where that part stands.
    m_y = last.top + lastHeight;
    if (m_y >= BottomLimit()) m_breakPending = true;
}

// Prints word-wrapped text with the caller's alignment flags as one command on the current page;
// unlike PrintMultiLineText it does not carry a remainder to the next page.
void CLinePrint::PrintWrappedText(const CString& text, int from, int to, unsigned flags, int indent) {
    CheckPageBreak();
    if (!m_dc) return;
    const CRect rect(PosToX(from) + indent, m_y, PosToX(to) - indent, BottomLimit());
    CRect measure = rect;
    const int textHeight = ::DrawText(*m_dc, text.view(), measure, flags | DT_CALCRECT | DT_NOPREFIX);
    // DT_CALCRECT changes the rectangle it is given, so the second measurement needs a fresh copy.
    measure = rect;
    const int xHeight = ::DrawText(*m_dc, "X", measure, flags | DT_CALCRECT | DT_NOPREFIX);
    // Number of lines as measured here, for instance 690 / 230 = 3, handed to the command as its
    // limit.
    const int limit = xHeight > 0 ? textHeight / xHeight : 1;
    Append(new CPCDrawText(text, rect, flags | DT_WORDBREAK | DT_NOPREFIX, limit));
    m_y += textHeight;
    m_x = rect.right + 1;
}

// Measures in the font asked for (none: the current one) while it lives and
// puts the page's font back after.
class CLinePrint::MeasureFontScope {
public:
    MeasureFontScope(CLinePrint& lp, CPCFont* font) : m_lp(lp), m_font(font) {
        if (m_font && m_lp.m_dc) m_font->Execute(*m_lp.m_dc, 0);
    }
    // Runs on every way out of the measuring method, early returns and exceptions included.
    ~MeasureFontScope() {
        if (!m_font || !m_lp.m_dc) return;
        if (CPCFont* current = m_lp.GetPage(m_lp.m_currentPage).m_font) current->Execute(*m_lp.m_dc, 0);
    }
    // A copy would put the font back a second time, possibly while the first scope is still
    // measuring.
    MeasureFontScope(const MeasureFontScope&) = delete;
    MeasureFontScope& operator=(const MeasureFontScope&) = delete;

private:
    CLinePrint& m_lp;
    CPCFont* m_font;
};

std::vector<CString> CLinePrint::WrapLines(const CString& text, int from, int to, CPCFont* font,
                                           const CWordBreaks* breaks) {
    return WrapLinesToWidth(text, TextRoom(from, to), font, breaks);
}

// Splits text into lines no wider than room, filling each with as many words as fit. If every
// character were one unit wide and the room 10, "one two three four" would give "one two" and
// "three four".
std::vector<CString> CLinePrint::WrapLinesToWidth(const CString& text, int room, CPCFont* font,
                                                  const CWordBreaks* breaks) {
    std::vector<CString> lines;
    const MeasureFontScope scope(*this, font);
    const auto fits = [this, room](const std::string& piece) {
        // An exact fit counts as fitting here, unlike in FitTextInRoom.
        return m_dc->GetTextExtent(std::string_view(piece)).cx <= room;
    };
    for (const CString& own : TextLinesOf(text.c_str())) {
        // A line that fits is taken over unchanged, as are all lines when there is no device or no
        // room to measure against.
        if (!m_dc || room <= 0 || fits(own.str())) {
            lines.push_back(own);
            continue;
        }
        std::string current;
        // Tells an empty line in progress from none at all. A leading blank yields an empty word
        // first, and the join with the next word then restores the blank.
        bool started = false;
        const auto flush = [&] {
            lines.emplace_back(current.c_str());
            current.clear();
            started = false;
        };
        const std::string all = own.str();
        size_t at = 0;
        while (at <= all.size()) {
            const size_t blank = all.find(' ', at);
            std::string word = all.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
            // One past the end stops the loop, while a blank at the very end still yields a last
            // empty word and so is kept.
            at = blank == std::string::npos ? all.size() + 1 : blank + 1;
            const std::string joined = started ? current + " " + word : word;
            if (fits(joined)) {
                current = joined;
                started = true;
                continue;
            }
            if (started) flush();
            // A word wider than the room breaks after the last part of a
            // compound that fits with its hyphen, as often as it must.
            const std::vector<size_t> parts = breaks ? breaks->BreaksIn(word) : std::vector<size_t>();
            size_t taken = 0;
            while (taken < word.size() && !fits(word.substr(taken))) {
                // With a room of 6 units and a break after 4, "doorbell" gives "door-" (5 units)
                // and leaves "bell". The last break in the list that fits wins; 0 means that none
                // does.
                size_t end = 0;
                for (const size_t part : parts)
                    if (part > taken && fits(word.substr(taken, part - taken) + "-")) end = part;
                if (end == 0) break;
                lines.emplace_back((word.substr(taken, end - taken) + "-").c_str());
                taken = end;
            }
            word.erase(0, taken);
            // What is still wider than the room has no break left: it is
            // broken where it fills the room. Callers that must keep words
            // whole make the room as wide as WidestPiece first.
            while (!word.empty() && !fits(word)) {
                // At least one character is taken even if it is wider than the room; otherwise the
                // loop would not end.
                size_t take = 1;
                while (take < word.size() && fits(word.substr(0, take + 1))) ++take;
                lines.emplace_back(word.substr(0, take).c_str());
                word.erase(0, take);
            }
            // The rest of the word opens the next line, so that following words can still join it.
            current = word;
            started = true;
        }
        if (started) flush();
    }
    return lines;
}

// Finds the width of the widest piece that is left when words are split at their breaks. Words are
// measured without blanks, and repeated blanks give empty words that are skipped.
int CLinePrint::WidestPiece(const CString& text, CPCFont* font, const CWordBreaks* breaks) {
    if (!m_dc) return 0;
    const MeasureFontScope scope(*this, font);
    int widest = 0;
    for (const CString& own : TextLinesOf(text.c_str())) {
        const std::string all = own.str();
        size_t at = 0;
        while (at < all.size()) {
            size_t end = all.find(' ', at);
            if (end == std::string::npos) end = all.size();
            const std::string_view word(all.data() + at, end - at);
            if (!word.empty()) {
                const std::vector<size_t> parts = breaks ? breaks->BreaksIn(word) : std::vector<size_t>();
                for (const std::string& piece : WordPieces(word, parts))
                    widest = std::max(widest, m_dc->GetTextExtent(std::string_view(piece)).cx);
            }
            at = end + 1;
        }
    }
    return widest;
}

// Width of the widest of the text's own lines, without any wrapping; 0 for no device or no text.
int CLinePrint::LineWidth(const CString& text, CPCFont* font) {
    if (!m_dc) return 0;
    const MeasureFontScope scope(*this, font);
    int widest = 0;
    for (const CString& own : TextLinesOf(text.c_str())) widest = std::max(widest, m_dc->GetTextExtent(own.view()).cx);
    return widest;
}

void CLinePrint::AddPlaceHolder(CPrintPlaceHolder* placeholder, const CString& text) {
    CheckPageBreak();
    // The placeholder takes its y from the cursor, so this has to follow the page break check. The
    // cursor itself does not move.
    placeholder->Place(m_y, text);
    Append(placeholder);
}

// Passes on the pointer, not the text, and reserves the width of "###" whatever the string holds
// now. The position is the right edge.
void CLinePrint::AddStringRef(int position, const CString* text) {
    CheckPageBreak();
    const int right = PosToX(position);
    const CSize size = m_dc ? m_dc->GetTextExtent("###") : CSize();
    Append(new CPCStringRef(CRect(right - size.cx, m_y, right, m_y + size.cy), DT_RIGHT | kTextFlags, text));
    m_x = right + 1;
}

// The value is the right edge, either as a percentage position or in millimetres from the sheet's
// left edge; "888(888)" sets the width reserved for the number.
void CLinePrint::AddPageNumber(int value, int pageNumber, bool isPosition) {
    CheckPageBreak();
    const int right = ClampPosition(isPosition ? PosToX(value) : MmToTwips(value));
    const CSize size = m_dc ? m_dc->GetTextExtent("888(888)") : CSize();
    // Points to the slot that receives the length of the current section once it is closed, so the
    // total need not be known during layout. Sections beyond kMaxSections have no slot and get
    // null.
    const int* section = m_sectionCount < kMaxSections ? &m_sectionLengths[m_sectionCount] : nullptr;
    Append(new CPCPrintPageNum(pageNumber, CRect(right - size.cx, m_y, right, m_y + size.cy), DT_RIGHT | kTextFlags,
                               section));
    m_x = right + 1;
}

void CLinePrint::AddPicture(const CString& fileName, int placement, int advance) {
    constexpr int kWidth = 4564;
    constexpr int kHeight = 2381;
    int left = m_margins.left;
    if (placement == 1)
        left = m_margins.left + (m_pageWidth - m_margins.left - m_margins.right) / 2 - 2279;
    else if (placement == 2)
        left = m_pageWidth - m_margins.right - kWidth;
    // A picture too large to be read is told of once, when the printout is
    // made; its place stays empty.
    if (IsPictureFileTooLarge(filesys::ResolveForRead(fileName)))
        MessageWarning(FormatString(kPictureTooLargeText, fileName));
    else
        Append(new CPCPicture(fileName, placement, CRect(left, m_y, left + kWidth, m_y + kHeight)));
    // Only the low byte counts: 1 moves the cursor down by the picture's height, 256 does not. The
    // step is taken for a picture left out as well, so the layout stays the same.
    if (advance & 0xFF) m_y += kHeight;
}

// Puts the block on a page of its own: KeepLines breaks unless the page is still fresh, and the
// mark at the end sends later output to another page.
void CLinePrint::AddBlockPage(CPrintData* data, int a, int b) {
    CPrintData* current = PrintEngine().currentPrintData;
    const CPoint offset = current ? current->GetPrintingOffset() : CPoint(0, 0);
    KeepLines(100);
    CheckPageBreak();
    if (a == 1) {
        const int base = m_runFirstPage >= 0 ? m_runFirstPage : 0;
        // An odd distance from the run's first page is the back of a sheet: with a base of 2, page
        // 5 is a back and the break leads to page 6. This matters only if the mode prints on both
        // sides, which the duplex test below decides.
        if ((m_currentPage - base) % 2 != 0 && m_currentPage != 0 && m_currentPage != m_runFirstPage) {
            PrinterModeHandle mode = data ? data->GetDevMode() : nullptr;
            if (!mode && PrintEngine().defaultPrinterMode) mode = PrintEngine().defaultPrinterMode();
            if (mode && mode->duplex != 1) {
                // The block page starts on the front of the next sheet.
                m_breakPending = true;
                CheckPageBreak();
            }
        }
    }
    Append(new CPCBlkPage(data, a, b));
    m_breakPending = true;
    // Applies the offset of the current print data, read on entry, to the device again for the
    // pages that follow.
    if (m_dc) ApplyPrintingOffset(*m_dc, offset);
}

void CLinePrint::AddWholePageCommand(CPrintCommandEx* command) {
    command->m_rect = CRect(m_margins.left, m_margins.top, m_margins.left + m_pageWidth,
                            m_margins.top + m_pageHeight);
    KeepLines(100);
    CheckPageBreak();
    Append(command);
    m_breakPending = true;
}

void CLinePrint::AddBodyPageCommand(CPrintCommandEx* command) {
    KeepLines(100);
    CheckPageBreak();
    // Set after the page break check, since the top edge is the cursor below the header of the
    // page now current.
    command->m_rect = CRect(m_margins.left, m_y, m_pageWidth - m_margins.right, BottomLimit());
    Append(command);
    m_breakPending = true;
}

// Asks the object for one part after another and gives each a page. It returns whether there is a
// part and sets next to where the following one starts; with next at 40 and then 0, two pages
// arise with offsets 0 and 40.
void CLinePrint::PrintObject(CPrintData* data, int intParam, void* ptrParam) {
    if (!data) return;
    CRect rect(m_margins.left, m_margins.top, m_pageWidth - m_margins.right, BottomLimit());
    int offset = 0;
    for (int part = 0;; ++part) {
        int next = 0;
        const bool more = ptrParam ? data->LayoutPartByPointer(ptrParam, rect, part, offset, next)
                                   : data->LayoutPart(intParam, rect, part, offset, next);
        if (!more) break;
        KeepLines(100);
        CheckPageBreak();
        Append(new CPCObject(data, ptrParam ? 0 : intParam, ptrParam, part, offset, rect));
        // Moves the cursor off m_bodyTop, by which KeepLines recognises a page without content.
        m_y += 1;
        m_breakPending = true;
        if (next <= 0) break;
        offset = next;
    }
}

// Closes the current section and starts another. Sections beyond kMaxSections are still counted,
// but their length is not stored.
void CLinePrint::RestartPageNumbering() {
    if (m_sectionCount < kMaxSections) m_sectionLengths[m_sectionCount] = m_currentPage - m_sectionStart + 1;
    ++m_sectionCount;
    // A page that already has its header belongs to the old section, so the new one starts on the
    // next page. With section start 0 and page 4 printed, the length is 5 and the new start is 5.
    m_sectionStart = m_lastHeaderPage >= m_currentPage ? m_currentPage + 1 : m_currentPage;
}

// Stores the length of the last section, which no RestartPageNumbering has closed. DrawPage calls
// it for each page, so m_sectionOpen makes sure it counts only once.
void CLinePrint::CloseOpenSection() {
    if (!m_sectionOpen) return;
    if (m_sectionCount < kMaxSections) m_sectionLengths[m_sectionCount] = m_currentPage - m_sectionStart + 1;
    ++m_sectionCount;
    m_sectionOpen = false;
}

// The mode applies to a page as a whole. A change on a page in use therefore marks a break and
// waits in m_pendingDuplex for the next page.
void CLinePrint::SetDuplex(int mode) {
    CPrintCommandList& page = GetPage(m_currentPage);
    if (mode != page.m_duplex && !IsUntouched()) m_breakPending = true;
    if (m_breakPending)
        m_pendingDuplex = mode;
    else
        page.m_duplex = mode;
}

void CLinePrint::SetOrientation(int orientation) {
    CPrintCommandList& page = GetPage(m_currentPage);
    if (orientation != page.m_orientation && !IsUntouched()) m_breakPending = true;
    if (m_breakPending) {
        m_pendingOrientation = orientation;
    } else {
        page.m_orientation = orientation;
        // The default margins of the orientation apply; the page keeps the
        // same margins as the geometry so that it plays as it was laid out.
        m_marginsMm.SetRectEmpty();
        page.m_margins.SetRectEmpty();
        if (m_dc) SetupPage(*m_dc, orientation);
    }
}

void CLinePrint::SetMargins(const CRect& marginsMm) {
    CPrintCommandList& page = GetPage(m_currentPage);
    m_marginsMm = marginsMm;
    page.m_margins = marginsMm;
    // With a break pending the geometry is left alone; SetUpNewPage works it out from m_marginsMm
    // when the page is opened.
    if (!m_breakPending && m_dc) SetupPage(*m_dc, page.m_orientation);
}

void CLinePrint::SetScale(int x, int y) {
    CPrintCommandList& page = GetPage(m_currentPage);
    if (!IsUntouched() && (x != page.m_scaleX || y != page.m_scaleY)) m_breakPending = true;
    if (m_breakPending) {
        m_pendingScaleX = x;
        m_pendingScaleY = y;
    } else {
        page.m_scaleX = x;
        page.m_scaleY = y;
    }
}

// A different printer on a page in use marks a break; on an untouched page it takes effect at once
// and may start a new run.
void CLinePrint::SetPrinter(const PrinterNamesHandle& names, const PrinterModeHandle& mode) {
    CPrintCommandList& page = GetPage(m_currentPage);
    if (!IsUntouched() && !IsSamePrinter(names, mode, page.m_printerNames, page.m_printerMode))
        m_breakPending = true;
    if (!m_breakPending) {
        if (!IsSamePrinter(names, mode, m_runNames, m_runMode)) {
            m_runFirstPage = m_currentPage;
            m_runNames = names;
            m_runMode = mode;
        }
        page.m_printerNames = names;
        page.m_printerMode = mode;
    }
    // Set in either case, because SetUpNewPage copies these to the pages that follow and compares
    // them with the run.
    m_pendingNames = names;
    m_pendingMode = mode;
}

// Page numbers count from 1 here, unlike the page indexes elsewhere; numbers out of range draw
// nothing.
void CLinePrint::DrawPage(PrintDevice& dc, int pageNumber, int preview) {
    CloseOpenSection();
    if (pageNumber < 1 || pageNumber > static_cast<int>(m_pages.size())) return;
    CPrintCommandList& page = *m_pages[static_cast<size_t>(pageNumber - 1)];
    // Replaces the margins and geometry of the layout with those of the page drawn, so a layout
    // still in progress would continue with the wrong page's values.
    m_marginsMm = page.m_margins;
    SetupPage(dc, page.m_orientation);
    page.ExecuteAll(dc, preview);
    RestoreReplacedFont(dc);
}

// The saved font is dropped after it is selected, so a second call does nothing.
void CLinePrint::RestoreReplacedFont(PrintDevice& dc) {
    PrintEngineState& engine = PrintEngine();
    if (engine.replacedFont) {
        dc.SelectFont(*engine.replacedFont);
        engine.replacedFont.reset();
    }
}

// Removes the pages and reopens the section count, so that page numbers of the next layout start
// afresh. Cursor and current page are left for Begin to reset.
void CLinePrint::DeletePages() {
    while (!m_pages.empty()) m_pages.pop_back();
    m_sectionStart = 0;
    m_sectionCount = 0;
    m_sectionOpen = true;
}
