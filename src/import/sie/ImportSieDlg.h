// CImportSieDlg (template 196, "Import - Välj källa"): where a company's
// chart and balances come from: a SIE file (1604, chosen at every
// opening), the year-end program's XML export file (1606) or that program
// directly (1657, enabled only when its automation object can be made).
// The check box under each of the two last choices ("Importera även
// årsredovisningsuppgifter", ticked at start) is enabled only with its
// choice.
//
// DoModal answers 1 for "&Nästa >>" and 2 for "Avbryt"; the caller reads
// m_choice and GetImportDetails.
#pragma once

#include "foundation/values/DInt.h"
#include "shell/dialogs/BokslutBaseDialog.h"

enum ImportSieDlgIds : int {
    IDD_IMPORT_SIE = 196,
    IDC_IMPORT_SIE_TEXT = 1113,
    IDC_IMPORT_SIE_FILE = 1604,
    IDC_IMPORT_SIE_XML = 1606,
    IDC_IMPORT_SIE_DIRECT = 1657,
    IDC_IMPORT_SIE_XML_DETAILS = 1844,
    IDC_IMPORT_SIE_DIRECT_DETAILS = 1845,
};

class CImportSieDlg : public CBokslutBaseDialog {
public:
    explicit CImportSieDlg(QWidget* parent = nullptr);
    ~CImportSieDlg() override;

    // Whether the direct choice is offered (asked once, when made).
    bool CanImportDirect() const { return m_bDirect; }
    // The check box under the choice made (false for the SIE file).
    bool GetImportDetails() const;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

    CDInt m_choice{IDC_IMPORT_SIE_FILE};
    CDInt m_xmlDetails{1};
    CDInt m_directDetails{1};

private:
    void UpdateChecks();
    bool m_bDirect;
};
