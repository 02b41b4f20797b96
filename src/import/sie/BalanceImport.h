// The balance import of one company: the dispatcher that asks for the
// source (ImportBalancesForCompany), the SIE import (ImportSieForCompany),
// the end-of-import check (CheckImportResult) and the remapping command
// (EditKoppling).
//
// Nothing reaches the company before the review dialog ends with OK; then
// the company's account list is replaced by a copy of the reviewed one and
// its balances go into its table columns (CBolag::ImportSaldon).
//
// The dialogs are run through CBalanceImportUi, which the program leaves at
// its default (each dialog modal) and tests replace with scripted runs.
#pragma once

#include "platform/CString.h"

class CBolag;
class CFTabDlg;
class CImportSaldoDlg2;
class CImportSaldoSamtrakDlg;
class CImportSieDlg;
class CKopplingDlg;
class COpenBokslutCOM;
class CSieImportFileListDlg;

// How the import shows its dialogs and reaches the SIE folder.
class CBalanceImportUi {
public:
    virtual ~CBalanceImportUi() = default;
    // Each dialog shown modally: the source dialog (1 "&Nästa >>", 2
    // cancel), the file list (1, 0, -1), the review (1, 0, -1), the
    // year-end program's export dialog (1, 0, -1) and the mapping dialog
    // (1 OK).
    virtual int RunSourceDialog(CImportSieDlg& dialog);
    virtual int RunFileList(CSieImportFileListDlg& dialog);
    virtual int RunReview(CImportSaldoDlg2& dialog);
    virtual int RunSiblingExport(COpenBokslutCOM& dialog);
    virtual int RunMapping(CKopplingDlg& dialog);
    // The company choice of command 33218 (1 "&Fortsätt ...").
    virtual int RunCompanyChoice(CImportSaldoSamtrakDlg& dialog);
    // The company's SIE folder (the application's; empty without it) and
    // the folder to remember after a file was chosen (standalone only).
    virtual CString GetCompanySieFolder(const CBolag* company);
    virtual void SaveSieFolder(const CString& filePath);
    // A company prepared for imported balances: the program option "Visa
    // inte importvarningen från kkr/mkr till kr" is switched on (the
    // application's; nothing without it).
    virtual void SwitchOffUnitImportWarning();
};

// Installs the UI (null: the default) and returns the one it replaces.
CBalanceImportUi* SetBalanceImportUi(CBalanceImportUi* ui);
CBalanceImportUi& GetBalanceImportUi();

// The results of ImportSieForCompany.
enum SieImportResult : int { kSieImportBack = -1, kSieImportStopped = 0, kSieImportStored = 1 };

// The import dispatcher for the company, with the company-table window's
// dialog or none.
void ImportBalancesForCompany(CBolag* company, CFTabDlg* window);
// The SIE import of the company: 1 stored, 0 stopped, -1 back to the
// choice of source.
int ImportSieForCompany(CBolag& company);
// The expected fiscal year "YYYYMMDD-YYYYMMDD": the parent company's own
// for the parent company, else the group's.
CString ExpectedSieFiscalYear(const CBolag& company);
// The chart name put into the info line's "{b:Kontoplan:} %s".
CString SieInfoChartName(int chartType);
// The end-of-import check: the mapping dialog when an unmapped account
// carries an amount, else the warning about accounts on no row, else
// "Importen klar".
void CheckImportResult(CBolag& company);
// The mapping dialog for the company's accounts; true when it ended with
// OK.
bool EditKoppling(CBolag& company);
