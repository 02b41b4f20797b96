/*
 * Keeps the rows of an acquisition analysis, computes them and serves them to a grid. SetCellText
 * stores an edit and sees that a blank input row remains; the caller must then run Recalc, which
 * works the amounts down through deferred tax, sums, goodwill and totals. Recalc finds the closing
 * rows by their distance from the end, so code that changes the list must keep those rows last and
 * in order. Codes are resolved in the group table from GetSamtrakData, while the attached
 * template's header supplies the share and the tax rate.
 */
#include "worksheets/acquisition/BilForvarvData.h"

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/columns/RadFunktioner.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/acquisition/BilForvarvTempl.h"
#include "worksheets/common/WorksheetParts.h"

namespace {

// A default row as CreateDefaultRows copies it. Rows with a code have no text here, because
// GetCellText looks their title up in the group table.
struct ForvarvDefaultRow {
    int typ;
    // One bit for each column, in the same way as 1 << kText for the blank row: 18 sets bits 1 and
    // 4, the amount in column 1 and the footnote.
    int mask;
    const char* code;
    const char* text;
};

// The default rows; the blank input row goes in before "ATF8".
constexpr ForvarvDefaultRow kForvarvDefaultRows[] = {
    {CForvarvsRad::kForvarvspris, 24, "", "Förvärvspris"},
    {CForvarvsRad::kEgetKapital, 18, "EKB4", ""},
    {CForvarvsRad::kEgetKapital, 18, "EKBR", ""},
    {CForvarvsRad::kEgetKapital, 18, "EKFR", ""},
    {CForvarvsRad::kEgetKapital, 18, "EKFÅR", ""},
    {CForvarvsRad::kTillgang, CForvarvsRad::kTillgangMask, "ATM1", ""},
    {CForvarvsRad::kTillgang, CForvarvsRad::kTillgangMask, "ATM4", ""},
    {CForvarvsRad::kTillgang, CForvarvsRad::kTillgangMask, "ATM5", ""},
    {CForvarvsRad::kTillgang, CForvarvsRad::kTillgangMask, "Avs1", ""},
    {CForvarvsRad::kUppskjutenSkatt, 20, "ATF8", ""},
    {CForvarvsRad::kFast, 24, "Avs4", ""},
    {CForvarvsRad::kFast, 16, "", "SUMMA"},
    {CForvarvsRad::kFast, 16, "ATI4", ""},
    {CForvarvsRad::kFast, 16, "Avs5", ""},
    {CForvarvsRad::kFast, 16, "", "TOTALT"},
};

// Indexed by column number. The list must have kKolumner entries, since a missing one would be a
// null pointer that GetCellText turns into a string.
const char* const kForvarvTitles[CForvarvsRad::kKolumner] = {"", "", "Debet", "Kredit", "Fotnot"};

// The border pen of the dotted lines.
constexpr int kForvarvDotted = 2;

// The footnote mark a code's label carries.
const char* ForvarvFotnotMark(const CString& code) {
    // The mark with three asterisks is not given to a code; it stands in the captions of
    // GetCellNote.
    if (code == "EKBR") return " *)";
    if (code == "EKFR" || code == "EKFÅR") return " **)";
    if (code == "ATF8") return " ****)";
    return "";
}

// The place of a code in the group table; -1 for an empty or unknown code.
int ForvarvRadPosition(const CString& code) {
    const CSamtrakData* group = GetSamtrakData();
    // Without a group table every code gets -1, and ApplyOrderingRule then leaves the rows in the
    // order they have.
    if (!group || code.IsEmpty()) return -1;
    return group->m_KolumnHanterare.FindRadId(code);
}

CString ForvarvRadTitle(const CString& code) {
    CString title;
    const CSamtrakData* group = GetSamtrakData();
    if (group && !code.IsEmpty()) (void)group->m_KolumnHanterare.GetRadText(code, title);
    return title;
}

// Removes a code and its title from the two lists.
void ForvarvRemoveCode(const CString& code, CString& codes, CString& titles) {
    // The place found among the codes is used in both lists. They must stay parallel, because
    // SetCellText finds a title's place and reads the code at that same place.
    const int n = FindToken(codes, code, '\n');
    if (n == -1) return;
    (void)RemoveField(codes, n, '\n');
    (void)RemoveField(titles, n, '\n');
}

// Equity is in the analysis already: the equity heading goes with every row
// under it, the year's result among them.
void ForvarvRemoveEquity(CString& codes, CString& titles) {
    RemoveRadWithChildren('\n', "EK", codes, titles);
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const int heading = table.FindRadId("EK");
    if (heading < 0) return;
    const CKolumnInfo& info = table.m_Info;
    const int level = info.GetLevel(heading);
    // The rows after the heading belong to it until one stands at its level or higher. With the
    // heading at level 2, rows at level 3 are examined and the next row at level 2 ends the walk.
    // Rows with level -1 are passed over first, as they would otherwise end it too early.
    for (int row = heading + 1; row < info.GetCount(); ++row) {
        const CInfoCell& definition = info.GetAt(row);
        if (definition.m_nTyp == kRadTypTomrad || definition.m_nNiva == -1) continue;
        if (definition.m_nNiva <= level) break;
        if (definition.m_nTyp == kRadTypEkfar)
            ForvarvRemoveCode(CKolumn::GetCellText(&table.m_RadId, row), codes, titles);
    }
}

}  // namespace

CBilForvarvData::CBilForvarvData() = default;

CBilForvarvData::~CBilForvarvData() = default;

CForvarvsRad* CBilForvarvData::GetRad(int index) const {
    // Callers pass a grid-data row less one, so the title row, 0, becomes -1 and gets nullptr.
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

// The rows are held by pointer, so the returned reference stays good when the vector grows, for as
// long as the row itself exists.
CForvarvsRad& CBilForvarvData::AddRad(std::unique_ptr<CForvarvsRad> rad) {
    m_Rader.push_back(std::move(rad));
    return *m_Rader.back();
}

// The table gives 15 rows and the blank row makes 16: it lands at index 9 and "ATF8" moves to
// index 10. The numbers in the comments below use this list.
void CBilForvarvData::CreateDefaultRows() {
    for (const ForvarvDefaultRow& row : kForvarvDefaultRows) {
        CForvarvsRad& rad = AddRad(std::make_unique<CForvarvsRad>(row.mask));
        rad.m_nTyp = row.typ;
        rad.m_strRadID = row.code;
        rad.m_strText = row.text;
    }
    ApplyBlankRowRule();
}

int CBilForvarvData::FindTyp(int typ) const {
    for (int i = 0; i < GetRadCount(); ++i)
        if (m_Rader[static_cast<size_t>(i)]->m_nTyp == typ) return i;
    return -1;
}

void CBilForvarvData::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

void CBilForvarvData::DetachViews() {
    // From here LayoutOwner does nothing, so the rows can still change after the dialog is gone.
    m_pOwner = nullptr;
    m_Notes.DetachDialog();
}

void CBilForvarvData::TakeContent(CBilForvarvData& other) {
    // Taking from itself would end with the clear below emptying the list.
    if (&other == this) return;
    // The rows change owner and the former rows of this part are destroyed, so pointers got
    // earlier from GetRad on this part are no longer good. The template and the dialog of this
    // part stay as they are.
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    other.m_Notes.CopyTo(m_Notes);
}

void CBilForvarvData::ApplyBlankRowRule() {
    if (FindTyp(CForvarvsRad::kTom) != -1) return;
    // Inserting before "ATF8" pushes it and the rows after it one place down, which leaves their
    // distance from the end unchanged. Without a deferred tax row nothing goes in.
    for (int i = GetRadCount() - 1; i >= 0; --i) {
        if (m_Rader[static_cast<size_t>(i)]->m_nTyp != CForvarvsRad::kUppskjutenSkatt) continue;
        auto blank = std::make_unique<CForvarvsRad>(1 << CForvarvsRad::kText);
        blank->m_nTyp = CForvarvsRad::kTom;
        m_Rader.insert(m_Rader.begin() + i, std::move(blank));
        LayoutOwner();
        return;
    }
}

void CBilForvarvData::ApplyOrderingRule() {
    const int first = FindTyp(CForvarvsRad::kTillgang);
    const int atf8 = FindTyp(CForvarvsRad::kUppskjutenSkatt);
    // The last asset or liability row, as the blank row stands between it and "ATF8". With "ATF8"
    // at 10 the rows 5 to 8 are sorted. The blank row must be in place first, so DeleteRow and
    // InsertRow apply that rule before this one.
    const int last = atf8 - 2;
    if (first != -1 && atf8 != -1 && last < GetRadCount()) {
        // Each place takes the row whose code stands first in the group
        // table among the rows from there on; rows of equal places keep
        // their order.
        for (int i = first; i <= last; ++i) {
            int lowest = ForvarvRadPosition(m_Rader[static_cast<size_t>(i)]->m_strRadID);
            for (int j = i + 1; j <= last; ++j) {
                const int position = ForvarvRadPosition(m_Rader[static_cast<size_t>(j)]->m_strRadID);
                if (position >= lowest) continue;
                // Moving the row, rather than swapping two, keeps the order of the rows it passes.
                // Positions 30, 10, 20, 10 become 10, 30, 20, 10 in the first round and 10, 10,
                // 20, 30 in the second.
                auto moved = std::move(m_Rader[static_cast<size_t>(j)]);
                m_Rader.erase(m_Rader.begin() + j);
                m_Rader.insert(m_Rader.begin() + i, std::move(moved));
                lowest = position;
            }
        }
    }
    // Marks the ends of each run of equal codes. For ATM1, ATM1, ATM4 the first row is not last
    // and the second is not first, while the third is both. GetCellText shows the title on the
    // first row of a run, and AdjustCellStyle draws the dotted line under the last.
    for (int i = 0; i < GetRadCount(); ++i) {
        CForvarvsRad& rad = *m_Rader[static_cast<size_t>(i)];
        rad.m_bFirst = true;
        rad.m_bLast = true;
        if (i > 0 && rad.m_strRadID == m_Rader[static_cast<size_t>(i - 1)]->m_strRadID) {
            rad.m_bFirst = false;
            m_Rader[static_cast<size_t>(i - 1)]->m_bLast = false;
        }
    }
    LayoutOwner();
}

CString CBilForvarvData::GetRadNamn(int row) const {
    const CForvarvsRad* rad = row >= 2 ? GetRad(row - 1) : nullptr;
    return rad ? ForvarvRadTitle(rad->m_strRadID) : CString();
}

void CBilForvarvData::BuildRadList(CString& codes, CString& titles) {
    codes.Empty();
    titles.Empty();
    CString assetCodes;
    CString assetTitles;
    // The two halves are built apart so that each loses its own exceptions before they are joined,
    // assets first. Every removal works on codes and titles together to keep the lists parallel.
    GetChildRadTexts('\n', FindRadIndex("T", false), assetCodes, assetTitles, true, true);
    RemoveRadWithChildren('\n', "ATF8", assetCodes, assetTitles);
    RemoveRadWithChildren('\n', "ATI4", assetCodes, assetTitles);
    CString debtCodes;
    CString debtTitles;
    GetChildRadTexts('\n', FindRadIndex("EKOS", false), debtCodes, debtTitles, true, true);
    RemoveRadWithChildren('\n', "AVS4", debtCodes, debtTitles);
    RemoveRadWithChildren('\n', "AVS5", debtCodes, debtTitles);
    ForvarvRemoveEquity(debtCodes, debtTitles);
    codes = assetCodes;
    titles = assetTitles;
    if (!debtCodes.IsEmpty()) {
        AppendWithSeparator(codes, '\n', debtCodes);
        AppendWithSeparator(titles, '\n', debtTitles);
    }
}

// Computations ---------------------------------------------------------------------

void CBilForvarvData::Recalc(int row, int col) {
    const int n = GetRadCount();
    const int index = row - 1;
    // With fewer than six rows the closing rows below would be looked for before the start of the
    // vector.
    if (index < 0 || index >= n || n < kSlutRader) return;
    // A new code can change the row's place in the order. The reference below is taken after the
    // sorting, so it means the row that now stands at the index.
    if (col == CForvarvsRad::kText && m_Rader[static_cast<size_t>(index)]->m_nTyp == CForvarvsRad::kTillgang)
        ApplyOrderingRule();
    CForvarvsRad& rad = *m_Rader[static_cast<size_t>(index)];
    CNum6E andel;
    CNum2E skattesats;
    // Without a template the share and the rate keep their initial state.
    if (m_pTempl) {
        andel = m_pTempl->m_Header.m_Andel;
        skattesats = m_pTempl->m_Header.m_Skattesats;
    }
    const CNum4 skattefaktor = PercentOf4(skattesats);
    auto skatt = [&skattefaktor](const CNum& amount) { return Multiply0(amount, skattefaktor); };

    // The acquired share of an equity row.
    if (rad.m_nTyp == CForvarvsRad::kEgetKapital && col == CForvarvsRad::kBelopp1) {
        // Both sides are emptied first, so an amount that changes sign leaves nothing on its
        // former side. With a share of 80 %, 500 gives 400 in "Debet" and -500 gives 400 in
        // "Kredit".
        rad.m_Debet.SetEmpty();
        rad.m_Kredit.SetEmpty();
        static const CNum0 kNoll(0);
        if (!rad.m_Belopp1.IsInvalid() && !(rad.m_Belopp1 < kNoll)) {
            rad.m_Debet.CopyFrom(PercentShare0(rad.m_Belopp1, andel));
            EmptyIfZero(rad.m_Debet);
        } else {
            // An invalid amount also comes here; it is not negated, and the share is taken of the
            // untouched number.
            CNum0 negated;
            if (rad.m_Belopp1.IsValid()) CNum::Negate(rad.m_Belopp1, negated);
            rad.m_Kredit.CopyFrom(PercentShare0(negated, andel));
        }
    }
    // The deferred tax of a surplus or an undervalue; the undervalue wins.
    if (rad.m_nTyp == CForvarvsRad::kTillgang) {
        // Typing on one side clears the other. At a rate of 20 %, a surplus of 1000 gives a tax of
        // 200 in column 1, and an undervalue of 1000 gives -200.
        if (col == CForvarvsRad::kDebet) {
            rad.m_Kredit.SetEmpty();
            rad.m_Belopp1.CopyFrom(skatt(rad.m_Debet));
        } else if (col == CForvarvsRad::kKredit) {
            rad.m_Debet.SetEmpty();
            CNum::Negate(skatt(rad.m_Kredit), rad.m_Belopp1);
        } else {
            // Reached when something other than the two sides changed, such as the tax rate. The
            // tax is worked out again from the side that is filled; with both sides empty, column
            // 1 keeps its amount.
            if (!rad.m_Debet.IsEmptyState()) rad.m_Belopp1.CopyFrom(skatt(rad.m_Debet));
            if (!rad.m_Kredit.IsEmptyState()) CNum::Negate(skatt(rad.m_Kredit), rad.m_Belopp1);
        }
    }

    // With 16 rows these are the indexes 10 to 15. The references hold only while no row is added
    // or removed, so the ordering has to be done before this point.
    const int last = n - 1;
    CForvarvsRad& atf8 = *m_Rader[static_cast<size_t>(last - 5)];
    CForvarvsRad& avs4 = *m_Rader[static_cast<size_t>(last - 4)];
    CForvarvsRad& summa = *m_Rader[static_cast<size_t>(last - 3)];
    CForvarvsRad& ati4 = *m_Rader[static_cast<size_t>(last - 2)];
    CForvarvsRad& avs5 = *m_Rader[static_cast<size_t>(last - 1)];
    CForvarvsRad& totalt = *m_Rader[static_cast<size_t>(last)];

    // The net deferred tax: an asset when negative, else a provision. A
    // hand-typed amount on either row stays until another row changes.
    if (index != last - 5 && index != last - 4) {
        // The tax amounts are signed, so they can offset each other. Taxes of 200 and -260 sum to
        // -60 and put 60 in the "Debet" of "ATF8"; 200 and -50 put 150 in the "Kredit" of "Avs4".
        CNum0E skatter;
        for (const auto& r : m_Rader)
            if (r->m_nTyp == CForvarvsRad::kTillgang) skatter += r->m_Belopp1;
        atf8.m_Debet.SetEmpty();
        atf8.m_Kredit.SetEmpty();
        avs4.m_Debet.SetEmpty();
        avs4.m_Kredit.SetEmpty();
        static const CNum0 kNoll(0);
        if (skatter.IsValid() && skatter < kNoll) {
            CNum::Negate(skatter, atf8.m_Debet);
        } else {
            avs4.m_Kredit = skatter;
        }
    }

    // The sums above "SUMMA", goodwill or negative goodwill, the totals.
    CNum0E debet;
    CNum0E kredit;
    // The range ends with "Avs4", so the net deferred tax just set is part of the sums. Placing it
    // later would leave goodwill one edit behind.
    for (int i = 0; i <= last - 4; ++i) {
        debet += m_Rader[static_cast<size_t>(i)]->m_Debet;
        kredit += m_Rader[static_cast<size_t>(i)]->m_Kredit;
    }
    summa.m_Debet = debet;
    summa.m_Kredit = kredit;
    CNum0E goodwill;
    CNum0E negativ;
    // With an invalid sum no difference is taken, and both results stay in their initial state.
    if (!debet.IsInvalid() && !kredit.IsInvalid()) {
        // "Debet" 900 against "Kredit" 1000 gives goodwill 100, and 900 against 700 gives negative
        // goodwill 200. Equal sums give a zero, which is emptied below.
        if (debet >= kredit) {
            debet.Sub(kredit, negativ);
        } else {
            kredit.Sub(debet, goodwill);
        }
        EmptyIfZero(goodwill);
        EmptyIfZero(negativ);
    }
    ati4.m_Debet.SetEmpty();
    ati4.m_Kredit.SetEmpty();
    avs5.m_Debet.SetEmpty();
    avs5.m_Kredit.SetEmpty();
    ati4.m_Debet = goodwill;
    avs5.m_Kredit = negativ;
    CNum0E totalDebet;
    CNum0E totalKredit;
    // "SUMMA" already contains the rows above it, so only the difference rows are added to it.
    // With 900 and 1000, goodwill 100 brings both totals to 1000.
    for (const CForvarvsRad* r : {&summa, &ati4, &avs5}) {
        totalDebet += r->m_Debet;
        totalKredit += r->m_Kredit;
    }
    totalt.m_Debet = totalDebet;
    totalt.m_Kredit = totalKredit;
}

void CBilForvarvData::RecalcAll() {
    // Column 1 makes equity rows take their share anew and asset rows their tax from the filled
    // side. The rounds for the other rows also set the net tax, so amounts typed by hand on "ATF8"
    // and "Avs4" are replaced.
    for (int row = 1; row <= GetRadCount(); ++row) Recalc(row, CForvarvsRad::kBelopp1);
}

// The grid --------------------------------------------------------------------------------

CString CBilForvarvData::GetCellText(int row, int col) {
    if (col < 0 || col >= CForvarvsRad::kKolumner) return CString();
    if (row == 0) return kForvarvTitles[col];
    const CForvarvsRad* rad = GetRad(row - 1);
    if (!rad) return CString();
    switch (col) {
    case CForvarvsRad::kText:
        // The later rows of a run leave the title out, so it is shown once for each code.
        if (!rad->m_bFirst) return CString();
        if (rad->m_strRadID.IsEmpty()) return rad->m_strText;
        return ForvarvRadTitle(rad->m_strRadID) + ForvarvFotnotMark(rad->m_strRadID);
    case CForvarvsRad::kBelopp1:
        if (rad->m_nTyp != CForvarvsRad::kEgetKapital && rad->m_nTyp != CForvarvsRad::kTillgang) return CString();
        return FormatBelopp(rad->m_Belopp1);
    case CForvarvsRad::kDebet: return FormatBelopp(rad->m_Debet);
    case CForvarvsRad::kKredit: return FormatBelopp(rad->m_Kredit);
    default: return rad->m_strFotnot;
    }
}

bool CBilForvarvData::SetCellText(int row, int col, const CString& text) {
    if (row <= 0 || col < 0 || col >= CForvarvsRad::kKolumner) return false;
    CForvarvsRad* rad = GetRad(row - 1);
    if (!rad) return false;
    // The row becomes an asset row before the switch, so that the checks on its kind below let the
    // text in.
    if (rad->m_nTyp == CForvarvsRad::kTom && !text.IsEmpty()) {
        rad->m_nTyp = CForvarvsRad::kTillgang;
        rad->m_nMask = CForvarvsRad::kTillgangMask;
    }
    const int typ = rad->m_nTyp;
    switch (col) {
    case CForvarvsRad::kText:
        if (!text.IsEmpty() && (typ == CForvarvsRad::kForvarvspris || typ == CForvarvsRad::kTillgang)) {
            CString codes;
            CString titles;
            BuildRadList(codes, titles);
            // The code is read at the place of the title, so this must be the same pair of lists
            // that GetChoiceList offers.
            const int line = FindField(titles, text, '\n', true);
            if (line < 0) return false;
            rad->m_strRadID = GetField(codes, line, '\n');
        }
        break;
    case CForvarvsRad::kBelopp1:
        if (typ == CForvarvsRad::kEgetKapital || typ == CForvarvsRad::kTillgang) ParseBelopp(rad->m_Belopp1, text);
        break;
    case CForvarvsRad::kDebet:
    case CForvarvsRad::kKredit:
        // This range depends on the numeric order of the kinds; renumbering them changes which
        // rows accept an amount.
        if (typ >= CForvarvsRad::kUppskjutenSkatt && typ <= CForvarvsRad::kTillgang)
            ParseBelopp(rad->GetBelopp(col), text);
        break;
    default: rad->m_strFotnot = text; break;
    }
    // If the blank row was just used, a new one goes in before "ATF8". The amounts are not
    // computed here; that is left to Recalc.
    ApplyBlankRowRule();
    return true;
}

bool CBilForvarvData::IsCellReadOnly(int row, int col) {
    // The title row has no CForvarvsRad behind it and so counts as read-only.
    const CForvarvsRad* rad = row > 0 ? GetRad(row - 1) : nullptr;
    return !rad || !rad->IsEditable(col);
}

int CBilForvarvData::GetCellType(int row, int col) { return col == CForvarvsRad::kText ? PTYPE_STRING : PTYPE_NUM0; }

bool CBilForvarvData::IsCellBold(int row, int col) { return row == GetRadCount() && col == CForvarvsRad::kText; }

bool CBilForvarvData::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    if (GetRadCount() == 0) return false;
    // Row 2 is the first equity row and row 6 the first row after the four equity rows. The
    // numbers are fixed, so a row added above them would misplace the captions.
    if (row == 2 && col == 0) note = "Förvärvat eget kapital";
    else if (row == 2 && col == 1) note = "Bel enl bokslut inkl OR";
    else if (row == 6 && col == 0) note = "Över-/undervärden ***)";
    else if (row == 6 && col == 1) note = "Varav uppskjuten skatt ***)";
    return !note.IsEmpty();
}

int CBilForvarvData::GetCellControlId(int row, int col) {
    const CForvarvsRad* rad = row > 0 ? GetRad(row - 1) : nullptr;
    if (rad && col == CForvarvsRad::kText && (rad->m_nTyp == CForvarvsRad::kTillgang || rad->m_nTyp == CForvarvsRad::kTom))
        return kGrid2ComboList;
    return kGrid2EditControl;
}

CString CBilForvarvData::GetChoiceList(int row, int col) {
    if (col != CForvarvsRad::kText) return CString();
    CString codes;
    CString titles;
    BuildRadList(codes, titles);
    return titles;
}

int CBilForvarvData::GetColumnWidthPercent(int col) {
    // The four widths make 53 percent. The text column returns 0 because it is the stretch column
    // and takes what is left.
    switch (col) {
    case CForvarvsRad::kBelopp1: return 17;
    case CForvarvsRad::kDebet:
    case CForvarvsRad::kKredit: return 15;
    case CForvarvsRad::kFotnot: return 6;
    default: return 0;
    }
}

bool CBilForvarvData::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    const int n = GetRadCount();
    if (col < 0 || col > 1 || row < 0 || row > n) return false;
    // Rows 2 to n - 6 keep both columns apart, since column 1 holds an amount there. With 16 rows,
    // the title row, row 1 and rows 11 to 16 are joined.
    if (row > 1 && row < n - kSlutRader + 1) return false;
    range = CGridRange(gridRow, 1, gridRow, 2);
    return true;
}

void CBilForvarvData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    // Data rows count from 1, so the last row is n itself: with 16 rows "ATF8" is 11, "SUMMA" 13,
    // "ATI4" 14 and "TOTALT" 16.
    const int n = GetRadCount();
    const int atf8 = n - 5;
    const int summa = n - 3;
    const int ati4 = n - 2;
    const int totalt = n;
    if (row == 0) style.borderTop = kBorderSolid;
    if (row == 1 || row == summa || row == totalt) {
        style.borderTop = kBorderSolid;
        style.borderBottom = kBorderSolid;
    } else if (row == atf8) {
        style.borderTop = kBorderSolid;
        style.borderBottom = kForvarvDotted;
    } else if (row == ati4) {
        style.borderBottom = kForvarvDotted;
    } else if (row >= 2 && row <= n - 7) {
        if (const CForvarvsRad* rad = GetRad(row - 1); rad && rad->m_bLast) style.borderBottom = kForvarvDotted;
    }
    style.borderLeft = col == CForvarvsRad::kKredit ? kForvarvDotted : kBorderSolid;
    if (col == CForvarvsRad::kFotnot) style.borderRight = kBorderSolid;
}

void CBilForvarvData::DeleteRow(int row) {
    if (!MayDeleteAt(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - 1));
    ApplyBlankRowRule();
    ApplyOrderingRule();
    // Row 1 is the price row, which has no amounts of its own to derive; the call serves to renew
    // the net tax, the sums and the totals.
    if (m_pOwner) Recalc(1, CForvarvsRad::kBelopp1);
    RefreshActiveCellControl();
}

void CBilForvarvData::InsertRow(int row, bool copy) {
    if (!MayInsertAt(row)) return;
    if (!copy) {
        // Grid numbers are one above data numbers. With 16 rows GetRowCount is 17, so grid row 11
        // is chosen, which is data row 10, the blank row.
        if (m_grid) (void)m_grid->SetCurrentCell(GetRowCount() - 6, CForvarvsRad::kText + 1);
        return;
    }
    const CForvarvsRad& source = *m_Rader[static_cast<size_t>(row - 1)];
    // Only an asset or liability row has a code to copy.
    if (source.m_nTyp != CForvarvsRad::kTillgang) return;
    auto added = std::make_unique<CForvarvsRad>(CForvarvsRad::kTillgangMask);
    added->m_strRadID = source.m_strRadID;
    added->m_nTyp = source.m_nTyp;
    // Data row r stands at index r - 1, so inserting at r puts the copy just below its source. The
    // ordering keeps it there, because rows with equal codes are not moved past each other.
    m_Rader.insert(m_Rader.begin() + row, std::move(added));
    ApplyBlankRowRule();
    ApplyOrderingRule();
    Recalc(1, CForvarvsRad::kBelopp1);
}

// The record ---------------------------------------------------------------------------------

void CBilForvarvData::Save(CPCacheFile& file) const {
    // Load reads in this same order: count, rows, notes. A change here needs the same change
    // there.
    file.WriteInt(GetRadCount());
    for (const auto& rad : m_Rader) rad->Save(file);
    m_Notes.Save(file);
}

bool CBilForvarvData::Load(CRecordReader& in) {
    int32_t count = 0;
    if (!in.ReadCount(count, CForvarvsRad::kMinRecordBytes)) return false;
    // Everything is read into this separate part, and TakeContent runs only when the last read has
    // succeeded. A record that breaks off halfway therefore leaves the current rows and notes
    // untouched.
    CBilForvarvData read;
    for (int32_t i = 0; i < count; ++i)
        if (!read.AddRad(std::make_unique<CForvarvsRad>()).Load(in)) return false;
    if (!read.m_Notes.Load(in)) return false;
    TakeContent(read);
    return true;
}
