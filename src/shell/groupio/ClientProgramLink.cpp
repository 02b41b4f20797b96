/*
 * Reads a client's status from the client manager's automation object, writes a new or the same
 * status back, and starts the client program on command or at exit. CallClientProgram checks its
 * input before it makes the component, reads before it writes, and answers with an empty text on
 * failure. FetchClientCompanies builds on that call and takes the empty text as its sign of
 * failure. The launch data, of this start or of the open group, supplies the ProgID, names and
 * folders used.
 */
#include "shell/groupio/ClientProgramLink.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/env/TraceLog.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/desktop/PApp.h"

namespace {

void WarnClient(const CString& text) { (void)PWarningBox(text.c_str(), "OK", 1, 1, 0); }

// The warning of a failed status call (none for a cancel).
void WarnStatusFailure(HRESULT hr, const CString& program) {
    // Traced before the cancel test, so a cancel leaves a line in the log though the user sees
    // nothing.
    WriteTraceLog("FAILED(hr)");
    if (hr == E_ABORT) return;
    if (hr == E_ACCESSDENIED)
        WarnClient(FormatString("Kan ej uppdatera status i %s.\nMöjliga orsaker: klientdata är låsta eller "
                                "skrivskyddade.",
                                program));
    else if (hr == E_INVALIDARG)
        WarnClient(FormatString("Kan ej läsa/uppdatera status i %s. Detta kan t ex bero på olika räkenskapsår i "
                                "programmen.",
                                program));
    else
        WarnClient(FormatString("Kan ej läsa eller spara uppdaterad status i %s.", program));
}

// The number in the first tab-separated field of a status text.
int32_t StatusOfText(const CString& text) {
    // A text of 12, a tab and more gives 12; a text without a tab is read whole. strtol gives 0
    // for an empty or non-numeric field.
    const int tab = text.Find('\t');
    const CString field = tab < 0 ? text : text.Left(tab);
    return static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
}

bool ParseClientDate(const CString& text, CPDate& date) { return date.SetText(text) == 1 && date.IsSet(); }

}  // namespace

CString CallClientProgram(bool startData, const CString& customerNo, const CString& start, const CString& end,
                          int32_t newStatus, int32_t value1, int32_t value2) {
    const CKHAppData& launch = startData ? StartKHAppData() : GroupKHAppData();
    const CString progId = launch.m_comServer;
    const CString program = launch.m_productName;
    const CString database = launch.m_comDatabaseInfo.IsEmpty() ? launch.m_clientData : launch.m_comDatabaseInfo;
    if (customerNo.IsEmpty()) {
        WarnClient(FormatString("Uppgift om kundnummer i %s saknas.", program));
        return CString();
    }
    CPDate startDate;
    CPDate endDate;
    if (!ParseClientDate(start, startDate) || !ParseClientDate(end, endDate)) {
        WarnClient(FormatString("Felaktigt räkenskapsår (%s - %s).", start, end));
        return CString();
    }
    const CString period = startDate.Format(2, 0) + "-" + endDate.Format(2, 0);
    std::unique_ptr<ClientManagerDispatch> client;
    // A configured ProgID is the only one tried: when it fails, the default is not tried in its
    // place.
    if (!progId.IsEmpty()) {
        if (FAILED(CreateComponent(progId, client))) {
            WarnClient(FormatString("Funktionen kräver att %s är installerad.", program));
            return CString();
        }
    } else if (FAILED(CreateComponent(kClientManagerProgId, client))) {
        WarnClient("Funktionen kräver att Pelgo Kundbas version 3.1 eller senare är installerad.");
        return CString();
    }
    const CWaitCursorScope wait;
    CString statusText;
    try {
        int32_t status = 0;
        // The text is asked for first; the plain number is the fallback, and with neither the
        // status stays 0.
        if (SUCCEEDED(client->GetStatusText(database, customerNo, period, kClientStatusPrefix, statusText))) {
            status = StatusOfText(statusText);
        } else {
            int32_t number = 0;
            if (SUCCEEDED(client->GetStatus(database, customerNo, period, kClientStatusPrefix, number)))
                status = number;
            statusText = FormatString("%d", status);
        }
        // Only the result of this read counts: a failure skips the write and is what the warning
        // below reports.
        int32_t current = 0;
        HRESULT hr = client->GetStatus(database, customerNo, period, kClientStatusPrefix, current);
        if (SUCCEEDED(hr)) {
            WriteTraceLog("Anropar Klient för @param fil, påbörjas");
            int32_t written = 0;
            // With 12 read, a newStatus of -1 writes 12 back, while 5 writes 5.
            hr = client->SetStatus(database, customerNo, kClientStatusPrefix, CString(launch.m_dataFolder),
                                   newStatus == kKeepClientStatus ? status : newStatus, value1, value2, written);
            if (SUCCEEDED(hr)) {
                statusText = FormatString("%d", written);
                WriteTraceLog("Anropar Klient för @param fil, klar");
            }
        }
        if (FAILED(hr)) {
            WarnStatusFailure(hr, program);
            statusText.Empty();
        }
    } catch (const std::exception& ex) {
        WriteTraceLog((CString("CException* pEx ") + ex.what()).c_str());
        WarnClient(ex.what());
        // The text read earlier may still be here; left in place, callers would take it for
        // success.
        statusText.Empty();
    }
    return statusText;
}

CString FetchClientCompanies(const CString& customerNo, const CString& start, const CString& end) {
    // The call uses the group's launch data, so the folder returned is the one handed to SetStatus
    // for the parameter file.
    if (CallClientProgram(false, customerNo, start, end, kKeepClientStatus, 0, 0).IsEmpty()) return CString();
    return CString(GroupKHAppData().m_dataFolder);
}

void OnStartClientProgram(bool standalone) {
    const CKHAppData& launch = GroupKHAppData();
    const CString exe(launch.m_clientExe);
    if (standalone || exe.IsEmpty()) return;
    (void)SafeShellExecute(exe.c_str(), CString(launch.m_customerNo).c_str(), nullptr);  // the desktop tells
}

void OfferClientProgramAtExit(bool standalone) {
    const CKHAppData& launch = GroupKHAppData();
    // The same conditions as in OnStartClientProgram, tested first so that the question is not
    // asked when a yes would start nothing.
    if (standalone || CString(launch.m_clientExe).IsEmpty()) return;
    if (PQuestionBox(FormatString("Ska %s startas?", launch.m_productName).c_str(), "&Ja;&Nej", 1, 2, 0) == 1)
        OnStartClientProgram(standalone);
}

void AddClientProgramHandler(CMainFrame& frame) {
    // The frame is captured by reference and must outlive its handler; standalone is asked anew at
    // each command.
    frame.AddCommandHandler(ID_CLIENT_PROGRAM, [&frame] { OnStartClientProgram(frame.App().IsStandalone()); });
}
