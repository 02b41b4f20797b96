/*
 * Keeps the one current report link and falls back to a link without notes when none is installed.
 */
#include "setup/print/BrRrReportLink.h"

namespace {

CBrRrReportLink g_noReportLink;
CBrRrReportLink* g_reportLink = nullptr;

}  // namespace

CBrRrReportLink* SetBrRrReportLink(CBrRrReportLink* link) {
    CBrRrReportLink* previous = g_reportLink;
    g_reportLink = link;
    return previous;
}

CBrRrReportLink& GetBrRrReportLink() { return g_reportLink ? *g_reportLink : g_noReportLink; }
