/*
 * Passes wait-level changes to the one installed handler, held in a function-local static that is
 * constructed on first use.
 */
#include "foundation/env/WaitCursor.h"

#include <utility>

namespace {

std::function<void(int)>& AppWaitCursorHandler() {
    static std::function<void(int)> handler;
    return handler;
}

}  // namespace

void DoAppWaitCursor(int code) {
    if (const auto& handler = AppWaitCursorHandler()) handler(code);
}

void SetAppWaitCursor(std::function<void(int code)> handler) { AppWaitCursorHandler() = std::move(handler); }
