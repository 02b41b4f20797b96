/*
 * Keeps the columns of the group table and of the company tables in step, so that one row index
 * means the same row in them. Row operations on the group handler first check the index against
 * its own columns and those of the companies of the same kind, and only then change them. Loading
 * reads into a scratch handler and swaps the cells in once the record has been read. The order
 * given by RecordColumns is the file order and also pairs columns between two handlers, whereas
 * m_Kolumner has its own order for lookup by number.
 */
#include "model/columns/KolumnHanterare.h"

#include <algorithm>

#include "model/columns/RadIndex.h"

#include "foundation/format/ResString.h"
#include "model/accounts/KontoIntervall.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/RowTemplates.h"

namespace {

void ShowColumn(CKolumn& column) {
    column.m_bDefault = true;
    column.m_bScreen = true;
    column.m_bPrint = true;
}

[[noreturn]] void ThrowBadIndex() { throw CInvalidArgException(); }

// Reads the column records of a handler into the columns of a scratch
// handler, so that the handler itself changes only when all were read.
class ColumnLoader {
public:
    explicit ColumnLoader(CRecordReader& in) : m_in(in) {}

    // The column's record when the version being read holds it (from
    // version since), else emptyCells new empty cells.
    bool Load(CKolumn& column, int since, int emptyCells) {
        if (m_in.Version() < since) {
            column.ResetCells(emptyCells);
            return true;
        }
        if (!column.Load(m_in)) return false;
        // Only columns really read are remembered, so TakeInto leaves the target's screen flag
        // alone for a column filled with empty cells.
        m_read.push_back(&column);
        return true;
    }
    // Hands the cells to the target columns, and the screen flag of each
    // column the file held.
    void TakeInto(const std::vector<CKolumn*>& target, const std::vector<CKolumn*>& scratch) const {
        // Columns are paired by position, so both lists must come from the same RecordColumns.
        for (size_t i = 0; i < target.size(); ++i) {
            target[i]->SwapCells(*scratch[i]);
            if (std::find(m_read.begin(), m_read.end(), scratch[i]) != m_read.end())
                target[i]->m_bScreen = scratch[i]->m_bScreen;
        }
    }

private:
    CRecordReader& m_in;
    std::vector<CKolumn*> m_read;
};

}  // namespace

// CBasKolumnHanterare ---------------------------------------------------------

CKolumn* CBasKolumnHanterare::GetListColumn(int index) const {
    if (index < 0 || index >= GetColumnCount()) return nullptr;
    return m_Kolumner[static_cast<size_t>(index)];
}

// Column numbers start at 1 here: n = 1 gives index 0, and n = 0 becomes -1, for which
// GetListColumn returns null.
CKolumn* CBasKolumnHanterare::GetColumn(CBolag* company, int n) const {
    if (!company) return nullptr;
    return company->GetKolumnHanterare(m_bKind).GetListColumn(n - 1);
}

// An index of -1 means append, and an index equal to the cell count is also allowed. Kept apart
// from InsertRow so that a caller can test several handlers before changing the first.
void CBasKolumnHanterare::CheckInsert(int index) const {
    for (const CKolumn* column : m_Kolumner)
        if (index != -1 && (index < 0 || index > column->GetCount())) ThrowBadIndex();
}

// The target may equal the cell count, but the source must be an existing row. Equal indexes pass
// unchecked, since nothing is to be moved.
void CBasKolumnHanterare::CheckMove(int from, int to) const {
    if (from == to) return;
    for (const CKolumn* column : m_Kolumner)
        if (!column->IsValidIndex(from) || to < 0 || to > column->GetCount()) ThrowBadIndex();
}

void CBasKolumnHanterare::CheckDelete(int index) const {
    for (const CKolumn* column : m_Kolumner)
        if (!column->IsValidIndex(index)) ThrowBadIndex();
}

void CBasKolumnHanterare::Clear() {
    m_nRowCount = 0;
    // RecordColumns is used rather than m_Kolumner because the group table's m_Info is only in the
    // former.
    for (CKolumn* column : RecordColumns()) column->DeleteCells();
}

void CBasKolumnHanterare::CopyColumnsFrom(const CBasKolumnHanterare& other) {
    // Without this test, copying a handler to itself would delete the cells before they could be
    // copied.
    if (&other == this) return;
    Clear();
    CopyRowCount(other);
    const std::vector<CKolumn*> mine = RecordColumns();
    const std::vector<CKolumn*> theirs = other.RecordColumns();
    for (size_t i = 0; i < mine.size(); ++i) mine[i]->CopyCellsFrom(*theirs[i]);
}

void CBasKolumnHanterare::ClearCells(std::span<CKolumn* const> columns) {
    for (CKolumn* column : columns) column->EmptyCells();
}

void CBasKolumnHanterare::SaveColumns(CPCacheFile& file) const {
    for (const CKolumn* column : RecordColumns()) column->Save(file);
}

int CBasKolumnHanterare::InsertRow(int index) {
    CheckInsert(index);
    for (CKolumn* column : m_Kolumner) column->InsertCell(index);
    // Taken before the count goes up, so appending to a table of 5 rows returns 5, the index of
    // the new row.
    const int result = index == -1 ? m_nRowCount : index;
    ++m_nRowCount;
    return result;
}

void CBasKolumnHanterare::MoveRow(int from, int to) {
    CheckMove(from, to);
    for (CKolumn* column : m_Kolumner) column->MoveCell(from, to);
}

void CBasKolumnHanterare::DeleteRow(int index) {
    CheckDelete(index);
    for (CKolumn* column : m_Kolumner) column->DeleteCell(index);
    --m_nRowCount;
}

// CKolumnHanterare -----------------------------------------------------------

CKolumnHanterare::CKolumnHanterare(bool kind) : CBasKolumnHanterare(kind) {
    CKolumn* const shown[] = {&m_Tablarad, &m_Samtrak, &m_Rabalans, &m_ForvElim, &m_IntMellanhav, &m_Samtrakjust};
    for (CKolumn* column : shown) ShowColumn(*column);
    BuildColumnList();
}

void CKolumnHanterare::BuildColumnList() {
    // m_Info is not in this list, so the base row operations and checks pass it by; InsertRow,
    // MoveRow and DeleteRow below handle it themselves.
    m_Kolumner = {&m_RadId,        &m_Tablarad,    &m_Samtrak, &m_SaDf,      &m_Rabalans, &m_ForvElim,
                  &m_IntMellanhav, &m_Samtrakjust, &m_SaElim,  &m_FgSamtrak, &m_FgModer,  &m_Kurs};
}

// This is the order Save writes, and Load must read its columns in the same one. The const_cast
// lets const callers such as Save share the list with those that change the columns.
std::vector<CKolumn*> CKolumnHanterare::RecordColumns() const {
    auto* self = const_cast<CKolumnHanterare*>(this);
    return {&self->m_Info,     &self->m_RadId,    &self->m_Kurs,         &self->m_Tablarad,    &self->m_Samtrak,
            &self->m_SaDf,     &self->m_Rabalans, &self->m_ForvElim,     &self->m_IntMellanhav, &self->m_Samtrakjust,
            &self->m_SaElim,   &self->m_FgSamtrak, &self->m_FgModer};
}

// Only the company tables of this handler's own kind are returned. Without group data the list is
// empty, and row operations then touch just the group table.
std::vector<CBolagKolumnHanterare*> CKolumnHanterare::CompanyHandlers() const {
    std::vector<CBolagKolumnHanterare*> handlers;
    if (CSamtrakData* group = GetSamtrakData()) {
        CBolagHanterare& companies = group->m_BolagHanterare;
        for (int i = 0; i < companies.GetSize(); ++i)
            handlers.push_back(&companies.GetAt(i)->GetKolumnHanterare(m_bKind));
    }
    return handlers;
}

// The result is the length of the shortest column, so an index below it is within the cell count
// of each column in the record, m_Info included.
int CKolumnHanterare::GetCommonCellCount() const {
    int count = m_Info.GetCount();
    for (const CKolumn* column : RecordColumns()) count = std::min(count, column->GetCount());
    return count;
}

void CKolumnHanterare::AddRow(const CRad* row) {
    if (!row) return;
    // Appends through this class's InsertRow, so the companies' tables get a new row as well.
    const int index = InsertRow(-1);
    m_RadId.GetAt(index).SetText(row->m_strRadId);
    // The rate type goes in as its text and is parsed back by the cell; a value without a text
    // ends up as not set.
    m_Kurs.GetAt(index).SetText(CKursCell::GetKursTypText(row->m_nKursTyp));
    m_Tablarad.GetAt(index).SetText(row->m_strNamn);
    CInfoCell& info = m_Info.GetAt(index);
    info.m_nTyp = row->m_nTyp;
    info.m_strIntervall = row->m_strIntervall;
    info.m_nNiva = row->m_nNiva;
    info.m_bEliminera = row->m_bEliminera;
    info.m_bVisaNollSaldo = row->m_bVisaNollSaldo;
    info.m_bUnderRad = row->m_bUnderRad;
    info.m_strStdRadId = row->m_strStdRadId;
    info.m_bSidbrytning = row->m_bSidbrytning;
}

void CKolumnHanterare::AddRows(std::span<const CRad* const> rows) {
    for (const CRad* row : rows) {
        // A null pointer ends the list: from {a, null, b} only a is added.
        if (!row) break;
        AddRow(row);
    }
}

// The checks come before the first change, so a bad index throws while the group table and the
// company tables still have their old rows. Checking and inserting one table at a time could leave
// them with different row counts.
int CKolumnHanterare::InsertRow(int index) {
    const std::vector<CBolagKolumnHanterare*> companies = CompanyHandlers();
    CheckInsert(index);
    for (const CBolagKolumnHanterare* handler : companies) handler->CheckInsert(index);
    // CheckInsert does not see m_Info, so its bounds are tested separately.
    if (index != -1 && (index < 0 || index > m_Info.GetCount())) ThrowBadIndex();

    const int result = CBasKolumnHanterare::InsertRow(index);
    for (CBolagKolumnHanterare* handler : companies) handler->InsertRow(index);
    m_Info.InsertCell(index);
    return result;
}

// Follows the same pattern as InsertRow: check the group columns, the companies and m_Info, then
// move the row in them. The row count does not change.
void CKolumnHanterare::MoveRow(int from, int to) {
    const std::vector<CBolagKolumnHanterare*> companies = CompanyHandlers();
    CheckMove(from, to);
    for (const CBolagKolumnHanterare* handler : companies) handler->CheckMove(from, to);
    if (from != to && (!m_Info.IsValidIndex(from) || to < 0 || to > m_Info.GetCount())) ThrowBadIndex();

    CBasKolumnHanterare::MoveRow(from, to);
    for (CBolagKolumnHanterare* handler : companies) handler->MoveRow(from, to);
    m_Info.MoveCell(from, to);
}

void CKolumnHanterare::DeleteRow(int index) {
    const std::vector<CBolagKolumnHanterare*> companies = CompanyHandlers();
    CheckDelete(index);
    for (const CBolagKolumnHanterare* handler : companies) handler->CheckDelete(index);
    // The last check before rows are removed; m_Info is outside the list CheckDelete walks.
    if (!m_Info.IsValidIndex(index)) ThrowBadIndex();

    CBasKolumnHanterare::DeleteRow(index);
    for (CBolagKolumnHanterare* handler : companies) handler->DeleteRow(index);
    m_Info.DeleteCell(index);
}

CKolumn* CKolumnHanterare::GetEliminationColumn(int n) {
    switch (n) {
        case 0: return &m_ForvElim;
        case 1: return &m_IntMellanhav;
        case 2: return &m_Samtrakjust;
        default: return nullptr;
    }
}

bool CKolumnHanterare::IsEliminationColumn(const CKolumn* column) const {
    return column && (column == &m_ForvElim || column == &m_IntMellanhav || column == &m_Samtrakjust);
}

// With all set, existing standard row ids are overwritten; otherwise only empty ones are filled
// from the row code.
void CKolumnHanterare::CopyRadIdToInfo(bool all) {
    // The shortest of the three lengths is used, so no index runs past either column.
    const int rows = std::min({m_nRowCount, m_Info.GetCount(), m_RadId.GetCount()});
    for (int i = 0; i < rows; ++i) {
        CInfoCell& info = m_Info.GetAt(i);
        if (all || info.m_strStdRadId.IsEmpty()) info.m_strStdRadId = m_RadId.GetAt(i).m_strText;
    }
}

void CKolumnHanterare::SetDefaultKursTyp(bool all) {
    // The income-statement rows are those before "T" of the current-year
    // table, whichever edition is being set.
    const CKolumnHanterare* current = this;
    // For the other edition the position of "T" comes from the group's m_KolumnHanterare, so that
    // table must have its row codes before this is called.
    if (m_bKind)
        if (const CSamtrakData* group = GetSamtrakData()) current = &group->m_KolumnHanterare;
    const int t = current->FindRadId("T");
    // "EKFÅR" is looked up in this handler's own table, unlike "T". If it is absent the result is
    // -1, which matches no row.
    const int ekfar = FindRadId("EKFÅR");
    const int rows = std::min(m_nRowCount, m_Kurs.GetCount());
    for (int i = 0; i < rows; ++i) {
        CKursCell& kurs = m_Kurs.GetAt(i);
        if (!all && kurs.m_nKursTyp != kKursEjSatt) continue;
        // With "T" at row 10 and "EKFÅR" at row 14, rows 0 to 9 and row 14 get the average rate,
        // and the others the closing rate. If "T" is not found, t is -1 and only "EKFÅR" gets the
        // average rate.
        kurs.m_nKursTyp = (i < t || i == ekfar) ? kKursGK : kKursUtgBK;
    }
}

void CKolumnHanterare::CopyFrom(const CKolumnHanterare& other) { CopyColumnsFrom(other); }

void CKolumnHanterare::ClearValues() {
    // Row codes, titles, rate types and definitions are left out, as are m_FgSamtrak and
    // m_FgModer, so these keep their contents.
    CKolumn* const values[] = {&m_Samtrak, &m_SaDf, &m_Rabalans, &m_ForvElim, &m_IntMellanhav, &m_Samtrakjust, &m_SaElim};
    ClearCells(values);
}

int CKolumnHanterare::FindRadId(const char* code) const {
    // The index is used only while it covers as many rows as the column has; otherwise the codes
    // are scanned without regard to case, and the first match wins.
    if (m_pRadIndex && m_pRadIndex->GetCount() == m_RadId.GetCount()) return m_pRadIndex->Find(code);
    for (int i = 0; i < m_RadId.GetCount(); ++i)
        if (m_RadId.GetAt(i).m_strText.CompareNoCase(code) == 0) return i;
    return -1;
}

// When m_bKind is set, definitions come from the group's m_KolumnHanterare if there is group data.
// Callers use a row index from their own table in it, so the rows of the two tables must
// correspond.
const CKolumnInfo& CKolumnHanterare::DefinitionTable() const {
    if (!m_bKind) return m_Info;
    const CSamtrakData* group = GetSamtrakData();
    return group ? group->m_KolumnHanterare.m_Info : m_Info;
}

int CKolumnHanterare::FindRadByText(const char* title) const {
    for (int i = 0; i < m_Tablarad.GetCount(); ++i)
        if (m_Tablarad.GetAt(i).m_strText.CompareNoCase(title) == 0) return i;
    return -1;
}

CString CKolumnHanterare::FindRadIdByText(const char* title) const {
    const int index = FindRadByText(title);
    // A title that was not found gives index -1, which fails the test and yields an empty code.
    return m_RadId.IsValidIndex(index) ? m_RadId.GetAt(index).m_strText : CString();
}

// The pointer refers to a cell inside the definition column, so it must not be kept across a row
// operation or a load.
const CInfoCell* CKolumnHanterare::GetRadInfo(const char* code) const {
    const int index = FindRadId(code);
    const CKolumnInfo& info = DefinitionTable();
    return info.IsValidIndex(index) ? &info.GetAt(index) : nullptr;
}

bool CKolumnHanterare::GetRadText(const char* code, CString& text) const {
    if (!code || !*code) return false;
    const int index = FindRadId(code);
    // On failure the caller's text is left as it was.
    if (!m_Tablarad.IsValidIndex(index)) return false;
    text = m_Tablarad.GetAt(index).m_strText;
    return true;
}

// The parent is the nearest earlier row with a lower level. With levels 0, 1, 2, 2, the search
// from the last row passes its equal neighbour and stops at the row of level 1. A row with no
// lower level above it gives an empty code.
CString CKolumnHanterare::GetParentRadId(const char* code) const {
    const int index = FindRadId(code);
    const CKolumnInfo& info = DefinitionTable();
    if (!info.IsValidIndex(index)) return CString();
    const int level = info.GetLevel(index);
    for (int i = index - 1; i >= 0; --i) {
        if (!info.IsValidIndex(i)) return CString();
        if (info.GetLevel(i) < level) return m_RadId.IsValidIndex(i) ? m_RadId.GetAt(i).m_strText : CString();
    }
    return CString();
}

CString CKolumnHanterare::GetBookableRadTexts() const {
    const CKolumnInfo& info = DefinitionTable();
    CString texts;
    bool first = true;
    for (int i = 0; i < m_Tablarad.GetCount(); ++i) {
        if (!info.IsValidIndex(i)) continue;
        const CInfoCell& row = info.GetAt(i);
        if (row.m_bUnderRad) continue;
        // A heading counts as bookable only when the row right after it is an under-row; the
        // under-rows themselves are skipped above. Sum lines, empty lines and the "EKFÅR" kind are
        // left out too.
        const bool nextIsUnderRad = info.IsValidIndex(i + 1) && info.GetAt(i + 1).m_bUnderRad;
        if (row.m_nTyp != kRadTypRad && !(row.m_nTyp == kRadTypRubrik && nextIsUnderRad)) continue;
        // A flag is used rather than a test for empty text, so that a blank first title still gets
        // its line break and keeps its place in the list.
        if (!first) texts += '\n';
        texts += m_Tablarad.GetAt(i).m_strText;
        first = false;
    }
    return texts;
}

// Returns the first row whose intervals contain the account, so row order decides when intervals
// overlap. The search uses this handler's own m_Info, not DefinitionTable.
int CKolumnHanterare::FindRadForKonto(int konto) const {
    for (int i = 0; i < m_Info.GetCount(); ++i)
        if (IsKontoInIntervall(konto, m_Info.GetAt(i).m_strIntervall)) return i;
    return -1;
}

bool CKolumnHanterare::Save(CPCacheFile& file) const {
    // The count goes first because Load needs it to size the columns an older version lacks and to
    // check those it reads.
    file.WriteInt(m_nRowCount);
    SaveColumns(file);
    return file.IsOK();
}

bool CKolumnHanterare::Load(CRecordReader& in) {
    const int version = in.Version();
    // Every row has at least its row-code cell in the file.
    int32_t rows = 0;
    if (!in.ReadCount(rows, kTextBytes)) return false;

    // A column the stored version does not hold gets one empty cell per row.
    CKolumnHanterare scratch(m_bKind);
    ColumnLoader loader(in);
    auto load = [&](CKolumn& column, int since) { return loader.Load(column, since, rows); };
    // The chain follows the file order and stops at the first failed read, since the position in
    // the file can no longer be relied on after that.
    bool ok = load(scratch.m_Info, 0) && load(scratch.m_RadId, 0) && load(scratch.m_Kurs, 65) &&
              load(scratch.m_Tablarad, 0) && load(scratch.m_Samtrak, 0) && load(scratch.m_SaDf, 23) &&
              load(scratch.m_Rabalans, 4) && load(scratch.m_ForvElim, 0) && load(scratch.m_IntMellanhav, 0) &&
              load(scratch.m_Samtrakjust, 0);
    if (ok && version < 37) {
        // An amount column of older program years, no longer used.
        CKolumnNum0 obsolete;
        // The values are dropped, but they must be read here to bring the reader to the start of
        // the next column.
        ok = obsolete.Load(in);
    }
    ok = ok && load(scratch.m_SaElim, 51) && load(scratch.m_FgSamtrak, 13) && load(scratch.m_FgModer, 34);
    if (!ok) return false;
    // Every column holds one cell per row: a stored count that differs from
    // the cells read is damage, whatever follows the record in the file.
    for (const CKolumn* column : scratch.RecordColumns()) {
        if (column->GetCount() != rows) {
            in.Fail();
            return false;
        }
    }

    // Until here only scratch has changed, so a failed load leaves this table as it was. Clear
    // sets the row count to zero, so the new count must be set after it.
    Clear();
    m_nRowCount = rows;
    loader.TakeInto(RecordColumns(), scratch.RecordColumns());

    // Records before version 61 have no standard row id, so the row codes take that role. This
    // needs the row count and the swapped cells in place.
    if (version < 61) CopyRadIdToInfo(true);
    const int ekfar = FindRadId("EKFÅR");
    if (ekfar >= 0) {
        if (version < 31 && m_Info.IsValidIndex(ekfar)) m_Info.GetAt(ekfar).m_nTyp = kRadTypEkfar;
        // The average rate is forced on this row even when the file holds another rate type.
        if (m_Kurs.IsValidIndex(ekfar)) m_Kurs.GetAt(ekfar).m_nKursTyp = kKursGK;
    }
    // Before version 65 there is no rate column, so the defaults are set on the whole table; from
    // 65 on only rows without a rate type are filled.
    SetDefaultKursTyp(version < 65);
    return true;
}

bool CKolumnHanterare::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}

// CBolagKolumnHanterare --------------------------------------------------------

CBolagKolumnHanterare::CBolagKolumnHanterare(bool kind) : CBasKolumnHanterare(kind) {
    m_Justering.m_strHeading = LoadResString(59828);
    m_FordOR.m_strHeading = LoadResString(59830);
    ShowColumn(m_SaldoTillTabla);
    BuildColumnList();
}

void CBolagKolumnHanterare::BuildColumnList() {
    // This order serves lookup by number and differs from the file order below: m_SaldoTillTabla
    // is column 8 for GetColumn but third in the record.
    m_Kolumner = {&m_SaldoBokslut, &m_SaldoSEK, &m_Justering, &m_FordOR,
                  &m_SaldoEftFordOR, &m_OmrDiff, &m_AvgMin, &m_SaldoTillTabla};
}

std::vector<CKolumn*> CBolagKolumnHanterare::RecordColumns() const {
    auto* self = const_cast<CBolagKolumnHanterare*>(this);
    return {&self->m_SaldoBokslut, &self->m_SaldoSEK, &self->m_SaldoTillTabla, &self->m_Justering,
            &self->m_AvgMin,       &self->m_FordOR,   &self->m_SaldoEftFordOR, &self->m_OmrDiff};
}

void CBolagKolumnHanterare::CopyFrom(const CBolagKolumnHanterare& other) { CopyColumnsFrom(other); }

// Empties the cells of the whole column list, and leaves the row count as it is.
void CBolagKolumnHanterare::ClearValues() { ClearCells(m_Kolumner); }

bool CBolagKolumnHanterare::Save(CPCacheFile& file) const {
    SaveColumns(file);
    return file.IsOK();
}

bool CBolagKolumnHanterare::Load(CRecordReader& in) {
    CBolagKolumnHanterare scratch(m_bKind);
    ColumnLoader loader(in);
    // A column the stored version does not hold gets as many empty cells as
    // "Justering för samtraktablå", read before every such column, holds.
    auto load = [&](CKolumn& column, int since) { return loader.Load(column, since, scratch.m_Justering.GetCount()); };
    // In a version 39 record with 120 cells in m_Justering, m_AvgMin is read from the file, while
    // m_SaldoEftFordOR and m_OmrDiff get 120 empty cells. Moving m_Justering after a gated column
    // would make that count zero.
    const bool ok = load(scratch.m_SaldoBokslut, 0) && load(scratch.m_SaldoSEK, 0) &&
                    load(scratch.m_SaldoTillTabla, 0) && load(scratch.m_Justering, 0) && load(scratch.m_AvgMin, 38) &&
                    load(scratch.m_FordOR, 0) && load(scratch.m_SaldoEftFordOR, 40) && load(scratch.m_OmrDiff, 66);
    if (!ok) return false;

    // Reached only after a complete read, so a failure above keeps the old cells.
    Clear();
    loader.TakeInto(RecordColumns(), scratch.RecordColumns());
    // The record has no row count; the rows are the cells it holds.
    m_nRowCount = m_Justering.GetCount();
    return true;
}

bool CBolagKolumnHanterare::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}
