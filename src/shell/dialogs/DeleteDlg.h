// The delete dialog (template 159): lists the group accounts of a folder
// (closings mode) or the company folders of the data folder (companies
// mode) and deletes the entry the user picks with "&Ta bort". The deletion
// itself is the frame's folder operation (GroupFolderOps.h), which asks,
// closes an open group first, takes the folder locks and tells the result;
// the dialog stays open, fills its list again, and ends only through
// "&Stäng".
#pragma once

#include <memory>

#include "platform/CString.h"
#include "shell/dialogs/BaseDialog.h"

class CBaseBokfData;
class CGroupFrameOps;
class CPList;

enum DeleteDlgIds : int {
    IDD_DELETE = 159,
    IDC_DELETE_HEADING = 1144,
    IDC_DELETE_HEADER = 1521,
    IDC_DELETE_LIST = 9714,
    IDC_DELETE_REMOVE = 1000,
    IDA_DELETE_HEADER = 1802,
};

class CDeleteDlg : public CBaseDialog {
    Q_OBJECT
public:
    // frame: the open, close and save of the group the deletion needs;
    // group: the open group data, asked whether it may be changed.
    CDeleteDlg(CGroupFrameOps& frame, CBaseBokfData& group, QWidget* parent = nullptr);
    ~CDeleteDlg() override;

    // Set before the modal run -------------------------------------------------
    // The folder whose subfolders are listed (folder form).
    void SetListingFolder(const CString& folder) { m_listingFolder = folder; }
    const CString& GetListingFolder() const { return m_listingFolder; }
    // The name put into the heading of the closings mode.
    void SetOwnerText(const CString& text) { m_ownerText = text; }
    const CString& GetOwnerText() const { return m_ownerText; }
    // True (the default): group accounts; false: company folders.
    void SetClosingsMode(bool closings) { m_closings = closings; }
    bool IsClosingsMode() const { return m_closings; }

    // The list and its selection ----------------------------------------------------
    CPList& GetList() { return *m_list; }
    // The key (the folder's name) of the selected entry; empty with none.
    CString GetSelectedKey() const;
    // Empties and fills the list from the listing folder; "&Ta bort" is
    // disabled until an entry is selected.
    void FillList();
    // "&Ta bort": the selected entry is deleted when the open group may be
    // changed and the user agrees; the list is filled again either way.
    // True when the folder went.
    bool DeleteSelected();

    // Overrides ---------------------------------------------------------------------
    bool OnInitDialog() override;
    bool IsAreaExpanded(int areaId, int** remembered = nullptr) override;
    bool OnCmdMsg(int id, int code) override;
    int OnCtrlChanged(const PCtrlNotify& n) override;

private:
    CGroupFrameOps& m_frame;
    CBaseBokfData& m_group;
    std::unique_ptr<CPList> m_list;
    CString m_listingFolder;
    CString m_ownerText;
    bool m_closings = true;
};
