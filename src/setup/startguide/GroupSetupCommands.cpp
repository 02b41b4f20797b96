/*
 * Carries out the open group's setup commands: importing templates, editing the group structure
 * and the currency table, and dropping the annual-report document. Dialogs are called through the
 * one hook table SetupDialogs() returns, and commands that need a hook test it first, so one
 * without its dialog does nothing. The edits work on a copy that the group takes only on IDOK, and
 * the import checks its source before it clears anything. Changes are made to the group in memory
 * and marked with SetModified. Registration fills the hooks, then adds the menu handlers each time
 * a main frame is created.
 */
#include "setup/startguide/GroupSetupCommands.h"

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "model/company/BolagHanterare.h"
#include "model/currency/ValutaData.h"
#include "model/data/GroupFiles.h"
#include "model/data/SamtrakData.h"
#include "model/dialogs/SamtrakUppg.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/ComponentRegistry.h"
#include "platform/FileSystem.h"
#include "uiframework/desktop/FileDialog.h"
#include "setup/MallLoading.h"
#include "setup/Rader.h"
#include "setup/startguide/BaseDataCommands.h"
#include "setup/startguide/NewGroupCommand.h"
#include "setup/startguide/NewGroupFolder.h"
#include "setup/startguide/StartGuidePages.h"
#include "setup/startguide/StartGuideRules.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/GroupFrameOps.h"
#include "shell/groupio/ClientProgramLink.h"

namespace {

constexpr const char* kMallReadFailed =
    "Inläsningen av mallfilen misslyckades. Kontrollera så att det är en mall för Br/Rr och tablåer som valts och "
    "försök igen.";
// Shown when the read check reports a mismatch of rules; other read failures give the text above.
constexpr const char* kMallOtherRules =
    "Mallfilen som är vald har ett annat regelverk än det som valt för bokslutet. Mallfilen kan därför inte läsas in.";

void WarnWithBeep(const char* text) {
    MessageBeep();
    MessageWarning(text);
}

// The base-data commands' view of the main window.
class CFrameBaseDataHost : public CBaseDataHost {
public:
    explicit CFrameBaseDataHost(CMainFrame& frame) : m_frame(frame) {}
    bool CloseOtherChildren() override { return m_frame.CloseOtherMDIChildren(m_frame.FindMDIChild("CKvistelMDI")); }
    void RefreshTitle() override { m_frame.OnUpdateFrameTitle(); }
    void RebuildDocumentList() override {
        if (ShellServices().refreshDocumentTree) ShellServices().refreshDocumentTree();
    }
    void RedrawCompanyTable() override {
        if (ShellServices().refreshCompanyTableWindow) ShellServices().refreshCompanyTableWindow(nullptr);
    }
    void RedrawAnnualReport() override {
        if (QWidget* window = m_frame.FindMDIChild("CArMDI")) window->update();
    }

private:
    CMainFrame& m_frame;
};

// The host lives on the stack for this one call, so a command must not keep a reference to it.
// Without a main frame the command is not run.
void RunWithFrameHost(void (*command)(CBaseDataHost&)) {
    if (CMainFrame* frame = CMainFrame::Get()) {
        CFrameBaseDataHost host(*frame);
        command(host);
    }
}

}  // namespace

// The static is built on the first call, so hooks can be filled from any start-up code whatever
// the order. Each hook starts empty, and calling an empty std::function throws, hence the tests
// before the calls.
SetupDialogHooks& SetupDialogs() {
    static SetupDialogHooks hooks;
    return hooks;
}

// An empty file name means the standard templates from here to the end: standardOnly and choice 3
// both leave it empty, choices 1 and 2 must fill it.
bool ImportTemplates(CGroupFrameOps& ops, bool standardOnly, bool companyTableOnly) {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen) return false;
    CString file;
    bool fetched = false;
    if (!standardOnly) {
        // The answer is the button's number counted from 1: 1 own file, 2 fetch, 3 standard, 4
        // Avbryt. Anything but 1 to 3 ends the import with the group untouched.
        const int choice = PQuestionBox(
            "Du har möjlighet att antingen importera en mall som du själv skapat i ett annat samtrakbokslut, hämta "
            "direkt från ett annat samtrakbokslut eller importera programmets standardmallar.",
            "Import av egen mall;Import direkt från annat samtrakbokslut;Import av standardmall;Avbryt", 1, 4, 0);
        if (choice == 1) {
            // The path goes in as the dialog's proposal and comes back as the user's choice.
            file = GetTemplateFilePath("mall.usr");
            if (!SetupDialogs().pickTemplateFile || !SetupDialogs().pickTemplateFile(file)) return false;
        } else if (choice == 2) {
            CString folder;
            const CKHAppData& khData = GroupKHAppData();
            // The fetch starts from the client's folder only when the program was not started
            // standalone and a customer number is known; otherwise the folder is passed empty.
            if (!ShellServices().standalone && !CString(khData.m_customerNo).IsEmpty()) {
                folder = StartKHAppData().m_clientData;
                AddBackslash(folder);
            }
            // The test for an empty name matters: without it a fetch that brought nothing would go
            // on as an import of the standard templates.
            if (!SetupDialogs().fetchTemplate || !SetupDialogs().fetchTemplate(folder, file) || file.IsEmpty())
                return false;
            fetched = true;
        } else if (choice != 3) {
            return false;
        }
    }
    (void)ops.CloseAllButInfoLine();  // a refusal does not stop the import
    // Every return below goes through this, so that a fetched file is deleted on failure as well
    // as success. A file the user picked is left alone.
    const auto done = [&](bool result) {
        if (fetched) DeleteFetchedTemplate(file);
        return result;
    };
    // The rows used further down are pointers got from this object, so it has to stay in scope
    // until both tables have taken them.
    CRader rader;
    if (!file.IsEmpty()) {
        bool mismatch = false;
        // The rules are compared before the rows are read; the first argument tells whether the
        // group follows rule set 3. The mismatch flag only selects the message, since both cases
        // stop the import.
        if (!ReadMallRegelverk(group->m_nRegelverk == 3, mismatch, file)) {
            WarnWithBeep(mismatch ? kMallOtherRules : kMallReadFailed);
            return done(false);
        }
        if (!rader.ReadFile(file)) {
            WarnWithBeep(kMallReadFailed);
            return done(false);
        }
    } else if (!rader.ReadStandardFiles()) {
        WarnWithBeep(kMallReadFailed);
        return done(false);
    }
    // Nothing was replaced before this point.
    const std::vector<const CRad*> rows = rader.GetAll();
    // The old rows go from the group and its companies before the new ones are added. With
    // companyTableOnly the previous-year side is skipped here and again below, so that its rows
    // and amounts stay together.
    group->m_KolumnHanterare.Clear();
    if (!companyTableOnly) group->m_KolumnHanterareFg.Clear();
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        CBolag& company = *group->m_BolagHanterare.GetAt(i);
        company.m_Kolumner.Clear();
        if (!companyTableOnly) company.m_KolumnerFg.Clear();
    }
    group->m_KolumnHanterare.AddRows(rows);
    group->m_KolumnHanterare.CopyRadIdToInfo(true);
    // Rows without a rate type get the one every open of the group gives
    // them, so that the group translates as it will once saved and opened.
    group->m_KolumnHanterare.SetDefaultKursTyp(false);
    if (!companyTableOnly) {
        group->m_KolumnHanterareFg.AddRows(rows);
        group->m_KolumnHanterareFg.CopyRadIdToInfo(true);
        group->m_KolumnHanterareFg.SetDefaultKursTyp(false);
    }
    // Must follow AddRows, as the companies' columns are laid out from the rows of the group's
    // table.
    group->m_BolagHanterare.ResetKolumner();
    bool rounding = false;
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        CBolag& company = *group->m_BolagHanterare.GetAt(i);
        // A company without accounts has nothing to link or sum up, and keeps its columns as the
        // reset left them. For the others the links are renewed first, because the balances are
        // brought in through them.
        if (company.m_KontoHanterare.GetSize() == 0) continue;
        company.m_KontoHanterare.UpdateKopplingar();
        company.ImportSaldon(rounding, true, 0, false);
    }
    // The templates come from the same source as the rows, so that both fit together.
    if (file.IsEmpty()) {
        (void)LoadBrRrMallar(*group, CString(), true, true);
        (void)LoadBrRrMallar(*group, CString(), true, false);
    } else {
        (void)LoadBrRrMallar(*group, file, false, true);
        (void)LoadBrRrMallar(*group, file, false, false);
    }
    group->SetModified(1);
    // With standardOnly a success is silent, as when the new-group command changes rule set in the
    // middle of its own run. Failures are still told.
    if (!standardOnly) {
        MessageBeep();
        MessageInfo("Importen klar.");
    }
    return done(true);
}

void DeleteAnnualReportDocument(CGroupFrameOps& ops) {
    (void)ops.CloseAllButInfoLine();
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    CReportCtrl* report = group->GetReportCtrl();
    // Without a loaded document nothing is deleted, not even a file in "bin", and the group is not
    // marked as changed.
    if (!report || !report->HasDocument()) return;
    report->DropDocument();
    // The file goes from the group's "bin" as the lock holds it, and only
    // while the group folder's name still names that folder: never from
    // another group reached through a link put in its place.
    filesys::HeldFolder bin;
    if (OpenGroupBinForWrite(bin)) (void)filesys::DeleteFileIn(bin, "ArDok.bin");  // a missing file is gone already
    group->SetModified(1);
}

// The "BOLAG" record of the company file in the company folder, as held: a
// missing file is made, a regular one read and replaced as a whole, and
// anything else at the name (a link, a pipe) is left as it is, neither read
// nor written through. A file that cannot be written is not reported.
static void SetCompanyFileName(const CString& dataFolder, const CString& name) {
    CString folder(dataFolder);
    AddBackslash(folder);
    filesys::HeldFolder held;
    if (!filesys::OpenFolder(folder, held)) return;
    const filesys::HeldEntryType type = filesys::GetEntryTypeIn(held, kBolagFileName);
    CString text;
    if (type == filesys::HeldEntryType::kFile) {
        // A failed read must end here: going on with an empty text would replace the whole file by
        // the one record.
        if (!ReadWholeFileIn(held, kBolagFileName, text)) return;
    } else if (type != filesys::HeldEntryType::kMissing) {
        return;
    }
    const CString record = FormatBolagRecord("BOLAG", name);
    // "#BOLAG " is 7 characters, hence Left(7) for a record on the first line. Further down the
    // line break is part of the search, so that the same text inside another record's line does
    // not match.
    const int start = text.Left(7).CompareNoCase("#BOLAG ") == 0 ? 0 : text.Find("\n#BOLAG ");
    if (start < 0) {
        // No such record yet, or a file just being made: the record goes first and what was there
        // follows.
        text = record + text;
    } else {
        // Example: in "#A 1\n#BOLAG X\n#C 2\n" the search gives 4, so begin is 5 and end is 14,
        // just past the old record's line break. The first 5 characters and "#C 2\n" are kept
        // around the new record. A last line without a break ends at the text's length.
        const int begin = start == 0 ? 0 : start + 1;
        int end = text.Find('\n', begin);
        end = end < 0 ? text.GetLength() : end + 1;
        text = text.Left(begin) + record + text.Mid(end);
    }
    (void)WriteBolagBinIn(held, text);
}

void EditGroupStructure() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen || !SetupDialogs().runStructureDialog) return;
    CBolagHanterare list;
    list.m_bQuiet = true;
    list.Copy(group->m_BolagHanterare);
    if (SetupDialogs().runStructureDialog(list) != IDOK) return;
    group->m_BolagHanterare.Copy(list);
    group->SetModified(1);
    const CBolag* parent = group->m_BolagHanterare.GetModerBolag();
    // Without a parent company the new list is still taken, but the launch data and the title stay
    // as they were.
    if (!parent) return;
    CKHAppData& khData = GroupKHAppData();
    // Has to come before m_name is set below; after that the names would be equal and the file
    // would never be written.
    if (ShellServices().standalone && parent->m_strNamn != CString(khData.m_name)) {
        // Only the "BOLAG" record changes; the company form stays.
        SetCompanyFileName(khData.m_dataFolder, parent->m_strNamn);
    }
    khData.m_orgNo = parent->m_strOrgNr;
    khData.m_name = parent->m_strNamn;
    khData.m_groupName = parent->m_strRapportNamn;
    if (ShellServices().refreshMainFrameTitle) ShellServices().refreshMainFrameTitle();
}

void EditCurrencyTable() {
    CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen || !SetupDialogs().runCurrencyDialog) return;
    CValutaData table(group->GetValutaData());
    if (SetupDialogs().runCurrencyDialog(table) != IDOK) return;
    group->GetValutaData().Copy(table);
    // Runs after the table is taken, since the companies' currencies are updated from the group's
    // table.
    group->m_BolagHanterare.UpdateValutor();
    group->SetModified(1);
}

void InstallTemplateFileDialogs() {
    SetupDialogs().pickTemplateFile = [](CString& path) {
        CPFileDialog dialog(true, "*.usr", path.c_str(), OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                            "USR-filer (*.usr)|*.usr|Alla filer (*.*)|*.*||", CMainFrame::Get());
        dialog.SetTitle("Import av mall för Br/Rr och tablåer");
        // On cancel the caller's path is left unchanged.
        if (dialog.DoModal() != IDOK) return false;
        path = dialog.GetPathName();
        return true;
    };
    // Another installation of this program answers when it is registered.
    SetupDialogs().canFetchTemplate = [] { return IsComponentRegistered("XELDSamtrak.Application"); };
}

// May be called again: the hooks are then simply set anew, while the frame callback is added only
// the first time, as a second would register each handler twice.
void RegisterGroupSetupCommands() {
    InstallTemplateFileDialogs();
    GroupDialogServices().runGroupStructure = [] { EditGroupStructure(); };
    GroupDialogServices().editCurrencyTable = [] { EditCurrencyTable(); };
    SetupDialogs().runBaseDataDialog = [](SamtrakUppgFields& fields) {
        CSamtrakUppg dialog(fields, GetSamtrakData(), CMainFrame::Get());
        const int result = dialog.DoModal();
        // The dialog's fields are copied back only on OK, so a cancelled dialog leaves the
        // caller's record as it was.
        if (result == IDOK) fields = dialog.GetFields();
        return result;
    };
    SetupDialogs().fetchClientCompanies = [](const CString& customerNo, const CString& start, const CString& end) {
        return FetchClientCompanies(customerNo, start, end);
    };
    // The frame's table once per process: the hooks outlive every
    // installation.
    static bool registered = false;
    if (registered) return;
    registered = true;
    FrameTools().frameCreated.push_back([] {
        if (CMainFrame* frame = CMainFrame::Get()) AddGroupSetupHandlers(*frame);
    });
}

// The hooks are tested now, not when the command is chosen, so the structure, currency and
// annual-report base-data dialogs must be installed before the frame is created to get their
// handlers.
void AddGroupSetupHandlers(CMainFrame& frame) {
    if (SetupDialogs().runStructureDialog) frame.AddCommandHandler(ID_GROUP_STRUCTURE, [] { EditGroupStructure(); });
    if (SetupDialogs().runCurrencyDialog) frame.AddCommandHandler(ID_CURRENCY_TABLE, [] { EditCurrencyTable(); });
    frame.AddCommandHandler(ID_GROUP_BASE_DATA, [] { RunWithFrameHost(&OnGroupBaseData); });
    if (SetupDialogs().runAnnualReportBaseData)
        frame.AddCommandHandler(ID_AR_BASE_DATA, [] { RunWithFrameHost(&OnAnnualReportBaseData); });
    frame.AddCommandHandler(ID_AR_DETAILS, [] { OnAnnualReportDetails(); });
    // The host is made for each run and freed when the command returns; when none can be made the
    // command does nothing.
    frame.AddCommandHandler(ID_NEW_GROUP, [] {
        if (std::unique_ptr<CNewGroupHost> host = MakeFrameNewGroupHost()) RunNewGroupAccounts(*host);
    });
    frame.AddCommandHandler(ID_IMPORT_TEMPLATES, [] {
        if (CMainFrame* main = CMainFrame::Get()) (void)ImportTemplates(main->GroupOps(), false, false);
    });
    frame.AddCommandHandler(ID_DELETE_ANNUAL_REPORT, [] {
        if (CMainFrame* main = CMainFrame::Get()) OnDeleteAnnualReport(main->GroupOps());
    });
}

void OnDeleteAnnualReport(CGroupFrameOps& ops) {
    // Only button 1, OK, goes on. The question is kept apart from the deletion because the
    // new-group command drops the document without asking.
    if (PQuestionBox("Hela årsredovisningen kommer att tas bort. Fortsätt ändå?", "OK;Avbryt", 2, 2, 0) != 1) return;
    DeleteAnnualReportDocument(ops);
}
