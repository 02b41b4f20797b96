/*
 * Keeps one unowned pointer; after a granted leave it is null, so a second check asks nobody.
 */
#include "shell/views/ActiveDlgView.h"

namespace {

CLeaveQuery* g_activeDlgView = nullptr;

}  // namespace

CLeaveQuery* GetActiveDlgView() { return g_activeDlgView; }

void SetActiveDlgView(CLeaveQuery* view) { g_activeDlgView = view; }

bool LeaveActiveDlgView() {
    if (g_activeDlgView && !g_activeDlgView->QueryLeave()) return false;
    g_activeDlgView = nullptr;
    return true;
}
