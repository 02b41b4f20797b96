// CSelectVerif2Create: the choice of what to create, "Skapa
// samtrakverifikation/dokument" (template 113): one of the worksheet kinds,
// or a general voucher of an elimination type chosen in the list. A kind
// whose worksheet class is not installed (the attachment while there is no
// attachment store) cannot be chosen.
#pragma once

#include "foundation/values/DInt.h"
#include "shell/dialogs/BaseDialog2.h"
#include "uiframework/controls/PList.h"

class CSelectVerif2Create : public CBaseDialog2 {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_CREATE_FORVARV = 1378,
        IDC_CREATE_GENERELL = 1773,
        IDC_CREATE_TYPES = 1778,
        IDC_CREATE_DB = 1357,
        IDC_CREATE_DBSAMKM = 1360,
        IDC_CREATE_AVSTEK = 1738,
        IDC_CREATE_BERFREK = 1739,
        IDC_CREATE_BILAGA = 1575,
        IDC_CREATE_OK = 1000,
    };
    static constexpr int kTemplateId = 113;
    // The elimination type whose general voucher is the intra-group
    // balances worksheet.
    static constexpr int kSpecIntMellanhavTyp = 208;

    explicit CSelectVerif2Create(QWidget* parent = nullptr);
    ~CSelectVerif2Create() override;

    // The kind chosen (100 to 107) and, for a general voucher, the
    // elimination type; -1 until "&Skapa" went through.
    int GetKind() const { return m_nKind; }
    int GetElimTyp() const { return m_nElimTyp; }

    // The kind of a radio button; -1 for another id.
    static int KindOfRadio(int id);
    // The kind a general voucher of the elimination type is made as.
    static int KindOfElimTyp(int elimTyp);
    // Whether the kind can be created now: its worksheet class is
    // installed (for the attachment: the group's attachment store works).
    static bool IsKindAvailable(int kind);

    CPList& GetTypeList() { return m_list; }
    // The width the type list needs to show its longest name whole, the
    // frame and the vertical scroll bar's room included.
    int GetTypeListNeededWidth() const;
    // The radio button that is on; -1 for none.
    int GetCheckedRadio() const;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

private:
    // "&Skapa": checks the choice and ends with OK, or keeps the dialog.
    void OnCreate();
    void UpdateListState();
    // Widens the type list to its longest name, the buttons and the dialog
    // along with it.
    void FitTypeList();

    CPList m_list;
    CDInt m_radio;
    int m_nKind = -1;
    int m_nElimTyp = -1;
};
