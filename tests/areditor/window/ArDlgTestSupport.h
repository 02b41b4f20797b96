// The editor window in the real main window, offscreen: new group accounts
// made by the start guide on the shipped templates, the editor registered
// as the annual-report window's dialog, Ctrl+H opening it with dialog 808
// answered "&Skapa" (the standard documents the group needs).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdlib>
#include <string>
#include <string_view>

#include "GuiTestApp.h"
#include "annualreport/ArNewGroupTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/ReportDoc.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/standard/ArSDlg.h"
#include "areditor/tree/ArTreeListBox.h"
#include "areditor/window/ArDlg.h"
#include "areditor/window/ArHelpDlg.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/window/ArMDI.h"
#include "model/company/ArRef.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/services/GroupDialogs.h"
#include "printroad/job/PageRecording.h"
#include "printroad/job/PageStore.h"
#include "printroad/job/PrintHandler.h"
#include "shell/frame/DialogShortcuts.h"
#include "shell/frame/AnnualReportHooks.h"
#include "shell/frame/FrameCommands.h"
#include "shell/print/PrintDlg.h"
#include "shell/print/PrintProviders.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/dialog/CmdUI.h"

namespace ardlgtest {

// What the command-update pass says of a command.
class ArDlgCmdUI : public CCmdUI {
public:
    explicit ArDlgCmdUI(int id) : CCmdUI(id) {}
    void Enable(bool on = true) override { enabled = on ? 1 : 0; }
    void SetCheck(int check = 1) override { checked = check; }
    void SetText(const CString& value) override { text = value.str(); }
    int enabled = -1;
    int checked = -1;
    std::string text;
};

// The texts drawn on the recorded pages of a job, one a line, pages
// separated by "---".
inline std::string ArDlgPageTexts(CPrintHandler& job) {
    std::string out;
    for (int i = 0; i < job.m_pageStore.GetPageCount(); ++i) {
        out += "---\n";
        const CMetaPage* page = job.m_pageStore.GetPageRecord(i);
        if (!page || !page->metafile) continue;
        for (const CPageRecording::Op& op : page->metafile->GetOps())
            if (op.kind == CPageRecording::OpKind::Text) out += op.text.str() + "\n";
    }
    return out;
}

class ArDlgFrameTest : public arnewgrouptest::NewGroupFrameTest {
protected:
    void SetUp() override {
        NewGroupFrameTest::SetUp();
        m_sizeUi = SetStorlekDialogUi(&sizeUi);
        InstallArWindow();
        // The program's key filter: dialogs and the main window's keys come
        // before the focused control.
        m_filter = std::make_unique<CDialogShortcutFilter>(frame.get());
        qApp->installEventFilter(m_filter.get());
    }
    void TearDown() override {
        qApp->removeEventFilter(m_filter.get());
        m_filter.reset();
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList()) delete sub;
        QApplication::processEvents();
        if (CARHelpDlg* pane = GetHelpPane()) delete pane;
        (void)SetHelpPaneText(CString());
        AnnualReportHooks() = AnnualReportHooksState();
        PrintoutProviders() = PrintProviders();
        (void)SetStorlekDialogUi(m_sizeUi);
        NewGroupFrameTest::TearDown();
    }

    // New group accounts under the rule set, named as the details give it.
    void MakeGroup(const char* name, bool k3 = false) {
        RunNewGroup(name, k3);
        ASSERT_TRUE(Group().m_bOpen);
        GroupKHAppData().m_name = CString((std::string(name) + " AB").c_str());
        messages.boxes.clear();
    }

    // Ctrl+H; 808 answered "&Skapa" when it shows (create).
    CArDlg* OpenEditor(bool create) {
        if (create)
            RunOnModal<CArSDlg>([](CArSDlg& dialog) {
                QWidget* button = dialog.GetDlgItem(CArSDlg::IDC_ARS_CREATE);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
                QApplication::processEvents();
            });
        Activate();
        Key(Qt::Key_H, Qt::ControlModifier);
        QApplication::processEvents();
        // A modal dialog took the activation; the desktop gives it back.
        Activate();
        return Editor();
    }
    CArDlg* Editor() const { return dynamic_cast<CArDlg*>(frame->FindMDIChild(kAnnualReportWindowClass)); }

    void Activate() {
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    // A key to the focused widget (the main window's key table sees it first).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = frame.get();
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    // Typed character by character as key events with their text (the
    // test library's own typing knows only ASCII).
    void Type(const char* utf8) {
        for (const QChar ch : QString::fromUtf8(utf8)) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
            QApplication::processEvents();
        }
    }
    static void ClickIn(QWidget* widget, QPoint point = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton) {
        if (point.x() < 0) point = QPoint(widget->width() / 2, widget->height() / 2);
        QTest::mouseClick(widget, button, {}, point);
        QApplication::processEvents();
    }

    // The command-update pass of the main window for a command.
    struct UpdateResult {
        int enabled = -1;
        int checked = -1;
        std::string text;
    };
    UpdateResult Update(int id) {
        ArDlgCmdUI ui(id);
        frame->UpdateCommandUI(ui);
        return UpdateResult{ui.enabled, ui.checked, ui.text};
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
    // Selects the tree row by a click on it.
    static void ClickRow(CArDlg& dlg, int row) {
        CArTreeListBox* tree = dlg.GetTree();
        const QRect rect = tree->visualItemRect(tree->item(row));
        ClickIn(tree->viewport(), QPoint(rect.left() + 60, rect.center().y()));
    }
    // The first tree row (in edit mode) whose shown alternative passes the
    // test; -1 when none does.
    static int FindRow(CArDlg& dlg, const std::function<bool(CArDlg&)>& test) {
        CArTreeListBox* tree = dlg.GetTree();
        tree->ExpandAll();
        tree->FillList();
        for (int row = 1; row < tree->count(); ++row) {
            tree->SetCurSel(row);
            dlg.SelectTreeNode(0);
            if (test(dlg)) return row;
        }
        return -1;
    }

    arnewgrouptest::ArSizeAnswerUi sizeUi;

private:
    CStorlekDialogUi* m_sizeUi = nullptr;
    std::unique_ptr<CDialogShortcutFilter> m_filter;
};

// The main window as the program starts it for the annual report's work:
// the records the import and the matrix fill, the print centre and the
// matrix window installed before the window is made.
class ArStartFrameTest : public ArDlgFrameTest {
protected:
    void SetUp() override {
        InstallArRefRecords();
        InstallMatrixValueRecords();
        InstallPrintCentre();
        InstallMatrixWindow();
        ArDlgFrameTest::SetUp();
    }
    void TearDown() override {
        ArDlgFrameTest::TearDown();
        UninstallMatrixWindow();
        UninstallMatrixValueRecords();
        UninstallArRefRecords();
    }
};

// The print centre's "Årsredovisning" page (template 153), chosen in its
// list and ticked with a double click as a user does; null when the list
// lacks it.
inline CPrintTab* TickAnnualReportPage(CPrintDlg& centre) {
    CPCheckList& list = centre.GetList();
    for (int i = 0; i < list.GetCount(); ++i) {
        CPrintTab& tab = centre.GetTab(std::atoi(list.GetItemText(i).c_str()));
        if (tab.GetTemplateId() != 153) continue;
        list.SetCurSel(i);
        centre.OnListChange();
        centre.OnListDoubleClick();
        return &tab;
    }
    return nullptr;
}

// A regular expression for the text (UTF-8) as a PDF or RTF reader gives it
// back: any white space between its words, every other character literal.
inline std::string TextPattern(const std::string& utf8) {
    std::string pattern;
    bool blank = false;
    for (const char c : utf8) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank) pattern += "\\s+";
        blank = false;
        if (std::string_view("\\^$.|?*+()[]{}-").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

}  // namespace ardlgtest
