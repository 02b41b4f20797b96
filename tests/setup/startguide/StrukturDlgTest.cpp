// The group structure page (template 105) as the structure command's
// dialog, the company dialog (106) and the currency dialogs (180, 181)
// offscreen; screenshots page_105.png, dialog_106.png, dialog_180.png and
// dialog_181.png in the tests' build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QtTest/QTest>

#include <algorithm>

#include "GuiTestApp.h"
#include "setup/SetupTestSupport.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/StrukturDlg.h"
#include "setup/startguide/ValutaDlg.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/services/ReportCtrl.h"
#include "shell/preview/ModalPreviewDlg.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

// The tests drive real dialogs over one small group: a parent company, a subsidiary in the home
// currency and one in euro. Pages and dialogs edit their own copies, so many tests compare the
// dialog's data with the group's afterwards.
class StrukturDlgTest : public setuptest::SetupTest {
protected:
    // Qt allows no widget before its application object exists, so this is done in the
    // constructor, ahead of the setup.
    StrukturDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        // The base setup must come first, since the lines below use its folder and group.
        SetupTest::SetUp();
        // A table of two currencies, both with their rates.
        folder.Write("data/mall/Valuta.mal", "#VALUTA \"Svenska kronor\" SEK 1 1.0000 1.0000 1.0000 1.0000\r\n"
                                             "#VALUTA Euro EUR 1 11.0000 11.2000 11.1000 11.1000\r\n");
        // The file has to be written before this load; the tests count on exactly two currencies,
        // with the euro at index 1.
        ASSERT_TRUE(group.GetValutaData().Load(CString()));
        group.m_bOpen = 1;
        Add(1, CBolag::kModer, "Moder AB", "SEK");
        Add(2, CBolag::kDotter, "Dotter AB", "SEK");
        Add(3, CBolag::kDotter, "Tochter GmbH", "EUR");
        // Comes last, so that filling the group doesn't leave it marked as changed.
        group.SetModified(0);
    }
    void Add(int id, int role, const char* name, const char* currency) {
        auto company = std::make_unique<CBolag>();
        company->m_nID = id;
        company->m_nRoll = role;
        company->m_nModerID = role == CBolag::kModer ? 0 : 1;
        company->m_strNamn = name;
        company->m_Andel = CNum6(100.0);
        company->SetValuta(currency);
        group.m_BolagHanterare.Add(std::move(company));
    }
    // Sends a real mouse click and then lets pending events run, so the effects can be checked on
    // the next line. A failed ASSERT in here leaves just this helper and not the calling test.
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    // A radio button chosen as the user does.
    static void Choose(CPDialog& dialog, int id) {
        // click() acts as the user would and emits the button's signals, so the dialog's handler
        // runs, which setting the checked state directly wouldn't guarantee.
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
        QApplication::processEvents();
    }
    static bool Checked(CPDialog& dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        // A missing control, or one that is no button, also gives false.
        return button && button->isChecked();
    }
    static void SaveScreenshot(QWidget& window, const char* fileName) {
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromUtf8(fileName);
        ASSERT_TRUE(image.save(path, "PNG")) << fileName;
    }
    static CString Row(CStartGuideStruktur& page, int index) {
        CPList* list = dynamic_cast<CPList*>(page.GetDlgItem(IDC_STRUKTUR_LIST));
        // The text is returned just when the row is the selected one, otherwise it is empty.
        // Comparing it therefore tests the selection as well.
        return list && list->GetCurSel() == index ? list->GetSelText() : CString();
    }
};

TEST_F(StrukturDlgTest, StructureDialogMovesRowsAndAsksBeforeDroppingChanges) {
    CStartGuideStruktur page;
    // Set before Create, because the choice decides which buttons are shown: OK as a dialog of its
    // own, without the wizard's Next.
    page.m_bWizard = false;
    ASSERT_TRUE(page.Create());
    ShowActiveWindow(page);
    EXPECT_EQ(GetWindowText(&page), "Samtrakstruktur");
    EXPECT_TRUE(page.GetDlgItem(IDC_STRUKTUR_OK)->isVisible());
    EXPECT_FALSE(page.GetDlgItem(IDC_STRUKTUR_NEXT)->isVisible());
    SaveScreenshot(page, "page_105.png");

    // "Skriv u&t ..." shows the page's list in the modal preview.
    int previewPages = 0;
    // The handler must be registered before the click on Print: the preview is modal, so the click
    // doesn't return until the handler has closed it.
    RunOnModal<CModalPreviewDlg>([&](CModalPreviewDlg& preview) {
        previewPages = preview.GetJob().m_pageStore.GetPageCount();
        preview.EndDialog(IDCANCEL);
    });
    Click(page, IDC_STRUKTUR_PRINT);
    // The counter would still be 0 if no preview had opened.
    EXPECT_EQ(previewPages, 1);

    // Up on the first row and down on the last move nothing.
    page.SetSelection(0);
    Click(page, IDC_STRUKTUR_UP);
    EXPECT_EQ(page.GetList().GetAt(0)->m_nID, 1);
    EXPECT_EQ(page.GetSelection(), 0);
    page.SetSelection(2);
    Click(page, IDC_STRUKTUR_DOWN);
    EXPECT_EQ(page.GetList().GetAt(2)->m_nID, 3);
    // Buttons that had nothing to move must not mark the page as changed, or Cancel would ask
    // without reason.
    EXPECT_FALSE(page.IsChanged());
    // The order 1, 2, 3 becomes 1, 3, 2, and the selection follows the moved company from row 2 to
    // row 1.
    Click(page, IDC_STRUKTUR_UP);
    EXPECT_EQ(page.GetList().GetAt(1)->m_nID, 3);
    EXPECT_EQ(page.GetSelection(), 1);
    EXPECT_TRUE(page.IsChanged());

    // Cancel asks; No leaves the group's list as it was.
    messages.QueueAnswer(IDNO);
    Click(page, IDC_STRUKTUR_CANCEL);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ska gjorda ändringar sparas?");
    EXPECT_FALSE(page.isVisible());
    // The page moved rows in its own list, so after the answer No the group still has company 2 at
    // index 1.
    EXPECT_EQ(group.m_BolagHanterare.GetAt(1)->m_nID, 2);
}

TEST_F(StrukturDlgTest, WithoutAParentCompanyOkIsRefused) {
    CStartGuideStruktur page;
    page.m_bWizard = false;
    // The page has its list before Create, so it can be emptied here without touching the group.
    page.GetList().RemoveAll();
    ASSERT_TRUE(page.Create());
    ShowActiveWindow(page);
    Click(page, IDC_STRUKTUR_OK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Samtraken måste innehålla ett moderbolag");
    EXPECT_TRUE(page.isVisible());
    page.DestroyWindow();
}

TEST_F(StrukturDlgTest, CompanyDialogStartsASubsidiaryWhollyOwnedAndChecksTheShare) {
    CStartGuideStruktur page;
    page.m_bWizard = false;
    bool shown = false;
    // The hook replaces the modal run: the page hands over its dialog and takes the return value
    // as the result. The steps can thus be written in sequence inside the click on New, and the
    // hook must be set before that click.
    page.runChange = [&](CStartGuideStrukturChange& dialog) {
        EXPECT_TRUE(dialog.Create());
        ShowActiveWindow(dialog);
        EXPECT_EQ(GetWindowText(&dialog), "Samtrakstruktur - Skapa företag");
        EXPECT_EQ(dialog.GetItemText(IDC_SCH_CAPITAL), "100");
        EXPECT_TRUE(Checked(dialog, IDC_SCH_ROLE_SUBSIDIARY));
        EXPECT_TRUE(Checked(dialog, IDC_SCH_SHOW_COMPANY_TABLE));
        EXPECT_TRUE(Checked(dialog, IDC_SCH_SHOW_GROUP_TABLE));
        // The list's parent is there: no second parent company.
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SCH_ROLE_PARENT)->isEnabled());
        // The ticks for the two tables follow the role: an associated company clears both, and
        // going back to a subsidiary sets them again.
        Choose(dialog, IDC_SCH_ROLE_ASSOCIATED);
        EXPECT_FALSE(Checked(dialog, IDC_SCH_SHOW_COMPANY_TABLE));
        EXPECT_FALSE(Checked(dialog, IDC_SCH_SHOW_GROUP_TABLE));
        Choose(dialog, IDC_SCH_ROLE_SUBSIDIARY);
        EXPECT_TRUE(Checked(dialog, IDC_SCH_SHOW_GROUP_TABLE));
        dialog.SetItemText(IDC_SCH_NAME, "Nytt AB");
        dialog.SetItemText(IDC_SCH_CAPITAL, "100,5");
        // The capital's mark "*" follows its label's text as the marks
        // written into the other labels do: a blank and the glyphs' own
        // margins between them, no wider than three blanks.
        [&] {
            // These steps are in a lambda of their own because ASSERT returns without a value,
            // which the surrounding lambda, returning the dialog's result, wouldn't allow.
            QWidget* label = dialog.GetDlgItem(IDC_SCH_CAPITAL_LABEL);
            QWidget* mark = dialog.GetDlgItem(IDC_SCH_CAPITAL_MARK);
            ASSERT_NE(label, nullptr);
            ASSERT_NE(mark, nullptr);
            EXPECT_TRUE(mark->isVisible());
            const QImage image = dialog.grab().toImage();
            const QRect band = label->geometry();
            // A column counts as inked when a pixel within the label's height is darker than grey
            // 100 on the scale from 0 to 255.
            auto inked = [&](int x) {
                for (int y = band.top(); y <= band.bottom(); ++y)
                    if (qGray(image.pixel(x, y)) < 100) return true;
                return false;
            };
            int textEnd = -1;
            // Keeps the last inked column as the end of the text. The scan stops at the mark's
            // left edge, since the label's area may reach under the mark; the + 1 is needed
            // because right() is the last column inside the rectangle.
            for (int x = band.left(); x < std::min(mark->x(), band.right() + 1); ++x)
                if (inked(x)) textEnd = x;
            int markStart = -1;
            // Stops at the first inked column, where the star itself begins, which may lie to the
            // right of the control's edge.
            for (int x = mark->x(); x <= mark->geometry().right() && markStart < 0; ++x)
                if (inked(x)) markStart = x;
            // -1 means that no ink was found, and the difference below would then say nothing
            // about the gap.
            ASSERT_GE(textEnd, 0);
            ASSERT_GE(markStart, 0);
            // The limit scales with the font: with a blank of 4 pixels the gap may be at most 12.
            EXPECT_LE(markStart - textEnd, 3 * label->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
        }();
        SaveScreenshot(dialog, "dialog_106.png");
        Click(dialog, IDC_SCH_OK);
        EXPECT_EQ(messages.boxes.back().text, "Moderbolagets andel av aktierna måste ligga mellan 0 och 100%");
        EXPECT_TRUE(dialog.isVisible());
        dialog.SetItemText(IDC_SCH_CAPITAL, "hälften");
        Click(dialog, IDC_SCH_OK);
        EXPECT_TRUE(dialog.isVisible());
        // After two refusals the same dialog accepts a valid share, so a refused OK leaves it
        // usable.
        dialog.SetItemText(IDC_SCH_CAPITAL, "60");
        Click(dialog, IDC_SCH_OK);
        shown = true;
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    };
    ASSERT_TRUE(page.Create());
    ShowActiveWindow(page);
    Click(page, IDC_STRUKTUR_NEW);
    // Without this flag the expectations in the hook would be skipped unnoticed if the hook were
    // never called.
    ASSERT_TRUE(shown);
    ASSERT_EQ(page.GetList().GetSize(), 4);
    const CBolag& added = *page.GetList().GetAt(3);
    EXPECT_EQ(added.m_strNamn, "Nytt AB");
    // The new company comes last, with the next id after 1 to 3, and its row is selected.
    EXPECT_EQ(added.m_nID, 4);
    EXPECT_EQ(added.m_Andel.Format(0, '.', 0), "60.000000");
    EXPECT_EQ(page.GetSelection(), 3);
    EXPECT_EQ(Row(page, 3), "D\tNytt AB\tSEK\t\t\t");
    page.DestroyWindow();
}

TEST_F(StrukturDlgTest, CurrencyDialogsAddAndRefuseADuplicateCode) {
    CValutaDlg dialog(group.GetValutaData());
    bool added = false;
    // Works as the hook of the company dialog does: it runs inside the click on Add and its return
    // value decides whether the currency is taken over.
    dialog.runAdd = [&](CValutaAddDlg& add) {
        EXPECT_TRUE(add.Create());
        ShowActiveWindow(add);
        // The table has EUR, so the lower-case code is a duplicate. The dialog stays open after
        // the refusal and is filled in again below.
        add.SetItemText(IDC_VALUTAADD_CODE, "eur");
        Click(add, IDC_VALUTAADD_SAVE);
        EXPECT_EQ(messages.boxes.back().text, "Fanns redan en valuta med valutakoden eur");
        add.SetItemText(IDC_VALUTAADD_NAME, "Norska kronor");
        add.SetItemText(IDC_VALUTAADD_CODE, "NOK");
        add.SetItemText(IDC_VALUTAADD_UNITS, "100");
        add.SetItemText(IDC_VALUTAADD_CLOSING, "95,5");
        SaveScreenshot(add, "dialog_181.png");
        Click(add, IDC_VALUTAADD_SAVE);
        added = true;
        return add.result();
    };
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Valutakurstabell");
    Click(dialog, IDC_VALUTA_ADD);
    ASSERT_TRUE(added);
    ASSERT_EQ(dialog.GetValutaData().GetSize(), 3);
    EXPECT_EQ(dialog.GetValutaData().GetAt(2)->m_strKod, "NOK");
    // "95,5" was typed with a decimal comma and is kept with four decimals.
    EXPECT_EQ(dialog.GetValutaData().GetAt(2)->m_UtgBK.Format(0, '.', 0), "95.5000");
    SaveScreenshot(dialog, "dialog_180.png");
    // Adding alone is no change: Cancel closes without a question.
    const size_t boxes = messages.boxes.size();
    Click(dialog, IDCANCEL);
    // The refused duplicate has already left a box, so the count is compared with the one before
    // Cancel and not with zero.
    EXPECT_EQ(messages.boxes.size(), boxes);
    EXPECT_FALSE(dialog.isVisible());
    // NOK was added to the dialog's own table and is dropped with it; the group keeps its two
    // currencies.
    EXPECT_EQ(group.GetValutaData().GetSize(), 2);
}

TEST_F(StrukturDlgTest, CompanyDialogRulesOfTheParentAndOfASubGroupAsOwner) {
    // The role must change before the page is made, since the page takes its companies from the
    // group.
    group.m_BolagHanterare.GetAt(1)->m_nRoll = CBolag::kUndersamtrak;
    CStartGuideStruktur page;
    page.m_bWizard = false;
    page.runChange = [&](CStartGuideStrukturChange& dialog) {
        EXPECT_TRUE(dialog.Create());
        ShowActiveWindow(dialog);
        EXPECT_EQ(GetWindowText(&dialog), "Samtrakstruktur - Ändra företag");
        // The parent company may stay what it is; the shares go.
        EXPECT_TRUE(dialog.GetDlgItem(IDC_SCH_ROLE_PARENT)->isEnabled());
        EXPECT_TRUE(Checked(dialog, IDC_SCH_ROLE_PARENT));
        EXPECT_TRUE(dialog.GetItemText(IDC_SCH_CAPITAL).IsEmpty());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SCH_CAPITAL)->isEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SCH_SHOW_COMPANY_TABLE)->isEnabled());
        // The share belongs to owned companies, so its field is empty and disabled for the parent
        // role and opens again with this choice.
        Choose(dialog, IDC_SCH_ROLE_SUBSIDIARY);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_SCH_CAPITAL)->isEnabled());
        // Owned by the sub-group: not in the tables.
        auto* parent = dynamic_cast<CPCombo*>(dialog.GetDlgItem(IDC_SCH_PARENT));
        // ASSERT can't be used in a lambda that returns a value, so the failure is recorded by
        // hand and the run ends as cancelled.
        if (!parent) {
            ADD_FAILURE() << "no parent list";
            return IDCANCEL;
        }
        parent->SelectIntKey(2);
        // Qt emits activated for a choice by the user and not for one made in code, so it is sent
        // here to make the dialog react to the new owner.
        Q_EMIT parent->activated(parent->currentIndex());
        QApplication::processEvents();
        EXPECT_FALSE(Checked(dialog, IDC_SCH_SHOW_COMPANY_TABLE));
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SCH_SHOW_GROUP_TABLE)->isEnabled());
        Choose(dialog, IDC_SCH_ROLE_PARENT);
        // Going back to the parent role sets the tick again that the sub-group as owner had
        // cleared.
        EXPECT_TRUE(Checked(dialog, IDC_SCH_SHOW_COMPANY_TABLE));
        Click(dialog, IDCANCEL);
        EXPECT_EQ(messages.boxes.back().text, "Ska gjorda ändringar sparas?");
        return dialog.result();
    };
    ASSERT_TRUE(page.Create());
    ShowActiveWindow(page);
    page.SetSelection(0);
    // Queued before the click, because the whole dialog, with its question on Cancel, runs inside
    // it.
    messages.QueueAnswer(IDNO);
    Click(page, IDC_STRUKTUR_CHANGE);
    EXPECT_EQ(page.GetList().GetAt(0)->m_nRoll, CBolag::kModer);
    page.DestroyWindow();
}

TEST_F(StrukturDlgTest, CurrencyDialogRemovesTheCurrentRowsCurrencyAndAsksAfterAnEditedRate) {
    CValutaDlg dialog(group.GetValutaData());
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    // The grid's row 2 is the table's second entry, the euro, which a
    // company uses: the question names it.
    ASSERT_TRUE(dialog.GetGrid()->SetCurrentCell(2, 1));
    messages.QueueAnswer(1);
    Click(dialog, IDC_VALUTA_REMOVE);
    ASSERT_EQ(messages.boxes.size(), 1u);
    // Find gives -1 when the text is missing, so this asks for the sentence anywhere in the box.
    EXPECT_NE(messages.boxes[0].text.Find("Valutakoden EUR är vald för företaget Tochter GmbH."), -1);
    EXPECT_EQ(dialog.GetValutaData().GetSize(), 1);
    // Removing a currency doesn't count as a change to the grid, just as adding one doesn't.
    EXPECT_FALSE(dialog.IsGridChanged());
    // Stands in for an edited rate. The answer Cancel to the question then keeps the dialog open,
    // unlike Yes or No, which would let it close.
    dialog.SetGridChanged();
    messages.QueueAnswer(IDCANCEL);
    Click(dialog, IDCANCEL);
    EXPECT_EQ(messages.boxes.back().text, "Ska gjorda ändringar sparas?");
    EXPECT_TRUE(dialog.isVisible());
    dialog.DestroyWindow();
}

// The annual report's controller, recording the details handed to it.
class FieldReport : public CReportCtrl {
public:
    // The factory makes the controller out of the test's reach, so it writes to a vector of the
    // test, which must outlive its use.
    explicit FieldReport(std::vector<std::vector<CString>>& calls) : m_calls(calls) {}
    // One entry for each call, holding all names of that call, so the outer size counts the
    // hand-overs.
    void UpdateChangedFields(const std::vector<CString>& names) override { m_calls.push_back(names); }

private:
    std::vector<std::vector<CString>>& m_calls;
};

// Typed as the user types: the field has the focus, and leaving it
// commits.
void TypeInto(CPDialog& dialog, int id, const char* text, bool leave = true) {
    QWidget* edit = dialog.GetDlgItem(id);
    ASSERT_NE(edit, nullptr) << id;
    // Getting the focus selects the field's text, so the typing replaces the old content instead
    // of adding to it.
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QApplication::processEvents();
    if (!leave) return;
    // Moving to the short name takes the focus from the edited field, which commits it. With leave
    // set to false the text is still pending when the helper returns.
    dialog.GetDlgItem(IDC_SCH_SHORT_NAME)->setFocus();
    QApplication::processEvents();
}

TEST_F(StrukturDlgTest, CompanyDialogHandsTheChangedDetailsToTheAnnualReportOnOk) {
    std::vector<std::vector<CString>> calls;
    // The factory is shared state; the previous one is kept to be put back after the dialog has
    // run.
    const CReportCtrlFactory previous = SetReportCtrlFactory([&] { return std::make_unique<FieldReport>(calls); });
    // Drops a controller the group may already have, so the next one comes from the factory set
    // above.
    group.ResetReportCtrl();
    CStartGuideStruktur page;
    page.m_bWizard = false;
    page.runChange = [&](CStartGuideStrukturChange& dialog) {
        EXPECT_TRUE(dialog.Create());
        ShowActiveWindow(dialog);
        // The name twice, the organisation number once, the comment (no
        // detail of the report) and the report name, which names the name
        // again.
        TypeInto(dialog, IDC_SCH_NAME, "X");
        TypeInto(dialog, IDC_SCH_ORGNR, "1");
        TypeInto(dialog, IDC_SCH_COMMENT, "Ny kommentar");
        TypeInto(dialog, IDC_SCH_NAME, "Y");
        // A refused OK hands nothing over.
        dialog.SetItemText(IDC_SCH_CAPITAL, "101");
        Click(dialog, IDC_SCH_OK);
        EXPECT_TRUE(dialog.isVisible());
        // The names gathered so far must survive the refusal, since they are still handed over
        // with the accepted OK.
        EXPECT_TRUE(calls.empty());
        dialog.SetItemText(IDC_SCH_CAPITAL, "100");
        // The customer number is still being typed when OK is pressed.
        TypeInto(dialog, IDC_SCH_KUNDNR, "K9", false);
        messages.QueueAnswer(1);  // "&Fortsätt ändå" for the foreign organisation number
        // OK has to commit the customer number still being typed before it gathers the names, or
        // "Kundnr" would be missing below.
        Click(dialog, IDC_SCH_OK);
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    };
    ASSERT_TRUE(page.Create());
    ShowActiveWindow(page);
    page.SetSelection(1);
    Click(page, IDC_STRUKTUR_CHANGE);
    // Put back before the ASSERT that follows: a failure there would leave the test with a factory
    // that refers to its local vector.
    SetReportCtrlFactory(previous);
    ASSERT_EQ(calls.size(), 1u);
    // The names stand in the order of their first change. The name was edited twice but appears
    // once, and the comment isn't among them.
    EXPECT_EQ(calls[0], (std::vector<CString>{"Företagsnamn", "Orgnr", "Kundnr"}));
    // A field selects its text when it gets the focus: the last typing stands.
    EXPECT_EQ(page.GetList().GetAt(1)->m_strNamn, "Y");
    EXPECT_EQ(page.GetList().GetAt(1)->m_strKundNr, "K9");

    // Opened again and closed with OK without a change: nothing to hand over.
    page.runChange = [&](CStartGuideStrukturChange& dialog) {
        EXPECT_TRUE(dialog.Create());
        ShowActiveWindow(dialog);
        // The stored organisation number is still the invalid "1", so OK asks again even though
        // nothing was edited.
        messages.QueueAnswer(1);
        Click(dialog, IDC_SCH_OK);
        return dialog.result();
    };
    Click(page, IDC_STRUKTUR_CHANGE);
    EXPECT_EQ(calls.size(), 1u);
    page.DestroyWindow();
}

TEST_F(StrukturDlgTest, ALockedClosingAsksBeforeAnEditOfTheCompanyOrTheNewCurrencyChanges) {
    // A value other than 0 locks the closing; answering Yes further down sets it back to 0.
    group.m_bLastBokslut = 1;
    CStartGuideStruktur page;
    page.m_bWizard = false;
    page.runChange = [&](CStartGuideStrukturChange& dialog) {
        EXPECT_TRUE(dialog.Create());
        ShowActiveWindow(dialog);
        // The question comes with the first key, so the answer must be ready before the typing. No
        // discards the key and leaves the old name.
        messages.QueueAnswer(IDNO);
        TypeInto(dialog, IDC_SCH_NAME, "X", false);
        EXPECT_EQ(messages.boxes.back().text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
        EXPECT_EQ(dialog.GetItemText(IDC_SCH_NAME), "Dotter AB");
        Click(dialog, IDCANCEL);  // nothing changed: no question
        return dialog.result();
    };
    ASSERT_TRUE(page.Create());
    ShowActiveWindow(page);
    page.SetSelection(1);
    Click(page, IDC_STRUKTUR_CHANGE);
    // The one box is the question about the lock; Cancel added none.
    EXPECT_EQ(messages.boxes.size(), 1u);
    page.DestroyWindow();

    CValutaAddDlg add(&group.GetValutaData());
    ASSERT_TRUE(add.Create());
    ShowActiveWindow(add);
    messages.QueueAnswer(IDYES);
    TypeInto(add, IDC_VALUTAADD_CODE, "NOK", false);
    EXPECT_EQ(messages.boxes.back().text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    // Unlocked, the typing goes on without further questions.
    EXPECT_EQ(add.GetItemText(IDC_VALUTAADD_CODE), "NOK");
    // One box from the company dialog and one from here: three keys were typed, but just the first
    // one asked, and it wasn't lost.
    EXPECT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(group.m_bLastBokslut, 0);
    add.DestroyWindow();
}

TEST_F(StrukturDlgTest, CancelAfterARateTypedInTheCurrencyGridLeavesTheGroupsTable) {
    // Taken before the edit as the value the group must still have at the end.
    const CString closing = group.GetValutaData().GetAt(1)->m_UtgBK.Format(0, '.', 0);
    bool edited = false;
    // EditCurrencyTable makes its own dialog and offers no hook, so the steps are registered for
    // the modal dialog before the call.
    RunOnModal<CValutaDlg>([&](CValutaDlg& dialog) {
        CValutaGrid* grid = dialog.GetGrid();
        // The euro's closing rate.
        ASSERT_TRUE(grid->SetCurrentCell(2, 5));
        grid->setFocus();
        QApplication::processEvents();
        // The keys go to whatever has the focus, and it is looked up again for Return, since
        // typing in a cell can move the focus to an editor. Return commits the rate.
        QTest::keyClicks(QApplication::focusWidget(), "12,5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.IsGridChanged());
        // The new rate is in the dialog's own table at this point; the group's table is compared
        // after the dialog has closed.
        EXPECT_EQ(dialog.GetValutaData().GetAt(1)->m_UtgBK.Format(0, '.', 0), "12.5000");
        edited = true;
        messages.QueueAnswer(IDNO);
        Click(dialog, IDCANCEL);
    });
    EditCurrencyTable();
    // Shows that the steps ran to the edit, for otherwise an unchanged rate would prove nothing.
    ASSERT_TRUE(edited);
    EXPECT_EQ(messages.boxes.back().text, "Ska gjorda ändringar sparas?");
    EXPECT_EQ(group.GetValutaData().GetAt(1)->m_UtgBK.Format(0, '.', 0), closing);
    EXPECT_EQ(group.GetValutaData().GetSize(), 2);
}

}  // namespace
