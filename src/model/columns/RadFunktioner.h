// Row functions over the open group's group tables that the vouchers, the
// worksheets and the group computation share: where the income statement
// ends and the balance sheet begins, and the range of rows whose amounts
// keep their sign. A previous-year argument chooses the previous year's
// table (kind 1), otherwise the current year's (kind 0); without an open
// group every row code is unknown.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CKolumn;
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
// The base-account intervals of the current-year table's rows whose codes
// the text lists (separated by tabs, each trimmed), joined by ","; codes no
// row has, and rows without intervals, add nothing.
CString GetTablaRadNames(const CString& codes);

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

// Minority rows -------------------------------------------------------------

// Whether the row counts for minority interests: on the income side only
// the row "MinAnd"; on the balance side the rows from "EK" to "MIN", or
// every row when either is missing or lies at row 0 (and row 0 itself).
// False for a negative index.
bool IsMinoritetsRad(int index, bool previousYear);
bool IsMinoritetsRadId(const char* code, bool previousYear);

// Values and texts under a row (current-year row definitions) -------------

// The column's value at index plus the values of the rows nested under it:
// the following RAD, RUBRIK and "EKFÅR" rows up to the next row whose level
// is not deeper (empty lines and sum lines are passed over).
CNum0 GetRadSaldo(int index, const CKolumn& column);
// The row codes ("#ID") and titles ("Tablårad") of the rows under the row
// at index, each list joined by separator; both emptied first, and left
// empty for index -1. bookableOnly takes the rows a voucher may book
// ("EKFÅR" rows whatever their level; with withHeadings, RAD rows that are
// not sub-rows and headings whose next row is a sub-row), otherwise the RAD
// and "EKFÅR" rows.
void GetChildRadTexts(char separator, int index, CString& codes, CString& titles, bool bookableOnly,
                      bool withHeadings);
void GetChildRadTextsById(CString& codes, CString& titles, bool bookableOnly, bool withHeadings, char separator,
                          const char* code);

// Separated lists ------------------------------------------------------------
// Texts of fields separated by one character; fields are compared without
// regard to case.

// The field at position, moving position past its separator (or to the
// end at the last field). A separator right at the position gives the
// empty text and leaves the position; a missing text or a negative position
// gives the empty text and position -1. Callers take the empty text as the
// end of the list.
CString GetNextToken(const char* text, int& position, char separator);
// The number (from 0) of the first field equal to field; -1 when none.
int FindToken(const char* list, const char* field, char separator);
// Appends separator when text is not empty, then addition.
void AppendWithSeparator(CString& text, char separator, const char* addition);
// Removes the row's code from list and the field at the same place from
// parallel (codes and their titles); for a heading, every RAD and RUBRIK
// row of the next level under it the same way, so that deeper rows go
// through their own heading. Nothing for an empty or unknown code.
void RemoveRadWithChildren(char separator, const char* code, CString& list, CString& parallel);
