// PDF files from a print job: page sizes, text and structure checked with
// the PDF tools of the test machine; page ranges; failures that must leave
// no file; the mailed copy in a private folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "foundation/env/AppSupport.h"
#include "foundation/env/Mail.h"
#include "foundation/files/PrivateFolder.h"
#include "printroad/JobTestSupport.h"
#include "platform/CodePage.h"

using namespace printtest;

namespace {

// A4 in points: 210 mm * 72 / 25.4 = 595.2756 and 297 mm * 72 / 25.4 = 841.8898.
constexpr double kA4W = 595.2756;
constexpr double kA4H = 841.8898;

// A mail program that keeps what it is given.
class RecordingMailSender : public CMailSender {
public:
    // Takes the place of the current mail program for as long as it lives. Each one puts back what
    // it found, so several would have to be destroyed in reverse order.
    RecordingMailSender() : m_previous(SetMailSender(this)) {}
    ~RecordingMailSender() override { SetMailSender(m_previous); }
    // Looks for the first attached file during the call itself, since a later look could not tell
    // whether it was there in time. A further message with a file overwrites the flag.
    int Send(const CMapiMessage& message, unsigned flags) override {
        requests.push_back(message);
        if (!message.files.empty())
            existedAtHandOver = std::filesystem::exists(codepage::Cp1252ToUtf8(message.files[0].view()));
        return answer;
    }
    std::vector<CMapiMessage> requests;
    bool existedAtHandOver = false;
    int answer = kMailHandedOver;

private:
    CMailSender* m_previous;
};

class PdfOutputTest : public JobTest {
protected:
    // Has to come before a save, as it fills the job's page store. A failed ASSERT leaves only
    // this helper, and the test goes on.
    void LayOut(CPrintHandler& job) {
        job.m_previewMode = 1;
        job.AddHeader("Koncernredovisning Exempel AB", "Samtrak", "Rapport", true, true);
        job.AddPrintData(new ThreePageReport, 0);
        ASSERT_TRUE(job.CreatePages(0, 0));
        ASSERT_EQ(job.m_pageStore.GetPageCount(), 3);
    }

    // Writes to the very path given, without the save dialog: the last argument marks the target
    // as a file, where the dialog's tests pass false and a folder. The path is converted because
    // the job takes code page 1252.
    bool Save(CPrintHandler& job, const std::string& path, const CPrintRange* range = nullptr) {
        CString target(codepage::Utf8ToCp1252(path));
        return job.SaveAsPdf(false, false, &target, range, true);
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(PdfOutputTest, ThreePagesWithALandscapePageMakeAValidFile) {
    printers.realFonts = true;
    CPrintHandler job;
    LayOut(job);
    const std::string path = temp.File("rapport.pdf");
    ASSERT_TRUE(Save(job, path));
    EXPECT_TRUE(Messages().empty());

    EXPECT_EQ(PdfPageCount(path), 3);
    const std::vector<printtest::PdfPageSize> sizes = PdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_NEAR(sizes[0].width, kA4W, 0.1);
    EXPECT_NEAR(sizes[0].height, kA4H, 0.1);
    EXPECT_NEAR(sizes[1].width, kA4H, 0.1);
    EXPECT_NEAR(sizes[1].height, kA4W, 0.1);
    EXPECT_NEAR(sizes[2].width, kA4W, 0.1);
    EXPECT_NEAR(sizes[2].height, kA4H, 0.1);

    const std::string text = PdfText(path);
    for (const char* expected : {"Koncernredovisning Exempel AB", "Sida 1", "Sida 2", "Sida 3",
                                 "Räkenskapsår 2024 för Åkesson & Öberg AB", "Liggande sida: växelkurser för året",
                                 "Sista sidan: ärenden i ordning", "2024-03-07 09.05"})
        EXPECT_NE(text.find(codepage::Cp1252ToUtf8(expected)), std::string::npos) << expected << "\n" << text;

    // Starts at -1 so that an exit code never filled in cannot pass for success; qpdf ends with 0
    // when it finds neither errors nor warnings.
    int exitCode = -1;
    const std::string check = RunTool({"qpdf", "--check", path}, &exitCode);
    EXPECT_EQ(exitCode, 0) << check;
    // Nothing but the file is left in its folder.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"rapport.pdf"});
}

TEST_F(PdfOutputTest, ARangeOfOddPagesWritesPagesOneAndThree) {
    CPrintHandler job;
    LayOut(job);
    CPrintRange range;
    range.evenPages = 0;
    const std::string path = temp.File("udda.pdf");
    ASSERT_TRUE(Save(job, path, &range));
    EXPECT_EQ(PdfPageCount(path), 2);
    const std::string text = PdfText(path);
    EXPECT_NE(text.find("Sida 1"), std::string::npos);
    // The page keeps its number from the job: the second page of the file still says 3.
    EXPECT_NE(text.find("Sida 3"), std::string::npos);
    EXPECT_EQ(text.find("Sida 2"), std::string::npos);
}

TEST_F(PdfOutputTest, NoPageInTheRangeWarnsAndWritesNothing) {
    CPrintHandler job;
    LayOut(job);
    struct Case {
        int first, last, odd, even;
    };
    // The range counts pages from 0. 3 to 10 begins after the last of the three pages, index 2; 1
    // to 1 is page 2 alone, which is even while even pages are off; the last case spans the whole
    // job but takes neither odd nor even pages.
    for (const Case c : {Case{3, 10, 1, 1}, Case{1, 1, 1, 0}, Case{0, 2, 0, 0}}) {
        messages.boxes.clear();
        CPrintRange range;
        range.first = c.first;
        range.last = c.last;
        range.oddPages = c.odd;
        range.evenPages = c.even;
        EXPECT_FALSE(Save(job, temp.File("inget.pdf"), &range));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Utskrift till PDF-fil misslyckades"});
    }
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(PdfOutputTest, AnOverLongPathIsRefusedNotCut) {
    CPrintHandler job;
    LayOut(job);
    // 255 characters: cutting it to 254 would write "....pd".
    std::string path = temp.Path().string() + "/";
    // Adds as many letters as bring folder, name and the four characters of the ending to 255. The
    // subtraction is unsigned, so the folder's path with its slash must not exceed 251 characters.
    path += std::string(255 - path.size() - 4, 'a') + ".pdf";
    ASSERT_EQ(path.size(), 255u);
    EXPECT_FALSE(Save(job, path));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fel, kan ej skapa PDF-fil."});
    EXPECT_TRUE(FolderEntries().empty());

    // 254 characters are written.
    messages.boxes.clear();
    // Removes the last letter before the ending, at index 250, and leaves .pdf whole.
    path.erase(path.size() - 5, 1);
    EXPECT_TRUE(Save(job, path));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FolderEntries().size(), 1u);
}

// Lets no file grow beyond the limit while it lives (writes past it fail).
class FileSizeLimit {
public:
    // A write past the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored the write fails with an error instead. The signal is therefore ignored before the
    // limit is set. The soft limit alone is lowered, so the process can raise it again without
    // privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone with the limit first, so that the former handler is not back while the low limit
    // still holds. Both apply to the whole process, not to this test's files alone.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    sighandler_t m_oldHandler;
};

TEST_F(PdfOutputTest, AFailedWriteReportsFailureAndLeavesNoHalfFile) {
    CPrintHandler job;
    LayOut(job);
    const std::string path = temp.File("rapport.pdf");
    TempFolder::WriteText(path, "den gamla filen");
    RecordingMailSender mail;
    bool saved = true;
    {
        // 3000 bytes are too few for the three pages. The scope ends before the checks, so that
        // nothing they write meets the limit.
        FileSizeLimit limit(3000);
        saved = Save(job, path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fel, kan ej skapa PDF-fil."});
    // The file that was there is untouched and no partial file is left.
    EXPECT_EQ(TempFolder::ReadText(path), "den gamla filen");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"rapport.pdf"});
    EXPECT_TRUE(mail.requests.empty());
}

TEST_F(PdfOutputTest, AFailedWriteOfTheMailCopyMailsNothing) {
    CPrintHandler job;
    LayOut(job);
    RecordingMailSender mail;
    // Makes the mail copy's private folder appear inside the test's temporary folder. The variable
    // is unset right after the call, before the checks.
    setenv("PDFTEMP", temp.Path().c_str(), 1);
    bool sent = true;
    {
        FileSizeLimit limit(3000);
        sent = job.SaveAsPdf(true, true, nullptr, nullptr, false);
    }
    unsetenv("PDFTEMP");
    EXPECT_FALSE(sent);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fel, kan ej skapa PDF-fil."});
    EXPECT_TRUE(mail.requests.empty());
    EXPECT_TRUE(ui.questions.empty());
    RemoveFoldersKeptUntilExit();
}

TEST_F(PdfOutputTest, AFolderThatCannotBeWrittenIsReported) {
    CPrintHandler job;
    LayOut(job);
    // The folder is missing, and saving to a full path does not create it, unlike the start folder
    // of the save dialog.
    EXPECT_FALSE(Save(job, temp.File("saknas/rapport.pdf")));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fel, kan ej skapa PDF-fil."});
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(PdfOutputTest, TheSaveDialogStartsInTheDocumentsFolderAndMayBeCancelled) {
    CPrintHandler job;
    LayOut(job);
    class App : public CAppSupport {
    public:
        explicit App(CString folder) : m_folder(std::move(folder)) {}
        unsigned GetSettingsSectionId() const override { return 59401; }
        CString GetDocumentsFolder() const override { return m_folder; }

    private:
        CString m_folder;
    } app(CString(codepage::Utf8ToCp1252(temp.File("Dokument/Samtrak/2024"))));
    // An empty folder makes the dialog start in the application's documents folder, which is
    // created with its parents.
    CString folder;
    // No path has been scripted for the dialog, so it counts as cancelled: the result is false,
    // without a message, and the caller's folder stays empty.
    EXPECT_FALSE(job.SaveAsPdf(false, true, &folder, nullptr, false));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.saveTitle, "Utskrift till PDF-fil");
    EXPECT_EQ(ui.saveExtension, "*.pdf");
    EXPECT_EQ(ui.saveFilter, "PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*||");
    // In the folder, a name proposed: the job has none of its own.
    EXPECT_EQ(ui.saveInitialFolder.str(), temp.File("Dokument/Samtrak/2024") + "/Utskrift.pdf");
    EXPECT_TRUE(std::filesystem::is_directory(temp.File("Dokument/Samtrak/2024")));
    EXPECT_TRUE(folder.IsEmpty());
}

// The save dialog proposes the file under the job's name, in the folder
// it starts in.
TEST_F(PdfOutputTest, TheSaveDialogProposesTheJobsName) {
    CPrintHandler job;
    LayOut(job);
    job.m_documentName = "Samtraktablå Koncern AB 2024";
    CString folder = CString(codepage::Utf8ToCp1252(temp.File("ut"))) + "/";
    EXPECT_FALSE(job.SaveAsPdf(false, true, &folder, nullptr, false));
    EXPECT_EQ(ui.saveInitialFolder, CString(codepage::Utf8ToCp1252(temp.File("ut"))) + "/Samtraktablå Koncern AB 2024.pdf");
}

// Characters that a file name cannot hold become one underscore each, so the question mark and
// quote side by side give two. Runs of blanks and line breaks become one blank, those at the ends
// go, and an empty rest gives Utskrift.
TEST(ProposedPdfFileNameTest, TheNameAFileNameCanHold) {
    struct NameCase {
        const char* name;
        const char* document;
        const char* proposed;
    } cases[] = {
        {"as it is", "Samtraktablå Koncern AB", "Samtraktablå Koncern AB.pdf"},
        {"no name", "", "Utskrift.pdf"},
        {"blanks only", "  \t ", "Utskrift.pdf"},
        {"a slash of a year", "Årsredovisning 2023/2024", "Årsredovisning 2023_2024.pdf"},
        {"a line break of a title", "Not 2\r\nAnställda", "Not 2 Anställda.pdf"},
        {"what no file name holds", "A:B*C?\"D<E>F|G", "A_B_C__D_E_F_G.pdf"},
        {"blanks around and between", "  Koncern   AB ", "Koncern AB.pdf"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProposedPdfFileName(c.document), c.proposed);
    }
}

TEST_F(PdfOutputTest, TheChosenFileIsWrittenAndTheDoneQuestionDecides) {
    CPrintHandler job;
    LayOut(job);
    ui.savePath = CString(codepage::Utf8ToCp1252(temp.File("vald.pdf")));
    struct Case {
        int answer;
        bool result;
    };
    // Answer 1, preview, makes the result false though the file is written; 2, close, and 0,
    // neither button, make it true. The second and third rounds write over the file of the first.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{0, true}}) {
        ui.questions.clear();
        ui.answer = c.answer;
        CString folder = "/annan/";
        EXPECT_EQ(job.SaveAsPdf(false, true, &folder, nullptr, false), c.result) << c.answer;
        // The caller's folder is replaced with that of the chosen file, with a slash at the end.
        EXPECT_EQ(folder.str(), temp.Path().string() + "/");
        EXPECT_EQ(ui.questions, std::vector<std::string>{"Utskrift till PDF-fil är klar. [Förhandsgranska;Stäng] 2/1"});
        EXPECT_EQ(PdfPageCount(temp.File("vald.pdf")), 3);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PdfOutputTest, TheMailCopyLivesInAPrivateFolderUntilTheProgramEnds) {
    CPrintHandler job;
    LayOut(job);
    RecordingMailSender mail;
    setenv("PDFTEMP", temp.Path().c_str(), 1);
    ui.answer = 2;
    EXPECT_TRUE(job.SaveAsPdf(true, true, nullptr, nullptr, false));
    // The second argument is false here, so this mail asks no question: two mails, one question.
    EXPECT_TRUE(job.SaveAsPdf(true, false, nullptr, nullptr, false));
    unsetenv("PDFTEMP");
    ASSERT_EQ(mail.requests.size(), 2u);
    EXPECT_TRUE(mail.existedAtHandOver);
    EXPECT_EQ(ui.questions,
              std::vector<std::string>{
                  "Hantering av e-postmeddelande med bifogad PDF-fil är klar. [Förhandsgranska;Stäng] 2/1"});

    std::vector<std::string> paths;
    for (const CMapiMessage& request : mail.requests) {
        EXPECT_TRUE(request.recipients.empty() && request.subject.IsEmpty() && request.noteText.IsEmpty());
        ASSERT_EQ(request.files.size(), 1u);
        const std::filesystem::path file(codepage::Cp1252ToUtf8(request.files[0].view()));
        EXPECT_EQ(file.filename(), "Utskrift.pdf");
        // A folder of its own for each mail lies between the temporary folder and the file, so two
        // copies can have the same name.
        EXPECT_EQ(file.parent_path().parent_path(), temp.Path());
        struct stat st{};
        ASSERT_EQ(stat(file.parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Still there after the hand-over: the mail program reads it later.
        EXPECT_EQ(PdfPageCount(file.string()), 3);
        paths.push_back(file.string());
    }
    EXPECT_NE(paths[0], paths[1]);
    // Does now what otherwise waits until the program ends, and takes the folders away with their
    // files.
    RemoveFoldersKeptUntilExit();
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(PdfOutputTest, NoMailProgramIsReportedAndNotDone) {
    CPrintHandler job;
    LayOut(job);
    RecordingMailSender mail;
    setenv("PDFTEMP", temp.Path().c_str(), 1);
    for (const int answer : {int(kMailNoProgram), int(kMailFailed)}) {
        messages.boxes.clear();
        mail.answer = answer;
        EXPECT_FALSE(job.SaveAsPdf(true, true, nullptr, nullptr, false));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Det gick inte att starta något e-postprogram."});
    }
    // A mail the user cancels is no success, and no failure to report.
    messages.boxes.clear();
    mail.answer = kMailCancelled;
    // Still false, so the caller cannot take the mail for sent, but without a message.
    EXPECT_FALSE(job.SaveAsPdf(true, true, nullptr, nullptr, false));
    EXPECT_TRUE(Messages().empty());
    unsetenv("PDFTEMP");
    EXPECT_TRUE(ui.questions.empty());
    RemoveFoldersKeptUntilExit();
}

TEST_F(PdfOutputTest, NoPagesAtAllIsNothingToWrite) {
    CPrintHandler job;
    // The target may be null here: with no pages laid out the call fails before a path is needed.
    EXPECT_FALSE(job.SaveAsPdf(false, false, nullptr, nullptr, true));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Utskrift till PDF-fil misslyckades"});
}

}  // namespace
