#include "foundation/xml/XmlReader.h"

#include <libxml/SAX2.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>
#include <libxml/xmlversion.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/xml/XmlEscape.h"
#include "platform/CharCase.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace {

constexpr unsigned kIdBadXPath = 845;
constexpr unsigned kIdXPathNoNode = 848;

// External entities and DTDs are never fetched while this reader parses: the
// entity loader refuses every request then. Other users of libxml2 in the
// process keep the default loader.
thread_local int t_refuseExternal = 0;
xmlExternalEntityLoader g_defaultLoader = nullptr;

xmlParserInputPtr GuardedLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (t_refuseExternal > 0 || !g_defaultLoader) return nullptr;
    return g_defaultLoader(url, id, ctxt);
}

struct RefuseExternal {
    RefuseExternal() { ++t_refuseExternal; }
    ~RefuseExternal() { --t_refuseExternal; }
};

void IgnoreXPathError(void*, xmlErrorPtr) {}

std::string ToUtf8(const CString& text) { return codepage::Cp1252ToUtf8(text.view()); }

// UTF-8 into cp1252; U+0080 to U+009F become the bytes of the same number.
// ok is cleared when the text is no valid UTF-8.
CString Utf8ToText(std::string_view utf8, bool* ok = nullptr) {
    // A text of the lower half alone, as most are, is the same in both.
    size_t i = 0;
    while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
    if (i == utf8.size()) return CString(utf8);
    std::string out;
    out.reserve(utf8.size());
    out.append(utf8.data(), i);
    while (i < utf8.size()) {
        // A run of the lower half, most of any text, is the same in both.
        size_t run = i;
        while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
        if (run > i) {
            out.append(utf8.data() + i, run - i);
            i = run;
            continue;
        }
        int len = static_cast<int>(std::min<size_t>(utf8.size() - i, 4));
        const int cp = xmlGetUTF8Char(reinterpret_cast<const xmlChar*>(utf8.data() + i), &len);
        if (cp < 0 || len <= 0) {
            if (ok) *ok = false;
            out += '?';
            ++i;
            continue;
        }
        i += static_cast<size_t>(len);
        if (cp >= 0x80 && cp <= 0x9F) {
            out += static_cast<char>(cp);
        } else {
            const int b = codepage::UnicodeToCp1252(static_cast<char32_t>(cp));
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
    return CString(std::move(out));
}

CString XmlToText(const xmlChar* s) {
    return s ? Utf8ToText(reinterpret_cast<const char*>(s)) : CString();
}

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        codepage::AppendUtf8(out, cp);
    }
    return out;
}

// The bytes of a file as the UTF-8 text the parser reads, or why they are
// refused. UTF-16 is known by its byte-order mark or by "<?" in its form;
// other texts by the encoding their declaration names, UTF-8 when they name
// none. UTF-8, Windows-1252 (and its subset ISO-8859-1, which the program's
// peers declare for cp1252 bytes) and UTF-16 are read; any other encoding is
// refused, so that what the parser reads is always the text the attribute
// guard has looked at.
struct DecodedFile {
    bool readable = true;
    std::string utf8;
    CString refusedEncoding;  // the encoding a refused file is in; empty when it merely does not decode
};

bool EqualsAnyNoCase(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view n) { return cp1252::CompareNoCase(n, name) == 0; });
}

// The encoding an 8-bit text's declaration names ("<?xml version='1.0'
// encoding='...'?>"); empty without one.
std::string_view DeclaredEncoding(std::string_view text) {
    if (text.substr(0, 5) != "<?xml" || text.size() < 6 || !IsXmlBlank(text[5])) return {};
    size_t at = 5;
    auto skipBlanks = [&] {
        while (at < text.size() && IsXmlBlank(text[at])) ++at;
    };
    for (;;) {
        skipBlanks();
        const size_t name = at;
        while (at < text.size() && ((text[at] >= 'a' && text[at] <= 'z') || (text[at] >= 'A' && text[at] <= 'Z'))) ++at;
        if (at == name) return {};
        const std::string_view attribute = text.substr(name, at - name);
        skipBlanks();
        if (at >= text.size() || text[at] != '=') return {};
        ++at;
        skipBlanks();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return {};
        const size_t close = text.find(text[at], at + 1);
        if (close == std::string_view::npos) return {};
        if (attribute == "encoding") return text.substr(at + 1, close - at - 1);
        at = close + 1;
    }
}

DecodedFile DecodeFile(std::string_view bytes) {
    DecodedFile file;
    auto startsWith = [&](std::initializer_list<unsigned char> start) {
        return bytes.size() >= start.size() &&
               std::equal(start.begin(), start.end(), bytes.begin(), [](unsigned char a, char b) {
                   return a == static_cast<unsigned char>(b);
               });
    };
    auto refuse = [&](const char* encoding) {
        file.readable = false;
        file.refusedEncoding = encoding;
        return file;
    };
    auto fromUtf16 = [&](bool littleEndian) {
        if (bytes.size() % 2 != 0) {
            file.readable = false;
            return file;
        }
        std::u16string text(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            const auto first = static_cast<unsigned char>(bytes[2 * i]);
            const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
            text[i] = static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
        }
        file.utf8 = Utf16ToUtf8(text);  // a byte-order mark stays one, which the parser passes over
        return file;
    };
    // Four-byte forms first: their marks begin as UTF-16's do.
    if (startsWith({0, 0, 0xFE, 0xFF}) || startsWith({0xFF, 0xFE, 0, 0}) || startsWith({0, 0, 0, '<'}) ||
        startsWith({'<', 0, 0, 0}) || startsWith({0, 0, '<', 0}) || startsWith({0, '<', 0, 0}))
        return refuse("UCS-4");
    if (startsWith({0xFF, 0xFE}) || startsWith({'<', 0, '?', 0})) return fromUtf16(true);
    if (startsWith({0xFE, 0xFF}) || startsWith({0, '<', 0, '?'})) return fromUtf16(false);
    if (startsWith({0x4C, 0x6F, 0xA7, 0x94})) return refuse("EBCDIC");  // "<?xm"
    if (startsWith({0xEF, 0xBB, 0xBF})) {
        file.utf8.assign(bytes);  // the parser passes over the mark
        return file;
    }
    const std::string_view encoding = DeclaredEncoding(bytes);
    if (encoding.empty() || EqualsAnyNoCase(encoding, {"UTF-8", "UTF8", "US-ASCII", "ASCII"})) {
        file.utf8.assign(bytes);
    } else if (EqualsAnyNoCase(encoding, {"ISO-8859-1", "ISO_8859-1", "ISO8859-1", "LATIN1", "LATIN-1", "L1",
                                          "WINDOWS-1252", "CP1252"})) {
        file.utf8 = codepage::Cp1252ToUtf8(bytes);
    } else if (EqualsAnyNoCase(encoding, {"UTF-16", "UTF16", "UTF-16LE", "UTF-16BE"})) {
        file.readable = false;  // declared so, but its bytes are not
    } else {
        // The name as the file gives it, for the message: printable and short.
        std::string name;
        for (const char c : encoding.substr(0, 40)) name += (c > ' ' && c < 0x7F) ? c : '?';
        return refuse(name.c_str());
    }
    return file;
}

// libxml2 2.9.14 (the version this was measured on; its own change log does
// not say which later version changed it) looks for a repeated attribute by
// comparing each attribute of a start tag with every one before it: a tag
// of 100,000 attributes (1 MB) takes minutes. A tag of more than this many
// does not parse, so that a text takes at most this many comparisons for
// each of its attributes. The guard goes when the oldest libxml2 the program
// builds with checks in time that grows with the tag.
constexpr size_t kMaxAttributes = 1000;

// Whether a start tag of text has more attributes than kMaxAttributes. An
// attribute value holds no '<', so a tag's attributes are counted by the
// '=' signs up to the next '<' (with those of any text after the tag): only
// where that count is too large is the tag read, attribute by attribute.
// Comments, CDATA sections and processing instructions are passed over.
bool HasTooManyAttributes(std::string_view text) {
    // Most texts have far fewer '=' signs: they are counted up to one more.
    size_t equals = 0;
    for (const char *at = text.data(), *end = at + text.size();
         equals <= kMaxAttributes && (at = static_cast<const char*>(std::memchr(at, '=', static_cast<size_t>(end - at))));
         ++at)
        ++equals;
    if (equals <= kMaxAttributes) return false;
    auto skipTo = [&](size_t from, std::string_view end) {
        const size_t at = text.find(end, from);
        return at == std::string_view::npos ? text.size() : at + end.size();
    };
    size_t p = text.find('<');
    while (p != std::string_view::npos) {
        if (text.compare(p, 4, "<!--") == 0) {
            p = text.find('<', skipTo(p + 4, "-->"));
            continue;
        }
        if (text.compare(p, 9, "<![CDATA[") == 0) {
            p = text.find('<', skipTo(p + 9, "]]>"));
            continue;
        }
        if (text.compare(p, 2, "<?") == 0) {
            p = text.find('<', skipTo(p + 2, "?>"));
            continue;
        }
        const size_t next = text.find('<', p + 1);
        const size_t end = next == std::string_view::npos ? text.size() : next;
        const std::string_view piece = text.substr(0, end);
        if (static_cast<size_t>(std::count(piece.begin() + static_cast<std::ptrdiff_t>(p), piece.end(), '=')) >
            kMaxAttributes) {
            // The tag's name, then name = 'value' (or "value") pairs.
            size_t at = p + 1;
            auto blank = [&](size_t i) { return i < end && IsXmlBlank(text[i]); };
            while (at < end && !IsXmlBlank(text[at]) && text[at] != '>' && text[at] != '/') ++at;
            size_t attributes = 0;
            while (at < end) {
                while (blank(at)) ++at;
                while (at < end && !IsXmlBlank(text[at]) && text[at] != '=' && text[at] != '>' && text[at] != '/') ++at;
                while (blank(at)) ++at;
                if (at >= end || text[at] != '=') break;
                ++at;
                while (blank(at)) ++at;
                if (at >= end || (text[at] != '\'' && text[at] != '"')) break;
                const size_t close = piece.find(piece[at], at + 1);
                if (close == std::string_view::npos) break;
                at = close + 1;
                if (++attributes > kMaxAttributes) return true;
            }
        }
        p = next;
    }
    return false;
}

// What the reader adds to libxml2's own building of the tree, on the
// document's own parse (libxml2 parses the text of an entity with a context
// of its own, and builds that as it always does):
//
// - White space alone is no text node, as in an XML DOM that does not
//   preserve white space (xml:space="preserve" keeps it). libxml2 hands a
//   text over in pieces (at references, and every few hundred bytes), so
//   pieces of white space are held back until a piece with more shows that
//   they begin a text, and dropped when anything else comes first. No node
//   is made for them, so the tree is never changed once libxml2 has built
//   it.
// - The namespaces the elements declare are gathered for XPath, in the form
//   its selection takes ("xmlns:p='uri'", the default namespace as
//   "xmlns:dns").
// - The start tags HasTooManyAttributes looks for may also come from the
//   document type: an entity whose text holds a tag ("&#60;" in its value
//   makes one), and the default values declared for an element's
//   attributes, which libxml2 adds to every start tag of the element in the
//   same way. Either one beyond kMaxAttributes stops the parse.
class TreeHooks {
public:
    explicit TreeHooks(xmlParserCtxtPtr ctxt) : m_ctxt(ctxt) {
        ctxt->_private = this;
        xmlSAXHandler& sax = *ctxt->sax;
        sax.startElementNs = StartElement;
        sax.endElementNs = EndElement;
        sax.characters = Characters;
        // The same function for both keeps libxml2 from guessing which
        // white space is ignorable.
        sax.ignorableWhitespace = Characters;
        sax.cdataBlock = CData;
        sax.comment = Comment;
        sax.processingInstruction = Instruction;
        sax.reference = Reference;
        sax.entityDecl = EntityDecl;
        sax.attributeDecl = AttributeDecl;
    }
    ~TreeHooks() { m_ctxt->_private = nullptr; }
    TreeHooks(const TreeHooks&) = delete;
    TreeHooks& operator=(const TreeHooks&) = delete;

    bool Refused() const { return m_refused; }
    const std::string& Namespaces() const { return m_namespaces; }

private:
    // The hooks of the document's own parse, or null for another context.
    static TreeHooks* Of(void* ctx) {
        auto* hooks = static_cast<TreeHooks*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
        return hooks && hooks->m_ctxt == ctx ? hooks : nullptr;
    }
    // Something other than text comes: white space held back was a text of
    // its own.
    void EndText() {
        m_blanks.clear();
        m_inText = false;
    }

    static void StartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                             int namespaces, const xmlChar** declarations, int attributes, int defaulted,
                             const xmlChar** values) {
        if (TreeHooks* hooks = Of(ctx)) hooks->StartElement(namespaces, declarations, attributes - defaulted, values);
        xmlSAX2StartElementNs(ctx, localName, prefix, uri, namespaces, declarations, attributes, defaulted, values);
    }
    // The attributes a document type defaults are not in the tree: only the
    // element's own count.
    void StartElement(int namespaces, const xmlChar** declarations, int attributes, const xmlChar** values) {
        EndText();
        bool preserve = !m_preserve.empty() && m_preserve.back();
        for (int i = 0; i < attributes; ++i) {
            const xmlChar* const* a = values + 5 * i;  // name, prefix, URI, value, end of value
            if (a[1] && xmlStrEqual(a[1], BAD_CAST "xml") && xmlStrEqual(a[0], BAD_CAST "space")) {
                const std::string_view value(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
                if (value == "preserve") preserve = true;
                else if (value == "default") preserve = false;
            }
        }
        m_preserve.push_back(preserve);
        for (int i = 0; i < namespaces; ++i) {
            const xmlChar* prefix = declarations[2 * i];
            const char* href = declarations[2 * i + 1] ? reinterpret_cast<const char*>(declarations[2 * i + 1]) : "";
            const char quote = std::strchr(href, '\'') ? '"' : '\'';
            if (!m_namespaces.empty()) m_namespaces += ' ';
            m_namespaces += "xmlns:";
            m_namespaces += prefix ? reinterpret_cast<const char*>(prefix) : "dns";
            m_namespaces += '=';
            m_namespaces += quote;
            m_namespaces += href;
            m_namespaces += quote;
        }
    }
    static void EndElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
        if (TreeHooks* hooks = Of(ctx)) {
            hooks->EndText();
            if (!hooks->m_preserve.empty()) hooks->m_preserve.pop_back();
        }
        xmlSAX2EndElementNs(ctx, localName, prefix, uri);
    }
    static void Characters(void* ctx, const xmlChar* text, int length) {
        TreeHooks* hooks = Of(ctx);
        if (hooks && !hooks->m_inText && !(!hooks->m_preserve.empty() && hooks->m_preserve.back())) {
            const auto* begin = reinterpret_cast<const char*>(text);
            if (std::all_of(begin, begin + length, IsXmlBlank)) {
                hooks->m_blanks.append(begin, static_cast<size_t>(length));
                return;
            }
            hooks->m_inText = true;
            if (!hooks->m_blanks.empty()) {
                xmlSAX2Characters(ctx, reinterpret_cast<const xmlChar*>(hooks->m_blanks.data()),
                                  static_cast<int>(hooks->m_blanks.size()));
                hooks->m_blanks.clear();
            }
        }
        xmlSAX2Characters(ctx, text, length);
    }
    static void CData(void* ctx, const xmlChar* text, int length) {
        TreeHooks* hooks = Of(ctx);
        if (hooks && !hooks->m_blanks.empty()) {
            hooks->EndText();
            // libxml2 joins a section to a section just before it. The
            // white space that parted them, had it been a node, would have
            // kept them apart, so this one is added as a node of its own.
            xmlNodePtr parent = hooks->m_ctxt->node;
            if (parent && parent->last && parent->last->type == XML_CDATA_SECTION_NODE) {
                xmlNodePtr section = xmlNewCDataBlock(hooks->m_ctxt->myDoc, text, length);
                if (section && !xmlAddChild(parent, section)) xmlFreeNode(section);
                return;
            }
        }
        if (hooks) hooks->EndText();
        xmlSAX2CDataBlock(ctx, text, length);
    }
    static void Comment(void* ctx, const xmlChar* text) {
        if (TreeHooks* hooks = Of(ctx)) hooks->EndText();
        xmlSAX2Comment(ctx, text);
    }
    static void Instruction(void* ctx, const xmlChar* target, const xmlChar* data) {
        if (TreeHooks* hooks = Of(ctx)) hooks->EndText();
        xmlSAX2ProcessingInstruction(ctx, target, data);
    }
    static void Reference(void* ctx, const xmlChar* name) {
        if (TreeHooks* hooks = Of(ctx)) hooks->EndText();
        xmlSAX2Reference(ctx, name);
    }

    void Refuse() {
        m_refused = true;
        xmlStopParser(m_ctxt);
    }
    static void EntityDecl(void* ctx, const xmlChar* name, int type, const xmlChar* publicId,
                           const xmlChar* systemId, xmlChar* content) {
        TreeHooks* hooks = Of(ctx);
        if (hooks && content && HasTooManyAttributes(reinterpret_cast<const char*>(content))) {
            hooks->Refuse();
            return;
        }
        xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
    }
    static void AttributeDecl(void* ctx, const xmlChar* element, const xmlChar* name, int type, int def,
                              const xmlChar* defaultValue, xmlEnumerationPtr values) {
        TreeHooks* hooks = Of(ctx);
        if (hooks && defaultValue && element &&
            ++hooks->m_defaults[reinterpret_cast<const char*>(element)] > kMaxAttributes) {
            if (values) xmlFreeEnumeration(values);
            hooks->Refuse();
            return;
        }
        xmlSAX2AttributeDecl(ctx, element, name, type, def, defaultValue, values);
    }

    xmlParserCtxtPtr m_ctxt;
    std::string m_blanks;   // white space held back
    bool m_inText = false;  // the text going on is more than white space
    std::vector<bool> m_preserve;  // xml:space of the open elements
    std::string m_namespaces;
    // The attributes with a declared default value, by element.
    std::unordered_map<std::string, size_t> m_defaults;
    bool m_refused = false;
};

std::string QualifiedName(const xmlChar* localName, const xmlNs* ns) {
    std::string name = localName ? reinterpret_cast<const char*>(localName) : "";
    if (ns && ns->prefix) name = std::string(reinterpret_cast<const char*>(ns->prefix)) + ":" + name;
    return name;
}

// Whether a libxml2 name (UTF-8) is the cp1252 name given.
bool NameEquals(const xmlChar* utf8, std::string_view name) {
    if (!utf8) return name.empty();
    const auto* s = reinterpret_cast<const char*>(utf8);
    const size_t length = std::strlen(s);
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return std::string_view(s, length) == codepage::Cp1252ToUtf8(name);
    return std::string_view(s, length) == name;
}

// The UTF-8 text of a text-like node or of an attribute, without a copy
// when it lies in one piece; otherwise gathered into buffer.
std::string_view ContentOf(const xmlNode* node, std::string& buffer) {
    auto view = [](const xmlChar* s) {
        return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
    };
    switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE: return view(node->content);
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE: {
            // Most elements and attributes hold one text and nothing else.
            const xmlNode* only = node->children;
            if (!only) return {};
            if (!only->next && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE))
                return view(only->content);
            break;
        }
        default: break;
    }
    xmlChar* all = xmlNodeGetContent(node);
    buffer = all ? reinterpret_cast<const char*>(all) : "";
    if (all) xmlFree(all);
    return buffer;
}

// The first of node and its following siblings that is an element in no
// namespace named name with, when attribute is given, that attribute of
// exactly that value.
xmlNode* FindElement(xmlNode* node, std::string_view name, std::string_view attribute, std::string_view value) {
    std::string wanted;
    const bool plainValue = std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!plainValue) wanted = codepage::Cp1252ToUtf8(value);
    const std::string_view wantedValue = plainValue ? value : std::string_view(wanted);
    std::string buffer;
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || node->ns || !NameEquals(node->name, name)) continue;
        if (attribute.empty()) return node;
        for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
            if (attr->ns || !NameEquals(attr->name, attribute)) continue;
            if (ContentOf(reinterpret_cast<xmlNode*>(attr), buffer) == wantedValue) return node;
            break;
        }
    }
    return nullptr;
}

}  // namespace

void xmlreader::FreeDocument(Document* document) {
    xmlFreeDoc(document->doc);
    delete document;
}

CPXmlNode CPXmlNode::FirstChild() const {
    if (!m_node || m_node->type == XML_ENTITY_REF_NODE) return {};
    return Sibling(m_node->children);
}

CPXmlNode CPXmlNode::NextSibling() const { return m_node ? Sibling(m_node->next) : CPXmlNode(); }

CPXmlNode CPXmlNode::Child(std::string_view name, std::string_view attribute, std::string_view value) const {
    if (!m_node || m_node->type == XML_ENTITY_REF_NODE) return {};
    return Sibling(FindElement(m_node->children, name, attribute, value));
}

CPXmlNode CPXmlNode::Next(std::string_view name, std::string_view attribute, std::string_view value) const {
    return m_node ? Sibling(FindElement(m_node->next, name, attribute, value)) : CPXmlNode();
}

CString CPXmlNode::Name() const {
    if (!m_node) return CString();
    switch (m_node->type) {
        case XML_TEXT_NODE: return "#text";
        case XML_CDATA_SECTION_NODE: return "#cdata-section";
        case XML_COMMENT_NODE: return "#comment";
        case XML_DOCUMENT_NODE: return "#document";
        case XML_DOCUMENT_FRAG_NODE: return "#document-fragment";
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE:
            if (m_node->ns && m_node->ns->prefix) return Utf8ToText(QualifiedName(m_node->name, m_node->ns));
            break;
        default: break;
    }
    return XmlToText(m_node->name);
}

CString CPXmlNode::Text() const {
    if (!m_node) return CString();
    std::string buffer;
    return Utf8ToText(ContentOf(m_node, buffer));
}

bool CPXmlNode::Attribute(std::string_view name, CString& value) const {
    if (!m_node || m_node->type != XML_ELEMENT_NODE) return false;
    const std::string wanted = codepage::Cp1252ToUtf8(name);
    for (xmlAttr* attr = m_node->properties; attr; attr = attr->next) {
        const bool matches = attr->ns && attr->ns->prefix ? QualifiedName(attr->name, attr->ns) == wanted
                                                          : NameEquals(attr->name, name);
        if (!matches) continue;
        std::string buffer;
        value = Utf8ToText(ContentOf(reinterpret_cast<xmlNode*>(attr), buffer));
        return true;
    }
    // Namespace declarations are attributes too.
    for (xmlNs* ns = m_node->nsDef; ns; ns = ns->next) {
        const std::string declared =
            ns->prefix ? "xmlns:" + std::string(reinterpret_cast<const char*>(ns->prefix)) : std::string("xmlns");
        if (declared == wanted) {
            value = XmlToText(ns->href);
            return true;
        }
    }
    return false;
}

CPXMLReader::~CPXMLReader() = default;

bool CPXMLReader::Init() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_defaultLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(GuardedLoader);
    });
    m_initialised = true;
    return m_initialised;
}

void CPXMLReader::SetSelectionNamespaces(const char* namespaces) {
    CString text(namespaces);
    text.Replace('"', '\'');
    m_selectionNamespaces = text;
}

bool CPXMLReader::ParseUtf8(std::string_view utf8, bool ownNamespaces) {
    m_document = CPXmlNode();
    // A text ends at its first NUL, where libxml2 would stop reading it.
    utf8 = utf8.substr(0, utf8.find('\0'));
    if (utf8.size() > static_cast<size_t>(INT_MAX) || HasTooManyAttributes(utf8)) return false;
    // The text is read as UTF-8 whatever it declares: it is the text the
    // guard has looked at. libxml2 takes the encoding from the first bytes
    // when it is given none, and the texts made here begin as UTF-8 does
    // (no NUL, and the files' other marks were known before); a text that
    // began otherwise would not be read at all. So libxml2 reads it without
    // a UTF-8 decoder that would copy it once more.
    if (utf8.size() >= 4) {
        const xmlCharEncoding begins = xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(utf8.data()), 4);
        if (begins != XML_CHAR_ENCODING_NONE && begins != XML_CHAR_ENCODING_UTF8) return false;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return false;
    xmlDocPtr doc = nullptr;
    bool refused = false;
    std::string namespaces;
    {
        TreeHooks hooks(ctxt);
        RefuseExternal refuseExternal;
        // libxml2 copies a text in memory whole before it reads it; handed
        // over through a reading function, the text goes a piece at a time
        // through a small buffer (a list of 5,000 accounts read in three
        // quarters of the time). Short texts are kept inside their nodes
        // (libxml2 allows it for a tree that is not changed afterwards).
        std::string_view rest = utf8;
        auto read = [](void* context, char* buffer, int length) {
            auto& left = *static_cast<std::string_view*>(context);
            const size_t n = std::min(left.size(), static_cast<size_t>(length));
            std::memcpy(buffer, left.data(), n);
            left.remove_prefix(n);
            return static_cast<int>(n);
        };
        doc = xmlCtxtReadIO(ctxt, read, nullptr, &rest, nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_COMPACT | XML_PARSE_NOERROR |
                                XML_PARSE_NOWARNING);
        refused = hooks.Refused();
        namespaces = hooks.Namespaces();
    }
    // An undeclared namespace prefix makes the document unusable, as it
    // does for an XML DOM, although libxml2 goes on all the same.
    const bool usable = doc && ctxt->nsWellFormed && !refused;
    xmlFreeParserCtxt(ctxt);
    if (!usable) {
        xmlFreeDoc(doc);
        return false;
    }
    // Those of an earlier document stay when this one declares none.
    if (ownNamespaces && !namespaces.empty()) m_selectionNamespaces = Utf8ToText(namespaces);
    m_document = CPXmlNode(reinterpret_cast<xmlNodePtr>(doc), new xmlreader::Document{doc, 0});
    return true;
}

bool CPXMLReader::Load(const CString& text, const char* namespaces) {
    if (!m_initialised) Init();
    // The text is read up to its first NUL. The nil marks of empty elements
    // are taken out; a text without any "xsi:nil" (most are) is read as it
    // stands, without the three rewriting passes and their copies.
    const std::string_view upToNul(text.c_str(), std::strlen(text.c_str()));
    CString rewritten;
    const bool asItStands =
        upToNul.size() == static_cast<size_t>(text.GetLength()) && XmlFindNoCase(upToNul, "xsi:nil") == std::string_view::npos;
    if (!asItStands) {
        rewritten = ReplaceString(text, "xsi:nil=\"true\"/>", " />", false);
        rewritten = ReplaceString(rewritten, "xsi:nil=\"true\" />", " />", false);
        rewritten = ReplaceString(rewritten, " xsi:nil=\"true\" ", " ", false);
    }
    const CString& source = asItStands ? text : rewritten;
    const bool given = namespaces && *namespaces;
    if (given) SetSelectionNamespaces(namespaces);
    if (source.GetLength() > INT32_MAX / 4) return false;
    // A text of the lower half alone is UTF-8 as it stands.
    const std::string_view bytes = source.view();
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return ParseUtf8(bytes, !given);
    return ParseUtf8(codepage::Cp1252ToUtf8(bytes), !given);
}

bool CPXMLReader::LoadBSTR(std::u16string_view text, const char* namespaces) {
    if (!m_initialised) Init();
    if (namespaces && *namespaces) SetSelectionNamespaces(namespaces);
    if (text.size() > static_cast<size_t>(INT32_MAX / 4)) return false;
    return ParseUtf8(Utf16ToUtf8(text), false);
}

bool CPXMLReader::LoadFile(const CString& path) {
    if (!m_initialised) Init();
    m_document = CPXmlNode();
    std::ifstream in(filesys::ResolveForRead(path), std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    const DecodedFile file = DecodeFile(bytes);
    if (!file.refusedEncoding.IsEmpty()) {
        MessageWarning(FormatString("Filen '%s' är sparad med teckenkodningen %s, som programmet inte kan läsa. "
                                    "Spara den som UTF-8, UTF-16 eller Windows-1252 (ISO-8859-1).",
                                    path, file.refusedEncoding)
                           .c_str());
        return false;
    }
    return file.readable && ParseUtf8(file.utf8, true);
}

CString CPXMLReader::BuildSelectionNamespaces(const CString& text) {
    CString result;
    const std::string_view s = text.view();
    // The marks are looked for up to the first NUL.
    const std::string_view searched(text.c_str(), std::strlen(text.c_str()));
    size_t pos = 0;
    while (pos < s.size()) {
        // "xmlns" without regard to case, wherever it stands.
        const size_t found = XmlFindNoCase(searched, "xmlns", pos);
        if (found == std::string_view::npos) break;
        const size_t open = s.find('"', found);
        if (open == std::string_view::npos) break;
        const size_t close = s.find('"', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view piece = s.substr(found, close + 1 - found);
        if (!result.IsEmpty()) result += ' ';
        if (cp1252::CompareNoCase(piece.substr(0, 6), "xmlns=") == 0) {
            result += "xmlns:dns=";
            result += CString(piece.substr(6));
        } else {
            result += CString(piece);
        }
        pos = close + 1;
    }
    return result;
}

bool CPXMLReader::SelectNode(const CString& xpath) {
    if (!m_initialised) return false;
    if (!m_document) {
        currentNode = CPXmlNode();
        return false;
    }
    xmlDocPtr doc = reinterpret_cast<xmlDocPtr>(m_document.m_node);
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    if (!ctx) return !currentNode.IsEmpty();
    ctx->node = reinterpret_cast<xmlNodePtr>(doc);
    ctx->error = IgnoreXPathError;

    // Register "xmlns:prefix='uri'" declarations; the default namespace has
    // no place in XPath and is renamed dns by BuildSelectionNamespaces.
    const std::string ns = ToUtf8(GetSelectionNamespaces());
    for (size_t pos = ns.find("xmlns:"); pos != std::string::npos; pos = ns.find("xmlns:", pos)) {
        const size_t eq = ns.find('=', pos);
        if (eq == std::string::npos || eq + 1 >= ns.size()) break;
        const char quote = ns[eq + 1];
        const size_t end = ns.find(quote, eq + 2);
        if ((quote != '\'' && quote != '"') || end == std::string::npos) break;
        const std::string prefix = ns.substr(pos + 6, eq - pos - 6);
        const std::string uri = ns.substr(eq + 2, end - eq - 2);
        if (!prefix.empty())
            xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(prefix.c_str()),
                               reinterpret_cast<const xmlChar*>(uri.c_str()));
        pos = end + 1;
    }

    const std::string expr = ToUtf8(xpath);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.c_str()), ctx);
    xmlXPathFreeContext(ctx);
    if (!result) {
        MessageWarning(FormatResString(kIdBadXPath, xpath));
        return !currentNode.IsEmpty();
    }
    if (result->type != XPATH_NODESET) {
        xmlXPathFreeObject(result);
        MessageWarning(FormatResString(kIdXPathNoNode, xpath));
        return !currentNode.IsEmpty();
    }
    xmlNodeSetPtr set = result->nodesetval;
    xmlNodePtr first = nullptr;
    if (set && set->nodeNr > 0) {
        xmlXPathNodeSetSort(set);
        first = set->nodeTab[0];
    }
    const bool isNamespaceNode = first && first->type == XML_NAMESPACE_DECL;
    xmlXPathFreeObject(result);
    if (isNamespaceNode) {
        MessageWarning(FormatResString(kIdXPathNoNode, xpath));
        return !currentNode.IsEmpty();
    }
    currentNode = CPXmlNode(first, m_document.m_document);
    return first != nullptr;
}

CPXmlNode CPXMLReader::FirstChild() {
    if (!m_initialised) return {};
    CPXmlNode child = currentNode.FirstChild();
    if (child) currentNode = child;
    return child;
}

CPXmlNode CPXMLReader::NextSibling(const CPXmlNode& node) {
    if (!m_initialised) return {};
    CPXmlNode next = node.NextSibling();
    if (next) currentNode = next;
    return next;
}

CPXmlNode CPXMLReader::FirstNonCommentChild(const CPXmlNode& node) {
    CPXmlNode n = node.FirstChild();
    while (n && n.m_node->type == XML_COMMENT_NODE) n = n.NextSibling();
    return n;
}

CPXmlNode CPXMLReader::NextNonCommentSibling(const CPXmlNode& node) {
    CPXmlNode n = node.NextSibling();
    while (n && n.m_node->type == XML_COMMENT_NODE) n = n.NextSibling();
    return n;
}

CString CPXMLReader::GetNodeName() const { return m_initialised ? currentNode.Name() : CString(); }

CString CPXMLReader::GetText(bool fromUtf8) const {
    if (!m_initialised) return CString();
    const CString text = currentNode.Text();
    if (!fromUtf8) return text;
    bool ok = true;
    const CString repaired = Utf8ToText(text.view(), &ok);
    return ok ? repaired : CString();
}

CString CPXMLReader::GetAttribute(const char* name) const {
    CString value;
    if (m_initialised && name) (void)currentNode.Attribute(name, value);
    return value;
}
