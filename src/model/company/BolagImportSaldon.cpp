// The balance import of a company (CBolag::ImportSaldon) and the gathering
// of its annual-report reference amounts (CBolag::SamlaArRefPoster), also
// into a value dictionary of the annual-report data matrix
// (CBolag::ImportFgArSaldon).
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/PrevYearLevelSums.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/Bolag.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/data/Recalc.h"
#include "model/data/SamtrakData.h"
#include "model/services/BalanceServices.h"
#include "model/accounts/AmountRules.h"

namespace {

// A question of the import: the buttons "Ja;Nej" and the exclamation icon;
// only "Ja" means yes.
bool AskJa(const CString& question) { return PMessageBox(question, "Ja;Nej", MB_ICONEXCLAMATION, 1, 2) == 1; }

bool IsZero(const CNum& amount) { return !amount.IsInvalid() && amount.m_Value == 0; }

// amount += addition, with the sum rules of the amounts (an empty operand
// counts as 0, an invalid one makes the sum invalid).
template <class Num>
void AddInto(CKolumnNumT<Num>& column, int row, const CNum& addition) {
    CNumCell<Num> cell;
    column.Get(row, cell);
    CNum sum;
    cell.Add(addition, sum);
    cell.SetNum(sum);
    column.Set(row, cell);
}

// The first level-0 sum line at or after a row; -1 when none.
int FindSummaRadNiva0(const CKolumnInfo& info, int from) {
    if (from < 0) return -1;
    for (int row = from; row < info.GetCount(); ++row) {
        const CInfoCell& definition = info.GetAt(row);
        if (definition.m_nTyp == kRadTypSumma && definition.m_nNiva == 0) return row;
    }
    return -1;
}

// Whether the whole-unit previous-year column differs from the two-decimal
// working column, in the group's unit, on the asset total (the first
// level-0 sum line from "T") or on the total of equity and liabilities (the
// next one). Both columns hold amounts of the accounts' currency, so the
// working column is only taken to the unit, as for the result.
bool HasAvrundDiffBRFgAr(const CKolumnHanterare& table, const CEnhet& enhet, const CKolumnNum2& belopp,
                         const CKolumnNum0& heltal) {
    const int tillgangar = FindSummaRadNiva0(table.m_Info, table.FindRadId("T"));
    const int skulder = tillgangar < 0 ? -1 : FindSummaRadNiva0(table.m_Info, tillgangar + 1);
    for (const int row : {skulder, tillgangar}) {
        if (!belopp.IsValidIndex(row) || !heltal.IsValidIndex(row)) continue;
        CNum0 diff;
        enhet.ToEnhet(belopp.GetAt(row)).Sub(heltal.GetAt(row), diff);
        if (diff.m_Value != 0) return true;
    }
    return false;
}

// An amount of a reference post: its whole units with '.' as decimal
// character.
CString PostBelopp(const CNum& amount) {
    CNum0 whole;
    whole.Assign(amount);
    return whole.Format(CNum::kStyleDefault, '.', CNum::kCharNone);
}

// The amount divided by the average rate, in whole units rounded half away
// from zero; empty when the company has no usable average rate.
CString PostValutaBelopp(const CNum& amount, const CNum* averageRate) {
    if (!averageRate || !averageRate->IsValid() || averageRate->m_Value == 0) return CString();
    return PostBelopp(Divide0(amount, *averageRate));
}

// Two amount texts of reference posts summed as whole numbers; empty when
// both are.
CString SumPostBelopp(const CString& a, const CString& b) {
    if (a.IsEmpty() && b.IsEmpty()) return CString();
    CNum0 x;
    CNum0 y;
    x.ParseStored(a);
    y.ParseStored(b);
    return PostBelopp(x + y);
}

}  // namespace

void CBolag::ImportSaldon(bool& avrundMeddelande, bool update, int fgArLage, bool franProgram) {
    // 1-2. Whether the previous year's balances are taken and whether the
    // annual report gets the previous year's figures.
    m_bMedFgArVarden = false;
    bool takeFg = false;
    if (PreviousYearMissing()) {
        // The SIE XML import found no previous-year values: nothing to ask.
    } else if (franProgram) {
        if (fgArLage == kFgArIngen) {
            // Nothing of the previous year.
        } else if (m_nRoll == kDotter && m_bFranArsbokslut) {
            if (fgArLage == kFgArTa) {
                m_bMedFgArVarden = true;
            } else if (fgArLage == kFgArFraga) {
                m_bMedFgArVarden = AskJa("Vill du även importera föregående års/periods uppgifter till "
                                         "årsredovisningen för dotterföretaget?");
            }
        } else if (IsModer() && !m_bFranArsbokslut) {
            if (fgArLage == kFgArTa) {
                takeFg = true;
            } else if (fgArLage == kFgArFraga) {
                takeFg = AskJa("Vill du även importera föregående års/periods saldon för moderföretaget?");
            }
        } else if (IsModer()) {
            if (fgArLage == kFgArTa) {
                takeFg = true;
            } else if (fgArLage == kFgArFraga) {
                takeFg = AskJa("Vill du även importera föregående års/periods saldon samt uppgifter till "
                               "årsredovisningen för moderföretaget?");
            }
            m_bMedFgArVarden = takeFg;
        }
    } else if (IsModer()) {
        if (fgArLage == kFgArTa) {
            takeFg = true;
        } else if (fgArLage == kFgArFraga) {
            takeFg = AskJa(FormatString("Vill du även %s föregående års/periods värden för moderföretaget?",
                                        update ? "uppdatera" : "importera"));
        }
    }

    CSamtrakData* group = GetSamtrakData();
    CKolumnNum0* target = group ? &group->GetKolumnHanterare(false).m_FgModer : nullptr;
    if (!target) takeFg = false;

    // 3. The annual report keeps no previous-year amounts of its own.
    if (!takeFg && IsModer()) GetArRefAtkomst().NollstallFgBelopp(GetArRefHanterare());

    // 4. Empty columns; the previous year's amounts are gathered in a
    // working column of two decimals first.
    PreviousYearMissing() = false;
    CKolumnNum2& saldoBokslut = m_Kolumner.m_SaldoBokslut;
    saldoBokslut.EmptyCells();
    CKolumnNum2 work;
    if (takeFg) {
        target->EmptyCells();
        work.ResetCells(target->GetCount());
    }

    // 5. Every account into its row, with the sign of its side.
    const CEKRadIntervall range;
    for (CKonto& konto : m_KontoHanterare.GetKonton()) {
        CNum2 current;
        CNum2 previous;
        GetKontoSaldon(konto, m_KontoHanterare, current, previous);
        if (IsZero(current) && IsZero(previous)) continue;
        const int rad = GetKopplingIndex(konto);
        int fgRad = rad;
        const CKontoKoppling* koppling = m_KontoHanterare.FindKoppling(konto.m_nKontoNr);
        if (koppling && koppling->m_nKreditBaskonto > 0 && group) {
            const bool debet = previous.IsValid() && previous.m_Value > 0;
            fgRad = group->GetKolumnHanterare(false).FindRadForKonto(debet ? koppling->m_nBaskonto
                                                                           : koppling->m_nKreditBaskonto);
        }
        if (!saldoBokslut.IsValidIndex(rad) || (takeFg && !work.IsValidIndex(fgRad))) continue;
        if (range.IsOutside(rad)) CNum::NegateKeepEmpty(current, current);
        AddInto(saldoBokslut, rad, current);
        if (takeFg) {
            if (range.IsOutside(fgRad)) CNum::NegateKeepEmpty(previous, previous);
            AddInto(work, fgRad, previous);
        }
    }

    // 6.
    RecalcAll(false, this);

    // 7. The previous year's amounts in whole units of the group's unit,
    // summed level by level; a rounding difference is left for the user.
    if (takeFg) {
        const CEnhet& enhet = group->m_Enhet;
        for (int row = 0; row < work.GetCount() && row < target->GetCount(); ++row) {
            const CNum2 cell = work.GetNum(row);
            if (!cell.IsEmptyState()) target->GetAt(row).SetNum(enhet.ToEnhet(cell));
        }
        SumLevelsFgArNum2(&work);
        SumLevelsFgArNum0(target);
        const CNum0 diffRR = GetAvrundDiffRRFgAr(work, *target);
        if (HasAvrundDiffBRFgAr(group->GetKolumnHanterare(false), enhet, work, *target) || HasBalance(diffRR)) {
            MessageInfo(FormatString("Vid %s av föregående års värden för moderföretaget uppkom en "
                                     "avrundningsdifferens.\nAvrundningsdifferensen placerar du manuellt på "
                                     "aktuella rader i dialogen Föregående års/periods värden.",
                                     update ? "uppdatering" : "import"));
            avrundMeddelande = true;
        }
        SumLevelsFgArNum0(target);
    }
}

CNum0 CBolag::GetAvrundDiffRRFgAr(const CKolumnNum2& belopp, const CKolumnNum0& heltal) const {
    CNum0 diff;
    diff.SetStateQuiet(CNum::kEmpty);
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return diff;
    const int ar = group->GetKolumnHanterare(false).FindRadId("ÅR");
    if (!belopp.IsValidIndex(ar) || !heltal.IsValidIndex(ar)) return diff;
    group->m_Enhet.ToEnhet(belopp.GetAt(ar)).Sub(heltal.GetAt(ar), diff);
    return diff;
}

void CBolag::SamlaArRefPoster(CArRefPostMap& poster, int clearMode, bool clearKeepPrevious, bool skipFgAr) const {
    poster.Clear(clearMode, clearKeepPrevious);
    const CNum* averageRate = m_Valuta.GetKurs(kKursGK);
    int ordning = 0;
    for (const CArRefPostInfo& ref : GetArRefAtkomst().GetPoster(GetArRefHanterare())) {
        auto post = std::make_unique<CArRefSamladPost>();
        if (HasBalance(ref.m_Belopp)) {
            post->m_strBelopp = PostBelopp(ref.m_Belopp);
            post->m_strValutaBelopp = PostValutaBelopp(ref.m_Belopp, averageRate);
        }
        if (HasBalance(ref.m_FgBelopp) && !skipFgAr) {
            post->m_strFgBelopp = PostBelopp(ref.m_FgBelopp);
            post->m_strFgValutaBelopp = PostValutaBelopp(ref.m_FgBelopp, averageRate);
        }
        post->m_strText1 = ref.m_strText1;
        post->m_strText2 = ref.m_strText2;
        post->m_nOrdning = ordning++;

        auto it = poster.m_Poster.find(ref.m_strKey);
        if (it == poster.m_Poster.end()) {
            poster.m_Poster.emplace(ref.m_strKey, std::move(post));
            continue;
        }
        CArRefSamladPost& existing = *it->second;
        const auto sum = [averageRate](CString& belopp, CString& valuta, const CString& addition) {
            belopp = SumPostBelopp(belopp, addition);
            CNum0 total;
            total.ParseStored(belopp);
            valuta = belopp.IsEmpty() ? CString() : PostValutaBelopp(total, averageRate);
        };
        sum(existing.m_strBelopp, existing.m_strValutaBelopp, post->m_strBelopp);
        sum(existing.m_strFgBelopp, existing.m_strFgValutaBelopp, post->m_strFgBelopp);
        if (!post->m_strText1.IsEmpty()) {
            if (existing.m_strText1.IsEmpty()) {
                existing.m_strText1 = post->m_strText1;
            } else if (existing.m_strText1.Find(post->m_strText1) < 0) {
                existing.m_strText1 += ", " + post->m_strText1;
            }
        }
    }
}

void CBolag::ImportFgArSaldon(CMatrixIDDictionary& dict, int mode, bool keepFgAr) const {
    dict.RemoveAll(mode != 0, keepFgAr);
    CArRefPostMap gathered;
    SamlaArRefPoster(gathered, 0, false, keepFgAr);
    for (const auto& [key, post] : gathered.m_Poster) {
        CArRefPost* entry = dict.Lookup(key);
        if (!entry) {
            entry = &dict.GetOrAdd(key);
            entry->m_strImportTexter = post->m_strText1;
            entry->m_strImportRef = post->m_strText2;
            entry->m_nImportOrdning = post->m_nOrdning;
        } else if (!post->m_strText1.IsEmpty()) {
            // A kept entry keeps its texts and order; new row names join it.
            if (entry->m_strImportTexter.IsEmpty()) {
                entry->m_strImportTexter = post->m_strText1;
            } else if (entry->m_strImportTexter.Find(post->m_strText1) < 0) {
                entry->m_strImportTexter += ", " + post->m_strText1;
            }
        }
        // The amounts the references give were emptied above, so the sum is
        // what the references hold.
        entry->m_strBelopp = post->m_strBelopp;
        entry->m_strValBelopp = post->m_strValutaBelopp;
        if (!keepFgAr) {
            entry->m_strFgBelopp = post->m_strFgBelopp;
            entry->m_strFgValBelopp = post->m_strFgValutaBelopp;
        }
    }
}
