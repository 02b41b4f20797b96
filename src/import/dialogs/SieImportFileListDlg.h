// CSieImportFileListDlg: the list of the import files of a folder, one line
// per file with the company name, organisation number, fiscal years, file
// name, file date, chart type and SIE type read from the file's head
// (sources/SieFileHeader.h), from which the user picks the file to import.
//
// Templates: 210 "Välj SIE-fil", the wizard page with "<< &Föregående" and
// "&Nästa >>"; 209 "Import från bokföringen (SIE-fil)" with "&OK". In SIE
// mode (the default) the ".se" files are listed, in XML mode the ".xml"
// files that hold an SIE element.
//
// Use: construct with the template, SetExpected, set m_bSieMode and
// m_strFolder, DoModal: 1 when the user went on with a file (then
// m_strSelectedPath and m_strInfo are set), -1 for "<< &Föregående", 0 when
// the user cancelled and confirmed ("Vill du avbryta importen?"). The line
// of the company being imported (organisation number and fiscal years) is
// selected when exactly one line matches.
#pragma once

#include <memory>
#include <vector>

#include "import/sources/SieFileHeader.h"
#include "platform/CString.h"
#include "shell/dialogs/BaseDialog.h"

class CBolag;
class CPList;
class CSamtrakData;

enum SieImportFileListDlgIds : int {
    IDD_SIE_FILE_LIST_OK = 209,
    IDD_SIE_FILE_LIST = 210,
    IDC_SIE_FILE_NEXT = 1000,
    IDC_SIE_FILE_BROWSE = 1364,
    IDC_SIE_FILE_PREVIOUS = 1413,
    IDC_SIE_FILE_HEADER = 1521,
    IDC_SIE_FILE_FOLDER = 1670,
    IDC_SIE_FILE_LIST_BOX = 9714,
};

// The help topics of the two modes.
inline constexpr int kSieFileListHelpSie = 131281;
inline constexpr int kSieFileListHelpXml = 131284;

class CSieImportFileListDlg : public CBaseDialog {
public:
    explicit CSieImportFileListDlg(int templateId = IDD_SIE_FILE_LIST, QWidget* parent = nullptr);
    ~CSieImportFileListDlg() override;

    // The expected fiscal years and organisation number of the company: the
    // parent company's fiscal year for the parent (role 0), the group's for
    // any other company. Both empty without a group or a company.
    void SetExpected(const CSamtrakData* group, const CBolag* company);
    const CString& GetExpectedYears() const { return m_strExpectedYears; }
    const CString& GetExpectedOrgNr() const { return m_strExpectedOrgNr; }

    bool m_bSieMode = true;
    // The folder listed (folder form); the user may browse to another.
    CString m_strFolder;
    // Set when the user goes on: the folder and the file name, and the
    // information line of the file (mark-up; "%s" in place of a missing
    // chart).
    CString m_strSelectedPath;
    CString m_strInfo;

    CPList& GetList() { return *m_list; }
    // The header lines of the folder's files, each ended by "\r".
    const CString& GetListText() const { return m_strListText; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    int OnNotify(int id, const PNotifyHeader& header) override;
    void OnCancel() override;
    int GetHelpId() const override;

protected:
    // The folder picker of "&Bläddra ..." starting in the folder; false when
    // the user cancelled.
    virtual bool PickFolder(CString& folder);

private:
    void FillListText();
    void FillList();
    void UpdateFolderAndNext();
    void OnNext();
    void Browse();

    std::unique_ptr<CPList> m_list;
    std::vector<SieFileListEntry> m_files;
    CString m_strExpectedYears;
    CString m_strExpectedOrgNr;
    CString m_strListText;
};
