// The MDI bases of the standing windows (company table, group table,
// annual report, "Min sida", print preview): a CBaseMDI frame of a kind
// hosting one CMDIDialog. The hosted dialog decides whether the window may
// close: CanClose 2 (Cancel) keeps it open.
#pragma once

#include <QIcon>
#include <QMdiSubWindow>
#include <QPointer>

#include "shell/dialogs/BaseDialog2.h"
#include "shell/frame/MainFrame.h"

class CMDIDialog;

// The "&Stäng" button of the standing windows.
inline constexpr int IDC_MDI_CLOSE = 1207;

class CBaseMDI : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CBaseMDI(QWidget* parent = nullptr);
    ~CBaseMDI() override;

    // Puts the frame into the main frame's MDI area: the kind, the title
    // from the string table, the icon, maximised when asked. False without
    // a main frame.
    bool CreateMDIChild(int kind, unsigned titleId, const QIcon& icon, bool maximised);
    // Stores the dialog the subclass made (CreateInHost); the frame owns it.
    void SetHostedDialog(CMDIDialog* dialog);
    CMDIDialog* GetHostedDialog() const { return m_hosted; }
    int GetKind() const { return m_nKind; }
    // The window's class name ("CFTabMDI", ...) for the frame's rules.
    virtual CString GetFrameClassName() const { return "CBaseMDI"; }
    // Destroys the hosted dialog, then the frame.
    virtual void CloseFrame();
    // The help id of F1 in the frame: a menu command being tracked
    // (0xE002 and above) + 0x10000, else the kind + 0x20000.
    static int FrameHelpId(int kind, int trackedCommand);

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_nKind = 0;
    QPointer<CMDIDialog> m_hosted;
    bool m_bFirstFocus = true;
    bool m_closing = false;
};

// What the standing windows answer when asked to close.
inline constexpr int kQueryCloseKeep = 2;      // Cancel: stay open
inline constexpr int kQueryCloseDiscard = 7;   // No: close without saving

class CMDIDialog : public CBaseDialog2, public CFrameChild {
    Q_OBJECT
public:
    // The dialog of a frame; data is the object it shows (not owned).
    CMDIDialog(const DlgTemplate& dlgTemplate, CBaseMDI* host, void* data = nullptr);
    ~CMDIDialog() override;

    CBaseMDI* GetHost() const { return m_host; }
    void* GetData() const { return m_data; }

    // Creates the window from the template inside the host frame.
    virtual bool CreateInHost(const DlgTemplate& dlgTemplate);
    virtual void Refresh() {}
    // 7 closes without saving, 2 keeps the window open.
    virtual int QueryClose() { return kQueryCloseDiscard; }
    virtual int CanClose() { return QueryClose(); }
    // Closes the host frame unless CanClose answers 2.
    virtual void CloseHostFrame();
    // The focus to the remembered control, or the first one.
    virtual void OnSetFocusHook();

    bool OnInitDialog() override;
    void OnCancel() override {}
    bool OnCmdMsg(int id, int code) override;
    bool PreTranslateKey(QKeyEvent* event) override;

    // CFrameChild: the host's class and kind.
    CString GetWindowClassName() const override;
    int GetWindowKind() const override;
    bool QueryCloseChild() override { return CanClose() != kQueryCloseKeep; }

private:
    QPointer<CBaseMDI> m_host;
    void* m_data = nullptr;
};
