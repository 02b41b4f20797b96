/*
 * Carries balances from a source into one company: choose the source, read it into the review
 * dialog's own lists, map the accounts, let the user review them, and only then store and
 * recalculate. ImportBalancesForCompany prepares the company and loops over the sources;
 * ImportSieForCompany handles SIE files, while the other two sources run in its inner loop.
 * StoreReview has to precede CBolag::ImportSaldon, which works on the company's stored list.
 * Dialogs return 1 to go on, and in the file list and the review -1 to go one step back.
 * CheckImportResult ends a stored import and may lead into EditKoppling.
 */
#include "import/sie/BalanceImport.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/files/Path.h"
#include "import/dialogs/OpenSiblingCOM.h"
#include "import/dialogs/SieImportFileListDlg.h"
#include "import/mapping/ImportMapping.h"
#include "import/mapping/KopplingDlg.h"
#include "import/review/ExportedClosingFile.h"
#include "import/review/ImportSaldoDlg2.h"
#include "import/sie/ImportSieDlg.h"
#include "import/sie/ImportSieKonto.h"
#include "taggedtext/SieFile.h"
#include "model/accounts/BasKontoUppslag.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/GroupFolderOps.h"

namespace {

CBalanceImportUi g_defaultBalanceImportUi;
// Null means the default UI. The pointer is not owned, so a replacement must outlive its use here.
CBalanceImportUi* g_balanceImportUi = nullptr;

CString YearText(const CPDate& date) { return FormatTypeValue(date); }

// The window's hooks, each doing nothing until the company table fills it.
bool WindowShows(CFTabDlg* window, const CBolag& company) {
    // Compares addresses, so the window counts as showing the company only when it holds this very
    // object.
    const auto& hook = ShellServices().companyTableCompany;
    return window && hook && hook(window) == &company;
}

// The balance warning is updated for any window, the columns only when the window shows the
// company being changed.
void RefreshWindow(CFTabDlg* window, bool same) {
    if (!window) return;
    ShellServicesState& services = ShellServices();
    if (services.showCompanyBalanceWarning) services.showCompanyBalanceWarning(window);
    if (same && services.refreshCompanyTableColumns) services.refreshCompanyTableColumns(window);
}

void EditPreviousYear(CBolag& company) {
    if (const auto& hook = ShellServices().editPreviousYearValues) hook(company);
}

// Gives unmapped accounts their base accounts, then the company's mapping
// table.
void MapAutomatically(CBolag& company, CKontoHanterare& list) {
    // The automatic mapping needs the group's lookup and is skipped without a group; the company's
    // own mapping table is applied after it in either case.
    if (CSamtrakData* group = GetSamtrakData()) (void)group->m_BasKontoUppslag.AutoKoppla(list);
    ApplyMappingOnImport(&company, &list);
}

// Stores an accepted review into the company.
void StoreReview(CBolag& company, CImportSaldoDlg2& review, bool withArRefs, bool annualReport) {
    company.m_strImportKalla = review.m_strHeader;
    // Without withArRefs the column values, the references and m_bFranArsbokslut stay as they
    // were; a SIE import uses it that way.
    if (withArRefs) company.m_Kolumner.ClearValues();
    company.m_KontoHanterare.Copy(review.GetKonton());
    if (withArRefs) {
        if (CArRefHanterare* refs = AsArRefHanterare(company.GetArRefHanterare())) refs->CopyFrom(review.GetArRefs());
        company.m_bFranArsbokslut = annualReport;
    }
    // Reset after the copy, so that it ends false whatever the reviewed list carried.
    company.m_KontoHanterare.m_bKopplingsOption = false;
}

}  // namespace

int CBalanceImportUi::RunSourceDialog(CImportSieDlg& dialog) { return dialog.DoModal(); }
int CBalanceImportUi::RunFileList(CSieImportFileListDlg& dialog) { return dialog.DoModal(); }
int CBalanceImportUi::RunReview(CImportSaldoDlg2& dialog) { return dialog.DoModal(); }
int CBalanceImportUi::RunSiblingExport(COpenBokslutCOM& dialog) { return dialog.DoModal(); }
int CBalanceImportUi::RunMapping(CKopplingDlg& dialog) { return dialog.DoModal(); }

CString CBalanceImportUi::GetCompanySieFolder(const CBolag* company) {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->App().GetCompanySieFolder(company) : CString();
}

void CBalanceImportUi::SaveSieFolder(const CString& filePath) {
    if (CMainFrame* frame = CMainFrame::Get()) SaveSiePath(frame->App(), filePath);
}

void CBalanceImportUi::SwitchOffUnitImportWarning() {
    if (CMainFrame* frame = CMainFrame::Get()) frame->App().m_bDontShowImportWarning = true;
}

// Pass the returned pointer back in to restore the earlier UI; null restores the default.
CBalanceImportUi* SetBalanceImportUi(CBalanceImportUi* ui) {
    CBalanceImportUi* previous = g_balanceImportUi;
    g_balanceImportUi = ui;
    return previous;
}

CBalanceImportUi& GetBalanceImportUi() { return g_balanceImportUi ? *g_balanceImportUi : g_defaultBalanceImportUi; }

// Without a group the text is empty, so a file that states a fiscal year then leads to the
// mismatch question.
CString ExpectedSieFiscalYear(const CBolag& company) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return CString();
    if (company.m_nRoll == CBolag::kModer)
        return YearText(group->m_ModerPeriodStart) + "-" + YearText(group->m_ModerRakSlut);
    return YearText(group->m_RakStart) + "-" + YearText(group->m_RakSlut);
}

CString SieInfoChartName(int chartType) {
    switch (chartType) {
        case 2: return "EUBAS";
        case 3: return "NE2007";
        default: return "BAS95/96";
    }
}

int ImportSieForCompany(CBolag& company) {
    CBalanceImportUi& ui = GetBalanceImportUi();
    CSamtrakData* group = GetSamtrakData();
    CSieImportFileListDlg files(IDD_SIE_FILE_LIST);
    CImportSaldoDlg2 review;
    // The parser writes straight into the review's account list, so review must live as long as
    // the parser. Both are reused for every file tried in the loop.
    CImportSIEKonto parser(&review.GetKonton());
    files.SetExpected(group, &company);
    const CString threeWay = "&Ja, läs in fil;&Nej, välj annan fil;Nej, &avbryt import";
    for (;;) {
        // Each round starts with an empty list; otherwise the accounts of a rejected file would
        // mix with those of the next one.
        review.GetKonton().RemoveAll(true);
        int sieType = 0;
        CString fiscalYear;
        files.m_strFolder = ui.GetCompanySieFolder(&company);
        const int chosen = ui.RunFileList(files);
        // -1 returns to the choice of source; any other value but 1 ends the import.
        if (chosen != 1) return chosen == -1 ? kSieImportBack : kSieImportStopped;
        ui.SaveSieFolder(files.m_strSelectedPath);
        // A file that cannot be parsed leads back to the file list instead of ending the import.
        if (!parser.ParseSieFile(&company, files.m_strSelectedPath, fiscalYear, sieType)) continue;

        if (ExpectedSieFiscalYear(company) != fiscalYear) {
            // Answers follow the button order in threeWay: 1 imports anyway, 2 returns to the file
            // list, and anything else stops.
            const int answer = PInfoBox("Räkenskapsåret stämmer inte med importfilens. Vill du trots detta importera?",
                                        threeWay.c_str(), 1, 3, 0);
            if (answer == 2) continue;
            if (answer != 1) return kSieImportStopped;
        }
        // A SIE type 1 file holds year-end balances, so it is questioned only when the group's
        // period ends before or after its fiscal year. With both dates on 31 December no question
        // is asked.
        if (sieType == 1 && group && !(group->m_PeriodSlut == group->m_RakSlut)) {
            const int answer =
                PInfoBox("SIE-filen du försöker importera är en SIE1-fil - du måste själv förvissa dig om att filen "
                         "innehåller delårssaldon. Vill du fortsätta importen?",
                         threeWay.c_str(), 1, 3, 0);
            if (answer == 2) continue;
            if (answer != 1) return kSieImportStopped;
        }
        MapAutomatically(company, review.GetKonton());

        CString info = files.m_strInfo;
        // Only a text with the placeholder is used as a format string; others are shown as they
        // are. For chart type 2 the line becomes "{b:Kontoplan:} EUBAS".
        if (info.Find("{b:Kontoplan:} %s") >= 0)
            info = FormatString(info.c_str(), SieInfoChartName(review.GetKonton().m_nKontoplanTyp));
        review.m_strHeader = info;
        review.SetBolag(&company);
        // 1 stores, 0 stops, and -1 falls through to the next round, where the user picks a file
        // again.
        const int result = ui.RunReview(review);
        if (result == 1) {
            StoreReview(company, review, false, false);
            // ImportSaldon sets this when the previous year's values need the user's input; that
            // dialog is opened after the new balances are in place.
            bool askPrevious = false;
            company.ImportSaldon(askPrevious, false, CBolag::kFgArFraga, false);
            if (askPrevious) EditPreviousYear(company);
            return kSieImportStored;
        }
        if (result == 0) return kSieImportStopped;
    }
}

void ImportBalancesForCompany(CBolag* company, CFTabDlg* window) {
    CSamtrakData* group = GetSamtrakData();
    // Nothing is changed before QueryUnlock agrees; a refusal ends the command without an import.
    if (!company || !group || !group->QueryUnlock(false)) return;
    ShellServicesState& services = ShellServices();
    const bool same = WindowShows(window, *company);

    bool prepared = false;
    // A company that does not take imported balances yet, or that is kept in a chosen unit, is
    // switched over before the source is asked for.
    if (!company->m_bISaldoBokslut || company->m_bIValdEnhet) {
        GetBalanceImportUi().SwitchOffUnitImportWarning();
        prepared = true;
        const bool wasInUnit = company->m_bIValdEnhet;
        company->m_bISaldoBokslut = true;
        // The old value is saved in wasInUnit first, since the conversion below is needed only for
        // a company that was kept in a unit.
        company->m_bIValdEnhet = false;
        if (wasInUnit) company->ConvertSaldoBokslut();
        company->Recalc(false);
        RefreshWindow(window, same);
    }
    // Called where an import ends without result. It acts only if the block above ran; a company
    // that was already set up keeps its flag.
    auto endWithoutImport = [&] {
        if (!prepared) return;
        company->m_bISaldoBokslut = false;
        RefreshWindow(window, same);
    };

    if (company->m_nRoll == CBolag::kUndersamtrak) {
        // A subgroup gets its values through the service and never reaches the source dialog. A
        // missing main frame or hook counts as not imported.
        if (CMainFrame::Get() && services.importSubGroupValues && services.importSubGroupValues(*company)) {
            CheckImportResult(*company);
            return;
        }
        endWithoutImport();
        return;
    }

    CBalanceImportUi& ui = GetBalanceImportUi();
    for (;;) {
        // Made anew in each round, so going back presents the dialog with its initial choice.
        CImportSieDlg source;
        const int ended = ui.RunSourceDialog(source);
        const int choice = source.m_choice;
        // Ending here marks the group as modified and does not call endWithoutImport, so a
        // preparation made above stays in force.
        if (ended != 1 || (choice != IDC_IMPORT_SIE_FILE && choice != IDC_IMPORT_SIE_XML &&
                           choice != IDC_IMPORT_SIE_DIRECT)) {
            group->SetModified(1);
            return;
        }
        if (choice == IDC_IMPORT_SIE_FILE) {
            const int result = ImportSieForCompany(*company);
            // Back in the file list means a new choice of source.
            if (result == kSieImportBack) continue;
            if (result == kSieImportStored) {
                CheckImportResult(*company);
                group->SetModified(1);
                return;
            }
            endWithoutImport();
            return;
        }

        const bool direct = choice == IDC_IMPORT_SIE_DIRECT;
        const bool annualReport = source.GetImportDetails();
        CImportSaldoDlg2 review;
        // A break leaves only the inner loop; this flag tells the code after it to show the source
        // dialog again instead of ending.
        bool backToSource = false;
        for (;;) {
            // The header is filled anew by each reading, so the text from an earlier round is
            // removed first.
            review.m_strHeader.Empty();
            CString intervals[3];
            const int read = ImportExportedClosingFile(review.GetKonton(), review.GetArRefs(), company, direct,
                                                       review.m_strHeader, intervals);
            // A failed or abandoned reading may leave accounts behind; they are dropped whether
            // the flow goes back or ends.
            if (read != 1) review.GetKonton().RemoveAll(true);
            if (read == -1) {
                backToSource = true;
                break;
            }
            if (read != 1) break;
            MapAutomatically(*company, review.GetKonton());
            review.SetBolag(company);
            const int result = ui.RunReview(review);
            // Back from the review repeats the reading for the same source, not the choice of
            // source.
            if (result == -1) continue;
            if (result != 1) break;
            // Here the references are stored too, and annualReport records whether the user also
            // asked for the annual report details.
            StoreReview(*company, review, true, annualReport);
            bool askPrevious = false;
            company->ImportSaldon(askPrevious, false, CBolag::kFgArFraga, true);
            // Reread only if the window shows this company, and before the result check, which may
            // open further dialogs.
            if (same && services.rereadCompanyTableViewOptions) services.rereadCompanyTableViewOptions(window);
            CheckImportResult(*company);
            if (askPrevious) EditPreviousYear(*company);
            if (annualReport && services.checkImportFileCompany) services.checkImportFileCompany(*company);
            group->SetModified(1);
            return;
        }
        if (backToSource) continue;
        endWithoutImport();
        return;
    }
}

void CheckImportResult(CBolag& company) {
    CString withBalance;
    CString withoutBalance;
    int first = 0;
    (void)company.m_KontoHanterare.GetOkoppladeText(withBalance, withoutBalance, first);
    // Only unmapped accounts with an amount open the mapping dialog; those without one do not hold
    // up the check. This branch ends the check, so neither the row warning nor "Importen klar"
    // follows.
    if (!withBalance.IsEmpty()) {
        CSamtrakData* group = GetSamtrakData();
        // Looked up by id so that the mapping is edited on the group's own company object; the one
        // passed in serves when the group has none with that id.
        CBolag* found = group ? group->m_BolagHanterare.FindBolag(company.m_nID) : nullptr;
        (void)EditKoppling(found ? *found : company);
        return;
    }
    if (company.m_KontoHanterare.HasOplaceradeKonton()) {
        const char* text =
            "Det finns konton som ej är placerade på någon tablårad. Välj knappen 'Ej plac.konton' i "
            "företagstablån för mer information.";
        // While messages are being collected the warning joins them, so no box interrupts the run.
        if (IsCollectingMessages()) {
            CollectMessage(text);
        } else {
            MessageBeep();
            (void)MessageWarningType(text, MB_OK | MB_ICONEXCLAMATION);
        }
        return;
    }
    MessageInfo("Importen klar");
}

bool EditKoppling(CBolag& company) {
    // The dialog edits its own data, loaded from the company's list and written back only after OK
    // with a changed mapping. Cancelling therefore leaves the company as it was.
    CKopplingDlg dialog;
    dialog.GetData().SetBolag(&company);
    (void)dialog.GetData().LoadKonton(&company.m_KontoHanterare);
    if (GetBalanceImportUi().RunMapping(dialog) != 1) return false;
    if (!dialog.IsMappingModified()) return true;
    dialog.GetData().SaveKonton(&company.m_KontoHanterare);
    // The texts end with their last sentence (no line of its own with a
    // lone full stop). Return updates: the company table follows the new
    // mapping unless the user says otherwise.
    int answer = 0;
    if (company.m_nRoll == CBolag::kModer) {
        answer = PWarningBox(
            "Konton har kopplats om.\n\nVill du uppdatera saldon på nytt för företagstablån - välj Uppdatera.\n"
            "Vill du att uppdateringen även ska omfatta uppdatering av föregående års värden för moderföretaget "
            "väljer du istället Uppdatera, inkl fg år.",
            "&Uppdatera;Uppdatera, &inkl fg år;Avbryt", 2, 3, 0);
    } else {
        answer = PWarningBox(
            "Konton har kopplats om.\n\nVill du uppdatera saldon på nytt för företagstablån - välj Uppdatera.",
            "&Uppdatera;Avbryt", 1, -1, 0);
        // The two-button box has cancel as 2, which in the parent company's box means update with
        // the previous year. Moving it to 3 gives both boxes the same numbering for the test
        // below.
        if (answer == 2) answer = 3;
    }
    // The mappings are refreshed before the balances, which are placed according to them. The
    // answer is passed on as the previous-year choice: 1 without it, 2 with it. Cancelling skips
    // the update but keeps the mapping already saved, and the function still returns true.
    if ((answer == 1 || answer == 2) && company.m_KontoHanterare.GetSize() > 0) {
        company.m_KontoHanterare.UpdateKopplingar();
        bool askPrevious = false;
        company.ImportSaldon(askPrevious, true, answer, false);
        MessageInfo("Uppdateringen klar");
    }
    return true;
}
