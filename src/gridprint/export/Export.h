// The one target through which tables leave the program as data: a
// tab-separated text file, the clipboard, or a sheet of an .xlsx workbook.
// The table exports of the grid data sources and the application's own
// workbook exports write through it cell by cell and row by row.
//
// Export results are 1 done, 0 failed, 2 cancelled by the user.
#pragma once

#include "gridprint/export/Excel.h"
#include "foundation/files/ReplacingFile.h"
#include "platform/CString.h"

class QWidget;

enum ExportKind : int { kExportTextFile = 0, kExportClipboard = 1, kExportExcel = 2, kExportNone = 3 };
enum ExportResult : int { kExportFailed = 0, kExportDone = 1, kExportCancelled = 2 };

// The description of one table export, owned by the caller.
struct ExportSettings {
    CString path;                  // the file; filled in by the file dialog
    int kind = kExportNone;        // ExportKind
    int orientation = 2;           // of the Excel sheet: 2 landscape, else portrait
    CString leftHeader;
    CString leftHeaderFont = "&\"Arial\"&8";
    CString centreHeader;
    CString centreHeaderFont = "&\"Arial,Bold\"&12";
    CString rightHeader;
    CString rightHeaderFont = "&\"Arial\"&8";
    CString titleFontName = "Arial";
    int titleFontSize = 9;
    CString bodyFontName = "Arial";
    int bodyFontSize = 8;
    bool askForFile = true;        // show the file dialog even when a path is set
    CString dialogTitle;           // of the file dialog (text 925 by default)
    bool offerToOpen = true;       // after an Excel export, offer to open it
    // "ALL", or 0-based column numbers separated by tabs: columns fitted to
    // their contents.
    CString autoFitColumns;

    // The application's defaults.
    ExportSettings();
};

// The application's name for the same record.
using ExcelExportSettings = ExportSettings;

class CPExport {
public:
    CPExport() = default;
    CPExport(const CPExport&) = delete;
    CPExport& operator=(const CPExport&) = delete;
    // A workbook or text file not finished is discarded: no partial file
    // is left and an earlier file of that name stays.
    virtual ~CPExport() = default;

    // Chooses the file: the save dialog when the path names no file or ask
    // is set (again when the user confirms the bare pattern); false when
    // the user cancels. An existing file stays until the new one is
    // complete.
    bool AskExportFile(QWidget* parent, CString& path, bool ask, const CString& defaultExtension,
                       const CString& filter, const CString& dialogTitle);
    bool Open(const CString& path, int orientation);
    bool WriteCell(const CString& text, int column);
    // Converts the text by its type id and writes it; false for a type it
    // does not know.
    bool WriteValue(const CString& text, int type, int column);
    bool EndRow();
    bool Finish(const CString& path);
    bool SetRangeFont(const CString& fontName, int size, int firstRow, int firstColumn, int lastRow, int lastColumn);

    // The text a value of the type is written as; false for a type not
    // written.
    bool ConvertValue(const CString& text, int type, CString& out) const;

    int m_kind = kExportNone;
    int m_columnCount = 0;
    int m_rowsEnded = 0;
    CReplacingFile m_file;
    CString m_line;
    CPExcel m_excel;
    char m_decimalChar = '.';
};
