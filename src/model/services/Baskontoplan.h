// The program's side of the mapping-table component (MappingComponent.h):
// CBaskontoplan sends the component its commands and keeps what it answered
// (the base accounts, the chart of a plan type, the mapped accounts); the
// free functions load and save a mapping table through it and read the
// header and the saving date of a table.
//
// Every command is one XML document (cp1252; declared iso-8859-1):
//   <?xml version="1.0" encoding="iso-8859-1"?><document version='1'>
//   <field type='Kommando'>
//   <parameter name='Namn'>command</parameter>
//   <parameter name='name'>value</parameter>          (further parameters)
//   </field>
//   <field type='Data'>                                (commands with data)
//   <parameter name='name'><![CDATA[data]]></parameter>
//   </field>
//   </document>
// every line after the first ending in CR LF. The reply echoes the command's
// name ("Namn"), has a "Status" ("OK", or an error with "Felnr", "Feltext"
// and "Feldetaljer") and carries its payload as the text inside the first
// child of its Data field.
//
// Account lists travel as account-list documents: "Accounting" holding
// "Accounts" (attributes chartOfAccountsType, savedBy, savedOn, companyName,
// organizationalNumber), one child per account with the children "Id",
// "BaseId", "BaseIdK", "Name", "BaseName", "BaseNameK", "SRU" and "SRU2";
// names are matched without regard to case, numbers read from the start of
// their text. A mapping table (".IKT") is such a document.
//
// Failures are shown as warnings: a component that cannot be created as
// "%x: %s" (the status code and its text), an error reply as its error text
// and, in parentheses on the next line, its details. Everything here runs on
// the GUI thread.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "model/services/MappingComponent.h"
#include "platform/CString.h"

class CPDate;
class CPOrgNo;
class CPXmlNode;

// The plan types of a chart of accounts.
enum KontoplanTyp : int {
    kKontoplanIngen = 0,
    kKontoplanBas95 = 1,
    kKontoplanEubas = 2,
    kKontoplanNe2007 = 3,
};

// "BAS95", "EUBAS", "NE2007" for the plan types 1 to 3; empty for any other.
CString GetKontoplanKeyword(int planType);

// One account of the base-account list or of a chart of accounts.
struct CKopplingsKontoInfo {
    int m_nKonto = 0;
    CString m_strNamn;
    int m_nSru = 0;
    int m_nSru2 = 0;
};

// One account as the component (or a mapping table) maps it; -1 for none.
struct CKoppladeKonto {
    int m_nKonto = -1;
    int m_nBaskonto = -1;
    // Applies in place of the base account when the balance is not above zero.
    int m_nKreditBaskonto = -1;
    CString m_strNamn;
};

class CBaskontoplan {
public:
    // Empty lists. Unless noFetch, fetches the base accounts and the chart of
    // planType (the results count for nothing; a failure has been shown)
    // and sets the plan type back to 0; the owner sets the type it needs.
    CBaskontoplan(bool noFetch, int planType);
    CBaskontoplan(const CBaskontoplan&) = delete;
    CBaskontoplan& operator=(const CBaskontoplan&) = delete;

    int GetPlanTyp() const { return m_nPlanTyp; }
    void SetPlanTyp(int planType) { m_nPlanTyp = planType; }

    // The commands; each true when the component answered "OK". The lists
    // and the texts are replaced only by a successful answer of their kind.
    bool HamtaBaskonton();
    // The chart of the plan type ("EUBAS" for type 0).
    bool HamtaKontoplan();
    // Empties the mapped accounts, then asks the component to map the
    // numbers under the plan type ("EUBAS" for type 0). An empty array sends
    // nothing and answers false.
    bool KopplaKonton(const std::vector<int>& numbers);
    // Empties the mapped accounts and fills them from an account-list
    // document; false when the text is no XML.
    bool ReadKopplade(const CString& text);
    // The same from a document already loaded (one that is empty leaves the
    // list empty).
    void ReadKopplade(const CPXmlNode& document);

    // The entry at index (from 0); false beyond the list or without out.
    bool GetBaskonto(int index, CKopplingsKontoInfo* out) const;
    bool GetKontoplanKonto(int index, CKopplingsKontoInfo* out) const;
    // The first base account with the number; false when none or without out.
    bool FindBaskonto(int number, CKopplingsKontoInfo* out) const;
    // The name of the first base account (chart account) with the number;
    // empty when none.
    CString GetBaskontoName(int number) const;
    CString GetKontoplanKontoName(int number) const;
    // The SRU codes of the first base account with the number; false, the
    // outputs untouched, when none.
    bool GetBaskontoSRU(int number, int& sru, int& sru2) const;
    // The first mapped account with the number (the search stops there):
    // its base and credit base account; true when either is not -1. False
    // when no entry has the number.
    bool GetKoppling(int account, int& baskonto, int& kreditBaskonto) const;
    int GetBaseId(int account) const;
    int GetBaseIdK(int account) const;
    // The first mapped account with the number: its base account, its name
    // and the SRU codes of that base account in the base-account list (the
    // outputs untouched when the list lacks it); -1, outputs untouched, when
    // no entry has the number.
    int GetKopplingInfo(int account, int& sru, int& sru2, CString& name) const;

    int GetBaskontoCount() const { return static_cast<int>(m_baskonton.size()); }
    int GetKontoplanCount() const { return static_cast<int>(m_kontoplan.size()); }
    const std::vector<CKoppladeKonto>& GetKopplade() const { return m_kopplade; }
    // The Data texts of the last successful answers.
    const CString& GetBaskontoText() const { return m_strBaskonton; }
    const CString& GetKontoplanText() const { return m_strKontoplan; }
    const CString& GetKoppladeText() const { return m_strKopplade; }

private:
    // The first mapped account with the number; null when none has it.
    const CKoppladeKonto* FindKopplad(int account) const;

    CString m_strBaskonton;
    CString m_strKontoplan;
    CString m_strKopplade;
    std::vector<CKopplingsKontoInfo> m_baskonton;
    std::vector<CKopplingsKontoInfo> m_kontoplan;
    std::vector<CKoppladeKonto> m_kopplade;
    // The place in m_kopplade of the first entry of each number: an import
    // asks for every account of a chart of thousands.
    std::unordered_map<int, size_t> m_koppladeIndex;
    int m_nPlanTyp = 0;
};

// One parameter of a command.
struct MappingCommandParameter {
    const char* name;
    CString value;
};

// The command document (see the top of the file); data is sent only when
// dataName is given.
CString BuildMappingCommand(const char* command, const std::vector<MappingCommandParameter>& parameters,
                            const char* dataName, const CString& data);
// The "Konton" data of "KopplaKonton": the numbers under the plan type's
// keyword ("EUBAS" for type 0).
CString BuildKontonDocument(const std::vector<int>& numbers, int planType);

// Creates one instance of the component: S_OK and the interface, or the
// failing code and an empty pointer.
HRESULT CreateMappingComponent(std::unique_ptr<IMappingComponent>& component);

// Reads a reply to the command: true and the Data text ("" when the reply
// carries none), or false and the error text "Felnr\tFeltext\tFeldetaljer"
// ("-1\tFelaktigt svar från XELDBokf" for a reply that is not the command's
// or has no status).
bool ReadCommandReply(const CString& command, const CString& reply, CString& dataOrError);

// Sends the command, reads the reply and shows what failed; true and the Data
// text when the component answered "OK".
bool SendMappingCommand(const char* command, const std::vector<MappingCommandParameter>& parameters,
                        const char* dataName, const CString& data, CString& replyData);

// The period of a mapping table: the first and the last day as YYYYMMDD,
// joined by "-"; empty for a date that is not set.
CString MappingTablePeriod(const CPDate& first, const CPDate& last);
// The full name of a mapping table in the folder: standalone
// "Kopplingstabell_<orgNr>_<period>.IKT" (a '/' or '\' of the organisation
// number becomes '_', so that it cannot name another folder), otherwise
// "Kopplingstabell_<period>.IKT". Standalone without an organisation number
// there is no name (empty).
CString MappingTableFileName(const CString& folder, const CString& orgNr, const CString& period);

// Asks the component for the mapping table of the file: true and the table
// as an account-list document.
bool LaddaKopplingstabell(const CString& fileName, CString& data);
// Saves the table through the component under MappingTableFileName; false,
// nothing sent, when there is no name.
bool SparaKopplingstabell(const CString& folder, const CString& orgNr, const CString& period, const CString& data);

// The header of a table given as text: the chart of accounts, the company's
// name and its organisation number (attributes that are missing leave their
// outputs unchanged); true when the chart is not empty.
bool ReadMappingTableHeader(const CString& table, CString& companyName, CPOrgNo& orgNr, CString& chartType);
// The same of a table already loaded (its document node).
bool ReadMappingTableHeader(const CPXmlNode& table, CString& companyName, CPOrgNo& orgNr, CString& chartType);
// The saving program and date, read from the file itself; true only when
// both are there and the date is a date.
bool ReadMappingTableSaved(const CString& fileName, CString& savedBy, CPDate& savedOn);
