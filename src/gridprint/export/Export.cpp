#include "gridprint/export/Export.h"

#include <cstdint>

#include "foundation/files/Path.h"
#include "foundation/format/ResString.h"
#include "foundation/values/Num.h"
#include "printroad/job/PrinterSystem.h"
#include "uiframework/text/Clipboard.h"

namespace {

constexpr unsigned kIdExportDialogTitle = 925;

// The text read as an amount of the locale (thousands separators allowed)
// with the decimals (0 to 6), handed to use as a CNum of that class.
template <class Use>
auto WithAmount(const CString& text, int decimals, Use use) {
    auto read = [&](auto amount) {
        amount.Parse(text.c_str(), CNum::kCharProcess, CNum::kCharProcess);
        return use(static_cast<const CNum&>(amount));
    };
    switch (decimals) {
    case 0:
        return read(CNum0());
    case 1:
        return read(CNum1());
    case 2:
        return read(CNum2());
    case 3:
        return read(CNum3());
    case 4:
        return read(CNum4());
    case 5:
        return read(CNum5());
    default:
        return read(CNum6());
    }
}

// The amount written back with the decimals, the decimal character and no
// grouping; an empty text stays empty, one that is no number becomes "#".
CString FormatAmountText(const CString& text, int decimals, char decimalChar) {
    return WithAmount(text, decimals,
                      [&](const CNum& amount) { return amount.Format(CNum::kStylePlain, decimalChar, CNum::kCharNone); });
}

// The decimals an amount type is written with; -1 for the other types.
int AmountDecimals(int type) {
    switch (type) {
    case 2:
    case 4:  // a long integer is written like an int
    case 8:
        return 0;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return type - 8;
    case 3:
    case 14:
        return 6;
    default:
        return -1;
    }
}

constexpr int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

}  // namespace

ExportSettings::ExportSettings() : dialogTitle(LoadResString(kIdExportDialogTitle)) {}

bool CPExport::AskExportFile(QWidget* parent, CString& path, bool ask, const CString& defaultExtension,
                             const CString& filter, const CString& dialogTitle) {
    if (!ask && !GetFileNameOfPath(path).IsEmpty()) return true;
    IPrintUi* ui = GetPrintUi();
    for (;;) {
        CString chosen = path;
        if (!ui || !ui->ShowSaveFileDialog(dialogTitle, defaultExtension, filter, path, chosen) || chosen.IsEmpty())
            return false;
        // The user confirmed the bare pattern ("*.xlsx"): ask again.
        if (chosen.CompareNoCase(defaultExtension) == 0) continue;
        path = chosen;
        return true;
    }
}

bool CPExport::Open(const CString& path, int orientation) {
    switch (m_kind) {
    case kExportTextFile:
        return m_file.Open(path);
    case kExportClipboard:
        m_line.Preallocate(20000);
        return true;
    case kExportExcel:
        return m_excel.OpenWorkbook(orientation);
    default:
        return false;
    }
}

bool CPExport::WriteCell(const CString& text, int column) {
    switch (m_kind) {
    case kExportTextFile:
    case kExportClipboard:
        if (column != 0) m_line += '\t';
        m_line += text;
        return true;
    case kExportExcel:
        return text.IsEmpty() || m_excel.SetCell(column + 1, text);
    case kExportNone:
        return true;
    default:
        return false;
    }
}

bool CPExport::ConvertValue(const CString& text, int type, CString& out) const {
    switch (type) {
    case 1:
        out = m_kind == kExportExcel ? "'" + text : text;
        return true;
    case 6:
    case 7:
    case 15:
    case 16:
    case 17:
    case 18:
        out = text;
        return true;
    default:
        break;
    }
    const int decimals = AmountDecimals(type);
    if (decimals < 0) return false;
    out = FormatAmountText(text, decimals, m_decimalChar);
    return true;
}

bool CPExport::WriteValue(const CString& text, int type, int column) {
    // An amount for the workbook goes in as the number its text would be
    // read as: the text, written with '.' and its decimals, is the number
    // of units of its last decimal over a power of ten, which the division
    // gives to the same double as reading the text (both exact below 2^53,
    // then rounded once). Larger amounts and texts that are no amount take
    // the text's way.
    const int decimals = m_kind == kExportExcel && m_decimalChar == '.' ? AmountDecimals(type) : -1;
    if (decimals >= 0) {
        const bool written = WithAmount(text, decimals, [&](const CNum& amount) {
            const int64_t unit = kPowersOfTen[6 - decimals];
            if (!amount.IsValid() || amount.m_Value % unit != 0) return false;
            const int64_t units = amount.m_Value / unit;
            constexpr int64_t kExact = int64_t{1} << 53;
            if (units > kExact || units < -kExact) return false;
            return m_excel.SetNumber(column + 1,
                                     static_cast<double>(units) / static_cast<double>(kPowersOfTen[decimals]));
        });
        if (written) return true;
    }
    CString out;
    if (!ConvertValue(text, type, out)) return false;
    return WriteCell(out, column);
}

bool CPExport::EndRow() {
    ++m_rowsEnded;
    switch (m_kind) {
    case kExportTextFile: {
        m_line += "\r\n";
        const bool written = m_file.Write(m_line.c_str(), static_cast<size_t>(m_line.GetLength()));
        m_line.Empty();
        return written;
    }
    case kExportClipboard:
        m_line += "\r\n";
        return true;
    case kExportExcel:
        m_excel.NextRow();
        return true;
    default:
        return false;
    }
}

bool CPExport::Finish(const CString& path) {
    switch (m_kind) {
    case kExportTextFile:
        return m_file.Commit();
    case kExportClipboard: {
        CPClipboard clipboard;
        return clipboard.SetText(m_line);
    }
    case kExportExcel:
        return m_excel.SaveAs(path);
    case kExportNone:
        return true;
    default:
        return false;
    }
}

bool CPExport::SetRangeFont(const CString& fontName, int size, int firstRow, int firstColumn, int lastRow,
                            int lastColumn) {
    if (m_kind != kExportExcel) return true;
    return m_excel.SetRangeFont(fontName, size, firstRow, firstColumn, lastRow, lastColumn);
}
