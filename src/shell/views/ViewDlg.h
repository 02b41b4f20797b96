// CViewDlg: the header dialog of a worksheet window. It shows the close
// button, the worksheet's own buttons and a note line above the scrolled
// area (CScrollCtrl), in which the worksheet's dialog (a CBilDlg) sits.
// Its template is one of 119 (the default), 156, 157 and 158, given to the
// constructor.
#pragma once

#include <QPointer>

#include "shell/dialogs/BokslutBaseDialog.h"
#include "shell/views/ScrollCtrl.h"

class CBilDlg;
class CDlgView;
class CDocTempl;

// The controls of the view dialogs.
inline constexpr int IDC_VIEW_CLOSE = 1207;       // "&Stäng"
inline constexpr int IDC_VIEW_NOTE = 1113;        // the note line
inline constexpr int IDC_VIEW_LINE = 1779;        // the line under the buttons
inline constexpr int IDC_VIEW_PLACEHOLDER = 1371; // the scrolled area's place
inline constexpr int IDC_VIEW_OLD_PLACEHOLDER = 1372;
// The command a worksheet dialog is offered after its own handling said no.
inline constexpr int ID_PRINT_WORKSHEET = 33009;

// The template of a view dialog by id; 119 for an unknown id.
const DlgTemplate& ViewDialogTemplate(int templateId);

class CViewDlg : public CBokslutBaseDialog {
    Q_OBJECT
public:
    // The view dialog of a view (none: it is its own host).
    CViewDlg(CDlgView* hostView, int templateId);
    ~CViewDlg() override;

    // Shows the worksheet's own dialog in the scrolled area; nothing when
    // it shows already. A worksheet that makes no dialog leaves the area
    // empty.
    void ShowTemplDialog(CDocTempl* worksheet);
    // The worksheet's dialog at the scroll position.
    void PositionChild();
    // Scrolls the area so that the rectangle (in the worksheet dialog's
    // coordinates) is in view.
    void ScrollIntoView(const QRect& rect);
    // The window's title from the worksheet's name.
    void RefreshTemplDialog(CDocTempl* worksheet);
    // Destroys the worksheet's dialog (the window goes or shows another).
    void DestroyTemplDialog();

    CScrollCtrl* GetScrollCtrl() const { return m_scroll; }
    CPDialog* GetTemplDialog() const { return m_templDlg; }
    CBilDlg* GetBilDlg() const;
    CDocTempl* GetShownWorksheet() const { return m_shownWorksheet; }
    CDlgView* GetHostView() const { return m_hostView; }
    // The note line's text.
    void SetNoteLine(const CString& text);

    bool OnInitDialog() override;
    void OnCancel() override {}
    bool OnCommand(int id, int code, QWidget* ctrl) override;
    void OnBeforeContextMenu() override;
    void OnSize(int type, int cx, int cy) override;
    void OnDestroy() override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void AttachScrollArea();

    CScrollCtrl* m_scroll = nullptr;
    CPDialog* m_templDlg = nullptr;
    CDocTempl* m_shownWorksheet = nullptr;
    CDlgView* m_hostView = nullptr;
};
