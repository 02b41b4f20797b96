/*
 * Turns a printable into a named, paginated job and hands it to the modal preview or the printer.
 * PrintOrPreview runs the whole path; NewPrintHandler, PaginatePrintout and ShowModalPreview offer
 * its steps singly. Job names read the shared group data when the job is made.
 */
#include "shell/group/PrintEntry.h"

#include "model/data/SamtrakData.h"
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
    // The empty title gives the default name; a caller may overwrite it.
    job->m_documentName = PrintJobName(CString());
    return job;
}

bool PaginatePrintout(CPrintHandler& job, CPrintData& printable, int option) {
    // A negative answer means the printable was not added, so no pages are made.
    if (job.AddPrintDataRef(&printable, option) < 0) return false;
    return job.CreatePages(1, kMaxPrintPages);
}

CString PrintJobName(const CString& printout) {
    CString name = printout.IsEmpty() ? CString("Utskrift") : printout;
    const CSamtrakData* group = GetSamtrakData();
    // A closed group counts as nameless: an empty title gives "Utskrift", or "Utskrift Alfa" with
    // group Alfa open.
    const CString groupName = group && group->m_bOpen ? static_cast<const CString&>(group->m_strNamn) : CString();
    if (!groupName.IsEmpty()) name += " " + groupName;
    return name;
}

void PrintOrPreview(CPrintData& printable, int destination, int option, const CString& title) {
    std::unique_ptr<CPrintDocument> job = CreatePrintDocument(destination, 1);
    job->m_documentName = PrintJobName(title);
    // Without pages it ends silently, neither previewed nor printed.
    if (!PaginatePrintout(*job, printable, option)) return;
    if (destination == kDestinationPreview) {
        ShowModalPreview(std::move(job));
        // The job has been moved away and is null here, so falling through to PrintPages would
        // crash.
        return;
    }
    (void)job->PrintPages(nullptr);  // the print engine reports its own failures
}

void ShowModalPreview(std::unique_ptr<CPrintHandler> job) {
    if (!job) return;
    CMainFrame* frame = CMainFrame::Get();
    // The release passes ownership to the preview.
    CModalPreviewDlg preview(job.release(), frame);
    (void)preview.DoModal();  // the preview reports its own outcome
}

QWidget* FindKvistelWindow() {
    CMainFrame* frame = CMainFrame::Get();
    return frame ? frame->FindMDIChild(kKvistelWindowClass) : nullptr;
}
