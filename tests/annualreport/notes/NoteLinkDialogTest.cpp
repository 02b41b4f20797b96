// The note-link dialog (227) over a note heading of a report on the
// shipped group, through the heading's adapter, with real clicks: OK
// stores the ticked rows' unique ids and reference texts and marks the
// heading changed; "Avbryt", in the dialog or in its question, and the
// Escape key leave the definition and the flags as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include <memory>
#include <string>

#include "GuiTestApp.h"
#include "annualreport/ReportTestSupport.h"
#include "annualreport/notes/NoteLinkAdapter.h"
#include "import/arimport/KopplaNot2BrRr.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCheckList.h"

namespace {

using namespace reporttest;

class NoteLinkDialogTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        Row(group.m_pBrSamtrak, "Goodwill").m_strNotRef = "@GOODWILL";
        Row(group.m_pRrModer, "Summa rörelsekostnader").m_strNotRef = "@RÖRELSEKOSTNADER";
        goodwill = Id(group.m_pBrSamtrak, "Goodwill");
        kostnader = Id(group.m_pRrModer, "Summa rörelsekostnader");
        // The note in the group's data document: numbered, no rows yet.
        doc.Bind(&TestReport());
        doc.InsertRub(0, std::make_unique<CReportRub>(CString("Not Immateriella tillgångar")));
        note().m_nNoteMark = 1;
        doc.MarkAll();
        doc.Mark();
        ClearModifiedFlags();
    }
    void TearDown() override {
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        ShippedReportTest::TearDown();
    }
    CReportRub& note() { return *doc.GetRub(0); }

    // The dialog over the heading (none: no document yet), "A&lla" chosen.
    void Open(CReportRub* heading) {
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        adapter = std::make_unique<CRepNoteLinkAdapter>(heading);
        dialog = std::make_unique<CKopplaNot2BrRr>(*adapter, 0, 0);
        ASSERT_TRUE(dialog->Create());
        ShowActiveWindow(*dialog);
        Click(IDC_KOPPLA_NOT_ALLA);
    }
    void Click(int id) {
        QWidget* control = dialog->GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        QApplication::processEvents();
    }
    // A click on the box of the entry with the text; its tick afterwards.
    static int Toggle(CPCheckList& list, const char* text) {
        int entry = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetEntryText(i) == text) entry = i;
        EXPECT_GE(entry, 0) << text;
        list.SetTopIndex(entry);
        QApplication::processEvents();
        QRect rect;
        EXPECT_EQ(list.GetItemRect(entry, rect), 0) << text;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.GetCheckBoxRect(rect).center());
        QApplication::processEvents();
        return list.GetCheck(entry);
    }
    static void Tick(CPCheckList& list, const char* text) { EXPECT_EQ(Toggle(list, text), 1) << text; }
    void ExpectUnchanged() {
        EXPECT_EQ(note().GetNotDef().GetReferenceCount(), 0);
        EXPECT_EQ(note().GetNotDef().GetIdText(), "");
        EXPECT_EQ(note().m_nNoteMark, 1);
        EXPECT_FALSE(note().IsChanged());
        EXPECT_EQ(DataModified(), 0);
        EXPECT_EQ(TemplateModified(), 0);
    }

    CReportDoc doc{CString("ArDok")};
    std::unique_ptr<CRepNoteLinkAdapter> adapter;
    std::unique_ptr<CKopplaNot2BrRr> dialog;
    int goodwill = 0;
    int kostnader = 0;
};

TEST_F(NoteLinkDialogTest, TwoRowsTickedAndOkAreStoredInTheNote) {
    Open(&note());
    ASSERT_TRUE(dialog->GetDlgItem(IDC_KOPPLA_NOT_SAMTRAK)->isEnabled());
    Tick(dialog->GetSamtrakList(), "Goodwill");
    Tick(dialog->GetModerList(), "Summa rörelsekostnader");
    ExpectUnchanged();  // nothing before OK
    Click(IDC_KOPPLA_NOT_OK);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.boxes.empty());
    const CRepNotDef& def = note().GetNotDef();
    ASSERT_EQ(def.GetReferenceCount(), 2);
    EXPECT_EQ(def.GetReferenceId(0), goodwill);
    EXPECT_EQ(def.GetReferenceId(1), kostnader);
    EXPECT_EQ(def.GetReferenceText(), "@GOODWILL, @RÖRELSEKOSTNADER");
    EXPECT_EQ(def.GetIdText(), (std::to_string(goodwill) + ", " + std::to_string(kostnader)).c_str());
    EXPECT_TRUE(note().IsChanged());
    EXPECT_EQ(note().GetDisplayText(true), "Not Immateriella tillgångar*");
    EXPECT_EQ(DataModified(), 1);
    EXPECT_EQ(TemplateModified(), 0);
    EXPECT_EQ(note().m_nNoteMark, 1);

    // Opened again, the rows are marked; unticking one removes it.
    dialog->DestroyWindow();
    Open(&note());
    EXPECT_EQ(dialog->GetSamtrakList().GetCheckedCount(), 1);
    EXPECT_EQ(dialog->GetModerList().GetCheckedCount(), 1);
    EXPECT_EQ(Toggle(dialog->GetSamtrakList(), "Goodwill"), 0);
    Click(IDC_KOPPLA_NOT_OK);
    EXPECT_EQ(note().GetNotDef().GetReferenceText(), "@RÖRELSEKOSTNADER");
    EXPECT_FALSE(note().GetNotDef().HasReference(goodwill));
}

TEST_F(NoteLinkDialogTest, AvbrytAndEscapeLeaveTheNoteAsItWas) {
    // "Avbryt" after ticking.
    Open(&note());
    Tick(dialog->GetSamtrakList(), "Goodwill");
    Click(IDCANCEL);
    EXPECT_FALSE(dialog->isVisible());
    ExpectUnchanged();

    // OK with nothing ticked asks first; "Avbryt" there, then Escape.
    dialog->DestroyWindow();
    Open(&note());
    messages.QueueAnswer(2);
    Click(IDC_KOPPLA_NOT_OK);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    ExpectUnchanged();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    ExpectUnchanged();
}

TEST_F(NoteLinkDialogTest, UntickingTheNumberedNoteClearsTheNoteMark) {
    note().GetNotDef().AddReference(goodwill);
    ClearModifiedFlags();
    Open(&note());
    Click(IDC_KOPPLA_NOT_NUMRERAD);
    Click(IDC_KOPPLA_NOT_OK);
    EXPECT_EQ(note().m_nNoteMark, 0);
    EXPECT_TRUE(note().GetNotDef().HasReference(goodwill));
    EXPECT_EQ(DataModified(), 1);
    EXPECT_TRUE(note().IsChanged());
}

// The editor's callers run the dialog modally over a heading.
TEST_F(NoteLinkDialogTest, RunModallyOverAHeading) {
    CRepNoteLinkAdapter headingAdapter(&note());
    RunOnModal<CKopplaNot2BrRr>([this](CKopplaNot2BrRr& modal) {
        dialog.reset();
        QWidget* all = modal.GetDlgItem(IDC_KOPPLA_NOT_ALLA);
        QTest::mouseClick(all, Qt::LeftButton, Qt::NoModifier, all->rect().center());
        QApplication::processEvents();
        Tick(modal.GetModerList(), "Summa rörelsekostnader");
        QWidget* ok = modal.GetDlgItem(IDC_KOPPLA_NOT_OK);
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
    });
    EXPECT_TRUE(RunKopplaNot2BrRrDlg(headingAdapter, 0, 0));
    EXPECT_EQ(note().GetNotDef().GetReferenceText(), "@RÖRELSEKOSTNADER");
    EXPECT_TRUE(note().IsChanged());
}

// A document not created yet: the dialog offers nothing to tick, and the
// adapter of no heading answers as an empty one.
TEST_F(NoteLinkDialogTest, NoHeadingNoDocument) {
    Open(nullptr);
    EXPECT_FALSE(dialog->GetDlgItem(IDC_KOPPLA_NOT_SAMTRAK)->isEnabled());
    EXPECT_EQ(dialog->GetSamtrakList().GetCount(), 0);
    EXPECT_FALSE(adapter->Exists());
    EXPECT_FALSE(adapter->IsNumbered());
    EXPECT_FALSE(adapter->HasReference(static_cast<unsigned>(goodwill)));
    adapter->AddReference(static_cast<unsigned>(goodwill));
    adapter->SetModified();
    ExpectUnchanged();
    // A key beyond every row id is never referred to.
    CRepNoteLinkAdapter headingAdapter(&note());
    headingAdapter.AddReference(4000000000u);
    EXPECT_FALSE(headingAdapter.HasReference(4000000000u));
    ExpectUnchanged();
}

}  // namespace
