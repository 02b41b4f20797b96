// CArSDlg: "Skapa standarddokument" (808), the template's standard
// documents as an indented check list from which the user ticks the ones
// to create. Ticking an entry ticks its sub-documents and its parents;
// documents that exist already cannot be unticked. "&Skapa" writes the
// ticks as create marks into the controller's standard-document list;
// the caller then has the report controller create them.
//
// In mode 1 (the report has no data document yet) the group's report-type
// dialog comes first, and the entries whose heading's company-kind
// condition the group meets start ticked; in mode 0 the existing
// documents do.
//
// OpenStandardDocuments is the operation the editor window runs.
#pragma once

#include <vector>

#include "shell/dialogs/BokslutBaseDialog.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PEdit.h"

class CArCtrl;
class CArSTree;

// The list line of a standard document: for level 2 and deeper one
// non-breaking space and six blanks per level below the first in front.
CString StandardDocLine(const CString& name, int level);

class CArSDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_ARS_SEARCH = 1050,
        IDC_ARS_NEXT = 9711,
        IDC_ARS_LIST = 9510,
        IDC_ARS_CREATE = 9710,
        IDC_ARS_HELP = 57670,
    };

    // mode 0: existing documents ticked; 1: no data document yet.
    CArSDlg(CArCtrl& ctrl, int mode, QWidget* parent = nullptr);
    ~CArSDlg() override;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    // The search and the ticks need no unlocked group: the ticks are
    // checked by OnCheckChange, and "&Skapa" is greyed in a read-only
    // report.
    int OnCtrlQueryChange(const PCtrlNotify& n) override { return 1; }
    void OnCancel() override;

    // The search from the selected entry (after it for from-next), wrapping
    // to the top; nothing for an empty text.
    void Search(const CString& text, bool fromNext);
    void OnSearchChanged();
    void OnSearchNext();
    // The tick of the list entry was changed by the user.
    void OnCheckChange(int entry);
    void OnDoubleClick();
    // "&Skapa" (the framework's OnCreate is the window's creation).
    void OnCreateDocuments();

    CPCheckList& GetList() { return m_List; }
    CPEdit& GetSearchEdit() { return m_Search; }
    // The list entry's tree index and level; -1 and 0 outside.
    int GetTreeIndex(int entry) const;
    int GetLevel(int entry) const;
    bool IsReadOnly() const { return m_bReadOnly; }

private:
    bool IsCreated(int entry) const;

    CArCtrl& m_Ctrl;
    CArSTree* m_pTree;
    int m_nMode;
    bool m_bReadOnly = false;
    CPEdit m_Search;
    CPCheckList m_List;
    bool m_bSearchFromTop = false;
    std::vector<int> m_treeIndex;
};

// Runs 808 for the editor window over the controller; when confirmed and
// something was ticked, the report controller creates the ticked documents
// (and the data document when there is none). True when confirmed.
bool OpenStandardDocuments(QWidget* parent, CArCtrl& ctrl);
