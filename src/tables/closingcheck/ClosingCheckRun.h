// The runs of the closing check: the checks under their headings in the
// order the check lists them, the text of the findings (the template
// editor's check) and the template check of the group setup.
#pragma once

#include <vector>

#include "platform/CString.h"

class CCheck;
class CCheckList;

// "Tablå": tax rates, unplaced accounts, column balances.
void AddTablaChecks(CCheckList& list);
// "Verifikationer": group vouchers that do not balance.
void AddVerifChecks(CCheckList& list);
// "Balans- och resultaträkningen" for the group and/or the parent company,
// then the base accounts in two rows.
void AddBrRrChecks(CCheckList& list, bool group, bool parent);
// The full closing check: the three above (both sides), then
// "Årsredovisningen" with the notes.
void RunAllClosingChecks(CCheckList& list);

// The findings that are not headings, each its message and its details
// (the finding's and its chain's, one per line, at most ten, then "...").
std::vector<CString> GetFindingsEntries(const CCheckList& list);
// One finding's entry: its message, then "\r\n" and each detail of it and
// its chain up to the first empty one (after ten, "\r\n..."), TABs of the
// details as blanks, the other TABs removed.
CString GetFindingsEntry(const CCheck& finding);
// The entries joined by TAB.
CString GetFindingsText(const CCheckList& list);

// The string-table text of a suggestion number; "Hjälp saknas" for 0.
CString GetSuggestionText(int suggestion);

// Installs the closing check's answers to the template editor's questions.
void InstallTemplateCheck();
void UninstallTemplateCheck();
