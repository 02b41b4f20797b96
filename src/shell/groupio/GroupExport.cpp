/*
 * Runs the shell's exports and the currency-table import as short sequences: check that there is
 * something to work on, ask for a file through AskGroupFile, let the model object read or write
 * it, then report the outcome. The export dialog only yields a radio button's id, which
 * RunExportChoice turns into a call; the frame's command handlers reach some of the same functions
 * directly, so each function does its own checks. GroupIoServices is the shared state: a
 * replaceable file question and the template-basis export. The import is the one operation here
 * that changes the group's currency data, and it does so only after the questions about missing
 * currencies have been answered.
 */
#include "shell/groupio/GroupExport.h"

#include <iterator>
#include <memory>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "model/data/Recalc.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"
#include "model/services/ShellServices.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/groupio/SubGroupFile.h"
#include "shell/views/DlgView.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/MarkupText.h"

namespace {

// clang-format off
const DlgItem kExportItems[] = {
    {-1, DlgItemKind::GroupBox, "", 7, 7, 276, 128, 0},
    {IDC_EXPORT_SUBGROUP, DlgItemKind::RadioButton, "&Konsoliderat bokslut för undersamtrak (*.smk)",
     16, 21, 260, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_EXPORT_TEMPLATE_BASIS, DlgItemKind::RadioButton,
     "Samtrakspecifik mallfil med &radreferenser som kan väljas in i", 16, 37, 260, 10, 0},
    {-1, DlgItemKind::Static, "dialogen Koppla referenser i årsredovisningen i Pelgo Saldex", 28, 48, 248, 8,
     DIS_NOPREFIX},
    {IDC_EXPORT_AR_RTF, DlgItemKind::RadioButton, "&Årsredovisning till textfil (filen kan t ex öppnas i Word)",
     16, 63, 260, 10, 0},
    {IDC_EXPORT_AR_TEMPLATE, DlgItemKind::RadioButton,
     "Årsredovisnings&mall för användning i annan samtrak (datafil)", 16, 79, 260, 10, 0},
    {IDC_EXPORT_TEMPLATES, DlgItemKind::RadioButton, "Mallar för Br/Rr och &tablåer", 16, 95, 260, 10, 0},
    {IDC_EXPORT_CURRENCY, DlgItemKind::RadioButton, "Valutakurstabell", 16, 111, 260, 10, 0},
    {IDOK, DlgItemKind::DefPushButton, "&OK", 119, 143, 50, 14, DIS_TABSTOP | DIS_GROUP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 175, 143, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 233, 143, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kExportTemplate{IDD_EXPORT, "Export", 290, 164, 0, kExportItems,
                                  static_cast<int>(std::size(kExportItems))};

// Each button's value is its own id, so m_choice can be handed straight to the switch in
// RunExportChoice. A new radio button needs a row here, an item in kExportItems and a case in that
// switch.
const PRadioPair kExportChoices[] = {
    {IDC_EXPORT_SUBGROUP, IDC_EXPORT_SUBGROUP},       {IDC_EXPORT_TEMPLATE_BASIS, IDC_EXPORT_TEMPLATE_BASIS},
    {IDC_EXPORT_AR_RTF, IDC_EXPORT_AR_RTF},           {IDC_EXPORT_AR_TEMPLATE, IDC_EXPORT_AR_TEMPLATE},
    {IDC_EXPORT_TEMPLATES, IDC_EXPORT_TEMPLATES},     {IDC_EXPORT_CURRENCY, IDC_EXPORT_CURRENCY},
};

const char kCurrencyFilter[] = "Valutakurstabell-filer (*.tbl)|*.tbl|||";
const char kUsrFilter[] = "USR-filer (*.usr)|*.usr|Alla filer (*.*)|*.*||";

// The open group's annual-report controller; null without a group.
CReportCtrl* OpenGroupReport() {
    // Takes the group whether or not m_bOpen is set, unlike OpenGroup below.
    CSamtrakData* group = GetSamtrakData();
    return group ? group->GetReportCtrl() : nullptr;
}

// The report exports call this first; true means that OpenGroupReport gave a controller and that
// it has a document.
bool HasAnnualReport() {
    const CReportCtrl* report = OpenGroupReport();
    return report && report->HasDocument();
}

// "Exporten klar." / "Importen klar." after a beep; collected with the
// other messages while they are collected.
void ReportDone(const char* text) {
    MessageBeep();
    MessageInfo(text);
}

// Null when the application support object is not a CSamtrakApp, so callers must test the result.
CSamtrakApp* SamtrakApp() { return dynamic_cast<CSamtrakApp*>(GetAppSupport()); }

// The open group; none while no group is open.
CSamtrakData* OpenGroup() {
    CSamtrakData* group = GetSamtrakData();
    return group && group->m_bOpen ? group : nullptr;
}

}  // namespace

GroupIoServicesState& GroupIoServices() {
    // A function-local static is built at the first call, so the entries can be filled at start-up
    // whatever order other static objects are built in. Callers get a reference to the one
    // instance, and what they set stays for later calls.
    static GroupIoServicesState services;
    return services;
}

bool AskGroupFile(const GroupFileQuestion& question, CString& path) {
    // An installed function replaces the dialog completely: its answer is returned as it is,
    // without the test for an empty path made below.
    if (const auto& ask = GroupIoServices().askFile) return ask(question, path);
    // Opening demands an existing file and folder; saving asks before an existing file is
    // overwritten, so the exports need no such question of their own.
    const unsigned flags = question.open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
                                         : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    CPFileDialog dialog(question.open, question.defaultExtension.c_str(), question.name.c_str(), flags,
                        question.filter.c_str(), nullptr, question.folder.c_str());
    dialog.SetTitle(question.title.c_str());
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    // OK without a path counts as a cancel, so a caller that gets true from the dialog has a name
    // to use.
    return !path.IsEmpty();
}

// CExportDlg -------------------------------------------------------------------

CExportDlg::CExportDlg(QWidget* parent) : CBaseDialog2(kExportTemplate, parent) {}

CExportDlg::~CExportDlg() = default;

bool CExportDlg::OnInitDialog() {
    // The base class's result is what counts; the outcome of binding the radio group does not
    // change it.
    const bool result = CBaseDialog2::OnInitDialog();
    (void)BindRadio(m_choice, kExportChoices);
    return result;
}

void OnExport(QWidget* parent) {
    CExportDlg dialog(parent);
    // The choice is read from the dialog object after DoModal, so the object has to outlive the
    // call.
    if (dialog.DoModal() != IDOK) return;
    RunExportChoice(dialog.m_choice);
}

void RunExportChoice(int choice) {
    switch (choice) {
    case IDC_EXPORT_SUBGROUP: ExportSubGroupValues(CString()); break;
    case IDC_EXPORT_TEMPLATE_BASIS: OnExportTemplateBasis(); break;
    case IDC_EXPORT_AR_RTF: OnExportAnnualReportRtf(); break;
    case IDC_EXPORT_AR_TEMPLATE: OnExportAnnualReportTemplate(); break;
    case IDC_EXPORT_TEMPLATES: ExportTemplates(); break;
    case IDC_EXPORT_CURRENCY: ExportCurrencyTable(); break;
    // An id that is no export button, such as 0, does nothing.
    default: break;
    }
}

// The exports ------------------------------------------------------------------

void ExportCurrencyTable() {
    CSamtrakData* group = OpenGroup();
    if (!group) return;
    // The period end goes into the name, so tables of different periods get different proposals.
    // The same name serves the folder lookup and the proposal.
    const CString name = FormatString("Valutatabell_%0D.tbl", group->m_PeriodSlut);
    GroupFileQuestion question;
    question.title = "Export av Valutakurstabell";
    question.filter = kCurrencyFilter;
    question.defaultExtension = "*.tbl";
    // Only the folder part of the template path is used; the file name is proposed separately.
    question.folder = GetFolderOfPath(GetTemplateFilePath(name.c_str()));
    question.name = name;
    CString path;
    if (!AskGroupFile(question, path)) return;
    // Returning here keeps the message of success from following a failed write.
    if (!group->GetValutaData().Save(path)) {
        MessageWarning(FormatString("Kan ej skapa '%s'.", path.c_str()).c_str());
        return;
    }
    ReportDone("Exporten klar.");
}

void ExportTemplates() {
    const CSamtrakData* group = OpenGroup();
    if (!group) return;
    GroupFileQuestion question;
    question.title = "Export av mall för Br/Rr och tablåer";
    question.filter = kUsrFilter;
    question.defaultExtension = "*.usr";
    question.folder = GetFolderOfPath(GetTemplateFilePath("Mall.usr"));
    question.name = "Mall.usr";
    CString path;
    if (!AskGroupFile(question, path)) return;
    // The writer tells its own success; a file it could not write is told
    // here, and an earlier file stays as it was.
    if (!group->ExportMallfiler(path)) MessageWarning(FormatString("Kan ej skapa '%s'.", path.c_str()).c_str());
}

void OnExportAnnualReportTemplate() {
    CWaitCursorScope wait;
    if (!HasAnnualReport()) {
        MessageInfo("Årsredovisningshandlingarna har inte skapats i detta företag ännu.");
        return;
    }
    // Not null here, since HasAnnualReport has just found a document through the same lookup. The
    // report is saved before the user is asked anything, so that save stands even if the export is
    // then cancelled.
    CReportCtrl* report = OpenGroupReport();
    (void)report->Save();
    // Answer 1 is the first button, "Fortsätt..."; every other answer ends the command before a
    // file is asked for.
    if (PMessageBox("Export av Årsredovisningsmall med text och tabeller från årsredovisningen. Mallen kan läsas in "
                    "i ett annat bokslut via menyn Arkiv/Import.\n\nI nästa dialogruta namnger du mallen och väljer "
                    "vart du vill exportera den.",
                    "Fortsätt...;Avbryt", MB_ICONWARNING, 1, 2) != 1)
        return;
    GroupFileQuestion question;
    question.title = "Export av årsredovisningsmall";
    question.filter = kUsrFilter;
    question.defaultExtension = "*.usr";
    question.folder = GetFolderOfPath(GetTemplateFilePath("ArDok.usr"));
    question.name = "ArDok.usr";
    CString path;
    if (!AskGroupFile(question, path)) return;
    if (report->ExportData(path))
        MessageInfo("Export av datafil klar.");
    else
        MessageWarningType("Export av datafil misslyckades.", MB_ICONEXCLAMATION);
}

void OnExportTemplateBasis() {
    // The entry is tested together with the report because calling an empty std::function throws.
    // When either is lacking, control falls through to the message below.
    const auto& exportBasis = GroupIoServices().exportTemplateBasis;
    if (HasAnnualReport() && exportBasis) {
        CWaitCursorScope wait;
        exportBasis();
        return;
    }
    MessageBeep();
    MessageWarning("Det fanns ingen årsredovisning");
}

void OnExportAnnualReportRtf() {
    if (!HasAnnualReport()) {
        MessageWarning("Det fanns ingen årsredovisning att exportera");
        return;
    }
    // A refusal to leave the worksheet ends the command before the folder is created or a file is
    // asked for.
    if (!QueryLeaveActiveWorksheet()) return;
    CWaitCursorScope wait;
    CSamtrakApp* app = SamtrakApp();
    if (!app) return;
    // The folder is created ahead of the question so that the file dialog can start in it. The
    // result of creating it is not used; a path that cannot be written shows up at WriteRtf.
    const CString folder = CombineFolderPath(app->GetDataRootFolder(), "Dokument");
    (void)CreateFolderTree(folder);
    const char title[] = "Export av årsredovisningshandlingar";
    GroupFileQuestion question;
    question.title = title;
    question.filter = "RTF-filer (*.rtf)|*.rtf|Alla filer (*.*)|*.*||";
    question.defaultExtension = "*.rtf";
    question.folder = folder;
    question.name = "Årsredovisning.rtf";
    CString path;
    if (!AskGroupFile(question, path)) return;
    // WriteRtf gets a single space instead of an empty group name.
    const CString groupName = app->m_khData.m_groupName.IsEmpty() ? CString(" ") : app->m_khData.m_groupName;
    // The controller is looked up again after the file question; a missing one is reported in the
    // same way as a failed write.
    CReportCtrl* report = OpenGroupReport();
    if (!report || !report->WriteRtf(path, groupName, app->m_khData.m_orgNo)) {
        MessageWarning(FormatString("Kan ej skapa '%s'.", path.c_str()).c_str());
        return;
    }
    MessageInfo((CString(title) + " är klar.").c_str());
}

// The currency-table import -------------------------------------------------------

bool ImportCurrencyTable() {
    CSamtrakData* group = OpenGroup();
    if (!group) return false;
    GroupFileQuestion question;
    // Selects the open form of the question, where the file must exist; no name is proposed.
    question.open = true;
    question.title = "Import av Valutakurstabell";
    question.filter = kCurrencyFilter;
    question.defaultExtension = "*.tbl";
    question.folder = GetFolderOfPath(GetTemplateFilePath("Valuta.tbl"));
    CString path;
    if (!AskGroupFile(question, path)) return false;
    // The file is read into a local table, so a failed read or a later "&Avbryt" leaves the
    // group's own table untouched.
    CValutaData table;
    if (!table.Load(path)) return false;  // the reader told why
    CBolagHanterare& companies = group->m_BolagHanterare;
    // This first pass only asks. With EUR and NOK in the file, a company with "eur" matches
    // regardless of case and passes silently, while one with "USD" brings up the question. Two
    // companies with "USD" give two questions, and a refusal of either ends the import.
    for (int i = 0; i < companies.GetSize(); ++i) {
        const CBolag* company = companies.GetAt(i);
        const CString& code = company->m_strValuta;
        // A company without a currency code has nothing to miss in the table.
        if (code.IsEmpty()) continue;
        bool found = false;
        for (int k = 0; k < table.GetSize() && !found; ++k) found = table.GetAt(k)->m_strKod.CompareNoCase(code) == 0;
        if (found) continue;
        // The code and the name are data put into a message text, so markup characters in them are
        // neutralized first.
        const CString text = FormatString(
            "Valutakoden %s är vald för företaget %s, men saknas i den valutakurstabell du vill importera. Du måste "
            "efter importen lägga upp denna valutakod manuellt i valutakurstabellen, ange valutakurser och sedan välja "
            "in den på nytt på företaget under Arbeta med - Samtrakstruktur",
            NeutralizeMarkup(code.c_str()).c_str(), NeutralizeMarkup(company->m_strNamn.c_str()).c_str());
        if (PQuestionBox(text.c_str(), "&Fortsätt;&Avbryt", 1, 2, 0) != 1) return false;
    }
    // The point of no return: nothing below can cancel. The copy has to precede the second pass,
    // where the companies refresh from the group's new table.
    group->GetValutaData().Copy(table);
    // A company whose code the new table lacks keeps its code and its rates
    // until the user adds the currency; the others take the new rates.
    for (int i = 0; i < companies.GetSize(); ++i) {
        CBolag* company = companies.GetAt(i);
        bool found = false;
        for (int k = 0; k < table.GetSize() && !found; ++k)
            found = table.GetAt(k)->m_strKod.CompareNoCase(company->m_strValuta) == 0;
        // In the example above, the "eur" company is refreshed and the "USD" companies are passed
        // over.
        if (found) company->RefreshValuta();
    }
    // Recalculation comes after the refresh of the companies, so that it works with their new
    // rates.
    RecalcAll(false, nullptr);
    group->SetModified(1);
    ReportDone("Importen klar.");
    return true;
}

void AddGroupExportHandlers(CMainFrame& frame) {
    // The handler holds the frame by reference as the dialog's parent, so it must not be run after
    // the frame is gone.
    frame.AddCommandHandler(ID_EXPORT, [&frame] { OnExport(&frame); });
    frame.AddCommandHandler(ID_EXPORT_AR_TEXT, [] { OnExportAnnualReportTemplate(); });
    frame.AddCommandHandler(ID_EXPORT_TEMPLATE_BASIS, [] { OnExportTemplateBasis(); });
    frame.AddCommandHandler(ID_ANNUAL_REPORT_TO_WORD, [] { OnExportAnnualReportRtf(); });
    // A command handler returns nothing, so the import's result is dropped; the messages have
    // already been given.
    frame.AddCommandHandler(ID_IMPORT_CURRENCY_TABLE, [] { (void)ImportCurrencyTable(); });
}
