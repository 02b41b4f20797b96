// Opening folders for the user, directly and deferred; creating a file with
// the choice of another folder; what this system does not have (other
// programs' windows, CD recording).
#include <gtest/gtest.h>

#include <deque>

#include "TempFolder.h"
#include "foundation/ShellFakes.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/files/ShellFolder.h"
#include "platform/File.h"

namespace {

using Argv = std::vector<std::string>;

// A question box and folder picker that record what they are asked and
// answer from a script.
class RecordingFolderChoiceUi : public IFolderChoiceUi {
public:
    // Takes the place of the registered user interface and puts the earlier one back at the end.
    // Objects of this kind must end in the reverse order of their start, as locals do.
    RecordingFolderChoiceUi() : m_previous(SetFolderChoiceUi(this)) {}
    ~RecordingFolderChoiceUi() override { SetFolderChoiceUi(m_previous); }
    // A copy would put the earlier interface back a second time, at its own end.
    RecordingFolderChoiceUi(const RecordingFolderChoiceUi&) = delete;
    RecordingFolderChoiceUi& operator=(const RecordingFolderChoiceUi&) = delete;

    void BeginWaitCursor() override { ++waitDepth; ++waitCount; }
    void EndWaitCursor() override { --waitDepth; }
    // The answers follow the captions: 1 is Ja, 2 Nej and 3 Avbryt. When the script runs out the
    // box answers 3, so a call that asks too often ends instead of going round. The wait cursor
    // must be on while the question is asked.
    int AskQuestion(const CString& question, const CString& captions, int defaultButton, int escapeAnswer) override {
        questions.push_back(question);
        EXPECT_EQ(captions, "&Ja;&Nej;Avbryt");
        EXPECT_EQ(defaultButton, 1);
        EXPECT_EQ(escapeAnswer, 3);
        EXPECT_GT(waitDepth, 0);
        const int answer = answers.empty() ? escapeAnswer : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    bool PickFolder(const CString& filter, const CString& startFolder, CString& chosen) override {
        EXPECT_EQ(filter, "Mappar|*.~~xx~~||||");
        startFolders.push_back(startFolder);
        // An empty script stands for a user who leaves the picker without a choice; chosen is then
        // not touched.
        if (picks.empty()) return false;
        chosen = picks.front();
        picks.pop_front();
        return true;
    }

    std::deque<int> answers;
    std::deque<CString> picks;
    std::vector<CString> questions;
    std::vector<CString> startFolders;
    // Must be back at 0 after a call, while waitCount tells how often the wait cursor was begun.
    int waitDepth = 0;
    int waitCount = 0;

private:
    IFolderChoiceUi* m_previous;
};

TEST(ShellFolderTest, AFolderOpensThroughTheDesktop) {
    TempFolder temp;
    CScriptedMessageOutput messages;
    RecordingShellRunner runner;
    EXPECT_TRUE(OpenFolder(temp.Cp1252(), true, false));
    ASSERT_EQ(runner.calls.size(), 1u);
    // The path arrives as one argument in the native encoding. Cp1252() ends in a slash and
    // Native() does not, hence the slash added here.
    EXPECT_EQ(runner.calls[0].argv, (Argv{"xdg-open", temp.Native() + "/"}));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(ShellFolderTest, AMissingFolderIsReportedOnlyWhenAsked) {
    TempFolder temp;
    const CString missing = temp.Cp1252() + "Saknas/";
    CScriptedMessageOutput messages;
    RecordingShellRunner runner;
    EXPECT_FALSE(OpenFolder(missing, true, false));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Det gick inte att öppna filen '" + missing + "'");
    EXPECT_EQ(messages.boxes[0].type, MB_OK | MB_ICONWARNING);

    messages.boxes.clear();
    EXPECT_FALSE(OpenFolder(missing, false, false));
    EXPECT_TRUE(messages.boxes.empty());
    // A missing folder is found before the desktop is asked, so neither call above has reached the
    // runner.
    EXPECT_TRUE(runner.calls.empty());

    // The desktop's refusal is reported the same way.
    runner.QueueExit(3);
    EXPECT_FALSE(OpenFolder(temp.Cp1252(), true, false));
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST(ShellFolderTest, ADeferredOpeningAnswersTrueAtOnce) {
    TempFolder temp;
    const CString missing = temp.Cp1252() + "Saknas/";
    CScriptedMessageOutput messages;
    RecordingShellRunner runner;

    // The window's handler queues the request; the opening comes later.
    std::vector<std::pair<CString, bool>> queued;
    // The handler holds queued by reference, so it must be gone before the test ends; the last
    // line puts the earlier one back.
    const OpenFolderRequestHandler previous =
        SetOpenFolderRequestHandler([&](const CString& folder, bool report) { queued.emplace_back(folder, report); });
    {
        CString text = missing;
        // True says that the request was taken, not that the folder opened: it is missing, which
        // shows when the request is carried out.
        EXPECT_TRUE(OpenFolder(text, true, true));
        text = "ändrad";  // the request keeps its own copy
    }
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].first, missing);
    EXPECT_TRUE(queued[0].second);
    // What the window does when the request comes up.
    EXPECT_FALSE(OpenFolder(queued[0].first, queued[0].second, false));
    EXPECT_EQ(messages.boxes.size(), 1u);

    // Without a handler the folder opens at once; the answer stays true.
    SetOpenFolderRequestHandler({});
    messages.boxes.clear();
    EXPECT_TRUE(OpenFolder(missing, false, true));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(OpenFolder(temp.Cp1252(), false, true));
    // The missing folder was turned away each time before the desktop was asked; the one call is
    // for the folder that exists.
    EXPECT_EQ(runner.calls.size(), 1u);
    SetOpenFolderRequestHandler(previous);
}

TEST(ShellFolderTest, AFileThatOpensAtOnceAsksNothing) {
    TempFolder temp;
    RecordingFolderChoiceUi ui;
    CFile file;
    CString pathOut = "förut";
    const CString path = temp.Cp1252() + "Ny mapp/Rapport.pdf";
    // "Ny mapp" does not exist yet, so the call makes the folder as well as the file, though
    // modeWrite is the only flag passed.
    EXPECT_TRUE(OpenFileWithFolderChoice(file, path, CFile::modeWrite, nullptr, &pathOut));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(pathOut, path);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(temp.Exists("Ny mapp/Rapport.pdf"));
    EXPECT_EQ(ui.waitCount, 1);
    EXPECT_EQ(ui.waitDepth, 0);
}

// A path whose folder cannot be made: a file stands where it would go.
struct BlockedPath {
    // A plain file has the name the folder would need, so the folder cannot be made by any user.
    // Taking away write permission would not stop root.
    BlockedPath() {
        temp.Write("hinder", "x");
        path = temp.Cp1252() + "hinder/Rapport.pdf";
    }
    TempFolder temp;
    CString path;
};

TEST(ShellFolderTest, AFileThatCannotBeCreatedAsksForAnotherFolder) {
    BlockedPath blocked;
    TempFolder other;
    ShellTestApp app;
    app.documents = blocked.temp.Cp1252() + "Dokument/Samtrak/";
    RecordingFolderChoiceUi ui;
    // Nej, then the folder Valt, picked without a slash at its end. The new path joins the picked
    // folder and the name of the file that failed, giving Valt/Rapport.pdf.
    ui.answers = {2};
    ui.picks = {other.Cp1252() + "Valt"};
    other.Write("Valt/.keep", "");
    CFile file;
    CString pathOut;
    EXPECT_TRUE(OpenFileWithFolderChoice(file, blocked.path, CFile::modeWrite, nullptr, &pathOut));
    EXPECT_EQ(pathOut, other.Cp1252() + "Valt/Rapport.pdf");
    EXPECT_TRUE(other.Exists("Valt/Rapport.pdf"));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "Kan ej skapa filen '" + blocked.path +
                  "'.\n\nFelet kan bero på att du inte har behörighet att spara i den mappen. Kontakta administratören "
                  "om du behöver behörighet eller välj att spara i en annan mapp.\n\nVill du istället spara filen i "
                  "mappen '" +
                  app.documents + "'?");
    // No: the picker starts in the file's own folder.
    EXPECT_EQ(ui.startFolders, std::vector<CString>{blocked.temp.Cp1252() + "hinder/"});
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST(ShellFolderTest, YesStartsThePickerInTheDocumentsFolderWhichIsCreated) {
    BlockedPath blocked;
    ShellTestApp app;
    app.documents = blocked.temp.Cp1252() + "Dokument/Samtrak/";
    RecordingFolderChoiceUi ui;
    // Ja does not save at once: the picker still opens, now in the documents folder, and the file
    // goes where the user picks.
    ui.answers = {1};
    ui.picks = {app.documents};
    CFile file;
    EXPECT_TRUE(OpenFileWithFolderChoice(file, blocked.path, CFile::modeWrite, "Filen '%s' går inte att skriva.",
                                         nullptr));
    EXPECT_EQ(ui.startFolders, std::vector<CString>{app.documents});
    EXPECT_TRUE(blocked.temp.Exists("Dokument/Samtrak/Rapport.pdf"));
    ASSERT_EQ(ui.questions.size(), 1u);
    // The caller's text takes the place of the first sentence, with the path for %s, and the
    // explanation follows. Find giving 0 means that the question begins this way.
    EXPECT_EQ(ui.questions[0].Find("Filen '" + blocked.path + "' går inte att skriva.\n\nFelet kan bero på"), 0);
}

TEST(ShellFolderTest, TheChoiceGoesOnUntilAFileOpensOrTheUserGivesUp) {
    struct Case {
        const char* name;
        std::deque<int> answers;
        std::deque<CString> picks;  // "!" for a folder where no file can go
        bool opened;
        size_t questions;
    };
    // A pick that fails leads back to the question. In the third case the blocked path asks, Nej
    // picks hinder/, which fails and asks again, and the second Nej picks the temporary folder,
    // where the file opens: two questions.
    const Case cases[] = {
        {"cancel", {3}, {}, false, 1},
        {"escape in the picker", {2}, {}, false, 1},
        {"a blocked folder, then a good one", {2, 2}, {"!", "ok"}, true, 2},
        {"a blocked folder, then cancel", {2, 3}, {"!"}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockedPath blocked;
        RecordingFolderChoiceUi ui;
        ui.answers = c.answers;
        for (const CString& pick : c.picks)
            ui.picks.push_back(pick == "!" ? blocked.temp.Cp1252() + "hinder/" : blocked.temp.Cp1252());
        CFile file;
        CString pathOut;
        EXPECT_EQ(OpenFileWithFolderChoice(file, blocked.path, CFile::modeWrite, "", &pathOut), c.opened);
        EXPECT_EQ(ui.questions.size(), c.questions);
        if (c.opened) {
            EXPECT_EQ(pathOut, blocked.temp.Cp1252() + "Rapport.pdf");
        }
    }
}

TEST(ShellFolderTest, WithoutAUserInterfaceTheChoiceGivesUp) {
    BlockedPath blocked;
    CFile file;
    // With no interface registered there is nobody to ask, so the call gives up. It also takes
    // null for the text and for the path out.
    EXPECT_FALSE(OpenFileWithFolderChoice(file, blocked.path, CFile::modeWrite, nullptr, nullptr));
}

TEST(ShellFolderTest, OtherProgramsWindowsAndCdRecordersAreNotThere) {
    EXPECT_EQ(FindWindowByTitle("samtrak", true), nullptr);
    EXPECT_FALSE(IsWindowWithTitle("samtrak"));
    // There is no result to check; the call must just return when given a null window.
    AllowForeground(nullptr);
    EXPECT_FALSE(HasCDRecorder());
    EXPECT_TRUE(GetCDRecorderDrive().IsEmpty());
    CCDBurner burner;
    burner.Clear();
    EXPECT_EQ(burner.Burn(), -1);
    burner.Release();
}

}  // namespace
