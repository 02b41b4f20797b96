// The recalculation of the group table: the company columns of one edition
// for one company (or every company), then the group columns, then the open
// table windows.
#pragma once

class CBolag;

// Recalculates the company columns of the edition (false the current year,
// true the previous) of the company, or of every company for none, then
// the group columns.
void RecalcAll(bool previousYear, CBolag* company);
