// The group structure's rules without a window: the checks and the store
// of the company dialog (template 106), the rows and checks of the
// structure page (105), the take-over of the client program's companies
// (179) and the check of a new currency (181).
#pragma once

#include <vector>

#include "platform/CString.h"

class CBolag;
class CBolagHanterare;
class CValuta;
class CValutaData;

// Control ids of the company dialog that its checks send the focus to.
enum StrukturChangeIds : int {
    IDC_SCH_NAME = 1149,
    IDC_SCH_REPORT_NAME = 1325,
    IDC_SCH_SHORT_NAME = 1374,
    IDC_SCH_ORGNR = 1317,
    IDC_SCH_FORM = 1318,
    IDC_SCH_KUNDNR = 1751,
    IDC_SCH_CURRENCY = 1542,
    IDC_SCH_ROLE_PARENT = 1312,
    IDC_SCH_ROLE_SUBGROUP = 1523,
    IDC_SCH_ROLE_SUBSIDIARY = 1313,
    IDC_SCH_ROLE_ASSOCIATED = 1315,
    IDC_SCH_PARENT = 1316,
    IDC_SCH_PARENT_LABEL = 1631,
    IDC_SCH_REPORT_NAME_LABEL = 1608,
    IDC_SCH_ACQUIRED = 1376,
    IDC_SCH_SOLD = 1729,
    IDC_SCH_CAPITAL = 1323,
    IDC_SCH_VOTES = 1324,
    IDC_SCH_COMMENT = 1322,
    IDC_SCH_SHOW_COMPANY_TABLE = 1798,
    IDC_SCH_SHOW_GROUP_TABLE = 1799,
    IDC_SCH_INFO = 1857,
    IDC_SCH_CAPITAL_MARK = 1765,
    IDC_SCH_CAPITAL_LABEL = 1766,
};

// The company dialog's fields as typed.
struct StrukturChangeFields {
    CString name;
    CString reportName;
    CString shortName;
    CString orgNr;
    CString form;            // "Aktiebolag", "Handels-/Kommanditbolag" or empty
    CString kundNr;
    CString currency;
    int role = 1;            // 0 parent, 1 subsidiary, 2 sub-group, 3 associated
    int parentId = 0;        // item data of the chosen parent entry; 0 the empty entry
    bool parentChosen = false;
    CString acquired;
    CString sold;
    CString capital;
    CString votes;
    CString comment;
    bool showCompanyTable = true;
    bool showGroupTable = true;
};

// The fields of a new company: parent company with prefill, else a
// subsidiary owned by the list's parent company, 100 % of the capital, both
// table boxes ticked, "SEK".
StrukturChangeFields NewStrukturFields(const CBolagHanterare& list, bool parentPrefill);
// The fields of an existing company.
StrukturChangeFields FieldsOfCompany(const CBolag& company);

// The dialog's checks on OK, in their order; the warning on an
// organisation number that is not Swedish asks "&Fortsätt ändå;Avbryt".
// Trims the name and the customer number. False with the message shown
// and the control to focus on any refusal.
bool CheckStrukturChange(StrukturChangeFields& fields, const CBolagHanterare& list, int ownId, int& focusId);
// Stores the fields into the company.
void StoreStrukturChange(const StrukturChangeFields& fields, CBolag& company);

// The row of a company in the structure page's list: role text (with "*"
// before it when the company is not owned by the parent company), name,
// currency, organisation number and customer number, each followed by a
// tab.
CString StrukturRowText(const CBolagHanterare& list, const CBolag& company);
// Whether a currency code makes a company foreign: not empty and not "SEK".
bool IsForeignCurrencyCode(const CString& code);

// One company of the client program as the update dialog lists it.
struct ClientCompany {
    int id = 0;
    CString name;
    CString orgNr;
    CString kundNr;
    const CBolag* record = nullptr;   // the launch data's company
};
// The first client company that matches the structure company: by
// organisation number when the client's has one, else by name (both
// exact); -1 when none.
int FindClientMatch(const std::vector<ClientCompany>& clients, const CBolag& company);
// The take-over of the ticked client companies: a matching structure
// company takes the client's numbers and names (the short and the report
// name only where they equalled the old name), any other client company is
// added as a copy with a new id and its value columns emptied.
void TransferClientCompanies(const std::vector<ClientCompany>& clients, const std::vector<bool>& ticked,
                             CBolagHanterare& list);

// The check of a new currency's code in a table: "Måste ange valutakod"
// or "Fanns redan en valuta med valutakoden %s"; empty when it may be
// added.
CString CheckNewCurrencyCode(const CString& code, CValutaData& table);
// The question before a currency goes: which company uses the code
// (letter case ignored), the first in list order, or the plain question.
// True when it may go.
bool AskRemoveCurrency(const CString& code, const CBolagHanterare& companies);
