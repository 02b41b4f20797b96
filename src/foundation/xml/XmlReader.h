// CPXMLReader loads an XML document and walks it with one current node:
// select a node by an XPath expression (always evaluated from the document),
// step to its first child and along its siblings, and read the name, text
// and attributes of the current node. A node (CPXmlNode) also walks and
// reads on its own, without a reader's current node and without XPath:
// callers that go through long documents (the account lists of the mapping
// exchange) step from node to node that way, and find elements by name and
// attribute as a selection path of element names finds them.
//
// libxml2 parses the document into its own tree, without network access,
// without loading external entities or any external DTD, without expanding
// entities and without validation; a node wraps a node of that tree.
// libxml2's own limits hold (nesting deeper than 256 elements, for one,
// does not parse), and so does a start tag of more than 1,000 attributes
// (libxml2 would compare each with every one before it). The tree looks as
// the callers expect of an XML DOM: text nodes holding only white space are
// taken out (unless xml:space="preserve" asks to keep them), the text of a
// node is the concatenated text of its descendants, and node names are
// qualified names ("#text", "#comment" and "#cdata-section" for those
// nodes).
//
// Every text reaches the parser as UTF-8 through one road, which refuses a
// tag of too many attributes in that UTF-8 text and tells libxml2 to read
// it as UTF-8 whatever it declares: an 8-bit text is cp1252, a wide text
// UTF-16, and a file is read by its byte-order mark or its declaration
// (UTF-8, UTF-16 or Windows-1252/ISO-8859-1; a file in any other encoding
// is refused with a message).
//
// Before parsing a text, Load removes the xsi:nil marks of empty elements,
// so that documents whose producer did not declare the xsi namespace still
// parse. Every namespace declared in a document is made known to XPath; the
// default namespace gets the prefix "dns", so that its elements are
// addressed as dns:name.
//
// Texts come back as cp1252. Characters U+0080 to U+009F come back as the
// bytes 0x80 to 0x9F, as 8-bit texts and files declared ISO-8859-1 carry
// them (the euro sign, typographic quotes).
//
// A document that does not parse makes the load return false without a
// message; a faulty XPath expression shows a warning. Nodes keep their
// document alive, so a node taken from a document stays valid after the
// reader has loaded another one or is gone. A document and its nodes belong
// to one thread at a time (they count their holders without locking).
#pragma once

#include <string_view>
#include <utility>

#include "platform/CString.h"

struct _xmlDoc;
struct _xmlNode;

namespace xmlreader {
// A parsed document and how many handles (the reader's and its nodes')
// hold it; the last one to let go frees it.
struct Document {
    _xmlDoc* doc = nullptr;
    long holders = 0;
};
void FreeDocument(Document* document);
}  // namespace xmlreader

// A node of a loaded document, or no node (empty). Steps and lookups from an
// empty node give an empty node; its name, text and attributes are empty.
class CPXmlNode {
public:
    CPXmlNode() = default;
    CPXmlNode(const CPXmlNode& other) noexcept : m_node(other.m_node), m_document(other.m_document) { Hold(); }
    CPXmlNode(CPXmlNode&& other) noexcept
        : m_node(std::exchange(other.m_node, nullptr)), m_document(std::exchange(other.m_document, nullptr)) {}
    CPXmlNode& operator=(const CPXmlNode& other) noexcept {
        CPXmlNode copy(other);
        Swap(copy);
        return *this;
    }
    CPXmlNode& operator=(CPXmlNode&& other) noexcept {
        CPXmlNode moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~CPXmlNode() {
        if (m_document && --m_document->holders == 0) xmlreader::FreeDocument(m_document);
    }

    bool IsEmpty() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    friend bool operator==(const CPXmlNode& a, const CPXmlNode& b) { return a.m_node == b.m_node; }

    // The first child and the next sibling, of any kind.
    CPXmlNode FirstChild() const;
    CPXmlNode NextSibling() const;
    // The first child element named name, and the first following sibling
    // element named name; with an attribute, only one that has it with
    // exactly that value. Names are compared exactly and the element must
    // be in no namespace, as a step "name[@attribute = 'value']" of an XPath
    // selection finds it.
    CPXmlNode Child(std::string_view name, std::string_view attribute = {}, std::string_view value = {}) const;
    CPXmlNode Next(std::string_view name, std::string_view attribute = {}, std::string_view value = {}) const;

    // The qualified name ("#text", "#comment", "#cdata-section" for those
    // nodes, "#document" for the document).
    CString Name() const;
    // The text of a text, CDATA or comment node; of an element, the texts
    // of its descendants one after the other.
    CString Text() const;
    // The value of the element's attribute of that qualified name (a
    // namespace declaration "xmlns" or "xmlns:p" counts as one); false, with
    // value as it was, when it has none.
    bool Attribute(std::string_view name, CString& value) const;

private:
    friend class CPXMLReader;
    CPXmlNode(_xmlNode* node, xmlreader::Document* document) : m_node(node), m_document(node ? document : nullptr) {
        Hold();
    }
    void Hold() const {
        if (m_document) ++m_document->holders;
    }
    void Swap(CPXmlNode& other) noexcept {
        std::swap(m_node, other.m_node);
        std::swap(m_document, other.m_document);
    }
    CPXmlNode Sibling(_xmlNode* node) const { return CPXmlNode(node, m_document); }

    _xmlNode* m_node = nullptr;
    xmlreader::Document* m_document = nullptr;
};

class CPXMLReader {
public:
    CPXMLReader() = default;
    ~CPXMLReader();
    CPXMLReader(const CPXMLReader&) = delete;
    CPXMLReader& operator=(const CPXMLReader&) = delete;

    // Prepares the parser once; the load operations call it when needed.
    bool Init();
    bool IsInitialised() const { return m_initialised; }

    // Loads a file (its path in cp1252), read as UTF-16 by its byte-order
    // mark (or "<?" in UTF-16), else as the encoding its declaration names:
    // UTF-8 when it names none, cp1252 for Windows-1252 and ISO-8859-1. A
    // file in any other encoding (EBCDIC, UCS-4, UTF-7, ...) is refused with
    // a warning; one that cannot be read or does not parse loads quietly
    // nothing.
    bool LoadFile(const CString& path);
    // Parses a cp1252 text (any encoding declaration in it is ignored) after
    // removing the xsi:nil marks of empty elements. namespaces (may be null
    // or empty) gives the XPath namespaces in the form
    // "xmlns:a='uri' xmlns:b='uri'"; when empty they are those the elements
    // of the document declare.
    bool Load(const CString& text, const char* namespaces = nullptr);
    // Parses a UTF-16 text as it is (no xsi:nil rewriting); the namespaces
    // are only those given. Any encoding declaration in it is ignored.
    bool LoadBSTR(std::u16string_view text, const char* namespaces = nullptr);

    // The loaded document as a node (its root element is Document().Child
    // of the root's name); empty without one.
    CPXmlNode Document() const { return m_document; }

    // Makes the node that the expression selects the current node (none when
    // it selects nothing); returns whether there is a current node. A faulty
    // expression shows a warning and leaves the current node as it was.
    bool SelectNode(const CString& xpath);

    // First child of the current node (of any kind); it becomes the current
    // node when it exists.
    CPXmlNode FirstChild();
    // Next sibling of node (of any kind); it becomes the current node when
    // it exists.
    CPXmlNode NextSibling(const CPXmlNode& node);
    // The first child, or the next sibling, that is not a comment.
    static CPXmlNode FirstNonCommentChild(const CPXmlNode& node);
    static CPXmlNode NextNonCommentSibling(const CPXmlNode& node);

    // Of the current node; empty without one.
    CString GetNodeName() const;
    // With fromUtf8, the text's bytes are read once more as UTF-8 (repairing
    // a text that was UTF-8 taken as single bytes); empty when they are not
    // UTF-8.
    CString GetText(bool fromUtf8 = false) const;
    CString GetAttribute(const char* name) const;

    // The namespace declarations of an XML text in the form XPath selection
    // takes, found by a search of the text: every "xmlns..." with its
    // double-quoted value, the default namespace renamed "xmlns:dns",
    // separated by blanks. (The loads take the declarations of the parsed
    // document instead.)
    static CString BuildSelectionNamespaces(const CString& text);

    // The namespaces XPath uses now, as the last load that set any set them:
    // those it was given, or when given none, those its document declares
    // (never those of a wide text or of a text that does not parse).
    const CString& GetSelectionNamespaces() const { return m_selectionNamespaces; }

    CPXmlNode currentNode;

private:
    // The one road of every text into the parser. ownNamespaces: the
    // document's declarations become the namespaces XPath uses.
    bool ParseUtf8(std::string_view utf8, bool ownNamespaces);
    void SetSelectionNamespaces(const char* namespaces);

    bool m_initialised = false;
    CPXmlNode m_document;
    CString m_selectionNamespaces;
};
