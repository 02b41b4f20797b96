// The shortcuts every active dialog of the library gets.
#include <gtest/gtest.h>

#include "shell/frame/KeyFilter.h"

namespace {

// The table holds both keys that must find a command and keys that must find none. F8 gives 40772
// to the main frame with or without Ctrl, while the page, Home, End and letter keys need Ctrl and
// aim at the active dialog.
TEST(KeyFilter, ShortcutTable) {
    using T = KeyCommandTarget;
    struct Case {
        const char* name;
        int key;
        bool ctrl;
        int command;  // 0: no shortcut
        T target;
    } cases[] = {
        {"F8", kVirtualKeyF8, false, 40772, T::kMainFrame},
        {"Ctrl+F8", kVirtualKeyF8, true, 40772, T::kMainFrame},
        {"Ctrl+Page Up", kVirtualKeyPrior, true, 64130, T::kActiveDialog},
        {"Ctrl+Page Down", kVirtualKeyNext, true, 64131, T::kActiveDialog},
        {"Ctrl+End", kVirtualKeyEnd, true, 64132, T::kActiveDialog},
        {"Ctrl+Home", kVirtualKeyHome, true, 64129, T::kActiveDialog},
        {"Ctrl+N", 'N', true, 64126, T::kActiveDialog},
        {"Ctrl+R", 'R', true, 64128, T::kActiveDialog},
        {"Ctrl+Ä", kVirtualKeyAdiaeresis, true, 64127, T::kActiveDialog},
        {"Page Up without Ctrl", kVirtualKeyPrior, false, 0, T::kActiveDialog},
        {"N without Ctrl", 'N', false, 0, T::kActiveDialog},
        {"Ä without Ctrl", kVirtualKeyAdiaeresis, false, 0, T::kActiveDialog},
        {"Ctrl+A", 'A', true, 0, T::kActiveDialog},
        {"F7", 0x76, false, 0, T::kActiveDialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<KeyCommand> found = LookupShortcutKey(c.key, c.ctrl);
        // A row with command 0 expects an empty optional, not a command of 0. The assertion also
        // guards the dereferences below, and since such a row leaves the loop here, its target is
        // not compared.
        ASSERT_EQ(found.has_value(), c.command != 0);
        if (!found) continue;
        EXPECT_EQ(found->command, c.command);
        EXPECT_EQ(found->target, c.target);
    }
}

}  // namespace
