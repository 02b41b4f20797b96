/*
 * Ties the application object to the shared shell services, through which other code sees its
 * launch data, folders and switches. Construction publishes the launch data, Init the program data
 * folder, ReadSettings two of the switches, and the take-over of the start parameters the
 * signature and the client's details. The standalone flag in those services then decides whether
 * personal values come from the user's own stores or from the launch data.
 */
#include "shell/app/SamtrakApp.h"

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/files/Path.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/app/StandardTemplates.h"
#include "uiframework/controls/StatusBarPane.h"

namespace {

// The statics of the program's dialogs that show info texts.
constexpr int kInfoTextIds[] = {1671, 1860, 1861, 1862, 1863, 1864, 1865, -1};

// The value store's key of the online services' values, and the length of
// a value read from it.
constexpr const char kKvistelKey[] = "Software\\Tarnfeld\\Kvistel";
constexpr int kMaxStoreValue = 250;

// Cuts a longer value instead of refusing it: of 300 characters the first 250 are returned.
CString ReadKvistelValue(const char* name) {
    CString value = ReadRegistryString(HKEY_CURRENT_USER, kKvistelKey, name);
    if (value.GetLength() > kMaxStoreValue) value = value.Left(kMaxStoreValue);
    return value;
}

}  // namespace

// The services receive addresses of members and a callback bound to this object, so it must stay
// in place while they are used; the destructor withdraws them.
CSamtrakApp::CSamtrakApp() {
    ShellServicesState& shell = ShellServices();
    shell.khData = &m_khData;
    shell.khStart = &m_khStart;
    shell.dataFilesFolder = [this] { return GetDataFilesFolder(); };
}

CSamtrakApp::~CSamtrakApp() {
    ShellServicesState& shell = ShellServices();
    // The pointers are cleared only while they still point here, so launch data that another
    // object has published since stay in use.
    if (shell.khData == &m_khData) shell.khData = nullptr;
    if (shell.khStart == &m_khStart) shell.khStart = nullptr;
    shell.dataFilesFolder = nullptr;
}

void CSamtrakApp::Init(const CString& commandLine) {
    CBokBaseApp::Init(commandLine);
    // Must come before InstallTemplates, which builds the "mall" path from this folder.
    ShellServices().programDataFolder = GetCommonFolder();
    if (m_installTemplatesAtInit) InstallTemplates();
}

void CSamtrakApp::InstallTemplates() const {
    // A file that cannot be written here is reported where it is read; the
    // start goes on.
    InstallStandardTemplates(CombineFolderPath(ShellServices().programDataFolder, "mall"));
}

// The table is static, so the pointer stays valid for the whole run; no length goes with it, and
// its last entry is -1.
const int* CSamtrakApp::GetInfoTextIds() const { return kInfoTextIds; }

// Call this before TakeOverStartParameters, which looks at the flag to decide whether a failed
// folder change may show a warning.
void CSamtrakApp::SetAutomation(bool automation) {
    m_bAutomation = automation;
    ShellServices().silent = automation;
}

// Read from the services at each call and not kept here, so the methods that branch on it follow a
// change at once.
bool CSamtrakApp::IsStandalone() const { return ShellServices().standalone; }

bool CSamtrakApp::IsCounselLink() const { return ShellServices().counselLink; }

// Settings ----------------------------------------------------------------------

void CSamtrakApp::ReadSettings() {
    CBokBaseApp::ReadSettings();
    // Only 1 turns these three on, so a stored 2 counts as off, unlike "DeklKollWarning", where
    // any value but 0 is on.
    m_bMinoritetFTab = ReadIntSetting("MinoritetFTab", 1) == 1;
    m_bDontShowImportWarning = ReadIntSetting("DontShowImportWarning", 0) == 1;
    m_bSaveLoadCached = ReadIntSetting("SaveLoadCached", 1) == 1;
    // The services hold copies: a later change of the members alone does not reach them.
    ShellServices().fileCache = m_bSaveLoadCached;
    ShellServices().minoritetFTab = m_bMinoritetFTab;
}

// "SaveLoadCached" and "DeklKollWarning" are not written here, so what the file says about them is
// left alone.
void CSamtrakApp::WriteSettings() {
    CBokBaseApp::WriteSettings();
    WriteIntSetting("MinoritetFTab", m_bMinoritetFTab ? 1 : 0);
    WriteIntSetting("DontShowImportWarning", m_bDontShowImportWarning ? 1 : 0);
}

void CSamtrakApp::ReadDeklKollWarning() { m_bDeklKollWarning = ReadIntSetting("DeklKollWarning", 1) != 0; }

// Launch -------------------------------------------------------------------------

bool CSamtrakApp::TakeOverStartParameters(CString& commandLine) {
    // Marks the launch data as being filled until everything is copied; it is reset below for
    // refused parameters too, so a new early return must not skip that.
    m_khStart.m_bFilling = 1;
    const bool accepted = m_khStart.ReadStartParameters(commandLine);
    if (accepted) {
        // A failed change of the working folder is only reported; the data folder is set all the
        // same.
        if (!filesys::SetCurrentFolder(m_khStart.m_dataFolder) && !m_bAutomation)
            MessageWarning("Kan ej välja in datakatalogen.");
        SetDataFolder(m_khStart.m_dataFolder);
    }

    // An alias, not a copy, and used whether or not the parameters were accepted, so a refused
    // start also overwrites the open group's launch data with what m_khStart holds.
    const CKHAppData& start = m_khStart;
    // The product name is the exception: an empty one leaves the name already there.
    if (!start.m_productName.IsEmpty()) m_khData.m_productName = start.m_productName;
    m_khData.m_client = start.m_client;
    m_khData.m_counselLinkVer = start.m_counselLinkVer;
    m_khData.m_dataFolder.Set(start.m_dataFolder);
    m_khData.m_clientExe.Set(start.m_clientExe);
    m_khData.m_baseDir.Set(start.m_baseDir);
    m_khData.m_bookkeepingExe.Set(start.m_bookkeepingExe);
    m_khData.m_bookkeepingDir.Set(start.m_bookkeepingDir);
    m_khData.m_bReadWrite = start.m_bReadWrite;
    m_khData.m_customerNo.Set(start.m_customerNo);
    // Standalone, the signature comes from the settings file and any in the start data is passed
    // over; otherwise the start's own is used.
    m_khData.m_signature.Set(IsStandalone() ? GetSignature() : CString(start.m_signature));
    // Standalone, the start's own launch data hold the user's signature as
    // well: new group accounts take it from there, and the exit keeps it
    // for the next start whatever group was opened since.
    if (IsStandalone()) m_khStart.m_signature.Set(m_khData.m_signature);
    // The current signature, which the welcome dialog offers and the lock
    // and the closing check stamp.
    ShellServices().signature = CString(m_khData.m_signature);
    m_khData.m_fiscalYear.Set(start.m_fiscalYear);
    m_khData.m_userEmail = start.m_userEmail;
    m_khData.m_bureauGuid = start.m_bureauGuid;
    m_khData.m_counselLinkValue = start.m_counselLinkValue;
    m_khData.m_kTail = start.m_kTail;
    m_khData.m_paramFile = start.m_paramFile;
    m_khData.m_paramText = start.m_paramText;
    m_khData.m_userName.Set(start.m_userName);
    m_khStart.m_bFilling = 0;

    // What a new parent company takes from the client manager.
    ShellServices().klientStart = {start.m_name, start.m_orgNo, start.m_customerNo, start.m_companyType};
    return accepted;
}

// Values ----------------------------------------------------------------------------

CString CSamtrakApp::GetSignature() const { return IsStandalone() ? ReadTextSetting("Signatur", "") : CString(); }

// Does nothing under the client manager, where the signature belongs to the launch data.
void CSamtrakApp::SetSignature(const char* signature) {
    if (IsStandalone()) WriteTextSetting("Signatur", signature);
}

// Under the client manager both arguments keep what the caller put in them, so set them
// beforehand.
void CSamtrakApp::GetLastOpened(CString& company, CString& group) const {
    if (!IsStandalone()) return;
    company = ReadTextSetting("SenastOpenedBolag", "");
    group = ReadTextSetting("SenastOpenedSamtrak", "");
}

void CSamtrakApp::SetLastOpened(const char* company, const char* group) {
    if (!IsStandalone()) return;
    WriteTextSetting("SenastOpenedBolag", company);
    WriteTextSetting("SenastOpenedSamtrak", group);
}

// Unlike the last opened group, this path and the data-files folder are stored in either mode.
void CSamtrakApp::SetLastDiskPath(const char* path) { WriteTextSetting("SenastDiskPath", path); }

void CSamtrakApp::SetDataFilesFolder(const char* path) { WriteTextSetting("DataFiler", path); }

CString CSamtrakApp::GetKvistelEmail() const {
    return IsStandalone() ? ReadKvistelValue("E-mail") : m_khData.m_userEmail;
}

// Null is stored as an empty text, and the result of the write is dropped, so the caller hears
// nothing of a failure.
void CSamtrakApp::SetKvistelEmail(const char* email) {
    if (IsStandalone()) (void)WriteRegistryString(HKEY_CURRENT_USER, kKvistelKey, "E-mail", email ? email : "");
}

CString CSamtrakApp::GetMyPageCompanyGuid() const {
    return IsStandalone() ? ReadKvistelValue("MyPageCompanyGuid") : m_khData.m_bureauGuid;
}

void CSamtrakApp::SetMyPageCompanyGuid(const char* guid) {
    if (IsStandalone())
        (void)WriteRegistryString(HKEY_CURRENT_USER, kKvistelKey, "MyPageCompanyGuid", guid ? guid : "");
}

// Not a pure query: if SetGroupModified marked a group object that is not open, the next call here
// removes the mark and answers false. Without a group object the answer is false as well.
bool CSamtrakApp::IsGroupOpen() const {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    if (group->m_bOpen) return true;
    if (group->IsModified()) group->SetModified(0);
    return false;
}

void CSamtrakApp::SetGroupModified() {
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

// Empty both without a group object and with a closed one, so ShowStatusTexts then hands pane 3 an
// empty text instead of leaving the old lock text.
CString CSamtrakApp::GetGroupStatusText() const {
    const CSamtrakData* group = GetSamtrakData();
    return group && group->m_bOpen ? group->GetLockText() : CString();
}

void CSamtrakApp::ShowStatusTexts() const {
    SetStatusBarPaneText(GetVersionPaneText(), 2);
    SetStatusBarPaneText(GetGroupStatusText(), 3);
}
