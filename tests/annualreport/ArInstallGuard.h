// What InstallAnnualReport() sets in the process - the printouts and the
// template printout's link, the closing check's report source, the group's
// controller factory, the group dialogs' and the shell's annual-report
// hooks - as the process had it when the guard was made, put back when the
// guard goes (also after a failed assertion), so that a later test of the
// same process finds the program as it left it.
#pragma once

#include "model/services/GroupDialogs.h"
#include "model/services/ReportCtrl.h"
#include "setup/print/BrRrReportLink.h"
#include "shell/groupio/GroupIoServices.h"
#include "shell/print/PrintProviders.h"
#include "annualreport/values/CheckReport.h"

class ArInstallGuard {
public:
    ArInstallGuard()
        : m_dialogs(GroupDialogServices()),
          m_io(GroupIoServices()),
          m_printouts(PrintoutProviders()),
          m_checkSource(GetCheckReportSource()),
          m_link(SetBrRrReportLink(nullptr)),
          m_factory(SetReportCtrlFactory(nullptr)) {
        (void)SetBrRrReportLink(m_link);
        (void)SetReportCtrlFactory(m_factory);
    }
    ~ArInstallGuard() {
        GroupDialogServices() = m_dialogs;
        GroupIoServices() = m_io;
        PrintoutProviders() = m_printouts;
        (void)SetCheckReportSource(m_checkSource);
        (void)SetBrRrReportLink(m_link);
        (void)SetReportCtrlFactory(m_factory);
    }
    ArInstallGuard(const ArInstallGuard&) = delete;
    ArInstallGuard& operator=(const ArInstallGuard&) = delete;

private:
    GroupDialogServicesState m_dialogs;
    GroupIoServicesState m_io;
    PrintProviders m_printouts;
    CCheckReportSource* m_checkSource;
    CBrRrReportLink* m_link;
    CReportCtrlFactory m_factory;
};
