// Opening documents, folders and web addresses through the desktop, starting
// other programs, and the small store of values the program keeps where the
// Windows program read the registry.
//
// Opening goes through xdg-open, and only for what may safely be opened: a
// web or mail address, or an existing document or folder given by its full
// path. A program file or a command line is never opened; other programs are
// started only with an argument vector (RunProgram), never through a shell.
//
// The answers are those of the Windows shell call the program was written
// against: above 32 is success, 32 or less one of the codes below.
//
// The store: a private file (mode 0600) beside the settings file, in the
// settings-file format, one section per key path (for example
// "Software\Tarnfeld\Kvistel") and one key per value name ("@" for a key's
// default value). The root key is not part of the section: the store is the
// user's own. Without an application-support object or settings file there
// is no store: reads are empty and writes fail.
#pragma once

#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Process.h"

// Failure answers of the opening functions.
inline constexpr int SE_ERR_FNF = 2;            // the file or folder does not exist
inline constexpr int SE_ERR_ACCESSDENIED = 5;   // a web address could not be opened
inline constexpr int SE_ERR_NOASSOC = 31;       // nothing to open it with, or it may not be opened
// The answer of a successful opening.
inline constexpr int kShellOpenSucceeded = 42;

// The root keys callers name; the store ignores them (see above).
enum HKEY : unsigned {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
};

// How the shell functions start xdg-open, xdg-mime and programs. The
// default runs RunProgram; tests install a recording one.
class CShellRunner {
public:
    virtual ~CShellRunner() = default;
    virtual RunResult Run(const std::vector<std::string>& argv, const RunOptions& options) = 0;
};

// Installs the runner (null: RunProgram) and returns the one it replaces;
// the caller keeps ownership. The kept HTML-handler answer is forgotten.
CShellRunner* SetShellRunner(CShellRunner* runner);

// Whether the shell may open the target: an http, https or mailto address,
// or the full path of an existing folder or of an existing regular file
// that is not a program (no execute permission). No control characters.
bool IsOpenableShellTarget(const CString& target);

// Without parameters: opens the document, folder or address file with the
// desktop's application for it (xdg-open); a relative file name is taken in
// directory. With parameters: starts the program file with them, split by
// the Windows quoting rules, in directory (empty: the current folder).
//
// The setting "SafeShellExecute" (library section of the application's
// settings) 1 waits until xdg-open has handed the target over; 0, the
// default, waits only a moment for an early refusal and lets a slow opener
// finish on its own. Programs are never waited for.
//
// Answers: kShellOpenSucceeded; SE_ERR_FNF for a missing target, a program
// that is not found or an opener that finds no file; SE_ERR_NOASSOC when
// the target may not be opened or nothing can open it; SE_ERR_ACCESSDENIED
// when a web address could not be opened, or a program may not be run.
int SafeShellExecute(const char* file, const char* parameters, const char* directory);

// Opens a document or web address as SafeShellExecute without parameters
// (not waiting); when a web address could not be opened, tells the user to
// check the default browser. True on success.
bool OpenDocument(const char* file);

// Opens a non-empty text as OpenDocument does, without any message, and
// returns the answer; an empty text opens nothing and gives 0.
int OpenWithShell(const char* text);

// Whether the desktop has a default application for web pages (text/html),
// as xdg-mime finds it on a desktop of its own kind, read from the desktop's
// application lists (mimeapps.list of the configuration folders, then
// mimeapps.list, defaults.list and mimeinfo.cache of the data folders'
// "applications"; XDG base directories) without starting a program. Asked
// once; the answer is kept for the run (SetShellRunner forgets it).
bool HasHtmlHandler();

// The full path of a program as the store's "App Paths" key of its file
// name names it ("SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\<name>",
// value "Path": the folder); empty when the store has none.
CString GetAppPath(const char* program);

// The command with which the desktop opens files with the extension ("txt"
// or ".txt"): the Exec line of the default application of the extension's
// type, cut as TrimShellOpenCommand cuts it. False when the extension is
// empty, has no type or the type has no application, and when the cut
// fails.
bool GetShellOpenCommand(const char* extension, CString& result, bool cutAfterProgram, const char* programName,
                         bool unquote);

// The cutting of an open command:
//  1. The arguments go: after the program (the leading text in double
//     quotes, else the first word) each of '%', '-' and '/', in this order,
//     is looked for; when it is found, the text ends at the blank before the
//     word it begins or stands in. The program itself is never cut, so a
//     program path may hold '-' and '/'. Trailing blanks go.
//  2. cutAfterProgram: with a program name, the name must occur in the text
//     (case-sensitive; false when it does not); a double quote right after
//     it ends the text. Without one, a quoted program ends the text after
//     its closing quote (false when the quote is not closed).
//  3. unquote: a text that begins with a double quote becomes what stands
//     between it and the next double quote (or the end).
// False, too, when nothing is left.
bool TrimShellOpenCommand(CString& command, bool cutAfterProgram, const char* programName, bool unquote);

// The store's value (see above): empty when the store, the key or the value
// is missing; "Åtkomst nekad" (text 828) when the store cannot be read.
CString ReadRegistryString(HKEY root, const char* keyPath, const char* valueName);
// Writes a value into the store, creating it private (0600). A null value
// removes the value. False when there is no store or it cannot be written.
bool WriteRegistryString(HKEY root, const char* keyPath, const char* valueName, const char* value);
// The path of the store, empty when there is none.
CString GetRegistryStoreFile();

// The default value of a key of the desktop's file types: for an extension
// (".txt") its type ("text/plain"), for "<type>\shell\open\command" the
// Exec line of the type's default application. Empty for anything else and
// when the desktop does not know it.
CString ReadClassesRootDefault(const char* keyPath);

// Arguments of a parameter text split by the Windows quoting rules: blanks
// and tabs separate arguments outside double quotes; 2n backslashes before
// a double quote give n backslashes and the quote toggles quoting, 2n + 1
// give n backslashes and a literal quote; "" inside quotes is a literal
// quote; other backslashes stand as they are.
std::vector<CString> SplitParameters(const CString& parameters);

// The help entry point of the marked-up texts: reports success; nothing is
// shown yet.
bool MakeModulePath(const char* fileName);
