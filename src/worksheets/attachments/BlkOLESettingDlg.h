// CBlkOLESettingDlg (template 184): the name of an attached document and
// the section of the document list it is placed under, when one is created
// and later from the document list's "Egenskaper ...". Creating, the
// caller reads the name and GetPlacement after OK; changing, OK writes them
// into the attachment.
#pragma once

#include "shell/dialogs/BaseDialog2.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"

class COLEExCntrItem;

class CBlkOLESettingDlg : public CBaseDialog2 {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_OLE_NAME = 1149,
        IDC_OLE_PLACEMENT = 1535,
        IDC_OLE_OK = 1000,
    };
    static constexpr int kTemplateId = 184;

    // item: the attachment changed; null when one is created.
    explicit CBlkOLESettingDlg(COLEExCntrItem* item, QWidget* parent = nullptr);
    ~CBlkOLESettingDlg() override;

    bool IsNew() const { return m_bNew; }
    // The placement chosen with OK; before that the selection's key (-1
    // for none).
    int GetPlacement() const;
    // The name typed.
    CString GetName() const { return m_strName; }

    CPEdit& GetNameEdit() { return m_name; }
    CPCombo& GetPlacementCombo() { return m_placement; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

private:
    void OnOK();

    CPEdit m_name;
    CPCombo m_placement;
    COLEExCntrItem* m_pItem;
    bool m_bNew;
    bool m_bChanged = false;
    int m_nPlacement = -1;
    CString m_strName;
};
