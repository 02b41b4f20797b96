/*
 * Asks for a backup's name and target and leaves the answers in public members. DoModal seeds name
 * and folder, OnInitDialog connects the members to their controls and then loads the stored
 * target, and from there the other methods read the members instead of the controls. OnCtrlChanged
 * keeps the OK button and the folder field in step with the target. OK stores the target and ends
 * the dialog, while Cancel stores nothing and empties the folder.
 */
#include "uiframework/desktop/BackupPathDlg.h"

#include <iterator>

#include "foundation/env/AppSupport.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/ResString.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr unsigned kIdBackupTitle = 693;   // "Säkerhetskopiering"
constexpr unsigned kIdRestoreTitle = 694;  // "Återställning av säkerhetskopia"
constexpr unsigned kIdBrowsePrompt = 906;  // "Välj mapp där säkerhetskopian ska sparas:"
const char* const kBackupToKey = "BackupTo";

const DlgItem kBackupPathItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "{b:Ange namn på säkerhetskopian}", 7, 7, 247, 9, 0},
    {IDC_BACKUP_PATH_NAME, DlgItemKind::Edit, "", 7, 17, 247, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::EtchedLine, "", 7, 34, 247, 1, 0},
    {IDC_STATIC, DlgItemKind::Static, "{b:Välj var säkerhetskopian ska sparas}", 7, 39, 247, 9, 0},
    {IDA_BACKUP_CD, DlgItemKind::Static, "#AREA", 7, 50, 247, 24, 0},
    {IDC_BACKUP_TO_CD, DlgItemKind::RadioButton, "Bränn säkerhetskopia till cd/dvd", 14, 52, 200, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_BACKUP_NO_BURNER, DlgItemKind::Static, "(Din dator saknar cd/dvd-brännare)", 26, 63, 200, 9, 0},
    {IDC_BACKUP_TO_FOLDER, DlgItemKind::RadioButton, "Säkerhetskopiera till:", 14, 76, 120, 10, 0},
    {IDC_BACKUP_PATH_FOLDER, DlgItemKind::Edit, "", 26, 88, 170, 12, DIS_TABSTOP},
    {IDC_BACKUP_PATH_BROWSE, DlgItemKind::PushButton, "&Bläddra ...", 200, 87, 54, 14, DIS_TABSTOP},
    {IDA_BACKUP_MAIL, DlgItemKind::Static, "#AREAX", 7, 102, 247, 12, 0},
    {IDC_BACKUP_TO_MAIL, DlgItemKind::RadioButton, "Skicka säkerhetskopia med e-post", 14, 103, 200, 10, 0},
    {IDC_BACKUP_PATH_OK, DlgItemKind::DefPushButton, "OK", 96, 117, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 150, 117, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 204, 117, 50, 14, DIS_TABSTOP},
};
const DlgTemplate kBackupPathTemplate{IDD_BACKUP_PATH,    "Säkerhetskopiering", 261, 138, 0, kBackupPathItems,
                                      static_cast<int>(std::size(kBackupPathItems))};

// The two arrays run in parallel: the button at one position stands for the value at the same
// position in the other, so a new target must be entered in both at the same place.
const int kBackupTargetIds[] = {IDC_BACKUP_TO_CD, IDC_BACKUP_TO_FOLDER, IDC_BACKUP_TO_MAIL};
const int kBackupTargetValues[] = {kBackupToCD, kBackupToFolder, kBackupByMail};

// Empty when there is no application support object.
CString BackupSettingsSection() {
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetSettingsSection() : CString();
}

}  // namespace

CPBackupPathDlg::CPBackupPathDlg(QWidget* parent) : CPDialog2(kBackupPathTemplate, parent) {}

CPBackupPathDlg::~CPBackupPathDlg() = default;

// The target is not a parameter: it keeps its present value until OnInitDialog replaces it with
// the stored one.
int CPBackupPathDlg::DoModal(const CString& name, const CString& folder) {
    m_backupName = name;
    m_folder = folder;
    return CPDialog2::DoModal();
}

// Answers for the mail area only; the CD area is opened by SetAreaExpanded in OnInitDialog. The
// null in remembered offers the caller no variable to keep the state in.
bool CPBackupPathDlg::IsAreaExpanded(int areaId, int** remembered) {
    if (remembered) *remembered = nullptr;
    return areaId == IDA_BACKUP_MAIL;
}

bool CPBackupPathDlg::OnInitDialog() {
    CPDialog2::OnInitDialog();
    // Must precede the SetAreaExpanded, EnableAreaCtrl and ShowAreaCtrl calls below, which work on
    // the areas made here.
    CreateAreas();
    const unsigned titleId =
        m_titleId != -1 ? static_cast<unsigned>(m_titleId) : (m_backupMode ? kIdBackupTitle : kIdRestoreTitle);
    setWindowTitle(ToQString(LoadResString(titleId)));
    if (m_backupMode == 1) {
        // Connects each text member to its field, so that typing changes the member. When Attach
        // fails the edit object is deleted here, and the member simply keeps the text given to
        // DoModal.
        for (int id : {IDC_BACKUP_PATH_NAME, IDC_BACKUP_PATH_FOLDER}) {
            auto* edit = new CPEdit;
            edit->SetAutoDelete(true);
            if (!edit->Attach(this, id, PEF_DEFAULT)) {
                delete edit;
                continue;
            }
            (id == IDC_BACKUP_PATH_NAME ? m_backupName : m_folder).Connect(edit);
        }
        auto* radio = new CPRadio;
        radio->SetAutoDelete(true);
        if (radio->Attach(this, kBackupTargetIds, kBackupTargetValues))
            m_target.Connect(radio);
        else
            delete radio;
        // Every system here is recent enough for the burn choice; whether
        // it can be taken depends on a recorder, which this system lacks.
        const bool recentEnough = true;
        // The area is opened even without a recorder, so that the disabled choice and the note
        // explaining it can be seen.
        SetAreaExpanded(IDA_BACKUP_CD, recentEnough ? 1 : 0);
        m_burnerPresent = recentEnough && HasCDRecorder();
        EnableAreaCtrl(IDC_BACKUP_TO_CD, m_burnerPresent);
        ShowAreaCtrl(IDC_BACKUP_NO_BURNER, !m_burnerPresent);
        // The member starts as kBackupToCD, which cannot be chosen now. This also makes the folder
        // the default for the settings lookup below.
        if (!m_burnerPresent) m_target = kBackupToFolder;
    }
    // The present target is passed as the default, so it stays when nothing is stored yet.
    if (const CAppSupport* support = GetAppSupport())
        m_target = support->GetProfileInt2(BackupSettingsSection().c_str(), kBackupToKey, m_target.GetInt());
    // Repeats the check because the setting may bring burning back: a stored 1 without a recorder
    // becomes 2.
    if (m_target.GetInt() == kBackupToCD && !m_burnerPresent) m_target = kBackupToFolder;
    // Notifications without an id stand for no control. They make OnCtrlChanged set the buttons
    // for the values just loaded, without reaching the base class.
    OnCtrlCommitted(PCtrlNotify{});
    OnCtrlChanged(PCtrlNotify{});
    return true;
}

int CPBackupPathDlg::OnCtrlChanged(const PCtrlNotify& n) {
    if (m_backupMode == 1) {
        // Only saving to a folder needs a path: with an empty folder OK is disabled for
        // kBackupToFolder but enabled for kBackupByMail. An empty backup name does not hold OK
        // back.
        EnableCtrl(IDC_BACKUP_PATH_OK, !m_folder.IsEmpty() || m_target.GetInt() != kBackupToFolder);
        EnableCtrl(IDC_BACKUP_PATH_FOLDER, m_target.GetInt() == kBackupToFolder);
    }
    return n.id ? CPDialog2::OnCtrlChanged(n) : 0;
}

int CPBackupPathDlg::OnCtrlCommitted(const PCtrlNotify& n) { return n.id ? CPDialog2::OnCtrlCommitted(n) : 0; }

bool CPBackupPathDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED && id == IDC_BACKUP_PATH_OK) {
        OnOKDefault();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_BACKUP_PATH_BROWSE && m_backupMode == 1) {
        // The picker works on a copy, so cancelling it leaves m_folder as it was.
        CString folder = m_folder;
        if (BrowseForFolder(folder)) {
            AddBackslash(folder);
            m_folder = folder;
        }
        // OK depends on the folder, so its state is worked out again after the picker closes.
        OnCtrlChanged(PCtrlNotify{});
        return true;
    }
    if (code == BN_CLICKED && id == ID_HELP) return OnCommandHelp();
    return CPDialog2::OnCmdMsg(id, code);
}

// folder goes in as the picker's starting point and is overwritten only when the picker ends with
// IDOK.
bool CPBackupPathDlg::BrowseForFolder(CString& folder) {
    CFolderDialog picker(folder.c_str(), LoadResString(kIdBrowsePrompt).c_str(), this);
    if (picker.DoModal() != IDOK) return false;
    folder = picker.GetPath();
    return true;
}

void CPBackupPathDlg::OnOKDefault() {
    if (m_target.GetInt() == kBackupToCD) {
        // The recorder's staging folder; this system has none.
        CString staging;
        if (GetSpecialFolder(staging, CSIDL_CDBURN_AREA)) AddBackslash(staging);
        // Replaces the folder even when the lookup fails, so a path typed before burning was
        // chosen does not reach the caller.
        m_folder = staging;
    }
    // Written on the OK path only; a cancelled dialog leaves the stored target untouched.
    if (CAppSupport* support = GetAppSupport())
        (void)support->WriteProfileInt2(BackupSettingsSection().c_str(), kBackupToKey, m_target.GetInt());
    EndDialog(IDOK);
}

// Only the folder is cleared. Name and target keep what they held, so a caller has to go by the
// IDCANCEL result.
void CPBackupPathDlg::OnCancel() {
    m_folder = "";
    EndDialog(IDCANCEL);
}
