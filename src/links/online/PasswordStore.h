// Where the online services' passwords are remembered: the desktop's secret
// store (the Secret Service, through libsecret), keyed by the user's e-mail
// address. A password never goes to a file or a trace line of the program.
// Without a secret service a remembered password is kept for the run only,
// with a trace line saying so.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/CString.h"

class COnlinePasswordStore {
public:
    virtual ~COnlinePasswordStore() = default;
    virtual void Store(const CString& user, const CString& password) = 0;
    // False when nothing is remembered for the user.
    virtual bool Lookup(const CString& user, CString& password) = 0;
    virtual void Remove(const CString& user) = 0;
};

// The secret service's calls (SecretStore.cpp, the one file that includes
// libsecret). Texts are cp1252; error: a message for the trace log.
namespace secretstore {
bool Store(const CString& user, const CString& password, CString& error);
// found false when the store answered and has nothing for the user.
bool Lookup(const CString& user, CString& password, bool& found, CString& error);
bool Remove(const CString& user, CString& error);
}  // namespace secretstore

// The desktop's store with the run-only fallback.
class CDesktopPasswordStore : public COnlinePasswordStore {
public:
    void Store(const CString& user, const CString& password) override;
    bool Lookup(const CString& user, CString& password) override;
    void Remove(const CString& user) override;

private:
    std::mutex m_mutex;
    std::map<CString, CString> m_runOnly;  // kept while no secret service answers
};

// The store in use: the one a test installed, else the desktop's.
COnlinePasswordStore& OnlinePasswordStore();
// Installs a store (not owned; null: the desktop's again).
void SetOnlinePasswordStore(COnlinePasswordStore* store);
