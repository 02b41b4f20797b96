// Texts of several lines printed through a data source's line-printing
// calls: one text line by line, line by line at a distance in millimetres,
// and two texts side by side. The lines of a text are the pieces between
// carriage returns; a piece that starts with the line feed of a CR LF pair
// loses it. An empty text has no line, a null text one (empty) line.
#pragma once

#include <vector>

#include "platform/CString.h"

class CPrintData;

// Prints the text line by line and returns its number of lines. Each line
// is wrapped between position and right when right is not -1; otherwise it
// starts at position when leftAligned is set, else it ends at position
// (right-aligned). Every line ends with a new line, except the last line of
// a right-aligned text printed without a line printer (an RTF cell must not
// close its paragraph before its neighbour is written). Without print data
// nothing is printed; the count is still returned.
int PrintTextLines(const char* text, bool leftAligned, int right, CPrintData* data, int position);

// Prints each line of the text at mm millimetres from the left margin, each
// followed by a new line; the number of lines. Nothing for a null target.
int PrintTextLinesTo(const char* text, CPrintData* target, int mm);

// Prints the two texts side by side, each right-aligned at its end
// position, the right one starting again on the first line of the left
// one; then moves below the longer of the two.
void PrintTwoTexts(const char* left, const char* right, int rightEnd, CPrintData* data, int leftEnd);

// The number of lines PrintTextLines counts in the text.
int CountTextLines(const char* text);

// The lines PrintTextLines prints of the text.
std::vector<CString> TextLinesOf(const char* text);
