// Files reached through a held folder, and every open of a file that must
// never wait: what another user of a shared folder puts at a file's name (a
// link, a pipe, a socket, a folder) is refused at once, before anything is
// read or written, and nothing outside the folder held is ever reached.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "Watchdog.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

using namespace std::chrono_literals;

// A socket bound at the native path (kept open by the returned descriptor).
int BindSocketAt(const std::string& native) {
    // The descriptor is handed back still open and the caller owns it. Binding also makes an entry
    // on disk, which closing the descriptor does not remove, so the caller has to delete the name
    // as well.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || native.size() >= sizeof address.sun_path) return -1;
    // The address was zeroed and the path is shorter than sun_path, so at least one zero byte is
    // left after the copied name to end it.
    std::copy(native.begin(), native.end(), address.sun_path);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads from the descriptor's present position until read gives 0 or fails. An error ends the loop
// just as the end of the file does, so a caller only learns of it by comparing the whole text.
std::string ReadAllFrom(int fd) {
    std::string bytes;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    return bytes;
}

// What another user can put at a file's name in a shared folder.
struct PlantCase {
    const char* name;
    // Gets the path relative to the temporary folder. The name must be free, since neither a link,
    // a pipe nor a folder can be made over an entry that is there.
    std::function<void(const TempFolder&, const std::string&)> plant;
};

std::vector<PlantCase> PlantCases() {
    return {
        {"a link to a file elsewhere",
         [](const TempFolder& tmp, const std::string& at) {
             // The target exists and can be read, so an open that followed the link would succeed
             // and hand out the text of a file outside the held folder.
             std::filesystem::create_symlink(tmp.Native("annan/hemlig.txt"), tmp.Native(at));
         }},
        {"a link to nothing",
         [](const TempFolder& tmp, const std::string& at) {
             // Following this link would end in "file not found". The test expects kCantAccessFile
             // instead, which shows that the entry itself was judged and not what it points to.
             std::filesystem::create_symlink(tmp.Native("saknas"), tmp.Native(at));
         }},
        {"a pipe", [](const TempFolder& tmp, const std::string& at) { mkfifo(tmp.Native(at).c_str(), 0666); }},
        {"a folder", [](const TempFolder& tmp, const std::string& at) { std::filesystem::create_directory(tmp.Native(at)); }},
        {"a link to a device",
         [](const TempFolder& tmp, const std::string& at) { std::filesystem::create_symlink("/dev/zero", tmp.Native(at)); }},
    };
}

}  // namespace

// Plants each kind of entry at the same name, tries every way of opening it, then clears the name
// for the next kind. The socket comes after the loop because its descriptor must be kept and
// closed. The last part opens a regular file, so that a build refusing everything would not pass.
TEST(HeldFolderFiles, WhatIsNoRegularFileAtTheNameIsRefusedAtOnceForEveryUse) {
    TempFolder tmp;
    tmp.Write("grupp/keep", "");
    tmp.Write("annan/hemlig.txt", "hemligt");
    filesys::HeldFolder group;
    ASSERT_TRUE(filesys::OpenFolder(tmp.Cp1252() + "grupp", group));
    const std::vector<PlantCase> cases = PlantCases();
    for (const PlantCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant(tmp, "grupp/Data.bin");
        {
            // Opening a pipe for reading normally waits until a writer turns up, and none does
            // here. The inner block limits the watchdog to the opens and leaves the clean-up
            // outside its time.
            const Watchdog watchdog(std::string("opening ") + c.name, 1000ms);
            for (const filesys::FileOpenMode mode :
                 {filesys::FileOpenMode::kRead, filesys::FileOpenMode::kReadWrite, filesys::FileOpenMode::kLock}) {
                // Cleared so that the check below sees a value set by this open and not one left
                // by the mode before it.
                errno = 0;
                EXPECT_FALSE(filesys::OpenFileIn(group, "Data.bin", mode));
                EXPECT_EQ(winerr::GetLast(), winerr::kCantAccessFile);
                EXPECT_EQ(errno, filesys::kNotRegularFile);
            }
            // Looked for in another letter case, the same entry is refused.
            EXPECT_FALSE(filesys::OpenFileIn(group, "DATA.BIN", filesys::FileOpenMode::kRead));
            EXPECT_EQ(winerr::GetLast(), winerr::kCantAccessFile);
            // CFile reports the same refusal through the exception object passed in, as a cause of
            // its own kind, and returns false.
            CFile file;
            CFileException error;
            EXPECT_FALSE(file.OpenIn(group, "Data.bin", CFile::modeRead, &error));
            EXPECT_EQ(error.m_cause, CFileException::badPath);
            // A refused source must not leave an empty or partial copy behind, so the target name
            // is looked for as well.
            EXPECT_FALSE(filesys::CopyFileIn(group, "Data.bin", group, "Kopia.bin"));
            EXPECT_FALSE(tmp.Exists("grupp/Kopia.bin"));
        }
        // The modes tried include writing and locking, so the file behind the first link is read
        // again to show that none of them changed it.
        EXPECT_EQ(tmp.Read("annan/hemlig.txt"), "hemligt");
        // This removes the entry and not what a link leads to, so the file in the other folder
        // survives for the following rounds.
        std::filesystem::remove(tmp.Native("grupp/Data.bin"));
    }
    const int socket = BindSocketAt(tmp.Native("grupp/Data.bin"));
    ASSERT_GE(socket, 0);
    EXPECT_FALSE(filesys::OpenFileIn(group, "Data.bin", filesys::FileOpenMode::kRead));
    EXPECT_EQ(winerr::GetLast(), winerr::kCantAccessFile);
    // The bound name stays in the folder after the close and has to be removed before a regular
    // file is written there.
    close(socket);
    std::filesystem::remove(tmp.Native("grupp/Data.bin"));

    // A regular file, in the program's spelling or another letter case.
    tmp.Write("grupp/DATA.BIN", "gruppens");
    // The disk holds DATA.BIN while the program asks for Data.bin. The lookup must find the one
    // entry that differs only in letter case.
    filesys::FileDescriptor fd = filesys::OpenFileIn(group, "Data.bin", filesys::FileOpenMode::kRead);
    ASSERT_TRUE(fd);
    EXPECT_EQ(ReadAllFrom(fd.get()), "gruppens");
    // The open must not wait, yet the descriptor handed out has to be an ordinary blocking one, so
    // O_NONBLOCK must be clear by the time the caller gets it.
    EXPECT_EQ(fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_FALSE(filesys::OpenFileIn(group, "Saknas.bin", filesys::FileOpenMode::kRead));
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    // None of these is the name of one entry directly inside the folder: two stand for the folder
    // itself or its parent, and "a/b" leads through another folder. They get an error of their
    // own, different from that of a missing file.
    for (const char* name : {"", ".", "..", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(filesys::OpenFileIn(group, name, filesys::FileOpenMode::kRead));
        EXPECT_EQ(winerr::GetLast(), winerr::kInvalidName);
    }
}

// A pipe another user swaps in for a file while a program reads it in a
// loop: with a writer at the pipe's other end or without, no open waits.
TEST(HeldFolderFiles, APipeSwappedInForTheFileNeverHoldsTheReader) {
    TempFolder tmp;
    tmp.Write("grupp/Data.bin", "gruppens");
    filesys::HeldFolder group;
    ASSERT_TRUE(filesys::OpenFolder(tmp.Cp1252() + "grupp", group));
    // Shared by both threads: the test sets it once and the swapper reads it at the top of each
    // round.
    std::atomic<bool> stop{false};
    // Each round moves a pipe and then a regular file onto the name. A rename replaces its target
    // in one step, so the reader finds one or the other and the name is never missing in between.
    std::thread swapper([&] {
        const std::string pipe = tmp.Native("grupp/.pipe");
        const std::string file = tmp.Native("grupp/.file");
        while (!stop) {
            mkfifo(pipe.c_str(), 0666);
            std::rename(pipe.c_str(), tmp.Native("grupp/Data.bin").c_str());
            // A writer that holds the pipe open now and then.
            const int writer = open(tmp.Native("grupp/Data.bin").c_str(), O_WRONLY | O_NONBLOCK);
            // The text is written in full under another name before it is moved into place. The
            // reader can therefore demand the whole of "gruppens" and never meets a half-written
            // file.
            TempFolder::WriteText(file, "gruppens");
            std::rename(file.c_str(), tmp.Native("grupp/Data.bin").c_str());
            // A non-blocking open for writing fails on a pipe that has no reader, so this is often
            // -1. When it succeeds, the pipe has kept its writer until the regular file was in
            // place.
            if (writer >= 0) close(writer);
        }
    });
    int opened = 0;
    int refused = 0;
    {
        // One limit covers all 2000 rounds together, so a single open that waits for the other end
        // of a pipe is enough to pass it.
        const Watchdog watchdog("reading while a pipe comes and goes", 1000ms);
        for (int i = 0; i < 2000; ++i) {
            CFile viaName;
            // Whether this succeeds depends on what is at the name just then, so the result is not
            // checked. What counts is that the call returns.
            if (viaName.Open((tmp.Cp1252() + "grupp/Data.bin").c_str(), CFile::modeRead)) viaName.Close();
            filesys::FileDescriptor fd = filesys::OpenFileIn(group, "Data.bin", filesys::FileOpenMode::kRead);
            if (fd) {
                EXPECT_EQ(ReadAllFrom(fd.get()), "gruppens");
                ++opened;
            } else if (winerr::GetLast() == winerr::kCantAccessFile) {
                ++refused;
            }
        }
    }
    // The thread uses locals of this test by reference and must be joined before they go. A thread
    // still joinable when destroyed ends the program, so the loop above uses EXPECT, which does
    // not return early as ASSERT would.
    stop = true;
    swapper.join();
    // Both counts must be above zero, or the reader met only one kind of entry and the test has
    // shown nothing about the swap.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

TEST(HeldFolderFiles, OpenByNameNeverWaitsAndReadsOnlyRegularFiles) {
    TempFolder tmp;
    tmp.Write("fil.txt", "innehåll");
    ASSERT_EQ(mkfifo(tmp.Native("ror").c_str(), 0666), 0);
    const Watchdog watchdog("opening a pipe by its name", 1000ms);
    struct OpenCase {
        const char* name;
        const char* path;
        unsigned flags;
        bool opens;
    } cases[] = {
        {"a file for reading", "fil.txt", CFile::modeRead, true},
        {"a pipe for reading", "ror", CFile::modeRead, false},
        {"a pipe for reading and writing", "ror", CFile::modeReadWrite, false},
        {"a pipe for writing", "ror", CFile::modeWrite, false},
        {"a pipe, created", "ror", CFile::modeWrite | CFile::modeCreate, false},
        {"a device for reading", "/dev/zero", CFile::modeRead, false},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An absolute path is used as it stands, the others are placed in the temporary folder.
        const CString path = c.path[0] == '/' ? CString(c.path) : tmp.Cp1252() + c.path;
        CFile file;
        CFileException error;
        EXPECT_EQ(file.Open(path.c_str(), c.flags, &error), c.opens);
        if (!c.opens) {
            EXPECT_EQ(error.m_cause, CFileException::badPath);
            // The row that asks for modeCreate must give this error too: creating does not replace
            // the pipe or open it for writing.
            EXPECT_EQ(error.m_lOsError, filesys::kNotRegularFile);
        }
        // OpenRegularFile takes no flags, so its answer depends on the path alone: true for
        // fil.txt and false for the pipe and the device in every row.
        EXPECT_EQ(static_cast<bool>(filesys::OpenRegularFile(path)), std::string(c.path) == "fil.txt");
    }
}

TEST(HeldFolderFiles, NewFilesAreMadeInTheHeldFolderAndLinksAtTheirNamesAreReplaced) {
    TempFolder tmp;
    tmp.Write("grupp/keep", "");
    tmp.Write("annan/hemlig.txt", "hemligt");
    filesys::HeldFolder group;
    ASSERT_TRUE(filesys::OpenFolder(tmp.Cp1252() + "grupp", group));
    // The group folder moves away and a link takes its name: what is made
    // lands in the folder held.
    std::filesystem::rename(tmp.Native("grupp"), tmp.Native("undan"));
    // From here the path "grupp" leads to annan, while the held folder is the one now called
    // undan. Code that went back to the path would put its files in annan.
    std::filesystem::create_directory_symlink(tmp.Native("annan"), tmp.Native("grupp"));

    CString privateName;
    filesys::FileDescriptor made = filesys::CreatePrivateFileIn(group, "Data.bin", privateName);
    ASSERT_TRUE(made);
    EXPECT_EQ(privateName.Left(10), ".Data.bin-");
    // The fixed part ".Data.bin-" is 1 + 8 + 1 = 10 characters, which leaves 6 that vary.
    EXPECT_EQ(privateName.GetLength(), 16);
    ASSERT_EQ(write(made.get(), "ny", 2), 2);
    made.Close();
    EXPECT_EQ(tmp.Read("undan/" + privateName.str()), "ny");
    // The usual way to write a file whole: fill it under the private name, close it, then move it
    // to its real name in the same folder.
    ASSERT_TRUE(filesys::RenameIn(group, privateName, group, "Data.bin", true));
    EXPECT_EQ(tmp.Read("undan/Data.bin"), "ny");
    EXPECT_FALSE(tmp.Exists("annan/Data.bin"));

    // A link at a fixed name is replaced, never written through.
    std::filesystem::create_symlink(tmp.Native("annan/hemlig.txt"), tmp.Native("undan/~Data.tmp"));
    filesys::FileDescriptor replacing = filesys::CreateFileReplacingIn(group, "~Data.tmp");
    ASSERT_TRUE(replacing);
    ASSERT_EQ(write(replacing.get(), "tmp", 3), 3);
    replacing.Close();
    // is_symlink looks at the entry itself. With the link still there, reading the name would show
    // "tmp" too, but the text would have gone into the other folder.
    EXPECT_FALSE(std::filesystem::is_symlink(tmp.Native("undan/~Data.tmp")));
    EXPECT_EQ(tmp.Read("undan/~Data.tmp"), "tmp");
    EXPECT_EQ(tmp.Read("annan/hemlig.txt"), "hemligt");

    // A rename without replacing finds the target in any letter case; with
    // replacing the old spelling goes.
    tmp.Write("undan/DATA.BAK", "gammal");
    EXPECT_FALSE(filesys::RenameIn(group, "~Data.tmp", group, "Data.bak", false));
    EXPECT_EQ(winerr::GetLast(), winerr::kAlreadyExists);
    ASSERT_TRUE(filesys::RenameIn(group, "~Data.tmp", group, "Data.bak", true));
    EXPECT_EQ(tmp.Read("undan/Data.bak"), "tmp");
    // On a file system that tells letter cases apart, both spellings could stand side by side, and
    // a later lookup without case would have two entries to choose from.
    EXPECT_FALSE(tmp.Exists("undan/DATA.BAK"));

    std::vector<CString> names;
    ASSERT_TRUE(filesys::ListFolderIn(group, names));
    // The exact list also shows that the private name and ~Data.tmp are gone, as both were renamed
    // and not copied.
    EXPECT_EQ(names, (std::vector<CString>{"Data.bak", "Data.bin", "keep"}));
    EXPECT_EQ(filesys::GetEntryTypeIn(group, "data.BIN"), filesys::HeldEntryType::kFile);
    ASSERT_TRUE(filesys::DeleteFileIn(group, "data.BIN"));
    EXPECT_FALSE(tmp.Exists("undan/Data.bin"));
    EXPECT_EQ(filesys::GetEntryTypeIn(group, "Data.bin"), filesys::HeldEntryType::kMissing);
    EXPECT_EQ(winerr::GetLast(), winerr::kFileNotFound);
    EXPECT_EQ(tmp.Read("annan/hemlig.txt"), "hemligt");
    std::vector<std::string> other;
    // Listed by its own path, to show that nothing done through the held folder added a file here.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Native("annan")))
        other.push_back(entry.path().filename().string());
    EXPECT_EQ(other, std::vector<std::string>{"hemlig.txt"});
}

TEST(HeldFolderFiles, ACopyBetweenHeldFoldersIsWholeOrNothing) {
    TempFolder tmp;
    tmp.Write("a/Bilaga.pdf", std::string(200000, 'p'));
    tmp.Write("b/Bilaga.pdf", "gammal");
    ASSERT_EQ(chmod(tmp.Native("a/Bilaga.pdf").c_str(), 0640), 0);
    // UTIME_OMIT leaves the time of last access alone, only the time of last change is set. The
    // copy must carry that time and the mode 0640 over.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1400000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, tmp.Native("a/Bilaga.pdf").c_str(), times, 0), 0);
    filesys::HeldFolder a;
    filesys::HeldFolder b;
    ASSERT_TRUE(filesys::OpenFolder(tmp.Cp1252() + "a", a));
    ASSERT_TRUE(filesys::OpenFolder(tmp.Cp1252() + "b", b));
    // Fails the copy at three stages: opening the target, copying the bytes and moving the result
    // into place. After each one the old target must be intact.
    for (const filesys::Operation step : {filesys::Operation::kOpenForWrite, filesys::Operation::kCopyFile,
                                          filesys::Operation::kRename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The guard lives for one round, so the copy after the loop runs with no fault set.
        FaultHookGuard fault(FailOperation(step, EIO));
        EXPECT_FALSE(filesys::CopyFileIn(a, "Bilaga.pdf", b, "Bilaga.pdf"));
        EXPECT_EQ(tmp.Read("b/Bilaga.pdf"), "gammal");
        std::vector<CString> names;
        ASSERT_TRUE(filesys::ListFolderIn(b, names));
        // A single name in the target folder means that the failed copy also removed whatever file
        // it had begun.
        EXPECT_EQ(names, std::vector<CString>{"Bilaga.pdf"});
    }
    ASSERT_TRUE(filesys::CopyFileIn(a, "Bilaga.pdf", b, "Bilaga.pdf"));
    EXPECT_EQ(tmp.Read("b/Bilaga.pdf"), std::string(200000, 'p'));
    struct stat st;
    ASSERT_EQ(stat(tmp.Native("b/Bilaga.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1400000000);
}

namespace {

TEST(HeldFolderFiles, AFolderMadeInAHeldFolderIsNewNeverOneThatWasThere) {
    TempFolder temp;
    temp.Write("data/Annan/.keep", "");
    temp.Write("privat/.keep", "");
    ASSERT_EQ(symlink(temp.Native("privat").c_str(), temp.Native("data/lank").c_str()), 0);
    filesys::HeldFolder data;
    ASSERT_TRUE(filesys::OpenFolder(temp.Cp1252() + "data/", data));
    struct Case {
        const char* name;
        bool made;
        // Compared only for rows that are refused. A success says nothing about the last error.
        int error;
    };
    const Case cases[] = {
        {"Ny", true, 0},
        {"Annan", false, winerr::kAlreadyExists},
        {"ANNAN", false, winerr::kAlreadyExists},  // there in another letter case
        {"lank", false, winerr::kAlreadyExists},   // a link is not followed, nor taken
        {"a/b", false, winerr::kInvalidName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so that IsOpen tells about this call. It must stay closed
        // when the folder is refused, even if one by that name exists.
        filesys::HeldFolder made;
        EXPECT_EQ(filesys::CreateFolderIn(data, c.name, made), c.made);
        EXPECT_EQ(made.IsOpen(), c.made);
        if (!c.made) {
            EXPECT_EQ(winerr::GetLast(), c.error);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp.Native("data/Ny")));
    // Nothing was made where the link leads.
    EXPECT_FALSE(temp.Exists("privat/Ny"));
    EXPECT_FALSE(temp.Exists("privat/lank"));
    // The fault hook is asked before anything is made.
    filesys::HeldFolder refused;
    {
        FaultHookGuard fault(FailOperation(filesys::Operation::kCreateDir, EACCES));
        EXPECT_FALSE(filesys::CreateFolderIn(data, "Nekad", refused));
    }
    EXPECT_FALSE(temp.Exists("data/Nekad"));
}

TEST(HeldFolderFiles, AHeldFolderIsRenamedOnlyWhileItsNameStillNamesIt) {
    TempFolder temp;
    temp.Write("data/Grupp/fil", "grupp");
    temp.Write("data/Annan/fil", "annan");
    filesys::HeldFolder data;
    filesys::HeldFolder group;
    ASSERT_TRUE(filesys::OpenFolder(temp.Cp1252() + "data/", data));
    ASSERT_TRUE(filesys::OpenFolderIn(data, "Grupp", false, group));

    // Taken: the name of another entry in any letter case.
    EXPECT_FALSE(filesys::RenameHeldFolderIn(data, "Grupp", "ANNAN", group));
    EXPECT_EQ(winerr::GetLast(), winerr::kAlreadyExists);
    // Another folder at the name: the held folder is not the one named.
    EXPECT_FALSE(filesys::RenameHeldFolderIn(data, "Annan", "Nytt", group));
    EXPECT_EQ(winerr::GetLast(), winerr::kDirectoryInvalid);
    EXPECT_TRUE(temp.Exists("data/Annan/fil"));

    // Swapped at the moment of the rename: moved away, a link to the other
    // folder at its name. Nothing is renamed.
    bool swapped = false;
    {
        // Makes the swap once, when the rename is announced, and returns 0 each time, so it
        // injects no error. The refusal has to come from the rename's own check of what the name
        // leads to.
        FaultHookGuard fault([&](filesys::Operation op, const CString&) {
            if (op != filesys::Operation::kRename || swapped) return 0;
            swapped = std::rename(temp.Native("data/Grupp").c_str(), temp.Native("data/Flyttad").c_str()) == 0 &&
                      symlink(temp.Native("data/Annan").c_str(), temp.Native("data/Grupp").c_str()) == 0;
            return 0;
        });
        EXPECT_FALSE(filesys::RenameHeldFolderIn(data, "Grupp", "Nytt", group));
    }
    // Without this a swap that failed would leave the checks below testing an ordinary rename.
    ASSERT_TRUE(swapped);
    EXPECT_EQ(winerr::GetLast(), winerr::kDirectoryInvalid);
    EXPECT_FALSE(temp.Exists("data/Nytt"));
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Native("data/Grupp")));
    // A refused rename leaves the recorded name alone, even though the folder itself is now called
    // Flyttad.
    EXPECT_EQ(group.Name(), temp.Cp1252() + "data/Grupp/");

    // Under its present name it is renamed, and what it holds is reached
    // through it as before.
    ASSERT_TRUE(filesys::RenameHeldFolderIn(data, "Flyttad", "Nytt", group));
    // A successful rename updates the name kept in the held folder, with the slash at its end.
    EXPECT_EQ(group.Name(), temp.Cp1252() + "data/Nytt/");
    EXPECT_EQ(temp.Read("data/Nytt/fil"), "grupp");
    EXPECT_FALSE(temp.Exists("data/Flyttad"));
    EXPECT_EQ(filesys::GetEntryTypeIn(group, "fil"), filesys::HeldEntryType::kFile);
    EXPECT_EQ(temp.Read("data/Annan/fil"), "annan");
}

}  // namespace
