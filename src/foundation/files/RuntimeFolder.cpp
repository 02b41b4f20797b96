/*
 * Picks a folder private to the user for run-time files, and deletes a file only when it lies
 * below that folder or the temporary folder. The deletion compares normalised path texts to find
 * the base, then walks down from it one component at a time through open descriptors. Folders that
 * the deletion leaves empty are removed as well, but not the base.
 */
#include "foundation/files/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "platform/FileSystem.h"

namespace {

// A folder of this user, a real folder (not a link), that no one else may
// enter or read.
bool IsPrivateRealFolder(const std::string& native) {
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0) return false;
    // The mask covers all group and other bits: 0700 passes, while 0750 leaves 050 and is refused.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// A native path normalised, without a final '/' (but the root).
std::string NormalNative(const CString& path) {
    // Works on the text alone, without looking at the disk: "/tmp/a/../b/" becomes "/tmp/b".
    std::string native = std::filesystem::path(filesys::ToNative(path.view())).lexically_normal().string();
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    return native;
}

// Closes the descriptors it holds.
struct FolderChain {
    std::vector<int> fds;
    std::vector<std::string> names;  // names[i] is the entry of fds[i] in fds[i - 1]
    ~FolderChain() {
        for (const int fd : fds) ::close(fd);
    }
};

bool OwnedBy(int fd, unsigned mode) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == mode && st.st_uid == ::getuid();
}

// Deletes relative (at least one component) below the base folder.
bool DeleteBelow(const std::string& base, const std::string& relative) {
    std::vector<std::string> parts;
    for (const auto& part : std::filesystem::path(relative)) {
        const std::string name = part.string();
        // A ".." could climb out of the base, so such a path is refused before anything is opened.
        if (name.empty() || name == "." || name == ".." || name == "/") return false;
        parts.push_back(name);
    }
    if (parts.empty()) return false;
    FolderChain chain;
    const int baseFd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0) return false;
    chain.fds.push_back(baseFd);
    chain.names.emplace_back();
    // Opens all but the last component, for "a/b/c.pdf" a and then b. Each is looked up in the
    // descriptor before it and O_NOFOLLOW refuses a link, so the walk cannot be led elsewhere.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const int fd = ::openat(chain.fds.back(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        // Entered before the owner check, so that the chain closes it on that return too.
        chain.fds.push_back(fd);
        chain.names.push_back(parts[i]);
        if (!OwnedBy(fd, S_IFDIR)) return false;
    }
    struct stat st {};
    const int parent = chain.fds.back();
    if (::fstatat(parent, parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return false;
    if (::unlinkat(parent, parts.back().c_str(), 0) != 0) return false;
    // The folders the file leaves empty, from the innermost up; a folder
    // that still holds anything ends the walk.
    for (size_t i = chain.fds.size() - 1; i > 0; --i) {
        if (::unlinkat(chain.fds[i - 1], chain.names[i].c_str(), AT_REMOVEDIR) != 0) break;
    }
    return true;
}

}  // namespace

CString GetPrivateRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && IsPrivateRealFolder(runtime)) {
        CString folder = filesys::FromNative(runtime);
        AddBackslash(folder);
        return folder;
    }
    CString folder = CombineFolderPath(GetTempDir(), FormatString("samtrak-%u", static_cast<unsigned>(::getuid())).c_str());
    // With a final '/', lstat would follow a link instead of reporting it.
    std::string bare = filesys::ToNative(folder.view());
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    // An existing entry is accepted here, as an earlier run may have made it; the check below
    // refuses it if it is a link, belongs to another user or is open to others.
    if (::mkdir(bare.c_str(), 0700) != 0 && errno != EEXIST) return CString();
    return IsPrivateRealFolder(bare) ? folder : CString();
}

bool DeleteFetchedFile(const CString& path) {
    if (path.IsEmpty()) return false;
    const std::string file = NormalNative(path);
    if (file.empty() || file[0] != '/') return false;
    // The runtime folder comes first because it may itself lie in the temporary folder. Taken as
    // the base it survives the clean-up; with the temporary folder as base it would be removed
    // once empty.
    for (const CString& baseFolder : {GetPrivateRuntimeFolder(), GetTempDir()}) {
        if (baseFolder.IsEmpty()) continue;
        const std::string base = NormalNative(baseFolder);
        // Every absolute path lies below the root, so it cannot serve as a limit.
        if (base.empty() || base == "/") continue;
        // The character after the base must be '/': with base "/tmp", "/tmp/a" matches and
        // "/tmpx/a" does not.
        if (file.size() <= base.size() + 1 || file.compare(0, base.size(), base) != 0 || file[base.size()] != '/')
            continue;
        // The first base that matches decides; a failure there does not try the next.
        return DeleteBelow(base, file.substr(base.size() + 1));
    }
    return false;
}
