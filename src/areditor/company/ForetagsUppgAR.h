// "Grunduppgifter årsredovisning" (228): the parent company's details for
// the annual report, the other fields of the report's field list, the
// report type, the group size and the amount unit's look. What it stores is
// FtgUppgARData.h.
#pragma once

#include <memory>

#include "areditor/company/FtgUppgARData.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CArFieldMan;
class CArReportCtrl;
class CKHAppData;
class CSamtrakData;
class CPCombo;
class CPRadio;
struct ArBaseDataChoice;

enum ForetagsUppgARIds : int {
    IDD_FTGUPPG_AR = 228,
    IDC_FTGAR_UNIT_TEXT = 1796,
    IDC_FTGAR_K3 = 1797,
    IDC_FTGAR_GRID = 1825,
    IDC_FTGAR_LOOK = 1675,
    IDC_FTGAR_DISPOSITION = 1833,
    IDC_FTGAR_TRANSFER = 1834,
    IDC_FTGAR_ARSRED = 9511,
    IDC_FTGAR_DELARS = 9513,
    IDC_FTGAR_STOR = 9606,
    IDC_FTGAR_LITEN = 9607,
    IDC_FTGAR_OK = 1000,
};

class CForetagsUppgAR : public CBokslutBaseDialog {
public:
    // choice and launch: the opener's record and its copy of the launch
    // data, taken back after OK; the group whose details they are and its
    // report (none of them owned). The field list is the report
    // controller's (a list of the dialog's own, over the group, without
    // one). OK has the report send its finished parts that show a changed
    // detail back to "Ändrad".
    CForetagsUppgAR(ArBaseDataChoice& choice, CKHAppData& launch, CSamtrakData* group, CArReportCtrl* report,
                    QWidget* parent = nullptr);
    ~CForetagsUppgAR() override;

    bool OnInitDialog() override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    bool OnCmdMsg(int id, int code) override;
    // The field list back as it was at opening (or at the last transfer).
    void OnCancel() override;

    CFtgUppgARGridData& GetGrid() { return *m_grid; }
    CArFieldMan& GetFields() { return *m_fields; }
    const std::vector<CString>& GetChangedNames() const { return m_changed.Get(); }
    int GetDocumentCount() const { return m_nDocuments; }

private:
    void ApplyEnabling();
    ArDetailTexts CollectTexts() const;
    void StoreAll();
    void OnOkButton();
    void OnTransfer();
    void PersistFields();

    ArBaseDataChoice& m_choice;
    CKHAppData& m_launch;
    CSamtrakData* m_pGroup;
    CArReportCtrl* m_pReport;
    std::unique_ptr<CArFieldMan> m_ownFields;
    CArFieldMan* m_fields = nullptr;
    CArChangedNames m_changed;
    std::unique_ptr<CFtgUppgARGridData> m_grid;
    ArFieldSnapshot m_snapshot;
    int m_nDocuments = 0;
    // The dedicated edits changed since their last commit.
    std::vector<int> m_editedIds;
    CPRadio* m_type = nullptr;
    CPRadio* m_size = nullptr;
    CPCombo* m_look = nullptr;
    CPCombo* m_disposition = nullptr;
};

// 228 behind the annual report's base-data command, and the size change
// told to the report.
void InstallCompanyDetailsDialog();
