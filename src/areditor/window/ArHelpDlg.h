// The help pane "Beskrivning" (801): a small modeless window at the top
// right of the screen that shows the help text of the document being edited,
// read-only on a pale yellow background. There is at most one pane in the
// process; it has no owner, so it outlives the editor window that opened it.
//
// While no pane is open the editor's texts are kept as the pending text,
// which the next pane shows when it opens. Under the K3 rule set the pane is
// not offered at all (the texts are still kept).
#pragma once

#include <QColor>

#include "platform/CString.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/PDialog2.h"

class CSamtrakData;

// The pane's text field: read-only, repainted after every scroll because
// its background is drawn under the text.
class CPARHelpEdit : public CPMultiEdit {
    Q_OBJECT
public:
    explicit CPARHelpEdit(QWidget* parent = nullptr);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
};

class CARHelpDlg : public CPDialog2 {
    Q_OBJECT
public:
    enum ControlId : int { IDC_ARHELP_TEXT = 9719 };
    // The pane's background and text colours.
    static const QColor kBackColor;
    static const QColor kTextColor;

    CARHelpDlg();
    ~CARHelpDlg() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    void OnDestroy() override;
    void OnNcDestroy() override;

    CPARHelpEdit* GetEdit() const { return m_pEdit; }
    // 1 while the window is being created, then the creation's result; 0
    // once the window is gone.
    int GetCreated() const { return m_nCreated; }

private:
    friend void ShowHelpPane(const CSamtrakData* group, int focus);
    friend void SetHelpPaneTextNow(const CString& text);

    CPARHelpEdit* m_pEdit = nullptr;
    int m_nCreated = 0;
};

// Opens the pane (or gives the open one the focus when focus is non-zero);
// nothing for a report of a group under the K3 rule set.
void ShowHelpPane(const CSamtrakData* group, int focus);
// 1 when an open pane shows the text; 0 when it became the pending text.
int SetHelpPaneText(const CString& text);
// Sets the open pane's text and repaints it; nothing without a pane.
void SetHelpPaneTextNow(const CString& text);

// The open pane, or null.
CARHelpDlg* GetHelpPane();
// The text the next pane will open with.
const CString& GetHelpPanePendingText();
