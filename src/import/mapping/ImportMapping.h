// The mapping an imported account list gets before the review shows it: the
// base accounts the company already uses, or, for a company whose earlier
// mapping reaches none of the imported accounts (typically its first
// import), the mapping table saved for the group's fiscal year or the
// nearest earlier one, when its chart of accounts is the list's.
#pragma once

#include "platform/CString.h"

class CBolag;
class CKontoHanterare;

// Afterwards the list's mapping entries are those of the mapping table grid
// (CKopplaKontoData) and every account knows its company-table row again.
// Nothing without a company or a list; nothing of the company changes.
void ApplyMappingOnImport(CBolag* company, CKontoHanterare* list);

// The company's mapping-table file of the group's fiscal year, or else of
// the nearest earlier year (back to the year that starts in 1996), in the
// company's mapping-table folder; empty when none exists.
CString FindImportMappingTable(const CBolag& company);
