#include "model/columns/Kolumn.h"

#include <tuple>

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
    file.WriteInt(GetCount());
    SaveCells(file);
    file.WriteInt(m_bScreen ? 1 : 0);
}

void CKolumn::SaveCells(CPCacheFile& file) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) SaveCell(i, file);
}

void CKolumn::EmptyCells() {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) GetCell(i)->SetText("");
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

// CKolumnNumT ----------------------------------------------------------------

template <class Num>
void CKolumnNumT<Num>::InsertCell(int index) {
    if (index == -1) index = m_count;
    if (index < 0 || index > m_count) ThrowBadIndex();
    if (!m_values.empty()) {
        m_values.insert(m_values.begin() + index, 0);
        m_states.insert(m_states.begin() + index, static_cast<uint8_t>(CNum::kEmpty));
    }
    ++m_count;
}

template <class Num>
void CKolumnNumT<Num>::DeleteCell(int index) {
    (void)Index(index);
    if (!m_values.empty()) {
        m_values.erase(m_values.begin() + index);
        m_states.erase(m_states.begin() + index);
    }
    --m_count;
}

namespace {

template <class Entries>
void MoveEntry(Entries& entries, int from, int to) {
    const auto source = entries.begin() + from;
    if (from > to) {
        std::rotate(entries.begin() + to, source, source + 1);
    } else {
        std::rotate(source, source + 1, entries.begin() + to);
    }
}

}  // namespace

template <class Num>
void CKolumnNumT<Num>::MoveCell(int from, int to) {
    if (from == to) return;
    if (!IsValidIndex(from) || to < 0 || to > m_count) ThrowBadIndex();
    if (m_values.empty()) return;
    MoveEntry(m_values, from, to);
    MoveEntry(m_states, from, to);
}

template <class Num>
void CKolumnNumT<Num>::CopyCellsFrom(const CKolumn& other) {
    const auto* source = dynamic_cast<const CKolumnNumT*>(&other);
    if (!source) throw CInvalidArgException();
    if (source == this) return;
    m_values = source->m_values;
    m_states = source->m_states;
    m_count = source->m_count;
}

template <class Num>
void CKolumnNumT<Num>::SwapCells(CKolumn& other) {
    auto* target = dynamic_cast<CKolumnNumT*>(&other);
    if (!target) throw CInvalidArgException();
    m_values.swap(target->m_values);
    m_states.swap(target->m_states);
    std::swap(m_count, target->m_count);
}

template <class Num>
void CKolumnNumT<Num>::Materialise() {
    m_values.assign(static_cast<size_t>(m_count), 0);
    m_states.assign(static_cast<size_t>(m_count), static_cast<uint8_t>(CNum::kEmpty));
}

template <class Num>
void CKolumnNumT<Num>::ResetCells(int count) {
    decltype(m_values)().swap(m_values);
    decltype(m_states)().swap(m_states);
    m_count = count > 0 ? count : 0;
}

template <class Num>
bool CKolumnNumT<Num>::LoadCell(int index, CRecordReader& in) {
    const size_t i = Index(index);
    CellType cell;
    if (!ReadCellRecord(cell, in)) return false;
    Store(i, cell.m_Value, cell.m_State);
    return true;
}

template <class Num>
void CKolumnNumT<Num>::SaveCell(int index, CPCacheFile& file) const {
    WriteCellRecord(GetAt(index), file);
}

namespace {

// The amount cells' records of the file text (string records) that lie
// whole in the bytes [begin, begin + available), from cell at on and before
// cell count, read as the general reader reads them one by one: the empty
// texts skipped (runs of thousands at once), the valid amounts put straight
// into the arrays room() gives (values and states, made at the first need),
// an invalid one handed to store(cell, value, state). Stops
// at the first record that does not lie whole in the bytes or is not formed
// as the writer forms it (a zero length before a byte that is not the NUL,
// a text without its NUL after the stored length); the general reader then
// reads that one. at is moved past the cells read; gives the bytes they
// took.
template <class Cell, class Room, class Store>
unsigned KolumnReadWholeAmountRecords(const unsigned char* const begin, unsigned available, int32_t& at,
                                      int32_t count, Room&& room, Store&& store) {
    int64_t* values = nullptr;
    uint8_t* states = nullptr;
    const unsigned char* p = begin;
    const unsigned char* const end = begin + available;
    int32_t i = at;
    while (i < count && end - p >= 3) {
        const unsigned length = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
        if (length == 0 && p[2] == 0) {
            const size_t most = std::min(static_cast<size_t>(end - p), static_cast<size_t>(count - i) * 3);
            const size_t run = CPCacheFile::LeadingZeroBytes(p, most) / 3;
            p += run * 3;
            i += static_cast<int32_t>(run);
            continue;
        }
        if (static_cast<size_t>(end - p) < size_t{3} + length || p[2 + length] != 0) break;
        const rawamount::Amount amount =
            CNum::ReadStored(reinterpret_cast<const char*>(p + 2), length, Cell::kDecimals);
        if (amount.m_State == CNum::kValid) {
            if (!values) std::tie(values, states) = room();
            values[i] = amount.m_Value;
            states[i] = static_cast<uint8_t>(CNum::kValid);
        } else if (amount.m_State == CNum::kInvalid) {
            store(i, amount.m_Value, amount.m_State);
        }
        p += 3 + length;
        ++i;
    }
    at = i;
    return static_cast<unsigned>(p - begin);
}

}  // namespace

template <class Num>
bool CKolumnNumT<Num>::LoadRecord(CRecordReader& in) {
    int32_t count = 0;
    if (!in.ReadCount(count, MinCellRecordBytes())) return false;
    // The column is read aside: room for the amounts is made at the first
    // cell that is not empty, so that an empty column takes none, from the
    // reader's arena when it has one.
    CKolumnNumT column(in.AmountArena());
    column.m_count = count;
    const bool fileText = in.Version() >= kFileTextVersion;
    CString storage;
    CellType cell;
    const auto store = [&column](int32_t index, int64_t value, int state) {
        column.Store(static_cast<size_t>(index), value, state);
    };
    const auto room = [&column] {
        if (column.m_values.empty()) column.Materialise();
        return std::pair(column.m_values.data(), column.m_states.data());
    };
    for (int32_t i = 0; i < count; ++i) {
        if (fileText) {
            // The records in the read block at once; the general reader
            // below reads the one that crosses the block's end.
            unsigned available = 0;
            if (const unsigned char* bytes = in.BlockBytes(available)) {
                in.ConsumeBlockBytes(KolumnReadWholeAmountRecords<CellType>(bytes, available, i, count, room, store));
                if (i == count) break;
            }
        }
        // Runs of empty texts, the most of a large group's cells, at once.
        const int32_t empty = in.SkipEmptyTexts(count - i);
        if (empty > 0) {
            i += empty - 1;
            continue;
        }
        unsigned length = 0;
        const char* text = in.ReadTextRecord(storage, length);
        if (!text) return false;
        if (fileText) {
            const rawamount::Amount amount = CNum::ReadStored(text, length, Num::kDecimals);
            if (amount.m_State != CNum::kEmpty) column.Store(static_cast<size_t>(i), amount.m_Value, amount.m_State);
            continue;
        }
        if (*text == '\0') continue;  // the empty text: an empty amount
        cell.SetText(text);
        column.Store(static_cast<size_t>(i), cell.m_Value, cell.m_State);
    }
    // Files older than the screen flag show every column they hold.
    bool screen = true;
    if (in.Version() >= kScreenFlagVersion) {
        screen = in.ReadFlag();
        if (!in.IsOK()) return false;
    }
    SwapCells(column);
    m_bScreen = screen;
    return true;
}

template <class Num>
void CKolumnNumT<Num>::SaveCells(CPCacheFile& file) const {
    // The cells' string records (the file text, GetFileText) made straight
    // from the amounts, without a cell object or a text of their own, a few
    // hundred bytes at a time: a large group has millions. The records are
    // the ones WriteString writes (CPCacheFile::FrameStringRecord).
    // The stage stays small, so that the file's block still flushes nearly
    // full.
    static constexpr size_t kStageBytes = 512;
    static constexpr size_t kLongestRecord = 2 + CNum::kDigitsBufferSize;  // with GetDigits' NUL
    unsigned char stage[kStageBytes];
    size_t used = 0;
    Num amount;
    for (int i = 0; i < m_count; ++i) {
        if (used + kLongestRecord > kStageBytes) {
            file.Write(stage, static_cast<unsigned>(used));
            used = 0;
        }
        const int state = m_values.empty() ? int{CNum::kEmpty} : int{m_states[static_cast<size_t>(i)]};
        unsigned char* record = stage + used;
        size_t length = 0;
        if (state == CNum::kInvalid) {
            record[2] = '#';
            length = 1;
        } else if (state != CNum::kEmpty) {
            amount.m_Value = m_values[static_cast<size_t>(i)];
            length = static_cast<size_t>(amount.GetDigits(reinterpret_cast<char*>(record + 2), '.', CNum::kCharNone));
        }
        used += CPCacheFile::FrameStringRecord(record, length);
    }
    if (used > 0) file.Write(stage, static_cast<unsigned>(used));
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
template class CKolumnNumT<CNum0>;
template class CKolumnNumT<CNum2>;
