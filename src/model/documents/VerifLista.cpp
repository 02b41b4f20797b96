/*
 * Keeps the vouchers of a store in order and adds their amounts into the elimination columns of
 * the group table. Booking goes voucher by voucher and row by row: the type picks the column, the
 * row code picks the table row, and the row's place in the table decides the sign. Nothing is
 * emptied before booking, so the caller must clear the columns or the amounts add up twice. The
 * file also maps each elimination type to the row codes suggested for it, which the voucher grid
 * shows in its choice list.
 */
#include "model/documents/VerifLista.h"

#include <algorithm>

#include "model/columns/Kolumn.h"
#include "model/columns/RadFunktioner.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifPost.h"

namespace {

// Adds the amount to the cell of the row: whole units in a 0-decimal
// column, two decimals in a 2-decimal one.
void AddToCell(CKolumn& column, int row, const CNum& amount) {
    // The row index comes from the group table, so a column without that row is left alone. A cell
    // that is neither a 0-decimal nor a 2-decimal number is left unchanged as well.
    if (!column.IsValidIndex(row)) return;
    const CKolumnCellPtr cell = column.GetCell(row);
    CNum sum;
    if (auto* num0 = dynamic_cast<CNum0Cell*>(cell.get())) {
        num0->Add(amount, sum);
        num0->SetNum(sum);
    } else if (auto* num2 = dynamic_cast<CNum2Cell*>(cell.get())) {
        num2->Add(amount, sum);
        num2->SetNum(sum);
    }
}

// One entry per elimination type: form0 serves income-statement form 0 and otherForms any other
// value. Codes are separated by line feeds because WorksheetTypeRowTexts splits on them.
struct TypeRowCodes {
    int typ;
    const char* form0;
    const char* otherForms;
};

// The rows a voucher of an elimination type offers first, by the
// income-statement form.
constexpr TypeRowCodes kTypeRowCodes[] = {
    {100, "NO\nKSV", "NOI\nROFI\nROFE"},
    {101, "ATF2\nOTKF3\nLS5\nKS6", "ATF2\nOTKF3\nLS5\nKS6"},
    {102, "", "Fin3I\nFin4I\nFin5I"},
    {103, "NO\nKSV\nUskatt\nOTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\nKS5",
     "NOI\nROFI\nROFE\nFin3I\nFin4I\nFin5I\nUskatt\nOTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\nKS5"},
    {200, "Uskatt\nOTVL1\nOTVL3\nEKFR1\nAvs4", "ROFI\nROFE\nUskatt\nOTVL1\nOTVL3\nEKFR1\nAvs4"},
    {201, "OTVL1\nOTVL2\nOTVL3\nOTVL4\nOTVL5\nOTVL6", "OTVL1\nOTVL2\nOTVL3\nOTVL4\nOTVL5\nOTVL6"},
    {202, "ATM1\nATM3\nATM5", "ATM1\nATM3\nATM5"},
    {203, "RFDb\nEKFR1", "RFDb\nEKFR1"},
    {204, "MinAnd\nEKB4\nEKBR1\nEKBR2\nEKBR3\nEKFR1\nEKFR3\nMIN", "MinAnd\nEKB4\nEKBR1\nEKBR2\nEKBR3\nEKFR1\nEKFR3\nMIN"},
    {205, "AIR\nFin2\nSkatt\nUSkatt\nATF3\nEKFR1\nEKBR2\nEKFR2", "AIR\nFin2\nSkatt\nUSkatt\nATF3\nEKFR1\nEKBR2\nEKFR2"},
    {206, "Fin2\nEKFR1", "Fin2\nEKFR1"},
};

}  // namespace

CVerifLista::CVerifLista() = default;
CVerifLista::~CVerifLista() = default;

CVerifPost* CVerifLista::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Verif[static_cast<size_t>(index)].get();
}

// The list owns the voucher from here on. The returned pointer stays valid while others are added,
// since only the owning pointers move when the vector grows.
CVerifPost* CVerifLista::Add(std::unique_ptr<CVerifPost> post) {
    if (!post) return nullptr;
    m_Verif.push_back(std::move(post));
    return m_Verif.back().get();
}

std::vector<std::unique_ptr<CVerifPost>> CVerifLista::TakeAll() { return std::exchange(m_Verif, {}); }

void CVerifLista::RemoveAll() { m_Verif.clear(); }

CVerifPost* CVerifLista::FindByWorksheetId(int id) const {
    for (const auto& post : m_Verif)
        if (post->m_nWorksheetID == id) return post.get();
    return nullptr;
}

CVerifPost* CVerifLista::FindById(int id) const {
    for (const auto& post : m_Verif)
        if (post->m_nID == id) return post.get();
    return nullptr;
}

// The type is checked first, so a worksheet is turned away without a search. The match is by
// object address and not by id, which means an equal copy of a voucher is not removed. On success
// the voucher is destroyed and the caller's pointer must not be used again.
bool CVerifLista::Remove(const CDocTempl* document) {
    if (!document) return false;
    const int typ = document->GetTyp();
    if (typ != CDocTempl::kTypEnkelVerif && typ != CDocTempl::kTypBalansVerif) return false;
    const auto it = std::find_if(m_Verif.begin(), m_Verif.end(), [&](const auto& post) {
        return static_cast<const CDocTempl*>(post.get()) == document;
    });
    if (it == m_Verif.end()) return false;
    m_Verif.erase(it);
    return true;
}

void CVerifLista::NotifyBolagChanged() {
    for (const auto& post : m_Verif) post->OnBolagChanged();
}

// Type 0 goes to column 0, 101 and 208 to column 1, 203 to column 2. A voucher without a type (-1)
// also falls through to column 2. The result is used directly as an array index in
// BookEliminations, so it must stay within 0 to 2.
int CVerifLista::BookingColumn(int elimTyp) {
    if (elimTyp == 0) return 0;
    if ((elimTyp >= 100 && elimTyp <= 103) || elimTyp == 208) return 1;
    return 2;
}

void CVerifLista::BookEliminations(CKolumn& first, CKolumn& second, CKolumn& third) const {
    CKolumn* const columns[] = {&first, &second, &third};
    const CEKRadIntervall range;
    for (const auto& post : m_Verif) {
        CKolumn& column = *columns[BookingColumn(post->m_nElimTyp)];
        for (int i = 0; i < post->GetRowCount(); ++i) {
            const CVerifRad& rad = *post->GetRad(i);
            const int row = FindRadIndex(rad.m_strRadID, false);
            if (row < 0) continue;
            CNum0E amount = rad.GetSaldo();
            // The operand is a temporary copy, so Negate reads from one object and writes to
            // another. An amount of 250 outside the range is booked as -250.
            if (range.IsOutside(row)) CNum::Negate(CNum0E(amount), amount);
            AddToCell(column, row, amount);
        }
    }
}

void CVerifLista::BookOpeningEliminations(CKolumn& column) const {
    const CEKRadIntervall range;
    for (const auto& post : m_Verif) {
        // Vouchers of the first column are left out here, although BookEliminations books them.
        if (BookingColumn(post->m_nElimTyp) == 0) continue;
        for (int i = 0; i < post->GetRowCount(); ++i) {
            const CVerifRad& rad = *post->GetRad(i);
            // Income-statement rows have no opening balance to book; the grid keeps their opening
            // cells read-only for the same reason.
            if (rad.IsResultatRad()) continue;
            const int row = FindRadIndex(rad.m_strRadID, false);
            if (row < 0) continue;
            CNum0E amount;
            // An opening debit of 300 and credit of 100 give 200, which is booked as 200 inside
            // the range and as -200 outside it.
            rad.m_IBDebet.Sub(rad.m_IBKredit, amount);
            if (range.IsOutside(row)) CNum::Negate(CNum0E(amount), amount);
            AddToCell(column, row, amount);
        }
    }
}

void CVerifLista::Save(CPCacheFile& file) const {
    file.WriteInt(GetSize());
    for (const auto& post : m_Verif) post->Save(file);
}

bool CVerifLista::Load(CRecordReader& in) {
    int32_t count = 0;
    // The count is checked against the smallest size a voucher record can have in this version,
    // before memory is reserved for that many vouchers.
    if (!in.ReadCount(count, CVerifPost::MinRecordBytes(in.Version()))) return false;
    std::vector<std::unique_ptr<CVerifPost>> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Records from before version 18 carry no form flag, so the simple form given here is what
        // such vouchers keep.
        auto post = std::make_unique<CVerifPost>(false);
        if (!post->Load(in)) return false;
        read.push_back(std::move(post));
    }
    // The list is replaced only when all vouchers have been read. Pointers to the former vouchers
    // are invalid after this line.
    m_Verif = std::move(read);
    return true;
}

// Type 100 gives NO and KSV for form 0, but NOI, ROFI and ROFE for form 1. Type 102 has an empty
// list for form 0, which callers see just as they see a type without an entry.
CString WorksheetTypeRowCodes(int elimTyp, int rrTyp) {
    for (const TypeRowCodes& entry : kTypeRowCodes)
        if (entry.typ == elimTyp) return rrTyp == 0 ? entry.form0 : entry.otherForms;
    return CString();
}

CString WorksheetTypeRowTexts(int elimTyp) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return CString();
    const CString codes = WorksheetTypeRowCodes(elimTyp, group->m_nRRTyp);
    CString texts;
    bool first = true;
    int pos = 0;
    for (;;) {
        const CString code = codes.Tokenize("\n", pos);
        // A negative position means that Tokenize found no further code, so the text it returned
        // is not used.
        if (pos < 0) break;
        CString text;
        // Codes unknown to the current group table are dropped without leaving an empty line.
        if (!group->m_KolumnHanterare.GetRadText(code, text)) continue;
        if (!first) texts += '\n';
        texts += text;
        first = false;
    }
    return texts;
}
