// What the backup engine's tests share: an engine double that records the
// hooks it is asked and answers as a test tells it, Swedish time, a
// free-space answer of the test's own, and reading the volumes of a target.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "backup/BackupUi.h"
#include "backup/PBackup.h"
#include "backup/PBackupEx.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"

namespace backuptest {

// Stockholm's rules, written out so that no time-zone database is needed.
class StockholmTime {
public:
    // Saves what TZ held, then sets the rules for the whole process, so code on other threads sees
    // them too.
    StockholmTime() {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned. m_had tells an unset TZ from one set to an empty string.
        if (const char* old = getenv("TZ")) m_old = old, m_had = true;
        // The POSIX form counts offsets westward, so CET-1 is one hour ahead of UTC. Summer time
        // runs from the last Sunday of March to the last Sunday of October at 03:00 local time:
        // noon is 11:00 UTC on 31 December and 10:00 UTC in July.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library keeps its own parsed copy of the zone, and localtime_r need not look at TZ
        // again by itself.
        tzset();
    }
    // Puts back the earlier TZ, or removes it if there was none, so that later tests run in the
    // zone the process started with.
    ~StockholmTime() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore TZ when it died, while the first object still counted on Stockholm's
    // rules.
    StockholmTime(const StockholmTime&) = delete;
    StockholmTime& operator=(const StockholmTime&) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

// An environment variable set while the object lives.
class EnvironmentValue {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; a string literal
    // does. The value is copied by setenv.
    EnvironmentValue(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old, m_had = true;
        setenv(name, value.c_str(), 1);
    }
    // Two objects for one name must end in the reverse order of their making, as locals do;
    // otherwise the older value comes back too early and the newer one stays behind.
    ~EnvironmentValue() {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// The bytes a folder may still take, as the test says, while it lives.
class FreeSpaceGuard {
public:
    // The source is process-wide and stays installed until the guard ends, so whatever a lambda
    // captures by reference must live at least as long as the guard.
    explicit FreeSpaceGuard(filesys::FreeSpaceSource source) { filesys::SetFreeSpaceSource(std::move(source)); }
    // Installs an empty source, not the one that stood before, so guards do not nest: the end of
    // an inner one also takes away the outer one's answer.
    ~FreeSpaceGuard() { filesys::SetFreeSpaceSource({}); }
    FreeSpaceGuard(const FreeSpaceGuard&) = delete;
    FreeSpaceGuard& operator=(const FreeSpaceGuard&) = delete;
};

// The engine's pickers and dialogs as a test scripts them, installed while
// the object lives. Each call takes the next queued answer; without one it
// is cancelled. Every call is written down.
class ScriptedBackupUi : public IBackupUi {
public:
    // m_previous is declared last and so is initialised last: the queues and call lists already
    // exist when the object becomes the current user interface.
    ScriptedBackupUi() : m_previous(SetBackupUi(this)) {}
    // Runs before the members are destroyed, so the engine is never left with a half-dead object.
    // Scripted interfaces that overlap must end in reverse order.
    ~ScriptedBackupUi() override { SetBackupUi(m_previous); }
    ScriptedBackupUi(const ScriptedBackupUi&) = delete;
    ScriptedBackupUi& operator=(const ScriptedBackupUi&) = delete;

    struct PickerCall {
        CString prompt;
        CString start;
    };
    struct TargetCall {
        CString name;
        CString folder;
        int presetKind;
    };

    // The folder the picker answers next (nullopt: Cancel).
    std::deque<std::optional<CString>> folders;
    // The path the file dialog answers next (nullopt: Cancel).
    std::deque<std::optional<CString>> files;
    // The target dialog's next choice (nullopt: Cancel).
    std::deque<std::optional<BackupTargetChoice>> targets;
    // A standing answer, not a queue: it holds for every question until the test changes it, and
    // asking leaves no record.
    bool shiftAndCtrl = false;

    std::vector<PickerCall> pickerCalls;
    std::vector<ArchiveFileRequest> fileCalls;
    std::vector<TargetCall> targetCalls;

    // Returns false both for an empty queue and for a queued nullopt, and then leaves chosen as
    // the caller had it. An empty CString in the queue is still an answer and gives true.
    bool PickFolder(const CString& prompt, const CString& start, CString& chosen) override {
        // Written down before the answer is looked up, so cancelled calls are counted too.
        pickerCalls.push_back(PickerCall{prompt, start});
        if (folders.empty()) return false;
        // A copy, since pop_front destroys the element a reference would point to.
        const std::optional<CString> answer = folders.front();
        folders.pop_front();
        if (answer) chosen = *answer;
        return answer.has_value();
    }
    // Answers with dialog results, not a bool: 1 for a choice and 2 for Cancel, where path is left
    // untouched. The whole request is recorded, so a test can check its title, filter and start
    // folder.
    int RunFileDialog(const ArchiveFileRequest& request, CString& path) override {
        fileCalls.push_back(request);
        if (files.empty()) return 2;  // IDCANCEL
        const std::optional<CString> answer = files.front();
        files.pop_front();
        if (!answer) return 2;
        path = *answer;
        return 1;  // IDOK
    }
    // Works as RunFileDialog does. presetKind is only recorded; it does not shape the answer, so a
    // test that wants the preset kept must queue a choice with that kind.
    int RunTargetDialog(const CString& name, const CString& folder, int presetKind,
                        BackupTargetChoice& choice) override {
        targetCalls.push_back(TargetCall{name, folder, presetKind});
        if (targets.empty()) return 2;
        const std::optional<BackupTargetChoice> answer = targets.front();
        targets.pop_front();
        if (!answer) return 2;
        choice = *answer;
        return 1;
    }
    bool AreShiftAndCtrlDown() override { return shiftAndCtrl; }

private:
    // Not owned; it only has to outlive this object.
    IBackupUi* m_previous;
};

// An engine that writes down every hook it is asked, in order, and answers
// through the functions a test sets; unset, the engine's own answer stands.
template <class Base>
class CRecordingBackup : public Base {
public:
    template <class... Args>
    explicit CRecordingBackup(Args&&... args) : Base(std::forward<Args>(args)...) {}

    // One entry for each recorded call, as Name(argument|argument), in a single list, so a test
    // can also check the order between different hooks.
    std::vector<std::string> calls;
    // An empty std::function tests as false, and the hook then falls through to the Base version.
    // The functions may be set or changed at any time before the hook is asked.
    std::function<bool(const CString& module, const CString& submodule)> includeSubmodule;
    std::function<bool(const CString& file, uint64_t done, uint64_t total)> progress;
    std::function<CString(int volume)> askForVolume;
    std::function<int(const CString& path)> openError;
    std::function<int()> duplicateModule;
    std::function<int()> duplicateSubmodule;
    std::function<int()> targetNotEmpty;
    std::function<int()> replaceBackup;
    // The restore's questions and names.
    std::function<int(const CString& target, const CString& file)> restoreFile;
    std::function<int(const CString& module, const CString& submodule)> restoreSubmodule;
    std::function<int(const CString& folder)> createTarget;
    std::function<bool(const CPModuleInfo& module)> clearTarget;
    std::function<CString(const CString& name)> mapName;
    std::function<bool(uint16_t found, uint16_t own)> acceptType;
    // Gives no answer: it lets a test act at this moment, and the result still comes from Base.
    std::function<void(const CString& folder)> restoreWritten;

    // The calls whose record begins with the hook's name.
    std::vector<std::string> CallsOf(const std::string& hook) const {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            // The bracket is part of the comparison, so the whole name must match: "AskForVolume"
            // compares 13 characters and finds "AskForVolume(2)", while "OnRestore" finds no
            // OnRestoreWritten call.
            if (call.compare(0, hook.size() + 1, hook + "(") == 0) out.push_back(call);
        }
        return out;
    }
    size_t Count(const std::string& hook) const { return CallsOf(hook).size(); }

    // The engine's protected state, for the tests.
    using Base::m_bBurnToCD;
    using Base::m_modules;
    using Base::m_nArchiveType;
    using Base::m_nModules;
    using Base::m_nVolume;
    using Base::m_strBaseName;
    using Base::m_strFolder;
    using Base::m_bOldLayout;

    bool IncludeSubmodule(const CString& module, const CString& submodule) override {
        // The entry is made before the answer is worked out, so it stands whatever the answer
        // leads to.
        calls.push_back("IncludeSubmodule(" + module.str() + "|" + submodule.str() + ")");
        return includeSubmodule ? includeSubmodule(module, submodule) : Base::IncludeSubmodule(module, submodule);
    }
    // moduleFolder goes only to Base: neither the record nor the test's function gets it.
    bool OnProgress(const CString& module, const CString& moduleFolder, const CString& submodule, const CString& file,
                    uint64_t done, uint64_t total) override {
        calls.push_back("OnProgress(" + module.str() + "|" + submodule.str() + "|" + file.str() + "|" +
                        std::to_string(done) + "|" + std::to_string(total) + ")");
        return progress ? progress(file, done, total)
                        : Base::OnProgress(module, moduleFolder, submodule, file, done, total);
    }
    CString AskForVolume(int volume) override {
        calls.push_back("AskForVolume(" + std::to_string(volume) + ")");
        return askForVolume ? askForVolume(volume) : Base::AskForVolume(volume);
    }
    int OnOpenError(const CString& path) override {
        calls.push_back("OnOpenError(" + path.str() + ")");
        return openError ? openError(path) : Base::OnOpenError(path);
    }
    int OnDuplicateModule() override {
        calls.push_back("OnDuplicateModule()");
        return duplicateModule ? duplicateModule() : Base::OnDuplicateModule();
    }
    int OnDuplicateSubmodule() override {
        calls.push_back("OnDuplicateSubmodule()");
        return duplicateSubmodule ? duplicateSubmodule() : Base::OnDuplicateSubmodule();
    }
    // This hook and the others without a function of their own are only recorded; the answer is
    // always Base's.
    int OnWriteError() override {
        calls.push_back("OnWriteError()");
        return Base::OnWriteError();
    }
    int OnOutOfMemory() override {
        calls.push_back("OnOutOfMemory()");
        return Base::OnOutOfMemory();
    }
    void OnAborted() override {
        calls.push_back("OnAborted()");
        Base::OnAborted();
    }
    void OnSuccess() override {
        calls.push_back("OnSuccess()");
        Base::OnSuccess();
    }
    void OnBeforeBurn() override {
        calls.push_back("OnBeforeBurn()");
        Base::OnBeforeBurn();
    }
    void OnBurnFailed() override {
        calls.push_back("OnBurnFailed()");
        Base::OnBurnFailed();
    }
    bool PrepareVolumeFolder(const CString& folder) override {
        // The folder is left out of the record, here and in the target questions below, so entries
        // can be compared without knowing the test's temporary path.
        calls.push_back("PrepareVolumeFolder()");
        return Base::PrepareVolumeFolder(folder);
    }
    int AskTargetNotEmpty(const CString& folder) override {
        calls.push_back("AskTargetNotEmpty()");
        // Base is asked even when the test has its own answer, so whatever Base does while asking
        // still happens; only its result is replaced. AskReplaceBackup works the same way, unlike
        // the hooks that choose one or the other.
        const int answer = Base::AskTargetNotEmpty(folder);
        return targetNotEmpty ? targetNotEmpty() : answer;
    }
    int AskReplaceBackup(const CString& folder) override {
        calls.push_back("AskReplaceBackup()");
        const int answer = Base::AskReplaceBackup(folder);
        return replaceBackup ? replaceBackup() : answer;
    }
    void OnTargetWriteProtected(const CString& folder) override {
        calls.push_back("OnTargetWriteProtected()");
        Base::OnTargetWriteProtected(folder);
    }
    int AskSendMail() override {
        calls.push_back("AskSendMail()");
        return Base::AskSendMail();
    }
    int OnReadError(const char* path) override {
        // Building a std::string from a null pointer is undefined, so null is recorded as empty
        // text. Base still gets the pointer as it came.
        calls.push_back("OnReadError(" + std::string(path ? path : "") + ")");
        return Base::OnReadError(path);
    }
    int OnArchiveDamaged(const char* path) override {
        calls.push_back("OnArchiveDamaged(" + std::string(path ? path : "") + ")");
        return Base::OnArchiveDamaged(path);
    }
    void OnWrongArchiveType(uint16_t found) override {
        calls.push_back("OnWrongArchiveType(" + std::to_string(found) + ")");
        Base::OnWrongArchiveType(found);
    }
    void OnNewerVersion(uint32_t version) override {
        calls.push_back("OnNewerVersion(" + std::to_string(version) + ")");
        Base::OnNewerVersion(version);
    }
    int OnRestoreWritten(const CString& folder) override {
        calls.push_back("OnRestoreWritten(" + folder.str() + ")");
        // Runs before Base, so a test can change the folder's files before the engine's own step
        // sees them.
        if (restoreWritten) restoreWritten(folder);
        return Base::OnRestoreWritten(folder);
    }
    bool AskClearTarget(const CPModuleInfo& module) override {
        calls.push_back("AskClearTarget(" + module.m_strName.str() + ")");
        return clearTarget ? clearTarget(module) : Base::AskClearTarget(module);
    }
    int AskCreateTarget(const CString& folder) override {
        calls.push_back("AskCreateTarget(" + folder.str() + ")");
        return createTarget ? createTarget(folder) : Base::AskCreateTarget(folder);
    }
    int AskRestoreSubmodule(const CString& module, const CString& submodule) override {
        calls.push_back("AskRestoreSubmodule(" + module.str() + "|" + submodule.str() + ")");
        return restoreSubmodule ? restoreSubmodule(module, submodule) : Base::AskRestoreSubmodule(module, submodule);
    }
    int AskRestoreFile(const CString& target, const CString& file) override {
        // Only the file is recorded; a test that needs the target gets it through restoreFile.
        calls.push_back("AskRestoreFile(" + file.str() + ")");
        return restoreFile ? restoreFile(target, file) : Base::AskRestoreFile(target, file);
    }
    // Leaves no entry in calls, so Count gives 0 for it; a test that wants to see the names must
    // note them in mapName. AcceptArchiveType is the same.
    CString MapRestoredName(CString name) override {
        return mapName ? mapName(name) : Base::MapRestoredName(name);
    }
    void OnSubmoduleRestored(const CString& module, const CString& submodule) override {
        calls.push_back("OnSubmoduleRestored(" + module.str() + "|" + submodule.str() + ")");
        Base::OnSubmoduleRestored(module, submodule);
    }
    bool AcceptArchiveType(uint16_t found, uint16_t own) override {
        return acceptType ? acceptType(found, own) : Base::AcceptArchiveType(found, own);
    }
    void OnRenameFailed(const CString& folder) override {
        calls.push_back("OnRenameFailed(" + folder.str() + ")");
        Base::OnRenameFailed(folder);
    }
};

using CRecordingBackupEx = CRecordingBackup<CPBackupEx>;
using CRecordingEngine = CRecordingBackup<CPBackup>;

// The folder in the program's form.
inline CString ProgramPath(const std::string& native) { return codepage::Utf8ToCp1252(native); }

// The names of a folder's entries, sorted (hidden ones too).
inline std::vector<std::string> FolderEntries(const std::string& native) {
    std::vector<std::string> names;
    // With the error code, a folder that is missing or cannot be opened gives an empty list
    // instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(native, ignored))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order. The sort is by byte value, so capitals come before
    // small letters.
    std::sort(names.begin(), names.end());
    return names;
}

// The volumes of a backup named by the user: name + ".PBU", name +
// "#2.PBU", ... of a folder, in order.
inline std::vector<std::vector<uint8_t>> ReadNamedVolumes(const std::string& nativeFolder, const std::string& name) {
    std::vector<std::vector<uint8_t>> volumes;
    for (int n = 1;; ++n) {
        const std::string path = nativeFolder + "/" + name + (n == 1 ? "" : "#" + std::to_string(n)) + ".PBU";
        // The first gap ends the reading: with "#2" missing, a "#3" is not seen. A missing folder
        // gives an empty list.
        if (!std::filesystem::exists(path)) break;
        volumes.push_back(TempFolder::ReadAll(path));
    }
    return volumes;
}

// The volumes base + "1.PBU", base + "2.PBU", ... of a folder, in order.
inline std::vector<std::vector<uint8_t>> ReadVolumes(const std::string& nativeFolder, const char* base = "K_") {
    std::vector<std::vector<uint8_t>> volumes;
    for (int n = 1;; ++n) {
        const std::string path = nativeFolder + "/" + base + std::to_string(n) + ".PBU";
        // Volume n lands at index n - 1. Left-over volumes of an earlier, longer backup would be
        // read as well, so the folder should be emptied between runs.
        if (!std::filesystem::exists(path)) break;
        volumes.push_back(TempFolder::ReadAll(path));
    }
    return volumes;
}

// Bytes made the same way every run: a text of Swedish words, and bytes
// that do not shrink.
inline std::string MakeText(size_t size) {
    static const char* const words[] = {"koncern", "bokslut", "moderbolag", "dotterbolag", "eliminering",
                                        "valuta", "balansräkning", "resultat", "konto", "verifikation"};
    std::string text;
    // The fixed start makes a shorter text the beginning of every longer one.
    unsigned seed = 7;
    while (text.size() < size) {
        // Unsigned arithmetic wraps at 32 bits by definition. From 7 the first seed is 3429651764.
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits, as the lowest bits of such a generator repeat after a few steps.
        // The first seed gives 52332, whose last digit 2 picks "moderbolag".
        text += words[(seed >> 16) % 10];
        text += (seed >> 8) % 9 == 0 ? "\r\n" : " ";
    }
    // The last word usually runs past the size and is cut, possibly in the middle of a word or a
    // line end.
    text.resize(size);
    return text;
}

// The seed must not be 0: shifts and exclusive-ors of 0 stay 0, and every byte would be zero. Any
// other seed never reaches 0. The same seed and size give the same bytes.
inline std::string MakeNoise(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // Takes the top byte of each state. A small seed needs a step to fill it: seed 1 gives the
        // states 270369 and 67634689, so the bytes begin 0, 4.
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

}  // namespace backuptest
