// Shared set-up of the tests that open worksheet windows: a main frame
// offscreen with the worksheet windows' host, the shipped group open in it
// (a parent and its subsidiary, "Koncernen AB", fiscal year 2023), the
// clock at a fixed day, the worksheets installed as the program installs
// them, and a count of the group table's rebuilds of its elimination
// columns.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "NumSeparatorsGuard.h"
#include "GuiTestApp.h"
#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "gridprint/gridwnd/Grid2.h"
#include "printroad/job/PrintHandler.h"
#include "model/documents/VerifPost.h"
#include "model/services/KHAppData.h"
#include "shell/BasesTestSupport.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/WorksheetServices.h"

namespace wstest {

// The program's worksheet windows; the modal preview counted, with the
// number of pages of the job it was given, laid out as the preview lays it
// out.
class PreviewCountingHost : public CWorksheetWindowHost {
public:
    void PreviewModal(std::unique_ptr<CPrintHandler> job) override {
        ++previews;
        previewedPages = job && job->CreatePages(1, 10000) ? job->m_pageStore.GetPageCount() : 0;
    }
    int previews = 0;
    int previewedPages = 0;
};

class WorksheetWindowTest : public shelltest::BasesTest {
protected:
    // Amounts read and written as "1 234,50" while the test runs.
    NumSeparatorsGuard m_separators{',', ' '};
    void SetUp() override {
        BasesTest::SetUp();
        m_previousHost = SetDocWindowHost(&host);
        m_previousClass = SetWorksheetClass(CDocTempl::kTypBilGen, {});
        InstallWorksheets();
        GroupKHAppData().m_signature = "AB";
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        group->m_PeriodSlut.SetText("2023-12-31");
        group->m_BolagHanterare.GetModerBolag()->m_strOrgNr = "556000-0001";
        // Every rebuild of the elimination columns recomputes the group
        // table once, which rebuilds the table window's rows once.
        ShellServices().rebuildGroupTableRows = [this] { ++recalcs; };
        // The frame's document tree is refilled as before, and counted.
        ShellServices().refreshDocumentTree = [this, refill = ShellServices().refreshDocumentTree] {
            ++treeRefills;
            if (refill) refill();
        };
        frame->resize(1280, 900);
    }
    void TearDown() override {
        CloseWindows();
        group->Clear();
        (void)SetWorksheetClass(CDocTempl::kTypBilGen, m_previousClass);
        (void)SetDocWindowHost(m_previousHost);
        BasesTest::TearDown();
    }

    // Closes every worksheet window without questions.
    void CloseWindows() {
        if (frame && frame->MdiArea()) {
            for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
                if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->AcceptClose();
        }
        Drain();
    }

    // A voucher in this year's store that no worksheet owns.
    CVerifPost& AddVerif(const char* nummer, int elimTyp, const char* text, bool balansForm = false) {
        auto* post = static_cast<CVerifPost*>(group->m_DocHant.Add(std::make_unique<CVerifPost>(balansForm)));
        post->m_strNummer = nummer;
        post->m_nElimTyp = elimTyp;
        post->m_strText = text;
        return *post;
    }
    // A row of the voucher: code, company, debit and credit in stored form.
    static CVerifRad& AddRow(CVerifPost& post, const char* code, int company, const char* debet, const char* kredit) {
        CVerifRad& row = post.AddRad();
        row.m_strRadID = code;
        row.m_nBolagID = company;
        if (*debet) row.m_Debet.ParseStored(debet);
        if (*kredit) row.m_Kredit.ParseStored(kredit);
        return row;
    }

    // The view of the document's window, opened as the commands open it.
    CDlgView* OpenWindow(CDocTempl& document) {
        auto* view = dynamic_cast<CDlgView*>(document.UpdateWindow());
        Drain();
        if (view && view->GetFrame()) view->GetFrame()->showMaximized();
        Drain();
        return view;
    }

    // The group table's stored cell of a column and row code.
    std::string Cell(const CKolumn& column, const char* code) const {
        const CKolumnConstCellPtr cell = column.GetCell(group->m_KolumnHanterare.FindRadId(code));
        return cell ? cell->GetFileText().str() : std::string("?");
    }
    // The title of a row code.
    CString Title(const char* code) const {
        CString title;
        EXPECT_TRUE(group->m_KolumnHanterare.GetRadText(code, title)) << code;
        return title;
    }

    // Types the text into a grid cell (grid numbers) and stores it with
    // Tab, as the user does.
    static void TypeIntoCell(CPGrid2& grid, int row, int column, const char* text) {
        grid.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid.SetCurrentCell(row, column));
        QApplication::processEvents();
        if (!grid.IsActiveCurrentCell()) {
            ASSERT_TRUE(grid.ActivateCurrentCell());
        }
        QWidget* editor = grid.GetActiveEditor();
        ASSERT_NE(editor, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Runs the action on the modal dialog of the class once it shows (from
    // the dialog's own event loop); a dialog the action leaves open is
    // cancelled and fails the test.
    template <class Dialog>
    static void WhenShown(std::function<void(Dialog&)> action) {
        RunOnModal<Dialog>(std::move(action), IDCANCEL);
    }

    FixedClock clock{2024, 3, 7, 10, 15};
    PreviewCountingHost host;
    int recalcs = 0;
    int treeRefills = 0;

private:
    CDocWindowHost* m_previousHost = nullptr;
    CWorksheetFactory m_previousClass;
};

}  // namespace wstest
