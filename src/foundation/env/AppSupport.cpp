/*
 * Gives library code one place to ask for the application's settings, folders and names.
 * Constructing a CAppSupport publishes it in a process-wide atomic pointer, and Init then fills
 * the member strings by asking the virtual functions an application overrides. The profile
 * functions work on the file Init chose, so until then the base reads return their defaults. The
 * free functions at the end also work when no object is registered.
 */
#include "foundation/env/AppSupport.h"

#include <atomic>

#include "foundation/env/IniFile.h"
#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "platform/FileSystem.h"

namespace {

constexpr unsigned kIdAppTitle = 57344;

std::atomic<CAppSupport*> g_appSupport{nullptr};

}  // namespace

// The object constructed last takes the place of any earlier one.
CAppSupport::CAppSupport() { g_appSupport = this; }

CAppSupport::~CAppSupport() {
    CAppSupport* self = this;
    // Clears the pointer only if it still names this object, so destroying an older one does not
    // unregister its successor. The exchange writes the current value into its first argument on
    // failure, hence the local copy of this.
    g_appSupport.compare_exchange_strong(self, nullptr);
}

CString CAppSupport::GetLogBaseName() const { return GetDefaultLogBaseName(); }

// Call this on the finished object, not from the base constructor: it relies on virtual functions,
// one of them pure, that the derived class supplies.
void CAppSupport::Init(const CString& commandLine) {
    CString line(commandLine);

    // The program's folder and file.
    const CString program = filesys::GetRunningProgramPath();
    // "/opt/app/prog" gives the folder "/opt/app/", slash included, and the file "prog".
    const int slash = program.ReverseFind('/');
    if (slash >= 0) {
        m_programFolder = program.Left(slash + 1);
        m_moduleFile = program.Mid(slash + 1);
    } else {
        m_moduleFile = program;
        m_programFolder = GetCurrentDir();
        AddBackslash(m_programFolder);
    }

    // The settings file: in the user-data folder, where an older one is
    // copied once.
    const CString fileName = GetProfileFileName();
    // Without a file name m_settingsFile is left alone; while it is empty, the base reads return
    // their defaults.
    if (!fileName.IsEmpty()) {
        const CString folder = GetUserDataFolder();
        if (!folder.IsEmpty()) CreateFolderTree(folder);
        m_settingsFile = folder.IsEmpty() ? fileName : CombinePath(folder, fileName);
        // OnProfileMoved is called from in here, when m_settingsFile is already set but the
        // section has not yet been chosen.
        MoveOldProfile(fileName);
    }
    m_settingsSection = GetSettingsSectionName();
    if (m_settingsSection.IsEmpty()) m_settingsSection = LoadResString(GetAppTitleId());
    SetAppSettingsFile(m_settingsFile, m_settingsSection);

    line.Trim();
    m_registerOnly = false;
    // The entire trimmed line must equal a switch, ignoring case: "/regserver" counts, "/RegServer
    // x" does not.
    for (const char* sw : {"/RegServer", "/Register", "-RegServer", "-Register"}) {
        if (line.CompareNoCase(sw) == 0) m_registerOnly = true;
    }
}

void CAppSupport::MoveOldProfile(const CString& fileName) {
    const CString folder = GetUserDataFolder();
    const CString legacy = GetLegacyProfileFolder();
    // Without a legacy folder there is nowhere to look (a bare name would be
    // looked for in whatever folder the program was started in).
    if (folder.IsEmpty() || legacy.IsEmpty() || folder.CompareNoCase(legacy) == 0) return;
    const CString target = CombinePath(folder, fileName);
    // Swaps the last four characters for ".ini", so "prog.dat" is looked for as "prog.ini". The
    // name must end in a dot and a three-letter extension.
    const CString old = CombinePath(legacy, fileName.Left(fileName.GetLength() - 4) + ".ini");
    if (FileExists(target) || !FileExists(old)) return;
    // A failed copy is skipped quietly: the program starts with new settings.
    if (ReplaceFileSafe(old, target, true) == 0) OnProfileMoved();
}

CString CAppSupport::GetProfileFileName() const {
    const unsigned id = GetProfileFileNameId();
    return id == 0 ? CString() : LoadResString(id);
}

CString CAppSupport::GetSettingsSectionName() const { return LoadResString(GetSettingsSectionId()); }

CString CAppSupport::GetCommonDataFolder() const {
    const CString base = GetCommonFolder();
    if (!IsFolder(base) && !CreateFolderTree(base)) {
        WriteTraceLog(FormatString("Can't create '%s'.", base));
        return CString();
    }
    const CString folder = CombineFolderPath(base, "CommonData");
    if (!IsFolder(folder) && !CreateFolderTree(folder)) {
        MessageWarning(FormatResString(849, folder));
        return CString();
    }
    return folder;
}

int CAppSupport::GetProfileInt(const char* section, const char* key, int def) const {
    return m_settingsFile.IsEmpty() ? def : IniGetInt(section, key, def, m_settingsFile);
}

bool CAppSupport::WriteProfileInt(const char* section, const char* key, int value) {
    // The leading :: selects the free function; a plain name would find the member, which takes no
    // file argument.
    return ::WriteProfileInt(section, key, value, m_settingsFile);
}

CString CAppSupport::GetProfileString(const char* section, const char* key, const char* def) const {
    return m_settingsFile.IsEmpty() ? CString(def) : IniGetString(section, key, def, m_settingsFile);
}

bool CAppSupport::WriteProfileString(const char* section, const char* key, const char* value) {
    return IniWriteString(section, key, value, m_settingsFile);
}

// Goes through the virtual GetProfileInt, so an application that overrides only that one serves
// both sets. The three functions below work the same way.
int CAppSupport::GetProfileInt2(const char* section, const char* key, int def) const {
    return GetProfileInt(section, key, def);
}

bool CAppSupport::WriteProfileInt2(const char* section, const char* key, int value) {
    return WriteProfileInt(section, key, value);
}

CString CAppSupport::GetProfileString2(const char* section, const char* key, const char* def) const {
    return GetProfileString(section, key, def);
}

bool CAppSupport::WriteProfileString2(const char* section, const char* key, const char* value) {
    return WriteProfileString(section, key, value);
}

CAppSupport* GetAppSupport() { return g_appSupport; }

int GetLibraryProfileInt(const char* key, int def) {
    const CAppSupport* support = GetAppSupport();
    if (!support) return def;
    // The section Init chose from the settings-section text.
    CString section = support->GetSettingsSection();
    // Before Init the stored section is empty, so the name is asked for directly, without Init's
    // fallback to the title.
    if (section.IsEmpty()) section = support->GetSettingsSectionName();
    return support->GetProfileInt(section, key, def);
}

// Reads the fixed text id, so overriding GetAppTitleId affects Init's section fallback but not
// this title.
CString GetAppTitle() {
    CString title = LoadResString(kIdAppTitle);
    if (!title.IsEmpty()) return title;
    return GetFileTitleOfPath(filesys::GetRunningProgramPath());
}

CString MakeLogBaseName(const CString& title) {
    // A slash would act as a folder separator in the file name: "A/B" becomes "A_B".
    CString name(title);
    name.Replace('/', '_');
    return name;
}

CString GetDefaultLogBaseName() { return MakeLogBaseName(GetAppTitle()); }
