/*
 * Casts the table grid's data to CFGARData, null for other types.
 */
#include "tables/prevyear/FGARGrid.h"

#include "tables/prevyear/FGARData.h"

CFGARGrid::CFGARGrid(QWidget* parent) : CTableGrid(parent) {}

CFGARData* CFGARGrid::GetFGARData() const { return dynamic_cast<CFGARData*>(GetGridData()); }
