/*
 * Runs the C compression kit over C++ streams and carries exceptions safely around it. Implode and
 * Explode place a KitCall on the stack and pass its address as the kit's param, through which both
 * callbacks find the stream. The first exception raised is parked there and rethrown once the kit
 * has returned. The byte-vector functions use the same path with a stream over memory.
 */
#include "backup/ImplodeKit.h"

#include <algorithm>
#include <cstring>
#include <exception>

// The kit library exports the two calls with C linkage but its header does
// not declare them; this file is the one place that does.
extern "C" {
unsigned int implode(unsigned int (*readBuf)(char* buf, unsigned int* size, void* param),
                     void (*writeBuf)(char* buf, unsigned int* size, void* param), char* workBuf, void* param,
                     unsigned int* type, unsigned int* dictionarySize);
unsigned int explode(unsigned int (*readBuf)(char* buf, unsigned int* size, void* param),
                     void (*writeBuf)(char* buf, unsigned int* size, void* param), char* workBuf, void* param);
}

namespace implodekit {

namespace {

// What one call of the kit carries to its callbacks.
struct KitCall {
    CKitStream* stream;
    std::exception_ptr error;  // the first exception a callback raised
};

// Once an error is held, the stream is not called again and 0 tells the kit that the input has
// ended, so it can finish normally. The count is capped at *size, the room in the kit's buffer.
unsigned ReadCallback(char* buffer, unsigned int* size, void* param) noexcept {
    auto* call = static_cast<KitCall*>(param);
    if (call->error) return 0;
    try {
        return std::min(call->stream->ReadInput(buffer, *size), *size);
    } catch (...) {
        call->error = std::current_exception();
        return 0;
    }
}

void WriteCallback(char* buffer, unsigned int* size, void* param) noexcept {
    auto* call = static_cast<KitCall*>(param);
    if (call->error) return;
    try {
        call->stream->WriteOutput(buffer, *size);
    } catch (...) {
        call->error = std::current_exception();
    }
}

// Memory as a kit stream.
class CMemoryStream : public CKitStream {
public:
    // Neither the input nor the vector is copied; both must outlive the stream.
    CMemoryStream(const uint8_t* data, size_t size, std::vector<uint8_t>& out) : m_data(data), m_left(size), m_out(out) {}
    unsigned ReadInput(char* buffer, unsigned wanted) override {
        // With 5000 bytes and requests for 4096, the calls give 4096, then 904, then 0, which ends
        // the input.
        const size_t n = std::min<size_t>(wanted, m_left);
        if (n > 0) std::memcpy(buffer, m_data, n);
        m_data += n;
        m_left -= n;
        return static_cast<unsigned>(n);
    }
    void WriteOutput(const char* buffer, unsigned count) override {
        m_out.insert(m_out.end(), buffer, buffer + count);
    }

private:
    const uint8_t* m_data;
    size_t m_left;
    std::vector<uint8_t>& m_out;
};

}  // namespace

unsigned Implode(CKitStream& stream, const CWorkBuffer& work, unsigned mode, unsigned dictionarySize) {
    KitCall call{&stream, nullptr};
    // The kit takes both settings by pointer, so it gets local copies.
    unsigned type = mode;
    unsigned dsize = dictionarySize;
    const unsigned result = implode(ReadCallback, WriteCallback, work.get(), &call, &type, &dsize);
    // A held exception goes before the kit's result, which then only reflects input cut short or
    // output dropped.
    if (call.error) std::rethrow_exception(call.error);
    return result;
}

unsigned Explode(CKitStream& stream, const CWorkBuffer& work) {
    KitCall call{&stream, nullptr};
    const unsigned result = explode(ReadCallback, WriteCallback, work.get(), &call);
    if (call.error) std::rethrow_exception(call.error);
    return result;
}

std::vector<uint8_t> ImplodeBytes(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    CMemoryStream stream(data, size, out);
    const CWorkBuffer work;
    Implode(stream, work);
    return out;
}

unsigned ExplodeBytes(const uint8_t* packed, size_t size, std::vector<uint8_t>& out) {
    // The vector is emptied before the input is read, so packed must not point into out.
    out.clear();
    CMemoryStream stream(packed, size, out);
    const CWorkBuffer work;
    return Explode(stream, work);
}

}  // namespace implodekit
