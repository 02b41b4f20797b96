/*
 * Sends and receives a group closing through the exchange server component, reaching the frame
 * through CExchangeHost. Both routines make the server first, have the open group saved, closed
 * and reset, refill folders in the group's launch data from this start's, and then call the
 * server. Standalone mode adds work: sending opens the chosen group briefly to read its parent's
 * company form, and receiving checks the names, creates or updates the company file and takes in
 * the received group.
 */
#include "shell/groupio/ExchangeSendReceive.h"

#include <memory>

#include "foundation/env/EnvFunctions.h"
#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/files/ReplacingFile.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "platform/QAMExchange2Interface.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/CompanyFolder.h"
#include "shell/group/GroupFolderOps.h"
#include "shell/group/GroupFrameOps.h"

namespace {

// The text of a failed creation or call of the exchange server.
void WarnExchangeFailure(HRESULT hr) {
    MessageBeep();
    // The cast makes the signed HRESULT fit %x: 0x80070005 shows as 80070005, followed by the
    // system's text.
    MessageWarning(FormatString("%x: %s", static_cast<unsigned>(hr), GetSystemErrorText(hr)).c_str());
}

// The exchange server from the registry; null after the warning when it
// cannot be made, so that the user knows why nothing happens.
std::unique_ptr<IQAMExchange2> MakeExchangeServer() {
    std::unique_ptr<IQAMExchange2> server;
    const HRESULT created = CreateComponent(kQAMExchange2ProgId, server);
    if (FAILED(created)) {
        WarnExchangeFailure(created);
        return nullptr;
    }
    return server;
}

// Adds the trailing separator that lets callers append a name directly, as in dataFolder + orgNr.
// An empty folder stays empty, since a separator alone would name the root.
CString ExchangeFolderForm(CString folder) {
    if (!folder.IsEmpty()) AddBackslash(folder);
    return folder;
}

// The company form of the open group's parent company ("1" without one).
CString ParentCompanyType() {
    const CSamtrakData* group = GetSamtrakData();
    const CBolag* parent = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
    return parent ? parent->GetFtgTypKod() : CString("1");
}

// A name a peer sent that becomes a folder of ours.
bool AcceptReceivedFolderName(const CString& name) {
    // The name is joined to our data folder as a path, and an empty one would point at the parent
    // folder itself.
    if (!name.IsEmpty() && IsValidFolderName(name)) return true;
    MessageBeep();
    MessageWarning(
        FormatString("Det mottagna bokslutet kan inte sparas: '%s' kan inte användas som mappnamn.", name).c_str());
    return false;
}

// The company file of a company folder the exchange server filled: the
// received name and company form.
bool CreateReceivedBolagFile(const CString& companyFolder, const CString& name, const CString& companyType) {
    const CString path = CombinePath(companyFolder, kBolagFileName);
    const CString text = FormatBolagRecord("BOLAG", name) + FormatBolagRecord("COMPANYTYPE", companyType);
    // Written in the company folder as held: a link at the name is
    // replaced, never written through.
    filesys::HeldFolder held;
    CReplacingFile file;
    // Each step runs only if the one before it succeeded, and a failure at any of them ends in the
    // same warning.
    if (filesys::OpenFolder(companyFolder, held) && file.OpenIn(held, kBolagFileName) &&
        file.Write(text.c_str(), static_cast<size_t>(text.GetLength())) && file.Commit())
        return true;
    MessageBeep();
    MessageWarning(FormatString("Kan inte skapa datafil i '%s'", path).c_str());
    return false;
}

// The received company form differs from the company file's: the user
// decides, and only the "COMPANYTYPE" record changes.
void OfferCompanyTypeChange(const CString& companyFolder, const CString& name, const CString& received) {
    const CString current = ReadCompanyType(companyFolder);
    if (current == received) return;
    const CString receivedText = GetFtgFormFromKod(received.c_str());
    const CString question =
        FormatString("Aktuell företagsform (%s) för %s skiljer sig från företagsform från emottaget (%s). Vill du "
                     "byta till %s?",
                     GetFtgFormFromKod(current.c_str()), name, receivedText, receivedText);
    // Only 1, the first button, is a yes. The file is read after the answer, so the record is
    // changed in the content as it stands then.
    if (PQuestionBox(question.c_str(), "&Ja;&Nej", 1, 2, 0) != 1) return;
    // Read and written in the company folder as held, a regular file only
    // and never through a link: what stands at the name otherwise is told
    // and left alone.
    filesys::HeldFolder held;
    CString text;
    if (!filesys::OpenFolder(companyFolder, held)) {
        MessageWarning(FormatString("Kan inte öppna '%s'.", CombinePath(companyFolder, kBolagFileName)).c_str());
        return;
    }
    if (!ReadWholeFileIn(held, kBolagFileName, text)) return;
    (void)WriteBolagBinIn(held, SetCompanyTypeRecord(text, received));  // it tells what failed
}

// Gives the exchange routines their view of the main frame. It holds only a reference, so it must
// not outlive the frame; the handlers make one on the stack for each command.
class CFrameExchangeHost : public CExchangeHost {
public:
    explicit CFrameExchangeHost(CMainFrame& frame) : m_frame(frame) {}
    CGroupFrameOps& Ops() override { return m_frame.GroupOps(); }
    bool IsStandalone() override { return m_frame.App().IsStandalone(); }
    CString GetLastDiskPath() override { return m_frame.GetLastBackupPath(); }
    void SetLastDiskPath(const CString& path) override { m_frame.SetLastBackupPath(path); }
    bool RunSendDialog(SendGroupChoice& choice) override {
        // With no dialog registered this answers false, which OnSendClosing treats as a cancel.
        return FrameTools().sendGroupDialog && FrameTools().sendGroupDialog(choice);
    }
    void ReopenLastClosing() override {
        CString company;
        CString closing;
        m_frame.GetLastOpenedClosing(company, closing);
        if (company.IsEmpty() || closing.IsEmpty()) return;
        CSamtrakApp& app = m_frame.App();
        // With data folder /data, company A and closing B, the closing is opened from /data/A/B/
        // with /data/A/ as its company folder.
        const CString companyFolder = CombineFolderPath(ExchangeFolderForm(CString(app.m_khStart.m_dataFolder)),
                                                        company.c_str());
        const CString closingFolder = CombineFolderPath(companyFolder, closing.c_str());
        (void)OpenClosingAndRemember(m_frame.GroupOps(), app, ExchangeFolderForm(closingFolder),
                                     ExchangeFolderForm(companyFolder), app.GetSignature());  // it has told
    }

private:
    CMainFrame& m_frame;
};

}  // namespace

void OnSendClosing(CExchangeHost& host) {
    // Made before anything is closed, so that a missing server leaves the open group as it was.
    std::unique_ptr<IQAMExchange2> server = MakeExchangeServer();
    if (!server) return;
    CGroupFrameOps& ops = host.Ops();
    const bool standalone = host.IsStandalone();
    // The open state and the parent's company form must be read before the close and reset below.
    const bool wasOpen = ops.IsGroupOpen();
    CString companyType = ParentCompanyType();
    if (!ops.SaveModified() || !ops.CloseAllButInfoLine()) return;
    ops.ResetGroup();

    CKHAppData& khData = GroupKHAppData();
    khData.m_dataFolder = CString(StartKHAppData().m_dataFolder);
    const CString dataFolder = ExchangeFolderForm(CString(khData.m_dataFolder));
    // Releases the server before the last closing is reopened, which happens only in standalone
    // mode and only if a group was open at the start.
    const auto finish = [&] {
        server.reset();
        if (standalone && wasOpen) host.ReopenLastClosing();
    };
    SendGroupChoice choice;
    choice.dataFolder = dataFolder;
    choice.companyFolders = standalone;
    if (!host.RunSendDialog(choice)) {
        finish();
        return;
    }
    CString dataDir;
    CString kundNr;
    CString namn;
    CString orgNr;
    if (standalone) {
        // Standalone, the dialog's choice identifies the company and the customer number stays
        // empty; otherwise the launch data gives all four values.
        orgNr = choice.companyId;
        namn = choice.companyName;
        dataDir = dataFolder + orgNr;
    } else {
        dataDir = CString(khData.m_baseDir);
        kundNr = CString(khData.m_customerNo);
        namn = CString(khData.m_name);
        orgNr = CString(khData.m_orgNo);
    }
    if (standalone) {
        // The closing to send need not be the one that was open, so it is opened to read its
        // parent's company form and closed again before the server is called.
        if (!ops.OpenGroup(CanonicalGroupFolder(CombineFolderPath(dataDir, choice.group.c_str())), false,
                           GroupReadOptions{})) {
            finish();
            return;
        }
        companyType = ParentCompanyType();
        if (!ops.CloseAllButInfoLine()) return;
        ops.ResetGroup();
    }
    // Filled by the server; kept as the last disk path only after a successful send that was not
    // by e-mail.
    CString savePathOut;
    (void)server->SetHeaderText(kExchangeHeaderText);
    const HRESULT sent =
        server->SendSamtrak(dataDir, kundNr, namn, orgNr, companyType, choice.group,
                            choice.email ? kVariantTrue : kVariantFalse, host.GetLastDiskPath(), savePathOut,
                            standalone ? kVariantTrue : kVariantFalse);
    // A cancel or a failure has been told by the server.
    if (SUCCEEDED(sent) && !choice.email) host.SetLastDiskPath(savePathOut);
    finish();
}

void OnReceiveClosing(CExchangeHost& host) {
    std::unique_ptr<IQAMExchange2> server = MakeExchangeServer();
    if (!server) return;
    CGroupFrameOps& ops = host.Ops();
    (void)ops.IsGroupOpen();  // clears a stray modified flag
    if (!ops.SaveModified() || !ops.CloseAllButInfoLine()) return;
    ops.ResetGroup();
    CKHAppData& khData = GroupKHAppData();
    const CKHAppData& khStart = StartKHAppData();
    // Only the two folders are taken from this start's launch data; the company and customer
    // numbers below are read from the group's.
    khData.m_dataFolder = CString(khStart.m_dataFolder);
    khData.m_baseDir = CString(khStart.m_baseDir);

    const bool standalone = host.IsStandalone();
    const CString dataFolder = ExchangeFolderForm(CString(khData.m_dataFolder));
    const CString orgNrIn(khData.m_orgNo);
    const CString dataDir = standalone ? dataFolder : CString(khData.m_baseDir);
    const CString kundNrIn = standalone ? CString() : CString(khData.m_customerNo);
    CString kundNr;
    CString namn;
    CString orgNr;
    CString companyType;
    CString bokslut;
    CString savePathOut;
    (void)server->SetHeaderText(kExchangeHeaderText);
    const HRESULT received =
        server->ReceiveSamtrak(dataDir, kundNr, namn, orgNr, companyType, bokslut, host.GetLastDiskPath(),
                               savePathOut, orgNrIn, kundNrIn, standalone ? kVariantTrue : kVariantFalse);
    server.reset();
    if (FAILED(received)) {
        // A cancel, or a refusal the server has shown, says nothing more.
        if (received != E_ABORT) WarnExchangeFailure(received);
        return;
    }
    // Stored before the names are checked, so the path is remembered even if the closing is then
    // refused.
    host.SetLastDiskPath(savePathOut);
    if (!standalone || orgNr.IsEmpty()) return;
    // Both names are tested before either is used in a path.
    if (!AcceptReceivedFolderName(orgNr) || !AcceptReceivedFolderName(bokslut)) return;
    const CString companyFolder = dataFolder + orgNr + "/";
    // An existing company file is kept, at most with its company form changed; otherwise one is
    // created. If that fails, the received group is not taken in.
    if (filesys::GetEntryKind(companyFolder + kBolagFileName) == filesys::EntryKind::kDocument) {
        OfferCompanyTypeChange(companyFolder, namn, companyType);
    } else if (!CreateReceivedBolagFile(companyFolder, namn, companyType)) {
        return;
    }
    (void)ReceiveGroupFile(ops, CombineFolderPath(companyFolder, bokslut.c_str()));  // it tells what failed
}

void AddExchangeHandlers(CMainFrame& frame) {
    // Tested once, at registration: the dialog must be in place before this call, or the send
    // command gets no handler. Receiving does not use it.
    if (FrameTools().sendGroupDialog) {
        frame.AddCommandHandler(ID_SEND_GROUP, [&frame] {
            CFrameExchangeHost host(frame);
            OnSendClosing(host);
        });
    }
    frame.AddCommandHandler(ID_RECEIVE_GROUP, [&frame] {
        CFrameExchangeHost host(frame);
        OnReceiveClosing(host);
    });
}
