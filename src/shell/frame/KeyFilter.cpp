/*
 * Looks a key up in a fixed table of Ctrl shortcuts for the active dialog; F8 is answered before
 * Ctrl is tested and goes to the main frame.
 */
#include "shell/frame/KeyFilter.h"

namespace {

struct CtrlShortcut {
    int key;
    int command;
};

// Letters stand by their capital's character code, which is also their virtual-key number.
constexpr CtrlShortcut kCtrlShortcuts[] = {
    {kVirtualKeyPrior, ID_RECORD_PREV}, {kVirtualKeyNext, ID_RECORD_NEXT},
    {kVirtualKeyEnd, ID_RECORD_LAST},   {kVirtualKeyHome, ID_RECORD_FIRST},
    {'N', ID_RECORD_NEW},               {'R', ID_RECORD_DELETE},
    {kVirtualKeyAdiaeresis, ID_RECORD_CHANGE},
};

}  // namespace

std::optional<KeyCommand> LookupShortcutKey(int virtualKey, bool ctrl) {
    if (virtualKey == kVirtualKeyF8) return KeyCommand{ID_CALCULATOR, KeyCommandTarget::kMainFrame};
    if (!ctrl) return std::nullopt;
    for (const CtrlShortcut& shortcut : kCtrlShortcuts) {
        if (shortcut.key == virtualKey) return KeyCommand{shortcut.command, KeyCommandTarget::kActiveDialog};
    }
    return std::nullopt;
}
