// The C API itself, the e-mail send, the flags, the header text, the
// progress dialog's picture, the driver and the program's registry entry.
#include <elf.h>
#include <sys/stat.h>

#include <QProcess>

#include "ExchangeFixture.h"
#include "exchangeserver/client/QAMExchange2Client.h"
#include "foundation/env/EnvFunctions.h"
#include "platform/QAMExchange2Interface.h"

namespace exchangetest {
namespace {

// The names of the defined global and weak symbols the library exports.
std::vector<std::string> ExportedSymbols(const std::string& path) {
    const std::string image = ReadFile(path);
    std::vector<std::string> names;
    if (image.size() < sizeof(Elf64_Ehdr)) return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) continue;
        const Elf64_Shdr& strings = sections[sections[i].sh_link];
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
        const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (size_t k = 0; k < count; ++k) {
            const unsigned bind = ELF64_ST_BIND(symbols[k].st_info);
            if (symbols[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
            names.push_back(image.data() + strings.sh_offset + symbols[k].st_name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExchangeApi, ExportsTheCApiAndNothingElse) {
    const std::vector<std::string> expected = {
        "QAMExchange2_CanUnloadNow",   "QAMExchange2_Create",          "QAMExchange2_FreeString",
        "QAMExchange2_GetRevisionInfo", "QAMExchange2_ReceiveBokslut", "QAMExchange2_ReceiveRevision",
        "QAMExchange2_ReceiveSamtrak",  "QAMExchange2_Release",        "QAMExchange2_SendBokslut",
        "QAMExchange2_SendRevisionUtanQAM", "QAMExchange2_SendSamtrak", "QAMExchange2_SetDataComponent",
        "QAMExchange2_SetHeaderText"};
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ExportedSymbols(QAMEXCHANGE2_LIBRARY), sorted);
}

TEST(ExchangeApi, CanUnloadOnlyWhenNoObjectLives) {
    ASSERT_EQ(Api().CanUnloadNow(), QAMEXCHANGE2_S_OK);
    QAMExchange2Handle first = nullptr;
    QAMExchange2Handle second = nullptr;
    ASSERT_EQ(Api().Create(&first), QAMEXCHANGE2_S_OK);
    ASSERT_EQ(Api().Create(&second), QAMEXCHANGE2_S_OK);
    EXPECT_NE(first, second);
    EXPECT_EQ(Api().CanUnloadNow(), QAMEXCHANGE2_S_FALSE);
    EXPECT_EQ(Api().Release(first), QAMEXCHANGE2_S_OK);
    EXPECT_EQ(Api().CanUnloadNow(), QAMEXCHANGE2_S_FALSE);
    EXPECT_EQ(Api().Release(second), QAMEXCHANGE2_S_OK);
    EXPECT_EQ(Api().CanUnloadNow(), QAMEXCHANGE2_S_OK);
}

TEST(ExchangeApi, NullHandlesAndOutPointersAreRefusedWithoutADialog) {
    DialogScript script;
    QAMExchange2Handle h = nullptr;
    EXPECT_EQ(Api().Create(nullptr), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().Release(nullptr), QAMEXCHANGE2_E_POINTER);
    Out a, b, c, d, e, f;
    EXPECT_EQ(Api().SendBokslut(nullptr, "/x/", "1", "N", "O", "AB", "2013", 0, "", &a, 0), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().SetHeaderText(nullptr, "X"), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().ReceiveRevision(nullptr, "/x/1_1.KTR", "/x/"), QAMEXCHANGE2_E_POINTER);
    ASSERT_EQ(Api().Create(&h), QAMEXCHANGE2_S_OK);
    EXPECT_EQ(Api().SendBokslut(h, "/x/", "1", "N", "O", "AB", "2013", 0, "", nullptr, 0), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().SendSamtrak(h, "/x/", "1", "N", "O", "AB", "2013", 0, "", nullptr, 0), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().ReceiveBokslut(h, "/x/", &a, &b, nullptr, &d, &e, "", &f, "", "", 0), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().ReceiveSamtrak(h, "/x/", &a, &b, &c, &d, &e, "", nullptr, "", "", 0), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().GetRevisionInfo(h, "/x/1_1.KTR", &a, &b, &c, nullptr), QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().SendRevisionUtanQAM(h, "1", "N", "O", "2013", "/x/", 0, "", nullptr, 0, 0),
              QAMEXCHANGE2_E_POINTER);
    EXPECT_EQ(Api().Release(h), QAMEXCHANGE2_S_OK);
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_FALSE(a.IsSet());
}

// Only -1 is true: a flag of 1 sends to a folder.
TEST_F(ExchangeTest, ASendEmailFlagOfOneWritesToAFolder) {
    const auto data = MakeDataFolder(Sub("data"), "Bokslut", kClosing);
    const auto target = Sub("ut");
    DialogScript script;
    script.File(Dir(target) + "4711_2013");
    Out savePathOut;
    ASSERT_EQ(Send(true, data, Dir(target), 1, 1, savePathOut), QAMEXCHANGE2_S_OK);
    EXPECT_EQ(script.FileDialogs().size(), 1u);
    // ... and a company-version flag of 1 keeps the year-end layout.
    EXPECT_TRUE(std::filesystem::exists(target / "4711_2013.KTB"));
    EXPECT_EQ(savePathOut.Str(), Dir(target));
}

TEST_F(ExchangeTest, CancellingTheSaveDialogWritesNothing) {
    const auto data = MakeDataFolder(Sub("data"), "Samtrak", kClosing);
    const auto target = Sub("ut");
    DialogScript script;
    script.CancelFile();
    Out savePathOut;
    EXPECT_EQ(Send(false, data, Dir(target), 0, 0, savePathOut), QAMEXCHANGE2_E_ABORT);
    EXPECT_FALSE(savePathOut.IsSet());
    EXPECT_TRUE(Tree(target).empty());
}

// A mail program of the test's own: it notes its arguments.
class FakeMailProgram {
public:
    FakeMailProgram() {
        const auto script = m_bin.Path() / "xdg-email";
        WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + m_bin.File("args") +
                              "\"\nexit 0\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* old = getenv("PATH");
        m_oldPath = old ? old : "";
        setenv("PATH", (m_bin.Native() + ":" + m_oldPath).c_str(), 1);
    }
    ~FakeMailProgram() { setenv("PATH", m_oldPath.c_str(), 1); }
    std::string Arguments() const { return ReadFile(m_bin.File("args")); }

private:
    TempFolder m_bin;
    std::string m_oldPath;
};

TEST_F(ExchangeTest, AnEmailSendWritesIntoAPrivateFolderAndHandsTheFileOver) {
    const FakeMailProgram mail;
    const auto data = MakeDataFolder(Sub("data"), "Bokslut", kClosing);
    DialogScript script;
    Out savePathOut;
    ASSERT_EQ(Send(true, data, "", QAMEXCHANGE2_TRUE, QAMEXCHANGE2_FALSE, savePathOut), QAMEXCHANGE2_S_OK);
    EXPECT_TRUE(script.Seen().empty()) << "no file dialog, no closing message";
    const std::filesystem::path folder = savePathOut.Str();
    const auto file = folder / "4711_2013.KTB";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // A folder of its own, no fixed name in the shared temporary folder.
    EXPECT_NE(folder.parent_path().filename(), "BSTMP2");
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_NE(mail.Arguments().find("--attach\n" + file.string() + "\n"), std::string::npos) << mail.Arguments();
    EXPECT_EQ(ReadArchiveIndex(file).module, std::string(kNamn) + "\t" + kOrgNr + "\t" + kClosing);
}

TEST_F(ExchangeTest, TheProgressDialogShowsTheFileBeingPacked) {
    const auto data = MakeDataFolder(Sub("data"), "Bokslut", kClosing);
    // A file large enough to be seen while it is packed.
    std::string big;
    for (int i = 0; i < 40000; ++i) big += "Rad " + std::to_string(i) + " av bokslutet\n";
    WriteFile(data / "Bokslut/2013/Underlag/Stor.txt", big);
    const auto target = Sub("ut");
    const std::string picture = std::string(SAMTRAK_TEST_BINARY_DIR) + "/exchangeserver_progress.png";
    std::filesystem::remove(picture);
    DialogScript script;
    script.PictureOfProgress("Stor.txt", picture);
    script.File(Dir(target) + "4711_2013");
    Out savePathOut;
    ASSERT_EQ(Send(true, data, Dir(target), 0, 0, savePathOut), QAMEXCHANGE2_S_OK);
    EXPECT_TRUE(script.PictureTaken());
    EXPECT_EQ(script.ProgressTitles(), std::set<std::string>{"XELD QAMExchange"});
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST(ExchangeDriver, PrintsTheFourValuesOfAnAuditBasis) {
    const TempFolder temp;
    Handle handle;
    const auto path = temp.Path() / "kund";
    WriteFile(path / "SIE-lager/BSL2REV.SE", "#FLAGGA 0\n");
    Out savePathOut;
    ASSERT_EQ(Api().SendRevisionUtanQAM(handle, kKundNr, kNamn, kOrgNr, kClosing, Dir(path).c_str(),
                                        QAMEXCHANGE2_FALSE, "", &savePathOut, QAMEXCHANGE2_FALSE, QAMEXCHANGE2_TRUE),
              QAMEXCHANGE2_S_OK);
    QProcess driver;
    driver.start(QAMEXCHANGE2_DRIVER, {"GetRevisionInfo", QString::fromStdString("DataDir=" + (path / "SIE-lager/4711_1.KTR").string())});
    ASSERT_TRUE(driver.waitForFinished(60000));
    EXPECT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();
    EXPECT_EQ(driver.readAllStandardOutput().toStdString(),
              "OrgNr=556036-0793\nKundNr=4711\nNamn=Bolaget AB\nRakAr=2013\n");
}

TEST(ExchangeDriver, BadUsageExitsWithTwo) {
    const std::vector<QStringList> cases = {
        {}, {"Okand"}, {"GetRevisionInfo", "DataDir"}, {"GetRevisionInfo", "Fel=1"}, {"GetRevisionInfo", "OrgNr=1"}};
    for (const QStringList& arguments : cases) {
        QProcess driver;
        driver.start(QAMEXCHANGE2_DRIVER, arguments);
        ASSERT_TRUE(driver.waitForFinished(60000));
        EXPECT_EQ(driver.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(driver.readAllStandardOutput().isEmpty());
    }
}

TEST(ExchangeDriver, AFailedMethodExitsWithOne) {
    QProcess driver;
    driver.start(QAMEXCHANGE2_DRIVER, {"GetRevisionInfo", "DataDir=/finns/inte/4711_1.KTR"});
    ASSERT_TRUE(driver.waitForFinished(60000));
    EXPECT_EQ(driver.exitCode(), 1);
}

TEST_F(ExchangeTest, TheRegistryLoadsTheLibraryAndSendsThroughTheInterface) {
    InstallExchangeServer(QAMEXCHANGE2_LIBRARY);
    std::unique_ptr<IQAMExchange2> server;
    ASSERT_EQ(CreateComponent(kQAMExchange2ProgId, server), S_OK);
    std::unique_ptr<IQAMExchange2> byClassId;
    EXPECT_EQ(CreateComponent(kQAMExchange2ClassId, byClassId), S_OK);
    const auto data = MakeDataFolder(Sub("data"), "Samtrak", kClosing);
    const auto target = Sub("ut");
    DialogScript script;
    script.File(Dir(target) + "4711_2013");
    CString savePathOut;
    ASSERT_EQ(server->SendSamtrak(codepage::Utf8ToCp1252(Dir(data)), kKundNr, kNamn, kOrgNr, kCompanyType, kClosing,
                                  kVariantFalse, codepage::Utf8ToCp1252(Dir(target)), savePathOut, kVariantFalse),
              S_OK);
    EXPECT_EQ(savePathOut, codepage::Utf8ToCp1252(Dir(target)));
    EXPECT_TRUE(std::filesystem::exists(target / "4711_2013.KTS"));
    UnregisterComponent(kQAMExchange2ProgId);
}

TEST(ExchangeRegistry, AMissingLibraryLeavesTheClassUnregistered) {
    InstallExchangeServer("/finns/inte/libqamexchange2.so");
    std::unique_ptr<IQAMExchange2> server;
    EXPECT_EQ(CreateComponent(kQAMExchange2ProgId, server), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(server, nullptr);
    EXPECT_EQ(GetSystemErrorText(REGDB_E_CLASSNOTREG), CString("Klassen är inte registrerad."));
    UnregisterComponent(kQAMExchange2ProgId);
}

}  // namespace
}  // namespace exchangetest
