/*
 * Carries a company's data between the model and the company dialog's fields, and applies the
 * rules for changing the group structure. NewStrukturFields or FieldsOfCompany fills a
 * StrukturChangeFields, CheckStrukturChange accepts or refuses it, and StoreStrukturChange writes
 * it into a CBolag. The store makes no checks of its own, so the check has to come first.
 * TransferClientCompanies builds on FindClientMatch to decide between updating a company and
 * adding one.
 */
#include "setup/startguide/StructureRules.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Num.h"
#include "foundation/values/OrgNo.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/currency/ValutaData.h"

namespace {

// Returns false in every case, so a check can show its message, set the focus and refuse in one
// return statement.
bool RefuseStruktur(const char* message, int id, int& focusId) {
    PWarningBox(message, "OK", 1, 1, 0);
    focusId = id;
    return false;
}

// A share as typed: empty, or a number; invalid for anything else.
CNum6 ParseShare(const CString& text) {
    // The parse result is dropped because callers read the outcome from the state of the share
    // itself.
    CNum6 share;
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        // Blank text gets the empty state without going through the parser, so a votes field left
        // blank is not refused as invalid.
        share.SetStateQuiet(CNum::kEmpty);
        return share;
    }
    (void)share.Parse(trimmed.c_str(), CNum::kCharProcess, CNum::kCharProcess);
    return share;
}

// Both limits belong to the range: 0 and 100 pass, 100.01 does not.
bool ShareInRange(const CNum6& share) { return !(share < CNum6(0.0)) && !(CNum6(100.0) < share); }

}  // namespace

StrukturChangeFields NewStrukturFields(const CBolagHanterare& list, bool parentPrefill) {
    StrukturChangeFields fields;
    fields.role = parentPrefill ? CBolag::kModer : CBolag::kDotter;
    fields.capital = "100";
    fields.form = GetFtgFormText(CBolag::kAktiebolag, true);
    // Without a parent company in the list parentChosen stays false, and CheckStrukturChange
    // refuses any other role until an owner is picked.
    if (const CBolag* parent = list.GetModerBolag()) {
        fields.parentId = parent->m_nID;
        fields.parentChosen = true;
    }
    fields.showCompanyTable = fields.showGroupTable = true;
    fields.currency = "SEK";
    // A parent company has no owner, so the "100" set above is taken away again.
    if (parentPrefill) fields.capital.Empty();
    return fields;
}

StrukturChangeFields FieldsOfCompany(const CBolag& company) {
    StrukturChangeFields fields;
    fields.name = company.m_strNamn;
    fields.reportName = company.m_strRapportNamn;
    fields.shortName = company.m_strKortNamn;
    fields.orgNr = company.m_strOrgNr;
    fields.form = company.GetTypText(true);
    fields.kundNr = company.m_strKundNr;
    fields.currency = company.m_strValuta;
    fields.role = company.m_nRoll;
    fields.parentId = company.m_nModerID;
    fields.parentChosen = company.m_nModerID != 0;
    // An unset date becomes empty text, which the check on OK takes as no date given.
    fields.acquired = company.m_ForvDatum.IsSet() ? company.m_ForvDatum.FormatFull('-') : CString();
    fields.sold = company.m_SaljDatum.IsSet() ? company.m_SaljDatum.FormatFull('-') : CString();
    fields.capital = company.IsModer() ? CString()
                                       : company.m_Andel.Format(CNum::kStyleAtLeastTwo, CNum::kCharProcess,
                                                                CNum::kCharProcess);
    fields.votes = company.m_Rostandel.Format(CNum::kStyleDefault, CNum::kCharProcess, CNum::kCharProcess);
    fields.comment = company.m_strKommentar;
    fields.showCompanyTable = company.m_bVisaIFtgTabla;
    // The group table counts as ticked only together with the company table, the same coupling
    // that the dialog keeps between its boxes.
    fields.showGroupTable = company.m_bVisaIFtgTabla && company.m_bVisaISamtrakTabla;
    return fields;
}

// The fields come in by reference so that the trimmed texts are the ones stored. The first failing
// check ends the run, and focusId is written only on refusal.
bool CheckStrukturChange(StrukturChangeFields& fields, const CBolagHanterare& list, int ownId, int& focusId) {
    fields.name.Trim();
    fields.kundNr.TrimRight();
    const bool parent = fields.role == CBolag::kModer;
    if (fields.name.IsEmpty()) return RefuseStruktur("Du måste ange bolagets namn.", IDC_SCH_NAME, focusId);
    if (fields.form.IsEmpty()) return RefuseStruktur("Du måste välja bolagsform.", IDC_SCH_FORM, focusId);
    // Both tests are needed: the dialog's empty entry counts as chosen but carries id 0.
    if (!parent && (!fields.parentChosen || fields.parentId == 0))
        return RefuseStruktur("Du måste välja Moderbolag.", IDC_SCH_PARENT, focusId);
    CString capital(fields.capital);
    capital.Trim();
    if (!parent && capital.IsEmpty())
        return RefuseStruktur("Du måste ange moderbolagets andel av aktiekapitalet", IDC_SCH_CAPITAL, focusId);
    // ownId goes into the lookup so that a company being changed does not clash with its own
    // number.
    if (!fields.kundNr.IsEmpty() && list.FindByKundNr(fields.kundNr.c_str(), ownId))
        return RefuseStruktur("Kundnumret måste vara unikt", IDC_SCH_KUNDNR, focusId);
    if (!fields.orgNr.IsEmpty()) {
        CPOrgNo number;
        number.SetText(fields.orgNr.c_str(), 0);
        // This is a question and not a refusal: answer 1 goes on, but the number must still pass
        // the uniqueness check below.
        if (!number.IsSet() &&
            PWarningBox("Varning: Ej svenskt organisationsnummer.", "&Fortsätt ändå;Avbryt", 1, 2, 0) != 1) {
            focusId = IDC_SCH_ORGNR;
            return false;
        }
        if (list.FindByOrgNr(fields.orgNr.c_str(), ownId))
            return RefuseStruktur("Organisationsnumret måste vara unikt", IDC_SCH_ORGNR, focusId);
    }
    CPDate date;
    // The comma expression parses the text inside the condition, so an empty date is never parsed
    // and the one CPDate can serve both fields.
    if (!fields.acquired.IsEmpty() && (date.SetText(fields.acquired), !date.IsSet()))
        return RefuseStruktur("Förvärvsdatum är ogiltigt", IDC_SCH_ACQUIRED, focusId);
    if (!fields.sold.IsEmpty() && (date.SetText(fields.sold), !date.IsSet()))
        return RefuseStruktur("Försäljningsdatum är ogiltigt", IDC_SCH_SOLD, focusId);
    // A share that is no number would be stored invalid: it is refused
    // with its range message like a share out of range.
    const CNum6 capitalShare = ParseShare(fields.capital);
    // An empty share is neither invalid nor valid and passes here. The parent company relies on
    // this, since its capital field is blank.
    if (capitalShare.IsInvalid() || (capitalShare.IsValid() && !ShareInRange(capitalShare)))
        return RefuseStruktur("Moderbolagets andel av aktierna måste ligga mellan 0 och 100%", IDC_SCH_CAPITAL, focusId);
    const CNum6 votesShare = ParseShare(fields.votes);
    if (votesShare.IsInvalid() || (votesShare.IsValid() && !ShareInRange(votesShare)))
        return RefuseStruktur("Andel röster måste ligga mellan 0 och 100%", IDC_SCH_VOTES, focusId);
    return true;
}

void StoreStrukturChange(const StrukturChangeFields& fields, CBolag& company) {
    company.m_nRoll = fields.role;
    // Id 0 is stored for a company without an owner; FieldsOfCompany reads it back as no parent
    // chosen.
    company.m_nModerID = fields.parentChosen ? fields.parentId : 0;
    company.m_strNamn = fields.name;
    company.m_strRapportNamn = fields.reportName;
    company.m_strKortNamn = fields.shortName;
    company.m_strOrgNr = fields.orgNr;
    company.SetTyp(fields.form.c_str());
    company.m_strKundNr = fields.kundNr;
    company.SetValuta(fields.currency.c_str());
    const CNum6 capital = ParseShare(fields.capital);
    // Capital is rounded to six decimals and votes to two: 33.3333333 is kept as 33.333333 in the
    // first and as 33.33 in the second.
    company.m_Andel.CopyRounded(capital, false, 6);
    const CNum6 votes = ParseShare(fields.votes);
    company.m_Rostandel.CopyRounded(votes, false, 2);
    company.m_ForvDatum.SetText(fields.acquired);
    company.m_SaljDatum.SetText(fields.sold);
    company.m_strKommentar = fields.comment;
    company.SetVisaISamtrakTabla(fields.showGroupTable);
    company.SetVisaIFtgTabla(fields.showCompanyTable);
}

CString StrukturRowText(const CBolagHanterare& list, const CBolag& company) {
    const CBolag* parent = list.GetModerBolag();
    CString role = company.GetRollText(false);
    // When the list has no parent company, every row of another role gets the star.
    if (!company.IsModer() && (!parent || company.m_nModerID != parent->m_nID)) role = "*" + role;
    return role + "\t" + company.m_strNamn + "\t" + company.m_strValuta + "\t" + company.m_strOrgNr + "\t" +
           company.m_strKundNr + "\t";
}

bool IsForeignCurrencyCode(const CString& code) { return !code.IsEmpty() && code.CompareNoCase("SEK") != 0; }

int FindClientMatch(const std::vector<ClientCompany>& clients, const CBolag& company) {
    for (size_t i = 0; i < clients.size(); ++i) {
        const ClientCompany& client = clients[i];
        // A client organisation number decides alone: if it differs, the company is no match even
        // when the names agree.
        if (!client.orgNr.IsEmpty() ? client.orgNr == company.m_strOrgNr : client.name == company.m_strNamn)
            return static_cast<int>(i);
    }
    return -1;
}

void TransferClientCompanies(const std::vector<ClientCompany>& clients, const std::vector<bool>& ticked,
                             CBolagHanterare& list) {
    // The two vectors run in parallel; a client without a tick entry is left out.
    for (size_t i = 0; i < clients.size() && i < ticked.size(); ++i) {
        if (!ticked[i]) continue;
        const ClientCompany& client = clients[i];
        CBolag* match = nullptr;
        // The lookup covers the whole client list, ticked or not, so a structure company goes to
        // the first client that fits it. A later client fitting the same company does not take it
        // over.
        for (int k = 0; k < list.GetSize() && !match; ++k)
            if (FindClientMatch(clients, *list.GetAt(k)) == static_cast<int>(i)) match = list.GetAt(k);
        if (match) {
            match->m_strKundNr = client.kundNr;
            match->m_strOrgNr = client.orgNr;
            // Both comparisons need the old name, so m_strNamn must be overwritten last.
            if (match->m_strKortNamn.CompareNoCase(match->m_strNamn) == 0) match->m_strKortNamn = client.name;
            if (match->m_strRapportNamn.CompareNoCase(match->m_strNamn) == 0) match->m_strRapportNamn = client.name;
            match->m_strNamn = client.name;
            continue;
        }
        // A launch-data record is copied whole; without one, the name and numbers are filled in
        // below.
        auto company = client.record ? std::make_unique<CBolag>(*client.record) : std::make_unique<CBolag>();
        if (!client.record) {
            company->m_strNamn = client.name;
            company->m_strOrgNr = client.orgNr;
            company->m_strKundNr = client.kundNr;
        }
        // A copied id comes from another list and could collide here, so a new one is drawn before
        // the company is added.
        company->m_nID = list.GetNextBolagID();
        company->m_Kolumner.ClearValues();
        // The list takes ownership; the local pointer is empty from here on.
        list.Add(std::move(company));
    }
}

CString CheckNewCurrencyCode(const CString& code, CValutaData& table) {
    if (code.IsEmpty()) return "Måste ange valutakod";
    if (table.FindValuta(code.c_str()) >= 0) return FormatString("Fanns redan en valuta med valutakoden %s", code);
    return CString();
}

bool AskRemoveCurrency(const CString& code, const CBolagHanterare& companies) {
    for (int i = 0; i < companies.GetSize(); ++i) {
        const CBolag* company = companies.GetAt(i);
        // The first company using the code leads to the return below, so one question is asked
        // however many companies use it.
        if (company->m_strValuta.CompareNoCase(code) != 0) continue;
        const CString text = FormatString(
            "Valutakoden %s är vald för företaget %s. Om du tar bort valutakoden kommer omräkning inte kunna ske. "
            "Ska valutan %s tas bort?",
            code, company->m_strNamn, code);
        return PQuestionBox(text.c_str(), "&OK;&Avbryt", 2, 2, 0) == 1;
    }
    return PQuestionBox(FormatString("Ska valutan '%s' tas bort?", code).c_str(), "Ok;Avbryt", 2, 2, 0) == 1;
}
