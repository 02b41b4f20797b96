// The link to the client-manager program, which keeps the register of
// clients and their status: starting its client program (33056, and the
// question at the program's exit) and reading and writing a client's
// status over its automation object (CallClientProgram).
//
// The automation object is reached through the component registry by the
// launch data's ProgID, else by "XELDKlienthanterare.Application"; no
// client manager runs on this system, so nothing registers one and the call
// tells the user the program is missing. Tests register fakes.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/ComponentRegistry.h"

class CMainFrame;

inline constexpr const char* kClientManagerProgId = "XELDKlienthanterare.Application";
inline constexpr const char* kClientManagerClassId = "{6C1C0F53-4B0E-4C55-9A57-2E6B3D0A7F21}";
// The register's prefix every status call names.
inline constexpr const char* kClientStatusPrefix = "K_";
// The status value that writes back the status as read (the fetch of the
// client's companies changes no status).
inline constexpr int32_t kKeepClientStatus = -1;
// The failures the status write answers with besides E_ABORT.
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// The client manager's automation object. Calls answer S_OK or a failing
// code; out values are written only on success. A call may also throw
// (std::exception): the automation exception of the platform.
class ClientManagerDispatch : public IComponent {
public:
    // Dispatch id 2: the client's status as a number.
    virtual HRESULT GetStatus(const CString& database, const CString& customerNo, const CString& period,
                              const CString& prefix, int32_t& status) = 0;
    // Dispatch id 8: the client's status text; its first tab-separated
    // field is the status number.
    virtual HRESULT GetStatusText(const CString& database, const CString& customerNo, const CString& period,
                                  const CString& prefix, CString& statusText) = 0;
    // Dispatch id 9: writes the new status (with the two values handed on)
    // and the client's parameter file into dataFolder; the status now.
    virtual HRESULT SetStatus(const CString& database, const CString& customerNo, const CString& prefix,
                              const CString& dataFolder, int32_t newStatus, int32_t value1, int32_t value2,
                              int32_t& status) = 0;
};

// Reads the client's status and writes the new one. startData: this start's
// launch data, else the open group's. The dates are texts as the user sees
// them. The answer is the status text (after the write the status written
// back, as "%d"), or the empty text when the call was not made or the
// status could not be written; every failure has been told (warnings with
// "OK"), but for a cancel of the client manager (E_ABORT).
CString CallClientProgram(bool startData, const CString& customerNo, const CString& start, const CString& end,
                          int32_t newStatus, int32_t value1, int32_t value2);

// The client's companies from the client manager (the group-structure
// update): the folder of the parameter file it wrote (the open group's data
// folder), or the empty text when the call was not made.
CString FetchClientCompanies(const CString& customerNo, const CString& start, const CString& end);

// 33056: started by the client manager with a client program configured,
// that program is started with the customer number (an argument vector,
// never a shell). Windows of other programs cannot be found here, so none is
// brought to the front.
void OnStartClientProgram(bool standalone);
// The exit's question: unless standalone, with a client program configured
// (which here never counts as running) "Ska %s startas?"; "&Ja" starts it.
void OfferClientProgramAtExit(bool standalone);

// Registers 33056 in the frame's handler table.
void AddClientProgramHandler(CMainFrame& frame);
