// The table export that both grid families run: the file dialog, the title
// row and the rows through a CPExport, and for a workbook the sheet, widths,
// fonts, bold cells, alignments, number formats, fitted columns, repeated
// title row and page header, then the offer to open the workbook. A batch of
// several tables into one workbook calls it once per table with one
// exporter: the file is chosen and opened for index 0 and written for the
// last index only.
#pragma once

#include <memory>

#include "gridprint/export/Export.h"

class QWidget;

// What the export asks of a table (rows and columns from 0).
class CExportTable {
public:
    static constexpr int kWholeRow = -99;

    virtual ~CExportTable() = default;
    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    virtual int GetColumnWidthTwips(int col) = 0;
    virtual CString GetColumnTitle(int col) = 0;
    virtual CString GetCellText(int row, int col) = 0;
    virtual int GetCellType(int row, int col) = 0;
    // col kWholeRow: whether the whole row is bold.
    virtual bool IsCellBold(int row, int col) = 0;
    // True and the alignment when the table gives one.
    virtual bool GetCellHorzAlign(int row, int col, int& alignment) = 0;
};

// Results 1 done, 0 failed, 2 cancelled (ExportResult).
int ExportTableTo(CExportTable& table, QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                  int tableIndex, const char* sheetName);

// The grid data sources (CPGridData, CPGridData2) start their exports here,
// through the export installed at start-up (InstallTableExport, which main()
// calls). They reach the export's dialogs, files and workbook writer only
// through these two, so that a program that reads and writes a group but
// never exports (a tool that only opens one) links none of them and starts
// without loading the window libraries. Without an installed export,
// RunTableExport answers kExportFailed (and writes a trace line) and
// NewTableExporter null.
int RunTableExport(CExportTable& table, QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                   int tableIndex, const char* sheetName);
std::unique_ptr<CPExport> NewTableExporter();
// Makes ExportTableTo the export that RunTableExport runs.
void InstallTableExport();

// A sheet name without the characters a sheet name cannot hold
// (: \ / * ? [ ]), cut to 31 characters.
CString CleanSheetName(const char* name);
// Whether the 0-based column is one of the settings' auto-fit columns.
bool IsAutoFitColumn(const CString& autoFitColumns, int column);

inline constexpr int kMaxExcelColumns = 256;
