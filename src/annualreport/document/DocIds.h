// The ids of a report's documents: template documents carry ids beginning
// with "S", the user's own documents "E" and a number; a new own document
// gets the number after the highest one of its report.
#pragma once

#include <vector>

#include "annualreport/document/RepVisitor.h"
#include "platform/CString.h"

class CReportDoc;

// Whether the heading's document id is an own-document id ("E...").
bool IsOwnDocId(const CReportRub& rub);
// The number of an own-document id: the digits after the "E" within the
// int range; 0 for any other text.
int OwnDocIdNumber(const CString& docId);

// The highest own-document number over every heading at every level.
class CRepVisitorGetMaxID : public CRepVisitorAllData {
public:
    // Headings only: the walk chooses no alternative on the way.
    void VisitRub(CReportRub& rub) override;
    int GetHighest() const { return m_nHighest; }
    // Whether some heading carries the own-document number.
    bool IsUsed(int number) const;

private:
    int m_nHighest = 0;
    std::vector<int> m_used;
};

// The highest own-document number of the document (none: 0).
int GetMaxDocId(CReportDoc* doc);
// A heading without a document id gets the next own-document id of the
// document (none: the first); when the highest number the ids can hold is
// taken, the lowest free one.
void AssignNewDocId(CReportDoc* doc, CReportRub& rub);
