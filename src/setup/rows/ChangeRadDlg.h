// The company-table row dialog "Infoga ny rad i tablå" / "Ändra rad i
// tablå" (template 143): a row's id, name, the standard row it belongs to,
// its base-account interval, its place in the table and its flags, and for
// a new row how it enters the templates (the placement dialog, template
// 204). The row commands read its results after OK.
#pragma once

#include "setup/rows/ChangeRadIds.h"
#include "setup/rows/TablaRadOps.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CBolag;
class CPCombo;
class CPEdit;
class CPList;

class CChangeRadDlg : public CBokslutBaseDialog {
public:
    // A new row.
    explicit CChangeRadDlg(QWidget* parent = nullptr);
    // The row with the id, opened from the company (may be none).
    CChangeRadDlg(const CString& rowId, CBolag* company, QWidget* parent = nullptr);
    ~CChangeRadDlg() override;

    // The results, read after OK.
    CString GetPlaceraInomRadId() const { return m_result.placeraInomRadId; }
    int GetInsertIndex() const { return m_result.insertIndex; }
    CString GetTillhorRadId() const { return m_result.tillhorRadId; }
    const ChangeRadResult& GetResult() const { return m_result; }
    // The text of the entry before the new row in the group list.
    const CString& GetEntryBefore() const { return m_entryBefore; }
    bool IsNewRow() const { return m_bNewRow; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

    // The placement of the templates, for a new row.
    CTablaRadPlacering m_moder;
    CTablaRadPlacering m_samtrak;

private:
    void FillGroupList();
    void MoveGroupEntry(int delta);
    void OnTillhorChanged();
    void OnOK();
    void OnPlacering();
    void OnKontoinfo();
    CString RowIdText() const;
    // The id of the chosen entry of a combo ("name - id").
    CString ComboId(int id) const;
    void SelectComboById(int id, const CString& rowId);
    void Refuse(const CString& message, int focusId);

    bool m_bNewRow = true;
    CString m_rowId;
    CBolag* m_company = nullptr;
    bool m_bPlaceraChosen = false;
    bool m_bFilling = false;
    int m_newEntry = -1;
    CString m_entryBefore;
    ChangeRadResult m_result;

    CPEdit* m_radIdEdit = nullptr;
    CPEdit* m_namnEdit = nullptr;
    CPEdit* m_intervallEdit = nullptr;
    CPEdit* m_kursEdit = nullptr;
    CPCombo* m_tillhor = nullptr;
    CPCombo* m_placera = nullptr;
    CPList* m_grupp = nullptr;
};

// The placement of a new company-table row in the templates (template
// 204): for the parent company and for the group, the same placement as
// the row it belongs to, or a row of its own with a text under a heading.
class CPlaceraBrRrRadDlg : public CBokslutBaseDialog {
public:
    CPlaceraBrRrRadDlg(CTablaRadPlacering& moder, CTablaRadPlacering& samtrak, const CString& tillhorRadId,
                       QWidget* parent = nullptr);
    ~CPlaceraBrRrRadDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

    // Whether the group's (parent's) BR or RR template includes the row id.
    bool InSamtrakBr() const { return m_inMall[0]; }
    bool InSamtrakRr() const { return m_inMall[1]; }
    bool InModerBr() const { return m_inMall[2]; }
    bool InModerRr() const { return m_inMall[3]; }

private:
    void ApplyEnabling();
    void OnOK();

    CTablaRadPlacering& m_moderRecord;
    CTablaRadPlacering& m_samtrakRecord;
    CString m_tillhorRadId;
    bool m_inMall[4] = {false, false, false, false};
    CPCombo* m_moderInom = nullptr;
    CPCombo* m_samtrakInom = nullptr;
};

// The runner of the row commands that shows dialog 143.
CChangeRadRunner& DialogChangeRadRunner();
