// Loading the four templates from their sources, and placing new
// company-table rows in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SetupTestSupport.h"
#include "foundation/files/CacheFile.h"
#include "model/GroupFileBuilder.h"
#include "model/columns/TablaRadEdit.h"
#include "model/services/GroupServices.h"
#include "setup/MallLoading.h"

namespace {

using namespace setuptest;

// A template of one heading row with the name, and its end.
std::string OneRow(const char* name, int id, const char* extra = nullptr) {
    std::string text = "#RUBRIK \"" + std::string(name) + "\"\r\n#ID " + std::to_string(id) + "\r\n#NIVÅ 1\r\n";
    // The extra line goes before "#SLUT", so it still belongs to the heading row.
    if (extra) text += std::string(extra) + "\r\n";
    return text + "#SLUT\r\n#FILSLUT\r\n";
}

// The tests write template files to the temporary folder, load them and tell from the name of each
// tree's first row which file it came from. The four trees are reached through BrSamtrak(),
// RrSamtrak(), BrModer() and RrModer(), not through the fixture.
class MallLoadingTest : public SetupTest {
protected:
    // The group's copies are read and written only through the folder its
    // lock holds, as for an open group.
    void SetUp() override {
        SetupTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // lock.
        ASSERT_TRUE(group.Lock());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the lock is released before the base class cleans
        // up.
        group.Unlock();
        SetupTest::TearDown();
    }
    std::string FirstName(CBrRrTreeNodePtrList& tree) {
        // An empty tree and a tree with only its end row both give an empty string.
        return tree.First() && tree.First()->GetTyp() != kBrRrSlut ? tree.First()->GetNamn().str() : std::string();
    }
};

TEST_F(MallLoadingTest, GroupCopiesLoadWithoutMarkingTheGroup) {
    WriteFile("grupp/bin/BrSamk.bin", OneRow("BR kopia", 3));
    WriteFile("grupp/bin/RrSamk.bin", OneRow("RR kopia", 4));
    // The parent's copy is on disk before the first load, so the empty BrModer() below shows that
    // the last argument chose the group's pair.
    WriteFile("grupp/bin/BrModer.bin", OneRow("BR moder", 5));
    group.SetModified(0);
    ASSERT_TRUE(LoadBrRrMallar(group, CString(), false, true));
    EXPECT_EQ(FirstName(BrSamtrak()), "BR kopia");
    EXPECT_EQ(FirstName(RrSamtrak()), "RR kopia");
    EXPECT_TRUE(BrModer().IsEmpty());
    EXPECT_EQ(group.IsModified(), 0);
    // "RrModer.bin" is missing here, and the load still returns true with the BR tree filled.
    ASSERT_TRUE(LoadBrRrMallar(group, CString(), false, false));
    EXPECT_EQ(FirstName(BrModer()), "BR moder");
    EXPECT_EQ(group.IsModified(), 0);
}

TEST_F(MallLoadingTest, TheGroupWritesItsCopiesAsTheyWereRead) {
    // The text has the exact form the writer gives, with the empty line before "#FILSLUT" and the
    // zero "#DELRUBRIK", since it is compared byte for byte below.
    const std::string br = Lines({"#RUBRIK \"BR kopia\"", "#ID 3", "#NIVÅ 1", "#DELRUBRIK 0", "#SLUT", "", "#FILSLUT"});
    const std::string rr = Lines({"#TOMRAD", "#ID 4", "#NIVÅ 1", "#SLUT", "", "#FILSLUT"});
    WriteFile("grupp/bin/BrModer.bin", br);
    WriteFile("grupp/bin/RrModer.bin", rr);
    ASSERT_TRUE(GetMallLoader().LoadBrRrMallar(group, CString(), false, false));
    // With the sources removed, the files read back below can only be those the group wrote.
    std::filesystem::remove(folder.Native("grupp/bin/BrModer.bin"));
    std::filesystem::remove(folder.Native("grupp/bin/RrModer.bin"));
    ASSERT_TRUE(group.WriteModerMallar());
    EXPECT_EQ(ReadFile("grupp/bin/BrModer.bin"), br);
    EXPECT_EQ(ReadFile("grupp/bin/RrModer.bin"), rr);
    // The group's empty pair writes nothing.
    EXPECT_FALSE(group.WriteSamtrakMallar());
    EXPECT_FALSE(folder.Exists("grupp/bin/BrSamk.bin"));
}

TEST_F(MallLoadingTest, StandardTemplatesByIncomeStatementAndRuleSet) {
    // Each file holds a row named after the file itself, so the first name in a tree tells which
    // file was loaded.
    for (const char* name : {"Br.mal", "RrK.mal", "RrF.mal", "BrM.mal", "RrMK.mal", "RrMF.mal", "BrK3.mal",
                             "RrKK3.mal", "RrFK3.mal", "BrMK3.mal", "RrMKK3.mal", "RrMFK3.mal"})
        WriteFile(std::string("data/mall/") + name, OneRow(name, 3));
    // An rrTyp of 1 chooses the "K" income statement, and both 0 and -1 choose the "F" one; a
    // regelverk of 3 adds "K3" to the file names. For the parent with rrTyp 1 and regelverk 3 this
    // gives "BrMK3.mal" and "RrMKK3.mal".
    struct StandardCase {
        const char* name;
        bool group;
        int rrTyp;
        int regelverk;
        const char* br;
        const char* rr;
    } cases[] = {
        {"group, by nature of expense", true, 1, 0, "Br.mal", "RrK.mal"},
        {"group, by function", true, 0, 0, "Br.mal", "RrF.mal"},
        {"group, unknown type", true, -1, 0, "Br.mal", "RrF.mal"},
        {"parent under K3 by nature of expense", false, 1, 3, "BrMK3.mal", "RrMKK3.mal"},
        {"parent under K3 by function", false, 0, 3, "BrMK3.mal", "RrMFK3.mal"},
    };
    for (const StandardCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_nRRTyp = c.rrTyp;
        group.m_nRegelverk = c.regelverk;
        // The previous case left the mark set, so it is cleared to let each case prove its own.
        group.SetModified(0);
        // With the third argument true the standard templates are loaded and the given path is not
        // used, although no such file exists.
        ASSERT_TRUE(LoadBrRrMallar(group, CString("ignoreras"), true, c.group));
        EXPECT_EQ(FirstName(c.group ? BrSamtrak() : BrModer()), c.br);
        EXPECT_EQ(FirstName(c.group ? RrSamtrak() : RrModer()), c.rr);
        // Loading standard templates marks the group as modified, while loading its own copies
        // does not.
        EXPECT_EQ(group.IsModified(), 1);
    }
}

TEST_F(MallLoadingTest, AGivenFileGivesEachTreeItsPart) {
    // One file with four parts, each with its own heading row and "#SLUT".
    const CString path = WriteFile("import.mal", Lines({
                                                     "#PART BRK", "#RUBRIK A", "#ID 3", "#NIVÅ 0", "#SLUT",
                                                     "#PART RRK", "#RUBRIK B", "#ID 4", "#NIVÅ 0", "#SLUT",
                                                     "#PART BRM", "#RUBRIK C", "#ID 5", "#NIVÅ 0", "#SLUT",
                                                     "#PART RRM", "#RUBRIK D", "#ID 6", "#NIVÅ 0", "#SLUT",
                                                     "#FILSLUT",
                                                 }));
    group.SetModified(0);
    // Fills the group's pair from the given file and leaves the mark alone. LoadMallFromFile below
    // fills the parent's pair from the same file and does set it.
    ASSERT_TRUE(LoadBrRrMallar(group, path, false, true));
    EXPECT_EQ(group.IsModified(), 0);
    ASSERT_TRUE(LoadMallFromFile(group, path, false));
    EXPECT_EQ(group.IsModified(), 1);
    EXPECT_EQ(FirstName(BrSamtrak()), "A");
    EXPECT_EQ(FirstName(RrSamtrak()), "B");
    EXPECT_EQ(FirstName(BrModer()), "C");
    EXPECT_EQ(FirstName(RrModer()), "D");
    // The heading and the end row: a tree that read on into the next part would hold more.
    for (CBrRrTreeNodePtrList* tree : {&BrSamtrak(), &RrSamtrak(), &BrModer(), &RrModer()})
        EXPECT_EQ(tree->GetCount(), 2);
}

TEST_F(MallLoadingTest, OnlyTheGroupClosingKeepsTemplates) {
    WriteFile("grupp/bin/BrSamk.bin", OneRow("BR kopia", 3));
    AddRow(BrSamtrak(), kBrRrRubrik, 1, "Kvar", 3);
    // With this program type the load is refused, so the row added above stays although a copy is
    // there to read.
    group.m_nProgramTyp = 1;
    EXPECT_FALSE(LoadBrRrMallar(group, CString(), false, true));
    EXPECT_EQ(FirstName(BrSamtrak()), "Kvar");
}

TEST_F(MallLoadingTest, AFileThatCannotBeOpenedKeepsItsTemplate) {
    // Only the RR copy is there: the BR template keeps what it held.
    AddRow(BrSamtrak(), kBrRrRubrik, 1, "Kvar", 3);
    // The kept template is a whole one, with its end row, as a loaded one would be.
    AddEnd(BrSamtrak());
    WriteFile("grupp/bin/RrSamk.bin", OneRow("RR kopia", 4));
    // One missing file does not make the load fail; each tree is replaced only when its own file
    // opens.
    ASSERT_TRUE(LoadBrRrMallar(group, CString(), false, true));
    EXPECT_EQ(FirstName(BrSamtrak()), "Kvar");
    EXPECT_EQ(FirstName(RrSamtrak()), "RR kopia");
    // The same holds when the single given file is missing: the result is true and both trees keep
    // their rows.
    ASSERT_TRUE(LoadMallFromFile(group, folder.Cp1252() + "saknas.mal", true));
    EXPECT_EQ(FirstName(BrSamtrak()), "Kvar");
    EXPECT_EQ(FirstName(RrSamtrak()), "RR kopia");
}

// The group data file loads the templates: the group's copies, and the
// parent company's from the standard templates for files before version 36.
TEST_F(MallLoadingTest, TheGroupDataFileLoadsTheTemplates) {
    // The copy asks for "#DELRUBRIK 1"; the cases below show from which file version that value is
    // kept.
    WriteFile("grupp/bin/BrSamk.bin", OneRow("BR kopia", 3, "#DELRUBRIK 1"));
    WriteFile("grupp/bin/RrSamk.bin", OneRow("RR kopia", 4));
    WriteFile("grupp/bin/BrModer.bin", OneRow("BR moder kopia", 5));
    WriteFile("grupp/bin/RrModer.bin", OneRow("RR moder kopia", 6));
    WriteFile("data/mall/BrM.mal", OneRow("BR moder standard", 7));
    WriteFile("data/mall/RrMF.mal", OneRow("RR moder standard", 8));
    // The versions lie on both sides of the two changes. Version 35 takes the parent's BR template
    // from the standard file, 91 takes it from the copy but drops the subheading value, and 92
    // keeps the value too.
    struct VersionCase {
        const char* name;
        int version;
        const char* brModer;
        int delrubrik;
    } cases[] = {
        {"version 35", 35, "BR moder standard", 0},
        {"version 91", 91, "BR moder kopia", 0},
        {"version 92", 92, "BR moder kopia", 1},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The data file is written anew for each version, while the template copies beside it stay
        // the same.
        TempFolder::WriteAll(folder.Native("grupp/bin/SamkData.bin"), modeltest::BuildGroupFile(c.version));
        CPReadFile file;
        ASSERT_TRUE(file.Open(folder.Cp1252() + "grupp/bin/SamkData.bin", CFile::modeRead));
        bool cancelled = false;
        ASSERT_EQ(group.ReadFile(file, true, cancelled, false, true, false), CSamtrakData::kReadOK);
        EXPECT_EQ(FirstName(BrSamtrak()), "BR kopia");
        EXPECT_EQ(FirstName(RrSamtrak()), "RR kopia");
        EXPECT_EQ(FirstName(BrModer()), c.brModer);
        // Only version 92 keeps the 1 from the file; the older ones read 0.
        EXPECT_EQ(BrSamtrak().First()->m_nDelrubrik, c.delrubrik);
        // The heading flag is the opposite of the subheading one: 1 - 1 = 0 for version 92, and 1
        // for the other two.
        EXPECT_EQ(BrSamtrak().First()->m_nRubrikRad, 1 - c.delrubrik);
        // The version is set only while a data file is being read, and must be back at -1
        // afterwards so that later template reads are not taken for part of it.
        EXPECT_EQ(GetReadFileVersion(), -1);
    }
}

// Placement ----------------------------------------------------------------------------------

class PlacementTest : public SetupTest {
protected:
    // The rows take the ids 3 to 9 over the two trees, so the first row placed by a test gets 10.
    // The parent's trees are left without rows.
    void SetUp() override {
        SetupTest::SetUp();
        // Group RR: the statement with a row that holds "NOMS".
        AddRow(RrSamtrak(), kBrRrTopRubrik, 0, "Resultaträkning", 3);
        AddRow(RrSamtrak(), kBrRrRubrik, 1, "Rörelsens intäkter", 4);
        AddRow(RrSamtrak(), kBrRrRubrik, 2, "Nettoomsättning", 5, "NOMS");
        AddRow(RrSamtrak(), kBrRrRubrik, 2, "Övriga intäkter", 6, "OVR");
        AddEnd(RrSamtrak());
        // Group BR: assets with a heading.
        AddRow(BrSamtrak(), kBrRrTopRubrik, 0, "Tillgångar", 7);
        AddRow(BrSamtrak(), kBrRrRubrik, 1, "Omsättningstillgångar", 8);
        AddRow(BrSamtrak(), kBrRrRubrik, 2, "Kundfordringar", 9, "KF");
        AddEnd(BrSamtrak());
    }
    // Gives each row as name/level/row id. The end row is included and shows as "/-1/", so the
    // positions in the list are those in the tree.
    std::vector<std::string> Names(CBrRrTreeNodePtrList& tree) {
        std::vector<std::string> names;
        for (const CBrRrMallNodeInfo* row = tree.First(); row; row = tree.Next(row))
            names.push_back(row->GetNamn().str() + "/" + std::to_string(row->GetNiva()) + "/" + row->m_strRadId.str());
        return names;
    }
};

TEST_F(PlacementTest, OwnRowBesideTheOwnersRowInTheIncomeStatement) {
    CTablaRadPlacering choice;
    // With samePlacement off, the row is placed by its own text and heading, not simply beside its
    // owner.
    choice.samePlacement = false;
    choice.text = "Ny rad";
    // The heading is found without regard to case: the tree has "Resultaträkning".
    choice.placeWithin = "RESULTATRÄKNING";
    // The owner's row "NOMS" lies under the heading, so the new row goes right after it and takes
    // its level, 2.
    PlaceTablaRadInSamtrakMall(choice, "NY", "NOMS");
    EXPECT_EQ(Names(RrSamtrak()),
              (std::vector<std::string>{"Resultaträkning/0/", "Rörelsens intäkter/1/", "Nettoomsättning/2/NOMS",
                                        "Ny rad/2/NY", "Övriga intäkter/2/OVR", "/-1/"}));
    // Row ids are also found in any case: the row was placed as "NY".
    const CBrRrMallNodeInfo* row = RrSamtrak().FindRowByRadId("ny");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetTyp(), kBrRrRubrik);
    EXPECT_EQ(row->GetUnikId(), 10u);  // the next id of the four trees

    // Without an owner row in it, one level deeper right after the heading.
    choice.text = "Egen";
    // No row holds "SAKNAS". The heading has level 0, so the row gets level 1 and becomes the
    // second row of the tree.
    PlaceTablaRadInSamtrakMall(choice, "EGEN", "SAKNAS");
    EXPECT_EQ(Names(RrSamtrak())[1], "Egen/1/EGEN");
}

TEST_F(PlacementTest, OwnRowUnderAHeadingTriesTheBalanceSheetFirst) {
    CTablaRadPlacering choice;
    choice.samePlacement = false;
    choice.text = "Övriga fordringar";
    choice.placeWithin = "omsättningstillgångar";
    PlaceTablaRadInSamtrakMall(choice, "OF", "KF");
    // The heading is the second row, at level 1, so the new one becomes the third at level 2. It
    // stands before "KF", since the owner's row does not steer the place in the balance sheet.
    EXPECT_EQ(Names(BrSamtrak())[2], "Övriga fordringar/2/OF");
    // A heading neither tree has, or an empty text, places nothing.
    const auto before = Names(BrSamtrak());
    // The text is still set from above, so only the unknown heading stops this one. Next the
    // heading exists and the empty text stops it.
    choice.placeWithin = "Finns inte";
    PlaceTablaRadInSamtrakMall(choice, "X", "KF");
    choice.placeWithin = "Tillgångar";
    choice.text = "";
    PlaceTablaRadInSamtrakMall(choice, "Y", "KF");
    EXPECT_EQ(Names(BrSamtrak()), before);
    // The income statement is tried as well when the balance sheet lacks the heading, so it is
    // checked too.
    EXPECT_EQ(RrSamtrak().FindRowByRadId("X"), nullptr);
    // The parent company's trees are apart.
    choice.text = "Moder";
    PlaceTablaRadInModerMall(choice, "M", "KF");
    // Even with the same choice, a row placed for the parent must not show up in the group's tree.
    EXPECT_EQ(BrSamtrak().FindRowByRadId("M"), nullptr);
}

TEST_F(PlacementTest, AnIncludedIdChangesNothing) {
    const auto br = Names(BrSamtrak());
    const auto rr = Names(RrSamtrak());
    CTablaRadPlacering choice;
    choice.text = "Dubblett";
    choice.placeWithin = "Tillgångar";
    // "NOMS" is already in the income statement. That stops the placement although the heading is
    // in the balance sheet, so both trees of the pair are searched first, in any case.
    PlaceTablaRadInSamtrakMall(choice, "noms", "KF");
    // The reverse: "KF" is in the balance sheet and is therefore not added to a row of the income
    // statement.
    AddTablaRadToOwnerInSamtrakMall("kf", "NOMS");
    EXPECT_EQ(Names(BrSamtrak()), br);
    EXPECT_EQ(Names(RrSamtrak()), rr);
    // The headings have empty row ids, but an empty id is never counted as included.
    EXPECT_FALSE(IsRadIdInMall("", &RrSamtrak()));
    EXPECT_TRUE(IsRadIdInMall("Noms", &RrSamtrak()));
}

TEST_F(PlacementTest, AddedToTheOwnersRow) {
    AddTablaRadToOwnerInSamtrakMall("NY", "noms");
    // A row can hold several ids, separated by tabs; a new one is added at the end and the row
    // stays findable by the first.
    EXPECT_EQ(RrSamtrak().FindRowByRadId("NOMS")->m_strRadId, CString("NOMS\tNY"));
    // Without an owner row there is nothing to add to, and no row is made.
    AddTablaRadToOwnerInSamtrakMall("NY2", "SAKNAS");
    EXPECT_EQ(RrSamtrak().FindRowByRadId("NY2"), nullptr);
}

TEST_F(PlacementTest, TheGroupTableInsertPlacesThroughTheInstalledService) {
    CRad parent;
    parent.m_strRadId = "NOMS";
    parent.m_strNamn = "Nettoomsättning";
    parent.m_nNiva = 1;
    // The owner row must be in the table first, as the new row names it through tillhorRadId.
    group.m_KolumnHanterare.AddRow(&parent);
    CNyTablaRad row;
    row.radId = "NOMS2";
    row.namn = "Nettoomsättning 2";
    row.tillhorRadId = "NOMS";
    // The two pairs have separate choices: the parent's follows the owner, and the group's gets a
    // row of its own.
    row.moder.samePlacement = true;
    row.samtrak.samePlacement = false;
    row.samtrak.text = "Egen rad";
    row.samtrak.placeWithin = "Resultaträkning";
    // No placement function is called here; the table reaches the templates by itself when it
    // inserts the row.
    group.m_KolumnHanterare.InsertRad(row);
    EXPECT_EQ(RrSamtrak().FindRowByRadId("NOMS2")->GetNamn(), CString("Egen rad"));
}

TEST_F(PlacementTest, RenameARowIdInThePair) {
    // Gives the row two ids, so that the rename has to change one and leave the other.
    AddTablaRadToOwnerInSamtrakMall("NY", "NOMS");
    // Cleared so that only the rename can have set the mark checked below.
    group.SetModified(0);
    RenameTablaRadInSamtrakMall("noms", "INT");
    // Only the matching id in the list is exchanged: "NOMS" and "NY" become "INT" and "NY".
    EXPECT_EQ(RrSamtrak().FindRowByRadId("INT")->m_strRadId, CString("INT\tNY"));
    EXPECT_EQ(group.IsModified(), 1);
    group.SetModified(0);
    RenameTablaRadInModerMall("INT", "X");  // the parent's trees hold none
    // A rename that finds no row leaves the group unmarked.
    EXPECT_EQ(group.IsModified(), 0);
    // The same rename through the service object, now for a row in the balance sheet.
    GetTablaRadMallar().RenameTablaRadInSamtrakMall("KF", "KUND");
    EXPECT_NE(BrSamtrak().FindByRadId("kund"), nullptr);
}

}  // namespace
