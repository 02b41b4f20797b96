// The compression kit of the backup archives: the PKWARE Data Compression
// Library's implode format, packed and unpacked by the system's kit library
// (StormLib), whose two calls implode and explode keep the kit's interface.
//
// The kit calls back for input and output. Callbacks here are C++ and may
// raise; the kit is a C library that must never see an exception, so a
// raised exception is held while the kit finishes (further input answers
// "end", further output is dropped) and raised again when the call returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace implodekit {

// Literal modes and the dictionary size the archives use.
inline constexpr unsigned kBinary = 0;
inline constexpr unsigned kAscii = 1;  // coded literals
inline constexpr unsigned kDictionary2048 = 2048;

// The kit's answers.
enum Result : unsigned {
    kOk = 0,
    kInvalidDictionarySize = 1,  // implode: not 1024, 2048 or 4096
    kInvalidMode = 2,            // implode: not binary or coded literals
    kBadData = 3,                // explode: the stream cannot be unpacked
    kAbort = 4,                  // explode: the input ended inside the stream
};

// The kit keeps all its state in a work buffer of the caller. The library's
// own structures are larger than the 16-bit kit's (36312 and 12596 bytes),
// so both calls get 64 KiB.
inline constexpr size_t kWorkBufferSize = 64 * 1024;

class CWorkBuffer {
public:
    // Zeroed: the packer's search may look at parts of the buffer it never
    // wrote, and the same input must give the same stream every time.
    CWorkBuffer() : m_bytes(new char[kWorkBufferSize]()) {}
    char* get() const { return m_bytes.get(); }

private:
    std::unique_ptr<char[]> m_bytes;
};

// Where the kit's input comes from and its output goes.
class CKitStream {
public:
    virtual ~CKitStream() = default;
    // Up to `wanted` bytes into the buffer; 0 at the end of the input.
    // implode asks for up to 4096 bytes at a time, explode for up to 2048.
    virtual unsigned ReadInput(char* buffer, unsigned wanted) = 0;
    // Takes all count bytes.
    virtual void WriteOutput(const char* buffer, unsigned count) = 0;
};

// Packs everything the stream gives into one implode stream, handing every
// packed byte to the stream before it returns. The answer is the kit's; an
// exception a callback raised is raised again instead.
unsigned Implode(CKitStream& stream, const CWorkBuffer& work, unsigned mode = kAscii,
                 unsigned dictionarySize = kDictionary2048);
// Unpacks one implode stream; the first input must hold at least 5 bytes.
unsigned Explode(CKitStream& stream, const CWorkBuffer& work);

// The same in memory, with coded literals and a 2048-byte dictionary.
std::vector<uint8_t> ImplodeBytes(const uint8_t* data, size_t size);
// The kit's answer; out holds what was unpacked, also after a failure.
unsigned ExplodeBytes(const uint8_t* packed, size_t size, std::vector<uint8_t>& out);

}  // namespace implodekit
