// The standard-document dialog (808) offscreen with real clicks and keys:
// the listing (hidden documents, indentation, level 5 left out, existing
// documents ticked), ticks that reach sub-documents and parents, the
// refusal to untick an existing document, the search with wrap, mode 1
// through a scripted report-type dialog, read-only, and the creation it
// starts; the picture dialog_808.png.
#include <gtest/gtest.h>

#include <QTest>

#include "MouseDoubleClick.h"
#include "GuiTestApp.h"
#include "annualreport/document/StandardDocs.h"
#include "areditor/standard/ArSDlg.h"
#include "areditor/standard/StandardTestSupport.h"
#include "model/services/GroupDialogs.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"

namespace {

using namespace areditortest;

// The report-type dialog's answer, as the user gives it.
class ArSDlgScriptedStorlek : public CStorlekDialogUi {
public:
    // Calls are counted before the answer is given, so a test can tell a dialog that was declined
    // from one that was not shown. A refusal returns before choice is written, which leaves the
    // caller's values untouched.
    bool AskStorlek(void*, Choice& choice) override {
        ++asked;
        if (!ok) return false;
        choice.arsredovisning = true;
        choice.stor = stor;
        return true;
    }
    bool ok = true;
    bool stor = true;
    int asked = 0;
};

class ArSDlgTest : public StandardTest {
protected:
    // The read-write flag and the registered report-type dialog live outside the fixture, so the
    // old value of each is kept for TearDown. The flag is 1 for all tests here; the read-only case
    // is reached through group.m_bLastAR instead.
    void SetUp() override {
        EnsureGuiApp();
        StandardTest::SetUp();
        readWrite = GroupKHAppData().m_bReadWrite;
        GroupKHAppData().m_bReadWrite = 1;
        previous = SetStorlekDialogUi(&storlek);
    }
    // The registered pointer refers to the member storlek, so the previous one must be back in
    // place before this fixture is destroyed.
    void TearDown() override {
        SetStorlekDialogUi(previous);
        GroupKHAppData().m_bReadWrite = readWrite;
        StandardTest::TearDown();
    }
    // The action is handed over before DoModal, because DoModal returns only when the dialog has
    // closed. Each action therefore ends with a click on Cancel or Create, and the result is the
    // one the dialog closed with.
    int Run(int mode, std::function<void(CArSDlg&)> action) {
        CArSDlg dialog(ctrl, mode);
        RunOnModal<CArSDlg>(std::move(action), IDCANCEL);
        return dialog.DoModal();
    }
    // OpenStandardDocuments with the action on 808 once it shows (none:
    // 808 is not expected to show).
    bool RunOpen(std::function<void(CArSDlg&)> action) {
        if (action) RunOnModal<CArSDlg>(std::move(action), IDCANCEL);
        return OpenStandardDocuments(nullptr, ctrl);
    }
    // A missing control ends only this helper, since ASSERT_NE returns from the function it stands
    // in; the test records the failure and goes on.
    static void Click(CArSDlg& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(nullptr, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    }
    // The box is found from the row's rectangle, so the click lands on the tick itself and not on
    // the text. The click goes to the viewport, the widget that receives a list's mouse events.
    static void ClickBox(CArSDlg& dialog, int entry) {
        CPCheckList& list = dialog.GetList();
        QRect rect;
        list.GetItemRect(entry, rect);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.GetCheckBoxRect(rect).center());
        QApplication::processEvents();
    }
    static std::string Lines(CArSDlg& dialog) {
        std::string lines;
        CPCheckList& list = dialog.GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            std::string text = list.GetListModel().GetText(i).str();
            // The indent is a non-breaking space followed by spaces, so both characters are
            // stripped: "\xA0      Not" becomes "Not". A line of nothing but indent gives npos,
            // and erase then empties it.
            text.erase(0, text.find_first_not_of("\xA0 "));
            lines += (i ? "|" : "") + text;
        }
        return lines;
    }
    // One digit for each entry in list order, so a digit's position is the entry's index:
    // "000010000" means that only entry 4 is ticked.
    static std::string Ticks(CArSDlg& dialog) {
        std::string ticks;
        for (int i = 0; i < dialog.GetList().GetCount(); ++i) ticks += dialog.GetList().GetCheck(i) ? '1' : '0';
        return ticks;
    }

    ArSDlgScriptedStorlek storlek;
    CStorlekDialogUi* previous = nullptr;
    int readWrite = 0;
};

// The name must match in full but in either case, Ä and ä included: one trailing space is enough
// to make a hidden name an offered one. An empty name is offered.
TEST(ArSDlgTextTest, HiddenDocumentsAndTheIndentOfALine) {
    struct HiddenCase {
        const char* text;
        bool hidden;
    };
    const HiddenCase cases[] = {
        {"Förkortad resultaträkning", true},       {"FÖRKORTAD RESULTATRÄKNING", true},
        {"Resultaträkning, funktionsindelad", true}, {"resultaträkning, FUNKTIONSINDELAD", true},
        {"Resultaträkning", false},                {"Förkortad resultaträkning ", false},
        {"", false},
    };
    for (const HiddenCase& c : cases) EXPECT_EQ(c.hidden, !IsOfferedStandardDoc(c.text, 1)) << c.text;
    EXPECT_EQ("Noter", StandardDocLine("Noter", 1).str());
    // Level 1 has no indent; below it the indent is one non-breaking space and six spaces for each
    // level under the first. Level 3 gives 1 + 2 * 6 = 13 characters, which is the whole length
    // when the name is empty.
    EXPECT_EQ("\xA0      Not", StandardDocLine("Not", 2).str());
    EXPECT_EQ("\xA0            Not", StandardDocLine("Not", 3).str());
    EXPECT_EQ(13, StandardDocLine("", 3).GetLength());
}

TEST_F(ArSDlgTest, TheListShowsFourLevelsIndentedWithoutHiddenDocumentsAndTicksExistingOnes) {
    const int result = Run(0, [&](CArSDlg& dialog) {
        // Of the template, "Djupt", "Förkortad resultaträkning", "Bara K2" and "XBRL-uppgifter"
        // are missing here, and the ordinary sub-document under the XBRL chapter is left out with
        // its parent. The other tests use the entry numbers 0 to 8 of this order.
        EXPECT_EQ("Förvaltningsberättelse|Verksamheten|Händelser|Detalj|Balansräkning|Noter|"
                  "Balansräkning, not|Stora företag|Små företag",
                  Lines(dialog));
        EXPECT_EQ("000010000", Ticks(dialog)) << "Balansräkning exists";
        EXPECT_EQ("\xA0            Händelser", dialog.GetList().GetListModel().GetText(2).str());
        EXPECT_EQ(4, dialog.GetLevel(3));
        // List index and tree index agree up to Detalj. Djupt then takes tree index 4, so
        // Balansräkning is entry 4 in the list but 5 in the tree.
        EXPECT_EQ(3, dialog.GetTreeIndex(3));
        EXPECT_EQ(5, dialog.GetTreeIndex(4)) << "Djupt (level 5) is in the tree, not in the list";
        EXPECT_TRUE(dialog.GetDlgItem(CArSDlg::IDC_ARS_CREATE)->isEnabled());
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0, storlek.asked) << "mode 0 asks no report type";
}

TEST_F(ArSDlgTest, TickingALevelThreeEntryTicksItsParentsAndItsChildren) {
    Run(0, [&](CArSDlg& dialog) {
        // Entry 2 brings in its parents 1 and 0 and its sub-document 3; the 1 at position 4 is the
        // existing Balansräkning. The later clicks build on these ticks, so their order matters.
        ClickBox(dialog, 2);  // Händelser
        EXPECT_EQ("111110000", Ticks(dialog));
        ClickBox(dialog, 1);  // Verksamheten off: its sub-documents too, its parent stays
        EXPECT_EQ("100010000", Ticks(dialog));
        // Only the parent at position 5, Noter, is added to the clicked entry; the chapter ticked
        // earlier is not affected.
        ClickBox(dialog, 6);  // Balansräkning, not
        EXPECT_EQ("100011100", Ticks(dialog));
        EXPECT_TRUE(messages.boxes.empty());
        Click(dialog, IDCANCEL);
    });
}

TEST_F(ArSDlgTest, AnExistingDocumentCannotBeUntickedAndTheMessageSaysSo) {
    Run(0, [&](CArSDlg& dialog) {
        ClickBox(dialog, 4);
        EXPECT_EQ("000010000", Ticks(dialog)) << "the tick is put back";
        ASSERT_EQ(1u, messages.boxes.size());
        EXPECT_EQ("Du kan inte ta bort skapade standarddokument i dialogen.", messages.boxes[0].text.str());
        // A double click on the text toggles too, and is refused the same way.
        CPCheckList& list = dialog.GetList();
        QRect rect;
        list.GetItemRect(4, rect);
        // Ten pixels in from the right edge is well clear of the tick box, so this tests the
        // double click on the row and not two clicks on the box.
        UserDoubleClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 10, rect.center().y()));
        QApplication::processEvents();
        EXPECT_EQ("000010000", Ticks(dialog));
        EXPECT_EQ(2u, messages.boxes.size());
        // A double click on a missing document ticks it.
        list.GetItemRect(7, rect);
        UserDoubleClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 10, rect.center().y()));
        QApplication::processEvents();
        // The double click counts as one toggle: two would have left entry 7 unticked.
        EXPECT_EQ("000010010", Ticks(dialog));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(ArSDlgTest, TheSearchFindsTheNextEntryAndWrapsToTheTop) {
    Run(0, [&](CArSDlg& dialog) {
        CPEdit& search = dialog.GetSearchEdit();
        search.setFocus();
        // Only entries 4 and 6 contain "balans", so the two clicks on Next below go from 4 to 6
        // and back to 4.
        QTest::keyClicks(&search, "balans");
        QApplication::processEvents();
        EXPECT_EQ(4, dialog.GetList().GetCurSel()) << "Balansräkning";
        Click(dialog, CArSDlg::IDC_ARS_NEXT);
        EXPECT_EQ(6, dialog.GetList().GetCurSel()) << "Balansräkning, not";
        Click(dialog, CArSDlg::IDC_ARS_NEXT);
        EXPECT_EQ(4, dialog.GetList().GetCurSel()) << "wrapped to the top";
        // "Ä" folds with "ä": the search compares in upper case.
        search.selectAll();
        QTest::keyClicks(&search, QStringLiteral("HÄNDELSER"));
        QApplication::processEvents();
        EXPECT_EQ(2, dialog.GetList().GetCurSel());
        search.selectAll();
        QTest::keyClick(&search, Qt::Key_Delete);
        // The match may lie inside a word: entry 0, Förvaltningsberättelse, has its "s" in the
        // middle. A search going on from entry 2 would have stopped at Händelser or Balansräkning,
        // which also hold an "s", so 0 shows the restart.
        QTest::keyClicks(&search, "s");
        QApplication::processEvents();
        EXPECT_EQ(0, dialog.GetList().GetCurSel()) << "after the text was emptied the search starts at the top";
        QTest::keyClicks(&search, "xyz");
        EXPECT_EQ(0, dialog.GetList().GetCurSel()) << "nothing found: the selection stays";
        Click(dialog, IDCANCEL);
    });
}

TEST_F(ArSDlgTest, CreateMarksParentsOrSubtreesAndTheCreationFollows) {
    EXPECT_TRUE(RunOpen([&](CArSDlg& dialog) {
        ClickBox(dialog, 3);  // Detalj, level 4: with its parents ticked
        ClickBox(dialog, 7);  // Stora företag
        // Taken after the ticks and before Create, which closes the dialog.
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/dialog_808.png"), "PNG"));
        Click(dialog, CArSDlg::IDC_ARS_CREATE);
    }));
    EXPECT_EQ("Förvaltningsberättelse Balansräkning Stora företag", RubNames(Data()))
        << "at their template places";
    const CReportRub* chapter = Data().GetRub(0);
    // The count is asserted before the walk down through Verksamheten and Händelser to Detalj,
    // since the next line relies on these levels being there.
    ASSERT_EQ(1, chapter->GetSubRubCount());
    const CReportRub* detail = chapter->GetSubRub(0)->GetSubRub(0)->GetSubRub(0);
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ("Djupt", SubRubNames(*detail)) << "a level-4 document takes its sub-documents along";
    EXPECT_EQ(1, DataModified());
}

TEST_F(ArSDlgTest, AConfirmedRunWithNothingTickedCreatesNothing) {
    EXPECT_TRUE(RunOpen([&](CArSDlg& dialog) {
        EXPECT_EQ("000010000", Ticks(dialog)) << "only the existing document";
        Click(dialog, CArSDlg::IDC_ARS_CREATE);
    }));
    EXPECT_EQ("Balansräkning", RubNames(Data()));
    EXPECT_EQ(0, DataModified());
    // No marks may stay behind in the tree, or a later run could pick them up.
    EXPECT_FALSE(ctrl.GetSTree().IsAnyMarked());
    EXPECT_FALSE(RunOpen([&](CArSDlg& dialog) { Click(dialog, IDCANCEL); }));

    // Without a report: no empty report is made either.
    report.DiscardData();
    EXPECT_TRUE(RunOpen([&](CArSDlg& dialog) {
        // The scripted answer is a large company, which ticks "Stora företag" by its condition, so
        // the ticks are cleared to get a confirmed run with nothing chosen.
        dialog.GetList().SetAllChecks(0);
        Click(dialog, CArSDlg::IDC_ARS_CREATE);
    }));
    EXPECT_TRUE(report.HasNoData());
}

TEST_F(ArSDlgTest, WithoutAReportTheReportTypeComesFirstAndItsChoiceTicksByCondition) {
    report.DiscardData();
    // A declined report type ends the run with false before 808 is opened, which is why no action
    // is passed here.
    storlek.ok = false;
    EXPECT_FALSE(RunOpen(nullptr));
    EXPECT_EQ(1, storlek.asked);
    EXPECT_TRUE(report.HasNoData());

    storlek.ok = true;
    storlek.stor = true;
    EXPECT_TRUE(RunOpen([&](CArSDlg& dialog) {
        // Only headings with a condition the group meets: "STORT", not
        // "LITET", in a large group.
        EXPECT_EQ("000000010", Ticks(dialog));
        Click(dialog, CArSDlg::IDC_ARS_CREATE);
    }));
    EXPECT_EQ(2, storlek.asked);
    ASSERT_FALSE(report.HasNoData());
    EXPECT_EQ("Stora företag", RubNames(Data()));
    EXPECT_EQ(1, group.m_bStortForetag);
}

TEST_F(ArSDlgTest, AReadOnlyReportDisablesCreateAndRefusesEveryTick) {
    group.m_bLastAR = 1;
    Run(0, [&](CArSDlg& dialog) {
        EXPECT_TRUE(dialog.IsReadOnly());
        EXPECT_FALSE(dialog.GetDlgItem(CArSDlg::IDC_ARS_CREATE)->isEnabled());
        // Entry 0 does not exist in the report and could otherwise be ticked, so the refusal comes
        // from the read-only state and not from the rule for existing documents.
        ClickBox(dialog, 0);
        EXPECT_EQ("000010000", Ticks(dialog));
        EXPECT_EQ(1u, messages.boxes.size());
        Click(dialog, IDCANCEL);
    });
    group.m_bLastAR = 0;
}

}  // namespace
