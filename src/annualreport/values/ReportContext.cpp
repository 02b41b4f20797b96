/*
 * Brings a report's field manager and note numbering up to date each time they are asked for, and
 * falls back to the program's formatting settings when the context holds none.
 */
#include "annualreport/values/ReportContext.h"

#include "annualreport/fields/ArFieldMan.h"
#include "annualreport/notes/RepNotMan.h"
#include "model/data/SamtrakData.h"
#include "model/services/ArFormatSettings.h"

CArFieldMan* CArReportContext::RefreshFields() const {
    if (!fields) return nullptr;
    fields->Refresh(userFieldsInDocument ? document : nullptr, group);
    return fields;
}

CRepNotMan* CArReportContext::RenumberNotes() const {
    if (!notes) return nullptr;
    notes->SetDocument(document);
    notes->Renumber();
    return notes;
}

const CArFormatSettings& CArReportContext::GetFormatSettings() const {
    return formatSettings ? *formatSettings : GetArFormatSettings();
}
