/*
 * Works out and shows the computation grid, whose cells come from two places: the company columns
 * read and write the companies' own records, the last column the seven amounts in m_Summor.
 * GetBolag decides which companies are shown, and the column numbers, the totals column's place
 * and the sums all follow from its list. SetCellText only stores an amount, so Recalc must run
 * afterwards to bring the derived rows up to date. CFrEKPrintTable shows a run of these columns as
 * a table of its own by shifting the column number.
 */
#include "worksheets/frek/BilFrEKData.h"

#include "model/company/Bolag.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/frek/BolagFrEKData.h"

namespace {

const char* const kFrEKRadTexter[CBilFrEKData::kRader] = {
    "+/- Moderföretagets fria egna kapital",
    "    Avgår: Anteciperad utdelning",
    "-   Skillnader i redovisningsprinciper som belastar eget kapital",
    "    MODERFÖRETAGETS BIDRAG TILL FRITT EGET KAPITAL I SAMTRAKEN",
    "",
    "    Samtrakens andel av fritt eget kapital, redovisat hos dotterföretaget 1)",
    "+   Förvärvad förlust 2)",
    "+   Nedskrivning hos moderföretaget för täckning av förluster 2)",
    "=   Bidrag beräknat utifrån samtrakens andel av fritt eget kapital (A)",
    "",
    "    Tillgångar - skulder 3)",
    "-   Minoritetsintresse",
    "+   Samk.mäss övervärden efter skatt",
    "-   Samk.mäss undervärden efter skatt",
    "+/- Skilln i redovisningsprinciper m m 4)",
    "=   Samtrakmässigt värde",
    "-   Bokfört värde i moderföretaget",
    "=   Bidrag till totalt eget kapital beräknat utifrån samtrakmässigt värde (B)",
    "    DOTTERFÖRETAGETS BIDRAG TILL FRITT EGET KAPITAL 5)",
    "-   INTERNVINSTER EFTER UPPSKJUTEN SKATT",
    "=   TOTALT FRITT EGET KAPITAL I SAMTRAKEN",
};

// The rows whose label spans the company columns.
bool FrEKSpansCompanies(int row) {
    // For these rows GetCoveredCells merges the label with the company columns, so a row listed
    // here must have no company amounts to show.
    return row == 0 || row == 1 || row == 2 || row == 3 || row == 9 || row == 19 || row == 20;
}

// The place of a totals row in the record; -1 for another row.
int FrEKSummaIndex(int row) {
    // The place comes from the order of kSummaRader: row 3 gives 3, row 18 gives 4 and row 20
    // gives 6. That order is also the record's, so changing it would misread saved files.
    for (size_t i = 0; i < CBilFrEKData::kSummaRader.size(); ++i)
        if (CBilFrEKData::kSummaRader[i] == row) return static_cast<int>(i);
    return -1;
}

constexpr int kFrEKSkrivBred = 8;
constexpr int kFrEKSkrivNormal = 12;

}  // namespace

CBilFrEKData::CBilFrEKData() = default;

// The list is built anew at each call, so a company added, removed or moved to another parent
// shifts the columns at once. Column n belongs to entry n - 1; a column number should not be kept
// across such a change.
std::vector<CBolag*> CBilFrEKData::GetBolag() {
    std::vector<CBolag*> list;
    const CSamtrakData* group = GetSamtrakData();
    const CBolag* moder = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
    if (!moder) return list;
    const CBolagHanterare& bolag = group->m_BolagHanterare;
    for (int i = 0; i < bolag.GetSize(); ++i) {
        CBolag* company = bolag.GetAt(i);
        // Only companies directly under the parent count; a subsidiary of a subsidiary is left
        // out.
        if ((company->m_nRoll == CBolag::kDotter || company->m_nRoll == CBolag::kUndersamtrak) &&
            company->m_nModerID == moder->m_nID)
            list.push_back(company);
    }
    return list;
}

// The pointer leads into m_Summor itself, so writing through it changes the stored amount. Null
// comes back for a row outside kSummaRader.
CNum0E* CBilFrEKData::GetSumma(int row) {
    const int index = FrEKSummaIndex(row);
    return index < 0 ? nullptr : &m_Summor[static_cast<size_t>(index)];
}

CBolagFrEKData* CBilFrEKData::GetBolagData(int col) const {
    const std::vector<CBolag*> list = GetBolag();
    // Rejects the label column, the totals column and the -1 that Recalc is given when no company
    // is meant.
    if (col < 1 || col > static_cast<int>(list.size())) return nullptr;
    return GetBolagFrEKData(*list[static_cast<size_t>(col - 1)]);
}

// Rows 5 to 8 give 0 to 3 and rows 10 to 18 give 4 to 12. The second offset is one larger because
// row 9 between them holds no amount.
int CBilFrEKData::BeloppIndex(int row) {
    if (row >= 5 && row <= 8) return row - 5;
    if (row >= 10 && row <= 18) return row - 6;
    return -1;
}

const char* CBilFrEKData::RadText(int row) { return row >= 0 && row < kRader ? kFrEKRadTexter[row] : ""; }

int CBilFrEKData::Recalc(int col) {
    // The company comes first, since its A12 goes into the sum below. With the totals column or -1
    // there is no record, and only the totals are renewed.
    if (CBolagFrEKData* data = GetBolagData(col)) data->Calc();
    CNum0E bidrag;
    bool any = false;
    for (CBolag* company : GetBolag()) {
        const CBolagFrEKData* data = GetBolagFrEKData(*company);
        // A company without a contribution is passed over, and any tells afterwards whether there
        // was one at all.
        if (!data || data->m_Belopp[CBolagFrEKData::kA12].IsEmptyState()) continue;
        any = true;
        bidrag.Add(data->m_Belopp[CBolagFrEKData::kA12], bidrag);
    }
    // Keeps "no contributions" apart from a sum that happens to be zero, such as 500 and -500.
    if (!any) bidrag.SetEmpty();
    *GetSumma(18) = bidrag;
    CNum0E moder;
    // Plain additions, as deductions are typed negative: 1000, -200 and -50 give 750 in row 3.
    // With 300 in row 18 and -100 in row 19, row 20 becomes 950.
    GetSumma(0)->Add(*GetSumma(1), moder);
    moder.Add(*GetSumma(2), moder);
    *GetSumma(3) = moder;
    CNum0E total;
    moder.Add(*GetSumma(18), total);
    total.Add(*GetSumma(19), total);
    *GetSumma(20) = total;
    return -1;
}

// Every company is calculated before the totals are summed once, so the sum in row 18 does not mix
// new and old contributions.
void CBilFrEKData::RecalcAll() {
    for (CBolag* company : GetBolag())
        if (CBolagFrEKData* data = GetBolagFrEKData(*company)) data->Calc();
    (void)Recalc(-1);
}

void CBilFrEKData::ClearSummor() {
    for (CNum0E& amount : m_Summor) amount.SetEmpty();
}

// The grid --------------------------------------------------------------------------------

CString CBilFrEKData::GetCellText(int row, int col) {
    if (row < 0 || row >= kRader || col < 0) return CString();
    if (col == 0) return RadText(row);
    const int summa = GetSummaKolumn();
    if (col == summa) {
        const CNum0E* amount = GetSumma(row);
        return amount ? FormatBelopp(*amount) : CString();
    }
    // From here on the column is between 1 and the number of companies, which the name lookup
    // below relies on to index the list.
    if (col > summa) return CString();
    if (row == kNamnRad) {
        const std::vector<CBolag*> list = GetBolag();
        return list[static_cast<size_t>(col - 1)]->GetVisningsNamn();
    }
    const int index = BeloppIndex(row);
    const CBolagFrEKData* data = GetBolagData(col);
    return index >= 0 && data ? FormatBelopp(data->m_Belopp[static_cast<size_t>(index)]) : CString();
}

bool CBilFrEKData::GetCellAlign(int row, int col, int& alignment) {
    alignment = col == 0 ? kAlignLeft : kAlignRight;
    return true;
}

bool CBilFrEKData::IsCellReadOnly(int row, int col) {
    // Rows 3, 18 and 20 of the totals column are left out because Recalc overwrites them.
    if (col == GetSummaKolumn()) return !(row == 0 || row == 1 || row == 2 || row == 19);
    if (col < 1 || col > GetBolagCount()) return true;
    // A row without a company amount gives -1 here, and SetCellText checks for that again before
    // it uses the index.
    const int index = BeloppIndex(row);
    return !CBolagFrEKData::IsTyped(index);
}

int CBilFrEKData::GetCellType(int row, int col) { return col == 0 || row == kNamnRad ? PTYPE_STRING : PTYPE_NUM0; }

bool CBilFrEKData::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    if (row == 6 && col == 0) note = "Om negativt fritt eget kapital:";
    return !note.IsEmpty();
}

bool CBilFrEKData::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= kRader || !FrEKSpansCompanies(row)) return false;
    const int summa = GetSummaKolumn();
    if (col < 0 || col >= summa) return false;
    // Grid columns count from 1, so summa is the last company column here. With three companies
    // summa is 4: the label spans grid columns 1 to 4 and the totals stay free in column 5.
    range = CGridRange(gridRow, 1, gridRow, summa);
    return true;
}

void CBilFrEKData::AdjustCellStyle(CPCellStyle& style, int, int) {
    style.borderLeft = kBorderSolid;
    style.borderTop = kBorderSolid;
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
}

// Stores the text as an amount in the totals or in the company's record and reports whether the
// cell took it. Nothing is recalculated here.
bool CBilFrEKData::SetCellText(int row, int col, const CString& text) {
    if (IsCellReadOnly(row, col)) return false;
    if (col == GetSummaKolumn()) {
        // The read-only check has let through only rows 0, 1, 2 and 19, which all have a total, so
        // the pointer is not null.
        ParseBelopp(*GetSumma(row), text);
        return true;
    }
    CBolagFrEKData* data = GetBolagData(col);
    const int index = BeloppIndex(row);
    if (!data || index < 0) return false;
    ParseBelopp(data->m_Belopp[static_cast<size_t>(index)], text);
    return true;
}

void CBilFrEKData::Save(CPCacheFile& file) const {
    // Computed rows are written along with the typed ones, always seven amounts.
    for (const CNum0E& amount : m_Summor) file.WriteNum(amount);
}

bool CBilFrEKData::Load(CRecordReader& in) {
    // Read aside first, so a failed read leaves the present totals as they were.
    std::array<CNum0E, kSummaRader.size()> amounts;
    for (CNum0E& amount : amounts) in.ReadNum(amount);
    if (!in.IsOK()) return false;
    m_Summor = amounts;
    return true;
}

// The printed tables ------------------------------------------------------------------------

int CFrEKPrintTable::GetColumnWidthPercent(int col) {
    // The label column is the stretch column of the first table and gets what the others leave:
    // six columns of 12 % leave it 28 %, six of 8 % leave 52 %.
    if (m_first == 0 && col == 0) return 0;
    return m_wide ? kFrEKSkrivBred : kFrEKSkrivNormal;
}

bool CFrEKPrintTable::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    CGridRange whole;
    // The question is put in the whole grid's column numbers, and the answer is moved back and cut
    // to this table.
    if (!m_data.GetCoveredCells(gridRow, gridCol + m_first, whole)) return false;
    // The part of the range that lies in this table.
    const int left = std::max(whole.left - m_first, 1);
    // With eight companies a label spans grid columns 1 to 9. The first table, columns 0 to 6,
    // keeps 1 to 7; the second, 7 to 9, gets 1 to 2, and its third column, the totals, stays free.
    const int right = std::min(whole.right - m_first, m_last - m_first + 1);
    if (left > right) return false;
    range = CGridRange(whole.top, left, whole.bottom, right);
    return true;
}
