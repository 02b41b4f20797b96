// The grid windows of the worksheet "Eliminering av dotterföretagsaktier":
// the header grid and the one grid that shows the balance part or the
// income-statement part, whichever view the dialog shows. Values sit at
// the bottom of their cells, under the captions, and read-only cells are
// disabled, so that the current cell only enters cells that take input.
#pragma once

#include <QPointer>

#include "worksheets/common/BilageGrid.h"

class CElimDbBRData;
class CElimDbRRData;

class CPGridElimDbHeader : public CBilageGrid {
public:
    explicit CPGridElimDbHeader(QWidget* parent = nullptr) : CBilageGrid(parent) {}
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
};

class CPElimDbBRRRGrid : public CBilageGrid {
public:
    // The command "Hämta eget kapital ..." of the context menu, which goes
    // to the worksheet dialog.
    static constexpr int kHamtaEgetKapital = 1737;

    // dialog: the worksheet dialog the fetch command goes to.
    explicit CPElimDbBRRRGrid(QWidget* dialog = nullptr) : CBilageGrid(dialog), m_dialog(dialog) {}

    // The part shown: the balance part or the income statement.
    CElimDbBRData* GetBRData() const;
    CElimDbRRData* GetRRData() const;

    void AdjustFont(QFont& font) override;
    int GetCellVertAlign(int row, int col) override { return kAlignBottom; }
    bool DisablesReadOnlyCells() override { return true; }
    // "Skjut in rad ..." (506), "Skjut in rad '<row>'..." (507), "Ta bort
    // rad ..." (505), each enabled on the rows it works on while the group
    // may be changed, then "Hämta eget kapital ..." (1737) in the balance
    // view.
    void OnPrepareContextMenu(int row, int col) override;
    // Leaving the income statement's entry row stores what was typed there
    // first (a name makes a new row) and the dialog lays itself out again.
    bool MoveCurrentCell(int direction, int count = 1) override;

private:
    QPointer<QWidget> m_dialog;
};
