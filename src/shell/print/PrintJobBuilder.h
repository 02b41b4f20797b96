// The job builder of the print centre: turns a PrintSelection into one print
// job - the ticked printouts in a fixed order, each after its page-header
// entry - lays the pages out and sends them to the printer, a preview
// window, a PDF file or a mail.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

struct PrintSelection;
class CPrintHandler;

// Where BuildPrintJob sends the pages (the print centre's outputs).
enum PrintJobOutput : int { kJobOutputPrinter = 1, kJobOutputPreview = 2, kJobOutputPdf = 3, kJobOutputEmail = 4 };

// "Programmet kan ej skapa PDF-filer från ole-bilagor.\r\nSkapandet avbröts."
inline constexpr unsigned kIdNoPdfOfAttachments = 614;

// Builds, lays out and sends the job; true when the print centre is to be
// shown again: after a PDF file or a mail (whether written or not), and
// after "Åter utskift" to the question that there was nothing to print.
bool BuildPrintJob(PrintSelection& selection, int output);

// The table windows' own print command (33009), through the tables'
// providers. The company table: the company in the default view (RR and BR,
// every row) in landscape in a preview window. The group table: a record
// of the group table alone (used rows, RR and BR, every column, landscape,
// ten columns a page) built into a preview window. False when there was no
// page to show.
bool PreviewCompanyTable(int companyId);
bool PreviewGroupTable();

// What BuildPrintouts added.
struct PrintoutsAdded {
    int count = 0;
    // An attached document is among them: no PDF file can be made.
    bool attachments = false;
};

// Adds the ticked printouts to the job in the print order, each preceded
// by its page-header entry.
PrintoutsAdded BuildPrintouts(PrintSelection& selection, CPrintHandler& job);

// The parts of the order that repeat a printable. Each returns how many
// printables it added.
int AddCompanyTablePrintouts(const PrintSelection& selection, CPrintHandler& job);
int AddGroupTablePrintouts(const PrintSelection& selection, CPrintHandler& job);
int AddMatrixPrintouts(const PrintSelection& selection, CPrintHandler& job);
int AddGroupStructurePrintout(CPrintHandler& job);

// The group table's column batches for columns per page k: with k below
// the table's column count n, column 0 then k-1 further ticked columns
// each (column 0 itself, wherever the ticked list holds it, is not taken
// twice); otherwise one batch of every ticked column.
std::vector<std::vector<int>> GroupTableBatches(const std::vector<int>& ticked, int columnCount, int columnsPerPage);

// The details matrix's batches over the column titles: columns 0, 1 and 2,
// then up to six further columns; a "Justering" column (any case) is
// passed over without adjustments.
std::vector<std::vector<int>> MatrixBatches(const std::vector<CString>& titles, bool withAdjustments);
