/*
 * Turns a list of attachment items into one little-endian byte string and back again. The encoder
 * appends field by field through two small writers, and the decoder walks the same field order
 * with a bounds-checked cursor, so the two loops have to change together. Decoding collects into a
 * local list that reaches the caller only when every byte has been consumed and each kept file's
 * name has passed the name check. A separate helper derives an extension that fits that check from
 * a chosen path.
 */
#include "worksheets/attachments/OLEStoreFile.h"

#include <cstdint>
#include <cstring>

namespace olestore {

namespace {

constexpr int kMaxItems = 100000;

// The unsigned copy gives negative values a defined bit pattern to shift: 76 is written as 4C 00
// 00 00, -1 as FF FF FF FF.
void PutI32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The markers stay unambiguous: length 255 becomes FF FF 00, which reads back as 0x00FF, and 300
// becomes FF 2C 01. From 65534 on the four-byte form is used, so two length bytes of FF FF can
// only mean that a wide length follows.
void PutString(std::string& out, const CString& text) {
    const std::uint32_t length = static_cast<std::uint32_t>(text.GetLength());
    if (length < 0xFF) {
        out += static_cast<char>(length);
    } else if (length < 0xFFFE) {
        out += static_cast<char>(0xFF);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>((length >> 8) & 0xFF);
    } else {
        out += static_cast<char>(0xFF);
        out += static_cast<char>(0xFF);
        out += static_cast<char>(0xFF);
        PutI32(out, static_cast<std::int32_t>(length));
    }
    out.append(text.view());
}

// Holds a reference, so the byte string must outlive the reader. A refused Bytes call leaves the
// position alone, but String may already have consumed its length bytes when it fails; the caller
// has to give up then, not retry.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool Bytes(size_t count, const char*& data) {
        // Compares with what is left instead of adding count to m_at, since a huge count could
        // make that sum wrap. m_at never passes the size, so the subtraction cannot.
        if (m_bytes.size() - m_at < count) return false;
        data = m_bytes.data() + m_at;
        m_at += count;
        return true;
    }
    bool I32(std::int32_t& value) {
        const char* data = nullptr;
        if (!Bytes(4, data)) return false;
        std::uint32_t v = 0;
        // The unsigned char cast keeps a byte above 7F from being sign-extended over the higher
        // bytes.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[i]);
        value = static_cast<std::int32_t>(v);
        return true;
    }
    bool U8(unsigned& value) {
        const char* data = nullptr;
        if (!Bytes(1, data)) return false;
        value = static_cast<unsigned char>(data[0]);
        return true;
    }
    bool String(CString& text) {
        unsigned first = 0;
        if (!U8(first)) return false;
        std::uint32_t length = first;
        if (first == 0xFF) {
            unsigned low = 0, high = 0;
            if (!U8(low) || !U8(high)) return false;
            length = low | (high << 8);
            if (length == 0xFFFF) {
                std::int32_t wide = 0;
                if (!I32(wide)) return false;
                // A negative value turns into a length of 2 GB or more, which Bytes refuses unless
                // that much data really remains.
                length = static_cast<std::uint32_t>(wide);
            }
        }
        const char* data = nullptr;
        if (!Bytes(length, data)) return false;
        text = CString(std::string_view(data, length));
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

bool IsLowerAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The pointers are dereferenced unchecked, so the list must hold no null.
std::string Encode(int version, const std::vector<const COLEExCntrItem*>& items) {
    std::string out(kMagic, sizeof kMagic);
    PutI32(out, version);
    PutI32(out, static_cast<std::int32_t>(items.size()));
    for (const COLEExCntrItem* item : items) {
        PutI32(out, item->m_nID);
        PutI32(out, item->m_Status.m_nStatus);
        if (version >= kNameVersion) {
            PutString(out, item->m_strName);
            PutI32(out, item->m_nPlacement);
        }
        if (version >= kCopiedVersion) PutI32(out, item->m_nCopied);
        PutString(out, item->m_strFile);
        PutString(out, item->m_strOriginalName);
    }
    return out;
}

// On failure items is empty and version keeps the caller's value, as both are assigned only after
// the last check.
bool Decode(const std::string& bytes, int maxVersion, int& version,
            std::vector<std::unique_ptr<COLEExCntrItem>>& items) {
    items.clear();
    Reader in(bytes);
    const char* magic = nullptr;
    if (!in.Bytes(sizeof kMagic, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    std::int32_t fileVersion = 0, count = 0;
    if (!in.I32(fileVersion) || fileVersion <= 0 || fileVersion > maxVersion) return false;
    if (!in.I32(count) || count < 0 || count > kMaxItems) return false;
    std::vector<std::unique_ptr<COLEExCntrItem>> read;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<COLEExCntrItem>();
        std::int32_t status = 0;
        if (!in.I32(item->m_nID) || !in.I32(status)) return false;
        item->m_Status.m_nStatus = status;
        if (fileVersion >= kNameVersion && (!in.String(item->m_strName) || !in.I32(item->m_nPlacement))) return false;
        if (fileVersion >= kCopiedVersion && !in.I32(item->m_nCopied)) return false;
        if (!in.String(item->m_strFile) || !in.String(item->m_strOriginalName)) return false;
        if (!IsKeptFileName(item->m_strFile)) return false;
        read.push_back(std::move(item));
    }
    // Leftover bytes mean that the count or the version does not match the layout, so the whole
    // store is refused.
    if (!in.AtEnd()) return false;
    version = fileVersion;
    items = std::move(read);
    return true;
}

// "12", "12_3" and "12_3.docx" pass; "12_", "12.", "12.DOC" and "a.doc" do not. No slash and no
// second dot can match, so an accepted name never carries a path.
bool IsKeptFileName(const CString& name) {
    const std::string_view text = name.view();
    size_t at = 0;
    auto digits = [&] {
        const size_t start = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at > start;
    };
    if (!digits()) return false;
    if (at < text.size() && text[at] == '_') {
        ++at;
        if (!digits()) return false;
    }
    if (at == text.size()) return true;
    if (text[at] != '.') return false;
    ++at;
    const size_t start = at;
    while (at < text.size() && IsLowerAlnum(text[at])) ++at;
    return at == text.size() && at > start && at - start <= 10;
}

// "/home/Report.final.XLSX" gives "xlsx" and "a.t-x" gives "tx". A leading dot alone, as in
// ".profile", starts a name and not an extension, so the result is empty.
CString KeptExtension(const CString& chosenPath) {
    const std::string_view path = chosenPath.view();
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return CString();
    std::string extension;
    for (const char c : name.substr(dot + 1)) {
        if (c >= 'A' && c <= 'Z')
            extension += static_cast<char>(c - 'A' + 'a');
        else if (IsLowerAlnum(c))
            extension += c;
        // The same limit of ten as in IsKeptFileName; dropped characters do not count towards it.
        if (extension.size() == 10) break;
    }
    return CString(extension);
}

}  // namespace olestore
