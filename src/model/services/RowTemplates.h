// The row templates of the group setup as far as the group data model uses
// them: one company-table row definition (CRad) and a balance-sheet or
// income-statement template tree (CBrRrTreeNodePtrList).
//
// The group setup owns the template files and their format; it implements
// the tree interface and installs the open group's four trees. The model
// only hands the trees a tagged file or a path to write to.
#pragma once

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

// A row-template tree of the group or of the parent company.
class CBrRrTreeNodePtrList {
public:
    virtual ~CBrRrTreeNodePtrList() = default;
    // Deletes every row (the group is cleared).
    virtual void RemoveAll() = 0;
    // Writes every row, first to last, to a tagged file open for writing;
    // true when the tree has at least one row.
    virtual bool WriteRows(CSieFile& file) const = 0;
    // Writes the whole tree to the path (through temporary files); true
    // when the temporary file was written.
    virtual bool SaveToFile(const CString& path) const = 0;
};
