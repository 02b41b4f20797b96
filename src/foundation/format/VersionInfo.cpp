/*
 * Answers version queries from constants built into the program. The free functions and
 * CModuleVersion look keys up in one shared table, and a given path gets an answer only when it is
 * the running program's own file. CModuleVersion gives texts only after a successful Load.
 */
#include "foundation/format/VersionInfo.h"

#include "foundation/format/StrUtil.h"
#include "platform/BuildVersion.h"
#include "platform/CharCase.h"
#include "platform/FileSystem.h"

namespace {

constexpr uint16_t kSwedish = 0x041D;
constexpr uint16_t kWesternCodePage = 0x04E4;

struct VersionString {
    const char* key;
    const char* value;
};

constexpr VersionString kStrings[] = {
    {"ProductName", SAMTRAK_PRODUCT_NAME},
    {"ProductVersion", SAMTRAK_PRODUCT_VERSION},
    {"FileVersion", SAMTRAK_FILE_VERSION},
};

// Case is ignored, so "fileversion" finds "FileVersion"; null means no such key, and each caller
// picks its own fallback.
const char* FindString(const char* key) {
    if (!key) return nullptr;
    for (const VersionString& entry : kStrings)
        if (cp1252::CompareNoCase(entry.key, key) == 0) return entry.value;
    return nullptr;
}

bool IsRunningProgram(const CString& path) {
    const CString self = filesys::GetRunningProgramPath();
    return !self.IsEmpty() && filesys::IsSameEntry(path, self);
}

}  // namespace

CString GetVersionString(const CString& filePath, const char* key) {
    if (!IsRunningProgram(filePath)) return "?";
    const char* value = FindString(key);
    return value ? CString(value) : CString("?");
}

CString GetModuleVersionString(const char* key) {
    const char* value = FindString(key);
    return value ? CString(value) : CString("?");
}

bool CModuleVersion::Load(const char* modulePath) {
    m_codePage = 1252;
    // Assigning through the base resets only the inherited fields, so after a failed load they are
    // zero while m_language keeps its earlier value.
    static_cast<CFixedFileInfo&>(*this) = CFixedFileInfo();
    m_loaded = false;
    if (modulePath && !IsRunningProgram(modulePath)) return false;

    signature = kFixedFileInfoSignature;
    structVersion = 0x00010000;
    // Major goes in the high word and minor in the low: 2.5.1 would give 0x00020005 here and
    // 0x00010000 below.
    fileVersionMS = productVersionMS = (SAMTRAK_VERSION_MAJOR << 16) | SAMTRAK_VERSION_MINOR;
    fileVersionLS = productVersionLS = SAMTRAK_VERSION_PATCH << 16;
    fileFlagsMask = 0x3F;
    fileType = 1;  // an application
    m_language = kSwedish;
    m_codePage = kWesternCodePage;
    m_loaded = true;
    return signature == kFixedFileInfoSignature;
}

CString CModuleVersion::GetStringValue(const char* key) const {
    if (!m_loaded || m_language != kSwedish || m_codePage != kWesternCodePage) return CString();
    const char* value = FindString(key);
    return value ? CString(value) : CString();
}
