// Mail requests: the packed form, the message made of it, and the hand-over
// to xdg-email.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "TempFolder.h"
#include "foundation/env/Mail.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace {

// A stand-in for xdg-email that writes its arguments, one a line, beside
// itself and ends with the exit code given.
std::string FakeProgram(const TempFolder& temp, int exitCode, const std::string& name = "xdg-email") {
    const std::string path = temp.File(name);
    TempFolder::WriteText(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"${0%/*}/args.txt\"\nexit " +
                                    std::to_string(exitCode) + "\n");
    // Without the execute bit the file would not count as a program; the lookup test below relies
    // on that difference.
    chmod(path.c_str(), 0755);
    return path;
}

// A mail program that keeps what it is given; installed while it lives.
class RecordingSender : public CMailSender {
public:
    // SetMailSender returns the sender it replaces, and the destructor puts that one back. Senders
    // that overlap must therefore be destroyed in the reverse order of their creation.
    RecordingSender() : m_previous(SetMailSender(this)) {}
    ~RecordingSender() override { SetMailSender(m_previous); }
    // A copy would restore the previous sender a second time, while the registered pointer still
    // led to the original.
    RecordingSender(const RecordingSender&) = delete;
    RecordingSender& operator=(const RecordingSender&) = delete;

    bool IsInstalled() const override { return installed; }
    // The message is recorded before the callback runs, so a callback that starts another mail
    // acts in the middle of this hand-over. The answer is read last, so the callback can still
    // change it.
    int Send(const CMapiMessage& message, unsigned flags) override {
        messages.push_back(message);
        // The parameter hides the field of the same name, hence this->.
        this->flags = flags;
        if (during) during();
        return answer;
    }

    std::vector<CMapiMessage> messages;
    unsigned flags = 0;
    bool installed = true;
    int answer = kMailHandedOver;
    std::function<void()> during;

private:
    CMailSender* m_previous;
};

// The address is left empty, which is how recipients read from a packed text are expected to look.
CMapiRecipient To(const char* name) { return CMapiRecipient{MAPI_TO, name, CString()}; }

TEST(MailTest, ARequestPacksIntoFieldsAndBack) {
    CMailRequest request;
    request.to = "a@exempel.se";
    request.subject = "Årsredovisning";
    request.attachments = {"/tmp/a.pdf", "/tmp/b.pdf"};
    const CString packed = request.Pack();
    // Six fields parted by \x01: to, cc, bcc, subject, body and attachments. The paths in the last
    // field are parted by \x02. Empty fields keep their separators, so the three in a row here
    // stand for an empty cc and bcc.
    EXPECT_EQ(packed, "a@exempel.se\x01\x01\x01Årsredovisning\x01\x01/tmp/a.pdf\x02/tmp/b.pdf");
    const CMailRequest back = CMailRequest::Unpack(packed);
    EXPECT_EQ(back.to, "a@exempel.se");
    EXPECT_EQ(back.subject, "Årsredovisning");
    EXPECT_EQ(back.attachments, request.attachments);

    // The print engine's form: five empty fields and the file.
    const CMailRequest pdf = CMailRequest::Unpack("\x01\x01\x01\x01\x01/tmp/Utskrift.pdf");
    EXPECT_TRUE(pdf.to.IsEmpty() && pdf.cc.IsEmpty() && pdf.subject.IsEmpty() && pdf.body.IsEmpty());
    EXPECT_EQ(pdf.attachments, std::vector<CString>{"/tmp/Utskrift.pdf"});
    // An empty text must give no attachments at all, not a list with one empty path.
    EXPECT_TRUE(CMailRequest::Unpack("").attachments.empty());
    // Empty paths between the separators are no attachments.
    EXPECT_EQ(CMailRequest::Unpack("\x01\x01\x01\x01\x01\x02/a\x02\x02").attachments, std::vector<CString>{"/a"});
}

TEST(MailTest, PackedTextsBecomeMessages) {
    TempFolder temp;
    // Attachments are checked against the disk, so one file is really written, while the other
    // path only names a file that is not there.
    temp.Write("Bilaga.pdf", "%PDF");
    const CString existing = temp.Cp1252() + "Bilaga.pdf";
    const CString missing = temp.Cp1252() + "Saknas.pdf";
    struct Case {
        const char* name;
        CString packed;
        std::vector<CMapiRecipient> recipients;
        CString subject;
        CString note;
        std::vector<CString> files;
    };
    // A text without separators is all recipients. The literals are split after \x01 because c and
    // b are hex digits: "\x01c1" would be read as one longer escape.
    const Case cases[] = {
        {"only recipients", "a@exempel.se", {To("a@exempel.se")}, "", "", {}},
        {"a blank after the comma stays", "a, b", {To("a"), To(" b")}, "", "", {}},
        {"empty entries are skipped", ",a,,b,", {To("a"), To("b")}, "", "", {}},
        {"every class in order",
         "t\x01" "c1,c2\x01" "b\x01" "Ämne\x01Text",
         {To("t"), {MAPI_CC, "c1", ""}, {MAPI_CC, "c2", ""}, {MAPI_BCC, "b", ""}},
         "Ämne",
         "Text",
         {}},
        {"a missing attachment is left out",
         CString("\x01\x01\x01\x01\x01") + existing + "\x02" + missing,
         {},
         "",
         "",
         {existing}},
        {"a folder is no attachment", CString("\x01\x01\x01\x01\x01") + temp.Cp1252(), {}, "", "", {}},
        {"empty", "", {}, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sender for each case, so its list holds the messages of that case alone.
        RecordingSender sender;
        // Even the empty text leads to a hand-over: a message with no recipients, subject, text or
        // files.
        EXPECT_EQ(SendMapiMail(c.packed), kMailHandedOver);
        ASSERT_EQ(sender.messages.size(), 1u);
        const CMapiMessage& m = sender.messages[0];
        EXPECT_EQ(m.recipients, c.recipients);
        EXPECT_EQ(m.subject, c.subject);
        EXPECT_EQ(m.noteText, c.note);
        EXPECT_EQ(m.files, c.files);
        EXPECT_EQ(sender.flags, MAPI_LOGON_UI | MAPI_DIALOG);
    }
}

TEST(MailTest, SendMailToGivesTheAddressItsScheme) {
    struct Case {
        const char* name;
        const char* recipient;
        CMapiRecipient expected;
    };
    const Case cases[] = {
        {"no colon", "a@exempel.se", {MAPI_TO, "a@exempel.se", "SMTP:a@exempel.se"}},
        {"with its scheme", "SMTP:a@exempel.se", {MAPI_TO, "SMTP:a@exempel.se", "SMTP:a@exempel.se"}},
        {"empty", "", {MAPI_TO, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSender sender;
        EXPECT_EQ(SendMailTo(c.recipient, "Hej"), kMailHandedOver);
        ASSERT_EQ(sender.messages.size(), 1u);
        ASSERT_EQ(sender.messages[0].recipients.size(), 1u);
        EXPECT_EQ(sender.messages[0].recipients[0], c.expected);
        // The second argument becomes the body text, not the subject.
        EXPECT_EQ(sender.messages[0].noteText, "Hej");
        EXPECT_TRUE(sender.messages[0].subject.IsEmpty());
        EXPECT_TRUE(sender.messages[0].files.empty());
    }
}

TEST(MailTest, OneHandOverAtATime) {
    RecordingSender sender;
    int inner = -1;
    // Runs inside Send, while the outer hand-over is still open. The inner call must be turned
    // away with kMailBusy before it reaches the sender, which is why only one message is recorded.
    sender.during = [&] { inner = SendMapiMail("a@exempel.se"); };
    EXPECT_EQ(SendMapiMail("b@exempel.se"), kMailHandedOver);
    EXPECT_EQ(inner, kMailBusy);
    EXPECT_EQ(sender.messages.size(), 1u);
    // Free again afterwards.
    sender.during = nullptr;
    EXPECT_EQ(SendMailTo("c@exempel.se", ""), kMailHandedOver);
}

TEST(MailTest, WithoutAMailProgramNothingIsHandedOver) {
    RecordingSender sender;
    // The sender's answer must be asked for before Send is called: both functions return
    // kMailNoProgram, and nothing is recorded.
    sender.installed = false;
    EXPECT_FALSE(IsMapiInstalled());
    EXPECT_EQ(SendMapiMail("a@exempel.se"), kMailNoProgram);
    EXPECT_EQ(SendMailTo("a@exempel.se", "x"), kMailNoProgram);
    EXPECT_TRUE(sender.messages.empty());
}

TEST(MailTest, TheCurrentFolderIsTheSameAfterwards) {
    TempFolder temp;
    const CString before = filesys::GetCurrentFolder();
    RecordingSender sender;
    // Plays a mail program that changes the working folder while it runs. Both send functions have
    // to note the folder before the hand-over and return to it afterwards.
    sender.during = [&] { ASSERT_TRUE(filesys::SetCurrentFolder(temp.Cp1252())); };
    SendMapiMail("a@exempel.se");
    EXPECT_EQ(filesys::GetCurrentFolder(), before);
    SendMailTo("a@exempel.se", "x");
    EXPECT_EQ(filesys::GetCurrentFolder(), before);
}

TEST(MailTest, XdgEmailIsInstalledWhenItIsFound) {
    TempFolder temp;
    const char* path = std::getenv("PATH");
    // Copied at once, since the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::string savedPath = path ? path : "";
    // PATH now holds the temporary folder alone, so an xdg-email installed on the machine cannot
    // be found. The fake script still runs, as it names its shell by full path.
    setenv("PATH", temp.Native().c_str(), 1);
    EXPECT_FALSE(CXdgEmailSender().IsInstalled());
    // No RecordingSender lives in this test, so the free functions use the default sender, and
    // that one must look for xdg-email too.
    EXPECT_FALSE(IsMapiInstalled());
    EXPECT_EQ(SendMapiMail("a@exempel.se"), kMailNoProgram);
    // Not a program: not found either.
    temp.Write("xdg-email", "#!/bin/sh\n");
    EXPECT_FALSE(CXdgEmailSender().IsInstalled());
    // Writes the same name again, now with the execute bit; that alone turns the answer to
    // installed.
    FakeProgram(temp, 0);
    EXPECT_TRUE(CXdgEmailSender().IsInstalled());
    EXPECT_TRUE(IsMapiInstalled());
    EXPECT_EQ(SendMapiMail("a@exempel.se"), kMailHandedOver);
    // With subject, body and files empty, their options are left out altogether. The To address
    // comes last, without an option.
    EXPECT_EQ(temp.Read("args.txt"), "--utf8\na@exempel.se\n");
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(CXdgEmailSender(CString(temp.File("saknas"))).IsInstalled());
}

TEST(MailTest, XdgEmailGetsEveryFieldAsAnArgument) {
    TempFolder temp;
    CXdgEmailSender sender(CString(FakeProgram(temp, 0)));
    CMapiMessage message;
    message.recipients = {To(" a@exempel.se; b@exempel.se"),
                          {MAPI_CC, " c@exempel.se ", ""},
                          {MAPI_TO, "d@exempel.se", "SMTP:d@exempel.se"},
                          {MAPI_BCC, "Per", "smtp:per@exempel.se"},
                          {MAPI_TO, "", ""}};
    message.subject = "Bokslut för Åkesson";
    // The semicolon and $(x) would mean something to a shell; they must arrive unchanged, which
    // needs the arguments to be passed without one.
    message.noteText = "Hej; se bilaga $(x)";
    message.files = {"/tmp/mapp med blanksteg/Utskrift.pdf"};
    EXPECT_EQ(sender.Send(message, MAPI_LOGON_UI | MAPI_DIALOG), kMailHandedOver);
    // One line is one argument, so the path with blanks must stay on a single line. The order is
    // cc, bcc, subject, body, attachments and then every To address. The message holds code page
    // 1252 text while the program receives UTF-8, hence the conversion of the expected text.
    EXPECT_EQ(TempFolder::ReadText(temp.File("args.txt")),
              codepage::Cp1252ToUtf8("--utf8\n--cc\nc@exempel.se\n--bcc\nper@exempel.se\n--subject\nBokslut för "
                                     "Åkesson\n--body\nHej; se bilaga $(x)\n--attach\n/tmp/mapp med "
                                     "blanksteg/Utskrift.pdf\na@exempel.se\nb@exempel.se\nd@exempel.se\n"));
}

TEST(MailTest, ProgramsThatCannotMailAreNoMailProgram) {
    TempFolder temp;
    CMapiMessage message;
    message.files = {"/tmp/x.pdf"};
    // A name that is not found and the exit codes 3 and 4 all count as having no mail program.
    // Exit code 2 is a failed hand-over, so a caller can tell the two apart.
    EXPECT_EQ(CXdgEmailSender("samtrak-ingen-e-post").Send(message, 0), kMailNoProgram);
    EXPECT_EQ(CXdgEmailSender(CString(FakeProgram(temp, 3))).Send(message, 0), kMailNoProgram);
    EXPECT_EQ(CXdgEmailSender(CString(FakeProgram(temp, 4))).Send(message, 0), kMailNoProgram);
    EXPECT_EQ(CXdgEmailSender(CString(FakeProgram(temp, 2))).Send(message, 0), kMailFailed);
}

}  // namespace
