// The model of a drop-down calendar: the month shown, the selected date and
// the marked dates. Grids keep one and hand it to their date cells; the
// calendar control that draws it comes with the date controls.
#pragma once

#include <vector>

#include "foundation/values/Date.h"

class CPDateControlData {
public:
    CPDateControlData() = default;
    // A date that is not set selects nothing and shows the current month.
    explicit CPDateControlData(const CPDate& selected) : m_selected(selected), m_month(selected) {}
    virtual ~CPDateControlData() = default;

    CPDate m_selected;
    CPDate m_month;
    std::vector<CPDate> m_marked;
};
