/*
 * Gives the folder choice code its wait cursor, question box and folder picker, using the
 * program's own dialogs over the active window.
 */
#include "uiframework/desktop/FolderChoiceUi.h"

#include <QApplication>

#include "uiframework/desktop/FileDialog.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {
constexpr unsigned kFolderQuestionIcon = 0x20;
}

// Adds one to the application's wait count, which EndWaitCursor takes back, so calls must pair up.
void CFolderChoiceUi::BeginWaitCursor() {
    if (CPApp* app = CPApp::GetApp()) app->DoWaitCursor(1);
}

void CFolderChoiceUi::EndWaitCursor() {
    if (CPApp* app = CPApp::GetApp()) app->DoWaitCursor(-1);
}

int CFolderChoiceUi::AskQuestion(const CString& question, const CString& captions, int defaultButton,
                                 int escapeAnswer) {
    // The question names paths, so it is shown as it stands, not as mark-up.
    CPMessageBox box(IDD_MESSAGE_BOX, QApplication::activeWindow(), true);
    box.SetBox(question, captions, kFolderQuestionIcon, defaultButton, escapeAnswer, 0);
    return box.Run();
}

// On anything but IDOK chosen is left untouched.
bool CFolderChoiceUi::PickFolder(const CString& filter, const CString& startFolder, CString& chosen) {
    CSelectFolderDialog dialog(filter.c_str(), QApplication::activeWindow(), startFolder.c_str());
    if (dialog.DoModal() != IDOK) return false;
    chosen = dialog.GetFolder();
    return true;
}

CFolderChoiceUi& InstallFolderChoiceUi() {
    // Static because only its address is registered, so the object must outlive this call.
    static CFolderChoiceUi ui;
    SetFolderChoiceUi(&ui);
    return ui;
}
