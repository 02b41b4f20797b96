/*
 * Shows the version line and, behind a button, a read-only table of system facts. RunAboutBox
 * opens CAboutDlg, whose button passes the rows to a CSystemInfoDlg before running it. On opening,
 * that dialog builds a CSystemInfoGridData, which works out the values once and then serves the
 * grid, the dialog's accessors and the cell menu. The menu command comes back to the dialog, which
 * opens the folder named in the grid's current row. Until the table exists, the accessors answer
 * with zero, empty or false.
 */
#include "shell/tools/AboutDlg.h"

#include <QApplication>
#include <iterator>

#include "foundation/env/AppSupport.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/VersionInfo.h"
#include "gridprint/gridwnd/Grid.h"
#include "gridprint/gridwnd/TabGridData.h"
#include "shell/app/App.h"
#include "shell/dialogs/WelcomeDlg.h"
#include "uiframework/controls/StaticLink.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

// clang-format off
const DlgItem kAboutItems[] = {
    {IDC_ABOUT_BANNER, DlgItemKind::Custom, "", 0, 0, 332, 52, 0, kWelcomePictureClassName},
    {IDC_ABOUT_VERSION, DlgItemKind::Static, "{bfss8:Version}", 10, 60, 312, 10, DIS_NOPREFIX},
    {IDC_ABOUT_NOTICE, DlgItemKind::Static, "Pelgo Samtrak", 10, 74, 200, 9, DIS_NOPREFIX},
    {IDC_ABOUT_LINK, DlgItemKind::Static, "Pelgo Samtrak", 10, 74, 200, 9, DIS_NOPREFIX | DIS_HIDDEN},
    {IDC_ABOUT_SYSINFO, DlgItemKind::PushButton, "S&ysteminfo ...", 10, 92, 70, 14, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "S&täng", 272, 92, 50, 14, DIS_TABSTOP},
    {IDC_ABOUT_STRIP, DlgItemKind::Custom, "", 0, 114, 332, 23, 0, kWelcomePictureClassName},
};
// The formulas text and the grid start at the same corner, so the text has to be hidden before the
// grid is used; OnInitDialog does that.
const DlgItem kSystemInfoItems[] = {
    {IDC_SYSINFO_FORMULAS, DlgItemKind::Static, "Beräkningsformler och konton ...", 7, 7, 150, 10, 0},
    {IDC_SYSINFO_GRID, DlgItemKind::Static, "GXWND", 7, 7, 426, 120, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "Stäng", 383, 133, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kAboutTemplate{IDD_ABOUTBOX, "Om %s%s", 332, 137, 0, kAboutItems,
                                 static_cast<int>(std::size(kAboutItems))};
const DlgTemplate kSystemInfoTemplate{IDD_SYSTEMINFO, "Systeminfo", 440, 154, 0, kSystemInfoItems,
                                      static_cast<int>(std::size(kSystemInfoItems))};

// Two columns without titles, read-only.
const TabColumn kSystemInfoColumns[] = {
    {"", 1, 22, 1, 0, 608, 0},
    {"", 1, 78, 1, 0, 608, 0},
};

}  // namespace

// The table of the system-information dialog: label and value of each row.
class CSystemInfoGridData : public CPTabGridData {
public:
    // Takes the rows and works out their values at once, reading memory facts by way of
    // meminfoPath.
    CSystemInfoGridData(std::vector<SystemInfoRow> rows, const CString& meminfoPath);
    ~CSystemInfoGridData() override;

    // The window that takes the cells' menu commands.
    void SetCommandTarget(QWidget* target) { m_target = target; }
    // True when the row's kind is a folder, whether or not that folder can be opened; this decides
    // if the menu item appears.
    bool OffersOpenFolder(int r) const;
    // True when the row is a folder row and its value can be opened; this decides if the menu item
    // is enabled.
    bool CanOpenFolder(int r) const;

    int GetRowCount() override { return static_cast<int>(m_rows.size()); }
    CString GetCellText(int r, int c) override;
    bool HasColumnHeaders() override { return false; }
    void AddCellMenuItems(int r, int c) override;

private:
    // m_rows and m_values run in parallel: index r is the same row in both, and neither changes
    // size after the constructor.
    std::vector<SystemInfoRow> m_rows;
    std::vector<CString> m_values;
    // Not owned. The dialog sets itself here and also owns this table.
    QWidget* m_target = nullptr;
};

// With "1.25 ABCDEFGHIJ", 15 characters long, the left part is "1.25 " with its blank and the
// right part "ABCDEFGHIJ". A text of ten characters or fewer is taken as the date alone and the
// version stays empty.
CString FormatAboutVersionLine(const CString& fileVersion) {
    const int n = fileVersion.GetLength();
    const CString version = n > 10 ? fileVersion.Left(n - 10) : CString();
    const CString date = n > 10 ? fileVersion.Right(10) : fileVersion;
    return "{bfss8:Version " + version + "}{fss8:(" + date + ")}";
}

// The about box --------------------------------------------------------------

CAboutDlg::CAboutDlg(QWidget* parent) : CBaseDialog(kAboutTemplate, parent) { (void)RegisterWelcomePictureClass(); }

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog() {
    const bool result = CBaseDialog::OnInitDialog();
    CenterWindow();
    setWindowTitle(ToQString(FormatString("Om %s%s", GetAppTitle(), CString())));
    SetCtrlText(IDC_ABOUT_VERSION, FormatAboutVersionLine(GetModuleVersionString("FileVersion")));
    // The maker's notice is the program's name; it opens the web site when
    // one is set.
    CString site;
    // With another kind of application object the site stays empty, and the plain notice remains
    // as the template shows it.
    if (auto* app = dynamic_cast<CApp*>(GetAppSupport())) site = app->GetWebRoot();
    if (!site.IsEmpty()) {
        // The link is deleted here only when it could not be attached to the control; the notice
        // then stays visible. After a successful attach this method must not free it, since the
        // control is in use.
        auto* link = new CStaticLink;
        if (SubclassCtrl(IDC_ABOUT_LINK, link, true)) {
            link->SetLink(site);
            // Notice and link occupy the same rectangle, so one is hidden as the other is shown.
            ShowCtrl(IDC_ABOUT_NOTICE, false);
            ShowCtrl(IDC_ABOUT_LINK, true);
        } else {
            delete link;
        }
    }
    return result;
}

bool CAboutDlg::OnCmdMsg(int id, int code) {
    if (id == IDC_ABOUT_SYSINFO && code == BN_CLICKED) {
        CSystemInfoDlg info(this);
        // The rows must be in place before DoModal, because OnInitDialog builds the table from
        // them and does not look at them again.
        info.SetRows(AboutSystemInfoRows());
        info.DoModal();
        return true;
    }
    return CBaseDialog::OnCmdMsg(id, code);
}

// The system-information table ----------------------------------------------------

CSystemInfoGridData::CSystemInfoGridData(std::vector<SystemInfoRow> rows, const CString& meminfoPath)
    : m_rows(std::move(rows)) {
    SetColumns(static_cast<int>(std::size(kSystemInfoColumns)), kSystemInfoColumns);
    m_values.reserve(m_rows.size());
    // Values are worked out once, in row order. The table therefore shows the state at opening,
    // and repainting a cell costs no new lookup.
    for (const SystemInfoRow& row : m_rows) m_values.push_back(GetSystemInfoValue(row, meminfoPath));
}

CSystemInfoGridData::~CSystemInfoGridData() = default;

CString CSystemInfoGridData::GetCellText(int r, int c) {
    // Rows outside the table and columns other than 0 and 1 give an empty text, so the grid can
    // ask freely.
    if (r < 0 || r >= GetRowCount()) return CString();
    return c == 0 ? CString(m_rows[r].label) : c == 1 ? m_values[r] : CString();
}

bool CSystemInfoGridData::OffersOpenFolder(int r) const {
    return r >= 0 && r < static_cast<int>(m_rows.size()) && IsFolderInfoKind(m_rows[r].kind);
}

// OffersOpenFolder comes first because it also checks the range of r, which the access to m_values
// relies on.
bool CSystemInfoGridData::CanOpenFolder(int r) const { return OffersOpenFolder(r) && CanOpenInfoFolder(m_values[r]); }

// Adds to a menu shared with others, so a separator goes in only when items are already there. The
// column is ignored: label and value offer the same command. A folder that cannot be opened leaves
// the item visible but disabled.
void CSystemInfoGridData::AddCellMenuItems(int r, int c) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || !OffersOpenFolder(r)) return;
    if (menu->HasItems()) menu->AddSeparator();
    menu->AddCommand("Öppna mapp ...", ID_SYSINFO_OPEN_FOLDER, CanOpenFolder(r), m_target);
}

// The system-information dialog ----------------------------------------------------

CSystemInfoDlg::CSystemInfoDlg(QWidget* parent) : CBaseDialog(kSystemInfoTemplate, parent) {}

// Defined here, where CSystemInfoGridData is complete, as the unique_ptr must be able to delete
// it.
CSystemInfoDlg::~CSystemInfoDlg() = default;

bool CSystemInfoDlg::OnInitDialog() {
    // The formulas link has no use here (hidden once the base has made
    // the marked-up texts).
    (void)CBaseDialog::OnInitDialog();
    // Focus is moved away before the control is hidden and disabled, so that it is not left on
    // something the user cannot see.
    if (GetFocusedCtrlId() == IDC_SYSINFO_FORMULAS) GotoCtrlById(IDOK);
    ShowCtrl(IDC_SYSINFO_FORMULAS, false);
    EnableCtrl(IDC_SYSINFO_FORMULAS, false);
    // An empty row list selects the default rows. The table receives its own copy, and the
    // dialog's m_rows stays as it was set.
    m_data = std::make_unique<CSystemInfoGridData>(m_rows.empty() ? DefaultSystemInfoRows() : m_rows, m_meminfoPath);
    // Set before the grid gets the table, so a cell menu has a receiver from the start.
    m_data->SetCommandTarget(this);
    (void)m_data->GetGridWindow().SetGridData(this, IDC_SYSINFO_GRID, m_data.get(), nullptr);
    // The table is for reading: the dialog opens on "Stäng".
    GotoCtrlById(IDOK);
    // By the MFC convention, false tells the caller that the focus has already been placed.
    return false;
}

int CSystemInfoDlg::GetRowCount() const { return m_data ? m_data->GetRowCount() : 0; }

CString CSystemInfoDlg::GetCellText(int r, int c) const { return m_data ? m_data->GetCellText(r, c) : CString(); }

bool CSystemInfoDlg::OffersOpenFolder(int r) const { return m_data && m_data->OffersOpenFolder(r); }

bool CSystemInfoDlg::CanOpenFolder(int r) const { return m_data && m_data->CanOpenFolder(r); }

// Column 1 holds the value, so the current cell lands on the text that GetCurrentValue returns.
bool CSystemInfoDlg::SelectRow(int r) { return m_data && m_data->GetGridWindow().SetCurrentDataCell(r, 1); }

// Only the row of the current cell counts: with the cursor on a label, the value beside it is
// still returned.
CString CSystemInfoDlg::GetCurrentValue() const {
    int r = 0;
    int c = 0;
    if (!m_data || !m_data->GetGridWindow().GetCurrentCell(r, c)) return CString();
    return m_data->GetCellText(r, 1);
}

// The command carries no row, so the folder is taken from the current one. An empty value opens
// nothing, yet the command still counts as handled.
bool CSystemInfoDlg::OnMenuCommand(int commandId) {
    if (commandId == ID_SYSINFO_OPEN_FOLDER) {
        // The main window opens the folder once this command has finished.
        const CString folder = GetCurrentValue();
        if (!folder.IsEmpty()) (void)OpenFolder(folder.c_str(), true, true);
        return true;
    }
    return CBaseDialog::OnMenuCommand(commandId);
}

// The active window becomes the parent. The box lives on the stack, and DoModal returns before it
// is destroyed.
void RunAboutBox() {
    CAboutDlg about(QApplication::activeWindow());
    about.DoModal();
}
