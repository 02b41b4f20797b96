// The rows of the balance sheets and income statements a note is linked to,
// as dialog 821 shows them.
#pragma once
#include "platform/CString.h"

// The text of the template row a link reference names: a reference that
// begins with '@' is a row name (the '@' included, letter case not
// counting), any other one a row number. The open group's templates are
// asked in the order parent balance sheet, group balance sheet, parent
// income statement, group income statement; empty when none knows it.
CString ResolveRowLink(const CString& reference);

// The link field's references (separated by ',') resolved and joined with
// ", ", without CR and LF.
CString LinkedRowsText(const CString& references);
