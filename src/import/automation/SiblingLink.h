// The client side of the automation links to the two sibling programs
// (AutomationObject.h): the requests, the call, the replies and the
// customer number and folders the requests carry. The dialogs in which the
// user picks a company and a closing (dialogs/OpenSiblingCOM.h) are built
// on it.
//
// A request is one line: the declaration
//   <?xml version="1.0" encoding="ISO-8859-1" ?>
// then <Root><Info, the attributes as name='value' (escaped, apostrophes
// too), >, </Info></Root>, where Root is "XELDBokslutCOM" or
// "XELDSamtrakCOM".
//
// A reply holds, under the same root:
//   Info       Status ("FEL", any case, is a failure), ErrorText (shown
//              whenever it is set), Path (the file an export wrote)
//   Companies  Path (the program's data folder); each child element, of
//              any name: Directory (the company's folder) and Name; each
//              child of a company: Directory (a closing's folder)
#pragma once

#include <memory>
#include <span>

#include "import/automation/AutomationObject.h"
#include "import/sources/XmlReader2.h"
#include "platform/CString.h"

// One sibling program: its ProgID, the name the user knows it by and the
// root element of its documents.
struct SiblingProgram {
    const char* progId;
    const char* productName;
    const char* rootElement;
};
// "XELDBokslut.Application", "Pelgo Saldex", "XELDBokslutCOM".
const SiblingProgram& YearEndProgram();
// "XELDSamtrak.Application", "Pelgo Samtrak", "XELDSamtrakCOM".
const SiblingProgram& SamtrakProgram();

// One attribute of a request's Info element.
struct SiblingAttribute {
    const char* name;
    CString value;
};
CString BuildSiblingRequest(const SiblingProgram& program, std::span<const SiblingAttribute> attributes);

// One automation call to a sibling program, in its steps: Create makes the
// object (failure: "Funktionen kräver att <program> 2004 eller senare är
// installerad.", collected in collect mode); Invoke calls a method under
// the wait cursor (the general failure code shows "Kunde ej anropa
// <program>." and an object's own failure its text; the reply is then
// empty); Release lets the object go. The object lives for the call only.
class CSiblingCall {
public:
    explicit CSiblingCall(const SiblingProgram& program);
    ~CSiblingCall();
    CSiblingCall(const CSiblingCall&) = delete;
    CSiblingCall& operator=(const CSiblingCall&) = delete;

    bool Create();
    // The status code of the call (E_POINTER without an object).
    HRESULT Invoke(int dispatchId, const CString& request, CString& reply);
    void Release();

    // The longest text of an object's own failure that is shown.
    static constexpr int kMaxErrorText = 255;

private:
    const SiblingProgram& m_program;
    std::unique_ptr<IAutomationObject> m_object;
};

// The text that tells that the program is missing.
CString SiblingMissingText(const SiblingProgram& program);

// The reader of a sibling program's reply.
class CSiblingReplyReader : public CXMLReader2 {
public:
    explicit CSiblingReplyReader(const SiblingProgram& program) : m_program(program) {}

    // Companies Path.
    CString GetCompaniesPath();
    // Each company as its Directory, a blank when that is not empty, and its
    // Name, joined by tabs; folders (may be null) gets the Directory values
    // joined by tabs.
    CString GetCompanyList(CString* folders);
    // The Directory of each child of the company at the index, joined by
    // tabs.
    CString GetClosingFolders(int companyIndex);
    // Info Path.
    CString GetInfoPath();
    // Whether Info Status is "FEL" (any case); errorText gets ErrorText.
    bool GetStatus(CString& errorText);

private:
    CString Path(const char* rest) const;

    const SiblingProgram& m_program;
};

// The year-end program's and the other installation's readers.
class CBokslutCOMXMLReader : public CSiblingReplyReader {
public:
    CBokslutCOMXMLReader() : CSiblingReplyReader(YearEndProgram()) {}
};
class CSamtrakCOMXMLReader : public CSiblingReplyReader {
public:
    CSamtrakCOMXMLReader() : CSiblingReplyReader(SamtrakProgram()) {}
};

// True when the reply tells of a failure: it is empty, does not load
// ("Vid läsing av buffert. Felkod %d") or its Status is "FEL". An ErrorText
// is shown first whenever it is set ("Felmeddelande från <program>:\n\n%s").
bool CheckReplyStatus(const SiblingProgram& program, const CString& reply);
// Info Path of a reply; empty when the reply does not load.
CString GetExportPathFromReply(const SiblingProgram& program, const CString& reply);

// The customer number of the year-end program's requests: send is false
// when the program runs standalone (no KundNr); under the client-manager
// program the dialog's number, or with customer-number translation the
// value the launch data's customer list gives it. False, told with "Kan
// inte hämta uppgifter för kund %s eftersom denna inte finns upplagd i
// %s.", when the list does not hold it.
bool ResolveYearEndCustomerNumber(const CString& dialogNumber, bool& send, CString& number);
// The same for the other installation: with translation the name of the
// last folder of the launch data's client data folder ("KlientData"); it
// cannot fail.
CString ResolveSamtrakCustomerNumber(const CString& dialogNumber, bool& send);

// The folder an export request names: the data folder, the company's folder
// (given only when the dialog has no customer number) and the closing, each
// part joined with one '/', a part that is empty or begins with '/' after
// the path's final '/' is taken away.
CString JoinSiblingFolder(const CString& dataFolder, const CString& companyFolder, bool withCompany,
                          const CString& closing);
void AppendSiblingFolderPart(CString& path, const CString& part);

// A path with repeated '/' made single and "." and ".." parts resolved.
CString NormaliseFolderPath(const CString& path);
// A folder chosen below the client base folder: true when the normalised
// folder lies in the normalised base folder (a prefix, letter case not
// counting). dataFolder gets the base folder in folder form and
// customerNumber the name of the first level below it (empty for the base
// folder itself).
bool SplitClientFolder(const CString& folder, const CString& baseFolder, CString& dataFolder,
                       CString& customerNumber);

// Lets the called program's window come to the front; other programs'
// windows cannot be found here, so nothing changes.
void BringProgramWindowForward(const char* title);
