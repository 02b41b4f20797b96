// Shared set-up of the editor's tests: the open group of the document
// model's tests, a report controller with a template and a data document
// built in memory, the tree's node list over it, and a window that records
// what the editor controller asks of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "areditor/controller/ArCtrl.h"
#include "areditor/tree/ArTreeItem.h"

namespace areditortest {

using namespace reporttest;

// Records each refresh the controller asks for, by name, in order.
class RecordingWindow : public CArCtrlWindow {
public:
    void FillTree() override {
        calls.push_back("FillTree");
        if (list && ctrl) list->Rebuild(*ctrl);
    }
    void ShowHeading() override { calls.push_back("ShowHeading"); }
    void FillAltCombo() override { calls.push_back("FillAltCombo"); }
    void LayoutParts() override { calls.push_back("LayoutParts"); }
    void ShowHelpText() override { calls.push_back("ShowHelpText"); }
    void RepaintParts() override { calls.push_back("RepaintParts"); }

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    CArTreeItemList* list = nullptr;
    CArReportCtrl* ctrl = nullptr;
};

// A heading of a data document with a level.
inline std::unique_ptr<CReportRub> LevelRub(const char* name, int level, int alternatives = 0) {
    auto rub = Rub(name, alternatives);
    rub->SetLevel(level);
    return rub;
}

// The texts of the list's nodes (the root first), with their levels as
// "text/level", joined by blanks.
inline std::string NodeTexts(const CTreeNodePtrList& list) {
    std::string texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CNodeInfo* node = list.GetAt(i);
        texts += (i ? " " : "") + node->text.str() + "/" + std::to_string(node->level);
    }
    return texts;
}

// The controller over a template and a data document adopted by the
// report controller, the node list built, the window recording.
class EditorTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        window.list = &list;
        window.ctrl = &report;
        ctrl.SetWindow(&window);
        ctrl.SetReportCtrl(&report);
        ctrl.SetNodeList(&list);
    }
    // The template and data documents as given; the data document taken
    // over as a read one (marked and tracked), then the tree built.
    void Adopt(std::unique_ptr<CReportDoc> tmpl, std::unique_ptr<CReportDoc> data) {
        ASSERT_TRUE(report.AdoptTemplate(std::move(tmpl)));
        if (data) {
            data->MarkAll();
            ASSERT_TRUE(report.AdoptData(std::move(data)));
        }
        list.EnsureRoot();
        list.Rebuild(report);
        ClearModifiedFlags();
        window.calls.clear();
    }
    CReportDoc& Data() { return *report.GetDataDoc(); }
    // The report controller's record of its documents' changes.
    int DataModified() { return report.GetOwner().modified.dataModified; }
    int TemplateModified() { return report.GetOwner().modified.templateModified; }
    void ClearModifiedFlags() { report.GetOwner().modified = ReportModifiedFlags(); }
    // The node that shows the heading.
    CArTreeItem* NodeOf(const CReportRub* rub) { return list.FindRubNode(rub); }

    CArReportCtrl report{GetSamtrakData()};
    CArTreeItemList list;
    RecordingWindow window;
    CArCtrl ctrl;
};

}  // namespace areditortest
