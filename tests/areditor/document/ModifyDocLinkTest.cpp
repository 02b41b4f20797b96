// "Koppl&a not ..." of the document dialog end to end on the shipped group:
// the note-link dialog opens over the heading being edited, a row ticked
// there is in the heading's note after OK and not after "Avbryt", and the
// dialog's link text names the row.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include "GuiTestApp.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/document/ReportRub.h"
#include "areditor/document/ModifyDocRules.h"
#include "import/arimport/KopplaNot2BrRr.h"
#include "uiframework/controls/PCheckList.h"

namespace {

using namespace reporttest;

class ModifyDocLinkTest : public ShippedReportTest {
protected:
    // A click on the box of the list entry with the text.
    static void ModifyDocLinkTick(CPCheckList& list, const char* text) {
        int entry = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetEntryText(i) == text) entry = i;
        ASSERT_GE(entry, 0) << text;
        list.SetTopIndex(entry);
        QApplication::processEvents();
        QRect rect;
        ASSERT_EQ(0, list.GetItemRect(entry, rect));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.GetCheckBoxRect(rect).center());
        QApplication::processEvents();
        EXPECT_EQ(1, list.GetCheck(entry)) << text;
    }
    static void ModifyDocLinkClick(CKopplaNot2BrRr& dialog, int id) {
        QWidget* control = dialog.GetDlgItem(id);
        ASSERT_NE(nullptr, control) << id;
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        QApplication::processEvents();
    }
    // Runs "Koppl&a not ..." ticking Goodwill and ending with the button.
    bool LinkGoodwill(CReportRub& heading, int endButton) {
        RunOnModal<CKopplaNot2BrRr>([endButton](CKopplaNot2BrRr& dialog) {
            ModifyDocLinkClick(dialog, IDC_KOPPLA_NOT_ALLA);
            ModifyDocLinkTick(dialog.GetSamtrakList(), "Goodwill");
            ModifyDocLinkClick(dialog, endButton);
        });
        return ModifyDocLinkNote(heading, false, false);
    }
};

TEST_F(ModifyDocLinkTest, ARowTickedInTheNoteLinkDialogIsStoredOnlyAfterOkAndShownAsTheLinkText) {
    EnsureGuiApp();
    const int goodwill = Id(group.m_pBrSamtrak, "Goodwill");
    CReportRub heading(CString("Not Immateriella tillgångar"));
    heading.m_nNoteMark = 1;
    EXPECT_EQ("", ModifyDocLinkedRows(heading).str());

    EXPECT_FALSE(LinkGoodwill(heading, IDCANCEL));
    EXPECT_EQ(0, heading.GetNotDef().GetReferenceCount());
    EXPECT_EQ("", ModifyDocLinkedRows(heading).str());

    EXPECT_TRUE(LinkGoodwill(heading, IDC_KOPPLA_NOT_OK));
    ASSERT_EQ(1, heading.GetNotDef().GetReferenceCount());
    EXPECT_EQ(goodwill, heading.GetNotDef().GetReferenceId(0));
    EXPECT_EQ("Goodwill", ModifyDocLinkedRows(heading).str());
}

}  // namespace
