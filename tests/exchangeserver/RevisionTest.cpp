// Audit bases: their header read without unpacking, their receipt with the
// hand-over to the data component, and the send of the sibling program's
// exported files.
#include <QDir>

#include "ExchangeFixture.h"

namespace exchangetest {
namespace {

// Writes an audit basis with the engine as the audit programs do: type
// 16976, submodule "RE", the files below the folder as they lie there.
class CAuditWriter : public CPBackupEx {
public:
    // The path is converted to code page 1252 once, here, because the engine works with that
    // encoding while the tests hold their paths as UTF-8.
    explicit CAuditWriter(const std::filesystem::path& target)
        : CPBackupEx(kModeBackup, "4711_", 16976), m_target(codepage::Utf8ToCp1252(Dir(target))) {
        // Together with the extension below this gives "4711_1.KTR". The underscore and the number
        // are required: the receiving side refuses a name without them.
        SetTargetName("4711_1");
    }
    // Answers the same folder whatever volume is asked for, so the writer runs without a dialog.
    CString AskForVolume(int) override { return m_target; }
    CString GetExtension() override { return "KTR"; }
    // Left empty so that a successful run shows no message and does nothing more in a test.
    void OnSuccess() override {}

private:
    CString m_target;
};

// The calls before the run describe the archive from the outside in: info entry, module,
// submodule, then the files. The number is a parameter so that the header tests can store one that
// is not in standard form.
std::filesystem::path WriteAuditBasis(const std::filesystem::path& source, const std::filesystem::path& target,
                                      const std::string& orgNr = kOrgNr) {
    std::filesystem::create_directories(target);
    CAuditWriter writer(target);
    writer.AddInfoEntry("CompanyType", "AB");
    // The module's text carries three values parted by tabs: name, organisation number and
    // closing. The header tests read these back. The customer number is not among them.
    writer.AddModule(codepage::Utf8ToCp1252(std::string(kNamn) + "\t" + orgNr + "\t" + kClosing),
                     codepage::Utf8ToCp1252(Dir(source)));
    writer.AddSubmodule("RE");
    writer.AddFolder("QAMData\\Transfer\\*.*");
    // A plain expectation, since the fatal assertions of the test library cannot be used in a
    // function that returns a value. A failed run is reported, and the path is returned all the
    // same.
    EXPECT_EQ(writer.Run(codepage::Utf8ToCp1252(Dir(source))), 1);
    return target / "4711_1.KTR";
}

// The data component of a host: every call written down, the answers as
// the test says.
struct RecordingComponent {
    // One text for each call, with its arguments, so that a test can compare order and arguments
    // in one step.
    std::vector<std::string> calls;
    QAMExchange2Bool openAnswer = QAMEXCHANGE2_TRUE;
    QAMExchange2Bool readAnswer = QAMEXCHANGE2_TRUE;
    // Where the recorder looks while it is being called. A test that lets the reading take place
    // and checks the data must set it first.
    std::filesystem::path transferFolder;
    bool dataThereWhenRead = false;
    // The files of the transfer folder, with their bytes, when it was read.
    std::map<std::string, std::string> filesWhenRead;

    // Builds the table of functions the library calls. The lambdas capture nothing, as they must
    // convert to plain function pointers, and reach the recorder through the context pointer. The
    // recorder must therefore stay at its address for as long as the table is in use.
    QAMExchange2DataComponent Calls() {
        QAMExchange2DataComponent c{};
        c.context = this;
        c.Open = [](void* self, const char* tag, QAMExchange2Bool* answer) -> QAMExchange2Result {
            auto* r = static_cast<RecordingComponent*>(self);
            r->calls.push_back(std::string("Open ") + tag);
            *answer = r->openAnswer;
            return QAMEXCHANGE2_S_OK;
        };
        c.ReadFolder = [](void* self, const char* folder, QAMExchange2Bool flag,
                          QAMExchange2Bool* answer) -> QAMExchange2Result {
            auto* r = static_cast<RecordingComponent*>(self);
            // The flag is written as a number, which lets the tests tell -1 from any other value
            // that would count as true in C++.
            r->calls.push_back(std::string("ReadFolder ") + folder + " " + std::to_string(flag));
            // The folder has to be looked at during the call, because the library removes it
            // before the receipt returns.
            r->dataThereWhenRead = std::filesystem::exists(r->transferFolder / "RAKAR.DBF");
            r->filesWhenRead = Tree(r->transferFolder);
            *answer = r->readAnswer;
            return QAMEXCHANGE2_S_OK;
        };
        c.Finish = [](void* self) -> QAMExchange2Result {
            static_cast<RecordingComponent*>(self)->calls.push_back("Finish");
            return QAMEXCHANGE2_S_OK;
        };
        return c;
    }
};

// The component handed to the library while the object lives.
class ComponentInstalled {
public:
    // The table is kept as a member because the library is given its address. Declare the recorder
    // before this object, so that it is destroyed after the table has been withdrawn.
    explicit ComponentInstalled(RecordingComponent& component) : m_calls(component.Calls()) {
        Api().SetDataComponent(&m_calls);
    }
    // Withdrawing the component also protects the tests that follow: the one without a component
    // depends on none being left installed.
    ~ComponentInstalled() { Api().SetDataComponent(nullptr); }

private:
    QAMExchange2DataComponent m_calls;
};

// Adds to the common fixture a ready-made audit basis, written by the engine itself and placed in
// the folder "in".
class RevisionTest : public ExchangeTest {
protected:
    // An audit basis whose unpacked data hold RAKAR.DBF (or not).
    std::filesystem::path AuditFile(bool withRakar) {
        const auto source = Sub("qam");
        // Either way there are two files to unpack, so a missing hand-over can be due to the name
        // of this one and not to an empty folder.
        WriteFile(source / "QAMData/Transfer" / (withRakar ? "RAKAR.DBF" : "ANNAN.DBF"), "dbase");
        WriteFile(source / "QAMData/Transfer/GRUND.DBF", "grund");
        return WriteAuditBasis(source, temp.Path() / "in");
    }
};

struct HandOverCase {
    QAMExchange2Bool openAnswer;
    QAMExchange2Bool readAnswer;
    // Counts from the first call: 2 means that the component was opened and asked to read, but not
    // told to finish.
    int calls;  // how many of the three calls are made
};

// Joins the audit basis of the fixture with a table of answers, to show how far the hand-over goes
// for each pair.
class HandOver : public RevisionTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, TheThreeCallsInOrderStopAtAFalseAnswer) {
    const HandOverCase& c = GetParam();
    const auto file = AuditFile(true);
    const auto save = Sub("spara");
    RecordingComponent component;
    component.openAnswer = c.openAnswer;
    component.readAnswer = c.readAnswer;
    component.transferFolder = save / "QAMData/Transfer";
    // Must live until the receipt has returned, since the calls are made during it.
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_S_OK);
    // The component is given the save folder and not the transfer folder below it, and the flag is
    // passed as -1.
    const std::vector<std::string> all = {"Open SMTK", "ReadFolder " + Dir(save) + " -1", "Finish"};
    // The expected calls are the first ones of the full list. With calls = 2 this is "Open SMTK"
    // and "ReadFolder", and a "Finish" after a false answer would fail the comparison.
    EXPECT_EQ(component.calls, std::vector<std::string>(all.begin(), all.begin() + c.calls));
    // When the component was not opened the folder was never looked at, so the recorder's flag
    // says nothing.
    if (c.calls >= 2) {
        EXPECT_TRUE(component.dataThereWhenRead);
    }
    // The unpacked data are temporary and go in all four cases, also when the component declined
    // them.
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer"));
    // A false answer is not an error to the library: the result is still success and the user is
    // told nothing.
    EXPECT_TRUE(script.BoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Exchange, HandOver,
                         ::testing::Values(HandOverCase{QAMEXCHANGE2_TRUE, QAMEXCHANGE2_TRUE, 3},
                                           HandOverCase{QAMEXCHANGE2_TRUE, QAMEXCHANGE2_FALSE, 2},
                                           // Only -1 is true.
                                           HandOverCase{1, QAMEXCHANGE2_TRUE, 1},
                                           HandOverCase{QAMEXCHANGE2_FALSE, QAMEXCHANGE2_TRUE, 1}));

TEST_F(RevisionTest, WithoutRakarTheComponentIsNeverCalled) {
    // The basis holds "ANNAN.DBF" in place of "RAKAR.DBF", the file whose presence decides whether
    // the component is called.
    const auto file = AuditFile(false);
    const auto save = Sub("spara");
    RecordingComponent component;
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_S_OK);
    EXPECT_TRUE(component.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer"));
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer/RAKAR.DBF"));
}

TEST_F(RevisionTest, WithoutAComponentTheUserIsToldAndTheReceiptStands) {
    const auto file = AuditFile(true);
    const auto save = Sub("spara");
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_S_OK);
    // The missing component is told once, as a message. It does not turn the receipt into a
    // failure, and the unpacked data are removed as usual.
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{U8(u8"Klassen är inte registrerad.")});
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer"));
}

// A receipt that fails is no receipt: the transfer folder goes all the same.
TEST_F(RevisionTest, ADamagedReceiptAnswersAbortAndStillClearsTheTransferFolder) {
    const auto file = AuditFile(true);
    const std::string bytes = ReadFile(file);
    // The last 60 bytes are cut off. The name and the start of the file are intact, so it passes
    // the check of the name.
    WriteFile(file, bytes.substr(0, bytes.size() - 60));
    const auto save = Sub("spara");
    RecordingComponent component;
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_E_ABORT);
    EXPECT_EQ(script.BoxTexts().size(), 1u);
    // Incomplete data must not reach the component, so no call at all may have been made, not even
    // the opening one.
    EXPECT_TRUE(component.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer"));
}

// The data are unpacked into a transfer folder of their own: what lay there
// before (left by an earlier receipt, or put there by anyone who may write
// in the save folder) is neither handed over nor asked about.
TEST_F(RevisionTest, WhatLayInTheTransferFolderBeforeIsNeverHandedOver) {
    const auto file = AuditFile(true);
    const auto save = Sub("spara");
    // One planted file has a name the archive also holds, the other a name it lacks. The first
    // would show up as old bytes, the second as a file too many.
    WriteFile(save / "QAMData/Transfer/RAKAR.DBF", "planterad");
    WriteFile(save / "QAMData/Transfer/EXTRA.DBF", "planterad");
    RecordingComponent component;
    component.transferFolder = save / "QAMData/Transfer";
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_S_OK);
    EXPECT_TRUE(script.BoxTexts().empty()) << ::testing::PrintToString(script.BoxTexts());
    // Exactly the two files of the archive with the archive's bytes: "dbase" and not "planterad",
    // and no "EXTRA.DBF".
    EXPECT_EQ(component.filesWhenRead,
              (std::map<std::string, std::string>{{"GRUND.DBF", "grund"}, {"RAKAR.DBF", "dbase"}}));
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer"));
}

// The folder the transfer folder is made in: a link there is not followed.
TEST_F(RevisionTest, AQamDataFolderThatIsALinkIsNotFollowed) {
    const auto file = AuditFile(true);
    const auto save = Sub("spara");
    const auto outside = Sub("utanfor");
    // A file lies where the link would lead, so both clearing the transfer folder and unpacking
    // into it would leave a trace outside.
    WriteFile(outside / "Transfer/RAKAR.DBF", "utanför");
    const auto before = Tree(outside);
    std::filesystem::create_directory_symlink(outside, save / "QAMData");
    RecordingComponent component;
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_E_ABORT);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{U8(u8"Det gick inte att skapa en temporär datakatalog.")});
    EXPECT_TRUE(component.calls.empty());
    // Nothing outside may be added, changed or removed, and the link itself must be left standing,
    // as the last check says.
    EXPECT_EQ(Tree(outside), before);
    EXPECT_TRUE(std::filesystem::is_symlink(save / "QAMData"));
}

struct AuditNameCase {
    // Becomes the last part of the test's name, so it may hold letters and digits but no spaces or
    // hyphens.
    const char* name;
    const char* sent;     // below the sender's folder, beside its RAKAR.DBF
    const char* pattern;  // what the file takes of it
    const char* shown;    // the name the refusal shows
    // A part of the name the file carries, written over in the file's
    // bytes by another of the same length (a sender of another make).
    const char* carried = nullptr;
    const char* carriedAs = nullptr;
};
// Found by the test library through the parameter's namespace. Without it a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const AuditNameCase& c, std::ostream* out) { *out << c.name; }

class AuditBasisNames : public RevisionTest, public ::testing::WithParamInterface<AuditNameCase> {};

// An audit basis holds the data of the transfer folder and nothing else:
// any other name is refused before a file takes it, and nothing of the
// file stays in the save folder.
TEST_P(AuditBasisNames, OutsideTheTransferFolderAreRefused) {
    const AuditNameCase& c = GetParam();
    const auto source = Sub("qam");
    // Each archive also holds the file that is allowed, so the refusal is caused by the other name
    // and not by an archive without usable data.
    WriteFile(source / "QAMData/Transfer/RAKAR.DBF", "dbase");
    WriteFile(source / c.sent, "ny");
    CraftedTransfer spec;
    spec.archiveType = 16976;
    spec.extension = "KTR";
    spec.name = "4711_1";
    spec.submodule = "RE";
    spec.patterns = {"QAMData\\Transfer\\*.*", c.pattern};
    const auto file = WriteCraftedTransfer(spec, source, temp.Path() / "in");
    // The writer takes its names from the disk and cannot produce a separator inside a level, so
    // the finished file is altered instead. Equal lengths keep the positions of everything that
    // follows.
    if (c.carried) {
        std::string bytes = TempFolder::ReadText(file.string());
        int replaced = 0;
        // The search starts from the beginning each time. It comes to an end because the
        // replacement does not contain the text searched for.
        for (size_t at; (at = bytes.find(c.carried)) != std::string::npos; ++replaced)
            bytes.replace(at, std::string(c.carried).size(), c.carriedAs);
        // Without a hit the case would test an unaltered file and prove nothing about the name it
        // is meant for.
        ASSERT_GT(replaced, 0);
        TempFolder::WriteText(file.string(), bytes);
    }
    const auto save = Sub("spara");
    // A file of the same name is already in the save folder, so an overwriting would show in the
    // comparison even if no new file appeared.
    WriteFile(save / c.sent, "gammal");
    const auto before = Tree(save);
    RecordingComponent component;
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_E_ABORT);
    EXPECT_TRUE(component.calls.empty());
    EXPECT_EQ(Tree(save), before);
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer"));
    // One message and no question: the refusal names the offending file with the separators the
    // archive carries, which in the last case is a mix of both kinds.
    EXPECT_EQ(script.BoxTexts(),
              std::vector<std::string>{U8(u8"Filen kan inte tas emot eftersom filen '") + c.shown +
                                       U8(u8"' i den inte hör till revisionsunderlaget. Ingenting har ändrats.")});
}

// Beyond plainly foreign folders, the cases try near misses: a wrong file in the right folder, and
// an exported name one level too deep or one level too high. This shows that folder and name are
// judged together.
INSTANTIATE_TEST_SUITE_P(Exchange, AuditBasisNames,
                         ::testing::Values(AuditNameCase{"AGroupOfTheSaveFolder", "Samtrak/Koncern/BIN/SAMKDATA.BIN",
                                                         "Samtrak\\*.*", "Samtrak\\Koncern\\BIN\\SAMKDATA.BIN"},
                                           AuditNameCase{"BesideTheTransferFolder", "QAMData/Annan/X.DBF",
                                                         "QAMData\\Annan\\*.*", "QAMData\\Annan\\X.DBF"},
                                           AuditNameCase{"AnotherFileOfSieLager", "SIE-lager/ANNAT.SE",
                                                         "SIE-lager\\*.*", "SIE-lager\\ANNAT.SE"},
                                           AuditNameCase{"AnExportedNameBelowAnotherFolder", "SIE-lager/Annan/BSL2REV.SE",
                                                         "SIE-lager\\Annan\\*.*",
                                                         "SIE-lager\\Annan\\BSL2REV.SE"},
                                           AuditNameCase{"AnExportedNameOutsideSieLager", "BSL2REV.SE",
                                                         "BSL2REV*.*", "BSL2REV.SE"},
                                           // A '/' inside a level parts it on the disk: the file would
                                           // lie below "x", which no pattern names.
                                           AuditNameCase{"ASlashInsideALevel", "SIE-lager/BSL2REV/x/ANNAT.SE",
                                                         "SIE-lager\\BSL2REV\\x\\*.*",
                                                         "SIE-lager\\BSL2REV/x/ANNAT.SE", "BSL2REV\\x\\ANNAT",
                                                         "BSL2REV/x/ANNAT"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tag the component is opened with is a setting of the library.
TEST_F(RevisionTest, TheCallerTagComesFromTheSettings) {
    // The settings live below this folder. It must be set, as a path cannot be built from a null
    // pointer.
    const char* config = getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    const std::filesystem::path ini = std::filesystem::path(config) / "XELD/XELD QAMExchange/QAMEXCHANGE.INI";
    WriteFile(ini, "[XELD QAMExchange]\r\nDataComponentTag=ABCD\r\n");
    const auto file = AuditFile(true);
    const auto save = Sub("spara");
    RecordingComponent component;
    // The false answer ends the hand-over after the opening call, which is the one that carries
    // the tag.
    component.openAnswer = QAMEXCHANGE2_FALSE;
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_S_OK);
    // Removed so that later tests meet the default tag again; the hand-over cases expect "SMTK".
    std::filesystem::remove(ini);
    EXPECT_EQ(component.calls, std::vector<std::string>{"Open ABCD"});
}

TEST_F(RevisionTest, NamesWithoutUnderscoreOrFilesMissingAreRefused) {
    const auto file = AuditFile(true);
    const auto renamed = file.parent_path() / "4711.KTR";
    // A copy with intact content, so the name is the sole reason for the refusal. The original
    // stays for the other blocks.
    std::filesystem::copy_file(file, renamed);
    const auto save = Sub("spara");
    {
        DialogScript script;
        EXPECT_EQ(Api().ReceiveRevision(handle, renamed.c_str(), Dir(save).c_str()), QAMEXCHANGE2_E_ABORT);
        const std::string told = U8(u8"Filen '") + renamed.string() +
                                 U8(u8"' kan ej användas för att ta emot uppgifter. Filnamnet måste vara av formen "
                                    u8"'namn_x' där x är filnummret, vanligtvis 1.");
        EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{told});
    }
    {
        DialogScript script;
        Out orgNr, kundNr, namn, rakAr;
        // Reading the header applies the same rule for names as the receipt does, and leaves its
        // values unset.
        EXPECT_EQ(Api().GetRevisionInfo(handle, renamed.c_str(), &orgNr, &kundNr, &namn, &rakAr),
                  QAMEXCHANGE2_E_ABORT);
        EXPECT_EQ(script.BoxTexts().size(), 1u);
        EXPECT_FALSE(kundNr.IsSet());
    }
    {
        DialogScript script;
        // The name is well formed but there is no such file. The answer is an abort without a
        // message, unlike for a bad name.
        const auto missing = file.parent_path() / "4711_9.KTR";
        EXPECT_EQ(Api().ReceiveRevision(handle, missing.c_str(), Dir(save).c_str()), QAMEXCHANGE2_E_ABORT);
        EXPECT_TRUE(script.BoxTexts().empty());
    }
}

struct HeaderCase {
    // The number as it is written into the module's text, without any check by the writer.
    const char* stored;
    const char* read;
};

class RevisionHeader : public RevisionTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(RevisionHeader, TheFourValuesOfTheHeader) {
    const auto source = Sub("qam");
    WriteFile(source / "QAMData/Transfer/RAKAR.DBF", "dbase");
    const auto file = WriteAuditBasis(source, temp.Path() / "in", GetParam().stored);
    // Taken after the basis was written and over the whole temporary folder, so files unpacked
    // anywhere in it would be noticed.
    const auto before = Tree(temp.Path());
    Out orgNr, kundNr, namn, rakAr;
    ASSERT_EQ(Api().GetRevisionInfo(handle, file.c_str(), &orgNr, &kundNr, &namn, &rakAr), QAMEXCHANGE2_S_OK);
    EXPECT_EQ(orgNr.Str(), GetParam().read);
    // This is the part of the file's name before the underscore; the module's text does not hold
    // it.
    EXPECT_EQ(kundNr.Str(), "4711");
    EXPECT_EQ(namn.Str(), kNamn);
    EXPECT_EQ(rakAr.Str(), kClosing);
    // Nothing is unpacked.
    EXPECT_EQ(Tree(temp.Path()), before);
}

// Ten digits get their hyphen after the sixth. A text that is too long or too short is neither
// changed nor refused.
INSTANTIATE_TEST_SUITE_P(Exchange, RevisionHeader,
                         ::testing::Values(HeaderCase{"556036-0793", "556036-0793"},
                                           // Normalised to the standard form.
                                           HeaderCase{"5560360793", "556036-0793"},
                                           // Not a valid number: kept as it stands.
                                           HeaderCase{"1234567890123", "1234567890123"},
                                           HeaderCase{"12345", "12345"}));

TEST_F(RevisionTest, SendingTheExportedFilesWithoutASaveFolderUsesSieLagerInsidePath) {
    const auto path = Sub("kund");
    // Two files to be sent, one beside them that must stay out, and a transfer folder that must be
    // cleared and not packed.
    WriteFile(path / "SIE-lager/BSL2REV.SE", "#FLAGGA 0\n");
    WriteFile(path / "SIE-lager/BSLEXPORT.XML", "<x/>");
    WriteFile(path / "SIE-lager/ANNAT.TXT", "annat");
    WriteFile(path / "QAMData/Transfer/RAKAR.DBF", "tillfällig");
    DialogScript script;
    Out savePathOut;
    // The empty text is the save folder, which makes the library choose one itself. The last flag
    // is false, and the closing message is therefore shown.
    ASSERT_EQ(Api().SendRevisionUtanQAM(handle, kKundNr, kNamn, kOrgNr, kClosing, Dir(path).c_str(),
                                        QAMEXCHANGE2_FALSE, "", &savePathOut, QAMEXCHANGE2_FALSE, QAMEXCHANGE2_FALSE),
              QAMEXCHANGE2_S_OK);
    // The folder is answered without a slash at its end, unlike a folder the caller gave.
    EXPECT_EQ(savePathOut.Str(), Dir(path) + "SIE-lager");
    const auto file = path / "SIE-lager/4711_1.KTR";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(script.FileDialogs().empty());
    EXPECT_EQ(script.BoxTexts(),
              std::vector<std::string>{U8(u8"Filen '4711_1.KTR' innehållande revisionsunderlaget för räkenskapsåret "
                                          u8"'2013' är nu klar för att skickas iväg.")});
    // The transfer folder of the data component goes.
    EXPECT_FALSE(std::filesystem::exists(path / "QAMData/Transfer"));
    // The archive is read directly and not through a receipt, so an error shared by sending and
    // receiving cannot hide here.
    const ArchiveIndex index = ReadArchiveIndex(file);
    EXPECT_EQ(index.archiveType, 16976);
    EXPECT_EQ(index.submodules, std::vector<std::string>{"RE"});
    // Copied and sorted because the order of the files in the archive is not part of what is
    // tested.
    std::vector<std::string> files = index.files;
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"SIE-lager\\BSL2REV.SE", "SIE-lager\\BSLEXPORT.XML"}));
}

// The audit basis the server sends is one it receives: the sibling
// program's exported files come back to their place in the save folder,
// byte for byte, and without "RAKAR.DBF" no component is asked for.
TEST_F(RevisionTest, TheServersOwnAuditBasisIsReceivedIntoItsPlace) {
    const auto path = Sub("kund");
    // The names vary on purpose: a year after the prefix, an extension in small letters, and an
    // attachment in a subfolder. The receiving side must accept all that the sending side picks.
    WriteFile(path / "SIE-lager/BSL2REV_2013.se", "#FLAGGA 0\r\n#RAR 0 20130101 20131231\r\n");
    WriteFile(path / "SIE-lager/BSLEXPORT.XML", "<bokslut/>");
    WriteFile(path / "SIE-lager/BSL2REV_bilagor/BSL2REV_1.txt", "bilaga");
    WriteFile(path / "SIE-lager/ANNAT.TXT", "annat");
    Out savePathOut;
    {
        // The sending has a script of its own, so the list of messages checked after the receipt
        // holds nothing from it.
        DialogScript script;
        ASSERT_EQ(Api().SendRevisionUtanQAM(handle, kKundNr, kNamn, kOrgNr, kClosing, Dir(path).c_str(),
                                            QAMEXCHANGE2_FALSE, "", &savePathOut, QAMEXCHANGE2_FALSE,
                                            QAMEXCHANGE2_TRUE),
                  QAMEXCHANGE2_S_OK);
    }
    const auto file = path / "SIE-lager/4711_1.KTR";
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto save = Sub("spara");
    RecordingComponent component;
    const ComponentInstalled installed(component);
    DialogScript script;
    EXPECT_EQ(Api().ReceiveRevision(handle, file.c_str(), Dir(save).c_str()), QAMEXCHANGE2_S_OK);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{});
    EXPECT_TRUE(component.calls.empty());
    std::map<std::string, std::string> sent = Tree(path / "SIE-lager");
    // The stray file was not sent, and the archive lies in the very folder it was made from. Both
    // are taken out before the trees are compared.
    sent.erase("ANNAT.TXT");
    sent.erase("4711_1.KTR");
    // Guards the comparison: were the exported files missing, two trees with too little in them
    // could still be equal.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Tree(save / "SIE-lager"), sent);
    EXPECT_FALSE(std::filesystem::exists(save / "QAMData/Transfer"));
}

// A header that cannot be read is no header: not an empty success.
TEST_F(RevisionTest, ACutFilesHeaderIsNotRead) {
    const auto source = Sub("qam");
    WriteFile(source / "QAMData/Transfer/RAKAR.DBF", std::string(50000, 'x'));
    const auto file = WriteAuditBasis(source, temp.Path() / "in");
    const std::string bytes = ReadFile(file);
    // Just the last 40 bytes are missing, and the start of the file is as it was. The header must
    // be refused even so.
    WriteFile(file, bytes.substr(0, bytes.size() - 40));
    DialogScript script;
    Out orgNr, kundNr, namn, rakAr;
    EXPECT_EQ(Api().GetRevisionInfo(handle, file.c_str(), &orgNr, &kundNr, &namn, &rakAr), QAMEXCHANGE2_E_ABORT);
    // The caller can tell the failure from an empty number, as the value is not set at all.
    EXPECT_FALSE(orgNr.IsSet());
    EXPECT_EQ(script.BoxTexts().size(), 1u);
}

// The file goes where the caller asked and where the answer says.
TEST_F(RevisionTest, ASaveFolderGivenTakesTheFile) {
    const auto path = Sub("kund");
    WriteFile(path / "SIE-lager/BSL2REV.SE", "#FLAGGA 0\n");
    const auto target = Sub("ut");
    DialogScript script;
    Out savePathOut;
    // The save folder is given this time, and the flag after the answer is true, which makes the
    // organisation number the first part of the file's name.
    ASSERT_EQ(Api().SendRevisionUtanQAM(handle, kKundNr, kNamn, kOrgNr, kClosing, Dir(path).c_str(),
                                        QAMEXCHANGE2_FALSE, Dir(target).c_str(), &savePathOut, QAMEXCHANGE2_TRUE,
                                        QAMEXCHANGE2_TRUE),
              QAMEXCHANGE2_S_OK);
    EXPECT_EQ(savePathOut.Str(), Dir(target));
    // The company version names the file by the organisation number.
    EXPECT_TRUE(std::filesystem::exists(target / "556036-0793_1.KTR"));
    // The default folder must not get a second copy, although the exported files lie there.
    EXPECT_FALSE(std::filesystem::exists(path / "SIE-lager/556036-0793_1.KTR"));
}

TEST_F(RevisionTest, APathWithoutItsSlashGivesASiblingFolder) {
    const auto path = Sub("kund");
    WriteFile(path / "SIE-lager/BSL2REV.SE", "#FLAGGA 0\n");
    // The folder beside "kund" is made beforehand; the result shows that the file is placed in it.
    Sub("kundSIE-lager");
    DialogScript script;
    Out savePathOut;
    std::string bare = Dir(path);
    // The path now ends in "kund" without a slash. The library appends its folder name as it is,
    // so "kund" and "SIE-lager" become "kundSIE-lager".
    bare.pop_back();
    ASSERT_EQ(Api().SendRevisionUtanQAM(handle, kKundNr, kNamn, kOrgNr, kClosing, bare.c_str(), QAMEXCHANGE2_FALSE,
                                        "", &savePathOut, QAMEXCHANGE2_FALSE, QAMEXCHANGE2_TRUE),
              QAMEXCHANGE2_S_OK);
    // The answer repeats the joined text, so the caller finds the file where it was really written
    // and not in the folder the exported files came from.
    EXPECT_EQ(savePathOut.Str(), bare + "SIE-lager");
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "kundSIE-lager/4711_1.KTR"));
    // Embedded: no closing message.
    EXPECT_TRUE(script.BoxTexts().empty());
}

}  // namespace
}  // namespace exchangetest
