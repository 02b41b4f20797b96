// The version strings of the running program ("ProductName",
// "ProductVersion", "FileVersion"). They are fixed when the program is built
// and kept under the Swedish language and the Western code page (041d04e4),
// as the Windows program's version resource had them. Other files carry no
// version information on this system: their answers are "?" and false.
#pragma once

#include <cstdint>

#include "platform/CString.h"

// The value of the key in the file's version strings, or "?" when the file
// has none or no table holds the key.
CString GetVersionString(const CString& filePath, const char* key);
// GetVersionString of the running program.
CString GetModuleVersionString(const char* key);

// The fixed part of a version resource (52 bytes).
struct CFixedFileInfo {
    uint32_t signature = 0;
    uint32_t structVersion = 0;
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    uint32_t fileFlagsMask = 0;
    uint32_t fileFlags = 0;
    uint32_t fileOS = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
    uint32_t fileDateMS = 0;
    uint32_t fileDateLS = 0;
};
static_assert(sizeof(CFixedFileInfo) == 52);

inline constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

class CModuleVersion : public CFixedFileInfo {
public:
    CModuleVersion() = default;
    virtual ~CModuleVersion() = default;

    // Reads the version of the module (null: the running program); true when
    // it was read and carries the signature.
    bool Load(const char* modulePath = nullptr);
    // The value under the loaded translation, or an empty text.
    CString GetStringValue(const char* key) const;

    uint16_t GetLanguage() const { return m_language; }
    uint16_t GetCodePage() const { return m_codePage; }

private:
    bool m_loaded = false;
    uint16_t m_language = 0;
    uint16_t m_codePage = 0;
};
