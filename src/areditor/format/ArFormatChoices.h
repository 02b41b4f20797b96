// The choice lists and inheritance texts of the formatting dialogs: what
// the combos of fonts, sizes, yes/no, alignment, line spacing, row height
// and cell type list, how an inherited value is shown ("Standard (Arial)"),
// and how a chosen entry reads back (an inherited one as the not-decided
// marker: the empty text or -1).
//
// The lists themselves are plain vectors so the rules can be checked
// without a window; the Fill... functions put them into a combo.
#pragma once

#include <vector>

#include "platform/CString.h"

class CPCombo;

// The lists without the extra entry.
std::vector<CString> ArFontSizeChoices();       // 8 ... 72
std::vector<CString> ArLineSpacingChoices();    // 80 ... 120
std::vector<CString> ArRowHeightChoices();      // 30 ... 200
std::vector<CString> ArYesNoChoices();          // "Ja", "Nej"
std::vector<CString> ArAlignmentChoices();      // "Vänster", "Centrerad", "Höger"
// "Standard (Enligt kolumn)" and the eight names of string 64117.
std::vector<CString> ArCellTypeChoices();
// The screen's font families as the report settings list them (each by
// its name alone, once), less those the program's texts cannot hold (a
// name without a cp1252 form); collected on the first call.
const std::vector<CString>& ArInstalledFontFamilies();

// The list followed by the extra entry when it is not empty.
std::vector<CString> ArWithExtra(std::vector<CString> list, const CString& extra);
// The alignment list: the three words, the extra entry, then "Enligt
// kolumntyp" unless an entry already begins with it.
std::vector<CString> ArAlignmentList(const CString& extra);

// Each empties the combo and fills it with its list and the extra entry
// (none when empty).
void FillFontNameCombo(CPCombo& combo, const CString& extra);
void FillFontSizeCombo(CPCombo& combo, const CString& extra);
void FillYesNoCombo(CPCombo& combo, const CString& extra);
void FillAlignmentCombo(CPCombo& combo, const CString& extra);
void FillLineSpacingCombo(CPCombo& combo, const CString& extra);
void FillRowHeightCombo(CPCombo& combo, const CString& extra);
void FillCellTypeCombo(CPCombo& combo);

// "Ja" for non-zero, "Nej" for zero.
CString YesNoText(int value);
// The label, a blank and the value in parentheses ("Standard (Arial)");
// the value alone when either is empty.
CString FormatInherited(const CString& label, const CString& value);
// What a dialog of the level shows for a value from the source: the value
// alone when the source is the dialog's own level, else FormatInherited.
CString ArChoiceText(const CString& label, const CString& value, const CString& ownLevel);
// Selects ArChoiceText in the combo, adding it first when no entry equals
// it (letter case not counting).
void FormatInheritedChoice(CPCombo& combo, const CString& label, const CString& value, const CString& ownLevel);

// The empty text (inherit) for a choice beginning with "Standard" or "Rad"
// or exactly "Enligt kolumntyp"; else the choice.
CString ParseTextChoice(const CString& choice);
// -1 (inherit) for a choice beginning with "Standard" or "Rad", 1 for
// "Ja", 0 for "Nej" (letter case not counting), else the leading integer
// (0 without one; beyond the range of int, its nearest end).
int ParseIntChoice(const CString& choice);

// The value type of the cell-type entry: -1 (the column's) for the first,
// then the report language's types; -1 for an index outside the list.
int GetCellTypeChoice(int index);
// The entry of the type; the first for any type not listed.
int SelectCellTypeChoice(int type);
