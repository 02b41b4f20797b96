/*
 * Opens folders through the desktop and creates files, offering another folder when the first
 * cannot take the file. Two process-wide hooks tie it to the GUI: a handler that takes over
 * deferred open requests, and an interface that asks the questions and shows the picker. Both may
 * be unset; opening then happens at once and a failed creation counts as given up. The window and
 * CD functions are fixed answers.
 */
#include "foundation/files/ShellFolder.h"

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "platform/File.h"

namespace {

constexpr unsigned kIdFolderFilter = 785;
constexpr unsigned kIdCannotOpen = 847;
constexpr unsigned kIdCannotCreate = 881;
constexpr unsigned kIdSuggestDocuments = 882;
constexpr unsigned kIdButtons = 883;

// The values are button positions counted from 1, so they must follow the order of the captions in
// text 883.
enum ChoiceAnswer : int { kDocumentsFolder = 1, kOtherFolder = 2, kGiveUp = 3 };

// A local static is built on first use, so the handler can be installed even during static
// initialisation.
OpenFolderRequestHandler& RequestHandler() {
    static OpenFolderRequestHandler handler;
    return handler;
}

IFolderChoiceUi* g_ui = nullptr;

CString DocumentsFolder() {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetDocumentsFolder() : CString();
}

// Keeps the wait cursor up while the choice runs.
class WaitCursorScope {
public:
    // The pointer is read again at destruction, so the same interface must stay installed until
    // the scope ends.
    WaitCursorScope() {
        if (g_ui) g_ui->BeginWaitCursor();
    }
    ~WaitCursorScope() {
        if (g_ui) g_ui->EndWaitCursor();
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace

void* FindWindowByTitle(const char* text, bool includeExplorer) { return nullptr; }

bool IsWindowWithTitle(const char* text) { return FindWindowByTitle(text, false) != nullptr; }

void AllowForeground(const char* text) {}

bool OpenFolder(const char* folder, bool reportFailure, bool deferred) {
    const CString path(folder ? folder : "");
    if (deferred) {
        // Copied for the handler: the caller's text may be gone when the
        // queued call runs.
        if (const OpenFolderRequestHandler handler = RequestHandler())
            handler(path, reportFailure);
        else
            OpenFolder(path, reportFailure, false);
        return true;
    }
    // As with ShellExecute, results up to 32 are error codes: 33 counts as opened, 2 goes on to
    // the warning.
    if (SafeShellExecute(path, nullptr, nullptr) > 32) return true;
    if (reportFailure) MessageWarning(FormatResString(kIdCannotOpen, path));
    return false;
}

OpenFolderRequestHandler SetOpenFolderRequestHandler(OpenFolderRequestHandler handler) {
    // A moved-from std::function has an unspecified state, so the slot is assigned anew right
    // away.
    OpenFolderRequestHandler previous = std::move(RequestHandler());
    RequestHandler() = std::move(handler);
    return previous;
}

IFolderChoiceUi* SetFolderChoiceUi(IFolderChoiceUi* ui) {
    IFolderChoiceUi* previous = g_ui;
    g_ui = ui;
    return previous;
}

bool OpenFileWithFolderChoice(CFile& file, const char* path, unsigned openFlags, const char* format,
                              CString* pathOut) {
    const WaitCursorScope wait;
    const CString firstPath(path ? path : "");
    // A failure here is not checked; it shows when Open fails below.
    CreateFolderTree(GetFolderOfPath(firstPath));
    CString local;
    CString& current = pathOut ? *pathOut : local;
    current = firstPath;
    while (true) {
        if (file.Open(current, openFlags | CFile::modeCreate)) return true;

        // This system has no drive letters, so the suggestion of the
        // documents folder is always made.
        CString question = format && *format ? FormatString(format, current) : FormatResString(kIdCannotCreate, current);
        question += FormatResString(kIdSuggestDocuments, MapDocumentsPath(DocumentsFolder()));
        // Without an interface the answer stays kGiveUp and the loop returns, so PickFolder below
        // is reached only with g_ui set.
        int answer = kGiveUp;
        if (g_ui)
            answer = g_ui->AskQuestion(question, LoadResString(kIdButtons), 1, kGiveUp);
        else
            WriteTraceLog(CString("Folder choice without user interface: ") + question);

        CString start;
        if (answer == kDocumentsFolder) {
            start = DocumentsFolder();
            if (!start.IsEmpty() && !IsFolder(start)) CreateFolderTree(start);
        } else if (answer == kOtherFolder) {
            // Taken from the last path tried, so after a failed second folder the picker opens
            // there.
            start = GetFolderOfPath(current);
        } else {
            return false;
        }
        CString chosen;
        if (!g_ui->PickFolder(LoadResString(kIdFolderFilter), start, chosen) || chosen.IsEmpty()) return false;
        AddBackslash(chosen);
        // The name comes from the first path: "/a/x.dat" with "/b" picked is tried next as
        // "/b/x.dat".
        current = chosen + GetFileNameOfPath(firstPath);
    }
}

bool HasCDRecorder() { return false; }

CString GetCDRecorderDrive() { return CString(); }
