// Every test of this program runs with a home and XDG folders of its own, so
// that nothing a test does lands in the real user's folders, and nothing
// there (Qt's own file dialog state in QtProject.conf above all: its column
// widths and view mode) decides what a test sees.
#include <stdlib.h>

#include "TempFolder.h"

namespace {

struct IsolatedHome {
    IsolatedHome() {
        setenv("HOME", root.Native().c_str(), 1);
        setenv("XDG_CONFIG_HOME", root.Native(".config").c_str(), 1);
        setenv("XDG_DATA_HOME", root.Native(".local/share").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
    }
    TempFolder root;
};

const IsolatedHome g_home;

}  // namespace
