// The group's lock dialog (140): lock or unlock the closing and the
// annual report, and export on locking; and the selection of the annual
// report's top-level documents that the print selection, the group details
// and the company details fill.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CPCheckButton;
class CReportCtrl;
class CReportRub;

enum LockDlgIds : int {
    IDD_LOCK = 140,
    IDC_LOCK_BOKSLUT = 9573,
    IDC_LOCK_AR = 9574,
    IDC_LOCK_EXPORT = 9572,
    IDC_LOCK_AV = 9575,
    IDC_LOCK_OK = 1000,
};

class CLockDlg : public CBokslutBaseDialog {
public:
    explicit CLockDlg(QWidget* parent = nullptr);
    ~CLockDlg() override;

    bool OnInitDialog() override;
    // The two lock boxes change only while the group may be written; the
    // export box always.
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    // Unticking the closing unticks the annual report; ticking either lock
    // ticks the export (and the annual report's lock the closing's).
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    bool OnCmdMsg(int id, int code) override;

    // Set by the opener before the dialog runs, read after OK.
    bool m_bLastBokslut = false;
    bool m_bLastAR = false;
    bool m_bExport = false;
    CString m_strDatum;  // the date of the last lock
    CString m_strAv;     // the signature of who locked

private:
    bool IsOn(int id) const;
    void SetOn(int id, bool on);
    void ReadBoxes();
};

// The lock dialog behind the group's lock command.
void InstallLockDialog();

// The top-level documents of the annual report, each with a selected flag.
class CARSel {
public:
    struct Entry {
        CReportRub* rub = nullptr;  // not owned
        int selected = 0;
    };

    CARSel() = default;
    virtual ~CARSel() = default;

    // The top-level headings of the report controller's data document in
    // order, none selected; empty without a controller or data document. 1.
    int Collect(CReportCtrl* ctrl);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    std::vector<Entry>& GetEntries() { return m_entries; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
