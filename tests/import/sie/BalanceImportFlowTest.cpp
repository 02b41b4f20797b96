// The balance import of a company without a display: the source dialog,
// the file list over the sample files, the questions, the review and the
// store, with every way out before OK leaving the group file as it was;
// the end-of-import check, the remapping and command 33218.
#include <gtest/gtest.h>

#include "import/sie/BalanceImportSupport.h"
#include "model/columns/KolumnHanterare.h"
#include "GuiTestApp.h"
#include "uiframework/RealMessageBoxes.h"
#include "uiframework/controls/PList.h"

namespace {

using namespace importtest;

constexpr const char* kFiscalQuestion = "Räkenskapsåret stämmer inte med importfilens. Vill du trots detta importera?";
constexpr const char* kPlanQuestion = "Kontoplanstyp saknas i importfilen. Vilken kontoplanstyp ska användas?";

class BalanceImportFlowTest : public BalanceImportTest {
protected:
    void ImportTyp4(std::initializer_list<int> answers) {
        ui.sources.push_back({1, IDC_IMPORT_SIE_FILE});
        ui.files.push_back({1, SieSample("typ4.se").c_str()});
        for (int answer : answers) messages.QueueAnswer(answer);
        ImportBalancesForCompany(dotter, nullptr);
    }
};

TEST_F(BalanceImportFlowTest, ASieFileIsReadReviewedAndStored) {
    group.m_bModified = 0;
    ui.reviews.push_back(ScriptedImportUi::Accept());
    // typ4.se has accounts with a balance that no base account takes: the
    // review's OK asks, and Yes goes on.
    ImportTyp4({1, 1, IDYES});

    EXPECT_EQ(ui.shown[0], "196");
    EXPECT_EQ(ui.shown[1], "210");
    EXPECT_EQ(ui.shown[2], "199");
    EXPECT_EQ(ui.folders, std::vector<CString>{ui.sieFolder});
    EXPECT_EQ(ui.savedFolders, std::vector<CString>{SieSample("typ4.se").c_str()});
    ASSERT_GE(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, kPlanQuestion);
    EXPECT_EQ(messages.boxes[1].text, kFiscalQuestion);
    EXPECT_EQ(messages.boxes[1].captions, "&Ja, läs in fil;&Nej, välj annan fil;Nej, &avbryt import");
    EXPECT_EQ(messages.boxes[1].defaultButton, 1);
    EXPECT_EQ(messages.boxes[1].escapeResult, 3);

    // The info line with the chart's name filled in.
    ASSERT_EQ(ui.reviewHeaders.size(), 1u);
    const std::string header = ui.reviewHeaders[0].str();
    EXPECT_NE(header.find("{b:Ftg.namn:} Övningsföretaget AB {b:Org.nr:} 000000-0000"), std::string::npos) << header;
    EXPECT_NE(header.find("{b:Kontoplan:} EUBAS"), std::string::npos) << header;
    EXPECT_EQ(header.find("%s"), std::string::npos);
    EXPECT_EQ(dotter->m_strImportKalla, ui.reviewHeaders[0]);

    // The company's accounts are the parsed ones with our component's
    // mapping (the first four digits).
    const CKontoHanterare& list = dotter->m_KontoHanterare;
    EXPECT_EQ(list.GetSize(), 299);
    EXPECT_EQ(list.m_nKontoplanTyp, 2);
    EXPECT_FALSE(list.m_bKopplingsOption);
    ASSERT_NE(list.FindKoppling(1220), nullptr);
    EXPECT_EQ(list.FindKoppling(1220)->m_nBaskonto, 1220);
    const CKonto* inventarier = list.FindKonto(1220);
    ASSERT_NE(inventarier, nullptr);
    EXPECT_EQ(SieAmountText(inventarier->GetSaldo()), "436649.17");
    // Its row's closing balance holds it (the row may hold more).
    ASSERT_GE(inventarier->m_nRadIndex, 0);
    EXPECT_TRUE(dotter->m_Kolumner.m_SaldoBokslut.GetAt(inventarier->m_nRadIndex).IsValid());
    // The mapping was saved as the company's mapping table.
    EXPECT_NE(std::find(component.commands.begin(), component.commands.end(), "SparaKopplingstabell"),
              component.commands.end());
    EXPECT_TRUE(dotter->m_KopplingsDatum.IsSet());
    // The end-of-import check has spoken last.
    ASSERT_GE(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[2].text, "Ett eller flera konton med saldo saknar koppling till programmets "
                                      "baskontoplan.  Fortsätt ändå?");
    EXPECT_EQ(messages.boxes[2].type & 0xF00, MB_DEFBUTTON2);
    // Those accounts have amounts: the mapping dialog follows.
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"196", "210", "199", "198"}));
    EXPECT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(group.m_bModified, 1);
}

// The fiscal-year question: 1 reads on, 2 shows the file list again, 3
// stops.
TEST_F(BalanceImportFlowTest, TheFiscalYearQuestionsThreeAnswers) {
    ImportTyp4({1, 2});
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"196", "210", "210"}));
    EXPECT_EQ(dotter->m_KontoHanterare.GetSize(), 0);
    ui.shown.clear();
    ImportTyp4({1, 3});
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"196", "210"}));
    EXPECT_EQ(dotter->m_KontoHanterare.GetSize(), 0);
    ui.shown.clear();
    ImportTyp4({1, 1});
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"196", "210", "199"}));
    EXPECT_EQ(ui.reviewSizes, std::vector<int>{299});
}

// Every way out before the review's OK leaves the company as it was: the
// group file saves byte for byte as before.
TEST_F(BalanceImportFlowTest, EveryWayOutBeforeOkChangesNothing) {
    const std::string before = SavedBytes();
    struct Way {
        const char* name;
        std::vector<ScriptedImportUi::Source> sources;
        std::vector<ScriptedImportUi::File> files;
        std::vector<ScriptedImportUi::Review> reviews;
        std::vector<int> answers;
    };
    const CString typ4 = SieSample("typ4.se").c_str();
    const CString lon = SieSample("LON_Lonekorning.SI").c_str();
    const std::vector<Way> ways = {
        {"the source dialog cancelled", {}, {}, {}, {}},
        {"the file list cancelled", {{1, IDC_IMPORT_SIE_FILE}}, {{0, ""}}, {}, {}},
        {"back from the file list, then cancelled", {{1, IDC_IMPORT_SIE_FILE}, {2, IDC_IMPORT_SIE_FILE}},
         {{-1, ""}}, {}, {}},
        {"the plan question's Avbryt, then the file list cancelled", {{1, IDC_IMPORT_SIE_FILE}}, {{1, typ4}, {0, ""}},
         {}, {4}},
        {"a file that is not read", {{1, IDC_IMPORT_SIE_FILE}}, {{1, "/saknas/fil.se"}, {0, ""}}, {}, {}},
        {"the fiscal-year question stops", {{1, IDC_IMPORT_SIE_FILE}}, {{1, typ4}}, {}, {1, 3}},
        {"the review cancelled", {{1, IDC_IMPORT_SIE_FILE}}, {{1, typ4}}, {ScriptedImportUi::Answer(0)}, {1, 1}},
        {"back from the review, then cancelled", {{1, IDC_IMPORT_SIE_FILE}}, {{1, typ4}, {0, ""}},
         {ScriptedImportUi::Answer(-1)}, {1, 1}},
        // Its vouchers came without a result: the warning box says so.
        {"an empty file reviewed and cancelled", {{1, IDC_IMPORT_SIE_FILE}}, {{1, lon}},
         {ScriptedImportUi::Answer(0)}, {1, IDOK, 1}},
        {"the export file chosen, its list cancelled", {{1, IDC_IMPORT_SIE_XML}}, {{0, ""}}, {}, {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ui.sources.assign(way.sources.begin(), way.sources.end());
        ui.files.assign(way.files.begin(), way.files.end());
        ui.reviews.assign(way.reviews.begin(), way.reviews.end());
        for (int answer : way.answers) messages.QueueAnswer(answer);
        ImportBalancesForCompany(dotter, nullptr);
        EXPECT_TRUE(ui.sources.empty());
        EXPECT_TRUE(ui.files.empty());
        EXPECT_TRUE(ui.reviews.empty());
        EXPECT_EQ(dotter->m_KontoHanterare.GetSize(), 0);
        EXPECT_TRUE(SavedBytes() == before);
    }
}

// The store: the reviewed list replaces the company's, the base accounts
// the company had mapped are kept, new accounts come with the proposal,
// accounts the file lacks are dropped.
TEST_F(BalanceImportFlowTest, TheStoreRules) {
    AddKonto(dotter->m_KontoHanterare, 1220, "Gamla inventarier", "5");
    AddKonto(dotter->m_KontoHanterare, 9999, "Finns inte i filen", "7");
    SetKoppling(dotter->m_KontoHanterare, 1220, 1229, 0);
    dotter->m_KontoHanterare.m_nKontoplanTyp = 2;
    ui.reviews.push_back(ScriptedImportUi::Accept());
    ImportTyp4({1, 1, IDYES});
    const CKontoHanterare& list = dotter->m_KontoHanterare;
    EXPECT_EQ(list.GetSize(), 299);
    EXPECT_EQ(list.FindKonto(9999), nullptr);
    ASSERT_NE(list.FindKonto(1220), nullptr);
    EXPECT_EQ(list.FindKonto(1220)->GetNamn(), "Inventarier och verktyg");
    EXPECT_EQ(list.FindKoppling(1220)->m_nBaskonto, 1229);
    EXPECT_EQ(list.FindKoppling(1510)->m_nBaskonto, 1510);
}

// The end of an import: the mapping dialog for an unmapped account with an
// amount, else the warning about accounts on no row, else "Importen klar".
TEST_F(BalanceImportFlowTest, TheEndOfImportCheck) {
    CKontoHanterare& list = dotter->m_KontoHanterare;
    list.m_nKontoplanTyp = 2;
    AddKonto(list, 1930, "Bank", "100");
    SetKoppling(list, 1930, 1930, 0);
    list.UpdateKopplingar();
    CheckImportResult(*dotter);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Importen klar"});
    EXPECT_TRUE(ui.shown.empty());

    messages.boxes.clear();
    messages.beeps = 0;
    AddKonto(list, 5999, "Okopplat", "0");
    SetKoppling(list, 5999, 0, 0);
    AddKonto(list, 1931, "Kopplat utan rad", "");
    SetKoppling(list, 1931, 2099, 0);
    list.UpdateKopplingar();
    CheckImportResult(*dotter);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Det finns konton som ej är placerade på någon tablårad. Välj knappen "
                                                "'Ej plac.konton' i företagstablån för mer information."});
    EXPECT_EQ(messages.beeps, 1);

    messages.boxes.clear();
    AddKonto(list, 6999, "Okopplat med saldo", "12");
    CheckImportResult(*dotter);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"198"});
    EXPECT_TRUE(messages.boxes.empty());
}

// The remapping questions: the parent company's three buttons, the
// others' two; "Avbryt" and Escape leave the balances.
TEST_F(BalanceImportFlowTest, TheRemappingQuestions) {
    CKontoHanterare& list = dotter->m_KontoHanterare;
    list.m_nKontoplanTyp = 2;
    AddKonto(list, 1930, "Bank", "100");
    SetKoppling(list, 1930, 1930, 0);
    list.UpdateKopplingar();

    ui.mappings = {0};
    EXPECT_FALSE(EditKoppling(*dotter));
    EXPECT_TRUE(messages.boxes.empty());
    ui.mappings = {1};
    EXPECT_TRUE(EditKoppling(*dotter));
    EXPECT_TRUE(messages.boxes.empty());

    struct Case {
        CBolag* company;
        int answer;
        const char* captions;
        bool updated;
    };
    const Case cases[] = {
        {dotter, 1, "&Uppdatera;Avbryt", true},
        {dotter, 2, "&Uppdatera;Avbryt", false},
        {dotter, -1, "&Uppdatera;Avbryt", false},
        {moder, 1, "&Uppdatera;Uppdatera, &inkl fg år;Avbryt", true},
        {moder, 2, "&Uppdatera;Uppdatera, &inkl fg år;Avbryt", true},
        {moder, 3, "&Uppdatera;Uppdatera, &inkl fg år;Avbryt", false},
    };
    // The texts end with their last sentence; Return updates ("&Uppdatera"
    // for a subsidiary, "Uppdatera, &inkl fg år" for the parent company).
    const std::string updateLine = "Konton har kopplats om.\n\nVill du uppdatera saldon på nytt för företagstablån - "
                                   "välj Uppdatera.";
    const std::string subsidiaryText = updateLine;
    const std::string parentText = updateLine +
                                   "\nVill du att uppdateringen även ska omfatta uppdatering av föregående års värden "
                                   "för moderföretaget väljer du istället Uppdatera, inkl fg år.";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company->m_strNamn.str()) + " " + std::to_string(c.answer));
        if (c.company->m_KontoHanterare.GetSize() == 0) {
            c.company->m_KontoHanterare.m_nKontoplanTyp = 2;
            AddKonto(c.company->m_KontoHanterare, 1930, "Bank", "300");
            SetKoppling(c.company->m_KontoHanterare, 1930, 1930, 0);
            c.company->m_KontoHanterare.UpdateKopplingar();
        }
        messages.boxes.clear();
        ui.mappings = {2};
        if (c.answer >= 0) messages.QueueAnswer(c.answer);
        const int row = c.company->m_KontoHanterare.FindKonto(1930)->m_nRadIndex;
        c.company->m_Kolumner.m_SaldoBokslut.GetAt(row).SetFileText("1");
        const CString marked = c.company->m_Kolumner.m_SaldoBokslut.GetAt(row).GetFileText();
        EXPECT_TRUE(EditKoppling(*c.company));
        ASSERT_GE(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].captions, c.captions);
        EXPECT_EQ(messages.boxes[0].text.str(), c.company == moder ? parentText : subsidiaryText);
        EXPECT_EQ(messages.boxes[0].defaultButton, c.company == moder ? 2 : 1);
        EXPECT_EQ(messages.boxes[0].escapeResult, c.company == moder ? 3 : -1);
        const bool done = messages.boxes.back().text == "Uppdateringen klar";
        EXPECT_EQ(done, c.updated);
        // An update puts the account's balance back into its row.
        EXPECT_EQ(c.company->m_Kolumner.m_SaldoBokslut.GetAt(row).GetFileText() != marked, c.updated);
    }
}

// The question after a subsidiary's remapping in the program's own box:
// Return chooses "&Uppdatera", and the company table takes the balances
// again by the new mapping.
TEST_F(BalanceImportFlowTest, ReturnOnTheRemappingQuestionUpdatesTheCompanyTable) {
    EnsureGuiApp();
    CKontoHanterare& list = dotter->m_KontoHanterare;
    list.m_nKontoplanTyp = 2;
    AddKonto(list, 1930, "Bank", "300");
    SetKoppling(list, 1930, 1930, 0);
    list.UpdateKopplingar();
    const int row = list.FindKonto(1930)->m_nRadIndex;
    dotter->m_Kolumner.m_SaldoBokslut.GetAt(row).SetFileText("1");
    const CString marked = dotter->m_Kolumner.m_SaldoBokslut.GetAt(row).GetFileText();
    ui.mappings = {2};
    {
        RealMessageBoxes boxes;
        EXPECT_TRUE(EditKoppling(*dotter));
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].text.rfind("Konton har kopplats om.", 0), 0u) << boxes.shown[0].text;
        EXPECT_EQ(boxes.shown[0].defaultButton, 1);
        EXPECT_EQ(boxes.shown[1].text, "Uppdateringen klar");
    }
    EXPECT_NE(dotter->m_Kolumner.m_SaldoBokslut.GetAt(row).GetFileText(), marked);
}

// Command 33218: the company chosen in 176 is imported, with the open
// company-table window's dialog or none.
TEST_F(BalanceImportFlowTest, TheCommandWithAndWithoutTheCompanyTable) {
    static char windowObject;
    CFTabDlg* const window = reinterpret_cast<CFTabDlg*>(&windowObject);
    std::vector<std::string> calls;
    ShellServicesState& services = ShellServices();
    services.companyTableCompany = [&](CFTabDlg* w) {
        calls.push_back(w == window ? "company of the window" : "company of another");
        return static_cast<const CBolag*>(dotter);
    };
    services.showCompanyBalanceWarning = [&](CFTabDlg* w) { calls.push_back(w == window ? "warning" : "?"); };
    services.refreshCompanyTableColumns = [&](CFTabDlg* w) { calls.push_back(w == window ? "columns" : "?"); };
    ui.companyChoice = [&](CImportSaldoSamtrakDlg& dialog) {
        EXPECT_TRUE(dialog.Create());
        dialog.GetList().SetCurSel(1);
        dialog.Continue();
        return dialog.result();
    };
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        calls.clear();
        ui.shown.clear();
        services.findCompanyTableDialog = [open, window]() { return open ? window : nullptr; };
        // A company whose columns must be prepared first.
        dotter->m_bISaldoBokslut = false;
        OnImportBalancesCommand();
        EXPECT_EQ(ui.shown, (std::vector<std::string>{"176", "196"}));
        if (open) {
            EXPECT_EQ(calls, (std::vector<std::string>{"company of the window", "warning", "columns"}));
        } else {
            EXPECT_TRUE(calls.empty());
        }
        // Cancelled at the source: the preparation stays.
        EXPECT_TRUE(dotter->m_bISaldoBokslut);
    }
    // Nothing chosen, nothing imported.
    ui.shown.clear();
    ui.companyChoice = [](CImportSaldoSamtrakDlg&) { return 2; };
    OnImportBalancesCommand();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"176"});
}

// A preparation undone when the SIE import stops: the mark is cleared
// again and the window told.
TEST_F(BalanceImportFlowTest, APreparationIsUndoneWhenNothingIsImported) {
    dotter->m_bISaldoBokslut = false;
    ui.sources.push_back({1, IDC_IMPORT_SIE_FILE});
    ui.files.push_back({0, ""});
    ImportBalancesForCompany(dotter, nullptr);
    EXPECT_FALSE(dotter->m_bISaldoBokslut);
}

// Only a company prepared for imported balances (no imported-columns mark,
// or the old-values mark) switches the unit warning off; the option stays
// off when the import then stops.
TEST_F(BalanceImportFlowTest, APreparedCompanySwitchesTheUnitWarningOff) {
    struct Case {
        const char* name;
        bool imported;
        bool oldValues;
        int switched;
    } cases[] = {
        {"no imported columns", false, false, 1},
        {"imported columns in the old unit", true, true, 1},
        {"imported columns already", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.unitWarningSwitchedOff = 0;
        dotter->m_bISaldoBokslut = c.imported;
        dotter->m_bIValdEnhet = c.oldValues;
        ImportBalancesForCompany(dotter, nullptr);
        EXPECT_EQ(ui.unitWarningSwitchedOff, c.switched);
    }
}

}  // namespace
