/*
 * Holds resources as byte strings under pairs of key texts and serves them in two ways.
 * LoadTextResource cuts the end marker and keeps the text in a process-wide cache, so its pointer
 * outlasts the call; LoadHtmlResource bypasses the cache and copies into the caller's string. Both
 * turn a null module into the program's own, which is built on first use.
 */
#include "foundation/format/TextResource.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <tuple>

#include "foundation/format/StrUtil.h"
#include "platform/CharCase.h"

namespace {

constexpr char kEndMarker[] = "##END OF FILE##";
constexpr size_t kEndMarkerLength = 15;

// The view takes 15 characters without looking for a terminator, so the caller must first make
// sure that many are readable.
bool IsMarkerAt(const char* text) {
    return cp1252::CompareNoCase(std::string_view(text, kEndMarkerLength), kEndMarker) == 0;
}

// The loaded texts, keyed by module, type and name: resources of the same
// name in different types or modules are different texts.
struct TextCache {
    std::mutex mutex;
    std::map<std::tuple<const CResourceModule*, std::string, std::string>, std::unique_ptr<std::string>> texts;
};

TextCache& Cache() {
    static TextCache* cache = new TextCache;  // the texts outlive every caller
    return *cache;
}

}  // namespace

std::string GetResourceKey(ResourceId id) {
    return id.IsNumber() ? FormatString("%d_INTRESOURCE", static_cast<int>(id.number)).str() : std::string(id.name);
}

const CResourceModule& CResourceModule::Program() {
    static const CResourceModule* program = [] {
        auto* module = new CResourceModule;
        for (unsigned i = 0; i < g_textResourceCount; ++i) {
            const TextResourceEntry& entry = g_textResources[i];
            module->Add(entry.type, entry.name, std::string(entry.data, entry.size));
        }
        return module;
    }();
    return *program;
}

void CResourceModule::Add(ResourceId type, ResourceId name, std::string data) {
    // emplace leaves an existing entry alone, which is what keeps the first of two equal keys.
    m_resources.emplace(std::make_pair(GetResourceKey(type), GetResourceKey(name)), std::move(data));
}

const std::string* CResourceModule::Find(ResourceId type, ResourceId name) const {
    const auto it = m_resources.find(std::make_pair(GetResourceKey(type), GetResourceKey(name)));
    return it == m_resources.end() ? nullptr : &it->second;
}

const char* LoadTextResource(const CResourceModule* module, ResourceId name, ResourceId type) {
    if (!module) module = &CResourceModule::Program();
    TextCache& cache = Cache();
    // Held from the lookup to the insertion, so two threads asking for one text cannot both build
    // it.
    std::lock_guard lock(cache.mutex);
    const auto key = std::make_tuple(module, GetResourceKey(type), GetResourceKey(name));
    if (const auto it = cache.texts.find(key); it != cache.texts.end()) return it->second->c_str();

    const std::string* data = module->Find(type, name);
    if (!data) return "";
    size_t size = data->size();
    // The marker stands at the very end, or just before a final CR LF.
    const size_t end = size >= 2 && (*data)[size - 2] == '\r' && (*data)[size - 1] == '\n' ? size - 2 : size;
    // For "abc", the marker and CR LF, size is 20, end is 18 and the marker starts at 3, so the CR
    // LF goes with it. Without a marker a final CR LF stays.
    if (end >= kEndMarkerLength && IsMarkerAt(data->data() + end - kEndMarkerLength)) size = end - kEndMarkerLength;
    auto& text = cache.texts[key];
    text = std::make_unique<std::string>(*data, 0, size);
    return text->c_str();
}

int FindEndMarker(const char* text) {
    if (!text) return -1;
    const size_t length = std::strlen(text);
    // The sum stands on the left because length - 15 would wrap around for a shorter text.
    for (size_t i = 0; i + kEndMarkerLength <= length; ++i)
        if (IsMarkerAt(text + i)) return static_cast<int>(i);
    return -1;
}

void TrimEndMarker(char* buffer, int length) {
    // The constant is cast to int because an unsigned comparison would let a negative length
    // through.
    if (!buffer || length < static_cast<int>(kEndMarkerLength)) return;
    if (IsMarkerAt(buffer + length - kEndMarkerLength)) buffer[length - kEndMarkerLength] = '\0';
}

const char* LoadHtmlResource(const CResourceModule* module, ResourceId name, CString& text) {
    if (!module) module = &CResourceModule::Program();
    text = "about:blank";
    if (const std::string* data = module->Find(kResourceTypeHtml, name)) text = CString(data->c_str());
    return text.c_str();
}
