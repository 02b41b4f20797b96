/*
 * Turns the choices of a PrintSelection into the printouts of one print job and sends that job to
 * the preview, a PDF file, e-mail or the printer. BuildPrintJob drives a run: it has
 * BuildPrintouts queue the ticked printouts, creates the pages and then serves the chosen output.
 * The Add functions each queue one kind of printout and report how many they added, so a total of
 * zero leads to a question instead of an empty job. GroupTableBatches and MatrixBatches split wide
 * tables into column groups, and the two Preview functions open a fixed table without the dialog.
 */
#include "shell/print/PrintJobBuilder.h"

#include <QDockWidget>

#include <algorithm>

#include "foundation/env/Message.h"
#include "printroad/job/PrintHandler.h"
#include "model/data/SamtrakData.h"
#include "shell/app/BokBaseApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/PrintEntry.h"
#include "shell/preview/PreviewMDI.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"
#include "shell/print/ShellPrintables.h"

namespace {

// The columns a details batch looks at beyond the first three.
constexpr int kMatrixFurtherColumns = 6;

// Adds an owned printable after its page-header entry; false for none.
bool AddWithHeader(CPrintHandler& job, std::unique_ptr<CPrintData> printable, int option) {
    // A provider that has nothing to print hands over null; the false keeps it out of the count of
    // printouts.
    if (!printable) return false;
    // The unique_ptr lets go here because the job gets the raw pointer twice, as header entry and
    // as print data. If it kept the object, the printable would be destroyed on return while the
    // job still referred to it.
    CPrintData* data = printable.release();
    (void)job.AddHeaderObject(data, 0);
    (void)job.AddPrintData(data, option);
    return true;
}

// For printables that belong to someone else, such as the group's documents and currency table.
// The job gets only the address, so the object has to outlive the job's use of it, which for a
// preview goes on after BuildPrintJob has returned.
bool AddRefWithHeader(CPrintHandler& job, CPrintData& printable, int option) {
    (void)job.AddHeaderObject(&printable, 0);
    (void)job.AddPrintDataRef(&printable, option);
    return true;
}

bool Ticked(const PrintSelection& selection, int printout) {
    return selection.printouts[static_cast<size_t>(printout)];
}

// The kind is compared as a whole value, not as bits: kPrintKindBoth passes both tests, and a
// value outside the three constants passes neither, so no table is made for it.
bool WithRR(uint32_t kind) { return kind == kPrintKindRR || kind == kPrintKindBoth; }
bool WithBR(uint32_t kind) { return kind == kPrintKindBR || kind == kPrintKindBoth; }

int AddClosingCheckPrintout(CPrintHandler& job) {
    const auto& provider = PrintoutProviders().closingCheck;
    if (!provider) return 0;
    const std::unique_ptr<CClosingCheckBuilder> check = provider->NewCheck();
    // Without a provider or a builder there is no printout; the caller adds the 0 to its total.
    if (!check) return 0;
    check->AddHeading("Tablå", 1);
    check->CheckBolagsskatt();
    check->CheckUnmappedAccounts();
    check->CheckColumnBalances();
    check->AddHeading("Verifikationer", 1);
    check->CheckWorksheets();
    check->CheckVerifBalance();
    check->AddHeading("Balans- och resultaträkningen", 1);
    check->CheckDuplicateRadId(true);
    check->CheckDuplicateRadId(false);
    check->CheckMissingRadId(true);
    check->CheckMissingRadId(false);
    for (int tree = 0; tree < 4; ++tree) check->CheckRadIdWithSubRows(tree);
    // Only neighbours in the collected list are compared, so the overlap test relies on the order
    // in which the builder returns the rows. Both ends count as inside the range: rows ending at
    // 3099 and starting at 3099 overlap, while 3099 and 3100 do not. Neighbours with the same key
    // are passed over.
    const std::vector<CClosingCheckBuilder::BaskontoRow> rows = check->CollectBaskontoRows();
    for (size_t i = 1; i < rows.size(); ++i) {
        const CClosingCheckBuilder::BaskontoRow& earlier = rows[i - 1];
        const CClosingCheckBuilder::BaskontoRow& later = rows[i];
        if (earlier.key != later.key && earlier.end >= later.start) check->CheckBaskontoInTwoRows(earlier, later);
    }
    check->AddHeading("Årsredovisningen", 2);
    check->CheckNotesWithoutReference();
    return AddWithHeader(job, check->TakePrintout(), 0) ? 1 : 0;
}

// Asks whether to go back to the print centre; true for "Åter utskift"
// (and Escape, which answers as the first button).
bool AskReturnToPrintCentre() {
    return PQuestionBox("Det fanns inga uppgifter att skriva ut.", "Åter utskift;Avbryt", 2, 1, 0) == 1;
}

}  // namespace

// Splits the ticked columns into one list per table. An empty choice gives no batches, and so does
// column 0 alone when the table has more columns than fit on a page, because a batch is only
// started for a further column.
std::vector<std::vector<int>> GroupTableBatches(const std::vector<int>& ticked, int columnCount,
                                                int columnsPerPage) {
    std::vector<std::vector<int>> batches;
    if (ticked.empty()) return batches;
    // The test uses the table's full column count, not the number ticked. With 8 columns, 6 per
    // page and {0, 2, 5} ticked, the code goes on to the split below, which still ends in the
    // single batch {0, 2, 5}.
    if (columnsPerPage >= columnCount) {
        batches.push_back(ticked);
        return batches;
    }
    // Column 0 starts every batch; it is skipped by its value in the list,
    // so that a list without it loses no other column.
    std::vector<int> further;
    for (const int column : ticked)
        if (column != 0) further.push_back(column);
    // One place on each page is taken by column 0. The floor of 1 keeps the step of the loop below
    // above zero; with 0 or 1 columns per page it would otherwise never advance properly.
    const size_t perBatch = static_cast<size_t>(std::max(columnsPerPage - 1, 1));
    // With {0, 1, 2, 3, 4, 5} ticked and 3 columns per page, perBatch is 2 and the batches are {0,
    // 1, 2}, {0, 3, 4} and {0, 5}.
    for (size_t at = 0; at < further.size(); at += perBatch) {
        std::vector<int> batch{0};
        for (size_t i = at; i < std::min(at + perBatch, further.size()); ++i) batch.push_back(further[i]);
        batches.push_back(std::move(batch));
    }
    return batches;
}

// Every batch repeats columns 0 to 2 and adds up to six of the rest, so three titles or fewer give
// no batch at all.
std::vector<std::vector<int>> MatrixBatches(const std::vector<CString>& titles, bool withAdjustments) {
    std::vector<std::vector<int>> batches;
    const int count = static_cast<int>(titles.size());
    int next = 3;
    while (next < count) {
        std::vector<int> batch{0, 1, 2};
        int looked = 0;
        while (next < count && looked < kMatrixFurtherColumns) {
            const int column = next++;
            // A skipped column does not use up one of the six places. With 11 titles and
            // "Justering" at column 4, the batches continue with 3, 5, 6, 7, 8, 9 and then 10. The
            // comparison ignores case.
            if (!withAdjustments && titles[static_cast<size_t>(column)].CompareNoCase("Justering") == 0) continue;
            batch.push_back(column);
            ++looked;
        }
        // When the last columns are all skipped, the batch holds only the three fixed ones and is
        // dropped, so no table without details is printed.
        if (batch.size() > 3) batches.push_back(std::move(batch));
    }
    return batches;
}

int AddCompanyTablePrintouts(const PrintSelection& selection, CPrintHandler& job) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return 0;
    const auto& provider = PrintoutProviders().companyTables;
    int added = 0;
    // Stays true until a table has really been added, and is not reset per company: if the first
    // company yields no table, the next one made is still told that it is the first.
    bool first = true;
    for (const uint32_t id : selection.companyIds) {
        const CBolag* company = group->m_BolagHanterare.FindBolag(static_cast<int>(id));
        // An id kept in the selection may no longer match a company in the group; such ids are
        // passed over.
        if (!company) continue;
        if (provider) {
            for (const int kind : {int(kPrintKindRR), int(kPrintKindBR)}) {
                if (kind == kPrintKindRR ? !WithRR(selection.companyKind) : !WithBR(selection.companyKind)) continue;
                if (AddWithHeader(job,
                                  provider->MakeTable(static_cast<int>(id), selection.companyAllRows, kind,
                                                      selection.companyLandscape, first),
                                  0)) {
                    first = false;
                    ++added;
                }
            }
        }
        // The company's note follows its tables and does not depend on the provider or on the kind
        // chosen. It leaves the first flag alone.
        if (!company->m_strTablaNot.IsEmpty() && AddWithHeader(job, std::make_unique<CPrintAnt>(company->m_strTablaNot), 0))
            ++added;
    }
    return added;
}

int AddGroupTablePrintouts(const PrintSelection& selection, CPrintHandler& job) {
    const auto& provider = PrintoutProviders().groupTable;
    if (!provider || !selection.groupColumns) return 0;
    const CGroupTableColumns& columns = *selection.groupColumns;
    const std::vector<std::vector<int>> batches =
        GroupTableBatches(columns.GetColumnFlags(), columns.GetColumnCount(), selection.columnsPerPage);
    // A null batch is passed only when the whole table fits on a page. One batch alone is not
    // enough: 2 ticked columns of 8 with 3 per page also give a single batch, and that list must
    // reach the provider.
    const bool single = batches.size() == 1 && selection.columnsPerPage >= columns.GetColumnCount();
    const int option = selection.groupLandscape ? 1 : 0;
    int added = 0;
    bool first = true;
    for (const std::vector<int>& batch : batches) {
        for (const int kind : {int(kPrintKindRR), int(kPrintKindBR)}) {
            if (kind == kPrintKindRR ? !WithRR(selection.groupKind) : !WithBR(selection.groupKind)) continue;
            if (AddWithHeader(job,
                              provider->MakeTable(columns, single ? nullptr : &batch, selection.groupAllRows, kind, first),
                              option)) {
                first = false;
                ++added;
            }
        }
    }
    return added;
}

int AddMatrixPrintouts(const PrintSelection& selection, CPrintHandler& job) {
    const auto& provider = PrintoutProviders().reportDetails;
    if (!provider || !provider->HasData()) return 0;
    std::vector<CString> titles;
    const int count = provider->GetColumnCount();
    for (int i = 0; i < count; ++i) titles.push_back(provider->GetColumnTitle(i));
    int added = 0;
    // Each batch becomes a printout of its own, added with option 1; a batch for which the
    // provider makes nothing is not counted.
    for (const std::vector<int>& batch : MatrixBatches(titles, selection.detailsWithAdjustments))
        if (AddWithHeader(job, provider->MakeBatch(batch, selection.detailsAllRows, selection.detailsPreviousYear), 1))
            ++added;
    return added;
}

int AddGroupStructurePrintout(CPrintHandler& job) {
    CSamtrakData* group = GetSamtrakData();
    if (!group) return 0;
    return AddWithHeader(job, std::make_unique<CPrintSamkStrukt>(&group->m_BolagHanterare), 0) ? 1 : 0;
}

// The order of the blocks is the order of the printouts in the job. A ticked printout may still
// add nothing, for want of a provider or of matching data, so callers go by the returned count and
// not by the ticks.
PrintoutsAdded BuildPrintouts(PrintSelection& selection, CPrintHandler& job) {
    PrintoutsAdded added;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return added;
    const PrintProviders& providers = PrintoutProviders();
    const auto count = [&added](bool done) { added.count += done ? 1 : 0; };

    if (Ticked(selection, kPrintCompanyDetails))
        count(AddWithHeader(job, std::make_unique<CPrintForetagsInfo>(selection.infoCompanyIds), 0));
    if (Ticked(selection, kPrintWorksheets)) {
        CDocHant& store = group->GetDocHant(false);
        for (const uint32_t id : selection.worksheetIds)
            if (CDocTempl* document = store.FindTempl(static_cast<int>(id)))
                count(AddRefWithHeader(job, *document, selection.internalNotes ? 1 : 0));
        for (const uint32_t id : selection.attachmentIds) {
            // The id -1 marks an entry without an attachment. It has to be skipped before the flag
            // below is set, since that flag alone makes BuildPrintJob refuse a PDF.
            if (id == static_cast<uint32_t>(-1)) continue;
            count(AddWithHeader(job, std::make_unique<CPrintOLEBilaga>(static_cast<int>(id)), 0));
            added.attachments = true;
        }
    }
    if (Ticked(selection, kPrintLedger)) count(AddWithHeader(job, std::make_unique<CPrintHuvudbok>(), 0));
    if (Ticked(selection, kPrintTrace) && providers.trace)
        count(AddWithHeader(job,
                            providers.trace->MakePrintout(static_cast<int>(selection.traceCompany), selection.traceColumn,
                                                          selection.traceRow, selection.traceCompanyText,
                                                          selection.traceAllRows),
                            0));
    if (Ticked(selection, kPrintAnnualReport) && providers.annualReport) {
        // The editor is closed before the printout is made, and also when the selection holds no
        // annual report to print.
        providers.annualReport->CloseActiveEditor();
        if (selection.annualReport)
            count(AddWithHeader(job, providers.annualReport->MakePrintout(*selection.annualReport), 0));
    }
    if (Ticked(selection, kPrintCurrencyTable)) count(AddRefWithHeader(job, group->GetValutaData(), 0));
    if (Ticked(selection, kPrintLinkingTables) && providers.linkingTables)
        for (const uint32_t id : selection.linkCompanyIds)
            if (group->m_BolagHanterare.FindBolag(static_cast<int>(id)))
                count(AddWithHeader(job, providers.linkingTables->MakePrintout(static_cast<int>(id)), 0));
    if (Ticked(selection, kPrintAccountSpec) && providers.accountSpec)
        for (const uint32_t id : selection.specCompanyIds) {
            const CBolag* company = group->m_BolagHanterare.FindBolag(static_cast<int>(id));
            // A company without accounts gets no specification. If only such companies were
            // chosen, the total can stay at zero and the user is asked instead.
            if (company && company->m_KontoHanterare.GetSize() > 0)
                count(AddWithHeader(job, providers.accountSpec->MakePrintout(static_cast<int>(id)),
                                    selection.specAllRows ? 1 : 0));
        }
    if (Ticked(selection, kPrintClosingCheck)) added.count += AddClosingCheckPrintout(job);

    const bool companies = Ticked(selection, kPrintCompanyTables);
    // A page needs room for column 0 and at least one more, so the group table is left out below
    // two columns per page.
    const bool groupTable = Ticked(selection, kPrintGroupTable) && selection.columnsPerPage >= 2;
    // Portrait tables come before landscape ones, and company tables before the group table within
    // the same orientation. With companies in landscape and the group table in portrait, the group
    // table is therefore queued first. Each table passes just one of its two conditions, so it is
    // never added twice.
    if (companies && !selection.companyLandscape) added.count += AddCompanyTablePrintouts(selection, job);
    if (groupTable && !selection.groupLandscape) added.count += AddGroupTablePrintouts(selection, job);
    if (companies && selection.companyLandscape) added.count += AddCompanyTablePrintouts(selection, job);
    if (groupTable && selection.groupLandscape) added.count += AddGroupTablePrintouts(selection, job);
    if (Ticked(selection, kPrintGroupStructure)) added.count += AddGroupStructurePrintout(job);
    if (Ticked(selection, kPrintReportDetails)) added.count += AddMatrixPrintouts(selection, job);
    return added;
}

bool PreviewCompanyTable(int companyId) {
    const auto& provider = PrintoutProviders().companyTables;
    if (!provider) return false;
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->DocumentTreeBar()) frame->DocumentTreeBar()->hide();
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    job->m_documentName = PrintJobName(PrintoutTitle(kPrintCompanyTables));
    // One table is asked for with both kinds together, in landscape and with all rows, unlike a
    // run from the dialog, which makes RR and BR separately.
    if (!AddWithHeader(*job, provider->MakeTable(companyId, true, kPrintKindBoth, true, true), 0)) return false;
    if (!job->CreatePages(1, kMaxPrintPages)) return false;
    return OpenPreviewWindow(std::move(job)) != nullptr;
}

bool PreviewGroupTable() {
    PrintSelection selection;
    InitPrintSelection(selection);
    if (!selection.groupColumns) return false;
    selection.printouts[kPrintGroupTable] = true;
    selection.groupAllRows = false;
    selection.groupKind = kPrintKindBoth;
    selection.groupColumns->TickAll();
    selection.groupLandscape = true;
    // Up to 10 columns go out as one table; with 12 ticked, the batches hold column 0 plus 9 and
    // column 0 plus 2. The result of BuildPrintJob is dropped because a preview answers false even
    // when it opens, so the true returned here only says that there were columns to work from.
    selection.columnsPerPage = 10;
    (void)BuildPrintJob(selection, kJobOutputPreview);
    return true;
}

// The result tells whether the print centre should be shown again. It is true after a PDF or
// e-mail output and when the user chooses to go back, and false after a preview, a printout or a
// failure to create the pages.
bool BuildPrintJob(PrintSelection& selection, int output) {
    if (CountSelectedPrintouts(selection) == 0) return AskReturnToPrintCentre();
    auto job = std::make_unique<CPrintHandler>();
    // Pages stay for the preview and the files; the printer draws anew.
    job->m_previewMode = output == kJobOutputPrinter ? 0 : 1;
    job->m_showPrintDialog = 0;
    job->m_documentName = PrintSelectionJobName(selection);
    int first = 1;
    int last = kMaxPrintPages;
    if (!selection.allPages) {
        // A zero leaves that end open: from 0 to 5 gives pages 1 to 5, and from 3 to 0 gives page
        // 3 to kMaxPrintPages.
        if (selection.fromPage > 0) first = selection.fromPage;
        if (selection.toPage > 0) last = selection.toPage;
    }
    const PrintoutsAdded added = BuildPrintouts(selection, *job);
    // Catches what the first check cannot: printouts were ticked, but none of them had anything to
    // add.
    if (added.count == 0) {
        job->Reset(true);
        return AskReturnToPrintCentre();
    }
    if (!job->CreatePages(first, last)) {
        job->Reset(true);
        return false;
    }
    switch (output) {
    // The job moves to the preview window, so unlike the other outputs it is not reset here.
    case kJobOutputPreview: (void)OpenPreviewWindow(std::move(job)); return false;
    case kJobOutputPdf:
    case kJobOutputEmail: {
        // A single attachment stops the whole file, not just its own pages. The user gets a
        // warning and returns to the print centre with nothing saved.
        if (added.attachments) {
            MessageWarning(kIdNoPdfOfAttachments);
        } else {
            CString folder;
            if (auto* app = dynamic_cast<CBokBaseApp*>(GetAppSupport())) folder = app->GetDataDocumentsFolder();
            (void)job->SaveAsPdf(output == kJobOutputEmail, true, &folder, nullptr, false);
        }
        job->Reset(true);
        return true;
    }
    default: {
        CPrintRange range;
        // A copy count of 0 is raised to 1, so the printer is never asked for none.
        range.copies = static_cast<int>(std::max<uint32_t>(selection.copies, 1));
        (void)job->m_pageStore.Print(false, &range);
        job->Reset(true);
        return false;
    }
    }
}
