// The dialogs in which the user picks a company and a closing that a
// sibling program holds, and which then ask that program to export it:
//
//   COpenBokslutCOM  the sibling year-end program ("Pelgo Saldex",
//                    "XELDBokslut.Application"): template 205, the wizard
//                    page with "<< &Föregående" and "&Nästa >> " (the
//                    balances import), or 207 with "&Importera" (the
//                    annual-report data import). The export request shows
//                    the progress window and carries CompanyType='AB' for a
//                    company under the client-manager program, and
//                    Export='XML'; its file is read by
//                    ReadYearEndExportFile (sources/YearEndExport.h).
//   COpenSamtrakCOM  another installation of this program ("Pelgo Samtrak",
//                    "XELDSamtrak.Application"): always template 207,
//                    captioned "Välj bokslut i Pelgo Samtrak"; Export "SMK"
//                    (a sub-group's values) or, in template mode, "TAB" (the
//                    statement templates). In template mode under the
//                    client-manager program "&Bläddra ..." picks another
//                    customer below the client base folder.
//
// Calling order: construct; SetCompany and SetCustomerNumber (the company's
// customer number under the client-manager program); CallSiblingOverCom
// with the data folder (the empty text standalone); when it answers true,
// DoModal: 1 after a successful export request (GetExportPath, empty when
// nothing was exported, and GetInfoText, mark-up), 0 cancelled, -1
// "<< &Föregående". COpenSamtrakCOM::RunForPath does the last two steps.
//
// The requests and replies are those of import/automation/SiblingLink.h;
// texts from the replies are neutralised before they go into the
// information text.
#pragma once

#include <vector>

#include "import/automation/SiblingLink.h"
#include "platform/CString.h"
#include "shell/dialogs/BaseDialog.h"

class CBolag;

enum OpenSiblingIds : int {
    IDD_OPEN_BOKSLUT_COM = 205,
    IDD_OPEN_SIBLING_IMPORT = 207,
    IDC_SIBLING_NEXT = 1000,
    IDC_SIBLING_BROWSE = 1365,
    IDC_SIBLING_PREVIOUS = 1413,
    IDC_SIBLING_COMPANY = 1583,
    IDC_SIBLING_DATA_FOLDER = 1589,
    IDC_SIBLING_COMPANY_AREA = 1664,
    IDC_SIBLING_CLOSINGS = 9714,
};

// The progress window of the year-end program's export request.
inline constexpr int IDD_CALL_PROGRESS = 193;
inline constexpr int IDC_CALL_PROGRESS_TEXT = 1113;

class COpenSiblingCOM : public CBaseDialog {
public:
    ~COpenSiblingCOM() override;

    // The company query with the folder; on success the reply is kept for
    // the dialog and the answer is true. The export path is emptied first.
    bool CallSiblingOverCom(const CString& folder);

    // The group company the closing is for (may be none).
    void SetCompany(const CBolag* company) { m_pBolag = company; }
    const CBolag* GetCompany() const { return m_pBolag; }
    // The customer number; empty when the program runs standalone.
    void SetCustomerNumber(const CString& number) { m_strKundNr = number; }
    const CString& GetCustomerNumber() const { return m_strKundNr; }

    // Results.
    const CString& GetExportPath() const { return m_strExportPath; }
    const CString& GetInfoText() const { return m_strInfo; }
    // The reply of the company query and the data folder it named.
    const CString& GetCompaniesReply() const { return m_strCompaniesReply; }
    const CString& GetDataFolder() const { return m_strDataFolder; }
    // The entries of the company choice and the closings shown.
    std::vector<CString> GetCompanyEntries() const;
    std::vector<CString> GetClosingEntries() const;
    int GetSelectedCompany() const;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    bool IsAreaExpanded(int areaId, int** remembered = nullptr) override;

    // The export request of the selected closing (OK, "&Nästa >> " or a
    // double click).
    void RequestExport();

protected:
    COpenSiblingCOM(const DlgTemplate& dlgTemplate, const SiblingProgram& program, QWidget* parent);

    // The customer number of the requests: send false for none; false when
    // it cannot be had (told to the user).
    virtual bool GetRequestCustomerNumber(bool& send, CString& number) const = 0;
    // The attributes of the export request after Path and KundNr.
    virtual void AddExportAttributes(std::vector<SiblingAttribute>& attributes) const = 0;
    // Whether the export request shows the progress window.
    virtual bool ShowsCallProgress() const { return false; }
    // Whether the browse button is there to use.
    virtual bool MayBrowse() const { return false; }
    virtual void OnBrowse() {}

    void FillCompanies();
    void FillClosings();
    void UpdateNextButton();
    // Ends the dialog unless it is hosted as a page.
    void EndUnlessPage(int result);

    const SiblingProgram& m_program;
    CString m_strCompaniesReply;
    CString m_strExportPath;
    const CBolag* m_pBolag = nullptr;
    CString m_strKundNr;
    CString m_strInfo;
    int m_nLastCompany = -1;
    CString m_strCompanyFolders;
    CString m_strDataFolder;
};

class COpenBokslutCOM : public COpenSiblingCOM {
public:
    // templateId -1 stands for 205.
    explicit COpenBokslutCOM(int templateId = -1, QWidget* parent = nullptr);

protected:
    bool GetRequestCustomerNumber(bool& send, CString& number) const override;
    void AddExportAttributes(std::vector<SiblingAttribute>& attributes) const override;
    bool ShowsCallProgress() const override { return true; }
};

class COpenSamtrakCOM : public COpenSiblingCOM {
public:
    explicit COpenSamtrakCOM(QWidget* parent = nullptr);

    // The company query with the folder and, when it succeeds, the dialog:
    // 1 when it ended with OK, else 0.
    int RunForPath(const CString& folder);

    // Export "TAB" (the statement templates) in place of "SMK".
    bool m_bTemplateMode = false;
    // The folder below which the client-manager program keeps its
    // customers' folders; by default the folder above this start's data
    // folder.
    CString m_strClientBaseFolder;

    bool OnInitDialog() override;

    // Command 1365: another customer's folder below the client base folder.
    void BrowseDataFolder();

protected:
    bool GetRequestCustomerNumber(bool& send, CString& number) const override;
    void AddExportAttributes(std::vector<SiblingAttribute>& attributes) const override;
    bool MayBrowse() const override;
    void OnBrowse() override { BrowseDataFolder(); }
    // The folder picker starting in the folder; false when cancelled.
    virtual bool PickFolder(CString& folder);
};

// The start guide's and the template import's way to a template of other
// group accounts: the picker in template mode over the folder, the file the
// other installation exported.
void InstallTemplateFetch();
