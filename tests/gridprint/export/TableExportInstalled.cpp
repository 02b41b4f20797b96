// The grid data sources export through the export that main() installs; the
// export tests run with it installed, as the program does.
#include <gtest/gtest.h>

#include "gridprint/export/TableExport.h"

namespace {

class TableExportInstalled : public ::testing::Environment {
public:
    void SetUp() override { InstallTableExport(); }
};

[[maybe_unused]] ::testing::Environment* const g_tableExportInstalled =
    ::testing::AddGlobalTestEnvironment(new TableExportInstalled);

}  // namespace
