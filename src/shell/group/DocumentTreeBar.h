// The document tree in windows: the list box that draws the tree's entries
// (CBilageList), the dialog around it (CBilageListDialog: template 124 in
// the main window's "Dokument" bar, template 125 as the modal "Öppna
// dokument") and the bar's content (CMyBar). The list's logic lives in
// CDocumentTreeList (DocumentTree.h); these classes show it, take the
// user's keys and clicks and hand what an entry opens to the frame's
// targets and the worksheet commands.
#pragma once

#include <QIcon>
#include <QWidget>

#include "shell/dialogs/BokslutBaseDialog.h"
#include "shell/group/DocumentTree.h"
#include "uiframework/controls/PList.h"

class CBilageListDialog;
class CDocTempl;
class CSamtrakData;

enum DocumentTreeDlgIds : int {
    IDD_DOCUMENT_TREE_BAR = 124,
    IDD_OPEN_DOCUMENT = 125,
    IDC_DOCUMENT_LIST = 9714,
    IDC_DOCUMENT_CREATE = 9710,
    IDC_DOCUMENT_OPEN = 1303,
    IDC_DOCUMENT_DELETE = 1761,
    IDC_DOCUMENT_LABEL = 1762,
};

// The context menu's commands of an attached document.
inline constexpr int kDocTreePropertiesCommand = 40801;
inline constexpr int kDocTreeOpenCommand = 59687;

// The pictures of the entries (our own, 16 by 16): 216 "Min sida", 11 a
// table or worksheet not done, 171 one marked done, 20 an attached document
// marked done, 22 to 26 attached documents by type (below). A null icon
// for any other id.
QIcon MakeDocTreeIcon(int iconId);

// The picture of an attached document of the type (a MIME type name): the
// desktop theme's icon for it, or, when the theme has none (or useTheme is
// off), our own for PDF (22), picture (23), spreadsheet (24), text
// document (25) and any other file (26). A document marked done carries
// the tick.
int AttachmentIconId(const CString& mimeType);
QIcon MakeAttachmentIcon(const CString& mimeType, bool done, bool useTheme = true);

// The owner-drawn list box 9714: one entry per entry of the tree, drawn
// with its icon and indented text; level-0 entries in bold.
class CBilageList : public CPList {
    Q_OBJECT
public:
    // previousYear: the previous year's documents are listed.
    explicit CBilageList(bool previousYear = false, QWidget* parent = nullptr);
    ~CBilageList() override;

    void SetOwnerDialog(CBilageListDialog* owner) { m_owner = owner; }
    CBilageListDialog* GetOwnerDialog() const { return m_owner; }

    // Fills the list from the group (see CDocumentTreeList::Fill); the
    // selection (by target and id) stays where it still can.
    void FillDocumentList(CSamtrakData& group, bool skipTables, CDocHant& store, bool skipAcquisition,
                          std::span<const DocTreeAttachment> attachments);
    // Empties the list (no group open).
    void Clear();
    bool IsFilling() const { return m_tree.IsFilling(); }

    // The tree's logic with the list box's selection.
    CDocumentTreeList& Tree();
    const CDocumentTreeList& Tree() const;

    // Selection, in the list box and the tree alike.
    bool SelectItem(int target, int id);
    bool SelectDocument(const CDocTempl& worksheet);
    bool SelectTableItem(int companyId) { return SelectItem(kDocTargetCompanyTable, companyId); }
    bool SelectGroupTableItem() { return SelectItem(kDocTargetGroupTable, -1); }
    bool SelectMyPageItem() { return SelectItem(kDocTargetCommand, kMyPageCommand); }
    void SelectIndex(int index);
    int FindNavigableItem(int from, int command) const { return Tree().FindNavigableItem(from, command); }
    CString GetItemText(int index) const { return Tree().GetItemText(index); }

    // The last selection change came from the Up or Down key.
    bool IsArrowKeyHeld() const { return m_arrowKey; }

    // Drawing: an entry's size, and the entry drawn into the rectangle.
    QSize MeasureEntry(int index) const;
    void DrawEntry(QPainter& painter, int index, const QRect& rect, bool selected, bool focused) const;

    // Repaints the selected entry.
    void RedrawCurrentItem();
    // The right button: the owner's menu of an attached document.
    void OnRButtonDown(int flags, const QPoint& point) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The list box's entries again from the tree's texts.
    void Reload();

    mutable CDocumentTreeList m_tree;
    CBilageListDialog* m_owner = nullptr;
    bool m_arrowKey = false;
};

// What the frame gives the list: where the tables and commands of entries
// go, and what the focus does after an entry opened in the bar.
class CBilageListDialog : public CBokslutBaseDialog {
    Q_OBJECT
public:
    // modal: the dialog "Öppna dokument" (125); else the bar's (124).
    CBilageListDialog(bool modal, CDocTreeTargets& targets, QWidget* parent = nullptr);
    ~CBilageListDialog() override;

    bool IsModal() const { return m_bModal; }
    CBilageList& GetList() { return m_list; }

    // Refills the list from the open group and updates the buttons; an
    // empty list without an open group.
    void UpdateBilageLista();
    // Selects the worksheet's entry unless it is selected already.
    void SelectDocument(const CDocTempl& worksheet);
    // Invalidates the selected entry.
    void RedrawCurrentItem() { m_list.RedrawCurrentItem(); }
    // Opens the selected entry (see CDocumentTreeList::OpenSelected); in
    // the bar the focus then goes to the active window unless the
    // selection moved by the arrow keys.
    void OpenSelected(bool byDoubleClick);
    // Toggles the selected entry's done-state and repaints it.
    bool ToggleSelectedDone();
    // Selects the entry the navigation command finds and opens it; false
    // when there is none. "Last" takes the last entry that is no heading.
    bool Navigate(int command);
    // "Öppna" for entries, "Ta bort ..." for documents.
    void UpdateButtons();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;
    // Choosing an entry changes no data: the group's lock is not asked.
    int OnCtrlQueryChange(const PCtrlNotify& n) override { return 1; }

    // The right button on the list: the menu of an attached document.
    void ShowContextMenu(const QPoint& globalPos);
    // The context menu's commands.
    void OnContextCommand(int command);

private:
    void CreateDocument();
    void DeleteDocument();
    // The focus after an open in the bar.
    void FocusAfterOpen();

    CBilageList m_list;
    CDocTreeTargets& m_targets;
    bool m_bModal;
};

// The content of the "Dokument" bar: the bar's dialog filling it.
class CMyBar : public QWidget {
    Q_OBJECT
public:
    CMyBar(CDocTreeTargets& targets, QWidget* parent = nullptr);
    ~CMyBar() override;

    // Makes the dialog with the bar's font; false when it cannot be made.
    bool Create();
    CBilageListDialog* GetDialog() const { return m_dialog; }
    CBilageList* GetList() const { return m_dialog ? &m_dialog->GetList() : nullptr; }
    // Whether the bar floats (not docked at an edge of the frame).
    bool IsFloating() const;
    // The dialog's size from its template.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CBilageListDialog* m_dialog = nullptr;
    CDocTreeTargets& m_targets;
    QSize m_preferred;
};
