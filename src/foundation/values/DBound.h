// What the data-bound number and date values share: a value class joined to
// the two connector sides. Every change the value class reports through its
// OnChange makes the bound control show the value again, except the change
// the control itself is storing (StoreFromCtrl).
#pragma once

#include "foundation/values/CtrlConnector.h"

template <class Value>
class CDBound : public Value, public CPCtrlConnector, public CPDBFieldConnector {
public:
    CDBound() = default;
    // A copy takes the value only: it is neither bound nor attached.
    CDBound(const CDBound& other) : Value(other), CPCtrlConnector(), CPDBFieldConnector() {}
    ~CDBound() override = default;

    void OnChange() override {
        if (!m_updating) NotifyCtrl();
    }
    int GetMaxLength() const override { return GetMaxTextLength(); }
    CPCtrlConnector* GetCtrlConnector() override { return this; }
    CPDBFieldConnector* GetFieldConnector() { return this; }

protected:
    // Runs store with the value's change hook kept from the control.
    template <class Store>
    void StoreFromCtrl(Store store) {
        m_updating = true;
        store();
        m_updating = false;
    }

private:
    bool m_updating = false;
};
