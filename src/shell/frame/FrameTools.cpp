/*
 * Keeps one table of start-up tools, built on the first call and shared by every caller, and turns
 * the print-centre dialog's result into an output.
 */
#include "shell/frame/FrameTools.h"

#include "foundation/env/Message.h"

FrameToolsState& FrameTools() {
    static FrameToolsState state;
    return state;
}

PrintOutput PrintOutputOfResult(int result) {
    switch (result) {
        case IDOK: return PrintOutput::kPrinter;
        case kPrintCentrePreviewResult: return PrintOutput::kPreview;
        case kPrintCentrePdfResult: return PrintOutput::kPdfFile;
        case kPrintCentreEmailResult: return PrintOutput::kEmail;
        default: return PrintOutput::kNone;
    }
}
