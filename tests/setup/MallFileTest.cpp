// The row-template files: golden bytes, round trips, the reader's rules
// and the save that never leaves a part of a file under the name.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "MallFixtures.h"
#include "SetupTestSupport.h"
#include "taggedtext/SieFile.h"
#include "model/services/KHAppData.h"
#include "setup/BrRrMallFile.h"

namespace {

using namespace setuptest;

// Writes template files into a test folder, reads them into trees and compares the rows, or saves
// trees and compares the bytes. In a file a record such as #RUBRIK or #SUMMA opens a row, its
// attributes follow until #SLUT, and #FILSLUT ends the template; in the tree an end row closes the
// list. The version of the data file being read is set outside the tree by a scope object, which
// must exist before the read. Failures and links are brought in through a hook on the file
// operations.
class MallFileTest : public SetupTest {
protected:
    // Reads a file into a fresh tree of its own (not one of the group's).
    bool Read(CBrRrTreeNodePtrList& tree, const std::string& bytes, bool parent = false, bool br = true,
              bool selectPart = false) {
        // Each call overwrites the same input file. The reader's answer is returned unchecked, so
        // the caller has to assert it.
        return tree.ReadFromFile(parent, WriteFile("in.mal", bytes), br, selectPart);
    }
};

TEST_F(MallFileTest, EveryAttributeReadsAndWritesBackByteForByte) {
    // The scope has to be open before the read. Under a version below 92 the subheading value
    // would move to another field, and the bytes written at the end would differ.
    CReadFileVersionScope loading(115);  // the subheading value is kept
    CBrRrSamtrakTreeNodePtrList tree;
    ASSERT_TRUE(Read(tree, kEveryAttribute));
    // The end row is counted among the seven.
    ASSERT_EQ(tree.GetCount(), 7);

    const CBrRrMallNodeInfo* top = tree.First();
    EXPECT_EQ(top->GetTyp(), kBrRrTopRubrik);
    EXPECT_EQ(top->m_nTillgangSida, 1);
    EXPECT_EQ(top->expanded, 1);
    const CBrRrMallNodeInfo* row = tree.Next(top);
    EXPECT_EQ(row->GetTyp(), kBrRrRubrik);
    // A name has its line break as a carriage return and a line feed in memory; the file holds it
    // in encoded form.
    EXPECT_EQ(row->GetNamn(), CString("Immateriella\r\nanläggningstillgångar"));
    EXPECT_EQ(row->m_strRadId, CString("IM1\tIM2"));
    EXPECT_EQ(row->m_strIntervall, CString("1000..1099,1100"));
    EXPECT_EQ(row->m_strNotRef, CString("Not 3"));
    EXPECT_EQ(row->m_nAvrundning, 1);
    EXPECT_EQ(row->m_nFgAvrundning, 1);
    EXPECT_EQ(row->m_nFontStorlek, 12);
    EXPECT_EQ(row->m_nFet, 1);
    EXPECT_EQ(row->m_nKursiv, 0);
    EXPECT_EQ(row->m_nDelrubrik, 1);
    EXPECT_EQ(row->m_nFetSumma, 1);
    EXPECT_EQ(row->m_nRadHojd, 150);
    EXPECT_EQ(row->m_nGomSaldo0, 1);
    EXPECT_EQ(row->m_nRubrikRad, 1);
    const CBrRrMallNodeInfo* sum = tree.Next(row);
    EXPECT_EQ(sum->GetTyp(), kBrRrSumma);
    // The id is above 2147483647, the largest int, so it only survives if it is read and written
    // as unsigned.
    EXPECT_EQ(sum->GetUnikId(), 4000000000u);  // ids are unsigned
    EXPECT_EQ(tree.Next(sum)->GetTyp(), kBrRrLinje);
    EXPECT_EQ(tree.Last()->GetTyp(), kBrRrSlut);

    const CString out = folder.Cp1252() + "grupp/bin/BrSamk.bin";
    ASSERT_TRUE(tree.SaveToFile(out));
    // Comparing the whole file also fixes the order of the attributes and the blank lines, which
    // the checks of single fields above do not see.
    EXPECT_EQ(ReadFile("grupp/bin/BrSamk.bin"), kEveryAttribute);
}

// A row's font size no page's line can take (a damaged file) reads as the
// largest one can, 288 points; one below 1 point as none (-1, the
// template's own size), which the writer leaves out. Nothing else of the
// row or the file is lost.
TEST_F(MallFileTest, AFontSizeNoPageCanTakeIsHeldWhereItIsRead) {
    struct Case {
        const char* name;
        const char* stored;
        int size;
    };
    // The cases stand on both sides of each limit: 288 is kept and 289 becomes 288, 1 is kept and
    // 0 becomes -1.
    const Case cases[] = {
        {"the smallest", "1", 1},
        {"the largest", "288", 288},
        {"one above the largest", "289", 288},
        {"the largest the platform's fonts hold", "1638", 288},
        {"the largest int", "2147483647", 288},
        {"0", "0", -1},
        {"-2", "-2", -1},
        {"the smallest int", "-2147483648", -1},
    };
    const std::string written = kEveryAttribute;
    const std::string field = "#FONTSTORLEK 12";
    // Without the field the search below would return npos and the replacement would throw, so its
    // presence is asserted first.
    ASSERT_NE(written.find(field), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the damage of one does not carry over to the next.
        std::string damaged = written;
        damaged.replace(damaged.find(field), field.size(), std::string("#FONTSTORLEK ") + c.stored);
        CBrRrSamtrakTreeNodePtrList tree;
        ASSERT_TRUE(Read(tree, damaged));
        ASSERT_EQ(tree.GetCount(), 7);
        const CBrRrMallNodeInfo* row = tree.Next(tree.First());
        EXPECT_EQ(row->m_nFontStorlek, c.size);
        // Other attributes of the same row and the row after it show that the bad size disturbed
        // nothing else.
        EXPECT_EQ(row->m_nFet, 1);
        EXPECT_EQ(row->m_nRadHojd, 150);
        EXPECT_EQ(row->m_strNotRef, CString("Not 3"));
        EXPECT_EQ(tree.Next(row)->GetTyp(), kBrRrSumma);
    }
}

TEST_F(MallFileTest, LineBreaksOfNames) {
    struct NameCase {
        const char* name;
        const char* field;   // as written
        const char* back;    // as read back
    } cases[] = {
        {"one break", "Rad ett\r\nrad två", "Rad ett\r\nrad två"},
        {"two breaks: the second stays encoded", "a\r\nb\r\nc", "a\r\nb\\nc"},
        {"a lone line feed is dropped", "a\nb", "ab"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBrRrSamtrakTreeNodePtrList tree;
        AddRow(tree, kBrRrRubrik, 1, c.field, 3);
        AddEnd(tree);
        ASSERT_TRUE(tree.SaveToFile(folder.Cp1252() + "name.mal"));
        // The first line feed before "#ID" must be the one in a carriage return and line feed
        // pair, one position later. If the record were missing, npos would be compared with 0 and
        // the check would still fail.
        EXPECT_EQ(ReadFile("name.mal").find("\n#ID"), ReadFile("name.mal").find("\r\n#ID") + 1);
        CBrRrSamtrakTreeNodePtrList back;
        // Read into a new tree, so the name comes from the file and not from the row that was
        // saved.
        ASSERT_TRUE(back.ReadFromFile(false, folder.Cp1252() + "name.mal", true, false));
        EXPECT_EQ(back.First()->GetNamn(), CString(c.back));
    }
    EXPECT_EQ(EncodeRowName("a\r\nb"), CString("a\\nb"));
    // Only the first encoded break is decoded. A name with two breaks therefore comes back with
    // the second as a backslash and an n.
    EXPECT_EQ(DecodeRowName("a\\nb\\nc"), CString("a\r\nb\\nc"));
}

TEST_F(MallFileTest, ReaderRules) {
    CBrRrSamtrakTreeNodePtrList tree;
    ASSERT_TRUE(Read(tree, Lines({
                               "#RUBRIK Utan nivå",  // no NIVÅ: level -1, type 1
                               "#ID 10",
                               "#SLUT",
                               "#LINJE",  // no NIVÅ: level 1
                               "#ID 11",
                               "#SLUT",
                               "#RUBRIK Intervall",
                               "#ID 12",
                               "#NIVÅ",  // an empty level field is 0
                               "#INTERVALL 3000-3099,3100-3199",
                               "#AVRUNDNINGDIFF 1",  // neither year
                               "#SLUT",
                               "#K3",  // records of others are passed over
                               "#RRTYP RRKOST",
                               "#TOMRAD",
                               "#SLUT",
                           })));
    // Three rows with ids, the #TOMRAD row and the added end row make five; #K3 and #RRTYP make
    // none.
    ASSERT_EQ(tree.GetCount(), 5);
    const CBrRrMallNodeInfo* heading = tree.First();
    // A level that is left out is not the same as an empty one: this heading gets -1 and stays an
    // ordinary heading, while the empty field further down gives 0 and a top heading.
    EXPECT_EQ(heading->GetNiva(), -1);
    EXPECT_EQ(heading->GetTyp(), kBrRrRubrik);
    const CBrRrMallNodeInfo* line = tree.Next(heading);
    EXPECT_EQ(line->GetTyp(), kBrRrLinje);
    EXPECT_EQ(line->GetNiva(), 1);
    const CBrRrMallNodeInfo* interval = tree.Next(line);
    EXPECT_EQ(interval->GetNiva(), 0);
    EXPECT_EQ(interval->GetTyp(), kBrRrTopRubrik);
    // A hyphen between two accounts is turned into the two dots that the interval texts use.
    EXPECT_EQ(interval->m_strIntervall, CString("3000..3099,3100..3199"));
    EXPECT_EQ(interval->m_nAvrundning + interval->m_nFgAvrundning, 0);
    // A row without an id gets the next one of the trees.
    EXPECT_EQ(tree.Next(interval)->GetUnikId(), 13u);
    // No "FILSLUT": an end row is added.
    EXPECT_EQ(tree.Last()->GetTyp(), kBrRrSlut);
    // The end row the reader adds has level -1, like a heading without a level.
    EXPECT_EQ(tree.Last()->GetNiva(), -1);
}

TEST_F(MallFileTest, MissingOrZeroIdTakesTheNextIdOfTheFourTrees) {
    // The largest id, 20, is in another tree than the one being read, so 21 shows that the search
    // goes beyond the tree itself.
    AddRow(RrModer(), kBrRrRubrik, 1, "Moder", 20);
    AddEnd(RrModer());
    ASSERT_TRUE(BrSamtrak().ReadFromFile(false, WriteFile("in.mal", Lines({
                                                                      "#RUBRIK A",
                                                                      "#ID 0",
                                                                      "#NIVÅ 1",
                                                                      "#SLUT",
                                                                      "#RUBRIK B",
                                                                      "#NIVÅ 1",
                                                                      "#SLUT",
                                                                      "#FILSLUT",
                                                                  })),
                                         true, false));
    // An id of 0 in the file is treated as no id, just like the missing one in the next row.
    EXPECT_EQ(BrSamtrak().First()->GetUnikId(), 21u);
    EXPECT_EQ(BrSamtrak().Next(BrSamtrak().First())->GetUnikId(), 22u);
    EXPECT_EQ(BrSamtrak().Last()->GetUnikId(), 0u);  // the end row has none
}

// A template that counts how often the next free id is worked out, which
// looks through all four of the group's templates each time.
class IdCountingTree : public CBrRrSamtrakTreeNodePtrList {
public:
    // Counts the call and passes it on, so the ids are the real ones. It works because the method
    // is virtual.
    int GetNextUnikId() const override {
        ++asked;
        return CBrRrSamtrakTreeNodePtrList::GetNextUnikId();
    }
    // Mutable, because the method that counts is const.
    mutable int asked = 0;
};

TEST_F(MallFileTest, RowsWithoutIdsTakeRunningIdsWorkedOutOnce) {
    AddRow(RrModer(), kBrRrRubrik, 1, "Moder", 20);
    AddEnd(RrModer());
    IdCountingTree tree;
    // Ids are given in the order of the file. A gets 21, B brings its own 100, the line then gets
    // 101, the lower 50 of D changes nothing, and the 0 of the last row becomes 102.
    ASSERT_TRUE(Read(tree, Lines({
                               "#RUBRIK A", "#NIVÅ 1", "#SLUT",            //
                               "#RUBRIK B", "#ID 100", "#NIVÅ 1", "#SLUT",  //
                               "#LINJE", "#NIVÅ 1", "#SLUT",                //
                               "#RUBRIK D", "#ID 50", "#NIVÅ 1", "#SLUT",   //
                               "#TOMRAD", "#ID 0", "#NIVÅ 1", "#SLUT",      //
                               "#FILSLUT",
                           })));
    std::vector<unsigned> ids;
    for (const CBrRrMallNodeInfo* row = tree.First(); row; row = tree.Next(row)) ids.push_back(row->GetUnikId());
    // After the largest id of the four trees, and after every larger one
    // the file holds; the end row has none.
    EXPECT_EQ(ids, (std::vector<unsigned>{21, 100, 101, 50, 102, 0}));
    // Three rows lacked an id, but the trees were searched once; the reader keeps the running
    // number itself.
    EXPECT_EQ(tree.asked, 1);
}

TEST_F(MallFileTest, DelrubrikByTheVersionBeingRead) {
    const std::string file = Lines({"#RUBRIK Rubrik", "#ID 5", "#NIVÅ 1", "#DELRUBRIK 1", "#SLUT", "#FILSLUT"});
    struct DelrubrikCase {
        const char* name;
        int version;
        int delrubrik;
        int rubrikRad;
    } cases[] = {
        {"no data file is read", -1, 0, 1},
        {"a data file of version 91", 91, 0, 1},
        {"a data file of version 92", 92, 1, 0},
    };
    for (const DelrubrikCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own scope before it reads; the tree takes no version as an argument.
        CReadFileVersionScope version(c.version);
        CBrRrSamtrakTreeNodePtrList tree;
        ASSERT_TRUE(Read(tree, file));
        // The same "#DELRUBRIK 1" ends up in one of two fields: below version 92, or with no data
        // file, it sets the heading-row flag, and from 92 on the subheading.
        EXPECT_EQ(tree.First()->m_nDelrubrik, c.delrubrik);
        EXPECT_EQ(tree.First()->m_nRubrikRad, c.rubrikRad);
    }
}

TEST_F(MallFileTest, BlockWithoutSlutKeepsTheNextRow) {
    // The first row's block ends at the next row's record, which still
    // makes its row.
    CBrRrSamtrakTreeNodePtrList tree;
    ASSERT_TRUE(Read(tree, Lines({
                               "#RUBRIK Första",
                               "#ID 3",
                               "#NIVÅ 1",
                               "#SUMMA Andra",
                               "#ID 4",
                               "#NIVÅ 1",
                               "#SLUT",
                               "#FILSLUT",
                           })));
    // Two rows and the end row. If the #SUMMA record were used up in closing the first block, the
    // second row would be lost.
    ASSERT_EQ(tree.GetCount(), 3);
    EXPECT_EQ(tree.First()->GetNamn(), CString("Första"));
    EXPECT_EQ(tree.Next(tree.First())->GetNamn(), CString("Andra"));
    EXPECT_EQ(tree.Next(tree.First())->GetTyp(), kBrRrSumma);
}

TEST_F(MallFileTest, PartsOfACombinedFile) {
    // Each part opens with its code and closes with the code followed by SLUT. The RRM part is in
    // the middle, so a reader that ignored either mark would pick up rows of its neighbours.
    const std::string combined = Lines({
        "#RRTYP RRFUNK",
        "#PART BRM",
        "#RUBRIK \"BR moder\"",
        "#ID 3",
        "#NIVÅ 0",
        "#SLUT",
        "#PART \"BRM SLUT\"",
        "#PART RRM",
        "#RUBRIK \"RR moder\"",
        "#ID 4",
        "#NIVÅ 0",
        "#SLUT",
        "#SUMMA \"Årets resultat\"",
        "#ID 5",
        "#NIVÅ 1",
        "#SLUT",
        "#PART \"RRM SLUT\"",
        "#PART BRK",
        "#RUBRIK \"BR koncern\"",
        "#ID 6",
        "#NIVÅ 0",
        "#SLUT",
        "#PART \"BRK SLUT\"",
        "#FILSLUT",
    });
    CBrRrSamtrakTreeNodePtrList rrm;
    // The two flags choose the part: parent and not balance sheet gives RRM, and neither of them,
    // further down, gives RRK.
    ASSERT_TRUE(Read(rrm, combined, true, false, true));
    ASSERT_EQ(rrm.GetCount(), 3);
    EXPECT_EQ(rrm.First()->GetNamn(), CString("RR moder"));
    EXPECT_EQ(rrm.Next(rrm.First())->GetNamn(), CString("Årets resultat"));
    // #FILSLUT comes after a later part, but the selected part still gets its end row.
    EXPECT_EQ(rrm.Last()->GetTyp(), kBrRrSlut);

    CBrRrSamtrakTreeNodePtrList rrk;  // a part the file lacks: only the end row
    ASSERT_TRUE(Read(rrk, combined, false, false, true));
    EXPECT_EQ(rrk.GetCount(), 1);

    CBrRrSamtrakTreeNodePtrList all;  // without part selection every part's rows
    ASSERT_TRUE(Read(all, combined));
    // One row from BRM, two from RRM, one from BRK and the end row.
    EXPECT_EQ(all.GetCount(), 5);
    EXPECT_EQ(all.Last()->GetTyp(), kBrRrSlut);
}

TEST_F(MallFileTest, TheEndRecordEndsTheTemplate) {
    CBrRrSamtrakTreeNodePtrList tree;
    ASSERT_TRUE(Read(tree, Lines({"#RUBRIK A", "#ID 3", "#NIVÅ 1", "#SLUT", "#FILSLUT", "#RUBRIK B", "#SLUT",
                                  "#FILSLUT"})));
    // Row B comes after the first #FILSLUT and is not read; the count is A and the end row.
    ASSERT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(tree.Last()->GetTyp(), kBrRrSlut);
}

TEST_F(MallFileTest, UnopenableFileLeavesTheTreeAsItWas) {
    CBrRrSamtrakTreeNodePtrList tree;
    AddRow(tree, kBrRrRubrik, 1, "Kvar", 3);
    EXPECT_FALSE(tree.ReadFromFile(false, folder.Cp1252() + "saknas.mal", true, false));
    // The old row is still there, so the tree must not be cleared before the file is open.
    EXPECT_EQ(tree.GetCount(), 1);
    // An empty file is a template of its end row.
    CBrRrSamtrakTreeNodePtrList empty;
    // An empty file reads with success, unlike a missing one.
    ASSERT_TRUE(Read(empty, ""));
    ASSERT_EQ(empty.GetCount(), 1);
    EXPECT_EQ(empty.First()->GetTyp(), kBrRrSlut);
}

TEST_F(MallFileTest, ReadOnlyGroupOrEmptyTreeSavesNothing) {
    CBrRrSamtrakTreeNodePtrList empty;
    EXPECT_FALSE(empty.SaveToFile(folder.Cp1252() + "tom.mal"));
    // The refusal comes before the file is created; not even an empty one is left.
    EXPECT_FALSE(folder.Exists("tom.mal"));

    CBrRrSamtrakTreeNodePtrList tree;
    AddRow(tree, kBrRrRubrik, 1, "Rad", 3);
    AddEnd(tree);
    // Only this flag changes between the refused save and the one that succeeds below, with the
    // same tree and path.
    GroupKHAppData().m_bReadWrite = 0;
    EXPECT_FALSE(tree.SaveToFile(folder.Cp1252() + "skrivskydd.mal"));
    EXPECT_FALSE(folder.Exists("skrivskydd.mal"));
    GroupKHAppData().m_bReadWrite = 1;
    EXPECT_TRUE(tree.SaveToFile(folder.Cp1252() + "skrivskydd.mal"));
}

TEST_F(MallFileTest, WriteRowsAnswersWhetherTheTreeHasRows) {
    CBrRrSamtrakTreeNodePtrList tree;
    CSieFile file(true);
    ASSERT_TRUE(file.OpenWrite(folder.Cp1252() + "rows.mal"));
    // The tree has no rows yet, so the answer is false and nothing is written; the final text
    // holds the later rows only.
    EXPECT_FALSE(tree.WriteRows(file));
    AddRow(tree, kBrRrTomRad, 1, "", 3);
    AddEnd(tree);
    EXPECT_TRUE(tree.WriteRows(file));
    // Closed before the text is read back, so that all of it has reached the file.
    file.CloseFile();
    // There is no #FILSLUT: the rows alone do not end a template, and in a full save that record
    // follows. An empty row also has no #DELRUBRIK, which a heading does get.
    EXPECT_EQ(ReadFile("rows.mal"), Lines({"#TOMRAD", "#ID 3", "#NIVÅ 1", "#SLUT", ""}));
}

TEST_F(MallFileTest, FailedSaveAtEachStepKeepsTheOldFileWhole) {
    // The old and the new text differ in the name, so a comparison tells which of them is on the
    // disk.
    const std::string old = Lines({"#RUBRIK Gammal", "#ID 3", "#NIVÅ 1", "#DELRUBRIK 0", "#SLUT", "", "#FILSLUT"});
    CBrRrSamtrakTreeNodePtrList tree;
    AddRow(tree, kBrRrRubrik, 1, "Ny", 3);
    AddEnd(tree);
    const std::string fresh = Lines({"#RUBRIK Ny", "#ID 3", "#NIVÅ 1", "#DELRUBRIK 0", "#SLUT", "", "#FILSLUT"});

    struct StepCase {
        const char* name;
        filesys::Operation operation;
    } cases[] = {
        {"opening the temporary file", filesys::Operation::kOpenForWrite},
        {"writing a record", filesys::Operation::kWrite},
        {"flushing to the disk", filesys::Operation::kFlush},
        {"renaming over the old file", filesys::Operation::kRename},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old file back at the start of each case.
        const CString path = WriteFile("grupp/bin/RrSamk.bin", old);
        // Emptied so that the count below covers this case alone.
        messages.boxes.clear();
        {
            // Fails the chosen operation with a full disk and lets the others through with 0. The
            // inner block ends the fault before the results are looked at.
            FaultHookGuard fault([&](filesys::Operation operation, const CString&) {
                return operation == c.operation ? ENOSPC : 0;
            });
            EXPECT_FALSE(tree.SaveToFile(path));
        }
        EXPECT_EQ(ReadFile("grupp/bin/RrSamk.bin"), old);
        // Nothing is left beside it.
        std::vector<std::string> names;
        // Lists the folder to catch a temporary file left behind by the failed save.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "grupp/bin"))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names.size(), 2u);  // the file and ".keep"
        if (c.operation == filesys::Operation::kRename) {
            // A failed rename gives exactly one message. Only its first 15 characters are
            // compared, which leaves out what follows them.
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text.Left(15), CString("Kan ej döpa om "));
        }
    }
    // The same tree saves once the fault is gone, so the failed attempts did not harm its rows.
    ASSERT_TRUE(tree.SaveToFile(folder.Cp1252() + "grupp/bin/RrSamk.bin"));
    EXPECT_EQ(ReadFile("grupp/bin/RrSamk.bin"), fresh);
}

TEST_F(MallFileTest, NoWriteGoesThroughALinkAnotherUserPutInTheGroupFolder) {
    CBrRrSamtrakTreeNodePtrList tree;
    AddRow(tree, kBrRrRubrik, 1, "Ny", 3);
    AddEnd(tree);
    const std::string fresh = Lines({"#RUBRIK Ny", "#ID 3", "#NIVÅ 1", "#DELRUBRIK 0", "#SLUT", "", "#FILSLUT"});
    const std::string victim = folder.Native("annan/kostbar.txt");
    WriteFile("annan/kostbar.txt", "orörd");

    // A save of the file alone: the link comes at the private name.
    const CString path = WriteFile("grupp/bin/RrSamk.bin", "gammal");
    int planted = 0;
    {
        // The hook puts the link in place just as a file whose name begins this way is opened, so
        // it is not there before the save starts. The save may succeed or fail; its answer is not
        // used.
        FaultHookGuard plant(PlantLinkOnOpen("/.RrSamk.bin-", victim, planted));
        (void)tree.SaveToFile(path);
    }
    // Exactly one link must have been planted, or the check of the other file would prove nothing.
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(ReadFile("annan/kostbar.txt"), "orörd");

    // The group's save writes its copy under the temporary's own name: a
    // link there, to a file or to none, is replaced.
    for (const char* target : {"annan/kostbar.txt", "annan/ny.txt"}) {
        SCOPED_TRACE(target);
        const std::string pending = folder.Native("grupp/bin/~RrSamk.bin.tmp");
        // The first pass leaves an ordinary file under this name, and symlink fails if the name is
        // taken. Removing a file that is not there does no harm.
        std::filesystem::remove(pending);
        ASSERT_EQ(symlink(folder.Native(target).c_str(), pending.c_str()), 0);
        // Unlike SaveToFile above, this call is given the temporary's name itself, where the link
        // already stands.
        ASSERT_TRUE(tree.WriteToFile(folder.Cp1252() + "grupp/bin/~RrSamk.bin.tmp"));
        // The name now holds a file of its own with the new text, which shows that the link was
        // replaced and not followed.
        EXPECT_FALSE(std::filesystem::is_symlink(pending));
        EXPECT_EQ(ReadFile("grupp/bin/~RrSamk.bin.tmp"), fresh);
        EXPECT_EQ(ReadFile("annan/kostbar.txt"), "orörd");
        EXPECT_FALSE(std::filesystem::exists(folder.Native("annan/ny.txt")));
    }
}

}  // namespace
