// Where the annual-report language reads from and writes to. The files are
// cp1252 bytes end to end and nothing converts them: the parser reads a
// byte source (a text in memory, or an open file) and the saver writes a
// byte sink (a text in memory, or an open file in binary mode).
#pragma once

#include <string>
#include <string_view>

#include "platform/CString.h"

class CFile;

class CRepByteSource {
public:
    virtual ~CRepByteSource() = default;
    // The next piece of the input, valid until the next call; empty at the
    // end. A failed read raises the file's CFileException.
    virtual std::string_view NextChunk() = 0;
    // The name of the document read (the name part of the file's path).
    virtual CString GetName() const = 0;
};

// A text in memory, handed over whole; the caller keeps it alive.
class CRepMemorySource : public CRepByteSource {
public:
    CRepMemorySource(std::string_view data, const CString& name) : m_data(data), m_strName(name) {}
    std::string_view NextChunk() override;
    CString GetName() const override { return m_strName; }

private:
    std::string_view m_data;
    CString m_strName;
    bool m_bDone = false;
};

// An open file, read from its current position in pieces of 64 kB; the
// document's name is the file's name.
class CRepFileSource : public CRepByteSource {
public:
    explicit CRepFileSource(CFile& file) : m_file(file) {}
    std::string_view NextChunk() override;
    CString GetName() const override;

private:
    CFile& m_file;
    std::string m_buffer;
};

class CRepByteSink {
public:
    virtual ~CRepByteSink() = default;
    // Writes every byte or raises (a file's CFileException).
    virtual void Write(std::string_view bytes) = 0;
};

// Appends to a text in memory that the caller owns.
class CRepStringSink : public CRepByteSink {
public:
    explicit CRepStringSink(std::string& out) : m_out(out) {}
    void Write(std::string_view bytes) override { m_out.append(bytes); }

private:
    std::string& m_out;
};

// Writes to an open file through a buffer of 64 kB. Flush hands what is
// buffered to the file and must be called before the file is closed: a
// sink destroyed with bytes left writes nothing more, since a failure then
// could not be reported.
class CRepFileSink : public CRepByteSink {
public:
    explicit CRepFileSink(CFile& file) : m_file(file) {}
    void Write(std::string_view bytes) override;
    void Flush();

private:
    CFile& m_file;
    std::string m_buffer;
};
