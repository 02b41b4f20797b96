#include "taggedtext/SieFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <emmintrin.h>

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
    m_pos = m_end = m_word = 0;
    m_feeds = 0;
    m_atEnd = false;
    m_lastNul = false;
    return true;
}

bool CSieFile::Refill() {
    // Called once every byte read has been looked at for line feeds.
    if (m_atEnd) return false;
    using sie_detail::WindowBits;
    // The unread bytes go to the front of the piece but keep their place
    // within their window: the bits of the windows move in whole words.
    const size_t shift = m_pos & ~size_t{63};
    if (shift > 0) {
        const size_t words = (m_end - shift + 63) / 64;
        std::memmove(m_buffer.get(), m_buffer.get() + shift, m_end - shift);
        std::memmove(m_bits.get(), m_bits.get() + shift / 64, words * sizeof(WindowBits));
        m_pos -= shift;
        m_end -= shift;
    }
    if (m_end == m_room) {
        // A line longer than the piece: the piece grows to hold it.
        const size_t room = m_room * 2;
        auto bigger = std::make_unique<char[]>(room + kPadding);
        auto biggerBits = std::make_unique<WindowBits[]>(room / 64);
        if (m_end > 0) {
            std::memcpy(bigger.get(), m_buffer.get(), m_end);
            std::memcpy(biggerBits.get(), m_bits.get(), m_end / 64 * sizeof(WindowBits));
        }
        m_buffer = std::move(bigger);
        m_bits = std::move(biggerBits);
        m_room = room;
    }
    // The stream's own buffer is never used for reading: the file is read
    // straight into the piece.
    const size_t before = m_end;
    ssize_t got;
    do {
        got = ::read(fileno(m_file), m_buffer.get() + m_end, m_room - m_end);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += static_cast<size_t>(got);
    // The window of the last byte read before is looked at again: a blank
    // there is compared with the byte after it, which has come only now.
    const size_t from = before > 0 ? (before - 1) & ~size_t{63} : 0;
    sie_detail::LookAtWindows(m_buffer.get() + from, m_end - from, m_bits.get() + from / 64);
    // No line feed stands in [m_pos, before): the next is at or after it.
    m_word = m_pos / 64;
    m_feeds = m_bits[m_word].feeds & (~uint64_t{0} << (m_pos % 64));
    return true;
}

[[gnu::always_inline]] inline bool CSieFile::NextLineFeed(size_t& feed) {
    for (;;) {
        if (m_feeds != 0) {
            feed = m_word * 64 + static_cast<size_t>(__builtin_ctzll(m_feeds));
            m_feeds &= m_feeds - 1;
            return true;
        }
        // Windows past the end hold no bits.
        if ((m_word + 1) * 64 >= m_end) return false;
        m_feeds = m_bits[++m_word].feeds;
    }
}

CSieFile::LineNeeds CSieFile::NeedsOfLongLine(size_t from, size_t to) const {
    LineNeeds needs;
    const size_t firstWord = from / 64;
    const size_t lastWord = (to - 1) / 64;
    for (size_t word = firstWord; word <= lastWord; ++word) {
        const sie_detail::WindowBits& bits = m_bits[word];
        uint64_t range = ~uint64_t{0};
        if (word == firstWord) range &= ~uint64_t{0} << (from % 64);
        if (word == lastWord) range &= ~uint64_t{0} >> (63 - (to - 1) % 64);
        const uint64_t changes = bits.changes & range;
        if (changes != 0) {
            if (needs.normalising == 0) needs.first = word * 64 + static_cast<size_t>(__builtin_ctzll(changes)) - from;
            needs.last = word * 64 + 63 - static_cast<size_t>(__builtin_clzll(changes)) - from;
        }
        needs.normalising |= changes;
        needs.conversion |= bits.high & range;
        needs.nul |= bits.nuls & range;
    }
    return needs;
}

[[gnu::always_inline]] inline CSieFile::LineNeeds CSieFile::NeedsOfLine(size_t from, size_t to) const {
    const size_t firstWord = from / 64;
    const size_t lastWord = (to - 1) / 64;
    const size_t length = to - from;
    if (length > 64) return NeedsOfLongLine(from, to);
    // Most lines lie in one window or two: the bits of both as one word of
    // 128, the line's from its first.
    using Bits = unsigned __int128;
    const sie_detail::WindowBits& one = m_bits[firstWord];
    const sie_detail::WindowBits& two = m_bits[lastWord];
    const size_t shift = from % 64;
    const uint64_t inLine = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    auto lineBits = [&](uint64_t first, uint64_t second) {
        return static_cast<uint64_t>((static_cast<Bits>(lastWord != firstWord ? second : 0) << 64 | first) >> shift) &
               inLine;
    };
    LineNeeds needs;
    needs.normalising = lineBits(one.changes, two.changes);
    needs.conversion = lineBits(one.high, two.high);
    needs.nul = lineBits(one.nuls, two.nuls);
    needs.held = true;
    if (needs.normalising != 0) {
        needs.first = static_cast<size_t>(__builtin_ctzll(needs.normalising));
        needs.last = 63 - static_cast<size_t>(__builtin_clzll(needs.normalising));
    }
    return needs;
}

[[gnu::always_inline]] inline void CSieFile::ConvertHeld(const LineNeeds& needs, const char* from, char* into) const {
    for (uint64_t high = needs.conversion; high != 0; high &= high - 1) {
        const auto at = static_cast<size_t>(__builtin_ctzll(high));
        into[at] = static_cast<char>(m_cp437[static_cast<unsigned char>(from[at]) - 0x80]);
    }
}

void CSieFile::ConvertLine(size_t from, size_t to, char* into) const {
    const unsigned char* table = m_cp437;
    const char* piece = m_buffer.get();
    const size_t firstWord = from / 64;
    const size_t lastWord = (to - 1) / 64;
    for (size_t word = firstWord; word <= lastWord; ++word) {
        uint64_t high = m_bits[word].high;
        if (word == firstWord) high &= ~uint64_t{0} << (from % 64);
        if (word == lastWord) high &= ~uint64_t{0} >> (63 - (to - 1) % 64);
        for (; high != 0; high &= high - 1) {
            const size_t at = word * 64 + static_cast<size_t>(__builtin_ctzll(high));
            into[at - from] = static_cast<char>(table[static_cast<unsigned char>(piece[at]) - 0x80]);
        }
    }
}

template <class AsIs>
[[gnu::always_inline]] inline bool CSieFile::NextLine(char*& lineStart, size_t& lineLength, bool convertInPlace,
                                                      LineNeeds& needs, AsIs asIs) {
    if (!m_file) return false;
    if (!m_buffer) {
        // A small file (a currency table, a template) gets a piece its own
        // size: it is read on every open of a group.
        size_t room = kFirstBufferSize;
        struct stat status {};
        if (fstat(fileno(m_file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
            static_cast<uint64_t>(status.st_size) < room)
            room = std::max<size_t>((static_cast<size_t>(status.st_size) + 64) & ~size_t{63}, kSmallestBufferSize);
        m_buffer = std::make_unique<char[]>(room + kPadding);
        m_bits = std::make_unique<sie_detail::WindowBits[]>(room / 64);
        m_room = room;
        m_cp437 = sie_detail::Cp437HighTable();
    }
    for (;;) {
        size_t from = m_pos;
        size_t feed;
        size_t length;
        if (NextLineFeed(feed)) {
            length = feed - m_pos;
            m_pos = feed + 1;
        } else {
            if (Refill()) continue;
            if (m_pos == m_end) return false;
            // The last line has no line feed.
            from = m_pos;
            length = m_end - m_pos;
            m_pos = m_end;
        }
        // The piece may have grown in the refill.
        char* const piece = m_buffer.get();
        // Trailing white space goes (the CR of a CR LF with it); empty and
        // blank lines are never returned.
        length = sie_detail::TrimmedLength(piece + from, length);
        if (length == 0) continue;
        // Leading blanks and tabs go by starting after them: the indented
        // lines of voucher blocks need no other change as a rule.
        while (piece[from] == ' ' || piece[from] == '\t') {
            ++from;
            --length;
        }
        needs = NeedsOfLine(from, from + length);
        m_lastNul = needs.nul != 0;
        char* start = piece + from;
        if (asIs(start, length)) {
            needs.conversion = 0;
            needs.normalising = 0;
            lineStart = start;
            lineLength = length;
            return true;
        }
        if (convertInPlace && needs.conversion != 0) {
            // Before the line is normalised, while its bytes are where the
            // bits say: the code page gives no byte normalising looks at.
            if (needs.held)
                ConvertHeld(needs, start, start);
            else
                ConvertLine(from, from + length, start);
            needs.conversion = 0;
        }
        // Where the line must change, it changes where it stands in the
        // piece, which it has been read from already.
        if (needs.normalising != 0) {
            size_t dropped;
            if (needs.first == needs.last && start[needs.first] == ' ' && needs.first < 16) {
                // Two blanks between the keyword and the first field (as
                // exporters write "#TRANS"), and nothing else to change.
                dropped = sie_detail::DropBlankOfPair(start, needs.first);
            } else {
                // Other runs near the start: only the bytes up to the last
                // run move, where no quote comes before it.
                dropped = sie_detail::CollapseHead(start, length, needs.first, needs.last);
            }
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
    LineNeeds needs;
    if (!NextLine(start, length, false, needs, [](const char*, size_t) { return false; })) return false;
    std::string& text = line.str();
    text.assign(start, length);
    // Converted in the copy: changed bytes in the piece would hold up
    // the copying, which reads them in large blocks. A line that was not
    // normalised stands where the bits of its windows say.
    if (!m_ansi && needs.conversion != 0) {
        if (needs.normalising != 0) {
            sie_detail::Cp437ToCp1252(start, text.data(), length);
        } else {
            const auto from = static_cast<size_t>(start - m_buffer.get());
            if (needs.held)
                ConvertHeld(needs, start, text.data());
            else
                ConvertLine(from, from + length, text.data());
        }
    }
    return true;
}

bool CSieFile::ReadLine(std::string_view& line) {
    char* start;
    size_t length;
    LineNeeds needs;
    if (!NextLine(start, length, !m_ansi, needs, [](const char*, size_t) { return false; })) return false;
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
        // The first sixteen bytes in one look (the piece may be read that
        // far past a line): a keyword is shorter as a rule.
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const auto mask = [&bytes](char c) {
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
        };
        const unsigned inLine = length >= 16 ? 0xFFFFu : (1u << length) - 1;
        const unsigned stops = (mask(' ') | mask('\t')) & inLine & ~1u;
        if (stops != 0 || length < 16) {
            end = stops != 0 ? static_cast<size_t>(__builtin_ctz(stops)) : length;
            const unsigned others =
                mask('"') | mask('\\') | static_cast<unsigned>(_mm_movemask_epi8(bytes));
            if ((others & ((1u << end) - 1)) != 0) return false;
        } else {
            for (; end < length && s[end] != ' ' && s[end] != '\t'; ++end) {
                const char c = s[end];
                if (c == '"' || c == '\\' || static_cast<unsigned char>(c) >= 0x80) return false;
            }
        }
        keyword = keywords.IndexOfKeyword(std::string_view(s + 1, end - 1), s + length);
        return keyword < 0;
    };
    char* start;
    size_t length;
    LineNeeds needs;
    if (!NextLine(start, length, !m_ansi, needs, asIs)) return false;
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
