// The grid data sources export through the export that main() installs
// (InstallTableExport). A test file that exports includes this header, and
// its test program runs with the export installed, as the program does.
#pragma once

#include <gtest/gtest.h>

#include "gridprint/export/TableExport.h"

class CTableExportInstalled : public ::testing::Environment {
public:
    void SetUp() override { InstallTableExport(); }
};

// One registration for the whole test program, however many files include
// this.
inline ::testing::Environment* const g_tableExportInstalled =
    ::testing::AddGlobalTestEnvironment(new CTableExportInstalled);
