/*
 * Numbers the notes of a report document and answers which of them refer to a row. Renumber clears
 * the list and walks the headings; Number gives a marked heading the next number and appends it,
 * so list order is number order and answers come out rising. The list holds plain pointers, so
 * Renumber has to run again after headings are added, removed or moved, before the next question.
 */
#include "annualreport/notes/RepNotMan.h"

#include "annualreport/document/ReportDoc.h"
#include "foundation/format/StrUtil.h"

void CRepNotMan::Renumber() {
    m_notes.clear();
    if (m_pDoc) VisitDoc(*m_pDoc);
}

void CRepNotMan::Number(CReportRub& rub) {
    if (!rub.m_nNoteMark) return;
    m_notes.push_back(&rub);
    rub.m_nNoteNumber = m_nNextNumber++;
    rub.SetModified();
}

void CRepNotMan::VisitDoc(CReportDoc& doc) {
    // The counter is reset here but the list is emptied in Renumber, so numbering has to start
    // from Renumber.
    m_nNextNumber = 1;
    for (CRepRubIter it = doc.GetRubIter(); CReportRub* rub = it.Current(); it.Next()) {
        Number(*rub);
        VisitRub(*rub);
    }
}

void CRepNotMan::VisitRub(CReportRub& rub) {
    for (CRepRubIter it = rub.GetSubRubIter(); CReportRub* sub = it.Current(); it.Next()) {
        Number(*sub);
        VisitRub(*sub);
    }
}

const std::vector<unsigned>& CRepNotMan::GetNoteNumbersFor(int rowId) {
    m_answer.clear();
    // A reference whose row was not found holds -1; no row asks with it.
    if (rowId < 0) return m_answer;
    for (CReportRub* note : m_notes) {
        // GetNotDef points the definition at its heading first.
        if (note->GetNotDef().HasReference(rowId)) m_answer.push_back(static_cast<unsigned>(note->m_nNoteNumber));
    }
    return m_answer;
}

CString CRepNotMan::FormatNoteNumbers(const std::vector<unsigned>& numbers) {
    CString text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i) text += ",";
        text += FormatString("%u", numbers[i]);
    }
    return text;
}

CReportRub* CRepNotMan::GetNote(int index) const {
    if (index < 0 || index >= GetNoteCount()) return nullptr;
    return m_notes[static_cast<size_t>(index)];
}
