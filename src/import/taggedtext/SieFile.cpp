/*
 * Reads and writes text files of records, each a '#' keyword with blank-separated fields, quoted
 * texts and blocks in braces. CSieFile holds one open file at a time: ReadLine hands out
 * normalised lines, and WriteRecord builds a line with AppendSieField and sends it through
 * WriteBytes. The free functions take a line apart: GetSieQuoteMask tells which characters are
 * quoted, NormaliseSieLine and GetSieField rest on that mask, and the getters for keywords, texts,
 * numbers and amounts rest on GetSieField. Fields count from 0, which is the keyword itself.
 */
#include "import/taggedtext/SieFile.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/CharCase.h"
#include "platform/CodePage.h"

namespace {

// Blank, tab, CR, LF, vertical tab and form feed.
bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void TrimLineEnd(std::string& s) {
    while (!s.empty() && IsLineSpace(s.back())) s.pop_back();
}

constexpr int kOutside = 0;
constexpr int kInside = 1;
// Set by NormaliseSieLine alone, on top of the mask it gets, to mark characters to drop.
constexpr int kDelete = 2;

// The first '}' at or after from that does not stand inside quotes, or npos.
size_t FindBlockEnd(const std::string& s, const std::vector<int>& mask, size_t from) {
    // Braces do not nest: the first unquoted '}' ends the block, however many '{' came before it.
    for (size_t j = from; j < s.size(); ++j)
        if (s[j] == '}' && mask[j] != kInside) return j;
    return std::string::npos;
}

}  // namespace

CSieFile::~CSieFile() {
    if (m_open) CloseFile();
}

bool CSieFile::OpenRead(const CString& path) {
    // An object can be opened again; the file it held is closed first, so its handle is not lost.
    CloseFile();
    m_file = std::fopen(filesys::ResolveForRead(path).c_str(), "rb");
    m_open = m_file != nullptr;
    return m_open;
}

bool CSieFile::OpenWrite(const CString& path) {
    CloseFile();
    // Binary mode, because the writers put CR LF in themselves; an existing file is emptied.
    m_file = std::fopen(filesys::ResolveForWrite(path).c_str(), "wb");
    m_open = m_file != nullptr;
    m_writeError = false;
    return m_open;
}

// May be called with nothing open. Clearing m_file is what makes later reads and writes refuse.
bool CSieFile::CloseFile() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_open = false;
    return true;
}

// Gives the next line that is not blank. End of file and a read error both return false and leave
// the caller's line untouched.
bool CSieFile::ReadLine(CString& line) {
    if (!m_file) return false;
    std::string text;
    char* buffer = nullptr;
    size_t capacity = 0;
    for (;;) {
        // getline allocates the buffer and reuses it on each round, so it is freed once on either
        // way out.
        const ssize_t got = getline(&buffer, &capacity, m_file);
        if (got <= 0) {
            std::free(buffer);
            return false;
        }
        text.assign(buffer, static_cast<size_t>(got));
        // What text mode does: the line feed ends the line, and the CR of a
        // CR LF goes with it.
        if (text.back() == '\n') {
            text.pop_back();
            if (!text.empty() && text.back() == '\r') text.pop_back();
        }
        TrimLineEnd(text);
        if (!text.empty()) break;
    }
    std::free(buffer);
    CString normal(std::move(text));
    NormaliseSieLine(normal);
    // Unless m_ansi is set, the file's bytes are code page 437 and callers get 1252. WriteRecord
    // does the reverse.
    line = m_ansi ? normal : codepage::Cp437ToCp1252(normal.view());
    return true;
}

// Null fields are left out altogether, without a blank, so the fields after one move up a place.
// Returns 1 when written, 0 when no file is open or the write fails.
int CSieFile::WriteRecord(const char* keyword, const char* field1, const char* field2, const char* field3,
                          const char* field4, const char* field5, const char* field6, const char* field7) {
    if (!m_file) return 0;
    CString record("#");
    record += keyword;
    for (const char* field : {field1, field2, field3, field4, field5, field6, field7}) AppendSieField(record, field);
    record += "\r\n";
    return WriteBytes(m_ansi ? record.str() : codepage::Cp1252ToCp437(record.view()));
}

int CSieFile::WriteEmptyLine() {
    if (!m_file) return 0;
    return WriteBytes("\r\n");
}

int CSieFile::WriteBytes(const std::string& bytes) {
    // Flushed at once, so that a full disk fails this record and not,
    // unseen, the closing of the file.
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() || std::fflush(m_file) != 0) {
        // The stream's error state is cleared so that a later record can be tried, while
        // m_writeError stays set until the next OpenWrite.
        std::clearerr(m_file);
        m_writeError = true;
        return 0;
    }
    return 1;
}

// One mark per character; both quote marks count as inside. For a "b c" the marks are 0 0 1 1 1 1
// 1. A quote after a backslash does not open or close a text.
std::vector<int> GetSieQuoteMask(const CString& text) {
    const std::string& s = text.str();
    std::vector<int> mask(s.size(), kOutside);
    bool inside = false;
    bool afterBackslash = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (afterBackslash) {
            mask[i] = inside ? kInside : kOutside;
        } else if (inside) {
            mask[i] = kInside;
            if (c == '"') inside = false;
        } else if (c == '"') {
            mask[i] = kInside;
            inside = true;
        }
        afterBackslash = c == '\\';
    }
    return mask;
}

void NormaliseSieLine(CString& line) {
    std::string& s = line.str();
    if (s.empty()) return;
    std::vector<int> mask = GetSieQuoteMask(line);
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\t' && mask[i] == kOutside) s[i] = ' ';
    // Each blank followed by another is dropped, so the last of a run stays. Tabs had to become
    // blanks first for mixed runs to shrink too.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == ' ' && s[i + 1] == ' ' && mask[i] != kInside) mask[i] = kDelete;
    // The loop above left one blank of a leading run; it goes as well, or field 0 would be empty
    // instead of the keyword.
    if (s[0] == ' ') {
        size_t last = 0;
        while (last + 1 < s.size() && s[last + 1] == ' ') ++last;
        mask[last] = kDelete;
    }
    std::string rebuilt;
    rebuilt.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        if (mask[i] != kDelete) rebuilt += s[i];
    TrimLineEnd(rebuilt);
    s = std::move(rebuilt);
}

// Skips n fields from the start, then returns the one it stands at, with its quotes but without a
// block's braces. In #OBJ {1 "a}"} 5 field 1 is 1 "a}" and field 2 is 5, since the quoted '}' ends
// nothing. Too few fields or an unclosed block give an empty string.
CString GetSieField(const CString& line, char separator, int n) {
    const std::string& s = line.str();
    const std::vector<int> mask = GetSieQuoteMask(line);
    size_t pos = 0;
    while (n >= 1) {
        // A brace inside a quoted text (reached over a quoted blank) starts
        // no block.
        if (pos < s.size() && s[pos] == '{' && mask[pos] == kOutside) {
            const size_t end = FindBlockEnd(s, mask, pos);
            if (end == std::string::npos) return CString();
            pos = end + 1;
            --n;
            if (pos < s.size() && s[pos] == separator) ++pos;
        } else {
            const size_t sep = s.find(separator, pos);
            if (sep == std::string::npos) return CString();
            pos = sep + 1;
            // A quoted separator moves the position on but does not count as the end of a field.
            if (mask[sep] == kOutside) --n;
        }
    }
    if (pos < s.size() && s[pos] == '{') {
        const size_t end = FindBlockEnd(s, mask, pos + 1);
        if (end == std::string::npos) return CString();
        return CString(std::string_view(s).substr(pos + 1, end - pos - 1));
    }
    size_t end = pos;
    while (end < s.size() && !(s[end] == separator && mask[end] != kInside)) ++end;
    return CString(std::string_view(s).substr(pos, end - pos));
}

CString GetSieFieldText(const CString& line, int n) {
    CString field = GetSieField(line, ' ', n);
    const std::string& f = field.str();
    if (f.empty() || f.front() != '"' || f.back() != '"') return field;
    // A lone quote mark is both first and last character; without this test the length f.size() -
    // 2 would wrap round.
    if (f.size() < 2) return CString();
    std::string text = f.substr(1, f.size() - 2);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops the backslash before a quote, undoing QuoteSieField; other backslashes stay.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') continue;
        out += text[i];
    }
    return CString(std::move(out));
}

// The list is tab-separated and must be in upper case, as only the line's keyword is converted. A
// null list counts as empty.
int GetSieKeywordIndex(const CString& line, const char* keywords) {
    if (line == "{") return kSieBlockStart;
    if (line == "}") return kSieBlockEnd;
    const CString field = GetSieField(line, ' ', 0);
    if (field.GetLength() < 2 || field[0] != '#') return kSieNoKeyword;
    CString keyword = field.Mid(1);
    const int blank = keyword.Find(' ');
    if (blank >= 0) keyword = keyword.Left(blank);
    keyword.MakeUpper();
    // Tabs on both sides make only whole entries match. With the list VER, TRANS, the keyword
    // #trans is found at position 4 with one tab before it, giving index 1.
    const std::string framedKeyword = "\t" + keyword.str() + "\t";
    const std::string framedList = "\t" + std::string(keywords ? keywords : "") + "\t";
    const size_t at = framedList.find(framedKeyword);
    if (at == std::string::npos) return kSieNoKeyword;
    // Each keyword before the match has its tab in front of it.
    int index = 0;
    for (size_t i = 0; i < at; ++i)
        if (framedList[i] == '\t') ++index;
    return index;
}

CString QuoteSieField(const CString& text) {
    if (text.FindOneOf("\" \t") < 0) return text;
    std::string out = "\"";
    for (char c : text.str()) {
        if (c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return CString(std::move(out));
}

void AppendSieField(CString& record, const char* field) {
    if (!field) return;
    record += ' ';
    record += QuoteSieField(CString(field));
}

CLong GetSieFieldLong(const CString& line, int n) {
    const CString field = GetSieFieldText(line, n);
    CLong value;
    if (field.IsEmpty()) {
        value.SetInvalid();
        return value;
    }
    const std::string& s = field.str();
    size_t i = 0;
    while (i < s.size() && cp1252::IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int64_t magnitude = 0;
    // Capping at 2^32 on each digit keeps the product from overflowing, yet stays beyond the
    // 32-bit range, so 99999999999 ends as 2147483647.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        magnitude = std::min<int64_t>(magnitude * 10 + (s[i] - '0'), int64_t{1} << 32);
    const int64_t number = negative ? -magnitude : magnitude;
    value.SetValue(static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX)));
    return value;
}

CNum2 GetSieFieldAmount(const CString& line, int n) {
    const CString field = GetSieFieldText(line, n);
    CNum2 amount;
    // An empty field becomes invalid, so callers can tell it from a zero amount.
    if (field.IsEmpty()) amount.SetInvalid();
    else amount.Parse(field, '.', CNum::kCharProcess);
    return amount;
}

CString SieAmountText(const CNum& amount) { return amount.Format(CNum::kStyleTrimmed, '.', CNum::kCharNone); }

// The qualified calls use CPDate's own functions even if a derived class overrides them. An unset
// date gives an empty text.
CString FormatTypeValue(const CPDate& date) { return date.CPDate::IsSet() ? date.CPDate::Format(2, 0) : CString(); }

CString NormaliseSieAmount(const char* text) {
    CNum6 amount;
    amount.Parse(text, CNum::kCharProcess, CNum::kCharProcess);
    return SieAmountText(amount);
}

CString NormaliseSieDate(const char* text) {
    CPDate date;
    date.SetText(text ? text : "");
    return FormatTypeValue(date);
}

// Only index 0 counts, so the list's first entry is the one looked for. A file that cannot be
// opened also gives false, and the destructor closes the file on an early return.
bool SieFileHasKeyword(const CString& path, const char* keywords) {
    CSieFile file;
    if (!file.OpenRead(path)) return false;
    CString line;
    while (file.ReadLine(line))
        if (GetSieKeywordIndex(line, keywords) == 0) return true;
    return false;
}
