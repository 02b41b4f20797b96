// A sample data source for layout tests: a chart of accounts with a title
// band, column headings on every page and a page number at each page's foot.
#pragma once

#include "foundation/format/StrUtil.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintData.h"

namespace printtest {

// A chart of accounts with a running page number at the foot of each page.
class SampleChart : public CPrintData {
public:
    explicit SampleChart(int rows) : m_rows(rows) {
        GetColumn(0) = {0, 20, DT_LEFT, "Konto"};
        GetColumn(1) = {20, 75, DT_LEFT, "Benämning"};
        GetColumn(2) = {75, -1, DT_RIGHT, "Belopp"};
    }

    int PrintPageHeaderInt(int param, int pageInSection) override {
        CPrintData::PrintPageHeaderInt(param, pageInSection);
        PrintColumnHeadings(100, 1);
        return 1;
    }

    int PrintPageFooterInt(int, int pageInSection) override {
        PrintText(0, "Samtrak", 0);
        GetLinePrint()->AddPageNumber(100, pageInSection + 1, true);
        return 1;
    }

    int Print(int) override {
        m_title = "Kontoplan";
        m_continuation = " (forts.)";
        SetTextStyle(0);
        for (int row = 0; row < m_rows; ++row) {
            PrintText(0, FormatString("%d", 1910 + row * 10), 0);
            PrintText(20, FormatString("Kassa och bank %d", row + 1), 0);
            PrintTextRight(100, FormatString("%d %03d,00", 12 + row, (row * 37) % 1000), 1);
        }
        return 1;
    }

private:
    int m_rows;
};

}  // namespace printtest
