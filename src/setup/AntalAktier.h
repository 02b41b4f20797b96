// The parent company's number of shares as the row names of the templates
// show it. A row name may hold the placeholder "xx aktier" or the group's
// own share text (CSamtrakData::m_strAntalAktier, the text the rows were
// last given); both stand for the number of shares.
#pragma once

#include "platform/CString.h"

class CBrRrTreeNodePtrList;
class CSamtrakData;

// "%hN A-aktier, %hN B-aktier" when the parent company has B shares, else
// "%hN aktier" with the A shares; a number the group does not hold counts
// as 0. The numbers come from the group's launch data.
CString FormatAntalAktier();
// The name with each placeholder replaced by text; unchanged when it holds
// none.
CString ReplaceAntalAktier(const CString& name, const CString& placeholder, const CString& text);
// The conversion of group data files older than version 105: every row
// name of the tree that holds a placeholder gets FormatAntalAktier. The
// number of rows rewritten.
int ConvertVersion105(CBrRrTreeNodePtrList& parentBalanceSheet, const CString& placeholder);
