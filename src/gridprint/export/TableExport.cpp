/*
 * Writes one table per call into an exporter that several calls may share and, on the last call,
 * completes the output. RunTableExport follows a pointer that InstallTableExport sets to
 * ExportTableTo, which runs the work in Run and turns exceptions into a failed result. The
 * exporter carries the open target from call to call, so the tables of a batch must come in index
 * order from 0, and the batch must stop at the first result other than kExportDone.
 */
#include "gridprint/export/TableExport.h"

#include <cstdlib>

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/ResString.h"
#include "foundation/values/Num.h"
#include "printroad/job/PrinterSystem.h"
#include "uiframework/desktop/PApp.h"

namespace {

enum : unsigned {
    kIdExcelExtension = 926,
    kIdExcelFilter = 927,
    kIdTextExtension = 928,
    kIdTextFilter = 929,
    kIdTooManyColumns = 930,
    kIdExcelDone = 931,
    kIdExcelDoneButtons = 932,
};

enum : int { kOpenWorkbook = 1, kOpenFolder = 2, kClose = 3 };

int Run(CExportTable& table, QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
        int tableIndex, const char* sheetName) {
    const bool first = tableIndex == 0;
    const bool last = tableIndex == tableCount - 1;
    CString sheet;
    if (sheetName) sheet = CleanSheetName(sheetName);

    CString extension;
    CString filter;
    if (first && settings.kind == kExportExcel) {
        extension = LoadResString(kIdExcelExtension);
        filter = LoadResString(kIdExcelFilter);
    } else if (first && settings.kind == kExportTextFile) {
        extension = LoadResString(kIdTextExtension);
        filter = LoadResString(kIdTextFilter);
    }

    const int rows = table.GetRowCount();
    const int cols = table.GetColumnCount();
    // Checked before a file is chosen or opened: 256 columns pass, 257 fail. In a later table of a
    // batch the failure still comes before Finish, so the workbook is not saved.
    if (settings.kind == kExportExcel && cols > kMaxExcelColumns) {
        MessageWarning(kIdTooManyColumns);
        return kExportFailed;
    }

    if (first) {
        exporter.m_kind = settings.kind;
        exporter.m_columnCount = cols;
        exporter.m_rowsEnded = 0;
        // A workbook needs '.', since SetCell recognises only numbers written with it and
        // WriteValue passes amounts on as numbers only then.
        exporter.m_decimalChar = settings.kind == kExportExcel ? '.' : CNum::GetDecimalSeparator();
        // Only a file needs choosing; the clipboard takes the text as it is.
        const bool toFile = settings.kind == kExportTextFile || settings.kind == kExportExcel;
        // The chosen path lands in settings.path, which Finish and the offer to open read later,
        // so the last call of a batch needs settings that still hold it.
        if (toFile && !exporter.AskExportFile(parent, settings.path, settings.askForFile, extension, filter,
                                              settings.dialogTitle))
            return kExportCancelled;
        if (!exporter.Open(settings.path, settings.orientation)) return kExportFailed;
    }
    const bool excel = exporter.m_kind == kExportExcel;
    CPExcel& xl = exporter.m_excel;

    if (excel) {
        // All sheets are made up front so that each later call finds its own by number.
        // SelectSheet also returns to row 1, so it must come before the first WriteValue.
        if (first) xl.EnsureSheetCount(tableCount);
        xl.SelectSheet(tableIndex + 1, sheetName ? sheet.c_str() : nullptr);
        xl.SetPageOrientation(settings.orientation);
        for (int c = 0; c < cols; ++c)
            if (!xl.SetSheetColumnWidth(c + 1, table.GetColumnWidthTwips(c))) return kExportFailed;
        if (cols > 0 && !xl.SetBold(1, 1, 1, cols)) return kExportFailed;
    }

    for (int c = 0; c < cols; ++c) {
        // Type 1 makes ConvertValue put a "'" before a workbook title, so a title such as 2024
        // stays a text instead of becoming a number.
        if (!exporter.WriteValue(table.GetColumnTitle(c), 1, c)) return kExportFailed;
        if (excel && !xl.SetWrapText(1, c + 1)) return kExportFailed;
    }
    if (!exporter.EndRow()) return kExportFailed;

    (void)exporter.SetRangeFont(settings.titleFontName, settings.titleFontSize, 1, 1, 1, cols);  // a look only
    (void)exporter.SetRangeFont(settings.bodyFontName, settings.bodyFontSize, 2, 1, rows + 1, cols);

    // The title fills sheet row 1, so data row r stands in sheet row r + 2, and the last one in
    // row rows + 1.
    for (int r = 0; r < rows; ++r) {
        const bool boldRow = table.IsCellBold(r, CExportTable::kWholeRow);
        if (boldRow && excel && !xl.SetBold(r + 2, 1, r + 2, cols)) return kExportFailed;
        for (int c = 0; c < cols; ++c) {
            // A type ConvertValue does not know, such as 5, ends the export here.
            if (!exporter.WriteValue(table.GetCellText(r, c), table.GetCellType(r, c), c)) return kExportFailed;
            if (!boldRow && excel && table.IsCellBold(r, c) && !xl.SetBold(r + 2, c + 1, r + 2, c + 1))
                return kExportFailed;
        }
        if (!exporter.EndRow()) return kExportFailed;
    }

    if (excel) {
        // The last data row decides a column's alignment and number format.
        if (rows > 0) {
            // With three data rows, the alignment covers sheet rows 1 to 4, title included, and
            // the number format rows 2 to 4.
            for (int c = 0; c < cols; ++c) {
                int alignment = 0;
                if (!table.GetCellHorzAlign(rows - 1, c, alignment))
                    alignment = table.GetCellType(rows - 1, c) == 1 ? 0 : 2;
                (void)xl.SetAlignment(c + 1, 1, rows + 1, alignment);  // a look only
                (void)xl.SetNumberFormat(c + 1, 2, rows + 1, table.GetCellType(rows - 1, c));
            }
        }
        // Fitting measures the texts as shown, so it has to follow the cells and their number
        // formats.
        for (int c = 0; c < cols; ++c)
            if (IsAutoFitColumn(settings.autoFitColumns, c) && !xl.AutoFitColumn(c + 1)) return kExportFailed;
        xl.SetPrintTitleRows();
        xl.SetPageHeader(settings.leftHeaderFont + settings.leftHeader,
                         settings.centreHeaderFont + settings.centreHeader,
                         settings.rightHeaderFont + settings.rightHeader);
    }

    if (last) {
        if (!exporter.Finish(settings.path)) return kExportFailed;
        if (settings.offerToOpen && settings.kind == kExportExcel) {
            IPrintUi* ui = GetPrintUi();
            const int answer =
                ui ? ui->AskQuestion(LoadResString(kIdExcelDone), LoadResString(kIdExcelDoneButtons), kOpenWorkbook,
                                     kClose)
                   : kClose;
            if (answer == kOpenWorkbook) (void)OpenWithShell(settings.path);  // the desktop reports its own failure
            if (answer == kOpenFolder) (void)OpenFolder(GetFolderOfPath(settings.path), true, false);
        }
    }
    return kExportDone;
}

struct InstalledTableExport {
    int (*run)(CExportTable&, QWidget*, ExportSettings&, CPExport&, int, int, const char*) = nullptr;
    std::unique_ptr<CPExport> (*newExporter)() = nullptr;
};

// Both pointers stay null until InstallTableExport runs, so they are tested before each call.
InstalledTableExport g_tableExport;

}  // namespace

int RunTableExport(CExportTable& table, QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                   int tableIndex, const char* sheetName) {
    if (!g_tableExport.run) {
        WriteTraceLog("Tabellexport: ingen export installerad");
        return kExportFailed;
    }
    return g_tableExport.run(table, parent, settings, exporter, tableCount, tableIndex, sheetName);
}

std::unique_ptr<CPExport> NewTableExporter() {
    return g_tableExport.newExporter ? g_tableExport.newExporter() : nullptr;
}

void InstallTableExport() {
    g_tableExport.run = ExportTableTo;
    g_tableExport.newExporter = [] { return std::make_unique<CPExport>(); };
}

// Characters are dropped before the cut, so they do not count towards the 31: "Q1/Q2" gives
// "Q1Q2". Null or "[]" gives an empty name, with which SelectSheet leaves the sheet's name alone.
CString CleanSheetName(const char* name) {
    CString clean;
    for (const char* p = name ? name : ""; *p; ++p) {
        switch (*p) {
        case ':':
        case '\\':
        case '/':
        case '*':
        case '?':
        case '[':
        case ']':
            break;
        default:
            clean += *p;
        }
    }
    return clean.Left(31);
}

bool IsAutoFitColumn(const CString& autoFitColumns, int column) {
    if (autoFitColumns.IsEmpty()) return false;
    if (autoFitColumns.CompareNoCase("ALL") == 0) return true;
    int pos = 0;
    const CString& list = autoFitColumns;
    // For "0\t3" the entries start at 0 and 2; the last one sets pos to the length, 3, so start
    // becomes 4 and the loop ends.
    for (int start = 0; start <= list.GetLength(); start = pos + 1) {
        pos = list.Find('\t', start);
        if (pos < 0) pos = list.GetLength();
        CString entry = list.Mid(start, pos - start);
        entry.Trim();
        // atoi gives 0 for a text without digits, so without the digits test an entry such as "x"
        // would select column 0.
        if (!entry.IsEmpty() && entry.SpanIncluding("0123456789") == entry && std::atoi(entry.c_str()) == column)
            return true;
    }
    return false;
}

// After an exception the exporter is left unfinished and must not take another table; destroying
// it discards an unsaved file.
int ExportTableTo(CExportTable& table, QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                  int tableIndex, const char* sheetName) {
    CWaitCursorScope wait;
    try {
        return Run(table, parent, settings, exporter, tableCount, tableIndex, sheetName);
    } catch (...) {
        // Whatever a table or the writer throws ends the export as failed.
        return kExportFailed;
    }
}
