// The company dialog's checks and store, the structure list's rows, the
// take-over of the client program's companies and the new currency's check.
#include <gtest/gtest.h>

#include "foundation/env/ScriptedMessageOutput.h"
#include "model/company/BolagHanterare.h"
#include "model/currency/ValutaData.h"
#include "setup/startguide/StructureRules.h"

namespace {

// The list takes ownership and the returned reference is to the stored company, so callers can set
// further fields after the add. A parent company gets parent id 0 whatever parentId says; other
// roles default to company 1 as owner.
CBolag& AddTo(CBolagHanterare& list, int id, int role, const char* name, int parentId = 1) {
    auto company = std::make_unique<CBolag>();
    company->m_nID = id;
    company->m_nRoll = role;
    company->m_nModerID = role == CBolag::kModer ? 0 : parentId;
    company->m_strNamn = name;
    company->m_strValuta = "SEK";
    return *list.Add(std::move(company));
}

// Two companies with ids 1 and 2. The customer number K1 and the organisation number 556036-0793
// are there for the uniqueness cases to collide with.
struct StructureFixture {
    // The rules get no message output as a parameter, yet their boxes end up here, so this object
    // must exist before a check runs.
    CScriptedMessageOutput messages;
    CBolagHanterare list;
    StructureFixture() {
        list.m_bQuiet = true;
        AddTo(list, 1, CBolag::kModer, "Moder AB").m_strKundNr = "K1";
        AddTo(list, 2, CBolag::kDotter, "Dotter AB").m_strOrgNr = "556036-0793";
    }
    // Checks the fields of a new subsidiary changed by the edit.
    bool Check(const std::function<void(StrukturChangeFields&)>& edit, int& focus) {
        // Starts from the defaults plus a valid name, so the fields pass unless the edit spoils
        // one. A refusal can then be traced to that edit.
        StrukturChangeFields fields = NewStrukturFields(list, false);
        fields.name = "Ny AB";
        edit(fields);
        return CheckStrukturChange(fields, list, 0, focus);
    }
};

TEST(StrukturChange, ANewSubsidiaryStartsWithTheWholeCapitalAndBothTables) {
    StructureFixture f;
    const StrukturChangeFields fields = NewStrukturFields(f.list, false);
    EXPECT_EQ(fields.role, CBolag::kDotter);
    EXPECT_EQ(fields.capital, "100");
    EXPECT_EQ(fields.parentId, 1);
    EXPECT_TRUE(fields.showCompanyTable && fields.showGroupTable);
    EXPECT_EQ(fields.currency, "SEK");
    EXPECT_EQ(fields.form, "Aktiebolag");
    // The second argument decides the role: false gave a subsidiary above, true gives a parent
    // company.
    EXPECT_EQ(NewStrukturFields(f.list, true).role, CBolag::kModer);
}

// Each case spoils one field and expects a refusal, exactly one box and the focus on the control
// to correct. A blank share and a share out of range lead to the same control but have different
// messages.
TEST(StrukturChange, ChecksInTheirOrderWithTheirControls) {
    struct CheckCase {
        const char* what;
        std::function<void(StrukturChangeFields&)> edit;
        const char* message;
        int focus;
    };
    // Blanks alone count as an empty name. "k1 " collides with the stored K1, so case and the
    // trailing blank don't matter. "100,5" is read with a decimal comma as 100.5 and is just above
    // the limit, while text that is no number gets the same message as a value out of range.
    const CheckCase cases[] = {
        {"empty name", [](StrukturChangeFields& s) { s.name = "  "; }, "Du måste ange bolagets namn.", IDC_SCH_NAME},
        {"no form", [](StrukturChangeFields& s) { s.form.Empty(); }, "Du måste välja bolagsform.", IDC_SCH_FORM},
        {"no parent", [](StrukturChangeFields& s) { s.parentId = 0; }, "Du måste välja Moderbolag.", IDC_SCH_PARENT},
        {"no capital", [](StrukturChangeFields& s) { s.capital = " "; },
         "Du måste ange moderbolagets andel av aktiekapitalet", IDC_SCH_CAPITAL},
        {"customer number in use", [](StrukturChangeFields& s) { s.kundNr = "k1 "; }, "Kundnumret måste vara unikt",
         IDC_SCH_KUNDNR},
        {"organisation number in use", [](StrukturChangeFields& s) { s.orgNr = "556036-0793"; },
         "Organisationsnumret måste vara unikt", IDC_SCH_ORGNR},
        {"acquisition date", [](StrukturChangeFields& s) { s.acquired = "2024-13-45"; }, "Förvärvsdatum är ogiltigt",
         IDC_SCH_ACQUIRED},
        {"sale date", [](StrukturChangeFields& s) { s.sold = "x"; }, "Försäljningsdatum är ogiltigt", IDC_SCH_SOLD},
        {"capital above 100", [](StrukturChangeFields& s) { s.capital = "100,5"; },
         "Moderbolagets andel av aktierna måste ligga mellan 0 och 100%", IDC_SCH_CAPITAL},
        {"capital no number", [](StrukturChangeFields& s) { s.capital = "hälften"; },
         "Moderbolagets andel av aktierna måste ligga mellan 0 och 100%", IDC_SCH_CAPITAL},
        {"votes below 0", [](StrukturChangeFields& s) { s.votes = "-1"; },
         "Andel röster måste ligga mellan 0 och 100%", IDC_SCH_VOTES},
        {"votes no number", [](StrukturChangeFields& s) { s.votes = "abc"; },
         "Andel röster måste ligga mellan 0 och 100%", IDC_SCH_VOTES},
    };
    for (const CheckCase& c : cases) {
        // A new fixture for each case starts with no boxes, so the count of one below belongs to
        // this case alone.
        StructureFixture f;
        int focus = 0;
        EXPECT_FALSE(f.Check(c.edit, focus)) << c.what;
        // This must stop the test when it fails, because the next line reads the first box.
        ASSERT_EQ(f.messages.boxes.size(), 1u) << c.what;
        EXPECT_EQ(f.messages.boxes[0].text, c.message) << c.what;
        EXPECT_EQ(focus, c.focus) << c.what;
    }
}

// Both bounds are inclusive: 0 and 100 pass without a message, as does a share with six decimals
// after a comma.
TEST(StrukturChange, SharesAtTheirBoundsPassAndAnInvalidNumberAsksFirst) {
    for (const char* capital : {"0", "100", "33,333333"}) {
        StructureFixture f;
        int focus = 0;
        EXPECT_TRUE(f.Check([&](StrukturChangeFields& s) { s.capital = capital; }, focus)) << capital;
        EXPECT_TRUE(f.messages.boxes.empty());
    }
    StructureFixture f;
    int focus = 0;
    // The answer must be queued before the check, since the box is answered while the check runs.
    // Answers count the captions from 1, so 1 is the first button and 2 is "Avbryt".
    f.messages.QueueAnswer(1);  // "&Fortsätt ändå"
    EXPECT_TRUE(f.Check([](StrukturChangeFields& s) { s.orgNr = "12345"; }, focus));
    ASSERT_EQ(f.messages.boxes.size(), 1u);
    EXPECT_EQ(f.messages.boxes[0].captions, "&Fortsätt ändå;Avbryt");
    f.messages.QueueAnswer(2);
    // An invalid organisation number is a question and no outright refusal: the same "12345"
    // passed with answer 1 and is stopped here with answer 2, which also sets the focus.
    EXPECT_FALSE(f.Check([](StrukturChangeFields& s) { s.orgNr = "12345"; }, focus));
    EXPECT_EQ(focus, IDC_SCH_ORGNR);
}

TEST(StrukturChange, StoreTakesTheFieldsAndTheParentShowsInBothTables) {
    StructureFixture f;
    StrukturChangeFields fields = NewStrukturFields(f.list, false);
    fields.name = "Ny AB";
    fields.capital = "60";
    fields.votes = "55,5";
    fields.acquired = "2024-03-01";
    fields.showGroupTable = false;
    // The company starts out empty, so the values expected below come from the store.
    CBolag company;
    StoreStrukturChange(fields, company);
    EXPECT_EQ(company.m_strNamn, "Ny AB");
    // The typed texts become numbers with fixed decimals: "60" is kept with six for the capital,
    // and "55,5" with two for the votes, giving 55.50. The decimal comma of the input is gone.
    EXPECT_EQ(company.m_Andel.Format(0, '.', 0), "60.000000");
    EXPECT_EQ(company.m_Rostandel.Format(0, '.', 0), "55.50");
    EXPECT_EQ(company.m_ForvDatum.FormatFull('-'), "2024-03-01");
    EXPECT_TRUE(company.m_bVisaIFtgTabla);
    EXPECT_FALSE(company.m_bVisaISamtrakTabla);
    // The test never sets the parent; this id comes from the defaults for a new company.
    EXPECT_EQ(company.m_nModerID, 1);
}

TEST(StrukturRows, ACompanyNotOwnedByTheParentIsMarked) {
    StructureFixture f;
    AddTo(f.list, 3, CBolag::kUndersamtrak, "Under AB");
    // The owner is company 3, a sub-group, and not the parent company 1. That is what puts the "*"
    // before the role letter in this company's row.
    AddTo(f.list, 4, CBolag::kDotter, "Barnbarn AB", 3).m_strKundNr = "K4";
    // Columns are separated by tabs: role letter, name, currency, organisation number, customer
    // number and an empty last one. A missing value keeps its tab, so the later columns stay in
    // place.
    EXPECT_EQ(StrukturRowText(f.list, *f.list.GetAt(0)), "M\tModer AB\tSEK\t\tK1\t");
    EXPECT_EQ(StrukturRowText(f.list, *f.list.GetAt(1)), "D\tDotter AB\tSEK\t556036-0793\t\t");
    EXPECT_EQ(StrukturRowText(f.list, *f.list.GetAt(3)), "*D\tBarnbarn AB\tSEK\t\tK4\t");
    EXPECT_TRUE(IsForeignCurrencyCode("EUR"));
    // The home currency is recognised in lower case too, and an empty code doesn't count as
    // foreign.
    EXPECT_FALSE(IsForeignCurrencyCode("sek"));
    EXPECT_FALSE(IsForeignCurrencyCode(""));
}

TEST(ClientUpdate, MatchesByNumberOrNameAndTransfersOnlyTicked) {
    StructureFixture f;
    // The short name equals the name apart from case, while the report name differs from it. The
    // transfer treats the two differently, as the expectations at the end show.
    f.list.GetAt(1)->m_strKortNamn = "dotter ab";
    f.list.GetAt(1)->m_strRapportNamn = "Dotterbolaget";
    std::vector<ClientCompany> clients{{11, "Dotter Aktiebolag", "556036-0793", "K2", nullptr},
                                       {12, "moder ab", "", "K9", nullptr},
                                       {13, "Tredje AB", "", "K3", nullptr}};
    // The result is an index into the clients, or -1 for no match. The organisation number is
    // enough here, although the names differ.
    EXPECT_EQ(FindClientMatch(clients, *f.list.GetAt(1)), 0);
    EXPECT_EQ(FindClientMatch(clients, *f.list.GetAt(0)), -1);  // names compare exactly
    // The flags stand in the order of the clients. The first updates company 2, the second matches
    // nothing and is added as a new company, and the third is unticked and left out, so two
    // companies become three.
    TransferClientCompanies(clients, {true, true, false}, f.list);
    ASSERT_EQ(f.list.GetSize(), 3);
    const CBolag& dotter = *f.list.GetAt(1);
    EXPECT_EQ(dotter.m_strNamn, "Dotter Aktiebolag");
    EXPECT_EQ(dotter.m_strKundNr, "K2");
    // A short name that followed the old name follows the new one; the report name had a text of
    // its own and is kept.
    EXPECT_EQ(dotter.m_strKortNamn, "Dotter Aktiebolag");
    EXPECT_EQ(dotter.m_strRapportNamn, "Dotterbolaget");
    EXPECT_EQ(f.list.GetAt(2)->m_strNamn, "moder ab");
    // The added company gets the next id after 1 and 2, not the client's own 12.
    EXPECT_EQ(f.list.GetAt(2)->m_nID, 3);
}

TEST(CurrencyChecks, CodesAndTheRemoveQuestions) {
    CScriptedMessageOutput messages;
    CValutaData table;
    auto eur = std::make_unique<CValuta>();
    eur->m_strKod = "EUR";
    table.Add(std::move(eur));
    // This check shows no box but returns the message, and an empty text means the code is
    // accepted.
    EXPECT_EQ(CheckNewCurrencyCode("", table), "Måste ange valutakod");
    // Codes are compared without regard to case, and the message repeats the code as it was typed.
    EXPECT_EQ(CheckNewCurrencyCode("eur", table), "Fanns redan en valuta med valutakoden eur");
    EXPECT_TRUE(CheckNewCurrencyCode("NOK", table).IsEmpty());

    CBolagHanterare list;
    list.m_bQuiet = true;
    AddTo(list, 1, CBolag::kModer, "Moder AB");
    // Two companies use the euro, one of them with the code in lower case. The question names the
    // first in list order, so the lower-case code must have matched.
    AddTo(list, 2, CBolag::kDotter, "Första GmbH").m_strValuta = "eur";
    AddTo(list, 3, CBolag::kDotter, "Andra GmbH").m_strValuta = "EUR";
    messages.QueueAnswer(1);
    EXPECT_TRUE(AskRemoveCurrency("EUR", list));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Valutakoden EUR är vald för företaget Första GmbH. Om du tar bort valutakoden kommer omräkning inte "
              "kunna ske. Ska valutan EUR tas bort?");
    EXPECT_EQ(messages.boxes[0].captions, "&OK;&Avbryt");
    // No answer is queued and no company uses NOK, so the shorter question without a company name
    // is asked and the currency stays.
    EXPECT_FALSE(AskRemoveCurrency("NOK", list));  // Escape: "Avbryt"
    EXPECT_EQ(messages.boxes[1].text, "Ska valutan 'NOK' tas bort?");
}

}  // namespace
