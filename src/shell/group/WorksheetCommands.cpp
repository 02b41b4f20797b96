/*
 * Keeps one process-wide command object and one process-wide opener in function-local statics,
 * made on first use, so registering works in whatever order start-up code runs. Each setter swaps
 * in its value and hands back the one before, so a caller can restore it later.
 */
#include "shell/group/WorksheetCommands.h"

#include <utility>

namespace {

CWorksheetCommands& DefaultWorksheetCommands() {
    static CWorksheetCommands none;
    return none;
}

CWorksheetCommands*& RegisteredWorksheetCommands() {
    static CWorksheetCommands* registered = nullptr;
    return registered;
}

AcquisitionAnalysisOpener& RegisteredAcquisitionAnalysisOpener() {
    static AcquisitionAnalysisOpener opener;
    return opener;
}

}  // namespace

void CWorksheetCommands::OpenAcquisitionAnalysis(int companyId) {
    // Calling an empty std::function would throw std::bad_function_call, so without an opener the
    // command does nothing.
    if (const AcquisitionAnalysisOpener& opener = RegisteredAcquisitionAnalysisOpener()) opener(companyId);
}

CWorksheetCommands& WorksheetCommands() {
    CWorksheetCommands* registered = RegisteredWorksheetCommands();
    return registered ? *registered : DefaultWorksheetCommands();
}

CWorksheetCommands* SetWorksheetCommands(CWorksheetCommands* commands) {
    CWorksheetCommands* previous = RegisteredWorksheetCommands();
    // Only the pointer is held: the object must outlive its registration.
    RegisteredWorksheetCommands() = commands;
    return previous;
}

AcquisitionAnalysisOpener SetAcquisitionAnalysisOpener(AcquisitionAnalysisOpener opener) {
    AcquisitionAnalysisOpener previous = std::move(RegisteredAcquisitionAnalysisOpener());
    RegisteredAcquisitionAnalysisOpener() = std::move(opener);
    return previous;
}
