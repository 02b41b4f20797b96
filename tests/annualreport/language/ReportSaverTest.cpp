// The saver's spelling of each event, the data-file writer's walk, and the
// values that have no plain written form: each written and read back.
#include <gtest/gtest.h>

#include <string>

#include "FaultHookGuard.h"
#include "annualreport/language/RepLangTestSupport.h"
#include "platform/File.h"

namespace {

using namespace reporttest;
using namespace replangtest;

// Events sent to the saver end up as text in a string, which the tests compare directly or parse
// again.
class ReportSaverTest : public ReportTest {
protected:
    // The order of these members matters: the sink is built on the string and the saver on the
    // sink, and members are initialised in the order they are declared.
    std::string out;
    CRepStringSink sink{out};
    CReportSaver saver{sink};
};

TEST_F(ReportSaverTest, SpellsTheWordsOnlyTheSaverWrites) {
    saver.Begin("x");
    saver.FormatVersion("1");
    saver.FileKind(kRepFileKindTemplate, CString(), CString());
    saver.RegimeK1();
    saver.RegimeK2();
    saver.ContentsHeadings("Innehåll", "Sida");
    CRepRubArgs rub;
    rub.name = "R";
    // The CR LF in the title is written as a backslash and n, the form that the builder turns back
    // into CR LF.
    rub.title = "Rad 1\r\nRad 2";
    rub.level = 2;
    rub.k2Default = 1;
    rub.k2Locked = 1;
    saver.Rub(rub);
    // The same arguments are used again with changes. Level 7 is written as \RUB5, the deepest
    // level word here. k2Default is still 1 from the first heading, yet the second line has
    // \K2OBLIG and no \K2DEFAULT.
    rub.level = 7;
    rub.k2Oblig = 1;
    rub.k3Default = 1;
    rub.k2Locked = 0;
    saver.Rub(rub);
    CRepAltArgs alt;
    alt.name = "A";
    alt.regime = 2;
    alt.k2NoDefault = 1;
    alt.version = 0;
    saver.Alt(alt);
    // An unknown file kind adds nothing, so the expected text ends with the alternative.
    saver.FileKind(99, "a", "b");
    EXPECT_EQ(out,
              "\\FORMATVERSION \"1\"\r\n\\MALLFIL\r\n\r\n\\K1BOKSLUT\r\n\r\n\\K2BOKSLUT\r\n"
              "\r\n\\INHTEXT \"Innehåll\" \"Sida\"\r\n"
              "\r\n\r\n\\RUB2 \"R\" \"Rad 1\\nRad 2\" \\KOPPLINGRADNIVA \"Ja\" \\STATUS \"0\" \\K2DEFAULT \\K2LOCKED \r\n"
              "\r\n\r\n\\RUB5 \"R\" \"Rad 1\\nRad 2\" \\KOPPLINGRADNIVA \"Ja\" \\STATUS \"0\" \\K3DEFAULT \\K2OBLIG \r\n"
              "\r\n\\ALT \"A\" \\K2ALT \\K2NODEFAULT \\VERSIONALT \"0\" \r\n");
}

TEST_F(ReportSaverTest, AHeadingWithTheObligatoryAndK3DefaultMarksReadsBack) {
    saver.FormatVersion("1");
    saver.FileKind(kRepFileKindTemplate, CString(), CString());
    CRepRubArgs rub;
    rub.name = "R";
    rub.k2Oblig = 1;
    rub.k3Default = 1;
    saver.Rub(rub);
    saver.FieldDef("k", "v");
    RecordingBuilder recorder;
    EXPECT_EQ(ParseInto(recorder, out), 1);
    // The saver was never sent Begin; that event comes from the parser when it reads the text.
    EXPECT_EQ(recorder.Names(), "Begin FormatVersion FileKind Rub FieldDef");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ReportSaverTest, WritesTablesRowsAndColumns) {
    CRepTableArgs table;
    table.gridLines = 0;
    saver.Table(table);
    CRepColumnArgs column;
    column.type = kRepTypBelopp;
    column.heading = "H";
    column.year = "föregående";
    saver.Column(column);
    // An unknown type writes no type word, and the year "2014" writes no \ARINFO, unlike
    // "föregående", which became "F" above. The width appears for this column because it is now
    // set.
    column.type = 12345;
    column.year = "2014";
    column.width = 30;
    saver.Column(column);
    // A row cannot know which cell is its last, so its line is ended by whatever event follows:
    // here the next row and, for the empty row, the field definition.
    saver.Row(CRepRowArgs());
    CRepCellArgs cell;
    cell.text = "a";
    saver.Cell(cell);
    cell.valueType = kRepTypTal2;
    saver.Cell(cell);
    // The type word follows the cell's text, so \TAL2 belongs to the second cell. Type 7 has no
    // word, and the third cell is written as plain text.
    cell.valueType = 7;
    cell.reconcile = 0;
    saver.Cell(cell);
    saver.Row(CRepRowArgs());
    saver.FieldDef("k", "v");
    EXPECT_EQ(out,
              "\\TABELL \\INGENLINJE\r\n"
              "\\KOLUMN \\BELOPP \"H\"\r\n\\ARINFO \"F\" \r\n"
              "\\KOLUMN \"H\"\r\n\\KKOLUMNBREDD \"30\" \r\n"
              "\\RAD \"a\" \"a\" \\TAL2 \"a\" \r\n"
              "\\RAD \r\n"
              "\\FÄLTDEF \"k\" \"v\"\r\n");
}

// One value with its form in the file and the value that the parser returns. The last can differ
// from the first, as not every value survives unchanged.
struct ValueFormCase {
    const char* name;
    const char* value;
    const char* written;  // the quoted or block form in the file
    const char* readBack;
};

TEST_F(ReportSaverTest, ValuesWithoutAPlainFormAreWrittenSoThatTheyReadBack) {
    // Only quotes are escaped; a backslash is not doubled. The value a\"b therefore gains one
    // backslash and becomes a\\"b. A backslash at the end would escape the closing quote, so a
    // blank is put between them, and that blank stays in the value when it is read back.
    const ValueFormCase quoted[] = {
        {"a quote", "a\"b", "\"a\\\"b\" ", "a\"b"},
        {"a backslash before a quote", "a\\\"b", "\"a\\\\\"b\" ", "a\\\"b"},
        {"a last backslash gets a blank", "C:\\", "\"C:\\ \" ", "C:\\ "},
        {"a backslash alone", "\\", "\"\\ \" ", "\\ "},
        {"a line break reads back as a blank", "a\r\nb", "\"a\r\nb\" ", "a b"},
    };
    for (const ValueFormCase& c : quoted) {
        SCOPED_TRACE(c.name);
        // The sink adds to the string, so it must be emptied before each case.
        out.clear();
        saver.FieldDef("k", c.value);
        // The value ends its line: its closing quote is followed by CR LF.
        const std::string written = c.written;
        EXPECT_EQ(out, "\\FÄLTDEF \"k\" " + written.substr(0, written.size() - 1) + "\r\n");
        RecordingBuilder recorder;
        ASSERT_EQ(ParseInto(recorder, "\\FORMATVERSION \"1\"\r\n\\MALLFIL\r\n" + out), 1);
        EXPECT_EQ(recorder.Dump("FieldDef"), std::string("FieldDef(k|") + c.readBack + ")\n");
    }
    // A block needs no escapes for quotes, but the text must not contain its own end word. In
    // "x\TEXTSLUT y" a second backslash keeps the block from ending after x. A text ending in a
    // backslash would form that same escaped word together with the real end word, so CR LF is put
    // between them, and the reader drops it again.
    const ValueFormCase blocks[] = {
        {"quotes and backslashes unchanged", "a\"b\\c", "a\"b\\c\\TEXTSLUT", "a\"b\\c"},
        {"the end word gets a second backslash", "x\\TEXTSLUT y", "x\\\\TEXTSLUT y\\TEXTSLUT", "x\\TEXTSLUT y"},
        {"a last backslash gets a line end", "x\\", "x\\\r\n\\TEXTSLUT", "x\\"},
        {"a first line end", "\r\nx", "\r\nx\\TEXTSLUT", "\r\nx"},
        {"an empty text", "", "\\TEXTSLUT", ""},
    };
    for (const ValueFormCase& c : blocks) {
        SCOPED_TRACE(c.name);
        out.clear();
        saver.PageFooter(c.value);
        EXPECT_EQ(out, std::string("\r\n\\SIDFOT\r\n") + c.written + "\r\n");
        RecordingBuilder recorder;
        ASSERT_EQ(ParseInto(recorder, "\\FORMATVERSION \"1\"\r\n\\MALLFIL\r\n" + out +
                                          "\\RUB1 \"R\" \"\" \\STATUS \"0\""),
                  1);
        EXPECT_EQ(recorder.Dump("PageFooter"), std::string("PageFooter(") + c.readBack + ")\n");
    }
}

// The writer over documents made in memory.
class RepVisitorDataTest : public ReportTest {
protected:
    std::unique_ptr<CReportDoc> DataDoc() {
        auto doc = std::make_unique<CReportDoc>(CString("d"));
        doc->m_strFormatVersion = "1";
        // The mark makes the writer treat the document as a data file. It is set before the tests
        // insert their headings, so it is the document's own mark that they rely on.
        doc->MarkAll();
        return doc;
    }
};

TEST_F(RepVisitorDataTest, ATemplateIsWrittenWithTheTemplateKindAndNoFieldsWhenItHasNone) {
    CReportDoc doc("mall");
    doc.m_strFormatVersion = "2";
    // The template head has no place for a customer number, so this value must not show up in the
    // output.
    doc.m_strCustomerNo = "not written";
    // The page footer and page heading blocks are written even when their texts are empty, whereas
    // the field definitions leave no trace.
    EXPECT_EQ(WriteDoc(doc), "\\FORMATVERSION \"2\"\r\n\\MALLFIL\r\n\r\n\\SIDFOT\r\n\\TEXTSLUT\r\n\r\n\\SIDRUBRIK\r\n"
                             "\\TEXTSLUT\r\n");
}

TEST_F(RepVisitorDataTest, AHeadingWithoutAChoiceGetsItsDefaultWhileWritten) {
    auto doc = DataDoc();
    auto rub = Rub("R");
    rub->AddAlt(Alt("Första"));
    rub->AddAlt(Alt("Andra"));
    // Ownership moves into the document below, so a plain pointer is kept for looking at the
    // heading after the writing.
    CReportRub* placed = rub.get();
    doc->InsertRub(0, std::move(rub));
    const std::string written = WriteDoc(*doc);
    EXPECT_NE(written.find("\\ALT \"Första\" \\VERSIONALT \"0\" \r\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("Andra"), std::string::npos);
    // Writing is not free of side effects: the first alternative, chosen as the default for the
    // output, stays as the heading's current one.
    ASSERT_NE(placed->PeekCurrentAlt(), nullptr);
    EXPECT_EQ(placed->PeekCurrentAlt()->GetName().str(), "Första");
}

TEST_F(RepVisitorDataTest, CellsAreWrittenOnePerColumnWithLineBreaksAsNyRad) {
    auto doc = DataDoc();
    auto rub = Rub("R");
    auto alt = Alt("A");
    // The table has two columns, while the rows have one and three cells. The column count decides
    // the output: the missing cell is written as "" and the third cell of the long row is left
    // out.
    auto table = Tabell(2, 0);
    auto shortRow = std::make_unique<CRepTabellRad>(1);
    shortRow->SetCellText(0, "rad 1\r\nrad 2");
    auto longRow = std::make_unique<CRepTabellRad>(3);
    longRow->SetCellText(2, "bortom");
    table->AddRow(std::move(shortRow));
    table->AddRow(std::move(longRow));
    CRepTabell* placedTable = table.get();
    alt->AddTabell(std::move(table));
    rub->SetCurrentAlt(std::move(alt));
    doc->InsertRub(0, std::move(rub));
    const std::string written = WriteDoc(*doc);
    EXPECT_NE(written.find("\\RAD \"rad 1@NyRadrad 2\" \"\" \r\n\\RAD \"\" \"\" "), std::string::npos) << written;
    EXPECT_EQ(written.find("bortom"), std::string::npos);
    // The line break is replaced by @NyRad in the output alone; the cell in the document keeps its
    // CR LF.
    EXPECT_EQ(placedTable->GetCellText(0, 0).str(), "rad 1\r\nrad 2");
}

TEST_F(RepVisitorDataTest, TheSavedAlternativeComesBackToItsHeadingAcrossSubHeadings) {
    auto doc = DataDoc();
    auto rub = Rub("Överst");
    auto old = Alt("Ändrad");
    old->AddText(std::make_unique<CRepText>("Egen text", "", -1, -1, -1, -1, "", "", 0));
    old->SetTracked();
    old->OnModified();
    rub->SetCurrentAlt(std::move(old));
    // Replacing an alternative that has been modified keeps the old one as the heading's saved
    // alternative, which the next check confirms before the test goes on.
    rub->SetCurrentAlt(Alt("Vald"));
    ASSERT_TRUE(rub->HasSavedAlt());
    auto sub = Rub("Under");
    sub->SetLevel(2);
    sub->SetCurrentAlt(Alt("Underalt"));
    // The sub heading gives the reader a second heading that could wrongly receive the saved
    // alternative. After the round trip it must be on the top heading, with its text, and not
    // here.
    rub->AddSubRub(std::move(sub));
    doc->InsertRub(0, std::move(rub));
    const std::string written = WriteDoc(*doc);

    CReportBuilder builder(&reporttest::TestReport());
    ASSERT_EQ(ParseInto(builder, written + "\\FÄLTDEF \"k\" \"v\"\r\n"), 1);
    const CReportRub& top = *builder.GetDocument()->GetRub(0);
    ASSERT_TRUE(top.HasSavedAlt());
    EXPECT_EQ(top.GetSavedAlt()->GetName().str(), "Ändrad");
    EXPECT_EQ(top.GetSavedAlt()->GetPartCount(), 1);
    EXPECT_EQ(top.PeekCurrentAlt()->GetName().str(), "Vald");
    const CReportRub& under = *top.GetSubRub(0);
    EXPECT_FALSE(under.HasSavedAlt());
    EXPECT_EQ(under.PeekCurrentAlt()->GetName().str(), "Underalt");
    // The saved mark is set only while it is written.
    EXPECT_EQ(doc->GetRub(0)->GetSavedAlt()->m_nSavedMark, 0);
}

TEST_F(RepVisitorDataTest, WritesNothingWithoutABuilder) {
    auto doc = DataDoc();
    CRepVisitorData writer(nullptr);
    // The point is that the call returns without using the null builder; the document was empty
    // from the start.
    writer.VisitDoc(*doc);
    EXPECT_EQ(doc->GetRubCount(), 0);
}

TEST_F(RepVisitorDataTest, WritesAFileAsItWritesMemoryAndRaisesTheFilesFault) {
    auto doc = DataDoc();
    doc->InsertRub(0, Rub("R"));
    // Large enough to pass the sink's buffer more than once.
    doc->GetRub(0)->m_strHelpText = CString(std::string(200 * 1024, 'h').c_str());
    // The in-memory output is the reference for the bytes in the file.
    const std::string expected = WriteDoc(*doc);
    const std::string path = folder.File("ArDok.bin");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CRepFileSink sink(file);
        CReportSaver saver(sink);
        CRepVisitorData writer(&saver);
        writer.VisitDoc(*doc);
        // The sink buffers, so the rest must be handed to the file before it is closed.
        sink.Flush();
        file.Close();
    }
    const auto bytes = TempFolder::ReadAll(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    // The hook is set after the file is opened and fails writes alone, with the error for a full
    // disk.
    FaultHookGuard full([](filesys::Operation op, const CString&) { return op == filesys::Operation::kWrite ? ENOSPC : 0; });
    CRepFileSink sink(file);
    CReportSaver saver(sink);
    CRepVisitorData writer(&saver);
    // The help text overfills the buffer, so the fault may come up during the walk or at the
    // flush. Both are inside the block, so the test does not depend on which one raises it.
    EXPECT_THROW(
        {
            writer.VisitDoc(*doc);
            sink.Flush();
        },
        CFileException);
    // The hook is still active here, so the file is given up with Abort and not closed in the
    // ordinary way.
    file.Abort();
}

}  // namespace
