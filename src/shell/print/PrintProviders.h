// What the libraries above the shell bring to the print centre: one
// provider per printout, installed by its owner at start-up
// (PrintoutProviders()). The print centre lists all thirteen printouts; a
// printout whose provider is missing adds nothing to a job and leaves its
// page's lists empty. Each provider makes its printables, and the page data
// the print centre's pages show (the group table's column ticks, the trace
// filters, the annual report's documents) come from it as well.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

class CPrintData;
class CPGridData;

// The page-header entry of every printable is the job builder's; a
// provider only makes the printable.

// The company table of one company (printout 0) and its Excel form.
class CCompanyTablePrintouts {
public:
    virtual ~CCompanyTablePrintouts() = default;
    // The company's table in print mode with the rows (all or only the used
    // ones) of the kind (0 income statement, 1 balance sheet, 2 both as the
    // window's default view shows them); firstOfSeries
    // starts a new page-number section with it. None for a company the group
    // does not hold.
    virtual std::unique_ptr<CPrintData> MakeTable(int companyId, bool allRows, int kind, bool landscape,
                                                  bool firstOfSeries) = 0;
    // The same table as grid data for the Excel export (the engine writes
    // it as one worksheet); none for a company the group does not hold.
    virtual std::unique_ptr<CPGridData> MakeExportTable(int companyId, bool allRows, int kind) = 0;
};

// The group table's column list in print mode (printout 1): which columns
// are ticked for printing. Column 0 is the row texts and is always printed.
class CGroupTableColumns {
public:
    virtual ~CGroupTableColumns() = default;
    virtual int GetColumnCount() const = 0;
    virtual CString GetColumnTitle(int index) const = 0;
    virtual bool IsColumnTicked(int index) const = 0;
    virtual void SetColumnTicked(int index, bool ticked) = 0;
    // The columns marked as standard, the company columns, the three
    // elimination columns: each ticks its columns (others stay as they are).
    virtual void CheckStandardColumns() = 0;
    virtual void CheckCompanyColumns() = 0;
    virtual void CheckEliminationColumns() = 0;
    // Ticks every column.
    void TickAll() {
        for (int i = 0; i < GetColumnCount(); ++i) SetColumnTicked(i, true);
    }
    // The indexes of the ticked columns in order.
    std::vector<int> GetColumnFlags() const {
        std::vector<int> ticked;
        for (int i = 0; i < GetColumnCount(); ++i)
            if (IsColumnTicked(i)) ticked.push_back(i);
        return ticked;
    }
};

class CGroupTablePrintouts {
public:
    virtual ~CGroupTablePrintouts() = default;
    // A new column list of the open group's table, every column ticked.
    virtual std::unique_ptr<CGroupTableColumns> NewColumns() = 0;
    // The group table in print mode with the rows of the kind (0 RR, 1 BR):
    // the columns of the batch (indexes, column 0 first), or all the
    // ticked columns of the list when batch is none.
    virtual std::unique_ptr<CPrintData> MakeTable(const CGroupTableColumns& columns, const std::vector<int>* batch,
                                                  bool allRows, int kind, bool firstOfSeries) = 0;
    // The table with the ticked columns as grid data for the Excel export;
    // none without a parent company.
    virtual std::unique_ptr<CPGridData> MakeExportTable(const CGroupTableColumns& columns, bool allRows,
                                                        int kind) = 0;
};

// The annual report's documents with their chosen flags (printout 5).
class CAnnualReportChoice {
public:
    virtual ~CAnnualReportChoice() = default;
    virtual int GetCount() const = 0;
    virtual CString GetName(int index) const = 0;
    virtual bool IsChosen(int index) const = 0;
    virtual void SetChosen(int index, bool chosen) = 0;
};

class CAnnualReportPrintouts {
public:
    virtual ~CAnnualReportPrintouts() = default;
    // The selectable documents of the open group.
    virtual std::unique_ptr<CAnnualReportChoice> Collect() = 0;
    // Closes the editor of the annual-report window when that window is the
    // active one.
    virtual void CloseActiveEditor() = 0;
    // The printout of the chosen documents; none when the group has no
    // annual report.
    virtual std::unique_ptr<CPrintData> MakePrintout(const CAnnualReportChoice& choice) = 0;
};

// The trace of a group voucher (printout 7).
class CTracePrintouts {
public:
    virtual ~CTracePrintouts() = default;
    struct Entry {
        CString text;
        int data = -1;
    };
    // The entries of the company, elimination-column and row filters, each
    // starting with "<Alla>" (data -1).
    virtual void FillFilters(std::vector<Entry>& companies, std::vector<Entry>& columns,
                             std::vector<Entry>& rows) = 0;
    virtual std::unique_ptr<CPrintData> MakePrintout(int companyId, const CString& column, const CString& row,
                                                     const CString& companyText, bool allRows) = 0;
};

// The linking table of one company (printout 9); none for a company the
// group does not hold.
class CLinkingTablePrintouts {
public:
    virtual ~CLinkingTablePrintouts() = default;
    virtual std::unique_ptr<CPrintData> MakePrintout(int companyId) = 0;
};

// The annual-report details matrix (printout 10).
class CReportDetailsPrintouts {
public:
    virtual ~CReportDetailsPrintouts() = default;
    // The group's annual-report data exists and holds data.
    virtual bool HasData() = 0;
    // The matrix's columns as the group has them now: a print run asks for
    // the count first, then for the titles.
    virtual int GetColumnCount() = 0;
    virtual CString GetColumnTitle(int index) = 0;
    // The group's matrix as stored now, built with the options, showing the
    // columns of the batch.
    virtual std::unique_ptr<CPrintData> MakeBatch(const std::vector<int>& columns, bool allRows,
                                                  bool previousYear) = 0;
};

// The company table's account listing ("Specifikation") of one company (printout 11); none for
// a company without accounts or not in the group.
class CAccountSpecPrintouts {
public:
    virtual ~CAccountSpecPrintouts() = default;
    virtual std::unique_ptr<CPrintData> MakePrintout(int companyId) = 0;
};

// The closing check (printout 12), filled in the builder's order.
class CClosingCheckBuilder {
public:
    virtual ~CClosingCheckBuilder() = default;
    // A heading line of the kind (1 a table heading, 2 the annual report's).
    virtual void AddHeading(const CString& text, int kind) = 0;
    virtual void CheckBolagsskatt() = 0;
    virtual void CheckUnmappedAccounts() = 0;
    virtual void CheckColumnBalances() = 0;
    // Every worksheet's own checks.
    virtual void CheckWorksheets() = 0;
    virtual void CheckVerifBalance() = 0;
    // Of the group's templates, or of the parent company's.
    virtual void CheckDuplicateRadId(bool group) = 0;
    virtual void CheckMissingRadId(bool group) = 0;
    // Of one template: 0 the group balance sheet, 1 the group income
    // statement, 2 the parent's balance sheet, 3 its income statement.
    virtual void CheckRadIdWithSubRows(int tree) = 0;
    // The rows' base-account intervals in order: a key, a start, an end.
    struct BaskontoRow {
        CString key;
        long start = 0;
        long end = 0;
    };
    virtual std::vector<BaskontoRow> CollectBaskontoRows() = 0;
    virtual void CheckBaskontoInTwoRows(const BaskontoRow& earlier, const BaskontoRow& later) = 0;
    virtual void CheckNotesWithoutReference() = 0;
    // The printable of the filled check; taken once.
    virtual std::unique_ptr<CPrintData> TakePrintout() = 0;
};

class CClosingCheckPrintouts {
public:
    virtual ~CClosingCheckPrintouts() = default;
    virtual std::unique_ptr<CClosingCheckBuilder> NewCheck() = 0;
};

struct PrintProviders {
    std::shared_ptr<CCompanyTablePrintouts> companyTables;
    std::shared_ptr<CGroupTablePrintouts> groupTable;
    std::shared_ptr<CAnnualReportPrintouts> annualReport;
    std::shared_ptr<CTracePrintouts> trace;
    std::shared_ptr<CLinkingTablePrintouts> linkingTables;
    std::shared_ptr<CReportDetailsPrintouts> reportDetails;
    std::shared_ptr<CAccountSpecPrintouts> accountSpec;
    std::shared_ptr<CClosingCheckPrintouts> closingCheck;
};

// The providers installed so far; their owners set them at start-up.
PrintProviders& PrintoutProviders();
