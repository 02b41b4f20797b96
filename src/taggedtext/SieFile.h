// Tagged text files: every line is one record, "#" and a keyword followed by
// fields separated by blanks. SIE files (the Swedish accounting exchange
// format) and several of the program's own files (the company list, the
// currency table, row templates, ...) are written and read with it.
//
// Field forms on a line, after normalisation:
//   plain  - a run of characters up to the next blank;
//   quoted - from a double quote to the next double quote that is not
//            escaped; blanks inside belong to the field. Inside quotes a
//            backslash escapes the character after it, and a backslash that
//            is itself escaped escapes nothing more, so "a\\" ends after two
//            backslashes (plain backslashes elsewhere are just characters);
//   block  - from "{" to the first "}" outside quotes (SIE object lists,
//            a dimension number with an object: {1 "Avd 1"}).
// Field 0 is "#" with the keyword; field 1 is the first value after it.
// A line that is only "{" or "}" opens or closes a block of records.
//
// Character sets: SIE files are in the SIE standard's "PC8", code page 437;
// files of the program opened with ansi = true are cp1252 and pass as they
// are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/Date.h"
#include "foundation/values/Int.h"
#include "foundation/values/Num.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"

// What stands at a field's place in a record.
enum class SieFieldKind {
    kNone,        // the record has no such field
    kText,        // a plain or quoted text
    kObjectList,  // a block between braces
};

// A field of a record to be written: a text, written as QuoteSieField writes
// it, or an object list, written between braces with its items as they
// stand (quoted items keep their quotes: 1 "Avd 1"). kNone adds nothing.
struct SieField {
    CString text;
    SieFieldKind kind = SieFieldKind::kText;
};

class CSieKeywordList;
namespace sie_detail {
struct WindowBits;
}

class CSieFile {
public:
    explicit CSieFile(bool ansi = false);
    ~CSieFile();
    CSieFile(const CSieFile&) = delete;
    CSieFile& operator=(const CSieFile&) = delete;

    // Opens for reading only a regular file at the path (links followed);
    // false when there is none. The open never waits, and a pipe, a socket
    // or a device is refused before anything is read
    // (filesys::OpenRegularFile): the files read lie in folders other users
    // may write.
    bool OpenRead(const CString& path);
    // Reads the file open at the descriptor, which the reader takes over
    // (false, and the descriptor closed, when it holds none): for a file
    // opened through a held folder (filesys::OpenFileIn).
    bool OpenRead(filesys::FileDescriptor fd);
    // Writes through the descriptor of a file just created, which the
    // writer takes over; path names it for the file-system fault hook.
    bool OpenWrite(filesys::FileDescriptor fd, const CString& path);
    // Creates the file (an existing one is emptied) for writing.
    bool OpenWrite(const CString& path);
    // Creates a new file under a private name beside path for writing
    // (filesys::CreateTempFileBeside): a file written in full before it
    // takes its name. GetWritePath() names it until the file is closed.
    bool OpenWriteBeside(const CString& path);
    // Creates a new file that takes the name path for writing
    // (filesys::CreateFileReplacing): an entry of that name, a symbolic link
    // included, is replaced and never written through.
    bool OpenWriteReplacing(const CString& path);
    // The path of the file open for writing; empty otherwise.
    const CString& GetWritePath() const { return m_writePath; }
    // Always true.
    bool CloseFile();
    bool IsOpen() const { return m_open; }

    // The next line that is not empty or blank, without its line end,
    // normalised (NormaliseSieLine) and in cp1252; false at the end of the
    // file. A last line without a line end is returned too. The file is read
    // in large pieces; only the piece and the line are held, whatever the
    // file's size.
    bool ReadLine(CString& line);
    // The same line as a view into the piece read, without a copy: it stays
    // as it is until the next read or the file is closed.
    bool ReadLine(std::string_view& line);
    // Whether the line read last holds a NUL byte (no text file does):
    // found in the same look at the bytes that finds the line's end.
    bool LastLineHasNul() const { return m_lastNul; }
    // The next line as a view, with the index of its keyword in keywords
    // (keywords.IndexOf(line)), for a reader that takes only the records of
    // its list: a line whose keyword is plainly none of them ("#" and bytes
    // of the lower half up to the first blank or tab, no quote or backslash
    // among them) is handed out as it stands in the file, without its
    // indent and line end but neither normalised nor converted: only its
    // first byte and LastLineHasNul() are as ReadLine gives them. Every
    // other line is as ReadLine gives it.
    bool ReadRecord(std::string_view& line, const CSieKeywordList& keywords, int& keyword);

    // Writes "#", the keyword, then a blank and each present field
    // (QuoteSieField; an empty field as ""), then CR LF, in one piece. An
    // absent (null) field adds nothing. 1 when written, 0 when the file is
    // not open or the write failed (what was written before stays).
    int WriteRecord(const char* keyword, const char* field1 = nullptr, const char* field2 = nullptr,
                    const char* field3 = nullptr, const char* field4 = nullptr, const char* field5 = nullptr,
                    const char* field6 = nullptr, const char* field7 = nullptr);
    // The same for any number of fields, texts and object lists. An object
    // list the format cannot carry (a "}" outside quotes, a quote left open,
    // a line break) writes nothing and gives 0.
    int WriteRecord(const char* keyword, std::span<const SieField> fields);
    // Writes an empty line (CR LF); 1 when written, 0 otherwise.
    int WriteEmptyLine();
    // Whether a write failed since the file was opened.
    bool HasWriteError() const { return m_writeError; }
    // Flushes what was written to the disk (before the file is renamed
    // into place); false, and a write error, when that fails.
    bool FlushToDisk();

private:
    // Writes through the descriptor of a file just created as path.
    bool OpenWriteDescriptor(int fd, const CString& path);
    int WriteLine(CString& record);
    int WriteBytes(const std::string& bytes);
    // Reads more of the file behind what is still unread and looks at what
    // came; false at its end.
    bool Refill();
    // The next line end in the piece; false when the piece holds none.
    bool NextLineFeed(size_t& feed);
    // What the line [from, to) of the piece (to > from) needs, from the
    // bits of the windows it covers: whether normalising may change it
    // (then first and last are the first and the last byte that
    // normalising looks at, a tab or a blank followed by a blank), whether
    // it holds bytes of the upper half and whether it holds a NUL byte.
    struct LineNeeds {
        uint64_t normalising = 0;
        uint64_t conversion = 0;
        uint64_t nul = 0;
        size_t first = 0;
        size_t last = 0;
        // Whether the line is 64 bytes long at most: then the bits above
        // are its own, bit i of the line's byte i.
        bool held = false;
    };
    LineNeeds NeedsOfLine(size_t from, size_t to) const;
    LineNeeds NeedsOfLongLine(size_t from, size_t to) const;
    // Turns the bytes of the upper half of the piece's [from, to) from code
    // page 437 into cp1252, written to the same places of to[0, to - from),
    // which holds the others already.
    void ConvertLine(size_t from, size_t to, char* into) const;
    // The same for a line held in two windows (needs.held), from its
    // bytes at from.
    void ConvertHeld(const LineNeeds& needs, const char* from, char* into) const;
    // The next line, normalised in its place in the piece and converted
    // when convertInPlace is set; needs are what it needed, but
    // needs.conversion is left set only where the caller converts (bytes of
    // the upper half not converted yet), and needs.normalising where its
    // bytes may have moved. A line for which asIs(start, length) answers
    // true is handed out as it stands.
    template <class AsIs>
    bool NextLine(char*& start, size_t& length, bool convertInPlace, LineNeeds& needs, AsIs asIs);

    bool m_open = false;
    bool m_writeError = false;
    bool m_ansi;
    std::FILE* m_file = nullptr;
    // The path of a file open for writing (the file-system fault hook's).
    CString m_writePath;

    // The piece of the file being read: bytes [m_pos, m_end) are unread.
    // Every byte read is looked at once, as it comes, in windows of 64
    // bytes: m_bits[i] holds what the window [64 i, 64 i + 64) holds (line
    // feeds, changes, bytes of the upper half, NULs), so that a line finds
    // what it needs in the one or two words it covers. The unread bytes
    // keep their place within their window when they move to the front, so
    // that their bits move with them in whole words. m_feeds holds the
    // line feeds of window m_word not taken yet.
    std::unique_ptr<char[]> m_buffer;
    std::unique_ptr<sie_detail::WindowBits[]> m_bits;
    size_t m_room = 0;
    size_t m_pos = 0;
    size_t m_end = 0;
    size_t m_word = 0;
    uint64_t m_feeds = 0;
    // The code page's upper half (sie_detail::Cp437HighTable()).
    const unsigned char* m_cp437 = nullptr;
    bool m_atEnd = false;
    bool m_lastNul = false;
};

// Keyword lookups: the index of the line's keyword in keywords (upper-case
// keywords separated by tabs), from 0; -1 when it is not there or the line is
// no record; -2 for a line "{", -3 for a line "}".
inline constexpr int kSieNoKeyword = -1;
inline constexpr int kSieBlockStart = -2;
inline constexpr int kSieBlockEnd = -3;
int GetSieKeywordIndex(const CString& line, const char* keywords);

namespace sie_detail {
struct KeywordTable;
}

// A keyword list taken apart once, for a reader that asks every line of a
// file against the same list: the same answers as the list's text gives.
class CSieKeywordList {
public:
    explicit CSieKeywordList(const char* keywords);
    ~CSieKeywordList();
    CSieKeywordList(const CSieKeywordList&) = delete;
    CSieKeywordList& operator=(const CSieKeywordList&) = delete;

    // GetSieKeywordIndex(line, *this) for a line read as a view.
    int IndexOf(std::string_view line) const;

private:
    friend class CSieFile;
    // The index of a record's keyword as it stands on a line (after "#", up
    // to its first blank), which may be read up to readableEnd.
    int IndexOfKeyword(std::string_view keyword, const char* readableEnd) const;
    // The index of a keyword in upper case.
    int Search(std::string_view upperKeyword) const;

    bool m_given;
    std::string m_list;
    // Null for a list too long for a table.
    std::unique_ptr<sie_detail::KeywordTable> m_table;
};
int GetSieKeywordIndex(const CString& line, const CSieKeywordList& keywords);

namespace sie_detail {
// Where a field stands in its line: [begin, end), a block without its
// braces.
struct FieldPlace {
    // Positions in a line, whose length is that of a CString.
    uint32_t begin = 0;
    uint32_t end = 0;
    SieFieldKind kind = SieFieldKind::kNone;
    // Whether a backslash stands in the field (its escapes need undoing).
    bool backslash = false;

    FieldPlace() = default;
    FieldPlace(size_t first, size_t last, SieFieldKind what, bool escapes = false)
        : begin(static_cast<uint32_t>(first)), end(static_cast<uint32_t>(last)), kind(what), backslash(escapes) {}

    // The field in the line s.
    std::string_view In(std::string_view s) const { return std::string_view(s.data() + begin, end - begin); }
};
}  // namespace sie_detail

// The fields of one line, split once: for a reader that takes several
// fields of a line (the functions on single fields below split the line
// anew for each field they are asked). Each gives exactly what the function
// of the same field below gives for the line (GetSieField, GetSieFieldKind,
// GetSieFieldText, GetSieFieldLong, GetSieFieldAmount), field 0 the "#" and
// keyword. A separator other than the blank splits as GetSieField does with
// it (texts separated by tabs). The line is not copied: it must stay as it
// is while its fields are asked.
class CSieFields {
public:
    CSieFields() = default;
    explicit CSieFields(std::string_view line, char separator = ' ') { Split(line, separator); }
    // Takes the fields of another line.
    void Split(std::string_view line, char separator = ' ');

    // The field exactly as it stands, as a view into the line.
    std::string_view Field(int n) const { return Place(n).In(m_line); }
    SieFieldKind Kind(int n) const { return Place(n).kind; }
    // The text as a view into the line, or, for a quoted text whose
    // escapes were undone, into this object; valid while both are.
    std::string_view TextView(int n) const;
    CString Text(int n) const { return CString(TextView(n)); }
    CLong Long(int n) const;
    CNum2 Amount(int n) const;

private:
    const sie_detail::FieldPlace& Place(int n) const {
        static const sie_detail::FieldPlace kAbsent;
        if (n < 0 || static_cast<size_t>(n) >= m_count) return kAbsent;
        return static_cast<size_t>(n) < kInline ? m_inline[n] : m_more[static_cast<size_t>(n) - kInline];
    }

    // Records carry a few fields; more than these are kept apart.
    static constexpr size_t kInline = 12;
    std::string_view m_line;
    size_t m_count = 0;
    sie_detail::FieldPlace m_inline[kInline];
    std::vector<sie_detail::FieldPlace> m_more;
    // Quoted texts with their escapes undone, each where its field stands
    // in the line (never longer than it): sized once for a line that has
    // a backslash, so that no view given out moves.
    mutable std::string m_unescaped;
};

// One field of a line, the fields before it skipped; a reader that takes
// several fields of a line splits it once with CSieFields.
//
// Field n exactly as it stands (quotes and backslashes kept; a block without
// its braces); empty when the line has no field n.
CString GetSieField(const CString& line, char separator, int n);
// Field n with the blank as separator. A quoted field comes without its
// quotes and escapes (\" is a quote; before a quote and at the end, \\ is
// one backslash); a block comes as its content, untouched.
CString GetSieFieldText(const CString& line, int n);
// The form of field n (blank as separator); kNone when the line has none.
SieFieldKind GetSieFieldKind(const CString& line, int n);

// Field n as a number: optional blanks and sign, then decimal digits up to
// the first other character (none give 0; beyond the 32-bit range the
// nearest end of it). Invalid when the field is empty.
CLong GetSieFieldLong(const CString& line, int n);
// Field n as an amount, kept to two decimals (a third decimal of 5 or more
// rounds away from zero): an optional minus, digits, and a decimal mark,
// which is "." or, in a field without a point, ",". Nothing else: amounts in
// these files are never grouped. Invalid when the field is empty or is no
// such amount.
CNum2 GetSieFieldAmount(const CString& line, int n);

// Amounts and dates as these files carry them: '.' as decimal mark without
// grouping, the class's decimals without trailing zeros (and without the
// point when nothing follows it); dates as YYYYMMDD, empty when not set.
CString SieAmountText(const CNum& amount);
CString FormatTypeValue(const CPDate& date);
// An amount typed in the program's own number format (at most six
// decimals), and a date in any form the date parser takes, rewritten as
// above.
CString NormaliseSieAmount(const char* text);
CString NormaliseSieDate(const char* text);

// One value per character: 0 outside quotes, 1 inside a quoted stretch (its
// quotes included). Empty for an empty text.
std::vector<int> GetSieQuoteMask(const CString& text);
// Tabs outside quotes become blanks, runs of blanks outside quotes shrink to
// one, leading and trailing blanks go.
void NormaliseSieLine(CString& line);

// The field as it is written so that it reads back as it was: as it stands
// when that is a plain field (no double quote, blank or tab, not empty, not
// beginning with "{"), else between double quotes with a backslash before
// every double quote inside and every backslash doubled that stands before
// a double quote or at the end.
CString QuoteSieField(const CString& text);
// Appends a blank and the quoted field; nothing for a null field.
void AppendSieField(CString& record, const char* field);

// Whether a line of the file has the first keyword of keywords; false when
// the file cannot be opened.
bool SieFileHasKeyword(const CString& path, const char* keywords);
