/*
 * Lists a report's top-level documents for selection and builds the printout of the chosen ones.
 * Collecting and printing both take their headings from ArTopLevelHeadings, so a place in the
 * choice means the same heading in both while the document is unchanged. The printout keeps its
 * own copy of the selection.
 */
#include "annualreport/print/ArPrintouts.h"

#include "annualreport/document/ReportDoc.h"
#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/print/RepVisitorPrint.h"

namespace {

// The visitor over the whole document with a selection of its own.
class CArChosenPrintout : public CRepVisitorPrint {
public:
    CArChosenPrintout(const CArReportContext& report, std::vector<CRepPrintSelEntry> selection)
        : CRepVisitorPrint(report), m_selection(std::move(selection)) {
        // Set in the body, since the base constructor runs ResetState, which empties the
        // selection.
        SetSelection(m_selection);
    }

private:
    std::vector<CRepPrintSelEntry> m_selection;
};

// The top-level headings of the report's data document.
std::vector<CReportRub*> ArTopLevelHeadings(const CArReportContext& report) {
    // Two passes: the first, over an empty list, gives the count to size it by; the second fills
    // the entries.
    CRepSelList list;
    CRepVisitorSelArDoc counter(list);
    const int count = counter.CollectDocuments(report.document);
    list.entries.resize(static_cast<size_t>(count));
    CRepVisitorSelArDoc collect(list);
    (void)collect.CollectDocuments(report.document);
    std::vector<CReportRub*> headings;
    for (const CRepSelEntry& entry : list.entries)
        if (entry.rub) headings.push_back(entry.rub);
    return headings;
}

}  // namespace

std::vector<ArDocumentChoice> CollectArDocuments(const CArReportContext& report) {
    std::vector<ArDocumentChoice> choice;
    for (const CReportRub* rub : ArTopLevelHeadings(report)) choice.push_back(ArDocumentChoice{rub->GetName(), true});
    return choice;
}

std::unique_ptr<CPrintData> MakeArPrintout(const CArReportContext& report, const std::vector<ArDocumentChoice>& choice) {
    if (!report.document) return nullptr;
    std::vector<CRepPrintSelEntry> selection;
    const std::vector<CReportRub*> own = ArTopLevelHeadings(report);
    // A heading left without an entry, through a short choice or a differing name, still prints:
    // IsExcluded needs an entry with include 0.
    for (size_t i = 0; i < own.size() && i < choice.size(); ++i)
        if (choice[i].name == own[i]->GetName()) selection.push_back(CRepPrintSelEntry{own[i], choice[i].chosen ? 1 : 0});
    return std::make_unique<CArChosenPrintout>(report, std::move(selection));
}
