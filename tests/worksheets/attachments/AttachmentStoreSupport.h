// A group folder of the test's own for the attachment store: "bin" made,
// the shell's group folder pointing at it, the messages scripted, and a
// few helpers to make the user's files and look at the store's.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "platform/CodePage.h"
#include "worksheets/attachments/OLEStore.h"

namespace attachtest {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        group.Write("bin/.keep", "");
        ShellServices().groupFolder = group.Cp1252();
        GroupKHAppData().m_bReadWrite = 1;
        // The store reaches the group's files only through the folder the
        // open group's lock holds.
        data = std::make_unique<CSamtrakData>();
        ASSERT_TRUE(data->Lock());
        store.CreateDoc();
        previous.CreateDoc();
    }
    void TearDown() override {
        data.reset();
        GroupKHAppData().m_bReadWrite = 1;
        ResetShellServices();
    }

    // A file of the user's, outside the group; its cp1252 path.
    CString UserFile(const std::string& utf8Name, const std::string& bytes, mode_t mode = 0644) {
        user.Write(utf8Name, bytes);
        ::chmod(user.Native(utf8Name).c_str(), mode);
        return codepage::Utf8ToCp1252(user.Native(utf8Name));
    }
    std::string Bin(const std::string& relative) const { return group.Read("bin/" + relative); }
    bool InBin(const std::string& relative) const { return group.Exists("bin/" + relative); }
    mode_t Mode(const std::string& relative) const {
        struct stat st {};
        ::stat(group.Native("bin/" + relative).c_str(), &st);
        return st.st_mode & 07777;
    }

    TempFolder group;
    TempFolder user;
    std::unique_ptr<CSamtrakData> data;
    CScriptedMessageOutput messages;
    COLEStore store{0};
    COLEStore previous{1};
};

}  // namespace attachtest
