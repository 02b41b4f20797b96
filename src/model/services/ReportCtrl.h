// The annual-report controller of a closing: the annual-report document,
// which the annual-report subsystem builds. The year-end data object owns
// one, created empty and replaced by a new empty one when the group is
// cleared.
#pragma once

class CReportCtrl {
public:
    CReportCtrl() = default;
    virtual ~CReportCtrl() = default;
    CReportCtrl(const CReportCtrl&) = delete;
    CReportCtrl& operator=(const CReportCtrl&) = delete;
};
