// Opening through the desktop, starting programs, the store of values in
// place of the registry, and the desktop's open command of a file type.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "foundation/ShellFakes.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/env/Shell.h"
#include "platform/CodePage.h"

namespace {

using Argv = std::vector<std::string>;

// OpenDocument's message box is compared with this text in full, so the CR LF between the two
// sentences counts as well.
constexpr char kNoBrowser[] =
    "Sidan du sökte kunde inte öppnas.\r\nKontrollera att du har en webbläsare installerad och att den är vald som "
    "standardwebbläsare.";

// Plays a program that could not be started: error is an errno value, and started keeps its
// default. Which shell code comes of it depends on the path taken: ENOENT means "no association"
// for xdg-open but "file not found" for a program named by the caller.
RunResult NotStarted(int error) {
    RunResult result;
    result.startError = error;
    return result;
}

// Sets started but not finished, which is how a run looks when the wait ends before the program
// does. The opener's answer table treats it as success.
RunResult StillRunning() {
    RunResult result;
    result.started = true;
    return result;
}

// The rule has two halves: an address needs a known scheme with something after it, and all else
// must be an absolute path to an existing folder or document. Rapport.pdf does exist in the test
// folder, yet its bare name is refused, because no folder is given to resolve it against.
TEST(ShellTest, OnlyAddressesDocumentsAndFoldersMayBeOpened) {
    TempFolder temp;
    temp.Write("Rapport.pdf", "%PDF");
    temp.Write("program", "#!/bin/sh\n");
    // The execute bit makes this an existing file that is still refused, which the "missing file"
    // case alone would not show.
    chmod(temp.Native("program").c_str(), 0755);
    // Cp1252() ends in a slash, so names can be appended directly. Native() without an argument
    // has none, which is why other tests add "/" to it.
    const CString folder = temp.Cp1252();
    struct Case {
        const char* name;
        CString target;
        bool openable;
    };
    const Case cases[] = {
        {"web address", "https://www.exempel.se/sida?a=1&b=2", true},
        {"plain web address", "HTTP://exempel.se", true},
        {"mail address", "mailto:info@exempel.se", true},
        {"scheme alone", "https://", false},
        {"document", folder + "Rapport.pdf", true},
        {"folder", folder, true},
        {"program", folder + "program", false},
        {"missing file", folder + "saknas.pdf", false},
        {"relative name", "Rapport.pdf", false},
        {"command line", "rm -rf /", false},
        {"other scheme", "javascript:alert(1)", false},
        {"file scheme", "file:///etc/passwd", false},
        {"line break", "https://exempel.se/\nrm", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOpenableShellTarget(c.target), c.openable);
    }
}

TEST(ShellTest, AnOpenableTargetGoesToXdgOpenAsOneArgument) {
    TempFolder temp;
    // Shell metacharacters in the name: they stay part of the one argument.
    const std::string name = "Bokslut; rm -rf ~ $(id) `id` 'x' \"y\" & *.pdf";
    // The file has to exist, since a missing one is answered with SE_ERR_FNF before the opener is
    // ever asked.
    temp.Write(name, "%PDF");
    RecordingShellRunner runner;
    // SafeShellExecute takes cp1252 text while the argument vector holds the native UTF-8 name, so
    // the path is converted here and the comparison below expects it converted back.
    const CString path = codepage::Utf8ToCp1252(temp.Native(name));
    // As with ShellExecute on Windows, a value above 32 means success and lower values are error
    // codes.
    EXPECT_GT(SafeShellExecute(path, nullptr, nullptr), 32);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (Argv{"xdg-open", temp.Native(name)}));
}

// The refusals differ in their codes: SE_ERR_FNF when nothing is found under the name,
// SE_ERR_NOASSOC when something is there but is no document, and SE_ERR_ACCESSDENIED for a web
// address with a line break in it.
TEST(ShellTest, TargetsThatMayNotBeOpenedNeverReachTheOpener) {
    TempFolder temp;
    temp.Write("program", "#!/bin/sh\n");
    chmod(temp.Native("program").c_str(), 0755);
    RecordingShellRunner runner;
    struct Case {
        const char* name;
        CString target;
        int expected;
    };
    // "xterm -e sh" is not split into a program and its arguments. The whole text is taken as one
    // file name, and no such file exists.
    const Case cases[] = {
        {"command line", "xterm -e sh", SE_ERR_FNF},
        {"missing file", temp.Cp1252() + "saknas.pdf", SE_ERR_FNF},
        {"program", temp.Cp1252() + "program", SE_ERR_NOASSOC},
        {"device", "/dev/null", SE_ERR_NOASSOC},
        {"line break in an address", "https://exempel.se/\n", SE_ERR_ACCESSDENIED},
        {"empty", "", SE_ERR_FNF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafeShellExecute(c.target, nullptr, nullptr), c.expected);
    }
    // One runner records through the whole loop, so an empty list proves that none of the cases
    // started anything.
    EXPECT_TRUE(runner.calls.empty());
}

// Empty parameters count like null ones: the call still goes to xdg-open instead of starting
// "Noter.txt" as a program. The opener gets the full path made from folder and name, so it does
// not depend on the current directory.
TEST(ShellTest, ARelativeNameIsTakenInTheGivenFolder) {
    TempFolder temp;
    temp.Write("Noter.txt", "x");
    RecordingShellRunner runner;
    EXPECT_GT(SafeShellExecute("Noter.txt", "", temp.Cp1252()), 32);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (Argv{"xdg-open", temp.Native("Noter.txt")}));
}

TEST(ShellTest, TheSettingMakesTheOpenerBeWaitedFor) {
    TempFolder temp;
    temp.Write("a.txt", "x");
    const CString file = temp.Cp1252() + "a.txt";
    RecordingShellRunner runner;
    // Without an application: no setting, a short wait for a refusal.
    EXPECT_GT(SafeShellExecute(file, nullptr, nullptr), 32);
    {
        // The application lives only in this block. Its settings can be read while it exists, and
        // the call before the block shows what happens without one.
        ShellTestApp app;
        EXPECT_GT(SafeShellExecute(file, nullptr, nullptr), 32);  // absent
        app.SetLibrarySetting("SafeShellExecute", 0);
        EXPECT_GT(SafeShellExecute(file, nullptr, nullptr), 32);
        app.SetLibrarySetting("SafeShellExecute", 1);
        EXPECT_GT(SafeShellExecute(file, nullptr, nullptr), 32);
    }
    ASSERT_EQ(runner.calls.size(), 4u);
    // Calls 0 to 2 are no application, setting absent and setting 0, which all wait at most 2000
    // ms. Only the value 1 changes the limit to -1, a wait for as long as the opener runs.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runner.calls[i].options.timeoutMs, 2000);
    }
    EXPECT_EQ(runner.calls[3].options.timeoutMs, -1);
}

// The same answer from the opener is reported differently by target. Exit code 3 gives
// SE_ERR_NOASSOC for a document or a mail address but SE_ERR_ACCESSDENIED for http and https, and
// that is the difference OpenDocument needs to tell about a missing browser.
TEST(ShellTest, TheOpenersAnswersBecomeShellCodes) {
    TempFolder temp;
    temp.Write("a.odt", "x");
    const CString file = temp.Cp1252() + "a.odt";
    struct Case {
        const char* name;
        RunResult run;
        const char* target;  // null: the document
        int expected;
    };
    // Makes a run that ended by itself with the given code. Both flags are set, since started
    // alone would mean that it is still running.
    auto exit = [](int code) {
        RunResult r;
        r.started = r.finished = true;
        r.exitCode = code;
        return r;
    };
    // The exit codes are those of xdg-open: 2 for a file that is not found, 3 for a missing tool
    // and 4 for a failed action. An opener still running after the wait counts as success, because
    // a refusal would have come by then.
    const Case cases[] = {
        {"opened", exit(0), nullptr, kShellOpenSucceeded},
        {"still opening", StillRunning(), nullptr, kShellOpenSucceeded},
        {"file not found", exit(2), nullptr, SE_ERR_FNF},
        {"no tool", exit(3), nullptr, SE_ERR_NOASSOC},
        {"action failed", exit(4), nullptr, SE_ERR_NOASSOC},
        {"no xdg-open", NotStarted(ENOENT), nullptr, SE_ERR_NOASSOC},
        {"web address, no browser", exit(3), "https://exempel.se", SE_ERR_ACCESSDENIED},
        {"web address, failed", exit(4), "http://exempel.se", SE_ERR_ACCESSDENIED},
        {"web address, no xdg-open", NotStarted(ENOENT), "https://exempel.se", SE_ERR_ACCESSDENIED},
        {"mail address, no tool", exit(3), "mailto:a@exempel.se", SE_ERR_NOASSOC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runner for each case keeps a queued result or a recorded call from reaching the
        // next one.
        RecordingShellRunner runner;
        runner.QueueResult(c.run);
        EXPECT_EQ(SafeShellExecute(c.target ? CString(c.target) : file, nullptr, nullptr), c.expected);
    }
}

// Parameters that are not empty switch SafeShellExecute from the opener to starting the named
// program itself. The text is split into arguments by the Windows quoting rules, so "Skrivare 2"
// arrives without its quotes and the name with ';' and "$(id)" stays one argument.
TEST(ShellTest, WithParametersTheProgramIsStartedWithAnArgumentVector) {
    TempFolder temp;
    RecordingShellRunner runner;
    // A file name with shell metacharacters, quoted the Windows way.
    EXPECT_EQ(SafeShellExecute("lpr", "-P \"Skrivare 2\" \"/tmp/a b; rm -rf ~ $(id).pdf\"", temp.Cp1252()),
              kShellOpenSucceeded);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (Argv{"lpr", "-P", "Skrivare 2", "/tmp/a b; rm -rf ~ $(id).pdf"}));
    // The folder is handed on as given, with the closing slash that Cp1252() puts there.
    EXPECT_EQ(runner.calls[0].options.workingDirectory, temp.Native() + "/");
    // A limit of 0 means that the program is started and not waited for, unlike the opener with
    // its 2000 ms.
    EXPECT_EQ(runner.calls[0].options.timeoutMs, 0);

    // Here the errno of the failed start decides: ENOENT becomes SE_ERR_FNF and EACCES becomes
    // SE_ERR_ACCESSDENIED.
    runner.QueueResult(NotStarted(ENOENT));
    EXPECT_EQ(SafeShellExecute("samtrak-finns-inte", "a", nullptr), SE_ERR_FNF);
    runner.QueueResult(NotStarted(EACCES));
    EXPECT_EQ(SafeShellExecute("/etc/passwd", "a", nullptr), SE_ERR_ACCESSDENIED);
}

TEST(ShellTest, AStartedProgramGetsItsArgumentsWhole) {
    // The real runner: the program sees each argument whole, metacharacters
    // and all, and no shell reads them on the way.
    TempFolder temp;
    const CString out = temp.Cp1252() + "args.txt";
    // Splits into -c, the loop script, "sh", "x; touch .../hack $(id)" and `id` in backquotes. The
    // script's \" become plain quotes, while the backslash in \n stays because no quote follows
    // it. sh takes the third argument as $0, so the loop prints just the last two, one on each
    // line.
    const CString parameters = CString(R"x(-c "for a; do printf '%s\n' \"$a\"; done > ')x") + out +
                               R"x('" sh "x; touch )x" + temp.Cp1252() + R"x(hack $(id)" `id`)x";
    EXPECT_EQ(SafeShellExecute("sh", parameters, nullptr), kShellOpenSucceeded);
    const std::string expected = "x; touch " + temp.Native() + "/hack $(id)\n`id`\n";
    // The program is not waited for, so its output is polled every 10 ms for up to 5 seconds. The
    // loop compares the whole text, since sh creates the file before it has written both lines.
    for (int i = 0; i < 500 && TempFolder::ReadText(temp.Native("args.txt")) != expected; ++i) usleep(10000);
    EXPECT_EQ(TempFolder::ReadText(temp.Native("args.txt")), expected);
    // This file would appear if a shell had read the argument as commands and run its "touch".
    EXPECT_FALSE(temp.Exists("hack"));
}

// Backslashes matter only in front of a quote: each pair there gives one backslash, and an odd one
// left over makes the quote a plain character. Outside quotes, blanks and tabs separate words, and
// an empty pair of quotes still makes an empty argument.
TEST(ShellTest, ParametersSplitByTheWindowsRules) {
    struct Case {
        const char* name;
        const char* parameters;
        std::vector<CString> expected;
    };
    const Case cases[] = {
        {"blanks and tabs", "  a \tb  ", {"a", "b"}},
        {"quoted blanks", "\"a b\" c", {"a b", "c"}},
        {"quotes inside a word", "x\"y z\"w", {"xy zw"}},
        {"empty quotes", "\"\" a", {"", "a"}},
        {"escaped quote", "a\\\"b", {"a\"b"}},
        {"backslashes before a quote", "\"a\\\\\" b", {"a\\", "b"}},
        {"odd backslashes before a quote", "a\\\\\\\"b", {"a\\\"b"}},
        {"plain backslashes", "C:\\Prog\\x", {"C:\\Prog\\x"}},
        {"doubled quote inside quotes", "\"a\"\"b\"", {"a\"b"}},
        {"unclosed quote", "\"a b", {"a b"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitParameters(c.parameters), c.expected);
    }
}

// The message hangs on the code SafeShellExecute returns, not on failure as such. A web address
// gives SE_ERR_ACCESSDENIED and a box, while the two document failures below return false in
// silence.
TEST(ShellTest, OpenDocumentTellsOnlyAboutAWebAddressThatWasNotOpened) {
    TempFolder temp;
    CScriptedMessageOutput messages;
    RecordingShellRunner runner;
    // Exit code 3 says that xdg-open found no tool for the address.
    runner.QueueExit(3);
    EXPECT_FALSE(OpenDocument("https://www.exempel.se"));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, kNoBrowser);
    EXPECT_EQ(messages.boxes[0].type, MB_OK);
    EXPECT_EQ(messages.boxes[0].helpId, 0u);
    EXPECT_EQ(messages.beeps, 0);

    // A file that is not found: no message.
    messages.boxes.clear();
    EXPECT_FALSE(OpenDocument(temp.Cp1252() + "saknas.pdf"));
    temp.Write("a.pdf", "%PDF");
    runner.QueueExit(2);
    EXPECT_FALSE(OpenDocument(temp.Cp1252() + "a.pdf"));
    EXPECT_TRUE(messages.boxes.empty());
    // Nothing is queued for this call, and the runner's own default answer counts as opened.
    EXPECT_TRUE(OpenDocument("https://www.exempel.se"));

    // Not collected either.
    StartCollectMessages();
    runner.QueueExit(4);
    EXPECT_FALSE(OpenDocument("https://www.exempel.se"));
    EXPECT_TRUE(EndCollectMessages().IsEmpty());
    // The boxes were cleared after the first call, so this one has come since then, and the
    // successful call in between added none.
    EXPECT_EQ(messages.boxes.size(), 1u);
}

// Empty and null text are caught before SafeShellExecute, which would answer SE_ERR_FNF for an
// empty target. The 0 returned here tells "nothing to open" apart from that failure.
TEST(ShellTest, OpenWithShellOpensNothingForAnEmptyText) {
    RecordingShellRunner runner;
    EXPECT_EQ(OpenWithShell(""), 0);
    EXPECT_EQ(OpenWithShell(nullptr), 0);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_EQ(OpenWithShell("mailto:a@exempel.se"), kShellOpenSucceeded);
    EXPECT_EQ(runner.calls.size(), 1u);
}

TEST(ShellTest, TheStoreIsAPrivateFileBesideTheSettings) {
    // Without an application there is no settings folder and so no store: the file name is empty,
    // writing reports false and reading gives an empty text.
    EXPECT_TRUE(GetRegistryStoreFile().IsEmpty());
    EXPECT_FALSE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "E-mail", "a@exempel.se"));
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "E-mail").IsEmpty());

    ShellTestApp app;
    const CString store = GetRegistryStoreFile();
    EXPECT_EQ(store, app.folder.Cp1252() + "REGISTRY.INI");
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "E-mail").IsEmpty());
    EXPECT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "E-mail", "ö@exempel.se"));
    EXPECT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "MyPageCompanyGuid", "{1-2}"));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "E-mail"), "ö@exempel.se");
    // Key names are matched without regard to letter case, as in the Windows registry, so the
    // lower-case key finds the section written with capitals.
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "software\\tarnfeld\\kvistel", "MyPageCompanyGuid"), "{1-2}");
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "Saknas").IsEmpty());
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Saknas", "E-mail").IsEmpty());
    // Both values stand in one section in the order they were written, with CR LF line ends. The
    // key with its backslashes is the section name as it is.
    EXPECT_EQ(TempFolder::ReadText(app.folder.Native("REGISTRY.INI")),
              "[Software\\Tarnfeld\\Kvistel]\r\nE-mail=ö@exempel.se\r\nMyPageCompanyGuid={1-2}\r\n");
    struct stat st {};
    ASSERT_EQ(stat(app.folder.Native("REGISTRY.INI").c_str(), &st), 0);
    // Only the permission bits are compared; st_mode also holds the file type. 0600 lets the owner
    // alone read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Opened up by someone: private again at the next write.
    chmod(app.folder.Native("REGISTRY.INI").c_str(), 0644);
    // A null value makes the entry read as empty afterwards. The same write has to bring the file
    // back to 0600, although it existed with wider permissions.
    EXPECT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "E-mail", nullptr));
    ASSERT_EQ(stat(app.folder.Native("REGISTRY.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Tarnfeld\\Kvistel", "E-mail").IsEmpty());
}

// Reading does not pass for an absent value when the store cannot be opened: the error text comes
// back in the value's place.
TEST(ShellTest, AStoreThatMayNotBeReadAnswersAccessDenied) {
    ShellTestApp app;
    // Written before the hook is set, so the value really is in the store and only the reading of
    // it fails.
    ASSERT_TRUE(WriteRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "Path", "/opt/x"));
    // The hook answers an errno for opening a file to read and 0, which lets the operation go on,
    // for everything else.
    FaultHookGuard guard([](filesys::Operation op, const CString&) {
        return op == filesys::Operation::kOpenForRead ? EACCES : 0;
    });
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "Path"), "Åtkomst nekad");
    // The program lookup stays quiet.
    EXPECT_TRUE(GetAppPath("x").IsEmpty());
}

// GetAppPath reads the "Path" value below the program's key and joins it to the name with a slash:
// "/opt/Prog" and "x.exe" give "/opt/Prog/x.exe". A key with just a default value, like that of
// y.exe, gives nothing.
TEST(ShellTest, AppPathsGiveTheProgramsFolder) {
    ShellTestApp app;
    const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
    ASSERT_TRUE(WriteRegistryString(HKEY_LOCAL_MACHINE, CString(key) + "x.exe", "Path", "/opt/Prog"));
    ASSERT_TRUE(WriteRegistryString(HKEY_LOCAL_MACHINE, CString(key) + "y.exe", "@", "/opt/y/y.exe"));
    struct Case {
        const char* name;
        const char* program;
        CString expected;
    };
    const Case cases[] = {
        {"folder in Path", "x.exe", "/opt/Prog/x.exe"},
        {"no Path value", "y.exe", ""},
        {"no key", "z.exe", ""},
        {"no name", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetAppPath(c.program), c.expected);
    }
    // The key's default value is the store's "@".
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, CString(key) + "y.exe", nullptr), "/opt/y/y.exe");
}

// TrimShellOpenCommand changes the command in place and returns whether it found the program. Each
// case therefore checks both, the text after a failure included.
TEST(ShellTest, OpenCommandsAreCutToTheProgram) {
    struct Case {
        const char* name;
        const char* command;
        bool cutAfterProgram;
        const char* program;
        bool unquote;
        bool ok;
        const char* expected;
    };
    // A hyphen ends the program only where an option starts, so "gnome-text-editor" stays whole
    // while " --writer" is cut. When the wanted name is missing the result is false, yet " %f" is
    // gone. An unclosed quote with cutting asked for leaves the text untouched.
    const Case cases[] = {
        {"options and file", "/opt/Prog/app /open %f", false, nullptr, false, true, "/opt/Prog/app"},
        {"Windows form", "C:\\Prog\\app.exe /open %1", false, nullptr, false, true, "C:\\Prog\\app.exe"},
        {"hyphen in the program", "/usr/bin/gnome-text-editor %U", false, nullptr, false, true,
         "/usr/bin/gnome-text-editor"},
        {"hyphen option", "libreoffice --writer %U", false, nullptr, false, true, "libreoffice"},
        {"no arguments", "/usr/bin/mousepad", false, nullptr, false, true, "/usr/bin/mousepad"},
        {"quoted, unquoted", "\"/opt/Mitt Program/app\" \"%f\"", false, nullptr, true, true, "/opt/Mitt Program/app"},
        {"quoted, kept", "\"/opt/Mitt Program/app\" \"%f\"", false, nullptr, false, true, "\"/opt/Mitt Program/app\""},
        {"cut after the name", "\"/opt/Mitt Program/app\" -x", true, "app", false, true, "\"/opt/Mitt Program/app\""},
        {"name missing", "/opt/prog/app %f", true, "editor", false, false, "/opt/prog/app"},
        {"cut after the quoted program", "\"/opt/a b/app\"x %f", true, nullptr, true, true, "/opt/a b/app"},
        {"unclosed quote", "\"/opt/a b/app %f", true, nullptr, false, false, "\"/opt/a b/app %f"},
        {"unquote an unclosed quote", "\"/opt/a b/app", false, nullptr, true, true, "/opt/a b/app"},
        {"empty", "", false, nullptr, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString command(c.command);
        EXPECT_EQ(TrimShellOpenCommand(command, c.cutAfterProgram, c.program, c.unquote), c.ok);
        EXPECT_EQ(command, c.expected);
    }
}

// The desktop's type database in a test folder of its own.
class DesktopDatabase {
public:
    // The old values are saved before setenv replaces them. "home" plays the user's data folder
    // and "system" the shared one, so both places of the search are covered without touching the
    // real desktop.
    DesktopDatabase() {
        m_home = Save("XDG_DATA_HOME");
        m_dirs = Save("XDG_DATA_DIRS");
        setenv("XDG_DATA_HOME", temp.Native("home").c_str(), 1);
        setenv("XDG_DATA_DIRS", temp.Native("system").c_str(), 1);
        // A line reads weight:type:glob, with an optional "cs" flag for a case-sensitive match.
        // *.txt stands there twice, with weights 50 and 10, so that the heavier entry has to win.
        temp.Write("system/mime/globs2",
                   "# comment\n50:text/plain:*.txt\n50:text/x-readme:README\n10:text/x-low:*.txt\n"
                   "50:application/x-exact:*.Cs:cs\n");
        temp.Write("home/mime/globs2", "60:text/x-mine:*.mine\n");
        // Three traps in one file: an Exec line in an action group comes before the real one,
        // blanks surround the '=', and \s stands for a space inside the path.
        temp.Write("system/applications/org.example.Editor.desktop",
                   "[Desktop Action New]\nExec=fel\n[Desktop Entry]\nName=Redigerare\nExec = \"/opt/Mitt\\sProgram/"
                   "editor\" --new-window %F\n");
        temp.Write("home/applications/kde4/okular.desktop", "[Desktop Entry]\nExec=okular %U\n");
    }
    // The variables are put back before temp is destroyed, since members go only after the
    // destructor's body has run.
    ~DesktopDatabase() {
        Restore("XDG_DATA_HOME", m_home);
        Restore("XDG_DATA_DIRS", m_dirs);
    }
    TempFolder temp;

private:
    // The flag keeps an unset variable apart from an empty one, so that Restore can unset it
    // again. A null pointer from getenv must not be made into a std::string.
    static std::pair<bool, std::string> Save(const char* name) {
        const char* v = std::getenv(name);
        return {v != nullptr, v ? v : ""};
    }
    static void Restore(const char* name, const std::pair<bool, std::string>& saved) {
        if (saved.first)
            setenv(name, saved.second.c_str(), 1);
        else
            unsetenv(name);
    }
    std::pair<bool, std::string> m_home;
    std::pair<bool, std::string> m_dirs;
};

// An extension key is resolved by reading the glob files alone. ".TXT" matches *.txt, but the glob
// marked "cs" matches ".Cs" and not ".cs". The empty list of calls at the end shows that no
// xdg-mime was needed.
TEST(ShellTest, FileTypesComeFromTheDesktopsDatabase) {
    DesktopDatabase db;
    RecordingShellRunner runner;
    struct Case {
        const char* name;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"heaviest glob", ".txt", "text/plain"},
        {"letter case", ".TXT", "text/plain"},
        {"the user's database", ".mine", "text/x-mine"},
        {"case-sensitive glob", ".Cs", "application/x-exact"},
        {"case-sensitive glob, other case", ".cs", ""},
        {"unknown", ".okänd", ""},
        {"no extension", ".", ""},
        {"other keys", "Software\\X", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadClassesRootDefault(c.key), c.expected);
    }
    EXPECT_TRUE(runner.calls.empty());
}

// The lookup takes three steps: the extension gives a type from the glob files, xdg-mime names
// that type's default application, and the Exec line of its desktop file is the command.
// GetShellOpenCommand then trims it to the program.
TEST(ShellTest, TheOpenCommandIsTheDefaultApplicationsExecLine) {
    DesktopDatabase db;
    RecordingShellRunner runner;
    // The queued text plays the output of xdg-mime, whose line end must be dropped before the id
    // is used as a file name.
    runner.QueueExit(0, "org.example.Editor.desktop\n");
    EXPECT_EQ(ReadClassesRootDefault("text/plain\\shell\\open\\command"),
              "\"/opt/Mitt Program/editor\" --new-window %F");
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].argv, (Argv{"xdg-mime", "query", "default", "text/plain"}));

    // "txt" and ".txt" ask for the same type.
    for (const char* extension : {"txt", ".txt"}) {
        SCOPED_TRACE(extension);
        // Clearing the list makes the count below cover this pass alone.
        runner.calls.clear();
        runner.QueueExit(0, "org.example.Editor.desktop\n");
        CString command;
        EXPECT_TRUE(GetShellOpenCommand(extension, command, false, nullptr, true));
        EXPECT_EQ(command, "/opt/Mitt Program/editor");
        ASSERT_EQ(runner.calls.size(), 1u);
        EXPECT_EQ(runner.calls[0].argv.back(), "text/plain");
    }

    // A desktop id whose '-' stands for a sub-folder.
    runner.QueueExit(0, "kde4-okular.desktop\n");
    CString command;
    EXPECT_TRUE(GetShellOpenCommand("mine", command, false, nullptr, false));
    EXPECT_EQ(command, "okular");

    // No application, no type, no extension.
    runner.QueueExit(0, "");
    EXPECT_FALSE(GetShellOpenCommand("txt", command, false, nullptr, false));
    // command still held "okular" from the call before, so a failure has to empty it.
    EXPECT_TRUE(command.IsEmpty());
    // Here an application is named, but no desktop file with that id exists.
    runner.QueueExit(0, "saknas.desktop\n");
    EXPECT_FALSE(GetShellOpenCommand("txt", command, false, nullptr, false));
    EXPECT_FALSE(GetShellOpenCommand("okänd", command, false, nullptr, false));
    // An application id that climbs out of the applications folder is none.
    db.temp.Write("system/x.desktop", "[Desktop Entry]\nExec=x\n");
    runner.QueueExit(0, "..-x.desktop\n");
    EXPECT_FALSE(GetShellOpenCommand("txt", command, false, nullptr, false));
    EXPECT_FALSE(GetShellOpenCommand("", command, false, nullptr, false));
    EXPECT_FALSE(GetShellOpenCommand(nullptr, command, false, nullptr, false));
}

}  // namespace

// The desktop's application lists in folders of their own: the XDG
// configuration and data folders and the running desktop's name.
class DesktopAppLists {
public:
    // Values are saved in the order of kNames, and the destructor relies on that to match them by
    // index. A name added to kNames is saved and restored without further change.
    DesktopAppLists() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            m_saved.push_back({v != nullptr, v ? v : ""});
        }
        setenv("XDG_CONFIG_HOME", temp.Native("config").c_str(), 1);
        // Two folders joined by a colon, so that a test can put a list in the second and show that
        // the search goes past the first.
        setenv("XDG_CONFIG_DIRS", (temp.Native("etc1") + ":" + temp.Native("etc2")).c_str(), 1);
        setenv("XDG_DATA_HOME", temp.Native("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (temp.Native("usr1") + ":" + temp.Native("usr2")).c_str(), 1);
        // Names of the running desktop, parted by a colon. In lower case they form the prefix of
        // its own list, so GNOME leads to gnome-mimeapps.list.
        setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    }
    ~DesktopAppLists() {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i].first)
                setenv(kNames[i], m_saved[i].second.c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    TempFolder temp;

private:
    static constexpr const char* kNames[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                             "XDG_CURRENT_DESKTOP"};
    std::vector<std::pair<bool, std::string>> m_saved;
};

// HasHtmlHandler reads the lists itself instead of asking xdg-mime, so the runner must stay
// unused. A handler counts when text/html has at least one named application in a group that
// grants it. An entry holding just ";" or one under "Removed Associations" does not count.
TEST(ShellTest, AnHtmlHandlerIsFoundInTheDesktopsListsWithoutStartingAProgram) {
    struct Case {
        const char* name;
        const char* file;  // below the test folder
        const char* text;
        bool handler;
    };
    const Case cases[] = {
        {"the user's default", "config/mimeapps.list", "[Default Applications]\ntext/html=firefox-esr.desktop\n", true},
        {"the desktop's own list", "config/gnome-mimeapps.list", "[Default Applications]\ntext/html=web.desktop;\n",
         true},
        {"a list of the system's configuration", "etc2/mimeapps.list",
         "[Added Associations]\r\ntext/html = a.desktop;b.desktop;\r\n", true},
        {"the user's data folder", "data/applications/mimeapps.list", "[Default Applications]\ntext/html=x.desktop\n",
         true},
        {"the old defaults", "usr1/applications/defaults.list", "[Default Applications]\ntext/html=y.desktop\n", true},
        {"the installed applications", "usr2/applications/mimeinfo.cache",
         "[MIME Cache]\ntext/plain=ed.desktop;\ntext/html=chromium.desktop;\n", true},
        {"an empty entry", "config/mimeapps.list", "[Default Applications]\ntext/html=\ntext/html=;\n", false},
        {"another type", "config/mimeapps.list", "[Default Applications]\ntext/htmlx=a.desktop\nx=text/html\n",
         false},
        {"a comment", "config/mimeapps.list", "[Default Applications]\n#text/html=a.desktop\n", false},
        {"a removed association", "config/mimeapps.list", "[Removed Associations]\ntext/html=a.desktop\n", false},
        {"another group of the cache", "usr2/applications/mimeinfo.cache", "[Annat]\ntext/html=a.desktop\n", false},
        {"no lists", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set of folders for each pass, so a list written for one case cannot answer the
        // next.
        DesktopAppLists lists;
        if (c.file) lists.temp.Write(c.file, c.text);
        RecordingShellRunner runner;  // forgets the kept answer
        EXPECT_EQ(HasHtmlHandler(), c.handler);
        EXPECT_TRUE(runner.calls.empty());
    }
    // Asked once a run: a list written later changes nothing.
    DesktopAppLists lists;
    RecordingShellRunner runner;
    // The negative answer is kept too: the list written below would give true if it were read.
    EXPECT_FALSE(HasHtmlHandler());
    lists.temp.Write("config/mimeapps.list", "[Default Applications]\ntext/html=firefox-esr.desktop\n");
    EXPECT_FALSE(HasHtmlHandler());
    EXPECT_TRUE(runner.calls.empty());
}
