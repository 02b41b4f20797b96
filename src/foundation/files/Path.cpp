/*
 * Takes paths apart and joins them, finds the user's standard folders, and asks the disk about the
 * state and times of files. The text functions work on the characters alone; many results are in
 * folder form, that is, ending in '/', which the prefix replacements at the end depend on.
 * Standard folders come from environment variables, the password database and the desktop's
 * settings, and pass through GetSpecialFolder to the functions that swap such a folder for a
 * display name or another prefix. The disk queries rest on filesys::GetStatus and the last error
 * it leaves.
 */
#include "foundation/files/Path.h"

#include <pwd.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/env/OSVersionInfo.h"
#include "platform/CharCase.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

// SplitPathParts accepts both separators, whereas AddBackslash, RemoveBackslash and Join look at
// '/' alone.
bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

// The length test comes first, so a text shorter than the prefix never matches. An empty prefix
// matches every text; callers have to rule it out.
bool StartsWithNoCase(const CString& text, const CString& prefix) {
    return text.GetLength() >= prefix.GetLength() &&
           cp1252::CompareNoCase(text.view().substr(0, prefix.view().size()), prefix.view()) == 0;
}

// The joining rule shared by CombineFolderPath, CombinePath and AppendPath.
void Join(CString& folder, const char* name) {
    // Exactly one '/' of the two sides is kept: "a/" with "/b" and "a" with "b" both give "a/b".
    // An empty folder gets no separator, so "b" stays relative.
    if (name && name[0] != '/')
        AddBackslash(folder);
    else
        RemoveBackslash(folder);
    folder += name;
}

std::string EnvValue(const char* name) {
    // A variable that is not set reads as an empty text, because a std::string must not be built
    // from a null pointer.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = EnvValue("HOME");
    if (!home.empty()) return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when the user has no record, and then found is null. pw_dir points
    // into buffer, so it is copied before the function returns.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        home = found->pw_dir;
    return home;
}

// An XDG base folder: the variable's value when it is an absolute path,
// else the default below the home folder; empty without a home folder.
std::string XdgFolder(const char* variable, const char* defaultBelowHome) {
    const std::string value = EnvValue(variable);
    if (!value.empty() && value[0] == '/') return value;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/" + defaultBelowHome;
}

// The user's documents folder as the desktop names it in
// user-dirs.dirs (XDG_DOCUMENTS_DIR="$HOME/Dokument"), else ~/Documents.
std::string XdgDocumentsFolder() {
    const std::string home = HomeFolder();
    if (home.empty()) return std::string();
    const std::string config = XdgFolder("XDG_CONFIG_HOME", ".config");
    // If the file is missing the loop does not run and the default below applies.
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        // The key must start the line, which also passes over lines commented out with '#'.
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Done after the quotes are off: "$HOME/Dokument" with the home folder /home/u becomes
        // /home/u/Dokument.
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        // A value that is not absolute is passed over and the search goes on with the next line.
        if (!value.empty() && value[0] == '/') return value;
    }
    return home + "/Documents";
}

std::string SpecialFolderNative(int id) {
    switch (id) {
        case CSIDL_APPDATA: return XdgFolder("XDG_CONFIG_HOME", ".config");
        case CSIDL_LOCAL_APPDATA:
        case CSIDL_COMMON_APPDATA: return XdgFolder("XDG_DATA_HOME", ".local/share");
        case CSIDL_PERSONAL: return XdgDocumentsFolder();
        // The empty text makes GetSpecialFolder answer false for an unknown id.
        default: return std::string();
    }
}

// Mount points in /proc/self/mounts write a blank as \040 and so on.
std::string UnescapeMountField(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The bound makes sure that three characters follow the backslash; a shorter tail is
        // copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                // Octal 040 is 32, the blank. The three digits are skipped here and the backslash
                // by the loop's own step.
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

}  // namespace

void AddBackslash(CString& path) {
    // An empty path stays empty; a '/' would turn "no folder" into the root.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
}

void RemoveBackslash(CString& path) {
    // Takes off a single '/', so the root "/" becomes empty. Callers that can meet the root have
    // to deal with that.
    if (!path.IsEmpty() && path[path.GetLength() - 1] == '/') path.Delete(path.GetLength() - 1);
}

CString CombineFolderPath(const CString& folder, const char* name) {
    CString result(folder);
    Join(result, name);
    AddBackslash(result);
    return result;
}

CString CombinePath(const CString& folder, const char* name) {
    CString result(folder);
    Join(result, name);
    return result;
}

void AppendPath(CString& path, const char* name) { Join(path, name); }

void AppendPathNoCheck(CString& path, const char* name) {
    // Unlike AppendPath this leaves a leading '/' of the name in place: "a" and "/b" give "a//b".
    AddBackslash(path);
    path += name;
}

void AppendExtension(CString& path, const char* extension) {
    // "txt" and ".txt" lead to the same result; an empty extension leaves a closing dot.
    if (!extension || extension[0] != '.') path += '.';
    path += extension;
}

void SplitPathParts(const CString& path, CString* drive, CString* folder, CString* name, CString* extension) {
    // The parts are views into the text of path, so none of the outputs may be the path object
    // itself.
    const std::string_view text = path.view();
    size_t folderEnd = 0;  // one past the last separator
    for (size_t i = 0; i < text.size(); ++i)
        if (IsSeparator(text[i])) folderEnd = i + 1;
    size_t extStart = text.rfind('.');
    // A dot before the last separator belongs to a folder: in "docs/v1.2/readme" the dot is at 7
    // and folderEnd is 10, so there is no extension.
    if (extStart == std::string_view::npos || extStart < folderEnd) extStart = text.size();

    const std::string_view folderPart = text.substr(0, folderEnd);
    const std::string_view namePart = text.substr(folderEnd, extStart - folderEnd);
    const std::string_view extPart = text.substr(extStart);
    // One part over its limit empties all of the outputs, not just its own.
    const bool tooLong = folderPart.size() > static_cast<size_t>(kMaxPathLength) ||
                         namePart.size() > static_cast<size_t>(kMaxNameLength) ||
                         extPart.size() > static_cast<size_t>(kMaxNameLength);
    // Paths here carry no drive, so this output is always empty.
    if (drive) drive->Empty();
    if (folder) *folder = tooLong ? CString() : CString(folderPart);
    if (name) *name = tooLong ? CString() : CString(namePart);
    if (extension) *extension = tooLong ? CString() : CString(extPart);
}

void SplitPath(const CString& path, CString* folder, CString* name, CString* extension) {
    // Collected in locals first, so that here an output may be the same object as path.
    CString drive, folderPart, namePart, extPart;
    SplitPathParts(path, &drive, &folderPart, &namePart, &extPart);
    if (folder) {
        *folder = drive + folderPart;
        AddBackslash(*folder);
    }
    // Whether the caller asks for the extension decides what name means: with it the bare title,
    // without it the full file name.
    if (extension) {
        if (name) *name = namePart;
        *extension = extPart;
    } else if (name) {
        *name = namePart + extPart;
    }
}

void SplitPathUNC(const CString& path, CString* server, CString* share, CString* drive, CString* folder, CString* name,
                  CString* extension) {
    CString folderPart, serverPart, sharePart;
    SplitPathParts(path, drive, &folderPart, name, extension);
    if (path.GetLength() >= 2 && path[0] == '/' && path[1] == '/' && folderPart.GetLength() > 2) {
        // "//srv/data/docs/a.txt" has the folder part "//srv/data/docs/". The '/' at 5 ends the
        // server "//srv", the next one ends the share "data", and "/docs/" remains as folder.
        const int i = folderPart.Find('/', 2);
        if (i >= 0) {
            serverPart = folderPart.Left(i);
            folderPart = folderPart.Mid(i);
            // For "//srv/x" only "/" is left at this point; the length test then leaves the share
            // empty.
            const int j = folderPart.GetLength() > 1 ? folderPart.Find('/', 1) : -1;
            if (j >= 0) {
                sharePart = folderPart.Mid(1, j - 1);
                folderPart = folderPart.Mid(j);
            }
        }
    }
    if (server) *server = serverPart;
    if (share) *share = sharePart;
    if (folder) *folder = folderPart;
}

CString GetFolderOfPath(const CString& path) {
    CString folder;
    SplitPath(path, &folder, nullptr, nullptr);
    return folder;
}

CString GetFileNameOfPath(const CString& path) {
    CString name;
    SplitPath(path, nullptr, &name, nullptr);
    return name;
}

CString GetFileTitleOfPath(const CString& path) {
    // extension is requested only to keep it out of name.
    CString name, extension;
    SplitPath(path, nullptr, &name, &extension);
    return name;
}

CString GetExtensionOfPath(const CString& path) {
    CString name, extension;
    SplitPath(path, nullptr, &name, &extension);
    return extension;
}

CString GetParentFolder(const CString& folder) {
    CString path(folder);
    // Without this the split would give the folder itself back: "/a/b/" has to become "/a/b" for
    // the result "/a/".
    RemoveBackslash(path);
    CString parent = GetFolderOfPath(path);
    // The root is its own parent.
    if (parent.IsEmpty() && !folder.IsEmpty() && folder[0] == '/') parent = "/";
    return parent;
}

CString GetPathRoot(const CString& path) {
    CString server, share, drive;
    SplitPathUNC(path, &server, &share, &drive, nullptr, nullptr, nullptr);
    // server still has its leading "//", so the root reads "//srv/data/". For a path without a
    // server drive is empty and the result is "/".
    if (!server.IsEmpty()) return server + "/" + share + "/";
    return drive + "/";
}

bool GetSpecialFolder(CString& folder, int id) {
    const std::string native = SpecialFolderNative(id);
    folder = filesys::FromNative(native);
    AddBackslash(folder);
    // AddBackslash leaves an empty text alone, so empty still means that no folder is known.
    // Whether the folder exists is not tested.
    return !folder.IsEmpty();
}

CString GetHomeFolder() {
    CString folder = filesys::FromNative(HomeFolder());
    AddBackslash(folder);
    return folder;
}

bool GetSpecialFolderDisplayName(CString& name, int id) {
    CString folder;
    name.Empty();
    if (!GetSpecialFolder(folder, id)) return false;
    // With the closing '/' in place the file name part would be empty; "/home/u/Documents" gives
    // "Documents".
    RemoveBackslash(folder);
    name = GetFileNameOfPath(folder);
    return !name.IsEmpty();
}

CString GetCurrentDir() { return filesys::GetCurrentFolder(); }

CString GetTempDir(const char* variableName) {
    // The variable the caller names is taken as it is, even when relative or empty, while TMPDIR
    // counts only as an absolute path.
    if (variableName && std::getenv(variableName)) {
        CString folder = filesys::FromNative(std::getenv(variableName));
        AddBackslash(folder);
        return folder;
    }
    const std::string tmp = EnvValue("TMPDIR");
    CString folder = filesys::FromNative(!tmp.empty() && tmp[0] == '/' ? tmp : std::string("/tmp"));
    AddBackslash(folder);
    return folder;
}

CString GetFirstCDDrive() {
    std::ifstream mounts("/proc/self/mounts");
    std::string device, mountPoint, type;
    std::string rest;
    while (mounts >> device >> mountPoint >> type) {
        // Reads off the remaining fields, so that the next round starts with the device of the
        // next line.
        std::getline(mounts, rest);
        if (type == "iso9660" || type == "udf") {
            CString folder = filesys::FromNative(UnescapeMountField(mountPoint));
            AddBackslash(folder);
            return folder;
        }
    }
    return CString();
}

int GetPathState(const CString& path) {
    if (path.IsEmpty()) return kPathBad;
    filesys::FileStatus status;
    if (filesys::GetStatus(path, status)) return (status.attributes & filesys::kAttrDirectory) ? kPathIsFolder : kPathIsFile;
    // Reads the error GetStatus has just left, so no other call may come between. Only
    // kPathNotFound says that the name is free; GetUniqueName relies on that.
    switch (winerr::GetLast()) {
        case winerr::kFileNotFound: return kPathNotFound;
        case winerr::kBadNetPath: return kPathNetPathNotFound;
        case winerr::kBadNetName: return kPathNetNameNotFound;
        default: return kPathBad;
    }
}

bool IsFolder(const CString& path) { return GetPathState(path) == kPathIsFolder; }

bool FileExists(const CString& path) {
    if (path.IsEmpty() || path.GetLength() > kMaxPathLength) return false;
    filesys::FileStatus status;
    // True for a folder too; IsFolder tells the two apart.
    return filesys::GetStatus(path, status);
}

bool WaitForFile(const CString& path) {
    // Worked out once per process, at the first call.
    static const bool waits = [] {
        const COSVersionInfo version;
        return version.IsVistaOrLater() && (!version.IsVista() || !version.GetServicePack().IsEmpty());
    }();
    if (waits) {
        // Blocks the calling thread for up to 29 * 500 ms = 14.5 seconds, with a last look after
        // the loop.
        for (int pass = 0; pass < 29; ++pass) {
            if (FileExists(path)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    return FileExists(path);
}

bool FileTimeToLocal(filesys::FileTime fileTime, CPDate& date, CPTime& time) {
    int64_t seconds;
    long nanoseconds;
    filesys::FileTimeToUnix(fileTime, seconds, nanoseconds);
    const time_t when = static_cast<time_t>(seconds);
    struct tm local;
    if (!localtime_r(&when, &local)) {
        // Values outside the range of a date and a time, so that neither output keeps what it held
        // before.
        date.SetDate(0, 0, 0);
        time.SetTime(99, 99, 99);
        return false;
    }
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 stand for January 2024.
    const bool dateOk = date.SetDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) != 0;
    // A leap second reads as the last second of its minute.
    const bool timeOk = time.SetTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec) != 0;
    return dateOk && timeOk;
}

bool GetFileStatus(const CString& path, CPFileStatus& status) {
    filesys::FileStatus fileStatus;
    CString fullName;
    // The chain stops at the first step that fails. Size, attribute and name are then reset below,
    // but dates and times already written stay as they are.
    if (filesys::GetStatus(path, fileStatus) && filesys::MakeAbsolutePath(path, fullName) &&
        FileTimeToLocal(fileStatus.creationTime, status.creationDate, status.creationTime) &&
        FileTimeToLocal(fileStatus.lastWriteTime, status.lastWriteDate, status.lastWriteTime) &&
        FileTimeToLocal(fileStatus.lastAccessTime, status.lastAccessDate, status.lastAccessTime)) {
        status.size = fileStatus.size;
        // Only the low eight attribute bits fit the field, and the "normal" bit is left out.
        status.attribute = static_cast<uint8_t>(fileStatus.attributes & 0xFF & ~filesys::kAttrNormal);
        status.fullName = fullName.IsEmpty() ? CString("/") : fullName;
        return true;
    }
    status.size = 0;
    status.attribute = 0;
    status.fullName.Empty();
    return false;
}

CString GetForbiddenFileNameChars() { return CString("<>:\"/\\|*?\t\r\n"); }

bool IsValidFileName(const CString& name) {
    // A blank at the end is refused before the trimming hides it; blanks in front are let through.
    // The length is not tested.
    if (name.IsEmpty() || name[name.GetLength() - 1] == ' ') return false;
    CString trimmed(name);
    trimmed.Trim();
    if (trimmed == "." || trimmed == "..") return false;
    return trimmed.FindOneOf(GetForbiddenFileNameChars()) < 0;
}

// Stricter than IsValidFileName about dots: "v1.2" is refused here, as are "." and "..".
bool IsValidFolderName(const CString& name) { return name.FindOneOf("/\\:*?\"<>|.") < 0; }

CString MakeValidFileName(const CString& name) {
    CString result(name);
    const CString forbidden = GetForbiddenFileNameChars();
    // Each forbidden character becomes '_', so "a:b?" turns into "a_b_". Tabs and line ends are
    // replaced as well, before Trim could remove them.
    for (int i = 0; i < forbidden.GetLength(); ++i) result.Replace(forbidden[i], '_');
    result.Trim();
    if (result.IsEmpty())
        result = "_";
    else if (result == ".")
        result = "_._";
    else if (result == "..")
        result = "_.._";
    // The name on the disk is UTF-8, where a letter outside ASCII takes more
    // than one byte: cut whole characters until it fits.
    if (result.GetLength() > kMaxNameLength) result = result.Left(kMaxNameLength);
    // The length is measured in the converted form but cut in the one-byte form, so no UTF-8
    // sequence is split.
    while (filesys::ToNative(result.view()).size() > static_cast<size_t>(kMaxNameLength))
        result = result.Left(result.GetLength() - 1);
    return result;
}

CString MapDocumentsPath(const CString& path) {
    CString display;
    if (!GetSpecialFolderDisplayName(display, CSIDL_PERSONAL)) return path;
    AddBackslash(display);
    CString real;
    if (!GetSpecialFolder(real, CSIDL_PERSONAL)) return path;
    CString result(path);
    // Lets the folder itself match when given without its '/'. The '/' that ends real keeps a
    // neighbour such as "/home/u/Documents2" from matching.
    if (cp1252::CompareNoCase((result + "/").view(), real.view()) == 0) result += "/";
    // "/home/u/Documents/a.txt" becomes "Documents/a.txt".
    if (StartsWithNoCase(result, real)) result = display + result.Mid(real.GetLength());
    return result;
}

CString RestoreSpecialFolderPath(const CString& path, int id) {
    CString display, real;
    if (!GetSpecialFolderDisplayName(display, id) || !GetSpecialFolder(real, id)) return path;
    CString result(path);
    // Has to come before display gets its '/': the bare "Documents" is compared with the bare name
    // and then completed to fit the prefix test.
    if (cp1252::CompareNoCase(result.view(), display.view()) == 0) result += "/";
    AddBackslash(display);
    if (StartsWithNoCase(result, display)) result = real + result.Mid(display.GetLength());
    return result;
}

CString ReplaceSpecialFolderPrefix(const CString& path, int id, const CString& replacement) {
    CString real;
    // The folder given without its closing '/' does not match and comes back unchanged.
    if (!GetSpecialFolder(real, id) || !StartsWithNoCase(path, real)) return path;
    CString with(replacement);
    AddBackslash(with);
    return with + path.Mid(real.GetLength());
}

CString RestoreSpecialFolderPrefix(const CString& path, int id, const CString& replacement) {
    CString real;
    if (!GetSpecialFolder(real, id)) return path;
    CString with(replacement);
    AddBackslash(with);
    // An empty replacement would match every path and put the folder in front of all of them.
    if (with.IsEmpty() || !StartsWithNoCase(path, with)) return path;
    return real + path.Mid(with.GetLength());
}
