/*
 * A null group counts as unlocked, so then GroupMayBeWritten alone decides the answer.
 */
#include "annualreport/format/ReportReadOnly.h"

#include "model/data/BaseBokfData.h"
#include "model/services/ShellServices.h"

bool IsReportReadOnly(const CBaseBokfData* group) {
    if (!GroupMayBeWritten()) return true;
    return group && group->m_bLastAR.GetInt() != 0;
}
