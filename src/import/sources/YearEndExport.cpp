/*
 * Imports accounts, closing balances, rounding intervals and note references from a year-end
 * program's XML export. ReadYearEndExportFile runs the whole course: it loads the file, checks its
 * origin, company number and chart, and then lets CSIEXMLReader fill the caller's objects. The
 * accounts must be read before the balances, because a balance is only put on an account already
 * in the list. How well the file's years fit the wanted periods is judged last, so the user may
 * still choose to stop or take another file after the list has been filled.
 */
#include "import/sources/YearEndExport.h"

#include <memory>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/OrgNo.h"
#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"
#include "model/company/ArRef.h"
#include "model/company/Bolag.h"
#include "model/data/Enhet.h"
#include "model/data/SamtrakData.h"
#include "model/services/BalanceServices.h"

namespace {

constexpr const char* kYearsPath = "Export/SIE/Accounting/FinancialYears";

// The group's amount-unit text; empty without an open group.
CString GroupAmountUnitText() {
    // An empty unit equals only another empty one in SameAmountUnit, so without a group a file
    // that names its unit counts as different.
    const CSamtrakData* group = GetSamtrakData();
    return group ? AmountUnitText(*group, false) : CString();
}

// The first year element: those named "FinancialYear", or, when the file
// has none, the misspelt "FinacialYear". The name the walk follows goes to
// name.
CPXmlNode FirstYearElement(CSIEXMLReader& reader, const char*& name) {
    // The caller goes on to the next siblings with this name, so a walk follows one spelling from
    // start to end and never mixes the two. The name is a literal and stays valid after the
    // return.
    name = "FinancialYear";
    CPXmlNode year = reader.SelectNode("Export/SIE/Accounting/FinancialYears/FinancialYear");
    if (year) return year;
    name = "FinacialYear";
    return reader.SelectNode("Export/SIE/Accounting/FinancialYears/FinacialYear");
}

}  // namespace

bool CSIEXMLReader::IsYearEndProgramExport() {
    const CPXmlNode info = SelectNode("Export/SIE/FileInfo");
    // A file without this element counts as coming from another program. The product name must
    // match in full, apart from letter case.
    if (!info) return false;
    const CString product = GetXmlAttribute(info, "softwareProduct");
    return product.CompareNoCase("Xeld Saldex") == 0 || product.CompareNoCase("Pelgo Saldex") == 0;
}

CString CSIEXMLReader::GetOrganizationalNumber() {
    return GetXmlAttribute(SelectNode("Export/SIE/Company"), "organizationalnumber");
}

CString CSIEXMLReader::GetChartOfAccountsType() {
    return GetXmlAttribute(SelectNode("Export/SIE/Accounting/Accounts"), "chartOfAccountsType");
}

bool CSIEXMLReader::ReadAccounts(CKontoHanterare& list) {
    CPXmlNode account = SelectNode("Export/SIE/Accounting/Accounts/Account");
    // Tested before anything is changed, so a file without accounts leaves the list as it was.
    if (!account) return false;
    list.m_nKontoplanTyp = 0;
    if (const CPXmlNode accounts = SelectNode("Export/SIE/Accounting/Accounts"))
        list.m_nKontoplanTyp = CKontoplan::GetTyp(GetXmlAttribute(accounts, "chartOfAccountsType").c_str());
    for (; account; account = FindXmlNextSibling(account, "Account", false)) {
        CKonto konto(GetXmlAttributeInt(account, "accountId"));
        konto.SetNamn(GetXmlAttribute(account, "accountName").view());
        CKontoKoppling koppling;
        koppling.m_nKontoNr = konto.m_nKontoNr;
        // The attributes ending in "K" go to the Kredit members and the others to the plain ones.
        // A missing attribute reads as 0.
        koppling.m_nKreditSru2 = GetXmlAttributeInt(account, "sru2K");
        koppling.m_nKreditSru = GetXmlAttributeInt(account, "sru1K");
        koppling.m_nSru2 = GetXmlAttributeInt(account, "sru2");
        koppling.m_nSru = GetXmlAttributeInt(account, "sru1");
        koppling.m_nKreditBaskonto = GetXmlAttributeInt(account, "baseAccountIdK");
        koppling.m_nBaskonto = GetXmlAttributeInt(account, "baseAccountId");
        // A credit base account is kept only when it differs. Base 1930 with credit 1930 stores
        // -1, and so do two missing attributes, both read as 0; base 1930 with credit 2330 keeps
        // 2330.
        if (koppling.m_nKreditBaskonto == koppling.m_nBaskonto) koppling.m_nKreditBaskonto = -1;
        // A number read again keeps its first account; its mapping is the
        // later one.
        list.GetKopplingar()[koppling.m_nKontoNr] = koppling;
        (void)list.AddKonto(konto);
    }
    return true;
}

// Finds the year whose end date lies within start and end, both included. For 2024-01-01 to
// 2024-12-31, a year with just those dates is exact; one ending 2024-06-30 is also taken but sets
// notExact. The flag is set and never cleared here, so the caller must start it at false, and one
// inexact year sets it even when an exact one is found too. The empty node means that no year
// fits.
CPXmlNode CSIEXMLReader::FindFinancialYear(const CPDate& start, const CPDate& end, bool& notExact) {
    const char* name = nullptr;
    CPXmlNode first;
    CPXmlNode second;
    for (CPXmlNode year = FirstYearElement(*this, name); year; year = FindXmlNextSibling(year, name, false)) {
        const CPDate yearStart = GetXmlAttributeDate(year, "start");
        const CPDate yearEnd = GetXmlAttributeDate(year, "end");
        // A period without both its dates matches no year, so it is answered as if the file lacked
        // the year.
        if (!yearEnd.IsSet() || !start.IsSet() || !end.IsSet()) continue;
        if (!(start <= yearEnd && yearEnd <= end)) continue;
        if (!(yearEnd == end && yearStart == start)) notExact = true;
        // The first two fitting years in the file's order are kept; a third can still set notExact
        // but is never chosen.
        if (!first) first = year;
        else if (!second) second = year;
    }
    if (!second) return first;
    // Of two, the later one.
    const CPDate firstEnd = GetXmlAttributeDate(first, "end");
    const CPDate secondEnd = GetXmlAttributeDate(second, "end");
    // With equal end dates the second one is taken.
    return secondEnd < firstEnd ? first : second;
}

bool CSIEXMLReader::ReadClosingBalances(const CPDate& start, const CPDate& end, CKontoHanterare& list,
                                        bool previousYear, bool& notExact) {
    const CPXmlNode year = FindFinancialYear(start, end, notExact);
    if (!year) return false;
    // A year without this element still answers true: the empty node has no children, the loop
    // does not run, and the accounts keep the balances they had. False means only that no year was
    // found.
    const CPXmlNode balances = FindXmlChild(year, "ClosingBalances");
    for (CPXmlNode balance = FindXmlChild(balances, "ClosingBalance"); balance;
         balance = FindXmlNextSibling(balance, "ClosingBalance", false)) {
        // Numbers that the list does not hold are passed over; no account is made for a balance.
        CKonto* konto = list.FindKonto(GetXmlAttributeInt(balance, "accountId"));
        if (!konto) continue;
        const CNum2 amount = GetXmlAttributeNum2(balance, "amount");
        if (previousYear) {
            // The previous year's amount is stored apart from the current one, and the flag beside
            // it is set only here, for accounts that had a balance element.
            konto->SetFgSaldo(amount);
            konto->m_nFgSaldoTaget = 1;
        } else {
            konto->SetSaldo(amount);
        }
    }
    return true;
}

// Slots 0 to 2 are for the current year: assets, the other balance rows and the result rows; 3 to
// 5 are the same for the previous year. A slot without a marked row keeps what the caller had in
// it, and of several marked rows the last one wins.
bool CSIEXMLReader::ReadRoundingRows(CString intervals[6]) {
    // The marker of the previous year: AvrundningdiffFG, or Avrundningdiff
    // when that is empty.
    const auto previousMarker = [](const CPXmlNode& row) {
        const CString fg = GetXmlAttribute(row, "AvrundningdiffFG");
        return fg.IsEmpty() ? GetXmlAttribute(row, "Avrundningdiff") : fg;
    };
    for (CPXmlNode row = SelectNode("Export/BalansR/Rad"); row; row = FindXmlNextSibling(row, "Rad", false)) {
        const CString interval = GetXmlAttribute(row, "Intervall");
        const bool assets = IsTillgangsIntervall(interval.c_str());
        // The current year is marked by "0" and the previous one by "-1". An asset row with
        // Avrundningdiff "0" goes to slot 0; one with "-1" there and no AvrundningdiffFG goes to
        // slot 3. A missing marker reads as empty and matches neither.
        if (GetXmlAttribute(row, "Avrundningdiff").CompareNoCase("0") == 0) intervals[assets ? 0 : 1] = interval;
        if (previousMarker(row).CompareNoCase("-1") == 0) intervals[assets ? 3 : 4] = interval;
    }
    for (CPXmlNode row = SelectNode("Export/ResultatR/Rad"); row; row = FindXmlNextSibling(row, "Rad", false)) {
        const CString interval = GetXmlAttribute(row, "Intervall");
        if (GetXmlAttribute(row, "Avrundningdiff").CompareNoCase("0") == 0) intervals[2] = interval;
        if (previousMarker(row).CompareNoCase("-1") == 0) intervals[5] = interval;
    }
    return true;
}

bool CSIEXMLReader::ReadNoteReferences(CArRefHanterare& refs, bool annualReport) {
    const CPXmlNode notes = SelectNode("Export/ArsRedovisningKopplingsRefNot");
    // A file without note references is answered with false and no message, and refs is left
    // untouched.
    if (!notes) return false;
    const CString groupUnit = GroupAmountUnitText();
    const CString fileUnit = GetXmlAttribute(notes, "Enhet");
    const CString xbrl = GetXmlAttribute(notes, "XBRL");
    // Both refusals below follow one pattern: for an annual report the user is told and the member
    // is emptied; otherwise nothing is shown and the file's value is left in refs, where the
    // caller can find the reason.
    if (xbrl.CompareNoCase("Ja") == 0) {
        if (annualReport) {
            (void)PWarningBox("Bolaget du valt att importera ÅR-uppgifter till har skapat sitt bokslut i Pelgo Saldex "
                              "för E-räkenskap.\n\nUppgifter från årsredovisningen kan inte importeras",
                              "OK", 1, 1, 0);
            refs.m_strEMark.Empty();
        } else {
            refs.m_strEMark = xbrl;
        }
        return false;
    }
    if (!SameAmountUnit(fileUnit, groupUnit)) {
        if (annualReport) {
            MessageWarning(FormatString("Valutaenheten stämmer inte med importfilens. I importfilen används '%s' "
                                        "medan samtrakbokslutet är upprättat i '%s'.",
                                        fileUnit, groupUnit)
                               .c_str());
            refs.m_strEnhet.Empty();
        } else {
            refs.m_strEnhet = fileUnit;
        }
        return false;
    }
    // Emptied only after the checks, so a refused file does not cost the references already held.
    refs.RemoveAll();
    for (CPXmlNode note = FindXmlChild(notes, "Not"); note; note = FindXmlNextSibling(note, "Not", false)) {
        const CString noteName = GetXmlAttribute(note, "Namn");
        for (CPXmlNode row = FindXmlChild(note, "NotRad"); row; row = FindXmlNextSibling(row, "NotRad", false)) {
            const CString key = GetXmlAttribute(row, "KopplingsRef");
            // A row without a key cannot be referred to and is left out. The others carry the name
            // of the note they stand in.
            if (key.IsEmpty()) continue;
            refs.Add(std::make_unique<CArRef>(key, GetXmlAttribute(row, "RadNamn"), GetXmlAttributeNum0(row, "Saldo"),
                                              GetXmlAttributeNum0(row, "SaldoFG"), noteName));
        }
    }
    return true;
}

// Units are equal when their texts are, or when both name kronor on the same scale. "tkr" becomes
// "TKR" and then "T", "KSEK" becomes "K", and both mean thousands, so they match. "kr" and "SEK"
// both leave nothing and match as well, while "MSEK" against "tkr" leaves "M" against "T" and does
// not. "EUR" matches "EUR" through the first comparison, but against "SEK" it is refused in the
// loop.
bool SameAmountUnit(const CString& a, const CString& b) {
    CString units[2] = {a, b};
    for (CString& unit : units) {
        unit.Trim();
        unit.MakeUpper();
    }
    if (units[0] == units[1]) return true;
    for (CString& unit : units) {
        if (unit.Find("KR") >= 0) {
            unit = unit.Left(unit.GetLength() - 2);
        } else if (unit.Find("SEK") >= 0) {
            unit = unit.Left(unit.GetLength() - 3);
        } else {
            return false;
        }
    }
    const auto thousands = [](const CString& prefix) { return prefix == "K" || prefix == "T"; };
    // An empty rest means whole kronor, which fits only another empty rest.
    if (units[0].IsEmpty() || units[1].IsEmpty()) return units[0].IsEmpty() && units[1].IsEmpty();
    if (thousands(units[0]) && thousands(units[1])) return true;
    return units[0] == "M" && units[1] == "M";
}

bool CheckOrgNrMatch(const CString& fileOrgNr, const CBolag& company) {
    CPOrgNo fileNumber;
    CPOrgNo companyNumber;
    (void)fileNumber.SetText(fileOrgNr.c_str(), 1);
    (void)companyNumber.SetText(company.m_strOrgNr.c_str(), 1);
    // The parsed numbers are compared only when both are valid; if either is not, the texts are
    // compared as they are written, apart from letter case.
    const bool same = (!fileNumber.IsValid() || !companyNumber.IsValid())
                          ? fileOrgNr.CompareNoCase(company.m_strOrgNr) == 0
                          : fileNumber == companyNumber;
    if (same) return true;
    // A difference does not stop the import by itself: a yes from the user counts as a match.
    return MessageQuestion("Organisationsnumret stämmer inte med importfilens. Vill du trots detta importera?",
                           MB_YESNO) == IDYES;
}

int ReadYearEndExportFile(const CBolag& company, CKontoHanterare& list, const CString& path, CArRefHanterare& refs,
                          const YearEndPeriods& periods, bool annualReport, CString intervals[3]) {
    CSIEXMLReader reader;
    if (!reader.LoadFile(path)) {
        // LoadFile has already told the path and the code; this message adds that the import ends
        // here.
        MessageWarning("Filen kunde inte öppnas.");
        return kYearEndStop;
    }
    const CString notFromProgram = FormatString("Angiven fil '%s' är inte exporterad från Pelgo Saldex.", path);
    if (!reader.IsYearEndProgramExport()) {
        MessageWarning(notFromProgram.c_str());
        return kYearEndStop;
    }
    if (!CheckOrgNrMatch(reader.GetOrganizationalNumber(), company)) return kYearEndStop;
    const int companyChart = company.m_KontoHanterare.m_nKontoplanTyp;
    // A company whose chart type is 0 takes the file's chart without a question.
    if (companyChart != 0 && companyChart != CKontoplan::GetTyp(reader.GetChartOfAccountsType().c_str())) {
        if (MessageQuestion("Du har valt att importera ett bokslut med en kontoplan som avviker från tidigare "
                            "kontoplan i programmet.\r\n\r\nVill du trots detta importera?",
                            MB_YESNO) != IDYES)
            return kYearEndStop;
    }
    // The first step that changes the caller's list; the checks above it leave the list alone.
    if (!reader.ReadAccounts(list)) {
        MessageWarning(notFromProgram.c_str());
        return kYearEndStop;
    }
    CString rounding[6];
    (void)reader.ReadRoundingRows(rounding);
    // Only the current year's three intervals are handed on; the previous year's stay in the local
    // array.
    for (int i = 0; i < 3; ++i) intervals[i] = rounding[i];

    // One flag for each year, since the search only sets its flag and a shared one would not tell
    // which year was inexact.
    bool currentNotExact = false;
    bool previousNotExact = false;
    const bool current = reader.ReadClosingBalances(periods.start, periods.end, list, false, currentNotExact);
    const bool previous =
        reader.ReadClosingBalances(periods.previousStart, periods.previousEnd, list, true, previousNotExact);

    // Missing or refused note references end the import only for an annual report; otherwise the
    // accounts and balances are enough.
    if (!reader.ReadNoteReferences(refs, annualReport) && annualReport) return kYearEndStop;

    // Set before the question below, whatever the user then answers. A previous year that was
    // found but does not fit exactly does not count as missing.
    PreviousYearMissing() = !previous;
    if (current && previous && !currentNotExact && !previousNotExact) return kYearEndRead;

    const bool currentUsable = current && !currentNotExact;
    const bool previousUsable = previous && !previousNotExact;
    const char* message = nullptr;
    if (!currentUsable && !previousUsable) {
        message = "Räkenskapsåret stämmer inte för innevarande och föregående år/period.";
    } else if (!currentUsable) {
        // Reached only when the previous year is usable, since the case where neither is has been
        // taken above. In the same way the next branch means a previous year that was found but is
        // inexact.
        message = "Räkenskapsåret stämmer inte för innevarande år.";
    } else if (previous) {
        message = "Räkenskapsåret stämmer inte för föregående år/period.";
    } else {
        // The current year is exact and the file has no previous year.
        return kYearEndRead;
    }
    // The answers are numbered in the order of the button texts. Reading on keeps what was filled
    // in above, including balances from an inexact year; each answer but 1 and 2 stops the import.
    switch (PMessageBox(message, "&Läs in fil;&Välj annan fil;&Avbryt import", MB_ICONEXCLAMATION, 1, 3)) {
        case 1: return kYearEndRead;
        case 2: return kYearEndOtherFile;
        default: return kYearEndStop;
    }
}
