// CImportBokComVilkenDlg (template 206, "Pelgo Samtrak"): how a
// sub-group's balances and annual-report details are to come in: from a
// file the sub-group exported (1846) or directly from its installation
// (1847, the default), each with its own "Importera även
// årsredovisningsuppgifter" (1848 under 1846, 1849 under 1847; both checked
// at start, each enabled only while its choice is made).
//
// DoModal answers 1 for "&Nästa >>" and 2 for "Avbryt"; the caller then
// reads GetChoice and GetImportDetails.
#pragma once

#include "foundation/values/DInt.h"
#include "uiframework/dialog/PDialog2.h"

enum ImportBokComVilkenIds : int {
    IDD_IMPORT_BOKCOM_VILKEN = 206,
    IDC_VILKEN_ICON = 9001,
    IDC_VILKEN_TEXT = 1113,
    IDC_VILKEN_FILE = 1846,
    IDC_VILKEN_DIRECT = 1847,
    IDC_VILKEN_FILE_DETAILS = 1848,
    IDC_VILKEN_DIRECT_DETAILS = 1849,
};

class CImportBokComVilkenDlg : public CPDialog2 {
public:
    explicit CImportBokComVilkenDlg(QWidget* parent = nullptr);
    ~CImportBokComVilkenDlg() override;

    // IDC_VILKEN_FILE or IDC_VILKEN_DIRECT.
    int GetChoice() const { return m_choice; }
    // The check box under the choice made.
    bool GetImportDetails() const;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

    CDInt m_choice{IDC_VILKEN_DIRECT};
    CDInt m_fileDetails{1};
    CDInt m_directDetails{1};
    // The other installation can be asked: otherwise 1847 is greyed.
    bool m_bDirectOffered = true;

private:
    void UpdateChecks();
};
