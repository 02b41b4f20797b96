// The company table's "Förv.anal&ys ..." reaches the worksheets through the
// worksheet commands: whichever commands are registered, the opener the
// worksheets registered runs with the company's id; without one nothing
// happens.
#include <gtest/gtest.h>

#include <vector>

#include "shell/group/WorksheetCommands.h"

namespace {

// Commands of another library that say nothing about acquisition analyses.
class OtherWorksheetCommands : public CWorksheetCommands {};

TEST(WorksheetCommandsTest, TheAcquisitionAnalysisGoesToTheRegisteredOpener) {
    // Without an opener nothing happens.
    AcquisitionAnalysisOpener before = SetAcquisitionAnalysisOpener({});
    WorksheetCommands().OpenAcquisitionAnalysis(2);

    std::vector<int> opened;
    EXPECT_FALSE(SetAcquisitionAnalysisOpener([&opened](int id) { opened.push_back(id); }));
    WorksheetCommands().OpenAcquisitionAnalysis(2);
    OtherWorksheetCommands other;
    CWorksheetCommands* previous = SetWorksheetCommands(&other);
    WorksheetCommands().OpenAcquisitionAnalysis(3);
    (void)SetWorksheetCommands(previous);
    EXPECT_EQ(opened, (std::vector<int>{2, 3}));

    // Registering another gives the one before back.
    AcquisitionAnalysisOpener mine = SetAcquisitionAnalysisOpener(std::move(before));
    ASSERT_TRUE(mine);
    mine(4);
    EXPECT_EQ(opened, (std::vector<int>{2, 3, 4}));
}

}  // namespace
