#include "shell/group/PrintEntry.h"

#include "printroad/job/PrintHandler.h"
#include "shell/frame/MainFrame.h"
#include "shell/preview/ModalPreviewDlg.h"
#include "shell/preview/PrintDocument.h"

namespace {

constexpr const char* kKvistelWindowClass = "CKvistelMDI";

}  // namespace

std::unique_ptr<CPrintHandler> NewPrintHandler(bool preview) {
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = preview ? 1 : 0;
    job->m_showPrintDialog = 1;
    return job;
}

bool PaginatePrintout(CPrintHandler& job, CPrintData& printable, int option) {
    if (job.AddPrintDataRef(&printable, option) < 0) return false;
    return job.CreatePages(1, kMaxPrintPages);
}

void PrintOrPreview(CPrintData& printable, int destination, int option) {
    std::unique_ptr<CPrintDocument> job = CreatePrintDocument(destination, 1);
    if (!PaginatePrintout(*job, printable, option)) return;
    if (destination == kDestinationPreview) {
        ShowModalPreview(std::move(job));
        return;
    }
    (void)job->PrintPages(nullptr);  // the print engine reports its own failures
}

void ShowModalPreview(std::unique_ptr<CPrintHandler> job) {
    if (!job) return;
    CMainFrame* frame = CMainFrame::Get();
    CModalPreviewDlg preview(job.release(), frame);
    (void)preview.DoModal();  // the preview reports its own outcome
}

QWidget* FindKvistelWindow() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->FindMDIChild(kKvistelWindowClass) : nullptr;
}
