// The conversions by the group file's version when the report is opened:
// a data file and a conversion table made by the program's own writers,
// opened as from group files of the versions at each gate; the converted
// document is written by the next save. And the year shift saved and read
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "model/GroupFileBuilder.h"
#include "annualreport/values/ValuesTestSupport.h"
#include "model/data/DataFile.h"
#include "model/columns/SaldoFromRadID.h"
#include "setup/startguide/NewGroupCommand.h"
#include "foundation/files/CacheFile.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "model/services/ShellServices.h"
#include "taggedtext/SieFile.h"

namespace {

using namespace reporttest;

// Every column keeps its place, so the text shows the column count too: four columns without a
// year give "|||".
std::string ConvYears(const CRepTabell& table) {
    std::string out;
    for (int c = 0; c < table.GetColumnCount(); ++c) out += (c ? "|" : "") + table.GetColumnYear(c).str();
    return out;
}

// Each test works in a temporary program folder, holding the template and, where written, the id
// table, and a temporary group folder holding the data file. Load() is given a version but no
// path, so the folders set in SetUp() must lead it to the file that SaveData() writes at
// BinPath().
class ConversionLoadTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        ShellServices().programDataFolder = folder.Cp1252() + "program/";
        ShellServices().groupFolder = folder.Cp1252() + "grupp/";
        std::filesystem::create_directories(folder.File("program/mall"));
        std::filesystem::create_directories(folder.File("grupp/bin"));
        // The report's files are reached only through the folder the
        // group's lock holds.
        ASSERT_TRUE(group.Lock());
        CArReportCtrl writer{GetSamtrakData()};
        auto mall = std::make_unique<CReportDoc>("Mall");
        mall->InsertRub(0, Rub("Resultat", 1));
        ASSERT_TRUE(writer.AdoptTemplate(std::move(mall)));
        ASSERT_TRUE(writer.SaveTemplateTo(folder.File("program/mall/ardok.mal").c_str()));
    }
    void TearDown() override {
        // The lock goes first, while the state of the base fixture still stands: the reverse of
        // SetUp().
        group.Unlock();
        ShippedReportTest::TearDown();
    }

    std::string BinPath() const { return folder.File("grupp/bin/ArDok.bin"); }

    // The document, every element marked, written by the controller as the
    // group's report file.
    void SaveData(std::unique_ptr<CReportDoc> doc) {
        doc->MarkAll();
        CArReportCtrl writer{GetSamtrakData()};
        ASSERT_TRUE(writer.AdoptData(std::move(doc)));
        ASSERT_TRUE(writer.SaveDataTo(BinPath().c_str()));
    }
    // A table of the text column "Post" and the amount columns 2023
    // ("Aktuellt") and 2022 ("Föregående"), with the number of empty rows.
    static std::unique_ptr<CRepTabell> TwoYearTable(int rows) {
        // The columns are made before the rows. Cells are addressed by column and then row, so the
        // tests set the current year in column 1 and the previous year in column 2.
        auto table = std::make_unique<CRepTabell>(1);
        table->AppendNewColumn("Post", kRepTypText, 40, "");
        table->AppendNewColumn("2023", kRepTypBelopp, 20, "Aktuellt");
        table->AppendNewColumn("2022", kRepTypBelopp, 20, "Föregående");
        for (int r = 0; r < rows; ++r) table->AppendNewRow();
        return table;
    }

    // "Resultat": a table headed by year placeholders; "Översikt": the
    // standard document of that alternative name, four columns; neither
    // heading with a document id.
    void WriteOldData() {
        // No column has a year and no heading an id, so the unconverted document reads "  [|||]
        // [|||]" in State(): two empty ids, each followed by a space, then two tables of four
        // columns. An id or a year in a result therefore comes from the load.
        auto doc = std::make_unique<CReportDoc>("Data");
        auto first = Rub("Resultat");
        auto alt = Alt("Standard");
        auto table = std::make_unique<CRepTabell>(1);
        for (const char* heading : {"Post", "#AKTÅR#", "#FGÅR#", "Not"})
            table->AppendNewColumn(heading, kRepTypBelopp, 20, "");
        table->AppendNewRow();
        table->SetCellText(1, 0, "1000");
        alt->AddTabell(std::move(table));
        first->SetCurrentAlt(std::move(alt));
        doc->InsertRub(0, std::move(first));
        auto second = Rub("Översikt");
        auto special = Alt("Ekonomisk översikt");
        auto overview = std::make_unique<CRepTabell>(1);
        // The count matters: the conversion by alternative name gives "Ekonomisk översikt" its
        // years with four columns, but none with three.
        for (int c = 0; c < 4; ++c) overview->AppendNewColumn("", kRepTypBelopp, 20, "");
        special->AddTabell(std::move(overview));
        second->SetCurrentAlt(std::move(special));
        doc->InsertRub(1, std::move(second));
        SaveData(std::move(doc));
    }
    void WriteIdTable() {
        CSieFile file(true);
        ASSERT_TRUE(file.OpenWrite(folder.File("program/mall/ARKONVID.MAL").c_str()));
        // With "Resultat" alone in the table, an id conversion gives that heading S0100, while
        // "Översikt" is not listed and gets the first own id, E1.
        ASSERT_EQ(1, file.WriteRecord("ID", "S0100", "Resultat"));
        file.CloseFile();
    }
    // Ids, then the years of both tables.
    static std::string State(CArReportCtrl& ctrl) {
        // Nothing is checked for null here: the document must be loaded and have two headings,
        // each with a current alternative whose part 0 is a table, as WriteOldData() makes it.
        CReportDoc& doc = *ctrl.GetDataDoc();
        return doc.GetRub(0)->m_strDocId.str() + " " + doc.GetRub(1)->m_strDocId.str() + " [" +
               ConvYears(*doc.GetRub(0)->GetCurrentAlt()->GetTabell(0)) + "] [" +
               ConvYears(*doc.GetRub(1)->GetCurrentAlt()->GetTabell(0)) + "]";
    }

    TempFolder folder;
};

TEST_F(ConversionLoadTest, EachGateAtItsOwnVersionAndTheNextSaveWritesTheResult) {
    struct VersionCase {
        int version;
        const char* expected;
    };
    // The versions stand on both sides of each gate: 73 and 74 for the placeholder headings, 78
    // and 79 for the ids, 84 and 85 for the named standard documents. A conversion runs below its
    // gate, so 73 gets all three, while 78 gets ids and the years of the second table but leaves
    // the first at "|||". The version -1 gets none, though it is the lowest number.
    const VersionCase cases[] = {
        {73, "S0100 E1 [|Aktuellt|Föregående|] [|Aktuellt|Föregående|FFöregående]"},
        {74, "S0100 E1 [|||] [|Aktuellt|Föregående|FFöregående]"},
        {78, "S0100 E1 [|||] [|Aktuellt|Föregående|FFöregående]"},
        {79, "  [|||] [|Aktuellt|Föregående|FFöregående]"},
        {84, "  [|||] [|Aktuellt|Föregående|FFöregående]"},
        {85, "  [|||] [|||]"},
        {-1, "  [|||] [|||]"},
    };
    WriteIdTable();
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        // The save of the round before may have put a converted document in the file, so the old
        // one is written anew, and its content is read only after that.
        WriteOldData();
        const std::string before = TempFolder::ReadText(BinPath());
        {
            CArReportCtrl ctrl{GetSamtrakData()};
            ASSERT_TRUE(ctrl.Load(c.version));
            EXPECT_EQ(c.expected, State(ctrl));
            // The lower bound keeps -1 out. For -1 and 85 Save() must still return true, yet leave
            // the file's content as it was.
            const bool converted = c.version >= 0 && c.version < 85;
            EXPECT_EQ(converted, ctrl.IsDataModified());
            EXPECT_TRUE(ctrl.Save());
            EXPECT_EQ(!converted, before == TempFolder::ReadText(BinPath())) << "written only when converted";
        }
        // Read back as a current file: the conversion was saved.
        CArReportCtrl reread{GetSamtrakData()};
        // Version 85 is past the last gate, so this load converts nothing and State() shows what
        // the file holds. With an older version the load would convert again and hide a conversion
        // that was never saved.
        ASSERT_TRUE(reread.Load(85));
        EXPECT_EQ(c.expected, State(reread));
        EXPECT_FALSE(reread.IsDataModified());
    }
    // The boxes of all rounds are gathered, so a message in any of them, such as an unreadable id
    // table, fails the test with its text.
    for (const auto& box : messages.boxes) ADD_FAILURE() << box.text.str();
}

TEST_F(ConversionLoadTest, WithoutTheIdTableTheLoadTellsAndGivesOwnIds) {
    WriteOldData();
    CArReportCtrl ctrl{GetSamtrakData()};
    // Version 78 is below the gate of the ids but past that of the placeholder headings, so the
    // first table stays at "|||". The missing table does not stop the load: both headings lack an
    // id and are numbered in document order.
    ASSERT_TRUE(ctrl.Load(78));
    ASSERT_EQ(1u, messages.boxes.size());
    EXPECT_EQ("Kan ej läsa '" + folder.Cp1252().str() + "program/mall/ARKONVID.MAL'.", messages.boxes[0].text.str());
    EXPECT_EQ("E1 E2 [|||] [|Aktuellt|Föregående|FFöregående]", State(ctrl));
}

TEST_F(ConversionLoadTest, TheYearShiftIsSavedAndReadBack) {
    auto doc = std::make_unique<CReportDoc>("Data");
    auto rub = Rub("Not");
    rub->GetStatus().m_nStatus = CStatus::kKlar;
    auto alt = Alt("Standard");
    // The row starts with 1200 for the current year and 1100 for the previous one. The shift puts
    // 1200 in place of 1100 and empties the current column.
    auto table = TwoYearTable(1);
    table->SetCellText(0, 0, "Kassa");
    table->SetCellText(1, 0, "1200");
    table->SetCellText(2, 0, "1100");
    alt->AddTabell(std::move(table));
    rub->SetCurrentAlt(std::move(alt));
    doc->InsertRub(0, std::move(rub));
    // An ASSERT inside SaveData() ends only that function. The wrapper ends the test too, so it
    // does not go on with a file that was not written.
    ASSERT_NO_FATAL_FAILURE(SaveData(std::move(doc)));
    {
        CArReportCtrl ctrl{GetSamtrakData()};
        ASSERT_TRUE(ctrl.Load(85));
        ASSERT_FALSE(ctrl.IsDataModified());
        ctrl.ConvertToNewYear();
        EXPECT_TRUE(ctrl.IsDataModified());
        EXPECT_TRUE(ctrl.Save());
    }
    CArReportCtrl reread{GetSamtrakData()};
    ASSERT_TRUE(reread.Load(85));
    CReportRub& read = *reread.GetDataDoc()->GetRub(0);
    EXPECT_EQ(0, read.GetStatus().m_nStatus);
    const CRepTabell& shifted = *read.GetCurrentAlt()->GetTabell(0);
    EXPECT_EQ("Kassa", shifted.GetCellText(0, 0).str());
    EXPECT_EQ("", shifted.GetCellText(1, 0).str());
    EXPECT_EQ("1200", shifted.GetCellText(2, 0).str());
}

// Here the version is not an argument to Load() but stands in the group file: ReadFile() must pass
// it on to the report, so that the controller fetched afterwards already holds the converted
// document.
TEST_F(ConversionLoadTest, OldGroupFilesOpenWithTheirReportConverted) {
    valuestest::ArCtrlScope scope(group);
    WriteIdTable();
    struct FileCase {
        int version;
        const char* expected;
    };
    const FileCase cases[] = {
        {73, "S0100 E1 [|Aktuellt|Föregående|] [|Aktuellt|Föregående|FFöregående]"},
        {78, "S0100 E1 [|||] [|Aktuellt|Föregående|FFöregående]"},
        {84, "  [|||] [|Aktuellt|Föregående|FFöregående]"},
        {kSamtrakFileVersion, "  [|||] [|||]"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.version);
        // The report has to lie in the group folder before ReadFile() runs, and the save at the
        // end of a round may have replaced it.
        WriteOldData();
        const std::string path = folder.File("grupp/Samtrak.dat");
        TempFolder::WriteAll(path, modeltest::BuildGroupFile(c.version));
        {
            CPReadFile file;
            ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
            bool cancelled = false;
            ASSERT_EQ(CSamtrakData::kReadOK, group.ReadFile(file, true, cancelled, false, true, false))
                << (messages.boxes.empty() ? std::string() : messages.boxes.back().text.str());
        }
        CArReportCtrl* ctrl = GetArReportCtrl();
        ASSERT_NE(nullptr, ctrl);
        ASSERT_NE(nullptr, ctrl->GetDataDoc());
        EXPECT_EQ(c.expected, State(*ctrl));
        EXPECT_EQ(c.version < 85, ctrl->IsDataModified()) << "the next save writes the converted report";
        // The group is closed: its report saved, its controller gone.
        EXPECT_TRUE(ctrl->Save());
        group.ResetReportCtrl();
    }
}

TEST_F(ConversionLoadTest, TheRollOverMovesTheReportOneYearBackAndTheSaveKeepsIt) {
    valuestest::ArCtrlScope scope(group);
    CSaldoFromRadID rows;
    rows.BuildRadMaps();
    CNum2 ekb4;
    // The amount is fetched before the roll-over, because the check expects the value of the year
    // being closed.
    ASSERT_TRUE(rows.GetSaldoText("TK.EKB4", ekb4));
    ASSERT_NE(0, ekb4.m_Value) << "the fixture's row must have an amount";
    CNum0 ekb4Whole;
    ekb4Whole.Assign(ekb4);
    {
        auto doc = std::make_unique<CReportDoc>("Data");
        // The heading starts as kKlar and its subheading as kAndrad. Both must end at 0, which
        // shows that the shift reaches the subheadings too.
        auto rub = Rub("Not Eget kapital");
        rub->GetStatus().m_nStatus = CStatus::kKlar;
        auto sub = Rub("Not Skulder");
        sub->SetLevel(2);
        sub->GetStatus().m_nStatus = CStatus::kAndrad;
        rub->AddSubRub(std::move(sub));
        auto alt = Alt("Standard");
        auto table = TwoYearTable(2);
        table->SetCellText(0, 0, "Aktiekapital");
        table->SetCellText(1, 0, "100000");
        table->SetCellText(2, 0, "90000");
        table->SetCellText(0, 1, "Kapital");
        table->SetCellText(1, 1, "#TK.EKB4#");
        table->SetCellText(2, 1, "1");
        alt->AddTabell(std::move(table));
        rub->SetCurrentAlt(std::move(alt));
        doc->InsertRub(0, std::move(rub));
        ASSERT_NO_FATAL_FAILURE(SaveData(std::move(doc)));
    }
    CArReportCtrl* ctrl = GetArReportCtrl();
    ASSERT_TRUE(ctrl->Load(kSamtrakFileVersion));
    ASSERT_FALSE(ctrl->IsDataModified());

    // ConvertToNewYear() is not called here: the roll-over itself must shift the loaded report.
    // The pointer fetched before it is used again below, so the controller has to survive the
    // roll-over.
    RollOverOpenGroup();

    // The same check serves the document in memory and the one read back. Its ASSERT ends only the
    // lambda, so the save and the reopening are still tried after a failure in the first call.
    auto check = [&](CArReportCtrl& report) {
        CReportRub& rub = *report.GetDataDoc()->GetRub(0);
        EXPECT_EQ(0, rub.GetStatus().m_nStatus);
        ASSERT_EQ(1, rub.GetSubRubCount());
        EXPECT_EQ(0, rub.GetSubRub(0)->GetStatus().m_nStatus);
        const CRepTabell& t = *rub.GetCurrentAlt()->GetTabell(0);
        EXPECT_EQ("", t.GetCellText(1, 0).str());
        EXPECT_EQ("100000", t.GetCellText(2, 0).str()) << "plain figures a year back";
        EXPECT_EQ("#TK.EKB4#", t.GetCellText(1, 1).str()) << "the placeholder stays";
        EXPECT_EQ(ekb4Whole.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess).str(),
                  t.GetCellText(2, 1).str())
            << "with the closed year's value beside it";
    };
    check(*ctrl);
    EXPECT_TRUE(ctrl->IsDataModified());
    ASSERT_TRUE(ctrl->Save());
    CArReportCtrl reopened{GetSamtrakData()};
    ASSERT_TRUE(reopened.Load(kSamtrakFileVersion));
    check(reopened);
}

}  // namespace
