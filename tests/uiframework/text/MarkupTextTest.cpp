/*
 * Checks two guards around marked-up text: NeutralizeMarkup, which turns the braces of inserted
 * data into parentheses, and IsOpenableLinkTarget, which decides whether a link's target may be
 * opened. The second needs a real temporary folder, because a file target is judged by what is on
 * disk. SetUp therefore writes a document and an executable script before each of those tests.
 */
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/CodePage.h"
#include "uiframework/text/MarkupText.h"

namespace {

TEST(MarkupText, DataCannotOpenOrCloseARun) {
    EXPECT_EQ(NeutralizeMarkup("Bygg {LC:/bin/sh} AB"), "Bygg (LC:/bin/sh) AB");
    EXPECT_EQ(NeutralizeMarkup("}}{{"), "))((");
    EXPECT_EQ(NeutralizeMarkup("Åkesson & Co: 1930"), "Åkesson & Co: 1930");
    // A null pointer counts as an empty text.
    EXPECT_EQ(NeutralizeMarkup(nullptr), "");
}

class LinkTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's texts are cp1252; the file system's names UTF-8.
        document = CString(folder.Path().c_str()) + "/årsrapport.pdf";
        TempFolder::WriteText(codepage::Cp1252ToUtf8(document.view()), "%PDF");
        program = folder.File("run.sh");
        TempFolder::WriteText(program, "#!/bin/sh\n");
        chmod(program.c_str(), 0755);
    }

    TempFolder folder;
    CString document;
    std::string program;
};

TEST_F(LinkTargetTest, OnlyWebAndMailAddressesAndExistingDocumentsOpen) {
    struct Case {
        const char* target;
        bool opens;
    };
    // The scheme is matched in any case, but a scheme alone is not enough, and a line feed spoils
    // an otherwise good address.
    const Case cases[] = {
        {"https://www.example.se/hjalp", true},
        {"HTTP://example.se", true},
        {"mailto:support@example.se", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"cmd.exe /c del *.*", false},
        {"/bin/sh", false},
        {"rapport.pdf", false},
        {"https://example.se/\nrm -rf", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableLinkTarget(CString(c.target)), c.opens) << c.target;
    EXPECT_TRUE(IsOpenableLinkTarget(document));
    EXPECT_FALSE(IsOpenableLinkTarget(CString(folder.File("saknas.pdf").c_str())));
    // Existing is not sufficient either: a folder is refused.
    EXPECT_FALSE(IsOpenableLinkTarget(CString(folder.Path().c_str())));
    // A program is no document, whatever its name.
    EXPECT_FALSE(IsOpenableLinkTarget(CString(program.c_str())));
}

}  // namespace
