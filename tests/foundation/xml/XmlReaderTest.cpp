#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "EncodedXml.h"
#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"

namespace {

class XmlReaderTest : public ::testing::Test {
protected:
    CScriptedMessageOutput messages;
    CPXMLReader reader;
    TempFolder dir;

    CString FileOf(const std::string& name, const std::string& bytes) {
        TempFolder::WriteText(dir.File(name), bytes);
        return CString(dir.File(name));
    }
    // The text of the node that xpath selects, or "<none>".
    CString TextAt(const char* xpath) { return reader.SelectNode(xpath) ? reader.GetText() : CString("<none>"); }
};

}  // namespace

TEST_F(XmlReaderTest, NilMarksOfEmptyElementsAreRemovedBeforeParsing) {
    const char* docs[] = {
        "<Root><A xsi:nil=\"true\"/><B>b</B></Root>",
        "<Root><A xsi:nil=\"true\" /><B>b</B></Root>",
        "<Root><A XSI:NIL=\"TRUE\"/><B>b</B></Root>",
        "<Root><A xsi:nil=\"true\" x=\"1\"/><B>b</B></Root>",
    };
    for (const char* doc : docs) {
        ASSERT_TRUE(reader.Load(doc)) << doc;
        EXPECT_TRUE(reader.SelectNode("/Root/A")) << doc;
        EXPECT_EQ(reader.GetText(), "") << doc;
        EXPECT_TRUE(reader.FirstChild().IsEmpty()) << doc;
        EXPECT_EQ(TextAt("/Root/B"), "b") << doc;
    }
}

TEST_F(XmlReaderTest, NilMarkBeforeAnEndTagNeedsTheDeclaredNamespace) {
    EXPECT_FALSE(reader.Load("<Root><A xsi:nil=\"true\"></A></Root>"));
    EXPECT_TRUE(reader.Load(
        "<Root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><A xsi:nil=\"true\"></A></Root>"));
    ASSERT_TRUE(reader.SelectNode("/Root/A"));
    EXPECT_EQ(reader.GetAttribute("xsi:nil"), "true");
    EXPECT_TRUE(messages.boxes.empty()) << "a document that does not parse is not reported";
}

TEST_F(XmlReaderTest, NamespacesOfTheDocumentServeXPath) {
    ASSERT_TRUE(reader.Load("<Root xmlns=\"urn:a\" xmlns:p=\"urn:b\"><Item>1</Item><p:Item>2</p:Item></Root>"));
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:dns='urn:a' xmlns:p='urn:b'");
    EXPECT_EQ(TextAt("/dns:Root/dns:Item"), "1");
    EXPECT_EQ(TextAt("/dns:Root/p:Item"), "2");
    EXPECT_EQ(reader.GetNodeName(), "p:Item");
    EXPECT_EQ(TextAt("/Root/Item"), "<none>") << "elements of a default namespace need the prefix";
}

TEST_F(XmlReaderTest, GivenNamespacesWinOverTheDocumentsOwn) {
    ASSERT_TRUE(reader.Load("<Root xmlns=\"urn:a\"><Item>1</Item></Root>", "xmlns:x=\"urn:a\""));
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:x='urn:a'");
    EXPECT_EQ(TextAt("/x:Root/x:Item"), "1");
    // A later document without declarations leaves them as they were.
    ASSERT_TRUE(reader.Load("<Plain><Item>2</Item></Plain>"));
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:x='urn:a'");
}

// The namespaces of a text are looked for when XPath or a caller asks, but
// always as the loads took place: a later text without declarations leaves
// those of an earlier one, and given ones replace them.
TEST_F(XmlReaderTest, NamespacesFollowTheLoadsWhenAskedForLater) {
    ASSERT_TRUE(reader.Load("<Root xmlns=\"urn:a\"><Item>1</Item></Root>"));
    ASSERT_TRUE(reader.Load("<Plain><Item>2</Item></Plain>"));
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:dns='urn:a'");
    EXPECT_EQ(TextAt("/Plain/Item"), "2");
    EXPECT_FALSE(reader.Load("<Root xmlns:p=\"urn:p\"><p:x></Root>")) << "a text that does not parse";
    ASSERT_TRUE(reader.Load("<Root xmlns:q=\"urn:q\"><q:Item>3</q:Item></Root>", "xmlns:z=\"urn:q\""));
    EXPECT_EQ(TextAt("/Root/z:Item"), "3");
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:z='urn:q'");
    ASSERT_TRUE(reader.Load("<Root xmlns:r=\"urn:r\"><r:Item>4</r:Item></Root>"));
    EXPECT_EQ(TextAt("/Root/r:Item"), "4");
    ASSERT_TRUE(reader.LoadFile(FileOf("plain.xml", "<Plain/>")));
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:r='urn:r'");
}

TEST_F(XmlReaderTest, BuildSelectionNamespaces) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"<a xmlns=\"urn:d\" xmlns:p=\"urn:p\"/>", "xmlns:dns=\"urn:d\" xmlns:p=\"urn:p\""},
        {"<a XMLNS=\"urn:d\"/>", "xmlns:dns=\"urn:d\""},
        {"<a/>", ""},
        {"<a xmlns='urn:x' b=\"1\"/>", "xmlns:dns='urn:x' b=\"1\""},  // apostrophes are not recognised
        {"<a xmlns=\"unterminated/>", ""},
        {"<a>xmlns in text \"q\"</a>", "xmlns in text \"q\""},
    };
    for (const Case& c : cases) EXPECT_EQ(CPXMLReader::BuildSelectionNamespaces(c.text), c.expected) << c.text;
}

// The marks are found in any case at every place of a text, among bytes
// that nearly spell them, and not past a NUL.
TEST_F(XmlReaderTest, MarksAreFoundAtEveryPlaceOfTheText) {
    const std::string nearMisses = "xmlnXMLN\xd8\xffxsi:niXSI:NI ";
    auto filler = [&](size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += nearMisses[i % nearMisses.size()];
        return text;
    };
    for (const char* spelling : {"xmlns", "XMLNS", "xMlNs"}) {
        for (size_t before = 0; before <= 40; ++before) {
            const std::string mark = std::string(spelling) + ":p=\"u\"";
            const std::string text = filler(before) + mark + filler(before % 7);
            EXPECT_EQ(CPXMLReader::BuildSelectionNamespaces(CString(text)), CString(mark)) << text;
        }
    }
    EXPECT_EQ(CPXMLReader::BuildSelectionNamespaces("<a/> xmln"), "");
    EXPECT_EQ(CPXMLReader::BuildSelectionNamespaces(CString(std::string_view("<a/>\0 xmlns:p=\"u\"", 18))), "");

    // A nil mark at every place of a document is taken out before parsing.
    for (size_t before = 0; before <= 40; ++before) {
        const std::string doc = "<Root><P>" + filler(before) + "</P><A XsI:nIl=\"true\"/><B>b</B></Root>";
        ASSERT_TRUE(reader.Load(CString(doc))) << doc;
        EXPECT_EQ(TextAt("/Root/A"), "") << doc;
        EXPECT_EQ(TextAt("/Root/B"), "b") << doc;
    }
    // The rewriting also reaches text, which keeps a mark it does not fit.
    struct MarkCase { const char* doc; const char* text; };
    const MarkCase cases[] = {
        {"<a>xsi:nil</a>", "xsi:nil"},
        {"<a>1 XSI:NIL=\"TRUE\" 2</a>", "1 2"},
        {"<a>1 xsi:nil=\"true\"</a>", "1 xsi:nil=\"true\""},
    };
    for (const MarkCase& c : cases) {
        ASSERT_TRUE(reader.Load(c.doc)) << c.doc;
        EXPECT_EQ(TextAt("/a"), c.text) << c.doc;
    }
    // A document ends at its first NUL, with or without a mark after it.
    for (std::string_view tail : {std::string_view("<b"), std::string_view(" xsi:nil=\"true\" <b")}) {
        const std::string doc = std::string("<a>1</a>", 8) + '\0' + std::string(tail);
        ASSERT_TRUE(reader.Load(CString(doc)));
        EXPECT_EQ(TextAt("/a"), "1");
    }
}

TEST_F(XmlReaderTest, MissesLeaveNoCurrentNode) {
    EXPECT_FALSE(reader.SelectNode("/a")) << "nothing is selected before the first load";
    ASSERT_TRUE(reader.Load("<a b=\"1\"><c>x</c></a>"));
    ASSERT_TRUE(reader.SelectNode("/a"));
    EXPECT_EQ(reader.GetAttribute("missing"), "");
    EXPECT_EQ(reader.GetAttribute("b"), "1");
    EXPECT_FALSE(reader.SelectNode("/a/nothing"));
    EXPECT_TRUE(reader.currentNode.IsEmpty());
    EXPECT_EQ(reader.GetText(), "");
    EXPECT_EQ(reader.GetNodeName(), "");
    EXPECT_EQ(reader.GetAttribute("b"), "");
    EXPECT_TRUE(reader.FirstChild().IsEmpty());
    EXPECT_TRUE(reader.NextSibling(CPXmlNode()).IsEmpty());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(XmlReaderTest, FaultyExpressionsWarnAndKeepTheCurrentNode) {
    ASSERT_TRUE(reader.Load("<a><b>x</b></a>"));
    ASSERT_TRUE(reader.SelectNode("/a/b"));
    EXPECT_TRUE(reader.SelectNode("/a/[")) << "the current node stays";
    EXPECT_EQ(reader.GetText(), "x");
    EXPECT_TRUE(reader.SelectNode("count(/a)"));
    EXPECT_TRUE(reader.SelectNode("/a/namespace::*"));
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[0].text, "Felaktigt XPath-uttryck: '/a/['.");
    EXPECT_EQ(messages.boxes[1].text, "XPath-uttrycket 'count(/a)' pekar inte ut n\xE5gon nod.");
    EXPECT_EQ(messages.boxes[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(reader.GetNodeName(), "b");
}

TEST_F(XmlReaderTest, WalkingChildrenAndSiblings) {
    ASSERT_TRUE(reader.Load("<r>\r\n  <!--c1-->\r\n  <a>1</a>\r\n  <![CDATA[<d>]]><b x=\"y\">t<i>u</i>v</b>\r\n</r>"));
    ASSERT_TRUE(reader.SelectNode("/r"));
    CPXmlNode node = reader.FirstChild();
    ASSERT_FALSE(node.IsEmpty());
    EXPECT_EQ(reader.GetNodeName(), "#comment");
    EXPECT_EQ(reader.GetText(), "c1");
    node = reader.NextSibling(node);
    EXPECT_EQ(reader.GetNodeName(), "a") << "white-space text between elements is dropped";
    node = reader.NextSibling(node);
    EXPECT_EQ(reader.GetNodeName(), "#cdata-section");
    EXPECT_EQ(reader.GetText(), "<d>");
    node = reader.NextSibling(node);
    EXPECT_EQ(reader.GetNodeName(), "b");
    EXPECT_EQ(reader.GetText(), "tuv");
    EXPECT_EQ(reader.GetAttribute("x"), "y");
    const CPXmlNode last = node;
    EXPECT_TRUE(reader.NextSibling(node).IsEmpty());
    EXPECT_TRUE(reader.currentNode == last) << "a missing sibling leaves the current node";
    ASSERT_TRUE(reader.SelectNode("/r"));
    EXPECT_EQ(reader.GetText(), "1<d>tuv");
    const CPXmlNode first = CPXMLReader::FirstNonCommentChild(reader.currentNode);
    reader.currentNode = first;
    EXPECT_EQ(reader.GetNodeName(), "a");
    reader.currentNode = CPXMLReader::NextNonCommentSibling(first);
    EXPECT_EQ(reader.GetNodeName(), "#cdata-section");
}

TEST_F(XmlReaderTest, NonCommentStepsOverOnlyComments) {
    ASSERT_TRUE(reader.Load("<r><a><!--1--><!--2--></a><!--3--></r>"));
    ASSERT_TRUE(reader.SelectNode("/r/a"));
    EXPECT_TRUE(CPXMLReader::FirstNonCommentChild(reader.currentNode).IsEmpty());
    EXPECT_TRUE(CPXMLReader::NextNonCommentSibling(reader.currentNode).IsEmpty());
    EXPECT_TRUE(CPXMLReader::FirstNonCommentChild(CPXmlNode()).IsEmpty());
}

TEST_F(XmlReaderTest, PreservedWhiteSpaceStays) {
    ASSERT_TRUE(reader.Load("<r><a xml:space=\"preserve\"> <b/> </a><c> <d/> </c></r>"));
    ASSERT_TRUE(reader.SelectNode("/r/a"));
    EXPECT_EQ(reader.GetText(), "  ");
    reader.FirstChild();
    EXPECT_EQ(reader.GetNodeName(), "#text");
    ASSERT_TRUE(reader.SelectNode("/r/c"));
    reader.FirstChild();
    EXPECT_EQ(reader.GetNodeName(), "d");
}

TEST_F(XmlReaderTest, TextsComeBackInCp1252) {
    // A cp1252 text declared ISO-8859-1, as the peers write it.
    ASSERT_TRUE(reader.Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"\x80 \x96\">G\xF6teborg \x93&#x4E2D;\x94</a>"));
    ASSERT_TRUE(reader.SelectNode("/a"));
    EXPECT_EQ(reader.GetText(), "G\xF6teborg \x93?\x94");
    EXPECT_EQ(reader.GetAttribute("n"), "\x80 \x96");
    // The same bytes in a file declared ISO-8859-1 read back unchanged.
    ASSERT_TRUE(reader.LoadFile(FileOf("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>\x80\x96\xE5\xE4\xF6</a>")));
    EXPECT_EQ(TextAt("/a"), "\x80\x96\xE5\xE4\xF6");
    // A UTF-8 file.
    ASSERT_TRUE(reader.LoadFile(FileOf("utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xB6\xE2\x82\xAC</a>")));
    EXPECT_EQ(TextAt("/a"), "\xF6\x80");
    // A cp1252 file name.
    FileOf("f\xC3\xB6rdel.xml", "<a>x</a>");  // "fördel.xml", named in UTF-8 on disk
    ASSERT_TRUE(reader.LoadFile(CString(dir.Path().string()) + "/f\xF6rdel.xml"));
    EXPECT_EQ(TextAt("/a"), "x");
}

TEST_F(XmlReaderTest, TextFromUtf8RepairsDoubleDecodedText) {
    ASSERT_TRUE(reader.Load("<a><ok>G\xC3\xB6teborg</ok><bad>G\xF6teborg</bad><plain>abc</plain></a>"));
    ASSERT_TRUE(reader.SelectNode("/a/ok"));
    EXPECT_EQ(reader.GetText(true), "G\xF6teborg");
    ASSERT_TRUE(reader.SelectNode("/a/bad"));
    EXPECT_EQ(reader.GetText(true), "");
    ASSERT_TRUE(reader.SelectNode("/a/plain"));
    EXPECT_EQ(reader.GetText(true), "abc");
}

// Texts are taken back byte for byte with an upper-half letter at every
// place of a run of plain ones, and repaired only when the whole is sound.
TEST_F(XmlReaderTest, TextsKeepAnUpperHalfLetterAtEveryPlace) {
    for (size_t before = 0; before <= 40; ++before) {
        const std::string plain(before, 'a');
        const std::string after(before % 9, 'b');
        const std::string ok = plain + "\xC3\xB6" + after;  // o with dots read twice over
        const std::string bad = plain + "\xF6" + after;
        const std::string doc = "<r><t>" + plain + "\x80\xF6" + after + "</t><ok>" + ok + "</ok><bad>" + bad + "</bad></r>";
        ASSERT_TRUE(reader.Load(CString(doc))) << doc;
        EXPECT_EQ(TextAt("/r/t"), CString(plain + "\x80\xF6" + after)) << doc;
        ASSERT_TRUE(reader.SelectNode("/r/ok"));
        EXPECT_EQ(reader.GetText(true), CString(plain + "\xF6" + after)) << doc;
        ASSERT_TRUE(reader.SelectNode("/r/bad"));
        EXPECT_EQ(reader.GetText(true), "") << doc;
    }
}

// An 8-bit text is read as itself whatever it declares or begins with: the
// bytes of a byte-order mark are letters before the root.
TEST_F(XmlReaderTest, EightBitTextsAreReadAsThemselves) {
    struct EightBitCase { const char* doc; bool parses; const char* text; };
    const EightBitCase cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xF6</a>", true, "\xF6"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xB6</a>", true, "\xC3\xB6"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\x80</a>", true, "\x80"},
        {"<a>\xFE\xFF\xEF\xBB\xBF</a>", true, "\xFE\xFF\xEF\xBB\xBF"},
        {"\xEF\xBB\xBF<a>1</a>", false, ""},
        {"\xFF\xFE<a>1</a>", false, ""},
        {"\xFE\xFF<a>1</a>", false, ""},
    };
    for (const EightBitCase& c : cases) {
        ASSERT_EQ(reader.Load(c.doc), c.parses) << c.doc;
        if (c.parses) {
            EXPECT_EQ(TextAt("/a"), c.text) << c.doc;
        }
    }
}

TEST_F(XmlReaderTest, LoadFileFailuresAreQuiet) {
    EXPECT_FALSE(reader.LoadFile(FileOf("bad.xml", "<a><b></a>")));
    EXPECT_FALSE(reader.LoadFile(CString(dir.File("missing.xml"))));
    EXPECT_FALSE(reader.SelectNode("/a"));
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_TRUE(reader.LoadFile(FileOf("ns.xml", "<R xmlns='urn:q'><I>1</I></R>")));
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:dns='urn:q'") << "taken from the document as read";
    EXPECT_EQ(TextAt("/dns:R/dns:I"), "1");
}

TEST_F(XmlReaderTest, ExternalEntitiesAndDtdsAreNeverRead) {
    const std::string secret = dir.File("secret.txt");
    TempFolder::WriteText(secret, "TOPSECRET");
    TempFolder::WriteText(dir.File("evil.dtd"), "<!ENTITY leak \"TOPSECRET-DTD\">");
    struct Probe {
        std::string doc;
        bool wellFormedWithoutTheFile;
    };
    const Probe probes[] = {
        {"<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]><r>a&x;b</r>", true},
        {"<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret + "\">]><r>a&x;b</r>", true},
        {"<!DOCTYPE r SYSTEM \"file://" + dir.File("evil.dtd") + "\"><r>a&leak;b</r>", true},
        // Without the parameter entity's file, "leak" is undeclared: the
        // document does not parse at all.
        {"<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dir.File("evil.dtd") + "\"> %p;]><r>a&leak;b</r>", false},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(reader.Load(CString(probe.doc)), probe.wellFormedWithoutTheFile) << probe.doc;
        if (probe.wellFormedWithoutTheFile) {
            ASSERT_TRUE(reader.SelectNode("/r"));
            EXPECT_EQ(reader.GetText(), "ab") << probe.doc;
        }
        EXPECT_EQ(reader.LoadFile(FileOf("probe.xml", probe.doc)), probe.wellFormedWithoutTheFile) << probe.doc;
        if (probe.wellFormedWithoutTheFile) {
            ASSERT_TRUE(reader.SelectNode("/r"));
            EXPECT_EQ(reader.GetText(), "ab") << probe.doc;
        }
    }
}

TEST_F(XmlReaderTest, EntityExpansionIsBounded) {
    std::string doc = "<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i <= 9; ++i)
        doc += "<!ENTITY a" + std::to_string(i) + " \"" + [&] {
            std::string s;
            for (int k = 0; k < 10; ++k) s += "&a" + std::to_string(i - 1) + ";";
            return s;
        }() + "\">";
    doc += "]><r>&a9;</r>";
    const auto start = std::chrono::steady_clock::now();
    if (reader.Load(CString(doc)) && reader.SelectNode("/r")) {
        EXPECT_LT(reader.GetText().GetLength(), 1000000);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(XmlReaderTest, NodesKeepTheirDocumentAlive) {
    ASSERT_TRUE(reader.Load("<a><b>old</b></a>"));
    ASSERT_TRUE(reader.SelectNode("/a/b"));
    const CPXmlNode old = reader.currentNode;
    ASSERT_TRUE(reader.Load("<z/>"));
    EXPECT_EQ(reader.GetText(), "old") << "the current node still belongs to the first document";
    {
        CPXMLReader other;
        ASSERT_TRUE(other.Load("<q>kept</q>"));
        ASSERT_TRUE(other.SelectNode("/q"));
        reader.currentNode = other.currentNode;
    }
    EXPECT_EQ(reader.GetText(), "kept");
    reader.currentNode = old;
    EXPECT_EQ(reader.GetNodeName(), "b");
}

TEST_F(XmlReaderTest, Utf16Text) {
    ASSERT_TRUE(reader.LoadBSTR(u"<a xmlns=\"urn:w\"><b>\u00f6\u20ac\U0001F600</b></a>", "xmlns:w=\"urn:w\""));
    EXPECT_EQ(reader.GetSelectionNamespaces(), "xmlns:w='urn:w'");
    EXPECT_EQ(TextAt("/w:a/w:b"), "\xF6\x80?");
    EXPECT_FALSE(reader.LoadBSTR(u"<a xsi:nil=\"true\"/>")) << "no nil rewriting for this form";
}

TEST_F(XmlReaderTest, ReadsBackWhatTheWriterWrote) {
    CPXmlWriter w("?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?");
    w.StartElement("Svar");
    w.AddAttribute("Status", "OK & 'klart'");
    w.CloseStartTag();
    w.AddElement("Text", "a < b \x80 \xE5\r\nrad 2\ttab");
    w.AddCDataElement("Data", "x]]>y<z>");
    w.AddParameterCData("p", "]]>]]>");
    w.StartElement("Tom");
    w.EndElement("Tom");
    w.EndElement("Svar");
    ASSERT_TRUE(reader.Load(w.buffer)) << w.buffer.c_str();
    ASSERT_TRUE(reader.SelectNode("/Svar"));
    EXPECT_EQ(reader.GetAttribute("Status"), "OK & 'klart'");
    EXPECT_EQ(TextAt("/Svar/Text"), "a < b \x80 \xE5\r\nrad 2\ttab");
    EXPECT_EQ(TextAt("/Svar/Data"), "x]]>y<z>");
    EXPECT_EQ(TextAt("/Svar/parameter[@name='p']"), "]]>]]>");
    EXPECT_EQ(TextAt("/Svar/Tom"), "");
    // Written to a file as is, the bytes read back the same way.
    ASSERT_TRUE(reader.LoadFile(FileOf("svar.xml", w.buffer.str())));
    EXPECT_EQ(TextAt("/Svar/Text"), "a < b \x80 \xE5\r\nrad 2\ttab");
}

namespace {

const char* const kNodeTestDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// A list document as the mapping's client and component write them: text in
// an element and in a parameter, an attribute on the list, an empty element.
CString NodeTestWriterDocument(const char* text, const char* attribute) {
    CPXmlWriter w;
    w.Append(kNodeTestDeclaration);
    w.StartElement("Accounting");
    w.CloseStartTag();
    w.StartElement("Accounts");
    w.AddAttribute("chartOfAccountsType", attribute);
    w.CloseStartTag();
    w.StartElement("Account");
    w.CloseStartTag();
    w.AddElement("Id", 1910);
    w.AddElement("Name", text, true);
    w.EndElement("Account");
    w.AddParameter("Data", text);
    w.StartElement("Empty");
    w.EndElement("Empty");
    w.EndElement("Accounts");
    w.EndElement("Accounting");
    return w.buffer;
}

}  // namespace

TEST_F(XmlReaderTest, NodesReadTheirNamesTextsAndAttributesOnTheirOwn) {
    ASSERT_TRUE(reader.Load(NodeTestWriterDocument("a]]>b\r\n\t<&>'\x80\xFF", "EUBAS \xE4")));
    const CPXmlNode accounts = reader.Document().Child("Accounting").Child("Accounts");
    ASSERT_TRUE(accounts);
    CString value = "kvar";
    ASSERT_TRUE(accounts.Attribute("chartOfAccountsType", value));
    EXPECT_EQ(value, "EUBAS \xE4");
    value = "kvar";
    EXPECT_FALSE(accounts.Attribute("chartofaccountstype", value)) << "names are compared exactly";
    EXPECT_EQ(value, "kvar") << "a missing attribute leaves the value as it was";
    const CPXmlNode account = accounts.Child("Account");
    EXPECT_EQ(account.Child("Name").Text(), "a]]>b\r\n\t<&>'\x80\xFF");
    EXPECT_EQ(account.Child("Id").Text(), "1910");
    EXPECT_EQ(account.Text(), "1910a]]>b\r\n\t<&>'\x80\xFF") << "an element's text is its descendants' texts";
    EXPECT_EQ(account.Name(), "Account");
    const CPXmlNode empty = accounts.Child("Empty");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty.FirstChild());
    EXPECT_EQ(empty.Text(), "");
    const CPXmlNode text = accounts.Child("parameter").FirstChild();
    EXPECT_EQ(text.Name(), "#text");
    EXPECT_EQ(text.Text(), "a]]>b\r\n\t<&>'\x80\xFF");
    EXPECT_FALSE(text.NextSibling());
    EXPECT_FALSE(accounts.Child("account")) << "names are compared exactly";
    EXPECT_FALSE(reader.Document().Child("Accounts")) << "only the root is a child of the document";
    EXPECT_EQ(reader.Document().Name(), "#document");
    // Walking by nodes leaves the reader's current node alone.
    EXPECT_TRUE(reader.currentNode.IsEmpty());

    // Nothing answers from no node.
    const CPXmlNode none;
    EXPECT_FALSE(none.FirstChild());
    EXPECT_FALSE(none.NextSibling());
    EXPECT_FALSE(none.Child("Accounting"));
    EXPECT_FALSE(none.Next("Accounting"));
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Text(), "");
    EXPECT_FALSE(none.Attribute("a", value));
    EXPECT_FALSE(CPXMLReader().Document());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(XmlReaderTest, NodesFindElementsByNameAndAttributeAsASelectionFindsThem) {
    const CString text(
        "<document xmlns:p='urn:p'><field type='Data'><parameter name='x'>d</parameter></field>"
        "<!-- c --><field><parameter name='Namn'>n0</parameter></field>"
        "<p:field type='Kommando'><parameter name='Namn'>p</parameter></p:field>"
        "<field p:type='Kommando'><parameter name='Namn'>q</parameter></field>"
        "<field xmlns='urn:d' type='Kommando'><parameter name='Namn'>d</parameter></field>"
        "<field type='Kommando'><parameter name='Namn'>n1</parameter><parameter name='Namn'>n2</parameter></field>"
        "<field type='Kommando'><parameter name='Status'>s</parameter></field></document>");
    ASSERT_TRUE(reader.Load(text));
    const CPXmlNode document = reader.Document().Child("document");
    const CPXmlNode kommando = document.Child("field", "type", "Kommando");
    const CPXmlNode secondKommando = kommando.Next("field", "type", "Kommando");
    // Each lookup beside the selection that finds the same element.
    struct ElementRow {
        const char* xpath;
        CPXmlNode found;
    };
    const ElementRow rows[] = {
        {"/document/field", document.Child("field")},
        {"/document/field[@type = 'Data']", document.Child("field", "type", "Data")},
        {"/document/field[2]", document.Child("field").Next("field")},
        {"/document/field[@type = 'Kommando']", kommando},
        {"/document/field[@type = 'Kommando'][2]", secondKommando},
        {"/document/field[@type = 'Kommando']/parameter[@name = 'Namn']", kommando.Child("parameter", "name", "Namn")},
        {"/document/field[@type = 'Kommando'][2]/parameter[@name = 'Status']",
         secondKommando.Child("parameter", "name", "Status")},
        {"/document/field[@type = 'Kommando']/parameter[@name = 'Namn'][2]",
         kommando.Child("parameter", "name", "Namn").Next("parameter", "name", "Namn")},
    };
    for (const ElementRow& row : rows) {
        SCOPED_TRACE(row.xpath);
        ASSERT_TRUE(row.found);
        ASSERT_TRUE(reader.SelectNode(row.xpath));
        EXPECT_TRUE(reader.currentNode == row.found);
    }
    EXPECT_EQ(kommando.Child("parameter").Text(), "n1") << "not the prefixed or the default namespace's";
    // What no selection finds.
    EXPECT_FALSE(document.Child("field", "type", "kommando")) << "values are compared exactly";
    EXPECT_FALSE(document.Child("field", "type", "")) << "a missing attribute is no empty one";
    EXPECT_FALSE(secondKommando.Next("field"));
    EXPECT_FALSE(kommando.Child("parameter", "name", "Status"));
    EXPECT_FALSE(reader.Document().Child("Document"));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(XmlReaderTest, NestingDeeperThanLibxml2TakesDoesNotParse) {
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "<a>";
        text += "x";
        for (int i = 0; i < levels; ++i) text += "</a>";
        return CString(text);
    };
    ASSERT_TRUE(reader.Load(nested(257)));
    CPXmlNode node = reader.Document();
    for (int i = 0; i < 257; ++i) node = node.Child("a");
    EXPECT_EQ(node.Text(), "x");
    EXPECT_FALSE(reader.Load(nested(258)));
    EXPECT_FALSE(reader.Document());
    EXPECT_TRUE(messages.boxes.empty());
}

// libxml2 compares each attribute of a tag with every one before it: a tag
// of very many attributes is refused before it gets there, in time that
// grows with the text alone.
TEST_F(XmlReaderTest, ATagOfMoreThanAThousandAttributesDoesNotParse) {
    auto tag = [](size_t attributes, const char* quote) {
        std::string text = "<r><a";
        for (size_t i = 0; i < attributes; ++i) text += " a" + std::to_string(i) + " = " + quote + "=" + quote;
        return text + "/>x</r>";
    };
    struct AttributeCase {
        const char* name;
        std::string text;
        bool parses;
    };
    std::string manyEquals = "<r>" + std::string(5000, '=') + "<b c='1'/>" + std::string(5000, '=') + "</r>";
    // The same tag from the document type: an entity whose text is the tag
    // ("&#60;" makes its '<'), and default values declared for an element.
    auto entity = [](size_t attributes) {
        std::string text = "<!DOCTYPE r [<!ENTITY e \"&#60;a";
        for (size_t i = 0; i < attributes; ++i) text += " a" + std::to_string(i) + "='='";
        return text + "/>\">]><r>&e;</r>";
    };
    auto defaults = [](size_t attributes) {
        std::string text = "<!DOCTYPE r [<!ATTLIST a";
        for (size_t i = 0; i < attributes; ++i) text += " a" + std::to_string(i) + " CDATA 'v'";
        return text + ">]><r><a/></r>";
    };
    const AttributeCase cases[] = {
        {"a thousand", tag(1000, "'"), true},
        {"one more", tag(1001, "'"), false},
        {"one more, double quotes", tag(1001, "\""), false},
        {"'=' in texts, not in tags", manyEquals, true},
        {"a tag in a comment", "<r><!--" + tag(1001, "'") + "--></r>", true},
        {"a tag in a CDATA section", "<r><![CDATA[" + tag(1001, "'") + "]]></r>", true},
        {"a tag in an instruction", "<r><?p " + tag(1001, "'") + "?></r>", true},
        {"a tag after a comment", "<r><!-- c -->" + tag(1001, "'") + "</r>", false},
        {"a thousand from an entity", entity(1000), true},
        {"one more from an entity", entity(1001), false},
        {"a thousand declared defaults", defaults(1000), true},
        {"one more declared default", defaults(1001), false},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reader.Load(CString(c.text)), c.parses);
    }
    ASSERT_TRUE(reader.Load(CString(cases[0].text)));
    ASSERT_TRUE(reader.SelectNode("/r/a"));
    EXPECT_EQ(reader.GetAttribute("a999"), "=");

    // 100,000 attributes in about 1 MB.
    const CString huge(tag(100000, "'"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(reader.Load(huge));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(messages.boxes.empty());
}

namespace {

// A tree as text: the name of each node, the text of text-like nodes, the
// children in parentheses.
std::string BlankTestTree(const CPXmlNode& node) {
    std::string out(node.Name().view());
    if (out[0] == '#') out += "{" + std::string(node.Text().view()) + "}";
    std::string children;
    for (CPXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        children += "(" + BlankTestTree(child) + ")";
    return out + children;
}

// The same of a tree libxml2 built with every text, its white-space-only
// texts taken out afterwards: what the reader must give. Counts the blank
// texts dropped and kept.
std::string BlankTestOracleTree(xmlNodePtr node, bool preserve, int& dropped, int& kept) {
    std::string out;
    switch (node->type) {
        case XML_TEXT_NODE: out = "#text"; break;
        case XML_CDATA_SECTION_NODE: out = "#cdata-section"; break;
        case XML_COMMENT_NODE: out = "#comment"; break;
        default: out = reinterpret_cast<const char*>(node->name); break;
    }
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE || node->type == XML_COMMENT_NODE)
        out += "{" + std::string(reinterpret_cast<const char*>(node->content)) + "}";
    if (node->type == XML_ELEMENT_NODE) {
        const int space = xmlNodeGetSpacePreserve(node);
        if (space >= 0) preserve = space == 1;
    }
    if (node->type == XML_ENTITY_REF_NODE) return out;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE &&
            std::string_view(reinterpret_cast<const char*>(child->content)).find_first_not_of(" \t\r\n") ==
                std::string_view::npos) {
            ++(preserve ? kept : dropped);
            if (!preserve) continue;
        }
        out += "(" + BlankTestOracleTree(child, preserve, dropped, kept) + ")";
    }
    return out;
}

}  // namespace

// White space is held back while the tree is built and dropped unless a
// text that is not white space follows it: over random documents with white
// space in runs longer than libxml2's pieces, references, CDATA sections,
// comments, instructions, an entity and xml:space at every level, the tree
// is the one that dropping the blank texts afterwards gives.
TEST_F(XmlReaderTest, BlankTextsAreLeftOutAsDroppingThemAfterwardsWould) {
    std::mt19937 random(100);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const std::string blanks[] = {" ", "\r\n", "\t", std::string(299, ' '), std::string(301, '\n'), "&#32;", "&#x9;"};
    const std::string texts[] = {"x", "&amp;", "&lt;", "&#65;", std::string(310, 'y'), "&e;", "<![CDATA[ ]]>",
                                 "<![CDATA[c]]>", "<!-- c -->", "<?p d?>"};
    const char* const spaces[] = {"", "", " xml:space='preserve'", " xml:space='default'", " xml:space='x'"};
    std::function<std::string(int)> element = [&](int depth) {
        std::string out = "<e" + std::string(spaces[pick(std::size(spaces))]) + ">";
        for (size_t n = pick(6); n > 0; --n) {
            const size_t kind = pick(4);
            if (kind == 0) out += blanks[pick(std::size(blanks))];
            else if (kind == 1) out += texts[pick(std::size(texts))];
            else if (kind == 2 && depth < 4) out += element(depth + 1);
            else out += blanks[pick(std::size(blanks))] + texts[pick(std::size(texts))];
        }
        return out + "</e>";
    };
    int kept = 0;
    int dropped = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string text = "<!DOCTYPE e [<!ENTITY e \" z \">]>" + element(0);
        SCOPED_TRACE(text);
        ASSERT_TRUE(reader.Load(CString(text)));
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(BlankTestTree(reader.Document().Child("e")),
                  BlankTestOracleTree(xmlDocGetRootElement(doc), false, dropped, kept));
        xmlFreeDoc(doc);
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
    EXPECT_TRUE(messages.boxes.empty());
}

namespace {

// A document in UTF-8 (the upper-half letters as bytes, not as this file's
// own letters), its declaration to be filled in by encodedxml::Encode.
const char* const kEncodingTestDocument =
    "<?xml version=\"1.0\" encoding=\"ENCODING\"?>\r\n"
    "<a n=\"G\xC3\xB6teborg\"><b>\xE2\x82\xAC \xC3\xA5</b></a>\r\n";

}  // namespace

// A file is read in the encoding it is in: UTF-16 by its byte-order mark or
// by "<?" in UTF-16, other files by their declaration; any encoding but
// UTF-8, UTF-16 and Windows-1252 (ISO-8859-1) is refused with a message
// naming it, and nothing is loaded.
TEST_F(XmlReaderTest, FilesAreReadInTheEncodingTheyAreIn) {
    using namespace encodedxml;
    const std::string cp1252 = Encode(kEncodingTestDocument, kCp1252);
    auto declaring = [&](const char* name) {
        std::string bytes = cp1252;
        bytes.replace(bytes.find("ISO-8859-1"), 10, name);
        return bytes;
    };
    const std::string utf8 = Encode(kEncodingTestDocument, kUtf8);
    std::string ucs4 = kEncodingTestDocument;
    ucs4.replace(ucs4.find("ENCODING"), 8, "UCS-4");
    struct EncodingCase {
        const char* name;
        std::string bytes;
        const char* refused;  // the encoding the message names; null when the file reads
    };
    const EncodingCase cases[] = {
        {"UTF-8", utf8, nullptr},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, nullptr},
        {"UTF-8 undeclared", utf8.substr(utf8.find("?>") + 2), nullptr},
        {"ISO-8859-1", cp1252, nullptr},
        {"windows-1252", declaring("windows-1252"), nullptr},
        {"UTF-16 little-endian", Encode(kEncodingTestDocument, kUtf16Le), nullptr},
        {"UTF-16 big-endian", Encode(kEncodingTestDocument, kUtf16Be), nullptr},
        {"UTF-16 without a mark", Encode(kEncodingTestDocument, kUtf16LeUnmarked), nullptr},
        {"UTF-7", Encode(kEncodingTestDocument, kUtf7), "UTF-7"},
        {"EBCDIC", Encode(kEncodingTestDocument, kEbcdic), "EBCDIC"},
        {"UCS-4", Iconv(ucs4, "UCS-4LE"), "UCS-4"},
        {"ISO-8859-15", declaring("ISO-8859-15"), "ISO-8859-15"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        ASSERT_TRUE(reader.Load("<old/>"));
        const CString path = FileOf("encoded.xml", c.bytes);
        EXPECT_EQ(reader.LoadFile(path), c.refused == nullptr);
        if (!c.refused) {
            EXPECT_EQ(TextAt("/a/b"), "\x80 \xE5");
            ASSERT_TRUE(reader.SelectNode("/a"));
            EXPECT_EQ(reader.GetAttribute("n"), "G\xF6teborg");
            EXPECT_TRUE(messages.boxes.empty());
            continue;
        }
        EXPECT_FALSE(reader.Document()) << "nothing is loaded";
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text,
                  "Filen '" + path + "' är sparad med teckenkodningen " + c.refused +
                      ", som programmet inte kan läsa. Spara den som UTF-8, UTF-16 eller Windows-1252 (ISO-8859-1).");
        EXPECT_EQ(messages.boxes[0].type, MB_OK | MB_ICONWARNING);
    }
    // A file that declares UTF-16 in single bytes does not parse, as one
    // that is not well-formed.
    messages.boxes.clear();
    EXPECT_FALSE(reader.LoadFile(FileOf("labelled.xml", declaring("UTF-16"))));
    EXPECT_TRUE(messages.boxes.empty());
}

// The guard against a tag of too many attributes counts them in the text
// the parser reads, whatever the file is in: a thousand read, one more is
// refused, in every encoding a file may come in.
TEST_F(XmlReaderTest, TheAttributeGuardHoldsInEveryEncoding) {
    using namespace encodedxml;
    auto document = [](size_t attributes) {
        return "<?xml version=\"1.0\" encoding=\"ENCODING\"?><r><t" + ManyAttributes(attributes) + "/>\xC3\xB6</r>";
    };
    for (const Form form : {kUtf8, kCp1252, kUtf16Le, kUtf16Be, kUtf16LeUnmarked}) {
        SCOPED_TRACE(static_cast<int>(form));
        ASSERT_TRUE(reader.LoadFile(FileOf("thousand.xml", Encode(document(1000), form))));
        ASSERT_TRUE(reader.SelectNode("/r/t"));
        EXPECT_EQ(reader.GetAttribute("a999"), "=");
        EXPECT_EQ(TextAt("/r"), "\xF6");
        EXPECT_FALSE(reader.LoadFile(FileOf("more.xml", Encode(document(1001), form))));
        EXPECT_FALSE(reader.Document());
    }
    EXPECT_TRUE(messages.boxes.empty());
    for (const Form form : {kUtf7, kEbcdic}) {
        SCOPED_TRACE(DeclaredName(form));
        EXPECT_FALSE(reader.LoadFile(FileOf("other.xml", Encode(document(5000), form))));
    }
    EXPECT_EQ(messages.boxes.size(), 2u);
}

// XPath knows the namespaces the document declares, in either quotes, and
// nothing that only looks like a declaration in a text or a comment.
TEST_F(XmlReaderTest, NamespacesAreTheDeclaredOnes) {
    const char* const text =
        "<r xmlns='urn:d' xmlns:p=\"urn:p\"><!-- xmlns:c=\"urn:c\" --><i>xmlns:t=\"urn:t\"</i>"
        "<p:i>2</p:i><q:i xmlns:q=\"urn:'q'\">3</q:i></r>";
    const char* const declared = "xmlns:dns='urn:d' xmlns:p='urn:p' xmlns:q=\"urn:'q'\"";
    ASSERT_TRUE(reader.Load(text));
    EXPECT_EQ(reader.GetSelectionNamespaces(), declared);
    EXPECT_EQ(TextAt("/dns:r/dns:i"), "xmlns:t=\"urn:t\"");
    EXPECT_EQ(TextAt("/dns:r/p:i"), "2");
    EXPECT_EQ(TextAt("/dns:r/q:i"), "3");
    ASSERT_TRUE(reader.Load("<z xmlns='urn:z'/>"));
    ASSERT_TRUE(reader.LoadFile(FileOf("ns.xml", text)));
    EXPECT_EQ(reader.GetSelectionNamespaces(), declared);
    EXPECT_EQ(TextAt("/dns:r/q:i"), "3");
    EXPECT_TRUE(messages.boxes.empty());
}
