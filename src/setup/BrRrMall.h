// The balance-sheet (BR) and income-statement (RR) row templates of the
// group: one template row (CBrRrMallNodeInfo) and one template
// (CBrRrTreeNodePtrList, and CBrRrSamtrakTreeNodePtrList, the class of the
// open group's four templates).
//
// A template is a flat list of rows in display order, each with its level;
// a row's parent is the nearest preceding row of a lower level. Every
// template ends with exactly one end row (type 6), at which every lookup
// stops. A row's unique id is the node's tag and is unique over the four
// templates of the open group.
//
// The template files (tagged text, cp1252, CR LF) are read and written in
// BrRrMallFile.cpp; the balances are computed from the group table and are
// never stored.
#pragma once

#include <memory>

#include "foundation/values/Num.h"
#include "printroad/print/PrintDataRTF.h"
#include "model/services/RowTemplates.h"
#include "platform/CString.h"
#include "uiframework/tree/TreeNodeList.h"

class CBrRrReportLink;
class CBrRrTreeNodePtrList;
class CMallLineReader;
class CRadIDHasKontoInfo;
class CSieFile;

// Row types.
enum BrRrRadTyp : int {
    kBrRrTopRubrik = 0,  // top heading (level 0)
    kBrRrRubrik = 1,     // heading or account row below the top level
    kBrRrSumma = 3,      // sum of the rows between its parent and itself
    kBrRrLinje = 4,      // line
    kBrRrTomRad = 5,     // empty row
    kBrRrSlut = 6,       // end row
    kBrRrSidbryt = 8,    // page break
};

// The flags of UpdateBalances and the printout are BrRrMallFlags
// (model/services/RowTemplates.h).

class CBrRrMallNodeInfo : public CNodeInfo, public CBrRrTreeNode {
public:
    CBrRrMallNodeInfo() = default;
    CBrRrMallNodeInfo(const CBrRrMallNodeInfo&) = default;
    CBrRrMallNodeInfo& operator=(const CBrRrMallNodeInfo&) = default;

    int GetTyp() const { return kind; }
    int GetNiva() const { return level; }
    unsigned GetUnikId() const { return static_cast<unsigned>(tag); }
    const CString& GetNamn() const { return text; }

    // Template rows are written only as the text of the template files.
    int Write(CPCacheFile& file) const override { return 0; }
    // A tree list shows a row when it is used (see IsUsed); rows that are
    // not in a template are shown.
    bool IsShown(const CTreeNodePtrList& list) const override;

    // Whether the tab-separated company-table row ids hold code (a field
    // equal to it ignoring case); false for an empty code.
    bool HasRadId(const CString& code) const;

    // Whether the row is shown in the view of the used rows and printed:
    // see the template's IsAlwaysShown and the balances.
    bool IsUsed(const CBrRrTreeNodePtrList& tree) const;

    // Reads the attribute records that follow the row's first record, up to
    // and including "SLUT". A record that is no attribute ends the block
    // too; it is handed back to the reader, so that the row it starts is not
    // lost.
    void ReadAttributes(CMallLineReader& file);
    // Writes the row's block; nothing for the end row or a type without a
    // block.
    void WriteToFile(CSieFile& file) const;

    CString m_strIntervall;   // base-account interval ("3000..3099,3200")
    CString m_strRadId;       // company-table row ids, separated by tabs
    CString m_strNotRef;      // note reference
    CNum2 m_Saldo;            // current year's balance (not stored)
    CNum2 m_FgSaldo;          // previous year's balance (not stored)
    int m_nNollFlagga = 0;    // both balances zero and not exempt
    int m_nAvrundning = 0;    // carries the current year's rounding difference
    int m_nFgAvrundning = 0;  // carries the previous year's rounding difference
    int m_nTillgangSida = 0;  // starts the assets side
    int m_nFontStorlek = -1;  // print font size; -1 the default
    int m_nRadHojd = -1;      // row height in percent; -1 the default (100)
    int m_nFet = -1;          // bold: -1 default, 0 no, other yes
    int m_nKursiv = -1;       // italic: -1 default, 0 no, other yes
    int m_nDelrubrik = 0;     // subheading value
    int m_nFetSumma = 0;      // amounts in bold
    int m_nGomSaldo0 = 0;     // hidden when the balance is zero
    int m_nRubrikRad = 0;     // printed as a heading row
};

class CBrRrTreeNodePtrList : public CTreeNodePtrList, public CRowTemplateTree, public CPrintDataRTF {
public:
    CBrRrTreeNodePtrList() = default;
    ~CBrRrTreeNodePtrList() override = default;

    // The rows in order, as template rows.
    CBrRrMallNodeInfo* First() const { return static_cast<CBrRrMallNodeInfo*>(GetFirst()); }
    CBrRrMallNodeInfo* Last() const { return static_cast<CBrRrMallNodeInfo*>(GetLast()); }
    CBrRrMallNodeInfo* Next(const CBrRrMallNodeInfo* row) const {
        return static_cast<CBrRrMallNodeInfo*>(GetNext(row));
    }
    CBrRrMallNodeInfo* Parent(const CBrRrMallNodeInfo* row) const {
        return static_cast<CBrRrMallNodeInfo*>(GetParent(row));
    }
    // Appends a row; its address.
    CBrRrMallNodeInfo* Append(std::unique_ptr<CBrRrMallNodeInfo> row) {
        return static_cast<CBrRrMallNodeInfo*>(AddTail(std::move(row)));
    }
    // Deletes this tree's rows and takes over every row of other, which is
    // left empty.
    void TakeRowsFrom(CBrRrTreeNodePtrList& other);
    // The row of this tree that is element; null when the tree does not
    // hold it.
    const CBrRrMallNodeInfo* FindRow(const CBrRrTreeNode* element) const;

    // The template interface of the group model ----------------------------------
    void RemoveAll() override { (void)DeleteAll(); }
    bool IsEmpty() const override { return CTreeNodePtrList::IsEmpty(); }
    const CBrRrTreeNode* FindByRadId(const CString& code) const override { return FindRowByRadId(code); }
    bool IsAssetSideRow(const CBrRrTreeNode* row) const override;
    bool WriteRows(CSieFile& file) const override;
    bool SaveToFile(const CString& path) const override;
    bool WriteToFile(const CString& path) const override;
    bool FindUnikIdByNoteRef(const CString& reference, int& id) const override;

    // Unique ids and balances -------------------------------------------------------
    // The next free unique id over the open group's four templates (and
    // this one): the largest id of each (at least 2, -1 ignored, compared
    // unsigned) plus 1, the largest of those.
    virtual int GetNextUnikId() const;
    int NextTag() const override { return GetNextUnikId(); }
    // The sum of the rows between parent and sum into the two outputs;
    // false (both invalid) without either row.
    virtual bool SumChildren(const CBrRrMallNodeInfo* sum, const CBrRrMallNodeInfo* parent, CNum2& year,
                             CNum2& previous) const;
    virtual bool GetBalances(const CBrRrMallNodeInfo* row, CNum2& year, CNum2& previous) const;
    // A hook of the printout; answers false.
    virtual bool IsRowHook(const CBrRrMallNodeInfo* row) const { return false; }
    // Recomputes every row's balances and zero flag from the group table
    // (flags: kMallSamtrak for the group's amounts); true when the template
    // has a row.
    virtual bool UpdateBalances(int flags);
    // The balances; true when either is not zero.
    virtual bool GetBalancesNonZero(const CBrRrMallNodeInfo* row, CNum2& year, CNum2& previous) const;
    // Whether the row's amount of the year takes part in sums.
    virtual bool IncludeInSum(const CBrRrMallNodeInfo* row, bool currentYear) const { return true; }
    // From the row upwards: true at the first row with the assets-side flag,
    // false at a level-0 row without it or when there is no parent.
    virtual bool IsAssetSideByFlag(const CBrRrMallNodeInfo* row) const;
    // By the base-account intervals of the row's company-table rows when
    // they all agree, else by the flag.
    virtual bool IsAssetSide(const CBrRrMallNodeInfo* row) const;

    // Lookups (stop at the end row; texts compared ignoring case) -----------------
    CBrRrMallNodeInfo* FindByName(const char* name) const;
    CBrRrMallNodeInfo* FindByNoteRef(const char* noteRef) const;
    CBrRrMallNodeInfo* FindRowByRadId(const CString& code) const;
    bool HasUnikId(int id) const override;
    CString GetNoteRefByUnikId(int id) const override;
    // The first level-0 row with the assets-side flag; the first row when
    // there is none.
    CBrRrMallNodeInfo* FindAssetHeading() const;
    // From the asset heading on, the first sum row of at most its level + 1.
    CBrRrMallNodeInfo* FindAssetSum() const;
    // Whether a deeper row after the row (up to the end row) has type 1.
    bool HasAccountRowBelow(const CBrRrMallNodeInfo* row) const;
    // A subheading, the heading-row flag, or, while account information is
    // active, a company-table row with accounts.
    bool IsAlwaysShown(const CBrRrMallNodeInfo* row) const;
    void CountRoundingRows(int& year, int& previous) const;

    // The printout (BrRrMallPrint.cpp) ---------------------------------------------------
    // The print entry, flags of BrRrMallFlags: for a parent company's
    // template the rows with linked accounts are kept from counting as
    // zero while the balances are computed; an empty template prints
    // nothing (0). 1 when printed.
    int Print(int flags) override;
    // The page header of a page-header entry that names the tree, with the
    // flags as its parameter.
    int PrintPageHeaderInt(int flags, int pageInSection) override;
    // Prints the rows as a balance sheet or income statement.
    virtual void PrintTemplate(int flags);
    // The amount right-aligned at the position; with kMallNotes a zero
    // amount is written as the empty text.
    virtual void PrintAmount(int position, const CNum2& amount, const CBrRrMallNodeInfo* row, int flags);
    // Keeps the title as the print title and prints the heading of the
    // amount columns.
    void PrintAmountHeading(const CString& title, int flags);
    // Whether the printout of the flags has a previous-year column.
    bool HasPreviousYearColumn(int flags) const;
    // The link the printout takes the notes' numbers and the amount heading
    // from: the annual report's printout hands the one of its own report
    // while the tree prints into it; null: the installed one
    // (print/BrRrReportLink.h).
    void SetReportLink(CBrRrReportLink* link) { m_pReportLink = link; }

    // Files ----------------------------------------------------------------------------
    // Appends the rows of the file (with selectPart, only those of the part
    // "BRK", "BRM", "RRK" or "RRM" by br and parent) and an end row when the
    // file has none; false when the file cannot be opened (the tree as it
    // was).
    bool ReadFromFile(bool parent, const CString& path, bool br, bool selectPart);

private:
    bool IsEndRow(const CNodeInfo* row) const { return row && row->kind == kBrRrSlut; }
    CBrRrReportLink& ReportLink() const;
    // Writes every row and the file's end into the open file and flushes it
    // to the disk; true when all of it reached the disk.
    bool WriteWholeFile(CSieFile& file) const;
    // The zero flag a heading gets from the row that decides its exemption.
    int ZeroFlag(const CBrRrMallNodeInfo* decider, const CBrRrMallNodeInfo* row) const;

    CBrRrReportLink* m_pReportLink = nullptr;
};

// The class of the open group's four templates.
class CBrRrSamtrakTreeNodePtrList : public CBrRrTreeNodePtrList {};

// The account information that keeps rows with linked accounts shown (the
// parent company's printout and the template editor set it for a while);
// none by default. Returns the one it replaces.
const CRadIDHasKontoInfo* SetActiveKontoInfo(const CRadIDHasKontoInfo* info);
const CRadIDHasKontoInfo* GetActiveKontoInfo();

// The template editor's choice of all rows ("Alla") over the used ones.
void SetMallShowAllRows(bool all);
bool GetMallShowAllRows();

// The open group's four templates in the order group BR, group RR, parent
// BR, parent RR; null where the group has none of this class.
struct BrRrMallar {
    CBrRrTreeNodePtrList* brSamtrak = nullptr;
    CBrRrTreeNodePtrList* rrSamtrak = nullptr;
    CBrRrTreeNodePtrList* brModer = nullptr;
    CBrRrTreeNodePtrList* rrModer = nullptr;
};
BrRrMallar GetOpenGroupMallar();
