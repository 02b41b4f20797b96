// CBolagHanterare: the ordered list of the companies of the group, which it
// owns, with the group's name texts. Worksheets, tables, vouchers and
// imports find companies in it by id, name, organisation number or customer
// number and ask it for the parent company. Working copies for dialogs are
// separate lists, copied back when the dialog is confirmed.
//
// The lookups by id understand two special ids: -1 no company, -100 the
// group itself.
//
// The record in the group data file: text group name, text second name,
// i32 company count, the company records in list order.
#pragma once

#include <memory>
#include <vector>

#include "model/company/Bolag.h"

class CPCacheFile;
class CRecordReader;

class CBolagHanterare {
public:
    static constexpr int kIngetBolag = -1;
    static constexpr int kSamtrak = -100;

    CBolagHanterare() = default;
    CBolagHanterare(const CBolagHanterare&) = delete;
    CBolagHanterare& operator=(const CBolagHanterare&) = delete;
    ~CBolagHanterare() = default;

    int GetSize() const { return static_cast<int>(m_Bolag.size()); }
    // The company at index; none outside the list.
    CBolag* GetAt(int index) const;

    // Deletes every company and empties both texts.
    void RemoveAll();
    // Empties the list, then takes over both texts and a copy of every
    // company of source (a company without an id gets the next free one);
    // the group's own list then has the company-table window rebuilt.
    void Copy(const CBolagHanterare& source);
    // Deletes every company's accounts (the mappings stay) and empties its
    // annual-report references.
    void ClearKonton();

    // Lookups ------------------------------------------------------------------
    // The company with the id; none for -1 or an id no company has.
    CBolag* FindBolag(int id) const;
    // -1 the empty text, -100 "Samtrak", otherwise the company's name or the
    // empty text when there is no such company.
    CString GetBolagNamn(int id) const;
    // As GetBolagNamn with the company's display name.
    CString GetBolagNamnEllerSamtrak(int id) const;
    // The id of the first company whose name is exactly the text; -1 when
    // none.
    int FindBolagIndex(const char* name) const;
    // The first company, other than the one with skipId, whose organisation
    // number (customer number) equals the text without regard to case.
    CBolag* FindByOrgNr(const char* orgNr, int skipId) const;
    CBolag* FindByKundNr(const char* kundNr, int skipId) const;
    // The first company whose role is the parent company's; none when none.
    CBolag* GetModerBolag() const;
    // Its id (0 when none), its name (empty when none), its company-form
    // code ("1" when none).
    int GetModerBolagID() const;
    CString GetModerBolagNamn() const;
    CString GetModerFtgTyp() const;
    bool HasModerBolag() const { return GetModerBolag() != nullptr; }
    bool HasUndersamtrak() const;
    // Some company has previous-year values.
    bool HasFgAr() const;
    // Some company has an account.
    bool HasKonton() const;
    // The index of the company; -1 when it is not in the list or none.
    int IndexOf(const CBolag* company) const;

    // Texts of the structure --------------------------------------------------
    // "Samtrak", then LF and the name of the parent company and of each of
    // its direct subsidiaries, in list order.
    CString GetSamtrakText() const;
    // The names of the subsidiaries and sub-groups of the parent company,
    // each followed by LF.
    CString GetDotterBolagText() const;

    // Changes -------------------------------------------------------------------
    // With the minority setting on: every company but the parent handles
    // and computes its minority exactly when its share of capital is below
    // 100 %.
    void UpdateAndelar();
    // Refreshes every company's currency from the currency table, then
    // recalculates the group table (after the currency table changed).
    void UpdateValutor();
    // A company whose current-year column set has no rows gets as many empty
    // rows as the group table has.
    void ResetKolumner();
    // Takes the company over (a company without an id gets the next free
    // one): -1 appends, any other index inserts there.
    CBolag* Add(std::unique_ptr<CBolag> company, int index = -1);
    // Takes the company out of the list without deleting it; none when it
    // was not there.
    std::unique_ptr<CBolag> Remove(const CBolag* company);
    // One place up (down); the new index, 0 (the last index) when it was
    // first (last) already, -1 when it is not in the list.
    int MoveUp(const CBolag* company);
    int MoveDown(const CBolag* company);
    // The largest company id plus 1; 1 for an empty list.
    int GetNextBolagID() const;
    // When no company is the parent company: a new parent company from the
    // client-manager program's start data, with the next id, at index 0.
    void EnsureModerBolag();

    bool Save(CPCacheFile& file) const;
    // Reads the list with the gates of the version being read (the group
    // name from version 16, the second name from 49); a company read without
    // an id gets the id after those read so far. False, the file marked
    // damaged and the list as it was, when the record cannot be read.
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    const CString& GetNamn() const { return m_strNamn; }
    void SetNamn(const char* name) { m_strNamn = name; }
    const CString& GetNamn2() const { return m_strNamn2; }
    void SetNamn2(const char* name) { m_strNamn2 = name; }

    // 0 for the group's own list; a working copy sets it, so that copying
    // into it leaves the company-table window alone.
    bool m_bQuiet = false;

private:
    // The largest id of the companies plus 1.
    static int NextID(const std::vector<std::unique_ptr<CBolag>>& companies);

    CString m_strNamn2;
    std::vector<std::unique_ptr<CBolag>> m_Bolag;
    CString m_strNamn;
};
