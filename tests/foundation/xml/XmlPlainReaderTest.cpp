#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/xml/XmlEscape.h"
#include "foundation/xml/XmlPlainReader.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"

namespace {

const char* const kPlainTestDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
const char* const kPlainTestAttributes[] = {"type", "name", "chartOfAccountsType", "a", "b", "c"};

// A tree as text: name, the attributes asked for, the text, the children.
std::string PlainTestFullNode(CPXMLReader& reader, const CPXmlNode& node) {
    reader.currentNode = node;
    std::string out = std::string(reader.GetNodeName().view()) + "[";
    for (const char* name : kPlainTestAttributes) out += std::string(reader.GetAttribute(name).view()) + "|";
    out += "]{" + std::string(reader.GetText().view()) + "}";
    reader.currentNode = node;
    for (CPXmlNode child = reader.FirstChild(); child; child = reader.NextSibling(child))
        out += "(" + PlainTestFullNode(reader, child) + ")";
    return out;
}

std::string PlainTestFullTree(const CString& text, bool& loaded) {
    CPXMLReader reader;
    loaded = reader.Load(text);
    if (!loaded || !reader.SelectNode("/*")) return "<none>";
    return PlainTestFullNode(reader, reader.currentNode);
}

std::string PlainTestNode(const CPXmlPlainReader& reader, int node) {
    std::string out = std::string(reader.Name(node)) + "[";
    for (const char* name : kPlainTestAttributes) {
        CString value;
        (void)reader.Attribute(node, name, value);
        out += std::string(value.view()) + "|";
    }
    out += "]{" + std::string(reader.Text(node).view()) + "}";
    for (int child = reader.FirstChild(node); child != CPXmlPlainReader::kNone; child = reader.NextSibling(child))
        out += "(" + PlainTestNode(reader, child) + ")";
    return out;
}

// Reads text with both readers. Whatever the plain reader takes, the full
// reader must take too and see as the same tree. Returns whether the plain
// reader took it.
bool PlainTestBothAgree(const CString& text, const std::string& what) {
    bool fullLoaded = false;
    const std::string full = PlainTestFullTree(text, fullLoaded);
    CPXmlPlainReader plain;
    if (!plain.Load(text)) {
        EXPECT_EQ(plain.Root(), CPXmlPlainReader::kNone) << what;
        return false;
    }
    EXPECT_TRUE(fullLoaded) << what << "\n" << text.view();
    EXPECT_EQ(PlainTestNode(plain, plain.Root()), full) << what << "\n" << text.view();
    return true;
}

struct PlainWriterRow {
    const char* what;
    std::string text;
    std::string attribute;
    bool numericCharRefs;
    bool nilForEmpty;
    bool plain;  // whether the plain reader takes it
    bool cdata;  // whether it takes it with the text in a CDATA section too
};

// A list document as the mapping's client and component write them, with
// text in an element and in a parameter and attribute on the list.
CString PlainTestWriterDocument(const PlainWriterRow& row, bool cdata = false) {
    CPXmlWriter w;
    w.numericCharRefs = row.numericCharRefs;
    w.nilForEmpty = row.nilForEmpty;
    w.Append(kPlainTestDeclaration);
    w.StartElement("Accounting");
    w.CloseStartTag();
    w.StartElement("Accounts");
    w.AddAttribute("chartOfAccountsType", row.attribute.c_str());
    w.CloseStartTag();
    w.StartElement("Account");
    w.CloseStartTag();
    w.AddElement("Id", 1910);
    w.AddElement("Name", row.text.c_str(), true);
    w.EndElement("Account");
    if (cdata) w.AddParameterCData("Data", row.text.c_str());
    else w.AddParameter("Data", row.text.c_str());
    w.StartElement("Empty");
    w.EndElement("Empty");
    w.EndElement("Accounts");
    w.EndElement("Accounting");
    return w.buffer;
}

std::string PlainTestBytes(int from, int to) {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes += static_cast<char>(c);
    return bytes;
}

}  // namespace

TEST(XmlPlainReader, WriterDocumentsReadAsTheFullReaderReadsThem) {
    CScriptedMessageOutput messages;
    const std::vector<PlainWriterRow> rows = {
        {"plain letters", "Kassa", "EUBAS", false, false, true, true},
        {"upper half, every byte", PlainTestBytes(0x80, 0xFF), "EUBAS", false, false, true, true},
        {"upper half in the attribute", "x", PlainTestBytes(0x80, 0xFF), false, false, true, true},
        {"every byte from 1 (controls dropped, line ends as references)", PlainTestBytes(1, 0xFF), "", false, false, true, false},
        {"markup characters", "<a href='x'>&amp;</a> \"q\"", "EUBAS", false, false, true, true},
        {"the end of a CDATA section", "a]]>b]]]>", "EUBAS", false, false, true, false},
        {"carriage returns and tabs", "rad 1\r\nrad 2\rrad\t3\n", "EUBAS", false, false, true, true},
        {"only white space", " \t\r\n ", "EUBAS", false, false, true, true},
        {"one blank", " ", "EUBAS", false, false, true, true},
        {"empty", "", "", false, false, true, true},
        {"blanks around a word", "  Bank \r\n", "EUBAS", false, false, true, true},
        {"apostrophes at both ends", "'citat'", "EUBAS", false, false, true, true},
        {"a long text", std::string(100000, 'k') + "\xE5", "EUBAS", false, false, true, true},
        {"upper half as references", "\xC5rets \xE4ndring \xA0", "EUBAS", true, false, true, true},
        {"the euro sign as a reference", "100 \x80", "EUBAS", true, false, false, false},
        {"empty with a nil mark", "", "EUBAS", false, true, false, false},
        {"a nil mark inside a text", " xsi:nil=\"true\" ", "EUBAS", false, false, false, false},
        {"a nil mark in another case", "XSI:NIL", "EUBAS", false, false, false, false},
        {"markup in the attribute", "x", "A&B <l'a> \"q\"", false, false, true, true},
        {"line ends and tabs in the attribute", "x", "a\tb\r\nc\rd", false, false, true, true},
        {"only white space in the attribute", "x", " \t\r\n", false, false, true, true},
        {"the euro sign as a reference in the attribute", "x", "\x80", true, false, false, false},
    };
    for (const PlainWriterRow& row : rows) {
        const CString document = PlainTestWriterDocument(row);
        EXPECT_EQ(PlainTestBothAgree(document, row.what), row.plain) << row.what;
        EXPECT_EQ(PlainTestBothAgree(PlainTestWriterDocument(row, true), row.what), row.cdata) << row.what << " (CDATA)";
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(XmlPlainReader, WhatATextAndAnAttributeReadAs) {
    // The readings themselves, so that the agreement above cannot rest on
    // both readers being wrong alike.
    CPXmlPlainReader plain;
    const PlainWriterRow row{"", std::string("a]]>b\r\n\t<&>'\x80\xFF"), "EUBAS \xE4", false, false, true, false};
    ASSERT_TRUE(plain.Load(PlainTestWriterDocument(row)));
    const int accounts = plain.ChildElement(plain.Root(), "Accounts");
    CString value;
    ASSERT_TRUE(plain.Attribute(accounts, "chartOfAccountsType", value));
    EXPECT_EQ(value, "EUBAS \xE4");
    EXPECT_FALSE(plain.Attribute(accounts, "chartofaccountstype", value)) << "names are compared exactly";
    const int account = plain.ChildElement(accounts, "Account");
    EXPECT_EQ(plain.Text(plain.ChildElement(account, "Name")), "a]]>b\r\n\t<&>'\x80\xFF");
    EXPECT_EQ(plain.Text(plain.ChildElement(account, "Id")), "1910");
    EXPECT_EQ(plain.Text(account), "1910a]]>b\r\n\t<&>'\x80\xFF") << "an element's text is its descendants' texts";
    const int empty = plain.ChildElement(accounts, "Empty");
    EXPECT_NE(empty, CPXmlPlainReader::kNone);
    EXPECT_EQ(plain.FirstChild(empty), CPXmlPlainReader::kNone);
    const int text = plain.FirstChild(plain.ChildElement(accounts, "parameter"));
    EXPECT_EQ(plain.Name(text), "#text");
    EXPECT_FALSE(plain.IsElement(text));
    EXPECT_EQ(plain.ChildElement(accounts, "account"), CPXmlPlainReader::kNone);
}

TEST(XmlPlainReader, ElementsAreFoundByNameAndAttributeAsASelectionFindsThem) {
    const CString text(
        "<document><field type='Data'><parameter name='x'>d</parameter></field>"
        "<field><parameter name='Namn'>n0</parameter></field>"
        "<field type='Kommando'><parameter name='Namn'>n1</parameter><parameter name='Namn'>n2</parameter></field>"
        "<field type='Kommando'><parameter name='Status'>s</parameter></field></document>");
    CPXmlPlainReader plain;
    ASSERT_TRUE(plain.Load(text));
    const int none = CPXmlPlainReader::kNone;
    EXPECT_EQ(plain.RootElement("document"), plain.Root());
    EXPECT_EQ(plain.RootElement("Document"), none) << "names are compared exactly";
    const int first = plain.FirstChild(plain.Root());
    // Each lookup beside the selection the full reader is asked.
    struct ElementRow {
        const char* xpath;
        int found;
    };
    const int kommando = plain.NextElement(first, "field", "type", "Kommando");
    const int secondKommando = plain.NextElement(plain.NextSibling(kommando), "field", "type", "Kommando");
    const ElementRow rows[] = {
        {"/document/field", plain.NextElement(first, "field")},
        {"/document/field[@type = 'Data']", plain.NextElement(first, "field", "type", "Data")},
        {"/document/field[@type = 'Kommando']", kommando},
        {"/document/field[@type = 'Kommando'][2]", secondKommando},
        {"/document/field[@type = 'Kommando']/parameter[@name = 'Namn']",
         plain.NextElement(plain.FirstChild(kommando), "parameter", "name", "Namn")},
        {"/document/field[@type = 'Kommando'][2]/parameter[@name = 'Status']",
         plain.NextElement(plain.FirstChild(secondKommando), "parameter", "name", "Status")},
    };
    CPXMLReader full;
    ASSERT_TRUE(full.Load(text));
    for (const ElementRow& row : rows) {
        ASSERT_NE(row.found, none) << row.xpath;
        ASSERT_TRUE(full.SelectNode(row.xpath)) << row.xpath;
        EXPECT_EQ(plain.Text(row.found), full.GetText()) << row.xpath;
    }
    // What no selection finds.
    EXPECT_EQ(plain.NextElement(first, "field", "type", "kommando"), none) << "values are compared exactly";
    EXPECT_EQ(plain.NextElement(first, "field", "type", ""), none) << "a missing attribute is no empty one";
    EXPECT_EQ(plain.NextElement(plain.NextSibling(secondKommando), "field"), none);
    EXPECT_EQ(plain.NextElement(plain.FirstChild(kommando), "parameter", "name", "Status"), none);
    EXPECT_EQ(plain.NextElement(none, "field"), none);
}

TEST(XmlPlainReader, ShapesOutsideThePlainOneAreLeftToTheFullReader) {
    CScriptedMessageOutput messages;
    struct PlainShapeRow {
        const char* text;
        bool plain;
    };
    const PlainShapeRow rows[] = {
        // Taken, and read as the full reader reads them.
        {"<a/>", true},
        {" \r\n<a b='1' a=\"2\" >x</a >\r\n ", true},
        {"<?xml version='1.0'?><a/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\" ?><a>\xE4</a>", true},
        {"<?xml version=\"1.0\" encoding='windows-1252'?>\r\n<a>x&#65;&#x41;&#x00e4;&#0000228;&lt;&gt;&amp;&apos;&quot;</a>", true},
        {"<a>&#13;</a>", true},
        {"<a>&#x9;&#10;&#32;</a>", true},
        {"<a>x&#13;y</a>", true},
        {"<a>&#127;&#128;&#159;&#160;&#255;</a>", true},
        {"<a>\r\n<b/>\r\n</a>", true},
        {"<a>x<b>y</b>z<c/></a>", true},
        {"<a b='x&#9;&#xA;&#13;&lt;&gt;&amp;&apos;&quot;y' c=\"'\"/>", true},
        {"<a b='&gt'/>", false},
        {"<a b='&#8364;'/>", false},
        {"<a b='&nbsp;'/>", false},
        // Left to the full reader, whether it takes them or not.
        {"<a>x&#256;</a>", false},
        {"<a>&#8364;</a>", false},
        {"<a>&#0;</a>", false},
        {"<a>&#31;</a>", false},
        {"<a>&#X41;</a>", false},
        {"<a>&#12345678;</a>", false},
        {"<a>&#;</a>", false},
        {"<a>&nbsp;</a>", false},
        {"<a>&lt</a>", false},
        {"<a>x\ry</a>", false},
        {"<a>x\r\ny</a>", false},
        {"<a>x\x01y</a>", false},
        {"<a>x]]>y</a>", false},
        {"<a>x\0y</a>", false},
        {"<a><!-- c --></a>", false},
        {"<a/><!-- c -->", false},
        {"<a><![CDATA[x]]></a>", true},
        {"<a>t<![CDATA[x\r\ny\rz\n\r]]>u</a>", true},
        {"<a><![CDATA[<b>&amp;\xE4\t]]></a>", true},
        {"<a><![CDATA[]]></a>", true},
        {"<a>\r\n<![CDATA[ ]]>\r\n</a>", true},
        {"<a><![CDATA[x]]><![CDATA[y]]></a>", false},
        {"<a><![CDATA[x]]> <![CDATA[y]]></a>", false},
        {"<a><![CDATA[x\x01]]></a>", false},
        {"<a><![CDATA[x</a>", false},
        {"<![CDATA[x]]><a/>", false},
        {"<!DOCTYPE a><a/>", false},
        {"<a><?pi x?></a>", false},
        {" <?xml version='1.0'?><a/>", false},
        {"<?xml version='1.1'?><a/>", false},
        {"<?xml version='1.0' standalone='yes'?><a/>", false},
        {"<?xml version='1.0' encoding='8bit'?><a/>", false},
        {"<?xml version = '1.0'?><a/>", false},
        {"<?xml?><a/>", false},
        {"<p:a xmlns:p='urn:x'/>", false},
        {"<a xmlns='urn:x'/>", false},
        {"<a b:c='1'/>", false},
        {"<a b='1'c='2'/>", false},
        {"<a b='1' b='2'/>", false},
        {"<a b=1/>", false},
        {"<a b = '1'/>", false},
        {"<a b='x<y'/>", false},
        {"<a b='x\ny'/>", false},
        {"<\xE4/>", false},
        {"<a></b>", false},
        {"<a><b></a></b>", false},
        {"<a>", false},
        {"<a/><b/>", false},
        {"<a/>x", false},
        {"x<a/>", false},
        {"", false},
        {"<a xsi:nil='true'/>", false},
    };
    for (const PlainShapeRow& row : rows) {
        const CString text(row.text);
        EXPECT_EQ(PlainTestBothAgree(text, row.text), row.plain) << row.text;
    }
    // A NUL inside the text (the full reader reads up to it).
    EXPECT_FALSE(PlainTestBothAgree(CString(std::string("<a>x</a>\0<b/>", 13)), "NUL after the root"));
    EXPECT_FALSE(PlainTestBothAgree(CString(std::string("<a>x\0</a>", 9)), "NUL inside a text"));
    // Deeper than the plain reader goes, though the full reader takes it.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<a>";
    for (int i = 0; i < 200; ++i) deep += "</a>";
    EXPECT_TRUE(PlainTestBothAgree(CString(deep), "200 levels"));
    EXPECT_FALSE(PlainTestBothAgree(CString("<a>" + deep + "</a>"), "201 levels"));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(XmlPlainReader, RandomWriterDocumentsAndTheirDamage) {
    CScriptedMessageOutput messages;
    std::mt19937 random(76);
    const std::string alphabet = std::string("aZ0 \t\r\n&<>]'\":=/!?-#;xsinlXSINL\x01\x7F\x80\x81\xE4\xFF", 36);
    const char* const names[] = {"Id", "Name", "parameter", "field", "Account", "x"};
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto randomText = [&] {
        std::string text;
        for (size_t n = pick(12); n > 0; --n) text += alphabet[pick(alphabet.size())];
        return text;
    };
    int taken = 0;
    for (int round = 0; round < 1500; ++round) {
        CPXmlWriter w;
        bool odd = false;
        w.numericCharRefs = pick(4) == 0;
        w.Append(kPlainTestDeclaration);
        w.StartElement("document");
        w.AddAttribute("a", randomText().c_str());
        w.CloseStartTag();
        for (size_t i = pick(5); i > 0; --i) {
            const char* name = names[pick(std::size(names))];
            if (pick(3) == 0) {
                w.StartElement(name);
                w.AddAttribute("b", randomText().c_str());
                w.CloseStartTag();
                for (size_t j = pick(4); j > 0; --j) w.AddElement(names[pick(std::size(names))], randomText().c_str());
                w.EndElement(name);
            } else if (pick(3) == 0) {
                w.AddParameter(name, randomText().c_str());
            } else if (pick(2) == 0) {
                const std::string text = randomText();
                w.AddParameterCData(name, text.c_str());
                // Raw controls, or sections split at a "]]>".
                for (const char c : text)
                    if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\r' && c != '\n') odd = true;
                if (text.find("]]>") != std::string::npos) odd = true;
            } else {
                w.AddElement(name, randomText().c_str());
            }
        }
        w.EndElement("document");
        const std::string document(w.buffer.view());
        if (PlainTestBothAgree(w.buffer, "written: " + document)) ++taken;
        // The writer's documents are all plain unless a reference stands for
        // a character beyond a byte, a nil mark came about or a CDATA
        // section holds what cannot stand in one.
        const bool wide = document.find("&#x20AC;") != std::string::npos;
        const bool nil = XmlFindNoCase(document, "xsi:nil") != std::string::npos;
        if (!wide && !nil && !odd) {
            CPXmlPlainReader plain;
            EXPECT_TRUE(plain.Load(w.buffer)) << document;
        }
        // Damaged: a byte changed, taken out or put in.
        for (int damage = 0; damage < 6; ++damage) {
            std::string damaged = document;
            const size_t at = pick(damaged.size());
            const char byte = alphabet[pick(alphabet.size())];
            if (damage % 3 == 0) damaged[at] = byte;
            else if (damage % 3 == 1) damaged.erase(at, 1);
            else damaged.insert(at, 1, byte);
            (void)PlainTestBothAgree(CString(damaged), "damaged: " + damaged);
        }
    }
    EXPECT_GT(taken, 1000);
    EXPECT_TRUE(messages.boxes.empty());
}
