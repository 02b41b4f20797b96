// The keyboard shortcuts the application gives every dialog of the library
// while it is the active one: the key and its Ctrl state decide a command
// and whether it goes to the main frame or to the dialog. The framework's
// own handling of the key follows in every case.
#pragma once

#include <optional>

// Where a shortcut's command goes.
enum class KeyCommandTarget : int { kMainFrame, kActiveDialog };

struct KeyCommand {
    int command = 0;
    KeyCommandTarget target = KeyCommandTarget::kActiveDialog;
};

// Keys by the numbers of the platform's virtual keys.
inline constexpr int kVirtualKeyPrior = 0x21;    // Page Up
inline constexpr int kVirtualKeyNext = 0x22;     // Page Down
inline constexpr int kVirtualKeyEnd = 0x23;
inline constexpr int kVirtualKeyHome = 0x24;
inline constexpr int kVirtualKeyF8 = 0x77;
inline constexpr int kVirtualKeyAdiaeresis = 222;  // the Ä key of a Swedish keyboard

// The commands.
inline constexpr int ID_CALCULATOR = 40772;
inline constexpr int ID_RECORD_NEW = 64126;      // "Ny"
inline constexpr int ID_RECORD_CHANGE = 64127;   // "Ändra"
inline constexpr int ID_RECORD_DELETE = 64128;   // "Radera"
inline constexpr int ID_RECORD_FIRST = 64129;    // "Första"
inline constexpr int ID_RECORD_PREV = 64130;     // "Föregående"
inline constexpr int ID_RECORD_NEXT = 64131;     // "Nästa"
inline constexpr int ID_RECORD_LAST = 64132;     // "Sista"

// F8 (with or without Ctrl): the calculator, to the main frame. With Ctrl:
// Page Up, Page Down, End, Home, N, R and Ä step or change the dialog's
// records. Nothing for any other key.
std::optional<KeyCommand> LookupShortcutKey(int virtualKey, bool ctrl);
