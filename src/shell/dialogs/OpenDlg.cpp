/*
 * Implements the two dialogs for choosing group accounts to open, one listing a single folder and
 * one that first offers companies and asks for a signature. Both share the helpers that lay out
 * the controls, fill the list and read its selection. On opening, the layout is settled first,
 * then the lists are filled, and the open button follows the list selection from there on. The
 * result travels back through the public folder members and the EndDialog code. In the standalone
 * dialog m_strDataFolder is both the folder being browsed and, after OK, the chosen one, so the
 * order of steps in OpenSelected matters.
 */
#include "shell/dialogs/OpenDlg.h"

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include <initializer_list>
#include <iterator>
#include <utility>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "model/services/ShellServices.h"
#include "shell/app/SamtrakApp.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DataFolders.h"
#include "uiframework/desktop/FileDialog.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"

namespace {

// The class name of the pictures; registered by the standalone dialog.
constexpr const char* kOpenPictureClass = "SamtrakWelcomePicture";

// clang-format off
// The product box over the controls, which move up into the placeholders
// when it is hidden.
const DlgItem kOpenClientItems[] = {
    {IDC_PRODUCT_BOX, DlgItemKind::GroupBox, "", 7, 3, 246, 34, 0},
    {IDC_PRODUCT_ICON, DlgItemKind::Static, "", 14, 12, 20, 20, 0},
    {IDC_PRODUCT_NAME, DlgItemKind::Static, "Pelgo Samtrak ", 40, 12, 206, 9, 0},
    {IDC_PRODUCT_TEXT, DlgItemKind::Static, "Koncernredovisning", 40, 23, 100, 9, 0},
    {IDC_PRODUCT_VERSION, DlgItemKind::Static, "", 146, 23, 50, 9, 0},
    {IDC_PRODUCT_LINK, DlgItemKind::Static, "", 200, 23, 46, 9, 0},
    {IDC_OPEN_DATA_FOLDER_PLACE, DlgItemKind::Static, "", 7, 5, 246, 8, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_HEADING_PLACE, DlgItemKind::Static, "", 7, 16, 246, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_LIST_PLACE, DlgItemKind::Static, "", 7, 31, 182, 8, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_DATA_FOLDER, DlgItemKind::Static, "", 7, 41, 246, 8, DIS_NOPREFIX},
    {IDC_OPEN_HEADING, DlgItemKind::Static, "&Samtrakbokslut tillhörande %s", 7, 52, 246, 12, 0},
    {IDC_OPEN_LIST, DlgItemKind::ListBox, "", 7, 67, 182, 120, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT},
    {IDOK, DlgItemKind::DefPushButton, "&Öppna", 196, 67, 57, 14, DIS_TABSTOP},
    {IDC_OPEN_NEW, DlgItemKind::PushButton, "Skapa &nytt ...", 196, 85, 57, 14, DIS_TABSTOP},
    {IDC_OPEN_WORKFLOW, DlgItemKind::PushButton, "&Arbetsgång", 196, 103, 57, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 196, 155, 57, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 196, 173, 57, 14, DIS_TABSTOP},
};
// The placeholders are hidden and disabled; only their top left corners are used. With the product
// box hidden, the controls move up by 36 template units, for example the data-folder line from 78
// to 42, and the list by 37, from 139 to 102.
const DlgItem kOpenStandaloneItems[] = {
    {IDC_OPEN_TOP_PICTURE, DlgItemKind::Custom, "", 0, 0, 300, 38, 0, kOpenPictureClass},
    {IDC_PRODUCT_BOX, DlgItemKind::GroupBox, "", 7, 40, 286, 34, 0},
    {IDC_PRODUCT_ICON, DlgItemKind::Static, "", 14, 49, 20, 20, 0},
    {IDC_PRODUCT_NAME, DlgItemKind::Static, "Pelgo Samtrak ", 40, 49, 246, 9, 0},
    {IDC_PRODUCT_TEXT, DlgItemKind::Static, "Koncernredovisning", 40, 60, 100, 9, 0},
    {IDC_PRODUCT_VERSION, DlgItemKind::Static, "", 146, 60, 60, 9, 0},
    {IDC_PRODUCT_LINK, DlgItemKind::Static, "", 210, 60, 76, 9, 0},
    {IDC_OPEN_DATA_FOLDER_PLACE, DlgItemKind::Static, "", 7, 42, 286, 8, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_SIGNATURE_LABEL_PLACE, DlgItemKind::Static, "", 7, 56, 50, 9, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_SIGNATURE_PLACE, DlgItemKind::Static, "", 60, 54, 60, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_COMPANY_LABEL_PLACE, DlgItemKind::Static, "", 7, 72, 50, 9, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_COMPANY_PLACE, DlgItemKind::Static, "", 60, 70, 147, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_HEADING_PLACE, DlgItemKind::Static, "", 7, 88, 200, 12, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_LIST_PLACE, DlgItemKind::Static, "", 7, 102, 200, 8, DIS_HIDDEN | DIS_DISABLED},
    {IDC_OPEN_DATA_FOLDER, DlgItemKind::Static, "", 7, 78, 286, 8, DIS_NOPREFIX},
    {IDC_OPEN_SIGNATURE_LABEL, DlgItemKind::Static, "&Signatur:", 7, 92, 50, 9, 0},
    {IDC_OPEN_SIGNATURE, DlgItemKind::Edit, "", 60, 90, 60, 12, DIS_TABSTOP},
    {IDC_OPEN_COMPANY_LABEL, DlgItemKind::Static, "&Välj företag", 7, 108, 50, 9, 0},
    {IDC_OPEN_COMPANY, DlgItemKind::ComboBox, "", 60, 106, 147, 120, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_OPEN_HEADING, DlgItemKind::Static, "&Bokslut ", 7, 124, 200, 12, 0},
    {IDC_OPEN_LIST, DlgItemKind::ListBox, "", 7, 139, 200, 128, DIS_TABSTOP | DIS_VSCROLL | DIS_SORT},
    {IDOK, DlgItemKind::DefPushButton, "&Öppna", 213, 102, 80, 14, DIS_TABSTOP},
    {IDC_OPEN_NEW, DlgItemKind::PushButton, "&Nytt bokslut/företag ...", 213, 120, 80, 14, DIS_TABSTOP},
    {IDC_OPEN_BROWSE, DlgItemKind::PushButton, "Blä&ddra...", 213, 138, 80, 14, DIS_TABSTOP},
    {IDC_OPEN_WORKFLOW, DlgItemKind::PushButton, "&Arbetsgång", 213, 156, 80, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 213, 235, 80, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 213, 253, 80, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::EtchedLine, "", 0, 273, 300, 1, 0},
    {IDC_OPEN_BOTTOM_PICTURE, DlgItemKind::Custom, "", 0, 275, 300, 22, 0, kOpenPictureClass},
};
// clang-format on
const DlgTemplate kOpenClientTemplate{IDD_OPEN_CLIENT, "Pelgo Samtrak - Öppna", 260, 194, 0, kOpenClientItems,
                                      static_cast<int>(std::size(kOpenClientItems))};
const DlgTemplate kOpenStandaloneTemplate{IDD_OPEN_STANDALONE, "Pelgo Samtrak - Öppna", 300, 297, 0,
                                          kOpenStandaloneItems, static_cast<int>(std::size(kOpenStandaloneItems))};

// These ids are hidden together by HideProductBox, so a control added to the box in the templates
// has to be added here too.
const int kProductBoxIds[] = {IDC_PRODUCT_ICON, IDC_PRODUCT_BOX,     IDC_PRODUCT_NAME,
                              IDC_PRODUCT_TEXT, IDC_PRODUCT_VERSION, IDC_PRODUCT_LINK};

// The product box hidden (the focus moves on first when it is in there).
void HideProductBox(CPDialog& dialog) {
    // The focus widget is read before anything is hidden, because hiding a focused widget makes Qt
    // move the focus by itself.
    QWidget* focus = dialog.focusWidget();
    for (int id : kProductBoxIds) {
        QWidget* ctrl = dialog.GetDlgItem(id);
        if (ctrl && ctrl == focus) dialog.NextCtrl();
        dialog.ShowCtrl(id, false);
    }
}

// The control moves to the placeholder's top left, keeping its width;
// keepBottom: its bottom edge stays, so that it grows.
void MoveToPlaceholder(CPDialog& dialog, int id, int placeholderId, bool keepBottom = false) {
    QWidget* ctrl = dialog.GetDlgItem(id);
    QWidget* place = dialog.GetDlgItem(placeholderId);
    if (!ctrl || !place) return;
    QRect rect = ctrl->geometry();
    // The bottom has to be read before the move, which shifts the whole rectangle. In the client
    // template the list spans 67 to 187; moved to 31 with its bottom kept, it grows from 120 to
    // 156 units.
    const int bottom = rect.bottom();
    rect.moveTopLeft(place->geometry().topLeft());
    if (keepBottom) rect.setBottom(bottom);
    ctrl->setGeometry(rect);
}

// The result is null when the control is missing or is no QListWidget, so callers test it before
// use.
QListWidget* ListOf(const CPDialog& dialog) { return qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_OPEN_LIST)); }

// The selected entry's text; empty with none.
CString SelectedListText(const CPDialog& dialog) {
    QListWidget* list = ListOf(dialog);
    if (!list) return CString();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? CString() : FromQString(selected.first()->text());
}

void FillGroupList(CPDialog& dialog, const CString& folder) {
    QListWidget* list = ListOf(dialog);
    if (!list) return;
    // Clearing also drops the selection, so callers have to bring the state of the open button up
    // to date afterwards.
    list->clear();
    for (const CString& name : FindGroupFolders(folder)) list->addItem(ToQString(name));
}

// The heading's font: 14-point Arial.
void SetHeadingFont(CPDialog& dialog) {
    if (QWidget* heading = dialog.GetDlgItem(IDC_OPEN_HEADING)) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(14);
        heading->setFont(font);
    }
}

void ShowWorkflowHelp() {
    if (CPApp* app = CPApp::GetApp()) app->WinHelp(kOpenWorkflowHelpTopic, HELP_CONTEXT);
}

// Entry n of a tab-separated list; empty past its end.
CString TabEntry(const CString& list, int n) {
    // For "A\tB\tC" and n = 1, the loop finds the tab at 1 and sets start to 2; the next tab is at
    // 3, so Mid(2, 1) gives "B".
    int start = 0;
    for (int i = 0; i < n; ++i) {
        start = list.Find('\t', start);
        // Too few tabs means the entry does not exist: n = 3 in a list of three entries ends here.
        // An empty entry inside the list gives the same empty result.
        if (start < 0) return CString();
        ++start;
    }
    const int end = list.Find('\t', start);
    // The last entry has no tab after it and runs to the end of the text.
    return end < 0 ? list.Mid(start) : list.Mid(start, end - start);
}

}  // namespace

void SetDataFolderLabel(CPDialog& dialog, const CSamtrakApp& app, const CString& folder) {
    if (!dialog.GetDlgItem(IDC_OPEN_DATA_FOLDER)) return;
    dialog.SetItemText(IDC_OPEN_DATA_FOLDER,
                       "Datakatalog: " + (folder.IsEmpty() ? app.GetDefaultDataFilesFolder() : folder));
}

void SaveDataFolderSetting(CSamtrakApp& app, const CString& folder) { app.SetDataFilesFolder(folder.c_str()); }

void FillProductInfo(CPDialog& dialog, const CSamtrakApp& app) {
    if (!dialog.GetDlgItem(IDC_PRODUCT_NAME)) return;
    // The version is appended to the text already in the control, so this must run only once per
    // dialog; a second call would add the version again.
    dialog.SetItemText(IDC_PRODUCT_NAME, dialog.GetItemText(IDC_PRODUCT_NAME) + GetModuleVersionString("FileVersion"));
    // The empty folder selects the default data-files folder. The dialogs below replace this line
    // with their own folder right after the layout step.
    SetDataFolderLabel(dialog, app, CString());
}

namespace {

// The heading's font; then the product box filled when shown, else hidden
// with the data-folder line, the dialog's own controls (control and
// placeholder), the heading and the list moved up into their places.
void LayOutOpenDialog(CPDialog& dialog, const CSamtrakApp& app, bool productBox,
                      std::initializer_list<std::pair<int, int>> moves) {
    SetHeadingFont(dialog);
    if (productBox) {
        FillProductInfo(dialog, app);
        return;
    }
    // The box is hidden before the controls move, since they end up in the area it occupied.
    HideProductBox(dialog);
    MoveToPlaceholder(dialog, IDC_OPEN_DATA_FOLDER, IDC_OPEN_DATA_FOLDER_PLACE);
    for (const auto& [id, place] : moves) MoveToPlaceholder(dialog, id, place);
    MoveToPlaceholder(dialog, IDC_OPEN_HEADING, IDC_OPEN_HEADING_PLACE);
    // Only the list keeps its bottom edge, so it takes up the height that is gained while the
    // other controls keep their size.
    MoveToPlaceholder(dialog, IDC_OPEN_LIST, IDC_OPEN_LIST_PLACE, true);
}

}  // namespace

// COpenDlg ----------------------------------------------------------------------

COpenDlg::COpenDlg(CSamtrakApp& app, QWidget* parent) : CBaseDialog(kOpenClientTemplate, parent), m_app(app) {}

COpenDlg::~COpenDlg() = default;

bool COpenDlg::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    // The empty list means that this dialog has no controls to move beyond the data-folder line,
    // the heading and the list.
    LayOutOpenDialog(*this, m_app, m_nProductBox != 0, {});
    // This comes after the layout step, because FillProductInfo would otherwise overwrite the
    // label with the default folder.
    SetDataFolderLabel(*this, m_app, m_strFolder);
    // The name's own '&' is no mnemonic.
    CString owner(m_strOwner);
    owner.Replace("&", "&&");
    SetItemText(IDC_OPEN_HEADING, FormatString(GetItemText(IDC_OPEN_HEADING).c_str(), owner.c_str()));
    FillGroupList(*this, m_strFolder);
    // Nothing is selected in a freshly filled list; UpdateOpenButton enables the button once an
    // entry is.
    EnableCtrl(IDOK, false);
    return true;
}

void COpenDlg::UpdateOpenButton() { EnableCtrl(IDOK, !SelectedListText(*this).IsEmpty()); }

void COpenDlg::OpenSelected() {
    const CString name = SelectedListText(*this);
    // OK and a double click both arrive here, so the selection is tested again instead of relying
    // on the button's state. Without one, the dialog stays open and m_strFolder is unchanged.
    if (name.IsEmpty()) return;
    // From here m_strFolder no longer names the listed folder but the chosen one below it, which
    // the caller reads after IDOK.
    m_strFolder = CombineFolderPath(m_strFolder, name);
    AddBackslash(m_strFolder);
    EndDialog(IDOK);
}

bool COpenDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_OPEN_LIST) {
        if (code == LBN_SELCHANGE) UpdateOpenButton();
        if (code == LBN_DBLCLK) OpenSelected();
        // Notifications of the list end here, including those with other codes; they do not reach
        // the base class.
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case IDOK:
                OpenSelected();
                return true;
            case IDC_OPEN_NEW:
                // The control's id serves as the dialog result, and m_strFolder still holds the
                // data folder that was passed in.
                EndDialog(IDC_OPEN_NEW);
                return true;
            case IDC_OPEN_WORKFLOW:
                ShowWorkflowHelp();
                return true;
            default:
                break;
        }
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// CFOpenDlg ----------------------------------------------------------------------

CFOpenDlg::CFOpenDlg(CSamtrakApp& app, QWidget* parent) : CBaseDialog(kOpenStandaloneTemplate, parent), m_app(app) {
    (void)RegisterWelcomePictureClass();
}

CFOpenDlg::~CFOpenDlg() = default;

bool CFOpenDlg::OnInitDialog() {
    (void)CBaseDialog::OnInitDialog();
    LayOutOpenDialog(*this, m_app, m_nProductBox != 0,
                     {{IDC_OPEN_SIGNATURE_LABEL, IDC_OPEN_SIGNATURE_LABEL_PLACE},
                      {IDC_OPEN_SIGNATURE, IDC_OPEN_SIGNATURE_PLACE},
                      {IDC_OPEN_COMPANY_LABEL, IDC_OPEN_COMPANY_LABEL_PLACE},
                      {IDC_OPEN_COMPANY, IDC_OPEN_COMPANY_PLACE}});
    SetDataFolderLabel(*this, m_app, m_strDataFolder);
    (void)BindCtrl(m_signature, IDC_OPEN_SIGNATURE, 0, kMaxSignatureLength);
    // The companies must be loaded first, because SelectLastUsed looks up the last company in
    // m_strFolderNames and in the combo.
    FillCompanies();
    const bool selected = SelectLastUsed();
    QWidget* open = GetDlgItem(IDOK);
    // Not shown yet: visible means not hidden.
    if (selected && open && !open->isHidden() && open->isEnabled()) {
        // With the last group accounts already selected, the focus goes to the open button so that
        // Enter opens them. The false result tells that the focus was placed here.
        GotoCtrl(open);
        return false;
    }
    return true;
}

void CFOpenDlg::FillCompanies() {
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_OPEN_COMPANY));
    // The lists and the remembered row are reset before the combo is tested, so no entries of an
    // earlier data folder survive a return.
    m_strFolderNames.Empty();
    m_strNames.Empty();
    m_nLastCompany = -1;
    if (!combo) return;
    combo->clear();
    const CompanyFolderLists lists = FindCompanyFolders(m_strDataFolder);
    m_strFolderNames = lists.folderNames;
    m_strNames = lists.names;
    // The index is stored as item data so that a row finds its folder name without relying on its
    // position. This requires displayTexts and folderNames to hold the companies in the same
    // order.
    for (int i = 0; i < lists.count; ++i) combo->addItem(ToQString(TabEntry(lists.displayTexts, i)), i);
}

CString CFOpenDlg::SelectedCompanyFolder() const {
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_OPEN_COMPANY));
    if (!combo || combo->currentIndex() < 0) return CString();
    // The index comes from the item data, not from the row, and picks the folder name that belongs
    // to the displayed text.
    return TabEntry(m_strFolderNames, combo->currentData().toInt());
}

void CFOpenDlg::FillGroups() {
    const CString company = SelectedCompanyFolder();
    // Without a company the list is emptied, so group accounts of the previous company cannot be
    // opened by mistake.
    if (company.IsEmpty()) {
        if (QListWidget* list = ListOf(*this)) list->clear();
        return;
    }
    FillGroupList(*this, GetGroupScanFolder(m_strDataFolder, company, true));
}

bool CFOpenDlg::SelectLastUsed() {
    CString company, group;
    // Without a main frame both names stay empty, and no group accounts are selected below.
    if (CMainFrame* frame = CMainFrame::Get()) frame->GetLastOpenedClosing(company, group);
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_OPEN_COMPANY));
    bool selected = false;
    if (combo && combo->count() > 0) {
        // Row 0 stays the choice when no folder name matches. The company is compared without
        // regard to case, whereas the group accounts below must match in full and in case.
        int entry = 0;
        for (int i = 0; i < combo->count(); ++i) {
            if (TabEntry(m_strFolderNames, combo->itemData(i).toInt()).CompareNoCase(company) == 0) {
                entry = i;
                break;
            }
        }
        combo->setCurrentIndex(entry);
        // Recording the row lets OnCmdMsg recognise a later notification for the same company and
        // skip FillGroups, which would clear the selection made below.
        m_nLastCompany = entry;
        FillGroups();
        if (QListWidget* list = ListOf(*this); list && !group.IsEmpty()) {
            const QList<QListWidgetItem*> found = list->findItems(ToQString(group), Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (!found.isEmpty()) {
                list->setCurrentItem(found.first());
                selected = true;
            }
        }
    } else if (QListWidget* list = ListOf(*this)) {
        list->clear();
    }
    // The button is set explicitly here, so its state is right whether or not the list reports the
    // selection made in code.
    EnableCtrl(IDOK, selected);
    return selected;
}

void CFOpenDlg::UpdateOpenButton() { EnableCtrl(IDOK, !SelectedListText(*this).IsEmpty()); }

bool CFOpenDlg::CheckSignature() {
    // The check works on a copy that it may change, and the copy is written back before the result
    // is tested, so a refused signature is stored in its adjusted form too.
    CString signature(m_signature);
    const SignatureCheck check = CheckSignatureText(signature);
    m_signature = signature;
    if (check != SignatureCheck::kOk) {
        (void)PWarningBox(SignatureCheckMessage(check).c_str(), "OK", 1, 1, 0);
        if (QWidget* edit = GetDlgItem(IDC_OPEN_SIGNATURE)) GotoCtrl(edit);
        return false;
    }
    // A folder picked with Browse becomes the setting only here, once the signature is accepted;
    // cancelling the dialog before that leaves the setting alone.
    SaveDataFolderSetting(m_app, m_strDataFolder);
    return true;
}

void CFOpenDlg::OpenSelected() {
    // This has to come first: CheckSignature stores m_strDataFolder as the setting, and further
    // down that member is overwritten with the group-accounts folder.
    if (!CheckSignature()) return;
    // Without a chosen entry the dialog stays as it is.
    const CString name = SelectedListText(*this);
    if (name.IsEmpty()) return;
    m_strChosenCompany = SelectedCompanyFolder();
    // The scan folder is derived while m_strDataFolder still names the data-files folder. The name
    // is then appended without a separator, so the company folder must already end in a backslash.
    m_strCompanyFolder = GetGroupScanFolder(m_strDataFolder, m_strChosenCompany, true);
    m_strDataFolder = m_strCompanyFolder + name;
    AddBackslash(m_strDataFolder);
    EndDialog(IDOK);
}

bool CFOpenDlg::PickCompanyFolder(CString& chosen) {
    CSelectFolderDialog picker("*.werwerye#e21432", this, m_strDataFolder.c_str());
    picker.SetTitle("Välj företagsmapp");
    if (picker.DoModal() != IDOK) return false;
    // The output is written only after OK, so a cancelled picker leaves the caller's text as it
    // was.
    chosen = picker.GetFolder();
    return true;
}

void CFOpenDlg::Browse() {
    CString chosen;
    if (!PickCompanyFolder(chosen)) return;
    // The user may pick a folder below the data-files folder; the walk up yields the data folder
    // together with the company and group accounts.
    const BrowsedDataFolder browsed = WalkUpToDataFolder(chosen);
    m_strDataFolder = browsed.dataFolder;
    // The picked company and group accounts are stored in the frame because SelectLastUsed reads
    // them from there. This must precede that call, and the companies must be refilled in between.
    if (CMainFrame* frame = CMainFrame::Get()) frame->SetLastOpenedClosing(browsed.company, browsed.group);
    FillCompanies();
    (void)SelectLastUsed();
    SetDataFolderLabel(*this, m_app, m_strDataFolder);
}

bool CFOpenDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_OPEN_COMPANY) {
        if (code == CBN_SELCHANGE) {
            auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_OPEN_COMPANY));
            // The list is refilled only when the row really changed; choosing the same company
            // again keeps the selected group accounts.
            if (combo && combo->currentIndex() != m_nLastCompany) {
                FillGroups();
                m_nLastCompany = combo->currentIndex();
            }
            // A refill clears the selection, so the open button is normally disabled again after a
            // change of company.
            UpdateOpenButton();
        }
        return true;
    }
    if (id == IDC_OPEN_LIST) {
        if (code == LBN_SELCHANGE) UpdateOpenButton();
        if (code == LBN_DBLCLK) OpenSelected();
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case IDOK:
                OpenSelected();
                return true;
            case IDC_OPEN_NEW:
                // Creating new group accounts needs a valid signature as well, and the check also
                // stores the data folder. Unlike OpenSelected, this path leaves m_strDataFolder at
                // the data-files folder, and the chosen company may be empty.
                if (CheckSignature()) {
                    m_strChosenCompany = SelectedCompanyFolder();
                    EndDialog(IDC_OPEN_NEW);
                }
                return true;
            case IDC_OPEN_WORKFLOW:
                ShowWorkflowHelp();
                return true;
            case IDC_OPEN_BROWSE:
                Browse();
                return true;
            default:
                break;
        }
    }
    // Cancel, Help and other commands not handled above go to the base class.
    return CBaseDialog::OnCmdMsg(id, code);
}
