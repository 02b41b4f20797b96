// The main window in-process with the one open group: groups are written
// into folders of their own by the model's writer and opened through the
// frame; a worksheet view that may refuse to be left stands in for the
// worksheet windows.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "model/currency/Valuta.h"
#include "model/data/SamtrakData.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/views/ActiveDlgView.h"
#include "uiframework/desktop/PApp.h"

namespace shelltest {

// The frame with its protected steps reachable.
class GroupTestFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    using CMainFrame::OnAutoSaveTick;
};

// The worksheet view the user works in; it refuses to be left while told to.
class FakeLeaveView : public CLeaveQuery {
public:
    bool QueryLeave() override {
        ++asked;
        return mayLeave;
    }
    bool mayLeave = true;
    int asked = 0;
};

class GroupFrameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp();
        m_group = std::make_unique<CSamtrakData>();
        frame = std::make_unique<GroupTestFrame>(*app);
        ASSERT_TRUE(frame->Create());
        frame->resize(1000, 700);
        frame->show();
        // The status panes are the main window's.
        CPApp::GetApp()->SetMainWnd(frame.get());
    }
    void TearDown() override {
        SetActiveDlgView(nullptr);
        FrameTools() = FrameToolsState();
        frame.reset();
        m_group.reset();
        ShellTest::TearDown();
    }

    CSamtrakData& Group() { return *m_group; }

    // A group of the fiscal year 2024 with one currency, written by the
    // model's writer into groups/<name>/ (name in cp1252, as the program
    // spells it); the folder in folder form. The group object is left
    // empty and closed.
    CString WriteGroup(const CString& name, bool locked = false) {
        const CString folder = groups.Cp1252() + name + "/";
        std::filesystem::create_directories(NativeGroup(name));
        const size_t boxesBefore = messages.boxes.size();
        CSamtrakData& group = Group();
        // The folder saved into is this one: a group open before goes with
        // its lock (the group ends cleared in any case).
        group.Unlock();
        ShellServices().groupFolder = folder;
        // Written, as by the program, only through the folder the lock
        // holds; the clear below lets it go.
        EXPECT_TRUE(group.Lock());
        group.m_bOpen = 1;
        CPDateEx start;
        start.SetText("2024-01-01");
        CPDateEx end;
        end.SetText("2024-12-31");
        group.m_RakStart = start;
        group.m_RakSlut = end;
        group.m_bLastBokslut = locked ? 1 : 0;
        auto valuta = std::make_unique<CValuta>();
        valuta->m_strNamn = "Euro";
        valuta->m_strKod = "EUR";
        valuta->SetFileField(CValuta::kAntal, "1");
        group.GetValutaData().Add(std::move(valuta));
        EXPECT_TRUE(group.SaveFile());
        group.Clear();
        group.SetModified(0);
        ShellServices().groupFolder.Empty();
        EXPECT_EQ(messages.boxes.size(), boxesBefore);
        return folder;
    }
    // The group's folder and data file on the disk.
    std::string NativeGroup(const CString& name) const { return groups.Native(codepage::Cp1252ToUtf8(name.view())); }
    std::string DataFile(const CString& name) const { return NativeGroup(name) + "/bin/SamkData.bin"; }
    // Every file below the group's folder with its bytes.
    std::map<std::string, std::string> Snapshot(const CString& name) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(NativeGroup(name)))
            if (entry.is_regular_file()) files[entry.path().string()] = TempFolder::ReadText(entry.path().string());
        return files;
    }
    // The texts of the boxes shown (cp1252, as the literals of the tests).
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    // Fails the rename that puts a new group data file in place.
    static int FailDataFileRename(filesys::Operation operation, const CString& path) {
        return operation == filesys::Operation::kRename && path.Find("SamkData") >= 0 ? EIO : 0;
    }

    TempFolder groups;
    std::unique_ptr<GroupTestFrame> frame;

private:
    std::unique_ptr<CSamtrakData> m_group;
};

}  // namespace shelltest
