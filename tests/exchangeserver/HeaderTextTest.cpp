// The header text renames the library for as long as it is loaded: its own
// test program run (a suite of its own, so that no other test sees it).
#include "ExchangeFixture.h"

namespace exchangetest {
namespace {

// The header text holds for the whole library, every object and call after
// it: each test gives the library its own title back.
class ExchangeHeaderTest : public ExchangeTest {
protected:
    void TearDown() override {
        EXPECT_EQ(Api().SetHeaderText(handle, "XELD QAMExchange"), QAMEXCHANGE2_S_OK);
        ExchangeTest::TearDown();
    }
};

TEST_F(ExchangeHeaderTest, EveryBoxAndTheProgressDialogCarryTheHeaderText) {
    ASSERT_EQ(Api().SetHeaderText(handle, "Pelgo Samtrak"), QAMEXCHANGE2_S_OK);
    const auto data = MakeDataFolder(Sub("data"), "Bokslut", kClosing);
    const auto target = Sub("ut");
    {
        // Each script answers every box it sees: the first is gone before
        // the second call, so that each call's boxes are its own script's.
        DialogScript script;
        script.File(Dir(target) + "4711_2013");
        Out savePathOut;
        ASSERT_EQ(Send(true, data, Dir(target), 0, 0, savePathOut), QAMEXCHANGE2_S_OK);
        ASSERT_EQ(script.BoxTexts().size(), 1u);
        for (const SeenDialog& seen : script.Seen()) {
            if (!seen.fileDialog) {
                EXPECT_EQ(seen.title, "Pelgo Samtrak");
            }
        }
        EXPECT_EQ(script.ProgressTitles(), std::set<std::string>{"Pelgo Samtrak"});
    }
    // Another object of the library: the title stays.
    Handle other;
    DialogScript script2;
    const auto badName = temp.Path() / "4711.KTR";
    WriteFile(badName, "x");
    EXPECT_EQ(Api().ReceiveRevision(other, badName.c_str(), Dir(target).c_str()), QAMEXCHANGE2_E_ABORT);
    ASSERT_EQ(script2.Seen().size(), 1u);
    EXPECT_EQ(script2.Seen()[0].title, "Pelgo Samtrak");
}

}  // namespace
}  // namespace exchangetest
