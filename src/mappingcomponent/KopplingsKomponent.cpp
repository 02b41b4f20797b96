#include "mappingcomponent/KopplingsKomponent.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/env/EnvFunctions.h"
#include "foundation/format/StrUtil.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "mappingcomponent/BaseChart.h"
#include "platform/CharCase.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace {

const char* const kKomponentDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// What a command answers: its payload, or its failure.
struct KomponentSvar {
    bool ok = true;
    CString data;
    bool hasData = false;
    int felnr = 0;
    CString feltext;
    CString feldetaljer;

    static KomponentSvar Data(CString payload) {
        KomponentSvar svar;
        svar.data = std::move(payload);
        svar.hasData = true;
        return svar;
    }
    static KomponentSvar Fel(int number, CString text, CString details) {
        KomponentSvar svar;
        svar.ok = false;
        svar.felnr = number;
        svar.feltext = std::move(text);
        svar.feldetaljer = std::move(details);
        return svar;
    }
};

// The reply document. The payload is written as escaped text, not CDATA: a
// reader turns the line ends of character data into line feeds, but a
// carriage return written as a reference comes back as it was sent.
CString BuildKomponentReply(const CString& name, const KomponentSvar& svar) {
    CPXmlWriter w;
    w.Append(kKomponentDeclaration);
    w.StartElement("document");
    w.AddAttribute("version", "1");
    w.CloseStartTag();
    w.StartElement("field");
    w.AddAttribute("type", "Svar");
    w.CloseStartTag();
    w.AddParameter("Namn", name);
    if (svar.ok) {
        w.AddParameter("Status", "OK");
    } else {
        w.AddParameter("Status", "FEL");
        w.AddParameter("Felnr", FormatString("%d", svar.felnr));
        w.AddParameter("Feltext", svar.feltext);
        w.AddParameter("Feldetaljer", svar.feldetaljer);
    }
    w.EndElement("field");
    if (svar.ok && svar.hasData) {
        w.StartElement("field");
        w.AddAttribute("type", "Data");
        w.CloseStartTag();
        w.AddParameter("Data", svar.data);
        w.EndElement("field");
    }
    w.EndElement("document");
    return std::move(w.buffer);
}

// The text of a parameter of the command field, as
// "/document/field[@type='Kommando']/parameter[@name='name']" selects it:
// the first of that name in any Kommando field; empty when there is none.
CString KommandoParameter(const CPXmlNode& document, const char* name) {
    for (CPXmlNode field = document.Child("field", "type", "Kommando"); field; field = field.Next("field", "type", "Kommando"))
        if (const CPXmlNode parameter = field.Child("parameter", "name", name)) return parameter.Text();
    return CString();
}

// The data of the command as it was sent. A reader would turn its carriage
// returns into line feeds, so the CDATA sections of the Data field's first
// parameter are taken from the text itself; a value that is no CDATA is the
// parsed text.
CString KommandoData(const CPXmlNode& document, const CString& command) {
    const std::string_view text = command.view();
    size_t field = 0;
    while ((field = text.find("<field", field)) != std::string_view::npos) {
        const size_t tagEnd = text.find('>', field);
        if (tagEnd == std::string_view::npos) break;
        const std::string_view tag = text.substr(field, tagEnd - field);
        field = tagEnd;
        if (tag.find("type='Data'") == std::string_view::npos && tag.find("type=\"Data\"") == std::string_view::npos)
            continue;
        const size_t parameter = text.find("<parameter", tagEnd);
        const size_t valueStart = parameter == std::string_view::npos ? parameter : text.find('>', parameter);
        if (valueStart == std::string_view::npos) break;
        size_t at = valueStart + 1;
        if (text.compare(at, 9, "<![CDATA[") != 0) break;
        std::string data;
        while (text.compare(at, 9, "<![CDATA[") == 0) {
            const size_t end = text.find("]]>", at + 9);
            if (end == std::string_view::npos) return CString();
            data.append(text.substr(at + 9, end - at - 9));
            at = end + 3;
        }
        return CString(std::move(data));
    }
    // The first parameter of any Data field.
    for (CPXmlNode field = document.Child("field", "type", "Data"); field; field = field.Next("field", "type", "Data"))
        if (const CPXmlNode parameter = field.Child("parameter")) return parameter.Text();
    return CString();
}

// An account-list document of the chart; baseIds writes BaseId (the base
// accounts), otherwise Id (a plan's chart).
CString BuildChartDocument(const CString& chartType, bool baseIds) {
    CPXmlWriter w;
    w.Append(kKomponentDeclaration);
    w.StartElement("Accounting");
    w.CloseStartTag();
    w.StartElement("Accounts");
    if (!chartType.IsEmpty()) w.AddAttribute("chartOfAccountsType", chartType);
    w.CloseStartTag();
    for (const CBaseChartAccount& account : GetBaseChart()) {
        w.StartElement("Account");
        w.CloseStartTag();
        w.AddElement(baseIds ? "BaseId" : "Id", account.number);
        w.AddElement("Name", account.name);
        w.AddElement("SRU", 0);
        w.AddElement("SRU2", 0);
        w.EndElement("Account");
    }
    w.EndElement("Accounts");
    w.EndElement("Accounting");
    return std::move(w.buffer);
}

// The base account a number maps to: its first four digits when it is
// longer, when the chart holds them.
const CBaseChartAccount* BaseAccountFor(int number) {
    if (number <= 0) return nullptr;
    int reduced = number;
    while (reduced >= 10000) reduced /= 10;
    return FindBaseChartAccount(reduced);
}

// The chart type and the "Id" text of each child of "/Accounting/Accounts"
// (the last "Id" of a child counts; empty without one); false when the list
// cannot be read.
bool KomponentKontoLista(const CString& konton, CString& chartType, std::vector<CString>& ids) {
    CPXMLReader list;
    if (!list.Load(konton)) return false;
    const CPXmlNode accounts = list.Document().Child("Accounting").Child("Accounts");
    if (!accounts) return false;
    if (!accounts.Attribute("chartOfAccountsType", chartType)) chartType.Empty();
    for (CPXmlNode account = accounts.FirstChild(); account; account = account.NextSibling()) {
        CString id;
        for (CPXmlNode child = account.FirstChild(); child; child = child.NextSibling())
            if (child.Name().CompareNoCase("Id") == 0) id = child.Text();
        ids.push_back(std::move(id));
    }
    return true;
}

KomponentSvar MapNumbers(const CString& konton) {
    CString chartType;
    std::vector<CString> ids;
    if (!KomponentKontoLista(konton, chartType, ids))
        return KomponentSvar::Fel(kKomponentFelKommando, "Kontolistan kunde inte läsas.", CString());
    CPXmlWriter w;
    w.Append(kKomponentDeclaration);
    w.StartElement("Accounting");
    w.CloseStartTag();
    w.StartElement("Accounts");
    w.AddAttribute("chartOfAccountsType", chartType);
    w.CloseStartTag();
    for (const CString& id : ids) {
        int number = 0;  // as for a text without digits
        (void)ReadAccountNumber(id, number);
        const CBaseChartAccount* base = BaseAccountFor(number);
        w.StartElement("Account");
        w.CloseStartTag();
        w.AddElement("Id", number);
        w.AddElement("BaseId", base ? base->number : -1);
        w.AddElement("BaseIdK", -1);
        w.AddElement("Name", base ? base->name : CString());
        w.EndElement("Account");
    }
    w.EndElement("Accounts");
    w.EndElement("Accounting");
    return KomponentSvar::Data(std::move(w.buffer));
}

CString SystemReason(int osError) { return GetSystemErrorText(osError != 0 ? osError : EIO); }

KomponentSvar LoadTableFile(const CString& path) {
    if (path.IsEmpty()) return KomponentSvar::Fel(kKomponentFelFilnamn, "Filnamn saknas.", CString());
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        if (error.m_lOsError == ENOENT || error.m_lOsError == ENOTDIR)
            return KomponentSvar::Fel(kKomponentFelSaknas, "Kopplingstabellen finns inte.", path);
        return KomponentSvar::Fel(kKomponentFelLasning,
                                  "Kopplingstabellen kunde inte läsas. " +
                                      SystemReason(static_cast<int>(error.m_lOsError)),
                                  path);
    }
    std::string bytes;
    try {
        char buffer[65536];
        for (unsigned n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
        file.Close();
    } catch (const CFileException& e) {
        file.Abort();
        return KomponentSvar::Fel(kKomponentFelLasning,
                                  "Kopplingstabellen kunde inte läsas. " + SystemReason(static_cast<int>(e.m_lOsError)),
                                  path);
    }
    const CString table(std::move(bytes));
    CPXMLReader reader;
    const bool accounts = reader.Load(table) && reader.Document().Child("Accounting").Child("Accounts");
    if (!accounts) return KomponentSvar::Fel(kKomponentFelSkadad, "Filen är ingen kopplingstabell.", path);
    return KomponentSvar::Data(table);
}

KomponentSvar SaveTableFile(const CString& path, const CString& data) {
    if (path.IsEmpty()) return KomponentSvar::Fel(kKomponentFelFilnamn, "Filnamn saknas.", CString());
    auto failed = [&](int osError) {
        return KomponentSvar::Fel(kKomponentFelSkrivning,
                                  "Kopplingstabellen kunde inte sparas. " + SystemReason(osError), path);
    };
    // Written in full under a private name, then renamed over the table in
    // one step: a failure leaves the old table as it was.
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreatePrivate | CFile::modeWrite | CFile::typeBinary, &error))
        return failed(static_cast<int>(error.m_lOsError));
    const CString temp = file.GetFilePath();
    try {
        file.Write(data.c_str(), static_cast<unsigned>(data.GetLength()));
        file.Flush();
        file.Close();
    } catch (const CFileException& e) {
        file.Abort();
        (void)filesys::DeleteFile(temp);
        return failed(static_cast<int>(e.m_lOsError));
    }
    if (!filesys::Rename(temp, path, true)) {
        const int osError = errno;
        (void)filesys::DeleteFile(temp);
        return failed(osError);
    }
    return KomponentSvar();
}

}  // namespace

HRESULT CKopplingsKomponent::Execute(const CString& command, CString& reply) {
    CPXMLReader reader;
    const CPXmlNode document = reader.Load(command) ? reader.Document().Child("document") : CPXmlNode();
    const CString name = KommandoParameter(document, "Namn");
    KomponentSvar svar;
    if (name.IsEmpty()) {
        svar = KomponentSvar::Fel(kKomponentFelKommando, "Kommandot kunde inte läsas.", CString());
    } else if (name == "HämtaBaskonton") {
        svar = KomponentSvar::Data(BuildChartDocument(CString(), true));
    } else if (name == "HämtaKontoplan") {
        svar = KomponentSvar::Data(BuildChartDocument(KommandoParameter(document, "Kontoplanstyp"), false));
    } else if (name == "KopplaKonton") {
        svar = MapNumbers(KommandoData(document, command));
    } else if (name == "SparaKopplingstabell") {
        svar = SaveTableFile(KommandoParameter(document, "Filnamn"), KommandoData(document, command));
    } else if (name == "LaddaKopplingstabell") {
        svar = LoadTableFile(KommandoParameter(document, "Filnamn"));
    } else {
        svar = KomponentSvar::Fel(kKomponentFelOkant, "Okänt kommando.", name);
    }
    reply = BuildKomponentReply(name, svar);
    return S_OK;
}

void RegisterMappingComponent() {
    RegisterComponent(kMappingComponentClassId, CString(), [] { return std::make_unique<CKopplingsKomponent>(); });
}
