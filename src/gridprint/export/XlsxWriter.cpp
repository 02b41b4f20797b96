// The one place where a workbook meets libxlsxwriter. Texts cross from the
// program's cp1252 into UTF-8 here. Rows are written in order, each whole,
// so the library can keep only one row in memory (its constant-memory mode).
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gridprint/export/Workbook.h"
#include "platform/CodePage.h"

namespace {

// The settings one library format is made of, used as a map key. Each default means "not set", so
// a key left as it is asks for no format at all. A setting added here must also go into operator<
// and into the first test of FormatCache::Get; otherwise two different looks would share one
// format, or the setting would be dropped.
struct FormatKey {
    bool bold = false;
    bool wrap = false;
    // -1 for none; 0, 1 and 2 are left, centre and right, as FormatCache::Get maps them.
    int alignment = -1;
    std::string numberFormat;
    std::string fontName;
    double fontSize = 0;

    friend bool operator<(const FormatKey& a, const FormatKey& b) {
        return std::tie(a.bold, a.wrap, a.alignment, a.numberFormat, a.fontName, a.fontSize) <
               std::tie(b.bold, b.wrap, b.alignment, b.numberFormat, b.fontName, b.fontSize);
    }
};

// Makes each distinct format once per workbook. The formats belong to the library's workbook and
// are freed when it closes, so pointers from here must not be used after workbook_close.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}

    lxw_format* Get(const FormatKey& key) {
        // Null is the library's way to say "default format", so a key with nothing set adds no
        // format to the workbook.
        if (!key.bold && !key.wrap && key.alignment < 0 && key.numberFormat.empty() && key.fontName.empty() &&
            key.fontSize <= 0)
            return nullptr;
        auto it = m_formats.find(key);
        if (it != m_formats.end()) return it->second;
        lxw_format* format = workbook_add_format(m_workbook);
        // The null is not put in the map, so a later request for the same key tries again; until
        // then the cells are written unformatted.
        if (!format) return nullptr;
        if (key.bold) format_set_bold(format);
        if (key.wrap) format_set_text_wrap(format);
        switch (key.alignment) {
        case 0:
            format_set_align(format, LXW_ALIGN_LEFT);
            break;
        case 1:
            format_set_align(format, LXW_ALIGN_CENTER);
            break;
        case 2:
            format_set_align(format, LXW_ALIGN_RIGHT);
            break;
        default:
            break;  // general
        }
        if (!key.numberFormat.empty()) format_set_num_format(format, key.numberFormat.c_str());
        if (!key.fontName.empty()) format_set_font_name(format, key.fontName.c_str());
        if (key.fontSize > 0) format_set_font_size(format, key.fontSize);
        m_formats.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* m_workbook;
    std::map<FormatKey, lxw_format*> m_formats;
};

std::string Utf8(const CString& text) { return codepage::Cp1252ToUtf8(text.view()); }

// The last of a column's runs that holds the row; null for none.
const CWorksheet::ColumnRun* RunOf(const std::vector<CWorksheet::ColumnRun>* runs, int row) {
    if (!runs) return nullptr;
    // Searched from the back so that a later run overrides an earlier one: with runs 0 to 9 and
    // then 5 to 5, row 5 gets the second run and row 6 the first.
    for (auto it = runs->rbegin(); it != runs->rend(); ++it)
        if (row >= it->firstRow && row <= it->lastRow) return &*it;
    return nullptr;
}

// What decides a cell's format, by the settings that apply to it: the same
// settings give the same format, and a column's cells mostly share them.
struct CellLook {
    uint8_t flags = 0;
    bool date = false;
    // The pointers are compared by address, not by content. Two runs with equal settings therefore
    // count as different looks, which costs only a lookup, since FormatCache leads both to the
    // same format. They point into the sheet, which must stay unchanged while it is written.
    const CWorksheet::ColumnRun* alignment = nullptr;
    const CWorksheet::ColumnRun* numberFormat = nullptr;
    const CWorksheet::RangeFont* font = nullptr;

    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The format of each column's last cell, and what decided it.
struct ColumnFormat {
    const std::vector<CWorksheet::ColumnRun>* alignments = nullptr;
    const std::vector<CWorksheet::ColumnRun>* numberFormats = nullptr;
    bool known = false;
    CellLook look;
    lxw_format* format = nullptr;
};

bool WriteSheet(lxw_workbook* workbook, const CWorksheet& sheet, FormatCache& formats) {
    // The library answers null for a sheet name it does not accept, such as one already used in
    // the workbook, and the whole export then fails.
    lxw_worksheet* ws = workbook_add_worksheet(workbook, Utf8(sheet.name).c_str());
    if (!ws) return false;
    if (sheet.landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    for (const auto& [column, width] : sheet.columnWidths)
        if (worksheet_set_column(ws, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width,
                                 nullptr) != LXW_NO_ERROR)
            return false;
    if (sheet.repeatFirstRow && worksheet_repeat_rows(ws, 0, 0) != LXW_NO_ERROR) return false;
    if (sheet.hasHeader) {
        // The codes &L, &C and &R open the left, centre and right parts of the header in a single
        // string.
        const std::string header =
            Utf8("&L" + sheet.headerLeft + "&C" + sheet.headerCentre + "&R" + sheet.headerRight);
        lxw_header_footer_options options = {};
        // The library takes margins in inches, and there are 72 points to the inch: 36 points
        // become 0.5.
        options.margin = sheet.headerMarginPoints / 72.0;
        // A header the format refuses is left out; the sheet is written
        // without it.
        if (worksheet_set_header_opt(ws, header.c_str(), &options) == LXW_NO_ERROR)
            worksheet_set_margins(ws, -1, -1, sheet.topMarginPoints / 72.0, -1);
    }

    // The settings of each column, found once; a cell's format is made
    // (or found among those made) only when its settings differ from those
    // of the cell above it.
    size_t widest = 0;
    // Rows may differ in length; the longest one sizes the column table, so every cell index below
    // has an entry.
    for (const std::vector<CWorkbookCell>& line : sheet.rows) widest = std::max(widest, line.size());
    std::vector<ColumnFormat> columns(widest);
    // Settings for a column that no row reaches are passed over, since there is no cell to format.
    for (const auto& [column, runs] : sheet.alignments)
        if (column >= 0 && static_cast<size_t>(column) < widest) columns[static_cast<size_t>(column)].alignments = &runs;
    for (const auto& [column, runs] : sheet.numberFormats)
        if (column >= 0 && static_cast<size_t>(column) < widest)
            columns[static_cast<size_t>(column)].numberFormats = &runs;

    for (int r = 0; r < sheet.RowCount(); ++r) {
        const std::vector<CWorkbookCell>& line = sheet.rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(line.size()); ++c) {
            const CWorkbookCell& cell = line[static_cast<size_t>(c)];
            ColumnFormat& column = columns[static_cast<size_t>(c)];
            CellLook look;
            // Other flag bits are masked out, so that they do not make two cells with the same
            // format look different.
            look.flags = cell.flags & (CWorkbookCell::kBold | CWorkbookCell::kWrap);
            look.date = cell.kind == CWorkbookCell::kDate;
            look.alignment = RunOf(column.alignments, r);
            look.numberFormat = RunOf(column.numberFormats, r);
            look.font = sheet.FontAt(r, c);
            if (!column.known || !(column.look == look)) {
                FormatKey key;
                key.bold = (look.flags & CWorkbookCell::kBold) != 0;
                key.wrap = (look.flags & CWorkbookCell::kWrap) != 0;
                key.alignment = look.alignment ? look.alignment->alignment : -1;
                if (look.numberFormat) key.numberFormat = Utf8(look.numberFormat->format);
                // A date is stored as a plain serial number and would show as one without a number
                // format. The column's own format goes first.
                if (look.date && key.numberFormat.empty()) key.numberFormat = "yyyy-mm-dd";
                if (look.font) {
                    key.fontName = Utf8(look.font->name);
                    key.fontSize = look.font->size;
                }
                column.known = true;
                column.look = look;
                column.format = formats.Get(key);
            }
            lxw_format* format = column.format;
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            lxw_error error = LXW_NO_ERROR;
            switch (cell.kind) {
            case CWorkbookCell::kText:
                error = worksheet_write_string(ws, row, col, Utf8(sheet.TextOf(cell)).c_str(), format);
                break;
            case CWorkbookCell::kNumber:
                error = worksheet_write_number(ws, row, col, cell.number, format);
                break;
            case CWorkbookCell::kDate: {
                // The date is packed as year, month and day digits: 20240315 gives 2024, 315 %
                // 100... that is 202403 % 100 = 3, and 15.
                const long packed = static_cast<long>(cell.number);
                lxw_datetime date = {static_cast<int>(packed / 10000), static_cast<int>(packed / 100 % 100),
                                     static_cast<int>(packed % 100), 0, 0, 0};
                error = worksheet_write_datetime(ws, row, col, &date, format);
                break;
            }
            default:
                // An empty cell is stored only to carry its format, such as a font; without one
                // there is nothing to write.
                if (format) error = worksheet_write_blank(ws, row, col, format);
                break;
            }
            // The first cell the library refuses ends the sheet, for instance a text longer than
            // its limit of 32767 characters.
            if (error != LXW_NO_ERROR) return false;
        }
    }
    return true;
}

}  // namespace

bool WriteWorkbookXlsx(const CWorkbook& book, const char* nativePath) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(nativePath, &options);
    if (!workbook) return false;
    // One cache serves all sheets, since formats belong to the workbook and not to a sheet.
    FormatCache formats(workbook);
    bool ok = true;
    for (const CWorksheet& sheet : book.sheets) {
        if (!WriteSheet(workbook, sheet, formats)) {
            ok = false;
            break;
        }
    }
    // Closing writes the file; it also frees the workbook after a failure.
    const lxw_error closed = workbook_close(workbook);
    // Both must succeed. Closing runs after a failed sheet too, so callers must go by this result
    // and not by whether a file exists.
    return ok && closed == LXW_NO_ERROR;
}
