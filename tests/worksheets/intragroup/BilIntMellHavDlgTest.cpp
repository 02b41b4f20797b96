// The intra-group balances dialog (template 222) in a worksheet window of
// the main frame, offscreen, with real keys: opening posts without
// stamping the date, every change but the header's date stamps today and
// posts, the information boxes of the types with worksheets of their own,
// the notes of an unknown or missing type and of an unbalanced voucher,
// the leave question, the item grid's row commands, and the picture
// IntraGroupBalances.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "NumSeparatorsGuard.h"
#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "model/ModelTestSupport.h"
#include "model/data/DataFile.h"
#include "model/documents/VerifPost.h"
#include "model/services/KHAppData.h"
#include "shell/BasesTestSupport.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/text/QtText.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/intragroup/BilIntMellHavDlg.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"
#include "worksheets/intragroup/IntMellHavGrids.h"
#include "worksheets/intragroup/IntMellHavTestSupport.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

using BP = CIntMellHavDataElimBP::Kolumn;

class BilIntMellHavDlgTest : public shelltest::BasesTest {
protected:
    // Amounts read and written as "1 234,50" while the test runs.
    NumSeparatorsGuard m_separators{',', ' '};
    void SetUp() override {
        BasesTest::SetUp();
        m_previousHost = SetDocWindowHost(&m_host);
        m_previousClass = SetWorksheetClass(CDocTempl::kTypBilIntMellHav, {});
        InstallWorksheets();
        GroupKHAppData().m_signature = "AB";
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        imhtest::AddEuroSubsidiary(*group);
        frame->resize(1280, 900);
    }
    void TearDown() override {
        if (m_view) {
            if (CChildFrame* child = m_view->GetFrame()) child->AcceptClose();
        }
        Drain();
        group->Clear();
        (void)SetWorksheetClass(CDocTempl::kTypBilIntMellHav, m_previousClass);
        (void)SetDocWindowHost(m_previousHost);
        BasesTest::TearDown();
    }

    // A worksheet in this year's store with a loan from the parent to the
    // subsidiary, 100 000 both ways, the date at the start of the year.
    CBilIntMellHavTmpl& NewWorksheet(const char* elimTyp = "Interna fordringar och skulder") {
        auto* worksheet = static_cast<CBilIntMellHavTmpl*>(
            CreateWorksheet(CDocTempl::kTypBilIntMellHav, false, &group->m_DocHant));
        worksheet->m_Header.m_strElimTyp = elimTyp;
        worksheet->m_Header.m_Datum.SetText("2024-01-02");
        AddItem(*worksheet, imhtest::kModer, "ATF2", imhtest::kDotter, "-100000");
        AddItem(*worksheet, imhtest::kDotter, "LS5", imhtest::kModer, "100000");
        worksheet->m_ElimBP.RecalcSum();
        worksheet->m_Sam.Rebuild();
        return *worksheet;
    }

    static CIntMellHavDataElimBPRad& AddItem(CBilIntMellHavTmpl& worksheet, int company, const char* code,
                                             int counterpart, const char* sek, const char* local = "") {
        CIntMellHavDataElimBPRad& rad = worksheet.m_ElimBP.AddRad();
        rad.m_nBolagID = company;
        rad.m_strRadID = code;
        rad.m_nMotBolagID = counterpart;
        rad.m_SEK = imhtest::Amount(sek);
        rad.m_Lokal = imhtest::Amount(*local ? local : sek);
        return rad;
    }

    CBilIntMellHavDlg* Open(CBilIntMellHavTmpl& worksheet) {
        m_view = dynamic_cast<CDlgView*>(worksheet.UpdateWindow());
        Drain();
        if (!m_view) return nullptr;
        if (CChildFrame* child = m_view->GetFrame()) child->showMaximized();
        Drain();
        return dynamic_cast<CBilIntMellHavDlg*>(m_view->GetBilDlg());
    }

    CString Note() const { return m_view->GetViewDlg()->GetCtrlText(IDC_VIEW_NOTE); }
    std::string HeaderDate(const CBilIntMellHavTmpl& worksheet) const {
        return DateFileText(worksheet.m_Header.m_Datum).str();
    }
    std::string Cell(const CKolumn& column, const char* code) const {
        return column.GetCell(group->m_KolumnHanterare.FindRadId(code))->GetFileText().str();
    }
    const CVerifPost* Voucher(const CBilIntMellHavTmpl& worksheet) const {
        return group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    }

    // Makes the cell (grid numbers) current with the focus on the grid and
    // its control active.
    static QWidget* ActivateCell(CPGrid2& grid, int row, int column) {
        grid.setFocus();
        QApplication::processEvents();
        if (!grid.SetCurrentCell(row, column)) return nullptr;
        QApplication::processEvents();
        if (!grid.IsActiveCurrentCell() && !grid.ActivateCurrentCell()) return nullptr;
        return grid.GetActiveEditor();
    }

    // Types the text into a grid cell (grid numbers) and stores it with
    // Tab, as the user does.
    static void TypeIntoCell(CPGrid2& grid, int row, int column, const char* text) {
        QWidget* editor = ActivateCell(grid, row, column);
        ASSERT_NE(editor, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Types into an edit field of the dialog and leaves it with Tab.
    static void TypeIntoField(CBilIntMellHavDlg& dialog, int id, const char* text) {
        QWidget* field = dialog.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The item grid's context-menu commands on a row (data numbers): text
    // and enabled state.
    std::vector<std::pair<std::string, bool>> MenuItems(CBilageElimBPGrid& grid, int row) {
        std::vector<std::pair<std::string, bool>> found;
        CRButtonMenu* menu = GetRButtonMenu(&grid, 5, 5);
        grid.OnPrepareContextMenu(row, 0);
        for (QAction* action : menu->GetMenu()->actions())
            if (!action->isSeparator()) found.emplace_back(action->text().toStdString(), action->isEnabled());
        return found;
    }

    FixedClock clock{2024, 3, 7, 10, 15};
    CWorksheetWindowHost m_host;
    QPointer<CDlgView> m_view;

private:
    CDocWindowHost* m_previousHost = nullptr;
    CWorksheetFactory m_previousClass;
};

TEST_F(BilIntMellHavDlgTest, OpeningPostsWithoutStampingTheDate) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CBilIntMellHavDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(HeaderDate(worksheet), "2024-01-02");
    EXPECT_TRUE(Note().IsEmpty());
    const CVerifPost* post = Voucher(worksheet);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_nElimTyp, 101);
    EXPECT_EQ(post->GetRowCount(), 2);
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "ATF2"), "-100000");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "LS5"), "-100000");
    // The grids stack, each as tall as its rows, and the attest line sits
    // on the line of "Datum:".
    int bottom = dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_HEADER)->geometry().bottom();
    for (int id : {CBilIntMellHavDlg::IDC_IMH_ELIMBP, CBilIntMellHavDlg::IDC_IMH_SAM,
                   CBilIntMellHavDlg::IDC_IMH_NOTES, CBilIntMellHavDlg::IDC_IMH_INTERNA}) {
        const QRect rect = dialog->GetDlgItem(id)->geometry();
        EXPECT_GT(rect.top(), bottom) << id;
        bottom = rect.bottom();
    }
    EXPECT_EQ(dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_ELIMBP)->height(),
              dialog->GetElimBPGrid()->GetTotalRowHeight() + 5);
    EXPECT_EQ(dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_SAM)->height(),
              dialog->GetSamGrid()->GetTotalRowHeight() + 5);
    const int line = dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_DATUM_LABEL)->geometry().top();
    for (int id : {CBilIntMellHavDlg::IDC_IMH_DATUM, CBilIntMellHavDlg::IDC_IMH_ATTEST_LABEL,
                   CBilIntMellHavDlg::IDC_IMH_ATTEST})
        EXPECT_EQ(dialog->GetDlgItem(id)->geometry().top(), line) << id;
    EXPECT_FALSE(dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_CLOSE)->isVisible());
}

TEST_F(BilIntMellHavDlgTest, EveryChangeButTheHeadersDateStampsTodayAndPosts) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CBilIntMellHavDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);

    // The header's date cell (grid row 2, column 3) keeps what is typed.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 3, "2024-02-29");
    EXPECT_EQ(HeaderDate(worksheet), "2024-02-29");

    // An amount typed into the input row: a new item (no company yet, so
    // the same local amount), the grid one row taller.
    CBilageElimBPGrid& items = *dialog->GetElimBPGrid();
    const int input = worksheet.m_ElimBP.GetInputRow() + 1;
    const int heightBefore = dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_ELIMBP)->height();
    TypeIntoCell(items, input, BP::kSEK + 1, "-21000");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    ASSERT_EQ(worksheet.m_ElimBP.GetRadCount(), 3);
    EXPECT_GT(dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_ELIMBP)->height(), heightBefore);
    EXPECT_EQ(items.GetKitRowCount(), worksheet.m_ElimBP.GetRowCount());
    EXPECT_EQ(imhtest::Stored(worksheet.m_ElimBP.GetRad(2)->m_Lokal), "-21000");
    // The company picked with the keys (the last of the list): the kronor
    // amount comes from the local one at the closing rate.
    const int third = CIntMellHavDataElimBP::kRubrikRader + 2 + 1;
    TypeIntoCell(items, third, BP::kLokal + 1, "-2000");
    EXPECT_EQ(imhtest::Stored(worksheet.m_ElimBP.GetRad(2)->m_SEK), "-2000");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    auto* companies = qobject_cast<QComboBox*>(ActivateCell(items, third, BP::kBolag + 1));
    ASSERT_NE(companies, nullptr);
    QTest::keyClick(companies, Qt::Key_End);
    Drain();
    EXPECT_EQ(worksheet.m_ElimBP.GetRad(2)->m_nBolagID, imhtest::kEuro);
    EXPECT_EQ(imhtest::Stored(worksheet.m_ElimBP.GetRad(2)->m_SEK), "-21000");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_ElimBP.GetCellText(worksheet.m_ElimBP.GetSumRow(), BP::kSEK), "-21 000");

    // The row picked in the "Balanspost" list with the keys: the line
    // after the long-term receivable has the same title and is the current
    // one.
    worksheet.m_ElimBP.GetRad(2)->m_strRadID = "ATF2";
    auto* rows = qobject_cast<QComboBox*>(ActivateCell(items, third, BP::kBalanspost + 1));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->currentIndex(), 0);
    ASSERT_EQ(rows->itemText(1), rows->itemText(0));
    QTest::keyClick(rows, Qt::Key_Down);
    Drain();
    EXPECT_EQ(worksheet.m_ElimBP.GetRad(2)->m_strRadID, "OTKF3");
    EXPECT_EQ(imhtest::SamRows(worksheet.m_Sam),
              (std::vector<std::string>{"ATF2|-100000||-100000", "LS5|100000||100000", "OTKF3|-21000||-21000"}));
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens -21 000 kr).");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "OTKF3"), "-21000");

    // An adjustment in the summary: stamped and posted, balanced again.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetSamGrid(), 5, CIntMellHavDataElimBPSam::kJustering + 1, "21 000");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_TRUE(Note().IsEmpty());
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "OTKF3"), "");

    // The voucher text typed: stamped, and it no longer follows the type.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetHeaderGrid(), 4, 1, "Koncernintern skuld");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_TRUE(worksheet.m_Header.m_bVerTextTyped);
    EXPECT_EQ(Voucher(worksheet)->m_strText, "Koncernintern skuld");

    // The title: stamped, and the window takes it.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetHeaderGrid(), 1, 2, "Mellanhavanden 2023");
    EXPECT_EQ(worksheet.GetNamn(), "Mellanhavanden 2023");
    EXPECT_EQ(m_view->GetFrame()->windowTitle(), QStringLiteral("Mellanhavanden 2023"));
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");

    // A note typed: stamped, and the notes grid grows by its row.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    const int notesBefore = dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_NOTES)->height();
    TypeIntoCell(*dialog->GetNotesGrid(), 4, 2, "Kontrollerad mot reskontran");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_ElimBP.m_Notes.GetNoteCount(), 4);
    EXPECT_GT(dialog->GetDlgItem(CBilIntMellHavDlg::IDC_IMH_NOTES)->height(), notesBefore);

    // The fields below the grids.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilIntMellHavDlg::IDC_IMH_ATTEST, "CD");
    EXPECT_EQ(worksheet.m_strAttest, "CD");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilIntMellHavDlg::IDC_IMH_DATUM, "20240308");
    EXPECT_EQ(DateFileText(worksheet.m_AttestDatum), "2024-03-08");
    EXPECT_EQ(dialog->GetItemText(CBilIntMellHavDlg::IDC_IMH_DATUM), "2024-03-08");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilIntMellHavDlg::IDC_IMH_INTERNA, "Kontrollerad");
    EXPECT_EQ(worksheet.m_strInterna, "Kontrollerad");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    // Passing through a field without changing it changes nothing.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilIntMellHavDlg::IDC_IMH_ATTEST, "");
    EXPECT_EQ(HeaderDate(worksheet), "2024-01-02");
}

TEST_F(BilIntMellHavDlgTest, TheReconciledCheckBoxTakesTheSpaceKey) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CBilIntMellHavDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    CBilageElimBPGrid& items = *dialog->GetElimBPGrid();
    items.setFocus();
    ASSERT_TRUE(items.SetCurrentCell(3, BP::kAvstamd + 1));
    QApplication::processEvents();
    QTest::keyClick(&items, Qt::Key_Space);
    Drain();
    EXPECT_TRUE(worksheet.m_ElimBP.GetRad(0)->m_bAvstamd);
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    QTest::keyClick(&items, Qt::Key_Space);
    Drain();
    EXPECT_FALSE(worksheet.m_ElimBP.GetRad(0)->m_bAvstamd);
}

TEST_F(BilIntMellHavDlgTest, TheTypesWithWorksheetsOfTheirOwnPointToThem) {
    struct Case {
        const char* typ;
        const char* message;
        int id;
    };
    const Case cases[] = {
        {"Förvärvseliminering",
         "En specialanpassad samtrakverifikation för förvärvseliminering finns att skapa under benämningen "
         "Eliminering av dotterföretagsaktier.",
         0},
        {"Försäljning av dotterföretag",
         "En specialanpassad samtrakverifikation för försäljning av dotterföretag finns att skapa under "
         "benämningen Försäljning dotterföretag/Dotterföretags samtrakmässiga värde.",
         203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        CBilIntMellHavTmpl& worksheet = NewWorksheet();
        CBilIntMellHavDlg* dialog = Open(worksheet);
        ASSERT_NE(dialog, nullptr);
        messages.boxes.clear();
        CPGridIntMellHavHeader& header = *dialog->GetHeaderGrid();
        header.setFocus();
        ASSERT_TRUE(header.SetCurrentCell(4, 3));
        // The list's choice as the combo stores it.
        ASSERT_TRUE(header.StoreStyleRowCol(4, 3, c.typ));
        Drain();
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.message);
        EXPECT_EQ(messages.boxes[0].captions, "OK");
        EXPECT_EQ(worksheet.m_Header.m_strVerText, c.typ);
        EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
        EXPECT_EQ(Voucher(worksheet)->m_nElimTyp, c.id);
        m_view->GetFrame()->AcceptClose();
        Drain();
    }
}

TEST_F(BilIntMellHavDlgTest, ATypedVoucherTextStaysAndTheVoucherMovesToTheTypesColumn) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    worksheet.m_Header.m_strVerText = "Egen text";
    worksheet.m_Header.m_bVerTextTyped = true;
    CBilIntMellHavDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "ATF2"), "-100000");
    messages.boxes.clear();
    dialog->GetHeaderGrid()->setFocus();
    ASSERT_TRUE(dialog->GetHeaderGrid()->SetCurrentCell(4, 3));
    ASSERT_TRUE(dialog->GetHeaderGrid()->StoreStyleRowCol(4, 3, "Förvärvseliminering"));
    Drain();
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(worksheet.m_Header.m_strVerText, "Egen text");
    EXPECT_EQ(Voucher(worksheet)->m_strText, "Egen text");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "ATF2"), "-100000");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "ATF2"), "");
    // Another type shows no box.
    messages.boxes.clear();
    ASSERT_TRUE(dialog->GetHeaderGrid()->StoreStyleRowCol(4, 3, "Internvinst i lager"));
    Drain();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Voucher(worksheet)->m_nElimTyp, 200);
}

TEST_F(BilIntMellHavDlgTest, WithoutAKnownTypeTheNoteAsksBeforeLeavingAndCancelStays) {
    struct Case {
        const char* typ;
        const char* note;
    };
    const Case cases[] = {{"Interna fordringar", "Elimineringtsyp måste anges"}, {"", "Elimineringstyp saknas"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        CBilIntMellHavTmpl& worksheet = NewWorksheet(c.typ);
        CBilIntMellHavDlg* dialog = Open(worksheet);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Note(), c.note);
        EXPECT_EQ(Voucher(worksheet), nullptr);
        QPointer<CChildFrame> child = m_view->GetFrame();
        messages.boxes.clear();
        messages.QueueAnswer(IDCANCEL);
        EXPECT_FALSE(child->close());
        Drain();
        ASSERT_FALSE(child.isNull());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, CString(c.note) + kLeaveQuestionTail);
        EXPECT_EQ(worksheet.GetWindow(), m_view.data());
        // OK leaves; the worksheet forgets its window and dialog.
        messages.QueueAnswer(IDOK);
        EXPECT_TRUE(child->close());
        Drain();
        EXPECT_TRUE(child.isNull());
        EXPECT_EQ(worksheet.GetWindow(), nullptr);
        EXPECT_EQ(worksheet.m_ElimBP.GetOwnerDialog(), nullptr);
        EXPECT_EQ(worksheet.m_ElimBP.m_Notes.GetOwnerDialog(), nullptr);
        EXPECT_EQ(worksheet.m_Sam.GetOwnerDialog(), nullptr);
    }
}

TEST_F(BilIntMellHavDlgTest, AnUnbalancedVoucherAsksBeforeClosing) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    worksheet.m_ElimBP.GetRad(1)->m_SEK = imhtest::Amount("90000");
    worksheet.m_Sam.Rebuild();
    CBilIntMellHavDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens -10 000 kr).");
    // The posting stands all the same.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "LS5"), "-90000");
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(child->close());
    Drain();
    ASSERT_FALSE(child.isNull());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              CString("Transaktionen balanserar inte (differens -10 000 kr).") + kLeaveQuestionTail);
}

TEST_F(BilIntMellHavDlgTest, TheRowCommandsOnlyAmongTheItems) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    CBilIntMellHavDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    CBilageElimBPGrid& items = *dialog->GetElimBPGrid();
    // Two items: rows 0 and 1 titles, 2 and 3 items, 4 input, 5 sum.
    struct Case {
        int row;
        bool insert;
        bool remove;
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, true},
                          {3, true, true},   {4, true, false},  {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::vector<std::pair<std::string, bool>> found = MenuItems(items, c.row);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].first.rfind("Skjut in rad ...", 0), 0u) << found[0].first;
        EXPECT_EQ(found[1].first.rfind("Ta bort rad ...", 0), 0u) << found[1].first;
        EXPECT_EQ(found[0].second, c.insert);
        EXPECT_EQ(found[1].second, c.remove);
    }
    // Greyed while the group may not be changed.
    GroupKHAppData().m_bReadWrite = 0;
    for (const auto& [text, enabled] : MenuItems(items, 2)) EXPECT_FALSE(enabled) << text;
    GroupKHAppData().m_bReadWrite = 1;

    // The commands, as the menu and the keys send them, on the items.
    items.setFocus();
    // An empty item before the second; deleting the first takes its amount
    // out of the voucher; the dialog stamps and posts.
    ASSERT_TRUE(items.SetCurrentCell(4, 1));
    EXPECT_TRUE(SendMenuCommand(&items, kGrid2InsertRowBefore));
    Drain();
    ASSERT_EQ(worksheet.m_ElimBP.GetRadCount(), 3);
    EXPECT_EQ(worksheet.m_ElimBP.GetRad(1)->m_strRadID, "");
    EXPECT_EQ(items.GetKitRowCount(), worksheet.m_ElimBP.GetRowCount());
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    ASSERT_TRUE(items.SetCurrentCell(3, 1));
    EXPECT_TRUE(SendMenuCommand(&items, kGrid2DeleteRow));
    Drain();
    ASSERT_EQ(worksheet.m_ElimBP.GetRadCount(), 2);
    EXPECT_EQ(worksheet.m_ElimBP.GetRad(1)->m_strRadID, "LS5");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "ATF2"), "");
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens 100 000 kr).");
}

// The picture: items of three companies (one in euro, reconciled ones), a
// summary with an adjustment and the balance note.
TEST_F(BilIntMellHavDlgTest, ThePicture) {
    CBilIntMellHavTmpl& worksheet = NewWorksheet();
    worksheet.m_Header.m_strNummer = "12";
    worksheet.m_ElimBP.GetRad(0)->m_strText = "Koncernlån";
    worksheet.m_ElimBP.GetRad(0)->m_bAvstamd = true;
    worksheet.m_ElimBP.GetRad(1)->m_strText = "Koncernlån";
    worksheet.m_ElimBP.GetRad(1)->m_bAvstamd = true;
    CIntMellHavDataElimBPRad& sale = AddItem(worksheet, imhtest::kEuro, "KS6", imhtest::kModer, "-21000", "-2000");
    sale.m_strText = "Faktura 4711";
    CIntMellHavDataElimBPRad& claim = AddItem(worksheet, imhtest::kModer, "OTKF3", imhtest::kEuro, "20500");
    claim.m_strText = "Faktura 4711";
    worksheet.m_ElimBP.RecalcSum();
    worksheet.m_Sam.Rebuild();
    worksheet.m_Sam.GetRad(3)->m_Justering = imhtest::Amount("300");
    worksheet.m_Sam.Rebuild();
    worksheet.m_ElimBP.m_Notes.GetNote(0)->m_strFotnot = "1";
    worksheet.m_ElimBP.m_Notes.GetNote(0)->m_strKommentar = "Kursdifferens på faktura 4711, 200 kr kvar att utreda.";
    worksheet.m_strInterna = "Avstämd mot reskontrorna 2024-01-15.";
    worksheet.m_strAttest = "CD";
    worksheet.m_AttestDatum.SetText("2024-03-08");
    frame->resize(1280, 1200);
    CBilIntMellHavDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens -200 kr).");
    EXPECT_EQ(dialog->GetElimBPGrid()->GetKitRowCount(), 2 + 4 + 2);
    // The window is tall enough for the whole worksheet.
    EXPECT_LE(dialog->height(), m_view->GetViewDlg()->GetScrollCtrl()->height());
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("IntraGroupBalances.png"), "PNG"));
}

}  // namespace
