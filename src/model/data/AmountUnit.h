// The amount unit in force for the annual report and the printouts, and the
// scaling of amounts between kronor and that unit. Nothing is kept here:
// every call asks the group again (its two unit settings and the
// application's second-unit switch), so a changed setting counts at once;
// the forms without a group ask the open group, those with one (null: no
// group, kronor) the group a report belongs to. The unit text is
// AmountUnitText of Enhet.h, the one rule for it.
#pragma once

#include "foundation/values/Num.h"
#include "model/data/Enhet.h"
#include "platform/CString.h"

class CBaseBokfData;

// Which of the group's two unit settings amounts are shown in: the one the
// application's second-unit switch puts in force, or the second whatever
// the switch says. A caller that needs the second (the report's printout
// while it prints the proposed disposition of earnings) asks for it with
// its own calls; it never turns the application's switch, which the rest
// of the program reads.
enum class AmountUnitChoice { kInForce, kSecond };

// The divisor of the unit setting in force: the second setting's while the
// application's second-unit switch is on, else the first's (1, 1000 or
// 1000000).
int GetUnitDivisor(const CBaseBokfData& data);
// The divisor of the setting chosen: kSecond takes the second setting's.
int GetUnitDivisor(const CBaseBokfData& data, AmountUnitChoice choice);
// The same for the open group; 1 without one.
int GetUnitDivisor();
bool IsAmountUnitKr();
bool IsAmountUnitKsek();
bool IsAmountUnitMsek();

// The open group's amount-unit text (AmountUnitText of Enhet.h); "kr" or,
// in the long form, "SEK" without an open group.
CString AmountUnitText(bool longForm);
// The same of the group; "kr" or "SEK" without one.
CString AmountUnitText(const CBaseBokfData* group, bool longForm);
CString GetAmountUnitText();

// Kronor into the unit. With the divisor 1 the amount comes back as it is,
// state included; otherwise it is divided by the divisor (an empty amount
// counting as 0, an invalid one staying invalid): to six decimals, to whole
// units half away from zero, and to two decimals half away from zero.
CNum6 ScaleToAmountUnit6(const CNum6& amount);
CNum0 ScaleToAmountUnit0(const CNum0& amount);
CNum2 ScaleToAmountUnit(const CNum2& amount);
CNum6 ScaleToAmountUnit6(const CNum6& amount, const CBaseBokfData* group,
                         AmountUnitChoice choice = AmountUnitChoice::kInForce);
CNum0 ScaleToAmountUnit0(const CNum0& amount, const CBaseBokfData* group,
                         AmountUnitChoice choice = AmountUnitChoice::kInForce);
// An amount in the unit back in kronor, rounded to whole kronor half away
// from zero; an invalid amount stays invalid.
CNum0 ScaleFromAmountUnit0(const CNum0& amount);
CNum0 ScaleFromAmountUnit0(const CNum0& amount, const CBaseBokfData* group);

// The quotient, first to six decimals, then half away from zero to two.
CNum2 DivideRounded2(const CNum& dividend, const CNum& divisor);
// The value half away from zero to one decimal; an amount that is not
// valid keeps its state.
CNum1 ToOneDecimal(const CNum& amount);
