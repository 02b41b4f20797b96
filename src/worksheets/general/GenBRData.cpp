/*
 * Keeps the balance-sheet rows, derives their closing balances, the year's result rows and the
 * total, and serves them to the grid and the record. The income-statement section computes its
 * result and calls UpdateResultRows, which reads it through m_pTempl and sets the adjustments;
 * RecalcTotals then sums the rows. SetCellText leaves the sums as they were until RecalcTotals
 * runs. Posting and copying use the stored closing balances, so they need that recalculation
 * first. Grid row numbers depend on the row count and m_bTwoResult, so a change to either calls
 * for a new layout.
 */
#include "worksheets/general/GenBRData.h"

#include <algorithm>

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"
#include "platform/ScopedValue.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/general/GenRadList.h"

namespace {

// Set while the totals of a balance-sheet section are computed.
bool g_genBRRecalcRunning = false;

// The row code the opening balance of the year's result is reversed into.
constexpr const char* kBalanseratRadID = "EKFR1";

// One caption per column, in the order of Kolumn. The credit columns 3, 5 and 7 are empty because
// GetCoveredCells joins each with the debit column to its left.
const char* const kGenBRHeadings[CGenBRData::kKolumner] = {
    "ELIMINERINGAR I BALANSRÄKNINGEN", "Företag", "Ingående balans", "", "Justering", "", "Utgående balans", "",
    "Fotnot"};

}  // namespace

// ---------------------------------------------------------------------------

CGenBRData::CGenBRData() {
    m_Resultat1.m_strRadID = kResultatRadID;
    m_Resultat2.m_strRadID = kResultatRadID;
}

CGenBRData::~CGenBRData() = default;

CGenBRRad* CGenBRData::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

CGenBRRad& CGenBRData::AddRad() {
    // Rows are held by pointer, so a reference to one stays valid when the vector grows.
    m_Rader.push_back(std::make_unique<CGenBRRad>());
    return *m_Rader.back();
}

int CGenBRData::FindRad(const char* code) const {
    for (int i = 0; i < GetRadCount(); ++i)
        if (m_Rader[static_cast<size_t>(i)]->m_strRadID.CompareNoCase(code) == 0) return i;
    return -1;
}

void CGenBRData::AddRadIfMissing(const char* code) {
    if (FindRad(code) != -1) return;
    // A new row moves the appending, result and total rows down by one, so row numbers fetched
    // before the call no longer fit.
    AddRad().m_strRadID = code;
    LayoutOwner();
}

void CGenBRData::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

CGenBRRad* CGenBRData::RadOfRow(int row) {
    if (IsDataRow(row)) return GetRad(row - kRubrikRader);
    if (row == GetResultat1Row()) return &m_Resultat1;
    if (m_bTwoResult && row == GetResultat2Row()) return &m_Resultat2;
    if (row == GetTotalRow()) return &m_Total;
    return nullptr;
}

// Computations ---------------------------------------------------------------------

void CGenBRData::RecalcTotals(int editedRow) {
    if (g_genBRRecalcRunning) return;
    // Callers pass -1 when no result row was edited; testing m_bTwoResult keeps it from matching
    // the -1 of an unused second row. This comes before the sums because it can add a row and
    // changes amounts that are summed.
    if (editedRow == GetResultat1Row() || (m_bTwoResult && editedRow == GetResultat2Row())) UpdateResultRows();
    // The flag is shared by all sections, so a nested call on another section returns at once too.
    const ScopedValue running(g_genBRRecalcRunning, true);
    // The amounts are added onto the total, so without emptying it each recalculation would count
    // the rows once more.
    for (int i = 0; i < CGenBRRad::kBeloppCount; ++i) m_Total.GetBelopp(i).SetEmpty();
    auto add = [this](const CGenBRRad& rad) {
        for (int i = 0; i < CGenBRRad::kBeloppCount; ++i) (void)m_Total.GetBelopp(i).AddNonEmpty(rad.GetBelopp(i));
    };
    for (const auto& rad : m_Rader) {
        rad->CalcUB();
        add(*rad);
    }
    // The result rows' closing balances come from UpdateResultRows.
    add(m_Resultat1);
    // Added even while the second row is not in use; UpdateResultRows empties its adjustment then,
    // so the result is not counted twice.
    add(m_Resultat2);
}

void CGenBRData::UpdateResultRows() {
    // Without a worksheet there is no income statement to read, and the result rows keep their
    // amounts.
    if (!m_pTempl) return;
    const CGenRRRad& resultat = m_pTempl->m_RRData.m_Resultat;
    const bool noOpening = m_Resultat1.m_IBDebet.IsEmptyState() && m_Resultat1.m_IBKredit.IsEmptyState();
    const bool noResult = resultat.m_Debet.IsEmptyState() && resultat.m_Kredit.IsEmptyState();
    // The reversed opening balance needs a row to be booked on. The row is not removed again here
    // if the opening balance is cleared later.
    if (!noOpening) AddRadIfMissing(kBalanseratRadID);
    const bool wasTwo = m_bTwoResult;
    // With an opening debit of 500 and a result of 200 credit both stand: row 1 is adjusted by 500
    // credit and row 2 by 200 credit. Without the opening balance row 1 gets the 200 credit and
    // row 2 is not used.
    m_bTwoResult = !noOpening && !noResult;
    if (!noOpening) {
        // The opening balance of the year's result is reversed.
        m_Resultat1.m_JustDebet = m_Resultat1.m_IBKredit;
        m_Resultat1.m_JustKredit = m_Resultat1.m_IBDebet;
    } else {
        // An empty result is copied too, which clears an adjustment left from before.
        m_Resultat1.m_JustDebet = resultat.m_Debet;
        m_Resultat1.m_JustKredit = resultat.m_Kredit;
    }
    if (m_bTwoResult) {
        m_Resultat2.m_JustDebet = resultat.m_Debet;
        m_Resultat2.m_JustKredit = resultat.m_Kredit;
    } else {
        m_Resultat2.m_JustDebet.SetEmpty();
        m_Resultat2.m_JustKredit.SetEmpty();
    }
    // The grid gains or loses a row only when the flag changes.
    if (wasTwo != m_bTwoResult) LayoutOwner();
    m_Resultat1.CalcUB();
    m_Resultat2.CalcUB();
}

void CGenBRData::AddVerifRows(CVerifPost& post) const {
    for (const auto& rad : m_Rader) {
        // The EKFR1 row is an ordinary data row here and is posted like the others once it has a
        // closing balance.
        if (!rad->HasUB()) continue;
        CVerifRad& row = post.AddRad();
        row.m_strRadID = rad->m_strRadID;
        row.m_Debet = rad->m_UBDebet;
        row.m_Kredit = rad->m_UBKredit;
        row.m_nBolagID = rad->m_nBolagID;
    }
}

// Rows keep their code and company whatever the options say. The target's total row is not written
// and its result rows keep the closing balances they were copied with, so the target needs its own
// recalculation afterwards. Without footnotes the target's notes list stays as it was.
void CGenBRData::CopyTo(CGenBRData& target, const CDocCopyOptions& options) const {
    target.m_Rader.clear();
    auto copyRow = [&options](CGenBRRad& copy) {
        if (!options.justering) {
            copy.m_JustDebet.SetEmpty();
            copy.m_JustKredit.SetEmpty();
        }
    };
    for (const auto& rad : m_Rader) {
        auto copy = std::make_unique<CGenBRRad>(*rad);
        copyRow(*copy);
        // The closing balance is taken from the source row, since the copy is being changed. A
        // closing debit of 300 becomes an opening debit of 300, and CalcUB then works from the new
        // opening balance and adjustment.
        if (options.ubTillIb) {
            copy->m_IBDebet = rad->m_UBDebet;
            copy->m_IBKredit = rad->m_UBKredit;
        } else {
            copy->m_IBDebet.SetEmpty();
            copy->m_IBKredit.SetEmpty();
        }
        copy->CalcUB();
        if (!options.fotnoter) copy->m_strText.Empty();
        target.m_Rader.push_back(std::move(copy));
    }
    target.m_bTwoResult = m_bTwoResult;
    target.m_Resultat1 = m_Resultat1;
    target.m_Resultat2 = m_Resultat2;
    copyRow(target.m_Resultat1);
    copyRow(target.m_Resultat2);
    if (!options.ubTillIb) {
        for (CGenBRRad* rad : {&target.m_Resultat1, &target.m_Resultat2}) {
            rad->m_IBDebet.SetEmpty();
            rad->m_IBKredit.SetEmpty();
        }
    } else {
        // Last year's closing result becomes this year's opening one; the
        // second row keeps what it was copied with.
        const CGenBRRad& closing = m_bTwoResult ? m_Resultat2 : m_Resultat1;
        // When both rows stand, row 1 only reverses the old opening balance and row 2 holds the
        // year's own result. With 500 reversed on row 1 and 200 credit on row 2, the new opening
        // balance is 200 credit.
        target.m_Resultat1.m_IBDebet = closing.m_UBDebet;
        target.m_Resultat1.m_IBKredit = closing.m_UBKredit;
    }
    if (!options.fotnoter) {
        target.m_Resultat1.m_strText.Empty();
        target.m_Resultat2.m_strText.Empty();
    } else {
        m_Notes.CopyTo(target.m_Notes);
    }
}

void CGenBRData::BuildRadList(CString& titles, CString& codes) const {
    // The flag true asks for the balance-sheet choices; the income statement passes false.
    BuildGenRadList(m_pTempl ? m_pTempl->m_Header.m_strElimTyp : CString(), true, titles, codes);
}

void CGenBRData::TakeContent(CGenBRData& other) {
    // Moving the rows onto themselves and then clearing them would lose them.
    if (&other == this) return;
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    // m_pTempl and m_pOwner are left alone: the temporary section that Load passes has neither.
    m_Resultat1 = other.m_Resultat1;
    m_Resultat2 = other.m_Resultat2;
    m_bTwoResult = other.m_bTwoResult;
    m_Total = other.m_Total;
    other.m_Notes.CopyTo(m_Notes);
}

// The grid --------------------------------------------------------------------------------

CString CGenBRData::GetCellText(int row, int col) {
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return kGenBRHeadings[col];
    if (row == 1) {
        if (col < kIBDebet || col > kUBKredit) return CString();
        // The columns pair up from kIBDebet: column 4 gives 4 - 2 = 2, even, so Debet; column 5
        // gives 3, so Kredit.
        return (col - kIBDebet) % 2 == 0 ? "Debet" : "Kredit";
    }
    const CGenBRRad* rad = RadOfRow(row);
    // The appending row has no record behind it, so its cells are empty.
    if (!rad) return CString();
    const bool total = rad == &m_Total;
    switch (col) {
    case kRad: return total ? CString("Totalt") : GenRadTitle(rad->m_strRadID);
    case kBolag: return total ? CString() : GenCompanyName(rad->m_nBolagID);
    case kText: return rad->m_strText;
    default: return FormatBelopp(rad->GetBelopp(col - kIBDebet));
    }
}

bool CGenBRData::GetCellAlign(int row, int col, int& alignment) {
    if (row != 0 || col < kIBDebet) return false;
    alignment = kAlignCentre;
    return true;
}

bool CGenBRData::IsCellReadOnly(int row, int col) {
    // Closing balances are computed, so they cannot be typed. The appending row only takes a row
    // title, which creates the row that the other cells then belong to.
    if (IsDataRow(row)) return col == kUBDebet || col == kUBKredit;
    if (row == GetAppendRow()) return col != kRad;
    if (row == GetResultat1Row()) return col != kIBDebet && col != kIBKredit && col != kText;
    if (m_bTwoResult && row == GetResultat2Row()) return col != kText;
    return true;
}

int CGenBRData::GetCellType(int row, int col) { return col == kRad || col == kBolag ? PTYPE_STRING : PTYPE_NUM0; }

bool CGenBRData::IsCellBold(int row, int col) { return row == GetTotalRow() && (col == kRad || col == kWholeRow); }

int CGenBRData::GetColumnWidthPercent(int col) {
    // The fixed widths add up to 15 + 6 * 9 + 6 = 75 percent; column 0 gives 0 and is the one that
    // stretches.
    if (col == kBolag) return 15;
    if (col >= kIBDebet && col <= kUBKredit) return 9;
    if (col == kText) return 6;
    return 0;
}

int CGenBRData::GetCellControlId(int row, int col) {
    return col == kRad || col == kBolag ? kGrid2ComboList : kGrid2EditControl;
}

CString CGenBRData::GetChoiceList(int row, int col) {
    if (col == kBolag) {
        const CSamtrakData* group = GetSamtrakData();
        return " \n" + (group ? group->m_BolagHanterare.GetSamtrakText() : CString("Samtrak"));
    }
    if (col != kRad) return CString();
    CString titles;
    CString codes;
    BuildRadList(titles, codes);
    return titles;
}

bool CGenBRData::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    if (gridRow != 1 || gridCol < kIBDebet + 1 || gridCol > kUBKredit + 1) return false;
    // Grid columns are data columns plus 1. Grid column 6, the adjustment credit, gives 6 - (6 -
    // 3) % 2 = 5, so the caption covers 5 to 6; grid column 5 gives the same range.
    const int left = gridCol - (gridCol - (kIBDebet + 1)) % 2;
    range = CGridRange(1, left, 1, left + 1);
    return true;
}

void CGenBRData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    const bool heading = row < kRubrikRader;
    if (row == GetResultat1Row() || (m_bTwoResult && row == GetResultat2Row()) || row == GetTotalRow()) {
        style.borderBottom = kBorderSolid;
    } else if (!heading) {
        style.borderBottom = 2;
    }
    if (row == 0 || row == kRubrikRader) style.borderTop = kBorderSolid;
    // A credit column gets another left border than the solid one, so that it reads as a pair with
    // its debit column.
    if (col == kIBKredit || col == kJustKredit || col == kUBKredit) {
        if (!heading) style.borderLeft = 4;
    } else {
        style.borderLeft = kBorderSolid;
    }
    if (col == kText) style.borderRight = kBorderSolid;
}

bool CGenBRData::SetCellText(int row, int col, const CString& text) {
    if (row < kRubrikRader || row > GetTotalRow() || row == GetTotalRow()) return false;
    // The code, company and closing balance of a result row are refused here, whatever the grid
    // lets through.
    const bool resultRow = row == GetResultat1Row() || (m_bTwoResult && row == GetResultat2Row());
    if (resultRow && !((col >= kIBDebet && col <= kJustKredit) || col == kText)) return false;
    CGenBRRad* rad = nullptr;
    if (row == GetAppendRow()) {
        rad = &AddRad();
        LayoutOwner();
    } else {
        rad = RadOfRow(row);
    }
    if (!rad) return false;
    switch (col) {
    case kRad: {
        if (text.IsEmpty()) return true;
        CString titles;
        CString codes;
        BuildRadList(titles, codes);
        // The line of dashes books nothing; a title not in the list is
        // refused.
        if (text == GenDashLine()) return false;
        // Titles and codes are parallel lists, so the line of the title is also the line of its
        // code.
        const int line = FindField(titles, text, '\n', true);
        if (line < 0) return false;
        rad->m_strRadID = GetField(codes, line, '\n');
        return true;
    }
    case kBolag: rad->m_nBolagID = GenCompanyId(text); return true;
    case kText: rad->m_strText = text; return true;
    default:
        if (col < kIBDebet || col > kUBKredit) return false;
        ParseBelopp(rad->GetBelopp(col - kIBDebet), text);
        return true;
    }
}

void CGenBRData::DeleteRow(int row) {
    if (!IsDataRow(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - kRubrikRader));
    RecalcTotals(-1);
    // The rows below have moved up, so the active control may still show the deleted row's text.
    RefreshActiveCellControl();
    LayoutOwner();
}

void CGenBRData::InsertRow(int row, bool copy) {
    if (!IsDataRow(row)) return;
    if (!copy) {
        // SetCurrentCell takes grid numbers, one higher than the data numbers.
        if (m_grid) (void)m_grid->SetCurrentCell(GetAppendRow() + 1, kRad + 1);
        return;
    }
    const int index = row - kRubrikRader;
    auto added = std::make_unique<CGenBRRad>();
    // Only the code is taken over; the company, amounts and footnote start as in a new row.
    added->m_strRadID = m_Rader[static_cast<size_t>(index)]->m_strRadID;
    m_Rader.insert(m_Rader.begin() + index + 1, std::move(added));
    RecalcTotals(-1);
    LayoutOwner();
}

// The record ---------------------------------------------------------------------------------

void CGenBRData::Save(CPCacheFile& file) const {
    // The count must leave out the same rows as the loop below, since Load reads exactly that
    // many. Three rows with one stray are stored as 1, no rows as -1.
    const auto stored = std::count_if(m_Rader.begin(), m_Rader.end(), [](const auto& rad) { return !rad->IsStray(); });
    file.WriteInt(static_cast<int>(stored) - 1);
    for (const auto& rad : m_Rader)
        if (!rad->IsStray()) rad->Save(file);
    m_Total.Save(file);
    m_Notes.Save(file);
    m_Resultat1.Save(file);
    m_Resultat2.Save(file);
    file.WriteInt(m_bTwoResult ? 1 : 0);
}

bool CGenBRData::Load(CRecordReader& in) {
    // Everything is read into a temporary section, so each early return leaves this one untouched.
    CGenBRData read;
    const int32_t last = in.ReadInt();
    // The sum is made in 64 bits because the largest int32 value plus 1 would overflow. A stored
    // -1 gives 0 rows and the loop does not run.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CGenBRRad::kMinRecordBytes)) return false;
    for (int32_t i = 0; i <= last; ++i)
        if (!read.AddRad().Load(in)) return false;
    if (!read.m_Total.Load(in)) return false;
    if (!read.m_Notes.Load(in)) return false;
    if (!read.m_Resultat1.Load(in) || !read.m_Resultat2.Load(in)) return false;
    read.m_bTwoResult = in.ReadFlag();
    if (!in.IsOK()) return false;
    std::erase_if(read.m_Rader, [](const auto& rad) { return rad->IsStray(); });
    TakeContent(read);
    // The total that was read is replaced by a computed one. The result rows keep the closing
    // balances from the record, since -1 does not update them.
    RecalcTotals(-1);
    return true;
}
