/*
 * Holds a bare pointer to the installed source, so it must be replaced or cleared before that
 * source is destroyed.
 */
#include "annualreport/values/CheckReport.h"

namespace {

CCheckReportSource* g_checkReportSource = nullptr;

}  // namespace

CCheckReportSource* SetCheckReportSource(CCheckReportSource* source) {
    CCheckReportSource* previous = g_checkReportSource;
    g_checkReportSource = source;
    return previous;
}

CCheckReportSource* GetCheckReportSource() { return g_checkReportSource; }
