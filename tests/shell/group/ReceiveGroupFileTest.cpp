// A received or restored closing checked through the main window: data
// files written by the model's writer at the current version are left as
// they are, files of older versions (as the program years of those versions
// wrote them) are opened, converted and saved in the current version.
#include <gtest/gtest.h>

#include <string>

#include "model/GroupFileBuilder.h"
#include "model/data/DataFile.h"
#include "shell/GroupFrameSupport.h"
#include "shell/group/GroupFolderOps.h"

namespace {

using shelltest::GroupFrameTest;

// The first ten bytes of a data file of the current version: the magic
// text as the typed stream writes it, then the version 115.
const std::string kCurrentStart("\x03\x00QZX\x00\x73\x00\x00\x00", 10);

class ReceiveGroupFileTest : public GroupFrameTest {
protected:
    // A closing whose data file holds the bytes (its folder in folder form).
    CString WriteClosing(const CString& name, const modeltest::Bytes& bytes) {
        std::filesystem::create_directories(NativeGroup(name) + "/bin");
        TempFolder::WriteAll(DataFile(name), bytes);
        return groups.Cp1252() + name + "/";
    }
};

TEST_F(ReceiveGroupFileTest, AFileOfTheCurrentVersionIsLeftAsItIs) {
    const CString folder = WriteGroup("Mottaget");
    ASSERT_EQ(TempFolder::ReadText(DataFile("Mottaget")).substr(0, 10), kCurrentStart);
    const auto before = Snapshot("Mottaget");
    messages.boxes.clear();
    EXPECT_TRUE(ReceiveGroupFile(frame->GroupOps(), folder));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(Snapshot("Mottaget"), before);
    EXPECT_FALSE(app->IsGroupOpen());
    EXPECT_EQ(GetReadFileVersion(), -1);
}

TEST_F(ReceiveGroupFileTest, FilesOfOlderVersionsAreConvertedFromVersion79Down) {
    struct Case {
        const char* name;
        int version;
        bool converted;
    };
    const Case cases[] = {
        {"version 80 needs nothing", 80, false},
        {"version 79 is converted", 79, true},
        {"version 8 is converted", 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString name = CString("Gammal ") + CString(std::to_string(c.version));
        const modeltest::Bytes stored = modeltest::BuildGroupFile(c.version);
        const CString folder = WriteClosing(name, stored);
        messages.boxes.clear();
        // The question of an older program year is answered "&Öppna ändå".
        if (c.converted) messages.QueueAnswer(1);
        EXPECT_TRUE(ReceiveGroupFile(frame->GroupOps(), folder));
        EXPECT_FALSE(app->IsGroupOpen());
        EXPECT_EQ(GetReadFileVersion(), -1);
        const std::string now = TempFolder::ReadText(DataFile(name));
        if (!c.converted) {
            EXPECT_EQ(now, std::string(stored.begin(), stored.end()));
            EXPECT_TRUE(messages.boxes.empty());
            continue;
        }
        EXPECT_EQ(now.substr(0, 10), kCurrentStart);
        std::vector<std::string> captions;
        for (const auto& box : messages.boxes) captions.push_back(box.captions.str());
        const std::vector<std::string> questions{"&Öppna ändå;Avbryt;&Hjälp"};
        if (c.version <= 72) {
            // The notice on rounding differences follows the question.
            ASSERT_EQ(captions.size(), 2u);
            EXPECT_EQ(captions[0], questions[0]);
        } else {
            EXPECT_EQ(captions, questions);
        }

        // The converted closing opens without any question.
        messages.boxes.clear();
        ASSERT_TRUE(frame->OpenGroup(folder, false));
        EXPECT_TRUE(messages.boxes.empty());
        // What the old file held: the period mode from version 9 on, the
        // default before.
        EXPECT_EQ(Group().m_nPeriodTyp, c.version >= 9 ? 2 : 1);
        ASSERT_TRUE(frame->CloseGroup(true));
    }
}

TEST_F(ReceiveGroupFileTest, ADamagedHeaderIsRefusedAndLeftAlone) {
    const CString folder = WriteGroup("Skadat");
    std::string bytes = TempFolder::ReadText(DataFile("Skadat"));
    bytes[3] = 'Y';  // "QYX"
    TempFolder::WriteText(DataFile("Skadat"), bytes);
    messages.boxes.clear();
    EXPECT_FALSE(ReceiveGroupFile(frame->GroupOps(), folder));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Felaktig datafil."});
    EXPECT_EQ(TempFolder::ReadText(DataFile("Skadat")), bytes);
    EXPECT_EQ(GetReadFileVersion(), -1);
}

}  // namespace
