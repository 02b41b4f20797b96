// The editor window's document commands: create, change, delete, move,
// done marking and "Uppgifter ÅR". The bodies are filled in by the branch
// that builds these commands.
#include "annualreport/document/ReportRub.h"
#include "areditor/window/ArDlg.h"

void CArDlg::NewDocumentCmd() {}
void CArDlg::ChangeDetailsCmd() {}
void CArDlg::ModifyDocumentCmd() {}
int CArDlg::RunDocumentDialog(int, int, int) { return 0; }
void CArDlg::DeleteDocument() {}
void CArDlg::MoveDown() {}
void CArDlg::MoveUp() {}
void CArDlg::ToggleDoneCmd() {}
void CArDlg::OpenMatrixCmd() {}
void CArDlg::OpenMatrix() {}
void CArDlg::CreateStandardDocuments() {}

void ToggleDoneMark(CReportRub*, int) {}
