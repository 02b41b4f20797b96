// The company-table row commands of the company and group table windows:
// create a row, change a row, delete a row. Creating or changing may give a
// row a base-account interval other rows already cover; those accounts are
// taken out of the other rows. When companies already have accounts the
// user is offered a new update of every company's balances.
#pragma once

#include "model/columns/TablaRadEdit.h"
#include "platform/CString.h"

class CBolag;

// What the row dialog (template 143) gives the commands after OK.
struct ChangeRadResult {
    CString radId;
    CString namn;
    CString tillhorRadId;     // "&Tillhör tablårad:"
    CString placeraInomRadId; // "&Placera inom:"
    int insertIndex = -1;     // the table index after the entry before the new row; -1 none
    CString intervall;        // normalised
    CString kurs;             // the rate text
    bool underRad = false;
    bool visaNollSaldo = false;
    bool sidbrytning = false;
    bool eliminera = false;
    CTablaRadPlacering moder;
    CTablaRadPlacering samtrak;
};

// The row dialog as the commands run it: the program shows dialog 143,
// tests answer it. rowId empty: a new row.
class CChangeRadRunner {
public:
    virtual ~CChangeRadRunner() = default;
    // False on Cancel.
    virtual bool Run(const CString& rowId, CBolag* company, ChangeRadResult& result) = 0;
};

// Installs the runner (null: the dialog) and returns the one it replaces.
CChangeRadRunner* SetChangeRadRunner(CChangeRadRunner* runner);
CChangeRadRunner& GetChangeRadRunner();

// Runs the dialog for a new row; on OK inserts the row, cleans the
// intervals, offers the balance update and recalculates.
void CreateTablaRad();
// The same for the row with the code, the dialog opened from company.
void ChangeTablaRad(const CString& rowId, CBolag* company);
// Deletes an ordinary row on which no voucher books, after the question.
void DeleteTablaRad(const CString& rowId);
