// The application's take-over of the client-manager start parameters, and
// the values that depend on how the program was started: the signature, the
// last opened closing and the "Min sida" values of the private value store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/env/Shell.h"
#include "shell/ShellTestSupport.h"

namespace {

using namespace shelltest;

// The parameter file of the model's launch-data tests.
std::string Fixture() {
    // Two steps up from this suite's data folder give the tests root, so the file is shared with
    // the model's tests and not copied. A trailing slash in the macro would use up one of the two
    // steps.
    const std::filesystem::path tests = std::filesystem::path(SAMTRAK_TEST_DATA_DIR).parent_path().parent_path();
    return TempFolder::ReadText((tests / "model/data/launch/@Param.ini").string());
}

class LaunchTest : public ShellTest {
protected:
    // Gives the folder with its closing slash, because the tests append the file name directly and
    // compare it with folders kept in that form.
    CString ClientFolder() {
        home.folder.Write("Kunder/K1001/@Param.ini", Fixture());
        return home.Home() + "Kunder/K1001/";
    }
    // The store's path is Windows-1252 text, so it is converted to UTF-8 before the file is
    // opened. The bytes are returned undecoded, which lets a test see the stored encoding itself.
    std::string StoreBytes() const {
        return TempFolder::ReadText(codepage::Cp1252ToUtf8(GetRegistryStoreFile().view()));
    }
};

TEST_F(LaunchTest, ClientManagerStartIsTakenOver) {
    CSamtrakApp& a = StartApp();
    // A leftover value that the take-over has to replace; the check for the product name below
    // would fail if the old text survived.
    a.m_khData.m_productName = "kvar";
    const CString client = ClientFolder();
    // The line is both input and output: everything from "-k" on is cut away together with the
    // space before it, and the path in front stays for the caller to open.
    CString line = "/data/Koncernen -k START1 " + client;
    ASSERT_TRUE(a.TakeOverStartParameters(line));
    EXPECT_EQ(line, "/data/Koncernen");
    EXPECT_FALSE(a.IsStandalone());
    EXPECT_EQ(a.m_khStart.m_bFilling, 0);

    // The data folder is the working folder and the library's data folder.
    EXPECT_EQ(filesys::GetCurrentFolder() + "/", client);
    // The current folder is reported without a closing slash and the data folder with one, hence
    // the slash added in the check above but not here.
    EXPECT_EQ(a.GetDataFolder(), client);

    const CKHAppData& group = a.m_khData;
    EXPECT_EQ(group.m_productName, "Pelgo Byrå");
    EXPECT_EQ(group.m_client, "Byrex");
    EXPECT_EQ(group.m_dataFolder, client);
    EXPECT_EQ(group.m_clientExe, "/opt/klient/klient");
    EXPECT_EQ(group.m_baseDir, "/data/bas/");
    EXPECT_EQ(group.m_bookkeepingExe, "/opt/bok/bok");
    EXPECT_EQ(group.m_bookkeepingDir, "/data/bok/");
    EXPECT_EQ(group.m_bReadWrite, 1);
    EXPECT_EQ(group.m_customerNo, "K-1001");
    EXPECT_EQ(group.m_signature, "AS");
    EXPECT_EQ(group.m_fiscalYear, "0101-1231");
    EXPECT_EQ(group.m_userEmail, "asa@byra.example");
    EXPECT_EQ(group.m_bureauGuid, "{6F1C2A40-0B5E-4C1D-9E77-3A1B2C3D4E5F}");
    // The part cut from the line is kept word for word, so line and tail together still hold the
    // whole start command.
    EXPECT_EQ(group.m_kTail, "-k START1 " + client);
    EXPECT_EQ(group.m_paramFile, client + "@Param.ini");
    EXPECT_EQ(group.m_paramText.str(), Fixture());
    EXPECT_EQ(group.m_userName, "Åsa Öberg");
    // Not taken over at start: the company details stay the group's.
    EXPECT_EQ(group.m_name, "");
    EXPECT_EQ(group.m_subsidiaries.GetSize(), 0);

    // The model sees both launch data and the parent company's start data.
    EXPECT_EQ(&GroupKHAppData(), &a.m_khData);
    // Addresses are compared, not contents: the model must reach the application's own objects, so
    // that a later change in them is seen without copying.
    EXPECT_EQ(&StartKHAppData(), &a.m_khStart);
    EXPECT_EQ(ShellServices().klientStart.ftgNamn, "Moder Väst AB");
    EXPECT_EQ(ShellServices().klientStart.orgNr, "556000-0001");
    EXPECT_EQ(ShellServices().klientStart.kundNr, "K-1001");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(LaunchTest, ReadOnlyClientMakesTheGroupReadOnly) {
    CSamtrakApp& a = StartApp();
    std::string bytes = Fixture();
    // The count 10 is the length of "LasSkriv=w". If the fixture lost that key, find would give
    // npos and replace would throw std::out_of_range, so the test cannot pass on unchanged data.
    bytes.replace(bytes.find("LasSkriv=w"), 10, "LasSkriv=r");
    home.folder.Write("Kunder/K1001/@Param.ini", bytes);
    CString line = "-k START1 " + home.Home() + "Kunder/K1001/";
    ASSERT_TRUE(a.TakeOverStartParameters(line));
    EXPECT_EQ(a.m_khData.m_bReadWrite, 0);
    EXPECT_FALSE(GroupMayBeWritten());
}

TEST_F(LaunchTest, RefusedStartKeepsTheProgramsOwnFolder) {
    CSamtrakApp& a = StartApp();
    // Taken after the application has started, so that a difference later can only come from the
    // take-over.
    const CString before = filesys::GetCurrentFolder();
    CString line = "-k START1 " + home.Home() + "Saknas/";
    EXPECT_FALSE(a.TakeOverStartParameters(line));
    // A refused client-manager start does not turn into a standalone one. The caller has to act on
    // the false result, since no message is shown either.
    EXPECT_FALSE(a.IsStandalone());
    EXPECT_EQ(filesys::GetCurrentFolder(), before);
    EXPECT_EQ(a.GetDataFolder(), "");
    EXPECT_EQ(a.m_khData.m_productName, "Pelgo Byrex");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(LaunchTest, StandaloneSignatureComesFromTheSettings) {
    WriteSettingsBytes("[XELD Samtrak]\r\nSignatur=PP\r\n");
    CSamtrakApp& a = StartApp();
    // An empty line has no "-k" part and therefore counts as a standalone start.
    CString line;
    ASSERT_TRUE(a.TakeOverStartParameters(line));
    EXPECT_TRUE(a.IsStandalone());
    EXPECT_EQ(a.m_khData.m_signature, "PP");
    // The current signature, which the welcome dialog shows and the lock
    // and the closing check stamp, is the one kept from the last run.
    EXPECT_EQ(ShellServices().signature, "PP");
    EXPECT_EQ(a.m_khData.m_dataFolder, home.Data() + "XELDData/Samtrak/");
    EXPECT_EQ(a.GetDataFolder(), home.Data() + "XELDData/Samtrak/");
}

TEST_F(LaunchTest, SignatureAndLastOpenedOnlyStandalone) {
    CSamtrakApp& a = StartApp();
    a.SetSignature("AS");
    a.SetLastOpened("Bolag", "Koncern 2014");
    // Outside a standalone start the setters leave the settings file untouched, and GetLastOpened
    // leaves its arguments as they were, which the markers "x" and "y" show.
    EXPECT_EQ(SettingsBytes(), "");
    CString company = "x", group = "y";
    a.GetLastOpened(company, group);
    EXPECT_EQ(company, "x");
    EXPECT_EQ(group, "y");

    ShellServices().standalone = true;
    a.SetSignature("AS");
    a.SetLastOpened("Bolag", "Koncern 2014");
    a.SetLastDiskPath("/media/usb/");
    EXPECT_EQ(a.GetSignature(), "AS");
    a.GetLastOpened(company, group);
    EXPECT_EQ(company, "Bolag");
    EXPECT_EQ(group, "Koncern 2014");
    EXPECT_EQ(SettingsBytes(),
              "[XELD Samtrak]\r\nSignatur=AS\r\nSenastOpenedBolag=Bolag\r\nSenastOpenedSamtrak=Koncern 2014\r\n"
              "SenastDiskPath=/media/usb/\r\n");
    // The getter looks at the flag on each call: "AS" is still in the file, yet the same
    // application now answers with an empty signature.
    ShellServices().standalone = false;
    EXPECT_EQ(a.GetSignature(), "");
}

TEST_F(LaunchTest, MyPageValuesOfAStandaloneStart) {
    CSamtrakApp& a = StartApp();
    ShellServices().standalone = true;
    EXPECT_EQ(a.GetKvistelEmail(), "");
    // The letter å must end up as the single byte E5 in the store, not as the two bytes of UTF-8.
    a.SetKvistelEmail("åsa@byra.example");
    a.SetMyPageCompanyGuid("{GUID-1}");
    // Written at once into the private store, not into the settings file.
    EXPECT_EQ(StoreBytes(),
              "[Software\\Tarnfeld\\Kvistel]\r\nE-mail=\xE5sa@byra.example\r\nMyPageCompanyGuid={GUID-1}\r\n");
    EXPECT_EQ(SettingsBytes(), "");
    EXPECT_EQ(a.GetKvistelEmail(), "åsa@byra.example");
    EXPECT_EQ(a.GetMyPageCompanyGuid(), "{GUID-1}");

    // A longer address is cut without an error: of 300 characters the first 250 come back.
    a.SetKvistelEmail(std::string(300, 'e').c_str());
    EXPECT_EQ(a.GetKvistelEmail(), CString(std::string(250, 'e')));
}

TEST_F(LaunchTest, MyPageValuesOfAClientManagerStart) {
    CSamtrakApp& a = StartApp();
    // With a client manager the launch data decide. The setters below neither change these two
    // values nor write to the store, so a user's own entry cannot displace the bureau's.
    a.m_khData.m_userEmail = "asa@byra.example";
    a.m_khData.m_bureauGuid = "{BYRA}";
    a.SetKvistelEmail("annan@example");
    a.SetMyPageCompanyGuid("{ANNAN}");
    EXPECT_EQ(a.GetKvistelEmail(), "asa@byra.example");
    EXPECT_EQ(a.GetMyPageCompanyGuid(), "{BYRA}");
    EXPECT_EQ(StoreBytes(), "");
}

TEST_F(LaunchTest, DeklKollWarning) {
    WriteSettingsBytes("[XELD Samtrak]\r\nDeklKollWarning=0\r\n");
    CSamtrakApp& a = StartApp();
    // This flag has a read call of its own, so the test does not go through ReadSettings.
    a.ReadDeklKollWarning();
    EXPECT_FALSE(a.m_bDeklKollWarning);
}

}  // namespace
