// CSelectKolumnDlg: "Urval kolumner i samtraktablå" (template 117), the
// ticks of the group table's columns. The buttons change only the ticks;
// "&OK" hands them to the table, which rebuilds its columns; "Avbryt"
// leaves the table as it was.
#pragma once

#include <vector>

#include "shell/dialogs/BaseDialog.h"
#include "tables/group/KTabData.h"
#include "uiframework/controls/PCheckList.h"

class CSelectKolumnDlg : public CBaseDialog, public CColumnCheckList {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_KOLUMN_LIST = 9714,
        IDC_KOLUMN_OK = 1000,
        IDC_KOLUMN_STANDARD = 1306,
        IDC_KOLUMN_COMPANIES = 1755,
        IDC_KOLUMN_ELIMINATIONS = 1756,
    };

    explicit CSelectKolumnDlg(CKTabData& data, QWidget* parent = nullptr);
    ~CSelectKolumnDlg() override;

    CPCheckList& GetList() { return m_List; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

    // CColumnCheckList over the check list.
    void AddColumnItem(const CString& text, int logicalColumn, bool checked) override;
    int GetItemCount() const override;
    int GetItemColumn(int index) const override;
    bool GetItemCheck(int index) const override;
    void SetItemCheck(int index, bool checked) override;

private:
    CKTabData& m_Data;
    CPCheckList m_List;
    std::vector<int> m_Columns;
};
