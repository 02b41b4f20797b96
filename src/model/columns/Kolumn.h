// The columns of the company and group tables. A column owns one cell per
// row of the table; every row operation of the tables goes through the
// column handlers (KolumnHanterare.h), which keep all columns of a table the
// same length.
//
// Cell indices must lie inside the column: an index outside it, in any
// access, move or delete, raises CInvalidArgException and changes nothing.
//
// The column record of the group data file: i32 cell count N, N cell
// records, i32 screen flag (1 = shown). A cell record is the cell's file
// text (row definitions have a record of their own); files older than
// version 91 hold amounts in their display form.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "model/columns/KolumnCell.h"
#include "platform/CString.h"
#include "platform/File.h"

class CPCacheFile;
class CRecordReader;

class CKolumn {
public:
    CKolumn() = default;
    explicit CKolumn(const char* heading) : m_strHeading(heading) {}
    CKolumn(const CKolumn&) = delete;
    CKolumn& operator=(const CKolumn&) = delete;
    virtual ~CKolumn() = default;

    virtual CString GetHeading() const { return m_strHeading; }
    // A new empty cell at index (-1 appends); index may be the cell count.
    virtual void InsertCell(int index) = 0;
    virtual void DeleteCell(int index) = 0;
    // Takes the cell out at from and inserts it at to when from > to, else
    // at to - 1; nothing when from = to. to may be the cell count.
    virtual void MoveCell(int from, int to) = 0;
    virtual CKolumnCell* GetCell(int index) = 0;
    const CKolumnCell* GetCell(int index) const { return const_cast<CKolumn*>(this)->GetCell(index); }
    virtual int GetCount() const = 0;
    virtual void DeleteCells() = 0;
    // One cell record into / from the cell at index.
    virtual bool LoadCell(int index, CRecordReader& in) = 0;
    bool LoadCell(int index, CPCacheFile& file);
    virtual void SaveCell(int index, CPCacheFile& file) const = 0;
    // Destroys the last cell; only the text and rate columns have it.
    virtual void DeleteLastCell() {}

    // Replaces the cells by copies of another column's cells (same cell
    // class, else CInvalidArgException).
    virtual void CopyCellsFrom(const CKolumn& other) = 0;
    // Exchanges the cells with another column of the same cell class.
    virtual void SwapCells(CKolumn& other) = 0;
    // Makes the column hold count new empty cells.
    virtual void ResetCells(int count) = 0;

    // The column record. Load reads it whole into new cells and only then
    // replaces the column's cells and screen flag; false (nothing changed)
    // when the file is damaged.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    // Whether index names a cell of the column.
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    // The display text of the column's cell at index; empty without a
    // column.
    static CString GetCellText(const CKolumn* column, int index) {
        return column ? column->GetCell(index)->GetText() : CString();
    }

    bool m_bDefault = false;  // shown by default ("Återst. standard")
    bool m_bScreen = false;   // shown on screen (the user's column choice; stored)
    bool m_bPrint = false;    // shown in print and export
    CString m_strHeading;

protected:
    // The column record, read whole before anything changes.
    virtual bool LoadRecord(CRecordReader& in) = 0;
    // The least number of bytes one cell record takes.
    virtual uint64_t MinCellRecordBytes() const;

    [[noreturn]] static void ThrowBadIndex() { throw CInvalidArgException(); }
};

// A column of cells of one class.
template <class Cell>
class CKolumnT : public CKolumn {
public:
    using CellType = Cell;
    using CKolumn::CKolumn;
    using CKolumn::LoadCell;

    Cell& GetAt(int index) {
        // The size is asked directly: this access is on every path of the
        // table computation.
        if (index < 0 || static_cast<size_t>(index) >= m_cells.size()) ThrowBadIndex();
        return m_cells[static_cast<size_t>(index)];
    }
    const Cell& GetAt(int index) const { return const_cast<CKolumnT*>(this)->GetAt(index); }

    void InsertCell(int index) override {
        if (index == -1) index = GetCount();
        if (index < 0 || index > GetCount()) ThrowBadIndex();
        m_cells.emplace(m_cells.begin() + index);
    }
    void DeleteCell(int index) override {
        if (!IsValidIndex(index)) ThrowBadIndex();
        m_cells.erase(m_cells.begin() + index);
    }
    void MoveCell(int from, int to) override {
        if (from == to) return;
        if (!IsValidIndex(from) || to < 0 || to > GetCount()) ThrowBadIndex();
        const auto source = m_cells.begin() + from;
        if (from > to) {
            std::rotate(m_cells.begin() + to, source, source + 1);
        } else {
            std::rotate(source, source + 1, m_cells.begin() + to);
        }
    }
    CKolumnCell* GetCell(int index) override { return &GetAt(index); }
    int GetCount() const override { return static_cast<int>(m_cells.size()); }
    void DeleteCells() override { m_cells.clear(); }
    bool LoadCell(int index, CRecordReader& in) override;
    void SaveCell(int index, CPCacheFile& file) const override;

    void CopyCellsFrom(const CKolumn& other) override {
        const auto* source = dynamic_cast<const CKolumnT*>(&other);
        if (!source) throw CInvalidArgException();
        if (source != this) m_cells = source->m_cells;
    }
    void SwapCells(CKolumn& other) override {
        auto* target = dynamic_cast<CKolumnT*>(&other);
        if (!target) throw CInvalidArgException();
        m_cells.swap(target->m_cells);
    }
    void ResetCells(int count) override {
        std::vector<Cell> cells(static_cast<size_t>(count > 0 ? count : 0));
        m_cells = std::move(cells);
    }

protected:
    bool LoadRecord(CRecordReader& in) override;

    // The cells by value, in row order: a group of hundreds of companies
    // holds millions of them. A reference to a cell holds only until the
    // next row operation on the column.
    std::vector<Cell> m_cells;
};

// The row definitions; not one of the table's visible columns.
class CKolumnInfo : public CKolumnT<CInfoCell> {
public:
    CKolumnInfo() = default;
    // Kind is not RAD (0).
    bool IsNotRad(int index) const { return GetAt(index).m_nTyp != kRadTypRad; }
    bool IsSumma(int index) const { return GetAt(index).m_nTyp == kRadTypSumma; }
    int GetLevel(int index) const { return GetAt(index).m_nNiva; }

protected:
    uint64_t MinCellRecordBytes() const override;
};

class CKolumnText : public CKolumnT<CTextCell> {
public:
    using CKolumnT::CKolumnT;
    void DeleteLastCell() override {
        if (!m_cells.empty()) m_cells.pop_back();
    }
};

class CKolumnKurs : public CKolumnT<CKursCell> {
public:
    using CKolumnT::CKolumnT;
    void DeleteLastCell() override {
        if (!m_cells.empty()) m_cells.pop_back();
    }
};

class CKolumnNum0 : public CKolumnT<CNum0Cell> {
public:
    using CKolumnT::CKolumnT;
};

class CKolumnNum2 : public CKolumnT<CNum2Cell> {
public:
    using CKolumnT::CKolumnT;
};

// "Saldo i " and the display text of the group's amount unit.
class CKolumnSaldoSEKNum0 : public CKolumnNum0 {
public:
    CKolumnSaldoSEKNum0() : CKolumnNum0("Saldo i ") {}
    CString GetHeading() const override;
};

// "Saldo bokslut i " and the currency text of the group's amount unit.
class CKolumnSaldoBokslutNum2 : public CKolumnNum2 {
public:
    CKolumnSaldoBokslutNum2() : CKolumnNum2("Saldo bokslut i ") {}
    CString GetHeading() const override;
};

extern template class CKolumnT<CInfoCell>;
extern template class CKolumnT<CTextCell>;
extern template class CKolumnT<CKursCell>;
extern template class CKolumnT<CNum0Cell>;
extern template class CKolumnT<CNum2Cell>;
