// CAutomationApplication: one automation object as a caller sees it, with
// its three methods, each an XML text in and an XML text out (cp1252 both
// ways), and the lock that lets one caller at a time use the program.
//
// A reply is one line:
//   <?xml version="1.0" encoding="ISO-8859-1" ?>
//   <XELDSamtrakCOM Program="Pelgo Samtrak" Version='<FileVersion>'>
//   the method's body
//   </XELDSamtrakCOM>
// and every body ends with <Info Status='OK|FEL|VARNING' ErrorText='...'>
// </Info> (DoSamtrakExport puts Path before Status). Attribute values are
// escaped by the program's XML writer and quoted with apostrophes.
//
// A request is any document whose root "XELDSamtrakCOM" holds an "Info";
// only that element's attributes are read (Path, OrgNr, KundNr,
// RakenskapsAr, Export) and a missing one counts as empty. It is parsed
// without DTD, entities or network. A request longer than
// kMaxAutomationRequest bytes, one that does not parse (nesting too deep
// among others) or one whose KundNr could not be a folder name answers
// "Felaktiga inparametrar." and changes nothing.
//
// Calls that need a group opened (GetSamtrakInfo with RakenskapsAr "JA",
// DoSamtrakExport) open and close it in a program started for automation,
// and only a folder that holds group accounts: any other folder is neither
// locked nor written into. A program the user works in is never changed by
// a call: it keeps its group, mode, caller name and data root, and answers
// only for the group open in its window, from that group as it stands;
// anything else is "FEL" with the cannot-open text.
//
// The lock is the file "JqComLock.dat" in the user's private runtime folder
// (GetAutomationRuntimeFolder), taken at the first call with an exclusive
// flock and held until the object goes. A second object, in this program
// or another, is refused while one holds it.
#pragma once

#include "platform/CString.h"

class CAutomationHost;

inline constexpr int kMaxAutomationRequest = 64 * 1024;

inline constexpr const char* kAutomationOneCallerText = "Pelgo Samtrak kan bara anropas av ett program i taget.";
inline constexpr const char* kAutomationBadInputText = "Felaktiga inparametrar.";
inline constexpr const char* kAutomationUnreachableText =
    "Kan inte komma åt Samtraksdata i %d Samtrak. Eventuellt används filerna redan av andra användare.";
inline constexpr const char* kAutomationCannotOpenText =
    "Kan inte komma åt Samtraksdata. Eventuellt används filerna redan av en annan användare.";
inline constexpr const char* kAutomationTemplateExportFailedText = "Export av mallfil misslyckades.";
inline constexpr const char* kAutomationNoTempFolderText = "Kan ej skapa temporär datakatalog.";

// The user's private runtime folder (GetPrivateRuntimeFolder,
// foundation/files/RuntimeFolder.h), where the lock and the exports lie.
// The program that fetched an export removes it (DeleteFetchedFile).
CString GetAutomationRuntimeFolder();

// Makes the first free folder "XELDSamtrakComTemp<n>" (n from 0) in the
// base folder with mode 0700; any existing entry of a name, a link or not,
// is passed over. False when none can be made.
bool MakeAutomationTempFolder(const CString& baseFolder, CString& folder);

// The exclusive lock on "JqComLock.dat".
class CAutomationLock {
public:
    CAutomationLock() = default;
    ~CAutomationLock();
    CAutomationLock(const CAutomationLock&) = delete;
    CAutomationLock& operator=(const CAutomationLock&) = delete;

    // Opens the file (created with mode 0600 when missing, never truncated,
    // never through a link) and takes the lock without waiting; true when
    // held. A held lock answers true again.
    bool Take(const CString& path);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

class CAutomationApplication {
public:
    explicit CAutomationApplication(CAutomationHost& host);
    ~CAutomationApplication();
    CAutomationApplication(const CAutomationApplication&) = delete;
    CAutomationApplication& operator=(const CAutomationApplication&) = delete;

    CString GetSamtrakVersion();
    CString GetSamtrakInfo(const CString& request);
    CString DoSamtrakExport(const CString& request);

    bool HoldsLock() const { return m_lock.IsHeld(); }

private:
    bool TakeLock();
    CString Reply(const CString& body) const;

    CAutomationHost& m_host;
    CAutomationLock m_lock;
};

// The Info element: "<Info", Path when given, Status, ErrorText, "></Info>".
CString BuildAutomationInfo(const char* status, const CString& errorText, const CString* path = nullptr);
