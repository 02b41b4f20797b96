// CValuta: one currency of the group's currency table: its name, its code,
// the number of currency units its rates are given for, and one rate for
// each rate type of the table rows (opening, closing, average and own
// rate).
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CValuta {
public:
    // The fields by number; the rates follow the rate types 0 to 3 of the
    // table rows.
    enum Field : int {
        kNamn = 0,
        kKod = 1,
        kAntal = 2,
        kIngBK = 3,   // opening rate
        kUtgBK = 4,   // closing rate
        kGK = 5,      // average rate
        kEK = 6,      // own rate
        kFieldCount = 7,
    };

    // Empty texts and amounts of value 0.
    CValuta() = default;

    // The text of a field: amounts in the display form, or with fileForm in
    // the form the currency file stores ('.' and no grouping); the empty
    // text for any other number.
    CString GetField(int field, bool fileForm) const;
    // Sets the name (0) or, parsing the display form, an amount (2 to 6);
    // the code and any other number change nothing.
    void SetField(int field, const char* text);
    // Sets an amount field from the stored form; nothing for other fields.
    void SetFileField(int field, const char* text);

    // The rate of a rate type (0 to 3); none for any other.
    const CNum4* GetKurs(int kursTyp) const;
    // Whether the rate of a rate type (0 to 3) has been given: a rate left
    // empty, or 0, is none. A table may list a currency before its rates
    // are known; what would be translated with such a rate has no value.
    bool HasKurs(int kursTyp) const;

    // An amount of the company's currency translated with the rate that the
    // row's rate type (current-year group table) chooses, rounded to two
    // decimals, then divided by the unit count unless that is 0 or 1 (the
    // exact quotient rounded to millionths and then to two decimals). A row
    // without a rate type keeps the amount; a result beyond the amount
    // range is invalid, and so is an amount other than 0 whose rate has not
    // been given (shown as "###", never as a translated 0).
    CNum2 Convert(const CNum& amount, int row) const;
    // The same with the rate of a rate type (0 to 3) chosen by the caller;
    // any other type keeps the amount.
    CNum2 ConvertAt(const CNum& amount, int kursTyp) const;

    CString m_strNamn;
    CString m_strKod;
    CNum0 m_Antal;
    CNum4 m_IngBK;
    CNum4 m_UtgBK;
    CNum4 m_GK;
    CNum4 m_EK;

private:
    CNum* AmountField(int field);
    const CNum* AmountField(int field) const;
};
