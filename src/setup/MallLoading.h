// Loading the open group's four row templates and placing new
// company-table rows in them.
//
// Sources of a pair (the group's: BR and RR of the group; the parent
// company's: its BR and RR):
//   the group's copies in "bin"   "BrSamk.bin", "RrSamk.bin" / "BrModer.bin",
//                                 "RrModer.bin"
//   the standard templates        "Br.mal", "RrK.mal" or "RrF.mal" / "BrM.mal",
//                                 "RrMK.mal" or "RrMF.mal" (K for an income
//                                 statement by nature of expense; "K3.mal"
//                                 in place of ".mal" under the K3 rules)
//   a combined file               the parts "BRK", "RRK" / "BRM", "RRM"
// A file that cannot be opened leaves its template as it was.
#pragma once

#include "platform/CString.h"

class CBrRrTreeNodePtrList;
class CSamtrakData;
struct CTablaRadPlacering;

// Replaces the group's (group) or the parent company's pair: from path
// when fromProgramTemplates is false and path is given, from the group's
// copies when no path is given, from the standard templates when
// fromProgramTemplates is set (the group is then marked modified). False,
// and nothing touched, unless the group's law setting is 2.
bool LoadBrRrMallar(CSamtrakData& data, const CString& path, bool fromProgramTemplates, bool group);
// Replaces the pair by the matching parts of one combined file and marks
// the group modified; always true.
bool LoadMallFromFile(CSamtrakData& data, const CString& path, bool group);

// The standard template file of a tree (without folder) by the group's
// income-statement type and rule set.
CString GetStandardMallFileName(const CSamtrakData& data, bool group, bool br);

// Whether a row of the tree lists rowId among its company-table row ids;
// false for an empty rowId.
bool IsRadIdInMall(const CString& rowId, const CBrRrTreeNodePtrList* tree);

// A template row of its own for rowId (type 1, the choice's text) in the
// group's (parent company's) BR template or, failing that, RR template:
// under the heading named by the choice, or, under "RESULTATRÄKNING",
// beside the row that holds ownerRowId. Nothing when rowId is placed
// already.
void PlaceTablaRadInSamtrakMall(const CTablaRadPlacering& choice, const CString& rowId, const CString& ownerRowId);
void PlaceTablaRadInModerMall(const CTablaRadPlacering& choice, const CString& rowId, const CString& ownerRowId);
// rowId appended to the first template row (BR first, then RR) that holds
// ownerRowId. Nothing when rowId is placed already.
void AddTablaRadToOwnerInSamtrakMall(const CString& rowId, const CString& ownerRowId);
void AddTablaRadToOwnerInModerMall(const CString& rowId, const CString& ownerRowId);
// Every row id equal to oldRowId (ignoring case) becomes newRowId in the
// pair; the group is marked modified when one did.
void RenameTablaRadInSamtrakMall(const CString& oldRowId, const CString& newRowId);
void RenameTablaRadInModerMall(const CString& oldRowId, const CString& newRowId);
