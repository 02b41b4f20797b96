// "Gå till Grunduppgifter årsredovisning" in the real main window: 800
// ends, and only then does the main window run 33224, which opens the
// annual report's base-data dialog (recorded here through the setup's
// dialog hook).
#include <gtest/gtest.h>

#include <QTest>

#include "annualreport/controller/ArReportCtrl.h"
#include "areditor/controller/ArCtrl.h"
#include "areditor/standard/ArFieldDlg.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/GroupFrameSupport.h"
#include "uiframework/ModalHelpers.h"

namespace {

class ArFieldDlgFrameTest : public shelltest::GroupFrameTest {
protected:
    void SetUp() override {
        GroupFrameTest::SetUp();
        m_previous = SetupDialogs().runAnnualReportBaseData;
    }
    void TearDown() override {
        SetupDialogs().runAnnualReportBaseData = m_previous;
        GroupFrameTest::TearDown();
    }

    std::function<int(ArBaseDataChoice&, CKHAppData&)> m_previous;
};

TEST_F(ArFieldDlgFrameTest, GoingToTheCompanyDetailsEndsTheDialogAndTheMainWindowOpensThem) {
    Group().m_bOpen = 1;
    int opened = 0;
    bool fieldDialogGone = false;
    SetupDialogs().runAnnualReportBaseData = [&](ArBaseDataChoice&, CKHAppData&) {
        ++opened;
        fieldDialogGone = dynamic_cast<CArFieldDlg*>(QApplication::activeModalWidget()) == nullptr;
        return IDCANCEL;
    };
    // The frame takes the command once the dialog behind it is installed.
    AddGroupSetupHandlers(*frame);
    CArReportCtrl report{GetSamtrakData()};
    CArCtrl ctrl;
    ctrl.SetReportCtrl(&report);
    CArFieldDlg dialog(ctrl, false, true, frame.get(), frame.get());
    auto watch = WatchModal<CArFieldDlg>([](CArFieldDlg& shown) {
        QWidget* button = shown.GetDlgItem(CArFieldDlg::IDC_ARF_COMPANY);
        ASSERT_NE(nullptr, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(0, opened) << "not while 800 is still up";
    QCoreApplication::processEvents();
    EXPECT_EQ(1, opened);
    EXPECT_TRUE(fieldDialogGone);
}

}  // namespace
