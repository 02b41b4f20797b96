// The group structure: the page "Samtrakstruktur" (template 105,
// CStartGuideStruktur), step 2 of the start guide and the dialog of the
// structure command, and the company dialog (106,
// CStartGuideStrukturChange). CStartGuideDlg is the base of every page of
// the start guide.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "setup/startguide/StartGuideFlow.h"
#include "setup/startguide/StructureRules.h"
#include "shell/dialogs/BokslutBaseDialog.h"

class CPCombo;
class CPList;

// A page of the start guide: modal in the guide (RunPage), with the cancel
// question of the flow. The client program's names replace the
// placeholders of its texts.
class CStartGuideDlg : public CBaseDialog2, public CStartGuidePage {
    Q_OBJECT
public:
    explicit CStartGuideDlg(const DlgTemplate& dlgTemplate, QWidget* parent = nullptr);
    ~CStartGuideDlg() override;

    int RunPage() override;
    // Replaced by tests: how the page runs (DoModal by default).
    std::function<int(CStartGuideDlg&)> runner;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;

protected:
    // "&Nästa >>" or "&Slutför": true ends the page with 1.
    virtual bool OnNext() { return true; }
    // The caption part of the mode and the '#' names.
    void SubstituteNames();
};

enum StrukturIds : int {
    IDD_STRUKTUR = 105,
    IDD_STRUKTUR_CHANGE = 106,
    IDC_STRUKTUR_GROUPNAME = 1752,
    IDC_STRUKTUR_LIST = 9714,
    IDC_STRUKTUR_HEADER = 1521,
    IDC_STRUKTUR_NOTES = 1309,
    IDC_STRUKTUR_DOWN = 9831,
    IDC_STRUKTUR_UP = 9832,
    IDC_STRUKTUR_NEW = 1145,
    IDC_STRUKTUR_CHANGE = 1208,
    IDC_STRUKTUR_DELETE = 1209,
    IDC_STRUKTUR_UPDATE = 1531,
    IDC_STRUKTUR_PRINT = 1001,
    IDC_STRUKTUR_NEXT = 1000,
    IDC_STRUKTUR_BACK = 1413,
    IDC_STRUKTUR_OK = 1002,
    IDC_STRUKTUR_CANCEL = 3,
    IDC_STRUKTUR_HELP2 = 57671,
    IDC_SCH_OK = 1000,
};

class CStartGuideStrukturChange : public CBokslutBaseDialog {
    Q_OBJECT
public:
    CStartGuideStrukturChange(CBolagHanterare& list, bool isNew, bool parentPrefill, QWidget* parent = nullptr);
    ~CStartGuideStrukturChange() override;

    // The company: filled by the page before a change; after IDOK the
    // entered values.
    CBolag m_Bolag;
    // Texts the page presets into the edits 1317, 1149 and 1325 (parent
    // prefill); empty: none.
    CString m_strPresetOrgNr;
    CString m_strPresetName;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;

    // OK: the checks, then the store; false when refused.
    bool Commit();
    StrukturChangeFields ReadFields() const;
    void ShowFields(const StrukturChangeFields& fields);
    // Places the capital's required mark right after its label's text.
    void PlaceCapitalMark();
    // The enabling and linking rules after a committed change.
    void UpdateControls(int changedId);
    // The company details changed since the dialog started, which OK hands
    // to the annual report ("Företagsnamn", "Kundnr", "Orgnr").
    const std::vector<CString>& GetChangedFields() const { return m_changedFields; }

private:
    int Role() const;
    // A committed edit of the name, report name, customer or organisation
    // number that changed since its last commit names its detail.
    void CommitField(int id);
    std::set<int> m_editedIds;
    std::vector<CString> m_changedFields;
    CBolagHanterare& m_list;
    bool m_bNew;
    bool m_bParentPrefill;
    bool m_bChanged = false;
    CPCombo* m_form = nullptr;
    CPCombo* m_currency = nullptr;
    CPCombo* m_parent = nullptr;
};

class CStartGuideStruktur : public CStartGuideDlg {
    Q_OBJECT
public:
    explicit CStartGuideStruktur(QWidget* parent = nullptr);
    ~CStartGuideStruktur() override;

    // The page's own copy of the group's companies.
    CBolagHanterare& GetList() { return m_list; }
    bool m_bWizard = true;
    bool IsChanged() const { return m_bChanged; }

    // The company dialog's run; replaced by tests.
    std::function<int(CStartGuideStrukturChange&)> runChange;
    // The fiscal year of the guide's basic-data page (start, end) for the
    // update from the client program; none outside the guide.
    std::function<void(CString& start, CString& end)> fiscalYear;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;

    void FillList(int select);
    int GetSelection() const;
    void SetSelection(int index);
    void NewCompany(bool parentPrefill);
    void ChangeCompany();
    void DeleteCompany();
    void MoveCompany(bool down);
    // "&Uppdatera från #Klient ...": the update dialog over the list.
    void UpdateFromClient();
    // "Skriv u&t ...": the page's company list in the modal preview.
    void PrintStructure();
    // OK in either mode: false when the list has no parent company.
    bool Accept();

protected:
    bool OnNext() override { return Accept(); }

private:
    CBolagHanterare m_list;
    std::unique_ptr<CPList> m_listBox;
    bool m_bChanged = false;
};

// Installs the structure page behind the group's structure command.
void InstallStructureDialog();
