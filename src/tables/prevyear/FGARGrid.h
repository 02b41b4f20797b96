// CFGARGrid: the grid window of the previous year's figures of the group
// and the parent company. It walks and draws as the company table's grid
// does; it opens no account view.
#pragma once

#include "tables/common/TableGrid.h"

class CFGARData;

class CFGARGrid : public CTableGrid {
public:
    explicit CFGARGrid(QWidget* parent = nullptr);

    CFGARData* GetFGARData() const;
};
