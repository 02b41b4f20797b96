/*
 * Carries out the create, change and delete commands on the company-table rows, for the current
 * and the previous year's table alike. Create and change run a replaceable dialog runner, copy its
 * result into a row record, apply that to both tables and then take the row's accounts out of the
 * other rows. They finish by offering a balance update, for which the interval from before the
 * change must have been saved. Delete asks no runner; it refuses rows that are not ordinary or
 * that vouchers use, and confirms before it touches anything.
 */
#include "setup/rows/TablaRadOps.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifLista.h"
#include "model/documents/VerifPost.h"
#include "setup/IntervalAlgebra.h"
#include "setup/rows/ChangeRadDlg.h"

namespace {

// Borrowed, not owned: nothing here deletes the runner, so it must live as long as it is
// installed. Null selects the dialog.
CChangeRadRunner* g_changeRadRunner = nullptr;

// The answers of the update question.
enum UpdateAnswer : int { kUppdatera = 1, kUppdateraInklFg = 2, kAvbryt = 3 };

// Asks for the update when companies have accounts and the interval
// changed; the companies with accounts get their accounts mapped again
// and their balances imported. The group is recalculated in every case.
void OfferUpdate(CSamtrakData& group, const CString& question, const CString& oldInterval,
                 const CString& newInterval) {
    // Letter case does not count as a change. A new row without an interval compares empty with
    // empty, so no question is asked and the tables are just recalculated.
    if (group.m_BolagHanterare.HasKonton() && oldInterval.CompareNoCase(newInterval) != 0) {
        const int answer = PMessageBox(question, "&Uppdatera;Uppdatera, &inkl fg år;Avbryt", MB_ICONWARNING,
                                       kUppdateraInklFg, kAvbryt, 0);
        // The answer is the number of the button pressed, counted from 1, so the enum values must
        // follow the order of the button texts. The same number is handed on to ImportSaldon,
        // which ties the values to that call too.
        if (answer == kUppdatera || answer == kUppdateraInklFg) {
            int updated = 0;
            for (int i = 0; i < group.m_BolagHanterare.GetSize(); ++i) {
                CBolag* company = group.m_BolagHanterare.GetAt(i);
                if (!company || company->m_KontoHanterare.GetSize() == 0) continue;
                company->m_KontoHanterare.UpdateKopplingar();
                // False for the first company imported and true for the later ones. Companies
                // skipped for lack of accounts do not count, because updated grows only after an
                // import.
                bool roundingTold = updated > 0;
                company->ImportSaldon(roundingTold, true, answer, false);
                ++updated;
            }
            if (updated > 0) MessageInfo("Uppdateringen klar");
        }
    }
    group.m_KolumnHanterare.RecalcAll(false, nullptr);
}

// An id that is not in the table gives an empty interval, which is what a row about to be created
// needs as its old value.
CString RowInterval(const CKolumnHanterare& table, const CString& rowId) {
    const int index = table.FindRadId(rowId.c_str());
    return index >= 0 && table.m_Info.IsValidIndex(index) ? table.m_Info.GetAt(index).m_strIntervall : CString();
}

}  // namespace

CChangeRadRunner& GetChangeRadRunner() { return g_changeRadRunner ? *g_changeRadRunner : DialogChangeRadRunner(); }

// Returns the runner it replaces so that a caller can put it back afterwards.
CChangeRadRunner* SetChangeRadRunner(CChangeRadRunner* runner) {
    CChangeRadRunner* previous = g_changeRadRunner;
    g_changeRadRunner = runner;
    return previous;
}

void CreateTablaRad() {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    ChangeRadResult result;
    if (!GetChangeRadRunner().Run(CString(), nullptr, result)) return;
    // Must be read before InsertRad, since afterwards the table would give the new interval and
    // OfferUpdate would see no change.
    const CString oldInterval = RowInterval(group->m_KolumnHanterare, result.radId);

    CNyTablaRad row;
    row.radId = result.radId;
    row.namn = result.namn;
    row.intervall = result.intervall;
    row.eliminera = result.eliminera;
    row.visaNollSaldo = result.visaNollSaldo;
    // The one belongs-to choice of the dialog fills both the standard row and the parent row of
    // the record.
    row.stdRadId = result.tillhorRadId;
    row.tillhorRadId = result.tillhorRadId;
    row.placeraInomRadId = result.placeraInomRadId;
    row.position = result.insertIndex;
    row.underRad = result.underRad;
    row.moder = result.moder;
    row.samtrak = result.samtrak;
    // The previous year's table first: both find the parent by the
    // current year's row definitions, which must not hold the row yet.
    group->m_KolumnHanterareFg.InsertRad(row);
    group->m_KolumnHanterare.InsertRad(row);
    // Runs after both inserts; the row's id goes along to tell which row keeps the accounts.
    RemoveIntervalOverlap(result.intervall, result.radId);

    OfferUpdate(*group,
                "Du har skapat ny tablårad.\n\nVill du uppdatera saldon på nytt för samtliga företagstablåer - välj "
                "Uppdatera.\nVill du att uppdateringen även ska omfatta uppdatering av föregående års värden för "
                "moderföretaget väljer du istället Uppdatera, inkl fg år.",
                oldInterval, result.intervall);
}

void ChangeTablaRad(const CString& rowId, CBolag* company) {
    CSamtrakData* group = GetSamtrakData();
    // An unknown row is turned away before the dialog opens.
    if (!group || group->m_KolumnHanterare.FindRadId(rowId.c_str()) < 0) return;
    ChangeRadResult result;
    if (!GetChangeRadRunner().Run(rowId, company, result)) return;
    // Read before ChangeRad overwrites the stored interval, for the comparison in OfferUpdate.
    const CString oldInterval = RowInterval(group->m_KolumnHanterare, rowId);

    CAndradTablaRad row;
    // The id comes from the argument and not from the dialog's result, so this command changes a
    // row's contents but never its id.
    row.radId = rowId;
    row.kurs = result.kurs;
    row.namn = result.namn;
    row.intervall = result.intervall;
    row.eliminera = result.eliminera;
    row.visaNollSaldo = result.visaNollSaldo;
    row.stdRadId = result.tillhorRadId;
    row.underRad = result.underRad;
    row.sidbrytning = result.sidbrytning;
    group->m_KolumnHanterareFg.ChangeRad(row);
    group->m_KolumnHanterare.ChangeRad(row);
    RemoveIntervalOverlap(result.intervall, rowId);

    OfferUpdate(*group,
                "Du har ändrat tablåraden.\n\nVill du uppdatera saldon på nytt för samtliga företagstablåer - välj "
                "Uppdatera.\nVill du att uppdateringen även ska omfatta uppdatering av föregående års värden för "
                "moderföretaget väljer du istället Uppdatera, inkl fg år.",
                oldInterval, result.intervall);
}

void DeleteTablaRad(const CString& rowId) {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    CKolumnHanterare& table = group->m_KolumnHanterare;
    const int index = table.FindRadId(rowId.c_str());
    if (index < 0 || !table.m_Info.IsValidIndex(index)) return;
    // Headings and other special rows are refused here, before the vouchers are searched.
    if (table.m_Info.GetAt(index).m_nTyp != kRadTypRad) {
        PMessageBox("Kan endast ta bort vanliga tablårader ", "OK", MB_ICONWARNING, 1, 1, 0);
        return;
    }
    const CString name = index < table.m_Tablarad.GetCount() ? table.m_Tablarad.GetAt(index).GetText() : CString();
    // The vouchers of both years: a row booked on in either stays.
    for (const bool previousYear : {false, true}) {
        const CDocHant& documents = group->GetDocHant(previousYear);
        const CVerifLista& vouchers = documents.GetVerifLista();
        for (int i = 0; i < vouchers.GetSize(); ++i) {
            const CVerifPost* voucher = vouchers.GetAt(i);
            if (!voucher || !voucher->HasRadID(rowId.c_str())) continue;
            // The worksheet is looked up merely for its name in the message; when it is not found
            // the name is left empty and the deletion is still refused.
            const CDocTempl* worksheet = documents.FindTempl(voucher->m_nWorksheetID);
            PMessageBox(FormatString("Kan inte ta bort tablårader det finns bokningar på.\nRaden '%s' fanns på "
                                     "verifikationen %s '%s'. ",
                                     name, worksheet ? worksheet->GetNamn() : CString(), voucher->m_strText),
                        "OK", MB_ICONWARNING, 1, 1, 0);
            return;
        }
    }
    // Nej is both the default and the Escape answer, so the row goes only when Ja, button 1, is
    // chosen.
    if (PMessageBox(FormatString("Ska tablåraden %s tas bort?", name), "&Ja;&Nej", MB_ICONQUESTION, 2, 2, 0) != 1)
        return;
    // The documents of both years are told while the row is still in the tables; then it is
    // deleted from both, and the recalculation comes last so that it works on the table without
    // the row.
    group->GetDocHant(false).NotifyRadIDDeleted(rowId);
    group->GetDocHant(true).NotifyRadIDDeleted(rowId);
    group->m_KolumnHanterareFg.DeleteRad(rowId.c_str());
    table.DeleteRad(rowId.c_str());
    group->SetModified(1);
    table.RecalcAll(false, nullptr);
}
