#include "model/columns/Kolumn.h"

#include "model/data/DataFile.h"
#include "model/data/Enhet.h"
#include "model/data/SamtrakData.h"

namespace {

// The first version whose cell records hold the file text; older files
// hold amounts in their display form.
constexpr int kFileTextVersion = 91;
// The first version that stores the screen flag of a column.
constexpr int kScreenFlagVersion = 23;

template <class Cell>
bool ReadCellRecord(Cell& cell, CRecordReader& in) {
    const CString text = in.ReadString();
    if (!in.IsOK()) return false;
    if (in.Version() >= kFileTextVersion) {
        cell.SetFileText(text);
    } else {
        cell.SetText(text);
    }
    return true;
}

bool ReadCellRecord(CInfoCell& cell, CRecordReader& in) { return cell.Load(in); }

template <class Cell>
void WriteCellRecord(const Cell& cell, CPCacheFile& file) {
    file.WriteString(cell.GetFileText());
}

void WriteCellRecord(const CInfoCell& cell, CPCacheFile& file) { cell.Save(file); }

}  // namespace

uint64_t CKolumn::MinCellRecordBytes() const { return kTextBytes; }

// Kind, intervals and level are in every version.
uint64_t CKolumnInfo::MinCellRecordBytes() const { return 2 * kIntBytes + kTextBytes; }

void CKolumn::Save(CPCacheFile& file) const {
    const int count = GetCount();
    file.WriteInt(count);
    for (int i = 0; i < count; ++i) SaveCell(i, file);
    file.WriteInt(m_bScreen ? 1 : 0);
}

bool CKolumn::Load(CRecordReader& in) { return LoadRecord(in); }

bool CKolumn::LoadCell(int index, CPCacheFile& file) {
    CRecordReader in(file);
    return LoadCell(index, in);
}

bool CKolumn::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}

template <class Cell>
bool CKolumnT<Cell>::LoadCell(int index, CRecordReader& in) {
    Cell& target = GetAt(index);
    Cell cell;
    if (!ReadCellRecord(cell, in)) return false;
    target = cell;
    return true;
}

template <class Cell>
void CKolumnT<Cell>::SaveCell(int index, CPCacheFile& file) const {
    WriteCellRecord(GetAt(index), file);
}

template <class Cell>
bool CKolumnT<Cell>::LoadRecord(CRecordReader& in) {
    int32_t count = 0;
    if (!in.ReadCount(count, MinCellRecordBytes())) return false;
    std::vector<Cell> cells(static_cast<size_t>(count));
    for (Cell& cell : cells) {
        if (!ReadCellRecord(cell, in)) return false;
    }
    // Files older than the screen flag show every column they hold.
    bool screen = true;
    if (in.Version() >= kScreenFlagVersion) {
        screen = in.ReadFlag();
        if (!in.IsOK()) return false;
    }
    m_cells = std::move(cells);
    m_bScreen = screen;
    return true;
}

CString CKolumnSaldoSEKNum0::GetHeading() const {
    const CSamtrakData* group = GetSamtrakData();
    return m_strHeading + (group ? group->m_Enhet.GetText() : CString());
}

CString CKolumnSaldoBokslutNum2::GetHeading() const {
    const CSamtrakData* group = GetSamtrakData();
    return m_strHeading + (group ? group->m_Enhet.NormalizeValutaText() : CString());
}

template class CKolumnT<CInfoCell>;
template class CKolumnT<CTextCell>;
template class CKolumnT<CKursCell>;
template class CKolumnT<CNum0Cell>;
template class CKolumnT<CNum2Cell>;
