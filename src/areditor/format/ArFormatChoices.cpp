/*
 * Supplies the entries of the formatting combos and translates between stored values and the texts
 * shown. A list is built as a plain vector, gets an optional inherited entry and is put into the
 * combo; the current value is then selected as text. On OK the parse functions turn the chosen
 * text back, with inherited entries becoming an empty text or -1. The wording built when showing
 * and the prefixes tested when parsing must therefore stay in step.
 */
#include "areditor/format/ArFormatChoices.h"

#include <cctype>
#include <climits>
#include <iterator>

#include "annualreport/document/RepValueType.h"
#include "foundation/format/ResString.h"
#include "foundation/format/TextUtil.h"
#include "shell/dialogs/AppSetupDlg.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/text/QtText.h"

namespace {

const int kFormatChoiceSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
const int kFormatChoiceSpacings[] = {80, 90, 95, 100, 105, 110, 120};
const int kFormatChoiceHeights[] = {30, 40, 50, 60, 70, 75, 80, 90, 100, 110, 120, 125, 130, 140, 150, 160, 170, 180,
                                    190, 200};
// The value types of the cell-type entries, in the order of the list.
const int kFormatChoiceTypes[] = {kRepTypNone, kRepTypText, kRepTypTal,      kRepTypTal0,   kRepTypTal1,
                                  kRepTypTal2, kRepTypBelopp, kRepTypTalText, kRepTypNotRef};
const char kFormatChoiceByColumn[] = "Enligt kolumntyp";

template <size_t N>
std::vector<CString> FormatChoiceNumbers(const int (&numbers)[N]) {
    std::vector<CString> list;
    list.reserve(N);
    for (int number : numbers) list.push_back(CString(std::to_string(number)));
    return list;
}

bool FormatChoiceBeginsWith(const CString& text, const char* prefix) {
    // substr stops at the end of a shorter text, so an empty or short choice just compares
    // unequal.
    return text.view().substr(0, std::char_traits<char>::length(prefix)) == prefix;
}

void FormatChoiceFill(CPCombo& combo, const std::vector<CString>& list) {
    combo.ResetContent(false);
    for (const CString& entry : list) combo.AddString(entry);
}

}  // namespace

std::vector<CString> ArFontSizeChoices() { return FormatChoiceNumbers(kFormatChoiceSizes); }
std::vector<CString> ArLineSpacingChoices() { return FormatChoiceNumbers(kFormatChoiceSpacings); }
std::vector<CString> ArRowHeightChoices() { return FormatChoiceNumbers(kFormatChoiceHeights); }
std::vector<CString> ArYesNoChoices() { return {"Ja", "Nej"}; }
std::vector<CString> ArAlignmentChoices() { return {"Vänster", "Centrerad", "Höger"}; }

// The position in this list is what the dialog hands back, so the names in string 64117 must keep
// the order of kFormatChoiceTypes after its first element. Entry 3 is the third name of the string
// and stands for kRepTypTal0.
std::vector<CString> ArCellTypeChoices() {
    std::vector<CString> list{"Standard (Enligt kolumn)"};
    const CString names = LoadResString(64117);
    const int count = CountFields(names, '\t', true);
    for (int i = 0; i < count; ++i) list.push_back(GetField(names, i, '\t'));
    return list;
}

// The reference stays valid for the rest of the run, but a font installed after the first call
// does not show up until the program is restarted.
const std::vector<CString>& ArInstalledFontFamilies() {
    // Collected once: every formatting dialog lists them, 812 three times.
    static const std::vector<CString> families = [] {
        std::vector<CString> list;
        for (const QString& family : ScreenFontFamilies()) {
            const CString name = FromQString(family);
            // The name is converted there and back: a character the program's text cannot hold
            // would come back changed, and the stored name would then no longer match the font.
            if (ToQString(name) == family) list.push_back(name);
        }
        return list;
    }();
    return families;
}

std::vector<CString> ArWithExtra(std::vector<CString> list, const CString& extra) {
    if (!extra.IsEmpty()) list.push_back(extra);
    return list;
}

// With the extra entry "Standard (Vänster)" the list has five entries, the last one "Enligt
// kolumntyp". When the extra is "Enligt kolumntyp (Höger)", the prefix test finds it and the list
// stays at four.
std::vector<CString> ArAlignmentList(const CString& extra) {
    std::vector<CString> list = ArWithExtra(ArAlignmentChoices(), extra);
    for (const CString& entry : list)
        if (FormatChoiceBeginsWith(entry, kFormatChoiceByColumn)) return list;
    list.push_back(kFormatChoiceByColumn);
    return list;
}

void FillFontNameCombo(CPCombo& combo, const CString& extra) {
    FormatChoiceFill(combo, ArWithExtra(ArInstalledFontFamilies(), extra));
}
void FillFontSizeCombo(CPCombo& combo, const CString& extra) {
    FormatChoiceFill(combo, ArWithExtra(ArFontSizeChoices(), extra));
}
void FillYesNoCombo(CPCombo& combo, const CString& extra) {
    FormatChoiceFill(combo, ArWithExtra(ArYesNoChoices(), extra));
}
void FillAlignmentCombo(CPCombo& combo, const CString& extra) { FormatChoiceFill(combo, ArAlignmentList(extra)); }
void FillLineSpacingCombo(CPCombo& combo, const CString& extra) {
    FormatChoiceFill(combo, ArWithExtra(ArLineSpacingChoices(), extra));
}
void FillRowHeightCombo(CPCombo& combo, const CString& extra) {
    FormatChoiceFill(combo, ArWithExtra(ArRowHeightChoices(), extra));
}
void FillCellTypeCombo(CPCombo& combo) { FormatChoiceFill(combo, ArCellTypeChoices()); }

CString YesNoText(int value) { return value != 0 ? "Ja" : "Nej"; }

CString FormatInherited(const CString& label, const CString& value) {
    // An empty value gives an empty text, which ArWithExtra leaves out, so no entry like "Standard
    // ()" appears.
    if (label.IsEmpty() || value.IsEmpty()) return value;
    return label + " (" + value + ")";
}

CString ArChoiceText(const CString& label, const CString& value, const CString& ownLevel) {
    // A dialog that passes an empty ownLevel shows the bare value for a value without a label:
    // label "" and value "12" give "12", label "Standard" gives "Standard (12)".
    return label == ownLevel ? value : FormatInherited(label, value);
}

// The combo must be filled before this call, since the fill functions empty it.
void FormatInheritedChoice(CPCombo& combo, const CString& label, const CString& value, const CString& ownLevel) {
    const CString text = ArChoiceText(label, value, ownLevel);
    int found = -1;
    const std::vector<CString> items = combo.GetItemTexts();
    for (size_t i = 0; i < items.size() && found < 0; ++i)
        if (items[i].CompareNoCase(text) == 0) found = static_cast<int>(i);
    // The index comes from AddString because a sorted combo may put the new entry somewhere other
    // than last.
    if (found < 0) found = combo.AddString(text);
    combo.setCurrentIndex(found);
    // Takes the spelling of the stored entry, so a value "arial" is shown as "Arial" when the list
    // has it that way.
    combo.SetText(found >= 0 ? CString(FromQString(combo.itemText(found))) : text);
}

CString ParseTextChoice(const CString& choice) {
    if (FormatChoiceBeginsWith(choice, "Standard") || FormatChoiceBeginsWith(choice, "Rad") ||
        choice == kFormatChoiceByColumn)
        return CString();
    return choice;
}

int ParseIntChoice(const CString& choice) {
    // The inherited entries are tested before the digits; otherwise "Standard (10)" would read as
    // 0, as it has no leading number.
    if (FormatChoiceBeginsWith(choice, "Standard") || FormatChoiceBeginsWith(choice, "Rad")) return -1;
    if (choice.CompareNoCase("Ja") == 0) return 1;
    if (choice.CompareNoCase("Nej") == 0) return 0;
    // The leading integer, as the C library reads one, held within int.
    const char* p = choice.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    // The sign is stepped over in either case, but only a minus sets the flag.
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        // Held at 2147483648, one above INT_MAX, so a long row of digits cannot overflow and
        // INT_MIN can still be reached: "-99999999999" ends as -2147483648, and the same digits
        // without a sign as INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int GetCellTypeChoice(int index) {
    // Also catches -1, the index a combo gives when nothing is selected.
    if (index < 0 || index >= static_cast<int>(std::size(kFormatChoiceTypes))) return kRepTypNone;
    return kFormatChoiceTypes[index];
}

// The inverse of GetCellTypeChoice for the listed types; an unlisted type lands on entry 0, which
// reads back as kRepTypNone.
int SelectCellTypeChoice(int type) {
    for (size_t i = 0; i < std::size(kFormatChoiceTypes); ++i)
        if (kFormatChoiceTypes[i] == type) return static_cast<int>(i);
    return 0;
}
