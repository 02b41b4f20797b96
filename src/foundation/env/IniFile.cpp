/*
 * Reads and writes single settings in private-profile files through the functions of the profile
 * namespace. The free functions check their arguments and pass the call on; CPIniFile supplies its
 * stored file and section to those same functions. The migrating reads also use the application's
 * file and section, held in two globals without a lock, so SetAppSettingsFile has to run before
 * them.
 */
#include "foundation/env/IniFile.h"

#include "foundation/format/StrUtil.h"
#include "foundation/values/Int.h"
#include "platform/PrivateProfile.h"

namespace {

CString g_appSettingsFile;
CString g_appSettingsSection;

bool NoFile(const char* file) { return !file || !*file; }

// Read back in place of a missing key, so that a missing key can be told
// from an empty one.
constexpr const char kMigrationMarker[] = "\x01";

}  // namespace

void SetAppSettingsFile(const CString& file, const CString& section) {
    g_appSettingsFile = file;
    g_appSettingsSection = section;
}
CString GetAppSettingsFileName() { return g_appSettingsFile; }
CString GetAppSettingsSection() { return g_appSettingsSection; }

CString IniGetString(const char* section, const char* key, const char* def, const char* file) {
    // A null def ends the call before the file is read, so callers that want an existing key must
    // pass at least "".
    if (NoFile(file) || !def) return CString();
    return profile::GetPrivateProfileString(section, key, def, CString(file));
}

int IniGetInt(const char* section, const char* key, int def, const char* file) {
    // Without a file name the answer is 0 and def is ignored; def counts only once there is a file
    // to look in.
    if (NoFile(file)) return 0;
    return profile::GetPrivateProfileInt(section, key, def, CString(file));
}

bool IniWriteString(const char* section, const char* key, const char* value, const char* file) {
    // A null value must be stopped here: passed on, it would delete the key, and a null key would
    // delete the whole section, which is how the two delete functions below work.
    if (NoFile(file) || !section || !key || !value) return false;
    return profile::WritePrivateProfileString(section, key, value, CString(file));
}

bool WriteProfileInt(const char* section, const char* key, int value, const char* file) {
    return IniWriteString(section, key, FormatString("%d", value), file);
}

// The flag is stored as "1" or "0" under kLoggKey, whereas IniIsLogNLComm reads kLogNLCommKey, so
// the two do not form a pair on one key.
bool IniWriteLogg(const char* section, bool flag, const char* file) {
    return WriteProfileInt(section, kLoggKey, flag ? 1 : 0, file);
}

bool IniIsLogNLComm(const char* section, const char* file) {
    return !NoFile(file) && IniGetInt(section, kLogNLCommKey, 0, file) != 0;
}

void IniDeleteKey(const char* section, const char* key, const char* file) {
    if (NoFile(file) || !section || !key) return;
    // A null value removes the key.
    profile::WritePrivateProfileString(section, key, nullptr, CString(file));
}

void IniDeleteSection(const char* section, const char* file) {
    if (NoFile(file) || !section) return;
    // A null key removes the section with all its keys.
    profile::WritePrivateProfileString(section, nullptr, nullptr, CString(file));
}

void IniFlush(const char*) {
    // Every write has already reached the disk.
}

CPIniFile::CPIniFile(const char* fileName, const char* section) : m_fileName(fileName), m_section(section) {}

CPIniFile::~CPIniFile() { Flush(); }

bool CPIniFile::WriteString(const char* key, const char* value) {
    return IniWriteString(m_section, key, value, m_fileName);
}

bool CPIniFile::WriteInt(const char* key, int value) { return WriteString(key, FormatString("%d", value)); }

bool CPIniFile::WriteLogg(bool flag) { return WriteInt(kLoggKey, flag ? 1 : 0); }

CString CPIniFile::GetString(const char* key, const char* def) const {
    return IniGetString(m_section, key, def, m_fileName);
}

int CPIniFile::GetInt(const char* key, int def) const { return IniGetInt(m_section, key, def, m_fileName); }

bool CPIniFile::IsLogNLComm() const { return IniIsLogNLComm(m_section, m_fileName); }

void CPIniFile::DeleteSection() { IniDeleteSection(m_section, m_fileName); }

void CPIniFile::Flush() { IniFlush(m_fileName); }

// Looks in the own file first, then in the application's. The returned text is the same whether or
// not the move succeeds, so a caller does not notice a failed write.
CString CPIniFile::GetStringMigrated(const char* key) {
    const CString own = GetString(key, kMigrationMarker);
    // An existing key wins even when it is empty, since its text differs from the marker; the
    // application's file is then not consulted.
    if (own.CompareNoCase(kMigrationMarker) != 0) return own;
    const CString appFile = GetAppSettingsFileName();
    const CString old = IniGetString(GetAppSettingsSection(), key, kMigrationMarker, appFile);
    if (old.CompareNoCase(kMigrationMarker) == 0) return CString();
    // The key leaves the application's file only once it is safe in this
    // one; a failed write leaves it where it was for the next attempt.
    if (!m_section.IsEmpty() && !m_fileName.IsEmpty() && WriteString(key, old))
        IniDeleteKey(GetAppSettingsSection(), key, appFile);
    return old;
}

namespace {

// The number of a migrated text, or nothing for an empty or bad text.
bool MigratedNumber(const CString& text, int& value) {
    CInt number;
    // Both tests are needed by the callers' rule that an empty text, like a bad one, yields their
    // default. value is left untouched on failure.
    if (!number.SetText(text) || number.IsEmpty()) return false;
    value = number;
    return true;
}

}  // namespace

int CPIniFile::GetIntMigrated(const char* key, int def) {
    int value = 0;
    // The key is moved before its text is judged: "abc" in the application's file ends up in this
    // one, and def is returned. A stored "0" is a number and gives 0, not def.
    return MigratedNumber(GetStringMigrated(key), value) ? value : def;
}

bool CPIniFile::GetBoolMigrated(const char* key, bool def) {
    int value = 0;
    // Any number other than 0 counts as true, so "2" and "-1" both do.
    return MigratedNumber(GetStringMigrated(key), value) ? value != 0 : def;
}
