/*
 * Answers the closing check from the report context, which is asked for anew at each question;
 * without a document the answer is empty. Notes come from the note manager after renumbering. The
 * walk refreshes the report's fields first, then sends a visitor through the document that appends
 * one item per heading or table and computes a table before it sums the marked cells.
 */
#include "annualreport/values/ArCheckReport.h"

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/notes/RepNotMan.h"
#include "annualreport/values/TableSums.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"

namespace {

CheckReportNote CheckNoteOf(CReportRub& rub) {
    CheckReportNote note;
    note.id = rub.m_strDocId;
    note.title = rub.GetName();
    note.references = rub.GetNotDef().GetIdText();
    return note;
}

// Adds a marked cell's computed value; a value that is no number counts 0.
void CheckAddMarked(const CString& value, bool& found, CNum0& sum) {
    // Set before parsing, so a marked cell without a number still tells "marked, sum 0" apart from
    // "nothing marked": cells "12" and "abc" give found with 12.
    found = true;
    CNum0 amount;
    if (!amount.Parse(value, CNum::kCharProcess, CNum::kCharProcess) || !amount.IsValid()) return;
    CNum0 next;
    sum.Add(amount, next);
    sum = next;
}

class CRepVisitorCheckWalk : public CRepVisitorAllData {
public:
    // The row maps are built once here and serve each table of the walk.
    CRepVisitorCheckWalk(bool group, const CArReportContext& report)
        : m_bGroup(group), m_report(report), m_KontoBuf(report.group) {
        m_RadIds.BuildRadMaps(report.group);
    }

    void VisitRub(CReportRub& rub) override {
        CheckReportItem item;
        item.kind = CheckReportItem::kHeading;
        item.isNote = rub.m_nNoteMark != 0;
        if (item.isNote) item.note = CheckNoteOf(rub);
        m_items.push_back(item);
        // The base visit comes after the heading is stored, so tables reached through it land
        // behind their heading.
        CRepVisitorAllData::VisitRub(rub);
    }

    // Sums are computed first because the loop reads the cells' computed m_strValue. A table
    // without marks still adds an item, with both flags false.
    void VisitTabell(CRepTabell& tabell) override {
        (void)ComputeSums(tabell, m_KontoBuf, m_RadIds, &m_report);
        CheckReportItem item;
        item.kind = CheckReportItem::kTable;
        for (int r = 0; r < tabell.GetRowCount(); ++r) {
            const CRepTabellRad* row = tabell.GetRow(r);
            if (!row) continue;
            for (int c = 0; c < tabell.GetColumnCount(); ++c) {
                const CRepTabellCell* cell = row->GetCell(c);
                if (!cell) continue;
                // The two marks are independent: a cell of 250 marked for both years adds 250 to
                // each sum.
                const int current = m_bGroup ? cell->m_nReconcileGroup : cell->m_nReconcile;
                const int previous = m_bGroup ? cell->m_nReconcileGroupPrevious : cell->m_nReconcilePrevious;
                if (current > 0) CheckAddMarked(cell->m_strValue, item.hasCurrent, item.current);
                if (previous > 0) CheckAddMarked(cell->m_strValue, item.hasPrevious, item.previous);
            }
        }
        m_items.push_back(item);
    }

    std::vector<CheckReportItem> TakeItems() { return std::move(m_items); }

private:
    bool m_bGroup;
    // Held by reference, so the context must outlive the visitor; Walk() declares it first.
    const CArReportContext& m_report;
    CKontoBuf m_KontoBuf;
    CSaldoFromRadID m_RadIds;
    std::vector<CheckReportItem> m_items;
};

}  // namespace

bool CArCheckReportSource::IsOpen() const { return m_report && m_report().document != nullptr; }

std::vector<CheckReportNote> CArCheckReportSource::CollectNotes() {
    std::vector<CheckReportNote> notes;
    // Calling an empty std::function would throw, so a default context takes its place.
    const CArReportContext report = m_report ? m_report() : CArReportContext();
    if (!report.document) return notes;
    if (const CRepNotMan* man = report.RenumberNotes())
        for (int i = 0; i < man->GetNoteCount(); ++i)
            if (CReportRub* rub = man->GetNote(i)) notes.push_back(CheckNoteOf(*rub));
    return notes;
}

std::vector<CheckReportItem> CArCheckReportSource::Walk(bool group) {
    const CArReportContext report = m_report ? m_report() : CArReportContext();
    if (!report.document) return {};
    (void)report.RefreshFields();
    CRepVisitorCheckWalk walk(group, report);
    walk.VisitDoc(*report.document);
    return walk.TakeItems();
}
