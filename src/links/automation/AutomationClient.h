// The automation object of another running copy of this program, reached
// over the session bus: the component registry's entry for
// "XELDSamtrak.Application" and class id
// {8ECEA618-CB16-4092-80E1-97CA96FE342B}. Each object opens a bus
// connection of its own, so the server sees it as one caller; it is
// released (Release() and the connection closed) when the object goes.
//
// Invoke maps the dispatch ids 1 to 3 to GetSamtrakVersion,
// GetSamtrakInfo and DoSamtrakExport; the request goes as UTF-8 and the
// reply comes back as cp1252. A call waits for its reply as long as the
// other program works (no bus time-out) and meanwhile runs this program's
// own events but for user input, so a call to this program's own name is
// answered too.
#pragma once

#include <QDBusConnection>
#include <QString>

#include "import/automation/AutomationObject.h"

inline constexpr const char* kAutomationClassId = "{8ECEA618-CB16-4092-80E1-97CA96FE342B}";

class CAutomationBusObject : public IAutomationObject {
public:
    // Opens the connection; IsConnected tells whether it was had.
    CAutomationBusObject();
    ~CAutomationBusObject() override;
    CAutomationBusObject(const CAutomationBusObject&) = delete;
    CAutomationBusObject& operator=(const CAutomationBusObject&) = delete;

    bool IsConnected() const;
    // Whether the name is served now or can be started by the bus.
    bool IsServerAvailable() const;

    // S_OK with the reply; E_INVALIDARG for another dispatch id; E_FAIL
    // (reply empty) when the call failed.
    HRESULT Invoke(int dispatchId, const CString& request, CString& reply) override;
    // Lets the server's object go and closes the connection.
    void Release();

private:
    QString m_name;
    QDBusConnection m_connection;
    bool m_called = false;
};

// Registers the entry in the component registry (the program's start-up).
void RegisterAutomationClient();
