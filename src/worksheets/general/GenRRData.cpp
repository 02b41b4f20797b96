/*
 * Keeps the income-statement rows, nets them into one result row and serves them to the grid and
 * the record. RecalcResult sums debit and credit over the rows, stores the net on one side of
 * m_Resultat and passes it on through UpdateBalans, where the balance-sheet section reads it to
 * fill its own result rows. SetCellText and CopyTo change rows without this step, so RecalcResult
 * has to follow before the result fits the rows again.
 */
#include "worksheets/general/GenRRData.h"

#include <algorithm>

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/general/GenRadList.h"

namespace {

const char* const kGenRRHeadings[CGenRRData::kKolumner] = {"ELIMINERINGAR I RESULTATRÄKNINGEN", "Företag", "Debet",
                                                           "Kredit", "Fotnot"};

}  // namespace

// With a code of its own the result row gets its title from GenRadTitle like the data rows.
CGenRRData::CGenRRData() { m_Resultat.m_strRadID = kResultatRadID; }

CGenRRData::~CGenRRData() = default;

CGenRRRad* CGenRRData::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

CGenRRRad& CGenRRData::AddRad() {
    m_Rader.push_back(std::make_unique<CGenRRRad>());
    return *m_Rader.back();
}

void CGenRRData::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

CGenRRRad* CGenRRData::RadOfRow(int row) {
    if (IsDataRow(row)) return GetRad(row - kRubrikRader);
    if (row == GetResultatRow()) return &m_Resultat;
    return nullptr;
}

void CGenRRData::UpdateBalans() {
    if (!m_pTempl) return;
    // The result rows come first: RecalcTotals adds them up but does not update them when it is
    // given -1.
    m_pTempl->m_BRData.UpdateResultRows();
    m_pTempl->m_BRData.RecalcTotals(-1);
}

// Computations ---------------------------------------------------------------------------

void CGenRRData::RecalcResult(int, bool skipBalans) {
    // The net is written to one side only, so both are emptied first. A change from 200 credit to
    // 200 debit would otherwise leave both sides standing.
    m_Resultat.m_Debet.SetEmpty();
    m_Resultat.m_Kredit.SetEmpty();
    // This pass runs while the result is empty, so the balance sheet first drops what came from
    // the old one. The flag leaves out this pass alone; the one at the end runs either way.
    if (!skipBalans) UpdateBalans();
    // Every row counts, whichever row was edited: the result and the rows
    // of the year's result it reaches never lag behind.
    CNum0E debet;
    CNum0E kredit;
    for (const auto& rad : m_Rader) {
        (void)debet.AddNonEmpty(rad->m_Debet);
        (void)kredit.AddNonEmpty(rad->m_Kredit);
    }
    // Without amounts in the rows the result stays empty, which UpdateResultRows takes as no
    // result.
    if (!debet.IsEmptyState() || !kredit.IsEmptyState()) {
        CNum0E netto;
        // Credit less debit: 300 debit and 500 credit give 200, stored as credit 200; 500 debit
        // and 300 credit give -200, stored as debit 200. A net of 0 goes to the debit side.
        kredit.Sub(debet, netto);
        if (netto.IsValid() && netto.m_Value > 0) {
            m_Resultat.m_Kredit = netto;
        } else {
            CNum::Negate(netto, m_Resultat.m_Debet);
        }
    }
    UpdateBalans();
}

void CGenRRData::AddVerifRows(CVerifPost& post) const {
    for (const auto& rad : m_Rader) {
        // One side with an amount is enough for posting; the other goes along as it is. The result
        // row is not posted.
        if (IsZeroOrEmpty(rad->m_Debet) && IsZeroOrEmpty(rad->m_Kredit)) continue;
        CVerifRad& row = post.AddRad();
        row.m_strRadID = rad->m_strRadID;
        row.m_Debet = rad->m_Debet;
        row.m_Kredit = rad->m_Kredit;
        row.m_nBolagID = rad->m_nBolagID;
    }
}

// Code and company are kept whatever the options say. The target's result row is not written, and
// without footnotes its notes list stays as it was.
void CGenRRData::CopyTo(CGenRRData& target, const CDocCopyOptions& options) const {
    target.m_Rader.clear();
    for (const auto& rad : m_Rader) {
        auto copy = std::make_unique<CGenRRRad>(*rad);
        if (!options.justering) {
            copy->m_Debet.SetEmpty();
            copy->m_Kredit.SetEmpty();
        }
        if (!options.fotnoter) copy->m_strText.Empty();
        target.m_Rader.push_back(std::move(copy));
    }
    if (options.fotnoter) m_Notes.CopyTo(target.m_Notes);
}

void CGenRRData::BuildRadList(CString& titles, CString& codes) const {
    BuildGenRadList(m_pTempl ? m_pTempl->m_Header.m_strElimTyp : CString(), false, titles, codes);
}

void CGenRRData::TakeContent(CGenRRData& other) {
    // A section taken from itself would be emptied by the clearing below.
    if (&other == this) return;
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    m_Resultat = other.m_Resultat;
    other.m_Notes.CopyTo(m_Notes);
}

// The grid --------------------------------------------------------------------------------

CString CGenRRData::GetCellText(int row, int col) {
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return kGenRRHeadings[col];
    const CGenRRRad* rad = RadOfRow(row);
    if (!rad) return CString();
    const bool resultat = rad == &m_Resultat;
    switch (col) {
    case kRad: return GenRadTitle(rad->m_strRadID);
    // The result row is a sum over companies, so it names none; its footnote cell is left empty as
    // well.
    case kBolag: return resultat ? CString() : GenCompanyName(rad->m_nBolagID);
    case kDebet: return FormatBelopp(rad->m_Debet);
    case kKredit: return FormatBelopp(rad->m_Kredit);
    default: return resultat ? CString() : rad->m_strText;
    }
}

bool CGenRRData::GetCellAlign(int row, int col, int& alignment) {
    if (row != 0 || col < kDebet) return false;
    alignment = kAlignCentre;
    return true;
}

bool CGenRRData::IsCellReadOnly(int row, int col) {
    if (IsDataRow(row)) return false;
    // The row title has to come first: it creates the row, and the other cells can be typed into
    // after that. The result row is computed and stays closed.
    if (row == GetAppendRow()) return col != kRad;
    return true;
}

int CGenRRData::GetCellType(int row, int col) { return col == kRad || col == kBolag ? PTYPE_STRING : PTYPE_NUM0; }

bool CGenRRData::IsCellBold(int row, int col) {
    return row == GetResultatRow() && (col == kRad || col == kWholeRow);
}

int CGenRRData::GetColumnWidthPercent(int col) {
    // The fixed widths add up to 18 + 9 + 9 + 6 = 42 percent; column 0 gives 0 and sets no width
    // of its own.
    if (col == kBolag) return 18;
    if (col == kDebet || col == kKredit) return 9;
    if (col == kText) return 6;
    return 0;
}

int CGenRRData::GetCellControlId(int row, int col) {
    return col == kRad || col == kBolag ? kGrid2ComboList : kGrid2EditControl;
}

CString CGenRRData::GetChoiceList(int row, int col) {
    if (col == kBolag) {
        const CSamtrakData* group = GetSamtrakData();
        // Without group data the list is the blank line and "Samtrak".
        return " \n" + (group ? group->m_BolagHanterare.GetSamtrakText() : CString("Samtrak"));
    }
    if (col != kRad) return CString();
    CString titles;
    CString codes;
    BuildRadList(titles, codes);
    return titles;
}

void CGenRRData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    // The solid lines under these two rows set the result off from the rows above it.
    if (row == GetAppendRow() || row == GetResultatRow()) {
        style.borderBottom = kBorderSolid;
    } else if (row > 0) {
        style.borderBottom = 2;
    }
    if (row <= 1) style.borderTop = kBorderSolid;
    if (col == kKredit) {
        if (row > 0) style.borderLeft = 4;
    } else {
        style.borderLeft = kBorderSolid;
    }
    if (col == kText) style.borderRight = kBorderSolid;
}

bool CGenRRData::SetCellText(int row, int col, const CString& text) {
    if (row < kRubrikRader || row > GetResultatRow()) return false;
    CGenRRRad* rad = nullptr;
    if (row >= GetAppendRow()) {
        // An empty text must not create a row; the dialog is still laid out again.
        if (text.IsEmpty()) {
            LayoutOwner();
            return true;
        }
        rad = &AddRad();
        LayoutOwner();
    } else {
        rad = GetRad(row - kRubrikRader);
    }
    if (!rad) return false;
    switch (col) {
    case kRad: {
        if (text.IsEmpty()) return true;
        CString titles;
        CString codes;
        BuildRadList(titles, codes);
        if (text == GenDashLine()) return false;
        // The title is only used to find its line; the row stores the code on the same line of the
        // other list.
        const int line = FindField(titles, text, '\n', true);
        if (line < 0) return false;
        rad->m_strRadID = GetField(codes, line, '\n');
        return true;
    }
    case kBolag: rad->m_nBolagID = GenCompanyId(text); return true;
    case kDebet: ParseBelopp(rad->m_Debet, text); return true;
    case kKredit: ParseBelopp(rad->m_Kredit, text); return true;
    case kText: rad->m_strText = text; return true;
    default: return false;
    }
}

void CGenRRData::DeleteRow(int row) {
    if (!IsDataRow(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - kRubrikRader));
    // RecalcResult ignores its first argument; false makes it run both passes over the balance
    // sheet.
    RecalcResult(1, false);
    RefreshActiveCellControl();
    LayoutOwner();
}

void CGenRRData::InsertRow(int row, bool copy) {
    if (!copy) {
        // The appending row is accepted too, which the balance-sheet section does not do.
        if (!IsDataRow(row) && row != GetAppendRow()) return;
        if (m_grid) (void)m_grid->SetCurrentCell(GetAppendRow() + 1, kRad + 1);
        return;
    }
    if (!IsDataRow(row)) return;
    const int index = row - kRubrikRader;
    auto added = std::make_unique<CGenRRRad>();
    added->m_strRadID = m_Rader[static_cast<size_t>(index)]->m_strRadID;
    m_Rader.insert(m_Rader.begin() + index + 1, std::move(added));
    // The new row has a code but no amounts, so the net is unchanged and nothing is recalculated.
    LayoutOwner();
}

// The record -------------------------------------------------------------------------------

void CGenRRData::Save(CPCacheFile& file) const {
    const auto stored = std::count_if(m_Rader.begin(), m_Rader.end(), [](const auto& rad) { return !rad->IsStray(); });
    // The stored number is the count less 1 and covers just the rows written below: two rows give
    // 1, none gives -1.
    file.WriteInt(static_cast<int>(stored) - 1);
    for (const auto& rad : m_Rader)
        if (!rad->IsStray()) rad->Save(file);
    m_Resultat.Save(file);
    m_Notes.Save(file);
}

bool CGenRRData::Load(CRecordReader& in) {
    CGenRRData read;
    const int32_t last = in.ReadInt();
    // The addition is widened to 64 bits so that a huge stored number cannot overflow before it is
    // checked.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CGenRRRad::kMinRecordBytes)) return false;
    for (int32_t i = 0; i <= last; ++i)
        if (!read.AddRad().Load(in)) return false;
    if (!read.m_Resultat.Load(in)) return false;
    if (!read.m_Notes.Load(in)) return false;
    // Stray rows are dropped only after reading, since they are part of the stored count.
    std::erase_if(read.m_Rader, [](const auto& rad) { return rad->IsStray(); });
    // The result is taken over as it was read. Nothing is recomputed, so loading this section does
    // not reach into the balance sheet.
    TakeContent(read);
    return true;
}
