/*
 * Joins a source's chunks into lines, which the lexer consumes through Pending and Drop. Fill
 * overwrites the buffer when it reads on, so a view taken from Pending must not be used after
 * that.
 */
#include "annualreport/language/RepLexBuff.h"

#include "annualreport/language/RepByteStream.h"

CRepLexBuff::CRepLexBuff() { m_pending.reserve(2048); }

bool CRepLexBuff::Fill() {
    if (IsPendingEmpty() && !m_bEnd) {
        m_pending.clear();
        m_nPos = 0;
        if (ReadLine(m_pending)) {
            // A last line without a line end gets one too: "a" at the end of the input becomes
            // "a\r\n".
            m_pending += "\r\n";
            ++m_nLineCount;
        } else {
            m_bEnd = true;
        }
    }
    return !(m_bEnd && IsPendingEmpty());
}

// Comparing with the unread rest avoids a sum that could wrap: at position 7 of 10, Drop(5) stops
// at 10.
void CRepLexBuff::Drop(size_t count) { m_nPos = count >= m_pending.size() - m_nPos ? m_pending.size() : m_nPos + count; }

bool CRepLexBuff::ReadLine(std::string& line) {
    if (!m_pSource) return false;
    bool any = false;
    for (;;) {
        if (m_nChunkPos >= m_chunk.size()) {
            if (m_bChunksDone) return any;
            m_chunk = m_pSource->NextChunk();
            m_nChunkPos = 0;
            if (m_chunk.empty()) {
                m_bChunksDone = true;
                return any;
            }
        }
        // The flag outlives the call that set it: chunks "a\r" and "\nb" give "a" and "b", with no
        // empty line between.
        if (m_bSkipLineFeed) {
            m_bSkipLineFeed = false;
            if (m_chunk[m_nChunkPos] == '\n') {
                ++m_nChunkPos;
                continue;
            }
        }
        const char* begin = m_chunk.data() + m_nChunkPos;
        const size_t left = m_chunk.size() - m_nChunkPos;
        const char* end = begin;
        const char* stop = begin + left;
        while (end < stop && *end != '\n' && *end != '\r') ++end;
        line.append(begin, static_cast<size_t>(end - begin));
        any = true;
        m_nChunkPos += static_cast<size_t>(end - begin);
        if (end == stop) continue;  // the line goes on in the next piece
        ++m_nChunkPos;
        if (*end == '\r') {
            if (m_nChunkPos < m_chunk.size()) {
                if (m_chunk[m_nChunkPos] == '\n') ++m_nChunkPos;
            } else {
                m_bSkipLineFeed = true;
            }
        }
        return true;
    }
}
