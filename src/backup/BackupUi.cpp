/*
 * Shows the backup engine's dialogs through Qt and lets a caller put another implementation in
 * their place. The engine reaches the interface through GetBackupUi, which gives the installed
 * object or else a built-in one. The built-in dialogs run modally over the active window and
 * report a choice only when the user accepts; with no application object they answer as if
 * cancelled.
 */
#include "backup/BackupUi.h"

#include <QApplication>
#include <QGuiApplication>

#include "foundation/env/Message.h"
#include "uiframework/desktop/BackupPathDlg.h"
#include "uiframework/desktop/FileDialog.h"

namespace {

// The target dialog with the kind of target preset by the caller.
class CPresetBackupPathDlg : public CPBackupPathDlg {
public:
    CPresetBackupPathDlg(int presetKind, QWidget* parent) : CPBackupPathDlg(parent), m_preset(presetKind) {}

protected:
    bool OnInitDialog() override {
        const bool result = CPBackupPathDlg::OnInitDialog();
        // The base class has set up the dialog by now, so a preset replaces the target it chose;
        // -1 keeps that target. For example, kBackupToCD on a machine with no recorder becomes
        // kBackupToFolder.
        if (m_preset != -1) {
            // Burning needs a recorder; without one the folder stands.
            m_target = m_preset == kBackupToCD && !IsBurnerPresent() ? kBackupToFolder : m_preset;
            OnCtrlChanged(PCtrlNotify{});
        }
        return result;
    }

private:
    int m_preset;
};

// The program's own: the library's dialogs on Qt.
class CQtBackupUi : public IBackupUi {
public:
    bool PickFolder(const CString& prompt, const CString& startFolder, CString& chosen) override {
        if (!QApplication::instance()) return false;
        CFolderDialog picker(startFolder.c_str(), prompt.c_str(), QApplication::activeWindow());
        if (picker.DoModal() != IDOK) return false;
        chosen = picker.GetPath();
        // An accepted dialog with an empty path counts as no choice, though chosen has been
        // overwritten by then.
        return !chosen.IsEmpty();
    }
    int RunFileDialog(const ArchiveFileRequest& request, CString& path) override {
        if (!QApplication::instance()) return IDCANCEL;
        CPFileDialog dialog(request.open, request.defaultExtension.c_str(), request.fileName.c_str(), request.flags,
                            request.filter.c_str(), QApplication::activeWindow(), request.startFolder.c_str());
        dialog.SetTitle(request.title.c_str());
        if (dialog.DoModal() != IDOK) return IDCANCEL;
        path = dialog.GetPathName();
        return IDOK;
    }
    int RunTargetDialog(const CString& name, const CString& folder, int presetKind,
                        BackupTargetChoice& choice) override {
        if (!QApplication::instance()) return IDCANCEL;
        CPresetBackupPathDlg dialog(presetKind, QApplication::activeWindow());
        // On cancel the caller's choice keeps its values.
        if (dialog.DoModal(name, folder) != IDOK) return IDCANCEL;
        choice.name = CString(dialog.m_backupName);
        choice.folder = CString(dialog.m_folder);
        choice.kind = dialog.m_target.GetInt();
        return IDOK;
    }
    bool AreShiftAndCtrlDown() override {
        if (!QGuiApplication::instance()) return false;
        // Asks the window system for the keys held now, not those of the last event Qt handled.
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        return held.testFlag(Qt::ShiftModifier) && held.testFlag(Qt::ControlModifier);
    }
};

// Not owned: an installed object must outlive its use here.
IBackupUi* g_backupUi = nullptr;

}  // namespace

// Passing the returned pointer back later restores the earlier state, also when it is null.
IBackupUi* SetBackupUi(IBackupUi* ui) {
    IBackupUi* previous = g_backupUi;
    g_backupUi = ui;
    return previous;
}

IBackupUi& GetBackupUi() {
    if (g_backupUi) return *g_backupUi;
    static CQtBackupUi own;
    return own;
}
