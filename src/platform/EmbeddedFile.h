// A data file the program carries inside itself, byte for byte as it stands
// in the source tree (written into a source at build time).
#pragma once

#include <cstddef>

struct EmbeddedFile {
    const char* name;  // the file's name, without folder
    const unsigned char* data;
    size_t size;
};
