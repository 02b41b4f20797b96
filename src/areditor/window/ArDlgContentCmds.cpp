// The editor window's content commands: fields, formats, property dialogs,
// table rows and the line break in a cell. The bodies are filled in by the
// branch that builds these commands.
#include "annualreport/format/ArCellFormat.h"
#include "areditor/window/ArDlg.h"

void CArDlg::InsertFieldCmd() {}
void CArDlg::BoldCmd() {}
void CArDlg::ItalicCmd() {}
void CArDlg::UnderlineCmd() {}
void CArDlg::SuperscriptCmd() {}
void CArDlg::OnEditProperties() {}
void CArDlg::OpenRowDialog() {}
void CArDlg::OpenCellDialog() {}
void CArDlg::EditTextProperties() {}
void CArDlg::EditHeadingProperties() {}
void CArDlg::DeleteTableRowCmd() {}
void CArDlg::InsertTableRowCmd() {}
int CArDlg::OnDeleteRow() { return 0; }
int CArDlg::OnInsertRow() { return 0; }
void CArDlg::InsertLineBreakCmd() {}
void CArDlg::OnBeforeContextMenu() {}
void CArDlg::ToggleHeadingAttribute(int) {}
void CArDlg::ToggleCellAttribute(int) {}
bool CArDlg::GetCellAttributes(CArCellFormat&) { return false; }
int CArDlg::GetCurrentCellFormat(CArCellFormat&) { return 0; }
