#include <gtest/gtest.h>

#include <algorithm>

#include "tables/TablesFixture.h"
#include "model/columns/PrevYearLevelSums.h"
#include "tables/prevyear/FGARData.h"

#include <memory>
#include <string>

#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/job/PrintHandler.h"
#include "shell/group/PrintEntry.h"

#include <QComboBox>
#include <QLineEdit>

#include "foundation/env/ScriptedMessageOutput.h"
#include "import/dialogs/ImportDialogSupport.h"
#include "model/ModelDialogTestSupport.h"
#include "model/services/KHAppData.h"
#include "tables/prevyear/FGARDlg.h"
#include "tables/prevyear/FGARGrid.h"

namespace {

using namespace tablestest;

class FGARDataTest : public TablesTest {
protected:
    bool Shown(const CFGARData& data, int row) const {
        const std::vector<int>& rows = data.GetShownRows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(FGARDataTest, ColumnsTitlesAndEditing) {
    CFGARData data;
    EXPECT_EQ(data.GetSamtrakColumn().GetCount(), group->m_KolumnHanterare.GetRowCount());
    EXPECT_EQ(data.GetColumnTitle(0), "Tablårad");
    EXPECT_EQ(data.GetColumnTitle(1), "Fg år/period samtrak");
    data.SetTarget(false);
    EXPECT_EQ(data.GetColumnTitle(1), "Fg år/period moder");
    const int rad = Row("ÖEK");
    EXPECT_TRUE(data.IsCellReadOnly(rad, 0));
    EXPECT_FALSE(data.IsCellReadOnly(rad, 1));
    EXPECT_TRUE(data.IsCellReadOnly(Row("T"), 1));
    EXPECT_TRUE(data.IsCellReadOnly(Row("ÅR"), 1));
    EXPECT_FALSE(data.SetCellText(rad, 0, "5"));
    EXPECT_TRUE(data.SetCellText(rad, 1, "1 500"));
    EXPECT_EQ(data.GetModerColumn().GetAt(rad).m_Value, 1500000000);
    EXPECT_TRUE(data.GetSamtrakColumn().GetAt(rad).IsEmptyState());
    EXPECT_EQ(data.GetCellText(rad, 1), "1 500");
    EXPECT_FALSE(group->IsModified());
    EXPECT_EQ(data.GetColumnWidthPercent(0), 0);
    EXPECT_EQ(data.GetColumnWidthPercent(1), 25);
    EXPECT_EQ(data.GetColumnMinWidth(1), 150);
    EXPECT_EQ(data.GetColumnMaxWidth(1), 170);
    EXPECT_EQ(data.GetColumnMaxWidth(0), 220);
}

// The standard row "EKFR1" becomes an amount row in the shared definitions
// (kept: every table sees it from then on); sub-rows are left out for the
// group and listed for the parent.
TEST_F(FGARDataTest, RowListTurnsEKFR1IntoAnAmountRowAndFiltersSubRows) {
    CKolumnHanterare& table = group->m_KolumnHanterare;
    const int ekfr1 = Row("EKFR1");
    ASSERT_GE(ekfr1, 0);
    ASSERT_EQ(table.m_Info.GetAt(ekfr1).m_nTyp, kRadTypRubrik);
    const int sub = Row("ÖEK");
    table.m_Info.GetAt(sub).m_bUnderRad = true;
    CFGARData data;
    data.SetViewOptions(true, CFGARData::kViewRRBR);
    EXPECT_EQ(table.m_Info.GetAt(ekfr1).m_nTyp, kRadTypRad);
    EXPECT_FALSE(data.IsCellReadOnly(ekfr1, 1));
    EXPECT_FALSE(Shown(data, sub));
    EXPECT_EQ(data.GetRowCount(), table.GetRowCount() - 1);
    data.SetTarget(false);
    data.BuildRowList();
    EXPECT_TRUE(Shown(data, sub));

    // "&Endast anv.": amount rows only with an amount or "VISANOLLSALDO".
    data.SetViewOptions(false, CFGARData::kViewRRBR);
    EXPECT_FALSE(Shown(data, sub));
    EXPECT_TRUE(Shown(data, Row("T")));
    data.GetModerColumn().GetAt(sub).SetText("0");
    data.BuildRowList();
    EXPECT_TRUE(Shown(data, sub));

    const int t = Row("T");
    data.SetViewOptions(true, CFGARData::kViewRR);
    EXPECT_EQ(data.GetRowCount(), t);
    data.SetViewOptions(true, CFGARData::kViewBR);
    EXPECT_EQ(data.GetRowCount(), table.GetRowCount() - t);
}

// Typing 100 on an amount row: the level sums follow, "EKFÅR" takes "ÅR"
// and the two level-0 sums of the balance sheet.
TEST_F(FGARDataTest, SumsAfterAnEdit) {
    CFGARData data;
    data.SetViewOptions(true, CFGARData::kViewRRBR);
    const int asset = Row("OTKF7");
    const int cost = Row("ÖEK");
    ASSERT_TRUE(data.SetCellText(asset, 1, "100"));
    ASSERT_TRUE(data.SetCellText(cost, 1, "-40"));
    SumLevelsFgArNum0(&data.GetTargetColumn());
    EXPECT_EQ(data.SumTillgangar().m_Value, 100000000);
    // The year's result reaches the equity side through "EKFÅR".
    EXPECT_EQ(data.SumSkulderEK().m_Value, -40000000);
    CKolumnNum0& column = data.GetTargetColumn();
    EXPECT_EQ(column.GetAt(Row("EKFÅR")).m_Value, column.GetAt(Row("ÅR")).m_Value);
    EXPECT_EQ(column.GetAt(Row("ÅR")).m_Value, -40000000);
}

// The printout of "RR/BR" in two parts, the income statement and the
// balance sheet, each from a new page behind its own page header
// ("Föregående års/periods värden", the name line "Samtrak", "Belopp i"
// the unit, the column titles); the level sums worked out in the copies.
TEST_F(FGARDataTest, TheTwoPartPrintout) {
    CFGARData data;
    // Every row shown: shown rows are the table's rows.
    data.SetViewOptions(true, CFGARData::kViewRRBR);
    ASSERT_TRUE(data.SetCellText(Row("OTKF7"), 1, "100"));
    ASSERT_TRUE(data.SetCellText(Row("ÖEK"), 1, "-40"));
    struct Case {
        const char* name;
        int mode;
        int parts;
    };
    for (const Case& c : {Case{"RR", CFGARData::kViewRR, 1}, Case{"BR", CFGARData::kViewBR, 1},
                          Case{"RR/BR", CFGARData::kViewRRBR, 2}}) {
        SCOPED_TRACE(c.name);
        data.SetViewOptions(false, c.mode);
        std::unique_ptr<CPrintHandler> job = MakeFGARPrintJob(data);
        ASSERT_EQ(job->GetPrintDataCount(), 2 * c.parts);
        EXPECT_TRUE(job->CreatePages(1, kMaxPrintPages));
    }
    // The copy has its own sums; the data's column is as it was.
    EXPECT_TRUE(data.GetTargetColumn().GetAt(Row("ÅR")).IsEmptyState());

    const FixedClock clock(printtest::kClockAtDateLine);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    std::string dump;
    for (const int mode : {CFGARData::kViewRR, CFGARData::kViewBR}) {
        std::unique_ptr<CFGARData> copy = data.MakePrintCopy(mode);
        EXPECT_EQ(copy->GetTargetColumn().GetAt(Row("ÅR")).m_Value, -40000000);
        copy->SetLinePrint(&lp);
        CPCHeader header;
        header.m_linePrint = &lp;
        header.m_headerObject = copy.get();
        lp.SetHeaderTemplate(header);
        copy->Print(0);
        copy->SetLinePrint(nullptr);
    }
    ASSERT_EQ(lp.GetPageCount(), 2);
    for (int page = 0; page < lp.GetPageCount(); ++page)
        dump += "--- page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
    TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/FgArVarden.txt", dump);
    EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/prevyear/FgArVarden.txt"));
}

// Dialog 145 offscreen: typed amounts with their sums and totals, the
// balance question on OK, the question on Cancel after edits, the target
// selector, and the shell's command on copies of the group's columns.
class FGARDlgTest : public FGARDataTest {
protected:
    FGARDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        FGARDataTest::SetUp();
        group->m_bOpen = 1;
        GroupKHAppData().m_bReadWrite = 1;
        group->SetModified(0);
    }
    // Types the amount into the target column's cell of the table row and
    // stores it with Enter.
    static void Type(CFGARDlg& dialog, int row, const char* amount) {
        const std::vector<int>& rows = dialog.GetData().GetShownRows();
        const auto it = std::find(rows.begin(), rows.end(), row);
        ASSERT_NE(it, rows.end());
        CFGARGrid* grid = dialog.GetGrid();
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(static_cast<int>(it - rows.begin()) + 1, 2));
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static CString Field(CFGARDlg& dialog, int id) { return importtest::CtrlText(dialog, id); }
};

TEST_F(FGARDlgTest, TypedAmountsSumAndTheBalanceQuestion) {
    CScriptedMessageOutput boxes;
    CFGARDlg dialog(true);
    importtest::OpenModeless(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Föregående års/periods värden");
    EXPECT_EQ(Field(dialog, IDC_FGAR_BELOPP_I), "Belopp i kr");
    auto* target = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_FGAR_TARGET));
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->count(), 2);
    EXPECT_EQ(target->itemText(1), QString("Moder AB"));
    EXPECT_EQ(target->currentIndex(), 0);
    EXPECT_TRUE(dialog.GetData().GetTarget());
    EXPECT_EQ(dialog.width(), CFGARDlg::kWidth);

    Type(dialog, Row("OTKF7"), "100");
    EXPECT_TRUE(dialog.IsChanged());
    CKolumnNum0& column = dialog.GetData().GetSamtrakColumn();
    EXPECT_EQ(column.GetAt(Row("OTKF7")).m_Value, 100000000);
    EXPECT_EQ(Field(dialog, IDC_FGAR_TILLGANGAR), "100");
    Type(dialog, Row("ÖEK"), "95");
    EXPECT_EQ(column.GetAt(Row("ÅR")).m_Value, 95000000);
    EXPECT_EQ(column.GetAt(Row("EKFÅR")).m_Value, column.GetAt(Row("ÅR")).m_Value);
    EXPECT_EQ(Field(dialog, IDC_FGAR_SKULDER_EK), "95");
    EXPECT_EQ(Field(dialog, IDC_FGAR_TILLGANGAR), "100");
    importtest::SaveScreenshot(dialog, "dialog_145.png");

    // The sides differ by 5: the group's question; No keeps the dialog.
    boxes.QueueAnswer(IDNO);
    importtest::ClickCtrl(dialog, IDC_FGAR_OK);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Tillgångs- och skuldsidan balanserar inte hos samtraken.\nDiff. 5 kr. Fortsätt ändå?");
    EXPECT_TRUE(dialog.isVisible());
    // The parent's column differing as well: the question names both.
    dialog.GetData().GetModerColumn().GetAt(CBolag::FindSummaT(false)).SetFileText("7");
    boxes.QueueAnswer(IDYES);
    importtest::ClickCtrl(dialog, IDC_FGAR_OK);
    EXPECT_EQ(boxes.boxes.back().text, "Tillgångs- och skuldsidan balanserar inte hos samtraken och Moder AB.\n"
                                       "Diff. 5 resp. 7 kr. Fortsätt ändå?");
    EXPECT_EQ(dialog.result(), IDOK);
    // Nothing reached the group.
    EXPECT_TRUE(group->m_KolumnHanterare.m_FgSamtrak.GetAt(Row("OTKF7")).IsEmptyState() ||
                group->m_KolumnHanterare.m_FgSamtrak.GetAt(Row("OTKF7")).m_Value == 0);
}

TEST_F(FGARDlgTest, CancelAfterEditsAsks) {
    CScriptedMessageOutput boxes;
    CFGARDlg dialog(false);
    importtest::OpenModeless(dialog);
    // The parent's entry: its column, its sub-rows listed.
    EXPECT_FALSE(dialog.GetData().GetTarget());
    EXPECT_EQ(dialog.GetData().GetColumnTitle(1), "Fg år/period moder");
    // Without edits Cancel asks nothing.
    importtest::ClickCtrl(dialog, IDCANCEL);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(dialog.result(), IDCANCEL);
    dialog.DestroyWindow();

    importtest::OpenModeless(dialog);
    Type(dialog, Row("OTKF7"), "10");
    boxes.QueueAnswer(IDCANCEL);
    importtest::ClickCtrl(dialog, IDCANCEL);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Ska gjorda ändringar sparas?");
    EXPECT_TRUE(dialog.isVisible());
    boxes.QueueAnswer(IDNO);
    importtest::ClickCtrl(dialog, IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST_F(FGARDlgTest, TheSelectorSwitchesTheColumn) {
    CFGARDlg dialog(true);
    importtest::OpenModeless(dialog);
    dialog.GetData().GetModerColumn().GetAt(Row("OTKF7")).SetFileText("30");
    auto* target = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_FGAR_TARGET));
    target->setCurrentIndex(1);
    emit target->activated(1);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.GetData().GetTarget());
    EXPECT_EQ(Field(dialog, IDC_FGAR_TILLGANGAR), "30");
    // The radios: only the balance sheet, only rows in use.
    importtest::ClickCtrl(dialog, IDC_FGAR_BR);
    importtest::ClickCtrl(dialog, IDC_FGAR_ENDAST);
    bool showAll = true;
    int mode = -1;
    dialog.GetData().GetViewOptions(showAll, mode);
    EXPECT_FALSE(showAll);
    EXPECT_EQ(mode, CFGARData::kViewBR);
    EXPECT_GE(dialog.GetData().GetShownRows().front(), Row("T"));
    EXPECT_EQ(MakeFGARPrintJob(dialog.GetData())->GetPrintDataCount(), 2);
}

// The shell's command works on copies: Cancel leaves the group's figures
// as they were; OK stores both columns and marks the group modified.
TEST_F(FGARDlgTest, EditPreviousYearValuesStoresOnlyOnOK) {
    CKolumnHanterare& table = group->m_KolumnHanterare;
    table.m_FgSamtrak.ResetCells(table.GetRowCount());
    table.m_FgModer.ResetCells(table.GetRowCount());
    table.m_FgSamtrak.GetAt(Row("OTKF7")).SetFileText("12");
    table.m_FgSamtrak.GetAt(CBolag::FindSummaT(false)).SetFileText("12");
    table.m_FgSamtrak.GetAt(CBolag::FindSummaEfterT(false)).SetFileText("12");
    CScriptedMessageOutput boxes;
    CString shownTotal;
    modeltest::WhenDialogShows([&](CPDialog& shown) {
        auto* dialog = dynamic_cast<CFGARDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        shownTotal = Field(*dialog, IDC_FGAR_TILLGANGAR);
        Type(*dialog, Row("OTKF7"), "20");
        boxes.QueueAnswer(IDNO);
        importtest::ClickCtrl(*dialog, IDCANCEL);
    });
    EditPreviousYearValues(1);
    EXPECT_EQ(shownTotal, "12");
    EXPECT_EQ(table.m_FgSamtrak.GetAt(Row("OTKF7")).m_Value, 12000000);
    EXPECT_EQ(table.m_FgSamtrak.GetAt(CBolag::FindSummaT(false)).m_Value, 12000000);

    group->SetModified(0);
    modeltest::WhenDialogShows([&](CPDialog& shown) {
        auto* dialog = dynamic_cast<CFGARDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, Row("OTKF7"), "20");
        boxes.QueueAnswer(IDYES);  // the sides differ: go on
        importtest::ClickCtrl(*dialog, IDC_FGAR_OK);
    });
    EditPreviousYearValues(1);
    EXPECT_EQ(table.m_FgSamtrak.GetAt(Row("OTKF7")).m_Value, 20000000);
    EXPECT_EQ(table.m_FgSamtrak.GetAt(CBolag::FindSummaT(false)).m_Value, 20000000);
    EXPECT_EQ(table.m_FgSamtrak.GetCount(), table.GetRowCount());
    EXPECT_TRUE(group->IsModified());
}

// The balance import reaches the dialog through the shell's hook: on the
// parent company's figures when it imported the parent, else the group's.
TEST_F(FGARDlgTest, TheImportOpensItThroughTheHook) {
    InstallPreviousYearValues();
    ASSERT_TRUE(ShellServices().editPreviousYearValues);
    struct Case {
        const char* name;
        int company;
        bool groupTarget;
    };
    for (const Case& c : {Case{"the parent", kModer, false}, Case{"a subsidiary", kDotter, true}}) {
        SCOPED_TRACE(c.name);
        bool target = !c.groupTarget;
        modeltest::WhenDialogShows([&](CPDialog& shown) {
            auto* dialog = dynamic_cast<CFGARDlg*>(&shown);
            ASSERT_NE(dialog, nullptr);
            target = dialog->GetData().GetTarget();
            dialog->EndDialog(IDCANCEL);
        });
        ShellServices().editPreviousYearValues(Company(c.company));
        EXPECT_EQ(target, c.groupTarget);
    }
}

// An amount that does not parse is refused with the amount fields'
// message; the cell keeps its amount and the sums stay.
TEST_F(FGARDlgTest, AnAmountThatDoesNotParse) {
    CScriptedMessageOutput boxes;
    CFGARDlg dialog(true);
    importtest::OpenModeless(dialog);
    Type(dialog, Row("OTKF7"), "100");
    ASSERT_TRUE(boxes.boxes.empty());
    Type(dialog, Row("OTKF7"), "1-2");  // the field lets a minus sign in anywhere
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Felaktigt tal. Använd ',' som decimalavskiljare och eventuellt ' ' som tusenseparator.");
    EXPECT_EQ(dialog.GetData().GetSamtrakColumn().GetAt(Row("OTKF7")).m_Value, 100000000);
    EXPECT_EQ(Field(dialog, IDC_FGAR_TILLGANGAR), "100");
    // Without a window too: nothing stored.
    CFGARData data;
    data.SetViewOptions(true, CFGARData::kViewRRBR);
    EXPECT_FALSE(data.SetCellText(Row("OTKF7"), 1, "12x"));
    EXPECT_TRUE(data.GetSamtrakColumn().GetAt(Row("OTKF7")).IsEmptyState());
    // Emptying a cell is no bad input.
    EXPECT_TRUE(data.SetCellText(Row("OTKF7"), 1, ""));
}

// Without a parent company the selector holds the group alone, and an OK
// whose sides differ does nothing (no question, the dialog stays); Cancel
// answered Yes runs that OK.
TEST_F(FGARDlgTest, WithoutAParentCompany) {
    Company(kModer).m_nRoll = CBolag::kDotter;
    ASSERT_EQ(group->m_BolagHanterare.GetModerBolag(), nullptr);
    CScriptedMessageOutput boxes;
    CFGARDlg dialog(false);
    importtest::OpenModeless(dialog);
    auto* target = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_FGAR_TARGET));
    ASSERT_EQ(target->count(), 1);
    EXPECT_TRUE(dialog.GetData().GetTarget());
    Type(dialog, Row("OTKF7"), "100");
    importtest::ClickCtrl(dialog, IDC_FGAR_OK);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(dialog.isVisible());
    boxes.QueueAnswer(IDYES);
    importtest::ClickCtrl(dialog, IDCANCEL);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Ska gjorda ändringar sparas?");
    EXPECT_TRUE(dialog.isVisible());
    // Balanced again: Yes ends the dialog with OK.
    Type(dialog, Row("OTKF7"), "0");
    boxes.QueueAnswer(IDYES);
    importtest::ClickCtrl(dialog, IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
}

}  // namespace
