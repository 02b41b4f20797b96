#include "annualreport/format/ReportReadOnly.h"

#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

bool IsReportReadOnly() {
    if (!GroupMayBeWritten()) return true;
    const CSamtrakData* group = GetSamtrakData();
    return group && group->m_bLastAR.GetInt() != 0;
}
