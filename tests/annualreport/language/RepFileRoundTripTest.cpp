// The report files read and written back: hand-written data files using
// every word the saver writes are parsed, written by the data-file writer
// through the saver and come out byte for byte; parsing the result again
// gives an equal tree. The same for the export (note definitions as
// reference texts) and for a K3 group.
#include <gtest/gtest.h>

#include <string>

#include "GeneratedReport.h"
#include "annualreport/language/RepLangTestSupport.h"

namespace {

using namespace reporttest;
using namespace replangtest;

std::string ReadReportFixture(const char* name) {
    const auto bytes = TempFolder::ReadAll(std::string(SAMTRAK_TEST_DATA_DIR "/") + name);
    return std::string(bytes.begin(), bytes.end());
}

class RepFileRoundTripTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        // The note definitions' rows by their reference texts.
        Row(group.m_pBrSamtrak, "Goodwill").m_strNotRef = "@GOODWILL";
        Row(group.m_pBrSamtrak, "Varulager m.m.").m_strNotRef = "@VARULAGER";
        Row(group.m_pRrSamtrak, "Nettoomsättning").m_strNotRef = "@NETTO";
    }
    // Parses the bytes into a new document; the parse must succeed.
    std::unique_ptr<CReportDoc> Read(const std::string& bytes, int resetFlags = 0) {
        CReportBuilder builder(&reporttest::TestReport());
        builder.Reset(resetFlags);
        EXPECT_EQ(ParseInto(builder, bytes, "ArDok.bin"), 1);
        EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text.str();
        return builder.TakeDocument();
    }
    // Read, written, byte-identical; read again, an equal tree.
    void RoundTrip(const char* fixture, int resetFlags, int writeFlags) {
        const std::string golden = ReadReportFixture(fixture);
        ASSERT_FALSE(golden.empty());
        std::unique_ptr<CReportDoc> first = Read(golden, resetFlags);
        const std::string written = WriteDoc(*first, writeFlags);
        EXPECT_EQ(written, golden);
        std::unique_ptr<CReportDoc> second = Read(written, resetFlags);
        EXPECT_EQ(TreeDump::Of(*second), TreeDump::Of(*first));
    }
};

TEST_F(RepFileRoundTripTest, ADataFileComesBackByteForByte) {
    RoundTrip("ardok-golden.usr", 0, 0);
    // What the tree holds, seen once: the words reached their fields.
    std::unique_ptr<CReportDoc> doc = Read(ReadReportFixture("ardok-golden.usr"));
    CReportRub& rub = *doc->GetRub(0);
    EXPECT_EQ(rub.GetNotDef().GetReferenceText().str(), "@GOODWILL, @VARULAGER");
    EXPECT_EQ(rub.GetTitleText1().str(), "Förvaltnings\r\nberättelse");
    const CRepTabell& table = *rub.PeekCurrentAlt()->GetTabell(1);
    EXPECT_EQ(table.GetCellText(0, 0).str(), "Rad 1\r\nfortsättning");
    EXPECT_EQ(table.GetColumnHeading(0, true).str(), "Post\r\nrad två");
    EXPECT_EQ(table.GetColumnYear(2).str(), "Föregående");
    EXPECT_EQ(rub.GetSavedAlt()->GetName().str(), "Gammal");
    EXPECT_EQ(rub.GetSubRub(0)->GetSubRub(0)->GetSubRub(0)->GetSubRub(0)->GetName().str(), "Fem");
    EXPECT_EQ(doc->GetFieldTab().GetValue("Nyckel").str(), "Värde med \"citat\"");
}

TEST_F(RepFileRoundTripTest, TheExportWritesNoteDefinitionsAsReferenceTexts) {
    // The group's own file written as an export.
    std::unique_ptr<CReportDoc> doc = Read(ReadReportFixture("ardok-golden.usr"));
    std::string exported;
    {
        CRepStringSink sink(exported);
        CReportSaver saver(sink);
        CRepVisitorExportDataDoc writer(&saver);
        writer.VisitDoc(*doc);
    }
    EXPECT_EQ(exported, ReadReportFixture("ardok-export-golden.usr"));
    // An export read with the template side of the notes comes back as it
    // was.
    RoundTrip("ardok-export-golden.usr", CReportBuilder::kTemplateSideNotes, CRepVisitorData::kTemplateSideNotes);
}

TEST_F(RepFileRoundTripTest, AK3GroupsFileComesBackByteForByte) {
    group.m_nRegelverk = 3;
    RoundTrip("ardok-k3-golden.usr", 0, 0);
    std::unique_ptr<CReportDoc> doc = Read(ReadReportFixture("ardok-k3-golden.usr"));
    const CReportRub& note = *doc->GetRub(0)->GetSubRub(0);
    EXPECT_EQ(note.m_bK3Default, 1);
    EXPECT_EQ(note.GetCondition().str(), "KTRE ");
    EXPECT_TRUE(note.PeekCurrentAlt()->IsK3Alt());
}

TEST_F(RepFileRoundTripTest, AGroupOfAnotherRegimeWritesNoRegimeMarker) {
    // The K3 file read in a group of regime 0 loses its K3 marks.
    std::unique_ptr<CReportDoc> doc = Read(ReadReportFixture("ardok-k3-golden.usr"));
    EXPECT_EQ(WriteDoc(*doc), ReadReportFixture("ardok-golden.usr"));
    // And the plain file written in a K3 group gets the marker.
    group.m_nRegelverk = 3;
    const std::string written = WriteDoc(*Read(ReadReportFixture("ardok-golden.usr")));
    EXPECT_TRUE(written.starts_with("\\FORMATVERSION \"5.0\"\r\n\\DATAFIL \"K-1001\" \"Bokslut 2023\"\r\n\r\n"
                                    "\\K3BOKSLUT\r\n\r\n\\SIDFOT\r\n"));
}

TEST_F(RepFileRoundTripTest, TheBenchmarksGeneratedReportReadsWhole) {
    const std::string bytes = generatedreport::GenerateReportTemplate();
    std::unique_ptr<CReportDoc> doc = Read(bytes);
    int headings = 0;
    int paragraphs = 0;
    int tables = 0;
    for (CRepRubIter it = doc->GetRubIter(); CReportRub* top = it.Current(); it.Next()) {
        std::vector<CReportRub*> rubs{top};
        for (int i = 0; i < top->GetSubRubCount(); ++i) rubs.push_back(top->GetSubRub(i));
        for (CReportRub* rub : rubs) {
            ++headings;
            for (int a = 0; a < rub->GetAltCount(); ++a)
                for (int p = 0; p < rub->GetAlt(a)->GetPartCount(); ++p)
                    ++(rub->GetAlt(a)->IsTabellAt(p) ? tables : paragraphs);
        }
    }
    EXPECT_EQ(doc->GetRubCount(), 20);
    EXPECT_EQ(headings, 200);
    EXPECT_EQ(paragraphs, 2000);
    EXPECT_EQ(tables, 1000);
}

}  // namespace
