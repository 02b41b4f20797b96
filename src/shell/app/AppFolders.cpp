// The folders the application computes for the rest of the program.
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/PrivateProfile.h"
#include "shell/app/SamtrakApp.h"

namespace {

constexpr unsigned kIdCannotCreateFolder = 849;  // "Kan inte skapa katalogen '%s'."
constexpr int kK3Rules = 3;
// The longest "SiePath" taken from the settings.
constexpr int kMaxSiePathLength = 260;

// "XELD/XELD Samtrak/" below a folder, with the version folder when asked.
CString ProgramFolderBelow(const CString& base, bool withVersion) {
    CString folder = CombineFolderPath(CombineFolderPath(base, "XELD"), "XELD Samtrak");
    if (withVersion) folder = CombineFolderPath(folder, FormatString("%d", CSamtrakApp::kVersionYear));
    return folder;
}

// The program's folder below a special folder, created; empty when this
// system has no such special folder.
CString CreatedProgramFolder(int specialFolder, bool withVersion) {
    CString base;
    if (!GetSpecialFolder(base, specialFolder)) return CString();
    const CString folder = ProgramFolderBelow(base, withVersion);
    CreateFolderTree(folder);
    return folder;
}

}  // namespace

CString CSamtrakApp::GetUserDataFolder() const { return CreatedProgramFolder(CSIDL_APPDATA, false); }

CString CSamtrakApp::GetCommonFolder() const {
    const CString folder = CreatedProgramFolder(CSIDL_COMMON_APPDATA, true);
    return folder.IsEmpty() ? GetProgramFolder() : folder;
}

CString CSamtrakApp::GetDocumentsFolder() const {
    const CString folder = CreatedProgramFolder(CSIDL_PERSONAL, true);
    return folder.IsEmpty() ? GetFallbackFolder() : folder;
}

CString CSamtrakApp::GetFallbackFolder() const {
    const CString folder = CombineFolderPath(CombineFolderPath(GetHomeFolder(), "XELDData"), "Samtrak");
    if (!CreateFolderTree(folder)) {
        MessageWarning(FormatResString(kIdCannotCreateFolder, folder));
        return CString();
    }
    return folder;
}

CString CSamtrakApp::GetDefaultDataFilesFolder() const {
    CString base;
    if (!GetSpecialFolder(base, CSIDL_COMMON_APPDATA)) return GetFallbackFolder();
    return CombineFolderPath(CombineFolderPath(base, "XELDData"), "Samtrak");
}

CString CSamtrakApp::GetDataFilesFolderSetting() const {
    CString folder = ReadTextSetting("DataFiler", "");
    AddBackslash(folder);
    return folder;
}

CString CSamtrakApp::GetDataFilesFolder() const {
    const CString setting = GetDataFilesFolderSetting();
    return setting.IsEmpty() ? GetDefaultDataFilesFolder() : setting;
}

CString CSamtrakApp::GetDataRootFolder() const {
    const CString& dataFolder = m_khData.m_dataFolder;
    if (dataFolder.IsEmpty()) return CombineFolderPath(CombineFolderPath(GetHomeFolder(), "bokslutsdata"), "Samtrak");
    return GetParentFolder(dataFolder);
}

CString CSamtrakApp::GetDataDocumentsFolder() {
    if (IsStandalone() && !m_szPDFPath.IsEmpty()) {
        m_strDocumentsFolder = m_szPDFPath;
        AddBackslash(m_strDocumentsFolder);
        return m_strDocumentsFolder;
    }
    const CString folder = CombineFolderPath(GetDataRootFolder(), "Dokument");
    CreateFolderTree(folder);
    if (IsStandalone()) m_szPDFPath = folder;
    m_strDocumentsFolder = folder;
    return folder;
}

CString CSamtrakApp::GetMappingTableFolder(const CBolag* company) const {
    CString folder;
    if (IsStandalone()) {
        folder = ReadTextSetting("KopplingsTabellFiler", "");
        if (folder.IsEmpty()) {
            // Beside a data-files folder of the program's own name, so that the
            // tables are not mixed with the group folders.
            CString dataFiles = GetDataFilesFolder();
            RemoveBackslash(dataFiles);
            if (GetFileNameOfPath(dataFiles).CompareNoCase("Samtrak") == 0) dataFiles = GetFolderOfPath(dataFiles);
            folder = CombineFolderPath(dataFiles, "Kopplingstabell");
        }
    } else {
        // A client's tables lie with its import files.
        folder = GetCompanySieFolder(company);
    }
    AddBackslash(folder);
    CreateFolderTree(folder);
    return folder;
}

CString CSamtrakApp::GetSieFolder(bool forceDefault) const {
    CString folder;
    if (IsStandalone()) {
        folder = profile::GetPrivateProfileString("Pelgo Samtrak", "SiePath", "", GetSieSettingsFile());
        if (folder.GetLength() > kMaxSiePathLength) folder = folder.Left(kMaxSiePathLength);
        if (folder.IsEmpty() || forceDefault) folder = CombineFolderPath(GetHomeFolder(), "SIE");
    } else {
        folder = CombineFolderPath(GetDataRootFolder(), "SIE-Lager");
    }
    RemoveBackslash(folder);
    // One level, as the folder of the last file or the data root exists.
    if (!IsFolder(folder)) (void)CreateFolder(folder);
    AddBackslash(folder);
    return folder;
}

CString CSamtrakApp::GetCompanySieFolder(const CBolag* company) const {
    if (IsStandalone() || !company) return GetSieFolder(false);
    const CString base = m_khData.m_baseDir;
    CString folder;
    // Without a base folder the name would be taken relative to wherever the
    // program runs: that is no client folder.
    if (!base.IsEmpty()) {
        folder = CombineFolderPath(base, "SIE-lager");
        RemoveBackslash(folder);
        if (!IsFolder(folder) && !CreateFolder(folder)) folder.Empty();
    }
    if (folder.IsEmpty()) {
        // The drive of the client's folder, and the root of the first drive,
        // are both the home folder here: its "SIE" when it can be entered,
        // else the home folder itself.
        const CString fallback = CombineFolderPath(GetHomeFolder(), "SIE");
        if (IsFolder(fallback)) {
            folder = fallback;
            RemoveBackslash(folder);
            if (!IsAutomationMode())
                MessageWarning(FormatString("Företagets katalog 'SIE-lager' saknas. Byter till katalogen %s.", folder)
                                   .c_str());
        } else {
            folder = GetHomeFolder();
        }
    }
    AddBackslash(folder);
    return folder;
}

CString CSamtrakApp::GetTemplateFilePath(const char* name) const { return ::GetTemplateFilePath(name); }

CString CSamtrakApp::GetGroupFilePath(const char* name) const { return ::GetGroupFilePath(name); }

CString CSamtrakApp::GetGroupBinFilePath(const char* name) const { return ::GetGroupBinFilePath(name); }

CString CSamtrakApp::GetRuleTemplateFileName(const char* base) const {
    const CSamtrakData* group = GetSamtrakData();
    return CString(base) + (group && group->m_nRegelverk == kK3Rules ? "K3.mal" : ".mal");
}

CString CSamtrakApp::GetSieSettingsFile() const {
    CString folder;
    if (!GetSpecialFolder(folder, CSIDL_APPDATA)) return "samtrak.ini";
    return folder + "samtrak.ini";
}
