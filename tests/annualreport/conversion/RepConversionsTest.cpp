// The conversions of the report document: year placeholders of old
// column headings, the year columns of the named standard documents, the
// document ids from the conversion table, the year shift of a new year,
// and the walk that hands every text to one hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "annualreport/conversion/RepConversions.h"
#include "annualreport/values/ValuesTestSupport.h"
#include "model/services/ShellServices.h"
#include "taggedtext/SieFile.h"

namespace {

using namespace reporttest;
using namespace valuestest;

// A table of the columns (heading, year) and rows of texts.
std::unique_ptr<CRepTabell> YearTable(const std::vector<std::pair<const char*, const char*>>& columns,
                                      const std::vector<std::vector<const char*>>& rows = {}) {
    // A row may list fewer texts than there are columns; the cells left over are not set. Every
    // column is of the amount type, also where a test puts plain text in it.
    auto table = std::make_unique<CRepTabell>(1);
    for (const auto& [heading, year] : columns) table->AppendNewColumn(heading, kRepTypBelopp, 20, year);
    for (size_t r = 0; r < rows.size(); ++r) {
        table->AppendNewRow();
        for (size_t c = 0; c < rows[r].size(); ++c)
            table->SetCellText(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    }
    return table;
}

std::string Years(const CRepTabell& table) {
    std::string out;
    for (int c = 0; c < table.GetColumnCount(); ++c) out += (c ? "|" : "") + table.GetColumnYear(c).str();
    return out;
}

// The cell texts of a row joined by "|".
std::string RowTexts(const CRepTabell& table, int row) {
    // The table's column count sets the length, so cells that a row holds beyond it do not show.
    // An empty cell keeps its place: "Tom||" is a text followed by two empty cells.
    std::string out;
    for (int c = 0; c < table.GetColumnCount(); ++c) out += (c ? "|" : "") + table.GetCellText(c, row).str();
    return out;
}

// A heading whose current alternative holds the tables.
std::unique_ptr<CReportRub> RubWithTables(const char* name, const char* altName,
                                          std::vector<std::unique_ptr<CRepTabell>> tables) {
    // The alternative takes over the tables in the order given, so the first one becomes part 0
    // for TableOf().
    auto rub = Rub(name);
    auto alt = Alt(altName);
    for (auto& table : tables) alt->AddTabell(std::move(table));
    rub->SetCurrentAlt(std::move(alt));
    return rub;
}

// Elements of an initializer list are const and can only be copied, which a unique_ptr does not
// allow. The fold moves the pointers in one at a time, left to right, so the order of the
// arguments is kept.
template <class... T>
std::vector<std::unique_ptr<CRepTabell>> Tables(std::unique_ptr<T>... tables) {
    std::vector<std::unique_ptr<CRepTabell>> list;
    (list.push_back(std::move(tables)), ...);
    return list;
}

// The part number counts every part of the alternative, texts included, so it equals the table's
// number only where there are just tables. Nothing is checked for null: the heading, its current
// alternative and the table must exist.
CRepTabell& TableOf(CReportDoc& doc, int rub, int part = 0) {
    return *doc.GetRub(rub)->PeekCurrentAlt()->GetTabell(part);
}

class RepConversionsTest : public ReportTest {
protected:
    CommaSeparators separators;
};

TEST_F(RepConversionsTest, YearPlaceholdersAndYearColumns) {
    struct PlCase {
        const char* text;
        bool current;
        bool previous;
    };
    // Case does not matter, Å included, and the endings "rr" and "BR" count as the same
    // placeholder. A space before the closing sign or missing signs mean no match.
    const PlCase cases[] = {
        {"#AKTÅR#", true, false},  {"#aktårrr#", true, false}, {"#AktÅrBR#", true, false},
        {"#FGÅR#", false, true},   {"#fgårrr#", false, true},  {"#FGÅRBR#", false, true},
        {"#AKTÅR #", false, false}, {"AKTÅR", false, false},   {"", false, false},
    };
    for (const PlCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.current, IsCurrentYearPlaceholder(c.text));
        EXPECT_EQ(c.previous, IsPreviousYearPlaceholder(c.text));
    }

    auto table = YearTable({{"a", "Föregående"}, {"b", " Aktuellt "}, {"c", "FFFFöregående"}, {"d", "Aktuellt"}});
    struct FindCase {
        int start;
        int type;
        int expected;
    };
    // Type 0 is "Aktuellt" and -1 "Föregående"; each step further down adds an F, so -4 finds
    // "FFFFöregående" in column 2. Spaces around a year are ignored, as in column 1. Columns
    // before the start do not count: from 2 the current year is found in column 3, and from 1 the
    // "Föregående" in column 0 is missed. The result -1 means none found, also for a type above 0
    // or a start past the end.
    const FindCase finds[] = {
        {-1, 0, 1}, {0, 0, 1}, {2, 0, 3}, {4, 0, -1}, {-1, -1, 0}, {1, -1, -1},
        {-1, -4, 2}, {-1, -2, -1}, {-1, 1, -1}, {-1, -5, -1},
    };
    for (const FindCase& f : finds) {
        SCOPED_TRACE(std::to_string(f.start) + " " + std::to_string(f.type));
        EXPECT_EQ(f.expected, FindYearColumn(*table, f.start, f.type));
    }
}

TEST_F(RepConversionsTest, YearPlaceholdersInColumnHeadingsGiveTheYearColumns) {
    CReportDoc doc("Data");
    // Four tables share one alternative because the visitor carries the years found in the first
    // on to later ones. A later table takes them only if it has the same number of columns and no
    // heading text of its own.
    auto first = Rub("Resultat");
    {
        auto alt = Alt("Standard");
        alt->AddTabell(YearTable({{"Post", ""}, {"#AKTÅR#", ""}, {"#fgår#", ""}}));
        alt->AddTabell(YearTable({{"", ""}, {"", ""}, {"", ""}}));
        alt->AddTabell(YearTable({{"", ""}, {"", ""}}));
        alt->AddTabell(YearTable({{"x", ""}, {"", ""}, {"", ""}}));
        first->SetCurrentAlt(std::move(alt));
    }
    doc.InsertRub(0, std::move(first));
    // Its table has the shape of the one that takes the years under "Resultat", so only the change
    // of heading can keep it at "||".
    doc.InsertRub(1, RubWithTables("Nästa", "Standard", Tables(YearTable({{"", ""}, {"", ""}, {"", ""}}))));

    CRepVisitorUpdateVersionAktAR2AR visitor;
    visitor.VisitDoc(doc);
    EXPECT_EQ("|Aktuellt|Föregående", Years(TableOf(doc, 0, 0)));
    EXPECT_EQ("|Aktuellt|Föregående", Years(TableOf(doc, 0, 1))) << "same column count, no headings";
    EXPECT_EQ("|", Years(TableOf(doc, 0, 2))) << "another column count";
    EXPECT_EQ("||", Years(TableOf(doc, 0, 3))) << "a table with headings";
    EXPECT_EQ("||", Years(TableOf(doc, 1))) << "what was found is forgotten after its heading";
    EXPECT_EQ("#AKTÅR#", TableOf(doc, 0, 0).GetColumnHeading(1, true).str()) << "the headings stay";
}

TEST_F(RepConversionsTest, TheNamedStandardDocumentsGetTheirYearColumns) {
    struct SpecialCase {
        const char* altName;
        int columns;
        std::string expected;
    };
    // The name, case included, and the column count must both fit: "Ekonomisk översikt" gets its
    // years with four columns, but not with three, nor when written with a capital Ö. A year may
    // repeat: the equity table with five columns gets the current year in four of them.
    const SpecialCase cases[] = {
        {"Ekonomisk översikt", 4, "|Aktuellt|Föregående|FFöregående"},
        {"Ekonomisk översikt", 3, "||"},
        {"Ekonomisk Översikt", 4, "|||"},
        {"Vinst med VD, samtrak", 2, "|Aktuellt"},
        {"Eget kapital med Aktiekap, Reservfond, Balanserad vinst och Årets resultat", 5,
         "|Aktuellt|Aktuellt|Aktuellt|Aktuellt"},
        {"Specifikation av ack kursdifferens i eget kapital", 2, "|Aktuellt"},
        {"Annat", 2, "|"},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(std::string(c.altName) + " " + std::to_string(c.columns));
        CReportDoc doc("Data");
        // The parentheses ask for that many copies of an empty heading and year, so a year in the
        // result can only come from the visitor.
        std::vector<std::pair<const char*, const char*>> columns(static_cast<size_t>(c.columns), {"", ""});
        doc.InsertRub(0, RubWithTables("Rubrik", c.altName, Tables(YearTable(columns))));
        CRepVisitorUpdateVersionAktAR2ARSPECIAL visitor;
        visitor.VisitDoc(doc);
        EXPECT_EQ(c.expected, Years(TableOf(doc, 0)));
    }
    CRepVisitorUpdateVersionAktAR2ARSPECIAL visitor;
    // The lookup gives the years as one text with a tab between columns: "\tAktuellt" is two
    // columns, the first without a year. An unknown name gives null, so the pointer must be tested
    // before use.
    ASSERT_NE(nullptr, visitor.CRepVisitorSpecialLookup("Förlust utan VD, samtrak"));
    EXPECT_EQ("\tAktuellt", visitor.CRepVisitorSpecialLookup("Förlust utan VD, samtrak")->str());
    EXPECT_EQ(nullptr, visitor.CRepVisitorSpecialLookup(""));
}

class ConvertDocIdTest : public ReportTest {
protected:
    // The conversion table as the tagged-file writer makes it.
    std::string WriteTable(const std::vector<std::vector<const char*>>& records) {
        const std::string path = folder.File("ARKONVID.MAL");
        CSieFile file(true);
        EXPECT_TRUE(file.OpenWrite(path.c_str()));
        // A field that the record lacks is passed as null, which sets a record without a name
        // apart from one whose field is an empty text. A record must have at least its keyword.
        for (const auto& r : records)
            EXPECT_EQ(1, file.WriteRecord(r[0], r.size() > 1 ? r[1] : nullptr, r.size() > 2 ? r[2] : nullptr));
        file.CloseFile();
        return path;
    }
    // The headings differ in what the conversion meets: an id already set, a subheading with
    // spaces around its name, a name without an id, an own id and an empty name. E7 stands after
    // the heading that needs a new id, so the next free number cannot be found by looking only at
    // the headings already passed.
    void MakeData() {
        ASSERT_TRUE(ctrl.AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        auto doc = std::make_unique<CReportDoc>("Data");
        auto named = Rub("Förvaltningsberättelse");
        named->m_strDocId = "S0001";
        auto sub = Rub("  Ägarförhållanden ");
        sub->SetLevel(2);
        named->AddSubRub(std::move(sub));
        doc->InsertRub(0, std::move(named));
        doc->InsertRub(1, Rub("Egen rubrik"));
        auto own = Rub("Annan egen");
        own->m_strDocId = "E7";
        doc->InsertRub(2, std::move(own));
        doc->InsertRub(3, Rub(""));
        doc->MarkAll();
        ASSERT_TRUE(ctrl.AdoptData(std::move(doc)));
    }
    // The order is that of the document, with the subheading straight after its parent. The first
    // heading must have a subheading, as MakeData() gives it.
    std::string Ids() {
        CReportDoc& doc = *ctrl.GetDataDoc();
        std::string out = doc.GetRub(0)->m_strDocId.str() + "|" + doc.GetRub(0)->GetSubRub(0)->m_strDocId.str();
        for (int i = 1; i < doc.GetRubCount(); ++i) out += "|" + doc.GetRub(i)->m_strDocId.str();
        return out;
    }

    TempFolder folder;
    CArReportCtrl ctrl{GetSamtrakData()};
};

TEST_F(ConvertDocIdTest, HeadingsGetTheTablesIdsOrNewOwnIds) {
    MakeData();
    const std::string path = WriteTable({
        {"ID", "S0040", "Förvaltningsberättelse"},
        {"ID", "S0041", "Ägarförhållanden"},
        {"ID", "S0099", "Ägarförhållanden"},  // a later record of a name wins
        {"ID", "", "Egen rubrik"},            // no id: not taken
        {"ID", "S0050"},                      // no name: not taken
        {"NAMN", "S0060", "Egen rubrik"},     // another keyword
    });
    CRepVisitorConvertDocId visitor(path.c_str());
    // Of the six records two are dropped for a missing id or name and one for its keyword; the two
    // for "Ägarförhållanden" share one entry. That leaves two.
    EXPECT_EQ(2u, visitor.GetIds().size());
    // Cleared after MakeData(), so that a modified flag seen later stems from the visit.
    ClearModifiedFlags();
    // S0001 gives way to S0040, and the subheading is matched in spite of the spaces around its
    // name. "Egen rubrik" gets E8, one above the E7 that stands further down in the document.
    visitor.VisitCtrl(ctrl);
    // Mapped even where an id stood; a heading not listed without an id gets
    // the next own id; one with an id keeps it; an empty name keeps none.
    EXPECT_EQ("S0040|S0099|E8|E7|", Ids());
    EXPECT_TRUE(ctrl.IsDataModified()) << "the changes are recorded for the next save";
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ConvertDocIdTest, AMissingTableIsToldAndEveryHeadingWithoutAnIdGetsAnOwnOne) {
    MakeData();
    const std::string path = folder.File("saknas/ARKONVID.MAL");
    // The constructor reads the table, so the message is there before any visit. The visitor can
    // still be used, with no ids to hand out.
    CRepVisitorConvertDocId visitor(path.c_str());
    ASSERT_EQ(1u, messages.boxes.size());
    EXPECT_EQ("Kan ej läsa '" + path + "'.", messages.boxes[0].text.str());
    visitor.VisitCtrl(ctrl);
    // S0001 and E7 are kept, since no listed id replaces them. The subheading comes before the
    // next main heading and so gets E8, leaving E9 for "Egen rubrik"; the empty name again gets
    // nothing.
    EXPECT_EQ("S0001|E8|E9|E7|", Ids());
}

class ConvertYearTest : public ReportTest {
protected:
    // The tables all go into the first heading's current alternative, in order. Belopp and Noll
    // are the fields behind the placeholders in the tests; Saknas is left undefined. The flags are
    // cleared last, so that only the year shift can set them.
    void MakeCtrl(std::vector<std::unique_ptr<CRepTabell>> tables, int status = CStatus::kKlar) {
        ASSERT_TRUE(ctrl.AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        auto doc = std::make_unique<CReportDoc>("Data");
        auto rub = RubWithTables("Not 1", "Standard", std::move(tables));
        rub->GetStatus().m_nStatus = status;
        auto sub = Rub("Not 2");
        sub->GetStatus().m_nStatus = CStatus::kAndrad;
        rub->AddSubRub(std::move(sub));
        doc->InsertRub(0, std::move(rub));
        doc->GetFieldTab().SetField("Belopp", "5000");
        doc->GetFieldTab().SetField("Noll", "0");
        doc->MarkAll();
        ASSERT_TRUE(ctrl.AdoptData(std::move(doc)));
        ClearModifiedFlags();
    }
    CRepTabell& Table(int part = 0) { return TableOf(*ctrl.GetDataDoc(), 0, part); }

    CArReportCtrl ctrl{GetSamtrakData()};
};

TEST_F(ConvertYearTest, FiguresMoveOneYearBackAndPlaceholdersLeaveTheirValueBehind) {
    MakeCtrl(Tables(YearTable({{"Post", ""}, {"2023", "Aktuellt"}, {"2022", "Föregående"}},
                              {{"Intäkter", "1000", "900"},
                               {"Fält", "#Belopp#", "800"},
                               {"Fält noll", "#Noll#", "1"},
                               {"Uttryck", "#Belopp#+1", ""},
                               {"Okänd", "#Saknas#", "5"},
                               {"Formel båda", "#Belopp#", "#Belopp#"},
                               {"Tom", "", "700"},
                               {"Text // ny text", "a // b", "se https://exempel.se"},
                               {"Slut //", "", ""}})));
    ctrl.ConvertToNewYear();
    const CRepTabell& t = Table();
    struct ShiftCase {
        int row;
        std::string expected;  // "_" a no-break space
    };
    // Row 1 keeps its placeholder and leaves 5 000 behind; row 3 works out 5000 + 1 first. A value
    // of zero leaves an empty cell, and an unknown field leaves its own text. Where the previous
    // year holds a placeholder too, as in row 5, neither cell changes. An empty current cell still
    // clears the 700 in row 6. In row 7 the text after " // " takes over, in the label and in the
    // moved cell; in row 8 nothing follows the mark, so the label stays.
    const ShiftCase cases[] = {
        {0, "Intäkter||1000"},
        {1, "Fält|#Belopp#|5_000"},
        {2, "Fält noll|#Noll#|"},
        {3, "Uttryck|#Belopp#+1|5_001"},
        {4, "Okänd|#Saknas#|#Saknas#"},
        {5, "Formel båda|#Belopp#|#Belopp#"},
        {6, "Tom||"},
        {7, "ny text||b"},
        {8, "Slut //||"},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(RowTexts(t, c.row), Grouped(c.expected));
    }
    EXPECT_EQ(0, ctrl.GetDataDoc()->GetRub(0)->GetStatus().m_nStatus);
    EXPECT_EQ(0, ctrl.GetDataDoc()->GetRub(0)->GetSubRub(0)->GetStatus().m_nStatus);
    EXPECT_TRUE(ctrl.IsDataModified());
}

TEST_F(ConvertYearTest, InThousandsAPlaceholdersValueGoesBackAsKronor) {
    // With the unit in thousands the field's 5000 stands for 5 000 × 1 000 kronor, so 5 000 000
    // must be left in the previous year's column.
    group.m_Enhet.Set(CEnhet::kTusen, "SEK");
    MakeCtrl(Tables(YearTable({{"Post", ""}, {"2023", "Aktuellt"}, {"2022", "Föregående"}}, {{"Fält", "#Belopp#", ""}})));
    ctrl.ConvertToNewYear();
    EXPECT_EQ(RowTexts(Table(), 0), Grouped("Fält|#Belopp#|5_000_000"));
}

TEST_F(ConvertYearTest, EveryYearColumnMovesOldestFirst) {
    // In the first table the oldest figure, 1, drops out and each other one moves a step. Starting
    // with the oldest matters: were 5 written over 4 first, the 4 would be lost before it could
    // move on. In the second table "a" goes to the only previous column, while "b" has no partner
    // and stays.
    MakeCtrl(Tables(
        YearTable({{"", "Aktuellt"}, {"", "Föregående"}, {"", "FFöregående"}, {"", "FFFöregående"}, {"", "FFFFöregående"}},
                  {{"5", "4", "3", "2", "1"}}),
        YearTable({{"", "Aktuellt"}, {"", "Aktuellt"}, {"", "Föregående"}}, {{"a", "b", "c"}}),
        YearTable({{"", "Aktuellt"}, {"", "FFöregående"}}, {{"x", "y"}}),
        YearTable({{"", ""}, {"", "Aktuellt"}}, {{"Post", "7"}, {"Post", "#Belopp#"}})));
    ctrl.ConvertToNewYear();
    EXPECT_EQ("|5|4|3|2", RowTexts(Table(0), 0));
    EXPECT_EQ("|b|a", RowTexts(Table(1), 0)) << "the k-th current column into the k-th previous one";
    EXPECT_EQ("x|y", RowTexts(Table(2), 0)) << "no previous column: nothing moves, the current column stays";
    EXPECT_EQ("Post|", RowTexts(Table(3), 0)) << "only a current column: its plain figures go";
    EXPECT_EQ("Post|#Belopp#", RowTexts(Table(3), 1)) << "and its placeholders stay";
}

TEST_F(ConvertYearTest, ATableOfOnePeriodLosesItsAmounts) {
    auto table = YearTable({{"", ""}, {"", ""}, {"", ""}}, {{"12", "1 000", "text"}, {"a", "-5", "#Belopp#"}});
    // Period "0" makes the shift clear plain amounts instead of moving them, negative ones and
    // those with a space between thousands included. The first column is spared, so its "12"
    // stays, as do texts and placeholders. The other table has period "1" and no year columns, and
    // keeps its 12.
    table->m_strXbrlPeriod = "0";
    auto other = YearTable({{"", ""}, {"", ""}}, {{"a", "12"}});
    other->m_strXbrlPeriod = "1";
    MakeCtrl(Tables(std::move(table), std::move(other)));
    ctrl.ConvertToNewYear();
    EXPECT_EQ("12||text", RowTexts(Table(0), 0));
    EXPECT_EQ("a||#Belopp#", RowTexts(Table(0), 1));
    EXPECT_EQ("a|12", RowTexts(Table(1), 0));
}

TEST_F(ConvertYearTest, WithoutADocumentNothingHappens) {
    // No document is adopted, so the shift must return without touching one, and must leave both
    // the controller and the group's data unmodified.
    CArReportCtrl empty{GetSamtrakData()};
    empty.ConvertToNewYear();
    EXPECT_FALSE(empty.IsDataModified());
    EXPECT_EQ(0, DataModified());
}

// Collects what the walk hands over.
class ConvTextCollector : public CVirtualRepVisitorAllData {
public:
    // Texts are kept in the order they arrive, so a comparison of the whole list also shows a
    // wrong order or a text handed over twice.
    void OnText(const CString& text) override { texts.push_back(text.str()); }
    std::vector<std::string> texts;
};

// Of a text in two languages only the part before "^^" is handed over. Empty cells and
// placeholders are left out, in cells as well as in heading names.
TEST_F(RepConversionsTest, TheTextWalkHandsEveryPlainTextOnce) {
    CReportDoc doc("Data");
    auto rub = Rub("Rubrik");
    rub->SetTitleTexts("Titel^^Title");
    auto alt = Alt("Alternativ");
    auto text = std::make_unique<CRepText>();
    text->SetTexts("Brödtext^^Body");
    alt->AddText(std::move(text));
    alt->AddTabell(YearTable({{"", ""}, {"", ""}}, {{"a", "#Fält#"}, {"", "b"}}));
    // Part 1 is the table, since the text added before it is part 0. The row gets a third cell
    // while the table has two columns, so "utanför" lies outside the table and must not be handed
    // over.
    alt->GetTabell(1)->GetRow(0)->EnsureCells(3);
    alt->GetTabell(1)->GetRow(0)->SetCellText(2, "utanför");
    rub->SetCurrentAlt(std::move(alt));
    auto sub = Rub("#Platshållare#");
    sub->SetLevel(2);
    rub->AddSubRub(std::move(sub));
    doc.InsertRub(0, std::move(rub));
    ConvTextCollector collector;
    collector.VisitDoc(doc);
    const std::vector<std::string> expected = {"Rubrik", "Titel", "Alternativ", "Brödtext", "a", "b"};
    EXPECT_EQ(expected, collector.texts);
}

}  // namespace
