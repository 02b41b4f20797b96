// The ledger table job of the print benchmarks: a title band and column
// headings on every page, five columns a row (two left-aligned, three
// right-aligned amounts), a page number at each foot. Fifty-six rows fill
// one A4 page. ../shared/bench/pdf_cairo_only.c draws the same pages with
// cairo alone; the print tests pin its output.
#pragma once

#include <cstdio>

#include "printroad/job/PrintHandler.h"

namespace ledgerjob {

inline constexpr int kRowsPerPage = 56;

class LedgerTable : public CPrintData {
public:
    explicit LedgerTable(int rows) : m_rows(rows) {
        GetColumn(0) = {0, 12, DT_LEFT, "Konto"};
        GetColumn(1) = {12, 52, DT_LEFT, "Benämning"};
        GetColumn(2) = {52, 68, DT_RIGHT, "Ingående"};
        GetColumn(3) = {68, 84, DT_RIGHT, "Förändring"};
        GetColumn(4) = {84, -1, DT_RIGHT, "Utgående"};
    }
    int PrintPageHeaderInt(int param, int pageInSection) override {
        CPrintData::PrintPageHeaderInt(param, pageInSection);
        PrintColumnHeadings(100, 1);
        return 1;
    }
    int PrintPageFooterInt(int, int pageInSection) override {
        PrintText(0, "Pelgo Samtrak", 0);
        GetLinePrint()->AddPageNumber(100, pageInSection + 1, true);
        return 1;
    }
    int Print(int) override {
        m_title = "Huvudbok Koncernen Exempel AB";
        m_continuation = " (forts.)";
        SetTextStyle(0);
        char buffer[64];
        for (int row = 0; row < m_rows; ++row) {
            std::snprintf(buffer, sizeof buffer, "%d", 1000 + row);
            PrintText(0, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "Kundfordringar Göteborg %d", row);
            PrintText(12, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "%d %03d,00", 10 + row % 90, row % 1000);
            PrintTextRight(68, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "-%d %03d,50", 1 + row % 7, (row * 7) % 1000);
            PrintTextRight(84, buffer, 0);
            std::snprintf(buffer, sizeof buffer, "%d %03d,50", 9 + row % 80, (row * 3) % 1000);
            PrintTextRight(100, buffer, 1);
        }
        return 1;
    }

private:
    int m_rows;
};

// The header band of the job with the table as its header object (title
// band and column headings on every page), then the table.
inline void AddLedger(CPrintHandler& job, int rows) {
    auto* table = new LedgerTable(rows);
    job.AddHeaderEx("Koncernen Exempel AB", "Pelgo Samtrak", "Huvudbok", true, true, table, 0, nullptr);
    job.AddPrintData(table, 0);
}

}  // namespace ledgerjob
