// The elimination-type catalogue of the open group: list order, ids,
// categories and names, the look-ups, and the elimination column a voucher
// of each type books into.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "model/documents/ElimTyp.h"
#include "model/documents/VerifLista.h"
#include "model/documents/VerifPost.h"

namespace {

using namespace modeltest;

// One expected catalogue entry. The kategori value is used twice: as the category the catalogue
// reports and as the column that a voucher of this type books into.
struct ElimTypCase {
    int id;
    int kategori;
    const char* namn;
};

// Rows stand in the order GetAt(i) must return them, which isn't id order. The category can't be
// worked out from the id either: 200 to 207 have category 2, but 208 has category 1. A new type
// must be entered here at its place in the list.
const ElimTypCase kElimTypCatalogue[] = {
    {103, 1, "Div. interna mellanhavanden"},
    {203, 2, "Försäljning av dotterföretag"},
    {0, 0, "Förvärvseliminering"},
    {101, 1, "Interna fordringar och skulder"},
    {102, 1, "Interna ränteintäkter och räntekostnader"},
    {100, 1, "Internförsäljning"},
    {200, 2, "Internvinst i lager"},
    {202, 2, "Internvinst vid försäljning av anläggningstillgång"},
    {205, 2, "Intresseföretag"},
    {204, 2, "Minoritetseliminering"},
    {201, 2, "Omklassificeringar"},
    {206, 2, "Utdelning från dotterföretag"},
    {207, 2, "Övriga samtrakjusteringar"},
    {208, 1, "Specifikation Interna mellanhavanden"},
};

TEST(ElimTypCatalogue, HoldsTheFourteenTypesInListOrder) {
    CElimTypInfoHandler catalogue;
    catalogue.Init();
    // Fatal on purpose: the loop below uses the catalogue's size to index kElimTypCatalogue, so a
    // larger catalogue would read past the table's fourteen rows.
    ASSERT_EQ(catalogue.GetSize(), 14);
    std::string names;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        const ElimTypCase& c = kElimTypCatalogue[i];
        SCOPED_TRACE(c.namn);
        const CElimineringTypInfo* typ = catalogue.GetAt(i);
        ASSERT_NE(typ, nullptr);
        EXPECT_EQ(typ->m_nID, c.id);
        EXPECT_EQ(typ->m_nKategori, c.kategori);
        EXPECT_EQ(typ->m_strNamn, c.namn);
        // The look-ups are compared by pointer, so Find and FindByName must hand out the very
        // entry that GetAt gives, not an equal copy.
        EXPECT_EQ(catalogue.Find(c.id), typ);
        EXPECT_EQ(catalogue.GetName(c.id), c.namn);
        EXPECT_EQ(catalogue.GetKategori(c.id), c.kategori);
        EXPECT_EQ(catalogue.FindByName(c.namn), typ);
        names += std::string(i ? "\n" : "") + c.namn;
    }
    EXPECT_EQ(catalogue.GetAt(14), nullptr);
    EXPECT_EQ(catalogue.GetAt(-1), nullptr);
    // Joined by line feeds, none before the first or after the last.
    EXPECT_EQ(catalogue.GetNames().str(), names);
}

TEST(ElimTypCatalogue, LooksNamesUpWithoutRegardToCaseAndKnowsNoOtherId) {
    CElimTypInfoHandler catalogue;
    catalogue.Init();
    // The Swedish letters fold as the Windows code page does.
    EXPECT_EQ(catalogue.FindByName("INTERNFÖRSÄLJNING"), catalogue.Find(100));
    EXPECT_EQ(catalogue.FindByName("internförsäljning"), catalogue.Find(100));
    EXPECT_EQ(catalogue.FindByName("övriga SAMTRAKJUSTERINGAR"), catalogue.Find(207));
    EXPECT_EQ(catalogue.FindByName(""), nullptr);
    // The name is matched whole and isn't trimmed: one trailing space is enough to miss type 100.
    EXPECT_EQ(catalogue.FindByName("Internförsäljning "), nullptr);
    EXPECT_EQ(catalogue.FindByName(nullptr), nullptr);
    // The ids 104 and 209 lie just after the runs 100 to 103 and 200 to 208, and -1 and 1 lie on
    // either side of the valid id 0.
    for (int unknown : {-1, 1, 104, 209, 300}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(catalogue.Find(unknown), nullptr);
        EXPECT_EQ(catalogue.GetName(unknown), "");
        // An unknown id answers -1 because 0 is a real category, that of type 0.
        EXPECT_EQ(catalogue.GetKategori(unknown), -1);
    }
}

TEST(ElimTypCatalogue, AnEmptyCatalogueHasNoNames) {
    CElimTypInfoHandler catalogue;
    EXPECT_EQ(catalogue.GetNames(), "");
    catalogue.Init();
    catalogue.RemoveAll();
    EXPECT_EQ(catalogue.GetSize(), 0);
    // Id 0 is found in a filled catalogue, so null here shows that RemoveAll took the entries
    // away.
    EXPECT_EQ(catalogue.Find(0), nullptr);
}

class ElimTypGroupTest : public ModelTest {};

TEST_F(ElimTypGroupTest, TheOpenGroupHoldsTheCatalogueAndItsVouchersAnswerTheirColumn) {
    EXPECT_EQ(group.GetElimTypes().GetSize(), 14);
    // Clearing the group keeps the catalogue: it is never stored.
    group.Clear();
    ASSERT_EQ(group.GetElimTypes().GetSize(), 14);
    for (const ElimTypCase& c : kElimTypCatalogue) {
        SCOPED_TRACE(c.namn);
        CVerifPost post;
        post.m_nElimTyp = c.id;
        EXPECT_EQ(post.GetElimKolumn(), c.kategori);
        // The booking of the group table agrees with the catalogue.
        EXPECT_EQ(CVerifLista::BookingColumn(c.id), c.kategori);
    }
    // A voucher whose type was never set must answer -1, since column 0 would book it as type 0,
    // "Förvärvseliminering".
    CVerifPost none;
    EXPECT_EQ(none.GetElimKolumn(), -1);
}

}  // namespace
