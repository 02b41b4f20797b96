// CPList: the program's list box. Each entry is one text whose columns are
// separated by tabs; the list draws the columns itself under an optional
// column header (CPListHeader), shades every second entry, shows a cut-off
// cell in a title tip, finds entries by typing (with a header: in the
// header's search box over the sort column), sorts by a column and keeps a
// hidden item text (a key) per entry.
//
// The entries, the selection and the top entry live in a CListBoxModel
// (ListBoxModel.h) kept beside the widget; the widget is a QListView over
// it. When its dialog's window goes, the list remembers the selection and
// its text, which GetCurSel and GetSelText answer from then on.
//
// Every click and key is offered to the dialog first (PM_QUERYCHANGE); a
// refused one ends in PM_CHANGEREFUSED. A selection the user changes (and a
// search or sort that moves it) reaches the dialog as LBN_SELCHANGE, which
// the list reflects as PM_CHANGED and PM_COMMITTED.
#pragma once

#include <QListView>

#include "uiframework/controls/ListBoxModel.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/list/BaseList.h"
#include "uiframework/list/ListHeader.h"

class CPDialog;
class CListBoxItemModel;

class CPList : public QListView, public CPBaseList, public CPCtrl, public CPNotifyTarget, private CListBoxObserver {
    Q_OBJECT
public:
    // Takes the place of an existing list box in its dialog, under its id,
    // and goes with the dialog's window.
    struct AttachExisting {};

    explicit CPList(QWidget* parent = nullptr);
    CPList(QWidget* existing, AttachExisting);
    ~CPList() override;

    // The list's own operations --------------------------------------------
    // Whether two keys are equal: both absent, or equal without regard to case.
    virtual bool KeyEquals(int column, const CString* a, const CString* b) const;
    // The order of two keys without regard to case, an absent one first.
    virtual int CompareKeys(int column, const CString* a, const CString* b) const;
    // True: the selection keeps the highlight colours without the focus.
    virtual bool KeepsHighlight() const { return false; }
    // The right button: the press goes on to the parent at its place there.
    virtual void OnRButtonDown(int flags, const QPoint& point);
    // Draws the cell's text in the pen set, by GetCellFormat.
    virtual void DrawCellText(QPainter& painter, int entry, int column, const QRect& cell);
    // The entry's text; empty for -1 or an index past the end.
    virtual CString GetEntryText(int index) const;

    // Takes the place of the dialog's list box with the id. kindFlags: the
    // list kind in the low five bits (0: keep the current one, 1 when none)
    // and the header's style flags.
    bool Attach(CPDialog* dialog, int id, unsigned kindFlags = 0);

    // Entries ------------------------------------------------------------------
    int GetCount() const { return m_model.GetCount(); }
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int DeleteString(int index);
    // The non-empty tab-separated fields as entries: sorted in place (when
    // the list sorts) or at the end.
    void AddStrings(const CString& text, bool sorted);
    void AddStrings(unsigned stringId, bool sorted);
    // Fields "text|item text"; fields without a visible text are left out.
    void AddKeyedStrings(const CString& text);
    void AddKeyedStrings(unsigned stringId);
    int InsertStringWithText(int index, const CString& text, const CString& itemText);
    int AddStringWithText(const CString& text, const CString& itemText);
    int InsertStringWithInt(int index, const CString& text, int itemInt);
    int AddStringWithInt(const CString& text, int itemInt);

    // The entry's item text; empty without one.
    CString GetItemText(int index) const;
    int GetSelItemText(CString& itemText) const;
    int GetSelItemInt(int& itemInt) const;
    // The selected entry's text; after the window went, the one remembered.
    CString GetSelText() const;
    bool SelectItemText(const CString& itemText);
    bool SelectItemInt(int itemInt);
    // Selects the first entry whose text equals the text without regard to
    // case; its index, or -1 (the selection unchanged).
    int SelectString(const CString& text);
    void FreeItemText(int index);
    void FreeItemTexts();
    void ResetContent();

    // Sorting --------------------------------------------------------------------
    // Sorts by the column (a sortable column of the header only) and tells
    // the parent of the moved selection unless quiet.
    void SortByColumn(int column, bool descending, bool quiet);
    // Descending when the header marks the column ascending, else ascending.
    void SortByHeaderColumn(int column);
    // Marks a sortable column in the header without sorting.
    void SetSortMark(int column, bool descending);

    // Looks ------------------------------------------------------------------------
    COLORREF GetSelBkColor() const;
    COLORREF GetSelTextColor() const;
    ListCellFormat GetCellFormat(int column) const;
    void SetAlternateShading(bool on);
    int GetEntryHeight() const;

    // After the owner changed the columns (PM_LISTRESET): the header takes the
    // layout text, the first entry becomes the selection (the parent hears of
    // it with notify) and the dialog's OnListReset follows.
    void ListReset(bool notify, const CString& layout);
    // A required list is invalid while nothing is selected.
    void SetRequired(bool required) { m_required = required; }
    void SetDeleteWithWindow(bool on) { m_deleteWithWindow = on; }
    CListBoxModel& GetListModel() { return m_model; }
    const CListBoxModel& GetListModel() const { return m_model; }
    bool HasWindow() const { return m_hasWindow; }

    // The search of the type-ahead box and of typing.
    void SearchText(int column, const CString& text);

    // CListSearchBase and CPBaseList ---------------------------------------------------
    void Search(int column, const CString& text) override { SearchText(column, text); }
    void SortByColumn(int column, bool descending) override { SortByColumn(column, descending, false); }
    QWidget* GetWnd() const override { return const_cast<CPList*>(this); }
    void Invalidate(bool erase) override;
    QRect GetClientRect() const override;
    void SetFocus() override;
    void SetFocus(bool onlyIfVisible) override { CPCtrl::SetFocus(onlyIfVisible); }
    // With the window the selection (the caret of a multiple-selection
    // list), else the one remembered.
    int GetCurSel() const override;
    int GetCaretIndex() const override { return m_model.GetCaretIndex(); }
    int GetTopIndex() const override { return m_model.GetTopIndex(); }
    void SetTopIndex(int item) override { m_model.SetTopIndex(item); }
    int GetItemRect(int item, QRect& rect) const override;
    void SetSel(int item, bool on) override { m_model.SetSel(item, on); }
    // With the window it selects, else it remembers.
    void SetCurSel(int item) override;
    void SetCaretIndex(int item, bool scroll) override;
    CString GetColumnText(int item, int column) const override;

    // The control part ----------------------------------------------------------------------
    int OnReflectCommand(int code) override;
    int GetCtlColorClass(int type) override { return 1; }
    int QueryValid() override;
    void OnCtrlWindowDestroyed() override;
    // Reports of controls inside the list go on to its parent.
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CListBoxDelegate;

    // CListBoxObserver.
    void OnBeginReset() override;
    void OnEndReset() override;
    void OnBeginInsert(int index) override;
    void OnEndInsert() override;
    void OnBeginRemove(int index) override;
    void OnEndRemove() override;
    void OnSelectionChanged() override;
    void OnTopIndexChanged() override;

    void SetUp();
    void ShowModelSelection();
    void ShowModelTop();
    void TakeViewSelection();
    // Asks the parent; a refusal is reported. True when the change may happen.
    bool MayChange();
    // Runs what the view does with user input and tells the parent when the
    // selection changed by it.
    template <class Base>
    void WithSelectionNotice(const Base& base);
    // A command of the list to its dialog (LBN_SELCHANGE, LBN_DBLCLK).
    void NotifyParent(int code);
    // The column's edges in list client coordinates; false without header or column.
    bool GetColumnEdges(int column, int& left, int& right, int& alignment) const;

    CListBoxModel m_model;
    CListBoxItemModel* m_itemModel = nullptr;
    int m_rememberedSel = -1;
    bool m_required = false;
    bool m_deleteWithWindow = false;
    bool m_hasWindow = false;
    mutable int m_entryHeight = -1;
    CString m_rememberedText;
    bool m_syncing = false;
};
