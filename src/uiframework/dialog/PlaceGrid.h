// Placing a grid (or any control) of a dialog on the line of another
// control; the worksheet dialogs use it when they lay out their grids.
#pragma once

class QWidget;

// Moves grid vertically so that its top edge meets the top edge of
// placeholder, both taken in the dialog's client coordinates; the grid
// keeps its left edge, width and height, its place in the stacking order
// and the focus. Nothing happens when the placeholder or the grid is
// missing.
void PlaceGridInDialog(QWidget* dialog, QWidget* placeholder, QWidget* grid);
