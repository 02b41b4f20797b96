// The editor window in the real main window, offscreen, over a small
// report built in memory: "Förvaltningsberättelse" with "Verksamheten" and
// below it "Allmänt"; "Noter" with its own copy of a text-table-text
// alternative (a text column and an amount column, three rows);
// "Principer" showing a template alternative of its own (no copy yet);
// "Sist" at the end. 33106 opens the window, which is put into edit mode.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <string>

#include "GuiTestApp.h"
#include "annualreport/ArInstallGuard.h"
#include "annualreport/InstallAnnualReport.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/tree/ArTreeListBox.h"
#include "areditor/window/ArDlg.h"
#include "areditor/window/ArHelpDlg.h"
#include "areditor/window/ArMDI.h"
#include "model/services/ShellServices.h"
#include "shell/GroupFrameSupport.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/print/PrintProviders.h"
#include "uiframework/controls/PEdit.h"

namespace ardlgcmdstest {

// An alternative: a body text, a table of a text column and an amount
// column with rows "ab", "rad 2", "rad 3", and a body text.
inline std::unique_ptr<CReportAlt> ArCmdsAlt(const char* name) {
    auto alt = std::make_unique<CReportAlt>(CString(name));
    auto before = std::make_unique<CRepText>();
    before->SetTexts("Text före");
    alt->AddText(std::move(before));
    auto table = std::make_unique<CRepTabell>(1);
    table->AppendNewColumn("Text", kRepTypText, 60, "Aktuellt");
    table->AppendNewColumn("Belopp", kRepTypBelopp, 40, "Aktuellt");
    for (const char* text : {"ab", "rad 2", "rad 3"}) {
        table->AppendNewRow();
        table->SetCellText(0, table->GetRowCount() - 1, text);
    }
    alt->AddTabell(std::move(table));
    auto after = std::make_unique<CRepText>();
    after->SetTexts("Text efter");
    alt->AddText(std::move(after));
    return alt;
}

inline std::unique_ptr<CReportRub> ArCmdsRub(const char* name, int level, int alternatives = 0) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(level);
    for (int i = 0; i < alternatives; ++i) rub->AddAlt(ArCmdsAlt(("Alt " + std::to_string(i + 1)).c_str()));
    return rub;
}

// The report as a template or as the data document.
inline std::unique_ptr<CReportDoc> ArCmdsDoc(bool data) {
    auto doc = std::make_unique<CReportDoc>(CString(data ? "Data" : "Mall"));
    auto story = ArCmdsRub("Förvaltningsberättelse", 1, 1);
    auto business = ArCmdsRub("Verksamheten", 2, 1);
    business->AddSubRub(ArCmdsRub("Allmänt", 3, 1));
    story->AddSubRub(std::move(business));
    doc->InsertRub(0, std::move(story));
    auto notes = ArCmdsRub("Noter", 1, 2);
    if (data) notes->SelectAlt(0);
    doc->InsertRub(1, std::move(notes));
    doc->InsertRub(2, ArCmdsRub("Principer", 1, 2));
    doc->InsertRub(3, ArCmdsRub("Sist", 1, 1));
    if (data) {
        doc->GetRub(0)->SelectAlt(0);
        doc->GetRub(0)->GetSubRub(0)->SelectAlt(0);
        doc->GetRub(0)->GetSubRub(0)->GetSubRub(0)->SelectAlt(0);
        doc->GetRub(3)->SelectAlt(0);
        doc->GetFieldTab().SetField("Ort", "Staden");
    }
    return doc;
}

class ArDlgCmdsTest : public shelltest::GroupFrameTest {
protected:
    // The report's install of every test goes with it.
    ArInstallGuard m_installed;
    void SetUp() override {
        GroupFrameTest::SetUp();
        InstallAnnualReport();
        InstallArWindow();
        m_readWrite = GroupKHAppData().m_bReadWrite;
        GroupKHAppData().m_bReadWrite = 1;
        Group().m_bOpen = 1;
        Group().ResetReportCtrl();
        report = GetArReportCtrl();
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(report->AdoptTemplate(ArCmdsDoc(false)));
        auto data = ArCmdsDoc(true);
        data->MarkAll();
        ASSERT_TRUE(report->AdoptData(std::move(data)));
        ClearModifiedFlags();
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList()) sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (CARHelpDlg* pane = GetHelpPane()) delete pane;
        (void)SetHelpPaneText(CString());
        AnnualReportHooks() = AnnualReportHooksState();
        PrintoutProviders() = PrintProviders();
        GroupKHAppData().m_bReadWrite = m_readWrite;
        Group().m_bLastAR = 0;
        Group().m_bLastBokslut = 0;
        Group().m_bOpen = 0;
        reporttest::ClearModifiedFlags();
        GroupFrameTest::TearDown();
    }

    // The record of the changes of the open group's report.
    static int DataModified() {
        CArReportCtrl* open = GetArReportCtrl();
        return open ? open->GetOwner().modified.dataModified : 0;
    }
    static void ClearModifiedFlags() {
        if (CArReportCtrl* open = GetArReportCtrl()) open->GetOwner().modified = ReportModifiedFlags();
        reporttest::ClearModifiedFlags();
    }

    // 33106, then edit mode; the window.
    CArDlg* Open() {
        Activate();
        EXPECT_TRUE(frame->SendCommand(ID_ANNUAL_REPORT));
        QApplication::processEvents();
        CArDlg* dlg = Editor();
        if (!dlg) return nullptr;
        if (dlg->IsReviewMode()) dlg->ToggleModeCmd();
        QApplication::processEvents();
        messages.boxes.clear();
        return dlg;
    }
    CArDlg* Editor() const { return dynamic_cast<CArDlg*>(frame->FindMDIChild(kAnnualReportWindowClass)); }
    void Activate() {
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    CReportDoc& Data() { return *report->GetDataDoc(); }
    CReportRub& Story() { return *Data().GetRub(0); }
    CReportRub& Business() { return *Story().GetSubRub(0); }
    CReportRub& General() { return *Business().GetSubRub(0); }
    CReportRub& Notes() { return *Data().GetRub(1); }
    CReportRub& Principles() { return *Data().GetRub(2); }

    // A key to the focused widget (the main window's key table sees it first).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = frame.get();
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    static void ClickIn(QWidget* widget, QPoint point = QPoint(-1, -1)) {
        if (point.x() < 0) point = QPoint(widget->width() / 2, widget->height() / 2);
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
        QApplication::processEvents();
    }
    // The tree row showing the heading; -1 when none.
    static int RowOf(CArDlg& dlg, const CReportRub* rub) {
        CArTreeListBox* tree = dlg.GetTree();
        for (int row = 0; row < tree->count(); ++row) {
            auto* item = CArTreeItemList::AsItem(tree->GetNodeAt(row));
            if (item && item->GetRub() == rub) return row;
        }
        return -1;
    }
    // Selects the heading's tree row by a click on it.
    static void ClickRub(CArDlg& dlg, const CReportRub* rub) {
        CArTreeListBox* tree = dlg.GetTree();
        const int row = RowOf(dlg, rub);
        ASSERT_GE(row, 0) << "the tree lists it";
        const QRect rect = tree->visualItemRect(tree->item(row));
        ClickIn(tree->viewport(), QPoint(rect.left() + 60, rect.center().y()));
    }
    // The grid with the focus on its cell (r, c), row 0 the heading row.
    static void FocusCell(CArDlg& dlg, int r, int c) {
        CAltGrid* grid = dlg.GetGrid();
        ASSERT_TRUE(grid->isVisible());
        grid->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid->SetCurrentDataCell(r, c));
        QApplication::processEvents();
    }
    // The texts of the boxes shown since the last look, and forgets them.
    std::vector<std::string> TakeBoxes() {
        std::vector<std::string> texts = BoxTexts();
        messages.boxes.clear();
        return texts;
    }

    CArReportCtrl* report = nullptr;

private:
    int m_readWrite = 1;
};

}  // namespace ardlgcmdstest
