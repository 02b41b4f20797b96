// A template row's print properties by the road a user takes, in the real
// main window: 33015 opens the parent company's template editor, its
// "Ändra" (64127) opens the row dialog (130) on the chosen row,
// "&Utskriftsegenskaper ..." (1724) opens the print properties (815), a size
// and "not bold" are chosen, OK, OK, the editor is closed; the template's
// printout, laid out afterwards as the program lays it out, shows the row
// changed (golden recording of its page). The amounts come from the group
// table, as the editor and the printout both fetch them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolBar>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "areditor/InstallArEditor.h"
#include "areditor/format/BrRrRadDlg.h"
#include "model/BalanceTestSupport.h"
#include "model/columns/SaldoFromRadID.h"
#include "model/services/GroupDialogs.h"
#include "model/services/ArFormatSettings.h"
#include "platform/CodePage.h"
#include "printroad/PrintTestSupport.h"
#include "setup/BrRrMall.h"
#include "setup/SetupServices.h"
#include "setup/SetupTestSupport.h"
#include "setup/editor/BrRrMallSamtrakDlg.h"
#include "setup/editor/BrRrSkapaRad.h"
#include "setup/print/BrRrPreview.h"
#include "shell/GroupFrameSupport.h"
#include "shell/ShellTestPrinters.h"
#include "shell/app/ReportFormat.h"
#include "shell/frame/FrameCommands.h"
#include "shell/preview/PrintDocument.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

class BrRrRowPrintTest : public shelltest::GroupFrameTest {
protected:
    // Setup and the editor install before the frame is made, as main()
    // installs them before the application object.
    BrRrRowPrintTest()
        : m_format(GetReportFormatFactory()), m_rowProperties(BrRrRowPropertiesDialog()),
          m_settings(GetArFormatSettings()) {
        InstallSetup();
        InstallArEditor();
    }
    ~BrRrRowPrintTest() override {
        SetupDialogs().runAnnualReportBaseData = nullptr;
        SetupDialogs().annualReportSizeChanged = nullptr;
        BrRrRowPropertiesDialog() = m_rowProperties;
        GetArFormatSettings() = m_settings;
        RemoveSetup();
        SetReportFormatFactory(m_format);
        SetActiveKontoInfo(nullptr);
    }
    void SetUp() override {
        GroupFrameTest::SetUp();
        SetClockSource([](bool) { return printtest::kClockAtDateLine; });
        GetArFormatSettings().m_strFontBody = "Arial";
        GetArFormatSettings().m_nSizeBody = 10;
        GetArFormatSettings().m_nSizeRubrik1 = 14;
    }
    void TearDown() override {
        SetClockSource({});
        GroupFrameTest::TearDown();
    }

    // The parent company's income statement of three rows from the group
    // table, a sum and the year's result, and the parent company's amounts
    // on those table rows.
    void FillParentIncomeStatement() {
        CBrRrTreeNodePtrList* rr = GetOpenGroupMallar().rrModer;
        ASSERT_NE(rr, nullptr);
        (void)rr->DeleteAll();
        using setuptest::AddRow;
        AddRow(*rr, kBrRrTopRubrik, 0, "RESULTATRÄKNING", 30);
        AddRow(*rr, kBrRrRubrik, 1, "Nettoomsättning", 31, "RRI");
        AddRow(*rr, kBrRrRubrik, 1, "Rörelsens kostnader", 32, "RRK");
        AddRow(*rr, kBrRrSumma, 1, "Rörelseresultat", 33);
        AddRow(*rr, kBrRrTomRad, 1, "", 34);
        AddRow(*rr, kBrRrRubrik, 1, "Årets resultat", 35, "ÅR");
        setuptest::AddEnd(*rr);
        for (CBrRrMallNodeInfo* row = rr->First(); row; row = rr->Next(row)) row->expanded = 1;

        modeltest::AddBalanceCompany(Group(), 1, CBolag::kModer, {});
        CKolumnHanterare& table = Group().m_KolumnHanterare;
        const int first = table.m_RadId.GetCount();
        modeltest::AddIntervallRows(table,
                                    {{"RRI", kRadTypRad, 2}, {"RRK", kRadTypRad, 2}, {"ÅR", kRadTypRad, 2}});
        CBolag* moder = Group().m_BolagHanterare.GetModerBolag();
        ASSERT_NE(moder, nullptr);
        const char* amounts[] = {"5000", "-3000", "-2000"};
        for (int i = 0; i < 3; ++i) moder->m_Kolumner.m_SaldoSEK.GetAt(first + i).SetFileText(amounts[i]);
    }

    // The template printout of the parent company's income statement as
    // the program lays it out (the preview's job), each page as it was
    // recorded, in UTF-8.
    std::string PrintedIncomeStatement() {
        std::unique_ptr<CPrintDocument> job = BuildBalanceIncomeStatementJob(false, false);
        EXPECT_TRUE(job);
        if (!job) return {};
        std::string dump;
        for (int page = 0; page < job->m_pageStore.GetPageCount(); ++page)
            dump += "-- page " + std::to_string(page + 1) + "\n" +
                    job->m_pageStore.GetPageRecord(page)->metafile->Dump();
        return codepage::Cp1252ToUtf8(dump);
    }

    // Compares with the golden file (SAMTRAK_UPDATE_GOLDEN writes it).
    static void ExpectGolden(const std::string& dump, const char* name) {
        const std::string path = std::string(SAMTRAK_TEST_DATA_DIR) + "/" + name;
        if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << dump;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(dump, golden.str()) << name;
    }

    static void ClickIn(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    static void ChooseIn(CPDialog& dialog, int id, const char* text) {
        auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
        ASSERT_NE(combo, nullptr) << id;
        const int index = combo->findText(ToQString(text));
        ASSERT_GE(index, 0) << text;
        combo->setFocus();
        for (int step = 0; step < 40 && combo->currentIndex() != index; ++step)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(combo->currentIndex(), index) << text;
    }

    ShellTestPrinters printers;

private:
    ReportFormatFactory m_format;
    BrRrRowPropertiesRunner m_rowProperties;
    CArFormatSettings m_settings;
};

TEST_F(BrRrRowPrintTest, TheEditorsRowPropertiesReachTheTemplatePrintout) {
    const CString folder = WriteGroup("Koncern");
    ASSERT_TRUE(frame->OpenGroup(folder));
    // The whole fiscal year is reported (the printout's heading names it).
    Group().m_PeriodSlut = Group().m_RakSlut;
    AddTemplateEditorHandlers(*frame);
    FillParentIncomeStatement();
    const std::string before = PrintedIncomeStatement();
    ASSERT_NE(before.find(codepage::Cp1252ToUtf8("'Nettoomsättning'")), std::string::npos) << before;
    ASSERT_NE(before.find(codepage::Cp1252ToUtf8("'Rörelseresultat'")), std::string::npos) << before;

    CBrRrMallNodeInfo* row = GetOpenGroupMallar().rrModer->FindByName("Rörelseresultat");
    ASSERT_NE(row, nullptr);
    bool propertiesShown = false;
    RunOnModal<CBrRrMallSamtrakDlg>([&](CBrRrMallSamtrakDlg& editor) {
        ClickIn(editor, IDC_MALL_RR);
        ASSERT_FALSE(editor.IsBrShown());
        ASSERT_TRUE(editor.GetRrList().EnsureNodeVisible(row));
        RunOnModal<CBrRrSkapaRad>([&](CBrRrSkapaRad& rowDialog) {
            RunOnModal<CEgenskapBrRrRad>([&](CEgenskapBrRrRad& properties) {
                propertiesShown = true;
                ChooseIn(properties, IDC_AREG_SIZE, "14");
                ChooseIn(properties, IDC_AREG_BOLD, "Nej");
                ClickIn(properties, IDC_AREG_OK);
            });
            ClickIn(rowDialog, IDC_SKAPARAD_UTSKRIFT);
            ClickIn(rowDialog, IDC_SKAPARAD_OK);
        });
        QAction* change = nullptr;
        for (QAction* action : editor.GetToolBar()->actions())
            if (MenuCommandId(action) == ID_MALL_CHANGE) change = action;
        ASSERT_NE(change, nullptr);
        ASSERT_TRUE(change->isEnabled());
        change->trigger();
        QApplication::processEvents();
        ClickIn(editor, IDC_MALL_STANG);
    });
    EXPECT_TRUE(frame->SendCommand(ID_TEMPLATE_PARENT));
    ASSERT_TRUE(propertiesShown);
    EXPECT_EQ(row->m_nFontStorlek, 14);
    EXPECT_EQ(row->m_nFet, 0);
    EXPECT_EQ(Group().m_bModified, 1);

    // Laid out again after the editor has closed: every row is there, the
    // changed one in 14 points and not bold.
    const std::string after = PrintedIncomeStatement();
    EXPECT_NE(after, before);
    ExpectGolden(after, "brrr_rr_row_properties.txt");
}

}  // namespace
