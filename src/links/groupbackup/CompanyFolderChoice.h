// The company folders of a data folder offered in a list or a combo, and
// the last opened company and group the choice dialogs start from.
#pragma once

#include "platform/CString.h"

class CPCombo;
class CPList;

// Empties the list and adds one entry per company folder of the data folder
// (the company's name, a blank, the folder's name); an entry's item data is
// the folder's index in folders. folders and names: the folders' names and
// the companies' names in the order found, separated by tabs. The number of
// company folders.
int FillCompanyFolderList(const CString& dataFolder, CPList& list, CString& folders, CString& names);

// The same for a combo, whose items are kept in the order a sorted list
// keeps them; an item's key is the folder's index in folderNames.
int FillGroupFolderCombo(CPCombo& combo, const CString& dataFolder, CString& folderNames, CString& companyNames);

// The main frame's last opened company (a folder name) and group (a
// group-accounts folder name): read from the settings once a run, and only
// in the company-folder layout; both empty without a main frame.
void GetLastOpenedCompanyAndGroup(CString& company, CString& group);

// The first field of the tab-separated list equal to the text without
// regard to case; -1 when none is (an empty list has no field).
int FindFieldNoCase(const CString& list, const CString& text);
