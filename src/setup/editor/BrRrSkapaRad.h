// The template row dialog (template 130): a new row of a balance sheet or
// income statement template, or the changes of one, with the heading it
// goes under and its company-table rows; and the pick of those rows from
// the company table (template 162). What OK does to the template is
// ApplyBrRrRowEdit; the dialog gathers the input and shows the refusals.
#pragma once

#include <vector>

#include "setup/editor/BrRrRowEdit.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CPCheckList;
class CPCombo;
class CPList;

enum BrRrSkapaRadIds : int {
    IDD_BRRR_SKAPARAD = 130,
    IDC_SKAPARAD_RUBRIK = 1712,     // "Rubr&ik/Rad"
    IDC_SKAPARAD_SUMMA = 1714,      // "Su&mma"
    IDC_SKAPARAD_LINJE = 9605,      // "&Linje"
    IDC_SKAPARAD_TOMRAD = 1716,     // "Tomr&ad"
    IDC_SKAPARAD_SIDBRYT = 1515,    // "Sid&brytning"
    IDC_SKAPARAD_TEXT_LABEL = 1717,
    IDC_SKAPARAD_TEXT = 1113,
    IDC_SKAPARAD_PLACERA_LABEL = 1718,
    IDC_SKAPARAD_PLACERA = 1719,
    IDC_SKAPARAD_RADID_LABEL = 1721,
    IDC_SKAPARAD_HEADER = 1521,
    IDC_SKAPARAD_LIST = 9714,
    IDC_SKAPARAD_VALJ = 1415,       // "&Välj rader.."
    IDC_SKAPARAD_KONTOINFO = 1520,  // "&Kontoinfo ..."
    IDC_SKAPARAD_SKAPASUMMA = 1720, // "&Skapa summa"
    IDC_SKAPARAD_TILLGANG = 1725,   // "&Tillgångssidan"
    IDC_SKAPARAD_UTSKRIFT = 1724,   // "&Utskriftsegenskaper ..."
    IDC_SKAPARAD_OK = 1000,
};

enum BrRrChangeRadIdIds : int {
    IDD_BRRR_CHANGERADID = 162,
    IDC_CHANGERADID_LIST = 9714,
    IDC_CHANGERADID_OK = 1000,
};

class CBrRrSkapaRad : public CBokslutBaseDialog {
public:
    // tree: the template; row: the edited row, or for a new row the empty
    // row that lends its print properties; selected: the row selected in
    // the editor's list (the heading a new row goes under by default).
    CBrRrSkapaRad(CBrRrTreeNodePtrList& tree, CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* selected, bool newRow,
                  bool br, bool group, QWidget* parent = nullptr);
    ~CBrRrSkapaRad() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

    // The chosen kind (BrRrRowKind).
    int GetKind() const;
    const CString& GetRadIds() const { return m_radIds; }
    void SetRadIds(const CString& radIds);
    // The row made or changed by OK.
    CBrRrMallNodeInfo* GetStoredRow() const { return m_stored; }

private:
    void ApplyEnabling();
    void FillRadIdList();
    void OnOK();
    void OnValjRader();
    void OnKontoinfo();
    void OnUtskriftsegenskaper();
    const CBrRrMallNodeInfo* ChosenHeading() const;

    CBrRrTreeNodePtrList& m_tree;
    CBrRrMallNodeInfo& m_row;
    const CBrRrMallNodeInfo* m_selected;
    const CBrRrMallNodeInfo* m_parentAtOpening = nullptr;
    bool m_bNewRow;
    bool m_bBr;
    bool m_bGroup;
    CString m_radIds;
    CBrRrMallNodeInfo* m_stored = nullptr;
    CPCombo* m_placera = nullptr;
    CPList* m_list = nullptr;
};

// "Välj rader från tablån": the company-table rows that carry balances,
// the given ones ticked; OK gives the ticked ones.
class CBrRrSkapaRadChangeRadID : public CBokslutBaseDialog {
public:
    explicit CBrRrSkapaRadChangeRadID(bool group, QWidget* parent = nullptr);
    ~CBrRrSkapaRadChangeRadID() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

    // The tab-separated ids: set before the dialog runs, read after OK.
    CString m_strRadIds;
    CString m_strResult;
    CPCheckList* GetList() const { return m_list; }

private:
    bool m_bGroup;
    CPCheckList* m_list = nullptr;
    std::vector<CString> m_ids;
};
