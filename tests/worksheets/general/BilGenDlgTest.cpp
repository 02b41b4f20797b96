// The general voucher's dialog (template 144) in a worksheet window of the
// main frame, offscreen, with real keys: opening posts without stamping the
// date, every change but the header's date stamps today, the notes of a
// missing type and of an unbalanced voucher, the leave question, and the
// group table's elimination column; the picture GeneralVoucher.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>

#include "GridEditKeyTable.h"
#include "NumSeparatorsGuard.h"
#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "model/data/DataFile.h"
#include "model/documents/VerifPost.h"
#include "model/services/KHAppData.h"
#include "shell/BasesTestSupport.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/general/BilGenDlg.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/general/GenGrids.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

CNum0E GenDlgAmount(const char* text) {
    CNum0E amount;
    amount.ParseStored(text);
    return amount;
}

class BilGenDlgTest : public shelltest::BasesTest {
protected:
    // Amounts read and written as "1 234,50" while the test runs.
    NumSeparatorsGuard m_separators{',', ' '};
    void SetUp() override {
        BasesTest::SetUp();
        m_previousHost = SetDocWindowHost(&m_host);
        m_previousClass = SetWorksheetClass(CDocTempl::kTypBilGen, {});
        InstallWorksheets();
        GroupKHAppData().m_signature = "AB";
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        frame->resize(1280, 900);
    }
    void TearDown() override {
        if (m_view) {
            if (CChildFrame* child = m_view->GetFrame()) child->AcceptClose();
        }
        Drain();
        group->Clear();
        (void)SetWorksheetClass(CDocTempl::kTypBilGen, m_previousClass);
        (void)SetDocWindowHost(m_previousHost);
        BasesTest::TearDown();
    }

    // A general voucher of the type in this year's store: a stock row and
    // its cost row, 2 500 each way.
    CBilGenTempl& NewVoucher(const char* elimTyp) {
        auto* worksheet = static_cast<CBilGenTempl*>(CreateWorksheet(CDocTempl::kTypBilGen, false, &group->m_DocHant));
        worksheet->m_Header.m_strElimTyp = elimTyp;
        worksheet->m_Header.m_strVerText = elimTyp;
        worksheet->m_Header.m_strTitel = *elimTyp ? elimTyp : "Generell verifikation";
        worksheet->m_Header.m_Datum.SetText("2024-01-02");
        CGenBRRad& stock = worksheet->m_BRData.AddRad();
        stock.m_strRadID = "OTVL1";
        stock.m_nBolagID = 2;
        stock.m_JustKredit = GenDlgAmount("2500");
        CGenRRRad& cost = worksheet->m_RRData.AddRad();
        cost.m_strRadID = "ROFI";
        cost.m_nBolagID = 2;
        cost.m_Debet = GenDlgAmount("2500");
        worksheet->m_RRData.RecalcResult(1, false);
        return *worksheet;
    }

    CBilGenDlg* Open(CBilGenTempl& worksheet) {
        m_view = dynamic_cast<CDlgView*>(worksheet.UpdateWindow());
        Drain();
        if (!m_view) return nullptr;
        if (CChildFrame* child = m_view->GetFrame()) child->showMaximized();
        Drain();
        return dynamic_cast<CBilGenDlg*>(m_view->GetBilDlg());
    }

    CString Note() const { return m_view->GetViewDlg()->GetCtrlText(IDC_VIEW_NOTE); }
    std::string HeaderDate(const CBilGenTempl& worksheet) const { return DateFileText(worksheet.m_Header.m_Datum).str(); }
    std::string Cell(const CKolumn& column, const char* code) const {
        return column.GetCell(group->m_KolumnHanterare.FindRadId(code))->GetFileText().str();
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
    static void TypeIntoField(CBilGenDlg& dialog, int id, const char* text) {
        QWidget* field = dialog.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }

    FixedClock clock{2024, 3, 7, 10, 15};
    CWorksheetWindowHost m_host;
    QPointer<CDlgView> m_view;

private:
    CDocWindowHost* m_previousHost = nullptr;
    CWorksheetFactory m_previousClass;
};

TEST_F(BilGenDlgTest, OpeningPostsWithoutStampingTheDate) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(HeaderDate(worksheet), "2024-01-02");
    EXPECT_TRUE(Note().IsEmpty());
    const CVerifPost* post = group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_nElimTyp, 200);
    EXPECT_EQ(post->GetRowCount(), 2);
    // The group table's "Samtrakjust." holds the voucher.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL1"), "-2500.00");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "ROFI"), "-2500.00");
    // The grids stack, each as tall as its rows, and the attest line sits on
    // the line of "Datum:".
    const int header = dialog->GetDlgItem(CBilGenDlg::IDC_GEN_HEADER)->geometry().bottom();
    const QRect br = dialog->GetDlgItem(CBilGenDlg::IDC_GEN_BR)->geometry();
    EXPECT_GT(br.top(), header);
    EXPECT_EQ(br.height(), dialog->GetBRGrid()->GetTotalRowHeight() + 5);
    const int line = dialog->GetDlgItem(CBilGenDlg::IDC_GEN_DATUM_LABEL)->geometry().top();
    for (int id : {CBilGenDlg::IDC_GEN_DATUM, CBilGenDlg::IDC_GEN_ATTEST_LABEL, CBilGenDlg::IDC_GEN_ATTEST})
        EXPECT_EQ(dialog->GetDlgItem(id)->geometry().top(), line) << id;
}

TEST_F(BilGenDlgTest, EveryChangeButTheHeadersDateStampsToday) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);

    // The header's date cell (grid row 2, column 3) keeps what is typed.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 3, "2024-02-29");
    EXPECT_EQ(HeaderDate(worksheet), "2024-02-29");

    // An amount in the balance sheet: stamped, recomputed and posted.
    TypeIntoCell(*dialog->GetBRGrid(), 3, CGenBRData::kJustKredit + 1, "3000");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_BRData.GetCellText(2, CGenBRData::kUBKredit), "3 000");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL1"), "-3000.00");
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens -500 kr).");

    // The income statement: the result and the balance sheet's result row
    // follow; balanced again.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetRRGrid(), 2, CGenRRData::kDebet + 1, "3000");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_RRData.GetCellText(worksheet.m_RRData.GetResultatRow(), CGenRRData::kDebet), "3 000");
    EXPECT_EQ(worksheet.m_BRData.GetCellText(worksheet.m_BRData.GetResultat1Row(), CGenBRData::kUBDebet), "3 000");
    EXPECT_TRUE(Note().IsEmpty());

    // The voucher text typed: stamped, and it no longer follows the type.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetHeaderGrid(), 4, 1, "Lagervinst");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_TRUE(worksheet.m_Header.m_bVerTextTyped);
    EXPECT_EQ(group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID)->m_strText, "Lagervinst");

    // A note typed: stamped, and the notes grid grows by its row.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    const int notesBefore = dialog->GetDlgItem(CBilGenDlg::IDC_GEN_NOTES)->height();
    TypeIntoCell(*dialog->GetNotesGrid(), 4, 2, "Lagret i Dotter AB");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_BRData.m_Notes.GetNoteCount(), 4);
    EXPECT_GT(dialog->GetDlgItem(CBilGenDlg::IDC_GEN_NOTES)->height(), notesBefore);

    // The fields below the grids.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilGenDlg::IDC_GEN_ATTEST, "CD");
    EXPECT_EQ(worksheet.m_strAttest, "CD");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilGenDlg::IDC_GEN_DATUM, "20240308");
    EXPECT_EQ(DateFileText(worksheet.m_AttestDatum), "2024-03-08");
    EXPECT_EQ(dialog->GetItemText(CBilGenDlg::IDC_GEN_DATUM), "2024-03-08");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilGenDlg::IDC_GEN_INTERNA, "Kontrollerad");
    EXPECT_EQ(worksheet.m_strInterna, "Kontrollerad");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    // Passing through a field without changing it changes nothing.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoField(*dialog, CBilGenDlg::IDC_GEN_ATTEST, "");
    EXPECT_EQ(HeaderDate(worksheet), "2024-01-02");
}

TEST_F(BilGenDlgTest, ChoosingTheAcquisitionTypePointsToItsOwnWorksheet) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    messages.boxes.clear();
    CPGridGenHeader& header = *dialog->GetHeaderGrid();
    header.setFocus();
    ASSERT_TRUE(header.SetCurrentCell(4, 3));
    // The list's choice as the combo stores it.
    ASSERT_TRUE(header.StoreStyleRowCol(4, 3, "Förvärvseliminering"));
    Drain();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "En specialanpassad samtrakverifikation för förvärvseliminering finns att skapa under benämningen "
              "Eliminering av dotterföretagsaktier.");
    EXPECT_EQ(messages.boxes[0].captions, "OK");
    EXPECT_EQ(worksheet.m_Header.m_strElimTyp, "Förvärvseliminering");
    EXPECT_EQ(worksheet.m_Header.m_strVerText, "Förvärvseliminering");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID)->m_nElimTyp, 0);
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "OTVL1"), "-2500");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL1"), "");
}

TEST_F(BilGenDlgTest, WithoutATypeTheNoteAsksBeforeLeavingAndCancelStays) {
    CBilGenTempl& worksheet = NewVoucher("");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Note(), "Elimineringtsyp måste anges");
    EXPECT_EQ(group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID), nullptr);
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.boxes.clear();
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(child->close());
    Drain();
    ASSERT_FALSE(child.isNull());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, CString("Elimineringtsyp måste anges") + kLeaveQuestionTail);
    EXPECT_EQ(worksheet.GetWindow(), m_view.data());
    // OK leaves; the worksheet forgets its window and dialog.
    messages.QueueAnswer(IDOK);
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(worksheet.GetWindow(), nullptr);
    EXPECT_EQ(worksheet.m_BRData.GetOwnerDialog(), nullptr);
    EXPECT_EQ(worksheet.m_BRData.m_Notes.GetOwnerDialog(), nullptr);
}

TEST_F(BilGenDlgTest, WhatIsTypedButNotStoredIsKeptWhenTheWindowCloses) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{dialog->GetBRGrid(), dialog->GetNotesGrid()}) {
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(grid == dialog->GetNotesGrid() ? 1 : 3, grid == dialog->GetNotesGrid() ? 2 : 9));
        QApplication::processEvents();
        if (!grid->IsActiveCurrentCell()) {
            ASSERT_TRUE(grid->ActivateCurrentCell());
        }
        QTest::keyClicks(grid->GetActiveEditor(), QStringLiteral("7"));
    }
    QPointer<CChildFrame> child = m_view->GetFrame();
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(worksheet.m_BRData.m_Notes.GetNote(0)->m_strKommentar, "7");
    // The footnote column is the last one; the cell was the last one typed
    // into before the notes and was stored when the notes grid took the
    // focus.
    EXPECT_EQ(worksheet.m_BRData.GetRad(0)->m_strText, "7");
}

TEST_F(BilGenDlgTest, AnUnbalancedVoucherAsksBeforeClosing) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    worksheet.m_RRData.GetRad(0)->m_Debet = GenDlgAmount("2000");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens -500 kr).");
    // The posting stands all the same.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "ROFI"), "-2000.00");
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(child->close());
    Drain();
    ASSERT_FALSE(child.isNull());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              CString("Transaktionen balanserar inte (differens -500 kr).") + kLeaveQuestionTail);
}

TEST_F(BilGenDlgTest, TheNotesMenuIsGreyedWhileTheGroupMayNotBeChanged) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    CPBilageGridNot& notes = *dialog->GetNotesGrid();
    auto items = [&notes]() {
        std::vector<std::pair<std::string, bool>> found;
        CRButtonMenu* menu = GetRButtonMenu(&notes, 5, 5);
        notes.OnPrepareContextMenu(0, 0);
        for (QAction* action : menu->GetMenu()->actions())
            if (!action->isSeparator()) found.emplace_back(action->text().toStdString(), action->isEnabled());
        return found;
    };
    struct MenuCase {
        const char* name;
        bool readWrite;
        int locked;
        bool enabled;
    };
    const MenuCase cases[] = {{"open for writing", true, 0, true},
                              {"read-only", false, 0, false},
                              {"locked closing", true, 1, false}};
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        GroupKHAppData().m_bReadWrite = c.readWrite ? 1 : 0;
        group->m_bLastBokslut = c.locked;
        const std::vector<std::pair<std::string, bool>> found = items();
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].first.rfind("Skjut in rad ...", 0), 0u) << found[0].first;
        EXPECT_EQ(found[1].first.rfind("Ta bort rad ...", 0), 0u) << found[1].first;
        EXPECT_EQ(found[0].second, c.enabled);
        EXPECT_EQ(found[1].second, c.enabled);
    }
    // The keys do not get round a greyed command.
    const int rows = worksheet.m_BRData.m_Notes.GetNoteCount();
    notes.setFocus();
    ASSERT_TRUE(notes.SetCurrentCell(1, 1));
    EXPECT_TRUE(SendMenuCommand(&notes, kGrid2InsertRowBefore));
    EXPECT_EQ(worksheet.m_BRData.m_Notes.GetNoteCount(), rows);
    GroupKHAppData().m_bReadWrite = 1;
    group->m_bLastBokslut = 0;
    EXPECT_TRUE(SendMenuCommand(&notes, kGrid2InsertRowBefore));
    EXPECT_EQ(worksheet.m_BRData.m_Notes.GetNoteCount(), rows + 1);
}

TEST_F(BilGenDlgTest, TheRowCommandsOfTheBalanceSheet) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    CPGenBRGrid& br = *dialog->GetBRGrid();
    CRButtonMenu* menu = GetRButtonMenu(&br, 5, 5);
    br.OnPrepareContextMenu(2, 0);
    std::vector<std::string> texts;
    for (QAction* action : menu->GetMenu()->actions())
        if (!action->isSeparator()) texts.push_back(action->text().toStdString());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Skjut in rad '" + codepage::Cp1252ToUtf8(worksheet.m_BRData.GetCellText(2, 0).view()) + "'...");
    // A copy of the row goes in below it; the dialog stamps and posts.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    br.setFocus();
    ASSERT_TRUE(br.SetCurrentCell(3, 1));
    EXPECT_TRUE(SendMenuCommand(&br, kGrid2InsertRowCopy));
    Drain();
    ASSERT_EQ(worksheet.m_BRData.GetRadCount(), 2);
    EXPECT_EQ(worksheet.m_BRData.GetRad(1)->m_strRadID, "OTVL1");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(br.GetKitRowCount(), worksheet.m_BRData.GetRowCount());
    // Deleting the first row takes its amount out of the voucher.
    ASSERT_TRUE(br.SetCurrentCell(3, 1));
    EXPECT_TRUE(SendMenuCommand(&br, kGrid2DeleteRow));
    Drain();
    EXPECT_EQ(worksheet.m_BRData.GetRadCount(), 1);
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL1"), "");
}

// Typing a title's first letters on the line where new rows are typed picks
// the title from the list, which stores it at once and adds a row with a
// new line below it. Escape takes that edit back like any other: the row
// goes again, the voucher posted and the worksheet stored hold no more
// rows than before.
TEST_F(BilGenDlgTest, EscapeTakesBackARowPickedByTyping) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    const CVerifPost* post = group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    const int postedRows = post->GetRowCount();
    CPGenRRGrid& rr = *dialog->GetRRGrid();
    const int appendRow = worksheet.m_RRData.GetAppendRow();
    ASSERT_EQ(worksheet.m_RRData.GetRadCount(), 1);
    rr.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(rr.SetCurrentCell(appendRow + 1, 1));
    QApplication::processEvents();
    if (!rr.IsActiveCurrentCell()) {
        ASSERT_TRUE(rr.ActivateCurrentCell());
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Skatt"));
    Drain();
    ASSERT_EQ(worksheet.m_RRData.GetRadCount(), 2) << "the pick added its row";
    ASSERT_EQ(worksheet.m_RRData.GetCellText(appendRow, 0), "Skatt på årets resultat");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Drain();
    EXPECT_EQ(worksheet.m_RRData.GetRadCount(), 1);
    EXPECT_EQ(worksheet.m_RRData.GetRad(0)->m_strRadID, "ROFI");
    EXPECT_EQ(worksheet.m_RRData.GetCellText(appendRow, 0), "");
    EXPECT_EQ(rr.GetKitRowCount(), worksheet.m_RRData.GetRowCount());
    EXPECT_FALSE(rr.IsActiveCurrentCell());
    int row = 0;
    int column = 0;
    ASSERT_TRUE(rr.GetCurrentCellRowCol(row, column));
    EXPECT_EQ(row, appendRow + 1);
    EXPECT_TRUE(m_view->isVisible()) << "Escape ended the edit only";
    post = group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetRowCount(), postedRows);
}

// The picture: two result rows, companies, notes and the balance note.
TEST_F(BilGenDlgTest, ThePicture) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    worksheet.m_Header.m_strNummer = "12";
    CGenBRData& br = worksheet.m_BRData;
    br.GetRad(0)->m_strText = "1";
    CGenBRRad& machines = br.AddRad();
    machines.m_strRadID = "ATM1";
    machines.m_nBolagID = 1;
    machines.m_IBDebet = GenDlgAmount("120000");
    machines.m_JustKredit = GenDlgAmount("15000");
    br.m_Resultat1.m_IBKredit = GenDlgAmount("4800");
    CGenRRRad& sales = worksheet.m_RRData.AddRad();
    sales.m_strRadID = "NOI";
    sales.m_nBolagID = CVerifRad::kSamtrak;
    sales.m_Kredit = GenDlgAmount("1200");
    worksheet.m_RRData.RecalcResult(1, false);
    ASSERT_TRUE(br.m_bTwoResult);
    br.m_Notes.GetNote(0)->m_strFotnot = "1";
    br.m_Notes.GetNote(0)->m_strKommentar = "Internvinst i Dotter AB:s varulager vid årets slut.";
    worksheet.m_strInterna = "Avstämd mot lagerlistan.";
    worksheet.m_strAttest = "CD";
    worksheet.m_AttestDatum.SetText("2024-03-08");
    frame->resize(1280, 1150);
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Note().IsEmpty());
    EXPECT_EQ(dialog->GetBRGrid()->GetKitRowCount(), 2 + 3 + 1 + 2 + 1);
    // The window is tall enough for the whole worksheet.
    EXPECT_LE(dialog->height(), m_view->GetViewDlg()->GetScrollCtrl()->height());
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("GeneralVoucher.png"), "PNG"));
}

}  // namespace

// The general voucher's grids answer the keys of cell editing as every grid
// window of the program does (one table of keys): an amount of the income
// statement, a row title of the balance sheet.
TEST_F(BilGenDlgTest, TheGridsAnswerTheKeysOfCellEditingAsEveryGrid) {
    CBilGenTempl& worksheet = NewVoucher("Internvinst i lager");
    CBilGenDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    gridkeys::RunGridEditKeyTable(*dialog->GetRRGrid(), {2, 3, "700", ""});
    EXPECT_EQ(worksheet.m_RRData.GetRadCount(), 1);
    EXPECT_TRUE(m_view->isVisible());
}
