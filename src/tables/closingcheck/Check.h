// The closing check's findings: one finding (CCheck and its kinds, each
// knowing where the user repairs it), the list that collects them
// (CCheckList) and the checks that fill it.
//
// A finding is an error (kind 1, "Fel") or a warning (kind 2, "Varning").
// Findings with the same group key stand together: the list keeps the
// first one and chains every later one under it, so that a heading made in
// between does not split them. A top-level finding belongs to the owner of
// the list (CCheckOwner deletes them); a chained finding to the finding
// before it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "platform/CString.h"

class CCheck {
public:
    enum Kind : int { kFel = 1, kVarning = 2 };

    CCheck(int kind, int code, const char* message, const char* detail, int suggestion, int groupKey);
    CCheck(const CCheck&) = delete;
    CCheck& operator=(const CCheck&) = delete;
    // Deletes the chain after it.
    virtual ~CCheck();

    // Opens the place where the finding can be repaired.
    virtual void GoTo() = 0;
    virtual CString GetDetail() const { return m_strDetail; }
    virtual CString GetMessage() const { return m_strMessage; }
    virtual bool IsHeader() const { return false; }

    // The finding's message after its TAB (a heading's text up to it).
    CString GetMessageText() const;
    bool IsError() const { return m_nKind == kFel; }

    CString m_strMessage;   // TAB and the description; a heading's text without TAB
    CString m_strDetail;    // empty for headings
    bool m_bDone = false;   // marked as done by the user
    CPDate m_DoneDate;      // not set until marked
    CString m_strDoneBy;    // the signature of who marked it
    int m_nKind;
    int m_nSuggestion;      // string number of the suggested action; -1 for headings
    int m_nGroupKey;        // -1 for headings
    int m_nCode;            // 1 to 15; -1 for headings
    std::unique_ptr<CCheck> m_pNext;  // the next finding of the same group key
};

// A heading of the list ("Tablå", "Verifikationer", ...).
class CHeaderCheck : public CCheck {
public:
    CHeaderCheck(int kind, const char* heading) : CCheck(kind, -1, heading, "", -1, -1) {}
    void GoTo() override {}
    bool IsHeader() const override { return true; }
};

// An account on no company-table row (code 3) or with a balance and no
// base account (code 14): the company table of the company, and for code
// 14 the company's account mapping.
class COKopplatCheck : public CCheck {
public:
    COKopplatCheck(int code, const char* message, const char* detail, int suggestion, int groupKey, int companyId)
        : CCheck(kFel, code, message, detail, suggestion, groupKey), m_nBolagID(companyId) {}
    void GoTo() override;
    int m_nBolagID;
};

// A column that does not balance (codes 4 to 7): the company table of the
// company, or for the previous-year figures (company -1) their dialog of
// the side.
class CBalansCheck : public CCheck {
public:
    CBalansCheck(int code, const char* message, const char* detail, int suggestion, int groupKey, int companyId,
                 bool group)
        : CCheck(kFel, code, message, detail, suggestion, groupKey), m_nBolagID(companyId), m_bSamtrak(group) {}
    void GoTo() override;
    int m_nBolagID;
    bool m_bSamtrak;  // the group's figures (else the parent company's)
};

// A tax rate other than the normal one (code 15): the company table of
// the company and its settings.
class CBolagsskattCheck : public CCheck {
public:
    CBolagsskattCheck(const char* message, const char* detail, int suggestion, int groupKey, int companyId)
        : CCheck(kVarning, 15, message, detail, suggestion, groupKey), m_nBolagID(companyId) {}
    void GoTo() override;
    int m_nBolagID;
};

// A group voucher that does not balance (code 12): its document.
class CVerifCheck : public CCheck {
public:
    CVerifCheck(const char* message, const char* detail, int suggestion, int groupKey, int documentId)
        : CCheck(kFel, 12, message, detail, suggestion, groupKey), m_nDocID(documentId) {}
    void GoTo() override;
    int m_nDocID;
};

// A note that differs from its rows or lacks a reference (codes 1, 2, 8):
// the annual report on the note.
class CNotCheck : public CCheck {
public:
    CNotCheck(int code, const char* message, const char* detail, int suggestion, int groupKey, const char* note)
        : CCheck(kVarning, code, message, detail, suggestion, groupKey), m_strNot(note) {}
    void GoTo() override;
    CString m_strNot;
};

// The difference a note finding tells: the rows' amount (whole units, as
// the statement prints it) less the note's total (as the note prints it),
// with its sign, in thousands groups.
CString NoteDifferenceText(const CNum0& rows, const CNum& note);

// A fault of the statement templates (codes 9 to 11): the template editor
// of the side.
class CBrRrCheck : public CCheck {
public:
    CBrRrCheck(int code, const char* message, const char* detail, int suggestion, int groupKey, bool group)
        : CCheck(kFel, code, message, detail, suggestion, groupKey), m_bSamtrak(group) {}
    void GoTo() override;
    bool m_bSamtrak;
};

// A base account in two company-table rows (code 13): the company table.
class CTablaCheck : public CCheck {
public:
    CTablaCheck(const char* message, const char* detail, int suggestion, int groupKey)
        : CCheck(kFel, 13, message, detail, suggestion, groupKey) {}
    void GoTo() override;
};

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// A row id found on a second template row by the duplicate check.
struct RadIdClash {
    const CBrRrMallNodeInfo* row;
    CString id;
};

// The list of findings. It does not own them (see CCheckOwner).
class CCheckList {
public:
    // Chains the finding under the first one of its group key, else appends
    // it.
    void Add(CCheck* check);
    // Every top-level item is a heading (an empty list too).
    bool HasOnlyHeaders() const;

    const std::vector<CCheck*>& Items() const { return m_Items; }
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    void RemoveAll() { m_Items.clear(); }

    // The checks: each adds its findings and changes nothing else but the
    // placement of unplaced accounts and the templates' row amounts.
    void CheckBolagsskatt();                 // code 15
    void CheckUnmappedAccounts();            // codes 3 and 14
    void CheckColumnBalances();              // codes 4 to 7
    void CheckVerifBalance();                // code 12
    // Code 9 over the side's two templates. With an edited row and its new
    // row-id text, only clashes with those ids are found (and the edited
    // row itself is skipped). Each finding's row and id land in clashes
    // when given.
    bool CheckDuplicateRadId(bool group, const CBrRrMallNodeInfo* edited, const CString& editedRadIds,
                             std::vector<RadIdClash>* clashes = nullptr);
    void CheckMissingRadId(bool group);      // code 10
    void CheckRadIdWithSubRows(bool group, const CBrRrTreeNodePtrList* tree);  // code 11
    void CheckNotesWithoutReference();       // codes 1, 2 and 8

private:
    std::vector<CCheck*> m_Items;
};

// Code 13 on the list.
void CheckBaskontoInTwoRows(CCheckList& list);
// Its two steps: the base-account intervals of the table rows sorted by
// their first account (a row index, the first and the last account), and
// the finding for two neighbours of different rows that overlap.
struct BaskontoInterval {
    int row = 0;
    int from = 0;
    int to = 0;
};
std::vector<BaskontoInterval> CollectBaskontoIntervals();
void AddBaskontoInTwoRows(CCheckList& list, const BaskontoInterval& earlier, const BaskontoInterval& later);

// Owns the top-level findings of a list and deletes them (with their
// chains) when it goes.
class CCheckOwner {
public:
    CCheckOwner() = default;
    CCheckOwner(const CCheckOwner&) = delete;
    CCheckOwner& operator=(const CCheckOwner&) = delete;
    ~CCheckOwner() { Clear(); }
    void Clear();
    CCheckList& List() { return m_List; }
    const CCheckList& List() const { return m_List; }

private:
    CCheckList m_List;
};

// Where a finding sends the user: the places of the other subsystems,
// installed by the program (InstallTables) and replaced by tests. An empty
// entry does nothing.
struct CheckNavigation {
    // The company-table window on the company (-1 none) and row (-1 none);
    // with settings, then its settings dialog.
    std::function<void(int companyId, int row, bool settings)> openCompanyTable;
    // The account mapping of the company.
    std::function<void(int companyId)> editKoppling;
    // The previous-year figures of the group (true) or of the parent.
    std::function<void(bool group)> editPreviousYearValues;
    // The statement-template editor of the group (true) or of the parent.
    std::function<void(bool group)> editTemplate;
    // The worksheet or voucher with the id.
    std::function<void(int documentId)> openVerif;
    // The annual report on the note.
    std::function<void(const CString& note)> openAnnualReport;
};
CheckNavigation& ClosingCheckNavigation();
