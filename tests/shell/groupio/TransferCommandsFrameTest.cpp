// The frame's commands of the copy, send and receive and the client
// program: which are there, and when they are enabled.
#include <gtest/gtest.h>

#include <QAction>

#include "shell/GroupFrameSupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/groupio/ExchangeSendReceive.h"
#include "uiframework/dialog/CmdUI.h"

namespace {

using shelltest::GroupFrameTest;

bool TransferCommandEnabled(CMainFrame& frame, int id) {
    QAction probe;
    CActionCmdUI ui(id, &probe);
    frame.UpdateCommandUI(ui, true);
    return probe.isEnabled();
}

}  // namespace

TEST_F(GroupFrameTest, SendIsGreyedUntilItsDialogIsInstalledAndReceiveAlwaysThere) {
    ASSERT_FALSE(FrameTools().sendGroupDialog);
    EXPECT_FALSE(TransferCommandEnabled(*frame, ID_SEND_GROUP));
    EXPECT_TRUE(TransferCommandEnabled(*frame, ID_RECEIVE_GROUP));
    // Only a start by the client manager has a client program to start.
    EXPECT_EQ(TransferCommandEnabled(*frame, ID_CLIENT_PROGRAM), !app->IsStandalone());
    EXPECT_TRUE(frame->HasCommandHandler(ID_CLIENT_PROGRAM));
    // The copy of vouchers needs an open group.
    EXPECT_FALSE(TransferCommandEnabled(*frame, ID_COPY_VOUCHERS));

    FrameTools().sendGroupDialog = [](SendGroupChoice&) { return false; };
    AddExchangeHandlers(*frame);
    EXPECT_TRUE(TransferCommandEnabled(*frame, ID_SEND_GROUP));
}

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
        if (c.asked) messages.QueueAnswer(2);  // "&Nej"
        shelltest::GroupTestFrame exiting(*app);
        ASSERT_TRUE(exiting.Create());
        exiting.show();
        exiting.CloseFrame(c.quiet);
        EXPECT_FALSE(exiting.isVisible());
        EXPECT_EQ(BoxTexts(), c.asked ? std::vector<std::string>{"Ska Pelgo Byrex startas?"}
                                      : std::vector<std::string>{});
    }
    ShellServices().standalone = false;
}
