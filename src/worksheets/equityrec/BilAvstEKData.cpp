/*
 * Holds the rows of an equity reconciliation, serves them to a grid and stores them. SetCellText
 * only changes a row; Recalc then renews its sums, the closing balance and the difference. The
 * last four rows are found by counting from the end, so they must stay last and in order, while
 * the opening and reported rows can also be found by role.
 */
#include "worksheets/equityrec/BilAvstEKData.h"

#include "model/columns/RadFunktioner.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/common/WorksheetParts.h"

namespace {

// One default row. Order matters: the last four entries become the free row, the closing balance,
// the reported balance and the difference, and the free row must sit at kFirstUserIndex. With an
// entry too few the array would still compile, but end in a null explanation.
struct AvstEKDefaultRow {
    const char* forklaring;
    int roll;
    // Bit c opens column c: 158 = 2 + 4 + 8 + 16 + 128 opens the four amounts and the footnote,
    // 128 the footnote alone. No default row opens the sums, bits 5 and 6.
    int mask;
};

// The default rows with the columns each may be typed into.
constexpr AvstEKDefaultRow kAvstEKDefaultRows[CBilAvstEKData::kDefaultRows] = {
    {"Ingående balans 1)", CAvstEKRad::kIngaendeBalans, 158},
    {"Årets resultat", CAvstEKRad::kVanlig, 144},
    {"Lämnad utdelning", CAvstEKRad::kVanlig, 156},
    {"Övriga vinstdispositioner 2)", CAvstEKRad::kVanlig, 158},
    {"Uppskrivning", CAvstEKRad::kVanlig, 134},
    {"Fondemission", CAvstEKRad::kVanlig, 142},
    {"Nyemission", CAvstEKRad::kVanlig, 142},
    {"Förändrad samtrakstruktur 3)", CAvstEKRad::kVanlig, 156},
    {"Förändring i hedging av aktier", CAvstEKRad::kVanlig, 140},
    {"Omräkningsdifferens, årets", CAvstEKRad::kVanlig, 142},
    {"Förskjutning mellan bundet och fritt EK 4)", CAvstEKRad::kVanlig, 140},
    {"", CAvstEKRad::kVanlig, CBilAvstEKData::kUserRowMask},
    {"Utgående balans", CAvstEKRad::kVanlig, 128},
    {"Redovisad utgående balans 5)", CAvstEKRad::kRedovisadUB, 128},
    {"Differens", CAvstEKRad::kVanlig, 128},
};

const char* const kAvstEKTitles[CAvstEKRad::kKolumner] = {
    "Förklaring", "Aktiekapital", "Bundna res.", "Fria res.", "Årets res.", "S:a fritt EK", "TOT EK", "Fotnot"};

// The group table's rows the reported closing balance comes from.
constexpr const char* kAvstEKAktiekapital = "EKB4";
constexpr const char* kAvstEKBundna = "EKBR";
constexpr const char* kAvstEKFria = "EKFR";
constexpr const char* kAvstEKArets = "EKFÅR";

// The "Samtrak" cell of a row as it stands (value and state); invalid for
// a row the table lacks.
CNum0E AvstEKSamtrakCell(const CKolumnHanterare& table, int index) {
    CNum0E amount;
    if (index < 0) {
        amount.SetInvalid();
        return amount;
    }
    // cell is a raw pointer taken from held, so held must stay in scope until the copy is made.
    const CKolumnConstCellPtr held = static_cast<const CKolumn&>(table.m_Samtrak).GetCell(index);
    if (const auto* cell = dynamic_cast<const CNum*>(held.get())) amount.CopyRounded(*cell, false, 0);
    return amount;
}

// The row's "Samtrak" cell and those of the rows under it; invalid for a
// row the table lacks.
CNum0E AvstEKSamtrakSaldo(const CKolumnHanterare& table, int index) {
    CNum0E amount;
    if (index < 0 || index >= table.m_Samtrak.GetCount()) {
        amount.SetInvalid();
        return amount;
    }
    amount.CopyRounded(GetRadSaldo(index, table.m_Samtrak), false, 0);
    return amount;
}

}  // namespace

CBilAvstEKData::CBilAvstEKData() = default;

CBilAvstEKData::~CBilAvstEKData() = default;

CAvstEKRad* CBilAvstEKData::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

// Appends without clearing, so a second call would give thirty rows. The constructor takes mask
// before role, the reverse of the struct; both are ints, so a swap would compile.
void CBilAvstEKData::CreateDefaultRows() {
    for (const AvstEKDefaultRow& row : kAvstEKDefaultRows)
        m_Rader.push_back(std::make_unique<CAvstEKRad>(row.forklaring, row.mask, row.roll));
}

CAvstEKRad* CBilAvstEKData::FindOpeningRow() const {
    for (const auto& rad : m_Rader)
        if (rad->m_nRoll == CAvstEKRad::kIngaendeBalans) return rad.get();
    return nullptr;
}

CAvstEKRad* CBilAvstEKData::FindReportedRow() const {
    for (const auto& rad : m_Rader)
        if (rad->m_nRoll == CAvstEKRad::kRedovisadUB) return rad.get();
    return nullptr;
}

bool CBilAvstEKData::IsUserRow(int row) const {
    const int index = row - 1;
    // With the fifteen default rows the free index is 11 and no row qualifies; after one typed row
    // it is 12, and the row at index 11 may be deleted.
    return index >= kFirstUserIndex && index < GetFreeIndex();
}

void CBilAvstEKData::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

void CBilAvstEKData::DetachViews() {
    m_pOwner = nullptr;
    m_Notes.DetachDialog();
}

void CBilAvstEKData::TakeContent(CBilAvstEKData& other) {
    // Without this return the clear below would delete the object's own rows.
    if (&other == this) return;
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    other.m_Notes.CopyTo(m_Notes);
}

// Computations ---------------------------------------------------------------------

void CBilAvstEKData::Recalc(int row, int col) {
    CAvstEKRad* edited = GetRad(row - 1);
    if (!edited) return;
    edited->RecalcSums();
    // FetchReportedUB leaves the reported row's sums untouched; this branch renews them without
    // that row being the edited one.
    if (row == 1 && col == CAvstEKRad::kAktiekapital) {
        if (CAvstEKRad* reported = GetRad(GetReportedIndex())) reported->RecalcSums();
    }
    CAvstEKRad* ub = GetRad(GetUBIndex());
    CAvstEKRad* reported = GetRad(GetReportedIndex());
    CAvstEKRad* diff = GetRad(GetDiffIndex());
    if (!ub || !reported || !diff) return;
    ub->ClearAmounts();
    // The sum columns are added up like the others, not derived from the closing row's own
    // amounts, so every row above must already have current sums. The free row is included.
    for (int i = 0; i < GetUBIndex(); ++i) {
        const CAvstEKRad& rad = *m_Rader[static_cast<size_t>(i)];
        for (int c = CAvstEKRad::kAktiekapital; c <= CAvstEKRad::kTotEK; ++c)
            (void)ub->GetBelopp(c).AddIfNotEmpty(rad.GetBelopp(c));
    }
    diff->ClearAmounts();
    for (int c = CAvstEKRad::kAktiekapital; c <= CAvstEKRad::kTotEK; ++c)
        ub->GetBelopp(c).Sub(reported->GetBelopp(c), diff->GetBelopp(c));
}

// Sets four amounts only. The reported row's sums and the difference stay old until Recalc runs
// with row 1 and kAktiekapital. Also returns false when there is no group data.
bool CBilAvstEKData::FetchReportedUB() {
    CAvstEKRad* reported = FindReportedRow();
    const CSamtrakData* group = GetSamtrakData();
    if (!reported || !group) return false;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    reported->GetBelopp(CAvstEKRad::kAktiekapital) = AvstEKSamtrakCell(table, table.FindRadId(kAvstEKAktiekapital));
    reported->GetBelopp(CAvstEKRad::kBundnaRes) = AvstEKSamtrakSaldo(table, table.FindRadId(kAvstEKBundna));
    reported->GetBelopp(CAvstEKRad::kFriaRes) = AvstEKSamtrakSaldo(table, table.FindRadId(kAvstEKFria));
    reported->GetBelopp(CAvstEKRad::kAretsRes) = AvstEKSamtrakCell(table, table.FindRadId(kAvstEKArets));
    return true;
}

void CBilAvstEKData::CopyTo(CBilAvstEKData& target, bool carry, bool keepTexts) const {
    // target must be another object, since its rows are cleared before this one's are read. Its
    // notes stay as they were when keepTexts is false.
    target.m_Rader.clear();
    const CAvstEKRad* opening = FindOpeningRow();
    const CAvstEKRad* reported = FindReportedRow();
    for (const auto& rad : m_Rader) {
        auto copy = std::make_unique<CAvstEKRad>(*rad);
        copy->ClearAmounts();
        // The new opening balance is last year's reported closing balance,
        // taken from this worksheet without writing into it.
        if (carry && rad.get() == opening) {
            const CAvstEKRad& from = reported ? *reported : *opening;
            for (int c = CAvstEKRad::kAktiekapital; c <= CAvstEKRad::kTotEK; ++c)
                copy->GetBelopp(c) = from.GetBelopp(c);
        }
        if (!keepTexts) copy->m_strFotnot.Empty();
        target.m_Rader.push_back(std::move(copy));
    }
    // Column -1 renews the opening row and the totals but skips the reported row, whose amounts
    // were just cleared.
    target.Recalc(1, -1);
    if (keepTexts) m_Notes.CopyTo(target.m_Notes);
}

// The grid --------------------------------------------------------------------------------

CString CBilAvstEKData::GetCellText(int row, int col) {
    if (col < 0 || col >= CAvstEKRad::kKolumner) return CString();
    if (row == 0) return kAvstEKTitles[col];
    const CAvstEKRad* rad = GetRad(row - 1);
    return rad ? rad->GetText(col) : CString();
}

bool CBilAvstEKData::GetCellAlign(int row, int col, int& alignment) {
    if (col == CAvstEKRad::kForklaring) alignment = kAlignLeft;
    else alignment = row == 0 ? kAlignCentre : kAlignRight;
    return true;
}

bool CBilAvstEKData::SetCellText(int row, int col, const CString& text) {
    if (row <= 0 || row > GetRadCount() || col < 0 || col >= CAvstEKRad::kKolumner) return false;
    const int index = row - 1;
    if (index == GetFreeIndex()) {
        // The free row stays free: the text goes into a new row above it.
        m_Rader.insert(m_Rader.begin() + index,
                       std::make_unique<CAvstEKRad>("", kUserRowMask, CAvstEKRad::kVanlig));
        LayoutOwner();
    }
    // After an insertion, index means the new row: with fifteen rows the text lands at index 11
    // and the free row moves to 12.
    CAvstEKRad& rad = *m_Rader[static_cast<size_t>(index)];
    switch (col) {
    case CAvstEKRad::kForklaring: rad.m_strForklaring = text; break;
    case CAvstEKRad::kFotnot: rad.m_strFotnot = text; break;
    default: ParseBelopp(rad.GetBelopp(col), text); break;
    }
    return true;
}

bool CBilAvstEKData::IsCellReadOnly(int row, int col) {
    const CAvstEKRad* rad = row > 0 ? GetRad(row - 1) : nullptr;
    return !rad || !rad->IsEditable(col);
}

int CBilAvstEKData::GetCellType(int row, int col) {
    return col == CAvstEKRad::kForklaring ? PTYPE_STRING : PTYPE_NUM0;
}

// Six amounts at 10 and the footnote at 6 take 66 percent; the explanation returns 0 because it is
// the stretch column.
int CBilAvstEKData::GetColumnWidthPercent(int col) {
    if (col >= CAvstEKRad::kAktiekapital && col <= CAvstEKRad::kTotEK) return 10;
    if (col == CAvstEKRad::kFotnot) return 6;
    return 0;
}

void CBilAvstEKData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    // Each cell draws its right and bottom edges; top and left are added only at the grid's outer
    // edge, so neighbours do not both draw the line between them.
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
}

void CBilAvstEKData::DeleteRow(int row) {
    if (!IsUserRow(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - 1));
    // The erased row can no longer be named as edited, so row 1 stands in. This must follow the
    // erase, because the rows at the end are located from the new count.
    Recalc(1, CAvstEKRad::kAktiekapital);
    RefreshActiveCellControl();
    LayoutOwner();
}

void CBilAvstEKData::InsertRow(int row, bool) {
    // SetCurrentCell counts one higher than the data numbers: with fifteen rows the free row has
    // index 11, data row 12 and row 13 here.
    if (!MayInsertAt(row) || !m_grid) return;
    (void)m_grid->SetCurrentCell(GetFreeIndex() + 2, CAvstEKRad::kForklaring + 1);
}

// The record ---------------------------------------------------------------------------------

void CBilAvstEKData::Save(CPCacheFile& file) const {
    file.WriteInt(GetRadCount());
    for (const auto& rad : m_Rader) rad->Save(file);
    m_Notes.Save(file);
}

bool CBilAvstEKData::Load(CRecordReader& in) {
    int32_t count = 0;
    if (!in.ReadCount(count, CAvstEKRad::kMinRecordBytes)) return false;
    // Reading into a separate object means that a failure midway leaves this one's rows and notes
    // unchanged.
    CBilAvstEKData read;
    for (int32_t i = 0; i < count; ++i) {
        auto rad = std::make_unique<CAvstEKRad>();
        if (!rad->Load(in)) return false;
        read.m_Rader.push_back(std::move(rad));
    }
    if (!read.m_Notes.Load(in)) return false;
    TakeContent(read);
    return true;
}
