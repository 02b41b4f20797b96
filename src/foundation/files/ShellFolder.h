// Folders shown to the user by the desktop, creating a file with the choice
// of another folder when its own cannot take it, and the remains of CD
// recording.
//
// This system lets a program neither list nor raise other programs'
// windows, and has no CD-recording service: FindWindowByTitle and
// IsWindowWithTitle find nothing, AllowForeground does nothing, and the CD
// functions answer that there is no recorder.
#pragma once

#include <functional>

#include "platform/CString.h"

class CFile;

// A top-level window of another program whose title holds the text; never
// found here (null).
void* FindWindowByTitle(const char* text, bool includeExplorer);
bool IsWindowWithTitle(const char* text);
// Lets another program take the foreground; nothing to do here.
void AllowForeground(const char* text);

// Opens the folder for the user through the desktop (SafeShellExecute).
// When that fails and reportFailure is set, warns with text 847 naming the
// folder; the answer is whether it opened.
//
// Deferred, the call is handed to the installed request handler (the GUI
// queues it on its event loop and later calls OpenFolder with deferred off,
// uiframework/desktop/OpenFolderQueue.h) and true is returned at once, whatever the
// later opening gives. Without a handler the folder is opened at once, and
// the answer is true all the same.
bool OpenFolder(const char* folder, bool reportFailure, bool deferred);

// Who answers deferred open-folder requests.
using OpenFolderRequestHandler = std::function<void(const CString& folder, bool reportFailure)>;
// Installs the handler (an empty one: none) and returns the one it replaces.
OpenFolderRequestHandler SetOpenFolderRequestHandler(OpenFolderRequestHandler handler);

// What the folder choice asks of the user. The GUI installs its question
// box and folder picker; tests install recording ones.
class IFolderChoiceUi {
public:
    virtual ~IFolderChoiceUi() = default;
    // The wait cursor, shown from the start of the choice to its end.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // The library's question box: the question, the button captions as one
    // text separated by ';', the default button and the answer for Escape,
    // both counted from 1. The button chosen, counted from 1.
    virtual int AskQuestion(const CString& question, const CString& captions, int defaultButton, int escapeAnswer) = 0;
    // The folder picker with the filter text (text 785), opening in
    // startFolder. True with the folder chosen; false when cancelled.
    virtual bool PickFolder(const CString& filter, const CString& startFolder, CString& chosen) = 0;
};

// Installs the user interface (null: none) and returns the one it replaces;
// the caller keeps ownership. Without one, questions answer as Escape does.
IFolderChoiceUi* SetFolderChoiceUi(IFolderChoiceUi* ui);

// Creates the file (its folder first) and opens it with the flags and
// CFile::modeCreate. When that fails, asks whether to save in the
// application's documents folder (Yes: the picker opens there), in another
// folder (No: the picker opens in the file's folder) or not at all
// (Cancel); a folder picked gets a file of the same name, and so on until
// one opens or the user gives up. format (with one %s for the path) words
// the question's start in place of text 881. pathOut, when given, receives
// the path that was tried last. True when the file is open.
bool OpenFileWithFolderChoice(CFile& file, const char* path, unsigned openFlags, const char* format,
                              CString* pathOut);

bool HasCDRecorder();
CString GetCDRecorderDrive();

// Recording the staged files to CD: there is no recorder here.
struct CCDBurner {
    void Clear() {}
    // 0 recorded, 1 recorded with reservations, -1 failed or no recorder.
    int Burn() { return -1; }
    void Release() {}
};
