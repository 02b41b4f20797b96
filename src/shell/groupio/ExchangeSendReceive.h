// Sending a group's closing to another installation (33215) and receiving
// one (33216) through the exchange server (platform/QAMExchange2Interface.h),
// which does the packing, the transfer and its own dialogs. This program
// prepares the arguments, closes the group around the call and afterwards
// looks after its own files: the company file "BOLAG.BIN" and the received
// group data file.
//
// The commands reach the main frame only through CExchangeHost: the
// frame's adapter in the program, a recording one in tests.
#pragma once

#include "platform/CString.h"

class CGroupFrameOps;
class CMainFrame;
struct SendGroupChoice;

// The caption the exchange server gives its boxes.
inline constexpr const char* kExchangeHeaderText = "Pelgo Samtrak";

class CExchangeHost {
public:
    virtual ~CExchangeHost() = default;
    virtual CGroupFrameOps& Ops() = 0;
    // A standalone start (company folders in this start's data folder).
    virtual bool IsStandalone() = 0;
    // The frame's last disk path (a backup or transfer folder).
    virtual CString GetLastDiskPath() = 0;
    virtual void SetLastDiskPath(const CString& path) = 0;
    // The send dialog (194 standalone, 195 otherwise); false when cancelled.
    virtual bool RunSendDialog(SendGroupChoice& choice) = 0;
    // Standalone: opens the closing that was opened last, as after a
    // backup.
    virtual void ReopenLastClosing() = 0;
};

// 33215. The server that cannot be made is reported; the server's own
// failures and a cancel end silently. In a standalone start with a group
// open before, the last opened closing is opened again at the end, also
// after a cancel.
void OnSendClosing(CExchangeHost& host);
// 33216. A failure of making or calling the server is reported, but for a
// cancel (E_ABORT). In a standalone start the company folder of the
// received organisation number gets its company file (created, or its
// company form changed after a question) and the received closing's group
// data file is checked. A received organisation number or closing name
// that cannot be a folder's name is refused with a message.
void OnReceiveClosing(CExchangeHost& host);

// Registers 33216 in the frame's handler table, and 33215 when the send
// dialog is installed.
void AddExchangeHandlers(CMainFrame& frame);
