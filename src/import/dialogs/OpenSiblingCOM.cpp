/*
 * Lets the user pick a company and one of its closings from a sibling program's reply, then asks
 * that program to export the closing and keeps the path of the file. CallSiblingOverCom fetches
 * the company list and must succeed before the dialog has anything to show; the lists are then
 * filled from the stored reply text. RequestExport makes the second call and ends the dialog. The
 * shared base class drives this, while COpenBokslutCOM and COpenSamtrakCOM supply the customer
 * number and the export attributes. The second one can also move to another data folder.
 */
#include "import/dialogs/OpenSiblingCOM.h"

#include "setup/startguide/GroupSetupCommands.h"
#include "shell/frame/MainFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>

#include <iterator>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/values/OrgNo.h"
#include "gridprint/progress/AbortDlg.h"
#include "import/dialogs/MySelectFolderDialog.h"
#include "model/company/Bolag.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "uiframework/text/MarkupText.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kOpenBokslutItems[] = {
    {IDC_SIBLING_DATA_FOLDER, DlgItemKind::Static, "Datakatalog: ", 7, 8, 248, 9, DIS_NOPREFIX},
    {IDC_SIBLING_COMPANY_AREA, DlgItemKind::Static, "#AREAVälj företag", 7, 21, 248, 33, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Företag:", 14, 37, 40, 9, 0},
    {IDC_SIBLING_COMPANY, DlgItemKind::ComboBox, "", 56, 35, 192, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "&Bokslut:", 7, 60, 100, 9, 0},
    {IDC_SIBLING_CLOSINGS, DlgItemKind::ListBox, "", 7, 71, 248, 92, DIS_TABSTOP | DIS_VSCROLL},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 7, 172, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 80, 172, 50, 14, DIS_TABSTOP},
    {IDC_SIBLING_PREVIOUS, DlgItemKind::PushButton, "<< &Föregående", 135, 172, 62, 14, DIS_TABSTOP},
    {IDC_SIBLING_NEXT, DlgItemKind::DefPushButton, "&Nästa >> ", 202, 172, 53, 14, DIS_TABSTOP},
};
// Uses the same control ids as the list above, so one base class serves both. This one has a
// browse button and no previous button, and its import button carries IDC_SIBLING_NEXT.
const DlgItem kSiblingImportItems[] = {
    {IDC_SIBLING_DATA_FOLDER, DlgItemKind::Static, "Datakatalog: ", 7, 8, 190, 9, DIS_NOPREFIX},
    {IDC_SIBLING_BROWSE, DlgItemKind::PushButton, "&Bläddra ...", 205, 5, 50, 14, DIS_TABSTOP},
    {IDC_SIBLING_COMPANY_AREA, DlgItemKind::Static, "#AREAVälj företag", 7, 21, 248, 33, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Företag:", 14, 37, 40, 9, 0},
    {IDC_SIBLING_COMPANY, DlgItemKind::ComboBox, "", 56, 35, 192, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_STATIC, DlgItemKind::Static, "&Bokslut:", 7, 60, 100, 9, 0},
    {IDC_SIBLING_CLOSINGS, DlgItemKind::ListBox, "", 7, 71, 248, 92, DIS_TABSTOP | DIS_VSCROLL},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 7, 172, 50, 14, DIS_TABSTOP},
    {IDC_SIBLING_NEXT, DlgItemKind::DefPushButton, "&Importera", 151, 172, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 205, 172, 50, 14, DIS_TABSTOP},
};
// The progress window of a call that may take the other program a while.
const DlgItem kCallProgressItems[] = {
    {IDC_CALL_PROGRESS_TEXT, DlgItemKind::Static, "Vänta ...", 7, 7, 170, 9, DIS_NOPREFIX},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 67, 22, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kOpenBokslutTemplate{IDD_OPEN_BOKSLUT_COM, "Välj bokslut i Pelgo Saldex", 262, 193, 0,
                                       kOpenBokslutItems, static_cast<int>(std::size(kOpenBokslutItems))};
// The title names one program, but COpenSamtrakCOM uses this template too and replaces the title
// when it starts.
const DlgTemplate kSiblingImportTemplate{IDD_OPEN_SIBLING_IMPORT, "Välj bokslut i Pelgo Saldex", 262, 193, 0,
                                         kSiblingImportItems, static_cast<int>(std::size(kSiblingImportItems))};
const DlgTemplate kCallProgressTemplate{IDD_CALL_PROGRESS, "Pelgo Samtrak", 184, 43, 0, kCallProgressItems,
                                        static_cast<int>(std::size(kCallProgressItems))};

// Any id other than IDD_OPEN_SIBLING_IMPORT gives the template with the previous button.
const DlgTemplate& OpenBokslutTemplate(int templateId) {
    return templateId == IDD_OPEN_SIBLING_IMPORT ? kSiblingImportTemplate : kOpenBokslutTemplate;
}

// Entry n of a tab-joined list; empty past its end.
CString TabbedEntry(const CString& list, int n) { return GetField(list.c_str(), n, '\t'); }

// The entries of a tab-joined list; none for the empty text.
std::vector<CString> TabbedEntries(const CString& list) {
    // Empty entries between tabs are kept, so positions match those of TabbedEntry: "a\t\tb" gives
    // "a", "" and "b".
    std::vector<CString> entries;
    if (list.IsEmpty()) return entries;
    int start = 0;
    while (true) {
        const int tab = list.Find('\t', start);
        entries.push_back(tab < 0 ? list.Mid(start) : list.Mid(start, tab - start));
        if (tab < 0) break;
        start = tab + 1;
    }
    return entries;
}

// A company folder of the other program names the group company when both
// read as the same organisation number, or, when either is none, when the
// texts are equal without regard to case.
bool DirectoryIsCompany(const CString& directory, const CString& orgNr) {
    CPOrgNo a;
    CPOrgNo b;
    (void)a.SetText(directory.c_str(), 1);
    (void)b.SetText(orgNr.c_str(), 1);
    // The number comparison is used only when both texts are valid numbers. A folder named "Alfa"
    // can therefore still match "ALFA".
    if (!a.IsValid() || !b.IsValid()) return directory.CompareNoCase(orgNr) == 0;
    return a == b;
}

// The progress window of a call, with the focus and the active window put
// back when it goes.
class CCallProgress {
public:
    // The focus and the active window are noted in the initialisers, before the progress window
    // opens and takes them over. With show false no window is made, and Close then has nothing to
    // do.
    CCallProgress(bool show, const char* programName)
        : m_focus(QApplication::focusWidget()), m_active(QApplication::activeWindow()) {
        if (!show) return;
        m_dialog = std::make_unique<CAbortDlg>();
        if (!m_dialog->Start(kCallProgressTemplate)) {
            // Without a started window there is nothing to stop, so the pointer is cleared and
            // Close will leave the focus alone.
            m_dialog.reset();
            return;
        }
        // RequestExport does not ask whether the user cancelled, so the button would have no
        // effect on the call.
        m_dialog->HideCancel();
        m_dialog->SetItemTextFit(IDC_CALL_PROGRESS_TEXT, FormatString("Anropar %s ...", programName));
    }
    ~CCallProgress() { Close(); }
    CCallProgress(const CCallProgress&) = delete;
    CCallProgress& operator=(const CCallProgress&) = delete;

    // May be called early and again by the destructor; the second time m_dialog is empty and
    // nothing happens.
    void Close() {
        if (!m_dialog) return;
        m_dialog->Stop();
        m_dialog.reset();
        // The window is activated before the focus is set inside it. Either widget may have been
        // destroyed during the call, in which case its QPointer is null.
        if (m_active) m_active->activateWindow();
        if (m_focus) m_focus->setFocus();
    }

private:
    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_active;
    std::unique_ptr<CAbortDlg> m_dialog;
};

}  // namespace

// COpenSiblingCOM ------------------------------------------------------------------

COpenSiblingCOM::COpenSiblingCOM(const DlgTemplate& dlgTemplate, const SiblingProgram& program, QWidget* parent)
    : CBaseDialog(dlgTemplate, parent), m_program(program) {}

COpenSiblingCOM::~COpenSiblingCOM() = default;

// Fetches the companies for a data folder. The stored reply is replaced only when everything has
// succeeded, so a failed call leaves the earlier one in place. The lists are not refilled here;
// that is left to FillCompanies.
bool COpenSiblingCOM::CallSiblingOverCom(const CString& folder) {
    // A path from an earlier export must not be taken for the result of this round.
    m_strExportPath.Empty();
    CSiblingCall call(m_program);
    if (!call.Create()) return false;
    bool send = false;
    CString number;
    if (!GetRequestCustomerNumber(send, number)) return false;
    std::vector<SiblingAttribute> attributes{{"Path", folder}};
    // KundNr is left out altogether when send is false, not sent empty.
    if (send) attributes.push_back({"KundNr", number});
    CString reply;
    (void)call.Invoke(kDispCompanyQuery, BuildSiblingRequest(m_program, attributes), reply);
    call.Release();
    // The status from Invoke can be ignored because the failures it reports leave the reply empty,
    // and CheckReplyStatus counts an empty reply as failed.
    if (CheckReplyStatus(m_program, reply)) return false;
    m_strCompaniesReply = reply;
    return true;
}

bool COpenSiblingCOM::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    CreateAreas();
    // Next stays off until a closing is selected; FillCompanies ends in UpdateNextButton, which
    // decides it again.
    EnableCtrl(IDC_SIBLING_NEXT, false);
    FillCompanies();
    ShowCtrl(IDC_SIBLING_BROWSE, MayBrowse());
    EnableCtrl(IDC_SIBLING_BROWSE, MayBrowse());
    return result;
}

// The company area is open only while there is no customer number. RequestExport uses the same
// test to decide whether the company's folder goes into the path, so the two must be changed
// together.
bool COpenSiblingCOM::IsAreaExpanded(int areaId, int** remembered) {
    // No place is offered for remembering the state, because it follows from m_strKundNr each
    // time.
    if (remembered) *remembered = nullptr;
    if (areaId == IDC_SIBLING_COMPANY_AREA) return m_strKundNr.IsEmpty();
    return CBaseDialog::IsAreaExpanded(areaId, remembered);
}

// Rebuilds the company list from the stored reply and picks a company. It can be called again
// after a new reply has been fetched.
void COpenSiblingCOM::FillCompanies() {
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_SIBLING_COMPANY));
    if (combo) combo->clear();
    // Cleared before the reply is tried, so that a reply that does not load leaves no old folders
    // behind and FillClosings, seeing -1, empties its list and turns Next off.
    m_strCompanyFolders.Empty();
    m_nLastCompany = -1;
    CSiblingReplyReader reader(m_program);
    if (m_strCompaniesReply.IsEmpty() || !reader.LoadXML(m_strCompaniesReply)) {
        FillClosings();
        return;
    }
    m_strDataFolder = reader.GetCompaniesPath();
    SetItemText(IDC_SIBLING_DATA_FOLDER, FormatString("Datakatalog: %s", m_strDataFolder));
    // This call also fills m_strCompanyFolders, which the loop below reads by the same index.
    // Entry 1 might be "1002 Beta" with the folder "1002".
    const std::vector<CString> entries = TabbedEntries(reader.GetCompanyList(&m_strCompanyFolders));
    // The first company is the default, or -1 when there is none. A company that matches m_pBolag
    // replaces it, and with several matches the last one wins.
    int selected = entries.empty() ? -1 : 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (combo) combo->addItem(ToQString(entries[i]));
        if (m_pBolag && DirectoryIsCompany(TabbedEntry(m_strCompanyFolders, static_cast<int>(i)), m_pBolag->m_strOrgNr))
            selected = static_cast<int>(i);
    }
    if (combo) combo->setCurrentIndex(selected);
    // FillClosings takes the company from m_nLastCompany and not from the combo box, so it has to
    // be set first.
    m_nLastCompany = selected;
    FillClosings();
}

// Loads the stored reply anew and lists the closings of company m_nLastCompany. Clearing the list
// also drops the selection, so Next has to be updated at the end.
void COpenSiblingCOM::FillClosings() {
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_SIBLING_CLOSINGS));
    if (list) {
        list->clear();
        CSiblingReplyReader reader(m_program);
        if (m_nLastCompany >= 0 && !m_strCompaniesReply.IsEmpty() && reader.LoadXML(m_strCompaniesReply)) {
            for (const CString& closing : TabbedEntries(reader.GetClosingFolders(m_nLastCompany)))
                list->addItem(ToQString(closing));
        }
    }
    UpdateNextButton();
}

void COpenSiblingCOM::UpdateNextButton() {
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_SIBLING_CLOSINGS));
    // Next requires a selected closing, since RequestExport does nothing without one.
    EnableCtrl(IDC_SIBLING_NEXT, list && !list->selectedItems().isEmpty());
}

// Reads the texts back from the combo box, so that an entry's position equals the index
// GetSelectedCompany returns.
std::vector<CString> COpenSiblingCOM::GetCompanyEntries() const {
    std::vector<CString> entries;
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_SIBLING_COMPANY)))
        for (int i = 0; i < combo->count(); ++i) entries.push_back(FromQString(combo->itemText(i)));
    return entries;
}

std::vector<CString> COpenSiblingCOM::GetClosingEntries() const {
    std::vector<CString> entries;
    if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_SIBLING_CLOSINGS)))
        for (int i = 0; i < list->count(); ++i) entries.push_back(FromQString(list->item(i)->text()));
    return entries;
}

// The index is -1 when the combo box is absent or has no current entry; callers must check it
// before using it as a position.
int COpenSiblingCOM::GetSelectedCompany() const {
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_SIBLING_COMPANY));
    return combo ? combo->currentIndex() : -1;
}

bool COpenSiblingCOM::OnCmdMsg(int id, int code) {
    if (id == IDC_SIBLING_COMPANY && code == CBN_SELCHANGE) {
        const int index = GetSelectedCompany();
        // Choosing the same company again must not refill the closings, because that would lose
        // the closing already selected.
        if (index != m_nLastCompany) {
            m_nLastCompany = index;
            FillClosings();
        }
        return true;
    }
    if (id == IDC_SIBLING_CLOSINGS && code == LBN_SELCHANGE) {
        UpdateNextButton();
        return true;
    }
    if (id == IDC_SIBLING_CLOSINGS && code == LBN_DBLCLK) {
        UpdateNextButton();
        // A double-click acts as Next, but only when Next is enabled, so it cannot get past the
        // rule in UpdateNextButton.
        if (QWidget* next = GetDlgItem(IDC_SIBLING_NEXT); next && next->isEnabled()) RequestExport();
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_SIBLING_NEXT: RequestExport(); return true;
            // The results tell the caller which way to go: -1 for back, 0 for cancel and IDOK
            // after an export.
            case IDC_SIBLING_PREVIOUS: EndUnlessPage(-1); return true;
            case IDCANCEL: EndUnlessPage(0); return true;
            case IDC_SIBLING_BROWSE:
                // Checked again here, so the command does nothing where browsing is not allowed,
                // however it arrived.
                if (MayBrowse()) OnBrowse();
                return true;
            default: break;
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// When the dialog is bound to a parent it serves as a page there and must stay open; the result is
// then dropped.
void COpenSiblingCOM::EndUnlessPage(int result) {
    if (!IsBoundToParent()) EndDialog(result);
}

// Asks the sibling program to export the selected closing. The path, the request and the
// information text are built from the current selections. On success m_strExportPath and m_strInfo
// are set and the dialog ends with IDOK; a refused customer number or a failed reply leaves it
// open, so the user can choose again.
void COpenSiblingCOM::RequestExport() {
    m_strExportPath.Empty();
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_SIBLING_CLOSINGS));
    const QList<QListWidgetItem*> chosen = list ? list->selectedItems() : QList<QListWidgetItem*>();
    if (chosen.isEmpty()) return;
    const CString closing = FromQString(chosen.first()->text());
    const int company = GetSelectedCompany();
    const std::vector<CString> entries = GetCompanyEntries();
    // The index may be -1, so it is checked before it is used; the entry is then empty and only
    // the information text is affected.
    const CString companyEntry = company >= 0 && company < static_cast<int>(entries.size()) ? entries[company] : CString();
    // With data folder "/data/", company folder "1001" and closing "0412" the path is
    // "/data/1001/0412" when there is no customer number, and "/data/0412" when there is one.
    const CString folder =
        JoinSiblingFolder(m_strDataFolder, TabbedEntry(m_strCompanyFolders, company), m_strKundNr.IsEmpty(), closing);

    CSiblingCall call(m_program);
    if (!call.Create()) {
        // The program is gone: the caller gets no file.
        EndUnlessPage(IDOK);
        return;
    }
    CString reply;
    {
        CCallProgress progress(ShowsCallProgress(), m_program.productName);
        bool send = false;
        CString number;
        if (!GetRequestCustomerNumber(send, number)) {
            progress.Close();
            return;
        }
        std::vector<SiblingAttribute> attributes{{"Path", folder}};
        if (send) attributes.push_back({"KundNr", number});
        // The derived class adds its export format last, after Path and KundNr.
        AddExportAttributes(attributes);
        (void)call.Invoke(kDispExportRequest, BuildSiblingRequest(m_program, attributes), reply);
        // The progress window is closed and the focus put back before CheckReplyStatus can show a
        // message.
        progress.Close();
        call.Release();
    }
    if (CheckReplyStatus(m_program, reply)) return;
    m_strExportPath = GetExportPathFromReply(m_program, reply);
    // The text uses {b:...} for bold, so the company and closing names, which come from the other
    // program, are neutralised to keep braces in them from being read as markup.
    m_strInfo = FormatString("{b:Information från den inlästa filen:}\nFilen hämtad direkt från %s.\n{b:Företag:} %s "
                             "{b:Bokslut:} %s",
                             m_program.productName, NeutralizeMarkup(companyEntry.c_str()),
                             NeutralizeMarkup(closing.c_str()));
    EndUnlessPage(IDOK);
}

// COpenBokslutCOM ---------------------------------------------------------------------

COpenBokslutCOM::COpenBokslutCOM(int templateId, QWidget* parent)
    : COpenSiblingCOM(OpenBokslutTemplate(templateId), YearEndProgram(), parent) {}

// This lookup can fail, and has then already shown its message; both calling methods stop without
// adding one.
bool COpenBokslutCOM::GetRequestCustomerNumber(bool& send, CString& number) const {
    return ResolveYearEndCustomerNumber(m_strKundNr, send, number);
}

// CompanyType is sent only when the program is not standalone and a company is set in m_pBolag;
// the export format is sent in every case.
void COpenBokslutCOM::AddExportAttributes(std::vector<SiblingAttribute>& attributes) const {
    if (!ShellServices().standalone && m_pBolag) attributes.push_back({"CompanyType", "AB"});
    attributes.push_back({"Export", "XML"});
}

// COpenSamtrakCOM ----------------------------------------------------------------------

COpenSamtrakCOM::COpenSamtrakCOM(QWidget* parent)
    : COpenSiblingCOM(kSiblingImportTemplate, SamtrakProgram(), parent) {
    const CString dataFolder = StartKHAppData().m_dataFolder;
    // The folder above the launch data's own data folder is the limit for browsing.
    // SplitClientFolder refuses an empty base, so without a data folder there is nothing to browse
    // within.
    if (!dataFolder.IsEmpty()) m_strClientBaseFolder = GetParentFolder(dataFolder);
}

// The company query runs before the dialog opens, because OnInitDialog fills the lists from its
// reply. A failed query gives 0 without showing the dialog, and so does any ending other than
// IDOK.
int COpenSamtrakCOM::RunForPath(const CString& folder) {
    if (!CallSiblingOverCom(folder)) return 0;
    return DoModal() == IDOK ? 1 : 0;
}

bool COpenSamtrakCOM::OnInitDialog() {
    const bool result = COpenSiblingCOM::OnInitDialog();
    // Set after the base class has built the window from the template, which would otherwise leave
    // its own title.
    setWindowTitle(ToQString("Välj bokslut i Pelgo Samtrak"));
    return result;
}

// Always returns true, since this customer number has no failing lookup; whether it is sent is
// told by send alone.
bool COpenSamtrakCOM::GetRequestCustomerNumber(bool& send, CString& number) const {
    number = ResolveSamtrakCustomerNumber(m_strKundNr, send);
    return true;
}

// The format depends on m_bTemplateMode, so that must be set before the export is requested.
void COpenSamtrakCOM::AddExportAttributes(std::vector<SiblingAttribute>& attributes) const {
    attributes.push_back({"Export", m_bTemplateMode ? "TAB" : "SMK"});
}

// Decides both whether the browse button is shown and enabled and whether its command is obeyed.
bool COpenSamtrakCOM::MayBrowse() const { return m_bTemplateMode && !ShellServices().standalone; }

// folder is both the starting point and the result, and is left unchanged when the user cancels.
bool COpenSamtrakCOM::PickFolder(CString& folder) {
    CMySelectFolderDialog picker("Mappar|*.*||||", this, folder.c_str());
    if (picker.DoModal() != IDOK) return false;
    folder = picker.GetFolder();
    return true;
}

void COpenSamtrakCOM::BrowseDataFolder() {
    CString chosen = m_strDataFolder;
    if (!PickFolder(chosen)) return;
    CString dataFolder;
    CString number;
    // The user may pick a folder deep below the base; it is cut down to the base folder and the
    // first level. From base "/data/k", the choice "/data/k/1001/0412" gives the customer number
    // "1001".
    if (!SplitClientFolder(chosen, m_strClientBaseFolder, dataFolder, number)) {
        MessageWarning("Felaktig sökväg.");
        return;
    }
    // The number must be stored before the call below, which reads it from m_strKundNr when it
    // builds the request.
    m_strKundNr = number;
    m_strDataFolder = dataFolder;
    if (CallSiblingOverCom(dataFolder)) FillCompanies();
}

// Registers the function that fetches a template from the sibling program; it must run before
// anything uses fetchTemplate. The function returns false, with file untouched, when the query
// fails or the user leaves without importing.
void InstallTemplateFetch() {
    SetupDialogs().fetchTemplate = [](const CString& folder, CString& file) {
        COpenSamtrakCOM picker(CMainFrame::Get());
        // Must be set before RunForPath, because browsing and the export format both depend on it.
        picker.m_bTemplateMode = true;
        if (picker.RunForPath(folder) != 1) return false;
        file = picker.GetExportPath();
        return true;
    };
}
