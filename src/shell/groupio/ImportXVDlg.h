// The file-list dialog of a folder's import files (CBaseFileOpenDlg) and
// its form for sub-group files, dialog 175 "Importera värden från
// undersamtrak" (COpenImportXVDlg): the files of the folder that match the
// mask, "&Bläddra ..." for another folder, the folder shown below the list.
//
// The folder starts as given, or, when empty, as the company's import
// folder (GetCompanySieFolder); on IDOK it holds the chosen file's full
// path. The dialog ends with IDOK, IDCANCEL or 1413 ("back").
#pragma once

#include "shell/dialogs/BaseDialog.h"

class CBolag;

enum ImportXVDlgIds : int {
    IDD_OPEN_IMPORT_XV = 175,
    IDC_FILE_OPEN_OK = 1000,
    IDC_FILE_OPEN_PATH = 1144,
    IDC_FILE_OPEN_BROWSE = 1364,
    IDC_FILE_OPEN_BACK = 1413,
    IDC_FILE_OPEN_LIST = 9714,
};

class CBaseFileOpenDlg : public CBaseDialog {
    Q_OBJECT
public:
    CBaseFileOpenDlg(const DlgTemplate& dlgTemplate, const CString& folder, const CString& heading,
                     const CBolag* company, QWidget* parent = nullptr);
    ~CBaseFileOpenDlg() override;

    // The folder listed (folder form); the chosen file's path after IDOK.
    const CString& GetFolder() const { return m_strFolder; }

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;

    // The search pattern of the folder's files.
    virtual CString GetFileMask() const = 0;
    // The folder picker's filter.
    virtual CString GetFolderFilter() const = 0;
    // The path line; the base formats its text with the heading.
    virtual void UpdatePathLabel();
    // The selected name appended to the folder; false with no selection.
    virtual bool TakeSelection();

    // Empties the list and lists the folder's files (no folders, hidden or
    // system files), selecting the one named select (any case).
    void FillList(const CString& select = CString());
    // Lists another folder (folder form) as "&Bläddra ..." does after OK.
    void SetFolder(const CString& folder);

protected:
    // The folder picker at the folder; false when cancelled.
    virtual bool PickFolder(CString& folder);

    CString m_strFolder;
    CString m_strHeading;
    const CBolag* m_pCompany;

private:
    void UpdateOkButton();
};

class COpenImportXVDlg : public CBaseFileOpenDlg {
    Q_OBJECT
public:
    COpenImportXVDlg(const CString& folder, const CString& heading, const CBolag* company, QWidget* parent = nullptr);
    ~COpenImportXVDlg() override;

    CString GetFileMask() const override { return "*.smk"; }
    CString GetFolderFilter() const override { return "smk-filer (*.smk)|*.smk|Alla filer (*.*)|*.*||"; }
    void UpdatePathLabel() override;
};
