// The row templates of the group setup as far as the group data model uses
// them: one company-table row definition (CRad) and a balance-sheet or
// income-statement template tree, seen through the neutral interface
// CRowTemplateTree.
//
// The group setup owns the template files and their format; its template
// class implements the interface, and it installs a factory that makes the
// open group's four trees. Without a factory (the model's own tests) the
// group has no trees. The model only hands the trees a tagged file or a
// path to write to, and asks them for a row by its row code.
#pragma once

#include <functional>
#include <memory>

#include "platform/CString.h"

class CSieFile;

// One company-table row definition.
struct CRad {
    CString m_strRadId;        // row code ("RADID")
    CString m_strNamn;         // row title
    CString m_strIntervall;    // base-account intervals ("INTERVALL")
    int m_nTyp = 0;            // 0 RAD, 1 RUBRIK, 2 SUMMA, 3 TOMRAD, 4 the row "EKFÅR"
    int m_nNiva = -1;          // level ("NIVÅ")
    bool m_bEliminera = false;     // "ELIMINERAS"
    bool m_bVisaNollSaldo = false; // "VISANOLLSALDO"
    bool m_bUnderRad = false;      // "UNDERRADFTABLA"
    bool m_bSidbrytning = false;   // "SIDBRYTNING"
    CString m_strStdRadId;     // "STANDARDTABLÅRAD"
    int m_nKursTyp = -1;       // "KURS": -1 none, 0 opening, 1 closing, 2 average, 3 own rate
};

// A row of a template tree, as the model passes it around without looking
// inside (the balance queries' sign rule asks the trees about it).
class CBrRrTreeNode {
public:
    virtual ~CBrRrTreeNode() = default;
};

// A row-template tree of the group or of the parent company.
class CRowTemplateTree {
public:
    virtual ~CRowTemplateTree() = default;
    // Deletes every row (the group is cleared).
    virtual void RemoveAll() = 0;
    // True when the tree holds no row at all.
    virtual bool IsEmpty() const = 0;
    // The row whose company-table row ids hold code (ignoring case), before
    // the end row; null when none does.
    virtual const CBrRrTreeNode* FindByRadId(const CString& code) const = 0;
    // Whether a row of this tree stands on the assets side of the
    // statement; false for a row the tree does not hold.
    virtual bool IsAssetSideRow(const CBrRrTreeNode* row) const = 0;
    // Writes every row, first to last, to a tagged file open for writing;
    // true when the tree has at least one row.
    virtual bool WriteRows(CSieFile& file) const = 0;
    // Writes the whole tree to the path (through a temporary file beside
    // it); true when the file under the path is the new one.
    virtual bool SaveToFile(const CString& path) const = 0;
    // Writes the whole tree into a new file that takes the name path (an
    // entry of that name is replaced, never written through), flushed to
    // the disk; true when all of it reached the disk (the group's save
    // writes its template copies so and gives them their names).
    virtual bool WriteToFile(const CString& path) const = 0;

    // The rows as the annual report's note definitions name them, by their
    // note reference texts ("@...") and their unique ids, each before the
    // end row: whether a row's reference text is the text, letter case not
    // counting, and the unique id of the first such row; whether a row has
    // the id; the reference text of the first row with the id (empty when
    // none has it). A tree of no rows answers so.
    virtual bool FindUnikIdByNoteRef(const CString& reference, int& id) const { return false; }
    virtual bool HasUnikId(int id) const { return false; }
    virtual CString GetNoteRefByUnikId(int id) const { return CString(); }
};

// Bits of the flags of a tree's printout (and of its balances' update),
// which the annual report's printout gives the statements it prints.
enum BrRrMallFlags : int {
    kMallResultat = 1,    // income statement (clear: balance sheet)
    kMallNarrowBold = 2,  // an income statement prints fewer rows bold
    kMallNotes = 4,       // zero amounts empty, note numbers, the report's page header
    kMallSamtrak = 16,    // the group's template (clear: the parent company's)
};

// Which of the open group's four trees a factory is asked for.
enum class RowTemplateKind : int { kBrSamtrak = 0, kRrSamtrak = 1, kBrModer = 2, kRrModer = 3 };

// The group setup's factory of the trees (an empty one: no trees); returns
// the factory it replaces. The group asks it when it is constructed.
using CRowTemplateTreeFactory = std::function<std::unique_ptr<CRowTemplateTree>(RowTemplateKind kind)>;
CRowTemplateTreeFactory SetRowTemplateTreeFactory(CRowTemplateTreeFactory factory);
std::unique_ptr<CRowTemplateTree> CreateRowTemplateTree(RowTemplateKind kind);
