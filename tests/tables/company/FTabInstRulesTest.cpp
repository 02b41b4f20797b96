#include <gtest/gtest.h>

#include "tables/TablesFixture.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "tables/company/FTabInstRules.h"

namespace {

using namespace tablestest;

class FTabInstRulesTest : public TablesTest {
protected:
    // The euro company enters in thousands of euro (KEUR) in a group in
    // thousands of kronor; one entered amount of 5 (KEUR).
    CBolag& EuroInThousands() {
        group->m_Enhet.Set(CEnhet::kTusen, "SEK");
        CBolag& euro = Company(kEuro);
        euro.m_bIValdEnhet = true;
        euro.m_bISaldoBokslut = true;
        euro.m_Kolumner.m_SaldoBokslut.GetAt(Row("OTKF7")).SetFileText("5");
        group->SetModified(0);
        return euro;
    }
};

TEST_F(FTabInstRulesTest, InitialState) {
    const CFTabInstState parent = InitFTabInstState(Company(kModer));
    EXPECT_EQ(parent.caption, "Inställningar företagstablå: Moder AB");
    EXPECT_EQ(parent.rate, "22,00");
    EXPECT_FALSE(parent.minorityEnabled);
    EXPECT_FALSE(parent.autoMinorityEnabled);
    EXPECT_FALSE(parent.minority);
    // A group in kronor: "&Vald enhet" greyed, "S&aldo bokslut" chosen.
    EXPECT_FALSE(parent.unitEnabled);
    EXPECT_TRUE(parent.saldoBokslut);
    EXPECT_EQ(parent.saldoBokslutText, "S&aldo bokslut i kr");
    // The default rounding rows are selected.
    ASSERT_GE(parent.selected[kInstListBRT], 0);
    EXPECT_EQ(parent.entries[kInstListBRT][parent.selected[kInstListBRT]],
              group->m_KolumnHanterare.m_Tablarad.GetAt(Row("OTKF7")).m_strText);
    EXPECT_EQ(parent.entries[kInstListBREK][parent.selected[kInstListBREK]],
              group->m_KolumnHanterare.m_Tablarad.GetAt(Row("KS10")).m_strText);
    // Each list holds the amount rows of its part only.
    int start = 0;
    int end = 0;
    FTabInstRange(kInstListBRT, start, end);
    EXPECT_EQ(start, Row("T"));
    EXPECT_EQ(end, Row("EKoS"));

    const CFTabInstState minority = InitFTabInstState(Company(kDotter60));
    EXPECT_TRUE(minority.minorityEnabled);
    EXPECT_TRUE(minority.minority);
    EXPECT_TRUE(minority.autoMinorityEnabled);
    EXPECT_FALSE(minority.autoMinority);

    const CFTabInstState euro = InitFTabInstState(EuroInThousands());
    EXPECT_TRUE(euro.unitEnabled);
    EXPECT_FALSE(euro.saldoBokslut);
    EXPECT_EQ(euro.saldoBokslutText, "S&aldo bokslut i EUR");
    EXPECT_EQ(euro.unitText, "&Vald enhet (KEUR)");
}

TEST_F(FTabInstRulesTest, RateLimitsAndTheRateQuestion) {
    CBolag& moder = Company(kModer);
    CScriptedMessageOutput boxes;
    CFTabInstState state = InitFTabInstState(moder);
    state.rate = "100,01";
    EXPECT_FALSE(ApplyFTabInstOK(moder, state));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Procenten måste ligga inom intervallet 0 och 100%");
    EXPECT_EQ(state.rate, "22,00");

    // A changed rate answered No: the edit is reset and nothing stored.
    state.rate = "100";
    boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(ApplyFTabInstOK(moder, state));
    EXPECT_EQ(boxes.boxes.back().text,
              "Om du ändrar procentsats kommer fördelning i kolumnen 'Fördelning av OR' att räknas om. Vill du "
              "fortsätta?");
    EXPECT_EQ(state.rate, "22,00");
    EXPECT_EQ(moder.GetSkattesats(false).m_Value, 22000000);

    // Yes stores 100, the upper limit.
    state.rate = "100";
    boxes.QueueAnswer(IDYES);
    EXPECT_TRUE(ApplyFTabInstOK(moder, state));
    EXPECT_EQ(moder.GetSkattesats(false).m_Value, 100000000);

    // An empty rate field changes nothing and asks nothing.
    const size_t before = boxes.boxes.size();
    CFTabInstState again = InitFTabInstState(moder);
    again.rate = "";
    EXPECT_TRUE(ApplyFTabInstOK(moder, again));
    EXPECT_EQ(boxes.boxes.size(), before);
    EXPECT_EQ(moder.GetSkattesats(false).m_Value, 100000000);
}

// The company's settings stay as stored until an OK passes every question:
// a refused question and Cancel change nothing, and a later OK still sees
// the change of input unit and recomputes the entered amounts.
TEST_F(FTabInstRulesTest, ARefusedOkLeavesTheCompanyAsItWas) {
    CBolag& euro = EuroInThousands();
    const int row = Row("OTKF7");
    CScriptedMessageOutput boxes;
    CFTabInstState state = InitFTabInstState(euro);
    state.saldoBokslut = true;  // back to whole euro
    state.rate = "150";
    EXPECT_FALSE(ApplyFTabInstOK(euro, state));
    EXPECT_TRUE(euro.m_bIValdEnhet);
    EXPECT_TRUE(euro.m_bISaldoBokslut);
    EXPECT_EQ(euro.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, 5000000);
    // Cancel now: the company is as it was. OK with a rate in range: the
    // unit change is seen and the amount comes back in whole euro.
    state.rate = "22";
    EXPECT_TRUE(ApplyFTabInstOK(euro, state));
    EXPECT_FALSE(euro.m_bIValdEnhet);
    EXPECT_EQ(euro.m_Kolumner.m_SaldoBokslut.GetAt(row).m_Value, 5000000000);
}

TEST_F(FTabInstRulesTest, InputColumnQuestions) {
    group->m_Enhet.Set(CEnhet::kTusen, "SEK");
    CBolag& dotter = Company(kDotter);
    CScriptedMessageOutput boxes;
    CFTabInstState state = InitFTabInstState(dotter);
    ASSERT_TRUE(state.saldoBokslut);
    state.saldoBokslut = false;
    boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(ApplyFTabInstOK(dotter, state));
    EXPECT_EQ(boxes.boxes.back().text,
              "Om du ändrar inmatingskolumn så kommer eventuella inmatade värden i kolumnen 'Saldo bokslut i kr' att "
              "tas bort. Vill du fortsätta?");
    // "Nej" the default: an Enter does not throw the typed values away.
    EXPECT_EQ(boxes.boxes.back().type & 0xF00, MB_DEFBUTTON2);
    EXPECT_TRUE(dotter.m_bISaldoBokslut);
    boxes.QueueAnswer(IDYES);
    EXPECT_TRUE(ApplyFTabInstOK(dotter, state));
    EXPECT_FALSE(dotter.m_bISaldoBokslut);

    CFTabInstState back = InitFTabInstState(dotter);
    EXPECT_FALSE(back.saldoBokslut);
    back.saldoBokslut = true;
    boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(ApplyFTabInstOK(dotter, back));
    EXPECT_EQ(boxes.boxes.back().text,
              "Om du ändrar inmatingskolumn så kommer eventuella inmatade värden i kolumnen 'Saldo i kkr' att tas "
              "bort. Vill du fortsätta?");
    EXPECT_EQ(boxes.boxes.back().type & 0xF00, MB_DEFBUTTON2);
    EXPECT_FALSE(dotter.m_bISaldoBokslut);
}

TEST_F(FTabInstRulesTest, ForeignCurrencyToTheChosenUnit) {
    CBolag& euro = Company(kEuro);
    CScriptedMessageOutput boxes;
    // A group in kronor refuses it outright.
    CFTabInstState state = InitFTabInstState(euro);
    state.saldoBokslut = false;
    EXPECT_FALSE(ApplyFTabInstOK(euro, state));
    EXPECT_EQ(boxes.boxes.back().text, "Inmatning av utländska valutor måste ske i kolumnen 'Saldo bokslut i EUR'.");
    group->m_Enhet.Set(CEnhet::kTusen, "SEK");
    euro.m_Kolumner.m_SaldoBokslut.GetAt(Row("OTKF7")).SetFileText("4600");
    boxes.QueueAnswer(2);  // Avbryt
    EXPECT_FALSE(ApplyFTabInstOK(euro, state));
    EXPECT_EQ(boxes.boxes.back().captions, "OK;Avbryt");
    EXPECT_FALSE(euro.m_bIValdEnhet);
    boxes.QueueAnswer(1);
    EXPECT_TRUE(ApplyFTabInstOK(euro, state));
    EXPECT_TRUE(state.saldoBokslut);
    EXPECT_TRUE(euro.m_bIValdEnhet);
    EXPECT_TRUE(euro.m_bISaldoBokslut);
    EXPECT_EQ(euro.m_Kolumner.m_SaldoBokslut.GetAt(Row("OTKF7")).m_Value, 5000000);
}

}  // namespace
