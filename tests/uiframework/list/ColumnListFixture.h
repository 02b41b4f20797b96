// A list with columns on a QListWidget, built the way the program's lists
// are (list primitives, sort and search by the shared rules), and a dialog
// that owns one below a header placeholder and sorts it when the header
// asks.
#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>

#include "uiframework/dialog/PDialog.h"
#include "uiframework/list/BaseList.h"
#include "uiframework/list/ListHeader.h"

enum : int { IDC_HEADER = 1000, IDC_ACCOUNTS = 1001 };

class CColumnList : public QListWidget, public CPBaseList {
public:
    explicit CColumnList(QWidget* parent = nullptr);

    void AddEntry(const CString& text, long long data = 0);
    CString EntryText(int item) const;
    std::vector<CString> Column(int column) const;

    // CListSearchBase and CPBaseList.
    void Search(int column, const CString& text) override;
    void SortByColumn(int column, bool descending) override;
    QWidget* GetWnd() const override { return const_cast<CColumnList*>(this); }
    void Invalidate(bool erase) override { viewport()->update(); }
    QRect GetClientRect() const override { return viewport()->rect(); }
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    int GetCurSel() const override;
    int GetCaretIndex() const override { return currentRow(); }
    int GetTopIndex() const override;
    void SetTopIndex(int item) override;
    int GetItemRect(int item, QRect& rect) const override;
    void SetSel(int item, bool on) override;
    void SetCurSel(int item) override;
    void SetCaretIndex(int item, bool scroll) override;
    CString GetColumnText(int item, int column) const override;

    int keysReceived = 0;
    int doubleClicks = 0;
    int selectionNotices = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The accounts dialog: a header placeholder over the list, OK and Cancel.
class CListOwnerDlg : public CPDialog {
public:
    CListOwnerDlg();
    // Builds the window with the list and its header over these columns.
    bool Build(ListColumnSpan columns);

    CColumnList list;
    struct Notice {
        int id;
        QWidget* wnd;
        int column;
        int descending;
    };
    std::vector<Notice> notices;

protected:
    int OnNotify(int id, const PNotifyHeader& header) override;
    bool OnCmdMsg(int id, int code) override;
};

// The sample accounts, tab-separated: number, name, amount.
const std::vector<const char*>& SampleAccounts();
// Three columns: number (sortable), name (sortable), amount (right, not sortable).
ListColumnSpan SampleColumns();

// Deletes the search boxes left open (a box deletes the widgets it holds
// with it, so they are all found first).
void DeleteSearchBoxes();
