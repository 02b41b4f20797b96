#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "uiframework/dialog/PlaceGrid.h"

TEST(PlaceGridInDialog, MovesTheGridOntoThePlaceholdersLineOnly) {
    QDialog dialog;
    auto* placeholder = new QLabel(&dialog);
    placeholder->setGeometry(10, 120, 50, 14);
    auto* grid = new QLineEdit(&dialog);
    grid->setGeometry(200, 30, 80, 20);
    auto* above = new QLabel(&dialog);  // made last: on top of the others
    above->setGeometry(0, 0, 5, 5);

    PlaceGridInDialog(&dialog, placeholder, grid);
    EXPECT_EQ(grid->geometry(), QRect(200, 120, 80, 20));
    EXPECT_EQ(placeholder->geometry(), QRect(10, 120, 50, 14));
    // The stacking order is unchanged.
    EXPECT_EQ(dialog.children().indexOf(grid), 1);
    EXPECT_EQ(dialog.children().last(), above);
}

TEST(PlaceGridInDialog, TakesBothTopsInTheDialogsCoordinates) {
    QDialog dialog;
    auto* frame = new QFrame(&dialog);
    frame->setGeometry(0, 40, 300, 200);
    auto* placeholder = new QLabel(frame);
    placeholder->setGeometry(5, 60, 50, 14);  // 100 in the dialog
    auto* grid = new QLineEdit(&dialog);
    grid->setGeometry(20, 10, 80, 20);

    PlaceGridInDialog(&dialog, placeholder, grid);
    EXPECT_EQ(grid->geometry(), QRect(20, 100, 80, 20));

    auto* inner = new QLineEdit(frame);
    inner->setGeometry(7, 0, 30, 20);
    auto* label = new QLabel(&dialog);
    label->setGeometry(0, 150, 30, 14);
    PlaceGridInDialog(&dialog, label, inner);
    EXPECT_EQ(inner->geometry(), QRect(7, 110, 30, 20));
}

TEST(PlaceGridInDialog, NothingWithoutPlaceholderOrGrid) {
    QDialog dialog;
    auto* grid = new QLineEdit(&dialog);
    grid->setGeometry(20, 10, 80, 20);
    PlaceGridInDialog(&dialog, nullptr, grid);
    EXPECT_EQ(grid->geometry(), QRect(20, 10, 80, 20));
    PlaceGridInDialog(&dialog, grid, nullptr);
    EXPECT_EQ(grid->geometry(), QRect(20, 10, 80, 20));
}
