// CXMLReader2: the small XML reader under the reader of the sibling
// year-end program's export file (YearEndExport.h) and the readers of the
// automation replies of the two sibling programs (import/automation/).
//
// A document is loaded from a file or a text through the foundation's XML
// reader (libxml2 without network, external entities, DTD loading or
// validation). Fixed paths are selected from the document with their exact
// names ("Export/SIE/FileInfo"); repeated elements are walked from the first
// one along the following siblings whose name equals the expected name
// without regard to letter case, and a child is found the same way.
//
// Values are read as the peers write them:
//   texts    the attribute as cp1252, then XmlUnescape: character
//            references and "&amp;", "&gt;", "&lt;" left in it decoded,
//            control characters but the line feed dropped, tabs as blanks;
//            a missing attribute or element reads as the empty text;
//   numbers  the text's leading decimal digits after optional blanks and a
//            sign, 0 for none, held within the 32-bit range;
//   amounts  "." as decimal mark and no grouping (GetXmlAttributeNum2 keeps
//            two decimals, GetXmlAttributeNum0 whole units);
//   dates    the date parser (digits with "-" or "/").
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "foundation/xml/XmlReader.h"
#include "platform/CString.h"

class CXMLReader2 {
public:
    CXMLReader2();
    virtual ~CXMLReader2();
    CXMLReader2(const CXMLReader2&) = delete;
    CXMLReader2& operator=(const CXMLReader2&) = delete;

    // Loads the file, replacing any document held before. A failure shows
    // "Vid läsing av %s. Felkod %d" with the path and the code (-4 the file
    // could not be read or parsed, -6 any other failure) and answers false.
    bool LoadFile(const CString& path);
    // The same for a text (cp1252; a declared encoding is not used); the
    // message is "Vid läsing av buffert. Felkod %d".
    bool LoadXML(const CString& text);
    // Whether a document is loaded.
    bool IsLoaded() const { return m_loaded; }

    // The element at a fixed path from the document ("Export/SIE/Company"),
    // or the empty node.
    CPXmlNode SelectNode(const char* path);

private:
    bool Report(const CString& source, int code);

    std::unique_ptr<CPXMLReader> m_reader;
    bool m_loaded = false;
};

// The codes of a failed load.
inline constexpr int kXmlLoadFailed = -4;
inline constexpr int kXmlLoadException = -6;

// The element's name; empty for the empty node and for nodes that are not
// elements.
CString GetXmlNodeName(const CPXmlNode& node);
// Whether the node is an element.
bool IsXmlElement(const CPXmlNode& node);

// The first child element whose name equals name without regard to case;
// the empty node when there is none.
CPXmlNode FindXmlChild(const CPXmlNode& element, const char* name);
// With includeSelf, the element itself when its name matches; else the
// first following sibling element whose name matches (without regard to
// case); the empty node when there is none.
CPXmlNode FindXmlNextSibling(const CPXmlNode& element, const char* name, bool includeSelf);
// The first child element of any name, and the next sibling element of any
// name.
CPXmlNode FirstXmlChildElement(const CPXmlNode& element);
CPXmlNode NextXmlSiblingElement(const CPXmlNode& element);

// Attribute values (see above); the empty text, 0, an empty amount or a date
// that is not set for the empty node or a missing attribute.
CString GetXmlAttribute(const CPXmlNode& node, const char* name);
int32_t GetXmlAttributeInt(const CPXmlNode& node, const char* name);
CNum2 GetXmlAttributeNum2(const CPXmlNode& node, const char* name);
CNum0 GetXmlAttributeNum0(const CPXmlNode& node, const char* name);
CPDate GetXmlAttributeDate(const CPXmlNode& node, const char* name);

// The leading decimal number of a text: optional blanks and a sign, then
// digits up to the first other character; 0 without digits; a number
// outside the 32-bit range is held at its nearer end.
int32_t LeadingDecimalNumber(const char* text);
