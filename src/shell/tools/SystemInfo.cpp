/*
 * Supplies label rows and works out the value text for each. GetSystemInfoValue switches on a
 * row's kind and asks the system version, the meminfo reader, the application support object or a
 * folder helper. A value that cannot be had is an empty string, which CanOpenInfoFolder rejects.
 * Asking for the log folder also creates it, so that row is not a pure read.
 */
#include "shell/tools/SystemInfo.h"

#include <QDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/env/AppSupport.h"
#include "foundation/env/OSVersionInfo.h"
#include "foundation/files/Path.h"
#include "foundation/files/FileTree.h"
#include "foundation/format/ResString.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr unsigned kIdTraceLogFolder = 841;  // "Xeld/"

// A folder as the rows show it: ending in '/'.
CString AsFolder(CString folder) {
    // An empty name stays empty; adding the slash would turn a missing folder into the root "/".
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/') folder += '/';
    return folder;
}

CString FolderOfFile(const CString& path) {
    const int slash = path.ReverseFind('/');
    // The slash is kept: "/a/b.ini" gives "/a/". A bare file name gives an empty string.
    return slash < 0 ? CString() : path.Left(slash + 1);
}

// The folder of the trace log, made when missing.
CString TraceLogFolder() {
    CString folder;
    if (!GetSpecialFolder(folder, CSIDL_APPDATA)) return CString();
    // AsFolder supplies the slash between the two parts.
    folder = AsFolder(folder) + LoadResString(kIdTraceLogFolder);
    CreateFolderTree(folder);
    return folder;
}

}  // namespace

const std::vector<SystemInfoRow>& DefaultSystemInfoRows() {
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    static const std::vector<SystemInfoRow> rows{
        {1807, "Operativsystem", kInfoOperatingSystem},
        {1810, "Tillgängligt användarminne", kInfoFreeMemoryPercent},
        {1811, "Sökväg programmet", kInfoProgramFolder},
        {1817, "Datakatalog", kInfoGroupFolder},
        {1819, "Sökväg inifil", kInfoSettingsFolder},
        {1820, "Sökväg exporterade filer", kInfoDocumentsFolder},
        {1830, "Sökväg loggfil", kInfoLogFolder},
    };
    return rows;
}

const std::vector<SystemInfoRow>& AboutSystemInfoRows() {
    // Unlike the default table it has no row for exported files, and its group folder row carries
    // kProgramDataFilesLabel, which GetSystemInfoValue tests to choose another folder.
    static const std::vector<SystemInfoRow> rows{
        {1807, "Operativsystem", kInfoOperatingSystem},
        {1810, "Tillgängligt användarminne", kInfoFreeMemoryPercent},
        {1811, "Sökväg programmet", kInfoProgramFolder},
        {kProgramDataFilesLabel, "Programmets datafiler", kInfoGroupFolder},
        {1819, "Sökväg inifil", kInfoSettingsFolder},
        {1830, "Sökväg loggfil", kInfoLogFolder},
    };
    return rows;
}

bool ReadMemoryStatus(const CString& meminfoPath, MemoryStatus& status) {
    std::ifstream in(meminfoPath.c_str());
    if (!in) return false;
    unsigned long long total = 0;
    unsigned long long available = 0;
    bool haveTotal = false;
    bool haveAvailable = false;
    std::string line;
    while (std::getline(in, line)) {
        unsigned long long value = 0;
        // The blank in the format matches any run of spaces, so the padded columns of meminfo are
        // read.
        if (std::sscanf(line.c_str(), "MemTotal: %llu", &value) == 1) {
            total = value;
            haveTotal = true;
        } else if (std::sscanf(line.c_str(), "MemAvailable: %llu", &value) == 1) {
            available = value;
            haveAvailable = true;
        }
    }
    // A zero total would divide by zero, and more available than total would wrap the unsigned
    // subtraction. On failure status is left untouched.
    if (!haveTotal || !haveAvailable || total == 0 || available > total) return false;
    status.availableKb = available;
    // With 8000 in total and 2000 available this is 6000 * 100 / 8000 = 75, and the free memory
    // row shows 25%. The division rounds down, so the free share rounds up.
    status.loadPercent = static_cast<unsigned>((total - available) * 100 / total);
    return true;
}

// Spans the folder kinds of SystemInfoKind, 5 to 8 and 11 to 15; 9 and 10 are no kinds.
bool IsFolderInfoKind(int kind) { return (kind >= 5 && kind <= 8) || (kind >= 11 && kind <= 15); }

bool CanOpenInfoFolder(const CString& value) { return !value.IsEmpty() && IsFolder(value); }

CString GetSystemInfoValue(const SystemInfoRow& row, const CString& meminfoPath) {
    // May be null; the rows that need it are then empty.
    const CAppSupport* support = GetAppSupport();
    switch (row.kind) {
    case kInfoOperatingSystem: return COSVersionInfo().GetText();
    case kInfoAvailableMemory:
    case kInfoFreeMemoryPercent: {
        MemoryStatus status;
        if (!ReadMemoryStatus(meminfoPath, status)) return CString();
        char text[40];
        if (row.kind == kInfoAvailableMemory)
            std::snprintf(text, sizeof text, "%llu KB", status.availableKb);
        else
            std::snprintf(text, sizeof text, "%u%%", 100 - status.loadPercent);
        return CString(text);
    }
    case kInfoProgramFolder: return support ? AsFolder(support->GetProgramFolder()) : CString();
    case kInfoTempFolder: return AsFolder(FromQString(QDir::tempPath()));
    case kInfoGroupFolder:
        // The about box's row shows the program's documents folder; the
        // current group folder of an open group stays as it is.
        if (row.labelId == kProgramDataFilesLabel) return support ? support->GetDocumentsFolder() : CString();
        return support ? AsFolder(support->GetDataFolder()) : CString();
    case kInfoSharedFolder: return support ? support->GetCommonDataFolder() : CString();
    case kInfoSettingsFolder: return support ? FolderOfFile(support->GetSettingsFile()) : CString();
    case kInfoDocumentsFolder: return support ? support->GetDocumentsFolder() : CString();
    case kInfoLogFolder: return TraceLogFolder();
    // Kinds without a case above, such as kInfoWindowsVersion, show nothing.
    default: return CString();
    }
}
