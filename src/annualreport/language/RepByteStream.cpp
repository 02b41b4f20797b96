/*
 * Moves file bytes in chunks of 64 kB: sources hand out views until an empty one marks the end,
 * and the sink gathers small writes so that the file gets fewer, larger ones.
 */
#include "annualreport/language/RepByteStream.h"

#include "platform/File.h"

namespace repbytestream {

constexpr size_t kChunkSize = 64 * 1024;

}  // namespace repbytestream

std::string_view CRepMemorySource::NextChunk() {
    if (m_bDone) return {};
    m_bDone = true;
    return m_data;
}

std::string_view CRepFileSource::NextChunk() {
    m_buffer.resize(repbytestream::kChunkSize);
    const unsigned got = m_file.Read(m_buffer.data(), static_cast<unsigned>(m_buffer.size()));
    return std::string_view(m_buffer.data(), got);
}

CString CRepFileSource::GetName() const { return m_file.GetFileName(); }

void CRepFileSink::Write(std::string_view bytes) {
    if (m_buffer.size() + bytes.size() > repbytestream::kChunkSize) Flush();
    // A large write skips the buffer. Bytes already waiting went out just above, since even one
    // plus 65536 exceeds the limit, so the order holds.
    if (bytes.size() >= repbytestream::kChunkSize) {
        m_file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        return;
    }
    m_buffer.append(bytes);
}

void CRepFileSink::Flush() {
    if (m_buffer.empty()) return;
    // Emptied first: after a failed write the bytes are not written twice.
    std::string pending;
    pending.swap(m_buffer);
    m_file.Write(pending.data(), static_cast<unsigned>(pending.size()));
}
