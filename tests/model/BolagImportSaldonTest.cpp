// The balance import of a company: account balances into "Saldo bokslut"
// with the sign of their side, the previous year's balances of the parent
// company into the group table, the questions about them and the rounding
// message; and the gathering of the annual-report reference amounts.
#include <gtest/gtest.h>

#include "BalanceTestSupport.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/services/BalanceServices.h"

namespace {

using namespace modeltest;

const std::vector<IntervallRad>& ImportRows() {
    static const std::vector<IntervallRad> rows = {
        {"RR", kRadTypRubrik, 0},
        {"NO", kRadTypRad, 2, "3000..3799"},
        {"KO", kRadTypRad, 2, "4000..4999"},
        {"ÅR", kRadTypSumma, 1},
        {"T", kRadTypRubrik, 0},
        {"KA", kRadTypRad, 2, "1900..1999"},
        {"KF", kRadTypRad, 2, "1500..1599"},
        {"KF2", kRadTypRad, 2, "1600..1699"},
        {"ST", kRadTypSumma, 0},
        {"EKH", kRadTypRubrik, 0},
        {"EKB4", kRadTypRad, 2, "2090..2099"},
        {"EKFÅR", kRadTypEkfar, 2},
        {"EKoS", kRadTypSumma, 1},
        {"LS", kRadTypRad, 2, "2400..2499"},
        {"SEKS", kRadTypSumma, 0},
    };
    return rows;
}

const std::vector<TestKonto>& ModerKonton() {
    static const std::vector<TestKonto> konton = {
        {3010, "-1000.40", "-900", 3010},
        {4010, "600.20", "500", 4010},
        {1910, "400.20", "300", 1910},
        {1511, "", "100", 1511},          // no current balance, but a previous one
        {1610, "0", "0", 1610},           // nothing at all
        {2091, "-200", "-100", 2091},
        {2440, "-300", "-200", 2440},
        {2441, "-50", "-40", 2441},
        {1930, "-80", "70", 1930, 2440},  // an overdrawn bank account, in funds last year
        {1940, "10", "-5", 1940, 2999},   // its credit-side base account lies on no row
        {9999, "5", "5"},                 // not mapped
    };
    return konton;
}

// Records what the balance import asks of the annual-report references.
class TestArRef : public CArRefAtkomst {
public:
    TestArRef() : m_previous(SetArRefAtkomst(this)) {}
    ~TestArRef() override { SetArRefAtkomst(m_previous); }
    std::vector<CArRefPostInfo> GetPoster(const CBolagDelPost&) const override { return poster; }
    void NollstallFgBelopp(CBolagDelPost&) const override { ++zeroed; }

    std::vector<CArRefPostInfo> poster;
    mutable int zeroed = 0;

private:
    CArRefAtkomst* m_previous;
};

class ImportSaldonTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        PreviousYearMissing() = false;
    }
    void TearDown() override {
        PreviousYearMissing() = false;
        ModelTest::TearDown();
    }
    // The parent (and a subsidiary with the same accounts) and then the
    // rows, so that every company has a cell in every row.
    void Build(const std::vector<TestKonto>& konton = ModerKonton()) {
        moder = &AddBalanceCompany(group, 1, CBolag::kModer, konton);
        dotter = &AddBalanceCompany(group, 2, CBolag::kDotter, konton);
        AddIntervallRows(group.m_KolumnHanterare, ImportRows());
        // A value of an earlier import in the previous-year column.
        target().GetAt(Row("NO")).SetFileText("12345");
    }
    static int Row(const char* code) { return IndexOf(ImportRows(), code); }
    CKolumnNum0& target() { return group.m_KolumnHanterare.m_FgModer; }
    std::string Bokslut(const CBolag& company, const char* code) {
        return StoredText(company.m_Kolumner.m_SaldoBokslut.GetAt(Row(code)));
    }
    std::string Target(const char* code) { return StoredText(target().GetAt(Row(code))); }

    CBolag* moder = nullptr;
    CBolag* dotter = nullptr;
    TestArRef arRef;
};

TEST_F(ImportSaldonTest, BalancesGoToTheirRowsWithTheSignOfTheirSide) {
    Build();
    bool avrund = false;
    moder->ImportSaldon(avrund, false, CBolag::kFgArIngen, false);
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        // Income rows take the negated amount.
        {"NO", "1000.40"}, {"KO", "-600.20"},
        // Rows from "T" to "EKoS" take it as it is; two accounts add up.
        {"KA", "410.20"}, {"EKB4", "-200.00"},
        // An empty current balance with a previous one still touches its row.
        {"KF", "0.00"},
        // Rows after "EKoS" take the negated amount; the overdraft lands on
        // the credit-side row.
        {"LS", "430.00"},
        // Rows without accounts end empty, not 0.
        {"KF2", ""}, {"RR", ""},
        // The recalculation that ends the import gives the sum lines their
        // level sums and "EKFÅR" the result of the year.
        {"ÅR", "400.20"}, {"EKFÅR", "400.20"}, {"ST", "410.20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Bokslut(*moder, c.code), c.expected);
    }
    // Re-updating without the previous year leaves the group table's
    // previous-year column of the parent untouched.
    EXPECT_EQ(Target("NO"), "12345");
    EXPECT_FALSE(avrund);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ImportSaldonTest, AnImportReplacesWhatWasImportedBefore) {
    Build();
    moder->m_Kolumner.m_SaldoBokslut.GetAt(Row("KF2")).SetFileText("99");
    bool avrund = false;
    moder->ImportSaldon(avrund, false, CBolag::kFgArIngen, false);
    moder->ImportSaldon(avrund, true, CBolag::kFgArIngen, false);
    EXPECT_EQ(Bokslut(*moder, "KF2"), "");
    EXPECT_EQ(Bokslut(*moder, "LS"), "430.00");
}

TEST_F(ImportSaldonTest, ThePreviousYearOfTheParentGoesToTheGroupTable) {
    Build();
    bool avrund = false;
    moder->ImportSaldon(avrund, false, CBolag::kFgArTa, false);
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"NO", "900"}, {"KO", "-500"},
        // The bank account's debit balance of last year lands on its debit
        // row.
        {"KA", "370"}, {"KF", "100"}, {"KF2", ""}, {"EKB4", "-100"}, {"LS", "240"},
        // Level sums, with the result carried into equity.
        {"ÅR", "400"}, {"EKFÅR", "400"}, {"ST", "470"}, {"EKoS", "300"}, {"SEKS", "540"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Target(c.code), c.expected);
    }
    // The account whose credit-side base account lies on no row adds
    // nothing, not even its current balance.
    EXPECT_EQ(Bokslut(*moder, "KA"), "400.20");
    EXPECT_FALSE(avrund);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(arRef.zeroed, 0);
}

TEST_F(ImportSaldonTest, ASubsidiaryNeverWritesThePreviousYear) {
    Build();
    for (int mode : {CBolag::kFgArIngen, CBolag::kFgArTa, CBolag::kFgArFraga}) {
        SCOPED_TRACE(mode);
        bool avrund = false;
        dotter->ImportSaldon(avrund, false, mode, false);
        EXPECT_EQ(Target("NO"), "12345");
        EXPECT_EQ(Bokslut(*dotter, "LS"), "430.00");
    }
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(arRef.zeroed, 0);
}

TEST_F(ImportSaldonTest, PreviousYearQuestionsByRoleModeAndSource) {
    const char* const kUpdate = "Vill du även uppdatera föregående års/periods värden för moderföretaget?";
    const char* const kImport = "Vill du även importera föregående års/periods värden för moderföretaget?";
    const char* const kProgramModer = "Vill du även importera föregående års/periods saldon för moderföretaget?";
    const char* const kProgramModerAr =
        "Vill du även importera föregående års/periods saldon samt uppgifter till årsredovisningen för "
        "moderföretaget?";
    const char* const kProgramDotter =
        "Vill du även importera föregående års/periods uppgifter till årsredovisningen för dotterföretaget?";
    struct Case {
        const char* name;
        bool parent;
        bool update;
        int mode;
        bool fromProgram;
        bool fromYearEnd;  // the company's figures came from the year-end program
        int answer;        // 0: none queued (the box is closed)
        const char* question;
        bool takesPreviousYear;
        bool annualReport;  // "with previous-year values" afterwards
    };
    const Case cases[] = {
        {"import: the parent is asked, Ja", true, false, -1, false, false, 1, kImport, true, false},
        {"update: the parent is asked, Nej", true, true, -1, false, false, 2, kUpdate, false, false},
        {"a closed box means no", true, false, -1, false, false, 0, kImport, false, false},
        {"take without asking", true, false, 2, false, false, 0, nullptr, true, false},
        {"take none", true, false, 1, false, false, 0, nullptr, false, false},
        {"another mode takes none", true, false, 0, false, false, 0, nullptr, false, false},
        {"a subsidiary is not asked", false, false, -1, false, false, 0, nullptr, false, false},
        {"a subsidiary's own figures are not asked for", false, false, -1, false, true, 0, nullptr, false, false},
        {"program: parent, Ja", true, false, -1, true, false, 1, kProgramModer, true, false},
        {"program: parent, Nej", true, false, -1, true, false, 2, kProgramModer, false, false},
        {"program: parent without asking", true, false, 2, true, false, 0, nullptr, true, false},
        {"program: parent from the year-end program, Ja", true, false, -1, true, true, 1, kProgramModerAr, true,
         true},
        {"program: parent from the year-end program, Nej", true, false, -1, true, true, 2, kProgramModerAr, false,
         false},
        {"program: parent from the year-end program without asking", true, false, 2, true, true, 0, nullptr, true,
         true},
        {"program: take none", true, false, 1, true, true, 0, nullptr, false, false},
        {"program: subsidiary from the year-end program, Ja", false, false, -1, true, true, 1, kProgramDotter, false,
         true},
        {"program: subsidiary from the year-end program, Nej", false, false, -1, true, true, 2, kProgramDotter,
         false, false},
        {"program: subsidiary without asking", false, false, 2, true, true, 0, nullptr, false, true},
        {"program: subsidiary with its own figures", false, false, -1, true, false, 0, nullptr, false, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target().GetAt(Row("NO")).SetFileText("12345");
        messages.boxes.clear();
        if (c.answer) messages.QueueAnswer(c.answer);
        CBolag& company = c.parent ? *moder : *dotter;
        company.m_bFranArsbokslut = c.fromYearEnd;
        company.m_bMedFgArVarden = true;  // cleared first
        const int zeroed = arRef.zeroed;
        bool avrund = false;
        company.ImportSaldon(avrund, c.update, c.mode, c.fromProgram);

        if (c.question) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, c.question);
            EXPECT_EQ(messages.boxes[0].captions, "Ja;Nej");
            EXPECT_EQ(messages.boxes[0].type, MB_ICONEXCLAMATION);
        } else {
            EXPECT_TRUE(messages.boxes.empty());
        }
        EXPECT_EQ(Target("NO"), c.takesPreviousYear ? "900" : "12345");
        EXPECT_EQ(company.m_bMedFgArVarden, c.annualReport);
        // Without the previous year's balances the parent's annual-report
        // references lose their previous-year amounts.
        EXPECT_EQ(arRef.zeroed - zeroed, c.parent && !c.takesPreviousYear ? 1 : 0);
        EXPECT_EQ(Bokslut(company, "LS"), "430.00");
    }
}

TEST_F(ImportSaldonTest, NoQuestionWhenTheXmlImportFoundNoPreviousYear) {
    Build();
    PreviousYearMissing() = true;
    bool avrund = false;
    moder->ImportSaldon(avrund, false, CBolag::kFgArFraga, false);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Target("NO"), "12345");
    EXPECT_FALSE(PreviousYearMissing());
    // The next import asks again.
    moder->ImportSaldon(avrund, false, CBolag::kFgArFraga, false);
    EXPECT_EQ(messages.boxes.size(), 1u);

    // Even a mode that would take them takes none.
    PreviousYearMissing() = true;
    moder->ImportSaldon(avrund, false, CBolag::kFgArTa, true);
    EXPECT_EQ(Target("NO"), "12345");
    EXPECT_FALSE(PreviousYearMissing());
}

TEST_F(ImportSaldonTest, RoundingDifferencesOfThePreviousYearInThousands) {
    struct Case {
        const char* name;
        std::vector<TestKonto> konton;
        bool update;
        const char* message;  // none when no difference
        const char* ar;
        const char* st;
    };
    const char* const kImport =
        "Vid import av föregående års värden för moderföretaget uppkom en avrundningsdifferens.\n"
        "Avrundningsdifferensen placerar du manuellt på aktuella rader i dialogen Föregående års/periods värden.";
    const char* const kUpdate =
        "Vid uppdatering av föregående års värden för moderföretaget uppkom en avrundningsdifferens.\n"
        "Avrundningsdifferensen placerar du manuellt på aktuella rader i dialogen Föregående års/periods värden.";
    const Case cases[] = {
        {"the result: 1 400 - 600 is 1 tkr, 1 - 1 is 0", {{3010, "0", "-1400", 3010}, {4010, "0", "600", 4010}},
         false, kImport, "0", "0"},
        {"the same on an update", {{3010, "0", "-1400", 3010}, {4010, "0", "600", 4010}}, true, kUpdate, "0",
         "0"},
        {"the asset total: 1 400 + 1 400 is 3 tkr, 1 + 1 is 2",
         {{1910, "0", "1400", 1910}, {1510, "0", "1400", 1510}},
         false, kImport, "0", "2"},
        {"no difference", {{3010, "0", "-1600", 3010}, {4010, "0", "600", 4010}}, false, nullptr, "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.m_BolagHanterare.RemoveAll();
        group.m_KolumnHanterare.Clear();
        group.m_KolumnHanterare.m_Info.DeleteCells();
        Build(c.konton);
        group.SetEnhetFromText("KSEK");
        messages.boxes.clear();
        bool avrund = false;
        moder->ImportSaldon(avrund, c.update, CBolag::kFgArTa, false);
        EXPECT_EQ(avrund, c.message != nullptr);
        if (c.message) {
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.boxes.empty());
        }
        // The difference is not booked anywhere.
        EXPECT_EQ(Target("ÅR"), c.ar);
        EXPECT_EQ(Target("EKFÅR"), c.ar);
        EXPECT_EQ(Target("ST"), c.st);
        // (The recalculation that ends the import writes the sum line's level
        // sum of the adjustment column, which holds nothing: 0.)
        EXPECT_EQ(StoredText(group.m_KolumnHanterare.m_Samtrakjust.GetAt(Row("ÅR"))), "0.00");
    }
}

TEST_F(ImportSaldonTest, TheRRDifferenceOfTwoColumns) {
    Build({});
    group.SetEnhetFromText("KSEK");
    CKolumnNum2 belopp;
    CKolumnNum0 heltal;
    belopp.ResetCells(static_cast<int>(ImportRows().size()));
    heltal.ResetCells(static_cast<int>(ImportRows().size()));
    belopp.GetAt(Row("ÅR")).SetFileText("1499.99");
    heltal.GetAt(Row("ÅR")).SetFileText("2");
    EXPECT_EQ(StoredText(moder->GetAvrundDiffRRFgAr(belopp, heltal)), "-1");
    belopp.GetAt(Row("ÅR")).SetFileText("-1500");
    EXPECT_EQ(StoredText(moder->GetAvrundDiffRRFgAr(belopp, heltal)), "-4");
    group.m_KolumnHanterare.m_RadId.GetAt(Row("ÅR")).SetText("X");
    EXPECT_TRUE(moder->GetAvrundDiffRRFgAr(belopp, heltal).IsEmptyState());
}

class SamlaArRefPosterTest : public ImportSaldonTest {
protected:
    static CArRefPostInfo Ref(const char* key, const char* belopp, const char* fgBelopp, const char* text1,
                              const char* text2 = "") {
        CArRefPostInfo info;
        info.m_strKey = key;
        info.m_Belopp.ParseStored(belopp);
        info.m_FgBelopp.ParseStored(fgBelopp);
        info.m_strText1 = text1;
        info.m_strText2 = text2;
        return info;
    }
    void SetUp() override {
        ImportSaldonTest::SetUp();
        AddValuta(group, "Euro", "EUR", "1", "10.85", "11.10", "10.95");
        AddValuta(group, "Noll", "NOL", "1", "1", "1", "0");
        Build({});
        moder->SetValuta("EUR");
        arRef.poster = {
            Ref("A", "1000", "500", "Rad1", "Not1"),
            Ref("B", "0", "300", ""),
            Ref("A", "350", "", "Rad2", "Not2"),
            Ref("A", "100", "-20", "Rad1"),
        };
    }
    const CArRefSamladPost& Post(const char* key) { return *poster.m_Poster.at(key); }
    CArRefPostMap poster;
};

TEST_F(SamlaArRefPosterTest, PostsByKeyWithTheirAmountsInTheCompanysCurrency) {
    moder->SamlaArRefPoster(poster, 0, false, false);
    ASSERT_EQ(poster.m_Poster.size(), 2u);
    const CArRefSamladPost& a = Post("A");
    EXPECT_EQ(a.m_strBelopp, "1450");
    EXPECT_EQ(a.m_strValutaBelopp, "132");  // 1 450 / 10.95 = 132.42
    EXPECT_EQ(a.m_strFgBelopp, "480");
    EXPECT_EQ(a.m_strFgValutaBelopp, "44");  // 480 / 10.95 = 43.84
    EXPECT_EQ(a.m_strText1, "Rad1, Rad2");
    EXPECT_EQ(a.m_strText2, "Not1");
    EXPECT_EQ(a.m_nOrdning, 0);
    const CArRefSamladPost& b = Post("B");
    EXPECT_EQ(b.m_strBelopp, "");  // an amount of 0 gives no text
    EXPECT_EQ(b.m_strValutaBelopp, "");
    EXPECT_EQ(b.m_strFgBelopp, "300");
    EXPECT_EQ(b.m_strFgValutaBelopp, "27");  // 27.40
    EXPECT_EQ(b.m_nOrdning, 1);
}

TEST_F(SamlaArRefPosterTest, WithoutThePreviousYear) {
    moder->SamlaArRefPoster(poster, 0, false, true);
    EXPECT_EQ(Post("A").m_strBelopp, "1450");
    EXPECT_EQ(Post("A").m_strFgBelopp, "");
    EXPECT_EQ(Post("A").m_strFgValutaBelopp, "");
    EXPECT_EQ(Post("B").m_strFgBelopp, "");
}

// A company without a usable average rate keeps its amounts and gets no
// currency amounts (rather than a division by zero).
TEST_F(SamlaArRefPosterTest, AnAverageRateOfZeroLeavesTheCurrencyTextsEmpty) {
    for (const char* valuta : {"NOL", ""}) {
        SCOPED_TRACE(valuta);
        moder->m_strValuta = valuta;
        moder->m_Valuta = CValuta();
        if (*valuta) moder->SetValuta(valuta);
        moder->SamlaArRefPoster(poster, 0, false, false);
        EXPECT_EQ(Post("A").m_strBelopp, "1450");
        EXPECT_EQ(Post("A").m_strValutaBelopp, "");
        EXPECT_EQ(Post("B").m_strFgBelopp, "300");
        EXPECT_EQ(Post("B").m_strFgValutaBelopp, "");
    }
}

TEST_F(SamlaArRefPosterTest, TheMapIsClearedByItsOwnRule) {
    auto old = std::make_unique<CArRefSamladPost>();
    old->m_strBelopp = "5";
    old->m_strFgBelopp = "6";
    poster.m_Poster["Z"] = std::move(old);
    moder->SamlaArRefPoster(poster, 1, true, true);
    ASSERT_EQ(poster.m_Poster.count("Z"), 1u);
    EXPECT_EQ(Post("Z").m_strBelopp, "");
    EXPECT_EQ(Post("Z").m_strFgBelopp, "6");
    moder->SamlaArRefPoster(poster, 0, false, false);
    EXPECT_EQ(poster.m_Poster.count("Z"), 0u);
}

// The dictionary entries as the tests compare them: key, amount, own-currency
// amount, previous amount and its own-currency form, row names, note, order.
std::vector<std::string> DescribeValues(const CMatrixIDDictionary& dict) {
    std::vector<std::string> out;
    for (const auto& [key, p] : dict.GetMap())
        out.push_back(key.str() + "=" + p->m_strBelopp.str() + "/" + p->m_strValBelopp.str() + "/" +
                      p->m_strFgBelopp.str() + "/" + p->m_strFgValBelopp.str() + "/" + p->m_strImportTexter.str() +
                      "/" + p->m_strImportRef.str() + "/" + std::to_string(p->m_nImportOrdning) + "/" +
                      p->m_strJustering.str() + "/" + std::to_string(p->m_nKursTyp));
    return out;
}

TEST_F(SamlaArRefPosterTest, ImportIntoAValueDictionary) {
    // An entry the references do not name, with an adjustment and a rate.
    const auto withOld = [] {
        auto dict = std::make_unique<CMatrixIDDictionary>();
        CArRefPost& old = dict->GetOrAdd("Z");
        old.m_strBelopp = "5";
        old.m_strValBelopp = "5.00";
        old.m_strFgBelopp = "6";
        old.m_strFgValBelopp = "6.00";
        old.m_strJustering = "7";
        old.m_nKursTyp = CArRefPost::kKursGK;
        CArRefPost& a = dict->GetOrAdd("A");
        a.m_strBelopp = "9";
        a.m_strImportTexter = "Rad0";
        a.m_nImportOrdning = 8;
        return dict;
    };
    struct Case {
        int mode;
        bool keepFgAr;
        std::vector<std::string> expected;
    } cases[] = {
        {0, false,
         {"A=1450/132/480/44/Rad1, Rad2/Not1/0//-1", "B=//300/27///1//-1"}},
        {0, true, {"A=1450/132///Rad1, Rad2/Not1/0//-1", "B=//////1//-1"}},
        // Kept entries keep their texts, order, adjustment and rate; their
        // amounts are what the references give now.
        {1, false,
         {"A=1450/132/480/44/Rad0, Rad1, Rad2//8//-1", "B=//300/27///1//-1", "Z=//////-1/7/1"}},
        {1, true,
         {"A=1450/132///Rad0, Rad1, Rad2//8//-1", "B=//////1//-1", "Z=//6/6.00///-1/7/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.keepFgAr ? " keep" : ""));
        auto dict = withOld();
        moder->ImportFgArSaldon(*dict, c.mode, c.keepFgAr);
        EXPECT_EQ(DescribeValues(*dict), c.expected);
    }
}

}  // namespace
