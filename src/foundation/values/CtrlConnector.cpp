/*
 * Keeps the links between values, controls and records in step on both sides. Connect and AddField
 * first undo an earlier link and then set the new one, while the destructors break whatever link
 * is left. The order in which pointers and map entries are cleared keeps the mutual calls from
 * running in circles.
 */
#include "foundation/values/CtrlConnector.h"

#include "foundation/format/ResString.h"

CPCtrlBase::~CPCtrlBase() { DisconnectValue(); }

void CPCtrlBase::DisconnectValue() {
    if (m_pConnector) m_pConnector->Disconnect();
}

CPCtrlConnector::~CPCtrlConnector() { Disconnect(); }

CString CPCtrlConnector::GetErrorText() const { return LoadResString(737); }

void CPCtrlConnector::Connect(CPCtrlBase* ctrl) {
    Disconnect();
    if (!ctrl) return;
    // A control bound to another value is taken from it.
    if (ctrl->m_pConnector) ctrl->m_pConnector->Disconnect();
    m_pCtrl = ctrl;
    ctrl->m_pConnector = this;
    // Both links are in place before the control is asked to show the value, as it may reach the
    // value through GetConnector.
    ctrl->UpdateFromValue();
}

CPCtrlBase* CPCtrlConnector::Disconnect() {
    CPCtrlBase* const former = m_pCtrl;
    // Walk the chain so that both links of a pair are cleared, and any further
    // link a control still held with it.
    CPCtrlConnector* connector = this;
    // For an ordinary pair the second round finds m_pCtrl already null and stops.
    while (connector) {
        CPCtrlBase* ctrl = connector->m_pCtrl;
        if (!ctrl) break;
        connector->m_pCtrl = nullptr;
        connector = ctrl->m_pConnector;
        if (!connector) break;
        ctrl->m_pConnector = nullptr;
    }
    return former;
}

void CPCtrlConnector::NotifyCtrl() const {
    if (m_pCtrl) m_pCtrl->UpdateFromValue();
}

CPDBFieldConnector::~CPDBFieldConnector() { Detach(); }

int CPDBFieldConnector::GetMaxTextLength() const { return m_pRecord ? m_pRecord->GetFieldColumn(this) : -1; }

void CPDBFieldConnector::Attach(CPDBConnector* record, bool readOnly) {
    Detach();
    m_pRecord = record;
    m_readOnly = readOnly;
}

void CPDBFieldConnector::Detach() {
    if (!m_pRecord) return;
    CPDBConnector* const record = m_pRecord;
    // Cleared before the call, because RemoveField calls Detach again for a field that still names
    // this record.
    m_pRecord = nullptr;
    record->RemoveField(this);
}

bool CPDBFieldConnector::SaveIfWritable(const char* fieldName) { return m_readOnly ? true : Save(fieldName); }

CPDBConnector::~CPDBConnector() {
    while (!m_fields.empty()) {
        auto* field = const_cast<CPDBFieldConnector*>(m_fields.begin()->first);
        // The entry goes first, so the RemoveField call made by Detach finds nothing and the loop
        // can take a fresh begin().
        m_fields.erase(m_fields.begin());
        field->Detach();
    }
}

void CPDBConnector::AddField(CPDBFieldConnector* field, const char* name, bool readOnly) {
    if (!field) return;
    // Attach comes before the map entry is stored: it detaches the field from its former record,
    // and if that is this same record it would erase the new entry.
    field->Attach(this, readOnly);
    m_fields[field] = CString(name);
}

bool CPDBConnector::RemoveField(CPDBFieldConnector* field) {
    if (m_fields.erase(field) == 0) return false;
    if (field && field->GetRecord() == this) field->Detach();
    return true;
}

int CPDBConnector::GetFieldColumn(const CPDBFieldConnector* field) const {
    const auto it = m_fields.find(field);
    return it == m_fields.end() ? -1 : GetFieldColumnByName(it->second);
}
