/*
 * Builds the title and code lists from which a row is picked in this worksheet, and turns a picked
 * title back into a code, or a code into a title or position. The list builders clear both outputs
 * first, then add to them in pairs, so that a line number in one list is valid in the other.
 * Everything is read from GetSamtrakData at the time of the call.
 */
#include "worksheets/elimdb/ElimDbRadList.h"

#include "foundation/format/TextUtil.h"
#include "model/columns/RadFunktioner.h"
#include "model/data/SamtrakData.h"

namespace {

// The rows a voucher may book under the row with the code (or at the
// index), appended to both lists.
void AppendElimDbChildRows(int index, CString& titles, CString& codes) {
    CString childCodes;
    CString childTitles;
    // This call takes codes before titles, the reverse of this function's own parameters. All are
    // CString references, so a swap would still compile.
    GetChildRadTexts('\n', index, childCodes, childTitles, true, true);
    if (childCodes.IsEmpty()) return;
    AppendWithSeparator(codes, '\n', childCodes);
    AppendWithSeparator(titles, '\n', childTitles);
}

}  // namespace

void BuildElimDbForstaRadList(CString& titles, CString& codes) {
    titles.Empty();
    codes.Empty();
    if (!GetSamtrakData()) return;
    AppendElimDbChildRows(FindRadIndex("T", false), titles, codes);
    CString equityTitles;
    CString equityCodes;
    AppendElimDbChildRows(FindRadIndex("EKoS", false), equityTitles, equityCodes);
    // "EK" and the rows under it belong to the equity section.
    CString ekCodes;
    CString ekTitles;
    GetChildRadTexts('\n', FindRadIndex("EK", false), ekCodes, ekTitles, true, true);
    CString keptTitles;
    CString keptCodes;
    const int count = CountFields(equityCodes, '\n', true);
    for (int i = 0; i < count; ++i) {
        const CString code = GetField(equityCodes, i, '\n');
        // If "EKoS" gives A, EK, B and C, and B lies under "EK", only A and C are kept. The code
        // and title are taken at the same i to stay paired.
        if (code.CompareNoCase("EK") == 0 || FindToken(ekCodes, code, '\n') >= 0) continue;
        AppendWithSeparator(keptCodes, '\n', code);
        AppendWithSeparator(keptTitles, '\n', GetField(equityTitles, i, '\n'));
    }
    if (!keptCodes.IsEmpty()) {
        AppendWithSeparator(codes, '\n', keptCodes);
        AppendWithSeparator(titles, '\n', keptTitles);
    }
}

void BuildElimDbEKRadList(CString& titles, CString& codes) {
    titles.Empty();
    codes.Empty();
    if (!GetSamtrakData()) return;
    AppendElimDbChildRows(FindRadIndex("EK", false), titles, codes);
}

void BuildElimDbRRRadList(CString& titles, CString& codes) {
    titles.Empty();
    codes.Empty();
    const CSamtrakData* group = GetSamtrakData();
    // Row 0 is used directly instead of being looked up by code, so the table must have at least
    // one row.
    if (!group || group->m_KolumnHanterare.GetCommonCellCount() <= 0) return;
    AppendElimDbChildRows(0, titles, codes);
}

CString ElimDbCodeOfTitle(const CString& titles, const CString& codes, const CString& title) {
    if (title.IsEmpty()) return CString();
    // The line number is found in titles and used in codes, so both lists must come from the same
    // build call.
    const int line = FindField(titles, title, '\n', true);
    return line < 0 ? CString() : GetField(codes, line, '\n');
}

CString ElimDbRadTitle(const CString& code) {
    const CSamtrakData* group = GetSamtrakData();
    CString title;
    if (group && !code.IsEmpty()) (void)group->m_KolumnHanterare.GetRadText(code, title);
    return title;
}

int ElimDbRadPosition(const CString& code) {
    const CSamtrakData* group = GetSamtrakData();
    return group && !code.IsEmpty() ? group->m_KolumnHanterare.FindRadId(code) : -1;
}
