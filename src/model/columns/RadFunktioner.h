// Row functions over the open group's group tables that the vouchers, the
// worksheets and the group computation share: where the income statement
// ends and the balance sheet begins, and the range of rows whose amounts
// keep their sign. A previous-year argument chooses the previous year's
// table (kind 1), otherwise the current year's (kind 0); without an open
// group every row code is unknown.
#pragma once

#include "platform/CString.h"

class CKolumnHanterare;

// The group table of the previous year or period; none without an open
// group.
CKolumnHanterare* GetFgArKolumnHanterare();
// The row code's index in the group table of the year; -1 when unknown.
int FindRadIndex(const char* code, bool previousYear);
// Whether the row lies in the balance sheet: a valid index from the row
// "T" of the year's table on; every row when the table has no "T".
bool IsBalansRad(int index, bool previousYear);
bool IsBalansRadId(const char* code, bool previousYear);
// Whether a known code lies before the row "T" of the current-year table
// (the income statement); false for an empty or unknown code and in a table
// without "T".
bool IsResultatRadId(const char* code);
// Whether the row after index is a sub-row of the current-year table.
bool IsNextRadUnderrad(int index);

// The range from the row "T" to the row "EKoS" of the current-year table,
// whose voucher amounts keep their sign; the rows outside it are booked
// with the opposite sign.
class CEKRadIntervall {
public:
    CEKRadIntervall() { Init(); }
    // Looks both rows up again.
    void Init();
    // True for an index other than -1 before "T" or after "EKoS".
    bool IsOutside(int index) const;
    // The same for the code's index in the table of the year (the range
    // always comes from the current year's table).
    bool IsRadIdOutside(const char* code, bool previousYear) const;

    int m_nT = -1;
    int m_nEKoS = -1;
};
