// What the voucher dialog decides without a window: the voucher's net
// effect on the year's result, the rows a transfer keeps and the part of a
// two-part caption.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CVerifPost;
class CVerifRad;

// The net effect of a voucher on the year's result: D is the sum of the
// debits and C of the credits of its income-statement rows. When they are
// equal both sides are empty; otherwise the larger side holds the
// difference and the other is empty. A sum that cannot be read gives the
// invalid amount on the debit side.
struct VerifNetEffect {
    CNum0E debet;
    CNum0E kredit;
};
VerifNetEffect ComputeNetEffect(const CVerifPost& post);

// A transfer keeps a row while any of its four amounts (opening debit and
// credit, debit, credit) is neither empty nor a valid zero: a row with
// opening amounts only, or with an amount that cannot be read, stays.
bool IsVerifRowKept(const CVerifRad& row);
// Deletes every row the transfer does not keep.
void RemoveUnusedRows(CVerifPost& post);

// The part of a caption "new;change" the dialog shows: part 0 for a new
// voucher, part 1 for an existing one; a caption without ';' is whole.
CString VerifCaptionPart(const CString& caption, bool isNew);
