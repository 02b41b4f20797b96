// A mapping-table component for the tests of its callers, registered under
// the component's class id while a FakeMappingRegistration lives. It records
// every command, answers from a small chart and mapping the test fills, keeps
// saved tables in memory, and can be told to answer with a reply of the
// test's own or to fail the call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "model/services/Baskontoplan.h"
#include "model/services/MappingComponent.h"
#include "platform/ComponentRegistry.h"

namespace mappingtest {

// A reply document as the component writes it.
inline CString MakeReply(const CString& name, const CString& status, const CString* data,
                         const char* felnr = nullptr, const char* feltext = nullptr,
                         const char* feldetaljer = nullptr) {
    CPXmlWriter w;
    w.Append("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
    w.Append("<document version='1'>\r\n<field type='Svar'>\r\n");
    w.AddParameter("Namn", name);
    w.AddParameter("Status", status);
    if (felnr) w.AddParameter("Felnr", felnr);
    if (feltext) w.AddParameter("Feltext", feltext);
    if (feldetaljer) w.AddParameter("Feldetaljer", feldetaljer);
    w.Append("</field>\r\n");
    if (data) {
        w.Append("<field type='Data'>\r\n");
        w.AddParameterCData("Data", *data);
        w.Append("</field>\r\n");
    }
    w.Append("</document>\r\n");
    return w.buffer;
}

// An account-list document of base accounts (BaseId, Name, SRU, SRU2).
inline CString MakeKontoLista(const std::vector<CKopplingsKontoInfo>& accounts) {
    CPXmlWriter w;
    w.Append("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts>\r\n");
    for (const CKopplingsKontoInfo& a : accounts) {
        w.Append("<Account>\r\n");
        w.AddElement("BaseId", a.m_nKonto);
        w.AddElement("Name", a.m_strNamn);
        w.AddElement("SRU", a.m_nSru);
        w.AddElement("SRU2", a.m_nSru2);
        w.Append("</Account>\r\n");
    }
    w.Append("</Accounts>\r\n</Accounting>\r\n");
    return w.buffer;
}

struct FakeMappingState {
    // Every command text received, and its name.
    std::vector<CString> texts;
    std::vector<CString> names;
    // The chart type keyword of each "HämtaKontoplan" and "KopplaKonton".
    std::vector<CString> planKeywords;
    // The numbers of each "KopplaKonton".
    std::vector<std::vector<int>> sent;
    // The base accounts answered for every chart.
    std::vector<CKopplingsKontoInfo> baskonton;
    // Number -> base account and credit base account; numbers not here are
    // answered with -1 and -1.
    std::map<int, std::pair<int, int>> kopplingar;
    // Saved tables by file name.
    std::map<std::string, CString> tables;
    // When set, the reply to every command.
    std::function<CString(const CString& name, const CString& text)> reply;
    // The result of the call itself.
    HRESULT callResult = S_OK;
    int instances = 0;
};

class FakeMappingComponent : public IMappingComponent {
public:
    explicit FakeMappingComponent(FakeMappingState& state) : m_state(state) { ++m_state.instances; }

    HRESULT Execute(const CString& command, CString& reply) override {
        CPXMLReader reader;
        reader.Load(command);
        const CString name = Select(reader, "/document/field/parameter[@name='Namn']");
        m_state.texts.push_back(command);
        m_state.names.push_back(name);
        if (FAILED(m_state.callResult)) return m_state.callResult;
        if (m_state.reply) {
            reply = m_state.reply(name, command);
            return S_OK;
        }
        const CString data = Select(reader, "/document/field[@type='Data']/parameter");
        const CString fileName = Select(reader, "/document/field/parameter[@name='Filnamn']");
        if (name == "HämtaBaskonton") {
            const CString list = MakeKontoLista(m_state.baskonton);
            reply = MakeReply(name, "OK", &list);
        } else if (name == "HämtaKontoplan") {
            m_state.planKeywords.push_back(Select(reader, "/document/field/parameter[@name='Kontoplanstyp']"));
            const CString list = MakeKontoLista(m_state.baskonton);
            reply = MakeReply(name, "OK", &list);
        } else if (name == "KopplaKonton") {
            reply = Map(name, data);
        } else if (name == "SparaKopplingstabell") {
            m_state.tables[fileName.str()] = data;
            reply = MakeReply(name, "OK", nullptr);
        } else if (name == "LaddaKopplingstabell") {
            const auto it = m_state.tables.find(fileName.str());
            if (it == m_state.tables.end())
                reply = MakeReply(name, "FEL", nullptr, "3", "Kopplingstabellen finns inte.", fileName);
            else
                reply = MakeReply(name, "OK", &it->second);
        } else {
            reply = MakeReply(name, "FEL", nullptr, "1", "Okänt kommando.", name);
        }
        return S_OK;
    }

private:
    static CString Select(CPXMLReader& reader, const char* xpath) {
        return reader.SelectNode(xpath) ? reader.GetText() : CString();
    }

    CString Map(const CString& name, const CString& konton) {
        CPXMLReader list;
        list.Load(konton);
        list.SelectNode("/Accounting/Accounts");
        m_state.planKeywords.push_back(list.GetAttribute("chartOfAccountsType"));
        std::vector<int> numbers;
        CPXmlWriter w;
        w.Append("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts>\r\n");
        if (list.SelectNode("/Accounting/Accounts")) {
            for (CPXmlNode account = list.FirstChild(); account; account = list.NextSibling(account)) {
                list.FirstChild();
                const int number = std::atoi(list.GetText());
                list.currentNode = account;
                numbers.push_back(number);
                const auto it = m_state.kopplingar.find(number);
                w.Append("<Account>\r\n");
                w.AddElement("Id", number);
                w.AddElement("BaseId", it == m_state.kopplingar.end() ? -1 : it->second.first);
                w.AddElement("BaseIdK", it == m_state.kopplingar.end() ? -1 : it->second.second);
                w.Append("</Account>\r\n");
            }
        }
        w.Append("</Accounts>\r\n</Accounting>\r\n");
        m_state.sent.push_back(numbers);
        return MakeReply(name, "OK", &w.buffer);
    }

    FakeMappingState& m_state;
};

// The fake registered for the life of the object.
class FakeMappingRegistration {
public:
    FakeMappingRegistration()
        : m_registration(kMappingComponentClassId, "",
                         [this] { return std::make_unique<FakeMappingComponent>(state); }) {}
    FakeMappingState state;

private:
    CComponentRegistration m_registration;
};

}  // namespace mappingtest
