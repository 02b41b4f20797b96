/*
 * Builds a job with its destination, dialog and preview settings filled in and hands sole
 * ownership to the caller.
 */
#include "shell/preview/PrintDocument.h"

std::unique_ptr<CPrintDocument> CreatePrintDocument(int destination, int printDialog) {
    auto job = std::make_unique<CPrintDocument>();
    job->m_destination = destination;
    job->m_modal = true;
    job->m_previewMode = destination == kJobToPreview ? 1 : 0;
    job->m_showPrintDialog = printDialog == -1 ? 0 : printDialog;
    return job;
}
