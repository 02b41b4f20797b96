#include "foundation/xml/XmlReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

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
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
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

bool IsBlankText(const xmlChar* s) {
    if (!s) return true;
    for (; *s; ++s)
        if (!IsXmlBlank(static_cast<char>(*s))) return false;
    return true;
}

// Drops the text nodes that hold only white space, as an XML DOM that does
// not preserve white space does; xml:space="preserve" keeps them.
void DropBlankText(xmlNodePtr parent, bool preserve) {
    xmlNodePtr child = parent->children;
    while (child) {
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE) {
            if (!preserve && IsBlankText(child->content)) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            }
        } else if (child->type == XML_ELEMENT_NODE) {
            const int space = xmlNodeGetSpacePreserve(child);
            DropBlankText(child, space < 0 ? preserve : space == 1);
        }
        child = next;
    }
}

std::string QualifiedName(const xmlChar* localName, const xmlNs* ns) {
    std::string name = localName ? reinterpret_cast<const char*>(localName) : "";
    if (ns && ns->prefix) name = std::string(reinterpret_cast<const char*>(ns->prefix)) + ":" + name;
    return name;
}

CPXmlNode Nothing() { return {}; }

}  // namespace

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

bool CPXMLReader::ParseUtf8(std::string_view utf8, bool ignoreDeclaredEncoding, bool soundUtf8) {
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (ignoreDeclaredEncoding) options |= XML_PARSE_IGNORE_ENC;
    xmlDocPtr doc = nullptr;
    if (xmlParserCtxtPtr ctxt = xmlNewParserCtxt()) {
        RefuseExternal guard;
        // Named, UTF-8 is passed through a decoder that copies it; unnamed,
        // with the declared encoding ignored, it is read in place.
        doc = xmlCtxtReadMemory(ctxt, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                                ignoreDeclaredEncoding && !soundUtf8 ? "UTF-8" : nullptr, options);
        // An undeclared namespace prefix makes the document unusable, as it
        // does for an XML DOM, although libxml2 builds a tree all the same.
        if (doc && (!ctxt->wellFormed || !ctxt->nsWellFormed)) {
            xmlFreeDoc(doc);
            doc = nullptr;
        }
        xmlFreeParserCtxt(ctxt);
    }
    if (!doc) {
        m_document.reset();
        return false;
    }
    DropBlankText(reinterpret_cast<xmlNodePtr>(doc), false);
    m_document = std::shared_ptr<_xmlDoc>(doc, xmlFreeDoc);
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
    CString ns(namespaces);
    if (ns.IsEmpty()) ns = BuildSelectionNamespaces(source);
    if (!ns.IsEmpty()) SetSelectionNamespaces(ns);
    if (source.GetLength() > INT32_MAX / 4) return false;
    return ParseUtf8(codepage::Cp1252ToUtf8(source.view()), true, true);
}

bool CPXMLReader::LoadBSTR(std::u16string_view text, const char* namespaces) {
    if (!m_initialised) Init();
    if (namespaces && *namespaces) SetSelectionNamespaces(namespaces);
    if (text.size() > static_cast<size_t>(INT32_MAX / 4)) return false;
    return ParseUtf8(Utf16ToUtf8(text), true);
}

bool CPXMLReader::LoadFile(const CString& path) {
    if (!m_initialised) Init();
    std::ifstream in(filesys::ResolveForRead(path), std::ios::binary);
    bool loaded = false;
    if (in) {
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        loaded = !in.bad() && bytes.size() <= static_cast<size_t>(INT32_MAX) && ParseUtf8(bytes, false);
    } else {
        m_document.reset();
    }
    // The namespaces come from the document as it was read (none when it
    // was not).
    if (loaded) {
        xmlChar* dump = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(m_document.get(), &dump, &size, "UTF-8");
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
        currentNode = Nothing();
        return false;
    }
    xmlXPathContextPtr ctx = xmlXPathNewContext(m_document.get());
    if (!ctx) return !currentNode.IsEmpty();
    ctx->node = reinterpret_cast<xmlNodePtr>(m_document.get());
    ctx->error = IgnoreXPathError;

    // Register "xmlns:prefix='uri'" declarations; the default namespace has
    // no place in XPath and is renamed dns by BuildSelectionNamespaces.
    const std::string ns = ToUtf8(m_selectionNamespaces);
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
    currentNode = first ? CPXmlNode(m_document, first) : Nothing();
    return first != nullptr;
}

CPXmlNode CPXMLReader::FirstChild() {
    if (!m_initialised || currentNode.IsEmpty()) return Nothing();
    xmlNodePtr child = currentNode.m_node->children;
    if (!child || currentNode.m_node->type == XML_ENTITY_REF_NODE) return Nothing();
    currentNode = CPXmlNode(currentNode.m_doc, child);
    return currentNode;
}

CPXmlNode CPXMLReader::NextSibling(const CPXmlNode& node) {
    if (!m_initialised || node.IsEmpty()) return Nothing();
    xmlNodePtr next = node.m_node->next;
    if (!next) return Nothing();
    currentNode = CPXmlNode(node.m_doc, next);
    return currentNode;
}

CPXmlNode CPXMLReader::FirstNonCommentChild(const CPXmlNode& node) {
    if (node.IsEmpty() || node.m_node->type == XML_ENTITY_REF_NODE) return Nothing();
    xmlNodePtr n = node.m_node->children;
    while (n && n->type == XML_COMMENT_NODE) n = n->next;
    return n ? CPXmlNode(node.m_doc, n) : Nothing();
}

CPXmlNode CPXMLReader::NextNonCommentSibling(const CPXmlNode& node) {
    if (node.IsEmpty()) return Nothing();
    xmlNodePtr n = node.m_node->next;
    while (n && n->type == XML_COMMENT_NODE) n = n->next;
    return n ? CPXmlNode(node.m_doc, n) : Nothing();
}

CString CPXMLReader::GetNodeName() const {
    if (!m_initialised || currentNode.IsEmpty()) return CString();
    const xmlNode* node = currentNode.m_node;
    switch (node->type) {
        case XML_TEXT_NODE: return "#text";
        case XML_CDATA_SECTION_NODE: return "#cdata-section";
        case XML_COMMENT_NODE: return "#comment";
        case XML_DOCUMENT_NODE: return "#document";
        case XML_DOCUMENT_FRAG_NODE: return "#document-fragment";
        default: return Utf8ToText(QualifiedName(node->name, node->ns));
    }
}

CString CPXMLReader::GetText(bool fromUtf8) const {
    if (!m_initialised || currentNode.IsEmpty()) return CString();
    const CString text = TakeXmlText(xmlNodeGetContent(currentNode.m_node));
    if (!fromUtf8) return text;
    bool ok = true;
    const CString repaired = Utf8ToText(text.view(), &ok);
    return ok ? repaired : CString();
}

CString CPXMLReader::GetAttribute(const char* name) const {
    if (!m_initialised || currentNode.IsEmpty() || !name || currentNode.m_node->type != XML_ELEMENT_NODE)
        return CString();
    const std::string wanted = codepage::Cp1252ToUtf8(name);
    const xmlNode* node = currentNode.m_node;
    for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
        if (QualifiedName(attr->name, attr->ns) == wanted)
            return TakeXmlText(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr)));
    }
    // Namespace declarations are attributes too.
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
        const std::string declared =
            ns->prefix ? "xmlns:" + std::string(reinterpret_cast<const char*>(ns->prefix)) : std::string("xmlns");
        if (declared == wanted) return XmlToText(ns->href);
    }
    return CString();
}
