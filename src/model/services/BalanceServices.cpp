/*
 * Holds the installed services in two pointers that start as null. The getters answer with a
 * static default object while a pointer is null, so callers need no test of their own.
 */
#include "model/services/BalanceServices.h"

#include <utility>

namespace {

CMallTradSida* g_mallTradSida = nullptr;
CArRefAtkomst* g_arRefAtkomst = nullptr;

template <class T>
T* Exchange(T*& slot, T* value) {
    return std::exchange(slot, value);
}

}  // namespace

void CArRefPostMap::Clear(int mode, bool keepPrevious) {
    if (mode == 0) {
        m_Poster.clear();
        return;
    }
    // The posts stay in the map with their row and note texts and running number; just the amount
    // texts are emptied, ready to be gathered anew.
    for (auto& [key, post] : m_Poster) {
        post->m_strBelopp.Empty();
        post->m_strValutaBelopp.Empty();
        if (!keepPrevious) {
            post->m_strFgBelopp.Empty();
            post->m_strFgValutaBelopp.Empty();
        }
    }
}

CMallTradSida* SetMallTradSida(CMallTradSida* sida) { return Exchange(g_mallTradSida, sida); }

const CMallTradSida& GetMallTradSida() {
    static const CMallTradSida none;
    return g_mallTradSida ? *g_mallTradSida : none;
}

CArRefAtkomst* SetArRefAtkomst(CArRefAtkomst* atkomst) { return Exchange(g_arRefAtkomst, atkomst); }

const CArRefAtkomst& GetArRefAtkomst() {
    static const CArRefAtkomst none;
    return g_arRefAtkomst ? *g_arRefAtkomst : none;
}

bool& PreviousYearMissing() {
    static bool missing = false;
    return missing;
}
