// The welcome dialog (template 232), the first thing the user sees after
// start-up: create new group accounts, open group accounts, open the ones
// worked on last, restore a backup or receive sent group accounts, with the
// user's signature. The dialog only checks the signature and ends with the
// id of the choice; the frame's welcome command carries it out.
#pragma once

#include <functional>

#include "foundation/values/DString.h"
#include "shell/dialogs/BaseDialog.h"

class CSamtrakApp;

enum WelcomeDlgIds : int {
    IDD_WELCOME = 232,
    IDC_WELCOME_TOP_PICTURE = 1116,
    IDC_WELCOME_BOTTOM_PICTURE = 1151,
    IDC_WELCOME_PRODUCT_BOX = 1585,
    IDC_WELCOME_PRODUCT_NAME = 1586,
    IDC_WELCOME_DATA_FOLDER = 1589,
    IDA_WELCOME_LAST = 1852,
    IDC_WELCOME_LAST = 1853,
    IDC_WELCOME_NEW = 1145,
    IDC_WELCOME_OPEN = 1303,
    IDC_WELCOME_RESTORE = 1854,
    IDC_WELCOME_RECEIVE = 1855,
    IDC_WELCOME_SIGNATURE_LABEL = 1580,
    IDC_WELCOME_SIGNATURE = 1582,
    // The texts beside the four buttons.
    IDC_WELCOME_NEW_TEXT = 1860,
    IDC_WELCOME_OPEN_TEXT = 1861,
    IDC_WELCOME_RESTORE_TEXT = 1862,
    IDC_WELCOME_RECEIVE_TEXT = 1863,
};

// The commands the choices that the frame carries out as commands stand
// for: new group accounts, restore, receive.
inline constexpr int kWelcomeNewCommand = 33000;
inline constexpr int kWelcomeRestoreCommand = 33214;
inline constexpr int kWelcomeReceiveCommand = 33216;

class CWelcomeDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CWelcomeDlg(CSamtrakApp& app, QWidget* parent = nullptr);
    ~CWelcomeDlg() override;

    // Whether a command has a handler; a choice whose command has none is
    // greyed. By default the main frame's handler table answers.
    void SetCommandAvailable(std::function<bool(int command)> available) { m_commandAvailable = std::move(available); }

    // Trims the signature (the field shows it trimmed); an empty one or one
    // of more than ten characters is refused with its warning and the focus
    // goes to the field. A valid one becomes the current signature (in
    // standalone mode the open group's launch data's as well).
    bool CheckSignature();

    // The signature the field is bound to.
    CDString m_signature;

    bool OnInitDialog() override;
    bool IsAreaExpanded(int areaId, int** remembered = nullptr) override;
    bool OnCmdMsg(int id, int code) override;
    // A click on the link (1853) is a choice; other texts' runs are not.
    void OnTextAction(int textId, int number) override;

private:
    void Choose(int id);
    // The link to the last group accounts: the names shortened to the
    // link's width (and 50 pixels) in 10-point bold, or the note that there
    // are none.
    CString BuildLastOpenedText() const;

    CSamtrakApp& m_app;
    std::function<bool(int command)> m_commandAvailable;
};

// The pictures of the welcome and open dialogs, our own: 17 the banner at
// the top, 22 the strip at the bottom (its magenta is transparent).
QImage MakeWelcomePicture(int bitmapId, const QSize& size);
// The control class of those pictures in a template (1116 the banner, 1151
// the strip), registered on the first call; its name.
inline constexpr const char* kWelcomePictureClassName = "SamtrakWelcomePicture";
const char* RegisterWelcomePictureClass();
