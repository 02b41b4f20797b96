/*
 * Loads an XML document and reads its elements and attributes as plain texts, numbers, amounts and
 * dates. LoadFile or LoadXML must succeed before SelectNode finds anything; the node it gives is
 * then handed to the free functions, which walk children and siblings or read attributes. The
 * walks rest on FirstXmlChildElement and NextXmlSiblingElement, and the typed readers on
 * GetXmlAttribute. The empty node is accepted throughout, so callers can chain calls and test only
 * the last answer.
 */
#include "import/sources/XmlReader2.h"

#include <climits>
#include <exception>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/xml/XmlEscape.h"
#include "platform/CharCase.h"

namespace {

// A reader looking at one node: the foundation's reader answers names and
// attributes of its current node only.
class CXmlNodeView {
public:
    // Works on a reader of its own, so asking about a node does not move the current node of the
    // reader that holds the document.
    explicit CXmlNodeView(const CPXmlNode& node) {
        m_reader.Init();
        m_reader.currentNode = node;
    }
    CString Name() const { return m_reader.GetNodeName(); }
    CString Attribute(const char* name) const { return m_reader.GetAttribute(name); }

private:
    CPXMLReader m_reader;
};

// A null name is compared as the empty text and matches nothing, since an element has a name.
bool XmlNameMatches(const CPXmlNode& node, const char* name) {
    if (!IsXmlElement(node)) return false;
    return GetXmlNodeName(node).CompareNoCase(name ? name : "") == 0;
}

}  // namespace

CXMLReader2::CXMLReader2() = default;

CXMLReader2::~CXMLReader2() = default;

// Drops the document along with the flag, so SelectNode gives empty nodes after a failed load. The
// answer is false in each case, which lets the loaders return it directly.
bool CXMLReader2::Report(const CString& source, int code) {
    m_loaded = false;
    m_reader.reset();
    MessageWarning(FormatString("Vid läsing av %s. Felkod %d", source, code).c_str());
    return false;
}

bool CXMLReader2::LoadFile(const CString& path) {
    // Cleared first and set again only after a full load, so a failure on the way cannot leave the
    // former document marked as loaded.
    m_loaded = false;
    try {
        m_reader = std::make_unique<CPXMLReader>();
        m_reader->Init();
        if (!m_reader->LoadFile(path)) return Report(path, kXmlLoadFailed);
    } catch (const std::exception&) {
        return Report(path, kXmlLoadException);
    }
    m_loaded = true;
    return true;
}

bool CXMLReader2::LoadXML(const CString& text) {
    m_loaded = false;
    try {
        m_reader = std::make_unique<CPXMLReader>();
        m_reader->Init();
        if (!m_reader->Load(text)) return Report("buffert", kXmlLoadFailed);
    } catch (const std::exception&) {
        return Report("buffert", kXmlLoadException);
    }
    m_loaded = true;
    return true;
}

CPXmlNode CXMLReader2::SelectNode(const char* path) {
    if (!m_loaded || !m_reader || !path) return CPXmlNode();
    // The paths are plain element names joined by single '/', never an
    // expression that could warn: anything else selects nothing.
    bool segmentStart = true;
    // Each segment must begin with a letter or an underscore. "Export/SIE" passes; "/Export",
    // "Export//SIE", "Export/" and the empty path do not. In "Export/" the end of the text comes
    // where a segment should start, is no letter, and so ends the check there.
    for (const char* p = path;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (segmentStart) {
            if (!letter) return CPXmlNode();
            segmentStart = false;
        } else if (c == '/') {
            segmentStart = true;
        } else if (c == '\0') {
            break;
        } else if (!(letter || c == '-' || c == '.' || (c >= '0' && c <= '9'))) {
            return CPXmlNode();
        }
    }
    CPXmlNode found;
    // The leading "/" makes the search start at the document, and the current node is emptied
    // afterwards so that no call depends on the one before.
    if (m_reader->SelectNode(CString("/") + path)) found = m_reader->currentNode;
    m_reader->currentNode = CPXmlNode();
    return found;
}

CString GetXmlNodeName(const CPXmlNode& node) {
    if (node.IsEmpty()) return CString();
    const CString name = CXmlNodeView(node).Name();
    // An XML element name cannot begin with '#', so such a name marks another kind of node.
    if (name.IsEmpty() || name[0] == '#') return CString();
    return name;
}

bool IsXmlElement(const CPXmlNode& node) { return !GetXmlNodeName(node).IsEmpty(); }

CPXmlNode FirstXmlChildElement(const CPXmlNode& element) {
    if (element.IsEmpty()) return CPXmlNode();
    // The reader's own step leaves out comments; the loop then passes over what else is not an
    // element.
    CPXmlNode child = CPXMLReader::FirstNonCommentChild(element);
    while (child && !IsXmlElement(child)) child = CPXMLReader::NextNonCommentSibling(child);
    return child;
}

CPXmlNode NextXmlSiblingElement(const CPXmlNode& element) {
    if (element.IsEmpty()) return CPXmlNode();
    CPXmlNode next = CPXMLReader::NextNonCommentSibling(element);
    while (next && !IsXmlElement(next)) next = CPXMLReader::NextNonCommentSibling(next);
    return next;
}

CPXmlNode FindXmlChild(const CPXmlNode& element, const char* name) {
    for (CPXmlNode child = FirstXmlChildElement(element); child; child = NextXmlSiblingElement(child))
        if (XmlNameMatches(child, name)) return child;
    return CPXmlNode();
}

// To step through a list includeSelf must be false; with true a matching element would be given
// back again and again.
CPXmlNode FindXmlNextSibling(const CPXmlNode& element, const char* name, bool includeSelf) {
    if (element.IsEmpty()) return CPXmlNode();
    if (includeSelf && XmlNameMatches(element, name)) return element;
    for (CPXmlNode next = NextXmlSiblingElement(element); next; next = NextXmlSiblingElement(next))
        if (XmlNameMatches(next, name)) return next;
    return CPXmlNode();
}

// A missing attribute and an empty one give the same answer, so callers cannot tell them apart.
CString GetXmlAttribute(const CPXmlNode& node, const char* name) {
    if (node.IsEmpty() || !name) return CString();
    CString value = CXmlNodeView(node).Attribute(name);
    XmlUnescape(value);
    return value;
}

int32_t LeadingDecimalNumber(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    // One sign is taken at most: in "--5" the second '-' is no digit and the answer is 0.
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Held at 2147483648, one above the largest answer, so that no number of digits overflows
        // the 64-bit value. Negated, this is exactly the smallest 32-bit number; without a sign
        // the test below brings it down to 2147483647.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

int32_t GetXmlAttributeInt(const CPXmlNode& node, const char* name) {
    return LeadingDecimalNumber(GetXmlAttribute(node, name).c_str());
}

CNum2 GetXmlAttributeNum2(const CPXmlNode& node, const char* name) {
    CNum2 amount;
    (void)amount.Parse(GetXmlAttribute(node, name).c_str(), '.', CNum::kCharNone);
    return amount;
}

CNum0 GetXmlAttributeNum0(const CPXmlNode& node, const char* name) {
    CNum0 amount;
    (void)amount.Parse(GetXmlAttribute(node, name).c_str(), '.', CNum::kCharNone);
    return amount;
}

CPDate GetXmlAttributeDate(const CPXmlNode& node, const char* name) {
    CPDate date;
    const CString text = GetXmlAttribute(node, name);
    // The parser takes at most ten characters of a date.
    if (!text.IsEmpty() && text.GetLength() <= 10) (void)date.SetText(text);
    return date;
}
