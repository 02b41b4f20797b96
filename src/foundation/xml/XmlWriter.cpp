/*
 * Every piece of text ends up in the one buffer, through AppendView or, for texts that need
 * escaping, straight from XmlEscapeAppend. Typed values are first turned into text and then take
 * the string path for attributes or elements. StartElement leaves its tag open, so attributes have
 * to follow before CloseStartTag, CloseWithText or EndElement finishes it. No member records which
 * element is open: EndElement judges that from the tail of the buffer, and the caller supplies the
 * matching name.
 */
#include "foundation/xml/XmlWriter.h"

#include <cstring>
#include <string>

#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "foundation/values/Time.h"
#include "foundation/xml/XmlEscape.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The forms the documents carry: YYYY-MM-DD, and amounts with '.' and no
// grouping.
CString DateText(const CPDate& date) { return date.CPDate::IsSet() ? date.CPDate::Format(3, '-') : CString(); }
// Naming the class in the call picks CPTime's own IsSet and Format even when the argument is an
// object of a derived class.
CString TimeText(const CPTime& time) { return time.CPTime::IsSet() ? time.CPTime::Format(2, ':') : CString(); }
CString AmountText(const CNum& amount) { return amount.Format(CNum::kStylePlain, '.', CNum::kCharNone); }

}  // namespace

CPXmlWriter::CPXmlWriter() { buffer.Preallocate(kGrowBy); }

CPXmlWriter::CPXmlWriter(const char* declaration) : CPXmlWriter() {
    Append('<');
    // The declaration goes in verbatim, so a caller's text brings its own question marks, as the
    // default does.
    Append(declaration ? declaration : "?xml version='1.0'?");
    Append('>');
}

void CPXmlWriter::ResetOptions() {
    escapeAllApostrophes = true;
    numericCharRefs = false;
    nilForEmpty = false;
    Reserve(kGrowBy);
}

void CPXmlWriter::Reserve(int count) {
    std::string& s = buffer.str();
    const size_t need = s.size() + static_cast<size_t>(count < 0 ? 0 : count);
    // Asking for kGrowBy beyond the need keeps many small pieces from moving the text each time:
    // with 10000 characters held in a full buffer, a piece of 5 reserves 10005 + 8196 = 18201.
    if (need > s.capacity()) s.reserve(need + kGrowBy);
}

// The piece must not point into buffer itself, since Reserve may move the text before the piece is
// read.
void CPXmlWriter::AppendView(std::string_view piece) {
    Reserve(static_cast<int>(piece.size()));
    buffer.str().append(piece);
}

CPXmlWriter& CPXmlWriter::Append(const CString& text) {
    AppendView(text.view());
    return *this;
}

CPXmlWriter& CPXmlWriter::Append(const char* text) {
    // The test has to precede the conversion, because a string_view cannot be built from a null
    // pointer.
    if (text) AppendView(text);
    return *this;
}

CPXmlWriter& CPXmlWriter::Append(char ch) {
    AppendView(std::string_view(&ch, 1));
    return *this;
}

void CPXmlWriter::AppendEscaped(const char* text, bool allApostrophes) {
    // A text with nothing to escape, as most are, goes in as it stands.
    const char* p = text ? text : "";
    // The terminating zero is below 32 too, so the loop ends there at the latest, and *p tells
    // afterwards whether the whole text was plain. One special character sends the whole text to
    // XmlEscapeAppend: "a<b" stops at '<' and is then escaped from its start. Tabs and line ends
    // take that path as well.
    for (;; ++p) {
        // Without the cast, bytes from 0x80 would be negative where char is signed, and would pass
        // for control characters.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c == '&' || c == '\'' || c == '<' || c == '>' || (numericCharRefs && c >= 0x80)) break;
    }
    if (*p == '\0') {
        Append(text ? text : "");
        return;
    }
    XmlEscapeAppend(buffer.str(), text ? text : "", -1, allApostrophes, numericCharRefs);
}

void CPXmlWriter::CloseWithText(const char* name, const char* text) {
    // Expects the start tag to be open still; after this character no attribute can be added.
    Append('>');
    AppendEscaped(text, escapeAllApostrophes);
    Append("</");
    Append(name);
    Append('>');
    AppendView(kLineEnd);
}

void CPXmlWriter::StartElement(const char* name) {
    Append('<');
    Append(name);
}

void CPXmlWriter::CloseStartTag() {
    Append('>');
    AppendView(kLineEnd);
}

void CPXmlWriter::EndElement(const char* name) {
    const std::string& s = buffer.str();
    // Here i is one past the character examined, which lets an unsigned index count down without
    // wrapping. After StartElement("a") the tail is 'a' and the element closes as "/>"; after
    // CloseStartTag the CR LF is skipped, '>' is found and "</a>" follows. Text appended by hand
    // must therefore not be the last thing before this call; AddElement serves for leaves with
    // text.
    for (size_t i = s.size(); i > 1; --i) {
        const char c = s[i - 1];
        if (IsXmlBlank(c)) continue;
        if (c == '>') {
            Append("</");
            Append(name);
            Append('>');
        } else {
            Append("/>");
        }
        AppendView(kLineEnd);
        return;
    }
}

// Nothing is escaped here: the value must arrive escaped already, or in a form such as digits that
// holds no markup.
void CPXmlWriter::AppendAttributeText(const char* name, std::string_view valueText) {
    Append(' ');
    Append(name);
    Append("='");
    AppendView(valueText);
    Append('\'');
}

void CPXmlWriter::AddAttributeRaw(const char* name, const char* value) {
    AppendAttributeText(name, value ? value : "");
}

void CPXmlWriter::AddAttribute(const char* name, const char* value) {
    CString escaped;
    // The fixed true overrides escapeAllApostrophes: the value stands between apostrophes, and an
    // unescaped one inside would end it early.
    XmlEscape(escaped, value ? value : "", -1, true, numericCharRefs);
    AppendAttributeText(name, escaped.view());
}

void CPXmlWriter::AddAttribute(const char* name, char value) {
    // As a string the character gets the same escaping as other texts; a zero character gives an
    // empty value.
    const char text[2] = {value, '\0'};
    AddAttribute(name, static_cast<const char*>(text));
}

void CPXmlWriter::AddAttribute(const char* name, int value) {
    AppendAttributeText(name, FormatString("%d", value).view());
}

void CPXmlWriter::AddAttribute(const char* name, bool value) { AppendAttributeText(name, value ? "1" : "0"); }

void CPXmlWriter::AddAttribute(const char* name, const CPDate& value) {
    AppendAttributeText(name, DateText(value).view());
}

void CPXmlWriter::AddAttribute(const char* name, const CPTime& value) {
    AppendAttributeText(name, TimeText(value).view());
}

void CPXmlWriter::AddAttribute(const char* name, const CPDate& date, const CPTime& time) {
    CString text = DateText(date);
    if (!text.IsEmpty() && time.CPTime::IsSet()) text += "T" + TimeText(time);
    AppendAttributeText(name, text.view());
}

void CPXmlWriter::AddAttribute(const char* name, const CNum& value) {
    AppendAttributeText(name, AmountText(value).view());
}

void CPXmlWriter::AddElement(const char* name, const CNum& value) {
    // The last argument only permits nil. AddElement also wants an empty text, so an amount shown
    // as "#" keeps it.
    AddElement(name, AmountText(value), !value.IsValid());
}

void CPXmlWriter::AddElement(const char* name, const CPDate& value) {
    AddElement(name, DateText(value), !value.CPDate::IsSet());
}

void CPXmlWriter::AddElement(const char* name, const CPDateTime& value) {
    AddElement(name, FormatString("%mT", value), !value.IsSet());
}

void CPXmlWriter::AddElement(const char* name, const char* value, bool nilIfEmpty) {
    const bool nil = nilForEmpty && nilIfEmpty && (!value || !*value);
    StartElement(name);
    // Must come while the start tag is open. The xsi prefix is not declared here, so the caller
    // has to declare it on this element or one around it.
    if (nil) AddAttribute("xsi:nil", "true");
    CloseWithText(name, nil ? "" : value);
}

void CPXmlWriter::AddElement(const char* name, int value) { AddElement(name, std::to_string(value).c_str()); }

void CPXmlWriter::AddNameElement(const char* value) { AddElement("Name", value, false); }

// Names come first, then values in the same order. All parameters share one type, so the compiler
// does not notice a swapped pair.
void CPXmlWriter::AddElement(const CString& name, const CString& attrName1, const CString& attrName2,
                             const CString& value1, const CString& value2, const CString& text) {
    StartElement(name);
    AddAttribute(attrName1, value1);
    AddAttribute(attrName2, value2);
    CloseWithText(name, text);
}

void CPXmlWriter::AddElement(const CString& name, const CString& attrName1, const CString& attrName2,
                             const CString& attrName3, const CString& value1, const CString& value2,
                             const CString& value3, const CString& text) {
    StartElement(name);
    AddAttribute(attrName1, value1);
    AddAttribute(attrName2, value2);
    AddAttribute(attrName3, value3);
    CloseWithText(name, text);
}

void CPXmlWriter::AddElement(const char* name, const char* text, const char* attrName1, const char* value1,
                             const char* attrName2, const char* value2, const char* attrName3, const char* value3,
                             const char* attrName4, const char* value4) {
    StartElement(name);
    const char* const pairs[4][2] = {{attrName1, value1}, {attrName2, value2}, {attrName3, value3}, {attrName4, value4}};
    // A skipped pair does not end the loop, so gaps between the pairs are allowed.
    for (const auto& pair : pairs)
        if (pair[0] && pair[1] && *pair[1]) AddAttribute(pair[0], pair[1]);
    CloseWithText(name, text);
}

void CPXmlWriter::AddParameter(const char* name, const char* value) {
    StartElement("parameter");
    AddAttribute("name", name);
    CloseWithText("parameter", value);
}

void CPXmlWriter::AppendCData(std::string_view value) {
    Append("<![CDATA[");
    size_t start = 0;
    // For "a]]>b" the hit is 1: "a]]" is written, the section is closed and reopened, and start
    // becomes 3, so ">b" follows in the second section. The next search begins at that '>', which
    // cannot start another match, so the loop moves on.
    for (size_t hit = value.find("]]>"); hit != std::string_view::npos; hit = value.find("]]>", start)) {
        AppendView(value.substr(start, hit + 2 - start));
        Append("]]><![CDATA[");
        start = hit + 2;
    }
    AppendView(value.substr(start));
    Append("]]>");
}

void CPXmlWriter::AddParameterCData(const char* name, const char* value) {
    StartElement("parameter");
    AddAttribute("name", name);
    // CloseWithText would escape the value, so the tag is finished by hand around the CDATA
    // section.
    Append('>');
    AppendCData(value ? value : "");
    Append("</parameter>");
    AppendView(kLineEnd);
}

void CPXmlWriter::AddCDataElement(const char* name, const char* value) {
    Append(FormatString("<%s>", name));
    AppendCData(value ? value : "");
    Append(FormatString("</%s>", name));
}

void CPXmlWriter::AddHtmlElement(const char* name, const char* markedText) {
    CString html;
    const char* cursor = markedText ? markedText : "";
    TextToHtml(cursor, html, 0);
    Append(FormatString("<%s>", name));
    // Inside CDATA the tags of the HTML stay as they are, where AddElement would escape them.
    AppendCData(html.view());
    Append(FormatString("</%s>", name));
}
