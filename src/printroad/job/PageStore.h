// The recorded pages of a print job and their printing. Each page is kept
// as a display list (CPageRecording) with the settings it is printed with:
// its own printer, orientation, duplex, scale and whether it must start on
// the front of a sheet. The store also owns the job's line printer.
//
// Printing plans the documents (PrintPlan.h), writes each as a PDF file into
// a private temporary folder and hands it to the printer's queue.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "printroad/job/PageRecording.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/Printer.h"

// One recorded page.
struct CMetaPage {
    CMetaPage() = default;
    CMetaPage(std::unique_ptr<CPageRecording> recording, bool newSheet, int duplex, int orientation, int scaleX,
              int scaleY, PrinterNamesHandle names, PrinterModeHandle mode)
        : metafile(std::move(recording)),
          newSheet(newSheet),
          duplex(duplex),
          orientation(orientation),
          scaleX(scaleX),
          scaleY(scaleY),
          printerNames(std::move(names)),
          printerMode(std::move(mode)) {}

    std::unique_ptr<CPageRecording> metafile;
    bool newSheet = false;  // must begin on the front of a sheet when two-sided
    int duplex = -2;        // 1 simplex, 2 vertical, 3 horizontal; -1 the printer's
    int orientation = -2;   // 1 portrait, 2 landscape; -1 the printer's
    int scaleX = 100;       // percent
    int scaleY = 100;
    // The page's own printer (used only when both are present).
    PrinterNamesHandle printerNames;
    PrinterModeHandle printerMode;
};

// The page selection of one printing or PDF run; indices from 0.
struct CPrintRange {
    int first = 0;
    int last = INT_MAX;
    int copies = 1;
    int oddPages = 1;
    int evenPages = 1;

    void SetDefaults() { *this = CPrintRange(); }
    void Get(int& outFirst, int& outLast, int& outCopies, int& outOdd, int& outEven) const {
        outFirst = first;
        outLast = last;
        outCopies = copies;
        outOdd = oddPages;
        outEven = evenPages;
    }
    // Whether page index passes: between first and last, and its number
    // (index + 1) odd with odd pages or even with even pages.
    bool Passes(int index) const;
};

class CMetaHandleStorage {
public:
    CMetaHandleStorage();
    CMetaHandleStorage(const CMetaHandleStorage&) = delete;
    CMetaHandleStorage& operator=(const CMetaHandleStorage&) = delete;
    virtual ~CMetaHandleStorage();

    // Both change the pages: the change count goes up.
    void DeletePages();
    void AddPage(std::unique_ptr<CPageRecording> recording, bool newSheet, int duplex, int orientation, int scaleX,
                 int scaleY, PrinterNamesHandle names, PrinterModeHandle mode);
    // The record, or null outside 0 .. count - 1.
    CMetaPage* GetPageRecord(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Goes up whenever pages are added or deleted, so that whoever keeps
    // something drawn from the recordings (the preview's page pictures)
    // knows when they were replaced.
    unsigned GetChangeCount() const { return m_changeCount; }

    // Prints the pages (none: all, one copy, odd and even) and returns the
    // number of pages sent, blank pages included; 0 when nothing was
    // printed. cancelled (when given) tells whether the user cancelled the
    // print dialog, which is no failure.
    int Print(bool showPrintDialog, const CPrintRange* range, bool* cancelled = nullptr);
    int Print(const CPrintRange* range) { return Print(false, range); }

    CLinePrint& GetLinePrint() { return m_linePrint; }

    std::vector<CMetaPage> m_pages;

private:
    CLinePrint m_linePrint;
    unsigned m_changeCount = 0;
};
