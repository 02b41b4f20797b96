/*
 * Offers the company folders found in a data folder in a list or a combo, and helps to find the
 * last opened one among them. Both fill functions take their data from FindCompanyFolders and hand
 * back tab-separated names; the number stored with an item is an index into those names, so they
 * must be kept as long as the items are used. FindFieldNoCase turns a folder name back into such
 * an index.
 */
#include "links/groupbackup/CompanyFolderChoice.h"

#include <algorithm>
#include <vector>

#include "foundation/format/TextUtil.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/DataFolders.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/PList.h"
#include "uiframework/list/ListSort.h"

int FillCompanyFolderList(const CString& dataFolder, CPList& list, CString& folders, CString& names) {
    list.ResetContent();
    const CompanyFolderLists found = FindCompanyFolders(dataFolder);
    folders = found.folderNames;
    names = found.names;
    for (int i = 0; i < found.count; ++i) list.AddStringWithInt(GetField(found.displayTexts.c_str(), i, '\t'), i);
    return found.count;
}

int FillGroupFolderCombo(CPCombo& combo, const CString& dataFolder, CString& folderNames, CString& companyNames) {
    combo.ResetContent(false);
    const CompanyFolderLists found = FindCompanyFolders(dataFolder);
    folderNames = found.folderNames;
    companyNames = found.names;
    // Mirrors the combo's texts to work out where the next one goes. Texts found as "B", "A", "C"
    // end up as "A", "B", "C" with the keys 1, 0, 2.
    std::vector<CString> shown;
    for (int i = 0; i < found.count; ++i) {
        const CString text = GetField(found.displayTexts.c_str(), i, '\t');
        // After the items that do not sort behind it, as a sorted list box.
        const auto at = std::find_if(shown.begin(), shown.end(),
                                     [&text](const CString& item) { return CompareListKeys(item, text) > 0; });
        const int index = static_cast<int>(at - shown.begin());
        shown.insert(at, text);
        (void)combo.InsertStringKey(index, text, i);
    }
    return found.count;
}

void GetLastOpenedCompanyAndGroup(CString& company, CString& group) {
    company.Empty();
    group.Empty();
    if (CMainFrame* frame = CMainFrame::Get()) frame->GetLastOpenedClosing(company, group);
}

int FindFieldNoCase(const CString& list, const CString& text) {
    if (list.IsEmpty()) return -1;
    const int count = CountFields(list.c_str(), '\t', true);
    for (int i = 0; i < count; ++i)
        if (GetField(list.c_str(), i, '\t').CompareNoCase(text) == 0) return i;
    return -1;
}
