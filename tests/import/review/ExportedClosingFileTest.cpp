// The year-end program's accounts: the closing date in an export file's
// name, the export file chosen in a folder, the direct import through a
// scripted year-end program, and the removal of the file that program
// named, which stays inside the data folder it gave.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include <filesystem>

#include "foundation/values/OrgNo.h"
#include "import/ScriptedSibling.h"
#include "import/review/ExportedClosingFile.h"
#include "import/sie/BalanceImportSupport.h"
#include "model/company/ArRef.h"

namespace {

using namespace importtest;
namespace fs = std::filesystem;

std::string YearEndFixture() {
    return TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/yearend/BSLCOMXMLExport.xml");
}

TEST(FileNameMatchesClosingDateTest, TheNamesEdgeCases) {
    CPOrgNo number;
    ASSERT_EQ(number.SetText("556036-0793", 1), 1);
    ASSERT_TRUE(number.IsSet());
    struct Case {
        const char* path;
        const char* closing;
        bool result;
    };
    const Case cases[] = {
        {"BSL556036-079320141231.xml", "2014-12-31", true},
        {"BSL556036-079320141231.xml", "2014-06-30", false},
        {"/mapp/BSL556036-079320141231.xml", "2014-06-30", false},
        // A blank is skipped but takes its place: the date starts at 15.
        {"BSL556036-0793 20141231.xml", "2014-12-31", true},
        {"BSL556036-0793 20141231.xml", "2014-06-30", false},
        {"BSLCOMXMLExport.xml", "2014-06-30", true},
        {"bsl556000-000220141231.xml", "2014-06-30", true},
        {"BSL556036-0793.xml", "2014-06-30", true},
        {"BSL556036-0794.xml", "2014-06-30", true},
        {"BSL556036-079420141231.xml", "2014-06-30", true},
        {"BSL           20141231.xml", "2014-06-30", false},
        {"BSL556036-079320141231.xml", "", false},
        {"BSL556036-079320141231", "2014-12-31", true},
        {"BSL556036-0793x.xml", "2014-06-30", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.closing);
        CPDate closing;
        if (*c.closing) closing.SetText(c.closing);
        EXPECT_EQ(FileNameMatchesClosingDate(c.path, closing), c.result);
    }
}

class ExportedClosingFileTest : public BalanceImportTest {
protected:
    void SetUp() override {
        BalanceImportTest::SetUp();
        dotter->m_strOrgNr = "556000-0002";
        dataFolder = folder.Cp1252() + "saldex/";
    }
    CString dataFolder;
};

// The program's export file is removed after reading, with the folders
// that became empty, never outside the data folder its company query
// named, never anything but a regular ".xml" file.
TEST_F(ExportedClosingFileTest, OnlyTheExportFileInsideTheDataFolderIsRemoved) {
    folder.Write("saldex/export/2014/BSL.xml", "x");
    folder.Write("saldex/behall.txt", "x");
    folder.Write("utanfor/viktig.xml", "x");
    folder.Write("saldex/export2/data.txt", "x");
    folder.Write("saldex/export3/inte.xml/fil", "x");
    fs::create_symlink(folder.Native("utanfor/viktig.xml"), folder.Native("saldex/lank.xml"));
    struct Case {
        const char* name;
        CString path;
        CString data;
        bool removed;
        const char* gone;
        const char* kept;
    };
    const CString base = folder.Cp1252();
    const Case cases[] = {
        {"outside the data folder", base + "utanfor/viktig.xml", dataFolder, false, nullptr, "utanfor/viktig.xml"},
        {"out through ..", dataFolder + "../utanfor/viktig.xml", dataFolder, false, nullptr, "utanfor/viktig.xml"},
        {"no data folder", base + "utanfor/viktig.xml", "", false, nullptr, "utanfor/viktig.xml"},
        {"a data folder of the root", base + "utanfor/viktig.xml", "/", false, nullptr, "utanfor/viktig.xml"},
        {"not an xml file", dataFolder + "export2/data.txt", dataFolder, false, nullptr, "saldex/export2/data.txt"},
        {"a folder named .xml", dataFolder + "export3/inte.xml", dataFolder, false, nullptr,
         "saldex/export3/inte.xml/fil"},
        {"a link to a file outside", dataFolder + "lank.xml", dataFolder, false, nullptr, "utanfor/viktig.xml"},
        {"the data folder itself", dataFolder, dataFolder, false, nullptr, "saldex/behall.txt"},
        {"the export file", dataFolder + "export/2014/BSL.xml", dataFolder, true, "saldex/export", "saldex/behall.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeleteSiblingExportFile(c.path, c.data), c.removed);
        if (c.gone) {
            EXPECT_FALSE(fs::exists(folder.Native(c.gone)));
        }
        EXPECT_TRUE(fs::exists(folder.Native(c.kept)));
    }
    EXPECT_TRUE(fs::is_symlink(folder.Native("saldex/lank.xml")));
    EXPECT_TRUE(fs::is_directory(folder.Native("saldex")));
}

// The direct import: the scripted year-end program answers the company
// query and exports; the file is read, reviewed, stored, and removed.
TEST_F(ExportedClosingFileTest, ADirectImportThroughTheYearEndProgram) {
    ScriptedYearEndProgram yearEnd;
    folder.Write("saldex/export/BSL556036-079320141231.xml", YearEndFixture());
    const std::string data = dataFolder.str();
    yearEnd.Reply(CompaniesReply("XELDBokslutCOM", data, {{"556000-0002", "Dotter AB", {"2014"}}}));
    yearEnd.Reply(ExportReply("XELDBokslutCOM",
                              "Status='OK' Path='" + data + "export/BSL556036-079320141231.xml'"));
    ui.sibling = [](COpenBokslutCOM& dialog) {
        EXPECT_TRUE(dialog.Create());
        auto* closings = qobject_cast<QListWidget*>(dialog.GetDlgItem(IDC_SIBLING_CLOSINGS));
        closings->setCurrentRow(0);
        QApplication::processEvents();
        dialog.RequestExport();
        const int result = dialog.result();
        dialog.DestroyWindow();
        return result;
    };
    ui.sources.push_back({1, IDC_IMPORT_SIE_DIRECT, true});
    ui.reviews.push_back(ScriptedImportUi::Accept());
    for (int i = 0; i < 4; ++i) messages.QueueAnswer(IDYES);
    ImportBalancesForCompany(dotter, nullptr);

    EXPECT_EQ(ui.shown[0], "196");
    EXPECT_EQ(ui.shown[1], "205");
    EXPECT_EQ(ui.shown[2], "199");
    ASSERT_EQ(yearEnd.calls.size(), 2u);
    EXPECT_EQ(ui.reviewSizes, std::vector<int>{4});
    EXPECT_EQ(dotter->m_KontoHanterare.GetSize(), 4);
    EXPECT_TRUE(dotter->m_bFranArsbokslut);
    const CArRefHanterare* refs = AsArRefHanterare(dotter->GetArRefHanterare());
    ASSERT_NE(refs, nullptr);
    EXPECT_EQ(refs->GetCount(), 3);
    EXPECT_NE(dotter->m_strImportKalla.Find("Filen hämtad direkt från Pelgo Saldex."), -1);
    // The export file and its folder are gone; the data folder stays.
    EXPECT_FALSE(fs::exists(folder.Native("saldex/export")));
    EXPECT_TRUE(fs::is_directory(folder.Native("saldex")));
}

// The export file chosen in a folder: the closing-date question of its
// name, No stops; Yes reads it.
TEST_F(ExportedClosingFileTest, AnExportFileChosenInAFolder) {
    folder.Write("val/BSL556036-079320140630.xml", YearEndFixture());
    const CString path = folder.Cp1252() + "val/BSL556036-079320140630.xml";
    CKontoHanterare list;
    CArRefHanterare refs;
    CString header;
    CString intervals[3];
    ui.files.push_back({1, path});
    messages.QueueAnswer(IDNO);
    EXPECT_EQ(ImportExportedClosingFile(list, refs, dotter, false, header, intervals), 0);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"210 XML"});
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Samtrakbokslutets bokslutsdatum överensstämmer inte med importfilens. Vill "
                                      "du trots det importera?");
    messages.boxes.clear();
    ui.files.push_back({1, path});
    messages.QueueAnswer(IDYES);
    EXPECT_EQ(ImportExportedClosingFile(list, refs, dotter, false, header, intervals), 1);
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_EQ(refs.GetCount(), 3);
    // A file that is read is never removed.
    EXPECT_TRUE(fs::exists(folder.Native("val/BSL556036-079320140630.xml")));
    // Back from the file list: -1; cancelled: 0, the lists emptied.
    ui.files.push_back({-1, ""});
    EXPECT_EQ(ImportExportedClosingFile(list, refs, dotter, false, header, intervals), -1);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(refs.GetCount(), 0);
}

}  // namespace
