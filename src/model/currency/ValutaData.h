// CValutaData: the group's currency table, the currencies in table order,
// which it owns. It lives beside the group data file as the tagged text file
// "Valuta.mal" in the group's "bin" folder; the program's template folder
// holds the table a group without its own file starts from.
//
// "Valuta.mal" (cp1252, CR LF): one line per currency, the keyword "VALUTA"
// and seven fields: name, code, count, opening, closing, average and own
// rate, the amounts with '.' and no grouping. Other keywords are ignored.
//
// The table is also a worksheet grid data source, so that the currency
// dialog shows and edits it in a grid, prints it and exports it: one row
// per currency, the columns "Valuta", "Kod", "Antal", "Ing. BK", "Utg.BK"
// and "GK" (the own rate is not shown); the code cannot be edited.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/GridData2.h"
#include "model/currency/Valuta.h"
#include "platform/CString.h"

class CSieFile;

class CValutaData : public CPGridData2 {
public:
    CValutaData() = default;
    CValutaData(const CValutaData& other) : CPGridData2() { Copy(other); }
    CValutaData& operator=(const CValutaData& other) {
        Copy(other);
        return *this;
    }
    ~CValutaData() override = default;

    int GetSize() const { return static_cast<int>(m_Valutor.size()); }
    // The currency at index; none outside the table.
    CValuta* GetAt(int index) const;

    // The index of the first currency whose code equals code without regard
    // to case (an empty code matches only an empty code); -1 when none. An
    // empty table first loads the group's table (Load with an empty path).
    int FindValuta(const char* code);
    // Empties the combo box and adds every currency's code in table order;
    // an empty table first loads the group's table. The combo answers
    // ResetContent and AddString.
    template <class Combo>
    void FillCombo(Combo& combo) {
        combo.ResetContent();
        if (m_Valutor.empty()) (void)Load(CString());  // a file that cannot be read was reported
        for (const auto& valuta : m_Valutor) combo.AddString(valuta->m_strKod);
    }

    // Takes the currency over and appends it.
    CValuta* Add(std::unique_ptr<CValuta> valuta);
    // Removes and deletes that currency; nothing when it is not in the table.
    void Remove(const CValuta* valuta);
    void RemoveAll() { m_Valutor.clear(); }
    // RemoveAll, then a copy of every currency of other in order.
    void Copy(const CValutaData& other);

    // Empties the table, then reads the file. An empty path reads
    // "Valuta.mal" of the group's "bin" folder when it exists, else the one
    // of the program's template folder. A file that cannot be opened gives
    // the warning "Kan ej öppna '<path>'", an empty table and false.
    bool Load(const CString& path);
    // Writes every currency (an empty path: "Valuta.mal" of the group's
    // "bin" folder). The file is written under a name of its own beside the
    // target, flushed to the disk and renamed over it only when complete;
    // true when it was. An empty table writes nothing, leaves any file as it
    // is and answers true.
    [[nodiscard]] bool Save(const CString& path) const;
    // Writes every currency into the tagged file open for writing and
    // flushes it to the disk; true when all of it reached the disk (the
    // group's save opens the file and gives it its name).
    [[nodiscard]] bool WriteToFile(CSieFile& file) const;

    // The table printed: the group's page header with the title
    // "Valutakurstabell för" and the closing's name and the line
    // "Bokslutets namn: ", then the rows, at a line spacing of 100.
    int Print(int param) override;

    // The grid -------------------------------------------------------------------
    int GetRowCount() override { return GetSize(); }
    int GetColumnCount() override { return kGridColumns; }
    // The field in display form; a row outside the table raises
    // CInvalidArgException.
    CString GetCellText(int row, int col) override;
    // Sets the field (the code stays as it is); false for a row outside
    // the table.
    bool SetCellText(int row, int col, const CString& text) override;
    bool IsCellReadOnly(int row, int col) override { return col == CValuta::kKod; }
    CString GetColumnTitle(int col) override;
    bool HasTitleRow() override { return true; }
    bool IsTitleBold() override { return true; }
    int GetTitleAlign(int col) override { return col == 0 ? kAlignLeft : kAlignRight; }
    // Text in the name column, two-decimal amounts in the others.
    int GetCellType(int row, int col) override { return col == 0 ? 1 : 10; }
    bool IsCellBold(int row, int col) override { return false; }
    bool IsCellItalic(int row, int col) override { return false; }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int col) override { return col == 0 ? 0 : 15; }
    int GetColumnMinWidth(int col) override;
    int GetColumnMaxWidth(int col) override { return GetColumnMinWidth(col) + 20; }
    // Light green on even rows, white on odd ones.
    COLORREF GetReadOnlyBackColour(int row, int col) override;
    int GetStretchColumn() override { return 0; }
    int GetFrozenColumnCount() override { return 1; }
    bool ShowsHorizontalLines() override { return false; }
    bool SkipsReadOnlyCells() override { return true; }

private:
    static constexpr int kGridColumns = 6;

    // Writes every currency into the open file and flushes it to the disk;
    // true when all of it reached the disk.
    bool WriteRecords(CSieFile& file) const;

    std::vector<std::unique_ptr<CValuta>> m_Valutor;
};
