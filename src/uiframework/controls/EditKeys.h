// The keys and characters of the program's edit fields, and the rules that
// decide what they may do. The edit field (PEdit.h), the grids' cell
// editors and the annual-report editors share these.
//
// A key event is one record: the key pressed (with its modifiers) or the
// character typed. A Qt key press that types a character is read as both:
// first the key (ClassifyEditKey with kPressed), then the character.
#pragma once

#include <optional>

#include "platform/CString.h"

// The keys the rules know, by the numbers of the platform's virtual keys
// (letters are their upper-case codes, 'A' to 'Z').
enum PEditKeyCode : int {
    kKeyNone = 0,
    kKeyBack = 0x08,
    kKeyTab = 0x09,
    kKeyReturn = 0x0D,
    kKeyEscape = 0x1B,
    kKeyPrior = 0x21,
    kKeyNext = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKeyF4 = 0x73,
};

struct PEditKey {
    enum Kind : int { kPressed, kTyped };
    Kind kind = kPressed;
    int key = kKeyNone;      // a PEditKeyCode or a letter, for kPressed
    unsigned char ch = 0;    // the cp1252 character, for kTyped (Ctrl+C types 3)
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    static PEditKey Pressed(int key, bool ctrl = false, bool shift = false, bool alt = false) {
        return {kPressed, key, 0, ctrl, shift, alt};
    }
    static PEditKey Typed(unsigned char ch, bool ctrl = false, bool shift = false, bool alt = false) {
        return {kTyped, kKeyNone, ch, ctrl, shift, alt};
    }
};

// What a key or character does to an edit field.
enum PEditKeyClass : int {
    kEditKeyNone = 0,      // let it through (a key) or drop it (a character)
    kEditKeyChanges = 1,   // a key that would change the text
    kEditCharChanges = 2,  // a character or command that changes the text
    kEditKeyCopy = 3,      // copy
};

// keyMode is non-zero when the field uses Up, Down and F4 itself (the edit
// part of a drop-down): they then change its text.
PEditKeyClass ClassifyEditKey(bool canUndo, const PEditKey& key, int keyMode);

// The format flags of an edit field: the value kind in the low five bits
// and the field's ways.
enum PEditFlags : unsigned {
    PEF_KIND_MASK = 0x1F,
    PEF_TEXT = 1,
    PEF_INT = 2,
    PEF_DECIMAL = 3,
    PEF_LONG = 4,
    PEF_DATE = 6,
    PEF_TIME = 7,
    PEF_NUM0 = 8,   // amounts with 0 decimals ... PEF_NUM6 with 6
    PEF_NUM2 = 10,
    PEF_NUM6 = 14,
    PEF_ORGNO = 16,
    PEF_ORGNO_OTHER = 17,     // the same rules as PEF_ORGNO
    PEF_DECIMAL_COLON = 19,   // a decimal number that also takes ':'
    PEF_NO_MINUS = 0x40,      // the minus sign is refused
    PEF_PLUS = 0x80,          // a leading '+' is taken
    PEF_READONLY_LOOK = 0x200,
    PEF_EDITABLE = 0x400,
    PEF_READONLY = 0x800,
    PEF_INPUT_BACK = 0x1000,  // with colour class 99: the light input background
    PEF_DEFAULT = PEF_EDITABLE | PEF_TEXT,
};

inline int EditKind(unsigned flags) { return static_cast<int>(flags & PEF_KIND_MASK); }
bool IsNumericEditKind(int kind);
bool IsDecimalEditKind(int kind);
bool IsAmountEditKind(int kind);
bool IsOrgNoEditKind(int kind);

// Whether the typed character may go into a field of these flags holding
// text. Tab and copy always; Backspace, paste, cut and (when the field can
// undo) undo unless the field is read-only; other characters by the kind.
bool IsEditCharAllowed(bool canUndo, unsigned flags, const CString& text, const PEditKey& key);

// Whether the text is valid input for the field's kind. The thousands
// separators an amount shows while it does not have the focus count as
// valid there; an identity number has ten digits (a '-' or '+' allowed after
// the sixth) or twelve (the sign after the eighth).
bool IsEditTextValid(unsigned flags, const CString& text);

// The text without the thousands separators an amount shows; other kinds
// unchanged.
CString EditTextOf(unsigned flags, const CString& valueText);

// After a digit was typed into an identity-number field whose text is now
// six characters, caret at the end: whether the dash is to follow (not for
// texts starting 18, 19 or 20, the start of a twelve-digit number).
bool WantsOrgNoDash(const CString& text, int selStart, int selEnd);

// The text as a whole number: thousands separators removed, leading blanks
// skipped, an optional sign, then digits up to the first other character;
// 0 without digits. Nothing for a number outside the integer range.
std::optional<int> TextToIntChecked(const CString& text);
// The same, 0 for a number out of range.
int TextToInt(const CString& text);

// The text a field shows after a spin step, or nothing when the step
// changes nothing: numbers step their whole part and never go below zero,
// dates step by days (any other text becomes today); a result longer than
// textLimit (when above 0) is refused. today is "YYYY-MM-DD".
std::optional<CString> SpinEditText(unsigned flags, const CString& text, int step, int textLimit, const CString& today);

// What a paste does with the carriage returns and line feeds it holds.
enum class PasteLineBreaks {
    kKeep,     // a multi-line field keeps them
    kToBlank,  // a single-line field makes each one space
    kDrop,     // a single-line grid cell drops them
};
// The clipboard's text as a field takes it: every tab four spaces, the
// line breaks as asked.
CString CleanPasteText(const CString& text, PasteLineBreaks breaks);
// The same for an edit field: a single-line field makes each line break
// one space.
inline CString CleanPasteText(const CString& text, bool multiLine) {
    return CleanPasteText(text, multiLine ? PasteLineBreaks::kKeep : PasteLineBreaks::kToBlank);
}

// A date field's text in its normal form (four-digit year, two-digit month
// and day, joined by '-'), or nothing when the text is no date. Besides what
// the date values read, a month and day of one digit between separators
// ("2014-3-5") are taken.
std::optional<CString> NormalizedDateText(const CString& text);
