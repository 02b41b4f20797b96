// The column handlers of the company and group tables.
//
// A handler holds the columns of one table as members and lists the
// visible ones in table order. There are two editions, told apart by the
// kind: 0 the current year or period, 1 the previous one. The group owns one
// group handler (CKolumnHanterare, thirteen columns) of each kind, every
// company one company handler (CBolagKolumnHanterare, eight columns) of
// each kind.
//
// Row operations go through the group handler: it applies each one to its
// own columns, to the company handler of the same kind of every company of
// the open group and to its row definitions, so that row i means the same
// line everywhere. An index that does not fit every column involved raises
// CInvalidArgException before anything changes.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "model/columns/Kolumn.h"

class CBolag;
class CBolagKolumnHanterare;
class CPCacheFile;
class CRecordReader;
class CRadIndex;
struct CRad;
struct CNyTablaRad;
struct CAndradTablaRad;

class CBasKolumnHanterare {
public:
    explicit CBasKolumnHanterare(bool kind) : m_bKind(kind) {}
    CBasKolumnHanterare(const CBasKolumnHanterare&) = delete;
    CBasKolumnHanterare& operator=(const CBasKolumnHanterare&) = delete;
    virtual ~CBasKolumnHanterare() = default;

    // Adds a row for a template row (the company handler adds none).
    virtual void AddRow(const CRad* row) {}
    virtual void BuildColumnList() = 0;
    // A new empty row at index in every listed column (-1 appends); returns
    // index, or the old row count for -1.
    virtual int InsertRow(int index);
    virtual void MoveRow(int from, int to);
    virtual void DeleteRow(int index);
    virtual void CopyRowCount(const CBasKolumnHanterare& other) { m_nRowCount = other.m_nRowCount; }
    // Row count 0 and every column, listed or not, emptied.
    virtual void Clear();

    int GetRowCount() const { return m_nRowCount; }
    bool GetKind() const { return m_bKind; }
    // The listed columns in table order.
    int GetColumnCount() const { return static_cast<int>(m_Kolumner.size()); }
    CKolumn* GetListColumn(int index) const;
    // Column n (counting from 1) of the list of the company's handler of
    // this handler's kind; none when there is no such column.
    CKolumn* GetColumn(CBolag* company, int n) const;

    // Raise CInvalidArgException unless every listed column takes the row
    // operation.
    void CheckInsert(int index) const;
    void CheckMove(int from, int to) const;
    void CheckDelete(int index) const;

protected:
    // Every column of the handler in the order of its file record.
    virtual std::vector<CKolumn*> RecordColumns() const = 0;
    // Clear, then the other's row count and copies of all its cells.
    void CopyColumnsFrom(const CBasKolumnHanterare& other);
    // Empties every cell of the columns.
    static void ClearCells(std::span<CKolumn* const> columns);
    // The column records in file order.
    void SaveColumns(CPCacheFile& file) const;

    std::vector<CKolumn*> m_Kolumner;
    int m_nRowCount = 0;
    bool m_bKind;
};

class CKolumnHanterare : public CBasKolumnHanterare {
public:
    explicit CKolumnHanterare(bool kind);

    // A template row as a new last row: row code, rate type, title and
    // definition; nothing for a missing row.
    void AddRow(const CRad* row) override;
    void AddRows(std::span<const CRad* const> rows);
    void BuildColumnList() override;
    int InsertRow(int index) override;
    void MoveRow(int from, int to) override;
    void DeleteRow(int index) override;

    // The three elimination columns by number: 0 "Förv. elim.",
    // 1 "Int. mellanhav.", 2 "Samtrakjust."; none for any other number.
    CKolumn* GetEliminationColumn(int n);
    bool IsEliminationColumn(const CKolumn* column) const;
    // Gives rows their standard row id from their row code: rows without
    // one, or every row when all is set.
    void CopyRadIdToInfo(bool all);
    // Gives rows a rate type (only unset ones unless all): average rate
    // before the line "T" of the current-year group table and for the line
    // "EKFÅR", closing rate for every other row.
    void SetDefaultKursTyp(bool all);
    // Clear, then the other's row count and copies of all its cells; flags
    // and headings stay.
    void CopyFrom(const CKolumnHanterare& other);
    // Empties the seven value columns "Samtrak" to "S:a elim.".
    void ClearValues();

    // Row questions ---------------------------------------------------------
    // Row codes and titles are compared without regard to case. The row
    // definitions they consult are those of the current-year group table
    // (the group's handler of kind 0), which also serve the previous year's.

    // The index of the first row whose row code equals code (any case); -1
    // when none.
    int FindRadId(const char* code) const;
    // The row code of the first row whose title ("Tablårad") equals title;
    // empty when none. FindRadByText gives its index (-1 when none).
    CString FindRadIdByText(const char* title) const;
    int FindRadByText(const char* title) const;
    // The definition of the row with the code; none when the code is
    // unknown.
    const CInfoCell* GetRadInfo(const char* code) const;
    // False for an empty or unknown code; otherwise the row's title in text
    // and true.
    bool GetRadText(const char* code, CString& text) const;
    // The row code of the nearest row above the code's row whose level is
    // below that row's level; empty when the code is unknown, when there is
    // no such row or when a definition is missing on the way.
    CString GetParentRadId(const char* code) const;
    // Adds the title of every row with a title that is not a sub-row, in
    // table order, to the combo (AddString); the combo is not emptied first.
    template <class Combo>
    void FillRadCombo(Combo& combo) const {
        const CKolumnInfo& info = DefinitionTable();
        for (int i = 0; i < m_Tablarad.GetCount(); ++i) {
            const CString& title = m_Tablarad.GetAt(i).m_strText;
            if (!title.IsEmpty() && info.IsValidIndex(i) && !info.GetAt(i).m_bUnderRad) combo.AddString(title);
        }
    }
    // The titles of the rows a voucher may book, in table order, each
    // followed by LF but the last: rows that are not sub-rows and are
    // either RAD rows or headings whose next row is a sub-row.
    CString GetBookableRadTexts() const;
    // The index of the first row whose base-account intervals hold the
    // account; -1 when none.
    int FindRadForKonto(int konto) const;
    // The number of rows every column holds.
    int GetCommonCellCount() const;

    bool Save(CPCacheFile& file) const;
    // Reads the handler with the gates of the version being read; false, and
    // nothing changed, when the file is damaged.
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    // Computation of the group table (KolumnHanterareRecalc.cpp) -------------
    // Called on the current-year group handler. The company columns of the
    // edition (previousYear) of the company, or of every company for none,
    // then the group columns of the current year; the open table windows
    // are held meanwhile and rebuilt at the end.
    void RecalcAll(bool previousYear, CBolag* company);
    // The three elimination columns booked again from every group voucher,
    // then RecalcAll of every company's current year.
    void RecalcEliminations();
    // "S:a Df", "Råbalans", "S:a elim." and "Samtrak" of the rows [start,
    // end) from the companies' "Saldo till tablå" and the elimination
    // columns; start -1 is 0, end -1 the number of "Samtrak" cells.
    void RecalcRows(int start, int end);
    // The rows before "T" (every row without "T") and their level sums;
    // the rows from "T" and theirs.
    void RecalcResultatRows();
    void RecalcBalansRows();
    // The seven value cells of "ÅR" copied into "EKFÅR" when both exist.
    void CopyArsResultat();
    // Level sums of one column over the rows [start, end) (-1: the first
    // row, the column's end) by the current-year table's row definitions:
    // every sum line gets the total of the lines nested under it. A range
    // the definitions or the column do not cover raises
    // CInvalidArgException before any cell changes.
    void SumLevelsNum0(CKolumnNum0& column, int start, int end) const;
    void SumLevelsNum2(CKolumnNum2& column, int start, int end) const;
    // The indices of the rows whose code begins with prefix (any case), in
    // table order.
    std::vector<int> FindRadPrefix(const char* prefix) const;

    // Row editing of the row dialog (KolumnHanterareRecalc.cpp): a new row
    // directly below its parent (or at the target position) in the group
    // and every company, placed in the templates; a row changed; a row
    // deleted (the caller marks the group modified).
    void InsertRad(const CNyTablaRad& row);
    void ChangeRad(const CAndradTablaRad& row);
    void DeleteRad(const char* code);

    // Holds an index of the table's row codes (and, for the current-year
    // table, of its row definitions) for its own life: FindRadId,
    // FindRadPrefix and the level sums answer from it. Rows must not change
    // while it is held; a hold inside another leaves the outer one.
    class CRadIndexHold {
    public:
        explicit CRadIndexHold(const CKolumnHanterare& table);
        ~CRadIndexHold();
        CRadIndexHold(const CRadIndexHold&) = delete;
        CRadIndexHold& operator=(const CRadIndexHold&) = delete;

    private:
        const CKolumnHanterare& m_table;
        std::unique_ptr<CRadIndex> m_index;
    };
    // The held index; none.
    const CRadIndex* GetRadIndex() const { return m_pRadIndex; }

    CKolumnInfo m_Info;
    CKolumnText m_RadId{"#ID"};
    CKolumnKurs m_Kurs{"Kurs"};
    CKolumnText m_Tablarad{"Tablårad"};
    CKolumnNum0 m_Samtrak{"Samtrak"};
    CKolumnNum0 m_SaDf{"S:a Df"};
    CKolumnNum0 m_Rabalans{"Råbalans"};
    CKolumnNum0 m_ForvElim{"Förv. elim."};
    CKolumnNum0 m_IntMellanhav{"Int. mellanhav."};
    CKolumnNum2 m_Samtrakjust{"Samtrakjust."};
    CKolumnNum0 m_SaElim{"S:a elim."};
    CKolumnNum0 m_FgSamtrak{"Föregående års/periods"};
    CKolumnNum0 m_FgModer{"Föregående års/periods"};

protected:
    std::vector<CKolumn*> RecordColumns() const override;

private:
    // The company handlers of this kind of the open group's companies.
    std::vector<CBolagKolumnHanterare*> CompanyHandlers() const;
    // The row definitions of the current-year group table: the open
    // group's handler of kind 0, or this handler's own when there is no
    // open group or this is of kind 0.
    const CKolumnInfo& DefinitionTable() const;
    template <class Column>
    void SumLevels(Column& column, int start, int end) const;

    mutable const CRadIndex* m_pRadIndex = nullptr;
};

class CBolagKolumnHanterare : public CBasKolumnHanterare {
public:
    explicit CBolagKolumnHanterare(bool kind);

    void BuildColumnList() override;

    void CopyFrom(const CBolagKolumnHanterare& other);
    // Empties every cell of the eight columns.
    void ClearValues();

    // The amounts of a row in the computed columns (a cell of the column,
    // see CCellPtr); none when the row has no cell.
    CCellPtr<CNum0> GetSaldoSEK(int row) { return Cell(m_SaldoSEK, row); }
    CCellPtr<CNum2> GetFordOR(int row) { return Cell(m_FordOR, row); }
    CCellPtr<CNum0> GetSaldoEftFordOR(int row) { return Cell(m_SaldoEftFordOR, row); }
    CCellPtr<CNum0> GetOmrDiff(int row) { return Cell(m_OmrDiff, row); }
    CCellPtr<CNum0> GetAvgMin(int row) { return Cell(m_AvgMin, row); }
    CCellPtr<CNum0> GetSaldoTillTabla(int row) { return Cell(m_SaldoTillTabla, row); }

    bool Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    CKolumnSaldoBokslutNum2 m_SaldoBokslut;
    CKolumnSaldoSEKNum0 m_SaldoSEK;
    CKolumnNum2 m_Justering;
    CKolumnNum2 m_FordOR;
    CKolumnNum0 m_SaldoEftFordOR{"Saldo eft förd OR"};
    CKolumnNum0 m_OmrDiff{"Omr diff mm"};
    CKolumnNum0 m_AvgMin{"Avg. min."};
    CKolumnNum0 m_SaldoTillTabla{"Saldo till tablå"};

protected:
    std::vector<CKolumn*> RecordColumns() const override;

private:
    template <class Num>
    static CCellPtr<Num> Cell(CKolumnNumT<Num>& column, int row) {
        if (!column.IsValidIndex(row)) return nullptr;
        return CCellPtr<Num>(std::in_place_type<typename CKolumnNumT<Num>::CellRef>, column, row);
    }
};
