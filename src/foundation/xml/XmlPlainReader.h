// CPXmlPlainReader reads, without libxml2, the documents of the plain shape
// that the program's own writer (CPXmlWriter) makes for its exchanges:
// elements with attributes, character data with the five named entities and
// character references, CDATA sections, white space between the elements.
// For such a document it gives exactly the tree that CPXMLReader::Load
// gives (the same node names, texts and attributes, the white-space-only
// texts left out) at a fraction of the cost, which counts where thousands
// of accounts travel through the mapping component.
//
// Anything outside that shape, whether the full reader would accept it or
// not, makes Load return false, and the caller reads the text with
// CPXMLReader, whose rules then decide: comments, processing instructions,
// two CDATA sections side by side, a document type, namespaces (a colon in
// a name, an "xmlns" attribute), an "xsi:nil" anywhere, a NUL, control
// characters, a carriage return inside character data, tabs or line ends
// in an attribute value, an entity other than the five, a reference to a
// character that is not a byte of its own in cp1252, a declaration other
// than version 1.0 with an optional encoding name, names that are not
// plain ASCII, texts or depths near the full parser's limits.
//
// Nodes are numbers (kNone for none); the document's root element is
// Root(). A text node's name is "#text", a CDATA section's
// "#cdata-section".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

class CPXmlPlainReader {
public:
    static constexpr int kNone = -1;

    // Reads text (cp1252, as CPXMLReader::Load takes it). False, with no
    // document, when the text is not of the plain shape.
    bool Load(const CString& text);
    // The same without a copy of the text: the reader reads from it, so it
    // must stay as it is while the reader is used.
    bool LoadView(std::string_view text);

    int Root() const { return m_nodes.empty() ? kNone : 0; }
    // The root element when it is named name, else kNone.
    int RootElement(std::string_view name) const { return Name(Root()) == name ? Root() : kNone; }
    // The first child (element or text) and the next sibling of a node.
    int FirstChild(int node) const { return Valid(node) ? m_nodes[static_cast<size_t>(node)].firstChild : kNone; }
    int NextSibling(int node) const { return Valid(node) ? m_nodes[static_cast<size_t>(node)].next : kNone; }
    // The first child element named name (compared as XPath does: exactly).
    int ChildElement(int node, std::string_view name) const { return NextElement(FirstChild(node), name); }
    // The first of from and its following siblings that is an element named
    // name and, when attribute is given, has that attribute with the value
    // value (exactly, as "name[@attribute = 'value']" selects); kNone for
    // none.
    int NextElement(int from, std::string_view name, std::string_view attribute = {},
                    std::string_view value = {}) const;
    bool IsElement(int node) const { return Valid(node) && m_nodes[static_cast<size_t>(node)].element; }
    // The element's name, "#text" for a text node, empty for none.
    std::string_view Name(int node) const;
    // The text of a text node, or the texts of an element's descendants
    // one after the other.
    CString Text(int node) const;
    // The value of the element's attribute; false when it has none of that
    // name.
    bool Attribute(int node, std::string_view name, CString& value) const;

private:
    struct Node {
        bool element = false;
        bool decoded = false;  // the text lies in m_decoded, not in m_source
        bool cdata = false;    // a CDATA section, not character data
        int parent = kNone;
        int firstChild = kNone;
        int lastChild = kNone;
        int next = kNone;
        uint32_t at = 0;  // name of an element, text of a text node
        uint32_t length = 0;
        uint32_t firstAttribute = 0;
        uint32_t attributes = 0;
    };
    struct Attr {
        uint32_t name = 0;
        uint32_t nameLength = 0;
        uint32_t value = 0;
        uint32_t valueLength = 0;
        bool decoded = false;  // the value lies in m_decoded
    };

    bool Valid(int node) const { return node >= 0 && static_cast<size_t>(node) < m_nodes.size(); }
    std::string_view TextOf(const Node& node) const;
    void AppendTexts(int node, std::string& out) const;
    int AddNode(int parent, bool element);
    bool Parse();
    bool ReadDeclaration(size_t& p) const;
    bool ReadText(size_t& p, int parent);
    bool ReadCData(size_t& p, int parent);

    std::string m_copy;          // the text Load was given
    std::string_view m_source;  // the text read
    std::string m_decoded;
    std::vector<Node> m_nodes;
    std::vector<Attr> m_attributes;
};
