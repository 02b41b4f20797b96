// Receiving transfer files the library wrote: the files under the names of
// the receiver's layout, the questions, the refusals.
#include "ExchangeFixture.h"

namespace exchangetest {
namespace {

// One combination of the two receives, the sender's variant and the receiver's variant, with the
// folder expected for it. The transfer file is made from the first two flags; the first and the
// third steer the receive.
struct LayoutCase {
    bool yearEnd;
    bool senderFtg;
    bool receiverFtg;
    const char* folder;  // where the closing's files land below the data folder
};

// Runs the same receive for the full 2 x 2 x 2 table of flags at the end of the suite, so a change
// in the folder mapping shows up by case.
class ReceiveLayouts : public ExchangeTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ReceiveLayouts, RestoresTheFilesByteForByteUnderTheMappedNames) {
    const LayoutCase& c = GetParam();
    const auto file = MakeTransferFile(c.yearEnd, c.senderFtg);
    const auto data = Sub("mottagare");
    DialogScript script;
    // The script answers in the order the dialogs come: the file dialog gets the path, then the
    // closing question gets its "Ja".
    script.File(file.string()).Press("Ja");
    Received r;
    Receive(c.yearEnd, data, Dir(file.parent_path()), kOrgNr, c.receiverFtg ? QAMEXCHANGE2_TRUE : QAMEXCHANGE2_FALSE,
            r);
    // An assertion and not an expectation, because the values read below mean something only after
    // a receive that succeeded.
    ASSERT_EQ(r.result, QAMEXCHANGE2_S_OK);

    std::map<std::string, std::string> expected;
    // The expected tree is built from the files that were sent, so "Noter.txt" in the case {true,
    // false, false} is looked for as "Bokslut/2013/Noter.txt".
    for (const auto& [name, bytes] : ClosingFiles()) expected[std::string(c.folder) + "/2013/" + name] = bytes;
    // Comparing the whole tree catches a missing file, changed bytes and a file too many in one
    // step, such as a leftover temporary file.
    EXPECT_EQ(Tree(data), expected);

    // The customer number is handed back to a receiver with the flag off; with the flag on it
    // comes back empty, whatever the sender was.
    EXPECT_EQ(r.kundNr.Str(), c.receiverFtg ? "" : "9999");
    EXPECT_EQ(r.namn.Str(), kNamn);
    EXPECT_EQ(r.orgNr.Str(), kOrgNr);
    EXPECT_EQ(r.companyType.Str(), kCompanyType);
    EXPECT_EQ(r.bokslut.Str(), kClosing);
    // The folder answered is the one the chosen file lay in, not the data folder the closing was
    // unpacked to.
    EXPECT_EQ(r.savePathOut.Str(), Dir(file.parent_path()));

    ASSERT_EQ(script.FileDialogs().size(), 1u);
    EXPECT_EQ(script.FileDialogs()[0].title, U8(u8"Välj fil att återställa"));
    // The wording follows the kind of receive: a year-end closing is called "bokslutet", a group
    // closing "samtrakbokslutet".
    const std::string question =
        c.yearEnd ? U8(u8"Vill du ta emot bokslutet '2013' för Bolaget AB (556036-0793)?")
                  : U8(u8"Vill du ta emot samtrakbokslutet '2013' för Bolaget AB (556036-0793)?");
    EXPECT_TRUE(Contains(script.BoxTexts(), question)) << ::testing::PrintToString(script.BoxTexts());
    EXPECT_TRUE(Contains(script.BoxTexts(), U8(u8"Filen är nu mottagen.")));
}

// With the receiver's flag on, the organisation number names the folder and the other two flags
// make no difference. With it off, the kind of closing picks the word and the sender's flag picks
// the case of its first letter, "Bokslut" against "bokslut". The two spellings are different keys
// in the tree comparison, so they must not be folded together.
INSTANTIATE_TEST_SUITE_P(Exchange, ReceiveLayouts,
                         ::testing::Values(LayoutCase{true, false, false, "Bokslut"},
                                           LayoutCase{true, true, false, "bokslut"},
                                           LayoutCase{true, false, true, "556036-0793"},
                                           LayoutCase{true, true, true, "556036-0793"},
                                           LayoutCase{false, false, false, "Samtrak"},
                                           LayoutCase{false, true, false, "samtrak"},
                                           LayoutCase{false, false, true, "556036-0793"},
                                           LayoutCase{false, true, true, "556036-0793"}));

TEST_F(ExchangeTest, NoToTheClosingQuestionAbortsAndLeavesNothing) {
    for (const bool yearEnd : {true, false}) {
        const auto file = MakeTransferFile(yearEnd, false);
        // A data folder for each round keeps the second check for emptiness independent of the
        // first round.
        const auto data = Sub(yearEnd ? "tom1" : "tom2");
        DialogScript script;
        script.File(file.string()).Press("Nej");
        Received r;
        Receive(yearEnd, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
        EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
        EXPECT_TRUE(Tree(data).empty());
        // The values of the closing are not handed out when the user declines: they stay unset,
        // which is more than being empty.
        EXPECT_FALSE(r.namn.IsSet());
        EXPECT_FALSE(r.savePathOut.IsSet());
        // No answer may be left over. This proves that the "Nej" was used, so the abort came from
        // the question and not from an earlier refusal of the file.
        EXPECT_EQ(script.AnswersLeft(), 0u);
    }
}

TEST_F(ExchangeTest, FilesPresentAreAskedForOnceAndReplacedOnYes) {
    const auto file = MakeTransferFile(true, false);
    const auto data = Sub("mottagare");
    // Two of the closing's files are present, one of them in a subfolder, so a question put per
    // file would be counted twice below.
    WriteFile(data / "Bokslut/2013/Noter.txt", "gammal text");
    WriteFile(data / "Bokslut/2013/Underlag/Stor.txt", "gammal");
    DialogScript script;
    // The first "Ja" accepts the closing, the second one allows the files present to be replaced.
    script.File(file.string()).Press("Ja").Press("Ja");
    Received r;
    Receive(true, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
    ASSERT_EQ(r.result, QAMEXCHANGE2_S_OK);
    // Counts the boxes by a fragment of their text, since the closing question and the final
    // message are in the same list.
    int asked = 0;
    for (const std::string& text : script.BoxTexts())
        if (text.find("En eller flera av filerna") != std::string::npos) ++asked;
    EXPECT_EQ(asked, 1) << ::testing::PrintToString(script.BoxTexts());
    EXPECT_EQ(ReadFile(data / "Bokslut/2013/Noter.txt"), ClosingFiles().at("Noter.txt"));
    EXPECT_EQ(ReadFile(data / "Bokslut/2013/Underlag/Stor.txt"), ClosingFiles().at("Underlag/Stor.txt"));
}

TEST_F(ExchangeTest, NoToReplacingKeepsTheFilesPresent) {
    const auto file = MakeTransferFile(false, false);
    const auto data = Sub("mottagare");
    WriteFile(data / "Samtrak/2013/Noter.txt", "gammal text");
    // The snapshot holds names and bytes, so the comparison at the end finds a replaced file as
    // well as a new one written beside it before the "Nej".
    const auto before = Tree(data);
    DialogScript script;
    script.File(file.string()).Press("Ja").Press("Nej");
    Received r;
    Receive(false, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_EQ(Tree(data), before);
}

TEST_F(ExchangeTest, AClosingOfAnotherCompanyIsRefused) {
    const auto file = MakeTransferFile(true, false);
    const auto data = Sub("mottagare");
    DialogScript script;
    // Only the choice of file is scripted; the refusal is expected without a "Ja" to the closing
    // question.
    script.File(file.string());
    Received r;
    // A number other than the one in the file. The message must show both, the file's first and
    // the receiver's second.
    Receive(true, data, Dir(file.parent_path()), "212000-0142", QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_TRUE(Contains(script.BoxTexts(), U8(u8"Detta bokslut med organisationsnummer '556036-0793' tillhör inte "
                                               u8"detta företag '212000-0142'. Det kan därför inte tas emot.")));
    EXPECT_TRUE(Tree(data).empty());
}

// The receiver's number is compared in its standard form, as the file's is.
TEST_F(ExchangeTest, TheReceiversNumberWithoutHyphenNamesTheSameCompany) {
    const auto file = MakeTransferFile(true, false);
    const auto data = Sub("mottagare");
    DialogScript script;
    script.File(file.string()).Press("Ja");
    Received r;
    Receive(true, data, Dir(file.parent_path()), "5560360793", QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_S_OK);
    // That something landed is enough here; names and bytes are covered by the layout cases above.
    EXPECT_FALSE(Tree(data).empty());
}

TEST_F(ExchangeTest, AFileWithoutOrganisationNumberIsRefused) {
    const auto file = MakeTransferFile(true, false, "");
    const auto data = Sub("mottagare");
    DialogScript script;
    script.File(file.string());
    Received r;
    // The receiver's number is empty too. The two are then equal, and the file must still be
    // refused: two missing numbers are not a match.
    Receive(true, data, Dir(file.parent_path()), "", QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_TRUE(Contains(script.BoxTexts(), "Filen kan inte tas emot eftersom den saknar organisationsnummer."));
    EXPECT_TRUE(Tree(data).empty());
}

// A closing or an organisation number that the receiver would make a folder
// of is refused when it cannot be one.
TEST_F(ExchangeTest, NamesThatCannotBeFoldersAreRefused) {
    struct Case {
        const char* orgNr;
        const char* closing;
        // Decides which name becomes a folder: the closing when false, the organisation number
        // when true.
        bool ftg;
        const char* message;
    };
    // Both names contain a period. The first case has a good number and a bad closing, the second
    // the reverse, and the flag makes the bad one the name that is needed as a folder.
    const Case cases[] = {
        {kOrgNr, "2013.2", false, "Filen kan inte tas emot eftersom bokslutet '2013.2' inte kan vara namn"},
        {"A.B", kClosing, true, "Filen kan inte tas emot eftersom organisationsnumret 'A.B' inte kan vara namn"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto file = MakeTransferFile(true, false, c.orgNr, c.closing);
        const auto data = Sub("mottagare" + std::to_string(++n));
        DialogScript script;
        script.File(file.string()).Press("Ja");
        Received r;
        // The receiver is given the file's own number, so the comparison of companies passes and
        // the refusal must come from the check of the name.
        Receive(true, data, Dir(file.parent_path()), c.orgNr, c.ftg ? QAMEXCHANGE2_TRUE : QAMEXCHANGE2_FALSE, r);
        EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT) << c.message;
        EXPECT_TRUE(Contains(script.BoxTexts(), c.message)) << c.message;
        EXPECT_TRUE(Tree(data).empty());
    }
}

TEST_F(ExchangeTest, AYearEndFileRenamedToAGroupFileIsOfTheWrongType) {
    const auto file = MakeTransferFile(true, false);
    // The new extension is the one a group closing has, while the content still says year-end. The
    // type must therefore be judged by what is in the file.
    const auto renamed = file.parent_path() / "4711_2013.KTS";
    std::filesystem::rename(file, renamed);
    const auto data = Sub("mottagare");
    DialogScript script;
    // After the refusal the user is asked for a file again; cancelling that second dialog ends the
    // receive with an abort.
    script.File(renamed.string()).CancelFile();
    Received r;
    Receive(false, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_TRUE(Contains(script.BoxTexts(), U8(u8"Filen är av fel typ och kan ej användas för att ta emot uppgifter.")));
    EXPECT_TRUE(Tree(data).empty());
}

// A closing in a file of the audit archive type, as older senders wrote
// one, is taken by both receives; its files land in the receiver's layout.
TEST_F(ExchangeTest, AnAuditTypeFileIsAcceptedByBothReceives) {
    const auto source = Sub("avsandare");
    for (const auto& [name, bytes] : ClosingFiles()) WriteFile(source / "2013" / name, bytes);
    for (const bool yearEnd : {true, false}) {
        CraftedTransfer spec;
        spec.archiveType = 16976;
        // The extension follows the receive being tested, as the archive type is the same in both
        // rounds and tells nothing about the kind of closing.
        spec.extension = yearEnd ? "KTB" : "KTS";
        spec.patterns = {"2013\\*.*"};
        const auto named = WriteCraftedTransfer(spec, source, temp.Path() / "in");
        const auto data = Sub(yearEnd ? "ar" : "koncern");
        DialogScript script;
        script.File(named.string()).Press("Ja");
        Received r;
        Receive(yearEnd, data, Dir(named.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
        EXPECT_EQ(r.result, QAMEXCHANGE2_S_OK);
        // The group receive asks with the word "bokslutet" here as well, unlike for a file of the
        // group type.
        EXPECT_TRUE(Contains(script.BoxTexts(), U8(u8"Vill du ta emot bokslutet '2013' för Bolaget AB (556036-0793)?")));
        std::map<std::string, std::string> expected;
        for (const auto& [name, bytes] : ClosingFiles())
            expected[std::string(yearEnd ? "bokslut" : "samtrak") + "/2013/" + name] = bytes;
        EXPECT_EQ(Tree(data), expected);
    }
}

TEST_F(ExchangeTest, ACutFileIsToldAndLeavesTheDataFolderAsItWas) {
    const auto file = MakeTransferFile(true, false);
    const std::string bytes = ReadFile(file);
    // Half the file is gone, so the cut is found before the closing question: the script holds no
    // "Ja", just the cancelling of the next file dialog.
    WriteFile(file, bytes.substr(0, bytes.size() / 2));
    const auto data = Sub("mottagare");
    WriteFile(data / "Bokslut/2013/Noter.txt", "gammal text");
    const auto before = Tree(data);
    DialogScript script;
    script.File(file.string()).CancelFile();
    Received r;
    Receive(true, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_FALSE(script.BoxTexts().empty());
    EXPECT_EQ(Tree(data), before);
}

TEST_F(ExchangeTest, AChangedFileIsToldAndLeavesTheDataFolderAsItWas) {
    const auto file = MakeTransferFile(true, false);
    std::string bytes = ReadFile(file);
    // Damage in the packed data of the large file.
    for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    // The length is unchanged and 64 bytes are inverted, which changes each of them for certain.
    // In a file of 3000 bytes these would be bytes 1000 to 1063.
    WriteFile(file, bytes);
    const auto data = Sub("mottagare");
    WriteFile(data / "Bokslut/2013/Noter.txt", "gammal text");
    const auto before = Tree(data);
    DialogScript script;
    // Unlike for the cut file, a "Ja" is scripted: the header is still readable, so the question
    // is asked and the damage is met later. The old "Noter.txt" must survive even then.
    script.File(file.string()).Press("Ja").CancelFile();
    Received r;
    Receive(true, data, Dir(file.parent_path()), kOrgNr, QAMEXCHANGE2_FALSE, r);
    EXPECT_EQ(r.result, QAMEXCHANGE2_E_ABORT);
    EXPECT_FALSE(script.BoxTexts().empty());
    EXPECT_EQ(Tree(data), before);
}

}  // namespace
}  // namespace exchangetest
