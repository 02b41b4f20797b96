#include "shell/group/WorksheetCommands.h"

namespace {

CWorksheetCommands& DefaultWorksheetCommands() {
    static CWorksheetCommands none;
    return none;
}

CWorksheetCommands*& RegisteredWorksheetCommands() {
    static CWorksheetCommands* registered = nullptr;
    return registered;
}

}  // namespace

CWorksheetCommands& WorksheetCommands() {
    CWorksheetCommands* registered = RegisteredWorksheetCommands();
    return registered ? *registered : DefaultWorksheetCommands();
}

CWorksheetCommands* SetWorksheetCommands(CWorksheetCommands* commands) {
    CWorksheetCommands* previous = RegisteredWorksheetCommands();
    RegisteredWorksheetCommands() = commands;
    return previous;
}
