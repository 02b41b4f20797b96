/*
 * Turns headings, tables and body texts into matrix rows in the order the walk meets them.
 * VisitRub adds its heading row first and then lets the base class walk the section, so rows added
 * by VisitTabell and VisitText land below it; a heading that gained nothing is removed again. The
 * two share m_nLastLevel, which gives table rows their indent, so a heading has to be visited
 * before its tables.
 */
#include "areditor/matrix/MatrixVisitor.h"

#include <algorithm>
#include <vector>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellRad.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/format/MatrixFields.h"
#include "areditor/matrix/MatrixData.h"

namespace {

// VisitRub passes level - 1, which is -1 for level 0; a negative count gives no indent.
CString MatrixVisitIndent(int count) { return CString(' ', std::max(count, 0)); }

CString MatrixVisitTrimLeft(const CString& text) {
    CString trimmed = text;
    trimmed.TrimLeft();
    return trimmed;
}

bool MatrixVisitHasId(const std::vector<CString>& ids, const CString& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void CRepVisitorMatrix::VisitRub(CReportRub& rub) {
    const int level = rub.GetLevel();
    m_nLastLevel = level;
    const CString title = rub.GetTitle(1);
    // The row is added on trial: its number later tells whether anything followed it and, if it
    // stays, where the section starts.
    const int row = m_matrix.AddRow(CString(), MatrixVisitIndent(level - 1) + title, level - 1, 0);
    CRepVisitorAllData::VisitRub(rub);
    // A section without fields leaves nothing.
    if (m_matrix.GetLogicalRowCount() == row + 1) {
        m_matrix.RemoveLastRow();
        return;
    }
    // A heading nested in this one has overwritten m_nLastLevel by now, so the test looks at the
    // heading visited last, not at this one.
    if (m_nLastLevel == 2 || m_nLastLevel == 3) m_matrix.AddRow(CString(), CString(), -1, 0);
    CRubrik entry;
    entry.m_strTitle = title;
    entry.m_nFirstRow = row;
    entry.m_nLevel = level;
    entry.m_pRub = &rub;
    m_matrix.AddRubrik(entry);
}

void CRepVisitorMatrix::VisitTabell(CRepTabell& tabell) {
    const int level = m_nLastLevel;
    // Ids count once per table: a repeated field adds no row, and leaves the held sub-headings and
    // the sum flags as they are.
    std::vector<CString> ids;
    std::vector<CMatrixDelRubrik> pending;
    CString buffer;
    int bufferRow = -1;
    uint8_t bufferNoSum = 0;
    bool partFlag = false;
    bool sumFlag = false;
    for (int r = 0; r < tabell.GetRowCount(); ++r) {
        const CRepTabellRad* row = tabell.GetRow(r);
        if (!row) continue;
        // A row printed without amounts becomes a sub-heading when the next
        // row does not take it over.
        const CString held = MatrixVisitTrimLeft(buffer);
        // The first table row (bufferRow 0) is never held as a sub-heading.
        if (!held.IsEmpty() && bufferRow > 0 && bufferRow < r) {
            CMatrixDelRubrik sub;
            sub.m_strText = held;
            sub.m_nLevel = level;
            sub.m_bNoSum = bufferNoSum;
            pending.push_back(sub);
        }
        buffer.Empty();
        const CString rowText = row->GetCellText(0);
        const uint8_t noSum = row->m_nNotInSum == 1 ? 1 : 0;
        if (row->m_nSubHeading == 1) {
            buffer = rowText;
            bufferRow = r;
            bufferNoSum = noSum;
        }
        const CString text = MatrixVisitIndent(level) + rowText;
        for (int c = 0; c < row->GetCellCount(); ++c) {
            const CString cell = row->GetCellText(c);
            int position = 0;
            for (;;) {
                const CString token = NextFieldToken(cell, position);
                if (position < 0) break;
                CString id;
                if (token.CompareNoCase("#DELSUM#") == 0) {
                    // A part sum needs a new field row since the previous one, so of two #DELSUM#
                    // in succession only the first gives a row. #SUM# has a flag of its own and
                    // does not reset this one.
                    if (!partFlag) continue;
                    pending.clear();
                    buffer.Empty();
                    m_matrix.AddRow(token, text, -1, noSum);
                    partFlag = false;
                } else if (token.CompareNoCase("#SUM#") == 0) {
                    if (!sumFlag) continue;
                    pending.clear();
                    buffer.Empty();
                    m_matrix.AddRow(token, text, -1, noSum);
                    sumFlag = false;
                } else if (GetMatrixFieldId(token, id) && !MatrixVisitHasId(ids, id)) {
                    for (const CMatrixDelRubrik& sub : pending)
                        m_matrix.AddRow(CString(), sub.m_strText, sub.m_nLevel, sub.m_bNoSum);
                    pending.clear();
                    // Without this the row's own text would be held as a sub-heading on the next
                    // turn, though it already stands as a field row.
                    buffer.Empty();
                    ids.push_back(id);
                    m_matrix.AddRow(id, text, -1, noSum);
                    partFlag = true;
                    sumFlag = true;
                }
            }
        }
    }
}

void CRepVisitorMatrix::VisitText(CRepText& text) {
    std::vector<CString> ids;
    // Both variants share one id list, so a field named in both gives a single row.
    for (const CString* variant : {&text.GetText1(), &text.GetText2()}) {
        int position = 0;
        for (;;) {
            const CString token = NextFieldToken(*variant, position);
            if (position < 0) break;
            CString id;
            if (!GetMatrixFieldId(token, id) || MatrixVisitHasId(ids, id)) continue;
            ids.push_back(id);
            m_matrix.AddRow(id, CString(), -2, 0);
        }
    }
}
