/*
 * Keeps the income-statement rows in m_Rader and presents them as a grid whose entry and result
 * rows have no place in that vector. Their row numbers follow from the row count, so they move
 * whenever a row is added or removed. SetCellText only stores input; Recalc then orders the rows
 * when a name changed and derives the result row from the sums. SortRows must precede the run
 * marks, because SetGroupFlags compares neighbours only, and both the name column and the lines
 * between rows depend on those marks.
 */
#include "worksheets/elimdb/ElimDbRRData.h"

#include <algorithm>

#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/elimdb/BilDBTempl.h"
#include "worksheets/elimdb/ElimDbRadList.h"

namespace {

// The income statement's form: 1 by type of cost.
constexpr int kElimDbRrKostnadsslag = 1;

// These codes are keys: the grid finds each row's title through ElimDbRadTitle and its place
// through ElimDbRadPosition.
constexpr const char* kElimDbRRKostnadsslagRows[] = {"NOE", "PIA", "ROFE", "ROFI", "ÖEK", "PK",
                                                     "AvAT", "UNGW", "Fin1", "USkatt", "RDb"};
constexpr const char* kElimDbRRFunktionRows[] = {"NO", "KSV", "FörsK", "AdmK", "FoUk", "Fin3", "USkatt", "RDb"};

const char* const kElimDbRRHeadings[CElimDbRRData::kKolumner] = {"ELIMINERINGAR I RESULTATRÄKNINGEN", "Debet", "Kredit",
                                                                 "Fotnot"};

}  // namespace

// SetGroupFlags visits only m_Rader, so the result row gets its marks here; without m_bForsta its
// name would not be shown.
CElimDbRRData::CElimDbRRData() {
    m_Resultat.m_strRadID = kResultatRadID;
    m_Resultat.m_bForsta = true;
    m_Resultat.m_bSista = true;
}

CElimDbRRData::~CElimDbRRData() = default;

// The index starts at 0 and leaves out the heading row; an index out of range gives null.
CElimDbRrRad* CElimDbRRData::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

// Each row is allocated on its own, so the reference stays valid when the vector grows or is
// sorted, until the row itself is removed.
CElimDbRrRad& CElimDbRRData::AddRad() {
    m_Rader.push_back(std::make_unique<CElimDbRrRad>());
    return *m_Rader.back();
}

// Gives null for the heading row and the entry row, which have no row object behind them.
CElimDbRrRad* CElimDbRRData::RadOfRow(int row) const {
    if (IsDataRow(row)) return GetRad(row - kRubrikRader);
    if (row == GetResultatRow()) return const_cast<CElimDbRrRad*>(&m_Resultat);
    return nullptr;
}

void CElimDbRRData::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

void CElimDbRRData::RedrawGrid() {
    if (m_grid) m_grid->Redraw();
}

void CElimDbRRData::SetDefaultRows() {
    m_Rader.clear();
    const CSamtrakData* group = GetSamtrakData();
    // Without group data the rows by function are used. The 11 or 8 default rows give a grid of 14
    // or 11 rows, counting headings, entry row and result row.
    const bool kostnadsslag = group && group->m_nRRTyp == kElimDbRrKostnadsslag;
    if (kostnadsslag) {
        for (const char* code : kElimDbRRKostnadsslagRows) AddRad().m_strRadID = code;
    } else {
        for (const char* code : kElimDbRRFunktionRows) {
            CElimDbRrRad& rad = AddRad();
            rad.m_strRadID = code;
            rad.m_strText = ElimDbRadTitle(code);
        }
    }
    SetGroupFlags();
    RedrawGrid();
    LayoutOwner();
}

void CElimDbRRData::SortRows() {
    // Stability matters for rows with the same code: a row inserted after its model stays after
    // it.
    std::stable_sort(m_Rader.begin(), m_Rader.end(), [](const auto& a, const auto& b) {
        return ElimDbRadPosition(a->m_strRadID) < ElimDbRadPosition(b->m_strRadID);
    });
    SetGroupFlags();
    RedrawGrid();
}

// For the codes KSV, KSV, AdmK the first row is marked first but not last, the second last but not
// first, and the third both. Call it after each change of order or codes.
void CElimDbRRData::SetGroupFlags() {
    CElimDbRrRad* previous = nullptr;
    for (const auto& rad : m_Rader) {
        rad->m_bForsta = true;
        rad->m_bSista = true;
        if (previous && rad->m_strRadID == previous->m_strRadID) {
            rad->m_bForsta = false;
            previous->m_bSista = false;
        }
        previous = rad.get();
    }
}

int CElimDbRRData::Recalc(int row, int col) {
    // A row just made from the entry row passes this test: with 8 rows the entry row is 9, and
    // after the addition row 9 is a data row. For other rows the old result stays.
    if (!IsDataRow(row)) return -1;
    m_Resultat.m_Debet.SetEmpty();
    m_Resultat.m_Kredit.SetEmpty();
    if (col == kRad) SortRows();
    CNum0E debet;
    CNum0E kredit;
    for (const auto& rad : m_Rader) {
        (void)debet.AddNonEmpty(rad->m_Debet);
        (void)kredit.AddNonEmpty(rad->m_Kredit);
    }
    CNum0E netto;
    kredit.Sub(debet, netto);
    // Debits of 300 and credits of 100 give a net of -200, shown as a debit of 200; the reverse
    // gives a credit of 200. A net of 0, or one that is not valid, goes to the credit side. Both
    // sides were emptied above, so only one is filled.
    if (netto.IsValid() && netto.m_Value < 0) {
        CNum::Negate(netto, m_Resultat.m_Debet);
    } else {
        m_Resultat.m_Kredit = netto;
    }
    RedrawGrid();
    return -1;
}

// A result row with a debit of 200 gives -200, and one with a credit of 200 gives 200.
CNum0 CElimDbRRData::GetResultatBelopp() const {
    CNum0 amount;
    if (!m_Resultat.m_Kredit.IsEmptyState()) amount.CopyFrom(m_Resultat.m_Kredit);
    else CNum::Negate(m_Resultat.m_Debet, amount);
    return amount;
}

void CElimDbRRData::AddVerifRader(CVerifPost& post, int bolagId) const {
    auto add = [&post, bolagId](const CElimDbRrRad& rad) {
        if (ElimDbIsZeroOrEmpty(rad.m_Debet) && ElimDbIsZeroOrEmpty(rad.m_Kredit)) return;
        // The result row is recognised by its code, which the constructor sets; posting it would
        // add the net on top of the rows it sums.
        if (rad.m_strRadID == kResultatRadID) return;
        CVerifRad& row = post.AddRad();
        row.m_strRadID = rad.m_strRadID;
        row.m_Debet = rad.m_Debet;
        row.m_Kredit = rad.m_Kredit;
        row.m_nBolagID = bolagId;
    };
    for (const auto& rad : m_Rader) add(*rad);
    add(m_Resultat);
}

// The target must be another object, since its rows are cleared before these are read. The amounts
// in the target's result row are left alone, because Recalc derives them from the rows.
void CElimDbRRData::CopyTo(CElimDbRRData& target, const CDocCopyOptions& options) const {
    target.m_Rader.clear();
    for (const auto& rad : m_Rader) {
        auto copy = std::make_unique<CElimDbRrRad>(*rad);
        if (!options.justering) {
            copy->m_Debet.SetEmpty();
            copy->m_Kredit.SetEmpty();
        }
        if (!options.fotnoter) copy->m_strFotnot.Empty();
        target.m_Rader.push_back(std::move(copy));
    }
    target.m_Resultat.m_strFotnot = options.fotnoter ? m_Resultat.m_strFotnot : CString();
    if (options.fotnoter) m_Notes.CopyTo(target.m_Notes);
}

void CElimDbRRData::DeleteRadID(const CString& code) {
    // Going backwards keeps the indexes still to be visited in place when a row is erased. This
    // relies on the rows already being in table order, as DeleteRow sorts them again. Letter case
    // is ignored in the comparison.
    for (int i = GetRadCount() - 1; i >= 0; --i) {
        const CElimDbRrRad* rad = GetRad(i);
        if (rad && !rad->m_strRadID.IsEmpty() && rad->m_strRadID.CompareNoCase(code) == 0)
            DeleteRow(i + kRubrikRader);
    }
}

void CElimDbRRData::BuildRadList(CString& titles, CString& codes) const { BuildElimDbRRRadList(titles, codes); }

void CElimDbRRData::TakeContent(CElimDbRRData& other) {
    // Without this test the clear below would empty the object's own rows. The pointers to dialog,
    // worksheet and grid are not part of the content and stay as they are.
    if (&other == this) return;
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    m_Resultat = other.m_Resultat;
    other.m_Notes.CopyTo(m_Notes);
}

// The grid --------------------------------------------------------------------------------

CString CElimDbRRData::GetCellText(int row, int col) {
    // Protects the heading array, which is indexed by column.
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return kElimDbRRHeadings[col];
    const CElimDbRrRad* rad = RadOfRow(row);
    if (!rad) return CString();
    switch (col) {
    // Rows that share a code read as one block: only the first shows the title.
    case kRad: return rad->m_bForsta ? ElimDbRadTitle(rad->m_strRadID) : CString();
    case kDebet: return ElimDbBeloppText(rad->m_Debet);
    case kKredit: return ElimDbBeloppText(rad->m_Kredit);
    default: return rad->m_strFotnot;
    }
}

bool CElimDbRRData::GetCellAlign(int row, int col, int& alignment) {
    // The name column is tested first, so its heading is left-aligned too, unlike the other
    // headings.
    if (col == kRad) alignment = kAlignLeft;
    else if (row == 0) alignment = kAlignCentre;
    else alignment = kAlignRight;
    return true;
}

// The name can be chosen only in the entry row; once the row exists its name is locked and its
// amounts and footnote open up. The result row takes just a footnote, as its amounts are
// calculated.
bool CElimDbRRData::IsCellReadOnly(int row, int col) {
    if (IsDataRow(row)) return col == kRad;
    if (row == GetEntryRow()) return col != kRad;
    if (row == GetResultatRow()) return col != kFotnot;
    return true;
}

int CElimDbRRData::GetCellType(int row, int col) {
    return col == kRad || col == kFotnot ? PTYPE_STRING : PTYPE_NUM0;
}

bool CElimDbRRData::IsCellBold(int row, int col) {
    return row == GetResultatRow() && (col == kRad || col == kWholeRow);
}

// The fixed columns take 9 + 9 + 6 = 24 per cent; the name column reports 0 because it is the
// stretch column.
int CElimDbRRData::GetColumnWidthPercent(int col) {
    if (col == kDebet || col == kKredit) return 9;
    if (col == kFotnot) return 6;
    return 0;
}

int CElimDbRRData::GetCellControlId(int row, int col) { return col == kRad ? kGrid2ComboList : kGrid2EditControl; }

CString CElimDbRRData::GetChoiceList(int row, int col) {
    if (col != kRad) return CString();
    CString titles;
    CString codes;
    BuildRadList(titles, codes);
    return titles;
}

void CElimDbRRData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    if (row <= 1) style.borderTop = kBorderSolid;
    if (row == GetEntryRow() || row == GetResultatRow()) {
        // Within a run of equal codes no bottom line is set, so the line appears only below the
        // run's last row.
        style.borderBottom = kBorderSolid;
    } else if (const CElimDbRrRad* rad = IsDataRow(row) ? GetRad(row - kRubrikRader) : nullptr; rad && rad->m_bSista) {
        style.borderBottom = 2;
    }
    if (col == kKredit) style.borderLeft = 2;
    else style.borderLeft = kBorderSolid;
    if (col == kFotnot) style.borderRight = kBorderSolid;
}

bool CElimDbRRData::SetCellText(int row, int col, const CString& text) {
    if (col < 0 || col >= kKolumner) return false;
    CElimDbRrRad* rad = nullptr;
    if (row == GetResultatRow()) {
        if (col != kFotnot) return false;
        m_Resultat.m_strFotnot = text;
        return true;
    }
    if (row == GetEntryRow()) {
        // Leaving the entry row blank counts as success and adds no row.
        if (text.IsEmpty()) return true;
        // The new row takes the number the entry row had, and the entry row and result row move
        // down by one. It stays last until Recalc is called for the name column and sorts it in.
        rad = &AddRad();
        RedrawGrid();
        LayoutOwner();
    } else if (IsDataRow(row)) {
        rad = GetRad(row - kRubrikRader);
    }
    if (!rad) return false;
    switch (col) {
    case kRad: {
        if (text.IsEmpty()) return true;
        CString titles;
        CString codes;
        // The same list fills the drop-down, so a title chosen there can be traced back to its
        // code.
        BuildRadList(titles, codes);
        const CString code = ElimDbCodeOfTitle(titles, codes, text);
        if (code.IsEmpty()) return false;
        rad->m_strRadID = code;
        return true;
    }
    case kDebet: ParseBelopp(rad->m_Debet, text); return true;
    case kKredit: ParseBelopp(rad->m_Kredit, text); return true;
    default: rad->m_strFotnot = text; return true;
    }
}

void CElimDbRRData::DeleteRow(int row) {
    if (!MayDeleteRow(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - kRubrikRader));
    // If the first row of a run was removed, the next one must take over the title, so the marks
    // are rebuilt before the totals are recalculated.
    SortRows();
    if (m_pTempl) (void)m_pTempl->RecalcFromRR(1, 1);
    RefreshActiveCellControl();
    LayoutOwner();
}

void CElimDbRRData::InsertRow(int row, bool copy) {
    if (!copy) {
        // No row is made here: the current cell moves to the entry row's name, and the + 1 turns
        // data numbers into grid numbers. With 8 rows that is grid cell (10, 1).
        if (MayInsertRow(row) && m_grid) (void)m_grid->SetCurrentCell(GetEntryRow() + 1, kRad + 1);
        return;
    }
    if (!MayCopyRow(row)) return;
    const int index = row - kRubrikRader;
    // Only the code is taken over; amounts and footnote start out empty, so the result does not
    // change and needs no recalculation.
    auto added = std::make_unique<CElimDbRrRad>();
    added->m_strRadID = m_Rader[static_cast<size_t>(index)]->m_strRadID;
    m_Rader.insert(m_Rader.begin() + index + 1, std::move(added));
    SortRows();
    LayoutOwner();
}

// The record ---------------------------------------------------------------------------------

void CElimDbRRData::Save(CPCacheFile& file) const {
    // An empty part writes -1 and 8 rows write 7. Load must read in exactly the order used here.
    file.WriteInt(GetRadCount() - 1);
    for (const auto& rad : m_Rader) rad->Save(file);
    m_Resultat.Save(file);
    m_Notes.Save(file);
}

bool CElimDbRRData::Load(CRecordReader& in) {
    // Everything is read into a separate object first, so a failure at any point leaves this one
    // unchanged.
    CElimDbRRData read;
    const int32_t last = in.ReadInt();
    // The addition is done in 64 bits so that the largest 32-bit value cannot overflow. The count
    // is checked before any row is created; -1 means no rows, and the loop is then skipped.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CElimDbRrRad::kMinRecordBytes)) return false;
    for (int32_t i = 0; i <= last; ++i)
        if (!read.AddRad().Load(in)) return false;
    if (!read.m_Resultat.Load(in)) return false;
    if (!read.m_Notes.Load(in)) return false;
    TakeContent(read);
    return true;
}
