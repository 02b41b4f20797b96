// Settings in files of the private-profile format other than the
// application's own settings (chiefly the online-services configuration):
// CPIniFile, bound to one file and one section, and free functions that take
// file and section with every call. Both make every call a no-op or a
// default while the file name is empty; the reading and writing rules are
// those of platform/PrivateProfile.h.
//
// Writes reach the disk at once (through a temporary file and a rename), so
// the flush operations have nothing left to do; they are kept for callers
// that flush at the end of a batch.
#pragma once

#include "platform/CString.h"

// The application's settings file and section, which the moving of a
// setting into another file reads. The application sets them at start-up.
void SetAppSettingsFile(const CString& file, const CString& section);
CString GetAppSettingsFileName();
CString GetAppSettingsSection();

// Key of the logging flag of the online-services library in the
// application's settings, and its name in that library's own file.
inline constexpr const char kLogNLCommKey[] = "LogNLComm";
inline constexpr const char kLoggKey[] = "Logg";

// Free functions. A null or empty file name reads as the default (the empty
// text, or 0 for the integer reads) and refuses every write.

// key's text in section, or def. A null def gives the empty text even when
// the key exists.
CString IniGetString(const char* section, const char* key, const char* def, const char* file);
int IniGetInt(const char* section, const char* key, int def, const char* file);
// False without writing when section, key or value is null.
bool IniWriteString(const char* section, const char* key, const char* value, const char* file);
bool WriteProfileInt(const char* section, const char* key, int value, const char* file);
bool IniWriteLogg(const char* section, bool flag, const char* file);
bool IniIsLogNLComm(const char* section, const char* file);
void IniDeleteKey(const char* section, const char* key, const char* file);
void IniDeleteSection(const char* section, const char* file);
void IniFlush(const char* file);

class CPIniFile {
public:
    CPIniFile() = default;
    CPIniFile(const char* fileName, const char* section);
    virtual ~CPIniFile();
    CPIniFile(const CPIniFile&) = default;
    CPIniFile& operator=(const CPIniFile&) = default;

    void SetFileName(const char* fileName) { m_fileName = fileName; }
    void SetSection(const char* section) { m_section = section; }
    const CString& GetFileName() const { return m_fileName; }
    const CString& GetSection() const { return m_section; }

    bool WriteString(const char* key, const char* value);
    bool WriteInt(const char* key, int value);
    bool WriteLogg(bool flag);
    CString GetString(const char* key, const char* def) const;
    int GetInt(const char* key, int def) const;
    bool IsLogNLComm() const;
    void DeleteSection();
    void Flush();

    // Reads key; when only the application's settings file has it, moves it
    // into this file and section and removes it there. Empty when the key
    // exists in neither.
    CString GetStringMigrated(const char* key);
    // The same read as a whole number (an optional '-' and digits); def
    // when the key is missing, empty or holds no number.
    int GetIntMigrated(const char* key, int def);
    // GetIntMigrated is not 0; def as it is when there is no number.
    bool GetBoolMigrated(const char* key, bool def);

private:
    CString m_fileName;
    CString m_section;
};
