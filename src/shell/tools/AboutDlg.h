// The about box (dialog 100): the program's name, banner, version and build
// date, and "S&ysteminfo ..." to the system-information dialog (1408), a
// two-column table of facts about the computer and the program's folders
// for support staff.
#pragma once

#include <memory>
#include <vector>

#include "shell/dialogs/BaseDialog.h"
#include "shell/tools/SystemInfo.h"

enum AboutDlgIds : int {
    IDD_ABOUTBOX = 100,
    IDC_ABOUT_BANNER = 1116,
    IDC_ABOUT_VERSION = 1118,
    IDC_ABOUT_NOTICE = 1119,
    IDC_ABOUT_LINK = 1401,
    IDC_ABOUT_STRIP = 1151,
    IDC_ABOUT_SYSINFO = 1403,
    IDD_SYSTEMINFO = 1408,
    IDC_SYSINFO_GRID = 1495,
    IDC_SYSINFO_FORMULAS = 1496,
    ID_SYSINFO_OPEN_FOLDER = 9031,
};

// The version line of a "FileVersion" text: its last ten characters are the
// build date, shown in brackets after the version in bold.
CString FormatAboutVersionLine(const CString& fileVersion);

class CAboutDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
};

class CSystemInfoGridData;

class CSystemInfoDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CSystemInfoDlg(QWidget* parent = nullptr);
    ~CSystemInfoDlg() override;

    // Set before DoModal; without them the default table and /proc/meminfo.
    void SetRows(std::vector<SystemInfoRow> rows) { m_rows = std::move(rows); }
    void SetMemInfoFile(const CString& path) { m_meminfoPath = path; }

    // The table shown: its rows, a cell's text (column 0 the label, 1 the
    // value), and whether "Öppna mapp ..." is offered on a row and enabled.
    int GetRowCount() const;
    CString GetCellText(int r, int c) const;
    bool OffersOpenFolder(int r) const;
    bool CanOpenFolder(int r) const;
    // Makes a row the grid's current one; false when it cannot.
    bool SelectRow(int r);
    // The value of the grid's current row; empty without one.
    CString GetCurrentValue() const;

    bool OnInitDialog() override;
    bool OnMenuCommand(int commandId) override;

private:
    std::vector<SystemInfoRow> m_rows;
    CString m_meminfoPath = "/proc/meminfo";
    std::unique_ptr<CSystemInfoGridData> m_data;
};

// The about command: runs the about box modally.
void RunAboutBox();
