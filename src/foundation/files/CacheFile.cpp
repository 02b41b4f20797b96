// The buffered file: a block for reading or one for writing.
#include "foundation/files/CacheFile.h"

#include <algorithm>
#include <cerrno>
#include <new>

CPCacheFile::~CPCacheFile() {
    if (!IsOpen()) return;
    try {
        Close();
    } catch (const CException&) {
        // A destructor cannot report; the error flag already holds it.
    }
}

bool CPCacheFile::Open(const char* fileName, unsigned openFlags, CFileException* error) {
    return Opened(CFile::Open(fileName, openFlags, error));
}

bool CPCacheFile::OpenIn(const filesys::HeldFolder& folder, const CString& name, unsigned openFlags,
                         CFileException* error) {
    return Opened(CFile::OpenIn(folder, name, openFlags, error));
}

bool CPCacheFile::Opened(bool ok) {
    m_blockLength = 0;
    m_index = 0;
    m_error = !ok;
    m_blockStart = ok ? CFile::GetPosition() : 0;
    return ok;
}

std::unique_ptr<unsigned char[]> CPCacheFile::NewBlockBuffer(size_t size) {
    // Only the pages the file's bytes are read into are touched: a small
    // file takes little of a large block.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size + kBlockSlack]);
    if (buffer) std::memset(buffer.get() + size, 0, kBlockSlack);
    return buffer;
}

bool CPCacheFile::AllocReadBlock() {
    if (!m_readBlock) {
        m_readBlock = NewBlockBuffer(m_readBlockSize);
        m_block = m_readBlock.get();
    }
    return m_readBlock != nullptr;
}

bool CPCacheFile::AllocBuffer() {
    if (!m_buffer) {
        m_buffer = NewBlockBuffer(kBufferSize);
        m_index = 0;
    }
    return m_buffer != nullptr;
}

void CPCacheFile::DropReadBlock() {
    const bool unread = m_index < m_blockLength;
    const uint64_t logical = m_blockStart + m_index;
    m_blockLength = 0;
    m_index = 0;
    if (!unread || !IsOpen()) return;
    // The file stands at the block's end; the next write or unbuffered read
    // must happen where the reader stopped.
    try {
        m_blockStart = CFile::Seek(static_cast<int64_t>(logical), begin);
    } catch (const CFileException&) {
        m_error = true;
        throw;
    }
}

void CPCacheFile::DiscardReadBuffer() {
    if (m_mode == kModeRead) DropReadBlock();
}

void CPCacheFile::SetMode(int mode) {
    if (mode == m_mode) return;
    if (m_mode == kModeRead) {
        DropReadBlock();
    } else if (m_mode == kModeWrite) {
        FlushBuffer();
    }
    m_blockStart = IsOpen() ? CFile::GetPosition() : 0;
    m_blockLength = 0;
    m_index = 0;
    const bool buffered = mode == kModeRead ? AllocReadBlock() : mode != kModeWrite || AllocBuffer();
    m_mode = buffered ? mode : kModeNone;
}

int CPCacheFile::FillBuffer() {
    if (m_mode != kModeRead || !m_readBlock) {
        m_error = true;
        return 0;
    }
    try {
        // A block read to its end leaves the file right behind it, so the
        // next block starts there without asking the system (one call less
        // for every block of a large group).
        m_blockStart = m_blockLength > 0 ? m_blockStart + m_blockLength : CFile::GetPosition();
        m_blockLength = 0;
        m_index = 0;
        m_blockLength = CFile::Read(m_readBlock.get(), m_readBlockSize);
    } catch (const CFileException&) {
        m_error = true;
        throw;
    }
    return m_blockLength > 0 ? 1 : -1;
}

int CPCacheFile::FlushBuffer() {
    if (m_mode != kModeWrite || !m_buffer) {
        m_error = true;
        return 0;
    }
    if (m_index == 0) return 1;
    const auto pending = static_cast<unsigned>(m_index);
    m_index = 0;
    return WriteThrough(m_buffer.get(), pending);
}

int CPCacheFile::WriteThrough(const void* buffer, unsigned count) {
    if (m_index != 0) {  // pending bytes would be overtaken
        m_error = true;
        return 0;
    }
    try {
        CFile::Write(buffer, count);
    } catch (const CFileException&) {
        m_error = true;
        throw;
    }
    m_blockStart += count;
    return 1;
}

unsigned CPCacheFile::Read(void* buffer, unsigned count) {
    if (m_mode == kModeNone) return CFile::Read(buffer, count);
    if (m_mode == kModeWrite) {
        FlushBuffer();
        const unsigned n = CFile::Read(buffer, count);
        m_blockStart += n;  // the file stands at the block start in write mode
        return n;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        if (m_index < m_blockLength) {
            const auto take = static_cast<unsigned>(std::min<uint64_t>(m_blockLength - m_index, count - done));
            std::memcpy(out + done, m_block + m_index, take);
            m_index += take;
            done += take;
            continue;
        }
        if (FillBuffer() != 1) break;  // end of file
    }
    return done;
}

void CPCacheFile::Write(const void* buffer, unsigned count) {
    if (m_mode == kModeWrite) {
        if (count < kBufferSize && AllocBuffer()) {
            if (m_index + count >= kBufferSize && !FlushBuffer()) return;
            std::memcpy(m_buffer.get() + m_index, buffer, count);
            m_index += count;
            return;
        }
        if (!FlushBuffer()) return;
        WriteThrough(buffer, count);
        return;
    }
    if (m_mode == kModeRead) DropReadBlock();
    WriteThrough(buffer, count);
}

uint64_t CPCacheFile::GetPosition() const {
    if ((m_mode == kModeRead && m_blockLength > 0) || m_mode == kModeWrite) return m_blockStart + m_index;
    try {
        return CFile::GetPosition();
    } catch (const CFileException&) {
        throw;
    } catch (const std::exception&) {
        return kBadPosition;
    }
}

uint64_t CPCacheFile::Seek(int64_t offset, unsigned from) {
    if (offset == 0 && from == current) return GetPosition();
    try {
        if (m_mode == kModeRead && m_blockLength > 0) {
            int64_t base;
            switch (from) {
                case begin: base = 0; break;
                case current: base = static_cast<int64_t>(m_blockStart + m_index); break;
                case end: base = static_cast<int64_t>(CFile::GetLength()); break;
                default: m_error = true; return kBadPosition;
            }
            // A damaged file's offsets may come near the largest position:
            // the sum is checked before it is made, and one past the
            // largest position fails as the system fails such a seek.
            int64_t target;
            if (__builtin_add_overflow(base, offset, &target))
                throw CFileException(CFileException::badSeek, EOVERFLOW, GetFilePath().c_str());
            if (target >= 0 && static_cast<uint64_t>(target) >= m_blockStart &&
                static_cast<uint64_t>(target) < m_blockStart + m_blockLength) {
                m_index = static_cast<uint64_t>(target) - m_blockStart;
                return static_cast<uint64_t>(target);
            }
            // The block goes only once the file stands at the target: a
            // seek that fails keeps it, and the position with it, so that
            // the next read goes on where the reader stopped and skips
            // nothing.
            const uint64_t reached = CFile::Seek(target, begin);
            m_blockLength = 0;
            m_index = 0;
            m_blockStart = reached;
            return reached;
        } else if (m_mode == kModeWrite) {
            if (!FlushBuffer()) return kBadPosition;
        }
        m_blockStart = CFile::Seek(offset, from);
        return m_blockStart;
    } catch (const CFileException&) {
        m_error = true;
        throw;
    } catch (const std::exception&) {
        return kBadPosition;
    }
}

uint64_t CPCacheFile::GetLength() const {
    const uint64_t length = CFile::GetLength();
    return m_mode == kModeWrite ? std::max(length, m_blockStart + m_index) : length;
}

void CPCacheFile::SetLength(uint64_t newLength) {
    if (m_mode == kModeWrite) FlushBuffer();
    CFile::SetLength(newLength);
}

void CPCacheFile::Flush() {
    if (m_mode == kModeWrite) FlushBuffer();
    CFile::Flush();
}

void CPCacheFile::Close() {
    try {
        if (m_mode == kModeWrite && IsOpen()) FlushBuffer();
        m_blockLength = 0;
        m_index = 0;
        CFile::Close();
    } catch (const CFileException&) {
        m_error = true;
        throw;
    }
}

void CPCacheFile::Abort() {
    m_blockLength = 0;
    m_index = 0;
    CFile::Abort();
}
