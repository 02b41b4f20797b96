// The basic-data dialog (800) offscreen with real clicks: the listing
// (empty values left out, line breaks dropped, the name kept as the
// entry's key), the transfer button by selection, view-only and the
// locks, the logotype refused for a document without a table, "&Stäng",
// and "Gå till Grunduppgifter årsredovisning"; the picture dialog_800.png.
#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestApp.h"
#include "annualreport/document/RepTabell.h"
#include "areditor/standard/ArFieldDlg.h"
#include "areditor/standard/StandardTestSupport.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"

namespace {

using namespace areditortest;

// Runs the basic-data dialog modally, clicks its list and buttons, and checks the result code
// together with the chosen field name. Each dialog test hands a callback to Run, which builds a
// new dialog, arranges for the callback and then waits in DoModal until the dialog ends. Whether a
// transfer is allowed depends on state outside the dialog: the alternative shown by ctrl, the
// write flag and two lock flags, which the fixture resets afterwards. The function that builds a
// list line is tested on its own, without a dialog.
TEST(ArFieldLineTest, TheValueOnOneLineAndNoLineForAnEmptyValue) {
    struct LineCase {
        const char* name;
        const char* value;
        const char* line;
    };
    // Line breaks go without a blank in their place, so "Gatan 1" and "123 45 Staden" join to
    // "Gatan 1123 45 Staden". Emptiness is judged after that: a value of line breaks alone gives
    // no line, while a single blank is kept and does.
    const LineCase cases[] = {
        {"Ort", "Staden", "Ort\tStaden"},
        {"Adress", "Gatan 1\r\n123 45 Staden", "Adress\tGatan 1123 45 Staden"},
        {"Lf", "a\nb\rc", "Lf\tabc"},
        {"Tom", "", ""},
        {"Radbrytning", "\r\n", ""},
        {"Blank", " ", "Blank\t "},
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.line, ArFieldLine(c.name, c.value).str()) << c.name;
}

class ArFieldDlgTest : public StandardTest {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is made, so this comes first.
        EnsureGuiApp();
        StandardTest::SetUp();
        // The flag is shared through the group's application data; the old value is kept for
        // TearDown, and writing is allowed unless a test says otherwise.
        readWrite = GroupKHAppData().m_bReadWrite;
        GroupKHAppData().m_bReadWrite = 1;
        CRepFieldTab& fields = Data().GetFieldTab();
        fields.SetField("Adress", "Gatan 1\r\n123 45 Staden");
        fields.SetField("Tom", "");
        fields.SetField("Företagslogotyp", "logo.png");
        // The balance sheet shows its template alternative: a table.
        ctrl.SelectNode(list.FindRubNode(Data().GetRub(0)), false);
    }
    void TearDown() override {
        GroupKHAppData().m_bReadWrite = readWrite;
        group.m_bLastAR = 0;
        group.m_bLastBokslut = 0;
        StandardTest::TearDown();
    }
    int Run(bool viewOnly, bool forReport, std::function<void(CArFieldDlg&)> action, CString* chosen = nullptr) {
        CArFieldDlg dialog(ctrl, viewOnly, forReport);
        // Has to come before DoModal, which does not return until the dialog has ended; the
        // callback works inside that wait.
        RunOnModal<CArFieldDlg>(std::move(action), IDCANCEL);
        const int result = dialog.DoModal();
        // Read after the dialog has ended but while the object still exists. It is empty when
        // nothing was transferred.
        if (chosen) *chosen = dialog.GetChosenName();
        return result;
    }
    // Events are processed before returning, so the callback can check the effect at once. A
    // missing button ends only this helper, although the test is marked as failed.
    static void Click(CArFieldDlg& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(nullptr, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    }
    // Compares the entry's key, which is the bare field name, and not the displayed line with its
    // tab and value. Gives -1 when the field is not listed.
    static int Find(CArFieldDlg& dialog, const char* name) {
        CPList& list = dialog.GetList();
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItemText(i) == name) return i;
        return -1;
    }
    static void ClickEntry(CArFieldDlg& dialog, int entry) {
        CPList& list = dialog.GetList();
        QRect rect;
        // The rectangle is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list widget itself.
        list.GetItemRect(entry, rect);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }
    static bool TransferEnabled(CArFieldDlg& dialog) {
        return dialog.GetDlgItem(CArFieldDlg::IDC_ARF_TRANSFER)->isEnabled();
    }

    int readWrite = 0;
};

TEST_F(ArFieldDlgTest, TheListShowsFieldsWithAValueOnOneLineAndTransfersTheChosenName) {
    CString chosen;
    const int result = Run(false, true, [&](CArFieldDlg& dialog) {
        CPList& list = dialog.GetList();
        ASSERT_GT(list.GetCount(), 2);
        EXPECT_EQ(0, list.GetCurSel()) << "the first entry selected";
        const int address = Find(dialog, "Adress");
        ASSERT_GE(address, 0);
        EXPECT_EQ("Adress\tGatan 1123 45 Staden", list.GetListModel().GetText(address).str());
        EXPECT_EQ(-1, Find(dialog, "Tom")) << "an empty value is not listed";
        for (int i = 0; i < list.GetCount(); ++i) {
            const CString line = list.GetListModel().GetText(i);
            // Something must follow the tab: "Ort\tStaden" has length 10 and its tab at 3, and 10
            // > 4 holds, while "Ort\t" alone would give 4 > 4 and fail.
            EXPECT_GT(line.GetLength(), line.Find('\t') + 1) << line.str();
            EXPECT_LT(line.Find('\n'), 0);
        }
        EXPECT_TRUE(TransferEnabled(dialog));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/dialog_800.png"), "PNG"));
        // Moves the selection away from the first entry, so the name returned must come from the
        // click and not from the initial selection.
        ClickEntry(dialog, address);
        EXPECT_EQ(address, list.GetCurSel());
        Click(dialog, CArFieldDlg::IDC_ARF_TRANSFER);
    }, &chosen);
    EXPECT_EQ(CArFieldDlg::IDC_ARF_TRANSFER, result);
    EXPECT_EQ("Adress", chosen.str());
}

TEST_F(ArFieldDlgTest, TheLogotypeGoesOnlyIntoADocumentWithATable) {
    // A document without a table: the message, the dialog stays open.
    ctrl.SelectNode(list.ItemAt(0), false);
    // Used by both runs. Run assigns it each time, so the second result does not depend on the
    // first.
    CString chosen;
    int result = Run(false, true, [&](CArFieldDlg& dialog) {
        ClickEntry(dialog, Find(dialog, "Företagslogotyp"));
        Click(dialog, CArFieldDlg::IDC_ARF_TRANSFER);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ("", dialog.GetChosenName().str());
        ASSERT_EQ(1u, messages.boxes.size());
        EXPECT_EQ("Företagslogotyp kan endast infogas i dokument som innehåller tabeller.",
                  messages.boxes[0].text.str());
        Click(dialog, CArFieldDlg::IDC_ARF_CLOSE);
    }, &chosen);
    // Closing answers IDOK although nothing was chosen; a transfer is told by its own button's
    // code.
    EXPECT_EQ(IDOK, result) << "\"&Stäng\"";
    EXPECT_EQ("", chosen.str());

    // With a table: transferred.
    ctrl.SelectNode(list.FindRubNode(Data().GetRub(0)), false);
    ASSERT_NE(nullptr, ctrl.GetShownAlt()->GetFirstTabell());
    result = Run(false, true, [&](CArFieldDlg& dialog) {
        ClickEntry(dialog, Find(dialog, "Företagslogotyp"));
        Click(dialog, CArFieldDlg::IDC_ARF_TRANSFER);
    }, &chosen);
    EXPECT_EQ(CArFieldDlg::IDC_ARF_TRANSFER, result);
    EXPECT_EQ("Företagslogotyp", chosen.str());
    // Still the one message from the first run, so the second transfer went through without a
    // refusal.
    EXPECT_EQ(1u, messages.boxes.size());
}

TEST_F(ArFieldDlgTest, TransferStaysGreyWhenViewOnlyReadOnlyOrLocked) {
    struct GreyCase {
        const char* name;
        bool viewOnly, forReport;
        int readWrite, arLock, closingLock;
        bool enabled;
    };
    // Which lock counts depends on who opened the dialog: the report's dialog obeys m_bLastAR and
    // the closing's m_bLastBokslut. The last three rows pair each dialog with the other's lock or
    // its own to show that they do not mix.
    const GreyCase cases[] = {
        {"editable", false, true, 1, 0, 0, true},
        {"view only", true, true, 1, 0, 0, false},
        {"no write access", false, true, 0, 0, 0, false},
        {"report locked", false, true, 1, 1, 0, false},
        {"closing locked, report's dialog", false, true, 1, 0, 1, true},
        {"closing locked, closing's dialog", false, false, 1, 0, 1, false},
        {"report locked, closing's dialog", false, false, 1, 1, 0, true},
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GroupKHAppData().m_bReadWrite = c.readWrite;
        group.m_bLastAR = c.arLock;
        group.m_bLastBokslut = c.closingLock;
        CString chosen;
        const int result = Run(c.viewOnly, c.forReport, [&](CArFieldDlg& dialog) {
            EXPECT_EQ(c.enabled, TransferEnabled(dialog));
            // Entry 0 is selected from the start, so entry 1 gives a real change of selection,
            // which must not turn a grey button on.
            ClickEntry(dialog, 1);
            EXPECT_EQ(c.enabled, TransferEnabled(dialog)) << "after a selection";
            // Called directly to get past the disabled button. If the transfer is allowed the
            // dialog ends here; if not it is still visible and has to be closed, or DoModal would
            // go on waiting.
            dialog.OnTransfer();  // refused without the right to change
            if (dialog.isVisible()) Click(dialog, CArFieldDlg::IDC_ARF_CLOSE);
        }, &chosen);
        EXPECT_EQ(c.enabled ? CArFieldDlg::IDC_ARF_TRANSFER : IDOK, result);
        EXPECT_EQ(c.enabled, !chosen.IsEmpty());
    }
}

TEST_F(ArFieldDlgTest, GoingToTheCompanyDetailsEndsTheDialogCancelled) {
    const int result = Run(false, true, [&](CArFieldDlg& dialog) {
        Click(dialog, CArFieldDlg::IDC_ARF_COMPANY);
        // The dialog is hidden already within the callback, and its result below is the same as
        // for a cancel, so a caller has nothing to insert.
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(IDCANCEL, result);
}

}  // namespace
