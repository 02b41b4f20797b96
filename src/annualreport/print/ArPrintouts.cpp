#include "annualreport/print/ArPrintouts.h"

#include <vector>

#include "annualreport/document/ReportDoc.h"
#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/notes/RepNotMan.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "setup/BrRrMall.h"
#include "setup/print/BrRrReportLink.h"

namespace {

class CArDocumentChoice : public CAnnualReportChoice {
public:
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    CString GetName(int index) const override {
        return IsValid(index) ? m_entries[static_cast<size_t>(index)].rub->GetName() : CString();
    }
    bool IsChosen(int index) const override {
        return IsValid(index) && m_entries[static_cast<size_t>(index)].include != 0;
    }
    void SetChosen(int index, bool chosen) override {
        if (IsValid(index)) m_entries[static_cast<size_t>(index)].include = chosen ? 1 : 0;
    }
    bool IsValid(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CRepPrintSelEntry> m_entries;
};

// The visitor over the whole document with a selection of its own.
class CArChosenPrintout : public CRepVisitorPrint {
public:
    CArChosenPrintout(const CArReportContext& report, std::vector<CRepPrintSelEntry> selection)
        : CRepVisitorPrint(report), m_selection(std::move(selection)) {
        SetSelection(m_selection);
    }

private:
    std::vector<CRepPrintSelEntry> m_selection;
};

// The template printout's notes when a statement prints by itself: those of
// the report (the open group's).
class CArBrRrReportLink : public CBrRrReportLink {
public:
    void SetReport(std::function<CArReportContext()> report) { m_report = std::move(report); }

    CString GetNoteNumbers(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo& row) override {
        const CArReportContext report = m_report ? m_report() : CArReportContext();
        CRepNotMan* notes = report.document ? report.RenumberNotes() : nullptr;
        if (!notes) return CString();
        return CRepNotMan::FormatNoteNumbers(notes->GetNoteNumbersFor(static_cast<int>(row.GetUnikId())));
    }
    void PrintAmountHeading(CPrintData& data, int flags) override {
        const CArReportContext report = m_report ? m_report() : CArReportContext();
        CRepNotMan::BuildNoteHeading(report.group, (flags & kMallSamtrak) != 0, flags, &data,
                                     (flags & kMallResultat) == 0, data.m_title, 0);
    }

private:
    std::function<CArReportContext()> m_report;
};

}  // namespace

std::unique_ptr<CAnnualReportChoice> CollectArDocuments(const CArReportContext& report) {
    auto choice = std::make_unique<CArDocumentChoice>();
    CRepSelList list;
    CRepVisitorSelArDoc counter(list);
    const int count = counter.CollectDocuments(report.document);
    list.entries.resize(static_cast<size_t>(count));
    CRepVisitorSelArDoc collect(list);
    (void)collect.CollectDocuments(report.document);
    for (const CRepSelEntry& entry : list.entries)
        if (entry.rub) choice->m_entries.push_back(CRepPrintSelEntry{entry.rub, 1});
    return choice;
}

std::unique_ptr<CPrintData> MakeArPrintout(const CArReportContext& report, const CAnnualReportChoice& choice) {
    if (!report.document) return nullptr;
    std::vector<CRepPrintSelEntry> selection;
    // The choice lists the headings the collection found; they are matched
    // again by place and name, so a choice made over another document
    // leaves nothing out by mistake.
    std::unique_ptr<CAnnualReportChoice> current = CollectArDocuments(report);
    const auto* own = dynamic_cast<const CArDocumentChoice*>(current.get());
    for (int i = 0; own && i < own->GetCount() && i < choice.GetCount(); ++i)
        if (choice.GetName(i) == own->GetName(i))
            selection.push_back(CRepPrintSelEntry{own->m_entries[static_cast<size_t>(i)].rub, choice.IsChosen(i) ? 1 : 0});
    return std::make_unique<CArChosenPrintout>(report, std::move(selection));
}

std::unique_ptr<CAnnualReportChoice> CArPrintouts::Collect() {
    return CollectArDocuments(m_report ? m_report() : CArReportContext());
}

std::unique_ptr<CPrintData> CArPrintouts::MakePrintout(const CAnnualReportChoice& choice) {
    return MakeArPrintout(m_report ? m_report() : CArReportContext(), choice);
}

void InstallArPrintouts(const std::function<CArReportContext()>& report) {
    PrintoutProviders().annualReport = std::make_shared<CArPrintouts>(report);
    static CArBrRrReportLink link;
    link.SetReport(report);
    (void)SetBrRrReportLink(&link);
}
