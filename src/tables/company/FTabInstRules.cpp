/*
 * Holds the rules behind the company table's settings, apart from the dialog. InitFTabInstState
 * turns a company into a state of texts, lists and choices; ApplyFTabInstOK takes the edited
 * state, checks it, asks where amounts are at stake and writes it back. The two share the format
 * of keys: TAB-separated row codes where field i belongs to entry i. Both also use the group's row
 * table and unit, and cope with there being no group.
 */
#include "tables/company/FTabInstRules.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"

namespace {

// A list's range that ends before this row is too short: every row.
constexpr int kLeastInstRangeEnd = 20;

// Field n of a TAB-separated text; empty past its end.
CString TabField(const CString& text, int n) {
    // Skips n tabs and takes the text up to the next one. In "A\tB\tC", field 1 starts at 2 and
    // ends before the tab at 3, giving "B"; field 3 finds no third tab and is empty.
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int tab = text.Find('\t', start);
        if (tab < 0) return CString();
        start = tab + 1;
    }
    const int tab = text.Find('\t', start);
    return tab < 0 ? text.Mid(start) : text.Mid(start, tab - start);
}

// A zero difference shows as an empty field; an invalid amount is still formatted.
CString DifferenceText(const CNum0& amount) {
    if (amount.IsValid() && amount.m_Value == 0) return CString();
    return amount.Format(CNum::kStyleGrouped, CNum::GetDecimalSeparator(), CNum::kCharProcess);
}

// The code exactly as stored, used to see whether OK changes a row. The preselection uses
// EffectiveCode instead, so where the two differ, an OK without edits can count as a row change.
CString StoredCode(const CBolag& company, int list) {
    switch (list) {
        case kInstListRR: return company.m_strAvrRadRR;
        case kInstListBRT: return company.m_strAvrRadBRT;
        default: return company.m_strAvrRadBRESK;
    }
}

CString EffectiveCode(const CBolag& company, int list) {
    switch (list) {
        case kInstListRR: return company.GetAvrRadRR();
        case kInstListBRT: return company.GetAvrRadBRT();
        default: return company.GetAvrRadBRESK();
    }
}

bool AskYes(const CString& text) { return MessageQuestion(text, MB_YESNO) == IDYES; }

// A question whose "Ja" throws typed values away: "Nej" is the default.
bool AskYesToDiscard(const CString& text) { return MessageQuestion(text, MB_YESNO | MB_DEFBUTTON2) == IDYES; }

}  // namespace

// Gives the rows a list offers, with end not included. With T at row 40, EKoS at 90 and 150 rows,
// RR gets 0 to 39, BR(T) 40 to 89 and the last list 90 to 149. Without a group both ends are 0,
// and a loop over the range does nothing.
void FTabInstRange(int list, int& start, int& end) {
    start = 0;
    end = 0;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const int n = table.GetRowCount();
    const int t = table.FindRadId("T");
    const int e = table.FindRadId("EKoS");
    switch (list) {
        case kInstListRR: start = 0; end = t; break;
        case kInstListBRT: start = t; end = e; break;
        default: start = e; end = n; break;
    }
    // Also catches an empty or reversed range and a negative start. With T at row 15, the RR list
    // would end before 20 and so gets every row.
    if (end < kLeastInstRangeEnd || start < 0 || start >= end) {
        start = 0;
        end = n;
    }
}

CFTabInstState InitFTabInstState(const CBolag& company) {
    CFTabInstState state;
    CSamtrakData* group = GetSamtrakData();
    if (group) {
        const CKolumnHanterare& table = group->m_KolumnHanterare;
        for (int list = 0; list < kInstListCount; ++list) {
            int start = 0;
            int end = 0;
            FTabInstRange(list, start, end);
            for (int r = start; r < end; ++r) {
                if (!table.m_Info.IsValidIndex(r) || table.m_Info.GetAt(r).m_nTyp != kRadTypRad) continue;
                // Tests the entries and not the keys, so that a first row with an empty code still
                // gets its own field and the numbering stays in step.
                if (!state.entries[list].empty()) state.keys[list] += "\t";
                state.keys[list] += table.m_RadId.GetAt(r).m_strText;
                state.entries[list].push_back(table.m_Tablarad.GetAt(r).m_strText);
            }
            const CString code = EffectiveCode(company, list);
            // Case is ignored. The search doesn't stop at a hit, so of several equal codes the
            // last one is selected.
            for (int i = 0; i < static_cast<int>(state.entries[list].size()); ++i)
                if (TabField(state.keys[list], i).CompareNoCase(code) == 0) state.selected[list] = i;
        }
    }
    const CNum0* differences[kInstListCount] = {&company.m_AvrRR, &company.m_AvrBRT, &company.m_AvrBRESK};
    for (int list = 0; list < kInstListCount; ++list) {
        // An invalid amount means not balanced for the two balance sheet lists; RR is never marked
        // so.
        state.notBalanced[list] = list != kInstListRR && differences[list]->IsInvalid();
        if (!state.notBalanced[list]) state.difference[list] = DifferenceText(*differences[list]);
    }
    state.caption = FormatString("Inställningar företagstablå: %s", company.m_strNamn);
    state.rate = company.GetSkattesats(false).Format(CNum::kStyleDefault, CNum::GetDecimalSeparator(),
                                                     CNum::kCharProcess);
    // For a company where IsModer is true the minority values keep their defaults, and
    // ApplyFTabInstOK doesn't write them either.
    if (!company.IsModer()) {
        state.minority = company.m_bMinoritetFTab;
        state.autoMinority = company.m_bAutoMinoritet;
        state.minorityEnabled = true;
        state.autoMinorityEnabled = state.minority;
    }
    // True only when m_bISaldoBokslut is set and m_bIValdEnhet is not: a company entered in the
    // chosen unit can have both set.
    state.saldoBokslut = !(company.m_bIValdEnhet || !company.m_bISaldoBokslut);
    const bool foreign = company.HasUtlValuta(false);
    state.saldoBokslutText = FormatString("S&aldo bokslut i %s", company.GetValutaKod());
    const CString unitDisplay = group ? group->m_Enhet.GetText() : CString();
    state.unitText = FormatString("&Vald enhet (%s)", foreign ? company.GetEnhetText() : unitDisplay);
    // In kronor, or without a group, there is no separate unit to enter amounts in, so the other
    // choice is forced.
    if (!group || group->m_Enhet.GetEnhet() == CEnhet::kKronor) {
        state.unitEnabled = false;
        state.saldoBokslut = true;
    }
    return state;
}

// Everything that can refuse comes before the first write, so false means the company is
// unchanged. The state may be changed, as when a refused rate is put back.
bool ApplyFTabInstOK(CBolag& company, CFTabInstState& state) {
    CSamtrakData* group = GetSamtrakData();
    const CString storedRateText =
        company.GetSkattesats(false).Format(CNum::kStyleDefault, CNum::GetDecimalSeparator(), CNum::kCharProcess);
    // 1. The input unit as it will be, kept apart from the company until
    // the end.
    const bool wasInUnit = company.m_bIValdEnhet;
    bool inUnit = wasInUnit;
    if (state.saldoBokslut) inUnit = false;

    // 2. The rate.
    bool rateChanged = false;
    CNum2 rate;
    // Text that can't be read as a number is passed over without a message, and the stored rate
    // stays.
    if (rate.Parse(state.rate, CNum::GetDecimalSeparator(), CNum::kCharProcess) && rate.IsValid()) {
        // The value counts millionths of a percent: 20.6 is 20600000 and the upper limit
        // 100000000. Both 0 and 100 are accepted.
        if (rate.m_Value < 0 || rate.m_Value > 100 * 1000000LL) {
            MessageWarningType("Procenten måste ligga inom intervallet 0 och 100%", MB_OK);
            state.rate = storedRateText;
            return false;
        }
        if (rate != company.GetSkattesats(false)) {
            if (!AskYes("Om du ändrar procentsats kommer fördelning i kolumnen 'Fördelning av OR' att räknas om. "
                        "Vill du fortsätta?")) {
                state.rate = storedRateText;
                return false;
            }
            rateChanged = true;
        }
    }

    // 3. and 4. The input column.
    const bool foreign = company.HasUtlValuta(false);
    if (company.m_bISaldoBokslut && !state.saldoBokslut) {
        // With a foreign currency the amounts are kept but converted, so the warning is about
        // rounding. With the domestic one they would be removed, so that question has "Nej" as its
        // default.
        if (foreign && !wasInUnit) {
            if (!group || group->m_Enhet.GetEnhet() == CEnhet::kKronor) {
                MessageWarningType(FormatString("Inmatning av utländska valutor måste ske i kolumnen 'Saldo bokslut i %s'.",
                                                company.GetValutaKod()),
                                   MB_OK);
                return false;
            }
            const int answer = PMessageBox(
                FormatString("Ändring av inmatningsenhet medför att värden kommer att avrundas i kolumnen "
                             "'Saldo bokslut i %s'.",
                             company.GetValutaKod()),
                "OK;Avbryt", MB_ICONQUESTION, 1, 2);
            if (answer != 1) return false;
            // A foreign company in the chosen unit is stored with both flags set, hence
            // saldoBokslut goes back to true here.
            inUnit = true;
            state.saldoBokslut = true;
        } else if (!foreign) {
            const CString word = group ? group->m_Enhet.NormalizeValutaText() : CString("SEK");
            if (!AskYesToDiscard(FormatString("Om du ändrar inmatingskolumn så kommer eventuella inmatade värden i "
                                              "kolumnen 'Saldo bokslut i %s' att tas bort. Vill du fortsätta?",
                                              word)))
                return false;
        }
    }
    // The opposite switch. It can't follow the block above in the same OK, since the two need
    // opposite values of m_bISaldoBokslut. It is also reached when InitFTabInstState forced the
    // choice because of kronor.
    if (!company.m_bISaldoBokslut && state.saldoBokslut) {
        const CString unit = group ? group->m_Enhet.GetText() : CString();
        if (!AskYesToDiscard(FormatString("Om du ändrar inmatingskolumn så kommer eventuella inmatade värden i "
                                          "kolumnen 'Saldo i %s' att tas bort. Vill du fortsätta?",
                                          unit)))
            return false;
    }
    // Staying in the chosen unit: inUnit is still true, and m_bISaldoBokslut must remain set
    // beside it.
    if (wasInUnit && !state.saldoBokslut) state.saldoBokslut = true;

    // 5. The rows, the minority flags and the input column; written only
    // now that nothing can stop the OK.
    bool rowChanged = false;
    CString* stored[kInstListCount] = {&company.m_strAvrRadRR, &company.m_strAvrRadBRT, &company.m_strAvrRadBRESK};
    CString codes[kInstListCount];
    for (int list = 0; list < kInstListCount; ++list) {
        // No selection stores an empty code. All codes are compared before any is written.
        codes[list] = state.selected[list] < 0 ? CString() : TabField(state.keys[list], state.selected[list]);
        if (codes[list] != StoredCode(company, list)) rowChanged = true;
    }
    if (rateChanged) company.SetSkattesats(rate);
    for (int list = 0; list < kInstListCount; ++list) *stored[list] = codes[list];
    if (!company.IsModer()) {
        company.m_bMinoritetFTab = state.minority;
        company.m_bAutoMinoritet = state.autoMinority;
    }
    company.m_bISaldoBokslut = state.saldoBokslut;

    // 6. A change of input unit recomputes the entered amounts.
    if (inUnit != wasInUnit) {
        // The flag is set before the conversion and the recalculation, so both run with the new
        // unit in place. This recalculation also covers a changed rate or row, which is why those
        // are handled only in the else branch.
        company.m_bIValdEnhet = inUnit;
        company.ConvertSaldoBokslut();
        if (group) group->m_KolumnHanterare.RecalcAll(false, &company);
    } else if ((rateChanged || rowChanged) && group) {
        group->m_KolumnHanterare.RecalcAll(false, &company);
    }
    return true;
}
