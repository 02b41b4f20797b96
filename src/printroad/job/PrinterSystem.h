// The printers of the machine as the print engine sees them: the
// application's default printer, devices to lay pages out for a printer,
// and the queue that finished documents go to. Finished documents are PDF
// files; the CUPS implementation hands them to `lp`.
//
// Also the user interface the print engine needs (the print dialog, the
// save-file dialog and a question with buttons of its own), as an interface
// the GUI implements; tests install a scripted one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printroad/device/PrintDevice.h"
#include "printroad/print/Printer.h"
#include "platform/CString.h"

// Flags of the print dialog as the print engine shows it. PD_SELECTION and
// PD_PAGENUMS come back set when the user chose the selection or a page
// range; PD_COLLATE when collated copies were asked for and the copies do
// not go into the printer's mode.
inline constexpr unsigned PD_SELECTION = 0x1;
inline constexpr unsigned PD_PAGENUMS = 0x2;
inline constexpr unsigned PD_COLLATE = 0x10;
inline constexpr unsigned PD_NOSELECTION = 0x4;
inline constexpr unsigned PD_NOPAGENUMS = 0x8;
inline constexpr unsigned PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
inline constexpr unsigned PD_HIDEPRINTTOFILE = 0x100000;
inline constexpr unsigned kPrintDialogFlags =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;

// The printer a job lays its pages out for, or prints on: handed to the
// begin hooks of the data sources and to the print dialog.
struct PrintDialogData {
    PrinterNamesHandle names;
    PrinterModeHandle mode;
    PrintDevice* dc = nullptr;  // the device pages are measured on; not owned
    unsigned flags = kPrintDialogFlags;
    // The page range the dialog offers and the one chosen (with PD_PAGENUMS).
    int fromPage = 0;
    int toPage = 0;
    int minPage = 1;
    int maxPage = 0xFFFF;
    // Copies when they do not go into the printer's mode.
    int copies = 1;
};

// One finished document for a printer's queue.
struct CPrintSubmission {
    PrinterNamesHandle names;
    PrinterModeHandle mode;  // orientation, duplex and copies to print with
    CString title;           // the document's name in the queue
    CString pdfPath;
    int pageCount = 0;
};

// The size of the mode's paper (0.1 mm, portrait), by its paper size or its
// own length and width.
CSize PaperSizeOfMode(const CPrinterMode& mode);

// A device of the mode's paper in its orientation, at dpi, printable to its
// edges.
PDeviceCaps PrinterModeCaps(const CPrinterMode& mode, int dpi = 600);

class CPrinterSystem {
public:
    virtual ~CPrinterSystem() = default;
    // The application's default printer; false when no printer is set up.
    virtual bool GetDefaultPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) = 0;
    // The printer pages are laid out for (layout, preview and PDF files
    // need no printer): the default one, or no printer and the default page
    // set-up when none is set up.
    virtual void GetLayoutPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode);
    // A device to lay out pages for the printer (it measures, it does not
    // draw); null when it cannot be made. The default measures with the
    // program's fonts on the mode's paper.
    virtual std::unique_ptr<PrintDevice> CreateDevice(const CPrinterNames& names, const CPrinterMode& mode);
    // Hands one finished document to the printer's queue; false when the
    // queue did not take it.
    virtual bool Submit(const CPrintSubmission& document) = 0;
    // The printers the user can choose from (their queue names); empty when
    // none can be listed.
    virtual std::vector<CString> ListPrinters() { return {}; }
};

// Printers of CUPS: the default destination (LPDEST, PRINTER or the one
// `lpstat -d` names) and its queue through `lp`, both started with an
// argument vector. The page setup of the default printer is the
// application's (A4 portrait, one-sided unless set).
class CCupsPrinterSystem : public CPrinterSystem {
public:
    explicit CCupsPrinterSystem(CString lpstatProgram = "lpstat", CString lpProgram = "lp");

    bool GetDefaultPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) override;
    // The application's page set-up, the spooler not asked: pages are laid
    // out alike for every CUPS printer (CreateDevice measures the mode's
    // paper with the program's fonts), and starting lpstat each time a
    // review page or a preview is laid out cost the user a tenth of a
    // second. The destination's name stays empty.
    void GetLayoutPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) override;
    bool Submit(const CPrintSubmission& document) override;
    // The destinations `lpstat -e` names.
    std::vector<CString> ListPrinters() override;

    void SetPrinterMode(const CPrinterMode& mode) { m_mode = mode; }

    // The arguments `lp` gets for a document (without the program name).
    static std::vector<std::string> SubmitArguments(const CPrintSubmission& document);

private:
    CString m_lpstat;
    CString m_lp;
    CPrinterMode m_mode;
};

// Installs the process's printers (null: the CUPS ones) and returns the
// ones it replaces; the caller keeps ownership.
CPrinterSystem* SetPrinterSystem(CPrinterSystem* system);
CPrinterSystem& GetPrinterSystem();

// The three texts of the application's default printer; false (and
// nothing) when there is none.
bool GetPrinterNames(CString& driver, CString& device, CString& output);

// What the print engine asks of the user.
class IPrintUi {
public:
    virtual ~IPrintUi() = default;
    // The print dialog on the data (a copy of the printer setup, so the
    // application's own is not changed); it may choose another printer and
    // change the setup. False: cancelled.
    virtual bool ShowPrintDialog(PrintDialogData& data) = 0;
    // The save-file dialog (hide read-only, ask before overwriting). filter
    // is in the "name|pattern|...||" form. False: cancelled.
    virtual bool ShowSaveFileDialog(const CString& title, const CString& defaultExtension, const CString& filter,
                                    const CString& initialFolder, CString& path) = 0;
    // A question with the buttons named in captions (separated by ';'):
    // the number of the button chosen from 1, escapeResult on Escape.
    virtual int AskQuestion(const CString& text, const CString& captions, int defaultButton, int escapeResult) = 0;
};

// Installs the process's print user interface (null: none) and returns the
// one it replaces; the caller keeps ownership. Without one the print dialog
// is passed by (the printer as set up is used), the save-file dialog counts
// as cancelled and questions answer 0.
IPrintUi* SetPrintUi(IPrintUi* ui);
IPrintUi* GetPrintUi();
