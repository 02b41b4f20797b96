/*
 * Builds the choices for the item grid and translates between the ids or codes that are stored and
 * the names or titles that are shown. The row list consists of two texts, titles and codes, in
 * which line n of one belongs to line n of the other, so each step appends to both. Everything is
 * looked up in the open group; without one the lists stay empty.
 */
#include "worksheets/intragroup/IntMellHavRadList.h"

#include "foundation/format/TextUtil.h"
#include "model/columns/RadFunktioner.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifRad.h"

namespace {

constexpr int kImhDashCount = 132;

struct ImhSuggestion {
    int elimTyp;
    const char* codes;
};

// The balance-sheet rows each elimination type suggests for intra-group
// balances; the types not named suggest none.
constexpr ImhSuggestion kImhSuggestions[] = {
    {101, "ATF2\nOTKF3\nLS5\nKS6"},
    {103, "OTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\nKS6"},
    {200, "OTVL1\nOTVL3\nEKFR1\nAvs4"},
    {201, "OTVL1\nOTVL2\nOTVL3\nOTVL4\nOTVL5\nOTVL6"},
    {202, "ATM1\nATM3\nATM5"},
    {203, "EKFR1"},
    {204, "EKB4\nEKBR1\nEKBR2\nEKBR3\nEKFR1\nEKFR3\nMIN"},
    {205, "ATF3\nEKFR1\nEKBR2\nEKFR2"},
    {206, "EKFR1"},
};

// The rows under the row at index that a voucher may book, as the general
// voucher lists them.
void ImhAppendChildRows(int index, CString& titles, CString& codes) {
    CString childCodes;
    CString childTitles;
    GetChildRadTexts('\n', index, childCodes, childTitles, true, true);
    // Both lists grow here or neither does, which keeps their lines paired.
    if (childCodes.IsEmpty()) return;
    AppendWithSeparator(codes, '\n', childCodes);
    AppendWithSeparator(titles, '\n', childTitles);
}

}  // namespace

CString IntMellHavDashLine() { return CString('-', kImhDashCount); }

CString IntMellHavSuggestedCodes(int elimTyp) {
    // A type missing from the table falls through to an empty text, and the caller then leaves out
    // the dashes too.
    for (const ImhSuggestion& s : kImhSuggestions)
        if (s.elimTyp == elimTyp) return s.codes;
    return CString();
}

void BuildIntMellHavRadList(const CString& elimTypNamn, CString& titles, CString& codes) {
    titles.Empty();
    codes.Empty();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    if (const CElimineringTypInfo* typ = group->GetElimTypes().FindByName(elimTypNamn)) {
        const CString suggested = IntMellHavSuggestedCodes(typ->m_nID);
        if (!suggested.IsEmpty()) {
            int position = 0;
            while (position >= 0 && position < suggested.GetLength()) {
                const CString code = GetNextToken(suggested, position, '\n');
                CString title;
                // A code the table lacks keeps its line, blank.
                if (!group->m_KolumnHanterare.GetRadText(code, title)) title = " ";
                // Each suggestion ends with its own line feed, so the dashes can follow directly.
                // Type 202 gives ATM1, ATM3, ATM5 and the dashes: four lines in each list.
                codes += code + "\n";
                titles += title + "\n";
            }
            // The dashes go into the codes as well; with titles alone, all later lines would be
            // one off.
            codes += IntMellHavDashLine();
            titles += IntMellHavDashLine();
        }
    }
    ImhAppendChildRows(FindRadIndex("T", false), titles, codes);
    ImhAppendChildRows(FindRadIndex("EKOS", false), titles, codes);
}

int IntMellHavBolagId(const CString& name) {
    const CSamtrakData* group = GetSamtrakData();
    const int id = group ? group->m_BolagHanterare.FindBolagIndex(name) : -1;
    // A real company is tried first, so one actually named "Samtrak" wins over the group itself.
    if (id != -1) return id;
    return name.CompareNoCase("Samtrak") == 0 ? CVerifRad::kSamtrak : CVerifRad::kIngetBolag;
}

CString IntMellHavBolagNamn(int id) {
    const CSamtrakData* group = GetSamtrakData();
    // Without a group only the group's own name can be given; a company id yields an empty text.
    if (!group) return id == CVerifRad::kSamtrak ? CString("Samtrak") : CString();
    return group->m_BolagHanterare.GetBolagNamn(id);
}

CString IntMellHavRadTitle(const CString& code) {
    const CSamtrakData* group = GetSamtrakData();
    CString title;
    if (group && !code.IsEmpty()) (void)group->m_KolumnHanterare.GetRadText(code, title);
    return title;
}
