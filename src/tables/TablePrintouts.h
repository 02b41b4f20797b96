// The tables' printouts for the print centre, the table windows' previews
// and their Excel exports: the company tables, the group table with its
// column ticks, the company's account listing and the closing check.
// InstallTables() installs them in PrintoutProviders().
#pragma once

#include <memory>

class CGroupTableColumns;
class CKTabData;

void InstallTablePrintouts();

// The columns a group-table window shows, as the Excel export takes them:
// its screen ticks, read and written on the window's own data.
std::unique_ptr<CGroupTableColumns> MakeShownGroupTableColumns(CKTabData& data);
