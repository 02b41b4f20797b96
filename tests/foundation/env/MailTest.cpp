// Mail requests: the packed form and the hand-over to xdg-email.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "foundation/env/Mail.h"
#include "platform/CodePage.h"

namespace {

// A stand-in for xdg-email that writes its arguments, one a line, beside
// itself and ends with the exit code given.
std::string FakeProgram(const TempFolder& temp, int exitCode) {
    const std::string path = temp.File("xdg-email");
    TempFolder::WriteText(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\nexit " +
                                    std::to_string(exitCode) + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

TEST(MailTest, ARequestPacksIntoFieldsAndBack) {
    CMailRequest request;
    request.to = "a@exempel.se";
    request.subject = "Årsredovisning";
    request.attachments = {"/tmp/a.pdf", "/tmp/b.pdf"};
    const CString packed = request.Pack();
    EXPECT_EQ(packed, "a@exempel.se\x01\x01\x01Årsredovisning\x01\x01/tmp/a.pdf\x01/tmp/b.pdf");
    const CMailRequest back = CMailRequest::Unpack(packed);
    EXPECT_EQ(back.to, "a@exempel.se");
    EXPECT_EQ(back.subject, "Årsredovisning");
    EXPECT_EQ(back.attachments, request.attachments);

    // The print engine's form: five empty fields and the file.
    const CMailRequest pdf = CMailRequest::Unpack("\x01\x01\x01\x01\x01/tmp/Utskrift.pdf");
    EXPECT_TRUE(pdf.to.IsEmpty() && pdf.cc.IsEmpty() && pdf.subject.IsEmpty() && pdf.body.IsEmpty());
    EXPECT_EQ(pdf.attachments, std::vector<CString>{"/tmp/Utskrift.pdf"});
    EXPECT_TRUE(CMailRequest::Unpack("").attachments.empty());
}

TEST(MailTest, XdgEmailGetsEveryFieldAsAnArgument) {
    TempFolder temp;
    CXdgEmailSender sender(CString(FakeProgram(temp, 0)));
    CMailRequest request;
    request.to = "a@exempel.se; b@exempel.se";
    request.cc = "c@exempel.se";
    request.subject = "Bokslut för Åkesson";
    request.body = "Hej; se bilaga $(x)";
    request.attachments = {"/tmp/mapp med blanksteg/Utskrift.pdf"};
    EXPECT_EQ(sender.Send(request), kMailHandedOver);
    EXPECT_EQ(TempFolder::ReadText(temp.File("args.txt")),
              codepage::Cp1252ToUtf8("--utf8\n--cc\nc@exempel.se\n--subject\nBokslut för Åkesson\n--body\n"
                                     "Hej; se bilaga $(x)\n--attach\n/tmp/mapp med blanksteg/Utskrift.pdf\n"
                                     "a@exempel.se\nb@exempel.se\n"));
}

TEST(MailTest, ProgramsThatCannotMailAreNoMailProgram) {
    TempFolder temp;
    CMailRequest request;
    request.attachments = {"/tmp/x.pdf"};
    EXPECT_EQ(CXdgEmailSender("samtrak-ingen-e-post").Send(request), kMailNoProgram);
    EXPECT_EQ(CXdgEmailSender(CString(FakeProgram(temp, 3))).Send(request), kMailNoProgram);
    EXPECT_EQ(CXdgEmailSender(CString(FakeProgram(temp, 4))).Send(request), kMailNoProgram);
    EXPECT_EQ(CXdgEmailSender(CString(FakeProgram(temp, 2))).Send(request), kMailFailed);
}

TEST(MailTest, SendMapiMailGoesToTheInstalledSender) {
    class Recording : public CMailSender {
    public:
        int Send(const CMailRequest& request) override {
            subjects.push_back(request.subject);
            return kMailCancelled;
        }
        std::vector<CString> subjects;
    } recording;
    CMailSender* previous = SetMailSender(&recording);
    EXPECT_EQ(SendMapiMail("\x01\x01\x01Ämne\x01"), kMailCancelled);
    SetMailSender(previous);
    EXPECT_EQ(recording.subjects, std::vector<CString>{"Ämne"});
}

}  // namespace
