/*
 * Lists the annual report's documents for ticking and makes the printout of the ticked ones.
 * Collect and MakePrintout each ask for the report anew, so the printout follows the report as it
 * stands at printing, with the names and flags from the list.
 */
#include "shell/print/ArReportPrintouts.h"

#include <vector>

#include "annualreport/print/ArPrintouts.h"
#include "printroad/print/PrintData.h"

namespace {

// The report's documents with the chosen flags the print centre's page
// shows and ticks.
class CArDocumentChoice : public CAnnualReportChoice {
public:
    explicit CArDocumentChoice(std::vector<ArDocumentChoice> entries) : m_entries(std::move(entries)) {}

    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    // An index outside the list gives an empty name, counts as not chosen and is ignored by
    // SetChosen.
    CString GetName(int index) const override { return IsValid(index) ? At(index).name : CString(); }
    bool IsChosen(int index) const override { return IsValid(index) && At(index).chosen; }
    void SetChosen(int index, bool chosen) override {
        if (IsValid(index)) m_entries[static_cast<size_t>(index)].chosen = chosen;
    }

private:
    bool IsValid(int index) const { return index >= 0 && index < GetCount(); }
    const ArDocumentChoice& At(int index) const { return m_entries[static_cast<size_t>(index)]; }

    std::vector<ArDocumentChoice> m_entries;
};

}  // namespace

std::unique_ptr<CAnnualReportChoice> CArPrintouts::Collect() {
    return std::make_unique<CArDocumentChoice>(CollectArDocuments(Report()));
}

std::unique_ptr<CPrintData> CArPrintouts::MakePrintout(const CAnnualReportChoice& choice) {
    std::vector<ArDocumentChoice> chosen;
    // Copies through the interface, so a choice of another class than CArDocumentChoice works too.
    for (int i = 0; i < choice.GetCount(); ++i) chosen.push_back(ArDocumentChoice{choice.GetName(i), choice.IsChosen(i)});
    return MakeArPrintout(Report(), chosen);
}
