// The template XML export from a fake annual-report matrix and document:
// the golden bytes of both documents, the unit texts, the file name made
// valid, the export into a folder, and a failed write that keeps the old
// file and says so.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/format/VersionInfo.h"
#include "foundation/values/Date.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "setup/SetupTestSupport.h"
#include "setup/export/MallUnderlagXml.h"

namespace {

// Feeds the template XML export from a hand-filled source and checks its output byte for byte. The
// fixture sets up matrix headings, matrix rows, a currency map and a nested document, and gives
// the group a year end and a unit. The golden tests call the two builders directly with a fixed
// date and version, so their bytes do not depend on the clock or the module. The export tests
// write into the test folder, read the files back and look at the recorded message boxes. They
// compare with freshly built text, so the layout itself is pinned only by the golden tests.
class FakeMallSource : public CMallUnderlagSource {
public:
    std::vector<MallMatrixRubrik> GetMatrixRubriker() const override { return rubriker; }
    std::vector<MallMatrixRad> GetMatrixRader() const override { return rader; }
    CString GetValutaTyp(const CString& id) const override {
        // A key without an entry gives an empty string, which the export writes as
        // ValutaTyp='Tomt'. NOT2 and B2 are left out of the map for that case.
        auto it = valuta.find(id.str());
        return it == valuta.end() ? CString() : CString(it->second.c_str());
    }
    // A reference reads "#R<key>#"; the key keeps a last character that
    // the export drops.
    bool GetDataRefKey(const CString& piece, CString& key) const override {
        // The length is tested first, so piece[1] is read only when it exists. Four characters is
        // the shortest reference: "#R", one key character and "#".
        if (piece.GetLength() < 4 || piece[1] != 'R') return false;
        // "#RA1x#" has 6 characters, so Mid(2, 3) gives "A1x"; the export then drops the x and
        // looks up "A1".
        key = piece.Mid(2, piece.GetLength() - 3);
        return true;
    }
    bool GetDocumentRubriker(std::vector<MallDocRubrik>& headings) const override {
        // On false the caller's vector is left as it was.
        if (!hasDocument) return false;
        headings = document;
        return true;
    }

    std::vector<MallMatrixRubrik> rubriker;
    std::vector<MallMatrixRad> rader;
    std::map<std::string, std::string> valuta;
    std::vector<MallDocRubrik> document;
    bool hasDocument = true;
};

class MallUnderlagXml : public setuptest::SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // Only the first and last headings reach the XML: the second has place -1 and the third
        // has its flag false. UnikID counts the written rows, so the last one gets 1 and not its
        // index 3.
        source.rubriker = {
            {"  Förvaltningsberättelse ", 0, 1, "S0011", true},
            {"Utan plats", -1, 1, "S0012", true},
            {"Utan rubrik", 5, 2, "", false},
            {"Resultat & 'disposition'", 7, 2, "E13", true},
        };
        source.rader = {{" Nettoomsättning ", "NOT1"}, {"Kassa", "NOT2"}};
        source.valuta = {{"NOT1", "GK"}, {"A1", "UTGBK"}};
        MallDocTabell table;
        // The first row names A1x twice but gives one A1 element. Its true flag also gives it an
        // element with an empty KopplingsRef, which the Bank row does not get.
        table.rows = {{{" Kassa ", "#RA1x#", "#RA1x#"}, true}, {{"Bank", "#RB2y#"}, false}};
        // The text names B2, A1 and B2 again, the last two with no blank between them. The export
        // writes B2 and then A1, in the order they first appear.
        MallDocRubrik sub{"Noter", "S0022", {{"Standard", true, {{false, "Se #RB2y# och #RA1x##RB2y#", {}}}}}, {}};
        source.document = {{"Förvaltningsberättelse", "E21",
                            {{"Kort", true, {{true, "", table}}}, {"Lång", false, {}}}, {sub}}};
        // The year end 2013-12-31 gives TaxAr='2014' in the main document and the date in its file
        // name.
        group.m_RakSlut.SetDate(2013, 12, 31);
        // Unit 1 comes out as Enhet="kkr".
        group.m_Enhet.Set(1, "SEK");
    }

    FakeMallSource source;
};

TEST_F(MallUnderlagXml, TheMainDocumentMatchesTheGoldenBytes) {
    const CString xml = BuildMallUnderlagXml(source, group, CPDate(2014, 2, 3), "14.0.0  2014-01-20");
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"
              "<Export Program=\"Pelgo Samtrak\" Version='14.0.0  2014-01-20' Skapad='2014-02-03' TaxAr='2014'>"
              "<ArsRedovisningKopplingsRefNot Enhet=\"kkr\">"
              "<RubrikRader>"
              "<RubrikRad UnikID='0' RadNamn='Förvaltningsberättelse' Pos='0' Level='1' DocID='S0011'/>"
              "<RubrikRad UnikID='1' RadNamn='Resultat &amp; &#x27;disposition&#x27;' Pos='7' Level='2' DocID='E13'/>"
              "</RubrikRader>"
              "<NotRader>"
              "<NotRad UnikID='0' RadNamn='Nettoomsättning' KopplingsRef='NOT1' ValutaTyp='GK'/>"
              "<NotRad UnikID='1' RadNamn='Kassa' KopplingsRef='NOT2' ValutaTyp='Tomt'/>"
              "</NotRader>"
              "</ArsRedovisningKopplingsRefNot>"
              "</Export>");
    EXPECT_EQ(CString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>").GetLength(), 44);
}

TEST_F(MallUnderlagXml, TheHeadingDocumentMatchesTheGoldenBytes) {
    // The headings come in as an argument, while the source still answers for the reference keys
    // and currencies. A subheading is nested in its parent's RubrikRad, after the parent's
    // alternatives.
    const CString xml = BuildMallRubrikXml(source, source.document, CPDate(2014, 2, 3), "14.0.0  2014-01-20");
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"
              "<Export Program=\"Pelgo Samtrak\" Version='14.0.0  2014-01-20' Skapad='2014-02-03'>"
              "<RubrikRader>"
              "<RubrikRad Namn='Förvaltningsberättelse' DocID='E21'><AlternativRader>"
              "<AlternativRad Namn='Kort' Default='1'>"
              // The table: a key once per table, the linked row's own
              // element after its first cell.
              "<NotRad RadNamn='Kassa' KopplingsRef='' ValutaTyp=''/>"
              "<NotRad RadNamn='Kassa' KopplingsRef='A1' ValutaTyp='UTGBK'/>"
              "<NotRad RadNamn='Bank' KopplingsRef='B2' ValutaTyp='Tomt'/>"
              "</AlternativRad>"
              "<AlternativRad Namn='Lång' Default=''></AlternativRad>"
              "</AlternativRader>"
              "<RubrikRad Namn='Noter' DocID='S0022'><AlternativRader>"
              "<AlternativRad Namn='Standard' Default='1'>"
              // The text: a key once per text.
              "<NotRad RadNamn='' KopplingsRef='B2' ValutaTyp='Tomt'/>"
              "<NotRad RadNamn='' KopplingsRef='A1' ValutaTyp='UTGBK'/>"
              "</AlternativRad>"
              "</AlternativRader></RubrikRad>"
              "</RubrikRad>"
              "</RubrikRader></Export>");
}

TEST(MallEnhetText, TheThreeUnitsAndAnyOther) {
    EXPECT_STREQ(MallEnhetText(0), "kr");
    EXPECT_STREQ(MallEnhetText(1), "kkr");
    EXPECT_STREQ(MallEnhetText(2), "Mkr");
    // Values above and below the known units fall back to the same text as 0.
    EXPECT_STREQ(MallEnhetText(3), "kr");
    EXPECT_STREQ(MallEnhetText(-1), "kr");
}

TEST(MallUnderlagFileName, TheOrganisationNumberBecomesAValidName) {
    EXPECT_EQ(MallUnderlagFileName("556677-8899", CPDate(2013, 12, 31)), "SamtrakMall556677-8899 2013-12-31.xml");
    // Each slash becomes an underscore and the dots stay, so the result is one file name without a
    // folder part.
    EXPECT_EQ(MallUnderlagFileName("../../etc/x", CPDate(2013, 12, 31)), "SamtrakMall.._.._etc_x 2013-12-31.xml");
}

TEST_F(MallUnderlagXml, TheExportWritesBothFilesAndTellsWhere) {
    GroupKHAppData().m_orgNo = "556677-8899";
    // An old file already has the main file's name, so the export must replace it and not just
    // create a new one.
    folder.Write("sie/SamtrakMall556677-8899 2013-12-31.xml", "gammal");
    // The path ends with a slash because the file name is put right after it.
    const CString sie = folder.Cp1252() + "sie/";
    ASSERT_TRUE(ExportMallUnderlagXml(source, group, sie, true));
    const CString version = GetModuleVersionString("FileVersion");
    const CPDate today(CPDate::kToday);
    EXPECT_EQ(ReadFile("sie/SamtrakMall556677-8899 2013-12-31.xml"),
              BuildMallUnderlagXml(source, group, today, version).str());
    EXPECT_EQ(ReadFile("sie/SamtrakMall.xml"), BuildMallRubrikXml(source, source.document, today, version).str());
    // Two files are written but one box is shown, and it names the main file only.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "XML-filen '" + sie + "SamtrakMall556677-8899 2013-12-31.xml' är klar för att skickas iväg/användas.");

    // Without Shift, or without a document, only the main file.
    folder.Write("sie/SamtrakMall.xml", "gammal");
    // The last argument stays true below, so it is the missing document alone that leaves
    // SamtrakMall.xml with its old text.
    source.hasDocument = false;
    ASSERT_TRUE(ExportMallUnderlagXml(source, group, sie, true));
    EXPECT_EQ(ReadFile("sie/SamtrakMall.xml"), "gammal");
}

TEST_F(MallUnderlagXml, AFailedWriteKeepsTheOldFileAndSaysSo) {
    GroupKHAppData().m_orgNo = "556677-8899";
    // The main file's place is taken by a folder that holds a file.
    folder.Write("sie/SamtrakMall556677-8899 2013-12-31.xml/inne", "kvar");
    const CString sie = folder.Cp1252() + "sie/";
    EXPECT_FALSE(ExportMallUnderlagXml(source, group, sie, false));
    // With the last argument false only the main file is tried, so one failure gives one box.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan ej skapa '" + sie + "SamtrakMall556677-8899 2013-12-31.xml'.");
    EXPECT_EQ(ReadFile("sie/SamtrakMall556677-8899 2013-12-31.xml/inne"), "kvar");
    // A folder that does not exist.
    EXPECT_FALSE(ExportMallUnderlagXml(source, group, folder.Cp1252() + "finns_ej/", false));
    // The boxes add up through the test: one from the blocked name and one from the absent folder.
    EXPECT_EQ(messages.boxes.size(), 2u);
}

}  // namespace
