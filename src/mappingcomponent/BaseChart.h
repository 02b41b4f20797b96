// The base chart of accounts the program's mapping-table component answers
// with: the accounts of data/baskontoplan/BAS2014.txt, carried inside the
// program.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/CString.h"

struct CBaseChartAccount {
    int number = 0;
    CString name;
};

// The decimal number at the start of the text (blanks and a sign before
// it, anything after it ignored, as atoi reads it); false when there is no
// number or it lies outside an int's range.
bool ReadAccountNumber(const CString& text, int& number);

// Reads the chart's text: one account a line, the number, a tab and the
// name; lines that do not begin with a digit, or whose number lies outside
// an int's range, are not accounts. Accounts come in file order.
std::vector<CBaseChartAccount> ReadBaseChartText(const char* bytes, size_t size);

// The embedded chart, read once.
const std::vector<CBaseChartAccount>& GetBaseChart();
// Its account with the number, or null.
const CBaseChartAccount* FindBaseChartAccount(int number);
