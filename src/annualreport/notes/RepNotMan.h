// The numbering of the notes of a data document: every heading with the
// note mark gets a number by its place in the document (depth first, a
// heading before its sub-headings, from 1, without gaps), and the
// statements ask which notes refer to one of their rows.
#pragma once

#include <vector>

#include "annualreport/document/RepVisitor.h"

class CBaseBokfData;
class CPrintData;

class CRepNotMan : public CRepVisitorBase {
public:
    // The data document to number; not owned.
    void SetDocument(CReportDoc* doc) { m_pDoc = doc; }
    CReportDoc* GetDocument() const { return m_pDoc; }
    // Empties the note list and numbers the bound document afresh.
    void Renumber();

    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rub) override;

    // The numbers of every note whose definition refers to the row, in note
    // order, each note once; the array stays valid until the next question.
    const std::vector<unsigned>& GetNoteNumbersFor(int rowId);
    // "1,3,4"; empty for no numbers.
    static CString FormatNoteNumbers(const std::vector<unsigned>& numbers);

    // Prints the heading block above amount columns through the data: the
    // title in the heading font and a rule, then "Belopp i" the unit of the
    // report's group, "Not" over the note column (flags bit 4) and the
    // report group's periods of the group (group) or of the parent company,
    // with the previous year's only when its dates are set (none without a
    // report's group); closingDates prints the closing dates alone (a
    // balance sheet). A closing rule ends it. 1.
    static int BuildNoteHeading(const CBaseBokfData* report, bool group, int flags, CPrintData* data,
                                bool closingDates, const CString& title, int style);
    // The heading block of a statement printed with the template
    // printout's flags (BrRrMallFlags): the group's or the parent company's
    // periods by kMallSamtrak, a balance sheet (no kMallResultat) with the
    // closing dates alone.
    static void BuildStatementHeading(const CBaseBokfData* report, int flags, CPrintData& data,
                                      const CString& title);

    int GetNoteCount() const { return static_cast<int>(m_notes.size()); }
    // Null outside the list.
    CReportRub* GetNote(int index) const;

private:
    // Numbers the heading when it is a note.
    void Number(CReportRub& rub);

    std::vector<CReportRub*> m_notes;
    std::vector<unsigned> m_answer;
    int m_nNextNumber = 1;
    CReportDoc* m_pDoc = nullptr;
};
