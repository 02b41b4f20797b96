/*
 * Turns Windows-style shell and registry requests into xdg-open runs, program starts, reads of the
 * desktop's own files, and a store in settings-file format. Text comes in as code page 1252, is
 * converted to UTF-8 for program arguments and type lookups, and is converted back for results.
 * Programs run through one replaceable runner. Looking up an open command goes from extension to
 * MIME type, application id, desktop file and Exec line, which is then trimmed. The runner pointer
 * and the kept HTML answer are shared state, and exchanging the runner resets the answer.
 */
#include "foundation/env/Shell.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string_view>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "platform/CharCase.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/PrivateProfile.h"
#include "platform/WinError.h"

namespace {

constexpr unsigned kIdAccessDenied = 828;
constexpr char kNoBrowserText[] =
    "Sidan du sökte kunde inte öppnas.\r\nKontrollera att du har en webbläsare installerad och att den är vald som "
    "standardwebbläsare.";
constexpr char kSafeShellExecuteKey[] = "SafeShellExecute";
constexpr char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr char kOpenCommandSuffix[] = "\\shell\\open\\command";
constexpr char kStoreFileName[] = "REGISTRY.INI";
// The store's key for a key's default (unnamed) value.
constexpr char kDefaultValueKey[] = "@";

// How long the default policy waits for xdg-open to refuse a target before
// it counts as handed over; xdg-open answers at once when it finds nothing
// to open with, and some openers only return when the document is closed.
constexpr int kOpenerAnswerMs = 2000;
// How long the desktop's type database may take to answer.
constexpr int kQueryMs = 5000;

class CDefaultRunner : public CShellRunner {
public:
    RunResult Run(const std::vector<std::string>& argv, const RunOptions& options) override {
        return RunProgram(argv, options);
    }
};

CShellRunner* g_runner = nullptr;
int g_htmlHandler = -1;  // -1 not asked yet, else 0 or 1

// Looks at g_runner on each call, so an exchanged runner takes effect with the next program run.
CShellRunner& Runner() {
    static CDefaultRunner defaultRunner;
    return g_runner ? *g_runner : defaultRunner;
}

std::string Utf8(const CString& text) { return codepage::Cp1252ToUtf8(text.view()); }

bool StartsWithNoCase(const CString& text, std::string_view prefix) {
    return text.view().size() >= prefix.size() && cp1252::CompareNoCase(text.view().substr(0, prefix.size()), prefix) == 0;
}

bool IsWebAddress(const CString& target) {
    return StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://");
}

bool HasControlCharacter(const CString& text) {
    // Without the cast, letters such as å (0xE5 in code page 1252) would be negative where char is
    // signed, and would count as control characters.
    for (const char ch : text.view())
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return true;
    return false;
}

// The answer of xdg-open for a target, in the shell's codes.
int OpenerAnswer(const RunResult& run, bool webAddress) {
    if (!run.started) return webAddress ? SE_ERR_ACCESSDENIED : SE_ERR_NOASSOC;
    // An opener still running at the time limit has no exit code yet, so it counts as success
    // before the code is looked at. After that, exit code 2 gives SE_ERR_FNF for a document and 3
    // gives SE_ERR_NOASSOC, while a web address gets SE_ERR_ACCESSDENIED for both, the answer on
    // which OpenDocument shows its message.
    if (!run.finished || run.exitCode == 0) return kShellOpenSucceeded;
    if (webAddress) return SE_ERR_ACCESSDENIED;
    return run.exitCode == 2 ? SE_ERR_FNF : SE_ERR_NOASSOC;
}

int OpenTarget(const CString& target, bool wait) {
    const bool web = IsWebAddress(target);
    if (!IsOpenableShellTarget(target)) {
        if (web) return SE_ERR_ACCESSDENIED;
        // Sorts out why a target was refused: what is no full path or does not exist is "not
        // found", while an existing program file is SE_ERR_NOASSOC. The empty test must come
        // before target[0]. A path with control characters is answered before the trace call, so
        // it is not written to the log.
        const bool exists = !target.IsEmpty() && target[0] == '/' &&
                            filesys::GetEntryKind(target) != filesys::EntryKind::kMissing;
        if (!exists || HasControlCharacter(target)) return SE_ERR_FNF;
        WriteTraceLog(FormatString("Not opened through the shell (a program or no document): '%s'", target));
        return SE_ERR_NOASSOC;
    }
    RunOptions options;
    options.timeoutMs = wait ? -1 : kOpenerAnswerMs;
    // The target is a single argument, so blanks in it do not split it. Accepted targets begin
    // with '/' or a scheme, so xdg-open cannot take one for an option.
    const int answer = OpenerAnswer(Runner().Run({"xdg-open", Utf8(target)}, options), web);
    if (answer <= 32) WriteTraceLog(FormatString("xdg-open could not open '%s' (%d)", target, answer));
    return answer;
}

// Puts the program first in the argument vector and the split parameters after it. The answer
// tells only whether the start worked; how the program ends later is not seen.
int StartProgram(const CString& program, const char* parameters, const CString& directory) {
    std::vector<std::string> argv{Utf8(program)};
    for (const CString& argument : SplitParameters(CString(parameters))) argv.push_back(Utf8(argument));
    RunOptions options;
    options.timeoutMs = 0;  // started is enough
    if (!directory.IsEmpty()) options.workingDirectory = filesys::ToNative(directory.view());
    const RunResult run = Runner().Run(argv, options);
    if (run.started) return kShellOpenSucceeded;
    WriteTraceLog(FormatString("Could not start '%s' (errno %d)", program, run.startError));
    // The start error becomes a shell code: no permission is SE_ERR_ACCESSDENIED, a missing file
    // or a path that leads through something that is no folder (ENOTDIR) is SE_ERR_FNF, and the
    // rest, such as ENOEXEC for a file that cannot be run, is SE_ERR_NOASSOC.
    if (run.startError == EACCES || run.startError == EPERM) return SE_ERR_ACCESSDENIED;
    if (run.startError == ENOENT || run.startError == ENOTDIR) return SE_ERR_FNF;
    return SE_ERR_NOASSOC;
}

// The store's answer: the value, or why there is none.
enum class StoreRead { kFound, kMissing, kDenied };

StoreRead ReadStore(const char* keyPath, const char* valueName, CString& value) {
    // Emptied before the first return, so a caller that ignores the answer still ends up with an
    // empty text.
    value.Empty();
    const CString file = GetRegistryStoreFile();
    if (file.IsEmpty() || !keyPath) return StoreRead::kMissing;
    // The last error must be read directly after the failed test, before another call can replace
    // it. Denied is kept apart from missing because ReadRegistryString answers it with a text of
    // its own.
    if (!filesys::CanReadFile(file))
        return winerr::GetLast() == winerr::kAccessDenied ? StoreRead::kDenied : StoreRead::kMissing;
    const char* key = valueName && *valueName ? valueName : kDefaultValueKey;
    // An absent section or key yields the empty default and still counts as kFound, so kFound says
    // only that the store could be read. GetAppPath therefore tests the folder for empty as well.
    value = profile::GetPrivateProfileString(keyPath, key, "", file);
    return StoreRead::kFound;
}

// An XDG base-directory list, the user's folder first: the user's from
// homeVar (else $HOME with homeSuffix), then the ':'-separated dirsVar
// (else fallbackDirs).
std::vector<std::string> XdgFolders(const char* homeVar, const char* homeSuffix, const char* dirsVar,
                                    const char* fallbackDirs) {
    std::vector<std::string> folders;
    const char* home = std::getenv(homeVar);
    // A variable that is set but empty counts as not set. With neither homeVar nor HOME, the list
    // starts with the system folders.
    if (home && *home) {
        folders.emplace_back(home);
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        folders.push_back(std::string(h) + homeSuffix);
    }
    const char* dirs = std::getenv(dirsVar);
    const std::string list = dirs && *dirs ? dirs : fallbackDirs;
    size_t start = 0;
    // Empty parts are dropped: "/a::/b" gives "/a" and "/b". After the last part start becomes
    // size + 1, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// The folders of the desktop's data (XDG base directories), the user's first.
std::vector<std::string> DataFolders() {
    return XdgFolders("XDG_DATA_HOME", "/.local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

// Changes only A to Z and does not depend on the locale, so the bytes of multi-byte UTF-8
// characters pass unchanged.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The type of files with the extension by the shared MIME database's globs
// ("weight:type:*.ext[:flags]"): the heaviest match, the user's database
// first among equals.
std::string MimeTypeOfExtension(const std::string& extension) {
    const std::string glob = "*." + extension;
    std::string best;
    // Starts below zero so that a match of weight 0 is still taken.
    int bestWeight = -1;
    for (const std::string& folder : DataFolders()) {
        std::ifstream in(folder + "/mime/globs2");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // For "50:text/plain:*.txt" a is 2 and b is 13: the weight is "50", the type is the 10
            // characters from 3, and the pattern is the rest from 14. A further ':' at c would end
            // the pattern and begin the flags.
            const size_t a = line.find(':');
            const size_t b = a == std::string::npos ? a : line.find(':', a + 1);
            if (b == std::string::npos) continue;
            const size_t c = line.find(':', b + 1);
            const std::string pattern = line.substr(b + 1, c == std::string::npos ? c : c - b - 1);
            const std::string flags = c == std::string::npos ? std::string() : line.substr(c + 1);
            const bool caseSensitive = flags.find("cs") != std::string::npos;
            // Patterns are compared as whole texts, not expanded: "*.tar.gz" is found only for the
            // extension "tar.gz". Case counts only where the line carries the flag "cs".
            if (caseSensitive ? pattern != glob : LowerAscii(pattern) != LowerAscii(glob)) continue;
            const int weight = std::atoi(line.substr(0, a).c_str());
            // Only a greater weight replaces the match. On a tie the earlier line stays, and
            // DataFolders puts the user's folder first, so the user's database wins.
            if (weight > bestWeight) {
                bestWeight = weight;
                best = line.substr(a + 1, b - a - 1);
            }
        }
    }
    return best;
}

// Undoes the escapes of a desktop-entry string value.
std::string UnescapeDesktopValue(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            // An unknown escape keeps its backslash, so a sequence such as \" reaches the caller
            // as it was written.
            default:
                out += '\\';
                out += value[i];
        }
    }
    return out;
}

// The Exec line of the [Desktop Entry] group of a desktop file; empty when
// the file or the line is missing.
std::string ReadExecLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // Other groups of a desktop file may have Exec lines of their own, so each header
            // switches reading on or off.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || line.compare(0, 4, "Exec") != 0) continue;
        size_t at = 4;
        while (at < line.size() && line[at] == ' ') ++at;
        // Only blanks may stand between "Exec" and '='. This drops longer keys that merely begin
        // with "Exec".
        if (at == line.size() || line[at] != '=') continue;
        ++at;
        while (at < line.size() && line[at] == ' ') ++at;
        return UnescapeDesktopValue(line.substr(at));
    }
    return std::string();
}

// The desktop file of an application id: applications/<id>, where a '-' of
// the id may also stand for a sub-folder.
std::string FindDesktopFile(const std::string& id) {
    // An empty id, as a failed query gives, names no file. Ids with '/' or ".." are refused
    // because they could lead out of the applications folders.
    if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos) return std::string();
    for (const std::string& folder : DataFolders()) {
        // Dashes turn into slashes one at a time from the left, and earlier changes stay:
        // "a-b-c.desktop" is tried first, then "a/b-c.desktop", then "a/b/c.desktop". All forms
        // are tried in one data folder before the next, so the user's folder wins over the
        // system's whatever the form.
        std::string name = id;
        while (true) {
            const std::string path = folder + "/applications/" + name;
            if (std::ifstream(path).good()) return path;
            const size_t dash = name.find('-');
            if (dash == std::string::npos) break;
            name[dash] = '/';
        }
    }
    return std::string();
}

// The folders of the desktop's configuration (XDG base directories), the
// user's first.
std::vector<std::string> ConfigFolders() {
    return XdgFolders("XDG_CONFIG_HOME", "/.config", "XDG_CONFIG_DIRS", "/etc/xdg");
}

// The names of the running desktop (XDG_CURRENT_DESKTOP), in lower case,
// as the desktop-specific lists are named ("gnome-mimeapps.list").
std::vector<std::string> CurrentDesktops() {
    std::vector<std::string> names;
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    const std::string list = value ? value : "";
    size_t start = 0;
    // "Ubuntu:GNOME" gives "ubuntu" and "gnome". The order is kept because the lists of the first
    // desktop are asked first.
    while (start < list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) names.push_back(LowerAscii(list.substr(start, end - start)));
        start = end + 1;
    }
    return names;
}

// The first application of the type in one list file: the entry "type=" of
// one of the groups, its first id.
std::string ApplicationInList(const std::string& path, const std::string& type,
                              std::span<const std::string_view> groups) {
    std::ifstream in(path);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // The header must match the whole line. With several groups accepted, the first usable
            // entry in the file wins, whatever the order of groups.
            inGroup = std::find(groups.begin(), groups.end(), std::string_view(line)) != groups.end();
            continue;
        }
        if (!inGroup) continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        if (key != type) continue;
        std::string ids = line.substr(equals + 1);
        // Leading blanks and empty entries are skipped: ";a.desktop;b.desktop;" gives "a.desktop".
        // If no id is left, the search goes on with later lines instead of ending here.
        size_t first = 0;
        while (first < ids.size() && (ids[first] == ' ' || ids[first] == ';')) ++first;
        const size_t end = ids.find(';', first);
        std::string id = ids.substr(first, end == std::string::npos ? std::string::npos : end - first);
        while (!id.empty() && id.back() == ' ') id.pop_back();
        if (!id.empty()) return id;
    }
    return std::string();
}

// The desktop's default application of a type as xdg-mime finds it on a
// desktop of its own kind, read from the lists themselves (no program is
// started): the configuration folders' "<desktop>-mimeapps.list" and
// "mimeapps.list", then in the data folders' "applications" the same two,
// "defaults.list" and "mimeinfo.cache"; the first list that names one.
std::string DefaultApplicationFromLists(const std::string& type) {
    static constexpr std::string_view kAppsGroups[] = {"[Default Applications]", "[Added Associations]"};
    static constexpr std::string_view kDefaultsGroups[] = {"[Default Applications]"};
    static constexpr std::string_view kCacheGroups[] = {"[MIME Cache]"};
    const std::vector<std::string> desktops = CurrentDesktops();
    // The desktop-specific lists come before the general one: for the desktops "ubuntu" and
    // "gnome" the order is ubuntu-mimeapps.list, gnome-mimeapps.list, mimeapps.list.
    const auto appsLists = [&](const std::string& folder) {
        std::vector<std::string> lists;
        for (const std::string& desktop : desktops) lists.push_back(folder + "/" + desktop + "-mimeapps.list");
        lists.push_back(folder + "/mimeapps.list");
        return lists;
    };
    for (const std::string& folder : ConfigFolders()) {
        for (const std::string& list : appsLists(folder)) {
            std::string id = ApplicationInList(list, type, kAppsGroups);
            if (!id.empty()) return id;
        }
    }
    for (const std::string& data : DataFolders()) {
        const std::string folder = data + "/applications";
        for (const std::string& list : appsLists(folder)) {
            std::string id = ApplicationInList(list, type, kAppsGroups);
            if (!id.empty()) return id;
        }
        // These two belong to the same data folder as the lists above, so the user's
        // mimeinfo.cache is asked before a system folder's mimeapps.list. The cache comes last
        // within its folder.
        std::string id = ApplicationInList(folder + "/defaults.list", type, kDefaultsGroups);
        if (id.empty()) id = ApplicationInList(folder + "/mimeinfo.cache", type, kCacheGroups);
        if (!id.empty()) return id;
    }
    return std::string();
}

// Asks xdg-mime and keeps the first id of its output. A query that does not finish within kQueryMs
// or exits with an error gives an empty id, for which FindDesktopFile finds no file.
std::string QueryDefaultApplication(const std::string& type) {
    RunOptions options;
    options.captureOutput = true;
    options.timeoutMs = kQueryMs;
    const RunResult run = Runner().Run({"xdg-mime", "query", "default", type}, options);
    if (!run.finished || run.exitCode != 0) return std::string();
    std::string id = run.output;
    // Output such as "a.desktop;b.desktop" with a line end after it is cut to "a.desktop".
    const size_t end = id.find_first_of(";\r\n");
    if (end != std::string::npos) id.resize(end);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    return id;
}

}  // namespace

// Only the pointer is kept, so the runner must live until it is replaced. Handing the returned
// pointer back restores the earlier state, null included.
CShellRunner* SetShellRunner(CShellRunner* runner) {
    CShellRunner* previous = g_runner;
    g_runner = runner;
    g_htmlHandler = -1;
    return previous;
}

bool IsOpenableShellTarget(const CString& target) {
    if (target.IsEmpty() || HasControlCharacter(target)) return false;
    // The first scheme that fits decides, and the file system is not asked. Something must follow
    // the scheme: "mailto:" alone is refused, "mailto:a" passes.
    for (const char* scheme : {"https://", "http://", "mailto:"}) {
        const std::string_view s(scheme);
        if (StartsWithNoCase(target, s)) return target.view().size() > s.size();
    }
    if (target[0] != '/') return false;
    const filesys::EntryKind kind = filesys::GetEntryKind(target);
    return kind == filesys::EntryKind::kFolder || kind == filesys::EntryKind::kDocument;
}

int SafeShellExecute(const char* file, const char* parameters, const char* directory) {
    const CString folder(directory ? directory : "");
    CString target(file ? file : "");
    // A ':' marks an address such as "mailto:a", which must not be joined to a folder. A file name
    // that holds a ':' is left as it is for the same reason.
    const bool relative = !target.IsEmpty() && target[0] != '/' && target.Find(':') < 0;
    if (parameters && *parameters) {
        // A bare program name is looked for in PATH; a relative path is
        // taken in the given folder.
        if (relative && target.Find('/') >= 0 && !folder.IsEmpty()) target = CombinePath(folder, target);
        // Program files can be started only on this way, since IsOpenableShellTarget, which
        // refuses them, is asked only by OpenTarget.
        return StartProgram(target, parameters, folder);
    }
    // A relative document name is taken in the given folder.
    if (relative && !folder.IsEmpty()) target = CombinePath(folder, target);
    // A relative name without a folder is passed on as it is, and OpenTarget answers SE_ERR_FNF
    // because it does not begin with '/'.
    return OpenTarget(target, GetLibraryProfileInt(kSafeShellExecuteKey, 0) != 0);
}

bool OpenDocument(const char* file) {
    const int answer = OpenTarget(CString(file ? file : ""), false);
    // OpenTarget gives this code only for web addresses, so a missing document brings no message
    // and shows only in the return value.
    if (answer == SE_ERR_ACCESSDENIED) {
        // A plain box: no icon, no beep, not collected.
        if (CMessageOutput* output = GetMessageOutput()) {
            NoteMessageBoxDuringClick();
            output->ShowMessageBox(CString(kNoBrowserText), MB_OK, 0);
        } else {
            WriteTraceLog(CString("Message box without user interface: ") + kNoBrowserText);
        }
    }
    return answer > 32;
}

int OpenWithShell(const char* text) {
    // 0 lies in the failure range, so a caller that tests for more than 32 treats an empty text as
    // not opened.
    if (!text || !*text) return 0;
    return OpenTarget(CString(text), false);
}

bool HasHtmlHandler() {
    // Read from the lists: the main window asks before it is first shown,
    // where a program started and waited for would hold the start up.
    if (g_htmlHandler < 0) g_htmlHandler = DefaultApplicationFromLists("text/html").empty() ? 0 : 1;
    return g_htmlHandler == 1;
}

CString GetAppPath(const char* program) {
    if (!program || !*program) return CString();
    CString folder;
    // The key constant ends in a backslash, so the program name completes the section name. A
    // store that cannot be read gives an empty path here, not the denial text of
    // ReadRegistryString.
    if (ReadStore(CString(kAppPathsKey) + program, "Path", folder) != StoreRead::kFound || folder.IsEmpty())
        return CString();
    return CombinePath(folder, program);
}

bool GetShellOpenCommand(const char* extension, CString& result, bool cutAfterProgram, const char* programName,
                         bool unquote) {
    result.Empty();
    if (!extension || !*extension) return false;
    const CString typeKey = extension[0] == '.' ? CString(extension) : CString(".") + extension;
    const CString type = ReadClassesRootDefault(typeKey);
    if (type.IsEmpty()) return false;
    // The second of two lookups: ".txt" gave "text/plain", and "text/plain\shell\open\command" now
    // gives the Exec line.
    result = ReadClassesRootDefault(type + kOpenCommandSuffix);
    if (result.IsEmpty()) return false;
    return TrimShellOpenCommand(result, cutAfterProgram, programName, unquote);
}

bool TrimShellOpenCommand(CString& command, bool cutAfterProgram, const char* programName, bool unquote) {
    std::string text(command.view());
    // Where the program ends: after its closing quote, else at the first blank.
    size_t programEnd;
    if (!text.empty() && text[0] == '"') {
        const size_t close = text.find('"', 1);
        programEnd = close == std::string::npos ? text.size() : close + 1;
    } else {
        // Without a blank find gives npos, and min turns that into the whole length.
        programEnd = std::min(text.find(' '), text.size());
    }
    // Example: in "/opt/a-b/x" -n %u, with the path in quotes, the program ends at 12. '%' at 16
    // cuts the text to 15 characters, then '-' at 13 cuts it to 12, and '/' is not found after the
    // program.
    for (const char sign : {'%', '-', '/'}) {
        const size_t at = text.find(sign, programEnd);
        if (at == std::string::npos) continue;
        size_t end = at;
        while (end > programEnd && text[end - 1] != ' ') --end;
        // The whole word goes, with the blank before it: in app --file=%f the '%' at 11 leads back
        // to 4, and "app" remains. programEnd is the lower limit, so a sign attached directly to
        // the program does not shorten it.
        text.resize(end > programEnd ? end - 1 : programEnd);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Stored before the cuts below, so when one of them answers false the caller holds the command
    // without its arguments.
    command = CString(text);

    if (cutAfterProgram) {
        if (programName) {
            const size_t at = text.find(programName);
            if (at == std::string::npos) return false;
            const size_t after = at + std::char_traits<char>::length(programName);
            if (after < text.size() && text[after] == '"') text.resize(after + 1);
        } else if (!text.empty() && text[0] == '"') {
            const size_t close = text.find('"', 1);
            if (close == std::string::npos) return false;
            text.resize(close + 1);
        }
    }
    if (unquote && !text.empty() && text[0] == '"') {
        const size_t close = text.find('"', 1);
        // The text starts at 1, so close - 1 is its length: with the closing quote at 3, two
        // characters are taken. An empty pair of quotes leaves nothing, and the answer is false.
        text = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    command = CString(text);
    return !command.IsEmpty();
}

CString ReadRegistryString(HKEY root, const char* keyPath, const char* valueName) {
    CString value;
    // The denial comes back in place of the value, as a text to show, while a missing value comes
    // back empty.
    if (ReadStore(keyPath, valueName, value) == StoreRead::kDenied) return LoadResString(kIdAccessDenied);
    return value;
}

bool WriteRegistryString(HKEY root, const char* keyPath, const char* valueName, const char* value) {
    const CString file = GetRegistryStoreFile();
    if (file.IsEmpty() || !keyPath || !*keyPath) return false;
    // Created private, and made so again should someone have opened it up.
    if (!filesys::MakePrivateFile(file)) return false;
    // The same substitution as in ReadStore, so a default value written here is found again under
    // "@".
    const char* key = valueName && *valueName ? valueName : kDefaultValueKey;
    return profile::WritePrivateProfileString(keyPath, key, value, file);
}

// Worked out anew on each call, so the store follows the settings file that the application
// support names at that moment.
CString GetRegistryStoreFile() {
    const CAppSupport* support = GetAppSupport();
    if (!support || support->GetSettingsFile().IsEmpty()) return CString();
    return GetFolderOfPath(support->GetSettingsFile()) + kStoreFileName;
}

CString ReadClassesRootDefault(const char* keyPath) {
    const CString key(keyPath ? keyPath : "");
    // An extension has no backslash and at least one character after the dot. The dot is taken off
    // because MimeTypeOfExtension puts "*." in front itself.
    if (key.GetLength() > 1 && key[0] == '.' && key.Find('\\') < 0) {
        return codepage::Utf8ToCp1252(MimeTypeOfExtension(Utf8(key.Mid(1))));
    }
    // The suffix has 19 characters: for "text/plain\shell\open\command" 29 - 19 leaves 10, the
    // length of the type. Zero or less means that no type stands before it.
    const int suffix = key.GetLength() - static_cast<int>(std::char_traits<char>::length(kOpenCommandSuffix));
    if (suffix > 0 && key.Mid(suffix).CompareNoCase(kOpenCommandSuffix) == 0) {
        // This way starts xdg-mime and can take up to kQueryMs, unlike HasHtmlHandler, which reads
        // the lists itself.
        const std::string desktopFile = FindDesktopFile(QueryDefaultApplication(Utf8(key.Left(suffix))));
        return desktopFile.empty() ? CString() : codepage::Utf8ToCp1252(ReadExecLine(desktopFile));
    }
    return CString();
}

std::vector<CString> SplitParameters(const CString& parameters) {
    std::vector<CString> arguments;
    const std::string_view text = parameters.view();
    size_t i = 0;
    while (true) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        // Begun at the first character that is no blank and stored even when it stays empty, so a
        // pair of quotes with nothing inside gives an empty argument. A quote that is not closed
        // runs to the end of the text.
        std::string argument;
        bool quoted = false;
        while (i < text.size()) {
            const char c = text[i];
            if (!quoted && (c == ' ' || c == '\t')) break;
            if (c == '\\') {
                size_t backslashes = 0;
                while (i < text.size() && text[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                // Three backslashes and a quote give one backslash and a literal quote, both used
                // up here. With two, one backslash is added and the quote is left for the next
                // round, which toggles quoting.
                if (i < text.size() && text[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
                continue;
            }
            if (c == '"') {
                // Must be tested before the toggle: the doubled quote adds one quote and quoting
                // stays on, so "a""b c" is the single argument a"b c.
                if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += c;
            ++i;
        }
        arguments.emplace_back(argument);
    }
    return arguments;
}

bool MakeModulePath(const char* fileName) {
    // The help these texts name has no viewer yet; the caller expects true.
    return true;
}
