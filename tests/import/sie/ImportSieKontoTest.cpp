// The SIE reader of the balance import: the records it reads and how, the
// periods of the group or of the parent company, the questions it asks,
// its warning box, the records it must not trust, files that are not SIE,
// the sample files, and cut and mutated copies of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "import/ImportTestSupport.h"
#include "import/sie/ImportSieKonto.h"
#include "taggedtext/SieFile.h"

namespace {

using namespace importtest;

std::string SieKontoSample(const char* name) { return std::string(SAMTRAK_SIE_SAMPLES_DIR) + "/" + name; }

std::string SieKontoBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The warning box's lines for books that do not balance: this year's
// closing balances and results, and the opening with last year's.
std::string SieKontoClosingOff(const char* difference) {
    return std::string("Årets saldon (#UB och #RES) summerar inte till noll. Differens: ") + difference + "\n\n";
}
std::string SieKontoOpeningOff(const char* difference) {
    return std::string("Ingående balanser och föregående års saldon (#IB, #UB och #RES) summerar inte till noll. "
                       "Differens: ") +
           difference + "\n\n";
}
const char* const kSieKontoNoResult =
    "Filen är av SIE-typ 4 och har verifikationer men inga resultatsaldon (#RES): årets resultat saknas i "
    "saldona.\n\n";

// An amount as the tests compare it: "empty" or the file's own form.
std::string SieKontoText(const CNum& amount) { return amount.IsValid() ? SieAmountText(amount).str() : "empty"; }

class ImportSieKontoTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        group.m_FgPeriodSlut.SetText("2013-12-31");
    }
    // Writes the file text (a #KPTYP line first unless the text names one)
    // and reads it; the result of ParseSieFile.
    int Parse(const std::string& text, bool withKptyp = true) {
        const std::string content = (withKptyp && text.find("#KPTYP") == std::string::npos ? "#KPTYP EUBAS97\r\n" : "") + text;
        const std::string name = "fil" + std::to_string(++m_files) + ".se";
        folder.Write(name, content);
        return ParseFile(folder.Cp1252() + name.c_str());
    }
    int ParseFile(const CString& path) {
        parser = std::make_unique<CImportSIEKonto>(&list);
        fiscalYear.Empty();
        sieType = 0;
        return parser->ParseSieFile(&bolag, path, fiscalYear, sieType);
    }
    const CKonto& Konto(int nr) {
        const CKonto* konto = list.FindKonto(nr);
        EXPECT_NE(konto, nullptr) << nr;
        static const CKonto none;
        return konto ? *konto : none;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }

    CKontoHanterare list;
    std::unique_ptr<CImportSIEKonto> parser;
    CString fiscalYear;
    int sieType = 0;

private:
    int m_files = 0;
};

TEST_F(ImportSieKontoTest, TheRecordsItReads) {
    bolag.m_KontoHanterare.m_nKontoplanTyp = 0;
    ASSERT_EQ(Parse("#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20140101 20141231\r\n#RAR -1 20130101 20131231\r\n"
                    "#KONTO 1930 \"Bank  \"\r\n#SRU 1930 7281\r\n#UB 0 1930 1500.00\r\n#UB -1 1930 1200.00\r\n"
                    "#IB 0 1930 1200.00\r\n#IB -1 1930 900.00\r\n#RES 0 3010 -5000\r\n"
                    "#VER A 1 20140101 \"Ver\"\r\n{\r\n#TRANS 1930 {} 100.00\r\n}\r\n"),
              1);
    // Bank 1 500 and sales -5 000 this year, the bank's 1 200 last year:
    // neither balances.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Varning:\n\nFöljande konton saknar benämning: 3010\n\n" +
                                                SieKontoClosingOff("-3 500,00") + SieKontoOpeningOff("1 200,00") +
                                                "Kontoplanen och dess saldon bör kontrolleras!"});
    EXPECT_EQ(fiscalYear, "20140101-20141231");
    EXPECT_EQ(sieType, 4);
    EXPECT_FALSE(parser->m_bSieTyp);
    EXPECT_FALSE(list.m_bPeriodSaldo);
    EXPECT_TRUE(list.m_bFgPeriodSaldoLast);
    EXPECT_EQ(list.m_nKontoplanTyp, 2);
    ASSERT_EQ(list.GetSize(), 2);
    const CKonto& bank = Konto(1930);
    EXPECT_EQ(bank.GetNamn(), "Bank");
    EXPECT_EQ(SieKontoText(bank.GetSaldo()), "1500");
    EXPECT_EQ(SieKontoText(bank.GetFgSaldo()), "1200");
    EXPECT_EQ(bank.m_nFgSaldoTaget, 1);
    EXPECT_EQ(SieKontoText(bank.GetPeriodSaldo()), "1200");
    EXPECT_EQ(SieKontoText(bank.GetFgPeriodSaldo()), "900");
    // #SRU sets only an existing mapping entry: there is none.
    EXPECT_EQ(list.FindKoppling(1930), nullptr);
    // The voucher's #TRANS changed nothing; 3010 has no name.
    EXPECT_EQ(SieKontoText(Konto(3010).GetSaldo()), "-5000");
    EXPECT_EQ(Konto(3010).GetNamn(), "");
}

// The edge cases: one file text each, with the amounts of the account it
// names afterwards and the warning shown.
TEST_F(ImportSieKontoTest, EdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        int konto;
        const char* saldo;
        const char* fgSaldo;
        const char* period;
        const char* fgPeriod;
        const char* budget;
        std::string warning;
    };
    const std::string named = "#KONTO 1510 \"Kundfordringar\"\r\n";
    // One account's balances balance nothing: the box tells them.
    const std::string unbalanced = SieKontoClosingOff("1 500,00") + SieKontoOpeningOff("1 200,00");
    const std::string differ = "Varning:\n\nFöljande konton hade olika UB fg. år och IB akt. år: 1510\n\n" +
                               unbalanced + "Kontoplanen och dess saldon bör kontrolleras!";
    const std::vector<Case> cases = {
        {"UB 0 and UB -1, then IB 0 equal: added without a warning",
         named + "#UB 0 1510 1500.00\r\n#UB -1 1510 1200.00\r\n#IB 0 1510 1200.00\r\n", 1510, "1500", "1200", "1200",
         "empty", "empty", "Varning:\n\n" + unbalanced + "Kontoplanen och dess saldon bör kontrolleras!"},
        {"IB 0 differing: listed and nothing changed",
         named + "#UB 0 1510 1500.00\r\n#UB -1 1510 1200.00\r\n#IB 0 1510 1000.00\r\n", 1510, "1500", "1200",
         "empty", "empty", "empty", differ},
        {"UB of year 1 changes nothing but makes the account",
         "#UB 1 1510 99.00\r\n", 1510, "empty", "empty", "empty", "empty", "empty",
         "Varning:\n\nFöljande konton saknar benämning: 1510\n\nKontoplanen och dess saldon bör kontrolleras!"},
        {"PSALDO 0 inside the current period", named + "#PSALDO 0 201405 1510 {} 250.50\r\n", 1510, "empty",
         "empty", "250.5", "empty", "empty", ""},
        {"PSALDO 0 outside the current period", named + "#PSALDO 0 201501 1510 {} 250.50\r\n", 1510, "empty",
         "empty", "empty", "empty", "empty", ""},
        {"PSALDO 0 at both bounds", named + "#PSALDO 0 201401 1510 {} 1\r\n#PSALDO 0 201412 1510 {} 2\r\n", 1510,
         "empty", "empty", "3", "empty", "empty", ""},
        {"PSALDO with an object list is ignored", named + "#PSALDO 0 201405 1510 {1 \"Avd\"} 250.50\r\n", 1510,
         "empty", "empty", "empty", "empty", "empty", ""},
        {"PSALDO -1 inside the previous period", named + "#PSALDO -1 201306 1510 {} 70\r\n", 1510, "empty",
         "empty", "empty", "70", "empty", ""},
        {"PBUDGET -1 is ignored", named + "#PBUDGET -1 201405 1510 {} 10\r\n", 1510, "empty", "empty", "empty",
         "empty", "empty", ""},
        {"PBUDGET 0 with the object text \"äå\" (CP437)", named + "#PBUDGET 0 201405 1510 \"\x84\x86\" 10\r\n", 1510,
         "empty", "empty", "empty", "empty", "10", ""},
        {"PBUDGET 0 with another object list", named + "#PBUDGET 0 201405 1510 {1 \"Avd\"} 10\r\n", 1510, "empty",
         "empty", "empty", "empty", "empty", ""},
        {"the same KONTO twice with the same name",
         named + named, 1510, "empty", "empty", "empty", "empty", "empty",
         "Varning:\n\nFöljande konton förekom flera gånger: 1510\n\nKontoplanen och dess saldon bör kontrolleras!"},
        {"RES of year 0: the last record wins", named + "#RES 0 1510 5\r\n#RES 0 1510 7\r\n", 1510, "7", "empty",
         "empty", "empty", "empty",
         "Varning:\n\n" + SieKontoClosingOff("7,00") + "Kontoplanen och dess saldon bör kontrolleras!"},
        {"FORMAT ANSI is ignored: the name is read as code page 437",
         "#FORMAT ANSI\r\n#KONTO 1510 \"R\xE4nta\"\r\n", 1510, "empty", "empty", "empty", "empty", "empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        ASSERT_EQ(Parse(c.text), 1);
        const CKonto& konto = Konto(c.konto);
        EXPECT_EQ(SieKontoText(konto.GetSaldo()), c.saldo);
        EXPECT_EQ(SieKontoText(konto.GetFgSaldo()), c.fgSaldo);
        EXPECT_EQ(SieKontoText(konto.GetPeriodSaldo()), c.period);
        EXPECT_EQ(SieKontoText(konto.GetFgPeriodSaldo()), c.fgPeriod);
        EXPECT_EQ(SieKontoText(konto.GetBudget()), c.budget);
        EXPECT_EQ(Texts(), c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
    // A name written in cp1252 and read as code page 437: 0xE4 is no "ä".
    ASSERT_EQ(Parse("#FORMAT ANSI\r\n#KONTO 1510 \"R\xE4nta\"\r\n"), 1);
    EXPECT_NE(Konto(1510).GetNamn(), "Ränta");
    EXPECT_EQ(Konto(1510).GetNamn().GetLength(), 5);
}

TEST_F(ImportSieKontoTest, ElevenNamelessAccountsListNineAndMore) {
    std::string text;
    for (int nr = 1000; nr <= 1010; ++nr) text += "#UB 0 " + std::to_string(nr) + " 1\r\n";
    ASSERT_EQ(Parse(text), 1);
    EXPECT_EQ(parser->m_UtanNamn.m_nCount, 11);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Varning:\n\nFöljande konton saknar benämning: 1000, 1001, 1002, 1003, 1004, 1005, 1006, "
                           "1007, 1008 ... m fl.\n\n" +
                           SieKontoClosingOff("11,00") + "Kontoplanen och dess saldon bör kontrolleras!"});
    EXPECT_EQ(messages.boxes[0].type, MB_OK);
}

// Each list joins the box in its order, each heading with its numbers.
TEST_F(ImportSieKontoTest, TheWarningBoxListsInTheirOrder) {
    ASSERT_EQ(Parse("#KONTO 1510 \"A\"\r\n#KONTO 1510 \"A\"\r\n#UB 0 2000 1\r\n#UB -1 1510 1\r\n#IB 0 1510 2\r\n"
                    "#UB 0 1510 x\r\n"),
              1);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Varning:\n\nFöljande konton gick ej att importera: 1510\n\n"
                           "Följande konton förekom flera gånger: 1510\n\nFöljande konton saknar benämning: 2000\n\n"
                           "Följande konton hade olika UB fg. år och IB akt. år: 1510\n\n" +
                           SieKontoClosingOff("1,00") + SieKontoOpeningOff("1,00") +
                           "Kontoplanen och dess saldon bör kontrolleras!"});
}

// A year or account field that is empty or holds no number would land on
// account 0 or on the current year: the record is skipped.
TEST_F(ImportSieKontoTest, RecordsWithoutAYearOrAnAccountAreSkipped) {
    ASSERT_EQ(Parse("#KONTO 1510 \"Kundfordringar\"\r\n#UB 0 1510 100\r\n#UB \"\" 1510 999\r\n"
                    "#UB x 1510 999\r\n#UB 0 \"\" 999\r\n#UB 0 abc 999\r\n#KONTO \"\" \"Noll\"\r\n"
                    "#IB -x 1510 5\r\n#PSALDO \"\" 201405 1510 {} 5\r\n#PSALDO 0 201405 \"\" {} 5\r\n#SRU \"\" 1\r\n"),
              1);
    // Nothing about the skipped records; the one balance read balances
    // nothing.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Varning:\n\n" + SieKontoClosingOff("100,00") +
                                                "Kontoplanen och dess saldon bör kontrolleras!"});
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.FindKonto(0), nullptr);
    EXPECT_EQ(SieKontoText(Konto(1510).GetSaldo()), "100");
    EXPECT_EQ(SieKontoText(Konto(1510).GetPeriodSaldo()), "empty");
}

// An amount that does not read changes nothing and names its account.
TEST_F(ImportSieKontoTest, AnAmountThatDoesNotReadChangesNothing) {
    for (const char* amount : {"12,345.00", "1 000", "abc", "1.2.3", "--5"}) {
        SCOPED_TRACE(amount);
        messages.boxes.clear();
        ASSERT_EQ(Parse(std::string("#KONTO 1510 \"K\"\r\n#UB 0 1510 100\r\n#UB 0 1510 \"") + amount +
                        "\"\r\n#IB -1 1510 \"" + amount + "\"\r\n"),
                  1);
        EXPECT_EQ(SieKontoText(Konto(1510).GetSaldo()), "100");
        EXPECT_EQ(SieKontoText(Konto(1510).GetFgPeriodSaldo()), "empty");
        EXPECT_FALSE(list.m_bFgPeriodSaldoLast);
        EXPECT_EQ(Texts(), std::vector<std::string>{"Varning:\n\nFöljande konton gick ej att importera: 1510, 1510"
                                                    "\n\n" +
                                                    SieKontoClosingOff("100,00") +
                                                    "Kontoplanen och dess saldon bör kontrolleras!"});
    }
}

// Books that do not balance are read as they stand, and the warning box
// tells by how much: this year's closing balances and results, the opening
// balances with last year's, and a type 4 file whose vouchers came without
// the year's results. Each file is a small set of books: opening 100 in the
// bank against the equity, a sale of 900 in the year.
TEST_F(ImportSieKontoTest, BooksThatDoNotBalanceAreReadAndTheDifferenceTold) {
    struct Case {
        const char* name;
        std::string text;
        // The bank's and the sales' balances read.
        const char* bank;
        const char* sales;
        std::vector<std::string> told;
    };
    const std::string accounts = "#SIETYP 4\r\n#KONTO 1930 \"Bank\"\r\n#KONTO 2091 \"Balanserad vinst\"\r\n"
                                 "#KONTO 3001 \"F\x94rs\x84ljning\"\r\n#KONTO 4010 \"Ink\x94p\"\r\n";
    const std::string opening = "#IB 0 1930 100\r\n#IB 0 2091 -100\r\n";
    const std::string closing = "#UB 0 1930 1000\r\n#UB 0 2091 -100\r\n";
    const std::string result = "#RES 0 3001 -900\r\n";
    const std::string voucher =
        "#VER A 1 20140105 \"F\x94rs\x84ljning\"\r\n{\r\n#TRANS 1930 {} 900.00\r\n#TRANS 3001 {} -900.00\r\n}\r\n";
    const Case cases[] = {
        {"balanced books", accounts + opening + closing + result + voucher, "1000", "-900", {}},
        {"this year's balances 250,50 off",
         accounts + opening + "#UB 0 1930 1250.50\r\n#UB 0 2091 -100\r\n" + result + voucher, "1250.5", "-900",
         {SieKontoClosingOff("250,50")}},
        {"a difference of millions, negative, grouped",
         accounts + opening + "#UB 0 1930 1000\r\n#UB 0 2091 -1234667.89\r\n" + result + voucher, "1000", "-900",
         {SieKontoClosingOff("-1 234 567,89")}},
        // Last year's result of 40 never booked into the equity: the
        // opening is off, and the closing with it.
        {"the opening without last year's result",
         accounts + "#IB 0 1930 100\r\n#IB 0 2091 -60\r\n#UB 0 1930 1000\r\n#UB 0 2091 -60\r\n" + result + voucher,
         "1000", "-900",
         {SieKontoClosingOff("40,00"), SieKontoOpeningOff("40,00")}},
        {"a type 4 file with vouchers and no #RES", accounts + opening + closing + voucher, "1000", "empty",
         {kSieKontoNoResult, SieKontoClosingOff("900,00")}},
        {"last year's #RES alone is not the year's result",
         accounts + opening + closing + "#UB -1 1930 100\r\n#UB -1 2091 -100\r\n#RES -1 3001 -40\r\n#RES -1 4010 40\r\n" + voucher,
         "1000", "empty", {kSieKontoNoResult, SieKontoClosingOff("900,00")}},
        // Without vouchers a file of balances alone lacks no result it
        // holds; the difference is told all the same.
        {"no vouchers and no #RES", accounts + opening + closing, "1000", "empty",
         {SieKontoClosingOff("900,00")}},
        // Vouchers are a type 4 file's: another type's are not looked at.
        {"a type 3 file with vouchers and no #RES",
         "#SIETYP 3" + accounts.substr(accounts.find("\r\n")) + opening + closing + voucher, "1000", "empty",
         {SieKontoClosingOff("900,00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        // Nothing refused: the file is read whole.
        ASSERT_EQ(Parse(c.text), 1);
        EXPECT_EQ(SieKontoText(Konto(1930).GetSaldo()), c.bank);
        EXPECT_EQ(SieKontoText(Konto(3001).GetSaldo()), c.sales);
        if (c.told.empty()) {
            EXPECT_TRUE(messages.boxes.empty()) << ::testing::PrintToString(Texts());
            continue;
        }
        std::string expected = "Varning:\n\n";
        for (const std::string& line : c.told) expected += line;
        expected += "Kontoplanen och dess saldon bör kontrolleras!";
        EXPECT_EQ(Texts(), std::vector<std::string>{expected});
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].type, MB_OK);
    }
}

// The plan question: asked without #KPTYP, and for a #KPTYP the program
// does not know; its four answers and Escape.
TEST_F(ImportSieKontoTest, ThePlanQuestion) {
    struct Case {
        const char* kptyp;
        int answer;
        int result;
        int typ;
    };
    const Case cases[] = {
        {nullptr, 1, 1, 2}, {nullptr, 2, 1, 1}, {nullptr, 3, 1, 3}, {nullptr, 4, 0, 0},
        {"#KPTYP OKAND\r\n", 1, 1, 2}, {nullptr, 7, 1, 0}, {"#KPTYP BAS95\r\n", 0, 1, 1},
    };
    bolag.m_KontoHanterare.m_nKontoplanTyp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.kptyp ? c.kptyp : ""));
        messages.boxes.clear();
        list.m_nKontoplanTyp = 0;
        if (c.answer) messages.QueueAnswer(c.answer);
        EXPECT_EQ(Parse(std::string(c.kptyp ? c.kptyp : "") + "#KONTO 1510 \"K\"\r\n", false), c.result);
        if (c.result == 1) {
            EXPECT_EQ(list.m_nKontoplanTyp, c.typ);
        }
        if (c.answer == 0) {
            EXPECT_TRUE(messages.boxes.empty());
            continue;
        }
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Kontoplanstyp saknas i importfilen. Vilken kontoplanstyp ska användas?");
        EXPECT_EQ(messages.boxes[0].captions, "BAS 2014;BAS 95/96;NE2014 (K1);Avbryt");
        EXPECT_EQ(messages.boxes[0].defaultButton, 1);
        EXPECT_EQ(messages.boxes[0].escapeResult, 4);
    }
    // Even a company with a chart type is asked when the file names none.
    bolag.m_KontoHanterare.m_nKontoplanTyp = 2;
    messages.boxes.clear();
    messages.QueueAnswer(2);
    EXPECT_EQ(Parse("#KONTO 1510 \"K\"\r\n", false), 1);
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(ImportSieKontoTest, ADifferingChartOrOrganisationNumberAnsweredNoStops) {
    bolag.m_KontoHanterare.m_nKontoplanTyp = 2;
    messages.QueueAnswer(IDNO);
    EXPECT_EQ(Parse("#KPTYP BAS95\r\n#KONTO 1510 \"K\"\r\n"), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Du har valt att importera ett bokslut med en kontoplan som avviker från tidigare kontoplan i "
              "programmet.\r\n\r\nVill du trots detta importera?");
    messages.boxes.clear();
    messages.QueueAnswer(IDYES);
    EXPECT_EQ(Parse("#KPTYP BAS95\r\n#KONTO 1510 \"K\"\r\n"), 1);
    EXPECT_EQ(list.m_nKontoplanTyp, 1);

    messages.boxes.clear();
    messages.QueueAnswer(IDNO);
    EXPECT_EQ(Parse("#ORGNR 556677-8899\r\n#KONTO 1510 \"K\"\r\n"), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Organisationsnumret stämmer inte med importfilens. Vill du trots detta importera?");
    messages.boxes.clear();
    EXPECT_EQ(Parse("#ORGNR 556000-0002\r\n#KONTO 1510 \"K\"\r\n"), 1);
    EXPECT_TRUE(messages.boxes.empty());
}

// The parent company reads its own periods; the others the group's.
TEST_F(ImportSieKontoTest, TheParentCompanyUsesItsOwnPeriods) {
    group.m_ModerPeriodStart.SetText("2014-07-01");
    group.m_ModerPeriodSlut.SetText("2015-06-30");
    group.m_ModerFgPeriodStart.SetText("2013-07-01");
    group.m_ModerFgPeriodSlut.SetText("2014-06-30");
    const std::string text = "#KONTO 1510 \"K\"\r\n#PSALDO 0 201503 1510 {} 1\r\n#PSALDO 0 201406 1510 {} 10\r\n"
                             "#PSALDO -1 201312 1510 {} 100\r\n#PSALDO -1 201301 1510 {} 1000\r\n";
    bolag.m_nRoll = CBolag::kModer;
    ASSERT_EQ(Parse(text), 1);
    EXPECT_EQ(SieKontoText(Konto(1510).GetPeriodSaldo()), "1");
    EXPECT_EQ(SieKontoText(Konto(1510).GetFgPeriodSaldo()), "100");
    bolag.m_nRoll = CBolag::kDotter;
    ASSERT_EQ(Parse(text), 1);
    EXPECT_EQ(SieKontoText(Konto(1510).GetPeriodSaldo()), "10");
    EXPECT_EQ(SieKontoText(Konto(1510).GetFgPeriodSaldo()), "1100");
}

TEST_F(ImportSieKontoTest, FilesThatAreNotSie) {
    const CString missing = folder.Cp1252() + "saknas.se";
    EXPECT_EQ(ParseFile(missing), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Kan inte läsa '" + missing.str() + "'."});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a NUL byte", std::string("#KONTO 1510 \"K\"\r\n#UB 0 1510 1\0\r\n", 31)},
        // Longer lines are looked at in blocks of sixteen bytes: a NUL at
        // the start, in the middle and as the last byte of the last block.
        {"a NUL first in a long line", std::string("\0#KONTO 1510 \"Kundfordringar\"\r\n", 31)},
        {"a NUL inside a long line", std::string("#KONTO 1510 \"Kund\0fordringar i Sverige\"\r\n", 41)},
        {"a NUL last in a long line", std::string("#KONTO 1510 \"Kundfordringar\" \"xy\0\r\n", 35)},
        {"no record line", "Detta är ett brev.\r\nMed två rader.\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.boxes.clear();
        folder.Write("brev.se", c.bytes);
        const CString path = folder.Cp1252() + "brev.se";
        EXPECT_EQ(ParseFile(path), 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{"Filen '" + path.str() + "' är inte en SIE-fil."});
    }
}

// The two tab-separated readers.
TEST_F(ImportSieKontoTest, TheTabTextReaders) {
    CImportSIEKonto reader(&list);
    ASSERT_TRUE(reader.ReadKontonText("1510\tKundfordringar\t1510\t0\t7251\t100.5\t90\t\t\t\r"
                                      "2440\tLeverantörsskulder\t2440\t1510\t7368\t-50\t\t\t\tD\r"
                                      "1511\t7252\t7253\r"));
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(SieKontoText(Konto(1510).GetSaldo()), "100.5");
    EXPECT_EQ(SieKontoText(Konto(1510).GetFgSaldo()), "90");
    EXPECT_EQ(Konto(1510).m_nFgSaldoTaget, 1);
    EXPECT_EQ(*list.FindKoppling(1510), (CKontoKoppling{1510, 1510, 0, 7251, 0, 0, 0}));
    EXPECT_EQ(*list.FindKoppling(2440), (CKontoKoppling{2440, 2440, 1511, 7368, 0, 7252, 7253}));

    EXPECT_EQ(reader.ReadSaldonText("1510\t10\t5\r9999\t1\t1\r", false), 1);
    EXPECT_EQ(SieKontoText(Konto(1510).GetPeriodSaldo()), "10");
    EXPECT_EQ(SieKontoText(Konto(1510).GetSaldo()), "105.5");
    EXPECT_EQ(reader.ReadSaldonText("2440\t7\t8\r", true), 1);
    EXPECT_EQ(SieKontoText(Konto(2440).GetFgPeriodSaldo()), "7");
    EXPECT_EQ(SieKontoText(Konto(2440).GetSaldo()), "-50");
}

// Every sample file into a company with the file's organisation number,
// the plan question answered 1. The warning box comes only for the books
// that do not balance, with the differences summed from the files' own
// records: SIE_exempelfil.se's #UB 0 add up to 1 097 464,19 and its #RES 0
// to -1 033 931,27, 63 532,92 apart (last year's result, -63 532,92 in its
// #RES -1, never reached its equity), while its #UB -1 and #RES -1 cancel;
// Sie4.si's #IB 0 and #UB 0 both add up to 76 663, and its 165 vouchers
// came without a #RES. typ4.se balances in both years. The vouchers of
// Exempelbolaget_SIE_110322_B_33.si and LON_Lonekorning.SI came without
// any balance: no result either, and nothing to sum.
TEST_F(ImportSieKontoTest, TheSampleFiles) {
    struct Case {
        const char* file;
        const char* orgNr;
        int accounts;
        const char* years;
        int typ;
        bool asked;
        std::string told;
    };
    const Case cases[] = {
        {"typ4.se", "000000-0000", 299, "20120101-20121231", 2, true, ""},
        {"SIE_exempelfil.se", "", 540, "20110101-20111231", 2, true, SieKontoClosingOff("63 532,92")},
        {"Sie4.si", "", 133, "20100101-20101231", 2, false,
         kSieKontoNoResult + SieKontoClosingOff("76 663,00") + SieKontoOpeningOff("76 663,00")},
        {"Exempelbolaget_SIE_110322_B_33.si", "111111-1116", 10, "", 2, true, kSieKontoNoResult},
        {"LON_Lonekorning.SI", "000000-0000", 0, "", 2, true, kSieKontoNoResult},
    };
    bolag.m_KontoHanterare.m_nKontoplanTyp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.boxes.clear();
        bolag.m_strOrgNr = c.orgNr;
        messages.QueueAnswer(1);
        ASSERT_EQ(ParseFile(SieKontoSample(c.file).c_str()), 1);
        std::vector<std::string> expected;
        if (c.asked) expected.push_back("Kontoplanstyp saknas i importfilen. Vilken kontoplanstyp ska användas?");
        if (!c.told.empty()) expected.push_back("Varning:\n\n" + c.told + "Kontoplanen och dess saldon bör kontrolleras!");
        EXPECT_EQ(Texts(), expected);
        if (c.asked) {
            EXPECT_EQ(messages.boxes[0].captions, "BAS 2014;BAS 95/96;NE2014 (K1);Avbryt");
        }
        EXPECT_EQ(list.GetSize(), c.accounts);
        EXPECT_EQ(fiscalYear, c.years);
        EXPECT_EQ(list.m_nKontoplanTyp, c.typ);
        EXPECT_EQ(sieType, 4);
        if (std::string(c.file) == "typ4.se") {
            EXPECT_EQ(SieKontoText(Konto(1220).GetSaldo()), "436649.17");
            EXPECT_EQ(SieKontoText(Konto(1220).GetFgSaldo()), "420050");
            EXPECT_EQ(Konto(1220).m_nFgSaldoTaget, 1);
            EXPECT_EQ(SieKontoText(Konto(7691).GetSaldo()), "1410");
            EXPECT_EQ(SieKontoText(Konto(7691).GetFgSaldo()), "6000");
            EXPECT_EQ(Konto(8410).m_nFgSaldoTaget, 0);
            EXPECT_EQ(Konto(7691).GetNamn(), "Friskvård");
        }
        if (std::string(c.file) == "SIE_exempelfil.se") {
            EXPECT_EQ(SieKontoText(Konto(1510).GetSaldo()), "730283.8");
            EXPECT_EQ(SieKontoText(Konto(1510).GetFgSaldo()), "28231.9");
            EXPECT_EQ(SieKontoText(Konto(1510).GetPeriodSaldo()), "28231.9");
            EXPECT_EQ(SieKontoText(Konto(1799).GetFgPeriodSaldo()), "500");
            EXPECT_TRUE(list.m_bFgPeriodSaldoLast);
        }
        if (std::string(c.file) == "Sie4.si") {
            EXPECT_EQ(SieKontoText(Konto(1111).GetSaldo()), "3390000");
        }
        if (std::string(c.file) == "Exempelbolaget_SIE_110322_B_33.si") {
            for (const CKonto& konto : list.GetKonton()) {
                EXPECT_FALSE(konto.GetSaldo().IsValid()) << konto.m_nKontoNr;
                EXPECT_FALSE(konto.GetFgSaldo().IsValid()) << konto.m_nKontoNr;
            }
        }
    }
}

// Cut and mutated copies of the sample files: a clear message or the
// warning box at most, never a crash; the company is not touched.
TEST_F(ImportSieKontoTest, CutAndMutatedCopiesOfTheSamples) {
    std::mt19937 random(4711);
    const char* files[] = {"typ4.se", "SIE_exempelfil.se", "Sie4.si", "Exempelbolaget_SIE_110322_B_33.si",
                           "LON_Lonekorning.SI"};
    const char noise[] = {'\0', '"', '{', '}', '#', ' ', '\t', '\r', '\n', '-', '.', '9', '\\', '\xff'};
    int runs = 0;
    for (const char* name : files) {
        const std::string original = SieKontoBytes(SieKontoSample(name));
        ASSERT_FALSE(original.empty());
        for (int i = 0; i < 40; ++i) {
            std::string bytes = original;
            if (i % 2 == 0) {
                bytes.resize(std::uniform_int_distribution<size_t>(0, bytes.size())(random));
            } else {
                for (int m = 0; m < 20; ++m) {
                    const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
                    bytes[at] = noise[std::uniform_int_distribution<size_t>(0, sizeof(noise) - 1)(random)];
                }
            }
            folder.Write("fuzz.se", bytes);
            messages.boxes.clear();
            for (int a = 0; a < 4; ++a) messages.QueueAnswer(1);
            const int result = ParseFile(folder.Cp1252() + "fuzz.se");
            EXPECT_TRUE(result == 0 || result == 1);
            for (const auto& box : messages.boxes) {
                const std::string text = box.text.str();
                EXPECT_TRUE(text.rfind("Varning:", 0) == 0 || text.rfind("Filen '", 0) == 0 ||
                            text.rfind("Kontoplanstyp saknas", 0) == 0 || text.rfind("Organisationsnumret", 0) == 0 ||
                            text.rfind("Du har valt", 0) == 0)
                    << text;
            }
            ++runs;
        }
    }
    EXPECT_EQ(runs, 200);
    EXPECT_EQ(bolag.m_KontoHanterare.GetSize(), 0);
}

}  // namespace
