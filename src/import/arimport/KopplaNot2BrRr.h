// The dialog "Koppla notreferens" (template 227): links a note of the
// annual report to rows of the balance sheets and income statements, so
// that those rows carry the note's number. The left list holds the rows of
// the group's two statements ("&Samtrak"), the right one those of the
// parent company's ("&Moder"); a ticked row is linked.
//
// The annual-report document and its note belong to the annual-report
// editor; the dialog reaches them through CNoteLinkDocument
// (annualreport/notes/NoteLinkDocument.h) and changes them only when the
// user confirms with OK.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "annualreport/notes/NoteLinkDocument.h"
#include "shell/dialogs/BaseDialog.h"

class CBrRrTreeNodePtrList;
class CPCheckButton;
class CPCheckList;
class CPRadio;

enum KopplaNot2BrRrIds : int {
    IDD_KOPPLA_NOT = 227,
    IDC_KOPPLA_NOT_OK = 1000,
    IDC_KOPPLA_NOT_URVAL = 1333,       // "Urval:"
    IDC_KOPPLA_NOT_SAMTRAK = 1510,     // the group's rows
    IDC_KOPPLA_NOT_ALLA = 1710,        // "A&lla"
    IDC_KOPPLA_NOT_ANVANDA = 1711,     // "&Endast använda"
    IDC_KOPPLA_NOT_NUMRERAD = 9713,    // "&Numrerad not"
    IDC_KOPPLA_NOT_MODER = 9714,       // the parent company's rows
};

class CKopplaNot2BrRr : public CBaseDialog {
public:
    // kept is the caller's value, kept and not used; startNumbered opens the
    // dialog with "&Numrerad not" ticked and the linked rows marked.
    CKopplaNot2BrRr(CNoteLinkDocument& document, uint8_t kept, uint8_t startNumbered, QWidget* parent = nullptr);
    ~CKopplaNot2BrRr() override;

    CPCheckList& GetSamtrakList() const { return *m_samtrak; }
    CPCheckList& GetModerList() const { return *m_moder; }
    // 1 "A&lla", 0 "&Endast använda".
    int GetUrval() const { return m_nUrval; }
    uint8_t GetKept() const { return m_nKept; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;

private:
    void FillLists();
    void MarkLinkedRows();
    void EnableLists();
    void OnOK() override;
    // The keys of the entries of a list.
    std::vector<unsigned>& KeysOf(const CPCheckList* list);

    std::unique_ptr<CPCheckList> m_samtrak;
    std::unique_ptr<CPCheckList> m_moder;
    std::vector<unsigned> m_samtrakKeys;
    std::vector<unsigned> m_moderKeys;
    CPCheckButton* m_numrerad = nullptr;
    CPRadio* m_radio = nullptr;
    CNoteLinkDocument& m_document;
    uint8_t m_nKept;
    uint8_t m_bStartNumbered;
    int m_nUrval = 0;
};

// Runs the dialog modally; true when it ended with OK.
bool RunKopplaNot2BrRrDlg(CNoteLinkDocument& document, uint8_t kept, uint8_t startNumbered);
