// Shared set-up of the tests of the equity worksheets' windows: the main
// frame with the worksheet windows' host, the worksheet classes installed,
// the shipped group prepared for the equity worksheets (or as a fixture
// that derives from it prepares it), the clock at a
// fixed day; and the user's ways into a window: typing into a grid cell or
// a field and leaving it with Tab (the keys of ASCII texts only).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "NumSeparatorsGuard.h"
#include "foundation/FixedClock.h"
#include "model/data/DataFile.h"
#include "model/services/KHAppData.h"
#include "shell/BasesTestSupport.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/menus/RButtonMenu.h"
#include "worksheets/EquityGroupSupport.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/common/BilageGrid.h"

namespace wstest {

class EquityWindowTest : public shelltest::BasesTest {
protected:
    // Amounts read and written as "1 234,50" while the test runs.
    NumSeparatorsGuard m_separators{',', ' '};
    void SetUp() override {
        BasesTest::SetUp();
        m_previousHost = SetDocWindowHost(&m_host);
        InstallWorksheets();
        GroupKHAppData().m_signature = "AB";
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        PrepareGroup();
        frame->resize(1280, 900);
    }
    void TearDown() override {
        if (m_view) {
            if (CChildFrame* child = m_view->GetFrame()) child->AcceptClose();
        }
        Drain();
        group->Clear();
        (void)SetDocWindowHost(m_previousHost);
        BasesTest::TearDown();
    }

    // The shipped group made ready for the worksheets under test.
    virtual void PrepareGroup() { PrepareEquityGroup(*group); }

    // Opens the worksheet's window maximised; its dialog, or none.
    template <class Dialog>
    Dialog* Open(CDocTempl& worksheet) {
        m_view = dynamic_cast<CDlgView*>(worksheet.UpdateWindow());
        Drain();
        if (!m_view) return nullptr;
        if (CChildFrame* child = m_view->GetFrame()) child->showMaximized();
        Drain();
        return dynamic_cast<Dialog*>(m_view->GetBilDlg());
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

    // Types into an edit field of the dialog and leaves it with Tab.
    static void TypeIntoField(CPDialog& dialog, int id, const char* text) {
        QWidget* field = dialog.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QApplication::processEvents();
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The context menu a grid makes for a row (data numbers): each
    // command's text and whether it is enabled.
    static std::vector<std::pair<std::string, bool>> MenuItems(CBilageGrid& grid, int row) {
        std::vector<std::pair<std::string, bool>> found;
        CRButtonMenu* menu = GetRButtonMenu(&grid, 5, 5);
        grid.OnPrepareContextMenu(row, 0);
        for (QAction* action : menu->GetMenu()->actions())
            if (!action->isSeparator()) found.emplace_back(action->text().toStdString(), action->isEnabled());
        return found;
    }

    std::string HeaderDate(const CPDate& date) const { return DateFileText(date).str(); }

    FixedClock clock{2024, 3, 7, 10, 15};
    CWorksheetWindowHost m_host;
    QPointer<CDlgView> m_view;

private:
    CDocWindowHost* m_previousHost = nullptr;
};

}  // namespace wstest
