/*
 * Keeps the single set of annual-report hooks, made on first use, and runs a refresh through them;
 * without a maker, or when it returns null, nothing is done.
 */
#include "shell/frame/AnnualReportHooks.h"

#include "uiframework/desktop/PApp.h"

AnnualReportHooksState& AnnualReportHooks() {
    static AnnualReportHooksState state;
    return state;
}

void RefreshAnnualReportData() {
    const auto& make = AnnualReportHooks().makeDataRefresh;
    const std::unique_ptr<CArDataRefresh> refresh = make ? make() : nullptr;
    if (!refresh) return;
    refresh->ImportCompanyDetails();
    refresh->BuildAndStoreCompanyValues();
    {
        const CWaitCursorScope wait;
        refresh->UpdateDocument();
    }
    refresh->Finish();
}
