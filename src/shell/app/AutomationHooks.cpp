/*
 * Keeps one set of automation callbacks, shared by all callers.
 */
#include "shell/app/AutomationHooks.h"

AutomationHooksState& AutomationHooks() {
    static AutomationHooksState state;
    return state;
}
