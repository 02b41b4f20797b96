// The worksheet "Beräkning av fritt eget kapital i samtraken" computed by
// hand on the extended fixture group: a company's four computed amounts in
// every empty case, the totals, the companies shown, the grid, the copy
// refused while the group has one, and deleting it.
#include <gtest/gtest.h>

#include <optional>

#include "model/documents/DocHant.h"
#include "worksheets/elimdb/ElimDbTestSupport.h"

namespace {

using wstest::Amount;
using wstest::Stored;

class FrEKComputeTest : public elimdbtest::ElimDbTest {
protected:
    CBolagFrEKData& Data(int companyId) { return *GetBolagFrEKData(*group.m_BolagHanterare.FindBolag(companyId)); }
    // Types an amount into a cell of the computation grid and
    // recalculates as the dialog does.
    static void Type(CBilBerFrEKTempl& worksheet, int row, int col, const char* text) {
        ASSERT_TRUE(worksheet.m_Data.SetCellText(row, col, text)) << row << "," << col;
        (void)worksheet.m_Data.Recalc(col);
    }
};

TEST_F(FrEKComputeTest, ACompanysFourComputedAmounts) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
        const char* a3;
        const char* a9;
        const char* a11;
        const char* a12;
    };
    const Case cases[] = {
        {"nothing typed", {}, "", "", "", ""},
        {"(A) 500 and (B) 300: the lower", {{0, "500"}, {4, "300"}}, "500", "300", "300", "300"},
        {"(A) 300 and (B) 500", {{0, "300"}, {4, "500"}}, "300", "500", "500", "300"},
        {"(A) empty, (B) 300", {{4, "300"}}, "", "300", "300", "300"},
        {"(A) 500, (B) empty", {{0, "500"}}, "500", "", "", "500"},
        {"equal: (A)", {{0, "400"}, {10, "400"}}, "400", "", "400", "400"},
        {"signs as typed", {{0, "-1000"}, {1, "500"}, {2, "300"}, {4, "900"}, {5, "-200"}, {6, "50"}, {7, "-25"},
                            {8, "5"}, {10, "-600"}},
         "-200", "730", "130", "-200"},
        {"a zero counts", {{2, "0"}}, "0", "", "", "0"},
        {"only the book value", {{10, "-100"}}, "", "", "-100", "-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBolagFrEKData data;
        for (const auto& [index, amount] : c.typed) data.m_Belopp[static_cast<size_t>(index)] = Amount(amount);
        data.Calc();
        EXPECT_EQ(Stored(data.m_Belopp[3]), c.a3);
        EXPECT_EQ(Stored(data.m_Belopp[9]), c.a9);
        EXPECT_EQ(Stored(data.m_Belopp[11]), c.a11);
        EXPECT_EQ(Stored(data.m_Belopp[12]), c.a12);
    }
    CBolagFrEKData invalid;
    invalid.m_Belopp[0] = Amount("1");
    invalid.m_Belopp[1].SetInvalid();
    invalid.m_Belopp[4] = Amount("5");
    invalid.Calc();
    EXPECT_EQ(Stored(invalid.m_Belopp[3]), "#");
    EXPECT_EQ(Stored(invalid.m_Belopp[12]), "#");
    // Which amounts are typed.
    for (int i = 0; i < CBolagFrEKData::kBeloppCount; ++i)
        EXPECT_EQ(CBolagFrEKData::IsTyped(i), i != 3 && i != 9 && i != 11 && i != 12) << i;
}

TEST_F(FrEKComputeTest, TheCompaniesShownAreTheParentsDirectSubsidiariesAndSubGroups) {
    CBilBerFrEKTempl& worksheet = NewFrEK();
    CBolag& intresse = shippedgroup::AddCompany(group, 6, CBolag::kIntresse, "Intresse AB");
    (void)intresse;
    std::vector<std::string> names;
    for (const CBolag* company : CBilFrEKData::GetBolag()) names.push_back(company->m_strNamn.str());
    EXPECT_EQ(names, (std::vector<std::string>{"Dotter AB", "Minor AB", "Under AB"}));
    EXPECT_EQ(worksheet.m_Data.GetColumnCount(), 5);
    EXPECT_EQ(worksheet.m_Data.GetRowCount(), 21);
    // The display name, right-aligned, in row 4.
    EXPECT_EQ(worksheet.m_Data.GetCellText(4, 1), "Dotter AB");
    EXPECT_EQ(worksheet.m_Data.GetCellText(4, 3), "Under");
    // A company of the sub-group is neither shown nor summed.
    Data(5).m_Belopp[0] = Amount("777");
    Data(5).Calc();
    EXPECT_EQ(worksheet.m_Data.Recalc(-1), -1);
    EXPECT_EQ(Stored(*worksheet.m_Data.GetSumma(18)), "");
    // Without a parent company nothing is shown.
    group.m_BolagHanterare.FindBolag(1)->m_nRoll = CBolag::kDotter;
    EXPECT_TRUE(CBilFrEKData::GetBolag().empty());
    EXPECT_EQ(worksheet.m_Data.GetColumnCount(), 2);
}

TEST_F(FrEKComputeTest, TheTotals) {
    CBilBerFrEKTempl& worksheet = NewFrEK();
    CBilFrEKData& data = worksheet.m_Data;
    // Nothing typed: no contributions; the parent's lines add up to 0.
    (void)data.Recalc(-1);
    EXPECT_EQ(Stored(*data.GetSumma(18)), "");
    EXPECT_EQ(Stored(*data.GetSumma(3)), "0");
    EXPECT_EQ(Stored(*data.GetSumma(20)), "0");
    // The parent: free equity 100 000, anticipated dividend -1 000 typed
    // as negative lowers its contribution.
    Type(worksheet, 0, 4, "100 000");
    Type(worksheet, 1, 4, "-1000");
    Type(worksheet, 2, 4, "-500");
    EXPECT_EQ(Stored(*data.GetSumma(3)), "98500");
    Type(worksheet, 1, 4, "1000");
    EXPECT_EQ(Stored(*data.GetSumma(3)), "100500");
    // Dotter AB: (A) 500, (B) 300 contributes 300; Minor AB (B) 200 only;
    // Under AB nothing and is skipped.
    Type(worksheet, 5, 1, "500");
    Type(worksheet, 10, 1, "300");
    Type(worksheet, 10, 2, "250");
    Type(worksheet, 16, 2, "-50");
    EXPECT_EQ(worksheet.m_Data.GetCellText(18, 1), "300");
    EXPECT_EQ(worksheet.m_Data.GetCellText(17, 2), "200");
    EXPECT_EQ(worksheet.m_Data.GetCellText(18, 3), "");
    EXPECT_EQ(Stored(*data.GetSumma(18)), "500");
    // Intra-group profits typed as negative.
    Type(worksheet, 19, 4, "-2000");
    EXPECT_EQ(Stored(*data.GetSumma(20)), "99000");
    EXPECT_EQ(data.GetCellText(20, 4), "99 000");
    // The companies' inputs are kept with the companies.
    EXPECT_EQ(Stored(Data(2).m_Belopp[0]), "500");
    EXPECT_EQ(Stored(Data(3).m_Belopp[12]), "200");
    // A refresh recalculates every company.
    Data(3).m_Belopp[10] = Amount("-250");
    worksheet.Notify(0);
    EXPECT_EQ(Stored(Data(3).m_Belopp[12]), "0");
    EXPECT_EQ(Stored(*data.GetSumma(18)), "300");
    // So does a deleted table row (there are no rows to delete).
    Data(2).m_Belopp[10] = Amount("-100");
    Data(2).Calc();
    worksheet.OnRadIDDeleted("EKB4");
    EXPECT_EQ(Stored(*data.GetSumma(18)), "200");
}

TEST_F(FrEKComputeTest, TheGridsCells) {
    CBilBerFrEKTempl& worksheet = NewFrEK();
    CBilFrEKData& data = worksheet.m_Data;
    // Which cells take input: rows 5, 6, 7, 10 to 14 and 16 of the
    // companies, rows 0, 1, 2 and 19 of the totals.
    for (int row = 0; row < 21; ++row) {
        SCOPED_TRACE(row);
        const bool company = row == 5 || row == 6 || row == 7 || (row >= 10 && row <= 14) || row == 16;
        const bool summa = row == 0 || row == 1 || row == 2 || row == 19;
        EXPECT_TRUE(data.IsCellReadOnly(row, 0));
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(!data.IsCellReadOnly(row, col), company) << col;
        EXPECT_EQ(!data.IsCellReadOnly(row, 4), summa);
        // A read-only cell refuses a typed text.
        if (!company) {
            EXPECT_FALSE(data.SetCellText(row, 1, "1"));
        }
    }
    // The labels.
    EXPECT_EQ(data.GetCellText(0, 0), "+/- Moderföretagets fria egna kapital");
    EXPECT_EQ(data.GetCellText(1, 0), "    Avgår: Anteciperad utdelning");
    EXPECT_EQ(data.GetCellText(4, 0), "");
    EXPECT_EQ(data.GetCellText(9, 0), "");
    EXPECT_EQ(data.GetCellText(18, 0), "    DOTTERFÖRETAGETS BIDRAG TILL FRITT EGET KAPITAL 5)");
    EXPECT_EQ(data.GetCellText(20, 0), "=   TOTALT FRITT EGET KAPITAL I SAMTRAKEN");
    CString caption;
    EXPECT_TRUE(data.GetCellNote(6, 0, nullptr, caption));
    EXPECT_EQ(caption, "Om negativt fritt eget kapital:");
    EXPECT_FALSE(data.GetCellNote(7, 0, nullptr, caption));
    // The parent's lines and the totals span the company columns.
    CGridRange range;
    for (int row : {0, 1, 2, 3, 9, 19, 20}) {
        ASSERT_TRUE(data.GetCoveredCells(row + 1, 3, range)) << row;
        EXPECT_EQ(range, CGridRange(row + 1, 1, row + 1, 4));
        EXPECT_FALSE(data.GetCoveredCells(row + 1, 5, range)) << row;
    }
    EXPECT_FALSE(data.GetCoveredCells(6, 2, range));
    // Amounts: grouped, right-aligned; a typed text parsed.
    ASSERT_TRUE(data.SetCellText(12, 2, "1 234 567"));
    EXPECT_EQ(Stored(Data(3).m_Belopp[6]), "1234567");
    EXPECT_EQ(data.GetCellText(12, 2), "1 234 567");
    int alignment = -1;
    ASSERT_TRUE(data.GetCellAlign(4, 1, alignment));
    EXPECT_EQ(alignment, kAlignRight);
    ASSERT_TRUE(data.GetCellAlign(12, 0, alignment));
    EXPECT_EQ(alignment, kAlignLeft);
    CPCellStyle style;
    data.AdjustCellStyle(style, 7, 2);
    EXPECT_EQ(style.borderTop, kBorderSolid);
    EXPECT_EQ(style.borderRight, kBorderSolid);
    EXPECT_EQ(data.GetLineSpacing(), 200);
    // On the screen: the labels at least 450, the amounts 80 pixels.
    EXPECT_EQ(data.GetColumnMinWidth(0), 450);
    EXPECT_EQ(data.GetColumnMinWidth(3), 80);

    // The header: title, unit, date and author, the group and its year.
    CBilBerFrEKHeader& header = worksheet.m_Header;
    EXPECT_EQ(header.GetCellText(0, 1), "Beräkning av fritt eget kapital i samtraken");
    EXPECT_EQ(header.GetCellText(0, 2), "kr");
    EXPECT_EQ(header.GetCellText(1, 2), "2024-03-07");
    EXPECT_EQ(header.GetCellText(1, 3), "AB");
    EXPECT_EQ(header.GetCellText(2, 0), "Koncernen AB");
    EXPECT_EQ(header.GetCellText(2, 2), "2023-01-01 - 2023-12-31");
    std::string editable;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) editable += header.IsCellReadOnly(row, col) ? '-' : 'w';
    EXPECT_EQ(editable, "--w---ww----");
    EXPECT_TRUE(header.GetCellNote(2, 0, nullptr, caption));
    EXPECT_EQ(caption, "Samtrak");
    EXPECT_TRUE(header.SetCellText(0, 2, "tkr"));
    EXPECT_EQ(header.m_strEnhet, "tkr");
    EXPECT_FALSE(header.SetCellText(0, 1, "Annan titel"));
    EXPECT_EQ(worksheet.GetNamn(), "Beräkning av fritt eget kapital i samtraken");
    EXPECT_EQ(worksheet.GetDialogId(), 119);
    EXPECT_EQ(worksheet.GetElimKolumn(), -1);
}

TEST_F(FrEKComputeTest, ASecondWorksheetByCopyIsRefused) {
    CBilBerFrEKTempl previous;
    previous.m_strInterna = "Förra året";
    previous.m_Header.m_strEnhet = "tkr";
    previous.m_Header.m_strUpprattadAv = "XY";
    *previous.m_Data.GetSumma(0) = Amount("5");
    Data(2).m_Belopp[0] = Amount("500");
    Data(5).m_Belopp[0] = Amount("55");

    // None in the group yet: a new worksheet, the totals and every
    // company's record emptied, the notes with the footnotes option.
    for (bool fotnoter : {false, true}) {
        SCOPED_TRACE(fotnoter);
        CDocCopyOptions options;
        options.fotnoter = fotnoter;
        std::unique_ptr<CDocTempl> made = previous.Clone(options);
        auto* copy = dynamic_cast<CBilBerFrEKTempl*>(made.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Stored(*copy->m_Data.GetSumma(0)), "");
        EXPECT_EQ(Stored(*copy->m_Data.GetSumma(20)), "0");
        EXPECT_EQ(Stored(Data(2).m_Belopp[0]), "");
        EXPECT_EQ(Stored(Data(5).m_Belopp[0]), "");
        EXPECT_EQ(copy->m_strInterna, fotnoter ? "Förra året" : "");
        // The header's fields, then its defaults again.
        EXPECT_EQ(copy->m_Header.m_strEnhet, "kr");
        EXPECT_EQ(copy->m_Header.m_strUpprattadAv, "AB");
    }
    EXPECT_TRUE(messages.boxes.empty());

    // With one in the group: the message, nothing made, nothing emptied.
    (void)NewFrEK();
    Data(2).m_Belopp[0] = Amount("500");
    EXPECT_EQ(previous.Clone(CDocCopyOptions{true, true, true}), nullptr);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Blanketten Beräkning av fritt eget kapital i samtraken finns redan. "
                                      "Ytterligare blanketter av detta slag kan inte skapas.");
    EXPECT_EQ(messages.boxes[0].captions, "OK");
    EXPECT_EQ(Stored(Data(2).m_Belopp[0]), "500");
    EXPECT_TRUE(CBilBerFrEKTempl::HasFreeEquityWorksheet());
}

TEST_F(FrEKComputeTest, DeletingItEmptiesTheShownCompaniesRecords) {
    CBilBerFrEKTempl& worksheet = NewFrEK();
    for (int id : {2, 3, 4, 5}) {
        Data(id).m_Belopp[0] = Amount("100");
        Data(id).Calc();
    }
    (void)worksheet.m_Data.Recalc(-1);
    EXPECT_EQ(Stored(*worksheet.m_Data.GetSumma(18)), "300");
    ASSERT_TRUE(group.m_DocHant.Remove(&worksheet));
    EXPECT_FALSE(CBilBerFrEKTempl::HasFreeEquityWorksheet());
    for (int id : {2, 3, 4}) {
        for (const CNum0E& amount : Data(id).m_Belopp) EXPECT_EQ(Stored(amount), "") << id;
    }
    // The sub-group's company is not shown and keeps its record.
    EXPECT_EQ(Stored(Data(5).m_Belopp[0]), "100");
    // A new one starts with empty company columns.
    CBilBerFrEKTempl& fresh = NewFrEK();
    (void)fresh.m_Data.Recalc(-1);
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(fresh.m_Data.GetCellText(5, col), "") << col;
    EXPECT_EQ(Stored(*fresh.m_Data.GetSumma(18)), "");
}

}  // namespace
