// Layout of the program's text resources, gathered at build time from the
// *.textres.inc files of every source folder (see src/CMakeLists.txt).
#pragma once

#include <cstring>

// A resource type or name: a number, or a text when name is not null.
struct ResourceId {
    constexpr ResourceId() = default;
    constexpr ResourceId(unsigned id) : number(id) {}
    constexpr ResourceId(const char* text) : name(text) {}

    bool IsNumber() const { return name == nullptr; }
    friend bool operator==(const ResourceId& a, const ResourceId& b) {
        if (a.IsNumber() || b.IsNumber()) return a.IsNumber() == b.IsNumber() && a.number == b.number;
        return std::strcmp(a.name, b.name) == 0;
    }

    unsigned number = 0;
    const char* name = nullptr;
};

struct TextResourceEntry {
    ResourceId type;
    ResourceId name;
    const char* data;  // cp1252 bytes, not necessarily ended by a NUL of their own
    unsigned size;
};

// One line of a *.textres.inc file; the literal may hold NUL bytes.
#define SAMTRAK_TEXT_RESOURCE(type, name, literal) {ResourceId(type), ResourceId(name), literal, sizeof(literal) - 1}

// The table ends with an empty entry that the count leaves out.
extern const TextResourceEntry g_textResources[];
extern const unsigned g_textResourceCount;
