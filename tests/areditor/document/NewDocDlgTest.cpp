// Dialog 804 with real clicks and keys offscreen.
#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include "GuiTestApp.h"
#include "areditor/content/ContentTestSupport.h"
#include "areditor/document/NewDocDlg.h"
#include "foundation/env/Message.h"

namespace {

// Drives a modal dialog from inside its own DoModal. The action is handed to RunOnModal first,
// because DoModal does not return until the dialog has closed; the result code and the choice are
// then read from the same, already closed object. The tests click through NewDocClick within the
// action and compare both values afterwards.
int RunNewDocDlg(const std::function<void(CARNewDokumentDlg&)>& action, int& choice) {
    CARNewDokumentDlg dialog;
    RunOnModal<CARNewDokumentDlg>(action, IDCANCEL);
    const int result = dialog.DoModal();
    choice = dialog.GetChoice();
    return result;
}

void NewDocClick(CARNewDokumentDlg& dialog, int id) {
    QWidget* button = dialog.GetDlgItem(id);
    ASSERT_NE(nullptr, button);
    // Qt takes a click on a radio button only on its indicator and label, so the point lies at the
    // left edge, at half height; the centre of a wide control could miss.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QApplication::processEvents();
}

TEST(NewDocDlgTest, TheChosenKindComesBackAfterOk) {
    EnsureGuiApp();
    struct ChoiceCase {
        int clicked;  // 0: none
        int choice;
    };
    const ChoiceCase cases[] = {
        {0, CARNewDokumentDlg::IDC_NEWDOC_STANDARD},
        {CARNewDokumentDlg::IDC_NEWDOC_NOTE, CARNewDokumentDlg::IDC_NEWDOC_NOTE},
        {CARNewDokumentDlg::IDC_NEWDOC_OWN, CARNewDokumentDlg::IDC_NEWDOC_OWN},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.clicked);
        int choice = 0;
        const int result = RunNewDocDlg(
            [&](CARNewDokumentDlg& dialog) {
                auto* first = qobject_cast<QRadioButton*>(dialog.GetDlgItem(CARNewDokumentDlg::IDC_NEWDOC_STANDARD));
                ASSERT_NE(nullptr, first);
                EXPECT_TRUE(first->isChecked()) << "the standard documents are chosen when it opens";
                // With 0 nothing is clicked, so the first case shows that OK alone gives the
                // preselected kind.
                if (c.clicked) NewDocClick(dialog, c.clicked);
                NewDocClick(dialog, CARNewDokumentDlg::IDC_NEWDOC_OK);
            },
            choice);
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(c.choice, choice);
    }
}

TEST(NewDocDlgTest, EscapeCancelsAndThePictureIsSaved) {
    EnsureGuiApp();
    int choice = 0;
    const int result = RunNewDocDlg(
        [&](CARNewDokumentDlg& dialog) {
            NewDocClick(dialog, CARNewDokumentDlg::IDC_NEWDOC_OWN);
            EXPECT_FALSE(contenttest::SavePicture(dialog, "dialog_804.png").isNull());
            // The key goes to the focused widget, as a real key would, and to the dialog when
            // nothing has the focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
            QApplication::processEvents();
        },
        choice);
    EXPECT_EQ(IDCANCEL, result);
}

}  // namespace
