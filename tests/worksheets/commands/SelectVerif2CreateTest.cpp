// The choice of what to create (template 113) offscreen with clicks: the
// kind of every radio button, the general voucher's type and the kind 107
// of "Specifikation Interna mellanhavanden", the questions for the types
// with worksheets of their own, a second worksheet of kind 103 refused, the
// list only with the general voucher, a double click creating, kinds
// without a class greyed, and the picture CreateDialog.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <map>

#include "MouseDoubleClick.h"
#include "model/GroupTestSupport.h"
#include "model/services/GroupServices.h"
#include "uiframework/text/QtText.h"
#include "worksheets/WorksheetWindowTest.h"
#include "worksheets/commands/SelectVerif2Create.h"

namespace {

class SelectVerif2CreateTest : public wstest::WorksheetWindowTest {
protected:
    // The base is set up first and torn down last. SetWorksheetClass hands back the factory it
    // replaces, and that one is kept per kind for TearDown.
    void SetUp() override {
        WorksheetWindowTest::SetUp();
        // Every worksheet kind has a class here, the general voucher its own.
        for (int typ : kFakeKinds)
            m_previous[typ] = SetWorksheetClass(typ, [typ](bool) { return std::make_unique<modeltest::TestWorksheet>(typ); });
    }
    // The factories are registered by kind outside the fixture, so they would otherwise reach the
    // tests that follow. A test that clears one of these kinds need not restore it: m_previous
    // holds what was there before SetUp, whatever the test has set since. The factories are moved
    // out, so the map is of no use after this.
    void TearDown() override {
        for (auto& [typ, factory] : m_previous) (void)SetWorksheetClass(typ, std::move(factory));
        WorksheetWindowTest::TearDown();
    }

    // The action has to be registered before DoModal, which does not return until the dialog has
    // ended. For the same reason an action must end the dialog itself, with EndDialog or with a
    // click that is accepted, and may capture the test's locals by reference.
    int Run(std::function<void(CSelectVerif2Create&)> action) {
        WhenShown<CSelectVerif2Create>(std::move(action));
        return dialog.DoModal();
    }
    // An id that is no button fails here with the id in the message. The ASSERT leaves this helper
    // only, and the calling action goes on.
    static void Click(CSelectVerif2Create& shown, int id) {
        auto* button = qobject_cast<QAbstractButton*>(shown.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        // The click lands four pixels from the left edge at half height, on the indicator. A radio
        // button in Qt reacts only over its indicator and label, so the middle of a wide button
        // with a short text could miss.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    }
    // The list entry of the type's name, clicked (or double-clicked).
    static void ChooseType(CSelectVerif2Create& shown, const char* name, bool doubleClick = false) {
        // The entry is looked up by its text, so a test does not depend on its position. The index
        // stays -1 when no entry has the name, and the ASSERT then stops before a rectangle is
        // asked for.
        CPList& list = shown.GetTypeList();
        int index = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetEntryText(i) == name) index = i;
        ASSERT_GE(index, 0) << name;
        QRect rect;
        // The rectangle is in the viewport's coordinates, which is why both kinds of click go to
        // list.viewport() and not to the list itself.
        ASSERT_GE(list.GetItemRect(index, rect), 0);
        if (doubleClick)
            UserDoubleClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        else
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    // kTypBilGen is not listed since the general voucher has a class of its own, and kTypBilaga is
    // not since it hangs on the attachment store and not on a factory set here.
    static constexpr int kFakeKinds[] = {CDocTempl::kTypBilDB, CDocTempl::kTypBilForvarv, CDocTempl::kTypBilAvstEK,
                                         CDocTempl::kTypBilBerFrEK, CDocTempl::kTypBilDbSamkm,
                                         CDocTempl::kTypBilIntMellHav};
    // After Run it holds the choice of the latest run. A cancelled first run leaves both GetKind
    // and GetElimTyp at -1.
    CSelectVerif2Create dialog{frame.get()};

private:
    // Kind to the factory that was registered before SetUp.
    std::map<int, CWorksheetFactory> m_previous;
};

// The general voucher is checked from the start, yet no type is selected, so OK straight away is
// not enough to create. Cancelling must leave the results at -1.
TEST_F(SelectVerif2CreateTest, ItOpensOnTheGeneralVoucherWithTheTypesInListOrder) {
    EXPECT_EQ(Run([](CSelectVerif2Create& shown) {
                  EXPECT_EQ(shown.windowTitle(), u"Skapa samtrakverifikation/dokument");
                  EXPECT_EQ(shown.GetCheckedRadio(), CSelectVerif2Create::IDC_CREATE_GENERELL);
                  CPList& list = shown.GetTypeList();
                  // An ASSERT, since the entry at index 13, the last of 14, is read below.
                  ASSERT_EQ(list.GetCount(), 14);
                  EXPECT_EQ(list.GetEntryText(0), "Div. interna mellanhavanden");
                  EXPECT_EQ(list.GetEntryText(13), "Specifikation Interna mellanhavanden");
                  EXPECT_EQ(list.GetCurSel(), -1);
                  EXPECT_EQ(shown.focusWidget(), &list);
                  shown.EndDialog(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(dialog.GetKind(), -1);
    EXPECT_EQ(dialog.GetElimTyp(), -1);
}

// The five kinds with radio buttons of their own need no type from the list, so GetElimTyp must be
// -1 after each. For the shares case the click on IDC_CREATE_DB and OK give IDOK, kind 100 and
// type -1.
TEST_F(SelectVerif2CreateTest, EachRadioChoosesItsKind) {
    struct RadioCase {
        const char* name;
        int radio;
        int kind;
    };
    const RadioCase cases[] = {
        {"acquisition analysis", CSelectVerif2Create::IDC_CREATE_FORVARV, 101},
        {"elimination of shares", CSelectVerif2Create::IDC_CREATE_DB, 100},
        {"sale of a subsidiary", CSelectVerif2Create::IDC_CREATE_DBSAMKM, 104},
        {"equity reconciliation", CSelectVerif2Create::IDC_CREATE_AVSTEK, 102},
        {"free equity", CSelectVerif2Create::IDC_CREATE_BERFREK, 103},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                      Click(shown, c.radio);
                      EXPECT_EQ(shown.GetCheckedRadio(), c.radio);
                      Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
                  }),
                  IDOK);
        EXPECT_EQ(dialog.GetKind(), c.kind);
        EXPECT_EQ(dialog.GetElimTyp(), -1);
        // The static mapping must agree with what the dialog returned for the same button.
        EXPECT_EQ(CSelectVerif2Create::KindOfRadio(c.radio), c.kind);
    }
    // The button for one's own documents is asked through the mapping alone, because it is greyed
    // without an attachment store. An id that is no radio button, such as IDOK, maps to -1.
    EXPECT_EQ(CSelectVerif2Create::KindOfRadio(CSelectVerif2Create::IDC_CREATE_BILAGA), 106);
    EXPECT_EQ(CSelectVerif2Create::KindOfRadio(IDOK), -1);
}

// With the general voucher checked, the kind follows from the type: "Omklassificeringar" gives
// type 201 and kind 105, while "Specifikation Interna mellanhavanden" gives type 208 and kind 107.
// The radio button stays the same throughout, so a caller has to read GetKind and not infer it
// from the button.
TEST_F(SelectVerif2CreateTest, AGeneralVoucherTakesTheTypeAndItsKind) {
    struct TypeCase {
        const char* type;
        int id;
        int kind;
    };
    const TypeCase cases[] = {
        {"Omklassificeringar", 201, 105},
        {"Div. interna mellanhavanden", 103, 105},
        {"Specifikation Interna mellanhavanden", 208, 107},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                      ChooseType(shown, c.type);
                      Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
                  }),
                  IDOK);
        EXPECT_EQ(dialog.GetKind(), c.kind);
        EXPECT_EQ(dialog.GetElimTyp(), c.id);
    }
}

TEST_F(SelectVerif2CreateTest, TheTypesWithWorksheetsOfTheirOwnAskAndNoKeepsTheChoice) {
    struct AskCase {
        const char* type;
        int id;
        const char* question;
    };
    // Type id 0 belongs to a real type here, so "no type" must be told by -1 and not by a test for
    // zero.
    const AskCase cases[] = {
        {"Förvärvseliminering", 0,
         "En specialanpassad samtrakverifikation för förvärvseliminering finns att skapa under benämningen Eliminering "
         "av dotterföretagsaktier.\n\nFortsätt ändå?"},
        {"Försäljning av dotterföretag", 203,
         "En specialanpassad samtrakverifikation för försäljning av dotterföretag finns att skapa under benämningen "
         "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde.\n\nFortsätt ändå?"},
    };
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                      ChooseType(shown, c.type);
                      // The boxes gather over the rounds. The question asked again for "Ja" in the
                      // first round would still be recorded in the second and upset the count of
                      // one.
                      messages.boxes.clear();
                      messages.QueueAnswer(2);  // "Nej"
                      Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
                      ASSERT_EQ(messages.boxes.size(), 1u);
                      EXPECT_EQ(messages.boxes[0].text, c.question);
                      EXPECT_EQ(messages.boxes[0].captions, "&Ja;&Nej");
                      // The dialog and the choice stay.
                      EXPECT_TRUE(shown.isVisible());
                      EXPECT_EQ(shown.GetTypeList().GetSelText(), c.type);
                      EXPECT_EQ(shown.GetCheckedRadio(), CSelectVerif2Create::IDC_CREATE_GENERELL);
                      // "Nej" was used up by the first click, so the second OK needs an answer of
                      // its own.
                      messages.QueueAnswer(1);  // "Ja"
                      Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
                  }),
                  IDOK);
        // Going on after the question makes an ordinary general voucher, kind 105, and does not
        // switch to the special kind the question points to.
        EXPECT_EQ(dialog.GetKind(), 105);
        EXPECT_EQ(dialog.GetElimTyp(), c.id);
    }
}

// A refused OK shows one message, leaves the dialog open and puts the focus in the list, where the
// choice is to be made. The action therefore has to cancel at the end, and the kind is still -1.
TEST_F(SelectVerif2CreateTest, WithoutATypeTheGeneralVoucherIsRefused) {
    EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                  Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
                  ASSERT_EQ(messages.boxes.size(), 1u);
                  EXPECT_EQ(messages.boxes[0].text, "Elimineringstyp måste anges");
                  EXPECT_TRUE(shown.isVisible());
                  EXPECT_EQ(shown.focusWidget(), &shown.GetTypeList());
                  shown.EndDialog(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(dialog.GetKind(), -1);
}

TEST_F(SelectVerif2CreateTest, ASecondFreeEquityWorksheetIsRefused) {
    // The worksheet goes into the group's store before the dialog runs, since the refusal rests on
    // what the store holds.
    ASSERT_NE(CreateWorksheet(CDocTempl::kTypBilBerFrEK, false, &group->m_DocHant), nullptr);
    EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                  Click(shown, CSelectVerif2Create::IDC_CREATE_BERFREK);
                  Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
                  ASSERT_EQ(messages.boxes.size(), 1u);
                  EXPECT_EQ(messages.boxes[0].text,
                            "Blanketten Beräkning av fritt eget kapital i samtraken finns redan. Ytterligare blanketter "
                            "av detta slag kan inte skapas.");
                  EXPECT_TRUE(shown.isVisible());
                  // Another kind still goes through.
                  Click(shown, CSelectVerif2Create::IDC_CREATE_AVSTEK);
                  Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
              }),
              IDOK);
    // The kind is the 102 chosen afterwards; the refused 103 has left no trace in the result.
    EXPECT_EQ(dialog.GetKind(), 102);
}

// The list follows the radio buttons both ways: greyed when another kind is checked, usable again
// when the general voucher is. The double click then has to do both steps, choosing type 200 and
// ending with IDOK, without a click on OK.
TEST_F(SelectVerif2CreateTest, TheListServesTheGeneralVoucherOnlyAndADoubleClickCreates) {
    EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                  QWidget* list = shown.GetDlgItem(CSelectVerif2Create::IDC_CREATE_TYPES);
                  EXPECT_TRUE(list->isEnabled());
                  Click(shown, CSelectVerif2Create::IDC_CREATE_FORVARV);
                  EXPECT_FALSE(list->isEnabled());
                  Click(shown, CSelectVerif2Create::IDC_CREATE_GENERELL);
                  EXPECT_TRUE(list->isEnabled());
                  ChooseType(shown, "Internvinst i lager", true);
              }),
              IDOK);
    EXPECT_EQ(dialog.GetKind(), 105);
    EXPECT_EQ(dialog.GetElimTyp(), 200);
}

TEST_F(SelectVerif2CreateTest, AKindWithoutItsClassIsGreyed) {
    (void)SetWorksheetClass(CDocTempl::kTypBilAvstEK, {});
    // The dialog object was built before the class was taken away, so this also shows that
    // availability is read when the dialog is shown and not when the object is constructed.
    EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                  EXPECT_FALSE(shown.GetDlgItem(CSelectVerif2Create::IDC_CREATE_AVSTEK)->isEnabled());
                  EXPECT_TRUE(shown.GetDlgItem(CSelectVerif2Create::IDC_CREATE_BERFREK)->isEnabled());
                  EXPECT_TRUE(shown.GetDlgItem(CSelectVerif2Create::IDC_CREATE_GENERELL)->isEnabled());
                  // Without the attachment store there are no documents of one's own.
                  EXPECT_FALSE(shown.GetDlgItem(CSelectVerif2Create::IDC_CREATE_BILAGA)->isEnabled());
                  shown.EndDialog(IDCANCEL);
              }),
              IDCANCEL);
    // The class installed later lights the kind up.
    (void)SetWorksheetClass(CDocTempl::kTypBilAvstEK,
                            [](bool) { return std::make_unique<modeltest::TestWorksheet>(CDocTempl::kTypBilAvstEK); });
    // The answer comes from the current registration, with no dialog open.
    EXPECT_TRUE(CSelectVerif2Create::IsKindAvailable(CDocTempl::kTypBilAvstEK));
}

TEST_F(SelectVerif2CreateTest, DocumentsOfOnesOwnNeedTheAttachmentStore) {
    // Answers that it is available and inherits the rest of COLEHandler, which is enough for the
    // dialog to offer the kind.
    class AvailableAttachments : public COLEHandler {
    public:
        using COLEHandler::COLEHandler;
        bool IsAvailable() const override { return true; }
    };
    // The factory must be in place before the group is built again below, and the one it replaces
    // is kept to be put back at the end.
    const COLEHandlerFactory previous =
        SetOLEHandlerFactory([](int kind) { return std::make_unique<AvailableAttachments>(kind); });
    // The store comes with the group.
    group->Clear();
    // The old group is destroyed before the new one is made. The assignment below would by itself
    // construct the new group while the old one still lived.
    group.reset();
    group = std::make_unique<CSamtrakData>();
    shippedgroup::BuildShippedGroup(*group, "RrkTab.mal", "BrTab.mal", 1, 2);
    EXPECT_TRUE(CSelectVerif2Create::IsKindAvailable(CDocTempl::kTypBilaga));
    EXPECT_EQ(Run([&](CSelectVerif2Create& shown) {
                  Click(shown, CSelectVerif2Create::IDC_CREATE_BILAGA);
                  Click(shown, CSelectVerif2Create::IDC_CREATE_OK);
              }),
              IDOK);
    EXPECT_EQ(dialog.GetKind(), 106);
    (void)SetOLEHandlerFactory(previous);
}

// The list shows its longest type name whole, the buttons stay right of it
// and everything stays inside the dialog.
TEST_F(SelectVerif2CreateTest, TheTypeListIsWideEnoughForItsLongestName) {
    (void)Run([](CSelectVerif2Create& shown) {
        Drain();
        CPList& list = shown.GetTypeList();
        ASSERT_GT(list.GetCount(), 0);
        const QFontMetrics metrics(list.font());
        // Widths are measured in the list's own font, and the longest name is the widest in
        // pixels, not the one with the most characters.
        int widest = 0;
        CString longest;
        for (int i = 0; i < list.GetCount(); ++i) {
            const int width = metrics.horizontalAdvance(ToQString(list.GetEntryText(i)));
            if (width > widest) {
                widest = width;
                longest = list.GetEntryText(i);
            }
        }
        EXPECT_TRUE(longest == "Internvinst vid försäljning av anläggningstillgång") << ToQString(longest).toStdString();
        // An entry's text is drawn from one pixel in to two short of its
        // right edge.
        for (int i = 0; i < list.GetCount(); ++i) {
            QRect entry;
            ASSERT_GE(list.GetItemRect(i, entry), 0);
            // One pixel on the left and two on the right make the 3: a text 200 pixels wide needs
            // an entry of at least 203.
            EXPECT_GE(entry.width() - 3, metrics.horizontalAdvance(ToQString(list.GetEntryText(i))))
                << list.GetEntryText(i).str();
        }
        // The entries alone would not do: they could be wide enough and still be cut off by a
        // narrower viewport.
        EXPECT_GE(list.viewport()->width() - 3, widest);
        // The other limit: the list may not grow past the width the dialog itself says it needs.
        EXPECT_LE(list.width(), shown.GetTypeListNeededWidth());
        // The casts give the braces one common type, which the loop needs to deduce its list.
        for (int id : {static_cast<int>(CSelectVerif2Create::IDC_CREATE_OK), static_cast<int>(IDCANCEL), 57670}) {
            const QWidget* button = shown.GetDlgItem(id);
            ASSERT_NE(button, nullptr) << id;
            // QRect::right() is the last column inside the rectangle. With a list at x 10 and 200
            // wide it is 209, so a button at 210 passes and one at 209 overlaps.
            EXPECT_GT(button->x(), list.geometry().right()) << id;
            EXPECT_TRUE(shown.rect().contains(button->geometry())) << id;
        }
        EXPECT_TRUE(shown.rect().contains(list.geometry()));
        shown.EndDialog(IDCANCEL);
    });
}

// One kind loses its class and one type is chosen first, so that the picture shows a greyed button
// and a selected entry as well.
TEST_F(SelectVerif2CreateTest, ThePicture) {
    (void)SetWorksheetClass(CDocTempl::kTypBilDbSamkm, {});
    (void)Run([](CSelectVerif2Create& shown) {
        ChooseType(shown, "Internvinst i lager");
        // Every control lies inside the dialog.
        for (QWidget* ctrl : shown.GetCtrls())
            EXPECT_TRUE(shown.rect().contains(ctrl->geometry())) << FromQString(ctrl->objectName()).str();
        Drain();
        // save returns false when the file cannot be written, which fails the test.
        EXPECT_TRUE(shown.grab().save(BasesTest::PicturePath("CreateDialog.png"), "PNG"));
        shown.EndDialog(IDCANCEL);
    });
}

}  // namespace
