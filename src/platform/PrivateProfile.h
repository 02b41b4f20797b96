// Settings files in the private-profile format: lines "[section]" followed by
// lines "key=value". This is the one reader and writer of such files in the
// program; the settings layers of the library and the application's own
// profile calls all go through it.
//
// Rules (those of the Windows profile functions the program was written
// against):
//   - a missing file, section or key reads as the caller's default;
//   - section and key names are compared without regard to case (cp1252);
//     blanks around names and values are ignored; a value enclosed in a
//     matching pair of double quotes or apostrophes is read without them;
//   - writing a value replaces the key's value where the key stands, or adds
//     the key at the end of its section, or adds the section at the end of
//     the file; the file is created on the first write (its folder is not);
//   - writing no value (null) removes the key, writing no key (null)
//     removes the section with all its lines;
//   - lines that are neither a section header nor a key (comments, blank
//     lines) are kept as they are.
// The file holds cp1252 bytes; every line is written with CR LF. A write
// goes to a temporary file beside the settings file that then replaces it,
// so a crash never leaves half a settings file. Nothing is cached: every read
// sees the file as it is on disk, every write reaches it at once.
//
// Paths are the program's cp1252 texts; they are turned into UTF-8 file
// names here.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/CString.h"

namespace profile {

// The value of key in section, or def when the file, the section or the key
// is missing. A null def reads as the empty text.
CString GetPrivateProfileString(const char* section, const char* key, const char* def, const CString& file);

// The value of key read as an integer: optional blanks, an optional sign,
// then decimal digits, or hexadecimal ones after "0x"; reading stops at the
// first other character (no digits give 0). def when the key is missing or
// its value is empty.
int GetPrivateProfileInt(const char* section, const char* key, int def, const CString& file);

// Writes value under key in section (see the rules above). A null value
// removes the key, a null key removes the section. True when the file was
// written or nothing had to change; false when the arguments cannot name a
// change (no section, empty file name; a line break anywhere, a ']' in the
// section, a key that is blank, holds a '=' or begins with '[') or the file
// cannot be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const CString& file);

// The text of a settings file read once (such as a parameter file that is
// read whole and then deleted), parsed once and then asked any number of
// times with the reading rules above: the first section of a name counts,
// and in it the first key of a name.
class CProfileText {
public:
    explicit CProfileText(std::string_view text);

    // The value of key in section, or def (a null def reads as the empty
    // text).
    CString GetString(const char* section, const char* key, const char* def) const;
    bool HasSection(const char* section) const;

private:
    struct Section {
        std::vector<std::pair<std::string, std::string>> keys;  // name and value, in file order
    };
    const Section* Find(std::string_view section) const;

    std::vector<Section> m_sections;
    // Section names in upper case (cp1252) to their index.
    std::unordered_map<std::string, size_t> m_index;
};

}  // namespace profile
