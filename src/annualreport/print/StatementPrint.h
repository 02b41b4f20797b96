// How the annual report's printout prints a statement of its group's row
// templates (the balance sheet or the income statement of the group or of
// the parent company) into its own pages or RTF. The group setup owns the
// templates and their printout and puts the printer in place
// (InstallSetup()); without one no statement prints.
#pragma once

#include <functional>

#include "platform/CString.h"

class CPrintData;
class CPrintDataRTF;
class CRowTemplateTree;

// What a statement takes from the report while it prints: the numbers of
// the report's notes that refer to a row ("3, 5"; empty: none) and the
// heading of the amount columns, printed through the data.
class CArStatementNotes {
public:
    virtual ~CArStatementNotes() = default;
    virtual CString GetNoteNumbers(int rowId) = 0;
    virtual void PrintAmountHeading(CPrintData& data, int flags) = 0;
};

// One statement to print.
struct ArStatementPrint {
    CRowTemplateTree& tree;
    // The report's printout the statement prints into.
    CPrintDataRTF& output;
    // The template printout's flags (BrRrMallFlags), + 64 in English.
    int printKind = 0;
    // Printed above the amount columns.
    CString title;
    // The heading line's font.
    CString face;
    int size = 0;
    bool bold = false;
    bool italic = false;
    CArStatementNotes& notes;
    // Told with true once the heading is printed and the rows begin, with
    // false when they end: the output's page headers repeat the amount
    // heading while the rows print.
    std::function<void(bool rows)> onRows;
};

// Prints the statement: the heading font, the title with the heading of
// the amount columns, a line, then the rows.
using ArStatementPrinter = std::function<void(const ArStatementPrint& statement)>;

// Installs the printer (empty: none) and returns the one it replaces.
ArStatementPrinter SetArStatementPrinter(ArStatementPrinter printer);
const ArStatementPrinter& GetArStatementPrinter();
