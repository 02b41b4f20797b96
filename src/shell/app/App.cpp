/*
 * Keeps the main window's settings between runs. ReadWindowSettings and ChoosePlacement fill the
 * members at the start, and WriteWindowSettings stores them at exit, so both must have run before
 * it or it would write constructor defaults over the user's values.
 */
#include "shell/app/App.h"

#include "foundation/env/IniFile.h"
#include "foundation/format/ResString.h"

namespace {

constexpr unsigned kIdVersionNewsFile = 1604;

}  // namespace

CApp::CApp() = default;
CApp::~CApp() = default;

CString CApp::GetVersionNewsFile() const { return LoadResString(kIdVersionNewsFile); }

CString CApp::GetMainWindowClassName() const {
    const int id = GetAppNameStringId();
    if (id == -1) return CString();
    return "_" + LoadResString(static_cast<unsigned>(id));
}

// Settings --------------------------------------------------------------------

int CApp::ReadIntSetting(const char* key, int def) const { return GetProfileInt(GetSettingsSection(), key, def); }

CString CApp::ReadTextSetting(const char* key, const char* def, int maxLength) const {
    CString value = GetProfileString(GetSettingsSection(), key, def);
    // A limit of 0 leaves an empty text; a negative one switches the cut off.
    if (maxLength >= 0 && value.GetLength() > maxLength) value = value.Left(maxLength);
    return value;
}

void CApp::WriteIntSetting(const char* key, int value) { (void)WriteProfileInt(GetSettingsSection(), key, value); }

void CApp::WriteTextSetting(const char* key, const char* value) {
    (void)WriteProfileString(GetSettingsSection(), key, value ? value : "");
}

void CApp::DeleteSetting(const char* key) { IniDeleteKey(GetSettingsSection(), key, GetSettingsFile()); }

// Window settings ----------------------------------------------------------------

void CApp::ReadWindowSettings() {
    m_nColorUsage = ReadIntSetting("ColorUsage", 0);
    m_nColorScheme = ReadIntSetting("ColorScheme", -1);
    m_nMaxMRU = ClampMaxMRU(ReadIntSetting("MaxMRU", 4));
    // Any non-zero number counts as on; the exit writes "1" or "0".
    m_bStatusBar = ReadIntSetting("Statbar", 1) != 0;
    m_bToolbar = ReadIntSetting("Toolbar", 1) != 0;
    m_bToolTips = true;
}

StartPlacement CApp::ChoosePlacement(const CSize& screen, ShowCommand show) {
    m_bRestoreLastPos = false;
    m_bStartMaximized = false;
    StartPlacement placement;
    if (IsHidden()) {
        // A hidden run does not look at the stored mode or place at all.
        placement = ChooseStartPlacement(-1, CString(), screen, true, show);
    } else {
        int mode = ReadIntSetting("StartLastPos", -1);
        const CString lastPos = ReadTextSetting("LastAppWindowPos", "");
        // Without a choice of the user's the window starts as it was left,
        // where the frame kept that place (maximised or not); the exit then
        // writes the choice.
        if (mode == -1 && !lastPos.IsEmpty()) mode = 1;
        // The kept place is passed on in mode 1 only. With no stored mode and a kept place, mode
        // goes from -1 to 1 and the place is used; with a stored 2 the place is withheld.
        placement = ChooseStartPlacement(mode, mode == 1 ? lastPos : CString(), screen, false, show);
    }
    // Taken from the decision, not from the mode asked for; WriteWindowSettings stores
    // "StartLastPos" by this flag.
    m_bRestoreLastPos = placement.restoreLastPos;
    m_bStartMaximized = placement.startMaximized;
    return placement;
}

void CApp::WriteWindowSettings() {
    // A start that broke off early may not have read the settings yet, so nothing is written then.
    // "MaxMRU" is not written back at all, so its clamped value never replaces the user's.
    if (!IsInitialised() || GetSettingsSection().IsEmpty() || GetSettingsFile().IsEmpty()) return;
    WriteTextSetting("Statbar", m_bStatusBar ? "1" : "0");
    WriteTextSetting("Toolbar", m_bToolbar ? "1" : "0");
    // A run without a window (automation) leaves the user's choice alone,
    // as the frame leaves its place.
    if (!IsHidden() && m_bRestoreLastPos) WriteIntSetting("StartLastPos", 1);
    WriteIntSetting("ColorUsage", m_nColorUsage);
    WriteIntSetting("ColorScheme", m_nColorScheme);
}
