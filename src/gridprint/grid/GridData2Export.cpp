#include "gridprint/grid/GridData2.h"

// The table export of the worksheet grids comes with the exporter.
int CPGridData2::ExportTable(QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                             int tableIndex, const char* sheetName) {
    return 0;
}

int CPGridData2::Export(QWidget* parent, ExportSettings& settings) { return 0; }
