/*
 * Keeps the bus's activation file in line with where the program lies. The path and the text are
 * built separately as cp1252 and turned into UTF-8 on the way to the disk. Writing first compares
 * the bytes already there and replaces the file only when they differ, so it can be called at
 * every start.
 */
#include "links/automation/AutomationRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "foundation/files/Path.h"
#include "links/automation/AutomationServer.h"
#include "platform/CodePage.h"

namespace {

bool IsPlainPathChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
           c == '_' || c == '+' || c == '-';
}

// The path as one word of a command line: in apostrophes, an apostrophe
// inside written as '\''.
CString QuoteExecWord(const CString& path) {
    // An empty path is not plain and comes out as two apostrophes, still one word.
    bool plain = !path.IsEmpty();
    for (int i = 0; i < path.GetLength(); ++i)
        if (!IsPlainPathChar(path[i])) plain = false;
    if (plain) return path;
    CString quoted = "'";
    for (int i = 0; i < path.GetLength(); ++i) {
        // Nothing can be escaped between apostrophes, so the quoting is closed, an escaped
        // apostrophe added and the quoting opened again: /opt/o'k app becomes '/opt/o'\''k app',
        // while /opt/app stays bare.
        if (path[i] == '\'')
            quoted += "'\\''";
        else
            quoted += path[i];
    }
    quoted += "'";
    return quoted;
}

QString NativePath(const CString& path) { return QString::fromStdString(codepage::Cp1252ToUtf8(path.view())); }

}  // namespace

CString AutomationServiceFilePath() {
    CString data;
    // The empty path counts as a failure when writing, but as nothing to delete when removing.
    if (!GetSpecialFolder(data, CSIDL_LOCAL_APPDATA)) return CString();
    return CombinePath(CombineFolderPath(CombineFolderPath(data, "dbus-1"), "services"),
                       (CString(kAutomationServiceName) + ".service").c_str());
}

CString AutomationServiceFileText(const CString& programPath) {
    CString text = "[D-BUS Service]\n";
    text += "Name=";
    text += kAutomationServiceName;
    text += "\nExec=";
    text += QuoteExecWord(programPath);
    // Added outside the quoting, so that it stays an argument of its own.
    text += " -Automation\n";
    return text;
}

bool WriteAutomationRegistration(const CString& programPath) {
    const CString path = AutomationServiceFilePath();
    if (path.IsEmpty() || programPath.IsEmpty()) return false;
    const QByteArray wanted = QByteArray::fromStdString(codepage::Cp1252ToUtf8(AutomationServiceFileText(programPath).view()));
    const QString native = NativePath(path);
    QFile current(native);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == wanted) return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(native).absolutePath())) return false;
    QSaveFile file(native);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // After a short write the temporary file is discarded and the old registration stands.
    if (file.write(wanted) != wanted.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool RemoveAutomationRegistration() {
    const CString path = AutomationServiceFilePath();
    if (path.IsEmpty()) return true;
    const QString native = NativePath(path);
    // exists() follows links and is false for one whose target is gone; the second test finds such
    // a link so that it is removed as well.
    if (!QFileInfo::exists(native) && !QFileInfo(native).isSymLink()) return true;
    return QFile::remove(native);
}
