// Small amount tests the balance code shares. An invalid amount ("#") is
// neither positive nor a balance.
#pragma once

#include "foundation/values/Num.h"

inline bool IsPositive(const CNum& amount) { return amount.IsValid() && amount.m_Value > 0; }

// A valid amount other than zero.
inline bool HasBalance(const CNum& amount) { return amount.IsValid() && amount.m_Value != 0; }

// Empties a table cell without telling its owner.
inline void MakeEmpty(CNum& cell) { cell.SetStateQuiet(CNum::kEmpty); }
