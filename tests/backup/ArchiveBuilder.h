// A writer of archive volumes for the tests, written from the format's
// tables and sharing nothing with the engine's writer: archives as other
// writers make them (the old layout, stored modules, streams of the kit's
// other modes, other archive types and versions) and cuts the engine's
// writer never makes (a packed part of a few bytes at a volume's end).
//
// Units the format never cuts (a tag, an "HS" count and name, a file
// record's head, the index start, an index entry) go whole into the next
// volume when they do not fit; file data is cut at the volume's last byte,
// packed data going on after a continuation record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ArchiveParser.h"
#include "backup/ImplodeKit.h"

namespace backuptest {

struct BuildFile {
    std::string name;  // archive form: '\' between folders
    std::string data;
    std::string created = "20140102030405";
    std::string written = "20141231235959";
    uint8_t attributes = 0x80;
    unsigned literalMode = implodekit::kAscii;
    unsigned dictionary = 2048;
};

struct BuildSubmodule {
    std::string name;
    std::vector<BuildFile> files;
};

struct BuildModule {
    std::string name;
    bool packed = true;
    std::vector<BuildSubmodule> submodules;
};

struct BuildArchive {
    uint16_t type = 17027;
    uint32_t version = 200;
    std::string stamp = "20141231235959";
    std::vector<BuildModule> modules;
    // The size of each volume in order, the last for every later one; empty
    // or 0: no limit.
    std::vector<uint64_t> volumeSizes;
};

struct BuiltArchive {
    std::vector<Volume> volumes;
    // Where each file's data begins, in archive order.
    std::vector<Place> dataAt;
};

class ArchiveBuilder {
public:
    explicit ArchiveBuilder(const BuildArchive& spec) : m_spec(spec) {}

    BuiltArchive Build() {
        struct Entry {
            std::string name;
            uint16_t volume;
            uint64_t position;
            uint32_t packed;
        };
        std::vector<Entry> entries;
        NewVolume(false);
        for (const BuildModule& module : m_spec.modules) {
            Unit(Tag("HM"));
            entries.push_back(Entry{module.name, static_cast<uint16_t>(m_out.volumes.size()),
                                    m_out.volumes.back().size() - 2, module.packed ? 1u : 0u});
            for (const BuildSubmodule& submodule : module.submodules) {
                Unit(Tag("HS"));
                Unit(Text(submodule.name));
                for (const BuildFile& file : submodule.files) WriteFile(file, module.packed);
            }
        }
        std::string start = Tag("HI");
        Le(start, entries.size(), 4);
        Unit(start);
        const size_t indexVolume = m_out.volumes.size() - 1;
        const uint64_t indexAt = m_out.volumes.back().size() - start.size();
        Patch(indexVolume, 6, indexAt, Wide());
        for (const Entry& entry : entries) {
            std::string bytes = Text(entry.name);
            Le(bytes, entry.volume, 2);
            Le(bytes, entry.position, Wide());
            Le(bytes, entry.packed, 4);
            Unit(bytes);
        }
        return m_out;
    }

    static std::string Pack(const BuildFile& file) {
        std::vector<uint8_t> out;
        PackInto(file, out);
        return std::string(out.begin(), out.end());
    }

private:
    unsigned Wide() const { return m_spec.version < 200 ? 4 : 8; }
    uint64_t Capacity(size_t volume) const {
        if (m_spec.volumeSizes.empty()) return 0;
        return volume < m_spec.volumeSizes.size() ? m_spec.volumeSizes[volume] : m_spec.volumeSizes.back();
    }
    uint64_t Room() const {
        const uint64_t capacity = Capacity(m_out.volumes.size() - 1);
        if (capacity == 0) return UINT64_MAX;
        const uint64_t used = m_out.volumes.back().size();
        return used >= capacity ? 0 : capacity - used;
    }

    static std::string Tag(const char* two) { return std::string(two, 2); }
    static void Le(std::string& out, uint64_t value, unsigned bytes) {
        for (unsigned i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    }
    static std::string Text(const std::string& text) {
        std::string out;
        Le(out, text.size() + 1, 4);
        out += text;
        out.push_back('\0');
        return out;
    }
    static std::string TimeText(const std::string& text) {
        std::string out = text.substr(0, 14);
        out.resize(15, '\0');
        return out;
    }
    void Append(const std::string& bytes) {
        Volume& volume = m_out.volumes.back();
        volume.insert(volume.end(), bytes.begin(), bytes.end());
    }
    void Patch(size_t volume, uint64_t at, uint64_t value, unsigned bytes) {
        for (unsigned i = 0; i < bytes; ++i) m_out.volumes[volume][at + i] = static_cast<uint8_t>(value >> (8 * i));
    }

    // A unit never cut: into the next volume when it does not fit.
    void Unit(const std::string& bytes) {
        if (bytes.size() > Room()) NewVolume(false);
        Append(bytes);
    }

    void NewVolume(bool continuation) {
        ClosePart();
        std::string header;
        Le(header, m_spec.type, 2);
        Le(header, m_spec.version, 4);
        Le(header, 0, Wide());
        header += TimeText(m_spec.stamp);
        m_out.volumes.emplace_back();
        Append(header);
        if (continuation) {
            Append(Tag("CF"));
            OpenPart();
        }
    }

    // A packed part's count, filled when the part ends.
    void OpenPart() {
        m_partVolume = m_out.volumes.size() - 1;
        m_partAt = m_out.volumes.back().size();
        std::string placeholder;
        Le(placeholder, 0, Wide());
        Append(placeholder);
        m_partOpen = true;
    }
    void ClosePart() {
        if (!m_partOpen || m_out.volumes.empty()) return;
        const uint64_t count = m_out.volumes[m_partVolume].size() - m_partAt - Wide();
        Patch(m_partVolume, m_partAt, count, Wide());
        m_partOpen = false;
    }

    void WriteFile(const BuildFile& file, bool packed) {
        std::string head = Tag("HF") + Text(file.name) + TimeText(file.created) + TimeText(file.written);
        head.push_back(static_cast<char>(file.attributes));
        Le(head, file.data.size(), Wide());
        const std::string data = packed && !file.data.empty() ? Pack(file) : packed ? std::string() : file.data;
        // A packed file's head goes with its packed count.
        if (head.size() + (packed ? Wide() : 0) > Room()) NewVolume(false);
        Append(head);
        if (packed) OpenPart();
        m_out.dataAt.push_back(Place{static_cast<int>(m_out.volumes.size()), m_out.volumes.back().size()});
        size_t done = 0;
        while (done < data.size()) {
            if (Room() == 0) NewVolume(packed);
            const size_t take = static_cast<size_t>(std::min<uint64_t>(data.size() - done, Room()));
            Append(data.substr(done, take));
            done += take;
        }
        ClosePart();
    }

    static void PackInto(const BuildFile& file, std::vector<uint8_t>& out) {
        class Stream : public implodekit::CKitStream {
        public:
            Stream(const std::string& in, std::vector<uint8_t>& out) : m_in(in), m_out(out) {}
            unsigned ReadInput(char* buffer, unsigned wanted) override {
                const size_t n = std::min<size_t>(wanted, m_in.size() - m_at);
                m_in.copy(buffer, n, m_at);
                m_at += n;
                return static_cast<unsigned>(n);
            }
            void WriteOutput(const char* buffer, unsigned count) override { m_out.insert(m_out.end(), buffer, buffer + count); }

        private:
            const std::string& m_in;
            std::vector<uint8_t>& m_out;
            size_t m_at = 0;
        };
        Stream stream(file.data, out);
        const implodekit::CWorkBuffer work;
        implodekit::Implode(stream, work, file.literalMode, file.dictionary);
    }

    const BuildArchive& m_spec;
    BuiltArchive m_out;
    bool m_partOpen = false;
    size_t m_partVolume = 0;
    uint64_t m_partAt = 0;
};

inline BuiltArchive BuildVolumes(const BuildArchive& spec) { return ArchiveBuilder(spec).Build(); }

}  // namespace backuptest
