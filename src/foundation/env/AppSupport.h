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

    // Base name of the trace log file, without folder and extension: the
    // application title with every "/" replaced by "_".
    virtual CString GetLogBaseName() const;
    // String-table id of the text that names the application's section in
    // its settings.
    virtual unsigned GetSettingsSectionId() const = 0;
    // The folder in which the program keeps the user's documents; empty
    // unless the application names one.
    virtual CString GetDocumentsFolder() const { return CString(); }

    // The settings file (full path) and the section of the library's own
    // settings in it; the application sets them once, at start-up.
    const CString& GetSettingsFile() const { return m_settingsFile; }
    const CString& GetSettingsSection() const { return m_settingsSection; }

protected:
    CString m_settingsFile;
    CString m_settingsSection;
};

// The process's application-support object, or null.
CAppSupport* GetAppSupport();

// The application title: string-table text 57344, else the program's file
// name without extension.
CString GetAppTitle();
// The title with every "/" replaced by "_"; of the application title, it
// names the trace log when there is no application-support object.
CString MakeLogBaseName(const CString& title);
CString GetDefaultLogBaseName();
