// A worksheet dialog as the worksheet's parts see it: it counts how often
// it was asked to lay itself out again.
#pragma once

#include "worksheets/common/WorksheetParts.h"

namespace wstest {

class LayoutCounter : public CBilOwnerDialog {
public:
    void RecalcLayout() override { ++layouts; }
    int layouts = 0;
};

}  // namespace wstest
