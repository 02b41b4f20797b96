// Texts the program carries as resources: custom-typed text resources (the
// info-text catalogues and the like) and HTML resources. The program's own
// resources are compiled in from the *.textres.inc files; a module is a set
// of such resources (the program's, or one built at run time).
//
// A text resource is loaded once and kept for the rest of the run, so the
// returned text stays valid and unchanged. Resources end with the marker
// "##END OF FILE##", which is not part of the text.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/CString.h"
#include "platform/TextResourceData.h"

// The resource type of HTML resources.
inline constexpr unsigned kResourceTypeHtml = 23;

class CResourceModule {
public:
    CResourceModule() = default;
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    // The resources compiled into the program.
    static const CResourceModule& Program();

    // Adds a resource (the bytes are copied); of two with the same type and
    // name the first stays.
    void Add(ResourceId type, ResourceId name, std::string data);
    // The bytes of the resource, or null when the module has none.
    const std::string* Find(ResourceId type, ResourceId name) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_resources;
};

// The key text of a resource type or name: the name itself, or the number
// as "%d_INTRESOURCE" (1000 gives "1000_INTRESOURCE").
std::string GetResourceKey(ResourceId id);

// The text of the resource without its end marker, from the cache after the
// first load; an empty text when the module has no such resource (nothing
// is cached then, so a later call looks again). A null module is the
// program's.
const char* LoadTextResource(const CResourceModule* module, ResourceId name, ResourceId type);
// Position of the first "##END OF FILE##" in the text, in any letter case,
// or -1.
int FindEndMarker(const char* text);
// Ends the buffer where the marker begins when its last 15 characters are
// the marker (in any letter case).
void TrimEndMarker(char* buffer, int length);
// The HTML resource's text (up to its first NUL) in text, or "about:blank"
// when the module has no such resource; returns text's characters.
const char* LoadHtmlResource(const CResourceModule* module, ResourceId name, CString& text);
