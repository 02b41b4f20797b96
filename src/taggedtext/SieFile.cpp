#include "taggedtext/SieFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "taggedtext/SieLine_p.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

using sie_detail::kPadding;

namespace {

// The first piece of a file read at a time; it grows only for a longer line.
// A file smaller than it gets a piece of its own size, at least the
// smallest.
constexpr size_t kFirstBufferSize = 128 * 1024;
constexpr size_t kSmallestBufferSize = 4096;

}  // namespace

CSieFile::CSieFile(bool ansi) : m_ansi(ansi) {}

CSieFile::~CSieFile() {
    if (m_open) CloseFile();
}

bool CSieFile::OpenRead(const CString& path) {
    CloseFile();
    m_file = std::fopen(filesys::ResolveForRead(path).c_str(), "rb");
    m_open = m_file != nullptr;
    return m_open;
}

bool CSieFile::OpenWrite(const CString& path) {
    CloseFile();
    m_writeError = false;
    if (const int fault = filesys::InjectedFault(filesys::Operation::kOpenForWrite, path)) {
        errno = fault;
        return false;
    }
    m_writePath = path;
    m_file = std::fopen(filesys::ResolveForWrite(path).c_str(), "wb");
    m_open = m_file != nullptr;
    return m_open;
}

bool CSieFile::OpenWriteBeside(const CString& path) {
    CloseFile();
    m_writeError = false;
    CString temp;
    filesys::FileDescriptor fd = filesys::CreateTempFileBeside(path, temp);
    if (!fd) return false;
    if (OpenWriteDescriptor(fd.get(), temp)) {
        (void)fd.Release();  // the stream closes it
        return true;
    }
    fd.Close();
    (void)filesys::DeleteFile(temp);
    return false;
}

bool CSieFile::OpenWriteReplacing(const CString& path) {
    CloseFile();
    m_writeError = false;
    filesys::FileDescriptor fd = filesys::CreateFileReplacing(path);
    if (!fd) return false;
    if (OpenWriteDescriptor(fd.get(), path)) {
        (void)fd.Release();  // the stream closes it
        return true;
    }
    return false;  // the empty new file stays as the name's content
}

bool CSieFile::OpenWriteDescriptor(int fd, const CString& path) {
    m_file = fdopen(fd, "wb");
    m_open = m_file != nullptr;
    if (m_open) m_writePath = path;
    return m_open;
}

bool CSieFile::CloseFile() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_writePath = CString();
    m_open = false;
    m_pos = m_end = m_scanned = m_window = 0;
    m_feeds = 0;
    m_heldFrom = kNothingHeld;
    m_atEnd = false;
    m_lastNul = false;
    return true;
}

bool CSieFile::Refill() {
    // Called once every byte read has been looked at for line feeds.
    if (m_atEnd) return false;
    if (m_pos > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_scanned -= m_pos;
        m_pos = 0;
    }
    // The windows looked at are no longer where they were, and the last
    // may end before bytes that come now.
    m_heldFrom = kNothingHeld;
    if (m_end == m_capacity) {
        // A line longer than the piece: the piece grows to hold it.
        const size_t capacity = m_capacity * 2;
        auto bigger = std::make_unique<char[]>(capacity + kPadding);
        if (m_end > 0) std::memcpy(bigger.get(), m_buffer.get(), m_end);
        m_buffer = std::move(bigger);
        m_capacity = capacity;
    }
    // The stream's own buffer is never used for reading: the file is read
    // straight into the piece.
    ssize_t got;
    do {
        got = ::read(fileno(m_file), m_buffer.get() + m_end, m_capacity - m_end);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += static_cast<size_t>(got);
    return true;
}

[[gnu::always_inline]] inline bool CSieFile::NextLineFeed(size_t& feed) {
    for (;;) {
        if (m_feeds != 0) {
            feed = m_window + static_cast<size_t>(__builtin_ctzll(m_feeds));
            m_feeds &= m_feeds - 1;
            return true;
        }
        if (m_scanned >= m_end) return false;
        // The next window; the one before it stays held when it is whole.
        const size_t length = m_end - m_scanned < 64 ? m_end - m_scanned : 64;
        const sie_detail::WindowBits bits = sie_detail::LookAtWindow(m_buffer.get() + m_scanned, length);
        if (m_heldFrom != kNothingHeld && m_window + 64 == m_scanned) {
            m_changes[0] = m_changes[1];
            m_high[0] = m_high[1];
            m_nuls[0] = m_nuls[1];
            m_heldFrom = m_window;
        } else {
            m_heldFrom = m_scanned;
        }
        m_window = m_scanned;
        m_feeds = bits.feeds;
        m_changes[1] = bits.changes;
        m_high[1] = bits.high;
        m_nuls[1] = bits.nuls;
        m_scanned += length;
    }
}

[[gnu::always_inline]] inline void CSieFile::NeedsOfLine(const char* start, size_t length, bool& normalising,
                                                         bool& conversion, bool& nul, ChangeSpan& span) const {
    const auto from = static_cast<size_t>(start - m_buffer.get());
    if (m_heldFrom == kNothingHeld || from < m_heldFrom) {
        // A line longer than the windows held, or one read across a refill.
        const sie_detail::LineNeeds needs = sie_detail::CheckLine(start, length);
        normalising = needs.normalising;
        conversion = needs.conversion;
        nul = needs.nul;
        span.known = false;
        return;
    }
    // The line ends in the last window (at its line feed or at the end of
    // the file) and begins in it or in the one before.
    const size_t to = from + length;
    const size_t before = m_window - 64;  // where the window before begins
    uint64_t earlier = 0;
    uint64_t later = 0;
    uint64_t high = 0;
    uint64_t nuls = 0;
    if (from < m_window) {
        const uint64_t range = sie_detail::BitRange(from - before, std::min(to, m_window) - before);
        earlier = m_changes[0] & range;
        high |= m_high[0] & range;
        nuls |= m_nuls[0] & range;
    }
    if (to > m_window) {
        const uint64_t range = sie_detail::BitRange(from > m_window ? from - m_window : 0, to - m_window);
        later = m_changes[1] & range;
        high |= m_high[1] & range;
        nuls |= m_nuls[1] & range;
    }
    normalising = (earlier | later) != 0;
    conversion = high != 0;
    nul = nuls != 0;
    if (normalising) {
        span.known = true;
        span.first = (earlier != 0 ? before + static_cast<size_t>(__builtin_ctzll(earlier))
                                   : m_window + static_cast<size_t>(__builtin_ctzll(later))) -
                     from;
        span.last = (later != 0 ? m_window + 63 - static_cast<size_t>(__builtin_clzll(later))
                                : before + 63 - static_cast<size_t>(__builtin_clzll(earlier))) -
                    from;
    }
}

template <class AsIs>
[[gnu::always_inline]] inline bool CSieFile::NextLine(char*& lineStart, size_t& lineLength, bool& conversion,
                                                      AsIs asIs) {
    if (!m_file) return false;
    if (!m_buffer) {
        // A small file (a currency table, a template) gets a piece its own
        // size: it is read on every open of a group.
        size_t capacity = kFirstBufferSize;
        struct stat status {};
        if (fstat(fileno(m_file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
            static_cast<uint64_t>(status.st_size) < capacity)
            capacity = std::max<size_t>(static_cast<size_t>(status.st_size) + 1, kSmallestBufferSize);
        m_buffer = std::make_unique<char[]>(capacity + kPadding);
        m_capacity = capacity;
    }
    for (;;) {
        char* start = m_buffer.get() + m_pos;
        size_t feed;
        size_t length;
        if (NextLineFeed(feed)) {
            length = feed - m_pos;
            m_pos = feed + 1;
        } else {
            if (Refill()) continue;
            if (m_pos == m_end) return false;
            // The last line has no line feed.
            start = m_buffer.get() + m_pos;
            length = m_end - m_pos;
            m_pos = m_end;
        }
        // Trailing white space goes (the CR of a CR LF with it); empty and
        // blank lines are never returned.
        length = sie_detail::TrimmedLength(start, length);
        if (length == 0) continue;
        // Leading blanks and tabs go by starting after them: the indented
        // lines of voucher blocks need no other change as a rule.
        while (*start == ' ' || *start == '\t') {
            ++start;
            --length;
        }
        // Where the rest must change, it changes where it stands in the
        // buffer, which it has been read from already.
        bool normalising;
        ChangeSpan span;
        NeedsOfLine(start, length, normalising, conversion, m_lastNul, span);
        if (asIs(start, length)) {
            conversion = false;
            normalising = false;
        }
        if (normalising) {
            // Exporters write runs of blanks near the start of a line (two
            // blanks after "#TRANS"): only the bytes up to the last run
            // move, where no quote comes before it.
            const size_t dropped = span.known ? sie_detail::CollapseHead(start, length, span.first, span.last)
                                              : sie_detail::kNotCollapsed;
            if (dropped != sie_detail::kNotCollapsed) {
                start += dropped;
                length -= dropped;
            } else {
                length = sie_detail::NormaliseInPlace(start, length);
            }
        }
        lineStart = start;
        lineLength = length;
        return true;
    }
}

bool CSieFile::ReadLine(CString& line) {
    char* start;
    size_t length;
    bool conversion;
    if (!NextLine(start, length, conversion, [](const char*, size_t) { return false; })) return false;
    std::string& text = line.str();
    text.assign(start, length);
    // Converted in the copy: changed bytes in the piece would hold up
    // the copying, which reads them in large blocks.
    if (!m_ansi && conversion) sie_detail::Cp437ToCp1252(start, text.data(), length);
    return true;
}

bool CSieFile::ReadLine(std::string_view& line) {
    char* start;
    size_t length;
    bool conversion;
    if (!NextLine(start, length, conversion, [](const char*, size_t) { return false; })) return false;
    // The line has been looked at already: it is converted in its place.
    if (!m_ansi && conversion) sie_detail::Cp437ToCp1252(start, start, length);
    line = std::string_view(start, length);
    return true;
}

bool CSieFile::ReadRecord(std::string_view& line, const CSieKeywordList& keywords, int& keyword) {
    constexpr int kUnknown = INT_MIN;
    keyword = kUnknown;
    // A record's keyword where it stands: without a quote, a backslash or a
    // byte of the upper half before its first blank or tab, neither the
    // normalisation (which turns that tab into a blank) nor the code page
    // changes it.
    auto asIs = [&](const char* s, size_t length) {
        if (s[0] != '#') return false;
        size_t end = 1;
        for (; end < length && s[end] != ' ' && s[end] != '\t'; ++end) {
            const char c = s[end];
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) >= 0x80) return false;
        }
        keyword = keywords.IndexOfKeyword(std::string_view(s + 1, end - 1), s + length);
        return keyword < 0;
    };
    char* start;
    size_t length;
    bool conversion;
    if (!NextLine(start, length, conversion, asIs)) return false;
    if (!m_ansi && conversion) sie_detail::Cp437ToCp1252(start, start, length);
    line = std::string_view(start, length);
    if (keyword == kUnknown) keyword = keywords.IndexOf(line);
    return true;
}

int CSieFile::WriteRecord(const char* keyword, const char* field1, const char* field2, const char* field3,
                          const char* field4, const char* field5, const char* field6, const char* field7) {
    if (!m_file) return 0;
    CString record("#");
    record += keyword;
    for (const char* field : {field1, field2, field3, field4, field5, field6, field7}) AppendSieField(record, field);
    return WriteLine(record);
}

int CSieFile::WriteRecord(const char* keyword, std::span<const SieField> fields) {
    if (!m_file) return 0;
    CString record("#");
    record += keyword;
    for (const SieField& field : fields) {
        switch (field.kind) {
            case SieFieldKind::kNone:
                break;
            case SieFieldKind::kText:
                record += ' ';
                record += QuoteSieField(field.text);
                break;
            case SieFieldKind::kObjectList:
                if (!sie_detail::CanCarryObjectList(field.text.view())) return 0;
                record += " {";
                record += field.text;
                record += '}';
                break;
        }
    }
    return WriteLine(record);
}

int CSieFile::WriteLine(CString& record) {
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
    if (filesys::InjectedFault(filesys::Operation::kWrite, m_writePath) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() || std::fflush(m_file) != 0) {
        std::clearerr(m_file);
        m_writeError = true;
        return 0;
    }
    return 1;
}

bool CSieFile::FlushToDisk() {
    if (!m_file) return false;
    if (filesys::InjectedFault(filesys::Operation::kFlush, m_writePath) != 0 || std::fflush(m_file) != 0 ||
        fsync(fileno(m_file)) != 0) {
        m_writeError = true;
        return false;
    }
    return true;
}

bool SieFileHasKeyword(const CString& path, const char* keywords) {
    CSieFile file;
    if (!file.OpenRead(path)) return false;
    CString line;
    while (file.ReadLine(line))
        if (GetSieKeywordIndex(line, keywords) == 0) return true;
    return false;
}
