/*
 * Builds a description of the running system from the os-release text and the names uname reports.
 * Both constructors pass their texts to Fill, which takes the version numbers from the kernel
 * release and the edition from os-release; GetText then joins the stored parts. Texts read from
 * the system are converted from UTF-8 to cp1252 before Fill sees them.
 */
#include "foundation/env/OSVersionInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/CodePage.h"

namespace {

CString ReadOsRelease() {
    // The second path is tried only when the first cannot be opened. If neither opens, the empty
    // text makes Fill fall back on "Linux".
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return codepage::Utf8ToCp1252(text.str());
    }
    return CString();
}

// The value of KEY=value in os-release form: quotes removed, backslash
// escapes resolved.
CString OsReleaseValue(const CString& text, const char* key) {
    const std::string prefix = std::string(key) + "=";
    std::istringstream lines(text.str());
    std::string line;
    while (std::getline(lines, line)) {
        // The key must start the line and be followed by '=', so NAME does not match PRETTY_NAME,
        // nor VERSION match VERSION_ID.
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string raw = line.substr(prefix.size());
        std::string value;
        char quote = 0;
        for (size_t i = 0; i < raw.size(); ++i) {
            const char ch = raw[i];
            // Only a quote in first place opens a quoted value, which ends at the next unescaped
            // quote of its kind; within single quotes a backslash is an ordinary character.
            if (quote == 0 && (ch == '"' || ch == '\'') && value.empty() && i == 0) {
                quote = ch;
            } else if (ch == quote) {
                break;
            } else if (ch == '\\' && quote != '\'' && i + 1 < raw.size()) {
                value += raw[++i];
            } else {
                value += ch;
            }
        }
        return CString(value);
    }
    return CString();
}

// The leading number of the text from pos on, moving pos past it and one
// separator.
int NextNumber(const std::string& text, size_t& pos) {
    int value = 0;
    bool any = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        any = true;
        // Bounds long digit runs: the value was at most 16777215 before the last digit, so it ends
        // at 167772159 or less and the int cannot overflow.
        if (value > 0xFFFFFF) break;
    }
    if (any && pos < text.size() && text[pos] == '.') ++pos;
    return any ? value : 0;
}

}  // namespace

COSVersionInfo::COSVersionInfo() {
    struct utsname names;
    CString release, machine;
    if (uname(&names) == 0) {
        release = codepage::Utf8ToCp1252(names.release);
        machine = codepage::Utf8ToCp1252(names.machine);
    }
    Fill(ReadOsRelease(), release, machine);
    m_terminalOrRemote = std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_CLIENT") != nullptr;
}

COSVersionInfo::COSVersionInfo(const CString& osRelease, const CString& kernelRelease, const CString& machine) {
    Fill(osRelease, kernelRelease, machine);
}

void COSVersionInfo::Fill(const CString& osRelease, const CString& kernelRelease, const CString& machine) {
    m_kernelRelease = kernelRelease;
    m_machine = machine;
    size_t pos = 0;
    const std::string& release = kernelRelease.str();
    // The calls share pos and must stay in this order: "6.1.0-18-amd64" gives 6, 1 and 0, and
    // nothing from the '-' on is read.
    m_major = NextNumber(release, pos);
    m_minor = NextNumber(release, pos);
    m_build = NextNumber(release, pos) & 0xFFFF;

    m_64bit = machine.Find("64") >= 0;

    m_edition = OsReleaseValue(osRelease, "PRETTY_NAME");
    if (m_edition.IsEmpty()) {
        m_edition = OsReleaseValue(osRelease, "NAME");
        const CString version = OsReleaseValue(osRelease, "VERSION");
        if (!m_edition.IsEmpty() && !version.IsEmpty()) m_edition += " " + version;
    }
    if (m_edition.IsEmpty()) m_edition = "Linux";
}

CString COSVersionInfo::GetText() const {
    CString text = m_edition;
    if (!m_machine.IsEmpty()) text += m_64bit ? ", 64-bit" : ", 32-bit";
    if (!m_kernelRelease.IsEmpty()) text += " (Linux " + m_kernelRelease + ")";
    return text;
}

void COSVersionInfo::GetText(char* buffer) const {
    constexpr int kBufferSize = 256;
    const CString text = GetText();
    // One byte is kept for the terminator: a text of 256 or more characters is cut to 255.
    const int length = text.GetLength() < kBufferSize ? text.GetLength() : kBufferSize - 1;
    std::memcpy(buffer, text.c_str(), static_cast<size_t>(length));
    buffer[length] = '\0';
}
