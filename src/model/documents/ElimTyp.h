// The elimination types of the group vouchers: a fixed catalogue of
// fourteen types, each with the id a voucher stores, the column category
// that picks the group table's elimination column ("Förv. elim.",
// "Int. mellanhav.", "Samtrakjust.") and the name every list of types shows.
// The open group holds one, filled when the group object is built; it is
// never stored.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

class CElimineringTypInfo {
public:
    // The column categories.
    enum Kategori : int { kForvElim = 0, kIntMellanhav = 1, kSamtrakjust = 2 };

    CElimineringTypInfo(int id, int kategori, const char* namn) : m_nID(id), m_nKategori(kategori), m_strNamn(namn) {}

    int m_nID;
    int m_nKategori;
    CString m_strNamn;
};

class CElimTypInfoHandler {
public:
    CElimTypInfoHandler() = default;
    CElimTypInfoHandler(const CElimTypInfoHandler&) = delete;
    CElimTypInfoHandler& operator=(const CElimTypInfoHandler&) = delete;
    ~CElimTypInfoHandler() { RemoveAll(); }

    // Appends the fourteen types in list order.
    void Init();
    // Deletes every entry.
    void RemoveAll() { m_Typer.clear(); }

    int GetSize() const { return static_cast<int>(m_Typer.size()); }
    // The entry at index in list order; none outside the list.
    const CElimineringTypInfo* GetAt(int index) const;
    // The first entry with the id; none when no type has it.
    const CElimineringTypInfo* Find(int id) const;
    // The name of the type with the id; empty when none.
    CString GetName(int id) const;
    // The first entry whose name equals the text without regard to case;
    // none when no name does (an empty text finds none).
    const CElimineringTypInfo* FindByName(const char* name) const;
    // Every name in list order, joined by line feeds (none before the first
    // or after the last); empty for an empty catalogue.
    CString GetNames() const;
    // The column category of the type (0, 1 or 2); -1 for an unknown id.
    int GetKategori(int id) const;

private:
    std::vector<std::unique_ptr<CElimineringTypInfo>> m_Typer;
};
