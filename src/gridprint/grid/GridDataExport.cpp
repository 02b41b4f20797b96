#include "gridprint/export/TableExport.h"
#include "gridprint/grid/GridData.h"

namespace {

// The grid data source as the table export asks it.
class CGridDataTable : public CExportTable {
public:
    explicit CGridDataTable(CPGridData& data) : m_data(data) {}
    int GetRowCount() override { return m_data.GetRowCount(); }
    int GetColumnCount() override { return m_data.GetColumnCount(); }
    int GetColumnWidthTwips(int col) override { return m_data.GetColumnWidthTwips(col); }
    CString GetColumnTitle(int col) override { return m_data.GetColumnTitle(col); }
    CString GetCellText(int row, int col) override { return m_data.GetCellText(row, col); }
    int GetCellType(int row, int col) override { return m_data.GetCellType(row, col); }
    bool IsCellBold(int row, int col) override { return m_data.IsCellBold(row, col); }
    bool GetCellHorzAlign(int row, int col, int& alignment) override {
        return m_data.GetCellHorzAlign(row, col, alignment);
    }

private:
    CPGridData& m_data;
};

}  // namespace

int CPGridData::ExportTable(QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                            int tableIndex, const char* sheetName) {
    CGridDataTable table(*this);
    return RunTableExport(table, parent, settings, exporter, tableCount, tableIndex, sheetName);
}

int CPGridData::Export(QWidget* parent, ExportSettings& settings) {
    // Made by the installed export: an exporter made here would link the
    // workbook writer into every program that holds a grid's data.
    const std::unique_ptr<CPExport> exporter = NewTableExporter();
    if (!exporter) return kExportFailed;
    return ExportTable(parent, settings, *exporter, 1, 0, nullptr);
}
