/*
 * Passwords go to the desktop's secret store first and into a map in memory when saving there
 * fails. Lookup asks the map before the secret store, so a password that could not be saved wins
 * over an older one still stored. The mutex guards the map alone and is not held during the
 * secretstore calls.
 */
#include "links/online/PasswordStore.h"

#include "foundation/env/TraceLog.h"

namespace {

COnlinePasswordStore* g_installedStore = nullptr;

void TraceStoreFailure(const char* what, const CString& error) {
    CString line = "Lösenordstjänsten: ";
    line += what;
    line += ": ";
    line += error;
    WriteTraceLog(line.c_str());
}

}  // namespace

void CDesktopPasswordStore::Store(const CString& user, const CString& password) {
    CString error;
    if (secretstore::Store(user, password, error)) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Left in place, an entry from an earlier failed save would hide the newly saved password
        // from Lookup.
        m_runOnly.erase(user);
        return;
    }
    TraceStoreFailure("lösenordet kan inte sparas och gäller bara under den här körningen", error);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_runOnly[user] = password;
}

bool CDesktopPasswordStore::Lookup(const CString& user, CString& password) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (auto it = m_runOnly.find(user); it != m_runOnly.end()) {
            password = it->second;
            return true;
        }
    }
    CString error;
    bool found = false;
    if (!secretstore::Lookup(user, password, found, error)) {
        TraceStoreFailure("inget sparat lösenord kan läsas", error);
        return false;
    }
    // A store that answered without a password gives false here with no trace line; only a failed
    // call is traced.
    return found;
}

void CDesktopPasswordStore::Remove(const CString& user) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_runOnly.erase(user);
    }
    CString error;
    if (!secretstore::Remove(user, error)) TraceStoreFailure("lösenordet kan inte tas bort", error);
}

COnlinePasswordStore& OnlinePasswordStore() {
    // Read on each call, so after a null is installed the same desktop object answers again, with
    // its map intact.
    if (g_installedStore) return *g_installedStore;
    static CDesktopPasswordStore desktop;
    return desktop;
}

void SetOnlinePasswordStore(COnlinePasswordStore* store) { g_installedStore = store; }
