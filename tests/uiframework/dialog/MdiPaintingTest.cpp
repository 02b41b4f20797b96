// Dialogs hosted in the frames of a workspace keep painting while the
// workspace swaps its maximised frames: the workspace holds drawing off
// around the swap, and a layout pass of a dialog that runs meanwhile must
// not leave the dialog held off after the workspace lets go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "uiframework/DialogFixtures.h"

namespace {

const PLayoutEntry kMdiPaintLayout[] = {
    {IDC_NOTE, 1, 1},
    {IDC_LIST, -1, 1},
    {IDOK, -1, -1},
    {IDCANCEL, -1, -1},
    {-1, 0, 0},
};

// A dialog with anchored controls, so that every size change of its frame
// runs a layout pass.
class MdiPaintDialog : public CPDialog {
public:
    MdiPaintDialog() : CPDialog(g_sampleTemplate) { SetLayoutTable(kMdiPaintLayout); }
};

class MdiPaintingTest : public ::testing::Test {
protected:
    MdiPaintingTest() {
        area.resize(900, 700);
        area.show();
        QApplication::processEvents();
    }
    ~MdiPaintingTest() override {
        for (const QPointer<QMdiSubWindow>& frame : frames) delete frame.data();
    }

    // A frame holding a created dialog, shown maximised as the program
    // shows its tables.
    QMdiSubWindow* OpenMaximised() {
        auto* dialog = new MdiPaintDialog;
        dialog->setParent(&area, Qt::Widget);
        EXPECT_TRUE(dialog->Create());
        EXPECT_TRUE(dialog->IsLayoutInitialised());
        QMdiSubWindow* frame = area.addSubWindow(dialog);
        frames.emplace_back(frame);
        frame->showMaximized();
        area.setActiveSubWindow(frame);
        QApplication::processEvents();
        return frame;
    }

    // Every dialog of every open frame paints: none is held off by its own
    // setting, and none is held off by inheritance from a frame that paints.
    void ExpectEveryDialogPaints() {
        for (QMdiSubWindow* frame : area.subWindowList()) {
            QWidget* dialog = frame->widget();
            ASSERT_NE(dialog, nullptr);
            SCOPED_TRACE(frame == area.activeSubWindow() ? "active frame" : "frame behind");
            EXPECT_TRUE(frame->updatesEnabled());
            EXPECT_FALSE(dialog->testAttribute(Qt::WA_ForceUpdatesDisabled));
            EXPECT_TRUE(dialog->updatesEnabled());
        }
    }

    QMdiArea area;
    std::vector<QPointer<QMdiSubWindow>> frames;
};

TEST_F(MdiPaintingTest, AWindowOpenedWhileAnotherIsMaximisedPaints) {
    OpenMaximised();
    OpenMaximised();
    ASSERT_EQ(area.subWindowList().size(), 2);
    ExpectEveryDialogPaints();
}

TEST_F(MdiPaintingTest, ActivatingTheFrameBehindAMaximisedOneKeepsBothPainting) {
    QMdiSubWindow* first = OpenMaximised();
    QMdiSubWindow* second = OpenMaximised();
    area.setActiveSubWindow(first);
    QApplication::processEvents();
    ASSERT_EQ(area.activeSubWindow(), first);
    ExpectEveryDialogPaints();
    area.setActiveSubWindow(second);
    QApplication::processEvents();
    ExpectEveryDialogPaints();
}

TEST_F(MdiPaintingTest, ClosingAMaximisedFrameLeavesTheOthersPainting) {
    OpenMaximised();
    OpenMaximised();
    QMdiSubWindow* preview = OpenMaximised();
    preview->close();
    delete preview;
    QApplication::processEvents();
    ASSERT_EQ(area.subWindowList().size(), 2);
    ExpectEveryDialogPaints();
}

// A window the caller held off on purpose stays held off through a layout
// pass: the pass gives back only what it took.
TEST_F(MdiPaintingTest, ALayoutPassKeepsADialogHeldOffByItsOwner) {
    QMdiSubWindow* frame = OpenMaximised();
    QWidget* dialog = frame->widget();
    dialog->setUpdatesEnabled(false);
    frame->showNormal();
    frame->resize(500, 400);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_ForceUpdatesDisabled));
    dialog->setUpdatesEnabled(true);
    EXPECT_TRUE(dialog->updatesEnabled());
}

}  // namespace
