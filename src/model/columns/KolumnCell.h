// The cells of the company and group tables: one value of one row in one
// column. Amount cells hold an amount with its state (valid, invalid or
// empty); text cells a text; rate cells the rate type of a row; row
// definitions (CInfoCell) what a row is: kind, base-account intervals,
// level and flags.
//
// Every cell has a display text (what the tables show and the user types)
// and a file text (what the group data file stores).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/values/Num.h"
#include "foundation/values/TypeInfo.h"
#include "platform/CString.h"

class CKolumnCell {
public:
    CKolumnCell() = default;
    CKolumnCell(const CKolumnCell&) = default;
    CKolumnCell& operator=(const CKolumnCell&) = default;
    virtual ~CKolumnCell() = default;

    // Sets the value from a display text.
    virtual void SetText(const char* text) = 0;
    virtual CString GetText() const = 0;
    // The type id of the value in the numbering of the typed values.
    virtual int GetTypeId() const = 0;
    // The text the group data file stores, and the value set from it.
    virtual CString GetFileText() const = 0;
    virtual void SetFileText(const char* text) = 0;
    // A new cell of the same class holding the same value.
    virtual std::unique_ptr<CKolumnCell> Clone() const = 0;
};

// A pointer to a cell that may hold the cell itself: the cells of the
// object columns live in their column and are only pointed to, while an
// amount column keeps bare amounts and hands out a cell object made for the
// call, which writes a changed amount back when it goes (Kolumn.h). Such a
// pointer is neither copied nor moved: it lives for the full expression or
// the block that holds it, and a row operation on the column ends what it
// may do, as it ends a reference to a cell.
template <class Base>
class CCellPtr {
public:
    CCellPtr() = default;
    CCellPtr(std::nullptr_t) {}
    explicit CCellPtr(Base* cell) : m_cell(cell) {}
    template <class Cell, class... Args>
    explicit CCellPtr(std::in_place_type_t<Cell>, Args&&... args) {
        static_assert(sizeof(Cell) <= kSize && alignof(Cell) <= alignof(std::max_align_t));
        static_assert(std::is_base_of_v<std::remove_const_t<Base>, Cell>);
        m_cell = ::new (static_cast<void*>(m_buffer)) Cell(std::forward<Args>(args)...);
        m_owned = true;
    }
    CCellPtr(const CCellPtr&) = delete;
    CCellPtr& operator=(const CCellPtr&) = delete;
    ~CCellPtr() {
        if (m_owned) m_cell->~Base();
    }

    Base* get() const { return m_cell; }
    Base* operator->() const { return m_cell; }
    Base& operator*() const { return *m_cell; }
    explicit operator bool() const { return m_cell != nullptr; }
    friend bool operator==(const CCellPtr& p, std::nullptr_t) { return p.m_cell == nullptr; }

private:
    static constexpr size_t kSize = 96;
    alignas(std::max_align_t) unsigned char m_buffer[kSize];
    Base* m_cell = nullptr;
    bool m_owned = false;
};

// An amount with 0 or 2 decimals. The display text is the grouped form with
// the process's separators; the file text has '.' and no grouping. An empty
// text makes the amount empty.
template <class Num>
class CNumCell : public CKolumnCell, public Num {
public:
    CNumCell() { Num::SetStateQuiet(CNum::kEmpty); }
    CNumCell(const CNumCell&) = default;
    CNumCell& operator=(const CNumCell&) = default;

    void SetText(const char* text) override { Num::Parse(text ? text : "", CNum::kCharProcess, CNum::kCharProcess); }
    CString GetText() const override { return Num::Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess); }
    int GetTypeId() const override { return Num::GetTypeId(); }
    CString GetFileText() const override { return Num::Format(CNum::kStylePlain, '.', CNum::kCharNone); }
    void SetFileText(const char* text) override { Num::ParseStored(text ? text : ""); }
    std::unique_ptr<CKolumnCell> Clone() const override { return std::make_unique<CNumCell>(*this); }

    // Takes value and state of any amount, rounded to the cell's decimals.
    void SetNum(const CNum& amount) { Num::CopyRounded(amount, false, Num::kDecimals); }
};

using CNum0Cell = CNumCell<CNum0>;
using CNum2Cell = CNumCell<CNum2>;

class CTextCell : public CKolumnCell {
public:
    void SetText(const char* text) override {
        m_strText = text;
        OnChanged();
    }
    CString GetText() const override { return m_strText; }
    int GetTypeId() const override { return PTYPE_STRING; }
    CString GetFileText() const override { return m_strText; }
    void SetFileText(const char* text) override { SetText(text); }
    std::unique_ptr<CKolumnCell> Clone() const override { return std::make_unique<CTextCell>(*this); }
    virtual void OnChanged() {}

    CString m_strText;
};

// Rate types of a row.
enum KursTyp : int {
    kKursEjSatt = -1,
    kKursIngBK = 0,   // opening rate
    kKursUtgBK = 1,   // closing rate
    kKursGK = 2,      // average rate
    kKursEK = 3,      // own rate
};

class CKursCell : public CKolumnCell {
public:
    // The rate type of a text, without regard to case; -1 for any other
    // text.
    static int ParseKursTyp(const char* text);
    // "Ing BK", "Utg BK", "GK", "EK"; empty for any other value.
    static CString GetKursTypText(int kursTyp);

    void SetText(const char* text) override {
        m_nKursTyp = ParseKursTyp(text);
        OnChanged();
    }
    CString GetText() const override { return GetKursTypText(m_nKursTyp); }
    int GetTypeId() const override { return PTYPE_STRING; }
    CString GetFileText() const override { return GetText(); }
    void SetFileText(const char* text) override { SetText(text); }
    std::unique_ptr<CKolumnCell> Clone() const override { return std::make_unique<CKursCell>(*this); }
    virtual void OnChanged() {}

    int m_nKursTyp = kKursEjSatt;
};

// Kinds of a row.
enum RadTyp : int {
    kRadTypRad = 0,      // a line holding values
    kRadTypRubrik = 1,   // a heading
    kRadTypSumma = 2,    // a sum line
    kRadTypTomrad = 3,   // an empty line
    kRadTypEkfar = 4,    // "EKFÅR": the year's result in equity; behaves as a line holding values
};

class CRecordReader;
class CPCacheFile;

// The definition of a row.
class CInfoCell : public CKolumnCell {
public:
    // The template keyword of a kind: "RAD" (also for kind 4), "RUBRIK",
    // "SUMMA", "TOMRAD"; empty for any other value.
    static CString GetRadTypText(int kind);

    // The definition has no display text; a text given is ignored.
    void SetText(const char* text) override { OnChanged(); }
    CString GetText() const override { return CString(); }
    int GetTypeId() const override { return PTYPE_STRING; }
    CString GetFileText() const override { return GetText(); }
    void SetFileText(const char* text) override { SetText(text); }
    std::unique_ptr<CKolumnCell> Clone() const override { return std::make_unique<CInfoCell>(*this); }
    virtual void OnChanged() {}

    CString GetRadTypText() const { return GetRadTypText(m_nTyp); }

    // The row-definition record of the group data file.
    void Save(CPCacheFile& file) const;
    // Reads the record with the gates of the version being read; false when
    // the file is damaged (the cell then keeps what it held).
    bool Load(CRecordReader& in);

    int m_nTyp = kRadTypRad;
    CString m_strIntervall;
    int m_nNiva = -1;
    bool m_bEliminera = false;
    bool m_bVisaNollSaldo = false;
    bool m_bUnderRad = false;
    CString m_strStdRadId;
    bool m_bSidbrytning = false;
};
