// Layout of the program's string table, gathered at build time from the
// *.strings.inc files of every source folder (see src/CMakeLists.txt).
#pragma once

struct ResStringEntry {
    unsigned id;
    const char* text;  // cp1252
};

extern const ResStringEntry g_resStrings[];
extern const unsigned g_resStringCount;
