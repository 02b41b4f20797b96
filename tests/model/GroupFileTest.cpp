// The group data file: golden bytes of a new group, a committed group of
// three companies read and saved byte for byte, and synthetic files of the
// older versions with their defaults and the questions of older program
// years.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GroupFileBuilder.h"
#include "GroupTestSupport.h"
#include "foundation/env/IniFile.h"
#include "model/services/ReportCtrl.h"

namespace {

using namespace modeltest;

// The directory is a macro from the build, so the path doesn't depend on where the test is
// started. In update mode ExpectSavedAs writes to this same path.
std::string DataFile(const char* name) { return std::string(SAMTRAK_TEST_DATA_DIR) + "/" + name; }

// Adds saving, reading and settings helpers to the shared group fixture. The tests go through Read
// for byte images and through ExpectSavedAs for whole-file comparisons; both use the one data file
// below the test's folder.
class GroupFileTest : public GroupTest {
protected:
    // SetExePath points the application's settings at an ini file in this test's folder. The name
    // is held outside the group, so it is emptied here before the base class tears down; otherwise
    // it would carry over into the next test.
    void TearDown() override {
        SetAppSettingsFile(CString(), CString());
        GroupTest::TearDown();
    }

    // Saves the group and compares the data file with the committed one
    // (SAMTRAK_UPDATE_GOLDEN writes it instead).
    void ExpectSavedAs(const char* golden) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run.
        ASSERT_TRUE(group.SaveFile());
        const Bytes saved = TempFolder::ReadAll(GroupFile(folder));
        // The skip likewise returns from this helper alone. In update mode the calling test goes
        // on with its remaining checks but is reported as skipped.
        if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
            TempFolder::WriteAll(DataFile(golden), saved);
            GTEST_SKIP() << "golden file written";
        }
        const Bytes expected = TempFolder::ReadAll(DataFile(golden));
        // A difference in size reports both numbers, while a difference in content below reports
        // only the file's name and leaves the bytes in the ".actual" file.
        EXPECT_EQ(saved.size(), expected.size());
        if (saved != expected) {
            // The bytes written, beside the test program, for a closer look.
            TempFolder::WriteAll(std::string(SAMTRAK_TEST_BINARY_DIR) + "/" + golden + ".actual", saved);
            ADD_FAILURE() << golden << " differs; see " << golden << ".actual";
        }
    }

    // The flag starts out true, so a test that finds it false afterwards knows that the read
    // cleared it and did not just leave it alone.
    int Read(const Bytes& bytes) {
        cancelled = true;
        return ReadGroupBytes(group, folder, bytes, cancelled);
    }

    // An older program year's executable named in the application's
    // settings.
    void SetExePath(const char* key) {
        // The folder's path is UTF-8 while the settings call takes code page 1252, hence the
        // conversion below. The key decides which question an older file brings: with it
        // "&Konvertera", without it "&Öppna ändå". No executable is created at the path written
        // here.
        const std::string ini = folder.Native("samtrak.ini");
        TempFolder::WriteText(ini, std::string("[Samtrak]\r\n") + key + "=/opt/samtrak/Samtrak.exe\r\n");
        SetAppSettingsFile(codepage::Utf8ToCp1252(ini), "Samtrak");
    }

    bool cancelled = false;
};

TEST_F(GroupFileTest, ANewGroupWithoutCompanies) {
    group.m_bOpen = 1;  // as the shell's new-group command leaves it
    ExpectSavedAs("group_empty.bin");
    const Bytes saved = TempFolder::ReadAll(GroupFile(folder));
    // These ten bytes are the magic and the version, the same stretch that the fuzz test leaves
    // unchanged. The size check below must come first, as the comparison takes ten bytes without
    // looking at the length.
    const Bytes start = {0x03, 0x00, 0x51, 0x5A, 0x58, 0x00, 0x73, 0x00, 0x00, 0x00};
    ASSERT_GE(saved.size(), start.size());
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 10), start);
    EXPECT_FALSE(folder.Exists("Koncern/bin/Valuta.mal"));  // an empty table writes nothing
    EXPECT_FALSE(folder.Exists("Koncern/bin/~SamkData.tmp"));
    EXPECT_TRUE(messages.boxes.empty());

    // It reads back; the size was never chosen, as the kind was not.
    group.m_bOpen = 0;
    ASSERT_EQ(ReadGroupFile(group, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
    // The flag was set to 0 just before the read, so the 1 comes from reading the file.
    EXPECT_EQ(group.m_bOpen, 1);
    EXPECT_EQ(group.IsModified(), 1);
    EXPECT_EQ(group.m_bStorlekSatt, 0);
    EXPECT_EQ(group.m_nBokslutTyp, CBaseBokfData::kBokslutEjVald);
    EXPECT_EQ(group.m_strAntalAktier, "xx aktier");
    EXPECT_EQ(group.m_ValutaData.GetSize(), 2);  // the program's template currencies
}

// Ties the committed fixture to BuildThreeCompanyGroup. If the builder or the file format changes,
// this test fails first, and running it with SAMTRAK_UPDATE_GOLDEN rewrites the fixture that the
// identity test and the fuzz test read.
TEST_F(GroupFileTest, TheBuiltGroupIsTheCommittedFixture) {
    BuildThreeCompanyGroup(group);
    // Saved as the program leaves a group: recalculated, as opening it
    // recalculates it again.
    group.m_KolumnHanterare.RecalcAll(false, nullptr);
    ExpectSavedAs("group_three_companies.bin");
    // The counterpart of the empty group, whose save leaves no such file.
    EXPECT_TRUE(folder.Exists("Koncern/bin/Valuta.mal"));
}

TEST_F(GroupFileTest, TheFixtureReadsAndSavesIdentically) {
    const Bytes fixture = TempFolder::ReadAll(DataFile("group_three_companies.bin"));
    ASSERT_FALSE(fixture.empty());
    int recalculations = 0;
    ShellServices().refreshDocumentTree = [&] { ++recalculations; };
    // Nothing is queued as an answer: a file of the current version is read without a question.
    ASSERT_EQ(Read(fixture), CSamtrakData::kReadOK);
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(messages.boxes.empty());
    // The version being read is kept only while the read runs. It is back at -1 after success
    // here, and the tests below expect the same after a failed, declined or probing read.
    EXPECT_EQ(GetReadFileVersion(), -1);

    // What the file holds.
    ASSERT_EQ(group.m_BolagHanterare.GetSize(), 3);
    EXPECT_EQ(group.m_BolagHanterare.GetAt(1)->m_strNamn, "Dotter AB");
    EXPECT_EQ(group.m_BolagHanterare.GetAt(1)->m_strValuta, "EUR");
    EXPECT_EQ(group.m_BolagHanterare.GetAt(2)->m_KontoHanterare.GetSize(), 2);
    EXPECT_EQ(group.m_KolumnHanterare.GetRowCount(), static_cast<int>(TestTableRows().size()));
    EXPECT_EQ(StoredText(group.m_KolumnHanterareFg.m_FgSamtrak.GetAt(RowOf("NO"))), "-2700");
    ASSERT_EQ(group.m_DocHant.GetSize(), 1);
    ASSERT_EQ(group.m_DocHant.GetVerifLista().GetSize(), 2);
    EXPECT_TRUE(group.m_DocHant.GetVerifLista().GetAt(1)->m_bBalansForm);
    EXPECT_EQ(group.m_DocHant.GetVerifLista().FindByWorksheetId(1)->GetRowCount(), 2);
    ASSERT_EQ(group.m_DocHantFg.GetSize(), 1);
    EXPECT_EQ(group.m_DocHantFg.GetAt(0)->GetTyp(), CDocTempl::kTypBilForvarv);
    EXPECT_EQ(group.m_DocHantFg.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(group.m_bLastBokslut, 1);
    EXPECT_EQ(group.m_strLastAv, "AB");
    EXPECT_EQ(group.m_nRegelverk, 3);
    EXPECT_EQ(group.m_Enhet.GetEnhet(), CEnhet::kTusen);
    EXPECT_FALSE(group.m_bAutoNumrering);
    // The launch data lands in the application data and not in the group itself, which is why it
    // is looked up through GroupKHAppData.
    EXPECT_EQ(GroupKHAppData().m_board.md, "Anna Andersson");
    EXPECT_EQ(group.GetFtgUppgiftVarde(23, false), "Värde");
    EXPECT_EQ(group.m_strAntalAktier, "1 000 aktier");
    EXPECT_EQ(group.m_nEnhet2, 1);

    ExpectSavedAs("group_three_companies.bin");
    // Compares with the bytes loaded at the start. This still tests the round trip in update mode,
    // where ExpectSavedAs writes the golden file without comparing.
    EXPECT_EQ(TempFolder::ReadAll(GroupFile(folder)), fixture);
}

TEST_F(GroupFileTest, FilesThatCannotBeRead) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // Each damaged file starts from the builder's valid defaults and changes one field, so the
    // failure can only come from that field.
    StoredGroup badMagic;
    badMagic.magic = "QZY";
    StoredGroup badMode;
    badMode.periodTyp = 3;
    // At the current version the last thing written is the four-byte count of the marks block.
    // Taking off three bytes leaves one byte of it, so everything before reads whole and only the
    // final field is cut.
    Bytes cut = BuildGroupFile(kSamtrakFileVersion);
    cut.resize(cut.size() - 3);
    // 116 is one above the current version 115 and is the only case with a message of its own; the
    // rest share the general one.
    const Case cases[] = {
        {"too new", BuildGroupFile(116), "Samtrakbokslutet är skapat med en senare version av Pelgo Samtrak."},
        {"version 0", BuildGroupFile(0), "Felaktig datafil."},
        {"bad magic", BuildGroupFile(kSamtrakFileVersion, badMagic), "Felaktig datafil."},
        {"period mode 3", BuildGroupFile(kSamtrakFileVersion, badMode), "Felaktig datafil."},
        {"cut off", cut, "Felaktig datafil."},
        {"empty file", Bytes(), "Felaktig datafil."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The group is filled anew for each case. Without this the checks for zero companies and
        // documents would pass on a group that was empty already.
        BuildThreeCompanyGroup(group);
        messages.boxes.clear();
        const Bytes bytes = c.bytes;
        EXPECT_EQ(Read(bytes), CSamtrakData::kReadFailed);
        EXPECT_FALSE(cancelled);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.message);
        // The group is cleared, the file untouched.
        EXPECT_EQ(group.m_bOpen, 0);
        EXPECT_EQ(group.m_BolagHanterare.GetSize(), 0);
        EXPECT_EQ(group.m_DocHant.GetSize(), 0);
        // A failure must reset the version too, or the next read would start with that of the
        // damaged file.
        EXPECT_EQ(GetReadFileVersion(), -1);
        EXPECT_EQ(TempFolder::ReadAll(GroupFile(folder)), bytes);
    }
}

// Without the closing check the group keeps no marks: a marks block that
// holds any (or a count no block can have) is a damaged file rather than
// marks dropped with their bytes left in the stream.
TEST_F(GroupFileTest, AMarksBlockTheModelCannotKeep) {
    for (const int count : {0, 1, 100001, -1}) {
        SCOPED_TRACE(count);
        StoredGroup stored;
        // The block is only a count with no entries behind it. Even for 0 these bytes are not
        // empty, so the builder appends them as they are instead of writing its own zero.
        stored.marks = RecordBuilder().I32(count).bytes;
        messages.boxes.clear();
        const int result = Read(BuildGroupFile(kSamtrakFileVersion, stored));
        if (count == 0) {
            EXPECT_EQ(result, CSamtrakData::kReadOK);
            EXPECT_TRUE(messages.boxes.empty());
        } else {
            // The count is the last field of the file, so all the fields before it have been read
            // by the time it is refused.
            EXPECT_EQ(result, CSamtrakData::kReadFailed);
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        }
    }
}

// A quiet read fails as usual but shows no message. A probe judges the magic and leaves the open
// group alone. The order matters: the failing quiet reads come before the group is built, because
// a failed read clears it.
TEST_F(GroupFileTest, QuietAndProbe) {
    StoredGroup badMagic;
    badMagic.magic = "XXX";
    TempFolder::WriteAll(folder.File("bad.bin"), BuildGroupFile(kSamtrakFileVersion, badMagic));
    TempFolder::WriteAll(folder.File("new.bin"), BuildGroupFile(116));
    TempFolder::WriteAll(folder.File("old.bin"), BuildGroupFile(8));
    // Each call opens the file afresh and so starts at its first byte. The files lie beside the
    // group's own data file, which this test never writes.
    auto read = [&](const char* name, bool quiet, bool probe) {
        CPReadFile file;
        EXPECT_TRUE(file.Open(folder.File(name).c_str(), CFile::modeRead));
        return group.ReadFile(file, false, cancelled, false, quiet, probe);
    };
    EXPECT_EQ(read("bad.bin", true, false), CSamtrakData::kReadFailed);
    EXPECT_EQ(read("new.bin", true, false), CSamtrakData::kReadFailed);
    EXPECT_TRUE(messages.boxes.empty());

    // A probe looks at the head only, and never at the version's age.
    BuildThreeCompanyGroup(group);
    EXPECT_EQ(read("new.bin", true, true), CSamtrakData::kReadOK);
    EXPECT_EQ(read("old.bin", true, true), CSamtrakData::kReadOK);
    // The magic is still checked in a probe. Unlike a failed read, a failed probe does not clear
    // the group, as the company count below shows.
    EXPECT_EQ(read("bad.bin", true, true), CSamtrakData::kReadFailed);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(group.m_BolagHanterare.GetSize(), 3);  // the open group stays
    EXPECT_EQ(GetReadFileVersion(), -1);
}

TEST_F(GroupFileTest, DefaultsOfOlderVersions) {
    // Every version up to 113 is asked about; "&Öppna ändå" reads on.
    struct Case {
        int version;
        bool dates;          // the periods are stored (from 9)
        int periodTyp;
        bool moderPeriods;   // the parent's own periods and the notes (from 83)
        int autoNumrering;
        bool launchData;     // from 32
        int sizeSet, large, moder, kind;
        int status;
        int enhet2;
        const char* enhetOrd;
        int regelverk;
    };
    // The rows lie on both sides of the versions where fields came in. For example, 101 lacks the
    // field that 112 has from 102 on, so m_nEnhet2 goes from the default 3 to the stored 1; 112
    // lacks what 114 has from 113 on, so m_nRegelverk goes from 0 to 3.
    const Case cases[] = {
        {8, false, 1, false, 1, false, 1, 1, 0, 0, 0, 3, "", 0},
        {29, true, 2, false, 1, false, 1, 1, 0, 0, 0, 3, "", 0},
        {42, true, 2, false, 0, true, 1, 1, 0, 0, 0, 3, "", 0},
        {47, true, 2, false, 0, true, 1, 1, 0, 0, 0, 3, "", 0},
        {54, true, 2, false, 0, true, 1, 1, 0, 0, 2, 3, "", 0},
        {56, true, 2, false, 0, true, 1, 1, 0, 0, 2, 3, "", 0},
        {82, true, 2, false, 0, true, 1, 1, 0, 2, 2, 3, "", 0},
        {101, true, 2, true, 0, true, 1, 1, 0, 2, 2, 3, "tkr", 0},
        {112, true, 2, true, 0, true, 1, 1, 0, 2, 2, 1, "tkr", 0},
        {114, true, 2, true, 0, true, 1, 1, 0, 2, 2, 1, "tkr", 3},  // read without a question
        {115, true, 2, true, 0, true, 1, 1, 0, 2, 2, 1, "tkr", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Clearing comes first, then values that differ from both the file's and the defaults. A
        // field that an old file lacks can then be seen either to keep its value, like the period
        // ends at version 8, or to be given a default, like m_bStortForetag, which is 0 here and
        // must become 1 even at version 8.
        group.Clear();
        group.m_PeriodSlut = Date("2010-12-31");
        group.m_FgPeriodSlut = Date("2009-12-31");
        group.m_bLastBokslut = 1;
        group.m_bStortForetag = 0;
        GroupKHAppData().m_name = "Före";
        messages.boxes.clear();
        // One answer is enough even where two boxes come, since the rounding notice only has an OK
        // button.
        if (c.version < 114) messages.QueueAnswer(1);
        StoredGroup stored;
        // A locked closing would bring a second question and upset the count of boxes below.
        stored.locked = 0;
        ASSERT_EQ(Read(BuildGroupFile(c.version, stored)), CSamtrakData::kReadOK);
        // The question of an older program year, and up to version 72 the
        // notice on rounding differences.
        EXPECT_EQ(messages.boxes.size(), c.version <= 72 ? 2u : (c.version < 114 ? 1u : 0u));
        if (c.dates) {
            EXPECT_EQ(DateFileText(group.m_RakSlut), "2012-12-31");
            // The stored 0 replaces the 1 set above; files without dates keep the 1.
            EXPECT_EQ(group.m_bLastBokslut, 0);
        } else {
            // No dates: the period ends stay, the fiscal-year ends follow them.
            EXPECT_EQ(DateFileText(group.m_PeriodSlut), "2010-12-31");
            EXPECT_EQ(DateFileText(group.m_RakSlut), "2010-12-31");
            EXPECT_EQ(DateFileText(group.m_FgRakSlut), "2009-12-31");
            EXPECT_EQ(group.m_bLastBokslut, 1);
        }
        EXPECT_EQ(group.m_nPeriodTyp, c.periodTyp);
        if (c.moderPeriods) {
            EXPECT_EQ(DateFileText(group.m_ModerPeriodStart), "2012-02-01");
            EXPECT_EQ(group.m_strPeriodNot, "Not");
        } else if (c.dates) {
            // Versions 9 to 82 store one set of periods, and the parent company takes over the
            // group's: 2012-01-01 is the group's own start, not the 2012-02-01 that the builder
            // writes for the parent from 83.
            EXPECT_EQ(DateFileText(group.m_ModerPeriodStart), "2012-01-01");
            EXPECT_EQ(DateFileText(group.m_ModerFgRakSlut), "2011-12-31");
            EXPECT_EQ(group.m_strPeriodNot, "");
        }
        EXPECT_EQ(group.m_nRRTyp, 1);
        EXPECT_EQ(group.m_bAutoNumrering, c.autoNumrering == 1);
        // The application data is not part of the group, so "Före" stays when the file has no
        // launch data.
        EXPECT_EQ(GroupKHAppData().m_name, c.launchData ? "Moder AB" : "Före");
        // The file stores 5, but the flag reads as 1. At 54 and 56 the size is stored while the
        // kind, which came with 81, is not, and the size still counts as set.
        EXPECT_EQ(group.m_bStorlekSatt, c.sizeSet);
        EXPECT_EQ(group.m_bStortForetag, c.large);
        // From version 48 the file stores 7, which is neither 0 nor 1 and reads as 0.
        EXPECT_EQ(group.m_bKoncernModer, c.moder);
        EXPECT_EQ(group.m_nBokslutTyp, c.kind);
        EXPECT_EQ(group.m_Status.m_nStatus, c.status);
        EXPECT_EQ(group.m_nEnhet2, c.enhet2);
        EXPECT_EQ(group.m_Enhet.GetEnhet(), c.version >= 7 ? CEnhet::kTusen : CEnhet::kKronor);
        EXPECT_EQ(group.m_Enhet.GetEnhetOrd(), c.enhetOrd);
        EXPECT_EQ(group.m_nRegelverk, c.regelverk);
        // The share text: from the file from 105, else from the template
        // rows (none here).
        EXPECT_EQ(group.m_strAntalAktier, c.version >= 105 ? "5 aktier" : "");
    }
}

// The size and the kind of the closing are chosen together: a file whose
// kind was chosen, or that is older than the kind, counts as sized; while
// the kind is not chosen the size is as the file stored it.
TEST_F(GroupFileTest, TheSizeCountsAsSetUnlessTheKindIsNotChosen) {
    struct SizeCase {
        const char* name;
        int version;
        int storedSizeSet;
        int storedKind;
        int sizeSet;
        int kind;
    };
    // The stored 7 in the last two rows never reaches the file, as the kind is written only from
    // 81. At version 80 the stored size flag is 0, yet the result is 1 because the file is older
    // than the kind. At 81 the kind is there and not chosen, so the same 0 stays 0.
    const SizeCase cases[] = {
        {"kind not chosen, size not set", 115, 0, CBaseBokfData::kBokslutEjVald, 0, CBaseBokfData::kBokslutEjVald},
        {"kind not chosen, size set", 115, 1, CBaseBokfData::kBokslutEjVald, 1, CBaseBokfData::kBokslutEjVald},
        {"annual accounts", 115, 0, CBaseBokfData::kArsredovisning, 1, CBaseBokfData::kArsredovisning},
        {"interim report", 115, 0, CBaseBokfData::kDelarsrapport, 1, CBaseBokfData::kDelarsrapport},
        {"the first version with the kind", 81, 0, CBaseBokfData::kBokslutEjVald, 0, CBaseBokfData::kBokslutEjVald},
        {"before the kind: annual accounts", 80, 0, 7, 1, CBaseBokfData::kArsredovisning},
        {"before the size", 47, 0, 7, 1, CBaseBokfData::kArsredovisning},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.Clear();
        messages.boxes.clear();
        if (c.version < 114) messages.QueueAnswer(1);
        StoredGroup stored;
        stored.sizeSet = c.storedSizeSet;
        stored.bokslutTyp = c.storedKind;
        ASSERT_EQ(Read(BuildGroupFile(c.version, stored)), CSamtrakData::kReadOK);
        EXPECT_EQ(group.m_bStorlekSatt, c.sizeSet);
        EXPECT_EQ(group.m_nBokslutTyp, c.kind);
    }
}

TEST_F(GroupFileTest, TheBaseGroupFlagStaysForFilesBeforeVersion95) {
    // The builder adds no field at version 95, so the two files differ only in their version
    // number, and it is the number alone that decides about the flag.
    for (const int version : {94, 95}) {
        SCOPED_TRACE(version);
        // Set again in each round, because the flag lives in the shell services and the read of
        // version 95 clears it.
        ShellServices().baseGroup = true;
        messages.QueueAnswer(1);
        ASSERT_EQ(Read(BuildGroupFile(version)), CSamtrakData::kReadOK);
        EXPECT_EQ(ShellServices().baseGroup, version < 95);
    }
}

TEST_F(GroupFileTest, ConvertingAFileOfProgramYear2013) {
    // 113 is the last version that brings a question and belongs to program year 2013, so this is
    // the key that is looked for.
    SetExePath("ExePath2013");
    messages.QueueAnswer(1);  // "&Konvertera"
    ASSERT_EQ(Read(BuildGroupFile(113)), CSamtrakData::kReadOK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].captions, "&Konvertera;Avbryt;&Hjälp");
    EXPECT_EQ(messages.boxes[0].text,
              "Bokslutet är sparat med version 2013 av Pelgo Samtrak.\nÖppna bokslutet i den version som "
              "samtrakbokslutet är skapat i genom att starta den versionen eller välj Konvertera för att öppna "
              "samtrakbokslutet i aktuell version.");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(group.m_nRegelverk, 3);

    // The next save writes the current version.
    ASSERT_TRUE(group.SaveFile());
    const Bytes saved = TempFolder::ReadAll(GroupFile(folder));
    // The version follows the magic and starts at index 6. Its low byte is enough here, as 115
    // fits in one byte.
    EXPECT_EQ(saved[6], 115);
    messages.boxes.clear();
    // No answer is queued this time: the converted file counts as current and must open without a
    // box.
    ASSERT_EQ(ReadGroupFile(group, GroupFile(folder), cancelled), CSamtrakData::kReadOK);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GroupFileTest, ALockedClosingIsAskedAgain) {
    // With the path set, "Avbryt" reports a cancelled read. Without it the read is declined but
    // the flag stays false, as the test of the program years shows.
    SetExePath("ExePath2013");
    StoredGroup locked;
    locked.locked = 1;
    struct Case {
        const char* name;
        int second;
        int result;
        bool cancelled;
    };
    for (const Case c : {Case{"cancel", 2, CSamtrakData::kReadDeclined, true},
                         Case{"open", 1, CSamtrakData::kReadOK, false}}) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        // Answers are used in the order they are queued: first the one for the old version, then
        // the one for the locked closing.
        messages.QueueAnswer(1);
        messages.QueueAnswer(c.second);
        // Filled before each read, so that the company count of 0 below shows the old group being
        // dropped even when the user declines.
        BuildThreeCompanyGroup(group);
        EXPECT_EQ(Read(BuildGroupFile(113, locked)), c.result);
        EXPECT_EQ(cancelled, c.cancelled);
        ASSERT_EQ(messages.boxes.size(), 2u);
        EXPECT_EQ(messages.boxes[1].captions, "&Öppna;Avbryt");
        EXPECT_EQ(group.m_BolagHanterare.GetSize(), 0);  // declined or read: the old group is gone
        EXPECT_EQ(group.m_bOpen, c.result == CSamtrakData::kReadOK ? 1 : 0);
    }
    // "Avbryt" at the first question cancels as well.
    messages.QueueAnswer(2);
    // This file is not locked, so the first question is the only one.
    EXPECT_EQ(Read(BuildGroupFile(113)), CSamtrakData::kReadDeclined);
    EXPECT_TRUE(cancelled);
}

TEST_F(GroupFileTest, HelpAsksAgain) {
    std::vector<int> topics;
    ShellServices().showHelp = [&](int topic) { topics.push_back(topic); };
    // The third button shows the help and then puts the same question again, so two answers are
    // needed for one read.
    messages.QueueAnswer(3);
    messages.QueueAnswer(1);
    ASSERT_EQ(Read(BuildGroupFile(100)), CSamtrakData::kReadOK);
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].captions, "&Öppna ändå;Avbryt;&Hjälp");
    EXPECT_EQ(messages.boxes[1].text, messages.boxes[0].text);
    // The braces make a list with the single element 98745, not that many zeros.
    EXPECT_EQ(topics, std::vector<int>{98745});

    // Version 100 belongs to program year 2007. Once that year's path is known the question is
    // another one, and so is its help topic.
    SetExePath("ExePath2007");
    messages.boxes.clear();
    messages.QueueAnswer(3);
    messages.QueueAnswer(2);
    EXPECT_EQ(Read(BuildGroupFile(100)), CSamtrakData::kReadDeclined);
    EXPECT_EQ(messages.boxes.size(), 2u);
    // The list is not emptied between the two reads, so the first topic is still in front.
    EXPECT_EQ(topics, (std::vector<int>{98745, 98746}));
}

TEST_F(GroupFileTest, TheProgramYearOfAnOlderFile) {
    struct Case {
        int version;
        const char* year;
    };
    // Neighbouring rows mark where one year passes into the next: 72 is still 2001 and 73 is 2002,
    // 86 is 2003 and 87 is 2004, 110 to 112 each name a different year.
    const Case cases[] = {{1, "2001"},   {72, "2001"},  {73, "2002"},  {86, "2003"},  {87, "2004"},
                          {98, "2006"},  {106, "2008"}, {110, "2010"}, {111, "2012"}, {112, "2013"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        messages.boxes.clear();
        messages.QueueAnswer(2);  // "Avbryt" without a path: declined, not cancelled
        EXPECT_EQ(Read(BuildGroupFile(c.version)), CSamtrakData::kReadDeclined);
        EXPECT_FALSE(cancelled);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text,
                  "Bokslutet är sparat med version " + std::string(c.year) +
                      " av Pelgo Samtrak.\nOm du öppnar bokslutet i denna version kommer det inte längre att gå att "
                      "läsa in i den gamla versionen.");
        EXPECT_EQ(messages.boxes[0].type, MB_ICONQUESTION);
        EXPECT_EQ(GetReadFileVersion(), -1);
    }
    // Without old-version handling nothing is asked.
    messages.boxes.clear();
    // This read goes past the Read helper, so the folder and the file are made here.
    std::filesystem::create_directories(folder.Native("Koncern/bin"));
    // 73 is the first version beyond the rounding notice, so an empty list of boxes speaks for the
    // question alone.
    TempFolder::WriteAll(GroupFile(folder), BuildGroupFile(73));
    CPReadFile file;
    ASSERT_TRUE(file.Open(GroupFile(folder).c_str(), CFile::modeRead));
    EXPECT_EQ(group.ReadFile(file, true, cancelled, false, false, false), CSamtrakData::kReadOK);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(GroupFileTest, TheRoundingNoticeForFilesUpToVersion72) {
    for (const int version : {72, 73}) {
        SCOPED_TRACE(version);
        messages.boxes.clear();
        messages.QueueAnswer(1);
        ASSERT_EQ(Read(BuildGroupFile(version)), CSamtrakData::kReadOK);
        ASSERT_EQ(messages.boxes.size(), version == 72 ? 2u : 1u);
        if (version == 72) {
            // The text expected is 42 characters long, with "ö" counted as one; a longer or
            // shorter start needs the number changed with it.
            EXPECT_EQ(messages.boxes[1].text.Left(42), "Principen för hur avrundningsdifferenser b");
            EXPECT_EQ(messages.boxes[1].type, MB_OK | MB_ICONINFORMATION);
        }
    }
}

TEST_F(GroupFileTest, TheAnnualReportsLoadIsTheReadsSuccess) {
    // Static because a member function of a local class cannot use the ordinary local variables of
    // the function around it.
    static int loadedVersion = 0;
    struct Report : CReportCtrl {
        bool Load(int fileVersion) override {
            loadedVersion = fileVersion;
            // Version 114 otherwise reads without trouble, so its failure below can only come from
            // this result.
            return fileVersion != 114;
        }
    };
    const CReportCtrlFactory previous = SetReportCtrlFactory([] { return std::make_unique<Report>(); });
    group.Clear();  // a controller of the new kind
    EXPECT_EQ(Read(BuildGroupFile(115)), CSamtrakData::kReadOK);
    EXPECT_EQ(loadedVersion, 115);
    EXPECT_EQ(Read(BuildGroupFile(114)), CSamtrakData::kReadFailed);
    // A report that does not load fails the whole read and leaves the group closed, although the
    // data file itself was sound.
    EXPECT_EQ(group.m_bOpen, 0);
    // The factory is set outside the fixture and would serve later tests too. The checks above are
    // all EXPECT, so a failing one does not return before the old factory is back.
    SetReportCtrlFactory(previous);
}

}  // namespace
