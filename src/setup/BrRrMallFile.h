// The template files' line reading and the small text rules they share
// with the company-table row definitions.
#pragma once

#include "platform/CString.h"

class CSieFile;

// Lines of a tagged text file with one line of look-ahead: a reader that
// meets a line that ends what it reads hands it back, and the next read
// gives it again.
class CMallLineReader {
public:
    explicit CMallLineReader(CSieFile& file) : m_file(file) {}
    bool ReadLine(CString& line);
    void PutBack(const CString& line) {
        m_pending = line;
        m_hasPending = true;
    }

private:
    CSieFile& m_file;
    CString m_pending;
    bool m_hasPending = false;
};

// The name field of a row record: the first backslash and "n" become a
// line break (CR LF); a second one stays as it is.
CString DecodeRowName(const CString& field);
// The name as the writer puts it: every LF dropped, every CR written as a
// backslash and "n".
CString EncodeRowName(const CString& name);
// Every "-" replaced by "..".
CString NormalizeKontoIntervall(const CString& text);
// Writes the "RUBRIK" or "SUMMA" record with the encoded name.
void WriteRowNameRecord(const char* keyword, CSieFile& file, const CString& name);
// A row's unique id as written ("%lu" of the unsigned id) and read back.
CString UnikIdText(int id);
int ParseUnikId(const CString& field);
