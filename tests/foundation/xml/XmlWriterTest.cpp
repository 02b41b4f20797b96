/*
 * Pins down the exact text CPXmlWriter leaves in its buffer: tags, escaping, nil marks, CDATA,
 * amounts, dates and buffer growth. Table-driven tests pass Case rows to RunCases, which hands a
 * new writer to the row's lambda and compares the resulting buffer with the expected string.
 * Options such as nilForEmpty are set inside the lambda before the call they affect, because they
 * act on text as it is written. Constructor output, option reset and buffer capacity are checked
 * directly, outside the table. Comparison is byte for byte, so the \r\n line ends are part of the
 * contract.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "foundation/values/Time.h"
#include "foundation/xml/XmlWriter.h"

namespace {

struct Case {
    // Printed when the row fails. All rows share one EXPECT_EQ, so this text is what tells them
    // apart.
    const char* what;
    // A std::function rather than a plain function pointer, so that rows can capture amounts and
    // dates from the surrounding test.
    std::function<void(CPXmlWriter&)> calls;
    const char* expected;
};

// The writer is constructed inside the loop, so text and options from one row cannot reach the
// next. EXPECT_EQ does not stop on failure, so the remaining rows still run.
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        CPXmlWriter w;
        c.calls(w);
        EXPECT_EQ(w.buffer, c.expected) << c.what;
    }
}

}  // namespace

// EndElement chooses its form from what the buffer ends with. After "<N" the start tag is still
// open and becomes "<N/>"; after a ">" it writes "</N>", looking past trailing blanks, tabs and
// line ends. With no text, or only a single character before any trailing blanks, the buffer stays
// as it was.
TEST(XmlWriter, ElementStructure) {
    RunCases({
        {"empty element", [](CPXmlWriter& w) { w.StartElement("N"); w.EndElement("N"); }, "<N/>\r\n"},
        {"empty element with attribute",
         [](CPXmlWriter& w) { w.StartElement("N"); w.AddAttribute("A", "a<b"); w.EndElement("N"); },
         "<N A='a&lt;b'/>\r\n"},
        {"element with a child",
         [](CPXmlWriter& w) {
             w.StartElement("N");
             // Writes ">" and a line end. Without it the child would land inside the open start
             // tag.
             w.CloseStartTag();
             w.AddElement("C", "v");
             w.EndElement("N");
         },
         "<N>\r\n<C>v</C>\r\n</N>\r\n"},
        {"start tag closed by Append",
         [](CPXmlWriter& w) { w.StartElement("N"); w.Append(">\r\n"); w.EndElement("N"); }, "<N>\r\n</N>\r\n"},
        {"end tag after trailing blanks",
         [](CPXmlWriter& w) { w.Append("<N>\r\n<C/>\r\n \t"); w.EndElement("N"); }, "<N>\r\n<C/>\r\n \t</N>\r\n"},
        {"EndElement on an empty buffer", [](CPXmlWriter& w) { w.EndElement("N"); }, ""},
        {"EndElement on one character", [](CPXmlWriter& w) { w.Append('<'); w.EndElement("N"); }, "<"},
        {"EndElement on white space only", [](CPXmlWriter& w) { w.Append(">\r\n  "); w.EndElement("N"); }, ">\r\n  "},
        {"null C string appends nothing", [](CPXmlWriter& w) { w.Append(static_cast<const char*>(nullptr)).Append('x'); }, "x"},
    });
}

// A null argument selects the default declaration, while a given string is only wrapped in "<" and
// ">", so the caller supplies both question marks. The constructor without arguments writes
// nothing.
TEST(XmlWriter, Declarations) {
    EXPECT_EQ(CPXmlWriter(nullptr).buffer, "<?xml version='1.0'?>");
    EXPECT_EQ(CPXmlWriter("?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?").buffer,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
    EXPECT_EQ(CPXmlWriter().buffer, "");
}

// Values are delimited by apostrophes, so an apostrophe inside one must be escaped while a double
// quote can stay. AddAttributeRaw skips escaping, which leaves the caller responsible for
// well-formed output.
TEST(XmlWriter, Attributes) {
    // The smallest integer is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit
    // int, and the negated literal would have a wider type. With numericCharRefs, byte E5 becomes
    // its decimal value, 14 * 16 + 5 = 229, and A0 becomes a space.
    RunCases({
        {"apostrophe and double quote",
         [](CPXmlWriter& w) { w.AddAttribute("A", "it's \"so\""); }, " A='it&#x27;s \"so\"'"},
        {"raw", [](CPXmlWriter& w) { w.AddAttributeRaw("A", "<&'>"); }, " A='<&'>'"},
        {"raw null", [](CPXmlWriter& w) { w.AddAttributeRaw("A", nullptr); }, " A=''"},
        {"CString", [](CPXmlWriter& w) { w.AddAttribute("A", CString("x&y")); }, " A='x&amp;y'"},
        {"character", [](CPXmlWriter& w) { w.AddAttribute("A", '<'); }, " A='&lt;'"},
        {"integer", [](CPXmlWriter& w) { w.AddAttribute("A", -2147483647 - 1); }, " A='-2147483648'"},
        {"true", [](CPXmlWriter& w) { w.AddAttribute("A", true); }, " A='1'"},
        {"false", [](CPXmlWriter& w) { w.AddAttribute("A", false); }, " A='0'"},
        {"cp1252 bytes kept", [](CPXmlWriter& w) { w.AddAttribute("A", "\x80 \x96 \xE5"); }, " A='\x80 \x96 \xE5'"},
        {"numeric references",
         [](CPXmlWriter& w) { w.numericCharRefs = true; w.AddAttribute("A", "\x80\xA0\xE5"); }, " A='&#x20AC; &#229;'"},
    });
}

// For text, the nil mark needs three things together: an empty value, true as the third argument,
// and nilForEmpty set. The integer 0 counts as a value, so it is never nil.
TEST(XmlWriter, LeafElements) {
    // With escapeAllApostrophes off, only the first and last apostrophes of 'a'b' stay literal.
    // The literal "\x01" "c>" is split because c would otherwise be read as another hex digit.
    // Calls starting with a CString pass attribute names, then values, then text, and keep empty
    // attributes; the pair form passes text first and drops a pair whose name is null or value is
    // empty.
    RunCases({
        {"empty value", [](CPXmlWriter& w) { w.AddElement("N", ""); }, "<N></N>\r\n"},
        {"empty value, nil asked but not allowed", [](CPXmlWriter& w) { w.AddElement("N", "", true); }, "<N></N>\r\n"},
        {"empty value marked nil",
         [](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("N", "", true); }, "<N xsi:nil='true'></N>\r\n"},
        {"value with nil allowed",
         [](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("N", "x", true); }, "<N>x</N>\r\n"},
        {"escaped text", [](CPXmlWriter& w) { w.AddElement("N", "a & b < c"); }, "<N>a &amp; b &lt; c</N>\r\n"},
        {"outer apostrophes kept",
         [](CPXmlWriter& w) { w.escapeAllApostrophes = false; w.AddElement("N", "'a'b'"); }, "<N>'a&#x27;b'</N>\r\n"},
        {"plain text with upper-half letters", [](CPXmlWriter& w) { w.AddElement("N", "G\xF6teborg \x80\xA0"); },
         "<N>G\xF6teborg \x80\xA0</N>\r\n"},
        {"upper half as numbers",
         [](CPXmlWriter& w) { w.numericCharRefs = true; w.AddElement("N", "ab\xE5"); }, "<N>ab&#229;</N>\r\n"},
        {"control characters", [](CPXmlWriter& w) { w.AddElement("N", "a\tb\x01" "c>"); }, "<N>a&#x9;bc&gt;</N>\r\n"},
        {"an apostrophe last", [](CPXmlWriter& w) { w.AddElement("N", "abc'"); }, "<N>abc&#x27;</N>\r\n"},
        {"integer", [](CPXmlWriter& w) { w.AddElement("N", -42); }, "<N>-42</N>\r\n"},
        {"integer limits", [](CPXmlWriter& w) { w.AddElement("N", INT_MIN); w.AddElement("M", INT_MAX); },
         "<N>-2147483648</N>\r\n<M>2147483647</M>\r\n"},
        {"integer never nil", [](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("N", 0); }, "<N>0</N>\r\n"},
        {"Name", [](CPXmlWriter& w) { w.AddNameElement("Kvistel & Co"); }, "<Name>Kvistel &amp; Co</Name>\r\n"},
        {"two attributes",
         [](CPXmlWriter& w) { w.AddElement(CString("E"), "a", "b", "1", "", "t'"); },
         "<E a='1' b=''>t&#x27;</E>\r\n"},
        {"three attributes",
         [](CPXmlWriter& w) { w.AddElement(CString("E"), "a", "b", "c", "1", "2", "<", "t"); },
         "<E a='1' b='2' c='&lt;'>t</E>\r\n"},
        {"attribute pairs, empty and null values skipped",
         [](CPXmlWriter& w) { w.AddElement("E", "t", "a", "1", "b", "", nullptr, "x", "d", "4"); },
         "<E a='1' d='4'>t</E>\r\n"},
        {"parameter", [](CPXmlWriter& w) { w.AddParameter("n'1", "v<2"); },
         "<parameter name='n&#x27;1'>v&lt;2</parameter>\r\n"},
    });
}

// An end mark inside the data is cut after "]]": "x]]>y" becomes one section holding "x]]" and a
// second holding ">y", which a parser joins again. HTML elements need no cut, since ">" in their
// text and links is escaped to "&gt;" first.
TEST(XmlWriter, CDataSectionsNeverEndEarly) {
    RunCases({
        {"CDATA element", [](CPXmlWriter& w) { w.AddCDataElement("N", "<b>&</b>"); }, "<N><![CDATA[<b>&</b>]]></N>"},
        {"CDATA element split",
         [](CPXmlWriter& w) { w.AddCDataElement("N", "a]]>b]]>"); },
         "<N><![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]></N>"},
        {"CDATA parameter", [](CPXmlWriter& w) { w.AddParameterCData("p", "x]]>y"); },
         "<parameter name='p'><![CDATA[x]]]]><![CDATA[>y]]></parameter>\r\n"},
        {"HTML element", [](CPXmlWriter& w) { w.AddHtmlElement("H", "@fFet@n & <"); },
         "<H><![CDATA[<B>Fet</B> &amp; &lt;]]></H>"},
        {"HTML element with a link that holds the end mark",
         [](CPXmlWriter& w) { w.AddHtmlElement("H", "@Lhttp://x/]]>@n"); },
         "<H><![CDATA[<A HREF=\"http://x/]]&gt;\" target=\"_blank\">http://x/]]&gt;</A>]]></H>"},
    });
}

TEST(XmlWriter, ResetOptionsKeepsTheText) {
    CPXmlWriter w;
    // All three options are moved away from their defaults first; otherwise the checks would hold
    // even if ResetOptions did nothing.
    w.numericCharRefs = true;
    w.nilForEmpty = true;
    w.escapeAllApostrophes = false;
    w.Append("x");
    w.ResetOptions();
    EXPECT_TRUE(w.escapeAllApostrophes);
    EXPECT_FALSE(w.numericCharRefs);
    EXPECT_FALSE(w.nilForEmpty);
    EXPECT_EQ(w.buffer, "x");
}

TEST(XmlWriter, GrowsInLargeSteps) {
    CPXmlWriter w;
    EXPECT_GE(w.buffer.str().capacity(), 8196u);
    const std::string piece(10000, 'a');
    w.Append(CString(piece));
    // Room is reserved beyond the text itself: 10000 characters plus 8196 spare.
    EXPECT_GE(w.buffer.str().capacity(), 10000u + 8196u);
    // Many small pieces need only a few reallocations.
    int reallocations = 0;
    // A changed data pointer reveals a reallocation, so the saved pointer must be refreshed after
    // each move.
    const char* data = w.buffer.c_str();
    for (int i = 0; i < 20000; ++i) {
        w.AddElement("Konto", i);
        if (w.buffer.c_str() != data) {
            ++reallocations;
            data = w.buffer.c_str();
        }
    }
    // The loop adds 428890 characters. Growing by just 8196 at a time would take over 50
    // reallocations, so this limit requires larger steps as the text gets longer.
    EXPECT_LE(reallocations, 40);
}

// An invalid amount and an empty one are different states: invalid is written as "#" and is not
// replaced by nil, while empty gives no text or, with nilForEmpty, the nil mark. Amount and date
// elements need only that option, without the extra argument text requires.
TEST(XmlWriter, AmountsAndDates) {
    CNum2 amount;
    amount.Parse("-1234.50", '.', CNum::kCharNone);
    CNum2 invalid;
    invalid.SetInvalid();
    CNum2E empty;
    CNum6 fine;
    fine.Parse("0.000001", '.', CNum::kCharNone);
    const CPDate date(2014, 12, 31);
    // Text that is not a date leaves the object unset, which is written as an empty value.
    const CPDate unset("no date");
    CPDateEx emptyDate;
    emptyDate.SetText("");
    // The lambdas capture by reference, which works because RunCases calls them before the locals
    // go out of scope. The last row guards overload choice: a plain 5 must not be taken for an
    // amount or a date.
    RunCases({
        {"amount attribute", [&](CPXmlWriter& w) { w.AddAttribute("A", amount); }, " A='-1234.50'"},
        {"six decimals", [&](CPXmlWriter& w) { w.AddAttribute("A", fine); }, " A='0.000001'"},
        {"invalid amount attribute", [&](CPXmlWriter& w) { w.AddAttribute("A", invalid); }, " A='#'"},
        {"empty amount attribute", [&](CPXmlWriter& w) { w.AddAttribute("A", empty); }, " A=''"},
        {"date attribute", [&](CPXmlWriter& w) { w.AddAttribute("D", date); }, " D='2014-12-31'"},
        {"unset date attribute", [&](CPXmlWriter& w) { w.AddAttribute("D", unset); }, " D=''"},
        {"empty CPDateEx attribute", [&](CPXmlWriter& w) { w.AddAttribute("D", emptyDate); }, " D=''"},
        {"amount element", [&](CPXmlWriter& w) { w.AddElement("N", amount); }, "<N>-1234.50</N>\r\n"},
        {"invalid amount stays #", [&](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("N", invalid); },
         "<N>#</N>\r\n"},
        {"empty amount nil", [&](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("N", empty); },
         "<N xsi:nil='true'></N>\r\n"},
        {"empty amount without nil", [&](CPXmlWriter& w) { w.AddElement("N", empty); }, "<N></N>\r\n"},
        {"date element", [&](CPXmlWriter& w) { w.AddElement("D", date); }, "<D>2014-12-31</D>\r\n"},
        {"unset date nil", [&](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("D", unset); },
         "<D xsi:nil='true'></D>\r\n"},
        {"integer still an integer", [](CPXmlWriter& w) { w.AddAttribute("A", 5); }, " A='5'"},
    });
}

// A separate date and time are joined by "T", and the date decides: without a time it stands
// alone, but a time without a date gives nothing. A CPDateTime element is stricter and counts as
// empty unless both halves are set.
TEST(XmlWriter, TimesAndDateTimes) {
    CPTime time;
    // Single digits show the zero padding: 8, 5, 9 becomes 08:05:09.
    time.SetTime(8, 5, 9);
    const CPTime unsetTime;
    const CPDate date(2014, 12, 31);
    const CPDate unsetDate("no date");
    CPDateTime both;
    both.SetDateTime(2014, 12, 31, 23, 59, 1);
    CPDateTime dateOnly;
    // Builds the half-set value, with a real date and an unset time, that the last two rows rely
    // on.
    dateOnly.SetParts(date, unsetTime);
    RunCases({
        {"time", [&](CPXmlWriter& w) { w.AddAttribute("T", time); }, " T='08:05:09'"},
        {"unset time", [&](CPXmlWriter& w) { w.AddAttribute("T", unsetTime); }, " T=''"},
        {"date and time", [&](CPXmlWriter& w) { w.AddAttribute("S", date, time); }, " S='2014-12-31T08:05:09'"},
        {"date without time", [&](CPXmlWriter& w) { w.AddAttribute("S", date, unsetTime); }, " S='2014-12-31'"},
        {"no date, whatever the time", [&](CPXmlWriter& w) { w.AddAttribute("S", unsetDate, time); }, " S=''"},
        {"date-time element", [&](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("DT", both); },
         "<DT>2014-12-31T23:59:01</DT>\r\n"},
        {"half a date-time is nil", [&](CPXmlWriter& w) { w.nilForEmpty = true; w.AddElement("DT", dateOnly); },
         "<DT xsi:nil='true'></DT>\r\n"},
        {"half a date-time without nil", [&](CPXmlWriter& w) { w.AddElement("DT", dateOnly); }, "<DT></DT>\r\n"},
    });
}
