// CBolag: one company of the group with its accounts and its two company
// column sets. This holds what the column model and the accounts work
// with; the company record itself (identity, shares, currency, inclusion
// flags and its place in the group data file) comes with the company list.
#pragma once

#include "model/accounts/KontoHanterare.h"
#include "model/columns/KolumnHanterare.h"
#include "platform/CString.h"

class CBolag {
public:
    // Company roles.
    enum Roll : int { kModer = 0, kDotter = 1, kUndersamtrak = 2, kIntresse = 3 };

    CBolag() = default;
    CBolag(const CBolag&) = delete;
    CBolag& operator=(const CBolag&) = delete;

    // The company column set of a kind (0 current year, 1 previous).
    CBolagKolumnHanterare& GetKolumnHanterare(bool kind) { return kind ? m_KolumnerFg : m_Kolumner; }

    int m_nID = 0;
    int m_nRoll = kDotter;
    CString m_strNamn;
    CKontoHanterare m_KontoHanterare;
    CBolagKolumnHanterare m_Kolumner{false};
    CBolagKolumnHanterare m_KolumnerFg{true};
};
