// CKHAppData: the launch data the client-manager program hands over when it
// starts this program: who the client is, which folder holds its data, its
// company details for the annual report, its board and its subsidiaries.
//
// The application keeps two of them: the launch data of this start and the
// copy that belongs to the open group, which the group data file saves and
// loads. The model reaches both through ShellServices().
//
// A client-manager start carries "-k", a start key and the data folder on
// the command line; the details come from the parameter file "@Param.ini"
// (settings-file format, cp1252) in that folder, which is deleted once read:
//   [Klient]            the members' keys below, "AntalDotterbolag"
//   [Byra]              "GUID"
//   [Styrelse <n>]      "Namn", "VD", "Styrelseuppdrag"; n from 1 to "AntalStyrelse"
//   [DOTTER<n>]         "Namn", "OrgNr", "FtgTyp"; n from 1 to "AntalDotterbolag"
// Values are read up to 199 characters. Without "-k" the start is
// standalone: the program keeps its own data folder.
//
// Six members hold decimal numbers as text (m_nominalA, m_nominalB,
// m_womenNow, m_womenPrev, m_menNow, m_menPrev): with '.' as the decimal
// point in the parameter file and in the group data file, with the decimal
// character of the amounts' number settings in memory.
//
// The record in the group data file, every text in the typed stream's string
// form (u16 length, the bytes, a NUL):
//   m_customerNo, m_orgNo, m_fiscalYear, m_name, m_address, m_postAddress,
//   m_postcode, m_town (both from version 101), m_signature, m_userName,
//   m_companyType, m_extra, m_contact, m_visitAddress, m_phone, m_fax,
//   m_email, m_category, m_responsible, m_sharesA, m_sharesB, m_nominalA,
//   m_nominalB, m_votesA, m_votesB, m_womenNow, m_womenPrev, m_menNow,
//   m_menPrev, m_boardTown (from version 94), m_boardCount;
//   the board: its eight texts in order (members and deputies from version
//   94, employee representative and deputy auditor from version 104);
//   m_groupName and the subsidiaries (the company list's record), both from
//   version 32;
//   the user values (from version 99): i32 count, then name and value of
//   each pair.
// Older files get postcode and town from the post address, and the group
// name from the name.
#pragma once

#include <utility>
#include <vector>

#include "foundation/values/DString.h"
#include "model/company/BolagHanterare.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;
namespace profile {
class CProfileText;
}

class CKHAppData {
public:
    // The client's board: the names of the managing director, the chairman,
    // the authorised and the approved auditor, the members and the deputies
    // (lists of names joined with ", "), the employee representative and the
    // deputy auditor, in the order the group data file keeps them.
    struct Board {
        CDString md;
        CDString chairman;
        CDString authorisedAuditor;
        CDString approvedAuditor;
        CDString members;
        CDString deputies;
        CDString employeeRep;
        CDString deputyAuditor;
    };

    CKHAppData();
    virtual ~CKHAppData();
    CKHAppData(const CKHAppData&) = delete;
    CKHAppData& operator=(const CKHAppData&) = delete;

    // Reads the start parameters of a command line (see above). Without "-k"
    // (outside double quotes, at the start of a word): a standalone start;
    // the data folder becomes the data-files folder of the settings, created
    // when missing, and the answer is true. With it, the command line keeps
    // only what stood before "-k" (without trailing blanks) and the parameter
    // file is read and deleted with "@Param2.ini" and "@Param.dat". The answer
    // is false when the start is refused: no start key or no data folder, no
    // parameter file, or a parameter file whose "StartParam" is not the start
    // key or that lacks "KlientExe" or "KundNr". The file is read once; the
    // board and the subsidiaries come from the numbered sections it holds,
    // up to the counts it gives and at most kMaxParamSections of each.
    bool ReadStartParameters(CString& commandLine);
    static constexpr int kMaxParamSections = 1000;

    // Reads only the subsidiaries of a parameter file (its sections
    // "DOTTER<n>") in place of those held; nothing else is taken over and the
    // file stays. False, and the subsidiaries as they were, when the file
    // cannot be read.
    bool ReadSubsidiariesFromFile(const CString& path);

    // Copies every member, the board, the subsidiaries and the user values.
    void CopyFrom(const CKHAppData& other);

    // The record in the group data file (see above). Save reports whether
    // the file took it; Load reads under the gates of the version being read
    // and changes nothing unless the whole record was read (the file is then
    // marked damaged).
    bool Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    // The value of the first line of m_counselLinkValue whose key (before a
    // tab; lines end with CR LF) equals key without regard to case, with
    // every '-' removed. False when no line has the key.
    bool LookupListValue(const char* key, CString& value) const;

    // Writes the parameter file as it was read back to its place, so that a
    // program started next finds the same parameters. False when there is
    // none or it cannot be written (an older file then stays as it was).
    [[nodiscard]] bool WriteParamFile() const;

    int m_bFilling = 0;                 // set while start-up fills the object
    CDString m_dataFolder;              // the client's data folder, in folder form
    CString m_clientData;               // "KlientData"
    CDString m_clientExe;               // "KlientExe"
    CString m_productName = "Pelgo Byrex";  // "Produktnamn"; empty gives "XELD Klient"
    CString m_client;                   // "Klient"
    CString m_counselLinkVer;           // "CounselLinkVer"
    CDString m_baseDir;                 // "BasDir"
    CDString m_customerNo;              // "KundNr"
    CString m_comServer;                // "ComServer"
    CString m_comDatabaseInfo;          // "ComDatabaseInfo"
    CDString m_orgNo;                   // "OrgNr", in the written form when valid
    CDString m_fiscalYear;              // "Rakar"
    CDString m_name;                    // "Namn"
    CDString m_address;                 // "Adress"
    CDString m_postcode;                // "Postnummer"
    CDString m_town;                    // "Ort"
    CDString m_postAddress;             // "Postadress"
    CDString m_signature;               // "Signatur"
    CDString m_userName;                // "AnvandarNamn"
    CString m_userEmail;                // "AnvandarEpost"
    CDString m_companyType;             // "FtgTyp"
    CDString m_extra;                   // kept in the group data file only
    CDString m_contact;                 // "Kontakt": "Svensson, Anna" is kept as "Anna Svensson"
    CDString m_visitAddress;            // "Besoksadress"
    CDString m_phone;                   // "Telefon"
    CDString m_fax;                     // "Fax"
    CDString m_email;                   // "EPost"
    CDString m_category;                // "Kategori"
    CDString m_responsible;             // "Ansvarig"
    CDString m_sharesA;                 // "AntalA"
    CDString m_sharesB;                 // "AntalB"
    CDString m_nominalA;                // "NominelltA" (a decimal number)
    CDString m_nominalB;                // "NominelltB" (a decimal number)
    CDString m_votesA;                  // "RosterA"
    CDString m_votesB;                  // "RosterB"
    CDString m_womenNow;                // "KvinnorNuv" (a decimal number)
    CDString m_womenPrev;               // "KvinnorFg" (a decimal number)
    CDString m_menNow;                  // "ManNuv" (a decimal number)
    CDString m_menPrev;                 // "ManFg" (a decimal number)
    CDString m_boardCount;              // "AntalStyrelse"
    CDString m_boardTown;               // "StyrelseOrt"
    CDString m_bookkeepingExe;          // "BokforingExe"
    CDString m_bookkeepingDir;          // "BokforingDir"
    Board m_board;                      // the sections "Styrelse <n>"
    CString m_bureauGuid;               // "GUID" of section "Byra"
    CString m_counselLinkValue;         // the whole "@Param2.ini" of a CounselLink client
    int m_bReadWrite = 1;               // "LasSkriv" "W": the closing may be changed
    CString m_kTail;                    // the command line from "-k" on
    CString m_paramFile;                // the parameter file read
    CString m_paramText;                // its whole text as read
    CDString m_groupName;               // the name on the group's reports
    CBolagHanterare m_subsidiaries;     // the sections "DOTTER<n>"
    std::vector<std::pair<CString, CString>> m_userValues;  // name and value

private:
    void ReadClientSection(const profile::CProfileText& params);
    void ReadBoard(const profile::CProfileText& params);
    void ReadSubsidiaries(const profile::CProfileText& params);
};
