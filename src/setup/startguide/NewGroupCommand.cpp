#include "setup/startguide/NewGroupCommand.h"

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/values/OrgNo.h"
#include "model/company/BolagHanterare.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/data/GroupFiles.h"
#include "model/data/SamtrakData.h"
#include "model/services/GroupServices.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "setup/MallLoading.h"
#include "setup/Rader.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/NewGroupFolder.h"
#include "setup/startguide/StartGuideFlow.h"
#include "setup/startguide/StartGuideRules.h"
#include "setup/startguide/StructureRules.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/GroupFrameOps.h"
#include "shell/group/GroupReadOptions.h"

namespace {

void SetDate(CPDate& date, const CString& text) { date.SetText(text); }

// The dates of the guide's first step into the group.
void TakeDates(CSamtrakData& group, const StartGuideAnswers& answers) {
    SetDate(group.m_RakStart, answers.rakarStart);
    SetDate(group.m_RakSlut, answers.rakarSlut);
    SetDate(group.m_PeriodSlut, answers.periodSlut.IsEmpty() ? answers.rakarSlut : answers.periodSlut);
    SetDate(group.m_FgPeriodStart, answers.fgRakarStart);
    SetDate(group.m_FgRakSlut, answers.fgRakarSlut);
    SetDate(group.m_FgPeriodSlut, answers.fgPeriodSlut.IsEmpty() ? answers.fgRakarSlut : answers.fgPeriodSlut);
    group.m_nPeriodTyp = answers.annual ? 1 : 2;
    // The guide asks for one year; the parent company's is the same until
    // the base data say otherwise (the import of its file expects it, and a
    // year left empty would never match).
    group.m_ModerPeriodStart = group.m_RakStart;
    group.m_ModerRakSlut = group.m_RakSlut;
    group.m_ModerPeriodSlut = group.m_PeriodSlut;
    group.m_ModerFgPeriodStart = group.m_FgPeriodStart;
    group.m_ModerFgRakSlut = group.m_FgRakSlut;
    group.m_ModerFgPeriodSlut = group.m_FgPeriodSlut;
}

// The organisation number typed in the parent-company dialog: written in
// its own form when it is a valid number.
CString FormattedOrgNr(const CString& typed) {
    CPOrgNo number;
    number.SetText(typed.c_str(), 0);
    return number.IsSet() ? number.Format(0) : typed;
}

// The company-table rows of a new group: from the template file or from the
// standard row files, into the current and the previous year's table.
bool BuildRows(CSamtrakData& group, const CString& mallFile) {
    CRader rader;
    const bool read = mallFile.IsEmpty() ? rader.ReadStandardFiles() : rader.ReadFile(mallFile);
    if (!read) return false;
    const std::vector<const CRad*> rows = rader.GetAll();
    for (CKolumnHanterare* table : {&group.m_KolumnHanterare, &group.m_KolumnHanterareFg}) {
        table->AddRows(rows);
        table->CopyRadIdToInfo(true);
        // Rows without a rate type get the one every open of the group
        // gives them, so that the new group translates as it will once
        // saved and opened again.
        table->SetDefaultKursTyp(false);
    }
    return true;
}

// Amount cells copied row by row, as far as both columns reach.
void CopyRollOverCells(CKolumnNum0& target, const CKolumnNum0& source) {
    for (int i = 0; i < target.GetCount() && i < source.GetCount(); ++i) target.GetAt(i) = source.GetAt(i);
}

void EndRun(CNewGroupHost& host, CSamtrakData& group, const StartGuideAnswers& answers) {
    if (answers.mallFetched) DeleteFetchedTemplate(answers.mallFile);
    host.RebuildDocumentList();
    group.m_bSkapas = false;
}

}  // namespace

void RollOverOpenGroup() {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    if (CReportCtrl* report = group->GetReportCtrl()) report->ConvertToNewYear();
    // This year's values become the previous year's.
    group->m_KolumnHanterareFg.CopyFrom(group->m_KolumnHanterare);
    for (const bool second : {false, true})
        if (CMatrixIDDictionary* matrix = AsMatrixIDDictionary(group->GetMatrixIDDictionary(second)))
            matrix->StoreOriginals();
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        CBolag& company = *group->m_BolagHanterare.GetAt(i);
        company.m_KolumnerFg.CopyFrom(company.m_Kolumner);
        if (CMatrixIDDictionary* matrix = AsMatrixIDDictionary(company.GetMatrixIDDictionary()))
            matrix->StoreOriginals();
        company.m_strFgTablaNot = company.m_strTablaNot;
        company.m_strTablaNot.Empty();
        company.m_strFgValuta = company.m_strValuta;
        company.m_bHarFgAr = true;
    }
    // The group's two previous-year columns, which the annual report reads
    // its previous-year figures from, take the year just closed: the
    // group's amounts and the parent company's.
    CKolumnHanterare& table = group->m_KolumnHanterare;
    CopyRollOverCells(table.m_FgSamtrak, table.m_Samtrak);
    if (const CBolag* parent = group->m_BolagHanterare.GetModerBolag())
        CopyRollOverCells(table.m_FgModer, parent->m_Kolumner.m_SaldoSEK);
    // Then this year's values are cleared.
    table.ClearValues();
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) group->m_BolagHanterare.GetAt(i)->m_Kolumner.ClearValues();
    // The worksheets but the acquisition analyses go to the previous year.
    group->m_DocHantFg.MoveFrom(group->m_DocHant);
    // The attachments: this year's store goes to the previous year, and only
    // the documents of section 2 stay in this year's.
    COLEHandler& current = group->GetOLEHandler(false);
    if (current.IsAvailable()) {
        (void)current.CopyToPreviousYear(group->GetOLEHandler(true));  // a failed copy has been told
        std::vector<int> dropped;
        for (int i = 0; i < current.GetItemCount(); ++i)
            if (const COLEExCntrItem* item = current.GetItemAt(i); item && item->m_nPlacement != 2)
                dropped.push_back(item->m_nID);
        for (int id : dropped) (void)current.DeleteItem(id);
    } else {
        // In the group's "bin" as the lock holds it, and only a regular file.
        filesys::HeldFolder bin;
        if (OpenGroupBinForWrite(bin) && filesys::GetEntryTypeIn(bin, "BlkOLE.bin") == filesys::HeldEntryType::kFile)
            (void)filesys::CopyFileIn(bin, "BlkOLE.bin", bin, "BlkOLEFGAR.bin");
    }
}

void RunNewGroupAccounts(CNewGroupHost& host) {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    CKHAppData& khData = GroupKHAppData();
    CKHAppData& khStart = StartKHAppData();
    // Preparation.
    CString dataFolder(khStart.m_dataFolder);
    if (dataFolder.IsEmpty() && ShellServices().dataFilesFolder) dataFolder = ShellServices().dataFilesFolder();
    AddBackslash(dataFolder);
    khData.m_dataFolder = dataFolder;
    if (khData.m_bReadWrite == 0) return;
    CGroupFrameOps& ops = host.Ops();
    if (ops.IsGroupOpen() && !ops.SaveModified()) return;
    host.ShowDocumentTree(false);
    if (!ops.CloseAllButInfoLine()) return;
    if (ops.IsGroupOpen()) ops.ResetGroup();

    const bool standalone = ShellServices().standalone;
    ParentCompanyChoice parent;
    if (standalone) {
        for (;;) {
            if (host.RunParentCompanyDialog(dataFolder, CString(), parent) != IDOK) return;
            if (!parent.createNew) break;
            if (parent.orgNr == "." || parent.orgNr == "..") {
                MessageWarning("Organisationsnummret får ej vara '.' eller '..'");
                continue;
            }
            if (CreateBolagDataFolder(dataFolder, parent.orgNr, parent.name)) break;
        }
        dataFolder = parent.companyFolder.IsEmpty() ? GetCompanyFolderPath(dataFolder, parent.orgNr)
                                                    : parent.companyFolder;
        AddBackslash(dataFolder);
        khData.m_dataFolder = dataFolder;
    }

    // The temporary folder, made in the data folder held from here on and
    // held itself with the lock from its creation: another user who swaps
    // it for a link while the guide runs gets nothing renamed, locked or
    // written through the link.
    filesys::HeldFolder dataHeld;
    if (!filesys::OpenFolder(dataFolder, dataHeld)) {
        MessageWarning("Kan inte skapa temporär datakatalog.");
        return;
    }
    CString tempName;
    filesys::HeldFolder tempHeld;
    if (!CreateTempGroupFolder(dataHeld, tempName, tempHeld)) return;
    const CString tempFolder = dataFolder + tempName + "/";
    host.RefreshTitle();
    SetGroupFolder(tempFolder);
    group->m_bOpen = 1;
    group->m_bSkapas = true;
    (void)group->LockFolder(std::move(tempHeld));
    group->m_BolagHanterare.m_bQuiet = true;
    group->m_BolagHanterare.RemoveAll();
    group->m_BolagHanterare.Copy(khStart.m_subsidiaries);
    group->m_BolagHanterare.m_bQuiet = false;

    // The guide.
    StartGuideDefaults defaults;
    ProposeFiscalYear(CString(khData.m_fiscalYear), defaults.startMonthDay, defaults.endMonthDay);
    defaults.year = ProposeYear(defaults.endMonthDay, CPDate(CPDate::kToday));
    defaults.name = ProposeClosingName(defaults.year, defaults.endMonthDay);
    CStartGuideFlow flow;
    flow.m_strDataFolder = dataFolder;
    StartGuideAnswers answers;
    CBolagHanterare structure;
    structure.m_bQuiet = true;
    CString target;
    // The guide ends with no group open: the lock let go, the program's
    // group emptied.
    const auto endWithoutGroup = [&] {
        group->Unlock();
        ops.ResetGroup();
        ShellServices().groupFolder.Empty();
        host.RefreshTitle();
        EndRun(host, *group, answers);
    };
    for (;;) {
        const int answer = host.RunStartGuide(flow, defaults, answers, structure);
        // Without the lock (it could not be taken on the folder made) the
        // folder is not ours to fill.
        if (answer != IDOK || !group->IsLockHeld()) {
            group->Unlock();
            RemoveTempGroupFolder(dataHeld, tempName);
            endWithoutGroup();
            return;
        }
        target = dataFolder + answers.name + "/";
        // Renamed in the held data folder with the lock kept.
        const TempFolderRename renamed = RenameTempGroupFolder(*group, dataHeld, tempName, answers.name);
        if (renamed == TempFolderRename::kCancelled) continue;
        if (renamed == TempFolderRename::kLost) {
            // The temporary folder is no longer where it was made: the
            // command ends, nothing more is done in the data folder.
            endWithoutGroup();
            return;
        }
        SetGroupFolder(target);
        if (flow.m_nKind == kStartGuideNew) break;
        filesys::HeldFolder bin;
        const bool binOpened = group->OpenBinFolder(bin, false);
        if (binOpened && CopyGroupFiles(dataHeld, flow.m_strName, bin)) break;
        MessageWarning("Kunde inte skapa kopia av bokslutet");
        // The guide again, in the temporary folder once more: what the copy
        // put there goes, and the folder takes its temporary name again.
        if (binOpened) RemoveCopiedGroupFiles(bin);
        if (!group->RenameGroupFolderIn(dataHeld, answers.name, tempName)) {
            endWithoutGroup();
            return;
        }
        SetGroupFolder(tempFolder);
    }

    // An earlier closing read as the base of the new one keeps its matrix
    // texts as they are when they lack foreign amounts (the reader clears
    // the switch for files that hold them).
    if (flow.m_nKind == kStartGuideCopy) {
        group->m_bSkapas = false;
        ShellServices().baseGroup = true;
        (void)ops.OpenGroup(target, false, GroupReadOptions{});  // a failure has been told
        ShellServices().baseGroup = false;
        host.OpenGroupTable();
        host.ShowDocumentTree(true);
        EndRun(host, *group, answers);
        return;
    }

    if (flow.m_nKind == kStartGuideEarlier) {
        ShellServices().baseGroup = true;
        const bool opened = ops.OpenGroup(target, false, GroupReadOptions{});
        ShellServices().baseGroup = false;
        if (!opened) {
            EndRun(host, *group, answers);
            return;
        }
        if (standalone) khStart.m_name = ReadCompanyName(dataFolder);
        if (CString(khStart.m_name).CompareNoCase(CString(khData.m_name)) == 0) khStart.m_groupName = CString(khData.m_groupName);
        if (standalone) khData.m_orgNo = FormattedOrgNr(parent.orgNr);
        TakeDates(*group, answers);
        const bool quiet = group->m_BolagHanterare.m_bQuiet;
        group->m_BolagHanterare.m_bQuiet = true;
        group->m_BolagHanterare.Copy(structure);
        group->m_BolagHanterare.m_bQuiet = quiet;
        group->m_BolagHanterare.ResetKolumner();
        RollOverOpenGroup();
        // A new year starts without the last year's tax-rate overrides.
        for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) group->m_BolagHanterare.GetAt(i)->ClearSkattesats();
        const int rules = answers.k3 ? 3 : 0;
        if (rules != group->m_nRegelverk) {
            group->m_nRegelverk = rules;
            (void)ImportTemplates(ops, true, true);
            DeleteAnnualReportDocument(ops);
            if (CReportCtrl* report = group->GetReportCtrl()) (void)report->Load(-1);
        }
        group->m_strNamn = answers.name;
        group->SetModified(1);
        host.RebuildDocumentList();
        group->m_KolumnHanterare.RecalcAll(false, nullptr);
        host.OpenCompanyTable();
        host.ShowDocumentTree(true);
        host.RefreshTitle();
        EndRun(host, *group, answers);
        if (MessageQuestion("Vill du kopiera samtrakverifikationer från föregående år?\r\n\r\nDu kan även göra detta "
                            "senare via 'Arbeta med-Kopiera verifikationer från fg år/period'",
                            MB_YESNO) == IDYES)
            host.CopyVouchers();
        return;
    }

    // New group accounts.
    (void)group->Lock();
    if (CString(khStart.m_name).CompareNoCase(CString(khData.m_name)) == 0) khStart.m_groupName = CString(khData.m_groupName);
    const CString keptFolder(khData.m_dataFolder);
    khData.CopyFrom(khStart);
    khData.m_dataFolder = keptFolder;
    group->m_nRegelverk = answers.k3 ? 3 : 0;
    const CString mallFile = answers.mallSource == 2 ? answers.mallFile : CString();
    group->m_nRRTyp = answers.mallSource == 2 ? group->m_nRRTyp : (answers.mallSource == 1 ? 1 : 0);
    (void)BuildRows(*group, mallFile);
    if (CReportCtrl* report = group->GetReportCtrl()) (void)report->Load(-1);
    group->SetModified(1);
    group->m_strNamn = answers.name;
    TakeDates(*group, answers);
    if (standalone) {
        khData.m_name = ReadCompanyName(dataFolder);
        khData.m_groupName = CString(khData.m_name);
        khData.m_orgNo = FormattedOrgNr(parent.orgNr);
    }
    group->m_nPeriodTyp = answers.annual ? 1 : 2;
    group->m_BolagHanterare.m_bQuiet = true;
    group->m_BolagHanterare.Copy(structure);
    group->m_BolagHanterare.m_bQuiet = false;
    // The companies' value columns get the rows of the company table.
    group->m_BolagHanterare.ResetKolumner();
    group->SetEnhetFromText(answers.unit.c_str());
    if (mallFile.IsEmpty()) {
        (void)LoadBrRrMallar(*group, CString(), true, true);
        (void)LoadBrRrMallar(*group, CString(), true, false);
    } else {
        (void)LoadBrRrMallar(*group, mallFile, false, true);
        (void)LoadBrRrMallar(*group, mallFile, false, false);
    }
    // The annual report again, now over the group's templates.
    if (CReportCtrl* report = group->GetReportCtrl()) (void)report->Load(-1);
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        CBolag& company = *group->m_BolagHanterare.GetAt(i);
        company.m_bISaldoBokslut = IsForeignCurrencyCode(company.m_strValuta);
    }
    (void)group->GetValutaData().Load(CString());
    group->m_KolumnHanterare.SetDefaultKursTyp(false);
    group->m_BolagHanterare.UpdateValutor();
    host.RefreshTitle();
    host.SelectDefaultDocument();
    host.ShowDocumentTree(true);
    if (standalone) host.RememberLastOpened(GetFileNameOfPath(CString(dataFolder).Left(dataFolder.GetLength() - 1)), answers.name);
    EndRun(host, *group, answers);
}
