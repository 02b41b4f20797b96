#include "annualreport/document/DocIds.h"

#include <algorithm>
#include <climits>

#include "annualreport/document/RepNotDef.h"
#include "annualreport/document/ReportDoc.h"
#include "foundation/format/StrUtil.h"

int OwnDocIdNumber(const CString& docId) {
    if (docId.IsEmpty() || docId[0] != 'E') return 0;
    const CString digits = docId.Mid(1);
    // A text with a blank, a sign or more than the int range holds is no
    // number.
    for (int i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < '0' || digits[i] > '9') return 0;
    int number = 0;
    return ParseNoteRowId(digits, number) ? number : 0;
}

bool IsOwnDocId(const CReportRub& rub) { return !rub.m_strDocId.IsEmpty() && rub.m_strDocId[0] == 'E'; }

void CRepVisitorGetMaxID::VisitRub(CReportRub& rub) {
    if (IsOwnDocId(rub)) {
        const int number = OwnDocIdNumber(rub.m_strDocId);
        m_nHighest = std::max(m_nHighest, number);
        m_used.push_back(number);
    }
    for (CRepRubIter it = rub.GetSubRubIter(); CReportRub* sub = it.Current(); it.Next()) VisitRub(*sub);
}

bool CRepVisitorGetMaxID::IsUsed(int number) const {
    return std::find(m_used.begin(), m_used.end(), number) != m_used.end();
}

int GetMaxDocId(CReportDoc* doc) {
    if (!doc) return 0;
    CRepVisitorGetMaxID visitor;
    visitor.VisitDoc(*doc);
    return visitor.GetHighest();
}

void AssignNewDocId(CReportDoc* doc, CReportRub& rub) {
    if (!rub.m_strDocId.IsEmpty()) return;
    CRepVisitorGetMaxID visitor;
    if (doc) visitor.VisitDoc(*doc);
    int number = visitor.GetHighest();
    if (number < INT_MAX) {
        ++number;
    } else {
        // The highest number the ids can hold is taken: the lowest free one,
        // so that the new id is a number and differs from every other.
        number = 1;
        while (visitor.IsUsed(number)) ++number;
    }
    rub.m_strDocId = FormatString("E%d", number);
}
