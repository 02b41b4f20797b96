// The facts the system-information dialog shows: the row tables (label and
// kind of value) and the value of each kind, read from the running system
// and the application's folders. Apart from the dialog, so the values are
// tested without a window.
#pragma once

#include <vector>

#include "platform/CString.h"

// Kinds of value of a row.
enum SystemInfoKind : int {
    kInfoOperatingSystem = 1,
    kInfoWindowsVersion = 2,
    kInfoAvailableMemory = 3,
    kInfoFreeMemoryPercent = 4,
    kInfoProgramFolder = 5,
    kInfoWindowsFolder = 6,
    kInfoSystemFolder = 7,
    kInfoTempFolder = 8,
    kInfoGroupFolder = 11,
    kInfoSharedFolder = 12,
    kInfoSettingsFolder = 13,
    kInfoDocumentsFolder = 14,
    kInfoLogFolder = 15,
};

// A row: the label's string id, its text and the kind of its value.
struct SystemInfoRow {
    unsigned labelId;
    const char* label;
    int kind;
};

inline constexpr unsigned kProgramDataFilesLabel = 59834;  // "Programmets datafiler"

// The default table (7 rows) and the about box's (6 rows).
const std::vector<SystemInfoRow>& DefaultSystemInfoRows();
const std::vector<SystemInfoRow>& AboutSystemInfoRows();

// The memory figures of a meminfo file (/proc/meminfo form): the available
// memory in kilobytes and the share in use in percent; false when the file
// cannot be read or lacks MemTotal or MemAvailable.
struct MemoryStatus {
    unsigned long long availableKb = 0;
    unsigned loadPercent = 0;
};
bool ReadMemoryStatus(const CString& meminfoPath, MemoryStatus& status);

// Whether a row of the kind shows a folder (the rows "Öppna mapp ..." can
// open).
bool IsFolderInfoKind(int kind);
// Whether such a row's value is a folder that exists (the item is enabled).
bool CanOpenInfoFolder(const CString& value);

// The value a row shows; the memory rows read meminfoPath. The about box's
// "Programmets datafiler" row shows the documents folder.
CString GetSystemInfoValue(const SystemInfoRow& row, const CString& meminfoPath);
