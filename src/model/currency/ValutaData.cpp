/*
 * Holds the group's currency table, moves it between memory and its file, and serves it to the
 * grid and the printout. Load replaces the whole table from the group's file, the program's
 * template or a given path, and Save writes it back so that a failed write doesn't cost the old
 * file. Grid columns are passed straight on as CValuta field numbers. The table owns the
 * currencies, so a pointer from GetAt or Add ends when its currency is removed or the table is
 * reloaded.
 */
#include "model/currency/ValutaData.h"

#include "foundation/files/Path.h"
#include "gridprint/grid/LineSpacingGuard.h"
#include "printroad/print/LinePrint.h"
#include "taggedtext/SieFile.h"
#include "model/data/GroupFiles.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace {

const char kValutaFile[] = "Valuta.mal";
// The titles stand in the order of the CValuta fields 0 to 5, because the column number is used as
// field number. The own rate (field 6) has no title here but is still loaded and saved.
const char kColumnTitles[] = "Valuta\tKod\tAntal\tIng. BK\tUtg.BK\tGK";

}  // namespace

CValuta* CValutaData::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Valutor[static_cast<size_t>(index)].get();
}

int CValutaData::FindValuta(const char* code) {
    // An empty table is loaded on the first search. If that fails the table stays empty, and the
    // next search tries again.
    if (m_Valutor.empty()) (void)Load(CString());  // a file that cannot be read was reported
    const CString wanted(code);
    for (int i = 0; i < GetSize(); ++i) {
        const CString& own = m_Valutor[static_cast<size_t>(i)]->m_strKod;
        // Codes match in any case. A currency without a code is found only by an empty code.
        if (own.IsEmpty() ? wanted.IsEmpty() : own.CompareNoCase(wanted) == 0) return i;
    }
    return -1;
}

CValuta* CValutaData::Add(std::unique_ptr<CValuta> valuta) {
    // The pointer is taken before the move, which leaves the unique_ptr null. A null argument adds
    // nothing and is returned as null.
    CValuta* added = valuta.get();
    if (valuta) m_Valutor.push_back(std::move(valuta));
    return added;
}

void CValutaData::Remove(const CValuta* valuta) {
    for (auto it = m_Valutor.begin(); it != m_Valutor.end(); ++it) {
        // Compares addresses, not contents, so a copy of a currency removes nothing. Later
        // currencies move down one index.
        if (it->get() == valuta) {
            m_Valutor.erase(it);
            return;
        }
    }
}

void CValutaData::Copy(const CValutaData& other) {
    if (&other == this) return;
    RemoveAll();
    for (const auto& valuta : other.m_Valutor) m_Valutor.push_back(std::make_unique<CValuta>(*valuta));
}

bool CValutaData::Load(const CString& path) {
    // The old table goes before any file is opened, so a failed load leaves it empty.
    RemoveAll();
    CSieFile file(true);
    if (path.IsEmpty()) {
        // The group's own table, read in its "bin" as the lock holds it;
        // the program's when the group has none.
        filesys::HeldFolder bin;
        const GroupFileOpen opened = OpenGroupBinForRead(bin)
                                         ? OpenGroupFileForRead(bin, kValutaFile, file, ShownGroupBinPath(kValutaFile))
                                         : GroupFileOpen::kMissing;
        // Only a missing file leads to the template. A group file that exists but failed must not
        // be passed over for it, or the group would silently get other rates.
        if (opened == GroupFileOpen::kFailed) return false;  // told
        if (opened == GroupFileOpen::kMissing) {
            const CString source = GetTemplateFilePath(kValutaFile);
            if (!file.OpenRead(source)) {
                ReportModelWarning("Kan ej öppna '" + source + "'");
                return false;
            }
        }
    } else if (!file.OpenRead(path)) {
        ReportModelWarning("Kan ej öppna '" + path + "'");
        return false;
    }
    CString line;
    while (file.ReadLine(line)) {
        // Lines with any other keyword are skipped.
        if (GetSieKeywordIndex(line, "VALUTA") != 0) continue;
        const CSieFields fields(line.view());
        auto valuta = std::make_unique<CValuta>();
        valuta->m_strNamn = fields.Text(1);
        valuta->m_strKod = fields.Text(2);
        // The texts in the record lie one place after the field numbers: name (0) is text 1, the
        // count (2) is text 3 and the own rate (6) is text 7. WriteRecords puts them in the same
        // order.
        for (int field = CValuta::kAntal; field < CValuta::kFieldCount; ++field)
            valuta->SetFileField(field, fields.Text(field + 1));
        m_Valutor.push_back(std::move(valuta));
    }
    file.CloseFile();
    return true;
}

bool CValutaData::Save(const CString& path) const {
    // An empty table counts as saved without touching the file, so a load that failed can't wipe
    // the stored currencies.
    if (m_Valutor.empty()) return true;
    // A table cut off by a failed write would lose the currency of every
    // company whose currency it no longer holds, at the next open.
    if (path.IsEmpty()) {
        filesys::HeldFolder bin;
        return OpenGroupBinForWrite(bin) &&
               WriteGroupSieFile(bin, kValutaFile, [this](CSieFile& file) { return WriteRecords(file); });
    }
    CSieFile file(true);
    if (!file.OpenWriteBeside(path)) return false;
    // Fetched while the file is still open, as the rename and the clean-up after CloseFile both
    // need it.
    const CString temp = file.GetWritePath();
    const bool written = WriteRecords(file);
    file.CloseFile();
    // The rename is tried only when all records were written. On failure of either step the
    // temporary file is deleted.
    if (!written || !filesys::Rename(temp, path, true)) {
        filesys::DeleteFile(temp);
        return false;
    }
    return true;
}

bool CValutaData::WriteToFile(CSieFile& file) const { return WriteRecords(file); }

bool CValutaData::WriteRecords(CSieFile& file) const {
    bool written = true;
    for (const auto& valuta : m_Valutor) {
        // The first failed record ends the loop, and the result then stays false.
        if (!written) break;
        CString fields[CValuta::kFieldCount];
        for (int i = 0; i < CValuta::kFieldCount; ++i) fields[i] = valuta->GetField(i, true);
        // The fields are listed by hand, so a new CValuta field needs an argument here besides a
        // higher kFieldCount.
        written = file.WriteRecord("VALUTA", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                                   fields[6]) == 1;
    }
    // The table reaches the disk before it takes the old one's place.
    return written && !file.HasWriteError() && file.FlushToDisk();
}

int CValutaData::Print(int param) {
    if (!m_linePrint) return 1;
    CLineSpacingGuard spacing(*m_linePrint);
    spacing.Set(100);
    if (const CSamtrakData* group = GetSamtrakData()) {
        // Counts pages from the start of this section, not of the whole printout.
        const int page = m_linePrint->GetCurrentPage() - m_linePrint->GetSectionStart();
        group->PrintHeader(this, "Valutakurstabell för\r\n" + group->GetNamn(), page, 0, CString(),
                           "Bokslutets namn: " + CString(group->m_strNamn), false);
    }
    NewLine(200);
    return CPGridData2::Print(param);
}

CString CValutaData::GetCellText(int row, int col) {
    const CValuta* valuta = GetAt(row);
    // Reading a row outside the table throws, whereas SetCellText merely answers false.
    if (!valuta) throw CInvalidArgException();
    return valuta->GetField(col, false);
}

bool CValutaData::SetCellText(int row, int col, const CString& text) {
    CValuta* valuta = GetAt(row);
    if (!valuta) return false;
    valuta->SetField(col, text);
    return true;
}

CString CValutaData::GetColumnTitle(int col) {
    const CString titles(kColumnTitles);
    int pos = 0;
    for (int i = 0;; ++i) {
        const CString title = titles.Tokenize("\t", pos);
        // The position turns negative once the titles run out. This is the only way out for a
        // column without a title, such as 6 or -1.
        if (pos < 0) return CString();
        if (i == col) return title;
    }
}

int CValutaData::GetColumnMinWidth(int col) {
    if (col == 0) return 100;
    // The name gets 100, code and unit count 30 each, and the rates 40.
    return col <= 2 ? 30 : 40;
}

COLORREF CValutaData::GetReadOnlyBackColour(int row, int col) {
    return row % 2 == 0 ? PRGB(232, 255, 232) : PRGB(255, 255, 255);
}
