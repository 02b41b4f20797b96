// The voucher dialog in a worksheet window of the main frame (template 112)
// and as a dialog of its own (120), offscreen with real keys and clicks on
// the shipped group: what it shows, the type and the text of a new voucher,
// the two notices, the transfer (nothing changed writes nothing, a missing
// type, an unbalanced voucher, the rows kept, a new voucher added once),
// "Ny", the number field, and the pictures VoucherWindow.png and
// VoucherDialog.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QLabel>
#include <QScrollBar>
#include <optional>

#include "GridEditKeyTable.h"
#include "shell/TreeKeySupport.h"
#include "shell/frame/KeyFilter.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/text/QtText.h"
#include "worksheets/WorksheetWindowTest.h"
#include "worksheets/verif/VerifDlg.h"
#include "worksheets/verif/VerifGrid.h"

namespace {

class VerifDlgTest : public wstest::WorksheetWindowTest {
protected:
    // Voucher 12, "Internförsäljning": sales 2 500 credited, a cost of
    // 1 000 and stock of 1 500 debited.
    CVerifPost& SalesVerif() {
        CVerifPost& post = AddVerif("12", 100, "Försäljning inom koncernen");
        AddRow(post, "NOI", 2, "", "2500");
        AddRow(post, "ROFI", 2, "1000", "");
        AddRow(post, "OTVL1", 1, "1500", "");
        post.m_strText2 = "Fakturerat i december";
        post.m_strText3 = "Avstämt";
        return post;
    }

    CVerifDlg* Open(CDocTempl& document) {
        m_view = OpenWindow(document);
        return m_view ? dynamic_cast<CVerifDlg*>(m_view->GetBilDlg()) : nullptr;
    }
    CString Note() const { return m_view->GetViewDlg()->GetCtrlText(IDC_VIEW_NOTE); }

    static CPCombo& TypeCombo(CVerifDlg& dialog) {
        return *dynamic_cast<CPCombo*>(dialog.GetDlgItem(CVerifDlg::IDC_VERIF_TYP));
    }
    static QLineEdit& Field(CVerifDlg& dialog, int id) { return *qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)); }
    static QString FieldText(CVerifDlg& dialog, int id) {
        QWidget* field = dialog.GetDlgItem(id);
        if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
        if (auto* multi = qobject_cast<QPlainTextEdit*>(field)) return multi->toPlainText();
        return QString();
    }

    // The user picks the type from the list, with the combo focused.
    static void ChooseType(CVerifDlg& dialog, const char* name) {
        CPCombo& combo = TypeCombo(dialog);
        combo.setFocus();
        QApplication::processEvents();
        const int index = combo.findText(ToQString(CString(name)));
        ASSERT_GE(index, 0) << name;
        combo.setCurrentIndex(index);
        emit combo.activated(index);
        QApplication::processEvents();
    }
    // Types into a one-line field of the dialog, replacing its text.
    static void TypeIntoField(CVerifDlg& dialog, int id, const char* text) {
        QLineEdit& field = Field(dialog, id);
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, QString::fromUtf8(text));
        QApplication::processEvents();
    }
    // A row title chosen from the grid's list (as the list combo stores it).
    void ChooseRow(CVerifDlg& dialog, int kitRow, const char* code) {
        CVerifGrid& grid = *dialog.GetGrid();
        grid.setFocus();
        ASSERT_TRUE(grid.SetCurrentCell(kitRow, 1));
        ASSERT_TRUE(grid.StoreStyleRowCol(kitRow, 1, Title(code)));
        QApplication::processEvents();
        // The title stands for the code (a title two rows share would not).
        ASSERT_NE(dialog.GetTempl().GetRad(kitRow - 1), nullptr);
        ASSERT_EQ(dialog.GetTempl().GetRad(kitRow - 1)->m_strRadID, code);
    }
    static void ClickTransfer(CVerifDlg& dialog) {
        QTest::mouseClick(dialog.GetDlgItem(CVerifDlg::IDC_VERIF_TRANSFER), Qt::LeftButton);
        QApplication::processEvents();
    }

    QPointer<CDlgView> m_view;
};

TEST_F(VerifDlgTest, AVoucherOpensInItsWindowWithWhatItHolds) {
    CVerifPost& post = SalesVerif();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsPopup());
    EXPECT_FALSE(dialog->IsNew());
    EXPECT_EQ(dialog->GetTemplateId(), CVerifDlg::kEmbeddedTemplateId);
    EXPECT_EQ(dialog->GetTemplate(), &post);
    EXPECT_NE(&dialog->GetTempl(), &post);
    EXPECT_EQ(dialog->GetSourceVerif(), &post);
    // The shown voucher's fields; the number read-only under the group's
    // automatic numbering.
    ASSERT_TRUE(group->m_bAutoNumrering);
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_NUMMER), u"12");
    EXPECT_TRUE(Field(*dialog, CVerifDlg::IDC_VERIF_NUMMER).isReadOnly());
    EXPECT_TRUE(dialog->GetDlgItem(CVerifDlg::IDC_VERIF_NUMMER)->isVisible());
    EXPECT_EQ(TypeCombo(*dialog).currentText(), u"Internförsäljning");
    EXPECT_EQ(TypeCombo(*dialog).count(), 14);
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"Försäljning inom koncernen");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_NOTES), u"Fakturerat i december");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_INTERNA), u"Avstämt");
    // The net effect: 2 500 credited and 1 000 debited on the income
    // statement; the stock takes no part.
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_DEBET), u"");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_KREDIT), u"1 500");
    EXPECT_TRUE(Field(*dialog, CVerifDlg::IDC_VERIF_KREDIT).isReadOnly());
    // The rows and the empty row after them, in the plain layout.
    CVerifGrid& grid = *dialog->GetGrid();
    EXPECT_FALSE(grid.IsFixedScroll());
    EXPECT_EQ(grid.GetColCount(), 4);
    EXPECT_EQ(grid.GetKitRowCount(), 4);
    EXPECT_EQ(grid.GetCellText(0, 0), Title("NOI"));
    EXPECT_EQ(grid.GetCellText(0, 2), "2 500");
    EXPECT_EQ(grid.GetCellText(0, 3), "Dotter AB");
    EXPECT_EQ(grid.GetCellText(3, 0), "");
    // Opening wrote nothing.
    EXPECT_EQ(recalcs, 0);
    EXPECT_FALSE(dialog->IsModified());
}

TEST_F(VerifDlgTest, LeavingWithoutAChangeWritesNothing) {
    CVerifPost& post = SalesVerif();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    group->SetModified(0);
    // Passing through the fields changes nothing.
    for (int id : {CVerifDlg::IDC_VERIF_TEXT, CVerifDlg::IDC_VERIF_NOTES, CVerifDlg::IDC_VERIF_INTERNA}) {
        dialog->GetDlgItem(id)->setFocus();
        QApplication::processEvents();
    }
    ClickTransfer(*dialog);
    QPointer<CChildFrame> child = m_view->GetFrame();
    EXPECT_TRUE(child->close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(recalcs, 0);
    EXPECT_EQ(group->IsModified(), 0);
    EXPECT_EQ(group->m_DocHant.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(post.GetRowCount(), 3);
    EXPECT_EQ(post.GetWindow(), nullptr);
}

TEST_F(VerifDlgTest, TheTypeFillsANewVouchersTextUntilTheUserTypesOne) {
    CVerifDlg* dialog = Open(SalesVerif());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->OnCmdMsg(ID_RECORD_NEW, 0));
    ASSERT_TRUE(dialog->IsNew());
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"");
    ChooseType(*dialog, "Internförsäljning");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"Internförsäljning");
    EXPECT_EQ(dialog->GetTempl().m_nElimTyp, 100);
    ChooseType(*dialog, "Omklassificeringar");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"Omklassificeringar");
    // Once the user typed a text, the type leaves it alone.
    TypeIntoField(*dialog, CVerifDlg::IDC_VERIF_TEXT, "Lagerjustering");
    EXPECT_TRUE(dialog->IsTextEdited());
    ChooseType(*dialog, "Internvinst i lager");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"Lagerjustering");
    EXPECT_EQ(dialog->GetTempl().m_nElimTyp, 200);
}

TEST_F(VerifDlgTest, AnExistingVouchersTextDoesNotFollowTheType) {
    CVerifDlg* dialog = Open(SalesVerif());
    ASSERT_NE(dialog, nullptr);
    ChooseType(*dialog, "Omklassificeringar");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"Försäljning inom koncernen");
    EXPECT_EQ(dialog->GetTempl().m_nElimTyp, 201);
}

TEST_F(VerifDlgTest, TheTypesWithWorksheetsOfTheirOwnInformAndAreKept) {
    struct InfoCase {
        const char* type;
        int id;
        const char* text;
    };
    const InfoCase cases[] = {
        {"Förvärvseliminering", 0,
         "En specialanpassad samtrakverifikation för förvärvseliminering finns att skapa under benämningen Eliminering "
         "av dotterföretagsaktier."},
        {"Försäljning av dotterföretag", 203,
         "En specialanpassad samtrakverifikation för försäljning av dotterföretag finns att skapa under benämningen "
         "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde."},
    };
    CVerifDlg* dialog = Open(SalesVerif());
    ASSERT_NE(dialog, nullptr);
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.type);
        messages.boxes.clear();
        ChooseType(*dialog, c.type);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.text);
        EXPECT_EQ(messages.boxes[0].captions, "OK");
        EXPECT_EQ(FromQString(TypeCombo(*dialog).currentText()), c.type);
        EXPECT_EQ(dialog->GetTempl().m_nElimTyp, c.id);
    }
    // Another type says nothing.
    messages.boxes.clear();
    ChooseType(*dialog, "Internförsäljning");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(VerifDlgTest, ATransferWithoutATypeNotesItAndWritesNothing) {
    CVerifDlg* dialog = Open(SalesVerif());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->NewVerif());
    ChooseRow(*dialog, 1, "OTVL3");
    TypeIntoCell(*dialog->GetGrid(), 1, 2, "700");
    ASSERT_EQ(dialog->GetTempl().GetRowCount(), 1);
    recalcs = 0;
    ClickTransfer(*dialog);
    EXPECT_EQ(Note(), CVerifDlg::kNoTypeNote);
    EXPECT_EQ(QApplication::focusWidget(), &TypeCombo(*dialog));
    EXPECT_EQ(group->m_DocHant.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(recalcs, 0);
    EXPECT_TRUE(dialog->IsNew());
}

TEST_F(VerifDlgTest, AnUnbalancedVoucherIsWrittenWithTheBalanceNote) {
    CVerifPost& post = SalesVerif();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    group->SetModified(0);
    // The stock's debit becomes 1 800: 300 more debit than credit.
    TypeIntoCell(*dialog->GetGrid(), 3, 2, "1800");
    EXPECT_EQ(post.GetRad(2)->m_Debet.ToInt(), 1500);  // the copy changed, not the voucher
    EXPECT_EQ(recalcs, 0);
    ClickTransfer(*dialog);
    EXPECT_EQ(Note(), "Transaktionen balanserar inte (differens 300 kr).");
    EXPECT_EQ(post.GetRad(2)->m_Debet.ToInt(), 1800);
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(group->IsModified(), 1);
    // "Internförsäljning" books into "Int. mellanhav.".
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_IntMellanhav, "OTVL1"), "1800");
    // The shell asks about the note as the window goes.
    QPointer<CChildFrame> child = m_view->GetFrame();
    messages.boxes.clear();
    messages.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(child->close());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, CString("Transaktionen balanserar inte (differens 300 kr).") + kLeaveQuestionTail);
    // Nothing changed since: leaving writes nothing more.
    EXPECT_EQ(recalcs, 1);
}

// The note line holds the whole balance note, however large the difference,
// inside the window (build-test/tests/VoucherStatusLine.png).
TEST_F(VerifDlgTest, TheBalanceNoteIsShownWhole) {
    CVerifPost& post = SalesVerif();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    TypeIntoCell(*dialog->GetGrid(), 3, 2, "10747800");
    ClickTransfer(*dialog);
    Drain();
    const CString note = Note();
    ASSERT_EQ(note.Find("Transaktionen balanserar inte (differens 10"), 0) << note.str();
    // A window of its first size, not maximised.
    m_view->GetFrame()->showNormal();
    m_view->GetFrame()->resize(640, 420);
    Drain();
    CViewDlg* header = m_view->GetViewDlg();
    QWidget* line = header->GetDlgItem(IDC_VIEW_NOTE);
    ASSERT_NE(line, nullptr);
    const QString shown = ToQString(note);
    const int needed = line->fontMetrics().horizontalAdvance(shown);
    EXPECT_GE(line->contentsRect().width(), needed) << "the note line is too narrow for its text";
    // Inside the header dialog, which the window shows whole.
    const QRect inHeader(line->mapTo(header, QPoint(0, 0)), line->size());
    EXPECT_TRUE(header->rect().contains(inHeader)) << inHeader.x() << "+" << inHeader.width() << " in "
                                                   << header->width();
    EXPECT_LE(header->mapTo(m_view, QPoint(header->width(), 0)).x(), m_view->width());
    // The label's own text is the whole note, not a shortened one.
    if (auto* label = qobject_cast<QLabel*>(line)) {
        EXPECT_EQ(label->text(), shown);
    }
    const QRect strip(0, 0, header->width(), header->height());
    EXPECT_TRUE(header->grab(strip).save(BasesTest::PicturePath("VoucherStatusLine.png"), "PNG"));
}

TEST_F(VerifDlgTest, ATransferKeepsEveryRowWithAnAmountOfAnyKind) {
    CVerifPost& post = AddVerif("3", 201, "Omklassificering", true);
    AddRow(post, "ATM1", 1, "", "");
    post.GetRad(0)->m_IBDebet.ParseStored("4000");
    AddRow(post, "OTVL1", 1, "250", "");
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetGrid()->GetColCount(), 8);
    // A row with a title only, and one whose credit cannot be read.
    ChooseRow(*dialog, 3, "NOI");
    ChooseRow(*dialog, 4, "ROFI");
    dialog->GetTempl().GetRad(3)->m_Kredit.SetInvalidQuiet();
    ASSERT_EQ(dialog->GetTempl().GetRowCount(), 4);
    ClickTransfer(*dialog);
    ASSERT_EQ(post.GetRowCount(), 3);
    EXPECT_EQ(post.GetRad(0)->m_strRadID, "ATM1");
    EXPECT_EQ(post.GetRad(0)->m_IBDebet.ToInt(), 4000);
    EXPECT_EQ(post.GetRad(1)->m_strRadID, "OTVL1");
    EXPECT_EQ(post.GetRad(2)->m_strRadID, "ROFI");
    EXPECT_TRUE(post.GetRad(2)->m_Kredit.IsInvalid());
    // The copy shows what was written: the title-only row is gone.
    EXPECT_EQ(dialog->GetGrid()->GetKitRowCount(), 4);
}

TEST_F(VerifDlgTest, ANewVoucherIsAddedOnceAndChangedByLaterTransfers) {
    CVerifDlg* dialog = Open(SalesVerif());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->NewVerif());
    ChooseType(*dialog, "Omklassificeringar");
    ChooseRow(*dialog, 1, "OTVL3");
    TypeIntoCell(*dialog->GetGrid(), 1, 2, "400");
    ChooseRow(*dialog, 2, "ATM1");
    TypeIntoCell(*dialog->GetGrid(), 2, 3, "400");
    ClickTransfer(*dialog);
    const CVerifLista& list = group->m_DocHant.GetVerifLista();
    ASSERT_EQ(list.GetSize(), 2);
    CVerifPost* added = list.GetAt(1);
    EXPECT_EQ(added->m_nElimTyp, 201);
    EXPECT_EQ(added->m_strText, "Omklassificeringar");
    EXPECT_EQ(added->m_strNummer, "12");  // the number stays with "Ny"
    EXPECT_EQ(added->GetRowCount(), 2);
    const int id = added->m_nID;
    EXPECT_GT(id, list.GetAt(0)->m_nID);
    EXPECT_FALSE(dialog->IsNew());
    EXPECT_EQ(dialog->GetSourceVerif(), added);
    EXPECT_TRUE(Note().IsEmpty());
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL3"), "400.00");
    // Changed again: the voucher added changes, no further one appears.
    TypeIntoCell(*dialog->GetGrid(), 1, 2, "650");
    TypeIntoCell(*dialog->GetGrid(), 2, 3, "650");
    ClickTransfer(*dialog);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1), added);
    EXPECT_EQ(added->m_nID, id);
    EXPECT_EQ(added->GetRad(0)->m_Debet.ToInt(), 650);
    EXPECT_EQ(Cell(group->m_KolumnHanterare.m_Samtrakjust, "OTVL3"), "650.00");
    // A voucher added and then deleted elsewhere is added again, never
    // written into what is gone.
    ASSERT_TRUE(group->m_DocHant.Remove(added));
    TypeIntoCell(*dialog->GetGrid(), 1, 2, "700");
    TypeIntoCell(*dialog->GetGrid(), 2, 3, "700");
    ClickTransfer(*dialog);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->GetRad(0)->m_Debet.ToInt(), 700);
}

TEST_F(VerifDlgTest, NyWritesTheShownVoucherFirst) {
    CVerifPost& post = SalesVerif();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    TypeIntoField(*dialog, CVerifDlg::IDC_VERIF_TEXT, "Korrigerad text");
    ASSERT_TRUE(dialog->OnCmdMsg(ID_RECORD_NEW, 0));
    EXPECT_EQ(post.m_strText, "Korrigerad text");
    EXPECT_EQ(recalcs, 1);
    // The dialog shows an empty new voucher.
    EXPECT_TRUE(dialog->IsNew());
    EXPECT_TRUE(dialog->IsModified());
    EXPECT_EQ(dialog->GetTempl().GetRowCount(), 0);
    EXPECT_EQ(dialog->GetTempl().m_nElimTyp, -1);
    EXPECT_EQ(dialog->GetTempl().m_strNummer, "12");
    EXPECT_EQ(TypeCombo(*dialog).currentIndex(), -1);
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"");
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_NOTES), u"");
    EXPECT_EQ(dialog->GetGrid()->GetKitRowCount(), 1);
    // A new voucher without a type is not thrown away by another "Ny".
    ChooseRow(*dialog, 1, "OTVL3");
    TypeIntoCell(*dialog->GetGrid(), 1, 2, "90");
    EXPECT_FALSE(dialog->NewVerif());
    EXPECT_EQ(Note(), CVerifDlg::kNoTypeNote);
    EXPECT_EQ(dialog->GetTempl().GetRowCount(), 1);
}

TEST_F(VerifDlgTest, AChangeOfAVoucherMarkedDoneAsksFirst) {
    CVerifPost& post = SalesVerif();
    post.m_Status.SetKlar();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    // Cancel: the change is refused and the mark stays.
    messages.boxes.clear();
    messages.QueueAnswer(IDCANCEL);
    TypeIntoField(*dialog, CVerifDlg::IDC_VERIF_TEXT, "X");
    ASSERT_GE(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kUnmarkDoneQuestion);
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_TEXT), u"Försäljning inom koncernen");
    EXPECT_EQ(post.m_Status.m_nStatus, CStatus::kKlar);
    EXPECT_FALSE(dialog->IsModified());
    // OK: the mark goes and the change is made; the transfer keeps it gone.
    messages.boxes.clear();
    messages.QueueAnswer(IDOK);
    TypeIntoField(*dialog, CVerifDlg::IDC_VERIF_TEXT, "Y");
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(post.m_Status.m_nStatus, CStatus::kIngen);
    ClickTransfer(*dialog);
    EXPECT_EQ(post.m_strText, "Y");
    EXPECT_EQ(post.m_Status.m_nStatus, CStatus::kIngen);
}

TEST_F(VerifDlgTest, TheDoneQuestionConcernsTheVoucherBeingChanged) {
    CVerifPost& first = SalesVerif();
    first.m_Status.SetKlar();
    CVerifDlg* dialog = Open(first);
    ASSERT_NE(dialog, nullptr);
    // "Ny" leaves the window's voucher: a new one is typed without a
    // question and the mark of the first stays.
    messages.boxes.clear();
    ASSERT_TRUE(dialog->NewVerif());
    ChooseType(*dialog, "Omklassificeringar");
    ChooseRow(*dialog, 1, "OTVL3");
    TypeIntoCell(*dialog->GetGrid(), 1, 2, "400");
    ChooseRow(*dialog, 2, "ATM1");
    TypeIntoCell(*dialog->GetGrid(), 2, 3, "400");
    ClickTransfer(*dialog);
    EXPECT_TRUE(messages.boxes.empty());
    CVerifPost* added = dialog->GetSourceVerif();
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, &first);
    // Changed after the transfer: the voucher added is the one asked about.
    TypeIntoField(*dialog, CVerifDlg::IDC_VERIF_TEXT, "A");
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(first.m_Status.m_nStatus, CStatus::kKlar);
    added->m_Status.SetKlar();
    messages.QueueAnswer(IDOK);
    TypeIntoField(*dialog, CVerifDlg::IDC_VERIF_TEXT, "B");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kUnmarkDoneQuestion);
    EXPECT_EQ(added->m_Status.m_nStatus, CStatus::kIngen);
    EXPECT_EQ(first.m_Status.m_nStatus, CStatus::kKlar);
}

TEST_F(VerifDlgTest, ItsOwnDialogAsksAboutAVoucherMarkedDone) {
    CVerifPost& post = SalesVerif();
    post.m_Status.SetKlar();
    CVerifDlg dialog(&post, nullptr, true, false);
    WhenShown<CVerifDlg>([&](CVerifDlg& shown) {
        messages.boxes.clear();
        messages.QueueAnswer(IDCANCEL);
        TypeIntoField(shown, CVerifDlg::IDC_VERIF_TEXT, "X");
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, kUnmarkDoneQuestion);
        EXPECT_EQ(FieldText(shown, CVerifDlg::IDC_VERIF_TEXT), u"Försäljning inom koncernen");
        EXPECT_EQ(post.m_Status.m_nStatus, CStatus::kKlar);
        messages.QueueAnswer(IDOK);
        TypeIntoField(shown, CVerifDlg::IDC_VERIF_TEXT, "Y");
        EXPECT_EQ(post.m_Status.m_nStatus, CStatus::kIngen);
        QTest::mouseClick(shown.GetDlgItem(CVerifDlg::IDC_VERIF_TRANSFER), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(post.m_strText, "Y");
    EXPECT_EQ(post.m_Status.m_nStatus, CStatus::kIngen);
}

TEST_F(VerifDlgTest, TheNumberFieldFollowsTheAutomaticNumbering) {
    struct NumberCase {
        const char* name;
        bool autoNumber;
        bool fresh;  // after "Ny"
        bool visible;
        bool readOnly;
    };
    const NumberCase cases[] = {
        {"automatic, existing", true, false, true, true},
        {"automatic, new", true, true, false, true},
        {"by hand, existing", false, false, true, false},
        {"by hand, new", false, true, true, false},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        group->m_bAutoNumrering = c.autoNumber;
        CVerifPost& post = AddVerif("7", 201, "Omklassificering");
        CVerifDlg* dialog = Open(post);
        ASSERT_NE(dialog, nullptr);
        if (c.fresh) {
            ASSERT_TRUE(dialog->NewVerif());
        }
        EXPECT_EQ(dialog->GetDlgItem(CVerifDlg::IDC_VERIF_NUMMER)->isVisible(), c.visible);
        EXPECT_EQ(dialog->GetDlgItem(CVerifDlg::IDC_VERIF_NUMMER_LABEL)->isVisible(), c.visible);
        EXPECT_EQ(Field(*dialog, CVerifDlg::IDC_VERIF_NUMMER).isReadOnly(), c.readOnly);
        if (c.visible) {
            EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_NUMMER), u"7");
        }
        CloseWindows();
    }
}

TEST_F(VerifDlgTest, TheRecordCommandsOfTheToolbar) {
    CVerifPost& post = SalesVerif();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    struct RecordCase {
        int id;
        bool enabled;
    };
    for (const RecordCase& c : {RecordCase{ID_RECORD_FIRST, false}, RecordCase{ID_RECORD_PREV, false},
                                RecordCase{ID_RECORD_NEXT, false}, RecordCase{ID_RECORD_LAST, false}}) {
        SCOPED_TRACE(c.id);
        struct Probe : CCmdUI {
            using CCmdUI::CCmdUI;
            void Enable(bool on) override { enabled = on; }
            void SetCheck(int) override {}
            void SetText(const CString&) override {}
            bool enabled = true;
        } probe(c.id);
        EXPECT_TRUE(m_view->OnUpdateFrameCommand(probe));
        EXPECT_EQ(probe.enabled, c.enabled);
    }
    // "Radera", the moves and "Skriv ut" leave the voucher as it is.
    for (int id : {ID_RECORD_DELETE, ID_RECORD_FIRST, ID_RECORD_LAST, 64134}) EXPECT_TRUE(m_view->OnFrameCommand(id));
    EXPECT_EQ(group->m_DocHant.GetVerifLista().GetSize(), 1);
    EXPECT_FALSE(dialog->IsNew());
    EXPECT_EQ(post.GetRowCount(), 3);
}

// A small dialog around one voucher grid of either flag.
class VerifGridHostDlg : public CPDialog2 {
public:
    static const DlgTemplate& Template() {
        static const DlgItem items[] = {{1182, DlgItemKind::Static, "", 4, 4, 300, 60, DIS_TABSTOP}};
        static const DlgTemplate dialogTemplate{0, "Test", 308, 68, 0, items, 1};
        return dialogTemplate;
    }
    VerifGridHostDlg(CVerifPost& post, bool fixedScroll)
        : CPDialog2(Template()), m_post(post), m_grid(new CVerifGrid(fixedScroll)) {}
    bool OnInitDialog() override {
        (void)CPDialog2::OnInitDialog();
        m_grid->SetAutoDelete(true);
        return m_grid->Init(this, 1182, &m_post.GetGridData());
    }
    CVerifGrid& Grid() { return *m_grid; }

private:
    CVerifPost& m_post;
    CVerifGrid* m_grid;
};

TEST_F(VerifDlgTest, TheGridAlwaysOffersOneEmptyRowWhateverItsScrolling) {
    for (bool fixedScroll : {false, true}) {
        SCOPED_TRACE(fixedScroll ? "fixed scrolling" : "scrolling");
        CVerifPost post(false);
        AddRow(post, "OTVL1", 2, "100", "");
        VerifGridHostDlg dialog(post, fixedScroll);
        ASSERT_TRUE(dialog.Create());
        dialog.show();
        Drain();
        CVerifGrid& grid = dialog.Grid();
        EXPECT_EQ(grid.IsFixedScroll(), fixedScroll);
        EXPECT_EQ(grid.GetKitRowCount(), 2);
        EXPECT_EQ(grid.verticalScrollBarPolicy(), fixedScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // An amount typed into the empty row adds a voucher row; another
        // empty row follows.
        TypeIntoCell(grid, 2, 2, "250");
        ASSERT_EQ(post.GetRowCount(), 2);
        EXPECT_EQ(post.GetRad(1)->m_Debet.ToInt(), 250);
        grid.SyncCounts();
        EXPECT_EQ(grid.GetKitRowCount(), 3);
        // The cells the voucher keeps closed stay closed either way.
        ASSERT_TRUE(grid.SetCurrentCell(1, 2));
        EXPECT_TRUE(grid.CanActivateCell(1, 2));
        dialog.DestroyWindow();
    }
}

TEST_F(VerifDlgTest, ItsOwnDialogWritesOnOverforAndNotOnCancel) {
    CVerifPost& post = SalesVerif();
    struct OwnCase {
        const char* name;
        int button;
        int result;
        int debet;
    };
    for (const OwnCase& c : {OwnCase{"Avbryt", IDCANCEL, IDCANCEL, 1500},
                             OwnCase{"Överför", CVerifDlg::IDC_VERIF_TRANSFER, IDOK, 1900}}) {
        SCOPED_TRACE(c.name);
        CVerifDlg dialog(&post, nullptr, true, false);
        WhenShown<CVerifDlg>([&](CVerifDlg& shown) {
            EXPECT_TRUE(shown.IsPopup());
            EXPECT_EQ(shown.windowTitle(), u"Ändra samtrakverifikation - Generell");
            // The stock and the sales: balanced at 1 900 / 2 900.
            TypeIntoCell(*shown.GetGrid(), 3, 2, "1900");
            TypeIntoCell(*shown.GetGrid(), 1, 3, "2900");
            QTest::mouseClick(shown.GetDlgItem(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(post.GetRad(2)->m_Debet.ToInt(), c.debet);
    }
}

TEST_F(VerifDlgTest, ItsOwnDialogAsksAboutANoteBeforeItCloses) {
    CVerifPost& post = SalesVerif();
    CVerifDlg dialog(&post, nullptr, true, false);
    WhenShown<CVerifDlg>([&](CVerifDlg& shown) {
        TypeIntoCell(*shown.GetGrid(), 3, 2, "1600");
        messages.boxes.clear();
        messages.QueueAnswer(IDCANCEL);
        QTest::mouseClick(shown.GetDlgItem(CVerifDlg::IDC_VERIF_TRANSFER), Qt::LeftButton);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, CString("Transaktionen balanserar inte (differens 100 kr).") + kLeaveQuestionTail);
        // Written all the same; the dialog stays.
        EXPECT_EQ(post.GetRad(2)->m_Debet.ToInt(), 1600);
        EXPECT_TRUE(shown.isVisible());
        messages.QueueAnswer(IDOK);
        QTest::mouseClick(shown.GetDlgItem(CVerifDlg::IDC_VERIF_TRANSFER), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(messages.boxes.size(), 2u);
}

// A row is one line high: a title wider than its column must not wrap, or
// only a cut-off first line of it would show.
TEST_F(VerifDlgTest, ALongRowTitleStaysOnOneLine) {
    CVerifPost& post = AddVerif("16", 200, "Internvinst i lager", true);
    AddRow(post, "ROFI", 2, "1200", "");
    AddRow(post, "EKB4", CVerifRad::kSamtrak, "", "1200");
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    CVerifGrid& grid = *dialog->GetGrid();
    ASSERT_EQ(grid.GetColCount(), 8);
    const auto titleHeight = [&grid](int row, std::optional<bool> wraps) {
        CGridCellLook look;
        EXPECT_TRUE(grid.GetStyleRowCol(row, 1, 0, look));
        if (wraps) look.style.wrapText = *wraps;
        CGridControl* control = grid.GetControlOf(look);
        EXPECT_NE(control, nullptr);
        // The list combo draws its text left of its 12-pixel drop-down mark.
        return control ? control->CalcSize(row, 1, look, grid.GetColWidth(1) - 12).height() : -1;
    };
    // The first row's title is too wide for its column: wrapped, it would
    // take two lines.
    ASSERT_GT(titleHeight(1, true), titleHeight(2, true));
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= grid.GetColCount(); ++column) {
            CGridCellLook look;
            ASSERT_TRUE(grid.GetStyleRowCol(row, column, 0, look));
            EXPECT_FALSE(look.style.Wraps()) << row << ", " << column;
        }
    }
    // As the grid styles it, the long title needs the height of the short one.
    EXPECT_EQ(titleHeight(1, std::nullopt), titleHeight(2, std::nullopt));
}

// Ctrl+D in the voucher's grid, a worksheet window that hands the frame's
// commands to its dialog: the hidden tree shows, the command passing the
// window once.
TEST_F(VerifDlgTest, CtrlDInTheVoucherWindowShowsTheDocumentTree) {
    CVerifDlg* dialog = Open(SalesVerif());
    ASSERT_NE(dialog, nullptr);
    dialog->GetGrid()->setFocus();
    QApplication::processEvents();
    shelltest::PressCtrlDAndSeeTheTree(*frame);
}

// The pictures: the window of a voucher with balances, and the dialog of
// its own.
TEST_F(VerifDlgTest, ThePictures) {
    CVerifPost& post = AddVerif("15", 200, "Internvinst i lager", true);
    CVerifRad& stock = AddRow(post, "OTVL1", 2, "", "4200");
    stock.m_IBKredit.ParseStored("3000");
    AddRow(post, "ROFI", 2, "1200", "");
    CVerifRad& opening = AddRow(post, "EKB4", CVerifRad::kSamtrak, "", "");
    opening.m_IBDebet.ParseStored("3000");
    post.m_strText2 = "Internvinst i Dotter AB:s lager.";
    post.m_strText3 = "Avstämd mot lagerlistan.";
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetGrid()->GetColCount(), 8);
    EXPECT_EQ(FieldText(*dialog, CVerifDlg::IDC_VERIF_DEBET), u"1 200");
    ASSERT_TRUE(frame->grab().save(BasesTest::PicturePath("VoucherWindow.png"), "PNG"));
    CloseWindows();

    CVerifDlg own(&post, frame.get(), true, true);
    WhenShown<CVerifDlg>([](CVerifDlg& shown) {
        Drain();
        EXPECT_TRUE(shown.grab().save(BasesTest::PicturePath("VoucherDialog.png"), "PNG"));
        shown.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(own.DoModal(), IDCANCEL);
}

}  // namespace

// The voucher's grid answers the keys of cell editing as every grid window
// of the program does (one table of keys), in a debit cell.
TEST_F(VerifDlgTest, TheGridAnswersTheKeysOfCellEditingAsEveryGrid) {
    CVerifPost& post = SalesVerif();
    CVerifDlg* dialog = Open(post);
    ASSERT_NE(dialog, nullptr);
    gridkeys::RunGridEditKeyTable(*dialog->GetGrid(), {2, 2, "700", ""});
    EXPECT_EQ(dialog->GetTempl().GetRowCount(), 3);
}
