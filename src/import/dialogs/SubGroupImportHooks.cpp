/*
 * Connects the shell's sub-group import to the import dialogs and the SIE header reader by storing
 * functions in the shell's service tables. Nothing is read or shown at installation; the dialogs
 * and the file reading come when the shell calls a stored function.
 */
#include "import/dialogs/SubGroupImportHooks.h"

#include "import/arimport/ImportBokslutDlg.h"
#include "import/dialogs/ImportBokComVilkenDlg.h"
#include "import/dialogs/OpenSiblingCOM.h"
#include "import/sources/SieFileHeader.h"
#include "model/company/Bolag.h"
#include "model/services/ShellServices.h"
#include "shell/frame/MainFrame.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/groupio/SubGroupImport.h"

void InstallSubGroupImport() {
    GroupIoServicesState& services = GroupIoServices();
    services.readSubGroupHead = [](const CString& path, SubGroupFileHead& head) {
        CSieFileHeader read;
        if (ReadSieFileHeader(path, read) != 1) return false;
        head.orgNr = read.orgNr;
        head.start = read.start;
        head.end = read.end;
        head.scopeDate = read.scopeDate;
        head.nameDate = DateFromFileName(path);
        return true;
    };
    // When the other installation cannot be reached, the file way is preselected. The two results
    // are written only if the dialog ends with 1.
    services.chooseSubGroupWay = [](bool reachable, bool& fromFile, bool& details) {
        CImportBokComVilkenDlg dialog(CMainFrame::Get());
        dialog.m_bDirectOffered = reachable;
        if (!reachable) dialog.m_choice = IDC_VILKEN_FILE;
        if (dialog.DoModal() != 1) return false;
        fromFile = dialog.GetChoice() == IDC_VILKEN_FILE;
        details = dialog.GetImportDetails();
        return true;
    };
    // An empty folder means no customer number is set. The empty text is returned when the query
    // fails or the user cancels.
    services.fetchSubGroupFile = [](const CBolag& company, const CString& folder) {
        COpenSamtrakCOM picker(CMainFrame::Get());
        picker.SetCompany(&company);
        if (!folder.IsEmpty()) picker.SetCustomerNumber(company.m_strKundNr);
        return picker.RunForPath(folder) == 1 ? picker.GetExportPath() : CString();
    };
    // The flag passed on is false here and true for the annual-report import below.
    ShellServices().importSubGroupValues = [](CBolag& company) { return ImportSubGroupValues(company, false); };
    ShellServices().checkImportFileCompany = [](CBolag& company) { CheckImportFileCompany(company); };
    (void)SetSubGroupArImport([](CBolag& company, bool) { return ImportSubGroupValues(company, true); });
}
