// The print centre (dialog 146, "Utskriftscentral"): a check list of the
// thirteen printouts of the open group on the left, the options page of
// the current entry on the right, the page range and copies, and the four
// outputs. The dialog and its pages read and write the caller's
// PrintSelection directly: each page shows the record's choice when it is
// made, so a run that starts from the choice kept (PrintChoice.h) shows it.
#pragma once

#include <memory>
#include <vector>

#include "shell/dialogs/BaseDialog.h"
#include "shell/print/PrintSelection.h"

class CPCheckList;
class CPList;
class CPCombo;
class CPEdit;
class CPrintDlg;

enum PrintDlgIds : int {
    IDD_PRINT_CENTRE = 146,
    IDC_PRINT_LIST = 9714,
    IDC_PRINT_PAGE_AREA = 1780,
    IDC_PRINT_SETTINGS_BOX = 1782,
    IDC_PRINT_PRINTER_SETUP = 1783,
    IDC_PRINT_PRINTER_NAME = 1785,
    IDC_PRINT_MARGINS = 1136,
    IDC_PRINT_ALL_PAGES = 9581,
    IDC_PRINT_PAGES = 9582,
    IDC_PRINT_FROM = 7003,
    IDC_PRINT_TO = 7004,
    IDC_PRINT_COPIES = 1673,
    IDC_PRINT_PRINT = 1000,
    IDC_PRINT_PREVIEW = 9840,
    IDC_PRINT_PDF = 9602,
    IDC_PRINT_EMAIL = 1576,
};

// One page of the print centre: its printout's title, its flag in the
// record and the controls it switches with its tick.
class CPrintTab : public CBaseDialog {
    Q_OBJECT
public:
    CPrintTab(const DlgTemplate& dlgTemplate, CPrintDlg& owner, int printout, const char* title,
              std::vector<int> controls);

    virtual CString GetTitle() const { return m_title; }
    // Switches the page's own controls.
    virtual void EnableControls(bool enable);
    virtual bool IsSelected(const PrintSelection& selection) const;
    virtual void SetSelected(PrintSelection& selection, bool selected);

    int GetPrintout() const { return m_printout; }
    PrintSelection& Selection() const;
    CPrintDlg& Owner() const { return m_owner; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

protected:
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    // The record's choices into the page's controls: the kind's radio
    // (RR, BR, both), the rows' radio (all, used), the list's entries whose
    // ids the record holds.
    void ShowKind(uint32_t kind);
    void ShowRows(bool all);
    void SelectIds(const std::vector<uint32_t>& ids);
    // The page's records after a change of its controls.
    virtual void Commit() {}
    int OnCtrlCommitted(const PCtrlNotify& n) override;

    // The multiple-selection list 9525, its ids and its "&Alla"/"A&vm. alla".
    CPList* List() const { return m_list.get(); }
    std::vector<uint32_t> SelectedIds() const;
    void SelectAll(bool select);
    // After the list's choice changed: the records, and the count of chosen
    // entries where the page shows it.
    void ListSelectionChanged();
    // The group's companies shown in the tables, the parent first without
    // an indent.
    void FillCompanyList();

    std::unique_ptr<CPList> m_list;

private:
    CPrintDlg& m_owner;
    int m_printout;
    CString m_title;
    std::vector<int> m_controls;
};

class CPrintDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CPrintDlg(PrintSelection& selection, QWidget* parent = nullptr);
    ~CPrintDlg() override;

    PrintSelection& Selection() const { return m_selection; }
    // The pages in list order.
    CPrintTab& GetTab(int index) const { return *m_tabs[static_cast<size_t>(index)]; }
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    CPCheckList& GetList() const { return *m_list; }
    // The page of the current entry; none.
    CPrintTab* CurrentTab() const;

    bool OnInitDialog() override;
    // One pass of a run: the dialog shown until an output or Avbryt ends
    // it. A later pass shows it again as the user left it (the ticks, every
    // page's choice, its place), with the page range and copies of the
    // record (each pass starts with all pages and one copy).
    int RunPass();
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlCommitted(const PCtrlNotify& n) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    // Copies at least 1; the page edits by the engine's page spin, both
    // within 1 to 9999 and from not above to.
    int OnCtrlSpin(const PCtrlNotify& n) override;

    // The list's current entry or tick changed; a double click first turns
    // the current entry's tick.
    void OnListChange();
    void OnListDoubleClick();
    // The page-range check of the outputs; false (a message shown, the
    // focus on the offending edit) when it fails.
    bool ValidatePageRange();

private:
    void FillPrintoutList();
    void ShowTab(int index);
    void EnableOutputs();
    void StoreRunOptions();
    // The record's page range and copies into their controls.
    void ShowRunOptions();

    PrintSelection& m_selection;
    std::vector<std::unique_ptr<CPrintTab>> m_tabs;
    std::unique_ptr<CPCheckList> m_list;
    std::unique_ptr<CPEdit> m_edits[3];
};

// Installs the print centre of the main window's 33009 and its annual-report
// printout over the open group's report.
void InstallPrintCentre();
