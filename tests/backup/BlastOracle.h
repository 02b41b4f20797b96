// zlib's blast as the tests' independent decoder of the implode format.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include "backup/blast/blast.h"
}

namespace backuptest {

struct BlastResult {
    int code = 0;               // blast's answer: 0 unpacked, else why not
    std::vector<uint8_t> out;   // what it unpacked
    unsigned unused = 0;        // input bytes after the stream's end
};

inline BlastResult Blast(const std::vector<uint8_t>& packed) {
    struct Input {
        const std::vector<uint8_t>* bytes;
        bool given;
    } input{&packed, false};
    BlastResult result;
    auto in = [](void* how, unsigned char** buffer) -> unsigned {
        auto* source = static_cast<Input*>(how);
        if (source->given || source->bytes->empty()) return 0;
        source->given = true;
        *buffer = const_cast<unsigned char*>(source->bytes->data());
        return static_cast<unsigned>(source->bytes->size());
    };
    auto out = [](void* how, unsigned char* buffer, unsigned length) -> int {
        auto* target = static_cast<std::vector<uint8_t>*>(how);
        target->insert(target->end(), buffer, buffer + length);
        return 0;
    };
    unsigned left = 0;
    unsigned char* rest = nullptr;
    result.code = blast(in, &input, out, &result.out, &left, &rest);
    result.unused = left;
    return result;
}

}  // namespace backuptest
