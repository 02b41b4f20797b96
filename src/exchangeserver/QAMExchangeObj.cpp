/*
 * Carries out the exchange calls by filling a CSendRec job, running it and reading the outcome
 * from its Aborted flag and fields. Year-end and Samtrak files share SendExchangeFile and
 * ReceiveExchangeFile; audit data have free functions of their own, which also show progress and
 * errors. Received audit data are unpacked into a fresh transfer folder, offered to the host's
 * data component and then deleted, in that order. The component's call table is shared by all
 * objects and must be set before a receipt for the hand-over to work.
 */
#include "exchangeserver/QAMExchangeObj.h"

#include <QApplication>

#include "backup/BackupTexts.h"
#include "exchangeserver/ExchangeTexts.h"
#include "exchangeserver/SendRec.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/EnvFunctions.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"
#include "gridprint/progress/AbortDlg.h"
#include "platform/CodePage.h"
#include "platform/ComponentRegistry.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace {

// The COM value of true, with all bits set.
constexpr VARIANT_BOOL kTrue = -1;
// The longest error text of the data component shown.
constexpr int kMaxErrorText = 256;
const char* const kDataComponentTagKey = "DataComponentTag";
const char* const kDefaultDataComponentTag = "SMTK";

// Compares with -1 exactly, so a C caller that passes 1 is understood as false.
bool IsTrue(VARIANT_BOOL flag) { return flag == kTrue; }

// A copy of the host's call table, valid only while g_hasDataComponent is true; SetDataComponent
// changes the two together.
QAMExchange2DataComponent g_dataComponent{};
bool g_hasDataComponent = false;

void ShowErrorText(const CString& text) { MessageWarning(text.Left(kMaxErrorText).c_str()); }

// The data component takes UTF-8, while the texts here are Windows-1252. Callers keep the returned
// string in a variable for as long as its c_str() is in use.
std::string Utf8(const CString& text) { return codepage::Cp1252ToUtf8(text.view()); }

// The parent of the transfer folder below the save folder (no trailing
// separator).
CString QamDataFolderOf(const CString& saveFolder) {
    CString folder = saveFolder;
    AddBackslash(folder);
    return folder + LoadResString(exchangetext::kQamData);
}

// The folder the audit data are handed over from, below the save folder.
CString TransferFolderOf(const CString& saveFolder) {
    CString folder = saveFolder;
    AddBackslash(folder);
    // This part must agree with QamDataFolderOf: MakeFreshTransferFolder makes that parent first
    // and then this folder inside it, one level per CreateDir.
    folder += LoadResString(exchangetext::kQamData);
    folder += "/";
    folder += LoadResString(exchangetext::kTransfer);
    return folder;
}

// Makes the transfer folder below the save folder anew, for the received
// data alone: what lay there before goes (a link as the link itself, never
// what it points to), and the folder is made by this call or not at all.
// madeQamData tells whether its parent was made too. False when no fresh
// folder could be made.
bool MakeFreshTransferFolder(const CString& saveFolder, bool& madeQamData) {
    const CString qamData = QamDataFolderOf(saveFolder);
    // Cleared before the first return, so that the caller never removes a parent that was there
    // already.
    madeQamData = false;
    if (!IsFolder(saveFolder)) (void)CreateFolderTree(saveFolder);  // a folder that cannot be made fails below
    // A linked parent is refused outright, since the deletion and the new folder below would
    // otherwise land wherever the link points.
    if (filesys::IsSymbolicLink(qamData)) return false;
    if (filesys::GetEntryKind(qamData) == filesys::EntryKind::kMissing) {
        if (!filesys::CreateDir(qamData)) return false;
        // Set as soon as the parent exists, so that ReceiveRevisionData can remove it even when a
        // later step here fails.
        madeQamData = true;
    }
    // Catches a parent name that is taken by something other than a folder, such as a plain file.
    if (!IsFolder(qamData)) return false;
    CString transfer = TransferFolderOf(saveFolder);
    // Must come before the link test: with a trailing separator, path lookup follows a link to its
    // target and the link itself would not be seen.
    RemoveBackslash(transfer);
    if (filesys::IsSymbolicLink(transfer))
        (void)filesys::DeleteFile(transfer);  // what cannot go makes the folder below fail
    else
        (void)DeleteFolderTree(transfer);
    return filesys::CreateDir(transfer);
}

// Splits a transfer file's path into its folder, its name without the
// extension, and sets them on the job.
void SetSourceFile(CSendRec& job, const CString& path) {
    // The extension is split off but not passed on; the job gets only the folder and the bare
    // name.
    CString folder, name, extension;
    SplitPath(path, &folder, &name, &extension);
    job.SourceFolder = folder;
    job.FileName = name;
}

// Hands the received audit data to the data component.
void HandOverAuditData(const CString& saveFolder) {
    // Runs Open, ReadFolder and Finish in turn and stops at the first failure or refusal. Failures
    // are shown to the user, a refusal ends quietly, and the caller is told of neither.
    if (!g_hasDataComponent) {
        // Nothing takes the place of the outside component here unless the
        // host gave its calls: told as the failed creation it stands for.
        ShowErrorText(GetSystemErrorText(REGDB_E_CLASSNOTREG));
        return;
    }
    // Works on its own copy, so the three calls use one table even if the component sets another
    // during a call.
    const QAMExchange2DataComponent component = g_dataComponent;
    const std::string tag = Utf8(GetDataComponentTag());
    QAMExchange2Bool answer = 0;
    // A missing function is treated like a failed call with E_POINTER, so the user sees an error
    // text instead of a crash.
    HRESULT hr = component.Open ? component.Open(component.context, tag.c_str(), &answer) : E_POINTER;
    if (FAILED(hr)) {
        ShowErrorText(GetSystemErrorText(hr));
        return;
    }
    // Only -1 means yes; the answer started at 0, so a component that leaves it alone has
    // declined.
    if (answer != kTrue) return;
    // The component is given the save folder itself, not the transfer folder inside it.
    const std::string folder = Utf8(saveFolder);
    // Reset, or the yes from Open would pass for a yes from ReadFolder.
    answer = 0;
    hr = component.ReadFolder ? component.ReadFolder(component.context, folder.c_str(), kTrue, &answer) : E_POINTER;
    if (FAILED(hr)) {
        ShowErrorText(GetSystemErrorText(hr));
        return;
    }
    if (answer != kTrue) return;
    // Reached only after ReadFolder agreed; a refusal or failure before that ends without Finish.
    hr = component.Finish ? component.Finish(component.context) : E_POINTER;
    if (FAILED(hr)) ShowErrorText(GetSystemErrorText(hr));
}

}  // namespace

// The object's methods ----------------------------------------------------------

HRESULT CQAMExchangeObj::SendExchangeFile(bool yearEnd, const CString& DataDir, const CString& KundNr,
                                          const CString& Namn, const CString& OrgNr, const CString& CompanyType,
                                          const CString& Bokslut, VARIANT_BOOL bSendEmail, const CString& SavePathIn,
                                          CString& SavePathOut, VARIANT_BOOL bFtgVersion) {
    const bool ftgVersion = IsTrue(bFtgVersion);
    // The job is identified by OrgNr in the bFtgVersion case and by KundNr otherwise; in the first
    // case KundNr is not used at all.
    CSendRec job(IsTrue(bSendEmail) ? CPBackup::kModeBackupByMail : CPBackup::kModeBackup,
                 ftgVersion ? OrgNr : KundNr, false, yearEnd);
    job.DataDir = DataDir;
    job.Namn = Namn;
    job.OrgNr = OrgNr;
    job.CompanyType = CompanyType;
    job.Bokslut = Bokslut;
    // 0 stands for the year-end exchange and 1 for Samtrak; the audit functions further down use
    // 2.
    job.TransferType = yearEnd ? 0 : 1;
    job.FtgVersion = ftgVersion;
    job.SetTargetFolder(SavePathIn);
    // The job must be filled in completely before this. DoTransfer gives no result here, so the
    // outcome is read from Aborted.
    job.DoTransfer(nullptr);
    // Returns before SavePathOut is touched, so an aborted transfer leaves the caller's text
    // alone.
    if (job.Aborted) return E_ABORT;
    SavePathOut = job.GetResultPath();
    return S_OK;
}

HRESULT CQAMExchangeObj::SendBokslut(const CString& DataDir, const CString& KundNr, const CString& Namn,
                                     const CString& OrgNr, const CString& CompanyType, const CString& Bokslut,
                                     VARIANT_BOOL bSendEmail, const CString& SavePathIn, CString& SavePathOut,
                                     VARIANT_BOOL bFtgVersion) {
    return SendExchangeFile(true, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, bSendEmail, SavePathIn,
                            SavePathOut, bFtgVersion);
}

HRESULT CQAMExchangeObj::SendSamtrak(const CString& DataDir, const CString& KundNr, const CString& Namn,
                                     const CString& OrgNr, const CString& CompanyType, const CString& Bokslut,
                                     VARIANT_BOOL bSendEmail, const CString& SavePathIn, CString& SavePathOut,
                                     VARIANT_BOOL bFtgVersion) {
    return SendExchangeFile(false, DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, bSendEmail, SavePathIn,
                            SavePathOut, bFtgVersion);
}

HRESULT CQAMExchangeObj::ReceiveExchangeFile(const char* extension, const CString& DataDir, CString& KundNr,
                                             CString& Namn, CString& OrgNr, CString& CompanyType, CString& Bokslut,
                                             const CString& SavePathIn, CString& SavePathOut, const CString& OrgNrIn,
                                             const CString& KundNrIn, VARIANT_BOOL bFtgVersion) {
    const bool ftgVersion = IsTrue(bFtgVersion);
    // The extension serves only to choose the kind: ".KTB", in any case of letters, gives yearEnd
    // true and type 0, and anything else, such as ".KTS", gives false and type 1.
    const bool yearEnd = CString(extension).CompareNoCase(".KTB") == 0;
    CSendRec job(CPBackup::kModeRestore, CString(), false, yearEnd);
    // In the bFtgVersion case the customer number asked for is dropped, while OrgNrIn is passed on
    // in both cases.
    job.KundNr = ftgVersion ? CString() : KundNrIn;
    job.OrgNrIn = OrgNrIn;
    job.FtgVersion = ftgVersion;
    job.DataDir = DataDir;
    job.TransferType = yearEnd ? 0 : 1;
    // The file is looked for where the caller says, else in the data folder.
    job.SetTargetFolder(SavePathIn.IsEmpty() ? DataDir : SavePathIn);
    job.DoTransfer(nullptr);
    if (job.Aborted) return E_ABORT;
    // The job's fields now hold the answer; KundNr comes from the job too and need not equal
    // KundNrIn.
    KundNr = job.KundNr;
    Namn = job.Namn;
    OrgNr = job.OrgNr;
    CompanyType = job.CompanyType;
    Bokslut = job.Bokslut;
    SavePathOut = job.GetResultPath();
    return S_OK;
}

HRESULT CQAMExchangeObj::ReceiveBokslut(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                                        CString& CompanyType, CString& Bokslut, const CString& SavePathIn,
                                        CString& SavePathOut, const CString& OrgNrIn, const CString& KundNrIn,
                                        VARIANT_BOOL bFtgVersion) {
    return ReceiveExchangeFile(".KTB", DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, SavePathIn, SavePathOut,
                               OrgNrIn, KundNrIn, bFtgVersion);
}

HRESULT CQAMExchangeObj::ReceiveSamtrak(const CString& DataDir, CString& KundNr, CString& Namn, CString& OrgNr,
                                        CString& CompanyType, CString& Bokslut, const CString& SavePathIn,
                                        CString& SavePathOut, const CString& OrgNrIn, const CString& KundNrIn,
                                        VARIANT_BOOL bFtgVersion) {
    return ReceiveExchangeFile(".KTS", DataDir, KundNr, Namn, OrgNr, CompanyType, Bokslut, SavePathIn, SavePathOut,
                               OrgNrIn, KundNrIn, bFtgVersion);
}

HRESULT CQAMExchangeObj::SetHeaderText(const CString& Header) {
    m_headerText = Header;
    // Every box and progress dialog of the library carries it from now on.
    SetResStringOverride(exchangetext::kAppTitle, Header);
    return S_OK;
}

HRESULT CQAMExchangeObj::GetRevisionInfo(const CString& DataDir, CString& OrgNr, CString& KundNr, CString& Namn,
                                         CString& RakAr) {
    // DataDir has to name an existing file here, not a folder.
    if (GetPathState(DataDir) != kPathIsFile) return E_ABORT;
    const CString kundNr = CustomerNumberOfFile(DataDir);
    CString namn, orgNr, rakAr;
    if (!ReadRevisionInfo(DataDir, kundNr, namn, orgNr, rakAr)) return E_ABORT;
    // Assigned only once everything has been read, so a failure leaves the caller's four texts
    // unchanged.
    OrgNr = orgNr;
    KundNr = kundNr;
    Namn = namn;
    RakAr = rakAr;
    return S_OK;
}

HRESULT CQAMExchangeObj::ReceiveRevision(const CString& DataDir, const CString& DataDirSave) {
    // Here too DataDir is the transfer file; DataDirSave is the folder to unpack below.
    if (GetPathState(DataDir) != kPathIsFile) return E_ABORT;
    // A failed hand-over to the data component has been shown and still
    // counts as received; a cancelled unpacking does not.
    return ReceiveRevisionData(DataDir, DataDirSave) == RevisionReceipt::kReceived ? S_OK : E_ABORT;
}

HRESULT CQAMExchangeObj::SendRevisionUtanQAM(const CString& KundNr, const CString& Namn, const CString& OrgNr,
                                             const CString& RakAr, const CString& Path, VARIANT_BOOL bSendEmail,
                                             const CString& SavePathIn, CString& SavePathOut, VARIANT_BOOL bFtgVersion,
                                             VARIANT_BOOL bEmbedded) {
    // SendRevisionData may fill this and still fail during its cleanup; with a local, SavePathOut
    // changes only on success.
    CString folderUsed;
    if (!SendRevisionData(KundNr, Namn, OrgNr, RakAr, Path, IsTrue(bSendEmail), SavePathIn, folderUsed,
                          IsTrue(bFtgVersion), IsTrue(bEmbedded)))
        return E_ABORT;
    SavePathOut = folderUsed;
    return S_OK;
}

// Audit bases -------------------------------------------------------------------

bool CheckTransferFileName(const CString& path) {
    // Wants a path with a folder and an underscore in the file name: "/in/1042_a.x" passes, while
    // "1042_a.x" has no slash and "/in_1/a.x" has the underscore only in the folder. The user is
    // told here, so callers just give up.
    const int slash = path.ReverseFind('/');
    if (slash >= 0 && path.Mid(slash + 1).Find('_') >= 0) return true;
    MessageBeep();
    MessageWarningType(FormatResString(exchangetext::kBadTransferFileName, path).c_str(), MB_OK | MB_ICONWARNING);
    return false;
}

CString CustomerNumberOfFile(const CString& path) {
    const CString name = GetFileNameOfPath(path);
    // The first underscore ends the number: "/in/1042_a_b.x" gives "1042". Without an underscore,
    // or with one at the very start, the result is empty.
    const int underscore = name.Find('_');
    return underscore >= 0 ? name.Left(underscore) : CString();
}

bool ReadRevisionInfo(const CString& path, const CString& kundNr, CString& namn, CString& orgNr, CString& rakAr) {
    if (!CheckTransferFileName(path)) return false;
    CSendRec job(CPBackup::kModeRestore, kundNr, true, false);
    job.TransferType = 2;
    job.FtgVersion = false;
    SetSourceFile(job, path);
    // Used in place of DoTransfer, as only the descriptive fields are wanted; it reports failure
    // through Aborted as well.
    job.ReadHeaderInfo();
    if (job.Aborted) return false;
    namn = job.Namn;
    orgNr = job.OrgNr;
    // For audit data the job's Bokslut field holds RakAr; SendRevisionData fills it the same way.
    rakAr = job.Bokslut;
    return true;
}

RevisionReceipt ReceiveRevisionData(const CString& path, const CString& saveFolder) {
    // Checked before any folder is touched, so a wrong file name does not cost the contents of an
    // old transfer folder.
    if (!CheckTransferFileName(path)) return RevisionReceipt::kBadFileName;
    // The data go into a transfer folder of their own: nothing another
    // receipt left there, or anyone put there, is handed over with them.
    bool madeQamData = false;
    if (!MakeFreshTransferFolder(saveFolder, madeQamData)) {
        MessageWarning(backuptext::kTempFolderFailed);
        // The parent may have been made before the failing step; it is removed only if this call
        // made it.
        if (madeQamData) (void)filesys::RemoveDir(QamDataFolderOf(saveFolder));
        return RevisionReceipt::kCancelled;
    }
    CSendRec job(CPBackup::kModeRestore, CustomerNumberOfFile(path), true, false);
    job.FtgVersion = false;
    SetSourceFile(job, path);
    job.TransferType = 2;
    job.DataDir = saveFolder;
    job.DoTransfer(nullptr);
    const CString transferFolder = TransferFolderOf(saveFolder);
    if (!job.Aborted) {
        // The transfer ran without a progress dialog from here, so this one covers just the
        // hand-over. If it cannot be started, the hand-over goes on without it.
        CAbortDlg progress;
        progress.m_confirmTextId = exchangetext::kConfirmCancelTransfer;
        const bool shown = progress.Start(TransferProgressTemplate());
        if (shown) {
            progress.HideCancel();
            progress.SetItemTextFit(CSendRec::kProgressTextId, LoadResString(exchangetext::kProcessingReceived));
        }
        // RAKAR.DBF is the sign that audit data arrived. Without it the component is not called,
        // yet the receipt still counts as received.
        if (IsFolder(transferFolder) && FileExists(CombinePath(transferFolder, "RAKAR.DBF")))
            HandOverAuditData(saveFolder);
        if (shown) progress.Stop();
    }
    (void)DeleteFolderTree(transferFolder);  // what cannot go stays; nothing reads it again
    if (madeQamData) (void)filesys::RemoveDir(QamDataFolderOf(saveFolder));  // only when empty
    // Aborted alone decides the result; neither the hand-over nor the cleanup can change it.
    return job.Aborted ? RevisionReceipt::kCancelled : RevisionReceipt::kReceived;
}

bool SendRevisionData(const CString& KundNr, const CString& Namn, const CString& OrgNr, const CString& RakAr,
                      const CString& Path, bool sendEmail, const CString& SavePathIn, CString& folderUsed,
                      bool ftgVersion, bool embedded) {
    // Without a save path the target is Path followed by the resource text. No separator is put
    // between them here, so one of the two has to bring it.
    const CString target = SavePathIn.IsEmpty() ? Path + LoadResString(exchangetext::kSieLager) : SavePathIn;
    CSendRec job(sendEmail ? CPBackup::kModeBackupByMail : CPBackup::kModeBackup, ftgVersion ? OrgNr : KundNr, true,
                 false);
    // Declared outside the try block, as are progress and shown, so that the handlers can change
    // the result and the dialog can be stopped after them.
    bool sent = false;
    CAbortDlg progress;
    progress.m_confirmTextId = exchangetext::kConfirmCancelSend;
    const bool shown = progress.Start(TransferProgressTemplate());
    try {
        if (shown) {
            progress.HideCancel();
            progress.SetItemTextFit(CSendRec::kProgressTextId, LoadResString(exchangetext::kGenerating));
        }
        job.Namn = Namn;
        // Set in its own right, because the constructor received OrgNr instead in the ftgVersion
        // case.
        job.KundNr = KundNr;
        job.OrgNr = OrgNr;
        job.Bokslut = RakAr;
        job.TransferType = 2;
        job.SetTargetFolder(target);
        job.DataDir = Path;
        job.FtgVersion = ftgVersion;
        job.Embedded = embedded;
        // Null when the dialog could not be started; the sending does not depend on it.
        job.DoTransfer(shown ? &progress : nullptr);
        sent = !job.Aborted;
        // folderUsed is filled only for a completed transfer.
        if (sent) folderUsed = job.GetResultPath();
        (void)DeleteFolderTree(TransferFolderOf(Path));  // what cannot go stays
    } catch (const CFileException& e) {
        // A file error brings the system's own number and so a precise text; the broader handler
        // below has only E_FAIL to show.
        ShowErrorText(GetSystemErrorText(static_cast<int>(e.m_lOsError)));
        // Needed because sent may already be true when the exception comes from a later step, such
        // as the cleanup.
        sent = false;
    } catch (const CException&) {
        ShowErrorText(GetSystemErrorText(E_FAIL));
        sent = false;
    }
    if (shown) progress.Stop();
    return sent;
}

bool DeleteFolderTree(const CString& folder) {
    // A folder that is not there counts as deleted, so callers need not check first. Something
    // else of that name, such as a plain file, is left alone and also gives true.
    if (!IsFolder(folder)) return true;
    return DeleteDirectoryTree(folder);
}

// The data component -----------------------------------------------------------

void SetDataComponent(const QAMExchange2DataComponent* component) {
    // The table is copied, so the host's struct may go away afterwards, but its context and
    // functions must stay usable. A table with null functions still counts as present and is only
    // noticed in HandOverAuditData.
    g_hasDataComponent = component != nullptr;
    g_dataComponent = component ? *component : QAMExchange2DataComponent{};
}

CString GetDataComponentTag() {
    const CAppSupport* support = GetAppSupport();
    // The default tag applies twice: here without application support, and below when the settings
    // have no such key.
    if (!support) return kDefaultDataComponentTag;
    return support->GetProfileString(support->GetSettingsSection().c_str(), kDataComponentTagKey,
                                     kDefaultDataComponentTag);
}
