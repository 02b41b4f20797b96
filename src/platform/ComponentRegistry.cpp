/*
 * Keeps one process-wide table of factories, each entry found by its class id or its ProgID.
 * Registration first takes out each entry that shares a name with the new one, so a name leads to
 * one entry at most and lookups can stop at the first match. Creation copies the factory and
 * presence test under the lock, then runs both after releasing it. CComponentRegistration uses the
 * same table but keeps the entries it displaced and puts them back in its destructor, so
 * overlapping objects for the same names must go in reverse order of their making.
 */
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// An empty progId means the component has none, and an empty presence means there is no test to
// pass before a creation.
struct RegistryEntry {
    CString classId;
    CString progId;
    ComponentFactory factory;
    ComponentPresence presence;
};

// The in-process exchange server may be called from any thread of its host,
// so the table is locked; the factories run outside the lock.
struct Registry {
    std::mutex mutex;
    std::vector<RegistryEntry> entries;
};

// The static is made on the first call, so registering works even while other statics are still
// being initialised, and C++ makes that first call thread-safe.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// An empty name matches nothing. Without that test, two components without a ProgID would count as
// clashing and the second would push out the first.
bool NamesEntry(const RegistryEntry& entry, const CString& name) {
    if (name.IsEmpty()) return false;
    return entry.classId.CompareNoCase(name) == 0 || (!entry.progId.IsEmpty() && entry.progId.CompareNoCase(name) == 0);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Moves every entry that shares the class id or the ProgID out of the table.
std::vector<RegistryEntry> TakeClashing(std::vector<RegistryEntry>& entries, const CString& classId,
                                        const CString& progId) {
    std::vector<RegistryEntry> taken;
    for (auto it = entries.begin(); it != entries.end();) {
        // One registration can displace two entries: with {A}/"X" and {B}/"Y" in the table,
        // registering {A}/"Y" takes both.
        if (NamesEntry(*it, classId) || NamesEntry(*it, progId)) {
            taken.push_back(std::move(*it));
            // erase returns the position of the following entry, so the iterator advances only
            // when nothing was removed.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace

bool IsComponentClassId(const CString& text) {
    // With the opening brace at 0, the groups start at 1, 10, 15, 20 and 25, and the dashes stand
    // at 9, 14, 19 and 24. The last group ends at 36, which leaves position 37 for the closing
    // brace.
    static constexpr int kGroups[] = {8, 4, 4, 4, 12};
    if (text.GetLength() != 38 || text[0] != '{' || text[37] != '}') return false;
    int at = 1;
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        if (g > 0) {
            if (text[at] != '-') return false;
            ++at;
        }
        for (int k = 0; k < kGroups[g]; ++k, ++at)
            if (!IsHexDigit(text[at])) return false;
    }
    return at == 37;
}

bool RegisterComponent(const CString& classId, const CString& progId, ComponentFactory factory,
                       ComponentPresence presence) {
    if (!IsComponentClassId(classId) || !factory) return false;
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // The displaced entries are dropped here; CComponentRegistration keeps them instead.
    TakeClashing(registry.entries, classId, progId);
    registry.entries.push_back(RegistryEntry{classId, progId, std::move(factory), std::move(presence)});
    return true;
}

bool UnregisterComponent(const CString& classIdOrProgId) {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = std::find_if(registry.entries.begin(), registry.entries.end(),
                                 [&](const RegistryEntry& e) { return NamesEntry(e, classIdOrProgId); });
    if (it == registry.entries.end()) return false;
    registry.entries.erase(it);
    return true;
}

bool IsComponentRegistered(const CString& classIdOrProgId) {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    return std::any_of(registry.entries.begin(), registry.entries.end(),
                       [&](const RegistryEntry& e) { return NamesEntry(e, classIdOrProgId); });
}

HRESULT CreateComponentInstance(const CString& classIdOrProgId, std::unique_ptr<IComponent>& instance) {
    instance.reset();
    // Copies are needed because the entry may be replaced or removed by another thread once the
    // lock is released. Running them unlocked also lets a factory use the registry itself, which
    // would deadlock on this non-recursive mutex.
    ComponentFactory factory;
    ComponentPresence presence;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        for (const RegistryEntry& entry : registry.entries) {
            if (NamesEntry(entry, classIdOrProgId)) {
                factory = entry.factory;
                presence = entry.presence;
                break;
            }
        }
    }
    if (!factory || (presence && !presence())) return REGDB_E_CLASSNOTREG;
    instance = factory();
    return instance ? S_OK : E_FAIL;
}

struct CComponentRegistration::Saved {
    CString classId;
    std::vector<RegistryEntry> replaced;
};

CComponentRegistration::CComponentRegistration(const CString& classId, const CString& progId,
                                               ComponentFactory factory)
    : m_saved(std::make_unique<Saved>()) {
    m_saved->classId = classId;
    if (!IsComponentClassId(classId) || !factory) return;
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // Whole entries are kept, so a displaced component gets its presence test back along with its
    // factory.
    m_saved->replaced = TakeClashing(registry.entries, classId, progId);
    registry.entries.push_back(RegistryEntry{classId, progId, std::move(factory), {}});
}

CComponentRegistration::~CComponentRegistration() {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    std::erase_if(registry.entries,
                  [&](const RegistryEntry& e) { return e.classId.CompareNoCase(m_saved->classId) == 0; });
    for (RegistryEntry& entry : m_saved->replaced) {
        // A name may have been registered again during the object's life. Taking such entries out
        // first keeps each name unique, and the restored entry wins.
        TakeClashing(registry.entries, entry.classId, entry.progId);
        registry.entries.push_back(std::move(entry));
    }
}
