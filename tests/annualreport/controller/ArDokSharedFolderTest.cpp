// The group's report file "ArDok.bin" in a folder other users may write:
// its save (the auto-save's too) never writes into another of the user's
// groups through a link put in the place of "bin" or the group folder, its
// load never reads a report of the user's own through a link at "bin", and
// a pipe swapped in at its name by another program never holds the load.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "FolderSnapshot.h"
#include "Watchdog.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"

namespace {

using namespace reporttest;
using namespace std::chrono_literals;

class ArDokSharedFolderTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        ShellServices().programDataFolder = folder.Cp1252() + "program/";
        ShellServices().groupFolder = folder.Cp1252() + "grupp/";
        std::filesystem::create_directories(folder.File("program/mall"));
        std::filesystem::create_directories(folder.File("grupp/bin"));
        CArReportCtrl writer;
        auto mall = std::make_unique<CReportDoc>("Mall");
        mall->InsertRub(0, Rub("A", 1));
        ASSERT_TRUE(writer.AdoptTemplate(std::move(mall)));
        ASSERT_TRUE(writer.SaveTemplateTo(folder.Cp1252() + "program/mall/ardok.mal"));
        WriteReport("grupp/bin/ArDok.bin", "Gruppens");
    }
    void TearDown() override {
        group.Unlock();
        ShippedReportTest::TearDown();
    }
    // A report whose one heading has the name, written by the program's
    // writer.
    void WriteReport(const std::string& relative, const char* heading) {
        std::filesystem::create_directories(std::filesystem::path(folder.File(relative)).parent_path());
        auto doc = std::make_unique<CReportDoc>("Data");
        doc->InsertRub(0, Rub(heading, 1));
        doc->MarkAll();
        CArReportCtrl writer;
        ASSERT_TRUE(writer.AdoptData(std::move(doc)));
        ASSERT_TRUE(writer.SaveDataTo(folder.Cp1252() + relative.c_str()));
    }
    std::string Bytes(const std::string& relative) const { return folder.Read(relative); }
    void ReplaceByLink(const std::string& name, const std::string& target) const {
        ReplaceByLinkAside(folder.File(name), folder.File(target));
    }
    void PutBack(const std::string& name) const { PutBackAside(folder.File(name)); }
};

TEST_F(ArDokSharedFolderTest, TheSaveNeverWritesAnotherGroupsReportThroughALink) {
    WriteReport("annan/bin/ArDok.bin", "Annans");
    const std::string other = Bytes("annan/bin/ArDok.bin");
    ASSERT_TRUE(group.Lock());
    CArReportCtrl ctrl;
    ASSERT_TRUE(ctrl.Load(kSamtrakFileVersion));
    ASSERT_EQ(RubNames(*ctrl.GetDataDoc()), "Gruppens");
    struct LinkCase {
        const char* name;
        const char* replaced;
        const char* target;
        std::string told;
    } cases[] = {
        {"bin, a link to another group's bin", "grupp/bin", "annan/bin",
         "Sparandet misslyckades. '" + folder.File("grupp/bin") +
             "' är ingen BIN-katalog utan en länk eller en fil. Ingenting har sparats."},
        {"the group folder, a link to another group", "grupp", "annan",
         "Sparandet misslyckades. Mappen '" + folder.File("grupp/") +
             "' är inte längre den mapp som bokslutet öppnades från. Ingenting har sparats."},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.GetDataDoc()->InsertRub(1, Rub(c.name));
        ReplaceByLink(c.replaced, c.target);
        messages.boxes.clear();
        EXPECT_FALSE(ctrl.Save());
        EXPECT_EQ(Bytes("annan/bin/ArDok.bin"), other);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text.str(), c.told);
        EXPECT_TRUE(ctrl.IsDataModified());
        PutBack(c.replaced);
    }
    // In place again, the save writes the group's own file.
    messages.boxes.clear();
    EXPECT_TRUE(ctrl.Save());
    EXPECT_TRUE(messages.boxes.empty());
    CArReportCtrl reread;
    ASSERT_TRUE(reread.Load(kSamtrakFileVersion));
    EXPECT_EQ(RubNames(*reread.GetDataDoc()),
              "Gruppens the group folder, a link to another group bin, a link to another group's bin");
    EXPECT_EQ(Bytes("annan/bin/ArDok.bin"), other);
}

TEST_F(ArDokSharedFolderTest, AReportReachedThroughALinkAtBinIsNotReadAsTheGroups) {
    // The user's own private report, where another user's link at "bin"
    // leads.
    WriteReport("privat/ArDok.bin", "Privat");
    const std::string own = Bytes("privat/ArDok.bin");
    ASSERT_TRUE(group.Lock());
    ReplaceByLink("grupp/bin", "privat");
    CArReportCtrl ctrl;
    messages.boxes.clear();
    EXPECT_FALSE(ctrl.Load(kSamtrakFileVersion));
    EXPECT_TRUE(ctrl.HasNoData()) << "the private report was read";
    ASSERT_FALSE(messages.boxes.empty());
    EXPECT_EQ(messages.boxes.back().text.str(), "Fel under öppnande eller inläsning av datafil.");
    // What the user then makes is not saved into the shared group either.
    ctrl.AttachDocument();
    ctrl.GetDataDoc()->InsertRub(0, Rub("Inskrivet"));
    EXPECT_FALSE(ctrl.Save());
    EXPECT_EQ(Bytes("privat/ArDok.bin"), own);
    PutBack("grupp/bin");
}

// Another program swaps a pipe and a file in and out at the report's name
// as fast as it can: every load comes back, reading the file or refusing
// the pipe.
TEST_F(ArDokSharedFolderTest, APipeSwappedInAtTheReportsNameNeverHoldsTheLoad) {
    // The report is read only through the folder the group's lock holds.
    ASSERT_TRUE(group.Lock());
    const std::string name = folder.File("grupp/bin/ArDok.bin");
    const std::string saved = Bytes("grupp/bin/ArDok.bin");
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const std::string pipe = folder.File("grupp/bin/.ror");
        const std::string file = folder.File("grupp/bin/.fil");
        while (!stop) {
            mkfifo(pipe.c_str(), 0666);
            std::rename(pipe.c_str(), name.c_str());
            TempFolder::WriteText(file, saved);
            std::rename(file.c_str(), name.c_str());
        }
    });
    int read = 0;
    int refused = 0;
    for (int load = 0; load < 400; ++load) {
        const Watchdog watchdog("load " + std::to_string(load) + " of the report", 1000ms);
        CArReportCtrl ctrl;
        if (ctrl.Load(kSamtrakFileVersion))
            ++read;
        else
            ++refused;
    }
    stop = true;
    swapper.join();
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
