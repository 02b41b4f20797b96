#include "platform/PrivateProfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CharCase.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace profile {
namespace {

std::string_view TrimView(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && cp1252::IsSpace(s[b])) ++b;
    while (e > b && cp1252::IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool SameName(std::string_view a, std::string_view b) { return cp1252::CompareNoCase(a, b) == 0; }

// One line of the file, without its line end.
struct Line {
    std::string text;
    bool isHeader = false;
    bool isKey = false;
    std::string_view Name() const {
        // Header: between '[' and the last ']'. Key: before the first '='.
        std::string_view t = TrimView(text);
        if (isHeader) return TrimView(t.substr(1, t.rfind(']') - 1));
        if (isKey) return TrimView(t.substr(0, t.find('=')));
        return {};
    }
    std::string_view Value() const {
        std::string_view t = text;
        return TrimView(t.substr(t.find('=') + 1));
    }
};

Line Classify(std::string text) {
    Line line;
    line.text = std::move(text);
    const std::string_view t = TrimView(line.text);
    if (!t.empty() && t.front() == '[' && t.rfind(']') != 0 && t.rfind(']') != std::string_view::npos) {
        line.isHeader = true;
    } else if (t.find('=') != std::string_view::npos) {
        line.isKey = true;
    }
    return line;
}

// A settings file copied from Windows may spell its name in other letter
// case: reads and rewrites find it whatever the case; a new file gets the
// name as the program spells it.
std::string FsPath(const CString& file) {
    const std::string existing = filesys::ResolveForRead(file);
    struct stat st {};
    if (::stat(existing.c_str(), &st) == 0) return existing;
    return filesys::ResolveForWrite(file);
}

// The lines of a file's text, without their line ends.
void SplitLines(std::string_view content, std::vector<Line>& lines) {
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = content.size();
        std::string text(content.substr(start, end - start));
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back(Classify(std::move(text)));
        start = last ? end : end + 1;
    }
}

// The lines of the file; false when it does not exist or cannot be read.
bool ReadLines(const CString& file, std::vector<Line>& lines) {
    std::ifstream in(FsPath(file), std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return false;
    SplitLines(all.str(), lines);
    return true;
}

// A value as it is read: without a matching pair of double quotes or
// apostrophes around it.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string UpperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = cp1252::ToUpper(c);
    return upper;
}

// Index of the header of section, or -1.
int FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].isHeader && SameName(lines[i].Name(), section)) return static_cast<int>(i);
    return -1;
}

// One past the last line of the section whose header is at header.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
    size_t i = header + 1;
    while (i < lines.size() && !lines[i].isHeader) ++i;
    return i;
}

int FindKey(const std::vector<Line>& lines, size_t header, std::string_view key) {
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].isKey && SameName(lines[i].Name(), key)) return static_cast<int>(i);
    return -1;
}

// Writes the lines to a temporary file beside the target and renames it over
// the target, keeping the target's permissions when it exists.
bool WriteLines(const CString& file, const std::vector<Line>& lines) {
    const std::string path = FsPath(file);
    std::string content;
    for (const Line& line : lines) {
        content += line.text;
        content += "\r\n";
    }
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    bool ok = true;
    size_t done = 0;
    while (ok && done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) unlink(temp.c_str());
    return ok;
}

bool HasLineBreak(const char* text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

}  // namespace

CString GetPrivateProfileString(const char* section, const char* key, const char* def, const CString& file) {
    const CString fallback(def ? def : "");
    if (!section || !key || file.IsEmpty()) return fallback;
    std::vector<Line> lines;
    if (!ReadLines(file, lines)) return fallback;
    const int header = FindSection(lines, TrimView(section));
    if (header < 0) return fallback;
    const int at = FindKey(lines, static_cast<size_t>(header), TrimView(key));
    if (at < 0) return fallback;
    return CString(Unquoted(lines[static_cast<size_t>(at)].Value()));
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const CString& file) {
    const CString text = GetPrivateProfileString(section, key, "", file);
    if (text.IsEmpty()) return def;
    const std::string& s = text.str();
    size_t i = 0;
    while (i < s.size() && cp1252::IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    uint32_t value = 0;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        for (i += 2; i < s.size(); ++i) {
            const char c = s[i];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else break;
            value = value * 16u + static_cast<uint32_t>(digit);
        }
    } else {
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(s[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const CString& file) {
    if (!section || file.IsEmpty()) return false;
    // A line break, a '=' in a key, a key beginning with '[' (its line would
    // read as a section header) or a ']' in a section name would change the
    // file's structure (and could plant other keys); such a write is
    // refused.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    if (std::strchr(section, ']') || (key && std::strchr(key, '='))) return false;
    const std::string_view sectionName = TrimView(section);
    if (key && (TrimView(key).empty() || TrimView(key).front() == '[')) return false;

    std::vector<Line> lines;
    ReadLines(file, lines);
    const int header = FindSection(lines, sectionName);

    if (!key) {  // remove the section
        if (header < 0) return true;
        const size_t end = SectionEnd(lines, static_cast<size_t>(header));
        lines.erase(lines.begin() + header, lines.begin() + static_cast<std::ptrdiff_t>(end));
        return WriteLines(file, lines);
    }
    const std::string_view keyName = TrimView(key);
    const int at = header < 0 ? -1 : FindKey(lines, static_cast<size_t>(header), keyName);
    if (!value) {  // remove the key
        if (at < 0) return true;
        lines.erase(lines.begin() + at);
        return WriteLines(file, lines);
    }
    if (at >= 0) {
        Line& line = lines[static_cast<size_t>(at)];
        line = Classify(std::string(line.Name()) + "=" + value);
    } else if (header >= 0) {
        // After the section's last line that is not blank.
        size_t pos = SectionEnd(lines, static_cast<size_t>(header));
        while (pos > static_cast<size_t>(header) + 1 && TrimView(lines[pos - 1].text).empty()) --pos;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pos), Classify(std::string(keyName) + "=" + value));
    } else {
        lines.push_back(Classify("[" + std::string(sectionName) + "]"));
        lines.push_back(Classify(std::string(keyName) + "=" + value));
    }
    return WriteLines(file, lines);
}

CProfileText::CProfileText(std::string_view text) {
    std::vector<Line> lines;
    SplitLines(text, lines);
    Section* current = nullptr;
    for (const Line& line : lines) {
        if (line.isHeader) {
            // A later section of a name already seen is never read.
            const bool added = m_index.emplace(UpperName(line.Name()), m_sections.size()).second;
            current = added ? &m_sections.emplace_back() : nullptr;
        } else if (line.isKey && current) {
            current->keys.emplace_back(std::string(line.Name()), std::string(Unquoted(line.Value())));
        }
    }
}

const CProfileText::Section* CProfileText::Find(std::string_view section) const {
    const auto at = m_index.find(UpperName(TrimView(section)));
    return at == m_index.end() ? nullptr : &m_sections[at->second];
}

CString CProfileText::GetString(const char* section, const char* key, const char* def) const {
    const CString fallback(def ? def : "");
    if (!section || !key) return fallback;
    const Section* found = Find(section);
    if (!found) return fallback;
    const std::string_view name = TrimView(key);
    for (const auto& [keyName, value] : found->keys)
        if (SameName(keyName, name)) return CString(value);
    return fallback;
}

bool CProfileText::HasSection(const char* section) const { return section && Find(section) != nullptr; }

}  // namespace profile
