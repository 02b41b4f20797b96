/*
 * Prints the trace, collecting and filtering the vouchers again when the printing runs. PrintTrace
 * puts a CTracePrint into a job, both as page header and as content, and hands the job to the
 * window host's preview; the provider makes the same printout for the print centre. The header and
 * every voucher line go through PrintTraceLine, which uses the column percentages of the dialog's
 * list.
 */
#include "worksheets/trace/TracePrint.h"

#include <memory>

#include "printroad/job/PrintHandler.h"
#include "model/data/SamtrakData.h"
#include "model/services/DocWindows.h"
#include "model/services/ShellServices.h"
#include "shell/print/PrintProviders.h"
#include "worksheets/trace/TraceBlock.h"

namespace {

constexpr const char* kTracePrintTitle = "Spåra samtrakverifikation";

// Holds no state, so the one shared instance can serve any number of printouts.
class CTracePrintoutProvider final : public CTracePrintouts {
public:
    void FillFilters(std::vector<Entry>& companies, std::vector<Entry>& columns, std::vector<Entry>& rows) override {
        CollectTraceFilters(companies, columns, rows);
    }
    std::unique_ptr<CPrintData> MakePrintout(int companyId, const CString& column, const CString& row,
                                             const CString& companyText, bool allRows) override {
        return std::make_unique<CTracePrint>(companyId, column, row, companyText, allRows);
    }
};

}  // namespace

// The filter texts are kept as copies, so the printout does not depend on the dialog's combos.
CTracePrint::CTracePrint(int companyId, const CString& column, const CString& row, const CString& company,
                         bool showAll)
    : m_nCompanyId(companyId), m_strColumn(column), m_strRow(row), m_strCompany(company), m_bShowAll(showAll) {}

void CTracePrint::PrintTraceLine(const CString& line, bool bold) {
    // Multiplied before the division, as 10 / 14 alone would be 0 in whole numbers: a default size
    // of 140 gives 100. The font is set first so that each field is fitted and printed in the same
    // one.
    SetFont(nullptr, 0, ShellServices().defaultPrintFontSize * 10 / 14, bold, false, false, false);
    const std::span<const TraceColumn> columns = TraceColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const TraceColumn& column = columns[i];
        const CString field = TraceField(line, static_cast<int>(i));
        if (field.IsEmpty()) continue;
        const CString fitted = FitText(field, column.from, column.to, 0);
        if (column.right)
            PrintTextRight(column.to, fitted, 0);
        else
            PrintText(column.from, fitted, 0);
    }
    // Moves on even when every field was empty, so a line always takes its room.
    NewLine(100);
}

int CTracePrint::PrintPageHeaderInt(int, int pageInSection) {
    if (!GetLinePrint()) return 1;
    // Without an open group the titled header is left out, but the column line and the rule are
    // still printed. A group without a parent company gets an empty name and number.
    if (const CSamtrakData* group = GetSamtrakData()) {
        const CBolag* parent = group->m_BolagHanterare.GetModerBolag();
        group->PrintHeader(this, kTracePrintTitle, pageInSection, 0, parent ? parent->m_strNamn : CString(),
                           parent ? parent->m_strOrgNr : CString(), false);
    }
    NewLine(200);
    PrintTraceLine(kTraceColumnLine, true);
    DrawLine(0, 100, 0, 0);
    return 1;
}

int CTracePrint::Print(int) {
    if (!GetLinePrint()) return 1;
    KeepLines(200);
    // The trace numbers its own pages.
    RestartPageNumbering();
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return 1;
    const CKolumnHanterare::CRadIndexHold rows(group->m_KolumnHanterare);
    const CVerifLista& list = group->m_DocHant.GetVerifLista();
    // One block serves all vouchers, which relies on Build starting afresh each time. Its sum is
    // not read here.
    CTraceBlock block;
    for (const int index : CollectTraceVerifs(*group)) {
        const CVerifPost& post = *list.GetAt(index);
        // The same order and test as in the dialog's Refresh, so the blocks follow each other as
        // in the list. The gap below is made only for a voucher that passes.
        if (!MatchVerif(post, m_nCompanyId, m_strColumn, m_strRow)) continue;
        block.Build(post, m_strRow, m_strCompany, m_bShowAll);
        NewLine(20);
        for (const CTraceLine& line : block.GetLines()) PrintTraceLine(line.text, line.bold);
    }
    return 1;
}

// The company id comes last here but first in CTracePrint's constructor. Without a window host
// nothing is made at all.
void PrintTrace(const CString& column, const CString& row, const CString& company, bool showAll, int companyId) {
    CDocWindowHost* host = GetDocWindowHost();
    if (!host) return;
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    // The job owns the printout; its page header reaches it as well.
    auto* trace = new CTracePrint(companyId, column, row, company, showAll);
    (void)job->AddHeaderObject(trace, 0);
    (void)job->AddPrintData(trace, 0);
    // The preview lays the pages out and shows them when there is one.
    host->PreviewModal(std::move(job));
}

// Until this has run the print centre has no trace provider from here; running it again merely
// replaces one stateless object with another.
void InstallTracePrintouts() { PrintoutProviders().trace = std::make_shared<CTracePrintoutProvider>(); }
