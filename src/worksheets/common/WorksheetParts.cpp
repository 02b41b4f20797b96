/*
 * Answers questions the worksheets share about the signature and write access, and turns amounts
 * into cell text and back with the same character settings in both directions.
 */
#include "worksheets/common/WorksheetParts.h"

#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"

CString GetSignatur() {
    const CString signature(GroupKHAppData().m_signature);
    return signature.IsEmpty() ? ShellServices().signature : signature;
}

bool GroupMayBeChanged() {
    const CSamtrakData* group = GetSamtrakData();
    return group && GroupMayBeWritten() && group->m_bLastBokslut.GetInt() == 0;
}

CString FormatBelopp(const CNum& amount) {
    return amount.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
}

void ParseBelopp(CNum& amount, const CString& text) {
    (void)amount.Parse(text.c_str(), CNum::kCharProcess, CNum::kCharProcess);  // an unreadable text stays invalid
}

void EmptyIfZero(CNum& amount) {
    // An invalid amount is left as it is, so its cell still shows the error mark.
    if (amount.IsValid() && amount.m_Value == 0) amount.SetEmpty();
}
