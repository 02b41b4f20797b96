// CPDialog's side of HTML pages (HtmlView.h) and of the open-folder request.
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Shell.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/TextUtil.h"
#include "uiframework/checks/DlgCheckRange.h"
#include "uiframework/desktop/HtmlView.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/MarkupText.h"

namespace {

// The library's settings of HTML pages (its own section).
int HtmlSetting(const char* key) {
    // Without an application-support object each setting reads as 0.
    const CAppSupport* support = GetAppSupport();
    return support ? support->GetProfileInt2(support->GetSettingsSection().c_str(), key, 0) : 0;
}

// "HTMLcancel", read once per run.
int HtmlCancelSetting() {
    // Read at the first call and then kept, so a later change of the setting has no effect in this
    // run.
    static const int value = HtmlSetting("HTMLcancel");
    return value;
}

// The leading decimal digits of a text as a number (0 without any).
int LeadingNumber(const CString& text) {
    long long value = 0;
    bool negative = false;
    int i = 0;
    if (i < text.GetLength() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    for (; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capped after each digit, so a long run of digits can't overflow: "12ab" gives 12 and
        // "-9999999999" gives -2147483647.
        if (value > 2147483647LL) value = 2147483647LL;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

// Only the pointer is kept: the table must live as long as the dialog may use it, and end with a
// record whose name is null.
void CPDialog::SetUrnCommandTable(const UrnCommand* table) { m_urnTable = table; }

void CPDialog::OnBeforeNavigate(const CString& address, bool& cancel) {
    // The page never navigates: a command runs, anything else opens on the
    // desktop.
    cancel = true;
    if (address.Left(4).CompareNoCase("URN:") == 0) {
        (void)RunUrnCommand(address.Mid(4));
        return;
    }
    bool blocked = false;
    BlockNewWindow(blocked);
    // A blocked window or a target that IsOpenableLinkTarget refuses is dropped without a message.
    if (!blocked && IsOpenableLinkTarget(address)) (void)OpenWithShell(address.c_str());
}

// Sets the flag but never clears it, so the caller has to start it at false, as OnBeforeNavigate
// does.
void CPDialog::BlockNewWindow(bool& cancel) {
    if (HtmlCancelSetting() > 0 || HtmlSetting("BlockNewIEWindow") != 0) cancel = true;
}

// Takes "name" or "name$number", finds the name without regard to case and queues what its record
// asks for. Returns false without a table or when no matching record asks for anything.
bool CPDialog::RunUrnCommand(const CString& text) {
    bool handled = false;
    if (!m_urnTable) return false;
    CString key = text;
    const int dollar = text.Find('$');
    if (dollar >= 0) key = text.Left(dollar);
    // A matching record with -1 in both kind and commandId handles nothing, so the search goes on
    // to a later record of the same name.
    for (const UrnCommand* record = m_urnTable; record->name && !handled; ++record) {
        if (key.CompareNoCase(record->name) != 0) continue;
        if (record->kind != -1) {
            CDlgCheckRange& parameter = GetUrnParameter();
            parameter.id = record->kind;
            parameter.value1 = record->valueA;
            parameter.value2 = record->valueB;
            // Without a '$' the value is emptied, so the handler can tell "no number" from 0 and
            // finds none left over from an earlier command.
            if (dollar >= 0)
                parameter.first = LeadingNumber(GetField(text.c_str(), 1, '$'));
            else
                parameter.first.SetEmpty();
            // Queued, so the handler runs after the page's navigation callback has returned. Qt
            // drops the call if the dialog is destroyed first.
            QMetaObject::invokeMethod(this, [this] { OnUrnCommand(GetUrnParameter()); }, Qt::QueuedConnection);
            handled = true;
        }
        // Not an alternative to the branch above: a record may have both a kind and a command, and
        // both are then queued.
        if (record->commandId != -1) {
            CPApp* app = CPApp::GetApp();
            // Guarded, because the main window may be gone by the time the queued command runs.
            QPointer<QWidget> mainWindow = app ? app->GetMainWnd() : nullptr;
            const int command = record->commandId;
            // Bound to the application object and not to the dialog, so the command still runs
            // when the dialog closes in the meantime.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [mainWindow, command] {
                    if (mainWindow) (void)SendMenuCommand(mainWindow, command);
                },
                Qt::QueuedConnection);
            handled = true;
        }
    }
    return handled;
}

void CPDialog::OnOpenFolder(const CString& folder, bool reportFailure) { (void)OpenFolder(folder, reportFailure, false); }
