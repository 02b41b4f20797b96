// Shared set-up of the group setup's tests: the setup's services installed
// before the open group is built (so that it gets the four templates), a
// group folder and a templates folder of the test's own, and a scripted
// message output.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "setup/BrRrMall.h"
#include "setup/SetupServices.h"

namespace setuptest {

// Installs the setup for the life of the object.
struct SetupInstalled {
    SetupInstalled() { InstallSetup(); }
    ~SetupInstalled() { RemoveSetup(); }
    SetupInstalled(const SetupInstalled&) = delete;
    SetupInstalled& operator=(const SetupInstalled&) = delete;
};

// Lines joined with CR LF, each ended by it. The literals are cp1252 at run
// time, as the files are.
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellServices();
        ShellServices().silent = false;
        ShellServices().groupFolder = folder.Cp1252() + "grupp/";
        ShellServices().programDataFolder = folder.Cp1252() + "data/";
        folder.Write("grupp/bin/.keep", "");
        folder.Write("data/mall/.keep", "");
    }
    void TearDown() override {
        ResetShellServices();
        SetReadFileVersion(-1);
        SetActiveKontoInfo(nullptr);
        SetMallShowAllRows(false);
    }

    CBrRrTreeNodePtrList& Tree(RowTemplateKind kind) {
        CRowTemplateTree* tree = nullptr;
        switch (kind) {
            case RowTemplateKind::kBrSamtrak: tree = group.m_pBrSamtrak.get(); break;
            case RowTemplateKind::kRrSamtrak: tree = group.m_pRrSamtrak.get(); break;
            case RowTemplateKind::kBrModer: tree = group.m_pBrModer.get(); break;
            case RowTemplateKind::kRrModer: tree = group.m_pRrModer.get(); break;
        }
        return dynamic_cast<CBrRrTreeNodePtrList&>(*tree);
    }
    CBrRrTreeNodePtrList& BrSamtrak() { return Tree(RowTemplateKind::kBrSamtrak); }
    CBrRrTreeNodePtrList& RrSamtrak() { return Tree(RowTemplateKind::kRrSamtrak); }
    CBrRrTreeNodePtrList& BrModer() { return Tree(RowTemplateKind::kBrModer); }
    CBrRrTreeNodePtrList& RrModer() { return Tree(RowTemplateKind::kRrModer); }

    // Writes a file below the test folder and gives its path in the
    // program's form.
    CString WriteFile(const std::string& relative, const std::string& bytes) {
        folder.Write(relative, bytes);
        return folder.Cp1252() + relative.c_str();
    }
    std::string ReadFile(const std::string& relative) const { return folder.Read(relative); }

    SetupInstalled installed;
    TempFolder folder;
    CScriptedMessageOutput messages;
    CSamtrakData group;
};

// Appends a row to a tree (type, level, name, unique id, row ids).
inline CBrRrMallNodeInfo* AddRow(CBrRrTreeNodePtrList& tree, int type, int level, const char* name, int id,
                                 const char* radId = "") {
    auto* row = new CBrRrMallNodeInfo;
    row->m_nKind = type;
    row->m_nLevel = level;
    row->m_strText = name;
    row->m_nTag = id;
    row->m_strRadId = radId;
    tree.Append(row);
    return row;
}

inline CBrRrMallNodeInfo* AddEnd(CBrRrTreeNodePtrList& tree) { return AddRow(tree, kBrRrSlut, -1, "", 0); }

}  // namespace setuptest
