// Pictures of the data grid window, written into the build folder
// (tests/data_grid.png, tests/data_grid_combo.png) for a person to look at,
// with the checks a program can make on them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>

#include "gridprint/gridwnd/GridHeader.h"
#include "gridprint/gridwnd/GridWindowSupport.h"

using namespace gridwndtest;

namespace {

// The ledger with a voucher button column, striping, a cell in error and a
// note that covers two cells of the last row.
class PictureLedger : public Ledger {
public:
    PictureLedger() {
        titles.push_back("Verifikat");
        types.push_back(1);
        controls.push_back(kGridBtnStatic);
        const char* vouchers[] = {"V1", "V2", "V3", "V4"};
        for (size_t k = 0; k < rows.size(); ++k) rows[k].push_back(vouchers[k]);
        rows.push_back({"8999 Årets resultat", "43 951,50", "", "", "Periodiseras", ""});
        readOnlyRows = {4};
        errors = {{2, kAmount}};
        SetStriped(true);
    }
    CGridRange GetCoveredRange(int gridRow, int gridColumn, CGridRange& range) override {
        const CGridRange note(5, kNote + 1, 5, kNote + 2);
        if (gridRow == note.top && gridColumn >= note.left && gridColumn <= note.right) {
            range = note;
            return note;
        }
        range = CGridRange::Cell(gridRow, gridColumn);
        return range;
    }
    bool HasThreeDHeaders() override { return false; }
};

QColor Pixel(const QImage& image, const QPoint& at) { return image.pixelColor(at); }

QString Saved(const QImage& image, const char* name) {
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromLatin1(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

}  // namespace

TEST(GridPicture, DataGrid) {
    EnsureGuiApp();
    PictureLedger data;
    GridDialog dialog;
    CPGrid* grid = OpenGrid(dialog, data);
    // An application that sorts marks the column in its header.
    auto* header = dynamic_cast<CPGridHeader*>(grid->GetRegisteredControl(kGridHeader));
    ASSERT_NE(header, nullptr);
    header->SetSortColumn(kAccount, 1);
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentDataCell(1, kAccount));
    QApplication::processEvents();
    ASSERT_TRUE(grid->IsActiveCurrentCell());

    const QImage image = dialog.grab().toImage();
    Saved(image, "data_grid.png");
    const QPoint origin = grid->viewport()->mapTo(&dialog, QPoint(0, 0));
    auto cellPixel = [&](int r, int c) {
        const QRect cell = grid->CalcRectFromRowCol(r + 1, c + 1);
        return Pixel(image, origin + cell.topLeft() + QPoint(cell.width() - 4, cell.height() - 3));
    };
    EXPECT_EQ(cellPixel(2, kAmount), QColor(0xFF, 0xC0, 0xC0));  // pink error cell
    EXPECT_EQ(cellPixel(3, kAccount), QColor(0xF4, 0xF4, 0xF4));  // striped row
    EXPECT_EQ(cellPixel(0, kAccount), QColor(Qt::white));
    EXPECT_EQ(cellPixel(1, kAccount), QColor(0xFF, 0xFF, 0xE0));  // the cell being edited
    // The covered note spans two columns.
    EXPECT_EQ(grid->CalcRectFromRowCol(5, kNote + 1).width(),
              grid->columnWidth(kNote) + grid->columnWidth(kNote + 1));
    dialog.DestroyWindow();
}

TEST(GridPicture, DataGridWithTheComboDropped) {
    EnsureGuiApp();
    PictureLedger data;
    GridDialog dialog;
    CPGrid* grid = OpenGrid(dialog, data);
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentDataCell(1, kChoice));
    QApplication::processEvents();
    auto* combo = qobject_cast<QComboBox*>(grid->GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QApplication::processEvents();
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(popup->isVisible());

    QImage image = dialog.grab().toImage();
    {
        QPainter painter(&image);
        const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - dialog.mapToGlobal(QPoint(0, 0));
        painter.drawPixmap(at, popup->grab());
    }
    Saved(image, "data_grid_combo.png");
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Beta"));
    combo->hidePopup();
    dialog.DestroyWindow();
}
