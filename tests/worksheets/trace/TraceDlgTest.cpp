// The trace dialog (template 127) offscreen over the shipped group in the
// main frame: the filters preset and changed, the list with its bold lines
// and the balance, "&Gå till ..." opening the voucher's or its worksheet's
// window and closing, printing (nothing listed, or the modal preview), and
// the picture TraceDialog.png.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "MouseDoubleClick.h"
#include "uiframework/text/QtText.h"
#include "worksheets/WorksheetWindowTest.h"
#include "worksheets/commands/VerifCommands.h"
#include "worksheets/general/BilGenDlg.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/trace/TraceBlock.h"
#include "worksheets/trace/TraceDlg.h"
#include "worksheets/verif/VerifDlg.h"

namespace {

class TraceDlgTest : public wstest::WorksheetWindowTest {
protected:
    void SetUp() override {
        WorksheetWindowTest::SetUp();
        // The worksheet keeps the number given here (the document tree
        // numbers the worksheets under automatic numbering).
        group->m_bAutoNumrering = false;
        sale = &AddVerif("1", 100, "Försäljning inom koncernen");
        AddRow(*sale, "NOI", 2, "", "2500");
        AddRow(*sale, "ROFI", 1, "2500", "");
        stock = &AddVerif("2", 200, "Internvinst i lager");
        AddRow(*stock, "OTVL1", 2, "", "450");
        AddRow(*stock, "ROFI", 2, "450", "");
        worksheet = static_cast<CBilGenTempl*>(CreateWorksheet(CDocTempl::kTypBilGen, false, &group->m_DocHant));
        worksheet->m_Header.m_strElimTyp = "Omklassificeringar";
        worksheet->m_Header.m_strVerText = "Omklassificering";
        worksheet->m_Header.m_strTitel = "Omklassificering";
        worksheet->m_Header.m_strNummer = "G7";
        owned = &AddVerif("", 201, "Omklassificering");
        // The voucher has no number of its own, so the "G7" expected in the list can come only
        // from the worksheet it names here.
        owned->m_nWorksheetID = worksheet->m_nID;
        AddRow(*owned, "ATM1", 1, "", "300");
        AddRow(*owned, "OTVL1", 1, "300", "");
    }

    // Runs the dialog with the filters preset; the action acts on it once
    // it shows.
    int Run(int companyId, const CString& column, const CString& row, std::function<void(CTraceDlg&)> action) {
        CTraceDlg dialog(companyId, column, row, frame.get());
        // The action has to be registered before DoModal(), which blocks until the dialog is
        // closed.
        WhenShown<CTraceDlg>(std::move(action));
        return dialog.DoModal();
    }
    static std::vector<std::string> Lines(CTraceDlg& dialog) {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.GetList().GetCount(); ++i) lines.push_back(dialog.GetList().GetEntryText(i).str());
        return lines;
    }
    static std::vector<bool> BoldLines(CTraceDlg& dialog) {
        std::vector<bool> bold;
        for (int i = 0; i < dialog.GetList().GetCount(); ++i) bold.push_back(dialog.GetList().GetEntry(i)->bold);
        return bold;
    }
    static QString SaldoText(CTraceDlg& dialog) {
        return qobject_cast<QLineEdit*>(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_SALDO))->text();
    }
    // Acts as a user's choice. Setting the index from code does not make Qt emit activated(), so
    // the signal is sent by hand, and pending events are run before the caller reads the list.
    // findText compares exactly and with case, so the text must be written as the combo shows it.
    static void Choose(CPCombo& combo, const CString& text) {
        const int index = combo.findText(ToQString(text));
        ASSERT_GE(index, 0) << text.str();
        combo.setFocus();
        combo.setCurrentIndex(index);
        emit combo.activated(index);
        QApplication::processEvents();
    }

    // Borrowed pointers to documents in the group's tree; they are valid only while the document
    // stays in it.
    CVerifPost* sale = nullptr;
    CVerifPost* stock = nullptr;
    CVerifPost* owned = nullptr;
    CBilGenTempl* worksheet = nullptr;
};

TEST_F(TraceDlgTest, WithoutFiltersEveryVoucherShowsAndNothingIsBold) {
    const int result = Run(-1, "", "", [](CTraceDlg& dialog) {
        EXPECT_EQ(dialog.GetCompanyCombo().currentText(), u"<Alla>");
        EXPECT_EQ(dialog.GetColumnCombo().currentText(), u"<Alla>");
        EXPECT_EQ(dialog.GetRowCombo().currentText(), u"<Alla>");
        // Column 1 (the sale), then column 2 (the stock, the worksheet's).
        const std::vector<std::string> lines = Lines(dialog);
        // Three vouchers, each with a header line and two rows.
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0], "1\tFörsäljning inom koncernen\t\t\t\t\t");
        EXPECT_EQ(lines[3], "2\tInternvinst i lager\t\t\t\t\t");
        EXPECT_EQ(lines[6], "G7\tOmklassificering\t\t\t\t\t");
        EXPECT_EQ(BoldLines(dialog), std::vector<bool>(9, false));
        // Each voucher balances: 2500, 450 and 300 stand once in debit and once in credit.
        EXPECT_EQ(SaldoText(dialog), u"0");
        // No line is selected yet, so there is no document to go to.
        EXPECT_FALSE(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_GOTO)->isEnabled());
        QTest::mouseClick(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_CLOSE), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(TraceDlgTest, TheFiltersChooseVouchersAndRowsAndTheBalance) {
    const CString rofi = Title("ROFI");
    (void)Run(1, "", rofi, [&](CTraceDlg& dialog) {
        // Preset: the parent company and the cost row.
        EXPECT_EQ(dialog.GetCompanyCombo().currentText(), u"Moder AB");
        EXPECT_EQ(FromQString(dialog.GetRowCombo().currentText()), rofi);
        // Only the sale has a row of Moder AB booked on the cost row.
        std::vector<std::string> lines = Lines(dialog);
        // The header and one row: the sale's NOI row is left out as long as not every row is
        // shown.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], "\t\t" + rofi.str() + "\t2 500\t\tModer AB\t");
        EXPECT_EQ(BoldLines(dialog), (std::vector<bool>{false, true}));
        EXPECT_EQ(SaldoText(dialog), u"2 500");

        // Every company: the stock's cost row too.
        Choose(dialog.GetCompanyCombo(), "<Alla>");
        lines = Lines(dialog);
        ASSERT_EQ(lines.size(), 4u);
        // 2500 from the sale and 450 from the stock voucher. The worksheet's voucher has no ROFI
        // row and stays out of the list.
        EXPECT_EQ(SaldoText(dialog), u"2 950");

        // Showing every row: the others plain, the balance unchanged.
        auto* showAll = qobject_cast<QCheckBox*>(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_SHOWALL));
        // The click is placed near the left edge, at the check indicator, because the middle of a
        // wide check box can lie beyond its label.
        QTest::mouseClick(showAll, Qt::LeftButton, {}, QPoint(4, showAll->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(dialog.IsShowAll());
        EXPECT_EQ(BoldLines(dialog), (std::vector<bool>{false, false, true, false, false, true}));
        EXPECT_EQ(SaldoText(dialog), u"2 950");

        // A column: the stock's ("Samtrakjust.") only.
        Choose(dialog.GetColumnCombo(), "Samtrakjust.");
        lines = Lines(dialog);
        // Every row is still shown, hence three lines for one voucher. The worksheet's voucher is
        // in this column too, but the row filter keeps it out.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "2\tInternvinst i lager\t\t\t\t\t");
        EXPECT_EQ(SaldoText(dialog), u"450");
        dialog.EndDialog(IDOK);
    });
}

TEST_F(TraceDlgTest, GaTillOpensTheVouchersDocumentAndCloses) {
    struct GoCase {
        const char* name;
        int line;
        CDocTempl* const* document;
    };
    // Copies typed as the base class, because the address of a CVerifPost* or CBilGenTempl* does
    // not convert to a pointer to CDocTempl*.
    CDocTempl* saleDoc = sale;
    CDocTempl* worksheetDoc = worksheet;
    // Both lines are row lines, the first below their headers at 0 and 6, so a row leads to the
    // same document as its header.
    for (const GoCase& c : {GoCase{"a voucher of its own", 1, &saleDoc}, GoCase{"a worksheet's voucher", 7, &worksheetDoc}}) {
        SCOPED_TRACE(c.name);
        const int result = Run(-1, "", "", [&](CTraceDlg& dialog) {
            CVerList& list = dialog.GetList();
            list.setFocus();
            QRect rect;
            ASSERT_GE(list.GetItemRect(c.line, rect), 0);
            // The click goes to the viewport, the widget that receives the mouse events of a
            // scrolling list; the item's rectangle is used in its coordinates.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
            QApplication::processEvents();
            ASSERT_EQ(list.GetCurSel(), c.line);
            EXPECT_TRUE(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_GOTO)->isEnabled());
            QTest::mouseClick(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_GOTO), Qt::LeftButton);
        });
        EXPECT_EQ(result, IDOK);
        Drain();
        CDlgView* view = CDlgView::GetActiveView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetWorksheet(), *c.document);
        // Closes the opened window, so that the second case cannot pass on a view left by the
        // first.
        CloseWindows();
    }
}

TEST_F(TraceDlgTest, ADoubleClickOnALineOfAGoneWorksheetClosesAndOpensNothing) {
    // The worksheet goes with its voucher; a voucher that names it stays.
    ASSERT_TRUE(group->m_DocHant.Remove(worksheet));
    // The fixture pointer is set to the new voucher, as the one it held went with the worksheet.
    owned = &AddVerif("", 201, "Kvar");
    owned->m_nWorksheetID = 900;
    AddRow(*owned, "ATM1", 1, "", "300");
    const int result = Run(-1, "", "", [](CTraceDlg& dialog) {
        CVerList& list = dialog.GetList();
        // The new voucher is listed last and has a single row, so its header is the last line but
        // one.
        const int last = list.GetCount() - 2;
        EXPECT_EQ(list.GetEntryText(last).str(), "Blankett\tKvar\t\t\t\t\t");
        QRect rect;
        ASSERT_GE(list.GetItemRect(last, rect), 0);
        UserDoubleClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    });
    // The dialog closes with IDOK even when there is no document to open.
    EXPECT_EQ(result, IDOK);
    Drain();
    EXPECT_EQ(CDlgView::GetActiveView(), nullptr);
}

TEST_F(TraceDlgTest, PrintingNothingSaysSoAndAListGoesToThePreview) {
    (void)Run(2, "Förv. elim.", "", [&](CTraceDlg& dialog) {
        // The group has no acquisition voucher here, so the column "Förv. elim." matches nothing.
        ASSERT_EQ(dialog.GetList().GetCount(), 0);
        // Emptied first, so that the one box counted below comes from this print.
        messages.boxes.clear();
        QTest::mouseClick(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_PRINT), Qt::LeftButton);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, CTraceDlg::kNothingToPrint);
        EXPECT_EQ(host.previews, 0);
        // Company 2 stays chosen; the sale and the stock voucher both have rows of it, so the list
        // fills again.
        Choose(dialog.GetColumnCombo(), "<Alla>");
        ASSERT_GT(dialog.GetList().GetCount(), 0);
        QTest::mouseClick(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_PRINT), Qt::LeftButton);
        EXPECT_EQ(host.previews, 1);
        EXPECT_EQ(host.previewedPages, 1);
        dialog.EndDialog(IDOK);
    });
}

TEST_F(TraceDlgTest, TheShellRunsTheTraceWithItsFiltersPreset) {
    // Registered ahead of the command, which runs the dialog itself and comes back only when it is
    // closed.
    WhenShown<CTraceDlg>([](CTraceDlg& dialog) {
        EXPECT_EQ(dialog.GetCompanyCombo().currentText(), u"Dotter AB");
        EXPECT_EQ(dialog.GetColumnCombo().currentText(), u"Int. mellanhav.");
        // The sale, with its row of Dotter AB only.
        EXPECT_EQ(dialog.GetList().GetCount(), 2);
        dialog.EndDialog(IDOK);
    });
    WorksheetCommands().ShowTraceDialog(2, "Int. mellanhav.", "");
}

// The picture: a row filter with every row shown, so that bold and plain
// lines stand together.
TEST_F(TraceDlgTest, ThePicture) {
    (void)Run(-1, "", Title("ROFI"), [](CTraceDlg& dialog) {
        auto* showAll = qobject_cast<QCheckBox*>(dialog.GetDlgItem(CTraceDlg::IDC_TRACE_SHOWALL));
        QTest::mouseClick(showAll, Qt::LeftButton, {}, QPoint(4, showAll->height() / 2));
        QApplication::processEvents();
        EXPECT_GE(dialog.width(), CTraceDlg::kWidth);
        EXPECT_GE(dialog.height(), CTraceDlg::kHeight);
        // Every control lies inside the dialog.
        for (int id : {int(CTraceDlg::IDC_TRACE_GOTO), int(CTraceDlg::IDC_TRACE_PRINT), int(CTraceDlg::IDC_TRACE_CLOSE),
                       57670, int(CTraceDlg::IDC_TRACE_SALDO)}) {
            // geometry() is relative to the control's parent, here compared with the dialog's own
            // rectangle.
            EXPECT_TRUE(dialog.rect().contains(dialog.GetDlgItem(id)->geometry())) << id;
        }
        Drain();
        EXPECT_TRUE(dialog.grab().save(BasesTest::PicturePath("TraceDialog.png"), "PNG"));
        dialog.EndDialog(IDOK);
    });
}

}  // namespace
