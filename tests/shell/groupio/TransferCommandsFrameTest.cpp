// The frame's commands of the copy, send and receive and the client
// program: which are there, and when they are enabled.
#include <gtest/gtest.h>

#include <QAction>

#include "platform/QAMExchange2Interface.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/groupio/ExchangeSendReceive.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

using shelltest::GroupFrameTest;

// An exchange server that is never reached: the send is cancelled first.
class UnreachedExchange : public IQAMExchange2 {
public:
    HRESULT SetHeaderText(const CString&) override { return Unreached(); }
    HRESULT SendSamtrak(const CString&, const CString&, const CString&, const CString&, const CString&,
                        const CString&, int16_t, const CString&, CString&, int16_t) override {
        return Unreached();
    }
    HRESULT ReceiveSamtrak(const CString&, CString&, CString&, CString&, CString&, CString&, const CString&,
                           CString&, const CString&, const CString&, int16_t) override {
        return Unreached();
    }
    HRESULT SendBokslut(const CString&, const CString&, const CString&, const CString&, const CString&,
                        const CString&, int16_t, const CString&, CString&, int16_t) override {
        return Unreached();
    }
    HRESULT ReceiveBokslut(const CString&, CString&, CString&, CString&, CString&, CString&, const CString&,
                           CString&, const CString&, const CString&, int16_t) override {
        return Unreached();
    }
    HRESULT GetRevisionInfo(const CString&, CString&, CString&, CString&, CString&) override { return Unreached(); }
    HRESULT ReceiveRevision(const CString&, const CString&) override { return Unreached(); }
    HRESULT SendRevisionUtanQAM(const CString&, const CString&, const CString&, const CString&, const CString&,
                                int16_t, const CString&, CString&, int16_t, int16_t) override {
        return Unreached();
    }

private:
    // Records a test failure without stopping the test, then gives the caller a failed result, so
    // a call that should not happen ends on the caller's error path.
    static HRESULT Unreached() {
        ADD_FAILURE() << "the exchange server was called";
        return E_FAIL;
    }
};

// Runs the frame's update of one command on a throwaway action. A new QAction is enabled, so an
// answer of false comes from the update and not from the starting state.
bool TransferCommandEnabled(CMainFrame& frame, int id) {
    QAction probe;
    CActionCmdUI ui(id, &probe);
    frame.UpdateCommandUI(ui, true);
    return probe.isEnabled();
}

}  // namespace

TEST_F(GroupFrameTest, SendIsGreyedUntilItsDialogIsInstalledAndReceiveAlwaysThere) {
    // The greyed state below means something only if no dialog has been installed yet.
    ASSERT_FALSE(FrameTools().sendGroupDialog);
    EXPECT_FALSE(TransferCommandEnabled(*frame, ID_SEND_GROUP));
    EXPECT_TRUE(TransferCommandEnabled(*frame, ID_RECEIVE_GROUP));
    // Only a start by the client manager has a client program to start.
    EXPECT_EQ(TransferCommandEnabled(*frame, ID_CLIENT_PROGRAM), !app->IsStandalone());
    EXPECT_TRUE(frame->HasCommandHandler(ID_CLIENT_PROGRAM));
    // The copy of vouchers needs an open group.
    EXPECT_FALSE(TransferCommandEnabled(*frame, ID_COPY_VOUCHERS));

    // The dialog is never run here; having one installed is what counts.
    FrameTools().sendGroupDialog = [](SendGroupChoice&) { return false; };
    // Called after the dialog is set, and from then on the send command is expected to be enabled.
    AddExchangeHandlers(*frame);
    EXPECT_TRUE(TransferCommandEnabled(*frame, ID_SEND_GROUP));
}

// Closes one frame per case and looks at the boxes. The question should come only after a start by
// the client manager that is not closed quietly, and the frame must close in every case.
TEST_F(GroupFrameTest, TheExitOffersTheClientProgramUnlessQuietOrStandalone) {
    struct Case {
        const char* name;
        bool standalone;
        bool quiet;
        bool asked;
    };
    const Case cases[] = {
        {"client manager", false, false, true},
        {"client manager, quiet", false, true, false},
        {"standalone", true, false, false},
    };
    app->m_khData.m_clientExe = CString("/finns/inte/byrex");
    app->m_khData.m_productName = "Pelgo Byrex";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellServices().standalone = c.standalone;
        messages.boxes.clear();
        // Queued only when the question is expected, so no answer is left over for the next case.
        // Answering no also means that no program is started.
        if (c.asked) messages.QueueAnswer(2);  // "&Nej"
        // Each case closes its own frame and leaves the fixture's frame alone.
        shelltest::GroupTestFrame exiting(*app);
        ASSERT_TRUE(exiting.Create());
        exiting.show();
        exiting.CloseFrame(c.quiet);
        EXPECT_FALSE(exiting.isVisible());
        EXPECT_EQ(BoxTexts(), c.asked ? std::vector<std::string>{"Ska Pelgo Byrex startas?"}
                                      : std::vector<std::string>{});
    }
    // The flag is shared state and the last case left it true.
    ShellServices().standalone = false;
}

// The open closing has to be closed while the send dialog is up and be open again, from the same
// folder, after a cancel.
TEST_F(GroupFrameTest, ACancelledSendReopensTheClosingThatWasOpen) {
    ShellServices().standalone = true;
    const CString closing = WriteGroup("556000-0000/Bokslut 2024");
    // The send dialog should be given this folder, which is checked against shown.dataFolder
    // below.
    app->m_khStart.m_dataFolder = groups.Cp1252();
    ASSERT_TRUE(frame->OpenGroup(closing));
    frame->SetLastOpenedClosing("556000-0000", "Bokslut 2024");
    // The registration lasts as long as this object, so it is kept until the end of the test.
    const CComponentRegistration server(kQAMExchange2ClassId, kQAMExchange2ProgId,
                                        [] { return std::make_unique<UnreachedExchange>(); });
    SendGroupChoice shown;
    // Stays at -1 if the dialog is never shown, and becomes 0 or 1 for a group that was open or
    // closed at that moment. The check for 1 therefore proves both that it was shown and that the
    // group was closed.
    int closedWhileShown = -1;
    FrameTools().sendGroupDialog = [&](SendGroupChoice& choice) {
        // Copied because the checks come after the dialog's own choice has gone out of use.
        shown = choice;
        closedWhileShown = app->IsGroupOpen() ? 0 : 1;
        // Cancels, so the command must come back without calling the exchange server; a call would
        // fail the test through Unreached().
        return false;
    };
    AddExchangeHandlers(*frame);
    // The command counts as handled even though the user cancelled.
    ASSERT_TRUE(frame->SendCommand(ID_SEND_GROUP));
    EXPECT_EQ(closedWhileShown, 1);
    EXPECT_EQ(shown.dataFolder, groups.Cp1252());
    EXPECT_TRUE(shown.companyFolders);
    EXPECT_TRUE(app->IsGroupOpen());
    EXPECT_EQ(ShellServices().groupFolder, closing);
    EXPECT_TRUE(messages.boxes.empty());
    ShellServices().standalone = false;
}
