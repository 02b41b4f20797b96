/*
 * Reads the typed values of a group data file and turns exceptions and cut-off values into the
 * file's error flag. Reads that the inline block path cannot serve land here: Need tests the bytes
 * left, the stream does the read, and NoteReadResult reports a new failure. The version being read
 * is shared process-wide, so it must be set before version-gated records are read.
 */
#include "model/data/DataFile.h"

#include "model/data/BaseBokfData.h"
#include "model/services/ShellServices.h"

namespace {

int g_readFileVersion = -1;

}  // namespace

int GetReadFileVersion() { return g_readFileVersion; }
void SetReadFileVersion(int version) { g_readFileVersion = version; }

void ReportBadDataFile() { ReportModelWarning("Felaktig datafil."); }

bool ReadDataFileHeader(CPCacheFile& file, int& version) {
    CString magic;
    version = 0;
    try {
        magic = file.ReadString();
        version = file.ReadInt();
    } catch (const CFileException&) {
        file.SetError();
    }
    // A read can fail without throwing, so whatever it left in version is dropped; 0 also makes
    // the result false.
    if (!file.IsOK()) version = 0;
    return magic == kDataFileMagic && version >= 1;
}

CRecordReader::CRecordReader(CPCacheFile& file, CAmountArena* amountArena)
    : m_file(file), m_amountArena(amountArena) {
    try {
        m_end = m_file.GetLength();
    } catch (const CFileException&) {
        // m_end stays 0 here, but the error flag stops later reads before they compare against it.
        Fail();
    }
}

// The flag is tested first and set before the message, so a second failure in the same file stays
// silent.
void CRecordReader::Fail() {
    if (!m_file.IsOK()) return;
    m_file.SetError();
    ReportBadDataFile();
}

void CRecordReader::NoteReadResult(bool wasOK) {
    if (wasOK && !m_file.IsOK()) ReportBadDataFile();
}

uint64_t CRecordReader::Remaining() {
    const uint64_t position = m_file.GetPosition();
    // A position past the end counts as nothing left; the unsigned subtraction below would
    // otherwise wrap to a huge size.
    if (position == CFile::kBadPosition || position >= m_end) return 0;
    return m_end - position;
}

// Tests a minimum only: a 40-byte text passes with 3 bytes left, and the stream's own read then
// has to find the cut.
bool CRecordReader::Need(uint64_t bytes) {
    if (!m_file.IsOK()) return false;
    try {
        if (Remaining() >= bytes) return true;
    } catch (const CFileException&) {
    }
    Fail();
    return false;
}

int32_t CRecordReader::ReadIntThroughFile() {
    if (!Need(kIntBytes)) return 0;
    int32_t value = 0;
    try {
        value = m_file.ReadInt();
    } catch (const CFileException&) {
        m_file.SetError();
    }
    // Need returned true, so the file was good before this read and an error now is new.
    NoteReadResult(true);
    return m_file.IsOK() ? value : 0;
}

CString CRecordReader::ReadString() {
    if (!Need(kTextBytes)) return CString();
    CString text;
    try {
        text = m_file.ReadString();
    } catch (const CFileException&) {
        m_file.SetError();
    }
    NoteReadResult(true);
    return m_file.IsOK() ? text : CString();
}

const char* CRecordReader::ReadText(CString& storage, int& length) {
    // Inside the read block the bytes are there: the file holds them.
    const char* text = nullptr;
    if (m_file.IsOK() && m_file.ReadStringInBlock(text, length)) return text;
    // The pointer returned below leads into storage, so the caller must keep storage unchanged
    // while using it.
    storage = ReadString();
    length = storage.GetLength();
    return m_file.IsOK() ? storage.c_str() : nullptr;
}

void CRecordReader::ReadNum(CNum& amount) {
    if (!Need(kTextBytes)) return;
    try {
        m_file.ReadNum(amount);
    } catch (const CFileException&) {
        m_file.SetError();
    }
    NoteReadResult(true);
}

rawamount::Amount CRecordReader::ReadAmountThroughFile(int decimals) {
    const CString text = ReadString();
    // A failed read also yields an empty text, which must not be parsed as an amount.
    if (!m_file.IsOK()) return rawamount::Amount::Invalid();
    return CNum::ReadStored(text.c_str(), static_cast<size_t>(text.GetLength()), decimals);
}

CPDateEx CRecordReader::ReadDate() {
    CPDateEx date;
    const CString text = ReadString();
    // An empty text, from an unset date or a failed read, leaves the date as constructed.
    if (!text.IsEmpty()) date.SetText(text);
    return date;
}

CString DateFileText(const CPDate& date) { return IsValidDate(date) ? date.Format(2, '-') : CString(); }

void WriteDate(CPCacheFile& file, const CPDate& date) { file.WriteString(DateFileText(date)); }

bool CRecordReader::ReadCount(int32_t& count, uint64_t minItemBytes) {
    count = ReadInt();
    if (!m_file.IsOK()) return false;
    if (!CheckCount(count, minItemBytes)) {
        count = 0;
        return false;
    }
    return true;
}

bool CRecordReader::CheckCount(int64_t count, uint64_t minItemBytes) {
    if (!m_file.IsOK()) return false;
    bool fits = count >= 0;
    if (fits) {
        try {
            // Ten items of at least 4 bytes need 40 bytes; with 39 left the count is refused
            // before a caller loops or allocates by it.
            fits = static_cast<uint64_t>(count) * minItemBytes <= Remaining();
        } catch (const CFileException&) {
            fits = false;
        }
    }
    if (!fits) Fail();
    return fits;
}
