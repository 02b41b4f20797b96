/*
 * Answers string lookups from two layers: texts set at run time win over a map built once, on
 * first use, from the compiled-in string table. The buffer form goes through the same lookup, so a
 * replaced text reaches it too.
 */
#include "foundation/format/ResString.h"

#include <cstring>
#include <unordered_map>

#include "platform/StringTableData.h"

namespace {

const std::unordered_map<unsigned, const char*>& Table() {
    static const std::unordered_map<unsigned, const char*> table = [] {
        std::unordered_map<unsigned, const char*> t;
        t.reserve(g_resStringCount);
        // When an id occurs twice, emplace keeps the first text.
        for (unsigned i = 0; i < g_resStringCount; ++i) t.emplace(g_resStrings[i].id, g_resStrings[i].text);
        return t;
    }();
    return table;
}

std::unordered_map<unsigned, CString>& Overrides() {
    static std::unordered_map<unsigned, CString> overrides;
    return overrides;
}

}  // namespace

void SetResStringOverride(unsigned id, const CString& text) { Overrides()[id] = text; }

CString LoadResString(unsigned id) {
    const auto& overrides = Overrides();
    if (!overrides.empty()) {
        const auto found = overrides.find(id);
        if (found != overrides.end()) return found->second;
    }
    const auto& t = Table();
    const auto it = t.find(id);
    return it == t.end() ? CString() : CString(it->second);
}

char* LoadResStringBuf(unsigned id, char* buffer, int bufferSize) {
    if (!buffer || bufferSize <= 0) return buffer;
    const CString text = LoadResString(id);
    // A text of 7 characters needs a bufferSize of 8; with 7 the buffer becomes empty.
    if (text.GetLength() + 1 <= bufferSize) {
        std::memcpy(buffer, text.c_str(), static_cast<size_t>(text.GetLength()) + 1);
    } else {
        buffer[0] = '\0';
    }
    return buffer;
}

