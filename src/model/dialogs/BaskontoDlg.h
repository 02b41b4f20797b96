// CBaskontoDlg: the base chart-of-accounts dialog "Kontoinformation"
// (template 170). It lists the accounts of one company with the base
// account each one lands on, its balances and its company-table row,
// optionally only those whose base account lies in a filter of base-account
// intervals. It works on its own copy of the company's accounts and changes
// nothing in the group; "&Stäng" ends it.
#pragma once

#include "model/accounts/KontoHanterare.h"
#include "model/dialogs/ModelDialog.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/PMScroll.h"

class CBolag;

class CBaskontoDlg : public CModelDialog {
public:
    // company: the company shown, or none for the group's parent company;
    // text: the filter, or with convert the row codes (tab-separated) whose
    // base-account intervals make the filter.
    CBaskontoDlg(CBolag* company, const CString& text, bool convert, QWidget* parent = nullptr);
    ~CBaskontoDlg() override;

    CBolag* GetBolag() const { return m_pBolag; }
    int GetSortColumn() const { return m_nSortColumn; }
    const CKontoHanterare& GetKonton() const { return m_Konton; }
    CPList& GetList() { return m_List; }

    bool OnInitDialog() override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    int OnNotify(int id, const PNotifyHeader& header) override;

    // The companies shown in the company table, the dialog's own selected.
    void FillBolagCombo();
    // The accounts of the copy that the filter lets through, in order.
    void FillList();
    // A click on a header column: see BaskontoSortColumn; the list is
    // sorted by the sort column, the other way round from its mark.
    void OnHeaderClick(int column);

private:
    CPEdit m_Filter;
    CPList m_List;
    CPCombo m_BolagCombo;
    CKontoHanterare m_Konton;
    CBolag* m_pBolag;
    int m_nSortColumn = 0;
    CString m_strFilter;
};
