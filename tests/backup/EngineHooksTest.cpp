// The engine's own answers to its hooks, and what CPBackupEx adds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BackupTestSupport.h"
#include "foundation/FixedClock.h"
#include "foundation/env/Mail.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/ResString.h"
#include "foundation/format/StrUtil.h"

namespace {

using namespace backuptest;

// Fills the word for the operation (833 in a restore, 832 otherwise) into message id. Any mode but
// kModeRestore counts as a backup, so the write error row in mode 2 expects the same wording as a
// plain backup would.
std::string Abort(unsigned id, int mode) {
    return FormatResString(id, LoadResString(mode == CPBackup::kModeRestore ? 833 : 832)).str();
}

// Each row calls one hook on a fresh engine and expects its answer and exactly one message box. A
// call written e.CPBackup::X is bound to the base class by the language and passes by any override
// in the recording class; drop the qualifier and the row may test the recorder instead of the
// engine.
TEST(EngineHooks, MessagesAndAnswersOfTheEnginesOwn) {
    struct Case {
        const char* name;
        int mode;
        std::function<int(CRecordingEngine&)> ask;  // the hook's answer (0 for none)
        int answer;
        std::string text;
        // Compared after masking with MB_ICONMASK: 0x30 is the warning icon and 0x40 the
        // information icon. Only the three rows for finished work expect 0x40.
        unsigned icon;
    };
    const Case cases[] = {
        {"open error in a backup", 0, [](CRecordingEngine& e) { return e.CPBackup::OnOpenError("/vilken/som/helst"); },
         IDABORT, Abort(797, 0), 0x30},
        {"open error in a restore", 1, [](CRecordingEngine& e) { return e.CPBackup::OnOpenError("/x"); }, IDABORT,
         Abort(797, 1), 0x30},
        {"write error", 2, [](CRecordingEngine& e) { return e.CPBackup::OnWriteError(); }, IDABORT, Abort(805, 2),
         0x30},
        {"read error", 1, [](CRecordingEngine& e) { return e.OnReadError(nullptr); }, IDABORT, Abort(806, 1), 0x30},
        {"out of memory", 0, [](CRecordingEngine& e) { return e.CPBackup::OnOutOfMemory(); }, IDABORT, Abort(834, 0),
         0x30},
        {"folder missing", 0, [](CRecordingEngine& e) { return e.OnFolderMissing("/saknas/"); }, IDYES,
         "Katalogen /saknas/ finns inte.", 0x30},
        {"target not empty", 0, [](CRecordingEngine& e) { return e.CPBackup::AskTargetNotEmpty("/m/"); }, IDNO,
         LoadResString(799).str(), 0x30},
        {"earlier backup", 0, [](CRecordingEngine& e) { return e.CPBackup::AskReplaceBackup("/m/"); }, IDNO,
         LoadResString(801).str(), 0x30},
        {"duplicate module", 0, [](CRecordingEngine& e) { return e.CPBackup::OnDuplicateModule(); }, IDYES,
         LoadResString(804).str(), 0x30},
        {"duplicate submodule", 0, [](CRecordingEngine& e) { return e.CPBackup::OnDuplicateSubmodule(); }, IDYES,
         LoadResString(804).str(), 0x30},
        {"write protected", 0,
         [](CRecordingEngine& e) {
             e.CPBackup::OnTargetWriteProtected("/m/");
             return 0;
         },
         0, LoadResString(800).str(), 0x30},
        {"wrong archive type", 1,
         [](CRecordingEngine& e) {
             e.OnWrongArchiveType(1);
             return 0;
         },
         0, "Felaktig backuptyp.", 0x30},
        {"newer version", 1,
         [](CRecordingEngine& e) {
             e.OnNewerVersion(201);
             return 0;
         },
         0, LoadResString(875).str(), 0x30},
        {"stopped, backup", 0,
         [](CRecordingEngine& e) {
             e.CPBackup::OnAborted();
             return 0;
         },
         0, "Säkerhetskopieringen avbryts.", 0x30},
        {"stopped, restore", 1,
         [](CRecordingEngine& e) {
             e.CPBackup::OnAborted();
             return 0;
         },
         0, "Återställningen avbryts.", 0x30},
        {"burning failed", 0,
         [](CRecordingEngine& e) {
             e.CPBackup::OnBurnFailed();
             return 0;
         },
         0, LoadResString(905).str(), 0x30},
        {"restore done", 1,
         [](CRecordingEngine& e) {
             e.CPBackup::OnSuccess();
             return 0;
         },
         0, "Återställningen av säkerhetskopian är klar.", 0x40},
        {"backup for mail done", 2,
         [](CRecordingEngine& e) {
             // The folder is set to show that the mode alone decides here: with the same folder in
             // kModeBackup, OnSuccess shows text 807 and its own button captions instead, as the
             // next test expects.
             e.m_strFolder = "/m/";
             e.CPBackup::OnSuccess();
             return 0;
         },
         0, "Säkerhetskopiering klar.", 0x40},
        {"backup done without a folder", 0,
         [](CRecordingEngine& e) {
             e.CPBackup::OnSuccess();
             return 0;
         },
         0, "Säkerhetskopiering klar.", 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is never handed this object, so it has to exist before the hook runs. A new
        // one for each row keeps boxes[0] the box of that row. No answer is queued, so the answers
        // in the table are those that come back with nothing scripted.
        CScriptedMessageOutput messages;
        CRecordingEngine engine(c.mode);
        EXPECT_EQ(c.ask(engine), c.answer);
        // Must be an ASSERT: the lines below read boxes[0], which would be out of range if the
        // hook said nothing.
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text.str(), c.text);
        EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, c.icon);
        EXPECT_TRUE(messages.boxes[0].captions.IsEmpty());
    }
}

TEST(EngineHooks, ABackupInAFolderOffersToOpenIt) {
    CScriptedMessageOutput messages;
    CRecordingEngine engine(CPBackup::kModeBackup);
    engine.m_strFolder = "/m/";
    engine.CPBackup::OnSuccess();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, LoadResString(807));
    // One string holds the captions of both buttons, parted by a semicolon, and the ampersand
    // marks the access key.
    EXPECT_EQ(messages.boxes[0].captions, "&OK;&Öppna mapp");

    // Quiet, the extended engine says nothing.
    CScriptedMessageOutput quietMessages;
    // The first output is still alive, with one box in it. The boxes go to the output made last,
    // so the empty list checked below belongs to this engine alone.
    CRecordingBackupEx quiet(CPBackup::kModeBackup);
    quiet.m_strFolder = "/m/";
    quiet.SetQuiet(true);
    quiet.CPBackupEx::OnSuccess();
    EXPECT_TRUE(quietMessages.boxes.empty());
}

// The calls build on each other, because the engine remembers which volume it was last asked for.
// A new number is answered with m_strFolder at once; the same number twice running means the file
// was not there and brings the question. Reordering or removing a call changes which of them show
// a box.
TEST(EngineHooks, TheEnginesOwnQuestionForAVolume) {
    CScriptedMessageOutput messages;
    ScriptedBackupUi ui;
    CRecordingEngine engine(CPBackup::kModeRestore);
    engine.m_strFolder = "/volymer/";
    // A volume is first looked for in the folder in use.
    EXPECT_EQ(engine.CPBackup::AskForVolume(3), "/volymer/");
    EXPECT_TRUE(messages.boxes.empty());
    // Asked for again, it was not there: the question names its file, and
    // OK opens the picker at the folder last used.
    messages.QueueAnswer(IDOK);
    // Given without a closing slash on purpose: the hook adds it, and the answer is "/annan/".
    ui.folders.push_back(CString("/annan"));
    EXPECT_EQ(engine.CPBackup::AskForVolume(3), "/annan/");
    messages.QueueAnswer(IDOK);  // the picker is cancelled
    // No folder is left in the script, so the picker gives none. An empty string is the answer
    // both for this and for Cancel in the box.
    EXPECT_EQ(engine.CPBackup::AskForVolume(3), "");
    // -1 asks for the last volume. It differs from the 3 asked for just before, so the folder
    // comes back without a question; AskForVolumeAgain below asks straight away.
    EXPECT_EQ(engine.CPBackup::AskForVolume(-1), "/volymer/");
    messages.QueueAnswer(IDCANCEL);
    EXPECT_EQ(engine.CPBackup::AskForVolumeAgain(-1), "");
    // Two boxes from the repeated calls for volume 3 and one from AskForVolumeAgain.
    ASSERT_EQ(messages.boxes.size(), 3u);
    const std::string missing3 =
        "Filen K_3.PBU i säkerhetskopian finns inte i mappen /volymer/. Välj den mapp där filen finns.";
    EXPECT_EQ(messages.boxes[0].text.str(), missing3);
    // Still names /volymer/ although the picker had answered /annan/: the hook returns the chosen
    // folder but does not store it in m_strFolder.
    EXPECT_EQ(messages.boxes[1].text.str(), missing3);
    EXPECT_EQ(messages.boxes[2].text.str(),
              "Den sista filen i säkerhetskopian K_1.PBU finns inte i mappen /volymer/. Välj den mapp där den finns.");
    EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONQUESTION);
    ASSERT_EQ(ui.pickerCalls.size(), 2u);  // not after Cancel
    EXPECT_EQ(ui.pickerCalls[0].start, "/volymer/");
    EXPECT_EQ(ui.pickerCalls[0].prompt.str(), missing3);

    // Writing, the engine asks where each volume goes.
    CScriptedMessageOutput writeMessages;
    // In backup mode the very first call for a volume asks, since there is no existing file to
    // look for.
    CRecordingEngine writer(CPBackup::kModeBackup);
    writer.m_strFolder = "/mal/";
    writeMessages.QueueAnswer(IDOK);
    // This folder already ends in a slash, and the answer must not get a second one.
    ui.folders.push_back(CString("/mal2/"));
    EXPECT_EQ(writer.CPBackup::AskForVolume(2), "/mal2/");
    ASSERT_EQ(writeMessages.boxes.size(), 1u);
    EXPECT_EQ(writeMessages.boxes[0].text.str(), "Välj den mapp där filen K_2.PBU i säkerhetskopian ska sparas.");
    // The same ui also holds the two picker calls of the restore above, hence back().
    EXPECT_EQ(ui.pickerCalls.back().start, "/mal/");
}

TEST(EngineHooks, QuietAnswersAndNames) {
    CScriptedMessageOutput messages;
    CRecordingEngine engine(CPBackup::kModeBackup);
    CPModuleInfo module;
    EXPECT_EQ(engine.OnRestoreWritten("/m/"), 1);
    EXPECT_FALSE(engine.AskClearTarget(module));
    EXPECT_EQ(engine.AskRestoreFile("/m/", "fil.txt"), IDYES);
    EXPECT_EQ(engine.CPBackup::AskSendMail(), 1);
    EXPECT_EQ(engine.AskCreateTarget("/m/"), IDNO);
    EXPECT_EQ(engine.AskRestoreSubmodule("M", "S"), IDYES);
    EXPECT_TRUE(engine.CPBackup::IncludeSubmodule("M", "S"));
    EXPECT_FALSE(engine.AcceptArchiveType(1, 17027));
    EXPECT_TRUE(engine.IsMultiVolume());
    EXPECT_EQ(engine.MapRestoredName("mapp\\fil.txt"), "mapp\\fil.txt");
    EXPECT_EQ(engine.GetAuxText(), "");
    EXPECT_EQ(engine.GetAuxText2(), "");
    EXPECT_TRUE(engine.CPBackup::OnProgress("M", "/m/", "S", "fil", 1, 2));
    // Covers all the calls above at once: a box from any one of these hooks fails here.
    EXPECT_TRUE(messages.boxes.empty());

    EXPECT_EQ(engine.GetExtension(), "PBU");
    EXPECT_EQ(engine.GetBaseName(), "K_");
    engine.m_nVolume = 12;
    EXPECT_EQ(engine.GetVolumeFileName(), "K_12.PBU");
    engine.m_nVolume = 1;
    // Without a closing slash, so the full path below shows that one is put in between folder and
    // file name.
    engine.m_strFolder = "/m";
    // The fields are parted by the byte 0x01, and those before the attachment are empty. In a C++
    // literal a hex escape runs on over every hex digit that follows; the slash ends it here, but
    // a path starting with a digit or a to f would be swallowed.
    EXPECT_EQ(engine.GetMailFields(), "\x01\x01\x01\x01\x01/m/K_1.PBU");
    const CMailRequest mail = CMailRequest::Unpack(engine.GetMailFields());
    EXPECT_EQ(mail.attachments, std::vector<CString>{"/m/K_1.PBU"});
    EXPECT_TRUE(mail.to.IsEmpty());

    // The number is read from after the length of the base name "K_", two characters, without
    // comparing them: "Kx7" gives 7. Leading blanks and a sign are taken, reading stops at the
    // first other character ("K_4b" gives 4), no digits give 0, and a number too large ends at the
    // highest int.
    const struct {
        const char* title;
        int number;
    } titles[] = {{"K_12", 12}, {"K_1", 1}, {"K_x", 0}, {"K_", 0}, {"K", 0}, {"Kx7", 7}, {"K_ 7", 7},
                  {"K_-3", -3}, {"K_4b", 4}, {"K_99999999999", 2147483647}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title);
        EXPECT_EQ(engine.VolumeNumberFromName(t.title), t.number);
    }
}

// The range kept is 16976 to 17151, both ends included. A type outside it becomes 16976 and not
// the nearest end: 17152, one above the range, also falls to 16976.
TEST(EngineHooks, TheExtendedEngineKeepsAnArchiveTypeOfItsRange) {
    const struct {
        uint16_t given;
        uint16_t kept;
    } types[] = {{16975, 16976}, {16976, 16976}, {17027, 17027}, {17151, 17151}, {17152, 16976}, {0, 16976}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.given);
        CRecordingBackupEx engine(CPBackup::kModeBackup, CString("ÅR_"), t.given);
        EXPECT_EQ(engine.m_nArchiveType, t.kept);
        EXPECT_EQ(engine.GetBaseName(), "ÅR_");
    }
    // The program's own engine: "K_" and 17027.
    CRecordingBackupEx own(CPBackup::kModeBackup);
    EXPECT_EQ(own.m_nArchiveType, 17027);
    EXPECT_EQ(own.GetBaseName(), "K_");
    EXPECT_EQ(own.GetMode(), CPBackup::kModeBackup);
}

TEST(EngineHooks, TheExtendedEnginesTexts) {
    // The default file name contains today's date, so the clock has to be fixed before the name is
    // asked for.
    const FixedClock clock(2014, 12, 31);
    CRecordingBackupEx engine(CPBackup::kModeBackup);
    EXPECT_EQ(engine.GetFileFilter(), "Säkerhetskopior (*.PBU)|*.PBU||");
    EXPECT_EQ(engine.GetRestoreDialogTitle(), "Välj säkerhetskopia att återställa");
    EXPECT_EQ(engine.GetBackupDialogTitle(), "Välj namn och katalog för säkerhetskopian");
    EXPECT_EQ(engine.GetDefaultFileName(), "Pelgo Samtrak 2014-12-31");
}

TEST(EngineHooks, TheExtendedEngineFindsEveryVolumeOfARestoreInItsFolder) {
    CScriptedMessageOutput messages;
    ScriptedBackupUi ui;
    CRecordingBackupEx engine(CPBackup::kModeRestore);
    engine.SetTargetFolder("/arkiv/");
    // With a target name set, the volume's file is called by that name, a # and the number: volume
    // 2 is Bokslut#2.PBU, where the base name alone would give K_2.PBU.
    engine.SetTargetName("Bokslut");
    // Moving from volume to volume asks nothing; the same volume asked for
    // again was not there, and the user is asked for its folder.
    EXPECT_EQ(engine.CPBackupEx::AskForVolume(-1), "/arkiv/");
    EXPECT_EQ(engine.CPBackupEx::AskForVolume(1), "/arkiv/");
    EXPECT_EQ(engine.CPBackupEx::AskForVolume(2), "/arkiv/");
    EXPECT_TRUE(messages.boxes.empty());
    messages.QueueAnswer(IDCANCEL);
    // The second call running for volume 2, so the question comes. Cancelling does not clear the
    // remembered number, and the next call for 2 asks again.
    EXPECT_EQ(engine.CPBackupEx::AskForVolume(2), "");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(),
              "Filen Bokslut#2.PBU i säkerhetskopian finns inte i mappen /arkiv/. Välj den mapp där filen finns.");
    EXPECT_TRUE(ui.pickerCalls.empty());
    // OK: the picker at the folder last used; its folder is the answer.
    engine.m_strFolder = "/annan/";
    messages.QueueAnswer(IDOK);
    ui.folders.push_back(CString("/tredje"));
    EXPECT_EQ(engine.CPBackupEx::AskForVolume(2), "/tredje/");
    ASSERT_EQ(ui.pickerCalls.size(), 1u);
    EXPECT_EQ(ui.pickerCalls[0].start, "/annan/");
    // The next volume is looked for in the folder in use, without a question.
    EXPECT_EQ(engine.CPBackupEx::AskForVolume(3), "/annan/");
    EXPECT_EQ(messages.boxes.size(), 2u);
}

}  // namespace
