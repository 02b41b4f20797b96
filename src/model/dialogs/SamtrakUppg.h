// CSamtrakUppg: the group details dialog "Grunduppgifter" (template 118):
// the name of the closing, the periods of the group and of the parent
// company, the additions to the income statement's column headings, the
// type of closing with the months of an interim report, and the automatic
// numbering of group vouchers. Two buttons open the group structure and the
// currency table.
//
// The dialog takes its fields as a plain record and gives them back after
// OK; filling the record from the open group and storing it back is the
// shell's group-details command. A change of a field first asks the
// closing's lock (QueryUnlock); a changed fiscal-year start fills in the
// end and the previous year; a changed group date marks the annual
// report's period keywords stale, which OK hands to the annual report.
#pragma once

#include <vector>

#include "model/dialogs/ModelDialog.h"
#include "platform/CString.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"

class CBaseBokfData;

// The fields of the dialog. Dates are texts YYYY-MM-DD; the month counts
// are the texts the caller fills in (MonthsText) for an interim report.
struct SamtrakUppgFields {
    CString namn;             // name of the closing
    CString rakStart;         // group: fiscal-year start
    CString rakSlut;          // fiscal-year end
    CString fgStart;          // previous year or period start
    CString fgSlut;           // previous fiscal-year end
    CString periodNot;        // addition to the current-year heading
    CString fgPeriodNot;      // addition to the previous-year heading
    CString moderRakStart;    // parent company: current period start
    CString moderRakSlut;     // fiscal-year end
    CString moderFgStart;     // previous period start
    CString moderFgSlut;      // previous fiscal-year end
    CString moderPeriodNot;
    CString moderFgPeriodNot;
    int periodTyp = 1;        // period mode: 1 (0 alike) annual closing, 2 interim report
    CString manader;          // months the interim report covers
    CString fgManader;        // months the previous year or period covers
    bool autoNumrering = true;  // automatic numbering of group vouchers
};

class CSamtrakUppg : public CModelDialog {
public:
    // closing: the year-end data whose lock a change asks (none: no lock).
    CSamtrakUppg(const SamtrakUppgFields& fields, CBaseBokfData* closing, QWidget* parent = nullptr);
    ~CSamtrakUppg() override;

    // The fields; after OK as the user left them (period mode 1 or 2).
    const SamtrakUppgFields& GetFields() const { return m_fields; }
    // The period keywords waiting for OK.
    const std::vector<CString>& GetChangedKeywords() const { return m_changedKeywords; }
    bool IsFieldChanged() const { return m_fieldChanged; }
    bool HasChanges() const { return m_changesMade; }

    bool OnInitDialog() override;
    void OnCancel() override;
    void OnOKDefault() override;
    bool OnCmdMsg(int id, int code) override;
    bool UseOwnDisabledLook(int id) override;
    int OnCtrlQueryChange(const PCtrlNotify& n) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

private:
    void AttachText(CPEdit& edit, int id, const CString& value, int limit);
    void AttachDate(CPEdit& edit, int id, const CString& value);
    void AttachMonths(CPEdit& edit, int id, const CString& value, bool editable);
    bool IsInterim() const;
    // Shows the refusal and puts the focus on its field.
    void Refuse(const CString& message, int focusId);

    SamtrakUppgFields m_fields;
    CBaseBokfData* m_closing;

    CPEdit m_namn;
    CPEdit m_rakStart;
    CPEdit m_rakSlut;
    CPEdit m_fgStart;
    CPEdit m_fgSlut;
    CPEdit m_periodNot;
    CPEdit m_fgPeriodNot;
    CPEdit m_manader;
    CPEdit m_fgManader;
    CPRadio m_typ;
    CPEdit m_moderRakStart;
    CPEdit m_moderRakSlut;
    CPEdit m_moderFgStart;
    CPEdit m_moderFgSlut;
    CPEdit m_moderPeriodNot;
    CPEdit m_moderFgPeriodNot;
    CPCheckButton m_autoNumrering;
    std::vector<CString> m_changedKeywords;
    bool m_fieldChanged = false;
    bool m_changesMade = false;
};
