/*
 * Builds print copies of the company table and previews one: the copy gets its print flags and
 * company before its view options, a job takes it over, and the modal preview opens once pages
 * have been laid out.
 */
#include "tables/company/FTabPrint.h"

#include "printroad/job/PrintHandler.h"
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

std::unique_ptr<CPrintHandler> MakeFTabPrintJob(bool previousYear, CBolag* company) {
    if (!company) return nullptr;
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    // The job takes the copy over, so the unique_ptr lets go of it; one pointer serves as header
    // object and print data.
    CFTabData* copy = MakeFTabPrintCopy(previousYear, company).release();
    (void)job->AddHeaderObject(copy, 0);
    (void)job->AddPrintData(copy, 0);  // the job owns the copy
    return job;
}

void PreviewFTab(bool previousYear, CBolag* company) {
    std::unique_ptr<CPrintHandler> job = MakeFTabPrintJob(previousYear, company);
    if (!job || !job->CreatePages(1, kMaxPrintPages)) return;
    ShowModalPreview(std::move(job));
}
