/*
 * Finds the printer, builds measuring devices from a page set-up and passes finished PDF files on,
 * for CUPS by running its command-line programs and reading their exit code and text. Names are
 * turned into UTF-8 for the commands and back into code page 1252 on return. Callers reach the
 * printers and the user interface through two process-wide pointers, which can be replaced at run
 * time.
 */
#include "printroad/job/PrinterSystem.h"

#include <cstdlib>
#include <utility>

#include "foundation/env/TraceLog.h"
#include "printroad/device/CairoPrintDevice.h"
#include "platform/CodePage.h"
#include "platform/Process.h"

namespace {

// Neither pointer owns its object: whoever installs one must keep it alive until it is replaced.
CPrinterSystem* g_system = nullptr;
IPrintUi* g_ui = nullptr;

// How long the spooler's commands may take.
constexpr int kSpoolerTimeoutMs = 60000;

// CUPS answers in English when asked in the C locale.
const std::vector<std::string> kCLocale{"LC_ALL=C", "LANG=C"};

// Runs one of the spooler's commands in the C locale, keeping its output.
RunResult RunSpooler(const std::vector<std::string>& argv) {
    // Callers must check both finished and exitCode before they trust the output. The C locale
    // matters because the default printer is found by an English phrase.
    RunOptions options;
    options.environment = kCLocale;
    options.captureOutput = true;
    options.timeoutMs = kSpoolerTimeoutMs;
    return RunProgram(argv, options);
}

}  // namespace

CSize PaperSizeOfMode(const CPrinterMode& mode) {
    // The mode's own size counts only when both sides are set; with one of them missing the paper
    // size number decides.
    if (mode.paperWidth > 0 && mode.paperLength > 0) return CSize(mode.paperWidth, mode.paperLength);
    switch (mode.paperSize) {
    case 1:  // Letter
        return CSize(2159, 2794);
    case 5:  // Legal
        return CSize(2159, 3556);
    case 8:  // A3
        return CSize(2970, 4200);
    case 11:  // A5
        return CSize(1480, 2100);
    case 13:  // B5
        return CSize(1820, 2570);
    default:  // A4
        return CSize(2100, 2970);
    }
}

PDeviceCaps PrinterModeCaps(const CPrinterMode& mode, int dpi) {
    CSize paper = PaperSizeOfMode(mode);
    // The paper size is portrait, so orientation 2 swaps the sides before anything is derived from
    // them.
    if (mode.orientation == 2) paper = CSize(paper.cy, paper.cx);
    PDeviceCaps caps;
    caps.logPixelsX = dpi;
    caps.logPixelsY = dpi;
    // 254 tenths of a millimetre make an inch: A4's width of 2100 at 600 dpi gives 2100 * 600 /
    // 254, about 4961 dots.
    caps.physicalWidth = MulDiv(paper.cx, dpi, 254);
    caps.physicalHeight = MulDiv(paper.cy, dpi, 254);
    caps.horzSizeMm = MulDiv(paper.cx, 1, 10);
    caps.vertSizeMm = MulDiv(paper.cy, 1, 10);
    return caps;
}

void CPrinterSystem::GetLayoutPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) {
    // Success with a null handle counts as no printer, so the caller gets two usable handles
    // either way.
    if (GetDefaultPrinter(names, mode) && names && mode) return;
    names = std::make_shared<const CPrinterNames>();
    mode = std::make_shared<const CPrinterMode>();
}

std::unique_ptr<PrintDevice> CPrinterSystem::CreateDevice(const CPrinterNames&, const CPrinterMode& mode) {
    // The printer's name plays no part: two printers with the same mode get devices of the same
    // measurements.
    return CairoPrintDevice::CreateMeasuring(PrinterModeCaps(mode));
}

// CUPS ---------------------------------------------------------------------------

CCupsPrinterSystem::CCupsPrinterSystem(CString lpstatProgram, CString lpProgram)
    : m_lpstat(std::move(lpstatProgram)), m_lp(std::move(lpProgram)) {}

bool CCupsPrinterSystem::GetDefaultPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) {
    std::string destination;
    // LPDEST wins over PRINTER, and an empty variable is passed over. When either is set, lpstat
    // is not started.
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            destination = value;
            break;
        }
    }
    if (destination.empty()) {
        const RunResult run = RunSpooler({codepage::Cp1252ToUtf8(m_lpstat.view()), "-d"});
        if (!run.finished || run.exitCode != 0) return false;
        // The colon is part of the match: without a default, lpstat answers "no system default
        // destination", which has none and so ends in false. "system default destination: office"
        // yields "office".
        const std::string marker = "system default destination:";
        const size_t at = run.output.find(marker);
        if (at == std::string::npos) return false;
        size_t begin = at + marker.size();
        while (begin < run.output.size() && run.output[begin] == ' ') ++begin;
        size_t end = begin;
        while (end < run.output.size() && run.output[end] != '\n' && run.output[end] != '\r' &&
               run.output[end] != ' ')
            ++end;
        destination = run.output.substr(begin, end - begin);
        if (destination.empty()) return false;
    }
    auto printerNames = std::make_shared<CPrinterNames>();
    printerNames->driver = "CUPS";
    printerNames->device = codepage::Utf8ToCp1252(destination);
    printerNames->isDefault = true;
    // A copy of the application's set-up, so a later SetPrinterMode does not change handles
    // already given out. Both results are assigned only at the end; on false the caller's handles
    // are untouched.
    auto printerMode = std::make_shared<CPrinterMode>(m_mode);
    printerMode->deviceName = printerNames->device;
    names = std::move(printerNames);
    mode = std::move(printerMode);
    return true;
}

void CCupsPrinterSystem::GetLayoutPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) {
    auto printerNames = std::make_shared<CPrinterNames>();
    printerNames->driver = "CUPS";
    names = std::move(printerNames);
    mode = std::make_shared<const CPrinterMode>(m_mode);
}

std::vector<std::string> CCupsPrinterSystem::SubmitArguments(const CPrintSubmission& document) {
    std::vector<std::string> args;
    // Without a device name, as GetLayoutPrinter leaves it, no -d is given and lp picks the
    // destination itself.
    if (document.names && !document.names->device.IsEmpty()) {
        args.emplace_back("-d");
        args.push_back(codepage::Cp1252ToUtf8(document.names->device.view()));
    }
    args.emplace_back("-t");
    args.push_back(codepage::Cp1252ToUtf8(document.title.view()));
    // A missing mode or a count below 1 prints one copy. More than one copy therefore implies a
    // mode, which the collate test below relies on.
    const int copies = document.mode && document.mode->copies > 1 ? document.mode->copies : 1;
    args.emplace_back("-n");
    args.push_back(std::to_string(copies));
    if (copies > 1 && document.mode->collate) {
        // Collated copies: each copy is printed whole before the next.
        args.emplace_back("-o");
        args.emplace_back("collate=true");
    }
    // The sides option is passed for one-sided printing too, so the queue's own default does not
    // decide. Values other than 2 and 3 print one-sided.
    const int duplex = document.mode ? document.mode->duplex : 1;
    args.emplace_back("-o");
    args.emplace_back(duplex == 2   ? "sides=two-sided-long-edge"
                      : duplex == 3 ? "sides=two-sided-short-edge"
                                    : "sides=one-sided");
    args.push_back(codepage::Cp1252ToUtf8(document.pdfPath.view()));
    return args;
}

bool CCupsPrinterSystem::Submit(const CPrintSubmission& document) {
    std::vector<std::string> argv{codepage::Cp1252ToUtf8(m_lp.view())};
    const std::vector<std::string> args = SubmitArguments(document);
    argv.insert(argv.end(), args.begin(), args.end());
    const RunResult run = RunSpooler(argv);  // the output (the job id) is not shown
    // True means that lp accepted the document, not that it has been printed.
    if (run.finished && run.exitCode == 0) return true;
    WriteTraceLog(CString("The print queue did not take the document ") + document.title);
    return false;
}

std::vector<CString> CCupsPrinterSystem::ListPrinters() {
    const RunResult run = RunSpooler({codepage::Cp1252ToUtf8(m_lpstat.view()), "-e"});
    std::vector<CString> printers;
    if (!run.finished || run.exitCode != 0) return printers;
    size_t begin = 0;
    while (begin < run.output.size()) {
        size_t end = run.output.find('\n', begin);
        // A last line without a newline ends at the end of the output; begin then moves past the
        // size and the loop stops.
        if (end == std::string::npos) end = run.output.size();
        std::string line = run.output.substr(begin, end - begin);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Lines of blanks only are dropped, so a name in the list is never empty.
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos) printers.push_back(codepage::Utf8ToCp1252(line.substr(first)));
        begin = end + 1;
    }
    return printers;
}

// Installation ---------------------------------------------------------------------

CPrinterSystem* SetPrinterSystem(CPrinterSystem* system) {
    CPrinterSystem* previous = g_system;
    g_system = system;
    return previous;
}

CPrinterSystem& GetPrinterSystem() {
    // Built on the first call and kept for the process, so a mode set on it stays in force, even
    // while another system is installed for a time.
    static CCupsPrinterSystem cups;
    return g_system ? *g_system : cups;
}

bool GetPrinterNames(CString& driver, CString& device, CString& output) {
    PrinterNamesHandle names;
    PrinterModeHandle mode;
    // On false the three texts keep what the caller had in them.
    if (!GetPrinterSystem().GetDefaultPrinter(names, mode) || !names) return false;
    driver = names->driver;
    device = names->device;
    output = names->output;
    return true;
}

IPrintUi* SetPrintUi(IPrintUi* ui) {
    // The returned pointer lets a caller put the earlier interface back when it is done.
    IPrintUi* previous = g_ui;
    g_ui = ui;
    return previous;
}

// Null when none is installed, so callers must test it before use.
IPrintUi* GetPrintUi() { return g_ui; }
