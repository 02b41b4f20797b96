// A control as a bound value sees it: counts how often it is asked to show
// the value and remembers what it showed.
#pragma once

#include "foundation/values/CtrlConnector.h"

struct FakeCtrl : CPCtrlBase {
    void UpdateFromValue() override {
        ++shown;
        text = GetConnector() ? GetConnector()->GetText() : CString();
    }
    int shown = 0;
    CString text;
};
