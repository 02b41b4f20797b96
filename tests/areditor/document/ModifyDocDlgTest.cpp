// Dialog 821 offscreen with real keys and clicks over the editor's
// controller, its document tree and the shipped group's templates.
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include "GuiTestApp.h"
#include "annualreport/controller/ArRubMan.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/content/ContentTestSupport.h"
#include "areditor/content/DefAltGrid.h"
#include "areditor/document/ModifyDocDlg.h"
#include "foundation/env/Message.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace areditortest;

// Report with the headings A (an alternative of text, a two-column table
// and text) with A1 below it, B, and the notes document "Noter" (S1000).
std::unique_ptr<CReportDoc> ModDocDlgDoc(const char* name) {
    auto doc = std::make_unique<CReportDoc>(CString(name));
    doc->InsertRub(0, Rub("A", 1));
    doc->GetRub(0)->AddSubRub(LevelRub("A1", 2));
    doc->InsertRub(1, LevelRub("B", 1));
    doc->InsertRub(2, LevelRub("Noter", 1));
    doc->GetRub(2)->m_strDocId = "S1000";
    return doc;
}

class ModifyDocDlgTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        EnsureGuiApp();
        window.list = &list;
        window.ctrl = &report;
        ctrl.SetWindow(&window);
        ctrl.SetReportCtrl(&report);
        ctrl.SetNodeList(&list);
        ASSERT_TRUE(report.AdoptTemplate(ModDocDlgDoc("Mall")));
        auto data = ModDocDlgDoc("Data");
        data->MarkAll();
        ASSERT_TRUE(report.AdoptData(std::move(data)));
        list.EnsureRoot();
        list.Rebuild(report);
        ClearModifiedFlags();
    }
    CReportDoc& Data() { return *report.GetDataDoc(); }
    CReportRub& A() { return *Data().GetRub(0); }
    // The dialog as the editor runs it: the heading editor bound to the
    // report, the tree and the heading (none for a new document).
    int Run(CReportRub* rub, bool isNew, bool note, std::function<void(CModifyDocDlg&)> action) {
        CArTreeItem* node = rub ? list.FindRubNode(rub) : nullptr;
        if (node) ctrl.SelectNode(node, true);
        CArRubMan& rubMan = ctrl.GetRubMan();
        rubMan.NewRub();
        rubMan.SetCtrl(&report);
        rubMan.SetTree(&list);
        rubMan.SetCurrentItem(node);
        rubMan.SetNew(isNew);
        rubMan.Load();
        RunOnModal<CModifyDocDlg>(std::move(action));
        return RunModifyDocDlg(&list, &ctrl, isNew, note, 0);
    }

    CArReportCtrl report;
    CArTreeItemList list;
    RecordingWindow window;
    CArCtrl ctrl;
};

// Helpers on the open dialog.
void ModDocClick(CModifyDocDlg& dialog, int id) {
    QWidget* control = dialog.GetDlgItem(id);
    ASSERT_NE(nullptr, control) << id;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(4, control->height() / 2));
    QApplication::processEvents();
}

bool ModDocChecked(CModifyDocDlg& dialog, int id) {
    auto* box = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    return box && box->isChecked();
}

bool ModDocEnabled(CModifyDocDlg& dialog, int id) {
    QWidget* item = dialog.GetDlgItem(id);
    return item && item->isEnabled();
}

std::string ModDocText(CModifyDocDlg& dialog, int id) {
    QWidget* item = dialog.GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item)) return FromQString(edit->text()).str();
    if (auto* combo = qobject_cast<QComboBox*>(item)) return FromQString(combo->currentText()).str();
    return "?";
}

TEST_F(ModifyDocDlgTest, AnExistingDocumentShowsItsPartsCaptionAndPlaceAndOkKeepsThem) {
    const int result = Run(&A(), false, false, [](CModifyDocDlg& dialog) {
        EXPECT_EQ("Ändra dokument", FromQString(dialog.windowTitle()).str());
        EXPECT_TRUE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TEXTBEFORE));
        EXPECT_TRUE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TABLE));
        EXPECT_TRUE(ModDocChecked(dialog, CModifyDocDlg::IDC_MODDOC_TEXTAFTER));
        EXPECT_EQ("2", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_COLUMNS));
        EXPECT_EQ("A", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_CAPTION));
        EXPECT_EQ("Årsredovisning", ModDocText(dialog, CModifyDocDlg::IDC_MODDOC_PLACE));
        // Directly under the report root: every page box may be set.
        EXPECT_TRUE(ModDocEnabled(dialog, CModifyDocDlg::IDC_MODDOC_PAGEHEADER));
        ASSERT_NE(nullptr, dialog.GetGrid());
        EXPECT_EQ(2, dialog.GetGrid()->GetCount());
        ModDocClick(dialog, CModifyDocDlg::IDC_MODDOC_OK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, ctrl.GetDefinition().changed);
    EXPECT_EQ(0u, ctrl.GetDefinition().headings.size()) << "the arrays are refilled only on a change";
}

}  // namespace
