#include "tables/company/FTabPrint.h"

#include "gridprint/job/PrintHandler.h"
#include "shell/group/PrintEntry.h"
#include "tables/company/FTabData.h"

std::unique_ptr<CFTabData> MakeFTabPrintCopy(bool previousYear, CBolag* company) {
    auto copy = std::make_unique<CFTabData>(previousYear);
    copy->m_bPrint = true;
    copy->m_bRestartPageNumbers = true;
    copy->m_bLandscape = true;
    (void)copy->SetBolag(company);
    copy->SetViewOptions(true, CFTabData::kViewRRBR);
    return copy;
}

bool AddFTabPrintCopy(CPrintHandler& job, CFTabData& copy) {
    if (job.AddHeaderObject(&copy, 0) < 0) return false;
    return job.AddPrintDataRef(&copy, 0) >= 0;
}

void PreviewFTab(bool previousYear, CBolag* company) {
    if (!company) return;
    std::unique_ptr<CFTabData> copy = MakeFTabPrintCopy(previousYear, company);
    std::unique_ptr<CPrintHandler> job = NewPrintHandler(true);
    if (!AddFTabPrintCopy(*job, *copy)) return;
    if (!job->CreatePages(1, 10000)) return;
    ShowModalPreview(std::move(job));
}
