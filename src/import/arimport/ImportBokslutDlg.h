// The import of annual-report data into the annual-report data matrix
// ("Uppgifter ÅR"): the values of the notes that a company's year-end
// export carried (its annual-report references) move into the company's
// value dictionary of the matrix.
//
// CImportBokslutDlg is the dialog "Uppgifter från Pelgo Saldex/Pelgo
// Samtrak" (template 185): one ticked entry per company of the matrix;
// "&Uppdatera" moves the values of the ticked companies, "&Ny import ..."
// first reads a new export for the one ticked company (from an exported
// file or straight from the year-end program; a sub-group through the
// shell's sub-group import). ImportMarkedArUppgifter is the automatic
// move for the parent company and its own companies whose last balance
// import brought annual-report data; it runs on a dialog that is never
// shown.
//
// Before values move, the ids the matrix does not know are shown in the
// modal preview "Id som saknades" (ArImportErrorList.h).
//
// The matrix itself is reached through CArMatrixColumns; the dictionaries
// are the matrix's working copies, in the order of its company columns,
// and stay the caller's.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "shell/dialogs/BaseDialog.h"

class CBolag;
class CImportBokslutErrorList;
class CMatrixIDDictionaryTmp;
class CPCheckList;
class CSamtrakApp;
class CSieImportFileListDlg;

enum ImportBokslutDlgIds : int {
    IDD_IMPORT_BOKSLUT = 185,
    IDC_IMPORT_BOKSLUT_UPDATE = 1000,  // "&Uppdatera"
    IDC_IMPORT_BOKSLUT_LIST = 1578,
    IDC_IMPORT_BOKSLUT_NEW = 1617,     // "&Ny import ..."
};

// What the import needs of the matrix: whether it has a row for an id
// (case ignored).
class CArMatrixColumns {
public:
    virtual ~CArMatrixColumns() = default;
    virtual bool HasColumn(const CString& id) const = 0;
};

// The shell's import of a sub-group's values with annual-report data
// forced on; true when it succeeded. None is installed until the shell's
// sub-group import is there: the import then answers false.
using SubGroupArImport = std::function<bool(CBolag& company, bool forceArData)>;
SubGroupArImport SetSubGroupArImport(SubGroupArImport import);
bool RunSubGroupArImport(CBolag& company, bool forceArData);

class CImportBokslutDlg : public CBaseDialog {
public:
    using DictList = std::vector<CMatrixIDDictionaryTmp*>;

    CImportBokslutDlg(DictList dictionaries, const CArMatrixColumns& matrix, QWidget* parent = nullptr);
    ~CImportBokslutDlg() override;

    // The application, for the company's import folder and the last SIE
    // folder; may stay null.
    void SetApp(CSamtrakApp* app) { m_pApp = app; }

    // The automatic move (see above); true when a company's values moved.
    bool ImportMarkedArUppgifter();
    // Moves the values of the ticked companies; with askPrevious each is
    // asked whether its previous-year values come too. Ends the dialog
    // with OK and answers true when values moved.
    bool UpdateMarked(bool askPrevious);
    // False when values of the list's taken dictionaries have ids the
    // matrix lacks (then they were shown); true otherwise.
    bool CheckMissingIds(const DictList& list);
    // The lines of the missing ids of the list's taken dictionaries.
    std::unique_ptr<CImportBokslutErrorList> CollectMissingIds(const DictList& list) const;
    // "&Ny import ...".
    void OnNyImport();

    CPCheckList& GetList() const { return *m_list; }
    // The three interval texts the year-end reader fills.
    CString m_strIntervall[3];

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    void OnCancel() override;

protected:
    // The steps of a new import that talk to the user or to other programs.
    // Runs the file list, set up for the company's exported files: 1 when
    // the user chose a file (its m_strSelectedPath), anything else stops.
    virtual int RunFileList(CSieImportFileListDlg& files);
    // The year-end program exports the company's closing: 1 with the
    // exported file's path and the data folder of the program's company
    // query, anything else stops.
    virtual int ExportFromSibling(const CBolag& company, CString& path, CString& dataFolder);

private:
    // The company of an entry; null when it is gone.
    CBolag* EntryCompany(int entry) const;
    void UpdateButtons();
    // The exported file for the company, chosen in the file list: 1 with
    // the path, anything else stops.
    int ChooseExportedFile(const CBolag& company, CString& path);

    DictList m_dicts;
    // The dictionary of each entry (companies without a name have none).
    std::vector<size_t> m_entryDict;
    const CArMatrixColumns& m_matrix;
    CSamtrakApp* m_pApp = nullptr;
    std::unique_ptr<CPCheckList> m_list;
};
