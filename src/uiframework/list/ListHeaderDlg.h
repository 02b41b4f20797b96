// CListHeaderDlg: the small search box that pops up over a column of a list
// or a grid (dialog 901). Every change of its text searches the column of
// whatever it was opened over (CListSearchBase); Enter, the close box and a
// click elsewhere keep the entry found, Esc goes back to the position from
// before the search. The box is modeless, closes when it loses the
// activation, gives the focus back to where it was and deletes itself.
#pragma once

#include <QPoint>
#include <QPointer>

#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the field's spin-strip getter needs the whole class
#include "uiframework/dialog/PDialog.h"

class CListSearchBase;

inline constexpr int IDD_LIST_SEARCH = 901;
inline constexpr int IDC_LIST_SEARCH_EDIT = 9009;

// The box's field: while it holds the character the box was opened with,
// every focus it gets (showing the box, its activation) leaves the caret
// after that character instead of selecting it, so the next letter typed
// adds to it.
class CListSearchEdit : public CPEdit {
public:
    void SetInitialText(const CString& text) { m_initial = text; }
    // The caret after the first character, nothing selected.
    void PlaceCaret();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    CString m_initial;
};

class CListHeaderDlg : public CPDialog {
public:
    CListHeaderDlg();
    ~CListHeaderDlg() override;

    // Opens the box with the parent for the target's column: its top-left
    // corner at position x and 32 pixels above position y (each at least
    // 0), the caption naming the title; a first character other than 0
    // becomes the whole text and is searched at once. Made with new: the
    // box deletes itself when it closes. False when the window could not be
    // made.
    bool Open(QWidget* parent, CListSearchBase* target, int column, const QPoint& position, const CString& title,
              char character);

    int GetColumn() const { return m_column; }
    bool IsClosing() const { return m_closing; }

protected:
    bool OnInitDialog() override;
    int OnCtrlChanged(const PCtrlNotify& n) override;
    void OnOKDefault() override;
    void OnCancel() override;
    void OnNcDestroy() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunSearch();
    // Closes the box; a cancelled search first goes back to where it began.
    void CloseBox(bool cancel);

    CListSearchBase* m_target = nullptr;
    int m_column = -1;
    QPoint m_position;
    CString m_title;
    CString m_firstText;
    CListSearchEdit m_edit;
    QPointer<QWidget> m_focusBefore;
    bool m_closing = false;
    bool m_wasActive = false;
    bool m_destroying = false;
};
