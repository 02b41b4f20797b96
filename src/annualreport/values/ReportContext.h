// One report as the code that works on it is handed it: the values, the
// checks, the conversions and the printing read the report's data
// document, its field manager and note numbering, the group it belongs to
// (its rule set, amount unit, fiscal years, company kinds, named values,
// company details, matrix values and balances), the formatting settings it
// prints with and the values its matrix fields show through the context
// their caller gives them, never through the open group. The report's
// controller makes the context of its own report
// (CArReportCtrl::GetContext); a matrix window's preview hands one with the
// window's values. Nothing in it is owned.
#pragma once

#include "model/data/AmountUnit.h"

class CArFieldMan;
class CArFormatSettings;
class CMatrixFieldValues;
class CRepNotMan;
class CReportDoc;
class CSamtrakData;

struct CArReportContext {
    // The report's data document; null: no report.
    CReportDoc* document = nullptr;
    // The group the report belongs to; null: none (no figures, no fields
    // of the group, amounts in kronor, no previous year).
    CSamtrakData* group = nullptr;
    // The report's field manager and note numbering; null: none.
    CArFieldMan* fields = nullptr;
    CRepNotMan* notes = nullptr;
    // The user fields are collected from the document when the fields are
    // refreshed (the report has its template); otherwise they are the
    // group's company details.
    bool userFieldsInDocument = false;
    // The formatting settings the report prints with; null: the program's.
    const CArFormatSettings* formatSettings = nullptr;
    // The values the matrix fields show; null: the group's stored ones.
    const CMatrixFieldValues* matrixValues = nullptr;
    // The group's unit setting the amounts are shown in: the printout asks
    // for the second while the proposed disposition of earnings prints.
    AmountUnitChoice unit = AmountUnitChoice::kInForce;

    // The field manager with the group fields read again and the user
    // fields collected afresh; null without a field manager.
    CArFieldMan* RefreshFields() const;
    // The note numbering bound to the document and numbered afresh; null
    // without one.
    CRepNotMan* RenumberNotes() const;
    const CArFormatSettings& GetFormatSettings() const;

    // The checks of the report that run now (ReferenceChecks.h): the
    // expansion calling back into one of them ends at once. A copy of the
    // context starts with none running.
    struct RunningChecks {
        RunningChecks() = default;
        RunningChecks(const RunningChecks&) {}
        RunningChecks& operator=(const RunningChecks&) { return *this; }
        bool fieldCheck = false;
        bool evaluation = false;
    };
    mutable RunningChecks running;
};
