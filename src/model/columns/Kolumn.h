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

#include "model/columns/AmountArena.h"
#include "model/columns/KolumnCell.h"
#include "platform/CString.h"
#include "platform/File.h"

class CPCacheFile;
class CRecordReader;

using CKolumnCellPtr = CCellPtr<CKolumnCell>;
using CKolumnConstCellPtr = CCellPtr<const CKolumnCell>;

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
    // The cell at index (see CCellPtr: changes through it reach the column
    // by the end of the pointer's life).
    virtual CKolumnCellPtr GetCell(int index) = 0;
    virtual CKolumnConstCellPtr GetCell(int index) const = 0;
    virtual int GetCount() const = 0;
    virtual void DeleteCells() = 0;
    // Every cell given the empty text (SetText("")), the count kept.
    virtual void EmptyCells();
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
    // The cell records of every cell, in order.
    virtual void SaveCells(CPCacheFile& file) const;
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
    CKolumnCellPtr GetCell(int index) override { return CKolumnCellPtr(&GetAt(index)); }
    CKolumnConstCellPtr GetCell(int index) const override { return CKolumnConstCellPtr(&GetAt(index)); }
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

    // The cells by value, in row order. A reference to a cell holds only
    // until the next row operation on the column.
    std::vector<Cell> m_cells;
};

// A column of amounts. A group of hundreds of companies holds millions of
// them, most of them empty, so the column keeps bare amounts: a value and a
// state a cell, and nothing at all while every cell is empty. GetAt hands
// out a cell object of the column's cell class (CellRef) that reads the
// amount in and writes it back, when changed, as it goes; the plain
// accessors below read and write without one.
template <class Num>
class CKolumnNumT : public CKolumn {
public:
    using CellType = CNumCell<Num>;
    using CKolumn::CKolumn;
    using CKolumn::LoadCell;
    CKolumnNumT() = default;

    // The cell at index as an object of the cell class. It is neither
    // copied nor moved: it lives for the full expression, or for the block
    // of the name or reference that takes it (auto, const CellType&).
    class CellRef : public CNumCell<Num> {
    public:
        CellRef(CKolumnNumT& column, int index) : m_column(column), m_index(index) {
            column.Get(index, *this);
            m_value = this->m_Value;
            m_state = this->m_State;
        }
        CellRef(const CellRef&) = delete;
        ~CellRef() override {
            if (this->m_Value != m_value || this->m_State != m_state) m_column.StoreBack(m_index, *this);
        }
        CellRef& operator=(const CellRef& other) {
            CNumCell<Num>::operator=(other);
            return *this;
        }
        CellRef& operator=(const CNumCell<Num>& other) {
            CNumCell<Num>::operator=(other);
            return *this;
        }

    private:
        CKolumnNumT& m_column;
        int m_index;
        int64_t m_value;
        int m_state;
    };

    CellRef GetAt(int index) { return CellRef(*this, index); }
    CellType GetAt(int index) const {
        CellType cell;
        Get(index, cell);
        return cell;
    }

    // The amount at index: a plain copy of value and state into amount.
    void Get(int index, CNum& amount) const { CopyAmount(Index(index), amount); }
    // The amount at index as a value of the column's class.
    Num GetNum(int index) const {
        Num amount;
        Get(index, amount);
        return amount;
    }
    // Whether every cell is empty (the column keeps no amounts).
    bool IsAllEmpty() const { return m_values.empty(); }
    bool IsEmptyAt(int index) const {
        const size_t i = Index(index);
        return m_values.empty() || m_states[i] == CNum::kEmpty;
    }
    // Value and state of amount, as they are (the caller rounds); an amount
    // that is not valid keeps no value.
    void Set(int index, const CNum& amount) { Store(Index(index), amount.m_Value, amount.m_State); }
    void SetEmptyAt(int index) { Store(Index(index), 0, CNum::kEmpty); }

    // The same without the index check, for the loops of the table
    // computation that checked their whole range against GetCount() first
    // (an index outside it is undefined here).
    Num GetNumUnchecked(int index) const {
        Num amount;
        CopyAmount(static_cast<size_t>(index), amount);
        return amount;
    }
    void SetUnchecked(int index, const CNum& amount) {
        Store(static_cast<size_t>(index), amount.m_Value, amount.m_State);
    }
    // Value and state without a cell object, for the same loops.
    int64_t ValueUnchecked(int index) const { return m_values.empty() ? 0 : m_values[static_cast<size_t>(index)]; }
    int StateUnchecked(int index) const {
        return m_values.empty() ? int{CNum::kEmpty} : int{m_states[static_cast<size_t>(index)]};
    }
    void SetAmountUnchecked(int index, int64_t value, int state) { Store(static_cast<size_t>(index), value, state); }
    // The amounts as plain arrays: both null while every cell is empty. A
    // store into an empty column (SetAmountUnchecked, Set) gives it its
    // arrays; a row operation may move them.
    const int64_t* ValueArray() const { return m_values.empty() ? nullptr : m_values.data(); }
    const uint8_t* StateArray() const { return m_states.empty() ? nullptr : m_states.data(); }
    int64_t* ValueArray() { return m_values.empty() ? nullptr : m_values.data(); }
    uint8_t* StateArray() { return m_states.empty() ? nullptr : m_states.data(); }

    void InsertCell(int index) override;
    void DeleteCell(int index) override;
    void MoveCell(int from, int to) override;
    CKolumnCellPtr GetCell(int index) override {
        (void)Index(index);
        return CKolumnCellPtr(std::in_place_type<CellRef>, *this, index);
    }
    CKolumnConstCellPtr GetCell(int index) const override {
        (void)Index(index);
        return CKolumnConstCellPtr(std::in_place_type<CellType>, GetAt(index));
    }
    int GetCount() const override { return m_count; }
    void DeleteCells() override { ResetCells(0); }
    void EmptyCells() override { ResetCells(m_count); }
    bool LoadCell(int index, CRecordReader& in) override;
    void SaveCell(int index, CPCacheFile& file) const override;

    void CopyCellsFrom(const CKolumn& other) override;
    void SwapCells(CKolumn& other) override;
    void ResetCells(int count) override;

protected:
    bool LoadRecord(CRecordReader& in) override;
    void SaveCells(CPCacheFile& file) const override;

private:
    // A column whose arrays come from arena: the one a load reads into
    // before it takes its cells.
    explicit CKolumnNumT(CAmountArena* arena)
        : m_values(CAmountAllocator<int64_t>(arena)), m_states(CAmountAllocator<uint8_t>(arena)) {}

    size_t Index(int index) const {
        if (index < 0 || index >= m_count) ThrowBadIndex();
        return static_cast<size_t>(index);
    }
    // Value and state of the cell at i into amount: empty while the column
    // keeps no amounts.
    void CopyAmount(size_t i, CNum& amount) const {
        if (m_values.empty()) {
            amount.m_Value = 0;
            amount.m_State = CNum::kEmpty;
        } else {
            amount.m_Value = m_values[i];
            amount.m_State = m_states[i];
        }
    }
    void Store(size_t i, int64_t value, int state) {
        if (state != CNum::kValid) value = 0;
        if (m_values.empty()) {
            if (state == CNum::kEmpty) return;
            Materialise();
        }
        m_values[i] = value;
        m_states[i] = static_cast<uint8_t>(state);
    }
    // A cell object going: its amount, unless its row went meanwhile.
    void StoreBack(int index, const CNum& amount) noexcept {
        if (index >= 0 && index < m_count) Store(static_cast<size_t>(index), amount.m_Value, amount.m_State);
    }
    // Room for a value and a state for every cell, all empty. Once per
    // column: kept out of the stores that may call it.
    [[gnu::noinline]] void Materialise();

    int m_count = 0;
    // Both empty while every cell is empty, else one entry a cell (from the
    // arena of a group read when the column was loaded there, AmountArena.h).
    std::vector<int64_t, CAmountAllocator<int64_t>> m_values;
    std::vector<uint8_t, CAmountAllocator<uint8_t>> m_states;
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

class CKolumnNum0 : public CKolumnNumT<CNum0> {
public:
    using CKolumnNumT::CKolumnNumT;
};

class CKolumnNum2 : public CKolumnNumT<CNum2> {
public:
    using CKolumnNumT::CKolumnNumT;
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
extern template class CKolumnNumT<CNum0>;
extern template class CKolumnNumT<CNum2>;
