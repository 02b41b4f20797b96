// What the group's imports and exports of the shell ask of the user's file
// choice and of the libraries above the shell. Each entry is empty until its
// owner fills it at start-up (the file question: the program's own file
// dialog); tests fill them with fakes.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "foundation/values/Date.h"
#include "foundation/values/Num.h"
#include "platform/CString.h"

// One question for a file: open (the file must exist) or save (overwrite
// asked), with the program's filter form ("name|pattern|...||").
struct GroupFileQuestion {
    bool open = false;
    CString title;
    CString filter;
    CString defaultExtension;  // "*.smk"
    CString folder;            // the start folder
    CString name;              // the proposed name; empty for none
};

// One annual-report detail of the open group for the sub-group file.
struct SubGroupDetail {
    CString key;           // the detail's key
    CNum2 amount;          // the current year's amount; empty is written "0"
    CNum2 previousAmount;  // the previous year's amount; empty is written "0"
    CString rowId;         // the matrix row it belongs to; empty: found by key
    CString text;          // its descriptive text
};

// What the annual report holds for the sub-group file.
struct SubGroupDetails {
    std::vector<SubGroupDetail> details;
    // The matrix rows as (row id, row text), searched for a detail without a
    // row id: the first row whose text equals the key (any case).
    std::vector<std::pair<CString, CString>> matrixRows;
};

class CBolag;

// The head of a sub-group file as the import's header reader reads it.
struct SubGroupFileHead {
    CString orgNr;     // "ORGNR"
    CPDate start;      // the current fiscal year ("RAR 0")
    CPDate end;
    CPDate scopeDate;  // the period end ("OMFATTN"); not set without one
    CPDate nameDate;   // the first date the file's name gives; not set without one
};

struct GroupIoServicesState {
    // The file question; false when the user cancelled. Empty: the
    // program's file dialog.
    std::function<bool(const GroupFileQuestion& question, CString& path)> askFile;

    // The annual report's details of the open group (none until the
    // editor's matrix installs them); false while the group has no
    // annual-report document or no details. The exports of the report
    // itself ask the group's report controller (model/services/ReportCtrl.h).
    std::function<bool(SubGroupDetails& details)> annualReportDetails;

    // The sub-group import (the import and the tables fill these) ------------
    // Reads the head of a sub-group file; false when it cannot be read (the
    // reader has told why).
    std::function<bool(const CString& path, SubGroupFileHead& head)> readSubGroupHead;
    // How a sub-group's balances come in (the choice of the balance import):
    // from an exported file or from the other installation, and whether the
    // annual-report details come too; false on cancel. reachable: the other
    // installation can be asked.
    std::function<bool(bool reachable, bool& fromFile, bool& details)> chooseSubGroupWay;
    // The other installation exports the company's values from the folder
    // (empty: its own choice): the file's path, empty when nothing came.
    std::function<CString(const CBolag& company, const CString& folder)> fetchSubGroupFile;
    // The file of the sub-group in the folder, with the heading; false on
    // cancel. Empty: dialog 175.
    std::function<bool(const CString& folder, const CString& heading, const CBolag& company, CString& path)>
        chooseSubGroupFile;
    // The rows the company table lacks (codes, names, amounts as text).
    std::function<void(const std::vector<CString>& codes, const std::vector<CString>& names,
                       const std::vector<CString>& amounts)>
        showUnlinkedRows;

    // The template basis for the sibling year-end program (the setup's XML
    // export); empty: not available.
    std::function<void()> exportTemplateBasis;
};

GroupIoServicesState& GroupIoServices();

// Asks the question through GroupIoServices().askFile or the program's file
// dialog; false on cancel.
bool AskGroupFile(const GroupFileQuestion& question, CString& path);
