#include "foundation/xml/XmlPlainReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/xml/XmlEscape.h"

namespace {

// Well below the full parser's own limits (a text of ten million bytes of
// UTF-8, names of 50,000 bytes, 256 levels), so that the full reader never
// refuses what this one reads: a byte of the upper half grows to three bytes
// of UTF-8 there.
constexpr size_t kPlainMaxText = 3'000'000;
constexpr size_t kPlainMaxName = 1'000;
constexpr size_t kPlainMaxDepth = 200;

bool PlainNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool PlainNameChar(unsigned char c) {
    return PlainNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// A name at p (ASCII only, no colon); its length, 0 when there is none.
size_t PlainName(std::string_view s, size_t p) {
    if (p >= s.size() || !PlainNameStart(static_cast<unsigned char>(s[p]))) return 0;
    size_t end = p + 1;
    while (end < s.size() && PlainNameChar(static_cast<unsigned char>(s[end]))) ++end;
    return end - p <= kPlainMaxName ? end - p : 0;
}

size_t PlainSkipBlanks(std::string_view s, size_t p) {
    while (p < s.size() && IsXmlBlank(s[p])) ++p;
    return p;
}

// The byte a character reference stands for, or -1 when it stands for a
// character that is no byte of its own in cp1252 (the full reader then
// maps it through the code page, or refuses it).
int PlainReferenceByte(unsigned long value) {
    if (value == 9 || value == 10 || value == 13) return static_cast<int>(value);
    if (value >= 32 && value <= 255) return static_cast<int>(value);
    return -1;
}

// Character data or an attribute value with its references replaced,
// appended to out; false for a reference the plain reader leaves to the
// full one. blank is cleared when a character is not white space.
bool PlainDecode(std::string_view s, std::string& out, bool& blank) {
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '&') {
            // The run up to the next reference as it stands.
            const void* amp = std::memchr(s.data() + i, '&', s.size() - i);
            const size_t end = amp ? static_cast<size_t>(static_cast<const char*>(amp) - s.data()) : s.size();
            if (blank) {
                for (size_t k = i; k < end && blank; ++k)
                    if (!IsXmlBlank(s[k])) blank = false;
            }
            out.append(s.data() + i, end - i);
            i = end;
            continue;
        }
        // The references a writer makes most, looked at in place.
        const std::string_view rest = s.substr(i + 1);
        if (rest.size() >= 3 && rest[2] == ';' && rest[1] == 't' && (rest[0] == 'l' || rest[0] == 'g')) {
            blank = false;
            out += rest[0] == 'l' ? '<' : '>';
            i += 4;
            continue;
        }
        const size_t semi = s.find(';', i);
        if (semi == std::string_view::npos) return false;
        const std::string_view ref = s.substr(i + 1, semi - i - 1);
        char byte = 0;
        if (ref == "lt") byte = '<';
        else if (ref == "gt") byte = '>';
        else if (ref == "amp") byte = '&';
        else if (ref == "apos") byte = '\'';
        else if (ref == "quot") byte = '"';
        else {
            if (ref.size() < 2 || ref[0] != '#') return false;
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            if (digits.empty() || digits.size() > 7) return false;
            unsigned long value = 0;
            for (const char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                if (v < 0) return false;
                value = value * (hex ? 16 : 10) + static_cast<unsigned long>(v);
            }
            const int b = PlainReferenceByte(value);
            if (b < 0) return false;
            byte = static_cast<char>(b);
        }
        if (!IsXmlBlank(byte)) blank = false;
        out += byte;
        i = semi + 1;
    }
    return true;
}

// What a byte of character data asks of the text scanner.
enum PlainByte : unsigned char { kPlainOrdinary, kPlainBlank, kPlainCr, kPlainAmp, kPlainGt, kPlainRefused };

const std::array<unsigned char, 256>& PlainByteKinds() {
    static const auto kinds = [] {
        std::array<unsigned char, 256> k{};
        for (int c = 0; c < 32; ++c) k[static_cast<size_t>(c)] = kPlainRefused;
        k['\t'] = kPlainBlank;
        k['\n'] = kPlainBlank;
        k[' '] = kPlainBlank;
        k['\r'] = kPlainCr;
        k['&'] = kPlainAmp;
        k['>'] = kPlainGt;
        return k;
    }();
    return kinds;
}

}  // namespace

int CPXmlPlainReader::AddNode(int parent, bool element) {
    const int index = static_cast<int>(m_nodes.size());
    Node node;
    node.element = element;
    node.parent = parent;
    m_nodes.push_back(node);
    if (parent != kNone) {
        Node& p = m_nodes[static_cast<size_t>(parent)];
        if (p.lastChild == kNone) p.firstChild = index;
        else m_nodes[static_cast<size_t>(p.lastChild)].next = index;
        p.lastChild = index;
    }
    return index;
}

bool CPXmlPlainReader::Load(const CString& text) {
    m_copy.assign(text.view());
    return LoadView(m_copy);
}

bool CPXmlPlainReader::LoadView(std::string_view text) {
    if (text.data() != m_copy.data()) m_copy.clear();
    m_source = text;
    m_decoded.clear();
    m_nodes.clear();
    m_attributes.clear();
    // Every node but the root begins at a '<' or ends at one, and the texts
    // with references in them shrink: room made once.
    m_nodes.reserve(static_cast<size_t>(std::count(m_source.begin(), m_source.end(), '<')) + 1);
    if (m_source.find('&') != std::string_view::npos) m_decoded.reserve(m_source.size());
    if (Parse()) return true;
    m_nodes.clear();
    m_attributes.clear();
    m_decoded.clear();
    return false;
}

// "<?xml version='1.0'?>", with an encoding name or not, either quote.
bool CPXmlPlainReader::ReadDeclaration(size_t& p) const {
    const std::string_view s = m_source;
    auto pseudoAttribute = [&](std::string_view name, std::string_view& value) {
        const size_t blanks = PlainSkipBlanks(s, p);
        if (blanks == p || s.compare(blanks, name.size(), name) != 0) return false;
        size_t at = blanks + name.size();
        if (at + 1 >= s.size() || s[at] != '=' || (s[at + 1] != '"' && s[at + 1] != '\'')) return false;
        const char quote = s[at + 1];
        at += 2;
        const size_t close = s.find(quote, at);
        if (close == std::string_view::npos) return false;
        value = s.substr(at, close - at);
        p = close + 1;
        return true;
    };
    p = 5;  // "<?xml"
    std::string_view version;
    if (!pseudoAttribute("version", version) || version != "1.0") return false;
    const size_t before = p;
    std::string_view encoding;
    if (pseudoAttribute("encoding", encoding)) {
        // EncName: a letter, then letters, digits, '.', '_' and '-'.
        if (encoding.empty() || !((encoding[0] >= 'A' && encoding[0] <= 'Z') || (encoding[0] >= 'a' && encoding[0] <= 'z')))
            return false;
        for (const char c : encoding)
            if (!PlainNameChar(static_cast<unsigned char>(c))) return false;
    } else {
        p = before;
    }
    p = PlainSkipBlanks(s, p);
    if (s.compare(p, 2, "?>") != 0) return false;
    p += 2;
    return true;
}

// Character data from p up to the next '<', as a text node of parent unless
// it holds only white space.
bool CPXmlPlainReader::ReadText(size_t& p, int parent) {
    const std::string_view s = m_source;
    const void* lt = std::memchr(s.data() + p, '<', s.size() - p);
    if (!lt) return false;
    const size_t end = static_cast<size_t>(static_cast<const char*>(lt) - s.data());
    if (end - p > kPlainMaxText) return false;
    const auto& kinds = PlainByteKinds();
    bool blank = true;
    bool hasAmp = false;
    bool hasCr = false;
    for (size_t i = p; i < end; ++i) {
        switch (kinds[static_cast<unsigned char>(s[i])]) {
            case kPlainOrdinary: blank = false; break;
            case kPlainBlank: break;
            case kPlainCr: hasCr = true; break;
            case kPlainAmp: hasAmp = true; break;
            case kPlainGt:
                blank = false;
                // "]]>" may not stand in character data.
                if (i >= p + 2 && s[i - 1] == ']' && s[i - 2] == ']') return false;
                break;
            default: return false;
        }
    }
    const size_t start = p;
    p = end;
    if (!hasAmp) {
        if (blank) return true;
        // A line end inside a text would be changed by the full reader.
        if (hasCr) return false;
        const int node = AddNode(parent, false);
        m_nodes[static_cast<size_t>(node)].at = static_cast<uint32_t>(start);
        m_nodes[static_cast<size_t>(node)].length = static_cast<uint32_t>(end - start);
        return true;
    }
    const size_t from = m_decoded.size();
    bool decodedBlank = true;
    if (!PlainDecode(s.substr(start, end - start), m_decoded, decodedBlank)) return false;
    if (decodedBlank) {
        m_decoded.resize(from);
        return true;
    }
    // A carriage return written as it is would become a line feed.
    if (hasCr) return false;
    const int node = AddNode(parent, false);
    Node& n = m_nodes[static_cast<size_t>(node)];
    n.decoded = true;
    n.at = static_cast<uint32_t>(from);
    n.length = static_cast<uint32_t>(m_decoded.size() - from);
    return true;
}

// A CDATA section at p, as a node of parent: its characters as they are,
// but for line ends, which become line feeds as everywhere in XML.
bool CPXmlPlainReader::ReadCData(size_t& p, int parent) {
    const std::string_view s = m_source;
    const size_t start = p + 9;
    const size_t end = s.find("]]>", start);
    if (end == std::string_view::npos || end - start > kPlainMaxText) return false;
    // Two sections one after the other are left to the full reader, which
    // may join them into one node.
    const int last = m_nodes[static_cast<size_t>(parent)].lastChild;
    if (last != kNone && m_nodes[static_cast<size_t>(last)].cdata) return false;
    bool hasCr = false;
    for (size_t i = start; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\r') hasCr = true;
        else if (c < 32 && c != '\t' && c != '\n') return false;
    }
    const int node = AddNode(parent, false);
    Node& n = m_nodes[static_cast<size_t>(node)];
    n.cdata = true;
    if (!hasCr) {
        n.at = static_cast<uint32_t>(start);
        n.length = static_cast<uint32_t>(end - start);
    } else {
        n.decoded = true;
        n.at = static_cast<uint32_t>(m_decoded.size());
        for (size_t i = start; i < end; ++i) {
            if (s[i] != '\r') {
                m_decoded += s[i];
            } else {
                m_decoded += '\n';
                if (i + 1 < end && s[i + 1] == '\n') ++i;
            }
        }
        n.length = static_cast<uint32_t>(m_decoded.size() - n.at);
    }
    p = end + 3;
    return true;
}

bool CPXmlPlainReader::Parse() {
    const std::string_view s = m_source;
    if (s.size() > static_cast<size_t>(INT32_MAX / 4)) return false;
    if (std::memchr(s.data(), '\0', s.size())) return false;
    // The full reader takes the nil marks out of the text first.
    if (XmlFindNoCase(s, "xsi:nil") != std::string_view::npos) return false;
    size_t p = 0;
    if (s.compare(0, 5, "<?xml") == 0 && !ReadDeclaration(p)) return false;
    p = PlainSkipBlanks(s, p);
    std::vector<int> open;
    while (true) {
        if (p >= s.size()) return false;
        if (s[p] != '<') {
            if (open.empty() || !ReadText(p, open.back())) return false;
            continue;
        }
        if (p + 1 < s.size() && s[p + 1] == '/') {
            if (open.empty()) return false;
            const Node& top = m_nodes[static_cast<size_t>(open.back())];
            const size_t length = PlainName(s, p + 2);
            if (length != top.length || s.compare(p + 2, length, s.substr(top.at, top.length)) != 0) return false;
            p = PlainSkipBlanks(s, p + 2 + length);
            if (p >= s.size() || s[p] != '>') return false;
            ++p;
            open.pop_back();
            if (open.empty()) break;
            continue;
        }
        if (s.compare(p, 9, "<![CDATA[") == 0) {
            if (open.empty() || !ReadCData(p, open.back())) return false;
            continue;
        }
        // A start tag (comments, declarations and instructions are left to
        // the full reader).
        const size_t nameLength = PlainName(s, p + 1);
        if (nameLength == 0) return false;
        if (open.empty() && !m_nodes.empty()) return false;
        const int node = AddNode(open.empty() ? kNone : open.back(), true);
        m_nodes[static_cast<size_t>(node)].at = static_cast<uint32_t>(p + 1);
        m_nodes[static_cast<size_t>(node)].length = static_cast<uint32_t>(nameLength);
        m_nodes[static_cast<size_t>(node)].firstAttribute = static_cast<uint32_t>(m_attributes.size());
        p += 1 + nameLength;
        bool empty = false;
        while (true) {
            const size_t blanks = PlainSkipBlanks(s, p);
            if (blanks >= s.size()) return false;
            if (s[blanks] == '>') {
                p = blanks + 1;
                break;
            }
            if (s.compare(blanks, 2, "/>") == 0) {
                p = blanks + 2;
                empty = true;
                break;
            }
            if (blanks == p) return false;  // attributes are parted by white space
            p = blanks;
            const size_t attrLength = PlainName(s, p);
            if (attrLength == 0 || s.compare(p, 5, "xmlns") == 0) return false;
            const size_t eq = p + attrLength;
            if (eq + 1 >= s.size() || s[eq] != '=' || (s[eq + 1] != '\'' && s[eq + 1] != '"')) return false;
            const char quote = s[eq + 1];
            const size_t valueAt = eq + 2;
            const size_t close = s.find(quote, valueAt);
            if (close == std::string_view::npos || close - valueAt > kPlainMaxText) return false;
            // White space in a value other than the blank would become
            // blanks; a reference stands for its character as it is.
            bool references = false;
            for (size_t i = valueAt; i < close; ++i) {
                const unsigned char c = static_cast<unsigned char>(s[i]);
                if (c < 32 || c == '<') return false;
                if (c == '&') references = true;
            }
            Attr attr{static_cast<uint32_t>(p), static_cast<uint32_t>(attrLength), static_cast<uint32_t>(valueAt),
                      static_cast<uint32_t>(close - valueAt), false};
            if (references) {
                bool blank = true;
                attr.value = static_cast<uint32_t>(m_decoded.size());
                if (!PlainDecode(s.substr(valueAt, close - valueAt), m_decoded, blank)) return false;
                attr.valueLength = static_cast<uint32_t>(m_decoded.size() - attr.value);
                attr.decoded = true;
            }
            Node& element = m_nodes[static_cast<size_t>(node)];
            const std::string_view attrName = s.substr(p, attrLength);
            for (uint32_t a = element.firstAttribute; a < element.firstAttribute + element.attributes; ++a)
                if (s.substr(m_attributes[a].name, m_attributes[a].nameLength) == attrName) return false;
            m_attributes.push_back(attr);
            ++element.attributes;
            p = close + 1;
        }
        if (empty) {
            if (open.empty()) break;
        } else {
            open.push_back(node);
            if (open.size() > kPlainMaxDepth) return false;
        }
    }
    // Only white space after the root element.
    return PlainSkipBlanks(s, p) == s.size();
}

int CPXmlPlainReader::NextElement(int from, std::string_view name, std::string_view attribute,
                                   std::string_view value) const {
    for (int node = from; node != kNone; node = NextSibling(node)) {
        if (!IsElement(node) || Name(node) != name) continue;
        CString found;
        if (attribute.empty() || (Attribute(node, attribute, found) && found.view() == value)) return node;
    }
    return kNone;
}

std::string_view CPXmlPlainReader::Name(int node) const {
    if (!Valid(node)) return {};
    const Node& n = m_nodes[static_cast<size_t>(node)];
    if (n.element) return m_source.substr(n.at, n.length);
    return n.cdata ? std::string_view("#cdata-section") : std::string_view("#text");
}

std::string_view CPXmlPlainReader::TextOf(const Node& node) const {
    return (node.decoded ? std::string_view(m_decoded) : m_source).substr(node.at, node.length);
}

void CPXmlPlainReader::AppendTexts(int node, std::string& out) const {
    for (int child = FirstChild(node); child != kNone; child = NextSibling(child)) {
        const Node& n = m_nodes[static_cast<size_t>(child)];
        if (n.element) AppendTexts(child, out);
        else out.append(TextOf(n));
    }
}

CString CPXmlPlainReader::Text(int node) const {
    if (!Valid(node)) return CString();
    const Node& n = m_nodes[static_cast<size_t>(node)];
    if (!n.element) return CString(TextOf(n));
    // Most elements hold one text and nothing else.
    if (n.firstChild != kNone && n.firstChild == n.lastChild && !m_nodes[static_cast<size_t>(n.firstChild)].element)
        return CString(TextOf(m_nodes[static_cast<size_t>(n.firstChild)]));
    std::string out;
    AppendTexts(node, out);
    return CString(std::move(out));
}

bool CPXmlPlainReader::Attribute(int node, std::string_view name, CString& value) const {
    if (!IsElement(node)) return false;
    const Node& n = m_nodes[static_cast<size_t>(node)];
    const std::string_view s = m_source;
    for (uint32_t a = n.firstAttribute; a < n.firstAttribute + n.attributes; ++a) {
        if (s.substr(m_attributes[a].name, m_attributes[a].nameLength) != name) continue;
        const Attr& attr = m_attributes[a];
        value = CString((attr.decoded ? std::string_view(m_decoded) : m_source).substr(attr.value, attr.valueLength));
        return true;
    }
    return false;
}
