// Shared pieces of the export tests: the Swedish separators, a print user
// interface that answers the save dialog from a queue, and an opener that
// records what it was asked to open.
#pragma once

#include <QApplication>
#include <sys/resource.h>

#include <csignal>

#include <deque>
#include <string>
#include <vector>

#include "NumSeparatorsGuard.h"
#include "foundation/ShellFakes.h"
#include "foundation/values/Num.h"
#include "printroad/job/PrinterSystem.h"

namespace exporttest {

// The amounts read and write "1 234,5" while it lives.
struct SwedishSeparators : NumSeparatorsGuard {
    SwedishSeparators() : NumSeparatorsGuard(',', ' ') {}
};

class QueuedSaveUi : public IPrintUi {
public:
    QueuedSaveUi() : m_previous(SetPrintUi(this)) {}
    ~QueuedSaveUi() override { SetPrintUi(m_previous); }
    QueuedSaveUi(const QueuedSaveUi&) = delete;
    QueuedSaveUi& operator=(const QueuedSaveUi&) = delete;

    bool ShowPrintDialog(PrintDialogData&) override { return false; }
    bool ShowSaveFileDialog(const CString& title, const CString& extension, const CString& filter,
                            const CString& initial, CString& path) override {
        dialogs.push_back(title.str() + "|" + extension.str() + "|" + filter.str() + "|" + initial.str());
        if (answers.empty()) return false;  // cancelled
        path = answers.front();
        answers.pop_front();
        return true;
    }
    int AskQuestion(const CString& text, const CString& captions, int defaultButton, int escapeResult) override {
        questions.push_back(text.str() + " [" + captions.str() + "]");
        return button;
    }

    std::deque<CString> answers;
    std::vector<std::string> dialogs;
    std::vector<std::string> questions;
    int button = 3;

private:
    IPrintUi* m_previous;
};

// What the export asks the desktop to open, as "program argument".
class RecordingOpener {
public:
    std::vector<std::string> Opened() const {
        std::vector<std::string> opened;
        for (const auto& call : m_runner.calls) {
            std::string line;
            for (const std::string& arg : call.argv) line += (line.empty() ? "" : " ") + arg;
            opened.push_back(line);
        }
        return opened;
    }

private:
    RecordingShellRunner m_runner;
};

// While it lives, the disk refuses to let a file grow beyond the bytes (a
// full disk in a test).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previous);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previous)(int) = nullptr;
};

// The clipboard needs an application object.
inline void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_gridprint";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace exporttest
