// The small XML reader of the year-end export and the automation replies:
// the values as the peers write them (texts cleaned after parsing, numbers
// held within 32 bits, amounts and dates), walks whose names do not count
// letter case, fixed paths only, and what a failed load tells.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "import/sources/XmlReader2.h"

namespace {

class XmlReader2Test : public ::testing::Test {
protected:
    CScriptedMessageOutput messages;
    TempFolder folder;
};

TEST_F(XmlReader2Test, LeadingNumbers) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"1930", 1930},          {"  -42abc", -42},        {"+7", 7},
        {"", 0},                 {"abc", 0},               {"12.50", 12},
        {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX}, {"99999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"-2147483649", INT32_MIN}, {"- 5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingDecimalNumber(c.text), c.expected);
    }
}

TEST_F(XmlReader2Test, ValuesAsThePeersWriteThem) {
    CXMLReader2 reader;
    ASSERT_TRUE(reader.LoadXML(
        "<Rot><Rad Text='a&#9;b&#10;c&#13;d&amp;amp;&amp;lt;x&amp;#65;' Nr=' 1510 ' Belopp='-1234.565' "
        "Heltal='99.5' Fel='1,5' Datum='2014-06-30' Kort='140630' Lang='2014-06-30T00:00' Tom=''/></Rot>"));
    const CPXmlNode row = reader.SelectNode("Rot/Rad");
    ASSERT_TRUE(row);
    // A tab becomes a blank, the line feed stays, other control characters
    // go, and escapes left after parsing are decoded once more.
    EXPECT_EQ(GetXmlAttribute(row, "Text"), "a b\ncd&<xA");
    EXPECT_EQ(GetXmlAttribute(row, "Saknas"), "");
    EXPECT_EQ(GetXmlAttribute(CPXmlNode(), "Text"), "");
    EXPECT_EQ(GetXmlAttributeInt(row, "Nr"), 1510);
    EXPECT_EQ(GetXmlAttributeNum2(row, "Belopp").Format(0, '.', 0), "-1234.57");
    EXPECT_EQ(GetXmlAttributeNum0(row, "Heltal").Format(0, '.', 0), "100");
    EXPECT_TRUE(GetXmlAttributeNum2(row, "Fel").IsInvalid());
    EXPECT_TRUE(GetXmlAttributeNum2(row, "Tom").IsEmptyState());
    EXPECT_EQ(GetXmlAttributeDate(row, "Datum"), CPDate(2014, 6, 30));
    EXPECT_EQ(GetXmlAttributeDate(row, "Kort"), CPDate(2014, 6, 30));
    // More than ten characters is no date for the parser.
    EXPECT_FALSE(GetXmlAttributeDate(row, "Lang").IsSet());
    EXPECT_FALSE(GetXmlAttributeDate(row, "Tom").IsSet());
}

TEST_F(XmlReader2Test, WalksDoNotCountLetterCase) {
    CXMLReader2 reader;
    ASSERT_TRUE(reader.LoadXML("<Export><Lista><Rad n='1'/><!-- kommentar -->text<RAD n='2'/><Annan n='x'/>"
                               "<rad n='3'/></Lista></Export>"));
    // Fixed paths are exact.
    EXPECT_FALSE(reader.SelectNode("export/lista/rad"));
    const CPXmlNode first = reader.SelectNode("Export/Lista/Rad");
    ASSERT_TRUE(first);
    std::string seen;
    for (CPXmlNode row = first; row; row = FindXmlNextSibling(row, "rad", false)) seen += GetXmlAttribute(row, "n").str();
    EXPECT_EQ(seen, "123");
    EXPECT_EQ(FindXmlNextSibling(first, "RAD", true), first);
    EXPECT_EQ(GetXmlAttribute(FindXmlNextSibling(first, "annan", true), "n"), "x");
    const CPXmlNode list = reader.SelectNode("Export/Lista");
    EXPECT_EQ(FindXmlChild(list, "RAD"), first);
    EXPECT_FALSE(FindXmlChild(list, "Saknas"));
    EXPECT_FALSE(FindXmlChild(CPXmlNode(), "Rad"));
    EXPECT_EQ(GetXmlNodeName(FirstXmlChildElement(list)), "Rad");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(XmlReader2Test, OnlyPlainPathsAreSelected) {
    CXMLReader2 reader;
    ASSERT_TRUE(reader.LoadXML("<A><B c='1'/></A>"));
    EXPECT_TRUE(reader.SelectNode("A/B"));
    for (const char* path : {"//B", "/A/B", "A//B", "A/B/", "A/1B", "", "A/B[@c='1']", "A/*", "A/B/@c", "A/B | A"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(reader.SelectNode(path));
    }
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(XmlReader2Test, AFailedLoadIsTold) {
    CXMLReader2 reader;
    ASSERT_TRUE(reader.LoadXML("<A/>"));
    const CString path = folder.Cp1252() + "saknas.xml";
    EXPECT_FALSE(reader.LoadFile(path));
    EXPECT_FALSE(reader.IsLoaded());
    // The document held before is gone.
    EXPECT_FALSE(reader.SelectNode("A"));
    folder.Write("trasig.xml", "<A><B></A>");
    EXPECT_FALSE(reader.LoadFile(folder.Cp1252() + "trasig.xml"));
    EXPECT_FALSE(reader.LoadXML("inte xml"));
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[0].text, "Vid läsing av " + path + ". Felkod -4");
    EXPECT_EQ(messages.boxes[1].text, "Vid läsing av " + folder.Cp1252() + "trasig.xml. Felkod -4");
    EXPECT_EQ(messages.boxes[2].text, "Vid läsing av buffert. Felkod -4");
    // No entity of the document reaches outside it.
    folder.Write("hemlig.txt", "HEMLIGT");
    folder.Write("entitet.xml", "<?xml version='1.0'?><!DOCTYPE A [<!ENTITY x SYSTEM 'file://" +
                                    folder.Native("hemlig.txt") + "'>]><A v='&x;'>&x;</A>");
    if (reader.LoadFile(folder.Cp1252() + "entitet.xml")) {
        EXPECT_EQ(GetXmlAttribute(reader.SelectNode("A"), "v").Find("HEMLIGT"), -1);
    }
}

}  // namespace
