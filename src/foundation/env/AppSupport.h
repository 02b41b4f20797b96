// What the library asks of the application it runs in. The application
// object derives from CAppSupport; constructing it makes it the process's one
// application-support object, which the library reaches through
// GetAppSupport. Before that, and in a host that has none, GetAppSupport
// answers null, and the library uses its own defaults, never an error.
#pragma once

#include "platform/CString.h"

class CAppSupport {
public:
    CAppSupport();
    virtual ~CAppSupport();
    CAppSupport(const CAppSupport&) = delete;
    CAppSupport& operator=(const CAppSupport&) = delete;

    // Start-up, once, before any setting is read. commandLine: the
    // program's arguments as one text. Records the program's folder and
    // file, chooses the settings file (the user-data folder and the settings
    // file name; an older file in the legacy folder is copied there once)
    // and the library's section, and tells whether the program was started
    // only to register itself.
    virtual void Init(const CString& commandLine);
    // After Init has copied an old settings file to its new place.
    virtual void OnProfileMoved() {}
    // True when the program was started for automation: nothing is shown.
    virtual bool IsAutomationMode() const { return false; }

    // Folders, each ending in '/'; empty for none.
    // The folder for data shared by all users: GetCommonFolder and
    // "CommonData/", both created when missing; empty (with a trace line or
    // a warning) when that fails.
    virtual CString GetCommonDataFolder() const;
    // Where the settings file lives.
    virtual CString GetUserDataFolder() const { return CString(); }
    // Where an older settings file is looked for; empty: nowhere.
    virtual CString GetLegacyProfileFolder() const { return CString(); }
    // The folder in which the program keeps the user's documents; empty
    // unless the application names one.
    virtual CString GetDocumentsFolder() const { return CString(); }
    // Base of GetCommonDataFolder.
    virtual CString GetCommonFolder() const { return CString(); }

    // Names by string-table id: the settings file's name, the section of
    // the library's settings (the title's when that text is empty) and the
    // application title. An application may give the texts directly by
    // overriding the name functions.
    virtual unsigned GetProfileFileNameId() const { return 0; }
    virtual unsigned GetSettingsSectionId() const = 0;
    virtual unsigned GetAppTitleId() const { return 57344; }
    virtual CString GetProfileFileName() const;
    virtual CString GetSettingsSectionName() const;

    // Base name of the trace log file, without folder and extension: the
    // application title with every "/" replaced by "_".
    virtual CString GetLogBaseName() const;

    // Settings in the settings file, in the section the caller passes. With
    // no settings file the reads give their defaults and the writes fail.
    virtual int GetProfileInt(const char* section, const char* key, int def) const;
    virtual bool WriteProfileInt(const char* section, const char* key, int value);
    virtual CString GetProfileString(const char* section, const char* key, const char* def) const;
    virtual bool WriteProfileString(const char* section, const char* key, const char* value);
    // The same; the library uses this set for a few keys of its own.
    virtual int GetProfileInt2(const char* section, const char* key, int def) const;
    virtual bool WriteProfileInt2(const char* section, const char* key, int value);
    virtual CString GetProfileString2(const char* section, const char* key, const char* def) const;
    virtual bool WriteProfileString2(const char* section, const char* key, const char* value);

    // Which statics are info texts (ids ended by -1; null: none), the info
    // area's id, and the info-text catalogue (both -1: none).
    virtual const int* GetInfoTextIds() const { return nullptr; }
    virtual int GetInfoAreaId() const { return -1; }
    virtual void GetInfoTextResource(int& nameId, int& type) const {
        nameId = -1;
        type = -1;
    }
    // The online login.
    virtual bool GetLoginAreaExpanded() const { return false; }
    virtual bool GetRememberLoginDefault() const { return true; }
    virtual bool HasWebPageLogin() const { return false; }
    virtual bool GetWebPageLogin(CString& user, CString& password) const { return false; }

    // The settings file (full path) and the section of the library's own
    // settings in it, as Init chose them.
    const CString& GetSettingsFile() const { return m_settingsFile; }
    const CString& GetSettingsSection() const { return m_settingsSection; }
    const CString& GetProgramFolder() const { return m_programFolder; }
    const CString& GetModuleFile() const { return m_moduleFile; }
    // The data folder the application works in; the library keeps it for it.
    const CString& GetDataFolder() const { return m_dataFolder; }
    void SetDataFolder(const CString& folder) { m_dataFolder = folder; }
    // True when the whole command line was one of the registration switches.
    bool IsRegisterOnly() const { return m_registerOnly; }

protected:
    CString m_settingsFile;
    CString m_settingsSection;
    CString m_programFolder;
    CString m_moduleFile;
    CString m_dataFolder;
    bool m_registerOnly = false;

private:
    void MoveOldProfile(const CString& fileName);
};

// The process's application-support object, or null.
CAppSupport* GetAppSupport();

// One of the library's own integer settings ("SafeShellExecute",
// "DisableNoRedraw", ...), read from the application's settings in the
// section named by its settings-section text; def without an
// application-support object.
int GetLibraryProfileInt(const char* key, int def);

// The application title: string-table text 57344, else the program's file
// name without extension.
CString GetAppTitle();
// The title with every "/" replaced by "_"; of the application title, it
// names the trace log when there is no application-support object.
CString MakeLogBaseName(const CString& title);
CString GetDefaultLogBaseName();
