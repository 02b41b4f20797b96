// The painted cell controls under the mouse and the keys: button cells
// hand presses and characters to the source, check cells toggle on a click
// inside their box only. A cell's wrapping text breaks only where two whole
// lines fit; a text or column title wider than its cell shows its start.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "GuiTestApp.h"
#include "gridprint/GridCutCells.h"
#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/GridCells.h"
#include "gridprint/gridwnd/GridControl.h"
#include "gridprint/gridwnd/GridHeader.h"
#include "gridprint/gridwnd/GridWindowSupport.h"

using namespace gridwndtest;

namespace {

class GridCellControls : public GuiTest {
protected:
    void SetUp() override {
        data.controls[kNote] = kGridBtnStatic;
        grid = OpenGrid(dialog, data);
        grid->setFocus();
        QApplication::processEvents();
        data.log.clear();
    }
    void TearDown() override { dialog.DestroyWindow(); }
    QRect Cell(int r, int c) const { return grid->CalcRectFromRowCol(r + 1, c + 1); }

    Ledger data;
    GridDialog dialog;
    CPGrid* grid = nullptr;
};

}  // namespace

TEST_F(GridCellControls, AButtonCellHandsPressesAndCharactersToTheSource) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(2, kNote).center());
    QApplication::processEvents();
    EXPECT_EQ(data.log, (std::vector<std::string>{"button 2,4 -1"}));
    data.log.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    EXPECT_EQ(data.log, (std::vector<std::string>{"button 2,4 107"}));
}

TEST_F(GridCellControls, ACheckCellTogglesOnAClickInsideItsBox) {
    const QRect cell = Cell(1, kDone);
    // Click the cell first to make it current, then its box.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    const CString first = data.rows[1][kDone];
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_NE(data.rows[1][kDone], first);
    const CString second = data.rows[1][kDone];
    // The far right edge of a wide cell is outside the box's reach.
    grid->setColumnWidth(kDone, 120);
    const QRect wide = Cell(1, kDone);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(wide.right() - 2, wide.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(data.rows[1][kDone], second);
}

TEST(GridFrozen, AFrozenColumnStaysWhileTheOthersScroll) {
    EnsureGuiApp();
    struct FrozenLedger : Ledger {
        int GetFrozenColumnCount() override { return 1; }
    } data;
    GridDialog dialog;
    CPGrid* grid = OpenGrid(dialog, data);
    for (int c = 1; c < kColumnCount; ++c) grid->setColumnWidth(c, 250);
    QApplication::processEvents();
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();

    QTableView* frozen = nullptr;
    for (QTableView* view : grid->findChildren<QTableView*>()) {
        if (view != grid && view->isVisible()) frozen = view;
    }
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->model(), grid->model());
    EXPECT_EQ(frozen->columnViewportPosition(0), 0);  // the account column stays in place
    EXPECT_LT(grid->columnViewportPosition(kAmount), 0);  // while the others scrolled away
    // The two share the current cell.
    ASSERT_TRUE(grid->SetCurrentDataCell(2, kAccount));
    EXPECT_EQ(frozen->currentIndex(), grid->currentIndex());
    dialog.DestroyWindow();
}

TEST_F(GridCellControls, ATitleTipShowsACellCutOffByItsColumn) {
    grid->SetCurrentDataCell(0, kAmount);
    grid->setColumnWidth(kAccount, 40);
    QApplication::processEvents();
    const QRect cut = Cell(3, kAccount);
    QTest::mouseMove(grid->viewport(), cut.center());
    QApplication::processEvents();
    ASSERT_TRUE(grid->GetTitleTip().IsVisible());
    EXPECT_EQ(grid->GetTitleTip().GetShownText(), CString("3010 Försäljning"));
    grid->GetTitleTip().Hide();

    // A text that fits gets no tip; the current cell being edited none either.
    const QRect fits = Cell(3, kAmount);
    QTest::mouseMove(grid->viewport(), fits.center());
    QApplication::processEvents();
    EXPECT_FALSE(grid->GetTitleTip().IsVisible());
    grid->SetCurrentDataCell(3, kAccount);
    QTest::mouseMove(grid->viewport(), cut.center() + QPoint(1, 0));
    QApplication::processEvents();
    EXPECT_FALSE(grid->GetTitleTip().IsVisible());
}

namespace {

// Whether the image holds a pixel other than white in the rows from top to
// bottom (both included).
bool InkInRows(const QImage& image, int top, int bottom) {
    for (int y = std::max(top, 0); y <= bottom && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

class GridCellText : public GuiTest {
protected:
    // The text drawn by the plain cell control into a white cell of the
    // width and height.
    QImage Drawn(const char* text, int width, int height, int align = kAlignLeft, bool wraps = true) {
        CGridControl control(nullptr, kGridEdit);
        CGridCellLook look;
        look.style.value = CString(text);
        look.style.interior = RGB(255, 255, 255);
        look.style.horzAlign = align;
        look.style.wrapText = wraps;
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        control.Draw(painter, QRect(0, 0, width, height), 1, 1, look, CGridDrawState{});
        return image;
    }
    int lineHeight = QFontMetrics(QFont()).height();
};

}  // namespace

// A wrapping text in a cell one and a half lines high stays on its first
// line, ended with an ellipsis: no second line is drawn cut through. A cell
// of three lines breaks it.
TEST_F(GridCellText, ALongTextBreaksOnlyWhereTwoWholeLinesFit) {
    const char* text = "1930 Företagskonto/checkkonto/affärskonto hos banken";
    const int oneAndAHalf = lineHeight * 3 / 2 + 2;
    const QImage low = Drawn(text, 150, oneAndAHalf);
    EXPECT_TRUE(InkInRows(low, 1, lineHeight));
    EXPECT_FALSE(InkInRows(low, lineHeight + 2, oneAndAHalf - 1));
    const QImage tall = Drawn(text, 150, 3 * lineHeight + 2);
    EXPECT_TRUE(InkInRows(tall, lineHeight + 2, 2 * lineHeight));
    // A short text in the low cell is drawn as it is.
    EXPECT_TRUE(InkInRows(Drawn("1930", 150, oneAndAHalf), 1, lineHeight));
}

TEST(GridCellTextRule, TwoLinesOrALineOfItsOwnLetATextWrap) {
    EnsureGuiApp();
    const QFontMetrics metrics{QFont()};
    const int line = metrics.height();
    const QString longText = QStringLiteral("Övriga materiella anläggningstillgångar och inventarier");
    const int wide = metrics.horizontalAdvance(longText);
    EXPECT_FALSE(CGridControl::WrapsIntoLines(metrics, longText, QRect(0, 0, wide / 2, 2 * line - 1)));
    EXPECT_TRUE(CGridControl::WrapsIntoLines(metrics, longText, QRect(0, 0, wide / 2, 2 * line)));
    EXPECT_TRUE(CGridControl::WrapsIntoLines(metrics, longText, QRect(0, 0, wide, line)));
    EXPECT_TRUE(CGridControl::WrapsIntoLines(metrics, QStringLiteral("Rad 1\nRad 2"), QRect(0, 0, 10, line)));
}

// A one-line text wider than its cell shows its beginning and ends with an
// ellipsis, whatever its alignment; cut by the cell's edge a right-aligned
// amount would lose its first digits ("2 500 000" for 12 500 000). A text
// that fits keeps its alignment.
TEST_F(GridCellText, AOneLineTextWiderThanItsCellShowsItsStartWithAnEllipsis) {
    const char* amount = "12 500 000";
    const QFontMetrics metrics{QFont()};
    const int width = metrics.horizontalAdvance(QString::fromLatin1(amount)) / 2 + 2 * kGridTextMargin;
    const int height = lineHeight + 2;
    const QString elided =
        metrics.elidedText(QString::fromLatin1(amount), Qt::ElideRight, width - 2 * kGridTextMargin);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    QImage expected(width, height, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setFont(QFont());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, width, height).adjusted(kGridTextMargin, 1, -kGridTextMargin, -1),
                         Qt::AlignLeft | Qt::AlignTop, elided);
    }
    for (bool wraps : {true, false}) {
        for (int align : {kAlignLeft, kAlignCentre, kAlignRight}) {
            SCOPED_TRACE(testing::Message() << "wraps " << wraps << ", alignment " << align);
            EXPECT_EQ(Drawn(amount, width, height, align, wraps), expected);
        }
    }
    // A text that fits stands at its own side.
    EXPECT_NE(Drawn("12", width, height, kAlignRight), Drawn("12", width, height, kAlignLeft));
}

namespace {

// A column title drawn by the header control into a cell of the width,
// one line high unless told otherwise.
QImage DrawnTitle(const char* title, int width, int align, int lines = 1) {
    CPGridHeader header(nullptr, kGridHeader);
    CGridCellLook look;
    look.style.value = CString(title);
    look.style.horzAlign = align;
    QImage image(width, lines * QFontMetrics(QFont()).lineSpacing() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CGridDrawState state;
    state.header = true;
    header.Draw(painter, image.rect(), 0, 1, look, state);
    return image;
}

}  // namespace

// A column title wider than its column shows its first letters, cut at its
// end, however it is aligned ("Dotter 60 A", not "otter 60 AB"); a title
// that fits keeps its alignment.
TEST(GridHeaderTitle, ATitleWiderThanItsColumnShowsItsBeginning) {
    EnsureGuiApp();
    const char* title = "Dotter 60 AB";
    const int narrow = QFontMetrics(QFont()).horizontalAdvance(QString::fromLatin1(title)) * 2 / 3;
    EXPECT_EQ(DrawnTitle(title, narrow, kAlignRight), DrawnTitle(title, narrow, kAlignLeft));
    EXPECT_EQ(DrawnTitle(title, narrow, kAlignCentre), DrawnTitle(title, narrow, kAlignLeft));
    const int wide = narrow * 2;
    EXPECT_NE(DrawnTitle(title, wide, kAlignRight), DrawnTitle(title, wide, kAlignLeft));
}

// In a header two lines high a title too wide for its column wraps at its
// blanks: its second line is drawn, none of it is cut.
TEST(GridHeaderTitle, ATitleTooWideWrapsOntoTheSecondLineOfAHighHeader) {
    EnsureGuiApp();
    const QFontMetrics metrics{QFont()};
    const int width = metrics.horizontalAdvance(QStringLiteral("Saldo bokslut")) + 2 * kGridTextMargin + 2;
    const int line = metrics.lineSpacing();
    const QImage wrapped = DrawnTitle("Saldo bokslut i SEK", width, kAlignRight, 2);
    // Letters near the top and near the bottom, inside the button's edges:
    // one line in the middle leaves both empty.
    const QRgb face = wrapped.pixel(1, 1);
    const auto letters = [&](int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = 2; x < wrapped.width() - 2; ++x)
                if (wrapped.pixel(x, y) != face) return true;
        return false;
    };
    EXPECT_TRUE(letters(2, line / 2));
    EXPECT_TRUE(letters(3 * line / 2 + 3, 2 * line + 1));
}

namespace {

// What the header control says a column needs for the title (a sort mark
// beside it when sorted).
int LeastTitleWidth(const char* title, bool sorted = false) {
    CPGridHeader header(nullptr, kGridHeader);
    if (sorted) header.SetSortColumn(0, 1);
    CGridCellLook look;
    look.style.value = CString(title);
    return header.CalcLeastWidth(1, look);
}

// The lines of a title wrapped at its blanks into the width (as the header
// draws it).
int WrappedLines(const QFontMetrics& metrics, const QString& title, int width) {
    const int high = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, title).height();
    return (high - metrics.height()) / metrics.lineSpacing() + 1;
}

}  // namespace

// The narrowest column that shows a title whole: its longest word with
// the margins and the grid line ("Samtrakjust." one word, never cut to
// "Samtrakjus"), widened while the title would need more than the
// header's three lines; a sort mark takes its room beside it; no title
// needs nothing. Each boundary hit exactly: a pixel less cuts a word or
// needs a fourth line.
TEST(GridHeaderTitle, TheLeastWidthShowsEveryWordOnAtMostThreeLines) {
    EnsureGuiApp();
    const QFontMetrics metrics{QFont()};
    const int room = 2 * kGridTextMargin + 1;
    EXPECT_EQ(LeastTitleWidth(""), 0);
    EXPECT_EQ(LeastTitleWidth("   "), 0);
    EXPECT_EQ(LeastTitleWidth("Samtrakjust."), metrics.horizontalAdvance(QStringLiteral("Samtrakjust.")) + room);
    EXPECT_GT(LeastTitleWidth("Samtrakjust.", true), LeastTitleWidth("Samtrakjust.") + 10);
    // A no-break blank holds its two parts together.
    EXPECT_EQ(LeastTitleWidth("Moder\u00a0AB"), metrics.horizontalAdvance(QStringLiteral("Moder\u00a0AB")) + room);
    // "Saldo" / "bokslut" / "i SEK": as wide as "bokslut".
    ASSERT_LE(metrics.horizontalAdvance(QStringLiteral("i SEK")), metrics.horizontalAdvance(QStringLiteral("bokslut")));
    EXPECT_EQ(LeastTitleWidth("Saldo bokslut i SEK"), metrics.horizontalAdvance(QStringLiteral("bokslut")) + room);
    // Five words as wide as each other need more than the longest word.
    const char* five = "Debet Kredit Debet Kredit Debet";
    const QString title = QString::fromLatin1(five);
    const int least = LeastTitleWidth(five) - room;
    EXPECT_GT(least, metrics.horizontalAdvance(QStringLiteral("Kredit")));
    EXPECT_LE(WrappedLines(metrics, title, least), 3);
    EXPECT_GT(WrappedLines(metrics, title, least - 1), 3);
}

// A column whose source allows it at most 30 pixels gets what its one-word
// title needs, at any size of the window, and a border dragged narrower
// stops there: "Anteckningsfält" is shown whole, in one line.
TEST_F(GridCellControls, AOneWordTitleWidensItsColumnBeyondItsMaximum) {
    struct CappedLedger : Ledger {
        int GetMaxColumnWidth(int c) override { return c == kNote ? 30 : 2147483647; }
        int GetMaxTrackWidth(int c) override { return c == kNote + 1 ? 30 : -1; }
    } capped;
    capped.titles[kNote] = "Anteckningsfält";
    capped.widthMode = kWidthPercent;
    GridDialog cappedDialog;
    CPGrid* cappedGrid = OpenGrid(cappedDialog, capped);
    // The word in the grid's own font, with the margins and the grid line.
    const int least = QFontMetrics(cappedGrid->GetStandardFont()).horizontalAdvance(QStringLiteral("Anteckningsfält")) +
                      2 * kGridTextMargin + 1;
    ASSERT_GT(least, 30);
    for (const int width : {cappedDialog.width(), cappedDialog.width() * 2, cappedDialog.width() / 2}) {
        SCOPED_TRACE(width);
        cappedDialog.resize(width, cappedDialog.height());
        QApplication::processEvents();
        EXPECT_EQ(cappedGrid->GetColWidth(kNote + 1), least);
        EXPECT_EQ(gridtest::CutTitleWords(*cappedGrid), std::vector<std::string>());
        EXPECT_EQ(cappedGrid->horizontalHeader()->height(), cappedGrid->GetDefaultRowHeight()) << "one line";
    }
    const int left = cappedGrid->columnViewportPosition(kNote);
    EXPECT_EQ(cappedGrid->ClampTrackWidth(kNote + 1, 10, left, left + 400), least);
    cappedDialog.DestroyWindow();
}

// The grid's column headers grow to the lines a title too wide for its
// column wraps into ("Saldo bokslut i S…" no more), and shrink back when
// the column is widened.
TEST_F(GridCellControls, TheHeaderGrowsForATitleThatWrapsAndShrinksWhenItFits) {
    data.titles[kNote] = "Saldo bokslut i SEK";
    const QFontMetrics metrics(grid->GetStandardFont());
    const int standard = grid->GetDefaultRowHeight();
    EXPECT_EQ(grid->horizontalHeader()->height(), standard);
    const int narrow = metrics.horizontalAdvance(QStringLiteral("Saldo bokslut")) + 2 * kGridTextMargin + 2;
    // Looked at at once: the grid lays its last column out anew later.
    grid->SetColWidth(kNote + 1, narrow);
    ASSERT_EQ(grid->GetColWidth(kNote + 1), narrow);
    EXPECT_EQ(grid->horizontalHeader()->height(), 2 * metrics.lineSpacing() + 4) << "two lines";
    grid->SetColWidth(kNote + 1, metrics.horizontalAdvance(QStringLiteral("Saldo bokslut i SEK")) + 4 * kGridTextMargin);
    EXPECT_EQ(grid->horizontalHeader()->height(), standard);
}

// Deleting a grid while a window of its own (a dropped list) has the focus
// moves the focus back to the dialog while the grid's children go; the
// grid, half destroyed by then, must not follow it.
class GridDeletion : public GuiTest {};

TEST_F(GridDeletion, AGridDeletedWithItsDroppedWindowFocusedIgnoresTheFocusMovingOn) {
    Ledger data;
    GridDialog dialog;
    CPGrid* grid = OpenGrid(dialog, data);
    grid->setFocus();
    QApplication::processEvents();
    auto* dropped = new QLineEdit(grid);
    dropped->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    dropped->show();
    dropped->activateWindow();
    dropped->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(Focused(), dropped);
    delete grid;
    QApplication::processEvents();
    EXPECT_NE(Focused(), dropped);
    dialog.DestroyWindow();
}
