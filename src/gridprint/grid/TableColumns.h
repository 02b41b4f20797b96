// Where the columns of a printed table lie, in percent of the printable
// width (the line printer's positions): every column but the stretch column
// has its own share; the stretch column gets what the others leave of 100.
// Columns follow each other from 0. Without a stretch column, shares above
// 100 in total put the last columns beyond position 100.
#pragma once

#include <vector>

struct TableColumnSpan {
    int begin = 0;
    int end = 0;
};

// stretchColumn -1: none.
std::vector<TableColumnSpan> LayOutTableColumns(const std::vector<int>& shares, int stretchColumn);
