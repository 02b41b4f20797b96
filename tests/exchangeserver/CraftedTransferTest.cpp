// Transfer files no sender of the library makes, written by the engine and
// received through the C API: files outside the announced closing, a
// closing of another company under another submodule name, a file without
// a closing, and a company folder that is a link. None of them changes
// anything outside the closing, and the user is told why.
#include "ExchangeFixture.h"

namespace exchangetest {
namespace {

// The refusal of a file whose name lies outside the closing announced.
std::string ForeignFileText(const std::string& name, const std::string& closing) {
    return U8(u8"Filen kan inte tas emot eftersom filen '") + name + U8(u8"' i den inte hör till bokslutet '") +
           closing + U8(u8"'. Ingenting har ändrats.");
}

struct ForeignNameCase {
    const char* name;
    bool yearEnd;
    bool ftg;
    uint16_t archiveType;
    const char* submodule;
    std::vector<std::string> senderFiles;    // below the sender's folder
    std::vector<std::string> patterns;       // what the transfer file takes of them
    std::vector<std::string> receiverFiles;  // below the receiver's data folder beforehand
    const char* foreign;                     // the name the refusal shows
};
void PrintTo(const ForeignNameCase& c, std::ostream* out) { *out << c.name; }

class ForeignNames : public ExchangeTest, public ::testing::WithParamInterface<ForeignNameCase> {};

TEST_P(ForeignNames, AreRefusedBeforeAnyFileTakesItsNameAndTheUserIsToldWhich) {
    const ForeignNameCase& c = GetParam();
    const auto source = Sub("avsandare");
    for (const std::string& file : c.senderFiles) WriteFile(source / file, "ny " + file);
    CraftedTransfer spec;
    spec.archiveType = c.archiveType;
    spec.extension = c.yearEnd ? "KTB" : "KTS";
    spec.name = "4711_Q1";
    spec.closing = "Q1";
    spec.submodule = c.submodule;
    spec.patterns = c.patterns;
    const auto file = WriteCraftedTransfer(spec, source, temp.Path() / "in");
    const auto data = Sub("mottagare");
    for (const std::string& present : c.receiverFiles) WriteFile(data / present, "gammal " + present);
    const auto before = Tree(data);

    DialogScript script;
    // The file, Ja to receiving the closing, Ja to replacing its files.
    script.File(file.string()).Press("Ja").Press("Ja");
    Received r;
    Receive(c.yearEnd, data, Dir(file.parent_path()), kOrgNr, c.ftg ? QAMEXCHANGE2_TRUE : QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_FALSE(r.bokslut.IsSet());
    EXPECT_EQ(Tree(data), before);
    ASSERT_FALSE(script.BoxTexts().empty());
    EXPECT_EQ(script.BoxTexts().back(), ForeignFileText(c.foreign, "Q1"))
        << ::testing::PrintToString(script.BoxTexts());
    // Nothing of the receipt is left beside the files either.
    for (const auto& [path, bytes] : Tree(data)) EXPECT_EQ(path.find("~PBTMP~"), std::string::npos) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Exchange, ForeignNames,
    ::testing::Values(
        // The company version receives into the company's folder, which
        // holds its groups and its list file beside the closings.
        ForeignNameCase{"AGroupBesideTheClosing", false, true, 17016, "K_",
                        {"Q1/Noter.txt", "Koncern/BIN/SAMKDATA.BIN"}, {"Q1\\*.*", "Koncern\\*.*"},
                        {"556036-0793/Q1/Noter.txt", "556036-0793/Koncern/BIN/SAMKDATA.BIN",
                         "556036-0793/BOLAG.BIN"},
                        "Koncern\\BIN\\SAMKDATA.BIN"},
        ForeignNameCase{"TheCompanyListFile", false, true, 17016, "K_", {"Q1/Noter.txt", "BOLAG.BIN"},
                        {"Q1\\*.*", "BOLAG.BIN"}, {"556036-0793/Q1/Noter.txt", "556036-0793/BOLAG.BIN"},
                        "BOLAG.BIN"},
        ForeignNameCase{"AnotherClosing", true, false, 17006, "BS", {"Bokslut/Q1/Noter.txt", "Bokslut/2014/Noter.txt"},
                        {"Bokslut\\Q1\\*.*", "Bokslut\\2014\\*.*"},
                        {"Bokslut/Q1/Noter.txt", "Bokslut/2014/Noter.txt"}, "Bokslut\\2014\\Noter.txt"},
        ForeignNameCase{"AClosingWhoseNameBeginsAlike", true, false, 17006, "BS",
                        {"Bokslut/Q1/Noter.txt", "Bokslut/Q12/Noter.txt"}, {"Bokslut\\Q1\\*.*", "Bokslut\\Q12\\*.*"},
                        {"Bokslut/Q1/Noter.txt", "Bokslut/Q12/Noter.txt"}, "Bokslut\\Q12\\Noter.txt"},
        ForeignNameCase{"TheLayoutsOwnFolder", false, false, 17016, "K_", {"Samtrak/Q1/Noter.txt", "Samtrak/Noter.txt"},
                        {"Samtrak\\Q1\\*.*", "Samtrak\\Noter.txt"}, {"Samtrak/Q1/Noter.txt", "Samtrak/Noter.txt"},
                        "Samtrak\\Noter.txt"},
        // An audit basis passes the archive-type check of a closing, but
        // not with files outside the closing.
        ForeignNameCase{"AnAuditBasisNamedAsAClosing", true, false, 16976, "RE",
                        {"Bokslut/Q1/Noter.txt", "SIE-lager/BSL2REV.SE"}, {"Bokslut\\Q1\\*.*", "SIE-lager\\*.*"},
                        {"Bokslut/Q1/Noter.txt", "bokslut/SIE-lager/BSL2REV.SE"}, "bokslut\\SIE-lager\\BSL2REV.SE"}),
    [](const auto& info) { return std::string(info.param.name); });

// The company and the question of a closing do not depend on the name the
// file gives its submodule.
TEST_F(ExchangeTest, ASubmoduleOfAnotherNameIsCheckedAndAskedForAsTheClosing) {
    const auto source = Sub("avsandare");
    WriteFile(source / "Bokslut/2013/Noter.txt", "ny");
    CraftedTransfer spec;
    spec.submodule = "XX";
    spec.orgNr = "212000-0142";
    spec.patterns = {"Bokslut\\2013\\*.*"};
    const auto foreign = WriteCraftedTransfer(spec, source, temp.Path() / "annat");
    const auto data = Sub("mottagare");
    {
        DialogScript script;
        script.File(foreign.string());
        Received r;
        Receive(true, data, Dir(foreign.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
        EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
        EXPECT_EQ(script.BoxTexts(),
                  std::vector<std::string>{U8(u8"Detta bokslut med organisationsnummer '212000-0142' tillhör inte "
                                              u8"detta företag '556036-0793'. Det kan därför inte tas emot.")});
        EXPECT_TRUE(Tree(data).empty());
    }
    spec.orgNr = kOrgNr;
    const auto own = WriteCraftedTransfer(spec, source, temp.Path() / "eget");
    DialogScript script;
    script.File(own.string()).Press("Nej");
    Received r;
    Receive(true, data, Dir(own.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_TRUE(Contains(script.BoxTexts(), U8(u8"Vill du ta emot bokslutet '2013' för Bolaget AB (556036-0793)?")));
    EXPECT_TRUE(Tree(data).empty());
}

TEST_F(ExchangeTest, AFileWithoutAClosingIsToldAsSuch) {
    CraftedTransfer spec;
    spec.withModule = false;
    const std::string told = U8(u8"Filen innehåller inget bokslut och kan ej användas för att ta emot uppgifter.");
    for (const bool yearEnd : {true, false}) {
        spec.extension = yearEnd ? "KTB" : "KTS";
        spec.archiveType = yearEnd ? 17006 : 17016;
        const auto file = WriteCraftedTransfer(spec, Sub("tom"), temp.Path() / "in");
        const auto data = Sub(yearEnd ? "ar" : "koncern");
        DialogScript script;
        script.File(file.string());
        Received r;
        Receive(yearEnd, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
        EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
        EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{told});
        EXPECT_TRUE(Tree(data).empty());
    }
    // The header of an audit basis without one is no header either.
    spec.extension = "KTR";
    spec.archiveType = 16976;
    spec.name = "4711_1";
    const auto audit = WriteCraftedTransfer(spec, Sub("tom"), temp.Path() / "rev");
    DialogScript script;
    Out orgNr, kundNr, namn, rakAr;
    EXPECT_EQ(Api().GetRevisionInfo(handle, audit.c_str(), &orgNr, &kundNr, &namn, &rakAr), QAMEXCHANGE2_E_ABORT);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{told});
    EXPECT_FALSE(orgNr.IsSet());
}

// In the company version the closing goes into the company's folder below
// the data folder; a link there is not followed out of it.
TEST_F(ExchangeTest, ACompanyFolderThatIsALinkIsNotFollowed) {
    const auto file = MakeTransferFile(true, true);
    const auto data = Sub("mottagare");
    const auto outside = Sub("utanfor");
    WriteFile(outside / "2013/Noter.txt", "utanför");
    const auto before = Tree(outside);
    std::filesystem::create_directory_symlink(outside, data / "556036-0793");
    DialogScript script;
    script.File(file.string()).Press("Ja").Press("Ja");
    Received r;
    Receive(true, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_TRUE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_EQ(Tree(outside), before);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{U8(u8"Filen kan inte tas emot eftersom mappen '") + Dir(data) +
                                                          U8(u8"556036-0793' är en länk till en annan plats.")});
}

}  // namespace
}  // namespace exchangetest
