// One print job. Its builder adds data sources and page headers in print
// order and calls CreatePages: every data source lays itself out through the
// job's line printer into page command lists, and each page is then
// recorded once into the page store. From then on the job holds finished
// pages only; they are printed by the page store, shown by the preview or
// written to a PDF file (SaveAsPdf), and every page is laid out against the
// printer it will be printed on.
#pragma once

#include <memory>
#include <vector>

#include "printroad/job/PageStore.h"
#include "printroad/job/PrinterSystem.h"
#include "printroad/print/PrintData.h"

// An item a derived job collects per page (clickable regions of a page).
class CPageItem {
public:
    virtual ~CPageItem() = default;
};

// The name the save dialog proposes for a PDF file of a document: its
// name with line breaks as blanks, runs of blanks as one and the characters
// no file name may hold replaced (MakeValidFileName), ".pdf" after it;
// "Utskrift.pdf" for a document without a name.
CString ProposedPdfFileName(const CString& documentName);

class CPrintHandler {
public:
    CPrintHandler();
    CPrintHandler(const CPrintHandler&) = delete;
    CPrintHandler& operator=(const CPrintHandler&) = delete;
    virtual ~CPrintHandler();

    // Adding data sources; each returns the new entry's index, -1 for a
    // null data source. The owned forms delete the data source when the
    // job releases its print data; the job takes over every selection.
    int AddPrintData(CPrintData* data, int param);
    int AddPrintDataRef(CPrintData* data, int param);
    int AddPrintDataSelOwned(CPrintData* data, CPrintSelRecord* selection);
    int AddPrintDataSel(CPrintData* data, CPrintSelRecord* selection);

    // Page headers for the data sources added after them.
    int AddHeader(const char* title, const CString& text1, const CString& text2, bool showPageNumber,
                  bool showDateLine);
    int AddHeaderEx(const char* title, const CString& text1, const CString& text2, bool showPageNumber,
                    bool showDateLine, CPrintData* headerObject, int intParam, void* ptrParam);
    int AddHeaderObject(CPrintData* headerObject, int intParam);
    int AddHeaderObjectByPointer(CPrintData* headerObject, void* ptrParam);
    int AddHeaderOff();
    // Sets the line printer's page-header template at once.
    void SetHeaderTitle(const CString& title, bool showPageNumber, bool showDateLine);

    // Lays the pages out and records pages first..last (from 1; a range
    // that is not first > 0, last > 0, last >= first keeps the stored
    // range). True when the page store holds at least one page.
    bool CreatePages(int firstPage, int lastPage);
    // Ends the layout: the line printer's pages go, EndPrint is sent, the
    // print data are released (kept for a job with attachments in preview
    // mode) and, when asked, the recorded pages are deleted.
    void Reset(bool clearStoredPages);
    void ReleasePrintData();
    void EndRender();
    // Prints the recorded pages (the print dialog first when show print
    // dialog is set); true when at least one page was sent. cancelled (when
    // given) tells whether the user cancelled the print dialog.
    bool PrintPages(const CPrintRange* range, bool* cancelled = nullptr);

    // Writes the recorded pages of the range into a PDF file: the file the
    // user chooses in the save-file dialog (starting in *folder, which
    // receives the chosen folder), the path in *folder with noDialog, or,
    // for email, a file in a private temporary folder that is attached to
    // a new mail. Failures are shown; a cancelled dialog is not. True when
    // the file was written (and the mail handed over).
    bool SaveAsPdf(bool email, bool reportWhenDone, CString* folder, const CPrintRange* range, bool noDialog);

    // Hooks of derived jobs, called once per layout before pages are
    // recorded.
    virtual void CollectPageItems(CMetaHandleStorage& store, int pageCount,
                                  std::vector<std::unique_ptr<CPageItem>>& items) {}
    virtual void ClearPageItems() {}

    int GetPrintDataCount() const { return static_cast<int>(m_entries.size()); }
    CPrintData* GetPrintData(int index) const { return m_entries[static_cast<size_t>(index)].data; }
    int GetParameter(int index) const { return m_entries[static_cast<size_t>(index)].param; }
    CPrintSelRecord* GetSelection(int index) const { return m_entries[static_cast<size_t>(index)].selection.get(); }
    CLinePrint& GetLinePrint() { return m_pageStore.GetLinePrint(); }

    // What the job prints, as a PDF file of it is named by default
    // ("Samtraktablå Koncernen 2024"); empty: "Utskrift".
    CString m_documentName;
    int m_firstPage = 1;
    int m_lastPage = 10000;
    // Set by the builder when the job holds attached documents that must be
    // laid out again for the real printer.
    bool m_hasOleAttachments = false;
    // Handed to every command when a page is drawn: 1 for preview, PDF and
    // mail, 0 for the printer.
    int m_previewMode = 0;
    int m_showPrintDialog = 1;
    CMetaHandleStorage m_pageStore;
    std::vector<std::unique_ptr<CPageItem>> m_pageItems;
    bool m_ended = false;
    int m_nesting = 0;

private:
    struct Entry {
        CPrintData* data = nullptr;
        bool owned = false;
        int param = 0;
        std::unique_ptr<CPrintSelRecord> selection;
    };
    // A device made for one printer.
    struct Device {
        PrinterNamesHandle names;
        PrinterModeHandle mode;
        std::unique_ptr<PrintDevice> dc;
    };

    int Append(CPrintData* data, bool owned, int param, CPrintSelRecord* selection);
    void Layout(PrintDialogData& printer, std::vector<Device>& devices);
    PrintDevice* DeviceFor(const PrinterNamesHandle& names, const PrinterModeHandle& mode,
                           std::vector<Device>& devices);
    void RecordPage(int pageNumber, const PrintDialogData& printer, std::vector<Device>& devices);
    CString ChoosePdfPath(bool email, CString* folder, bool noDialog, bool& cancelled);

    std::vector<Entry> m_entries;
};

// The printer pages are laid out for, as the process's printers give it
// (CPrinterSystem::GetLayoutPrinter).
void GetLayoutPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode);

// Reads the print settings the application keeps ("NoOrientChange") from
// its settings file into the print engine; called at start-up.
void LoadPrintSettings();
