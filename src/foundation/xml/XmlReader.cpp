#include "foundation/xml/XmlReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/encoding.h>
#include <libxml/entities.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/xml/XmlEscape.h"
#include "platform/CharCase.h"
#include "platform/FileSystem.h"
#include "platform/CodePage.h"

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

// Takes and frees a text libxml2 allocated.
CString TakeXmlText(xmlChar* s) {
    CString text = XmlToText(s);
    if (s) xmlFree(s);
    return text;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        xmlChar buf[8];
        const int n = xmlCopyCharMultiByte(buf, static_cast<int>(cp));
        out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n > 0 ? n : 0));
    }
    return out;
}

bool IsBlank(const xmlChar* s, int length) {
    for (int i = 0; i < length; ++i)
        if (!IsXmlBlank(static_cast<char>(s[i]))) return false;
    return true;
}

}  // namespace

// The nodes of one document: libxml2's node structures, handed out front to
// back from the document's own memory resource and given back all at once
// with the document, in place of a malloc and a free for every node.
// libxml2 owns the rest of the document (the document node, the names in
// its dictionary, a document type with its declarations) and the node lists
// it makes for attribute values that refer to entities, which are listed
// here to be freed.
struct xmlreader::Tree {
    template <class T>
    T* New() {
        return static_cast<T*>(std::memset(arena.allocate(sizeof(T), alignof(T)), 0, sizeof(T)));
    }
    const xmlChar* Copy(const void* text, size_t length) {
        auto* copy = static_cast<char*>(arena.allocate(length + 1, 1));
        if (length) std::memcpy(copy, text, length);
        copy[length] = '\0';
        return reinterpret_cast<const xmlChar*>(copy);
    }

    // The first block holds a small document whole; larger ones grow it
    // geometrically, so a list of thousands of accounts takes a few blocks.
    std::pmr::monotonic_buffer_resource arena{64 * 1024};
    std::vector<xmlNodePtr> lists;  // libxml2's own node lists
};

namespace {

// Frees a document whose nodes tree holds: the nodes are no libxml2 frees.
void FreeTreeDocument(xmlDocPtr doc, xmlreader::Tree* tree) {
    if (tree) {
        // Their names may lie in the document's dictionary.
        for (xmlNodePtr list : tree->lists) xmlFreeNodeList(list);
        doc->children = nullptr;
        doc->last = nullptr;
    }
    xmlFreeDoc(doc);
    delete tree;
}

// Builds the tree of a document while libxml2 parses it, in its place (the
// document node, a document type and its declarations stay libxml2's), and
// leaves out the text nodes that hold only white space, as an XML DOM that
// does not preserve white space does; xml:space="preserve" keeps them.
// libxml2 hands a text over in pieces (at references, and every few hundred
// bytes), so a text is gathered until something else comes, and it becomes
// a node when one of its pieces is more than white space. Only the
// document's own parse is built here: libxml2 parses an entity's content
// with a context of its own, and its own handlers build that.
class TreeBuilder {
public:
    explicit TreeBuilder(xmlParserCtxtPtr ctxt) : m_ctxt(ctxt), m_tree(new xmlreader::Tree) {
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
    }
    ~TreeBuilder() {
        m_ctxt->_private = nullptr;
        delete m_tree;
    }
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    // The nodes built, now the caller's.
    xmlreader::Tree* TakeTree() { return std::exchange(m_tree, nullptr); }

private:
    // The builder of the document's own parse, or null for another context.
    static TreeBuilder* Of(void* ctx) {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
        auto* builder = static_cast<TreeBuilder*>(ctxt->_private);
        return builder && builder->m_ctxt == ctxt ? builder : nullptr;
    }
    bool Preserving() const { return !m_preserve.empty() && m_preserve.back(); }
    xmlDocPtr Doc() const { return m_ctxt->myDoc; }

    // Adds node as the last child of parent.
    void Append(xmlNodePtr parent, xmlNodePtr node) {
        node->parent = parent;
        node->doc = Doc();
        if (parent->last) {
            parent->last->next = node;
            node->prev = parent->last;
        } else {
            parent->children = node;
        }
        parent->last = node;
    }
    xmlNodePtr NewNode(xmlElementType type, const xmlChar* name) {
        auto* node = m_tree->New<xmlNode>();
        node->type = type;
        node->name = name;
        node->doc = Doc();
        node->line = static_cast<unsigned short>(std::min(m_ctxt->input ? m_ctxt->input->line : 0, 65535));
        return node;
    }
    // The gathered text becomes a node, unless it is white space alone.
    void EndText() {
        if (m_textType == XML_CDATA_SECTION_NODE || (m_textType == XML_TEXT_NODE && m_keep)) {
            xmlNodePtr node = NewNode(m_textType, m_textType == XML_TEXT_NODE ? xmlStringText : nullptr);
            node->content = const_cast<xmlChar*>(m_tree->Copy(m_text.data(), m_text.size()));
            Append(m_ctxt->node, node);
        }
        m_text.clear();
        m_textType = XML_NOTATION_NODE;  // none gathered
    }
    // Where a comment or instruction outside the document type goes.
    xmlNodePtr Parent() const { return m_ctxt->node ? m_ctxt->node : reinterpret_cast<xmlNodePtr>(Doc()); }

    static void StartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                             int namespaces, const xmlChar** declarations, int attributes, int defaulted,
                             const xmlChar** values) {
        TreeBuilder* builder = Of(ctx);
        if (!builder || !builder->Doc()) {
            xmlSAX2StartElementNs(ctx, localName, prefix, uri, namespaces, declarations, attributes, defaulted, values);
            return;
        }
        builder->StartElement(localName, prefix, uri, namespaces, declarations, attributes, defaulted, values);
    }
    void StartElement(const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int namespaces,
                      const xmlChar** declarations, int attributes, int defaulted, const xmlChar** values) {
        if (m_ctxt->node) EndText();
        xmlNodePtr parent = Parent();
        xmlNodePtr element = NewNode(XML_ELEMENT_NODE, localName);
        element->parent = parent;
        xmlNs** lastDeclaration = &element->nsDef;
        for (int i = 0; i < namespaces; ++i) {
            auto* ns = m_tree->New<xmlNs>();
            ns->type = XML_NAMESPACE_DECL;
            if (const xmlChar* p = declarations[2 * i]) ns->prefix = m_tree->Copy(p, std::strlen(reinterpret_cast<const char*>(p)));
            if (const xmlChar* h = declarations[2 * i + 1]) ns->href = m_tree->Copy(h, std::strlen(reinterpret_cast<const char*>(h)));
            *lastDeclaration = ns;
            lastDeclaration = &ns->next;
        }
        if (uri) element->ns = xmlSearchNs(Doc(), element, prefix);
        // Attributes defaulted by a document type are left out, as libxml2
        // leaves them out.
        if (defaulted && !(m_ctxt->loadsubset & XML_COMPLETE_ATTRS)) attributes -= defaulted;
        bool preserve = Preserving();
        xmlAttrPtr lastAttribute = nullptr;
        for (int i = 0; i < attributes; ++i) {
            const xmlChar* const* a = values + 5 * i;  // name, prefix, URI, value, end of value
            const size_t length = static_cast<size_t>(a[4] - a[3]);
            // xml:space of this element, else its parent's.
            if (a[1] && xmlStrEqual(a[1], BAD_CAST "xml") && xmlStrEqual(a[0], BAD_CAST "space")) {
                const std::string_view value(reinterpret_cast<const char*>(a[3]), length);
                if (value == "preserve") preserve = true;
                else if (value == "default") preserve = false;
            }
            auto* attribute = m_tree->New<xmlAttr>();
            attribute->type = XML_ATTRIBUTE_NODE;
            attribute->name = a[0];
            attribute->parent = element;
            attribute->doc = Doc();
            if (a[2]) attribute->ns = xmlSearchNs(Doc(), element, a[1]);
            if (std::memchr(a[3], '&', length)) {
                // A reference to an entity stays a reference node, as
                // libxml2 makes them.
                xmlNodePtr list = xmlStringLenGetNodeList(Doc(), a[3], static_cast<int>(length));
                if (list) m_tree->lists.push_back(list);
                for (xmlNodePtr n = list; n; n = n->next) {
                    n->parent = reinterpret_cast<xmlNodePtr>(attribute);
                    attribute->last = n;
                }
                attribute->children = list;
            } else {
                xmlNodePtr text = NewNode(XML_TEXT_NODE, xmlStringText);
                text->content = const_cast<xmlChar*>(m_tree->Copy(a[3], length));
                text->parent = reinterpret_cast<xmlNodePtr>(attribute);
                attribute->children = text;
                attribute->last = text;
            }
            if (lastAttribute) {
                lastAttribute->next = attribute;
                attribute->prev = lastAttribute;
            } else {
                element->properties = attribute;
            }
            lastAttribute = attribute;
        }
        if (nodePush(m_ctxt, element) < 0) return;  // too deep: the parse stops
        Append(parent, element);
        m_preserve.push_back(preserve);
    }
    static void EndElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
        TreeBuilder* builder = Of(ctx);
        if (!builder || !builder->Doc()) {
            xmlSAX2EndElementNs(ctx, localName, prefix, uri);
            return;
        }
        if (builder->m_ctxt->node) builder->EndText();
        if (!builder->m_preserve.empty()) builder->m_preserve.pop_back();
        nodePop(builder->m_ctxt);
    }
    static void Characters(void* ctx, const xmlChar* text, int length) {
        TreeBuilder* builder = Of(ctx);
        if (!builder || !builder->Doc()) {
            xmlSAX2Characters(ctx, text, length);
            return;
        }
        builder->AddText(text, length);
    }
    // A text comes in many pieces (one for each reference in it), so a
    // piece that goes on a text only appends.
    void AddText(const xmlChar* text, int length) {
        if (m_textType != XML_TEXT_NODE) {
            if (!m_ctxt->node) return;  // nothing stands outside the root
            EndText();  // a CDATA section just before
            m_textType = XML_TEXT_NODE;
            m_keep = Preserving();
        }
        m_text.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
        // White space alone is no node; a text is looked at until it shows
        // more.
        if (!m_keep) m_keep = !IsBlank(text, length);
    }
    static void CData(void* ctx, const xmlChar* text, int length) {
        TreeBuilder* builder = Of(ctx);
        if (!builder || !builder->Doc()) {
            xmlSAX2CDataBlock(ctx, text, length);
            return;
        }
        if (!builder->m_ctxt->node) return;
        // libxml2 joins a section to a section just before it. One that
        // white space parted from it stays a node of its own, as it does
        // while the white space stands between them: the white space ended
        // the section before.
        if (builder->m_textType != XML_CDATA_SECTION_NODE) builder->EndText();
        builder->m_textType = XML_CDATA_SECTION_NODE;
        builder->m_text.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    }
    static void Comment(void* ctx, const xmlChar* text) {
        TreeBuilder* builder = Of(ctx);
        // Inside the document type it is libxml2's.
        if (!builder || !builder->Doc() || builder->m_ctxt->inSubset) {
            xmlSAX2Comment(ctx, text);
            return;
        }
        if (builder->m_ctxt->node) builder->EndText();
        xmlNodePtr node = builder->NewNode(XML_COMMENT_NODE, xmlStringComment);
        if (text) node->content = const_cast<xmlChar*>(builder->m_tree->Copy(text, std::strlen(reinterpret_cast<const char*>(text))));
        builder->Append(builder->Parent(), node);
    }
    static void Instruction(void* ctx, const xmlChar* target, const xmlChar* data) {
        TreeBuilder* builder = Of(ctx);
        if (!builder || !builder->Doc() || builder->m_ctxt->inSubset) {
            xmlSAX2ProcessingInstruction(ctx, target, data);
            return;
        }
        if (builder->m_ctxt->node) builder->EndText();
        xmlreader::Tree& tree = *builder->m_tree;
        xmlNodePtr node =
            builder->NewNode(XML_PI_NODE, target ? tree.Copy(target, std::strlen(reinterpret_cast<const char*>(target))) : nullptr);
        if (data) node->content = const_cast<xmlChar*>(tree.Copy(data, std::strlen(reinterpret_cast<const char*>(data))));
        builder->Append(builder->Parent(), node);
    }
    static void Reference(void* ctx, const xmlChar* name) {
        TreeBuilder* builder = Of(ctx);
        if (!builder || !builder->Doc() || !builder->m_ctxt->node) {
            xmlSAX2Reference(ctx, name);
            return;
        }
        builder->EndText();
        // As libxml2 makes a reference: the entity as its child, not owned.
        xmlNodePtr node =
            builder->NewNode(XML_ENTITY_REF_NODE, builder->m_tree->Copy(name, std::strlen(reinterpret_cast<const char*>(name))));
        if (xmlEntityPtr entity = xmlGetDocEntity(builder->Doc(), node->name)) {
            node->content = entity->content;
            node->children = reinterpret_cast<xmlNodePtr>(entity);
            node->last = reinterpret_cast<xmlNodePtr>(entity);
        }
        builder->Append(builder->m_ctxt->node, node);
    }

    xmlParserCtxtPtr m_ctxt;
    xmlreader::Tree* m_tree;
    std::string m_text;  // the text being gathered
    xmlElementType m_textType = XML_NOTATION_NODE;  // XML_TEXT_NODE, XML_CDATA_SECTION_NODE or none
    bool m_keep = false;  // the text gathered is more than white space, or kept as it is
    std::vector<bool> m_preserve;
};

// libxml2 looks for a repeated attribute by comparing each attribute of a
// start tag with every one before it: a tag of 100,000 attributes (1 MB)
// would take minutes. A tag of more than this many does not parse, so that
// a text takes at most this many comparisons for each of its attributes.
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
    FreeTreeDocument(document->doc, document->tree);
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

void CPXMLReader::SetSelectionNamespaces(const char* namespaces) const {
    CString text(namespaces);
    text.Replace('"', '\'');
    m_selectionNamespaces = text;
}

void CPXMLReader::SettleNamespaces() const {
    if (!m_namespacesPending) return;
    m_namespacesPending = false;
    const CString ns = BuildSelectionNamespaces(m_namespacesText);
    if (!ns.IsEmpty()) SetSelectionNamespaces(ns);
    m_namespacesText = CString();
}

const CString& CPXMLReader::GetSelectionNamespaces() const {
    SettleNamespaces();
    return m_selectionNamespaces;
}

bool CPXMLReader::ParseUtf8(std::string_view utf8, bool ignoreDeclaredEncoding, bool soundUtf8) {
    m_document = CPXmlNode();
    if (HasTooManyAttributes(utf8)) return false;
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (ignoreDeclaredEncoding) options |= XML_PARSE_IGNORE_ENC;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return false;
    RefuseExternal guard;
    xmlParserInputBufferPtr buffer =
        xmlParserInputBufferCreateMem(utf8.data(), static_cast<int>(utf8.size()), XML_CHAR_ENCODING_NONE);
    xmlParserInputPtr input = buffer ? xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE) : nullptr;
    if (!input) {
        if (buffer) xmlFreeParserInputBuffer(buffer);
        xmlFreeParserCtxt(ctxt);
        return false;
    }
    inputPush(ctxt, input);
    xmlCtxtUseOptions(ctxt, options);
    // A UTF-16 text made UTF-8 here is passed through a decoder by name.
    if (ignoreDeclaredEncoding && !soundUtf8) {
        if (xmlCharEncodingHandlerPtr utf8Handler = xmlFindCharEncodingHandler("UTF-8"))
            xmlSwitchToEncoding(ctxt, utf8Handler);
    }
    xmlDocPtr doc = nullptr;
    xmlreader::Tree* tree = nullptr;
    {
        TreeBuilder builder(ctxt);
        xmlParseDocument(ctxt);
        doc = ctxt->myDoc;
        ctxt->myDoc = nullptr;
        tree = builder.TakeTree();
    }
    // An undeclared namespace prefix makes the document unusable, as it
    // does for an XML DOM, although libxml2 goes on all the same.
    const bool usable = doc && ctxt->wellFormed && ctxt->nsWellFormed;
    xmlFreeParserCtxt(ctxt);
    if (!usable) {
        if (doc) FreeTreeDocument(doc, tree);
        else delete tree;
        return false;
    }
    m_document = CPXmlNode(reinterpret_cast<xmlNodePtr>(doc), new xmlreader::Document{doc, 0, tree});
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
    if (namespaces && *namespaces) {
        m_namespacesPending = false;
        m_namespacesText = CString();
        SetSelectionNamespaces(namespaces);
    } else {
        // Those of an earlier text are settled before this one's wait.
        SettleNamespaces();
        m_namespacesText = source;
        m_namespacesPending = true;
    }
    if (source.GetLength() > INT32_MAX / 4) return false;
    // A text of the lower half alone is UTF-8 as it stands.
    const std::string_view bytes = source.view();
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return ParseUtf8(bytes, true, true);
    return ParseUtf8(codepage::Cp1252ToUtf8(source.view()), true, true);
}

bool CPXMLReader::LoadBSTR(std::u16string_view text, const char* namespaces) {
    if (!m_initialised) Init();
    if (namespaces && *namespaces) {
        m_namespacesPending = false;
        m_namespacesText = CString();
        SetSelectionNamespaces(namespaces);
    }
    if (text.size() > static_cast<size_t>(INT32_MAX / 4)) return false;
    return ParseUtf8(Utf16ToUtf8(text), true);
}

bool CPXMLReader::LoadFile(const CString& path) {
    if (!m_initialised) Init();
    SettleNamespaces();
    std::ifstream in(filesys::ResolveForRead(path), std::ios::binary);
    bool loaded = false;
    if (in) {
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        loaded = !in.bad() && bytes.size() <= static_cast<size_t>(INT32_MAX) && ParseUtf8(bytes, false);
    } else {
        m_document = CPXmlNode();
    }
    // The namespaces come from the document as it was read (none when it
    // was not).
    if (loaded) {
        xmlChar* dump = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(reinterpret_cast<xmlDocPtr>(m_document.m_node), &dump, &size, "UTF-8");
        const CString ns = BuildSelectionNamespaces(TakeXmlText(dump));
        if (!ns.IsEmpty()) SetSelectionNamespaces(ns);
    }
    return loaded;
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
