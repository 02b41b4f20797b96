// The company-table row definitions and their files, and the combined
// template file read whole and exported again by the group.
#include <gtest/gtest.h>

#include <string>

#include "MallFixtures.h"
#include "SetupTestSupport.h"
#include "setup/MallLoading.h"
#include "setup/Rader.h"

namespace {

using namespace setuptest;

// The tests give CRader files of two forms: standard files with definitions only, and combined
// files where the definitions lie in parts among the templates. The second form also sets the
// group's type of income statement.
class RaderTest : public SetupTest {};

TEST_F(RaderTest, AttributesOfADefinition) {
    // One definition of each kind. The first has nearly every attribute, and the others mainly
    // show how "#KURS" is read.
    WriteFile("data/mall/RrkTab.mal", Lines({
                                                             "#VER 1",
                                                             "#RAD \"Eget kapital\"",
                                                             "#RADID ekfår",
                                                             "#NIVÅ 2",
                                                             "#INTERVALL 2080-2089",
                                                             "#ELIMINERAS",
                                                             "#VISANOLLSALDO",
                                                             "#UNDERRADFTABLA",
                                                             "#SIDBRYTNING",
                                                             "#STANDARDTABLÅRAD EKFR",
                                                             "#KURS gk",
                                                             "#NOTREF ignoreras",
                                                             "#SLUT",
                                                             "#RUBRIK Rubrik",
                                                             "#KURS GK",
                                                             "#SLUT",
                                                             "#SUMMA Summa",
                                                             "#KURS EK",
                                                             "#SLUT",
                                                             "#TOMRAD",
                                                             "#KURS INGBK",
                                                             "#KURS UTGBK",
                                                             "#SLUT",
                                                         }));
    // Type 1 makes the reader take "RrkTab.mal", the one file written above.
    group.m_nRRTyp = 1;
    CRader rader;
    // The result is false when one of the files is missing, yet the rows of the file that could be
    // read are kept.
    ASSERT_FALSE(rader.ReadStandardFiles());  // "BrTab.mal" is missing
    ASSERT_EQ(rader.GetCount(), 4);
    const CRad* ekfar = rader.GetFirst();
    EXPECT_EQ(ekfar->m_nTyp, 4);  // the row "EKFÅR" in any case
    EXPECT_EQ(ekfar->m_strNamn, CString("Eget kapital"));
    EXPECT_EQ(ekfar->m_nNiva, 2);
    // The file has "2080-2089"; the hyphen is read as the two dots used in the program.
    EXPECT_EQ(ekfar->m_strIntervall, CString("2080..2089"));
    EXPECT_TRUE(ekfar->m_bEliminera);
    EXPECT_TRUE(ekfar->m_bVisaNollSaldo);
    EXPECT_TRUE(ekfar->m_bUnderRad);
    EXPECT_TRUE(ekfar->m_bSidbrytning);
    EXPECT_EQ(ekfar->m_strStdRadId, CString("EKFR"));
    EXPECT_EQ(ekfar->m_nKursTyp, -1);  // "gk" is no rate kind
    // The reader itself keeps the position, so the GetNext calls from here on must come in the
    // order of the file.
    const CRad* rubrik = rader.GetNext();
    EXPECT_EQ(rubrik->m_nTyp, 1);
    // In capitals "GK" is a rate kind, unlike "gk" above: these words are matched by case,
    // although row ids are not.
    EXPECT_EQ(rubrik->m_nKursTyp, 2);
    // Without "#NIVÅ" the level stays -1.
    EXPECT_EQ(rubrik->m_nNiva, -1);
    EXPECT_EQ(rader.GetNext()->m_nKursTyp, 3);
    const CRad* tom = rader.GetNext();
    EXPECT_EQ(tom->m_nTyp, 3);
    // Two "#KURS" lines in one definition leave a single kind.
    EXPECT_EQ(tom->m_nKursTyp, 1);
    EXPECT_EQ(rader.GetNext(), nullptr);
    // The missing file was told.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan ej öppna '" + folder.Cp1252() + "data/mall/BrTab.mal'");
    rader.RemoveAll();
    // After RemoveAll there is no first row, and GetFirst gives null.
    EXPECT_EQ(rader.GetFirst(), nullptr);
}

TEST_F(RaderTest, StandardFilesByIncomeStatementAndRuleSet) {
    WriteFile("data/mall/RrfTab.mal", Lines({"#RAD Funktion", "#SLUT"}));
    WriteFile("data/mall/RrkTab.mal", Lines({"#RAD Kostnadsslag", "#SLUT"}));
    WriteFile("data/mall/BrTab.mal", Lines({"#RAD Balans", "#SLUT"}));
    WriteFile("data/mall/RrfTabK3.mal", Lines({"#RAD \"Funktion K3\"", "#SLUT"}));
    WriteFile("data/mall/BrTabK3.mal", Lines({"#RAD \"Balans K3\"", "#SLUT"}));
    // The type chooses "Rrf" for 0 and "Rrk" for 1, and rule set 3 takes the files ending in "K3".
    // The balance-sheet file depends on the rule set only.
    struct StandardCase {
        const char* name;
        int rrTyp;
        int regelverk;
        bool read;
        const char* first;
        const char* second;
    } cases[] = {
        {"by function", 0, 0, true, "Funktion", "Balans"},
        {"by nature of expense", 1, 0, true, "Kostnadsslag", "Balans"},
        {"by function under K3", 0, 3, true, "Funktion K3", "Balans K3"},
        {"an unknown type reads nothing", -1, 0, false, nullptr, nullptr},
    };
    for (const StandardCase& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_nRRTyp = c.rrTyp;
        group.m_nRegelverk = c.regelverk;
        CRader rader;
        EXPECT_EQ(rader.ReadStandardFiles(), c.read);
        // A case without a first name expects no rows at all. An unknown type is not read as by
        // function here, unlike when the templates are loaded.
        if (!c.first) {
            EXPECT_EQ(rader.GetCount(), 0);
            continue;
        }
        ASSERT_EQ(rader.GetCount(), 2);
        // The income statement's rows come first, then the balance sheet's.
        EXPECT_EQ(rader.GetAt(0)->m_strNamn, CString(c.first));
        EXPECT_EQ(rader.GetAt(1)->m_strNamn, CString(c.second));
    }
    // Also the unknown type is refused without a message.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(RaderTest, CombinedFileSetsTheIncomeStatementAndReadsBothParts) {
    // Only the rows within "RRTAB" and "BRTAB" are definitions: the one in "BRM" and the one after
    // the last part must be passed over. The part name is also found in small letters.
    const CString path = WriteFile("export.mal", Lines({
                                                     "#RRTYP RRKOST",
                                                     "#PART BRM",
                                                     "#RAD \"Inte en definition\"",
                                                     "#SLUT",
                                                     "#PART \"BRM SLUT\"",
                                                     "#PART rrtab",
                                                     "#RAD Intäkter",
                                                     "#RADID INT",
                                                     "#RAD Kostnader",  // no "SLUT": the row is kept
                                                     "#RADID KOST",
                                                     "#SLUT",
                                                     "#PART \"RRTAB SLUT\"",
                                                     "#PART BRTAB",
                                                     "#RUBRIK Balansräkning",
                                                     "#RADID T",
                                                     "#SLUT",
                                                     "#PART \"BRTAB SLUT\"",
                                                     "#RAD Efter",
                                                     "#SLUT",
                                                 }));
    // Starts as the other type, so the 1 below can only come from the "#RRTYP" line.
    group.m_nRRTyp = 0;
    CRader rader;
    ASSERT_TRUE(rader.ReadFile(path));
    EXPECT_EQ(group.m_nRRTyp, 1);
    // Three of the five rows in the file, in file order.
    ASSERT_EQ(rader.GetCount(), 3);
    EXPECT_EQ(rader.GetAt(0)->m_strRadId, CString("INT"));
    EXPECT_EQ(rader.GetAt(1)->m_strRadId, CString("KOST"));
    EXPECT_EQ(rader.GetAt(2)->m_strRadId, CString("T"));

    // Without the part "RRTAB": false and no message.
    CRader none;
    EXPECT_FALSE(none.ReadFile(WriteFile("utan.mal", Lines({"#RRTYP RRFUNK", "#RAD A", "#SLUT"}))));
    EXPECT_EQ(none.GetCount(), 0);
    // "#RRTYP" takes effect even though the read fails: the type goes from 1 back to 0.
    EXPECT_EQ(group.m_nRRTyp, 0);
    EXPECT_TRUE(messages.boxes.empty());
}

// Reads all contents of one file into the group's own places, exports them again and expects the
// same bytes.
TEST_F(RaderTest, CombinedFileReadWholeIsExportedByteForByte) {
    const CString path = WriteFile("Mallfiler.mal", kCombined);
    // The last argument chooses the pair: first the group's templates, then the parent's, both
    // from the same file.
    ASSERT_TRUE(LoadMallFromFile(group, path, true));
    ASSERT_TRUE(LoadMallFromFile(group, path, false));
    CRader rader;
    ASSERT_TRUE(rader.ReadFile(path));
    // The export needs this type as well, and it was set by reading the definitions.
    EXPECT_EQ(group.m_nRRTyp, 1);
    ASSERT_EQ(rader.GetCount(), 7);
    EXPECT_EQ(rader.GetAt(2)->m_nTyp, 4);
    // The reader only holds the definitions; the export takes them from the group's table, so they
    // have to be added there.
    group.m_KolumnHanterare.AddRows(rader.GetAll());

    EXPECT_EQ(BrModer().GetCount(), 4);
    // Two ids in one row, held with a tab between them.
    EXPECT_EQ(RrSamtrak().Next(RrSamtrak().First())->m_strRadId, CString("NOMS\tEKFÅR"));

    ShellServices().silent = true;
    ASSERT_TRUE(group.ExportMallfiler(folder.Cp1252() + "tillbaka.mal"));
    // Byte for byte, so the order of the parts, the quoting and the line breaks count as well as
    // the values.
    EXPECT_EQ(ReadFile("tillbaka.mal"), kCombined);
}

}  // namespace
