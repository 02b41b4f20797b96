/*
 * Exchanges XML documents with the account-mapping component and keeps the answers for lookup.
 * SendMappingCommand carries each command: it builds the document, runs a new component, checks
 * the reply and hands back the payload. CBaskontoplan fetches the base accounts and the chart when
 * constructed, and KopplaKonton then fills the mapped accounts and their index; the lookups read
 * these lists and send nothing. The free functions at the end name mapping-table files, have the
 * component load and save them, and read their headers.
 */
#include "model/services/Baskontoplan.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "foundation/env/EnvFunctions.h"
#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "foundation/values/OrgNo.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "model/services/ShellServices.h"

namespace {

const char* const kMappingXmlDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
// Laid out like the errors ReadCommandReply joins, with a number, a tab and a text. It has no
// details field, so ShowReplyError shows the text followed by empty parentheses.
const char* const kWrongReply = "-1\tFelaktigt svar från XELDBokf";

// A number from the start of a text, as the documents write them: blanks,
// a sign and digits; 0 when the text begins with none.
int ReadLeadingInt(const CString& text) {
    // strtol sets errno on overflow but does not clear it, so an earlier ERANGE would otherwise
    // make a good number look too large.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Both tests are needed: where long is 32 bits an overflow shows in errno alone, where it is
    // 64 bits in the comparison. "3000000000" gives INT_MAX either way.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return value < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(value);
}

// Walks the children of "/Accounting/Accounts" of a document: every child
// node is an account, and each of its children is offered to the visitor by
// name and text.
template <class Start, class Field, class Finish>
void WalkAccounts(const CPXmlNode& document, Start start, Field field, Finish finish) {
    const CPXmlNode accounts = document.Child("Accounting").Child("Accounts");
    for (CPXmlNode account = accounts.FirstChild(); account; account = account.NextSibling()) {
        start();
        for (CPXmlNode child = account.FirstChild(); child; child = child.NextSibling()) field(child.Name(), child.Text());
        finish();
    }
}

// The same of a text; false when it is no XML.
template <class Start, class Field, class Finish>
bool WalkAccountText(const CString& text, Start start, Field field, Finish finish) {
    CPXMLReader reader;
    if (!reader.Load(text)) return false;
    WalkAccounts(reader.Document(), start, field, finish);
    return true;
}

// Reads the base-account list or a chart; false when the text is no XML.
bool ReadKontoLista(const CString& text, std::vector<CKopplingsKontoInfo>& list) {
    list.clear();
    CKopplingsKontoInfo info;
    (void)WalkAccountText(
        text, [&] { info = CKopplingsKontoInfo(); },
        [&](const CString& name, const CString& value) {
            // Both names set the number, so one reader serves the base-account list and the chart.
            // An account with both elements keeps the later one.
            if (name.CompareNoCase("BaseId") == 0 || name.CompareNoCase("Id") == 0) info.m_nKonto = ReadLeadingInt(value);
            else if (name.CompareNoCase("Name") == 0) info.m_strNamn = value;
            else if (name.CompareNoCase("SRU") == 0) info.m_nSru = ReadLeadingInt(value);
            else if (name.CompareNoCase("SRU2") == 0) info.m_nSru2 = ReadLeadingInt(value);
        },
        [&] { list.push_back(info); });
    return true;
}

// Of duplicates the first in the list is found. The pointer goes into the vector, so it must not
// be kept past the next fetch of that list.
const CKopplingsKontoInfo* FindInList(const std::vector<CKopplingsKontoInfo>& list, int number) {
    for (const CKopplingsKontoInfo& info : list)
        if (info.m_nKonto == number) return &info;
    return nullptr;
}

CString KeywordOrEubas(int planType) {
    const CString keyword = GetKontoplanKeyword(planType);
    // Just the "no chart" type falls back to EUBAS; any other type without a keyword gives an
    // empty text.
    return planType == kKontoplanIngen ? CString("EUBAS") : keyword;
}

// Field n (from 0) of a tab-separated text; empty when it has fewer.
CString ReplyErrorField(const CString& text, int n) {
    // For field 1 of "5\tText\tMer" the loop moves start from 0 to 2, past the first tab; the next
    // tab is at 6, so four characters from 2 give "Text".
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int tab = text.Find('\t', start);
        if (tab < 0) return CString();
        start = tab + 1;
    }
    const int end = text.Find('\t', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// The warning of a failed reply: the component's text with its details in
// parentheses, or a text without fields as it stands.
void ShowReplyError(const CString& error) {
    if (error.IsEmpty() || error.Find('\t') >= 0)
        MessageWarning(FormatString("%s\n(%s)", ReplyErrorField(error, 1), ReplyErrorField(error, 2)));
    else
        MessageWarning(error);
}

}  // namespace

CString GetKontoplanKeyword(int planType) {
    switch (planType) {
    case kKontoplanBas95: return "BAS95";
    case kKontoplanEubas: return "EUBAS";
    case kKontoplanNe2007: return "NE2007";
    default: return CString();
    }
}

// The commands ------------------------------------------------------------------

CString BuildMappingCommand(const char* command, const std::vector<MappingCommandParameter>& parameters,
                            const char* dataName, const CString& data) {
    CPXmlWriter w;
    w.Append(kMappingXmlDeclaration);
    w.StartElement("document");
    w.AddAttribute("version", "1");
    w.CloseStartTag();
    w.StartElement("field");
    w.AddAttribute("type", "Kommando");
    w.CloseStartTag();
    // ReadCommandReply expects the reply to carry this same name, in any case, and rejects it
    // otherwise.
    w.AddParameter("Namn", command);
    for (const MappingCommandParameter& p : parameters) w.AddParameter(p.name, p.value);
    w.EndElement("field");
    // With a null dataName the data is left out altogether, whatever the text holds.
    if (dataName) {
        w.StartElement("field");
        w.AddAttribute("type", "Data");
        w.CloseStartTag();
        // The data can be an XML document itself, as the one from BuildKontonDocument. CDATA
        // carries it as text, so its elements do not become part of the command.
        w.AddParameterCData(dataName, data);
        w.EndElement("field");
    }
    w.EndElement("document");
    // The buffer is a member, not a local variable, so a plain return would copy it.
    return std::move(w.buffer);
}

// Uses the same Accounting, Accounts and account levels that WalkAccounts reads in the replies.
// The numbers go out in the order given, duplicates included.
CString BuildKontonDocument(const std::vector<int>& numbers, int planType) {
    CPXmlWriter w;
    w.Append(kMappingXmlDeclaration);
    w.StartElement("Accounting");
    w.CloseStartTag();
    w.StartElement("Accounts");
    w.AddAttribute("chartOfAccountsType", KeywordOrEubas(planType));
    w.CloseStartTag();
    for (int number : numbers) {
        w.StartElement("Account");
        w.CloseStartTag();
        w.AddElement("Id", number);
        w.EndElement("Account");
    }
    w.EndElement("Accounts");
    w.EndElement("Accounting");
    return std::move(w.buffer);
}

HRESULT CreateMappingComponent(std::unique_ptr<IMappingComponent>& component) {
    return CreateComponent(kMappingComponentClassId, component);
}

// Gives true with the payload, or false with an error of tab-separated number, text and details
// that ShowReplyError takes apart again.
bool ReadCommandReply(const CString& command, const CString& reply, CString& dataOrError) {
    CPXMLReader reader;
    // A reply that is no XML has no name: it is not the command's reply.
    if (!reader.Load(reply)) {
        dataOrError = kWrongReply;
        return false;
    }
    const CPXmlNode document = reader.Document().Child("document");
    // The text of the first parameter of that name in any field, as
    // "/document/field/parameter[@name = 'name']" selects it; false when
    // there is none.
    auto parameter = [&](const char* name, CString& text) {
        for (CPXmlNode field = document.Child("field"); field; field = field.Next("field")) {
            if (const CPXmlNode found = field.Child("parameter", "name", name)) {
                text = found.Text();
                return true;
            }
        }
        return false;
    };
    CString name;
    CString status;
    if (!parameter("Namn", name) || name.CompareNoCase(command) != 0 || !parameter("Status", status)) {
        dataOrError = kWrongReply;
        return false;
    }
    if (status.CompareNoCase("OK") == 0) {
        // The payload: the first child of the first child of the first Data
        // field, whatever their kinds; nothing without one.
        const CPXmlNode payload = document.Child("field", "type", "Data").FirstChild().FirstChild();
        // An OK without a payload still succeeds, with empty data.
        dataOrError = payload.Text();
        return true;
    }
    // The lookup leaves its text alone when the parameter is missing, so these start values are
    // the fallbacks. A reply with just the text "Fel" gives "-1\tFel\t".
    CString number = "-1";
    CString text;
    CString details;
    parameter("Felnr", number);
    parameter("Feltext", text);
    parameter("Feldetaljer", details);
    dataOrError = number + "\t" + text + "\t" + details;
    return false;
}

bool SendMappingCommand(const char* command, const std::vector<MappingCommandParameter>& parameters,
                        const char* dataName, const CString& data, CString& replyData) {
    // Emptied before anything can fail, so a false result never leaves data of an earlier command
    // with the caller.
    replyData.Empty();
    const CString text = BuildMappingCommand(command, parameters, dataName, data);
    std::unique_ptr<IMappingComponent> component;
    HRESULT hr = CreateMappingComponent(component);
    // Without the interface the call goes through an empty pointer.
    if (hr == E_NOINTERFACE) hr = E_POINTER;
    if (FAILED(hr)) {
        MessageWarning(FormatString("%x: %s", hr, GetSystemErrorText(hr)));
        return false;
    }
    CString reply;
    hr = component->Execute(text, reply);
    // Released before the reply is judged, so no component is held while a warning is on the
    // screen. The next command creates its own.
    component.reset();
    if (FAILED(hr)) return false;
    CString dataOrError;
    // The reply goes to a local text first because it may be an error, which must not reach the
    // caller as data.
    if (!ReadCommandReply(command, reply, dataOrError)) {
        ShowReplyError(dataOrError);
        return false;
    }
    replyData = std::move(dataOrError);
    return true;
}

// The client ------------------------------------------------------------------------

CBaskontoplan::CBaskontoplan(bool noFetch, int planType) {
    // The lists stay empty here, so the lookups find nothing until the fetch functions are called.
    if (noFetch) return;
    // HamtaKontoplan takes the type from this field, so it has to be set before the fetch. The
    // results of both fetches are dropped: a failed one shows as an empty list.
    m_nPlanTyp = planType;
    HamtaBaskonton();
    HamtaKontoplan();
    m_nPlanTyp = 0;
}

bool CBaskontoplan::HamtaBaskonton() {
    CString data;
    // On failure the earlier text and list stay as they were; they are replaced once a reply has
    // been accepted.
    if (!SendMappingCommand("HämtaBaskonton", {}, nullptr, CString(), data)) return false;
    m_strBaskonton = data;
    return ReadKontoLista(data, m_baskonton);
}

bool CBaskontoplan::HamtaKontoplan() {
    CString data;
    if (!SendMappingCommand("HämtaKontoplan", {{"Kontoplanstyp", KeywordOrEubas(m_nPlanTyp)}}, nullptr, CString(),
                            data))
        return false;
    m_strKontoplan = data;
    return ReadKontoLista(data, m_kontoplan);
}

bool CBaskontoplan::KopplaKonton(const std::vector<int>& numbers) {
    // Cleared before the command, so after a failure, or a call without numbers, no account counts
    // as mapped. The text of the last reply is kept in those cases.
    m_kopplade.clear();
    m_koppladeIndex.clear();
    if (numbers.empty()) return false;
    CString data;
    if (!SendMappingCommand("KopplaKonton", {}, "Konton", BuildKontonDocument(numbers, m_nPlanTyp), data))
        return false;
    m_strKopplade = std::move(data);
    ReadKopplade(m_strKopplade);
    return true;
}

bool CBaskontoplan::ReadKopplade(const CString& text) {
    CPXMLReader reader;
    const bool read = reader.Load(text);
    // Called after a failed load too, since this is the step that drops the earlier mappings.
    ReadKopplade(reader.Document());
    return read;
}

void CBaskontoplan::ReadKopplade(const CPXmlNode& document) {
    m_kopplade.clear();
    m_koppladeIndex.clear();
    // Shared by the three callbacks and reset at the start of each account, so an element missing
    // in one account does not inherit the value of the one before.
    CKoppladeKonto konto;
    WalkAccounts(
        document, [&] { konto = CKoppladeKonto(); },
        [&](const CString& name, const CString& value) {
            if (name.CompareNoCase("Id") == 0) konto.m_nKonto = ReadLeadingInt(value);
            else if (name.CompareNoCase("BaseId") == 0) konto.m_nBaskonto = ReadLeadingInt(value);
            else if (name.CompareNoCase("BaseIdK") == 0) konto.m_nKreditBaskonto = ReadLeadingInt(value);
            else if (name.CompareNoCase("Name") == 0) konto.m_strNamn = value;
        },
        [&] {
            // The size before the push is the position the account is about to get, so this must
            // come first. try_emplace keeps the first of duplicates: a second account 1910 enters
            // the list, but lookups still find the earlier one. Positions are stored rather than
            // pointers because the vector moves its elements as it grows.
            m_koppladeIndex.try_emplace(konto.m_nKonto, m_kopplade.size());
            m_kopplade.push_back(konto);
        });
}

// The pointer is good until the mappings are read again, which clears the vector.
const CKoppladeKonto* CBaskontoplan::FindKopplad(int account) const {
    const auto found = m_koppladeIndex.find(account);
    return found == m_koppladeIndex.end() ? nullptr : &m_kopplade[found->second];
}

bool CBaskontoplan::GetBaskonto(int index, CKopplingsKontoInfo* out) const {
    // On a bad index or a null pointer the caller's record is left untouched.
    if (!out || index < 0 || index >= GetBaskontoCount()) return false;
    *out = m_baskonton[static_cast<size_t>(index)];
    return true;
}

bool CBaskontoplan::GetKontoplanKonto(int index, CKopplingsKontoInfo* out) const {
    if (!out || index < 0 || index >= GetKontoplanCount()) return false;
    *out = m_kontoplan[static_cast<size_t>(index)];
    return true;
}

bool CBaskontoplan::FindBaskonto(int number, CKopplingsKontoInfo* out) const {
    const CKopplingsKontoInfo* info = FindInList(m_baskonton, number);
    // A null out gives false even when the account exists, so this cannot serve as a bare test for
    // existence.
    if (!info || !out) return false;
    *out = *info;
    return true;
}

CString CBaskontoplan::GetBaskontoName(int number) const {
    const CKopplingsKontoInfo* info = FindInList(m_baskonton, number);
    return info ? info->m_strNamn : CString();
}

CString CBaskontoplan::GetKontoplanKontoName(int number) const {
    const CKopplingsKontoInfo* info = FindInList(m_kontoplan, number);
    return info ? info->m_strNamn : CString();
}

// When the base account is unknown both numbers keep the caller's values.
bool CBaskontoplan::GetBaskontoSRU(int number, int& sru, int& sru2) const {
    const CKopplingsKontoInfo* info = FindInList(m_baskonton, number);
    if (!info) return false;
    sru = info->m_nSru;
    sru2 = info->m_nSru2;
    return true;
}

// False has two causes: an unknown account, where the outputs are untouched, and a known one
// without any base account, where both are set to -1. One side is enough for true, as with base
// account 1930 and credit -1.
bool CBaskontoplan::GetKoppling(int account, int& baskonto, int& kreditBaskonto) const {
    const CKoppladeKonto* konto = FindKopplad(account);
    if (!konto) return false;
    baskonto = konto->m_nBaskonto;
    kreditBaskonto = konto->m_nKreditBaskonto;
    return baskonto != -1 || kreditBaskonto != -1;
}

int CBaskontoplan::GetBaseId(int account) const {
    int baskonto = -1;
    int kredit = -1;
    // Can be -1 although GetKoppling succeeds, when the account has a credit base account alone.
    return GetKoppling(account, baskonto, kredit) ? baskonto : -1;
}

int CBaskontoplan::GetBaseIdK(int account) const {
    int baskonto = -1;
    int kredit = -1;
    return GetKoppling(account, baskonto, kredit) ? kredit : -1;
}

int CBaskontoplan::GetKopplingInfo(int account, int& sru, int& sru2, CString& name) const {
    const CKoppladeKonto* konto = FindKopplad(account);
    if (!konto) return -1;
    name = konto->m_strNamn;
    // The result is dropped: if the base account is not in the fetched list, the two SRU numbers
    // keep what the caller put there, so they should be set beforehand.
    GetBaskontoSRU(konto->m_nBaskonto, sru, sru2);
    // This can be -1 as well, the same answer as for an unknown account; the name has then been
    // set, which it is not for an unknown one.
    return konto->m_nBaskonto;
}

// Mapping-table files --------------------------------------------------------------

CString MappingTablePeriod(const CPDate& first, const CPDate& last) {
    return FormatString("%s-%s", first.Format(2, 0), last.Format(2, 0));
}

CString MappingTableFileName(const CString& folder, const CString& orgNr, const CString& period) {
    CString path = folder;
    AddBackslash(path);
    if (ShellServices().standalone) {
        // A standalone file name needs the organisation number to tell companies apart. The empty
        // path is the refusal that SparaKopplingstabell tests for.
        if (orgNr.IsEmpty()) return CString();
        CString safeOrgNr = orgNr;
        // A slash in the number would be read as a folder separator: "5566/77" becomes "5566_77".
        safeOrgNr.Replace('/', '_');
        safeOrgNr.Replace('\\', '_');
        return path + FormatString("Kopplingstabell_%s_%s.IKT", safeOrgNr, period);
    }
    // The organisation number is ignored here, so the same folder and period give the same file
    // for any company.
    return path + FormatString("Kopplingstabell_%s.IKT", period);
}

// The component opens the file; just its name is sent, and the table comes back as the payload.
bool LaddaKopplingstabell(const CString& fileName, CString& data) {
    return SendMappingCommand("LaddaKopplingstabell", {{"Filnamn", fileName}}, nullptr, CString(), data);
}

bool SparaKopplingstabell(const CString& folder, const CString& orgNr, const CString& period, const CString& data) {
    const CString fileName = MappingTableFileName(folder, orgNr, period);
    // Without a file name no command is sent and no warning is shown.
    if (fileName.IsEmpty()) return false;
    CString reply;
    return SendMappingCommand("SparaKopplingstabell", {{"Filnamn", fileName}}, "Kopplingstabell", data, reply);
}

bool ReadMappingTableHeader(const CString& table, CString& companyName, CPOrgNo& orgNr, CString& chartType) {
    CPXMLReader reader;
    // A text that cannot be loaded leaves the three outputs as they were.
    return reader.Load(table) && ReadMappingTableHeader(reader.Document(), companyName, orgNr, chartType);
}

bool ReadMappingTableHeader(const CPXmlNode& table, CString& companyName, CPOrgNo& orgNr, CString& chartType) {
    const CPXmlNode first = table.Child("Accounting").Child("Accounts");
    if (!first) return false;
    // The attribute of the first Accounts element that has it (as
    // "/Accounting/Accounts[@name]" selects it); false when none has.
    auto attribute = [&](const char* name, CString& value) {
        // Each attribute is searched for on its own, so with several Accounts elements the company
        // name may come from one and the chart type from another.
        for (CPXmlNode accounts = first; accounts; accounts = accounts.Next("Accounts"))
            if (accounts.Attribute(name, value)) return true;
        return false;
    };
    CString value;
    if (attribute("chartOfAccountsType", value)) chartType = value;
    if (attribute("companyName", value)) companyName = value;
    if (attribute("organizationalNumber", value)) orgNr.SetText(value, 1);
    // Tests the caller's text, which stays unchanged when the table names no type. It must be
    // passed empty for true to mean that the table has one.
    return !chartType.IsEmpty();
}

bool ReadMappingTableSaved(const CString& fileName, CString& savedBy, CPDate& savedOn) {
    CPXMLReader reader;
    // Reads the file directly, without the component. Until the node is found the outputs are
    // untouched.
    if (!reader.LoadFile(fileName) || !reader.SelectNode("/Accounting/Accounts")) return false;
    savedBy = reader.GetAttribute("savedBy");
    savedOn.SetText(reader.GetAttribute("savedOn"));
    // Both outputs are overwritten by now, so a file with a name but no usable date gives false
    // and still changes savedBy.
    return !savedBy.IsEmpty() && savedOn.IsSet();
}
