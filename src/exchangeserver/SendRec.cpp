#include "exchangeserver/SendRec.h"

#include <iterator>

#include "exchangeserver/ExchangeTexts.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/values/OrgNo.h"
#include "gridprint/progress/AbortDlg.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "uiframework/dialog/DlgTemplate.h"

namespace {

// clang-format off
const DlgItem kTransferProgressItems[] = {
    {CSendRec::kProgressTextId, DlgItemKind::Static, "", 7, 7, 190, 18, DIS_NOPREFIX},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 77, 30, 50, 14, DIS_TABSTOP},
};
// clang-format on

// The type's submodule tag, extension and the folder word of its files in
// the year-end and group layouts.
struct TransferKind {
    const char* tag;
    const char* extension;
    const char* folderWord;  // as the archive names it; null: none
};
const TransferKind kKinds[] = {
    {"BS", "KTB", "bokslut\\"},
    {"K_", "KTS", "samtrak\\"},
    {"RE", "KTR", nullptr},
    {"RA", "KTA", nullptr},
};

const TransferKind& KindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kKinds)) ? kKinds[type] : kKinds[0];
}

// The sibling program's exported files an audit basis holds, in its
// "SIE-lager" folder: the patterns the send packs them by.
const char* const kAuditBasisMasks[] = {"BSL2REV*.*", "BSL*.XML"};

// Whether a name below "SIE-lager\" is one the send of an audit basis packs:
// every level of it matches one of the patterns, as the send takes a
// folder only when its name matches the pattern it looks for. A '/' parts
// levels on the disk as a '\' does, so a name that holds one is refused:
// it would put a file below a folder no pattern named.
bool IsExportedAuditName(const CString& rest) {
    if (rest.Find('/') >= 0) return false;
    for (const char* mask : kAuditBasisMasks) {
        bool matches = !rest.IsEmpty();
        int position = 0;
        for (int start = 0; matches && start <= rest.GetLength(); start = position + 1) {
            position = rest.Find('\\', start);
            if (position < 0) position = rest.GetLength();
            const CString level = rest.Mid(start, position - start);
            matches = !level.IsEmpty() && MatchesFindPattern(mask, level);
        }
        if (matches) return true;
    }
    return false;
}

// The question of a received closing or audit file: "Ja" or "Nej".
int AskYesNo(const CString& text) { return PQuestionBox(text.c_str(), "Ja;Nej", 1, 2, 0); }

// The organisation number in its standard written form when it is a valid
// number, else empty.
CString StandardOrgNr(const CString& text) {
    CPOrgNo number;
    if (!number.SetText(text.c_str(), 0) || !number.IsSet()) return CString();
    return number.Format(0);
}

}  // namespace

const DlgTemplate& TransferProgressTemplate() {
    static const DlgTemplate dlgTemplate{200, "#AppName", 204, 50, 0, kTransferProgressItems,
                                         static_cast<int>(std::size(kTransferProgressItems))};
    return dlgTemplate;
}

CSendRec::CSendRec(int mode, const CString& nameId, bool auditKind, bool yearEndAccounts)
    : CPBackupEx(mode, nameId + "_",
                 auditKind ? kAuditArchiveType : yearEndAccounts ? kClosingArchiveType : kGroupArchiveType),
      AuditKind(auditKind) {
    // The files to pack are only read; other programs may keep them open
    // and write them meanwhile.
    m_nOpenFlags = CFile::modeRead | CFile::shareDenyNone;
}

CSendRec::~CSendRec() {
    if (m_ownProgress) m_ownProgress->Stop();
}

bool CSendRec::SameOrgNr(const CString& a, const CString& b) {
    const CString standardA = StandardOrgNr(a);
    const CString standardB = StandardOrgNr(b);
    if (!standardA.IsEmpty() && !standardB.IsEmpty()) return standardA == standardB;
    return a.CompareNoCase(b) == 0;
}

// Running -----------------------------------------------------------------------

void CSendRec::DoTransfer(CAbortDlg* progress) {
    if (TransferType == 2) {
        m_strTargetName = GetDefaultFileName();
    } else if (!PrepareTarget()) {
        Aborted = true;
        return;
    }
    if (progress) {
        ProgressWindow = progress;
    } else {
        m_ownProgress = std::make_unique<CAbortDlg>();
        if (m_nMode != kModeRestore) m_ownProgress->m_confirmTextId = exchangetext::kConfirmCancelSend;
        if (m_ownProgress->Start(TransferProgressTemplate())) {
            if (m_nMode == kModeRestore) m_ownProgress->HideCancel();
            ProgressWindow = m_ownProgress.get();
        } else {
            m_ownProgress.reset();
        }
    }
    try {
        if (!CollectFiles()) {
            Aborted = true;
        } else {
            const int result = Run(DataDir);
            if (!Aborted) Aborted = result == 0;
        }
    } catch (const CException&) {
        // A cancel or a file error outside the engine's run: told already.
        Aborted = true;
    }
    if (m_ownProgress) {
        m_ownProgress->Stop();
        m_ownProgress.reset();
    }
    ProgressWindow = nullptr;
}

bool CSendRec::PrepareTarget() {
    if (Embedded && AuditKind) return true;
    if (m_nMode == kModeBackupByMail) {
        // A private folder of its own, kept until the host ends: the mail
        // program may read the file long after the hand-over.
        const CString folder = MakeFolderKeptUntilExit(GetTempDir());
        if (folder.IsEmpty()) {
            MessageWarning(FormatString("Kan inte skapa en tillfällig mapp för filen.%s", GetLastErrorText()));
            return false;
        }
        MailFolder = folder;
        AddBackslash(MailFolder);
        m_strTargetFolder = MailFolder;
        return true;
    }
    m_bChoosing = true;
    const bool chosen = SelectTarget(false);
    m_bChoosing = false;
    return chosen;
}

bool CSendRec::ReadIndex() {
    const int count = FindBackupFiles();
    // The reader told why an index could not be read; one without a
    // regular module is read, but holds nothing to receive.
    if (count == 0) MessageWarning(exchangetext::kNoClosing);
    return count >= 1;
}

bool CSendRec::CollectFiles() {
    const TransferKind& kind = KindOf(TransferType);
    if (m_nMode != kModeRestore) {
        AddInfoEntry("CompanyType", CompanyType);
        AddModule(Namn + "\t" + OrgNr + "\t" + Bokslut, DataDir);
        AddSubmodule(kind.tag);
        switch (TransferType) {
        case 0:
        case 1: {
            const CString word = LoadResString(TransferType == 0 ? exchangetext::kBokslutFolder : exchangetext::kSamtrakFolder);
            AddFolder((FtgVersion ? CString() : word + "\\") + Bokslut + "\\*.*");
            break;
        }
        case 2: {
            const CString sie = LoadResString(exchangetext::kSieLager);
            for (const char* mask : kAuditBasisMasks) AddFolder(sie + "\\" + mask);
            break;
        }
        default: {
            const CString revision = LoadResString(exchangetext::kRevisionFolder);
            AddFolder(revision + "\\GRUNDAKT.MDB");
            AddFolder(revision + "\\" + Bokslut + ".MDB");
            break;
        }
        }
        return true;
    }

    if (!ReadIndex()) return false;
    CompanyType = GetInfoValue("CompanyType");
    const CString moduleName = GetModuleName(0);
    Namn = GetField(moduleName.c_str(), 0, '\t');
    OrgNr = GetField(moduleName.c_str(), 1, '\t');
    const CString standard = StandardOrgNr(OrgNr);
    if (!standard.IsEmpty()) OrgNr = standard;
    if (OrgNr.IsEmpty()) {
        MessageWarning(exchangetext::kNoOrgNr);
        return false;
    }
    Bokslut = GetField(moduleName.c_str(), 2, '\t');
    // The receiver makes folders of the closing and, in the company-version
    // layout, of the organisation number: a name that cannot be a folder of
    // its own (a path, "..") is refused before anything is written.
    if (FtgVersion && !IsValidFolderName(OrgNr)) {
        MessageWarning(FormatResString(exchangetext::kBadOrgNrFolder, OrgNr));
        return false;
    }
    if ((TransferType == 0 || TransferType == 1) && (Bokslut.IsEmpty() || !IsValidFolderName(Bokslut))) {
        MessageWarning(FormatResString(exchangetext::kBadClosingFolder, Bokslut));
        return false;
    }
    const CString target = FtgVersion ? DataDir + OrgNr : DataDir;
    // The company's folder is made below the data folder; one that is a
    // link leads somewhere else and is not followed.
    if (FtgVersion && filesys::IsSymbolicLink(target)) {
        MessageWarning(FormatResString(exchangetext::kLinkedFolder, target));
        return false;
    }
    SetModuleTargetPath(0, target);
    return true;
}

void CSendRec::ReadHeaderInfo() {
    m_strTargetName = GetDefaultFileName();
    try {
        if (!ReadIndex()) {
            // The reader told why; a header that cannot be read is no header.
            Aborted = true;
            return;
        }
    } catch (const CException&) {
        Aborted = true;
        return;
    }
    const CString moduleName = GetModuleName(0);
    Namn = GetField(moduleName.c_str(), 0, '\t');
    OrgNr = GetField(moduleName.c_str(), 1, '\t');
    const CString standard = StandardOrgNr(OrgNr);
    if (!standard.IsEmpty()) {
        OrgNr = standard;
    } else if (OrgNr.GetLength() <= 12) {
        CPOrgNoEx lenient;
        lenient.SetText(OrgNr.c_str(), 1);
        OrgNr = lenient.Format(0);
    }
    Bokslut = GetField(moduleName.c_str(), 2, '\t');
}

// The engine's hooks ------------------------------------------------------------

CString CSendRec::AskForVolume(int volume) {
    // A receive looks for the file in the folder chosen, else in the folder
    // of the file named, else in the data folder.
    if (m_nMode == kModeRestore && volume == -1 && m_strTargetFolder.IsEmpty())
        m_strTargetFolder = !SourceFolder.IsEmpty() ? SourceFolder : DataDir;
    return CPBackupEx::AskForVolume(volume);
}

int CSendRec::OnReadError(const char* path) {
    if (Aborted) return IDABORT;
    return CPBackupEx::OnReadError(path);
}

void CSendRec::OnTargetWriteProtected(const CString& folder) {
    MessageWarning(FormatResString(exchangetext::kWriteProtected, folder));
}

int CSendRec::AskRestoreFile(const CString& targetFolder, const CString& fileName) {
    if (!AskBeforeOverwrite) return IDYES;
    CString relative;
    if (!RelativeRestorePath(fileName, relative)) return IDYES;  // the engine refuses it itself
    if (!FileExists(CombinePath(targetFolder, relative.c_str()))) return IDYES;
    AskBeforeOverwrite = false;
    return PQuestionBox(LoadResString(exchangetext::kAskReplaceFiles).c_str(), "Ja;Nej", 2, 2, 0);
}

void CSendRec::OnWrongArchiveType(uint16_t found) {
    MessageWarning(exchangetext::kWrongFileType);
    // While the file is being chosen the user may choose another.
    if (!m_bChoosing) Aborted = true;
}

int CSendRec::AskCreateTarget(const CString& folder) { return IDYES; }

int CSendRec::AskRestoreSubmodule(const CString& module, const CString& submodule) {
    // A closing's company and question do not depend on the name its file
    // gives the submodule: in a closing or group closing any other name is
    // asked for as the transfer's own kind.
    const bool closingTransfer = TransferType == 0 || TransferType == 1;
    const bool closingTag = submodule.CompareNoCase("BS") == 0;
    const bool groupTag = submodule.CompareNoCase("K_") == 0;
    if (closingTag || groupTag || closingTransfer) {
        const bool closing = closingTag || (!groupTag && TransferType == 0);
        if (!FtgVersion && !SameOrgNr(OrgNr, OrgNrIn)) {
            MessageWarning(FormatResString(exchangetext::kWrongCompany, OrgNr, OrgNrIn));
            Aborted = true;
            return IDCANCEL;
        }
        const unsigned question = closing ? exchangetext::kAskReceiveClosing : exchangetext::kAskReceiveGroupClosing;
        if (AskYesNo(FormatResString(question, Bokslut, Namn, OrgNr)) != 1) {
            Aborted = true;
            return IDCANCEL;
        }
        return closing ? IDYES : IDOK;
    }
    if (submodule.CompareNoCase("RE") == 0) return IDYES;
    if (submodule.CompareNoCase("RA") == 0) {
        if (AskYesNo(FormatResString(exchangetext::kAskReceiveAuditFile, Bokslut, Namn, OrgNr, KundNr)) != 1) {
            Aborted = true;
            return IDCANCEL;
        }
    }
    return IDYES;
}

void CSendRec::OnSuccess() {
    if (Embedded || Aborted) return;
    if (m_nMode == kModeBackup) {
        static constexpr unsigned kSentTexts[] = {exchangetext::kSentClosing, exchangetext::kSentGroupClosing,
                                                  exchangetext::kSentAuditBasis, exchangetext::kSentAuditFile};
        const unsigned text = kSentTexts[TransferType >= 0 && TransferType < 4 ? TransferType : 0];
        MessageInfo(FormatResString(text, GetVolumeFileName(), Bokslut).c_str());
    } else if (m_nMode == kModeRestore && TransferType != 2) {
        MessageInfo(exchangetext::kReceived);
    }
}

bool CSendRec::OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule,
                          const CString& file, uint64_t done, uint64_t total) {
    if (!ProgressWindow) return true;
    if (!ProgressWindow->PumpMessages()) return false;
    if (!file.IsEmpty()) ProgressWindow->SetItemTextFit(kProgressTextId, file);
    return true;
}

CString CSendRec::GetExtension() { return KindOf(TransferType).extension; }

bool CSendRec::LiesInOwnFolder(const CString& name) const {
    CString rest = name;
    CString folder;
    if (TransferType == 0 || TransferType == 1) {
        // The layout's word (as MapRestoredName knows it), then the closing.
        if (!FtgVersion) {
            const CString word = KindOf(TransferType).folderWord;
            if (rest.Left(word.GetLength()).CompareNoCase(word) != 0) return false;
            rest = rest.Mid(word.GetLength());
        }
        folder = Bokslut + "\\";
    } else if (TransferType == 2) {
        // The sibling program's exported files go to their place in the
        // folder's "SIE-lager", as the send took them from there.
        const CString sie = LoadResString(exchangetext::kSieLager) + "\\";
        if (rest.GetLength() > sie.GetLength() && rest.Left(sie.GetLength()).CompareNoCase(sie) == 0 &&
            IsExportedAuditName(rest.Mid(sie.GetLength())))
            return true;
        folder = LoadResString(exchangetext::kQamData) + "\\" + LoadResString(exchangetext::kTransfer);
        folder.Replace('/', '\\');
    } else {
        folder = LoadResString(exchangetext::kRevisionFolder) + "\\";
    }
    return rest.GetLength() > folder.GetLength() && rest.Left(folder.GetLength()).CompareNoCase(folder) == 0;
}

bool CSendRec::PlaceRestoredFile(const CPModuleInfo& module, const CString& submodule, CString& name) {
    if (LiesInOwnFolder(name)) return true;
    if (m_strForeignName.IsEmpty()) m_strForeignName = name;
    return false;
}

int CSendRec::OnArchiveDamaged(const char* path) {
    if (m_strForeignName.IsEmpty() || Aborted) return CPBackupEx::OnArchiveDamaged(path);
    if (TransferType == 0 || TransferType == 1)
        MessageWarning(FormatResString(exchangetext::kForeignClosingFile, m_strForeignName, Bokslut));
    else
        MessageWarning(FormatResString(exchangetext::kForeignAuditFile, m_strForeignName));
    return IDABORT;
}

CString CSendRec::MapRestoredName(CString name) {
    if (TransferType != 0 && TransferType != 1) return name;
    const CString word = KindOf(TransferType).folderWord;  // "bokslut\" or "samtrak\"
    const bool hasWord = name.Left(8).CompareNoCase(word) == 0;
    if (FtgVersion && hasWord) return name.Mid(8);
    if (!FtgVersion && !hasWord) return word + name;
    return name;
}

bool CSendRec::AcceptArchiveType(uint16_t found, uint16_t own) {
    return found == kAuditArchiveType && ((TransferType == 0 && own == kClosingArchiveType) ||
                                          (TransferType == 1 && own == kGroupArchiveType));
}

CString CSendRec::GetFileFilter() {
    const CString extension = GetExtension();
    return FormatString("%s-filer|*.%s||", extension, extension);
}

CString CSendRec::GetRestoreDialogTitle() { return "Välj fil att återställa"; }

CString CSendRec::GetBackupDialogTitle() { return "Välj namn och katalog för filen"; }

CString CSendRec::GetDefaultFileName() {
    if (!FileName.IsEmpty()) return FileName;
    if (TransferType == 2) return FormatString("%s%d", m_strBaseName, 1);
    return FormatString("%s%s", m_strBaseName, Bokslut);
}
