// Sending and receiving year-end and group closings through the library's
// C API, its dialogs answered as a user would.
#include "ExchangeFixture.h"

namespace exchangetest {
namespace {

// One row ties a kind of closing to the names expected all the way through the send. The fields
// word and filePrefix go together: the folder "Bokslut" gives archive names that begin with
// "Bokslut\", while an empty word gives names that begin with the closing itself.
struct SendCase {
    bool yearEnd;
    bool ftg;
    const char* word;       // the layout's folder of the closings; empty: company version
    const char* fileName;   // the name the save dialog proposes
    const char* extension;
    uint16_t archiveType;
    const char* tag;
    const char* filePrefix;  // the files' names in the archive before the closing's own
    const char8_t* sentText;
};

class SendTypes : public ExchangeTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendTypes, SavesInTheFolderChosenUnderTheDefaultName) {
    const SendCase& c = GetParam();
    const auto data = MakeDataFolder(Sub("data"), c.word, kClosing);
    const auto target = Sub("ut");
    DialogScript script;
    // The answer is queued before Send, which meets the dialog while it runs. The path has no
    // extension, so the file checked further down, such as "4711_2013.KTB", shows that the library
    // adds it.
    script.File(Dir(target) + c.fileName);
    Out savePathOut;
    ASSERT_EQ(Send(c.yearEnd, data, Dir(target), QAMEXCHANGE2_FALSE, c.ftg ? QAMEXCHANGE2_TRUE : QAMEXCHANGE2_FALSE,
                   savePathOut),
              QAMEXCHANGE2_S_OK);
    // This has to stop the test on failure, because the next line indexes the first dialog.
    ASSERT_EQ(script.FileDialogs().size(), 1u);
    const SeenDialog dialog = script.FileDialogs()[0];
    EXPECT_EQ(dialog.fileName, c.fileName);
    EXPECT_EQ(dialog.title, U8(u8"Välj namn och katalog för filen"));
    // The caller gets back the folder, not the path of the file.
    EXPECT_EQ(savePathOut.Str(), Dir(target));

    const std::filesystem::path file = target / (std::string(c.fileName) + "." + c.extension);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const std::string sent = "Filen '" + file.filename().string() + "' " + U8(c.sentText);
    EXPECT_TRUE(Contains(script.BoxTexts(), sent)) << sent;

    const ArchiveIndex index = ReadArchiveIndex(file);
    ASSERT_TRUE(index.read);
    EXPECT_EQ(index.archiveType, c.archiveType);
    EXPECT_EQ(index.companyType, kCompanyType);
    EXPECT_EQ(index.module, std::string(kNamn) + "\t" + kOrgNr + "\t" + kClosing);
    EXPECT_EQ(index.submodules, std::vector<std::string>{c.tag});
    // The expected names are the prefix, the closing and the file's relative path, with
    // backslashes throughout: in the "Bokslut" row "a/b" would end in "\a\b".
    std::vector<std::string> expected;
    for (const auto& [name, bytes] : ClosingFiles()) {
        std::string archived = std::string(c.filePrefix) + kClosing + "\\" + name;
        std::replace(archived.begin(), archived.end(), '/', '\\');
        expected.push_back(archived);
    }
    std::vector<std::string> files = index.files;
    // With both lists sorted the archive may store its files in any order, yet a lacking, extra or
    // doubled name still fails.
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Exchange, SendTypes,
    ::testing::Values(
        SendCase{true, false, "Bokslut", "4711_2013", "KTB", 17006, "BS", "Bokslut\\",
                 u8"innehållande bokslutet '2013' är nu klar för att skickas iväg."},
        SendCase{true, true, "", "556036-0793_2013", "KTB", 17006, "BS", "",
                 u8"innehållande bokslutet '2013' är nu klar för att skickas iväg."},
        SendCase{false, false, "Samtrak", "4711_2013", "KTS", 17016, "K_", "Samtrak\\",
                 u8"innehållande samtrakbokslutet '2013' är nu klar för att skickas iväg."},
        SendCase{false, true, "", "556036-0793_2013", "KTS", 17016, "K_", "",
                 u8"innehållande samtrakbokslutet '2013' är nu klar för att skickas iväg."}));

}  // namespace
}  // namespace exchangetest
