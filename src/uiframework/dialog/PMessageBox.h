// The program's own message box and the message output built on it.
//
// CPMessageBox is a dialog with areas made from one of three tables: 900,
// the plain box (icon, message, up to six buttons and an optional help
// button), 914 with a "do not show again" check box under a line, and 934
// with a check box of the caller's text. The buttons carry the captions the
// caller gives, separated by ';' ("&Fortsätt ändå;Avbryt"), and the box
// answers the number of the button pressed, counted from 1. The box sizes
// itself to its text and captions in Qt's logical pixels.
//
// In the plain box the message is mark-up (callers put data through
// NeutralizeMarkup); in 914 and 934 it is shown as it stands.
//
// CMessageBoxOutput is the GUI's message output: every library message and
// question (Message.h) is shown in this box.
#pragma once

#include <QPointer>

#include "foundation/env/Message.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/dialog/PDialog2.h"

class QLabel;

inline constexpr int IDD_MESSAGE_BOX = 900;
inline constexpr int IDD_CHECK_MESSAGE_BOX = 914;
inline constexpr int IDD_CHECK_TEXT_MESSAGE_BOX = 934;

inline constexpr int IDC_MSGBOX_ICON = 9001;
inline constexpr int IDC_MSGBOX_TEXT = 9002;
inline constexpr int IDC_MSGBOX_BUTTON1 = 9003;  // to 9008
inline constexpr int IDC_MSGBOX_CHECK = 9039;
inline constexpr int IDC_MSGBOX_LINE = 9040;
inline constexpr int ID_HELP = 57670;

// The most result buttons a box shows.
inline constexpr int kMaxMessageBoxButtons = 6;

class CPMessageBox : public CPDialog2 {
    Q_OBJECT
public:
    // plainText: the message of the plain box (900) is shown as it stands
    // rather than as mark-up.
    explicit CPMessageBox(int templateId = IDD_MESSAGE_BOX, QWidget* parent = nullptr, bool plainText = false);
    ~CPMessageBox() override;

    // flags: the icon bits (0x10 stop, 0x20 question, 0x30 exclamation,
    // 0x40 information) and MB_DEFBUTTON2/3, which count when defaultButton
    // is 1. escapeResult -1: Escape only beeps. helpId 0: no help button.
    void SetBox(const CString& text, const CString& captions, unsigned flags, int defaultButton, int escapeResult,
                unsigned helpId);
    // F1 asks help with this id even without a help button (0: the
    // template's own).
    void SetHelpTopic(unsigned helpId) { m_helpTopic = helpId; }

    // Runs the box modally and gives the focus back to the control that
    // had it. The button's number, the Escape result, or -1 when the box
    // could not be made.
    int Run();

    int GetIconKind() const { return m_iconKind; }
    int GetDefaultButton() const { return m_defaultButton; }
    int GetEscapeResult() const { return m_escapeResult; }
    // The captions in use after the rules (at most six; "OK" for a box that
    // could not be ended otherwise).
    const CString& GetCaptions() const { return m_captions; }
    // The box's caption (the application's display name until set).
    void SetCaption(const CString& caption) { m_caption = caption; }
    int GetButtonCount() const;

    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, QWidget* ctrl) override;
    int GetHelpId() const override;

    // Sizes the box to its text and captions (in place).
    void LayoutBox();
    // Called once at the end of LayoutBox with the new window rectangle and
    // the change of width and height.
    virtual void OnBoxLayout(const QRect& window, int dx, int dy) {}

protected:
    int m_templateId;
    CString m_caption;
    CString m_text;
    CString m_checkText;
    CString m_captions;
    int m_iconKind = 0;
    int m_defaultButton = 1;
    int m_escapeResult = -1;
    unsigned m_helpId = 0;
    unsigned m_helpTopic = 0;
};

// The box with a check box bound to a caller's flag.
class CPCheckMessageBox : public CPMessageBox {
    Q_OBJECT
public:
    explicit CPCheckMessageBox(int templateId = IDD_CHECK_MESSAGE_BOX, QWidget* parent = nullptr);
    ~CPCheckMessageBox() override;
    void SetCheckText(const CString& text) { m_checkText = text; }
    void SetChecked(bool checked) { m_checked = checked; }
    bool IsChecked() const;
    bool OnInitDialog() override;
    void OnBoxLayout(const QRect& window, int dx, int dy) override;
    void done(int result) override;

private:
    QPointer<CPCheckButton> m_check;
    bool m_checked = false;
};

// The boxes with a check box: flag gives the box's first state and gets its
// last. They answer like PMessageBox (Message.h), which reaches the plain
// box through the installed output.
int PCheckMessageBoxEx(bool& flag, const CString& text, const CString& checkText, const CString& captions,
                       unsigned flags, int defaultButton, int escapeResult, unsigned helpId, int templateId);
int PCheckMessageBox(bool& flag, const CString& text, const CString& captions, int defaultButton, int escapeResult,
                     unsigned helpId);
int PCheckMessageBoxText(bool& flag, const CString& text, const CString& checkText, const CString& captions,
                         int defaultButton, int escapeResult, unsigned helpId);

// The GUI's message output: every box is a CPMessageBox.
class CMessageBoxOutput : public CMessageOutput {
public:
    void Beep() override;
    // The button set's Swedish captions, its answers IDOK…IDNO, the default
    // button of MB_DEFBUTTONn and Escape on Cancel where the set has one
    // (OK alone: IDOK; otherwise a beep). The text is plain.
    int ShowMessageBox(const CString& text, unsigned type, unsigned helpId) override;
    bool IsLeftButtonDown() const override;
    int ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                      int escapeResult, unsigned helpId) override;

    // The captions, the answer of each button and the Escape button of a
    // button set (MB_OK … MB_RETRYCANCEL); an unknown set is OK alone.
    struct ButtonSet {
        const char* captions;
        int answers[3];
        int escapeButton;  // 0: none
    };
    static const ButtonSet& ButtonSetOf(unsigned type);

    // The boxes carry the library's application title (GetAppTitle) as
    // their caption rather than the application's display name: a library
    // shown in another program's application names itself.
    void SetAppTitleCaption(bool on) { m_appTitleCaption = on; }

private:
    // The caption of a box about to be shown.
    void SetCaptionOf(CPMessageBox& box) const;

    bool m_appTitleCaption = false;
};

// Installs the box as the process's message output and the "Minnesbrist!"
// notice; returns the output (owned by the function).
CMessageBoxOutput& InstallMessageBoxOutput();
