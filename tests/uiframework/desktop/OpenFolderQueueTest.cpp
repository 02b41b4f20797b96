// Deferred open-folder requests wait for the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "TempFolder.h"
#include "foundation/ShellFakes.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/ShellFolder.h"
#include "uiframework/desktop/OpenFolderQueue.h"

namespace {

TEST(OpenFolderQueueTest, ADeferredRequestOpensWhenTheLoopComesRound) {
    TempFolder temp;
    CScriptedMessageOutput messages;
    RecordingShellRunner runner;
    InstallQueuedOpenFolder();
    CString folder = temp.Cp1252();
    EXPECT_TRUE(OpenFolder(folder, true, true));
    EXPECT_TRUE(OpenFolder(temp.Cp1252() + "Saknas/", true, true));
    folder.Empty();  // the request keeps its own copy
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_TRUE(messages.boxes.empty());

    QCoreApplication::processEvents();
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (std::vector<std::string>{"xdg-open", temp.Native() + "/"}));
    // The missing folder is reported when its turn comes.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Det gick inte att öppna filen '" + temp.Cp1252() + "Saknas/'");

    RemoveQueuedOpenFolder();
    EXPECT_TRUE(OpenFolder(temp.Cp1252(), false, true));
    EXPECT_EQ(runner.calls.size(), 2u);
}

}  // namespace
