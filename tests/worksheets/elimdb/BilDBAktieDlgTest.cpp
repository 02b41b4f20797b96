// The dialog of the worksheet "Eliminering av dotterföretagsaktier"
// (template 123 under the view dialog 156) in a worksheet window of the main
// frame, offscreen, with real keys and clicks: opening writes the voucher,
// each view keeps its own current cell, the fetch and its two warnings,
// the header's date stamp, the choice of the subsidiary, the context menu
// and the question before leaving an unbalanced voucher; the pictures
// ElimDbBalance.png and ElimDbIncome.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "NumSeparatorsGuard.h"
#include "ShippedGroupFixture.h"
#include "foundation/FixedClock.h"
#include "model/data/DataFile.h"
#include "model/documents/VerifPost.h"
#include "model/services/KHAppData.h"
#include "platform/CodePage.h"
#include "shell/BasesTestSupport.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/menus/RButtonMenu.h"
#include "worksheets/WorksheetServices.h"
#include "worksheets/elimdb/BilDBAktieDlg.h"
#include "worksheets/elimdb/BilDBTempl.h"
#include "worksheets/elimdb/ElimDbGrids.h"
#include "worksheets/elimdb/ElimDbTestSupport.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

// Parses the plain stored form, such as "40000" or "-1500" without grouping, not the grouped "40
// 000" that the grids show.
CNum0E DbDlgAmount(const char* text) {
    CNum0E amount;
    amount.ParseStored(text);
    return amount;
}

// Runs each test against a group and a main frame of its own. A test builds a worksheet with
// NewWorksheet, shows it with Open and then drives it by keys and clicks. Bar, Note, Click and
// Checked go through m_view, so they may only be used after Open has succeeded.
class BilDBAktieDlgTest : public shelltest::BasesTest {
protected:
    // Amounts read and written as "1 234,50" while the test runs.
    NumSeparatorsGuard m_separators{',', ' '};
    void SetUp() override {
        BasesTest::SetUp();
        // The host in place before is kept so that TearDown can put it back; m_host is a member
        // and dies with the test.
        m_previousHost = SetDocWindowHost(&m_host);
        InstallWorksheets();
        GroupKHAppData().m_signature = "AB";
        shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
        elimdbtest::ExtendGroup(*group);
        frame->resize(1280, 1000);
    }
    void TearDown() override {
        // m_view is a QPointer and reads null once the view has been deleted, so a test that
        // closed the window itself passes this by.
        if (m_view) {
            if (CChildFrame* child = m_view->GetFrame()) child->AcceptClose();
        }
        // The closed window has to be gone before the group is cleared, because its dialog and
        // grids point into the worksheets the group owns.
        Drain();
        group->Clear();
        // Empty entries take the place of the registered worksheet classes and of the kFrEKData
        // factory, so that nothing registered here outlives the test.
        for (int typ : {CDocTempl::kTypBilGen, CDocTempl::kTypBilDB, CDocTempl::kTypBilBerFrEK})
            (void)SetWorksheetClass(typ, {});
        (void)SetBolagDelPostFactory(CBolagDelPost::kFrEKData, {});
        (void)SetDocWindowHost(m_previousHost);
        // The base goes last: the lines above still use the group it provides.
        BasesTest::TearDown();
    }

    // A worksheet for Minor AB: the shares eliminated against its share
    // capital, balanced; the header dated earlier.
    CBilDBTempl& NewWorksheet(const char* dotter = "Minor AB") {
        // The document handler of the group keeps the worksheet, so callers get a reference and
        // delete nothing. The cast holds because kTypBilDB is asked for.
        auto* worksheet = static_cast<CBilDBTempl*>(CreateWorksheet(CDocTempl::kTypBilDB, false, &group->m_DocHant));
        worksheet->m_BRData.SetDefaultRows();
        worksheet->m_RRData.SetDefaultRows();
        // The name must be in place before OnSubsidiaryChosen, which looks the company up by
        // exactly this text. "Minor AB" gives company 3, and an empty name gives -1.
        worksheet->m_Header.m_strDotter = dotter;
        worksheet->m_Header.OnSubsidiaryChosen();
        // Any day other than the fixed clock's 2024-03-07 will do: a later stamp can then be told
        // from the date that was set.
        worksheet->m_Header.m_Datum.SetText("2024-01-02");
        // With the default rows, index 0 is "ATF1" and index 9 is "EKB4". Two heading rows come
        // first, so they are data rows 2 and 11. The amounts bypass SetCellText, which is why a
        // recalculation has to follow before the closing balances and the totals agree with them.
        worksheet->m_BRData.GetRad(0)->m_IBKredit = DbDlgAmount("40000");
        worksheet->m_BRData.GetRad(9)->m_IBDebet = DbDlgAmount("40000");
        (void)worksheet->RecalcBR(2, 3);
        return *worksheet;
    }

    // Shows the worksheet and remembers its view for the other helpers and for TearDown. The
    // result is null when no view was made or when it holds another dialog, so callers assert on
    // it before use.
    CBilDBAktieDlg* Open(CBilDBTempl& worksheet) {
        m_view = dynamic_cast<CDlgView*>(worksheet.UpdateWindow());
        Drain();
        if (!m_view) return nullptr;
        // Maximized, so that the stacked grids get the whole frame to lie in.
        if (CChildFrame* child = m_view->GetFrame()) child->showMaximized();
        Drain();
        return dynamic_cast<CBilDBAktieDlg*>(m_view->GetBilDlg());
    }

    CViewDlg* Bar() const { return m_view->GetViewDlg(); }
    CString Note() const { return Bar()->GetCtrlText(IDC_VIEW_NOTE); }
    std::string HeaderDate(const CBilDBTempl& worksheet) const {
        return DateFileText(worksheet.m_Header.m_Datum).str();
    }
    // Finds the row by its code and gives the column's amount as stored text. Debit and credit are
    // one signed number here: a credit of 40 000 on "ATF1" reads "-40000".
    std::string Cell(const CKolumn& column, const char* code) const {
        return column.GetCell(group->m_KolumnHanterare.FindRadId(code))->GetFileText().str();
    }
    // The buttons belong to the view's bar, not to the worksheet dialog. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void Click(int id) {
        auto* button = qobject_cast<QAbstractButton*>(Bar()->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Drain();
    }
    bool Checked(int id) const {
        auto* button = qobject_cast<QAbstractButton*>(Bar()->GetDlgItem(id));
        return button && button->isChecked();
    }

    // Types the text into a grid cell (grid numbers) and stores it with
    // Tab, as the user does.
    static void TypeIntoCell(CPGrid2& grid, int row, int column, const char* text) {
        // The grid needs the focus before the cell is chosen, and the events between the steps let
        // it open its editor.
        grid.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grid.SetCurrentCell(row, column));
        QApplication::processEvents();
        // Making a cell current may already have opened its editor; it is activated only when that
        // has not happened.
        if (!grid.IsActiveCurrentCell()) {
            ASSERT_TRUE(grid.ActivateCurrentCell());
        }
        QWidget* editor = grid.GetActiveEditor();
        ASSERT_NE(editor, nullptr);
        // Selecting the old text makes the typed text replace it. An editor of another kind gets
        // the keys as it stands.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Selects nothing before typing, so it suits a field that is empty. With an empty text only
    // Tab is sent, which passes through the field without changing it.
    static void TypeIntoField(CBilDBAktieDlg& dialog, int id, const char* text) {
        QWidget* field = dialog.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, QString::fromUtf8(text));
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The context menu's items (text, enabled) for a row of the
    // elimination grid (data numbers).
    static std::vector<std::pair<std::string, bool>> MenuItems(CPElimDbBRRRGrid& grid, int row) {
        std::vector<std::pair<std::string, bool>> found;
        // The menu is fetched first, then the grid prepares it for the row, and only then are the
        // items read, since their texts and states depend on that row. The menu is never popped
        // up.
        CRButtonMenu* menu = GetRButtonMenu(&grid, 5, 5);
        grid.OnPrepareContextMenu(row, 0);
        // Separators are left out, so the places are fixed: 0 insert, 1 copy, 2 delete, 3 fetch of
        // equity.
        for (QAction* action : menu->GetMenu()->actions())
            if (!action->isSeparator()) found.emplace_back(action->text().toStdString(), action->isEnabled());
        return found;
    }

    // The day every date stamp in these tests must show: 2024-03-07.
    FixedClock clock{2024, 3, 7, 10, 15};
    CWorksheetWindowHost m_host;
    // Empties itself when the view is deleted, so TearDown never touches a view that a test has
    // already closed.
    QPointer<CDlgView> m_view;

private:
    CDocWindowHost* m_previousHost = nullptr;
};

// Rows without a closing balance are not posted: of the fourteen default rows only "ATF1" and
// "EKB4" carry amounts, which gives the voucher two rows.
TEST_F(BilDBAktieDlgTest, OpeningWritesTheVoucherInTheBalanceView) {
    CBilDBTempl& worksheet = NewWorksheet();
    // No voucher may exist yet, or the later lookup would not prove that opening wrote it.
    ASSERT_EQ(group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID), nullptr);
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    const CVerifPost* post = group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->m_nElimTyp, 0);
    EXPECT_EQ(post->GetRowCount(), 2);
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "ATF1"), "-40000");
    // A debit of 40 000 on an equity row also reads negative, because it lowers equity just as the
    // credit lowers the shares.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "EKB4"), "-40000");
    // Debit 40 000 less credit 40 000 is 0, so there is no difference to tell.
    EXPECT_TRUE(Note().IsEmpty());
    // Opening runs the change handling once: the header is dated today.
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    // The view dialog 156: balance view chosen, the fetch enabled.
    EXPECT_EQ(worksheet.GetDialogId(), 156);
    EXPECT_TRUE(Checked(CBilDBAktieDlg::ID_DB_BALANS));
    EXPECT_FALSE(Checked(CBilDBAktieDlg::ID_DB_RESULTAT));
    EXPECT_TRUE(Bar()->GetDlgItem(CBilDBAktieDlg::ID_DB_HAMTA_EK)->isEnabled());
    EXPECT_EQ(dialog->GetElimGrid()->GetGridData(), &worksheet.m_BRData);
    EXPECT_EQ(dialog->GetNotesGrid()->GetGridData(), &worksheet.m_BRData.m_Notes);
    // The explanation of the marks under the notes; the grids stacked,
    // each as tall as its rows.
    EXPECT_EQ(dialog->GetItemText(CBilDBAktieDlg::IDC_DB_FOTNOT), ElimDbFotnotText());
    EXPECT_TRUE(dialog->GetDlgItem(CBilDBAktieDlg::IDC_DB_FOTNOT)->isVisible());
    const QRect elim = dialog->GetDlgItem(CBilDBAktieDlg::IDC_DB_ELIM)->geometry();
    EXPECT_EQ(elim.height(), dialog->GetElimGrid()->GetTotalRowHeight() + 5);
    EXPECT_GT(elim.top(), dialog->GetDlgItem(CBilDBAktieDlg::IDC_DB_HEADER)->geometry().bottom());
    EXPECT_GT(dialog->GetDlgItem(CBilDBAktieDlg::IDC_DB_NOTES)->geometry().top(), elim.bottom());
    // Two headings, fourteen rows and the total.
    EXPECT_EQ(dialog->GetElimGrid()->GetKitRowCount(), 17);
}

TEST_F(BilDBAktieDlgTest, EachViewKeepsItsOwnCurrentCell) {
    CBilDBTempl& worksheet = NewWorksheet();
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    CPElimDbBRRRGrid& grid = *dialog->GetElimGrid();
    grid.setFocus();
    // Grid numbers are one higher than data numbers: grid cell 12, 3 is data row 11, column 2, the
    // opening debit of "EKB4".
    ASSERT_TRUE(grid.SetCurrentCell(12, 3));
    // Opening has stamped today, so the date is set back; otherwise a stamp made by the change of
    // view could not be seen.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");

    Click(CBilDBAktieDlg::ID_DB_RESULTAT);
    EXPECT_EQ(dialog->GetVy(), CBilDBAktieDlg::kResultatVy);
    EXPECT_TRUE(Checked(CBilDBAktieDlg::ID_DB_RESULTAT));
    EXPECT_FALSE(Checked(CBilDBAktieDlg::ID_DB_BALANS));
    EXPECT_EQ(grid.GetGridData(), &worksheet.m_RRData);
    EXPECT_EQ(dialog->GetNotesGrid()->GetGridData(), &worksheet.m_RRData.m_Notes);
    EXPECT_EQ(grid.GetKitRowCount(), worksheet.m_RRData.GetRowCount());
    int row = 0;
    int col = 0;
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, col));
    // On its first visit the income statement starts in its first amount cell and does not take
    // over 12, 3 from the balance view.
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(2, 2));
    // No explanation and no fetch in the income-statement view; a change
    // of view does not stamp the date.
    EXPECT_TRUE(dialog->GetItemText(CBilDBAktieDlg::IDC_DB_FOTNOT).IsEmpty());
    EXPECT_FALSE(dialog->GetDlgItem(CBilDBAktieDlg::IDC_DB_FOTNOT)->isVisible());
    EXPECT_FALSE(Bar()->GetDlgItem(CBilDBAktieDlg::ID_DB_HAMTA_EK)->isEnabled());
    EXPECT_EQ(HeaderDate(worksheet), "2024-01-02");
    // Leaves the income statement in a cell that neither view has used, so the two remembered
    // places cannot be mixed up below.
    ASSERT_TRUE(grid.SetCurrentCell(5, 3));

    Click(CBilDBAktieDlg::ID_DB_BALANS);
    EXPECT_EQ(grid.GetGridData(), &worksheet.m_BRData);
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, col));
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(12, 3));
    EXPECT_TRUE(dialog->GetDlgItem(CBilDBAktieDlg::IDC_DB_FOTNOT)->isVisible());
    Click(CBilDBAktieDlg::ID_DB_RESULTAT);
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, col));
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(5, 3));

    // Typing in the income statement: the result reaches equity and the
    // voucher.
    TypeIntoCell(grid, 5, 2, "2500");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(wstest::Stored(worksheet.m_RRData.m_Resultat.m_Debet), "2500");
    const CElimDbBRData& br = worksheet.m_BRData;
    // The debit of 2 500 is more than the credit of 0, so the result lands on the debit side, as
    // the adjustment of the only "EKFÅR" row.
    EXPECT_EQ(wstest::Stored(br.GetRad(elimdbtest::ElimDbTest::Find(br, "EKFÅR"))->m_JustDebet), "2500");
    // Booked on an income-statement row: the sign turns.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "ROFI"), "-2500");
    // The row "EKFÅR" is not posted itself, so only the income row adds to the voucher: 40 000 + 2
    // 500 debit against 40 000 credit.
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens 2 500 kr).");
}

TEST_F(BilDBAktieDlgTest, FetchingWantsAnExistingSubsidiary) {
    CBilDBTempl& worksheet = NewWorksheet("");
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(worksheet.m_Header.m_nDotterID, -1);
    // The codes and kinds of the rows before the refused fetches; neither warning may leave a row
    // added or removed.
    const std::vector<std::pair<std::string, int>> before = elimdbtest::ElimDbTest::Rows(worksheet.m_BRData);
    messages.boxes.clear();
    Click(CBilDBAktieDlg::ID_DB_HAMTA_EK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Du måste först välja in dotterföretag");
    EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONWARNING);
    // A subsidiary that no longer exists.
    worksheet.m_Header.m_nDotterID = 42;
    messages.boxes.clear();
    Click(CBilDBAktieDlg::ID_DB_HAMTA_EK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Bolaget fanns inte");
    EXPECT_EQ(elimdbtest::ElimDbTest::Rows(worksheet.m_BRData), before);
    // Chosen in the header's list: the fetch fills the equity rows and the
    // grid grows by the rows made.
    CPGridElimDbHeader& header = *dialog->GetHeaderGrid();
    header.setFocus();
    ASSERT_TRUE(header.SetCurrentCell(4, 1));
    // Stores the name as a choice in the list does, so the lookup of the company and its share
    // runs through the grid.
    ASSERT_TRUE(header.StoreStyleRowCol(4, 1, "Minor AB"));
    Drain();
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, 3);
    EXPECT_EQ(worksheet.m_Header.GetCellText(2, 2), "60,00");
    messages.boxes.clear();
    Click(CBilDBAktieDlg::ID_DB_HAMTA_EK);
    EXPECT_TRUE(messages.boxes.empty());
    // Fourteen default rows and three that the fetch makes for codes the worksheet lacked:
    // "EKBR2", "EKFR3" and "EKFR7".
    EXPECT_EQ(worksheet.m_BRData.GetRadCount(), 17);
    EXPECT_EQ(dialog->GetElimGrid()->GetKitRowCount(), worksheet.m_BRData.GetRowCount());
    // Data row 11 is "EKB4": 60 % of 50 001 is 30 000,6, rounded to 30 001.
    EXPECT_EQ(worksheet.m_BRData.GetCellText(11, 1), "30 001");
    // From the context menu too, in the balance view only.
    std::vector<std::pair<std::string, bool>> items = MenuItems(*dialog->GetElimGrid(), 11);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3], (std::pair<std::string, bool>{codepage::Cp1252ToUtf8("Hämta eget kapital ..."), true}));
    // The same item has to be prepared again in the other view; it stays in the menu there but is
    // disabled.
    Click(CBilDBAktieDlg::ID_DB_RESULTAT);
    items = MenuItems(*dialog->GetElimGrid(), 1);
    EXPECT_EQ(items[3], (std::pair<std::string, bool>{codepage::Cp1252ToUtf8("Hämta eget kapital ..."), false}));
}

TEST_F(BilDBAktieDlgTest, ChoosingASubsidiaryTakenByAnotherWorksheet) {
    (void)NewWorksheet("Minor AB");
    // The first worksheet is never opened: having its subsidiary chosen is enough to make "Minor
    // AB" taken.
    CBilDBTempl& worksheet = NewWorksheet("Dotter AB");
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    messages.boxes.clear();
    CPGridElimDbHeader& header = *dialog->GetHeaderGrid();
    header.setFocus();
    ASSERT_TRUE(header.SetCurrentCell(4, 1));
    ASSERT_TRUE(header.StoreStyleRowCol(4, 1, "Minor AB"));
    Drain();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, CElimDbDataHeader::kFinnsRedanText);
    EXPECT_EQ(worksheet.m_Header.m_nDotterID, -1);
    // OnSubsidiaryChosen by itself keeps the refused name in m_strDotter, but when the choice is
    // made through the grid the cell ends up empty.
    EXPECT_EQ(header.GetCellText(3, 0), "");
    // The voucher now books no company.
    const CVerifPost* post = group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID);
    ASSERT_NE(post, nullptr);
    // Opening had booked the rows on Dotter AB, so -1 shows that the refused choice wrote the
    // voucher anew.
    EXPECT_EQ(post->GetRad(0)->m_nBolagID, -1);
}

TEST_F(BilDBAktieDlgTest, EveryChangeButTheHeadersDateStampsToday) {
    CBilDBTempl& worksheet = NewWorksheet();
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    // The header's date cell keeps what is typed.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    // The typed day differs both from the date set above and from today, so a stamp or a lost
    // entry would each show.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 3, "2024-02-29");
    EXPECT_EQ(HeaderDate(worksheet), "2024-02-29");
    // The prepared-by cell.
    TypeIntoCell(*dialog->GetHeaderGrid(), 2, 4, "CD");
    // No reset is needed before this edit: the date still stands at 2024-02-29.
    EXPECT_EQ(worksheet.m_Header.m_strUpprattadAv, "CD");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    // An amount in the balance part: stamped, recomputed and posted.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    // Grid cell 3, 4 is data row 2, column 3: the opening credit of "ATF1".
    TypeIntoCell(*dialog->GetElimGrid(), 3, 4, "45000");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_BRData.GetCellText(2, CElimDbBRData::kUBKredit), "45 000");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "ATF1"), "-45000");
    // The difference is debit less credit: 40 000 - 45 000 = -5 000.
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens -5 000 kr).");
    // A note.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    TypeIntoCell(*dialog->GetNotesGrid(), 4, 2, "Acquired 2023-06-30");
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    EXPECT_EQ(worksheet.m_BRData.m_Notes.GetNoteCount(), 4);
    // The fields below the grids; one passed through unchanged does
    // nothing.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {CBilDBAktieDlg::IDC_DB_ATTEST, "EF"}, {CBilDBAktieDlg::IDC_DB_INTERNA, "Kontrollerad"},
             {CBilDBAktieDlg::IDC_DB_DATUM, "20240308"}}) {
        // Set back for every field, so that each has to make its own stamp and cannot pass on that
        // of the field before.
        worksheet.m_Header.m_Datum.SetText("2024-01-02");
        TypeIntoField(*dialog, id, text);
        EXPECT_EQ(HeaderDate(worksheet), "2024-03-07") << id;
    }
    EXPECT_EQ(worksheet.m_strAttest, "EF");
    EXPECT_EQ(worksheet.m_strInterna, "Kontrollerad");
    EXPECT_EQ(DateFileText(worksheet.m_Datum), "2024-03-08");
    // The date typed as "20240308" is also shown in its full form once it has been stored.
    EXPECT_EQ(dialog->GetItemText(CBilDBAktieDlg::IDC_DB_DATUM), "2024-03-08");
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    // Nothing is typed, only Tab: leaving the field with "EF" unchanged must not count as a
    // change.
    TypeIntoField(*dialog, CBilDBAktieDlg::IDC_DB_ATTEST, "");
    EXPECT_EQ(HeaderDate(worksheet), "2024-01-02");
}

TEST_F(BilDBAktieDlgTest, TheRowCommandsOfTheContextMenu) {
    CBilDBTempl& worksheet = NewWorksheet();
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    CPElimDbBRRRGrid& grid = *dialog->GetElimGrid();
    // The copy item names the row it would copy. Cell texts are in code page 1252 and menu texts
    // in UTF-8, so the name is converted before the two are compared.
    const std::string atm1 = "Skjut in rad '" + codepage::Cp1252ToUtf8(worksheet.m_BRData.GetCellText(4, 0).view()) + "'...";
    // The expected state of insert, copy and delete for one data row, named for the failure
    // message.
    struct Case {
        const char* name;
        int row;
        bool insert;
        bool copy;
        bool remove;
    };
    // Insert is also open on the entry row and on the year's result, but those can be neither
    // copied nor deleted. The shares row and the totals allow none of the three.
    const Case cases[] = {
        {"the shares row", 2, false, false, false}, {"an over-value row", 4, true, true, true},
        {"the entry row", 10, true, false, false},  {"the year's result", 14, true, false, false},
        {"an equity row", 12, true, true, true},    {"the totals", 16, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::pair<std::string, bool>> items = MenuItems(grid, c.row);
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0], (std::pair<std::string, bool>{"Skjut in rad ...\tCtrl+Ins", c.insert}));
        EXPECT_EQ(items[1].second, c.copy);
        EXPECT_EQ(items[2], (std::pair<std::string, bool>{"Ta bort rad ...\tCtrl+Delete", c.remove}));
    }
    EXPECT_EQ(MenuItems(grid, 4)[1].first, atm1);
    // Nothing while the group may not be changed.
    GroupKHAppData().m_bReadWrite = 0;
    for (const auto& item : MenuItems(grid, 4)) EXPECT_FALSE(item.second) << item.first;
    // The commands below need the group to be changeable again.
    GroupKHAppData().m_bReadWrite = 1;

    // The commands through the menu: a copy of "ATM1" below it, stamped and
    // posted; then deleted again.
    worksheet.m_Header.m_Datum.SetText("2024-01-02");
    grid.setFocus();
    // Grid row 5 is data row 4, which is index 2, "ATM1".
    ASSERT_TRUE(grid.SetCurrentCell(5, 1));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2InsertRowCopy));
    Drain();
    ASSERT_EQ(worksheet.m_BRData.GetRadCount(), 15);
    // The copy takes index 3, right below its original at index 2.
    EXPECT_EQ(worksheet.m_BRData.GetRad(3)->m_strRadID, "ATM1");
    EXPECT_EQ(grid.GetKitRowCount(), worksheet.m_BRData.GetRowCount());
    EXPECT_EQ(HeaderDate(worksheet), "2024-03-07");
    // Grid row 6 is the copy at index 3, so the original row is the one that stays.
    ASSERT_TRUE(grid.SetCurrentCell(6, 1));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2DeleteRow));
    Drain();
    EXPECT_EQ(worksheet.m_BRData.GetRadCount(), 14);
    EXPECT_EQ(grid.GetKitRowCount(), worksheet.m_BRData.GetRowCount());
    // Insert moves to the entry row's name cell.
    ASSERT_TRUE(grid.SetCurrentCell(5, 3));
    EXPECT_TRUE(SendMenuCommand(&grid, kGrid2InsertRowBefore));
    int row = 0;
    int col = 0;
    ASSERT_TRUE(grid.GetCurrentCellRowCol(row, col));
    // Grid row 11 is data row 10, the entry row of the first section. A name entered there is what
    // makes the new row.
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(11, 1));
}

TEST_F(BilDBAktieDlgTest, LeavingAnUnbalancedVoucherAsks) {
    CBilDBTempl& worksheet = NewWorksheet();
    // 39 000 debit against 40 000 credit leaves -1 000. The amount is written past the grid, so
    // the recalculation has to follow before the dialog opens.
    worksheet.m_BRData.GetRad(9)->m_IBDebet = DbDlgAmount("39000");
    (void)worksheet.RecalcBR(11, 2);
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens -1 000 kr).");
    // A QPointer, so the test can tell a window that stayed open from one that was deleted.
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.boxes.clear();
    // Queued before the close, because the question is asked and answered inside that call.
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(child->close());
    Drain();
    ASSERT_FALSE(child.isNull());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              CString("Transaktionen balanserar inte (differens -1 000 kr).") + kLeaveQuestionTail);
    // The voucher stands as written; OK leaves and the parts forget the
    // dialog.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "EKB4"), "-39000");
    // Each attempt to close asks anew, so the second needs an answer of its own.
    messages.QueueAnswer(IDOK);
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(worksheet.GetWindow(), nullptr);
    // The data outlives the window, so both parts and their notes must let go of the dialog that
    // has been deleted.
    EXPECT_EQ(worksheet.m_BRData.GetOwnerDialog(), nullptr);
    EXPECT_EQ(worksheet.m_RRData.m_Notes.GetOwnerDialog(), nullptr);
}

TEST_F(BilDBAktieDlgTest, WhatIsTypedButNotStoredIsWrittenWhenTheWindowCloses) {
    CBilDBTempl& worksheet = NewWorksheet();
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    CPElimDbBRRRGrid& grid = *dialog->GetElimGrid();
    grid.setFocus();
    // Grid cell 5, 3 is the opening debit of "ATM1", index 2 among the rows.
    ASSERT_TRUE(grid.SetCurrentCell(5, 3));
    QApplication::processEvents();
    if (!grid.IsActiveCurrentCell()) {
        ASSERT_TRUE(grid.ActivateCurrentCell());
    }
    // No Tab follows, so the amount exists only in the open editor when the window is told to
    // close.
    QTest::keyClicks(grid.GetActiveEditor(), QStringLiteral("700"));
    QPointer<CChildFrame> child = m_view->GetFrame();
    // The 700 puts the voucher out of balance once it is stored, so the question before leaving
    // has its answer ready.
    messages.QueueAnswer(IDOK);
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(wstest::Stored(worksheet.m_BRData.GetRad(2)->m_IBDebet), "700");
    // The amount reaches the group table too: the voucher is written after the editor has been
    // stored, not before.
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "ATM1"), "700");
}

// Command 1739 stores what is being typed and writes the voucher; a
// typed title names the window.
TEST_F(BilDBAktieDlgTest, TheTransferCommandAndTheTitle) {
    CBilDBTempl& worksheet = NewWorksheet();
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    TypeIntoCell(*dialog->GetHeaderGrid(), 1, 2, "Minor AB 2023");
    EXPECT_EQ(worksheet.m_Header.m_strTitel, "Minor AB 2023");
    EXPECT_EQ(m_view->GetFrame()->windowTitle(), QStringLiteral("Minor AB 2023"));
    // The title is also the voucher's text, so a new title has to write the voucher again.
    EXPECT_EQ(group->m_DocHant.GetVerifLista().FindByWorksheetId(worksheet.m_nID)->m_strText, "Minor AB 2023");
    CPElimDbBRRRGrid& grid = *dialog->GetElimGrid();
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(5, 3));
    QApplication::processEvents();
    if (!grid.IsActiveCurrentCell()) {
        ASSERT_TRUE(grid.ActivateCurrentCell());
    }
    QTest::keyClicks(grid.GetActiveEditor(), QStringLiteral("1234"));
    // Sent straight to the dialog while the editor is still open, so the command itself has to
    // store the text; no change of focus does it first.
    EXPECT_TRUE(dialog->OnCmdMsg(CBilDBAktieDlg::ID_DB_OVERFOR, BN_CLICKED));
    Drain();
    EXPECT_EQ(wstest::Stored(worksheet.m_BRData.GetRad(2)->m_IBDebet), "1234");
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_ForvElim, "ATM1"), "1234");
    // 40 000 + 1 234 debit against 40 000 credit.
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens 1 234 kr).");
}

// The pictures: both views with the balance message in the bar.
TEST_F(BilDBAktieDlgTest, ThePictures) {
    CBilDBTempl& worksheet = NewWorksheet();
    worksheet.m_Header.m_strNummer = "A1";
    // Fetched before the amounts are set. The rows it makes come after "EKB4", so the indexes 0, 2
    // and 9 used below still mean "ATF1", "ATM1" and "EKB4".
    worksheet.m_BRData.FetchEgetKapital(*group->m_BolagHanterare.FindBolag(3), worksheet.m_Header.m_Andel);
    CElimDbBRData& br = worksheet.m_BRData;
    // The balance part evens out: 4 200 000 + 8 300 000 debit against 12 500 000 credit.
    br.GetRad(0)->m_IBKredit = DbDlgAmount("12500000");
    br.GetRad(2)->m_IBDebet = DbDlgAmount("4200000");
    br.GetRad(2)->m_strFotnot = "1";
    br.GetRad(9)->m_IBDebet = DbDlgAmount("8300000");
    (void)worksheet.RecalcBR(2, 3);
    // The same mark as on the "ATM1" row, so the picture shows a footnote together with its note.
    br.m_Notes.GetNote(0)->m_strFotnot = "1";
    br.m_Notes.GetNote(0)->m_strKommentar = "Övervärde i fastigheten enligt värdering vid förvärvet.";
    // This debit alone puts the voucher out of balance, by 84 000, so that the bar has a message
    // to show.
    worksheet.m_RRData.GetRad(3)->m_Debet = DbDlgAmount("84000");
    (void)worksheet.RecalcFromRR(4, 1);
    worksheet.m_strInterna = "Avstämd mot förvärvsanalysen.";
    worksheet.m_strAttest = "CD";
    worksheet.m_Datum.SetText("2024-03-08");
    // Taller than the frame of the other tests, to hold the extra equity rows.
    frame->resize(1400, 1450);
    CBilDBAktieDlg* dialog = Open(worksheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Note().IsEmpty());
    // The whole dialog has to fit in the visible part of the view, or the picture would cut it
    // off.
    EXPECT_LE(dialog->height(), Bar()->GetScrollCtrl()->height());
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("ElimDbBalance.png"), "PNG"));
    // The second picture needs nothing but the change of view: both parts were filled before the
    // window opened.
    Click(CBilDBAktieDlg::ID_DB_RESULTAT);
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("ElimDbIncome.png"), "PNG"));
}

}  // namespace
