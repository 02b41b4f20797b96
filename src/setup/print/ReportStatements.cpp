#include "setup/print/ReportStatements.h"

#include "annualreport/notes/RepNotMan.h"
#include "annualreport/print/StatementPrint.h"
#include "model/data/SamtrakData.h"
#include "setup/BrRrMall.h"
#include "setup/print/BrRrReportLink.h"

namespace {

// A statement printing into the report's printout takes its notes from the
// report that prints it.
class CStatementNotesLink : public CBrRrReportLink {
public:
    explicit CStatementNotesLink(CArStatementNotes& notes) : m_notes(notes) {}

    CString GetNoteNumbers(const CBrRrTreeNodePtrList&, const CBrRrMallNodeInfo& row) override {
        return m_notes.GetNoteNumbers(static_cast<int>(row.GetUnikId()));
    }
    void PrintAmountHeading(CPrintData& data, int flags) override { m_notes.PrintAmountHeading(data, flags); }

private:
    CArStatementNotes& m_notes;
};

// The template printout's notes when a statement prints by itself: those of
// the report (the open group's).
class CReportNotesLink : public CBrRrReportLink {
public:
    void SetReport(std::function<CArReportContext()> report) { m_report = std::move(report); }

    CString GetNoteNumbers(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row) override {
        const CArReportContext report = Report();
        CRepNotMan* notes = report.document ? report.RenumberNotes() : nullptr;
        if (!notes) return CString();
        return CRepNotMan::FormatNoteNumbers(notes->GetNoteNumbersFor(static_cast<int>(row.GetUnikId())));
    }
    // The template printout prints the open group's statements: the
    // heading takes that group's amount unit.
    void PrintAmountHeading(CPrintData& data, int flags) override {
        CRepNotMan::BuildStatementHeading(GetSamtrakData(), flags, data, data.m_title);
    }

private:
    CArReportContext Report() const { return m_report ? m_report() : CArReportContext(); }

    std::function<CArReportContext()> m_report;
};

CReportNotesLink& ReportNotesLink() {
    static CReportNotesLink link;
    return link;
}

}  // namespace

void PrintReportStatement(const ArStatementPrint& statement) {
    auto* tree = dynamic_cast<CBrRrTreeNodePtrList*>(&statement.tree);
    if (!tree) return;
    CStatementNotesLink link(statement.notes);
    // The tree prints into the report's pages or RTF file, with the report's
    // notes.
    tree->InitTabbedLineState(statement.output, statement.printKind);
    tree->SetReportLink(&link);
    tree->SetFont(statement.face.c_str(), 0, statement.size, statement.bold, statement.italic, false, false);
    tree->PrintAmountHeading(statement.title, statement.printKind);
    tree->NewLine(100);
    if (statement.onRows) statement.onRows(true);
    tree->Print(statement.printKind);
    tree->m_title.Empty();
    if (statement.onRows) statement.onRows(false);
    tree->SetReportLink(nullptr);
    tree->DetachOutput();
}

void InstallReportStatements(std::function<CArReportContext()> report) {
    (void)SetArStatementPrinter(&PrintReportStatement);
    ReportNotesLink().SetReport(std::move(report));
    (void)SetBrRrReportLink(&ReportNotesLink());
}

void RemoveReportStatements() {
    (void)SetArStatementPrinter({});
    if (&GetBrRrReportLink() == &ReportNotesLink()) (void)SetBrRrReportLink(nullptr);
    ReportNotesLink().SetReport({});
}
