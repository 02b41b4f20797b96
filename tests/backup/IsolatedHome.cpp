// Every test of this program runs with a home and XDG folders of its own, so
// that nothing a test does (the trace log above all) lands in the real
// user's folders.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct IsolatedHome {
    IsolatedHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "samtrak-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
    }
    ~IsolatedHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
};

const IsolatedHome g_home;

}  // namespace
