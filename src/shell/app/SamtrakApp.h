// CSamtrakApp: the application object of the program, without its windows.
// It answers the library's questions (settings file and section, folders,
// info texts), owns the two client-manager launch data (this start's and the
// open group's), computes the folders the rest of the program works in and
// keeps the values that live in the settings file and the private value
// store.
//
// Folders (all in folder form; "created" means every missing level is made):
//   settings folder         application data + "XELD/XELD Samtrak/", created
//   shared program data     common application data + "XELD/XELD Samtrak/2014/",
//                           created; the program's folder when there is none
//   user documents          documents + "XELD/XELD Samtrak/2014/", created;
//                           the fallback folder when there is none
//   default data files      common application data + "XELDData/Samtrak/";
//                           the fallback folder when there is none
//   fallback                home + "XELDData/Samtrak/", created
//   data files              "DataFiler" when set, else the default
//   data root               the parent of the open group's data folder;
//                           home + "bokslutsdata/Samtrak/" without one
//   data documents          standalone: "PDFPath" when set, else the data
//                           root's "Dokument/", created and kept as "PDFPath";
//                           client manager: the data root's "Dokument/", created
//   mapping tables          standalone: "KopplingsTabellFiler" when set, else
//                           "Kopplingstabell/" beside a data-files folder
//                           named "Samtrak" (inside any other); client manager:
//                           the company's SIE folder; created
//   SIE files               standalone: "SiePath" of "samtrak.ini" (the last
//                           folder used), else home + "SIE/"; client
//                           manager: the data root's "SIE-Lager/"
//   a company's SIE files   client manager with a company: the client's
//                           "SIE-lager/" (m_baseDir), else the SIE folder
#pragma once

#include "model/services/KHAppData.h"
#include "shell/app/BokBaseApp.h"

class CBolag;

class CSamtrakApp : public CBokBaseApp {
public:
    // The version folder of the program's folders.
    static constexpr int kVersionYear = 2014;

    CSamtrakApp();
    ~CSamtrakApp() override;

    // The library's start-up, then the model learns the shared data folder;
    // the standard templates are written unless the caller writes them
    // itself (m_installTemplatesAtInit, InstallTemplates).
    void Init(const CString& commandLine) override;
    // Writes the standard templates missing from the templates folder
    // (InstallStandardTemplates, StandardTemplates.h); a file that cannot be
    // written is reported where it is read.
    void InstallTemplates() const;

    // Answers to the library ------------------------------------------------------
    bool IsAutomationMode() const override { return m_bAutomation; }
    CString GetUserDataFolder() const override;
    CString GetDocumentsFolder() const override;
    CString GetCommonFolder() const override;
    unsigned GetProfileFileNameId() const override { return 59400; }
    unsigned GetSettingsSectionId() const override { return 59401; }
    unsigned GetAppTitleId() const override { return 57344; }
    const int* GetInfoTextIds() const override;
    int GetInfoAreaId() const override { return 1866; }
    void GetInfoTextResource(int& nameId, int& type) const override {
        nameId = 1000;
        type = 257;
    }
    int GetAppNameStringId() const override { return 2; }
    CString GetVersionNewsFile() const override { return "Versionsnyheter.pdf"; }

    // The run ---------------------------------------------------------------------
    // Automation (embedding): nothing is shown, the data parts collect their
    // messages.
    void SetAutomation(bool automation);
    // Started without the client-manager program's start parameters.
    bool IsStandalone() const;
    bool IsCounselLink() const;

    // The open group -------------------------------------------------------------
    // True while a group is open; with none open a modified flag the group
    // object still holds is cleared.
    bool IsGroupOpen() const;
    // Marks the open group as modified (every editing window calls it).
    void SetGroupModified();
    // The status bar's panes 2 (the version) and 3 (the group's state).
    void ShowStatusTexts() const;
    // The group's state as pane 3 shows it: the lock text of an open group.
    CString GetGroupStatusText() const;

    // Settings ---------------------------------------------------------------------
    void ReadSettings() override;
    void WriteSettings() override;
    // "DeklKollWarning", read once at start.
    void ReadDeklKollWarning();

    // Client-manager launch: reads the start parameters of the command line
    // into this start's launch data (the command line loses the "-k" part),
    // makes an accepted data folder the working folder and the library's
    // data folder, and takes the start's values over into the open group's
    // launch data. The answer of the parameters' reading.
    bool TakeOverStartParameters(CString& commandLine);

    // Folders (see above) ------------------------------------------------------------
    CString GetDataDocumentsFolder() override;
    CString GetDataRootFolder() const;
    CString GetDataFilesFolderSetting() const;
    CString GetDataFilesFolder() const;
    CString GetDefaultDataFilesFolder() const;
    CString GetFallbackFolder() const;
    // The folder of the company's mapping tables (see above; under the
    // client-manager program the company's SIE folder), created.
    CString GetMappingTableFolder(const CBolag* company = nullptr) const;
    // The folder of the SIE files: standalone the last folder used ("SiePath"
    // of GetSieSettingsFile) or, when there is none or forceDefault,
    // home + "SIE/"; under the client-manager program the data root's
    // "SIE-Lager/". Created when missing (one level).
    CString GetSieFolder(bool forceDefault) const;
    // The folder in which a company's import files are listed: standalone,
    // or without a company, GetSieFolder(false); under the client-manager
    // program "SIE-lager/" in the open group's client folder (m_baseDir),
    // created when missing. When it can be neither entered nor created the
    // home folder's "SIE/" is taken when it exists (with the warning
    // "Företagets katalog 'SIE-lager' saknas. Byter till katalogen %s.",
    // not in automation mode), else the home folder.
    CString GetCompanySieFolder(const CBolag* company) const;
    // The templates folder of the shared data, the open group's folder and
    // its "bin" folder, each followed by the file name.
    CString GetTemplateFilePath(const char* name) const;
    CString GetGroupFilePath(const char* name) const;
    CString GetGroupBinFilePath(const char* name) const;
    // base + ".mal", or base + "K3.mal" when the open group keeps the K3 rules.
    CString GetRuleTemplateFileName(const char* base) const;
    // The file "samtrak.ini" directly in the application-data folder, apart
    // from the settings file, which keeps the last SIE folder ("SiePath" in
    // section "Pelgo Samtrak").
    CString GetSieSettingsFile() const;

    // Values of the settings file and the value store -----------------------------
    // "Signatur": standalone only; otherwise empty and not written.
    CString GetSignature() const;
    void SetSignature(const char* signature);
    // "SenastOpenedBolag" and "SenastOpenedSamtrak": standalone only.
    void GetLastOpened(CString& company, CString& group) const;
    void SetLastOpened(const char* company, const char* group);
    void SetLastDiskPath(const char* path);        // "SenastDiskPath"
    void SetDataFilesFolder(const char* path);     // "DataFiler"
    // The e-mail address and company GUID of "Min sida": standalone, the
    // value store's "E-mail" and "MyPageCompanyGuid" of key
    // "Software\Tarnfeld\Kvistel" (written at once); started by the client
    // manager, the open group's launch data (the setters write nothing).
    CString GetKvistelEmail() const;
    void SetKvistelEmail(const char* email);
    CString GetMyPageCompanyGuid() const;
    void SetMyPageCompanyGuid(const char* guid);

    CKHAppData m_khData;                   // the open group's launch data
    CKHAppData m_khStart;                  // this start's launch data
    CString m_strStartGuideCompany;        // the parent company's folder the start guide begins with
    bool m_bAutomation = false;            // embedding or automation was asked
    bool m_bMinoritetFTab = true;          // "MinoritetFTab" is 1
    bool m_bDontShowImportWarning = false; // "DontShowImportWarning" is 1
    bool m_bSaveLoadCached = true;         // "SaveLoadCached" is 1
    bool m_bDeklKollWarning = true;        // "DeklKollWarning" is not 0
    // Init writes the standard templates; a program with a window writes
    // them once its window has been shown.
    bool m_installTemplatesAtInit = true;
};
