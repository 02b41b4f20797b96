// The trace checker's scratch program: it makes a group folder the way the
// program must reach one (everything relative to folders held open, the
// group folder itself opened as the lock opens it), then breaks the rule
// twice, once in each of two functions the checker must name: a read of the
// data file by its whole path and a look at the "bin" folder by its path.
// Nothing else it does may be listed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Fail(const char* what) {
    std::perror(what);
    return 1;
}

}  // namespace

// Held: the folder below the temporary folder, its "bin" and the data file,
// each made and opened in the folder above it.
__attribute__((noinline)) int ScratchMakeHeld(int temp, std::string& group) {
    group = "grupp-" + std::to_string(getpid());
    if (mkdirat(temp, group.c_str(), 0700) != 0) return -1;
    const int folder = openat(temp, group.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 || mkdirat(folder, "bin", 0700) != 0) return -1;
    const int bin = openat(folder, "bin", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (bin < 0) return -1;
    const int data = openat(bin, "SamkData.bin", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (data < 0 || write(data, "SAMK", 4) != 4) return -1;
    close(data);
    close(bin);
    return folder;
}

// The lock's open: the group folder itself, a folder only, no link followed.
__attribute__((noinline)) int ScratchLockOpen(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Broken: the data file read through the folders' names.
__attribute__((noinline)) bool ScratchReadByName(const std::string& path) {
    std::FILE* file = std::fopen((path + "/bin/SamkData.bin").c_str(), "rb");
    if (!file) return false;
    char bytes[4];
    const bool read = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
    std::fclose(file);
    return read;
}

// Broken: a look at "bin" by its path.
__attribute__((noinline)) bool ScratchStatByName(const std::string& path) {
    struct stat st {};
    return stat((path + "/bin").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int main() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string temp = tmp && *tmp ? tmp : "/tmp";
    const int tempFolder = open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tempFolder < 0) return Fail("temporary folder");
    std::string group;
    const int held = ScratchMakeHeld(tempFolder, group);
    if (held < 0) return Fail("held group folder");
    const std::string path = temp + "/" + group;
    const int lock = ScratchLockOpen(path);
    if (lock < 0) return Fail("lock open");
    if (!ScratchReadByName(path)) return Fail("read by name");
    if (!ScratchStatByName(path)) return Fail("stat by name");
    // Cleaned up in the held folders.
    const int bin = openat(held, "bin", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (bin < 0 || unlinkat(bin, "SamkData.bin", 0) != 0 || unlinkat(held, "bin", AT_REMOVEDIR) != 0 ||
        unlinkat(tempFolder, group.c_str(), AT_REMOVEDIR) != 0)
        return Fail("clean-up");
    close(bin);
    close(lock);
    close(held);
    close(tempFolder);
    return 0;
}
