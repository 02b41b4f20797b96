#include "uiframework/dialog/PlaceGrid.h"

#include <QWidget>

void PlaceGridInDialog(QWidget* dialog, QWidget* placeholder, QWidget* grid) {
    (void)dialog;  // both controls lie in it; their common ground is enough here
    if (!placeholder || !grid) return;
    // Through global coordinates, so that either control may sit in a frame
    // of the dialog.
    const QPoint top = placeholder->mapToGlobal(QPoint(0, 0));
    QWidget* parent = grid->parentWidget();
    const int y = parent ? parent->mapFromGlobal(top).y() : top.y();
    grid->move(grid->x(), y);
}
