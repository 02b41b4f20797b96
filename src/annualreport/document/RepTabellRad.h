// A row of a report table: one cell per column (a row read from a file may
// hold fewer or more) and the row attributes the sums use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "annualreport/document/RepTabellCell.h"
#include "annualreport/document/ReportElement.h"

class CRepTabell;

class CRepTabellRad : public CReportElement {
public:
    // A row without cells, or with cells empty cells.
    CRepTabellRad() = default;
    explicit CRepTabellRad(int cells);
    // The element fields (tracking not), every attribute and a copy of
    // every cell.
    CRepTabellRad(const CRepTabellRad& source);

    // Sets the format; not in sum and sub-heading row become 1 for a flag
    // other than 0 and -1 otherwise; new sum is kept as given. The table
    // records a change. 1.
    int SetAttributes(CRepTabell& table, const CString& font, int size, int bold, int italic,
                      const CString& placement, int lineSpacing, int notInSum, int subHeading, int newSum);

    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    bool IsValidCellIndex(int index) const { return index >= 0 && index < GetCellCount(); }
    CRepTabellCell* GetCell(int index) const;
    // The cell's text or computed value; empty for an index without a cell.
    CString GetCellText(int index) const;
    CString GetCellValue(int index) const;
    // Sets the text when the cell exists (1, else 0); every index from 0 on
    // records a change on the row, also one beyond its cells.
    int SetCellText(int index, const CString& text);
    // Appends empty cells until the row has count.
    void EnsureCells(int count);
    // A new empty cell at the index (out of range: appended); records a
    // change. 1.
    int InsertCell(int index);
    // Appends a cell as the report file gives it.
    void AddCell(std::unique_ptr<CRepTabellCell> cell);
    // Removes and deletes the cell; records a change. 0 for an index
    // without a cell.
    int DeleteCell(int index);
    // Some cell's text equals the text, letter case not counting.
    bool HasCellText(const CString& text) const;
    bool IsSumRow() const;
    bool IsDelSumRow() const;
    // Every int attribute -1 and every XBRL mark 0.
    void ClearAttributes();

    CString m_strFont;
    int m_nSize = -1;
    int m_nBold = -1;
    int m_nItalic = -1;
    CString m_strPlacement;
    int m_nLineSpacing = -1;   // "RRADAVSTÅND"
    int m_nNewSum = -1;        // "NYSUMMA": sums above are not carried past this row
    int m_nNotInSum = -1;      // "INGÅREJISUMMA"
    int m_nSubHeading = -1;    // "DELRUBRIK": the row prints even without an amount
    CString m_strLinkRef;      // "KOPPLINGSREF"
    CString m_strXbrlName;
    uint8_t m_bXbrlInstant = 0;
    uint8_t m_bXbrlCredit = 0;
    uint8_t m_bXbrlText = 0;
    uint8_t m_bXbrlPercent = 0;
    uint8_t m_bXbrlShares = 0;
    uint8_t m_bXbrlSignReversed = 0;
    uint8_t m_bXbrlOpeningBalance = 0;
    uint8_t m_bK2RowsLocked = 0;

private:
    std::vector<std::unique_ptr<CRepTabellCell>> m_cells;
};
