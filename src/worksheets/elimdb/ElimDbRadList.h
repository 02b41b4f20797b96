// The row choices of the worksheet "Eliminering av dotterföretagsaktier",
// built from the open group's current-year table on demand: titles shown,
// row codes kept, line for line (joined by line feeds).
#pragma once

#include "platform/CString.h"

// The first section of the balance part: the rows under "T", then those
// under "EKoS" without "EK" and the rows under it.
void BuildElimDbForstaRadList(CString& titles, CString& codes);
// The equity section: the rows under "EK".
void BuildElimDbEKRadList(CString& titles, CString& codes);
// The income-statement part: the rows under the table's first row.
void BuildElimDbRRRadList(CString& titles, CString& codes);

// The code of a title of a list (exact match); empty when it is not there.
CString ElimDbCodeOfTitle(const CString& titles, const CString& codes, const CString& title);
// The title of a row code in the group table; empty for an empty or
// unknown code.
CString ElimDbRadTitle(const CString& code);
// The position of a row code in the group table; -1 when absent.
int ElimDbRadPosition(const CString& code);
