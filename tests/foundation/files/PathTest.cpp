/*
 * Checks the path functions, first those that work on the text alone and then those that ask the
 * disk or the environment. The text tests run tables of inputs and expected results, with output
 * variables often filled beforehand to show that they are overwritten. The disk tests build their
 * files in a temporary folder, and the environment tests change variables through a guard that
 * restores them when its scope ends. Folder results end in a slash by convention, while the
 * current folder does not.
 */
#include "foundation/files/Path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TempFolder.h"

namespace {

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
public:
    // A null value removes the variable, whereas an empty string sets it to nothing; GetTempDir
    // treats the two differently.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old, m_had = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Guards are destroyed in the reverse of the order they were made. Two on the same variable
    // therefore unwind properly: the later one puts back the value set by the earlier, which then
    // puts back the original.
    ~ScopedEnv() {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

}  // namespace

TEST(Path, BackslashConvention) {
    CString path;
    // An empty path stays empty; a slash added here would turn "no folder" into the root.
    AddBackslash(path);
    EXPECT_EQ(path, "");
    path = "/A";
    AddBackslash(path);
    EXPECT_EQ(path, "/A/");
    AddBackslash(path);
    EXPECT_EQ(path, "/A/");
    path = "/A//";
    // Takes off one separator, not all of them: "/A//" becomes "/A/".
    RemoveBackslash(path);
    EXPECT_EQ(path, "/A/");
}

TEST(Path, Joining) {
    // One slash joins the parts, whether the folder, the name, both or neither brings its own. A
    // null name leaves just the folder, without a slash in the combined form and with one in the
    // folder form. An empty folder adds no slash in front, so the name stays relative.
    const struct {
        const char* folder;
        const char* name;
        const char* combined;
        const char* folderForm;
    } cases[] = {
        {"/A/", "/B", "/A/B", "/A/B/"},
        {"/A", "B", "/A/B", "/A/B/"},
        {"/A/", "B", "/A/B", "/A/B/"},
        {"/A", nullptr, "/A", "/A/"},
        {"/A/", nullptr, "/A", "/A/"},
        {"", "B", "B", "B/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombinePath(c.folder, c.name), c.combined) << c.folder;
        EXPECT_EQ(CombineFolderPath(c.folder, c.name), c.folderForm) << c.folder;
        CString appended(c.folder);
        AppendPath(appended, c.name);
        EXPECT_EQ(appended, c.combined) << c.folder;
    }
    CString path("/A");
    // The unchecked form puts in its separator without looking at the name, so a name that begins
    // with a slash gives a double one.
    AppendPathNoCheck(path, "/B");
    EXPECT_EQ(path, "/A//B");
}

TEST(Path, AppendExtension) {
    // The dot is added only if the extension lacks one. An empty extension still gets a dot,
    // giving "file.".
    const struct {
        const char* extension;
        const char* result;
    } cases[] = {{"txt", "file.txt"}, {".txt", "file.txt"}, {"", "file."}};
    for (const auto& c : cases) {
        CString path("file");
        AppendExtension(path, c.extension);
        EXPECT_EQ(path, c.result);
    }
}

TEST(Path, SplitParts) {
    // The extension starts at the last dot of the name, so report.final.txt splits into
    // "report.final" and ".txt". A dot in a folder, as in /A.d/noext, does not count.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/A/B.txt", "/A/", "B", ".txt"},
        {"report.txt", "", "report", ".txt"},
        {"/A/report.final.txt", "/A/", "report.final", ".txt"},
        {"/A.d/noext", "/A.d/", "noext", ""},
        {"C:\\A\\B.txt", "C:\\A\\", "B", ".txt"},  // a Windows path text splits too
        {"/A/", "/A/", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // The drive starts as "x" to show that it is emptied, even for a path that begins with C:,
        // where the drive text stays in the folder part.
        CString drive("x"), folder, name, extension;
        SplitPathParts(c.path, &drive, &folder, &name, &extension);
        EXPECT_EQ(drive, "") << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
}

TEST(Path, OverlongPartsSplitIntoNothing) {
    // With the slashes added, the folder part is longer than kMaxPathLength.
    const CString longFolder = "/" + CString('a', kMaxPathLength) + "/f.txt";
    const CString longName = "/a/" + CString('n', kMaxNameLength + 1) + ".txt";
    // A name of exactly kMaxNameLength characters still splits; one more, as in longName, gives
    // empty parts.
    const CString longestName = "/a/" + CString('n', kMaxNameLength) + ".txt";
    for (const CString& path : {longFolder, longName}) {
        CString folder("x"), name("x"), extension("x");
        // If one part is too long, all the parts come back empty, not just that one. Null is
        // allowed for a part that is not wanted.
        SplitPathParts(path, nullptr, &folder, &name, &extension);
        EXPECT_EQ(folder, "");
        EXPECT_EQ(name, "");
        EXPECT_EQ(extension, "");
    }
    EXPECT_EQ(GetExtensionOfPath(longestName), ".txt");
}

TEST(Path, PartsOfAPath) {
    EXPECT_EQ(GetFolderOfPath("report.txt"), "");
    EXPECT_EQ(GetFolderOfPath("/A/B.txt"), "/A/");
    EXPECT_EQ(GetFileNameOfPath("/A/B.txt"), "B.txt");
    EXPECT_EQ(GetFileTitleOfPath("/A/B.txt"), "B");
    EXPECT_EQ(GetExtensionOfPath("/A/B.txt"), ".txt");
    EXPECT_EQ(GetExtensionOfPath("/A.b/C"), "");
    CString folder, name;
    // The name includes the extension here, while SplitPathParts gives the two separately.
    SplitPath("/A/B.txt", &folder, &name, nullptr);
    EXPECT_EQ(folder, "/A/");
    EXPECT_EQ(name, "B.txt");
}

TEST(Path, ParentFolder) {
    // A slash at the end does not count as a level, so /A/B/ and /A/B have the same parent. The
    // root is its own parent, and a single relative folder has an empty one.
    EXPECT_EQ(GetParentFolder("/A/B/"), "/A/");
    EXPECT_EQ(GetParentFolder("/A/B"), "/A/");
    EXPECT_EQ(GetParentFolder("/A/"), "/");
    EXPECT_EQ(GetParentFolder("/"), "/");
    EXPECT_EQ(GetParentFolder("A/"), "");
}

TEST(Path, NetworkPathsAndRoots) {
    CString server, share, drive, folder, name, extension;
    // The server keeps its two leading slashes, the share has none, and the folder begins after
    // the share.
    SplitPathUNC("//srv/share/dir/f.txt", &server, &share, &drive, &folder, &name, &extension);
    EXPECT_EQ(server, "//srv");
    EXPECT_EQ(share, "share");
    EXPECT_EQ(drive, "");
    EXPECT_EQ(folder, "/dir/");
    EXPECT_EQ(name, "f");
    EXPECT_EQ(extension, ".txt");
    EXPECT_EQ(GetPathRoot("//srv/share/dir/f.txt"), "//srv/share/");

    // Without a separator after the share, the share is the name part.
    SplitPathUNC("//srv/share", &server, &share, nullptr, &folder, &name, nullptr);
    EXPECT_EQ(server, "//srv");
    EXPECT_EQ(share, "");
    EXPECT_EQ(name, "share");
    // The root is put together as server, slash, share, slash. With an empty share the two slashes
    // meet, giving "//srv//".
    EXPECT_EQ(GetPathRoot("//srv/share"), "//srv//");

    // For a path without a server, the values left from the call before must be cleared.
    SplitPathUNC("/A/B", &server, &share, nullptr, &folder, nullptr, nullptr);
    EXPECT_EQ(server, "");
    EXPECT_EQ(share, "");
    EXPECT_EQ(folder, "/A/");
    EXPECT_EQ(GetPathRoot("/A/B"), "/");
    // A relative path gets "/" as its root too, so the result does not tell whether a path is
    // absolute.
    EXPECT_EQ(GetPathRoot("relative/x"), "/");
}

TEST(Path, ValidFileNames) {
    // A space at the end is refused but one at the start is allowed. The byte C5 is "Å" in code
    // page 1252, so letters outside ASCII are valid.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"a b", true}, {"ab ", false}, {" ab", true}, {"..", false}, {".", false}, {"a:b", false},
        {"", false},   {"a/b", false}, {"a\\b", false}, {"a\tb", false}, {"\xC5rsredovisning", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name;
    EXPECT_EQ(GetForbiddenFileNameChars(), "<>:\"/\\|*?\t\r\n");
}

TEST(Path, IsValidFolderName) {
    // A dot is refused anywhere in a folder name, as in a.b, and not just for the names "." and
    // "..".
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"556677-8899", true}, {"Bokslut 2013", true}, {"\xC5r 2013", true}, {".", false},  {"..", false},
        {"a.b", false},        {"a/b", false},         {"a\\b", false},       {"a:b", false}, {"a*b", false},
        {"a?b", false},        {"a\"b", false},        {"a<b", false},         {"a>b", false}, {"a|b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidFolderName(c.name), c.valid) << c.name;
}

TEST(Path, MakeValidFileName) {
    // Each forbidden character becomes one underscore, and spaces around the name are trimmed. A
    // name of spaces alone ends as "_", since an empty name is not valid. "." and ".." are wrapped
    // in underscores so that they no longer mean a folder.
    const struct {
        const char* name;
        const char* result;
    } cases[] = {
        {"a:b?c", "a_b_c"}, {"  ", "_"}, {"..", "_.._"}, {".", "_._"}, {"x\ty\\z", "x_y_z"}, {" ok ", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeValidFileName(c.name), c.result) << c.name;
    // The limit is 255 bytes as stored on the disk. For "å" at two bytes each, 127 take 254 bytes
    // and one more would make 256.
    EXPECT_EQ(MakeValidFileName(CString('a', 300)), CString('a', 255));
    // "å" takes two bytes on the disk: 200 of them are cut to 127.
    EXPECT_EQ(MakeValidFileName(CString('\xE5', 200)), CString('\xE5', 127));
}

TEST(Path, PathStates) {
    TempFolder tmp;
    tmp.Write("file.txt", "x");
    const CString root = tmp.Cp1252();
    EXPECT_EQ(GetPathState(root), kPathIsFolder);
    EXPECT_EQ(GetPathState(root + "file.txt"), kPathIsFile);
    EXPECT_EQ(GetPathState(root + "FILE.TXT"), kPathIsFile);  // another letter case is found
    // The folder is there but the file is not. If the folder is missing as well, the state is
    // kPathBad, so callers can tell the two apart.
    EXPECT_EQ(GetPathState(root + "none.txt"), kPathNotFound);
    EXPECT_EQ(GetPathState(root + "nofolder/none.txt"), kPathBad);
    EXPECT_EQ(GetPathState(""), kPathBad);
    EXPECT_TRUE(IsFolder(root));
    EXPECT_FALSE(IsFolder(root + "file.txt"));
    EXPECT_TRUE(FileExists(root + "file.txt"));
    // A folder counts as existing too; use IsFolder to tell it from a file.
    EXPECT_TRUE(FileExists(root));
    EXPECT_FALSE(FileExists(root + "none.txt"));
    // A path beyond the length limit is reported as absent.
    EXPECT_FALSE(FileExists(root + CString('a', kMaxPathLength)));
}

TEST(Path, WaitForFileSeesAFileThatAppearsLater) {
    TempFolder tmp;
    tmp.Write("now", "");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitForFile(tmp.Cp1252() + "now"));
    // A file that is already there must be seen at once, without a round of waiting first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));

    // The file appears after 700 milliseconds, so the call below has to look more than once before
    // it can succeed.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        tmp.Write("later", "");
    });
    // Not an ASSERT: leaving the test here would destroy a thread that has not been joined, which
    // ends the whole program.
    EXPECT_TRUE(WaitForFile(tmp.Cp1252() + "later"));
    writer.join();
}

TEST(Path, TempDir) {
    {
        ScopedEnv pdf("PDFTEMP", "/data/Tmp");
        EXPECT_EQ(GetTempDir("PDFTEMP"), "/data/Tmp/");
    }
    {
        // A variable that is set but empty gives an empty result, with no fallback to TMPDIR.
        ScopedEnv pdf("PDFTEMP", "");
        EXPECT_EQ(GetTempDir("PDFTEMP"), "");
    }
    // With the named variable unset, TMPDIR is used next, and /tmp when that is unset as well.
    ScopedEnv pdf("PDFTEMP", nullptr);
    {
        ScopedEnv tmpdir("TMPDIR", "/var/tmp");
        EXPECT_EQ(GetTempDir("PDFTEMP"), "/var/tmp/");
        EXPECT_EQ(GetTempDir(), "/var/tmp/");
    }
    ScopedEnv tmpdir("TMPDIR", nullptr);
    EXPECT_EQ(GetTempDir(), "/tmp/");
}

TEST(Path, SpecialFoldersFollowXdg) {
    TempFolder home;
    // HOME points to an empty temporary folder, so the results do not depend on the real user's
    // settings.
    ScopedEnv h("HOME", home.Native().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    const CString root = home.Cp1252();
    CString folder;
    ASSERT_TRUE(GetSpecialFolder(folder, CSIDL_APPDATA));
    EXPECT_EQ(folder, root + ".config/");
    ASSERT_TRUE(GetSpecialFolder(folder, CSIDL_COMMON_APPDATA));
    EXPECT_EQ(folder, root + ".local/share/");
    ASSERT_TRUE(GetSpecialFolder(folder, CSIDL_PERSONAL));
    EXPECT_EQ(folder, root + "Documents/");
    // A folder with no counterpart here gives false and empties the output, which still held the
    // documents path.
    EXPECT_FALSE(GetSpecialFolder(folder, CSIDL_CDBURN_AREA));
    EXPECT_EQ(folder, "");

    // The desktop's own name for the documents folder, and XDG variables.
    home.Write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n");
    // The same call gave Documents/ above. The settings file is read anew, so a result kept from
    // the first call would fail here. $HOME in the entry is replaced by the home folder.
    ASSERT_TRUE(GetSpecialFolder(folder, CSIDL_PERSONAL));
    EXPECT_EQ(folder, root + "Dokument/");
    CString display;
    ASSERT_TRUE(GetSpecialFolderDisplayName(display, CSIDL_PERSONAL));
    EXPECT_EQ(display, "Dokument");

    ScopedEnv config2("XDG_CONFIG_HOME", "/etc/elsewhere");
    ASSERT_TRUE(GetSpecialFolder(folder, CSIDL_APPDATA));
    EXPECT_EQ(folder, "/etc/elsewhere/");
    // A relative value is passed over and the default below HOME is used, as if the variable were
    // unset.
    ScopedEnv relative("XDG_DATA_HOME", "relative/is/ignored");
    ASSERT_TRUE(GetSpecialFolder(folder, CSIDL_COMMON_APPDATA));
    EXPECT_EQ(folder, root + ".local/share/");
}

TEST(Path, DocumentsDisplayMapping) {
    TempFolder home;
    ScopedEnv h("HOME", home.Native().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const CString docs = home.Cp1252() + "Documents/";
    EXPECT_EQ(MapDocumentsPath(docs + "XELD/x.pdf"), "Documents/XELD/x.pdf");
    // The folder itself maps to "Documents/" even when given without its slash; paths outside it
    // come back unchanged.
    EXPECT_EQ(MapDocumentsPath(home.Cp1252() + "Documents"), "Documents/");
    EXPECT_EQ(MapDocumentsPath("/elsewhere/x.pdf"), "/elsewhere/x.pdf");
    EXPECT_EQ(RestoreSpecialFolderPath("Documents/XELD/x.pdf", CSIDL_PERSONAL), docs + "XELD/x.pdf");
    // The display name is matched without regard to letter case, and the folder alone comes back
    // with its slash.
    EXPECT_EQ(RestoreSpecialFolderPath("documents", CSIDL_PERSONAL), docs);
    EXPECT_EQ(RestoreSpecialFolderPath("Other/x", CSIDL_PERSONAL), "Other/x");

    // The slash after the prefix is kept whether or not the placeholder has one: "%DOCS%" here and
    // "%DOCS%/" on the way back both work.
    EXPECT_EQ(ReplaceSpecialFolderPrefix(docs + "a/b", CSIDL_PERSONAL, "%DOCS%"), "%DOCS%/a/b");
    EXPECT_EQ(RestoreSpecialFolderPrefix("%docs%/a/b", CSIDL_PERSONAL, "%DOCS%/"), docs + "a/b");
    EXPECT_EQ(ReplaceSpecialFolderPrefix("/other/a", CSIDL_PERSONAL, "%DOCS%"), "/other/a");
    // When the special folder is not available, the path is returned as it was.
    EXPECT_EQ(ReplaceSpecialFolderPrefix(docs + "a", CSIDL_CDBURN_AREA, "%X%"), docs + "a");
}

TEST(Path, CurrentDirHasNoTrailingSlash) {
    const CString current = GetCurrentDir();
    ASSERT_FALSE(current.IsEmpty());
    // Unlike the folder functions above, this gives no slash at the end, so callers need
    // AddBackslash before they append a name directly.
    EXPECT_EQ(current, CString(std::filesystem::current_path().string()));
}
