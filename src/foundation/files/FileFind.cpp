/*
 * Searches a folder by wildcard pattern and reports on the entries found. FindFile reads the whole
 * listing at once, keeps the matching names sorted in m_names and notes the folder in m_root;
 * FindNextFile then walks that list by m_next and reads an entry's status when its turn comes. The
 * getters answer from m_name and m_status, guarded by m_hasEntry, so they need a successful
 * FindNextFile first. Failed searches leave their reason in the last-error value of winerr.
 */
#include "foundation/files/FileFind.h"

#include <algorithm>

#include "foundation/files/Path.h"
#include "platform/CharCase.h"
#include "platform/WinError.h"

namespace {

bool SameCharNoCase(char a, char b) { return cp1252::ToUpper(a) == cp1252::ToUpper(b); }

// '*' any run, '?' one character, the rest compared without regard to case.
bool Glob(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0;
    // starP is the last '*' met (npos while there is none) and starN the place in the name where
    // the text after that '*' is being tried.
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // The '*' is tested before the literal comparison, so a '*' in the pattern acts as a
        // wildcard even where the name holds the same character.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameCharNoCase(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Mismatch after a '*': let it swallow one more character and retry. "*ab" on "aab"
            // first matches 'a' at 0, fails at 1, restarts there with starN = 1 and then matches
            // to the end. starN grows with each retry, so the loop ends.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over after trailing '*' means the name was too short, as with "a?" and "a".
    return p == pattern.size();
}

}  // namespace

bool MatchesFindPattern(const CString& pattern, const CString& name) {
    const std::string_view p = pattern.view();
    const std::string_view n = name.view();
    if (Glob(p, n)) return true;
    // "x.*" also takes a name without a dot, "x." only such a name.
    if (p.size() >= 2 && p.substr(p.size() - 2) == ".*" && Glob(p.substr(0, p.size() - 2), n)) return true;
    // "*." takes "makefile" through the shortened pattern "*", but not "a.txt", which has a dot.
    if (!p.empty() && p.back() == '.' && n.find('.') == std::string_view::npos && Glob(p.substr(0, p.size() - 1), n))
        return true;
    return false;
}

// Within a destructor the virtual CloseContext that Close calls resolves to this class's version,
// not to an override in a derived class.
CPFileFind::~CPFileFind() { Close(); }

void CPFileFind::Close() {
    m_hasEntry = false;
    m_name.Empty();
    m_status = filesys::FileStatus();
    // CloseContext runs only for a search that FindFile completed, and m_open is cleared after it.
    if (m_open) CloseContext();
    m_open = false;
}

bool CPFileFind::CloseContext() {
    m_names.clear();
    m_next = 0;
    return true;
}

bool CPFileFind::FindFile(const char* pattern, unsigned /*unused*/) {
    Close();
    const CString text(pattern ? pattern : "*.*");
    const int slash = text.ReverseFind('/');
    const CString folder = slash >= 0 ? text.Left(slash + 1) : CString();
    const CString mask = text.Mid(slash + 1);

    std::vector<std::string> natives;
    if (!filesys::ListFolder(folder.IsEmpty() ? CString(".") : folder, natives)) {
        // A missing folder is a missing path, whatever lies above it.
        if (winerr::GetLast() == winerr::kFileNotFound) winerr::SetLast(winerr::kPathNotFound);
        return false;
    }
    for (const std::string& native : natives) {
        const CString name = filesys::FromNative(native);
        // The name must survive the way to the code page and back; otherwise its converted form
        // would lead to a different entry or to none.
        if (filesys::ToNative(name.view()) != native) continue;  // not writable in cp1252
        if (MatchesFindPattern(mask, name)) m_names.push_back(name);
    }
    if (m_names.empty()) {
        winerr::SetLast(winerr::kFileNotFound);
        return false;
    }
    if (!filesys::MakeAbsolutePath(folder, m_root)) {
        // m_open is still false here, so a later Close would not drop the names already collected.
        CloseContext();
        m_root.Empty();
        winerr::SetLast(winerr::kInvalidName);
        return false;
    }
    std::sort(m_names.begin(), m_names.end(), [](const CString& a, const CString& b) {
        const bool dotsA = a == "." || a == "..";
        const bool dotsB = b == "." || b == "..";
        if (dotsA != dotsB) return dotsA;
        const int c = cp1252::CompareNoCase(a.view(), b.view());
        // Names equal but for case are ordered by the plain comparison, which keeps the order the
        // same whatever order the folder was listed in.
        return c != 0 ? c < 0 : a < b;
    });
    m_open = true;
    winerr::SetLast(winerr::kSuccess);
    return true;
}

bool CPFileFind::FindNextFile() {
    if (!m_open) return false;
    while (m_next < m_names.size()) {
        // m_next moves on before the status is read, so an entry that fails is not tried again.
        const CString& name = m_names[m_next++];
        filesys::FileStatus status;
        // An entry removed since the search started is passed over.
        if (!filesys::GetStatus(m_root + "/" + name, status)) continue;
        m_name = name;
        m_status = status;
        m_hasEntry = true;
        return true;
    }
    // The entry delivered last stays current; the getters go on answering for it until Close or a
    // new FindFile.
    return false;
}

CString CPFileFind::GetFileName() const { return m_hasEntry ? m_name : CString(); }

CString CPFileFind::GetFilePath() const {
    CString path(m_root);
    // An empty root also gets the '/', which makes "/name" of it. Without an entry the result is
    // the folder with its '/'.
    if (path.IsEmpty() || (path[path.GetLength() - 1] != '/' && path[path.GetLength() - 1] != '\\')) path += '/';
    return path + GetFileName();
}

CString CPFileFind::GetFileTitle() const {
    CString name;
    // The split is at the last dot: "a.tar.gz" gives "a.tar".
    SplitPathParts(GetFileName(), nullptr, nullptr, &name, nullptr);
    return name;
}

CString CPFileFind::GetFileURL() const { return "file://" + GetFilePath(); }

uint32_t CPFileFind::GetLength() const { return m_hasEntry ? static_cast<uint32_t>(m_status.size) : 0; }

bool CPFileFind::GetLocalTime(filesys::FileTime fileTime, CPDate& date, CPTime& time) const {
    // Tested before fileTime is looked at, so the callers may pass the fields of m_status without
    // a check of their own.
    if (!m_hasEntry) {
        if (auto* dateEx = dynamic_cast<CPDateEx*>(&date))
            dateEx->SetEmpty();
        else
            date.SetDate(0, 0, 0);
        if (auto* timeEx = dynamic_cast<CPTimeEx*>(&time))
            timeEx->SetEmpty();
        else
            time.SetTime(99, 99, 99);
        return false;
    }
    FileTimeToLocal(fileTime, date, time);
    return true;
}

bool CPFileFind::GetLastWriteTime(CPDate& date, CPTime& time) const {
    return GetLocalTime(m_status.lastWriteTime, date, time);
}

bool CPFileFind::GetLastAccessTime(CPDate& date, CPTime& time) const {
    return GetLocalTime(m_status.lastAccessTime, date, time);
}

bool CPFileFind::GetCreationTime(CPDate& date, CPTime& time) const {
    return GetLocalTime(m_status.creationTime, date, time);
}

bool CPFileFind::GetLastWriteTime(filesys::FileTime& time) const {
    time = m_hasEntry ? m_status.lastWriteTime : 0;
    return m_hasEntry;
}

bool CPFileFind::GetLastAccessTime(filesys::FileTime& time) const {
    time = m_hasEntry ? m_status.lastAccessTime : 0;
    return m_hasEntry;
}

bool CPFileFind::GetCreationTime(filesys::FileTime& time) const {
    time = m_hasEntry ? m_status.creationTime : 0;
    return m_hasEntry;
}

bool CPFileFind::MatchesMask(uint32_t mask) const { return m_hasEntry && (m_status.attributes & mask) != 0; }

// IsDirectory is false without an entry, so m_name is compared only when it is current.
bool CPFileFind::IsDots() const { return IsDirectory() && (m_name == "." || m_name == ".."); }
