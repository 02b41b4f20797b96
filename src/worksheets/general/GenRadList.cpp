/*
 * Builds the row choices for the general voucher's grids and converts between company names and
 * ids. BuildGenRadList turns an elimination type's name into its id, looks up the codes suggested
 * for that id and section in a fixed table, and then adds the group table's own rows after the
 * dashes. Titles and codes must grow in step, because a line number in one list has to mean the
 * same row in the other. The public functions that need the open group have a fallback for when
 * there is none.
 */
#include "worksheets/general/GenRadList.h"

#include <vector>

#include "model/columns/RadFunktioner.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifRad.h"

namespace {

constexpr int kGenDashCount = 132;
constexpr int kRrKostnadsslag = 1;

// The suggestions of one elimination type.
struct GenSuggestion {
    int elimTyp;
    const char* balans;
    const char* rrFunktion;     // income statement by function
    const char* rrKostnadsslag; // income statement by type of cost
};

// Each string holds row codes separated by line feeds, and "" means the type suggests nothing in
// that section. The lookup stops at the first match, so a second entry with the same id would
// never be found.
constexpr GenSuggestion kGenSuggestions[] = {
    {100, "", "NO\nKSV", "NOI\nROFI\nROFE"},
    {101, "ATF2\nOTKF3\nLS5\nKS6", "", ""},
    {102, "", "", "Fin3I\nFin4I\nFin5I"},
    {103, "OTVL1\nOTVL3\nAvs4\nEKFR1\nATM1\nATM3\nATM5\nATF2\nOTKF3\nLS5\nKS6", "NO\nKSV\nUskatt",
     "NOI\nROFI\nROFE\nFin3I\nFin4I\nFin5I\nUskatt"},
    {200, "OTVL1\nOTVL3\nEKFR1\nAvs4", "Uskatt", "ROFI\nROFE\nUskatt"},
    {201, "OTVL1\nOTVL2\nOTVL3\nOTVL4\nOTVL5\nOTVL6", "", ""},
    {202, "ATM1\nATM3\nATM5", "", ""},
    {203, "EKFR1", "RFDb", "RFDb"},
    {204, "EKB4\nEKBR1\nEKBR2\nEKBR3\nEKFR1\nEKFR3\nMIN", "MinAnd", "MinAnd"},
    {205, "ATF3\nEKFR1\nEKBR2\nEKFR2", "AIR\nFin2\nSkatt\nUskatt", "AIR\nFin2\nSkatt\nUskatt"},
    {206, "EKFR1", "Fin1", "Fin1"},
};

// The rows under the row with the code that a voucher may book.
void AppendChildRows(int index, CString& titles, CString& codes) {
    CString childCodes;
    CString childTitles;
    GetChildRadTexts('\n', index, childCodes, childTitles, true, true);
    // Without codes neither list is touched, so they stay equally long.
    if (childCodes.IsEmpty()) return;
    AppendWithSeparator(codes, '\n', childCodes);
    AppendWithSeparator(titles, '\n', childTitles);
}

}  // namespace

CString GenDashLine() { return CString('-', kGenDashCount); }

CString GenSuggestedRowCodes(int elimTyp, bool balans, int rrTyp) {
    for (const GenSuggestion& s : kGenSuggestions) {
        if (s.elimTyp != elimTyp) continue;
        if (balans) return s.balans;
        // Type 100 gives NOI, ROFI and ROFE when rrTyp is 1, and NO and KSV for other values.
        return rrTyp == kRrKostnadsslag ? s.rrKostnadsslag : s.rrFunktion;
    }
    return CString();
}

void BuildGenRadList(const CString& elimTypNamn, bool balans, CString& titles, CString& codes) {
    titles.Empty();
    codes.Empty();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    if (const CElimineringTypInfo* typ = group->GetElimTypes().FindByName(elimTypNamn)) {
        const CString suggested = GenSuggestedRowCodes(typ->m_nID, balans, group->m_nRRTyp);
        int position = 0;
        // The tokenizer moves the position forward, and a negative position ends the loop. An
        // empty suggestion never enters it.
        while (position >= 0 && position < suggested.GetLength()) {
            const CString code = GetNextToken(suggested, position, '\n');
            CString title;
            // A code the group table lacks is still listed. Its title becomes a blank, so the two
            // lists keep the same number of lines.
            if (!group->m_KolumnHanterare.GetRadText(code, title)) title = " ";
            codes += code + "\n";
            titles += title + "\n";
        }
        // A known type gets the dashes even when it suggests nothing; an unknown type gets none.
        codes += GenDashLine();
        titles += GenDashLine();
    }
    if (balans) {
        AppendChildRows(FindRadIndex("T", false), titles, codes);
        AppendChildRows(FindRadIndex("EKOS", false), titles, codes);
    } else {
        // The first row is used only if the table has rows; otherwise the index passed is -1.
        AppendChildRows(group->m_KolumnHanterare.GetCommonCellCount() > 0 ? 0 : -1, titles, codes);
    }
}

int GenCompanyId(const CString& name) {
    const CSamtrakData* group = GetSamtrakData();
    const int id = group ? group->m_BolagHanterare.FindBolagIndex(name) : -1;
    // A company of the group that is itself named "Samtrak" wins over the group's own id.
    if (id != -1) return id;
    return name.CompareNoCase("Samtrak") == 0 ? CVerifRad::kSamtrak : CVerifRad::kIngetBolag;
}

CString GenCompanyName(int id) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return id == CVerifRad::kSamtrak ? CString("Samtrak") : CString();
    return group->m_BolagHanterare.GetBolagNamn(id);
}

CString GenRadTitle(const CString& code) {
    const CSamtrakData* group = GetSamtrakData();
    CString title;
    if (group && !code.IsEmpty()) (void)group->m_KolumnHanterare.GetRadText(code, title);
    return title;
}
