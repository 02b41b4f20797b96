// Shared set-up of the print job tests: scripted printers and print dialogs,
// the engine state reset around every test, and the PDF tools run with an
// argument vector.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/env/Clock.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/job/PrintHandler.h"
#include "printroad/job/PrinterSystem.h"
#include "printroad/print/PrintEngine.h"
#include "platform/Process.h"

namespace printtest {

// The size of a page as pdfinfo reports it, in points.
struct PdfPageSize {
    double width = 0;
    double height = 0;
};

// Printers for tests: a default printer (or none), devices of fixed metrics
// or the program's own fonts, and a queue that keeps what it is given.
class CScriptedPrinterSystem : public CPrinterSystem {
public:
    struct Submitted {
        CPrintSubmission document;
        // The file's pages as pdfinfo reports them when it is taken.
        int pdfPages = -1;
        std::vector<PdfPageSize> pageSizes;
    };

    CScriptedPrinterSystem() : m_previous(SetPrinterSystem(this)) {
        names.driver = "test";
        names.device = "Skrivare 1";
        names.isDefault = true;
        mode.deviceName = "Skrivare 1";
    }
    ~CScriptedPrinterSystem() override { SetPrinterSystem(m_previous); }
    CScriptedPrinterSystem(const CScriptedPrinterSystem&) = delete;
    CScriptedPrinterSystem& operator=(const CScriptedPrinterSystem&) = delete;

    bool GetDefaultPrinter(PrinterNamesHandle& outNames, PrinterModeHandle& outMode) override {
        if (!hasPrinter) return false;
        outNames = std::make_shared<const CPrinterNames>(names);
        outMode = std::make_shared<const CPrinterMode>(mode);
        return true;
    }

    std::unique_ptr<PrintDevice> CreateDevice(const CPrinterNames& n, const CPrinterMode& m) override {
        devicesMade.push_back(n.device.str());
        if (refusedDevices.count(n.device.str())) return nullptr;
        if (realFonts) return CPrinterSystem::CreateDevice(n, m);
        return std::make_unique<FixedMetricsDevice>(PrinterModeCaps(m));
    }

    bool Submit(const CPrintSubmission& document) override;

    bool hasPrinter = true;
    bool realFonts = false;
    CPrinterNames names;
    CPrinterMode mode;
    std::set<std::string> refusedDevices;
    std::vector<std::string> devicesMade;
    // Submissions from this number on (from 0) are refused.
    int refuseFrom = 1000000;
    std::vector<Submitted> submitted;

private:
    CPrinterSystem* m_previous;
};

// A print user interface that answers from a script and records what it
// was asked.
class CScriptedPrintUi : public IPrintUi {
public:
    CScriptedPrintUi() : m_previous(SetPrintUi(this)) {}
    ~CScriptedPrintUi() override { SetPrintUi(m_previous); }
    CScriptedPrintUi(const CScriptedPrintUi&) = delete;
    CScriptedPrintUi& operator=(const CScriptedPrintUi&) = delete;

    bool ShowPrintDialog(PrintDialogData& data) override {
        ++printDialogs;
        dialogNames = data.names;
        dialogMode = data.mode;
        if (onPrintDialog) return onPrintDialog(data);
        return true;
    }
    bool ShowSaveFileDialog(const CString& title, const CString& extension, const CString& filter,
                            const CString& initialFolder, CString& path) override {
        saveTitle = title;
        saveExtension = extension;
        saveFilter = filter;
        saveInitialFolder = initialFolder;
        if (savePath.IsEmpty()) return false;
        path = savePath;
        return true;
    }
    int AskQuestion(const CString& text, const CString& captions, int defaultButton, int escapeResult) override {
        questions.push_back(text.str() + " [" + captions.str() + "] " + std::to_string(defaultButton) + "/" +
                            std::to_string(escapeResult));
        return answer;
    }

    std::function<bool(PrintDialogData&)> onPrintDialog;
    int printDialogs = 0;
    PrinterNamesHandle dialogNames;
    PrinterModeHandle dialogMode;
    CString savePath;  // empty: the save dialog is cancelled
    CString saveTitle, saveExtension, saveFilter, saveInitialFolder;
    int answer = 0;
    std::vector<std::string> questions;

private:
    IPrintUi* m_previous;
};

// Runs a tool of the test machine and returns its output; fails the test
// when it cannot be run.
inline std::string RunTool(const std::vector<std::string>& argv, int* exitCode = nullptr) {
    RunOptions options;
    options.captureOutput = true;
    options.timeoutMs = 60000;
    options.environment = {"LC_ALL=C.UTF-8"};
    const RunResult run = RunProgram(argv, options);
    EXPECT_TRUE(run.started) << argv[0] << " is not installed (scripts/install-deps.sh)";
    if (exitCode) *exitCode = run.exitCode;
    return run.output;
}

inline std::vector<PdfPageSize> PdfPageSizes(const std::string& path) {
    std::vector<PdfPageSize> sizes;
    const std::string info = RunTool({"pdfinfo", "-f", "1", "-l", "100000", path});
    size_t at = 0;
    while ((at = info.find(" size: ", at)) != std::string::npos) {
        at += 7;
        PdfPageSize size;
        if (std::sscanf(info.c_str() + at, "%lf x %lf", &size.width, &size.height) == 2) sizes.push_back(size);
    }
    return sizes;
}

inline int PdfPageCount(const std::string& path) {
    const std::string info = RunTool({"pdfinfo", path});
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// One line of text of a PDF page as pdftotext lays it out, in points.
struct PdfTextLine {
    std::string text;  // UTF-8 as pdftotext writes it in XML ("&amp;"), words joined by one blank
    double left = 0;
    double right = 0;
    double centre() const { return (left + right) / 2; }
};

// The lines of the page (from 1) with their extents (pdftotext -bbox-layout).
inline std::vector<PdfTextLine> PdfTextLines(const std::string& path, int page = 1) {
    const std::string number = std::to_string(page);
    const std::string xml = RunTool({"pdftotext", "-f", number, "-l", number, "-bbox-layout", path, "-"});
    auto attribute = [](const std::string& tag, const char* name) {
        const std::string key = std::string(name) + "=\"";
        const size_t at = tag.find(key);
        return at == std::string::npos ? -1.0 : std::atof(tag.c_str() + at + key.size());
    };
    std::vector<PdfTextLine> lines;
    size_t at = 0;
    while ((at = xml.find("<line ", at)) != std::string::npos) {
        const size_t tagEnd = xml.find('>', at);
        const size_t end = xml.find("</line>", at);
        if (tagEnd == std::string::npos || end == std::string::npos) break;
        PdfTextLine line;
        const std::string tag = xml.substr(at, tagEnd - at);
        line.left = attribute(tag, "xMin");
        line.right = attribute(tag, "xMax");
        size_t word = tagEnd;
        while ((word = xml.find("<word ", word)) != std::string::npos && word < end) {
            const size_t textStart = xml.find('>', word) + 1;
            const size_t textEnd = xml.find("</word>", textStart);
            if (!line.text.empty()) line.text += ' ';
            line.text += xml.substr(textStart, textEnd - textStart);
            word = textEnd;
        }
        lines.push_back(line);
        at = end;
    }
    return lines;
}

// The text of the file as pdftotext reads it (UTF-8).
inline std::string PdfText(const std::string& path) { return RunTool({"pdftotext", "-layout", path, "-"}); }

// The text of the file without the runs of blanks pdftotext lays out with:
// one blank between words.
inline std::string PdfWords(const std::string& path) {
    const std::string text = PdfText(path);
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty() && out.back() != '\n' && c != '\n') out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

inline bool CScriptedPrinterSystem::Submit(const CPrintSubmission& document) {
    const int index = static_cast<int>(submitted.size());
    if (index >= refuseFrom) return false;
    const std::string path = document.pdfPath.str();
    submitted.push_back(Submitted{document, PdfPageCount(path), PdfPageSizes(path)});
    return true;
}

// Three pages, the second landscape, with Swedish letters on each. With
// newSheet the second page must begin on a new sheet.
class ThreePageReport : public CPrintData {
public:
    explicit ThreePageReport(bool newSheet = false) : m_newSheet(newSheet) {}
    int Print(int) override {
        SetTextStyle(0);
        PrintText(0, "Räkenskapsår 2024 för Åkesson & Öberg AB", 1);
        if (m_newSheet)
            NewPageUnlessEmpty();
        else
            NewPage();
        SetOrientation(2);
        PrintText(0, "Liggande sida: växelkurser för året", 1);
        SetOrientation(1);
        PrintText(0, "Sista sidan: ärenden i ordning", 1);
        return 1;
    }

private:
    bool m_newSheet;
};

// Engine state and clock reset around every test; messages recorded.
class JobTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintEngine();
        SetClockSource([](bool) { return kClockAtDateLine; });
    }
    void TearDown() override {
        ResetPrintEngine();
        SetClockSource({});
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes) out.push_back(box.text.str());
        return out;
    }

    CScriptedMessageOutput messages;
    CScriptedPrinterSystem printers;
    CScriptedPrintUi ui;
    TempFolder temp;
};

}  // namespace printtest
