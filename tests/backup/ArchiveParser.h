// A reader of archive volumes for the tests, written from the format's
// tables and sharing nothing with the engine: it walks the volumes in
// order, takes every field, and notes each way in which the bytes differ
// from the format (a unit cut by a volume's end, an index position outside
// the last volume, a wrong tag, ...) as a problem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backuptest {

using Volume = std::vector<uint8_t>;

// One for each volume, in order, even when the volume is too short for a header: the layout of
// volume n is looked up in headers[n - 1].
struct ParsedHeader {
    uint16_t type = 0;
    uint32_t version = 0;
    uint64_t indexPosition = 0;
    std::string stamp;  // the time text without its zero byte
};

// Where a field lies: volume number (from 1) and offset.
struct Place {
    // Real volumes count from 1, so 0 means that no place was noted; an indexAt left like this is
    // how a missing index is found.
    int volume = 0;
    size_t offset = 0;
};

struct ParsedFile {
    Place at;  // of its "HF"
    std::string name;
    std::string created;
    std::string written;
    Place createdAt;  // of the creation time text
    uint8_t attributes = 0;
    uint64_t size = 0;
    std::vector<uint64_t> partCounts;  // the record's, then each continuation's
    // Runs alongside partCounts: entry i is the number of the volume that holds part i.
    std::vector<int> partVolumes;
    std::vector<uint8_t> packed;       // the stream, its parts joined
};

struct ParsedSubmodule {
    Place at;  // of its "HS"
    std::string name;
    std::vector<ParsedFile> files;
};

struct ParsedModule {
    Place at;  // of its "HM"
    // There is no name here, since the module's record has none; it comes from the index entry.
    std::vector<ParsedSubmodule> submodules;
};

struct ParsedIndexEntry {
    Place at;  // of its count
    std::string name;
    uint16_t startVolume = 0;
    uint64_t position = 0;
    uint32_t packed = 0;
};

// Holds what was read up to the point where the walk stopped. Units may therefore be there even
// when problems is not empty, and a test should look at problems first.
struct ParsedArchive {
    std::vector<ParsedHeader> headers;
    std::vector<ParsedModule> modules;
    Place indexAt;
    uint32_t moduleCount = 0;
    std::vector<ParsedIndexEntry> index;
    std::vector<std::string> problems;
    // Where each unit begins (tags, counts and names, the heads of file
    // records, packed parts, continuation records, index entries) and where
    // each volume ends: every place a record boundary lies.
    std::vector<Place> boundaries;
};

// Walks the volumes with one cursor, m_volume and m_offset. The Peek and Take methods check no
// bounds, so Ensure or a check of Left must come before them. A plain problem is noted and the
// walk goes on; m_failed is set as well when the next unit can no longer be found.
class ArchiveParser {
public:
    explicit ArchiveParser(const std::vector<Volume>& volumes) : m_volumes(volumes) {}

    // Meant for one call on each object, since the result and m_failed are not reset.
    ParsedArchive Parse() {
        if (m_volumes.empty()) {
            Problem("no volume");
            return m_out;
        }
        // All headers come before any record, because HeaderSize and Wide look up a volume's
        // version in them, also for the volume after the current one.
        for (size_t v = 0; v < m_volumes.size(); ++v) ReadHeader(static_cast<int>(v) + 1);
        m_volume = 1;
        m_offset = HeaderSize(1);
        if (!m_volumes[0].empty() && m_offset < m_volumes[0].size() && Peek16(m_volumes[0], m_offset) == Tag("CF"))
            Problem("the first volume begins with a continuation");

        bool inModule = false;
        for (size_t v = 0; v < m_volumes.size(); ++v) {
            const int volume = static_cast<int>(v) + 1;
            // The starts and ends of the volumes go in ahead of the units, so boundaries is not
            // sorted and can hold a place twice, such as a first tag right after the header.
            m_out.boundaries.push_back(Place{volume, HeaderSize(volume)});
            m_out.boundaries.push_back(Place{volume, m_volumes[v].size()});
        }
        while (!m_failed) {
            if (!Ensure(2, "tag")) break;
            const Place at{m_volume, m_offset};
            m_out.boundaries.push_back(at);
            const uint16_t tag = Take16();
            if (tag == Tag("HM")) {
                m_out.modules.push_back(ParsedModule{at, {}});
                inModule = true;
            } else if (tag == Tag("HS")) {
                if (!inModule) Problem("submodule outside a module");
                if (!Ensure(4, "submodule count")) break;
                const uint32_t count = Peek32(Current(), m_offset);
                // The count is only peeked at until the name is known to follow whole. The sum is
                // made in 64 bits because a count of 0xFFFFFFFE plus 4 would wrap to 2 in 32 bits
                // and pass the check.
                if (!Ensure(4 + static_cast<uint64_t>(count), "submodule count and name")) break;
                // Not always right behind the tag: the Ensure above may have moved to the next
                // volume, while at still names the tag's place.
                m_out.boundaries.push_back(Place{m_volume, m_offset});
                m_offset += 4;
                ParsedSubmodule submodule;
                submodule.at = at;
                submodule.name = TakeText(count);
                // Without a module there is nowhere to put it; it was read all the same so that
                // the cursor reaches the next tag.
                if (!m_out.modules.empty()) m_out.modules.back().submodules.push_back(submodule);
            } else if (tag == Tag("HF")) {
                // Back to the tag, which ReadFileRecord counts as part of the head that must lie
                // in one volume.
                m_offset -= 2;
                ReadFileRecord();
            } else if (tag == Tag("HI")) {
                m_offset -= 2;
                ReadIndex(at);
                break;
            } else {
                Problem("unknown tag at volume " + std::to_string(at.volume) + " offset " + std::to_string(at.offset));
                break;
            }
        }
        // Runs after a failed walk too, so a problem met before the index is followed by "no
        // index".
        CheckHeadersPointAtIndex();
        return m_out;
    }

    // The first letter is the low byte, as Peek16 reads it from a volume: "HM" is 0x4D48.
    static uint16_t Tag(const char* two) {
        return static_cast<uint16_t>(static_cast<uint8_t>(two[0]) | static_cast<uint8_t>(two[1]) << 8);
    }

private:
    static uint16_t Peek16(const Volume& v, size_t at) { return static_cast<uint16_t>(v[at] | v[at + 1] << 8); }
    static uint32_t Peek32(const Volume& v, size_t at) {
        return static_cast<uint32_t>(v[at]) | static_cast<uint32_t>(v[at + 1]) << 8 |
               static_cast<uint32_t>(v[at + 2]) << 16 | static_cast<uint32_t>(v[at + 3]) << 24;
    }
    static uint64_t Peek64(const Volume& v, size_t at) {
        return static_cast<uint64_t>(Peek32(v, at)) | static_cast<uint64_t>(Peek32(v, at + 4)) << 32;
    }
    bool OldLayout(int volume) const { return m_out.headers[static_cast<size_t>(volume) - 1].version < 200; }
    // Type 2, version 4, index position 4 or 8 and time text 15.
    size_t HeaderSize(int volume) const { return OldLayout(volume) ? 25 : 29; }
    unsigned Wide() const { return OldLayout(m_volume) ? 4 : 8; }
    const Volume& Current() const { return m_volumes[static_cast<size_t>(m_volume) - 1]; }
    // The difference is unsigned, so m_offset must never pass the volume's end or the result would
    // be huge.
    size_t Left() const { return Current().size() - m_offset; }

    void Problem(const std::string& what) { m_out.problems.push_back(what); }

    void ReadHeader(int volume) {
        const Volume& v = m_volumes[static_cast<size_t>(volume) - 1];
        ParsedHeader header;
        // Type and version take six bytes, and without the version the length of the rest is
        // unknown.
        if (v.size() < 6) {
            Problem("volume " + std::to_string(volume) + " too short for a header");
            m_out.headers.push_back(header);
            m_failed = true;
            return;
        }
        header.type = Peek16(v, 0);
        header.version = Peek32(v, 2);
        const size_t size = header.version < 200 ? 25 : 29;
        if (v.size() < size) {
            Problem("volume " + std::to_string(volume) + " too short for a header");
            m_failed = true;
        } else {
            header.indexPosition = header.version < 200 ? Peek32(v, 6) : Peek64(v, 6);
            // The stamp is the header's last field: it begins at 10 in the old layout and at 14 in
            // the current one.
            const size_t stampAt = size - 15;
            if (v[stampAt + 14] != 0) Problem("time stamp without its zero byte");
            header.stamp.assign(reinterpret_cast<const char*>(&v[stampAt]), 14);
        }
        m_out.headers.push_back(header);
    }

    // Makes sure a unit of n bytes follows: at a volume's end the next
    // volume begins; a unit that a volume's end cuts is a problem.
    bool Ensure(uint64_t n, const char* unit) {
        if (m_failed) return false;
        // Moves on only from a volume that is used up. One byte left before a two-byte tag is
        // reported as a cut, even if the tag stands whole in the next volume.
        if (Left() == 0) {
            if (static_cast<size_t>(m_volume) == m_volumes.size()) {
                Problem(std::string("archive ends before a ") + unit);
                m_failed = true;
                return false;
            }
            ++m_volume;
            m_offset = HeaderSize(m_volume);
            // ReadFileRecord takes the continuations that belong to a stream itself, so one met
            // here continues nothing.
            if (Left() >= 2 && Peek16(Current(), m_offset) == Tag("CF"))
                Problem("continuation record before a " + std::string(unit));
        }
        // Checked after the move as well, so a next volume with nothing behind its header is a cut
        // and is not skipped.
        if (Left() < n) {
            Problem(std::string(unit) + " cut at the end of volume " + std::to_string(m_volume));
            m_failed = true;
            return false;
        }
        return true;
    }

    uint16_t Take16() {
        const uint16_t value = Peek16(Current(), m_offset);
        m_offset += 2;
        return value;
    }
    uint64_t TakeWide() {
        const uint64_t value = Wide() == 4 ? Peek32(Current(), m_offset) : Peek64(Current(), m_offset);
        m_offset += Wide();
        return value;
    }
    std::string TakeText(uint32_t count) {
        // Returns before back() and pop_back(), which need at least one character.
        if (count == 0) {
            Problem("text of count 0");
            return std::string();
        }
        const char* begin = reinterpret_cast<const char*>(&Current()[m_offset]);
        std::string text(begin, count);
        m_offset += count;
        if (text.back() != '\0') Problem("text without its zero byte");
        // The first zero byte must be the last one counted. For a count of 6 and the bytes a, b,
        // 0, c, 0, 0 it is found at 2 and not at 5. A text with no zero byte at all gets this
        // problem too.
        if (text.find('\0') != count - 1) Problem("text with a zero byte inside");
        text.pop_back();
        return text;
    }

    void ReadFileRecord() {
        // Tag and name count, enough to work out the length of the whole head.
        if (!Ensure(6, "file record")) return;
        const uint32_t count = Peek32(Current(), m_offset + 2);
        // The whole head up to the data, with the packed count.
        const uint64_t head = 2 + 4 + static_cast<uint64_t>(count) + 15 + 15 + 1 + Wide() + Wide();
        // A name of 7 characters has count 8 and gives 61 bytes in the current layout, 53 in the
        // old. The fields below are taken without further checks on the strength of this one. A
        // packed count is expected in every record, whatever the index later says of the module.
        if (!Ensure(head, "file record head")) return;
        ParsedFile file;
        file.at = Place{m_volume, m_offset};
        m_offset += 6;
        file.name = TakeText(count);
        file.createdAt = Place{m_volume, m_offset};
        file.created = TimeText();
        file.written = TimeText();
        file.attributes = Current()[m_offset++];
        file.size = TakeWide();
        uint64_t part = TakeWide();
        file.partCounts.push_back(part);
        file.partVolumes.push_back(m_volume);
        m_out.boundaries.push_back(Place{m_volume, m_offset});
        if (file.size == 0 && part != 0) Problem("an empty file with packed bytes");
        for (;;) {
            // Must come before the copy, whose end would otherwise lie outside the volume.
            if (part > Left()) {
                Problem("packed part longer than its volume");
                m_failed = true;
                return;
            }
            file.packed.insert(file.packed.end(), Current().begin() + static_cast<std::ptrdiff_t>(m_offset),
                               Current().begin() + static_cast<std::ptrdiff_t>(m_offset + part));
            m_offset += part;
            m_out.boundaries.push_back(Place{m_volume, m_offset});
            // The stream goes on when its part fills the volume and the next
            // volume begins with a continuation record.
            if (Left() != 0 || static_cast<size_t>(m_volume) == m_volumes.size()) break;
            // Volume numbers count from 1, so m_volume used as an index gives the volume after the
            // current one.
            const Volume& next = m_volumes[static_cast<size_t>(m_volume)];
            const size_t start = HeaderSize(m_volume + 1);
            // Without the tag the stream ended just at the volume's end; the cursor stays there
            // and the next Ensure moves it on.
            if (next.size() < start + 2 || Peek16(next, start) != Tag("CF")) break;
            ++m_volume;
            m_offset = start + 2;
            if (Left() < Wide()) {
                Problem("continuation count cut");
                m_failed = true;
                return;
            }
            // Read after m_volume has changed, so its width follows the new volume's version.
            part = TakeWide();
            file.partCounts.push_back(part);
            file.partVolumes.push_back(m_volume);
            m_out.boundaries.push_back(Place{m_volume, m_offset});
            if (part == 0) Problem("continuation without bytes");
        }
        // Checked only now, so that the cursor stands behind the record whether or not the file
        // can be kept.
        if (m_out.modules.empty() || m_out.modules.back().submodules.empty()) {
            Problem("file record outside a submodule");
            return;
        }
        m_out.modules.back().submodules.back().files.push_back(file);
    }

    std::string TimeText() {
        const char* begin = reinterpret_cast<const char*>(&Current()[m_offset]);
        std::string text(begin, 15);
        m_offset += 15;
        if (text[14] != '\0') Problem("time text without its zero byte");
        text.resize(14);
        return text;
    }

    void ReadIndex(const Place& at) {
        if (!Ensure(6, "index start")) return;
        // Set only when tag and count are whole; an index start that is cut leaves the volume at
        // 0.
        m_out.indexAt = Place{m_volume, m_offset};
        m_offset += 2;
        m_out.moduleCount = Peek32(Current(), m_offset);
        m_offset += 4;
        for (uint32_t i = 0; i < m_out.moduleCount; ++i) {
            if (!Ensure(4, "index entry count")) return;
            const uint32_t count = Peek32(Current(), m_offset);
            // An entry named "Modul" has count 6 and takes 24 bytes in the current layout, 20 in
            // the old. The Ensure above has already made any move to the next volume, so Wide goes
            // by the volume the entry lies in.
            if (!Ensure(4 + static_cast<uint64_t>(count) + 2 + Wide() + 4, "index entry")) return;
            ParsedIndexEntry entry;
            entry.at = Place{m_volume, m_offset};
            m_out.boundaries.push_back(entry.at);
            m_offset += 4;
            entry.name = TakeText(count);
            entry.startVolume = Take16();
            entry.position = TakeWide();
            entry.packed = Peek32(Current(), m_offset);
            m_offset += 4;
            m_out.index.push_back(entry);
        }
        // The last entry must end at the last byte of the last volume.
        if (Left() != 0 || static_cast<size_t>(m_volume) != m_volumes.size())
            Problem("bytes after the index");
    }

    // The volume where the index begins points at it; every other has 0.
    // Its entries may go on in the next volume.
    void CheckHeadersPointAtIndex() {
        for (size_t v = 0; v < m_out.headers.size(); ++v) {
            const bool holdsIndex = m_out.indexAt.volume == static_cast<int>(v) + 1;
            const uint64_t position = m_out.headers[v].indexPosition;
            if (!holdsIndex && position != 0) Problem("index position in volume " + std::to_string(v + 1));
            if (holdsIndex && position != m_out.indexAt.offset)
                Problem("the header of the index's volume does not point at the index");
        }
        if (m_out.indexAt.volume == 0) Problem("no index");
    }

    // A reference, so the volumes must outlive the parser; the result holds copies and does not
    // need them.
    const std::vector<Volume>& m_volumes;
    ParsedArchive m_out;
    int m_volume = 1;
    size_t m_offset = 0;
    // Once set, Ensure refuses every unit and the loop in Parse ends.
    bool m_failed = false;
};

inline ParsedArchive ParseArchive(const std::vector<Volume>& volumes) { return ArchiveParser(volumes).Parse(); }

}  // namespace backuptest
