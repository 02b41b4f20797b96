// The general voucher worksheet without a window, worked out by hand on the
// shipped group: closing balances, totals, the income statement's result,
// the rows of the year's result, posting to the group voucher and the
// group table, copies for a new year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheets/WorksheetFakes.h"
#include "worksheets/WorksheetTestSupport.h"
#include "model/documents/VerifPost.h"

namespace {

using wstest::Amount;
using wstest::Stored;

// The six amounts of a balance-sheet row, stored forms joined by '|'.
std::string Amounts(const CGenBRRad& rad) {
    std::string text;
    for (int i = 0; i < CGenBRRad::kBeloppCount; ++i) text += (i ? "|" : "") + Stored(rad.GetBelopp(i));
    return text;
}

CGenBRRad& AddBR(CGenBRData& br, const char* code, const char* ibDebet, const char* ibKredit, const char* justDebet,
                 const char* justKredit, int company = -1) {
    CGenBRRad& rad = br.AddRad();
    rad.m_strRadID = code;
    rad.m_IBDebet = Amount(ibDebet);
    rad.m_IBKredit = Amount(ibKredit);
    rad.m_JustDebet = Amount(justDebet);
    rad.m_JustKredit = Amount(justKredit);
    rad.m_nBolagID = company;
    return rad;
}

CGenRRRad& AddRR(CGenRRData& rr, const char* code, const char* debet, const char* kredit, int company = -1) {
    CGenRRRad& rad = rr.AddRad();
    rad.m_strRadID = code;
    rad.m_Debet = Amount(debet);
    rad.m_Kredit = Amount(kredit);
    rad.m_nBolagID = company;
    return rad;
}

// The rows of a voucher as "code|debit|credit|company".
std::vector<std::string> GenVoucherRows(const CVerifPost& post) {
    std::vector<std::string> rows;
    for (int i = 0; i < post.GetRowCount(); ++i) {
        const CVerifRad& rad = *post.GetRad(i);
        rows.push_back(rad.m_strRadID.str() + "|" + Stored(rad.m_Debet) + "|" + Stored(rad.m_Kredit) + "|" +
                       std::to_string(rad.m_nBolagID));
    }
    return rows;
}

class GenComputeTest : public wstest::WorksheetTest {};

TEST_F(GenComputeTest, TheClosingBalanceOfARow) {
    struct UBCase {
        const char* name;
        const char* ibDebet;
        const char* ibKredit;
        const char* justDebet;
        const char* justKredit;
        const char* ubDebet;
        const char* ubKredit;
    };
    const UBCase cases[] = {
        {"opening debit 100, adjustment credit 150", "100", "", "", "150", "", "50"},
        {"a net of 0 leaves both empty", "100", "", "", "100", "", ""},
        {"debits add up", "100", "", "50", "", "150", ""},
        {"credits add up", "", "70", "", "30", "", "100"},
        {"opening credit reversed and more", "", "80", "200", "", "120", ""},
        {"an empty row", "", "", "", "", "", ""},
        {"zeros", "0", "0", "0", "0", "", ""},
    };
    for (const UBCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGenBRRad rad;
        rad.m_IBDebet = Amount(c.ibDebet);
        rad.m_IBKredit = Amount(c.ibKredit);
        rad.m_JustDebet = Amount(c.justDebet);
        rad.m_JustKredit = Amount(c.justKredit);
        rad.m_UBDebet = Amount("999");
        rad.CalcUB();
        EXPECT_EQ(Stored(rad.m_UBDebet), c.ubDebet);
        EXPECT_EQ(Stored(rad.m_UBKredit), c.ubKredit);
    }
    // An amount that could not be read makes the closing credit invalid.
    CGenBRRad invalid;
    invalid.m_IBDebet.SetInvalid();
    invalid.CalcUB();
    EXPECT_EQ(Stored(invalid.m_UBDebet), "");
    EXPECT_EQ(Stored(invalid.m_UBKredit), "#");
}

TEST_F(GenComputeTest, TheIncomeStatementsResult) {
    struct ResultCase {
        const char* name;
        std::vector<std::pair<const char*, const char*>> rows;  // debit, credit
        const char* debet;
        const char* kredit;
    };
    const ResultCase cases[] = {
        {"credits above debits", {{"300", ""}, {"", "500"}}, "", "200"},
        {"debits above credits", {{"500", ""}, {"", "300"}}, "200", ""},
        {"equal: a debit of 0", {{"300", ""}, {"", "300"}}, "0", ""},
        {"no amounts", {{"", ""}, {"", ""}}, "", ""},
        {"no rows", {}, "", ""},
        {"debit and credit on one row", {{"120", "20"}}, "100", ""},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBilGenTempl& worksheet = NewVoucher();
        for (const auto& [debet, kredit] : c.rows) AddRR(worksheet.m_RRData, "ROFI", debet, kredit);
        // Whichever row was edited (here the appending row), every row
        // counts.
        worksheet.m_RRData.RecalcResult(worksheet.m_RRData.GetAppendRow(), false);
        EXPECT_EQ(Stored(worksheet.m_RRData.m_Resultat.m_Debet), c.debet);
        EXPECT_EQ(Stored(worksheet.m_RRData.m_Resultat.m_Kredit), c.kredit);
        // The result reaches result row 1's adjustment (no opening balance).
        EXPECT_EQ(Stored(worksheet.m_BRData.m_Resultat1.m_JustDebet), c.debet);
        EXPECT_EQ(Stored(worksheet.m_BRData.m_Resultat1.m_JustKredit), c.kredit);
        EXPECT_FALSE(worksheet.m_BRData.m_bTwoResult);
        group.m_DocHant.Remove(&worksheet);
    }
}

TEST_F(GenComputeTest, TheRowsOfTheYearsResult) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenBRData& br = worksheet.m_BRData;
    CGenRRData& rr = worksheet.m_RRData;
    wstest::LayoutCounter dialog;
    worksheet.SetOwnerDialog(&dialog);
    AddBR(br, "OTVL1", "", "", "", "300");
    AddRR(rr, "ROFI", "", "200");

    // An opening credit of 80 on result row 1 and a result credit of 200:
    // the opening balance is reversed, "EKFR1" comes once, the result goes
    // to result row 2, and the grid gains a row.
    br.m_Resultat1.m_IBKredit = Amount("80");
    const int rowsBefore = br.GetRowCount();
    // As the dialog asks after an edit: the result, then the balance sheet.
    rr.RecalcResult(1, true);
    EXPECT_TRUE(br.m_bTwoResult);
    EXPECT_EQ(br.GetRowCount(), rowsBefore + 2);  // the new row and result row 2
    ASSERT_EQ(br.GetRadCount(), 2);
    EXPECT_EQ(br.GetRad(1)->m_strRadID, "EKFR1");
    EXPECT_EQ(Amounts(br.m_Resultat1), "|80|80|||");
    EXPECT_EQ(Amounts(br.m_Resultat2), "|||200||200");
    EXPECT_EQ(dialog.layouts, 2);  // the row added, the second result row
    // Again: nothing more is added.
    rr.RecalcResult(1, true);
    EXPECT_EQ(br.GetRadCount(), 2);
    EXPECT_EQ(dialog.layouts, 2);
    // Totals: the rows and both result rows.
    EXPECT_EQ(Amounts(br.m_Total), "|80|80|500||500");

    // Without the opening balance the result goes to result row 1 and
    // result row 2 goes.
    br.m_Resultat1.m_IBKredit.SetEmpty();
    rr.RecalcResult(1, true);
    EXPECT_FALSE(br.m_bTwoResult);
    EXPECT_EQ(dialog.layouts, 3);
    EXPECT_EQ(Amounts(br.m_Resultat1), "|||200||200");
    EXPECT_EQ(Amounts(br.m_Resultat2), "|||||");
    EXPECT_EQ(br.GetTotalRow(), br.GetResultat1Row() + 1);

    // An opening balance without a result: reversed, no second row.
    rr.GetRad(0)->m_Kredit.SetEmpty();
    br.m_Resultat1.m_IBDebet = Amount("40");
    rr.RecalcResult(1, true);
    EXPECT_FALSE(br.m_bTwoResult);
    EXPECT_EQ(Amounts(br.m_Resultat1), "40|||40||");
    EXPECT_EQ(Stored(rr.m_Resultat.m_Debet), "");
    EXPECT_EQ(Stored(rr.m_Resultat.m_Kredit), "");
}

TEST_F(GenComputeTest, EditingAResultRowsOpeningBalanceBringsTheResultRowsUpToDate) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenBRData& br = worksheet.m_BRData;
    AddRR(worksheet.m_RRData, "ROFI", "", "200");
    worksheet.m_RRData.RecalcResult(1, false);
    ASSERT_EQ(Amounts(br.m_Resultat1), "|||200||200");
    // The user types the opening credit into result row 1 (data number).
    const int row = br.GetResultat1Row();
    ASSERT_TRUE(br.SetCellText(row, CGenBRData::kIBKredit, "80"));
    br.RecalcTotals(row);
    EXPECT_TRUE(br.m_bTwoResult);
    EXPECT_EQ(Amounts(br.m_Resultat1), "|80|80|||");
    EXPECT_EQ(Amounts(br.m_Resultat2), "|||200||200");
    // Editing another row leaves the result rows alone.
    br.m_Resultat1.m_IBKredit = Amount("90");
    br.RecalcTotals(br.GetAppendRow());
    EXPECT_EQ(Stored(br.m_Resultat1.m_JustDebet), "80");
}

TEST_F(GenComputeTest, AnUnreadableAmountMakesTheTotalsInvalid) {
    CBilGenTempl& worksheet = NewVoucher();
    CGenBRData& br = worksheet.m_BRData;
    AddBR(br, "OTVL1", "", "", "", "300");
    ASSERT_TRUE(br.SetCellText(CGenBRData::kRubrikRader, CGenBRData::kJustDebet, "tio"));
    br.RecalcTotals(-1);
    EXPECT_EQ(br.GetCellText(br.GetTotalRow(), CGenBRData::kJustDebet), "#");
    EXPECT_EQ(br.GetCellText(br.GetTotalRow(), CGenBRData::kUBKredit), "#");
    EXPECT_EQ(br.GetCellText(br.GetTotalRow(), CGenBRData::kJustKredit), "300");
}

TEST_F(GenComputeTest, PostingBooksTheVoucherIntoTheGroupTable) {
    // An internal profit in stock of 10 000: stock down, cost of goods up.
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    AddBR(worksheet.m_BRData, "OTVL1", "", "", "", "10000", 2);
    AddBR(worksheet.m_BRData, "OTVL3", "", "", "", "");            // nothing to post
    AddBR(worksheet.m_BRData, "ATM1", "500", "", "", "500", 1);    // closes at 0
    AddRR(worksheet.m_RRData, "ROFI", "10000", "", CVerifRad::kSamtrak);
    AddRR(worksheet.m_RRData, "ROFE", "0", "", 1);                 // 0 is not posted
    worksheet.m_RRData.RecalcResult(1, false);
    ASSERT_EQ(Stored(worksheet.m_BRData.m_Resultat1.m_UBDebet), "10000");

    CString note = "gammal";
    ASSERT_TRUE(worksheet.Post(note));
    EXPECT_EQ(note, "");
    CVerifPost* post = group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_nElimTyp, 200);
    EXPECT_EQ(post->m_strText, "Internvinst i lager");
    // The result rows and the total row are never posted.
    EXPECT_EQ(GenVoucherRows(*post), (std::vector<std::string>{"OTVL1||10000|2", "ROFI|10000||-100"}));
    EXPECT_EQ(worksheet.GetElimKolumn(), 2);

    // "Samtrakjust.": the stock keeps its sign, the income statement's row
    // is booked the other way; the year's result follows.
    const CKolumnHanterare& table = group.m_KolumnHanterare;
    EXPECT_EQ(Cell(table.m_Samtrakjust, "OTVL1"), "-10000.00");
    EXPECT_EQ(Cell(table.m_Samtrakjust, "ROFI"), "-10000.00");
    EXPECT_EQ(Cell(table.m_Samtrakjust, "EKFÅR"), "-10000.00");
    EXPECT_EQ(Cell(table.m_ForvElim, "OTVL1"), "");
    EXPECT_EQ(Cell(table.m_IntMellanhav, "ROFI"), "");

    // Posting again replaces the voucher's rows.
    worksheet.m_BRData.GetRad(0)->m_JustKredit = Amount("4000");
    worksheet.m_RRData.GetRad(0)->m_Debet = Amount("4000");
    worksheet.m_RRData.RecalcResult(1, false);
    ASSERT_TRUE(worksheet.Post(note));
    EXPECT_EQ(group.m_DocHant.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(GenVoucherRows(*post), (std::vector<std::string>{"OTVL1||4000|2", "ROFI|4000||-100"}));
    EXPECT_EQ(Cell(table.m_Samtrakjust, "OTVL1"), "-4000.00");
}

TEST_F(GenComputeTest, AnUnbalancedVoucherIsPostedWithTheBalanceNote) {
    CBilGenTempl& worksheet = NewVoucher("Internförsäljning");
    AddRR(worksheet.m_RRData, "NOI", "1500", "");
    AddRR(worksheet.m_RRData, "ROFE", "", "1000");
    CString note;
    ASSERT_TRUE(worksheet.Post(note));
    EXPECT_EQ(note, "Transaktionen balanserar inte (differens 500 kr).");
    const CVerifPost* post = group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetRowCount(), 2);
    EXPECT_EQ(Cell(group.m_KolumnHanterare.m_IntMellanhav, "NOI"), "-1500");
}

TEST_F(GenComputeTest, WithoutATypeNothingIsPosted) {
    for (const char* typ : {"", "Okänd typ"}) {
        SCOPED_TRACE(typ);
        CBilGenTempl& worksheet = NewVoucher(typ);
        AddRR(worksheet.m_RRData, "NOI", "1500", "");
        EXPECT_EQ(worksheet.GetElimTypId(), -1);
        EXPECT_EQ(worksheet.GetElimKolumn(), -1);
        CString note;
        EXPECT_FALSE(worksheet.Post(note));
        EXPECT_EQ(note, "Elimineringtsyp måste anges");
        EXPECT_EQ(group.m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID), nullptr);
    }
}

TEST_F(GenComputeTest, TheTypeIdFollowsTheNameInAnyCase) {
    CBilGenTempl& worksheet = NewVoucher("MINORITETSELIMINERING");
    EXPECT_EQ(worksheet.GetElimTypId(), 204);
    worksheet.m_Header.m_strElimTyp = "förvärvseliminering";
    EXPECT_EQ(worksheet.GetElimTypId(), 0);
    EXPECT_EQ(worksheet.GetElimKolumn(), 0);
}

TEST_F(GenComputeTest, TheVoucherTextFollowsTheTypeUntilTyped) {
    CBilGenTempl& worksheet = NewVoucher("");
    CGenDataHeader& header = worksheet.m_Header;
    EXPECT_EQ(header.m_strTitel, "Generell verifikation");
    EXPECT_EQ(header.m_strUpprattadAv, "AB");
    EXPECT_EQ(DateFileText(header.m_Datum), wstest::kToday);
    header.m_strElimTyp = "Omklassificeringar";
    header.FollowElimTyp();
    EXPECT_EQ(header.m_strVerText, "Omklassificeringar");
    header.m_strVerText = "Egen text";
    header.m_bVerTextTyped = true;
    header.m_strElimTyp = "Intresseföretag";
    header.FollowElimTyp();
    EXPECT_EQ(header.m_strVerText, "Egen text");
}

TEST_F(GenComputeTest, ADeletedTableRowLeavesBothSections) {
    CBilGenTempl& worksheet = NewVoucher();
    AddBR(worksheet.m_BRData, "OTVL1", "", "", "", "300");
    AddBR(worksheet.m_BRData, "ATM1", "", "", "300", "");
    AddBR(worksheet.m_BRData, "otvl1", "", "", "", "5");
    AddRR(worksheet.m_RRData, "OTVL1", "1", "");
    AddRR(worksheet.m_RRData, "ROFI", "1", "");
    worksheet.OnRadIDDeleted("OTVL1");
    ASSERT_EQ(worksheet.m_BRData.GetRadCount(), 1);
    EXPECT_EQ(worksheet.m_BRData.GetRad(0)->m_strRadID, "ATM1");
    ASSERT_EQ(worksheet.m_RRData.GetRadCount(), 1);
    EXPECT_EQ(worksheet.m_RRData.GetRad(0)->m_strRadID, "ROFI");
    EXPECT_EQ(Stored(worksheet.m_BRData.m_Total.m_JustKredit), "");
}

// A worksheet of last year with every kind of content, copied for this
// year with each combination of the three options.
TEST_F(GenComputeTest, CopyingForANewYear) {
    CBilGenTempl& source = NewVoucher("Minoritetseliminering");
    source.m_Header.m_strNummer = "17";
    source.m_Header.m_strVerText = "Egen text";
    source.m_Header.m_bVerTextTyped = true;
    source.m_Header.m_Datum.SetText("2023-12-31");
    AddBR(source.m_BRData, "MIN", "100", "", "", "300", 2).m_strText = "1";
    AddRR(source.m_RRData, "MinAnd", "120", "", 2).m_strText = "2";
    source.m_BRData.m_Resultat1.m_IBKredit = Amount("50");
    source.m_RRData.RecalcResult(1, false);  // result debit 120; two result rows; "EKFR1" added
    ASSERT_TRUE(source.m_BRData.m_bTwoResult);
    source.m_BRData.m_Notes.GetNote(0)->m_strKommentar = "Not";
    source.m_RRData.m_Notes.GetNote(0)->m_strKommentar = "Dold not";
    source.m_strInterna = "Intern";
    source.m_strAttest = "CD";
    source.m_AttestDatum.SetText("2024-01-15");
    source.m_Status.m_nStatus = CStatus::kKlar;

    struct CopyCase {
        const char* name;
        CDocCopyOptions options;
        const char* minRow;    // the six amounts of "MIN"
        const char* minAndRow; // debit|credit of "MinAnd"
        const char* result1;   // result row 1's six amounts
        bool notes;
    };
    const CopyCase cases[] = {
        {"nothing", {false, false, false}, "|||||", "|", "|||||", false},
        {"opening from closing", {true, false, false}, "|200||||200", "|", "120|||120||", false},
        {"adjustments", {false, true, false}, "|||300||300", "120|", "||120||120|", false},
        {"everything", {true, true, true}, "|200||300||500", "120|", "120|||120||", true},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDocTempl> made = source.Clone(c.options);
        auto* copy = dynamic_cast<CBilGenTempl*>(made.get());
        ASSERT_NE(copy, nullptr);
        // The header anew, with the source's title, number and texts.
        EXPECT_EQ(copy->m_Header.m_strTitel, "Minoritetseliminering");
        EXPECT_EQ(copy->m_Header.m_strNummer, "17");
        EXPECT_EQ(copy->m_Header.m_strVerText, "Egen text");
        EXPECT_TRUE(copy->m_Header.m_bVerTextTyped);
        EXPECT_EQ(copy->m_Header.m_strElimTyp, "Minoritetseliminering");
        EXPECT_EQ(DateFileText(copy->m_Header.m_Datum), wstest::kToday);
        // Neither attest nor id nor state.
        EXPECT_EQ(copy->m_strAttest, "");
        EXPECT_FALSE(copy->m_AttestDatum.IsSet() && !copy->m_AttestDatum.IsEmpty());
        EXPECT_EQ(copy->m_nID, -1);
        EXPECT_EQ(copy->m_Status.m_nStatus, CStatus::kIngen);

        ASSERT_GE(copy->m_BRData.GetRadCount(), 1);
        const CGenBRRad& min = *copy->m_BRData.GetRad(0);
        EXPECT_EQ(Amounts(min), c.minRow);
        EXPECT_EQ(min.m_nBolagID, 2);
        EXPECT_EQ(min.m_strText, c.notes ? "1" : "");
        ASSERT_EQ(copy->m_RRData.GetRadCount(), 1);
        const CGenRRRad& minAnd = *copy->m_RRData.GetRad(0);
        EXPECT_EQ(Stored(minAnd.m_Debet) + "|" + Stored(minAnd.m_Kredit), c.minAndRow);
        EXPECT_EQ(minAnd.m_strText, c.notes ? "2" : "");
        EXPECT_EQ(Amounts(copy->m_BRData.m_Resultat1), c.result1);
        EXPECT_EQ(copy->m_BRData.m_Notes.GetNote(0)->m_strKommentar, c.notes ? "Not" : "");
        EXPECT_EQ(copy->m_RRData.m_Notes.GetNote(0)->m_strKommentar, c.notes ? "Dold not" : "");
        EXPECT_EQ(copy->m_strInterna, c.notes ? "Intern" : "");
    }
}

}  // namespace
