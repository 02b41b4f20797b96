// Columns fitted to their contents: every text's width as the font gives
// it, each distinct text measured once; the columns laid out once when a
// source is bound, and a new size of the window alone measuring nothing
// again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include <QFontMetrics>
#include <QHeaderView>

#include "gridprint/gridwnd/Grid2.h"
#include "gridprint/gridwnd/Grid2Rules.h"
#include "gridprint/gridwnd/GridColumnLayout.h"
#include "gridprint/gridwnd/GridTextWidths.h"
#include "gridprint/gridwnd/GridWindowSupport.h"

namespace {

using namespace gridwndtest;

// Amounts as the program writes them (no-break blanks between thousands),
// and texts with letters, ligatures and accents that are measured whole.
std::vector<QString> SampleTexts() {
    std::vector<QString> texts;
    for (int k = 0; k < 600; ++k) {
        const long long value = (k * 7919LL * 7919LL) % 987654321LL - (k % 3 == 0 ? 400000000LL : 0);
        QString digits = QString::number(value < 0 ? -value : value);
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, QChar(0x00a0));
        const QString sign = value < 0 ? QStringLiteral("-") : QString();
        texts.push_back(sign + digits + u',' + QString::number(k % 100).rightJustified(2, u'0'));
    }
    for (const char16_t* text : {u"1 234,50", u"(12 000)", u"12,5%", u"2024-05-31", u"1/3", u"10:45", u"+7",
                                 u"0,00", u"11111", u"-", u" ", u"Konto 1930", u"Åkesson & Öberg",
                                 u"fika efter affärer", u"Tillgångar, summa", u"Avskrivning 1 000 kr", u"W.A.V.E."})
        texts.push_back(QString::fromUtf16(text));
    return texts;
}

TEST(GridTextWidths, EveryTextIsAsWideAsTheFontMakesIt) {
    EnsureGuiApp();
    struct FontCase {
        const char* family;
        int points;
        bool bold;
        bool italic;
    };
    const FontCase fonts[] = {{"DejaVu Sans", 8, false, false},
                              {"Liberation Sans", 9, true, false},
                              {"Liberation Serif", 10, false, true},
                              {"DejaVu Sans Mono", 8, false, false}};
    const std::vector<QString> texts = SampleTexts();
    for (const FontCase& f : fonts) {
        SCOPED_TRACE(f.family);
        QFont font(QString::fromLatin1(f.family), f.points);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        CGridTextWidths widths(font);
        const QFontMetrics metrics(font);
        // Twice over: the second round answers from what the first measured.
        for (int round = 0; round < 2; ++round) {
            for (const QString& text : texts) EXPECT_EQ(widths.Width(text), metrics.horizontalAdvance(text)) << text.toStdString();
        }
        EXPECT_EQ(widths.Width(QString()), 0);
    }
}

// A source of many rows whose cells count how often they are asked.
class CountingSource : public CPGridData {
public:
    int GetRowCount() override { return 300; }
    int GetColumnCount() override { return 3; }
    CString GetCellText(int r, int c) override {
        ++asked[{r, c}];
        if (const auto it = changed.find({r, c}); it != changed.end()) return it->second;
        if (c == 0) return CString(("Konto " + std::to_string(1000 + r)).c_str());
        return CString((std::to_string((r * 37 + c * 101) % 1000) + ",00").c_str());
    }
    bool HasColumnHeaders() override { return true; }
    CString GetColumnTitle(int c) override { return CString(("Kolumn " + std::to_string(c + 1)).c_str()); }
    int GetCellType(int r, int c) override { return c == 0 ? 1 : 10; }

    std::map<std::pair<int, int>, int> asked;
    std::map<std::pair<int, int>, CString> changed;
};

class GridFit : public GuiTest {
protected:
    void SetUp() override { grid = OpenGrid(dialog, source); }
    // A cell far below the visible rows: only measuring asks for it.
    static constexpr std::pair<int, int> kHiddenCell{280, 2};

    GridDialog dialog;
    CountingSource source;
    CPGrid* grid = nullptr;
};

TEST_F(GridFit, BindingMeasuresEveryCellOnce) {
    EXPECT_EQ(source.asked[kHiddenCell], 1);
    // The second column fits its widest text, the first fills the window.
    const int widest = grid->MeasureColumnWidth(2);
    EXPECT_EQ(grid->GetColWidth(2), widest);
    EXPECT_GT(grid->GetColWidth(1), grid->MeasureColumnWidth(1));
}

TEST_F(GridFit, ANewSizeAloneMeasuresNothingAgain) {
    const int before = source.asked[kHiddenCell];
    const int second = grid->GetColWidth(2);
    grid->resize(grid->width() + 80, grid->height() + 20);
    QApplication::processEvents();
    EXPECT_EQ(source.asked[kHiddenCell], before);
    EXPECT_EQ(grid->GetColWidth(2), second);
    // The first data column takes the new room.
    const int others = grid->GetColWidth(0) + grid->GetColWidth(2) + grid->GetColWidth(3);
    EXPECT_EQ(grid->GetColWidth(1), grid->viewport()->width() - others - 1);
}

TEST_F(GridFit, ACellTheSourceChangedIsMeasuredAgainAtTheNextSize) {
    source.changed[kHiddenCell] = "123 456 789 012 345,00";
    // The source tells its grid that the row changed.
    source.GetGrid()->RedrawRow(kHiddenCell.first);
    grid->resize(grid->width() + 40, grid->height());
    QApplication::processEvents();
    EXPECT_GE(grid->GetColWidth(3), grid->MeasureColumnWidth(3));
    EXPECT_GT(grid->GetColWidth(3), QFontMetrics(grid->GetStandardFont()).horizontalAdvance(QStringLiteral("999,00")));
}

// A source of the second kind with many rows and a given number of columns:
// the row titles stretch, every other column asks for 1 per cent of the
// window within 30 to 60 pixels; amounts of varied lengths, every 17th row
// bold. Its cells count how often they are asked.
class CountingSource2 : public CPGridData2 {
public:
    explicit CountingSource2(int columns) : m_columns(columns) {}
    int GetRowCount() override { return 300; }
    int GetColumnCount() override { return m_columns; }
    CString GetCellText(int r, int c) override {
        ++asked[{r, c}];
        if (c == 0) return CString(("Konto " + std::to_string(1000 + r)).c_str());
        const long long modulus = c % 5 == 0 ? 100000000LL : 1000LL;
        return CString((std::to_string((r * 7919LL + c * 104729LL) % modulus) + ",00").c_str());
    }
    bool HasTitleRow() override { return true; }
    CString GetColumnTitle(int c) override { return CString(("Kolumn " + std::to_string(c)).c_str()); }
    int GetCellType(int r, int c) override { return c == 0 ? 1 : 10; }
    bool IsCellBold(int r, int c) override { return r % 17 == 0; }
    bool UseKitColumnWidths() override { return false; }
    int GetColumnWidthPercent(int c) override { return c == 0 ? 0 : 1; }
    int GetColumnMinWidth(int) override { return 30; }
    int GetColumnMaxWidth(int) override { return 60; }
    int GetStretchColumn() override { return 0; }

    std::map<std::pair<int, int>, int> asked;

private:
    int m_columns;
};

// Bound to a grid of the second kind, the columns take the per-cent rule
// while the per cents of the columns other than the stretch column add up
// to at most 100 (each amount column widened to its widest amount within
// its 30 to 60 pixels, every column to its title's word), and fit their
// contents above that. Fitted,
// every cell is measured once when the source is bound, and the widths are
// those a fresh measuring of every column gives; a new size measures
// nothing again.
TEST(GridFit2, PerCentsUpTo100OrColumnsFittedToWhatEveryCellNeeds) {
    EnsureGuiApp();
    const struct Case {
        int columns;
        bool percentRule;
    } cases[] = {{100, true}, {101, true}, {102, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        GridDialog dialog;
        ASSERT_TRUE(dialog.Create());
        CountingSource2 source(c.columns);
        auto* grid = new CPGrid2;
        grid->SetAutoDelete(true);
        ASSERT_TRUE(grid->Init(&dialog, IDC_GRID, &source));
        ShowActiveWindow(dialog);
        QApplication::processEvents();
        ASSERT_EQ(grid->GetColCount(), c.columns);
        std::vector<int> expected;
        if (c.percentRule) {
            // Every title ("Kolumn 7") needs its word "Kolumn" whole, with
            // the margins and the grid line: more than the stretch
            // column's 30 pixels it would get in a window this narrow.
            const int title = QFontMetrics(grid->GetStandardFont()).horizontalAdvance(QStringLiteral("Kolumn")) +
                              2 * kGridTextMargin + 1;
            std::vector<Grid2ColumnShare> shares;
            for (int k = 0; k < c.columns; ++k)
                shares.push_back({k == 0 ? 0 : 1, 30, 60, grid->MeasureAmountWidth(k + 1), title});
            ASSERT_TRUE(Grid2PercentLayout(shares, 0, grid->viewport()->width(), 0, expected));
            // Amounts of up to three digits need more than the 1 per cent
            // (raised to 30) and get it; every fifth column holds amounts of
            // eight digits, wider than the maximum, and stops at 60.
            EXPECT_GT(shares[1].amountWidth, std::max(30, grid->viewport()->width() / 100));
            EXPECT_LT(shares[1].amountWidth, 60);
            EXPECT_EQ(expected[1], shares[1].amountWidth);
            EXPECT_GT(shares[5].amountWidth, 60);
            EXPECT_EQ(expected[5], 60);
        } else {
            const std::pair<int, int> hiddenCell{280, c.columns - 1};
            EXPECT_EQ(source.asked[hiddenCell], 1);
            std::vector<int> contents(static_cast<size_t>(c.columns) + 1, 0);
            for (int k = 1; k <= c.columns; ++k) contents[static_cast<size_t>(k)] = grid->MeasureColumnWidth(k);
            const std::vector<int> base = BaseColumnLayout(contents, grid->viewport()->width(), false);
            expected.assign(base.begin() + 1, base.end());
        }
        std::vector<int> widths;
        for (int k = 1; k <= c.columns; ++k) widths.push_back(grid->GetColWidth(k));
        EXPECT_EQ(widths, expected);
        if (!c.percentRule) {
            const std::pair<int, int> hiddenCell{280, c.columns - 1};
            const int before = source.asked[hiddenCell];
            grid->resize(grid->width() + 80, grid->height() + 20);
            QApplication::processEvents();
            EXPECT_EQ(source.asked[hiddenCell], before);
            EXPECT_EQ(grid->GetColWidth(c.columns), expected.back());
        }
        grid->SetGridData(nullptr);
        dialog.DestroyWindow();
    }
}

}  // namespace
