// CPFileFind lists the entries of a folder that match a wildcard pattern and
// answers, for the entry at hand, its name, path, attributes, size and times.
//
// Calling order: FindFile once; while it returned true, FindNextFile until it
// returns false, and after each true answer query the entry it delivered.
// Callers skip the entries for which IsDots is true.
//
// Patterns: '*' stands for any run of characters and '?' for one, compared
// without regard to letter case; a pattern ending in ".*" also matches names
// without a dot ("*.*" matches every name). Entries come in name order ("."
// and ".." first). Names that cannot be written in the program's code page
// are not listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "foundation/values/Date.h"
#include "foundation/values/Time.h"
#include "platform/FileSystem.h"

class CPFileFind {
public:
    CPFileFind() = default;
    virtual ~CPFileFind();
    CPFileFind(const CPFileFind&) = delete;
    CPFileFind& operator=(const CPFileFind&) = delete;

    // Starts a search; a null pattern means "*.*". False when the folder is
    // missing (last error path not found) or nothing matches (file not
    // found); the object is closed then.
    virtual bool FindFile(const char* pattern = nullptr, unsigned unused = 0);
    // Delivers the next entry; false when none is left.
    virtual bool FindNextFile();
    void Close();
    virtual bool CloseContext();

    virtual CString GetFileName() const;
    // The root, a '/' unless the root already ends in one, and the name.
    virtual CString GetFilePath() const;
    // The name without its extension.
    virtual CString GetFileTitle() const;
    // "file://" followed by the path.
    virtual CString GetFileURL() const;
    // The folder of the search as a full path without a trailing '/'.
    virtual CString GetRoot() const { return m_root; }
    // The low 32 bits of the entry's size; 0 without an entry.
    uint32_t GetLength() const;

    // Local date and time, whole seconds, by the time-zone rules in force at
    // that moment; without an entry both values are made empty (or not set,
    // for the classes that have no empty state) and the answer is false.
    virtual bool GetLastWriteTime(CPDate& date, CPTime& time) const;
    virtual bool GetLastAccessTime(CPDate& date, CPTime& time) const;
    virtual bool GetCreationTime(CPDate& date, CPTime& time) const;
    // The raw file time (UTC, 100-nanosecond ticks since 1601); 0 and false
    // without an entry.
    virtual bool GetLastWriteTime(filesys::FileTime& time) const;
    virtual bool GetLastAccessTime(filesys::FileTime& time) const;
    virtual bool GetCreationTime(filesys::FileTime& time) const;

    // An entry was delivered and its attributes share a bit with the mask.
    virtual bool MatchesMask(uint32_t mask) const;
    // The entry is a folder named "." or "..".
    virtual bool IsDots() const;

    bool IsReadOnly() const { return MatchesMask(filesys::kAttrReadOnly); }
    bool IsHidden() const { return MatchesMask(filesys::kAttrHidden); }
    bool IsSystem() const { return MatchesMask(filesys::kAttrSystem); }
    bool IsDirectory() const { return MatchesMask(filesys::kAttrDirectory); }
    bool IsArchived() const { return MatchesMask(filesys::kAttrArchive); }
    bool IsNormal() const { return MatchesMask(filesys::kAttrNormal); }
    bool IsTemporary() const { return MatchesMask(filesys::kAttrTemporary); }
    bool IsCompressed() const { return MatchesMask(filesys::kAttrCompressed); }
    // The entry is a symbolic link (the other answers describe its target).
    bool IsSymbolicLink() const { return MatchesMask(filesys::kAttrReparsePoint); }

private:
    bool GetLocalTime(filesys::FileTime fileTime, CPDate& date, CPTime& time) const;

    std::vector<CString> m_names;  // matching names not yet delivered
    size_t m_next = 0;
    bool m_open = false;
    bool m_hasEntry = false;
    CString m_name;
    filesys::FileStatus m_status;
    CString m_root;
};

// A folder a tree walk enters: a symbolic link, whatever it points to, is
// handled as a file and never followed.
inline bool IsRealFolder(const CPFileFind& find) { return find.IsDirectory() && !find.IsSymbolicLink(); }

// Whether a name matches a wildcard pattern as CPFileFind matches them.
bool MatchesFindPattern(const CString& pattern, const CString& name);
