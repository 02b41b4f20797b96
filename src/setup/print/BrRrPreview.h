// The preview of one of the open group's four balance-sheet and income-
// statement templates, from which the user prints; the template editor
// shows it.
#pragma once

#include <memory>

class CPrintDocument;

// The laid-out job of the template (group: the group's rather than the
// parent company's; br: the balance sheet rather than the income
// statement), the template's print title set for it; none when the group
// has no such template or nothing to print. The title is the template's
// own again when the call returns.
std::unique_ptr<CPrintDocument> BuildBalanceIncomeStatementJob(bool group, bool br);
// Shows that job in the modal preview.
void PrintBalanceIncomeStatement(bool group, bool br);
