// The application's side for tests that read and write the library's
// settings: the settings file in a temporary folder, section "XELD Samtrak".
#pragma once

#include "TempFolder.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/IniFile.h"

class SettingsAppSupport : public CAppSupport {
public:
    explicit SettingsAppSupport(const TempFolder& folder) : m_folder(folder.Cp1252()) { Init(CString()); }
    CString GetUserDataFolder() const override { return m_folder; }
    CString GetProfileFileName() const override { return "SAMTRAK.INI"; }
    CString GetSettingsSectionName() const override { return "XELD Samtrak"; }
    unsigned GetSettingsSectionId() const override { return 0; }
    // Writes a key of the library's section straight into the file.
    bool Set(const char* key, const char* value) const {
        return IniWriteString(GetSettingsSection().c_str(), key, value, GetSettingsFile().c_str());
    }

private:
    CString m_folder;
};
