// A heading of the annual report as the note-link dialog (227) sees it:
// the document exists when there is a heading, the numbered flag is the
// heading's note mark, and the references are those of its note
// definition by the rows' unique ids. The dialog changes nothing before
// its OK.
#pragma once

#include "annualreport/notes/NoteLinkDocument.h"

class CReportRub;

class CRepNoteLinkAdapter : public CNoteLinkDocument {
public:
    // No heading: a document not created yet.
    explicit CRepNoteLinkAdapter(CReportRub* heading) : m_pRub(heading) {}

    bool Exists() const override { return m_pRub != nullptr; }
    bool IsNumbered() const override;
    void SetNumbered(bool numbered) override;
    // A key beyond the ids a row can have is never referred to.
    bool HasReference(unsigned key) const override;
    void AddReference(unsigned key) override;
    void RemoveReference(unsigned key) override;
    // Records a change on the heading.
    void SetModified() override;

private:
    CReportRub* m_pRub;
};
