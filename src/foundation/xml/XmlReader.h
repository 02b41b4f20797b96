// CPXMLReader loads an XML document and walks it with one current node:
// select a node by an XPath expression (always evaluated from the document),
// step to its first child and along its siblings, and read the name, text
// and attributes of the current node.
//
// The document is parsed by libxml2 without network access, without loading
// external entities or any external DTD, and without validation. The tree
// looks as the callers expect of an XML DOM: text nodes holding only white
// space are dropped (unless xml:space="preserve" asks to keep them), the text
// of a node is the concatenated text of its descendants, and node names are
// qualified names ("#text", "#comment" and "#cdata-section" for those
// nodes).
//
// Before parsing a text, Load removes the xsi:nil marks of empty elements,
// so that documents whose producer did not declare the xsi namespace still
// parse. Every namespace declared in a document is made known to XPath; the
// default namespace gets the prefix "dns", so that its elements are
// addressed as dns:name.
//
// Texts cross into and out of the parser as UTF-8 and are cp1252 inside the
// program. Characters U+0080 to U+009F come back as the bytes 0x80 to 0x9F:
// documents declared ISO-8859-1 by their producers carry cp1252 bytes there
// (the euro sign, typographic quotes), and so they read back unchanged.
//
// A document that does not parse makes the load return false without a
// message; a faulty XPath expression shows a warning. Nodes keep their
// document alive, so a node taken from a document stays valid after the
// reader has loaded another one or is gone.
#pragma once

#include <memory>
#include <string_view>

#include "platform/CString.h"

struct _xmlDoc;
struct _xmlNode;

// A node of a loaded document, or no node (empty).
class CPXmlNode {
public:
    CPXmlNode() = default;
    bool IsEmpty() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    friend bool operator==(const CPXmlNode& a, const CPXmlNode& b) { return a.m_node == b.m_node; }

private:
    friend class CPXMLReader;
    CPXmlNode(std::shared_ptr<_xmlDoc> doc, _xmlNode* node) : m_doc(std::move(doc)), m_node(node) {}
    std::shared_ptr<_xmlDoc> m_doc;
    _xmlNode* m_node = nullptr;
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

    // Loads a file (its path in cp1252). The file's own encoding declaration
    // decides how its bytes are read.
    bool LoadFile(const CString& path);
    // Parses a cp1252 text (any encoding declaration in it is ignored) after
    // removing the xsi:nil marks of empty elements. namespaces (may be null
    // or empty) gives the XPath namespaces in the form
    // "xmlns:a='uri' xmlns:b='uri'"; when empty they are taken from the
    // text's own declarations.
    bool Load(const CString& text, const char* namespaces = nullptr);
    // Parses a UTF-16 text as it is (no xsi:nil rewriting); the namespaces
    // are only those given.
    bool LoadBSTR(std::u16string_view text, const char* namespaces = nullptr);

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
    // takes: every "xmlns..." with its double-quoted value, the default
    // namespace renamed "xmlns:dns", separated by blanks.
    static CString BuildSelectionNamespaces(const CString& text);

    // The namespaces XPath uses now (as the last load set them).
    const CString& GetSelectionNamespaces() const { return m_selectionNamespaces; }

    CPXmlNode currentNode;

private:
    // soundUtf8: the text was made here from an 8-bit text, so it is sound
    // UTF-8 without a byte-order mark and the parser takes it without a
    // decoder.
    bool ParseUtf8(std::string_view utf8, bool ignoreDeclaredEncoding, bool soundUtf8 = false);
    void SetSelectionNamespaces(const char* namespaces);

    bool m_initialised = false;
    std::shared_ptr<_xmlDoc> m_document;
    CString m_selectionNamespaces;
};
