// CPXmlWriter builds an XML document as one 8-bit text in memory, piece by
// piece, in the order of the caller's calls. It keeps no element stack and
// checks no names: the document is exactly as well-formed as the calls make
// it. Element texts and attribute values are escaped with XmlEscape;
// attribute values are quoted with apostrophes; element lines end with
// CR LF; nothing is indented.
//
// The text is cp1252, byte for byte. The callers put their own declaration
// in front, and the documents the program exchanges declare
// encoding="ISO-8859-1" although they carry cp1252 bytes (0x80-0x9F: the
// euro sign, typographic quotes and dashes). The peers that read these
// documents read exactly those bytes, so the writer keeps them as they are
// and does not turn them into references.
//
// A CDATA section never ends early: "]]>" inside its value is split across
// two sections ("]]" ends the first, ">" begins the second).
//
// Usage: StartElement, attributes, CloseStartTag (or Append(">\r\n")), the
// children, EndElement; StartElement, attributes, EndElement for an empty
// element; AddElement and its kin for a leaf with text; then take buffer.
#pragma once

#include "platform/CString.h"

class CNum;
class CPDate;
class CPDateTime;
class CPTime;

class CPXmlWriter {
public:
    // Capacity the writer reserves beyond what a piece needs.
    static constexpr int kGrowBy = 8196;

    CPXmlWriter();
    // Appends "<", the declaration and ">" (no line end); null stands for
    // "?xml version='1.0'?".
    explicit CPXmlWriter(const char* declaration);

    // The document; callers read it when done and may assign it (a
    // declaration of their own before the first element).
    CString buffer;
    // Passed to XmlEscape for element texts: false keeps the outer pair of
    // apostrophes of a text that begins and ends with one.
    bool escapeAllApostrophes = true;
    // Passed to XmlEscape for element texts and attribute values.
    bool numericCharRefs = false;
    // With nilIfEmpty, an element whose value is empty gets xsi:nil='true'.
    bool nilForEmpty = false;

    // Options back to their defaults; the text stays.
    void ResetOptions();
    // Makes room for a piece of count characters (plus kGrowBy when the
    // buffer has to grow).
    void Reserve(int count);

    CPXmlWriter& Append(const CString& text);
    CPXmlWriter& Append(const char* text);  // null appends nothing
    CPXmlWriter& Append(char ch);

    // "<name"; the start tag stays open for attributes.
    void StartElement(const char* name);
    // ">" CR LF.
    void CloseStartTag();
    // "</name>" CR LF when the last character that is not blank, tab, CR or
    // LF is ">", else "/>" CR LF; nothing when the buffer holds at most one
    // character or only white space after its first.
    void EndElement(const char* name);

    // Attributes: a blank, the name, "='", the value text, "'".
    void AddAttributeRaw(const char* name, const char* value);  // value verbatim
    void AddAttribute(const char* name, const char* value);     // escaped, every apostrophe too
    void AddAttribute(const char* name, const CString& value) { AddAttribute(name, value.c_str()); }
    void AddAttribute(const char* name, char value);
    void AddAttribute(const char* name, int value);  // decimal digits
    void AddAttribute(const char* name, bool value);  // "1" or "0"
    // YYYY-MM-DD; empty when the date is not set.
    void AddAttribute(const char* name, const CPDate& value);
    // hh:mm:ss; empty when the time is not set.
    void AddAttribute(const char* name, const CPTime& value);
    // YYYY-MM-DD, with "T" and hh:mm:ss behind it when the time is set;
    // empty when the date is not set.
    void AddAttribute(const char* name, const CPDate& date, const CPTime& time);
    // '.' as decimal character, no grouping; "#" when invalid, empty when empty.
    void AddAttribute(const char* name, const CNum& value);

    // "<name>", the escaped value, "</name>" CR LF; with nilForEmpty and
    // nilIfEmpty an empty value gives "<name xsi:nil='true'></name>" CR LF.
    void AddElement(const char* name, const char* value, bool nilIfEmpty = false);
    void AddElement(const char* name, const CString& value, bool nilIfEmpty = false) {
        AddElement(name, value.c_str(), nilIfEmpty);
    }
    void AddElement(const char* name, int value);
    // The amount's text as for AddAttribute; an empty amount may be nil.
    void AddElement(const char* name, const CNum& value);
    // YYYY-MM-DD, or empty (and possibly nil) when the date is not set.
    void AddElement(const char* name, const CPDate& value);
    // The date-time's XML form ("%mT"); nil unless both parts are set.
    void AddElement(const char* name, const CPDateTime& value);
    // AddElement("Name", value).
    void AddNameElement(const char* value);

    // "<name a1='v1' a2='v2'>text</name>" CR LF, every attribute written.
    void AddElement(const CString& name, const CString& attrName1, const CString& attrName2, const CString& value1,
                    const CString& value2, const CString& text);
    void AddElement(const CString& name, const CString& attrName1, const CString& attrName2, const CString& attrName3,
                    const CString& value1, const CString& value2, const CString& value3, const CString& text);
    // "<name ...>text</name>" CR LF with up to four attributes; a pair is
    // written only when its name is given and its value is neither null nor
    // empty. All ten arguments are required, so that this form cannot be
    // mistaken for the two forms above.
    void AddElement(const char* name, const char* text, const char* attrName1, const char* value1,
                    const char* attrName2, const char* value2, const char* attrName3, const char* value3,
                    const char* attrName4, const char* value4);

    // "<parameter name='...'>", the escaped value, "</parameter>" CR LF.
    void AddParameter(const char* name, const char* value);
    // The same with the value verbatim in a CDATA section.
    void AddParameterCData(const char* name, const char* value);
    // "<name><![CDATA[", the value verbatim, "]]></name>"; no line end.
    void AddCDataElement(const char* name, const char* value);
    // As AddCDataElement with the @-marked text turned into HTML (TextToHtml).
    void AddHtmlElement(const char* name, const char* markedText);

private:
    void AppendView(std::string_view piece);
    void AppendEscaped(const char* text, bool allApostrophes);
    // ">", the escaped text, "</name>" CR LF.
    void CloseWithText(const char* name, const char* text);
    void AppendCData(std::string_view value);
    void AppendAttributeText(const char* name, std::string_view valueText);
};
