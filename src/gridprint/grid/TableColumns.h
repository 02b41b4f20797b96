// Helpers of the printed tables of both grid families.
//
// Where the columns of a printed table lie, in percent of the printable
// width (the line printer's positions): every column but the stretch column
// has its own share; the stretch column gets what the others leave of 100.
// Columns follow each other from 0. Without a stretch column, shares above
// 100 in total put the last columns beyond position 100.
#pragma once

#include <vector>

#include "platform/CString.h"

class CPrintData;

struct TableColumnSpan {
    int begin = 0;
    int end = 0;
};

// stretchColumn -1: none.
std::vector<TableColumnSpan> LayOutTableColumns(const std::vector<int>& shares, int stretchColumn);

// A cell's small mark (a note number) printed at the top left corner of the
// box that follows: in the font at 4 points, 25 twips right of and 10 twips
// below the print position, which stays where it was.
void PrintCellMark(CPrintData& data, const char* face, const CString& mark);
