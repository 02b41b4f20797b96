// CKHAppData: the launch data of the client-manager program: who the client
// is, its company details for the annual report, its board and its
// subsidiaries. The application keeps two instances, reached through
// ShellServices(): the launch data of this start and those of the open
// group, which the group data file stores as one block.
//
// The application shell fills this start's instance from the client
// manager's parameter file; until it does, both instances stay empty and the
// group writes the empty block.
//
// The block in the group data file: the texts of the member list below in
// its order (each a u16 length, the bytes and a NUL), the board record (its
// eight texts), the group's name, the subsidiaries as a company list record
// and the user values (an i32 count, then name and value of each pair).
// Reading applies the gates of the file version being read: postcode and
// town from version 101 (older files split the post address), the seat of
// the board from 94, the board's members and deputies from 94, its last two
// texts from 104, the user values from 99.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/values/DString.h"
#include "platform/CString.h"

class CBolagHanterare;
class CPCacheFile;
class CRecordReader;

class CKHAppData {
public:
    // The board: names of the managing director, the chairman, the
    // authorised and the approved auditor, the members and the deputies
    // (each joined with ", "), the employee representative and the deputy
    // auditor, in the order the block stores them.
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
    CKHAppData(const CKHAppData&) = delete;
    CKHAppData& operator=(const CKHAppData&) = delete;
    virtual ~CKHAppData();

    // Copies every member, the board, the subsidiaries and the user values.
    void CopyFrom(const CKHAppData& other);

    // The block of the group data file; false when the file reports a write
    // error.
    bool Save(CPCacheFile& file) const;
    // Reads the block with the gates of the version being read; false, the
    // file marked damaged and nothing changed, when it cannot be read.
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    CDString m_customerNo;
    CDString m_orgNo;
    CDString m_fiscalYear;
    CDString m_name;
    CDString m_address;
    CDString m_postAddress;
    CDString m_postcode;
    CDString m_town;
    CDString m_signature;
    CDString m_userName;
    CDString m_companyType;
    CDString m_extra;
    CDString m_contact;
    CDString m_visitAddress;
    CDString m_phone;
    CDString m_fax;
    CDString m_email;
    CDString m_category;
    CDString m_responsible;
    CDString m_sharesA;
    CDString m_sharesB;
    // Numbers held as text: the library's decimal character in memory, "."
    // in the block.
    CDString m_nominalA;
    CDString m_nominalB;
    CDString m_votesA;
    CDString m_votesB;
    CDString m_womenNow;
    CDString m_womenPrev;
    CDString m_menNow;
    CDString m_menPrev;
    CDString m_boardTown;
    CDString m_boardCount;
    Board m_board;
    CDString m_groupName;
    // The client's subsidiaries; a working list of its own.
    std::unique_ptr<CBolagHanterare> m_subsidiaries;
    // Name and value pairs kept with the group.
    std::vector<std::pair<CString, CString>> m_userValues;
    // The closing may be written (0: read only).
    int m_bReadWrite = 1;
};
