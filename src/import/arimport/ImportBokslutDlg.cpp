/*
 * Moves annual-report values from companies' year-end exports into the dictionaries of the
 * annual-report matrix. UpdateMarked takes the ticked companies, leaves out the refused ones,
 * tries the import on temporary copies to find ids the matrix lacks, and only then fills the real
 * dictionaries. OnNyImport reads a new export before calling it, while ImportMarkedArUppgifter
 * makes the transfer for flagged companies without using the list. A dictionary's m_bImport marks
 * it as taking part, and m_entryDict leads from a list entry to its place in m_dicts.
 */
#include "import/arimport/ImportBokslutDlg.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "printroad/job/PrintHandler.h"
#include "import/arimport/ArImportErrorList.h"
#include "import/dialogs/OpenSiblingCOM.h"
#include "import/dialogs/SieImportFileListDlg.h"
#include "import/review/ExportedClosingFile.h"
#include "import/sources/YearEndExport.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/ArRef.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/company/MatrixIDDictionaryTmp.h"
#include "model/data/Enhet.h"
#include "model/data/SamtrakData.h"
#include "model/services/DocWindows.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/app/SamtrakApp.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/group/PrintEntry.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/MarkupText.h"

namespace {

// clang-format off
const DlgItem kImportBokslutItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Bolag vars uppgifter ska uppdateras:", 7, 7, 200, 8, 0},
    {IDC_IMPORT_BOKSLUT_LIST, DlgItemKind::ListBox, "", 7, 18, 200, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_IMPORT_BOKSLUT_UPDATE, DlgItemKind::DefPushButton, "&Uppdatera", 214, 18, 70, 14, DIS_TABSTOP},
    {IDC_IMPORT_BOKSLUT_NEW, DlgItemKind::PushButton, "&Ny import ...", 214, 36, 70, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 214, 106, 70, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 214, 124, 70, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kImportBokslutTemplate{IDD_IMPORT_BOKSLUT, "Uppgifter från Pelgo Saldex/Pelgo Samtrak", 291, 145,
                                        0, kImportBokslutItems, static_cast<int>(std::size(kImportBokslutItems))};

// Holds the installed sub-group import; empty until SetSubGroupArImport has been called.
SubGroupArImport& SubGroupArImportSlot() {
    static SubGroupArImport slot;
    return slot;
}

CBolag* FindCompany(int id) {
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.FindBolag(id) : nullptr;
}

// The result can be null: RefusedArData then counts the company as refused, and OnNyImport gives
// up.
CArRefHanterare* CompanyRefs(const CBolag& company) { return AsArRefHanterare(company.GetArRefHanterare()); }

// Whether the company's last read refused its annual-report data: made for
// digital filing, or in another amount unit than the group's; each is told.
bool RefusedArData(const CBolag& company) {
    const CArRefHanterare* refs = CompanyRefs(company);
    // Refused without a message, unlike the two cases below.
    if (!refs) return true;
    // The message boxes read markup, so characters in a name that look like markup must be
    // neutralized before they are put in the text.
    const CString name = NeutralizeMarkup(company.GetVisningsNamn().c_str());
    if (refs->m_strEMark.CompareNoCase("Ja") == 0) {
        PWarningBox(FormatString("Bolaget '%s' du valt att importera ÅR-uppgifter till har skapat sitt bokslut i "
                                 "Pelgo Saldex för E-räkenskap.\n\nUppgifter från årsredovisningen kan inte "
                                 "importeras.",
                                 name)
                        .c_str(),
                    "OK", 1, 1, 0);
        return true;
    }
    // A unit noted here is itself the sign of a mismatch; an empty one lets the company through.
    // It is tested after the filing mark, so a company gets at most one message.
    if (!refs->m_strEnhet.IsEmpty()) {
        const CSamtrakData* group = GetSamtrakData();
        const CString unit = group ? AmountUnitText(*group, false) : CString();
        PMessageBox(FormatString("Valutaenheten för '%s' stämmer inte med importfilens. I importfilen används '%s' "
                                 "medan samtrakbokslutet är upprättat i '%s'. \n\nUppgifter från årsredovisningen "
                                 "kan inte importeras.",
                                 name, NeutralizeMarkup(refs->m_strEnhet.c_str()), NeutralizeMarkup(unit.c_str()))
                        .c_str(),
                    "OK", 0, 1, 1);
        return true;
    }
    return false;
}

// The periods of the year-end read for the company: the parent company's
// own years for the parent company, the group's for any other.
YearEndPeriods PeriodsFor(const CBolag& company) {
    YearEndPeriods periods;
    const CSamtrakData* group = GetSamtrakData();
    // Without a group the periods stay as they are by default.
    if (!group) return periods;
    if (company.m_nRoll == CBolag::kModer) {
        periods.start = group->m_ModerPeriodStart;
        periods.end = group->m_ModerRakSlut;
        periods.previousStart = group->m_ModerFgPeriodStart;
        periods.previousEnd = group->m_ModerFgRakSlut;
    } else {
        periods.start = group->m_RakStart;
        periods.end = group->m_RakSlut;
        periods.previousStart = group->m_FgPeriodStart;
        periods.previousEnd = group->m_FgRakSlut;
    }
    return periods;
}

// Shows the list in the modal preview.
void PreviewMissingIds(std::unique_ptr<CImportBokslutErrorList> list) {
    // One list object serves both as page header and as data. The get call has to come before
    // release, which empties the pointer and gives up ownership.
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    (void)job->AddHeaderObject(list.get(), 0);
    (void)job->AddPrintData(list.release(), 0);
    // A document window host takes over the job whole; without one the pages are made here, and
    // nothing is shown if that fails.
    if (CDocWindowHost* host = GetDocWindowHost()) {
        host->PreviewModal(std::move(job));
        return;
    }
    if (job->CreatePages(1, kMaxPrintPages)) ShowModalPreview(std::move(job));
}


}  // namespace

SubGroupArImport SetSubGroupArImport(SubGroupArImport import) {
    // The former import is handed back so that the caller can install it again later.
    return std::exchange(SubGroupArImportSlot(), std::move(import));
}

bool RunSubGroupArImport(CBolag& company, bool forceArData) {
    const SubGroupArImport& import = SubGroupArImportSlot();
    // Without an installed import the answer is false, and OnNyImport then updates nothing.
    return import ? import(company, forceArData) : false;
}


// DictList holds plain pointers, so the dictionaries must live longer than the dialog.
CImportBokslutDlg::CImportBokslutDlg(DictList dictionaries, const CArMatrixColumns& matrix, QWidget* parent)
    : CBaseDialog(kImportBokslutTemplate, parent),
      m_dicts(std::move(dictionaries)),
      m_matrix(matrix),
      m_list(std::make_unique<CPCheckList>()) {}

CImportBokslutDlg::~CImportBokslutDlg() = default;

bool CImportBokslutDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    m_list->Attach(this, IDC_IMPORT_BOKSLUT_LIST);
    m_list->ResetContent();
    m_entryDict.clear();
    const CSamtrakData* group = GetSamtrakData();
    for (size_t i = 0; i < m_dicts.size(); ++i) {
        CMatrixIDDictionaryTmp* dict = m_dicts[i];
        // Clears marks left from an earlier run; UpdateMarked sets them again for the companies
        // that qualify.
        dict->m_bImport = 0;
        const CString name = group ? group->m_BolagHanterare.GetBolagNamn(dict->m_nBolagID) : CString();
        // A dictionary whose company has no name, or is not in the group, gets no entry.
        if (name.IsEmpty()) continue;
        const int entry = m_list->AddStringWithInt(name, dict->m_nBolagID);
        m_list->SetCheck(entry, 1);
        // Skipped dictionaries make entry numbers and indexes differ: if the second of three is
        // left out, entry 1 belongs to index 2. Entries must therefore go through m_entryDict and
        // not straight to m_dicts.
        m_entryDict.push_back(i);
    }
    EnableCtrl(IDC_IMPORT_BOKSLUT_NEW, false);
    EnableCtrl(IDC_IMPORT_BOKSLUT_UPDATE, m_list->GetCheckedCount() > 0);
    return result;
}

void CImportBokslutDlg::UpdateButtons() {
    const int ticked = m_list->GetCheckedCount();
    // A new import reads the file of a single company, so exactly one tick is needed; an update
    // takes any number above zero.
    EnableCtrl(IDC_IMPORT_BOKSLUT_NEW, ticked == 1);
    EnableCtrl(IDC_IMPORT_BOKSLUT_UPDATE, ticked > 0);
}

int CImportBokslutDlg::OnCtrlChanged(const PCtrlNotify& n) {
    const int result = CBaseDialog::OnCtrlChanged(n);
    SetModified();
    return result;
}

bool CImportBokslutDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_IMPORT_BOKSLUT_LIST) {
        if (code == LBN_DBLCLK) {
            const int entry = m_list->GetCurSel();
            // A double-click switches the tick, except on a disabled entry.
            if (entry >= 0 && m_list->IsEnabled(entry)) m_list->SetCheck(entry, m_list->GetCheck(entry) ? 0 : 1);
        }
        // Comes after the switch above, so that the count of ticks includes it.
        if (code == LBN_DBLCLK || code == LBN_SELCHANGE || code == CLBN_CHKCHANGE) UpdateButtons();
        return CBaseDialog::OnCmdMsg(id, code);
    }
    if (code == BN_CLICKED && id == IDC_IMPORT_BOKSLUT_UPDATE) {
        (void)UpdateMarked(true);
        return true;
    }
    if (code == BN_CLICKED && id == IDC_IMPORT_BOKSLUT_NEW) {
        OnNyImport();
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

void CImportBokslutDlg::OnCancel() {
    CBaseDialog::OnCancel();
    m_list->ResetContent();
    // Cleared together with the list; EntryCompany then answers null for every entry.
    m_entryDict.clear();
}

CBolag* CImportBokslutDlg::EntryCompany(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(m_entryDict.size())) return nullptr;
    return FindCompany(m_dicts[m_entryDict[static_cast<size_t>(entry)]]->m_nBolagID);
}

std::unique_ptr<CImportBokslutErrorList> CImportBokslutDlg::CollectMissingIds(const DictList& list) const {
    auto missing = std::make_unique<CImportBokslutErrorList>();
    for (size_t k = 0; k < list.size(); ++k) {
        const CMatrixIDDictionaryTmp& dict = *list[k];
        // Copies of companies that take no part stay in the list but give no lines.
        if (!dict.m_bImport) continue;
        for (const auto& [key, post] : dict.GetMap()) {
            if (!post || m_matrix.HasColumn(key)) continue;
            // An unknown id without any amount has nothing to lose, so it is not reported.
            if (post->m_strBelopp.IsEmpty() && post->m_strFgBelopp.IsEmpty()) continue;
            auto ref = std::make_unique<CImportBokslutMissingRef>();
            ref->m_nBolagID = dict.m_nBolagID;
            ref->m_strID = key;
            ref->m_strRadNamn = post->m_strImportTexter;
            ref->m_strNotNamn = post->m_strImportRef;
            ref->m_strBelopp = post->m_strBelopp;
            ref->m_strFgBelopp = post->m_strFgBelopp;
            // The position in the list weighs most: order 37 in the third dictionary gives 20037.
            // Companies stay apart as long as the order is below 10000.
            ref->m_nSortKey = post->m_nImportOrdning + 10000 * static_cast<int32_t>(k);
            missing->Add(std::move(ref));
        }
    }
    return missing;
}

bool CImportBokslutDlg::CheckMissingIds(const DictList& list) {
    std::unique_ptr<CImportBokslutErrorList> missing = CollectMissingIds(list);
    if (missing->GetCount() == 0) return true;
    PreviewMissingIds(std::move(missing));
    // False means that ids were missing and have been shown, not that the import must stop.
    // UpdateMarked goes on to ask the user, while ImportMarkedArUppgifter continues regardless.
    return false;
}

bool CImportBokslutDlg::UpdateMarked(bool askPrevious) {
    // Which ticked companies qualify; the others are told why not.
    std::vector<std::pair<CBolag*, CMatrixIDDictionaryTmp*>> qualifying;
    // The smaller count guards the lookup in m_entryDict should the list and the index differ in
    // length.
    const int entries = std::min(m_list->GetCount(), static_cast<int>(m_entryDict.size()));
    for (int entry = 0; entry < entries; ++entry) {
        CMatrixIDDictionaryTmp* dict = m_dicts[m_entryDict[static_cast<size_t>(entry)]];
        // Cleared before the tests, so that an unticked or refused company does not keep an old
        // mark.
        dict->m_bImport = 0;
        if (!m_list->GetCheck(entry)) continue;
        CBolag* company = FindCompany(dict->m_nBolagID);
        if (!company || RefusedArData(*company)) continue;
        dict->m_bImport = 1;
        qualifying.emplace_back(company, dict);
    }

    // The values as they will be, to see which ids the matrix lacks.
    std::vector<std::unique_ptr<CMatrixIDDictionaryTmp>> copies;
    // The plain pointers here refer to objects owned by copies, which therefore has to live until
    // the check is done. Moving an owner into the vector does not move the object it points to.
    DictList check;
    for (int entry = 0; entry < entries; ++entry) {
        const CMatrixIDDictionaryTmp* dict = m_dicts[m_entryDict[static_cast<size_t>(entry)]];
        const CBolag* company = FindCompany(dict->m_nBolagID);
        if (!company) continue;
        auto copy = std::make_unique<CMatrixIDDictionaryTmp>(*company);
        // Reads the mark set in the first loop, so a refused company's copy is left without import
        // values.
        if (dict->m_bImport) {
            copy->m_bImport = 1;
            company->ImportFgArSaldon(*copy, 0, false);
        }
        check.push_back(copy.get());
        copies.push_back(std::move(copy));
    }
    // Nothing ticked, or everything refused: the dialog stays open for another choice.
    if (qualifying.empty()) return false;
    // The question comes only after the preview of missing ids has closed. Any answer but Yes
    // returns before a real dictionary is filled.
    if (!CheckMissingIds(check) &&
        MessageQuestion("Det fanns ID från Pelgo Saldex/Pelgo Samtrak som inte finns i bokslutet. Vill du uppdatera?",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    for (const auto& [company, dict] : qualifying) {
        // The company's own flag decides about the previous year unless the user is asked, and
        // then the answer replaces it. Only an explicit No keeps the previous values.
        bool keepPrevious = !company->m_bMedFgArVarden;
        if (askPrevious)
            keepPrevious = MessageQuestion(FormatString("Skall även föregående års värden importeras för %s?",
                                                        company->m_strNamn)
                                               .c_str(),
                                           MB_YESNO | MB_ICONQUESTION) == IDNO;
        company->ImportFgArSaldon(*dict, 1, keepPrevious);
    }
    // The import also works without a window, and then there is no dialog to end.
    if (IsWindowCreated()) EndDialog(IDOK);
    return true;
}

bool CImportBokslutDlg::ImportMarkedArUppgifter() {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    const CBolag* parent = group->m_BolagHanterare.GetModerBolag();
    if (!parent) return false;
    bool moved = false;
    size_t i = 0;
    for (int index = 0; index < group->m_BolagHanterare.GetSize(); ++index) {
        CBolag* company = group->m_BolagHanterare.GetAt(index);
        if (!company || company->m_nRoll == CBolag::kIntresse) continue;
        // Only the parent company and those directly under it count; a company owned by another
        // subsidiary is passed over.
        if (company != parent && company->m_nModerID != parent->m_nID) continue;
        // The matrix's dictionaries follow these companies in this order.
        CMatrixIDDictionaryTmp* target = i < m_dicts.size() ? m_dicts[i] : nullptr;
        // Advances for each company that gets this far, flagged or not. If the second of three
        // companies is passed over above, the third uses m_dicts[1].
        ++i;
        // If the two orders do not agree, the company is left out and no values land in another
        // company's dictionary.
        if (target && target->m_nBolagID != company->m_nID) target = nullptr;
        if (target) target->m_bImport = 0;
        if (!company->m_bFranArsbokslut || !target) continue;
        target->m_bImport = 1;
        // Each preview lists the ids of the company just handled.
        CMatrixIDDictionaryTmp copy(*company);
        // The trial copy must carry the mark as well, or CollectMissingIds would skip it and find
        // nothing.
        copy.m_bImport = 1;
        company->ImportFgArSaldon(copy, 0, false);
        (void)CheckMissingIds(DictList{&copy});
        company->ImportFgArSaldon(*target, 1, !company->m_bMedFgArVarden);
        // Both flags are cleared only after m_bMedFgArVarden has been used above. A second call
        // then finds nothing to move for this company and does not repeat the import.
        company->m_bFranArsbokslut = false;
        company->m_bMedFgArVarden = false;
        moved = true;
    }
    return moved;
}

int CImportBokslutDlg::ChooseExportedFile(const CBolag& company, CString& path) {
    CSieImportFileListDlg files(IDD_SIE_FILE_LIST_OK, this);
    files.SetExpected(GetSamtrakData(), &company);
    files.m_strFolder = m_pApp ? m_pApp->GetCompanySieFolder(&company) : CString();
    files.m_bSieMode = false;
    // Leaving the file list in any other way gives 0, and path stays unchanged.
    if (RunFileList(files) != 1) return 0;
    path = files.m_strSelectedPath;
    if (m_pApp && m_pApp->IsStandalone()) SaveSiePath(*m_pApp, path);
    return 1;
}

int CImportBokslutDlg::RunFileList(CSieImportFileListDlg& files) { return files.DoModal(); }

int CImportBokslutDlg::ExportFromSibling(const CBolag& company, CString& path, CString& dataFolder) {
    COpenBokslutCOM sibling(IDD_OPEN_SIBLING_IMPORT, this);
    sibling.SetCompany(&company);
    CString folder;
    // The customer number and the client data folder are passed on only when the program does not
    // run standalone and the company has a number; otherwise the folder stays empty.
    if (!ShellServices().standalone && !company.m_strKundNr.IsEmpty()) {
        sibling.SetCustomerNumber(company.m_strKundNr);
        folder = StartKHAppData().m_clientData;
        AddBackslash(folder);
    }
    // The call has to succeed before the dialog is run; a failure in either gives 0 and leaves
    // both output texts unchanged.
    if (!sibling.CallSiblingOverCom(folder)) return 0;
    if (sibling.DoModal() != 1) return 0;
    path = sibling.GetExportPath();
    dataFolder = sibling.GetDataFolder();
    return 1;
}

void CImportBokslutDlg::OnNyImport() {
    // The company of the last ticked entry is the one read, and the one the
    // file list expects.
    CBolag* company = nullptr;
    for (int entry = 0; entry < m_list->GetCount(); ++entry)
        if (m_list->GetCheck(entry)) company = EntryCompany(entry);
    // Null when nothing is ticked or when the ticked company is no longer in the group.
    if (!company) return;

    if (company->m_nRoll == CBolag::kUndersamtrak) {
        // A sub-group has its own import and skips the choice of source. The update then does not
        // ask about the previous year but follows the company's flag.
        if (RunSubGroupArImport(*company, true)) (void)UpdateMarked(false);
        return;
    }
    const int source = PQuestionBox("Hur ska importen ske? Från en exporterad fil eller direkt ifrån Pelgo Saldex?",
                                    "Exporterad fil;Pelgo Saldex;Avbryt", 1, 3, 0);
    // Cancel, or any answer other than the first two buttons, ends without reading anything.
    if (source != 1 && source != 2) return;
    CArRefHanterare* refs = CompanyRefs(*company);
    if (!refs) return;
    // Goes round again only when the file read belongs elsewhere (kYearEndOtherFile), which lets
    // the user choose or export once more; every other outcome returns.
    for (;;) {
        CString path;
        CString dataFolder;
        if (source == 1) {
            if (ChooseExportedFile(*company, path) != 1) return;
        } else {
            if (ExportFromSibling(*company, path, dataFolder) != 1 || path.IsEmpty()) return;
            // An export can be reported as done and still leave no file. The user is told, and the
            // export's remains are deleted before leaving.
            if (!FileExists(path)) {
                MessageWarning("Importen misslyckades. Fil kunde ej skapas.");
                (void)DeleteSiblingExportFile(path, dataFolder);
                return;
            }
        }
        // The accounts exist only for this read and are dropped afterwards; refs is the company's
        // own object, which UpdateMarked consults next.
        CKontoHanterare accounts;
        const int read =
            ReadYearEndExportFile(*company, accounts, path, *refs, PeriodsFor(*company), true, m_strIntervall);
        // Deleted before the result is looked at, so that the temporary export goes whether the
        // read succeeded, failed or is to be repeated. A file the user chose is left in place.
        if (source == 2) (void)DeleteSiblingExportFile(path, dataFolder);
        if (read == kYearEndOtherFile) continue;
        if (read == kYearEndRead) (void)UpdateMarked(true);
        return;
    }
}
