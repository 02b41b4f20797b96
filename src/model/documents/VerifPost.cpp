/*
 * Implements the group voucher and the grid through which its rows are edited and printed. The
 * grid data holds no amounts of its own: it turns a column number into a field and reads or writes
 * the voucher's rows directly. The voucher keeps its rows in order, sums and balances them, and
 * saves and loads them under version gates. Row titles, company names and the unit come from the
 * open group, and the code copes with there being none. The dialog is made by a factory installed
 * from outside.
 */
#include "model/documents/VerifPost.h"

#include <algorithm>
#include <utility>

#include "foundation/format/ResString.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/BolagHanterare.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifLista.h"
#include "model/services/GroupServices.h"

namespace {

// The column titles of the two forms (string table).
constexpr unsigned kEnkelTitlesId = 59759;
// The titles of a form are one string split by tabs, so their order must follow the column order
// in FieldOf.
constexpr unsigned kBalansTitlesId = 59770;
constexpr int kDashCount = 132;

// The first versions whose voucher records hold the document fields, the
// worksheet id, the third text, the balance form and the number as text.
constexpr int kDocVersion = 5;
// The numbers tell when a field appeared, not where it stands in the record: the worksheet id is
// older than the third text but is read after it. Load and MinRecordBytes must use the same gates.
constexpr int kWorksheetIdVersion = 11;
constexpr int kBalansVersion = 18;
constexpr int kText3Version = 20;
constexpr int kNummerTextVersion = 30;

// The factory is a local static, so it exists from the first call, even if that call comes during
// program start-up.
CVerifDialogFactory& VerifDialogFactory() {
    static CVerifDialogFactory factory;
    return factory;
}

CString FormatAmount(const CNum& amount) { return amount.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess); }

// With the text A, tab, B, tab, C, index 1 gives B and index 2 gives C, which runs to the end.
// Index 3 finds no further tab and gives an empty text.
CString TabField(const CString& text, int index) {
    int pos = 0;
    for (int i = 0;; ++i) {
        const int tab = text.Find('\t', pos);
        if (i == index) return tab < 0 ? text.Mid(pos) : text.Mid(pos, tab - pos);
        if (tab < 0) return CString();
        pos = tab + 1;
    }
}

}  // namespace

// CVerifGridData ---------------------------------------------------------------

CString CVerifGridData::DashedLine() { return CString('-', kDashCount); }

// The other grid methods go through this mapping because the same column number means different
// things: column 1 is the opening debit in the balance form but the debit in the simple form. A
// column outside the form counts as the company column.
CVerifGridData::Field CVerifGridData::FieldOf(int col) const {
    if (m_post.m_bBalansForm) {
        static constexpr Field kBalans[] = {kRadId, kIBDebet, kIBKredit, kDebet, kKredit, kUBDebet, kUBKredit, kBolag};
        return col >= 0 && col < 8 ? kBalans[col] : kBolag;
    }
    static constexpr Field kEnkel[] = {kRadId, kDebet, kKredit, kBolag};
    return col >= 0 && col < 4 ? kEnkel[col] : kBolag;
}

int CVerifGridData::GetRowCount() { return m_post.GetRowCount(); }

int CVerifGridData::GetColumnCount() { return m_post.m_bBalansForm ? 8 : 4; }

CString CVerifGridData::GetColumnTitle(int col) {
    if (col < 0 || col >= GetColumnCount()) return CString();
    return TabField(LoadResString(m_post.m_bBalansForm ? kBalansTitlesId : kEnkelTitlesId), col);
}

int CVerifGridData::GetCellType(int row, int col) {
    const Field field = FieldOf(col);
    return field == kRadId || field == kBolag ? PTYPE_STRING : PTYPE_NUM0;
}

// The widths add up to 91 percent in the balance form (25 + 6 * 8 + 18) and to 90 in the simple
// form (30 + 15 + 15 + 30).
int CVerifGridData::GetColumnWidthPercent(int col) {
    if (m_post.m_bBalansForm) {
        if (col >= 1 && col <= 6) return 8;
        return col == 7 ? 18 : 25;
    }
    return col == 1 || col == 2 ? 15 : 30;
}

int CVerifGridData::GetCellControlId(int row, int col) {
    const Field field = FieldOf(col);
    return field == kRadId || field == kBolag ? kComboListControl : kEditControl;
}

bool CVerifGridData::IsCellReadOnly(int row, int col) {
    const Field field = FieldOf(col);
    // In a single-company voucher the company is chosen on the first row only; SetCellText then
    // spreads it to the others.
    if (field == kBolag) return m_post.m_bSingleCompany && row > 0;
    // Closing amounts are computed by the row from its other amounts, so there is nothing to type
    // in.
    if (field == kUBDebet || field == kUBKredit) return true;
    if (field == kIBDebet || field == kIBKredit) {
        const CVerifRad* rad = m_post.GetRad(row);
        // The new-row line has no row behind it yet, and its opening cells are therefore editable.
        return rad && rad->IsResultatRad();
    }
    return false;
}

// The line just below the last row is the new-row line and reads as empty. Any other row outside
// the voucher throws CInvalidArgException.
CString CVerifGridData::GetCellText(int row, int col) {
    if (row == GetRowCount()) return CString();  // the new-row line
    const CVerifRad* rad = m_post.GetRad(row);
    if (!rad) throw CInvalidArgException();
    const CSamtrakData* group = GetSamtrakData();
    switch (FieldOf(col)) {
        case kRadId: {
            CString text;
            if (group) group->m_KolumnHanterare.GetRadText(rad->m_strRadID, text);
            return text;
        }
        case kIBDebet: return FormatAmount(rad->GetExtraDebet());
        case kIBKredit: return FormatAmount(rad->GetExtraKredit());
        case kDebet: return FormatAmount(rad->m_Debet);
        case kKredit: return FormatAmount(rad->m_Kredit);
        case kUBDebet: return FormatAmount(rad->GetNettoDebet());
        case kUBKredit: return FormatAmount(rad->GetNettoKredit());
        case kBolag:
            // This text needs no group, so it is settled before the group is tested.
            if (rad->m_nBolagID == CVerifRad::kSamtrak) return "Samtrak";
            if (!group || rad->m_nBolagID == CVerifRad::kIngetBolag) return CString();
            return group->m_BolagHanterare.GetBolagNamn(rad->m_nBolagID);
    }
    return CString();
}

bool CVerifGridData::SetCellText(int row, int col, const CString& text) {
    if (row < 0 || row > GetRowCount()) return false;
    const Field field = FieldOf(col);
    // The dashed line only separates the two parts of the choice list. It is refused before a row
    // is appended, so picking it on the new-row line adds nothing.
    if (field == kRadId && text == DashedLine()) return false;
    // Typing in the new-row line creates the row. In a single-company voucher it takes over the
    // company of row 0, unless it is itself row 0.
    if (row == GetRowCount()) {
        CVerifRad& added = m_post.AddRad();
        if (m_post.m_bSingleCompany && row > 0) added.m_nBolagID = m_post.GetRad(0)->m_nBolagID;
    }
    CVerifRad& rad = *m_post.GetRad(row);
    const CSamtrakData* group = GetSamtrakData();
    switch (field) {
        // The user picks a title, but the row stores the code. Without a group no title can be
        // looked up and the code becomes empty.
        case kRadId: rad.m_strRadID = group ? group->m_KolumnHanterare.FindRadIdByText(text) : CString(); break;
        // Amounts are parsed with the same character settings that FormatAmount uses, so a
        // displayed amount can be read back.
        case kIBDebet: rad.m_IBDebet.Parse(text, CNum::kCharProcess, CNum::kCharProcess); break;
        case kIBKredit: rad.m_IBKredit.Parse(text, CNum::kCharProcess, CNum::kCharProcess); break;
        case kDebet: rad.m_Debet.Parse(text, CNum::kCharProcess, CNum::kCharProcess); break;
        case kKredit: rad.m_Kredit.Parse(text, CNum::kCharProcess, CNum::kCharProcess); break;
        case kUBDebet:
        case kUBKredit: return false;
        case kBolag:
            if (m_post.m_bSingleCompany && row == 0) m_post.SetBolagAllaRader(text);
            else rad.SetBolag(text);
            break;
    }
    return true;
}

// Only the last row can be taken back this way. The test for a negative row matters when the
// voucher is empty, since the last index is then -1.
bool CVerifGridData::RemoveAppendedRow(int row) {
    if (row < 0 || row != GetRowCount() - 1) return false;
    m_post.RemoveRad(row);
    return true;
}

// The rows suggested for the elimination type come first, then the dashed line, then all bookable
// rows. Without suggestions the dashed line is left out too. A company list starts with a blank
// choice, and the voucher's own list, if set, replaces the group's.
CString CVerifGridData::GetChoiceList(int row, int col) {
    const CSamtrakData* group = GetSamtrakData();
    switch (FieldOf(col)) {
        case kRadId: {
            const CString bookable = group ? group->m_KolumnHanterare.GetBookableRadTexts() : CString();
            const CString typeRows = WorksheetTypeRowTexts(m_post.m_nElimTyp);
            if (typeRows.IsEmpty()) return bookable;
            return typeRows + "\n" + DashedLine() + "\n" + bookable;
        }
        case kBolag:
            if (!m_post.m_strBolagLista.IsEmpty()) return " \n" + m_post.m_strBolagLista;
            return " \n" + (group ? group->m_BolagHanterare.GetSamtrakText() : CString("Samtrak"));
        default: return CString();
    }
}

// CVerifPost --------------------------------------------------------------------

CVerifPost::CVerifPost(bool balansForm) : m_bBalansForm(balansForm) {}

// The base is built afresh instead of copied, so the new voucher does not share the other's
// window.
CVerifPost::CVerifPost(const CVerifPost& other) : CDocTempl() { Copy(other); }

CVerifPost::~CVerifPost() = default;

// The rows are duplicated, so later edits do not reach the other voucher. The id is taken over as
// well: if both stand in one list, FindById returns only the first.
void CVerifPost::Copy(const CVerifPost& other) {
    // Without this test, copying a voucher to itself would delete its rows before they are read.
    if (&other == this) return;
    m_Rader.clear();
    m_strNummer = other.m_strNummer;
    m_nElimTyp = other.m_nElimTyp;
    m_strText = other.m_strText;
    m_strText2 = other.m_strText2;
    m_strText3 = other.m_strText3;
    m_nWorksheetID = other.m_nWorksheetID;
    m_nID = other.m_nID;
    for (const auto& rad : other.m_Rader) AddRad().CopyFrom(*rad);
    m_bBalansForm = other.m_bBalansForm;
    m_bSingleCompany = other.m_bSingleCompany;
}

// The id, status, form and single-company setting stay, so the emptied voucher is still the same
// document in its store.
void CVerifPost::Clear() {
    m_strNummer.Empty();
    m_strText.Empty();
    m_strText2.Empty();
    m_strText3.Empty();
    m_nElimTyp = -1;
    m_nWorksheetID = -1;
    m_Rader.clear();
}

// Rows are allocated one by one, so a pointer from here survives AddRad. It ends with RemoveRad of
// that row, RemoveEmptyRows, Clear, Copy into this voucher or a successful Load.
CVerifRad* CVerifPost::GetRad(int index) const {
    if (index < 0 || index >= GetRowCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

CVerifRad& CVerifPost::AddRad() { return AddRad(std::make_unique<CVerifRad>()); }

CVerifRad& CVerifPost::AddRad(std::unique_ptr<CVerifRad> row) {
    m_Rader.push_back(std::move(row));
    return *m_Rader.back();
}

void CVerifPost::RemoveRad(int index) {
    if (index < 0 || index >= GetRowCount()) return;
    m_Rader.erase(m_Rader.begin() + index);
}

bool CVerifPost::HasRadID(const char* code) const {
    if (!code || !*code) return false;
    return std::any_of(m_Rader.begin(), m_Rader.end(),
                       [&](const auto& rad) { return rad->m_strRadID.CompareNoCase(code) == 0; });
}

// Asking for no company is true for any voucher, even one without rows. AffectsBolag turns that
// case into false.
bool CVerifPost::HasBolag(int companyId) const {
    if (companyId == CVerifRad::kIngetBolag) return true;
    return std::any_of(m_Rader.begin(), m_Rader.end(), [&](const auto& rad) { return rad->m_nBolagID == companyId; });
}

bool CVerifPost::AffectsBolag(int companyId) const {
    return companyId != CVerifRad::kIngetBolag && HasBolag(companyId);
}

// The remaining rows keep their order but may get new indexes.
void CVerifPost::RemoveEmptyRows() {
    std::erase_if(m_Rader, [](const auto& rad) { return !rad->HasBelopp(); });
}

// Counts income-statement rows only, unlike GetSumma, so this sum and GetKreditSumma can differ in
// a voucher that balances.
CNum0 CVerifPost::GetDebetSumma() const {
    CNum0 sum;
    for (const auto& rad : m_Rader)
        if (rad->IsResultatRad()) sum.Add(rad->m_Debet, sum);
    return sum;
}

CNum0 CVerifPost::GetKreditSumma() const {
    CNum0 sum;
    for (const auto& rad : m_Rader)
        if (rad->IsResultatRad()) sum.Add(rad->m_Kredit, sum);
    return sum;
}

// Takes all rows, balance-sheet ones included, but not their opening amounts. A debit of 500
// against credits of 300 and 200 gives 0 and true; with credits of 300 and 100 the difference is
// 100 and the result false. An invalid difference never counts as balanced.
bool CVerifPost::GetSumma(CNum0& difference) const {
    CNum0 debet;
    CNum0 kredit;
    for (const auto& rad : m_Rader) {
        debet.Add(rad->m_Debet, debet);
        kredit.Add(rad->m_Kredit, kredit);
    }
    debet.Sub(kredit, difference);
    return difference.IsValid() && difference.m_Value == 0;
}

bool CVerifPost::IsBalanced() const {
    CNum0 difference;
    return GetSumma(difference);
}

// Tests nothing itself: it only writes the message for a difference the caller already has, for
// example from GetSumma. Without a group the unit is left empty.
void CVerifPost::CheckBalans(CString& text, const CNum& difference) const {
    CNum0 amount;
    amount.Assign(difference);
    const CSamtrakData* group = GetSamtrakData();
    const CString unit = group ? group->m_Enhet.GetText() : CString();
    text = "Transaktionen balanserar inte (differens " + FormatAmount(amount) + " " + unit + ").";
}

void CVerifPost::SetBolagAllaRader(const char* name) {
    for (const auto& rad : m_Rader) rad->SetBolag(name);
    // The rows were changed behind the grid's back, so an attached grid is redrawn to show the new
    // company.
    if (CPGrid2Link* grid = m_GridData.GetGrid()) grid->Redraw();
}

// Asks the catalogue of the open group, so an unknown type gives -1 here, although its amounts are
// booked into the third column.
int CVerifPost::GetElimKolumn() const {
    const CSamtrakData* group = GetSamtrakData();
    return group ? group->GetElimTypes().GetKategori(m_nElimTyp) : -1;
}

CPDialog* CVerifPost::CreateDialog(QWidget* parent, int mode) {
    const CVerifDialogFactory& factory = VerifDialogFactory();
    return factory ? factory(*this, parent, mode) : nullptr;
}

// The grid goes with the window. Clearing the link keeps SetBolagAllaRader from redrawing a grid
// that no longer exists.
void CVerifPost::DetachWindow() {
    CDocTempl::DetachWindow();
    m_GridData.SetGrid(nullptr);
}

// The grid data does the printing, so it must be given this voucher's line printer first.
int CVerifPost::Print(int param) {
    m_GridData.SetLinePrint(GetLinePrint());
    return m_GridData.Print(param);
}

// Writes the newest layout without gates. The order of the fields must match Load exactly, since
// nothing in the record marks them.
void CVerifPost::Save(CPCacheFile& file) const {
    CDocTempl::Save(file);
    file.WriteString(m_strNummer);
    file.WriteInt(m_nElimTyp);
    file.WriteString(m_strText);
    file.WriteString(m_strText2);
    file.WriteString(m_strText3);
    file.WriteInt(m_nWorksheetID);
    // The record holds the index of the last row, not the count: three rows are written as 2 and
    // none as -1.
    file.WriteInt(GetRowCount() - 1);
    for (const auto& rad : m_Rader) rad->Save(file);
    file.WriteInt(m_bBalansForm ? 1 : 0);
}

bool CVerifPost::Load(CRecordReader& in) {
    const int version = in.Version();
    // Everything is read into a temporary voucher, so a failed read leaves this one untouched. It
    // starts with the present values of fields that older versions lack, and these are kept when
    // the gate skips them.
    CVerifPost read(m_bBalansForm);
    read.m_nID = m_nID;
    read.m_Status = m_Status;
    read.m_bDocFlag = m_bDocFlag;
    read.m_strText3 = m_strText3;
    read.m_nWorksheetID = m_nWorksheetID;
    if (version >= kDocVersion && !read.CDocTempl::Load(in)) return false;
    if (version >= kNummerTextVersion) {
        read.m_strNummer = in.ReadString();
    } else {
        // Older records hold the number as an integer, so 17 becomes the text 17.
        read.m_strNummer = CString(std::to_string(in.ReadInt()));
    }
    read.m_nElimTyp = in.ReadInt();
    read.m_strText = in.ReadString();
    read.m_strText2 = in.ReadString();
    if (version >= kText3Version) read.m_strText3 = in.ReadString();
    if (version >= kWorksheetIdVersion) read.m_nWorksheetID = in.ReadInt();
    const int32_t last = in.ReadInt();
    // Adding 1 turns the last index into a count. The sum is made in 64 bits because the largest
    // 32-bit index would overflow, and the count is checked before any row is created.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CVerifRad::MinRecordBytes(version))) return false;
    for (int32_t i = 0; i <= last; ++i) {
        if (!read.AddRad().Load(in)) return false;
    }
    if (version >= kBalansVersion) read.m_bBalansForm = in.ReadFlag();
    if (!in.IsOK()) return false;

    // From here nothing is read any more, so the voucher is taken over as a whole. The window and
    // the single-company setting are not part of the record and stay as they are.
    m_nID = read.m_nID;
    m_Status = read.m_Status;
    m_bDocFlag = read.m_bDocFlag;
    m_strNummer = read.m_strNummer;
    m_nElimTyp = read.m_nElimTyp;
    m_strText = read.m_strText;
    m_strText2 = read.m_strText2;
    m_strText3 = read.m_strText3;
    m_nWorksheetID = read.m_nWorksheetID;
    m_Rader = std::move(read.m_Rader);
    m_bBalansForm = read.m_bBalansForm;
    return true;
}

// A lower bound used to check a voucher count before reading. Rows are not included, since a
// voucher may have none. Version 4 gives three integers and two texts; version 30 gives five
// integers and four texts. A later field without a gate here makes the bound looser but not wrong.
unsigned CVerifPost::MinRecordBytes(int version) {
    unsigned bytes = 2 * kIntBytes + 2 * kTextBytes;  // elimination type, last row, two texts
    if (version >= kDocVersion) bytes += kIntBytes;
    bytes += version >= kNummerTextVersion ? kTextBytes : kIntBytes;
    if (version >= kText3Version) bytes += kTextBytes;
    if (version >= kWorksheetIdVersion) bytes += kIntBytes;
    if (version >= kBalansVersion) bytes += kIntBytes;
    return bytes;
}

// Returns the factory that was installed, so a caller can put it back later. With an empty factory
// CreateDialog gives none.
CVerifDialogFactory SetVerifDialogFactory(CVerifDialogFactory factory) {
    CVerifDialogFactory previous = std::move(VerifDialogFactory());
    VerifDialogFactory() = std::move(factory);
    return previous;
}
