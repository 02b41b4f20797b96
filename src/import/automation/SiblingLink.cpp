/*
 * Carries out the exchange with a sibling program as XML text. A request is built from a
 * SiblingProgram and a list of attributes, CSiblingCall creates the automation object and passes
 * the request to it, and the reply string goes through CheckReplyStatus before CSiblingReplyReader
 * takes companies, closings or an export path from it. Create has to succeed before Invoke can
 * reach an object. The remaining functions work out the customer number and folder that a request
 * carries, and split a chosen folder back into those two parts.
 */
#include "import/automation/SiblingLink.h"

#include <exception>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/StrUtil.h"
#include "foundation/format/TextUtil.h"
#include "foundation/xml/XmlWriter.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "uiframework/desktop/PApp.h"

namespace {

// Calls and readers keep a reference to their SiblingProgram, not a copy, so these descriptions
// need static lifetime.
const SiblingProgram kYearEndProgram{kYearEndProgId, "Pelgo Saldex", "XELDBokslutCOM"};
const SiblingProgram kSamtrakProgram{kSamtrakProgId, "Pelgo Samtrak", "XELDSamtrakCOM"};

// The help id of the box that tells that the program is missing.
constexpr unsigned kSiblingMissingHelpId = 2;

// The element of the reply at a tab-joined index, walking the children of
// Companies.
CPXmlNode CompanyElement(CSiblingReplyReader& reader, const CString& companiesPath, int index) {
    // Without this test a negative index would skip the loop below and return the first company.
    // An index past the last company ends the loop early with an empty node.
    if (index < 0) return CPXmlNode();
    CPXmlNode company = FirstXmlChildElement(reader.SelectNode(companiesPath.c_str()));
    for (int i = 0; company && i < index; ++i) company = NextXmlSiblingElement(company);
    return company;
}

// The caller says which entry is first, because an empty list does not prove it: the first entry
// may itself be empty. The entries "" and "1001" give "\t1001", so the second one keeps position
// 1.
void AppendTabbed(CString& list, const CString& entry, bool first) {
    if (!first) list += '\t';
    list += entry;
}

}  // namespace

const SiblingProgram& YearEndProgram() { return kYearEndProgram; }

const SiblingProgram& SamtrakProgram() { return kSamtrakProgram; }

// The result has the form <XELDBokslutCOM><Info Path='/data/'
// KundNr='1001'></Info></XELDBokslutCOM> after the declaration. Attributes keep the order of the
// span.
CString BuildSiblingRequest(const SiblingProgram& program, std::span<const SiblingAttribute> attributes) {
    CPXmlWriter writer;
    writer.buffer = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
    writer.Append("<").Append(program.rootElement).Append(">");
    // StartElement leaves the tag open so that the attributes can follow; the ">" appended after
    // the loop closes it.
    writer.StartElement("Info");
    for (const SiblingAttribute& attribute : attributes) writer.AddAttribute(attribute.name, attribute.value);
    writer.Append(">").Append("</Info>");
    writer.Append("</").Append(program.rootElement).Append(">");
    return writer.buffer;
}

CString SiblingMissingText(const SiblingProgram& program) {
    return FormatString("Funktionen kräver att %s 2004 eller senare är installerad.", program.productName);
}

// CSiblingCall -----------------------------------------------------------------

CSiblingCall::CSiblingCall(const SiblingProgram& program) : m_program(program) {}

CSiblingCall::~CSiblingCall() = default;

// Any object from an earlier call is dropped first. On failure m_object is empty again and the
// user has been told, so callers just stop.
bool CSiblingCall::Create() {
    m_object.reset();
    if (SUCCEEDED(CreateComponent<IAutomationObject>(m_program.progId, m_object)) && m_object) return true;
    m_object.reset();
    // MessageWarning beeps, and collects the text in collect mode.
    MessageWarning(SiblingMissingText(m_program).c_str(), kSiblingMissingHelpId);
    return false;
}

// Failures end in three ways: no object gives E_POINTER without a message, an exception gives
// E_FAIL with its own text, and a returned E_FAIL gives a general message. Other status codes are
// handed back with no message, so the caller must still judge the reply.
HRESULT CSiblingCall::Invoke(int dispatchId, const CString& request, CString& reply) {
    reply.Empty();
    if (!m_object) return E_POINTER;
    HRESULT status = S_OK;
    CString failure;
    {
        // The inner block ends the wait cursor before a warning below is shown.
        CWaitCursorScope wait;
        BringProgramWindowForward(m_program.productName);
        try {
            status = m_object->Invoke(dispatchId, request, reply);
        } catch (const CAutomationError& error) {
            failure = error.GetText();
            // A non-empty failure text is what marks that an exception was caught, so an exception
            // without text needs a placeholder or it would pass as success.
            if (failure.IsEmpty()) failure = "?";
        } catch (const std::exception& error) {
            failure = error.what();
            if (failure.IsEmpty()) failure = "?";
        }
    }
    if (!failure.IsEmpty()) {
        // The object may have written part of a reply before it threw; callers must not read that.
        reply.Empty();
        MessageWarning(failure.Left(kMaxErrorText).c_str());
        return E_FAIL;
    }
    if (status == E_FAIL) {
        reply.Empty();
        MessageWarning(FormatString("Kunde ej anropa %s.", m_program.productName).c_str());
    }
    return status;
}

void CSiblingCall::Release() { m_object.reset(); }

// CSiblingReplyReader ----------------------------------------------------------

CString CSiblingReplyReader::Path(const char* rest) const { return CString(m_program.rootElement) + rest; }

CString CSiblingReplyReader::GetCompaniesPath() {
    return GetXmlAttribute(SelectNode(Path("/Companies").c_str()), "Path");
}

// The list and folders are built in step, so entry n of both belongs to the same company even when
// its Directory is empty. Directory "1001" and Name "Alfa" give "1001 Alfa"; without a Directory
// the entry is just "Alfa", with no leading blank.
CString CSiblingReplyReader::GetCompanyList(CString* folders) {
    CString list;
    if (folders) folders->Empty();
    bool first = true;
    for (CPXmlNode company = FirstXmlChildElement(SelectNode(Path("/Companies").c_str())); company;
         company = NextXmlSiblingElement(company), first = false) {
        const CString directory = GetXmlAttribute(company, "Directory");
        CString entry = directory;
        if (!directory.IsEmpty()) entry += ' ';
        entry += GetXmlAttribute(company, "Name");
        AppendTabbed(list, entry, first);
        if (folders) AppendTabbed(*folders, directory, first);
    }
    return list;
}

// The index counts the child elements of Companies from 0, the same order as GetCompanyList, so a
// position in that list can be passed straight in.
CString CSiblingReplyReader::GetClosingFolders(int companyIndex) {
    CString list;
    const CPXmlNode company = CompanyElement(*this, Path("/Companies"), companyIndex);
    bool first = true;
    for (CPXmlNode closing = FirstXmlChildElement(company); closing;
         closing = NextXmlSiblingElement(closing), first = false)
        AppendTabbed(list, GetXmlAttribute(closing, "Directory"), first);
    return list;
}

CString CSiblingReplyReader::GetInfoPath() { return GetXmlAttribute(SelectNode(Path("/Info").c_str()), "Path"); }

bool CSiblingReplyReader::GetStatus(CString& errorText) {
    const CPXmlNode info = SelectNode(Path("/Info").c_str());
    errorText = GetXmlAttribute(info, "ErrorText");
    // Only "FEL" counts as failure; any other Status value is taken as success.
    return GetXmlAttribute(info, "Status").CompareNoCase("FEL") == 0;
}

bool CheckReplyStatus(const SiblingProgram& program, const CString& reply) {
    // Invoke empties the reply on the failures it reports itself, so an empty reply counts as
    // failed here without a second message.
    if (reply.IsEmpty()) return true;
    CSiblingReplyReader reader(program);
    if (!reader.LoadXML(reply)) return true;
    CString errorText;
    const bool failed = reader.GetStatus(errorText);
    // The text is shown independently of the status: a reply with ErrorText but another Status
    // than "FEL" warns the user and still returns false.
    if (!errorText.IsEmpty())
        MessageWarning(FormatString("Felmeddelande från %s:\n\n%s", program.productName, errorText).c_str());
    return failed;
}

CString GetExportPathFromReply(const SiblingProgram& program, const CString& reply) {
    CSiblingReplyReader reader(program);
    if (!reader.LoadXML(reply)) return CString();
    return reader.GetInfoPath();
}

// Customer numbers ---------------------------------------------------------------

bool ResolveYearEndCustomerNumber(const CString& dialogNumber, bool& send, CString& number) {
    number.Empty();
    // send is settled before any return, so the caller can rely on it whatever the outcome.
    // Standalone is a success with an empty number.
    send = !ShellServices().standalone;
    if (!send) return true;
    if (!ShellServices().counselLink) {
        number = dialogNumber;
        return true;
    }
    const CKHAppData& launch = StartKHAppData();
    if (launch.LookupListValue(dialogNumber.c_str(), number)) return true;
    // The lookup may have touched number, so it is emptied again before the failure is reported.
    number.Empty();
    MessageWarning(FormatString("Kan inte hämta uppgifter för kund %s eftersom denna inte finns upplagd i %s.",
                                dialogNumber, launch.m_productName)
                       .c_str());
    return false;
}

CString ResolveSamtrakCustomerNumber(const CString& dialogNumber, bool& send) {
    send = !ShellServices().standalone;
    if (!send) return CString();
    if (!ShellServices().counselLink) return dialogNumber;
    CString clientData = StartKHAppData().m_clientData;
    // The final '/' must go before the search, or the name after the last slash would be empty.
    // "/klient/1001/" becomes "/klient/1001" and gives "1001"; a text without a slash is returned
    // whole.
    RemoveBackslash(clientData);
    const int slash = clientData.ReverseFind('/');
    return slash >= 0 ? clientData.Mid(slash + 1) : clientData;
}

// Folders ---------------------------------------------------------------------------

void AppendSiblingFolderPart(CString& path, const CString& part) {
    // An empty part still changes the path: "/data/" becomes "/data". A part with its own leading
    // '/' gets the same treatment, so that "/data/" and "/0412" give "/data/0412" and not a double
    // slash.
    if (part.IsEmpty() || part[0] == '/') {
        RemoveBackslash(path);
        path += part;
        return;
    }
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
    path += part;
}

// With "/data/", "1001" and "0412" the result is "/data/1001/0412", or "/data/0412" when
// withCompany is false.
CString JoinSiblingFolder(const CString& dataFolder, const CString& companyFolder, bool withCompany,
                          const CString& closing) {
    CString path = dataFolder;
    if (withCompany) AppendSiblingFolderPart(path, companyFolder);
    AppendSiblingFolderPart(path, closing);
    return path;
}

// Works on the text alone and does not look at the disk. "/a/./b//../c" collects a and b, drops b
// at ".." and gives "/a/c". A final '/' is lost, so callers that need folder form add it again.
CString NormaliseFolderPath(const CString& path) {
    const bool absolute = !path.IsEmpty() && path[0] == '/';
    std::vector<CString> parts;
    int start = 0;
    // The limit includes the length itself so that the text after the last '/' is handled too;
    // start then becomes length + 1 and the loop ends.
    while (start <= path.GetLength()) {
        int end = path.Find('/', start);
        if (end < 0) end = path.GetLength();
        const CString part = path.Mid(start, end - start);
        if (part == "..") {
            // A ".." that has nothing to remove is kept in a relative path, so "../../x" stays as
            // it is, but dropped at the root, where "/../x" becomes "/x".
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (!absolute) parts.push_back(part);
        } else if (!part.IsEmpty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    CString out = absolute ? CString("/") : CString();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '/';
        out += parts[i];
    }
    return out;
}

// Both outputs are empty whenever the result is false. With base "/data/k", the folder
// "/data/k/1001/0412" gives dataFolder "/data/k/" and customerNumber "1001".
bool SplitClientFolder(const CString& folder, const CString& baseFolder, CString& dataFolder,
                       CString& customerNumber) {
    dataFolder.Empty();
    customerNumber.Empty();
    if (baseFolder.IsEmpty() || folder.IsEmpty()) return false;
    CString base = NormaliseFolderPath(baseFolder);
    const CString chosen = NormaliseFolderPath(folder);
    // The final '/' on both sides makes the prefix test stop at a folder boundary: "/data/kx/"
    // does not begin with "/data/k/".
    AddBackslash(base);
    CString chosenFolder = chosen;
    AddBackslash(chosenFolder);
    // The base folder itself, or a folder inside it: never one whose name
    // merely holds the base folder's text.
    if (chosenFolder.GetLength() < base.GetLength() ||
        chosenFolder.Left(base.GetLength()).CompareNoCase(base) != 0)
        return false;
    dataFolder = base;
    const CString rest = chosenFolder.Mid(base.GetLength());
    const int slash = rest.Find('/');
    customerNumber = slash >= 0 ? rest.Left(slash) : rest;
    return true;
}

// The foreground right is handed over only when a window with that title is found.
void BringProgramWindowForward(const char* title) {
    if (FindWindowByTitle(title, false)) AllowForeground(title);
}
