// The lexer's line buffer: the input read line by line, each line without
// its line end ("\r\n", "\n" or a lone "\r") and with "\r\n" put back
// after it, so that the lexer sees one kind of line end whatever the file
// holds. The pending input is the unread rest of the lines read so far; a
// new line is read only when it is empty.
#pragma once

#include <string>
#include <string_view>

class CRepByteSource;

class CRepLexBuff {
public:
    CRepLexBuff();

    void SetSource(CRepByteSource* source) { m_pSource = source; }

    // Reads the next line when the pending input is empty and the end was
    // not reached. False when there is no input left at all.
    bool Fill();

    std::string_view Pending() const { return std::string_view(m_pending).substr(m_nPos); }
    bool IsPendingEmpty() const { return m_nPos >= m_pending.size(); }
    void Drop(size_t count);
    void DropAll() { m_nPos = m_pending.size(); }
    // The number of lines read, the first being 1.
    int GetLineCount() const { return m_nLineCount; }
    // The input ended: no further line will come.
    bool IsAtEnd() const { return m_bEnd; }

private:
    // The next line without its line end into line; false at the end of the
    // source.
    bool ReadLine(std::string& line);

    CRepByteSource* m_pSource = nullptr;
    std::string_view m_chunk;
    size_t m_nChunkPos = 0;
    bool m_bChunksDone = false;
    // A line ended with "\r" at the end of a chunk: a "\n" that begins the
    // next one belongs to it.
    bool m_bSkipLineFeed = false;
    int m_nLineCount = 0;
    std::string m_pending;
    size_t m_nPos = 0;
    bool m_bEnd = false;
};
