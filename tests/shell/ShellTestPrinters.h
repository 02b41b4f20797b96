// A printer, a print user interface and a printout for the shell's print
// tests: pages measured with fixed metrics, a queue that keeps what it is
// given, a print dialog, a save-file dialog and questions answered from a
// script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printroad/device/FixedMetricsDevice.h"
#include "printroad/job/PrinterSystem.h"
#include "printroad/print/PrintData.h"

class ShellTestPrinters : public CPrinterSystem, public IPrintUi {
public:
    ShellTestPrinters() : m_previousSystem(SetPrinterSystem(this)), m_previousUi(SetPrintUi(this)) {
        m_names.driver = "test";
        m_names.device = "Skrivare 1";
        m_names.isDefault = true;
        m_mode.deviceName = "Skrivare 1";
    }
    ~ShellTestPrinters() override {
        SetPrinterSystem(m_previousSystem);
        SetPrintUi(m_previousUi);
    }
    ShellTestPrinters(const ShellTestPrinters&) = delete;
    ShellTestPrinters& operator=(const ShellTestPrinters&) = delete;

    bool GetDefaultPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) override {
        names = std::make_shared<const CPrinterNames>(m_names);
        mode = std::make_shared<const CPrinterMode>(m_mode);
        return true;
    }
    std::unique_ptr<PrintDevice> CreateDevice(const CPrinterNames&, const CPrinterMode& mode) override {
        if (refuseDevices) return nullptr;
        return std::make_unique<FixedMetricsDevice>(PrinterModeCaps(mode));
    }
    bool Submit(const CPrintSubmission& document) override {
        submittedPages.push_back(document.pageCount);
        return acceptSubmissions;
    }
    bool ShowPrintDialog(PrintDialogData&) override {
        ++printDialogs;
        return printDialogAnswer;
    }
    // Answers with savePath; an empty one cancels.
    bool ShowSaveFileDialog(const CString& title, const CString&, const CString&, const CString& initialFolder,
                            CString& path) override {
        saveTitles.push_back(title.str());
        saveFolders.push_back(initialFolder.str());
        if (savePath.IsEmpty()) return false;
        path = savePath;
        return true;
    }
    // Records "text [captions]" and answers questionAnswer (Escape's
    // answer while it is 0).
    int AskQuestion(const CString& text, const CString& captions, int, int escapeResult) override {
        questions.push_back(text.str() + " [" + captions.str() + "]");
        return questionAnswer != 0 ? questionAnswer : escapeResult;
    }

    std::vector<int> submittedPages;
    // No device can be made: nothing is laid out.
    bool refuseDevices = false;
    bool acceptSubmissions = true;
    int printDialogs = 0;
    bool printDialogAnswer = true;
    CString savePath;
    std::vector<std::string> saveTitles;
    std::vector<std::string> saveFolders;
    std::vector<std::string> questions;
    int questionAnswer = 0;

private:
    CPrinterNames m_names;
    CPrinterMode m_mode;
    CPrinterSystem* m_previousSystem;
    IPrintUi* m_previousUi;
};

// A printout of a number of pages, one line each; it records the options it
// was printed with and how often it was let go.
class NumberedPages : public CPrintData {
public:
    explicit NumberedPages(int pages) : m_pages(pages) {}
    int Print(int param) override {
        options.push_back(param);
        for (int page = 0; page < m_pages; ++page) {
            if (page > 0) NewPage();
            PrintText(0, "Sida " + CString(std::to_string(page + 1)), 1);
        }
        return 1;
    }
    bool EndPrint() override {
        ++ended;
        return true;
    }
    std::vector<int> options;
    int ended = 0;

private:
    int m_pages;
};
