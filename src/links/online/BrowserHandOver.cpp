/*
 * Hands an address to the browser by way of a small forwarding page, so that only the page's path
 * is passed to the desktop. Each written page is listed in g_pages until it is removed: at once
 * when opening fails, by a timer, or by RemoveBrowserHandOverPages. The page folder and the list
 * are shared without a lock, so the calls belong on one thread. OpenInBrowserPrivately does not
 * test which site the address belongs to; the caller asks IsSiteHttpsAddress first.
 */
#include "links/online/BrowserHandOver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/env/Shell.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/files/RuntimeFolder.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace {

// How long a page stays for the browser to read it.
constexpr int kPageLifetimeMs = 60 * 1000;

// The folder of this run's pages (folder form), made at the first page.
CString g_pageFolder;
// The pages not yet removed (native paths).
std::vector<std::string> g_pages;

// StrictMode makes a malformed address invalid instead of having it corrected, so callers must
// test isValid.
QUrl ToUrl(const CString& address) {
    return QUrl(QString::fromStdString(codepage::Cp1252ToUtf8(address.view())), QUrl::StrictMode);
}

// A text as it may stand in an HTML attribute.
std::string HtmlAttribute(const std::string& text) {
    // Each input character is replaced once and the output is not read again: a&b becomes a&amp;b,
    // and the new ampersand is not escaped a second time.
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string PageText(const std::string& target) {
    // Escaped once for both uses: the immediate refresh and the link for a browser that does not
    // follow it.
    const std::string attribute = HtmlAttribute(target);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<meta name=\"referrer\" content=\"no-referrer\">"
           "<meta http-equiv=\"refresh\" content=\"0; url=" +
           attribute +
           "\"><title>Min sida</title></head>\n"
           "<body><p><a href=\"" +
           attribute + "\">Min sida</a></p></body></html>\n";
}

// A page no longer listed is ignored, because its timer can fire after RemoveBrowserHandOverPages
// has cleared the list.
void RemovePage(const std::string& page) {
    const auto it = std::find(g_pages.begin(), g_pages.end(), page);
    if (it == g_pages.end()) return;
    (void)::unlink(page.c_str());
    g_pages.erase(it);
}

// The run's folder is still there, this user's and private.
bool PageFolderStands() {
    if (g_pageFolder.IsEmpty()) return false;
    // The trailing separator is cut off below, since lstat would otherwise follow a symbolic link
    // instead of looking at the link itself.
    std::string native = filesys::ToNative(g_pageFolder.view());
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    struct stat st {};
    // No right for group or others may be set: 0700 passes, while 0750 leaves 050 and fails.
    return ::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// Writes a new page; its native path, or empty.
std::string WritePage(const std::string& target) {
    // Tested before every page, so a folder that has disappeared or changed during the run is
    // replaced by a new one.
    if (!PageFolderStands()) g_pageFolder = MakeFolderKeptUntilExit(GetPrivateRuntimeFolder());
    if (g_pageFolder.IsEmpty()) return std::string();
    // mkostemps writes the random name over the six X in this string, so it must be modifiable;
    // the 5 is the length of ".html".
    std::string path = filesys::ToNative((g_pageFolder + "minsida-XXXXXX.html").view());
    // mkostemps creates the file new (O_CREAT | O_EXCL, mode 0600).
    const int fd = ::mkostemps(path.data(), 5, O_CLOEXEC);
    if (fd < 0) return std::string();
    const std::string text = PageText(target);
    size_t done = 0;
    // write may take only part of the text: if 300 of 400 bytes are taken, the next round starts
    // at 300 with 100 left.
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    // An error may show only at close, so its result counts too; an incomplete page is deleted,
    // not opened.
    const bool closed = ::close(fd) == 0;
    if (done != text.size() || !closed) {
        (void)::unlink(path.c_str());
        return std::string();
    }
    return path;
}

}  // namespace

bool IsSiteHttpsAddress(const CString& address, const CString& webRoot) {
    const QUrl url = ToUrl(address);
    const QUrl root = ToUrl(webRoot);
    if (!url.isValid() || !root.isValid() || url.host().isEmpty()) return false;
    if (url.scheme().compare(u"https", Qt::CaseInsensitive) != 0) return false;
    if (!url.userInfo().isEmpty()) return false;
    // A missing port counts as 443 on both sides, so a root without a port matches an address with
    // :443. The root's own scheme is not compared.
    return url.host().compare(root.host(), Qt::CaseInsensitive) == 0 && url.port(443) == root.port(443);
}

int OpenInBrowserPrivately(const CString& address) {
    const QUrl url = ToUrl(address);
    if (!url.isValid()) return 0;
    // Fully encoded: nothing of it can end the attribute it stands in.
    const std::string page = WritePage(url.toString(QUrl::FullyEncoded).toStdString());
    if (page.empty()) {
        WriteTraceLog("Min sida: sidan till webbläsaren kan inte skrivas.");
        return 0;
    }
    // Listed before opening, because RemovePage deletes only listed pages.
    g_pages.push_back(page);
    const int answer = OpenWithShell(filesys::FromNative(page).c_str());
    if (answer <= 32) {
        RemovePage(page);
        return answer;
    }
    // The timer keeps its own copy of the path, as the local one is gone when it fires. Without an
    // application object the page stays until RemoveBrowserHandOverPages.
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(kPageLifetimeMs, app, [page] { RemovePage(page); });
    return answer;
}

void RemoveBrowserHandOverPages() {
    // Deleted directly, since RemovePage would erase from the list being walked.
    for (const std::string& page : g_pages) (void)::unlink(page.c_str());
    g_pages.clear();
}
