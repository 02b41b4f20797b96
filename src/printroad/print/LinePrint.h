// The line printer: turns the calls of a printing data source into pages of
// print commands. It keeps the print position (x, y in twips from the
// paper's corner, and the page index), derives the page geometry from the
// measuring device, selects fonts, breaks pages at the bottom margin, starts
// every page with its header and settings, numbers pages in sections and
// places texts, lines, boxes, pictures and wrapped text. During layout it
// draws nothing: it measures on the measuring device and appends commands.
//
// A horizontal position is a number: 0 to 100 is the percentage of the
// width between the margins, -100 to -1 lies in the left margin (-100 the
// paper's edge) and 101 to 200 in the right margin (200 the paper's edge).
#pragma once

#include <memory>
#include <utility>
#include <string_view>
#include <vector>

#include "printroad/device/PrintDevice.h"
#include "printroad/print/PrintCommand.h"
#include "printroad/print/Printer.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CPrintData;
class CWordBreaks;

// The newline flag of the line-printing calls counts only when its low 16
// bits are 1.
inline bool IsNewLineFlag(int flag) { return (flag & 0xFFFF) == 1; }

class CLinePrint {
public:
    static constexpr int kMaxSections = 250;

    CLinePrint();
    CLinePrint(const CLinePrint&) = delete;
    CLinePrint& operator=(const CLinePrint&) = delete;
    virtual ~CLinePrint();
    // Stops the job after the data source that is printing (marks page 0).
    virtual void Abort();

    // Starts a layout (or the playing of pages) on the device.
    void Begin(PrintDevice& dc);
    // Starts playing the laid-out pages on the device: as Begin, keeping
    // the current page index (the last page laid out).
    void BeginPlaying(PrintDevice& dc) {
        const int page = m_currentPage;
        Begin(dc);
        m_currentPage = page;
    }
    // Measures on another device from now on (null: none), keeping the
    // position and the pages.
    void SetMeasuringDevice(PrintDevice* dc) { m_dc = dc; }
    // The page geometry for the device and orientation (1 portrait,
    // 2 landscape, -1 the default orientation, -2 the device's own).
    void SetupPage(PrintDevice& dc, int orientation);
    int PosToX(int position) const;
    CPrintCommandList& GetPage(int index);
    // Pages laid out: current page + 1 while a measuring device is attached.
    int GetPageCount() const;

    void SetFont(const char* face, unsigned char pitchAndFamily, int size, bool bold, bool italic, bool underline,
                 bool strikeout);
    void PrintText(const CString& text, int newLine);
    void PrintTextAt(int position, const CString& text, int newLine);
    void PrintTextAtMm(int mm, const CString& text, int newLine);
    void PrintTextCentered(int from, int to, const CString& text, int newLine);
    void PrintTextRight(int position, const CString& text, int newLine);
    // mode 0 and 1 cut at the end, 2 at the start.
    CString FitText(const CString& text, int from, int to, int mode);
    CString FitTextMm(const CString& text, int fromMm, int toMm, int mode);
    void PrintFitText(int from, int to, const CString& text, int newLine);
    void NewLine(int percent);
    void KeepLines(int lines);
    void NewPage();
    void NewPageUnlessEmpty();
    void NewPageKeep();
    void GetPosition(int& x, int& y, int& page);
    void SetPosition(int x, int y, int page);
    void DrawLine(int from, int to, int newLine, COLORREF colour);
    void PrintBox(unsigned flags, int from, int to, int borderLeft, int borderTop, int borderRight, int borderBottom,
                  const CString& text, COLORREF background, int lineCount, int wrap);
    int LineCount(const CString& text, const CString& face, int size, int from, int to, bool bold, bool italic,
                  bool underline);
    int MeasureMultiLine(const CString& text, const CString& face, int size, int from, int to, bool bold,
                         bool italic, bool underline);
    void PrintMultiLineText(const CString& text, const CString& face, int size, int from, int to, bool bold,
                            bool italic, bool underline, int indent);
    void PrintWrappedText(const CString& text, int from, int to, unsigned flags, int indent);
    // The lines the text takes between the positions in the font (the
    // current one when null, which it stays either way): each of its own
    // lines (TextLinesOf) broken before the word that would pass the right
    // edge; a word wider than the room broken after the last part of a
    // compound of breaks that fits with its hyphen (again for its rest);
    // what is still wider (no compound, or none given) broken where it
    // fills the room. Without a measuring device its own lines.
    std::vector<CString> WrapLines(const CString& text, int from, int to, CPCFont* font = nullptr,
                                   const CWordBreaks* breaks = nullptr);
    // The same in a room of the width in twips.
    std::vector<CString> WrapLinesToWidth(const CString& text, int width, CPCFont* font = nullptr,
                                          const CWordBreaks* breaks = nullptr);
    // The width, in twips in the font (null: the current one), of the
    // widest piece WrapLines may break the text into without breaking inside
    // a word: a word, or a part of a compound of breaks with its hyphen. A
    // room at least this wide keeps every word whole. 0 without a measuring
    // device.
    int WidestPiece(const CString& text, CPCFont* font = nullptr, const CWordBreaks* breaks = nullptr);
    // The width, in twips in the font (null: the current one), of the
    // widest of the text's own lines (TextLinesOf), each taken whole. 0
    // without a measuring device.
    int LineWidth(const CString& text, CPCFont* font = nullptr);
    // The room in twips between two positions (PosToX).
    int TextRoom(int from, int to) const { return PosToX(to) - PosToX(from); }
    // Takes the placeholder command over.
    void AddPlaceHolder(CPrintPlaceHolder* placeholder, const CString& text);
    // The text is read when the page is played.
    void AddStringRef(int position, const CString* text);
    // value is a position when isPosition is set, else millimetres.
    void AddPageNumber(int value, int pageNumber, bool isPosition);
    // A picture file larger than kMaxPictureFileBytes is told of (in
    // Swedish) and left out; its place stays.
    void AddPicture(const CString& fileName, int placement, int advance);
    void AddBlockPage(CPrintData* data, int a, int b);
    // Takes the command over.
    void AddWholePageCommand(CPrintCommandEx* command);
    // Takes the command over and gives it a page's body: between the side
    // margins, from below the page's header to the bottom margin. It goes
    // on a page of its own (the current one while nothing is on it); what
    // follows starts a new page.
    void AddBodyPageCommand(CPrintCommandEx* command);
    void PrintObject(CPrintData* data, int intParam, void* ptrParam);
    void RestartPageNumbering();

    void SetDuplex(int mode);
    void SetOrientation(int orientation);
    void SetMargins(const CRect& marginsMm);
    void SetScale(int x, int y);
    void SetPrinter(const PrinterNamesHandle& names, const PrinterModeHandle& mode);

    // Plays page pageNumber (from 1) onto the device.
    void DrawPage(PrintDevice& dc, int pageNumber, int preview);
    void DeletePages();
    // Carries out a pending page break and makes sure the current page has
    // its header.
    void CheckPageBreak();
    // Puts back the font that the first font command replaced.
    static void RestoreReplacedFont(PrintDevice& dc);

    // The page header template, set by the page headers of a print job.
    void SetHeaderTemplate(const CPCHeader& header) { m_headerTemplate = header; }
    void ClearHeaderTemplate() { m_headerTemplate = CPCHeader(); }
    const CPCHeader& GetHeaderTemplate() const { return m_headerTemplate; }

    // Geometry and position, read by commands, data sources and the job.
    int GetCurrentPage() const { return m_currentPage; }
    int GetSectionStart() const { return m_sectionStart; }
    int GetSectionCount() const { return m_sectionCount; }
    int GetSectionLength(int index) const { return m_sectionLengths[index]; }
    const CRect& GetMarginsTwips() const { return m_margins; }
    const CRect& GetMarginsMm() const { return m_marginsMm; }
    void SetMarginsMm(const CRect& marginsMm) { m_marginsMm = marginsMm; }
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }
    int GetLowestPrintableY() const { return m_lowestPrintableY; }
    int GetOrientation() const { return m_orientation; }
    // The orientation the next page takes: the one a pending page break
    // brings, else the current one.
    int GetNextOrientation() const {
        return m_breakPending && m_pendingOrientation != -2 ? m_pendingOrientation : m_orientation;
    }
    int GetBodyTop() const { return m_bodyTop; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    bool IsBreakPending() const { return m_breakPending; }
    PrintDevice* GetMeasuringDevice() const { return m_dc; }

    // Percent of the font height that one line takes; data sources may
    // change it and put it back.
    int m_lineSpacing = 120;
    // While set, text never breaks the page (footers).
    bool m_footerMode = false;
    // While set, the pages set up are filled to the printable area's end:
    // no 600-twip reserve is kept above the unprintable bottom strip. A
    // data source of the job sets it around its own layout (the annual
    // report); the other sources of the job keep the reserve.
    bool m_noBottomReserve = false;

private:
    struct FontMetrics;
    class MeasureFontScope;

    FontMetrics Metrics() const;
    int BottomLimit() const { return m_pageHeight - m_margins.bottom; }
    bool IsUntouched() const { return m_x == m_margins.left && m_y == m_margins.top; }
    void Append(CPrintCommand* command);
    // Makes the command in the current page's store and appends it.
    template <class T, class... Args>
    T* AppendNew(Args&&... args) {
        return GetPage(m_currentPage).Emplace<T>(std::forward<Args>(args)...);
    }
    // A single-line text, with its text in the current page's store and
    // the width measured for it.
    void AppendMeasuredText(const CString& text, const CRect& rect, unsigned flags, int width);
    void SetUpNewPage(int index, const CPCFont* previousFont, int duplex, int orientation, int scaleX, int scaleY);
    void EmitPrintingOffset();
    void EmitPageHeader();
    void CloseOpenSection();
    CString FitTextInRoom(const CString& text, int room, int mode);

    CRect m_marginsMm;
    CRect m_margins;  // twips
    int m_bodyTop = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_lowestPrintableY = 0;
    int m_sectionLengths[kMaxSections] = {};
    int m_sectionCount = 0;
    bool m_sectionOpen = true;
    CPCHeader m_headerTemplate;
    int m_orientation = -1;
    int m_defaultOrientation = -1;
    bool m_breakPending = false;
    bool m_newSheetMark = false;
    bool m_newSheetRequest = false;
    int m_lastHeaderPage = -1;
    int m_pendingDuplex = -2;
    int m_pendingOrientation = -2;
    int m_pendingScaleX = -1;
    int m_pendingScaleY = -1;
    PrinterNamesHandle m_pendingNames;
    PrinterModeHandle m_pendingMode;
    PrintDevice* m_dc = nullptr;
    int m_x = 0;
    int m_y = 0;
    std::vector<std::unique_ptr<CPrintCommandList>> m_pages;
    int m_currentPage = 0;
    int m_runFirstPage = -1;
    PrinterNamesHandle m_runNames;
    PrinterModeHandle m_runMode;
    int m_sectionStart = 0;
};
